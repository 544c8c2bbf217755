// Keyboard navigation of the category control, with keys sent through the host window's
// Qt event path: stepping by button, row and page across categories in both flows,
// Home and End, Enter, and expanding and collapsing from the keyboard.
#include "CategoryInputSupport.h"

#include "HostServices.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

// Three columns: C0 with 7 buttons (a short last row), C1 with 3, C2 with none and C3
// with 2, collapsed.
class CategoryKeys : public testing::Test, public TLoggedCategoryButtons {
protected:
    // Read by the key state hook below, so a test can hold Ctrl without a real keyboard.
    bool ctrlHeld = false;

    void SetUp() override {
        // The control may ask for the state of a key apart from the event it receives. The high
        // bit, 0x8000, means that the key is down. The hook refers to this fixture, so TearDown
        // must remove it before the fixture is gone.
        HostServices().KeyState = [this](int key) -> short {
            return key == VK_CONTROL && ctrlHeld ? static_cast<short>(0x8000) : 0;
        };
        Show(300, 400);
        // Needs the client width, so it follows Show. The division rounds down, which lets three
        // buttons fit beside the margin; the assertion below guards the row arithmetic of the
        // tests.
        control->SetButtonWidth((control->ClientWidth() - control->SideMargin()) / 3);
        ASSERT_EQ(control->ColumnCount(), 3);
        AddNamedCategories(*control, {7, 3, 0, 2});
        // Done before logging starts, so that this collapse is not in the log.
        Category(3)->SetCollapsed(true);
        LogEvents();
    }
    void TearDown() override { ResetHostServices(); }

    // Searches by caption, each category before its own buttons. An unknown name gives null, which
    // is how "none" comes to mean no item.
    TBaseItem* Find(const std::string& name) const {
        TButtonCategories* categories = control->Categories();
        for (int c = 0; c < categories->Count(); ++c) {
            TButtonCategory* category = categories->Items(c);
            if (category->Caption() == name) return category;
            for (int b = 0; b < category->Items()->Count(); ++b)
                if (category->Items()->Items(b)->Caption() == name)
                    return category->Items()->Items(b);
        }
        return nullptr;
    }
    // Selection and focus are both cleared first, because keys start from the focused item when
    // nothing is selected, and "none" must really mean neither. The log is emptied last to drop
    // the events of this preparation.
    void Start(const std::string& name) {
        control->SelectItem(nullptr);
        control->SetFocusedItem(nullptr);
        control->SelectItem(Find(name));
        log.clear();
    }
    // Ctrl is reported both in the event's modifiers and through the key state, then released for
    // the keys that follow.
    void CtrlKey(int key) {
        ctrlHeld = true;
        Key(key, Qt::ControlModifier);
        ctrlHeld = false;
    }
    std::string Selected() const { return NameOf(control->SelectedItem()); }
};

} // namespace

TEST_F(CategoryKeys, StepsThroughButtonsRowsAndHeaders) {
    struct Case {
        const char* from;
        int key;
        const char* to;
    };
    // C0 stands in rows B0 to B2, B3 to B5 and B6 alone. Down from B1 adds three and gives B4;
    // from B4 it would give B7, which does not exist, so it goes on to header C1 and not to B6. Up
    // from a header takes the last button of the category before it, or its header if it is empty.
    // No row folds a category, so the rows do not influence each other.
    const Case cases[] = {
        {"none", Qt::Key_Down, "C0"},     {"none", Qt::Key_Up, "C0"},
        {"none", Qt::Key_Left, "none"},   {"none", Qt::Key_Right, "none"},
        {"C0", Qt::Key_Down, "C0.B0"},    {"C2", Qt::Key_Down, "C3"},
        {"C3", Qt::Key_Down, "C3"},       {"C1", Qt::Key_Up, "C0.B6"},
        {"C3", Qt::Key_Up, "C2"},         {"C0", Qt::Key_Up, "C0"},
        {"C0.B1", Qt::Key_Down, "C0.B4"}, {"C0.B4", Qt::Key_Down, "C1"},
        {"C0.B6", Qt::Key_Down, "C1"},    {"C0.B1", Qt::Key_Up, "C0"},
        {"C0.B5", Qt::Key_Up, "C0.B2"},   {"C0.B1", Qt::Key_Left, "C0.B0"},
        {"C0.B0", Qt::Key_Left, "C0"},    {"C0.B1", Qt::Key_Right, "C0.B2"},
        {"C0.B6", Qt::Key_Right, "C1"},   {"C1.B2", Qt::Key_Home, "C0"},
        {"C0", Qt::Key_End, "C3"},        {"C2", Qt::Key_Right, "C3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        Start(c.from);
        Key(c.key);
        EXPECT_EQ(Selected(), c.to);
    }
}

// Clearing the selection leaves the focus on B1, so Down lands three further, on B4.
TEST_F(CategoryKeys, NothingSelectedStartsFromTheFocusedItem) {
    Start("C0.B1");
    control->SelectItem(nullptr);
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), "C0.B4");
}

// With C3 collapsed, as in the table above, End stops at its header; expanded, it goes on to the
// last button.
TEST_F(CategoryKeys, EndReachesTheLastButtonOfAnExpandedLastCategory) {
    Category(3)->SetCollapsed(false);
    Start("C0");
    Key(Qt::Key_End);
    EXPECT_EQ(Selected(), "C3.B1");
}

TEST_F(CategoryKeys, LeftCollapsesAHeaderThenLeavesItAndRightOnlyExpands) {
    Start("C1");
    Key(Qt::Key_Left);
    EXPECT_TRUE(Category(1)->Collapsed());
    EXPECT_EQ(Selected(), "C1");
    // The same key again: the header is already folded, so the selection now moves back to the
    // last button before it.
    Key(Qt::Key_Left);
    EXPECT_EQ(Selected(), "C0.B6");
    Start("C1");
    Key(Qt::Key_Right);
    EXPECT_FALSE(Category(1)->Collapsed());
    EXPECT_EQ(Selected(), "C1");
    // Start emptied the log, so this one entry is the expansion; Right has not moved the selection
    // as well.
    EXPECT_EQ(log, (Log{"collapse:C1"}));
}

TEST_F(CategoryKeys, CtrlWithTheHorizontalArrowsFoldsTheCategoryOfAButton) {
    // Without Ctrl, Left on this button would move to the header instead of folding.
    Start("C1.B0");
    CtrlKey(Qt::Key_Left);
    EXPECT_TRUE(Category(1)->Collapsed());
    EXPECT_EQ(Selected(), "C1.B0") << "stays selected while hidden";
    CtrlKey(Qt::Key_Right);
    EXPECT_FALSE(Category(1)->Collapsed());
    EXPECT_EQ(Selected(), "C1.B0");
}

TEST_F(CategoryKeys, EnterClicksAButtonExpandingItsCategoryButNotACategory) {
    Category(3)->SetCollapsed(false);
    Start("C3.B1");
    // Collapsed after the button was selected, so that the selection is a hidden button when Enter
    // arrives.
    Category(3)->SetCollapsed(true);
    log.clear();
    Key(Qt::Key_Return);
    EXPECT_FALSE(Category(3)->Collapsed());
    // The order counts: the category opens first, then the click is reported.
    EXPECT_EQ(log, (Log{"collapse:C3", "button:C3.B1"}));
    Start("C1");
    Key(Qt::Key_Enter);
    EXPECT_TRUE(log.empty());
}

TEST_F(CategoryKeys, KeypadKeysExpandAndCollapse) {
    Category(1)->SetCollapsed(true);
    Start("C0");
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    // C0 and C2 are open already and give no event.
    EXPECT_EQ(log, (Log{"collapse:C1", "collapse:C3"})) << "each collapsed one, in order";
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(Category(0)->Collapsed());
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(Category(0)->Collapsed());
    Key(Qt::Key_Minus); // the minus of the main keyboard is not a navigation key
    EXPECT_FALSE(Category(0)->Collapsed());
    Start("C0.B0");
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FALSE(Category(0)->Collapsed()) << "only a category folds";
}

TEST_F(CategoryKeys, NavigationKeysSkipOnKeyDownAndEndHotTrackingQuietly) {
    std::vector<unsigned short> keyDowns;
    control->OnKeyDown = TKeyEvent::FromFunction(
        [&](TObject*, unsigned short& key, TShiftState) { keyDowns.push_back(key); });
    // Makes B0 the hot button first, so there is hot tracking to end. Start then empties the log,
    // which removes the event of this move.
    MoveTo(At(Button(0, 0)));
    Start("C0");
    Key(Qt::Key_Down);
    Key(Qt::Key_A);
    // Down was taken as a navigation key and never reached the handler; A did.
    EXPECT_EQ(keyDowns, std::vector<unsigned short>{'A'});
    EXPECT_EQ(control->HotButton(), nullptr);
    // There is no "hot:none" entry: the hot button is dropped without an event.
    EXPECT_EQ(log, (Log{"select:C0.B0"}));
}

// Full size leaves one column, so Down goes from B3 to B4 and not to B6, and Left goes straight to
// the header since there is no button beside it.
TEST_F(CategoryKeys, OneColumnStepsToTheHeaderOnLeftAndByOneOnDown) {
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boFullSize});
    Start("C0.B3");
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), "C0.B4");
    Key(Qt::Key_Left);
    EXPECT_EQ(Selected(), "C0");
}

TEST_F(CategoryKeys, HorizontalFlowStepsByTheButtonsAcrossACategory) {
    control->SetButtonFlow(cbfHorizontal);
    Start("C0.B0");
    // The row length depends on the width of the category here, so it is taken from the control
    // and checked against the widths rather than written down.
    const int row = control->RowLength(Category(0));
    ASSERT_EQ(row, control->GetItemRect(Category(0)).Width() / control->ButtonWidth());
    Key(Qt::Key_Down);
    // With a row of 4, Down from B0 gives B4. With 7 or more, all buttons are in one row and the
    // step leaves the category.
    EXPECT_EQ(Selected(), row >= 7 ? "C1" : "C0.B" + std::to_string(row));
}

// One column of 24-pixel buttons in a client 150 high; the first category's buttons
// start at 3.
TEST(CategoryPageKeys, PageDownAndUpMoveByTheClientHeight) {
    TLoggedCategoryButtons fixture;
    TRecordingCategoryButtons& control = *fixture.control;
    fixture.Show(200, 150);
    control.SetButtonOptions(control.ButtonOptions() + TCatButtonOptions{boFullSize});
    AddNamedCategories(control, {20, 2});
    fixture.Category(1)->SetCollapsed(true);
    TRect frame, buttons;
    control.GetCategoryRects(fixture.Category(0), 0, frame, buttons);
    // The page sums below start from this value.
    ASSERT_EQ(buttons.Top, 3);
    control.SelectItem(fixture.Button(0, 0));
    fixture.Key(Qt::Key_PageDown);
    // B0 starts at 3, and 150 further down is 153. That lies in row 6, which covers 147 to 171,
    // and the selection goes to the one after it, B7.
    EXPECT_EQ(NameOf(control.SelectedItem()), "C0.B7");
    fixture.Key(Qt::Key_PageUp);
    // B7 starts at 171, and 150 further up is 21. That lies in row 0, and again the one after it
    // is taken, B1.
    EXPECT_EQ(NameOf(control.SelectedItem()), "C0.B1");
    control.SelectItem(fixture.Button(0, 19));
    fixture.Key(Qt::Key_PageDown);
    EXPECT_EQ(NameOf(control.SelectedItem()), "C1") << "a collapsed category at the end";
    fixture.Key(Qt::Key_Home);
    fixture.Key(Qt::Key_PageUp);
    EXPECT_EQ(NameOf(control.SelectedItem()), "C0") << "on a header";
}

// Paging measures along Y in horizontal flow too. Client 300 wide and, under the scroll
// bar, about 134 high; buttons 40 x 24 with the header above: four rows, so C0's 88
// buttons stand 22 to a row, and full size counts one column. Page Down from C0.B0:
// P = height + 17 lies in C0, whose buttons start at 17: Y = height + 1, I = 5 + 1 (across
// the flow, P = 317 would give I = 13). Page Up from there falls above the first buttons:
// the category.
TEST(CategoryPageKeys, HorizontalFlowPagesWithTheVerticalMeasures) {
    TLoggedCategoryButtons fixture;
    TRecordingCategoryButtons& control = *fixture.control;
    // The flow, options and width are set before the window exists, so the layout is first made
    // with them.
    control.SetButtonFlow(cbfHorizontal);
    control.SetButtonOptions({boShowCaptions, boFullSize});
    control.SetButtonWidth(40);
    fixture.Show(300, 150);
    AddNamedCategories(control, {88});
    ASSERT_EQ(control.CaptionHeight(), 13);
    ASSERT_GT(control.ScrollMax(), 0);
    // Any height from 120 to 139 gives the same result: height + 1 divided by 24 is 5 throughout,
    // so the exact size of the scroll bar does not matter.
    ASSERT_GE(control.ClientHeight(), 120);
    ASSERT_LT(control.ClientHeight(), 140);
    // Button 22 opens the second row: 17 + 24 = 41. This confirms 22 buttons to a row.
    ASSERT_EQ(control.GetItemRect(fixture.Button(0, 22)).Top, 41);
    control.SelectItem(fixture.Button(0, 0));
    fixture.Key(Qt::Key_PageDown);
    EXPECT_EQ(NameOf(control.SelectedItem()), "C0.B6");
    fixture.Key(Qt::Key_PageUp);
    EXPECT_EQ(NameOf(control.SelectedItem()), "C0");
}

// Tries the keys that need a first, last, next or selected item in a control that has none.
// Nothing may be selected and no event may fire.
TEST(CategoryNoCategories, KeysFindNothing) {
    TLoggedCategoryButtons fixture;
    fixture.Show(200, 150);
    fixture.LogEvents();
    for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up,
                    Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return})
        fixture.Key(key);
    EXPECT_EQ(fixture.control->SelectedItem(), nullptr);
    EXPECT_TRUE(fixture.log.empty());
}
