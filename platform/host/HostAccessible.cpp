// Accessibility of host widgets: the widget's interface lists the client's items before
// its child widgets (scroll bars, an editor), and each item gets an interface of its own
// with its role, name, description, states, screen rectangle and actions. Interfaces are
// kept by item, so an assistive tool that holds one keeps talking to the same item while
// items around it come and go; a removed item's interface is invalid from then on.
#include "HostAccessible_p.h"

#include "HostDelivery.h"
#include "WindowHost.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Null when nobody listens.
THostAccessibleEventObserver gObserver = nullptr;

// Every event of this file goes out here, the observer first. The events live on the sender's
// stack, so an observer must not keep the pointer.
void SendEvent(QAccessibleEvent* event) {
    if (gObserver) gObserver(event);
    QAccessible::updateAccessibility(event);
}

// Beyond this many items added in one go, one announcement covers them all: a screen
// reader gains nothing from a hundred thousand, and each would cost an interface.
constexpr size_t kMaxAddedAnnounced = 64;

const QString kExpandAction = QStringLiteral("expand");
const QString kCollapseAction = QStringLiteral("collapse");

// Gives null for a missing host, a host without a client and a client without accessibility.
// Callers ask anew each time instead of keeping the answer, as the client may go between two
// calls.
TAccessibleClient* ClientOf(const TWindowHost* host) {
    if (!host || !host->Client()) return nullptr;
    return host->Client()->AccessibleClient();
}

// PushButton leaves the switch and shares the final return with any value outside the enumeration.
QAccessible::Role RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::List:
        return QAccessible::List;
    case TAccessibleRole::Tree:
        return QAccessible::Tree;
    case TAccessibleRole::TreeItem:
        return QAccessible::TreeItem;
    case TAccessibleRole::PushButton:
        break;
    }
    return QAccessible::Button;
}

QAccessible::State StateOf(TAccessibleStates states, bool enabled) {
    QAccessible::State s;
    // Every item can take the keyboard focus and the selection.
    s.focusable = true;
    s.selectable = true;
    s.disabled = !enabled;
    s.focused = states.Contains(asFocused);
    s.selected = states.Contains(asSelected);
    s.checkable = states.Contains(asCheckable);
    s.checked = states.Contains(asChecked);
    s.hotTracked = states.Contains(asHot);
    s.pressed = states.Contains(asPressed);
    s.active = states.Contains(asActive);
    s.expandable = states.Contains(asExpandable);
    s.expanded = states.Contains(asExpanded);
    s.collapsed = states.Contains(asCollapsed);
    // An item that is not placed counts as off screen too: one inside a collapsed group is
    // reported as both offscreen and invisible.
    s.offscreen = states.Contains(asOffscreen) || states.Contains(asInvisible);
    s.invisible = states.Contains(asInvisible);
    return s;
}

// Used both to list the actions and to recognise the name a tool sends back, so the two can't
// differ.
QString ActionName(TAccessibleAction action) {
    switch (action) {
    case aaExpand:
        return kExpandAction;
    case aaCollapse:
        return kCollapseAction;
    case aaPress:
        break;
    }
    return QAccessibleActionInterface::pressAction();
}

// An empty rectangle stays empty instead of becoming a point on the screen. Otherwise the client
// origin is added first, since mapToGlobal expects widget coordinates; only the corner is mapped
// and the size is kept.
QRect ScreenRect(const TWindowHost* host, const TRect& clientRect) {
    if (clientRect.Right <= clientRect.Left || clientRect.Bottom <= clientRect.Top) return {};
    const QRect r = ToQRect(clientRect).translated(host->ClientOrigin());
    return {host->mapToGlobal(r.topLeft()), r.size()};
}

// ---------------------------------------------------------------------------------------
// One item of a client.

class TItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A null parent means the item lies directly under the host widget.
    TItemAccessible(TWindowHost* host, TObject* item, TObject* parent)
        : FHost(host), FItem(item), FParent(parent) {}

    TObject* Item() const { return FItem; }
    TObject* ParentItem() const { return FParent; }

    // The client test comes first, as it also covers a host that is gone; only then may FHost be
    // used. The other methods check this before they hand FItem to the client, which must not get
    // a removed item.
    bool isValid() const override {
        return ClientOf(FHost) && FHost->Accessibility()->Knows(FItem);
    }
    // Items are not QObjects; Qt finds their interfaces by the id given at registration.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FHost ? FHost->window()->windowHandle() : nullptr; }

    // The parent's interface is made here if no tool has met it yet, so a tool can climb from an
    // item to the widget.
    QAccessibleInterface* parent() const override {
        if (!isValid()) return nullptr;
        if (!FParent) return QAccessible::queryAccessibleInterface(FHost.data());
        return FHost->Accessibility()->ItemInterface(FParent);
    }
    int childCount() const override {
        TAccessibleClient* client = isValid() ? ClientOf(FHost) : nullptr;
        return client ? client->ChildCount(FItem) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        TAccessibleClient* client = isValid() ? ClientOf(FHost) : nullptr;
        if (!client) return nullptr;
        // An index out of range makes Child return none, and ItemInterface turns that into null.
        return FHost->Accessibility()->ItemInterface(client->Child(FItem, index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* item = dynamic_cast<const TItemAccessible*>(child);
        TAccessibleClient* client = isValid() ? ClientOf(FHost) : nullptr;
        // The cast gives null for interfaces that are not items, such as a scroll bar's. An item
        // below another parent also gives -1, as its index would count among other siblings.
        if (!client || !item || item->ParentItem() != FItem || !item->isValid()) return -1;
        return client->IndexOf(item->Item());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        TAccessibleClient* client = isValid() ? ClientOf(FHost) : nullptr;
        if (!client) return nullptr;
        // The way back from ScreenRect: screen to widget to client coordinates.
        const QPoint local = FHost->mapFromGlobal(QPoint(x, y)) - FHost->ClientOrigin();
        TObject* hit = client->ItemAt(ToTPoint(local));
        // Only a direct child counts. A position on this item itself hits FItem, whose parent is
        // another, and so gives null.
        if (!hit || client->Parent(hit) != FItem) return nullptr;
        return FHost->Accessibility()->ItemInterface(hit);
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        // The client describes the item afresh for each question; nothing is cached here, so a
        // change needs no update of this object.
        const TAccessibleInfo info = ClientOf(FHost)->Describe(FItem);
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(info.Name);
        case QAccessible::Description:
            return QString::fromStdString(info.Description);
        default:
            return {};
        }
    }
    // Names belong to the control; a tool can't change them.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        return ScreenRect(FHost, ClientOf(FHost)->Describe(FItem).Rect);
    }
    QAccessible::Role role() const override {
        if (!isValid()) return QAccessible::NoRole;
        return RoleOf(ClientOf(FHost)->Describe(FItem).Role);
    }
    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        // Enabled is a matter of the whole widget: a disabled host shows all its items as
        // disabled.
        return StateOf(ClientOf(FHost)->Describe(FItem).States, FHost->isEnabled());
    }

    // Qt reaches the actions only through this cast. The class has two bases at different
    // addresses, so the pointer must be converted to the action base before it becomes a void
    // pointer.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (!isValid()) return names;
        const TAccessibleActions actions = ClientOf(FHost)->Describe(FItem).Actions;
        for (TAccessibleAction a : {aaPress, aaExpand, aaCollapse})
            if (actions.Contains(a)) names << ActionName(a);
        return names;
    }
    void doAction(const QString& name) override {
        if (!isValid() || !FHost->isEnabled()) return;
        // The actions are read again, as the item may have changed since the tool asked for the
        // names: "expand" does nothing on an item that now offers only "collapse".
        const TAccessibleActions actions = ClientOf(FHost)->Describe(FItem).Actions;
        for (TAccessibleAction a : {aaPress, aaExpand, aaCollapse})
            if (actions.Contains(a) && name == ActionName(a)) {
                // The program's handlers run here: nothing of this interface is used
                // afterwards, as they may have removed the item and this with it.
                const THostDeliveryScope delivery;
                ClientOf(FHost)->Perform(FItem, a);
                return;
            }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the widget is destroyed, which makes isValid false.
    QPointer<TWindowHost> FHost;
    // Not owned; it serves as the item's identity.
    TObject* const FItem;
    TObject* const FParent; // fixed: an item that changes its parent is removed and added
};

// ---------------------------------------------------------------------------------------
// The host widget: its client's items, then its child widgets.

class THostWidgetAccessible : public QAccessibleWidget {
public:
    explicit THostWidgetAccessible(TWindowHost* host) : QAccessibleWidget(host) {}

    QAccessible::Role role() const override {
        if (TAccessibleClient* client = ClientOf(Host())) return RoleOf(client->Role());
        return QAccessibleWidget::role();
    }
    // Items take the first indexes and child widgets follow: with 3 items and 2 widgets, indexes 0
    // to 2 are items, and child(4) asks the base class for its child 1.
    int childCount() const override { return ItemCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        const int items = ItemCount();
        if (index < items)
            return Host()->Accessibility()->ItemInterface(Client()->Child(nullptr, index));
        return QAccessibleWidget::child(index - items);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (auto* item = dynamic_cast<const TItemAccessible*>(child)) {
            // Only items without a parent item are children of the widget; a nested one gives -1
            // here and is found through its parent's interface.
            if (!Client() || item->ParentItem() || !item->isValid()) return -1;
            return Client()->IndexOf(item->Item());
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        // A miss must stay -1: with 3 items, adding the offset would give 2, the index of an item.
        return index < 0 ? -1 : index + ItemCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (TAccessibleClient* client = Client()) {
            const QPoint local = Host()->mapFromGlobal(QPoint(x, y)) - Host()->ClientOrigin();
            // ItemAt gives the innermost item, but Qt expects a direct child here. The loop climbs
            // until there is no parent: for an item inside a group, hit ends as the group, which
            // the tool can then ask in turn.
            TObject* hit = client->ItemAt(ToTPoint(local));
            // The direct child that holds the innermost item.
            for (TObject* up = hit; up; up = client->Parent(up))
                hit = up;
            if (hit) return Host()->Accessibility()->ItemInterface(hit);
        }
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        TAccessibleClient* client = Client();
        // Only when the host itself has the focus; when a child widget such as an editor has it,
        // the base class answers.
        if (client && Host()->hasFocus())
            if (TObject* focused = client->FocusedItem())
                return Host()->Accessibility()->ItemInterface(focused);
        return QAccessibleWidget::focusChild();
    }

private:
    // The cast holds because the constructor takes nothing but a TWindowHost.
    TWindowHost* Host() const { return static_cast<TWindowHost*>(widget()); }
    TAccessibleClient* Client() const { return ClientOf(Host()); }
    int ItemCount() const {
        TAccessibleClient* client = Client();
        return client ? client->ChildCount(nullptr) : 0;
    }
};

// Qt offers its objects to the factory. Null, for objects that are no host or have no accessible
// client, leaves the choice to Qt's other factories.
QAccessibleInterface* HostFactory(const QString&, QObject* object) {
    auto* host = dynamic_cast<TWindowHost*>(object);
    if (!ClientOf(host)) return nullptr;
    host->Accessibility(); // a tool asked: from now on the host reports changes
    return new THostWidgetAccessible(host);
}

} // namespace

// ---------------------------------------------------------------------------------------
// THostAccessibility

void SetHostAccessibleEventObserver(THostAccessibleEventObserver observer) {
    // Null ends the observation.
    gObserver = observer;
}

// Later calls do nothing.
void InstallHostAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(HostFactory);
}

// The interfaces were registered by ItemInterface and are released here with the host. No removal
// events are sent for them.
THostAccessibility::~THostAccessibility() {
    for (const auto& [item, id] : FItems)
        QAccessible::deleteAccessibleInterface(id);
}

// Looks up without creating. Use it where only items already met by a tool matter, and
// ItemInterface where one must exist.
QAccessibleInterface* THostAccessibility::Existing(TObject* item) const {
    const auto found = FItems.find(item);
    return found == FItems.end() ? nullptr : QAccessible::accessibleInterface(found->second);
}

QAccessibleInterface* THostAccessibility::ItemInterface(TObject* item) {
    TAccessibleClient* client = ClientOf(FHost);
    if (!item || !client) return nullptr;
    if (QAccessibleInterface* known = Existing(item)) return known;
    // The parent is fixed at this moment, so the item must already be in its place. Registration
    // hands the interface to Qt, which keeps it until deleteAccessibleInterface is called with its
    // id.
    auto* iface = new TItemAccessible(FHost, item, client->Parent(item));
    FItems.emplace(item, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void THostAccessibility::Remove(TObject* item) {
    // Comes before the lookup, since an item without an interface may still wait in FAdded.
    Forget(item);
    const auto found = FItems.find(item);
    if (found == FItems.end()) return;
    // Kept apart from the map entry, which is erased before the interface is deleted.
    const QAccessible::Id id = found->second;
    DropChildren(item);
    // The event needs a live interface, so it goes out before the entry and the interface are
    // dropped.
    QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
    SendEvent(&gone);
    FItems.erase(item);
    QAccessible::deleteAccessibleInterface(id);
}

// Children go with their parent, unannounced: the parent's removal covers them.
void THostAccessibility::DropChildren(TObject* parent) {
    // Collected first, as erasing entries during the walk through FItems would break the loop.
    std::vector<TObject*> children;
    for (const auto& [item, id] : FItems) {
        // The cast holds because only ItemInterface fills FItems, with item interfaces alone.
        auto* iface = static_cast<TItemAccessible*>(QAccessible::accessibleInterface(id));
        if (iface && iface->ParentItem() == parent) children.push_back(item);
    }
    for (TObject* child : children) {
        // Grandchildren go first, so that no interface is left whose parent item is already
        // dropped.
        DropChildren(child);
        Forget(child);
        QAccessible::deleteAccessibleInterface(FItems.at(child));
        FItems.erase(child);
    }
}

// Without this, the posted announcement or the next selection change would use a pointer to an
// item that no longer exists.
void THostAccessibility::Forget(TObject* item) {
    std::erase(FAdded, item);
    if (FSelected == item) FSelected = nullptr;
}

// The flags in changed say which states differ, not their new values; a tool reads those from
// state().
void THostAccessibility::SendState(TObject* item, QAccessible::State changed) {
    if (QAccessibleInterface* iface = ItemInterface(item)) {
        QAccessibleStateChangeEvent event(iface, changed);
        SendEvent(&event);
    }
}

void THostAccessibility::Notify(TAccessibleChange change, TObject* item) {
    // Handled before the client check, so that the records of the item are cleared even when the
    // client is no longer available.
    if (change == acRemoved) {
        Remove(item);
        return;
    }
    if (!ClientOf(FHost)) return;
    switch (change) {
    case acAdded:
        if (FManyAdded) break;
        // The first 64 items are kept one by one. The 65th empties the list and sets FManyAdded,
        // and further ones are ignored until the posted call has run.
        if (FAdded.size() == kMaxAddedAnnounced) {
            FAdded.clear();
            FManyAdded = true; // the announcement is posted already
            break;
        }
        FAdded.push_back(item);
        // Only the item that starts the list posts the call; those after it join the same round.
        if (FAdded.size() == 1) PostAddedItems();
        break;
    case acFocus:
        // Without the keyboard focus on the host nothing is said; FocusEntered announces the item
        // when the focus arrives.
        if (FHost->hasFocus() && item) {
            QAccessibleEvent event(ItemInterface(item), QAccessible::Focus);
            SendEvent(&event);
        }
        break;
    case acSelection: {
        QAccessible::State selected;
        selected.selected = true;
        // The item that loses the selection is reported first, and only if a tool has met it.
        // Selecting the same item again reports no loss.
        if (FSelected && FSelected != item && Existing(FSelected)) SendState(FSelected, selected);
        // Null after a cleared selection, so the next change has no former item to report.
        FSelected = item;
        if (item) {
            SendState(item, selected);
            QAccessibleEvent event(ItemInterface(item), QAccessible::Selection);
            SendEvent(&event);
        }
        break;
    }
    case acExpansion: {
        // Both flags are marked, since expanding or collapsing turns one on and the other off.
        QAccessible::State expansion;
        expansion.expanded = true;
        expansion.collapsed = true;
        if (item) SendState(item, expansion);
        break;
    }
    case acName:
    case acDescription:
        // Only items a tool has met can have been read before.
        if (QAccessibleInterface* iface = Existing(item)) {
            QAccessibleEvent event(iface, change == acName ? QAccessible::NameChanged
                                                           : QAccessible::DescriptionChanged);
            SendEvent(&event);
        }
        break;
    case acMoved:
        SendMoved(item);
        break;
    // Dealt with above the switch; named here so that each kind of change has its case.
    case acRemoved:
        break;
    }
}

// Tools read the children of the item's parent again; a focused item is announced once
// more, at its new place.
void THostAccessibility::SendMoved(TObject* item) {
    TAccessibleClient* client = ClientOf(FHost);
    // Without an item (many have moved), and for an item at the top level, the widget itself is
    // reported as reordered.
    TObject* parent = item ? client->Parent(item) : nullptr;
    if (parent) {
        QAccessibleEvent reorder(ItemInterface(parent), QAccessible::ObjectReorder);
        SendEvent(&reorder);
    } else {
        QAccessibleEvent reorder(FHost, QAccessible::ObjectReorder);
        SendEvent(&reorder);
    }
    // The test for item comes first, as FocusedItem may also return none, which would equal a null
    // item.
    if (item && FHost->hasFocus() && client->FocusedItem() == item) {
        QAccessibleEvent focus(ItemInterface(item), QAccessible::Focus);
        SendEvent(&focus);
    }
}

// An item is reported while it is made, before it is whole; it is announced once the
// event loop runs again, unless it went in the meantime.
void THostAccessibility::PostAddedItems() {
    // FHost is also the timer's context: if the widget is destroyed before the call, Qt drops it,
    // so the captured pointer is not used after the widget is gone.
    QTimer::singleShot(0, FHost, [host = FHost] {
        THostAccessibility* self = host->Accessibility();
        // FAdded is empty in this case, as Notify cleared it when it set the flag. Resetting the
        // flag lets the next item start a new round.
        if (std::exchange(self->FManyAdded, false)) {
            if (!ClientOf(host)) return;
            QAccessibleEvent event(host, QAccessible::ObjectReorder);
            SendEvent(&event);
            return;
        }
        // Items removed since were taken off the list.
        const std::vector<TObject*> added = std::exchange(self->FAdded, {});
        // The list was taken out of FAdded before the loop, so an item added while events are sent
        // starts a new list and posts its own call.
        for (TObject* item : added) {
            if (!ClientOf(host)) return;
            // The interface is made only now, when the item is whole and the client can tell its
            // parent.
            QAccessibleEvent event(host->Accessibility()->ItemInterface(item),
                                   QAccessible::ObjectCreated);
            SendEvent(&event);
        }
    });
}

void THostAccessibility::FocusEntered() {
    if (!ClientOf(FHost)) return;
    // Qt announces the widget after its focus handler: the item follows it.
    QTimer::singleShot(0, FHost, [host = FHost] {
        // Checked again, as the client or the focus may have gone before the event loop got here.
        // The item is also asked for only now, so it is the one focused at this moment.
        TAccessibleClient* client = ClientOf(host);
        if (!client || !host->hasFocus()) return;
        if (TObject* focused = client->FocusedItem())
            host->Accessibility()->Notify(acFocus, focused);
    });
}
