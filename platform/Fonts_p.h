// Host fonts for TFont and the original platform's text metric. Internal to platform/.
#pragma once

#include "Graphics.h"

class QFont;

// Ascent and descent as the original platform reports them; lines are Height() apart.
struct TTextMetric {
    int Ascent = 0;
    int Descent = 0;
    int Height() const { return Ascent + Descent; }
};

QFont HostFont(const TFont& font);
TTextMetric ClassicTextMetric(const TFont& font);
