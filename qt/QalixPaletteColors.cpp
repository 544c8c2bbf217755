/*
 * Keeps a map from a colour's name to the functions that read, set and compute it, with the value
 * last given. followDefaults and followCategory only fill the map; no control changes until apply
 * runs. apply reads each entry under the palette's system colours and either drops it or gives it
 * its rule's result, which the next apply compares with the colour it finds. A colour dropped or
 * released is left alone until it is followed again.
 */
#include "QalixPaletteColors_p.h"

#include "GraphUtil.h"
#include "GraphicsHost_p.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <tuple>
#include <type_traits>

namespace {

// A colour property of the control find gives.
template <class Holder>
QalixPaletteColors::Colour Property(std::function<Holder*()> find, TColor (Holder::*get)() const,
                                    void (Holder::*set)(TColor), std::function<TColor()> rule) {
    // find runs at each call and no holder pointer is kept, so once the holder is gone get gives
    // nullopt and set does nothing.
    return {[=]() -> std::optional<TColor> {
                if (const Holder* h = find()) return (h->*get)();
                return std::nullopt;
            },
            [=](TColor value) {
                if (Holder* h = find()) (h->*set)(value);
            },
            std::move(rule)};
}

template <class Control> std::function<Control*()> As(std::function<TWinControl*()> find) {
    return [find] { return dynamic_cast<Control*>(find()); };
}

} // namespace

// A fresh control of the same class tells which colours are still the engine's own. The
// fills the engine computes from the button face are computed the same way from the
// palette's; the colours it fixes for the classic face are carried over to the palette's.
void QalixPaletteColors::followDefaults(const std::function<TWinControl*()>& find) {
    // A colour is followed only if it equals the fresh control's; one the program set to that same
    // value counts as a default too.
    auto followEach = [this](auto control, const auto& fresh, auto computed, auto fixed) {
        using Control = std::remove_pointer_t<decltype(control())>;
        for (auto [name, get, set, rule] : computed)
            if ((control()->*get)() == (fresh.*get)())
                follow(name, Property<Control>(control, get, set, rule));
        for (auto [name, get, set] : fixed) {
            // Captured by value below, since the rule outlives fresh, a temporary of the
            // followEach call.
            const TColor designed = (fresh.*get)();
            if ((control()->*get)() == designed)
                follow(name, Property<Control>(control, get, set, [designed] {
                           return FollowSystemColor(designed, clBtnFace);
                       }));
        }
    };
    using Rule = std::function<TColor()>;
    // Run from apply, not here, so clBtnFace is the one in force at that time.
    const Rule lighterFace = [] { return GetHighLightColor(clBtnFace, 15); };
    if (auto group = As<TButtonGroupEx>(find); group()) {
        using G = TButtonGroupEx;
        using Computed = std::tuple<const char*, TColor (G::*)() const, void (G::*)(TColor), Rule>;
        using Fixed = std::tuple<const char*, TColor (G::*)() const, void (G::*)(TColor)>;
        // The selected fill is a system colour: it follows by itself.
        followEach(group, G(nullptr),
                   std::initializer_list<Computed>{{"regularButtonColor", &G::RegularButtonColor,
                                                    &G::SetRegularButtonColor, lighterFace}},
                   std::initializer_list<Fixed>{
                       {"hotButtonColor", &G::HotButtonColor, &G::SetHotButtonColor},
                       {"edgeButtonColor", &G::EdgeButtonColor, &G::SetEdgeButtonColor},
                       {"glassButtonColor", &G::GlassButtonColor, &G::SetGlassButtonColor}});
    } else if (auto categories = As<TCategoryButtonsEx>(find); categories()) {
        using C = TCategoryButtonsEx;
        using Computed = std::tuple<const char*, TColor (C::*)() const, void (C::*)(TColor), Rule>;
        using Fixed = std::tuple<const char*, TColor (C::*)() const, void (C::*)(TColor)>;
        followEach(categories, C(nullptr),
                   std::initializer_list<Computed>{{"regularButtonColor", &C::RegularButtonColor,
                                                    &C::SetRegularButtonColor, lighterFace},
                                                   {"selectedButtonColor", &C::SelectedButtonColor,
                                                    &C::SetSelectedButtonColor,
                                                    [] { return GetShadowColor(clBtnFace, -10); }}},
                   std::initializer_list<Fixed>{
                       {"hotButtonColor", &C::HotButtonColor, &C::SetHotButtonColor},
                       {"edgeButtonColor", &C::EdgeButtonColor, &C::SetEdgeButtonColor},
                       {"glassButtonColor", &C::GlassButtonColor, &C::SetGlassButtonColor}});
        TButtonCategories* all = categories()->Categories();
        for (int i = 0; i < all->Count(); ++i)
            if (IsRotationCategoryColor(all->Items(i)->Color()))
                followCategory(find, *all->Items(i));
    }
}

void QalixPaletteColors::followCategory(const std::function<TWinControl*()>& find,
                                        const TButtonCategory& category) {
    // Holds the ID instead of the category's address: the category is looked up at each call, and
    // a deleted one gives null.
    const std::function<TButtonCategory*()> located = [find, id = category.ID()] {
        auto* control = dynamic_cast<TCategoryButtonsEx*>(find());
        return control ? dynamic_cast<TButtonCategory*>(control->Categories()->FindItemID(id))
                       : nullptr;
    };
    // The category with ID 7 is kept as "category 7", and following it again replaces that entry.
    // The rule starts from the colour the category has now, not from one that apply gives it
    // later.
    follow("category " + std::to_string(category.ID()),
           Property<TButtonCategory>(
               located, &TButtonCategory::Color, &TButtonCategory::SetColor,
               [designed = category.Color()] { return FollowSystemColor(designed, clWindow); }));
}

void QalixPaletteColors::follow(const std::string& name, Colour colour) {
    // With no given value yet, the next apply sets the colour without comparing it first.
    m_colours[name] = {std::move(colour), std::nullopt};
}

void QalixPaletteColors::release(const std::string& name) {
    m_colours.erase(name);
}

void QalixPaletteColors::apply(const QPalette* palette) {
    // Has to live through the loop, as the rules read the system colours it puts in force.
    const TDesktopColorScope scope(palette);
    for (auto it = m_colours.begin(); it != m_colours.end();) {
        Followed& f = it->second;
        const std::optional<TColor> now = f.colour.get();
        // If 0x303030 was given last and the control now has 0x0000FF, someone else set it: the
        // entry goes and 0x0000FF stays.
        if (!now || (f.given && *now != *f.given)) {
            it = m_colours.erase(it);
            continue;
        }
        // The rules work from system colours and captured values, not from the control's present
        // colour, so repeated calls do not drift.
        f.given = f.colour.rule();
        f.colour.set(*f.given);
        ++it;
    }
}
