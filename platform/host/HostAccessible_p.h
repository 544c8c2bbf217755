// The accessibility of a host widget whose client describes its items: the interfaces of
// the items, kept while the items live, and the toolkit's events for the changes the
// client reports. Platform code only: this header includes Qt.
#pragma once

#include "Accessible.h"

#include <QAccessible>

#include <unordered_map>
#include <vector>

class TWindowHost;

class THostAccessibility {
public:
    explicit THostAccessibility(TWindowHost* host) : FHost(host) {}
    // The item interfaces go with their host: their items may not outlive it.
    ~THostAccessibility();
    THostAccessibility(const THostAccessibility&) = delete;
    THostAccessibility& operator=(const THostAccessibility&) = delete;

    // The interface of item (none: nullptr), made on first use and kept until the item
    // is reported removed.
    QAccessibleInterface* ItemInterface(TObject* item);
    bool Knows(TObject* item) const { return FItems.contains(item); }

    void Notify(TAccessibleChange change, TObject* item);
    // The host widget gained the focus: the focused item is announced after the widget.
    void FocusEntered();

private:
    QAccessibleInterface* Existing(TObject* item) const;
    void Remove(TObject* item);
    void DropChildren(TObject* parent);
    // Takes item off the pending announcements and the remembered selection.
    void Forget(TObject* item);
    void SendState(TObject* item, QAccessible::State changed);
    void SendMoved(TObject* item);
    void PostAddedItems();

    TWindowHost* const FHost;
    std::unordered_map<TObject*, QAccessible::Id> FItems;
    std::vector<TObject*> FAdded; // announced once the change that made them is over
    // More were added in one go than are announced one by one (a fill): the whole
    // widget's children are announced as changed instead.
    bool FManyAdded = false;
    TObject* FSelected = nullptr;
};

// Lets the toolkit build the interfaces of host widgets (once per program).
void InstallHostAccessibility();

// Sees every event the host widgets send, also where the platform has no accessibility
// bridge to pass them on (tests offscreen); none: nobody.
using THostAccessibleEventObserver = void (*)(QAccessibleEvent* event);
void SetHostAccessibleEventObserver(THostAccessibleEventObserver observer);
