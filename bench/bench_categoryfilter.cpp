// Type to filter: one character more, one less and the first one, applied to 1,000,000
// buttons in 10,000 categories and painted, the first one also with every category's
// lower-cased texts to be made again, as after a refill; and keys typed through the host window
// into a filter over 10,000 buttons, each painted, against one frame (16.7 ms). The memory
// pages first touched while a key is handled are counted: in a virtual machine each costs
// some microseconds, so a key must not depend on what the allocator gave back meanwhile.
#include "BenchHost.h"
#include "CategoryBench.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int ViewWidth = 400, ViewHeight = 600;

// Tool names that share letters, so each filter keeps a different share of the buttons.
const char* const Words[] = {"Brush",  "Bucket", "Pencil",  "Eraser",  "Picker", "Lasso",
                             "Crop",   "Blur",   "Sharpen", "Smudge",  "Dodge",  "Burn",
                             "Sponge", "Pen",    "Text",    "Path",    "Shape",  "Hand",
                             "Zoom",   "Ruler",  "Note",    "Counter", "Slice",  "Stamp"};

std::unique_ptr<TCategoryButtonsEx> MakePalette(int categories) {
    auto control = std::make_unique<TCategoryButtonsEx>(nullptr);
    control->SetBounds(0, 0, ViewWidth + 4, ViewHeight + 4);
    control->SetButtonWidth(128);
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boTypeToFilter});
    control->HandleNeeded();
    TButtonCategories* all = control->Categories();
    all->BeginUpdate();
    int n = 0;
    for (int c = 0; c < categories; ++c) {
        TButtonCategory* category = all->Add();
        category->SetCaption("Category " + IntToStr(c));
        for (int b = 0; b < 100; ++b, ++n)
            category->Items()->Add()->SetCaption(String(Words[n % std::size(Words)]) + " " +
                                                 IntToStr(n % 997));
    }
    all->EndUpdate();
    // The lower-cased texts made once here, so no run's first key pays for them unasked.
    control->SetFilterText("x");
    control->SetFilterText({});
    return control;
}

TSharedControls<TCategoryButtonsEx> Shared(MakePalette);

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void Render(TCategoryButtonsEx& control, QImage& target) {
    ControlWidget(&control)->render(&target);
}

// Renames a button of every category and back: the filter's texts of each are gone.
void TouchEveryCategory(TCategoryButtonsEx& control) {
    TButtonCategories* all = control.Categories();
    for (int c = 0; c < all->Count(); ++c) {
        TButtonItem* button = all->Items(c)->Items()->Items(0);
        const String caption = button->Caption();
        button->SetCaption(caption + "*");
        button->SetCaption(caption);
    }
}

// range(0): the categories; range(1): 0 the first character, 1 one more, 2 one less, 3 the
// first character after every category changed.
void BM_FilterChange(benchmark::State& state) {
    TCategoryButtonsEx& control = Shared(static_cast<int>(state.range(0)));
    QImage target(ControlWidget(&control)->size(), QImage::Format_RGB32);
    const char* from[] = {"", "b", "br", ""};
    const char* to[] = {"b", "br", "b", "b"};
    const int change = static_cast<int>(state.range(1));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        control.SetFilterText(from[change]);
        if (change == 3) TouchEveryCategory(control);
        const long before = MinorFaults();
        state.ResumeTiming();
        control.SetFilterText(to[change]);
        Render(control, target);
        faults += MinorFaults() - before;
    }
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    state.counters["shown"] = control.FilterMatchCount();
    state.counters["buttons"] = control.TotalButtonCount();
    control.SetFilterText({});
}
BENCHMARK(BM_FilterChange)
    ->ArgNames({"categories", "change"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// One key typed through the host window, the filter applied and the view painted; the
// text runs "sh", "sha", ... and starts again.
void BM_TypeIntoFilter(benchmark::State& state) {
    TCategoryButtonsEx& control = Shared(static_cast<int>(state.range(0)));
    QWidget* widget = ControlWidget(&control);
    QImage target(widget->size(), QImage::Format_RGB32);
    const QString text = QStringLiteral("sharpen 1");
    int at = 0;
    for (auto _ : state) {
        if (at == text.size()) {
            state.PauseTiming();
            control.SetFilterText({});
            at = 0;
            state.ResumeTiming();
        }
        const QChar c = text[at++];
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        Render(control, target);
    }
    state.counters["shown"] = control.FilterMatchCount();
    control.SetFilterText({});
}
BENCHMARK(BM_TypeIntoFilter)->ArgName("categories")->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv, [] { Shared.Release(); });
}
