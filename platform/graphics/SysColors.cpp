// The system colour table and the colour names used by form descriptions.
#include "Graphics.h"
#include "GraphicsHost_p.h"
#include "IdentMap.h"

#include <array>

namespace {

// Red goes in the low byte and blue in the third, so Rgb(0, 102, 204) gives 0xCC6600. Each
// argument must be within 0 to 255; a larger one would spill into the next channel.
constexpr uint32_t Rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// The original platform's default scheme, by system colour index.
constexpr TSysColorTable DefaultSysColors{
    Rgb(200, 200, 200), // clScrollBar
    Rgb(0, 0, 0),       // clBackground
    Rgb(153, 180, 209), // clActiveCaption
    Rgb(191, 205, 219), // clInactiveCaption
    Rgb(240, 240, 240), // clMenu
    Rgb(255, 255, 255), // clWindow
    Rgb(100, 100, 100), // clWindowFrame
    Rgb(0, 0, 0),       // clMenuText
    Rgb(0, 0, 0),       // clWindowText
    Rgb(0, 0, 0),       // clCaptionText
    Rgb(180, 180, 180), // clActiveBorder
    Rgb(244, 247, 252), // clInactiveBorder
    Rgb(171, 171, 171), // clAppWorkSpace
    Rgb(51, 153, 255),  // clHighlight
    Rgb(255, 255, 255), // clHighlightText
    Rgb(240, 240, 240), // clBtnFace
    Rgb(160, 160, 160), // clBtnShadow
    Rgb(109, 109, 109), // clGrayText
    Rgb(0, 0, 0),       // clBtnText
    Rgb(67, 78, 84),    // clInactiveCaptionText
    Rgb(255, 255, 255), // clBtnHighlight
    Rgb(105, 105, 105), // cl3DDkShadow
    Rgb(227, 227, 227), // cl3DLight
    Rgb(0, 0, 0),       // clInfoText
    Rgb(255, 255, 225), // clInfoBk
    Rgb(0, 0, 0),       // index 25 is unused
    Rgb(0, 102, 204),   // clHotLight
    Rgb(185, 209, 234), // clGradientActiveCaption
    Rgb(215, 228, 242), // clGradientInactiveCaption
    Rgb(51, 153, 255),  // clMenuHighlight
    Rgb(240, 240, 240), // clMenuBar
};

// The live copy of the defaults, built on first use, so it is ready even when another file's
// start-up code asks for a colour. SetSysColor writes through the returned reference.
TSysColorTable& SysColors() {
    static TSysColorTable table = DefaultSysColors;
    return table;
}

// Neither override is copied: only the address is kept, so a table must outlive the time it is
// set. Null means there is no override.
const TSysColorTable* GlobalTable = nullptr;
const TSysColorTable* ScopedTable = nullptr;

using TColorName = TIdentMapEntry<TColor>;

// Both directions of the name lookup share this list, so a name added here is both written and
// read. Index 25 has no name.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// One check serves the built-in table and both overrides, as all of them have the type
// TSysColorTable and so the same length.
bool ValidIndex(int index) {
    return index >= 0 && index < int(DefaultSysColors.size());
}

} // namespace

uint32_t GetSysColor(int index) {
    if (!ValidIndex(index)) return 0;
    // An override replaces the whole scheme, not single entries: the scoped table wins over the
    // global one, and that one over our own. An index outside the table has already given 0, which
    // is also black.
    if (ScopedTable) return (*ScopedTable)[index];
    return GlobalTable ? (*GlobalTable)[index] : SysColors()[index];
}

// Passes by both overrides, but still shows what SetSysColor has changed.
uint32_t ClassicSysColor(int index) {
    return ValidIndex(index) ? SysColors()[index] : 0;
}

void SetGlobalSysColors(const TSysColorTable* table) {
    GlobalTable = table;
}

void SetScopedSysColors(const TSysColorTable* table) {
    ScopedTable = table;
}

// Lets a caller note the current table before setting its own and put it back afterwards.
const TSysColorTable* ScopedSysColors() {
    return ScopedTable;
}

// Changes our own table only: while an override is set, GetSysColor does not show the new value.
// The mask drops the top byte, so 0xFF0000FF is stored as 0x0000FF and can't come out of
// ColorToRGB as a negative colour.
void SetSysColor(int index, uint32_t rgb) {
    if (ValidIndex(index)) SysColors()[index] = rgb & 0xFFFFFF;
}

// The scoped and global overrides stay set; only the changes made by SetSysColor are undone.
void ResetSysColors() {
    SysColors() = DefaultSysColors;
}

// A negative value stands for a system colour with its index in the low byte: 0x8000000F gives
// index 15, by default 0xF0F0F0. Other values are returned as they are. A low byte beyond the
// table gives 0.
TColor ColorToRGB(TColor color) {
    return color < 0 ? static_cast<TColor>(GetSysColor(color & 0xFF)) : color;
}

bool ColorToIdent(TColor color, String& ident) {
    return IntToIdent(ColorNames, color, ident);
}

bool IdentToColor(const String& ident, TColor& color) {
    return IdentToInt(ColorNames, ident, color);
}
