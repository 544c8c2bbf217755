// The button group and the category control paint their buttons' faces with one painter;
// these pin where the two still differ and where they now agree.
#include "CategoryTestSupport.h"
#include "Qalix_ButtonGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr TColor Background = 0x123456;

std::unique_ptr<TBitmap> FilledBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    bitmap->Canvas().Brush().SetColor(Background);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

class TPaintableCategoryButtons : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::Paint;
    using TCategoryButtonsEx::TCategoryButtonsEx;
};

// The client area as the platform's paint cycle draws it.
std::unique_ptr<TBitmap> PaintWhole(TPaintableCategoryButtons& control) {
    auto bitmap = FilledBitmap(control.ClientWidth(), control.ClientHeight());
    TCanvas& canvas = control.Canvas();
    canvas.BeginPaint(bitmap->Canvas().Painter());
    canvas.Font().Assign(&control.Font());
    canvas.Brush().SetColor(control.Color());
    control.Paint();
    canvas.EndPaint();
    return bitmap;
}

bool SamePixels(const TBitmap& a, const TBitmap& b, const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

} // namespace

// A hot button that is also selected keeps the hot colour in the button group (through
// the HLS round trip) and takes a shade darker in the category control; every other
// state fills and edges alike.
TEST(ButtonFace, HotAndSelectedShadeIsEachControlsOwn) {
    constexpr TColor hot = 0xEFD3C6, selected = 0x80C080, regular = 0xF8F8F8;
    TButtonGroupEx group(nullptr);
    group.Items()->Add();
    TCategoryButtonsEx categories(nullptr);
    TButtonItem* button = AddCategory(categories, 1)->Items()->Items(0);
    button->SetCaption("");
    group.SetHotButtonColor(hot);
    categories.SetHotButtonColor(hot);
    group.SetSelectedButtonColor(selected);
    categories.SetSelectedButtonColor(selected);
    group.SetRegularButtonColor(regular);
    categories.SetRegularButtonColor(regular);

    struct Case {
        TButtonDrawState state;
        TColor groupFill, categoryFill;
    };
    const Case cases[] = {
        {{}, regular, regular},
        {{bdsSelected}, selected, selected},
        {{bdsHot}, hot, hot},
        {{bdsHot, bdsSelected}, 0xF0D5C7, 0xEAC8B7},
    };
    const TRect r = Rect(0, 0, 40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.Bits());
        const auto groupButton = FilledBitmap(r.Right, r.Bottom);
        group.PaintButton(0, groupButton->Canvas(), r, c.state);
        const auto categoryButton = FilledBitmap(r.Right, r.Bottom);
        categories.PaintButton(button, categoryButton->Canvas(), c.state, r);
        EXPECT_EQ(groupButton->Pixel(1, 1), clMedGray);
        EXPECT_EQ(categoryButton->Pixel(1, 1), clMedGray);
        EXPECT_EQ(groupButton->Pixel(10, 10), c.groupFill);
        EXPECT_EQ(categoryButton->Pixel(10, 10), c.categoryFill);
    }
}

// Bold category captions are the captions' own: the buttons below them are drawn in the
// control's font, bold or not, as the button group draws its buttons.
TEST(ButtonFace, CategoryCaptionStyleLeavesTheButtonFontAlone) {
    TPaintableCategoryButtons control(nullptr);
    ShowWithClient(control, 200, 120);
    control.SetColor(clWhite);
    control.Font().SetName("DejaVu Sans"); // a family with a bold face of its own
    TButtonItem* button = AddCategory(control, 1)->Items()->Items(0);
    button->SetCaption("Wide bold caption");
    const TRect buttonRect = control.GetItemRect(button);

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
    ASSERT_FALSE(SamePixels(*bold, *plainUnderBoldCaptions, buttonRect))
        << "the button's caption shows its style";
    EXPECT_TRUE(SamePixels(*bold, *boldUnderBoldCaptions, buttonRect));
}
