// The drag manager: the operation's state, finding the control under the pointer,
// the enter / move / leave / drop protocol, and the picture's window.
#include "DragDrop.h"

#include "GraphicsHost_p.h"
#include "HostServices.h"
#include "ImgList.h"
#include "ObjectGuard.h"
#include "WindowHost.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <cstdlib>
#include <memory>

namespace {

// A small frameless window that carries the drag picture under the pointer without
// taking the pointer or the focus.
class TDragImageWindow : public QWidget {
public:
    TDragImageWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Not owned. PlaceImage sets it before each show, and painting does nothing while it is null.
    TDragImageList* images = nullptr;

    // A negative drag index means none was chosen, and the first image is drawn instead.
    int ImageIndex() const { return images->DragImageIndex() >= 0 ? images->DragImageIndex() : 0; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!images) return;
        QPainter painter(this);
        TCanvas canvas;
        // The canvas only borrows the painter, so EndPaint must come before the painter goes out
        // of scope.
        canvas.BeginPaint(&painter);
        images->Draw(canvas, 0, 0, ImageIndex());
        canvas.EndPaint();
    }
};

// A graphic control has no host of its own, so the search climbs its parents to the nearest window
// control that has one; null if there is none.
TWindowHost* HostOf(TControl* control) {
    for (TControl* c = control; c; c = c->Parent())
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->Host()) return win->Host();
    return nullptr;
}

// The innermost of our controls under a screen point, graphic children included.
TControl* ControlAtScreen(TPoint screenPos, const QWidget* ignore) {
    const QPoint global = ToQPoint(screenPos);
    QWidget* hit = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The picture's window lies right under the pointer and would hide every target, so it is
        // passed over.
        if (top == ignore || !top->isVisible() || !top->geometry().contains(global)) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        hit = child ? child : top;
        // A match in the active window settles the search; otherwise a later match replaces an
        // earlier one.
        if (top == QApplication::activeWindow()) break;
    }
    // Climbs from the widget that was hit to the nearest one hosting a window control; plain Qt
    // widgets in between are skipped.
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        auto* host = dynamic_cast<TWindowHost*>(w);
        auto* control = host ? dynamic_cast<TWinControl*>(host->Client()) : nullptr;
        if (!control) continue;
        const TPoint p = control->ScreenToClient(screenPos);
        // Runs backwards so that, of overlapping graphic children, the last one wins. Window
        // children are skipped because childAt finds them through their own widgets.
        for (int i = control->ControlCount() - 1; i >= 0; --i) {
            TControl* child = control->Controls(i);
            if (!dynamic_cast<TWinControl*>(child) && child->Visible() &&
                PtInRect(child->BoundsRect(), p))
                return child;
        }
        return control;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------

class TDragOperation {
public:
    TDragOperation(TControl* source, int threshold)
        : FSource(source), FStartPos(MouseCursorPos()), FThreshold(threshold) {}

    TControl* Source() const { return FSource; }
    TPoint StartPos() const { return FStartPos; }
    TDragObject* Object() const { return FObject; }
    bool Started() const { return FStarted; }
    TWindowHost* Grabber() const { return FGrabber; }

    void Grab() {
        FGrabber = HostOf(FSource);
        // The offscreen platform cannot grab; there the events reach the manager anyway.
        if (FGrabber && FGrabber->isVisible() && QGuiApplication::platformName() != "offscreen") {
            FGrabber->grabMouse();
            FGrabber->grabKeyboard();
        }
    }

    // Returns false when a handler ended the drag meanwhile (freeing the source ends it,
    // and this operation with it).
    bool Start();

    // Either axis is enough. With a threshold of 5 and a start at (100, 100), (105, 100) passes
    // but (104, 104) does not; a threshold of 0 passes at once.
    bool PastThreshold(TPoint p) const {
        return std::abs(p.X - FStartPos.X) >= FThreshold ||
               std::abs(p.Y - FStartPos.Y) >= FThreshold;
    }

    // Returns false when a handler ended the drag meanwhile.
    bool MoveTo(TPoint screenPos);
    void Finish(bool drop, TPoint screenPos);

    // Only a wish: PlaceImage still shows nothing without a drag object or with an empty image
    // list.
    void SetImageWanted(bool wanted) {
        FImageWanted = wanted;
        PlaceImage();
    }
    bool ImageVisible() const { return FImage && FImage->isVisible(); }
    TRect ImageBounds() const {
        if (!FImage) return {};
        const QRect g = FImage->geometry();
        return Bounds(g.x(), g.y(), g.width(), g.height());
    }

    // Without this the next MoveTo or Finish would send dsDragLeave to a destroyed control.
    void Forget(TControl* control) {
        if (FObject && FObject->FDragTarget == control) {
            FObject->FDragTarget = nullptr;
            FAccepted = false;
        }
    }

    // Gives back pointer, keyboard and cursor; safe to call more than once.
    void ReleaseHost() {
        // Override cursors form a stack in Qt, so the flag makes sure that exactly the one pushed
        // by Start is popped.
        if (FCursorOverridden) QApplication::restoreOverrideCursor();
        FCursorOverridden = false;
        if (FGrabber) {
            FGrabber->releaseMouse();
            FGrabber->releaseKeyboard();
        }
        FGrabber = nullptr;
        FImage.reset();
    }

    ~TDragOperation() { ReleaseHost(); }

private:
    void PlaceImage();
    bool Notify(TControl* target, TPoint clientPos, TDragState state);

    // Not owned; DragControlDestroyed ends the operation when the source goes away.
    TControl* FSource;
    TPoint FStartPos;
    int FThreshold;
    bool FStarted = false;
    // The current target's latest answer, which decides both the cursor and whether a release
    // becomes a drop.
    bool FAccepted = false;
    bool FImageWanted = false;
    bool FCursorOverridden = false;
    // Points to FOwnedObject, or to an object supplied by the start handler, which is not deleted
    // here. Null until Start has succeeded.
    TDragObject* FObject = nullptr;
    std::unique_ptr<TDragObject> FOwnedObject;
    // A QPointer, because the host widget may be destroyed during the drag; ReleaseHost then finds
    // null.
    QPointer<TWindowHost> FGrabber;
    std::unique_ptr<TDragImageWindow> FImage;
};

namespace {

// Holds the single drag of the application. Its address also serves as identity: after each
// handler, code compares it with its own pointer before touching members.
std::unique_ptr<TDragOperation>& Current() {
    static std::unique_ptr<TDragOperation> operation;
    return operation;
}

} // namespace

bool TDragOperation::Start() {
    FStarted = true;
    TDragObject* object = nullptr;
    // The handler may delete this operation, so the comparison after it uses a local copy of the
    // pointer and reads no member.
    const TDragOperation* self = this;
    FSource->DoStartDrag(object);
    if (Current().get() != self) return false;
    if (!object) {
        FOwnedObject = std::make_unique<TDragObject>(FSource);
        object = FOwnedObject.get();
    }
    // Fills in only what the handler left open, so a supplied object keeps its own control and
    // images.
    if (!object->Control()) object->SetControl(FSource);
    if (!object->DragImages()) object->SetDragImages(FSource->GetDragImages());
    FObject = object;
    FImageWanted = true;
    // Pushes one override cursor; MoveTo changes it in place, which keeps the stack one deep for
    // ReleaseHost.
    QApplication::setOverrideCursor(HostCursor(crNoDrop));
    FCursorOverridden = true;
    return true;
}

bool TDragOperation::Notify(TControl* target, TPoint clientPos, TDragState state) {
    bool accept = false;
    TDragOperation* self = this;
    target->DragOver(FSource, clientPos.X, clientPos.Y, state, accept);
    // The handler may have ended the drag, and FAccepted would then be written into freed memory.
    if (Current().get() != self) return false;
    // Leaving counts as not accepted, whatever the handler answered.
    FAccepted = state != dsDragLeave && accept;
    return true;
}

bool TDragOperation::MoveTo(TPoint screenPos) {
    // Set before PlaceImage, which reads the position from the drag object.
    FObject->FDragPos = screenPos;
    PlaceImage();
    TControl* target = ControlAtScreen(screenPos, FImage.get());
    TControl* previous = FObject->FDragTarget;
    // The old target hears dsDragLeave before the new one hears dsDragEnter, so at most one
    // control regards itself as the target.
    if (target != previous && previous) {
        if (!Notify(previous, previous->ScreenToClient(screenPos), dsDragLeave)) return false;
        FObject->FDragTarget = nullptr;
    }
    if (target) {
        const TPoint p = target->ScreenToClient(screenPos);
        // Recorded before the handler runs, so that Forget can clear it if the handler destroys
        // the target.
        FObject->FDragTarget = target;
        FObject->FDragTargetPos = p;
        if (!Notify(target, p, target == previous ? dsDragMove : dsDragEnter)) return false;
    }
    // Read again because the handler may have destroyed the target; the local pointer would then
    // dangle, while this one is null.
    TControl* current = FObject->FDragTarget;
    QApplication::changeOverrideCursor(
        HostCursor(FAccepted && current ? current->DragCursor() : crNoDrop));
    return true;
}

void TDragOperation::Finish(bool drop, TPoint screenPos) {
    TControl* target = FObject->FDragTarget;
    const bool accepted = drop && FAccepted && target;
    FImageWanted = false;
    PlaceImage();
    if (!accepted && target) {
        // Set before the leave notification, so a handler can tell a cancelled drag from a release
        // over a control that refused it.
        FObject->FCancelling = !drop;
        if (!Notify(target, target->ScreenToClient(screenPos), dsDragLeave)) return;
        target = nullptr;
    }
    // The drag is over for everyone before the handlers run: they may start another.
    std::unique_ptr<TDragOperation> self = std::move(Current());
    // The local pointer now owns this operation and keeps its members readable until return.
    // Pointer and keyboard are given back first, since a drop handler may open a dialog that needs
    // them.
    ReleaseHost();
    const TPoint p =
        target ? target->ScreenToClient(screenPos) : FSource->ScreenToClient(screenPos);
    // The drop's handlers may destroy the source or the target.
    TObjectGuard<TControl> source(FSource);
    // Current() is already empty, so DragControlDestroyed can no longer report a destroyed control
    // to this operation; the guards take over that task.
    TObjectGuard<TControl> dropTarget(target);
    if (accepted) target->DragDrop(FSource, p.X, p.Y);
    // The end handler gets a null target when nothing accepted the drop, with the position
    // relative to the source.
    if (source) source->DoEndDrag(dropTarget.Get(), p.X, p.Y);
}

void TDragOperation::PlaceImage() {
    TDragImageList* images = FObject ? FObject->DragImages() : nullptr;
    const bool show = FImageWanted && images && images->Count() > 0;
    if (!show) {
        // Hidden rather than destroyed, so ShowDragImage can bring the same window back.
        if (FImage) FImage->hide();
        return;
    }
    if (!FImage) FImage = std::make_unique<TDragImageWindow>();
    FImage->images = images;
    const TPoint hot = images->DragHotspot();
    const TPoint pos = FObject->FDragPos;
    // The hotspot stays under the pointer: pointer (200, 150) with hotspot (8, 4) puts the window
    // at (192, 146).
    FImage->setGeometry(pos.X - hot.X, pos.Y - hot.Y, images->Width(), images->Height());
    FImage->show();
    // Repaints even when the position is unchanged, since the list or its image index may have
    // changed.
    FImage->update();
}

namespace {

// Starts op; false when it ended meanwhile. A source that throws while starting leaves
// no drag behind.
bool StartOrAbandon(TDragOperation* op) {
    try {
        return op->Start();
    } catch (...) {
        // Resets only if this operation is still current; the handler may have ended it before
        // throwing, and op is compared without being read.
        if (Current().get() == op) Current().reset();
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// The functions controls, the host and tests call

TDragObject* CurrentDragObject() {
    // Also null while a drag is pending, because the object is set only at the end of a successful
    // Start.
    return Current() ? Current()->Object() : nullptr;
}

bool DragPending() {
    return Current() && !Current()->Started();
}

void DragMoveTo(TPoint screenPos) {
    TDragOperation* op = Current().get();
    if (!op) return;
    if (!op->Started()) {
        if (!op->PastThreshold(screenPos)) return;
        // After false the operation may be gone, so op must not be used again.
        if (!StartOrAbandon(op)) return;
    }
    // The move that crosses the threshold is also delivered, so the control under the pointer is
    // entered at once.
    op->MoveTo(screenPos);
}

void DragRelease(TPoint screenPos) {
    TDragOperation* op = Current().get();
    if (!op) return;
    if (!op->Started()) {
        // Released before the threshold: no drag took place.
        Current().reset();
        return;
    }
    // A last move settles target and acceptance at the release point; if a handler ends the drag
    // during it, there is nothing left to finish.
    if (op->MoveTo(screenPos)) op->Finish(true, screenPos);
}

void DragCancel() {
    TDragOperation* op = Current().get();
    if (!op) return;
    if (!op->Started()) {
        // A pending drag is discarded without events, since its source never received OnStartDrag.
        Current().reset();
        return;
    }
    op->Finish(false, op->Object()->DragPos());
}

void ShowDragImage() {
    if (Current()) Current()->SetImageWanted(true);
}

void HideDragImage() {
    if (Current()) Current()->SetImageWanted(false);
}

bool DragImageVisible() {
    return Current() && Current()->ImageVisible();
}

TRect DragImageBounds() {
    return Current() ? Current()->ImageBounds() : TRect{};
}

void DragControlDestroyed(TControl* control) {
    if (!Current()) return;
    // Losing the source drops the operation without an end event, as its receiver is going away;
    // losing another control only clears it as target.
    if (Current()->Source() == control)
        Current().reset();
    else
        Current()->Forget(control);
}

// ---------------------------------------------------------------------------------------
// TControl's side of dragging

void TControl::BeginDrag(bool immediate, int threshold) {
    // A second drag is ignored while one is pending or running. Below, a negative threshold
    // selects the system's.
    if (Current()) return;
    Current() =
        std::make_unique<TDragOperation>(this, threshold < 0 ? MouseDragThreshold() : threshold);
    TDragOperation* op = Current().get();
    op->Grab();
    // An immediate drag sends its first move from the start position, so the control there is
    // entered before the mouse moves.
    if (immediate && StartOrAbandon(op)) op->MoveTo(op->StartPos());
}

// True from BeginDrag on, even while the threshold has not been passed.
bool TControl::Dragging() const {
    return Current() && Current()->Source() == this;
}

void TControl::EndDrag(bool drop) {
    // Only the source can end its drag; the call does nothing on other controls.
    if (!Dragging()) return;
    if (drop)
        DragRelease(Current()->Started() ? Current()->Object()->DragPos() : MouseCursorPos());
    else
        DragCancel();
}

void TControl::BeginAutoDrag() {
    BeginDrag(MouseDragImmediate(), MouseDragThreshold());
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // Having a handler counts as consent unless it clears accept; without one the control refuses.
    accept = OnDragOver.Assigned();
    OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    OnDragDrop(this, source, x, y);
}

// A handler may supply its own drag object; if it leaves the pointer null, Start creates a plain
// one.
void TControl::DoStartDrag(TDragObject*& dragObject) {
    OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    OnEndDrag(this, target, x, y);
}
