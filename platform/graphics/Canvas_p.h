// Host state of a TCanvas. Internal to platform/.
#pragma once

#include "Graphics.h"

#include <functional>
#include <memory>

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
