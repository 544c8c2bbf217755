// TButtonGroupEx: settings, automatic height, press and click, property table.
#include "Qalix_ButtonGroup.h"

#include "GraphUtil.h"
#include "ObjectGuard.h"

namespace {
constexpr const char* AboutText =
    "TButtonGroupEx 1.1 - owner-drawn button group. Copyright (c) the Qalix control makers.";
}

TButtonGroupEx::TButtonGroupEx(TComponent* owner) : TButtonGroup(owner), FAbout(AboutText) {
    // Where the property table declares a default, it must equal the value set here: a property
    // left out of a description keeps what the constructor gave it.
    SetColor(clWindow);
    FGlassButtonStyle = false;
    FGlassButtonColor = clWhite;
    FEdgeButtonColor = clMedGray;
    FHotButtonColor = 0xEFD3C6;
    // Taken from the button face of this moment; later system colour changes do not
    // reach it.
    FRegularButtonColor = GetHighLightColor(clBtnFace, 15);
    // Stored as the system colour itself, not as a computed shade like the regular colour above,
    // so it is resolved when it is used.
    FSelectedButtonColor = clInfoBk;
    FTextIndent = 5;
}

// Setting changes repaint the whole control: every button may look different.
void TButtonGroupEx::Changed() {
    Invalidate();
}

// The flag is set before the layout runs because LayoutChanged reads it to decide whether to fit
// the height. Switching it off leaves the height as it is, since nothing keeps the earlier one.
void TButtonGroupEx::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    LayoutChanged();
    Changed();
}

void TButtonGroupEx::SetGlassButtonStyle(bool value) {
    FGlassButtonStyle = value;
    Changed();
}

void TButtonGroupEx::SetGlassButtonColor(TColor value) {
    FGlassButtonColor = value;
    Changed();
}

void TButtonGroupEx::SetEdgeButtonColor(TColor value) {
    FEdgeButtonColor = value;
    Changed();
}

void TButtonGroupEx::SetHotButtonColor(TColor value) {
    if (value == FHotButtonColor) return;
    FHotButtonColor = value;
    Changed();
}

void TButtonGroupEx::SetRegularButtonColor(TColor value) {
    if (value == FRegularButtonColor) return;
    FRegularButtonColor = value;
    Changed();
}

void TButtonGroupEx::SetSelectedButtonColor(TColor value) {
    if (value == FSelectedButtonColor) return;
    FSelectedButtonColor = value;
    Changed();
}

void TButtonGroupEx::SetTextIndent(uint8_t value) {
    FTextIndent = value;
    Changed();
}

void TButtonGroupEx::SetWordWrap(bool value) {
    FWordWrap = value;
    Changed();
}

// Repaints at once, so the buttons show the new handler's drawing or lose the old one's. The
// before, after and text handlers are merely stored by their setters and show at the next paint.
void TButtonGroupEx::SetOnDrawButton(TGrpButtonDrawEvent value) {
    FOnDrawButton = std::move(value);
    Changed();
}

void TButtonGroupEx::SetOnDrawIcon(TGrpButtonDrawIconEvent value) {
    FOnDrawIcon = std::move(value);
    Changed();
}

// Frame and client rows and nothing else, so that AutoSize shows every row without a
// scroll bar.
int TButtonGroupEx::HeightForRows(int rows) const {
    // A border takes precedence over a bevel, whose edges are then not counted. For three rows of
    // 24 pixels the result is 2 + 72 = 74 without either, 78 with a border, and 76 with a bevel on
    // the top edge alone.
    int frame = 2;
    if (BorderStyle() != bsNone)
        frame = 6;
    else if (BevelKind() != bkNone) {
        if (BevelEdges().Contains(beTop)) frame += 2;
        if (BevelEdges().Contains(beBottom)) frame += 2;
    }
    return frame + rows * ButtonHeight();
}

// The base lays out first, so that the row count used for the height is the new one. The guard is
// tested before any member is read, which covers a group freed during the base's layout.
void TButtonGroupEx::LayoutChanged() {
    const TObjectGuard<TButtonGroupEx> alive(this);
    TButtonGroup::LayoutChanged();
    if (!alive || !FAutoSize) return;
    // All rows show, so the bar goes; the column count is taken without it.
    HideVerticalScrollBar();
    // The new height lays the control out again, which settles at the same height.
    SetHeight(HeightForRows(RowCount()));
}

void TButtonGroupEx::TrackPress(TMouseButton button, TShiftState shift, int x, int y) {
    // Taking the focus runs OnEnter, which may free the group.
    TObjectGuard<TButtonGroupEx> self(this);
    TButtonGroup::TrackPress(button, shift, x, y);
    // Looked up after the base has handled the press, so the index fits the items as a focus
    // handler may have left them. A press beside the buttons stores -1.
    if (self) FHotButton = IndexOfButtonAt(x, y);
}

// The selection moves before the base handles the click, so code run by that click already finds
// ItemIndex on the clicked button.
void TButtonGroupEx::ClickButton(int index) {
    SetItemIndex(index);
    TButtonGroup::ClickButton(index);
}

// The table is built on the first call and shared by later ones. RegularButtonColor can have no
// constant default, because the constructor computes it from the system's button face. A new
// published setting needs an entry here to be reachable by name.
const TClassInfo& TButtonGroupEx::StaticClassInfo() {
    using C = TButtonGroupEx;
    static const TClassInfo info{
        "TButtonGroupEx",
        &TButtonGroup::StaticClassInfo(),
        [](TComponent* owner) { return new TButtonGroupEx(owner); },
        {
            Prop<C>("AutoSize", TPropType::Boolean, &C::AutoSize, &C::SetAutoSize).NoDefault(),
            ReadOnlyProp<C>("About", TPropType::String, &C::About),
            // The control's own default background differs from a plain control's.
            Prop<C>("Color", TPropType::Color, static_cast<TColor (C::*)() const>(&C::Color),
                    static_cast<void (C::*)(TColor)>(&C::SetColor))
                .WithDefault(static_cast<long long>(clWindow)),
            Prop<C>("GlassButtonStyle", TPropType::Boolean, &C::GlassButtonStyle,
                    &C::SetGlassButtonStyle)
                .WithDefault(false),
            Prop<C>("GlassButtonColor", TPropType::Color, &C::GlassButtonColor,
                    &C::SetGlassButtonColor)
                .WithDefault(static_cast<long long>(clWhite)),
            Prop<C>("EdgeButtonColor", TPropType::Color, &C::EdgeButtonColor,
                    &C::SetEdgeButtonColor)
                .WithDefault(static_cast<long long>(clMedGray)),
            Prop<C>("HotButtonColor", TPropType::Color, &C::HotButtonColor, &C::SetHotButtonColor)
                .WithDefault(0xEFD3C6LL),
            Prop<C>("RegularButtonColor", TPropType::Color, &C::RegularButtonColor,
                    &C::SetRegularButtonColor)
                .NoDefault(),
            Prop<C>("SelectedButtonColor", TPropType::Color, &C::SelectedButtonColor,
                    &C::SetSelectedButtonColor)
                .NoDefault(),
            Prop<C>("TextIndent", TPropType::Integer, &C::TextIndent, &C::SetTextIndent)
                .NoDefault(),
            Prop<C>("WordWrap", TPropType::Boolean, &C::WordWrap, &C::SetWordWrap).NoDefault(),
            EventProp<C>("OnBeforeDrawButton", &C::OnBeforeDrawButton, &C::SetOnBeforeDrawButton),
            EventProp<C>("OnAfterDrawButton", &C::OnAfterDrawButton, &C::SetOnAfterDrawButton),
            EventProp<C>("OnDrawButton", &C::OnDrawButton, &C::SetOnDrawButton),
            EventProp<C>("OnDrawIcon", &C::OnDrawIcon, &C::SetOnDrawIcon),
            EventProp<C>("OnDrawText", &C::OnDrawText, &C::SetOnDrawText),
        }};
    return info;
}

// Has to run before a form description naming this class is read. Asking for the class information
// also builds the property table, if nothing has done so yet.
void RegisterButtonGroupExClasses() {
    RegisterClass(TButtonGroupEx::StaticClassInfo());
}
