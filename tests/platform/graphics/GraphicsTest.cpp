/*
 * Checks what canvas drawing leaves in a bitmap, pixel by pixel, and then bitmap resizing, the
 * system colour table and font change events. The drawing tests share a fixture that gives each
 * test its own white 7 x 5 bitmap: they set pen and brush, draw through canvas(), and compare
 * Picture() with rows of characters. The system colour table is shared by the whole program, so a
 * test that changes it has to put it back.
 */
#include "Graphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixel tests on a small white bitmap; Picture() shows white as '.', the colour under
// test as '#' and anything else as '?', one string per row.
class CanvasPixels : public testing::Test {
protected:
    TCanvas& canvas() { return bitmap.Canvas(); }

    std::vector<String> Picture(TColor ink = clRed) const {
        std::vector<String> rows;
        for (int y = 0; y < bitmap.Height(); ++y) {
            String row;
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor c = bitmap.Pixel(x, y);
                // A '?' only says that the pixel is neither white nor the ink, so tests that care
                // which colour it is read the pixel as well.
                row += c == clWhite ? '.' : c == ink ? '#' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    TBitmap bitmap{7, 5};
};

TEST_F(CanvasPixels, FillRectExcludesRightAndBottomEdges) {
    canvas().Brush().SetColor(clRed);
    // Columns 1 to 3 and rows 1 to 2 are filled; column 4 and row 3 are the excluded edges.
    canvas().FillRect(Rect(1, 1, 4, 3));
    canvas().FillRect(Rect(6, 4, 5, 3)); // inverted: nothing
    EXPECT_EQ(Picture(),
              (std::vector<String>{".......", ".###...", ".###...", ".......", "......."}));
}

TEST_F(CanvasPixels, FrameRectPaintsTheOutermostPixels) {
    canvas().Brush().SetColor(clRed);
    // The frame takes its colour from the brush, not the pen. Its right and bottom lines lie at
    // column 5 and row 3, one inside the rectangle's edges.
    canvas().FrameRect(Rect(1, 0, 6, 4));
    EXPECT_EQ(Picture(),
              (std::vector<String>{".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
}

TEST_F(CanvasPixels, RectangleOutlinesWithPenAndFillsWithBrush) {
    canvas().Pen().SetColor(clRed);
    canvas().Brush().SetColor(clBlue);
    canvas().Rectangle(Rect(0, 0, 4, 4));
    EXPECT_EQ(Picture(),
              (std::vector<String>{"####...", "#??#...", "#??#...", "####...", "......."}));
    // The picture shows the inside only as '?', so the brush colour is checked here.
    EXPECT_EQ(bitmap.Pixel(1, 1), clBlue);
}

TEST_F(CanvasPixels, ClearBrushAndNoneColoursDrawNothing) {
    canvas().Brush().SetColor(clNone);
    canvas().FillRect(Rect(0, 0, 7, 5));
    canvas().FrameRect(Rect(0, 0, 7, 5));
    // A visible colour again, so that only the clear style can keep the next fill from painting.
    canvas().Brush().SetColor(clRed);
    canvas().Brush().SetStyle(bsClear);
    canvas().FillRect(Rect(0, 0, 7, 5));
    canvas().Pen().SetColor(clNone);
    canvas().Rectangle(Rect(0, 0, 7, 5));
    canvas().MoveTo(0, 0);
    canvas().LineTo(6, 4);
    canvas().SetPixel(3, 3, clNone);
    EXPECT_EQ(Picture(), std::vector<String>(5, "......."));
}

// Each line is also tried backwards, since the omitted end moves with the direction. In the
// shallow case from (6, 0) to (2, 2) the row advances by half a pixel per column: 0.5 goes to row
// 1 and 1.5 to row 2, which gives columns 5 and 4 on row 1 and column 3 on row 2.
TEST_F(CanvasPixels, LinesLeaveOutTheirLastPoint) {
    struct {
        TPoint From, To;
        std::vector<String> Expected;
    } const cases[] = {
        {{1, 2}, {5, 2}, {".......", ".......", ".####..", ".......", "......."}},
        {{5, 2}, {1, 2}, {".......", ".......", "..####.", ".......", "......."}},
        {{3, 0}, {3, 4}, {"...#...", "...#...", "...#...", "...#...", "......."}},
        {{3, 4}, {3, 0}, {".......", "...#...", "...#...", "...#...", "...#..."}},
        {{0, 0}, {4, 4}, {"#......", ".#.....", "..#....", "...#...", "......."}},
        {{6, 0}, {2, 2}, {"......#", "....##.", "...#...", ".......", "......."}},
    };
    for (const auto& c : cases) {
        // The cases share one bitmap, so the previous line is painted over first.
        bitmap.Canvas().Brush().SetColor(clWhite);
        bitmap.Canvas().FillRect(Rect(0, 0, 7, 5));
        canvas().Pen().SetColor(clRed);
        canvas().MoveTo(c.From.X, c.From.Y);
        canvas().LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(Picture(), c.Expected)
            << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y;
        // The last point stays unpainted but becomes the pen position, so a following line would
        // start with it and leave no gap.
        EXPECT_EQ(canvas().PenPos(), c.To);
    }
}

// A wide pen paints a square round every point of the thin line, centred for odd widths.
TEST_F(CanvasPixels, WidePensPaintASquareRoundEveryPoint) {
    // An even width cannot be centred, so the extra pixel goes right and down: with width 2, point
    // (1, 0) covers columns 1 to 2 and rows 0 to 1. With width 3, point (2, 2) covers 1 to 3 both
    // ways.
    struct {
        int Width;
        TPoint From, To;
        std::vector<String> Expected;
    } const cases[] = {
        {3, {2, 2}, {5, 2}, {".......", ".#####.", ".#####.", ".#####.", "......."}},
        {3, {3, 1}, {3, 3}, {"..###..", "..###..", "..###..", "..###..", "......."}},
        {2, {1, 0}, {4, 3}, {".##....", ".###...", "..###..", "...##..", "......."}},
        {2, {5, 0}, {1, 2}, {".....##", "...####", "..####.", "..##...", "......."}},
    };
    for (const auto& c : cases) {
        bitmap.Canvas().Brush().SetColor(clWhite);
        bitmap.Canvas().FillRect(Rect(0, 0, 7, 5));
        canvas().Pen().SetColor(clRed);
        canvas().Pen().SetWidth(c.Width);
        canvas().MoveTo(c.From.X, c.From.Y);
        canvas().LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(Picture(), c.Expected)
            << c.Width << ": " << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y;
    }
}

TEST_F(CanvasPixels, PolylineJoinsSegmentsAndLeavesOutOnlyTheLastPoint) {
    // Each corner is painted as the first point of the next segment. Only (1, 1), where the last
    // segment ends, stays white.
    const TPoint points[] = {{1, 0}, {5, 0}, {5, 3}, {1, 3}, {1, 1}};
    canvas().Pen().SetColor(clRed);
    canvas().Polyline(points, 5);
    EXPECT_EQ(Picture(),
              (std::vector<String>{".#####.", ".....#.", ".#...#.", ".#####.", "......."}));
}

TEST_F(CanvasPixels, DrawPlacesABitmapUnscaledAndKeysOutTheTransparentColour) {
    TBitmap source(2, 2);
    source.Canvas().Brush().SetColor(clRed);
    source.Canvas().FillRect(Rect(0, 0, 2, 2));
    source.Canvas().SetPixel(1, 1, clLime);
    // No transparent colour is set yet, so the lime pixel is copied too and shows as '?' at (4,
    // 3).
    canvas().Draw(3, 2, source);
    EXPECT_EQ(Picture(),
              (std::vector<String>{".......", ".......", "...##..", "...#?..", "......."}));
    source.SetTransparentColor(clLime);
    canvas().Draw(0, 0, source);
    // The keyed lime pixel would land on (1, 1); the white there has to survive.
    EXPECT_EQ(Picture()[1], "#......");
}

TEST_F(CanvasPixels, PixelsRoundTripThroughCanvasAndRows) {
    canvas().SetPixel(2, 1, 0x123456);
    EXPECT_EQ(canvas().Pixel(2, 1), 0x123456);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0x123456);
    // A row holds three bytes per pixel in the order blue, green, red, so pixel 2 starts at byte
    // 6. Red is the low byte of a TColor, which makes 0x123456 read as 0x12, 0x34, 0x56.
    const uint8_t* row = bitmap.ScanLine(1) + 3 * 2;
    EXPECT_EQ((std::vector<int>{row[0], row[1], row[2]}), (std::vector<int>{0x12, 0x34, 0x56}));
    bitmap.ScanLine(3)[0] = 0xFF; // blue byte of pixel (0, 3)
    bitmap.ScanLine(3)[1] = 0;
    bitmap.ScanLine(3)[2] = 0;
    // Bytes written through the row are seen by the canvas, so both work on the same pixels.
    EXPECT_EQ(canvas().Pixel(0, 3), clBlue);
    EXPECT_EQ(bitmap.Pixel(7, 0), clNone); // outside
}

TEST_F(CanvasPixels, ClipLimitsDrawingAndExcludedAreasStayUntouched) {
    canvas().Brush().SetColor(clRed);
    canvas().SetClipRect(Rect(1, 1, 6, 4));
    // The exclusion is cut out of the clip already set: a fill of the whole bitmap reaches only
    // columns 1 to 5 and rows 1 to 3, less columns 2 to 4 of row 2.
    canvas().ExcludeClipRect(Rect(2, 2, 5, 3));
    canvas().FillRect(Rect(0, 0, 7, 5));
    EXPECT_EQ(Picture(),
              (std::vector<String>{".......", ".#####.", ".#...#.", ".#####.", "......."}));
    canvas().ResetClip();
    // This pixel lay outside the old clip, so painting it shows that the clip is gone.
    canvas().FillRect(Rect(0, 4, 1, 5));
    EXPECT_EQ(bitmap.Pixel(0, 4), clRed);
}

TEST(Bitmap, ResizeKeepsPixelsAndWhitensNewArea) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(2, 2);
    bitmap.Canvas().SetPixel(1, 1, clRed);
    bitmap.SetSize(3, 3);
    EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
    EXPECT_EQ(bitmap.Pixel(2, 2), clWhite);
    bitmap.Canvas().SetPixel(2, 2, clBlue); // the canvas keeps working after a resize
    EXPECT_EQ(bitmap.Pixel(2, 2), clBlue);
}

TEST(SysColors, TableResolvesAndNamesRoundTrip) {
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clInfoBk), 0xE1FFFF);
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(51, 153, 255));
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // Entry 15 is the one clBtnFace resolves through. The change lasts until ResetSysColors, and
    // other tests count on 0xF0F0F0.
    SetSysColor(15, 0x010203);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x010203);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);

    for (TColor c : {clInfoBk, clBtnFace, clNone, clRed, cl3DDkShadow}) {
        String name;
        TColor back = 0;
        ASSERT_TRUE(ColorToIdent(c, name));
        ASSERT_TRUE(IdentToColor(name, back));
        EXPECT_EQ(back, c) << name;
    }
    String name;
    // A colour without a name is reported by the result, not given a made-up name.
    EXPECT_FALSE(ColorToIdent(0x123456, name));
    TColor c;
    EXPECT_TRUE(IdentToColor("CLINFOBK", c));
    EXPECT_FALSE(IdentToColor("clNoSuchColour", c));
}

TEST(Font, ChangesNotifyOnlyWhenTheValueDiffers) {
    int changes = 0;
    struct TCounter : TObject {
        int* count;
        void Changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    TFont font;
    font.OnChange = TNotifyEvent::Of<&TCounter::Changed>(&counter);
    font.SetHeight(-11);
    font.SetStyle({fsBold});
    font.SetStyle({fsBold});
    font.SetSize(10);
    // Only the first bold and the new size count. The repeated bold changes nothing, and setting
    // -11 must not count either, so a new font already has that height.
    EXPECT_EQ(changes, 2);
    // Ten points at 96 dots per inch are 10 * 96 / 72 = 13.3 pixels, held as the negative height
    // -13, which converts back to 10.
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Size(), 10);

    TFont copy;
    copy.Assign(&font);
    EXPECT_TRUE(copy == font);
    const TPropInfo* style = TFont::StaticClassInfo().FindProp("Style");
    ASSERT_NE(style, nullptr);
    // A set property is read as a bit mask; fsBold alone is bit 0, hence 1.
    EXPECT_EQ(style->Get(&copy), TPropValue(1LL));
}

} // namespace
