// Collections of persistent items: ordered, with identifiers that survive moves, change
// propagation through Update and structural notifications through Notify.
#pragma once

#include "Classes.h"
#include "QalixExport.h"

#include <functional>
#include <memory>
#include <vector>

class TCollection;

// Structural changes of a collection and of the collections inside its items. Guards share
// it, so they can still be asked once the collection is gone.
struct TChangeCount {
    unsigned long long Changes = 0;
    bool Destroyed = false;
};

class QALIX_EXPORT TCollectionItem : public TPersistent {
    DECLARE_CLASSINFO()
public:
    // Puts the item last into collection (if any) with the next identifier. Create items
    // through TCollection::Add / Insert: those report the addition once the item is
    // fully built.
    explicit TCollectionItem(TCollection* collection);
    // Leaves the collection; it reports cnExtracting while the item is still in.
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item into another collection (or none): extracted from the old one,
    // added to the new one last, with a new identifier there.
    void SetCollection(TCollection* collection);

    // Unique within the collection, kept when the item moves.
    int ID() const { return FID; }
    int Index() const; // -1 outside a collection
    // Moves the item to index and calls Changed(true); out of range raises EListError.
    virtual void SetIndex(int index);

    String DisplayName() const { return GetDisplayName(); }
    TPersistent* GetOwner() const override;

protected:
    // The class name unless a subclass names its items better.
    virtual String GetDisplayName() const;
    // Tells the collection: Update(nullptr) when allItems, else Update(this); nothing
    // while the collection is inside BeginUpdate / EndUpdate.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = -1;
    // Its deletion has begun: it stays in the collection until its destructor leaves, and
    // a handler deleting it again meanwhile must not.
    bool FDeleting = false;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class QALIX_EXPORT TCollection : public TPersistent {
    DECLARE_CLASSINFO()
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;

    // itemFactory creates one item in the given collection; itemClass describes its
    // published properties for description readers and writers.
    TCollection(TItemFactory itemFactory, const TClassInfo& itemClass,
                TPersistent* owner = nullptr);
    ~TCollection() override;

    const TClassInfo& ItemClassInfo() const { return *FItemClass; }
    TPersistent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    // The new item; null when a handler told of it freed it, or the collection.
    TCollectionItem* Add();
    // Add, then move the new item to index.
    TCollectionItem* Insert(int index);
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const; // out of range raises EListError
    template <class T> T* ItemAs(int index) const { return static_cast<T*>(Items(index)); }
    // Reports cnDeleting, then destroys the item (which reports cnExtracting). An item whose
    // deletion has already begun is left to it.
    void Delete(int index);
    // Destroys every item, last first, inside one update block; items already going are
    // left to their own deletion.
    void Clear();
    TCollectionItem* FindItemID(int id) const;

    // Subclasses extend these to keep their own bookkeeping across a block.
    virtual void BeginUpdate();
    // The outermost EndUpdate calls Changed().
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // From another collection: clears, then adds and assigns a copy of every source
    // item, all inside one update block.
    void Assign(TPersistent* source) override;

    // Update(nullptr) unless inside an update block.
    void Changed();

    // Rises whenever an item is added, removed or moved here or in a collection held by one
    // of the items; see TChangeGuard.
    unsigned long long ChangeCount() const { return FChangeCount->Changes; }

protected:
    // nullptr: the whole collection changed (items added, removed, moved, assigned).
    virtual void Update(TCollectionItem* item);
    // cnAdded comes after the item is in the list; cnExtracting and cnDeleting while it
    // is still in.
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void Added(TCollectionItem* item);
    void CountChange();
    TCollectionItem* LastItemNotDeleting() const;

    TItemFactory FItemFactory;
    const TClassInfo* FItemClass;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
    std::shared_ptr<TChangeCount> FChangeCount = std::make_shared<TChangeCount>();
    friend class TChangeGuard;
};

// Taken before a call into user code (an event, a draw hook), it tells afterwards whether
// the model changed under the caller: an index, count or item pointer taken before may
// then be stale, so the caller stops, or starts again on what is left. The collection
// may even have been destroyed with its control.
class QALIX_EXPORT TChangeGuard {
public:
    // No collection: nothing to watch, never changed.
    explicit TChangeGuard(const TCollection* collection)
        : FCount(collection ? collection->FChangeCount : nullptr),
          FStart(FCount ? FCount->Changes : 0) {}

    bool Changed() const { return FCount && (FCount->Destroyed || FCount->Changes != FStart); }
    bool Destroyed() const { return FCount && FCount->Destroyed; }

private:
    std::shared_ptr<const TChangeCount> FCount;
    unsigned long long FStart;
};
