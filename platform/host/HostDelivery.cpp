#include "HostDelivery.h"

#include <utility>
#include <vector>

namespace {

int gDeliveryDepth = 0;

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void RunPending() {
    // An action may deliver events of its own and queue more; those run in turn.
    while (!Pending().empty()) {
        const auto actions = std::exchange(Pending(), {});
        for (const auto& action : actions)
            action();
    }
}

} // namespace

bool DeliveringHostEvent() {
    return gDeliveryDepth > 0;
}

void AfterHostEvents(std::function<void()> action) {
    if (!action) return;
    if (gDeliveryDepth == 0) {
        action();
        return;
    }
    Pending().push_back(std::move(action));
}

THostDeliveryScope::THostDeliveryScope() {
    ++gDeliveryDepth;
}

THostDeliveryScope::~THostDeliveryScope() {
    if (--gDeliveryDepth == 0) RunPending();
}
