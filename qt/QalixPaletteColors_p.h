// The colours a widget's control chose for itself, following the widget's palette: each
// is computed by a rule from the system colours the palette gives, until the program sets
// that colour itself.
#pragma once

#include "Graphics.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class QPalette;
class TButtonCategory;
class TWinControl;

class QalixPaletteColors {
public:
    // The control's colours still at the engine's defaults (a button group's or a
    // category control's fills, edges, glass and category tints), the control reached
    // through find, which gives null once it is gone.
    void followDefaults(const std::function<TWinControl*()>& find);
    // A category's tint, chosen for the classic window colour its gradient runs into.
    void followCategory(const std::function<TWinControl*()>& find, const TButtonCategory& category);
    // The program chose the colour of name (the widget's property name): it stays as set.
    void release(const std::string& name);

    // Each colour still at the value last given to it takes its rule's value under
    // palette (the program's system colours for nullptr); one changed meanwhile by
    // anyone else, or whose holder is gone, is no longer followed.
    void apply(const QPalette* palette);

    struct Colour {
        std::function<std::optional<TColor>()> get; // none once the holder is gone
        std::function<void(TColor)> set;
        std::function<TColor()> rule; // run while the palette's system colours hold
    };

private:
    void follow(const std::string& name, Colour colour);

    struct Followed {
        Colour colour;
        std::optional<TColor> given;
    };
    std::map<std::string, Followed> m_colours;
};
