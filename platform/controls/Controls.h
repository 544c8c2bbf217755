// Controls: TControl, TWinControl (a control with a window), TCustomControl (with a
// canvas). The window is a private host widget created on demand; it forwards paint,
// resize, mouse, wheel, key, focus, leave and hint requests to the virtual handlers.
#pragma once

#include "Cursors.h"
#include "Graphics.h"
#include "QalixExport.h"
#include "VirtualKeys.h"
#include "WindowClient.h"

#include <algorithm>
#include <memory>
#include <vector>

class TControl;
class TWinControl;
class TPopupMenu;
class TDragObject;
class TDragImageList;
class QWidget;

// ---------------------------------------------------------------------------------------
// Registers a cursor drawn from a bitmap (clNone-keyed transparency) under index.
void RegisterScreenCursor(TCursor index, const TBitmap& image, TPoint hotSpot);
bool ScreenCursorRegistered(TCursor index);
// Forgets a registered cursor; the standard one of that index shows again.
void UnregisterScreenCursor(TCursor index);

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TBorderStyle { bsNone, bsSingle };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum class TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge>;
using enum TBevelEdge;
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// The edges of its parent a control keeps its distance to when the parent resizes.
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
using enum TAnchorKind;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TMouseActivate { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };
// What a custom alignment handler learns about the control being placed.
struct TAlignInfo {
    TAlign Align = alNone;
    int ControlIndex = 0;
};

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TMouseWheelUpDownEvent = TEvent<TObject*, TShiftState, TPoint, bool&>;
using TKeyEvent = TEvent<TObject*, unsigned short&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;
using TMouseActivateEvent =
    TEvent<TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&>;
// Docking of controls other than tool bars and custom alignment are not built: these
// events are kept so that descriptions naming them read and write back.
using TStartDockEvent = TEvent<TObject*, TObject*&>;
using TEndDockEvent = TEvent<TObject*, TObject*, int, int>;
using TDockDropEvent = TEvent<TObject*, TObject*, int, int>;
using TDockOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TAlignInsertBeforeEvent = TEvent<TObject*, TControl*, TControl*, bool&>;
using TAlignPositionEvent =
    TEvent<TObject*, TControl*, int&, int&, int&, int&, TRect&, const TAlignInfo&>;

// The window messages a control's window procedure (WndProc) sees before the platform
// handles them, under the codes of the platform they stand for.
enum : unsigned {
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_CANCELMODE = 0x001F,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCMBUTTONDOWN = 0x00A7,
    WM_LBUTTONDOWN = 0x0201,
    WM_RBUTTONDOWN = 0x0204,
    WM_MBUTTONDOWN = 0x0207,
    WM_MOUSEWHEEL = 0x020A,
};
struct TMessage {
    unsigned Msg = 0;
    TShiftState Shift; // presses and the wheel
    TPoint Pos;        // presses and the wheel, in the receiver's client coordinates
    bool WheelUp = false;
    // WM_KILLFOCUS: the control whose window gains the focus; none for a window not ours.
    TWinControl* FocusWindow = nullptr;
};

// ---------------------------------------------------------------------------------------
class QALIX_EXPORT TControl : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    // The area inside border and scroll bars.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v);
    // A control that is not aligned keeps its distances to these edges of its parent.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors v);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool v); // margins of 3 on every side

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(TFont* font) { FFont.Assign(font); }
    // True: the control shows its parent's font and follows its changes. A font of its own,
    // also one changed part, makes it false; setting it true takes the parent's font again.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor v);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor v);
    const String& Hint() const { return FHint; }
    void SetHint(const String& v) { FHint = v; }
    // True: the control shows hints when its parent does and follows its changes. A
    // ShowHint of its own makes it false; setting it true follows the parent again.
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v);
    // The effective value: the parent's while ParentShowHint holds.
    bool ShowHint() const;
    void SetShowHint(bool v);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode v) { FDragMode = v; }
    // Shown over this control while a drag it accepts is over it.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor v) { FDragCursor = v; }
    // dkDock: dragging may dock it elsewhere (tool bars do); other controls keep the value.
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind v) { FDragKind = v; }
    const String& Caption() const { return FCaption; }
    virtual void SetCaption(const String& v);

    // Repainting: the whole control, one rectangle, or now.
    virtual void Invalidate();
    virtual void InvalidateRect(const TRect& r);
    virtual void Update();
    void Repaint();

    // Drag and drop (the manager lives in platform/DragDrop.cpp). Without immediate the
    // drag starts once the pointer has moved threshold pixels (-1: the host's) with the
    // left button held.
    void BeginDrag(bool immediate, int threshold = -1);
    bool Dragging() const;
    void EndDrag(bool drop);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoStartDrag(TDragObject*& dragObject);
    virtual void DoEndDrag(TObject* target, int x, int y);
    // The picture shown under the pointer while this control is dragged (none: no picture).
    virtual TDragImageList* GetDragImages() { return nullptr; }
    // A left press on a control in dmAutomatic drag mode calls this instead of MouseDown.
    virtual void BeginAutoDrag();

    // The hint for a point: text and the rectangle it stays valid in. False: none.
    virtual bool GetHintAt(TPoint p, String& hint, TRect& hintRect);

    // Published events.
    TNotifyEvent OnClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;
    TNotifyEvent OnDblClick;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseWheelEvent OnMouseWheel;
    TMouseActivateEvent OnMouseActivate;
    TStartDockEvent OnStartDock;
    TEndDockEvent OnEndDock;

    // Handlers the host calls; overriders run the base first, as on the platform.
    virtual void Click();
    virtual void DblClick(); // before the second press's MouseDown
    virtual void Resize();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // mousePos is in client coordinates, like every pointer position the host delivers.
    // One wheel step: OnMouseWheel first, then unless it handled the step the up or down
    // handlers. wheelDelta is positive away from the user.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
    virtual void MouseLeave(); // after RequestMouseLeave, once the pointer leaves
    // Every time the pointer enters or leaves the control: OnMouseEnter, OnMouseLeave.
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    // Before the pop-up menu opens: true when OnContextPopup handled the request.
    virtual bool DoContextPopup(TPoint mousePos);
    virtual void FontChanged();

    void Loaded() override;

protected:
    virtual void ParentChanged() {}
    virtual void BoundsChanged();
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TWinControl;
    void FontObjectChanged();
    void TakeParentFont();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAlignWithMargins = false;
    TFont FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;
    String FCaption;
};

// ---------------------------------------------------------------------------------------
// The host widget reaches the control only through its window-client side.
class QALIX_EXPORT TWinControl : public TControl, public TWindowClient {
    DECLARE_CLASSINFO()
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Window lifetime.
    bool HandleAllocated() const { return FHost != nullptr; }
    void HandleNeeded();
    void RecreateWnd();
    TWindowHost* Host() const { return FHost; }
    // For a control without a parent: the widget of the embedding program that its
    // window lives in (null: a top-level window of its own). A window that exists moves
    // there as it is. The widget must outlive the window or be set back to null; should
    // it go first, it takes the window along and the control forgets it.
    QWidget* ParentWindow() const { return FParentWindow; }
    void SetParentWindow(QWidget* window);

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void Invalidate() override;
    void InvalidateRect(const TRect& r) override;
    void Update() override;

    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    // Place among the parent's windowed children when Tab moves the focus (-1 without a
    // parent). Out of range: last.
    int TabOrder() const;
    void SetTabOrder(int v);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v); // recreates the window
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind v);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges v);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool v) { FDoubleBuffered = v; }
    // Resolve system colours from the window's own palette while painting, whatever the
    // program uses elsewhere (a Qt program's widgets follow its palette this way).
    bool FollowsDesktopPalette() const { return FFollowsDesktopPalette; }
    void SetFollowsDesktopPalette(bool v);
    // Takes the parent's background for its own (off by default).
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool v) { FParentBackground = v; }
    // Kept for descriptions: the frame is drawn from BorderStyle, BevelKind and BevelEdges
    // only, and BorderWidth adds no space yet.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v) { FBevelInner = v; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v) { FBevelOuter = v; }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v) { FBevelWidth = std::max(1, v); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v) { FBorderWidth = std::max(0, v); }
    // Kept for descriptions: only control bars take docked controls.
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool v) { FDockSite = v; }

    TDockDropEvent OnDockDrop;
    TDockOverEvent OnDockOver;
    TAlignInsertBeforeEvent OnAlignInsertBefore;
    TAlignPositionEvent OnAlignPosition;

    // The control's own scroll bars (part of the frame: a shown vertical bar
    // narrows the client area).
    void SetScrollInfo(int bar, const TScrollInfo& info, bool redraw = true);
    bool GetScrollInfo(int bar, TScrollInfo& info) const;
    void ShowScrollBar(int bar, bool show);
    bool ScrollBarVisible(int bar) const;
    void SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;

    // Asks for one MouseLeave once the pointer leaves the window.
    void RequestMouseLeave();

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Handlers the host calls.
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // What the control does with a typed character KeyPress left; nothing by default.
    virtual void CharacterInput(char32_t) {}
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void WMVScroll(int code, int pos);
    virtual void WMHScroll(int code, int pos);
    // Painting of the client area; TCustomControl gives it a canvas.
    virtual void PaintWindow(QPainter& painter);

    // The window procedure: the messages above pass here, an override acts on them and
    // calls the base, which gives them the platform's handling.
    virtual void WndProc(TMessage& message);
    // What assistive technology learns of the control's items, made on first use by
    // CreateAccessibleClient; none once released.
    TAccessibleClient* AccessibleClient() final;
    // Tells assistive technology of a change to an item (nullptr: the control itself).
    void NotifyAccessible(TAccessibleChange change, TObject* item);

    // The control that hears the focus events (OnEnter, OnExit) while this window holds
    // the focus: itself, or the one it works for, as an in-place editor for its owner.
    virtual TWinControl* ActingControl() { return this; }

    void Loaded() override;

protected:
    // A control with items describes them; by default a control is its window alone.
    virtual std::unique_ptr<TAccessibleClient> CreateAccessibleClient() { return nullptr; }
    // Ends the description before the items go: a control that has one calls it first
    // in its destructor, so that nothing asks a half-destroyed control.
    void ReleaseAccessible();
    // False for windows the platform makes for itself, which take no place in tab order.
    virtual bool InTabOrder() const { return true; }
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Arranges aligned children within the client area.
    void AlignControls();
    void BoundsChanged() override;
    // The host widget was resized from outside (a layout, the window manager); by default
    // the control takes that size as its own. A form, whose host is only its client area,
    // keeps the size of its outer window instead.
    virtual void HostResized(int width, int height);

private:
    friend class TControl;
    void FrameChanged();
    // TWindowClient: the host widget's events, turned into the handlers above.
    TRect ClientArea() const override;
    const TScrollInfo& ScrollState(int bar) const override { return FScroll[bar]; }
    bool ScrollBarShown(int bar) const override { return FScrollVisible[bar]; }
    void PaintNonClient(QPainter& painter, const TRect& widgetRect) override;
    void PaintClient(QPainter& painter) override;
    void WindowResized(int width, int height) override { HostResized(width, height); }
    void ClientResized() override;
    void ScrollRequested(int bar, int code, int position) override;
    void MousePressed(TMouseButton button, TShiftState shift, TPoint pos) override;
    void NonClientPressed(TMouseButton button) override;
    void MouseMoved(TShiftState shift, TPoint pos, TPoint screenPos) override;
    bool MouseReleasedByDrag(TMouseButton button, TPoint screenPos) override;
    void MouseReleased(TMouseButton button, TShiftState shift, TPoint pos) override;
    void MouseEntered() override { DoMouseEnter(); }
    void MouseExited() override { DoMouseLeave(); }
    void MouseLeft() override { MouseLeave(); }
    void WheelTurned(bool up, TShiftState shift, TPoint pos) override;
    void ModeCancelled() override;
    void ContextMenuRequested(TPoint pos) override;
    bool KeyPressed(unsigned short key, TShiftState shift) override;
    void KeyReleased(unsigned short key, TShiftState shift) override;
    // KeyPress sees the character as one byte (Latin-1, '?' beyond); CharacterInput gets
    // it whole unless KeyPress cleared it.
    void CharacterTyped(char32_t c) override;
    void FocusEntered() override;
    void FocusLeft() override;
    bool HintAt(TPoint pos, String& hint, TRect& hintRect) override {
        return GetHintAt(pos, hint, hintRect);
    }
    void WindowDestroyed(TWindowHost* host) override;
    void PaletteChanged() override;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateHandle();
    void ShowHostIfDue();
    void SyncHostGeometry();
    // Widths of border, bevel and shown scroll bars around the client area.
    TRect NonClientInsets() const;
    void Realign();
    void ApplyAnchors(int dx, int dy);
    void PlaceLoadedTabOrders();
    void ApplyTabOrder();
    void CollectTabWindows(std::vector<QWidget*>& windows) const;

    TWindowHost* FHost = nullptr;
    QWidget* FParentWindow = nullptr;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList; // the windowed children in tab order
    bool FTabStop = false;
    int FLoadedTabOrder = -1; // read from a description, placed once the parent is loaded
    TBorderStyle FBorderStyle = bsNone;
    TBevelKind FBevelKind = bkNone;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    bool FDoubleBuffered = false;
    bool FFollowsDesktopPalette = false;
    bool FParentBackground = false;
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    bool FDockSite = false;
    TScrollInfo FScroll[2];
    bool FScrollVisible[2] = {false, false};
    bool FAligning = false;
    bool FEntered = false; // OnEnter has fired and OnExit not yet
    std::unique_ptr<TAccessibleClient> FAccessible;
    bool FAccessibleReleased = false;
};

// ---------------------------------------------------------------------------------------
class QALIX_EXPORT TCustomControl : public TWinControl {
    DECLARE_CLASSINFO()
public:
    explicit TCustomControl(TComponent* owner);
    TCanvas& Canvas() { return FCanvas; }

protected:
    // Draws the client area through Canvas (valid only during Paint).
    virtual void Paint() {}
    void PaintWindow(QPainter& painter) override;

private:
    TCanvas FCanvas;
};

// The window of a control as a host widget, for embedding in a Qt program; creates
// the window when there is none yet.
QWidget* ControlWidget(TWinControl* control);
// The control whose window holds the keyboard focus (while the focus moves: the one
// gaining it); none when no window of ours has it.
TWinControl* FindFocusedControl();
