// The host toolkit's forms of colours and cursors. Platform code only: includes Qt.
#pragma once

#include "Cursors.h"
#include "Graphics.h"

#include <QColor>
#include <QCursor>

QColor HostColor(TColor color);
QCursor HostCursor(TCursor cursor);
