// The button group: a vertically scrolling grid of equally sized buttons with selection,
// hot tracking, keyboard navigation and drag reordering. Subclasses replace the look of a
// button (PaintButton), the click (ClickButton) and the sizing (LayoutChanged).
#pragma once

#include "ButtonGroupAccessible.h"
#include "ButtonGroupInteraction.h"
#include "ButtonStates.h"
#include "Collections.h"
#include "Controls.h"
#include "QalixExport.h"

#include <memory>
#include <vector>

class TBasicAction;
class TActionLink;
class TCustomImageList;
class TChangeLink;
class TDragImageList;
class TButtonGroup;
class TGrpButtonItems;

enum class TGrpButtonOption { gboAllowReorder, gboFullSize, gboGroupStyle, gboShowCaptions };
using TGrpButtonOptions = TSet<TGrpButtonOption>;
using enum TGrpButtonOption;

// Names for descriptions, by bit position.
extern const TEnumInfo GrpButtonOptionNames;

using TGrpButtonEvent = TEvent<TObject*, int>;             // Sender, Index
using TGrpButtonReorderEvent = TEvent<TObject*, int, int>; // Sender, OldIndex, NewIndex
using TGrpButtonDrawEvent = TEvent<TObject*, int, TCanvas&, TRect, TButtonDrawState>;
// The last argument is the text offset the handler may set.
using TGrpButtonDrawIconEvent = TEvent<TObject*, int, TCanvas&, TRect, TButtonDrawState, int&>;

// ---------------------------------------------------------------------------------------
class QALIX_EXPORT TGrpButtonItem : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    explicit TGrpButtonItem(TCollection* collection);
    ~TGrpButtonItem() override;
    // From another button item: caption, image index, hint, data, action and OnClick.
    void Assign(TPersistent* source) override;

    TGrpButtonItems* ButtonItems() const;
    TButtonGroup* ButtonGroup() const; // nullptr outside a group

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    const String& Hint() const;
    void SetHint(const String& value);
    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);
    TActionLink* ActionLink() const { return FActionLink.get(); }
    TNotifyEvent OnClick() const;
    void SetOnClick(TNotifyEvent value);
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }

    void ScrollIntoView();

    // The action link writes through these only while the property is linked.
    bool IsCaptionStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsOnClickStored() const;

protected:
    String GetDisplayName() const override;
    // Takes the action's caption, hint, image index and execute handler; with
    // checkDefaults only where the item still holds its default.
    virtual void ActionChange(TObject* sender, bool checkDefaults);

private:
    // Hint and OnClick are rarely set; keeping them aside keeps a button small.
    struct TRareFields {
        String Hint;
        TNotifyEvent OnClick;
    };
    TRareFields& Rare();

    String FCaption;
    std::unique_ptr<TActionLink> FActionLink;
    std::unique_ptr<TRareFields> FRare;
    void* FData = nullptr;
    int FImageIndex = -1;
};

// ---------------------------------------------------------------------------------------
class QALIX_EXPORT TGrpButtonItems : public TCollection {
    DECLARE_CLASSINFO()
public:
    explicit TGrpButtonItems(TButtonGroup* buttonGroup);

    TButtonGroup* ButtonGroup() const { return FButtonGroup; }
    TGrpButtonItem* Items(int index) const { return ItemAs<TGrpButtonItem>(index); }

    TGrpButtonItem* Add();
    // Puts item (a new one when nullptr) into the collection and moves it to index, or
    // leaves it last when index < 0.
    TGrpButtonItem* AddItem(TGrpButtonItem* item, int index);
    TGrpButtonItem* Insert(int index);
    // The outermost call records the selected item, so the selection survives the block.
    void BeginUpdate() override;

    // O(1) lookup by identifier.
    TGrpButtonItem* FindItemID(int id) const;
    int OriginalID() const { return FOriginalID; }

protected:
    void Update(TCollectionItem* item) override;
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    TButtonGroup* FButtonGroup;
    int FOriginalID = -1;
    // Indexed by ID: IDs are handed out in sequence, so the table stays dense.
    std::vector<TCollectionItem*> FItemsByID;
};

// ---------------------------------------------------------------------------------------
class QALIX_EXPORT TButtonGroup : public TCustomControl {
    DECLARE_CLASSINFO()
    friend class TGrpButtonItems;

public:
    explicit TButtonGroup(TComponent* owner);
    ~TButtonGroup() override;
    // From another button group: items, button width and height, options.
    void Assign(TPersistent* source) override;

    // Geometry for the current size and scroll position.
    int ColumnCount() const;     // at least 1
    int VisibleRowCount() const; // whole rows only, may be 0
    int RowCount() const;        // rows the items need
    // The place of a button in client coordinates: what hit test, painting, drop targets,
    // hints and accessibility all take a button's rectangle to be.
    TRect ButtonSlot(int index) const;
    // ButtonSlot under the name programs know.
    TRect GetButtonRect(int index) const { return ButtonSlot(index); }
    // True when the button's whole row is in view, the only rows painted.
    bool ButtonInView(int index) const;
    // The button whose slot holds the point, -1 for none.
    int IndexOfButtonAt(int x, int y) const;
    // The first row in view (rows scrolled off the top), and the largest it can be.
    int TopRow() const { return FHiddenItems; }
    int MaxTopRow() const { return FScrollBarMax; }
    // Insertion index for a drop at a point; -1 for none.
    int TargetIndexAt(int x, int y) const;
    void SetInsertionPoints(int insertionIndex);
    void RemoveInsertionPoints();
    void ScrollIntoView(int index);

    // Published settings.
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    TGrpButtonOptions ButtonOptions() const { return FButtonOptions; }
    virtual void SetButtonOptions(TGrpButtonOptions value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TGrpButtonItems* Items() const { return FItems.get(); }
    void SetItems(TGrpButtonItems* value);
    int ItemIndex() const { return FInteraction.Selected.value_or(-1); }
    // Selects the button and puts the focus mark on it; only with gboGroupStyle. Any
    // negative value selects nothing.
    virtual void SetItemIndex(int value);
    // The button the keyboard acts on, -1 for none.
    int FocusIndex() const { return FInteraction.Focus.value_or(-1); }
    // Hot, pressed, focused, dragged and marked buttons and the press in progress.
    const TButtonGroupInteraction& Interaction() const { return FInteraction; }
    // The states button index is painted with.
    TButtonDrawState ButtonDrawState(int index) const;
    // Clicks the button as a mouse click does, then selects it in group style. False when
    // the click's handler destroyed the group.
    bool PressButton(int index);

    TGrpButtonEvent OnButtonClicked() const { return FOnButtonClicked; }
    void SetOnButtonClicked(TGrpButtonEvent value) { FOnButtonClicked = std::move(value); }
    TGrpButtonEvent OnHotButton() const { return FOnHotButton; }
    void SetOnHotButton(TGrpButtonEvent value) { FOnHotButton = std::move(value); }
    TGrpButtonReorderEvent OnReorderButton() const { return FOnReorderButton; }
    void SetOnReorderButton(TGrpButtonReorderEvent value) { FOnReorderButton = std::move(value); }

    // The picture of the dragged button while a reorder drag runs (empty otherwise).
    TDragImageList* GetDragImages() override;

    // Host handlers.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    // One row per step: up for a positive (finger moving down) delta, down otherwise.
    void PanBy(int steps);
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void WMVScroll(int code, int pos) override;
    void WMHScroll(int code, int pos) override;
    void Resize() override;
    void DoStartDrag(TDragObject*& dragObject) override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;
    void DoEndDrag(TObject* target, int x, int y) override;
    bool GetHintAt(TPoint p, String& hint, TRect& hintRect) override;

    // Called by the items collection.
    void UpdateButton(int index);
    void ItemsChanged();

protected:
    // Draws one button; the base draws a plain framed button with its caption.
    virtual void PaintButton(int index, TCanvas& canvas, TRect rect, TButtonDrawState state);
    // A button was clicked or activated by key: the item's OnClick, its action, or
    // OnButtonClicked.
    virtual void ClickButton(int index);
    std::unique_ptr<TAccessibleClient> CreateAccessibleClient() override;
    // Recomputes the scroll range after a size, option or item change.
    virtual void LayoutChanged();
    // Hides the vertical scroll bar, for a layout that shows every row.
    void HideVerticalScrollBar();
    // A press of any mouse button, after the platform's OnMouseDown: the left one focuses
    // the group and holds the button under it, for a click or a drag.
    virtual void TrackPress(TMouseButton button, TShiftState shift, int x, int y);
    // The whole client area: erase, then the grid of visible buttons.
    virtual void PaintControl();
    // Fills r with the canvas brush (or the parent's background when taken).
    virtual void EraseRect(TCanvas& canvas, const TRect& r);
    void PaintGrid(TCanvas& canvas);
    void ScrollTo(int hiddenRows);
    // Moves the dragged item to the drop target and reports the move.
    void DropAt(int x, int y);

    // Writers of the interaction state; each repaints the buttons whose look it changes.
    void SetHot(std::optional<int> button);
    void SetDown(std::optional<int> button);
    void SetFocusMark(std::optional<int> button);
    void SetDragged(std::optional<int> button);
    void SetMarks(const TInsertionMarks<std::optional<int>>& marks);

    void Paint() override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The selection alone; the focus mark stays where it is.
    void SetSelected(std::optional<int> button);
    // Moves a one-button state (selected, focused, hot, down) and repaints both ends.
    void MoveButtonState(std::optional<int> TButtonGroupInteraction::*state,
                         std::optional<int> button);
    // A left press on button (none: on no button) at a point, in the group's rules.
    void BeginPress(std::optional<int> button, TPoint at);
    // The press became a drag at a point.
    void BeginDragAt(TPoint at);
    // The left button came up without a drag; the button that was pressed.
    std::optional<int> EndPress();
    void SetDragStarted(bool started);
    void SetMouseInside(bool inside);

    // The item at index; nullptr for an index the items have not (yet, or any more).
    TGrpButtonItem* ItemOrNone(int index) const;
    void WheelScroll(TShiftState shift, int lineCode, int pageCode);
    void AutoScrollWhileInZone(int x, int y);

    int FButtonWidth = 24;
    int FButtonHeight = 24;
    TGrpButtonOptions FButtonOptions{gboShowCaptions};
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    std::unique_ptr<TGrpButtonItems> FItems;
    TGrpButtonEvent FOnButtonClicked;
    TGrpButtonEvent FOnHotButton;
    TGrpButtonReorderEvent FOnReorderButton;

    TButtonGroupInteraction FInteraction;
    int FHiddenItems = 0;
    int FScrollBarMax = 0;
    int FPageAmount = 0;
    bool FScrollBarShown = false;
    bool FIgnoreUpdate = false;

    std::unique_ptr<TDragImageList> FDragImages;
};

// Registers TButtonGroup and TGrpButtonItem for descriptions.
void RegisterButtonGroupClasses();
