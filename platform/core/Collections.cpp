#include "Collections.h"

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
    if (collection == FCollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (collection) {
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
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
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
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FItemFactory(this);
    Added(item);
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FItems[index];
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    TUpdateBlock block(*this);
    while (!FItems.empty())
        delete FItems.back();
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
    for (TCollectionItem* sourceItem : other->FItems)
        Add()->Assign(sourceItem);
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
}

void TCollection::Added(TCollectionItem* item) {
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    Notify(item, cnExtracting);
    // Clear and destruction remove from the back; searching from there keeps them linear.
    const auto found = std::find(FItems.rbegin(), FItems.rend(), item);
    if (found != FItems.rend()) FItems.erase(std::next(found).base());
    item->FCollection = nullptr;
    Changed();
}
