// Host facts behind replaceable seams, so tests need no real waiting, keys or pointer.
#pragma once

#include "Types.h"

#include <cstdint>
#include <functional>

struct THostServices {
    std::function<uint32_t()> TickCount;
    std::function<void(uint32_t)> Sleep;
    std::function<TPoint()> CursorPos; // screen coordinates
    std::function<int()> DragThreshold;
    std::function<bool()> DragImmediate; // automatic drags start on the press itself
    std::function<short(int)> KeyState;  // high bit set while the key is down
    std::function<void(unsigned)> Beep;
};

// The services in force; tests replace members and call ResetHostServices afterwards.
THostServices& HostServices();
void ResetHostServices();

uint32_t GetTickCount();
void Sleep(uint32_t milliseconds);
TPoint MouseCursorPos();
int MouseDragThreshold();
bool MouseDragImmediate();
short GetKeyState(int virtualKey);
void MessageBeep(unsigned type);
