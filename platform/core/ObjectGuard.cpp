/*
 * Links each guard into one shared doubly linked list for its lifetime, so that a destroyed object
 * can be cleared from the guards holding it.
 */
#include "ObjectGuard.h"

TObjectGuardBase::TObjectGuardBase(TObject* object) : FObject(object), FNext(FFirst) {
    if (FNext) FNext->FPrevious = this;
    FFirst = this;
}

TObjectGuardBase::~TObjectGuardBase() {
    if (FPrevious)
        FPrevious->FNext = FNext;
    else
        FFirst = FNext;
    if (FNext) FNext->FPrevious = FPrevious;
}

void TObjectGuardBase::ForgetObject(const TObject* object) {
    // The walk goes to the end because several guards may hold the same object.
    for (TObjectGuardBase* guard = FFirst; guard; guard = guard->FNext)
        if (guard->FObject == object) guard->FObject = nullptr;
}
