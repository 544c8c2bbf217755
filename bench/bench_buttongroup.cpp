// Paint, fill and memory costs of TButtonGroupEx. Peers in the same run: Qt's icon-mode
// list view showing exactly as many items, and the floor, a bare QPainter grid drawing
// the same cells with prepared captions. Icons are drawn in all.
#include "BenchHost.h"
#include "BenchSupport.h"
#include "FrameCounters.h"
#include "Qalix_ButtonGroup.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>

#include <memory>
#include <string>
#include <vector>

namespace {

// The group with the window's paint entry point in reach.
class TBenchGroup : public TButtonGroupEx {
public:
    using TButtonGroupEx::PaintWindow;
    using TButtonGroupEx::TButtonGroupEx;
};

TImageList* Icons() {
    static const std::unique_ptr<TImageList> list = BenchImageList();
    return list.get();
}

void Populate(TButtonGroupEx& group, int count) {
    group.Items()->BeginUpdate();
    for (int i = 0; i < count; ++i) {
        TGrpButtonItem* item = group.Items()->Add();
        item->SetCaption("Button " + std::to_string(i));
        item->SetImageIndex(0);
    }
    group.Items()->EndUpdate();
}

enum TStyle { Flat, Glass };

std::unique_ptr<TBenchGroup> MakeGroup(int width, int height, int cellWidth, int cellHeight,
                                       TStyle style, int count) {
    auto group = std::make_unique<TBenchGroup>(nullptr);
    group->SetBorderStyle(bsNone);
    group->SetBounds(0, 0, width, height);
    group->SetButtonWidth(cellWidth);
    group->SetButtonHeight(cellHeight);
    group->SetGlassButtonStyle(style == Glass);
    group->SetImages(Icons());
    Populate(*group, count);
    return group;
}

// One frame as the window paints it: through the control's (double-buffered) window
// paint onto a 32-bit surface, the format Qt's backing store and the peers use.
void PaintFrames(benchmark::State& state, TBenchGroup& group) {
    QImage target(group.ClientWidth(), group.ClientHeight(), QImage::Format_RGB32);
    TFrameCounters counters;
    for (auto _ : state) {
        QPainter painter(&target);
        group.PaintWindow(painter);
    }
    counters.Report(state);
}

// 800 x 600 view with 10 x 20 visible cells of 80 x 30, each an icon and a caption.
constexpr int ViewWidth = 800, ViewHeight = 600, CellWidth = 80, CellHeight = 30;
constexpr int VisibleItems = (ViewWidth / CellWidth) * (ViewHeight / CellHeight);

void BM_GroupFrame(benchmark::State& state) {
    const auto style = static_cast<TStyle>(state.range(0));
    auto group = MakeGroup(ViewWidth, ViewHeight, CellWidth, CellHeight, style, VisibleItems);
    PaintFrames(state, *group);
    state.counters["items"] = VisibleItems;
    state.SetLabel(style == Glass ? "glass" : "flat");
}
BENCHMARK(BM_GroupFrame)
    ->Arg(Flat)
    ->Arg(Glass)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_PeerQListWidgetIconMode(benchmark::State& state) {
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setFrameShape(QFrame::NoFrame);
    list.setUniformItemSizes(true);
    list.setSpacing(0);
    list.setGridSize(QSize(CellWidth, CellHeight));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QIcon icon(QPixmap::fromImage(BenchIconImage()));
    for (int i = 0; i < VisibleItems; ++i)
        list.addItem(new QListWidgetItem(icon, QStringLiteral("Button %1").arg(i)));
    list.resize(ViewWidth, ViewHeight);
    list.show();
    QImage target(ViewWidth, ViewHeight, QImage::Format_RGB32);
    list.render(&target); // lays the items out once
    WidenToShow(list, VisibleItems, CellWidth);
    const int visible = FullyVisibleItems(list);
    if (visible != VisibleItems)
        state.SkipWithError(("the peer shows " + std::to_string(visible) + " items, not " +
                             std::to_string(VisibleItems))
                                .c_str());
    TFrameCounters counters;
    for (auto _ : state) {
        QPainter painter(&target);
        list.render(&painter);
    }
    counters.Report(state);
    state.counters["items"] = visible;
}
BENCHMARK(BM_PeerQListWidgetIconMode)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor: fill, edge, icon and a caption prepared once, per cell, as our flat button
// draws them.
void BM_PeerBarePainterGrid(benchmark::State& state) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    std::vector<QStaticText> captions;
    for (int i = 0; i < VisibleItems; ++i) {
        captions.emplace_back(QStringLiteral("Button %1").arg(i));
        captions.back().prepare(QTransform(), font);
    }
    const QPixmap icon = QPixmap::fromImage(BenchIconImage());
    QImage target(ViewWidth, ViewHeight, QImage::Format_RGB32);
    const int columns = ViewWidth / CellWidth;
    TFrameCounters counters;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setFont(font);
        painter.fillRect(target.rect(), QColor(0xF0, 0xF0, 0xF0));
        for (int i = 0; i < VisibleItems; ++i) {
            const QRect cell((i % columns) * CellWidth + 1, (i / columns) * CellHeight + 1,
                             CellWidth - 2, CellHeight - 2);
            painter.fillRect(cell, QColor(0xF0, 0xF0, 0xF0));
            painter.setPen(QColor(0xA0, 0xA0, 0xA0));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.drawPixmap(cell.left() + 4, cell.top() + 6, icon);
            painter.setPen(Qt::black);
            painter.drawStaticText(cell.left() + 24, cell.top() + 7, captions[i]);
        }
    }
    counters.Report(state);
    state.counters["items"] = VisibleItems;
}
BENCHMARK(BM_PeerBarePainterGrid)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A 300 x 600 view: only the visible rows may cost, however many items there are.
// Buttons of 72 x 36 give 4 x 16 visible cells, so 100 items fill the view as well.
void BM_GroupFrameByCount(benchmark::State& state) {
    const auto style = static_cast<TStyle>(state.range(0));
    auto group = MakeGroup(300, 600, 72, 36, style, static_cast<int>(state.range(1)));
    PaintFrames(state, *group);
    state.SetLabel(style == Glass ? "glass" : "flat");
}
BENCHMARK(BM_GroupFrameByCount)
    ->ArgsProduct({{Flat, Glass}, {100, 100000}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// Adding items one by one, each addition laying the control out again.
void BM_PopulateOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        auto group = std::make_unique<TButtonGroupEx>(nullptr);
        group->SetBounds(0, 0, 300, 600);
        for (int i = 0; i < state.range(0); ++i)
            group->Items()->Add()->SetCaption("Button " + std::to_string(i));
        benchmark::DoNotOptimize(group->Items()->Count());
        // Tearing down is not filling: keep it out of the figure.
        state.PauseTiming();
        group.reset();
        state.ResumeTiming();
    }
    state.counters["items_per_ms"] = benchmark::Counter(
        double(state.range(0)) * state.iterations() / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PopulateOneByOne)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Heap per button for short captions, the control's own share included.
void BM_GroupMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapBytes();
        auto group = std::make_unique<TButtonGroupEx>(nullptr);
        group->SetBounds(0, 0, 300, 600);
        Populate(*group, count);
        bytes = HeapBytes() - before;
        state.PauseTiming();
        group.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_button"] = double(bytes) / count;
}
BENCHMARK(BM_GroupMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 120 x 40 button with a two-line caption: flat against glass.
void BM_PaintOneButton(benchmark::State& state) {
    TButtonGroupEx group(nullptr);
    group.SetGlassButtonStyle(state.range(0) == Glass);
    group.Items()->Add()->SetCaption("Button\tsecond line");
    TBitmap target(120, 40);
    for (auto _ : state)
        group.PaintButton(0, target.Canvas(), Rect(0, 0, 120, 40), {});
    state.SetLabel(state.range(0) == Glass ? "glass" : "flat");
}
BENCHMARK(BM_PaintOneButton)->Arg(Flat)->Arg(Glass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv);
}
