// Handlers of the program that free the control, or the form holding it, at once or by
// Release, from inside the control's own events. Every event is reached through the host
// window's Qt events, as a user's input reaches it; afterwards the program goes on. Under
// the sanitizers a control that goes on in freed memory is reported here.
#include "DragDrop.h"
#include "Forms.h"
#include "HostInput.h"
#include "HostServices.h"
#include "ObjectGuard.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"
#include "Qalix_MDIButtonGroup.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The acts differ in what is left when the handler returns into the control's code: FreeControl
// leaves the form, FreeForm leaves neither, and ReleaseForm leaves both until the event loop runs.
// Check expects exactly these three outcomes.
enum class TAct { FreeControl, FreeForm, ReleaseForm };
constexpr TAct kActs[] = {TAct::FreeControl, TAct::FreeForm, TAct::ReleaseForm};

// Completes the trace text after an event's name, as in "OnClick frees the form". The default
// branch stands for ReleaseForm, so a new act needs its own case here or it is reported under that
// name.
std::string NameOf(TAct act) {
    switch (act) {
    case TAct::FreeControl:
        return "frees the control";
    case TAct::FreeForm:
        return "frees the form";
    default:
        return "releases the form";
    }
}

// Pointer travel, in pixels, handed to the drag code through HostServices, so that the drags below
// do not depend on a desktop setting.
constexpr int kThreshold = 4;
// In global coordinates. Mouse is the one place that writes it; Enter and the wheel rows leave it
// where the last mouse input put it.
QPoint gCursor; // the pointer as the drag manager reads it

QPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Mouse input that also moves the pointer the platform reads.
void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held = Qt::NoButton) {
    // Callers pass a QPointer, which turns null once an earlier event has destroyed the window.
    // The rest of a gesture is then dropped.
    if (!w) return;
    // The pointer moves before the event is sent, because sendEvent runs the handlers at once and
    // a drag may ask for the position from inside them.
    gCursor = w->mapToGlobal(p);
    // Qt reports a move with no button of its own; what is held down travels in the separate held
    // set. That set describes the state after the event, so a press passes the left button in it
    // and a release passes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(gCursor), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Press(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
}

void Release(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonRelease, p);
}

void ClickAt(QWidget* w, QPoint p) {
    // The press may already destroy the window. The QPointer notices, and the release then gets
    // null where the raw pointer would dangle.
    const QPointer<QWidget> window(w);
    Press(window, p);
    Release(window, p);
}

void Hover(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseMove, p);
}

// A press, moves with the button held past the threshold and a release.
void Drag(QWidget* w, QPoint from, QPoint to) {
    // Needed for all five events, since any of them may end the window. Multiplying by step before
    // dividing makes the third move land exactly on the target: over 40 pixels the moves stand at
    // 13, 27 and 40, and the first is already past the threshold of 4.
    const QPointer<QWidget> window(w);
    Press(window, from);
    for (int step = 1; step <= 3; ++step)
        Mouse(window, QEvent::MouseMove, from + (to - from) * step / 3, Qt::LeftButton);
    Release(window, to);
}

// Delivers the focus event itself instead of calling setFocus, so that it arrives even when the
// test's window is not the active one.
void Focus(QWidget* w, QEvent::Type type) {
    if (!w) return;
    QFocusEvent e(type);
    QCoreApplication::sendEvent(w, &e);
}

void Enter(QWidget* w) {
    if (!w) return;
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))));
    QCoreApplication::sendEvent(w, &e);
}

// The control under test on a shown form; the guards tell what a handler left of both.
class THostileScene {
public:
    THostileScene(TForm* form, TWinControl* control)
        : FForm(form), FControl(control), FFormAlive(form), FControlAlive(control),
          FWidget(ControlWidget(control)) {}
    // Also runs when Check gave up early, so all may still be standing. A drag left in progress is
    // cancelled before the form it may refer to goes, the form is freed only if the guard still
    // sees it, and the event loop then finishes pending destruction before the next scene is
    // built.
    ~THostileScene() {
        DragCancel();
        if (FFormAlive) Free(FForm);
        Application->ProcessMessages();
    }

    QWidget* Widget() const { return FWidget; }

    // The handler: does the act the first time it runs, nothing after.
    std::function<void()> Handler(TAct act) {
        // The handler keeps a pointer to the scene, so the scene has to outlive the control's
        // events. It does: the scene's destructor is what frees a form that is still there.
        return [this, act] {
            // The flag is set before the act, not after it. Destroying the control can fire
            // further events that lead back here, and a second call must not free the same object
            // again.
            if (std::exchange(FActed, true)) return;
            if (act == TAct::FreeControl) Free(FControlAlive.Get());
            if (act == TAct::FreeForm) Free(FFormAlive.Get());
            if (act == TAct::ReleaseForm) FFormAlive->Release();
        };
    }

    // The handler ran and did what it meant to; the event loop then runs on.
    void Check(TAct act) {
        // Without this a row whose input missed the control would pass having tested nothing.
        ASSERT_TRUE(FActed) << "the input did not reach the handler";
        // The state before the event loop runs again. Freeing the form must have taken the control
        // with it, while freeing the control must leave the form.
        switch (act) {
        case TAct::FreeControl:
            EXPECT_FALSE(FControlAlive);
            EXPECT_TRUE(FFormAlive);
            break;
        case TAct::FreeForm:
            EXPECT_FALSE(FFormAlive);
            EXPECT_FALSE(FControlAlive);
            break;
        case TAct::ReleaseForm:
            EXPECT_TRUE(FFormAlive) << "a release waits for the event loop";
            break;
        }
        // Two passes, because work run by the first may queue more: a form whose destruction was
        // put off from inside another one goes in the second.
        Application->ProcessMessages();
        Application->ProcessMessages();
        // Holds for all three acts: by now the control is gone in each of them, and its window has
        // to be gone too.
        EXPECT_FALSE(FWidget) << "the control's window outlived it";
        if (act == TAct::ReleaseForm) {
            EXPECT_FALSE(FFormAlive);
        }
        // Reached with a live form after FreeControl. Repainting shows that the form kept no
        // reference to the child it lost.
        if (FFormAlive) FFormAlive->Repaint(); // the rest of the form is still in order
    }

private:
    TForm* FForm;
    TWinControl* FControl;
    // The guards and the QPointer turn null when their object is destroyed, so they can be asked
    // after an act; the raw pointers above cannot tell.
    TObjectGuard<TForm> FFormAlive;
    TObjectGuard<TWinControl> FControlAlive;
    QPointer<QWidget> FWidget;
    bool FActed = false;
};

// One event of a control: how a handler goes on it, and the input that fires it.
template <class C> struct THostileEvent {
    // C is the concrete control class, so that a row can reach events its base lacks. A Send that
    // makes several inputs must hold the window in a QPointer and take what it needs from the
    // control before the input that may free it.
    const char* Name;
    std::function<void(C&, std::function<void()>)> Hook;
    std::function<void(C&, QWidget*)> Send;
};

class HostileHandlers : public testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        // Events sent by hand do not move the real pointer, so the drag code is given the position
        // that Mouse recorded.
        HostServices().CursorPos = [] { return TPoint{gCursor.x(), gCursor.y()}; };
        HostServices().DragThreshold = [] { return kThreshold; };
    }
    // The host services are shared by the whole test program; a later test must not read this
    // file's pointer.
    void TearDown() override { ResetHostServices(); }

    // Runs every event of the table with every act on a fresh scene each time.
    template <class C>
    void RunTable(const std::vector<THostileEvent<C>>& events,
                  const std::function<std::unique_ptr<THostileScene>(C*&)>& makeScene) {
        // Every act destroys at least the control, so no scene can serve twice. With three acts, a
        // table of ten rows builds thirty scenes.
        for (const THostileEvent<C>& event : events)
            for (TAct act : kActs) {
                SCOPED_TRACE(std::string(event.Name) + " " + NameOf(act));
                // The scene knows its control just as a TWinControl, so makeScene hands the typed
                // pointer back through this reference. It may dangle once Send has run and is not
                // used after that.
                C* control = nullptr;
                std::unique_ptr<THostileScene> scene = makeScene(control);
                // Hooked after the scene is built and shown, so that the resizes and paints of the
                // set-up do not use up the handler's single act.
                event.Hook(*control, scene->Handler(act));
                const QPointer<QWidget> widget(scene->Widget());
                event.Send(*control, widget);
                scene->Check(act);
            }
    }
};

// The platform's events every control has, fired by the control's own click, hover and
// drag.
template <class C>
std::vector<THostileEvent<C>> PlatformEvents(std::function<void(C&, QWidget*)> click,
                                             std::function<void(C&, QWidget*)> hover,
                                             std::function<void(C&, QWidget*)> drag) {
    using E = THostileEvent<C>;
    // These adapters drop the event's arguments and call the plain handler. The rows capture them
    // by value, since the table is used after this function has returned and its locals are gone.
    auto mouse = [](std::function<void()> h) {
        return TMouseEvent::FromFunction(
            [h](TObject*, TMouseButton, TShiftState, int, int) { h(); });
    };
    auto notify = [](std::function<void()> h) {
        return TNotifyEvent::FromFunction([h](TObject*) { h(); });
    };
    // The three click rows share one gesture but stop it at different points. A free in
    // OnMouseDown leaves the release without a window, so it is dropped; a mere release of the
    // form there lets the mouse release still arrive at a control that is about to go.
    return {
        E{"OnMouseDown", [=](C& c, auto h) { c.OnMouseDown = mouse(h); }, click},
        E{"OnMouseUp", [=](C& c, auto h) { c.OnMouseUp = mouse(h); }, click},
        E{"OnClick", [=](C& c, auto h) { c.OnClick = notify(h); }, click},
        E{"OnMouseMove",
          [](C& c, auto h) {
              c.OnMouseMove =
                  TMouseMoveEvent::FromFunction([h](TObject*, TShiftState, int, int) { h(); });
          },
          hover},
        E{"OnKeyDown",
          [](C& c, auto h) {
              c.OnKeyDown =
                  TKeyEvent::FromFunction([h](TObject*, unsigned short&, TShiftState) { h(); });
          },
          [](C&, QWidget* w) { SendKey(w, Qt::Key_F5); }},
        E{"OnMouseWheel",
          [](C& c, auto h) {
              c.OnMouseWheel = TMouseWheelEvent::FromFunction(
                  [h](TObject*, TShiftState, int, TPoint, bool&) { h(); });
          },
          [](C&, QWidget* w) {
              SendWheel(w, {5, 5}, -1);
          }},
        E{"OnEnter", [=](C& c, auto h) { c.OnEnter = notify(h); },
          [](C&, QWidget* w) { Focus(w, QEvent::FocusIn); }},
        E{"OnExit", [=](C& c, auto h) { c.OnExit = notify(h); },
          [](C&, QWidget* w) {
              // Focus comes in first, so that the control has been entered before it is left. The
              // handler hangs on OnExit, but the QPointer covers the window being lost between the
              // two events.
              const QPointer<QWidget> window(w);
              Focus(window, QEvent::FocusIn);
              Focus(window, QEvent::FocusOut);
          }},
        E{"OnResize", [=](C& c, auto h) { c.OnResize = notify(h); },
          [](C& c, QWidget*) { c.SetBounds(c.Left(), c.Top(), c.Width() + 30, c.Height() + 30); }},
        E{"OnMouseEnter", [=](C& c, auto h) { c.OnMouseEnter = notify(h); },
          [](C&, QWidget* w) { Enter(w); }},
        E{"OnMouseLeave", [=](C& c, auto h) { c.OnMouseLeave = notify(h); },
          [](C&, QWidget* w) { SendLeave(w); }},
        E{"OnStartDrag",
          [](C& c, auto h) {
              // The gesture is the same as for OnEndDrag, but here the handler acts while the drag
              // is being set up, with moves and the button's release still to come.
              c.OnStartDrag = TStartDragEvent::FromFunction([h](TObject*, TDragObject*&) { h(); });
          },
          drag},
        E{"OnEndDrag",
          [](C& c, auto h) {
              c.OnEndDrag = TEndDragEvent::FromFunction([h](TObject*, TObject*, int, int) { h(); });
          },
          drag},
    };
}

// ---------------------------------------------------------------------------------------
// Button group

std::unique_ptr<THostileScene> GroupScene(TButtonGroupEx*& group) {
    // The form has no owner, so the scene is responsible for it. The group has the form as owner
    // and parent, which is why freeing the form also ends the group.
    TForm* form = CreateForm<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    group = new TButtonGroupEx(form);
    group->SetParent(form);
    group->SetBorderStyle(bsNone);
    group->SetBounds(0, 0, 100, 60);
    group->SetButtonOptions({gboAllowReorder, gboGroupStyle, gboShowCaptions, gboFullSize});
    // In one column, five buttons of 20 pixels need 100 where the group has 60. Buttons 0 to 2,
    // the ones the inputs aim at, are in view with their centres at 10, 30 and 50.
    group->SetButtonHeight(20);
    for (const char* caption : {"One", "Two", "Three", "Four", "Five"})
        group->Items()->Add()->SetCaption(caption);
    form->Show();
    return std::make_unique<THostileScene>(form, group);
}

// Asked when the input is sent, not when the table is built, as the control does not exist before
// that. The result is in the control's own coordinates, as Mouse expects.
QPoint ButtonCentre(const TButtonGroup& group, int index) {
    return Centre(group.GetButtonRect(index));
}

// A template because the window bar runs these same rows: WindowBarEvents instantiates it with
// TMDIButtonGroup and adds its own.
template <class C> std::vector<THostileEvent<C>> ButtonGroupEvents() {
    using E = THostileEvent<C>;
    auto notify = [](std::function<void()> h) {
        return TNotifyEvent::FromFunction([h](TObject*) { h(); });
    };
    auto wheel = [](std::function<void()> h) {
        return TMouseWheelUpDownEvent::FromFunction(
            [h](TObject*, TShiftState, TPoint, bool&) { h(); });
    };
    // The plain drawing rows fire through grab, which paints before it returns, so the handler
    // acts while the control is in the middle of its own paint.
    auto draw = [](std::function<void()> h) {
        return TGrpButtonDrawEvent::FromFunction(
            [h](TObject*, int, TCanvas&, TRect, TButtonDrawState) { h(); });
    };
    auto click = [](C& g, QWidget* w) { ClickAt(w, ButtonCentre(g, 1)); };
    auto hover = [](C& g, QWidget* w) { Hover(w, ButtonCentre(g, 1)); };
    // Both points are worked out as arguments, before Drag sends its first event, so the group is
    // not asked for anything after it may be gone.
    auto dragFirst = [](C& g, QWidget* w) { Drag(w, ButtonCentre(g, 0), ButtonCentre(g, 2)); };
    std::vector<E> events = PlatformEvents<C>(click, hover, dragFirst);
    events.insert(
        events.end(),
        {
            E{"OnResize as a new frame makes a new window",
              [=](C& g, auto h) { g.OnResize = notify(h); },
              [](C& g, QWidget*) {
                  // Toggled instead of set to a fixed style, so that it is a real change for any
                  // starting style. The button group starts at bsNone and becomes bsSingle; the
                  // window bar keeps its own default.
                  g.SetBorderStyle(g.BorderStyle() == bsNone ? bsSingle : bsNone);
              }},
            E{"OnButtonClicked",
              [](C& g, auto h) {
                  g.SetOnButtonClicked(TGrpButtonEvent::FromFunction([h](TObject*, int) { h(); }));
              },
              click},
            E{"the button's OnClick",
              [=](C& g, auto h) { g.Items()->Items(1)->SetOnClick(notify(h)); }, click},
            E{"the button's action, owned by the group",
              [=](C& g, auto h) {
                  // The group owns the action, so freeing the group also destroys the action whose
                  // OnExecute is still running. Both the action and the group have to cope with
                  // returning from that call.
                  auto* action = new TAction(&g);
                  action->SetOnExecute(notify(h));
                  g.Items()->Items(1)->SetAction(action);
              },
              click},
            E{"OnButtonClicked by Return",
              [](C& g, auto h) {
                  // The index is set before the handler is attached: Return needs a current button
                  // to click, and choosing it must not trigger the act early.
                  g.SetItemIndex(1);
                  g.SetOnButtonClicked(TGrpButtonEvent::FromFunction([h](TObject*, int) { h(); }));
              },
              [](C&, QWidget* w) { SendKey(w, Qt::Key_Return); }},
            E{"OnHotButton",
              [](C& g, auto h) {
                  g.SetOnHotButton(TGrpButtonEvent::FromFunction([h](TObject*, int) { h(); }));
              },
              [](C& g, QWidget* w) { Hover(w, ButtonCentre(g, 1)); }},
            E{"OnHotButton as a reorder drag starts",
              [](C& g, auto h) {
                  // Index -1 means that no button is hot any more. The handler lets the hover onto
                  // button 0 pass and acts when the starting drag takes that hot state away.
                  g.SetOnHotButton(TGrpButtonEvent::FromFunction([h](TObject*, int index) {
                      if (index == -1) h();
                  }));
              },
              [](C& g, QWidget* w) {
                  // The hover makes button 0 hot, so that the drag has something to clear. It
                  // reports index 0 and frees nothing, which is why the group can still be asked
                  // for the points of the drag.
                  const QPointer<QWidget> window(w);
                  Hover(window, ButtonCentre(g, 0));
                  Drag(window, ButtonCentre(g, 0), ButtonCentre(g, 2));
              }},
            E{"OnMouseWheelDown", [=](C& g, auto h) { g.OnMouseWheelDown = wheel(h); },
              [](C&, QWidget* w) {
                  SendWheel(w, {5, 5}, -1);
              }},
            E{"OnMouseWheelUp", [=](C& g, auto h) { g.OnMouseWheelUp = wheel(h); },
              [](C&, QWidget* w) {
                  SendWheel(w, {5, 5}, 1);
              }},
            E{"OnBeforeDrawButton", [=](C& g, auto h) { g.SetOnBeforeDrawButton(draw(h)); },
              [](C&, QWidget* w) { w->grab(); }},
            E{"OnDrawButton", [=](C& g, auto h) { g.SetOnDrawButton(draw(h)); },
              [](C&, QWidget* w) { w->grab(); }},
            E{"OnDrawButton for the drag picture",
              [=](C& g, auto h) {
                  // Ordinary paints call this event too. The bdsDragged state picks out the
                  // drawing of the picture that follows the pointer, so the control goes while the
                  // drag is still starting.
                  g.SetOnDrawButton(TGrpButtonDrawEvent::FromFunction(
                      [h](TObject*, int, TCanvas&, TRect, TButtonDrawState state) {
                          if (state.Contains(bdsDragged)) h();
                      }));
              },
              dragFirst},
        });
    return events;
}

TEST_F(HostileHandlers, ButtonGroupSurvivesEveryEventFreeingItOrItsForm) {
    RunTable<TButtonGroupEx>(ButtonGroupEvents<TButtonGroupEx>(), GroupScene);
}

// ---------------------------------------------------------------------------------------
// Window bar: the group's events, the bar's own, and the children's activation.

std::unique_ptr<THostileScene> BarScene(TMDIButtonGroup*& bar) {
    TForm* frame = CreateForm<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 500, 300);
    frame->Show();
    bar = new TMDIButtonGroup(frame);
    bar->SetParent(frame);
    bar->SetBounds(0, 0, 400, 22);
    // Reordering is added to the options the bar already has; the drag rows need it, and replacing
    // the set would test a differently configured bar.
    bar->SetButtonOptions(bar->ButtonOptions() + TGrpButtonOptions{gboAllowReorder});
    for (const char* caption : {"One", "Two", "Three"}) {
        auto* child = new TForm(frame);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->SetBounds(0, 0, 200, 120);
        // The style, caption and bounds are set before creation is completed, so the form is
        // already an MDI child of the frame when the bar gets its button.
        child->CompleteCreation({});
        bar->AddButton(child, -1, "");
    }
    // The last child is made current so that clicks on buttons 0 and 1 are real changes. A click
    // on the button already current would not be sure to fire OnChange or a child's OnActivate.
    bar->SetItemIndex(2);
    return std::make_unique<THostileScene>(frame, bar);
}

std::vector<THostileEvent<TMDIButtonGroup>> WindowBarEvents() {
    using C = TMDIButtonGroup;
    using E = THostileEvent<C>;
    std::vector<E> events = ButtonGroupEvents<C>();
    // Aims at button 0, whose child has the OnActivate hook below, while the inherited click rows
    // aim at button 1.
    auto click = [](C& bar, QWidget* w) { ClickAt(w, ButtonCentre(bar, 0)); };
    events.push_back({"OnChange",
                      [](C& bar, auto h) {
                          bar.SetOnChange(TNotifyEvent::FromFunction([h](TObject*) { h(); }));
                      },
                      click});
    events.push_back({"the child's OnActivate",
                      [](C& bar, auto h) {
                          // The handler sits on the child, not on the bar, so the bar is ended
                          // from inside an activation that its own click set off.
                          bar.ButtonChild(0)->OnActivate =
                              TNotifyEvent::FromFunction([h](TObject*) { h(); });
                      },
                      click});
    return events;
}

TEST_F(HostileHandlers, WindowBarSurvivesEveryEventFreeingItOrItsFrame) {
    RunTable<TMDIButtonGroup>(WindowBarEvents(), BarScene);
}

// Qt hands enter and leave on to every widget between the one the pointer left and the
// one it entered, from a list it took before: a bar (or frame) freed on the way must
// still be there for it.
TEST_F(HostileHandlers, WindowBarFreedWhilePointerCrossesItsEdge) {
    for (const bool leave : {false, true})
        for (TAct act : kActs) {
            SCOPED_TRACE(std::string(leave ? "OnMouseLeave " : "OnMouseEnter ") + NameOf(act));
            TMDIButtonGroup* bar = nullptr;
            std::unique_ptr<THostileScene> scene = BarScene(bar);
            const auto handler =
                TNotifyEvent::FromFunction([h = scene->Handler(act)](TObject*) { h(); });
            (leave ? bar->OnMouseLeave : bar->OnMouseEnter) = handler;
            // Taken from the scene before any input: after the act its widget may be null.
            QWidget* top = scene->Widget()->window();
            QWindow* window = top->windowHandle();
            ASSERT_NE(window, nullptr);
            // Moves as the window system reports them: to the top-level window, which
            // finds the widget under the pointer and sends enter and leave.
            auto moveTo = [window, top](QPoint inBar) {
                if (!window) return;
                const QPoint local = top->mapFromGlobal(inBar);
                QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(inBar), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &e);
            };
            // Stands for the frame as a whole. The lambda holds plain pointers to the window and
            // its widget, so once this is null it must not be called again.
            const QPointer<QWindow> alive(window);
            // The bar is 22 pixels high, so y = 10 lies in it and y = 120 well below. Both are
            // turned into global points now, while the widget is sure to exist.
            const QPoint inside = scene->Widget()->mapToGlobal(QPoint(50, 10));
            const QPoint below = scene->Widget()->mapToGlobal(QPoint(50, 120));
            // The first move puts the pointer outside, so that the second crosses into the bar and
            // fires OnMouseEnter and the third crosses out and fires OnMouseLeave. A frame freed
            // on the way in skips the third.
            moveTo(below);
            if (alive) moveTo(inside);
            if (alive) moveTo(below);
            scene->Check(act);
        }
}

// A child the user closed is destroyed when the event loop comes back; the bar's OnChange
// then runs inside that destruction. Freeing the frame there cannot happen at once (the
// child is half gone): the frame goes as a released one would.
TEST_F(HostileHandlers, FrameFreedWhileAClosedChildIsDestroyedGoesAfterIt) {
    for (const bool freeFrame : {true, false}) {
        SCOPED_TRACE(freeFrame ? "frees the frame" : "frees the bar");
        TMDIButtonGroup* bar = nullptr;
        std::unique_ptr<THostileScene> scene = BarScene(bar);
        TForm* child = bar->ButtonChild(1);
        const TObjectGuard<TForm> childAlive(child);
        const TObjectGuard<TMDIButtonGroup> barAlive(bar);
        auto* frame = static_cast<TForm*>(child->MDIParent());
        const TObjectGuard<TForm> frameAlive(frame);
        // With caFree, Close does not destroy the child there and then but leaves that to the
        // event loop, which is the moment this test needs.
        child->OnClose =
            TCloseEvent::FromFunction([](TObject*, TCloseAction& action) { action = caFree; });
        // Armed after Close has returned, so that an OnChange during the closing itself is let
        // through. The exchange disarms it at the first call, which both limits the act to one and
        // later proves that it happened.
        bool closing = false;
        bar->SetOnChange(TNotifyEvent::FromFunction([&, freeFrame](TObject*) {
            if (!std::exchange(closing, false)) return;
            if (freeFrame)
                Free(frame);
            else
                Free(bar);
        }));
        child->Close();
        closing = true;
        Application->ProcessMessages(); // the child's release runs, then the frame's
        Application->ProcessMessages();
        EXPECT_FALSE(childAlive);
        EXPECT_FALSE(closing) << "OnChange ran while the child went";
        EXPECT_FALSE(barAlive);
        // The frame goes when it was the one freed; when just the bar was freed it must remain,
        // with two of its three children.
        EXPECT_EQ(bool(frameAlive), !freeFrame);
        if (frameAlive) {
            EXPECT_EQ(frame->MDIChildCount(), 2);
            frame->Repaint();
        }
    }
}

// Freeing the active child makes Qt activate another one from inside the destruction of
// the first one's window; a handler of that activation may free the whole frame.
TEST_F(HostileHandlers, FrameFreedByTheActivationThatAFreedChildHandsOn) {
    TMDIButtonGroup* bar = nullptr;
    std::unique_ptr<THostileScene> scene = BarScene(bar);
    TForm* active = bar->ButtonChild(2);
    // The child must be the active one; otherwise freeing it would hand no activation on and the
    // handlers below would not run.
    active->SetFocus();
    auto* frame = static_cast<TForm*>(active->MDIParent());
    const TObjectGuard<TForm> frameAlive(frame);
    bool handled = false;
    // Both remaining children are hooked, as the test does not rely on which one Qt picks. The
    // flag keeps a second activation from freeing the frame again.
    for (int i : {0, 1})
        bar->ButtonChild(i)->OnActivate = TNotifyEvent::FromFunction([&](TObject*) {
            if (!std::exchange(handled, true)) Free(frame);
        });
    Free(active);
    // The frame may have to wait until the child's destruction is over, so it is checked after the
    // event loop has run.
    Application->ProcessMessages();
    ASSERT_TRUE(handled) << "no other child was activated";
    EXPECT_FALSE(frameAlive);
}

// ---------------------------------------------------------------------------------------
// Category control

std::unique_ptr<THostileScene> CategoryScene(TCategoryButtonsEx*& control) {
    TForm* form = CreateForm<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 300);
    control = new TCategoryButtonsEx(form);
    control->SetParent(form);
    control->SetBorderStyle(bsNone);
    control->SetBounds(0, 0, 200, 200);
    // Reordering must be allowed for the drag rows. Two categories with three buttons each give
    // the drag a target in another category.
    control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boFullSize, boShowCaptions});
    for (int c = 0; c < 2; ++c) {
        TButtonCategory* category = control->Categories()->Add();
        category->SetCaption("C" + IntToStr(c));
        for (int b = 0; b < 3; ++b)
            category->Items()->Add()->SetCaption("B" + IntToStr(b));
    }
    form->Show();
    return std::make_unique<THostileScene>(form, control);
}

QPoint ItemCentre(const TCategoryButtonsEx& control, int category, int button) {
    return Centre(
        control.GetItemRect(control.Categories()->Items(category)->Items()->Items(button)));
}

std::vector<THostileEvent<TCategoryButtonsEx>> CategoryEvents() {
    using C = TCategoryButtonsEx;
    using E = THostileEvent<C>;
    auto button = [](std::function<void()> h) {
        return TCatButtonEvent::FromFunction([h](TObject*, TButtonItem*) { h(); });
    };
    auto draw = [](std::function<void()> h) {
        return TCatButtonDrawEvent::FromFunction(
            [h](TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState) { h(); });
    };
    auto notify = [](std::function<void()> h) {
        return TNotifyEvent::FromFunction([h](TObject*) { h(); });
    };
    // The same button that click aims at, so a handler or action set on it is the one the input
    // reaches.
    auto clicked = [](C& c) { return c.Categories()->Items(0)->Items()->Items(1); };
    auto click = [](C& c, QWidget* w) { ClickAt(w, ItemCentre(c, 0, 1)); };
    auto hover = [](C& c, QWidget* w) { Hover(w, ItemCentre(c, 0, 1)); };
    // Goes from the first button of one category to the middle one of the other, so the control is
    // freed during a move between two button lists and not within one.
    auto drag = [](C& c, QWidget* w) { Drag(w, ItemCentre(c, 0, 0), ItemCentre(c, 1, 1)); };
    std::vector<E> events = PlatformEvents<C>(click, hover, drag);
    events.insert(
        events.end(),
        {
            E{"OnButtonClicked", [=](C& c, auto h) { c.SetOnButtonClicked(button(h)); }, click},
            E{"the button's OnClick", [=](C& c, auto h) { clicked(c)->SetOnClick(notify(h)); },
              click},
            E{"the button's action, owned by the control",
              [=](C& c, auto h) {
                  // As with the group, the action belongs to the control and is destroyed with it
                  // while its own OnExecute is running.
                  auto* action = new TAction(&c);
                  action->SetOnExecute(notify(h));
                  clicked(c)->SetAction(action);
              },
              click},
            E{"OnSelectedItemChange", [=](C& c, auto h) { c.SetOnSelectedItemChange(button(h)); },
              click},
            E{"OnHotButton", [=](C& c, auto h) { c.SetOnHotButton(button(h)); },
              [](C& c, QWidget* w) { Hover(w, ItemCentre(c, 0, 1)); }},
            E{"OnBeforeDrawButton", [=](C& c, auto h) { c.SetOnBeforeDrawButton(draw(h)); },
              [](C&, QWidget* w) { w->grab(); }},
            E{"OnDrawButton for the drag picture",
              [](C& c, auto h) {
                  c.SetOnDrawButton(TCatButtonDrawEvent::FromFunction(
                      [h](TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState state) {
                          // Lets normal paints pass and acts on the one drawn for the drag, before
                          // the drag has its picture.
                          if (state.Contains(bdsDragged)) h();
                      }));
              },
              drag},
        });
    return events;
}

TEST_F(HostileHandlers, CategoryControlSurvivesEveryEventFreeingItOrItsForm) {
    RunTable<TCategoryButtonsEx>(CategoryEvents(), CategoryScene);
}

} // namespace
