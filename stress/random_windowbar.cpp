// Random operations on TMDIButtonGroup in a real MDI frame window: children opened, closed,
// freed, released, minimised and maximised, buttons deleted and moved behind the bar's back,
// the bar itself replaced, arranging, painting, mouse, key and wheel input, and children's
// and the bar's handlers that open, close and free windows, the bar or the frame from
// inside their own events.
#include "RandomRun.h"

#include "Forms.h"
#include "ObjectGuard.h"
#include "Program.h"
#include "Qalix_MDIButtonGroup.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

using namespace randominput;

// Holds one MDI frame and one bar and gives the random run a table of operations on them. FFrame
// and FBar are raw pointers that handlers may leave dangling, so a guard beside each tells whether
// its object still exists. Operations act on the windows, the windows' events come back through
// MaybeChange, and that may change the windows again from inside the event. NewWindowsIfGone,
// passed to the run next to the table, builds replacements for what the handlers freed.
class TWindowBarRun {
public:
    explicit TWindowBarRun(TRandomRun& run) : FRun(run) {
        Application->Initialize();
        NewFrame();
    }
    ~TWindowBarRun() {
        FClosing = true; // the children's handlers run while the frame and bar go
        // Without its guard the bar counts as gone. The frame is freed only if its own guard still
        // finds it, as a handler may have freed it already.
        FBarAlive.reset();
        if (*FFrameAlive) Free(FFrame);
        Application->ProcessMessages();
        std::printf("  handlers ran %ld times and changed the windows %ld times\n", FHandlerCalls,
                    FHandlerChanges);
        std::printf("  handlers freed the bar or the frame %ld times\n", FFreedByHandlers);
    }

    // The entries capture this, so the table must not outlive the object. Entries wrapped in Input
    // let handlers free the bar or the frame. The plain ones do not, because they go on using the
    // pointers after calls that can run handlers, as Options does with its setters. The item index
    // goes past both ends on purpose: three buttons give the bounds -2 and 4.
    std::vector<TRandomOperation> Operations() {
        return {
            {"open child", 10, [this] { OpenChild(FRun.Chance(85)); }},
            {"close child", 5, [this] { WithChild([](TCustomForm* c) { c->Close(); }); }},
            {"free child", 3, [this] { WithChild([](TCustomForm* c) { Free(c); }); }},
            {"release child", 2, [this] { WithChild([](TCustomForm* c) { c->Release(); }); }},
            {"window state", 5, [this] { WindowState(); }},
            {"focus child", 4, [this] { WithChild([](TCustomForm* c) { c->SetFocus(); }); }},
            {"add button", 2, [this] { AddButtonForAnyChild(); }},
            {"delete button", 3, [this] { DeleteButton(); }},
            {"move button", 3, [this] { MoveButton(); }},
            {"item index", 2, [this] { FBar->SetItemIndex(FRun.Between(-2, Count() + 1)); }},
            {"minimise all", 1, [this] { FBar->MinimizeAll(); }},
            {"close all", 1, [this] { FBar->CloseAll(); }},
            {"destroy all", 1, [this] { FBar->DestroyAll(); }},
            {"arrange", 2, [this] { Arrange(); }},
            {"options", 2, [this] { Options(); }},
            {"resize", 3, [this] { Resize(); }},
            {"paint", 6, Input([this] { Widget()->repaint(); })},
            {"click", 10, Input([this] { Click(); })},
            {"hover", 4, Input([this] { Hover(Widget(), RandomPoint()); })},
            {"wheel", 3,
             Input([this] { Wheel(Widget(), RandomPoint(), FRun.Chance(50) ? 120 : -120); })},
            {"key", 6, Input([this] { RandomKey(); })},
            {"drag", 4, Input([this] { RandomDrag(FRun, Widget()); })},
            {"meddling handlers", 2, [this] { Meddle(FRun.Chance(70)); }},
            {"new bar", 1, [this] { NewBar(); }},
            {"process events", 4, Input([] { QCoreApplication::processEvents(); })},
        };
    }

    // A handler freed the bar or the frame (at once, or by a release that has run).
    void NewWindowsIfGone() {
        // Input clears this flag itself unless its operation throws, so it is cleared here too.
        FHostileAllowed = false;
        if (*FFrameAlive && BarAlive()) return;
        ++FFreedByHandlers;
        // NewFrame makes a bar as well, so a lost frame needs no second call. If the bar alone is
        // gone, NewBar puts another into the surviving frame and offers buttons to the children
        // still open there.
        if (!*FFrameAlive)
            NewFrame();
        else
            NewBar();
    }

private:
    // Input, painting and the event loop: their handlers may free the bar or the frame.
    std::function<void()> Input(std::function<void()> operation) {
        // The operation is captured by value, since the returned function is called long after
        // Input has returned.
        return [this, operation] {
            FHostileAllowed = true;
            operation();
            FHostileAllowed = false;
        };
    }

    int Count() const { return FBar->Items()->Count(); }
    int Children() const { return FFrame->MDIChildCount(); }
    // The guard pointer is empty while a frame is being built and during the final teardown, so it
    // is tested before the guard itself.
    bool BarAlive() const { return FBarAlive && *FBarAlive; }
    // None once a handler freed the bar.
    QWidget* Widget() const { return BarAlive() ? ControlWidget(FBar) : nullptr; }

    void NewFrame() {
        // With no guard BarAlive is false: handlers that run while the frame is built change
        // nothing, and NewBar does not try to free an old bar.
        FBarAlive.reset();
        FFrame = CreateForm<TForm>(nullptr);
        FFrame->SetFormStyle(fsMDIForm);
        FFrame->SetBounds(0, 0, 640, 480);
        FFrame->Show();
        FFrameAlive = std::make_unique<TObjectGuard<TForm>>(FFrame);
        FBar = nullptr;
        NewBar();
    }

    // Runs op on a random child; the child may be gone afterwards.
    template <class Op> void WithChild(Op op) {
        // The count is tested first because there is nothing to pick from when no child is open;
        // the operation then does nothing.
        if (Children() > 0) op(FFrame->MDIChildren(FRun.Below(Children())));
    }

    void NewBar() {
        if (BarAlive()) Free(FBar);
        FBar = new TMDIButtonGroup(FFrame);
        FBarAlive = std::make_unique<TObjectGuard<TMDIButtonGroup>>(FBar);
        FBar->SetParent(FFrame);
        FBar->SetBounds(0, 0, FRun.Between(40, 600), FRun.Between(10, 60));
        // Children outlive a replaced bar. About one in five is left without a button, so the bar
        // also meets windows it has no button for.
        for (int i = 0; i < Children(); ++i)
            if (FRun.Chance(80)) AddButton(FFrame->MDIChildren(i));
        // The bar's own handlers come last, so the buttons added above do not call them.
        Meddle(FRun.Chance(50));
    }

    void OpenChild(bool withButton) {
        auto* child = new TForm(FFrame);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(FRun.Chance(10) ? String() : "Child " + IntToStr(++FChildNumber));
        child->SetBounds(FRun.Below(200), FRun.Below(150), FRun.Between(40, 300),
                         FRun.Between(30, 200));
        if (FRun.Chance(70))
            child->OnClose = TCloseEvent::FromFunction([this](TObject*, TCloseAction& action) {
                // A close does not have to end the window: about one time in five it is minimised
                // and stays among the children.
                action = FRun.Chance(80) ? caFree : caMinimize;
            });
        if (FRun.Chance(30)) {
            const auto meddle = TNotifyEvent::FromFunction([this](TObject*) { MaybeChange(); });
            child->OnActivate = meddle;
            child->OnDestroy = meddle;
        }
        // The handlers are set before this call, so events raised from here on already reach them.
        child->CompleteCreation({});
        if (withButton) AddButton(child);
    }

    // The position may lie beyond the last button, for example 4 on an empty bar, and -1 is tried
    // too.
    void AddButton(TCustomForm* child) {
        if (auto* form = dynamic_cast<TForm*>(child))
            FBar->AddButton(form, FRun.Between(-1, 4), FRun.Chance(50) ? "hint" : "");
    }

    // Nothing checks whether the child has a button already, so the same window can be added
    // twice.
    void AddButtonForAnyChild() {
        WithChild([this](TCustomForm* c) { AddButton(c); });
    }

    void DeleteButton() {
        if (Count() > 0) FBar->Items()->Delete(FRun.Below(Count()));
    }

    void MoveButton() {
        // The two picks are independent, so a button is sometimes moved to the place it already
        // has.
        if (Count() > 1) FBar->Items()->Items(FRun.Below(Count()))->SetIndex(FRun.Below(Count()));
    }

    void WindowState() {
        static const std::vector<TWindowState> states{wsNormal, wsMinimized, wsMaximized};
        const TWindowState state = FRun.PickFrom(states);
        WithChild([state](TCustomForm* c) { c->SetWindowState(state); });
    }

    void Arrange() {
        switch (FRun.Below(3)) {
        case 0:
            FFrame->Cascade();
            break;
        case 1:
            FFrame->SetTileMode(FRun.Chance(50) ? tbHorizontal : tbVertical);
            FFrame->Tile();
            break;
        default:
            FFrame->ArrangeIcons();
            break;
        }
    }

    void Options() {
        TGrpButtonOptions options;
        // Each option is drawn on its own, so any of the 16 combinations can come up, the empty
        // one included.
        for (TGrpButtonOption o : {gboAllowReorder, gboFullSize, gboGroupStyle, gboShowCaptions})
            if (FRun.Chance(50)) options.Include(o);
        FBar->SetButtonOptions(options);
        FBar->SetAutoSize(FRun.Chance(30));
        FBar->SetButtonWidth(FRun.Between(1, 150));
    }

    void Resize() {
        FBar->SetBounds(0, 0, FRun.Between(0, 640), FRun.Between(0, 80));
        if (FRun.Chance(20)) FFrame->SetBounds(0, 0, FRun.Between(100, 800), FRun.Between(80, 600));
    }

    // The member hides the function of the same name in randominput, so the call has to be
    // qualified. RandomKey below does the same.
    QPoint RandomPoint() { return randominput::RandomPoint(FRun, Widget()); }

    void Click() {
        const QPoint p = RandomPoint();
        if (FRun.Chance(10)) {
            DoubleClick(Widget(), p);
            return;
        }
        // Widget is asked again for the release, since a handler run by the press may have freed
        // the bar; it then gives null.
        Press(Widget(), p, Qt::LeftButton);
        Release(Widget(), p, Qt::LeftButton);
    }

    void RandomKey() {
        static const std::vector<int> keys{Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,
                                           Qt::Key_Down,  Qt::Key_Home,  Qt::Key_End,
                                           Qt::Key_Space, Qt::Key_Return};
        randominput::RandomKey(FRun, Widget(), keys);
    }

    // With a small chance, a handler opens, closes or frees a window, or deletes a button,
    // and now and then frees the bar or the frame.
    void MaybeChange() {
        ++FHandlerCalls;
        // The chance is drawn last, so refused calls take no number from the random sequence. The
        // count above includes them.
        if (FInHandler || FClosing || !BarAlive() || !FRun.Chance(5)) return;
        ++FHandlerChanges;
        FInHandler = true; // a window opened here runs handlers of its own
        // Case 4 is reachable only while Input allows it: Below(5) can give 4, Below(4) stops at
        // 3.
        switch (FRun.Below(FHostileAllowed ? 5 : 4)) {
        case 4:
            ActHostile(FRun, FBar, FFrame);
            break;
        case 0:
            OpenChild(true);
            break;
        case 1:
            WithChild([](TCustomForm* c) { c->Close(); });
            break;
        case 2:
            WithChild([](TCustomForm* c) { c->Release(); });
            break;
        default:
            DeleteButton();
            break;
        }
        // The flag belongs to this object, not to the windows, so it can be cleared even after
        // ActHostile has freed the bar or the frame.
        FInHandler = false;
    }

    void Meddle(bool on) {
        // Switching off passes empty handlers, which replace those set before. Platform events,
        // changes and button clicks all lead to MaybeChange.
        HookPlatformEvents(*FBar, on ? std::function<void()>([this] { MaybeChange(); })
                                     : std::function<void()>());
        FBar->SetOnChange(on ? TNotifyEvent::FromFunction([this](TObject*) { MaybeChange(); })
                             : TNotifyEvent{});
        FBar->SetOnButtonClicked(
            on ? TGrpButtonEvent::FromFunction([this](TObject*, int) { MaybeChange(); })
               : TGrpButtonEvent{});
    }

    TRandomRun& FRun;
    long FHandlerCalls = 0;
    long FHandlerChanges = 0;
    long FFreedByHandlers = 0;
    int FChildNumber = 0;
    bool FInHandler = false;
    bool FClosing = false;
    bool FHostileAllowed = false;
    TForm* FFrame = nullptr;
    std::unique_ptr<TObjectGuard<TForm>> FFrameAlive;
    TMDIButtonGroup* FBar = nullptr;
    std::unique_ptr<TObjectGuard<TMDIButtonGroup>> FBarAlive;
};

} // namespace

int main(int argc, char** argv) {
    TProgram program(argc, argv);
    TRandomRun run(argc, argv, 20000);
    Install();
    // Declared last and so destroyed first: the teardown of the windows still has the program and
    // the run to work with.
    TWindowBarRun bar(run);
    run.Run(bar.Operations(), [&bar] { bar.NewWindowsIfGone(); });
    return 0;
}
