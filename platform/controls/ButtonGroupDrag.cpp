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
bool IsReorderDrag(const TButtonGroup* group, TObject* source, int dragIndex) {
    return source == group && group->ButtonOptions().Contains(gboAllowReorder) && dragIndex >= 0 &&
           dragIndex < group->Items()->Count();
}

} // namespace

TDragImageList* TButtonGroup::GetDragImages() {
    return FDragImages.get();
}

void TButtonGroup::DoStartDrag(TDragObject*& dragObject) {
    FDragImages->Clear();
    if (FDragIndex != -1) {
        const TRect r = GetButtonRect(FDragIndex);
        TButtonDrawState state{bdsDragged};
        if (FDragIndex == FItemIndex) state.Include(bdsSelected);
        const int threshold = MouseDragThreshold();
        const TPoint hotspot =
            Point(FDragStartPos.X - r.Left - threshold, FDragStartPos.Y - r.Top - threshold);
        // The picture is painted by the draw hooks, which may free the group.
        if (!SetDragPicture(this, *FDragImages, ScreenPixelRatio(this), r.Width(), r.Height(),
                            hotspot, [&](TCanvas& canvas) {
                                PaintButton(FDragIndex, canvas, Rect(0, 0, r.Width(), r.Height()),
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
        const TRect slot = GetButtonRect(count);
        if (y >= slot.Bottom ||
            (y >= slot.Top && (FButtonOptions.Contains(gboFullSize) || x >= slot.Left)))
            index = count;
    }
    if (index < 0 || index >= count) return index;
    const TRect r = GetButtonRect(index);
    if (ColumnCount() == 1) return y > r.Top + r.Height() / 2 ? index + 1 : index;
    return x > r.Left + r.Width() / 2 ? index + 1 : index;
}

void TButtonGroup::SetInsertionPoints(int insertionIndex) {
    if (insertionIndex == FInsertTop) return;
    RemoveInsertionPoints();
    // The mark shows on both sides of the gap.
    if (ColumnCount() == 1) {
        FInsertTop = insertionIndex;
        FInsertBottom = insertionIndex - 1;
    } else {
        FInsertLeft = insertionIndex;
        FInsertRight = insertionIndex - 1;
    }
    UpdateButton(insertionIndex);
    UpdateButton(insertionIndex - 1);
    // A draw hook may free the group: the caller checks before going on.
    Update();
}

void TButtonGroup::RemoveInsertionPoints() {
    for (int* mark : {&FInsertTop, &FInsertLeft, &FInsertRight, &FInsertBottom}) {
        if (*mark == -1) continue;
        const int index = *mark;
        *mark = -1;
        UpdateButton(index);
    }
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
    if (!IsReorderDrag(this, source, FDragIndex)) {
        TCustomControl::DragOver(source, x, y, state, accept);
        return;
    }
    // Scrolling and the marks repaint at once, and a draw hook may free the group.
    TObjectGuard<TButtonGroup> self(this);
    AutoScrollWhileInZone(x, y);
    if (!self) return;
    const int target = TargetIndexAt(x, y);
    accept =
        target != -1 && target != FDragIndex && target != FDragIndex + 1 && FItems->Count() >= 2;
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
    if (!IsReorderDrag(this, source, FDragIndex)) {
        TCustomControl::DragDrop(source, x, y);
        return;
    }
    DropAt(x, y);
}

void TButtonGroup::DropAt(int x, int y) {
    RemoveInsertionPoints();
    const int from = FDragIndex;
    FDragIndex = -1;
    if (from < 0 || from >= FItems->Count()) return;
    int target = TargetIndexAt(x, y);
    if (from < target) --target;
    if (target < 0 || target == from) return;

    // The move is one structural change the group handles itself: keep the selection
    // on the same item instead of the one recorded by the last update block.
    FIgnoreUpdate = true;
    try {
        const int selectedID =
            FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Items(FItemIndex)->ID() : -1;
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
    FDragIndex = -1;
    RemoveInsertionPoints();
    FDragImages->Clear();
}
