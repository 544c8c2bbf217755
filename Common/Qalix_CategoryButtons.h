// TCategoryButtonsEx: a scrolling list of collapsible categories, each with a coloured
// header and buttons laid out along a vertical or horizontal flow, and the item classes
// and collections it owns.
//
// Sections: enumerations and event types; items (TBaseItem, TBaseButtonItem,
// TButtonItem, TButtonCategory); collections; the action link; the control.
#pragma once

#include "ActnList.h"
#include "ButtonGroup.h" // TButtonDrawState
#include "Collections.h"
#include "Controls.h"
#include "GraphUtil.h"
#include "ImgList.h"
#include "QalixExport.h"
#include "Qalix_CategoryInteraction.h"
#include "StdCtrls.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBaseItem;
class TBaseButtonItem;
class TButtonItem;
class TButtonCategory;
class TButtonCollection;
class TButtonCategories;
class TButtonItemActionLink;
class TCategoryButtonsEx;
class TCategoryFilter;
class TCategoryMarks;
struct TButtonHome;
class TCategoryUndo;
struct TCategoryUndoStep;
class TFilterIndex;
class TInplaceEdit;

// What a caller hangs on an item; the item keeps a counted reference to it.
using TUserObject = std::shared_ptr<void>;
// A saved arrangement of a control's items (SaveState, RestoreState).
using TCategoryState = std::vector<uint8_t>;

// ---------------------------------------------------------------------------------------
// Enumerations and event types.

enum TCatButtonFlow : uint8_t { cbfVertical, cbfHorizontal };

enum class TCatButtonOption {
    boAllowReorder,
    boAllowCopyingButtons,
    boFullSize,
    boGradientFill,
    boShowCaptions,
    boVerticalCategoryCaptions,
    boBoldCaptions,
    boUsePlusMinus,
    boCaptionOnlyBorder,
    boTypeToFilter,
    boKeyboardReorder,
};
using TCatButtonOptions = TSet<TCatButtonOption>;
using enum TCatButtonOption;

using TCatButtonEvent = TEvent<TObject*, TButtonItem*>;
using TCatButtonCategoryEvent = TEvent<TObject*, TButtonCategory*>;
using TCatButtonGetHint = TEvent<TObject*, TButtonItem*, TButtonCategory*, String&, bool&>;
using TCatButtonDrawEvent = TEvent<TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState>;
using TCatButtonDrawIconEvent =
    TEvent<TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState, int&>;
using TCatButtonReorderEvent = TEvent<TObject*, TButtonItem*, TButtonCategory*, TButtonCategory*>;
using TCatButtonCopyEvent = TEvent<TObject*, TButtonItem*, TButtonItem*>;
using TCatButtonEditingEvent = TEvent<TObject*, TBaseItem*, bool&>;
using TCatButtonEditedEvent = TEvent<TObject*, TBaseItem*, String&>;
using TCatButtonCancelEditEvent = TEvent<TObject*, TBaseItem*>;
using TCategoryReorderEvent = TEvent<TObject*, TButtonCategory*, TButtonCategory*>;
using TCategoryCollapseEvent = TEvent<TObject*, TButtonCategory*>;

// An item class as the control's factories hand it out: how to create one in a
// collection, and its published properties.
template <class Item> struct TItemClass {
    Item* (*Create)(TCollection* collection);
    const TClassInfo* Info;
};
template <class T, class Item = T> TItemClass<Item> ItemClassOf() {
    return {[](TCollection* c) -> Item* { return new T(c); }, &T::StaticClassInfo()};
}

// ---------------------------------------------------------------------------------------
// Items.

class QALIX_EXPORT TBaseItem : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    explicit TBaseItem(TCollection* collection);

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    const TUserObject& UserObject() const;
    void SetUserObject(TUserObject value);

    // The item step places after (before) this one in its collection; a step of 0
    // counts as 1; none past either end.
    TBaseItem* GetNextItem(int step = 1) const;
    TBaseItem* GetPreviousItem(int step = 1) const;

    // Rectangle in client coordinates; (-1, -1, -1, -1) when the item is not placed.
    virtual TRect GetBounds() const = 0;
    virtual bool ShouldStoreCaption() const { return true; }
    virtual void ScrollIntoView() = 0;

private:
    String FCaption;
    // Few items carry one: a pointer until then.
    std::unique_ptr<TUserObject> FUserObject;
};

class QALIX_EXPORT TBaseButtonItem : public TBaseItem {
    DECLARE_CLASSINFO()
public:
    explicit TBaseButtonItem(TCollection* collection);
    ~TBaseButtonItem() override;

    // Copies Caption, ImageIndex, Hint and Data only.
    void Assign(TPersistent* source) override;

    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);
    TButtonItemActionLink* ActionLink() const { return FActionLink.get(); }

    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value);
    TImageIndex SecondImageIndex() const { return RareOrDefault().SecondImageIndex; }
    void SetSecondImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::SecondImageIndex, value);
    }
    TImageIndex ThirdImageIndex() const { return RareOrDefault().ThirdImageIndex; }
    void SetThirdImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::ThirdImageIndex, value);
    }
    TImageIndex FourthImageIndex() const { return RareOrDefault().FourthImageIndex; }
    void SetFourthImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::FourthImageIndex, value);
    }
    TImageIndex FifthImageIndex() const { return RareOrDefault().FifthImageIndex; }
    void SetFifthImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::FifthImageIndex, value);
    }
    int ImageSpacing() const { return RareOrDefault().ImageSpacing; }
    void SetImageSpacing(int value) { SetRareField(&TRareFields::ImageSpacing, value); }

    const String& Hint() const { return RareOrDefault().Hint; }
    void SetHint(const String& value);
    const TNotifyEvent& OnClick() const { return RareOrDefault().OnClick; }
    void SetOnClick(TNotifyEvent value);
    int Tag() const { return RareOrDefault().Tag; }
    void SetTag(int value);
    void* Data() const { return RareOrDefault().Data; }
    void SetData(void* value);

    bool ShouldStoreCaption() const override;
    TRect GetBounds() const override { return {-1, -1, -1, -1}; }

    using TActionLinkClass = TButtonItemActionLink* (*)(TBaseButtonItem* client);

protected:
    friend class TButtonItemActionLink;
    // Takes over the action's caption, hint, image and handler; with checkDefaults only
    // where the item still holds its default.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    virtual TActionLinkClass GetActionLinkClass() const;
    // The component that hears when the assigned action is destroyed.
    virtual TComponent* GetNotifyTarget() const = 0;
    String GetDisplayName() const override;

private:
    void DoActionChange(TObject* sender);

    // Everything but the caption and the first image is rarely set: kept aside, and
    // allocated only when a value differs from its default, so a button stays small.
    struct TRareFields {
        String Hint;
        TNotifyEvent OnClick;
        void* Data = nullptr;
        int Tag = 0;
        TImageIndex SecondImageIndex = -1;
        TImageIndex ThirdImageIndex = -1;
        TImageIndex FourthImageIndex = -1;
        TImageIndex FifthImageIndex = -1;
        int ImageSpacing = 1;
    };
    static const TRareFields DefaultRareFields;
    const TRareFields& RareOrDefault() const { return FRare ? *FRare : DefaultRareFields; }
    TRareFields& Rare();
    // Image fields repaint when they change.
    void SetRareField(int TRareFields::*field, int value);

    std::unique_ptr<TButtonItemActionLink> FActionLink;
    std::unique_ptr<TRareFields> FRare;
    TImageIndex FImageIndex = -1;
};

class QALIX_EXPORT TButtonItem : public TBaseButtonItem {
    DECLARE_CLASSINFO()
public:
    explicit TButtonItem(TCollection* collection);

    // Also copies UserObject from another TButtonItem.
    void Assign(TPersistent* source) override;

    TButtonCategory* Category() const;
    TCategoryButtonsEx* CategoryButtons() const;

    TRect GetBounds() const override;
    void ScrollIntoView() override;

protected:
    TComponent* GetNotifyTarget() const override;
};

class QALIX_EXPORT TButtonCategory : public TBaseItem {
    DECLARE_CLASSINFO()
public:
    explicit TButtonCategory(TCollection* collection);
    ~TButtonCategory() override;

    // Copies Caption, Color, GradientColor, TextColor, Collapsed, Data and UserObject.
    void Assign(TPersistent* source) override;
    // Moves the category, scrolls it into view and reports the reorder.
    void SetIndex(int value) override;

    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool value);
    // clNone: the control's Color.
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { SetField(FColor, value); }
    TColor GradientColor() const { return FGradientColor; }
    void SetGradientColor(TColor value) { SetField(FGradientColor, value); }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor value) { SetField(FTextColor, value); }
    TButtonCollection* Items() const { return FItems.get(); }
    void SetItems(TButtonCollection* value);

    // Where the category begins and ends along the flow, unscrolled; set by the layout.
    int StartPos() const { return FStartPos; }
    int EndPos() const { return FEndPos; }

    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value) { SetField(FImageIndex, value); }
    TImageIndex SecondImageIndex() const { return FSecondImageIndex; }
    void SetSecondImageIndex(TImageIndex value) { SetField(FSecondImageIndex, value); }
    TImageIndex ThirdImageIndex() const { return FThirdImageIndex; }
    void SetThirdImageIndex(TImageIndex value) { SetField(FThirdImageIndex, value); }
    TImageIndex FourthImageIndex() const { return FFourthImageIndex; }
    void SetFourthImageIndex(TImageIndex value) { SetField(FFourthImageIndex, value); }
    TImageIndex FifthImageIndex() const { return FFifthImageIndex; }
    void SetFifthImageIndex(TImageIndex value) { SetField(FFifthImageIndex, value); }
    int ImageSpacing() const { return FImageSpacing; }
    void SetImageSpacing(int value) { SetField(FImageSpacing, value); }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }

    TCategoryButtonsEx* CategoryButtons() const;

    TRect GetBounds() const override;
    void ScrollIntoView() override;

private:
    friend class TCategoryButtonsEx;
    void SetField(int& field, int value);

    bool FCollapsed = false;
    TColor FColor = clNone;
    TColor FGradientColor = clNone;
    TColor FTextColor = clWindowText;
    std::unique_ptr<TButtonCollection> FItems;
    int FStartPos = 0;
    int FEndPos = 0;
    void* FData = nullptr;
    int FTag = 0;
    TImageIndex FImageIndex = -1;
    TImageIndex FSecondImageIndex = -1;
    TImageIndex FThirdImageIndex = -1;
    TImageIndex FFourthImageIndex = -1;
    TImageIndex FFifthImageIndex = -1;
    int FImageSpacing = 1;
    String FHint;
};

// The colour the next new category gets; the rotation is shared by every control.
TColor NextCategoryColor();
// True for a colour of that rotation: one a category got, not one chosen for it.
bool IsRotationCategoryColor(TColor color);

// ---------------------------------------------------------------------------------------
// Collections.

class QALIX_EXPORT TItemCollection : public TCollection {
    DECLARE_CLASSINFO()
public:
    template <class Item>
    TItemCollection(TCategoryButtonsEx* control, TItemClass<Item> itemClass, TPersistent* owner)
        : TCollection(itemClass.Create, *itemClass.Info, owner), FCategoryButtons(control) {}

    TCategoryButtonsEx* CategoryButtons() const { return FCategoryButtons; }

protected:
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    TCategoryButtonsEx* const FCategoryButtons;
};

class QALIX_EXPORT TButtonCollection : public TItemCollection {
    DECLARE_CLASSINFO()
public:
    explicit TButtonCollection(TButtonCategory* category);

    TButtonCategory* Category() const { return FCategory; }
    TButtonItem* Items(int index) const { return ItemAs<TButtonItem>(index); }
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }
    TButtonItem* Insert(int index) { return static_cast<TButtonItem*>(TCollection::Insert(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TButtonCategory* const FCategory;
};

class QALIX_EXPORT TButtonCategories : public TItemCollection {
    DECLARE_CLASSINFO()
public:
    explicit TButtonCategories(TCategoryButtonsEx* control);

    TButtonCategory* Items(int index) const { return ItemAs<TButtonCategory>(index); }
    TButtonCategory* Add() { return static_cast<TButtonCategory*>(TCollection::Add()); }
    TButtonCategory* Insert(int index) {
        return static_cast<TButtonCategory*>(TCollection::Insert(index));
    }

protected:
    void Update(TCollectionItem* item) override;
};

// ---------------------------------------------------------------------------------------
// Action link: the item follows the action's caption, hint, image and handler only
// while it still shows what the action gave it.

class QALIX_EXPORT TButtonItemActionLink : public TActionLink {
public:
    explicit TButtonItemActionLink(TBaseButtonItem* client);

    bool IsCaptionLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsOnExecuteLinked() const override;
    bool DoShowHint(String& hintStr) override;

protected:
    void SetCaption(const String& value) override;
    void SetHint(const String& value) override;
    void SetImageIndex(TImageIndex value) override;
    void SetOnExecute(const TNotifyEvent& value) override;

    TBaseButtonItem* FClient;
};

// ---------------------------------------------------------------------------------------
// The control.

class QALIX_EXPORT TCategoryButtonsEx : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TCategoryButtonsEx(TComponent* owner);
    ~TCategoryButtonsEx() override;

    // Copies the categories, ButtonHeight, ButtonWidth and ButtonOptions.
    void Assign(TPersistent* source) override;

    // Published settings.
    TColor BackgroundGradientColor() const { return FBackgroundGradientColor; }
    void SetBackgroundGradientColor(TColor value);
    TGradientDirection BackgroundGradientDirection() const { return FBackgroundGradientDirection; }
    void SetBackgroundGradientDirection(TGradientDirection value);
    TCatButtonFlow ButtonFlow() const { return FButtonFlow; }
    void SetButtonFlow(TCatButtonFlow value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    TCatButtonOptions ButtonOptions() const { return FButtonOptions; }
    void SetButtonOptions(TCatButtonOptions value);
    TButtonCategories* Categories() const;
    void SetCategories(TButtonCategories* value);
    bool GlassButtonStyle() const { return FGlassButtonStyle; }
    void SetGlassButtonStyle(bool value);
    TColor GlassButtonColor() const { return FGlassButtonColor; }
    void SetGlassButtonColor(TColor value);
    TColor EdgeButtonColor() const { return FEdgeButtonColor; }
    void SetEdgeButtonColor(TColor value);
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection value);
    TColor HotButtonColor() const { return FHotButtonColor; }
    void SetHotButtonColor(TColor value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TCustomImageList* CategoryImages() const { return FCategoryImages; }
    void SetCategoryImages(TCustomImageList* value);
    TColor RegularButtonColor() const { return FRegularButtonColor; }
    void SetRegularButtonColor(TColor value);
    TColor SelectedButtonColor() const { return FSelectedButtonColor; }
    void SetSelectedButtonColor(TColor value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // Published events; setting OnDrawButton or OnDrawIcon repaints.
#define CATBUTTONS_EVENT(Type, Name)                                                               \
    const Type& Name() const {                                                                     \
        return F##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Type value) {                                                                   \
        F##Name = std::move(value);                                                                \
    }
    CATBUTTONS_EVENT(TCatButtonEvent, OnButtonClicked)
    CATBUTTONS_EVENT(TCatButtonCategoryEvent, OnCategoryClicked)
    CATBUTTONS_EVENT(TCatButtonCopyEvent, OnCopyButton)
    CATBUTTONS_EVENT(TCatButtonEvent, OnSelectedItemChange)
    CATBUTTONS_EVENT(TCatButtonCategoryEvent, OnSelectedCategoryChange)
    CATBUTTONS_EVENT(TCatButtonEvent, OnHotButton)
    CATBUTTONS_EVENT(TCatButtonGetHint, OnGetHint)
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnDrawText)
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnBeforeDrawButton)
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnAfterDrawButton)
    CATBUTTONS_EVENT(TCatButtonReorderEvent, OnReorderButton)
    CATBUTTONS_EVENT(TCatButtonEditingEvent, OnEditing)
    CATBUTTONS_EVENT(TCatButtonEditedEvent, OnEdited)
    CATBUTTONS_EVENT(TCatButtonCancelEditEvent, OnCancelEdit)
    CATBUTTONS_EVENT(TCategoryReorderEvent, OnReorderCategory)
    CATBUTTONS_EVENT(TCategoryCollapseEvent, OnCategoryCollapse)
#undef CATBUTTONS_EVENT
    const TCatButtonDrawIconEvent& OnDrawIcon() const {
        return FOnDrawIcon;
    }
    void SetOnDrawIcon(TCatButtonDrawIconEvent value);
    const TCatButtonDrawEvent& OnDrawButton() const {
        return FOnDrawButton;
    }
    void SetOnDrawButton(TCatButtonDrawEvent value);

    // Class factories; a subclass may hand out its own item classes.
    using TButtonCategoriesClass = TButtonCategories* (*)(TCategoryButtonsEx* control);
    virtual TButtonCategoriesClass GetButtonCategoriesClass() const;
    virtual TItemClass<TButtonCategory> GetButtonCategoryClass() const;
    virtual TItemClass<TButtonItem> GetButtonItemClass() const;

    // State shared with input, drag and editing, all of it in one place.
    const TCategoryInteraction& Interaction() const {
        return FInteraction;
    }
    TBaseItem* SelectedItem() const {
        return FInteraction.Selected;
    }
    TBaseItem* FocusedItem() const {
        return FInteraction.Focus;
    }
    TButtonItem* HotButton() const {
        return FInteraction.Hot;
    }
    TButtonItem* DownButton() const {
        return FInteraction.Down;
    }
    TButtonItem* DragButton() const {
        return FInteraction.Dragged;
    }
    TButtonCategory* DragCategory() const {
        return FInteraction.DraggedCategory;
    }
    TPoint DragOrigin() const {
        return FInteraction.DragOrigin;
    }
    // A leave notification has been asked for and has not arrived yet.
    bool MouseTracking() const {
        return FInteraction.MouseInside;
    }
    // The selected category, or the category of the selected button.
    virtual TButtonCategory* SelectedCategory() const;
    // Makes item the selected and focused one, scrolling it into view; none clears the
    // selection only.
    void SelectItem(TBaseItem* item);
    void SetFocusedItem(TBaseItem* item);
    // Clicks a button (its OnClick, else its action, else OnButtonClicked) or reports
    // the click of a category.
    virtual void DoItemClick(TBaseItem* item);
    // The button the wheel selects next: the neighbour in the item's category, else the
    // nearest edge button of an expanded category further on; none past the ends.
    TButtonItem* AdjacentVisibleButton(TBaseItem* item, bool forward) const;
    // The first or last button of an expanded category; none otherwise.
    TButtonItem* EdgeButton(TButtonCategory* category, bool first) const;

    // Keyboard stepping from the current item (the selected one, else the focused one).
    // step <= 0: one row of the item's category.
    TBaseItem* NeighbourItem(bool forward, int step) const;
    // How far Up and Down step inside category.
    int RowLength(const TButtonCategory* category) const;
    // The item one client height below (above) the current one.
    TBaseItem* PageItem(bool down) const;
    bool SuppressUpdates() const {
        return FSuppressUpdates;
    }
    void SetSuppressUpdates(bool value) {
        FSuppressUpdates = value;
    }

    // Metrics (0 until the window exists).
    int CaptionHeight() const {
        return FCaptionHeight;
    }
    int HeaderSize() const {
        return FHeaderSize;
    }
    int SideMargin() const {
        return FSideMargin;
    }
    int ScrollStep() const {
        return FScrollStep;
    }
    int ScrollPos() const {
        return FScrollPos;
    }
    int ScrollMax() const {
        return FScrollMax;
    }
    int PageSize() const {
        return FPageSize;
    }
    bool ScrollBarShown() const {
        return FScrollBarShown;
    }
    // Pixels by which the layout is scrolled along the flow; the filter bar moves it down.
    int ScrollOffset() const {
        return FScrollPos * FScrollStep - FilterBarHeight();
    }

    // Type to filter (boTypeToFilter): printable characters typed while the control has
    // the focus build the filter text, Backspace shortens it and Esc clears it. While it
    // is on, only the buttons whose caption or hint contains it show, in their
    // categories, which show expanded; the model stays as it is.
    const String& FilterText() const;
    // A program may filter too; an empty text ends the filter and brings back the
    // selection, focus and scroll position from before it began.
    void SetFilterText(const String& value);
    bool Filtering() const {
        return FFilter != nullptr;
    }
    // Buttons shown (all of them without a filter) and buttons there are.
    int FilterMatchCount() const;
    int TotalButtonCount() const;
    // Where the filter matches the button's caption; none without a filter.
    TTextRange FilterMatch(const TButtonItem* button) const;
    // Behind the matched part of a caption.
    static TColor FilterMarkColor();
    // Depth of the bar showing the filter text at the top (vertical flow); 0 without one.
    int FilterBarHeight() const;
    TRect FilterBarRect() const;
    const TNotifyEvent& OnFilterChange() const {
        return FOnFilterChange;
    }
    void SetOnFilterChange(TNotifyEvent value) {
        FOnFilterChange = std::move(value);
    }

    // Rearranging from the keyboard (boKeyboardReorder, with the rules of a drag:
    // ReorderAllowed, boAllowCopyingButtons and the same events): Alt+Up and Alt+Down move
    // the selected button one place, across into the neighbouring category at either end,
    // or the selected category one place; Alt+Shift+Up and Alt+Shift+Down copy the selected
    // button before or after itself; Alt+Left and Alt+Right collapse and expand all. Ctrl+Z
    // and Ctrl+Shift+Z take back and make again the moves, copies and category reorders,
    // by keyboard or by drag, and the caption edits. The history holds the last
    // UndoLimit steps and is cleared when the program changes the items itself.
    static constexpr int UndoLimit = 100;
    bool CanUndo();
    bool CanRedo();
    // False when there was nothing to take back (or to make again).
    bool Undo();
    bool Redo();
    void ClearUndo();
    // Collapses (expands) every category through its Collapsed setter, events included.
    void CollapseAll();
    void ExpandAll();

    // The arrangement the user made: the order of categories and buttons, collapsed
    // categories, copies and edited captions, with items named by their collection IDs.
    TCategoryState SaveState() const;
    // Applies a saved arrangement; items it names that are not here are skipped, items it
    // does not name stay after the ones it places. A truncated, corrupted or foreign state
    // is refused: false, the reason in error, and the control stays as it was. Copies made
    // before are replaced by the saved ones; the undo history is cleared.
    bool RestoreState(const TCategoryState& state, String* error = nullptr);

    // Called by a category's Index setter before it reports the move.
    void CategoryMoved(TButtonCategory* category, int fromIndex);

    // The items as shown: every category and button, or those the filter keeps.
    bool IsCategoryShown(const TButtonCategory* category) const;
    // Collapsed as shown: a filter shows every category it keeps expanded.
    bool ShowsCollapsed(const TButtonCategory* category) const;
    int ShownButtonCount(const TButtonCategory* category) const;
    // The button's place among the shown buttons of its category; -1 when hidden.
    int ShownIndexOf(const TButtonItem* button) const;
    TButtonItem* ShownButton(const TButtonCategory* category, int shownIndex) const;
    // The shown category after (before) category; none past the ends. Without category,
    // the first (last) one.
    TButtonCategory* AdjacentShownCategory(const TButtonCategory* category, bool forward) const;
    // Categories placed by the layout, in order: every category, or the shown ones.
    int PlacedCount() const;
    TButtonCategory* PlacedCategory(int placed) const;
    void ForgetPlace(const TCollectionItem* category);

    // Geometry: const queries shared by painting, hit testing and scrolling.
    void UpdateMetrics();
    int ColumnCount() const;
    int RowCount() const;
    int CategoryHeight(const TButtonCategory* category, int columns) const;
    int CategoryWidth(const TButtonCategory* category, int rows) const;
    // Lays the categories out along the flow; returns the total extent.
    int LayoutCategories();
    // offset: where the category starts along the flow in the coordinates wanted.
    // buttonsRect is left untouched for a collapsed category.
    void GetCategoryRects(const TButtonCategory* category, int offset, TRect& frameRect,
                          TRect& buttonsRect) const;
    void ClipToHeader(const TButtonCategory* category, TRect& rect, bool always) const;
    bool HasVerticalCaption(const TButtonCategory* category) const;
    TRect GetItemRect(const TBaseItem* item) const;

    // The buttons of an expanded category in rows of PerRow slots from the top-left corner
    // of its button area: the one grid that painting, hit testing, drag targets, editing
    // and accessibility share.
    struct TButtonGrid {
        TRect Area;    // the button area of GetCategoryRects
        int Count = 0; // buttons shown; 0 for a collapsed category
        int PerRow = 1;
        int SlotWidth = 0;
        int SlotHeight = 0;
        // The rectangle PaintButton gets is this wide, never wider than the slot.
        int PaintWidth = 0;
        // The last pixel column a hit reaches: the area's right edge belongs to a full-size
        // row, and a last column reaching past that edge counts whole.
        int HitRight = 0;

        TRect Slot(int index) const;
        TRect PaintRect(int index) const;
        // The slot holding (x, y), -1 for none. The area's bottom edge bounds it, so in
        // vertical flow the lowest 2 pixel rows of the last row hit nothing.
        int IndexAt(int x, int y) const;
    };
    // offset as for GetCategoryRects.
    TButtonGrid ButtonGrid(const TButtonCategory* category, int offset) const;
    // The button's rectangle in client coordinates; empty while it is not placed.
    TRect ButtonSlot(const TButtonItem* button) const;
    // The face PaintButton draws lies this far inside the rectangle it is given.
    static constexpr int ButtonFaceInset = 1;
    // Beside a vertical caption band a button is painted this much narrower than its slot.
    static constexpr int CaptionBandTrim = 3;
    TRect GetCategoryBounds(const TButtonCategory* category, bool headerOnly) const;
    int FirstVisibleCategory() const;
    TButtonCategory* GetCategoryAt(int x, int y) const;
    TButtonItem* GetButtonAt(int x, int y, TButtonCategory* category = nullptr) const;

    void ScrollBy(int code, int pos);
    void ScrollRectIntoView(const TRect& rect, bool alignStart);
    void ScrollIntoView(TBaseItem* item);
    void InvalidateItem(TBaseItem* item);
    void InvalidateCategoryFrame(TButtonCategory* category);

    // Change propagation from the collections.
    void UpdateItem(TButtonItem* item);
    // Matches the category's buttons again after one of them changed; true when the
    // filter shows others now.
    bool RefilterButtons(TButtonCategory* category);
    void ItemNotify(TCollectionItem* item, TCollectionNotification action);

    // In-place editing of a caption (only through EditItem: no key or click starts one).
    // True while the editor is shown.
    bool IsEditing() const;
    // Whether item may be edited now; asks for the focus first, then OnEditing.
    virtual bool CanEdit(TBaseItem* item);
    // Opens the editor over item's caption; true when an edit runs afterwards (also the
    // one already running, whose item stays).
    virtual bool EditItem(TBaseItem* item);
    // Ends the running edit: a commit hands the text to OnEdited and then to the caption.
    void StopEditing(bool cancel);
    // Where the editor goes for item, in client coordinates.
    TRect GetEditorRect(TBaseItem* item) const;
    TInplaceEdit* InplaceEditor() const {
        return FInplaceEditor;
    }

    // The hint query: the item's Hint, else its Caption, unless OnGetHint answers; the
    // rectangle is the item's (a category's header band while it is expanded).
    bool GetHintAt(TPoint p, String& hint, TRect& hintRect) override;

    // Ends a running edit before the platform handles a press outside the editor, the
    // wheel, a resize, a press on the frame, cancel mode, the window's destruction and
    // the focus leaving for a window other than the editor.
    void WndProc(TMessage& message) override;

    // Painting.
    void PaintCategory(TButtonCategory* category, TCanvas& canvas, int offset);
    virtual void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                             TRect rect);
    // Hot, down, selected, focused and insertion states of a button as painting shows them.
    TButtonDrawState ButtonDrawState(const TButtonItem* button) const;
    // Draws on canvas, so that a category painted elsewhere (a drag picture) keeps its sign.
    void DrawExpandSign(TCanvas& canvas, int x, int y, bool collapsed);

    void Resize() override;
    void FontChanged() override;
    void WMVScroll(int code, int pos) override;
    void WMHScroll(int code, int pos) override;

    // Input.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    // The navigation keys are handled here and do not reach OnKeyDown; others do.
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

    // Dragging: buttons within and across categories, categories among themselves, and
    // copies of buttons with Ctrl.
    struct TDropTarget {
        TButtonItem* Button = nullptr; // inserted before; none: at the end of Category
        TButtonCategory* Category = nullptr;
    };
    // Where a drop at (x, y) inserts: after a button when on its second half.
    TDropTarget GetDropTarget(int x, int y) const;
    // The neighbour in the same category; none past either end.
    TButtonItem* AdjacentButton(const TButtonItem* button, bool forward) const;
    void ShowInsertMarks(TButtonItem* targetButton, TButtonCategory* targetCategory);
    void ClearInsertMarks();
    // Paints the marked buttons at once, so they show while the drag picture is hidden.
    void RepaintInsertMarks();
    TButtonItem* InsertTopButton() const {
        return FInteraction.Marks.Top;
    }
    TButtonItem* InsertBottomButton() const {
        return FInteraction.Marks.Bottom;
    }
    TButtonItem* InsertLeftButton() const {
        return FInteraction.Marks.Left;
    }
    TButtonItem* InsertRightButton() const {
        return FInteraction.Marks.Right;
    }
    // A drag begun here; stays set until the next press or release.
    bool DragStarted() const {
        return FInteraction.DragStarted;
    }
    // Builds the picture of DragButton, else of DragCategory, into the drag image list.
    void CreateDragImage();
    // Depth of the edge zones that scroll during a drag.
    int AutoScrollZone() const;
    // True while the pointer rests in the zone at the end (start) and the view can
    // still scroll that way; delay: milliseconds until the next step.
    bool CanAutoScrollForward(int& delay) const;
    bool CanAutoScrollBackward(int& delay) const;
    // Scrolls step by step while the pointer stays in the zone and the button is held.
    void DragAutoScroll(bool forward);

    void BeginAutoDrag() override;
    void DoStartDrag(TDragObject*& dragObject) override;
    TDragImageList* GetDragImages() override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;
    void DoEndDrag(TObject* target, int x, int y) override;
    virtual void BeginItemDrag(bool immediate, int threshold);
    // Button stands before targetButton afterwards, or last in targetCategory.
    virtual void MoveButton(TButtonItem* button, TButtonCategory* targetCategory,
                            TButtonItem* targetButton);
    virtual void CopyButton(TButtonItem* button, TButtonCategory* targetCategory,
                            TButtonItem* targetButton);
    // Takes targetCategory's index, or the last one without a target.
    virtual void MoveCategory(TButtonCategory* category, TButtonCategory* targetCategory);

protected:
    // A tree of the categories with their buttons (Qalix_CategoryButtonsAccessible.cpp).
    std::unique_ptr<TAccessibleClient> CreateAccessibleClient() override;
    virtual void DoSelectionChange(TBaseItem* item);
    virtual void DoHotButtonChange();
    virtual bool ReorderAllowed() const;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;

private:
    friend class TInplaceEdit;
    // Lays out again and repaints.
    void LayoutChanged();
    // The resize handling without the resize event: layout and scroll bar.
    void Relayout();
    void SetScrollBarVisible(bool visible);
    void EditedItemRemoved(TCollectionItem* item);
    // Index of the first category whose EndPos >= pos, -1 past the last.
    int FirstCategoryEndingAtOrAfter(int pos) const;
    int FlowBar() const {
        return FButtonFlow == cbfVertical ? SB_VERT : SB_HORZ;
    }
    // The writers of the interaction state (Qalix_CategoryButtonsInteraction.cpp); none
    // fires an event. SelectItem and SetFocusedItem above are writers too.
    // Moves the hot mark, repainting the two buttons.
    void SetHotButton(TButtonItem* button);
    // Moves the pressed mark, repainting the button it leaves.
    void SetDownButton(TButtonItem* button);
    void SetDraggedButton(TButtonItem* button);
    void SetDraggedCategory(TButtonCategory* category);
    void SetDragOrigin(TPoint origin);
    void SetDragStarted(bool started);
    // Ends the press or drag of a button or category: nothing is a drag candidate.
    void ForgetDragCandidate();
    // Inside: asks for the leave notification unless it is owed already.
    void SetMouseInside(bool inside);
    // Puts back a selection and focus as they were, without scrolling, repainting or events.
    void RestoreSelection(TBaseItem* selected, TBaseItem* focused);
    void SetInsertMarks(const TInsertionMarks<TButtonItem*>& marks);
    // Drops every mark on item, which is leaving the control; a selected item is
    // unselected through SelectItem, with its event.
    void ForgetItem(const TCollectionItem* item);
    // Every mark at once, for a control that is going away: nothing is repainted or told.
    void ResetInteraction();
    bool WheelStep(TShiftState shift, bool forward);
    // The item current for a key: the selected one, else the focused one.
    TBaseItem* CurrentItem() const {
        return FInteraction.Selected ? FInteraction.Selected : FInteraction.Focus;
    }
    // Acts on a navigation key; false for keys that are not ours.
    bool NavigationKey(unsigned short key);
    // Backspace and Esc while a typed filter is on; false for other keys.
    bool FilterKey(unsigned short key);
    void CharacterInput(char32_t c) override;
    // Ends the filter, restoring what it changed of the view.
    void EndFilter();
    void PaintFilterBar(TCanvas& canvas);
    // Paints the categories in view; false when a draw hook destroyed the control.
    bool PaintCategories(TCanvas& canvas);
    void ReplaceImageList(TCustomImageList*& field, TChangeLink& link, TCustomImageList* value);
    void PaintCategoryCaption(TButtonCategory* category, TCanvas& canvas, const TRect& frame,
                              int imageCount, TColor fill);
    void PaintCategoryButtons(TCanvas& canvas, const TButtonCategory* category, int offset);
    // Starts a drag of the recorded candidate once the pointer has moved far enough.
    bool StartDragPastThreshold(int x, int y);
    // Own drags while reordering is allowed; others get the platform's handling.
    bool IsReorderDrag(TObject* source) const;
    // Clears the marks without painting the drag picture into the window.
    void ClearInsertMarksUnderPicture();
    // The keyboard's rearranging keys; false for keys that are not ours.
    bool RearrangeKey(unsigned short key, TShiftState shift);
    void MoveSelectedItem(bool forward);
    void CopySelectedButton(bool forward);
    // Through MoveButton, so that the move is reported as a drag's: button at index.
    void MoveButtonTo(TButtonItem* button, TButtonCategory* category, int index);
    void SetAllCollapsed(bool collapsed);
    // Selects item and shows it where it is now, announcing the move.
    void RevealMoved(TBaseItem* item);
    // Undo history: a change of the user's begins (a history the program has outdated
    // is cleared) and is recorded once made, before its event; while a step is replayed
    // the history only takes note of the items' new state.
    void BeginUndoableChange();
    void RecordStep(TCategoryUndoStep&& step);
    // The step Undo (Redo) would replay; a history that no longer fits the items is cleared.
    TCategoryUndoStep* NextStep(bool undo);
    bool StepInPlace(const TCategoryUndoStep& step, bool undo) const;
    bool Replay(bool undo);
    void ReplayCopy(TCategoryUndoStep& step, bool undo);
    unsigned long long ItemChanges() const;
    // Moves a button into another collection (none: out of every one) as the control's
    // own doing: its marks and the undo history stay.
    void TransferButton(TButtonItem* button, TCollection* collection);
    // What SaveState and RestoreState keep of moves, copies and edits.
    TCategoryMarks& Marks();
    // Where the button was built: its category's ID and its own there.
    TButtonHome ButtonHome(const TButtonItem* button) const;
    void MarkCopy(TButtonItem* copy, const TButtonHome& originalHome);
    void DeleteCopies();

    TCatButtonFlow FButtonFlow = cbfVertical;
    int FCaptionHeight = 0;
    TCategoryInteraction FInteraction;
    std::unique_ptr<TDragImageList> FDragImages;
    TGradientDirection FGradientDirection = gdHorizontal;
    TGradientDirection FBackgroundGradientDirection = gdHorizontal;
    int FHeaderSize = 0;
    int FScrollStep = 0;
    int FSideMargin = 0;
    std::unique_ptr<TChangeLink> FImagesChangeLink;
    std::unique_ptr<TChangeLink> FCategoryImagesChangeLink;
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FCategoryImages = nullptr;
    bool FSuppressUpdates = false;
    int FScrollMax = 0;
    int FScrollPos = 0;
    int FPageSize = 0;
    // Created on first use so that a subclass's factory is the one asked.
    mutable std::unique_ptr<TButtonCategories> FCategories;
    // EndPos of every category in one array, so hit tests search contiguous memory.
    std::vector<int> FCategoryEnds;
    // Where the last search ended: hit tests cluster around the view.
    mutable int FSearchHint = 0;
    // While filtering: the categories placed by the layout, parallel to FCategoryEnds. A
    // category removed before the next layout leaves both (see ItemNotify). Held as
    // collection items: a category being destroyed is compared as one.
    std::vector<TCollectionItem*> FPlacedCategories;
    // Kept between filters; declared first, so that the filter reading it goes first.
    std::unique_ptr<TFilterIndex> FFilterIndex;
    std::unique_ptr<TCategoryFilter> FFilter;
    std::unique_ptr<TCategoryUndo> FUndo;
    std::unique_ptr<TCategoryMarks> FMarks;
    // The button the control itself is moving between collections; a category being
    // moved by a gesture.
    const TCollectionItem* FTransferred = nullptr;
    const TButtonCategory* FGestureCategory = nullptr;
    bool FReplaying = false;
    TNotifyEvent FOnFilterChange;
    TCatButtonOptions FButtonOptions;
    int FButtonWidth = 24;
    int FButtonHeight = 24;
    bool FScrollBarShown = false;
    TColor FBackgroundGradientColor = clNone;
    TColor FHotButtonColor = 0;
    TColor FSelectedButtonColor = 0;
    TColor FRegularButtonColor = 0;
    TInplaceEdit* FInplaceEditor = nullptr;
    TCatButtonEvent FOnButtonClicked;
    TCatButtonCategoryEvent FOnCategoryClicked;
    TCatButtonCopyEvent FOnCopyButton;
    TCatButtonEvent FOnSelectedItemChange;
    TCatButtonCategoryEvent FOnSelectedCategoryChange;
    TCatButtonEvent FOnHotButton;
    TCatButtonGetHint FOnGetHint;
    TCatButtonDrawIconEvent FOnDrawIcon;
    TCatButtonDrawEvent FOnDrawText;
    TCatButtonDrawEvent FOnDrawButton;
    TCatButtonDrawEvent FOnBeforeDrawButton;
    TCatButtonDrawEvent FOnAfterDrawButton;
    TCatButtonReorderEvent FOnReorderButton;
    TCatButtonEditingEvent FOnEditing;
    TCatButtonEditedEvent FOnEdited;
    TCatButtonCancelEditEvent FOnCancelEdit;
    TCategoryReorderEvent FOnReorderCategory;
    TCategoryCollapseEvent FOnCategoryCollapse;
    TColor FEdgeButtonColor = 0;
    bool FGlassButtonStyle = false;
    TColor FGlassButtonColor = 0;
    bool FWordWrap = false;
};

// ---------------------------------------------------------------------------------------
// The in-place editor: an edit box over an item's caption, created by the control's
// first edit and reused; between edits it is hidden and has no window. It acts for the
// control: the control stays the focused control while the editor holds the focus, and
// its keys reach the control's key events.

class QALIX_EXPORT TInplaceEdit : public TCustomEdit {
public:
    explicit TInplaceEdit(TCategoryButtonsEx* owner);

    TCategoryButtonsEx* OwnerButtons() const { return FOwnerButtons; }
    // The button or category being edited; none between edits.
    TBaseItem* EditedItem() const { return FEditedItem; }

    void StartEdit(TBaseItem* item, const TRect& rect, TColor color, const String& text);
    // Hides the editor and releases its window; the object stays for the next edit.
    void HideEditor();
    // Lays the text out two pixels in from the top and the sides.
    virtual void SetTextMargins();

    TWinControl* ActingControl() override { return FOwnerButtons; }
    void WndProc(TMessage& message) override;
    void CNKeyDown(unsigned short& key, TShiftState shift) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    void DblClick() override;

private:
    TCategoryButtonsEx* const FOwnerButtons;
    TBaseItem* FEditedItem = nullptr;
};

// Makes the control and its item classes known to form descriptions.
void RegisterCategoryButtonsClasses();
