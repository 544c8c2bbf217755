// A control's pop-up menu may live elsewhere and go first: the control must hear of it.
#include "Controls.h"
#include "Menus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ControlPopupMenu, MenuDestroyedFirstIsForgotten) {
    TControl control(nullptr);
    auto* menuOwner = new TComponent(nullptr); // not the control's owner: no sibling notice
    control.SetPopupMenu(new TPopupMenu(menuOwner));
    delete menuOwner;
    EXPECT_EQ(control.PopupMenu(), nullptr);
}

TEST(ControlPopupMenu, OnlyTheCurrentMenuIsForgotten) {
    TControl control(nullptr);
    auto first = std::make_unique<TPopupMenu>(nullptr);
    auto second = std::make_unique<TPopupMenu>(nullptr);
    control.SetPopupMenu(first.get());
    control.SetPopupMenu(second.get());
    first.reset();
    EXPECT_EQ(control.PopupMenu(), second.get());
    second.reset();
    EXPECT_EQ(control.PopupMenu(), nullptr);
}

// The menu watches the control it popped up for while the control watches the menu; one
// side letting go must leave the other's watch in place.
TEST(ControlPopupMenu, SharedMenuIsForgottenAfterPoppingUpForAnotherControl) {
    TControl first(nullptr);
    TControl second(nullptr);
    auto* menu = new TPopupMenu(nullptr);
    first.SetPopupMenu(menu);
    second.SetPopupMenu(menu);
    menu->SetPopupComponent(&first); // as a right click on each control does
    menu->SetPopupComponent(&second);
    delete menu;
    EXPECT_EQ(first.PopupMenu(), nullptr);
    EXPECT_EQ(second.PopupMenu(), nullptr);
}

TEST(ControlPopupMenu, MenuForgetsItsControlAfterTheControlDroppedIt) {
    TPopupMenu menu(nullptr);
    auto control = std::make_unique<TControl>(nullptr);
    control->SetPopupMenu(&menu);
    menu.SetPopupComponent(control.get());
    control->SetPopupMenu(nullptr);
    control.reset();
    EXPECT_EQ(menu.PopupComponent(), nullptr);
}

} // namespace
