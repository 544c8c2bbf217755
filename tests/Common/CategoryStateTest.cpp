// Saving and restoring the arrangement of the category control: a round trip onto a
// control built the same way, items missing from or added to the build, and states that
// are refused whole, leaving the control as it was.
#include "CategoryInputSupport.h"
#include "Qalix_CategoryState.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A control as a program builds it on every start: C0 with 3 buttons, C1 with 2, C2 with 1.
struct TBuilt : TLoggedCategoryButtons {
    explicit TBuilt(std::vector<int> counts = {3, 2, 1}) {
        control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boAllowCopyingButtons,
                                                    boFullSize, boShowCaptions, boKeyboardReorder});
        Show(200, 300);
        AddNamedCategories(*control, counts);
        control->SetOnCopyButton(TCatButtonCopyEvent::FromFunction(
            [](TObject*, TButtonItem*, TButtonItem* copy) { copy->SetCaption("copy"); }));
    }
    void EditCaption(TBaseItem* item, const QString& text) {
        QWidget* window = Widget();
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(control->EditItem(item));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        SendText(editor, text);
        SendKey(editor, Qt::Key_Return);
    }
};

// A button moved away and back home (so its ID is no longer the one it was built with),
// a copy, a reordered and a collapsed category and two edited captions.
void Rearrange(TBuilt& built) {
    TCategoryButtonsEx& c = *built.control;
    c.MoveButton(built.Button(0, 0), built.Category(1), built.Button(1, 1));
    c.MoveButton(built.Button(1, 1), built.Category(2), nullptr);
    c.MoveButton(built.Button(2, 1), built.Category(0), built.Button(0, 0));
    c.CopyButton(built.Button(1, 0), built.Category(2), nullptr);
    c.MoveCategory(built.Category(2), built.Category(0));
    built.EditCaption(built.Button(1, 0), "Saw");
    built.EditCaption(built.Category(0), "Tools");
    built.Category(1)->SetCollapsed(true);
}

} // namespace

TEST(CategoryState, ARestoredStateGivesTheSavedArrangement) {
    TBuilt first;
    Rearrange(first);
    const std::string arranged = "Tools[C2.B0 copy] C0-[Saw C0.B1 C0.B2] C1[C1.B0 C1.B1]";
    ASSERT_EQ(Arrangement(*first.control), arranged);
    const TCategoryState state = first.control->SaveState();

    TBuilt second;
    String error;
    ASSERT_TRUE(second.control->RestoreState(state, &error)) << error;
    EXPECT_EQ(Arrangement(*second.control), arranged);
    EXPECT_EQ(second.control->SaveState(), state);
    // Again, over itself: the copy is replaced, not added a second time.
    ASSERT_TRUE(second.control->RestoreState(state));
    EXPECT_EQ(Arrangement(*second.control), arranged);
    // The program's state after its own start: nothing to take back.
    EXPECT_FALSE(second.control->CanUndo());
}

TEST(CategoryState, ItemsNotInTheBuildAreSkippedAndNewOnesStayAfterThePlacedOnes) {
    TBuilt first;
    Rearrange(first);
    const TCategoryState state = first.control->SaveState();

    // C0.B2 and the buttons of C1 are gone, C2 has a new button, and there is a new
    // category.
    TBuilt second({2, 0, 2, 1});
    second.Category(2)->Items()->Items(1)->SetCaption("new");
    ASSERT_TRUE(second.control->RestoreState(state));
    EXPECT_EQ(Arrangement(*second.control), "Tools[C2.B0 new] C0-[Saw C0.B1] C1[] C3[C3.B0]")
        << "the copy of a button that is gone goes too";

    TBuilt third({3, 2, 2});
    third.Category(2)->Items()->Items(1)->SetCaption("new");
    ASSERT_TRUE(third.control->RestoreState(state));
    EXPECT_EQ(Arrangement(*third.control),
              "Tools[C2.B0 copy new] C0-[Saw C0.B1 C0.B2] C1[C1.B0 C1.B1]");
}

TEST(CategoryState, DamagedOrForeignStatesAreRefusedWhole) {
    TBuilt saved;
    Rearrange(saved);
    const TCategoryState state = saved.control->SaveState();
    TBuilt target;
    target.control->MoveButton(target.Button(0, 2), target.Category(1), nullptr);
    target.Category(2)->SetCollapsed(true);
    const std::string before = Arrangement(*target.control);
    const TCategoryState beforeState = target.control->SaveState();
    target.LogEvents();

    auto refused = [&](const TCategoryState& bad, const std::string& reason) {
        String error;
        EXPECT_FALSE(target.control->RestoreState(bad, &error));
        EXPECT_NE(error.find(reason), String::npos) << error;
        EXPECT_EQ(Arrangement(*target.control), before);
        EXPECT_EQ(target.control->SaveState(), beforeState);
    };
    refused({}, "not a saved arrangement");
    refused(TCategoryState{'P', 'K', 3, 4, 1, 0, 0, 0, 0}, "not a saved arrangement");
    for (size_t size = 4; size < state.size(); ++size) {
        SCOPED_TRACE(size);
        refused(TCategoryState(state.begin(), state.begin() + size), "truncated");
    }
    TCategoryState longer = state;
    longer.push_back(0);
    refused(longer, "past its end");
    TCategoryState newer = state;
    newer[4] = 2;
    refused(newer, "version 2");
    for (size_t at = 5; at < state.size(); ++at) {
        SCOPED_TRACE(at);
        TCategoryState flipped = state;
        flipped[at] ^= 0x10;
        String error;
        EXPECT_FALSE(target.control->RestoreState(flipped, &error));
        EXPECT_EQ(Arrangement(*target.control), before);
    }
    // Intact, but naming a category twice.
    TSavedArrangement twice;
    twice.Categories.resize(2);
    twice.Categories[0].ID = twice.Categories[1].ID = 1;
    refused(EncodeArrangement(twice), "corrupted");
    // A count larger than the bytes that follow.
    refused(SealArrangement({0xFF, 0xFF, 0, 0}), "corrupted");
    EXPECT_EQ(target.log, std::vector<std::string>{});
}
