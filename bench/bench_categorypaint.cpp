// One paint of a category view as the window repaints it (the frame and scroll bar
// included). Frame cost against size: 10 and 10,000 categories of 100 buttons in a
// 400 x 600 view scrolled to the middle. Against peers in the same run: 5 categories of
// 40 buttons of 80 x 30 in an 800 x 600 view, Qt's icon-mode list view showing exactly as
// many items as the view paints buttons, and the floor, a bare QPainter drawing the same
// headers and cells from prepared pictures. Icons are drawn in all.
#include "BenchHost.h"
#include "BenchSupport.h"
#include "CategoryBench.h"
#include "FrameCounters.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStaticText>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the buttons one paint draws.
class TCountingCategoryButtons : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                     TRect rect) override {
        ++painted;
        TCategoryButtonsEx::PaintButton(button, canvas, state, rect);
    }
    int painted = 0;
};

TImageList* Icons() {
    static const std::unique_ptr<TImageList> list = BenchImageList();
    return list.get();
}

struct TViewShape {
    int Width, Height, ButtonWidth, ButtonHeight, ButtonsEach;
};
constexpr TViewShape ScalingView{400, 600, 24, 24, 100};
constexpr TViewShape PeerView{800, 600, 80, 30, 40};
constexpr int PeerCategories = 5;

std::unique_ptr<TCountingCategoryButtons> MakeControl(const TViewShape& shape, int categories) {
    auto control = std::make_unique<TCountingCategoryButtons>(nullptr);
    control->SetBounds(0, 0, shape.Width + 4, shape.Height + 4); // inside the single border
    control->SetButtonWidth(shape.ButtonWidth);
    control->SetButtonHeight(shape.ButtonHeight);
    control->SetImages(Icons());
    control->HandleNeeded();
    FillCategories(*control, categories, shape.ButtonsEach);
    for (int c = 0; c < categories; ++c) {
        TButtonCollection* buttons = control->Categories()->Items(c)->Items();
        for (int b = 0; b < buttons->Count(); ++b)
            buttons->Items(b)->SetImageIndex(0);
    }
    // The middle category's header at the top, so every size shows the same picture.
    // Page by page: a thumb position travels in 16 bits, too few for the large case.
    // Stops where the view cannot scroll further.
    const TButtonCategory* middle = control->Categories()->Items(categories / 2);
    auto scrollWhileAbove = [&](int limit, int code) {
        while (control->GetCategoryBounds(middle, false).Top > limit) {
            const int before = control->ScrollPos();
            control->ScrollBy(code, 0);
            if (control->ScrollPos() == before) return;
        }
    };
    scrollWhileAbove(shape.Height, SB_PAGEDOWN);
    scrollWhileAbove(0, SB_LINEDOWN);
    return control;
}

TSharedControls<TCountingCategoryButtons> Shared([](int categories) {
    return MakeControl(categories == PeerCategories ? PeerView : ScalingView, categories);
});

// Renders the control's window; returns the buttons one paint drew.
int PaintFrames(benchmark::State& state, TCountingCategoryButtons& control) {
    QWidget* widget = ControlWidget(&control);
    QImage target(widget->size(), QImage::Format_RGB32);
    widget->render(&target); // lays out and warms what the first paint prepares
    TFrameCounters counters;
    for (auto _ : state) {
        control.painted = 0;
        widget->render(&target);
    }
    counters.Report(state);
    state.counters["buttons_painted"] = control.painted;
    return control.painted;
}

void BM_CategoryFrame(benchmark::State& state) {
    PaintFrames(state, Shared(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CategoryFrame)
    ->Arg(PeerCategories)
    ->Arg(10)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

int PeerButtonCount() {
    TCountingCategoryButtons& control = Shared(PeerCategories);
    QImage probe(ControlWidget(&control)->size(), QImage::Format_RGB32);
    control.painted = 0;
    ControlWidget(&control)->render(&probe);
    return control.painted;
}

void BM_PeerQListWidgetSameItems(benchmark::State& state) {
    const int buttons = PeerButtonCount();
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setUniformItemSizes(true);
    list.setSpacing(0);
    list.setGridSize(QSize(PeerView.ButtonWidth, PeerView.ButtonHeight));
    list.resize(PeerView.Width + 4, PeerView.Height + 4);
    const QIcon icon(QPixmap::fromImage(BenchIconImage()));
    for (int i = 0; i < buttons; ++i)
        list.addItem(new QListWidgetItem(icon, QStringLiteral("Button")));
    list.show();
    QImage target(list.size(), QImage::Format_RGB32);
    list.render(&target); // lays the items out once
    WidenToShow(list, buttons, PeerView.ButtonWidth);
    const int visible = FullyVisibleItems(list);
    if (visible != buttons)
        state.SkipWithError(
            ("the peer shows " + std::to_string(visible) + " items, not " + std::to_string(buttons))
                .c_str());
    TFrameCounters counters;
    for (auto _ : state)
        list.render(&target);
    counters.Report(state);
    state.counters["items"] = visible;
}
BENCHMARK(BM_PeerQListWidgetSameItems)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Rows of the tree whose cells lie wholly inside its viewport.
int FullyVisibleRows(const QTreeView& tree) {
    const QRect view = tree.viewport()->rect();
    int visible = 0;
    for (QModelIndex row = tree.indexAt(QPoint(0, 0)); row.isValid(); row = tree.indexBelow(row))
        if (view.contains(tree.visualRect(row))) ++visible;
    return visible;
}

// As many rows as the view paints buttons, each a button's height, in a column as wide as
// a button plus the indentation: the same items, and the same painted area as the view.
void BM_PeerQTreeViewSameItems(benchmark::State& state) {
    const int rows = PeerButtonCount();
    const QIcon icon(QPixmap::fromImage(BenchIconImage()));
    const QSize rowSize(-1, PeerView.ButtonHeight);
    QStandardItemModel model;
    for (int c = 0; c < PeerCategories; ++c) {
        auto* category = new QStandardItem(QStringLiteral("Category %1").arg(c));
        category->setSizeHint(rowSize);
        for (int b = 0; b < PeerView.ButtonsEach; ++b) {
            auto* button = new QStandardItem(icon, QStringLiteral("Button"));
            button->setSizeHint(rowSize);
            category->appendRow(button);
        }
        model.appendRow(category);
    }
    QTreeView tree;
    tree.setModel(&model);
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.setFrameShape(QFrame::NoFrame);
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree.expandAll();
    tree.resize(tree.indentation() + PeerView.ButtonWidth, rows * PeerView.ButtonHeight);
    tree.show();
    QImage target(tree.size(), QImage::Format_RGB32);
    tree.render(&target); // lays the rows out once
    const int visible = FullyVisibleRows(tree);
    if (visible != rows)
        state.SkipWithError(
            ("the peer shows " + std::to_string(visible) + " rows, not " + std::to_string(rows))
                .c_str());
    TFrameCounters counters;
    for (auto _ : state)
        tree.render(&target);
    counters.Report(state);
    state.counters["items"] = visible;
}
BENCHMARK(BM_PeerQTreeViewSameItems)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

QRect HostRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The floor: the same headers (prepared gradient, outline, chevron, caption) and the
// same cells (fill, edge, icon and prepared caption) at the control's own places.
void BM_PeerBarePainterCategories(benchmark::State& state) {
    TCountingCategoryButtons& control = Shared(PeerCategories);
    const QRect view(0, 0, control.ClientWidth(), control.ClientHeight());
    struct THeader {
        QRect Frame, Header;
    };
    std::vector<THeader> headers;
    std::vector<QRect> cells;
    TButtonCategories* categories = control.Categories();
    for (int c = 0; c < categories->Count(); ++c) {
        const TButtonCategory* category = categories->Items(c);
        const QRect frame = HostRect(control.GetCategoryBounds(category, false));
        if (!frame.intersects(view)) continue;
        headers.push_back({frame, HostRect(control.GetCategoryBounds(category, true))});
        for (int b = 0; b < category->Items()->Count(); ++b) {
            const QRect cell = HostRect(control.GetItemRect(category->Items()->Items(b)));
            if (cell.intersects(view)) cells.push_back(cell);
        }
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QStaticText caption(QStringLiteral("Button")), title(QStringLiteral("Category 0"));
    caption.prepare(QTransform(), font);
    title.prepare(QTransform(), font);
    const QPixmap icon = QPixmap::fromImage(BenchIconImage());
    QImage gradient(headers.front().Frame.width(), 1, QImage::Format_RGB32);
    for (int x = 0; x < gradient.width(); ++x)
        gradient.setPixel(x, 0, qRgb(255 - x * 32 / gradient.width(), 255, 255));
    const QPixmap fill = QPixmap::fromImage(gradient.scaled(gradient.width(), 64));
    const QLine chevron[] = {{QPoint(6, 8), QPoint(9, 11)}, {QPoint(9, 11), QPoint(13, 7)}};

    QImage target(control.ClientWidth(), control.ClientHeight(), QImage::Format_RGB32);
    TFrameCounters counters;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setFont(font);
        painter.fillRect(view, Qt::white);
        for (const THeader& h : headers) {
            for (int y = h.Frame.top(); y <= h.Frame.bottom() && y < view.bottom(); y += 64)
                painter.drawPixmap(h.Frame.left(), y, fill, 0, 0, -1,
                                   std::min(64, h.Frame.bottom() + 1 - y));
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawRect(h.Frame.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.translate(h.Header.topLeft());
            painter.drawLines(chevron, 2);
            painter.rotate(-90);
            painter.drawStaticText(-h.Header.height() + 4, 1, title);
            painter.resetTransform();
        }
        for (const QRect& cell : cells) {
            const QRect inner = cell.adjusted(1, 1, -1, -1);
            painter.fillRect(inner, QColor(0xF8, 0xF8, 0xF8));
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawRect(inner.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawPixmap(cell.left() + 4, cell.top() + 6, icon);
            painter.drawStaticText(cell.left() + 24, cell.top() + 7, caption);
        }
    }
    counters.Report(state);
    state.counters["buttons_painted"] = double(cells.size());
}
BENCHMARK(BM_PeerBarePainterCategories)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] { Shared.Release(); });
}
