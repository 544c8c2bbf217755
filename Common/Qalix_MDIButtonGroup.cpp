// TMDIButtonGroup: placement, the bookkeeping between buttons and child windows, the
// click, the operations on all children, the height rule and the property table.
#include "Qalix_MDIButtonGroup.h"

#include "Forms.h"
#include "GraphUtil.h"
#include "ObjectGuard.h"

namespace {

constexpr const char* AboutText =
    "TMDIButtonGroup 1.2 - window bar for MDI applications. Copyright (c) the Qalix control "
    "makers.";

// Runs before the base is constructed, so that a refused bar never comes into being.
TComponent* CheckPlacement(TComponent* owner) {
    auto* form = As<TCustomForm>(owner);
    if (!form) throw Exception("MDIButtonGroup can be put only on Form.");
    if (form->FormStyle() != fsMDIForm)
        throw Exception("MDIButtonGroup can be put only on MDIForm.");
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (As<TMDIButtonGroup>(form->Components(i)))
            throw Exception("Only one MDIButtonGroup can be put on MDIForm.");
    return owner;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction and destruction

TMDIButtonGroup::TMDIButtonGroup(TComponent* owner)
    : TButtonGroupEx(CheckPlacement(owner)), FAbout(AboutText) {
    SetHotButtonColor(0xEFD3C6);
    SetSelectedButtonColor(clInfoBk);
    SetRegularButtonColor(GetHighLightColor(clBtnFace, 15));
    SetButtonWidth(100);
    SetButtonHeight(22);
    SetHeight(22);
    SetBorderStyle(bsNone);
    // The selection logic depends on gboGroupStyle: without it there is no ItemIndex.
    SetButtonOptions({gboGroupStyle, gboShowCaptions});
    SetShowHint(true);
}

TMDIButtonGroup::~TMDIButtonGroup() {
    ReleaseAccessible();
    for (THookedChild& hooked : FHooked) {
        TCustomForm* child = hooked.Child;
        if (child->OnActivate.Target() == this) child->OnActivate = hooked.SavedActivate;
        if (child->OnDestroy.Target() == this) child->OnDestroy = hooked.SavedDestroy;
        child->RemoveFreeNotification(this);
    }
    FHooked.clear();
    SetPopupMenu(nullptr);
}

TCustomForm* TMDIButtonGroup::Frame() const {
    return As<TCustomForm>(Owner());
}

// ---------------------------------------------------------------------------------------
// Buttons and children

void TMDIButtonGroup::AddButton(TForm* child, int imageIndex, const String& hint) {
    if (!child || GetChildIndex(child) >= 0) return;
    TGrpButtonItem* item = Items()->Add();
    item->SetCaption(child->Caption());
    item->SetHint(hint);
    item->SetImageIndex(imageIndex);
    item->SetData(static_cast<TCustomForm*>(child));
    child->SetHint(hint);
    // A child whose button was deleted directly is still hooked: it keeps its first record.
    if (!FindHooked(child)) {
        FHooked.push_back({child, child->OnActivate, child->OnDestroy});
        child->OnActivate = TNotifyEvent::Of<&TMDIButtonGroup::DoChildActivate>(this);
        child->OnDestroy = TNotifyEvent::Of<&TMDIButtonGroup::DoChildDestroy>(this);
        // Lets the bar forget a child that goes without running the handler installed here.
        child->FreeNotification(this);
    }
    SetItemIndex(Items()->Count() - 1);
    Invalidate();
    ScrollIntoView(ItemIndex());
}

const TMDIButtonGroup::THookedChild* TMDIButtonGroup::FindHooked(const TObject* child) const {
    for (const THookedChild& hooked : FHooked)
        if (hooked.Child == child) return &hooked;
    return nullptr;
}

// The child is going: forget it and drop its button.
void TMDIButtonGroup::Unhook(const TCustomForm* child) {
    std::erase_if(FHooked, [child](const THookedChild& hooked) { return hooked.Child == child; });
    if (const int index = GetChildIndex(child); index >= 0) Items()->Delete(index);
}

int TMDIButtonGroup::GetChildIndex(const TCustomForm* child) const {
    if (!child) return -1;
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Items(i)->Data() == child) return i;
    return -1;
}

TForm* TMDIButtonGroup::ButtonChild(int index) const {
    if (index < 0 || index >= Items()->Count()) return nullptr;
    return static_cast<TForm*>(static_cast<TCustomForm*>(Items()->Items(index)->Data()));
}

int TMDIButtonGroup::MDIChildCount() const {
    int count = 0;
    for (int i = 0; i < Items()->Count(); ++i)
        if (ButtonChild(i)) ++count;
    return count;
}

int TMDIButtonGroup::MinimizedCount() const {
    int count = 0;
    for (int i = 0; i < Items()->Count(); ++i)
        if (TForm* child = ButtonChild(i); child && child->WindowState() == wsMinimized) ++count;
    return count;
}

void TMDIButtonGroup::DoChildActivate(TObject* sender) {
    const THookedChild* hooked = FindHooked(sender);
    if (!hooked) return;
    // A copy: the handler may change the bar's records.
    const TNotifyEvent saved = hooked->SavedActivate;
    const int index = GetChildIndex(hooked->Child);
    if (index < 0) {
        // Its button was deleted: the child still gets its own handler.
        saved(sender);
        return;
    }
    SetItemIndex(index);
    if (ItemIndex() < 0) return;
    TObjectGuard<TMDIButtonGroup> self(this);
    saved(sender);
    if (!self) return;
    ScrollIntoView(ItemIndex());
    FOnChange(this);
}

// The child's destruction must go on whatever its own handler or OnChange raises.
void TMDIButtonGroup::DoChildDestroy(TObject* sender) {
    TObjectGuard<TMDIButtonGroup> self(this);
    try {
        if (const THookedChild* hooked = FindHooked(sender)) {
            auto* child = hooked->Child;
            try {
                const TNotifyEvent saved = hooked->SavedDestroy;
                saved(sender);
            } catch (...) {
            }
            if (!self) return;
            Unhook(child);
        }
        TCustomForm* frame = Frame();
        SetItemIndex(GetChildIndex(frame ? frame->ActiveMDIChild() : nullptr));
        FOnChange(this);
    } catch (...) {
    }
}

void TMDIButtonGroup::Notification(TComponent* component, TOperation operation) {
    TButtonGroupEx::Notification(component, operation);
    if (operation != opRemove) return;
    // Normally DoChildDestroy has unhooked the child already; this catches a child whose
    // OnDestroy was reassigned behind the bar's back, or that was deleted without it.
    if (const THookedChild* hooked = FindHooked(component)) Unhook(hooked->Child);
}

// ---------------------------------------------------------------------------------------
// Click and operations on all children

// Activation runs the child's OnActivate, hence DoChildActivate and OnChange, before
// returning; any of these, and the click's own handler, may free the bar or the child.
void TMDIButtonGroup::ClickButton(int index) {
    TObjectGuard<TMDIButtonGroup> self(this);
    SetItemIndex(index);
    if (TObjectGuard<TForm> child(ButtonChild(ItemIndex())); child) {
        child->SetFocus();
        if (!self) return;
        if (child) child->BringToFront();
        if (child && child->WindowState() == wsMinimized) child->SetWindowState(wsNormal);
        if (!self) return;
    }
    TButtonGroupEx::ClickButton(index);
    if (!self) return;
    UpdateButton(ItemIndex());
    FOnChange(this);
}

// Children are visited from the last in focus order to the first: acting on one never
// moves those before it.
void TMDIButtonGroup::MinimizeAll() {
    TCustomForm* frame = Frame();
    if (!frame) return;
    for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
        if (i < frame->MDIChildCount()) frame->MDIChildren(i)->SetWindowState(wsMinimized);
    frame->ArrangeIcons();
}

void TMDIButtonGroup::CloseAll() {
    TCustomForm* frame = Frame();
    if (!frame) return;
    for (int i = frame->MDIChildCount() - 1; i >= 0; --i)
        if (i < frame->MDIChildCount()) frame->MDIChildren(i)->Close();
}

void TMDIButtonGroup::DestroyAll() {
    TCustomForm* frame = Frame();
    if (!frame) return;
    // One variable for all children: what a handler leaves in it reaches the next one.
    TCloseAction action = caFree;
    for (int i = frame->MDIChildCount() - 1; i >= 0; --i) {
        if (i >= frame->MDIChildCount()) continue;
        TCustomForm* child = frame->MDIChildren(i);
        if (child->OnClose) child->OnClose(child, action);
        Free(child);
    }
}

// ---------------------------------------------------------------------------------------
// Layout

// One row with scrolling, or every row when AutoSize is on (the base sizes that). The
// height change lays the bar out again, which settles at the same height.
void TMDIButtonGroup::LayoutChanged() {
    // OnResize runs on the way, and may free the bar.
    const TObjectGuard<TMDIButtonGroup> alive(this);
    TButtonGroupEx::LayoutChanged();
    if (!alive || AutoSize()) return;
    SetHeight(HeightForRows(1));
    // The base's scroll range must match the height just set.
    if (alive) TButtonGroupEx::LayoutChanged();
}

// ---------------------------------------------------------------------------------------
// Property table

const TClassInfo& TMDIButtonGroup::StaticClassInfo() {
    using C = TMDIButtonGroup;
    static const TClassInfo info{"TMDIButtonGroup",
                                 &TButtonGroupEx::StaticClassInfo(),
                                 [](TComponent* owner) { return new TMDIButtonGroup(owner); },
                                 {
                                     ReadOnlyProp<C>("About", TPropType::String, &C::About),
                                     EventProp<C>("OnChange", &C::OnChange, &C::SetOnChange),
                                 }};
    return info;
}

void RegisterMDIButtonGroupClasses() {
    RegisterClass(TMDIButtonGroup::StaticClassInfo());
}
