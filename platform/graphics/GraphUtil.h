// The platform's colour routines: HLS conversion, luminance shifts and the
// two-colour gradient fill. Their exact integer results decide the button colours.
#pragma once

#include "Graphics.h"

#include <cstdint>

// Hue, luminance and saturation on a 0..240 scale; greys have hue 160.
void ColorRGBToHLS(TColor rgb, uint16_t& hue, uint16_t& luminance, uint16_t& saturation);
TColor ColorHLSToRGB(uint16_t hue, uint16_t luminance, uint16_t saturation);

// Shifts the luminance by n (thousandths of the range when scale is set). A
// luminance that falls below 0 wraps round as an unsigned 16-bit value.
TColor ColorAdjustLuma(TColor rgb, int n, bool scale);
// clBtnFace with the default shifts gives the unresolved clBtnShadow / clBtnHighlight.
TColor GetShadowColor(TColor color, int luma = -50);
TColor GetHighLightColor(TColor color, int luma = 19);

// The keyboard focus mark: a dotted frame on the outermost pixels of r, every other
// pixel from the top left corner, in the colour given.
void DrawFocusRect(TCanvas& canvas, const TRect& r, TColor color = clWindowText);

enum TGradientDirection { gdHorizontal, gdVertical };

// Linear gradient from start (left or top edge) towards end (right or bottom edge):
// the pixel at offset i of n takes start + (end - start) * i / n per channel.
void GradientFillCanvas(TCanvas& canvas, TColor start, TColor end, const TRect& r,
                        TGradientDirection direction);
