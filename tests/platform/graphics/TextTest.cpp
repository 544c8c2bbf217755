#include "Graphics.h"

#include "Fonts_p.h"
#include "PaintedAt.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Text on a white bitmap in Tahoma -11 (the wine font that `make deps` installs).
class Text : public testing::Test {
protected:
    void SetUp() override {
        canvas().Font().SetColor(clBlack);
        canvas().Brush().SetStyle(bsClear);
    }
    TCanvas& canvas() { return bitmap.Canvas(); }

    // The bounding box of every non-white pixel; empty when nothing was drawn.
    TRect Ink() {
        TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Pixel(x, y) != clWhite)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return IsRectEmpty(box) ? TRect{} : box;
    }

    // Pixels drawn darker than mid grey: heavier strokes give more.
    int Dark() const {
        int dark = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                dark += (bitmap.Pixel(x, y) & 0xFF) < 128;
        return dark;
    }

    // Every pixel, then a white bitmap for the next drawing.
    std::vector<TColor> Snapshot() {
        std::vector<TColor> pixels;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                pixels.push_back(bitmap.Pixel(x, y));
        Clear();
        return pixels;
    }
    void Clear() {
        canvas().Brush().SetColor(clWhite);
        canvas().FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
        canvas().Brush().SetStyle(bsClear);
    }

    TBitmap bitmap{120, 120};
};

TEST_F(Text, ClassicHeightOfTahoma) {
    EXPECT_EQ(canvas().TextHeight("Wg"), 13);
    EXPECT_EQ(canvas().TextExtent("Wg").Y, 13);
    EXPECT_GT(canvas().TextWidth("Wg"), canvas().TextWidth("W"));
    canvas().Font().SetStyle({fsBold});
    EXPECT_EQ(canvas().TextHeight("Wg"), 13);
    // Bitmap-only: its 13-pixel strike serves, measured from its own tables.
    canvas().Font().SetName("MS Sans Serif");
    EXPECT_EQ(canvas().TextHeight("Wg"), 13);
}

// Bold must draw the family's letters with heavier strokes: a face of another design or
// of regular weight under the bold name is what a user sees as the wrong font.
TEST_F(Text, BoldDrawsTheFamilysLettersHeavier) {
    TFont bold;
    bold.SetStyle({fsBold});
    EXPECT_EQ(QFontInfo(HostFont(bold)).family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontInfo(HostFont(bold)).bold());
    canvas().TextOut(0, 0, "Caption Item");
    const int regularDark = Dark(), regularWidth = Ink().Width();
    Clear();
    canvas().Font().SetStyle({fsBold});
    canvas().TextOut(0, 0, "Caption Item");
    const int boldDark = Dark(), boldWidth = Ink().Width();
    EXPECT_GT(boldDark * 10, regularDark * 12) << boldDark << " vs " << regularDark;
    // The same letters, hardly wider: no face of another design.
    EXPECT_LE(boldWidth * 10, regularWidth * 11) << boldWidth << " vs " << regularWidth;
}

// Fonts and measured widths are kept between calls: every change of face, height or
// style, and an Assign, must reach the next measurement and drawing.
TEST_F(Text, KeptMeasurementsFollowFontChanges) {
    const int plain = canvas().TextWidth("Caption");
    canvas().Font().SetHeight(-22);
    const int tall = canvas().TextWidth("Caption");
    EXPECT_GT(tall, plain);
    EXPECT_GT(canvas().TextHeight("Caption"), 13);
    canvas().Font().SetName("MS Sans Serif");
    EXPECT_NE(canvas().TextWidth("Caption"), tall);
    TFont plainTahoma;
    canvas().Font().Assign(&plainTahoma);
    EXPECT_EQ(canvas().TextWidth("Caption"), plain);

    canvas().TextOut(0, 0, "Caption");
    const int drawnPlain = Dark();
    Clear();
    canvas().Font().SetStyle({fsBold});
    canvas().TextOut(0, 0, "Caption");
    EXPECT_GT(Dark(), drawnPlain);
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
    const int lh = canvas().TextHeight("Wg");
    const int word = canvas().TextWidth("word");
    const int pair = canvas().TextWidth("word word");
    struct {
        const char* Text;
        unsigned Flags;
        int Width; // of the rectangle given
        int Lines;
        int ExpectedWidth;
    } const cases[] = {
        {"word word", 0, 10, 1, pair},
        {"word word", DT_WORDBREAK, pair, 1, pair},
        {"word word", DT_WORDBREAK, pair - 1, 2, pair - 1}, // keeps the width
        {"word word word", DT_WORDBREAK, pair, 2, pair},
        {"word\nword", 0, 100, 2, word},
        {"word\nword", DT_SINGLELINE, 100, 1, canvas().TextWidth("word\nword")},
        {"wordword word", DT_WORDBREAK, word, 2, canvas().TextWidth("wordword")}, // overlong
    };
    for (const auto& c : cases) {
        TRect r = Rect(5, 7, 5 + c.Width, 8);
        EXPECT_EQ(DrawText(canvas(), c.Text, r, c.Flags | DT_CALCRECT), c.Lines * lh) << c.Text;
        EXPECT_EQ(r, Rect(5, 7, 5 + c.ExpectedWidth, 7 + c.Lines * lh)) << c.Text;
    }
    TRect empty = Rect(5, 7, 50, 60);
    EXPECT_EQ(DrawText(canvas(), "", empty, DT_CALCRECT | DT_WORDBREAK), lh);
    EXPECT_EQ(empty, Rect(5, 7, 5, 7));
    EXPECT_EQ(Ink(), TRect{});
}

TEST_F(Text, DrawsInsideTheRectangleAndClipsToIt) {
    TRect r = Rect(10, 20, 30, 33);
    DrawText(canvas(), "Wide text that cannot fit", r, 0);
    const TRect ink = Ink();
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 20);
    EXPECT_EQ(ink.Right, 30); // clipped at the right edge
    EXPECT_LE(ink.Bottom, 33);

    TRect wide = Rect(10, 60, 30, 73);
    DrawText(canvas(), "Wide text that cannot fit", wide, DT_NOCLIP);
    EXPECT_GT(Ink().Right, 30);
}

TEST_F(Text, EndEllipsisFitsTheLineIntoTheRectangle) {
    const int full = canvas().TextWidth("Caption too long");
    const int width = full / 2;
    TRect r = Rect(0, 0, width, 13);
    DrawText(canvas(), "Caption too long", r, DT_END_ELLIPSIS | DT_NOCLIP);
    const TRect ink = Ink();
    EXPECT_LE(ink.Right, width);
    EXPECT_GT(ink.Right, width - canvas().TextWidth("..."));

    TRect plain = Rect(0, 40, width, 53);
    DrawText(canvas(), "Caption too long", plain, DT_NOCLIP);
    EXPECT_GT(Ink().Right, width); // without the flag the line runs on
}

// Dots only when the text is wider than the rectangle: at exactly its width the line is
// drawn as without the flag, one pixel less and it ends in dots.
TEST_F(Text, EndEllipsisOnlyWhenTheTextDoesNotFit) {
    const String caption = "Caption";
    const int full = canvas().TextWidth(caption);
    struct {
        int Width;
        bool Cut;
    } const cases[] = {{full + 20, false}, {full, false}, {full - 1, true}};
    for (const auto& c : cases) {
        TRect plain = Rect(0, 0, c.Width, 13);
        DrawText(canvas(), caption, plain, DT_NOCLIP);
        const std::vector<TColor> unflagged = Snapshot();
        TRect r = Rect(0, 0, c.Width, 13);
        DrawText(canvas(), caption, r, DT_END_ELLIPSIS | DT_NOCLIP);
        if (c.Cut) {
            EXPECT_LE(Ink().Right, c.Width);
        }
        EXPECT_EQ(Snapshot() == unflagged, !c.Cut) << "width " << c.Width;
    }
}

TEST_F(Text, FirstOfSeveralAmpersandsMarksTheAccelerator) {
    TRect r = Rect(0, 0, 100, 20);
    DrawText(canvas(), "&a&b", r, 0);
    const std::vector<TColor> several = Snapshot();
    DrawText(canvas(), "&ab", r, 0);
    EXPECT_EQ(Snapshot(), several); // a underlined, b plain
    DrawText(canvas(), "a&b", r, 0);
    EXPECT_NE(Snapshot(), several);
}

TEST_F(Text, AlignmentFlagsPlaceTheLine) {
    const int w = canvas().TextWidth("Hi");
    TRect r = Rect(0, 0, 100, 100);
    DrawText(canvas(), "Hi", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const TRect ink = Ink();
    EXPECT_NEAR(ink.Left, (100 - w) / 2, 1);
    EXPECT_GE(ink.Top, (100 - 13) / 2);
    EXPECT_LE(ink.Bottom, (100 - 13) / 2 + 13);
}

// A line aligned to the bottom of a rectangle shorter than itself starts above the
// rectangle; what lies outside is clipped all the same.
TEST_F(Text, BottomAlignedLineInALowRectangleStaysClipped) {
    // Centred, the line keeps clear of the sides: only its height needs the clip.
    TRect r = Rect(10, 40, 100, 46);
    DrawText(canvas(), "Hg", r, DT_BOTTOM | DT_CENTER | DT_SINGLELINE);
    const TRect ink = Ink();
    ASSERT_FALSE(IsRectEmpty(ink));
    EXPECT_GE(ink.Top, 40);
    EXPECT_LE(ink.Bottom, 46);
}

TEST_F(Text, AmpersandUnderlinesTheNextCharacter) {
    TRect r = Rect(0, 0, 100, 20);
    DrawText(canvas(), "&a", r, 0);
    const TRect underlined = Ink();
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(Rect(0, 0, 120, 120));
    canvas().Brush().SetStyle(bsClear);
    DrawText(canvas(), "a", r, 0);
    const TRect plain = Ink();
    EXPECT_GT(underlined.Bottom, plain.Bottom); // the underline sits below the letter
    EXPECT_EQ(underlined.Top, plain.Top);

    TRect calc = Rect(0, 0, 100, 20);
    DrawText(canvas(), "a&&b", calc, DT_CALCRECT);
    EXPECT_EQ(calc.Right, canvas().TextWidth("a&b"));
    calc = Rect(0, 0, 100, 20);
    DrawText(canvas(), "a&&b", calc, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(calc.Right, canvas().TextWidth("a&&b"));
}

TEST_F(Text, OpaqueBrushFillsTheTextBackground) {
    canvas().Brush().SetColor(clYellow);
    TRect r = Rect(10, 10, 100, 40);
    DrawText(canvas(), "x", r, 0);
    EXPECT_EQ(bitmap.Pixel(10, 10), clYellow);
    EXPECT_EQ(bitmap.Pixel(10, 22), clYellow); // line height 13
    EXPECT_EQ(bitmap.Pixel(10, 23), clWhite);
}

TEST_F(Text, Orientation900RunsBottomToTop) {
    canvas().Font().SetOrientation(900);
    canvas().TextOut(20, 100, "Vertical text");
    const TRect ink = Ink();
    const int length = canvas().TextWidth("Vertical text");
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 20 + 13);
    EXPECT_LE(ink.Bottom, 100);
    EXPECT_GE(ink.Top, 100 - length - 1); // a glyph may overhang its advance by a pixel
    EXPECT_GT(ink.Height(), 3 * ink.Width());

    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(Rect(0, 0, 120, 120));
    canvas().Brush().SetStyle(bsClear);
    TRect r = Rect(40, 110, 40 + length / 2, 123); // along the text: half its length
    DrawText(canvas(), "Vertical text", r, DT_END_ELLIPSIS | DT_NOCLIP);
    const TRect cut = Ink();
    EXPECT_GE(cut.Top, 110 - length / 2);
    EXPECT_LE(cut.Bottom, 110);
    EXPECT_LE(cut.Right, 40 + 13);
}

// On a dense screen glyphs are drawn at device pixels: the ink grows with the square of
// the ratio, and bold stays heavier, in each face the programs use (a bitmap-only face
// included, which has no glyphs at those sizes).
TEST(TextAtDeviceRatio, GlyphsDrawnAtDeviceSizeAndBoldStaysBold) {
    auto ink = [](const char* face, TFontStyles style, qreal ratio) {
        const QImage image = PaintedAt(ratio, {160, 24}, [&](TCanvas& canvas) {
            canvas.Font().SetName(face);
            canvas.Font().SetStyle(style);
            canvas.Brush().SetStyle(bsClear);
            canvas.TextOut(2, 2, "Custom Item 12");
        });
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    for (const char* face : {"Tahoma", "MS Sans Serif"}) {
        const int atOne = ink(face, {}, 1);
        for (qreal ratio : {1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << face << " at " << ratio);
            const int regular = ink(face, {}, ratio);
            EXPECT_GT(regular, atOne * ratio * ratio * 0.8) << regular << " vs " << atOne;
            EXPECT_LT(regular, atOne * ratio * ratio * 1.6) << regular << " vs " << atOne;
            const int bold = ink(face, {fsBold}, ratio);
            EXPECT_GT(bold * 10, regular * 13) << bold << " vs " << regular;
        }
    }
}

} // namespace
