// What the user's pointer, keys and drags have marked on a category control: the items
// it names and where a drag began. The control holds one and reads it freely; only the
// writers in Qalix_CategoryButtonsInteraction.cpp change it, so that each mark has one
// place where it moves and where a removed item is forgotten.
#pragma once

#include "ButtonStates.h"
#include "Types.h"

class TBaseItem;
class TButtonItem;
class TButtonCategory;

// The marks of one category control: what is selected, focused, hot, pressed and dragged,
// and where the insertion bars stand. None is nullptr.
struct TCategoryInteraction {
    // The selected button or category.
    TBaseItem* Selected = nullptr;
    // The item that shows the focus mark and that keys start from.
    TBaseItem* Focus = nullptr;
    // The button under the pointer.
    TButtonItem* Hot = nullptr;
    // The button pressed by the left mouse button and not yet released.
    TButtonItem* Down = nullptr;
    // The button a press may start to drag.
    TButtonItem* Dragged = nullptr;
    // The category a press on its header may start to drag.
    TButtonCategory* DraggedCategory = nullptr;
    // Where the press that may start a drag went down, in client coordinates.
    TPoint DragOrigin;
    // A drag began here; stays set until the next press or release.
    bool DragStarted = false;
    // A leave notification has been asked for and has not arrived yet.
    bool MouseInside = false;
    // The bars either side of a drop point.
    TInsertionMarks<TButtonItem*> Marks;
};
