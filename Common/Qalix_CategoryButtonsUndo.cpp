// TCategoryButtonsEx taking the user's changes back and making them again. A step is
// replayed through MoveButton, MoveCategory and the Caption setter, so the program hears
// of it as of the change itself, and only while the items are still where the step left
// them: a history the program has outdated is cleared rather than replayed.
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryUndo.h"

#include "ObjectGuard.h"

namespace {

using Step = TCategoryUndoStep;

bool ButtonAt(const TBaseItem* item, const TButtonCategory* category, int index) {
    auto* button = dynamic_cast<const TButtonItem*>(item);
    return button && category && button->Category() == category && button->Index() == index;
}

} // namespace

unsigned long long TCategoryButtonsEx::ItemChanges() const {
    return Categories()->ChangeCount();
}

bool TCategoryButtonsEx::CanUndo() {
    return NextStep(true) != nullptr;
}

bool TCategoryButtonsEx::CanRedo() {
    return NextStep(false) != nullptr;
}

bool TCategoryButtonsEx::Undo() {
    return Replay(true);
}

bool TCategoryButtonsEx::Redo() {
    return Replay(false);
}

void TCategoryButtonsEx::ClearUndo() {
    if (FUndo) FUndo->Clear(ItemChanges());
}

void TCategoryButtonsEx::BeginUndoableChange() {
    if (FUndo && !FReplaying && !FUndo->InSync(ItemChanges())) FUndo->Clear(ItemChanges());
}

void TCategoryButtonsEx::RecordStep(TCategoryUndoStep&& step) {
    if (!FUndo) return;
    if (!FReplaying) FUndo->Push(std::move(step));
    FUndo->Sync(ItemChanges());
}

void TCategoryButtonsEx::CategoryMoved(TButtonCategory* category, int fromIndex) {
    if (category != FGestureCategory) return;
    Step step;
    step.Kind = Step::MoveCategory;
    step.Item = category;
    step.FromIndex = fromIndex;
    step.ToIndex = category->Index();
    RecordStep(std::move(step));
}

TCategoryUndoStep* TCategoryButtonsEx::NextStep(bool undo) {
    // While filtering the items shown are not the items' order.
    if (!FUndo || FFilter) return nullptr;
    if (!FUndo->InSync(ItemChanges())) FUndo->Clear(ItemChanges());
    Step* step = undo ? FUndo->NextUndo() : FUndo->NextRedo();
    if (step && !StepInPlace(*step, undo)) {
        FUndo->Clear(ItemChanges());
        return nullptr;
    }
    return step;
}

// Where the step left the items (undo), or where they were before it (redo).
bool TCategoryButtonsEx::StepInPlace(const TCategoryUndoStep& step, bool undo) const {
    switch (step.Kind) {
    case Step::MoveButton:
        return undo ? ButtonAt(step.Item, step.ToCategory, step.ToIndex)
                    : ButtonAt(step.Item, step.FromCategory, step.FromIndex);
    case Step::CopyButton:
        return undo ? ButtonAt(step.Item, step.ToCategory, step.ToIndex)
                    : step.TakenBack && step.ToIndex <= step.ToCategory->Items()->Count() &&
                          step.Source->Collection();
    case Step::MoveCategory:
        return step.Item->Index() == (undo ? step.ToIndex : step.FromIndex);
    case Step::EditCaption:
        return step.Item->Caption() == (undo ? step.NewCaption : step.OldCaption);
    }
    return false;
}

bool TCategoryButtonsEx::Replay(bool undo) {
    Step* step = NextStep(undo);
    if (!step) return false;
    undo ? FUndo->StepUndone() : FUndo->StepRedone();
    TObjectGuard<TCategoryButtonsEx> self(this);
    FReplaying = true;
    // The handlers may remove the item shown afterwards: a copy's original.
    TObjectGuard<TBaseItem> shown(step->Kind == Step::CopyButton ? step->Source : step->Item);
    switch (step->Kind) {
    case Step::MoveButton:
        MoveButtonTo(static_cast<TButtonItem*>(step->Item),
                     undo ? step->FromCategory : step->ToCategory,
                     undo ? step->FromIndex : step->ToIndex);
        break;
    case Step::CopyButton:
        ReplayCopy(*step, undo);
        break;
    case Step::MoveCategory:
        MoveCategory(static_cast<TButtonCategory*>(step->Item),
                     Categories()->Items(undo ? step->FromIndex : step->ToIndex));
        break;
    case Step::EditCaption:
        step->Item->SetCaption(undo ? step->OldCaption : step->NewCaption);
        break;
    }
    if (!self) return true;
    FReplaying = false;
    if (shown) RevealMoved(shown.Get());
    return true;
}

// A copy taken back leaves every collection and is kept by its step, so that the steps
// after it still name the same button once it is made again. It comes back as it was:
// the program, told of it once, is not told again (it may have renamed the copy then).
void TCategoryButtonsEx::ReplayCopy(TCategoryUndoStep& step, bool undo) {
    auto* copy = static_cast<TButtonItem*>(step.Item);
    if (undo) {
        // Released without an event: the selection moves on to the original next.
        if (SelectedItem() == copy) {
            InvalidateItem(copy);
            RestoreSelection(nullptr, FocusedItem());
        }
        if (const TCategoryMarks* marks = FMarks.get(); marks && marks->Find(copy))
            step.TakenBackMarks = *marks->Find(copy);
        TransferButton(copy, nullptr);
        step.TakenBack.reset(copy);
        FUndo->Sync(ItemChanges());
        return;
    }
    step.TakenBack.release();
    TransferButton(copy, step.ToCategory->Items());
    copy->SetIndex(step.ToIndex);
    Marks().Of(copy) = step.TakenBackMarks;
    FUndo->Sync(ItemChanges());
}

void TCategoryButtonsEx::MoveButtonTo(TButtonItem* button, TButtonCategory* category, int index) {
    TButtonCollection* buttons = category->Items();
    // MoveButton puts the button before the target; within its category a later place is
    // counted without the button itself.
    if (button->Category() == category && index > button->Index()) ++index;
    MoveButton(button, category, index < buttons->Count() ? buttons->Items(index) : nullptr);
}

void TCategoryButtonsEx::RevealMoved(TBaseItem* item) {
    if (!item || !item->Collection()) return;
    TObjectGuard<TCategoryButtonsEx> self(this);
    TObjectGuard<TBaseItem> live(item);
    if (SelectedItem() != item) SelectItem(item);
    if (!self || !live) return;
    TRect r = item->GetBounds();
    if (auto* category = dynamic_cast<TButtonCategory*>(item)) ClipToHeader(category, r, false);
    ScrollRectIntoView(r, false);
    NotifyAccessible(acMoved, item);
}
