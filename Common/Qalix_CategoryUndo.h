// The undo history of a category control: the user's moves, copies, category reorders and
// caption edits as steps that can be taken back and made again. The history only keeps
// the steps; the control replays them through its own operations, so that a program's
// handlers hear of an undo as of any other move.
#pragma once

#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryMarks.h"

#include <memory>
#include <vector>

struct TCategoryUndoStep {
    enum TKind { MoveButton, CopyButton, MoveCategory, EditCaption };
    TKind Kind = MoveButton;
    // The moved or copied button, the moved category or the edited item.
    TBaseItem* Item = nullptr;
    // A copy's original.
    TButtonItem* Source = nullptr;
    // Where the item stood before and after (a category's index only).
    TButtonCategory* FromCategory = nullptr;
    int FromIndex = -1;
    TButtonCategory* ToCategory = nullptr;
    int ToIndex = -1;
    String OldCaption;
    String NewCaption;
    // A copy while it is taken back: out of every collection, kept for Redo.
    std::unique_ptr<TButtonItem> TakenBack;
    TItemMarks TakenBackMarks;
};

class TCategoryUndo {
public:
    explicit TCategoryUndo(unsigned long long itemChanges) : FItemChanges(itemChanges) {}

    // Drops the steps taken back; the oldest step goes once the limit is reached.
    void Push(TCategoryUndoStep&& step);
    TCategoryUndoStep* NextUndo();
    TCategoryUndoStep* NextRedo();
    void StepUndone() { --FDone; }
    void StepRedone() { ++FDone; }
    int UndoCount() const { return FDone; }
    int RedoCount() const { return static_cast<int>(FSteps.size()) - FDone; }

    // The items' change count as of the last step made or replayed: another count means
    // the program changed the items since, and the steps may no longer fit them.
    bool InSync(unsigned long long itemChanges) const { return itemChanges == FItemChanges; }
    void Sync(unsigned long long itemChanges) { FItemChanges = itemChanges; }
    void Clear(unsigned long long itemChanges);

private:
    std::vector<TCategoryUndoStep> FSteps;
    int FDone = 0; // FSteps[0, FDone) are made, the rest taken back
    unsigned long long FItemChanges;
};
