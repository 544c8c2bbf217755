// TCategoryButtonsEx mouse and focus input: press, hot tracking and its end when the
// pointer leaves, release with the click of a button or category and the header toggle,
// the wheel, and the focus mark.
//
// Every handler changes state, repaints only the items concerned and fires its events
// last. Any event may delete items or the control itself: handlers hold the control
// through a guard and read items back from the control's fields, which forget removed
// items, instead of keeping their own pointers across an event.
#include "Qalix_CategoryButtons.h"

#include "ActionClient.h"
#include "DragDrop.h"
#include "ObjectGuard.h"

using TControlGuard = TObjectGuard<TCategoryButtonsEx>;

// ---------------------------------------------------------------------------------------
// Press, move, leave, release

void TCategoryButtonsEx::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControlGuard self(this);
    TCustomControl::MouseDown(button, shift, x, y);
    if (!self) return;
    SetDragStarted(false);
    // Focus first: OnEnter may change the items, so the point is hit-tested after it.
    if (!Focused() && CanFocus()) {
        SetFocus();
        if (!self) return;
    }
    TButtonCategory* category = GetCategoryAt(x, y);
    TButtonItem* pressed = GetButtonAt(x, y, category);
    // Only a left press is recorded: it is the only one whose release clears it, so a
    // right click cannot leave a button drawn pressed.
    const bool records = button == mbLeft;
    if (pressed) {
        if (records) {
            SetDownButton(pressed);
            SetDraggedButton(pressed);
            SetDragOrigin(Point(x, y));
        }
        SelectItem(pressed);
        if (!self) return;
        InvalidateItem(DownButton());
    } else if (category) {
        if (records && ReorderAllowed()) {
            SetDraggedCategory(category);
            SetDragOrigin(Point(x, y));
        }
        SelectItem(category);
    }
}

void TCategoryButtonsEx::MouseMove(TShiftState shift, int x, int y) {
    TControlGuard self(this);
    TCustomControl::MouseMove(shift, x, y);
    if (!self || StartDragPastThreshold(x, y)) return;
    if (TButtonItem* hot = GetButtonAt(x, y); hot != HotButton()) {
        SetHotButton(hot);
        DoHotButtonChange();
        if (!self) return;
    }
    SetMouseInside(true);
}

void TCategoryButtonsEx::MouseLeave() {
    TControlGuard self(this);
    TCustomControl::MouseLeave();
    if (!self) return;
    SetMouseInside(false);
    if (HotButton()) {
        SetHotButton(nullptr);
        DoHotButtonChange();
        if (!self) return;
    }
    if (DragImageVisible()) ClearInsertMarksUnderPicture();
}

void TCategoryButtonsEx::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TControlGuard self(this);
    TCustomControl::MouseUp(button, shift, x, y);
    if (!self) return;
    if (button == mbLeft && !DragStarted()) {
        TButtonItem* pressed = DownButton();
        SetDownButton(nullptr);
        ForgetDragCandidate();
        if (pressed && pressed == GetButtonAt(x, y)) {
            SelectItem(pressed);
            if (!self) return;
            DoItemClick(SelectedItem());
            if (!self) return;
        } else if (TButtonCategory* category = GetCategoryAt(x, y)) {
            TObjectGuard<TButtonCategory> clicked(category);
            FOnCategoryClicked(this, category);
            if (!self) return;
            // A filter shows its categories expanded and leaves the model alone.
            if (clicked && !FFilter && category->Items()->Count() > 0 &&
                PtInRect(GetCategoryBounds(category, true), Point(x, y))) {
                category->SetCollapsed(!category->Collapsed());
                if (!self) return;
            }
        }
        Click();
        if (!self) return;
    }
    SetDragStarted(false);
}

void TCategoryButtonsEx::DoHotButtonChange() {
    FOnHotButton(this, HotButton());
}

bool TCategoryButtonsEx::ReorderAllowed() const {
    return FButtonOptions.Contains(boAllowReorder);
}

// ---------------------------------------------------------------------------------------
// Clicks

void TCategoryButtonsEx::DoItemClick(TBaseItem* item) {
    if (auto* button = dynamic_cast<TButtonItem*>(item)) {
        if (!ClickActionClient(this, button->OnClick(),
                               Designing() ? nullptr : button->ActionLink()))
            FOnButtonClicked(this, button);
    } else if (auto* category = dynamic_cast<TButtonCategory*>(item)) {
        FOnCategoryClicked(this, category);
    }
}

// ---------------------------------------------------------------------------------------
// Wheel

bool TCategoryButtonsEx::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    TControlGuard self(this);
    if (TCustomControl::DoMouseWheelDown(shift, mousePos) || !self) return true;
    return WheelStep(shift, true);
}

bool TCategoryButtonsEx::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    TControlGuard self(this);
    if (TCustomControl::DoMouseWheelUp(shift, mousePos) || !self) return true;
    return WheelStep(shift, false);
}

bool TCategoryButtonsEx::WheelStep(TShiftState shift, bool forward) {
    // The content moves under the pointer: the hot mark ends without an event.
    SetHotButton(nullptr);
    if (FScrollMax > 0 && shift.Empty())
        ScrollBy(forward ? SB_LINEDOWN : SB_LINEUP, 0);
    else if (FScrollMax > 0 && shift.Contains(ssCtrl))
        ScrollBy(forward ? SB_PAGEDOWN : SB_PAGEUP, 0);
    else if (shift.Contains(ssShift)) {
        if (TButtonItem* next = AdjacentVisibleButton(SelectedItem(), forward)) SelectItem(next);
    }
    return true;
}

TButtonItem* TCategoryButtonsEx::AdjacentVisibleButton(TBaseItem* item, bool forward) const {
    auto* button = dynamic_cast<TButtonItem*>(item);
    if (!button || !button->Category()) return nullptr;
    if (const int index = ShownIndexOf(button); index >= 0)
        if (TButtonItem* next = ShownButton(button->Category(), index + (forward ? 1 : -1)))
            return next;
    for (TButtonCategory* c = AdjacentShownCategory(button->Category(), forward); c;
         c = AdjacentShownCategory(c, forward))
        if (TButtonItem* edge = EdgeButton(c, forward)) return edge;
    return nullptr;
}

TButtonItem* TCategoryButtonsEx::EdgeButton(TButtonCategory* category, bool first) const {
    if (!category || ShowsCollapsed(category)) return nullptr;
    const int count = ShownButtonCount(category);
    return count == 0 ? nullptr : ShownButton(category, first ? 0 : count - 1);
}

// ---------------------------------------------------------------------------------------
// Focus: the focus mark shows only while the control has the focus.

void TCategoryButtonsEx::DoEnter() {
    TControlGuard self(this);
    TCustomControl::DoEnter();
    if (self) InvalidateItem(FocusedItem());
}

void TCategoryButtonsEx::DoExit() {
    TControlGuard self(this);
    TCustomControl::DoExit();
    if (self && !Destroying()) InvalidateItem(FocusedItem());
}
