// Colour blend and glass fill shared by the button group and the category buttons.
// Each unit passes its own assertion site so a failed weight check names that unit.
#pragma once

#include "Graphics.h"

struct TAssertSite {
    const char* Unit;
    int Line;
};

inline constexpr TAssertSite ButtonGroupSite{"M:\\Win32\\Common\\Qalix_ButtonGroup", 136};
inline constexpr TAssertSite CategoryButtonsSite{"M:\\Win32\\Common\\Qalix_CategoryButtons", 1767};

// weight/256 of a plus (255 - weight)/256 of b, per channel, truncating; system
// colours are resolved first and bits 24..31 ignored, so clNone blends as white.
// A weight outside 0..255 raises EAssertionFailed naming site.
TColor BlendColors(TColor a, TColor b, int weight, const TAssertSite& site);

// Fills r with a vertical blend from glassColor (top) to color (bottom); the first
// highlightRows rows are whitened, most at the top (with desktop colours and a dark fill:
// lightened as FollowSystemColor carries white over from the classic face).
void GlassFillCanvas(TCanvas& canvas, const TRect& r, TColor glassColor, int highlightRows,
                     TColor color, const TAssertSite& site);
