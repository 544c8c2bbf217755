#include "ColorRamp.h"

#include "Canvas_p.h"
#include "GraphicsHost_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <list>

namespace {

// A picture covers the whole ramp along its axis and at most this many lines across it;
// wider fills repeat it.
constexpr int TileLines = 64;
// Longer ramps are drawn line by line, only where visible: a picture would be too large.
constexpr int LongestCached = 2048;

struct TRampKey {
    TRampAxis Axis;
    int Lines; // across the axis
    QImage::Format Format;
    std::vector<TColor> Colors;
    friend bool operator==(const TRampKey&, const TRampKey&) = default;
};

struct TRampPicture {
    TRampKey Key;
    QImage Image;
};

// One per process: painting happens on the GUI thread only.
class TRampCache {
public:
    const QImage& Picture(TRampKey key) {
        auto hit = std::find_if(FPictures.begin(), FPictures.end(),
                                [&](const TRampPicture& p) { return p.Key == key; });
        if (hit != FPictures.end()) {
            FPictures.splice(FPictures.begin(), FPictures, hit);
            return FPictures.front().Image;
        }
        QImage image = Build(key);
        FBytes += image.sizeInBytes();
        FPictures.push_front({std::move(key), std::move(image)});
        // The newest picture always stays, so the reference returned is valid.
        while (FPictures.size() > 1 && (FPictures.size() > TColorRampCacheLimits::Pictures ||
                                        FBytes > TColorRampCacheLimits::Bytes)) {
            FBytes -= FPictures.back().Image.sizeInBytes();
            FPictures.pop_back();
        }
        return FPictures.front().Image;
    }

    TColorRampCacheUse Use() const { return {FPictures.size(), size_t(FBytes)}; }

private:
    static QImage Build(const TRampKey& key) {
        const int length = static_cast<int>(key.Colors.size());
        const bool horizontal = key.Axis == TRampAxis::Horizontal;
        QImage image(horizontal ? length : key.Lines, horizontal ? key.Lines : length,
                     QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (horizontal) {
                for (int x = 0; x < length; ++x)
                    row[x] = HostColor(key.Colors[x]).rgb();
            } else {
                std::fill_n(row, image.width(), HostColor(key.Colors[y]).rgb());
            }
        }
        // Opaque pixels convert exactly; a picture in the target's format is copied
        // without conversion.
        return key.Format == QImage::Format_RGB32 ? image : image.convertToFormat(key.Format);
    }

    std::list<TRampPicture> FPictures;
    qsizetype FBytes = 0;
};

TRampCache& Cache() {
    static TRampCache cache;
    return cache;
}

// The target's own format where Qt copies it directly, else 32-bit RGB.
QImage::Format PictureFormat(const QPainter& painter) {
    if (painter.device()->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(painter.device())->format();
        switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_BGR888:
        case QImage::Format_RGB888:
            return format;
        default:
            break;
        }
    }
    return QImage::Format_RGB32;
}

// The part of r that can change pixels: within the clip and, on a plain target, within
// the device; all of r when the painter turns or shears. The world transform, not the
// device's: a widget's painter is redirected into its window's backing store, and the
// widget's offset there is no part of the widget's own coordinates.
QRect Reachable(const QPainter& painter, const QRect& r) {
    const QTransform& t = painter.worldTransform();
    if (t.type() > QTransform::TxTranslate) return r;
    QRect reach = r;
    if (painter.device()->devicePixelRatio() == 1) {
        QRect device(0, 0, painter.device()->width(), painter.device()->height());
        reach &= device.translated(-qRound(t.dx()), -qRound(t.dy()));
    }
    if (painter.hasClipping()) reach &= painter.clipBoundingRect().toAlignedRect();
    return reach;
}

void FillLines(QPainter& painter, const QRect& r, const QRect& reach,
               const std::vector<TColor>& colors, TRampAxis axis) {
    if (axis == TRampAxis::Horizontal) {
        for (int x = reach.left(); x <= reach.right(); ++x)
            painter.fillRect(QRect(x, reach.top(), 1, reach.height()),
                             HostColor(colors[x - r.left()]));
    } else {
        for (int y = reach.top(); y <= reach.bottom(); ++y)
            painter.fillRect(QRect(reach.left(), y, reach.width(), 1),
                             HostColor(colors[y - r.top()]));
    }
}

} // namespace

namespace {

// The ramp resampled to the device pixels of [span.Begin, span.End): each device line
// takes the colour at its centre, between the logical lines either side, so a dense
// screen shows a smooth ramp instead of every colour twice.
std::vector<TColor> DeviceColors(const std::vector<TColor>& colors, TDevicePixels::TSpan span,
                                 double scale) {
    const int last = static_cast<int>(colors.size()) - 1;
    std::vector<TColor> device(std::max(0, span.End - span.Begin));
    for (size_t j = 0; j < device.size(); ++j) {
        const double at =
            std::clamp((span.Begin + j + 0.5 - span.Edge) / scale - 0.5, 0.0, double(last));
        const int below = static_cast<int>(at);
        const int above = std::min(below + 1, last);
        const double t = at - below;
        auto mix = [&](int shift) {
            const int a = (colors[below] >> shift) & 0xFF, b = (colors[above] >> shift) & 0xFF;
            return static_cast<int>(std::lround(a + (b - a) * t)) << shift;
        };
        device[j] = static_cast<TColor>(mix(0) | mix(8) | mix(16));
    }
    return device;
}

void DrawRamp(QPainter& painter, const QRect& area, const std::vector<TColor>& colors,
              TRampAxis axis) {
    const bool horizontal = axis == TRampAxis::Horizontal;
    const int length = horizontal ? area.width() : area.height();
    const QRect reach = Reachable(painter, area);
    if (reach.isEmpty()) return;
    if (length > LongestCached) {
        FillLines(painter, area, reach, colors, axis);
        return;
    }
    const int across = horizontal ? area.height() : area.width();
    const int lines = std::min(across, TileLines);
    const QImage& picture = Cache().Picture({axis, lines, PictureFormat(painter), colors});
    // Tiles side by side across the axis, only those that can reach the target.
    for (int offset = 0; offset < across; offset += lines) {
        const int span = std::min(lines, across - offset);
        const QRect tile = horizontal ? QRect(area.left(), area.top() + offset, length, span)
                                      : QRect(area.left() + offset, area.top(), span, length);
        if (tile.intersects(reach))
            painter.drawImage(tile.topLeft(), picture, QRect(QPoint(0, 0), tile.size()));
    }
}

} // namespace

void DrawColorRamp(TCanvas& canvas, const TRect& r, const std::vector<TColor>& colors,
                   TRampAxis axis) {
    if (IsRectEmpty(r)) return;
    const bool horizontal = axis == TRampAxis::Horizontal;
    if (static_cast<int>(colors.size()) != (horizontal ? r.Width() : r.Height())) return;
    QPainter* painter = canvas.Painter();
    if (!painter) return;
    const double scale = DeviceScale(*painter);
    if (scale == 1 || scale == 0) {
        DrawRamp(*painter, QRect(r.Left, r.Top, r.Width(), r.Height()), colors, axis);
        return;
    }
    const TDevicePixels device(*painter);
    const auto columns = device.Columns(r.Left, r.Right), rows = device.Rows(r.Top, r.Bottom);
    const QRect area(columns.Begin, rows.Begin, columns.End - columns.Begin, rows.End - rows.Begin);
    if (area.isEmpty()) return;
    DrawRamp(*painter, area, DeviceColors(colors, horizontal ? columns : rows, scale), axis);
}

TColorRampCacheUse ColorRampCacheUse() {
    return Cache().Use();
}
