// Host fonts for TFont, the original platform's text metric, and shaped text kept
// between paints. Internal to platform/.
#pragma once

#include "Graphics.h"

class QFont;
class QFontMetrics;
class QPainter;
class QString;

// Ascent and descent as the original platform reports them; lines are Height() apart.
struct TTextMetric {
    int Ascent = 0;
    int Descent = 0;
    int Height() const { return Ascent + Descent; }
};

const QFont& HostFont(const TFont& font);
const QFontMetrics& HostFontMetrics(const TFont& font);
TTextMetric ClassicTextMetric(const TFont& font);

// Width of one line of text; remembered, since painters measure the same captions
// on every paint.
int TextAdvance(const TFont& font, const QString& text);

// Draws one line with its baseline at (x, baseline) in the painter's pen colour,
// from glyphs shaped once and kept.
void DrawShapedLine(QPainter& painter, const TFont& font, int x, int baseline, const QString& text);
