/*
 * Picks one receiver for a click, the action's link or the component's own handler, and calls at
 * most one.
 */
#include "ActionClient.h"

bool ClickActionClient(TComponent* sender, const TNotifyEvent& onClick, TBasicActionLink* link) {
    TBasicAction* action = link ? link->Action() : nullptr;
    if (action && (!onClick || onClick.SameCode(action->OnExecute())))
        link->Execute(sender);
    else if (onClick)
        onClick(sender);
    else
        return false;
    return true;
}
