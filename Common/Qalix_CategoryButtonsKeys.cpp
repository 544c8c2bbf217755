// TCategoryButtonsEx keyboard navigation: the arrows step through buttons and headers,
// Home and End jump to the ends, the page keys by one client height, Enter clicks or
// commits a running edit, Escape cancels one, and Ctrl with the horizontal arrows and
// the keypad's *, + and - expand and collapse.
// Every move ends in SelectItem, which scrolls and reports it.
#include "Qalix_CategoryButtons.h"

#include "HostServices.h"
#include "ObjectGuard.h"

#include <algorithm>

void TCategoryButtonsEx::KeyDown(unsigned short& key, TShiftState shift) {
    // A key of the key table is taken whole: the keypad's *, + and - type no filter.
    if (FilterKey(key) || RearrangeKey(key, shift) || NavigationKey(key))
        key = 0;
    else
        TCustomControl::KeyDown(key, shift);
}

bool TCategoryButtonsEx::NavigationKey(unsigned short key) {
    TObjectGuard<TCategoryButtonsEx> self(this);
    TBaseItem* current = CurrentItem();
    auto* button = dynamic_cast<TButtonItem*>(current);
    auto* category = button ? button->Category() : dynamic_cast<TButtonCategory*>(current);
    if (button && !category) button = nullptr; // a button outside every category
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // OnCategoryCollapse may delete the category or the control: true when both remain.
    // A filter shows its categories expanded and leaves the model alone.
    auto setCollapsed = [this, &self](TButtonCategory* target, bool collapsed) {
        if (FFilter) return true;
        TObjectGuard<TButtonCategory> live(target);
        target->SetCollapsed(collapsed);
        return self && live;
    };
    TBaseItem* next = nullptr;
    switch (key) {
    case VK_RETURN:
        if (IsEditing()) {
            StopEditing(false);
        } else if (button) {
            TObjectGuard<TButtonItem> live(button);
            if (ShowsCollapsed(category) && !setCollapsed(category, false)) return true;
            if (!live) return true;
            SelectItem(button);
            if (self && live) DoItemClick(button);
        }
        return true;
    case VK_ESCAPE:
        StopEditing(true);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        next = PageItem(key == VK_NEXT);
        break;
    case VK_END:
        if (TButtonCategory* last = AdjacentShownCategory(nullptr, false)) {
            TButtonItem* lastButton = EdgeButton(last, false);
            next = lastButton ? static_cast<TBaseItem*>(lastButton) : last;
        }
        break;
    case VK_HOME:
        next = AdjacentShownCategory(nullptr, true);
        break;
    case VK_LEFT:
        if (button) {
            if (ctrl && !ShowsCollapsed(category))
                setCollapsed(category, true);
            else
                next = RowLength(category) == 1 ? category : NeighbourItem(false, 1);
        } else if (category) {
            if (ShowsCollapsed(category))
                next = NeighbourItem(false, 1);
            else if (setCollapsed(category, true))
                next = category;
        }
        break;
    case VK_RIGHT:
        if (button && ctrl && ShowsCollapsed(category))
            setCollapsed(category, false);
        else if (!button && category && ShowsCollapsed(category))
            setCollapsed(category, false);
        else if (category)
            next = NeighbourItem(true, 1);
        break;
    case VK_UP:
    case VK_DOWN:
        next = NeighbourItem(key == VK_DOWN, 0);
        break;
    case VK_MULTIPLY:
        if (!FFilter) ExpandAll();
        return true;
    case VK_ADD:
    case VK_SUBTRACT:
        if (category && !button) setCollapsed(category, key == VK_SUBTRACT);
        return true;
    default:
        return false;
    }
    if (!self) return true;
    if (next) {
        // The selection moves away from the pointer: the hot mark ends without an event.
        SetHotButton(nullptr);
        SelectItem(next);
    }
    return true;
}

TBaseItem* TCategoryButtonsEx::NeighbourItem(bool forward, int step) const {
    TBaseItem* current = CurrentItem();
    auto* button = dynamic_cast<TButtonItem*>(current);
    auto* category = button ? button->Category() : dynamic_cast<TButtonCategory*>(current);
    // An item the filter hides counts as none: the keys start from the first shown one.
    const bool hidden = (category && !IsCategoryShown(category)) ||
                        (button && category && ShownIndexOf(button) < 0);
    if (!current || hidden) return AdjacentShownCategory(nullptr, true);
    if (!category) return nullptr;
    if (step <= 0) step = RowLength(category);
    if (button) {
        if (!ShowsCollapsed(category)) {
            const int index = ShownIndexOf(button) + (forward ? step : -step);
            if (TButtonItem* r = ShownButton(category, index)) return r;
        }
        // While filtering the headers are no stops: the keys go from match to match.
        if (FFilter) return EdgeButton(AdjacentShownCategory(category, forward), forward);
        return forward ? AdjacentShownCategory(category, true) : category;
    }
    if (forward) {
        if (TButtonItem* first = EdgeButton(category, true)) return first;
        return AdjacentShownCategory(category, true);
    }
    TButtonCategory* previous = AdjacentShownCategory(category, false);
    if (!previous) return nullptr;
    if (TButtonItem* last = EdgeButton(previous, false)) return last;
    return previous;
}

int TCategoryButtonsEx::RowLength(const TButtonCategory* category) const {
    if (FButtonFlow == cbfVertical) return ColumnCount();
    return std::max(1, category->GetBounds().Width() / FButtonWidth);
}

// Measured along the content with vertical measures, in both flows.
TBaseItem* TCategoryButtonsEx::PageItem(bool down) const {
    const int count = PlacedCount();
    if (count == 0) return nullptr;
    int pos = down ? ClientHeight() : -ClientHeight();
    if (TBaseItem* current = CurrentItem()) pos += GetItemRect(current).Top + ScrollOffset();
    const TButtonCategory* lastPlaced = PlacedCategory(count - 1);
    if (!lastPlaced) return nullptr; // the categories changed since the last layout
    const int lastEnd = lastPlaced->EndPos();
    if (pos < 0)
        pos = 0;
    else if (pos > lastEnd)
        pos = lastEnd - 1;
    // The first category with buttons that ends after pos.
    int index = FirstCategoryEndingAtOrAfter(pos + 1);
    if (index < 0) return nullptr;
    while (index < count && PlacedCategory(index) && ShownButtonCount(PlacedCategory(index)) == 0)
        ++index;
    TButtonCategory* category = index < count ? PlacedCategory(index) : nullptr;
    if (!category) return nullptr;
    TRect frame, buttons;
    GetCategoryRects(category, category->StartPos(), frame, buttons);
    if (ShowsCollapsed(category) || pos < buttons.Top) return category;
    const int y = std::max(0, pos - buttons.Top + 1);
    // A part of a row counts one button on, not one row.
    const int i = ColumnCount() * (y / FButtonHeight) + (y % FButtonHeight != 0 ? 1 : 0);
    return ShownButton(category, std::clamp(i, 0, ShownButtonCount(category) - 1));
}
