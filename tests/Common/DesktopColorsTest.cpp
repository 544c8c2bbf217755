// Both controls in a dark desktop palette: system colours come from the palette, and
// every caption stays readable on its fill.
#include "ColorBlend.h"
#include "GraphicsHost_p.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TColor Colour(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

// The whole program in the dark palette with desktop colours, as `--desktop-colors` runs.
class DesktopColours : public testing::Test {
protected:
    void SetUp() override {
        QApplication::setPalette(DarkPalette());
        UseDesktopColors(true);
    }
    void TearDown() override {
        UseDesktopColors(false);
        QApplication::setPalette(previous);
    }
    const QPalette previous = QApplication::palette();
};

// The strongest contrast any pixel of area has against the fill at fillAt: where the
// caption's strokes are drawn in full, that is the caption's own contrast.
double CaptionContrast(const TBitmap& b, TRect area, TPoint fillAt) {
    const TColor fill = b.Pixel(fillAt.X, fillAt.Y);
    double best = 1;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            best = std::max(best, ContrastRatio(b.Pixel(x, y), fill));
    return best;
}

TEST_F(DesktopColours, SystemColoursComeFromThePaletteAndGoBack) {
    const QPalette dark = DarkPalette();
    EXPECT_EQ(ColorToRGB(clBtnFace), Colour(dark.color(QPalette::Button)));
    EXPECT_EQ(ColorToRGB(clWindow), Colour(dark.color(QPalette::Base)));
    EXPECT_EQ(ColorToRGB(clWindowText), Colour(dark.color(QPalette::Text)));
    EXPECT_EQ(ColorToRGB(clHighlight), Colour(dark.color(QPalette::Highlight)));
    EXPECT_EQ(ColorToRGB(clInfoBk), Colour(dark.color(QPalette::ToolTipBase)));
    EXPECT_EQ(ColorToRGB(clGrayText), Colour(dark.color(QPalette::Disabled, QPalette::Text)));
    UseDesktopColors(false);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
}

TEST_F(DesktopColours, ButtonCaptionsReadInEveryState) {
    TButtonGroupEx group(nullptr);
    group.SetBounds(0, 0, 120, 60);
    group.Items()->Add()->SetCaption("Caption Item");
    group.Font().SetColor(clBlack); // as a description sets it, for the classic colours
    const TRect rect = Rect(0, 0, 100, 30);
    const struct {
        const char* Name;
        TButtonDrawState State;
        bool Enabled;
        TColor Regular;
    } states[] = {{"normal", {}, true, group.RegularButtonColor()},
                  {"hot", {bdsHot}, true, group.RegularButtonColor()},
                  {"selected", {bdsSelected}, true, group.RegularButtonColor()},
                  {"hot and selected", {bdsHot, bdsSelected}, true, group.RegularButtonColor()},
                  {"disabled", {}, false, group.RegularButtonColor()},
                  {"without a fill, on the control's colour", {}, true, clNone}};
    for (const auto& s : states) {
        group.SetEnabled(s.Enabled);
        group.SetRegularButtonColor(s.Regular);
        TBitmap b(100, 30);
        b.Canvas().Brush().SetColor(group.Color());
        b.Canvas().FillRect(rect);
        group.PaintButton(0, b.Canvas(), rect, s.State);
        EXPECT_GE(CaptionContrast(b, Rect(10, 5, 95, 25), Point(3, 3)), 4.5) << s.Name;
    }
}

class TPaintedCategoryButtons : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::Paint;
    using TCategoryButtonsEx::TCategoryButtonsEx;
};

TEST_F(DesktopColours, CategoryCaptionsAndHeadersRead) {
    TPaintedCategoryButtons control(nullptr);
    control.SetBounds(0, 0, 200, 120);
    control.HandleNeeded();
    TButtonCategory* category = control.Categories()->Add();
    category->SetCaption("Category");
    TButtonItem* button = category->Items()->Add();
    button->SetCaption("Caption Item");
    auto paint = [&] {
        auto b = std::make_unique<TBitmap>(200, 120);
        control.Canvas().BeginPaint(b->Canvas().Painter());
        control.Canvas().Font().Assign(&control.Font());
        control.Paint();
        control.Canvas().EndPaint();
        return b;
    };
    for (TBaseItem* selected : {static_cast<TBaseItem*>(nullptr), static_cast<TBaseItem*>(category),
                                static_cast<TBaseItem*>(button)}) {
        control.SelectItem(selected);
        const auto b = paint();
        const TRect header = control.GetCategoryBounds(category, false);
        EXPECT_GE(CaptionContrast(
                      *b, Rect(header.Left + 17, header.Top + 2, header.Right - 4, header.Top + 15),
                      Point(header.Right - 6, header.Top + 8)),
                  4.5)
            << "header, selection " << selected;
        const TRect face = control.GetItemRect(button);
        EXPECT_GE(
            CaptionContrast(*b, Rect(face.Left + 4, face.Top + 3, face.Right - 3, face.Bottom - 3),
                            Point(face.Right - 4, face.Top + 3)),
            4.5)
            << "button, selection " << selected;
    }
}

// A widget of a Qt program follows its own palette while the program keeps the classic
// colours, and a palette change is painted at once.
TEST(FollowedPalette, ControlPaintsFromItsWindowsPaletteAndFollowsChanges) {
    TButtonGroupEx group(nullptr);
    group.SetBounds(0, 0, 80, 40);
    group.SetBorderStyle(bsNone);
    group.SetFollowsDesktopPalette(true);
    QWidget* widget = ControlWidget(&group);
    auto background = [&] { return widget->grab().toImage().pixel(70, 35); };
    EXPECT_EQ(background(), qRgb(255, 255, 255)); // clWindow of the default light palette
    widget->setPalette(DarkPalette());
    EXPECT_EQ(background(), DarkPalette().color(QPalette::Base).rgb());
    EXPECT_EQ(ColorToRGB(clWindow), clWhite); // the program's colours stay classic
    group.SetFollowsDesktopPalette(false);
    EXPECT_EQ(background(), qRgb(255, 255, 255));
}

} // namespace

// The glass sheen lightens a dark fill toward a shade of the dark face, and a light fill
// (a program's own white) toward white: it never darkens either.
TEST_F(DesktopColours, GlassSheenNeverDarkensTheFill) {
    for (const TColor fill : {clWhite, ColorToRGB(clBtnFace)}) {
        TBitmap b(20, 20);
        GlassFillCanvas(b.Canvas(), Rect(0, 0, 20, 20), fill, 10, fill, ButtonGroupSite);
        for (int y = 0; y < 20; ++y)
            // Blending truncates, so a white fill comes out a step below white.
            EXPECT_GE(ContrastRatio(b.Pixel(5, y), clBlack), 0.95 * ContrastRatio(fill, clBlack))
                << "row " << y << " of fill " << fill;
    }
}
