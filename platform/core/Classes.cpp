/*
 * Implements run-time class descriptions, assignment between objects, and the ownership tree with
 * its removal notices. An owner holds its components in insertion order and destroys them from the
 * back. Separately, FFreeNotifies and FWatched record each watch at both ends, so whichever side
 * goes first can erase itself from the other. Destruction through Free marks the component and
 * tells its watchers while the object is whole; the destructor then leaves the owner and frees
 * what is owned.
 */
#include "Classes.h"

#include <algorithm>
#include <strings.h>

namespace {

void AddOnce(std::vector<TComponent*>& list, TComponent* component) {
    if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}

void Drop(std::vector<TComponent*>& list, TComponent* component) {
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

} // namespace

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info{"TObject"};
    return info;
}

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info{"TPersistent", &TObject::StaticClassInfo()};
    return info;
}

void TPersistent::Assign(TPersistent* source) {
    // The source does the copying, since it knows its own data; a source class that does not
    // override AssignTo ends in the conversion error below.
    if (source)
        source->AssignTo(this);
    else
        AssignTo(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) {
    const String destName = dest ? dest->ClassName() : String("nil");
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + destName);
}

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info{
        "TComponent",
        &TPersistent::StaticClassInfo(),
        [](TComponent* owner) { return new TComponent(owner); },
        {Prop<TComponent>("Name", TPropType::String, &TComponent::Name, &TComponent::SetName)
             .NeverStored()}};
    return info;
}

TComponent::TComponent(TComponent* owner) {
    // The owner's Notification runs here, before any derived constructor body, so an opInsert
    // handler sees the new component as a plain TComponent.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // After Free the watchers are already told and only leaving the owner remains; after a bare
    // delete this call does both.
    NotifyDestruction();
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // Unlinked from both sides first, so the dying component does not call back into
        // RemoveComponent on this owner.
        last->FOwner = nullptr;
        Free(last);
    }
}

void TComponent::BeforeDestruction() {
    FComponentState.Include(csDestroying);
    NotifyRemoval();
}

void Free(TComponent* component) {
    if (!component || component->DeferFree()) return;
    component->BeforeDestruction();
    delete component;
}

void TComponent::NotifyDestruction() {
    FComponentState.Include(csDestroying);
    NotifyRemoval();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::NotifyRemoval() {
    // Nobody may tell this one anything once it is gone.
    for (TComponent* watched : FWatched)
        Drop(watched->FFreeNotifies, this);
    FWatched.clear();
    // A notified component may detach others while we walk the list.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Both ends of the link are gone before the call, so the handler may withdraw or watch
        // others without upsetting this loop.
        Drop(other->FWatched, this);
        other->Notification(this, opRemove);
    }
}

void TComponent::SetName(const String& name) {
    FName = name;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) ListIndexError(index);
    return FComponents[index];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(const String& name) const {
    // Unnamed components hold an empty name, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (strcasecmp(c->FName.c_str(), name.c_str()) == 0) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    component->FOwner = this;
    FComponents.push_back(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Sent while the component is still listed and owned, so handlers can still find it.
    Notification(component, opRemove);
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component),
                      FComponents.end());
    component->FOwner = nullptr;
}

void TComponent::SetDesigning(bool value) {
    if (value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    for (TComponent* c : FComponents)
        c->SetDesigning(value);
}

void TComponent::BeginLoading() {
    FComponentState.Include(csLoading);
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Repeated requests count once: two calls give one notice, and one RemoveFreeNotification
    // withdraws both.
    AddOnce(FFreeNotifies, component);
    AddOnce(component->FWatched, this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    Drop(FFreeNotifies, component);
    Drop(component->FWatched, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // Insertions stop here, and an owner being destroyed does not tell its components about each
    // other's removal.
    if (operation != opRemove || FComponentState.Contains(csDestroying)) return;
    for (TComponent* c : std::vector<TComponent*>(FComponents))
        if (c != component) c->Notification(component, operation);
}
