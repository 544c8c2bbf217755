/*
 * Exercises an MDI child button bar through real windows: a shown MDI frame, the bar on top of it
 * and child forms that tests open, focus, close or free. The fixture builds frame and bar before a
 * test runs, and the frame owns the bar and the children, so deleting it disposes of what the test
 * left alive. OnChange events go into a shared list of selected indexes, which tests clear just
 * before the step they measure. Because the bar takes over a child's activation and destruction
 * handlers, many tests install their own handlers before AddButton and then check that these still
 * run, and return to the child once the bar is gone.
 */
#include "Qalix_MDIButtonGroup.h"

#include "ButtonGridAgreement.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// A shown MDI frame window with a bar along its top; children open on demand.
class MDIButtonGroupTest : public ::testing::Test {
protected:
    // The order matters: the form style must be set before the bar is constructed, since the bar's
    // constructor refuses an owner that is not an MDI form.
    void SetUp() override {
        Application->Initialize();
        frame = CreateForm<TForm>(nullptr);
        frame->SetFormStyle(fsMDIForm);
        frame->SetBounds(0, 0, 700, 500);
        frame->Show();
        bar = new TMDIButtonGroup(frame);
        bar->SetParent(frame);
        // At the default button width of 100, a width of 630 gives six buttons a row with 30
        // pixels over. The height of 24 is one 22-pixel row plus an allowance of 2. The height,
        // scrolling and grid tests depend on these numbers.
        bar->SetBounds(0, 0, 630, 24);
        bar->SetOnChange(TNotifyEvent::FromFunction([this](TObject* sender) {
            EXPECT_EQ(sender, bar);
            changes.push_back(bar->ItemIndex());
        }));
    }
    // Runs while the fixture's members still exist, which the OnChange lambda needs because it
    // captures this and may be called as children are destroyed.
    void TearDown() override {
        delete frame;
        Application->ProcessMessages();
    }

    // Makes a child owned by the frame. With withButton false the frame knows the child but the
    // bar has no button for it, which separates operations on all children from those on buttons.
    TForm* NewChild(const String& caption, bool withButton = true) {
        auto* child = new TForm(frame);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->SetBounds(0, 0, 200, 150);
        // Completing the creation shows and activates the child. This comes before AddButton, so
        // that first activation does not reach the bar and adds nothing to changes.
        child->CompleteCreation({});
        if (withButton) bar->AddButton(child, 10, "hint " + caption);
        return child;
    }
    // A child that frees itself when closed, as the program's children do.
    TForm* NewFreeingChild(const String& caption) {
        TForm* child = NewChild(caption);
        child->OnClose =
            TCloseEvent::FromFunction([](TObject*, TCloseAction& action) { action = caFree; });
        return child;
    }
    // Presses and releases at the same point, five pixels inside the button's top left corner. The
    // button has to be in view; callers use indexes 0 and 1, which lie in the first row.
    void ClickButtonAt(int index) {
        const TRect r = bar->GetButtonRect(index);
        bar->MouseDown(mbLeft, {}, r.Left + 5, r.Top + 5);
        bar->MouseUp(mbLeft, {}, r.Left + 5, r.Top + 5);
    }

    TForm* frame = nullptr;
    TMDIButtonGroup* bar = nullptr;
    std::vector<int> changes; // ItemIndex at each OnChange
};

// Counts a child's activations and remembers who they came from.
struct ActivationLog {
    // Replaces the child's current OnActivate, so it must be called before AddButton; called later
    // it would displace the bar's handler instead of being saved by it. The lambda keeps the log's
    // address, so the log must not move afterwards.
    void Install(TForm* child) {
        child->OnActivate =
            TNotifyEvent::FromFunction([this](TObject* s) { senders.push_back(s); });
    }
    std::vector<TObject*> senders;
};

// Tries to construct a bar on the given owner and returns the error text. When the constructor
// throws, the new expression releases the memory itself and delete is not reached; a bar that is
// accepted is deleted at once.
String PlacementError(TComponent* owner) {
    try {
        delete new TMDIButtonGroup(owner);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

} // namespace

// ---------------------------------------------------------------------------------------
// Placement and defaults

TEST_F(MDIButtonGroupTest, PlacementIsCheckedFormThenFrameThenSingleBar) {
    TComponent plain(nullptr);
    TForm* ordinary = CreateForm<TForm>(nullptr);
    const int ownedBefore = frame->ComponentCount();
    EXPECT_EQ(PlacementError(nullptr), "MDIButtonGroup can be put only on Form.");
    EXPECT_EQ(PlacementError(&plain), "MDIButtonGroup can be put only on Form.");
    EXPECT_EQ(PlacementError(ordinary), "MDIButtonGroup can be put only on MDIForm.");
    // SetUp has already put a bar on this frame, so a second one is refused.
    EXPECT_EQ(PlacementError(frame), "Only one MDIButtonGroup can be put on MDIForm.");
    // A refused bar leaves nothing behind on its would-be owner.
    EXPECT_EQ(frame->ComponentCount(), ownedBefore);
    EXPECT_EQ(ordinary->ComponentCount(), 0);
    delete ordinary;
}

TEST_F(MDIButtonGroupTest, ConstructorSetsTheBarDefaults) {
    EXPECT_EQ(bar->ButtonWidth(), 100);
    EXPECT_EQ(bar->ButtonHeight(), 22);
    EXPECT_EQ(bar->BorderStyle(), bsNone);
    EXPECT_EQ(bar->ButtonOptions(), (TGrpButtonOptions{gboGroupStyle, gboShowCaptions}));
    EXPECT_TRUE(bar->ShowHint());
    EXPECT_EQ(bar->SelectedButtonColor(), clInfoBk);
    EXPECT_NE(bar->About().find("1.2"), String::npos);
    const TPropInfo* about = bar->ClassInfo().FindProp("About");
    // Stops the test here if the property is not found, as the next lines dereference the pointer.
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->ReadOnly());
    EXPECT_FALSE(about->IsWritten(bar));
}

// ---------------------------------------------------------------------------------------
// Adding, activation and destruction

TEST_F(MDIButtonGroupTest, AddButtonTakesCaptionHintImageAndSelectsTheNewButton) {
    TForm* a = NewChild("a");
    TForm* b = NewChild("b");
    ASSERT_EQ(bar->Items()->Count(), 2);
    TGrpButtonItem* item = bar->Items()->Items(1);
    EXPECT_EQ(item->Caption(), "b");
    EXPECT_EQ(item->Hint(), "hint b");
    EXPECT_EQ(item->ImageIndex(), 10);
    EXPECT_EQ(b->Hint(), "hint b");
    EXPECT_EQ(bar->ItemIndex(), 1);
    EXPECT_EQ(bar->ButtonChild(0), a);
    // With two buttons the valid indexes are 0 and 1; an index on either side gives null instead
    // of an error.
    EXPECT_EQ(bar->ButtonChild(2), nullptr);
    EXPECT_EQ(bar->ButtonChild(-1), nullptr);
    EXPECT_EQ(bar->GetChildIndex(nullptr), -1);
    EXPECT_EQ(bar->MDIChildCount(), 2);
    // A later caption does not reach the button.
    b->SetCaption("renamed");
    EXPECT_EQ(item->Caption(), "b");
    // AddButton moved the selection to the new button twice, yet OnChange was not raised.
    EXPECT_TRUE(changes.empty());
    bar->AddButton(nullptr, 0, "x");
    EXPECT_EQ(bar->Items()->Count(), 2);
}

TEST_F(MDIButtonGroupTest, AddingAChildTwiceKeepsTheFirstHintAndHandlers) {
    auto* child = new TForm(frame);
    child->SetFormStyle(fsMDIChild);
    child->CompleteCreation({});
    ActivationLog log;
    // Installed after the creation is complete, so the child's first activation is not in the log
    // and the one entry expected below comes from SetFocus.
    log.Install(child);
    bar->AddButton(child, 1, "first");
    bar->AddButton(child, 2, "second");
    EXPECT_EQ(bar->Items()->Count(), 1);
    EXPECT_EQ(bar->Items()->Items(0)->Hint(), "first");
    EXPECT_EQ(child->Hint(), "first");
    // Takes the activation away from the first child, so that the SetFocus below is a real change
    // of active child.
    NewChild("other");
    child->SetFocus();
    // The saved handler is the child's own, not the bar's (which would recurse).
    EXPECT_EQ(log.senders, std::vector<TObject*>{child});
}

TEST_F(MDIButtonGroupTest, ChildsOwnActivationHandlerRunsOncePerActivation) {
    auto* a = new TForm(frame);
    a->SetFormStyle(fsMDIChild);
    ActivationLog log;
    log.Install(a);
    a->CompleteCreation({});
    ASSERT_EQ(log.senders.size(), 1u); // shown before the bar knows it
    bar->AddButton(a, 0, "");
    TForm* b = NewChild("b");
    a->SetFocus();
    EXPECT_EQ(log.senders.size(), 2u);
    EXPECT_EQ(bar->ItemIndex(), 0);
    b->SetFocus();
    EXPECT_EQ(bar->ItemIndex(), 1);
    ClickButtonAt(0);
    // The three entries are the first showing, the SetFocus and the button click. The click
    // activates the child through the same path, so its own handler runs once more, not twice.
    EXPECT_EQ(log.senders, (std::vector<TObject*>{a, a, a}));
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(bar->ActiveMDIChild(), a);
}

TEST_F(MDIButtonGroupTest, ClosingTheActiveChildClearsTheSelectionUntilTheNextActivates) {
    TForm* a = NewFreeingChild("a");
    TForm* b = NewFreeingChild("b");
    changes.clear();
    b->Close();
    // Closing with caFree leaves the deletion to a queued message, so the queue is run before the
    // buttons are counted.
    Application->ProcessMessages();
    ASSERT_EQ(bar->Items()->Count(), 1);
    EXPECT_EQ(bar->ButtonChild(0), a);
    // First the destruction (nothing selected), then the activation of a.
    EXPECT_EQ(changes, (std::vector<int>{-1, 0}));
    EXPECT_EQ(bar->ActiveMDIChild(), a);
}

TEST_F(MDIButtonGroupTest, DestroyingAnInactiveChildSelectsTheActiveOnesButton) {
    TForm* a = NewChild("a");
    NewChild("b");
    TForm* c = NewChild("c");
    changes.clear();
    Free(a);
    ASSERT_EQ(bar->Items()->Count(), 2);
    // The active child c had index 2; with a's button at index 0 gone it moves to 1, and a single
    // OnChange reports that.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(bar->ActiveMDIChild(), c);
}

TEST_F(MDIButtonGroupTest, RaisingDestroyHandlerStillLosesItsButton) {
    auto* a = new TForm(frame);
    a->SetFormStyle(fsMDIChild);
    a->CompleteCreation({});
    bool ran = false;
    // Assigned before AddButton, so the bar saves this handler and calls it from its own
    // destruction handling. The exception must not keep the bar from removing the button.
    a->OnDestroy = TNotifyEvent::FromFunction([&](TObject*) {
        ran = true;
        throw Exception("boom");
    });
    bar->AddButton(a, 0, "");
    NewChild("b");
    changes.clear();
    EXPECT_NO_THROW(Free(a));
    EXPECT_TRUE(ran);
    ASSERT_EQ(bar->Items()->Count(), 1);
    EXPECT_EQ(bar->ButtonChild(0)->Caption(), "b");
    EXPECT_EQ(changes.size(), 1u); // the rest of the handling went on
}

TEST_F(MDIButtonGroupTest, DestroyedBarLeavesTheChildrenTheirOwnHandlers) {
    auto* a = new TForm(frame);
    a->SetFormStyle(fsMDIChild);
    a->CompleteCreation({});
    ActivationLog log;
    log.Install(a);
    bar->AddButton(a, 0, "");
    TForm* b = NewChild("b");
    delete bar;
    // b had no activation handler of its own, so what it gets back is an empty one.
    EXPECT_FALSE(b->OnActivate.Assigned());
    a->SetFocus(); // must not reach the destroyed bar
    b->SetFocus();
    delete a;
    EXPECT_EQ(log.senders, std::vector<TObject*>{a});
}

TEST_F(MDIButtonGroupTest, HandlersStayWithTheirChildWhenButtonsAreDeletedDirectly) {
    std::vector<TForm*> children;
    // Sized in advance because Install captures the address of an element; growing the vector
    // later could move the logs and leave the handlers with old addresses.
    std::vector<ActivationLog> activations(2);
    std::vector<String> destroyed;
    for (const char* caption : {"a", "b"}) {
        auto* child = new TForm(frame);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->CompleteCreation({});
        activations[children.size()].Install(child);
        // The caption pointer is captured by value, since the loop variable is gone when the
        // handler runs.
        child->OnDestroy = TNotifyEvent::FromFunction(
            [&destroyed, caption](TObject*) { destroyed.push_back(caption); });
        bar->AddButton(child, 0, "");
        children.push_back(child);
    }
    TForm* a = children[0];
    TForm* b = children[1];
    activations[0].senders.clear();
    activations[1].senders.clear();

    // After this b's button moves from index 1 to 0 and c's takes index 1. Saved handlers looked
    // up by button position would now belong to the wrong child, so they have to follow the child
    // itself. a has no button any more, but its own handler must still run.
    bar->Items()->Delete(0); // a's button, behind the bar's back
    NewChild("c");
    b->SetFocus();
    a->SetFocus();
    EXPECT_EQ(activations[0].senders, std::vector<TObject*>{a});
    EXPECT_EQ(activations[1].senders, std::vector<TObject*>{b});

    // The bar goes first: every child it took over gets its own handlers back.
    const void* formerBar = bar;
    delete bar;
    for (TForm* child : {a, b}) {
        EXPECT_NE(child->OnDestroy.Target(), formerBar);
        EXPECT_NE(child->OnActivate.Target(), formerBar);
    }
    Free(a);
    Free(b);
    // One entry for each child shows that the restored handlers ran exactly once.
    EXPECT_EQ(destroyed, (std::vector<String>{"a", "b"}));
}

// ---------------------------------------------------------------------------------------
// Clicks

TEST_F(MDIButtonGroupTest, ClickRestoresAMinimisedChildAndLeavesAMaximisedOne) {
    TForm* a = NewChild("a");
    TForm* b = NewChild("b");
    a->SetWindowState(wsMinimized);
    EXPECT_EQ(bar->MinimizedCount(), 1);
    changes.clear();
    ClickButtonAt(0);
    EXPECT_EQ(a->WindowState(), wsNormal);
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(bar->ItemIndex(), 0);
    EXPECT_EQ(changes, (std::vector<int>{0, 0})); // the activation, then the click

    b->SetWindowState(wsMaximized);
    b->SetFocus();
    // Moves the selection off button 1, because a click on the button already selected does
    // nothing, as the last part of this test shows.
    a->SetFocus();
    ClickButtonAt(1);
    EXPECT_EQ(b->WindowState(), wsMaximized);
    EXPECT_EQ(frame->ActiveMDIChild(), b);

    // The selected button is not clicked again: a child minimised meanwhile stays so.
    b->SetWindowState(wsMinimized);
    changes.clear();
    ClickButtonAt(1);
    EXPECT_EQ(b->WindowState(), wsMinimized);
    EXPECT_TRUE(changes.empty());
}

// ---------------------------------------------------------------------------------------
// Operations on all children

TEST_F(MDIButtonGroupTest, MinimizeAllReachesChildrenWithoutButtons) {
    TForm* a = NewChild("a");
    TForm* loose = NewChild("loose", false);
    bar->MinimizeAll();
    EXPECT_EQ(a->WindowState(), wsMinimized);
    EXPECT_EQ(loose->WindowState(), wsMinimized);
    // Two children are minimised but the count is 1: MinimizeAll goes through the frame's
    // children, while MinimizedCount looks only at those with a button.
    EXPECT_EQ(bar->MinimizedCount(), 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(MDIButtonGroupTest, CloseAllAsksEveryChildAndFreedOnesLoseTheirButtons) {
    NewFreeingChild("a");
    TForm* loose = NewChild("loose", false);
    bool asked = false;
    loose->OnClose = TCloseEvent::FromFunction([&](TObject*, TCloseAction& action) {
        asked = true;
        action = caFree;
    });
    NewFreeingChild("c");
    bar->CloseAll();
    // The closed children are freed from the message queue, so the counts below hold only after it
    // has run.
    Application->ProcessMessages();
    EXPECT_TRUE(asked);
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(bar->Items()->Count(), 0);
    EXPECT_EQ(bar->ItemIndex(), -1);
}

TEST_F(MDIButtonGroupTest, DestroyAllIgnoresCaNoneAndPassesItOn) {
    TForm* oldest = NewChild("oldest", false); // last in focus order: visited first
    TForm* newest = NewChild("newest");
    std::vector<TCloseAction> received;
    oldest->OnClose = TCloseEvent::FromFunction([&](TObject* sender, TCloseAction& action) {
        EXPECT_EQ(sender, oldest);
        received.push_back(action);
        action = caNone;
    });
    newest->OnClose = TCloseEvent::FromFunction(
        [&](TObject*, TCloseAction& action) { received.push_back(action); });
    bar->DestroyAll();
    // One action value goes through all the handlers, starting as caFree. The first handler sets
    // it to caNone and the second receives that, yet both children are destroyed.
    EXPECT_EQ(received, (std::vector<TCloseAction>{caFree, caNone}));
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(bar->Items()->Count(), 0);
}

// ---------------------------------------------------------------------------------------
// Height

TEST_F(MDIButtonGroupTest, HeightIsOneRowOrEveryRowWithAutoSize) {
    struct Case {
        bool autoSize;
        int buttons;
        int height;
    };
    // With AutoSize the height is rows times 22 plus 2: six buttons fill one row (24), a seventh
    // starts a second (46), 13 need three (68), and none leave just the 2. Without AutoSize it
    // stays at one row, 24, whatever the count.
    const Case cases[] = {
        {false, 0, 24}, {false, 7, 24}, {false, 20, 24}, // scrolling beyond one row
        {true, 0, 2},   {true, 6, 24},  {true, 7, 46},   {true, 13, 68},
    };
    for (const Case& c : cases) {
        // Switched off before the items change, so that each case starts from the one-row height
        // and not from the size of the case before.
        bar->SetAutoSize(false);
        bar->Items()->Clear();
        for (int i = 0; i < c.buttons; ++i)
            bar->Items()->Add()->SetCaption("b");
        bar->SetAutoSize(c.autoSize);
        if (c.autoSize) { // six buttons a row
            EXPECT_EQ(bar->ClientWidth(), 630);
        }
        EXPECT_EQ(bar->Height(), c.height) << c.autoSize << " " << c.buttons;
    }
}

TEST_F(MDIButtonGroupTest, FrameAllowanceFollowsBorderAndBevels) {
    struct Case {
        TBorderStyle border;
        TBevelKind kind;
        TBevelEdges edges;
        int allowance;
    };
    // The base allowance is 2. A single border raises it to 6, and a bevel on top of that adds
    // nothing. Without a border, the top and bottom bevel edges add 2 each, so both give 6 and one
    // gives 4; left and right edges do not affect the height, and bkNone makes the edges
    // irrelevant.
    const Case cases[] = {
        {bsSingle, bkNone, {}, 6},
        {bsSingle, bkFlat, {beTop, beBottom}, 6},
        {bsNone, bkFlat, {beTop, beBottom}, 6},
        {bsNone, bkFlat, {beTop}, 4},
        {bsNone, bkTile, {beLeft, beRight}, 2},
        {bsNone, bkNone, {beTop, beBottom}, 2},
    };
    for (const Case& c : cases) {
        bar->SetBorderStyle(c.border);
        bar->SetBevelKind(c.kind);
        bar->SetBevelEdges(c.edges);
        bar->SetAutoSize(true); // no buttons: the allowance alone
        EXPECT_EQ(bar->Height(), c.allowance);
        bar->SetAutoSize(false);
        EXPECT_EQ(bar->Height(), 22 + c.allowance);
    }
}

// Three rows of six, each with its face inside the slot the hit test uses.
TEST_F(MDIButtonGroupTest, AutoSizedBarHitTestSlotsAndFacesAgree) {
    bar->SetAutoSize(true);
    for (int i = 0; i < 14; ++i)
        bar->Items()->Add()->SetCaption("c" + IntToStr(i));
    // Fourteen buttons at six a row make rows of 6, 6 and 2, so the grid check also covers a last
    // row that is partly filled.
    ASSERT_EQ(bar->RowCount(), 3);
    ExpectGridAgrees(*bar, ButtonFaceInset, 14);
}

// One row in view of four: the selected button is scrolled to as each child is added
// and when an earlier child is activated.
TEST_F(MDIButtonGroupTest, OneRowBarScrollsToTheSelectedButton) {
    // The button's rectangle shifts with the scroll position, so a row scrolled out of view has a
    // negative top or a bottom beyond the client height.
    auto selectedInView = [this] {
        const TRect r = bar->GetButtonRect(bar->ItemIndex());
        return r.Top >= 0 && r.Bottom <= bar->ClientHeight();
    };
    std::vector<TForm*> children;
    // Twenty buttons make four rows, so the bar has to scroll when the buttons at indexes 6, 12
    // and 18 are added.
    for (int i = 0; i < 20; ++i) {
        children.push_back(NewChild("c" + IntToStr(i)));
        ASSERT_EQ(bar->ItemIndex(), i);
        EXPECT_TRUE(selectedInView()) << "added " << i;
    }
    // If more than one row were in view, the checks could pass without any scrolling.
    ASSERT_EQ(bar->VisibleRowCount(), 1);
    // Scrolls back from the fourth row to the first; index 13 below then needs a scroll forward to
    // the third row (13 / 6 = 2, counted from 0).
    children[0]->SetFocus();
    ASSERT_EQ(bar->ItemIndex(), 0);
    EXPECT_TRUE(selectedInView()) << "activated";
    children[13]->SetFocus();
    ASSERT_EQ(bar->ItemIndex(), 13);
    EXPECT_TRUE(selectedInView()) << "activated";
}
