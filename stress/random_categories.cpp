// Random operations on TCategoryButtonsEx: categories and buttons added, removed and moved,
// collapsing, selection, properties, sizes, scrolling, painting, mouse, key and wheel input,
// drags, and handlers that change the model from inside their own events. New input the
// control learns goes into Operations() as one more entry.
#include "RandomRun.h"

#include "Controls.h"
#include "ImgList.h"
#include "Program.h"
#include "Qalix_CategoryButtons.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

using namespace randominput;

class TCategoriesRun {
public:
    TCategoriesRun(TRandomRun& run) : FRun(run) {
        for (int i = 0; i < 4; ++i)
            FImages.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF30A0F0u + i)});
        NewControl();
    }
    ~TCategoriesRun() {
        Free(FControl.release());
        std::printf("  handlers ran %ld times and changed the model %ld times\n", FHandlerCalls,
                    FHandlerChanges);
    }

    std::vector<TRandomOperation> Operations() {
        return {
            {"add category", 5, [this] { AddCategory(); }},
            {"add button", 12, [this] { AddButton(); }},
            {"delete category", 2, [this] { DeleteCategory(); }},
            {"delete button", 6, [this] { DeleteButton(); }},
            {"move category", 2, [this] { MoveCategory(); }},
            {"move button", 4, [this] { MoveButton(); }},
            {"clear", 1, [this] { Categories()->Clear(); }},
            {"caption", 3, [this] { Caption(); }},
            {"collapse", 5, [this] { Collapse(); }},
            {"select", 4, [this] { FControl->SelectItem(RandomItem()); }},
            {"focus item", 2, [this] { FControl->SetFocusedItem(RandomItem()); }},
            {"assign category", 1, [this] { AssignCategory(); }},
            {"button size", 3, [this] { ButtonSize(); }},
            {"flow", 2,
             [this] { FControl->SetButtonFlow(FRun.Chance(50) ? cbfVertical : cbfHorizontal); }},
            {"options", 3, [this] { Options(); }},
            {"looks", 3, [this] { Looks(); }},
            {"images", 2, [this] { Images(); }},
            {"resize", 4, [this] { Resize(); }},
            {"scroll", 4, [this] { Scroll(); }},
            {"scroll into view", 2, [this] { FControl->ScrollIntoView(RandomItem()); }},
            {"paint", 8, [this] { Widget()->repaint(); }},
            {"grab", 1, [this] { Widget()->grab(); }},
            {"click", 10, [this] { Click(); }},
            {"hover", 6, [this] { Hover(Widget(), RandomPoint()); }},
            {"leave", 2, [this] { Leave(Widget()); }},
            {"wheel", 6, [this] { Wheel(Widget(), RandomPoint(), FRun.Chance(50) ? 120 : -120); }},
            {"key", 10, [this] { RandomKey(); }},
            {"drag", 5, [this] { RandomDrag(FRun, Widget()); }},
            {"meddling handlers", 2, [this] { Meddle(FRun.Chance(70)); }},
            {"new control", 1, [this] { NewControl(); }},
            {"process events", 2, [] { QCoreApplication::processEvents(); }},
        };
    }

private:
    TButtonCategories* Categories() const { return FControl->Categories(); }
    QWidget* Widget() const { return ControlWidget(FControl.get()); }

    void NewControl() {
        Free(FControl.release());
        FControl.reset(new TCategoryButtonsEx(nullptr));
        FControl->SetBounds(0, 0, FRun.Between(40, 300), FRun.Between(30, 300));
        FControl->Show();
        const int categories = FRun.Below(8);
        for (int i = 0; i < categories; ++i) {
            AddCategory();
            const int buttons = FRun.Below(10);
            for (int b = 0; b < buttons; ++b)
                AddButton();
        }
        Meddle(FRun.Chance(50));
    }

    TButtonCategory* RandomCategory() {
        const int count = Categories()->Count();
        return count > 0 ? Categories()->Items(FRun.Below(count)) : nullptr;
    }

    TButtonItem* RandomButton() {
        TButtonCategory* category = RandomCategory();
        if (!category || category->Items()->Count() == 0) return nullptr;
        return category->Items()->Items(FRun.Below(category->Items()->Count()));
    }

    TBaseItem* RandomItem() {
        if (FRun.Chance(10)) return nullptr;
        if (FRun.Chance(30)) return RandomCategory();
        return RandomButton();
    }

    void AddCategory() {
        TButtonCategory* category = Categories()->Add();
        category->SetCaption(RandomCaption());
        category->SetCollapsed(FRun.Chance(15));
    }

    void AddButton() {
        TButtonCategory* category = RandomCategory();
        if (!category) category = Categories()->Add();
        TButtonItem* button = category->Items()->Add();
        button->SetCaption(RandomCaption());
        button->SetImageIndex(FRun.Between(-1, 5));
    }

    void DeleteCategory() {
        if (Categories()->Count() > 0) Categories()->Delete(FRun.Below(Categories()->Count()));
    }

    void DeleteButton() {
        if (TButtonItem* button = RandomButton()) button->Collection()->Delete(button->Index());
    }

    void MoveCategory() {
        const int count = Categories()->Count();
        if (count > 1) Categories()->Items(FRun.Below(count))->SetIndex(FRun.Below(count));
    }

    void MoveButton() {
        TButtonItem* button = RandomButton();
        if (!button) return;
        if (FRun.Chance(30)) {
            if (TButtonCategory* other = RandomCategory()) button->SetCollection(other->Items());
            return;
        }
        button->SetIndex(FRun.Below(button->Collection()->Count()));
    }

    void Caption() {
        if (TBaseItem* item = RandomItem()) item->SetCaption(RandomCaption());
    }

    void Collapse() {
        if (TButtonCategory* category = RandomCategory())
            category->SetCollapsed(!category->Collapsed());
    }

    void AssignCategory() {
        TButtonCategory* target = RandomCategory();
        TButtonCategory* source = RandomCategory();
        if (target && source) target->Assign(source);
    }

    String RandomCaption() {
        static const std::vector<String> captions{
            "",
            "A",
            "Category",
            "Button",
            "&Prefixed",
            "Ünïcödé ☺",
            "A much longer caption that will not fit into a small button at all"};
        return FRun.PickFrom(captions);
    }

    void ButtonSize() {
        FControl->SetButtonWidth(FRun.Between(1, 150));
        FControl->SetButtonHeight(FRun.Between(1, 80));
    }

    void Options() {
        TCatButtonOptions options;
        for (TCatButtonOption o :
             {boAllowReorder, boAllowCopyingButtons, boFullSize, boGradientFill, boShowCaptions,
              boVerticalCategoryCaptions, boBoldCaptions, boUsePlusMinus, boCaptionOnlyBorder})
            if (FRun.Chance(40)) options.Include(o);
        FControl->SetButtonOptions(options);
    }

    void Looks() {
        switch (FRun.Below(5)) {
        case 0:
            FControl->SetGlassButtonStyle(FRun.Chance(50));
            break;
        case 1:
            FControl->SetWordWrap(FRun.Chance(50));
            break;
        case 2:
            FControl->SetBackgroundGradientColor(FRun.Chance(50) ? clNone : FRun.Below(0x1000000));
            break;
        case 3:
            FControl->SetHotButtonColor(FRun.Chance(20) ? clNone : FRun.Below(0x1000000));
            break;
        default:
            FControl->SetEdgeButtonColor(FRun.Chance(50) ? clNone : FRun.Below(0x1000000));
            break;
        }
    }

    void Images() {
        FControl->SetImages(FRun.Chance(50) ? &FImages : nullptr);
        FControl->SetCategoryImages(FRun.Chance(30) ? &FImages : nullptr);
    }

    void Resize() { FControl->SetBounds(0, 0, FRun.Between(0, 400), FRun.Between(0, 400)); }

    void Scroll() {
        static const std::vector<int> codes{SB_LINEUP,        SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
                                            SB_THUMBPOSITION, SB_TOP,      SB_BOTTOM};
        FControl->ScrollBy(FRun.PickFrom(codes), FRun.Between(-5, FControl->ScrollMax() + 5));
    }

    QPoint RandomPoint() { return randominput::RandomPoint(FRun, Widget()); }

    void Click() {
        const QPoint p = RandomPoint();
        const Qt::MouseButton button = FRun.Chance(80) ? Qt::LeftButton : Qt::RightButton;
        if (FRun.Chance(10)) {
            DoubleClick(Widget(), p);
            return;
        }
        Press(Widget(), p, button, FRun.Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
        Release(Widget(), p, button);
    }

    void RandomKey() {
        static const std::vector<int> keys{
            Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,  Qt::Key_Home,
            Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Return,
            Qt::Key_Enter, Qt::Key_Tab,    Qt::Key_Escape,   Qt::Key_F2,    Qt::Key_Delete,
            Qt::Key_Plus,  Qt::Key_Minus,  Qt::Key_A};
        randominput::RandomKey(FRun, Widget(), keys);
    }

    // Every handler call comes here; with a small chance, a handler changes the model from inside
    // its own event.
    void MaybeChange() {
        ++FHandlerCalls;
        if (!FRun.Chance(5)) return;
        ++FHandlerChanges;
        switch (FRun.Below(7)) {
        case 0:
            AddButton();
            break;
        case 1:
            DeleteButton();
            break;
        case 2:
            DeleteCategory();
            break;
        case 3:
            MoveButton();
            break;
        case 4:
            Collapse();
            break;
        case 5:
            AddCategory();
            break;
        default:
            if (FRun.Chance(20)) Categories()->Clear();
            break;
        }
    }

    void Meddle(bool on) {
        if (!on) {
            FControl->SetOnBeforeDrawButton({});
            FControl->SetOnAfterDrawButton({});
            FControl->SetOnDrawText({});
            FControl->SetOnDrawIcon({});
            FControl->SetOnDrawButton({});
            FControl->SetOnButtonClicked({});
            FControl->SetOnHotButton({});
            FControl->SetOnSelectedItemChange({});
            FControl->SetOnCategoryClicked({});
            FControl->SetOnCategoryCollapse({});
            FControl->SetOnReorderButton({});
            FControl->SetOnReorderCategory({});
            return;
        }
        const auto draw = TCatButtonDrawEvent::FromFunction(
            [this](TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState) { MaybeChange(); });
        FControl->SetOnBeforeDrawButton(draw);
        FControl->SetOnAfterDrawButton(draw);
        FControl->SetOnDrawText(FRun.Chance(50) ? draw : TCatButtonDrawEvent{});
        FControl->SetOnDrawIcon(FRun.Chance(50)
                                    ? TCatButtonDrawIconEvent::FromFunction(
                                          [this](TObject*, TButtonItem*, TCanvas*, TRect,
                                                 TButtonDrawState, int&) { MaybeChange(); })
                                    : TCatButtonDrawIconEvent{});
        FControl->SetOnDrawButton(FRun.Chance(20) ? draw : TCatButtonDrawEvent{});
        const auto button =
            TCatButtonEvent::FromFunction([this](TObject*, TButtonItem*) { MaybeChange(); });
        FControl->SetOnButtonClicked(button);
        FControl->SetOnHotButton(button);
        FControl->SetOnSelectedItemChange(button);
        const auto category = TCatButtonCategoryEvent::FromFunction(
            [this](TObject*, TButtonCategory*) { MaybeChange(); });
        FControl->SetOnCategoryClicked(category);
        FControl->SetOnCategoryCollapse(category);
        FControl->SetOnReorderButton(TCatButtonReorderEvent::FromFunction(
            [this](TObject*, TButtonItem*, TButtonCategory*, TButtonCategory*) { MaybeChange(); }));
        FControl->SetOnReorderCategory(TCategoryReorderEvent::FromFunction(
            [this](TObject*, TButtonCategory*, TButtonCategory*) { MaybeChange(); }));
    }

    TRandomRun& FRun;
    long FHandlerCalls = 0;
    long FHandlerChanges = 0;
    TCustomImageList FImages{nullptr};
    std::unique_ptr<TCategoryButtonsEx> FControl;
};

} // namespace

int main(int argc, char** argv) {
    TProgram program(argc, argv);
    TRandomRun run(argc, argv, 20000);
    Install();
    TCategoriesRun categories(run);
    run.Run(categories.Operations());
    return 0;
}
