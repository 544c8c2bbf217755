// TCategoryButtonsEx type to filter: the filter text and its keys, the view of the items
// that layout, painting, hit testing and navigation go through, and the bar that shows
// the text. The filter only ever hides: every item stays in the model where it was.
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryFilter.h"

#include "ObjectGuard.h"
#include "SysUtils.h"
#include "VirtualKeys.h"

#include <algorithm>

namespace {

// Behind the matched part of a caption.
constexpr TColor MarkColor = 0x0066E6FF;
constexpr TColor NoMatchTextColor = 0x000000C0;

} // namespace

// ---------------------------------------------------------------------------------------
// The filter text

const String& TCategoryButtonsEx::FilterText() const {
    static const String none;
    return FFilter ? FFilter->Text() : none;
}

void TCategoryButtonsEx::SetFilterText(const String& value) {
    if (value == FilterText()) return;
    TObjectGuard<TCategoryButtonsEx> self(this);
    // The edited item may be hidden next: its text is kept, not lost.
    if (IsEditing()) {
        StopEditing(false);
        if (!self) return;
    }
    if (value.empty()) {
        EndFilter();
        return;
    }
    if (!FFilter) {
        if (!FFilterIndex) FFilterIndex = std::make_unique<TFilterIndex>();
        FFilter = std::make_unique<TCategoryFilter>(Categories(), *FFilterIndex);
        FFilter->Saved = {SelectedItem(), FocusedItem(), FScrollPos};
    }
    FFilter->SetText(value);
    // The content moves under the pointer: the hot mark ends without an event.
    SetHotButton(nullptr);
    LayoutChanged();
    TButtonItem* first = EdgeButton(AdjacentShownCategory(nullptr, true), true);
    TObjectGuard<TButtonItem> liveFirst(first);
    SelectItem(first);
    if (!self) return;
    // The first hit shows with its header, also when it was selected already.
    if (liveFirst && first->Category())
        ScrollRectIntoView(
            UnionRect(GetCategoryBounds(first->Category(), true), GetItemRect(first)), false);
    FOnFilterChange(this);
}

void TCategoryButtonsEx::EndFilter() {
    if (!FFilter) return;
    const TCategoryFilter::TSavedView saved = FFilter->Saved;
    FFilter.reset();
    Relayout();
    // Put back as it was, without scrolling to the selection, then told.
    const bool selectionChanged = saved.Selected != SelectedItem();
    RestoreSelection(saved.Selected, saved.Focused);
    if (HandleAllocated()) {
        FScrollPos = std::min(saved.ScrollPos, FScrollMax);
        if (FScrollBarShown) SetScrollPos(FlowBar(), FScrollPos, true);
    }
    Invalidate();
    TObjectGuard<TCategoryButtonsEx> self(this);
    if (selectionChanged) {
        DoSelectionChange(SelectedItem());
        if (!self) return;
    }
    FOnFilterChange(this);
}

int TCategoryButtonsEx::FilterMatchCount() const {
    return FFilter ? FFilter->MatchCount() : TotalButtonCount();
}

int TCategoryButtonsEx::TotalButtonCount() const {
    if (FFilter) return FFilter->ButtonCount();
    int count = 0;
    for (int i = 0; i < Categories()->Count(); ++i)
        count += Categories()->Items(i)->Items()->Count();
    return count;
}

TTextRange TCategoryButtonsEx::FilterMatch(const TButtonItem* button) const {
    return FFilter && button ? FFilter->Pattern().FindIn(button->Caption()) : TTextRange{};
}

TColor TCategoryButtonsEx::FilterMarkColor() {
    return MarkColor;
}

bool TCategoryButtonsEx::RefilterButtons(TButtonCategory* category) {
    // Told of every changed caption and hint, also between filters.
    if (FFilterIndex) FFilterIndex->Forget(category);
    return FFilter && FFilter->Refilter(category);
}

// ---------------------------------------------------------------------------------------
// Keys

void TCategoryButtonsEx::CharacterInput(char32_t c) {
    TCustomControl::CharacterInput(c);
    if (!FButtonOptions.Contains(boTypeToFilter) || IsEditing() || !IsPrintableCharacter(c)) return;
    SetFilterText(FilterText() + Utf8Of(c));
}

bool TCategoryButtonsEx::FilterKey(unsigned short key) {
    if (!FFilter || !FButtonOptions.Contains(boTypeToFilter) || IsEditing()) return false;
    if (key == VK_BACK)
        SetFilterText(WithoutLastCharacter(FilterText()));
    else if (key == VK_ESCAPE)
        SetFilterText({});
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// The items as shown

bool TCategoryButtonsEx::IsCategoryShown(const TButtonCategory* category) const {
    return !FFilter || FFilter->ShownCount(category) > 0;
}

bool TCategoryButtonsEx::ShowsCollapsed(const TButtonCategory* category) const {
    return !FFilter && category->Collapsed();
}

int TCategoryButtonsEx::ShownButtonCount(const TButtonCategory* category) const {
    if (FFilter) return FFilter->ShownCount(category);
    return category->Items() ? category->Items()->Count() : 0;
}

int TCategoryButtonsEx::ShownIndexOf(const TButtonItem* button) const {
    return FFilter ? FFilter->IndexOf(button) : button->Index();
}

TButtonItem* TCategoryButtonsEx::ShownButton(const TButtonCategory* category,
                                             int shownIndex) const {
    if (FFilter) return FFilter->Button(category, shownIndex);
    TButtonCollection* buttons = category->Items();
    return shownIndex >= 0 && shownIndex < buttons->Count() ? buttons->Items(shownIndex) : nullptr;
}

TButtonCategory* TCategoryButtonsEx::AdjacentShownCategory(const TButtonCategory* category,
                                                           bool forward) const {
    TButtonCategories* categories = Categories();
    const int step = forward ? 1 : -1;
    int i = category ? category->Index() + step : (forward ? 0 : categories->Count() - 1);
    if (category && category->Index() < 0) return nullptr;
    for (; i >= 0 && i < categories->Count(); i += step)
        if (IsCategoryShown(categories->Items(i))) return categories->Items(i);
    return nullptr;
}

int TCategoryButtonsEx::PlacedCount() const {
    const int placed = static_cast<int>(FCategoryEnds.size());
    // Categories removed since the last layout have no place any more, nor has anything
    // when the filter began without a window to lay out.
    return std::min(placed,
                    FFilter ? static_cast<int>(FPlacedCategories.size()) : Categories()->Count());
}

TButtonCategory* TCategoryButtonsEx::PlacedCategory(int placed) const {
    if (FFilter)
        return placed >= 0 && placed < static_cast<int>(FPlacedCategories.size())
                   ? static_cast<TButtonCategory*>(FPlacedCategories[placed])
                   : nullptr;
    TButtonCategories* categories = Categories();
    return placed >= 0 && placed < categories->Count() ? categories->Items(placed) : nullptr;
}

// While the layout waits (an update block, suppressed updates) the filtered places must not
// name a category that is gone: its place goes with it, and the places after it stay.
void TCategoryButtonsEx::ForgetPlace(const TCollectionItem* category) {
    const auto it = std::find(FPlacedCategories.begin(), FPlacedCategories.end(), category);
    if (it == FPlacedCategories.end()) return;
    const auto index = it - FPlacedCategories.begin();
    FPlacedCategories.erase(it);
    if (index < static_cast<long>(FCategoryEnds.size()))
        FCategoryEnds.erase(FCategoryEnds.begin() + index);
}

// ---------------------------------------------------------------------------------------
// The bar

int TCategoryButtonsEx::FilterBarHeight() const {
    return FFilter && FButtonFlow == cbfVertical ? FilterBarRect().Bottom : 0;
}

TRect TCategoryButtonsEx::FilterBarRect() const {
    return Rect(0, 0, ClientWidth(), FCaptionHeight + 6);
}

void TCategoryButtonsEx::PaintFilterBar(TCanvas& canvas) {
    const TRect bar = FilterBarRect();
    canvas.Brush().SetColor(clInfoBk);
    canvas.FillRect(bar);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FillRect(Rect(bar.Left, bar.Bottom - 1, bar.Right, bar.Bottom));

    const int matches = FilterMatchCount();
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(matches > 0 ? clWindowText : NoMatchTextColor);
    const String count = IntToStr(matches) + " of " + IntToStr(TotalButtonCount());
    TRect countRect = Rect(bar.Left + 4, bar.Top, bar.Right - 4, bar.Bottom - 1);
    DrawTextEx(canvas, count, countRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    TRect textRect = countRect;
    textRect.Right -= canvas.TextWidth(count) + 8;
    DrawTextEx(canvas, FilterText(), textRect,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Font().SetColor(Font().Color());
}
