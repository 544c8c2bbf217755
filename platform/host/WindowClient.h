// What the host widget knows of the object it shows: the frame's geometry and scroll
// state to lay out, and the events to deliver. Controls implement it; the host needs
// nothing else of them, so it sits below every layer that draws or has controls.
#pragma once

#include "Accessible.h"
#include "QalixExport.h"
#include "Types.h"

class QPainter;
class TWindowHost;

constexpr int kScrollBarSize = 17; // the platform's scroll bar width

// Scroll bars and scroll codes.
enum { SB_HORZ = 0, SB_VERT = 1 };
enum {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};
enum : unsigned { SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_ALL = 0x7 };
struct TScrollInfo {
    unsigned fMask = 0;
    int nMin = 0;
    int nMax = 0;
    unsigned nPage = 0;
    int nPos = 0;
};

// Positions are in client coordinates unless named screen positions. Any event may run
// user code that destroys the client: the host re-checks it after each call.
class QALIX_EXPORT TWindowClient {
public:
    // The client area inside the widget: border and bevel taken off, scroll bars too.
    virtual TRect ClientArea() const = 0;
    virtual const TScrollInfo& ScrollState(int bar) const = 0;
    virtual bool ScrollBarShown(int bar) const = 0;

    // Border, bevel and the corner between two scroll bars, in widget coordinates.
    virtual void PaintNonClient(QPainter& painter, const TRect& widgetRect) = 0;
    // The client area, with the painter's origin at its top left.
    virtual void PaintClient(QPainter& painter) = 0;

    virtual void WindowResized(int width, int height) = 0;
    virtual void ClientResized() = 0;
    virtual void ScrollRequested(int bar, int code, int position) = 0;

    virtual void MousePressed(TMouseButton button, TShiftState shift, TPoint pos) = 0;
    // A press on the frame (border or scroll bars) rather than the client area.
    virtual void NonClientPressed(TMouseButton button) = 0;
    virtual void MouseMoved(TShiftState shift, TPoint pos, TPoint screenPos) = 0;
    // True when the release ended a drag, so it is no click.
    virtual bool MouseReleasedByDrag(TMouseButton button, TPoint screenPos) = 0;
    virtual void MouseReleased(TMouseButton button, TShiftState shift, TPoint pos) = 0;
    // Every time the pointer enters or leaves the window.
    virtual void MouseEntered() = 0;
    virtual void MouseExited() = 0;
    // Once the pointer left after the client asked to be told (TrackMouseEvent).
    virtual void MouseLeft() = 0;
    virtual void WheelTurned(bool up, TShiftState shift, TPoint pos) = 0;
    virtual void ContextMenuRequested(TPoint pos) = 0;

    // True when the key was taken, before the control saw it (Esc ending a drag) or by the
    // control: then it types no character.
    virtual bool KeyPressed(unsigned short key, TShiftState shift) = 0;
    virtual void KeyReleased(unsigned short key, TShiftState shift) = 0;
    // One character of the typed text at a time, whole (not a UTF-16 half).
    virtual void CharacterTyped(char32_t c) = 0;
    virtual void FocusEntered() = 0;
    virtual void FocusLeft() = 0;
    // The window (or one of its ancestors) was disabled: whatever the pointer began ends.
    virtual void ModeCancelled() = 0;

    virtual bool HintAt(TPoint pos, String& hint, TRect& hintRect) = 0;
    // What assistive technology learns of the items; none for a control without items.
    virtual TAccessibleClient* AccessibleClient() = 0;
    // The host widget is being deleted by its toolkit parent.
    virtual void WindowDestroyed(TWindowHost* host) = 0;
    // The window's palette changed (the desktop's colours, or the program's palette).
    virtual void PaletteChanged() = 0;

protected:
    ~TWindowClient() = default;
};
