/*
 * Checks the exact arithmetic of BlendColors, which mixes two colours by a weight, and of
 * GlassFillCanvas, which paints a vertical gradient with a highlight over its upper rows. The
 * gradient tests paint into the fixture's small bitmap and read it back; their expected colours
 * follow from the same truncating blend the first tests pin down.
 */
#include "ColorBlend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each channel fits (A * w + B * (255 - w)) / 256, truncated. In the third case red gives 255 *
// 128 / 256 = 127 (7F), but blue gives 255 * 127 / 256 = 126 (7E).
TEST(BlendColors, WeightsTheFirstColourByWeightOver256) {
    struct {
        TColor A, B;
        int Weight;
        TColor Expected;
    } const cases[] = {
        {0xFFFFFF, 0x000000, 0, 0x000000},
        {0xFFFFFF, 0x000000, 255, 0xFEFEFE},
        {0x0000FF, 0xFF0000, 128, 0x7E007F},
        {0x123456, 0x123456, 255, 0x113355}, // even equal colours lose a little
        {clNone, 0x000000, 255, 0xFEFEFE},   // clNone acts as white
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlendColors(c.A, c.B, c.Weight, ButtonGroupSite), c.Expected)
            << std::hex << c.A << " " << c.B << " " << std::dec << c.Weight;
}

TEST(BlendColors, ResolvesSystemColours) {
    // Red and blue at weight 128 must blend as the literals did above. The table is shared, so it
    // is reset for later tests.
    SetSysColor(5, 0x0000FF); // clWindow
    EXPECT_EQ(BlendColors(clWindow, 0xFF0000, 128, ButtonGroupSite), 0x7E007F);
    ResetSysColors();
}

TEST(BlendColors, WeightOutOfRangeNamesTheCallingUnit) {
    struct {
        const TAssertSite& Site;
        int Weight;
        const char* Message;
    } const cases[] = {
        {ButtonGroupSite, 256,
         "Assertion failure (M:\\Win32\\Common\\Qalix_ButtonGroup, line 136)"},
        {CategoryButtonsSite, -1,
         "Assertion failure (M:\\Win32\\Common\\Qalix_CategoryButtons, line 1767)"},
    };
    // Both weights lie just outside 0..255, and the message must carry the unit and line of the
    // site passed in.
    for (const auto& c : cases) {
        try {
            BlendColors(0, 0, c.Weight, c.Site);
            ADD_FAILURE() << "no assertion for weight " << c.Weight;
        } catch (const EAssertionFailed& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

class GlassFill : public testing::Test {
protected:
    // Column 1 of rows 1.., read back through the bitmap's rows.
    std::vector<TColor> Column(int x, int top, int rows) {
        std::vector<TColor> colours;
        for (int y = top; y < top + rows; ++y) {
            const uint8_t* p = bitmap.ScanLine(y) + 3 * x;
            colours.push_back(RGB(p[2], p[1], p[0]));
        }
        return colours;
    }
    TBitmap bitmap{5, 8};
};

TEST_F(GlassFill, SixRowsWithThreeHighlightRows) {
    GlassFillCanvas(bitmap.Canvas(), Rect(1, 1, 4, 7), 0xC0C0C0, 3, 0xFFFFFF, ButtonGroupSite);
    // Rows 3 to 5 equal the plain gradient; the highlight lifts rows 0 to 2 from BF, C9 and D4.
    const std::vector<TColor> expected{0xFEFEFE, 0xF5F5F5, 0xEFEFEF, 0xDEDEDE, 0xE9E9E9, 0xF3F3F3};
    EXPECT_EQ(Column(1, 1, 6), expected);
    EXPECT_EQ(Column(3, 1, 6), expected);
    // Nothing outside the rectangle.
    EXPECT_EQ(bitmap.Pixel(0, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(4, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(1, 0), clWhite);
    EXPECT_EQ(bitmap.Pixel(1, 7), clWhite);
}

TEST_F(GlassFill, TopRowIsNearWhiteWhateverTheColours) {
    for (TColor glass : {0x000000, 0x0000FF, 0x123456})
        for (int highlight : {1, 4}) {
            GlassFillCanvas(bitmap.Canvas(), Rect(0, 0, 5, 8), glass, highlight, 0x00FF00,
                            CategoryButtonsSite);
            EXPECT_EQ(bitmap.Pixel(2, 0), 0xFEFEFE) << std::hex << glass << " " << highlight;
        }
}

TEST_F(GlassFill, NoHighlightRowsLeavesThePlainGradient) {
    // The weights fit 255 * row / 6 with halves going to the even number: 42.5 gives 42, 127.5
    // gives 128. Row 1 is then (255 * 42 + 192 * 213) / 256 = 201, or C9.
    GlassFillCanvas(bitmap.Canvas(), Rect(0, 0, 5, 6), 0xC0C0C0, 0, 0xFFFFFF, ButtonGroupSite);
    // Row weights 0, 42, 85, 128, 170, 212.
    EXPECT_EQ(Column(0, 0, 6),
              (std::vector<TColor>{0xBFBFBF, 0xC9C9C9, 0xD4D4D4, 0xDEDEDE, 0xE9E9E9, 0xF3F3F3}));
}

TEST_F(GlassFill, EmptyOrInvertedRectangleDrawsNothing) {
    bitmap.Canvas().Brush().SetColor(0x336699);
    bitmap.Canvas().FillRect(Rect(0, 0, 5, 8));
    for (TRect r : {Rect(2, 2, 2, 6), Rect(1, 4, 4, 4), Rect(4, 6, 1, 1)})
        GlassFillCanvas(bitmap.Canvas(), r, 0x000000, 2, 0x000000, ButtonGroupSite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), 0x336699) << x << "," << y;
}

} // namespace
