// TCanvas on a QPainter with the classic pixel rules. Shapes are filled pixel
// rectangles and lines come from our own routine, so every pixel is exact.
#include "Canvas_p.h"
#include "Fonts_p.h"
#include "GraphicsHost_p.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdlib>

namespace {

// Right and Bottom lie just outside the rectangle, so the host gets a size and not a far corner:
// 2, 3, 10, 8 becomes 8 by 5 pixels at 2, 3.
QRect HostRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

bool Paints(const TBrush& brush) {
    return brush.Style() != bsClear && brush.Color() != clNone;
}

void Prepare(QPainter& painter) {
    // With antialiasing on, edges would blend into neighbouring pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void FillPixels(QPainter& painter, int left, int top, int width, int height, const QColor& color) {
    // Callers rely on empty and negative sizes painting nothing: the sides of a frame one pixel
    // high come here with height -1.
    if (width > 0 && height > 0) painter.fillRect(QRect(left, top, width, height), color);
}

// Bresenham from a towards b, leaving out b itself; pen widths above one paint a
// square centred on each point. The points of a line share rows (or columns) in runs,
// and each run is filled at once.
void PaintLine(QPainter& painter, TPoint a, TPoint b, const TPen& pen) {
    if (pen.Color() == clNone || a == b) return;
    const QColor color = HostColor(pen.Color());
    const int size = std::max(1, pen.Width());
    // dy is kept negative, so one error term serves both axes. From 0,0 to 4,2 the error starts at
    // 4 - 2 = 2 and the runs are 0,0, then 1,1 to 2,1, then 3,2; the end 4,2 stays unpainted.
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    TPoint first = a, last = a;
    // The run grows by the pen's square: points 1 to 2 with width 3 start at column 0 and cover 4
    // columns. An even width has no centre pixel, so width 2 extends to the right and down.
    auto fillRun = [&] {
        FillPixels(painter, std::min(first.X, last.X) - (size - 1) / 2,
                   std::min(first.Y, last.Y) - (size - 1) / 2, std::abs(last.X - first.X) + size,
                   std::abs(last.Y - first.Y) + size, color);
    };
    int error = dx + dy;
    for (TPoint p = a;;) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.X += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.Y += sy;
        }
        if (p == b) break;
        const bool sameRow = p.Y == first.Y && last.Y == first.Y;
        const bool sameColumn = p.X == first.X && last.X == first.X;
        // The point leaves both the row and the column of the open run, so that run is painted and
        // a new one starts here.
        if (!sameRow && !sameColumn) {
            fillRun();
            first = p;
        }
        last = p;
    }
    // The loop ends with the last run still open.
    fillRun();
}

} // namespace

QColor HostColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Returns the uniform scale from logical to device pixels, or 0 when there is none: for rotation,
// shear, mirroring or different scales across and down.
double DeviceScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return 0;
    return t.m11();
}

TDevicePixels::TDevicePixels(QPainter& painter)
    : FPainter(painter), FScale(DeviceScale(painter)), FDx(painter.deviceTransform().dx()),
      FDy(painter.deviceTransform().dy()), FLogical(painter.worldTransform()) {
    // Scale and offset were read above, before the transform is replaced. From here one unit is
    // one device pixel: at a ratio of 2 the factor 0.5 cancels the host's own doubling.
    const qreal ratio = painter.device()->devicePixelRatio();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
}

TDevicePixels::~TDevicePixels() {
    // The caller's transform comes back when the object goes, so it must end while the painter is
    // still in use.
    FPainter.setWorldTransform(FLogical);
}

// Rounds each edge and not the width, so spans that share an edge meet without gap or overlap.
// With scale 1.5 and no offset, 1 to 3 gives the edges 2 and 5 (from 1.5 and 4.5), and the
// unrounded start 1.5 goes along.
TDevicePixels::TSpan TDevicePixels::Columns(int left, int right) const {
    const double a = left * FScale + FDx, b = right * FScale + FDx;
    return {qRound(a), qRound(b), a};
}

TDevicePixels::TSpan TDevicePixels::Rows(int top, int bottom) const {
    const double a = top * FScale + FDy, b = bottom * FScale + FDy;
    return {qRound(a), qRound(b), a};
}

// ---------------------------------------------------------------------------------------
TCanvasImpl::TCanvasImpl() = default;
TCanvasImpl::~TCanvasImpl() = default;

// Asks PainterSource only when a drawing call needs a painter and none is bound. The result is
// null when there is neither, so callers test it.
QPainter* TCanvasImpl::Painter() {
    if (!Bound && PainterSource) {
        Bound = PainterSource();
        if (Bound) {
            Prepare(*Bound);
            // A clip set earlier, perhaps before there was a painter, has to be put on each newly
            // opened one.
            if (Clip) Bound->setClipRegion(*Clip);
        }
    }
    return Bound;
}

// top is the upper edge of the line; the glyphs stand on the baseline, one ascent below it.
// underline is the index of the character to underline, and -1 or an index past the end draws
// none.
void PaintTextLine(QPainter& painter, const TFont& font, TColor background, int x, int top,
                   const QString& text, int underline) {
    const TTextMetric metric = ClassicTextMetric(font);
    if (background != clNone)
        FillPixels(painter, x, top, TextAdvance(font, text), metric.Height(),
                   HostColor(background));
    const QColor color = HostColor(font.Color());
    painter.setPen(color);
    const int baseline = top + metric.Ascent;
    DrawShapedLine(painter, font, x, baseline, text);
    if (underline >= 0 && underline < text.size()) {
        const QFontMetrics& fm = HostFontMetrics(font);
        const int left = x + TextAdvance(font, text.left(underline));
        const int width = fm.horizontalAdvance(text.at(underline));
        // At least one pixel below the baseline and one pixel thick, also for small fonts whose
        // metrics round to 0.
        FillPixels(painter, left, baseline + std::max(1, fm.underlinePos()), width,
                   std::max(1, fm.lineWidth()), color);
    }
}

// ---------------------------------------------------------------------------------------
TCanvas::TCanvas() : FImpl(std::make_unique<TCanvasImpl>()) {}

TCanvas::~TCanvas() = default;

QPainter* TCanvas::Painter() const {
    return FImpl->Painter();
}

void TCanvas::BeginPaint(QPainter* painter) {
    FImpl->Bound = painter;
    // A clip from an earlier painter does not carry over to one handed in here, whereas EndPaint
    // keeps it for the next painter from PainterSource.
    FImpl->Clip.reset();
    if (painter) Prepare(*painter);
}

void TCanvas::EndPaint() {
    FImpl->Bound = nullptr;
}

void TCanvas::FillRect(const TRect& r) {
    QPainter* p = Painter();
    if (p && Paints(FBrush))
        FillPixels(*p, r.Left, r.Top, r.Width(), r.Height(), HostColor(FBrush.Color()));
}

void TCanvas::FrameRect(const TRect& r) {
    QPainter* p = Painter();
    if (!p || !Paints(FBrush) || IsRectEmpty(r)) return;
    const QColor c = HostColor(FBrush.Color());
    FillPixels(*p, r.Left, r.Top, r.Width(), 1, c);
    FillPixels(*p, r.Left, r.Bottom - 1, r.Width(), 1, c);
    // The side strips leave out the top and bottom rows, which are painted already.
    FillPixels(*p, r.Left, r.Top + 1, 1, r.Height() - 2, c);
    FillPixels(*p, r.Right - 1, r.Top + 1, 1, r.Height() - 2, c);
}

void TCanvas::Rectangle(const TRect& r) {
    QPainter* p = Painter();
    if (!p || IsRectEmpty(r)) return;
    // The border lies wholly inside r and the filling inside the border: 10 by 6 with pen width 1
    // leaves 8 by 4 to the brush. Without a pen colour that band stays unpainted.
    const int w = std::max(1, FPen.Width());
    if (Paints(FBrush))
        FillPixels(*p, r.Left + w, r.Top + w, r.Width() - 2 * w, r.Height() - 2 * w,
                   HostColor(FBrush.Color()));
    if (FPen.Color() == clNone) return;
    const QColor c = HostColor(FPen.Color());
    FillPixels(*p, r.Left, r.Top, r.Width(), w, c);
    FillPixels(*p, r.Left, r.Bottom - w, r.Width(), w, c);
    FillPixels(*p, r.Left, r.Top + w, w, r.Height() - 2 * w, c);
    FillPixels(*p, r.Right - w, r.Top + w, w, r.Height() - 2 * w, c);
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = Point(x, y);
}

void TCanvas::LineTo(int x, int y) {
    if (QPainter* p = Painter()) PaintLine(*p, FPenPos, Point(x, y), FPen);
    // The position moves even without a painter. The end pixel was left out, and a following
    // LineTo paints it as its first point.
    FPenPos = Point(x, y);
}

void TCanvas::Polyline(const TPoint* points, int count) {
    QPainter* p = Painter();
    if (!p) return;
    for (int i = 1; i < count; ++i)
        PaintLine(*p, points[i - 1], points[i], FPen);
}

void TCanvas::Polygon(const TPoint* points, int count) {
    QPainter* p = Painter();
    if (!p || count < 2) return;
    if (Paints(FBrush)) {
        QPolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPoint(points[i].X, points[i].Y);
        // Qt fills only the inside; the outline comes from PaintLine below, to keep its exact
        // pixels.
        p->setPen(Qt::NoPen);
        p->setBrush(HostColor(FBrush.Color()));
        p->drawPolygon(polygon);
        p->setBrush(Qt::NoBrush);
    }
    for (int i = 0; i < count; ++i)
        PaintLine(*p, points[i], points[(i + 1) % count], FPen);
}

TColor TCanvas::Pixel(int x, int y) const {
    QPainter* p = Painter();
    // This test is what allows the cast below; pixels of other devices cannot be read back and
    // give clNone.
    if (!p || p->device()->devType() != QInternal::Image) return clNone;
    const auto* image = static_cast<const QImage*>(p->device());
    if (!image->valid(x, y)) return clNone;
    const QRgb rgb = image->pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    QPainter* p = Painter();
    if (p && color != clNone) FillPixels(*p, x, y, 1, 1, HostColor(color));
}

int TCanvas::TextWidth(const String& text) {
    return TextAdvance(FFont, QString::fromStdString(text));
}

int TCanvas::TextHeight(const String&) {
    // Depends on the font alone, so an empty text is one line high too.
    return ClassicTextMetric(FFont).Height();
}

TPoint TCanvas::TextExtent(const String& text) {
    return Point(TextWidth(text), TextHeight(text));
}

// With an orientation the text turns about (x, y): 900 runs it upwards from there.
void TCanvas::TextOut(int x, int y, const String& text) {
    if (QPainter* p = Painter()) {
        p->save();
        p->translate(x, y);
        // The orientation counts tenths of a degree anticlockwise while Qt turns clockwise, hence
        // the sign: 900 becomes -90. The text is then painted at the moved origin.
        p->rotate(-FFont.Orientation() / 10.0);
        PaintTextLine(*p, FFont, Paints(FBrush) ? FBrush.Color() : clNone, 0, 0,
                      QString::fromStdString(text), -1);
        p->restore();
    }
    FPenPos = Point(x + TextWidth(text), y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    QPainter* p = Painter();
    if (!p) return;
    p->save();
    // Narrows the clip in force instead of replacing it; restore brings the old one back.
    p->setClipRect(HostRect(r), Qt::IntersectClip);
    if (Paints(FBrush))
        FillPixels(*p, r.Left, r.Top, r.Width(), r.Height(), HostColor(FBrush.Color()));
    // The background is clNone because the brush has already filled the whole of r.
    PaintTextLine(*p, FFont, clNone, x, y, QString::fromStdString(text), -1);
    p->restore();
}

namespace {
// The bitmap's pixels with its transparent colour keyed out.
QImage SourceImage(const TBitmap& bitmap) {
    const QImage& image = bitmap.Image();
    if (bitmap.TransparentColor() == clNone) return image;
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // Both sides of the comparison are opaque: the converted pixels and the key have alpha 255. A
    // match becomes 0, which is fully transparent.
    const QRgb key = HostColor(bitmap.TransparentColor()).rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (row[x] == key) row[x] = 0;
    }
    return keyed;
}
} // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    QPainter* p = Painter();
    if (p && !bitmap.Empty()) p->drawImage(QPoint(x, y), SourceImage(bitmap));
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    QPainter* p = Painter();
    if (p && !bitmap.Empty() && !IsRectEmpty(r)) p->drawImage(HostRect(r), SourceImage(bitmap));
}

void TCanvas::SetClipRect(const TRect& r) {
    // Stored before a painter is asked for, so the clip also holds when the painter opens later.
    // It replaces an earlier clip and does not intersect with it.
    FImpl->Clip = std::make_unique<QRegion>(HostRect(r));
    if (QPainter* p = Painter()) p->setClipRegion(*FImpl->Clip);
}

void TCanvas::ExcludeClipRect(const TRect& r) {
    QPainter* p = Painter();
    if (!p) return;
    // Starts from the remembered clip, else from the painter's own, else from the whole device,
    // and cuts r out. The result is stored, so repeated calls add up.
    QRegion current;
    if (FImpl->Clip)
        current = *FImpl->Clip;
    else if (p->hasClipping())
        current = p->clipRegion();
    else
        current = QRegion(0, 0, p->device()->width(), p->device()->height());
    FImpl->Clip = std::make_unique<QRegion>(current.subtracted(HostRect(r)));
    p->setClipRegion(*FImpl->Clip);
}

void TCanvas::ResetClip() {
    // Forgotten here too, or Painter would put it on the next painter it opens.
    FImpl->Clip.reset();
    if (QPainter* p = Painter()) p->setClipping(false);
}
