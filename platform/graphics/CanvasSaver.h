// A scope that keeps a canvas's pen, brush and font as they were: a drawing step changes
// them freely and the next step finds them untouched, as a painter's save() and restore().
#pragma once

#include "Graphics.h"

// Values, not copies of the objects: a scope round every button must cost next to nothing,
// and each setter does nothing when the value is already there.
class TCanvasSaver {
public:
    explicit TCanvasSaver(TCanvas& canvas)
        : FCanvas(canvas), FPenColor(canvas.Pen().Color()), FPenWidth(canvas.Pen().Width()),
          FBrushColor(canvas.Brush().Color()), FBrushStyle(canvas.Brush().Style()),
          FFontName(canvas.Font().Name()), FFontHeight(canvas.Font().Height()),
          FFontColor(canvas.Font().Color()), FFontStyle(canvas.Font().Style()),
          FFontOrientation(canvas.Font().Orientation()) {}
    ~TCanvasSaver() {
        TPen& pen = FCanvas.Pen();
        pen.SetColor(FPenColor);
        pen.SetWidth(FPenWidth);
        TBrush& brush = FCanvas.Brush();
        brush.SetColor(FBrushColor); // makes the brush solid: the style follows
        brush.SetStyle(FBrushStyle);
        TFont& font = FCanvas.Font();
        font.SetName(FFontName);
        font.SetHeight(FFontHeight);
        font.SetColor(FFontColor);
        font.SetStyle(FFontStyle);
        font.SetOrientation(FFontOrientation);
    }
    TCanvasSaver(const TCanvasSaver&) = delete;
    TCanvasSaver& operator=(const TCanvasSaver&) = delete;

private:
    TCanvas& FCanvas;
    TColor FPenColor;
    int FPenWidth;
    TColor FBrushColor;
    TBrushStyle FBrushStyle;
    String FFontName;
    int FFontHeight;
    TColor FFontColor;
    TFontStyles FFontStyle;
    int FFontOrientation;
};
