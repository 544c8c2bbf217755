// Canvas drawing into a white image at a device pixel ratio, for tests of dense screens.
#pragma once

#include "Graphics.h"

#include <QImage>
#include <QPainter>

#include <functional>

inline QImage PaintedAt(qreal ratio, QSize logical, const std::function<void(TCanvas&)>& paint) {
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas;
    canvas.BeginPaint(&painter);
    paint(canvas);
    canvas.EndPaint();
    return image;
}
