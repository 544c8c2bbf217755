// TButtonGroup: every change of its interaction state (selection, hot, pressed, focused
// and dragged buttons, the press in progress, the insertion marks). Each writer repaints
// the buttons whose look it changes; events and the calls around them stay with input.
#include "ButtonGroup.h"

#include <array>
#include <utility>

void TButtonGroup::SetItemIndex(int value) {
    // Only -1 means none: any other value is kept as given, even outside the items.
    const std::optional<int> button = value == -1 ? std::nullopt : std::optional<int>(value);
    if (button == FInteraction.Selected || !FButtonOptions.Contains(gboGroupStyle)) return;
    SetSelected(button);
    SetFocusMark(button);
    TGrpButtonItem* selected = ItemOrNone(value);
    NotifyAccessible(acSelection, selected);
    NotifyAccessible(acFocus, selected);
}

void TButtonGroup::SetSelected(std::optional<int> button) {
    MoveButtonState(&TButtonGroupInteraction::Selected, button);
}

void TButtonGroup::SetFocusMark(std::optional<int> button) {
    MoveButtonState(&TButtonGroupInteraction::Focus, button);
}

void TButtonGroup::SetHot(std::optional<int> button) {
    MoveButtonState(&TButtonGroupInteraction::Hot, button);
}

void TButtonGroup::SetDown(std::optional<int> button) {
    MoveButtonState(&TButtonGroupInteraction::Down, button);
}

void TButtonGroup::MoveButtonState(std::optional<int> TButtonGroupInteraction::*state,
                                   std::optional<int> button) {
    const std::optional<int> old = std::exchange(FInteraction.*state, button);
    if (old == button) return;
    UpdateButton(old.value_or(-1));
    UpdateButton(button.value_or(-1));
}

// The dragged button looks like any other until the drag picture is taken.
void TButtonGroup::SetDragged(std::optional<int> button) {
    FInteraction.Dragged = button;
}

void TButtonGroup::SetMarks(const TInsertionMarks<std::optional<int>>& marks) {
    const std::array<std::optional<int>, 4> old = FInteraction.Marks.Buttons();
    FInteraction.Marks = marks;
    for (const std::optional<int>& button : old)
        UpdateButton(button.value_or(-1));
    for (const std::optional<int>& button : marks.Buttons())
        UpdateButton(button.value_or(-1));
}

// The selected button never shows as pressed and is not clicked again; with reordering,
// the pressed button is the one a drag would move.
void TButtonGroup::BeginPress(std::optional<int> button, TPoint at) {
    FInteraction.DragStarted = false;
    if (!button) {
        SetDown(std::nullopt);
        return;
    }
    if (FButtonOptions.Contains(gboAllowReorder)) FInteraction.Dragged = button;
    FInteraction.DragOrigin = at;
    SetDown(button == FInteraction.Selected ? std::nullopt : button);
}

void TButtonGroup::BeginDragAt(TPoint at) {
    FInteraction.DragOrigin = at;
    SetDown(std::nullopt);
}

std::optional<int> TButtonGroup::EndPress() {
    const std::optional<int> pressed = FInteraction.Down;
    SetDown(std::nullopt);
    FInteraction.Dragged = std::nullopt;
    return pressed;
}

void TButtonGroup::SetDragStarted(bool started) {
    FInteraction.DragStarted = started;
}

void TButtonGroup::SetMouseInside(bool inside) {
    FInteraction.MouseInside = inside;
}
