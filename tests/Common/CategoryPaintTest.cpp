/*
 * Renders a category button control into bitmaps and checks single pixels, text rectangles and
 * call counts against expected values. A single button is painted straight into a bitmap with a
 * state the test picks, while whole-control tests point the control's canvas at a bitmap and run
 * its paint, which then reaches the buttons through the probe's override. The probe counts button
 * paints and repaint requests across paints, so tests that measure one paint reset the counter
 * first. Rectangles are half-open throughout: the last pixel drawn lies at Right - 1 and Bottom -
 * 1. Expected positions are derived from the font height or caption height where these may vary.
 */
#include "CategoryTestSupport.h"

#include "ColorBlend.h"
#include "GraphUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// No test may use this value as a fill, edge or image colour, or a painted pixel could no longer
// be told from an untouched one.
constexpr TColor Background = 0x123456; // shows where a paint left pixels alone
// The same blue as the picture built in SetUp, in TColor order, where red is the lowest byte.
constexpr TColor ImageColor = clBlue;
constexpr TColor BtnShadow = 0xA0A0A0;  // clBtnShadow of the system colour table
constexpr TColor WindowText = 0x000000; // clWindowText

// Exposes the paint notification and records the buttons painted.
class TPaintProbe : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::Paint;
    using TCategoryButtonsEx::TCategoryButtonsEx;
    // Records before forwarding, because a draw hook run inside the base call may free the button.
    // The call in which a hook changes the model is therefore already counted when the paint
    // stops.
    void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                     TRect rect) override {
        painted.insert(button);
        ++paintCalls;
        TCategoryButtonsEx::PaintButton(button, canvas, state, rect);
    }
    // Counts requests, not paints: the tests call the paint themselves and only check that a
    // change asked for one.
    void Invalidate() override {
        ++fullRepaints;
        TCategoryButtonsEx::Invalidate();
    }
    // Used for identity only. The pointers are not owned and may refer to buttons that a hook has
    // since deleted, so they must not be dereferenced.
    std::set<TButtonItem*> painted;
    // Unlike the set, this also counts a button painted twice, so it can show that none was
    // repeated.
    int paintCalls = 0;
    int fullRepaints = 0;
};

// The caller owns the bitmap. The fill leaves the canvas brush on Background, so painting code
// that needs another colour has to set it.
std::unique_ptr<TBitmap> FilledBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    bitmap->Canvas().Brush().SetColor(Background);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// The client area as the platform's paint cycle draws it.
std::unique_ptr<TBitmap> PaintWhole(TPaintProbe& control) {
    // The bitmap has exactly the client size, so its pixel coordinates are client coordinates and
    // can be compared with GetItemRect directly.
    auto bitmap = FilledBitmap(control.ClientWidth(), control.ClientHeight());
    TCanvas& canvas = control.Canvas();
    // Redirects the control's own canvas to the bitmap's painter. Font and brush are set after
    // this and before Paint, so the paint starts from the control's font and colour.
    canvas.BeginPaint(bitmap->Canvas().Painter());
    canvas.Font().Assign(&control.Font());
    canvas.Brush().SetColor(control.Color());
    control.Paint();
    // The painter belongs to the bitmap, so the canvas lets go of it before the bitmap is handed
    // to the caller.
    canvas.EndPaint();
    return bitmap;
}

class CategoryPaint : public testing::Test {
protected:
    TPaintProbe control{nullptr};
    TCustomImageList images{nullptr};

    void SetUp() override {
        // One opaque 16 by 16 picture, here in ARGB order, so 0 is the only valid image index.
        // Being a single solid colour, it can be located by testing its corner pixels.
        images.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF0000FF)});
        control.SetColor(clWhite);
    }

    // Each call adds a new category holding one button. The control keeps the button, so the
    // pointer is good only until the button or its category is deleted.
    TButtonItem* AddButton() { return AddCategory(control, 1)->Items()->Items(0); }

    // Button painted alone into a bitmap with a margin round it.
    std::unique_ptr<TBitmap> PaintOne(TButtonItem* button, TRect r, TButtonDrawState state = {}) {
        // The margin lies to the right and below only; on the left and top it is whatever r.Left
        // and r.Top leave. Marks drawn outside the button thus stay inside the bitmap when r
        // starts away from the origin.
        auto bitmap = FilledBitmap(r.Right + 4, r.Bottom + 4);
        // Calls the button painting directly, so the state comes from the test and not from the
        // control's selection or focus.
        control.PaintButton(button, bitmap->Canvas(), state, r);
        return bitmap;
    }

    // The caption rectangle the paint hands to OnDrawText.
    TRect TextRect(TButtonItem* button, TRect r, TButtonDrawState state = {}) {
        // A rectangle no layout would give, so a paint that never raises the event fails the
        // comparison.
        TRect captured{-99, -99, -99, -99};
        control.SetOnDrawText(TCatButtonDrawEvent::FromFunction(
            [&](TObject*, TButtonItem*, TCanvas*, TRect t, TButtonDrawState) { captured = t; }));
        PaintOne(button, r, state);
        // The handler refers to a local variable, so it has to be removed before this function
        // returns. This also drops any text handler the test had installed earlier.
        control.SetOnDrawText({});
        return captured;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// One button

TEST_F(CategoryPaint, ButtonWorkedExamplePlacesImageAndText) {
    // Exists only to measure text: the expected text top is worked out from the measured height
    // instead of being tied to one font.
    TBitmap scratch(1, 1);
    const int wg = scratch.Canvas().TextHeight("Wg");
    control.SetImages(&images);
    control.SetButtonWidth(100);
    TButtonItem* button = AddButton();
    button->SetImageIndex(0);
    const TRect r = Rect(4, 20, 104, 44);
    struct Case {
        const char* name;
        TButtonDrawState state;
        TPoint image;
        TRect text;
    };
    // R = (5, 21, 103, 43): image at (R.Left + 3, R.Top + (22 - 16) / 2).
    const int ty = 21 + (22 - wg) / 2;
    // Plain: the text starts at 5 + 4 + 16 + 1 = 26 and ends 2 short of R on the right and bottom,
    // at 101 and 41. Pressed and hot shifts the left and top by one but leaves the right and
    // bottom where they are. Focused shrinks R to (6, 22, 102, 42), which moves the text's right
    // and bottom to 100 and 40, while the image top stays at 22 + (20 - 16) / 2 = 24.
    const Case cases[] = {
        {"plain", {}, Point(8, 24), Rect(26, ty, 101, 41)},
        // Only a pressed button that is also hot moves its contents.
        {"down", {bdsHot, bdsDown}, Point(9, 25), Rect(27, ty + 1, 101, 41)},
        // The focus frame takes one more pixel, and the contents follow it inward.
        {"focused", {bdsFocused}, Point(9, 24), Rect(27, 22 + (20 - wg) / 2, 100, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = PaintOne(button, r, c.state);
        // Opposite corners inside and two neighbours outside fix the position: for the plain case
        // (8, 24) and (23, 39) are image, (7, 24) and (8, 23) are not.
        EXPECT_EQ(b->Pixel(c.image.X, c.image.Y), ImageColor);
        EXPECT_EQ(b->Pixel(c.image.X + 15, c.image.Y + 15), ImageColor);
        EXPECT_NE(b->Pixel(c.image.X - 1, c.image.Y), ImageColor);
        EXPECT_NE(b->Pixel(c.image.X, c.image.Y - 1), ImageColor);
        EXPECT_EQ(TextRect(button, r, c.state), c.text);
    }
    // With a height of 13 the top is 21 + (22 - 13) / 2 = 25, using integer division. Other font
    // heights skip this fixed number and rely on the computed cases above.
    if (wg == 13) { // as published
        EXPECT_EQ(TextRect(button, r), Rect(26, 25, 101, 41));
    }
}

TEST_F(CategoryPaint, ImagesTakeRoomOnlyWhenValidAndOnDrawIconKeepsTheirRoom) {
    control.SetImages(&images);
    TButtonItem* button = AddButton();
    button->SetImageIndex(0);
    // The list holds one picture, so 7 is out of range. The third image must then move up into the
    // second place rather than leave a hole.
    button->SetSecondImageIndex(7); // outside the list: no room
    button->SetThirdImageIndex(0);
    button->SetImageSpacing(3);
    const TRect r = Rect(0, 0, 100, 24);
    // Two valid images: the second one starts after the first plus the spacing.
    auto b = PaintOne(button, r);
    // The first image covers columns 4 to 19, the gap 20 to 22, and the next image begins at 23.
    // Column 21 therefore has to be free of image colour.
    EXPECT_EQ(b->Pixel(4 + 16 + 3, 4), ImageColor);
    EXPECT_NE(b->Pixel(4 + 16 + 1, 4), ImageColor);
    // 1 + 4 + 2 * 19 = 43: the edge, the left padding, and two images each followed by its
    // spacing.
    EXPECT_EQ(TextRect(button, r).Left, 1 + 4 + 2 * (16 + 3));

    int iconCalls = 0;
    control.SetOnDrawIcon(TCatButtonDrawIconEvent::FromFunction(
        [&](TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState, int& offset) {
            ++iconCalls;
            // A large value makes the point visible: if the offset were applied, the text would
            // not stay at 43 below.
            offset = 50; // not used
        }));
    b = PaintOne(button, r);
    // The event comes once for the button, not once for each valid image, and it replaces the
    // drawing of both.
    EXPECT_EQ(iconCalls, 1);
    EXPECT_NE(b->Pixel(4, 4), ImageColor);
    EXPECT_EQ(TextRect(button, r).Left, 1 + 4 + 2 * (16 + 3));

    // Without an image list the indexes take no room.
    control.SetOnDrawIcon({});
    control.SetImages(nullptr);
    EXPECT_EQ(TextRect(button, r).Left, 1 + 4);
}

TEST_F(CategoryPaint, FillAndEdgeFollowTheState) {
    constexpr TColor hot = 0xEFD3C6, selected = 0x80C080, regular = 0xF8F8F8, edge = 0x404040;
    control.SetHotButtonColor(hot);
    control.SetSelectedButtonColor(selected);
    control.SetRegularButtonColor(regular);
    TButtonItem* button = AddButton();
    button->SetCaption("");
    struct Case {
        const char* name;
        TColor edgeSetting;
        TButtonDrawState state;
        TColor fill, edge;
    };
    // Hot takes precedence over selected: the shade is made from the hot colour, and the selected
    // colour plays no part.
    const TColor hotSelected = GetShadowColor(hot, -10);
    // A set edge colour is used in each state. With clNone the edge is a shade of the fill, except
    // that a focused button takes it from the selected colour although its fill stays regular.
    const Case cases[] = {
        {"regular", edge, {}, regular, edge},
        {"hot", edge, {bdsHot}, hot, edge},
        {"hot and selected", edge, {bdsHot, bdsSelected}, hotSelected, edge},
        {"selected", edge, {bdsSelected}, selected, edge},
        {"focused", edge, {bdsFocused}, regular, edge},
        {"regular, edge from fill", clNone, {}, regular, GetShadowColor(regular, -50)},
        {"hot, edge from fill", clNone, {bdsHot}, hot, GetShadowColor(hot, -50)},
        {"focused, edge of the selection",
         clNone,
         {bdsFocused},
         regular,
         GetShadowColor(selected, -50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control.SetEdgeButtonColor(c.edgeSetting);
        const auto b = PaintOne(button, Rect(0, 0, 40, 20), c.state);
        EXPECT_EQ(b->Pixel(0, 0), Background); // the outer ring is left alone
        // The button (0, 0, 40, 20) loses one pixel on each side, giving (1, 1, 39, 19), so (1, 1)
        // and (38, 18) are the first and last edge pixels.
        EXPECT_EQ(b->Pixel(1, 1), c.edge);
        EXPECT_EQ(b->Pixel(38, 18), c.edge);
        const bool focused = c.state.Contains(bdsFocused);
        // The focus frame is drawn in the edge colour one pixel further in.
        EXPECT_EQ(b->Pixel(2, 2), focused ? c.edge : c.fill);
        EXPECT_EQ(b->Pixel(3, 3), c.fill);
    }
    // Hot and selected is a darker shade of hot.
    EXPECT_LT(GetRValue(hotSelected) + GetGValue(hotSelected) + GetBValue(hotSelected),
              GetRValue(hot) + GetGValue(hot) + GetBValue(hot));

    // A fill of clNone neither fills nor frames.
    control.SetRegularButtonColor(clNone);
    const auto b = PaintOne(button, Rect(0, 0, 40, 20));
    EXPECT_EQ(b->Pixel(1, 1), Background);
    EXPECT_EQ(b->Pixel(10, 10), Background);
}

TEST_F(CategoryPaint, GlassButtonWhitensItsUpperHalf) {
    control.SetGlassButtonStyle(true);
    control.SetGlassButtonColor(0xC0C0C0);
    control.SetRegularButtonColor(clWhite);
    control.SetButtonOptions({});
    TButtonItem* button = AddButton();
    // Inner rectangle 6 rows high: the rows of the shared glass fill, framed by the edge.
    const auto b = PaintOne(button, Rect(0, 0, 20, 8));
    // The inner rectangle covers rows 1 to 6, and rows 1 and 6 are edge. Row 2 is nearly white,
    // row 4 drops to about halfway between white and the glass colour, and row 5 lightens again,
    // so these probes tell the highlight from the lower half.
    EXPECT_EQ(b->Pixel(1, 1), 0xA4A0A0);
    EXPECT_EQ(b->Pixel(5, 2), 0xF5F5F5);
    EXPECT_EQ(b->Pixel(5, 4), 0xDEDEDE);
    EXPECT_EQ(b->Pixel(5, 5), 0xE9E9E9);
}

// Glass fills are kept as prepared pictures: each repaint after a change of colour or
// size shows the new rows, never a picture kept from before.
TEST_F(CategoryPaint, GlassRepaintsFollowColourAndSize) {
    control.SetGlassButtonStyle(true);
    control.SetRegularButtonColor(clWhite);
    control.SetButtonOptions({});
    TButtonItem* button = AddButton();
    // The order matters. Neighbouring cases change only the colour or only the height, and the
    // last returns to the first pair after others came between. A picture looked up by colour
    // alone or by size alone would show a stale row in one of them.
    struct {
        TColor Glass;
        int Height, Y, Weight; // the pixel row and its blend weight below the highlight
    } const cases[] = {
        {0xC0C0C0, 8, 4, 128},  {0x808080, 8, 4, 128},  {0x0000FF, 8, 4, 128},
        {0x0000FF, 10, 6, 159}, {0xC0C0C0, 10, 6, 159}, {0xC0C0C0, 8, 4, 128},
    };
    for (const auto& c : cases) {
        control.SetGlassButtonColor(c.Glass);
        const auto b = PaintOne(button, Rect(0, 0, 20, c.Height));
        EXPECT_EQ(b->Pixel(5, c.Y), BlendColors(clWhite, c.Glass, c.Weight, CategoryButtonsSite))
            << std::hex << c.Glass << " height " << std::dec << c.Height;
    }
}

TEST_F(CategoryPaint, InsertionMarksAreBarsInTheDarkenedEdge) {
    constexpr TColor edge = 0xA4A0A0;
    control.SetEdgeButtonColor(edge);
    TButtonItem* button = AddButton();
    // The marks are darker than the edge itself, so a bar pixel cannot be mistaken for the
    // button's normal frame.
    const TColor bar = GetShadowColor(edge, -50);
    // Button (10, 10, 50, 30): R = (11, 11, 49, 29).
    struct Case {
        const char* name;
        TButtonDrawState state;
        TRect bar;
    };
    // The bars are two pixels thick. The left and right ones lie wholly outside R, so columns 9
    // and 50 fall outside the button; the top and bottom ones straddle R's border and stay within
    // the button, at rows 10 to 11 and 28 to 29.
    const Case cases[] = {
        {"left", {bdsInsertLeft}, Rect(9, 11, 11, 29)},
        {"top", {bdsInsertTop}, Rect(11, 10, 49, 12)},
        {"right", {bdsInsertRight}, Rect(49, 11, 51, 29)},
        {"bottom", {bdsInsertBottom}, Rect(11, 28, 49, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = PaintOne(button, Rect(10, 10, 50, 30), c.state);
        // Two opposite corners in the bar colour and one neighbour beyond each of the four sides
        // pin the rectangle down to the pixel.
        EXPECT_EQ(b->Pixel(c.bar.Left, c.bar.Top), bar);
        EXPECT_EQ(b->Pixel(c.bar.Right - 1, c.bar.Bottom - 1), bar);
        EXPECT_NE(b->Pixel(c.bar.Left - 1, c.bar.Top), bar);
        EXPECT_NE(b->Pixel(c.bar.Right, c.bar.Bottom - 1), bar);
        EXPECT_NE(b->Pixel(c.bar.Left, c.bar.Top - 1), bar);
        EXPECT_NE(b->Pixel(c.bar.Right - 1, c.bar.Bottom), bar);
    }
}

TEST_F(CategoryPaint, DrawingEventsWrapOrReplaceTheDefaultPainting) {
    TButtonItem* button = AddButton();
    std::vector<String> calls;
    // Builds a handler that logs its name, or a marked name when the rectangle differs. One
    // comparison of the list then checks order, number of calls and rectangle together.
    auto record = [&calls](const char* name, TRect expected) {
        return TCatButtonDrawEvent::FromFunction(
            [&calls, name, expected](TObject*, TButtonItem*, TCanvas*, TRect r, TButtonDrawState) {
                calls.push_back(r == expected ? name : String(name) + " with a wrong rect");
            });
    };
    const TRect r = Rect(0, 0, 40, 20);
    control.SetOnBeforeDrawButton(record("before", r));
    control.SetOnAfterDrawButton(record("after", r));
    PaintOne(button, r);
    EXPECT_EQ(calls, (std::vector<String>{"before", "after"}));

    // OnDrawButton takes over, except in design mode.
    calls.clear();
    // The before and after handlers stay installed, so a list holding only "draw" shows that these
    // events are skipped along with the default painting.
    control.SetOnDrawButton(record("draw", r));
    auto b = PaintOne(button, r);
    EXPECT_EQ(calls, (std::vector<String>{"draw"}));
    EXPECT_EQ(b->Pixel(1, 1), Background);
    calls.clear();
    control.SetDesigning(true);
    b = PaintOne(button, r);
    EXPECT_EQ(calls, (std::vector<String>{"before", "after"}));
    // The default edge colour is back, so design mode ignores the replacing handler and paints the
    // button itself.
    EXPECT_EQ(b->Pixel(1, 1), 0xA4A0A0);
}

// ---------------------------------------------------------------------------------------
// Categories

TEST_F(CategoryPaint, SelectedCategoryIsFlatWithFrameCornersAndOutline) {
    control.SetButtonOptions({boGradientFill, boShowCaptions});
    control.SetSelectedButtonColor(0xC0C0FF);
    ShowWithClient(control, 200, 150);
    const int ch = control.CaptionHeight();
    TButtonCategory* category = AddCategory(control, 3, "");
    category->SetColor(0x00FF00);
    category->SetGradientColor(0x0000FF);
    AddCategory(control, 2, "")->SetColor(0x00FF00);
    control.SelectItem(category);
    const auto b = PaintWhole(control);

    // Frame (2, 1, 198, e - 1); header band (2, 1, 198, 1 + ch + 3).
    constexpr TColor c = 0xC0C0FF;
    const int headerBottom = 1 + ch + 3;
    // Two columns far apart have the same colour, which a horizontal gradient from green to red
    // could not give.
    EXPECT_EQ(b->Pixel(150, headerBottom + 5), c); // flat despite the gradient option
    EXPECT_EQ(b->Pixel(195, headerBottom + 5), c);
    const TColor frame = GetShadowColor(c, -75);
    // The frame starts one pixel inside the header band at the left and top, at (3, 2), but lies
    // on the band's last column, 197, and last row, headerBottom - 1.
    EXPECT_EQ(b->Pixel(3, 2), frame);
    EXPECT_EQ(b->Pixel(197, 2), frame);
    EXPECT_EQ(b->Pixel(3, headerBottom - 1), frame);
    EXPECT_EQ(b->Pixel(100, headerBottom - 1), frame);
    EXPECT_EQ(b->Pixel(100, headerBottom), c);
    // Corners in the control's colour, the outline in the fill darkened by 10.
    EXPECT_EQ(b->Pixel(2, 1), clWhite);
    EXPECT_EQ(b->Pixel(3, 1), clWhite);
    EXPECT_EQ(b->Pixel(2, 2), clWhite);
    // Only two corner pixels are cut on this side, against three on the left, because (197, 2)
    // already belongs to the header frame.
    EXPECT_EQ(b->Pixel(196, 1), clWhite);
    EXPECT_EQ(b->Pixel(197, 1), clWhite);
    const TColor outline = GetShadowColor(c, -10);
    EXPECT_EQ(b->Pixel(4, 1), outline);
    EXPECT_EQ(b->Pixel(195, 1), outline);
    EXPECT_EQ(b->Pixel(2, 4), outline);

    // The second category, not selected, shows its gradient to the control's colour.
    const TRect second = control.GetCategoryBounds(control.Categories()->Items(1), false);
    const int y = second.Top + ch + 6;
    // Green is full at both ends of the gradient from 0x00FF00 to white, so the red channel tells
    // them apart: near 0 at the left and near 255 at the right.
    EXPECT_EQ(GetGValue(b->Pixel(second.Left + 1, y)), 0xFF);
    EXPECT_LT(GetRValue(b->Pixel(second.Left + 1, y)), 8);
    EXPECT_GT(GetRValue(b->Pixel(second.Right - 3, y)), 240);
    EXPECT_NE(b->Pixel(100, second.Top + 1), frame);
}

TEST_F(CategoryPaint, CollapsedCategoryShowsTheSelectionOfAHiddenButton) {
    control.SetButtonOptions({boShowCaptions});
    ShowWithClient(control, 200, 150);
    TButtonCategory* category = AddCategory(control, 3, "");
    category->SetColor(0x00FF00);
    // A button is selected here, not the category. While the category is open the button can show
    // this itself, so the header has no frame; row 2 is where the top of that frame would be.
    control.SelectItem(category->Items()->Items(1));
    // The shade comes from the category's own colour, unlike a selected category, whose fill and
    // frame come from the selected button colour.
    const TColor frame = GetShadowColor(0x00FF00, -75);
    EXPECT_NE(PaintWhole(control)->Pixel(100, 2), frame);
    category->SetCollapsed(true);
    EXPECT_EQ(PaintWhole(control)->Pixel(100, 2), frame);
}

TEST_F(CategoryPaint, CaptionOnlyBorderFillsTheHeaderBandAlone) {
    control.SetButtonOptions({boShowCaptions, boCaptionOnlyBorder});
    ShowWithClient(control, 200, 150);
    TButtonCategory* category = AddCategory(control, 2, "");
    category->SetColor(0x00FF00);
    const auto b = PaintWhole(control);
    const int ch = control.CaptionHeight();
    EXPECT_EQ(b->Pixel(100, 1 + ch), 0x00FF00);
    // Right of the two buttons lies the control's background.
    EXPECT_EQ(b->Pixel(150, ch + 10), clWhite);
}

TEST_F(CategoryPaint, ExpandSignsChevronOrPlusMinus) {
    ShowWithClient(control, 200, 150);
    TButtonCategory* category = AddCategory(control, 2, "");
    category->SetColor(clWhite);
    TButtonCategory* empty = AddCategory(control, 0, "");
    empty->SetColor(clWhite);
    // Sign box of the first category at (4, 3): R = frame (2, 1, ...).
    const int x = 4, y = 3;
    struct Case {
        const char* name;
        bool collapsed;
        TCatButtonOptions options;
        std::vector<TPoint> inked;
        TColor ink;
        std::vector<TPoint> blank;
    };
    // The collapsed flag turns the sign and the options choose its kind. Blank points lie in the
    // gaps between strokes or just past their ends: the down chevron inks column x + 7 at y + 5, y
    // + 6, y + 9 and y + 10, so y + 7 must stay clear. The horizontal stroke of the minus ends at
    // x + 8, leaving x + 9 free before the box's side at x + 10.
    const Case cases[] = {
        // Down: polylines from (x+4, py) through (x+7, py+3) for py = y+2, y+3, y+6, y+7.
        {"chevron down",
         false,
         {boShowCaptions},
         {Point(x + 4, y + 2), Point(x + 7, y + 5), Point(x + 10, y + 3), Point(x + 7, y + 9)},
         BtnShadow,
         {Point(x + 7, y + 7), Point(x + 11, y + 1)}},
        // Right: polylines from (px, y+3) through (px+3, y+6) for px = x+3, x+4, x+7, x+8.
        {"chevron right",
         true,
         {boShowCaptions},
         {Point(x + 3, y + 3), Point(x + 6, y + 6), Point(x + 4, y + 8), Point(x + 11, y + 6)},
         BtnShadow,
         {Point(x + 9, y + 6), Point(x + 6, y + 2)}},
        {"minus",
         false,
         {boShowCaptions, boUsePlusMinus},
         {Point(x + 4, y + 6), Point(x + 8, y + 6)},
         WindowText,
         {Point(x + 6, y + 4), Point(x + 6, y + 8)}},
        {"plus",
         true,
         {boShowCaptions, boUsePlusMinus},
         {Point(x + 4, y + 6), Point(x + 8, y + 6), Point(x + 6, y + 4), Point(x + 6, y + 8)},
         WindowText,
         {Point(x + 6, y + 9), Point(x + 9, y + 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole option set is replaced, so nothing carries over from the case before.
        control.SetButtonOptions(c.options);
        category->SetCollapsed(c.collapsed);
        const auto b = PaintWhole(control);
        for (TPoint p : c.inked)
            EXPECT_EQ(b->Pixel(p.X, p.Y), c.ink) << p.X << "," << p.Y;
        for (TPoint p : c.blank)
            EXPECT_NE(b->Pixel(p.X, p.Y), c.ink) << p.X << "," << p.Y;
        // The box is drawn in the shadow colour while the sign inside it uses the text colour, so
        // the two need separate checks.
        if (c.options.Contains(boUsePlusMinus)) { // the box (x+2, y+2, x+11, y+11)
            EXPECT_EQ(b->Pixel(x + 2, y + 2), BtnShadow);
            EXPECT_EQ(b->Pixel(x + 10, y + 10), BtnShadow);
            EXPECT_EQ(b->Pixel(x + 3, y + 3), clWhite);
        }
        // The empty category below shows no sign at all.
        const int ey = empty->StartPos() + 1 + 2;
        for (int dy = 0; dy < 13; ++dy)
            for (int dx = 0; dx < 13; ++dx)
                EXPECT_EQ(b->Pixel(x + dx, ey + dy), clWhite);
    }
}

TEST_F(CategoryPaint, VerticalCaptionRunsUpTheBandAndNarrowsTheButtons) {
    control.SetEdgeButtonColor(0x404040);
    ShowWithClient(control, 200, 150);
    const int ch = control.CaptionHeight();
    // Fifteen buttons make the category tall enough for the caption to run along its side.
    TButtonCategory* category = AddCategory(control, 15, "Caption");
    category->SetColor(clWhite);
    category->SetTextColor(clBlack);
    auto b = PaintWhole(control);

    // The dark ink lies in the band left of the buttons, taller than wide.
    TRect ink{1000, 1000, -1, -1};
    // Ink is a pixel whose channels add up to less than 300. The expand sign at 0xA0A0A0 gives 480
    // and is ignored, but a button edge at 0x404040 gives 192 and would count, so the scan must
    // not run far past the band.
    for (int y = 0; y < category->EndPos(); ++y)
        for (int x = 0; x < ch + 8; ++x)
            if (const TColor p = b->Pixel(x, y); GetRValue(p) + GetGValue(p) + GetBValue(p) < 300) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    // The box starts inverted, so its right side is still -1 when no dark pixel was found. Without
    // this stop the following limits would be tested against meaningless numbers.
    ASSERT_GE(ink.Right, 0) << "no caption drawn";
    EXPECT_GE(ink.Left, 3);
    EXPECT_LE(ink.Right, 3 + ch);
    EXPECT_GT(ink.Height(), ink.Width());

    // Buttons stand 3 pixels narrower than their slots: edge at slot right - 5.
    const TRect slot = control.GetItemRect(category->Items()->Items(0));
    // A button as wide as its slot has its right edge at slot.Right - 2, one for the outer ring
    // and one for the exclusive bound. Three pixels narrower puts it at slot.Right - 5.
    EXPECT_EQ(b->Pixel(slot.Right - 5, slot.Top + 5), 0x404040);
    EXPECT_EQ(b->Pixel(slot.Right - 2, slot.Top + 5), clWhite);

    // With this option the button gets its full width back, so the edge returns to slot.Right - 2.
    control.SetButtonOptions(control.ButtonOptions() + TCatButtonOptions{boCaptionOnlyBorder});
    b = PaintWhole(control);
    EXPECT_EQ(b->Pixel(slot.Right - 2, slot.Top + 5), 0x404040);
}

TEST_F(CategoryPaint, CategoryImagesPrecedeAHorizontalCaption) {
    control.SetButtonOptions({boShowCaptions});
    control.SetCategoryImages(&images);
    ShowWithClient(control, 200, 150);
    // The expected row below uses 18, so the test stops here if the font makes the caption taller.
    ASSERT_EQ(control.CaptionHeight(), 18); // the image height + 2 wins over the text
    TButtonCategory* category = AddCategory(control, 1, "");
    category->SetColor(clWhite);
    // Only the second and fifth images are set, yet they stand side by side: unset ones take no
    // room. The first covers columns 19 to 34 and the next starts at 39, leaving 38 in the gap.
    category->SetSecondImageIndex(0);
    category->SetFifthImageIndex(0);
    category->SetImageSpacing(4);
    const auto b = PaintWhole(control);
    // ix = R.Left + 17 = 19, iy = F.Top + 1 + (18 - 16) / 2 = 3.
    EXPECT_EQ(b->Pixel(19, 3), ImageColor);
    EXPECT_NE(b->Pixel(18, 3), ImageColor);
    EXPECT_EQ(b->Pixel(19 + 16 + 4, 3), ImageColor);
    EXPECT_NE(b->Pixel(19 + 16 + 3, 3), ImageColor);
}

TEST_F(CategoryPaint, BackgroundGradientRunsFromColorToTheGradientColour) {
    ShowWithClient(control, 200, 150);
    auto b = PaintWhole(control);
    // Without a gradient colour the background is flat up to its last pixel. No category is added,
    // so nothing covers the probed points.
    EXPECT_EQ(b->Pixel(199, 149), clWhite);
    control.SetColor(clBlack);
    control.SetBackgroundGradientColor(clWhite);
    b = PaintWhole(control);
    EXPECT_EQ(b->Pixel(0, 100), clBlack);
    // The far end is checked with a limit, as the last column need not reach the end colour
    // exactly.
    EXPECT_GT(GetRValue(b->Pixel(199, 100)), 240);
    control.SetBackgroundGradientDirection(gdVertical);
    b = PaintWhole(control);
    EXPECT_EQ(b->Pixel(100, 0), clBlack);
    EXPECT_GT(GetRValue(b->Pixel(100, 149)), 240);
}

TEST_F(CategoryPaint, PaintWalksOnlyTheCategoriesInView) {
    ShowWithClient(control, 200, 150);
    for (int i = 0; i < 40; ++i)
        AddCategory(control, 10);
    // Scrolling to the middle leaves categories hidden both above and below, so the walk has to
    // start late as well as stop early.
    control.ScrollBy(SB_THUMBPOSITION, control.ScrollMax() / 2);
    PaintWhole(control);
    // Guards against a paint that draws nothing.
    ASSERT_FALSE(control.painted.empty());
    for (int c = 0; c < control.Categories()->Count(); ++c) {
        TButtonCategory* category = control.Categories()->Items(c);
        for (int i = 0; i < category->Items()->Count(); ++i) {
            TButtonItem* button = category->Items()->Items(i);
            const TRect r = control.GetItemRect(button);
            // The bounds are inclusive: a button that merely touches the client area, with Bottom
            // at 0 or Top at 150, still counts as in view and must be painted.
            const bool inView = r.Bottom >= 0 && r.Top <= 150;
            EXPECT_EQ(control.painted.count(button) == 1, inView) << c << "/" << i;
        }
    }
}

TEST_F(CategoryPaint, ButtonStateFollowsSelectionAndFocus) {
    ShowWithClient(control, 200, 150);
    TButtonCategory* category = AddCategory(control, 2);
    TButtonItem* first = category->Items()->Items(0);
    TButtonItem* second = category->Items()->Items(1);
    EXPECT_TRUE(control.ButtonDrawState(first).Empty());
    control.SelectItem(first);
    // Comparing the whole set also shows that selecting a button adds no other state, such as hot
    // or focused.
    EXPECT_EQ(control.ButtonDrawState(first), TButtonDrawState{bdsSelected});
    // Focus is shown only while the control has the input focus.
    control.SetFocusedItem(second);
    EXPECT_FALSE(control.ButtonDrawState(second).Contains(bdsFocused));
}

// ---------------------------------------------------------------------------------------
// Draw hooks that change the model while the control paints

TEST_F(CategoryPaint, DrawHooksMayFreeWhatTheyDrawAndTheNextPaintShowsWhatIsLeft) {
    using Hook = std::function<void(TButtonItem*)>;
    using DrawSetter = void (TCategoryButtonsEx::*)(TCatButtonDrawEvent);
    // Takes the setter as a member pointer, so the events that share this signature need just one
    // adapter. The result installs a hook on whichever control it is given.
    const auto drawHook = [](DrawSetter set) {
        return [set](TCategoryButtonsEx& c, Hook hook) {
            (c.*set)(TCatButtonDrawEvent::FromFunction(
                [hook](TObject*, TButtonItem* b, TCanvas*, TRect, TButtonDrawState) { hook(b); }));
        };
    };
    // Needs its own adapter because the icon event has an extra offset parameter.
    const auto iconHook = [](TCategoryButtonsEx& c, Hook hook) {
        c.SetOnDrawIcon(
            TCatButtonDrawIconEvent::FromFunction([hook](TObject*, TButtonItem* b, TCanvas*, TRect,
                                                         TButtonDrawState, int&) { hook(b); }));
    };
    using Change = std::function<void(TCategoryButtonsEx&, TButtonItem*)>;
    // Frees the very button being drawn, so the painting code must not touch it once the hook
    // returns.
    const Change deleteButton = [](TCategoryButtonsEx&, TButtonItem* b) {
        b->Collection()->Delete(b->Index());
    };
    const Change deleteCategory = [](TCategoryButtonsEx& c, TButtonItem* b) {
        c.Categories()->Delete(b->Category()->Index());
    };
    const Change clearAll = [](TCategoryButtonsEx& c, TButtonItem*) { c.Categories()->Clear(); };
    // Frees nothing but makes the list longer, so the paint has to notice a changed model and not
    // just a missing button.
    const Change addButton = [](TCategoryButtonsEx&, TButtonItem* b) {
        b->Category()->Items()->Add()->SetCaption("new");
    };
    struct Case {
        const char* name;
        std::function<void(TCategoryButtonsEx&, Hook)> install;
        Change change;
    };
    // Each event is tried because the painting code goes on from a different point after each. No
    // image list is set, so the icon case also relies on that event coming without images.
    const Case cases[] = {
        {"before deletes the button", drawHook(&TCategoryButtonsEx::SetOnBeforeDrawButton),
         deleteButton},
        {"before deletes the category", drawHook(&TCategoryButtonsEx::SetOnBeforeDrawButton),
         deleteCategory},
        {"text clears the categories", drawHook(&TCategoryButtonsEx::SetOnDrawText), clearAll},
        {"icon deletes the button", iconHook, deleteButton},
        {"after deletes the category", drawHook(&TCategoryButtonsEx::SetOnAfterDrawButton),
         deleteCategory},
        {"after adds a button", drawHook(&TCategoryButtonsEx::SetOnAfterDrawButton), addButton},
        {"draw button clears the categories", drawHook(&TCategoryButtonsEx::SetOnDrawButton),
         clearAll},
    };
    for (const Case& c : cases) {
        // A fresh control for each case, since the hooks destroy part of the model and stay
        // installed.
        TPaintProbe probe(nullptr);
        ShowWithClient(probe, 300, 400);
        for (int i = 0; i < 3; ++i)
            AddCategory(probe, 2);
        int drawn = 0;
        // The second of six buttons triggers the change, the last one of the first category. The
        // counter keeps rising in the second paint, so the equality test lets the change happen
        // just once and that paint can finish.
        c.install(probe, [&](TButtonItem* button) {
            if (++drawn == 2) c.change(probe, button);
        });
        // Building the model may have asked for repaints already; only those caused by the hook
        // should count.
        probe.fullRepaints = 0;
        EXPECT_NO_THROW(PaintWhole(probe)) << c.name;
        // The paint stopped at the change and asked for another.
        EXPECT_EQ(probe.paintCalls, 2) << c.name;
        EXPECT_GE(probe.fullRepaints, 1) << c.name;
        probe.paintCalls = 0;
        PaintWhole(probe);
        int left = 0;
        for (int i = 0; i < probe.Categories()->Count(); ++i)
            left += probe.Categories()->Items(i)->Items()->Count();
        // The second paint must draw each remaining button once: 5 after deleting a button, 4
        // after deleting a category, 0 after clearing and 7 after adding. This needs a client area
        // large enough to show them all.
        EXPECT_EQ(probe.paintCalls, left) << c.name;
    }
}

TEST_F(CategoryPaint, HorizontalFlowPaintsOnlyTheButtonsInsideTheClient) {
    control.SetButtonFlow(cbfHorizontal);
    ShowWithClient(control, 200, 150);
    TButtonCategory* category = AddCategory(control, 300);
    PaintWhole(control);
    int inside = 0;
    for (int i = 0; i < category->Items()->Count(); ++i) {
        const TRect r = control.GetItemRect(category->Items()->Items(i));
        // Nothing has been scrolled, so only the right and bottom limits need testing. Touching
        // them counts as inside, as with the vertical flow.
        inside += r.Left <= 200 && r.Top <= 150;
    }
    ASSERT_GT(inside, 0);
    // Comparing the number of calls, not the set of buttons, also rules out painting one twice.
    EXPECT_EQ(control.paintCalls, inside);

    // A handler that adds a button for every one drawn cannot keep the paint going.
    control.paintCalls = 0;
    control.SetOnAfterDrawButton(
        TCatButtonDrawEvent::FromFunction([&](TObject*, TButtonItem*, TCanvas*, TRect,
                                              TButtonDrawState) { category->Items()->Add(); }));
    PaintWhole(control);
    // The first added button already ends the paint. Were it to go on, the list would grow by one
    // for each button drawn.
    EXPECT_EQ(control.paintCalls, 1);
}

namespace {

// The rows and the count of dark pixels (caption ink) inside area.
struct TInk {
    // Inverted on purpose, so the first dark pixel sets all four sides through min and max.
    TRect Box{1000, 1000, -1, -1};
    int Pixels = 0;
};
// The box is in the bitmap's coordinates, not relative to area, and its right and bottom are
// exclusive. Faint pixels at the rim of smoothed letters may exceed the limit and be left out, so
// the result can be slightly smaller than the text.
TInk DarkInk(const TBitmap& b, const TRect& area) {
    TInk ink;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (const TColor p = b.Pixel(x, y); GetRValue(p) + GetGValue(p) + GetBValue(p) < 300) {
                ink.Box = {std::min(ink.Box.Left, x), std::min(ink.Box.Top, y),
                           std::max(ink.Box.Right, x + 1), std::max(ink.Box.Bottom, y + 1)};
                ++ink.Pixels;
            }
    return ink;
}

} // namespace

// With word wrap a long caption is measured on its lines, centred on their height, and
// drawn on them; without, it stays on one line.
TEST_F(CategoryPaint, WordWrapMeasuresAndDrawsTheCaptionOnSeveralLines) {
    TBitmap scratch(1, 1);
    const int wg = scratch.Canvas().TextHeight("Wg");
    TButtonItem* button = AddButton();
    button->SetCaption("several short words wrapped");
    // The width of 80 is meant to be too small for the caption on one line, while six line heights
    // leave room for several.
    const TRect r = Rect(4, 4, 84, 4 + 6 * wg);
    int oneLineTop = 0;
    // The unwrapped pass has to come first, because it supplies the top that the wrapped pass is
    // compared with.
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        control.SetWordWrap(wrap);
        const TRect text = TextRect(button, r);
        // Inside the edge and its rounded corners.
        const TInk ink =
            DarkInk(*PaintOne(button, r), Rect(r.Left + 4, r.Top + 3, r.Right - 4, r.Bottom - 3));
        ASSERT_GT(ink.Pixels, 0);
        if (!wrap) {
            oneLineTop = text.Top;
            EXPECT_LE(ink.Box.Height(), wg);
        } else {
            // Each extra line moves a centred text up by half a line. With a line height of 13 and
            // an inner height of 76, one line starts at (76 - 13) / 2 = 31 and two at (76 - 26) /
            // 2 = 25, which is 6 higher.
            EXPECT_LE(text.Top, oneLineTop - wg / 2) << "centred on two lines or more";
            EXPECT_GT(ink.Box.Height(), wg + wg / 2);
        }
    }
}

// Bold category captions are drawn bold and measured bold: a caption up the band stays
// centred along it.
TEST_F(CategoryPaint, BoldCaptionsAreDrawnAndCentredInBold) {
    control.SetButtonOptions(control.ButtonOptions() + TCatButtonOptions{boFullSize});
    ShowWithClient(control, 200, 400);
    control.Font().SetName("DejaVu Sans"); // a family with a bold face of its own
    const String caption = "Bold captions are measured in bold";
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(&control.Font());
    const int regularWidth = scratch.Canvas().TextWidth(caption);
    scratch.Canvas().Font().SetStyle({fsBold});
    // Makes the centring check meaningful: if the caption were placed by its regular width, a
    // difference of 8 pixels would push it 4 off centre, well beyond the tolerance of 1.
    ASSERT_GE(scratch.Canvas().TextWidth(caption) - regularWidth, 8) << "bold runs longer";
    TButtonCategory* category = AddCategory(control, 12, caption);
    category->SetColor(clWhite);
    category->SetTextColor(clBlack);
    const TRect frame = control.GetCategoryBounds(category, false);
    // The whole category has to be visible, or clipped ink would shift the measured middle.
    ASSERT_LE(frame.Bottom, control.ClientHeight());
    ASSERT_GT(frame.Height(), 250);
    const TRect band = Rect(0, frame.Top, control.CaptionHeight() + 8, frame.Bottom);
    int regular = 0;
    // Regular runs first to give the ink count that bold has to exceed by a fifth.
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        control.SetButtonOptions(bold
                                     ? control.ButtonOptions() + TCatButtonOptions{boBoldCaptions}
                                     : control.ButtonOptions() - TCatButtonOptions{boBoldCaptions});
        const TInk ink = DarkInk(*PaintWhole(control), band);
        ASSERT_GT(ink.Pixels, 0);
        if (!bold)
            regular = ink.Pixels;
        else
            EXPECT_GT(ink.Pixels, regular + regular / 5);
        // The band's text length runs from 8 above its bottom to 8 below its top.
        const int middle = frame.Bottom - (frame.Height() - 16) / 2;
        // For a frame from 0 to 300 the expected middle is 300 - 284 / 2 = 158. The tolerance of
        // one pixel absorbs the rounding of the halved sums.
        EXPECT_NEAR((ink.Box.Top + ink.Box.Bottom) / 2, middle, 1);
    }
}

// Bold captions are the categories' own: the buttons below are drawn in the control's
// font, bold or not.
TEST_F(CategoryPaint, BoldCaptionsLeaveTheButtonFontAlone) {
    ShowWithClient(control, 200, 120);
    control.Font().SetName("DejaVu Sans"); // a family with a bold face of its own
    TButtonItem* button = AddButton();
    button->SetCaption("Wide bold caption");
    const TRect buttonRect = control.GetItemRect(button);
    // Sets both the font style and the option on each call, so the pictures do not depend on the
    // order in which they are made.
    auto paintWith = [&](TFontStyles style, bool boldCaptions) {
        control.Font().SetStyle(style);
        const TCatButtonOptions others =
            control.ButtonOptions() - TCatButtonOptions{boBoldCaptions};
        control.SetButtonOptions(boldCaptions ? others + TCatButtonOptions{boBoldCaptions}
                                              : others);
        return PaintWhole(control);
    };
    const auto bold = paintWith({fsBold}, false);
    const auto boldUnderBoldCaptions = paintWith({fsBold}, true);
    const auto plainUnderBoldCaptions = paintWith({}, true);
    // Compares only the button's rectangle, because the category's own caption is allowed to
    // change with the option.
    auto samePixels = [&](const TBitmap& a, const TBitmap& b) {
        for (int y = buttonRect.Top; y < buttonRect.Bottom; ++y)
            for (int x = buttonRect.Left; x < buttonRect.Right; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    };
    // Comes first because equal pictures prove nothing if the style leaves no trace. It also shows
    // that bold captions do not turn a plain button bold.
    ASSERT_FALSE(samePixels(*bold, *plainUnderBoldCaptions)) << "the caption shows its style";
    EXPECT_TRUE(samePixels(*bold, *boldUnderBoldCaptions));
}

// A change inside either image list repaints the control.
TEST_F(CategoryPaint, ChangesInsideTheImageListsRepaint) {
    TCustomImageList categoryImages{nullptr};
    control.SetImages(&images);
    control.SetCategoryImages(&categoryImages);
    ShowWithClient(control, 200, 150);
    AddButton();
    for (TCustomImageList* list : {&images, &categoryImages}) {
        SCOPED_TRACE(list == &images ? "button images" : "category images");
        // Attaching the lists and showing the control may have asked for repaints, so the count
        // starts afresh for each list.
        control.fullRepaints = 0;
        list->AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF00FF00)});
        EXPECT_GT(control.fullRepaints, 0);
    }
    // The category list is local to this test and is destroyed before the fixture's control, so
    // the control must drop its reference first.
    control.SetImages(nullptr);
    control.SetCategoryImages(nullptr);
}
