/*
 * Draws a panel as nested one-pixel edges around a single line of text, and describes its
 * properties in a class table. The edges share one rectangle: each bevel paints along it and
 * shrinks it, so the outer one goes before the inner one and the caption gets what is left.
 * Setters only store a changed value and invalidate; the drawing itself waits for Paint.
 */
#include "ExtCtrls.h"

namespace {

// Names stand in the order of the enum's values, because a value is the position of its name.
const TEnumInfo kAlignmentNames{{"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumInfo kBevelCutNames{{"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

} // namespace

// The top and left strips stop one pixel short, so the top right and bottom left corners take
// bottomRight. For r = (0,0,10,5) the top strip is (0,0,9,1), the right one (9,0,10,5), and r ends
// as (1,1,9,4). The brush keeps bottomRight afterwards.
void Frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight) {
    canvas.Brush().SetColor(topLeft);
    canvas.FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    canvas.Brush().SetColor(bottomRight);
    canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
    InflateRect(r, -1, -1);
}

void PaintBevel(TCanvas& canvas, TRect& r, TBevelCut cut) {
    switch (cut) {
    case bvRaised:
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow);
        break;
    case bvLowered:
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
        break;
    // Takes up a pixel without painting it, whereas bvNone leaves r as it is.
    case bvSpace:
        InflateRect(r, -1, -1);
        break;
    case bvNone:
        break;
    }
}

const TClassInfo& TPanel::StaticClassInfo() {
    using C = TPanel;
    // The defaults repeat the initial values of the fields in the class; change both together.
    static const TClassInfo info{
        "TPanel",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TPanel(owner); },
        {Prop<C, const String&, const String&>("Caption", TPropType::String, &C::Caption,
                                               &C::SetCaption)
             .WithDefault(String()),
         Prop<C>("Alignment", TPropType::Enumeration, &C::Alignment, &C::SetAlignment,
                 &kAlignmentNames)
             .WithDefault(static_cast<long long>(taCenter)),
         Prop<C>("BevelOuter", TPropType::Enumeration, &C::BevelOuter, &C::SetBevelOuter,
                 &kBevelCutNames)
             .WithDefault(static_cast<long long>(bvRaised)),
         Prop<C>("BevelInner", TPropType::Enumeration, &C::BevelInner, &C::SetBevelInner,
                 &kBevelCutNames)
             .WithDefault(static_cast<long long>(bvNone)),
         Prop<C, TColor, TColor>("Color", TPropType::Color, &C::Color, &C::SetColor)
             .WithDefault(static_cast<long long>(clBtnFace))}};
    return info;
}

void RegisterExtCtrlsClasses() {
    RegisterClass(TPanel::StaticClassInfo());
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    Invalidate();
}

void TPanel::Paint() {
    TRect r = ClientRect();
    PaintBevel(Canvas(), r, FBevelOuter);
    PaintBevel(Canvas(), r, FBevelInner);
    if (Caption().empty()) return;
    // Indexed by TAlignment, so the order has to follow that enum.
    static constexpr unsigned kAlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // Frame3D leaves an edge colour in the brush; the panel's own goes back in before the text is
    // drawn.
    Canvas().Brush().SetColor(Color());
    DrawText(Canvas(), Caption(), r, DT_SINGLELINE | DT_VCENTER | kAlignFlags[FAlignment]);
}
