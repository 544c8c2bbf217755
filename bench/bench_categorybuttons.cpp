// Layout, hit tests and filling of the category buttons, small (10 categories) and
// large (10,000 categories of 100 buttons).
#include "BenchHost.h"
#include "CategoryBench.h"

#include <malloc.h>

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

void BM_Fill(benchmark::State& state) {
    const int categories = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto control = MakeControl(categories, 100);
        bytes = mallinfo2().uordblks - before;
        state.PauseTiming();
        control.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_button"] = double(bytes) / (categories * 100.0);
}
BENCHMARK(BM_Fill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] { Shared.Release(); });
}
