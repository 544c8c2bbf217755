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

void TButtonGroup::SetHotIndex(int index) {
    const int old = FHotIndex;
    FHotIndex = index;
    UpdateButton(old);
    UpdateButton(index);
}

void TButtonGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGroupGuard self(this);
    TCustomControl::MouseDown(button, shift, x, y);
    if (self) MousePressed(button, shift, x, y);
}

void TButtonGroup::MousePressed(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    if (!Focused() && CanFocus()) {
        TGroupGuard self(this);
        SetFocus();
        if (!self) return;
    }
    FDragStarted = false;
    FDownIndex = IndexOfButtonAt(x, y);
    if (FDownIndex == -1) return;
    if (FButtonOptions.Contains(gboAllowReorder)) FDragIndex = FDownIndex;
    FDragStartPos = Point(x, y);
    // The selected button never shows as pressed and is not clicked again.
    if (FDownIndex == FItemIndex)
        FDownIndex = -1;
    else
        UpdateButton(FDownIndex);
}

void TButtonGroup::MouseMove(TShiftState shift, int x, int y) {
    TGroupGuard self(this);
    TCustomControl::MouseMove(shift, x, y);
    if (!self) return;
    if (FButtonOptions.Contains(gboAllowReorder) && FDragIndex != -1) {
        const int threshold = MouseDragThreshold();
        if (std::abs(x - FDragStartPos.X) >= threshold ||
            std::abs(y - FDragStartPos.Y) >= threshold) {
            FDragStartPos = Point(x, y);
            FDownIndex = -1;
            if (FHotIndex != -1) {
                SetHotIndex(-1);
                Update();
                if (!self) return;
                FOnHotButton(this, -1);
                if (!self) return;
            }
            FDragStarted = true;
            BeginDrag(true);
            return;
        }
    }
    if (!FMouseInControl) {
        RequestMouseLeave();
        FMouseInControl = true;
    }
    const int index = IndexOfButtonAt(x, y);
    if (index != FHotIndex) {
        SetHotIndex(index);
        FOnHotButton(this, FHotIndex);
    }
}

void TButtonGroup::MouseLeave() {
    TGroupGuard self(this);
    TCustomControl::MouseLeave();
    if (!self) return;
    FMouseInControl = false;
    if (FHotIndex != -1) {
        SetHotIndex(-1);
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
    if (button == mbLeft && !FDragStarted) {
        const int pressed = FDownIndex;
        FDownIndex = -1;
        FDragIndex = -1;
        if (pressed != -1) {
            UpdateButton(pressed);
            if (IndexOfButtonAt(x, y) == pressed && !PressButton(pressed)) return;
        }
        Click();
        if (!self) return;
    }
    FDragStarted = false;
}

bool TButtonGroup::PressButton(int index) {
    if (index < 0 || index >= FItems->Count()) return true;
    // The click's handler may change the items: the button is selected where it is now,
    // if it is still there.
    TGroupGuard self(this);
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
    if (!ClickActionClient(this, item->OnClick(), Designing() ? nullptr : item->ActionLink()))
        FOnButtonClicked(this, index);
}

// ---------------------------------------------------------------------------------------
// Wheel and pan

bool TButtonGroup::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    TGroupGuard self(this);
    if (TCustomControl::DoMouseWheelDown(shift, mousePos) || !self) return true;
    if (FHotIndex != -1) SetHotIndex(-1);
    if (FScrollBarMax > 0) WheelScroll(shift, SB_LINEDOWN, SB_PAGEDOWN);
    return true;
}

bool TButtonGroup::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    TGroupGuard self(this);
    if (TCustomControl::DoMouseWheelUp(shift, mousePos) || !self) return true;
    if (FHotIndex != -1) SetHotIndex(-1);
    if (FScrollBarMax > 0) WheelScroll(shift, SB_LINEUP, SB_PAGEUP);
    return true;
}

// A row with no modifier key, a page with Ctrl alone; Shift and Alt belong to other
// gestures (horizontal scrolling, zoom) and leave the view where it is.
void TButtonGroup::WheelScroll(TShiftState shift, int lineCode, int pageCode) {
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
    const int current = groupStyle ? FItemIndex : FFocusIndex;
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
        step = -current;
        break;
    case VK_END:
        step = count - current;
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (groupStyle && FItemIndex != -1)
            ClickButton(FItemIndex);
        else if (groupStyle && FFocusIndex >= 0 && FFocusIndex < count)
            ClickButton(FFocusIndex);
        else
            TCustomControl::KeyDown(key, shift);
        return;
    default:
        TCustomControl::KeyDown(key, shift);
        return;
    }
    if (step == 0) return;
    if (current + step >= count) step = count - current - 1;
    if (current + step < 0) step = -current;
    if (step == 0) return;
    if (groupStyle) {
        ScrollIntoView(FItemIndex + step);
        SetItemIndex(FItemIndex + step);
    } else {
        ScrollIntoView(FFocusIndex + step);
        UpdateButton(FFocusIndex);
        FFocusIndex += step;
        UpdateButton(FFocusIndex);
        // The focus may be left on a place the items no longer reach.
        NotifyAccessible(acFocus, ItemOrNone(FFocusIndex));
    }
}

void TButtonGroup::DoEnter() {
    TGroupGuard self(this);
    TCustomControl::DoEnter();
    if (!self) return;
    if (FFocusIndex == -1 && FItems->Count() > 0) FFocusIndex = 0;
    UpdateButton(FFocusIndex);
}

void TButtonGroup::DoExit() {
    TGroupGuard self(this);
    TCustomControl::DoExit();
    if (self && !Destroying()) UpdateButton(FFocusIndex);
}

// ---------------------------------------------------------------------------------------
// Hints

std::unique_ptr<TAccessibleClient> TButtonGroup::CreateAccessibleClient() {
    return std::make_unique<TButtonGroupAccessible>(this);
}

bool TButtonGroup::GetHintAt(TPoint p, String& hint, TRect& hintRect) {
    if (!ShowHint()) return false;
    const int index = IndexOfButtonAt(p.X, p.Y);
    if (index == -1) return false;
    TGrpButtonItem* item = FItems->Items(index);
    hint = item->Hint().empty() ? item->Caption() : item->Hint();
    if (item->ActionLink()) item->ActionLink()->DoShowHint(hint);
    hintRect = GetButtonRect(index);
    return !hint.empty();
}
