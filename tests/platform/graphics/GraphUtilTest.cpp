#include "GraphUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct THlsCase {
    TColor Color;
    uint16_t Hue, Luminance, Saturation;
};

TEST(GraphUtil, RgbToHls) {
    const THlsCase cases[] = {
        {0xC0C0C0, 160, 181, 0},  {0xEFD3C6, 147, 206, 135}, {0x000000, 160, 0, 0},
        {0xFFFFFF, 160, 240, 0},  {0x0000FF, 0, 120, 240}, // pure red
        {0x00FF00, 80, 120, 240}, {0xFF0000, 160, 120, 240},
    };
    for (const THlsCase& c : cases) {
        uint16_t h, l, s;
        ColorRGBToHLS(c.Color, h, l, s);
        EXPECT_EQ(h, c.Hue) << std::hex << c.Color;
        EXPECT_EQ(l, c.Luminance) << std::hex << c.Color;
        EXPECT_EQ(s, c.Saturation) << std::hex << c.Color;
    }
}

TEST(GraphUtil, HlsRoundTripOfPrimariesIsExact) {
    for (TColor c : {0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0xFFFFFF, 0x808080}) {
        uint16_t h, l, s;
        ColorRGBToHLS(c, h, l, s);
        EXPECT_EQ(ColorHLSToRGB(h, l, s), c) << std::hex << c;
    }
}

// The conversions read once more, straight from their rules. RGB to HLS in exact integer
// arithmetic (every "+ x / 2" kept as a fraction); HLS to RGB in doubles in the order the
// rules give, as the platform computes it: 14/3 + (40/3 + 20) / 40, exactly 5.5, lands a
// hair below it in doubles and rounds down, where exact arithmetic would round it up.
namespace reference {

void RgbToHls(int r, int g, int b, int& hue, int& luminance, int& saturation) {
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int sum = max + min, delta = max - min;
    luminance = (sum * 240 + 255) / 510;
    if (delta == 0) {
        hue = 160;
        saturation = 0;
        return;
    }
    // trunc((a + c / 2) / c) = (2a + c) div 2c for non-negative a and c.
    const int room = luminance <= 120 ? sum : 510 - sum;
    saturation = (2 * delta * 240 + room) / (2 * room);
    auto d = [&](int x) { return (2 * (max - x) * 40 + delta) / (2 * delta); };
    hue = r == max ? d(b) - d(g) : g == max ? 80 + d(r) - d(b) : 160 + d(g) - d(r);
    if (hue < 0) hue += 240;
    if (hue > 240) hue -= 240;
}

TColor HlsToRgb(int hue, int luminance, int saturation) {
    const double l = luminance, s = saturation;
    double channel[3];
    if (saturation == 0) {
        channel[0] = channel[1] = channel[2] = l * 255 / 240;
    } else {
        const double m2 = l <= 120 ? (l * (s + 240) + 120) / 240 : l + s - (l * s + 120) / 240;
        const double m1 = 2 * l - m2;
        auto t = [&](int h) {
            if (h < 0) h += 240;
            if (h > 240) h -= 240;
            const double v = h < 40    ? m1 + ((m2 - m1) * h + 20) / 40
                             : h < 120 ? m2
                             : h < 160 ? m1 + ((m2 - m1) * (160 - h) + 20) / 40
                                       : m1;
            return std::nearbyint(v); // halves to even
        };
        const int hues[3] = {hue + 80, hue, hue - 80};
        for (int i = 0; i < 3; ++i)
            channel[i] = (t(hues[i]) * 255 + 120) / 240;
    }
    int bytes[3];
    for (int i = 0; i < 3; ++i)
        bytes[i] = channel[i] > 255 ? 255 : static_cast<int>(std::nearbyint(channel[i])) & 0xFF;
    return RGB(bytes[0], bytes[1], bytes[2]);
}

} // namespace reference

// The boundaries by name, then every input against the exact reading.
TEST(GraphUtil, ConversionsAtTheirBoundaries) {
    const THlsCase cases[] = {
        // Max + Min = 254: luminance 120 exactly, so the lower saturation rule applies.
        {RGB(254, 0, 0), 0, 120, 240},
        {RGB(0, 254, 0), 80, 120, 240},
        {RGB(127, 127, 0), 40, 60, 240},
        {RGB(254, 127, 127), 0, 179, 236}, // Max + Min = 381: the upper rule
        {RGB(128, 127, 127), 0, 120, 1},   // Max + Min = 255
    };
    for (const THlsCase& c : cases) {
        uint16_t h, l, s;
        ColorRGBToHLS(c.Color, h, l, s);
        EXPECT_EQ((std::array<int, 3>{h, l, s}),
                  (std::array<int, 3>{c.Hue, c.Luminance, c.Saturation}))
            << std::hex << c.Color;
    }
    // Hue sectors ending exactly on 40, 120 and 200: there one channel takes M2 and the
    // next, on the falling slope's first step, half a unit more (M2 = 180.5 here).
    const THlsCase back[] = {
        {RGB(193, 192, 64), 40, 120, 120},
        {RGB(64, 193, 192), 120, 120, 120},
        {RGB(192, 64, 193), 200, 120, 120},
        {RGB(248, 248, 178), 40, 200, 200},
    };
    for (const THlsCase& c : back)
        EXPECT_EQ(ColorHLSToRGB(c.Hue, c.Luminance, c.Saturation), c.Color)
            << c.Hue << " " << c.Luminance << " " << c.Saturation;
}

TEST(GraphUtil, ConversionsFollowTheRulesForEveryInput) {
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                int eh, el, es;
                reference::RgbToHls(r, g, b, eh, el, es);
                uint16_t h, l, s;
                ColorRGBToHLS(RGB(r, g, b), h, l, s);
                ASSERT_EQ((std::array<int, 3>{h, l, s}), (std::array<int, 3>{eh, el, es}))
                    << r << "," << g << "," << b;
            }
    // Luminances past 240 as a shift leaves them, wrapped ones included.
    for (int l : {241, 255, 290, 65486})
        for (int s = 0; s <= 240; s += 8)
            for (int h = 0; h <= 240; ++h)
                ASSERT_EQ(ColorHLSToRGB(h, l, s), reference::HlsToRgb(h, l, s))
                    << h << " " << l << " " << s;
    for (int h = 0; h <= 240; ++h)
        for (int l = 0; l <= 240; ++l)
            for (int s = 0; s <= 240; ++s)
                ASSERT_EQ(ColorHLSToRGB(h, l, s), reference::HlsToRgb(h, l, s))
                    << h << " " << l << " " << s;
}

struct TShiftCase {
    TColor Color;
    int Luma;
    TColor Expected;
};

TEST(GraphUtil, ShadowColors) {
    const TShiftCase cases[] = {
        {0xA4A0A0, -50, 0x706A6A},
        {0xC0C0C0, -50, 0x8B8B8B},
        {0xEFD3C6, 0, 0xF0D5C7},       // the HLS round trip alone moves channels
        {clBtnFace, -50, clBtnShadow}, // unresolved on purpose
        {clBtnFace, -10, 0xE6E6E6},    // other shifts resolve clBtnFace ($F0F0F0)
        // Luminance below zero wraps round in 16 bits and comes out white.
        {0x000000, -50, 0xFFFFFF},
    };
    for (const TShiftCase& c : cases)
        EXPECT_EQ(GetShadowColor(c.Color, c.Luma), c.Expected) << std::hex << c.Color;
}

TEST(GraphUtil, HighlightColors) {
    const TShiftCase cases[] = {
        {0xF0F0F0, 15, 0xFFFFFF},
        {0xC0C0C0, 15, 0xD0D0D0},
        {clBtnFace, 19, clBtnHighlight},
        // Saturated colours are darkened instead: pure red (L 120, S 240) goes to L 105.
        {0x0000FF, 15, ColorHLSToRGB(0, 105, 240)},
    };
    for (const TShiftCase& c : cases)
        EXPECT_EQ(GetHighLightColor(c.Color, c.Luma), c.Expected) << std::hex << c.Color;
    EXPECT_NE(ColorHLSToRGB(0, 105, 240), 0x0000FF);
}

TEST(GraphUtil, AdjustLumaResolvesSystemColours) {
    SetSysColor(15, 0xC0C0C0);
    EXPECT_EQ(ColorAdjustLuma(clBtnFace, 15, false), 0xD0D0D0);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
}

class GradientFill : public testing::Test {
protected:
    TBitmap bitmap{6, 4};
};

TEST_F(GradientFill, HorizontalRunsFromStartTowardsEnd) {
    bitmap.Canvas().Brush().SetColor(clRed);
    GradientFillCanvas(bitmap.Canvas(), 0x000000, 0xFFFFFF, Rect(1, 1, 5, 3), gdHorizontal);
    // i / 4 of the way in 16-bit steps: 0, 63, 127, 191 per channel.
    const TColor expected[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bitmap.Pixel(1 + i, 1), expected[i]) << i;
        EXPECT_EQ(bitmap.Pixel(1 + i, 2), expected[i]) << i;
    }
    EXPECT_EQ(bitmap.Pixel(0, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(5, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(1, 3), clWhite);
    EXPECT_EQ(bitmap.Canvas().Brush().Color(), clRed); // brush left as it was
}

TEST_F(GradientFill, VerticalResolvesSystemColoursAndFallsToEnd) {
    GradientFillCanvas(bitmap.Canvas(), clWindow, 0x0000FF, Rect(0, 0, 6, 4), gdVertical);
    EXPECT_EQ(bitmap.Pixel(3, 0), 0xFFFFFF);
    EXPECT_EQ(bitmap.Pixel(3, 3), 0x3F3FFF); // (65280 - 65280 * 3 / 4) >> 8 = 63
    EXPECT_EQ(bitmap.Pixel(0, 3), bitmap.Pixel(5, 3));
}

// Wide and tall areas: every line keeps exactly its own colour across the whole area.
TEST_F(GradientFill, EveryLineIsOneColourAcrossLargeAreas) {
    for (const TGradientDirection direction : {gdVertical, gdHorizontal}) {
        TBitmap large(301, 203);
        GradientFillCanvas(large.Canvas(), 0x000000, 0xFFFFFF, Rect(0, 0, 301, 203), direction);
        const bool vertical = direction == gdVertical;
        const int steps = vertical ? 203 : 301;
        for (int i = 0; i < steps; ++i) {
            const int level = static_cast<int>(65280LL * i / steps >> 8);
            const TColor expected = RGB(level, level, level);
            for (int j = 0; j < (vertical ? 301 : 203); ++j)
                ASSERT_EQ(vertical ? large.Pixel(j, i) : large.Pixel(i, j), expected)
                    << (vertical ? "row " : "column ") << i << " at " << j;
        }
    }
}

} // namespace
