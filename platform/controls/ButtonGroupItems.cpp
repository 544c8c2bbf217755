// Button items, their action link and the items collection that keeps the group's
// selection and layout in step with structural changes.
#include "ButtonGroup.h"

#include "ActnList.h"

// Mirrors the action's caption, hint, image index and execute handler into the item
// while the item still shows the action's value.
class TGrpButtonItemActionLink : public TActionLink {
public:
    explicit TGrpButtonItemActionLink(TGrpButtonItem* client)
        : TActionLink(client), FClient(client) {}

    // Being linked is worked out by comparing values, not kept as a flag. With both captions
    // "Open" the item follows the action; setting the item to "Load" stops that, and setting it
    // back to "Open" resumes it. An action that is not a TCustomAction has no caption to compare,
    // so the result is false.
    bool IsCaptionLinked() const override {
        auto* action = As<TCustomAction>(Action());
        return TActionLink::IsCaptionLinked() && action && FClient->Caption() == action->Caption();
    }
    bool IsHintLinked() const override {
        auto* action = As<TCustomAction>(Action());
        return TActionLink::IsHintLinked() && action && FClient->Hint() == action->Hint();
    }
    bool IsImageIndexLinked() const override {
        auto* action = As<TCustomAction>(Action());
        return TActionLink::IsImageIndexLinked() && action &&
               FClient->ImageIndex() == action->ImageIndex();
    }
    // Only the code is compared: the same handler bound to another object still counts.
    bool IsOnExecuteLinked() const override {
        // Tested first because OnExecute is read through this pointer below.
        if (!Action()) return false;
        const TNotifyEvent onClick = FClient->OnClick();
        const TNotifyEvent onExecute = Action()->OnExecute();
        // Two unassigned handlers count as linked, so an item without a click handler still takes
        // one the action gets later.
        return TActionLink::IsOnExecuteLinked() &&
               ((!onClick && !onExecute) || (onClick && onClick.SameCode(onExecute)));
    }

protected:
    void SetCaption(const String& value) override {
        if (IsCaptionLinked()) FClient->SetCaption(value);
    }
    void SetHint(const String& value) override {
        if (IsHintLinked()) FClient->SetHint(value);
    }
    void SetImageIndex(TImageIndex value) override {
        if (IsImageIndexLinked()) FClient->SetImageIndex(value);
    }
    void SetOnExecute(const TNotifyEvent& value) override {
        if (IsOnExecuteLinked()) FClient->SetOnClick(value);
    }

private:
    // Not owned: the item owns this link through FActionLink, so the pointer holds for the link's
    // whole life.
    TGrpButtonItem* FClient;
};

// ---------------------------------------------------------------------------------------
TGrpButtonItem::TGrpButtonItem(TCollection* collection) : TCollectionItem(collection) {}

// Defined here because the header only forward-declares TActionLink, and destroying the unique_ptr
// needs the complete type.
TGrpButtonItem::~TGrpButtonItem() = default;

void TGrpButtonItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TGrpButtonItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->Caption());
    SetImageIndex(other->ImageIndex());
    SetHint(other->Hint());
    SetData(other->Data());
    SetAction(other->Action());
    // Must follow SetAction, which can put the action's execute handler in OnClick; copied last,
    // the source's own handler wins.
    SetOnClick(other->OnClick());
}

TGrpButtonItems* TGrpButtonItem::ButtonItems() const {
    // The cast is unchecked: an item may only be put into a TGrpButtonItems.
    return static_cast<TGrpButtonItems*>(Collection());
}

TButtonGroup* TGrpButtonItem::ButtonGroup() const {
    // The collection itself may have no group, so callers test the result even for an item that is
    // in a collection.
    return Collection() ? ButtonItems()->ButtonGroup() : nullptr;
}

void TGrpButtonItem::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed(false);
    if (TButtonGroup* group = ButtonGroup()) group->NotifyAccessible(acName, this);
}

void TGrpButtonItem::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed(false);
}

const String& TGrpButtonItem::Hint() const {
    // The function returns a reference, so the empty hint has to outlive the call.
    static const String none;
    return FRare ? FRare->Hint : none;
}

void TGrpButtonItem::SetHint(const String& value) {
    // Comparing through Hint() also means that an empty hint on an item without rare fields
    // allocates nothing.
    if (value == Hint()) return;
    Rare().Hint = value;
    if (TButtonGroup* group = ButtonGroup()) group->NotifyAccessible(acDescription, this);
}

TNotifyEvent TGrpButtonItem::OnClick() const {
    return FRare ? FRare->OnClick : TNotifyEvent();
}

void TGrpButtonItem::SetOnClick(TNotifyEvent value) {
    // Clearing a handler that was never set allocates nothing, but once the fields exist an empty
    // value must be written to remove the old handler.
    if (FRare || value.Assigned()) Rare().OnClick = std::move(value);
}

// Creates the fields on first use; they then stay for the item's life, even when emptied again.
TGrpButtonItem::TRareFields& TGrpButtonItem::Rare() {
    if (!FRare) FRare = std::make_unique<TRareFields>();
    return *FRare;
}

TBasicAction* TGrpButtonItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TGrpButtonItem::SetAction(TBasicAction* value) {
    // Only the link goes; the caption, hint, image index and handler taken from the action stay in
    // the item.
    if (!value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink = std::make_unique<TGrpButtonItemActionLink>(this);
    FActionLink->SetAction(value);
    // While the action is still loading, only fields at their defaults are filled: a caption
    // "Save" stays, an empty one takes the action's.
    ActionChange(value, value->Loading());
    // The item is not a component, so the group is registered to hear of the action's destruction
    // in its place.
    if (TButtonGroup* group = ButtonGroup()) value->FreeNotification(group);
}

void TGrpButtonItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = As<TCustomAction>(sender);
    if (!action) return;
    if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !OnClick()) SetOnClick(action->OnExecute());
}

bool TGrpButtonItem::IsCaptionStored() const {
    // A value that still matches the action's need not be stored, since the action supplies it
    // again.
    return !FActionLink || !FActionLink->IsCaptionLinked();
}

bool TGrpButtonItem::IsHintStored() const {
    return !FActionLink || !FActionLink->IsHintLinked();
}

bool TGrpButtonItem::IsImageIndexStored() const {
    return !FActionLink || !FActionLink->IsImageIndexLinked();
}

bool TGrpButtonItem::IsOnClickStored() const {
    return !FActionLink || !FActionLink->IsOnExecuteLinked();
}

void TGrpButtonItem::ScrollIntoView() {
    if (TButtonGroup* group = ButtonGroup()) group->ScrollIntoView(Index());
}

String TGrpButtonItem::GetDisplayName() const {
    return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
}

const TClassInfo& TGrpButtonItem::StaticClassInfo() {
    using C = TGrpButtonItem;
    // Turns a member test into one on TObject. The member pointer is captured by value because the
    // test outlives this call.
    auto stored = [](bool (C::*test)() const) {
        return [test](const TObject* o) { return (static_cast<const C*>(o)->*test)(); };
    };
    static const TClassInfo info{
        "TGrpButtonItem",
        &TCollectionItem::StaticClassInfo(),
        {},
        {Prop<C>("Action", TPropType::Component, &C::Action, &C::SetAction)
             .WithDefault(static_cast<TObject*>(nullptr)),
         Prop<C>("Caption", TPropType::String, &C::Caption, &C::SetCaption)
             .WithDefault(String())
             .StoredWhen(stored(&C::IsCaptionStored)),
         Prop<C>("Hint", TPropType::String, &C::Hint, &C::SetHint)
             .WithDefault(String())
             .StoredWhen(stored(&C::IsHintStored)),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .WithDefault(-1LL)
             .StoredWhen(stored(&C::IsImageIndexStored)),
         [&] {
             TPropInfo p = EventProp<C>("OnClick", &C::OnClick, &C::SetOnClick);
             auto assigned = p.StoredTest;
             // Keeps the test EventProp installed and adds the link test, so a handler supplied by
             // the action is not stored. The old test is captured by value, as p is a local.
             p.StoredTest = [assigned](const TObject* o) {
                 return assigned(o) && static_cast<const C*>(o)->IsOnClickStored();
             };
             return p;
         }()}};
    return info;
}

// ---------------------------------------------------------------------------------------
TGrpButtonItems::TGrpButtonItems(TButtonGroup* buttonGroup)
    : TCollection([](TCollection* c) { return new TGrpButtonItem(c); },
                  TGrpButtonItem::StaticClassInfo(), buttonGroup),
      FButtonGroup(buttonGroup) {}

const TClassInfo& TGrpButtonItems::StaticClassInfo() {
    static const TClassInfo info{"TGrpButtonItems", &TCollection::StaticClassInfo()};
    return info;
}

TGrpButtonItem* TGrpButtonItems::Add() {
    return static_cast<TGrpButtonItem*>(TCollection::Add());
}

TGrpButtonItem* TGrpButtonItems::AddItem(TGrpButtonItem* item, int index) {
    if (!item)
        item = Add();
    else
        item->SetCollection(this);
    // The item joins at the end and is then moved: with three items, index 1 adds at 3 and moves
    // to 1.
    if (index >= 0) item->SetIndex(index);
    return item;
}

TGrpButtonItem* TGrpButtonItems::Insert(int index) {
    return AddItem(nullptr, index);
}

void TGrpButtonItems::BeginUpdate() {
    // Nested calls must not record again, as the items may already have shifted inside the block.
    if (UpdateCount() == 0) {
        const int selected = FButtonGroup ? FButtonGroup->ItemIndex() : -1;
        // The ID is kept because an index shifts: when item 0 is deleted, a selection at 2 moves
        // to 1 under the same ID. The selected index may lie past the items, hence the range
        // check.
        FOriginalID = selected >= 0 && selected < Count() ? Items(selected)->ID() : -1;
    }
    TCollection::BeginUpdate();
}

TGrpButtonItem* TGrpButtonItems::FindItemID(int id) const {
    // An ID of -1 is a normal argument: DropAt passes it when nothing is selected and relies on
    // nullptr.
    if (id < 0 || id >= static_cast<int>(FItemsByID.size())) return nullptr;
    return static_cast<TGrpButtonItem*>(FItemsByID[id]);
}

void TGrpButtonItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    TCollection::Notify(item, action);
    const auto id = static_cast<size_t>(item->ID());
    if (action == cnAdded) {
        // Skipped IDs become null slots: ID 5 in an empty table makes six slots, 0 to 4 null.
        if (id >= FItemsByID.size()) FItemsByID.resize(id + 1);
        FItemsByID[id] = item;
    } else if (action == cnExtracting && id < FItemsByID.size()) {
        // Cleared rather than erased, since erasing would shift every later ID off its slot.
        FItemsByID[id] = nullptr;
    }
    if (FButtonGroup) FButtonGroup->NotifyAccessible(action == cnAdded ? acAdded : acRemoved, item);
}

void TGrpButtonItems::Update(TCollectionItem* item) {
    TCollection::Update(item);
    // DropAt sets FIgnoreUpdate while it moves an item, then restores the selection and repaints
    // by itself.
    if (!FButtonGroup || UpdateCount() > 0 || FButtonGroup->FIgnoreUpdate ||
        FButtonGroup->Destroying())
        return;
    // A null item means the collection as a whole changed, not just one button's look.
    if (item)
        FButtonGroup->UpdateButton(item->Index());
    else
        FButtonGroup->ItemsChanged();
}
