// Events: a target object plus code; empty when unassigned and called only when assigned.
// Two events compare by code alone (SameCode) or by code and target (operator==), which
// the action-link rules need.
#pragma once

#include <functional>
#include <memory>

class TObject;

template <class... Args> class TEvent {
public:
    TEvent() = default;

    // Binds a member function: TNotifyEvent::Of<&TfrmMain::cmNew>(this).
    template <auto Method, class C> static TEvent Of(C* target) {
        TEvent e;
        e.FTarget = target;
        e.FCode = CodeOf<Method, C>();
        e.FCall = [target](Args... args) { (target->*Method)(args...); };
        return e;
    }

    // A free-standing handler; its code identity is this one binding.
    static TEvent FromFunction(std::function<void(Args...)> fn) {
        TEvent e;
        auto shared = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        e.FCode = shared.get();
        e.FCall = [shared](Args... args) { (*shared)(args...); };
        return e;
    }

    template <auto Method, class C> static const void* CodeOf() {
        return reinterpret_cast<const void*>(&Thunk<Method, C>);
    }

    explicit operator bool() const { return FCode != nullptr; }
    bool Assigned() const { return FCode != nullptr; }
    void operator()(Args... args) const {
        if (FCall) FCall(args...);
    }

    const void* Code() const { return FCode; }
    const void* Target() const { return FTarget; }
    bool SameCode(const TEvent& other) const { return FCode == other.FCode; }
    friend bool operator==(const TEvent& a, const TEvent& b) {
        return a.FCode == b.FCode && a.FTarget == b.FTarget;
    }

private:
    template <auto Method, class C> static void Thunk(C* target, Args... args) {
        (target->*Method)(args...);
    }

    const void* FTarget = nullptr;
    const void* FCode = nullptr;
    std::function<void(Args...)> FCall;
};

using TNotifyEvent = TEvent<TObject*>;
