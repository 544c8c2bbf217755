// The button group as assistive technology sees it: a list of push buttons named by their
// captions, with the states the group paints them in and a press action that clicks a
// button as the mouse does.
#pragma once

#include "Accessible.h"
#include "QalixExport.h"

class TButtonGroup;
class TGrpButtonItem;

class QALIX_EXPORT TButtonGroupAccessible : public TAccessibleClient {
public:
    explicit TButtonGroupAccessible(TButtonGroup* group) : FGroup(group) {}

    TAccessibleRole Role() const override { return TAccessibleRole::List; }
    int ChildCount(TObject* parent) const override;
    TObject* Child(TObject* parent, int index) const override;
    TObject* Parent(TObject*) const override { return nullptr; }
    int IndexOf(TObject* item) const override;
    TAccessibleInfo Describe(TObject* item) const override;
    TObject* FocusedItem() const override;
    TObject* ItemAt(TPoint pos) const override;
    void Perform(TObject* item, TAccessibleAction action) override;

protected:
    TButtonGroup* Group() const { return FGroup; }
    // The item's position in the group, -1 for an item not in it.
    int IndexOfButton(TObject* item) const;

private:
    TButtonGroup* const FGroup;
};
