// TButtonGroup drag reordering: the drag picture, edge auto-scroll, insertion marks,
// the drop and the end of a drag.
#include "ButtonGroup.h"

#include "DragDrop.h"
#include "HostServices.h"
#include "ImgList.h"
#include "ObjectGuard.h"

namespace {

constexpr int kScrollZone = 6; // pixels at the top and bottom edge that scroll
// The outermost pixels of a zone scroll faster.
constexpr int kFastBottom = 3;
constexpr int kFastTop = 4;
constexpr uint32_t kSlowStep = 500; // ms between rows
constexpr uint32_t kFastStep = 250;

// Drags this control started over one of its buttons; everything else is the platform's.
bool IsReorderDrag(const TButtonGroup* group, TObject* source) {
    const std::optional<int> dragged = group->Interaction().Dragged;
    return source == group && group->ButtonOptions().Contains(gboAllowReorder) && dragged &&
           *dragged < group->Items()->Count();
}

} // namespace

TDragImageList* TButtonGroup::GetDragImages() {
    return FDragImages.get();
}

void TButtonGroup::DoStartDrag(TDragObject*& dragObject) {
    FDragImages->Clear();
    if (const std::optional<int> dragged = FInteraction.Dragged) {
        const TRect r = ButtonSlot(*dragged);
        TButtonDrawState state{bdsDragged};
        if (dragged == FInteraction.Selected) state.Include(bdsSelected);
        const int threshold = MouseDragThreshold();
        const TPoint origin = FInteraction.DragOrigin;
        const TPoint hotspot = Point(origin.X - r.Left - threshold, origin.Y - r.Top - threshold);
        // The picture is painted by the draw hooks, which may free the group.
        if (!SetDragPicture(this, *FDragImages, ScreenPixelRatio(this), r.Width(), r.Height(),
                            hotspot, [&](TCanvas& canvas) {
                                PaintButton(*dragged, canvas, Rect(0, 0, r.Width(), r.Height()),
                                            state);
                            }))
            return;
    }
    TCustomControl::DoStartDrag(dragObject);
}

int TButtonGroup::TargetIndexAt(int x, int y) const {
    const int count = FItems->Count();
    int index = IndexOfButtonAt(x, y);
    if (index == -1) {
        // Past the last button: the slot after it, or anywhere below it.
        const TRect slot = ButtonSlot(count);
        if (y >= slot.Bottom ||
            (y >= slot.Top && (FButtonOptions.Contains(gboFullSize) || x >= slot.Left)))
            index = count;
    }
    if (index < 0 || index >= count) return index;
    const TRect r = ButtonSlot(index);
    if (ColumnCount() == 1) return y > r.Top + r.Height() / 2 ? index + 1 : index;
    return x > r.Left + r.Width() / 2 ? index + 1 : index;
}

// The mark shows on both sides of the gap.
void TButtonGroup::SetInsertionPoints(int insertionIndex) {
    if (insertionIndex == FInteraction.Marks.Top.value_or(-1)) return;
    const std::optional<int> after = NoneIfNegative(insertionIndex);
    const std::optional<int> before = NoneIfNegative(insertionIndex - 1);
    TInsertionMarks<std::optional<int>> marks;
    if (ColumnCount() == 1) {
        marks.Top = after;
        marks.Bottom = before;
    } else {
        marks.Left = after;
        marks.Right = before;
    }
    SetMarks(marks);
    // A draw hook may free the group: the caller checks before going on.
    Update();
}

void TButtonGroup::RemoveInsertionPoints() {
    SetMarks({});
}

// Holds the thread while the pointer stays in an edge zone, one row per step.
void TButtonGroup::AutoScrollWhileInZone(int x, int y) {
    auto inDownZone = [this](TPoint p) {
        return FHiddenItems < FScrollBarMax && p.X >= 0 && p.X <= Width() &&
               p.Y >= Height() - kScrollZone && p.Y <= Height();
    };
    auto inUpZone = [this](TPoint p) {
        return FHiddenItems > 0 && p.X >= 0 && p.X <= Width() && p.Y >= 0 && p.Y <= kScrollZone;
    };
    const bool down = inDownZone(Point(x, y));
    if (!down && !inUpZone(Point(x, y))) return;

    HideDragImage();
    RemoveInsertionPoints();
    TObjectGuard<TButtonGroup> self(this);
    bool firstStep = true;
    uint32_t lastStep = 0;
    while (self) {
        ShowDragImage();
        const TPoint p = ScreenToClient(MouseCursorPos());
        if (down ? !inDownZone(p) : !inUpZone(p)) break;
        if (!firstStep) {
            const bool fast = down ? p.Y >= Height() - kFastBottom : p.Y < kFastTop;
            const uint32_t interval = fast ? kFastStep : kSlowStep;
            const uint32_t elapsed = GetTickCount() - lastStep;
            if (elapsed < interval) Sleep(interval - elapsed);
        }
        HideDragImage();
        WMVScroll(down ? SB_LINEDOWN : SB_LINEUP, 0);
        Update();
        lastStep = GetTickCount();
        firstStep = false;
    }
}

void TButtonGroup::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (!IsReorderDrag(this, source)) {
        TCustomControl::DragOver(source, x, y, state, accept);
        return;
    }
    // Scrolling and the marks repaint at once, and a draw hook may free the group.
    TObjectGuard<TButtonGroup> self(this);
    AutoScrollWhileInZone(x, y);
    if (!self) return;
    const int target = TargetIndexAt(x, y);
    const int dragged = FInteraction.Dragged.value_or(-1);
    accept = target != -1 && target != dragged && target != dragged + 1 && FItems->Count() >= 2;
    HideDragImage();
    if (accept && state != dsDragLeave)
        SetInsertionPoints(target);
    else
        RemoveInsertionPoints();
    if (!self) return;
    Update();
    if (self) ShowDragImage();
}

void TButtonGroup::DragDrop(TObject* source, int x, int y) {
    if (!IsReorderDrag(this, source)) {
        TCustomControl::DragDrop(source, x, y);
        return;
    }
    DropAt(x, y);
}

void TButtonGroup::DropAt(int x, int y) {
    RemoveInsertionPoints();
    const int from = FInteraction.Dragged.value_or(-1);
    SetDragged(std::nullopt);
    if (!ItemOrNone(from)) return;
    int target = TargetIndexAt(x, y);
    if (from < target) --target;
    if (target < 0 || target == from) return;

    // The move is one structural change the group handles itself: keep the selection
    // on the same item instead of the one recorded by the last update block.
    FIgnoreUpdate = true;
    try {
        const TGrpButtonItem* selectedItem = ItemOrNone(ItemIndex());
        const int selectedID = selectedItem ? selectedItem->ID() : -1;
        FItems->Items(from)->SetIndex(target);
        if (TGrpButtonItem* selected = FItems->FindItemID(selectedID))
            SetItemIndex(selected->Index());
    } catch (...) {
        FIgnoreUpdate = false;
        throw;
    }
    FIgnoreUpdate = false;
    Invalidate();
    FOnReorderButton(this, from, target);
}

void TButtonGroup::DoEndDrag(TObject* target, int x, int y) {
    TObjectGuard<TButtonGroup> self(this);
    TCustomControl::DoEndDrag(target, x, y);
    if (!self) return;
    SetDragged(std::nullopt);
    RemoveInsertionPoints();
    FDragImages->Clear();
}
