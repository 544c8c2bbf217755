// Translations between Qt's types and the engine's, made once at the widgets' boundary.
#pragma once

#include "Graphics.h"
#include "Types.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

inline String toEngine(const QString& text) {
    return text.toStdString();
}

inline QString toQt(const String& text) {
    return QString::fromStdString(text);
}

// An invalid colour is the engine's clNone ("follow the fill" and the like).
TColor toEngine(const QColor& color);
QColor toQt(TColor color);

// Face, pixel height and style of font into target; its colour stays.
void assignFont(TFont& target, const QFont& font);

// The widgets' option flags are the engine's option sets bit for bit: flag 1 << n is
// enumerator n.
template <class Enum, class Flag> TSet<Enum> toEngine(QFlags<Flag> flags) {
    return TSet<Enum>::FromBits(static_cast<uint32_t>(flags.toInt()));
}

template <class Flag, class Enum> QFlags<Flag> toQt(TSet<Enum> set) {
    return QFlags<Flag>::fromInt(static_cast<int>(set.Bits()));
}
