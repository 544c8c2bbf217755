// The host widget: the one place where Qt's events become the control's handler calls,
// so that a real click and a test's synthesized one take the same path.
#include "WindowHost.h"

#include "HostAccessible_p.h"
#include "HostDelivery.h"
#include "VirtualKeys.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

constexpr int kWheelNotch = 120; // one wheel step in eighths of a degree

constexpr int kReadableHintChars = 45; // a longer hint wraps at this width

// A scroll bar that reports presses as presses on the frame, and the end of every mouse
// interaction, as the platform's scroll bars do with SB_ENDSCROLL.
class TFrameScrollBar : public QScrollBar {
public:
    TFrameScrollBar(Qt::Orientation orientation, QWidget* parent,
                    std::function<void(Qt::MouseButton)> onPress, std::function<void()> onEnd)
        : QScrollBar(orientation, parent), FOnPress(std::move(onPress)), FOnEnd(std::move(onEnd)) {}

protected:
    // Scrolling reaches the control's handlers too.
    bool event(QEvent* e) override {
        // Opened before QScrollBar sees the event, so a window freed by a scroll handler outlives
        // the bar's own processing.
        const THostDeliveryScope delivery;
        return QScrollBar::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The press callback may run a handler that destroys the window and this bar with it; the
        // base class must not be called then.
        QPointer<QScrollBar> alive(this);
        FPressed = true;
        CatchAtHostBoundary([&] { FOnPress(e->button()); });
        if (alive) QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        FPressed = false;
        // The base class emits sliderReleased after a thumb drag, so the client gets
        // SB_THUMBPOSITION before FOnEnd sends SB_ENDSCROLL.
        QScrollBar::mouseReleaseEvent(e);
        CatchAtHostBoundary(FOnEnd);
    }
    // Every repaint of the control repaints the bar over its edge, and the style draws it
    // with gradient fills that Qt spreads over its thread pool. So unless the pointer is
    // working the bar, the last picture is copied while nothing it shows has changed.
    void paintEvent(QPaintEvent* e) override {
        // A pressed or hovered bar is drawn live with its highlights, and the kept picture is
        // dropped so the next idle paint renders afresh.
        if (FPressed || underMouse()) {
            FPicture = QImage();
            QScrollBar::paintEvent(e);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        const TPictureKey key = KeyOf(option);
        if (FPicture.isNull() || key != FPictureKey) {
            // Allocated in device pixels and tagged with the ratio, so the style still draws in
            // logical coordinates: at ratio 2 a bar of 17 by 100 gets an image of 34 by 200.
            const qreal ratio = devicePixelRatio();
            FPicture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            FPicture.setDevicePixelRatio(ratio);
            // A new QImage holds undefined pixels, and a style may leave parts of the bar
            // unpainted.
            FPicture.fill(Qt::transparent);
            QPainter painter(&FPicture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            FPictureKey = key;
        }
        QPainter(this).drawImage(0, 0, FPicture);
    }

private:
    // Everything of the bar's look that a picture depends on.
    using TPictureKey =
        std::tuple<QRect, int, int, int, int, int, int, int, bool, qint64, const QStyle*, qreal>;
    // The palette is compared by its cache key and the style by its pointer, so replacing either
    // one redraws the picture just as a new range or position does.
    TPictureKey KeyOf(const QStyleOptionSlider& o) const {
        return {o.rect,           int(o.state),         o.minimum,    o.maximum,
                o.sliderPosition, o.pageStep,           o.singleStep, int(o.orientation),
                o.upsideDown,     o.palette.cacheKey(), style(),      devicePixelRatio()};
    }

    std::function<void(Qt::MouseButton)> FOnPress;
    std::function<void()> FOnEnd;
    // True from press to release, which keeps the picture out of use during a drag even when the
    // pointer has left the bar.
    bool FPressed = false;
    QImage FPicture;
    // Describes FPicture and means something only while that is not null.
    TPictureKey FPictureKey;
};

// The keys that event() claims from shortcuts when neither Ctrl nor Alt is held. Shift makes no
// difference there, so Shift+Down is claimed as well.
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

// Returns false and leaves button unset for a button without a counterpart, such as back or
// forward, so the result must be tested before button is read.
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

// Gives 0 for a key without a code. The host then sends no key event for it, though the text it
// types is still delivered.
unsigned short VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned short>(qtKey); // the same codes as ASCII
    // Both ranges run without gaps: F10 gives 0x70 + 9 = 0x79, which is VK_F10.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned short>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it becomes Tab again, and Shift shows in the
    // shift state alone.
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
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Lifetime and frame

TWindowHost::TWindowHost(TWindowClient* client, QWidget* parent)
    : QWidget(parent), FClient(client) {
    setMouseTracking(true); // moves without a button are reported as on the platform
    // Qt then fills in no background, so the frame and client painting together must cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallHostAccessibility();
}

// After Detach there is no client to tell, so a window its client has let go of is destroyed
// without this call.
TWindowHost::~TWindowHost() {
    // Deleted by Qt (an embedding program's parent widget went): the client lives on
    // without a window.
    if (FClient) FClient->WindowDestroyed(this);
}

// Cuts the link without deleting the widget, which may live on until a deferred delete. The event
// handlers test FClient, so whatever still arrives reaches no client.
void TWindowHost::Detach() {
    FClient = nullptr;
    // The items may go with the client.
    FAccessibility.reset();
}

// Asking creates the object, and from then on AccessibilityObserved stays true until Detach or
// ForgetAccessibleItems drops it.
THostAccessibility* TWindowHost::Accessibility() {
    if (!FAccessibility) FAccessibility = std::make_unique<THostAccessibility>(this);
    return FAccessibility.get();
}

// Drops all item interfaces at once; the next use of Accessibility starts with an empty set.
void TWindowHost::ForgetAccessibleItems() {
    FAccessibility.reset();
}

bool TWindowHost::AccessibilityObserved() const {
    // An object that exists must go on hearing of changes even when no tool is active: it keeps
    // interfaces by item pointer, and a missed removal would leave them stale.
    return FAccessibility || (FClient && QAccessible::isActive());
}

void TWindowHost::NotifyAccessible(TAccessibleChange change, TObject* item) {
    // Unobserved, there is no tool to tell and no interface to update or remove.
    if (AccessibilityObserved()) Accessibility()->Notify(change, item);
}

// The offset between widget and client coordinates, which ToClient subtracts and ShowHint adds
// back; 0, 0 without a client.
QPoint TWindowHost::ClientOrigin() const {
    if (!FClient) return {};
    const TRect area = FClient->ClientArea();
    return {area.Left, area.Top};
}

// Creates the bar on first request as a child of the host, which thereby owns it. The argument
// indexes FScrollBars and must be SB_HORZ or SB_VERT.
QScrollBar* TWindowHost::ScrollBar(int bar) {
    if (!FScrollBars[bar]) {
        auto* sb = new TFrameScrollBar(
            bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this,
            [this](Qt::MouseButton qtButton) {
                TMouseButton button;
                if (FClient && MouseButtonOf(qtButton, button)) FClient->NonClientPressed(button);
            },
            [this, bar] {
                // The client hears of the end first, and only then is the bar set to the position
                // the client settled on.
                SendScroll(bar, SB_ENDSCROLL, 0);
                ApplyScrollInfo(bar);
            });
        // Qt emits this after moving the slider position but before committing the value, so
        // ScrollAction can still correct the position.
        connect(sb, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { ScrollAction(bar, action); });
        connect(sb, &QAbstractSlider::sliderReleased, this,
                [this, bar, sb] { SendScroll(bar, SB_THUMBPOSITION, sb->sliderPosition()); });
        // Stored before ApplyScrollInfo, which takes the bar from this array.
        FScrollBars[bar] = sb;
        ApplyScrollInfo(bar);
    }
    return FScrollBars[bar];
}

void TWindowHost::LayoutFrame() {
    if (!FClient) return;
    const TRect area = FClient->ClientArea();
    const QPoint origin(area.Left, area.Top);
    const int cw = area.Width(), ch = area.Height();
    for (int bar : {SB_HORZ, SB_VERT}) {
        const bool shown = FClient->ScrollBarShown(bar);
        // A bar that was never shown is not created just to be hidden, but an existing one still
        // has to be hidden.
        if (!shown && !FScrollBars[bar]) continue;
        QScrollBar* sb = ScrollBar(bar);
        // The bars lie just outside the client area: with an area at 2, 2 of 100 by 50, the
        // vertical bar goes to 102, 2 and is 17 wide and 50 high.
        if (bar == SB_VERT)
            sb->setGeometry(origin.x() + cw, origin.y(), kScrollBarSize, ch);
        else
            sb->setGeometry(origin.x(), origin.y() + ch, cw, kScrollBarSize);
        sb->setVisible(shown);
    }
}

void TWindowHost::ApplyScrollInfo(int bar) {
    QScrollBar* sb = FScrollBars[bar];
    if (!sb || !FClient) return;
    const TScrollInfo& s = FClient->ScrollState(bar);
    const int page = static_cast<int>(s.nPage);
    // Keeps the bar's signals quiet while it takes over the client's values, so the update does
    // not echo back as slider activity.
    const QSignalBlocker block(sb);
    // The client's range counts the page in, while Qt's maximum is the last scroll position: 0 to
    // 99 with a page of 10 gives 99 - 10 + 1 = 90. A page larger than the range leaves the minimum
    // as the sole position.
    sb->setRange(s.nMin, std::max(s.nMin, page > 0 ? s.nMax - page + 1 : s.nMax));
    // A page of 0 leaves the maximum at nMax and gives Qt a page step of 1.
    sb->setPageStep(std::max(page, 1));
    sb->setSingleStep(1);
    sb->setValue(s.nPos);
}

// Steps are sent with position 0, since the client decides how far they go; the thumb codes carry
// the slider's position. Actions without a scroll code are dropped.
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
    if (FClient) sb->setSliderPosition(FClient->ScrollState(bar).nPos);
}

// The way out for all scroll codes, which stops a scroll handler's exception before it can unwind
// through the slider's signal.
void TWindowHost::SendScroll(int bar, int code, int pos) {
    if (FClient) CatchAtHostBoundary([&] { FClient->ScrollRequested(bar, code, pos); });
}

void TWindowHost::ReportClientSize() {
    if (!FClient) return;
    const TRect area = FClient->ClientArea();
    const QSize size(area.Width(), area.Height());
    if (size == FReportedClientSize) return;
    // Remembered before the call: if ClientResized leads back here with the size unchanged, the
    // test above ends the nested call.
    FReportedClientSize = size;
    CatchAtHostBoundary([this] { FClient->ClientResized(); });
}

// Records the present size as already reported, so the next ReportClientSize stays quiet unless
// the area has changed since.
void TWindowHost::ReportClientSizeSilently() {
    if (!FClient) return;
    const TRect area = FClient->ClientArea();
    FReportedClientSize = QSize(area.Width(), area.Height());
}

// ---------------------------------------------------------------------------------------
// Painting

void TWindowHost::InvalidateClient(const QRect& clientRect) {
    if (!FClient) return;
    const QRect client = ToQRect(FClient->ClientArea());
    // Moved to widget coordinates, then clipped: with the client area at 2, 2, a 10 by 10
    // rectangle at 0, 0 becomes one at 2, 2, and parts beyond the area fall away.
    const QRect r = clientRect.translated(client.topLeft()) & client;
    if (r.isEmpty()) return;
    // Keeps a record of what update() was asked for, so that UpdateNow can paint it without
    // waiting for the event loop.
    FPending += r;
    update(r);
}

void TWindowHost::InvalidateAll() {
    FPending += rect();
    update();
}

void TWindowHost::UpdateNow() {
    // While the widget is hidden the region stays pending.
    if (!FPending.isEmpty() && isVisible()) repaint(FPending);
}

void TWindowHost::paintEvent(QPaintEvent* e) {
    // Taken off before painting starts, so that an area invalidated by the paint code itself stays
    // pending.
    FPending -= e->region();
    if (!FClient) return;
    QPainter painter(this);
    // The frame is drawn in widget coordinates, before the clip and the shifted origin below
    // apply.
    FClient->PaintNonClient(painter, ToTRect(rect()));
    const QRect client = ToQRect(FClient->ClientArea());
    const QRegion region = e->region() & client;
    if (region.isEmpty()) return;
    // Set before the translation: the region is in widget coordinates, and the new origin would
    // shift it.
    painter.setClipRegion(region);
    painter.translate(client.topLeft());
    CatchAtHostBoundary([&] { FClient->PaintClient(painter); });
}

// ---------------------------------------------------------------------------------------
// Input

TPoint TWindowHost::ToClient(const QPointF& widgetPos) const {
    // Rounds down rather than toward zero, so a position just outside stays outside: -0.5 becomes
    // -1, where a plain cast would give 0.
    const QPoint origin = ClientOrigin();
    return {static_cast<int>(std::floor(widgetPos.x())) - origin.x(),
            static_cast<int>(std::floor(widgetPos.y())) - origin.y()};
}

bool TWindowHost::event(QEvent* e) {
    // Every event may end in a handler of the program; see HostDelivery.h.
    const THostDeliveryScope delivery;
    // These cases run ahead of QWidget::event, which passes the other events to the handlers
    // below; a case that returns true ends the event here.
    switch (e->type()) {
    case QEvent::EnabledChange:
        // A window made disabled has no mode yet to cancel.
        if (FClient && !isEnabled() && isVisible())
            CatchAtHostBoundary([this] { FClient->ModeCancelled(); });
        break;
    case QEvent::ToolTip:
        ShowHint(static_cast<QHelpEvent*>(e));
        return true;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        if (FClient) FClient->PaletteChanged();
        break;
    case QEvent::ContextMenu: {
        // The mouse's request is served by the button release; the menu key's here.
        auto* ce = static_cast<QContextMenuEvent*>(e);
        if (FClient && ce->reason() == QContextMenuEvent::Keyboard)
            CatchAtHostBoundary([&] { FClient->ContextMenuRequested(ToClient(ce->pos())); });
        // Mouse requests count as handled too, so QWidget's own context menu handling does not run
        // beside the menu from DeliverMouseUp.
        return true;
    }
    case QEvent::ShortcutOverride: {
        // Plain navigation keys belong to the focused control, not to shortcuts.
        auto* ke = static_cast<QKeyEvent*>(e);
        if (IsNavigationKey(VirtualKeyOf(ke->key())) &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // trying it as a shortcut.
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

// Passes on the widget's outer size; changes of the client area go through ReportClientSize.
void TWindowHost::resizeEvent(QResizeEvent*) {
    if (FClient) CatchAtHostBoundary([this] { FClient->WindowResized(width(), height()); });
}

// Serves single and double clicks, with extra adding ssDouble for the latter. It catches nothing
// itself, so callers wrap it in CatchAtHostBoundary.
void TWindowHost::DeliverMouseDown(QMouseEvent* e, TShiftState extra) {
    TMouseButton button;
    if (!FClient || !MouseButtonOf(e->button(), button)) return;
    // A press outside the client area is passed on with its button alone, so a double click on the
    // frame arrives as a plain frame press.
    if (!ToQRect(FClient->ClientArea()).contains(e->position().toPoint())) {
        FClient->NonClientPressed(button);
        return;
    }
    FClient->MousePressed(button, ShiftStateOf(e->modifiers(), e->buttons()) + extra,
                          ToClient(e->position()));
}

void TWindowHost::mousePressEvent(QMouseEvent* e) {
    CatchAtHostBoundary([&] { DeliverMouseDown(e, {}); });
}

// Qt sends this in place of the second press, so it has to go out as a press or the client would
// miss one.
void TWindowHost::mouseDoubleClickEvent(QMouseEvent* e) {
    CatchAtHostBoundary([&] { DeliverMouseDown(e, {ssDouble}); });
}

void TWindowHost::mouseMoveEvent(QMouseEvent* e) {
    if (!FClient) return;
    CatchAtHostBoundary([&] {
        FClient->MouseMoved(ShiftStateOf(e->modifiers(), e->buttons()), ToClient(e->position()),
                            ToTPoint(e->globalPosition().toPoint()));
    });
}

void TWindowHost::mouseReleaseEvent(QMouseEvent* e) {
    CatchAtHostBoundary([&] { DeliverMouseUp(e); });
}

void TWindowHost::DeliverMouseUp(QMouseEvent* e) {
    TMouseButton button;
    if (!FClient || !MouseButtonOf(e->button(), button)) return;
    // Each call below may delete the widget, which alive shows, or merely detach it, which clears
    // FClient. alive is tested first because a deleted widget's FClient must not be read.
    QPointer<TWindowHost> alive(this);
    if (FClient->MouseReleasedByDrag(button, ToTPoint(e->globalPosition().toPoint()))) return;
    if (!alive || !FClient) return;
    // Worked out before MouseReleased, so the menu is requested at the point of the release even
    // if the handler changes the layout.
    const TPoint p = ToClient(e->position());
    // Qt's button set no longer holds the button just let go, so a lone left release comes without
    // ssLeft.
    FClient->MouseReleased(button, ShiftStateOf(e->modifiers(), e->buttons()), p);
    // The right-button release opens the control's pop-up menu, after MouseUp has run.
    if (alive && FClient && button == mbRight) FClient->ContextMenuRequested(p);
}

void TWindowHost::wheelEvent(QWheelEvent* e) {
    if (!FClient) return;
    // Fine-grained wheels and touch pads add up until a whole notch has turned.
    FWheelAccumulator += e->angleDelta().y();
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons());
    const TPoint p = ToClient(e->position());
    // A handler may destroy the client and this window with it.
    QPointer<TWindowHost> alive(this);
    // Deltas of 50, 50 and 50 add up to 150, which sends one step and keeps 30; a single delta of
    // 240 sends two.
    while (alive && FClient && std::abs(FWheelAccumulator) >= kWheelNotch) {
        const bool up = FWheelAccumulator > 0;
        // Reduced before the call, as the handler may destroy this widget. The remainder keeps its
        // sign: -150 becomes -30.
        FWheelAccumulator -= up ? kWheelNotch : -kWheelNotch;
        CatchAtHostBoundary([&] { FClient->WheelTurned(up, shift, p); });
    }
    // Accepted even when no whole notch was reached, so the parent widget does not receive the
    // same turn.
    e->accept();
}

// The keypad's operators have codes of their own, while the same signs on the main keys give 0 and
// arrive only as typed text. Other keypad keys are mapped like their twins.
unsigned short VirtualKeyOf(const QKeyEvent& e) {
    if (e.modifiers() & Qt::KeypadModifier) {
        switch (e.key()) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        default:
            break;
        }
    }
    return VirtualKeyOf(e.key());
}

void TWindowHost::keyPressEvent(QKeyEvent* e) {
    CatchAtHostBoundary([&] { DeliverKeyPress(e); });
}

void TWindowHost::DeliverKeyPress(QKeyEvent* e) {
    if (!FClient) return;
    // A handler may destroy the client and this window with it.
    QPointer<TWindowHost> alive(this);
    const unsigned short key = VirtualKeyOf(*e);
    // A key with code 0 skips this call but may still type: ä on a keyboard that has it arrives
    // through CharacterTyped alone.
    if (key != 0 &&
        FClient->KeyPressed(key, ShiftStateOf(e->modifiers(), QGuiApplication::mouseButtons())))
        return;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF makes one call, not two.
    for (char32_t c : e->text().toUcs4()) {
        // Tested before each character, since KeyPressed or the character before may have ended
        // the client; a zero character ends the text.
        if (!alive || !FClient || c == 0) break;
        FClient->CharacterTyped(c);
    }
}

void TWindowHost::keyReleaseEvent(QKeyEvent* e) {
    if (!FClient) return;
    const unsigned short key = VirtualKeyOf(*e);
    // Nothing touches the widget after this call, so it needs no guard like the one in
    // DeliverKeyPress.
    if (key != 0)
        CatchAtHostBoundary([&] {
            FClient->KeyReleased(key,
                                 ShiftStateOf(e->modifiers(), QGuiApplication::mouseButtons()));
        });
}

void TWindowHost::focusInEvent(QFocusEvent*) {
    if (!FClient) return;
    QPointer<TWindowHost> alive(this);
    CatchAtHostBoundary([this] { FClient->FocusEntered(); });
    // Comes after the client's own handler, so what is announced reflects any change that handler
    // made to the focused item.
    if (alive && FClient && AccessibilityObserved()) Accessibility()->FocusEntered();
}

void TWindowHost::focusOutEvent(QFocusEvent*) {
    if (FClient) CatchAtHostBoundary([this] { FClient->FocusLeft(); });
}

void TWindowHost::enterEvent(QEnterEvent*) {
    if (FClient) CatchAtHostBoundary([this] { FClient->MouseEntered(); });
}

void TWindowHost::leaveEvent(QEvent*) {
    if (!FClient) return;
    QPointer<TWindowHost> alive(this);
    CatchAtHostBoundary([this] { FClient->MouseExited(); });
    // One notification per request, like TrackMouseEvent.
    if (!alive || !FClient || !FWantsMouseLeave) return;
    // Cleared before the call, so a client that asks again from within MouseLeft keeps its new
    // request.
    FWantsMouseLeave = false;
    CatchAtHostBoundary([this] { FClient->MouseLeft(); });
}

void TWindowHost::ShowHint(QHelpEvent* e) {
    String hint;
    TRect hintRect;
    // Stays false when HintAt throws, and the hint is then treated as absent.
    bool shown = false;
    if (FClient)
        CatchAtHostBoundary([&] { shown = FClient->HintAt(ToClient(e->pos()), hint, hintRect); });
    if (shown && FClient && !hint.empty()) {
        // The rectangle comes in client coordinates and is moved to the widget's; Qt hides the
        // hint once the pointer leaves it.
        ShowToolTip(e->globalPos(), hint, this, ToQRect(hintRect).translated(ClientOrigin()));
        return;
    }
    // Takes down a hint still showing from another spot.
    QToolTip::hideText();
    e->ignore();
}

void TWindowHost::ShowToolTip(const QPoint& globalPos, const String& hint, QWidget* w,
                              const QRect& widgetRect) {
    // Tab-separated lines, as a caption paints them, show as lines.
    QString text = QString::fromStdString(hint).replace(QLatin1Char('\t'), QLatin1Char('\n'));
    // Qt wraps only rich text, and plain text only once it is wider than the screen; a
    // table of fixed width gives the wrapped lines a readable length rather than Qt's
    // narrow box.
    const QFontMetrics metrics(QToolTip::font());
    const int readable = metrics.averageCharWidth() * kReadableHintChars;
    // With an average character width of 7 pixels the limit is 7 * 45 = 315. Wider text is escaped
    // before it enters the table, so a < in it shows as itself.
    if (metrics.horizontalAdvance(text) > readable)
        text = QStringLiteral("<table width=%1><tr><td>%2</td></tr></table>")
                   .arg(readable)
                   .arg(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    QToolTip::showText(globalPos, text, w, widgetRect);
}
