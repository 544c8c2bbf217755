// TCategoryButtonsEx geometry: caption metrics, the layout of categories along the
// flow (cached in each category's StartPos / EndPos), the rectangles that painting and
// hit testing share, the scroll bar of the flow and scrolling items into view.
#include "Qalix_CategoryButtons.h"

#include "ObjectGuard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Rows (or columns) needed for count buttons, per to a row.
int LinesFor(int count, int per) {
    // A last row that is only part full counts whole: 7 buttons at 3 to a row give 2 + 1 = 3, 6
    // give 2, and none give 0. The divisor must not be zero, which the lower bound of 1 in
    // ColumnCount and RowCount ensures.
    return count / per + (count % per != 0 ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Metrics

void TCategoryButtonsEx::UpdateMetrics() {
    // Measuring text needs a window. Until there is one the metrics keep their values, and
    // Relayout does nothing while FHeaderSize is still 0.
    if (!HandleAllocated()) return;
    Canvas().Font().Assign(&Font());
    FCaptionHeight = Canvas().TextHeight("Wg");
    // An image taller than the text sets the height, with 2 pixels to spare: text of 15 and images
    // of 16 give 18.
    if (FCategoryImages && FCaptionHeight < FCategoryImages->Height() + 2)
        FCaptionHeight = FCategoryImages->Height() + 2;
    FHeaderSize = FCaptionHeight + 1;
    // One scroll unit is a button's height in both flows, so FScrollPos, FScrollMax and FPageSize
    // count these units, not pixels.
    FScrollStep = FButtonHeight;
    // The header band takes room across the flow when it stands beside the buttons.
    const bool vertical = FButtonFlow == cbfVertical;
    const bool verticalCaptions = FButtonOptions.Contains(boVerticalCategoryCaptions);
    // The two flags agree for upright captions in vertical flow and for level captions in
    // horizontal flow. With a header of 19 the margin is then 27, otherwise 8.
    FSideMargin = vertical == verticalCaptions ? FHeaderSize + 8 : 8;
}

int TCategoryButtonsEx::ColumnCount() const {
    // A full-size button takes the whole row, so the button width plays no part.
    if (FButtonOptions.Contains(boFullSize)) return 1;
    // A client narrower than the margin gives a negative quotient: still one column.
    return std::max(1, (ClientWidth() - FSideMargin) / FButtonWidth);
}

int TCategoryButtonsEx::RowCount() const {
    return std::max(1, (ClientHeight() - FSideMargin) / FButtonHeight);
}

// The extent along a vertical flow. With a caption height of 18, a header of 19 and 7 buttons of
// height 20 in 3 columns, it is 3 * 20 + 5 + 19 = 84. Upright captions stand beside the rows and
// add nothing, which leaves 65. Collapsed or empty it is 18 + 5 = 23.
int TCategoryButtonsEx::CategoryHeight(const TButtonCategory* category, int columns) const {
    const int count = ShownButtonCount(category);
    if (ShowsCollapsed(category) || count == 0) return FCaptionHeight + 5;
    int extent = LinesFor(count, columns) * FButtonHeight + 5;
    if (!FButtonOptions.Contains(boVerticalCategoryCaptions)) extent += FHeaderSize;
    return extent;
}

// The counterpart for horizontal flow: buttons are divided by the rows that fit, and here it is
// the upright caption that lengthens the category.
int TCategoryButtonsEx::CategoryWidth(const TButtonCategory* category, int rows) const {
    const int count = ShownButtonCount(category);
    if (ShowsCollapsed(category) || count == 0) return FCaptionHeight + 5;
    int extent = LinesFor(count, rows) * FButtonWidth + 5;
    if (FButtonOptions.Contains(boVerticalCategoryCaptions)) extent += FHeaderSize;
    return extent;
}

// Places the categories end to end in content coordinates, before any scrolling, and returns the
// total extent. Everything that reads StartPos, EndPos or FCategoryEnds sees the state of the last
// call, so a change of filter, size or buttons needs a new layout first.
int TCategoryButtonsEx::LayoutCategories() {
    const bool vertical = FButtonFlow == cbfVertical;
    const int across = vertical ? ColumnCount() : RowCount();
    TButtonCategories* categories = Categories();
    FCategoryEnds.clear();
    FPlacedCategories.clear();
    int pos = 0;
    for (int i = 0; i < categories->Count(); ++i) {
        TButtonCategory* category = categories->Items(i);
        category->FStartPos = pos;
        // A category the filter hides takes no room and has no place.
        if (IsCategoryShown(category)) {
            pos += vertical ? CategoryHeight(category, across) : CategoryWidth(category, across);
            // Each shown category adds a positive extent, so the ends rise strictly. The binary
            // search in FirstCategoryEndingAtOrAfter relies on that order.
            FCategoryEnds.push_back(pos);
            // Filled in step with FCategoryEnds, so one index serves both lists while a filter is
            // on. Without a filter this list stays empty.
            if (FFilter) FPlacedCategories.push_back(category);
        }
        // Also set for a hidden category, whose start and end then coincide.
        category->FEndPos = pos;
    }
    return pos;
}

// ---------------------------------------------------------------------------------------
// Rectangles

void TCategoryButtonsEx::GetCategoryRects(const TButtonCategory* category, int offset,
                                          TRect& frameRect, TRect& buttonsRect) const {
    // The offset decides the coordinates of the result: PageItem passes the plain StartPos for
    // content coordinates, the other callers here subtract ScrollOffset for client ones. A
    // collapsed category leaves buttonsRect as it was passed in, so callers must check for that
    // before using it.
    const bool verticalCaptions = FButtonOptions.Contains(boVerticalCategoryCaptions);
    const bool expanded = !ShowsCollapsed(category);
    const int count = ShownButtonCount(category);
    if (FButtonFlow == cbfVertical) {
        const int columns = ColumnCount();
        const int w = ClientWidth();
        // One pixel is left free at both ends, which separates neighbouring frames: a category
        // from 100 to 184 is framed from 101 to 183, and the next frame starts at 185.
        frameRect = Rect(2, offset + 1, w - 2, offset + CategoryHeight(category, columns) - 1);
        if (!expanded) return;
        if (FButtonOptions.Contains(boCaptionOnlyBorder)) frameRect.Bottom += 3;
        // With an offset of 100 and a header of 19, top is 121 and the first row starts at 124.
        const int top = verticalCaptions ? offset : offset + FHeaderSize + 2;
        buttonsRect.Left = verticalCaptions ? FHeaderSize + 7 : 4;
        buttonsRect.Right = w - 3;
        // Note: 3 pixels above the bottom of the last row; hit testing keeps it so.
        buttonsRect.Bottom = top + LinesFor(count, columns) * FButtonHeight;
        buttonsRect.Top = top + 3;
    } else {
        const int rows = RowCount();
        const int h = ClientHeight();
        frameRect = Rect(offset + 1, 2, offset + CategoryWidth(category, rows) - 1, h - 3);
        if (!expanded) return;
        buttonsRect.Left = offset + 3;
        if (verticalCaptions) {
            buttonsRect.Top = 4;
            buttonsRect.Left += FHeaderSize;
        } else {
            buttonsRect.Top = FHeaderSize + 3;
        }
        buttonsRect.Bottom = h - 4;
        // The width is a whole number of button columns, from which ButtonGrid derives the length
        // of a row by division.
        buttonsRect.Right = buttonsRect.Left + LinesFor(count, rows) * FButtonWidth;
    }
}

// Cuts a frame down to its header band. A collapsed or empty category is all header and stays
// whole. So does any category in horizontal flow unless always is set, which lets MouseUp toggle
// it from anywhere in its frame outside a button.
void TCategoryButtonsEx::ClipToHeader(const TButtonCategory* category, TRect& rect,
                                      bool always) const {
    if ((FButtonFlow == cbfHorizontal && !always) || ShowsCollapsed(category) ||
        ShownButtonCount(category) == 0)
        return;
    if (FButtonOptions.Contains(boVerticalCategoryCaptions)) {
        rect.Right = rect.Left + FCaptionHeight + 5;
        rect.Bottom -= 3;
    } else {
        rect.Bottom = rect.Top + FCaptionHeight + 3;
    }
}

// In vertical flow a collapsed or empty category is a low strip across the client, so its caption
// lies level even when upright captions are chosen.
bool TCategoryButtonsEx::HasVerticalCaption(const TButtonCategory* category) const {
    const bool verticalCaptions = FButtonOptions.Contains(boVerticalCategoryCaptions);
    const bool band = !ShowsCollapsed(category) && ShownButtonCount(category) > 0;
    if (FButtonFlow == cbfVertical) return verticalCaptions && band;
    // In horizontal flow a collapsed or empty category is a narrow column.
    return verticalCaptions || !band;
}

// Buttons fill rows left to right in both flows; in horizontal flow a row is as long as
// the category's column count.
TCategoryButtonsEx::TButtonGrid TCategoryButtonsEx::ButtonGrid(const TButtonCategory* category,
                                                               int offset) const {
    TButtonGrid grid;
    TRect frame;
    GetCategoryRects(category, offset, frame, grid.Area);
    // A collapsed category has no button area. The grid goes back unfilled, and ButtonSlot and
    // IndexAt take a Count of 0 to mean no buttons.
    if (IsRectEmpty(grid.Area)) return grid;
    const bool vertical = FButtonFlow == cbfVertical;
    const bool fullSize = vertical && FButtonOptions.Contains(boFullSize);
    grid.Count = ShownButtonCount(category);
    // Slot and IndexAt divide by PerRow or multiply by it, so it must be at least 1 even in a very
    // narrow area.
    grid.PerRow = std::max(1, vertical ? ColumnCount() : grid.Area.Width() / FButtonWidth);
    grid.SlotWidth = fullSize ? grid.Area.Width() : FButtonWidth;
    grid.SlotHeight = FButtonHeight;
    // A full-size button is painted as wide as the client less the side margin.
    int paintWidth = fullSize ? ClientWidth() - FSideMargin : FButtonWidth;
    if (HasVerticalCaption(category) && !FButtonOptions.Contains(boCaptionOnlyBorder))
        paintWidth -= CaptionBandTrim;
    // Only the painted width shrinks for the caption band. The slots keep their width, so hit
    // testing is unaffected, and the limit keeps a button from being painted into the next slot.
    grid.PaintWidth = std::min(paintWidth, grid.SlotWidth);
    // IndexAt accepts this pixel as well, hence the - 1: from 4, three slots of 60 end at 183. At
    // full size the right edge itself counts, and IndexAt holds the column at the last one.
    grid.HitRight = fullSize ? grid.Area.Right : grid.Area.Left + grid.PerRow * grid.SlotWidth - 1;
    return grid;
}

// Index 5 with 3 to a row is column 2 of row 1. The index is not checked against Count; callers
// pass one that is in range.
TRect TCategoryButtonsEx::TButtonGrid::Slot(int index) const {
    const int left = Area.Left + index % PerRow * SlotWidth;
    const int top = Area.Top + index / PerRow * SlotHeight;
    return Rect(left, top, left + SlotWidth, top + SlotHeight);
}

TRect TCategoryButtonsEx::TButtonGrid::PaintRect(int index) const {
    TRect r = Slot(index);
    r.Right = r.Left + PaintWidth;
    return r;
}

// With the area at (4, 124) and slots of 60 by 20, the point (130, 150) is column 126 / 60 = 2 and
// row 26 / 20 = 1, so index 5. If the category has only 5 buttons, that slot of the last row is
// vacant and the result is -1.
int TCategoryButtonsEx::TButtonGrid::IndexAt(int x, int y) const {
    if (Count == 0 || x < Area.Left || x > HitRight || y < Area.Top || y > Area.Bottom) return -1;
    const int column = std::min((x - Area.Left) / SlotWidth, PerRow - 1);
    const int index = (y - Area.Top) / SlotHeight * PerRow + column;
    return index < Count ? index : -1;
}

// The slot in client coordinates, or an empty rectangle for a button without a category, hidden by
// the filter or inside a collapsed category.
TRect TCategoryButtonsEx::ButtonSlot(const TButtonItem* button) const {
    TButtonCategory* category = button ? button->Category() : nullptr;
    if (!category) return {};
    const int index = ShownIndexOf(button);
    if (index < 0) return {};
    const TButtonGrid grid = ButtonGrid(category, category->StartPos() - ScrollOffset());
    return grid.Count == 0 ? TRect{} : grid.Slot(index);
}

TRect TCategoryButtonsEx::GetItemRect(const TBaseItem* item) const {
    if (auto* button = dynamic_cast<const TButtonItem*>(item)) return ButtonSlot(button);
    return item ? item->GetBounds() : TRect{};
}

TRect TCategoryButtonsEx::GetCategoryBounds(const TButtonCategory* category,
                                            bool headerOnly) const {
    // An empty rectangle outside the client, so no point lies in it.
    if (!IsCategoryShown(category)) return {-1, -1, -1, -1};
    TRect frame, buttons;
    GetCategoryRects(category, category->StartPos() - ScrollOffset(), frame, buttons);
    if (headerOnly) ClipToHeader(category, frame, false);
    return frame;
}

// ---------------------------------------------------------------------------------------
// Hit testing: binary searches over the cached layout.

// Gallops from the last answer, then bisects: the cost grows with the distance from the
// last answer, not with the number of categories.
int TCategoryButtonsEx::FirstCategoryEndingAtOrAfter(int pos) const {
    const std::vector<int>& ends = FCategoryEnds;
    const int n = static_cast<int>(ends.size());
    if (n == 0) return -1;
    // The last layout may have left fewer categories than the hint was taken from, so it is
    // brought back into range first.
    const int hint = std::clamp(FSearchHint, 0, n - 1);
    // The answer lies in [lo, hi], and hi is n or ends at or after pos.
    int lo = 0, hi = n;
    // For ends 30, 114, 140, 224, position 120 and hint 0, the else branch applies. It starts at
    // lo = 1, finds 114 too small and moves lo to 2, then stops at 140 with hi = 2. The answer is
    // index 2.
    if (ends[hint] >= pos) {
        hi = hint;
        int step = 1;
        for (; hint - step >= 0 && ends[hint - step] >= pos; step *= 2)
            hi = hint - step;
        lo = std::max(0, hint - step);
    } else {
        lo = hint + 1;
        int step = 1;
        for (; hint + step < n && ends[hint + step] < pos; step *= 2)
            lo = hint + step + 1;
        hi = std::min(n, hint + step);
    }
    // The range leaves hi out on purpose: when every end before it is too small, lower_bound
    // returns hi, which is then the answer.
    const auto found = std::lower_bound(ends.begin() + lo, ends.begin() + hi, pos);
    const int index = static_cast<int>(found - ends.begin());
    // A position past the last end gives n, which is no category. The old hint is kept then.
    if (index < n) FSearchHint = index;
    // Categories added since the last layout have no place yet.
    return index < n && index < PlacedCount() ? index : -1;
}

int TCategoryButtonsEx::FirstVisibleCategory() const {
    return FirstCategoryEndingAtOrAfter(ScrollOffset());
}

TButtonCategory* TCategoryButtonsEx::GetCategoryAt(int x, int y) const {
    // Points outside the control must be turned away here, since the search would still find a
    // category for a negative position.
    if (x < 0 || x >= Width() || y < 0 || y >= Height()) return nullptr;
    const int index =
        FirstCategoryEndingAtOrAfter(ScrollOffset() + (FButtonFlow == cbfVertical ? y : x));
    // A position equal to an end belongs to the category that ends there. The next one starts at
    // the same position, but its frame only begins a pixel later.
    return index < 0 ? nullptr : PlacedCategory(index);
}

TButtonItem* TCategoryButtonsEx::GetButtonAt(int x, int y, TButtonCategory* category) const {
    // MouseDown passes the category it has already found, which saves a second search.
    if (!category) category = GetCategoryAt(x, y);
    if (!category || ShowsCollapsed(category)) return nullptr;
    const int index = ButtonGrid(category, category->StartPos() - ScrollOffset()).IndexAt(x, y);
    return index < 0 ? nullptr : ShownButton(category, index);
}

// ---------------------------------------------------------------------------------------
// Layout on resize and the scroll bar of the flow

void TCategoryButtonsEx::Resize() {
    const TObjectGuard<TCategoryButtonsEx> alive(this);
    TCustomControl::Resize(); // OnResize may free the control
    if (alive) Relayout();
}

void TCategoryButtonsEx::Relayout() {
    // UpdateMetrics makes FHeaderSize at least 1, so 0 means nothing has been measured, and
    // FScrollStep, a divisor below, has not been set either.
    if (!HandleAllocated() || FHeaderSize == 0) return;
    const int total = LayoutCategories();
    const int avail =
        FButtonFlow == cbfVertical ? ClientHeight() - FilterBarHeight() : ClientWidth();
    if (avail < total) {
        const int units = total / FScrollStep;
        FPageSize = std::min(avail / FScrollStep, units);
        // A content of 519 with 210 available and a step of 20 gives 25 units, a page of 10 and a
        // maximum of 16. The + 1 makes up for both divisions rounding down: 15 units would show up
        // to 510 and miss the end, 16 reach 530. It is also the last position Windows allows for
        // this range and page.
        FScrollMax = units - FPageSize + 1;
        // Content that has shrunk, say after a collapse, must not leave the view scrolled past its
        // end.
        FScrollPos = std::min(FScrollPos, FScrollMax);
        TScrollInfo info;
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = units;
        info.nPage = static_cast<unsigned>(FPageSize);
        info.nPos = FScrollPos;
        SetScrollInfo(FlowBar(), info, true);
        SetScrollBarVisible(true);
    } else {
        FScrollPos = 0;
        FScrollMax = 0;
        SetScrollBarVisible(false);
    }
}

void TCategoryButtonsEx::SetScrollBarVisible(bool visible) {
    if (visible == FScrollBarShown) return;
    // Recorded before the call, because showing or hiding the bar resizes the client and can lead
    // back into Relayout, which must find the new state here and not switch the bar again.
    FScrollBarShown = visible;
    ShowScrollBar(FlowBar(), visible);
}

void TCategoryButtonsEx::SetButtonFlow(TCatButtonFlow value) {
    if (FButtonFlow == value) return;
    // FlowBar follows FButtonFlow, so the old bar has to be read before the flow changes.
    const int previousBar = FlowBar();
    FButtonFlow = value;
    // The side margin depends on the flow and must be right before the next layout. The old scroll
    // position was measured along the other axis and is dropped.
    UpdateMetrics();
    FScrollPos = 0;
    if (FScrollBarShown) {
        // Hiding the bar resizes the client area, and the resize lays out again.
        FScrollBarShown = false;
        ShowScrollBar(previousBar, false);
    } else {
        // With no bar to hide there is no resize, so the layout has to be requested directly.
        LayoutChanged();
    }
}

void TCategoryButtonsEx::WMVScroll(int code, int pos) {
    ScrollBy(code, pos);
}

void TCategoryButtonsEx::WMHScroll(int code, int pos) {
    ScrollBy(code, pos);
}

// The one place that moves the view after a scroll request: bar messages, the wheel and
// ScrollRectIntoView all come here. The line and page steps stop at 0 and FScrollMax, while a
// thumb position is taken as given, so callers must limit it themselves.
void TCategoryButtonsEx::ScrollBy(int code, int pos) {
    int next = FScrollPos;
    switch (code & 0xFF) {
    case SB_LINEUP:
        if (next > 0) --next;
        break;
    case SB_LINEDOWN:
        if (next < FScrollMax) ++next;
        break;
    case SB_PAGEUP:
        next = std::max(0, next - FPageSize);
        break;
    case SB_PAGEDOWN:
        next = std::min(FScrollMax, next + FPageSize);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        next = static_cast<int16_t>(pos);
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = FScrollMax;
        break;
    default:
        // Other codes, such as the end of a scroll, carry no movement.
        return;
    }
    if (next == FScrollPos) return;
    FScrollPos = next;
    SetScrollPos(FlowBar(), FScrollPos, true);
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Scrolling into view

void TCategoryButtonsEx::ScrollRectIntoView(const TRect& rect, bool alignStart) {
    // Without measured metrics there is no scroll unit yet.
    if (FScrollStep <= 0) return;
    const bool vertical = FButtonFlow == cbfVertical;
    const int lo = vertical ? rect.Top : rect.Left;
    const int hi = vertical ? rect.Bottom : rect.Right;
    const int avail = vertical ? ClientHeight() : ClientWidth();
    // The filter bar covers the top of the view.
    const int top = FilterBarHeight();
    // A remainder of up to 3 pixels is not worth a scroll unit.
    auto units = [this](int d, bool roundUp) {
        // With a step of 20, a distance of 45 leaves 5 over and rounds up to 3 units, while 43
        // leaves 3 and stays at 2.
        return d / FScrollStep + (roundUp && std::abs(d % FScrollStep) > 3 ? 1 : 0);
    };
    if (lo < top) {
        // The start lies before the view, so scroll back far enough to uncover it, but by no more
        // than the current position, which would otherwise turn negative.
        const int n = std::min(units(top - lo, true), FScrollPos);
        ScrollBy(SB_THUMBPOSITION, FScrollPos - n);
    } else if (lo > avail || hi > avail) {
        // Aligning the start rounds down, so the start is not pushed out of view: 250 pixels at a
        // step of 20 are 12 units and leave it 10 pixels inside. Otherwise the shortest move that
        // uncovers the end is enough, rounded up: 30 pixels take 2 units. A rectangle longer than
        // the view shows its start.
        const int n =
            alignStart || hi - lo > avail - top ? units(lo - top, false) : units(hi - avail, true);
        ScrollBy(SB_THUMBPOSITION, std::min(FScrollMax, FScrollPos + n));
    }
}

void TCategoryButtonsEx::ScrollIntoView(TBaseItem* item) {
    if (auto* button = dynamic_cast<TButtonItem*>(item)) {
        TButtonCategory* category = button->Category();
        // A button in a collapsed category has no rectangle of its own, so its category is brought
        // into view instead.
        if (category && ShowsCollapsed(category))
            ScrollIntoView(category);
        else
            ScrollRectIntoView(button->GetBounds(), true);
    } else if (auto* category = dynamic_cast<TButtonCategory*>(item)) {
        ScrollRectIntoView(GetCategoryBounds(category, false), true);
    }
}

void TCategoryButtonsEx::InvalidateItem(TBaseItem* item) {
    if (!item || !HandleAllocated()) return;
    auto* category = dynamic_cast<TButtonCategory*>(item);
    // When only the caption has a border, the header alone is repainted, not the buttons below it.
    // Otherwise a category is repainted over its full bounds and a button over its slot.
    const TRect r = category && FButtonOptions.Contains(boCaptionOnlyBorder)
                        ? GetCategoryBounds(category, true)
                        : GetItemRect(item);
    // Empty for a button that is filtered out or collapsed, which has nothing on screen to
    // repaint.
    if (!IsRectEmpty(r)) InvalidateRect(r);
}

void TCategoryButtonsEx::InvalidateCategoryFrame(TButtonCategory* category) {
    // Takes in the whole frame with its buttons, whatever the border option, unlike
    // InvalidateItem.
    if (category && HandleAllocated()) InvalidateRect(GetCategoryBounds(category, false));
}
