/*
 * Checks component ownership, removal notices, event comparison and the property table through one
 * probe component that records what happens to it. Destructions and opRemove notices end up in
 * string lists, so a test can compare a whole sequence at once. The probe's class table also
 * publishes a property, an event and a handler, which the last test finds by name and drives
 * through the table. A log passed to a probe must outlive it, because the destructor still writes
 * there.
 */
#include "Classes.h"

#include <gtest/gtest.h>

namespace {

class TProbe : public TComponent {
    DECLARE_CLASSINFO()
public:
    using TComponent::TComponent;
    // This body runs before the destructor of TComponent, so an owner logs itself ahead of the
    // components it takes down with it.
    ~TProbe() override {
        if (log) log->push_back("free " + Name());
    }
    std::vector<String>* log = nullptr;
    std::vector<String> removed;

    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent e) { FOnPing = e; }
    void Ping(TObject*) { ++pings; }
    int pings = 0;

protected:
    // Keeps the name and not the pointer, since the component is gone by the time a test reads the
    // list.
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == opRemove) removed.push_back(c->Name());
    }

private:
    // Has to equal the default in the class table. With 7 in both places a fresh probe counts as
    // not written; 9 makes it written.
    int FSize = 7;
    TNotifyEvent FOnPing;
};

const TClassInfo& TProbe::StaticClassInfo() {
    static const TClassInfo info{
        "TProbe",
        &TComponent::StaticClassInfo(),
        [](TComponent* owner) { return new TProbe(owner); },
        {Prop<TProbe>("Size", TPropType::Integer, &TProbe::Size, &TProbe::SetSize).WithDefault(7LL),
         EventProp<TProbe>("OnPing", &TProbe::OnPing, &TProbe::SetOnPing)},
        {HANDLER(TProbe, Ping, TNotifyEvent)}};
    return info;
}

// With an owner the probe is freed along with it; with nullptr the test must delete it.
TProbe* Make(TComponent* owner, const String& name, std::vector<String>* log = nullptr) {
    auto* p = new TProbe(owner);
    p->SetName(name);
    p->log = log;
    return p;
}

} // namespace

TEST(Component, OwnerDestroysOwnedLastFirst) {
    std::vector<String> log;
    auto* root = Make(nullptr, "root", &log);
    Make(root, "a", &log);
    Make(root, "b", &log);
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(1)->Name(), "b");
    EXPECT_THROW(root->Components(2), EListError);
    delete root;
    EXPECT_EQ(log, (std::vector<String>{"free root", "free b", "free a"}));
}

TEST(Component, DeletedComponentLeavesOwnerAndNotifiesSiblingsAndWatchers) {
    auto* root = Make(nullptr, "root");
    auto* a = Make(root, "a");
    auto* b = Make(root, "b");
    auto* watcher = Make(nullptr, "w");
    // The watcher shares no owner with b, so it needs this link to hear of the removal, while a is
    // told as a sibling.
    b->FreeNotification(watcher);
    delete b;
    EXPECT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(root->FindComponent("B"), nullptr);
    EXPECT_EQ(a->removed, std::vector<String>{"b"});
    EXPECT_EQ(watcher->removed, std::vector<String>{"b"});
    delete watcher;
    delete root;
}

TEST(Component, FreedWatcherIsNotCalledLater) {
    auto* a = Make(nullptr, "a");
    auto* w = Make(nullptr, "w");
    a->FreeNotification(w);
    delete w;
    delete a; // would touch the freed watcher if the link survived
    SUCCEED();
}

TEST(Persistent, AssignOfUnrelatedClassRaisesConvertError) {
    TProbe a(nullptr);
    try {
        a.Assign(nullptr);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TProbe to a nil");
    }
}

TEST(Exceptions, AssertionMessageNamesUnitAndLine) {
    try {
        AssertionFailure("Assertion failure", "M:\\Unit", 136);
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "Assertion failure (M:\\Unit, line 136)");
    }
}

TEST(Events, CompareByCodeAndByTarget) {
    TProbe a(nullptr), b(nullptr);
    auto ea = TNotifyEvent::Of<&TProbe::Ping>(&a);
    auto eb = TNotifyEvent::Of<&TProbe::Ping>(&b);
    TNotifyEvent none;
    // SameCode looks at the method alone; == also compares the target, and here the targets are a
    // and b.
    EXPECT_TRUE(ea.SameCode(eb));
    EXPECT_FALSE(ea == eb);
    EXPECT_FALSE(none.Assigned());
    none(nullptr); // unassigned: nothing happens
    ea(nullptr);
    EXPECT_EQ(a.pings, 1);
}

TEST(PropertyTable, DefaultsStoredTestsAndHandlers) {
    TProbe p(nullptr);
    const TClassInfo& info = p.ClassInfo();
    const TPropInfo* size = info.FindProp("size");
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->IsWritten(&p));
    size->Set(&p, 9LL);
    EXPECT_EQ(p.Size(), 9);
    EXPECT_TRUE(size->IsWritten(&p));

    const TPropInfo* ping = info.FindProp("OnPing");
    EXPECT_FALSE(ping->IsWritten(&p));
    const THandlerInfo* h = info.FindHandler("Ping");
    ASSERT_NE(h, nullptr);
    // Bind joins the handler's code to p as its target, so calling OnPing later raises the ping
    // count of p itself.
    ping->Set(&p, TEventValue{h->Bind(&p)});
    EXPECT_TRUE(ping->IsWritten(&p));
    EXPECT_EQ(info.FindHandlerByCode(ping->EventCode(&p)), h);
    p.OnPing()(nullptr);
    EXPECT_EQ(p.pings, 1);

    // The probe's own table lists just Size and OnPing, so this lookup has to go on to the parent
    // class. The probe was never named, hence nothing to write.
    EXPECT_NE(info.FindProp("Name"), nullptr); // inherited
    EXPECT_FALSE(info.FindProp("Name")->IsWritten(&p));
}
