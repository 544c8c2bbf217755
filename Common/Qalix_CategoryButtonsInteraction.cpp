// TCategoryButtonsEx interaction state: every change of the selection, the focus, the hot
// and pressed buttons, the drag candidate and the insertion marks is made here, with the
// repaint it needs. Callers fire the events that go with a change.
#include "Qalix_CategoryButtons.h"

#include <utility>

// ---------------------------------------------------------------------------------------
// Selection and focus

void TCategoryButtonsEx::SelectItem(TBaseItem* item) {
    TBaseItem*& selected = FInteraction.Selected;
    if (item == selected) return;
    if (item != FInteraction.Focus) InvalidateItem(FInteraction.Focus);
    // A collapsed category's header shows the selection of one of its hidden buttons.
    auto invalidateButton = [this](TBaseItem* item) {
        auto* button = dynamic_cast<TButtonItem*>(item);
        if (!button) return;
        InvalidateItem(button);
        if (TButtonCategory* category = button->Category(); category && category->Collapsed())
            InvalidateCategoryFrame(category);
    };
    invalidateButton(selected);
    if (item) {
        TRect r = item->GetBounds();
        if (auto* category = dynamic_cast<TButtonCategory*>(item)) ClipToHeader(category, r, false);
        ScrollRectIntoView(r, false);
    }
    selected = item;
    if (item) FInteraction.Focus = item;
    NotifyAccessible(acSelection, item);
    if (item) NotifyAccessible(acFocus, item);
    if (selected) {
        if (dynamic_cast<TButtonCategory*>(selected))
            InvalidateItem(selected);
        else
            invalidateButton(selected);
    }
    if (!Destroying()) DoSelectionChange(selected);
}

void TCategoryButtonsEx::SetFocusedItem(TBaseItem* item) {
    if (item == FInteraction.Focus) return;
    FInteraction.Focus = item;
    Invalidate();
    NotifyAccessible(acFocus, item);
}

void TCategoryButtonsEx::RestoreSelection(TBaseItem* selected, TBaseItem* focused) {
    FInteraction.Selected = selected;
    FInteraction.Focus = focused;
}

// ---------------------------------------------------------------------------------------
// Pointer and drag

void TCategoryButtonsEx::SetHotButton(TButtonItem* button) {
    TButtonItem* old = std::exchange(FInteraction.Hot, button);
    InvalidateItem(old);
    InvalidateItem(button);
}

void TCategoryButtonsEx::SetDownButton(TButtonItem* button) {
    TButtonItem* old = std::exchange(FInteraction.Down, button);
    if (old != button) InvalidateItem(old);
}

void TCategoryButtonsEx::SetDraggedButton(TButtonItem* button) {
    FInteraction.Dragged = button;
}

void TCategoryButtonsEx::SetDraggedCategory(TButtonCategory* category) {
    FInteraction.DraggedCategory = category;
}

void TCategoryButtonsEx::SetDragOrigin(TPoint origin) {
    FInteraction.DragOrigin = origin;
}

void TCategoryButtonsEx::SetDragStarted(bool started) {
    FInteraction.DragStarted = started;
}

void TCategoryButtonsEx::ForgetDragCandidate() {
    FInteraction.Dragged = nullptr;
    FInteraction.DraggedCategory = nullptr;
}

void TCategoryButtonsEx::SetMouseInside(bool inside) {
    if (inside && !FInteraction.MouseInside) RequestMouseLeave();
    FInteraction.MouseInside = inside;
}

// ---------------------------------------------------------------------------------------
// Insertion marks

void TCategoryButtonsEx::SetInsertMarks(const TInsertionMarks<TButtonItem*>& marks) {
    FInteraction.Marks = marks;
}

void TCategoryButtonsEx::ClearInsertMarks() {
    const TInsertionMarks<TButtonItem*> old = std::exchange(FInteraction.Marks, {});
    for (TButtonItem* button : old.Buttons())
        InvalidateItem(button);
}

// ---------------------------------------------------------------------------------------
// Items that leave

void TCategoryButtonsEx::ForgetItem(const TCollectionItem* item) {
    // Compared as collection items: a button being destroyed is no longer a TButtonItem.
    auto is = [item](const TCollectionItem* held) { return held && held == item; };
    if (is(FInteraction.Selected)) SelectItem(nullptr);
    if (is(FInteraction.Focus)) SetFocusedItem(nullptr);
    TCategoryInteraction& state = FInteraction;
    for (TButtonItem** button : {&state.Down, &state.Dragged, &state.Hot})
        if (is(*button)) *button = nullptr;
    if (is(state.DraggedCategory)) state.DraggedCategory = nullptr;
    for (TButtonItem* button : state.Marks.Buttons())
        if (is(button)) state.Marks.Forget(button);
}

void TCategoryButtonsEx::ResetInteraction() {
    FInteraction = {};
}
