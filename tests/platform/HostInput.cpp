/*
 * Sends mouse events straight to a widget through sendEvent, which returns only after the widget
 * has handled them, so a test can check the effect at once.
 */
#include "HostInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p) {
    // Qt reports the buttons held after the event, so releasing the only one leaves none.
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
    // A move changes no button; the left one is reported as held.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
