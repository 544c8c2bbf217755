// What the components that show an action (menu items, tool buttons, the buttons of the
// button controls) share: the link made when an action is first assigned, and the click
// that runs the component's own handler or the action.
#pragma once

#include "ActnList.h"

#include <memory>

// Points link at action, making the link for client on first use; no action drops the
// link. True when an action is linked afterwards, so that the client takes its values.
template <class Link, class Client>
bool LinkAction(std::unique_ptr<Link>& link, Client* client, TBasicAction* action) {
    if (!action) {
        link.reset();
        return false;
    }
    if (!link) link = std::make_unique<Link>(client);
    link->SetAction(action);
    return true;
}

// The click of an action's client: its own OnClick where that is not the action's
// handler, else the action, else its own OnClick; sender is the handler's Sender and the
// action's ActionComponent. No link (as while a form is designed) leaves only OnClick.
// onClick may live in the client: an event runs from a copy, so a handler may free it.
// False when there was nothing to run, for a control to fire its own event instead; true
// means user code ran, which may have freed the client and sender.
bool ClickActionClient(TComponent* sender, const TNotifyEvent& onClick, TBasicActionLink* link);
