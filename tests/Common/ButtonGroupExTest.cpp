/*
 * Checks the owner-drawn button group by painting into bitmaps and reading pixels back, by
 * recording what its drawing events receive, and by driving its setters and mouse methods
 * directly. Single-button checks call PaintButton on a bitmap pre-filled with a marker colour, so
 * untouched pixels can be told from painted ones; whole-surface checks redirect the group's canvas
 * around PaintControl. Caption geometry is captured through OnDrawText instead of being read from
 * pixels. Many expected numbers rest on defaults: a borderless 200 x 100 client area, 24 x 24
 * buttons, a text indent of 5 and the standard system colours.
 */
#include "Qalix_ButtonGroup.h"

#include "ButtonGridAgreement.h"
#include "GraphUtil.h"
#include "ImgList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr TColor Background = 0x123456; // shows where a paint left pixels alone
constexpr TColor InfoBk = 0xE1FFFF;     // clInfoBk of the system colour table

// A group that counts full repaints, with a few buttons and a plain client area.
class TProbeGroup : public TButtonGroupEx {
public:
    // Removing the border makes the client area exactly 200 x 100, and the tests derive their row
    // and column counts from that size. A test that wants clean pixels to sample empties the
    // caption or leaves captions out of the options.
    explicit TProbeGroup(int items = 0) : TButtonGroupEx(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 200, 100);
        for (int i = 0; i < items; ++i)
            Items()->Add()->SetCaption("Button " + std::to_string(i));
    }
    // Calls made while the base constructor runs don't reach this override, but those from the
    // constructor body above do. A test must therefore zero the counter after setting the group up
    // and just before the action it measures.
    void Invalidate() override {
        ++repaints;
        TButtonGroupEx::Invalidate();
    }
    int repaints = 0;
};

std::unique_ptr<TBitmap> FilledBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    bitmap->Canvas().Brush().SetColor(Background);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// Paints button 0 into a bitmap of the button's size plus margin on every side.
std::unique_ptr<TBitmap> PaintOneButton(TButtonGroupEx& group, TRect rect,
                                        TButtonDrawState state = {}, int margin = 0) {
    // Margin is added at the right and bottom; on the left and top it has to come from the
    // rectangle's own offset. Rect(10, 10, 50, 30) with margin 10 gives a 60 x 40 bitmap with ten
    // free pixels on each side.
    auto bitmap = FilledBitmap(rect.Right + margin, rect.Bottom + margin);
    group.PaintButton(0, bitmap->Canvas(), rect, state);
    return bitmap;
}

// The whole control as the platform paints it.
std::unique_ptr<TBitmap> PaintWhole(TButtonGroupEx& group) {
    auto bitmap = FilledBitmap(group.ClientWidth(), group.ClientHeight());
    // PaintControl draws on the group's own canvas, so that canvas borrows the bitmap's painter
    // first. The paint has to stay between BeginPaint and EndPaint, or it would not land in the
    // bitmap.
    group.Canvas().BeginPaint(bitmap->Canvas().Painter());
    group.PaintControl();
    group.Canvas().EndPaint();
    return bitmap;
}

// The caption rectangle a paint hands to OnDrawText.
TRect CaptionRect(TButtonGroupEx& group, TRect rect, TButtonDrawState state = {}) {
    // These values come back unchanged when OnDrawText never fires, for example with
    // gboShowCaptions switched off, so a missing event shows up as an impossible rectangle.
    TRect captured{-99, -99, -99, -99};
    group.SetOnDrawText(TGrpButtonDrawEvent::FromFunction(
        [&](TObject*, int, TCanvas&, TRect r, TButtonDrawState) { captured = r; }));
    PaintOneButton(group, rect, state);
    // The handler refers to a local of this function, so it has to be taken off before returning;
    // a later paint would otherwise write to a dead variable. Any OnDrawText handler the test had
    // installed is lost as well.
    group.SetOnDrawText({});
    return captured;
}

int DifferingPixels(const TBitmap& a, const TBitmap& b) {
    // Each comparison adds 0 or 1. The loop runs over the size of the first bitmap, so the second
    // must be at least as large.
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            differing += a.Pixel(x, y) != b.Pixel(x, y);
    return differing;
}

// Measures one line with the same sample text throughout, so expectations follow the font that is
// installed instead of a fixed pixel height. One pixel of bitmap is enough because nothing is
// drawn. The cast is there because Assign takes a non-const pointer.
int WgHeight(const TFont& font) {
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(const_cast<TFont*>(&font));
    return scratch.Canvas().TextHeight("Wg");
}

} // namespace

// ---------------------------------------------------------------------------------------
// Colours

TEST(ButtonGroupExPaint, FillsAndEdgesFollowTheState) {
    struct Case {
        TButtonDrawState state;
        TColor fill;
    };
    // The colours are the group's defaults. Focus and a press leave the fill alone, and dragging a
    // selected button keeps the selected colour. Hot together with selected is neither of the two
    // plain colours: 0xEFD3C6 comes back as 0xF0D5C7.
    const Case cases[] = {
        {{}, 0xFFFFFF},
        {{bdsSelected}, InfoBk},
        {{bdsHot}, 0xEFD3C6},
        {{bdsHot, bdsSelected}, 0xF0D5C7}, // the HLS round trip of the hot colour
        {{bdsFocused}, 0xFFFFFF},
        {{bdsDown}, 0xFFFFFF},
        {{bdsDragged, bdsSelected}, InfoBk},
    };
    TProbeGroup group(1);
    group.Items()->Items(0)->SetCaption("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.Bits());
        // In a 40 x 20 button the last pixel is (39, 19). Ring, edge and fill nest one pixel each:
        // the edge runs from (1, 1) to (38, 18) and the fill from (2, 2) to (37, 17), so both
        // opposite corners are sampled.
        const auto b = PaintOneButton(group, Rect(0, 0, 40, 20), c.state);
        EXPECT_EQ(b->Pixel(0, 0), Background) << "the outer ring stays unpainted";
        EXPECT_EQ(b->Pixel(1, 1), clMedGray);
        EXPECT_EQ(b->Pixel(38, 18), clMedGray);
        EXPECT_EQ(b->Pixel(2, 2), c.fill);
        EXPECT_EQ(b->Pixel(37, 17), c.fill);
    }
}

// The focused button shows a dotted frame inside its edge; others show none.
TEST(ButtonGroupExPaint, FocusedButtonShowsADottedFrameInsideItsEdge) {
    TProbeGroup group(1);
    group.Items()->Items(0)->SetCaption("");
    const auto plain = PaintOneButton(group, Rect(0, 0, 40, 20));
    const auto focused = PaintOneButton(group, Rect(0, 0, 40, 20), {bdsFocused});
    const TColor mark = ColorToRGB(clWindowText);
    // Proves that the mark colour comes from the focus frame and is not there anyway.
    EXPECT_NE(plain->Pixel(3, 3), mark);
    // The frame runs from (3, 3) to (36, 16), and a dot falls where x + y is even. The lower left
    // corner (3, 16) has the sum 19 and stays empty, so the dots near it are (4, 16) and (3, 15).
    for (auto [x, y] : {std::pair{3, 3}, {5, 3}, {3, 5}, {36, 16}, {4, 16}, {3, 15}})
        EXPECT_EQ(focused->Pixel(x, y), mark) << x << "," << y;
    // Two gaps between dots, one pixel outside the frame and one in the middle must match the
    // unfocused button.
    for (auto [x, y] : {std::pair{4, 3}, {3, 4}, {2, 2}, {20, 10}})
        EXPECT_EQ(focused->Pixel(x, y), plain->Pixel(x, y)) << x << "," << y;
}

// With clNone as its edge colour a button takes its edge from its current fill, darkened by 50.
// When the fill is clNone too, there is nothing to derive an edge from and the button leaves its
// background untouched.
TEST(ButtonGroupExPaint, EdgeOfClNoneFollowsTheFillAndFillOfClNoneDrawsNothing) {
    TProbeGroup group(1);
    group.Items()->Items(0)->SetCaption("");
    group.SetEdgeButtonColor(clNone);
    auto b = PaintOneButton(group, Rect(0, 0, 40, 20), {bdsHot});
    EXPECT_EQ(b->Pixel(1, 1), GetShadowColor(0xEFD3C6, -50));
    // Without this the check above would also pass if darkening returned the fill colour
    // unchanged.
    EXPECT_NE(b->Pixel(1, 1), 0xEFD3C6);

    // The edge colour is still clNone here, which is why the edge pixel is expected to keep the
    // background as well.
    group.SetRegularButtonColor(clNone);
    b = PaintOneButton(group, Rect(0, 0, 40, 20));
    EXPECT_EQ(b->Pixel(1, 1), Background);
    EXPECT_EQ(b->Pixel(10, 10), Background);
}

TEST(ButtonGroupExPaint, InsertionMarksAreTwoPixelBarsInTheEdgeShadow) {
    // Button at (10,10)-(50,30): inner rectangle (11,11)-(49,29).
    struct Case {
        TButtonDrawState state;
        TRect bar;
    };
    // Right and bottom are exclusive. The side bars lie just outside the inner rectangle, in
    // columns 9 and 10 or 49 and 50; the top and bottom bars straddle its border, one row outside
    // and one inside. Columns 9 and 50 are beyond the button itself, which is why the bitmap needs
    // a margin.
    const Case cases[] = {
        {{bdsInsertLeft}, Rect(9, 11, 11, 29)},
        {{bdsInsertTop}, Rect(11, 10, 49, 12)},
        {{bdsInsertRight}, Rect(49, 11, 51, 29)},
        {{bdsInsertBottom}, Rect(11, 28, 49, 30)},
        {{bdsInsertLeft, bdsInsertBottom}, Rect(9, 11, 11, 29)}, // first flag wins
    };
    TProbeGroup group(1);
    group.Items()->Items(0)->SetCaption("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.Bits());
        const auto b = PaintOneButton(group, Rect(10, 10, 50, 30), c.state, 10);
        // Scans the button and five pixels around it, so a bar that is too long, too thick or
        // drawn twice fails as surely as a missing one. ASSERT stops at the first wrong pixel
        // instead of reporting hundreds.
        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 55; ++x) {
                const bool inBar = PtInRect(c.bar, Point(x, y));
                if (inBar)
                    ASSERT_EQ(b->Pixel(x, y), 0x706A6A) << x << "," << y;
                else
                    ASSERT_NE(b->Pixel(x, y), 0x706A6A) << x << "," << y;
            }
    }
}

TEST(ButtonGroupExPaint, GlassFillBlendsFromGlassColourWithAWhitenedUpperHalf) {
    TProbeGroup group(1);
    group.Items()->Items(0)->SetCaption("");
    group.SetGlassButtonStyle(true);
    group.SetGlassButtonColor(0xC0C0C0);
    // Inner rectangle 6 rows high: the frame covers rows 0 and 5 of the fill.
    const auto b = PaintOneButton(group, Rect(0, 0, 20, 8));
    // The blend brightens downward, as rows 3 and 4 show with 0xDEDEDE and 0xE9E9E9. Rows 1 and 2
    // are nearer the glass colour yet lighter, 0xF5F5F5 and 0xEFEFEF, because the upper half is
    // whitened on top of the blend. The edge colour replaces the fill in the first and last row.
    const TColor rows[] = {clMedGray, 0xF5F5F5, 0xEFEFEF, 0xDEDEDE, 0xE9E9E9, clMedGray};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b->Pixel(8, 1 + i), rows[i]) << "row " << i;
}

TEST(ButtonGroupExPaint, DefaultRegularColourIsTheButtonFaceRaisedBy15) {
    struct Case {
        uint32_t face;
        TColor regular;
    };
    // Raising 0xF0 by 15 just reaches 0xFF. For 0xC0 the result is 0xD0 and not 0xCF, so the rise
    // is not a plain addition to each channel.
    for (const Case& c : {Case{0xF0F0F0, 0xFFFFFF}, Case{0xC0C0C0, 0xD0D0D0}}) {
        // Index 15 is the button face. It has to be set before the group is constructed, since the
        // default is worked out once at that point and then kept.
        SetSysColor(15, c.face);
        TButtonGroupEx group(nullptr);
        EXPECT_EQ(group.RegularButtonColor(), c.regular);
        SetSysColor(15, 0x808080); // later changes do not reach it
        EXPECT_EQ(group.RegularButtonColor(), c.regular);
        // The system colour table is shared by the whole test program, so it is put back before
        // the next round and for later tests that expect the standard colours.
        ResetSysColors();
    }
}

TEST(ButtonGroupExPaint, IndexOutsideTheItemsDrawsNothing) {
    TProbeGroup group(1);
    bool fired = false;
    group.SetOnBeforeDrawButton(TGrpButtonDrawEvent::FromFunction(
        [&](TObject*, int, TCanvas&, TRect, TButtonDrawState) { fired = true; }));
    // One step to either side of index 0, the single valid one. The index is turned down before
    // the first event, so a handler need not expect one that has no item.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        auto b = FilledBitmap(40, 20);
        EXPECT_NO_THROW(group.PaintButton(index, b->Canvas(), Rect(0, 0, 40, 20), {}));
        EXPECT_EQ(b->Pixel(1, 1), Background);
        EXPECT_EQ(b->Pixel(20, 10), Background);
    }
    EXPECT_FALSE(fired);
}

// ---------------------------------------------------------------------------------------
// The surface

TEST(ButtonGroupExPaint, SurfaceShowsButtonsRowByRowAndTheControlColourAround) {
    constexpr TColor surface = 0x00C0FF;
    TProbeGroup group(5); // 200 x 100, buttons 60 x 40: 3 columns, 2 rows
    group.SetColor(surface);
    group.SetButtonWidth(60);
    group.SetButtonHeight(40);
    // Captions are left out so that no text can fall on the sampled pixels.
    group.SetButtonOptions({gboGroupStyle});
    group.SetItemIndex(1);
    // Three columns of 60 end at x = 180 and two rows of 40 end at y = 80. Button 1 starts at x =
    // 60, so its edge is at 61. Five buttons leave the slot from (120, 40) to (179, 79) empty, and
    // (150, 60) lies in its middle.
    const auto b = PaintWhole(group);
    EXPECT_EQ(b->Pixel(5, 5), 0xFFFFFF);
    EXPECT_EQ(b->Pixel(65, 5), InfoBk);
    EXPECT_EQ(b->Pixel(61, 1), clMedGray);
    EXPECT_EQ(b->Pixel(190, 5), surface) << "strip right of the last column";
    EXPECT_EQ(b->Pixel(150, 60), surface) << "the slot after the last button";
    EXPECT_EQ(b->Pixel(5, 90), surface) << "the partly visible row stays blank";
}

// The owner-drawn faces sit inside the slots the hit test uses, in both flows.
TEST(ButtonGroupExPaint, HitTestSlotsAndPaintedFacesAgree) {
    for (const TGrpButtonOptions options :
         {TGrpButtonOptions{gboGroupStyle, gboShowCaptions},
          TGrpButtonOptions{gboGroupStyle, gboShowCaptions, gboFullSize}}) {
        SCOPED_TRACE(options.Contains(gboFullSize) ? "one column" : "columns");
        // 200 x 100 beside the scroll bar: 4 columns of 48 and a strip, 4 rows and a part.
        TProbeGroup group(40);
        // The scroll bar takes 17 of the 217 pixels, leaving 200. Four columns of 48 use 192 and
        // four rows of 22 use 88, so there is an unused strip on the right and a partly visible
        // row at the bottom.
        group.SetWidth(217);
        group.SetButtonWidth(48);
        group.SetButtonHeight(22);
        group.SetButtonOptions(options);
        // Scrolls down by one row, so that the first visible slot no longer belongs to button 0
        // and a mix-up between visible and absolute rows would show.
        group.WMVScroll(SB_THUMBPOSITION, 1);
        // The last argument is the number of fully visible buttons: four rows of one button in the
        // single column, or four rows of four.
        ExpectGridAgrees(group, ButtonFaceInset, options.Contains(gboFullSize) ? 4 : 16);
    }
}

TEST(ButtonGroupExPaint, ControlShorterThanOneRowIsFilledWithButtonFace) {
    TProbeGroup group(3);
    group.SetHeight(20); // buttons are 24 high
    const auto b = PaintWhole(group);
    // No whole row fits, so the group's own colour gives way to the button face over the entire
    // client area, up to its last pixel at (199, 19).
    for (TPoint p : {Point(0, 0), Point(100, 10), Point(199, 19)})
        EXPECT_EQ(b->Pixel(p.X, p.Y), 0xF0F0F0);
}

// ---------------------------------------------------------------------------------------
// Captions and images

TEST(ButtonGroupExPaint, CaptionIsPlacedFromTheMeasuredLineHeight) {
    TProbeGroup group(1);
    const int lh = WgHeight(group.Font());
    struct Case {
        const char* caption;
        int buttonHeight;
        TButtonDrawState state;
        TGrpButtonOptions options;
        TPoint topLeft; // of the caption rectangle
    };
    // The left side is 1 for the inner rectangle, 4 for spacing and 5 for the text indent;
    // gboFullSize adds another 4. The block of lines is centred in the inner height, 58 for a 60
    // pixel button. In the 30 pixel button three lines of, say, 13 would give (28 - 39) / 2 + 1 =
    // -4, which is held at 1.
    const Case cases[] = {
        {"One", 60, {}, {gboShowCaptions}, Point(1 + 4 + 5, (58 - lh) / 2 + 1)},
        {"One\tTwo", 60, {}, {gboShowCaptions}, Point(10, (58 - 2 * lh) / 2 + 1)},
        {"One\tTwo\tThree", 60, {}, {gboShowCaptions}, Point(10, (58 - 3 * lh) / 2 + 1)},
        // Taller than the button: starts at the inner top, never above it.
        {"One\tTwo\tThree", 30, {}, {gboShowCaptions}, Point(10, 1)},
        // Pressed: one pixel right and down.
        {"One", 60, {bdsDown}, {gboShowCaptions}, Point(11, (58 - lh) / 2 + 2)},
        {"One", 60, {}, {gboShowCaptions, gboFullSize}, Point(14, (58 - lh) / 2 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        group.SetButtonOptions(c.options);
        group.Items()->Items(0)->SetCaption(c.caption);
        const TRect t = CaptionRect(group, Rect(0, 0, 120, c.buttonHeight), c.state);
        // Pressing moves the left and top but not the far sides. The right side stays two pixels
        // inside the inner rectangle, 120 - 1 - 2 = 117, and the bottom one pixel inside it.
        EXPECT_EQ(t, Rect(c.topLeft.X, c.topLeft.Y, 117, c.buttonHeight - 2));
    }
}

TEST(ButtonGroupExPaint, WrappedCaptionIsCentredOnItsMeasuredHeight) {
    TProbeGroup group(1);
    const String caption = "several words that need more than one line";
    group.Items()->Items(0)->SetCaption(caption);
    group.SetWordWrap(true);
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(&group.Font());
    // Wrapping depends on the width, so this has to be the width the group measures with. It
    // starts at inner left plus indent, 6, and not at 10 where the text is later drawn; using the
    // drawing rectangle could give a different number of lines.
    TRect measure = Rect(1 + 5, 1, 79 - 2, 79 - 1);
    // DT_CALCRECT draws nothing and returns the height the wrapped text would take.
    const int wrapped = DrawText(scratch.Canvas(), caption, measure, DT_CALCRECT | DT_WORDBREAK);
    ASSERT_GT(wrapped, WgHeight(group.Font())) << "fixture must wrap";

    EXPECT_EQ(CaptionRect(group, Rect(0, 0, 80, 80)).Top, (78 - wrapped) / 2 + 1);
    // The same caption without wrapping counts as one line, however much of it is cut off.
    group.SetWordWrap(false);
    EXPECT_EQ(CaptionRect(group, Rect(0, 0, 80, 80)).Top, (78 - WgHeight(group.Font())) / 2 + 1);
}

// The drawn button equals an empty button with the expected lines drawn by DrawText.
TEST(ButtonGroupExPaint, CaptionLinesSplitAtTabsFirstInTheControlStyleThenPlain) {
    struct Line {
        String text;
        unsigned format;
    };
    struct Case {
        String caption;
        bool wordWrap;
        std::vector<Line> lines;
    };
    const String wrapping = "several words that need more than one line";
    // A caption splits into at most three lines, and the third keeps further tabs, as in "C\tD".
    // With word wrap a caption without tabs wraps as a whole; once there are several lines the
    // first is cut with an ellipsis and the later ones wrap. Empty entries fill up to three so
    // that the code below can index them without checking.
    const Case cases[] = {
        {"Alpha\tBeta\tGamma",
         false,
         {{"Alpha", DT_END_ELLIPSIS}, {"Beta", DT_END_ELLIPSIS}, {"Gamma", DT_END_ELLIPSIS}}},
        {"A\tB\tC\tD",
         false,
         {{"A", DT_END_ELLIPSIS}, {"B", DT_END_ELLIPSIS}, {"C\tD", DT_END_ELLIPSIS}}},
        {"Alpha\tBeta",
         true,
         {{"Alpha", DT_END_ELLIPSIS}, {"Beta", DT_WORDBREAK}, {"", DT_WORDBREAK}}},
        {wrapping, true, {{wrapping, DT_WORDBREAK}, {"", DT_WORDBREAK}, {"", DT_WORDBREAK}}},
        {wrapping,
         false,
         {{wrapping, DT_END_ELLIPSIS}, {"", DT_END_ELLIPSIS}, {"", DT_END_ELLIPSIS}}},
    };
    TProbeGroup group(1);
    // A bold control font makes the first line differ from the later ones, which are drawn in the
    // plain style. With a plain font the test could not tell whether the style was dropped.
    TFont bold;
    bold.SetStyle({fsBold});
    group.SetFont(&bold);
    const int boldHeight = WgHeight(group.Font());
    const int plainHeight = WgHeight(TFont());
    const TRect button = Rect(0, 0, 120, 60);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        group.SetWordWrap(c.wordWrap);
        group.Items()->Items(0)->SetCaption("");
        // Starting from a painted empty button makes edge and fill equal in both bitmaps, so any
        // difference left over comes from the caption.
        auto expected = PaintOneButton(group, button);
        group.Items()->Items(0)->SetCaption(c.caption);
        const auto actual = PaintOneButton(group, button);
        ASSERT_GT(DifferingPixels(*actual, *expected), 100) << "the caption shows";

        TCanvas& canvas = expected->Canvas();
        // With a solid brush the text calls would also paint a box behind the letters and spoil
        // the comparison.
        canvas.Brush().SetStyle(bsClear);
        canvas.Font().Assign(&bold);
        // The block is centred as if each of its lines had the bold height, and the gap of 3 after
        // the first line is not counted. With a bold height of 13, three lines make 39, the top is
        // (58 - 39) / 2 + 1 = 10 and the second line starts at 10 + 13 + 3 = 26.
        int blockHeight = boldHeight;
        if (!c.lines[2].text.empty())
            blockHeight = 3 * boldHeight;
        else if (!c.lines[1].text.empty())
            blockHeight = 2 * boldHeight;
        else if (c.wordWrap) {
            // Measured from x = 6 although the text is drawn from x = 10 below; the group does the
            // same, and the centring matches only if both use this width.
            TRect measure = Rect(6, 1, 117, 58);
            blockHeight = DrawText(canvas, c.lines[0].text, measure, DT_CALCRECT | DT_WORDBREAK);
        }
        int top = (58 - blockHeight) / 2 + 1;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            TRect r = Rect(10, top, 117, 58);
            DrawText(canvas, c.lines[i].text, r, c.lines[i].format);
            // Dropped after the first line has been drawn, and left off for the rest of the
            // caption.
            if (i == 0) canvas.Font().SetStyle({});
            top += i == 0 ? boldHeight + 3 : plainHeight;
        }
        EXPECT_EQ(DifferingPixels(*actual, *expected), 0);
    }
}

TEST(ButtonGroupExPaint, ImageSitsLeftOfTheCaptionAndMovesWhenPressed) {
    TCustomImageList images(nullptr);
    // These pixels are 0xAARRGGBB, so the value is opaque blue, while a TColor keeps blue in its
    // high byte. The list is declared before the group and so outlives it.
    images.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF0000FF)});
    TProbeGroup group(1);
    group.SetImages(&images);
    group.Items()->Items(0)->SetImageIndex(0);
    struct Case {
        TButtonDrawState state;
        TPoint image; // top-left pixel of the image
        int captionLeft;
    };
    // Inner rectangle (1,1)-(59,39): X = 5, IY = (38 - 16) / 2 + 1 = 12.
    const Case cases[] = {
        {{}, Point(4, 12), 5 + 17 + 5},
        {{bdsDown}, Point(5, 13), 6 + 17 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.Bits());
        const auto b = PaintOneButton(group, Rect(0, 0, 60, 40), c.state);
        EXPECT_EQ(b->Pixel(c.image.X, c.image.Y), clBlue);
        // Together with the first pixel this pins all 16 x 16 pixels in place: the far corner must
        // be blue, and the neighbours to the left and above must not.
        EXPECT_EQ(b->Pixel(c.image.X + 15, c.image.Y + 15), clBlue);
        EXPECT_NE(b->Pixel(c.image.X - 1, c.image.Y), clBlue);
        EXPECT_NE(b->Pixel(c.image.X, c.image.Y - 1), clBlue);
        // The image takes its width of 16 plus one pixel before the text indent is added: 5 + 17 +
        // 5 = 27, and one more while pressed.
        EXPECT_EQ(CaptionRect(group, Rect(0, 0, 60, 40), c.state).Left, c.captionLeft);
    }

    // An index outside the list draws nothing and keeps the caption at the image place.
    group.Items()->Items(0)->SetImageIndex(1);
    // The list holds one image, so index 1 is just past its end. No room is reserved for it, and
    // the caption moves back to 5 + 5 = 10.
    EXPECT_NE(PaintOneButton(group, Rect(0, 0, 60, 40))->Pixel(4, 12), clBlue);
    EXPECT_EQ(CaptionRect(group, Rect(0, 0, 60, 40)).Left, 5 + 5);
}

// ---------------------------------------------------------------------------------------
// Drawing events

TEST(ButtonGroupExEvents, DrawButtonReplacesTheOthersExceptWhileDesigning) {
    TProbeGroup group(1);
    std::vector<String> log;
    // The name is captured by value because the returned handler outlives this call, while the log
    // is shared by all handlers so that their order can be compared.
    auto logger = [&](const char* name) {
        return TGrpButtonDrawEvent::FromFunction(
            [&log, &group, name](TObject* sender, int, TCanvas&, TRect, TButtonDrawState) {
                EXPECT_EQ(sender, &group);
                log.push_back(name);
            });
    };
    group.SetOnBeforeDrawButton(logger("before"));
    group.SetOnAfterDrawButton(logger("after"));
    group.SetOnDrawText(logger("text"));
    group.SetOnDrawIcon(TGrpButtonDrawIconEvent::FromFunction(
        [&](TObject*, int, TCanvas&, TRect, TButtonDrawState, int&) { log.push_back("icon"); }));
    group.SetOnDrawButton(logger("button"));

    struct Case {
        bool designing;
        TGrpButtonOptions options;
        std::vector<String> fired;
    };
    // OnDrawButton takes over the whole button at run time but is ignored while designing, where
    // the group paints as usual. The icon event fires even without an image list; the text event
    // needs gboShowCaptions.
    const Case cases[] = {
        {false, {gboShowCaptions}, {"button"}},
        {true, {gboShowCaptions}, {"before", "icon", "text", "after"}},
        {true, {}, {"before", "icon", "after"}},
    };
    for (const Case& c : cases) {
        group.SetDesigning(c.designing);
        group.SetButtonOptions(c.options);
        log.clear();
        const auto b = PaintOneButton(group, Rect(0, 0, 40, 20));
        EXPECT_EQ(log, c.fired);
    }
}

TEST(ButtonGroupExEvents, DrawHooksMayChangeTheItemsWhileTheGroupPaints) {
    using Hook = std::function<void(int)>;
    using DrawSetter = void (TButtonGroupEx::*)(TGrpButtonDrawEvent);
    // Turns a setter into a function that installs a hook, so the same cases can be run through
    // each drawing event. The icon event has an extra parameter and needs its own version below.
    const auto drawHook = [](DrawSetter set) {
        return [set](TButtonGroupEx& g, Hook hook) {
            (g.*set)(TGrpButtonDrawEvent::FromFunction(
                [hook](TObject*, int index, TCanvas&, TRect, TButtonDrawState) { hook(index); }));
        };
    };
    const auto iconHook = [](TButtonGroupEx& g, Hook hook) {
        g.SetOnDrawIcon(TGrpButtonDrawIconEvent::FromFunction(
            [hook](TObject*, int index, TCanvas&, TRect, TButtonDrawState, int&) { hook(index); }));
    };
    using Change = std::function<void(TButtonGroupEx&, int)>;
    const Change deleteIt = [](TButtonGroupEx& g, int index) { g.Items()->Delete(index); };
    const Change clearAll = [](TButtonGroupEx& g, int) { g.Items()->Clear(); };
    const Change addOne = [](TButtonGroupEx& g, int) { g.Items()->Add()->SetCaption("new"); };
    struct Case {
        const char* name;
        std::function<void(TButtonGroupEx&, Hook)> install;
        Change change;
    };
    const Case cases[] = {
        {"before deletes its button", drawHook(&TButtonGroupEx::SetOnBeforeDrawButton), deleteIt},
        {"before clears", drawHook(&TButtonGroupEx::SetOnBeforeDrawButton), clearAll},
        {"icon deletes its button", iconHook, deleteIt},
        {"text clears", drawHook(&TButtonGroupEx::SetOnDrawText), clearAll},
        {"after adds one", drawHook(&TButtonGroupEx::SetOnAfterDrawButton), addOne},
        {"draw button deletes its button", drawHook(&TButtonGroupEx::SetOnDrawButton), deleteIt},
    };
    for (const Case& c : cases) {
        TProbeGroup group(4);
        group.SetButtonOptions({gboShowCaptions});
        std::vector<int> drawn;
        bool changed = false;
        // The last button changes the items, once; no hook may see an index beyond them.
        c.install(group, [&](int index) {
            // A paint that kept the count from before the change would call a hook with an index
            // that no longer exists.
            EXPECT_LT(index, group.Items()->Count()) << c.name;
            drawn.push_back(index);
            // The last button makes the change, when the paint has already gone through the
            // others. The flag keeps the second paint from changing the items again, which would
            // upset the count taken there.
            if (index == 3 && !changed) {
                changed = true;
                c.change(group, index);
            }
        });
        group.repaints = 0;
        EXPECT_NO_THROW(PaintWhole(group)) << c.name;
        // The running paint may show the old items, so the change has to ask for another one.
        EXPECT_GE(group.repaints, 1) << c.name;
        drawn.clear();
        PaintWhole(group);
        // Each hook runs once per button, and all buttons fit in the client area, so the second
        // paint must match the new count: three after a deletion, none after clearing, five after
        // adding.
        EXPECT_EQ(static_cast<int>(drawn.size()), group.Items()->Count()) << c.name;
    }
}

TEST(ButtonGroupExEvents, IconHandlerMovesTheCaptionAndFontIsResetAfterBeforeDraw) {
    TProbeGroup group(1);
    // The handler's offset stands in for the image width, so the caption starts at 5 + 30 + 5 = 40
    // even though the group has no images.
    group.SetOnDrawIcon(TGrpButtonDrawIconEvent::FromFunction(
        [](TObject*, int, TCanvas&, TRect, TButtonDrawState, int& offset) { offset = 30; }));
    group.SetOnBeforeDrawButton(TGrpButtonDrawEvent::FromFunction(
        [](TObject*, int, TCanvas& canvas, TRect, TButtonDrawState) {
            // Settings made here are meant not to reach the caption: the group puts its own font
            // back before the text is drawn, so the text handler sees a height of -11 and not -40.
            canvas.Font().SetHeight(-40);
            canvas.Brush().SetColor(clRed);
        }));
    TFont seen;
    TRect rect;
    group.SetOnDrawText(TGrpButtonDrawEvent::FromFunction(
        [&](TObject*, int, TCanvas& canvas, TRect r, TButtonDrawState) {
            // A copy is taken inside the handler because the canvas font belongs to the paint and
            // may change once the handler returns.
            seen.Assign(&canvas.Font());
            rect = r;
        }));
    auto b = FilledBitmap(60, 40);
    group.PaintButton(0, b->Canvas(), Rect(0, 0, 60, 40), {});
    EXPECT_EQ(rect.Left, 5 + 30 + 5);
    EXPECT_EQ(seen.Height(), -11);
    EXPECT_EQ(b->Canvas().Brush().Color(), clWindow) << "brush ends at the control colour";
}

// ---------------------------------------------------------------------------------------
// Settings

TEST(ButtonGroupExSettings, SettersRepaintAsTheirRulesSay) {
    struct Case {
        const char* name;
        std::function<void(TButtonGroupEx&)> sameValue;
        std::function<void(TButtonGroupEx&)> newValue;
        bool repaintsWhenUnchanged;
    };
    using G = TButtonGroupEx;
    // The marked setters repaint without comparing values; the others do nothing when the value
    // stays the same. Each sameValue sets the default, so changing a default means changing it
    // here too. The regular colour is read back instead, because its default depends on the
    // system's button face.
    const Case cases[] = {
        {"GlassButtonStyle", [](G& g) { g.SetGlassButtonStyle(false); },
         [](G& g) { g.SetGlassButtonStyle(true); }, true},
        {"GlassButtonColor", [](G& g) { g.SetGlassButtonColor(clWhite); },
         [](G& g) { g.SetGlassButtonColor(clRed); }, true},
        {"EdgeButtonColor", [](G& g) { g.SetEdgeButtonColor(clMedGray); },
         [](G& g) { g.SetEdgeButtonColor(clRed); }, true},
        {"TextIndent", [](G& g) { g.SetTextIndent(5); }, [](G& g) { g.SetTextIndent(9); }, true},
        {"WordWrap", [](G& g) { g.SetWordWrap(false); }, [](G& g) { g.SetWordWrap(true); }, true},
        {"OnDrawButton", [](G& g) { g.SetOnDrawButton({}); },
         [](G& g) {
             g.SetOnDrawButton(TGrpButtonDrawEvent::FromFunction(
                 [](TObject*, int, TCanvas&, TRect, TButtonDrawState) {}));
         },
         true},
        {"OnDrawIcon", [](G& g) { g.SetOnDrawIcon({}); },
         [](G& g) {
             g.SetOnDrawIcon(TGrpButtonDrawIconEvent::FromFunction(
                 [](TObject*, int, TCanvas&, TRect, TButtonDrawState, int&) {}));
         },
         true},
        {"HotButtonColor", [](G& g) { g.SetHotButtonColor(0xEFD3C6); },
         [](G& g) { g.SetHotButtonColor(clRed); }, false},
        {"RegularButtonColor", [](G& g) { g.SetRegularButtonColor(g.RegularButtonColor()); },
         [](G& g) { g.SetRegularButtonColor(clRed); }, false},
        {"SelectedButtonColor", [](G& g) { g.SetSelectedButtonColor(clInfoBk); },
         [](G& g) { g.SetSelectedButtonColor(clRed); }, false},
        {"AutoSize", [](G& g) { g.SetAutoSize(false); }, [](G& g) { g.SetAutoSize(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProbeGroup group;
        // Construction and the probe's own setup have already asked for repaints.
        group.repaints = 0;
        c.sameValue(group);
        EXPECT_EQ(group.repaints > 0, c.repaintsWhenUnchanged);
        group.repaints = 0;
        c.newValue(group);
        EXPECT_GT(group.repaints, 0);
    }
}

TEST(ButtonGroupExSettings, WrittenToDescriptionsByTheStoredRules) {
    struct Case {
        const char* property;
        bool writtenByDefault;
        std::function<void(TButtonGroupEx&)> change; // empty: never written
    };
    using G = TButtonGroupEx;
    // The first five are written even when nobody has touched them. For the regular colour this
    // matters when a description is loaded elsewhere, since its default depends on the system
    // colours at construction. The rest are written once they differ from their default.
    const Case cases[] = {
        {"AutoSize", true, [](G& g) { g.SetAutoSize(true); }},
        {"RegularButtonColor", true, [](G& g) { g.SetRegularButtonColor(clRed); }},
        {"SelectedButtonColor", true, [](G& g) { g.SetSelectedButtonColor(clRed); }},
        {"TextIndent", true, [](G& g) { g.SetTextIndent(1); }},
        {"WordWrap", true, [](G& g) { g.SetWordWrap(true); }},
        {"About", false, {}},
        {"Color", false, [](G& g) { g.SetColor(clRed); }},
        {"GlassButtonStyle", false, [](G& g) { g.SetGlassButtonStyle(true); }},
        {"GlassButtonColor", false, [](G& g) { g.SetGlassButtonColor(clRed); }},
        {"EdgeButtonColor", false, [](G& g) { g.SetEdgeButtonColor(clNone); }},
        {"HotButtonColor", false, [](G& g) { g.SetHotButtonColor(clRed); }},
        {"OnDrawButton", false,
         [](G& g) {
             g.SetOnDrawButton(TGrpButtonDrawEvent::FromFunction(
                 [](TObject*, int, TCanvas&, TRect, TButtonDrawState) {}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TButtonGroupEx group(nullptr);
        // An unknown name gives null, so a misspelt or unpublished property stops the test here
        // instead of crashing below.
        const TPropInfo* prop = group.ClassInfo().FindProp(c.property);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->IsWritten(&group), c.writtenByDefault);
        if (c.change) {
            c.change(group);
            EXPECT_TRUE(prop->IsWritten(&group));
        } else {
            // A case without a change function stands for a property that cannot be set, and so
            // never gets into a description.
            EXPECT_TRUE(prop->ReadOnly());
        }
    }
}

TEST(ButtonGroupExSettings, AboutNamesTheControlAndItsVersion) {
    TButtonGroupEx group(nullptr);
    // Looks for parts of the text, so its wording may change freely; a new version number has to
    // be changed here as well.
    EXPECT_NE(group.About().find("TButtonGroupEx"), String::npos);
    EXPECT_NE(group.About().find("1.1"), String::npos);
}

TEST(ButtonGroupExSettings, RegisteredForDescriptions) {
    // Has to come first, as the lookup by name finds classes that have been registered.
    RegisterButtonGroupExClasses();
    const TClassInfo* info = FindClass("TButtonGroupEx");
    ASSERT_NE(info, nullptr);
    // Created without an owner, so nobody else frees it and the test deletes it itself.
    TComponent* created = info->Create(nullptr);
    EXPECT_NE(dynamic_cast<TButtonGroupEx*>(created), nullptr);
    delete created;
}

// ---------------------------------------------------------------------------------------
// Height and input

TEST(ButtonGroupExLayout, AutoSizeFitsTheRowsInsideTheFrame) {
    struct Case {
        int items;
        TBorderStyle border;
        TBevelKind bevel;
        TBevelEdges edges;
        int height;
    };
    // The height is two pixels plus the rows: 7 * 22 + 2 = 156, and 2 with no items. A single
    // border adds 4. A flat bevel adds 2 for the top edge and 2 for the bottom one, while the left
    // edge doesn't count. With a border the bevel adds nothing, so the last case gives 160 and not
    // 164.
    const Case cases[] = {
        {7, bsNone, bkNone, {}, 156},
        {7, bsSingle, bkNone, {}, 160},
        {0, bsNone, bkNone, {}, 2},
        {0, bsSingle, bkNone, {}, 6},
        {7, bsNone, bkFlat, {beTop, beBottom}, 160},
        {7, bsNone, bkFlat, {beTop, beLeft}, 158},
        {7, bsSingle, bkFlat, {beTop, beBottom}, 160}, // the border rule wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.items << " items, border " << c.border << ", bevel " << c.bevel);
        TProbeGroup group(c.items);
        group.SetBorderStyle(c.border);
        group.SetBevelKind(c.bevel);
        group.SetBevelEdges(c.edges);
        // One column puts each item on its own row, so the row count equals the item count.
        group.SetButtonOptions({gboFullSize, gboShowCaptions});
        group.SetButtonHeight(22);
        group.SetAutoSize(true);
        EXPECT_EQ(group.Height(), c.height);
    }
}

TEST(ButtonGroupExLayout, AutoSizeFollowsItemsAndColumns) {
    TProbeGroup group(7); // 200 wide, buttons 24 x 24: 8 columns, one row
    group.SetAutoSize(true);
    EXPECT_EQ(group.Height(), 2 + 24);
    for (int i = 0; i < 10; ++i)
        group.Items()->Add();
    // Seven and ten make 17 buttons, which need three rows of eight. Adding items is enough to
    // update the height; no further call is needed.
    EXPECT_EQ(group.Height(), 2 + 3 * 24);
}

TEST(ButtonGroupExInput, RightClickRecordsTheButtonWithoutSelectingIt) {
    TProbeGroup group(3);
    group.SetButtonOptions({gboGroupStyle, gboShowCaptions, gboFullSize});
    group.SetItemIndex(0);
    // The index starts at 0 and not at -1, so before the first press it does not say that button 0
    // was hit.
    EXPECT_EQ(group.HotButtonIndex(), 0) << "before any press";

    // Rows are 24 high in a single column, so y = 29 falls on button 1.
    group.MouseDown(mbRight, {}, 10, 24 + 5);
    group.MouseUp(mbRight, {}, 10, 24 + 5);
    EXPECT_EQ(group.HotButtonIndex(), 1);
    EXPECT_EQ(group.ItemIndex(), 0);

    // Three rows end at y = 72. A press below them clears the recorded button but leaves the
    // selection as it was.
    group.MouseDown(mbRight, {}, 10, 90); // below the last button
    EXPECT_EQ(group.HotButtonIndex(), -1);
    EXPECT_EQ(group.ItemIndex(), 0);
}

TEST(ButtonGroupExInput, ClickSelectsTheButtonBeforeItsHandlerRuns) {
    TProbeGroup group(3);
    group.SetButtonOptions({gboGroupStyle, gboShowCaptions, gboFullSize});
    // Neither a button index nor the -1 for none, so a handler that never ran cannot pass for one
    // that reported no button.
    int selectedInHandler = -2, clicked = -2;
    group.SetOnButtonClicked(TGrpButtonEvent::FromFunction([&](TObject*, int index) {
        clicked = index;
        selectedInHandler = group.ItemIndex();
    }));
    // The press records the button at y = 53, in the third row, and the release then raises the
    // click. By the time the handler runs, ItemIndex already names the clicked button, so a
    // handler may rely on it.
    group.MouseDown(mbLeft, {}, 10, 2 * 24 + 5);
    EXPECT_EQ(group.HotButtonIndex(), 2);
    group.MouseUp(mbLeft, {}, 10, 2 * 24 + 5);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(selectedInHandler, 2);
}

TEST(ButtonGroupExInput, ClickHandlerChangingTheItemsLeavesTheClickedButtonSelected) {
    struct Case {
        const char* name;
        std::function<void(TButtonGroupEx&)> change;
        int selected; // afterwards
    };
    // Button 2 is clicked. Inserting before it moves the selection to 3 along with the button, and
    // removing it leaves none. Writing the old index back after the handler would select a
    // different button in the first case and one that no longer exists in the other two.
    const Case cases[] = {
        {"inserts before it", [](TButtonGroupEx& g) { g.Items()->Insert(0); }, 3},
        {"deletes it", [](TButtonGroupEx& g) { g.Items()->Delete(2); }, -1},
        {"clears", [](TButtonGroupEx& g) { g.Items()->Clear(); }, -1},
    };
    for (const Case& c : cases) {
        TProbeGroup group(3);
        group.SetButtonOptions({gboGroupStyle, gboShowCaptions, gboFullSize});
        group.SetOnButtonClicked(
            TGrpButtonEvent::FromFunction([&](TObject*, int) { c.change(group); }));
        group.MouseDown(mbLeft, {}, 10, 2 * 24 + 5);
        group.MouseUp(mbLeft, {}, 10, 2 * 24 + 5);
        EXPECT_EQ(group.ItemIndex(), c.selected) << c.name;
    }
}
