// TCategoryButtonsEx rearranging from the keyboard (boKeyboardReorder): Alt+Up and
// Alt+Down move the selected button or category one place, Alt+Shift+Up and Alt+Shift+Down
// copy the selected button before or after itself, Alt+Left and Alt+Right collapse and
// expand all, Ctrl+Z and Ctrl+Shift+Z take back and make again. The moves and copies go
// through MoveButton, CopyButton and MoveCategory under the rules of a drag, so a
// program sees them as drags and can refuse them the same way.
#include "Qalix_CategoryButtons.h"

#include "ObjectGuard.h"
#include "VirtualKeys.h"

bool TCategoryButtonsEx::RearrangeKey(unsigned short key, TShiftState shift) {
    // A filter shows a view, not the order of the items.
    if (!FButtonOptions.Contains(boKeyboardReorder) || IsEditing() || FFilter) return false;
    const TShiftState modifiers = shift * TShiftState{ssShift, ssCtrl, ssAlt};
    const bool vertical = key == VK_UP || key == VK_DOWN;
    if (key == 'Z' && modifiers == TShiftState{ssCtrl})
        Undo();
    else if (key == 'Z' && modifiers == TShiftState{ssCtrl, ssShift})
        Redo();
    else if (vertical && modifiers == TShiftState{ssAlt})
        MoveSelectedItem(key == VK_DOWN);
    else if (vertical && modifiers == TShiftState{ssAlt, ssShift})
        CopySelectedButton(key == VK_DOWN);
    else if ((key == VK_LEFT || key == VK_RIGHT) && modifiers == TShiftState{ssAlt})
        SetAllCollapsed(key == VK_LEFT);
    else
        return false;
    return true;
}

void TCategoryButtonsEx::MoveSelectedItem(bool forward) {
    if (!ReorderAllowed()) return;
    TObjectGuard<TCategoryButtonsEx> self(this);
    if (auto* category = dynamic_cast<TButtonCategory*>(SelectedItem())) {
        TButtonCategory* neighbour = AdjacentShownCategory(category, forward);
        if (!neighbour) return;
        TObjectGuard<TButtonCategory> live(category);
        // Taking the neighbour's index puts the category past it, either way.
        MoveCategory(category, neighbour);
        if (self && live) RevealMoved(category);
        return;
    }
    auto* button = dynamic_cast<TButtonItem*>(SelectedItem());
    TButtonCategory* category = button ? button->Category() : nullptr;
    if (!category) return;
    TObjectGuard<TButtonItem> live(button);
    const int index = button->Index();
    const int count = category->Items()->Count();
    if (forward ? index + 1 < count : index > 0) {
        MoveButtonTo(button, category, index + (forward ? 1 : -1));
    } else {
        // Across the end: first in the next category, last in the previous one, shown
        // expanded so the button stays in sight.
        TButtonCategory* neighbour = AdjacentShownCategory(category, forward);
        if (!neighbour) return;
        TObjectGuard<TButtonCategory> target(neighbour);
        neighbour->SetCollapsed(false);
        if (!self || !live || !target) return;
        MoveButtonTo(button, neighbour, forward ? 0 : neighbour->Items()->Count());
    }
    if (self && live) RevealMoved(button);
}

void TCategoryButtonsEx::CopySelectedButton(bool forward) {
    auto* button = dynamic_cast<TButtonItem*>(SelectedItem());
    TButtonCategory* category = button ? button->Category() : nullptr;
    if (!category || !ReorderAllowed() || !FButtonOptions.Contains(boAllowCopyingButtons)) return;
    CopyButton(button, category, forward ? AdjacentButton(button, true) : button);
}

void TCategoryButtonsEx::CollapseAll() {
    SetAllCollapsed(true);
}

void TCategoryButtonsEx::ExpandAll() {
    SetAllCollapsed(false);
}

void TCategoryButtonsEx::SetAllCollapsed(bool collapsed) {
    TObjectGuard<TCategoryButtonsEx> self(this);
    // Counted afresh each time: a handler of the collapse event may change the list.
    for (int i = 0; self && i < Categories()->Count(); ++i)
        Categories()->Items(i)->SetCollapsed(collapsed);
}
