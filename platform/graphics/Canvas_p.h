// Host state of a TCanvas. Internal to platform/.
#pragma once

#include "Graphics.h"

#include <QTransform>

#include <functional>
#include <memory>

class QPainter;
class QRegion;
class QString;

class TCanvasImpl {
public:
    TCanvasImpl();
    ~TCanvasImpl();

    static TCanvasImpl& Of(TCanvas& canvas) { return *canvas.FImpl; }

    // The bound painter, else one opened on demand by the canvas's owner (a bitmap
    // opens its painter lazily and closes it whenever its pixels are read).
    QPainter* Painter();

    QPainter* Bound = nullptr;
    std::function<QPainter*()> PainterSource;
    // Clip set through the canvas, re-applied when the painter is opened again.
    std::unique_ptr<QRegion> Clip;
};

// Paints one line of text with its top-left corner at (x, top) and the baseline at
// the classic ascent; the background is filled unless it is clNone. underline is the
// index of a character to underline (the ampersand prefix), -1 for none.
void PaintTextLine(QPainter& painter, const TFont& font, TColor background, int x, int top,
                   const QString& text, int underline);

// Logical to device pixels when the painter only scales and moves: 1 on a plain target,
// the device pixel ratio on a dense one, 0 when it also turns or shears.
double DeviceScale(const QPainter& painter);

// While alive, the painter draws in whole device pixels: for pictures made at the
// target's resolution, placed on the same pixel edges its rectangle fills have.
class TDevicePixels {
public:
    explicit TDevicePixels(QPainter& painter);
    ~TDevicePixels();
    TDevicePixels(const TDevicePixels&) = delete;
    TDevicePixels& operator=(const TDevicePixels&) = delete;

    // The device pixels a fill of the logical rectangle r covers: its edges rounded,
    // as the raster engine rounds those of a plain rectangle fill.
    struct TSpan {
        int Begin, End;
        double Edge; // r's leading edge in device pixels, unrounded
    };
    TSpan Columns(int left, int right) const;
    TSpan Rows(int top, int bottom) const;

private:
    QPainter& FPainter;
    double FScale, FDx, FDy;
    QTransform FLogical;
};
