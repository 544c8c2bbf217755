/*
 * Checks where a category button control places its headers, buttons and scroll range, and that
 * hit tests and painting agree with those places. Many expected figures are derived from the
 * measured caption height, so they hold for other fonts too. The fixture tests call Show, which
 * sizes the window and measures that height, before they add categories and compare positions,
 * rectangles or scroll state. The scrolling and grid tests build a recording control for each
 * table row instead, and compare what was painted with what the layout reports.
 */
#include "CategoryTestSupport.h"

#include "Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so options, categories and scroll position don't
// carry over. h stays 0 until Show has run, so a test has to call Show before it derives a figure
// from h.
class CategoryLayout : public testing::Test {
protected:
    TRecordingCategoryButtons control{nullptr};
    // The measured height of "Wg" drives every figure below (13 for Tahoma -11).
    int h = 0;

    // Sizes the window by its client area, because the column and row formulas start from client
    // sizes and not from outer bounds. A failed ASSERT here leaves only Show itself; the calling
    // test body still goes on.
    void Show(int clientWidth, int clientHeight) {
        ShowWithClient(control, clientWidth, clientHeight);
        ASSERT_EQ(control.ClientWidth(), clientWidth);
        h = control.CaptionHeight();
        ASSERT_GT(h, 0);
    }
};

} // namespace

// With h 13 the side margin is 22, so seven columns fit, ten buttons take two rows and the first
// category ends at 53. The collapsed second one then runs from 53 to 71, which is h + 5 pixels.
TEST_F(CategoryLayout, VerticalFlowWorkedExample) {
    Show(200, 150);
    TButtonCategory* first = AddCategory(control, 10);
    TButtonCategory* second = AddCategory(control, 3);
    second->SetCollapsed(true);

    EXPECT_EQ(control.HeaderSize(), h + 1);
    EXPECT_EQ(control.ScrollStep(), 24);
    EXPECT_EQ(control.SideMargin(), h + 9);
    // The division truncates, so a column that fits only in part isn't counted: (200 - 22) / 24
    // gives 7 and leaves 10 pixels.
    const int columns = (200 - (h + 9)) / 24;
    EXPECT_EQ(control.ColumnCount(), columns);
    // Rounds up, since a short last row takes a full row height: 10 buttons in 7 columns are one
    // full row and a remainder of 3, so 2 rows.
    const int rows = 10 / columns + (10 % columns ? 1 : 0);
    const int extent = rows * 24 + 5;
    EXPECT_EQ(first->StartPos(), 0);
    EXPECT_EQ(first->EndPos(), extent);
    EXPECT_EQ(second->StartPos(), extent);
    EXPECT_EQ(second->EndPos(), extent + h + 5);

    TRect frame, buttons;
    // The second argument is the position at which the category starts. 0 is right for the first
    // category as long as nothing is scrolled.
    control.GetCategoryRects(first, 0, frame, buttons);
    EXPECT_EQ(frame, Rect(2, 1, 198, extent - 1));
    EXPECT_EQ(buttons, Rect(h + 8, 3, 197, rows * 24));
    // Button 8 is in the second row and second column when there are seven columns: 8 % 7 = 1 and
    // 8 / 7 = 1, so its corner is 21 + 24 = 45 and 3 + 24 = 27.
    const int index = 8;
    const TRect r = control.GetItemRect(first->Items()->Items(index));
    const int left = h + 8 + (index % columns) * 24, top = 3 + (index / columns) * 24;
    EXPECT_EQ(r, Rect(left, top, left + 24, top + 24));
    EXPECT_EQ(control.GetCategoryBounds(second, false), Rect(2, extent + 1, 198, extent + h + 4));
    EXPECT_FALSE(control.ScrollBarShown());
    // Fixed numbers apply only to this caption height. With another font the derived figures above
    // are the whole check.
    if (h == 13) { // the figures as published
        EXPECT_EQ(first->EndPos(), 53);
        EXPECT_EQ(buttons, Rect(21, 3, 197, 48));
        EXPECT_EQ(r, Rect(45, 27, 69, 51));
    }
}

// Here the client height decides the number of rows, and the columns follow from the button count.
// With h 13, (100 - 22) / 24 gives 3 rows, ten buttons then need 4 columns, and the extent along
// the flow is 4 * 24 + 5 = 101.
TEST_F(CategoryLayout, HorizontalFlowWorkedExample) {
    control.SetButtonOptions({boGradientFill, boShowCaptions});
    control.SetButtonFlow(cbfHorizontal);
    Show(300, 100);
    TButtonCategory* category = AddCategory(control, 10);
    EXPECT_EQ(control.SideMargin(), h + 9);
    const int rows = (100 - (h + 9)) / 24;
    EXPECT_EQ(control.RowCount(), rows);
    const int columns = 10 / rows + (10 % rows ? 1 : 0);
    const int extent = columns * 24 + 5;
    EXPECT_EQ(category->EndPos(), extent);
    TRect frame, buttons;
    control.GetCategoryRects(category, 0, frame, buttons);
    EXPECT_EQ(frame, Rect(1, 2, extent - 1, 97));
    EXPECT_EQ(buttons, Rect(3, h + 4, 3 + columns * 24, 96));
    const TRect r = control.GetItemRect(category->Items()->Items(5));
    // Buttons are still numbered row by row in horizontal flow. With four columns button 5 is at
    // column 1 of row 1, which gives 3 + 24 = 27 and 17 + 24 = 41.
    const int left = 3 + (5 % columns) * 24, top = h + 4 + (5 / columns) * 24;
    EXPECT_EQ(r, Rect(left, top, left + 24, top + 24));
    EXPECT_EQ(control.GetButtonAt(left + 1, top + 1), category->Items()->Items(5));
    if (h == 13) {
        EXPECT_EQ(frame, Rect(1, 2, 100, 97));
        EXPECT_EQ(r, Rect(27, 41, 51, 65));
    }
}

TEST_F(CategoryLayout, ScrollRangeWorkedExample) {
    // Full-size buttons give one button per row, and the vertical caption lies beside them, so no
    // header height is added to the content.
    control.SetButtonOptions({boFullSize, boVerticalCategoryCaptions});
    Show(200, 150);
    AddCategory(control, 12); // 12 rows: 12 * 24 + 5 = 293, that is 12 units
    ASSERT_EQ(control.Categories()->Items(0)->EndPos(), 293);
    EXPECT_TRUE(control.ScrollBarShown());
    // A page holds only whole units: 150 / 24 = 6. The highest position follows from the scroll
    // bar rule maximum - page + 1, here 12 - 6 + 1 = 7.
    EXPECT_EQ(control.PageSize(), 6);
    EXPECT_EQ(control.ScrollMax(), 7);
    TScrollInfo info;
    ASSERT_TRUE(control.GetScrollInfo(SB_VERT, info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 12);
    EXPECT_EQ(info.nPage, 6u);
}

TEST_F(CategoryLayout, ScrollBarOnlyWhenContentIsLongerThanTheClient) {
    control.SetButtonOptions({boFullSize, boVerticalCategoryCaptions});
    // The client is exactly as high as the six rows, the limit at which no bar is needed yet.
    Show(200, 149);
    AddCategory(control, 6); // 6 * 24 + 5 = 149
    EXPECT_FALSE(control.ScrollBarShown());
    // The borders take 4 pixels of each outer size, so an outer height of 152 leaves one pixel
    // less than the content needs.
    control.SetBounds(0, 0, 204, 152); // client 148
    EXPECT_TRUE(control.ScrollBarShown());
}

TEST_F(CategoryLayout, ScrollCommands) {
    control.SetButtonOptions({boFullSize, boVerticalCategoryCaptions});
    Show(200, 150);
    AddCategory(control, 12);
    // from is the position set before the command, and pos is the thumb position sent with it,
    // which matters only for the two thumb codes.
    struct Case {
        int code, pos, from, expected;
    };
    // Line and page steps are held within 0 and 7: a page down from 3 would reach 9 and stops at
    // 7, a page up from 4 would reach -2 and stops at 0. Thumb codes take the position as sent,
    // and 0xFFFF is read as a signed 16-bit value, so it becomes -1.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 0, 1},
        {SB_LINEDOWN, 0, 7, 7},
        {SB_LINEUP, 0, 0, 0},
        {SB_PAGEDOWN, 0, 3, 7},
        {SB_PAGEUP, 0, 4, 0},
        {SB_BOTTOM, 0, 0, 7},
        {SB_TOP, 0, 5, 0},
        {SB_THUMBTRACK, 9, 0, 9}, // not clamped
        {SB_THUMBPOSITION, 0xFFFF, 2, -1},
        {SB_ENDSCROLL, 0, 3, 3},
    };
    for (const Case& c : cases) {
        // A thumb position is taken without limits, so it sets the start of a row whatever the row
        // before left behind, even 9 or -1.
        control.ScrollBy(SB_THUMBPOSITION, c.from);
        control.ScrollBy(c.code, c.pos);
        EXPECT_EQ(control.ScrollPos(), c.expected) << "code " << c.code << " from " << c.from;
    }
}

TEST_F(CategoryLayout, ScrollRectIntoViewIgnoresThreePixels) {
    control.SetButtonOptions({boFullSize, boVerticalCategoryCaptions});
    Show(200, 150);
    AddCategory(control, 12);
    // The rectangle is in client coordinates as seen at the starting position, so a negative top
    // lies above the view and a bottom over 150 lies below it.
    struct Case {
        TRect rect;
        bool alignStart;
        int expected;
    };
    // The distance outside the view is reduced by 3 and then rounded up to whole 24-pixel units.
    // 27 pixels above leave 24, one unit; 28 leave 25, two units. Aligning to the start uses the
    // top instead: 100 / 24 = 4 units from position 3 give 7, which is also the highest position.
    const Case cases[] = {
        {Rect(0, -2, 10, 20), true, 3},    // 2 pixels above: not worth a unit
        {Rect(0, -3, 10, 20), true, 3},    // 3 pixels above: still not
        {Rect(0, -4, 10, 20), true, 2},    // 4 pixels above: one unit
        {Rect(0, -5, 10, 20), true, 2},    // 5 pixels above: one unit
        {Rect(0, -27, 10, 20), true, 2},   // a unit and 3 pixels: one unit
        {Rect(0, -28, 10, 20), true, 1},   // a unit and 4 pixels: two units
        {Rect(0, -100, 10, 20), true, 0},  // 5 units wanted, limited to the position
        {Rect(0, 10, 10, 150), true, 3},   // fits: nothing
        {Rect(0, 140, 10, 164), false, 4}, // 14 below the end: one unit
        {Rect(0, 140, 10, 152), false, 3}, // 2 below the end: ignored
        {Rect(0, 140, 10, 153), false, 3}, // 3 below the end: ignored
        {Rect(0, 140, 10, 154), false, 4}, // 4 below the end: one unit
        {Rect(0, 100, 10, 164), true, 7},  // aligned to its start: 100 div 24, capped
    };
    for (const Case& c : cases) {
        // Starting from 3 leaves room in both directions, so an upward and a downward move can
        // both be seen before a limit of 0 or 7 is reached.
        control.ScrollBy(SB_THUMBPOSITION, 3);
        control.ScrollRectIntoView(c.rect, c.alignStart);
        EXPECT_EQ(control.ScrollPos(), c.expected) << c.rect.Top << ".." << c.rect.Bottom;
    }
}

// Scrolling through the window's scroll bar or into view must repaint: the window then
// shows the rows of the new position at the top, not the old picture.
TEST(CategoryScrolling, ScrollBarAndScrollIntoViewRepaintTheNewRows) {
    // Notes the button and its rectangle before it passes the call on, so the list keeps the paint
    // order and the real picture is still drawn.
    class TPaintRecorder : public TRecordingCategoryButtons {
    public:
        using TRecordingCategoryButtons::TRecordingCategoryButtons;
        void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                         TRect rect) override {
            painted.push_back({button, rect});
            TRecordingCategoryButtons::PaintButton(button, canvas, state, rect);
        }
        std::vector<std::pair<TButtonItem*, TRect>> painted;
    };
    struct Case {
        const char* name;
        std::function<void(TCategoryButtonsEx&)> scroll;
        int firstRow; // the scroll position: one button row per unit
    };
    // Starting from position 0, a page moves by the 6 rows that fit, and the thumb goes to the
    // position it is given. Bringing button 9 into view ends at 7, the highest position for twelve
    // rows in this height.
    const Case cases[] = {
        {"scroll bar line",
         [](TCategoryButtonsEx& c) {
             static_cast<TWindowClient&>(c).ScrollRequested(SB_VERT, SB_LINEDOWN, 0);
         },
         1},
        {"scroll bar page",
         [](TCategoryButtonsEx& c) {
             static_cast<TWindowClient&>(c).ScrollRequested(SB_VERT, SB_PAGEDOWN, 0);
         },
         6},
        {"scroll bar thumb",
         [](TCategoryButtonsEx& c) {
             static_cast<TWindowClient&>(c).ScrollRequested(SB_VERT, SB_THUMBTRACK, 4);
         },
         4},
        {"into view",
         [](TCategoryButtonsEx& c) {
             c.ScrollIntoView(c.Categories()->Items(0)->Items()->Items(9));
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPaintRecorder control{nullptr};
        control.SetButtonOptions({boFullSize, boVerticalCategoryCaptions});
        ShowWithClient(control, 200, 150);
        TButtonCollection* buttons = AddCategory(control, 12)->Items(); // one button a row
        control.Show();
        // The first picture has to be painted before the list is cleared. Otherwise its paint
        // calls could be taken for the repaint that the scroll should cause.
        Application->ProcessMessages();
        ASSERT_FALSE(control.painted.empty());
        ASSERT_EQ(control.painted.front().first, buttons->Items(0));
        control.painted.clear();

        c.scroll(control);
        // Carries out the pending repaint at once. If the scroll had invalidated nothing, the list
        // would stay empty and the search below would find no button.
        control.Update();
        ASSERT_EQ(control.ScrollPos(), c.firstRow);
        // The first button painted wholly inside the window, in its top row.
        const auto top = std::find_if(control.painted.begin(), control.painted.end(),
                                      [](const auto& p) { return p.second.Top >= 0; });
        ASSERT_NE(top, control.painted.end());
        EXPECT_EQ(top->first, buttons->Items(c.firstRow));
        // Scrolling moves by whole rows, so the top row starts at the same 3 pixels as in the
        // unscrolled view: at position 6, 3 + 6 * 24 - 6 * 24 = 3.
        EXPECT_EQ(top->second.Top, control.GetItemRect(buttons->Items(c.firstRow)).Top);
        EXPECT_LT(top->second.Top, 24);
    }
}

// The search starts where the last one ended: answers in any order of points must
// match a plain walk over the categories.
TEST_F(CategoryLayout, CategoryHitTestsInAnyOrderMatchAWalk) {
    Show(200, 1400);
    // The mix contains empty categories (i = 0, 6, 12 and so on) and collapsed ones (i = 3, 10, 17
    // and so on), so the extents vary from one category to the next.
    for (int i = 0; i < 40; ++i)
        AddCategory(control, i % 6)->SetCollapsed(i % 7 == 3);
    TButtonCategories* all = control.Categories();
    // With everything inside the client nothing is scrolled, so a client y can be compared
    // directly with EndPos. The rows left below the last category test the answer of none.
    ASSERT_LT(all->Items(39)->EndPos(), control.ClientHeight());
    // The reference answer is the first category whose end is at or below y, so a shared boundary
    // row counts for the earlier category.
    auto walk = [&](int y) -> TButtonCategory* {
        for (int i = 0; i < all->Count(); ++i)
            if (all->Items(i)->EndPos() >= y) return all->Items(i);
        return nullptr;
    };
    const int height = control.ClientHeight();
    for (int k = 0; k < height; ++k) {
        // 7919 is prime and the height is no multiple of it, so the products visit each row
        // exactly once. For a height of 1400 the sequence begins 0, 919, 438, 1357, which moves
        // the search both forwards and backwards.
        const int y = static_cast<int>((k * 7919LL) % height); // every row, scattered
        ASSERT_EQ(control.GetCategoryAt(10, y), walk(y)) << "y " << y;
    }
}

TEST_F(CategoryLayout, HitTests) {
    Show(200, 150);
    TButtonCategory* first = AddCategory(control, 10);
    TButtonCategory* second = AddCategory(control, 3);
    const int end = first->EndPos();
    EXPECT_EQ(control.GetCategoryAt(10, end), first); // a boundary belongs to the earlier one
    EXPECT_EQ(control.GetCategoryAt(10, end + 1), second);
    EXPECT_EQ(control.GetCategoryAt(-1, 5), nullptr);
    EXPECT_EQ(control.GetCategoryAt(10, second->EndPos() + 1), nullptr);
    EXPECT_EQ(control.GetCategoryAt(10, control.Height()), nullptr);
    EXPECT_EQ(control.FirstVisibleCategory(), 0);

    // The last row's lowest 2 pixel rows lie below the button area.
    TButtonItem* last = first->Items()->Items(9);
    // With h 13 the last slot ends at 51 while the button area has its bottom at 48. Row 48 still
    // hits, because that edge is included; rows 49 and 50 don't.
    const TRect r = control.GetItemRect(last);
    EXPECT_EQ(control.GetButtonAt(r.Left + 1, r.Bottom - 3), last);
    EXPECT_EQ(control.GetButtonAt(r.Left + 1, r.Bottom - 2), nullptr);
    EXPECT_EQ(control.GetButtonAt(r.Left + 1, r.Bottom - 1), nullptr);
    // Beyond the last button and in the partial column at the right edge: nothing.
    EXPECT_EQ(control.GetButtonAt(r.Right + 1, r.Top + 1), nullptr);
    TRect frame, buttons;
    // With h 13 the seven columns end at 189 and the area at 197, so x = 196 lies where an eighth
    // column would begin but doesn't fit.
    control.GetCategoryRects(first, first->StartPos(), frame, buttons);
    EXPECT_EQ(control.GetButtonAt(buttons.Right - 1, buttons.Top + 1), nullptr);

    first->SetCollapsed(true);
    // r was read before the collapse, so this point is where the last button used to be. A
    // collapsed category gives no button even when it is named directly in the call.
    EXPECT_EQ(control.GetButtonAt(r.Left + 1, r.Top + 1, first), nullptr);
    // Two different values stand for no place: the control returns an empty rectangle, the item
    // itself one filled with -1.
    EXPECT_EQ(control.GetItemRect(last), TRect{});
    EXPECT_EQ(last->GetBounds(), Rect(-1, -1, -1, -1));
}

// A button's first and last pixel columns hit that button, in vertical flow with and
// without full-size buttons (the lowest rows of a category belong to none, see above).
TEST_F(CategoryLayout, FirstAndLastPixelColumnsOfAButtonHitIt) {
    Show(200, 150);
    TButtonCollection* buttons = AddCategory(control, 10)->Items();
    for (const TCatButtonOptions options :
         {TCatButtonOptions{boShowCaptions}, TCatButtonOptions{boShowCaptions, boFullSize}}) {
        // The same control is laid out again for each option set, so the rectangles have to be
        // read anew after this call.
        control.SetButtonOptions(options);
        for (int i = 0; i < buttons->Count(); ++i) {
            TButtonItem* button = buttons->Items(i);
            const TRect r = control.GetItemRect(button);
            // Ten full-size rows are higher than the client, so the loop ends at the first button
            // that the lower edge cuts off.
            if (r.Bottom > control.ClientHeight()) break;
            SCOPED_TRACE(testing::Message()
                         << "button " << i << " full size " << options.Contains(boFullSize));
            // Shows that the option really changed the layout; without it the second round would
            // only repeat the first.
            EXPECT_EQ(r.Width() > 100, options.Contains(boFullSize));
            EXPECT_EQ(control.GetButtonAt(r.Left, r.Top + 1), button);
            EXPECT_EQ(control.GetButtonAt(r.Right - 1, r.Top + 1), button);
        }
    }
}

// The edges of the button area belong to it: with full-size buttons its right and
// bottom edges hit the buttons there, a pixel beyond hits nothing.
TEST_F(CategoryLayout, EdgesOfTheButtonAreaHitItsButtons) {
    Show(200, 150);
    control.SetButtonOptions({boShowCaptions, boFullSize});
    TButtonCollection* buttons = AddCategory(control, 3)->Items();
    TRect frame, area;
    control.GetCategoryRects(buttons->Category(), buttons->Category()->StartPos(), frame, area);
    // The point one pixel beyond the area must still be inside the window, so that the answer of
    // none comes from the area's edge and not from the window's.
    ASSERT_LT(area.Right + 1, control.Width());
    // Right and Bottom themselves are hits here, unlike in the usual rectangle rule where both are
    // excluded. The last row checks the corner, where both edges meet.
    const struct {
        int x, y;
        TButtonItem* hit;
    } cases[] = {
        {area.Right, area.Top + 1, buttons->Items(0)},   {area.Right + 1, area.Top + 1, nullptr},
        {area.Left + 1, area.Bottom, buttons->Items(2)}, {area.Left + 1, area.Bottom + 1, nullptr},
        {area.Right, area.Bottom, buttons->Items(2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control.GetButtonAt(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(CategoryLayout, FullSizeHasNoEffectInHorizontalFlow) {
    control.SetButtonFlow(cbfHorizontal);
    Show(300, 100);
    TButtonCategory* category = AddCategory(control, 7);
    // The figures without full-size buttons are kept first, since the test compares the layout
    // before and after the option is added.
    const int end = category->EndPos();
    const TRect r = control.GetItemRect(category->Items()->Items(4));
    control.SetButtonOptions(control.ButtonOptions() + TCatButtonOptions{boFullSize});
    EXPECT_EQ(category->EndPos(), end);
    EXPECT_EQ(control.GetItemRect(category->Items()->Items(4)), r);
    EXPECT_EQ(control.GetButtonAt(r.Left + 2, r.Top + 2), category->Items()->Items(4));
}

TEST_F(CategoryLayout, NarrowClientKeepsOneColumn) {
    // With h 13 the side margin of 22 is already wider than this client, so the formula alone
    // would give no column. Row counts divide by the column count, so it must not fall below 1.
    Show(20, 150);
    EXPECT_EQ(control.ColumnCount(), 1);
    control.SetBounds(0, 0, 4, 154); // client 0 wide: quotient negative
    EXPECT_EQ(control.ColumnCount(), 1);
}

TEST_F(CategoryLayout, EmptyCategoryHasHeaderExtentCollapsedOrNot) {
    Show(200, 150);
    TButtonCategory* empty = AddCategory(control, 0);
    // An expanded category without buttons takes h + 5 pixels, the same as the collapsed one in
    // the vertical example.
    EXPECT_EQ(empty->EndPos() - empty->StartPos(), h + 5);
    EXPECT_FALSE(control.HasVerticalCaption(empty));
    control.SetButtonFlow(cbfHorizontal);
    EXPECT_TRUE(control.HasVerticalCaption(empty));
}

TEST(CategoryLayoutWithoutWindow, SettingsAreStoredWithoutMeasuring) {
    // Without a window no font is measured, so caption height and scroll unit are 0, and code that
    // divides by the unit must cope with that.
    TCategoryButtonsEx control(nullptr);
    control.SetButtonOptions({boFullSize});
    EXPECT_EQ(control.CaptionHeight(), 0);
    EXPECT_EQ(control.ScrollStep(), 0);
    AddCategory(control, 3)->SetCollapsed(true);
    control.Categories()->Items(0)->SetCollapsed(false); // scrolls without a unit: no crash
    ShowWithClient(control, 100, 100);
    EXPECT_GT(control.CaptionHeight(), 0);
    // The options contain no vertical captions, so the header lies above the three rows and adds
    // its own height: with h 13, 72 + 5 + 14 = 91.
    EXPECT_EQ(control.Categories()->Items(0)->EndPos(), 3 * 24 + 5 + control.HeaderSize());
}

TEST_F(CategoryLayout, ControlAssignCopiesCategoriesAndButtonSettings) {
    Show(200, 150);
    TCategoryButtonsEx source(nullptr);
    AddCategory(source, 2, "One");
    AddCategory(source, 0, "Two");
    source.SetButtonWidth(40);
    source.SetButtonHeight(30);
    source.SetButtonOptions({boShowCaptions});
    // The source has no window but the target has, so the target must also lay itself out again.
    // Its scroll unit following the new button height of 30 shows this.
    control.Assign(&source);
    ASSERT_EQ(control.Categories()->Count(), 2);
    EXPECT_EQ(control.Categories()->Items(1)->Caption(), "Two");
    EXPECT_EQ(control.ButtonWidth(), 40);
    EXPECT_EQ(control.ButtonHeight(), 30);
    EXPECT_EQ(control.ScrollStep(), 30);
    EXPECT_EQ(control.ButtonOptions(), TCatButtonOptions{boShowCaptions});
}

TEST(CategoryControlSettings, DefaultsAndIgnoredSizes) {
    TCategoryButtonsEx control(nullptr);
    EXPECT_EQ(control.Width(), 100);
    EXPECT_EQ(control.BorderStyle(), bsSingle);
    EXPECT_EQ(control.Color(), clWindow);
    EXPECT_TRUE(control.TabStop());
    EXPECT_EQ(control.SelectedButtonColor(), GetShadowColor(clBtnFace, -10));
    EXPECT_EQ(control.RegularButtonColor(), GetHighLightColor(clBtnFace, 15));
    // A width of 0 and a negative height are dropped without an error, and the default of 24
    // stays.
    control.SetButtonWidth(0);
    control.SetButtonHeight(-3);
    EXPECT_EQ(control.ButtonWidth(), 24);
    EXPECT_EQ(control.ButtonHeight(), 24);
    // IsWritten tells whether a property would be stored. The listed ones are still at their
    // defaults and are left out, whereas ButtonFlow counts as written although nothing was set
    // here.
    const TClassInfo& info = control.ClassInfo();
    for (const char* name : {"ButtonOptions", "ButtonWidth", "EdgeButtonColor", "Color", "TabStop",
                             "BorderStyle", "GradientDirection"})
        EXPECT_FALSE(info.FindProp(name)->IsWritten(&control)) << name;
    EXPECT_TRUE(info.FindProp("ButtonFlow")->IsWritten(&control));
    control.SetEdgeButtonColor(clBtnFace);
    EXPECT_TRUE(info.FindProp("EdgeButtonColor")->IsWritten(&control));
}

TEST_F(CategoryLayout, DestroyedImageListLeavesEveryRoleItHeld) {
    Show(200, 150);
    struct Case {
        const char* name;
        bool asImages, asCategoryImages;
    };
    const Case cases[] = {
        {"images", true, false}, {"category images", false, true}, {"both roles", true, true}};
    // The three rows share one control, so a reference left over from one row would also show in
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list = new TCustomImageList(nullptr);
        list->SetHeight(32);
        if (c.asImages) control.SetImages(list);
        if (c.asCategoryImages) control.SetCategoryImages(list);
        // The list is destroyed while the control still refers to it, in one role or in both. Both
        // references must be dropped, or the control would keep a dangling pointer.
        delete list;
        EXPECT_EQ(control.Images(), nullptr);
        EXPECT_EQ(control.CategoryImages(), nullptr);
        EXPECT_EQ(control.CaptionHeight(), h); // measured again without the 32-pixel images
    }
}

TEST_F(CategoryLayout, FlowChangeLaysOutAlongTheNewAxis) {
    Show(200, 150);
    // One button fits either way; sixty need a scroll bar in both flows, so the change
    // also goes through hiding the bar of the previous flow.
    for (int buttons : {1, 60}) {
        SCOPED_TRACE(buttons);
        control.Categories()->Clear();
        TButtonCategory* category = AddCategory(control, buttons);
        const bool scrolls = buttons > 1;
        ASSERT_EQ(control.ScrollBarShown(), scrolls);
        // Moves to the end first, so that with sixty buttons the change of flow has a position
        // other than 0 to reset.
        control.ScrollBy(SB_BOTTOM, 0);

        control.SetButtonFlow(cbfHorizontal);
        EXPECT_EQ(control.ScrollPos(), 0);
        EXPECT_FALSE(control.ScrollBarVisible(SB_VERT));
        EXPECT_EQ(control.ScrollBarVisible(SB_HORZ), scrolls);
        // The only category starts at 0, so its end equals its extent along the new axis.
        EXPECT_EQ(category->EndPos(), control.CategoryWidth(category, control.RowCount()));

        control.ScrollBy(SB_BOTTOM, 0);
        control.SetButtonFlow(cbfVertical);
        EXPECT_EQ(control.ScrollPos(), 0);
        EXPECT_FALSE(control.ScrollBarVisible(SB_HORZ));
        EXPECT_EQ(control.ScrollBarVisible(SB_VERT), scrolls);
        EXPECT_EQ(category->EndPos(), control.CategoryHeight(category, control.ColumnCount()));
    }
}

// A larger font is measured at once: the header grows and the categories move down.
TEST_F(CategoryLayout, FontChangeMeasuresAndLaysOutAgain) {
    control.SetButtonOptions({boShowCaptions}); // the header above the buttons
    Show(200, 300);
    TButtonCategory* first = AddCategory(control, 3);
    TButtonCategory* second = AddCategory(control, 3);
    const int end = first->EndPos(), gap = second->StartPos() - end;
    control.ClearRecords();
    // A negative height asks for a character height of 24 pixels, following the Windows font
    // convention.
    control.Font().SetHeight(-24);
    EXPECT_GT(control.CaptionHeight(), h + 5);
    // Only the header height depends on the font here, so the end moves by exactly the growth of
    // the caption: from 13 to 29, for instance, it would move by 16.
    EXPECT_EQ(first->EndPos() - end, control.CaptionHeight() - h);
    EXPECT_EQ(second->StartPos() - first->EndPos(), gap);
    EXPECT_GT(control.fullRepaints, 0);
}

// ---------------------------------------------------------------------------------------
// Hit test, slots and painted faces agree for every button of a dense layout.

namespace {

// The two colours differ from each other and from the white background, so a pixel of either
// colour can be counted as part of a button face.
constexpr TColor FaceFill = 0x40C040;
constexpr TColor FaceEdge = 0x2020A0;

// Paints into a bitmap and records the rectangle each button is painted in.
class TSlotProbe : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                     TRect rect) override {
        painted[button] = rect;
        TCategoryButtonsEx::PaintButton(button, canvas, state, rect);
    }
    // Directs the control's own canvas to the bitmap's painter while Paint runs, so the normal
    // painting code is used unchanged. BeginPaint and EndPaint must enclose the painting, and the
    // control's font is set in between.
    std::unique_ptr<TBitmap> PaintClient() {
        auto bitmap = std::make_unique<TBitmap>(ClientWidth(), ClientHeight());
        TCanvas& canvas = Canvas();
        canvas.BeginPaint(bitmap->Canvas().Painter());
        canvas.Font().Assign(&Font());
        Paint();
        canvas.EndPaint();
        return bitmap;
    }
    std::map<TButtonItem*, TRect> painted;
};

struct TGridLayout {
    const char* name;
    TCatButtonFlow flow;
    TCatButtonOptions options;
    int clientWidth; // 0: chosen so that the last column reaches past the button area
    int clientHeight;
};

// Left and top belong to the rectangle, right and bottom don't. The button area includes all its
// edges, which is why 1 is added to its edges further down.
bool Contains(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

TEST(CategoryGrid, HitTestSlotsAndPaintedFacesAgree) {
    const TCatButtonOptions band{boShowCaptions, boVerticalCategoryCaptions};
    const TGridLayout layouts[] = {
        {"vertical captions", cbfVertical, band, 200, 400},
        {"last column past the area", cbfVertical, band, 0, 400},
        {"horizontal captions", cbfVertical, {boShowCaptions}, 200, 400},
        {"a column's width short of the area", cbfVertical, {boShowCaptions}, 199, 400},
        {"full size", cbfVertical, {boShowCaptions, boFullSize}, 200, 800},
        {"full size beside a band", cbfVertical, band + TCatButtonOptions{boFullSize}, 200, 800},
        {"full size, caption-only border", cbfVertical,
         band + TCatButtonOptions{boFullSize, boCaptionOnlyBorder}, 200, 800},
        {"horizontal flow", cbfHorizontal, {boShowCaptions}, 400, 130},
        {"horizontal flow beside a band", cbfHorizontal, band, 400, 130},
    };
    for (const TGridLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TSlotProbe control(nullptr);
        control.SetColor(clWhite);
        control.SetRegularButtonColor(FaceFill);
        control.SetEdgeButtonColor(FaceEdge);
        control.SetButtonFlow(layout.flow);
        control.SetButtonOptions(layout.options);
        ShowWithClient(control, layout.clientWidth ? layout.clientWidth : 200, layout.clientHeight);
        // The side margin is known only once the window has been measured, hence the second call.
        // With a margin of 22 the client becomes 190 wide; the seventh column then ends at 189,
        // past the area's right edge at 187.
        if (!layout.clientWidth) // the columns fill the client less the margin exactly
            ShowWithClient(control, control.SideMargin() + 7 * 24, layout.clientHeight);
        for (int count : {10, 3, 0, 5})
            AddCategory(control, count)->SetColor(clWhite);
        AddCategory(control, 4)->SetCollapsed(true);
        // Without scrolling StartPos is already a client coordinate, so the rectangles below match
        // the bitmap directly.
        ASSERT_FALSE(control.ScrollBarShown());
        const std::unique_ptr<TBitmap> bitmap = control.PaintClient();

        // What each button should answer to: its slot, less the lowest rows the button
        // area leaves out, plus the area's right edge for a full-size row.
        std::map<TButtonItem*, TRect> expected;
        for (int c = 0; c < control.Categories()->Count(); ++c) {
            TButtonCategory* category = control.Categories()->Items(c);
            TRect frame, area;
            control.GetCategoryRects(category, category->StartPos(), frame, area);
            for (int b = 0; b < category->Items()->Count(); ++b) {
                TButtonItem* button = category->Items()->Items(b);
                TRect slot = control.ButtonSlot(button);
                EXPECT_EQ(slot, control.GetItemRect(button));
                if (category->Collapsed()) {
                    EXPECT_EQ(slot, TRect{});
                    continue;
                }
                // The area's bottom edge is itself a hit, so the exclusive limit is one more. With
                // a slot ending at 51 and an area bottom of 48, the button answers down to row 48.
                slot.Bottom = std::min(slot.Bottom, area.Bottom + 1);
                if (layout.options.Contains(boFullSize) && layout.flow == cbfVertical)
                    slot.Right = area.Right + 1;
                expected[button] = slot;
            }
        }
        // Categories of 10, 3, 0 and 5 buttons give 18 visible ones. The check keeps the loop
        // below from passing with little or nothing to test.
        ASSERT_GE(expected.size(), 15u);

        for (const auto& [button, r] : expected) {
            // A slot that reaches past the client can't be checked in full, because the bitmap
            // ends at the client's edge.
            if (control.ButtonSlot(button).Right > control.ClientWidth()) continue;
            SCOPED_TRACE(button->Caption() + " of category " +
                         IntToStr(button->Category()->Index()));
            const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
            for (const TPoint p :
                 {Point(r.Left, r.Top), Point(r.Right - 1, r.Top), Point(r.Left, r.Bottom - 1),
                  Point(r.Right - 1, r.Bottom - 1), Point(cx, cy)})
                EXPECT_EQ(control.GetButtonAt(p.X, p.Y), button) << p.X << "," << p.Y;
            // The four points lie just outside the button. They may hit a neighbour, but then the
            // point must be within that neighbour's own expected rectangle.
            for (const TPoint p : {Point(r.Left - 1, cy), Point(r.Right, cy), Point(cx, r.Top - 1),
                                   Point(cx, r.Bottom)}) {
                TButtonItem* hit = control.GetButtonAt(p.X, p.Y);
                EXPECT_NE(hit, button) << p.X << "," << p.Y;
                if (hit) {
                    EXPECT_TRUE(Contains(expected.at(hit), p.X, p.Y));
                }
            }

            // The face is drawn inside the slot, its edge one inset in from the painted rectangle.
            ASSERT_TRUE(control.painted.count(button));
            TRect face = control.painted[button];
            // Negative amounts shrink the rectangle on all four sides, which leads from the
            // painted rectangle to the edge of the face.
            InflateRect(face, -ButtonFaceInset, -ButtonFaceInset);
            const TRect slot = control.ButtonSlot(button);
            EXPECT_TRUE(Contains(slot, face.Left, face.Top) &&
                        Contains(slot, face.Right - 1, face.Bottom - 1))
                << "face " << face.Left << "," << face.Top << "," << face.Right << ","
                << face.Bottom;
            EXPECT_EQ(bitmap->Pixel(face.Left, face.Top), FaceEdge);
            EXPECT_EQ(bitmap->Pixel(face.Right - 1, face.Bottom - 1), FaceEdge);
            EXPECT_EQ(bitmap->Pixel(face.Left + 1, face.Bottom - 2), FaceFill);
        }

        // No face pixel falls outside every slot.
        int stray = 0;
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) {
                const TColor pixel = bitmap->Pixel(x, y);
                if (pixel != FaceEdge && pixel != FaceFill) continue;
                // Compares with the full slot and not with the hit area, since a face may also
                // cover the lowest rows that hit testing leaves out.
                const bool inSlot = std::any_of(expected.begin(), expected.end(), [&](auto& e) {
                    return Contains(control.ButtonSlot(e.first), x, y);
                });
                // Only the first stray pixel is reported by position; the rest are just counted,
                // so one misplaced face doesn't flood the output.
                if (!inSlot && stray++ == 0) ADD_FAILURE() << "face pixel at " << x << "," << y;
            }
        EXPECT_EQ(stray, 0);
    }
}
