// The undo history's bookkeeping; the replaying is the control's
// (Qalix_CategoryButtonsUndo.cpp).
#include "Qalix_CategoryUndo.h"

// Steps before FDone are made, the rest taken back. Push drops the latter first, so FDone then
// equals the size and can be tested against the limit. NextUndo and NextRedo leave FDone alone;
// StepUndone and StepRedone move it.
void TCategoryUndo::Push(TCategoryUndoStep&& step) {
    FSteps.erase(FSteps.begin() + FDone, FSteps.end());
    if (FDone == TCategoryButtonsEx::UndoLimit) {
        FSteps.erase(FSteps.begin());
        --FDone;
    }
    FSteps.push_back(std::move(step));
    ++FDone;
}

// Points into FSteps, so it does not outlast a Push or Clear.
TCategoryUndoStep* TCategoryUndo::NextUndo() {
    return FDone > 0 ? &FSteps[FDone - 1] : nullptr;
}

TCategoryUndoStep* TCategoryUndo::NextRedo() {
    return FDone < static_cast<int>(FSteps.size()) ? &FSteps[FDone] : nullptr;
}

void TCategoryUndo::Clear(unsigned long long itemChanges) {
    FSteps.clear();
    FDone = 0;
    FItemChanges = itemChanges;
}
