// Tool windows: the control bar, which holds its child controls as bands in rows, and
// the tool bar with its buttons.
#pragma once

#include "ActnList.h"
#include "Controls.h"

#include <map>
#include <memory>
#include <vector>

enum TBandDrawingStyle { dsNormal, dsGradient };
enum TEdgeStyle { esNone, esRaised, esLowered };
class TToolBar;

// ---------------------------------------------------------------------------------------
// Control bar: every visible child is a band with a grip at its left. A band's row comes
// from its Top when the bar first places it and stays its row; empty rows take no room;
// within a row the bands keep their order and their place unless the band
// before them pushes them on, and end inside the bar. With AutoSize the bar is as high
// as its rows.
class TControlBar : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    static constexpr int kGripWidth = 11; // the band's handle left of its control
    static constexpr int kBandGap = 2;    // between a band and the next one's grip
    static constexpr int kRowMargin = 2;  // above the first row and below the last

    explicit TControlBar(TComponent* owner);
    ~TControlBar() override;

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The height of a row holding bands no higher than RowSize - 2.
    int RowSize() const { return FRowSize; }
    void SetRowSize(int value);
    TBandDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TBandDrawingStyle value);

    // Places the bands; done on its own when a child is shown, hidden or resized.
    void ArrangeBands();
    // The band of a child: its grip and the control, in client coordinates.
    TRect BandRect(const TControl* control) const;
    // The visible band whose grip holds the point, or none.
    TControl* GripAt(TPoint p) const;
    // Puts a child into the row under y at x (client coordinates), as dragging does.
    void MoveBand(TControl* control, int x, int y);

    // Dragging a grip moves its band within the bar; a dockable tool bar dragged out of
    // the bar floats in a tool window of its own.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;
    void Loaded() override;
    void Resize() override;
    void CreateWnd() override;

private:
    bool FAutoSize = false;
    int FRowSize = 26;
    TBandDrawingStyle FDrawingStyle = dsNormal;
    bool FArranging = false;
    std::map<const TControl*, int> FBandRows;
    // Per band the width it asks for and the width the bar last gave it: a band is
    // narrowed to end inside the bar and widens again when there is room.
    std::map<const TControl*, std::pair<int, int>> FBandWidths;
    TControl* FGripBand = nullptr;               // the band whose grip the left button holds
    int FGripOffset = 0;                         // from the band's Left to the pointer
    TToolBar* FFloatDrag = nullptr;              // torn off by this drag: follows the pointer
    TPoint FFloatGrab;                           // the pointer within the floating tool bar
    std::map<TControl*, TRect> FDragStartBounds; // the bands when the drag began
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true); // read by the host's watcher
};

// ---------------------------------------------------------------------------------------
class TToolBar;
class TToolButtonActionLink;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle value);
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value);
    // Pressed: a check button that is down, or a button while the mouse holds it.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Hot() const { return FHot; }
    TToolBar* ToolBar() const;

    // An action lends the button caption, hint, image, enabled and checked state and runs
    // on click.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);

    void SetParent(TWinControl* parent) override;
    void SetVisible(bool value) override;
    void SetEnabled(bool value) override;
    void SetBounds(int left, int top, int width, int height) override;
    // OnClick, or the action when OnClick is not its own handler.
    void Click() override;
    bool GetHintAt(TPoint p, String& hint, TRect& hintRect) override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;

protected:
    void Paint() override;

private:
    friend class TToolButtonActionLink;
    void ActionChange(bool checkDefaults);
    void SetHot(bool value);
    bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

    TToolButtonStyle FStyle = tbsButton;
    TImageIndex FImageIndex = -1;
    bool FDown = false;
    bool FHot = false;
    bool FPressed = false; // the left button went down on this button
    std::unique_ptr<TToolButtonActionLink> FActionLink;
};

// Buttons stand in a row in the order of their Left, ButtonWidth wide (a separator as
// wide as its own Width) and ButtonHeight high. With AutoSize the bar fits the row.
class TToolBar : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Kept for descriptions: one row, no wrapping, drawn flat.
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool value) { FWrapable = value; }
    TEdgeStyle EdgeInner() const { return FEdgeInner; }
    void SetEdgeInner(TEdgeStyle value);
    TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
    void SetEdgeOuter(TEdgeStyle value);
    TBandDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TBandDrawingStyle value);

    // Docking (DragKind dkDock): floating in a tool window of its own, above the window
    // it came from, and back into its place in the control it came from when that window
    // is dropped on it. Closing the tool window hides the bar (Visible becomes false).
    bool Floating() const { return FFloating; }
    void ManualFloat(const TRect& screenRect);
    void ManualDock(TWinControl* site, TPoint clientPos);
    TWinControl* DockSite() const { return FDockSite; }

    int ButtonCount() const;
    TToolButton* Buttons(int index) const; // in row order; out of range raises EListError
    std::vector<TToolButton*> ButtonsInRowOrder() const;

    void ArrangeButtons();

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CreateWnd() override;

private:
    friend class TFloatWatcher;
    friend class TControlBar;
    void ImagesChanged(TObject* sender);
    // The floating window moved to this screen point: dock when it lies over the site.
    void FloatingMoved(TPoint screenPos);
    // Whether a screen point lies over the site it came from.
    bool OverDockSite(TPoint screenPos) const;
    // Back into the site it came from, at its old place.
    void DockBack();

    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    int FButtonWidth = 23;
    int FButtonHeight = 22;
    bool FAutoSize = false;
    bool FFlat = true;
    bool FWrapable = true;
    TEdgeStyle FEdgeInner = esRaised;
    TEdgeStyle FEdgeOuter = esLowered;
    TBandDrawingStyle FDrawingStyle = dsNormal;
    bool FArranging = false;
    bool FFloating = false;
    bool FFollowingPointer = false; // its control bar moves it while the button is held
    TWinControl* FDockSite = nullptr;
    TPoint FDockedPlace; // where it stood in its dock site, to go back to
};

void RegisterToolWinClasses();
