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
    if (!NavigationKey(key)) TCustomControl::KeyDown(key, shift);
}

bool TCategoryButtonsEx::NavigationKey(unsigned short key) {
    TObjectGuard<TCategoryButtonsEx> self(this);
    TBaseItem* current = CurrentItem();
    auto* button = dynamic_cast<TButtonItem*>(current);
    auto* category = button ? button->Category() : dynamic_cast<TButtonCategory*>(current);
    if (button && !category) button = nullptr; // a button outside every category
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    TButtonCategories* categories = Categories();
    // OnCategoryCollapse may delete the category or the control: true when both remain.
    auto setCollapsed = [&self](TButtonCategory* target, bool collapsed) {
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
            if (category->Collapsed() && !setCollapsed(category, false)) return true;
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
        if (categories->Count() > 0) {
            TButtonCategory* last = categories->Items(categories->Count() - 1);
            TButtonItem* lastButton = EdgeButton(last, false);
            next = lastButton ? static_cast<TBaseItem*>(lastButton) : last;
        }
        break;
    case VK_HOME:
        if (categories->Count() > 0) next = categories->Items(0);
        break;
    case VK_LEFT:
        if (button) {
            if (ctrl && !category->Collapsed())
                setCollapsed(category, true);
            else
                next = RowLength(category) == 1 ? category : NeighbourItem(false, 1);
        } else if (category) {
            if (category->Collapsed())
                next = NeighbourItem(false, 1);
            else if (setCollapsed(category, true))
                next = category;
        }
        break;
    case VK_RIGHT:
        if (button && ctrl && category->Collapsed())
            setCollapsed(category, false);
        else if (!button && category && category->Collapsed())
            setCollapsed(category, false);
        else if (category)
            next = NeighbourItem(true, 1);
        break;
    case VK_UP:
    case VK_DOWN:
        next = NeighbourItem(key == VK_DOWN, 0);
        break;
    case VK_MULTIPLY:
        // Counted afresh each time: a handler of the collapse event may change the list.
        for (int i = 0; self && i < Categories()->Count(); ++i)
            Categories()->Items(i)->SetCollapsed(false);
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
    TButtonCategories* categories = Categories();
    TBaseItem* current = CurrentItem();
    if (!current) return categories->Count() > 0 ? categories->Items(0) : nullptr;
    auto* button = dynamic_cast<TButtonItem*>(current);
    auto* category = button ? button->Category() : dynamic_cast<TButtonCategory*>(current);
    if (!category) return nullptr;
    if (step <= 0) step = RowLength(category);
    if (button) {
        if (!category->Collapsed())
            if (TBaseItem* r = forward ? button->GetNextItem(step) : button->GetPreviousItem(step))
                return r;
        return forward ? category->GetNextItem() : category;
    }
    if (forward) {
        if (TButtonItem* first = EdgeButton(category, true)) return first;
        return category->GetNextItem();
    }
    auto* previous = static_cast<TButtonCategory*>(category->GetPreviousItem());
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
    TButtonCategories* categories = Categories();
    const int count = categories->Count();
    if (count == 0) return nullptr;
    int pos = down ? ClientHeight() : -ClientHeight();
    if (TBaseItem* current = CurrentItem()) pos += GetItemRect(current).Top + ScrollOffset();
    const int lastEnd = categories->Items(count - 1)->EndPos();
    if (pos < 0)
        pos = 0;
    else if (pos > lastEnd)
        pos = lastEnd - 1;
    // The first category with buttons that ends after pos.
    int index = FirstCategoryEndingAtOrAfter(pos + 1);
    if (index < 0) return nullptr;
    while (index < count && categories->Items(index)->Items()->Count() == 0)
        ++index;
    if (index == count) return nullptr;
    TButtonCategory* category = categories->Items(index);
    TRect frame, buttons;
    GetCategoryRects(category, category->StartPos(), frame, buttons);
    if (category->Collapsed() || pos < buttons.Top) return category;
    const int y = std::max(0, pos - buttons.Top + 1);
    // A part of a row counts one button on, not one row.
    const int i = ColumnCount() * (y / FButtonHeight) + (y % FButtonHeight != 0 ? 1 : 0);
    TButtonCollection* items = category->Items();
    return items->Items(std::clamp(i, 0, items->Count() - 1));
}
