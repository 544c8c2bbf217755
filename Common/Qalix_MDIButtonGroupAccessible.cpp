// The window bar as assistive technology sees it: the button group's list, each button
// named by the child window it stands for and marked active for the frame's active child.
#include "Qalix_MDIButtonGroup.h"

#include "Forms.h"

namespace {

class TMDIButtonGroupAccessible : public TButtonGroupAccessible {
public:
    explicit TMDIButtonGroupAccessible(TMDIButtonGroup* bar) : TButtonGroupAccessible(bar) {}

    TAccessibleInfo Describe(TObject* item) const override {
        TAccessibleInfo info = TButtonGroupAccessible::Describe(item);
        const auto* bar = static_cast<const TMDIButtonGroup*>(Group());
        TForm* child = bar->ButtonChild(IndexOfButton(item));
        if (!child) return info;
        info.Name = child->Caption();
        const auto* frame = As<TCustomForm>(bar->Owner());
        if (frame && frame->ActiveMDIChild() == child) info.States.Include(asActive);
        return info;
    }
};

} // namespace

std::unique_ptr<TAccessibleClient> TMDIButtonGroup::CreateAccessibleClient() {
    return std::make_unique<TMDIButtonGroupAccessible>(this);
}
