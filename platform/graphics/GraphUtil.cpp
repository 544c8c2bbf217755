/*
 * Computes lighter and darker shades of a colour and paints two-colour gradients and dotted focus
 * frames. A shade is made by resolving the colour with ColorToRGB, splitting it into hue,
 * luminance and saturation, moving the luminance alone and rebuilding the channels. The rounding
 * at each step belongs to the result, so reordering the arithmetic can change a colour by one. The
 * gradient hands DrawColorRamp one colour per pixel along its axis, while the focus frame borrows
 * the canvas brush and puts it back.
 */
#include "GraphUtil.h"

#include "ColorRamp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double HlsMax = 240;
constexpr double RgbMax = 255;

double RoundHalfEven(double value) {
    // Half to even holds in the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

// One channel of the HLS to RGB conversion on the 0..240 scale.
double HueToChannel(double m1, double m2, int hue) {
    // Callers pass the hue shifted by up to 80 either way, so one turn of 240 brings a hue of
    // 0..240 back into range.
    if (hue < 0)
        hue += 240;
    else if (hue > 240)
        hue -= 240;
    double value;
    if (hue < 40)
        value = m1 + ((m2 - m1) * hue + 20) / 40;
    else if (hue < 120)
        value = m2;
    else if (hue < 160)
        value = m1 + ((m2 - m1) * (160 - hue) + 20) / 40;
    else
        value = m1;
    // With m1 = 0, m2 = 240 and hue = 20 the rising edge gives (4800 + 20) / 40 = 120.5, which
    // rounds to 120.
    return RoundHalfEven(value);
}

int ToByte(double channel) {
    // Large channels are capped at 255, but negative ones are not raised to 0: they keep their low
    // eight bits.
    const long long value = channel > RgbMax ? 255 : std::llrint(channel);
    return static_cast<int>(value & 0xFF);
}

// The sum is narrowed to 16 bits as the platform's unsigned luminance field does.
TColor ShiftLuma(TColor color, int n) {
    uint16_t h, l, s;
    ColorRGBToHLS(ColorToRGB(color), h, l, s);
    // A grey of luminance 20 shifted by -50 becomes 65506, which ColorHLSToRGB scales far past 255
    // and ToByte caps, so it turns white.
    return ColorHLSToRGB(h, static_cast<uint16_t>(l + n), s);
}

} // namespace

void ColorRGBToHLS(TColor rgb, uint16_t& hue, uint16_t& luminance, uint16_t& saturation) {
    const double r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double l = std::trunc(((max + min) * HlsMax + RgbMax) / (2 * RgbMax));
    luminance = static_cast<uint16_t>(l);
    // Greys leave here because delta would be 0 and distance divides by it.
    if (max == min) {
        saturation = 0;
        hue = 160;
        return;
    }
    const double sum = max + min, delta = max - min;
    if (l <= HlsMax / 2)
        saturation = static_cast<uint16_t>(std::trunc((delta * HlsMax + sum / 2) / sum));
    else
        saturation = static_cast<uint16_t>(
            std::trunc((delta * HlsMax + (2 * RgbMax - sum) / 2) / (2 * RgbMax - sum)));
    // How far a channel lies below the largest, in sixths of the hue circle: 0 for the largest
    // itself, 40 for the smallest.
    auto distance = [&](double x) {
        return std::trunc(((max - x) * (HlsMax / 6) + delta / 2) / delta);
    };
    const double dr = distance(r), dg = distance(g), db = distance(b);
    double h;
    if (r == max)
        h = db - dg;
    else if (g == max)
        h = HlsMax / 3 + dr - db;
    else
        h = 2 * HlsMax / 3 + dg - dr;
    // Magenta (255, 0, 255) takes the red branch with db = 0 and dg = 40, and its -40 becomes 200.
    if (h < 0) h += HlsMax;
    if (h > HlsMax) h -= HlsMax;
    hue = static_cast<uint16_t>(h);
}

TColor ColorHLSToRGB(uint16_t hue, uint16_t luminance, uint16_t saturation) {
    double r, g, b;
    if (saturation == 0) {
        r = g = b = luminance * RgbMax / HlsMax;
    } else {
        const double l = luminance, s = saturation;
        const double m2 = l <= HlsMax / 2 ? (l * (s + HlsMax) + HlsMax / 2) / HlsMax
                                          : l + s - (l * s + HlsMax / 2) / HlsMax;
        const double m1 = 2 * l - m2;
        const int h = hue;
        // Red, green and blue read the same curve 80 apart. Hue 0 puts red at 80, on the m2
        // plateau, and green at 0 and blue at 160, both at m1.
        r = (HueToChannel(m1, m2, h + 80) * RgbMax + HlsMax / 2) / HlsMax;
        g = (HueToChannel(m1, m2, h) * RgbMax + HlsMax / 2) / HlsMax;
        b = (HueToChannel(m1, m2, h - 80) * RgbMax + HlsMax / 2) / HlsMax;
    }
    return RGB(ToByte(r), ToByte(g), ToByte(b));
}

TColor ColorAdjustLuma(TColor rgb, int n, bool scale) {
    // In thousandths, n = 50 becomes a shift of 12.
    if (scale) n = static_cast<int>(std::lround(n * HlsMax / 1000));
    return ShiftLuma(rgb, n);
}

TColor GetShadowColor(TColor color, int luma) {
    // Only the symbolic clBtnFace matches; the same shade given as plain RGB is computed instead.
    if (color == clBtnFace && luma == -50) return clBtnShadow;
    return ShiftLuma(color, luma);
}

TColor GetHighLightColor(TColor color, int luma) {
    if (color == clBtnFace && luma == 19) return clBtnHighlight;
    // The test l >= luma below keeps the subtraction from wrapping under 0. Pure blue (l = 120, s
    // = 240) therefore goes down to 101 with the default shift.
    uint16_t h, l, s;
    ColorRGBToHLS(ColorToRGB(color), h, l, s);
    // A strongly saturated colour cannot get lighter without losing its hue.
    if (s > 220 && l >= luma) return ColorHLSToRGB(h, static_cast<uint16_t>(l - luma), s);
    return ColorHLSToRGB(h, static_cast<uint16_t>(l + luma), s);
}

void GradientFillCanvas(TCanvas& canvas, TColor start, TColor end, const TRect& r,
                        TGradientDirection direction) {
    const int steps = direction == gdHorizontal ? r.Width() : r.Height();
    // Must come before steps sizes the vector and serves as divisor.
    if (IsRectEmpty(r)) return;
    start = ColorToRGB(start);
    end = ColorToRGB(end);
    // Channels are interpolated as 16-bit values, as the platform's gradient does.
    auto channel = [steps](int from, int to, int i) {
        // From 0 to 255 in 4 steps the channel runs 0, 63, 127, 191; the end colour itself is not
        // reached.
        const long long from16 = from * 256, to16 = to * 256;
        return static_cast<int>((from16 + (to16 - from16) * i / steps) >> 8);
    };
    std::vector<TColor> colors(steps);
    for (int i = 0; i < steps; ++i)
        colors[i] = RGB(channel(GetRValue(start), GetRValue(end), i),
                        channel(GetGValue(start), GetGValue(end), i),
                        channel(GetBValue(start), GetBValue(end), i));
    DrawColorRamp(canvas, r, colors,
                  direction == gdHorizontal ? TRampAxis::Horizontal : TRampAxis::Vertical);
}

void DrawFocusRect(TCanvas& canvas, const TRect& r, TColor color) {
    // Below two pixels, opposite edges would fall on the same row or column.
    if (r.Right - r.Left < 2 || r.Bottom - r.Top < 2) return;
    const TColor previous = canvas.Brush().Color();
    const TBrushStyle previousStyle = canvas.Brush().Style();
    canvas.Brush().SetColor(color);
    auto dot = [&canvas](int x, int y) { canvas.FillRect(Rect(x, y, x + 1, y + 1)); };
    // The dots keep their rhythm round the corners: a pixel is painted when x + y has the
    // parity of the top left corner.
    const int parity = (r.Left + r.Top) & 1;
    for (int x = r.Left; x < r.Right; ++x) {
        if (((x + r.Top) & 1) == parity) dot(x, r.Top);
        if (((x + r.Bottom - 1) & 1) == parity) dot(x, r.Bottom - 1);
    }
    // The corners were handled with the horizontal edges.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        if (((r.Left + y) & 1) == parity) dot(r.Left, y);
        if (((r.Right - 1 + y) & 1) == parity) dot(r.Right - 1, y);
    }
    // Colour first, then style: SetColor makes the brush solid, so the other order would lose a
    // bsClear brush.
    canvas.Brush().SetColor(previous);
    canvas.Brush().SetStyle(previousStyle);
}
