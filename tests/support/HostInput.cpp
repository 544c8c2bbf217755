/*
 * Builds Qt input events and hands them to a widget with sendEvent, so the handlers have run by
 * the time a function returns. Positions are in the widget's own coordinates, and the global ones
 * are derived from them. The key functions send press and release in turn and watch the widget
 * through a QPointer, since a handler may delete it in between.
 */
#include "HostInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p) {
    // Qt's buttons() tells what is down after the event: the left button for a left press, none
    // for its release.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Click(QWidget* w, Qt::MouseButton button, QPoint p) {
    SendMouse(w, QEvent::MouseButtonPress, button, p);
    SendMouse(w, QEvent::MouseButtonRelease, button, p);
}

void DragTo(QWidget* w, QPoint p) {
    // No button changes during a move, so the left one appears only among those held.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void SendLeave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

void SendWheel(QWidget* w, QPoint p, int notches, Qt::KeyboardModifiers modifiers) {
    // One wheel notch is 120 units of angle delta, so two notches give 240.
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void SendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers) {
    QPointer<QWidget> alive(w); // the press may destroy the widget
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &press);
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(w, &release);
}

void SendText(QWidget* w, const QString& text) {
    QPointer<QWidget> alive(w); // a key may destroy the widget
    for (QChar c : text) {
        // Letters and digits have key codes of their own; Qt's codes for the rest of
        // Latin-1 are the characters too.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}
