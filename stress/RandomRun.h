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

    // Runs the operations picked by weight, then prints how often each ran.
    void Run(const std::vector<TRandomOperation>& operations);

private:
    uint32_t FSeed;
    long FOperations;
    std::mt19937 FEngine;
};

// Input as the window system delivers it to the control's window. The pointer position
// the platform reads (drags, auto-scroll) follows the mouse events sent here.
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
// Press, a few moves with the button held (past the drag threshold) and a release.
void Drag(QWidget* w, QPoint from, QPoint to, int steps);

// One of keys, now and then with Ctrl or Shift, with the text a printable key types.
void RandomKey(TRandomRun& run, QWidget* w, const std::vector<int>& keys);
// A point on w or up to 10 pixels outside it.
QPoint RandomPoint(TRandomRun& run, const QWidget* w);
// A drag between two such points, now and then ending at the top or bottom edge of w,
// where a control scrolls by itself.
void RandomDrag(TRandomRun& run, QWidget* w);
} // namespace randominput
