/*
 * Answers accessibility queries by reading the live button group on each call, so no copy of the
 * items has to be kept in step. The tree is one level deep: the group is the root, shown by a null
 * parent, and its buttons are leaves. Queries that receive an item first turn it into an index
 * through IndexOfButton, and a result of -1 yields an empty description or no action.
 */
#include "ButtonGroupAccessible.h"

#include "ButtonGroup.h"
#include "SysUtils.h"

#include <algorithm>

namespace {

// The lines a caption is painted in, one under the other.
String CaptionLines(const String& caption) {
    String lines = caption;
    std::replace(lines.begin(), lines.end(), '\t', '\n');
    return lines;
}

} // namespace

int TButtonGroupAccessible::ChildCount(TObject* parent) const {
    return parent ? 0 : FGroup->Items()->Count();
}

TObject* TButtonGroupAccessible::Child(TObject* parent, int index) const {
    if (parent || index < 0 || index >= FGroup->Items()->Count()) return nullptr;
    return FGroup->Items()->Items(index);
}

// The cast rejects null and objects of other types; the collection test rejects a button that
// belongs to another group, whose index would mean a different button here.
int TButtonGroupAccessible::IndexOfButton(TObject* item) const {
    auto* button = dynamic_cast<TGrpButtonItem*>(item);
    return button && button->Collection() == FGroup->Items() ? button->Index() : -1;
}

int TButtonGroupAccessible::IndexOf(TObject* item) const {
    return IndexOfButton(item);
}

TAccessibleInfo TButtonGroupAccessible::Describe(TObject* item) const {
    TAccessibleInfo info;
    const int index = IndexOfButton(item);
    if (index < 0) return info;
    const TGrpButtonItem* button = FGroup->Items()->Items(index);
    info.Role = TAccessibleRole::PushButton;
    info.Name = CaptionLines(button->Caption());
    info.Description = button->Hint();
    if (info.Name.empty()) info.Name = info.Description; // a button that shows an image only
    if (info.Name.empty()) info.Name = "Button " + IntToStr(index + 1); // where it sits
    info.Actions.Include(aaPress);

    // Taken from the same state set the buttons are painted with, so what is announced matches
    // what is on screen.
    const TButtonDrawState drawn = FGroup->ButtonDrawState(index);
    if (drawn.Contains(bdsFocused)) info.States.Include(asFocused);
    if (drawn.Contains(bdsHot)) info.States.Include(asHot);
    if (drawn.Contains(bdsDown)) info.States.Include(asPressed);
    if (FGroup->ButtonOptions().Contains(gboGroupStyle)) {
        info.States.Include(asCheckable);
        if (drawn.Contains(bdsSelected)) info.States.Include(asSelected).Include(asChecked);
    }

    info.Rect = FGroup->ButtonSlot(index);
    if (!FGroup->ButtonInView(index)) info.States.Include(asOffscreen);
    return info;
}

TObject* TButtonGroupAccessible::FocusedItem() const {
    const int index = FGroup->FocusIndex();
    // The focus mark can outlive the items it pointed at, so the index is checked against the
    // current count.
    return index >= 0 && index < FGroup->Items()->Count() ? FGroup->Items()->Items(index) : nullptr;
}

TObject* TButtonGroupAccessible::ItemAt(TPoint pos) const {
    const int index = FGroup->IndexOfButtonAt(pos.X, pos.Y);
    return index >= 0 ? FGroup->Items()->Items(index) : nullptr;
}

void TButtonGroupAccessible::Perform(TObject* item, TAccessibleAction action) {
    const int index = IndexOfButton(item);
    // The click's handler may destroy the group, so nothing here touches FGroup after the call.
    if (action == aaPress && index >= 0) FGroup->PressButton(index);
}
