// Controls through the host's event path: events are sent to the control's widget as Qt
// would deliver them, so these tests take the route a user's input takes.
#include "Controls.h"
#include "GraphicsHost_p.h"
#include "HostServices.h"
#include "WindowHost.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what the host hands to the control's handlers.
class TProbeControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

    // Entries are in call order, and tests often compare the whole vector, so an extra, missing or
    // reordered handler call fails them.
    std::vector<String> log;
    // The painter's clip at each Paint, in canvas coordinates. These start at the client origin,
    // so a border does not shift the values.
    std::vector<QRect> paintClips;
    TRect fillRect = Rect(0, 0, 0, 0);
    int createCount = 0;

    // The inherited handler runs first, so an OnMouseDown event it fires has finished before the
    // entry is written.
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        TCustomControl::MouseDown(b, s, x, y);
        log.push_back(Describe("down", b, s, x, y));
    }
    void MouseMove(TShiftState s, int x, int y) override {
        TCustomControl::MouseMove(s, x, y);
        log.push_back(Describe("move", -1, s, x, y));
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        TCustomControl::MouseUp(b, s, x, y);
        log.push_back(Describe("up", b, s, x, y));
    }
    // The wheel handlers log before calling the inherited one and pass its result on, so the probe
    // does not change whether the notch counts as handled.
    bool DoMouseWheelUp(TShiftState s, TPoint p) override {
        log.push_back(Describe("wheelup", -1, s, p.X, p.Y));
        return TCustomControl::DoMouseWheelUp(s, p);
    }
    bool DoMouseWheelDown(TShiftState s, TPoint p) override {
        log.push_back(Describe("wheeldown", -1, s, p.X, p.Y));
        return TCustomControl::DoMouseWheelDown(s, p);
    }
    // The key is a reference that the inherited handler may change; the entry shows the value left
    // after it.
    void KeyDown(unsigned short& key, TShiftState s) override {
        TCustomControl::KeyDown(key, s);
        log.push_back(Describe("keydown", key, s, 0, 0));
    }
    void KeyPress(char& key) override {
        TCustomControl::KeyPress(key);
        log.push_back(String("press ") + key);
    }
    void KeyUp(unsigned short& key, TShiftState s) override {
        TCustomControl::KeyUp(key, s);
        log.push_back(Describe("keyup", key, s, 0, 0));
    }
    void DoEnter() override {
        TCustomControl::DoEnter();
        log.push_back("enter");
    }
    void DoExit() override {
        TCustomControl::DoExit();
        log.push_back("exit");
    }
    void FontChanged() override {
        TCustomControl::FontChanged();
        log.push_back("font");
    }
    // Runs once for a RequestMouseLeave. The OnMouseLeave event does not depend on it: it fires on
    // a crossing even when no request was made.
    void MouseLeave() override { log.push_back("leave"); }
    void Resize() override {
        TCustomControl::Resize();
        // Logs the client size, not the outer one: a 100x60 control with a border and a vertical
        // scroll bar gives "resize 79x56".
        log.push_back("resize " + std::to_string(ClientWidth()) + "x" +
                      std::to_string(ClientHeight()));
    }
    // Logs the request and leaves the scroll position alone. The scroll bar test relies on this
    // when it expects the bar to stay at its old value.
    void WMVScroll(int code, int pos) override {
        log.push_back("vscroll " + std::to_string(code) + " " + std::to_string(pos));
    }

protected:
    // Counts window creations over the control's life, so a value of 2 after RecreateWnd means
    // exactly one new window was made.
    void CreateWnd() override {
        TCustomControl::CreateWnd();
        ++createCount;
    }
    void Paint() override {
        // The clip is read before drawing; toAlignedRect rounds a fractional clip outwards to
        // whole pixels.
        paintClips.push_back(Canvas().Painter()->clipBoundingRect().toAlignedRect());
        Canvas().Brush().SetColor(clBlue);
        Canvas().FillRect(fillRect);
    }

private:
    // Builds entries such as "down 0 12,13 [SL]": handler, code, position, shift state. Callers
    // pass -1 as the code where there is no button or key, and 0,0 as the position for keys.
    static String Describe(const char* what, int code, TShiftState s, int x, int y) {
        String text = String(what) + " " + std::to_string(code) + " " + std::to_string(x) + "," +
                      std::to_string(y) + " [";
        // Indexed by the numeric value of TShiftStateItem, so the order must match that
        // enumeration. The loop also fixes the letter order: Ctrl with both buttons held always
        // reads "CLR".
        const char* names[] = {"S", "A", "C", "L", "R", "M", "D"};
        for (int i = 0; i < 7; ++i)
            if (s.Contains(static_cast<TShiftStateItem>(i))) text += names[i];
        return text + "]";
    }
};

// QColor::rgb() returns a fully opaque value, so it compares directly with QImage::pixel() of a
// grabbed widget.
QRgb Rgb(TColor c) {
    return HostColor(c).rgb();
}

class ControlsTest : public testing::Test {
protected:
    void TearDown() override {
        // The control has to go first, as its own window would otherwise be found by the check
        // below.
        control.reset();
        // No test may leave a window behind for the next one.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<TWindowHost*>(w), nullptr) << "leaked window";
    }

    // Replaces and destroys the previous control, so loops can call it once per case and start
    // with an empty log. No window exists yet when it returns, and setting the bounds at this
    // stage logs no resize. The fixture keeps ownership of the returned pointer.
    TProbeControl* Make(int width, int height, TBorderStyle border = bsNone) {
        control = std::make_unique<TProbeControl>(nullptr);
        control->SetBounds(0, 0, width, height);
        control->SetBorderStyle(border);
        return control.get();
    }

    // Creates the window if there is none, so a bare call is enough to force creation. Ask again
    // after RecreateWnd instead of keeping the pointer, because the old widget is gone by then.
    QWidget* Widget() { return ControlWidget(control.get()); }

    // sendEvent delivers synchronously: the handlers have run when it returns, so the event can
    // live on the stack and the log can be checked at once.
    void Send(QEvent* e) { QApplication::sendEvent(Widget(), e); }

    // The position is in widget coordinates, border included. As in Qt, the buttons argument is
    // the state after the event, so a release must leave out the button that was let go.
    void SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(type, pos, Widget()->mapToGlobal(pos), button, buttons, modifiers);
        Send(&e);
    }

    // The delta goes into the vertical angle, where 120 is one notch; positive values turn the
    // wheel up. The pixel delta stays null.
    void SendWheel(QPoint pos, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent e(pos, Widget()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        Send(&e);
    }

    // The text decides whether a character follows the key: with empty text the tests expect no
    // KeyPress.
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                 const QString& text = {}) {
        QKeyEvent e(type, key, modifiers, text);
        Send(&e);
    }

    std::unique_ptr<TProbeControl> control;
};

// ---------------------------------------------------------------------------------------
// Painting

TEST_F(ControlsTest, PaintsClientThroughCanvasInsideSunkenBorder) {
    Make(30, 20, bsSingle)->SetColor(clRed);
    control->fillRect = Rect(0, 0, 4, 3);
    // grab() renders the widget without it being shown. With two border pixels on each side, the
    // 30x20 control has a 26x16 client area.
    const QImage image = Widget()->grab().toImage();

    // Outer line shadow/highlight, inner line dark shadow/light.
    EXPECT_EQ(image.pixel(0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(0, 10), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(29, 19), Rgb(clBtnHighlight));
    EXPECT_EQ(image.pixel(15, 19), Rgb(clBtnHighlight));
    EXPECT_EQ(image.pixel(1, 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(image.pixel(28, 18), Rgb(cl3DLight));
    // The canvas origin is the client origin: (0,0)-(4,3) lands at (2,2)-(6,5).
    EXPECT_EQ(image.pixel(2, 2), Rgb(clBlue));
    EXPECT_EQ(image.pixel(5, 4), Rgb(clBlue));
    // Right and bottom edges are exclusive. Widget (6,4) is client (4,2), the first column past
    // the fill, and (5,5) is client (3,3), the first row past it; both keep the background colour.
    EXPECT_EQ(image.pixel(6, 4), Rgb(clRed));
    EXPECT_EQ(image.pixel(5, 5), Rgb(clRed));
    EXPECT_EQ(image.pixel(27, 17), Rgb(clRed));
}

TEST_F(ControlsTest, CanvasIsClippedToClientArea) {
    // Clipping has to hold whether Paint draws directly or through a buffer, so both settings run
    // the same checks.
    for (bool doubleBuffered : {false, true}) {
        Make(20, 20, bsSingle)->SetColor(clRed);
        control->SetDoubleBuffered(doubleBuffered);
        // Reaches past the client area on all four sides. The 20x20 control has a 16x16 client
        // area at widget pixels 2 to 17, so pixel 17 must be filled while pixel 18 still shows the
        // inner border line.
        control->fillRect = Rect(-5, -5, 40, 40);
        const QImage image = Widget()->grab().toImage();
        EXPECT_EQ(image.pixel(0, 0), Rgb(clBtnShadow)) << doubleBuffered;
        EXPECT_EQ(image.pixel(1, 1), Rgb(cl3DDkShadow)) << doubleBuffered;
        EXPECT_EQ(image.pixel(18, 18), Rgb(cl3DLight)) << doubleBuffered;
        EXPECT_EQ(image.pixel(2, 2), Rgb(clBlue)) << doubleBuffered;
        EXPECT_EQ(image.pixel(17, 17), Rgb(clBlue)) << doubleBuffered;
    }
}

TEST_F(ControlsTest, InvalidatedRectangleAloneIsRepainted) {
    for (TBorderStyle border : {bsNone, bsSingle}) {
        Make(60, 40, border);
        // The window has to be visible to receive paint events. The first full paint is then
        // flushed and its clip discarded, so what follows counts just the repaint asked for below.
        Widget()->show();
        QApplication::processEvents();
        control->Update();
        control->paintClips.clear();

        control->InvalidateRect(Rect(5, 6, 15, 10));
        control->Update();
        // An assertion, because the next line indexes the first element.
        ASSERT_EQ(control->paintClips.size(), 1u) << border;
        // Rect takes right and bottom, QRect takes width and height: (5,6)-(15,10) becomes 15 - 5
        // = 10 wide and 10 - 6 = 4 high. The numbers are the same with a border because both sides
        // are in client coordinates.
        EXPECT_EQ(control->paintClips[0], QRect(5, 6, 10, 4)) << border;

        // Nothing pending: no paint.
        control->Update();
        EXPECT_EQ(control->paintClips.size(), 1u) << border;
    }
}

// ---------------------------------------------------------------------------------------
// Input

TEST_F(ControlsTest, MouseEventsArriveInClientCoordinatesWithShiftState) {
    // The bordered case expects each position less the two border pixels: widget 12,13 becomes
    // client 10,11. A double click is expected as a MouseDown carrying the extra D flag.
    struct Case {
        TBorderStyle border;
        String down, move, up, dbl;
    } cases[] = {
        {bsNone, "down 0 12,13 [SL]", "move -1 14,15 [CLR]", "up 1 14,15 [AL]",
         "down 0 12,13 [LD]"},
        {bsSingle, "down 0 10,11 [SL]", "move -1 12,13 [CLR]", "up 1 12,13 [AL]",
         "down 0 10,11 [LD]"},
    };
    for (const Case& c : cases) {
        Make(50, 50, c.border);
        SendMouse(QEvent::MouseButtonPress, {12, 13}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        SendMouse(QEvent::MouseMove, {14, 15}, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
                  Qt::ControlModifier);
        // The right button is released while the left stays down, so the code is 1 for the right
        // button but the state holds L without R.
        SendMouse(QEvent::MouseButtonRelease, {14, 15}, Qt::RightButton, Qt::LeftButton,
                  Qt::AltModifier);
        SendMouse(QEvent::MouseButtonDblClick, {12, 13}, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(control->log, (std::vector<String>{c.down, c.move, c.up, c.dbl}));
    }
}

TEST_F(ControlsTest, PublishedMouseEventsFireFromDefaultHandlers) {
    Make(50, 50, bsSingle);
    std::vector<String> fired;
    control->OnMouseDown =
        TMouseEvent::FromFunction([&](TObject* sender, TMouseButton, TShiftState, int x, int y) {
            EXPECT_EQ(sender, control.get());
            fired.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        });
    control->OnMouseUp = TMouseEvent::FromFunction(
        [&](TObject*, TMouseButton, TShiftState, int, int) { fired.push_back("up"); });
    SendMouse(QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(fired, (std::vector<String>{"down 3,4", "up"}));
}

// A turn of -240 becomes two separate calls, and a half notch makes no call until a second one
// completes it.
TEST_F(ControlsTest, WheelNotchesArriveOneByOneInClientCoordinates) {
    Make(50, 50, bsSingle);
    bool handled = false;
    int ups = 0;
    control->OnMouseWheelUp =
        TMouseWheelUpDownEvent::FromFunction([&](TObject*, TShiftState, TPoint, bool& h) {
            ++ups;
            h = handled;
        });
    SendWheel({10, 20}, 120, Qt::ControlModifier);
    SendWheel({10, 20}, -240);
    // Half notches add up to one.
    SendWheel({10, 20}, 60);
    // One up and two downs so far; the half notch of 60 is held back without an entry.
    EXPECT_EQ(control->log.size(), 3u);
    SendWheel({10, 20}, 60);
    EXPECT_EQ(control->log, (std::vector<String>{"wheelup -1 8,18 [C]", "wheeldown -1 8,18 []",
                                                 "wheeldown -1 8,18 []", "wheelup -1 8,18 []"}));
    // The full 120 and the two halves of 60 make two upward notches. The event leaves them
    // unhandled throughout.
    EXPECT_EQ(ups, 2);
}

// The events the platform fires around the mouse: double click before the press it also
// is, enter and leave on every crossing, the wheel before its up and down handlers.
TEST_F(ControlsTest, DoubleClickEnterLeaveAndWheelEventsFireOnTheHostPath) {
    Make(50, 50);
    std::vector<String> fired;
    // The text pointer is captured by value because it is a parameter that ends with the call; the
    // vector is captured by reference and outlives the events sent here.
    auto note = [&](const char* what) {
        return TNotifyEvent::FromFunction([&fired, what](TObject*) { fired.push_back(what); });
    };
    control->OnDblClick = note("dblclick");
    control->OnMouseDown = TMouseEvent::FromFunction(
        [&](TObject*, TMouseButton, TShiftState, int, int) { fired.push_back("down"); });
    control->OnMouseEnter = note("enter");
    control->OnMouseLeave = note("leave");
    bool handleWheel = true;
    control->OnMouseWheel =
        TMouseWheelEvent::FromFunction([&](TObject*, TShiftState, int delta, TPoint, bool& h) {
            fired.push_back("wheel " + std::to_string(delta));
            h = handleWheel;
        });
    control->OnMouseWheelDown = TMouseWheelUpDownEvent::FromFunction(
        [&](TObject*, TShiftState, TPoint, bool&) { fired.push_back("wheeldown"); });

    SendMouse(QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    Send(&enter);
    QEvent leave(QEvent::Leave);
    Send(&leave);
    SendWheel({5, 5}, -120); // handled by OnMouseWheel: no down handler
    // With the general wheel event now declining, the same turn fires it again and then goes on to
    // the down handler, which gives the last two entries.
    handleWheel = false;
    SendWheel({5, 5}, -120);
    EXPECT_EQ(fired, (std::vector<String>{"dblclick", "down", "enter", "leave", "wheel -120",
                                          "wheel -120", "wheeldown"}));
}

// Shift+F10 asks for the pop-up menu as the Menu key does; OnContextPopup comes first
// and can take the request.
TEST_F(ControlsTest, ShiftF10AsksForThePopupMenuThroughOnContextPopup) {
    Make(50, 50);
    int asked = 0;
    control->OnContextPopup = TContextPopupEvent::FromFunction([&](TObject*, TPoint p, bool& h) {
        ++asked;
        // The request comes from the keyboard, so there is no click position; the point handed
        // over must still lie in the client area.
        EXPECT_TRUE(PtInRect(control->ClientRect(), p));
        h = true;
    });
    SendKey(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(control->log.empty()); // no key reached the control
    // Plain F10 must not ask for the menu, so the count stays at 1.
    SendKey(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(asked, 1);
}

// Controls that are not aligned follow the edges of their parent they are anchored to.
TEST_F(ControlsTest, AnchoredChildrenFollowTheirParentsEdges) {
    Make(200, 100);
    // The child starts at 10,10 with size 30x20. Anchored left and right it stretches to 30 + 40 =
    // 70; anchored right and bottom it moves to 10 + 40 = 50 and 10 + 20 = 30. With neither left
    // nor right anchored it moves by half the growth, 10 + 20 = 30.
    const struct {
        TAnchors anchors;
        TRect after; // parent grows by 40 x 20
    } cases[] = {
        {{akLeft, akTop}, Bounds(10, 10, 30, 20)},
        {{akLeft, akTop, akRight}, Bounds(10, 10, 70, 20)},
        {{akRight, akBottom}, Bounds(50, 30, 30, 20)},
        {{akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 70, 40)},
        {{akTop}, Bounds(30, 10, 30, 20)},
    };
    for (const auto& c : cases) {
        // Restores the starting size before the new child is attached, so the growth to 240x120 is
        // the same in each case.
        control->SetBounds(0, 0, 200, 100);
        // Without an owner and on the stack, the child is destroyed at the end of the iteration,
        // before its parent, and leaves the parent's child list.
        TProbeControl child(nullptr);
        child.SetParent(control.get());
        child.SetBounds(10, 10, 30, 20);
        child.SetAnchors(c.anchors);
        control->SetBounds(0, 0, 240, 120);
        EXPECT_EQ(child.BoundsRect(), c.after) << c.anchors.Bits();
    }
}

TEST_F(ControlsTest, KeysArriveAsVirtualKeysThenCharacters) {
    Make(50, 50);
    // The numbers in the expected text are virtual key codes, not Qt's: Qt::Key_Down arrives as
    // 40. Keys sent without text produce no "press" entry between down and up.
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<String> expected;
    } cases[] = {
        {Qt::Key_Down, Qt::ShiftModifier, {}, {"keydown 40 0,0 [S]", "keyup 40 0,0 [S]"}},
        {Qt::Key_A, Qt::NoModifier, "a", {"keydown 65 0,0 []", "press a", "keyup 65 0,0 []"}},
        {Qt::Key_Return,
         Qt::ControlModifier,
         "\r",
         {"keydown 13 0,0 [C]", "press \r", "keyup 13 0,0 [C]"}},
        {Qt::Key_PageUp, Qt::AltModifier, {}, {"keydown 33 0,0 [A]", "keyup 33 0,0 [A]"}},
        {Qt::Key_F2, Qt::NoModifier, {}, {"keydown 113 0,0 []", "keyup 113 0,0 []"}},
    };
    for (const Case& c : cases) {
        // One control serves all the cases, so the entries of the previous key have to go first.
        control->log.clear();
        SendKey(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        SendKey(QEvent::KeyRelease, c.qtKey, c.modifiers, c.text);
        EXPECT_EQ(control->log, c.expected) << c.qtKey;
    }
}

// Qt sends ShortcutOverride before matching shortcuts, and accepting it claims the key as an
// ordinary key press. Plain and shifted navigation keys are claimed; Ctrl combinations are left to
// shortcuts.
TEST_F(ControlsTest, NavigationKeysAreNotTakenByShortcuts) {
    Make(50, 50);
    for (auto [key, modifiers, wanted] : {std::tuple{Qt::Key_Left, Qt::NoModifier, true},
                                          {Qt::Key_End, Qt::ShiftModifier, true},
                                          {Qt::Key_Left, Qt::ControlModifier, false},
                                          {Qt::Key_N, Qt::ControlModifier, false}}) {
        QKeyEvent e(QEvent::ShortcutOverride, key, modifiers);
        // Starts from the ignored state, so an accepted event can only be the control's answer.
        e.ignore();
        Send(&e);
        EXPECT_EQ(e.isAccepted(), wanted) << key;
    }
}

TEST_F(ControlsTest, FocusChangesCallEnterAndExit) {
    Make(50, 50);
    int entered = 0;
    control->OnEnter = TNotifyEvent::FromFunction([&](TObject*) { ++entered; });
    // Sending focus events directly keeps the test independent of which window the platform has
    // made active.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    Send(&in);
    Send(&out);
    EXPECT_EQ(control->log, (std::vector<String>{"enter", "exit"}));
    EXPECT_EQ(entered, 1);
}

TEST_F(ControlsTest, MouseLeaveArrivesOncePerRequest) {
    Make(50, 50);
    QEvent leave(QEvent::Leave);
    Send(&leave);
    EXPECT_TRUE(control->log.empty());
    // A request is used up by the first leave event: of the three sent in this test, just the
    // second is logged.
    control->RequestMouseLeave();
    Send(&leave);
    Send(&leave);
    EXPECT_EQ(control->log, (std::vector<String>{"leave"}));
}

// ---------------------------------------------------------------------------------------
// Frame and scroll bars

TEST_F(ControlsTest, ShownVerticalScrollBarNarrowsClientArea) {
    Make(100, 60, bsSingle);
    // Creates the window now, so the resize entry below comes from showing the bar on an existing
    // window.
    Widget();
    EXPECT_EQ(control->ClientRect(), Rect(0, 0, 96, 56));
    control->ShowScrollBar(SB_VERT, true);
    // The bar takes 17 pixels of the 96 wide client area, leaving 79. It therefore starts at
    // widget x 2 + 79 = 81 and spans the 56 client rows inside the border.
    EXPECT_EQ(control->ClientRect(), Rect(0, 0, 79, 56));
    // The narrower client area is reported as a resize, as a size message would.
    EXPECT_EQ(control->log, (std::vector<String>{"resize 79x56"}));
    auto* bar = Widget()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(81, 2, 17, 56));

    // A point right of the client area is outside it: x = 80 in the widget is client 78.
    control->log.clear();
    SendMouse(QEvent::MouseButtonPress, {80, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(control->log, (std::vector<String>{"down 0 78,8 [L]"}));

    control->ShowScrollBar(SB_VERT, false);
    EXPECT_EQ(control->ClientWidth(), 96);
    // The test never shows the window, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the bar itself was hidden.
    EXPECT_FALSE(bar->isVisibleTo(Widget()));
}

TEST_F(ControlsTest, ScrollInfoSetsBarWithoutMessagesAndBarActionsSendCodes) {
    Make(100, 60);
    control->ShowScrollBar(SB_VERT, true);
    TScrollInfo info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = 9; // ten rows, the last one included
    info.nPage = 4;
    info.nPos = 8; // beyond the last page: kept at 6
    // The highest position is nMax - nPage + 1 = 9 - 4 + 1 = 6, which puts the last row at the
    // bottom of the page. That value is both the bar's maximum and the limit applied to the
    // requested 8.
    control->SetScrollInfo(SB_VERT, info);
    EXPECT_EQ(control->GetScrollPos(SB_VERT), 6);
    auto* bar = Widget()->findChild<QScrollBar*>();
    EXPECT_EQ(bar->maximum(), 6);
    EXPECT_EQ(bar->pageStep(), 4);
    EXPECT_EQ(bar->value(), 6);
    control->log.clear();
    // Setting the position from code moves the bar but must not come back as a scroll message, or
    // a control that answers messages by setting the position would be called again.
    control->SetScrollPos(SB_VERT, 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_TRUE(control->log.empty());

    struct Case {
        QAbstractSlider::SliderAction action;
        int code;
    } cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                 {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                 {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                 {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
                 {QAbstractSlider::SliderToMinimum, SB_TOP},
                 {QAbstractSlider::SliderToMaximum, SB_BOTTOM}};
    for (const Case& c : cases) {
        control->log.clear();
        // Acts as a user's click or key on the bar would. These codes carry position 0, as the
        // control is to work out the new position itself.
        bar->triggerAction(c.action);
        EXPECT_EQ(control->log, (std::vector<String>{"vscroll " + std::to_string(c.code) + " 0"}));
        // The control did not move its position, so neither does the bar.
        EXPECT_EQ(bar->value(), 2);
    }
    control->log.clear();
    // Marks the thumb as held, so the move below counts as dragging. In the expected entry the
    // first 5 is the tracking code and the second the dragged position.
    bar->setSliderDown(true);
    bar->setSliderPosition(5);
    EXPECT_EQ(control->log, (std::vector<String>{"vscroll 5 5"}));
}

// ---------------------------------------------------------------------------------------
// Windows and children

TEST_F(ControlsTest, RecreateWndKeepsBoundsVisibilityAndChildren) {
    Make(120, 80, bsSingle);
    auto* child = new TProbeControl(control.get());
    child->SetParent(control.get());
    child->SetBounds(10, 20, 30, 40);
    auto* hidden = new TProbeControl(control.get());
    hidden->SetParent(control.get());
    hidden->Hide();
    Widget();
    // QPointer becomes null when the widget is destroyed, which lets the test prove that the old
    // child window is gone without touching freed memory.
    QPointer<QWidget> oldChildWidget = ControlWidget(child);
    EXPECT_EQ(oldChildWidget->parentWidget(), Widget());
    EXPECT_EQ(oldChildWidget->geometry(), QRect(12, 22, 30, 40)); // inside the border

    control->RecreateWnd();
    EXPECT_TRUE(oldChildWidget.isNull());
    EXPECT_EQ(control->createCount, 2);
    EXPECT_EQ(child->createCount, 2);
    // Checked before ControlWidget(child), which would create a missing window itself and so hide
    // that the recreation had skipped the child.
    ASSERT_TRUE(child->HandleAllocated());
    QWidget* childWidget = ControlWidget(child);
    EXPECT_EQ(childWidget->parentWidget(), Widget());
    EXPECT_EQ(childWidget->geometry(), QRect(12, 22, 30, 40));
    EXPECT_EQ(Widget()->size(), QSize(120, 80));
    // isHidden() reports the widget's own state, so it can tell the two children apart although
    // their parent was never shown.
    EXPECT_FALSE(childWidget->isHidden());
    EXPECT_TRUE(ControlWidget(hidden)->isHidden());
    EXPECT_EQ(control->ControlCount(), 2);
}

TEST_F(ControlsTest, ChildAskingFirstGetsOneWindowWithItsParents) {
    Make(100, 100);
    auto* child = new TProbeControl(control.get());
    child->SetParent(control.get());
    ASSERT_FALSE(control->HandleAllocated());
    // A child window needs its parent's window first, and creating the parent's may create the
    // child's as well. The counts check that the child does not then get a second one.
    child->HandleNeeded();
    EXPECT_EQ(control->createCount, 1);
    EXPECT_EQ(child->createCount, 1);
    EXPECT_EQ(Widget()->findChildren<TWindowHost*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(ControlsTest, DeletingChildRemovesItAndItsWindow) {
    Make(100, 100);
    auto* child = new TProbeControl(control.get());
    child->SetParent(control.get());
    QPointer<QWidget> childWidget = ControlWidget(child);
    // The child is deleted ahead of the control that owns it, so it must also drop out of its
    // owner, which the fixture destroys later.
    delete child;
    EXPECT_EQ(control->ControlCount(), 0);
    EXPECT_TRUE(childWidget.isNull());
}

TEST_F(ControlsTest, ParentWindowHoldsTheWindowAndIsForgottenWhenItGoes) {
    Make(100, 60);
    auto outer = std::make_unique<QWidget>();
    QWidget* topLevel = Widget(); // a window made before moves into the widget as it is
    control->SetParentWindow(outer.get());
    EXPECT_EQ(Widget(), topLevel);
    EXPECT_EQ(Widget()->parentWidget(), outer.get());
    EXPECT_FALSE(Widget()->isHidden());
    // The new window has to go back into the same outer widget, not become a top-level one.
    control->RecreateWnd();
    EXPECT_EQ(Widget()->parentWidget(), outer.get());

    // Qt deletes child widgets with their parent, so the control loses its window without asking.
    // It must drop both the window and the outer widget; the next Widget() call then creates a
    // fresh top-level window.
    outer.reset(); // takes the window along
    EXPECT_FALSE(control->HandleAllocated());
    EXPECT_EQ(control->ParentWindow(), nullptr);
    EXPECT_EQ(Widget()->parentWidget(), nullptr);
}

// Top and bottom take the full width first, left and right share the height between them, and the
// client child gets the rest. With margins of 3 the top child ends at 23 and uses up 26 rows, so
// the left one starts at 26 + 3 = 29.
TEST_F(ControlsTest, AlignArrangesChildrenInClassicOrder) {
    struct Case {
        bool margins;
        TRect top, bottom, left, right, client;
    } cases[] = {
        // Parent client area 196x96 inside a single border.
        {false, Rect(0, 0, 196, 20), Rect(0, 86, 196, 96), Rect(0, 20, 30, 86),
         Rect(156, 20, 196, 86), Rect(30, 20, 156, 86)},
        {true, Rect(3, 3, 193, 23), Rect(3, 83, 193, 93), Rect(3, 29, 33, 77),
         Rect(153, 29, 193, 77), Rect(39, 29, 147, 77)},
    };
    for (const Case& c : cases) {
        Make(200, 100, bsSingle);
        auto add = [&](TAlign align, int w, int h) {
            auto* child = new TProbeControl(control.get());
            // Alignment keeps just one of the two sizes: the height for top and bottom, the width
            // for left and right. The 5s are placeholders that the arrangement overwrites.
            child->SetBounds(0, 0, w, h);
            child->SetAlignWithMargins(c.margins);
            child->SetAlign(align);
            // The parent comes last, so the child already has its size, margins and alignment when
            // it joins the arrangement.
            child->SetParent(control.get());
            return child;
        };
        // Added out of order: the arrangement does not depend on it.
        TControl* client = add(alClient, 5, 5);
        TControl* right = add(alRight, 40, 5);
        TControl* left = add(alLeft, 30, 5);
        TControl* bottom = add(alBottom, 5, 10);
        TControl* top = add(alTop, 5, 20);
        EXPECT_EQ(top->BoundsRect(), c.top) << c.margins;
        EXPECT_EQ(bottom->BoundsRect(), c.bottom) << c.margins;
        EXPECT_EQ(left->BoundsRect(), c.left) << c.margins;
        EXPECT_EQ(right->BoundsRect(), c.right) << c.margins;
        EXPECT_EQ(client->BoundsRect(), c.client) << c.margins;

        // Hiding one gives its room to the others; resizing the parent re-arranges.
        top->Hide();
        EXPECT_EQ(left->Top(), c.margins ? 3 : 0);
        control->SetWidth(300);
        // The client area is now 296 wide, so the 40 wide right child starts at 256, or at 296 - 3
        // - 40 = 253 with margins.
        EXPECT_EQ(right->Left(), c.margins ? 253 : 256);
    }
}

TEST_F(ControlsTest, FontChangesReachTheControl) {
    Make(20, 20);
    // Covers both ways to change the font, editing the control's own and assigning another. Each
    // must notify exactly once, hence two entries.
    control->Font().SetHeight(-13);
    TFont other;
    other.SetName("Arial");
    control->SetFont(&other);
    EXPECT_EQ(control->log.size(), 2u);
    EXPECT_EQ(control->log.front(), "font");
}

TEST_F(ControlsTest, SizeSetFromOutsideBecomesControlsSize) {
    Make(50, 40);
    Widget()->show();
    // Resizes the Qt widget behind the control's back, as a user dragging the frame would. The
    // window is shown first because Qt holds back the resize event of a hidden widget.
    Widget()->resize(70, 45);
    EXPECT_EQ(control->Width(), 70);
    EXPECT_EQ(control->Height(), 45);
    EXPECT_EQ(control->log, (std::vector<String>{"resize 70x45"}));
}

// ---------------------------------------------------------------------------------------

TEST(HostServices, AreReplaceableAndRestored) {
    // The replacements are global to the process, so ResetHostServices() has to run before the
    // test ends. The checks in between are EXPECTs, which do not leave the test early when they
    // fail.
    HostServices().TickCount = [] { return 4242u; };
    // -32768 is a short with just the top bit set, the mark of a key held down; this is why the
    // checks below look at the sign.
    HostServices().KeyState = [](int key) -> short { return key == VK_CONTROL ? -32768 : 0; };
    HostServices().DragThreshold = [] { return 9; };
    EXPECT_EQ(GetTickCount(), 4242u);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(MouseDragThreshold(), 9);
    ResetHostServices();
    EXPECT_NE(GetTickCount(), 4242u);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0); // no real key is down in the test
    const uint32_t before = GetTickCount();
    Sleep(5);
    // The unsigned subtraction stays right when the counter wraps: from 0xFFFFFFFE to 3 it gives
    // 5.
    EXPECT_GE(GetTickCount() - before, 5u);
}

} // namespace
