// The window-client side of TWinControl: what the host widget asks of the control and
// the events it delivers, turned into the control's handlers, the drag manager's steps
// and pop-up menus.
#include "Controls.h"
#include "DragDrop.h"
#include "GraphicsHost_p.h"
#include "Menus.h"
#include "WindowHost.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kWheelDelta = 120; // one notch of the wheel, as the platform counts it

QRect HostRect(const TRect& r) {
    return {r.Left, r.Top, r.Width(), r.Height()};
}

// Fills one-pixel lines on the chosen sides of r: top and left in one colour, bottom
// and right (which own the shared corners) in the other.
void EdgeLines(QPainter& painter, const TRect& r, TColor topLeft, TColor bottomRight,
               TBevelEdges edges) {
    const QRect q = HostRect(r);
    if (edges.Contains(beTop))
        painter.fillRect(QRect(q.left(), q.top(), q.width(), 1), HostColor(topLeft));
    if (edges.Contains(beLeft))
        painter.fillRect(QRect(q.left(), q.top(), 1, q.height()), HostColor(topLeft));
    if (edges.Contains(beBottom))
        painter.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), HostColor(bottomRight));
    if (edges.Contains(beRight))
        painter.fillRect(QRect(q.right(), q.top(), 1, q.height()), HostColor(bottomRight));
}

TRect Shrink(const TRect& r, TBevelEdges edges) {
    return {r.Left + edges.Contains(beLeft), r.Top + edges.Contains(beTop),
            r.Right - edges.Contains(beRight), r.Bottom - edges.Contains(beBottom)};
}

} // namespace

TRect TWinControl::ClientArea() const {
    const TRect insets = NonClientInsets();
    return Bounds(insets.Left, insets.Top, ClientWidth(), ClientHeight());
}

namespace {
// The palette system colours come from while the control paints; none for the program's.
const QPalette* PaintPalette(const TWinControl& control) {
    return control.FollowsDesktopPalette() && control.Host() ? &control.Host()->palette() : nullptr;
}
} // namespace

void TWinControl::PaintClient(QPainter& painter) {
    const TDesktopColorScope colors(PaintPalette(*this));
    PaintWindow(painter);
}

void TWinControl::SetFollowsDesktopPalette(bool v) {
    if (v == FFollowsDesktopPalette) return;
    FFollowsDesktopPalette = v;
    Invalidate();
}

void TWinControl::PaletteChanged() {
    RefreshDesktopColors();
    if (DesktopColorsInUse() || FFollowsDesktopPalette) Invalidate();
}

void TWinControl::PaintNonClient(QPainter& painter, const TRect& widgetRect) {
    const TDesktopColorScope colors(PaintPalette(*this));
    constexpr TBevelEdges all{beLeft, beTop, beRight, beBottom};
    TRect r = widgetRect;
    if (BorderStyle() == bsSingle) {
        EdgeLines(painter, r, clBtnShadow, clBtnHighlight, all);
        r = Shrink(r, all);
        EdgeLines(painter, r, cl3DDkShadow, cl3DLight, all);
        r = Shrink(r, all);
    }
    if (BevelKind() != bkNone) {
        const TBevelEdges edges = BevelEdges();
        if (BevelKind() == bkFlat) {
            EdgeLines(painter, r, clBtnShadow, clBtnShadow, edges);
            r = Shrink(r, edges);
            EdgeLines(painter, r, clBtnFace, clBtnFace, edges);
        } else {
            // Lowered outside, raised inside: an etched groove.
            EdgeLines(painter, r, clBtnShadow, clBtnHighlight, edges);
            r = Shrink(r, edges);
            EdgeLines(painter, r, clBtnHighlight, clBtnShadow, edges);
        }
    }
    // The corner square between two shown scroll bars.
    if (FScrollVisible[SB_VERT] && FScrollVisible[SB_HORZ]) {
        const TRect client = ClientArea();
        painter.fillRect(QRect(client.Right, client.Bottom, kScrollBarSize, kScrollBarSize),
                         HostColor(clBtnFace));
    }
}

void TWinControl::ClientResized() {
    if (!Loading()) Resize();
}

void TWinControl::ScrollRequested(int bar, int code, int position) {
    if (bar == SB_VERT)
        WMVScroll(code, position);
    else
        WMHScroll(code, position);
}

void TWinControl::MousePressed(TMouseButton button, TShiftState shift, TPoint pos) {
    TMessage message;
    message.Msg = button == mbLeft    ? WM_LBUTTONDOWN
                  : button == mbRight ? WM_RBUTTONDOWN
                                      : WM_MBUTTONDOWN;
    message.Shift = shift;
    message.Pos = pos;
    WndProc(message);
}

void TWinControl::NonClientPressed(TMouseButton button) {
    TMessage message;
    message.Msg = button == mbLeft    ? WM_NCLBUTTONDOWN
                  : button == mbRight ? WM_NCRBUTTONDOWN
                                      : WM_NCMBUTTONDOWN;
    WndProc(message);
}

void TWinControl::ModeCancelled() {
    TMessage message;
    message.Msg = WM_CANCELMODE;
    WndProc(message);
}

void TWinControl::FocusEntered() {
    TMessage message;
    message.Msg = WM_SETFOCUS;
    WndProc(message);
}

void TWinControl::FocusLeft() {
    TMessage message;
    message.Msg = WM_KILLFOCUS;
    message.FocusWindow = FindFocusedControl();
    WndProc(message);
}

void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const TMouseButton button = message.Msg == WM_LBUTTONDOWN   ? mbLeft
                                    : message.Msg == WM_RBUTTONDOWN ? mbRight
                                                                    : mbMiddle;
        const bool twice = message.Shift.Contains(ssDouble);
        if (button == mbLeft && twice) {
            TObjectGuard<TWinControl> self(this);
            DblClick();
            if (!self) return;
        }
        // Automatic drag mode: a left press begins a drag instead of reaching MouseDown.
        if (button == mbLeft && !twice && DragMode() == dmAutomatic) {
            BeginAutoDrag();
            return;
        }
        MouseDown(button, message.Shift, message.Pos.X, message.Pos.Y);
        break;
    }
    case WM_MOUSEWHEEL:
        DoMouseWheel(message.Shift, message.WheelUp ? kWheelDelta : -kWheelDelta, message.Pos);
        break;
    case WM_SETFOCUS:
        // A window acting for another one enters that one, once.
        if (TWinControl* acting = ActingControl(); !acting->FEntered) {
            acting->FEntered = true;
            acting->DoEnter();
        }
        break;
    case WM_KILLFOCUS: {
        // Focus moving between a control and a window acting for it leaves it entered.
        TWinControl* acting = ActingControl();
        TWinControl* gaining = message.FocusWindow ? message.FocusWindow->ActingControl() : nullptr;
        if (gaining != acting && acting->FEntered) {
            acting->FEntered = false;
            acting->DoExit();
        }
        break;
    }
    default:
        break; // the others need nothing more of the platform
    }
}

void TWinControl::MouseMoved(TShiftState shift, TPoint pos, TPoint screenPos) {
    // While a drag is begun the pointer belongs to the drag manager.
    if (CurrentDragObject() || DragPending()) {
        DragMoveTo(screenPos);
        return;
    }
    MouseMove(shift, pos.X, pos.Y);
}

bool TWinControl::MouseReleasedByDrag(TMouseButton button, TPoint screenPos) {
    if (button != mbLeft || !(CurrentDragObject() || DragPending())) return false;
    const bool started = CurrentDragObject() != nullptr;
    DragRelease(screenPos);
    // A drag that never passed its threshold leaves an ordinary click.
    return started;
}

void TWinControl::MouseReleased(TMouseButton button, TShiftState shift, TPoint pos) {
    MouseUp(button, shift, pos.X, pos.Y);
}

void TWinControl::WheelTurned(bool up, TShiftState shift, TPoint pos) {
    TMessage message;
    message.Msg = WM_MOUSEWHEEL;
    message.Shift = shift;
    message.Pos = pos;
    message.WheelUp = up;
    WndProc(message);
}

void TWinControl::ContextMenuRequested(TPoint pos) {
    PopupControlMenu(this, pos);
}

namespace {

// Ctrl or Shift may change what a drop would do: the target answers again for the
// pointer where it is, and the cursor follows its answer.
bool DragModifierChanged(unsigned short key) {
    if (!CurrentDragObject() || (key != VK_CONTROL && key != VK_SHIFT)) return false;
    DragMoveTo(CurrentDragObject()->DragPos());
    return true;
}

} // namespace

bool TWinControl::KeyPressed(unsigned short key, TShiftState shift) {
    if (key == VK_ESCAPE && CurrentDragObject()) {
        DragCancel();
        return true;
    }
    if (DragModifierChanged(key)) return true;
    // Shift+F10 asks for the pop-up menu, as the Menu key does.
    if (key == VK_F10 && shift * TShiftState{ssShift, ssCtrl, ssAlt} == TShiftState{ssShift}) {
        const TRect client = ClientRect();
        ContextMenuRequested({client.Width() / 2, client.Height() / 2});
        return true;
    }
    // A key the control took (set to 0) types no character, as an edit's does not.
    KeyDown(key, shift);
    return key == 0;
}

void TWinControl::CharacterTyped(char32_t c) {
    char key = c <= 0xFF ? static_cast<char>(c) : '?';
    const char typed = key;
    TObjectGuard<TWinControl> self(this);
    KeyPress(key);
    if (!self || key == 0) return;
    // A handler that replaced the character decides what is typed.
    CharacterInput(key == typed ? c : static_cast<unsigned char>(key));
}

void TWinControl::KeyReleased(unsigned short key, TShiftState shift) {
    if (DragModifierChanged(key)) return;
    KeyUp(key, shift);
}

void TWinControl::WindowDestroyed(TWindowHost* host) {
    if (FHost != host) return;
    FHost = nullptr;
    // Qt deletes a window with the widget it lives in; that widget is going too.
    FParentWindow = nullptr;
}

TWinControl* FindFocusedControl() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* host = dynamic_cast<TWindowHost*>(w))
            return dynamic_cast<TWinControl*>(host->Client());
    return nullptr;
}
