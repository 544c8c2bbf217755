// TCategoryButtonsEx as assistive technology sees it: a tree whose categories are
// expandable items named by their captions, each holding its buttons as push buttons
// with their hints as descriptions. States and rectangles come from the same queries that
// painting uses; the actions take the paths that keys and clicks take.
#include "Qalix_CategoryButtons.h"

#include "ObjectGuard.h"
#include "SysUtils.h"

namespace {

class TCategoryButtonsAccessible : public TAccessibleClient {
public:
    explicit TCategoryButtonsAccessible(TCategoryButtonsEx* control) : FControl(control) {}

    TAccessibleRole Role() const override { return TAccessibleRole::Tree; }

    int ChildCount(TObject* parent) const override {
        if (!parent) return FControl->Categories()->Count();
        auto* category = dynamic_cast<TButtonCategory*>(parent);
        return category ? category->Items()->Count() : 0;
    }

    TObject* Child(TObject* parent, int index) const override {
        TCollection* items = parent ? nullptr : FControl->Categories();
        if (auto* category = dynamic_cast<TButtonCategory*>(parent)) items = category->Items();
        if (!items || index < 0 || index >= items->Count()) return nullptr;
        return items->Items(index);
    }

    TObject* Parent(TObject* item) const override {
        auto* button = dynamic_cast<TButtonItem*>(item);
        return button ? button->Category() : nullptr;
    }

    int IndexOf(TObject* item) const override {
        auto* base = dynamic_cast<TBaseItem*>(item);
        return base && base->Collection() ? base->Index() : -1;
    }

    TAccessibleInfo Describe(TObject* item) const override {
        if (auto* button = dynamic_cast<TButtonItem*>(item)) return DescribeButton(button);
        if (auto* category = dynamic_cast<TButtonCategory*>(item))
            return DescribeCategory(category);
        return {};
    }

    TObject* FocusedItem() const override { return FControl->FocusedItem(); }

    TObject* ItemAt(TPoint pos) const override {
        TButtonCategory* category = FControl->GetCategoryAt(pos.X, pos.Y);
        if (TButtonItem* button = FControl->GetButtonAt(pos.X, pos.Y, category)) return button;
        return category;
    }

    void Perform(TObject* item, TAccessibleAction action) override {
        if (auto* button = dynamic_cast<TButtonItem*>(item); button && action == aaPress) {
            // Selected first, as a click selects on the press; the selection event may
            // remove the button or the control.
            TObjectGuard<TCategoryButtonsEx> control(FControl);
            TObjectGuard<TButtonItem> live(button);
            FControl->SelectItem(button);
            if (control && live) FControl->DoItemClick(button);
        } else if (auto* category = dynamic_cast<TButtonCategory*>(item)) {
            if (action == aaExpand || action == aaCollapse)
                category->SetCollapsed(action == aaCollapse);
        }
    }

private:
    // A listener's name for a button that says nothing itself: where it sits.
    static String PlaceName(const TButtonItem* button) {
        String name = "Button " + IntToStr(button->Index() + 1);
        if (const TButtonCategory* category = button->Category();
            category && !category->Caption().empty())
            name += " in " + category->Caption();
        return name;
    }
    void AddFocusAndSelection(TBaseItem* item, TAccessibleInfo& info) const {
        if (FControl->SelectedItem() == item) info.States.Include(asSelected);
        if (FControl->FocusedItem() == item && FControl->Focused()) info.States.Include(asFocused);
    }

    // Placed items that lie outside the client area are scrolled out of view.
    void AddVisibility(TAccessibleInfo& info) const {
        TRect shown;
        if (!IntersectRect(shown, info.Rect, FControl->ClientRect()))
            info.States.Include(asOffscreen);
    }

    TAccessibleInfo DescribeCategory(TButtonCategory* category) const {
        TAccessibleInfo info;
        info.Role = TAccessibleRole::TreeItem;
        info.Name = category->Caption();
        info.Description = category->Hint();
        info.Rect = FControl->GetCategoryBounds(category, false);
        AddFocusAndSelection(category, info);
        AddVisibility(info);
        // Only a category with buttons folds, as a click on its header shows.
        if (category->Items()->Count() > 0) {
            info.States.Include(asExpandable);
            info.States.Include(category->Collapsed() ? asCollapsed : asExpanded);
            info.Actions.Include(aaExpand).Include(aaCollapse);
        }
        return info;
    }

    TAccessibleInfo DescribeButton(TButtonItem* button) const {
        TAccessibleInfo info;
        info.Role = TAccessibleRole::PushButton;
        info.Name = button->Caption();
        info.Description = button->Hint();
        if (info.Name.empty()) info.Name = info.Description; // a button that shows images only
        if (info.Name.empty()) info.Name = PlaceName(button);
        info.Actions.Include(aaPress);
        AddFocusAndSelection(button, info);
        const TButtonDrawState drawn = FControl->ButtonDrawState(button);
        if (drawn.Contains(bdsHot)) info.States.Include(asHot);
        if (drawn.Contains(bdsDown)) info.States.Include(asPressed);
        TButtonCategory* category = button->Category();
        if (!category || category->Collapsed()) {
            info.States.Include(asInvisible);
            return info;
        }
        info.Rect = FControl->GetItemRect(button);
        AddVisibility(info);
        return info;
    }

    TCategoryButtonsEx* const FControl;
};

} // namespace

std::unique_ptr<TAccessibleClient> TCategoryButtonsEx::CreateAccessibleClient() {
    return std::make_unique<TCategoryButtonsAccessible>(this);
}
