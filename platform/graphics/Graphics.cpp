// Fonts, brushes and pens: plain values that tell their owner when they change.
#include "Graphics.h"

// Setters call this last, after the fields are stored and any stale FHost is dropped, so a handler
// that reads or measures the object sees its new state.
void TGraphicsObject::Changed() {
    OnChange(this);
}

namespace {
const TEnumInfo FontStyleNames{{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo BrushStyleNames{{"bsSolid", "bsClear"}};

// Rounded a * b / c, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so that it cannot overflow before the division. Half of c is
    // added away from zero, which rounds negative values like positive ones; this relies on c
    // being positive.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Font properties carry no declared default: descriptions always write them.
const TClassInfo& TFont::StaticClassInfo() {
    // Size is not listed because it is derived from Height. Orientation is not listed either,
    // although Assign and the comparison include it.
    static const TClassInfo info{
        "TFont",
        &TPersistent::StaticClassInfo(),
        nullptr,
        {Prop<TFont>("Color", TPropType::Color, &TFont::Color, &TFont::SetColor),
         Prop<TFont>("Height", TPropType::Integer, &TFont::Height, &TFont::SetHeight),
         Prop<TFont>("Name", TPropType::String, &TFont::Name, &TFont::SetName),
         SetProp<TFont>("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames)}};
    return info;
}

TFont::TFont() = default;

void TFont::Assign(TPersistent* source) {
    // A null source or another class fails the cast and is left to the base class.
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) {
        TPersistent::Assign(source);
        return;
    }
    // Equal fonts, including the font itself, end here without a notification.
    if (*this == *font) return;
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FStyle = font->FStyle;
    FOrientation = font->FOrientation;
    // The resolved host font can be shared: it depends on name, height and style, which now agree,
    // and ResolveHostFont keeps it in a static map. A null pointer is simply resolved on first
    // use.
    FHost = font->FHost;
    Changed();
}

void TFont::SetName(const String& value) {
    // An empty name is ignored and the current face stays.
    if (value.empty() || value == FName) return;
    FName = value;
    // ResolveHostFont returns a non-null FHost without looking at the name, so a pointer left here
    // would keep drawing the old face. Height and style need the same reset.
    FHost = nullptr;
    Changed();
}

void TFont::SetHeight(int value) {
    // The sign carries meaning: PixelSize in Fonts.cpp takes a negative height as the pixel size
    // itself, a positive one as the cell height and 0 as the default size.
    if (value == FHeight) return;
    FHeight = value;
    FHost = nullptr;
    Changed();
}

int TFont::Size() const {
    // Height -11 gives 792 / 96 = 8.25, so size 8; a positive height reads back as a negative
    // size.
    return -MulDiv(FHeight, 72, 96);
}

void TFont::SetSize(int value) {
    // Size 8 gives 768 / 72 = 10.67, stored as height -11.
    SetHeight(-MulDiv(value, 96, 72));
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    // FHost stays, since colour plays no part in resolving the face.
    FColor = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    FHost = nullptr;
    Changed();
}

void TFont::SetOrientation(int value) {
    if (value == FOrientation) return;
    // Rotation is applied to the painter when text is drawn, so the resolved font remains valid.
    FOrientation = value;
    Changed();
}

bool operator==(const TFont& a, const TFont& b) {
    // FHost is left out because it is only a cache: equal fonts may differ in whether they have
    // been resolved yet.
    return a.FName == b.FName && a.FHeight == b.FHeight && a.FColor == b.FColor &&
           a.FStyle == b.FStyle && a.FOrientation == b.FOrientation;
}

// ---------------------------------------------------------------------------------------
const TClassInfo& TBrush::StaticClassInfo() {
    // Color is listed before Style because SetColor forces bsSolid; properties applied in this
    // order keep a bsClear style.
    static const TClassInfo info{
        "TBrush",
        &TPersistent::StaticClassInfo(),
        nullptr,
        {Prop<TBrush>("Color", TPropType::Color, &TBrush::Color, &TBrush::SetColor)
             .WithDefault(static_cast<long long>(clWhite)),
         Prop<TBrush>("Style", TPropType::Enumeration, &TBrush::Style, &TBrush::SetStyle,
                      &BrushStyleNames)
             .WithDefault(static_cast<long long>(bsSolid))}};
    return info;
}

void TBrush::Assign(TPersistent* source) {
    auto* brush = dynamic_cast<TBrush*>(source);
    if (!brush) {
        TPersistent::Assign(source);
        return;
    }
    if (FColor == brush->FColor && FStyle == brush->FStyle) return;
    // The fields are copied directly: going through SetColor would turn a clear brush solid and
    // notify once per field.
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
}

void TBrush::SetColor(TColor value) {
    // Setting the same colour on a clear brush is still a change, since it makes the brush solid.
    if (value == FColor && FStyle == bsSolid) return;
    FColor = value;
    FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    // The colour is kept, so a brush switched to bsClear and back to bsSolid paints as before.
    FStyle = value;
    Changed();
}

// ---------------------------------------------------------------------------------------
const TClassInfo& TPen::StaticClassInfo() {
    static const TClassInfo info{
        "TPen",
        &TPersistent::StaticClassInfo(),
        nullptr,
        {Prop<TPen>("Color", TPropType::Color, &TPen::Color, &TPen::SetColor)
             .WithDefault(static_cast<long long>(clBlack)),
         Prop<TPen>("Width", TPropType::Integer, &TPen::Width, &TPen::SetWidth).WithDefault(1LL)}};
    return info;
}

void TPen::Assign(TPersistent* source) {
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) {
        TPersistent::Assign(source);
        return;
    }
    if (FColor == pen->FColor && FWidth == pen->FWidth) return;
    // Both fields are stored before the single notification, so no handler sees a half-copied pen.
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    Changed();
}

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(int value) {
    // Negative widths are ignored, while 0 is accepted.
    if (value == FWidth || value < 0) return;
    FWidth = value;
    Changed();
}
