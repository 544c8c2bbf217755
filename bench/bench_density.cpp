// The cost of a dense screen: one frame of each control painted at device pixel ratio 2
// against the same frame at ratio 1, in the same run. Ratio 2 has four times the pixels;
// the target is at most 4.5 times the CPU time of all threads.
#include "BenchHost.h"
#include "BenchSupport.h"
#include "CategoryBench.h"
#include "FrameCounters.h"
#include "Qalix_ButtonGroup.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace {

template <class Control> class TPaintable : public Control {
public:
    using Control::Control;
    using Control::PaintWindow;
};

TImageList* Icons() {
    static const std::unique_ptr<TImageList> list = BenchImageList();
    return list.get();
}

// 800 x 600 views: a grid of 10 x 20 buttons of 80 x 30, or five categories of 40
// such buttons; an icon and a caption in every button.
constexpr int ViewWidth = 800, ViewHeight = 600, CellWidth = 80, CellHeight = 30;

enum TSubject { GroupFlat, GroupGlass, Categories };
constexpr const char* SubjectNames[] = {"group flat", "group glass", "categories"};

std::unique_ptr<TCustomControl> MakeSubject(TSubject subject) {
    if (subject == Categories) {
        auto control = std::make_unique<TPaintable<TCategoryButtonsEx>>(nullptr);
        control->SetBorderStyle(bsNone);
        control->SetBounds(0, 0, ViewWidth, ViewHeight);
        control->SetButtonWidth(CellWidth);
        control->SetButtonHeight(CellHeight);
        control->SetImages(Icons());
        control->HandleNeeded();
        FillCategories(*control, 5, 40);
        for (int c = 0; c < 5; ++c) {
            TButtonCollection* buttons = control->Categories()->Items(c)->Items();
            for (int b = 0; b < buttons->Count(); ++b)
                buttons->Items(b)->SetImageIndex(0);
        }
        return control;
    }
    auto group = std::make_unique<TPaintable<TButtonGroupEx>>(nullptr);
    group->SetBorderStyle(bsNone);
    group->SetBounds(0, 0, ViewWidth, ViewHeight);
    group->SetButtonWidth(CellWidth);
    group->SetButtonHeight(CellHeight);
    group->SetGlassButtonStyle(subject == GroupGlass);
    group->SetImages(Icons());
    group->Items()->BeginUpdate();
    for (int i = 0; i < (ViewWidth / CellWidth) * (ViewHeight / CellHeight); ++i) {
        TGrpButtonItem* item = group->Items()->Add();
        item->SetCaption("Button " + std::to_string(i));
        item->SetImageIndex(0);
    }
    group->Items()->EndUpdate();
    return group;
}

// Calls the control's window paint, which the subclasses above make reachable.
void PaintWindow(TCustomControl& control, QPainter& painter) {
    if (auto* group = dynamic_cast<TPaintable<TButtonGroupEx>*>(&control))
        group->PaintWindow(painter);
    else
        static_cast<TPaintable<TCategoryButtonsEx>&>(control).PaintWindow(painter);
}

// Args: the subject, and the ratio in hundredths.
void BM_DensityFrame(benchmark::State& state) {
    const auto subject = static_cast<TSubject>(state.range(0));
    const double ratio = state.range(1) / 100.0;
    const auto control = MakeSubject(subject);
    QImage target(QSize(ViewWidth, ViewHeight) * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    TFrameCounters counters;
    for (auto _ : state) {
        QPainter painter(&target);
        PaintWindow(*control, painter);
    }
    counters.Report(state);
    state.SetLabel(std::string(SubjectNames[subject]) + " at " + std::to_string(ratio));
}
BENCHMARK(BM_DensityFrame)
    ->ArgsProduct({{GroupFlat, GroupGlass, Categories}, {100, 200}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnHost(argc, argv);
}
