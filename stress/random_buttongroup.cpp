// Random operations on TButtonGroupEx on a form: items added, removed and moved,
// properties, sizes, scrolling, painting, mouse, key and wheel input, drags, and handlers
// that change the items, or free the group or its form, from inside their own events.
#include "RandomRun.h"

#include "Controls.h"
#include "Forms.h"
#include "ImgList.h"
#include "ObjectGuard.h"
#include "Program.h"
#include "Qalix_ButtonGroup.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

using namespace randominput;

// Owns one form with one button group on it and supplies the operations on them. Any handler may
// destroy either, so raw pointers are paired with guards, and a fresh group is built before the
// next operation when the old one is gone.
class TButtonGroupRun {
public:
    TButtonGroupRun(TRandomRun& run) : FRun(run) {
        Application->Initialize();
        // Four plain images take the indices 0 to 3, while items draw theirs from -1 to 5, so
        // missing and out-of-range images occur too.
        for (int i = 0; i < 4; ++i)
            FImages.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF00A0F0u + i)});
        NewGroup();
    }
    // Frees the form first, while the members that handlers use still exist; the counts printed
    // therefore include handlers run by the teardown.
    ~TButtonGroupRun() {
        FreeForm();
        std::printf("  handlers ran %ld times and changed the model %ld times\n", FHandlerCalls,
                    FHandlerChanges);
        std::printf("  handlers freed the group or its form %ld times\n", FFreedByHandlers);
    }

    // The functions capture this, so the table must not be used after this object is gone. Weights
    // are relative: they add up to 103, so "add item" comes up about 12 times in 103. Several
    // index ranges reach past the valid ones on purpose, such as -2 to Count() + 1; an exception
    // in answer is counted as refused.
    std::vector<TRandomOperation> Operations() {
        return {
            {"add item", 12, [this] { AddItem(); }},
            {"delete item", 6, [this] { DeleteItem(); }},
            {"move item", 5, [this] { MoveItem(); }},
            {"clear items", 1, [this] { Items()->Clear(); }},
            {"caption", 4, [this] { Caption(); }},
            {"item index", 3, [this] { FGroup->SetItemIndex(FRun.Between(-2, Count() + 1)); }},
            {"button size", 3, [this] { ButtonSize(); }},
            {"options", 3, [this] { Options(); }},
            {"looks", 3, [this] { Looks(); }},
            {"images", 2, [this] { FGroup->SetImages(FRun.Chance(50) ? &FImages : nullptr); }},
            {"border", 1, [this] { FGroup->SetBorderStyle(FRun.Chance(50) ? bsSingle : bsNone); }},
            {"resize", 4, [this] { Resize(); }},
            {"scroll into view", 2, [this] { FGroup->ScrollIntoView(FRun.Between(-1, Count())); }},
            {"paint", 8, [this] { Widget()->repaint(); }},
            {"grab", 1, [this] { Widget()->grab(); }},
            {"click", 10, [this] { Click(); }},
            {"hover", 6, [this] { Hover(Widget(), RandomPoint()); }},
            {"leave", 2, [this] { Leave(Widget()); }},
            {"wheel", 6, [this] { Wheel(Widget(), RandomPoint(), FRun.Chance(50) ? 120 : -120); }},
            {"key", 10, [this] { RandomKey(); }},
            {"drag", 6, [this] { RandomDrag(FRun, Widget()); }},
            {"meddling handlers", 2, [this] { Meddle(FRun.Chance(70)); }},
            {"new group", 1, [this] { NewGroup(); }},
            {"process events", 2, [] { QCoreApplication::processEvents(); }},
        };
    }

    // A handler freed the group or its form (at once, or by a release that has run).
    void NewGroupIfGone() {
        // Passed as beforeEach, so an operation starts with a live group and may use FGroup
        // without asking; only what follows a handler call has to check again.
        if (GroupAlive()) return;
        ++FFreedByHandlers;
        NewGroup();
    }

private:
    // Reads FGroup unchecked, so the group must be alive.
    TGrpButtonItems* Items() const { return FGroup->Items(); }
    int Count() const { return Items()->Count(); }
    // None once a handler freed the group.
    QWidget* Widget() const { return GroupAlive() ? ControlWidget(FGroup) : nullptr; }
    // False both before a group exists and after it was destroyed; the guard notices the
    // destruction, which the raw pointer cannot.
    bool GroupAlive() const { return FGroupAlive && *FGroupAlive; }

    // The group's guard goes first, so handlers run by the destruction find no live group and only
    // count themselves. The form is freed only if no handler did so already, and the group goes
    // with its owner.
    void FreeForm() {
        FGroupAlive.reset();
        if (FFormAlive && *FFormAlive) Free(FForm);
        FFormAlive.reset();
    }

    void NewGroup() {
        FreeForm();
        FForm = CreateForm<TForm>(nullptr);
        FForm->SetBounds(0, 0, 420, 320);
        FForm->Show();
        FFormAlive = std::make_unique<TObjectGuard<TForm>>(FForm);
        FGroup = new TButtonGroupEx(FForm);
        FGroup->SetParent(FForm);
        // Set up before any item is added, since Widget() and the handlers rely on it.
        FGroupAlive = std::make_unique<TObjectGuard<TButtonGroupEx>>(FGroup);
        FGroup->SetBounds(0, 0, FRun.Between(40, 300), FRun.Between(20, 200));
        const int items = FRun.Below(30);
        for (int i = 0; i < items; ++i)
            AddItem();
        // Hooked last, so the 0 to 29 starting items are added without the group's handlers taking
        // part.
        Meddle(FRun.Chance(50));
    }

    void AddItem() {
        // A handler told of the new item may free it, or the whole group.
        const TObjectGuard<TGrpButtonItem> item(
            FRun.Chance(30) && Count() > 0
                ? static_cast<TGrpButtonItem*>(Items()->Insert(FRun.Below(Count())))
                : Items()->Add());
        // The guard is asked again before each setter, because the one before may have run a
        // handler that deleted the item.
        if (item) item->SetCaption(RandomCaption());
        if (item) item->SetImageIndex(FRun.Between(-1, 5));
        if (item && FRun.Chance(20))
            item->SetOnClick(TNotifyEvent::FromFunction([this](TObject*) { MaybeChange(); }));
    }

    void DeleteItem() {
        if (Count() > 0) Items()->Delete(FRun.Below(Count()));
    }

    // Needs two items to have somewhere to move; the new index may still equal the old one, which
    // tries a move to the same place.
    void MoveItem() {
        if (Count() > 1) Items()->Items(FRun.Below(Count()))->SetIndex(FRun.Below(Count()));
    }

    void Caption() {
        if (Count() > 0) Items()->Items(FRun.Below(Count()))->SetCaption(RandomCaption());
    }

    // Runs from the empty text through tabs, an ampersand and letters beyond ASCII to a text far
    // wider than most button sizes drawn.
    String RandomCaption() {
        static const std::vector<String> captions{
            "",
            "A",
            "Button",
            "Two\tlines",
            "Three\tline\tcaption",
            "&Prefixed",
            "A much longer caption that will not fit into a small button at all",
            "Ünïcödé ☺",
            "Tab\t\t\tmany"};
        return FRun.PickFrom(captions);
    }

    void ButtonSize() {
        FGroup->SetButtonWidth(FRun.Between(1, 150));
        FGroup->SetButtonHeight(FRun.Between(1, 80));
    }

    // Starts from an empty set, so the result does not depend on the options before; each of the
    // four is on half the time.
    void Options() {
        TGrpButtonOptions options;
        for (TGrpButtonOption o : {gboAllowReorder, gboFullSize, gboGroupStyle, gboShowCaptions})
            if (FRun.Chance(50)) options.Include(o);
        FGroup->SetButtonOptions(options);
    }

    // Changes one property per call. Below(0x1000000) covers the 24-bit colours 0 to 0xFFFFFF,
    // with clNone mixed in as a case of its own.
    void Looks() {
        switch (FRun.Below(6)) {
        case 0:
            FGroup->SetGlassButtonStyle(FRun.Chance(50));
            break;
        case 1:
            FGroup->SetWordWrap(FRun.Chance(50));
            break;
        case 2:
            FGroup->SetTextIndent(static_cast<uint8_t>(FRun.Below(40)));
            break;
        case 3:
            FGroup->SetAutoSize(FRun.Chance(30));
            break;
        case 4:
            FGroup->SetHotButtonColor(FRun.Chance(20) ? clNone : FRun.Below(0x1000000));
            break;
        default:
            FGroup->SetEdgeButtonColor(FRun.Chance(50) ? clNone : FRun.Below(0x1000000));
            break;
        }
    }

    // Width and height may be 0, so layout and painting also meet an empty client area.
    void Resize() { FGroup->SetBounds(0, 0, FRun.Between(0, 400), FRun.Between(0, 300)); }

    // Qualified because this member hides the function of the same name; an unqualified call would
    // look no further than the class.
    QPoint RandomPoint() { return randominput::RandomPoint(FRun, Widget()); }

    // The point is drawn once, so press and release hit the same place even if the items moved in
    // between. A double click uses the left button whatever was drawn.
    void Click() {
        const QPoint p = RandomPoint();
        const Qt::MouseButton button = FRun.Chance(80) ? Qt::LeftButton : Qt::RightButton;
        if (FRun.Chance(10)) {
            DoubleClick(Widget(), p);
            return;
        }
        Press(Widget(), p, button, FRun.Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
        // The press may have changed the window (a handler); ask for it again.
        Release(Widget(), p, button);
    }

    void RandomKey() {
        static const std::vector<int> keys{
            Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
            Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
            Qt::Key_Space,  Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,
            Qt::Key_Escape, Qt::Key_F2,     Qt::Key_Delete, Qt::Key_A};
        randominput::RandomKey(FRun, Widget(), keys);
    }

    // Every handler call comes here; with a small chance, a handler changes the items from inside
    // its own event, and now and then frees the group or its form.
    void MaybeChange() {
        ++FHandlerCalls;
        // Past this line the group is alive. Changes made here can raise further events and come
        // back in; the 5% chance at each level lets the nesting die out.
        if (!GroupAlive() || !FRun.Chance(5)) return;
        ++FHandlerChanges;
        switch (FRun.Below(6)) {
        case 5:
            // Reached by one call in 20, then one in 6, then one in 5, so about one in 600. The
            // group may be gone afterwards, so nothing follows but the way out.
            if (FRun.Chance(20)) ActHostile(FRun, FGroup, FForm);
            break;
        case 0:
            AddItem();
            break;
        // Two of the six cases delete, so handlers remove items about twice as often as they add
        // them. Case 4 falls to the default and clears everything one time in five.
        case 1:
        case 2:
            DeleteItem();
            break;
        case 3:
            MoveItem();
            break;
        default:
            if (FRun.Chance(20)) Items()->Clear();
            break;
        }
    }

    // Needs a live group. Switching off empties each handler that switching on may set, so nothing
    // of an earlier round remains on the group; an item's own click handler from AddItem() is
    // kept.
    void Meddle(bool on) {
        HookPlatformEvents(*FGroup, on ? std::function<void()>([this] { MaybeChange(); })
                                       : std::function<void()>());
        if (!on) {
            FGroup->SetOnBeforeDrawButton({});
            FGroup->SetOnAfterDrawButton({});
            FGroup->SetOnDrawText({});
            FGroup->SetOnDrawIcon({});
            FGroup->SetOnDrawButton({});
            FGroup->SetOnButtonClicked({});
            FGroup->SetOnHotButton({});
            FGroup->SetOnReorderButton({});
            return;
        }
        const auto draw = TGrpButtonDrawEvent::FromFunction(
            [this](TObject*, int, TCanvas&, TRect, TButtonDrawState) { MaybeChange(); });
        FGroup->SetOnBeforeDrawButton(draw);
        FGroup->SetOnAfterDrawButton(draw);
        // Some drawing handlers are set only part of the time, so painting runs both with and
        // without them. An empty event also removes one left from an earlier round.
        FGroup->SetOnDrawText(FRun.Chance(50) ? draw : TGrpButtonDrawEvent{});
        FGroup->SetOnDrawIcon(FRun.Chance(50) ? TGrpButtonDrawIconEvent::FromFunction(
                                                    [this](TObject*, int, TCanvas&, TRect,
                                                           TButtonDrawState, int& offset) {
                                                        // Written before MaybeChange(), after which the
                                                        // group that asked may no longer exist.
                                                        offset = 4;
                                                        MaybeChange();
                                                    })
                                              : TGrpButtonDrawIconEvent{});
        FGroup->SetOnDrawButton(FRun.Chance(20) ? draw : TGrpButtonDrawEvent{});
        const auto index = TGrpButtonEvent::FromFunction([this](TObject*, int) { MaybeChange(); });
        FGroup->SetOnButtonClicked(index);
        FGroup->SetOnHotButton(index);
        FGroup->SetOnReorderButton(
            TGrpButtonReorderEvent::FromFunction([this](TObject*, int, int) { MaybeChange(); }));
    }

    TRandomRun& FRun;
    long FHandlerCalls = 0;
    long FHandlerChanges = 0;
    long FFreedByHandlers = 0;
    // Shared by successive groups; it outlives them because the destructor frees the form before
    // the members go.
    TCustomImageList FImages{nullptr};
    TForm* FForm = nullptr;
    std::unique_ptr<TObjectGuard<TForm>> FFormAlive;
    // Kept after the group is destroyed, so it may dangle; only GroupAlive() tells whether it can
    // be used.
    TButtonGroupEx* FGroup = nullptr;
    std::unique_ptr<TObjectGuard<TButtonGroupEx>> FGroupAlive;
};

} // namespace

// Locals are destroyed in reverse order, so the group's form goes while run and program still
// exist. Install() comes before the group, so the control already lives under the simulated clock
// and pointer. 20000 operations apply unless --ops says otherwise.
int main(int argc, char** argv) {
    TProgram program(argc, argv);
    TRandomRun run(argc, argv, 20000);
    Install();
    TButtonGroupRun group(run);
    run.Run(group.Operations(), [&group] { group.NewGroupIfGone(); });
    return 0;
}
