// What a control tells assistive technology (screen readers, keyboard-only tools) about
// itself and its items. The host widget asks it through TAccessibleClient and turns the
// answers into the toolkit's accessibility tree; the control tells of changes through
// TAccessibleChange. Items are named by their objects, so an item keeps its identity
// while it moves; nothing here knows the toolkit.
#pragma once

#include "QalixExport.h"
#include "Types.h"

class TObject;

enum class TAccessibleRole { List, Tree, PushButton, TreeItem };

enum class TAccessibleStateItem {
    asFocused,
    asSelected,
    asCheckable,
    asChecked,
    asHot,     // under the pointer
    asPressed, // held down by the pointer
    asActive,  // stands for the active one of several windows
    asExpandable,
    asExpanded,
    asCollapsed,
    asOffscreen, // placed, but scrolled out of view
    asInvisible, // not placed at all: inside a collapsed group
};
using TAccessibleStates = TSet<TAccessibleStateItem>;
using enum TAccessibleStateItem;

enum class TAccessibleAction { aaPress, aaExpand, aaCollapse };
using TAccessibleActions = TSet<TAccessibleAction>;
using enum TAccessibleAction;

// Kinds of change a control reports for an item.
enum class TAccessibleChange {
    acFocus,       // the item became the focused one
    acSelection,   // the item became the selected one (none: the selection was cleared)
    acExpansion,   // the item was expanded or collapsed
    acAdded,       // reported once the item is whole, after the change that made it
    acRemoved,     // reported while the item still exists
    acName,        // caption
    acDescription, // hint
    acMoved,       // the item has a new place among its siblings (none: many items moved)
};
using enum TAccessibleChange;

struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::PushButton;
    String Name;
    String Description;
    TAccessibleStates States;
    TRect Rect; // client coordinates, empty when not shown
    TAccessibleActions Actions;
};

// Implemented by a control for its host widget. An item handed out here stays valid until
// the control reports it removed; nullptr stands for the control itself.
class QALIX_EXPORT TAccessibleClient {
public:
    virtual ~TAccessibleClient() = default;

    virtual TAccessibleRole Role() const = 0; // the control's own
    virtual int ChildCount(TObject* parent) const = 0;
    virtual TObject* Child(TObject* parent, int index) const = 0; // none when out of range
    virtual TObject* Parent(TObject* item) const = 0;
    virtual int IndexOf(TObject* item) const = 0;
    virtual TAccessibleInfo Describe(TObject* item) const = 0;
    virtual TObject* FocusedItem() const = 0;
    // The innermost item at a client position, none for the control's own area.
    virtual TObject* ItemAt(TPoint pos) const = 0;
    // May run the program's handlers, which may change the items or destroy the control.
    virtual void Perform(TObject* item, TAccessibleAction action) = 0;
};
