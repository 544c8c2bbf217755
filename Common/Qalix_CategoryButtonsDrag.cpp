// TCategoryButtonsEx drag and drop: starting a drag of the recorded candidate, the drag
// picture, where a drop goes, insertion marks, edge auto-scroll, and the move, copy and
// reorder a drop performs.
//
// The platform's drag manager drives all of this through DoStartDrag, DragOver,
// DragDrop and DoEndDrag. Handlers of the events fired here may delete items or the
// control: the control is held through a guard across every event.
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryUndo.h"

#include "DragDrop.h"
#include "HostServices.h"
#include "ObjectGuard.h"
#include "Qalix_DragCopyCursor.h"
#include "SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

using TControlGuard = TObjectGuard<TCategoryButtonsEx>;

namespace {

bool KeyHeld(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// Hides the drag picture while the window repaints under it, then shows it again.
class TPictureHidden {
public:
    TPictureHidden() : FWasShown(DragImageVisible()) {
        if (FWasShown) HideDragImage();
    }
    ~TPictureHidden() {
        if (FWasShown) ShowDragImage();
    }
    bool WasShown() const { return FWasShown; }

private:
    const bool FWasShown;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Starting a drag

bool TCategoryButtonsEx::StartDragPastThreshold(int x, int y) {
    const TCategoryInteraction& state = Interaction();
    if (!ReorderAllowed() || (!state.Dragged && !state.DraggedCategory)) return false;
    const int threshold = MouseDragThreshold();
    if (std::abs(state.DragOrigin.X - x) < threshold &&
        std::abs(state.DragOrigin.Y - y) < threshold)
        return false;
    TControlGuard self(this);
    SetDragOrigin(Point(x, y));
    SetDownButton(nullptr);
    if (state.Hot) {
        SetHotButton(nullptr);
        Update(); // draw hooks run here
        if (!self) return true;
        DoHotButtonChange();
        if (!self) return true;
        // The handler may have removed what was about to be dragged.
        if (!state.Dragged && !state.DraggedCategory) return true;
    }
    SetDragStarted(true);
    BeginItemDrag(true, -1);
    return true;
}

void TCategoryButtonsEx::BeginItemDrag(bool immediate, int threshold) {
    BeginDrag(immediate, threshold);
}

void TCategoryButtonsEx::BeginAutoDrag() {
    const TPoint origin = ScreenToClient(MouseCursorPos());
    SetDragOrigin(origin);
    SetDraggedButton(GetButtonAt(origin.X, origin.Y));
    if (!DragButton()) return;
    SetDragStarted(true);
    BeginItemDrag(MouseDragImmediate(), MouseDragThreshold());
}

void TCategoryButtonsEx::DoStartDrag(TDragObject*& dragObject) {
    TControlGuard self(this);
    CreateDragImage();
    if (self) TCustomControl::DoStartDrag(dragObject);
}

TDragImageList* TCategoryButtonsEx::GetDragImages() {
    return FDragImages.get();
}

void TCategoryButtonsEx::CreateDragImage() {
    if (!DragButton() && !DragCategory())
        AssertionFailure("Assertion failure", "Qalix_CategoryButtons", __LINE__);
    TRect r;
    std::function<void(TCanvas&)> paint;
    int width, height;
    if (DragButton()) {
        r = GetItemRect(DragButton());
        width = r.Width();
        height = r.Height();
        TButtonDrawState state{bdsDragged};
        if (DragButton() == SelectedItem()) state.Include(bdsSelected);
        paint = [this, state, width, height](TCanvas& canvas) {
            canvas.Brush().SetColor(clBtnFace);
            canvas.FillRect(Rect(0, 0, width, height));
            PaintButton(DragButton(), canvas, state, Rect(0, 0, width, height));
        };
    } else {
        r = GetCategoryBounds(DragCategory(), false);
        // Room for the frame's outer pixels, which lie past the bounds.
        width = r.Width() + 3;
        height = r.Height() + 2;
        paint = [this, width, height](TCanvas& canvas) {
            canvas.Brush().SetColor(clBtnFace);
            canvas.FillRect(Rect(0, 0, width, height));
            PaintCategory(DragCategory(), canvas, 0);
        };
    }
    // The origin was taken one threshold away from the press. The picture is painted by
    // the draw hooks, which may free the control.
    const int threshold = MouseDragThreshold();
    SetDragPicture(this, *FDragImages, ScreenPixelRatio(this), width, height,
                   Point(DragOrigin().X - r.Left - threshold, DragOrigin().Y - r.Top - threshold),
                   paint);
}

// ---------------------------------------------------------------------------------------
// Where a drop goes

TButtonItem* TCategoryButtonsEx::AdjacentButton(const TButtonItem* button, bool forward) const {
    TButtonCategory* category = button ? button->Category() : nullptr;
    if (!category) return nullptr;
    const int index = ShownIndexOf(button);
    return index < 0 ? nullptr : ShownButton(category, index + (forward ? 1 : -1));
}

TCategoryButtonsEx::TDropTarget TCategoryButtonsEx::GetDropTarget(int x, int y) const {
    TDropTarget target;
    target.Category = GetCategoryAt(x, y);
    target.Button = GetButtonAt(x, y, target.Category);
    const bool singleColumn = FButtonFlow == cbfVertical && ColumnCount() == 1;
    if (target.Button) {
        const TRect r = GetItemRect(target.Button);
        const bool secondHalf =
            singleColumn ? r.Top + r.Height() / 2 < y : r.Left + r.Width() / 2 < x;
        if (secondHalf) target.Button = AdjacentButton(target.Button, true);
    } else if (TButtonCategory* category = target.Category;
               category && ShownButtonCount(category) > 0 && !ShowsCollapsed(category)) {
        // Off the buttons: the first half of the category inserts first, else last.
        if (FButtonFlow == cbfVertical)
            y += ScrollOffset();
        else
            x += ScrollOffset();
        const bool firstHalf =
            singleColumn
                ? y < category->StartPos() + (category->EndPos() - category->StartPos()) / 2
                : x < ClientWidth() / 2;
        if (firstHalf) target.Button = ShownButton(category, 0);
    }
    return target;
}

// ---------------------------------------------------------------------------------------
// Dragging over the control

bool TCategoryButtonsEx::IsReorderDrag(TObject* source) const {
    if (!FButtonOptions.Contains(boAllowReorder)) return false;
    if (source == this) return true;
    auto* object = dynamic_cast<TDragObject*>(source);
    return object && object->Control() == this;
}

void TCategoryButtonsEx::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (!IsReorderDrag(source)) {
        TCustomControl::DragOver(source, x, y, state, accept);
        return;
    }
    accept = false;
    // A leave (also the one of a cancelled drag) only takes the marks away.
    if (state != dsDragLeave) {
        TControlGuard self(this);
        int delay = 0;
        if (CanAutoScrollForward(delay))
            DragAutoScroll(true);
        else if (CanAutoScrollBackward(delay))
            DragAutoScroll(false);
        if (!self) return;
    }
    TDropTarget target = GetDropTarget(x, y);
    TButtonItem* dragged = DragButton();
    if (FButtonOptions.Contains(boAllowCopyingButtons) && KeyHeld(VK_CONTROL)) {
        // A copy may go anywhere, even just before or after the original.
        accept = dragged != nullptr;
        SetDragCursor(crDragCopy);
    } else {
        // A move is refused only where it would leave the button where it is: on itself
        // or before the button right after it.
        const bool staysPut =
            target.Button && dragged && dragged->Category() == target.Category &&
            (target.Button == dragged || target.Button == AdjacentButton(dragged, true));
        accept = dragged && target.Category && !staysPut;
        SetDragCursor(crDrag);
    }
    if (TButtonCategory* draggedCategory = DragCategory(); !accept && draggedCategory) {
        target.Button = nullptr;
        const bool last = draggedCategory->Index() == Categories()->Count() - 1;
        accept = draggedCategory != target.Category && (target.Category || !last);
    }
    // A dragged category gets no marks; a button removed mid-drag leaves none behind.
    if (dragged && accept && state != dsDragLeave)
        ShowInsertMarks(target.Button, target.Category);
    else
        ClearInsertMarksUnderPicture();
}

// ---------------------------------------------------------------------------------------
// Insertion marks

void TCategoryButtonsEx::ShowInsertMarks(TButtonItem* targetButton,
                                         TButtonCategory* targetCategory) {
    if (DragCategory()) return;
    int columns = 0;
    if (FButtonFlow == cbfVertical) {
        columns = ColumnCount();
    } else if (targetCategory) {
        TRect frame, buttons;
        GetCategoryRects(targetCategory, 0, frame, buttons);
        columns = frame.Width() / FButtonWidth;
    } else {
        ClearInsertMarksUnderPicture();
        return;
    }
    // A single column takes bars over and under the buttons, several take them beside.
    TInsertionMarks<TButtonItem*> marks;
    if (!targetButton && targetCategory && ShownButtonCount(targetCategory) > 0) {
        // At the end: a line after the last button only.
        TButtonItem* last = ShownButton(targetCategory, ShownButtonCount(targetCategory) - 1);
        (columns == 1 ? marks.Bottom : marks.Right) = last;
    } else if (columns < 1) {
        return;
    } else if (columns == 1) {
        marks.Top = targetButton;
        marks.Bottom = AdjacentButton(targetButton, false);
    } else {
        marks.Left = targetButton;
        marks.Right = AdjacentButton(targetButton, false);
    }
    if (marks == Interaction().Marks) return;
    TPictureHidden hidden;
    ClearInsertMarks();
    SetInsertMarks(marks);
    RepaintInsertMarks();
}

void TCategoryButtonsEx::RepaintInsertMarks() {
    for (TButtonItem* button : Interaction().Marks.Buttons())
        InvalidateItem(button);
    Update();
}

void TCategoryButtonsEx::ClearInsertMarksUnderPicture() {
    if (Interaction().Marks.Empty()) return;
    TPictureHidden hidden;
    ClearInsertMarks();
    if (hidden.WasShown()) Update();
}

// ---------------------------------------------------------------------------------------
// Edge auto-scroll

int TCategoryButtonsEx::AutoScrollZone() const {
    return std::max(2 * FScrollStep, 6);
}

namespace {

// The pointer along and across the flow, with the control's extents in those directions.
struct TFlowPoint {
    int Along, Across, AlongSize, AcrossSize;
};

TFlowPoint PointerInFlow(const TCategoryButtonsEx& control) {
    const TPoint p = control.ScreenToClient(MouseCursorPos());
    if (control.ButtonFlow() == cbfVertical) return {p.Y, p.X, control.Height(), control.Width()};
    return {p.X, p.Y, control.Width(), control.Height()};
}

// From 20 ms on the edge to 420 ms at the zone's inner border.
int ScrollDelay(int distanceFromEdge, int zone) {
    return static_cast<int>(std::trunc(static_cast<double>(distanceFromEdge) / zone * 400)) + 20;
}

} // namespace

bool TCategoryButtonsEx::CanAutoScrollForward(int& delay) const {
    if (FScrollPos >= FScrollMax) return false;
    const TFlowPoint p = PointerInFlow(*this);
    const int zone = AutoScrollZone();
    if (p.Across < 0 || p.Across > p.AcrossSize || p.Along < p.AlongSize - zone ||
        p.Along > p.AlongSize)
        return false;
    delay = ScrollDelay(p.AlongSize - p.Along, zone);
    return true;
}

bool TCategoryButtonsEx::CanAutoScrollBackward(int& delay) const {
    if (FScrollPos <= 0) return false;
    const TFlowPoint p = PointerInFlow(*this);
    const int zone = AutoScrollZone();
    if (p.Across < 0 || p.Across > p.AcrossSize || p.Along < 0 || p.Along > zone) return false;
    delay = ScrollDelay(p.Along, zone);
    return true;
}

void TCategoryButtonsEx::DragAutoScroll(bool forward) {
    TControlGuard self(this);
    HideDragImage();
    ClearInsertMarks();
    ShowDragImage();
    uint32_t lastStep = 0;
    int delay = 0;
    // Holds the thread, as the pointer is polled rather than followed by events.
    while (KeyHeld(VK_LBUTTON) &&
           (forward ? CanAutoScrollForward(delay) : CanAutoScrollBackward(delay))) {
        uint32_t now = GetTickCount();
        if (const uint32_t elapsed = now - lastStep; elapsed < static_cast<uint32_t>(delay)) {
            Sleep(delay - elapsed);
            if (!self) return;
            now = GetTickCount();
        }
        // Paced from step to step, so a step that had to wait does not let the next
        // one follow at once.
        lastStep = now;
        HideDragImage();
        ScrollBy(forward ? SB_LINEDOWN : SB_LINEUP, 0);
        Update();
        if (!self) return;
        ShowDragImage();
    }
}

// ---------------------------------------------------------------------------------------
// Dropping

void TCategoryButtonsEx::DragDrop(TObject* source, int x, int y) {
    if (!IsReorderDrag(source)) {
        TCustomControl::DragDrop(source, x, y);
        return;
    }
    TControlGuard self(this);
    ClearInsertMarks();
    const TDropTarget target = GetDropTarget(x, y);
    if (TButtonItem* dragged = DragButton(); target.Category && dragged) {
        if (FButtonOptions.Contains(boAllowCopyingButtons) && KeyHeld(VK_CONTROL))
            CopyButton(dragged, target.Category, target.Button);
        else
            MoveButton(dragged, target.Category, target.Button);
    } else if (DragCategory()) {
        MoveCategory(DragCategory(), target.Category);
    }
    if (!self) return;
    ForgetDragCandidate();
}

void TCategoryButtonsEx::MoveButton(TButtonItem* button, TButtonCategory* targetCategory,
                                    TButtonItem* targetButton) {
    TControlGuard self(this);
    TObjectGuard<TButtonItem> moved(button);
    TObjectGuard<TButtonItem> before(targetButton);
    TObjectGuard<TButtonCategory> target(targetCategory);
    TButtonCategory* source = button->Category();
    const int fromIndex = button->Index();
    BeginUndoableChange();
    {
        // The collections' notices would re-lay out half-way through the move.
        struct TUpdatesSuppressed {
            TControlGuard& control;
            ~TUpdatesSuppressed() {
                if (control) control->SetSuppressUpdates(false);
            }
        } suppressed{self};
        SetSuppressUpdates(true);
        if (targetButton && targetButton->Category() == source) {
            int index = targetButton->Index();
            if (index > button->Index()) --index;
            button->SetIndex(index);
        } else if (targetCategory == source) {
            button->SetIndex(source->Items()->Count() - 1);
        } else if (targetCategory) {
            // Leaving its category releases the button from the selection. Released here,
            // its event runs before the collections are touched, and the handler may
            // remove the control, the button or the target meanwhile.
            if (button == SelectedItem()) {
                SelectItem(nullptr);
                if (!self || !moved || !target) return;
            }
            TransferButton(button, targetCategory->Items());
            if (before && before->Category() == targetCategory) button->SetIndex(before->Index());
            Relayout();
        }
    }
    Invalidate();
    if (button->Category() != source || button->Index() != fromIndex)
        RecordStep({.Kind = TCategoryUndoStep::MoveButton,
                    .Item = button,
                    .FromCategory = source,
                    .FromIndex = fromIndex,
                    .ToCategory = button->Category(),
                    .ToIndex = button->Index()});
    FOnReorderButton(this, button, source, targetCategory);
}

void TCategoryButtonsEx::CopyButton(TButtonItem* button, TButtonCategory* targetCategory,
                                    TButtonItem* targetButton) {
    BeginUndoableChange();
    TButtonItem* copy = targetCategory->Items()->Add();
    if (targetButton && targetButton->Category() == targetCategory)
        copy->SetIndex(targetButton->Index());
    copy->Assign(button);
    MarkCopy(copy, ButtonHome(button));
    RecordStep({.Kind = TCategoryUndoStep::CopyButton,
                .Item = copy,
                .Source = button,
                .ToCategory = targetCategory,
                .ToIndex = copy->Index()});
    FOnCopyButton(this, button, copy);
}

void TCategoryButtonsEx::MoveCategory(TButtonCategory* category, TButtonCategory* targetCategory) {
    BeginUndoableChange();
    TObjectGuard<TCategoryButtonsEx> self(this);
    // The category's Index setter records the move before it reports it.
    const TButtonCategory* outer = std::exchange(FGestureCategory, category);
    category->SetIndex(targetCategory ? targetCategory->Index() : Categories()->Count() - 1);
    if (self) FGestureCategory = outer;
}

// ---------------------------------------------------------------------------------------
// End of a drag

void TCategoryButtonsEx::DoEndDrag(TObject* target, int x, int y) {
    TControlGuard self(this);
    TCustomControl::DoEndDrag(target, x, y);
    if (!self) return;
    FDragImages->Clear();
    ForgetDragCandidate();
    ClearInsertMarks();
}
