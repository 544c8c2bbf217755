// The window-client side of TWinControl: what the host widget asks of the control and
// the events it delivers, turned into the control's handlers, the drag manager's steps
// and pop-up menus.
#include "Controls.h"
#include "DragDrop.h"
#include "GraphicsHost_p.h"
#include "Menus.h"
#include "WindowHost.h"

#include <QPainter>
#include <QPointer>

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

void TWinControl::PaintNonClient(QPainter& painter, const TRect& widgetRect) {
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
    // Automatic drag mode: a left press begins a drag instead of reaching MouseDown.
    if (button == mbLeft && !shift.Contains(ssDouble) && DragMode() == dmAutomatic) {
        BeginAutoDrag();
        return;
    }
    // As on the platform: a double click first, then the press it also is, unless
    // OnDblClick freed the control.
    if (button == mbLeft && shift.Contains(ssDouble)) {
        QPointer<TWindowHost> alive(Host());
        DblClick();
        if (!alive) return;
    }
    MouseDown(button, shift, pos.X, pos.Y);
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
    DoMouseWheel(shift, up ? kWheelDelta : -kWheelDelta, pos);
}

void TWinControl::ContextMenuRequested(TPoint pos) {
    PopupControlMenu(this, pos);
}

bool TWinControl::KeyPressed(unsigned short key, TShiftState shift) {
    if (key == VK_ESCAPE && CurrentDragObject()) {
        DragCancel();
        return true;
    }
    // Shift+F10 asks for the pop-up menu, as the Menu key does.
    if (key == VK_F10 && shift * TShiftState{ssShift, ssCtrl, ssAlt} == TShiftState{ssShift}) {
        const TRect client = ClientRect();
        ContextMenuRequested({client.Width() / 2, client.Height() / 2});
        return true;
    }
    KeyDown(key, shift);
    return false;
}

void TWinControl::WindowDestroyed(TWindowHost* host) {
    if (FHost != host) return;
    FHost = nullptr;
    // Qt deletes a window with the widget it lives in; that widget is going too.
    FParentWindow = nullptr;
}
