// Layout, hit tests, pointer moves and filling of the category buttons, small (10
// categories) and large (10,000 categories of 100 buttons).
#include "BenchHost.h"
#include "CategoryBench.h"

#include "BenchSupport.h"

#include <memory>

namespace {

std::unique_ptr<TCategoryButtonsEx> MakeControl(int categories, int buttonsEach) {
    auto control = std::make_unique<TCategoryButtonsEx>(nullptr);
    control->SetBounds(0, 0, 304, 404);
    control->HandleNeeded();
    FillCategories(*control, categories, buttonsEach);
    return control;
}

TSharedControls<TCategoryButtonsEx> Shared([](int categories) {
    return MakeControl(categories, 100);
});

void BM_Layout(benchmark::State& state) {
    TCategoryButtonsEx& control = Shared(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(control.LayoutCategories());
}
BENCHMARK(BM_Layout)->Arg(10)->Arg(10000);

// Scrolls to the end so the search walks the whole cached layout.
void BM_HitTest(benchmark::State& state) {
    TCategoryButtonsEx& control = Shared(static_cast<int>(state.range(0)));
    control.ScrollBy(SB_BOTTOM, 0);
    int y = 0;
    for (auto _ : state) {
        TButtonCategory* category = control.GetCategoryAt(60, y);
        benchmark::DoNotOptimize(control.GetButtonAt(60, y, category));
        y = (y + 7) % control.ClientHeight();
    }
}
BENCHMARK(BM_HitTest)->Arg(10)->Arg(10000);

// A 400 x 600 view whose repaint requests are added up instead of painted.
class TCountingControl : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    void InvalidateRect(const TRect& r) override { invalidated += int64_t(r.Width()) * r.Height(); }
    void Invalidate() override { invalidated += int64_t(Width()) * Height(); }
    int64_t invalidated = 0;
};

TSharedControls<TCountingControl> SharedViews([](int categories) {
    auto control = std::make_unique<TCountingControl>(nullptr);
    control->SetBorderStyle(bsNone);
    control->SetBounds(0, 0, 400, 600);
    control->SetButtonWidth(60);
    control->HandleNeeded();
    FillCategories(*control, categories, 100);
    control->ScrollBy(SB_THUMBPOSITION, control->ScrollMax() / 2);
    return control;
});

// The pointer sweeps the view in rows, as a hand over it would; every move hit-tests and
// moves the hot mark. Counted: the area invalidated per change of the hot button, against
// the area of one button.
void BM_MouseMoveSweep(benchmark::State& state) {
    TCountingControl& control = SharedViews(static_cast<int>(state.range(0)));
    int x = 0, y = 0;
    int64_t changes = 0;
    control.invalidated = 0;
    TButtonItem* hot = control.HotButton();
    for (auto _ : state) {
        control.MouseMove({}, x, y);
        if (control.HotButton() != hot) {
            hot = control.HotButton();
            ++changes;
        }
        x += 13;
        if (x >= 400) {
            x -= 400;
            y = (y + 11) % 600;
        }
    }
    const double buttonArea = double(control.ButtonWidth()) * control.ButtonHeight();
    state.counters["hot_changes"] = double(changes);
    state.counters["buttons_repainted_per_change"] =
        changes ? double(control.invalidated) / changes / buttonArea : 0.0;
}
BENCHMARK(BM_MouseMoveSweep)->Arg(10)->Arg(10000);

void BM_Fill(benchmark::State& state) {
    const int categories = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapBytes();
        auto control = MakeControl(categories, 100);
        bytes = HeapBytes() - before;
        state.PauseTiming();
        control.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_button"] = double(bytes) / (categories * 100.0);
}
BENCHMARK(BM_Fill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] {
        Shared.Release();
        SharedViews.Release();
    });
}
