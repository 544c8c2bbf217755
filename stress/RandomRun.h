// Random operations on one control for the sanitizer stage: a table of named operations
// picked at random from a seed, and input sent through the host's event path as the window
// system delivers it. A run prints its seed first; a sanitizer report ends with the seed
// and the number and name of the operation that was running, so any run can be replayed
// with the same arguments.
#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QWidget;
class TComponent;
class TCustomForm;
class TWinControl;

struct TRandomOperation {
    const char* Name;
    int Weight; // how often it is picked, relative to the others
    std::function<void()> Run;
};

class TRandomRun {
public:
    // Reads "--seed N --ops N" (both optional); without a seed a fresh one is drawn.
    TRandomRun(int argc, char** argv, long defaultOperations);

    uint32_t Seed() const { return FSeed; }
    int Below(int n); // 0 ... n - 1; 0 for n <= 0
    int Between(int low, int high);
    bool Chance(int percent);
    template <class T> const T& PickFrom(const std::vector<T>& list) {
        return list[Below(static_cast<int>(list.size()))];
    }

    // Runs the operations picked by weight, each after beforeEach, then prints how often
    // each ran. An exception a handler throws reaches the application's handler at the
    // host's event boundary; it counts as refused, as one an operation throws does.
    void Run(const std::vector<TRandomOperation>& operations,
             const std::function<void()>& beforeEach = {});

private:
    uint32_t FSeed;
    long FOperations;
    std::mt19937 FEngine;
};

// What a handler of the program may do to what holds it.
enum class THostileAct { FreeControl, FreeForm, ReleaseForm };
// One of the acts on control and the form holding it, picked at random and done at once.
void ActHostile(TRandomRun& run, TComponent* control, TCustomForm* form);
// Every input, focus, hover and drag event of the platform's control calls handler; none
// when handler is empty.
void HookPlatformEvents(TWinControl& control, const std::function<void()>& handler);

// Input as the window system delivers it to the control's window. The pointer position
// the platform reads (drags, auto-scroll) follows the mouse events sent here. A handler
// may free the window on the way: every function takes a null window as none and sends
// nothing more once the window it began with is gone.
namespace randominput {
void Install(); // takes over pointer, timer and key state of the platform
void Press(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
void Move(QWidget* w, QPoint p, Qt::MouseButtons held);
void Release(QWidget* w, QPoint p, Qt::MouseButton button);
void DoubleClick(QWidget* w, QPoint p);
void Wheel(QWidget* w, QPoint p, int delta, Qt::KeyboardModifiers modifiers = {});
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
void Leave(QWidget* w);
void Hover(QWidget* w, QPoint p);
// Press, a few moves with the button held (past the drag threshold) and a release, the
// modifiers held throughout (Ctrl asks for a copy).
void Drag(QWidget* w, QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers = {});

// One of keys, now and then with Ctrl or Shift, with the text a printable key types.
void RandomKey(TRandomRun& run, QWidget* w, const std::vector<int>& keys);
// A point on w or up to 10 pixels outside it.
QPoint RandomPoint(TRandomRun& run, const QWidget* w);
// A drag between two such points, now and then ending at the top or bottom edge of w,
// where a control scrolls by itself, now and then with Ctrl held.
void RandomDrag(TRandomRun& run, QWidget* w);
} // namespace randominput
