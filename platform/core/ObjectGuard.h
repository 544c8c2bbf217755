// TObjectGuard: a pointer that reads null once its object is destroyed, as Qt's QPointer
// does. Taken on the stack around a call into user code (an event, an action), it tells
// the caller whether the control or item it holds survived the call.
#pragma once

#include "QalixExport.h"

class TObject;

class QALIX_EXPORT TObjectGuardBase {
public:
    TObjectGuardBase(const TObjectGuardBase&) = delete;
    TObjectGuardBase& operator=(const TObjectGuardBase&) = delete;

    // Called by every TObject's destructor; clears the guards that hold it.
    static void ObjectDestroyed(const TObject* object) {
        if (FFirst) ForgetObject(object);
    }

protected:
    explicit TObjectGuardBase(TObject* object);
    ~TObjectGuardBase();
    TObject* FObject;

private:
    static void ForgetObject(const TObject* object);

    // All live guards, newest first; guards live on the stack, so the list stays short.
    static inline TObjectGuardBase* FFirst = nullptr;
    TObjectGuardBase* FNext;
    TObjectGuardBase* FPrevious = nullptr;
};

template <class T> class TObjectGuard : public TObjectGuardBase {
public:
    explicit TObjectGuard(T* object) : TObjectGuardBase(object), FTyped(object) {}

    // The object, or null once it has been destroyed.
    T* Get() const { return FObject ? FTyped : nullptr; }
    explicit operator bool() const { return FObject != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* const FTyped; // kept apart: casting a destroyed object's pointer is not allowed
};
