#include "GraphUtil.h"

#include <gtest/gtest.h>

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
