/*
 * Counts nested deliveries in one process-wide depth and keeps queued actions until the outermost
 * scope's destructor brings it back to zero and runs them. Window deletion looks at the same depth
 * but relies on Qt's deferred delete instead of the queue. Apart from that, exceptions caught at
 * the boundary go to one replaceable handler.
 */
#include "HostDelivery.h"

#include <QWidget>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace {

int gDeliveryDepth = 0;

std::function<void()>& ExceptionHandler() {
    static std::function<void()> handler;
    return handler;
}

void ReportToStandardError(const char* what) {
    std::fprintf(stderr, "Exception not handled: %s\n", what);
}

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void RunPending() {
    // An action may deliver events of its own and queue more; those run in turn.
    while (!Pending().empty()) {
        // Taking the whole batch out first lets running actions add to the queue without
        // disturbing this loop's iterators.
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

void DeleteHostWindow(QWidget* window) {
    if (!window) return;
    if (gDeliveryDepth == 0)
        delete window;
    else
        window->deleteLater();
}

void SetHostExceptionHandler(std::function<void()> handler) {
    ExceptionHandler() = std::move(handler);
}

void HostExceptionCaught() noexcept {
    try {
        if (ExceptionHandler()) {
            ExceptionHandler()();
            return;
        }
        // Rethrows the exception being handled so the clauses below can tell its type; one thrown
        // by the handler lands there too.
        throw;
    } catch (const std::exception& e) {
        ReportToStandardError(e.what());
    } catch (...) {
        ReportToStandardError("an exception of unknown type");
    }
}
