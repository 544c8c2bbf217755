// A scope that keeps a canvas's pen, brush and font as they were: a drawing step changes
// them freely and the next step finds them untouched, as a painter's save() and restore().
#pragma once

#include "Graphics.h"

class TCanvasSaver {
public:
    explicit TCanvasSaver(TCanvas& canvas) : FCanvas(canvas) {
        FPen.Assign(&canvas.Pen());
        FBrush.Assign(&canvas.Brush());
        FFont.Assign(&canvas.Font());
    }
    ~TCanvasSaver() {
        FCanvas.Pen().Assign(&FPen);
        FCanvas.Brush().Assign(&FBrush);
        FCanvas.Font().Assign(&FFont);
    }
    TCanvasSaver(const TCanvasSaver&) = delete;
    TCanvasSaver& operator=(const TCanvasSaver&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};
