// System colours from the desktop's palette. Programs built from descriptions keep the
// classic table unless asked; a control may follow its own window's palette while it
// paints. The mapping, by system colour:
//   clBtnFace, clMenu, clMenuBar, clActiveBorder, clInactiveBorder, clScrollBar  Button/Window
//   clWindow Base, clWindowText Text, clBtnText ButtonText, clMenuText WindowText
//   clHighlight, clMenuHighlight, clActiveCaption Highlight; clHighlightText and
//   clCaptionText HighlightedText; clInactiveCaption inactive Highlight
//   clBtnShadow Dark, clBtnHighlight Light, cl3DDkShadow Shadow, cl3DLight Midlight,
//   clWindowFrame and clAppWorkSpace Mid, clBackground Window
//   clGrayText disabled Text, clInactiveCaptionText inactive HighlightedText
//   clInfoBk ToolTipBase, clInfoText ToolTipText, clHotLight Link
//   clGradientActiveCaption and clGradientInactiveCaption: the captions blended with Base
#include "GraphicsHost_p.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Red goes in the low byte and blue in the third, the reverse of Qt's QRgb; alpha is dropped.
// QColor(42, 130, 218) gives 0xDA822A.
uint32_t Rgb(const QColor& c) {
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// Averages each channel in whole numbers, rounding down: 42 and 53 give 47.
uint32_t Halfway(const QColor& a, const QColor& b) {
    return Rgb(
        QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2));
}

// Changed only by UseDesktopColors; while false, RefreshDesktopColors leaves the colours alone.
bool GloballyOn = false;
// Has static storage because its address is handed to SetGlobalSysColors; a refresh overwrites it
// in place.
TSysColorTable Global;

// Linear light of one sRGB channel.
double Linear(int channel) {
    const double c = channel / 255.0;
    // The curve is a straight line near black and a power above it: channel 10 (0.039) is divided
    // by 12.92, channel 11 (0.043) takes the power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Plain mean of the channels, 0 to 255, not perceived brightness. FollowSystemColor relies on
// this: adding n to each channel moves the mean by n. It expects a plain RGB value, with system
// colours already resolved.
double Lightness(TColor rgb) {
    return (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3.0;
}

// Resolves system colours first, so callers may pass clWindow and the like. The weights add up to
// 1, so the result runs from 0 for black to 1 for white.
double Luminance(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return 0.2126 * Linear(GetRValue(rgb)) + 0.7152 * Linear(GetGValue(rgb)) +
           0.0722 * Linear(GetBValue(rgb));
}

} // namespace

// Roles not listed keep what a default-constructed QPalette gives them.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), text(Qt::white);
    using R = QPalette::ColorRole;
    for (auto [role, colour] :
         std::initializer_list<std::pair<R, QColor>>{{R::Window, window},
                                                     {R::WindowText, text},
                                                     {R::Base, QColor(42, 42, 42)},
                                                     {R::AlternateBase, QColor(66, 66, 66)},
                                                     {R::ToolTipBase, window},
                                                     {R::ToolTipText, text},
                                                     {R::PlaceholderText, QColor(127, 127, 127)},
                                                     {R::Text, text},
                                                     {R::Button, window},
                                                     {R::ButtonText, text},
                                                     {R::BrightText, QColor(255, 80, 80)},
                                                     {R::Light, QColor(80, 80, 80)},
                                                     {R::Midlight, QColor(66, 66, 66)},
                                                     {R::Mid, QColor(44, 44, 44)},
                                                     {R::Dark, QColor(35, 35, 35)},
                                                     {R::Shadow, QColor(20, 20, 20)},
                                                     {R::Link, QColor(42, 130, 218)},
                                                     {R::Highlight, QColor(42, 130, 218)},
                                                     {R::HighlightedText, QColor(35, 35, 35)}})
        p.setColor(role, colour);
    // Must follow the loop above: setColor without a group writes the active, inactive and
    // disabled colours alike and would overwrite these greys.
    for (R role : {R::Text, R::WindowText, R::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

TSysColorTable DesktopSysColors(const QPalette& p) {
    using R = QPalette::ColorRole;
    // Reads the active group unless told otherwise; only the inactive captions and clGrayText name
    // another.
    auto c = [&](R role, QPalette::ColorGroup group = QPalette::Active) {
        return p.color(group, role);
    };
    // Zeroed first, so an index with no assignment below would read as black rather than as
    // garbage.
    TSysColorTable t{};
    t[GetSysColorIndex(clScrollBar)] = Rgb(c(R::Button));
    t[GetSysColorIndex(clBackground)] = Rgb(c(R::Window));
    t[GetSysColorIndex(clActiveCaption)] = Rgb(c(R::Highlight));
    t[GetSysColorIndex(clInactiveCaption)] = Rgb(c(R::Highlight, QPalette::Inactive));
    t[GetSysColorIndex(clMenu)] = Rgb(c(R::Window));
    t[GetSysColorIndex(clWindow)] = Rgb(c(R::Base));
    t[GetSysColorIndex(clWindowFrame)] = Rgb(c(R::Mid));
    t[GetSysColorIndex(clMenuText)] = Rgb(c(R::WindowText));
    t[GetSysColorIndex(clWindowText)] = Rgb(c(R::Text));
    t[GetSysColorIndex(clCaptionText)] = Rgb(c(R::HighlightedText));
    t[GetSysColorIndex(clActiveBorder)] = Rgb(c(R::Window));
    t[GetSysColorIndex(clInactiveBorder)] = Rgb(c(R::Window));
    t[GetSysColorIndex(clAppWorkSpace)] = Rgb(c(R::Mid));
    t[GetSysColorIndex(clHighlight)] = Rgb(c(R::Highlight));
    t[GetSysColorIndex(clHighlightText)] = Rgb(c(R::HighlightedText));
    t[GetSysColorIndex(clBtnFace)] = Rgb(c(R::Button));
    t[GetSysColorIndex(clBtnShadow)] = Rgb(c(R::Dark));
    t[GetSysColorIndex(clGrayText)] = Rgb(c(R::Text, QPalette::Disabled));
    t[GetSysColorIndex(clBtnText)] = Rgb(c(R::ButtonText));
    t[GetSysColorIndex(clInactiveCaptionText)] = Rgb(c(R::HighlightedText, QPalette::Inactive));
    t[GetSysColorIndex(clBtnHighlight)] = Rgb(c(R::Light));
    t[GetSysColorIndex(cl3DDkShadow)] = Rgb(c(R::Shadow));
    t[GetSysColorIndex(cl3DLight)] = Rgb(c(R::Midlight));
    t[GetSysColorIndex(clInfoText)] = Rgb(c(R::ToolTipText));
    t[GetSysColorIndex(clInfoBk)] = Rgb(c(R::ToolTipBase));
    t[GetSysColorIndex(clHotLight)] = Rgb(c(R::Link));
    t[GetSysColorIndex(clGradientActiveCaption)] = Halfway(c(R::Highlight), c(R::Base));
    t[GetSysColorIndex(clGradientInactiveCaption)] =
        Halfway(c(R::Highlight, QPalette::Inactive), c(R::Base));
    t[GetSysColorIndex(clMenuHighlight)] = Rgb(c(R::Highlight));
    t[GetSysColorIndex(clMenuBar)] = Rgb(c(R::Window));
    return t;
}

// The flag is set before the refresh, which returns at once while it is false. Switching off
// withdraws the table by passing null.
void UseDesktopColors(bool on) {
    GloballyOn = on;
    if (on)
        RefreshDesktopColors();
    else
        SetGlobalSysColors(nullptr);
}

// The table is a snapshot of the application's palette, so this has to run again after that
// palette changes. Calling it while desktop colours are off does nothing.
void RefreshDesktopColors() {
    if (!GloballyOn) return;
    Global = DesktopSysColors(QGuiApplication::palette());
    SetGlobalSysColors(&Global);
}

// Also true inside a TDesktopColorScope that was given a palette, even when the global switch is
// off.
bool DesktopColorsInUse() {
    return GloballyOn || ScopedSysColors();
}

// Remembers the table in force before installing its own, so scopes can nest. With a null palette
// nothing is installed and the outer colours stay in force.
TDesktopColorScope::TDesktopColorScope(const QPalette* palette) : FOuter(ScopedSysColors()) {
    if (palette) {
        FTable = DesktopSysColors(*palette);
        SetScopedSysColors(&FTable);
    }
}

// Puts the outer table back before FTable goes away with this object. Nested scopes must therefore
// end in reverse order, as local variables do.
TDesktopColorScope::~TDesktopColorScope() {
    SetScopedSysColors(FOuter);
}

// The order of the arguments does not matter. Results run from 1 for equal colours to 21 for black
// on white, (1 + 0.05) / (0 + 0.05); the 0.05 also keeps the divisor above zero.
double ContrastRatio(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableTextColor(TColor text, TColor fill) {
    constexpr double Readable = 4.5;
    // Text stays as designed when classic colours are in use, when there is no fill to measure
    // against, or when the contrast suffices. clNone is tested before ContrastRatio, as it is no
    // colour to measure.
    if (!DesktopColorsInUse() || fill == clNone || ContrastRatio(text, fill) >= Readable)
        return text;
    // Takes the better of the two, black on a tie. On a fill of RGB(53, 53, 53) black reaches
    // about 1.7 and white about 12.3, so black text there becomes white.
    return ContrastRatio(clBlack, fill) >= ContrastRatio(clWhite, fill) ? clBlack : clWhite;
}

// Moves a fixed colour along with the system colour it was chosen to go with, keeping its distance
// in lightness from that colour.
TColor FollowSystemColor(TColor designed, TColor reference) {
    // Bits above the low 24 mean designed is not a plain RGB value, so it is left alone. A
    // reference that is not negative is a fixed colour, with no classic value to have moved away
    // from.
    if ((designed & ~0xFFFFFF) != 0 || reference >= 0) return designed;
    const TColor classic = static_cast<TColor>(ClassicSysColor(GetSysColorIndex(reference)));
    const TColor now = ColorToRGB(reference);
    // With the reference unchanged, the designed colour comes back exactly, without rounding.
    if (now == classic) return designed;
    const double distance = Lightness(designed) - Lightness(classic);
    const bool dark = ContrastRatio(now, clWhite) > ContrastRatio(now, clBlack);
    // On a dark reference the distance always counts as lighter, since there is little room below
    // it. If the reference goes from grey 192 to 53, designed greys 212 and 172 both lie 20 away
    // and both become 73. If it goes to a light 240 instead, 172 stays darker and becomes 220.
    const double shift =
        Lightness(now) + (dark ? std::abs(distance) : distance) - Lightness(designed);
    // One shift for the three channels keeps the differences between them, until the clamp at 0 or
    // 255 cuts one short. Without the clamp a channel could leave its byte.
    auto channel = [shift](int value) {
        return std::clamp(int(std::lround(value + shift)), 0, 255);
    };
    return RGB(channel(GetRValue(designed)), channel(GetGValue(designed)),
               channel(GetBValue(designed)));
}
