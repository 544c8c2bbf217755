#include "ActionClient.h"

void ClickActionClient(TComponent* client, const TNotifyEvent& onClick, TBasicActionLink* link) {
    TBasicAction* action = link ? link->Action() : nullptr;
    if (action && (!onClick || onClick.SameCode(action->OnExecute())))
        link->Execute(client);
    else
        onClick(client);
}
