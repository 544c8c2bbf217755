/*
 * Keeps actions and the links of their clients in step. A setter for a mirrored value passes it to
 * the registered links, stores it and then fires their OnChange; a run goes the other way, from a
 * link through the action to OnExecute. Action and link hold plain pointers to each other, so
 * RegisterChanges and UnRegisterChanges change both sides together and either destructor clears
 * the other's side. Action lists and their actions are tied in the same two-sided way, without
 * ownership. The class descriptions at the end publish the properties by name.
 */
#include "ActnList.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------
TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction() {
    NotifyDestruction();
    // These links outlive the action; without the null their own destructors would call into it.
    for (TBasicActionLink* link : FClients)
        link->FAction = nullptr;
}

template <class F> void TBasicAction::ForEachClient(F&& visit) {
    // Walks a copy, because a visit may change FClients and invalidate its iterators. The search
    // skips links that an earlier visit unregistered: with links A, B and C, if visiting A
    // destroys B, the walk goes on to C. A link registered meanwhile is not visited.
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FClients))
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) visit(link);
}

void TBasicAction::SetOnExecute(TNotifyEvent value) {
    if (value == FOnExecute) return;
    // The links hear of the new handler while OnExecute() still returns the old one, so a client
    // link can tell whether its client still has the action's handler.
    ForEachClient([&](TBasicActionLink* link) { link->SetOnExecute(value); });
    FOnExecute = value;
    Change();
}

bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!FOnUpdate) return false;
    FOnUpdate(this);
    return true;
}

bool TBasicAction::HandlesTarget(TObject*) {
    return false;
}

void TBasicAction::ExecuteTarget(TObject*) {}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    // Registering twice must not add a second entry, since UnRegisterChanges removes just one.
    // Leaving the former action first keeps a link in the list of one action at a time.
    if (link->FAction == this) return;
    if (link->FAction) link->FAction->UnRegisterChanges(link);
    link->FAction = this;
    FClients.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    auto it = std::find(FClients.begin(), FClients.end(), link);
    // A link registered elsewhere is left alone, so its pointer to the other action survives.
    if (it == FClients.end()) return;
    FClients.erase(it);
    link->FAction = nullptr;
}

void TBasicAction::Change() {
    ForEachClient([](TBasicActionLink* link) { link->Change(); });
}

// ---------------------------------------------------------------------------------------
TBasicActionLink::~TBasicActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
    if (value == FAction) return;
    // This also nulls FAction, so a null value needs no further step.
    if (FAction) FAction->UnRegisterChanges(this);
    if (value) value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* actionComponent) {
    TBasicAction* action = FAction;
    if (!action) return false;
    action->SetActionComponent(actionComponent);
    // The handler may unlink or destroy the action; destroying it unlinks it too.
    auto release = [&] {
        if (FAction == action) action->SetActionComponent(nullptr);
    };
    try {
        const bool done = action->Execute();
        release();
        return done;
    } catch (...) {
        // ActionComponent lasts only for the call, so it is cleared on an exception too before
        // that goes on to the caller.
        release();
        throw;
    }
}

bool TBasicActionLink::Update() {
    return FAction && FAction->Update();
}

void TBasicActionLink::Change() {
    OnChange(FAction);
}

// ---------------------------------------------------------------------------------------
bool TActionLink::LinksCustomAction() const {
    // The cast gives null both for no action and for an action that is not a TCustomAction, and so
    // has none of these properties.
    return dynamic_cast<TCustomAction*>(Action());
}

bool TActionLink::IsCaptionLinked() const {
    return LinksCustomAction();
}
bool TActionLink::IsHintLinked() const {
    return LinksCustomAction();
}
bool TActionLink::IsImageIndexLinked() const {
    return LinksCustomAction();
}
bool TActionLink::IsEnabledLinked() const {
    return LinksCustomAction();
}
bool TActionLink::IsVisibleLinked() const {
    return LinksCustomAction();
}
bool TActionLink::IsCheckedLinked() const {
    return LinksCustomAction();
}

bool TActionLink::DoShowHint(String& hint) {
    if (auto* action = dynamic_cast<TCustomAction*>(Action())) return action->DoHint(hint);
    // Without a custom action there is no OnHint to ask, so the hint is shown unchanged.
    return true;
}

// ---------------------------------------------------------------------------------------
TCustomAction::TCustomAction(TComponent* owner) : TBasicAction(owner) {}

TCustomAction::~TCustomAction() {
    // Those told may still ask this action for its properties and list.
    NotifyDestruction();
    // Removes this action from the list's FActions, which would otherwise keep a dangling pointer.
    SetActionList(nullptr);
}

template <class V, class A>
void TCustomAction::ChangeProperty(V& field, const V& value, void (TActionLink::*mirror)(A)) {
    if (value == field) return;
    // Links that are not a TActionLink have no mirrors and are passed over; they still get
    // Change() below. When a caption goes from "Open" to "Load", a client still showing "Open"
    // matches the old value and can take the new one, while a client with its own "Go" differs and
    // can keep it.
    ForEachClient([&](TBasicActionLink* link) {
        if (auto* actionLink = dynamic_cast<TActionLink*>(link)) (actionLink->*mirror)(value);
    });
    // Stored after the mirrors but before Change(), so that OnChange handlers read the new value.
    field = value;
    Change();
}

void TCustomAction::SetCaption(const String& value) {
    ChangeProperty(FCaption, value, &TActionLink::SetCaption);
}

void TCustomAction::SetHint(const String& value) {
    ChangeProperty(FHint, value, &TActionLink::SetHint);
}

void TCustomAction::SetImageIndex(TImageIndex value) {
    ChangeProperty(FImageIndex, value, &TActionLink::SetImageIndex);
}

void TCustomAction::SetEnabled(bool value) {
    ChangeProperty(FEnabled, value, &TActionLink::SetEnabled);
}

void TCustomAction::SetVisible(bool value) {
    ChangeProperty(FVisible, value, &TActionLink::SetVisible);
}

void TCustomAction::SetChecked(bool value) {
    ChangeProperty(FChecked, value, &TActionLink::SetChecked);
}

void TCustomAction::SetActionList(TActionList* value) {
    if (value == FActionList) return;
    if (FActionList) {
        auto& actions = FActionList->FActions;
        // The remaining actions keep their order, and those behind this one move down by one
        // index.
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    FActionList = value;
    if (value) value->FActions.push_back(this);
}

int TCustomAction::Index() const {
    // SetActionList changes FActionList and FActions together, so the search below finds this
    // action.
    if (!FActionList) return -1;
    const auto& actions = FActionList->FActions;
    return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

bool TCustomAction::Execute() {
    // OnUpdate runs first because its handler may set Enabled, which is tested next.
    Update();
    if (!FEnabled) return false;
    // Flipped before the handler runs, so OnExecute reads the new state. The flip stays even if
    // OnExecute is unassigned and the result is false.
    if (FAutoCheck) SetChecked(!FChecked);
    return TBasicAction::Execute();
}

bool TCustomAction::DoHint(String& hint) {
    // The hint is shown unless the handler clears this flag, which it gets by reference.
    bool canShow = true;
    FOnHint(hint, canShow);
    return canShow;
}

// ---------------------------------------------------------------------------------------
TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
    // Cleared directly: SetActionList would erase from FActions while this loop walks it.
    for (TCustomAction* action : FActions)
        action->FActionList = nullptr;
}

void TActionList::SetImages(TCustomImageList* value) {
    if (value == FImages) return;
    // The free notification moves along with the pointer, so that Notification can clear FImages
    // when the list in use is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
}

TCustomAction* TActionList::Actions(int index) const {
    // ListIndexError has to raise, as the access below has no check of its own.
    if (index < 0 || index >= ActionCount()) ListIndexError(index);
    return FActions[index];
}

void TActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

// ---------------------------------------------------------------------------------------
const TClassInfo& TBasicAction::StaticClassInfo() {
    // Built on the first call, which first builds the parent's information, so the order in which
    // static objects start up does not matter.
    static const TClassInfo info{"TBasicAction", &TComponent::StaticClassInfo()};
    return info;
}

const TClassInfo& TCustomAction::StaticClassInfo() {
    // The first empty slot is the creator that TAction fills in, so this class cannot be created
    // from its description.
    static const TClassInfo info{
        "TCustomAction",
        &TBasicAction::StaticClassInfo(),
        {},
        {},
        {},
        // An action written inside a list joins it; its owner stays the form.
        [](TComponent* self, TComponent* container) {
            // Any other container gets false, and the action's list stays as it was.
            auto* list = As<TActionList>(container);
            if (list) static_cast<TCustomAction*>(self)->SetActionList(list);
            return list != nullptr;
        },
        [](const TComponent* self) -> TComponent* {
            return static_cast<const TCustomAction*>(self)->ActionList();
        }};
    return info;
}

const TClassInfo& TAction::StaticClassInfo() {
    using C = TCustomAction;
    // The properties are published here although TCustomAction holds them. Their defaults repeat
    // its initial field values, such as -1 for ImageIndex and true for Enabled, so both have to
    // change together.
    static const TClassInfo info{
        "TAction",
        &TCustomAction::StaticClassInfo(),
        [](TComponent* owner) { return new TAction(owner); },
        {Prop<C>("AutoCheck", TPropType::Boolean, &C::AutoCheck, &C::SetAutoCheck)
             .WithDefault(false),
         Prop<C>("Caption", TPropType::String, &C::Caption, &C::SetCaption),
         Prop<C>("Category", TPropType::String, &C::Category, &C::SetCategory),
         Prop<C>("Checked", TPropType::Boolean, &C::Checked, &C::SetChecked).WithDefault(false),
         Prop<C>("Enabled", TPropType::Boolean, &C::Enabled, &C::SetEnabled).WithDefault(true),
         Prop<C>("Hint", TPropType::String, &C::Hint, &C::SetHint),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .WithDefault(-1LL),
         Prop<C>("ShortCut", TPropType::Integer, &C::ShortCut, &C::SetShortCut).WithDefault(0LL),
         Prop<C>("Tag", TPropType::Integer, &C::Tag, &C::SetTag).WithDefault(0LL),
         Prop<C>("Visible", TPropType::Boolean, &C::Visible, &C::SetVisible).WithDefault(true),
         EventProp<TBasicAction>("OnExecute", &TBasicAction::OnExecute,
                                 &TBasicAction::SetOnExecute),
         EventProp<C>("OnHint", &C::OnHint, &C::SetOnHint),
         EventProp<TBasicAction>("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::SetOnUpdate)}};
    return info;
}

const TClassInfo& TActionList::StaticClassInfo() {
    static const TClassInfo info{
        "TActionList",
        &TComponent::StaticClassInfo(),
        [](TComponent* owner) { return new TActionList(owner); },
        {Prop<TActionList>("Images", TPropType::Component, &TActionList::Images,
                           &TActionList::SetImages)}};
    return info;
}

void RegisterActionClasses() {
    RegisterClass(TAction::StaticClassInfo());
    RegisterClass(TActionList::StaticClassInfo());
}
