// Input sent through the Qt event path, as the window system delivers it.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>

class QWidget;

// The button is held during a press or move and released by a release.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p);
void Click(QWidget* w, Qt::MouseButton button, QPoint p);
// A move with the left button held.
void DragTo(QWidget* w, QPoint p);
// The pointer left the widget.
void SendLeave(QWidget* w);
// notches > 0 turn the wheel away from the user.
void SendWheel(QWidget* w, QPoint p, int notches, Qt::KeyboardModifiers modifiers = {});
// A key press and, while the widget lasts, its release.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = {});
// Types text one character at a time, each a key press carrying the character and its
// release, while the widget lasts.
void SendText(QWidget* w, const QString& text);
