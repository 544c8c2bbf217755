// Both controls painted at device pixel ratios above 1: one-pixel edges stay on whole
// device pixels, and neighbouring buttons meet without seams or overlaps.
#include "PaintedAt.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class TPaintedCategoryButtons : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::Paint;
    using TCategoryButtonsEx::TCategoryButtonsEx;
};

QRgb Rgb(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// A control painted at a ratio, with the frames of its buttons (the rectangles the
// one-pixel edges are drawn on) and the colours a button's edge and fill take.
struct TPainted {
    QImage Image;
    std::vector<TRect> Frames;
    QRgb Edge, Fill;
};

// Six buttons in three columns.
TPainted ButtonGroupAt(double ratio) {
    TButtonGroupEx group(nullptr);
    group.SetBounds(0, 0, 190, 60);
    group.SetButtonOptions({gboShowCaptions});
    group.SetButtonWidth(60);
    for (int i = 0; i < 6; ++i)
        group.Items()->Add()->SetCaption("B" + std::to_string(i));
    TPainted p{{}, {}, Rgb(group.EdgeButtonColor()), Rgb(group.RegularButtonColor())};
    p.Image = PaintedAt(ratio, {190, 60}, [&](TCanvas& canvas) {
        for (int i = 0; i < group.Items()->Count(); ++i)
            group.PaintButton(i, canvas, group.GetButtonRect(i), {});
    });
    for (int i = 0; i < group.Items()->Count(); ++i) {
        TRect r = group.GetButtonRect(i);
        InflateRect(r, -1, -1);
        p.Frames.push_back(r);
    }
    return p;
}

// Two categories of buttons side by side; their headers are checked apart.
std::unique_ptr<TPaintedCategoryButtons> NewCategoryButtons() {
    auto control = std::make_unique<TPaintedCategoryButtons>(nullptr);
    control->SetBounds(0, 0, 200, 160);
    control->SetBorderStyle(bsNone);
    control->SetButtonOptions({boShowCaptions});
    control->SetButtonWidth(60);
    control->HandleNeeded();
    for (const char* caption : {"A", "B"}) {
        TButtonCategory* category = control->Categories()->Add();
        category->SetCaption(caption);
        for (int i = 0; i < 4; ++i)
            category->Items()->Add()->SetCaption("b" + std::to_string(i));
    }
    return control;
}

QImage PaintedControl(TPaintedCategoryButtons& control, double ratio) {
    return PaintedAt(ratio, {control.Width(), control.Height()}, [&](TCanvas& canvas) {
        control.Canvas().BeginPaint(canvas.Painter());
        control.Canvas().Font().Assign(&control.Font());
        control.Paint();
        control.Canvas().EndPaint();
    });
}

TPainted CategoryButtonsAt(double ratio) {
    auto control = NewCategoryButtons();
    TPainted p{PaintedControl(*control, ratio),
               {},
               Rgb(control->EdgeButtonColor()),
               Rgb(control->RegularButtonColor())};
    for (int c = 0; c < control->Categories()->Count(); ++c) {
        TButtonCollection* buttons = control->Categories()->Items(c)->Items();
        for (int i = 0; i < buttons->Count(); ++i) {
            TRect r = control->GetItemRect(buttons->Items(i));
            InflateRect(r, -1, -1);
            p.Frames.push_back(r);
        }
    }
    return p;
}

const struct {
    const char* Name;
    std::function<TPainted(double)> Paint;
} Controls[] = {{"button group", ButtonGroupAt}, {"category buttons", CategoryButtonsAt}};

// A one-pixel line at logical column x (or row, for a horizontal line) covers exactly
// device pixels 2x and 2x + 1 at ratio 2, and nothing either side.
void ExpectLineAtTwice(const QImage& image, bool vertical, int x, int along, QRgb colour,
                       const char* what) {
    auto at = [&](int device) {
        return vertical ? image.pixel(device, 2 * along) : image.pixel(2 * along, device);
    };
    EXPECT_EQ(at(2 * x), colour) << what << " at " << x;
    EXPECT_EQ(at(2 * x + 1), colour) << what << " at " << x;
    EXPECT_NE(at(2 * x - 1), colour) << what << " before " << x;
    EXPECT_NE(at(2 * x + 2), colour) << what << " after " << x;
}

TEST(Density, ButtonEdgesLandOnTwiceTheirLogicalCoordinates) {
    for (const auto& control : Controls) {
        const TPainted p = control.Paint(2);
        for (const TRect& f : p.Frames) {
            const int midX = (f.Left + f.Right) / 2, midY = (f.Top + f.Bottom) / 2;
            ExpectLineAtTwice(p.Image, true, f.Left, midY, p.Edge, control.Name);
            ExpectLineAtTwice(p.Image, true, f.Right - 1, midY, p.Edge, control.Name);
            ExpectLineAtTwice(p.Image, false, f.Top, midX, p.Edge, control.Name);
            ExpectLineAtTwice(p.Image, false, f.Bottom - 1, midX, p.Edge, control.Name);
        }
    }
}

TEST(Density, CategoryHeaderOutlineLandsOnTwiceItsLogicalCoordinates) {
    auto control = NewCategoryButtons();
    const QImage image = PaintedControl(*control, 2);
    for (int c = 0; c < control->Categories()->Count(); ++c) {
        TButtonCategory* category = control->Categories()->Items(c);
        const TRect b = control->GetCategoryBounds(category, false);
        const QRgb outline = Rgb(GetShadowColor(category->Color(), -10));
        ExpectLineAtTwice(image, true, b.Left, b.Top + 8, outline, "header's left");
        ExpectLineAtTwice(image, false, b.Top, b.Right - 8, outline, "header's top");
    }
}

// At 1.5 a button's edges take one or two device pixels: across a row of neighbours,
// each button is edge and fill from its first device column to its last, and the next
// one starts after it.
TEST(Density, NeighbouringButtonsShowNoSeamAtOneAndAHalf) {
    constexpr double ratio = 1.5;
    for (const auto& control : Controls) {
        const TPainted p = control.Paint(ratio);
        int previousEnd = -1, previousTop = -1;
        for (const TRect& f : p.Frames) {
            // A row inside the top edge, above the caption.
            const int row = int((f.Top + 2.5) * ratio);
            const int begin = qRound(f.Left * ratio), end = qRound(f.Right * ratio);
            for (int x = begin; x < end; ++x) {
                const QRgb pixel = p.Image.pixel(x, row);
                EXPECT_TRUE(pixel == p.Edge || pixel == p.Fill)
                    << control.Name << ": column " << x << " of the button at " << f.Left << ","
                    << f.Top << " is " << std::hex << pixel;
            }
            EXPECT_EQ(p.Image.pixel(begin, row), p.Edge) << control.Name;
            EXPECT_EQ(p.Image.pixel(end - 1, row), p.Edge) << control.Name;
            if (f.Top == previousTop) {
                EXPECT_LE(previousEnd, begin) << control.Name;
            }
            previousEnd = end;
            previousTop = f.Top;
        }
    }
}

} // namespace
