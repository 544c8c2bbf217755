/*
 * Drives a button group control through direct calls, synthetic Qt input and replaced host
 * services, then compares its state, its painting and the order of its events with expected
 * values. A probe subclass opens protected members and records each button the control paints, a
 * builder makes borderless groups with easy pixel sums, and a log turns events into text. The
 * expected positions rest on whole-number division of the client size by the button size, with the
 * vertical scroll position counted in rows. Events are sent synchronously, so a test can check the
 * result right after the call. Tests that replace host services share a fixture that puts them
 * back.
 */
#include "ButtonGroup.h"

#include "ActnList.h"
#include "ButtonGridAgreement.h"
#include "DragDrop.h"
#include "HostInput.h"
#include "HostServices.h"
#include "ImgList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Lets the tests put the group into a state directly and records what the grid painting
// asks for.
class TProbeGroup : public TButtonGroup {
public:
    using TButtonGroup::ClickButton;
    using TButtonGroup::DropAt;
    using TButtonGroup::PaintControl;
    using TButtonGroup::SetDown;
    using TButtonGroup::SetDragged;
    using TButtonGroup::SetFocusMark;
    using TButtonGroup::SetHot;
    using TButtonGroup::SetMarks;
    using TButtonGroup::TButtonGroup;

    // One recorded PaintButton call, with the arguments as the control passed them. Rect is in
    // client coordinates, so the first visible row has Top 0 even after scrolling.
    struct TPainted {
        int Index;
        TRect Rect;
        TButtonDrawState State;
    };
    // Grows with each paint in the order the buttons are painted. Tests clear it right before the
    // paint they examine, since earlier state changes or a first show may have added entries.
    std::vector<TPainted> painted;

protected:
    // Records first and then forwards, so the real painting still runs and pixel checks and drag
    // pictures stay meaningful.
    void PaintButton(int index, TCanvas& canvas, TRect rect, TButtonDrawState state) override {
        painted.push_back({index, rect, state});
        TButtonGroup::PaintButton(index, canvas, rect, state);
    }
};

// A group without border, so client and widget coordinates agree.
std::unique_ptr<TProbeGroup> MakeGroup(int width, int height, int items,
                                       TGrpButtonOptions options = {gboShowCaptions},
                                       int buttonHeight = 24) {
    // The null owner leaves the unique_ptr as the one owner of the group.
    auto group = std::make_unique<TProbeGroup>(nullptr);
    group->SetBorderStyle(bsNone);
    group->SetBounds(0, 0, width, height);
    group->SetButtonOptions(options);
    group->SetButtonHeight(buttonHeight);
    // Items are added one at a time outside an update block. Such an addition clears the
    // selection, so callers set ItemIndex after this helper returns, not before.
    for (int i = 0; i < items; ++i)
        group->Items()->Add()->SetCaption("Button " + std::to_string(i));
    return group;
}

QWidget* Widget(TWinControl* control) {
    return ControlWidget(control);
}

void Press(TWinControl* c, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    // Goes to the control's widget through the host input helper, with coordinates relative to
    // that widget. Because the groups here have no border, these are the same numbers that the hit
    // test takes.
    SendMouse(Widget(c), QEvent::MouseButtonPress, b, QPoint(x, y));
}
void Release(TWinControl* c, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(Widget(c), QEvent::MouseButtonRelease, b, QPoint(x, y));
}
void Move(TWinControl* c, int x, int y) {
    // A move carries no button, even in the drag tests; the group has to remember the earlier
    // press by itself.
    SendMouse(Widget(c), QEvent::MouseMove, Qt::NoButton, QPoint(x, y));
}
void Key(TWinControl* c, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(Widget(c), &e);
}
// One notch; down scrolls towards the end.
void Wheel(TWinControl* c, bool down, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = Widget(c);
    // Qt counts 120 units of angle as one notch and takes positive values as turning up, hence
    // -120 for down. The pixel delta stays empty, so the angle is the one source for the distance.
    QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(),
                  QPoint(0, down ? -120 : 120), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// The vertical scroll bar of the window, as the user sees it.
bool BarShown(TWinControl* c) {
    // findChild gives null when no bar was created, which counts as not shown. isHidden is asked
    // instead of isVisible because most windows here are not shown on screen, and isVisible would
    // then be false for a bar that is meant to appear.
    auto* bar = Widget(c)->findChild<QScrollBar*>();
    return bar && !bar->isHidden();
}

// Collects the group's events in order as text.
struct TEventLog {
    std::vector<String> entries;
    // The handlers capture this log by address, so it must not be moved or copied to another place
    // while the group can still fire events.
    void Attach(TButtonGroup* group) {
        group->SetOnButtonClicked(TGrpButtonEvent::FromFunction(
            [this](TObject*, int i) { entries.push_back("clicked " + std::to_string(i)); }));
        group->SetOnHotButton(TGrpButtonEvent::FromFunction(
            [this](TObject*, int i) { entries.push_back("hot " + std::to_string(i)); }));
        group->SetOnReorderButton(
            TGrpButtonReorderEvent::FromFunction([this](TObject*, int a, int b) {
                entries.push_back("reorder " + std::to_string(a) + " " + std::to_string(b));
            }));
        group->OnClick =
            TNotifyEvent::FromFunction([this](TObject*) { entries.push_back("click"); });
    }
};

using Log = std::vector<String>;

} // namespace

// ---------------------------------------------------------------------------------------
// Geometry

struct HitCase {
    // One probe point with its own group. An expected value of -1 means that no button is there.
    const char* name;
    int width, height, buttonWidth, items;
    TGrpButtonOptions options;
    int x, y;
    int expected;
};

TEST(ButtonGroupGeometry, IndexOfButtonAt) {
    // With 630 pixels and buttons 100 wide there are 6 columns, and x from 600 to 629 is an unused
    // strip. Point (105, 30) lies in column 1 and row 1 of 24 pixels, so its index is 1 * 6 + 1 =
    // 7. In the 60-pixel-high group just 2 whole rows fit, so y = 50 hits the cut-off third row
    // and finds nothing.
    const HitCase cases[] = {
        {"first column", 630, 100, 100, 20, {}, 5, 5, 0},
        {"sixth column", 630, 100, 100, 20, {}, 599, 5, 5},
        {"strip right of the last column", 630, 100, 100, 20, {}, 620, 5, -1},
        {"second row", 630, 100, 100, 20, {}, 105, 30, 7},
        {"full size: one column over the strip", 630, 100, 100, 20, {gboFullSize}, 620, 30, 1},
        {"past the last item", 630, 100, 100, 8, {}, 305, 30, -1},
        {"left of the control", 630, 100, 100, 20, {}, -1, 5, -1},
        {"below the control", 630, 100, 100, 20, {}, 5, 100, -1},
        {"partly visible row", 630, 60, 100, 20, {}, 5, 50, -1},
        {"right of the control", 630, 100, 100, 20, {gboFullSize}, 630, 5, -1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(c.width, c.height, c.items, c.options);
        group->SetButtonWidth(c.buttonWidth);
        EXPECT_EQ(group->IndexOfButtonAt(c.x, c.y), c.expected);
    }
}

TEST(ButtonGroupGeometry, ColumnsAndButtonRects) {
    auto group = MakeGroup(630, 100, 20);
    group->SetButtonWidth(100);
    // 630 / 100 gives 6 columns and 100 / 24 gives 4 whole rows. Button 7 is in row 1, column 1,
    // which puts its corner at (100, 24).
    EXPECT_EQ(group->ColumnCount(), 6);
    EXPECT_EQ(group->VisibleRowCount(), 4);
    EXPECT_EQ(group->GetButtonRect(7), Rect(100, 24, 200, 48));

    // Full size ignores the button width and stretches one column over the client area. Button 2
    // is then in row 2, with its top at 2 * 24 = 48.
    group->SetButtonOptions({gboFullSize});
    EXPECT_EQ(group->ColumnCount(), 1);
    EXPECT_EQ(group->GetButtonRect(2), Rect(0, 48, 630, 72));

    // Narrower than one button still makes one column.
    group->SetButtonOptions({});
    // The button width is still 100, and 50 / 100 is 0 in whole numbers; the count is raised to 1
    // so that there is still a row to place buttons in.
    group->SetBounds(0, 0, 50, 100);
    EXPECT_EQ(group->ColumnCount(), 1);
}

// Dense layouts, scrolled, with a strip right of the columns and a partly shown last row.
TEST(ButtonGroupGeometry, HitTestSlotsAndPaintedFacesAgree) {
    // inView is the number of buttons expected in whole visible rows. Height 110 holds 5 rows of
    // 20, and the 10 pixels left over belong to the partly shown row.
    struct Case {
        const char* name;
        TGrpButtonOptions options;
        int items, topRow, inView;
    };
    // Five columns fit both with and without the bar, since 220 / 40 and 203 / 40 are both 5. That
    // gives 5 * 5 = 25 buttons in the first case, 5 * 1 in the second, and the 12 items of the
    // third end in their third row.
    const Case cases[] = {
        {"five columns", {gboGroupStyle}, 60, 1, 25},
        {"one full-width column", {gboGroupStyle, gboFullSize}, 30, 2, 5},
        {"items end inside the view", {gboGroupStyle}, 12, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(220, 110, c.items, c.options, 20); // 203 beside a scroll bar
        group->SetButtonWidth(40);
        // Scrolling comes before the comparison, so that a hit test or a paint that forgot to add
        // the top row would give different indexes.
        group->WMVScroll(SB_THUMBPOSITION, c.topRow);
        ExpectGridAgrees(*group, 0, c.inView);
    }
}

TEST(ButtonGroupGeometry, NonPositiveButtonSizesAreIgnored) {
    auto group = MakeGroup(100, 100, 3);
    // MakeGroup sets the height but not the width, so the 24 expected for the width is the
    // control's default. Both setters leave the earlier value in place when given zero or less.
    group->SetButtonWidth(0);
    group->SetButtonHeight(-5);
    EXPECT_EQ(group->ButtonWidth(), 24);
    EXPECT_EQ(group->ButtonHeight(), 24);
}

// ---------------------------------------------------------------------------------------
// Layout and scrolling

TEST(ButtonGroupScrolling, LayoutSetsRangeAndResizeReturnsToFirstRow) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize}); // 4 visible of 40 rows
    Widget(group.get());
    // The range ends where the last row is the last visible one: 40 rows minus 4 visible is 36.
    EXPECT_EQ(group->MaxTopRow(), 36);
    group->WMVScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(group->TopRow(), 4);
    // The new height shows 120 / 24 = 5 rows, so the end of the range drops to 35. Row 4 would
    // still be valid, yet a resize goes back to the first row.
    group->SetBounds(0, 0, 100, 120);
    EXPECT_EQ(group->TopRow(), 0);
    EXPECT_EQ(group->MaxTopRow(), 35);
}

TEST(ButtonGroupScrolling, ScrollCodes) {
    // pos matters for the two thumb codes alone; the other codes work from the current row, and
    // their cases pass 0.
    struct Case {
        const char* name;
        int start, code, pos, expected;
    };
    // A page is the 4 visible rows: 5 - 4 = 1 and 5 + 4 = 9. Steps past an end are cut to the
    // range 0..36, so 2 - 4 becomes 0 and 34 + 4 becomes 36.
    const Case cases[] = {
        {"line up", 5, SB_LINEUP, 0, 4},
        {"line up at top", 0, SB_LINEUP, 0, 0},
        {"line down", 5, SB_LINEDOWN, 0, 6},
        {"line down at end", 36, SB_LINEDOWN, 0, 36},
        {"page up", 5, SB_PAGEUP, 0, 1},
        {"page up clamps", 2, SB_PAGEUP, 0, 0},
        {"page down", 5, SB_PAGEDOWN, 0, 9},
        {"page down clamps", 34, SB_PAGEDOWN, 0, 36},
        {"thumb track", 5, SB_THUMBTRACK, 17, 17},
        {"thumb position", 5, SB_THUMBPOSITION, 3, 3},
        {"top", 5, SB_TOP, 0, 0},
        {"bottom", 5, SB_BOTTOM, 0, 36},
        {"end scroll", 5, SB_ENDSCROLL, 0, 5},
    };
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one group, so each is first put at its start row. The thumb code serves
        // for that because it sets the row outright.
        group->WMVScroll(SB_THUMBPOSITION, c.start);
        group->WMVScroll(c.code, c.pos);
        EXPECT_EQ(group->TopRow(), c.expected);
        // Horizontal scroll messages move the same row position as vertical ones. The start is set
        // again because the vertical half has just changed it.
        group->WMHScroll(SB_THUMBPOSITION, c.start);
        group->WMHScroll(c.code, c.pos);
        EXPECT_EQ(group->TopRow(), c.expected);
    }
}

TEST(ButtonGroupScrolling, ScrollIntoView) {
    struct Case {
        const char* name;
        int start, index, expected;
    };
    // Four rows show. Row 10 below the view becomes the last visible one, so the top is 10 - 3 =
    // 7. Row 5 above the view gets one row of context over it, so the top is 4, while row 0 has
    // none and the top stops at 0. Indexes outside 0..39 leave the view alone.
    const Case cases[] = {
        {"visible: no move", 0, 3, 0},
        {"below: last visible row", 0, 10, 7},
        {"above: second visible row when rows remain", 10, 5, 4},
        {"above the first: top", 3, 0, 0},
        {"out of range", 5, 40, 5},
        {"negative", 5, -1, 5},
    };
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->WMVScroll(SB_THUMBPOSITION, c.start);
        group->ScrollIntoView(c.index);
        EXPECT_EQ(group->TopRow(), c.expected);
    }
}

// A new button height only repaints, so the scroll range can be short of the last row.
TEST(ButtonGroupScrolling, ScrollIntoViewStopsAtTheEndOfAStaleRange) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize}); // range 0..36
    group->SetButtonHeight(50);                          // 2 rows show now
    // Making row 39 the last of 2 visible rows would need top row 38, but the range from the
    // earlier layout ends at 36 and the position is cut to it.
    group->ScrollIntoView(39);
    EXPECT_EQ(group->TopRow(), 36);
}

TEST(ButtonGroupScrolling, WheelMovesRowOrPageWithCtrlAndClearsHot) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    TEventLog log;
    log.Attach(group.get());
    Move(group.get(), 5, 5);
    // Without a hot button at this point the later check for no hot button would prove nothing.
    // The log is then cleared of the "hot 0" entry that the move produced.
    ASSERT_EQ(group->Interaction().Hot, 0);
    log.entries.clear();

    Wheel(group.get(), true);
    EXPECT_EQ(group->TopRow(), 1);
    // The button under the pointer is a different one after scrolling, so the old hot index is
    // dropped, and this happens without telling the program.
    EXPECT_EQ(group->Interaction().Hot, std::nullopt);
    EXPECT_EQ(log.entries, Log{}); // no OnHotButton
    // Ctrl turns one notch into a page of 4 rows, so the top goes 1, 5, then 4 for a plain notch
    // back, and 0 for a page back.
    Wheel(group.get(), true, Qt::ControlModifier);
    EXPECT_EQ(group->TopRow(), 5);
    Wheel(group.get(), false);
    EXPECT_EQ(group->TopRow(), 4);
    Wheel(group.get(), false, Qt::ControlModifier);
    EXPECT_EQ(group->TopRow(), 0);
}

// Only the bare wheel and Ctrl + wheel scroll; other modifier keys leave the view.
TEST(ButtonGroupScrolling, WheelScrollsOnlyWithoutModifierOrWithCtrlAlone) {
    const struct {
        Qt::KeyboardModifiers mods;
        // Rows expected to be scrolled out above the view after one notch down, which equals the
        // top row because each case starts with a new group at row 0.
        int hidden;
    } cases[] = {
        {Qt::NoModifier, 1},
        {Qt::ControlModifier, 4},
        {Qt::ShiftModifier, 0},
        {Qt::AltModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::ControlModifier | Qt::AltModifier, 0},
    };
    for (const auto& c : cases) {
        auto group = MakeGroup(100, 100, 40, {gboFullSize});
        Wheel(group.get(), true, c.mods);
        EXPECT_EQ(group->TopRow(), c.hidden) << c.mods.toInt();
    }
}

TEST(ButtonGroupScrolling, WheelHandledByProgramDoesNotScroll) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    // Setting handled tells the control that the program has dealt with the wheel, so its own
    // scrolling is left out.
    group->OnMouseWheelDown = TMouseWheelUpDownEvent::FromFunction(
        [](TObject*, TShiftState, TPoint, bool& handled) { handled = true; });
    Wheel(group.get(), true);
    EXPECT_EQ(group->TopRow(), 0);
}

// Once every item fits, the wheel must not scroll the buttons out of sight.
TEST(ButtonGroupScrolling, WheelDoesNothingAfterItemsShrinkToFit) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    group->Items()->BeginUpdate();
    // Deleting from the end keeps the remaining indexes unchanged. Two rows remain where four fit,
    // so there is no row left to scroll to.
    while (group->Items()->Count() > 2)
        group->Items()->Delete(group->Items()->Count() - 1);
    group->Items()->EndUpdate();
    Wheel(group.get(), true);
    EXPECT_EQ(group->TopRow(), 0);
}

TEST(ButtonGroupScrolling, PanScrollsOneRowPerStep) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    // The argument counts rows and its sign follows the finger: moving up by 3 brings later rows
    // into view, and moving down by 2 then takes the top from 3 to 1.
    group->PanBy(-3); // finger moving up
    EXPECT_EQ(group->TopRow(), 3);
    group->PanBy(2);
    EXPECT_EQ(group->TopRow(), 1);
}

// A scroll bar only when rows lie beyond the client area: rows that fit exactly, and no
// items at all, leave the whole width to the buttons.
TEST(ButtonGroupScrolling, ScrollBarOnlyWhenRowsDoNotFit) {
    struct Case {
        const char* name;
        int width, items;
        TGrpButtonOptions options;
        bool shown;
    };
    // The height 96 is exactly 4 * 24, and the width 96 gives exactly 4 columns of the default
    // width 24. So 4 full-width items or 16 small ones fill the area to the last pixel, and one
    // more item starts a fifth row.
    const Case cases[] = {
        {"four rows fit exactly", 100, 4, {gboFullSize}, false},
        {"a fifth row", 100, 5, {gboFullSize}, true},
        {"no items", 100, 0, {gboFullSize}, false},
        {"four by four fit exactly", 96, 16, {}, false},
        {"a seventeenth button", 96, 17, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(c.width, 96, c.items, c.options);
        Widget(group.get());
        EXPECT_EQ(BarShown(group.get()), c.shown);
        // The bar takes its width from the client area, so a narrower client area and a range
        // above zero must go together with a visible bar.
        EXPECT_EQ(group->ClientWidth() < c.width, c.shown);
        EXPECT_EQ(group->MaxTopRow() > 0, c.shown);
    }
    // Items removed until the rest fit, then all of them: the bar goes and stays away.
    auto group = MakeGroup(100, 96, 5, {gboFullSize});
    Widget(group.get());
    ASSERT_TRUE(BarShown(group.get()));
    // Four rows of 24 fill the 96 pixels again, so the bar has to go as soon as the fifth item is
    // deleted, without a resize.
    group->Items()->Delete(4);
    EXPECT_FALSE(BarShown(group.get()));
    group->Items()->Clear();
    EXPECT_FALSE(BarShown(group.get()));
    EXPECT_EQ(group->ClientWidth(), 100);
}

// Every way of scrolling must repaint: the window shows the new rows, not the old picture.
TEST(ButtonGroupScrolling, EveryWayOfScrollingRepaintsTheNewRows) {
    struct Case {
        const char* name;
        // Scrolls by one particular route and should leave firstRow at the top.
        std::function<void(TProbeGroup*)> scroll;
        int firstRow;
    };
    const Case cases[] = {
        {"wheel", [](TProbeGroup* g) { Wheel(g, true); }, 1},
        {"scroll bar",
         [](TProbeGroup* g) {
             auto* bar = Widget(g)->findChild<QScrollBar*>();
             // A failed assertion here leaves the lambda and not the whole test; the top row check
             // after the call then ends the case.
             ASSERT_NE(bar, nullptr);
             bar->triggerAction(QScrollBar::SliderPageStepAdd);
         },
         4},
        {"key", [](TProbeGroup* g) { Key(g, Qt::Key_End); }, 36},
        {"scroll into view", [](TProbeGroup* g) { g->ScrollIntoView(20); }, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(100, 100, 40, {gboFullSize}); // 4 rows of 40 show
        // The window is really shown and its events are processed, so that the first picture is
        // painted and out of the way before the scrolling starts.
        Widget(group.get())->show();
        QCoreApplication::processEvents();
        ASSERT_FALSE(group->painted.empty());
        ASSERT_EQ(group->painted.front().Index, 0);
        group->painted.clear();

        c.scroll(group.get());
        // Carries out the repaint that the scrolling asked for. Had it asked for none, painted
        // would stay empty and the check for 4 entries would fail.
        group->Update();
        ASSERT_EQ(group->TopRow(), c.firstRow);
        // Exactly 4 entries means one pass over the visible rows: none missing and none painted
        // twice.
        ASSERT_EQ(group->painted.size(), 4u);
        EXPECT_EQ(group->painted.front().Index, c.firstRow);
        EXPECT_EQ(group->painted.front().Rect.Top, 0);
    }
}

// ---------------------------------------------------------------------------------------
// Painting

TEST(ButtonGroupPainting, PaintsOnlyWholeVisibleRowsWithTheirStates) {
    auto group = MakeGroup(100, 110, 1000, {gboGroupStyle, gboShowCaptions}); // 4 whole rows
    // Asked for before the columns are counted, so that the scroll bar has already narrowed the
    // client area. A count taken earlier could be larger, and the indexes below would then point
    // at the wrong buttons.
    Widget(group.get());
    const int columns = group->ColumnCount(); // the scroll bar takes its share of the width
    // Top row 10 puts button 10 * columns first, so painted[n] stands for button first + n.
    const int first = 10 * columns;
    group->WMVScroll(SB_THUMBPOSITION, 10);
    group->SetItemIndex(first + 1);
    group->SetHot(first + 2);
    group->SetDown(first + 2);
    // Both marks name the same button, yet its recorded state holds the top mark alone: the top
    // mark wins over the left one.
    group->SetMarks({.Top = first + 3, .Left = first + 3});
    // Drops whatever the state changes above may have painted; grab then renders the widget once,
    // even though it is not on screen.
    group->painted.clear();
    Widget(group.get())->grab();

    // The size is asserted before the entries are indexed. Out of 1000 items just 4 * columns are
    // painted, so the cost depends on the view and not on the number of items.
    ASSERT_EQ(group->painted.size(), size_t(4 * columns));
    EXPECT_EQ(group->painted.front().Index, first);
    EXPECT_EQ(group->painted.back().Index, first + 4 * columns - 1);
    EXPECT_EQ(group->painted[0].Rect, Rect(0, 0, 24, 24));
    EXPECT_EQ(group->painted[columns + 1].Rect, Rect(24, 24, 48, 48));
    EXPECT_EQ(group->painted[1].State, (TButtonDrawState{bdsSelected}));
    EXPECT_EQ(group->painted[2].State, (TButtonDrawState{bdsHot, bdsDown}));
    EXPECT_EQ(group->painted[3].State, (TButtonDrawState{bdsInsertTop}));
    EXPECT_EQ(group->painted[4].State, TButtonDrawState{});
}

TEST(ButtonGroupPainting, PressedButtonShowsDownOnlyWhileHot) {
    auto group = MakeGroup(100, 100, 3, {gboFullSize});
    group->SetDown(1);
    group->painted.clear();
    Widget(group.get())->grab();
    ASSERT_EQ(group->painted.size(), 3u);
    // Button 1 is down but not hot, as when the pointer is dragged off a pressed button, so it is
    // painted in the plain state.
    EXPECT_EQ(group->painted[1].State, TButtonDrawState{});
}

TEST(ButtonGroupPainting, ShorterThanOneRowShowsButtonFace) {
    // 20 / 24 gives no whole row, so no button is painted and the background has to cover the
    // area.
    auto group = MakeGroup(100, 20, 3);
    group->painted.clear();
    const QImage image = Widget(group.get())->grab().toImage();
    EXPECT_TRUE(group->painted.empty());
    // The mask drops the top byte, where QImage keeps the alpha value, and leaves the colour to
    // compare.
    EXPECT_EQ(image.pixel(50, 10) & 0xFFFFFF, GetSysColor(15 /* button face */) & 0xFFFFFF);
}

// ---------------------------------------------------------------------------------------
// Mouse

class ButtonGroupMouse : public ::testing::Test {
protected:
    void SetUp() override {
        // Four full-width rows of 24 fill y from 0 to 95. Points from 96 to 99 are inside the
        // control but below the last button.
        group = MakeGroup(100, 100, 4, {gboFullSize, gboGroupStyle, gboShowCaptions});
        log.Attach(group.get());
    }
    std::unique_ptr<TProbeGroup> group;
    TEventLog log;
};

TEST_F(ButtonGroupMouse, ClickSelectsAndFiresClickedThenOnClick) {
    Press(group.get(), 5, 30);
    EXPECT_EQ(group->Interaction().Down, 1);
    Release(group.get(), 5, 30);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->Interaction().Down, std::nullopt);
    // The event for the button comes before the general click, so an OnClick handler can already
    // read the new ItemIndex.
    EXPECT_EQ(log.entries, (Log{"clicked 1", "click"}));
}

TEST_F(ButtonGroupMouse, SelectedButtonIsNeitherPressedNorClickedAgain) {
    group->SetItemIndex(2);
    Press(group.get(), 5, 50);
    EXPECT_EQ(group->Interaction().Down, std::nullopt);
    Release(group.get(), 5, 50);
    // The general click still fires for the selected button. Just the button's own click is left
    // out, since it would not change the selection.
    EXPECT_EQ(log.entries, (Log{"click"}));
}

TEST_F(ButtonGroupMouse, ReleaseElsewhereClicksNothing) {
    Press(group.get(), 5, 5);
    // A click needs press and release on the same button. Here the press is on button 0 and the
    // release on button 1, then below the buttons; both still count as clicks on the control
    // itself.
    Release(group.get(), 5, 30);
    Press(group.get(), 5, 5);
    Release(group.get(), 5, 99); // below the last button
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(log.entries, (Log{"click", "click"}));
}

TEST_F(ButtonGroupMouse, RightButtonNeitherPressesNorClicks) {
    Press(group.get(), 5, 5, Qt::RightButton);
    EXPECT_EQ(group->Interaction().Down, std::nullopt);
    Release(group.get(), 5, 5, Qt::RightButton);
    EXPECT_EQ(log.entries, Log{});
}

TEST_F(ButtonGroupMouse, WithoutGroupStyleNothingIsSelected) {
    group->SetButtonOptions({gboFullSize});
    Press(group.get(), 5, 30);
    Release(group.get(), 5, 30);
    // Without group style the setter is ignored, so the index stays -1. The click before it was
    // still reported, because selecting and clicking are separate.
    group->SetItemIndex(2);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(log.entries, (Log{"clicked 1", "click"}));
}

TEST_F(ButtonGroupMouse, HotTrackingAndLeave) {
    Move(group.get(), 5, 5);
    // Stays inside button 0, so it adds no entry: the event reports a change of the hot button and
    // not each move. Leaving the buttons at y = 99 is reported as -1.
    Move(group.get(), 6, 6);
    Move(group.get(), 5, 30);
    Move(group.get(), 5, 99);
    Move(group.get(), 5, 50);
    // Sent by hand because no real pointer leaves the window. It ends the hot state of button 2
    // and so adds the last "hot -1".
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Widget(group.get()), &leave);
    EXPECT_EQ(group->Interaction().Hot, std::nullopt);
    EXPECT_EQ(log.entries, (Log{"hot 0", "hot 1", "hot -1", "hot 2", "hot -1"}));
}

TEST_F(ButtonGroupMouse, RemovingGroupStyleClearsSelection) {
    group->SetItemIndex(3);
    group->SetButtonOptions({gboFullSize});
    EXPECT_EQ(group->ItemIndex(), -1);
}

// ---------------------------------------------------------------------------------------
// Keyboard

TEST(ButtonGroupKeys, NavigationTable) {
    struct Case {
        const char* name;
        TGrpButtonOptions options;
        int start; // ItemIndex with group style, else focus index
        int key;
        int expected;
    };
    const TGrpButtonOptions group{gboGroupStyle};
    // Ten items in 4 columns make rows of 4, 4 and 2. Down adds 4, so 7 + 4 = 11 is cut to 9, and
    // Up from 2 gives -2, cut to 0. The page keys add or take the number of visible rows, 3,
    // directly on the index: 0 goes to 3, and 5 to 2.
    const Case cases[] = {
        {"End without selection selects the last", group, -1, Qt::Key_End, 9},
        {"Home without selection selects the first", group, -1, Qt::Key_Home, 0},
        {"Home from the middle", group, 6, Qt::Key_Home, 0},
        {"Down moves one row", group, 1, Qt::Key_Down, 5},
        {"Down clamps to the last", group, 7, Qt::Key_Down, 9},
        {"Up clamps to the first", group, 2, Qt::Key_Up, 0},
        {"Right", group, 2, Qt::Key_Right, 3},
        {"Left at the first stays", group, 0, Qt::Key_Left, 0},
        {"Page Down moves the visible rows", group, 0, Qt::Key_PageDown, 3},
        {"Page Up", group, 5, Qt::Key_PageUp, 2},
        {"focus mark moves without group style", {}, 1, Qt::Key_Right, 2},
        {"End moves the focus mark without group style", {}, 0, Qt::Key_End, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeGroup(96, 72, 10, c.options); // 4 columns, 3 rows
        if (c.options.Contains(gboGroupStyle))
            g->SetItemIndex(c.start);
        else
            g->SetFocusMark(NoneIfNegative(c.start));
        Key(g.get(), c.key);
        if (c.options.Contains(gboGroupStyle)) {
            EXPECT_EQ(g->ItemIndex(), c.expected);
            // With group style the focus mark follows the selection; without it the mark moves
            // alone and nothing is selected.
            EXPECT_EQ(g->FocusIndex(), c.expected);
        } else {
            EXPECT_EQ(g->ItemIndex(), -1);
            EXPECT_EQ(g->FocusIndex(), c.expected);
        }
    }
}

TEST(ButtonGroupKeys, FocusMarkLeftBeyondTheItemsMovesWithoutFault) {
    // The items went after the mark was placed: keys still move it, and nothing reads an
    // item that is not there.
    for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Left}) {
        SCOPED_TRACE(key);
        auto g = MakeGroup(96, 72, 0, {});
        g->SetFocusMark(2);
        // Checks just that no exception comes out. Where the mark ends up when there are no items
        // is left open.
        EXPECT_NO_THROW(Key(g.get(), key));
    }
}

TEST(ButtonGroupKeys, KeyMovesTheViewToTheNewSelection) {
    auto group = MakeGroup(100, 48, 20, {gboFullSize, gboGroupStyle});
    Key(group.get(), Qt::Key_End);
    EXPECT_EQ(group->ItemIndex(), 19);
    // 48 / 24 shows 2 rows, so bringing the last item, 19, into view makes 18 the top row.
    EXPECT_EQ(group->TopRow(), 18);
}

TEST(ButtonGroupKeys, EnterAndSpaceClick) {
    struct Case {
        const char* name;
        TGrpButtonOptions options;
        int itemIndex, focusIndex, key;
        Log expected;
    };
    // A selection takes precedence over the focus mark. The entry "key" means that the key was not
    // used and reached OnKeyDown; a missing "key" means the group consumed it, as it does even for
    // selection 7 of 4 items, where nothing is clicked. Clicks from the keyboard fire no general
    // OnClick.
    const Case cases[] = {
        {"Enter clicks the selection", {gboGroupStyle}, 2, 2, Qt::Key_Return, {"clicked 2"}},
        {"Space clicks the selection", {gboGroupStyle}, 1, 1, Qt::Key_Space, {"clicked 1"}},
        {"Enter clicks the focus mark", {gboGroupStyle}, -1, 3, Qt::Key_Return, {"clicked 3"}},
        {"nothing without group style", {}, -1, 3, Qt::Key_Return, {"key"}},
        {"nothing with focus out of range", {gboGroupStyle}, -1, 7, Qt::Key_Space, {"key"}},
        {"selection outside the items clicks nothing", {gboGroupStyle}, 7, 7, Qt::Key_Return, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(100, 100, 4, c.options);
        TEventLog log;
        log.Attach(group.get());
        group->OnKeyDown = TKeyEvent::FromFunction(
            [&log](TObject*, unsigned short&, TShiftState) { log.entries.push_back("key"); });
        group->SetItemIndex(c.itemIndex);
        group->SetFocusMark(NoneIfNegative(c.focusIndex));
        Key(group.get(), c.key);
        EXPECT_EQ(log.entries, c.expected);
    }
}

TEST(ButtonGroupKeys, GainingFocusPutsTheMarkOnTheFirstButton) {
    auto group = MakeGroup(100, 100, 4);
    group->DoEnter();
    EXPECT_EQ(group->FocusIndex(), 0);
    auto empty = MakeGroup(100, 100, 0);
    // With no items there is no first button, so the mark stays unset, which reads as -1.
    empty->DoEnter();
    EXPECT_EQ(empty->FocusIndex(), -1);
}

// ---------------------------------------------------------------------------------------
// Items and selection

TEST(ButtonGroupItems, AddingWithoutUpdateBlockClearsSelection) {
    auto group = MakeGroup(100, 100, 3, {gboGroupStyle});
    group->SetItemIndex(1);
    // No update block was opened, so there is no record of which item was selected and the group
    // falls back to no selection and no focus mark.
    group->Items()->Add();
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->FocusIndex(), -1);
}

// A value outside the items is kept as given (it selects nothing visible); only -1 is none.
TEST(ButtonGroupItems, ItemIndexKeepsAnyValueWithGroupStyle) {
    auto group = MakeGroup(100, 100, 3, {gboGroupStyle});
    for (int value : {7, -5, 1, -1}) {
        group->SetItemIndex(value);
        EXPECT_EQ(group->ItemIndex(), value);
    }
    auto plain = MakeGroup(100, 100, 3);
    plain->SetItemIndex(1);
    EXPECT_EQ(plain->ItemIndex(), -1);
}

TEST(ButtonGroupItems, UpdateBlockKeepsSelectionOnTheSameItem) {
    auto group = MakeGroup(100, 100, 3, {gboGroupStyle});
    group->SetItemIndex(1);
    // Keeps the item itself, so the test can tell that the selection followed the object and did
    // not just land on some index.
    TGrpButtonItem* selected = group->Items()->Items(1);
    group->Items()->BeginUpdate();
    // Inserting in front moves the selected item from index 1 to 2. The group records the item
    // when the block begins and looks up its new index when the block ends.
    group->Items()->Insert(0);
    group->Items()->Add();
    group->Items()->EndUpdate();
    EXPECT_EQ(group->Items()->Items(2), selected);
    EXPECT_EQ(group->ItemIndex(), 2);

    // The record outlives the block: a later plain addition selects it again.
    group->SetItemIndex(0);
    group->Items()->Add();
    EXPECT_EQ(group->ItemIndex(), 2);
}

TEST(ButtonGroupItems, DeletingTheRecordedItemClearsSelection) {
    auto group = MakeGroup(100, 100, 3, {gboGroupStyle});
    group->SetItemIndex(1);
    group->Items()->BeginUpdate();
    // The item recorded at the start of the block no longer exists at its end. The selection is
    // cleared and not passed to the item that moved up to index 1.
    group->Items()->Delete(1);
    group->Items()->EndUpdate();
    EXPECT_EQ(group->ItemIndex(), -1);
}

TEST(ButtonGroupItems, AddItemAndInsertPlaceItems) {
    auto group = MakeGroup(100, 100, 2);
    TGrpButtonItem* inserted = group->Items()->Insert(0);
    EXPECT_EQ(inserted->Index(), 0);
    // A null item asks for a new one, and -1 puts it at the end: two original items and one
    // inserted make its index 3.
    TGrpButtonItem* last = group->Items()->AddItem(nullptr, -1);
    EXPECT_EQ(last->Index(), 3);

    auto other = MakeGroup(100, 100, 1);
    TGrpButtonItem* moved = other->Items()->Items(0);
    // Passing an existing item moves it instead of copying it: the same pointer comes back, now
    // owned by this group, and the other group is left empty.
    EXPECT_EQ(group->Items()->AddItem(moved, 1), moved);
    EXPECT_EQ(moved->Index(), 1);
    EXPECT_EQ(moved->ButtonGroup(), group.get());
    EXPECT_EQ(other->Items()->Count(), 0);
    EXPECT_EQ(group->Items()->FindItemID(moved->ID()), moved);
}

TEST(ButtonGroupItems, FindItemIDForgetsRemovedItems) {
    auto group = MakeGroup(100, 100, 3);
    // The id is read before the deletion, because the item must not be touched afterwards.
    const int id = group->Items()->Items(1)->ID();
    group->Items()->Delete(1);
    EXPECT_EQ(group->Items()->FindItemID(id), nullptr);
}

TEST(ButtonGroupItems, ItemScrollIntoViewScrollsItsGroup) {
    auto group = MakeGroup(100, 100, 40, {gboFullSize});
    group->Items()->Items(10)->ScrollIntoView();
    // The item passes the request on to its group with its own index, and row 10 as the last of 4
    // visible rows gives 10 - 3 = 7.
    EXPECT_EQ(group->TopRow(), 7);
}

TEST(ButtonGroupItems, AssignCopiesItemsSizesAndOptions) {
    auto source = MakeGroup(100, 100, 3, {gboFullSize, gboGroupStyle});
    source->SetButtonWidth(40);
    source->SetButtonHeight(30);
    auto copy = MakeGroup(100, 100, 1);
    copy->Assign(source.get());
    // The copy had one item of its own; 3 and not 4 shows that assigning replaces the items.
    ASSERT_EQ(copy->Items()->Count(), 3);
    EXPECT_EQ(copy->Items()->Items(2)->Caption(), "Button 2");
    EXPECT_EQ(copy->ButtonWidth(), 40);
    EXPECT_EQ(copy->ButtonHeight(), 30);
    EXPECT_EQ(copy->ButtonOptions(), (TGrpButtonOptions{gboFullSize, gboGroupStyle}));
}

TEST(ButtonGroupItems, DestroyedImageListIsDropped) {
    auto group = MakeGroup(100, 100, 1);
    // Created without an owner and deleted by hand, to check that the group hears of the deletion
    // and drops its pointer.
    auto* images = new TCustomImageList(nullptr);
    group->SetImages(images);
    delete images;
    EXPECT_EQ(group->Images(), nullptr);
}

TEST(ButtonGroupItems, HintIsTheItemHintElseItsCaption) {
    auto group = MakeGroup(100, 100, 2, {gboFullSize});
    group->Items()->Items(1)->SetHint("Second");
    String hint;
    TRect rect;
    // Nothing is reported before ShowHint is turned on, even though the point is on a button.
    EXPECT_FALSE(group->GetHintAt(Point(5, 5), hint, rect)) << "ShowHint is off";
    group->SetShowHint(true);
    ASSERT_TRUE(group->GetHintAt(Point(5, 5), hint, rect));
    EXPECT_EQ(hint, "Button 0");
    EXPECT_EQ(rect, Rect(0, 0, 100, 24));
    // Button 1 has a hint of its own, which takes the place of its caption. At y = 80 there is row
    // 3 but no item in it, so there is no hint.
    ASSERT_TRUE(group->GetHintAt(Point(5, 30), hint, rect));
    EXPECT_EQ(hint, "Second");
    EXPECT_FALSE(group->GetHintAt(Point(5, 80), hint, rect));
}

// ---------------------------------------------------------------------------------------
// Drag reordering

class ButtonGroupDrag : public ::testing::Test {
protected:
    // Host services are shared by the whole program, and some replacements capture locals of a
    // test body. They are put back before another test can call them; gtest runs TearDown even
    // after a failed assertion.
    void TearDown() override { ResetHostServices(); }
    // One column of 20-pixel buttons, 5 rows visible.
    std::unique_ptr<TProbeGroup> Column(int items) {
        auto group = MakeGroup(100, 100, items, {gboAllowReorder, gboFullSize, gboGroupStyle}, 20);
        log.Attach(group.get());
        return group;
    }
    TEventLog log;
};

TEST_F(ButtonGroupDrag, TargetIndexAt) {
    struct Case {
        const char* name;
        int items;
        TGrpButtonOptions options;
        int x, y, expected;
    };
    const TGrpButtonOptions column{gboFullSize};
    // In one column the middle of a button decides: button 1 covers y 20 to 39, so 25 gives slot 1
    // and 35 gives slot 2. In a grid of 4 columns the middle is taken across: button 1 covers x 24
    // to 47, so 30 gives 1 and 40 gives 2. The item count itself is a valid result and means the
    // end.
    const Case cases[] = {
        {"upper half of a button", 3, column, 5, 25, 1},
        {"lower half of a button", 3, column, 5, 35, 2},
        {"below the last button", 3, column, 5, 90, 3},
        {"left half in columns", 10, {}, 30, 5, 1},
        {"right half in columns", 10, {}, 40, 5, 2},
        {"slot after the last in columns", 5, {}, 30, 30, 5},
        {"on the last button", 5, {}, 5, 30, 4},
        {"strip right of the columns", 10, {}, 99, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(100, 100, c.items, c.options, 20);
        EXPECT_EQ(group->TargetIndexAt(c.x, c.y), c.expected);
    }
}

TEST_F(ButtonGroupDrag, SelfDropsAreRefused) {
    struct Case {
        const char* name;
        int dragIndex, y;
        bool accepted;
    };
    // A slot equal to the dragged index, or one more, leaves the order as it is. Dragging button
    // 1, y = 25 gives slot 1 and y = 35 gives slot 2, so both are refused.
    const Case cases[] = {
        {"onto its own slot", 1, 25, false},
        {"right after itself", 1, 35, false},
        {"before the previous", 1, 5, true},
        {"below the last", 0, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Column(3);
        group->SetDragged(c.dragIndex);
        // Starts with the opposite of the expected answer, so the check passes only if DragOver
        // really writes the value.
        bool accept = !c.accepted;
        group->DragOver(group.get(), 5, c.y, dsDragMove, accept);
        EXPECT_EQ(accept, c.accepted);
        EXPECT_EQ(group->Interaction().Marks.Top.has_value(), c.accepted);
    }
}

TEST_F(ButtonGroupDrag, InsertionMarksSitOnBothSidesOfTheGap) {
    auto group = Column(3);
    // Slot 2 is the gap between buttons 1 and 2, so button 2 is marked at its top and button 1 at
    // its bottom.
    group->SetInsertionPoints(2);
    EXPECT_EQ(group->Interaction().Marks.Top, 2);
    EXPECT_EQ(group->Interaction().Marks.Bottom, 1);
    group->RemoveInsertionPoints();
    EXPECT_EQ(group->Interaction().Marks.Top, std::nullopt);
    EXPECT_EQ(group->Interaction().Marks.Bottom, std::nullopt);

    auto grid = MakeGroup(100, 100, 10);
    // A group in columns places items side by side, so the same gap is marked at the left and
    // right edges instead.
    grid->SetInsertionPoints(3);
    EXPECT_EQ(grid->Interaction().Marks.Left, 3);
    EXPECT_EQ(grid->Interaction().Marks.Right, 2);
}

TEST_F(ButtonGroupDrag, DropBelowTheLastMovesTheFirstToTheEnd) {
    auto group = Column(3);
    group->SetItemIndex(1);
    TGrpButtonItem* first = group->Items()->Items(0);
    TGrpButtonItem* selected = group->Items()->Items(1);
    group->SetDragged(0);
    // y = 90 gives slot 3, the end. Taking out item 0 first moves the others up, so the item lands
    // at index 2, and that final index is what the event reports.
    group->DragDrop(group.get(), 5, 90);
    EXPECT_EQ(group->Items()->Items(2), first);
    // The selection stays with its item, which moved from index 1 to 0.
    EXPECT_EQ(group->ItemIndex(), selected->Index());
    EXPECT_EQ(group->Interaction().Dragged, std::nullopt);
    EXPECT_EQ(log.entries, (Log{"reorder 0 2"}));
}

TEST_F(ButtonGroupDrag, DropOntoItselfChangesNothing) {
    auto group = Column(3);
    group->SetDragged(1);
    // y = 35 is the lower half of button 1, so slot 2, directly after the dragged button. The
    // order stays as it is and no reorder event fires.
    group->DropAt(5, 35);
    EXPECT_EQ(group->Items()->Items(1)->Caption(), "Button 1");
    EXPECT_EQ(log.entries, Log{});
}

TEST_F(ButtonGroupDrag, ForeignDragsGetThePlatformEvents) {
    auto group = Column(3);
    auto other = MakeGroup(100, 100, 1);
    bool overFired = false;
    group->OnDragOver =
        TDragOverEvent::FromFunction([&](TObject*, TObject*, int, int, TDragState, bool& accept) {
            overFired = true;
            accept = true;
        });
    // Even with a dragged index set, the source decides: a drag from another control goes to
    // OnDragOver and sets no insertion marks.
    group->SetDragged(0);
    bool accept = false;
    group->DragOver(other.get(), 5, 90, dsDragMove, accept);
    EXPECT_TRUE(overFired);
    EXPECT_EQ(group->Interaction().Marks.Top, std::nullopt);
}

TEST_F(ButtonGroupDrag, DragImageIsTheDraggedButton) {
    auto group = Column(3);
    HostServices().DragThreshold = [] { return 5; };
    Press(group.get(), 10, 25);
    // The pointer has moved 7 pixels, past the threshold of 5. Starting a drag also ends the
    // press, so the later release cannot count as a click on the button.
    Move(group.get(), 10, 32); // passes the threshold: the drag begins
    EXPECT_EQ(group->Interaction().Down, std::nullopt);
    TDragImageList* images = group->GetDragImages();
    ASSERT_EQ(images->Count(), 1);
    EXPECT_EQ(images->Width(), 100);
    EXPECT_EQ(images->Height(), 20);
    // The hot spot is the pointer relative to the button's corner at (0, 20), less 5 in both
    // directions, which gives (5, 7).
    EXPECT_EQ(images->DragHotspot(), Point(10 - 0 - 5, 32 - 20 - 5));
    // The picture comes from the ordinary button painting, so the last recorded call is for the
    // dragged button in its dragged state.
    ASSERT_FALSE(group->painted.empty());
    EXPECT_EQ(group->painted.back().Index, 1);
    EXPECT_EQ(group->painted.back().State, TButtonDrawState{bdsDragged});
    DragCancel();
    EXPECT_EQ(group->Interaction().Dragged, std::nullopt);
    EXPECT_EQ(images->Count(), 0);
}

TEST_F(ButtonGroupDrag, DragStartsExactlyAtTheThresholdInEitherAxis) {
    auto group = Column(3);
    HostServices().DragThreshold = [] { return 5; };
    // The two axes are tested separately against 5, and reaching it is enough. The pair (-4, -4)
    // starts nothing, although the straight distance is about 5.7.
    const struct {
        int dx, dy;
        bool starts;
    } cases[] = {{5, 0, true},  {4, 0, false}, {0, 5, true},   {0, 4, false},
                 {-5, 0, true}, {0, -5, true}, {-4, -4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Press(group.get(), 20, 30);
        Move(group.get(), 20 + c.dx, 30 + c.dy);
        EXPECT_EQ(CurrentDragObject() != nullptr, c.starts);
        // Called whether or not a drag began. With the release after it, this leaves no drag and
        // no held button for the next case.
        DragCancel();
        Release(group.get(), 20 + c.dx, 30 + c.dy);
    }
}

// The held button went away before the pointer passed the threshold.
TEST_F(ButtonGroupDrag, DragOfARemovedButtonStartsWithoutAPicture) {
    auto group = Column(3);
    HostServices().DragThreshold = [] { return 5; };
    Press(group.get(), 10, 45);
    // The press at y = 45 was on button 2, which this removes, so the index remembered from the
    // press now lies beyond the items. The drag still starts after 7 pixels.
    group->Items()->Delete(2);
    EXPECT_NO_THROW(Move(group.get(), 10, 52));
    EXPECT_NE(CurrentDragObject(), nullptr);
    DragCancel();
    EXPECT_EQ(group->Interaction().Dragged, std::nullopt);
}

TEST_F(ButtonGroupDrag, DraggingThroughTheManagerReorders) {
    auto group = Column(3);
    HostServices().DragThreshold = [] { return 5; };
    bool endFired = false;
    group->OnEndDrag =
        TEndDragEvent::FromFunction([&](TObject*, TObject*, int, int) { endFired = true; });
    Press(group.get(), 10, 5);
    Move(group.get(), 10, 12);
    ASSERT_NE(CurrentDragObject(), nullptr);
    // The drag manager works in screen coordinates. y = 70 is below the three buttons, which end
    // at 60, so the slot is 3: the top mark names no button and the bottom mark sits on button 2.
    DragMoveTo(group->ClientToScreen(Point(10, 70)));
    EXPECT_EQ(group->Interaction().Marks.Top, 3);
    EXPECT_EQ(group->Interaction().Marks.Bottom, 2);
    DragRelease(group->ClientToScreen(Point(10, 70)));
    EXPECT_EQ(group->Items()->Items(2)->Caption(), "Button 0");
    EXPECT_EQ(log.entries, (Log{"reorder 0 2"}));
    EXPECT_TRUE(endFired);
    // Marks and dragged index are cleared by the end of the drag, after the drop has used them.
    EXPECT_EQ(group->Interaction().Marks.Top, std::nullopt);
    EXPECT_EQ(group->Interaction().Dragged, std::nullopt);
}

// The loop polls a scripted pointer and a clock that Sleep advances, so nothing waits.
TEST_F(ButtonGroupDrag, EdgeAutoScrollTiming) {
    struct Case {
        const char* name;
        int startRows;
        int enterY;                 // where the drag-over arrives
        std::vector<int> pointerYs; // what the loop then polls; the last one repeats
        int expectedRows;
        std::vector<uint32_t> sleeps;
    };
    // Five of 20 rows show, so the top row ends at 15. The first row scrolls without waiting, so
    // there is one more scroll than sleeps. Each later poll sets the wait: 95 and 5 give 500,
    // while 98 and 3, nearer the edge, give 250. In the first case 95 scrolls, 95 waits 500 and
    // scrolls, 98 waits 250 and scrolls, and 50 ends the loop after 3 rows.
    const Case cases[] = {
        {"bottom zone, slow then fast", 0, 95, {95, 95, 98, 50}, 3, {500, 250}},
        {"stops at the end", 13, 98, {98}, 15, {250}},
        {"top zone", 5, 2, {2, 5, 30}, 3, {500}},
        {"top edge scrolls fast", 5, 3, {3, 3, 3, 30}, 2, {250, 250}},
        {"outside the zones", 5, 50, {50}, 5, {}},
        {"top zone at the top does nothing", 0, 2, {2}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Column(20);
        group->SetDragged(0);
        group->WMVScroll(SB_THUMBPOSITION, c.startRows);
        std::deque<int> ys(c.pointerYs.begin(), c.pointerYs.end());
        uint32_t now = 1000;
        std::vector<uint32_t> sleeps;
        HostServices().TickCount = [&] { return now; };
        HostServices().Sleep = [&](uint32_t ms) {
            sleeps.push_back(ms);
            now += ms;
        };
        HostServices().CursorPos = [&] {
            const int y = ys.front();
            // The last position stays in the queue and repeats, so reading the front works however
            // often the loop polls.
            if (ys.size() > 1) ys.pop_front();
            return group->ClientToScreen(Point(50, y));
        };
        bool accept = false;
        // Returns after the loop has ended, so the rows and the sleeps can be compared at once.
        group->DragOver(group.get(), 50, c.enterY, dsDragMove, accept);
        EXPECT_EQ(group->TopRow(), c.expectedRows);
        EXPECT_EQ(sleeps, c.sleeps);
    }
}

// ---------------------------------------------------------------------------------------
// Click dispatch and actions

namespace {

struct THandlers {
    std::vector<String>* log;
    // Filled in while the action's handler runs, because the component that triggered an action is
    // of interest just during that run.
    TComponent* actionComponent = nullptr;
    TBasicAction* action = nullptr;
    void ItemClick(TObject*) { log->push_back("item"); }
    void Execute(TObject*) {
        log->push_back("execute");
        actionComponent = action ? action->ActionComponent() : nullptr;
    }
};

} // namespace

TEST(ButtonGroupClick, DispatchesToExactlyOneHandler) {
    enum TItemClick { none, sameAsAction, other };
    struct Case {
        const char* name;
        bool withAction;
        TItemClick itemClick;
        bool designing;
        Log expected;
    };
    const Case cases[] = {
        {"nothing assigned: OnButtonClicked", false, none, false, {"clicked 0"}},
        {"item OnClick without action", false, other, false, {"item"}},
        {"item OnClick differing from the action's", true, other, false, {"item"}},
        {"action's own handler runs through the action", true, sameAsAction, false, {"execute"}},
        {"action without item OnClick", true, none, false, {"execute"}},
        {"designing: the item's handler directly", true, sameAsAction, true, {"execute"}},
        {"designing without item OnClick", true, none, true, {"clicked 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeGroup(100, 100, 1);
        TEventLog log;
        log.Attach(group.get());
        // Two objects with the same handler methods. Both log "execute", so the text does not show
        // which one ran; actionSide also notes the triggering component, which itemSide cannot,
        // having no action set.
        THandlers actionSide{&log.entries};
        THandlers itemSide{&log.entries};
        TAction action(nullptr);
        actionSide.action = &action;
        action.SetOnExecute(TNotifyEvent::Of<&THandlers::Execute>(&actionSide));
        TGrpButtonItem* item = group->Items()->Items(0);
        // The action comes first and OnClick after it, so the value of the case has the last word.
        // The case without a handler clears it explicitly.
        if (c.withAction) item->SetAction(&action);
        if (c.itemClick == sameAsAction)
            item->SetOnClick(TNotifyEvent::Of<&THandlers::Execute>(&itemSide));
        else if (c.itemClick == other)
            item->SetOnClick(TNotifyEvent::Of<&THandlers::ItemClick>(&itemSide));
        else
            item->SetOnClick({});
        if (c.designing) group->SetDesigning(true);
        group->ClickButton(0);
        EXPECT_EQ(log.entries, c.expected);
        // A component recorded here proves that the action itself was run, with the group as its
        // trigger. At design time the action is bypassed, so there is nothing to check.
        if (c.withAction && !c.designing && c.itemClick != other) {
            EXPECT_EQ(actionSide.actionComponent, group.get());
        }
        // The action is a local that is destroyed before the group, so the link is cut first.
        item->SetAction(nullptr);
    }
}

TEST(ButtonGroupClick, ActionLinkMirrorsOnlyLinkedValues) {
    auto group = MakeGroup(100, 100, 2);
    TAction action(nullptr);
    action.SetCaption("Open");
    action.SetHint("Opens");
    action.SetImageIndex(3);
    TGrpButtonItem* linked = group->Items()->Items(0);
    TGrpButtonItem* own = group->Items()->Items(1);
    linked->SetAction(&action);
    own->SetAction(&action);
    // Setting a value of its own ends the link for the caption alone. The later image change still
    // reaches this item, while its caption stays "Mine".
    own->SetCaption("Mine");
    EXPECT_EQ(linked->Caption(), "Open");
    EXPECT_EQ(linked->Hint(), "Opens");
    EXPECT_EQ(linked->ImageIndex(), 3);

    action.SetCaption("Open file");
    action.SetImageIndex(4);
    EXPECT_EQ(linked->Caption(), "Open file");
    EXPECT_EQ(linked->ImageIndex(), 4);
    EXPECT_EQ(own->Caption(), "Mine");
    EXPECT_EQ(own->ImageIndex(), 4);

    const TPropInfo* caption = TGrpButtonItem::StaticClassInfo().FindProp("Caption");
    ASSERT_NE(caption, nullptr);
    // A caption that comes from the action is not stored with the item; one of its own is.
    EXPECT_FALSE(caption->IsWritten(linked));
    EXPECT_TRUE(caption->IsWritten(own));
}

TEST(ButtonGroupClick, DestroyedActionLeavesItsItems) {
    auto group = MakeGroup(100, 100, 1);
    auto* action = new TAction(nullptr);
    group->Items()->Items(0)->SetAction(action);
    // The item must drop its pointer when the action dies, so the click that follows finds no
    // action.
    delete action;
    EXPECT_EQ(group->Items()->Items(0)->Action(), nullptr);
    group->ClickButton(0); // must not reach the freed action
}

TEST(ButtonGroupClasses, RegisteredWithTheirDefaults) {
    RegisterButtonGroupClasses();
    const TClassInfo* info = FindClass("TButtonGroup");
    ASSERT_NE(info, nullptr);
    // Built directly and not with MakeGroup, which changes the border, height and options and
    // would hide the defaults checked here.
    auto group = std::make_unique<TButtonGroup>(nullptr);
    for (const char* name : {"ButtonWidth", "ButtonHeight", "ButtonOptions", "ItemIndex",
                             "BorderStyle", "Color", "TabStop"}) {
        SCOPED_TRACE(name);
        const TPropInfo* prop = info->FindProp(name);
        ASSERT_NE(prop, nullptr);
        // A property is written only when it differs from its registered default, so false shows
        // that the constructor and the registration agree on the value.
        EXPECT_FALSE(prop->IsWritten(group.get()));
    }
    // The counter-check: a changed value must be reported as written, so the loop above cannot
    // pass just because nothing is.
    group->SetButtonOptions({gboGroupStyle});
    EXPECT_TRUE(info->FindProp("ButtonOptions")->IsWritten(group.get()));
    ASSERT_NE(FindClass("TGrpButtonItem"), nullptr);
}
