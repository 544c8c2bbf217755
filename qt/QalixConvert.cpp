/*
 * Translates colours and fonts where Qt meets the engine.
 */
#include "QalixConvert_p.h"

#include <QFontInfo>

#include <algorithm>

TColor toEngine(const QColor& color) {
    if (!color.isValid()) return clNone;
    const QRgb rgb = color.rgb();
    // Red goes into the low byte and alpha is dropped: red 255, green 128, blue 0 gives 255 | 128
    // << 8, which is 0x0080FF.
    return static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

QColor toQt(TColor color) {
    if (color == clNone || color == clDefault) return {};
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void assignFont(TFont& target, const QFont& font) {
    TFontStyles style;
    if (font.bold()) style.Include(fsBold);
    if (font.italic()) style.Include(fsItalic);
    if (font.underline()) style.Include(fsUnderline);
    if (font.strikeOut()) style.Include(fsStrikeOut);
    // The engine measures in pixels; a point size becomes the pixels Qt resolves it to.
    const int pixels = std::max(1, QFontInfo(font).pixelSize());
    TFont converted;
    converted.SetName(toEngine(font.family()));
    converted.SetHeight(-pixels);
    converted.SetStyle(style);
    // Colour and orientation are copied from target first, so that the Assign below does not
    // replace them with those of a new font.
    converted.SetColor(target.Color());
    converted.SetOrientation(target.Orientation());
    target.Assign(&converted);
}
