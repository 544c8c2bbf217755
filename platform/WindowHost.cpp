// The host widget: the one place where Qt's events become the control's handler calls,
// so that a real click and a test's synthesized one take the same path.
#include "WindowHost.h"

#include "DragDrop.h"
#include "Menus.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>
#include <utility>

namespace {

constexpr int kWheelNotch = 120; // one wheel step in eighths of a degree

// A scroll bar that also reports the end of every mouse interaction, as the
// platform's scroll bars do with SB_ENDSCROLL.
class TFrameScrollBar : public QScrollBar {
public:
    TFrameScrollBar(Qt::Orientation orientation, QWidget* parent, std::function<void()> onEnd)
        : QScrollBar(orientation, parent), FOnEnd(std::move(onEnd)) {}

protected:
    // The base class runs first: releasing the thumb makes it emit sliderReleased, so the control
    // gets SB_THUMBPOSITION before the SB_ENDSCROLL that FOnEnd sends.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QScrollBar::mouseReleaseEvent(e);
        FOnEnd();
    }

private:
    std::function<void()> FOnEnd;
};

// The keys that event() claims for the control ahead of shortcuts. Tab is not among them.
bool IsNavigationKey(unsigned short vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_RETURN:
    case VK_SPACE:
    case VK_ESCAPE:
        return true;
    default:
        return false;
    }
}

// Fills one-pixel lines on the chosen sides of r: top and left in one colour, bottom
// and right (which own the shared corners) in the other.
void EdgeLines(QPainter& painter, const QRect& r, TColor topLeft, TColor bottomRight,
               TBevelEdges edges) {
    if (edges.Contains(beTop))
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), HostColor(topLeft));
    if (edges.Contains(beLeft))
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), HostColor(topLeft));
    if (edges.Contains(beBottom))
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), HostColor(bottomRight));
    if (edges.Contains(beRight))
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), HostColor(bottomRight));
}

// Takes one pixel off each chosen side, as Contains counts as 0 or 1. A 100 by 50 rectangle at 0,
// 0 with beLeft and beTop becomes 99 by 49 at 1, 1.
QRect Shrink(const QRect& r, TBevelEdges edges) {
    return r.adjusted(edges.Contains(beLeft), edges.Contains(beTop), -int(edges.Contains(beRight)),
                      -int(edges.Contains(beBottom)));
}

// Returns false for other buttons, such as the side buttons, and leaves the output untouched;
// callers must then drop the event.
bool MouseButtonOf(Qt::MouseButton qtButton, TMouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

// Shift+F10 asks for the focused control's pop-up menu, as the Menu key does (Qt turns
// only the latter into a context menu request).
bool IsContextMenuKey(const QKeyEvent* e) {
    // The keypad flag is masked out before an exact comparison, so Ctrl+Shift+F10 does not count.
    return e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Translations

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (modifiers & Qt::ControlModifier) s.Include(ssCtrl);
    if (modifiers & Qt::AltModifier) s.Include(ssAlt);
    if (buttons & Qt::LeftButton) s.Include(ssLeft);
    if (buttons & Qt::RightButton) s.Include(ssRight);
    if (buttons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

unsigned short VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned short>(qtKey); // the same codes as ASCII
    // The function keys are consecutive in both numberings: F10 gives 0x70 + 9 = 0x79.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned short>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    // Qt reports Shift+Tab as Backtab. Both become VK_TAB, and the Shift travels in the shift
    // state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        // Zero means no virtual key. The key handlers then skip KeyDown and KeyUp, though any text
        // of the key still arrives through KeyPress.
        return 0;
    }
}

QColor HostColor(TColor color) {
    // System colours such as clBtnFace are resolved to plain RGB before the channels are taken
    // apart.
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// ---------------------------------------------------------------------------------------
// Lifetime and frame

TWindowHost::TWindowHost(TWinControl* control, QWidget* parent)
    : QWidget(parent), FControl(control) {
    setMouseTracking(true); // moves without a button are reported as on the platform
    // Qt no longer clears the background before a paint, so the frame and the control between them
    // have to cover every exposed pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TWindowHost::~TWindowHost() {
    // Deleted by Qt (an embedding program's parent widget went): the control lives on
    // without a window.
    if (FControl && FControl->FHost == this) FControl->FHost = nullptr;
}

// The client area's top left corner in widget coordinates. Painting, scroll bar layout, mouse
// positions and hints all convert through it, so they agree on where the client area begins.
QPoint TWindowHost::ClientOrigin() const {
    if (!FControl) return {};
    const TRect insets = FControl->NonClientInsets();
    return {insets.Left, insets.Top};
}

// Makes the bar at its first request, as a child that Qt deletes together with this widget; later
// calls return the same one.
QScrollBar* TWindowHost::ScrollBar(int bar) {
    if (!FScrollBars[bar]) {
        auto* sb =
            new TFrameScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this, [this, bar] {
                // The control hears the end of the interaction first, and the bar is then set to
                // whatever position the control settled on.
                SendScroll(bar, SB_ENDSCROLL, 0);
                ApplyScrollInfo(bar);
            });
        connect(sb, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { ScrollAction(bar, action); });
        connect(sb, &QAbstractSlider::sliderReleased, this,
                [this, bar, sb] { SendScroll(bar, SB_THUMBPOSITION, sb->sliderPosition()); });
        // Must be stored before ApplyScrollInfo, which looks the bar up in this array and returns
        // if it finds none.
        FScrollBars[bar] = sb;
        ApplyScrollInfo(bar);
    }
    return FScrollBars[bar];
}

void TWindowHost::LayoutFrame() {
    if (!FControl) return;
    const QPoint origin = ClientOrigin();
    const int cw = FControl->ClientWidth(), ch = FControl->ClientHeight();
    for (int bar : {SB_HORZ, SB_VERT}) {
        const bool shown = FControl->FScrollVisible[bar];
        // A bar that is hidden and was never needed is not created just to be hidden. One that
        // exists is still placed and then hidden.
        if (!shown && !FScrollBars[bar]) continue;
        QScrollBar* sb = ScrollBar(bar);
        if (bar == SB_VERT)
            sb->setGeometry(origin.x() + cw, origin.y(), kScrollBarSize, ch);
        else
            sb->setGeometry(origin.x(), origin.y() + ch, cw, kScrollBarSize);
        sb->setVisible(shown);
    }
}

void TWindowHost::ApplyScrollInfo(int bar) {
    QScrollBar* sb = FScrollBars[bar];
    if (!sb || !FControl) return;
    const TScrollInfo& s = FControl->FScroll[bar];
    const int page = static_cast<int>(s.nPage);
    // The bar's signals stay quiet while it copies the control's state.
    const QSignalBlocker block(sb);
    // Qt's maximum is the highest position, while nMax is the last unit of the content. With nMin
    // 0, nMax 99 and a page of 10 the maximum is 99 - 10 + 1 = 90, where the last page is in view.
    // Without a page it stays 99, and a page larger than the content leaves the range at nMin
    // alone.
    sb->setRange(s.nMin, std::max(s.nMin, page > 0 ? s.nMax - page + 1 : s.nMax));
    sb->setPageStep(std::max(page, 1));
    sb->setSingleStep(1);
    sb->setValue(s.nPos);
}

// Qt emits actionTriggered after it has moved the slider position but before it takes that
// position over as the value. A position set in here therefore replaces Qt's own step.
void TWindowHost::ScrollAction(int bar, int action) {
    QScrollBar* sb = FScrollBars[bar];
    int code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        // The thumb follows the pointer while dragged; the control decides afterwards.
        SendScroll(bar, SB_THUMBTRACK, sb->sliderPosition());
        return;
    default:
        return;
    }
    SendScroll(bar, code, 0);
    // The scroll bar shows what the control made of the step, not Qt's own step.
    if (FControl) sb->setSliderPosition(FControl->FScroll[bar].nPos);
}

// The position matters for the two thumb codes; the other callers pass 0.
void TWindowHost::SendScroll(int bar, int code, int pos) {
    if (!FControl) return;
    if (bar == SB_VERT)
        FControl->WMVScroll(code, pos);
    else
        FControl->WMHScroll(code, pos);
}

void TWindowHost::ReportClientSize() {
    if (!FControl) return;
    const QSize size(FControl->ClientWidth(), FControl->ClientHeight());
    // The control's Resize runs only when the client area really changed. The new size is stored
    // before the call, so a nested report of the same size from inside Resize stops here.
    if (size == FReportedClientSize) return;
    FReportedClientSize = size;
    // A size reached during loading is recorded but not announced, and a later report of that same
    // size stays silent too.
    if (!FControl->Loading()) FControl->Resize();
}

// Takes the present size as already reported, so the next ReportClientSize calls Resize only if
// the size has changed since.
void TWindowHost::ReportClientSizeSilently() {
    if (FControl) FReportedClientSize = QSize(FControl->ClientWidth(), FControl->ClientHeight());
}

// ---------------------------------------------------------------------------------------
// Painting

void TWindowHost::InvalidateClient(const QRect& clientRect) {
    if (!FControl) return;
    const QRect client(ClientOrigin(), QSize(FControl->ClientWidth(), FControl->ClientHeight()));
    // The rectangle is moved into widget coordinates and cut to the client area, so this call
    // never repaints the frame or the scroll bars.
    const QRect r = clientRect.translated(ClientOrigin()) & client;
    if (r.isEmpty()) return;
    // FPending keeps a copy of what Qt has been asked to repaint, so that UpdateNow can paint just
    // that part at once.
    FPending += r;
    update(r);
}

// Unlike InvalidateClient this covers the frame as well.
void TWindowHost::InvalidateAll() {
    FPending += rect();
    update();
}

void TWindowHost::UpdateNow() {
    // A hidden widget keeps its pending region for a later paint.
    if (!FPending.isEmpty() && isVisible()) repaint(FPending);
}

void TWindowHost::paintEvent(QPaintEvent* e) {
    // Cleared before anything is painted, so an area invalidated by the control while it paints
    // stays pending.
    FPending -= e->region();
    if (!FControl) return;
    QPainter painter(this);
    PaintFrame(painter);
    const QPoint origin = ClientOrigin();
    const QRect client(origin, QSize(FControl->ClientWidth(), FControl->ClientHeight()));
    const QRegion region = e->region() & client;
    if (region.isEmpty()) return;
    // The region is in widget coordinates, so the clip has to be set before the origin moves.
    // After that the control paints with 0, 0 at its client corner and cannot draw over the frame.
    painter.setClipRegion(region);
    painter.translate(origin);
    FControl->PaintWindow(painter);
}

// Works inwards from the widget's edge: a single border takes two pixels on every side, and a
// bevel two more on each side listed in BevelEdges. With both, a bevelled side is four pixels
// deep.
void TWindowHost::PaintFrame(QPainter& painter) {
    constexpr TBevelEdges all{beLeft, beTop, beRight, beBottom};
    QRect r = rect();
    if (FControl->BorderStyle() == bsSingle) {
        EdgeLines(painter, r, clBtnShadow, clBtnHighlight, all);
        r = Shrink(r, all);
        EdgeLines(painter, r, cl3DDkShadow, cl3DLight, all);
        r = Shrink(r, all);
    }
    if (FControl->BevelKind() != bkNone) {
        const TBevelEdges edges = FControl->BevelEdges();
        if (FControl->BevelKind() == bkFlat) {
            // The flat bevel is a shadow line with a line in the face colour inside it, which
            // reads as a one-pixel outline with a gap.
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
    if (FControl->FScrollVisible[SB_VERT] && FControl->FScrollVisible[SB_HORZ]) {
        const QPoint origin = ClientOrigin();
        painter.fillRect(QRect(origin.x() + FControl->ClientWidth(),
                               origin.y() + FControl->ClientHeight(), FScrollBars[SB_VERT]->width(),
                               FScrollBars[SB_HORZ]->height()),
                         HostColor(clBtnFace));
    }
}

// ---------------------------------------------------------------------------------------
// Input

TPoint TWindowHost::ToClient(const QPointF& widgetPos) const {
    // Rounding down rather than towards zero keeps a point just outside the edge outside: with the
    // origin at 0, an x of -0.5 gives -1, not 0. With the origin at 2, an x of 10.7 gives 8.
    const QPoint origin = ClientOrigin();
    return {static_cast<int>(std::floor(widgetPos.x())) - origin.x(),
            static_cast<int>(std::floor(widgetPos.y())) - origin.y()};
}

bool TWindowHost::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip:
        ShowHint(static_cast<QHelpEvent*>(e));
        return true;
    case QEvent::ContextMenu: {
        // The mouse's request is served by the button release; the menu key's here.
        auto* ce = static_cast<QContextMenuEvent*>(e);
        if (FControl && ce->reason() == QContextMenuEvent::Keyboard)
            PopupControlMenu(FControl, ToClient(ce->pos()));
        return true;
    }
    case QEvent::ShortcutOverride: {
        // Plain navigation keys belong to the focused control, not to shortcuts.
        auto* ke = static_cast<QKeyEvent*>(e);
        // Once this event is accepted, Qt delivers the key as an ordinary key press. Shift is not
        // excluded, so Shift+Left reaches the control too, whereas Ctrl+Left stays open to
        // shortcuts.
        if (IsNavigationKey(VirtualKeyOf(ke->key())) &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void TWindowHost::resizeEvent(QResizeEvent*) {
    // Passes the size of the whole widget, frame included, not that of the client area.
    if (FControl) FControl->HostResized(width(), height());
}

// Shared by the single and the double press; extra carries ssDouble for the latter. Qt counts the
// button just pressed among the held ones, so a left press arrives with ssLeft set.
void TWindowHost::DeliverMouseDown(QMouseEvent* e, TShiftState extra) {
    if (!FControl) return;
    TMouseButton button;
    if (!MouseButtonOf(e->button(), button)) return;
    const TPoint p = ToClient(e->position());
    FControl->MouseDown(button, ShiftStateOf(e->modifiers(), e->buttons()) + extra, p.X, p.Y);
}

void TWindowHost::mousePressEvent(QMouseEvent* e) {
    // Automatic drag mode: a left press begins a drag instead of reaching MouseDown.
    if (FControl && e->button() == Qt::LeftButton && FControl->DragMode() == dmAutomatic) {
        FControl->BeginAutoDrag();
        return;
    }
    DeliverMouseDown(e, {});
}

void TWindowHost::mouseDoubleClickEvent(QMouseEvent* e) {
    // As on the platform: the double click first, then the press it also is.
    QPointer<TWindowHost> alive(this);
    if (FControl && e->button() == Qt::LeftButton) FControl->DblClick();
    if (alive) DeliverMouseDown(e, {ssDouble});
}

void TWindowHost::mouseMoveEvent(QMouseEvent* e) {
    // While a drag is begun the pointer belongs to the drag manager.
    if (CurrentDragObject() || DragPending()) {
        // The drag manager gets screen coordinates, since the pointer may by now be over another
        // widget.
        DragMoveTo(ToTPoint(e->globalPosition().toPoint()));
        return;
    }
    if (!FControl) return;
    const TPoint p = ToClient(e->position());
    FControl->MouseMove(ShiftStateOf(e->modifiers(), e->buttons()), p.X, p.Y);
}

void TWindowHost::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && (CurrentDragObject() || DragPending())) {
        // Read before DragRelease, which may end the drag and clear the current object.
        const bool started = CurrentDragObject() != nullptr;
        DragRelease(ToTPoint(e->globalPosition().toPoint()));
        // A drag that never passed its threshold leaves an ordinary click.
        if (started) return;
    }
    if (!FControl) return;
    TMouseButton button;
    if (!MouseButtonOf(e->button(), button)) return;
    const TPoint p = ToClient(e->position());
    QPointer<TWindowHost> alive(this);
    FControl->MouseUp(button, ShiftStateOf(e->modifiers(), e->buttons()), p.X, p.Y);
    // The right-button release opens the control's pop-up menu, after MouseUp has run.
    if (alive && FControl && button == mbRight) PopupControlMenu(FControl, p);
}

void TWindowHost::wheelEvent(QWheelEvent* e) {
    if (!FControl) return;
    // Fine-grained wheels and touch pads add up until a whole notch has turned.
    FWheelAccumulator += e->angleDelta().y();
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons());
    const TPoint p = ToClient(e->position());
    while (FControl && std::abs(FWheelAccumulator) >= kWheelNotch) {
        const bool up = FWheelAccumulator > 0;
        // The notch is deducted before the handler runs, so a wheel event nested inside it does
        // not count the same turn twice. The loop tests FControl again on every pass, as the
        // handler may take the control away.
        FWheelAccumulator -= up ? kWheelNotch : -kWheelNotch;
        FControl->DoMouseWheel(shift, up ? kWheelNotch : -kWheelNotch, p);
    }
    // Accepted even when no full notch has turned yet, so the parent widget does not scroll on the
    // remainder.
    e->accept();
}

void TWindowHost::keyPressEvent(QKeyEvent* e) {
    // Tested before anything else: Escape during a drag cancels it and is not passed to the
    // control as a key.
    if (e->key() == Qt::Key_Escape && CurrentDragObject()) {
        DragCancel();
        return;
    }
    if (!FControl) return;
    if (IsContextMenuKey(e)) {
        // There is no pointer position to go by, so the menu opens at the widget's centre.
        PopupControlMenu(FControl, ToClient(rect().center()));
        return;
    }
    unsigned short key = VirtualKeyOf(e->key());
    if (key != 0)
        FControl->KeyDown(key, ShiftStateOf(e->modifiers(), QGuiApplication::mouseButtons()));
    // Typing "a" gives KeyDown with 0x41 and then KeyPress with the character itself, while an
    // arrow key has no text and ends after KeyDown. KeyDown or an earlier KeyPress may take the
    // control away, hence the test on each pass.
    for (char c : e->text().toLatin1()) {
        if (!FControl || c == 0) break;
        FControl->KeyPress(c);
    }
}

void TWindowHost::keyReleaseEvent(QKeyEvent* e) {
    if (!FControl) return;
    // The release mirrors KeyDown alone; there is no counterpart to KeyPress.
    unsigned short key = VirtualKeyOf(e->key());
    if (key != 0)
        FControl->KeyUp(key, ShiftStateOf(e->modifiers(), QGuiApplication::mouseButtons()));
}

void TWindowHost::focusInEvent(QFocusEvent*) {
    if (FControl) FControl->DoEnter();
}

void TWindowHost::focusOutEvent(QFocusEvent*) {
    if (FControl) FControl->DoExit();
}

void TWindowHost::enterEvent(QEnterEvent*) {
    if (FControl) FControl->MouseEntered();
}

void TWindowHost::leaveEvent(QEvent*) {
    if (!FControl) return;
    // MouseLeft may delete this widget, so the members below are read only while the guard still
    // holds.
    QPointer<TWindowHost> alive(this);
    FControl->MouseLeft();
    // One notification per request, like TrackMouseEvent.
    if (!alive || !FControl || !FWantsMouseLeave) return;
    // Cleared before the call, so a request made inside MouseLeave survives for the next time the
    // pointer leaves.
    FWantsMouseLeave = false;
    FControl->MouseLeave();
}

// The control picks the hint for the point, so different parts of one control can show different
// texts. Its rectangle is in client coordinates and is moved into widget coordinates for Qt, which
// hides the tip once the pointer leaves that area.
void TWindowHost::ShowHint(QHelpEvent* e) {
    String hint;
    TRect hintRect;
    if (FControl && FControl->GetHintAt(ToClient(e->pos()), hint, hintRect) && !hint.empty()) {
        QToolTip::showText(e->globalPos(), QString::fromStdString(hint), this,
                           ToQRect(hintRect).translated(ClientOrigin()));
        return;
    }
    // With no hint at this point, a tip still showing from another part is taken down.
    QToolTip::hideText();
    e->ignore();
}
