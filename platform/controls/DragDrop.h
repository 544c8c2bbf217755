// The drag-and-drop manager: one drag at a time, started by TControl::BeginDrag, moved
// by the pointer, ended by a release (drop) or Escape (cancel). While a drag runs the
// source's window holds the pointer and the keyboard, so the host's event translation
// feeds the functions below; tests call them directly with screen positions.
#pragma once

#include "Controls.h"

#include <functional>

class TDragImageList;

class TDragObject : public TObject {
public:
    explicit TDragObject(TControl* control = nullptr) : FControl(control) {}

    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }
    // The picture under the pointer; the source's GetDragImages when left empty.
    TDragImageList* DragImages() const { return FDragImages; }
    void SetDragImages(TDragImageList* images) { FDragImages = images; }
    // True while the drag is being cancelled (Escape): handlers see it in dsDragLeave.
    bool Cancelling() const { return FCancelling; }
    TPoint DragPos() const { return FDragPos; } // screen coordinates
    TControl* DragTarget() const { return FDragTarget; }
    TPoint DragTargetPos() const { return FDragTargetPos; } // target's client coordinates

private:
    friend class TDragOperation;
    TControl* FControl;
    TDragImageList* FDragImages = nullptr;
    bool FCancelling = false;
    TPoint FDragPos;
    TControl* FDragTarget = nullptr;
    TPoint FDragTargetPos;
};

// The drag in progress (started or waiting for the threshold), or none.
TDragObject* CurrentDragObject();
bool DragPending(); // begun without immediate, threshold not yet passed

// Pointer moved / button released / Escape, all in screen coordinates.
void DragMoveTo(TPoint screenPos);
void DragRelease(TPoint screenPos);
void DragCancel();

// The drag picture: controls hide it while they repaint under it.
void ShowDragImage();
void HideDragImage();
bool DragImageVisible();
TRect DragImageBounds(); // screen rectangle of the picture's window

// Called by a control's destructor so that a drag never refers to it afterwards.
void DragControlDestroyed(TControl* control);

// The drag picture: width x height logical pixels that paint draws, made at ratio device
// pixels per logical one (whole multiples; one picture at ratio 1), becomes the only image of
// images, with hotspot under the pointer. paint may call user code that frees source, and
// images with it: false then, and nothing more is touched.
bool SetDragPicture(TControl* source, TDragImageList& images, double ratio, int width, int height,
                    TPoint hotspot, const std::function<void(TCanvas&)>& paint);
// The device pixels per logical one of the screen control is shown on; 1 while not shown.
double ScreenPixelRatio(TControl* control);
