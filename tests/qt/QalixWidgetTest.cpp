// The Qt widget that shows a control: placement in Qt layouts, input, focus and
// tooltips as a Qt program delivers them, and the control's lifetime against the
// widget's, also when either side goes first or a handler deletes the widget.
#include "QalixWidget.h"

#include "Forms.h"
#include "HostInput.h"
#include "Qalix_ButtonGroup.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// NewGroup() sets this height and ButtonCentre() computes with it, so clicks keep hitting the
// intended button if it changes.
constexpr int kButtonHeight = 24;

// Learns of a component's destruction the way components do, by free notification.
class TDestroyWatch : public TComponent {
public:
    // Has no owner and does not own the watched component, so it can still be asked after that
    // component is gone.
    explicit TDestroyWatch(TComponent* watched) : TComponent(nullptr) {
        watched->FreeNotification(this);
    }
    bool destroyed = false;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Does not compare the component, so one watch must be registered with a single component
        // for the flag to mean anything.
        if (operation == opRemove) destroyed = true;
    }
};

TButtonGroupEx* NewGroup(TComponent* owner = nullptr) {
    auto* group = new TButtonGroupEx(owner);
    group->SetBorderStyle(bsNone); // client and widget coordinates agree
    group->SetButtonOptions({gboFullSize, gboShowCaptions});
    group->SetButtonHeight(kButtonHeight);
    for (int i = 0; i < 3; ++i)
        group->Items()->Add()->SetCaption("Button " + std::to_string(i));
    return group;
}

QPoint ButtonCentre(int index) {
    // Index 2 gives y = 2 * 24 + 12 = 60. With three buttons the group needs 72 pixels of height,
    // which the fixture's window of 150 leaves room for.
    return {20, index * kButtonHeight + kButtonHeight / 2};
}

// Only the press: these cases look at what the press does.
void PressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent() returns after the event was handled, so a test can check the handler's effect on
    // the next line.
    QCoreApplication::sendEvent(w, &press);
}

// A group shown through the widget in a window of its own, as a Qt program lays it out.
class QalixWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        group = NewGroup();
        // Registered before the widget takes the control, so a destruction at any later point is
        // seen. Tests ask the watch and never the group pointer, which may dangle by then.
        watch = std::make_unique<TDestroyWatch>(group);
        host = new QalixWidget(group);
        layout->addWidget(host);
        window->resize(200, 150);
        window->show();
    }

    // The control's own window inside the widget.
    QWidget* ControlWindow() const { return ControlWidget(group); }

    std::unique_ptr<TDestroyWatch> watch; // outlives the window, which takes the group along
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    TButtonGroupEx* group = nullptr;
    QalixWidget* host = nullptr;
};

// ---------------------------------------------------------------------------------------
// Placement

TEST(QalixWidget, ControlFillsTheWidgetAsASplitterMovesIt) {
    QSplitter splitter;
    TButtonGroupEx* group = NewGroup();
    // The size the control has when the widget takes it becomes the widget's size hint.
    group->SetBounds(0, 0, 120, 90);
    auto* host = new QalixWidget(group);
    EXPECT_EQ(host->sizeHint(), QSize(120, 90));
    int resizes = 0;
    group->OnResize = TNotifyEvent::FromFunction([&resizes](TObject*) { ++resizes; });
    splitter.addWidget(new QWidget);
    splitter.addWidget(host);
    splitter.resize(400, 200);
    splitter.show();
    for (const QList<int>& sizes : {QList<int>{100, 300}, QList<int>{280, 120}}) {
        // Showing the splitter may already have resized the control, so only the growth from here
        // on counts for this step.
        const int before = resizes;
        splitter.setSizes(sizes);
        // The splitter's handle takes some of the 400 pixels, so the control is compared with the
        // size the widget really got and not with the requested numbers.
        EXPECT_EQ(QSize(group->Width(), group->Height()), host->size());
        EXPECT_EQ(ControlWidget(group)->geometry(), host->rect());
        EXPECT_GT(resizes, before);
    }
}

TEST_F(QalixWidgetTest, RecreatedControlWindowStaysInTheWidget) {
    group->SetBorderStyle(bsSingle); // builds the window anew
    EXPECT_EQ(ControlWindow()->parentWidget(), host);
    EXPECT_EQ(ControlWindow()->geometry(), host->rect());
    EXPECT_TRUE(ControlWindow()->isVisible());
}

TEST(QalixWidget, TakesTheControlOutOfItsParent) {
    // Declared before the widget, so at the end of the test the widget and its control go first
    // and the former parent last.
    TWinControl parent(nullptr);
    TButtonGroupEx* group = NewGroup();
    group->SetParent(&parent);
    QalixWidget host(group);
    EXPECT_EQ(group->Parent(), nullptr);
    EXPECT_EQ(parent.ControlCount(), 0);
    EXPECT_EQ(ControlWidget(group)->parentWidget(), &host);
}

// ---------------------------------------------------------------------------------------
// Input, focus and tooltips

TEST_F(QalixWidgetTest, ClickReachesTheControlsEvent) {
    // -1 is no button's index, so the final check also fails when the event never fires.
    int clicked = -1;
    group->SetOnButtonClicked(
        TGrpButtonEvent::FromFunction([&clicked](TObject*, int index) { clicked = index; }));
    Click(ControlWindow(), Qt::LeftButton, ButtonCentre(1));
    EXPECT_EQ(clicked, 1);
}

TEST_F(QalixWidgetTest, FocusGivenToTheWidgetReachesTheControlAndItsKeys) {
    // Qt gives keyboard focus only within the active window; without this call setFocus() would
    // merely be remembered.
    QApplication::setActiveWindow(window.get());
    host->setFocus();
    // An assertion that stops the test, since without focus the next key would go to some other
    // widget or to none.
    ASSERT_TRUE(group->Focused());
    unsigned short pressed = 0;
    group->OnKeyDown = TKeyEvent::FromFunction(
        [&pressed](TObject*, unsigned short& key, TShiftState) { pressed = key; });
    PressKey(QApplication::focusWidget(), Qt::Key_A);
    // The event carries a key code and not a character, so it is the capital letter although no
    // Shift is held.
    EXPECT_EQ(pressed, 'A');
}

TEST_F(QalixWidgetTest, TabMovesTheFocusFromAQtWidgetIntoTheControl) {
    auto* edit = new QLineEdit;
    layout->insertWidget(0, edit);
    // A child added to a window that is already visible is not shown at once, and a hidden widget
    // cannot take the focus.
    edit->show();
    QApplication::setActiveWindow(window.get());
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    PressKey(edit, Qt::Key_Tab);
    EXPECT_TRUE(group->Focused());
}

TEST_F(QalixWidgetTest, WheelReachesTheControl) {
    int wheeled = 0;
    group->OnMouseWheelDown = TMouseWheelUpDownEvent::FromFunction(
        [&wheeled](TObject*, TShiftState, TPoint, bool&) { ++wheeled; });
    // A negative notch turns the wheel towards the user, which is the direction OnMouseWheelDown
    // reports.
    SendWheel(ControlWindow(), {10, 10}, -1);
    EXPECT_EQ(wheeled, 1);
}

TEST_F(QalixWidgetTest, TooltipShowsTheHintOfTheButtonUnderThePointer) {
    group->SetShowHint(true);
    const QPoint p = ButtonCentre(0);
    QHelpEvent help(QEvent::ToolTip, p, ControlWindow()->mapToGlobal(p));
    QCoreApplication::sendEvent(ControlWindow(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Button 0"));
    // Qt keeps one tooltip for the whole application, so it is put away before the next test.
    QToolTip::hideText();
}

// ---------------------------------------------------------------------------------------
// Lifetime

TEST_F(QalixWidgetTest, DeletingTheWidgetDeletesTheControl) {
    delete host;
    EXPECT_TRUE(watch->destroyed);
    // The search is recursive, so an inner control window left behind in the layout's window would
    // be found as well.
    EXPECT_TRUE(window->findChildren<QWidget*>().isEmpty());
}

TEST_F(QalixWidgetTest, ClosingTheWindowAroundTheWidgetDeletesTheControl) {
    window.reset();
    EXPECT_TRUE(watch->destroyed);
}

TEST(QalixWidget, ControlDestroyedByItsOwnerFirstLeavesAnEmptyWidget) {
    auto owner = std::make_unique<TComponent>(nullptr);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The group has an owner here, unlike in the fixture, so two sides could delete it. Resetting
    // the owner first makes the widget the one that has to let go.
    auto* host = new QalixWidget(NewGroup(owner.get()));
    layout->addWidget(host);
    window.show();
    owner.reset();
    EXPECT_EQ(host->control(), nullptr);
    EXPECT_TRUE(host->findChildren<QWidget*>().isEmpty());
    window.resize(300, 300); // lays out the empty widget
    delete host;             // nothing left to delete twice
}

// The program's handler deletes the widget while the control is still inside its own
// code: the control lives until the event loop is back, then goes.
struct DeletingHandlerCase {
    const char* name;
    // Attaches the deleting handler to one of the control's events; deliver then sends the input
    // that fires it. The handler is copied into the event, so it outlives the call that connects
    // it.
    std::function<void(TButtonGroupEx*, std::function<void()>)> connect;
    std::function<void(QWidget*)> deliver;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const DeletingHandlerCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class QalixWidgetDeletedInHandler : public QalixWidgetTest,
                                    public ::testing::WithParamInterface<DeletingHandlerCase> {};

TEST_P(QalixWidgetDeletedInHandler, ControlGoesOnceBackInTheEventLoop) {
    bool aliveInHandler = false;
    GetParam().connect(group, [this, &aliveInHandler] {
        delete host;
        // The flag starts as false, so the check after delivery fails both when the control died
        // too early and when the handler never ran.
        aliveInHandler = !watch->destroyed;
    });
    QApplication::setActiveWindow(window.get());
    // The focus-loss case needs a focus to lose; clearFocus() on a window without it would fire
    // nothing.
    ControlWindow()->setFocus();
    GetParam().deliver(ControlWindow());
    EXPECT_TRUE(aliveInHandler);
    // No event loop runs in the test, and deferred deletions are delivered by sendPostedEvents()
    // only when asked for by type, as here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch->destroyed);
    EXPECT_TRUE(window->findChildren<QWidget*>().isEmpty());
}

// The lambda at the end turns each case's name into part of the test name, which GoogleTest limits
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, QalixWidgetDeletedInHandler,
    ::testing::Values(
        DeletingHandlerCase{"Click",
                            [](TButtonGroupEx* g, std::function<void()> handler) {
                                g->SetOnButtonClicked(TGrpButtonEvent::FromFunction(
                                    [handler](TObject*, int) { handler(); }));
                            },
                            [](QWidget* w) { Click(w, Qt::LeftButton, ButtonCentre(0)); }},
        DeletingHandlerCase{"Key",
                            [](TButtonGroupEx* g, std::function<void()> handler) {
                                g->OnKeyDown =
                                    TKeyEvent::FromFunction([handler](TObject*, unsigned short&,
                                                                      TShiftState) { handler(); });
                            },
                            [](QWidget* w) { PressKey(w, Qt::Key_A); }},
        DeletingHandlerCase{"Wheel",
                            [](TButtonGroupEx* g, std::function<void()> handler) {
                                g->OnMouseWheelDown = TMouseWheelUpDownEvent::FromFunction(
                                    [handler](TObject*, TShiftState, TPoint, bool&) { handler(); });
                            },
                            [](QWidget* w) {
                                SendWheel(w, {10, 10}, -1);
                            }},
        DeletingHandlerCase{"FocusLoss",
                            [](TButtonGroupEx* g, std::function<void()> handler) {
                                g->OnExit =
                                    TNotifyEvent::FromFunction([handler](TObject*) { handler(); });
                            },
                            [](QWidget* w) { w->clearFocus(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QalixWidgetTest, MovesBetweenWindowsWithItsControl) {
    QWidget second;
    auto* secondLayout = new QVBoxLayout(&second);
    secondLayout->addWidget(host); // takes it out of the first window
    second.resize(240, 160);
    second.show();
    window.reset();
    // Stops here if the control went with the first window, as everything below uses the group.
    ASSERT_FALSE(watch->destroyed);
    EXPECT_EQ(QSize(group->Width(), group->Height()), host->size());
    int clicked = -1;
    group->SetOnButtonClicked(
        TGrpButtonEvent::FromFunction([&clicked](TObject*, int index) { clicked = index; }));
    Click(ControlWindow(), Qt::LeftButton, ButtonCentre(2));
    EXPECT_EQ(clicked, 2);
    // The widget goes while the second window still stands, and the control with its handler goes
    // along before the captured local does.
    delete host;
    EXPECT_TRUE(watch->destroyed);
}

// ---------------------------------------------------------------------------------------
// Bad input and the application object

TEST_F(QalixWidgetTest, RefusesAControlAnotherWidgetShows) {
    // The braces matter: QalixWidget(group); as a statement would declare a new variable named
    // group and test nothing.
    EXPECT_THROW(QalixWidget{group}, std::invalid_argument);
    EXPECT_EQ(ControlWindow()->parentWidget(), host);
}

TEST(QalixWidget, WithoutAControlIsAnEmptyWidget) {
    QalixWidget host(nullptr);
    // Resizing and showing run the widget's layout and show handling with no control to pass them
    // on to.
    host.resize(50, 50);
    host.show();
    EXPECT_EQ(host.control(), nullptr);
}

TEST(QalixWidget, UsesTheProgramsApplicationAndCreatesNoOther) {
    QCoreApplication* program = QCoreApplication::instance();
    ASSERT_NE(program, nullptr);
    // The order is the point: one widget is built before Initialize() and one after, and both have
    // to live with the QCoreApplication that existed at the start.
    QalixWidget before(NewGroup()); // works before our application object started
    Application->Initialize();
    QalixWidget after(NewGroup());
    EXPECT_EQ(QCoreApplication::instance(), program);
}

} // namespace
