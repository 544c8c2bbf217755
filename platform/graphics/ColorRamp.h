// Fills whose colour changes along one axis of a rectangle and stays the same across it:
// the gradient and glass fills. They are drawn from prepared pictures in the target's
// pixel format, kept in a small cache, so a repaint copies pixels instead of building
// and converting an image (which Qt's raster engine would spread over its thread pool).
#pragma once

#include "Graphics.h"

#include <cstddef>
#include <vector>

enum class TRampAxis {
    Horizontal, // colors[i] fills column i of the rectangle
    Vertical    // colors[i] fills row i
};

// Fills r; colors holds one colour per column (per row for a vertical ramp). A colour
// list of another length than r's extent along the axis draws nothing.
void DrawColorRamp(TCanvas& canvas, const TRect& r, const std::vector<TColor>& colors,
                   TRampAxis axis);

// The cache keeps at most this many pictures of at most this many bytes in all; the
// least recently drawn go first.
struct TColorRampCacheLimits {
    static constexpr size_t Pictures = 64;
    static constexpr size_t Bytes = 4 << 20;
};
struct TColorRampCacheUse {
    size_t Pictures = 0;
    size_t Bytes = 0;
};
TColorRampCacheUse ColorRampCacheUse();
