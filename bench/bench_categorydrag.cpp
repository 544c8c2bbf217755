// Dragging over the category buttons, small (10 categories) and large (10,000 categories
// of 100 buttons), and moving a button within one category of 10,000 buttons by a
// growing distance.
#include "BenchHost.h"
#include "CategoryBench.h"
#include "HostServices.h"

#include <memory>

namespace {

// A view whose repaint requests are added up instead of painted.
class TCountingControl : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    void InvalidateRect(const TRect& r) override { invalidated += int64_t(r.Width()) * r.Height(); }
    void Invalidate() override { invalidated += int64_t(Width()) * Height(); }
    int64_t invalidated = 0;
};

std::unique_ptr<TCountingControl> MakeView(int categories, int buttonsEach) {
    auto control = std::make_unique<TCountingControl>(nullptr);
    control->SetBorderStyle(bsNone);
    control->SetBounds(0, 0, 400, 600);
    control->SetButtonWidth(60);
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boAllowReorder});
    control->HandleNeeded();
    FillCategories(*control, categories, buttonsEach);
    return control;
}

TSharedControls<TCountingControl> SharedViews([](int categories) {
    auto control = MakeView(categories, 100);
    control->ScrollBy(SB_THUMBPOSITION, control->ScrollMax() / 2);
    return control;
});

// The pointer itself stays away, so edge scrolling never starts.
void KeepPointerAway() {
    HostServices().CursorPos = [] { return TPoint{-10000, -10000}; };
}

// A button is being dragged while the pointer sweeps the view in rows; every step finds
// the drop target, decides and moves the insertion marks.
void BM_DragOverSweep(benchmark::State& state) {
    KeepPointerAway();
    TCountingControl& control = SharedViews(static_cast<int>(state.range(0)));
    control.MouseDown(mbLeft, {}, 70, 300);
    if (!control.DragButton()) state.SkipWithError("no button under the press");
    int x = 0, y = 0;
    int64_t accepted = 0;
    for (auto _ : state) {
        bool accept = false;
        control.DragOver(&control, x, y, dsDragMove, accept);
        accepted += accept;
        x += 13;
        if (x >= 400) {
            x -= 400;
            y = (y + 11) % 600;
        }
    }
    control.MouseUp(mbLeft, {}, -1, -1);
    state.counters["accepted"] =
        benchmark::Counter(double(accepted), benchmark::Counter::kAvgIterations);
    ResetHostServices();
}
BENCHMARK(BM_DragOverSweep)->Arg(10)->Arg(10000);

TSharedControls<TCountingControl> LongCategories([](int buttons) { return MakeView(1, buttons); });

// One button moved back and forth across the given number of its neighbours: the cost
// should grow with that number only.
void BM_MoveWithinLongCategory(benchmark::State& state) {
    TCountingControl* control = &LongCategories(10000);
    const int distance = static_cast<int>(state.range(0));
    TButtonCategory* category = control->Categories()->Items(0);
    TButtonCollection* buttons = category->Items();
    for (auto _ : state) {
        TButtonItem* last = buttons->Items(buttons->Count() - 1);
        control->MoveButton(last, category, buttons->Items(buttons->Count() - 1 - distance));
        control->MoveButton(last, category, nullptr);
    }
    state.SetComplexityN(distance);
}
BENCHMARK(BM_MoveWithinLongCategory)->RangeMultiplier(10)->Range(10, 1000)->Arg(9000)->Complexity();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] {
        SharedViews.Release();
        LongCategories.Release();
    });
}
