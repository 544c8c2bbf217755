// TControl, TWinControl and TCustomControl: state, geometry and alignment. Everything
// that talks to Qt's event system lives in WindowHost.cpp.
#include "Controls.h"

#include "DragDrop.h"
#include "GraphicsHost_p.h"
#include "HostDelivery.h"
#include "Menus.h"
#include "WindowHost.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kBorderWidth = 2; // bsSingle: a sunken edge of two lines
constexpr int kBevelWidth = 2;  // one etched edge per bevelled side
constexpr int kAlignMargin = 3;

const TEnumInfo kAlignNames{{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
const TEnumInfo kDragModeNames{{"dmManual", "dmAutomatic"}};
const TEnumInfo kBorderStyleNames{{"bsNone", "bsSingle"}};
const TEnumInfo kBevelKindNames{{"bkNone", "bkTile", "bkSoft", "bkFlat"}};
const TEnumInfo kBevelEdgeNames{{"beLeft", "beTop", "beRight", "beBottom"}};
const TEnumInfo kDragKindNames{{"dkDrag", "dkDock"}};
const TEnumInfo kAnchorNames{{"akLeft", "akTop", "akRight", "akBottom"}};
const TEnumInfo kBevelCutNames{{"bvNone", "bvLowered", "bvRaised", "bvSpace"}};

// Written only when it is the control's own: a parent's font comes with the parent.
TPropInfo FontProp() {
    TPropInfo p;
    p.Name = "Font";
    p.Type = TPropType::Persistent;
    p.Get = [](const TObject* o) {
        return TPropValue(
            static_cast<TObject*>(&const_cast<TControl*>(static_cast<const TControl*>(o))->Font()));
    };
    p.StoredTest = [](const TObject* o) { return !static_cast<const TControl*>(o)->ParentFont(); };
    return p;
}

// ShowHint is written only when it is the control's own, as the font is.
bool OwnShowHint(const TObject* o) {
    return !static_cast<const TControl*>(o)->ParentShowHint();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Property tables

const TClassInfo& TControl::StaticClassInfo() {
    using C = TControl;
    static const TClassInfo info{
        "TControl",
        &TComponent::StaticClassInfo(),
        {},
        {Prop<C>("Left", TPropType::Integer, &C::Left, &C::SetLeft),
         Prop<C>("Top", TPropType::Integer, &C::Top, &C::SetTop),
         Prop<C>("Width", TPropType::Integer, &C::Width, &C::SetWidth),
         Prop<C>("Height", TPropType::Integer, &C::Height, &C::SetHeight),
         Prop<C>("Align", TPropType::Enumeration, &C::Align, &C::SetAlign, &kAlignNames)
             .WithDefault(0LL),
         Prop<C>("AlignWithMargins", TPropType::Boolean, &C::AlignWithMargins,
                 &C::SetAlignWithMargins)
             .WithDefault(false),
         Prop<C>("Visible", TPropType::Boolean, &C::Visible, &C::SetVisible).WithDefault(true),
         Prop<C>("Enabled", TPropType::Boolean, &C::Enabled, &C::SetEnabled).WithDefault(true),
         Prop<C>("Color", TPropType::Color, &C::Color, &C::SetColor),
         Prop<C>("Cursor", TPropType::Cursor, &C::Cursor, &C::SetCursor).WithDefault(0LL),
         Prop<C>("Hint", TPropType::String, &C::Hint, &C::SetHint).WithDefault(String()),
         Prop<C>("ParentShowHint", TPropType::Boolean, &C::ParentShowHint, &C::SetParentShowHint)
             .WithDefault(true),
         Prop<C>("ShowHint", TPropType::Boolean, &C::ShowHint, &C::SetShowHint)
             .StoredWhen(OwnShowHint),
         Prop<C>("DragMode", TPropType::Enumeration, &C::DragMode, &C::SetDragMode, &kDragModeNames)
             .WithDefault(0LL),
         Prop<C>("DragKind", TPropType::Enumeration, &C::DragKind, &C::SetDragKind, &kDragKindNames)
             .WithDefault(0LL),
         Prop<C>("DragCursor", TPropType::Cursor, &C::DragCursor, &C::SetDragCursor)
             .WithDefault(static_cast<long long>(crDrag)),
         SetProp<C>("Anchors", &C::Anchors, &C::SetAnchors, kAnchorNames, TAnchors{akLeft, akTop}),
         Prop<C>("ParentFont", TPropType::Boolean, &C::ParentFont, &C::SetParentFont)
             .WithDefault(true),
         FontProp(),
         FieldEvent("OnClick", &C::OnClick),
         FieldEvent("OnResize", &C::OnResize),
         FieldEvent("OnMouseDown", &C::OnMouseDown),
         FieldEvent("OnMouseMove", &C::OnMouseMove),
         FieldEvent("OnMouseUp", &C::OnMouseUp),
         FieldEvent("OnMouseWheelDown", &C::OnMouseWheelDown),
         FieldEvent("OnMouseWheelUp", &C::OnMouseWheelUp),
         FieldEvent("OnDragOver", &C::OnDragOver),
         FieldEvent("OnDragDrop", &C::OnDragDrop),
         FieldEvent("OnEndDrag", &C::OnEndDrag),
         FieldEvent("OnStartDrag", &C::OnStartDrag),
         FieldEvent("OnDblClick", &C::OnDblClick),
         FieldEvent("OnContextPopup", &C::OnContextPopup),
         FieldEvent("OnMouseEnter", &C::OnMouseEnter),
         FieldEvent("OnMouseLeave", &C::OnMouseLeave),
         FieldEvent("OnMouseWheel", &C::OnMouseWheel),
         FieldEvent("OnMouseActivate", &C::OnMouseActivate),
         FieldEvent("OnStartDock", &C::OnStartDock),
         FieldEvent("OnEndDock", &C::OnEndDock),
         Prop<C>("PopupMenu", TPropType::Component, &C::PopupMenu, &C::SetPopupMenu)
             .WithDefault(TPropValue(static_cast<TObject*>(nullptr)))},
        {},
        // A control nested in a windowed control's block takes it as its parent.
        [](TComponent* self, TComponent* container) {
            auto* parent = dynamic_cast<TWinControl*>(container);
            if (parent) static_cast<TControl*>(self)->SetParent(parent);
            return parent != nullptr;
        },
        [](const TComponent* self) -> TComponent* {
            return static_cast<const TControl*>(self)->Parent();
        }};
    return info;
}

const TClassInfo& TWinControl::StaticClassInfo() {
    using C = TWinControl;
    static const TClassInfo info{
        "TWinControl",
        &TControl::StaticClassInfo(),
        {},
        {Prop<C>("TabStop", TPropType::Boolean, &C::TabStop, &C::SetTabStop).WithDefault(false),
         Prop<C>("TabOrder", TPropType::Integer, &C::TabOrder, &C::SetTabOrder)
             .StoredWhen([](const TObject* o) {
                 return static_cast<const TWinControl*>(o)->TabOrder() >= 0;
             }),
         Prop<C>("BorderStyle", TPropType::Enumeration, &C::BorderStyle, &C::SetBorderStyle,
                 &kBorderStyleNames)
             .WithDefault(0LL),
         Prop<C>("BevelKind", TPropType::Enumeration, &C::BevelKind, &C::SetBevelKind,
                 &kBevelKindNames)
             .WithDefault(0LL),
         SetProp<C>("BevelEdges", &C::BevelEdges, &C::SetBevelEdges, kBevelEdgeNames,
                    TBevelEdges{beLeft, beTop, beRight, beBottom}),
         Prop<C>("DoubleBuffered", TPropType::Boolean, &C::DoubleBuffered, &C::SetDoubleBuffered),
         Prop<C>("ParentBackground", TPropType::Boolean, &C::ParentBackground,
                 &C::SetParentBackground)
             .WithDefault(false),
         Prop<C>("BevelInner", TPropType::Enumeration, &C::BevelInner, &C::SetBevelInner,
                 &kBevelCutNames)
             .WithDefault(static_cast<long long>(bvRaised)),
         Prop<C>("BevelOuter", TPropType::Enumeration, &C::BevelOuter, &C::SetBevelOuter,
                 &kBevelCutNames)
             .WithDefault(static_cast<long long>(bvLowered)),
         Prop<C>("BevelWidth", TPropType::Integer, &C::BevelWidth, &C::SetBevelWidth)
             .WithDefault(1LL),
         Prop<C>("BorderWidth", TPropType::Integer, &C::BorderWidth, &C::SetBorderWidth)
             .WithDefault(0LL),
         Prop<C>("DockSite", TPropType::Boolean, &C::DockSite, &C::SetDockSite).WithDefault(false),
         FieldEvent("OnDockDrop", &C::OnDockDrop),
         FieldEvent("OnDockOver", &C::OnDockOver),
         FieldEvent("OnAlignInsertBefore", &C::OnAlignInsertBefore),
         FieldEvent("OnAlignPosition", &C::OnAlignPosition),
         FieldEvent("OnKeyDown", &C::OnKeyDown),
         FieldEvent("OnKeyPress", &C::OnKeyPress),
         FieldEvent("OnKeyUp", &C::OnKeyUp),
         FieldEvent("OnEnter", &C::OnEnter),
         FieldEvent("OnExit", &C::OnExit)}};
    return info;
}

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo info{"TCustomControl", &TWinControl::StaticClassInfo()};
    return info;
}

// ---------------------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Any change of the font, also through Font().SetName(...), reaches the control.
    FFont.OnChange = TNotifyEvent::FromFunction([this](TObject*) { FontObjectChanged(); });
}

TControl::~TControl() {
    DragControlDestroyed(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
    // While a description is read the parent's font may not be final yet: Loaded takes it.
    if (FParentFont && FParent && !Loading()) TakeParentFont();
    ParentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    const TObjectGuard<TControl> alive(this);
    BoundsChanged(); // may end in OnResize, which may free this control
    // An aligned control that is moved by hand goes back to its place.
    if (alive && FParent && FAlign != alNone) FParent->Realign();
}

void TControl::BoundsChanged() {}

TRect TControl::ClientRect() const {
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientWidth(int v) {
    SetWidth(FWidth - ClientWidth() + v);
}

void TControl::SetClientHeight(int v) {
    SetHeight(FHeight - ClientHeight() + v);
}

TPoint TControl::ClientToScreen(TPoint p) const {
    if (auto* self = dynamic_cast<const TWinControl*>(this); self && self->Host())
        return ToTPoint(self->Host()->mapToGlobal(self->Host()->ClientOrigin() + ToQPoint(p)));
    TPoint inParent = {p.X + FLeft, p.Y + FTop};
    if (auto* self = dynamic_cast<const TWinControl*>(this)) {
        const TRect insets = self->NonClientInsets();
        inParent = {inParent.X + insets.Left, inParent.Y + insets.Top};
    }
    return FParent ? FParent->ClientToScreen(inParent) : inParent;
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint origin = ClientToScreen({0, 0});
    return {p.X - origin.X, p.Y - origin.Y};
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetEnabled(bool v) {
    FEnabled = v;
}

void TControl::SetAlign(TAlign v) {
    if (v == FAlign) return;
    FAlign = v;
    if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors v) {
    FAnchors = v;
}

void TControl::SetAlignWithMargins(bool v) {
    if (v == FAlignWithMargins) return;
    FAlignWithMargins = v;
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Invalidate();
}

void TControl::SetCursor(TCursor v) {
    FCursor = v;
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->Host()) {
        if (v == crDefault)
            self->Host()->unsetCursor();
        else
            self->Host()->setCursor(HostCursor(v));
    }
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    // The menu may belong to another owner and go first.
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetCaption(const String& v) {
    if (v == FCaption) return;
    FCaption = v;
    Invalidate();
}

// Graphic controls have no window of their own: they repaint through the parent's.
void TControl::Invalidate() {
    if (FParent) FParent->InvalidateRect(BoundsRect());
}

void TControl::InvalidateRect(const TRect& r) {
    if (FParent) {
        TRect inParent = r;
        OffsetRect(inParent, FLeft, FTop);
        FParent->InvalidateRect(inParent);
    }
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

bool TControl::ShowHint() const {
    return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint;
}

void TControl::SetShowHint(bool v) {
    FShowHint = v;
    FParentShowHint = false;
}

void TControl::SetParentShowHint(bool v) {
    // Leaving the parent keeps the value it gave until one of the control's own is set.
    if (!v && FParentShowHint) FShowHint = ShowHint();
    FParentShowHint = v;
}

bool TControl::GetHintAt(TPoint, String& hint, TRect& hintRect) {
    if (!ShowHint() || FHint.empty()) return false;
    hint = FHint;
    hintRect = ClientRect();
    return true;
}

void TControl::Click() {
    OnClick(this);
}

void TControl::DblClick() {
    OnDblClick(this);
}

void TControl::Resize() {
    OnResize(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    TObjectGuard<TControl> self(this);
    OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled || !self) return true;
    return wheelDelta > 0 ? DoMouseWheelUp(shift, mousePos) : DoMouseWheelDown(shift, mousePos);
}

void TControl::MouseLeave() {}

void TControl::DoMouseEnter() {
    OnMouseEnter(this);
}

void TControl::DoMouseLeave() {
    OnMouseLeave(this);
}

bool TControl::DoContextPopup(TPoint mousePos) {
    bool handled = false;
    OnContextPopup(this, mousePos, handled);
    return handled;
}

void TControl::FontChanged() {
    Invalidate();
}

void TControl::SetParentFont(bool v) {
    if (v == FParentFont) return;
    FParentFont = v;
    if (v && FParent && !Loading()) TakeParentFont();
}

void TControl::TakeParentFont() {
    FFont.Assign(&FParent->Font());
    FParentFont = true; // the assignment made it look like a font of its own
}

void TControl::FontObjectChanged() {
    FParentFont = false;
    FontChanged();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : std::vector<TControl*>(self->FControls))
            if (child->FParentFont) child->TakeParentFont();
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Parents are loaded before their children, so the parent's font is final here.
    if (FParentFont && FParent) TakeParentFont();
}

// ---------------------------------------------------------------------------------------
// TWinControl: window lifetime

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    ReleaseAccessible();
    // Children go first: their windows live inside ours.
    while (!FControls.empty())
        Free(FControls.back());
    if (Parent()) Parent()->RemoveControl(this);
    DestroyWnd();
}

void TWinControl::HandleNeeded() {
    if (FHost) return;
    if (Parent()) Parent()->HandleNeeded();
    // The parent's new window brings its visible children's windows along, this one's too.
    if (FHost) return;
    CreateHandle();
}

void TWinControl::CreateHandle() {
    // A new window lays out and shows, and the handlers that run may free this control.
    const TObjectGuard<TWinControl> alive(this);
    CreateWnd();
    if (!alive) return;
    // A visible child of a control with a window has a window too.
    for (size_t i = 0; i < FControls.size(); ++i) {
        if (auto* win = dynamic_cast<TWinControl*>(FControls[i]); win && win->Visible())
            win->HandleNeeded();
        if (!alive) return;
    }
    ShowHostIfDue();
    if (!alive) return;
    // Qt puts a new window last in the focus chain; tab order puts it back in its place.
    if (Parent() && Parent()->FHost)
        Parent()->ApplyTabOrder();
    else
        ApplyTabOrder();
}

void TWinControl::CreateWnd() {
    QWidget* parentWidget = Parent() ? Parent()->FHost : FParentWindow;
    FHost = new TWindowHost(this, parentWidget);
    FHost->setEnabled(Enabled());
    FHost->setFocusPolicy(FTabStop ? Qt::TabFocus : Qt::NoFocus);
    if (Cursor() != crDefault) FHost->setCursor(HostCursor(Cursor()));
    SyncHostGeometry();
    for (int bar : {SB_HORZ, SB_VERT})
        FHost->ApplyScrollInfo(bar);
    FHost->LayoutFrame();
    FHost->ReportClientSizeSilently();
}

void TWinControl::DestroyWnd() {
    if (!FHost) return;
    // A handler may destroy the control, whose destructor then takes the window.
    TObjectGuard<TWinControl> self(this);
    TMessage message;
    message.Msg = WM_DESTROY;
    WndProc(message);
    if (!self || !FHost) return;
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyWnd();
    TWindowHost* host = FHost;
    FHost = nullptr;
    host->Detach();
    // Under a handler of the program, events of this window (or of one inside it) are
    // still running: it goes once the event loop is back, unless its parent takes it first.
    DeleteHostWindow(host);
}

TAccessibleClient* TWinControl::AccessibleClient() {
    if (!FAccessible && !FAccessibleReleased) FAccessible = CreateAccessibleClient();
    return FAccessible.get();
}

void TWinControl::NotifyAccessible(TAccessibleChange change, TObject* item) {
    if (FHost && !FAccessibleReleased) FHost->NotifyAccessible(change, item);
}

void TWinControl::ReleaseAccessible() {
    FAccessibleReleased = true;
    if (FHost) FHost->ForgetAccessibleItems();
    FAccessible.reset();
}

void TWinControl::RecreateWnd() {
    if (!FHost) return;
    DestroyWnd();
    HandleNeeded();
}

void TWinControl::SetParentWindow(QWidget* window) {
    FParentWindow = window;
    if (!FHost || Parent()) return;
    FHost->setParent(window); // hides it, as Qt does with every reparented widget
    SyncHostGeometry();
    ShowHostIfDue();
}

void TWinControl::ShowHostIfDue() {
    if (FHost) FHost->setVisible(Visible());
}

void TWinControl::SyncHostGeometry() {
    if (!FHost) return;
    QPoint pos(Left(), Top());
    if (Parent() && Parent()->FHost) pos += Parent()->FHost->ClientOrigin();
    FHost->setGeometry(QRect(pos, QSize(Width(), Height())));
}

// ---------------------------------------------------------------------------------------
// TWinControl: children and alignment

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    control->FParent = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        if (win->InTabOrder()) FTabList.push_back(win);
        if (win->FHost) {
            // Moving a window between parents: build it again inside the new one.
            win->DestroyWnd();
        }
        if (FHost && win->Visible()) win->HandleNeeded();
    }
    if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    std::erase_if(FTabList, [control](const TWinControl* win) { return win == control; });
    control->FParent = nullptr;
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FHost && !win->Destroying())
        win->DestroyWnd();
    if (control->Align() != alNone && !Destroying()) Realign();
}

// Children that are not aligned follow the edges they are anchored to; anchored to
// neither edge of a direction, they keep their place in the middle.
void TWinControl::ApplyAnchors(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    auto follow = [](int& pos, int& size, bool near, bool far, int delta) {
        if (near && far)
            size += delta;
        else if (far)
            pos += delta;
        else if (!near)
            pos += delta / 2;
    };
    for (TControl* c : FControls) {
        const TAnchors a = c->Anchors();
        if (c->Align() != alNone || a == TAnchors{akLeft, akTop}) continue;
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        follow(left, width, a.Contains(akLeft), a.Contains(akRight), dx);
        follow(top, height, a.Contains(akTop), a.Contains(akBottom), dy);
        c->SetBounds(left, top, width, height);
    }
}

void TWinControl::Realign() {
    if (FAligning || Destroying()) return;
    FAligning = true;
    AlignControls();
    FAligning = false;
}

void TWinControl::AlignControls() {
    TRect space = ClientRect();
    // The classic order: top, bottom, left, right, then what fills the rest; within a
    // kind, by current position so that users' arrangement is kept.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> row;
        for (TControl* c : FControls)
            if (c->Align() == kind && c->Visible()) row.push_back(c);
        auto key = [kind](TControl* c) {
            switch (kind) {
            case alTop:
                return c->Top();
            case alBottom:
                return -(c->Top() + c->Height());
            case alLeft:
                return c->Left();
            case alRight:
                return -(c->Left() + c->Width());
            default:
                return 0;
            }
        };
        std::stable_sort(row.begin(), row.end(),
                         [&](TControl* a, TControl* b) { return key(a) < key(b); });
        for (TControl* c : row) {
            const int m = c->AlignWithMargins() ? kAlignMargin : 0;
            const int w = c->Width(), h = c->Height();
            const int spaceW = space.Width() - 2 * m, spaceH = space.Height() - 2 * m;
            switch (kind) {
            case alTop:
                c->SetBounds(space.Left + m, space.Top + m, spaceW, h);
                space.Top += h + 2 * m;
                break;
            case alBottom:
                c->SetBounds(space.Left + m, space.Bottom - m - h, spaceW, h);
                space.Bottom -= h + 2 * m;
                break;
            case alLeft:
                c->SetBounds(space.Left + m, space.Top + m, w, spaceH);
                space.Left += w + 2 * m;
                break;
            case alRight:
                c->SetBounds(space.Right - m - w, space.Top + m, w, spaceH);
                space.Right -= w + 2 * m;
                break;
            default:
                c->SetBounds(space.Left + m, space.Top + m, spaceW, spaceH);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// TWinControl: geometry and frame

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = std::max(width, 0) != Width() || std::max(height, 0) != Height();
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    // Each step below may run handlers (OnResize, the children's) that free this control.
    const TObjectGuard<TWinControl> alive(this);
    TControl::SetBounds(left, top, width, height);
    if (!resized || !alive) return;
    if (FHost) {
        TMessage message;
        message.Msg = WM_SIZE;
        WndProc(message);
        if (!alive) return;
    }
    if (!Loading()) ApplyAnchors(ClientWidth() - clientWidth, ClientHeight() - clientHeight);
    if (!alive) return;
    Realign();
    if (alive && FHost) {
        FHost->LayoutFrame();
        FHost->ReportClientSize();
    }
}

void TWinControl::BoundsChanged() {
    SyncHostGeometry();
}

// A size set from outside becomes the control's; SetBounds reports the new client size.
void TWinControl::HostResized(int width, int height) {
    if (width != Width() || height != Height())
        SetBounds(Left(), Top(), width, height);
    else if (FHost)
        FHost->ReportClientSize();
}

TRect TWinControl::NonClientInsets() const {
    TRect insets;
    if (FBorderStyle == bsSingle) insets = {kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
    if (FBevelKind != bkNone) {
        insets.Left += FBevelEdges.Contains(beLeft) ? kBevelWidth : 0;
        insets.Top += FBevelEdges.Contains(beTop) ? kBevelWidth : 0;
        insets.Right += FBevelEdges.Contains(beRight) ? kBevelWidth : 0;
        insets.Bottom += FBevelEdges.Contains(beBottom) ? kBevelWidth : 0;
    }
    if (FScrollVisible[SB_VERT]) insets.Right += kScrollBarSize;
    if (FScrollVisible[SB_HORZ]) insets.Bottom += kScrollBarSize;
    return insets;
}

TRect TWinControl::ClientRect() const {
    const TRect insets = NonClientInsets();
    return Rect(0, 0, std::max(0, Width() - insets.Left - insets.Right),
                std::max(0, Height() - insets.Top - insets.Bottom));
}

// A new frame needs a new window, and the children fit the new client area. Making the
// window runs handlers that may free this control.
void TWinControl::FrameChanged() {
    const TObjectGuard<TWinControl> alive(this);
    RecreateWnd();
    if (alive) Realign();
}

void TWinControl::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    FrameChanged();
}

void TWinControl::SetBevelKind(TBevelKind v) {
    if (v == FBevelKind) return;
    FBevelKind = v;
    FrameChanged();
}

void TWinControl::SetBevelEdges(TBevelEdges v) {
    if (v == FBevelEdges) return;
    FBevelEdges = v;
    FrameChanged();
}

void TWinControl::SetVisible(bool v) {
    TControl::SetVisible(v);
    if (v && !FHost && (!Parent() || Parent()->FHost)) HandleNeeded();
    ShowHostIfDue();
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    if (!FHost) return;
    // Qt walks the windows inside while the focus leaving them runs handlers that may
    // destroy some: they go once the walk is done.
    const THostDeliveryScope delivery;
    FHost->setEnabled(v);
}

// ---------------------------------------------------------------------------------------
// TWinControl: scroll bars

void TWinControl::SetScrollInfo(int bar, const TScrollInfo& info, bool redraw) {
    TScrollInfo& s = FScroll[bar == SB_VERT ? SB_VERT : SB_HORZ];
    if (info.fMask & SIF_RANGE) {
        s.nMin = info.nMin;
        s.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) s.nPage = info.nPage;
    if (info.fMask & SIF_POS) s.nPos = info.nPos;
    // As on the platform, the position stays within the range less one page.
    const int page = static_cast<int>(s.nPage);
    const int highest = std::max(s.nMin, s.nMax - std::max(page - 1, 0));
    s.nPos = std::clamp(s.nPos, s.nMin, highest);
    if (FHost) {
        FHost->ApplyScrollInfo(bar);
        if (redraw) FHost->update();
    }
}

bool TWinControl::GetScrollInfo(int bar, TScrollInfo& info) const {
    const unsigned mask = info.fMask;
    info = FScroll[bar == SB_VERT ? SB_VERT : SB_HORZ];
    info.fMask = mask;
    return true;
}

void TWinControl::ShowScrollBar(int bar, bool show) {
    bar = bar == SB_VERT ? SB_VERT : SB_HORZ;
    if (FScrollVisible[bar] == show) return;
    FScrollVisible[bar] = show;
    Realign();
    if (FHost) {
        FHost->LayoutFrame();
        FHost->InvalidateAll();
        // The client area changed size: the control hears it as a resize.
        FHost->ReportClientSize();
    }
}

bool TWinControl::ScrollBarVisible(int bar) const {
    return FScrollVisible[bar == SB_VERT ? SB_VERT : SB_HORZ];
}

void TWinControl::SetScrollPos(int bar, int pos, bool redraw) {
    TScrollInfo info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(bar, info, redraw);
}

int TWinControl::GetScrollPos(int bar) const {
    return FScroll[bar == SB_VERT ? SB_VERT : SB_HORZ].nPos;
}

// ---------------------------------------------------------------------------------------
// TWinControl: painting and focus

void TWinControl::Invalidate() {
    if (FHost) FHost->InvalidateAll();
}

void TWinControl::InvalidateRect(const TRect& r) {
    if (FHost) FHost->InvalidateClient(ToQRect(r));
}

void TWinControl::Update() {
    if (FHost) FHost->UpdateNow();
}

// A window without painting of its own shows its colour.
void TWinControl::PaintWindow(QPainter& painter) {
    painter.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), HostColor(Color()));
}

bool TWinControl::Focused() const {
    return FHost && FHost->hasFocus();
}

bool TWinControl::CanFocus() const {
    for (const TWinControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    HandleNeeded();
    FHost->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool v) {
    FTabStop = v;
    if (!FHost) return;
    FHost->setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
    // Qt leaves windows that cannot take the focus out of tab order changes.
    if (Parent()) Parent()->ApplyTabOrder();
}

// ---------------------------------------------------------------------------------------
// TWinControl: tab order

int TWinControl::TabOrder() const {
    if (FLoadedTabOrder >= 0) return FLoadedTabOrder;
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int v) {
    // Placed one by one as they are read, later controls would push earlier ones aside.
    if (Loading()) {
        FLoadedTabOrder = v;
        return;
    }
    TWinControl* parent = Parent();
    if (!parent || !InTabOrder()) return;
    auto& list = parent->FTabList;
    std::erase(list, this);
    const int count = static_cast<int>(list.size());
    list.insert(list.begin() + (v < 0 || v > count ? count : v), this);
    parent->ApplyTabOrder();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    PlaceLoadedTabOrders();
    // A parent that was not loaded with it leaves the placing to this control.
    if (FLoadedTabOrder >= 0) {
        const int order = FLoadedTabOrder;
        FLoadedTabOrder = -1;
        SetTabOrder(order);
    }
}

// Children read with a tab order take that place; the others fill the gaps in the order
// they had.
void TWinControl::PlaceLoadedTabOrders() {
    const int count = static_cast<int>(FTabList.size());
    std::vector<TWinControl*> placed(count, nullptr);
    std::vector<TWinControl*> rest;
    bool any = false;
    for (TWinControl* child : FTabList) {
        const int order = child->FLoadedTabOrder;
        child->FLoadedTabOrder = -1;
        if (order >= 0 && order < count && !placed[order]) {
            placed[order] = child;
            any = true;
        } else {
            rest.push_back(child);
        }
    }
    if (!any) return;
    auto next = rest.begin();
    for (TWinControl*& slot : placed)
        if (!slot) slot = *next++;
    FTabList = std::move(placed);
    ApplyTabOrder();
}

void TWinControl::ApplyTabOrder() {
    std::vector<QWidget*> windows;
    CollectTabWindows(windows);
    for (size_t i = 1; i < windows.size(); ++i)
        QWidget::setTabOrder(windows[i - 1], windows[i]);
}

// Qt chains only windows that can take the focus; a child's own children come right
// after it.
void TWinControl::CollectTabWindows(std::vector<QWidget*>& windows) const {
    for (const TWinControl* child : FTabList) {
        if (!child->FHost) continue;
        if (child->FHost->focusPolicy() != Qt::NoFocus) windows.push_back(child->FHost);
        child->CollectTabWindows(windows);
    }
}

// ---------------------------------------------------------------------------------------
// TWinControl: default handlers

void TWinControl::RequestMouseLeave() {
    if (FHost) FHost->RequestMouseLeave();
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) {
    OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    OnKeyPress(this, key);
}

void TWinControl::KeyUp(unsigned short& key, TShiftState shift) {
    OnKeyUp(this, key, shift);
}

// Controls show where the keyboard focus is, so gaining or losing it repaints.
void TWinControl::DoEnter() {
    Invalidate();
    OnEnter(this);
}

void TWinControl::DoExit() {
    Invalidate();
    OnExit(this);
}

void TWinControl::WMVScroll(int, int) {}

void TWinControl::WMHScroll(int, int) {}

// ---------------------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

namespace {
// Qt paints widgets into its backing store, off the screen already (and a grab or a
// render into an image too): a back buffer of our own would only add a copy. Only a
// widget painted straight on the screen needs one.
bool PaintsOnScreen(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device && device->devType() == QInternal::Widget &&
           static_cast<const QWidget*>(device)->testAttribute(Qt::WA_PaintOnScreen);
}
} // namespace

void TCustomControl::PaintWindow(QPainter& painter) {
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    // A draw hook may free the control, its canvas with it; Paint may throw. Either way
    // the canvas, if still there, lets go of the painter.
    const TObjectGuard<TCustomControl> self(this);
    auto paintOn = [this, &client, &self](QPainter& target) {
        // Erasing the background first, as the platform's paint cycle does.
        target.fillRect(client, HostColor(Color()));
        FCanvas.BeginPaint(&target);
        struct TEndPaint {
            const TObjectGuard<TCustomControl>& control;
            ~TEndPaint() {
                if (control) control->Canvas().EndPaint();
            }
        } endPaint{self};
        FCanvas.Font().Assign(&Font());
        FCanvas.Brush().SetColor(Color());
        Paint();
    };
    if (!DoubleBuffered() || !PaintsOnScreen(painter)) {
        paintOn(painter);
        return;
    }
    // The back buffer keeps partly drawn frames off the screen; made at the screen's
    // density, it is copied without a scale.
    const qreal ratio = painter.device()->devicePixelRatio();
    QImage buffer(client.size() * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter back(&buffer);
        if (painter.hasClipping()) back.setClipRegion(painter.clipRegion());
        paintOn(back);
    }
    painter.drawImage(0, 0, buffer);
}

// ---------------------------------------------------------------------------------------

QWidget* ControlWidget(TWinControl* control) {
    control->HandleNeeded();
    return control->Host();
}
