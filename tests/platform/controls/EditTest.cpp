// The edit box on Qt's line edit, and the window procedure every windowed control has:
// which messages reach it, in which coordinates, and what a handler may do in it.
#include "ButtonGroup.h"
#include "HostInput.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Qt gives the keyboard focus only to a widget in the active window, so showing the window is not
// enough for tests about focus.
void Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
}

// An edit that logs the stages a key passes; keyToStop ends the way of that key at
// the stage named by stopAt.
class TKeyLogEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    // The key is logged before it may be cleared, so the stage that stops it still shows in the
    // log. Setting key to 0 ends its way, and the inherited method is then called with that 0.
    void CNKeyDown(unsigned short& key, TShiftState shift) override {
        log.push_back("cn:" + std::to_string(key));
        if (key == keyToStop && stopAt == "cn") key = 0;
        TCustomEdit::CNKeyDown(key, shift);
    }
    void KeyDown(unsigned short& key, TShiftState shift) override {
        log.push_back("down:" + std::to_string(key));
        if (key == keyToStop && stopAt == "down") key = 0;
        TCustomEdit::KeyDown(key, shift);
    }
    // Receives the character rather than the key code: typing a small a gives 65 in the two stages
    // before and "a" here.
    void KeyPress(char& key) override {
        log.push_back(std::string("press:") + key);
        TCustomEdit::KeyPress(key);
    }
    Log log;
    unsigned short keyToStop = 0;
    std::string stopAt;
};

// Asking for the widget creates the control's window if there is none yet, so this call also
// changes the state of the control. The result is null if the window holds no line edit.
QLineEdit* LineEditOf(TWinControl* control) {
    return ControlWidget(control)->findChild<QLineEdit*>();
}

} // namespace

// The text is first kept by the control alone, as no window exists until the line edit is asked
// for. It then has to move into the new line edit, and again into the next one when the window is
// recreated.
TEST(Edit, KeepsItsTextWithoutAWindowAndShowsItInOne) {
    TCustomEdit edit(nullptr);
    edit.SetText("before");
    EXPECT_FALSE(edit.HandleAllocated());
    EXPECT_EQ(edit.Text(), "before");
    QLineEdit* line = LineEditOf(&edit);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "before");
    EXPECT_EQ(line->geometry(), QRect(0, 0, 121, 21)) << "fills the client area";
    edit.SetText("after");
    edit.SelectAll();
    EXPECT_EQ(line->selectedText(), "after");
    EXPECT_EQ(edit.SelLength(), 5);
    edit.RecreateWnd();
    // Looked up again because the earlier pointer belongs to the old window.
    EXPECT_EQ(LineEditOf(&edit)->text(), "after") << "kept across a new window";
}

TEST(Edit, ColourBorderAndFormatRectangleReachTheLineEdit) {
    TCustomEdit edit(nullptr);
    edit.SetBorderStyle(bsSingle);
    edit.SetBounds(0, 0, 100, 24);
    // The lowest byte is red, then green, then blue, so this value has red and green full and blue
    // 0: yellow, which Qt writes as 255,255,0.
    edit.SetColor(0x00FFFF);
    // The rectangle is in client coordinates and becomes text margins. The client area is 96 by 20
    // inside the frame, so the margins are 2 left, 2 top, 96 - 94 = 2 right and 20 - 20 = 0 at the
    // bottom.
    edit.SetFormatRect(Rect(2, 2, 94, 20));
    QLineEdit* line = LineEditOf(&edit);
    EXPECT_EQ(line->geometry(), QRect(2, 2, 96, 20)) << "inside the 2-pixel frame";
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(line->textMargins(), QMargins(2, 2, 2, 0));
    // The control has its own border, so a frame of the line edit would be a second one inside it.
    EXPECT_FALSE(line->hasFrame());
    // A QLineEdit stops at 32767 characters by default, so the control has to raise the limit.
    EXPECT_GT(line->maxLength(), 100000);
}

TEST(Edit, KeysPassTheDialogStageKeyDownAndKeyPressBeforeTheLineEdit) {
    struct Case {
        const char* stopAt;
        Log log;
        const char* text;
    };
    // Each row names the stage that stops the key and the stages expected to be reached, the
    // stopping one included. A key stopped at either stage gives no KeyPress and leaves the text
    // empty. The empty name matches no stage, so the first row lets the key through.
    const Case cases[] = {
        {"", {"cn:65", "down:65", "press:a"}, "a"},
        {"down", {"cn:65", "down:65"}, ""},
        {"cn", {"cn:65"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        TKeyLogEdit edit(nullptr);
        edit.keyToStop = 'A';
        edit.stopAt = c.stopAt;
        SendText(LineEditOf(&edit), "a");
        EXPECT_EQ(edit.log, c.log);
        EXPECT_EQ(edit.Text(), c.text);
    }
}

// Qt passes a key that a widget ignores on to its parent, here the control's own widget, which
// would start the stages over again. Each stage must appear once. There is no press entry because
// the up arrow, code 38, has no character.
TEST(Edit, AKeyTheLineEditLeavesIsNotDeliveredTwice) {
    TKeyLogEdit edit(nullptr);
    SendKey(LineEditOf(&edit), Qt::Key_Up); // a single-line edit has no use for it
    EXPECT_EQ(edit.log, (Log{"cn:38", "down:38"}));
}

TEST(Edit, UserChangesFireOnChangeAndLineBreaksBecomeSpaces) {
    TCustomEdit edit(nullptr);
    int changes = 0;
    edit.OnChange = TNotifyEvent::FromFunction([&](TObject*) { ++changes; });
    edit.SetText("set by code");
    EXPECT_EQ(changes, 0);
    QLineEdit* line = LineEditOf(&edit);
    line->selectAll();
    // Typing over the selection replaces the old text and counts as one change, not as a removal
    // and an insertion.
    SendText(line, "x");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit.Text(), "x");
    // The cursor stands behind the "x". The pair \r\n becomes a single space, as do the tab and
    // the lone \n, so seven characters are added and the cursor ends at 1 + 7 = 8.
    line->insert("a\r\nb\tc\nd"); // an edit as the user's paste makes it
    EXPECT_EQ(edit.Text(), "xa b c d");
    EXPECT_EQ(line->cursorPosition(), 8);
}

// The double click has two effects that must not exclude each other: the line edit selects the
// word under the pointer and the control fires its event.
TEST(Edit, DoubleClickSelectsAWordAndFiresOnDblClick) {
    TCustomEdit edit(nullptr);
    edit.SetText("two words");
    int doubleClicks = 0;
    edit.OnDblClick = TNotifyEvent::FromFunction([&](TObject*) { ++doubleClicks; });
    SendMouse(LineEditOf(&edit), QEvent::MouseButtonDblClick, Qt::LeftButton, {3, 5});
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(LineEditOf(&edit)->selectedText(), "two");
}

// ---------------------------------------------------------------------------------------
// The window procedure

namespace {

class TMessageLogControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Logs the message before the inherited procedure dispatches it, so its code stands ahead of
    // the handlers it leads to. Only client-area presses and the wheel get a position, and a lost
    // focus gets the name of the gaining control, or "none" if there is none.
    void WndProc(TMessage& m) override {
        std::string entry = std::to_string(m.Msg);
        if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MOUSEWHEEL)
            entry += "@" + std::to_string(m.Pos.X) + "," + std::to_string(m.Pos.Y);
        if (m.Msg == WM_KILLFOCUS) entry += m.FocusWindow ? ">" + m.FocusWindow->Name() : ">none";
        log.push_back(entry);
        TCustomControl::WndProc(m);
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        log.push_back("MouseDown");
        TCustomControl::MouseDown(button, shift, x, y);
    }
    void DblClick() override {
        log.push_back("DblClick");
        TCustomControl::DblClick();
    }
    Log log;
};

// Writes a message number the way WndProc logs it.
std::string Code(unsigned msg) {
    return std::to_string(msg);
}

} // namespace

TEST(WindowProcedure, SeesPressesWheelResizeCancelModeAndDestructionFirst) {
    TMessageLogControl control(nullptr);
    control.SetBorderStyle(bsSingle);
    control.SetBounds(0, 0, 100, 80);
    QWidget* w = ControlWidget(&control);
    struct Case {
        const char* what;
        std::function<void()> act;
        Log log;
    };
    // The cases share one control and run in this order, so they build on each other: the move
    // keeps the 120 by 80 of the resize before it and therefore brings no WM_SIZE. The border is 2
    // pixels wide, which turns the widget point 12,22 into 10,20 for the client area.
    const Case cases[] = {
        {"press in the client area",
         [&] {
             SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, {12, 22});
         },
         {Code(WM_LBUTTONDOWN) + "@10,20", "MouseDown"}},
        {"double click",
         [&] {
             // The second press arrives as a plain button-down message, and DblClick is called
             // ahead of MouseDown.
             SendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {12, 22});
         },
         {Code(WM_LBUTTONDOWN) + "@10,20", "DblClick", "MouseDown"}},
        {"right press on the border",
         [&] {
             // At x = 0 the point lies in the border, so the message is the one for the frame and
             // MouseDown is not called.
             SendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, {0, 40});
         },
         {Code(WM_NCRBUTTONDOWN)}},
        {"wheel",
         [&] {
             SendWheel(w, {12, 22}, 1);
         },
         {Code(WM_MOUSEWHEEL) + "@10,20"}},
        {"resize", [&] { control.SetBounds(0, 0, 120, 80); }, {Code(WM_SIZE)}},
        {"move only", [&] { control.SetBounds(5, 5, 120, 80); }, {}},
        {"disabled", [&] { control.SetEnabled(false); }, {Code(WM_CANCELMODE)}},
        {"window destroyed", [&] { control.RecreateWnd(); }, {Code(WM_DESTROY)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control.log.clear();
        c.act();
        EXPECT_EQ(control.log, c.log);
    }
}

TEST(WindowProcedure, AScrollBarPressIsAPressOnTheFrame) {
    TMessageLogControl control(nullptr);
    control.SetBounds(0, 0, 100, 80);
    control.ShowScrollBar(SB_VERT, true);
    QWidget* w = ControlWidget(&control);
    // The bar is a widget of its own at the right edge, so the mouse events are sent to it
    // directly. The control must still learn of the press, once, while the release adds nothing.
    QWidget* bar = w->childAt(90, 40);
    ASSERT_NE(bar, nullptr);
    control.log.clear();
    SendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, {5, 40});
    SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 40});
    EXPECT_EQ(control.log, (Log{Code(WM_NCLBUTTONDOWN)}));
}

TEST(WindowProcedure, KillFocusNamesTheControlGainingTheFocus) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 300, 100);
    auto* control = new TMessageLogControl(&parent);
    control->SetParent(&parent);
    control->SetBounds(0, 0, 100, 100);
    auto* edit = new TCustomEdit(&parent);
    // The log prints this name, so the edit needs one to be recognised.
    edit->SetName("edit");
    edit->SetParent(&parent);
    edit->SetBounds(150, 10, 100, 21);
    Activate(ControlWidget(&parent));
    control->SetFocus();
    // Drops the messages that came with showing the window and taking the focus, leaving those of
    // losing it.
    control->log.clear();
    Log focus;
    control->OnExit = TNotifyEvent::FromFunction([&](TObject*) { focus.push_back("exit"); });
    edit->SetFocus();
    EXPECT_EQ(control->log, (Log{Code(WM_KILLFOCUS) + ">edit"}));
    EXPECT_EQ(focus, (Log{"exit"}));
    EXPECT_EQ(FindFocusedControl(), edit);
}

// Qt goes on using the window after the event (a click becomes a context menu request,
// enter and leave go on to the next widget): it waits for the event loop.
TEST(WindowProcedure, AWindowDestroyedByItsOwnEventGoesOnceTheEventLoopIsBack) {
    auto* control = new TMessageLogControl(nullptr);
    control->SetBounds(0, 0, 100, 80);
    // Becomes null by itself when the widget is deleted, which lets the test ask about the widget
    // after the control is gone.
    QPointer<QWidget> w = ControlWidget(control);
    bool keptDuringTheEvent = false;
    control->OnMouseDown =
        TMouseEvent::FromFunction([&](TObject*, TMouseButton, TShiftState, int, int) {
            delete control;
            control = nullptr;
            keptDuringTheEvent = !w.isNull();
        });
    // The handler deletes the control while its widget is still delivering this press. The widget
    // has to be there straight after the deletion and also once the event has returned.
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    EXPECT_EQ(control, nullptr);
    EXPECT_TRUE(keptDuringTheEvent);
    EXPECT_FALSE(w.isNull()) << "kept while Qt may still use it";
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isNull()) << "gone once the event loop is back";
}

// ---------------------------------------------------------------------------------------
// Tooltips

TEST(ToolTips, ALongButtonHintWrapsAtAReadableWidth) {
    TButtonGroup group(nullptr);
    group.SetBounds(0, 0, 200, 100);
    group.SetShowHint(true);
    // The caption serves as the hint. Its long words can be broken apart only at the spaces, so
    // the tip has to wrap between them.
    group.Items()->Add()->SetCaption(String(30, 'x') + " " + String(40, 'y') + " " +
                                     String(50, 'z') + " and a few more words to wrap");
    QWidget* w = ControlWidget(&group);
    w->show();
    const QPoint p(10, 10);
    QHelpEvent help(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    QWidget* tip = nullptr;
    // QToolTip gives no access to its window, so it is found among the top-level widgets by its
    // class name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
    ASSERT_NE(tip, nullptr);
    // Measured in the tip's own font. A tip less than half as wide as the whole caption cannot be
    // showing it on one line.
    const int oneLine = tip->fontMetrics().horizontalAdvance(
        QString::fromStdString(group.Items()->Items(0)->Caption()));
    EXPECT_LT(tip->width(), oneLine / 2);
    // The tip belongs to the whole application and would otherwise still be showing when the next
    // test starts.
    QToolTip::hideText();
}

TEST(ToolTips, TabSeparatedCaptionLinesShowAsLines) {
    TButtonGroup group(nullptr);
    group.SetBounds(0, 0, 200, 100);
    group.SetShowHint(true);
    group.Items()->Add()->SetCaption("Item 3\tLine 1\tLine 2");
    QWidget* w = ControlWidget(&group);
    w->show();
    const QPoint p(10, 10);
    QHelpEvent help(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &help);
    // Each tab becomes one line break, and the exact comparison also rules out any other change to
    // the text.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Item 3\nLine 1\nLine 2"));
    QToolTip::hideText();
}
