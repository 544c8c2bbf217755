// The Qt widgets in a dark palette: their default colours come from the palette, every
// caption reads on its fill, colours the program set stay, and the classic colours are
// the engine's own.
#include "GraphicsHost_p.h"
#include "HostInput.h"
#include "QalixCategoryButtons.h"
#include "QalixWindowBar.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drops the alpha and repacks the channels: a QRgb holds red above blue, RGB() puts red in the
// lowest byte, so a plain cast would swap the two. Pixels and palette entries then compare
// directly with the engine's colours.
TColor Colour(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The rectangles the control reports are in this inner widget's coordinates, so both mouse events
// and grabs go to it and not to the Qalix widget around it.
QWidget* Surface(QalixWidget* widget) {
    return ControlWidget(widget->control());
}

// The strongest contrast a pixel of area has against the fill at fillAt: where the
// caption's strokes are drawn in full, that is the caption's own.
double CaptionContrast(const QImage& image, const QRect& area, QPoint fillAt) {
    // fillAt has to lie inside the image on a pixel that no caption stroke covers, or the ratio is
    // measured against the text itself.
    const TColor fill = Colour(image.pixel(fillAt));
    // 1 is the ratio of two equal colours, so an area without visible strokes stays near it and
    // fails the 4.5 checks. Antialiased stroke edges are blends with lower contrast, which is why
    // the maximum counts and not an average.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(Colour(image.pixel(x, y)), fill));
    return best;
}

// TRect's Right and Bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself. A TRect from 0 to 200 gives right() == 199, so offsets taken from right() start inside
// the button.
QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// A widget in a window of its own that takes the dark palette.
class DarkPalette : public testing::Test {
public:
    template <class Widget> Widget* show(QSize size) {
        // Assigning here destroys the window of an earlier call together with its widget, so a
        // pointer returned by the previous show() is dead afterwards.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* widget = new Widget;
        layout->addWidget(widget);
        // Inside the fixture the plain name means the class itself; the leading :: picks the
        // function that returns the palette. It is set once the widget is a child, so it arrives
        // there as a change handed down from the window.
        window->setPalette(::DarkPalette());
        window->resize(size);
        window->show();
        return widget;
    }
    // Renders at once into an image, without waiting for a paint event. Reading it at widget
    // coordinates relies on a device pixel ratio of 1.
    static QImage grab(QalixWidget* widget) { return Surface(widget)->grab().toImage(); }
    static TColor face() { return Colour(::DarkPalette().color(QPalette::Button).rgb()); }
    static TColor base() { return Colour(::DarkPalette().color(QPalette::Base).rgb()); }

    std::unique_ptr<QWidget> window;
};

TEST_F(DarkPalette, ButtonCaptionsReadOnFillsDerivedFromThePalette) {
    using Make = std::function<QalixButtonGroup*(DarkPalette&)>;
    // Both makers return the base type, so one loop body serves the two widgets. A maker runs anew
    // for each fill style, and no state carries over from the previous style.
    const struct {
        const char* Name;
        Make Show;
    } widgets[] = {{"button group",
                    [](DarkPalette& t) {
                        return t.show<QalixButtonGroup>({200, 150});
                    }},
                   {"window bar", [](DarkPalette& t) {
                        return t.show<QalixWindowBar>({200, 150});
                    }}};
    for (const auto& w : widgets) {
        for (auto style : {QalixButtonGroup::FillStyle::Flat, QalixButtonGroup::FillStyle::Glass}) {
            QalixButtonGroup* group = w.Show(*this);
            group->setAutoSize(true);
            group->setOptions(QalixButtonGroup::GroupStyle | QalixButtonGroup::ShowCaptions |
                              QalixButtonGroup::FullSize);
            group->setFillStyle(style);
            // The position of each caption is the index the cases below use: 0 stays normal, 1 is
            // selected, 2 is hot, 3 is both.
            for (const char* caption : {"Normal", "Selected", "Hot", "Hot selected"})
                group->addButton(caption);
            const int row = group->control()->ButtonHeight();
            auto rect = [&](int i) { return ToQRect(group->control()->GetButtonRect(i)); };
            auto hover = [&](int i) {
                SendMouse(Surface(group), QEvent::MouseMove, Qt::NoButton, rect(i).center());
            };
            // Selecting 1 while the pointer is over 2 puts three states into one image. Hot and
            // selected need the same button, hence the second image.
            group->setCurrentIndex(1);
            hover(2);
            const QImage oneHot = grab(group);
            group->setCurrentIndex(3);
            hover(3);
            const QImage hotSelected = grab(group);
            // Selection and hover are cleared before disabling, so button 0 is grabbed as disabled
            // in a group with no other state left over.
            group->setCurrentIndex(-1);
            SendLeave(Surface(group));
            group->setEnabled(false);
            const QImage disabled = grab(group);
            const struct {
                const char* State;
                const QImage& Image;
                int Index;
            } cases[] = {{"normal", oneHot, 0},
                         {"selected", oneHot, 1},
                         {"hot", oneHot, 2},
                         {"hot and selected", hotSelected, 3},
                         {"disabled", disabled, 0}};
            for (const auto& c : cases) {
                const QRect r = rect(c.Index);
                // The fill beside the caption's middle, inside the edge.
                const QPoint fillAt(r.right() - 3, r.center().y());
                // 4.5 is the minimum WCAG AA asks of normal-sized text.
                EXPECT_GE(CaptionContrast(c.Image, r.adjusted(4, 4, -4, -4), fillAt), 4.5)
                    << w.Name << ", " << c.State << ", style " << int(style);
                // Good contrast alone would also pass for a light fill with a dark caption; this
                // bound ties the fill itself to the dark palette.
                EXPECT_LT(ContrastRatio(Colour(c.Image.pixel(fillAt)), face()), 2.0)
                    << w.Name << ", " << c.State << ": the fill stays near the palette's face";
                EXPECT_EQ(r.height(), row);
            }
        }
    }
}

TEST_F(DarkPalette, CategoryHeadersAndButtonsReadInEveryState) {
    auto* widget = show<QalixCategoryButtons>({200, 300});
    for (const char* caption : {"Shapes", "Text"}) {
        const int category = widget->addCategory(caption);
        for (const char* button : {"Rectangle", "Ellipse", "Line"})
            widget->addButton(category, button);
    }
    TCategoryButtonsEx* c = widget->control();
    auto buttonRect = [&](int category, int index) {
        return ToQRect(
            c->GetItemRect(static_cast<TBaseItem*>(widget->item(category, index).item())));
    };
    auto headerRect = [&](int category) {
        return ToQRect(c->GetCategoryBounds(c->Categories()->Items(category), true));
    };
    for (auto style :
         {QalixCategoryButtons::FillStyle::Flat, QalixCategoryButtons::FillStyle::Glass}) {
        widget->setFillStyle(style);
        // The previous style's pass ends with the widget disabled, so it has to be enabled again
        // before the hot and selected states are grabbed.
        widget->setEnabled(true);
        widget->setCurrentItem(widget->item(0, 1));
        SendMouse(Surface(widget), QEvent::MouseMove, Qt::NoButton, buttonRect(0, 2).center());
        const QImage buttons = grab(widget);
        // Selecting category 1 itself moves the selection from a button to a header. This one
        // image then serves the disabled button and both headers, so the headers are read in the
        // disabled widget.
        widget->setCurrentItem(widget->item(1));
        SendLeave(Surface(widget));
        widget->setEnabled(false);
        const QImage headers = grab(widget);
        const struct {
            const char* State;
            const QImage& Image;
            QRect Rect;
        } cases[] = {{"normal button", buttons, buttonRect(0, 0)},
                     {"selected button", buttons, buttonRect(0, 1)},
                     {"hot button", buttons, buttonRect(0, 2)},
                     {"disabled button", headers, buttonRect(1, 0)}};
        for (const auto& k : cases) {
            const QPoint fillAt(k.Rect.right() - 3, k.Rect.center().y());
            EXPECT_GE(CaptionContrast(k.Image, k.Rect.adjusted(4, 3, -3, -3), fillAt), 4.5)
                << k.State << ", style " << int(style);
            EXPECT_LT(ContrastRatio(Colour(k.Image.pixel(fillAt)), face()), 2.0) << k.State;
        }
        // Headers: a plain one and the selected one, whose caption runs over the
        // gradient towards the window colour at the right.
        for (int category : {0, 1}) {
            const QRect h = headerRect(category);
            // For a header 200 wide at x 0, the area covers x 17 to 195 and 13 rows from the
            // second pixel down. The two fill points, x 14 and x 196, lie on either side of it,
            // one for each end of the gradient.
            const QRect caption(h.left() + 17, h.top() + 2, h.width() - 21, 13);
            for (QPoint fillAt :
                 {QPoint(h.left() + 14, h.top() + 8), QPoint(h.right() - 3, h.top() + 8)}) {
                EXPECT_GE(CaptionContrast(headers, caption, fillAt), 4.5)
                    << "header " << category << ", fill at " << fillAt.x();
                EXPECT_LT(ContrastRatio(Colour(headers.pixel(fillAt)), base()), 2.0)
                    << "header " << category << ": near the palette's base";
            }
        }
    }
}

// What the program sets stays, through the widget or the control; the rest follows each
// palette change and is painted at once.
TEST_F(DarkPalette, ColoursTheProgramSetStayAndTheRestFollowChanges) {
    auto* group = show<QalixButtonGroup>({120, 60});
    group->addButton("One");
    // Starts from a light palette so that the derived colours have a known earlier value to differ
    // from and to return to.
    window->setPalette(QPalette(Qt::white));
    group->setHotButtonColor(Qt::red);
    group->control()->SetEdgeButtonColor(clBlue);
    const TColor lightRegular = group->control()->RegularButtonColor();
    const TColor lightGlass = group->control()->GlassButtonColor();
    // Must hit bare fill, clear of caption and edge, because the pixel is compared for equality
    // and not by contrast.
    const QPoint fillAt(100, 12);

    window->setPalette(::DarkPalette());
    EXPECT_EQ(group->hotButtonColor(), QColor(Qt::red));
    EXPECT_EQ(group->control()->EdgeButtonColor(), clBlue);
    EXPECT_NE(group->control()->RegularButtonColor(), lightRegular);
    EXPECT_NE(group->control()->GlassButtonColor(), lightGlass);
    EXPECT_EQ(Colour(grab(group).pixel(fillAt)), group->control()->RegularButtonColor());

    window->setPalette(QPalette(Qt::white));
    // Exact equality after the round trip shows that the colours depend on the current palette
    // alone; deriving them from the previous derived values would drift.
    EXPECT_EQ(group->control()->RegularButtonColor(), lightRegular);
    EXPECT_EQ(group->control()->GlassButtonColor(), lightGlass);
    EXPECT_EQ(Colour(grab(group).pixel(fillAt)), lightRegular);

    auto* categories = new QalixCategoryButtons(window.get());
    const int own = categories->addCategory("Own colour");
    const int tinted = categories->addCategory("Tinted");
    // One category gets a colour of its own and the other keeps its default, so the next palette
    // change has to tell them apart item by item.
    categories->control()->Categories()->Items(own)->SetColor(clYellow);
    window->setPalette(::DarkPalette());
    EXPECT_EQ(categories->control()->Categories()->Items(own)->Color(), clYellow);
    EXPECT_LT(ContrastRatio(categories->control()->Categories()->Items(tinted)->Color(), base()),
              2.0);
}

// Without following the palette the widgets paint the classic colours of the engine.
TEST(ClassicPalette, WidgetsTakeTheEnginesOwnColours) {
    QWidget window;
    window.setPalette(::DarkPalette());
    auto* group = new QalixButtonGroup(&window);
    auto* categories = new QalixCategoryButtons(&window);
    // Added while the widget still follows the dark palette, so switching that off has to reset
    // the tint of an existing category too.
    const int category = categories->addCategory("Category");
    group->setFollowsPalette(false);
    categories->setFollowsPalette(false);

    // A fresh engine object supplies the expected values, so the test holds no copy of the colours
    // and keeps up when the engine's defaults change.
    const TButtonGroupEx engineGroup(nullptr);
    const TButtonGroupEx* g = group->control();
    EXPECT_EQ(g->RegularButtonColor(), engineGroup.RegularButtonColor());
    EXPECT_EQ(g->HotButtonColor(), engineGroup.HotButtonColor());
    EXPECT_EQ(g->SelectedButtonColor(), engineGroup.SelectedButtonColor());
    EXPECT_EQ(g->EdgeButtonColor(), engineGroup.EdgeButtonColor());
    EXPECT_EQ(g->GlassButtonColor(), engineGroup.GlassButtonColor());

    const TCategoryButtonsEx engineCategories(nullptr);
    const TCategoryButtonsEx* c = categories->control();
    EXPECT_EQ(c->RegularButtonColor(), engineCategories.RegularButtonColor());
    EXPECT_EQ(c->HotButtonColor(), engineCategories.HotButtonColor());
    EXPECT_EQ(c->SelectedButtonColor(), engineCategories.SelectedButtonColor());
    EXPECT_EQ(c->EdgeButtonColor(), engineCategories.EdgeButtonColor());
    EXPECT_EQ(c->GlassButtonColor(), engineCategories.GlassButtonColor());
    // The classic tints are all but white.
    EXPECT_LT(ContrastRatio(c->Categories()->Items(category)->Color(), clWhite), 1.3);
}

} // namespace
