#include "ColorBlend.h"

#include "ColorRamp.h"

#include <cmath>
#include <vector>

TColor BlendColors(TColor a, TColor b, int weight, const TAssertSite& site) {
    if (static_cast<unsigned>(weight) >= 256)
        AssertionFailure("Assertion failure", site.Unit, site.Line);
    const uint32_t ca = static_cast<uint32_t>(ColorToRGB(a));
    const uint32_t cb = static_cast<uint32_t>(ColorToRGB(b));
    const uint32_t wa = static_cast<uint32_t>(weight), wb = 255 - wa;
    // Red and blue share one multiplication: each product stays within its own 16 bits.
    const uint32_t redBlue = ((ca & 0xFF00FF) * wa + (cb & 0xFF00FF) * wb) & 0xFF00FF00;
    const uint32_t green = ((ca & 0xFF00) * wa + (cb & 0xFF00) * wb) & 0xFF0000;
    return static_cast<TColor>((redBlue + green) >> 8);
}

void GlassFillCanvas(TCanvas& canvas, const TRect& r, TColor glassColor, int highlightRows,
                     TColor color, const TAssertSite& site) {
    const int width = r.Width(), height = r.Height();
    if (width <= 0 || height <= 0) return;
    std::vector<TColor> rows(height);
    // White on the classic face; as light against a desktop's face, so a dark face keeps
    // its white captions readable under the sheen. A light fill (a program's white on a
    // dark desktop), whose captions are dark, still takes white.
    const TColor faceSheen = FollowSystemColor(clWhite, clBtnFace);
    const bool lightFill = ContrastRatio(color, clBlack) > ContrastRatio(color, clWhite);
    const TColor sheen = lightFill ? clWhite : faceSheen;
    for (int row = 0; row < height; ++row) {
        const int weight = static_cast<int>(std::lrint(double(row) / height * 255));
        TColor c = BlendColors(color, glassColor, weight, site);
        if (row < highlightRows) {
            const int white = static_cast<int>(std::lrint(double(row) / (2 * highlightRows) * 255));
            c = BlendColors(c, sheen, white, site);
        }
        rows[row] = c;
    }
    DrawColorRamp(canvas, r, rows, TRampAxis::Vertical);
}
