// The pointer shown while a drag copies: the arrow with a small boxed plus sign.
#pragma once

#include "Cursors.h"

class TBitmap;

constexpr TCursor crDragCopy = -23;
constexpr int kDragCopyCursorSize = 32;

// Draws the cursor in black and white on a background keyed transparent.
void DrawDragCopyCursor(TBitmap& bitmap);
// Registers the cursor as crDragCopy the first time it is called in a process; it is
// unregistered when the process ends.
void EnsureDragCopyCursor();
