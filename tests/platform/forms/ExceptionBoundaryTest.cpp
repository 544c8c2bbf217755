// An exception thrown by a handler stops where Qt called into our code: the application's
// handler gets it (OnException, else an error box) and the program goes on.
#include "Dialogs.h"
#include "DragDrop.h"
#include "Forms.h"
#include "HostInput.h"
#include "HostServices.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Mouse moves this and the CursorPos service set in SetUp reads it, so code that asks for the
// cursor sees the place of the last event sent.
QPoint gCursor;

// A control whose paint runs the test's code.
class TPaintedControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::function<void()> OnPaintCalled;
    int Paints = 0;

protected:
    void Paint() override {
        // Counted before the callback, so a paint that throws still counts.
        ++Paints;
        if (OnPaintCalled) OnPaintCalled();
    }
};

// Takes p in the widget's own coordinates and delivers the event at once, so the handlers have run
// when it returns. held is the button state after the event: a press passes the left button, a
// release passes none.
void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    gCursor = w->mapToGlobal(p);
    // No button changes in a move, so Qt expects NoButton here; what is still down goes in held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(gCursor), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class ExceptionBoundary : public testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        HostServices().CursorPos = [] { return TPoint{gCursor.x(), gCursor.y()}; };
        // The drag case moves 20 pixels each way, well past these 4.
        HostServices().DragThreshold = [] { return 4; };
        // Stands in for the real box: it records the request and answers at once, so no test waits
        // for a user.
        DialogServices().MessageBox = [this](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return static_cast<int>(mrOk);
        };
        form = CreateForm<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 150);
        control = new TPaintedControl(form);
        control->SetParent(form);
        control->SetBounds(0, 0, 100, 80);
        form->Show();
        // Held in a QPointer, which turns null if Qt destroys the widget, so ExpectResponsive can
        // check it before use.
        widget = ControlWidget(control);
    }
    void TearDown() override {
        // These handlers may refer to locals of the test body, which has ended by now, so they go
        // before any messages are processed.
        Application->OnException = {};
        Application->OnIdle = {};
        // Ends a drag left over from a failed test while its control still exists.
        DragCancel();
        Free(form);
        Application->ProcessMessages();
        // The services are reset last, so whatever freeing the form and processing messages sets
        // off still meets the replacements.
        ResetDialogServices();
        ResetHostServices();
    }

    void Click() {
        Mouse(widget, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
        Mouse(widget, QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    }

    // Still answering: a click reaches OnMouseUp, a repaint reaches Paint.
    void ExpectResponsive() {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(widget);
        int releases = 0;
        // Takes away what a case has armed. Without this the click and the repaint below would
        // throw again, and since the cases of a test share one control, a handler would leak into
        // the next case.
        control->OnMouseDown = {};
        control->OnKeyDown = {};
        control->OnStartDrag = {};
        control->SetDragMode(dmManual);
        control->OnPaintCalled = nullptr;
        control->OnMouseUp = TMouseEvent::FromFunction(
            [&releases](TObject*, TMouseButton, TShiftState, int, int) { ++releases; });
        Click();
        control->OnMouseUp = {}; // counts into this frame only
        EXPECT_EQ(releases, 1);
        const int paints = control->Paints;
        // grab renders the widget right away without the event loop, so exactly one more paint is
        // expected.
        widget->grab();
        EXPECT_EQ(control->Paints, paints + 1);
        // An exception from OnStartDrag must not leave a drag running or waiting, or later mouse
        // input would go to it.
        EXPECT_EQ(CurrentDragObject(), nullptr);
        EXPECT_FALSE(DragPending());
    }

    TForm* form = nullptr;
    TPaintedControl* control = nullptr;
    QPointer<QWidget> widget;
    std::vector<TMessageBoxRequest> shown;
};

// One way an exception comes out of a handler; the input that makes it is Send(name).
struct TThrowingCase {
    // Both the trace label and the key that Send compares, so the two spellings must match.
    const char* name;
    // Makes the handler throw what it is given.
    std::function<void(TPaintedControl&, std::function<void()>)> arm;
};

class ExceptionBoundaryCases : public ExceptionBoundary {
protected:
    std::vector<TThrowingCase> Cases() {
        return {
            {"a click",
             [](TPaintedControl& c, auto thrower) {
                 c.OnMouseDown = TMouseEvent::FromFunction(
                     [thrower](TObject*, TMouseButton, TShiftState, int, int) { thrower(); });
             }},
            {"a key",
             [](TPaintedControl& c, auto thrower) {
                 c.OnKeyDown = TKeyEvent::FromFunction(
                     [thrower](TObject*, unsigned short&, TShiftState) { thrower(); });
             }},
            {"a paint", [](TPaintedControl& c, auto thrower) { c.OnPaintCalled = thrower; }},
            {"a drag",
             [](TPaintedControl& c, auto thrower) {
                 // In automatic mode the press and the move start the drag themselves, so
                 // OnStartDrag is reached from plain mouse input.
                 c.SetDragMode(dmAutomatic);
                 c.OnStartDrag = TStartDragEvent::FromFunction(
                     [thrower](TObject*, TDragObject*&) { thrower(); });
             }},
        };
    }

    // A name that fits no branch sends nothing, and the test then fails because no exception was
    // reported.
    void Send(const std::string& name) {
        if (name == "a click") Click();
        if (name == "a key") SendKey(widget, Qt::Key_Down);
        if (name == "a paint") widget->grab();
        if (name == "a drag") {
            Mouse(widget, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
            // From (10,10) to (30,30) passes the threshold, so this move is what turns the press
            // into a drag.
            Mouse(widget, QEvent::MouseMove, {30, 30}, Qt::LeftButton);
            Mouse(widget, QEvent::MouseButtonRelease, {30, 30}, Qt::NoButton);
        }
    }
};

} // namespace

TEST_F(ExceptionBoundaryCases, WithoutOnExceptionTheMessageShowsInAnErrorBox) {
    for (const TThrowingCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Keeps the count per case: exactly one box for one exception.
        shown.clear();
        c.arm(*control, [] { throw Exception("Handler failed"); });
        Send(c.name);
        ASSERT_EQ(shown.size(), 1u);
        // The box adds the full stop; the exception was thrown without one.
        EXPECT_EQ(shown[0].Message, "Handler failed.");
        EXPECT_EQ(shown[0].Type, mtError);
        EXPECT_EQ(shown[0].Buttons, TMsgDlgButtons{mbOK});
        ExpectResponsive();
    }
}

TEST_F(ExceptionBoundaryCases, OnExceptionGetsTheExceptionAndNoBoxShows) {
    std::vector<std::string> messages;
    std::vector<TObject*> senders;
    Application->OnException =
        TExceptionEvent::FromFunction([&](TObject* sender, const Exception& e) {
            senders.push_back(sender);
            messages.push_back(e.Message());
        });
    for (const TThrowingCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Not of the platform's class: it arrives as one all the same.
        c.arm(*control, [] { throw std::runtime_error("out of range"); });
        Send(c.name);
        // The handler gets the text as thrown. The full stop is added only for the box.
        EXPECT_EQ(messages, std::vector<std::string>{"out of range"});
        ExpectResponsive();
    }
    EXPECT_TRUE(shown.empty());
    for (TObject* sender : senders)
        EXPECT_EQ(sender, Application);
}

TEST_F(ExceptionBoundary, AnIdleHandlerThatThrowsIsReportedAndIdleEnds) {
    int idles = 0;
    Application->OnIdle = TIdleEvent::FromFunction([&idles](TObject*, bool& done) {
        ++idles;
        done = false; // would be called again at once
        // Something for the wait for events that follows a done idle call.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::User));
        throw Exception("Idle failed");
    });
    EXPECT_TRUE(Application->HandleMessage()) << "a failed idle call counts as done";
    // One call although the handler left done false: the exception overrides what it asked for, so
    // a failing handler is not called over and over.
    EXPECT_EQ(idles, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Message, "Idle failed.");
}

TEST_F(ExceptionBoundary, AnExceptionEscapingOnExceptionGoesOnceToStandardError) {
    int calls = 0;
    Application->OnException = TExceptionEvent::FromFunction([&calls](TObject*, const Exception&) {
        ++calls;
        throw Exception("handler of handlers failed");
    });
    control->OnMouseDown = TMouseEvent::FromFunction(
        [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("first"); });
    testing::internal::CaptureStderr();
    Click();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 1);
    // Only the second exception is printed. The text "first" is absent because that one had
    // already been handed to OnException, and the exact comparison also rules out a second line.
    EXPECT_EQ(err, "Exception not handled: handler of handlers failed\n");
    EXPECT_TRUE(shown.empty());
    ExpectResponsive();
}

// A message of the platform's kind already ends with a full stop: none is added.
TEST_F(ExceptionBoundary, ShowExceptionEndsTheMessageWithOneFullStop) {
    // The empty message stays empty and does not become a lone full stop.
    for (const auto& [message, expected] :
         std::vector<std::pair<String, String>>{{"Done.", "Done."}, {"Done", "Done."}, {"", ""}}) {
        shown.clear();
        Application->ShowException(Exception(message));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Message, expected);
    }
}
