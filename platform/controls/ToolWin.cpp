// Control bar and tool bar: band and button layout, painting and button input.
#include "ToolWin.h"

#include "ActionClient.h"
#include "ExtCtrls.h"
#include "GraphUtil.h"
#include "ImageListLink.h"
#include "WindowHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

const TEnumInfo kDrawingStyleNames{{"dsNormal", "dsGradient"}};
const TEnumInfo kEdgeStyleNames{{"esNone", "esRaised", "esLowered"}};
const TEnumInfo kButtonStyleNames{
    {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"}};

// Width of a separator that still has the button's initial 23 pixels when SetStyle turns it into
// one.
constexpr int kSeparatorWidth = 8;

// The cast gives the null an object type, so the default compares as an object reference; a bare
// nullptr would not say which kind of value is meant.
TPropValue NoComponent() {
    return TPropValue(static_cast<TObject*>(nullptr));
}

// E is deduced from the getter, the setter and the default together, so all three must use the
// same enumeration. The default is stored as an integer, hence the widening cast.
template <class C, class E>
TPropInfo EnumProp(const String& name, E (C::*getter)() const, void (C::*setter)(E),
                   const TEnumInfo& names, E value) {
    return Prop<C>(name, TPropType::Enumeration, getter, setter, &names)
        .WithDefault(static_cast<long long>(value));
}

// Paints the dsGradient background: a light top fading into the face colour.
void PaintBandBackground(TCanvas& canvas, const TRect& r, TColor color, TBandDrawingStyle style) {
    if (style == dsNormal) {
        canvas.Brush().SetColor(color);
        canvas.FillRect(r);
        return;
    }
    // A system colour constant is an index and not a mix of red, green and blue, so it is resolved
    // before the lighter shade is computed from it.
    GradientFillCanvas(canvas, GetHighLightColor(ColorToRGB(color)), ColorToRGB(color), r,
                       gdVertical);
}

// Reports every resize, show and hide of the bar's child windows to the bar.
class TChildWatcher : public QObject {
public:
    // The watcher is a child of the host window and is destroyed with it, which can be later than
    // the bar. It therefore shares the bar's alive flag instead of relying on the FBar pointer.
    TChildWatcher(TControlBar* bar, std::shared_ptr<const bool> barAlive, QWidget* host)
        : QObject(host), FBar(bar), FBarAlive(std::move(barAlive)) {
        host->installEventFilter(this);
        // Children that exist already are hooked here; those created later are hooked when
        // ChildAdded arrives.
        for (QObject* child : host->children())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ChildAdded:
            // The filter also sits on the children, which report children of their own. Only
            // direct children of the host are bands.
            if (watched == parent())
                static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
            break;
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The host may outlive its bar by a moment (its deletion waits for Qt).
            if (watched != parent() && *FBarAlive && !FBar->Destroying()) FBar->ArrangeBands();
            break;
        default:
            break;
        }
        // Watching only: the event still goes on to its window.
        return false;
    }

private:
    TControlBar* FBar;
    // Set to false by the bar's destructor, and tested before FBar is touched.
    std::shared_ptr<const bool> FBarAlive;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Property tables

const TClassInfo& TControlBar::StaticClassInfo() {
    using C = TControlBar;
    // Built on the first call and shared from then on. Calling the base class's StaticClassInfo
    // inside the initialiser makes sure that table exists first, whatever the order of static
    // initialisation.
    static const TClassInfo info{
        "TControlBar",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TControlBar(owner); },
        {Prop<C>("AutoSize", TPropType::Boolean, &C::AutoSize, &C::SetAutoSize).WithDefault(false),
         Prop<C>("RowSize", TPropType::Integer, &C::RowSize, &C::SetRowSize).WithDefault(26LL),
         EnumProp<C>("DrawingStyle", &C::DrawingStyle, &C::SetDrawingStyle, kDrawingStyleNames,
                     dsNormal)}};
    return info;
}

const TClassInfo& TToolButton::StaticClassInfo() {
    using C = TToolButton;
    // The default image index of -1 is also the value ActionChange takes to mean that no image has
    // been chosen.
    static const TClassInfo info{
        "TToolButton",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TToolButton(owner); },
        {Prop<C>("Action", TPropType::Component, &C::Action, &C::SetAction)
             .WithDefault(NoComponent()),
         Prop<C>("Down", TPropType::Boolean, &C::Down, &C::SetDown).WithDefault(false),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .WithDefault(-1LL),
         EnumProp<C>("Style", &C::Style, &C::SetStyle, kButtonStyleNames, tbsButton)}};
    return info;
}

const TClassInfo& TToolBar::StaticClassInfo() {
    using C = TToolBar;
    static const TClassInfo info{
        "TToolBar",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TToolBar(owner); },
        {Prop<C>("AutoSize", TPropType::Boolean, &C::AutoSize, &C::SetAutoSize).WithDefault(false),
         Prop<C>("ButtonHeight", TPropType::Integer, &C::ButtonHeight, &C::SetButtonHeight)
             .WithDefault(22LL),
         Prop<C>("ButtonWidth", TPropType::Integer, &C::ButtonWidth, &C::SetButtonWidth)
             .WithDefault(23LL),
         Prop<C, const String&, const String&>("Caption", TPropType::String, &C::Caption,
                                               &C::SetCaption)
             .WithDefault(String()),
         EnumProp<C>("DrawingStyle", &C::DrawingStyle, &C::SetDrawingStyle, kDrawingStyleNames,
                     dsNormal),
         EnumProp<C>("EdgeInner", &C::EdgeInner, &C::SetEdgeInner, kEdgeStyleNames, esRaised),
         EnumProp<C>("EdgeOuter", &C::EdgeOuter, &C::SetEdgeOuter, kEdgeStyleNames, esLowered),
         Prop<C>("Flat", TPropType::Boolean, &C::Flat, &C::SetFlat).WithDefault(true),
         Prop<C>("Images", TPropType::Component, &C::Images, &C::SetImages)
             .WithDefault(NoComponent()),
         Prop<C>("Wrapable", TPropType::Boolean, &C::Wrapable, &C::SetWrapable).WithDefault(true)}};
    return info;
}

void RegisterToolWinClasses() {
    RegisterClass(TControlBar::StaticClassInfo());
    RegisterClass(TToolBar::StaticClassInfo());
    RegisterClass(TToolButton::StaticClassInfo());
}

// ---------------------------------------------------------------------------------------
// TControlBar

TControlBar::TControlBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 100, 50);
}

// A TChildWatcher on a host window that has not been deleted yet holds this flag too, and stops
// calling the bar once it is false.
TControlBar::~TControlBar() {
    *FAlive = false;
}

// Switching it on fits the height to the rows at once; switching it off leaves the height as it
// is.
void TControlBar::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    ArrangeBands();
}

void TControlBar::SetRowSize(int value) {
    // Zero and negative sizes are refused because ArrangeBands divides by the row size. Bands
    // already arranged keep their row number, so for them a new size changes only how high the
    // rows are.
    if (value == FRowSize || value <= 0) return;
    FRowSize = value;
    ArrangeBands();
}

void TControlBar::SetDrawingStyle(TBandDrawingStyle value) {
    if (value == FDrawingStyle) return;
    FDrawingStyle = value;
    Invalidate();
}

// Lays the bands out from three inputs: the remembered row, the control's current Left and its
// requested width. Tops are computed from the rows, so a caller that wants a band elsewhere
// changes its row, as MoveBand does.
void TControlBar::ArrangeBands() {
    // Placing a band can come straight back here through the child watcher, and SetHeight through
    // Resize; the flag turns those nested calls into nothing.
    if (FArranging || Loading() || Destroying()) return;
    FArranging = true;
    // A band keeps the row its Top gave it, so that a row left empty for a while and
    // shown again does not merge with the rows below it.
    std::map<const TControl*, int> known;
    // For each band, the width it asked for and the width the bar last gave it.
    std::map<const TControl*, std::pair<int, int>> widths;
    // An ordered map, so rows are placed from the top down. Row numbers may have gaps: a row
    // without visible bands has no entry and takes no space.
    std::map<int, std::vector<TControl*>> rows;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        auto it = FBandRows.find(c);
        // A band seen for the first time gets its row from its Top. With a row size of 26, a Top
        // 30 below the margin gives 30 / 26 = row 1; a Top above the margin counts as row 0.
        const int row =
            it != FBandRows.end() ? it->second : std::max(0, c->Top() - kRowMargin) / FRowSize;
        known[c] = row;
        // A width other than the one the bar gave is the band's own request.
        auto w = FBandWidths.find(c);
        // Suppose a band asked for 200 and was given 120. If it is still 120 wide, the request of
        // 200 stands and it can grow again when the bar does. If it is now 90, something else
        // resized it, and 90 becomes both the request and the given width.
        widths[c] = w != FBandWidths.end() && w->second.second == c->Width()
                        ? w->second
                        : std::pair{c->Width(), c->Width()};
        if (c->Visible()) rows[row].push_back(c);
    }
    // The new map holds only the controls present now, so bands that have left the bar are
    // forgotten, hidden ones are not.
    FBandRows = std::move(known);
    int top = kRowMargin;
    for (auto& [row, bands] : rows) {
        // Bands with equal Left keep their order among the bar's controls.
        std::stable_sort(bands.begin(), bands.end(),
                         [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
        // x is where the next band's grip may start. A row is at least FRowSize high, and higher
        // when one of its bands needs it.
        int x = 0, rowHeight = FRowSize;
        for (TControl* c : bands) {
            // A band stays at its own Left and is pushed right only when it would overlap the one
            // before it, so gaps left by the user remain.
            const int left = std::max(c->Left(), x + kGripWidth);
            auto& [requested, given] = widths[c];
            // Cuts the band off at the bar's right edge: a request of 200 with 120 left gives 120,
            // and a band pushed past the edge gets 0. The request itself is not changed.
            given = std::clamp(ClientWidth() - kBandGap - left, 0, requested);
            c->SetBounds(left, top, given, c->Height());
            // Uses the width the control really ended up with, which need not be the one given.
            x = left + c->Width() + kBandGap;
            rowHeight = std::max(rowHeight, c->Height() + kRowMargin);
        }
        top += rowHeight;
    }
    // Stored only now, because the given widths were filled in during the loop.
    FBandWidths = std::move(widths);
    // top has passed the last row, so it is the height that holds them all. FArranging is still
    // set, which keeps the resulting Resize from starting another layout.
    if (FAutoSize) SetHeight(top);
    FArranging = false;
    Invalidate();
}

// The band is the control plus the grip strip to its left, in the bar's client coordinates.
// ArrangeBands keeps Left at kGripWidth or more, so the strip lies inside the bar.
TRect TControlBar::BandRect(const TControl* c) const {
    return Rect(c->Left() - kGripWidth, c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
}

// Tests just the strip between the band's left edge and the control, and gives nullptr when the
// point is on no visible band's grip.
TControl* TControlBar::GripAt(TPoint p) const {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        const TRect band = BandRect(c);
        if (c->Visible() && PtInRect(Rect(band.Left, band.Top, c->Left(), band.Bottom), p))
            return c;
    }
    return nullptr;
}

// Only the row and x are taken from the point; ArrangeBands then works out the Top and pushes
// neighbours aside. The row is written directly to FBandRows, so a control that has just been
// given to the bar lands there too.
void TControlBar::MoveBand(TControl* control, int x, int y) {
    // The row of the lowest band whose top is above y; below every row, a new row.
    int row = 0, rowTop = 0, lastRow = -1, bottom = kRowMargin;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* other = Controls(i);
        auto it = FBandRows.find(other);
        if (other == control || !other->Visible() || it == FBandRows.end()) continue;
        lastRow = std::max(lastRow, it->second);
        bottom = std::max(bottom, other->Top() + other->Height() + kRowMargin);
        // With bands at tops 10 and 36 in rows 0 and 1, y = 40 ends at row 1 and y = 20 at row 0.
        // A y above both leaves the initial row 0.
        if (other->Top() <= y && other->Top() >= rowTop) {
            row = it->second;
            rowTop = other->Top();
        }
    }
    // When there is no other visible band, lastRow is -1 and both outcomes are row 0.
    FBandRows[control] = y >= bottom ? lastRow + 1 : row;
    control->SetBounds(std::max(kGripWidth, x), control->Top(), control->Width(),
                       control->Height());
    ArrangeBands();
}

void TControlBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FGripBand = GripAt({x, y});
    if (!FGripBand) return;
    // The grip lies left of the control, so the offset is negative. Subtracting it from the
    // pointer's x gives the control's Left throughout the drag.
    FGripOffset = x - FGripBand->Left();
    // Every band's place is recorded, since moving one may push or narrow others; MouseMove
    // restores them if the band is torn off.
    FDragStartBounds.clear();
    for (int i = 0; i < ControlCount(); ++i)
        FDragStartBounds[Controls(i)] = Controls(i)->BoundsRect();
}

// A drag has two phases: FGripBand is set while the band moves inside the bar, FFloatDrag once it
// has been torn off and floats. At most one of them is followed for a given move.
void TControlBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (FFloatDrag) {
        // The button is still held: the torn-off bar follows the pointer.
        const TPoint screen = ClientToScreen({x, y});
        FFloatDrag->SetBounds(screen.X - FFloatGrab.X, screen.Y - FFloatGrab.Y, FFloatDrag->Width(),
                              FFloatDrag->Height());
        return;
    }
    if (!FGripBand || !shift.Contains(ssLeft)) return;
    auto* toolBar = dynamic_cast<TToolBar*>(FGripBand);
    // Tearing off needs a clear distance, so a slightly unsteady pointer keeps the band docked.
    // With a row size of 26 and a height of 50, y must be below -13 or at least 63.
    const bool outside = y < -FRowSize / 2 || y >= Height() + FRowSize / 2 || x < -kGripWidth ||
                         x >= Width() + kGripWidth;
    if (outside && toolBar && toolBar->DragKind() == dkDock) {
        // The drag changes phase before the bar is floated, so later moves take the branch at the
        // top.
        FGripBand = nullptr;
        FFloatDrag = toolBar;
        FFloatGrab = Point(FGripOffset, 0);
        // Set before the window exists, because its moves are reported to FloatingMoved, which
        // would dock the bar again while the pointer is still over the control bar.
        toolBar->FFollowingPointer = true;
        // The bands it pushed or narrowed on its way go back as they were; it keeps its
        // own place and size, to float at that size and dock back to that place.
        for (auto [control, bounds] : FDragStartBounds)
            if (control->Parent() == this)
                control->SetBounds(bounds.Left, control->Top(), bounds.Width(), bounds.Height());
        // The same offset as inside the bar, so the tool bar does not jump sideways when it comes
        // off.
        const TPoint screen = ClientToScreen({x - FGripOffset, y});
        toolBar->ManualFloat(Bounds(screen.X, screen.Y, toolBar->Width(), toolBar->Height()));
        // The tool bar is no longer a child here, so this closes its gap and drops its remembered
        // row and width.
        ArrangeBands();
        return;
    }
    // A band that cannot float stays where it was last put while the pointer is outside.
    if (!outside) MoveBand(FGripBand, x - FGripOffset, y);
}

void TControlBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    FGripBand = nullptr;
    // The drag state is cleared before docking, so nothing that docking sets off is taken for a
    // further step of the drag.
    TToolBar* dragged = FFloatDrag;
    FFloatDrag = nullptr;
    if (dragged) dragged->FFollowingPointer = false;
    // Dropped back onto the bar: docks at its old place.
    if (dragged && dragged->Floating() && PtInRect(ClientRect(), {x, y})) dragged->DockBack();
}

void TControlBar::Paint() {
    TCanvas& canvas = Canvas();
    PaintBandBackground(canvas, ClientRect(), Color(), FDrawingStyle);
    // Each band: a raised frame around it and two grip lines in its handle.
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible()) continue;
        TRect band = BandRect(c);
        // One pixel more above and below, so the frame runs around the control and not under it.
        InflateRect(band, 0, 1);
        Frame3D(canvas, band, clBtnHighlight, clBtnShadow);
        for (int x : {band.Left + 2, band.Left + 5}) {
            TRect grip = Rect(x, band.Top + 2, x + 3, band.Bottom - 2);
            Frame3D(canvas, grip, clBtnHighlight, clBtnShadow);
        }
    }
}

void TControlBar::Loaded() {
    TCustomControl::Loaded();
    // ArrangeBands does nothing while loading, so this is the first layout, made once all bands
    // and their positions have been read. The inherited call comes first because it ends the
    // loading state.
    ArrangeBands();
}

void TControlBar::Resize() {
    TCustomControl::Resize();
    // Bands end inside the bar: a new width narrows or widens them.
    ArrangeBands();
}

void TControlBar::CreateWnd() {
    TCustomControl::CreateWnd();
    // Each new window gets its own watcher, owned by that window, so there is nothing to keep or
    // delete here.
    new TChildWatcher(this, FAlive, Host());
}

// ---------------------------------------------------------------------------------------
// TToolButton and its action link

class TToolButtonActionLink : public TActionLink {
public:
    explicit TToolButtonActionLink(TToolButton* button) : TActionLink(button), FButton(button) {}

protected:
    // A later change of the action overwrites the button's values without regard to defaults.
    void Change() override { FButton->ActionChange(false); }

private:
    TToolButton* FButton;
};

TToolButton::TToolButton(TComponent* owner) : TCustomControl(owner) {
    // Width 23 is also what SetStyle recognises as a width nobody has set.
    SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() = default;

// Null when the button has no parent or stands on something other than a tool bar; callers check
// for that.
TToolBar* TToolButton::ToolBar() const {
    return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    // A separator whose width was set, say to 12, keeps it; only the untouched 23 becomes 8.
    if (IsSeparator() && Width() == 23) SetWidth(kSeparatorWidth);
    // Separators keep their own width while other buttons get the bar's, so a new style can shift
    // all the buttons after this one.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetImageIndex(TImageIndex value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Invalidate();
}

void TToolButton::SetDown(bool value) {
    if (value == FDown) return;
    FDown = value;
    Invalidate();
}

void TToolButton::SetHot(bool value) {
    if (value == FHot) return;
    FHot = value;
    // Without a leave notice the button would stay hot when the pointer goes straight to another
    // window, as no further move arrives here.
    if (value) RequestMouseLeave();
    Invalidate();
}

TBasicAction* TToolButton::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TToolButton::SetAction(TBasicAction* value) {
    // While a description loads, values it has already set win over the action's; afterwards the
    // action's replace them.
    if (LinkAction(FActionLink, this, value)) ActionChange(Loading());
}

// With checkDefaults, each property is tested on its own: a button read with its own caption but
// image index -1 keeps the caption and takes the action's image. Enabled and Visible default to
// true, so a false that was read stays.
void TToolButton::ActionChange(bool checkDefaults) {
    // An action that is not a TCustomAction stays linked, but has no properties to copy.
    auto* action = dynamic_cast<TCustomAction*>(Action());
    if (!action) return;
    if (!checkDefaults || Caption().empty()) SetCaption(action->Caption());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !FDown) SetDown(action->Checked());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TToolButton::SetParent(TWinControl* parent) {
    // Read before the inherited call, which changes the parent ToolBar looks at. Both bars are
    // then laid out: the old one closes the gap, the new one makes room.
    TToolBar* before = ToolBar();
    TCustomControl::SetParent(parent);
    if (before && before != parent) before->ArrangeButtons();
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetVisible(bool value) {
    // Compared before the inherited call changes it. Hidden buttons take no space, so only a real
    // change needs a new layout.
    const bool changed = value != Visible();
    TCustomControl::SetVisible(value);
    if (TToolBar* bar = ToolBar(); bar && changed) bar->ArrangeButtons();
}

void TToolButton::SetEnabled(bool value) {
    // Idle handlers set this over and over: only a change repaints.
    if (value == Enabled()) return;
    TCustomControl::SetEnabled(value);
    // A button disabled between press and release forgets the press, so the release does not
    // click.
    if (!value) {
        FHot = false;
        FPressed = false;
    }
    Invalidate();
}

void TToolButton::SetBounds(int left, int top, int width, int height) {
    // Only a separator's own width counts in the layout; the bar sets that of the others. When
    // ArrangeButtons is itself the caller, its guard stops the call from going round.
    const bool resized = width != Width();
    TCustomControl::SetBounds(left, top, width, height);
    if (TToolBar* bar = ToolBar(); bar && resized && IsSeparator()) bar->ArrangeButtons();
}

void TToolButton::Click() {
    ClickActionClient(this, OnClick, FActionLink.get());
}

bool TToolButton::GetHintAt(TPoint, String& hint, TRect& hintRect) {
    if (!ShowHint() || Hint().empty() || IsSeparator()) return false;
    hint = Hint();
    hintRect = ClientRect();
    return true;
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled() || IsSeparator()) return;
    FPressed = true;
    Invalidate();
}

void TToolButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // During a press this also tracks whether the pointer is still on the button: dragging off
    // raises it again, dragging back sinks it.
    if (Enabled() && !IsSeparator()) SetHot(PtInRect(ClientRect(), {x, y}));
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    // A release counts only if the press began on this button and was not cancelled since.
    if (button != mbLeft || !FPressed) return;
    FPressed = false;
    Invalidate();
    if (!PtInRect(ClientRect(), {x, y})) return;
    // Toggled before Click, so the handler sees the new state.
    if (FStyle == tbsCheck) SetDown(!FDown);
    Click(); // last: the handler may free the button
}

void TToolButton::MouseLeave() {
    TCustomControl::MouseLeave();
    SetHot(false);
}

void TToolButton::Paint() {
    TCanvas& canvas = Canvas();
    TRect r = ClientRect();
    TToolBar* bar = ToolBar();
    canvas.Brush().SetColor(bar ? bar->Color() : Color());
    canvas.FillRect(r);
    if (IsSeparator()) {
        // A groove two pixels wide in the middle: in a separator 8 wide it runs from x = 3 to 5.
        TRect line = Rect(r.Width() / 2 - 1, 2, r.Width() / 2 + 1, r.Height() - 2);
        Frame3D(canvas, line, clBtnShadow, clBtnHighlight);
        return;
    }
    // Sunken while it is down, or while it is held with the pointer still over it.
    const bool pressed = FDown || (FPressed && FHot);
    if (pressed)
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
    else if (FHot || !(bar && bar->Flat()))
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow);
    if (TCustomImageList* images = bar ? bar->Images() : nullptr) {
        const int shift = pressed ? 1 : 0;
        // Centred, then moved one pixel right and down when pressed: a 16 by 16 image on a 23 by
        // 22 button is drawn at 3, 3, or at 4, 4 when pressed.
        images->Draw(canvas, (Width() - images->Width()) / 2 + shift,
                     (Height() - images->Height()) / 2 + shift, FImageIndex, Enabled());
    }
}

// ---------------------------------------------------------------------------------------
// Floating tool bars

// Reports the moves of a floating tool bar's window, and turns closing it into hiding
// the bar.
class TFloatWatcher : public QObject {
public:
    TFloatWatcher(TToolBar* bar, QWidget* window) : QObject(window), FBar(bar) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            // Ignoring the event and ending it here keeps the window, so the hidden bar can be
            // shown again where it was.
            e->ignore();
            FBar->SetVisible(false);
            return true;
        }
        if (e->type() != QEvent::Move) return false;
        // Docking destroys this window, so it waits until the move has been handled.
        const TPoint p = ToTPoint(static_cast<QWidget*>(watched)->geometry().topLeft());
        // The window, and this watcher with it, may be gone by the time the queued call runs; the
        // call then does nothing.
        QPointer<TFloatWatcher> self(this);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, p] {
                if (self) self->FBar->FloatingMoved(p);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    TToolBar* FBar;
};

void TToolBar::ManualFloat(const TRect& screenRect) {
    // A second call would take the missing parent for the dock site and lose the real one.
    if (FFloating) return;
    if (FDockSite) FDockSite->RemoveFreeNotification(this);
    FDockSite = Parent();
    if (FDockSite) FDockSite->FreeNotification(this);
    // Taken before the bar leaves its parent, since Left and Top mean screen coordinates once it
    // floats. DockBack returns to this place.
    FDockedPlace = Point(Left(), Top());
    // Must be set before the window is made: CreateWnd reads it to choose between a child window
    // and a tool window.
    FFloating = true;
    SetParent(nullptr);
    SetBounds(screenRect.Left, screenRect.Top, screenRect.Width(), screenRect.Height());
    HandleNeeded(); // a tool window from the start: see CreateWnd
}

void TToolBar::CreateWnd() {
    TCustomControl::CreateWnd();
    if (!FFloating) return;
    // Made a tool window before it is first shown, so that it is mapped once, as what it
    // is: a window shown first as an ordinary one and then changed is recreated under
    // the window manager, which may leave it unmapped.
    // It belongs to the window it came from: it stays above that window and goes with it.
    QWidget* owner = FDockSite && FDockSite->Host() ? FDockSite->Host()->window() : nullptr;
    QWidget* window = Host();
    // No maximise button, and a fixed size: a tool bar has one size.
    window->setParent(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint);
    window->setWindowTitle(QString::fromStdString(Caption()));
    window->setFixedSize(Width(), Height());
    // Places the client area at the bar's bounds; the title bar and borders come outside it.
    window->setGeometry(ToQRect(BoundsRect()));
    new TFloatWatcher(this, window);
}

void TToolBar::ManualDock(TWinControl* site, TPoint clientPos) {
    // Cleared before the parent changes, so a window created for the new parent is an ordinary
    // child.
    FFloating = false;
    SetParent(site);
    if (auto* controlBar = dynamic_cast<TControlBar*>(site))
        controlBar->MoveBand(this, clientPos.X, clientPos.Y);
    else
        SetBounds(clientPos.X, clientPos.Y, Width(), Height());
}

bool TToolBar::OverDockSite(TPoint screenPos) const {
    // Without a window there is nothing to convert the point against, and a hidden site cannot be
    // dropped on.
    if (!FDockSite || !FDockSite->HandleAllocated() || !FDockSite->Visible()) return false;
    return PtInRect(FDockSite->ClientRect(), FDockSite->ScreenToClient(screenPos));
}

// Goes to the place it was floated from, not to the point where it was dropped. A bar that had no
// parent when it was floated stays floating.
void TToolBar::DockBack() {
    if (FFloating && FDockSite) ManualDock(FDockSite, FDockedPlace);
}

void TToolBar::FloatingMoved(TPoint screenPos) {
    // While its control bar drags it, the drop decides.
    if (FFloating && !FFollowingPointer && OverDockSite(screenPos)) DockBack();
}

// ---------------------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* owner)
    : TCustomControl(owner), FImageChangeLink(std::make_unique<TChangeLink>()) {
    FImageChangeLink->OnChange = TNotifyEvent::Of<&TToolBar::ImagesChanged>(this);
    SetBounds(0, 0, 150, 29);
}

TToolBar::~TToolBar() {
    // Lets go of the image list while the change link still exists, so the list does not go on
    // notifying a destroyed bar.
    SetImages(nullptr);
}

void TToolBar::SetImages(TCustomImageList* value) {
    if (ReplaceImageList(this, FImages, FImageChangeLink.get(), value)) ImagesChanged(this);
}

// The images are drawn by the buttons, so it is they that repaint. SetFlat and SetDrawingStyle use
// this too, as a way to repaint all buttons.
void TToolBar::ImagesChanged(TObject*) {
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // The list is being destroyed, so the bar must drop its pointer before the next paint.
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

void TToolBar::SetButtonWidth(int value) {
    if (value == FButtonWidth) return;
    FButtonWidth = value;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int value) {
    if (value == FButtonHeight) return;
    FButtonHeight = value;
    ArrangeButtons();
}

void TToolBar::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    ArrangeButtons();
}

void TToolBar::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    ImagesChanged(this);
}

void TToolBar::SetEdgeInner(TEdgeStyle value) {
    FEdgeInner = value;
    Invalidate();
}

void TToolBar::SetEdgeOuter(TEdgeStyle value) {
    FEdgeOuter = value;
    Invalidate();
}

void TToolBar::SetDrawingStyle(TBandDrawingStyle value) {
    FDrawingStyle = value;
    Invalidate();
    ImagesChanged(this);
}

// Separators and hidden buttons count too, as they do for Buttons.
int TToolBar::ButtonCount() const {
    int count = 0;
    for (int i = 0; i < ControlCount(); ++i)
        count += dynamic_cast<TToolButton*>(Controls(i)) != nullptr;
    return count;
}

// The index follows the order from left to right, not the order in which the buttons were added,
// so it can change when buttons move.
TToolButton* TToolBar::Buttons(int index) const {
    const std::vector<TToolButton*> buttons = ButtonsInRowOrder();
    if (index < 0 || index >= static_cast<int>(buttons.size())) ListIndexError(index);
    return buttons[index];
}

// Buttons with equal Left stay in the order they were added. That can happen when a hidden button
// keeps its Left and the next one moves into its place.
std::vector<TToolButton*> TToolBar::ButtonsInRowOrder() const {
    std::vector<TToolButton*> buttons;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) buttons.push_back(b);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](TToolButton* a, TToolButton* b) { return a->Left() < b->Left(); });
    return buttons;
}

void TToolBar::ArrangeButtons() {
    // Resizing a separator calls back here, and the flag ends that nested call.
    if (FArranging || Loading() || Destroying()) return;
    FArranging = true;
    // The order is taken once: placing a button moves it, and a button read from a
    // description may stand anywhere.
    int x = 0;
    for (TToolButton* b : ButtonsInRowOrder()) {
        if (!b->Visible()) continue;
        // With a button width of 23, a button, an 8-pixel separator and another button stand at 0,
        // 23 and 31, and x ends at 54.
        const int width =
            b->Style() == tbsSeparator || b->Style() == tbsDivider ? b->Width() : FButtonWidth;
        b->SetBounds(x, 0, width, FButtonHeight);
        x += width;
    }
    // Shrinks or widens the bar to exactly its visible buttons. On a control bar, the child
    // watcher notices the resize and the new width becomes the band's request.
    if (FAutoSize) SetBounds(Left(), Top(), x, FButtonHeight);
    FArranging = false;
}

void TToolBar::Loaded() {
    TCustomControl::Loaded();
    // The first layout of a bar read from a description, since ArrangeButtons does nothing while
    // loading.
    ArrangeButtons();
}

void TToolBar::Paint() {
    // The outer edge is drawn first and Frame3D narrows r past it, so the inner edge fits inside.
    // Lowered is raised with the two colours exchanged.
    TRect r = ClientRect();
    PaintBandBackground(Canvas(), r, Color(), FDrawingStyle);
    if (FEdgeOuter != esNone)
        Frame3D(Canvas(), r, FEdgeOuter == esRaised ? clBtnHighlight : clBtnShadow,
                FEdgeOuter == esRaised ? clBtnShadow : clBtnHighlight);
    if (FEdgeInner != esNone)
        Frame3D(Canvas(), r, FEdgeInner == esRaised ? clBtnHighlight : clBtnShadow,
                FEdgeInner == esRaised ? clBtnShadow : clBtnHighlight);
}
