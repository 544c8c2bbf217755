/*
 * Drives a seeded run of weighted random operations and delivers synthetic mouse, key and wheel
 * events to a widget. TRandomRun takes seed and count from the command line and draws its choices
 * from one engine, so equal arguments repeat them. The run loop records the current operation in
 * file-level variables, where the sanitizer's death callback finds them without an object. The
 * input functions keep a pointer position, held buttons and modifiers that the services set by
 * Install() read back, so Install() comes before the first input. Events are sent synchronously:
 * handlers run inside these calls and may destroy the target.
 */
#include "RandomRun.h"

#include "Controls.h"
#include "Forms.h"
#include "HostServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// Only a sanitizer build has the runtime that reports.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QALIX_HAVE_SANITIZER_CALLBACK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QALIX_HAVE_SANITIZER_CALLBACK 1
#endif
#ifdef QALIX_HAVE_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// What a sanitizer report ends with: enough to replay the run.
uint32_t gSeed = 0;
// Stays -1 until the first operation starts, so a report during setup is told apart from one in
// operation 0.
long gIndex = -1;
// Borrowed from the operation's Name, not copied; that text has to live as long as a report may
// come, as a string literal does.
const char* gName = "";
// At file level because the application's exception handler, which captures nothing, adds to it.
long gCaughtInEvents = 0; // by the running operation

#ifdef QALIX_HAVE_SANITIZER_CALLBACK
void ReportCurrentOperation() {
    std::fprintf(stderr, "random operations: seed %u, operation %ld (%s)\n", gSeed, gIndex, gName);
}
#endif

// The loop ends one short of argc, so a flag standing last without a value is ignored and the
// fallback holds. The first occurrence wins, and text that is no number reads as 0.
long NumberAfter(int argc, char** argv, const char* flag, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

} // namespace

TRandomRun::TRandomRun(int argc, char** argv, long defaultOperations) {
    // The mask keeps 31 bits, so the value is not negative, fits a long of any width and can be
    // typed back after --seed unchanged.
    const long fresh =
        static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    FSeed = static_cast<uint32_t>(NumberAfter(argc, argv, "--seed", fresh));
    FOperations = NumberAfter(argc, argv, "--ops", defaultOperations);
    FEngine.seed(FSeed);
    gSeed = FSeed;
    // Without it the application would show each one in a message box and wait.
    Application->OnException =
        TExceptionEvent::FromFunction([](TObject*, const Exception&) { ++gCaughtInEvents; });
#ifdef QALIX_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(ReportCurrentOperation);
#endif
    std::printf("%s: seed %u, %ld operations\n", argc > 0 ? argv[0] : "random run", FSeed,
                FOperations);
    // Flushed at once, because buffered output would be lost if the process died during the run,
    // and the seed with it.
    std::fflush(stdout);
}

// For n <= 0 no number is drawn, so the engine does not advance. How the distribution maps engine
// output to a range is left to the standard library, so a seed replays with the same library only.
int TRandomRun::Below(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(FEngine);
}

// Both ends are included: Between(-1, 5) asks for Below(7), 0 to 6, and returns -1 to 5. With high
// below low the result is low.
int TRandomRun::Between(int low, int high) {
    return low + Below(high - low + 1);
}

// Chance(20) holds for the draws 0 to 19 out of 0 to 99; 0 is never true and 100 always is. Each
// call uses up one draw.
bool TRandomRun::Chance(int percent) {
    return Below(100) < percent;
}

// Needs at least one operation, since front() is taken before any is chosen. The operations are
// called in place, so whatever their functions capture has to live until this returns.
void TRandomRun::Run(const std::vector<TRandomOperation>& operations,
                     const std::function<void()>& beforeEach) {
    int total = 0;
    for (const TRandomOperation& op : operations)
        total += op.Weight;
    std::map<std::string, long> counts;
    for (long i = 0; i < FOperations; ++i) {
        int pick = Below(total);
        const TRandomOperation* chosen = &operations.front();
        // Walks the weights as adjoining ranges. With weights 12, 6 and 5 the pick is 0 to 22; a
        // pick of 14 fails against 12, becomes 2, and 2 < 6 chooses the second operation. The
        // first one stays chosen only if no weight matches, as when all are 0.
        for (const TRandomOperation& op : operations) {
            if (pick < op.Weight) {
                chosen = &op;
                break;
            }
            pick -= op.Weight;
        }
        // Set before beforeEach runs, so a report from inside beforeEach carries the operation
        // that was about to start.
        gIndex = i;
        gName = chosen->Name;
        gCaughtInEvents = 0;
        try {
            if (beforeEach) beforeEach();
            chosen->Run();
        } catch (const std::exception& e) {
            // The controls report bad arguments by exceptions; those are answers, not faults.
            ++gCaughtInEvents;
        }
        // Adds the number of exceptions, not of operations: one operation whose handlers threw
        // three times adds 3 here and still 1 to its own count below.
        if (gCaughtInEvents > 0)
            counts[std::string("(refused) ") + chosen->Name] += gCaughtInEvents;
        ++counts[chosen->Name];
    }
    // A report while the caller tears its objects down then shows this instead of blaming the last
    // operation.
    gName = "(finished)";
    for (const auto& [name, count] : counts)
        std::printf("  %-32s %ld\n", name.c_str(), count);
    std::printf("seed %u: %ld operations done\n", FSeed, FOperations);
}

// Once this returns, control and form may both be gone, so a caller must not touch either without
// asking its guards. A released form may live on until the release is carried out.
void ActHostile(TRandomRun& run, TComponent* control, TCustomForm* form) {
    static const std::vector<THostileAct> acts{THostileAct::FreeControl, THostileAct::FreeForm,
                                               THostileAct::ReleaseForm};
    switch (run.PickFrom(acts)) {
    case THostileAct::FreeControl:
        Free(control);
        break;
    case THostileAct::FreeForm:
        Free(form);
        break;
    case THostileAct::ReleaseForm:
        form->Release();
        break;
    }
}

// Each lambda holds its own copy of handler, so a temporary may be passed; what the handler itself
// captures must outlive the control's use of it. Assigning replaces whatever was hooked before, so
// repeated calls do not pile up.
void HookPlatformEvents(TWinControl& control, const std::function<void()>& handler) {
    if (!handler) {
        control.OnClick = control.OnDblClick = control.OnMouseEnter = control.OnMouseLeave =
            control.OnEnter = control.OnExit = {};
        control.OnMouseDown = control.OnMouseUp = {};
        control.OnMouseMove = {};
        control.OnMouseWheel = {};
        control.OnMouseWheelUp = control.OnMouseWheelDown = {};
        control.OnKeyDown = control.OnKeyUp = {};
        control.OnKeyPress = {};
        control.OnStartDrag = {};
        control.OnDragOver = {};
        control.OnDragDrop = {};
        control.OnEndDrag = {};
        return;
    }
    const auto notify = TNotifyEvent::FromFunction([handler](TObject*) { handler(); });
    const auto mouse = TMouseEvent::FromFunction(
        [handler](TObject*, TMouseButton, TShiftState, int, int) { handler(); });
    // The bool and key references handed to these handlers are left as they came, so hooking does
    // not by itself mark input as handled.
    const auto wheel = TMouseWheelUpDownEvent::FromFunction(
        [handler](TObject*, TShiftState, TPoint, bool&) { handler(); });
    const auto key =
        TKeyEvent::FromFunction([handler](TObject*, unsigned short&, TShiftState) { handler(); });
    control.OnClick = notify;
    control.OnDblClick = notify;
    control.OnMouseEnter = notify;
    control.OnMouseLeave = notify;
    control.OnEnter = notify;
    control.OnExit = notify;
    control.OnMouseDown = mouse;
    control.OnMouseUp = mouse;
    control.OnMouseMove =
        TMouseMoveEvent::FromFunction([handler](TObject*, TShiftState, int, int) { handler(); });
    control.OnMouseWheel = TMouseWheelEvent::FromFunction(
        [handler](TObject*, TShiftState, int, TPoint, bool&) { handler(); });
    control.OnMouseWheelUp = wheel;
    control.OnMouseWheelDown = wheel;
    control.OnKeyDown = key;
    control.OnKeyUp = key;
    control.OnKeyPress = TKeyPressEvent::FromFunction([handler](TObject*, char&) { handler(); });
    control.OnStartDrag =
        TStartDragEvent::FromFunction([handler](TObject*, TDragObject*&) { handler(); });
    control.OnDragOver = TDragOverEvent::FromFunction(
        [handler](TObject*, TObject*, int, int, TDragState, bool&) { handler(); });
    control.OnDragDrop =
        TDragDropEvent::FromFunction([handler](TObject*, TObject*, int, int) { handler(); });
    control.OnEndDrag =
        TEndDragEvent::FromFunction([handler](TObject*, TObject*, int, int) { handler(); });
}

// ---------------------------------------------------------------------------------------

namespace randominput {

namespace {
// Written by Mouse() and read through the CursorPos service; wheel, key and leave events do not
// move it.
QPoint gCursor;                   // screen position the platform reads
Qt::MouseButtons gHeld;           // buttons down, for the key state
Qt::KeyboardModifiers gModifiers; // of the last event
uint32_t gTicks = 0;

// Delivery is synchronous and leaves the event with the caller, so events can live on the stack.
// After it returns w may be deleted, which is why callers sending several events hold a QPointer.
void Send(QWidget* w, QEvent* e) {
    if (w) QCoreApplication::sendEvent(w, e);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers) {
    // Checked here as well as in Send(), because mapToGlobal() needs a widget.
    if (!w) return;
    // The shared state is stored before sending, so a handler that asks for pointer or key state
    // during the event sees what the event says.
    gCursor = w->mapToGlobal(p);
    gHeld = held;
    gModifiers = modifiers;
    QMouseEvent e(type, QPointF(p), QPointF(gCursor), button, held, modifiers);
    Send(w, &e);
}
} // namespace

void Install() {
    THostServices& services = HostServices();
    services.CursorPos = [] { return TPoint{gCursor.x(), gCursor.y()}; };
    // Time runs on by itself, so loops that wait for it end without real waiting.
    services.TickCount = [] { return gTicks += 25; };
    // Advances the simulated clock only: after Sleep(100) the next TickCount is 125 above the
    // previous one, 100 slept and 25 for the query.
    services.Sleep = [](uint32_t milliseconds) { gTicks += milliseconds; };
    services.DragThreshold = [] { return 5; };
    // A key that is down is reported by the top bit, which also makes the short negative. Keys
    // without a case read as up, Alt among them; Alt reaches a control only in the event's
    // modifiers.
    services.KeyState = [](int key) -> short {
        bool down = false;
        switch (key) {
        case VK_LBUTTON:
            down = gHeld.testFlag(Qt::LeftButton);
            break;
        case VK_RBUTTON:
            down = gHeld.testFlag(Qt::RightButton);
            break;
        case VK_SHIFT:
            down = gModifiers.testFlag(Qt::ShiftModifier);
            break;
        case VK_CONTROL:
            down = gModifiers.testFlag(Qt::ControlModifier);
            break;
        default:
            break;
        }
        return down ? static_cast<short>(0x8000) : 0;
    };
    services.Beep = [](unsigned) {};
}

// Qt's convention is that the buttons of a press already include the one going down, and those of
// a release no longer do.
void Press(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Mouse(w, QEvent::MouseButtonPress, p, button, gHeld | button, modifiers);
}

// The given buttons replace gHeld, while the modifiers of the press carry over, so Ctrl stays down
// through a drag.
void Move(QWidget* w, QPoint p, Qt::MouseButtons held) {
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton, held, gModifiers);
}

void Release(QWidget* w, QPoint p, Qt::MouseButton button) {
    Mouse(w, QEvent::MouseButtonRelease, p, button, gHeld & ~Qt::MouseButtons(button), gModifiers);
    // Cleared after sending, so the handlers of the release still see the modifiers and the next
    // event starts without them.
    gModifiers = {};
}

// Follows Qt's order, in which the double-click event stands in for the second press. If a handler
// deletes the widget midway, the QPointer turns null and the remaining calls send nothing.
void DoubleClick(QWidget* w, QPoint p) {
    const QPointer<QWidget> window(w);
    Press(window, p, Qt::LeftButton);
    Release(window, p, Qt::LeftButton);
    Mouse(window, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, {});
    Release(window, p, Qt::LeftButton);
}

// The delta is vertical and in eighths of a degree, so 120 is one notch of a usual wheel. The
// modifiers travel in the event alone and are not stored for the key state.
void Wheel(QWidget* w, QPoint p, int delta, Qt::KeyboardModifiers modifiers) {
    if (!w) return;
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), gHeld,
                  modifiers, Qt::NoScrollPhase, false);
    Send(w, &e);
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const QPointer<QWidget> window(w);
    // Set for both events, so the key state agrees with the modifiers the key event carries.
    gModifiers = modifiers;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    Send(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    Send(window, &release);
    gModifiers = {};
}

void Leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    Send(w, &e);
}

void Hover(QWidget* w, QPoint p) {
    Move(w, p, Qt::NoButton);
}

void Drag(QWidget* w, QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers) {
    const QPointer<QWidget> window(w);
    Press(window, from, Qt::LeftButton, modifiers);
    // Multiplies before dividing, so the last move lands exactly on to: from (0,0) to (100,40) in
    // 4 steps gives (25,10), (50,20), (75,30), (100,40). With steps below 1 there is no move, and
    // no division.
    for (int i = 1; i <= steps; ++i)
        Move(window, from + (to - from) * i / steps, Qt::LeftButton);
    Release(window, to, Qt::LeftButton);
}

void RandomKey(TRandomRun& run, QWidget* w, const std::vector<int>& keys) {
    const int key = run.PickFrom(keys);
    // Shift is drawn only where Ctrl was not: 15% Ctrl, 10% of the remaining 85%, so 8.5%, Shift,
    // and the two never together.
    const Qt::KeyboardModifiers modifiers =
        run.Chance(15) ? Qt::ControlModifier
                       : (run.Chance(10) ? Qt::ShiftModifier : Qt::NoModifier);
    const QString text = key == Qt::Key_Space ? " " : key == Qt::Key_A ? "a" : QString();
    Key(w, key, modifiers, text);
}

// For a widget 100 wide x runs from -10 to 110. A null widget gives (0,0), which the senders then
// ignore along with it.
QPoint RandomPoint(TRandomRun& run, const QWidget* w) {
    if (!w) return {};
    return QPoint(run.Between(-10, w->width() + 10), run.Between(-10, w->height() + 10));
}

void RandomDrag(TRandomRun& run, QWidget* w) {
    if (!w) return;
    const QPoint from = RandomPoint(run, w);
    QPoint to = RandomPoint(run, w);
    // In a fifth of the drags the end is pulled to 2 pixels from the top or bottom edge; x keeps
    // its random value.
    if (run.Chance(20)) to.setY(run.Chance(50) ? 2 : w->height() - 2);
    Drag(w, from, to, run.Between(1, 6), run.Chance(25) ? Qt::ControlModifier : Qt::NoModifier);
}

} // namespace randominput
