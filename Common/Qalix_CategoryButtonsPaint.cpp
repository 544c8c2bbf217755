// Temporary painting of TCategoryButtonsEx: the background only, until the painting of
// categories and buttons replaces this file.
#include "Qalix_CategoryButtons.h"

void TCategoryButtonsEx::Paint() {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
}

void TCategoryButtonsEx::PaintCategory(TButtonCategory*, TCanvas&, int) {}

void TCategoryButtonsEx::PaintButton(TButtonItem*, TCanvas&, TButtonDrawState, TRect) {}

void TCategoryButtonsEx::DrawExpandSign(int, int, bool) {}
