// TCategoryButtonsEx in-place editing: the editor (TInplaceEdit), starting an edit and
// asking leave for it, where the editor goes, the window messages that end an edit,
// and its end by commit or cancel.
//
// An edit ends in one place, StopEditing, which hides the editor before it calls the
// host: a handler may start the next edit, delete the item or the control.
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryUndo.h"

#include "ObjectGuard.h"

using TControlGuard = TObjectGuard<TCategoryButtonsEx>;

// ---------------------------------------------------------------------------------------
// The editor

TInplaceEdit::TInplaceEdit(TCategoryButtonsEx* owner) : TCustomEdit(owner), FOwnerButtons(owner) {
    SetVisible(false); // shown by the first StartEdit
    SetParent(owner);
    SetTabStop(false);
    SetBorderStyle(bsNone);
    SetDoubleBuffered(false);
}

void TInplaceEdit::StartEdit(TBaseItem* item, const TRect& rect, TColor color, const String& text) {
    FEditedItem = item;
    // A button's editor is framed; a category's sits flush in its header.
    SetBorderStyle(dynamic_cast<TButtonItem*>(item) ? bsSingle : bsNone);
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    SetVisible(true); // makes the window, above the control's content
    SetTextMargins();
    if (FOwnerButtons->Focused()) SetFocus();
    SetColor(color);
    SetText(text);
    SelectAll();
}

void TInplaceEdit::HideEditor() {
    FEditedItem = nullptr;
    // The control keeps the keyboard focus the editor had; the focus moves before the
    // window goes, so that the window system does not pass it on elsewhere.
    if (Focused() && FOwnerButtons->CanFocus()) FOwnerButtons->SetFocus();
    SetVisible(false);
    DestroyWnd();
}

void TInplaceEdit::SetTextMargins() {
    SetFormatRect(Rect(2, 2, Width() - 2, Height()));
    ScrollCaret();
}

// The focus leaving, cancel mode and the wheel belong to the control: they end the edit
// there, and the wheel then scrolls the control.
void TInplaceEdit::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_MOUSEWHEEL:
        message.Pos = FOwnerButtons->ScreenToClient(ClientToScreen(message.Pos));
        [[fallthrough]];
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        FOwnerButtons->WndProc(message);
        return;
    default:
        TCustomEdit::WndProc(message);
    }
}

// Enter and Escape are the control's keys: they commit and cancel.
void TInplaceEdit::CNKeyDown(unsigned short& key, TShiftState shift) {
    TCustomEdit::CNKeyDown(key, shift);
    if (key != VK_RETURN && key != VK_ESCAPE) return;
    const unsigned short pressed = key;
    key = 0;
    FOwnerButtons->NavigationKey(pressed);
}

// Keys and double clicks in the editor fire the control's events, not the editor's.
void TInplaceEdit::KeyDown(unsigned short& key, TShiftState shift) {
    FOwnerButtons->TCustomControl::KeyDown(key, shift);
}

void TInplaceEdit::KeyPress(char& key) {
    FOwnerButtons->KeyPress(key);
}

void TInplaceEdit::KeyUp(unsigned short& key, TShiftState shift) {
    FOwnerButtons->KeyUp(key, shift);
}

void TInplaceEdit::DblClick() {
    FOwnerButtons->DblClick();
}

// ---------------------------------------------------------------------------------------
// Starting

bool TCategoryButtonsEx::IsEditing() const {
    return FInplaceEditor && FInplaceEditor->Visible();
}

bool TCategoryButtonsEx::CanEdit(TBaseItem* item) {
    if (!item) return false;
    auto* button = dynamic_cast<TButtonItem*>(item);
    auto* category = dynamic_cast<TButtonCategory*>(item);
    // Only this control's own items; a hidden button has no place for an editor.
    if (button && (button->CategoryButtons() != this || !button->Category() ||
                   ShowsCollapsed(button->Category()) || ShownIndexOf(button) < 0))
        return false;
    if (category && category->CategoryButtons() != this) return false;
    TControlGuard self(this);
    TObjectGuard<TBaseItem> live(item);
    // Asked first: a refused edit still moves the focus here.
    if (CanFocus()) SetFocus();
    if (!self || !live || !Focused()) return false;
    bool allow = true;
    if (button)
        allow = FButtonOptions.Contains(boFullSize) && FButtonOptions.Contains(boShowCaptions);
    else if (category)
        allow = !HasVerticalCaption(category);
    if (allow) FOnEditing(this, item, allow);
    return allow && self && live;
}

bool TCategoryButtonsEx::EditItem(TBaseItem* item) {
    if (IsEditing()) return true;
    TControlGuard self(this);
    TObjectGuard<TBaseItem> live(item);
    if (!CanEdit(item)) return false;
    SelectItem(item);
    // OnSelectedItemChange may have removed the item, destroyed the control or begun an
    // edit of its own.
    if (!self || !live) return false;
    if (IsEditing()) return true;
    if (!FInplaceEditor) FInplaceEditor = new TInplaceEdit(this);
    FInplaceEditor->StartEdit(item, GetEditorRect(item), FSelectedButtonColor, item->Caption());
    return true;
}

TRect TCategoryButtonsEx::GetEditorRect(TBaseItem* item) const {
    TRect r = GetItemRect(item);
    if (auto* button = dynamic_cast<TButtonItem*>(item)) {
        InflateRect(r, -3, -3);
        r.Left += 2;
        // Only the first image moves the text.
        const TImageIndex image = button->ImageIndex();
        if (FImages && image >= 0 && image < FImages->Count()) r.Left += FImages->Width() + 1;
    } else if (auto* category = dynamic_cast<TButtonCategory*>(item)) {
        ClipToHeader(category, r, true);
        InflateRect(r, -3, -1);
        r.Top += 1;
        r.Left += 14;
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// Ending

void TCategoryButtonsEx::WndProc(TMessage& message) {
    if (IsEditing()) {
        TControlGuard self(this);
        switch (message.Msg) {
        case WM_DESTROY:
        case WM_SIZE:
        case WM_CANCELMODE:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_MOUSEWHEEL:
            StopEditing(false);
            break;
        case WM_KILLFOCUS:
            if (message.FocusWindow != FInplaceEditor && message.FocusWindow != this)
                StopEditing(false);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (!PtInRect(FInplaceEditor->BoundsRect(), message.Pos)) StopEditing(false);
            break;
        default:
            break;
        }
        if (!self) return;
    }
    TCustomControl::WndProc(message);
}

void TCategoryButtonsEx::StopEditing(bool cancel) {
    if (!IsEditing()) return;
    String text = FInplaceEditor->Text();
    TBaseItem* item = FInplaceEditor->EditedItem();
    FInplaceEditor->HideEditor();
    TControlGuard self(this);
    TObjectGuard<TBaseItem> live(item);
    if (cancel) {
        FOnCancelEdit(this, item);
        return;
    }
    FOnEdited(this, item, text);
    // The handler may have removed the item or destroyed the control.
    if (!self || !live || item->Caption() == text) return;
    BeginUndoableChange();
    RecordStep({.Kind = TCategoryUndoStep::EditCaption,
                .Item = item,
                .OldCaption = item->Caption(),
                .NewCaption = text});
    item->SetCaption(text);
    Marks().Of(item).CaptionEdited = true;
}

// The edited item leaves its collection: the edit ends and its text applies to nothing.
void TCategoryButtonsEx::EditedItemRemoved(TCollectionItem* item) {
    if (IsEditing() && item == FInplaceEditor->EditedItem()) FInplaceEditor->HideEditor();
}
