// The widget box's icons, drawn rather than shipped: each a small picture of its widget.
#pragma once

#include <QIcon>

QIcon buttonGroupIcon();
QIcon categoryButtonsIcon();
QIcon windowBarIcon();
