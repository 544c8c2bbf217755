// Maps TFont onto Qt fonts and measures them the way the original platform does:
// its line height comes from the Windows metrics of the font's OS/2 table, which
// are larger than the typographic metrics Qt uses.
#include "Fonts_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <cmath>
#include <map>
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

} // namespace

QFont HostFont(const TFont& font) {
    return StyledFont(font, PixelSize(font));
}

TTextMetric ClassicTextMetric(const TFont& font) {
    const int pixelSize = PixelSize(font);
    const TWinMetrics m = WinMetrics(font, pixelSize);
    if (!m.Valid()) {
        const QFontMetrics fm(StyledFont(font, pixelSize));
        return {fm.ascent(), fm.height() - fm.ascent()};
    }
    const double scale = m.PixelSize / m.UnitsPerEm;
    return {static_cast<int>(std::lround(m.Ascent * scale)),
            static_cast<int>(std::lround(m.Descent * scale))};
}
