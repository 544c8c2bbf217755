// Events reach a control through its window, and a handler of the program may decide
// to free the control (or what holds it) while the control's code is still running.
// What must not happen under a running handler waits until the delivery is over.
//
// Qt is built without exception support: an exception from the program's code must not
// unwind through it. Every place where Qt calls into our code catches it at that boundary
// and hands it to the application's handler; the event loop goes on.
#pragma once

#include <functional>

class QWidget;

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

// Deletes a window the program freed its control (or form) from: at once, or while an
// event is being delivered once the event loop is back. Qt goes on using the widgets
// after a delivery returns (it hands enter and leave on to a list of widgets it took
// before, finishes a paint, forwards a click as a context menu request), so the window
// must outlive Qt's whole dispatch, not only the handler.
void DeleteHostWindow(QWidget* window);

// Called inside a catch block: passes the exception being handled to the installed
// handler. Without one, or when the handler throws in turn, the message goes once to
// standard error and the exception is dropped.
void HostExceptionCaught() noexcept;
// The handler runs inside the catch block, so it can rethrow to look at the exception.
void SetHostExceptionHandler(std::function<void()> handler);

// Runs a call into our code from Qt, stopping any exception at the boundary.
template <class F> void CatchAtHostBoundary(F&& call) noexcept {
    try {
        call();
    } catch (...) {
        HostExceptionCaught();
    }
}
