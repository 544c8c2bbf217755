/*
 * Tests how actions, the links that tie them to clients, and action lists work together. An action
 * passes its changes to its links, and a link hands them on to its client only while the client
 * still shows the action's value. THandlers logs which handlers ran, and TWatcher observes the
 * destruction of an action. The later tests delete actions, links and lists in different orders
 * and check that no side keeps a pointer to what is gone.
 */
#include "ActnList.h"

#include <gtest/gtest.h>

namespace {

// A client as buttons and menu items are: it shows a caption and has a click handler.
struct TClient : TObject {
    explicit TClient(String caption = {}, TNotifyEvent onClick = {})
        : caption(std::move(caption)), onClick(onClick) {}
    String caption;
    TNotifyEvent onClick;
};

// A client link with the usual tests: linked while the client still shows the action's
// value, so that a client given its own value keeps it.
class TClientLink : public TActionLink {
public:
    explicit TClientLink(TClient* client) : TActionLink(client), client(client) {}
    TClient* client;

    bool IsCaptionLinked() const override {
        // The base test comes first because it is false for an action that is not a TCustomAction;
        // only after it is the cast valid.
        return TActionLink::IsCaptionLinked() &&
               client->caption == static_cast<TCustomAction*>(Action())->Caption();
    }
    bool IsOnExecuteLinked() const override {
        return TActionLink::IsOnExecuteLinked() && client->onClick == Action()->OnExecute();
    }

protected:
    void SetCaption(const String& value) override {
        // Works only if the action calls this before it stores the new caption. With "Open"
        // changing to "Open...", a client showing "Open" still equals the old value and is
        // updated; compared with the new value it would already count as unlinked.
        if (IsCaptionLinked()) client->caption = value;
    }
    void SetOnExecute(const TNotifyEvent& value) override {
        if (IsOnExecuteLinked()) client->onClick = value;
    }
};

struct THandlers : TObject {
    std::vector<String> log;
    TComponent* acting = nullptr;
    void Run(TObject* sender) {
        log.push_back("run");
        // Has to be read during the call, since the action forgets the component once it has run.
        // The sender must be an action.
        acting = static_cast<TBasicAction*>(sender)->ActionComponent();
    }
    void Other(TObject*) { log.push_back("other"); }
    void Refresh(TObject*) { log.push_back("update"); }
};

// Clears its link when told that the action goes, as controls do.
class TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    TActionLink* link = nullptr;
    bool sawWholeAction = false;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Notifications about other components arrive here too, so only the action of the watched
        // link counts.
        if (operation == opRemove && link && component == link->Action()) {
            // The cast succeeds only while the TCustomAction part still exists. Had the
            // notification come from a base class destructor, it would give null.
            sawWholeAction = dynamic_cast<TCustomAction*>(component) != nullptr;
            // Detaches the link in the middle of the action's destruction, so the action must cope
            // with losing a client while it sends notifications.
            link->SetAction(nullptr);
        }
    }
};

} // namespace

TEST(ActionLink, BaseTestsLinkOnlyCustomActions) {
    TBasicAction basic(nullptr);
    TAction custom(nullptr);
    TClient client;
    TActionLink link(&client);
    using Test = bool (TActionLink::*)() const;
    // Pointers to members let one loop run the same two checks on each of the tests.
    const Test tests[] = {&TActionLink::IsCaptionLinked,    &TActionLink::IsHintLinked,
                          &TActionLink::IsImageIndexLinked, &TActionLink::IsEnabledLinked,
                          &TActionLink::IsVisibleLinked,    &TActionLink::IsCheckedLinked};
    for (Test test : tests) {
        link.SetAction(&basic);
        EXPECT_FALSE((link.*test)());
        link.SetAction(&custom);
        EXPECT_TRUE((link.*test)());
    }
    // The link still holds the custom action from the last round.
    EXPECT_TRUE(link.IsOnExecuteLinked());
}

TEST(ActionLink, ClientFollowsCaptionOnlyWhileLinked) {
    TAction action(nullptr);
    action.SetCaption("Open");
    // The first client already shows the action's caption and so counts as linked; the second has
    // a caption of its own.
    TClient linked("Open"), own("Mine");
    TClientLink a(&linked), b(&own);
    int changes = 0;
    a.OnChange = TNotifyEvent::FromFunction([&](TObject* sender) {
        EXPECT_EQ(sender, &action);
        ++changes;
    });
    a.SetAction(&action);
    b.SetAction(&action);
    EXPECT_TRUE(a.IsCaptionLinked());
    EXPECT_FALSE(b.IsCaptionLinked());

    action.SetCaption("Open...");
    EXPECT_EQ(linked.caption, "Open...");
    EXPECT_EQ(own.caption, "Mine");
    // One call for one change: attaching the link with SetAction did not raise OnChange.
    EXPECT_EQ(changes, 1);
    action.SetCaption("Open..."); // unchanged: nobody told
    EXPECT_EQ(changes, 1);
}

TEST(ActionLink, ExecuteHandlerLinkedBySameCodeAndTarget) {
    THandlers h1, h2;
    TAction action(nullptr);
    action.SetOnExecute(TNotifyEvent::Of<&THandlers::Run>(&h1));
    struct Case {
        const char* name;
        TNotifyEvent onClick;
        bool linked;
    };
    // Each case differs from the action's handler in at most one way: the target, the code or
    // having no handler at all.
    const Case cases[] = {
        {"same code and target", TNotifyEvent::Of<&THandlers::Run>(&h1), true},
        {"same code, other target", TNotifyEvent::Of<&THandlers::Run>(&h2), false},
        {"other code", TNotifyEvent::Of<&THandlers::Other>(&h1), false},
        {"unassigned", TNotifyEvent(), false},
    };
    for (const Case& c : cases) {
        TClient client({}, c.onClick);
        TClientLink link(&client);
        link.SetAction(&action);
        EXPECT_EQ(link.IsOnExecuteLinked(), c.linked) << c.name;
        const auto next = TNotifyEvent::Of<&THandlers::Refresh>(&h1);
        action.SetOnExecute(next);
        // The same flag holds here: a linked client takes over the new handler, the others keep
        // what they had, which for the last case is none.
        EXPECT_EQ(client.onClick == next, c.linked) << c.name;
        // The action is shared by all cases, so its first handler is put back for the next one.
        action.SetOnExecute(TNotifyEvent::Of<&THandlers::Run>(&h1));
    }
}

TEST(ActionLink, ExecuteRunsActionWithActingComponent) {
    THandlers h;
    TAction action(nullptr);
    // Not the link's client, so the check of the acting component below shows that the argument of
    // Execute is what gets through.
    TComponent button(nullptr);
    TClient client;
    TActionLink link(&client);
    EXPECT_FALSE(link.Execute(&button)); // no action

    link.SetAction(&action);
    EXPECT_FALSE(link.Execute(&button)); // no handler
    action.SetOnExecute(TNotifyEvent::Of<&THandlers::Run>(&h));
    action.SetOnUpdate(TNotifyEvent::Of<&THandlers::Refresh>(&h));
    EXPECT_TRUE(link.Execute(&button));
    EXPECT_EQ(h.acting, &button);
    EXPECT_EQ(action.ActionComponent(), nullptr); // only while it runs
    // The update handler runs before the action itself. The two failed attempts above left nothing
    // in the log.
    EXPECT_EQ(h.log, (std::vector<String>{"update", "run"}));
}

TEST(Action, DisabledActionDoesNotRunAndAutoCheckFlips) {
    THandlers h;
    TAction action(nullptr);
    action.SetOnExecute(TNotifyEvent::Of<&THandlers::Run>(&h));
    action.SetEnabled(false);
    // A disabled action reports false and does not call its handler, although one is assigned.
    EXPECT_FALSE(action.Execute());
    EXPECT_TRUE(h.log.empty());

    action.SetEnabled(true);
    // With AutoCheck each run flips Checked: from false to true on the first, back to false on the
    // second.
    action.SetAutoCheck(true);
    EXPECT_TRUE(action.Execute());
    EXPECT_TRUE(action.Checked());
    action.Execute();
    EXPECT_FALSE(action.Checked());
}

TEST(Action, HintHandlerAdjustsHintThroughLink) {
    TAction action(nullptr);
    // Both arguments are references, so the handler can change the text and veto the hint. "Open"
    // becomes "Open!" and is shown; "hide" becomes "hide!" and is not.
    action.SetOnHint(THintEvent::FromFunction([](String& hint, bool& show) {
        hint += "!";
        show = hint != "hide!";
    }));
    TClient client;
    TActionLink link(&client);
    link.SetAction(&action);
    String hint = "Open";
    EXPECT_TRUE(link.DoShowHint(hint));
    EXPECT_EQ(hint, "Open!");
    hint = "hide";
    EXPECT_FALSE(link.DoShowHint(hint));
}

TEST(Action, DestroyedActionTellsClientsWhileWhole) {
    // Created with new because the test itself has to choose the moment of destruction.
    auto* action = new TAction(nullptr);
    TClient c1, c2;
    TActionLink told(&c1), left(&c2);
    told.SetAction(action);
    left.SetAction(action);
    TWatcher watcher;
    watcher.link = &told;
    // Only the first link has a watcher to clear it. The second relies on the action to detach its
    // remaining links.
    action->FreeNotification(&watcher);

    delete action;
    EXPECT_TRUE(watcher.sawWholeAction);
    EXPECT_EQ(told.Action(), nullptr);
    EXPECT_EQ(left.Action(), nullptr); // not cleared by anyone, detached all the same
    EXPECT_FALSE(left.Execute(nullptr));
}

TEST(Action, FreedLinkLeavesItsAction) {
    TAction action(nullptr);
    TClient client;
    {
        // The inner scope destroys the link while the action lives on.
        TActionLink link(&client);
        link.SetAction(&action);
        EXPECT_EQ(action.ClientCount(), 1);
    }
    EXPECT_EQ(action.ClientCount(), 0);
    action.SetCaption("x"); // must not reach the freed link
}

TEST(ActionList, HoldsActionsAndLetsGoOfThem) {
    TComponent form(nullptr);
    auto* list = new TActionList(&form);
    auto* a = new TAction(&form);
    auto* b = new TAction(&form);
    a->SetActionList(list);
    b->SetActionList(list);
    EXPECT_EQ(list->ActionCount(), 2);
    EXPECT_EQ(list->Actions(1), b);
    EXPECT_EQ(b->Index(), 1);
    // With two actions the valid indexes are 0 and 1.
    EXPECT_THROW(list->Actions(2), EListError);

    // The form owns all three objects, so it must forget those deleted by hand here, or it would
    // delete them again at the end of the test.
    delete a;
    EXPECT_EQ(list->ActionCount(), 1);
    // The actions behind a removed one move up, here from index 1 to 0.
    EXPECT_EQ(b->Index(), 0);
    delete list;
    // The list does not own its actions: this one outlives it and only loses the reference.
    EXPECT_EQ(b->ActionList(), nullptr);
}

TEST(ActionList, ForgetsDestroyedImageList) {
    TActionList list(nullptr);
    auto* images = new TImageList(nullptr);
    list.SetImages(images);
    // The list refers to the images without owning them, so it has to be told when they go.
    delete images;
    EXPECT_EQ(list.Images(), nullptr);
}

TEST(ActionClasses, RegisteredWithDefaults) {
    RegisterActionClasses();
    const TClassInfo* info = FindClass("TAction");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(FindClass("TActionList"), nullptr);
    TAction action(nullptr);
    // A new action must have nothing to write. This fails as soon as an initial value and the
    // declared default of a property drift apart.
    for (const TPropInfo* prop : info->AllProps())
        EXPECT_FALSE(prop->IsWritten(&action)) << prop->Name;
    action.SetEnabled(false);
    action.SetImageIndex(3);
    EXPECT_TRUE(info->FindProp("Enabled")->IsWritten(&action));
    EXPECT_TRUE(info->FindProp("ImageIndex")->IsWritten(&action));
}
