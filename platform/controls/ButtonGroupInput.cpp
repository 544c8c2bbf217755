// TButtonGroup input: mouse press, hot tracking, release and click, wheel, keyboard,
// focus and hints. Each handler changes state, repaints what changed, and fires its
// event last. Any event, and any repaint that runs a draw hook, may free the group: the
// handlers hold it through a guard and stop once it is gone.
#include "ButtonGroup.h"

#include "ActionClient.h"
#include "DragDrop.h"
#include "HostServices.h"
#include "ObjectGuard.h"

#include <cstdlib>

using TGroupGuard = TObjectGuard<TButtonGroup>;

void TButtonGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGroupGuard self(this);
    TCustomControl::MouseDown(button, shift, x, y);
    if (self) TrackPress(button, shift, x, y);
}

// Focus moves before the hit test, because focus handlers run inside SetFocus: they may free the
// group or change its items, and the press must land on what is under the pointer afterwards.
void TButtonGroup::TrackPress(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    if (!Focused() && CanFocus()) {
        TGroupGuard self(this);
        SetFocus();
        if (!self) return;
    }
    BeginPress(NoneIfNegative(IndexOfButtonAt(x, y)), Point(x, y));
}

void TButtonGroup::MouseMove(TShiftState shift, int x, int y) {
    TGroupGuard self(this);
    TCustomControl::MouseMove(shift, x, y);
    if (!self) return;
    if (FButtonOptions.Contains(gboAllowReorder) && FInteraction.Dragged) {
        const TPoint origin = FInteraction.DragOrigin;
        const int threshold = MouseDragThreshold();
        // Either axis alone is enough. With a threshold of 4 and a press at (10, 10), a move to
        // (14, 10) starts the drag and one to (13, 13) does not.
        if (std::abs(x - origin.X) >= threshold || std::abs(y - origin.Y) >= threshold) {
            BeginDragAt(Point(x, y));
            if (FInteraction.Hot) {
                SetHot(std::nullopt);
                Update();
                if (!self) return;
                FOnHotButton(this, -1);
                if (!self) return;
            }
            // Set before the drag begins, so that a release seen by MouseUp while it is set does
            // not count as a click.
            SetDragStarted(true);
            BeginDrag(true);
            return;
        }
    }
    // Leave notification is requested once per entry; MouseLeave clears the flag, which arms the
    // request for the next entry.
    if (!FInteraction.MouseInside) {
        RequestMouseLeave();
        SetMouseInside(true);
    }
    const std::optional<int> hot = NoneIfNegative(IndexOfButtonAt(x, y));
    // The event fires only when the hot button changes, with -1 for a move onto empty space.
    if (hot != FInteraction.Hot) {
        SetHot(hot);
        FOnHotButton(this, hot.value_or(-1));
    }
}

void TButtonGroup::MouseLeave() {
    TGroupGuard self(this);
    TCustomControl::MouseLeave();
    if (!self) return;
    SetMouseInside(false);
    if (FInteraction.Hot) {
        SetHot(std::nullopt);
        FOnHotButton(this, -1);
        if (!self) return;
    }
    if (DragImageVisible()) {
        // The image must not cover marks that are about to vanish.
        HideDragImage();
        RemoveInsertionPoints();
        Update();
        if (self) ShowDragImage();
    }
}

void TButtonGroup::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGroupGuard self(this);
    TCustomControl::MouseUp(button, shift, x, y);
    if (!self) return;
    if (button == mbLeft && !FInteraction.DragStarted) {
        // The press is ended before any handler runs. A release on another button presses nothing,
        // yet the control's own Click still follows.
        const std::optional<int> pressed = EndPress();
        if (pressed && IndexOfButtonAt(x, y) == *pressed && !PressButton(*pressed)) return;
        Click();
        if (!self) return;
    }
    // Reached by a release of any button, so the mark of a finished drag does not suppress the
    // next click.
    SetDragStarted(false);
}

// An index out of range does nothing and still returns true, since the result only tells whether
// the group survived.
bool TButtonGroup::PressButton(int index) {
    if (index < 0 || index >= FItems->Count()) return true;
    // The click's handler may change the items: the button is selected where it is now,
    // if it is still there.
    TGroupGuard self(this);
    // The ID stays with the item while its index may shift. If button 2 is pressed and the handler
    // inserts one at 0, the lookup finds the item at 3 and selects that.
    const int pressedID = FItems->Items(index)->ID();
    ClickButton(index);
    if (!self) return false;
    if (FButtonOptions.Contains(gboGroupStyle))
        if (const TCollectionItem* item = FItems->FindItemID(pressedID))
            SetItemIndex(item->Index());
    return true;
}

void TButtonGroup::ClickButton(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    TGrpButtonItem* item = FItems->Items(index);
    // While designing, the action link is withheld. The group's own event is the fallback, fired
    // only when the item's handler and action did not take the click.
    if (!ClickActionClient(this, item->OnClick(), Designing() ? nullptr : item->ActionLink()))
        FOnButtonClicked(this, index);
}

// ---------------------------------------------------------------------------------------
// Wheel and pan

bool TButtonGroup::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    TGroupGuard self(this);
    // The guard is tested after the inherited call, whose handler may free the group. The wheel
    // counts as handled even when there is nothing to scroll.
    if (TCustomControl::DoMouseWheelDown(shift, mousePos) || !self) return true;
    // Rows are about to move under a resting pointer, so the hot mark is dropped without an event;
    // the next mouse move finds the new hot button.
    SetHot(std::nullopt);
    if (FScrollBarMax > 0) WheelScroll(shift, SB_LINEDOWN, SB_PAGEDOWN);
    return true;
}

bool TButtonGroup::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    TGroupGuard self(this);
    if (TCustomControl::DoMouseWheelUp(shift, mousePos) || !self) return true;
    SetHot(std::nullopt);
    if (FScrollBarMax > 0) WheelScroll(shift, SB_LINEUP, SB_PAGEUP);
    return true;
}

// A row with no modifier key, a page with Ctrl alone; Shift and Alt belong to other
// gestures (horizontal scrolling, zoom) and leave the view where it is.
void TButtonGroup::WheelScroll(TShiftState shift, int lineCode, int pageCode) {
    // Keeps only the modifier keys, so a mouse button held during the wheel turn does not block
    // scrolling.
    const TShiftState keys = shift * TShiftState{ssShift, ssCtrl, ssAlt};
    if (keys.Empty())
        WMVScroll(lineCode, 0);
    else if (keys == TShiftState{ssCtrl})
        WMVScroll(pageCode, 0);
}

void TButtonGroup::PanBy(int steps) {
    for (int i = 0; i < std::abs(steps); ++i)
        WMVScroll(steps > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// ---------------------------------------------------------------------------------------
// Keyboard and focus

void TButtonGroup::KeyDown(unsigned short& key, TShiftState shift) {
    const bool groupStyle = FButtonOptions.Contains(gboGroupStyle);
    const int count = FItems->Count();
    // In group style the arrows move the selection, otherwise the focus mark. Either may be -1,
    // and the steps below are relative to that.
    const int current = groupStyle ? ItemIndex() : FocusIndex();
    int step = 0;
    switch (key) {
    case VK_DOWN:
        step = ColumnCount();
        break;
    case VK_UP:
        step = -ColumnCount();
        break;
    case VK_RIGHT:
        step = 1;
        break;
    case VK_LEFT:
        step = -1;
        break;
    case VK_NEXT:
        step = VisibleRowCount();
        break;
    case VK_PRIOR:
        step = -VisibleRowCount();
        break;
    case VK_HOME:
        // With no current button this is -(-1) = 1, which leads to index 0 as well.
        step = -current;
        break;
    case VK_END:
        // One past the end on purpose; the clamp below brings it back. With 10 buttons and current
        // 3, the step 7 becomes 6 and lands on 9.
        step = count - current;
        break;
    case VK_RETURN:
    case VK_SPACE:
        // The key acts on the selection first, then on the focused button; without group style it
        // goes to the inherited handler. Nothing follows the click, as its handler may free the
        // group.
        if (groupStyle && FInteraction.Selected)
            ClickButton(*FInteraction.Selected);
        else if (groupStyle && ItemOrNone(FocusIndex()))
            ClickButton(FocusIndex());
        else
            TCustomControl::KeyDown(key, shift);
        return;
    default:
        TCustomControl::KeyDown(key, shift);
        return;
    }
    if (step == 0) return;
    // Moves past an end stop at the last or first button. From 8 of 10 buttons in four columns,
    // Down gives 12, so the step shrinks to 1. In an empty group with no current button the step
    // becomes 0 and the key does nothing.
    if (current + step >= count) step = count - current - 1;
    if (current + step < 0) step = -current;
    if (step == 0) return;
    ScrollIntoView(current + step);
    // SetItemIndex moves the focus mark along with the selection; the other branch must leave the
    // selection alone.
    if (groupStyle) {
        SetItemIndex(current + step);
    } else {
        SetFocusMark(current + step);
        // The focus may be left on a place the items no longer reach.
        NotifyAccessible(acFocus, ItemOrNone(current + step));
    }
}

void TButtonGroup::DoEnter() {
    TGroupGuard self(this);
    TCustomControl::DoEnter();
    if (!self) return;
    // The first entry puts the mark on button 0; later entries keep the old place and only repaint
    // it.
    if (!FInteraction.Focus && FItems->Count() > 0)
        SetFocusMark(0);
    else
        UpdateButton(FocusIndex());
}

void TButtonGroup::DoExit() {
    TGroupGuard self(this);
    TCustomControl::DoExit();
    // No repaint is asked for once destruction has begun.
    if (self && !Destroying()) UpdateButton(FocusIndex());
}

// ---------------------------------------------------------------------------------------
// Hints

std::unique_ptr<TAccessibleClient> TButtonGroup::CreateAccessibleClient() {
    // The client keeps a plain pointer to this group and must not outlive it.
    return std::make_unique<TButtonGroupAccessible>(this);
}

bool TButtonGroup::GetHintAt(TPoint p, String& hint, TRect& hintRect) {
    if (!ShowHint()) return false;
    const int index = IndexOfButtonAt(p.X, p.Y);
    if (index == -1) return false;
    TGrpButtonItem* item = FItems->Items(index);
    // The caption stands in for a missing hint. The action link gets the text last, so the
    // emptiness test at the end judges the final text.
    hint = item->Hint().empty() ? item->Caption() : item->Hint();
    if (item->ActionLink()) item->ActionLink()->DoShowHint(hint);
    hintRect = ButtonSlot(index);
    return !hint.empty();
}
