// TBitmap over a QImage whose rows are blue, green, red bytes. Its canvas opens a
// painter only when drawn on and closes it before the pixels are read or the image
// is resized, so row access never meets a half-finished paint.
#include "Canvas_p.h"

#include <QImage>
#include <QPainter>

#include <cstring>

struct TBitmap::Impl {
    QImage image;
    QPainter painter;
    TCanvas canvas;

    ~Impl() { Close(); }

    QPainter* Open() {
        if (!painter.isActive() && !image.isNull()) painter.begin(&image);
        return painter.isActive() ? &painter : nullptr;
    }
    void Close() {
        if (!painter.isActive()) return;
        canvas.EndPaint();
        painter.end();
    }
};

TBitmap::TBitmap() : FImpl(std::make_unique<Impl>()) {
    TCanvasImpl::Of(FImpl->canvas).PainterSource = [impl = FImpl.get()] { return impl->Open(); };
}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FImpl->image.width();
}

int TBitmap::Height() const {
    return FImpl->image.height();
}

// Keeps the old pixels at the top left; new area is white, as the platform's is.
void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    FImpl->Close();
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_BGR888);
        resized.fill(Qt::white);
        const QImage& old = FImpl->image;
        const int rows = std::min(height, old.height());
        const int bytes = 3 * std::min(width, old.width());
        for (int y = 0; y < rows; ++y)
            std::memcpy(resized.scanLine(y), old.constScanLine(y), bytes);
    }
    FImpl->image = resized;
}

uint8_t* TBitmap::ScanLine(int row) {
    FImpl->Close();
    return FImpl->image.scanLine(row);
}

const uint8_t* TBitmap::ScanLine(int row) const {
    FImpl->Close();
    return FImpl->image.constScanLine(row);
}

TCanvas& TBitmap::Canvas() {
    return FImpl->canvas;
}

TColor TBitmap::Pixel(int x, int y) const {
    FImpl->Close();
    if (!FImpl->image.valid(x, y)) return clNone;
    const QRgb rgb = FImpl->image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QImage& TBitmap::Image() {
    FImpl->Close();
    return FImpl->image;
}

const QImage& TBitmap::Image() const {
    FImpl->Close();
    return FImpl->image;
}
