#include "Forms.h"
#include "ComCtrls.h"
#include "FormHost_p.h"
#include "FormReader.h"
#include "Menus.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

namespace {

// A form that logs its events as "<name>:<event>".
class TLogForm : public TForm {
    DECLARE_CLASSINFO()
public:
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
    void FormClose(TObject*, TCloseAction& action) {
        presetAction = action;
        if (closeAction) action = *closeAction;
    }
    void FormCreate(TObject*) { Log("create"); }
    void FormResize(TObject*) { Log("resize"); }

    void Log(const char* what) const {
        if (log) log->push_back(Name() + ":" + what);
    }

    std::vector<String>* log = nullptr;
    std::optional<TCloseAction> closeAction;
    std::optional<TCloseAction> presetAction;
    int countAtDestroy = -1;
};

const TClassInfo& TLogForm::StaticClassInfo() {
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
    void SetUp() override {
        Application->Initialize();
        frame = CreateForm<TLogForm>(nullptr);
        frame->SetName("frame");
        frame->SetFormStyle(fsMDIForm);
        frame->SetBounds(0, 0, 640, 480);
        frame->Show();
        QApplication::setActiveWindow(frame->FormWindow()->Outer());
    }
    void TearDown() override {
        delete frame;
        QApplication::processEvents();
    }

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

TEST_F(MdiFixture, FocusBackFromAFrameControlActivatesTheActiveChildAgain) {
    auto* edit = new TPanel(frame);
    edit->SetParent(frame);
    edit->SetAlign(alTop);
    edit->SetTabStop(true);
    auto* a = NewChild("a");
    log.clear();
    edit->SetFocus();
    EXPECT_TRUE(log.empty());
    ControlWidget(a)->setFocus();
    EXPECT_EQ(log, V{"a:activate"});
    // Focus moving within the child is no activation.
    a->FormWindow()->SubWindow()->setFocus();
    ControlWidget(a)->setFocus();
    EXPECT_EQ(log, V{"a:activate"});
}

TEST_F(MdiFixture, FocusMovingIntoAnotherChildActivatesIt) {
    auto* a = NewChild("a");
    NewChild("b");
    log.clear();
    ControlWidget(a)->setFocus();
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(log, V{"a:activate"});
}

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

TEST_F(MdiFixture, OnDestroyRunsWhileTheChildStillCounts) {
    NewChild("a");
    auto* b = NewChild("b");
    int count = -1;
    TCustomForm* activeAtDestroy = nullptr;
    b->OnDestroy = TNotifyEvent::FromFunction([&](TObject*) {
        count = frame->MDIChildCount();
        activeAtDestroy = frame->ActiveMDIChild();
    });
    delete b;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(activeAtDestroy, b);
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

TEST_F(MdiFixture, CaNoneKeepsAndCloseQueryFalseCancels) {
    auto* a = NewChild("a");
    a->closeAction = caNone;
    a->Close();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(a->WindowState(), wsNormal);

    a->closeAction = caFree;
    a->OnCloseQuery = TCloseQueryEvent::FromFunction([](TObject*, bool& can) { can = false; });
    a->presetAction.reset();
    a->Close();
    QApplication::processEvents();
    EXPECT_FALSE(a->presetAction.has_value()); // OnClose not reached
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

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
    a->FormWindow()->SubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(log, (V{"a:activate", "a:destroy"}));
}

TEST_F(MdiFixture, WindowStatesMinimiseRestoreMaximise) {
    auto* a = NewChild("a");
    for (TWindowState state : {wsMinimized, wsNormal, wsMaximized, wsNormal}) {
        a->SetWindowState(state);
        EXPECT_EQ(a->WindowState(), state);
        EXPECT_EQ(frame->MDIChildCount(), 1);
    }
}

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
    const QRect space = frame->FormWindow()->MainWindow()
                            ? a->FormWindow()->SubWindow()->mdiArea()->viewport()->rect()
                            : QRect();
    frame->SetTileMode(tbHorizontal);
    frame->Tile();
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, space.width(), space.height() / 2));
    EXPECT_EQ(b->BoundsRect(),
              Bounds(0, space.height() / 2, space.width(), space.height() - space.height() / 2));
    frame->SetTileMode(tbVertical);
    frame->Tile();
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, space.width() / 2, space.height()));
    EXPECT_EQ(b->Left(), space.width() / 2);
}

TEST_F(MdiFixture, CascadeOffsetsAndArrangeIconsLinesUpAtTheBottom) {
    auto* a = NewChild("a");
    auto* b = NewChild("b");
    auto* c = NewChild("c");
    frame->Cascade();
    EXPECT_LT(a->Left(), b->Left());
    EXPECT_LT(a->Top(), b->Top());
    EXPECT_LT(b->Top(), c->Top());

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
    b->SetCaption("renamed");
    QList<QAction*> entries = windowMenu->HostMenu()->actions();
    ASSERT_EQ(entries.size(), 3); // a line, then the two children
    EXPECT_EQ(entries[1]->text(), "&1 a");
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_EQ(entries[2]->text(), "&2 renamed");
    EXPECT_FALSE(entries[2]->isChecked());
    entries[2]->trigger();
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    delete a;
    EXPECT_EQ(windowMenu->HostMenu()->actions().size(), 2);
}

TEST_F(MdiFixture, FrameClientAreaIsLeftByAlignedControls) {
    auto* bar = new TStatusBar(frame);
    bar->SetParent(frame);
    auto* top = new TPanel(frame);
    top->SetParent(frame);
    top->SetAlign(alTop);
    QMdiArea* area = NewChild("a")->FormWindow()->SubWindow()->mdiArea();
    QApplication::processEvents();
    EXPECT_EQ(area->mapTo(frame->FormWindow()->Outer(), QPoint(0, 0)).y() -
                  ControlWidget(frame)->mapTo(frame->FormWindow()->Outer(), QPoint(0, 0)).y(),
              top->Height());
    EXPECT_EQ(area->height(), frame->ClientHeight() - top->Height() - bar->Height());
}

TEST(Forms, ChildWithoutFrameIsRefused) {
    auto* form = new TForm(nullptr);
    EXPECT_THROW(form->SetFormStyle(fsMDIChild), Exception);
    EXPECT_EQ(form->FormStyle(), fsNormal);
    delete form;
}

TEST(Forms, DescriptionCreatesTheFormRunsOnCreateAndShowsIt) {
    Application->Initialize();
    RegisterClass(TLogForm::StaticClassInfo());
    const String path = "/tmp/forms_test_form.txt";
    {
        std::ofstream out(path);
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
    std::ofstream(path) << "object F: TLogForm\n  Nonsense = 1\nend\n";
    TApplication app(nullptr);
    TLogForm* form = nullptr;
    EXPECT_THROW(app.CreateForm(form, path), EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST(Forms, MainFormCloseTerminatesTheApplication) {
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->Close();
    EXPECT_TRUE(Application->Terminated());
    delete form;
}

TEST(Application, IdleRunsWithDonePresetWhenTheQueueIsEmpty) {
    TApplication app(nullptr);
    std::vector<bool> presets;
    bool posted = false, postedRanBeforeIdle = false;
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

TEST(PageControl, ClickOnATabSwitchesPagesAndShowsOnlyTheActiveOne) {
    TPageControl pc(nullptr);
    pc.SetBounds(0, 0, 300, 200);
    auto* first = new TTabSheet(nullptr);
    first->SetCaption("First");
    first->SetParent(&pc);
    auto* second = new TTabSheet(nullptr);
    second->SetCaption("Second");
    second->SetParent(&pc);
    EXPECT_EQ(pc.ActivePage(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(second->BoundsRect(), pc.DisplayRect());

    int changes = 0;
    pc.OnChange = TNotifyEvent::FromFunction([&](TObject*) { ++changes; });
    const TRect tab = pc.TabRect(1);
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
    delete first;
    EXPECT_EQ(pc.PageCount(), 1);
    EXPECT_EQ(pc.ActivePage(), second);
}
