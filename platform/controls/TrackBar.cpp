// Track bar: geometry, painting, mouse and keys.
#include "TrackBar.h"

#include "ExtCtrls.h"

#include <algorithm>

namespace {
// Implements a slider that maps an integer range onto a horizontal channel and back. Mouse and key
// input both end in SetPosition, which clamps the value, stores it, asks for a repaint and fires
// OnChange. ThumbCentre turns a position into a pixel for painting and hit testing, and PositionAt
// turns a dragged pixel back into a position. Both work from the same margin and range, so a
// change to one must be matched in the other.
const TEnumInfo kTickMarkNames{{"tmBottomRight", "tmTopLeft", "tmBoth"}};
const TEnumInfo kTickStyleNames{{"tsNone", "tsAuto", "tsManual"}};
constexpr int kChannelHeight = 4;
constexpr int kThumbInset = 2; // above and below the thumb
constexpr int kTickLength = 3;
} // namespace

const TClassInfo& TTrackBar::StaticClassInfo() {
    using C = TTrackBar;
    // Position is clamped to the range in force when it is set: with 0 to 10 still in place, 50
    // would become 10, so a wider Max has to be set first.
    static const TClassInfo info{
        "TTrackBar",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TTrackBar(owner); },
        {Prop<C>("Max", TPropType::Integer, &C::Max, &C::SetMax).WithDefault(10LL),
         Prop<C>("Min", TPropType::Integer, &C::Min, &C::SetMin).WithDefault(0LL),
         Prop<C>("Position", TPropType::Integer, &C::Position, &C::SetPosition).WithDefault(0LL),
         Prop<C>("Frequency", TPropType::Integer, &C::Frequency, &C::SetFrequency).WithDefault(1LL),
         Prop<C>("LineSize", TPropType::Integer, &C::LineSize, &C::SetLineSize).WithDefault(1LL),
         Prop<C>("PageSize", TPropType::Integer, &C::PageSize, &C::SetPageSize).WithDefault(2LL),
         Prop<C>("TickMarks", TPropType::Enumeration, &C::TickMarks, &C::SetTickMarks,
                 &kTickMarkNames)
             .WithDefault(static_cast<long long>(tmBottomRight)),
         Prop<C>("TickStyle", TPropType::Enumeration, &C::TickStyle, &C::SetTickStyle,
                 &kTickStyleNames)
             .WithDefault(static_cast<long long>(tsAuto)),
         EventProp<C>("OnChange", &C::OnChange, &C::SetOnChange)}};
    return info;
}

void RegisterTrackBarClasses() {
    RegisterClass(TTrackBar::StaticClassInfo());
}

TTrackBar::TTrackBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetMin(int value) {
    if (value == FMin) return;
    FMin = value;
    // Raising Min above Max drags Max along, keeping the bounds in order as std::clamp in
    // SetPosition requires. With 0 to 10, a Min of 20 gives 20 to 20 and moves Position to 20,
    // firing OnChange.
    FMax = std::max(FMax, FMin);
    SetPosition(FPosition);
    // Needed even when Position stays the same, since SetPosition then returns early although the
    // thumb's pixel has changed.
    Invalidate();
}

void TTrackBar::SetMax(int value) {
    if (value == FMax) return;
    FMax = value;
    FMin = std::min(FMin, FMax);
    SetPosition(FPosition);
    Invalidate();
}

// Changes made by code, by the user or by a new range all notify here, but only if the clamped
// value differs. The value is stored before OnChange runs, so a handler reads the new one.
void TTrackBar::SetPosition(int value) {
    value = std::clamp(value, FMin, FMax);
    if (value == FPosition) return;
    FPosition = value;
    Invalidate();
    FOnChange(this);
}

void TTrackBar::SetFrequency(int value) {
    // Paint steps its tick loop by this value, so zero or less would keep the loop from advancing.
    FFrequency = std::max(1, value);
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    FTickMarks = value;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    FTickStyle = value;
    Invalidate();
}

TRect TTrackBar::ChannelRect() const {
    const int middle = ClientHeight() / 2;
    return Rect(kChannelMargin - 2, middle - kChannelHeight / 2, ClientWidth() - kChannelMargin + 2,
                middle + kChannelHeight / 2);
}

// Scales in long long so that a wide range times the span does not overflow int. With a span of
// 100 and a range of 0 to 10, position 3 lies 30 pixels right of the margin. An empty range would
// divide by zero, so it puts the thumb at the left end.
int TTrackBar::ThumbCentre(int position) const {
    const int span = std::max(0, ClientWidth() - 2 * kChannelMargin);
    if (FMax == FMin) return kChannelMargin;
    return kChannelMargin +
           static_cast<int>(static_cast<long long>(position - FMin) * span / (FMax - FMin));
}

TRect TTrackBar::ThumbRect() const {
    const int centre = ThumbCentre(FPosition);
    return Rect(centre - kThumbWidth / 2, kThumbInset, centre + kThumbWidth / 2 + 1,
                ClientHeight() - kThumbInset);
}

int TTrackBar::PositionAt(int x) const {
    const int span = ClientWidth() - 2 * kChannelMargin;
    if (span <= 0 || FMax == FMin) return FMin;
    const long long offset = std::clamp(x - kChannelMargin, 0, span);
    // Adding half the span rounds to the nearest position: with span 100 and range 0 to 10, offset
    // 34 gives 3 and offset 35 gives 4.
    return FMin + static_cast<int>((offset * (FMax - FMin) + span / 2) / span);
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    if (CanFocus()) SetFocus();
    const TRect thumb = ThumbRect();
    if (PtInRect(thumb, {x, y})) {
        FThumbHeld = true;
        // Remembers how far from the centre the thumb was gripped, so it doesn't jump to the
        // pointer on the first move.
        FDragOffset = x - ThumbCentre(FPosition);
        return;
    }
    // A press beside the thumb pages towards the press.
    SetPosition(FPosition + (x < thumb.Left ? -FPageSize : FPageSize));
}

void TTrackBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // Requires the button to be down as well, so a hold flag left set by an unseen release moves
    // nothing.
    if (FThumbHeld && shift.Contains(ssLeft)) SetPosition(PositionAt(x - FDragOffset));
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button == mbLeft) FThumbHeld = false;
}

void TTrackBar::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        SetPosition(FPosition - FLineSize);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SetPosition(FPosition + FLineSize);
        break;
    case VK_PRIOR:
        SetPosition(FPosition - FPageSize);
        break;
    case VK_NEXT:
        SetPosition(FPosition + FPageSize);
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    default:
        return;
    }
    // Zeroing the key marks it as used; keys not listed return earlier and keep their value.
    key = 0;
}

void TTrackBar::Paint() {
    TCanvas& canvas = Canvas();
    TRect channel = ChannelRect();
    Frame3D(canvas, channel, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, channel, cl3DDkShadow, cl3DLight);
    if (FTickStyle == tsAuto) {
        canvas.Pen().SetColor(clBtnText);
        const TRect thumb = ThumbRect();
        // Ticks count from Min, so Max gets one only if the step lands on it: 0 to 10 by 4 marks
        // 0, 4 and 8.
        for (int p = FMin; p <= FMax; p += FFrequency) {
            const int x = ThumbCentre(p);
            if (FTickMarks != tmTopLeft) {
                canvas.MoveTo(x, thumb.Bottom + 1);
                canvas.LineTo(x, thumb.Bottom + 1 + kTickLength);
            }
            if (FTickMarks != tmBottomRight) {
                canvas.MoveTo(x, thumb.Top - 1 - kTickLength);
                canvas.LineTo(x, thumb.Top - 1);
            }
        }
    }
    // Drawn last so that the thumb covers the channel behind it.
    TRect thumb = ThumbRect();
    canvas.Brush().SetColor(Focused() ? clHighlight : clBtnFace);
    canvas.FillRect(thumb);
    Frame3D(canvas, thumb, clBtnHighlight, cl3DDkShadow);
}
