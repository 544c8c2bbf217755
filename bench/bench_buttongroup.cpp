// Paint and population costs of TButtonGroupEx, with Qt's icon-mode list view painting
// the same visible items as a peer.
#include "BenchHost.h"
#include "Qalix_ButtonGroup.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <memory>
#include <string>

namespace {

// The group with the window's paint entry point in reach.
class TBenchGroup : public TButtonGroupEx {
public:
    using TButtonGroupEx::PaintWindow;
    using TButtonGroupEx::TButtonGroupEx;
};

void Populate(TButtonGroupEx& group, int count) {
    group.Items()->BeginUpdate();
    for (int i = 0; i < count; ++i)
        group.Items()->Add()->SetCaption("Button " + std::to_string(i));
    group.Items()->EndUpdate();
}

// One frame as the window paints it: through the control's (double-buffered) window
// paint onto a 32-bit surface, the format Qt's backing store and the peer use.
void PaintFrame(TBenchGroup& group, QImage& target) {
    QPainter painter(&target);
    group.PaintWindow(painter);
}

// A 300 x 600 glass group: only the visible rows may cost, however many items there are.
// Buttons of 72 x 36 give 4 x 16 visible cells, so 100 items fill the view as well.
void BM_PaintGlassGroup(benchmark::State& state) {
    TBenchGroup group(nullptr);
    group.SetBounds(0, 0, 300, 600);
    group.SetButtonWidth(72);
    group.SetButtonHeight(36);
    group.SetGlassButtonStyle(true);
    Populate(group, static_cast<int>(state.range(0)));
    QImage target(group.ClientWidth(), group.ClientHeight(), QImage::Format_RGB32);
    for (auto _ : state)
        PaintFrame(group, target);
}
BENCHMARK(BM_PaintGlassGroup)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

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
}
BENCHMARK(BM_PopulateOneByOne)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 800 x 600 view with 10 x 20 visible cells of 80 x 30, each a one-line caption.
constexpr int ViewWidth = 800, ViewHeight = 600, CellWidth = 80, CellHeight = 30;
constexpr int VisibleItems = (ViewWidth / CellWidth) * (ViewHeight / CellHeight);

void BM_PeerQListWidgetIconMode(benchmark::State& state) {
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setFrameShape(QFrame::NoFrame);
    list.setUniformItemSizes(true);
    list.setGridSize(QSize(CellWidth, CellHeight));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < VisibleItems; ++i)
        list.addItem(QStringLiteral("Button %1").arg(i));
    list.resize(ViewWidth, ViewHeight);
    list.show();
    QImage target(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        list.render(&painter);
    }
    state.counters["items"] = VisibleItems;
}
BENCHMARK(BM_PeerQListWidgetIconMode)->Unit(benchmark::kMillisecond);

void BM_OurFrameSameView(benchmark::State& state) {
    TBenchGroup group(nullptr);
    group.SetBorderStyle(bsNone);
    group.SetBounds(0, 0, ViewWidth, ViewHeight);
    group.SetButtonWidth(CellWidth);
    group.SetButtonHeight(CellHeight);
    Populate(group, VisibleItems);
    QImage target(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state)
        PaintFrame(group, target);
    state.counters["items"] = VisibleItems;
}
BENCHMARK(BM_OurFrameSameView)->Unit(benchmark::kMillisecond);

// One 120 x 40 button with a two-line caption: glass (0) against flat (1).
void BM_PaintOneButton(benchmark::State& state) {
    TButtonGroupEx group(nullptr);
    group.SetGlassButtonStyle(state.range(0) == 0);
    group.Items()->Add()->SetCaption("Button\tsecond line");
    TBitmap target(120, 40);
    for (auto _ : state)
        group.PaintButton(0, target.Canvas(), Rect(0, 0, 120, 40), {});
    state.SetLabel(state.range(0) == 0 ? "glass" : "flat");
}
BENCHMARK(BM_PaintOneButton)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv);
}
