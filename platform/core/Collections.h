// Collections of persistent items: ordered, with identifiers that survive moves, change
// propagation through Update and structural notifications through Notify.
#pragma once

#include "Classes.h"

#include <functional>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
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
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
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

    TCollectionItem* Add();
    // Add, then move the new item to index.
    TCollectionItem* Insert(int index);
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const; // out of range raises EListError
    template <class T> T* ItemAs(int index) const { return static_cast<T*>(Items(index)); }
    // Reports cnDeleting, then destroys the item (which reports cnExtracting).
    void Delete(int index);
    // Destroys every item, last first, inside one update block.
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

    TItemFactory FItemFactory;
    const TClassInfo* FItemClass;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
};
