// "CAT_DRAG_COPY": drawn here rather than loaded, so that the library carries no
// resource file.
#include "Qalix_DragCopyCursor.h"

#include "Controls.h"

#include <array>

namespace {

constexpr TColor kTransparentKey = clFuchsia;

// The standard arrow, tip at (0, 0): X outline, . fill.
constexpr std::array<const char*, 19> kArrow = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",     "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X", "XX  X..X",
    "X    X..X", "     X..X", "      X..X", "      X..X",  "       XX",
};

// The boxed plus sign below and right of the arrow.
constexpr TRect kBox = {12, 18, 23, 29};

} // namespace

void DrawDragCopyCursor(TBitmap& bitmap) {
    bitmap.SetSize(kDragCopyCursorSize, kDragCopyCursorSize);
    bitmap.SetTransparentColor(kTransparentKey);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(kTransparentKey);
    canvas.FillRect(Rect(0, 0, kDragCopyCursorSize, kDragCopyCursorSize));
    for (int y = 0; y < static_cast<int>(kArrow.size()); ++y)
        for (int x = 0; kArrow[y][x]; ++x) {
            if (kArrow[y][x] == 'X') canvas.SetPixel(x, y, clBlack);
            if (kArrow[y][x] == '.') canvas.SetPixel(x, y, clWhite);
        }
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(kBox);
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(kBox);
    const int cx = (kBox.Left + kBox.Right) / 2;
    const int cy = (kBox.Top + kBox.Bottom) / 2;
    canvas.FillRect(Rect(kBox.Left + 2, cy, kBox.Right - 2, cy + 1));
    canvas.FillRect(Rect(cx, kBox.Top + 2, cx + 1, kBox.Bottom - 2));
}

void EnsureDragCopyCursor() {
    // Registered on first use: a cursor needs the application, which static
    // initialisation precedes.
    struct TRegistration {
        TRegistration() {
            TBitmap image;
            DrawDragCopyCursor(image);
            RegisterScreenCursor(crDragCopy, image, Point(0, 0));
        }
        ~TRegistration() { UnregisterScreenCursor(crDragCopy); }
    };
    static TRegistration registration;
}
