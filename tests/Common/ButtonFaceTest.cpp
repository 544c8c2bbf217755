// The button group and the category control paint their buttons' faces with one painter;
// this pins where the two differ.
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
