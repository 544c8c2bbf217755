// Events reach a control through its window, and a handler of the program may decide
// to free the control (or what holds it) while the control's code is still running.
// What must not happen under a running handler waits until the delivery is over.
#pragma once

#include <functional>

// True while a control's window is delivering an event to its control.
bool DeliveringHostEvent();

// Runs action at once when no event is being delivered, otherwise as soon as the
// outermost delivery has returned.
void AfterHostEvents(std::function<void()> action);

// Marks a delivery for as long as it lives; the host widget opens one per event.
class THostDeliveryScope {
public:
    THostDeliveryScope();
    ~THostDeliveryScope();
    THostDeliveryScope(const THostDeliveryScope&) = delete;
    THostDeliveryScope& operator=(const THostDeliveryScope&) = delete;
};
