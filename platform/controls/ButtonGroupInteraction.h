// What the pointer and the keyboard are doing to a button group, as one value. The group
// keeps it private and changes it only through its named operations, all defined in
// ButtonGroupInteraction.cpp; everyone else reads it through TButtonGroup::Interaction().
#pragma once

#include "ButtonStates.h"
#include "Types.h"

#include <optional>

// Buttons are named by index; std::nullopt is "no button". The -1 of the events and
// published properties is made at that boundary only.
struct TButtonGroupInteraction {
    std::optional<int> Selected; // kept only with gboGroupStyle; may lie past the items
    std::optional<int> Hot;      // under the pointer
    std::optional<int> Down;     // pressed with the left mouse button
    std::optional<int> Focus;    // carries the keyboard focus mark
    std::optional<int> Dragged;  // may be, or is being, dragged
    TPoint DragOrigin;           // where the left button went down, or the last drag began
    bool DragStarted = false;    // a drag began since the last press
    bool MouseInside = false;    // a mouse-leave notification has been asked for
    TInsertionMarks<std::optional<int>> Marks;
};

// An index as the events and properties give it: any negative value means no button.
inline std::optional<int> NoneIfNegative(int index) {
    return index < 0 ? std::nullopt : std::optional<int>(index);
}
