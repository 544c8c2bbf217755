// One paint of a 400 x 600 category view scrolled to the middle, for 10 and for 10,000
// categories of 100 buttons; the peer is Qt's QListWidget in icon mode showing as many
// items as the category view shows buttons.
#include "BenchHost.h"
#include "CategoryBench.h"

#include <QImage>
#include <QListWidget>

#include <memory>

namespace {

constexpr int ViewWidth = 400, ViewHeight = 600;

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

std::unique_ptr<TCountingCategoryButtons> MakeControl(int categories) {
    auto control = std::make_unique<TCountingCategoryButtons>(nullptr);
    control->SetBounds(0, 0, ViewWidth + 4, ViewHeight + 4); // inside the single border
    control->HandleNeeded();
    FillCategories(*control, categories, 100);
    // The middle category's header at the top, so both sizes show the same picture.
    // Page by page: a thumb position travels in 16 bits, too few for the large case.
    const TButtonCategory* middle = control->Categories()->Items(categories / 2);
    auto top = [&] { return control->GetCategoryBounds(middle, false).Top; };
    while (top() > ViewHeight)
        control->ScrollBy(SB_PAGEDOWN, 0);
    while (top() > 0)
        control->ScrollBy(SB_LINEDOWN, 0);
    return control;
}

TSharedControls<TCountingCategoryButtons> Shared(MakeControl);

void BM_CategoryPaint(benchmark::State& state) {
    TCountingCategoryButtons& control = Shared(static_cast<int>(state.range(0)));
    QWidget* widget = ControlWidget(&control);
    QImage target(widget->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        control.painted = 0;
        widget->render(&target);
    }
    state.counters["buttons_painted"] = control.painted;
    state.counters["scroll_pos"] = control.ScrollPos();
}
BENCHMARK(BM_CategoryPaint)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The peer shows as many items as the small category view paints buttons.
void BM_ListWidgetIconModePaint(benchmark::State& state) {
    TCountingCategoryButtons& control = Shared(10);
    QImage probe(ControlWidget(&control)->size(), QImage::Format_RGB32);
    control.painted = 0;
    ControlWidget(&control)->render(&probe);
    const int visible = control.painted;

    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setGridSize(QSize(24, 24));
    list.setUniformItemSizes(true);
    list.resize(ViewWidth + 4, ViewHeight + 4);
    for (int i = 0; i < visible; ++i)
        list.addItem(QStringLiteral("Button"));
    list.show();
    QImage target(list.size(), QImage::Format_RGB32);
    list.render(&target); // lays the items out once
    for (auto _ : state)
        list.render(&target);
    state.counters["items"] = visible;
}
BENCHMARK(BM_ListWidgetIconModePaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] { Shared.Release(); });
}
