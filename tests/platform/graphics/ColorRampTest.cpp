#include "ColorRamp.h"
#include "PaintedAt.h"

#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<TColor> Ramp(int length, TColor base) {
    std::vector<TColor> colors(length);
    for (int i = 0; i < length; ++i)
        colors[i] = base + RGB(i % 256, (i / 256) % 256, 0);
    return colors;
}

// Every pixel of r on the axis's line i has colors[i]; every other pixel is white.
void ExpectRamp(const TBitmap& bitmap, const TRect& r, const std::vector<TColor>& colors,
                TRampAxis axis) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            const TColor expected =
                !inside ? clWhite : colors[axis == TRampAxis::Horizontal ? x - r.Left : y - r.Top];
            ASSERT_EQ(bitmap.Pixel(x, y), expected) << x << "," << y;
        }
}

// The same canvas drawn again and again: each drawing shows its own colours and size,
// never a picture kept from an earlier one.
TEST(ColorRamp, RepeatedDrawingsFollowColourAndSize) {
    struct {
        TRect Area;
        TColor Base;
        TRampAxis Axis;
    } const steps[] = {
        {Rect(2, 3, 42, 23), 0x000000, TRampAxis::Horizontal},
        {Rect(2, 3, 42, 23), 0x000040, TRampAxis::Horizontal}, // colour changed
        {Rect(2, 3, 41, 23), 0x000040, TRampAxis::Horizontal}, // narrower
        {Rect(2, 3, 41, 90), 0x000040, TRampAxis::Horizontal}, // taller than a picture
        {Rect(2, 3, 41, 90), 0x000040, TRampAxis::Vertical},   // other axis
        {Rect(0, 0, 100, 7), 0x000040, TRampAxis::Vertical},   // wider than a picture
        {Rect(2, 3, 42, 23), 0x000000, TRampAxis::Horizontal}, // back to the first
    };
    for (const auto& step : steps) {
        TBitmap bitmap(100, 100);
        const int length =
            step.Axis == TRampAxis::Horizontal ? step.Area.Width() : step.Area.Height();
        const std::vector<TColor> colors = Ramp(length, step.Base);
        DrawColorRamp(bitmap.Canvas(), step.Area, colors, step.Axis);
        SCOPED_TRACE(testing::Message() << step.Area.Width() << "x" << step.Area.Height());
        ExpectRamp(bitmap, step.Area, colors, step.Axis);
    }
}

// Ramps longer than any picture are drawn line by line, only within the clip.
TEST(ColorRamp, LongRampsAreExactAndKeepToTheClip) {
    TBitmap bitmap(2300, 3);
    const TRect area = Rect(0, 0, 2300, 3);
    const std::vector<TColor> colors = Ramp(2300, 0);
    DrawColorRamp(bitmap.Canvas(), area, colors, TRampAxis::Horizontal);
    ExpectRamp(bitmap, area, colors, TRampAxis::Horizontal);

    TBitmap clipped(2300, 3);
    clipped.Canvas().SetClipRect(Rect(100, 1, 200, 2));
    DrawColorRamp(clipped.Canvas(), area, colors, TRampAxis::Horizontal);
    ExpectRamp(clipped, Rect(100, 1, 200, 2),
               std::vector<TColor>(colors.begin() + 100, colors.end()), TRampAxis::Horizontal);
}

TEST(ColorRamp, ColourListOfAnotherLengthDrawsNothing) {
    TBitmap bitmap(10, 10);
    DrawColorRamp(bitmap.Canvas(), Rect(0, 0, 10, 10), Ramp(9, 0), TRampAxis::Horizontal);
    DrawColorRamp(bitmap.Canvas(), Rect(0, 0, 10, 10), Ramp(11, 0), TRampAxis::Vertical);
    ExpectRamp(bitmap, Rect(0, 0, 0, 0), {}, TRampAxis::Horizontal);
}

// Many different ramps, some of them large: the cache drops the oldest pictures.
TEST(ColorRamp, CacheStaysWithinItsLimits) {
    TBitmap bitmap(2048, 64);
    for (int i = 0; i < 200; ++i) {
        const int length = i % 2 ? 2048 : 30;
        DrawColorRamp(bitmap.Canvas(), Rect(0, 0, length, 64), Ramp(length, RGB(0, 0, i)),
                      TRampAxis::Horizontal);
        const TColorRampCacheUse use = ColorRampCacheUse();
        ASSERT_LE(use.Pictures, TColorRampCacheLimits::Pictures);
        ASSERT_LE(use.Bytes, TColorRampCacheLimits::Bytes);
    }
    EXPECT_GT(ColorRampCacheUse().Pictures, 1u);
}

// On a dense target a ramp covers exactly the device pixels of its rectangle, each
// device line with a colour of its own rather than each logical colour twice.
TEST(ColorRampAtDeviceRatio, FillsItsDevicePixelsWithAColourPerDeviceLine) {
    const TRect area = Rect(3, 2, 23, 42);
    std::vector<TColor> colors;
    for (int row = 0; row < area.Height(); ++row)
        colors.push_back(RGB(4 * row, 0, 0));
    const QImage image = PaintedAt(2, {30, 50}, [&](TCanvas& canvas) {
        DrawColorRamp(canvas, area, colors, TRampAxis::Vertical);
    });
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 6 && x < 46 && y >= 4 && y < 84;
            ASSERT_EQ(image.pixel(x, y) != qRgb(255, 255, 255), inside) << x << "," << y;
        }
    int repeated = 0;
    for (int y = 5; y < 83; ++y)
        repeated += image.pixel(10, y) == image.pixel(10, y + 1);
    EXPECT_LT(repeated, 5) << "device rows repeating their neighbour's colour";
}

// At a fractional ratio, ramps and plain fills side by side leave no column unpainted.
TEST(ColorRampAtDeviceRatio, NeighboursLeaveNoSeamAtFractionalRatios) {
    for (qreal ratio : {1.25, 1.5, 1.75}) {
        const QImage image = PaintedAt(ratio, {40, 10}, [](TCanvas& canvas) {
            for (int left = 1; left < 31; left += 5)
                DrawColorRamp(canvas, Rect(left, 2, left + 5, 8), Ramp(5, RGB(0, 0, 90)),
                              TRampAxis::Horizontal);
            canvas.Brush().SetColor(RGB(0, 90, 0));
            canvas.FillRect(Rect(31, 2, 36, 8));
        });
        const int row = static_cast<int>(5 * ratio);
        for (int x = qRound(ratio); x < qRound(36 * ratio); ++x)
            ASSERT_NE(image.pixel(x, row), qRgb(255, 255, 255)) << ratio << ": column " << x;
    }
}

} // namespace

namespace {

// A widget that paints one vertical ramp over its whole area through a canvas.
class TRampWidget : public QWidget {
public:
    TRampWidget(QWidget* parent, std::vector<TColor> colors)
        : QWidget(parent), FColors(std::move(colors)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TCanvas canvas;
        canvas.BeginPaint(&painter);
        DrawColorRamp(canvas, Rect(0, 0, width(), height()), FColors, TRampAxis::Vertical);
        canvas.EndPaint();
    }

private:
    std::vector<TColor> FColors;
};

} // namespace

// Painted as part of its window, a widget's painter is redirected into the window's
// picture at the widget's offset: the ramp still covers the whole widget.
TEST(ColorRamp, AWidgetAwayFromItsWindowsCornerIsCoveredWhole) {
    QWidget window;
    window.resize(300, 200);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    const std::vector<TColor> colors = Ramp(40, 0x000040);
    TRampWidget ramp(&window, colors);
    ramp.setGeometry(150, 100, 60, 40);
    const QImage picture = window.grab().toImage();
    for (const QPoint p :
         {QPoint(0, 0), QPoint(59, 0), QPoint(30, 20), QPoint(0, 39), QPoint(59, 39)}) {
        const QColor c = picture.pixelColor(p + ramp.pos());
        EXPECT_EQ(RGB(c.red(), c.green(), c.blue()), colors[p.y()]) << p.x() << "," << p.y();
    }
}
