// What a button of either button control shows besides its face and caption: its draw
// states, and the bars a drag leaves on the buttons either side of its drop point.
#pragma once

#include "Types.h"

#include <array>
#include <optional>

enum class TButtonDrawStateItem {
    bdsSelected,
    bdsHot,
    bdsFocused,
    bdsDown,
    bdsDragged,
    bdsInsertLeft,
    bdsInsertTop,
    bdsInsertRight,
    bdsInsertBottom
};
using TButtonDrawState = TSet<TButtonDrawStateItem>;
using enum TButtonDrawStateItem;

// How far inside its slot a button's face is painted, in both controls: the strip between
// two faces shows the control's colour.
inline constexpr int ButtonFaceInset = 1;

// Both controls keep one set of marks: the button group names a button by its index, the
// category control by the item itself.

// Button is std::optional<int> or an item pointer: its value-initialised form means "none".
template <typename Button> struct TInsertionMarks {
    Button Top{};
    Button Bottom{};
    Button Left{};
    Button Right{};

    bool operator==(const TInsertionMarks&) const = default;

    bool Empty() const { return *this == TInsertionMarks{}; }

    // The bar button shows, as a draw state; one at most, a gap between rows first.
    // Other: anything that compares with Button (a const item pointer, say).
    template <typename Other> TButtonDrawState BarOf(const Other& button) const {
        if (button == Button{}) return {};
        if (button == Top) return {bdsInsertTop};
        if (button == Bottom) return {bdsInsertBottom};
        if (button == Right) return {bdsInsertRight};
        if (button == Left) return {bdsInsertLeft};
        return {};
    }

    // The marked buttons, each side once, for repainting.
    std::array<Button, 4> Buttons() const { return {Top, Left, Right, Bottom}; }

    // Drops every bar on button (it is going away).
    void Forget(const Button& button) {
        for (Button* mark : {&Top, &Bottom, &Left, &Right})
            if (*mark == button) *mark = Button{};
    }
};
