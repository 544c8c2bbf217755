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

struct TCategoryInteraction {
    // The selected and focused items: a button or a category.
    TBaseItem* Selected = nullptr;
    TBaseItem* Focus = nullptr;
    // Under the pointer; pressed by the left button and not yet released.
    TButtonItem* Hot = nullptr;
    TButtonItem* Down = nullptr;
    // What a press may start to drag, and where the drag counts from.
    TButtonItem* Dragged = nullptr;
    TButtonCategory* DraggedCategory = nullptr;
    TPoint DragOrigin;
    // A drag begun here; stays set until the next press or release.
    bool DragStarted = false;
    // A leave notification has been asked for and has not arrived yet.
    bool MouseInside = false;
    // The bars either side of a drop point.
    TInsertionMarks<TButtonItem*> Marks;
};
