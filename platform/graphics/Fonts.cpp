// Maps TFont onto Qt fonts and measures them the way the original platform does:
// its line height comes from the Windows metrics of the font's OS/2 table, which
// are larger than the typographic metrics Qt uses.
#include "Fonts_p.h"

#include "Canvas_p.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

namespace {

struct TWinMetrics {
    int Ascent = 0;       // usWinAscent, font units
    int Descent = 0;      // usWinDescent, font units
    int UnitsPerEm = 0;   // from the head table: QRawFont reports a strike size for bitmap fonts
    double PixelSize = 0; // as realised: a bitmap-only font snaps to one of its strikes
    bool Valid() const { return UnitsPerEm > 0 && Ascent + Descent > 0; }
};

int BigEndian16(const QByteArray& table, int offset) {
    return (static_cast<uint8_t>(table[offset]) << 8) | static_cast<uint8_t>(table[offset + 1]);
}

TWinMetrics ReadWinMetrics(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    constexpr int WinAscentOffset = 74, WinDescentOffset = 76, UnitsPerEmOffset = 18;
    if (!raw.isValid() || os2.size() < WinDescentOffset + 2 || head.size() < UnitsPerEmOffset + 2)
        return {};
    return {BigEndian16(os2, WinAscentOffset), BigEndian16(os2, WinDescentOffset),
            BigEndian16(head, UnitsPerEmOffset), raw.pixelSize()};
}

QFont StyledFont(const TFont& font, int pixelSize) {
    QFont f(QString::fromStdString(font.Name()));
    f.setPixelSize(pixelSize);
    const TFontStyles style = font.Style();
    f.setBold(style.Contains(fsBold));
    f.setItalic(style.Contains(fsItalic));
    f.setUnderline(style.Contains(fsUnderline));
    f.setStrikeOut(style.Contains(fsStrikeOut));
    return f;
}

// The table lookup is costly and fonts are few: remember each face and size.
using TFontKey = std::tuple<String, int, uint32_t>;

TWinMetrics WinMetrics(const TFont& font, int pixelSize) {
    static std::map<TFontKey, TWinMetrics> cache;
    const TFontKey key{font.Name(), pixelSize, font.Style().Bits()};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, ReadWinMetrics(StyledFont(font, pixelSize))).first;
    return it->second;
}

constexpr int DefaultPixelSize = 11;

// A positive height is the cell height, which includes the internal leading.
int PixelSize(const TFont& font) {
    const int height = font.Height();
    if (height < 0) return -height;
    if (height == 0) return DefaultPixelSize;
    const TWinMetrics m = WinMetrics(font, height);
    if (!m.Valid()) return height;
    return std::max(
        1, static_cast<int>(std::lround(double(height) * m.UnitsPerEm / (m.Ascent + m.Descent))));
}

// A resolved font with what painters keep asking of it. Texts are cached per font up
// to a bound: captions repeat from paint to paint, long-running programs must not grow.
struct TShapedLine {
    QList<QGlyphRun> Runs;
    qreal Ascent = 0; // of the line the runs were laid out on
};

constexpr qsizetype TextCacheLimit = 4096;

template <typename Value, typename Make>
const Value& Cached(QHash<QString, Value>& cache, const QString& text, Make make) {
    auto it = cache.constFind(text);
    if (it != cache.constEnd()) return *it;
    if (cache.size() >= TextCacheLimit) cache.clear();
    return *cache.insert(text, make());
}

// Tahoma where installed: MS Sans Serif's scalable successor has its proportions.
QString ScalableStandIn() {
    static const QString family =
        QFontDatabase::isSmoothlyScalable(QStringLiteral("Tahoma"))
            ? QStringLiteral("Tahoma")
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

} // namespace

struct THostFont {
    explicit THostFont(const TFont& font)
        : Font(StyledFont(font, PixelSize(font))), Metrics(Font), Classic(Measure(font)) {}

    QFont Font;
    QFontMetrics Metrics;
    TTextMetric Classic;
    QHash<QString, int> Advances;
    QHash<QString, TShapedLine> Lines;
    // Lines shaped at the size a scaled target draws them, per scale: a screen has one or two.
    std::map<qreal, std::pair<QFont, QHash<QString, TShapedLine>>> DeviceLines;

    const TShapedLine& Line(const QString& text) {
        return Cached(Lines, text, [&] { return Shape(Font, text); });
    }

    // The face realised at device pixels, so glyphs are drawn at the target's
    // resolution and an emboldened face stays bold. A bitmap-only face has no glyphs at
    // that size, so a scalable face of like design stands in, as desktops do at high density.
    const TShapedLine& DeviceLine(qreal scale, const QString& text) {
        auto it = DeviceLines.find(scale);
        if (it == DeviceLines.end()) {
            QFont device = Font;
            device.setPixelSize(
                std::max(1, static_cast<int>(std::lround(Font.pixelSize() * scale))));
            if (!QFontDatabase::isSmoothlyScalable(QFontInfo(Font).family()))
                device.setFamilies({ScalableStandIn()});
            it = DeviceLines.emplace(scale, std::pair{device, QHash<QString, TShapedLine>{}}).first;
        }
        // Not a structured binding: clang 14, the sanitizer build's compiler, cannot
        // capture one in a lambda.
        auto& entry = it->second;
        return Cached(entry.second, text, [&] { return Shape(entry.first, text); });
    }

private:
    TTextMetric Measure(const TFont& font) const {
        const TWinMetrics m = WinMetrics(font, PixelSize(font));
        if (!m.Valid()) return {Metrics.ascent(), Metrics.height() - Metrics.ascent()};
        const double scale = m.PixelSize / m.UnitsPerEm;
        return {static_cast<int>(std::lround(m.Ascent * scale)),
                static_cast<int>(std::lround(m.Descent * scale))};
    }

    static TShapedLine Shape(const QFont& font, const QString& text) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(std::numeric_limits<int>::max() / 4);
        layout.endLayout();
        return TShapedLine{layout.glyphRuns(), first.ascent()};
    }
};

const THostFont& ResolveHostFont(const TFont& font) {
    if (font.FHost) return *font.FHost;
    static std::map<TFontKey, std::unique_ptr<THostFont>> fonts;
    auto& slot = fonts[TFontKey{font.Name(), font.Height(), font.Style().Bits()}];
    if (!slot) slot = std::make_unique<THostFont>(font);
    font.FHost = slot.get();
    return *slot;
}

const QFont& HostFont(const TFont& font) {
    return ResolveHostFont(font).Font;
}

const QFontMetrics& HostFontMetrics(const TFont& font) {
    return ResolveHostFont(font).Metrics;
}

TTextMetric ClassicTextMetric(const TFont& font) {
    return ResolveHostFont(font).Classic;
}

int TextAdvance(const TFont& font, const QString& text) {
    auto& host = const_cast<THostFont&>(ResolveHostFont(font));
    return Cached(host.Advances, text, [&] { return host.Metrics.horizontalAdvance(text); });
}

namespace {

void DrawRuns(QPainter& painter, QPointF origin, const TShapedLine& line) {
    for (const QGlyphRun& run : line.Runs)
        painter.drawGlyphRun(origin, run);
}

} // namespace

void DrawShapedLine(QPainter& painter, const TFont& font, int x, int baseline,
                    const QString& text) {
    auto& host = const_cast<THostFont&>(ResolveHostFont(font));
    const qreal scale = DeviceScale(painter);
    if (scale == 0 || scale == 1) {
        const TShapedLine& line = host.Line(text);
        DrawRuns(painter, QPointF(x, baseline - line.Ascent), line);
        return;
    }
    // Laid out in logical units (the caller placed the line), drawn in device units.
    const TShapedLine& line = host.DeviceLine(scale, text);
    const QTransform logical = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale), true);
    DrawRuns(painter, QPointF(x * scale, std::round(baseline * scale) - line.Ascent), line);
    painter.setWorldTransform(logical);
}
