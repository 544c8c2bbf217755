// Rearranging the category control from the keyboard and taking changes back, with keys,
// drags and edits sent through the host window's Qt event path: the orders and events
// the keys give, refusals, collapse and expand all, undo and redo mixed across moves,
// copies, category reorders, drags and edits, the bound on the history and its clearing
// when the program changes the items.
#include "CategoryInputSupport.h"

#include "DragDrop.h"
#include "HostServices.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <set>

using Log = std::vector<std::string>;

namespace {

// DragAndDrop makes its first move exactly this long, so the fixture's drag threshold and the
// simulated pointer travel stay in step.
constexpr int kThreshold = 4;

// One column of full-width buttons: C0 with 3 buttons, C1 with 2, C2 with none. Reordering,
// copying and the keyboard's rearranging are on. Moves, copies and category reorders are
// logged; the pointer and the held keys are the test's, for drags.
class CategoryRearrange : public testing::Test, public TLoggedCategoryButtons {
protected:
    // Also called by hand from the test that rebuilds the control after a handler has freed it, so
    // it must set up everything that a fresh control needs.
    void SetUp() override {
        // The service lambdas capture the fixture and read cursor and held at the time of the
        // call, so a test steers the pointer and keys by changing those fields.
        HostServices().CursorPos = [this] { return cursor; };
        HostServices().DragThreshold = [] { return kThreshold; };
        // A negative result has the high bit set, which is how a Win32 key state marks a key as
        // down; -1 therefore means held and 0 means up.
        HostServices().KeyState = [this](int key) -> short { return held.count(key) ? -1 : 0; };
        control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boAllowCopyingButtons,
                                                    boFullSize, boShowCaptions, boKeyboardReorder});
        Show(200, 400);
        control->Show();
        // EditCaption finds the editor through the application's focus widget, which depends on
        // the window being active.
        QApplication::setActiveWindow(Widget());
        AddNamedCategories(*control, {3, 2, 0});
        control->SetOnReorderButton(TCatButtonReorderEvent::FromFunction(
            [this](TObject*, TButtonItem* b, TButtonCategory* from, TButtonCategory* to) {
                // The log entry comes before the test's own hook because the hook may free the
                // control, and the button and category names could not be read after that. Nothing
                // may be added after the hook that touches the control.
                log.push_back("reorder:" + NameOf(b) + ":" + NameOf(from) + ">" + NameOf(to));
                if (onReorder) onReorder(b);
            }));
        control->SetOnCopyButton(
            TCatButtonCopyEvent::FromFunction([this](TObject*, TButtonItem* b, TButtonItem* copy) {
                // The apostrophe tells a copy from its original in the arrangement strings: a copy
                // of C1.B0 shows as C1.B0', and a copy of that copy as C1.B0''.
                log.push_back("copy:" + NameOf(b));
                copy->SetCaption(copy->Caption() + "'");
            }));
        control->SetOnReorderCategory(TCategoryReorderEvent::FromFunction(
            [this](TObject*, TButtonCategory* c, TButtonCategory* t) {
                log.push_back("reordercat:" + NameOf(c) + ">" + NameOf(t));
            }));
    }
    void TearDown() override {
        // A drag still under way is ended while the control exists, and the control goes before
        // the host services are reset. The control may already be null here, which reset accepts.
        DragCancel();
        control.reset();
        ResetHostServices();
    }

    // The log is cleared after selecting, so a test sees only the events caused by what it does
    // next.
    void Select(TBaseItem* item) {
        control->SelectItem(item);
        log.clear();
    }
    void AltKey(int key, Qt::KeyboardModifiers more = {}) { Key(key, Qt::AltModifier | more); }
    void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void RedoKey() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // Takes client coordinates of the control and stores screen coordinates, since that is what
    // the cursor service hands out.
    void PointTo(QPoint p) { cursor = control->ClientToScreen({p.x(), p.y()}); }
    // Press, a move past the threshold, the move to the target and the release, with
    // Ctrl held throughout when copying.
    void DragAndDrop(QPoint from, QPoint to, bool copying = false) {
        // The pointer and key state are changed before the event that goes with them, so a handler
        // asking the host services sees a state that matches the event. The left button leaves
        // held before the release is sent, while Ctrl stays until after it, so the drop still
        // counts as a copy.
        if (copying) held.insert(VK_CONTROL);
        PointTo(from);
        held.insert(VK_LBUTTON);
        Press(from);
        PointTo(from + QPoint(0, kThreshold));
        DragTo(Widget(), from + QPoint(0, kThreshold));
        PointTo(to);
        DragTo(Widget(), to);
        held.erase(VK_LBUTTON);
        Release(to);
        held.erase(VK_CONTROL);
    }
    // Three pixels below the top edge lies in the upper half of a row, where a drop puts the
    // dragged button before the item: C0.B2 dropped there on C1.B1 ends up between C1.B0 and
    // C1.B1.
    QPoint UpperHalf(const TBaseItem* item) const {
        const TRect r = control->GetItemRect(item);
        return {(r.Left + r.Right) / 2, r.Top + 3};
    }
    // Types a new caption over the item's and commits it with Enter.
    void EditCaption(TBaseItem* item, const QString& text) {
        // A failed assertion in this helper returns only from the helper; the calling test runs on
        // and fails at its next check of the arrangement.
        ASSERT_TRUE(control->EditItem(item));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        SendText(editor, text);
        SendKey(editor, Qt::Key_Return);
    }

    TPoint cursor;
    // Virtual key codes that count as down. DragAndDrop takes out again what it puts in.
    std::set<int> held;
    // Runs at the end of the reorder handler when a test has set it; when empty, moves are just
    // logged.
    std::function<void(TButtonItem*)> onReorder;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Keys

TEST_F(CategoryRearrange, KeysMoveAndCopyTheSelectedItemWithTheEventsOfADrag) {
    // The selected item is given by caption, which may name a category or a button. The modifiers
    // come on top of Alt, so Shift here means Alt+Shift, the copying key.
    struct Case {
        const char* selected;
        int key;
        Qt::KeyboardModifiers more;
        const char* arrangement;
        Log events;
    };
    // A move within a category logs the reorder alone. A move across a boundary drops the
    // selection first and restores it afterwards: C0.B2 moved down logs select:none, then the
    // reorder from C0 to C1, then select:C0.B2. Cases with an empty log are refusals, such as the
    // first button moved up, the last category moved down, or a copy asked for while a category is
    // selected.
    const Case cases[] = {
        {"C0.B0",
         Qt::Key_Down,
         {},
         "C0[C0.B1 C0.B0 C0.B2] C1[C1.B0 C1.B1] C2[]",
         {"reorder:C0.B0:C0>C0"}},
        {"C0.B1",
         Qt::Key_Up,
         {},
         "C0[C0.B1 C0.B0 C0.B2] C1[C1.B0 C1.B1] C2[]",
         {"reorder:C0.B1:C0>C0"}},
        // Across the end of a category: first in the next one, last in the previous one.
        {"C0.B2",
         Qt::Key_Down,
         {},
         "C0[C0.B0 C0.B1] C1[C0.B2 C1.B0 C1.B1] C2[]",
         {"select:none", "reorder:C0.B2:C0>C1", "select:C0.B2"}},
        {"C1.B0",
         Qt::Key_Up,
         {},
         "C0[C0.B0 C0.B1 C0.B2 C1.B0] C1[C1.B1] C2[]",
         {"select:none", "reorder:C1.B0:C1>C0", "select:C1.B0"}},
        {"C1.B1",
         Qt::Key_Down,
         {},
         "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0] C2[C1.B1]",
         {"select:none", "reorder:C1.B1:C1>C2", "select:C1.B1"}},
        {"C0.B0", Qt::Key_Up, {}, "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]", {}},
        {"C1", Qt::Key_Up, {}, "C1[C1.B0 C1.B1] C0[C0.B0 C0.B1 C0.B2] C2[]", {"reordercat:C1>C0"}},
        {"C0",
         Qt::Key_Down,
         {},
         "C1[C1.B0 C1.B1] C0[C0.B0 C0.B1 C0.B2] C2[]",
         {"reordercat:C0>C1"}},
        {"C2", Qt::Key_Down, {}, "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]", {}},
        // Copies go next to the button, which stays selected.
        {"C0.B1",
         Qt::Key_Down,
         Qt::ShiftModifier,
         "C0[C0.B0 C0.B1 C0.B1' C0.B2] C1[C1.B0 C1.B1] C2[]",
         {"copy:C0.B1"}},
        {"C0.B1",
         Qt::Key_Up,
         Qt::ShiftModifier,
         "C0[C0.B0 C0.B1' C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]",
         {"copy:C0.B1"}},
        {"C0", Qt::Key_Down, Qt::ShiftModifier, "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]", {}},
    };
    LogEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected + std::string(" key ") + std::to_string(c.key));
        // The items are rebuilt for each case, so no case depends on the order that the one before
        // it left behind.
        control->Categories()->Clear();
        AddNamedCategories(*control, {3, 2, 0});
        TBaseItem* item = nullptr;
        // Captions are unique in the fresh arrangement, so one search over categories and their
        // buttons finds the item whichever kind it is.
        for (int i = 0; i < 3 && !item; ++i) {
            if (Category(i)->Caption() == c.selected) item = Category(i);
            for (int b = 0; b < Category(i)->Items()->Count(); ++b)
                if (Button(i, b)->Caption() == c.selected) item = Button(i, b);
        }
        ASSERT_NE(item, nullptr);
        Select(item);
        AltKey(c.key, c.more);
        EXPECT_EQ(Arrangement(*control), c.arrangement);
        // Category selection entries are dropped, so the expected logs cover only button
        // selection, moves and copies.
        std::erase_if(log, [](const std::string& e) { return e.starts_with("selectcat:"); });
        EXPECT_EQ(log, c.events);
        // Compares pointers: the moved item is still the same object and still selected, and after
        // a copy the selection is on the original.
        EXPECT_EQ(control->SelectedItem(), item);
    }
}

TEST_F(CategoryRearrange, MovingIntoACollapsedCategoryExpandsItFirst) {
    // Done before logging starts, so the only collapse entry in the log is the one the key causes.
    // That entry reports a change of state in either direction; here it stands for the expansion.
    Category(1)->SetCollapsed(true);
    LogEvents();
    Select(Button(0, 2));
    AltKey(Qt::Key_Down);
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1] C1[C0.B2 C1.B0 C1.B1] C2[]");
    EXPECT_EQ(log, (Log{"collapse:C1", "select:none", "reorder:C0.B2:C0>C1", "select:C0.B2"}));
}

TEST_F(CategoryRearrange, KeysMoveNothingWithoutTheirOptions) {
    struct Case {
        const char* what;
        TCatButtonOptions without;
        Qt::KeyboardModifiers more;
    };
    const Case cases[] = {
        {"keyboard rearranging off", {boKeyboardReorder}, {}},
        {"reordering off", {boAllowReorder}, {}},
        {"copying off", {boAllowCopyingButtons}, Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The full set is put back at the end of each pass, so each case lacks exactly one option.
        const TCatButtonOptions options = control->ButtonOptions();
        control->SetButtonOptions(options - c.without);
        // Selected afresh in each pass because a refused key can still act as a plain arrow and
        // leave the selection on C0.B1.
        Select(Button(0, 0));
        AltKey(Qt::Key_Down, c.more);
        EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
        EXPECT_EQ(log, Log{});
        control->SetButtonOptions(options);
    }
    // Without the option Alt+Down is the plain arrow.
    control->SetButtonOptions(control->ButtonOptions() - TCatButtonOptions{boKeyboardReorder});
    Select(Button(0, 0));
    AltKey(Qt::Key_Down);
    EXPECT_EQ(control->SelectedItem(), Button(0, 1));
}

TEST_F(CategoryRearrange, AMoveAHandlerPutsBackLeavesNothingToUndo) {
    // The key takes C0.B0 from index 0 to 1 and the handler returns it to 0. The index check keeps
    // the handler from acting on a button that is already first.
    onReorder = [this](TButtonItem* moved) {
        if (moved->Index() != 0) moved->SetIndex(0);
    };
    Select(Button(0, 0));
    AltKey(Qt::Key_Down);
    EXPECT_EQ(log, (Log{"reorder:C0.B0:C0>C0"}));
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
    // The order is what it was before the key, so an undo step would have nothing to reverse.
    EXPECT_FALSE(control->CanUndo());
}

TEST_F(CategoryRearrange, AHandlerFreeingTheControlEndsTheMoveAndItsUndo) {
    // The control is destroyed inside its own event, while its key handling is still on the stack.
    // The code that raised the event must notice this and touch no member afterwards.
    onReorder = [this](TButtonItem*) { control.reset(); };
    Select(Button(0, 2));
    AltKey(Qt::Key_Down);
    EXPECT_EQ(control, nullptr);

    // The handlers and options went with the old control, so a new one is made and SetUp is run
    // again. The hook is cleared first, so that the next move completes and leaves a step to undo.
    control = std::make_unique<TRecordingCategoryButtons>(nullptr);
    onReorder = nullptr;
    SetUp();
    Select(Button(0, 0));
    AltKey(Qt::Key_Down);
    // The hook is set again only after the move, so it is the undo that frees the control. This
    // also shows that taking back a move raises the reorder event.
    onReorder = [this](TButtonItem*) { control.reset(); };
    UndoKey();
    EXPECT_EQ(control, nullptr);
}

TEST_F(CategoryRearrange, AltLeftAndRightCollapseAndExpandAll) {
    // C1 starts out collapsed, so collapsing all changes only C0 and C2, while expanding all
    // changes all three: five log entries, not six.
    Category(1)->SetCollapsed(true);
    LogEvents();
    Select(Button(0, 0));
    AltKey(Qt::Key_Left);
    EXPECT_EQ(Arrangement(*control), "C0-[C0.B0 C0.B1 C0.B2] C1-[C1.B0 C1.B1] C2-[]");
    AltKey(Qt::Key_Right);
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
    // Once per category that changed, as the setter reports it.
    EXPECT_EQ(log,
              (Log{"collapse:C0", "collapse:C2", "collapse:C0", "collapse:C1", "collapse:C2"}));
    // The selected button is hidden while its category is collapsed, yet the selection survives
    // both keys.
    EXPECT_EQ(control->SelectedItem(), Button(0, 0));
}

// ---------------------------------------------------------------------------------------
// Undo and redo

TEST_F(CategoryRearrange, UndoAndRedoTakeBackKeysDragsCopiesAndEditsInTurn) {
    const std::string built = Arrangement(*control);
    // Holds the arrangement before the first step and after each one: six steps give seven
    // entries, and the undo and redo loops compare against them by index.
    std::vector<std::string> states{built};
    Select(Button(0, 0));
    AltKey(Qt::Key_Down); // C0.B0 after C0.B1
    states.push_back(Arrangement(*control));
    // The drop is on the upper half of C1.B1, so C1 becomes C1.B0, C0.B2, C1.B1.
    DragAndDrop(UpperHalf(Button(0, 2)), UpperHalf(Button(1, 1))); // C0.B2 into C1
    states.push_back(Arrangement(*control));
    Select(Button(1, 0));
    AltKey(Qt::Key_Up, Qt::ShiftModifier); // a copy of C1.B0 before it
    states.push_back(Arrangement(*control));
    // With copying on, the button dragged is the copy made by the key, C1.B0', so the new button
    // at the head of C0 is captioned C1.B0''.
    DragAndDrop(UpperHalf(Button(1, 0)), UpperHalf(Button(0, 0)), true); // the copy copied
    states.push_back(Arrangement(*control));
    // The copy now stands first in C0, so index 1 is C0.B1, whose caption becomes Edited.
    EditCaption(Button(0, 1), "Edited");
    states.push_back(Arrangement(*control));
    Select(Category(2));
    AltKey(Qt::Key_Up);
    states.push_back(Arrangement(*control));
    ASSERT_EQ(states.back(), "C0[C1.B0'' Edited C0.B0] C2[] C1[C1.B0' C1.B0 C0.B2 C1.B1]");

    // Walks back from the newest state: the first undo, with i at 6, must give states[5], and the
    // last, with i at 1, must give the arrangement first built.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(control->CanUndo());
        UndoKey();
        EXPECT_EQ(Arrangement(*control), states[i - 1]) << "undo " << states.size() - i;
    }
    EXPECT_FALSE(control->CanUndo());
    // Undoing logs events of its own; they are cleared so that the check at the end sees only what
    // redo raises.
    log.clear();
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(control->CanRedo());
        RedoKey();
        EXPECT_EQ(Arrangement(*control), states[i]) << "redo " << i;
    }
    EXPECT_FALSE(control->CanRedo());
    // The program hears of moves made again as of the moves themselves; copies come back
    // as they were, without a second copy event.
    EXPECT_EQ(log, (Log{"reorder:C0.B0:C0>C0", "reorder:C0.B2:C0>C1", "reordercat:C2>C1"}));
}

TEST_F(CategoryRearrange, ACopyTakenBackIsTheSameButtonWhenMadeAgain) {
    Select(Button(0, 0));
    AltKey(Qt::Key_Down, Qt::ShiftModifier);
    // The pointer is kept across undo and redo and compared at the end, so a copy taken back must
    // stay alive for the history to put the same object in place again.
    TButtonItem* copy = Button(0, 1);
    Select(copy);
    AltKey(Qt::Key_Down);
    ASSERT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B0' C0.B2] C1[C1.B0 C1.B1] C2[]");
    // The first undo moves the copy from index 2 back to 1, and the second takes it out of the
    // category.
    control->Undo();
    control->Undo();
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
    EXPECT_EQ(control->SelectedItem(), Button(0, 0)) << "the original, in place of its copy";
    control->Redo();
    control->Redo();
    EXPECT_EQ(Button(0, 2), copy);
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B0' C0.B2] C1[C1.B0 C1.B1] C2[]");
}

TEST_F(CategoryRearrange, TheHistoryKeepsTheLastHundredSteps) {
    Select(Button(0, 0));
    // Even passes move C0.B0 down and odd ones move it up, so each key really moves the button and
    // counts as a step. The surplus of 5 is odd, so the oldest state still reachable differs from
    // the arrangement first built.
    for (int i = 0; i < TCategoryButtonsEx::UndoLimit + 5; ++i)
        AltKey(i % 2 ? Qt::Key_Up : Qt::Key_Down);
    int undone = 0;
    // Undo returns false once nothing is left, which ends the loop with the number of steps the
    // history held.
    while (control->Undo())
        ++undone;
    EXPECT_EQ(undone, TCategoryButtonsEx::UndoLimit);
    // 105 moves down and up leave C0.B0 second; undoing the last 100 leaves the first 5.
    EXPECT_EQ(Arrangement(*control), "C0[C0.B1 C0.B0 C0.B2] C1[C1.B0 C1.B1] C2[]");
}

TEST_F(CategoryRearrange, AChangeByTheProgramClearsTheHistory) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas look the items up when called, since each case rebuilds them and earlier
    // pointers would no longer be valid.
    const Case cases[] = {
        {"a button added", [this] { Category(1)->Items()->Add(); }},
        {"a button deleted", [this] { Category(1)->Items()->Delete(0); }},
        {"a category deleted", [this] { control->Categories()->Delete(2); }},
        {"a button moved", [this] { Button(0, 1)->SetIndex(0); }},
        {"a category moved", [this] { Category(2)->SetIndex(0); }},
        {"the items cleared", [this] { control->Categories()->Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->Categories()->Clear();
        AddNamedCategories(*control, {3, 2, 0});
        // Two moves and one undo leave a step in each direction, so the case shows that both the
        // undo and the redo side are cleared. C0 then reads C0.B1, C0.B0, C0.B2; moving the button
        // at index 1 to 0 restores the order first built, and even that clears the history.
        Select(Button(0, 0));
        AltKey(Qt::Key_Down);
        AltKey(Qt::Key_Down);
        UndoKey();
        ASSERT_TRUE(control->CanUndo());
        ASSERT_TRUE(control->CanRedo());
        c.change();
        // Taken after the change, so the undo key sent below must leave the program's arrangement
        // exactly as it is.
        const std::string changed = Arrangement(*control);
        EXPECT_FALSE(control->CanUndo());
        EXPECT_FALSE(control->CanRedo());
        UndoKey();
        EXPECT_EQ(Arrangement(*control), changed);
    }
}

TEST_F(CategoryRearrange, EditsAreTakenBackButTheProgramsCaptionsAreNot) {
    EditCaption(Category(0), "Tools");
    EditCaption(Button(1, 0), "Saw");
    ASSERT_EQ(Arrangement(*control), "Tools[C0.B0 C0.B1 C0.B2] C1[Saw C1.B1] C2[]");
    // The two undos go from newest to oldest: first Saw turns back into C1.B0, then Tools into C0.
    UndoKey();
    UndoKey();
    EXPECT_EQ(Arrangement(*control), "C0[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
    // Redo follows the order in which the edits were made, so a single one brings back Tools while
    // C1.B0 keeps its old caption.
    RedoKey();
    EXPECT_EQ(Arrangement(*control), "Tools[C0.B0 C0.B1 C0.B2] C1[C1.B0 C1.B1] C2[]");
}
