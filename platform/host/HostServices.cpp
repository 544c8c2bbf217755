/*
 * Builds the default services from the standard clock and Qt and keeps the set in force in one
 * function-local static. The free functions at the end look their service up on each call, so a
 * replaced member takes effect with the next call. A member must hold a callable, as calling an
 * empty std::function throws.
 */
#include "HostServices.h"

#include "VirtualKeys.h"

#include <QApplication>
#include <QCursor>

#include <chrono>
#include <thread>

namespace {

THostServices DefaultServices() {
    THostServices s;
    s.TickCount = [] {
        using namespace std::chrono;
        // Cut to 32 bits, the count wraps to 0 after 2^32 ms, about 49.7 days, so times are to be
        // compared by unsigned difference.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    s.Sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    s.CursorPos = [] {
        const QPoint p = QCursor::pos();
        return TPoint{p.x(), p.y()};
    };
    s.DragThreshold = [] {
        return qobject_cast<QApplication*>(QCoreApplication::instance())
                   ? QApplication::startDragDistance()
                   : 5;
    };
    s.DragImmediate = [] { return true; };
    s.KeyState = [](int key) -> short {
        bool down = false;
        switch (key) {
        case VK_SHIFT:
            // Asks the window system for the modifiers held now, while the mouse buttons below
            // come from the events Qt has already processed.
            down = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
            break;
        case VK_CONTROL:
            down = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
            break;
        case VK_MENU:
            down = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
            break;
        case VK_LBUTTON:
            down = QGuiApplication::mouseButtons() & Qt::LeftButton;
            break;
        case VK_RBUTTON:
            down = QGuiApplication::mouseButtons() & Qt::RightButton;
            break;
        default:
            break;
        }
        // 0x8000 is the sign bit of a short, so a held key reads as negative; keys without a case
        // above read as up.
        return down ? static_cast<short>(0x8000) : 0;
    };
    s.Beep = [](unsigned) { QApplication::beep(); };
    return s;
}

} // namespace

THostServices& HostServices() {
    static THostServices services = DefaultServices();
    return services;
}

void ResetHostServices() {
    HostServices() = DefaultServices();
}

uint32_t GetTickCount() {
    return HostServices().TickCount();
}
void Sleep(uint32_t milliseconds) {
    HostServices().Sleep(milliseconds);
}
TPoint MouseCursorPos() {
    return HostServices().CursorPos();
}
int MouseDragThreshold() {
    return HostServices().DragThreshold();
}
bool MouseDragImmediate() {
    return HostServices().DragImmediate();
}
short GetKeyState(int virtualKey) {
    return HostServices().KeyState(virtualKey);
}
void MessageBeep(unsigned type) {
    HostServices().Beep(type);
}
