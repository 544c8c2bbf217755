/*
 * Forms, MDI children, the application object, status bars and page controls are driven through
 * their public calls and through the Qt widgets beneath them, and the resulting state is compared
 * with expected values. The MDI tests share a shown frame and one log vector; children opened by
 * the fixture write "name:event" strings into it, so a test often clears the log after its set-up
 * and compares what follows. Closing with caFree releases a form later, from the event queue,
 * which is why processEvents stands between such a Close and the checks. Other tests build their
 * own application object or use the global one.
 */
#include "Forms.h"
#include "ComCtrls.h"
#include "FormHost_p.h"
#include "FormReader.h"
#include "GraphUtil.h"
#include "Menus.h"
#include "Program.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

// A form that logs its events as "<name>:<event>".
class TLogForm : public TForm {
    DECLARE_CLASSINFO()
public:
    // Binds just the events that every instance should handle from the start. FormCreate and
    // FormResize stay unbound here; they are reached by name through the class info, as when a
    // form description says "OnCreate = FormCreate".
    explicit TLogForm(TComponent* owner) : TForm(owner) {
        OnActivate = TNotifyEvent::Of<&TLogForm::FormActivate>(this);
        OnDestroy = TNotifyEvent::Of<&TLogForm::FormDestroy>(this);
        OnClose = TCloseEvent::Of<&TLogForm::FormClose>(this);
    }
    void FormActivate(TObject*) { Log("activate"); }
    void FormDestroy(TObject*) {
        Log("destroy");
        if (auto* frame = MDIParent()) countAtDestroy = frame->MDIChildCount();
    }
    // The caller presets action before the event, so it is recorded before closeAction may
    // overwrite it. With closeAction empty the preset stands and decides what the close does.
    void FormClose(TObject*, TCloseAction& action) {
        presetAction = action;
        if (closeAction) action = *closeAction;
    }
    void FormCreate(TObject*) { Log("create"); }
    void FormResize(TObject*) { Log("resize"); }

    // A form with no log attached stays silent. The fixture's frame is such a form, so its own
    // activation does not show up among the children's entries.
    void Log(const char* what) const {
        if (log) log->push_back(Name() + ":" + what);
    }

    // Borrowed, not owned. It has to outlive the form, because FormDestroy still writes to it
    // while the form is being freed.
    std::vector<String>* log = nullptr;
    // Empty means that the preset action is kept.
    std::optional<TCloseAction> closeAction;
    // Stays empty until OnClose has run, so a test can also use it to tell that the event was not
    // reached.
    std::optional<TCloseAction> presetAction;
    int countAtDestroy = -1;
};

const TClassInfo& TLogForm::StaticClassInfo() {
    // Built on the first call and then shared. The last list maps handler names to methods for the
    // form reader; a handler left out of it can still be bound in code, as the constructor does,
    // but a description could not name it through this entry.
    static const TClassInfo info{
        "TLogForm",
        &TForm::StaticClassInfo(),
        {},
        {},
        {HANDLER(TLogForm, FormCreate, TNotifyEvent), HANDLER(TLogForm, FormResize, TNotifyEvent)}};
    return info;
}

// A shown MDI frame with a helper to open children.
class MdiFixture : public ::testing::Test {
protected:
    // The style is set before the frame is shown. The explicit activation at the end matters
    // because Qt gives a widget the keyboard focus just while its window is active; without it the
    // focus tests would see no focus changes.
    void SetUp() override {
        Application->Initialize();
        frame = CreateForm<TLogForm>(nullptr);
        frame->SetName("frame");
        frame->SetFormStyle(fsMDIForm);
        frame->SetBounds(0, 0, 640, 480);
        frame->Show();
        QApplication::setActiveWindow(frame->FormWindow()->Outer());
    }
    // The children are owned by the frame and go with it, while the log they write to is still
    // alive as a fixture member. Events left in the queue are then run so that they do not reach
    // the next test.
    void TearDown() override {
        delete frame;
        QApplication::processEvents();
    }

    // Opens a normal child and returns it already active. The log is attached before the style is
    // set and creation completed, so the first activation is recorded too. The frame owns the
    // child; a test may still free it earlier.
    TLogForm* NewChild(const String& name) {
        auto* child = new TLogForm(frame);
        child->SetName(name);
        child->log = &log;
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(name);
        child->SetBounds(0, 0, 200, 150);
        child->CompleteCreation({});
        return child;
    }
    // Takes a snapshot, front child first, so that an order can be kept and compared after later
    // changes.
    std::vector<TCustomForm*> Children() const {
        std::vector<TCustomForm*> list;
        for (int i = 0; i < frame->MDIChildCount(); ++i)
            list.push_back(frame->MDIChildren(i));
        return list;
    }

    TLogForm* frame = nullptr;
    std::vector<String> log;
};

using V = std::vector<String>;
using Forms = std::vector<TCustomForm*>;

} // namespace

// Each new child goes to the front, giving c, b, a. Focusing a moves it to the front and leaves
// the others in their relative order: a, c, b.
TEST_F(MdiFixture, NewChildrenCountAndComeFirstInOrderOfFocus) {
    auto* a = NewChild("a");
    EXPECT_EQ(frame->MDIChildCount(), 1);
    auto* b = NewChild("b");
    auto* c = NewChild("c");
    EXPECT_EQ(Children(), (Forms{c, b, a}));
    EXPECT_EQ(frame->ActiveMDIChild(), c);
    EXPECT_EQ(log, (V{"a:activate", "b:activate", "c:activate"}));
    a->SetFocus();
    EXPECT_EQ(Children(), (Forms{a, c, b}));
    EXPECT_EQ(frame->ActiveMDIChild(), a);
}

TEST_F(MdiFixture, ActivateRunsOncePerActivationAndNotForTheActiveChild) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    log.clear();
    b->SetFocus(); // already active: nothing
    EXPECT_TRUE(log.empty());
    a->SetFocus();
    b->SetFocus();
    EXPECT_EQ(log, (V{"a:activate", "b:activate"}));
}

// The child stays the frame's active one while a control of the frame has the focus, yet the focus
// coming back counts as a new activation.
TEST_F(MdiFixture, FocusBackFromAFrameControlActivatesTheActiveChildAgain) {
    auto* edit = new TPanel(frame);
    edit->SetParent(frame);
    edit->SetAlign(alTop);
    edit->SetTabStop(true);
    auto* a = NewChild("a");
    log.clear();
    edit->SetFocus();
    // Leaving the child adds no entry; the event comes with the return.
    EXPECT_TRUE(log.empty());
    ControlWidget(a)->setFocus();
    EXPECT_EQ(log, V{"a:activate"});
    // Focus moving within the child is no activation.
    a->FormWindow()->SubWindow()->setFocus();
    ControlWidget(a)->setFocus();
    EXPECT_EQ(log, V{"a:activate"});
}

// A menu opened from the keyboard puts the focus on the menu bar; closing it brings the
// focus back into the child, which never left its frame for another control.
TEST_F(MdiFixture, OpeningAndClosingAMenuIsNoActivation) {
    auto* a = NewChild("a");
    // The child starts with the focus inside it, so the menu bar is the one detour between here
    // and the last setFocus.
    ControlWidget(a)->setFocus();
    log.clear();
    QMenuBar* menuBar = frame->FormWindow()->MainWindow()->menuBar();
    menuBar->addMenu(QStringLiteral("&File"));
    menuBar->show();
    menuBar->setFocus(Qt::MenuBarFocusReason);
    // Has to hold before going on: if the menu bar did not take the focus, an empty log would
    // prove nothing about the way back.
    ASSERT_EQ(QApplication::focusWidget(), menuBar);
    QMenu popup;
    popup.addAction(QStringLiteral("Item"));
    popup.popup(QPoint(0, 0));
    popup.close();
    ControlWidget(a)->setFocus();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(frame->ActiveMDIChild(), a);
}

// The host appends its display name to every window title that does not end with it, so
// a maximised MDI child's frame would read "Frame - [Child] — Frame". The application
// title must not become that name. (Offscreen, Qt does not move a maximised child's
// title into its frame's; the demo shows the real title.)
TEST(Application, TitleIsNotAddedToWindowTitles) {
    // The display name is compared with its value before the call, because it may already have
    // been set by the host program.
    const QString before = QGuiApplication::applicationDisplayName();
    Application->SetTitle("Frame program");
    EXPECT_EQ(Application->Title(), "Frame program");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), before);
    EXPECT_NE(QGuiApplication::applicationDisplayName(), QStringLiteral("Frame program"));
}

// Focus is given to the child's Qt widget directly, not through SetFocus of the form, so the
// activation has to be derived from Qt's focus change.
TEST_F(MdiFixture, FocusMovingIntoAnotherChildActivatesIt) {
    auto* a = NewChild("a");
    NewChild("b");
    log.clear();
    ControlWidget(a)->setFocus();
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(log, V{"a:activate"});
}

// No closeAction is given, so the preset is carried out: the child ends up minimised and still
// counts as a child.
TEST_F(MdiFixture, ChildCloseIsPresetToMinimize) {
    auto* a = NewChild("a");
    a->Close();
    EXPECT_EQ(a->presetAction, caMinimize);
    EXPECT_EQ(a->WindowState(), wsMinimized);
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

TEST_F(MdiFixture, CaFreeReleasesAfterTheEventAndOnDestroySeesTheChildCounted) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    b->closeAction = caFree;
    b->Close();
    EXPECT_EQ(frame->MDIChildCount(), 2); // still there until the event is handled
    // Drops the activations from the set-up, leaving just what the deferred release causes: first
    // b's OnDestroy, then the activation of its successor.
    log.clear();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(Children(), Forms{a});
    // The child that had the focus before takes over.
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(log, (V{"b:destroy", "a:activate"}));
}

// With the focus order different from the order of creation, the focus order decides.
TEST_F(MdiFixture, ClosedActiveChildHandsOverToTheOneFocusedBeforeIt) {
    // Created as a, b, c but focused as a, c, b. Once a is gone, c is at the front of the
    // remaining order, ahead of b, which was created right after a.
    auto* a = NewChild("a");
    NewChild("b");
    auto* c = NewChild("c");
    a->SetFocus(); // focus order a, c, b
    ASSERT_EQ(frame->ActiveMDIChild(), a);
    a->closeAction = caFree;
    a->Close();
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveMDIChild(), c);
    EXPECT_EQ(Children().front(), c);
}

// With the other children hidden the client area activates none of them itself; the
// frame hands over to the one focused most recently.
TEST_F(MdiFixture, ClosedActiveChildAmongHiddenOnesHandsOverToTheMostRecentlyFocused) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    auto* c = NewChild("c");
    b->SetFocus();
    a->SetFocus(); // focus order a, b, c
    // Hiding leaves both the focus order and the active child as they were; the assertions below
    // make sure of that before the close. The successor is then b, second in the order, although c
    // was created last.
    b->Hide();
    c->Hide();
    ASSERT_FALSE(b->Visible());
    ASSERT_EQ(frame->ActiveMDIChild(), a);
    ASSERT_EQ(Children(), (Forms{a, b, c}));
    a->closeAction = caFree;
    a->Close();
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveMDIChild(), b);
}

TEST_F(MdiFixture, OnDestroyRunsWhileTheChildStillCounts) {
    NewChild("a");
    auto* b = NewChild("b");
    int count = -1;
    TCustomForm* activeAtDestroy = nullptr;
    // Replaces the logging handler. It captures locals by reference, which holds because Free runs
    // it before this test returns.
    b->OnDestroy = TNotifyEvent::FromFunction([&](TObject*) {
        count = frame->MDIChildCount();
        activeAtDestroy = frame->ActiveMDIChild();
    });
    // Free raises OnDestroy before destruction starts, so the handler still finds two children and
    // b as the active one; the count drops to one afterwards.
    Free(b);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(activeAtDestroy, b);
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

namespace {

// Its OnDestroy handler reads members of the derived form.
class TFormWithMembers : public TForm {
public:
    TFormWithMembers(TComponent* owner, std::vector<String>& log) : TForm(owner), FLog(log) {
        OnDestroy = TNotifyEvent::Of<&TFormWithMembers::FormDestroy>(this);
    }
    // Needs FTitle and FLines alive, so it has to run before the destructor of this derived class;
    // once the base destructor runs, both are already gone.
    void FormDestroy(TObject*) {
        for (const String& line : FLines)
            FLog.push_back(FTitle + ": " + line);
    }

private:
    std::vector<String>& FLog;
    // Too long for the usual small-string buffer, so the text sits in heap memory that the
    // string's destructor releases. A handler running after that would read freed memory.
    String FTitle = "a title long enough to live on the heap";
    std::vector<String> FLines{"first line", "second line"};
};

} // namespace

TEST(Forms, OnDestroyRunsWhileTheDerivedFormIsWhole) {
    const V expected{"a title long enough to live on the heap: first line",
                     "a title long enough to live on the heap: second line"};
    // Each case creates and destroys one form in its own way, and the stored log is what that way
    // must leave behind.
    struct Case {
        const char* name;
        std::function<void(std::vector<String>&)> destroy;
        V log;
    };
    const Case cases[] = {
        {"freed", [](auto& log) { Free(new TFormWithMembers(nullptr, log)); }, expected},
        {"with its owner",
         [](auto& log) {
             // The form is not leaked: it belongs to this owner, which frees it when the lambda
             // ends.
             auto owner = std::make_unique<TComponent>(nullptr);
             new TFormWithMembers(owner.get(), log);
         },
         expected},
        // A bare delete skips the step: no handler may meet a half-destroyed form.
        {"deleted", [](auto& log) { delete new TFormWithMembers(nullptr, log); }, V{}},
    };
    for (const Case& c : cases) {
        std::vector<String> log;
        c.destroy(log);
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST_F(MdiFixture, CaNoneKeepsAndCloseQueryFalseCancels) {
    auto* a = NewChild("a");
    // With caNone the child is neither released nor minimised, unlike with the preset.
    a->closeAction = caNone;
    a->Close();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(a->WindowState(), wsNormal);

    a->closeAction = caFree;
    a->OnCloseQuery = TCloseQueryEvent::FromFunction([](TObject*, bool& can) { can = false; });
    // The first Close left a value here. It has to be emptied, or the check below could not tell
    // whether OnClose ran a second time.
    a->presetAction.reset();
    a->Close();
    QApplication::processEvents();
    EXPECT_FALSE(a->presetAction.has_value()); // OnClose not reached
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

// A child's refusal ends the query before the frame's own handler is called, so asked stays false.
// Once a has no handler it no longer objects, and the question gets as far as the frame.
TEST_F(MdiFixture, FrameCloseQueryAsksEveryChildFirst) {
    auto* a = NewChild("a");
    NewChild("b");
    bool asked = false;
    frame->OnCloseQuery = TCloseQueryEvent::FromFunction([&](TObject*, bool&) { asked = true; });
    a->OnCloseQuery = TCloseQueryEvent::FromFunction([](TObject*, bool& can) { can = false; });
    EXPECT_FALSE(frame->CloseQuery());
    EXPECT_FALSE(asked);
    a->OnCloseQuery = {};
    EXPECT_TRUE(frame->CloseQuery());
    EXPECT_TRUE(asked);
}

TEST_F(MdiFixture, ClosingTheSubWindowRunsTheCloseProtocol) {
    auto* a = NewChild("a");
    a->closeAction = caFree;
    // Closes through Qt, as the window's own close button would, instead of through Close of the
    // form. The action from OnClose must still decide, and the release is again deferred.
    a->FormWindow()->SubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(log, (V{"a:activate", "a:destroy"}));
}

TEST_F(MdiFixture, WindowStatesMinimiseRestoreMaximise) {
    auto* a = NewChild("a");
    // Returns to normal from both other states, and the child stays counted in each of them.
    for (TWindowState state : {wsMinimized, wsNormal, wsMaximized, wsNormal}) {
        a->SetWindowState(state);
        EXPECT_EQ(a->WindowState(), state);
        EXPECT_EQ(frame->MDIChildCount(), 1);
    }
}

// The order is c, b, a before and after: minimising children behind the front one neither reorders
// them nor activates anything.
TEST_F(MdiFixture, MinimisingLaterChildrenKeepsTheOrderOfTheFirst) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    auto* c = NewChild("c");
    const Forms before = Children();
    log.clear();
    a->SetWindowState(wsMinimized);
    b->SetWindowState(wsMinimized);
    EXPECT_EQ(Children()[0], c);
    EXPECT_EQ(Children(), before);
    EXPECT_TRUE(log.empty());
}

TEST_F(MdiFixture, TileSplitsTheClientAreaIntoBands) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    // Tiling is measured against the viewport of the MDI area, not the frame's client area, which
    // aligned controls may share with it.
    const QRect space = frame->FormWindow()->MainWindow()
                            ? a->FormWindow()->SubWindow()->mdiArea()->viewport()->rect()
                            : QRect();
    frame->SetTileMode(tbHorizontal);
    frame->Tile();
    // With two children each band gets half the height, and the second takes the remainder so that
    // no row is lost: a height of 401 would give 200 and 201.
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, space.width(), space.height() / 2));
    EXPECT_EQ(b->BoundsRect(),
              Bounds(0, space.height() / 2, space.width(), space.height() - space.height() / 2));
    frame->SetTileMode(tbVertical);
    frame->Tile();
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, space.width() / 2, space.height()));
    EXPECT_EQ(b->Left(), space.width() / 2);
}

// Sizes are 600 - 125 = 475 by 400 - 125 = 275. Offsets 0 to 5 make six places, so n counts modulo
// 6: 5 lies at 125, 6 is back at 0, and 13 leaves 1, hence 25.
TEST(CascadeBounds, StepsByTheSpacingAndStartsOverAfterAThirdOfTheHeight) {
    // 400 / (3 * 25): five steps fit, so windows are 5 * 25 smaller than the area.
    const struct {
        int n;
        TRect bounds;
    } cases[] = {
        {0, Bounds(0, 0, 475, 275)},     {1, Bounds(25, 25, 475, 275)},
        {5, Bounds(125, 125, 475, 275)}, {6, Bounds(0, 0, 475, 275)},
        {13, Bounds(25, 25, 475, 275)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CascadeBounds(600, 400, 25, c.n), c.bounds) << c.n;
    // A tiny area still gives windows that show their caption.
    EXPECT_EQ(CascadeBounds(10, 10, 25, 0), Bounds(0, 0, 100, 75));
}

TEST_F(MdiFixture, CascadeStacksFromTheTopLeftAtAUsableSizeWithTheActiveOnTop) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    auto* c = NewChild("c");
    // A maximised child takes part in the cascade too; Cascade has to bring it back to normal
    // first.
    c->SetWindowState(wsMaximized);
    b->SetFocus(); // focus order now b, c, a: a goes first, b last and on top
    frame->Cascade();
    QMdiArea* area = a->FormWindow()->SubWindow()->mdiArea();
    const QSize space = area->viewport()->size();
    // The top margin of the sub-window is its caption height, which is also the step of the
    // cascade.
    const int caption = a->FormWindow()->SubWindow()->contentsMargins().top();
    // Guards the loop below: with a step of zero the three places would coincide and the position
    // checks would say little.
    ASSERT_GT(caption, 10);
    EXPECT_EQ(c->WindowState(), wsNormal);
    int step = 0;
    // Goes through the focus order from back to front, so a, c and b lie at 0, 1 and 2 times the
    // caption height.
    for (TCustomForm* child : {static_cast<TCustomForm*>(a), static_cast<TCustomForm*>(c),
                               static_cast<TCustomForm*>(b)}) {
        EXPECT_EQ(child->Left(), step * caption) << child->Name();
        EXPECT_EQ(child->Top(), step * caption) << child->Name();
        EXPECT_GT(child->Width(), space.width() / 2) << child->Name();
        EXPECT_GT(child->Height(), space.height() / 2) << child->Name();
        ++step;
    }
    // Qt lists the stacking order from bottom to top, so the last entry is the window on top.
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), b->FormWindow()->SubWindow());
    EXPECT_EQ(frame->ActiveMDIChild(), b);
}

TEST_F(MdiFixture, DefaultPositionedChildrenTakeTheNextPlaceOfTheCascade) {
    std::vector<TCustomForm*> children;
    for (const char* name : {"a", "b", "c"}) {
        // Built by hand because NewChild sets fixed bounds. With poDefault set before creation is
        // completed, the place comes from the cascade: the first child gets index 0, the next one
        // 1, and so on.
        auto* child = new TLogForm(frame);
        child->SetName(name);
        child->SetFormStyle(fsMDIChild);
        child->SetPosition(poDefault);
        child->CompleteCreation({});
        children.push_back(child);
    }
    const QSize space = children[0]->FormWindow()->SubWindow()->mdiArea()->viewport()->size();
    const int caption = children[0]->FormWindow()->SubWindow()->contentsMargins().top();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(children[i]->BoundsRect(),
                  CascadeBounds(space.width(), space.height(), caption, i));

    // A child lying partly outside the client area can be scrolled to.
    QMdiArea* area = children[0]->FormWindow()->SubWindow()->mdiArea();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisibleTo(area));
    // Leaves 40 pixels of the child inside on the right, and the rest beyond the edge makes the
    // scroll bar necessary. It is looked for after the queued events have run.
    children[2]->SetLeft(space.width() - 40);
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisibleTo(area));
}

// The minimised children stand side by side from the left edge, with their bottoms on the lower
// edge of the viewport. The third child stays normal and takes no place in the row.
TEST_F(MdiFixture, ArrangeIconsLinesUpAtTheBottom) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    NewChild("c");
    a->SetWindowState(wsMinimized);
    b->SetWindowState(wsMinimized);
    frame->ArrangeIcons();
    const int bottom = a->FormWindow()->SubWindow()->mdiArea()->viewport()->height();
    EXPECT_EQ(a->Top() + a->Height(), bottom);
    EXPECT_EQ(b->Top(), a->Top());
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(b->Left(), a->Width());
}

TEST_F(MdiFixture, WindowMenuListsChildrenWithTheActiveOneChecked) {
    auto* windowMenu = new TMenuItem(frame);
    frame->SetWindowMenu(windowMenu);
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    a->SetFocus();
    // Changed after the child was listed, so the menu has to follow later caption changes as well.
    b->SetCaption("renamed");
    QList<QAction*> entries = windowMenu->HostMenu()->actions();
    ASSERT_EQ(entries.size(), 3); // a line, then the two children
    EXPECT_EQ(entries[1]->text(), "&1 a");
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_EQ(entries[2]->text(), "&2 renamed");
    EXPECT_FALSE(entries[2]->isChecked());
    entries[2]->trigger();
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    // Deleting a child takes its entry out of the menu, leaving the line and b.
    delete a;
    EXPECT_EQ(windowMenu->HostMenu()->actions().size(), 2);
}

TEST_F(MdiFixture, FrameClientAreaIsLeftByAlignedControls) {
    auto* bar = new TStatusBar(frame);
    bar->SetParent(frame);
    auto* top = new TPanel(frame);
    top->SetParent(frame);
    top->SetAlign(alTop);
    // The area is reached through a child, since a sub-window knows the MDI area that holds it.
    QMdiArea* area = NewChild("a")->FormWindow()->SubWindow()->mdiArea();
    QApplication::processEvents();
    // Both positions are mapped to the same outer window to make them comparable; their difference
    // is the space the top panel takes above the children.
    EXPECT_EQ(area->mapTo(frame->FormWindow()->Outer(), QPoint(0, 0)).y() -
                  ControlWidget(frame)->mapTo(frame->FormWindow()->Outer(), QPoint(0, 0)).y(),
              top->Height());
    EXPECT_EQ(area->height(), frame->ClientHeight() - top->Height() - bar->Height());
}

// A child needs a frame to live in, and this form has no owner to supply one. The refusal must
// leave the old style in place, so the form can still be used and deleted.
TEST(Forms, ChildWithoutFrameIsRefused) {
    auto* form = new TForm(nullptr);
    EXPECT_THROW(form->SetFormStyle(fsMDIChild), Exception);
    EXPECT_EQ(form->FormStyle(), fsNormal);
    delete form;
}

TEST(Forms, DescriptionCreatesTheFormRunsOnCreateAndShowsIt) {
    Application->Initialize();
    // The reader finds the class by the name in the text, so it has to be registered before the
    // form is created.
    RegisterClass(TLogForm::StaticClassInfo());
    const String path = "/tmp/forms_test_form.txt";
    {
        // The inner scope closes the stream, so the whole text is in the file before CreateForm
        // reads it.
        std::ofstream out(path);
        // ActivePage names TabSheet2 before that object appears in the text, so the reference can
        // be resolved only once the sheets have been read.
        out << "object Form5: TLogForm\n"
               "  Caption = 'Demo'\n"
               "  ClientWidth = 525\n"
               "  ClientHeight = 462\n"
               "  Position = poScreenCenter\n"
               "  Visible = True\n"
               "  OnCreate = FormCreate\n"
               "  object pc: TPageControl\n"
               "    Align = alClient\n"
               "    ActivePage = TabSheet2\n"
               "    object TabSheet1: TTabSheet\n"
               "      Caption = 'First'\n"
               "    end\n"
               "    object TabSheet2: TTabSheet\n"
               "      Caption = 'Second'\n"
               "      ImageIndex = 1\n"
               "    end\n"
               "  end\n"
               "end\n";
    }
    std::vector<String> log;
    TLogForm* form = nullptr;
    TApplication app(nullptr);
    app.CreateForm(form, path);
    ASSERT_NE(form, nullptr);
    // The first form an application creates becomes its main form. Deleting it later must clear
    // that pointer, as the end of the test checks.
    EXPECT_EQ(app.MainForm(), form);
    EXPECT_EQ(form->Caption(), "Demo");
    EXPECT_EQ(form->ClientWidth(), 525);
    EXPECT_EQ(form->ClientHeight(), 462);
    EXPECT_TRUE(form->FormWindow()->Outer()->isVisible());
    EXPECT_EQ(form->FormWindow()->Outer()->windowTitle(), "Demo");

    auto* pc = As<TPageControl>(form->FindComponent("pc"));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage()->Name(), "TabSheet2");
    EXPECT_EQ(pc->Pages(0)->Caption(), "First");
    delete form;
    EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(Forms, RefusedDescriptionLeavesNoForm) {
    Application->Initialize();
    RegisterClass(TLogForm::StaticClassInfo());
    const String path = "/tmp/forms_test_bad.txt";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is read.
    std::ofstream(path) << "object F: TLogForm\n  Nonsense = 1\nend\n";
    TApplication app(nullptr);
    TLogForm* form = nullptr;
    // The error comes after reading has begun. The caller's pointer must still be null and the
    // application must own no component, so the half-read form is gone.
    EXPECT_THROW(app.CreateForm(form, path), EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
}

// Works on the global application, because closing its main form is what sets Terminated. The form
// object is still there after Close and is deleted by the test.
TEST(Forms, MainFormCloseTerminatesTheApplication) {
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->Close();
    EXPECT_TRUE(Application->Terminated());
    delete form;
}

TEST(Application, ProgramFreesTheFormsLastCreatedFirstWhileTheApplicationIsWhole) {
    // Declared outside the block, since the handlers write to it while the program object is being
    // destroyed at the block's end.
    std::vector<String> log;
    {
        int argc = 1;
        char name[] = "host";
        char* argv[] = {name, nullptr};
        TProgram program(argc, argv);
        // Read once the program object exists, so this is the program's own application. The
        // handlers compare the global pointer with it to see that it has not been replaced yet.
        TApplication* application = Application;
        for (const char* formName : {"first", "second", "third"}) {
            TForm* form = nullptr;
            Application->CreateForm(form);
            // The name is captured by value, because the loop variable is gone by the time the
            // handler runs.
            form->OnDestroy = TNotifyEvent::FromFunction([&log, formName, application](TObject*) {
                const bool whole = Application == application && !application->OnIdle;
                log.push_back(String(formName) + (whole ? "" : " (application gone)"));
            });
        }
        // Read while the forms go, as a main window's destructor may do.
        Application->OnIdle = {};
    }
    EXPECT_EQ(log, (V{"third", "second", "first"}));
    EXPECT_NE(Application, nullptr); // the test program's own is back
}

// The first call clears done and is repeated at once. The second leaves it true, so the loop waits
// until the posted call wakes it; the third ends the run. Three recorded values of true show that
// done is preset anew for each call.
TEST(Application, IdleRunsWithDonePresetWhenTheQueueIsEmpty) {
    TApplication app(nullptr);
    std::vector<bool> presets;
    bool posted = false, postedRanBeforeIdle = false;
    // Queued before Run starts, so it is still pending then; the first idle call has to find it
    // already carried out.
    QMetaObject::invokeMethod(
        qApp, [&] { posted = true; }, Qt::QueuedConnection);
    app.OnIdle = TIdleEvent::FromFunction([&](TObject* sender, bool& done) {
        EXPECT_EQ(sender, &app);
        if (presets.empty()) postedRanBeforeIdle = posted;
        presets.push_back(done);
        // Not done: called again without waiting; then post a wake-up and end.
        if (presets.size() == 1)
            done = false;
        else if (presets.size() == 2)
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        else
            app.Terminate();
    });
    app.Run();
    EXPECT_TRUE(postedRanBeforeIdle);
    EXPECT_EQ(presets, (std::vector<bool>{true, true, true}));
}

// Widths 50 and 80 would end at 130, but the last panel is stretched to the bar's full 300. An
// index past the last panel gives an empty rectangle instead of an error.
TEST(StatusBar, PanelsLayOutFromTheLeftAndTheLastReachesTheEnd) {
    TStatusBar bar(nullptr);
    bar.SetBounds(0, 0, 300, 19);
    bar.Panels().Add()->SetWidth(50);
    bar.Panels().Add()->SetWidth(80);
    bar.Panels().Items(1)->SetText("ready");
    EXPECT_EQ(bar.PanelRect(0), Rect(0, 0, 50, 19));
    EXPECT_EQ(bar.PanelRect(1), Rect(50, 0, 300, 19));
    EXPECT_EQ(bar.PanelRect(2), TRect{});
    EXPECT_EQ(bar.Panels().Items(1)->Text(), "ready");
    EXPECT_EQ(bar.Align(), alBottom);
}

// The selected tab stands higher in its page's colour and runs into the page without a
// line; the others sit lower in a darker face.
TEST(PageControl, SelectedTabStandsOutAndJoinsItsPage) {
    TPageControl pc(nullptr);
    pc.SetBounds(0, 0, 200, 100);
    for (const char* caption : {"One", "Two"}) {
        auto* sheet = new TTabSheet(nullptr);
        sheet->SetCaption(caption);
        sheet->SetColor(clWindow);
        sheet->SetParent(&pc);
    }
    // Painting into a bitmap lets the pixels be read without showing a window. The sheet added
    // first is the active one, so tab 1 is the unselected tab.
    TBitmap bitmap(200, 100);
    static_cast<TWinControl&>(pc).PaintWindow(*bitmap.Canvas().Painter());
    const TRect active = pc.ActiveTabRect();
    const TRect other = pc.TabRect(1);
    EXPECT_LT(active.Top, other.Top);
    const TColor page = ColorToRGB(clWindow);
    EXPECT_EQ(bitmap.Pixel(active.Left + 2, active.Top + 2), page);
    const int middle = (active.Left + active.Right) / 2;
    // Covers the rows from the bottom of the tab down to the top of the page. Any frame line drawn
    // between them would show up as a different colour.
    for (int y = active.Bottom - 1; y < pc.DisplayRect().Top; ++y)
        EXPECT_EQ(bitmap.Pixel(middle, y), page) << y;
    // Beside the selected tab the frame of the pages runs on.
    EXPECT_EQ(bitmap.Pixel(other.Left + 4, other.Bottom), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(bitmap.Pixel(other.Left + 2, other.Top), ColorToRGB(clBtnFace));
    EXPECT_EQ(bitmap.Pixel(other.Left + 3, other.Top + 4),
              GetShadowColor(ColorToRGB(clBtnFace), -12));
}

TEST(PageControl, ClickOnATabSwitchesPagesAndShowsOnlyTheActiveOne) {
    TPageControl pc(nullptr);
    pc.SetBounds(0, 0, 300, 200);
    auto* first = new TTabSheet(nullptr);
    first->SetCaption("First");
    first->SetParent(&pc);
    auto* second = new TTabSheet(nullptr);
    second->SetCaption("Second");
    second->SetParent(&pc);
    // The first sheet added becomes active without being selected. The second stays hidden but
    // already has the page's bounds.
    EXPECT_EQ(pc.ActivePage(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(second->BoundsRect(), pc.DisplayRect());

    int changes = 0;
    // Attached after the pages are in place, so the counter starts with the first click.
    pc.OnChange = TNotifyEvent::FromFunction([&](TObject*) { ++changes; });
    const TRect tab = pc.TabRect(1);
    // The tabs adjoin without a gap, and a point two pixels inside the second one is therefore
    // clear of the first.
    EXPECT_EQ(tab.Left, pc.TabRect(0).Right);
    pc.MouseDown(mbLeft, {}, tab.Left + 2, tab.Top + 2);
    EXPECT_EQ(pc.ActivePage(), second);
    EXPECT_EQ(pc.TabIndex(), 1);
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(changes, 1);
    pc.MouseDown(mbLeft, {}, tab.Left + 2, tab.Top + 2); // the active tab: nothing
    EXPECT_EQ(changes, 1);

    pc.SetActivePageIndex(0); // by program: no OnChange
    EXPECT_EQ(pc.ActivePage(), first);
    EXPECT_EQ(changes, 1);
    // Deleting the active page removes it from the control, and the remaining page takes over.
    delete first;
    EXPECT_EQ(pc.PageCount(), 1);
    EXPECT_EQ(pc.ActivePage(), second);
}
