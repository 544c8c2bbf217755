// The drag picture, made at the density of the screen the drag starts on, so that it
// is as sharp as the control it was taken from.
#include "DragDrop.h"

#include "ImgList.h"
#include "ObjectGuard.h"
#include "WindowHost.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

TImageData ImageData(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TImageData data{argb.width(), argb.height(),
                    std::vector<uint32_t>(size_t(argb.width()) * argb.height())};
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(&data.Pixels[size_t(y) * argb.width()], argb.constScanLine(y),
                    size_t(argb.width()) * 4);
    return data;
}

} // namespace

bool SetDragPicture(TControl* source, TDragImageList& images, double ratio, int width, int height,
                    TPoint hotspot, const std::function<void(TCanvas&)>& paint) {
    const TObjectGuard<TControl> alive(source);
    // Pictures come in whole multiples; a fractional screen takes the next one, scaled down.
    const int factor = std::max(1, int(std::ceil(ratio - 1e-6)));
    // White where paint leaves the picture, in the pixels a bitmap has.
    QImage picture(std::max(width, 0) * factor, std::max(height, 0) * factor,
                   QImage::Format_BGR888);
    picture.setDevicePixelRatio(factor);
    picture.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        TCanvas canvas;
        canvas.BeginPaint(&painter);
        paint(canvas);
        canvas.EndPaint();
    }
    if (!alive) return false;
    images.Clear();
    images.SetWidth(width);
    images.SetHeight(height);
    if (picture.isNull()) return true;
    if (factor == 1) {
        images.AddImage(ImageData(picture));
    } else {
        images.AddImage(ImageData(
            picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        images.AddDenserImage(0, ImageData(picture));
    }
    images.SetDragImage(0, hotspot.X, hotspot.Y);
    return true;
}

double ScreenPixelRatio(TControl* control) {
    for (TControl* c = control; c; c = c->Parent())
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->Host())
            return win->Host()->devicePixelRatio();
    return 1;
}
