/*
 * Checks how a collection orders, numbers and reports its items, up to handlers that delete items
 * or the collection itself in the middle of a change. The logging collection turns notifications
 * and updates into strings, and the fixture clears that log after filling the list with a to d, so
 * a test sees just what its own calls cause. The re-entrant collection runs a handler from inside
 * a notification. A change guard made beforehand then tells whether the list was altered or
 * destroyed, even when the list can no longer be asked.
 */
#include "Collections.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

class TNamedItem : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    using TCollectionItem::TCollectionItem;
    String name;

    // Reports this one item, so Update receives the item and not null. Writing the name field
    // directly, as AddNamed does, reports nothing.
    void Rename(const String& value) {
        name = value;
        Changed(false);
    }
    // The cast gives null for a null source as well as for another class, so both are left to the
    // base class.
    void Assign(TPersistent* source) override {
        if (auto* other = dynamic_cast<TNamedItem*>(source))
            name = other->name;
        else
            TCollectionItem::Assign(source);
    }
};

const TClassInfo& TNamedItem::StaticClassInfo() {
    static const TClassInfo info{"TNamedItem", &TCollectionItem::StaticClassInfo()};
    return info;
}

// Records what the collection reports, and whether a reported item was in the list
// at that moment.
class TLoggingCollection : public TCollection {
public:
    // The base class makes its items through this lambda, which is what makes the casts of the
    // results of Add and Insert to TNamedItem valid.
    explicit TLoggingCollection(TPersistent* owner = nullptr)
        : TCollection([](TCollection* c) { return new TNamedItem(c); },
                      TNamedItem::StaticClassInfo(), owner) {}
    // The name is set after Add has sent its notifications, so those see a nameless item. Add
    // returns null if a handler frees the new item, so call this only while no such handler is
    // set.
    TNamedItem* AddNamed(const String& name) {
        auto* item = static_cast<TNamedItem*>(Add());
        item->name = name;
        return item;
    }
    String Names() const {
        String s;
        for (int i = 0; i < Count(); ++i)
            s += ItemAs<TNamedItem>(i)->name;
        return s;
    }

    std::vector<String> log;

protected:
    // A null item stands for a change to the collection as a whole.
    void Update(TCollectionItem* item) override {
        log.push_back(item ? "update " + static_cast<TNamedItem*>(item)->name : "update all");
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        // Indexed by the notification value, so the order must follow that of the enumeration.
        static const char* const names[] = {"added", "extracting", "deleting"};
        // The range tests come before Items, which raises EListError for a bad index instead of
        // returning null.
        const bool inList = item->Collection() == this && item->Index() >= 0 &&
                            item->Index() < Count() && Items(item->Index()) == item;
        log.push_back(String(names[action]) + (inList ? " in" : " out"));
    }
};

struct CollectionTest : ::testing::Test {
    TLoggingCollection items;
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d"})
            items.AddNamed(name);
        items.log.clear();
    }
};

} // namespace

TEST_F(CollectionTest, IdsAreUniqueAndSurviveMoves) {
    std::vector<int> ids;
    for (int i = 0; i < items.Count(); ++i)
        ids.push_back(items.Items(i)->ID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));

    TCollectionItem* a = items.Items(0);
    a->SetIndex(3);
    EXPECT_EQ(items.Names(), "bcda");
    EXPECT_EQ(a->ID(), 0);
    EXPECT_EQ(items.FindItemID(0), a);

    items.Delete(3);
    EXPECT_EQ(items.FindItemID(0), nullptr);
    // Three items are left here, so an identifier taken from the count would be 3 and clash with
    // that of d.
    EXPECT_EQ(items.Add()->ID(), 4); // an identifier is never handed out twice
}

TEST_F(CollectionTest, SetIndexMovesAndUpdatesWholeCollection) {
    struct Case {
        int from, to;
        const char* order;
    };
    // The target is the index the item has once the move is done: a sent from 0 to 3 ends up last,
    // giving bcda. Swapping neighbours gives acbd from either side.
    const Case cases[] = {{0, 3, "bcda"}, {3, 0, "dabc"}, {1, 2, "acbd"}, {2, 1, "acbd"}};
    for (const Case& c : cases) {
        TLoggingCollection list;
        for (const char* name : {"a", "b", "c", "d"})
            list.AddNamed(name);
        list.log.clear();
        list.Items(c.from)->SetIndex(c.to);
        EXPECT_EQ(list.Names(), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(list.log, std::vector<String>{"update all"});
    }

    items.Items(1)->SetIndex(1); // no move, no notification
    EXPECT_TRUE(items.log.empty());
    // With four items the last valid target is 3. The failed call must leave the order as it was.
    EXPECT_THROW(items.Items(1)->SetIndex(4), EListError);
    EXPECT_EQ(items.Names(), "abcd");
}

TEST_F(CollectionTest, ItemChangeUpdatesThatItemOrAll) {
    items.ItemAs<TNamedItem>(2)->Rename("x");
    EXPECT_EQ(items.log, std::vector<String>{"update x"});
    items.BeginUpdate();
    // Held back by the open block, so the log still has one entry.
    items.ItemAs<TNamedItem>(2)->Rename("y");
    EXPECT_EQ(items.log.size(), 1u);
}

TEST_F(CollectionTest, NotifiesAddedAfterInsertionAndRemovalWhileStillIn) {
    items.Add();
    EXPECT_EQ(items.log, (std::vector<String>{"added in", "update all"}));

    items.log.clear();
    items.Delete(0);
    EXPECT_EQ(items.log, (std::vector<String>{"deleting in", "extracting in", "update all"}));

    items.log.clear();
    // Deleting the item directly does not pass through Delete, so "deleting" is absent and just
    // the extraction is reported. Item 0 is b by now, which leaves cd.
    delete items.Items(0);
    EXPECT_EQ(items.log, (std::vector<String>{"extracting in", "update all"}));
    EXPECT_EQ(items.Names(), "cd");
}

TEST_F(CollectionTest, InsertPlacesNewItemAtIndex) {
    auto* item = static_cast<TNamedItem*>(items.Insert(1));
    item->name = "n";
    EXPECT_EQ(items.Names(), "anbcd");
    EXPECT_EQ(item->Index(), 1);
}

TEST_F(CollectionTest, ItemsOutOfRangeRaisesListError) {
    // The nearest indexes on either side of the valid range 0 to 3.
    for (int index : {-1, 4}) {
        try {
            items.Items(index);
            FAIL() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + IntToStr(index) + ")");
        }
    }
    EXPECT_THROW(items.Delete(4), EListError);
}

TEST_F(CollectionTest, NestedUpdateBlocksUpdateOnceAtTheEnd) {
    items.BeginUpdate();
    items.BeginUpdate();
    EXPECT_EQ(items.UpdateCount(), 2);
    items.Add();
    items.Delete(0);
    // A move causes an update but no Notify, so inside the block it leaves no entry of its own.
    items.Items(0)->SetIndex(2);
    items.EndUpdate();
    EXPECT_EQ(items.UpdateCount(), 1);
    EXPECT_EQ(items.log, (std::vector<String>{"added in", "deleting in", "extracting in"}));
    items.EndUpdate();
    EXPECT_EQ(items.UpdateCount(), 0);
    EXPECT_EQ(items.log.back(), "update all");
    EXPECT_EQ(std::count(items.log.begin(), items.log.end(), "update all"), 1);
}

TEST_F(CollectionTest, ClearExtractsEveryItemInOneUpdate) {
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // Unlike Delete, Clear sends no "deleting" before each extraction.
    EXPECT_EQ(items.log, (std::vector<String>{"extracting in", "extracting in", "extracting in",
                                              "extracting in", "update all"}));
}

TEST_F(CollectionTest, AssignCopiesWholeCollectionInOneUpdate) {
    TLoggingCollection target;
    target.AddNamed("z");
    target.log.clear();
    target.Assign(&items);
    EXPECT_EQ(target.Names(), "abcd");
    // The target makes items of its own and copies the contents into them; the source keeps its
    // items.
    EXPECT_NE(target.Items(0), items.Items(0));
    EXPECT_EQ(std::count(target.log.begin(), target.log.end(), "update all"), 1);
    EXPECT_EQ(target.log.back(), "update all");

    // Emptying the target before reading the source would lose everything here, since both are the
    // same list.
    items.Assign(&items); // assigning to itself keeps the items
    EXPECT_EQ(items.Names(), "abcd");

    TNamedItem lone(nullptr);
    EXPECT_THROW(target.Assign(&lone), EConvertError);
}

TEST_F(CollectionTest, ItemMovesToAnotherCollection) {
    TLoggingCollection other;
    other.AddNamed("x");
    other.log.clear();
    TCollectionItem* b = items.Items(1);
    b->SetCollection(&other);
    EXPECT_EQ(items.Names(), "acd");
    EXPECT_EQ(other.Names(), "xb");
    EXPECT_EQ(items.log, (std::vector<String>{"extracting in", "update all"}));
    EXPECT_EQ(other.log, (std::vector<String>{"added in", "update all"}));
    // Identifiers are unique only within one collection (a and x both have 0), so the one of b is
    // read after the move.
    EXPECT_EQ(other.FindItemID(b->ID()), b);
    EXPECT_EQ(b->GetOwner(), &other);
}

TEST(Collection, OwnerAndDisplayName) {
    TLoggingCollection owner;
    TLoggingCollection items(&owner);
    EXPECT_EQ(items.GetOwner(), &owner);
    EXPECT_EQ(items.Add()->DisplayName(), "TNamedItem");
    EXPECT_EQ(&items.ItemClassInfo(), &TNamedItem::StaticClassInfo());
}

// ---------------------------------------------------------------------------------------
// Changes from inside the notifications, as an event handler of a control makes them

namespace {

// Runs onExtracting and onAdded once each, from the first such notification.
class TReentrantCollection : public TLoggingCollection {
public:
    using Handler = std::function<void(TReentrantCollection&, TCollectionItem*)>;
    Handler onExtracting;
    Handler onAdded;

protected:
    // The stored handler is emptied before it runs, so changes it makes do not start it again. It
    // also runs from a temporary outside this object, which lets it delete the collection; nothing
    // here may touch a member after the call.
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        Handler& handler = action == cnExtracting ? onExtracting : onAdded;
        // The line above picks onAdded for cnDeleting too, so the action is tested again.
        if ((action == cnExtracting || action == cnAdded) && handler)
            std::exchange(handler, {})(*this, item);
    }
};

} // namespace

TEST(Collections, ItemsGoingAwayAreNotDeletedAgainFromInsideTheirNotification) {
    using Change = std::function<void(TReentrantCollection&, TCollectionItem*)>;
    struct Case {
        const char* name;
        bool clear; // else Delete(1)
        Change change;
        String left;
    };
    // In the first case the handler deletes b, which is already on its way out. The result is ac,
    // so the second call must neither free b twice nor take c in its place.
    const Case cases[] = {
        {"delete deletes it again", false, [](auto& c, auto* item) { c.Delete(item->Index()); },
         "ac"},
        {"delete clears", false, [](auto& c, auto*) { c.Clear(); }, ""},
        {"clear deletes it again", true, [](auto& c, auto* item) { c.Delete(item->Index()); }, ""},
        {"clear deletes another", true, [](auto& c, auto*) { c.Delete(0); }, ""},
        {"clear clears", true, [](auto& c, auto*) { c.Clear(); }, ""},
    };
    for (const Case& c : cases) {
        TReentrantCollection list;
        for (const char* name : {"a", "b", "c"})
            list.AddNamed(name);
        list.onExtracting = c.change;
        // Made after the list is filled, so the additions do not count as changes.
        const TChangeGuard guard(&list);
        if (c.clear)
            list.Clear();
        else
            list.Delete(1);
        EXPECT_EQ(list.Names(), c.left) << c.name;
        EXPECT_TRUE(guard.Changed()) << c.name;
    }
}

TEST(Collections, ChangeGuardNoticesChangesInNestedCollectionsAndDestruction) {
    auto outer = std::make_unique<TLoggingCollection>();
    TNamedItem* holder = outer->AddNamed("holder");
    // A collection held by an item of outer, as a category holds its buttons.
    auto inner = std::make_unique<TLoggingCollection>(holder);
    const TChangeGuard unchanged(outer.get());
    holder->Rename("renamed"); // a property, not the structure
    EXPECT_FALSE(unchanged.Changed());

    const TChangeGuard nested(outer.get());
    // The owner of inner is an item of outer, so a guard on outer notices this addition as well.
    inner->AddNamed("x");
    EXPECT_TRUE(nested.Changed());
    // Has to go before outer, whose item is its owner.
    inner.reset();

    outer->AddNamed("second");
    // A guard compares with the moment it was made, so each step gets a new one.
    const TChangeGuard beforeMove(outer.get());
    outer->Items(1)->SetIndex(0);
    EXPECT_TRUE(beforeMove.Changed());

    const TChangeGuard gone(outer.get());
    outer.reset();
    EXPECT_TRUE(gone.Destroyed());
    EXPECT_TRUE(gone.Changed());
    EXPECT_FALSE(TChangeGuard(nullptr).Changed());
}

TEST(Collections, ACollectionDestroyedFromInsideANotificationLetsItsGoingItemFinish) {
    for (const bool clear : {false, true}) {
        auto* list = new TReentrantCollection;
        for (const char* name : {"a", "b", "c"})
            list->AddNamed(name);
        const TChangeGuard guard(list);
        // The list dies while its own Delete or Clear is still running. From then on the test may
        // ask just the guard, not the list.
        list->onExtracting = [](TReentrantCollection& c, TCollectionItem*) { delete &c; };
        if (clear)
            list->Clear();
        else
            list->Delete(1);
        EXPECT_TRUE(guard.Destroyed()) << clear;
    }
}

TEST(Collections, AnItemFreedByAHandlerToldOfItsArrivalIsNotReturned) {
    for (const bool insert : {false, true})
        for (const bool freeCollection : {false, true}) {
            auto* list = new TReentrantCollection;
            list->AddNamed("a");
            const TChangeGuard guard(list);
            list->onAdded = [freeCollection](TReentrantCollection& c, TCollectionItem* item) {
                if (freeCollection)
                    delete &c;
                else
                    c.Delete(item->Index());
            };
            TCollectionItem* added = insert ? list->Insert(0) : list->Add();
            // A pointer to the freed item would be useless to the caller, so both Add and Insert
            // report its loss with null.
            EXPECT_EQ(added, nullptr) << insert << freeCollection;
            // The handler has already deleted the list, so reading its names or deleting it below
            // would touch freed memory.
            if (guard.Destroyed()) continue;
            EXPECT_EQ(list->Names(), "a");
            delete list;
        }
}
