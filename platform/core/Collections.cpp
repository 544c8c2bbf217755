#include "Collections.h"

#include "ObjectGuard.h"

#include <algorithm>

namespace {

// Keeps an update block balanced when an item's Assign throws.
class TUpdateBlock {
public:
    explicit TUpdateBlock(TCollection& collection) : FCollection(collection) {
        FCollection.BeginUpdate();
    }
    ~TUpdateBlock() { FCollection.EndUpdate(); }
    TUpdateBlock(const TUpdateBlock&) = delete;
    TUpdateBlock& operator=(const TUpdateBlock&) = delete;

private:
    TCollection& FCollection;
};

} // namespace

// ---------------------------------------------------------------------------------------
const TClassInfo& TCollectionItem::StaticClassInfo() {
    static const TClassInfo info{"TCollectionItem", &TPersistent::StaticClassInfo()};
    return info;
}

TCollectionItem::TCollectionItem(TCollection* collection) {
    // The addition is reported by whoever finishes building the item (Add, Insert):
    // a Notify override seeing a half-built item could not tell what it is.
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    // An item on its way out is not moved by a handler that is told of it.
    if (collection == FCollection || FDeleting) return;
    // Leaving reports to handlers, which may destroy the collection it was going to.
    const TChangeGuard target(collection);
    const TObjectGuard<TCollectionItem> self(this);
    if (FCollection) FCollection->RemoveItem(this);
    if (!self) return; // a handler told of the leaving freed it
    if (collection && !target.Destroyed()) {
        collection->InsertItem(this);
        collection->Added(this);
    }
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    // From the end: the item just added or edited while a list is filled sits there,
    // which keeps filling a list one item at a time linear.
    const auto found = std::find(items.rbegin(), items.rend(), this);
    return static_cast<int>(items.rend() - found) - 1;
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current < 0 || current == index) return;
    auto& items = FCollection->FItems;
    if (index < 0 || index >= static_cast<int>(items.size())) ListIndexError(index);
    // Rotating only the span between the two places keeps a short move cheap in a long list.
    const auto from = items.begin() + current;
    const auto to = items.begin() + index;
    if (index < current)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to + 1);
    FCollection->CountChange();
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const {
    return FCollection;
}

String TCollectionItem::GetDisplayName() const {
    return ClassName();
}

void TCollectionItem::Changed(bool allItems) {
    if (FCollection && FCollection->FUpdateCount == 0)
        FCollection->Update(allItems ? nullptr : this);
}

// ---------------------------------------------------------------------------------------
const TClassInfo& TCollection::StaticClassInfo() {
    static const TClassInfo info{"TCollection", &TPersistent::StaticClassInfo()};
    return info;
}

TCollection::TCollection(TItemFactory itemFactory, const TClassInfo& itemClass, TPersistent* owner)
    : FItemFactory(std::move(itemFactory)), FItemClass(&itemClass), FOwner(owner) {}

TCollection::~TCollection() {
    // Subclass overrides are gone by now; nobody is left to hear about the items.
    FUpdateCount = 1;
    Clear();
    // Items whose deletion began earlier and is still under way (a handler destroyed this
    // collection meanwhile) finish without it.
    for (TCollectionItem* item : FItems)
        item->FCollection = nullptr;
    FItems.clear();
    ++FChangeCount->Changes;
    FChangeCount->Destroyed = true;
}

TCollectionItem* TCollection::Add() {
    const TObjectGuard<TCollectionItem> item(FItemFactory(this));
    Added(item.Get());
    return item.Get();
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    if (item) item->SetIndex(index);
    return item;
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FItems[index];
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    if (item->FDeleting) return;
    item->FDeleting = true;
    const TChangeGuard guard(this);
    Notify(item, cnDeleting);
    // It leaves while whole: handlers told of it never meet it half destroyed.
    if (!guard.Destroyed() && item->FCollection == this) RemoveItem(item);
    delete item;
}

// Handlers run while items go (a cleared selection, say) may delete or clear here too.
void TCollection::Clear() {
    if (FItems.empty()) return;
    const TChangeGuard guard(this);
    BeginUpdate();
    while (TCollectionItem* item = LastItemNotDeleting()) {
        item->FDeleting = true;
        // It leaves while whole: handlers told of it never meet it half destroyed.
        RemoveItem(item);
        delete item;
        if (guard.Destroyed()) return; // a handler destroyed this collection
    }
    EndUpdate();
}

TCollectionItem* TCollection::LastItemNotDeleting() const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (!(*it)->FDeleting) return *it;
    return nullptr;
}

TCollectionItem* TCollection::FindItemID(int id) const {
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [id](const TCollectionItem* item) { return item->FID == id; });
    return it == FItems.end() ? nullptr : *it;
}

void TCollection::BeginUpdate() {
    ++FUpdateCount;
}

void TCollection::EndUpdate() {
    --FUpdateCount;
    Changed();
}

void TCollection::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    TUpdateBlock block(*this);
    Clear();
    // An item's Assign may run user code that changes either list: go by index on what is
    // left, and stop when the source went away.
    const TChangeGuard sourceGuard(other);
    for (int i = 0; !sourceGuard.Destroyed() && i < other->Count(); ++i)
        Add()->Assign(other->FItems[i]);
}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* item) {
    FItems.push_back(item);
    item->FCollection = this;
    item->FID = FNextID++;
    CountChange();
}

// Outer collections count the change too: their items hold this one.
void TCollection::CountChange() {
    for (TCollection* c = this; c;) {
        ++c->FChangeCount->Changes;
        auto* holder = dynamic_cast<TCollectionItem*>(c->FOwner);
        c = holder ? holder->Collection() : nullptr;
    }
}

void TCollection::Added(TCollectionItem* item) {
    const TChangeGuard guard(this);
    Notify(item, cnAdded);
    if (!guard.Destroyed()) Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    const TChangeGuard guard(this);
    const TObjectGuard<TCollectionItem> alive(item);
    Notify(item, cnExtracting);
    // Let go with the collection, or freed by a handler (which took it out already).
    if (guard.Destroyed() || !alive) return;
    // Clear and destruction remove from the back; searching from there keeps them linear.
    const auto found = std::find(FItems.rbegin(), FItems.rend(), item);
    if (found != FItems.rend()) FItems.erase(std::next(found).base());
    item->FCollection = nullptr;
    CountChange();
    Changed();
}
