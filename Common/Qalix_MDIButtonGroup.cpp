// TMDIButtonGroup: placement, the bookkeeping between buttons and child windows, the
// click, the operations on all children, the height rule and the property table.
#include "Qalix_MDIButtonGroup.h"

#include "Forms.h"
#include "GraphUtil.h"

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

std::unique_ptr<TNotifyEvent> SaveHandler(const TNotifyEvent& handler) {
    if (!handler) return nullptr;
    return std::make_unique<TNotifyEvent>(handler);
}

// Buttons added through the inherited Items have no entries: they lie beyond the lists.
TNotifyEvent SavedAt(const std::vector<std::unique_ptr<TNotifyEvent>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return {};
    return *list[index];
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
    for (int i = 0; i < Items()->Count(); ++i) {
        TForm* child = ButtonChild(i);
        if (!child) continue;
        if (child->OnActivate.Target() == this) child->OnActivate = SavedAt(FActivateList, i);
        if (child->OnDestroy.Target() == this) child->OnDestroy = SavedAt(FDestroyList, i);
        child->RemoveFreeNotification(this);
    }
    FActivateList.clear();
    FDestroyList.clear();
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
    FActivateList.push_back(SaveHandler(child->OnActivate));
    FDestroyList.push_back(SaveHandler(child->OnDestroy));
    child->SetHint(hint);
    child->OnActivate = TNotifyEvent::Of<&TMDIButtonGroup::DoChildActivate>(this);
    child->OnDestroy = TNotifyEvent::Of<&TMDIButtonGroup::DoChildDestroy>(this);
    // Lets the bar forget a child that goes without running the handler installed here.
    child->FreeNotification(this);
    SetItemIndex(Items()->Count() - 1);
    Invalidate();
    ScrollIntoView(ItemIndex());
}

void TMDIButtonGroup::RemoveButton(int index) {
    if (index < static_cast<int>(FActivateList.size())) {
        FActivateList.erase(FActivateList.begin() + index);
        FDestroyList.erase(FDestroyList.begin() + index);
    }
    Items()->Delete(index);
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
    // Only a sender that has a button may run a saved handler: another selection must not
    // lend it someone else's.
    const int index = GetChildIndex(As<TCustomForm>(sender));
    if (index < 0) return;
    SetItemIndex(index);
    if (ItemIndex() < 0) return;
    if (const TNotifyEvent saved = SavedAt(FActivateList, ItemIndex()))
        saved(ButtonChild(ItemIndex()));
    ScrollIntoView(ItemIndex());
    FOnChange(this);
}

// The child's destruction must go on whatever its own handler or OnChange raises.
void TMDIButtonGroup::DoChildDestroy(TObject* sender) {
    try {
        const int index = GetChildIndex(As<TCustomForm>(sender));
        if (index >= 0) {
            try {
                if (const TNotifyEvent saved = SavedAt(FDestroyList, index)) saved(sender);
            } catch (...) {
            }
            RemoveButton(index);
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
    // Normally DoChildDestroy has removed the button already; this catches a child whose
    // OnDestroy was reassigned behind the bar's back.
    for (int i = 0; i < Items()->Count(); ++i)
        if (static_cast<TComponent*>(ButtonChild(i)) == component) {
            RemoveButton(i);
            return;
        }
}

// ---------------------------------------------------------------------------------------
// Click and operations on all children

void TMDIButtonGroup::ClickButton(int index) {
    SetItemIndex(index);
    if (TForm* child = ButtonChild(ItemIndex())) {
        // Activation runs the child's OnActivate, hence DoChildActivate, before returning.
        child->SetFocus();
        child->BringToFront();
        if (child->WindowState() == wsMinimized) child->SetWindowState(wsNormal);
    }
    TButtonGroupEx::ClickButton(index);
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
        delete child;
    }
}

// ---------------------------------------------------------------------------------------
// Layout

int TMDIButtonGroup::FrameAllowance() const {
    if (BorderStyle() == bsSingle) return 6;
    int allowance = 2;
    if (BevelKind() != bkNone) {
        if (BevelEdges().Contains(beTop)) allowance += 2;
        if (BevelEdges().Contains(beBottom)) allowance += 2;
    }
    return allowance;
}

// One row with scrolling, or every row when AutoSize is on. The height change lays the
// bar out again, which settles at the same height.
void TMDIButtonGroup::LayoutChanged() {
    TButtonGroupEx::LayoutChanged();
    int perRow = 1;
    if (!ButtonOptions().Contains(gboFullSize)) perRow = std::max(1, ClientWidth() / ButtonWidth());
    if (AutoSize()) {
        ShowScrollBar(SB_VERT, false);
        const int count = Items()->Count();
        const int rows = count / perRow + (count % perRow != 0 ? 1 : 0);
        SetHeight(rows * ButtonHeight() + FrameAllowance());
        return;
    }
    SetHeight(ButtonHeight() + FrameAllowance());
    // The base's scroll range must match the height just set.
    TButtonGroupEx::LayoutChanged();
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
