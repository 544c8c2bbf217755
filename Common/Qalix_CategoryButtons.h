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
    // Makes an item of the class at the end of collection.
    Item* (*Create)(TCollection* collection);
    // The class's published properties, as descriptions read and write them.
    const TClassInfo* Info;
};
template <class T, class Item = T> TItemClass<Item> ItemClassOf() {
    return {[](TCollection* c) -> Item* { return new T(c); }, &T::StaticClassInfo()};
}

// ---------------------------------------------------------------------------------------
// Items.

// What a button and a category share: a caption, an object the program hangs on it, and a place
// in the control.
class QALIX_EXPORT TBaseItem : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    // An item with an empty caption, added to collection.
    explicit TBaseItem(TCollection* collection);

    //@{
    // The text on the button or in the category's header.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    //@}
    //@{
    // An object the program hangs on the item, held by a counted reference until the item
    // goes; never stored.
    const TUserObject& UserObject() const;
    void SetUserObject(TUserObject value);
    //@}

    //@{
    // The item step places after (before) this one in its collection; a step of 0
    // counts as 1; none past either end.
    TBaseItem* GetNextItem(int step = 1) const;
    TBaseItem* GetPreviousItem(int step = 1) const;
    //@}

    // Rectangle in client coordinates; (-1, -1, -1, -1) when the item is not placed.
    virtual TRect GetBounds() const = 0;
    // Whether form descriptions write the caption.
    virtual bool ShouldStoreCaption() const { return true; }
    // Scrolls the control until the item shows whole.
    virtual void ScrollIntoView() = 0;

private:
    String FCaption;
    // Few items carry one: a pointer until then.
    std::unique_ptr<TUserObject> FUserObject;
};

// A button's data: its images, hint, click handler, tag and the action it may follow.
class QALIX_EXPORT TBaseButtonItem : public TBaseItem {
    DECLARE_CLASSINFO()
public:
    // A button without images, hint or handler, added to collection.
    explicit TBaseButtonItem(TCollection* collection);
    ~TBaseButtonItem() override;

    // Copies Caption, ImageIndex, Hint and Data only.
    void Assign(TPersistent* source) override;

    //@{
    // The action the button follows: its caption, hint, image and handler show while the
    // button still holds what the action gave it; nullptr for none.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);
    //@}
    // The link to Action, or nullptr while no action is assigned.
    TButtonItemActionLink* ActionLink() const { return FActionLink.get(); }

    //@{
    // The button's first image in the control's Images; -1 for none.
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value);
    //@}
    //@{
    // The second image, drawn after the first; -1 for none.
    TImageIndex SecondImageIndex() const { return RareOrDefault().SecondImageIndex; }
    void SetSecondImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::SecondImageIndex, value);
    }
    //@}
    //@{
    // The third image, drawn after the second; -1 for none.
    TImageIndex ThirdImageIndex() const { return RareOrDefault().ThirdImageIndex; }
    void SetThirdImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::ThirdImageIndex, value);
    }
    //@}
    //@{
    // The fourth image, drawn after the third; -1 for none.
    TImageIndex FourthImageIndex() const { return RareOrDefault().FourthImageIndex; }
    void SetFourthImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::FourthImageIndex, value);
    }
    //@}
    //@{
    // The fifth image, drawn after the fourth; -1 for none.
    TImageIndex FifthImageIndex() const { return RareOrDefault().FifthImageIndex; }
    void SetFifthImageIndex(TImageIndex value) {
        SetRareField(&TRareFields::FifthImageIndex, value);
    }
    //@}
    //@{
    // Pixels left free after each of the button's images (1 by default).
    int ImageSpacing() const { return RareOrDefault().ImageSpacing; }
    void SetImageSpacing(int value) { SetRareField(&TRareFields::ImageSpacing, value); }
    //@}

    //@{
    // The button's tooltip; when empty the tooltip shows the caption.
    const String& Hint() const { return RareOrDefault().Hint; }
    void SetHint(const String& value);
    //@}
    //@{
    // Runs when the button is clicked, in place of its action and of the control's
    // OnButtonClicked.
    const TNotifyEvent& OnClick() const { return RareOrDefault().OnClick; }
    void SetOnClick(TNotifyEvent value);
    //@}
    //@{
    // A number for the program's own use, kept in form descriptions.
    int Tag() const { return RareOrDefault().Tag; }
    void SetTag(int value);
    //@}
    //@{
    // A pointer for the program's own use; never stored, copied by Assign.
    void* Data() const { return RareOrDefault().Data; }
    void SetData(void* value);
    //@}

    // False while the caption is the linked action's, which descriptions then leave to the
    // action.
    bool ShouldStoreCaption() const override;
    TRect GetBounds() const override { return {-1, -1, -1, -1}; }

    // Makes the link between a button and its action; a subclass may hand out its own.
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

// A button in a category of the control.
class QALIX_EXPORT TButtonItem : public TBaseButtonItem {
    DECLARE_CLASSINFO()
public:
    // A new button at the end of collection, normally a category's Items.
    explicit TButtonItem(TCollection* collection);

    // Also copies UserObject from another TButtonItem.
    void Assign(TPersistent* source) override;

    // The category whose Items hold the button, or nullptr outside one.
    TButtonCategory* Category() const;
    // The control the button belongs to, or nullptr outside one.
    TCategoryButtonsEx* CategoryButtons() const;

    TRect GetBounds() const override;
    void ScrollIntoView() override;

protected:
    TComponent* GetNotifyTarget() const override;
};

// A category: a header with a caption, colours and images, over the buttons of its Items, which
// it can hide by collapsing.
class QALIX_EXPORT TButtonCategory : public TBaseItem {
    DECLARE_CLASSINFO()
public:
    // An expanded category without buttons, added to collection; its Color is the next of
    // the category colour rotation.
    explicit TButtonCategory(TCollection* collection);
    ~TButtonCategory() override;

    // Copies Caption, Color, GradientColor, TextColor, Collapsed, Data and UserObject.
    void Assign(TPersistent* source) override;
    // Moves the category, scrolls it into view and reports the reorder.
    void SetIndex(int value) override;

    //@{
    // Only the header shows; a change lays the control out again and fires
    // OnCategoryCollapse.
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool value);
    //@}
    //@{
    // The header's fill colour.
    // clNone: the control's Color.
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { SetField(FColor, value); }
    //@}
    //@{
    // The colour the header's gradient ends in (boGradientFill); clNone: the control's
    // Color.
    TColor GradientColor() const { return FGradientColor; }
    void SetGradientColor(TColor value) { SetField(FGradientColor, value); }
    //@}
    //@{
    // The colour of the header's caption.
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor value) { SetField(FTextColor, value); }
    //@}
    //@{
    // The category's buttons; setting copies the buttons of value into them.
    TButtonCollection* Items() const { return FItems.get(); }
    void SetItems(TButtonCollection* value);
    //@}

    //@{
    // Where the category begins and ends along the flow, unscrolled; set by the layout.
    int StartPos() const { return FStartPos; }
    int EndPos() const { return FEndPos; }
    //@}

    //@{
    // A pointer for the program's own use; never stored, copied by Assign.
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    //@}
    //@{
    // A number for the program's own use, kept in form descriptions.
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    //@}
    //@{
    // The header's first image in the control's CategoryImages; -1 for none.
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value) { SetField(FImageIndex, value); }
    //@}
    //@{
    // The header's second image, drawn after the first; -1 for none.
    TImageIndex SecondImageIndex() const { return FSecondImageIndex; }
    void SetSecondImageIndex(TImageIndex value) { SetField(FSecondImageIndex, value); }
    //@}
    //@{
    // The header's third image, drawn after the second; -1 for none.
    TImageIndex ThirdImageIndex() const { return FThirdImageIndex; }
    void SetThirdImageIndex(TImageIndex value) { SetField(FThirdImageIndex, value); }
    //@}
    //@{
    // The header's fourth image, drawn after the third; -1 for none.
    TImageIndex FourthImageIndex() const { return FFourthImageIndex; }
    void SetFourthImageIndex(TImageIndex value) { SetField(FFourthImageIndex, value); }
    //@}
    //@{
    // The header's fifth image, drawn after the fourth; -1 for none.
    TImageIndex FifthImageIndex() const { return FFifthImageIndex; }
    void SetFifthImageIndex(TImageIndex value) { SetField(FFifthImageIndex, value); }
    //@}
    //@{
    // Pixels left free after each of the header's images (1 by default).
    int ImageSpacing() const { return FImageSpacing; }
    void SetImageSpacing(int value) { SetField(FImageSpacing, value); }
    //@}
    //@{
    // The header's tooltip; when empty the tooltip shows the caption.
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    //@}

    // The control the category belongs to, or nullptr outside one.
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

// What the control's two collections share: the control they report their changes to.
class QALIX_EXPORT TItemCollection : public TCollection {
    DECLARE_CLASSINFO()
public:
    template <class Item>
    // An empty collection of itemClass items, owned by owner and reporting to control
    // (nullptr for none).
    TItemCollection(TCategoryButtonsEx* control, TItemClass<Item> itemClass, TPersistent* owner)
        : TCollection(itemClass.Create, *itemClass.Info, owner), FCategoryButtons(control) {}

    // The control the items belong to, or nullptr.
    TCategoryButtonsEx* CategoryButtons() const { return FCategoryButtons; }

protected:
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    TCategoryButtonsEx* const FCategoryButtons;
};

// The buttons of one category, in the order they show.
class QALIX_EXPORT TButtonCollection : public TItemCollection {
    DECLARE_CLASSINFO()
public:
    // The empty button collection of category.
    explicit TButtonCollection(TButtonCategory* category);

    // The category that owns the buttons.
    TButtonCategory* Category() const { return FCategory; }
    // The button at index.
    TButtonItem* Items(int index) const { return ItemAs<TButtonItem>(index); }
    // Appends a new button and returns it.
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }
    // Inserts a new button at index and returns it.
    TButtonItem* Insert(int index) { return static_cast<TButtonItem*>(TCollection::Insert(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TButtonCategory* const FCategory;
};

// The categories of one control, in the order they show.
class QALIX_EXPORT TButtonCategories : public TItemCollection {
    DECLARE_CLASSINFO()
public:
    // The empty category collection of control.
    explicit TButtonCategories(TCategoryButtonsEx* control);

    // The category at index.
    TButtonCategory* Items(int index) const { return ItemAs<TButtonCategory>(index); }
    // Appends a new category and returns it.
    TButtonCategory* Add() { return static_cast<TButtonCategory*>(TCollection::Add()); }
    // Inserts a new category at index and returns it.
    TButtonCategory* Insert(int index) {
        return static_cast<TButtonCategory*>(TCollection::Insert(index));
    }

protected:
    void Update(TCollectionItem* item) override;
};

// ---------------------------------------------------------------------------------------
// Action link: the item follows the action's caption, hint, image and handler only
// while it still shows what the action gave it.

// The link between a button and the action it follows (TBaseButtonItem::Action).
class QALIX_EXPORT TButtonItemActionLink : public TActionLink {
public:
    // A link for client; the button's Action setter makes it.
    explicit TButtonItemActionLink(TBaseButtonItem* client);

    // True while the button's caption is still the action's.
    bool IsCaptionLinked() const override;
    // True while the button's hint is still the action's.
    bool IsHintLinked() const override;
    // True while the button's first image is still the action's.
    bool IsImageIndexLinked() const override;
    // True while the button's OnClick is still the action's handler, or both are unassigned.
    bool IsOnExecuteLinked() const override;
    // Lets the action's OnHint change hintStr; the hint is shown.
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
    // An empty control owned by owner: vertical flow, 24-pixel buttons, gradient headers
    // with vertical captions, and the default colours.
    explicit TCategoryButtonsEx(TComponent* owner);
    ~TCategoryButtonsEx() override;

    // Copies the categories, ButtonHeight, ButtonWidth and ButtonOptions.
    void Assign(TPersistent* source) override;

    // Published settings.
    //@{
    // The colour the background's gradient runs to from Color; clNone fills the background
    // with Color alone.
    TColor BackgroundGradientColor() const { return FBackgroundGradientColor; }
    void SetBackgroundGradientColor(TColor value);
    //@}
    //@{
    // The direction of the background's gradient.
    TGradientDirection BackgroundGradientDirection() const { return FBackgroundGradientDirection; }
    void SetBackgroundGradientDirection(TGradientDirection value);
    //@}
    //@{
    // How categories follow each other: stacked top to bottom (cbfVertical) or side by side
    // (cbfHorizontal); the scroll bar runs along the flow.
    TCatButtonFlow ButtonFlow() const { return FButtonFlow; }
    void SetButtonFlow(TCatButtonFlow value);
    //@}
    //@{
    // The height of every button in pixels; values below 1 are ignored. It is also the
    // scroll step.
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    //@}
    //@{
    // The width of every button in pixels (with boFullSize in vertical flow, buttons fill
    // the row); values below 1 are ignored.
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    //@}
    //@{
    // The control's behaviour and look: reordering and copying by drag, full-size buttons,
    // gradient headers, captions, type to filter and keyboard reordering.
    TCatButtonOptions ButtonOptions() const { return FButtonOptions; }
    void SetButtonOptions(TCatButtonOptions value);
    //@}
    //@{
    // The categories with their buttons; setting copies those of value into the control's
    // own.
    TButtonCategories* Categories() const;
    void SetCategories(TButtonCategories* value);
    //@}
    //@{
    // Buttons get a glass fill, from GlassButtonColor at the top to the button's colour,
    // instead of a flat one.
    bool GlassButtonStyle() const { return FGlassButtonStyle; }
    void SetGlassButtonStyle(bool value);
    //@}
    //@{
    // The colour at the top of a glass fill (white by default).
    TColor GlassButtonColor() const { return FGlassButtonColor; }
    void SetGlassButtonColor(TColor value);
    //@}
    //@{
    // The colour of every button's one-pixel frame; clNone: a shade of the button's fill.
    TColor EdgeButtonColor() const { return FEdgeButtonColor; }
    void SetEdgeButtonColor(TColor value);
    //@}
    //@{
    // The direction of the category headers' gradient (boGradientFill).
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TGradientDirection value);
    //@}
    //@{
    // The fill of the button under the mouse.
    TColor HotButtonColor() const { return FHotButtonColor; }
    void SetHotButtonColor(TColor value);
    //@}
    //@{
    // The images of the buttons (their ImageIndex and further indexes), or nullptr; the
    // control follows the list's changes and forgets it when it is destroyed.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    //@}
    //@{
    // The images of the category headers, or nullptr; the header grows to the images'
    // height.
    TCustomImageList* CategoryImages() const { return FCategoryImages; }
    void SetCategoryImages(TCustomImageList* value);
    //@}
    //@{
    // The fill of a button that is neither hot nor selected.
    TColor RegularButtonColor() const { return FRegularButtonColor; }
    void SetRegularButtonColor(TColor value);
    //@}
    //@{
    // The fill of the selected button, and of the selected category's header.
    TColor SelectedButtonColor() const { return FSelectedButtonColor; }
    void SetSelectedButtonColor(TColor value);
    //@}
    //@{
    // Button captions wrap at word breaks instead of ending in an ellipsis.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    //@}

    // Published events; setting OnDrawButton or OnDrawIcon repaints.
#define CATBUTTONS_EVENT(Type, Name)                                                               \
    const Type& Name() const {                                                                     \
        return F##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Type value) {                                                                   \
        F##Name = std::move(value);                                                                \
    }
    //@{
    // Runs when a button is clicked that has neither its own OnClick nor an action.
    CATBUTTONS_EVENT(TCatButtonEvent, OnButtonClicked)
    //@}
    //@{
    // Runs when a category is clicked (the header also toggles Collapsed).
    CATBUTTONS_EVENT(TCatButtonCategoryEvent, OnCategoryClicked)
    //@}
    //@{
    // Runs after a drag with Ctrl or a keyboard copy made a copy of a button: the source and
    // the new button.
    CATBUTTONS_EVENT(TCatButtonCopyEvent, OnCopyButton)
    //@}
    //@{
    // Runs when another button is selected, with it (nullptr when none is selected now).
    CATBUTTONS_EVENT(TCatButtonEvent, OnSelectedItemChange)
    //@}
    //@{
    // Runs when another category is selected, with it.
    CATBUTTONS_EVENT(TCatButtonCategoryEvent, OnSelectedCategoryChange)
    //@}
    //@{
    // Runs when the mouse moves onto another button, with it, or nullptr when it left the
    // buttons.
    CATBUTTONS_EVENT(TCatButtonEvent, OnHotButton)
    //@}
    //@{
    // Asks for the tooltip of the button or category under the mouse; set handled to show
    // the text given instead of the item's own.
    CATBUTTONS_EVENT(TCatButtonGetHint, OnGetHint)
    //@}
    //@{
    // Replaces the drawing of a button's caption, with the rectangle the caption would take.
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnDrawText)
    //@}
    //@{
    // Runs before a button is drawn, with its rectangle.
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnBeforeDrawButton)
    //@}
    //@{
    // Runs after a button is drawn, to draw over it.
    CATBUTTONS_EVENT(TCatButtonDrawEvent, OnAfterDrawButton)
    //@}
    //@{
    // Runs after a drag or a key moved a button: the button, the category it left and the
    // one it is in now.
    CATBUTTONS_EVENT(TCatButtonReorderEvent, OnReorderButton)
    //@}
    //@{
    // Asks whether the caption of an item may be edited; clear the flag to refuse.
    CATBUTTONS_EVENT(TCatButtonEditingEvent, OnEditing)
    //@}
    //@{
    // Runs when an edit is committed, with the new text, which the handler may change before
    // it becomes the caption.
    CATBUTTONS_EVENT(TCatButtonEditedEvent, OnEdited)
    //@}
    //@{
    // Runs when an edit is cancelled; the caption stays as it was.
    CATBUTTONS_EVENT(TCatButtonCancelEditEvent, OnCancelEdit)
    //@}
    //@{
    // Runs after a category moved: the category and the one that stood at its new place.
    CATBUTTONS_EVENT(TCategoryReorderEvent, OnReorderCategory)
    //@}
    //@{
    // Runs after a category was collapsed or expanded.
    CATBUTTONS_EVENT(TCategoryCollapseEvent, OnCategoryCollapse)
    //@}
#undef CATBUTTONS_EVENT
    //@{
    // Replaces the drawing of a button's images; the handler may move the caption right
    // through its last argument.
    const TCatButtonDrawIconEvent& OnDrawIcon() const {
        return FOnDrawIcon;
    }
    void SetOnDrawIcon(TCatButtonDrawIconEvent value);
    //@}
    //@{
    // Replaces the whole drawing of a button (ignored while designing).
    const TCatButtonDrawEvent& OnDrawButton() const {
        return FOnDrawButton;
    }
    void SetOnDrawButton(TCatButtonDrawEvent value);
    //@}

    // Class factories; a subclass may hand out its own item classes.
    using TButtonCategoriesClass = TButtonCategories* (*)(TCategoryButtonsEx* control);
    // Makes the category collection; called once, on first use of Categories.
    virtual TButtonCategoriesClass GetButtonCategoriesClass() const;
    // The class of the categories the collection creates.
    virtual TItemClass<TButtonCategory> GetButtonCategoryClass() const;
    // The class of the buttons each category creates.
    virtual TItemClass<TButtonItem> GetButtonItemClass() const;

    // The selection, focus, hot, pressed and dragged items and the insertion marks, read
    // only; every change goes through the control's own operations.
    const TCategoryInteraction& Interaction() const {
        return FInteraction;
    }
    //@{
    // The selected button or category, or nullptr.
    TBaseItem* SelectedItem() const {
        return FInteraction.Selected;
    }
    //@}
    // The item that shows the focus and that keys start from when nothing is selected, or
    // nullptr.
    TBaseItem* FocusedItem() const {
        return FInteraction.Focus;
    }
    // The button under the mouse, or nullptr.
    TButtonItem* HotButton() const {
        return FInteraction.Hot;
    }
    // The button pressed by the mouse and not yet released, or nullptr.
    TButtonItem* DownButton() const {
        return FInteraction.Down;
    }
    // The button being dragged, or the candidate of a press that may start a drag; nullptr
    // otherwise.
    TButtonItem* DragButton() const {
        return FInteraction.Dragged;
    }
    // The category being dragged, or the candidate of a press on a header; nullptr
    // otherwise.
    TButtonCategory* DragCategory() const {
        return FInteraction.DraggedCategory;
    }
    // Where the press that may start a drag was, in client coordinates.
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
    // Moves the focus mark to item (nullptr for none) and repaints; the selection stays.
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
    //@{
    // While set, changes of the items neither lay out nor repaint the control; the control
    // sets it while it moves or copies buttons.
    bool SuppressUpdates() const {
        return FSuppressUpdates;
    }
    void SetSuppressUpdates(bool value) {
        FSuppressUpdates = value;
    }
    //@}

    // Metrics (0 until the window exists).
    //@{
    // The height of a category caption's text line, at least the category images' height
    // plus 2; 0 until the window exists, as are the other metrics.
    int CaptionHeight() const {
        return FCaptionHeight;
    }
    //@}
    // The thickness of a category's header band: CaptionHeight plus 1.
    int HeaderSize() const {
        return FHeaderSize;
    }
    // The room across the flow that a category takes beside its buttons (header band and
    // margin).
    int SideMargin() const {
        return FSideMargin;
    }
    // Pixels scrolled by one step of the scroll bar: ButtonHeight.
    int ScrollStep() const {
        return FScrollStep;
    }
    // The scroll bar's position, in steps.
    int ScrollPos() const {
        return FScrollPos;
    }
    // The largest scroll position; 0 when everything fits.
    int ScrollMax() const {
        return FScrollMax;
    }
    // The steps one page of the scroll bar moves: whole steps in the client along the flow.
    int PageSize() const {
        return FPageSize;
    }
    // Whether the scroll bar along the flow shows.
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
    // True while a filter text is set.
    bool Filtering() const {
        return FFilter != nullptr;
    }
    //@{
    // Buttons shown (all of them without a filter) and buttons there are.
    int FilterMatchCount() const;
    int TotalButtonCount() const;
    //@}
    // Where the filter matches the button's caption; none without a filter.
    TTextRange FilterMatch(const TButtonItem* button) const;
    // Behind the matched part of a caption.
    static TColor FilterMarkColor();
    //@{
    // Depth of the bar showing the filter text at the top (vertical flow); 0 without one.
    int FilterBarHeight() const;
    TRect FilterBarRect() const;
    //@}
    //@{
    // Runs when the filter text changed, by typing or through SetFilterText.
    const TNotifyEvent& OnFilterChange() const {
        return FOnFilterChange;
    }
    void SetOnFilterChange(TNotifyEvent value) {
        FOnFilterChange = std::move(value);
    }
    //@}

    // Rearranging from the keyboard (boKeyboardReorder, with the rules of a drag:
    // ReorderAllowed, boAllowCopyingButtons and the same events): Alt+Up and Alt+Down move
    // the selected button one place, across into the neighbouring category at either end,
    // or the selected category one place; Alt+Shift+Up and Alt+Shift+Down copy the selected
    // button before or after itself; Alt+Left and Alt+Right collapse and expand all. Ctrl+Z
    // and Ctrl+Shift+Z take back and make again the moves, copies and category reorders,
    // by keyboard or by drag, and the caption edits. The history holds the last
    // UndoLimit steps and is cleared when the program changes the items itself.
    static constexpr int UndoLimit = 100;
    //@{
    // Whether Undo (Redo) has a step to take back (make again) that still fits the items.
    bool CanUndo();
    bool CanRedo();
    //@}
    //@{
    // False when there was nothing to take back (or to make again).
    bool Undo();
    bool Redo();
    //@}
    // Forgets every step of the history.
    void ClearUndo();
    //@{
    // Collapses (expands) every category through its Collapsed setter, events included.
    void CollapseAll();
    void ExpandAll();
    //@}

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
    //@{
    // The number of the category's buttons that show: all of them, or those the filter
    // keeps.
    int ShownButtonCount(const TButtonCategory* category) const;
    //@}
    // The button's place among the shown buttons of its category; -1 when hidden.
    int ShownIndexOf(const TButtonItem* button) const;
    // The category's shownIndex-th shown button, or nullptr past the end.
    TButtonItem* ShownButton(const TButtonCategory* category, int shownIndex) const;
    // The shown category after (before) category; none past the ends. Without category,
    // the first (last) one.
    TButtonCategory* AdjacentShownCategory(const TButtonCategory* category, bool forward) const;
    //@{
    // Categories placed by the layout, in order: every category, or the shown ones.
    int PlacedCount() const;
    TButtonCategory* PlacedCategory(int placed) const;
    void ForgetPlace(const TCollectionItem* category);
    //@}

    // Geometry: const queries shared by painting, hit testing and scrolling.
    //@{
    // Measures CaptionHeight, HeaderSize, ScrollStep and SideMargin from the font and the
    // category images; nothing until the window exists.
    void UpdateMetrics();
    //@}
    // Buttons per row in vertical flow: as many as fit beside the header band (1 with
    // boFullSize), at least 1.
    int ColumnCount() const;
    // Buttons per column in horizontal flow: as many as fit, at least 1.
    int RowCount() const;
    // The category's extent along vertical flow, with columns buttons per row.
    int CategoryHeight(const TButtonCategory* category, int columns) const;
    // The category's extent along horizontal flow, with rows buttons per column.
    int CategoryWidth(const TButtonCategory* category, int rows) const;
    // Lays the categories out along the flow; returns the total extent.
    int LayoutCategories();
    // offset: where the category starts along the flow in the coordinates wanted.
    // buttonsRect is left untouched for a collapsed category.
    void GetCategoryRects(const TButtonCategory* category, int offset, TRect& frameRect,
                          TRect& buttonsRect) const;
    // Cuts a shown, expanded category's frame rect down to its header band; in horizontal
    // flow only when always is set.
    void ClipToHeader(const TButtonCategory* category, TRect& rect, bool always) const;
    // Whether the category's caption runs upwards beside its buttons rather than across its
    // header.
    bool HasVerticalCaption(const TButtonCategory* category) const;
    // The item's rectangle in client coordinates: a button's slot (empty when the button
    // does not show), or a category's frame as GetCategoryBounds gives it.
    TRect GetItemRect(const TBaseItem* item) const;

    // The buttons of an expanded category in rows of PerRow slots from the top-left corner
    // of its button area: the one grid that painting, hit testing, drag targets, editing
    // and accessibility share.
    struct TButtonGrid {
        TRect Area;    // the button area of GetCategoryRects
        int Count = 0; // buttons shown; 0 for a collapsed category
        // Slots side by side in one row.
        int PerRow = 1;
        // The width of one slot: ButtonWidth, or the whole area with full-size buttons.
        int SlotWidth = 0;
        // The height of one slot: ButtonHeight.
        int SlotHeight = 0;
        // The rectangle PaintButton gets is this wide, never wider than the slot.
        int PaintWidth = 0;
        // The last pixel column a hit reaches: the area's right edge belongs to a full-size
        // row, and a last column reaching past that edge counts whole.
        int HitRight = 0;

        // The slot of the index-th shown button, in the coordinates of Area.
        TRect Slot(int index) const;
        // The rectangle PaintButton gets for the index-th shown button.
        TRect PaintRect(int index) const;
        // The slot holding (x, y), -1 for none. The area's bottom edge bounds it, so in
        // vertical flow the lowest 2 pixel rows of the last row hit nothing.
        int IndexAt(int x, int y) const;
    };
    // offset as for GetCategoryRects.
    TButtonGrid ButtonGrid(const TButtonCategory* category, int offset) const;
    // The button's rectangle in client coordinates; empty while it is not placed.
    TRect ButtonSlot(const TButtonItem* button) const;
    // Beside a vertical caption band a button is painted this much narrower than its slot.
    static constexpr int CaptionBandTrim = 3;
    // The category's frame in client coordinates, in vertical flow with headerOnly just its
    // header band; (-1, -1, -1, -1) when the category does not show.
    TRect GetCategoryBounds(const TButtonCategory* category, bool headerOnly) const;
    // The placed index of the first category in view; -1 when none is.
    int FirstVisibleCategory() const;
    // The category whose frame holds the client point (x, y), or nullptr.
    TButtonCategory* GetCategoryAt(int x, int y) const;
    // The button at the client point (x, y), or nullptr; category, when known, spares the
    // search for it.
    TButtonItem* GetButtonAt(int x, int y, TButtonCategory* category = nullptr) const;

    // Scrolls as a scroll bar request with that SB_ code does: a line, a page, to the ends
    // or to pos.
    void ScrollBy(int code, int pos);
    // Scrolls until the client rectangle rect shows whole; with alignStart it comes to the
    // start of the view.
    void ScrollRectIntoView(const TRect& rect, bool alignStart);
    // Scrolls until item shows whole.
    void ScrollIntoView(TBaseItem* item);
    // Repaints item's rectangle on the next paint.
    void InvalidateItem(TBaseItem* item);
    // Repaints the category's whole frame on the next paint.
    void InvalidateCategoryFrame(TButtonCategory* category);

    // Change propagation from the collections.
    //@{
    // Called by the collections when an item changed: repaints the button, or lays out and
    // repaints everything for nullptr; nothing while SuppressUpdates is set.
    void UpdateItem(TButtonItem* item);
    //@}
    // Matches the category's buttons again after one of them changed; true when the
    // filter shows others now.
    bool RefilterButtons(TButtonCategory* category);
    // Called by the collections when an item is added or removed: a removed item leaves
    // every mark, the edit and the filter.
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
    // The caption editor, made by the first edit and kept; nullptr before.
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
    //@{
    // Paints category onto canvas, its start offset pixels along the flow: header, images,
    // caption, sign and shown buttons.
    void PaintCategory(TButtonCategory* category, TCanvas& canvas, int offset);
    //@}
    // Paints button into rect of canvas as it shows in state, running the drawing events.
    virtual void PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                             TRect rect);
    // Hot, down, selected, focused and insertion states of a button as painting shows them.
    TButtonDrawState ButtonDrawState(const TButtonItem* button) const;
    // Draws on canvas, so that a category painted elsewhere (a drag picture) keeps its sign.
    void DrawExpandSign(TCanvas& canvas, int x, int y, bool collapsed);

    // Lays the categories out again for the new size and updates the scroll bar.
    void Resize() override;
    // Measures the captions again and lays the categories out.
    void FontChanged() override;
    //@{
    // A scroll bar request, handled as ScrollBy handles it.
    void WMVScroll(int code, int pos) override;
    void WMHScroll(int code, int pos) override;
    //@}

    // Input.
    //@{
    // Takes the focus, selects the item pressed and records it as pressed and as drag
    // candidate.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    //@}
    // Moves the hot mark, and starts a drag once a held button moved far enough.
    void MouseMove(TShiftState shift, int x, int y) override;
    // A left release over the button pressed clicks it; over a category it fires
    // OnCategoryClicked, and on the header of one with buttons it toggles Collapsed.
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // Clears the hot mark.
    void MouseLeave() override;
    //@{
    // Unless the wheel events handled the turn: scrolls a line, or a page with Ctrl; with
    // Shift, selects the next (previous) shown button.
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    //@}
    // The navigation keys are handled here and do not reach OnKeyDown; others do.
    void KeyDown(unsigned short& key, TShiftState shift) override;
    //@{
    // Repaints the focused item when the control gains (loses) the focus.
    void DoEnter() override;
    void DoExit() override;
    //@}

    // Dragging: buttons within and across categories, categories among themselves, and
    // copies of buttons with Ctrl.
    struct TDropTarget {
        TButtonItem* Button = nullptr; // inserted before; none: at the end of Category
        // The category the drop goes into; nullptr: no drop here.
        TButtonCategory* Category = nullptr;
    };
    // Where a drop at (x, y) inserts: after a button when on its second half.
    TDropTarget GetDropTarget(int x, int y) const;
    // The neighbour in the same category; none past either end.
    TButtonItem* AdjacentButton(const TButtonItem* button, bool forward) const;
    //@{
    // Marks where a drop before targetButton, or at the end of targetCategory, inserts;
    // ClearInsertMarks removes the marks.
    void ShowInsertMarks(TButtonItem* targetButton, TButtonCategory* targetCategory);
    void ClearInsertMarks();
    //@}
    // Paints the marked buttons at once, so they show while the drag picture is hidden.
    void RepaintInsertMarks();
    //@{
    // The button with the insertion mark on its top edge (vertical flow), or nullptr.
    TButtonItem* InsertTopButton() const {
        return FInteraction.Marks.Top;
    }
    //@}
    // The button with the insertion mark on its bottom edge, or nullptr.
    TButtonItem* InsertBottomButton() const {
        return FInteraction.Marks.Bottom;
    }
    // The button with the insertion mark on its left edge, or nullptr.
    TButtonItem* InsertLeftButton() const {
        return FInteraction.Marks.Left;
    }
    // The button with the insertion mark on its right edge, or nullptr.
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
    //@{
    // True while the pointer rests in the zone at the end (start) and the view can
    // still scroll that way; delay: milliseconds until the next step.
    bool CanAutoScrollForward(int& delay) const;
    bool CanAutoScrollBackward(int& delay) const;
    //@}
    // Scrolls step by step while the pointer stays in the zone and the button is held.
    void DragAutoScroll(bool forward);

    // Starts a drag of the button under the mouse (DragMode dmAutomatic).
    void BeginAutoDrag() override;
    // Builds the drag picture of the dragged button or category before the drag begins.
    void DoStartDrag(TDragObject*& dragObject) override;
    // The picture that follows the pointer during the control's own drags.
    TDragImageList* GetDragImages() override;
    // Accepts the control's own drags where they may drop, moving the insertion marks and
    // scrolling near the ends.
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    // Moves or copies the dragged button, or moves the dragged category, to the drop point.
    void DragDrop(TObject* source, int x, int y) override;
    // Clears the drag state and the marks when a drag ends, dropped or not.
    void DoEndDrag(TObject* target, int x, int y) override;
    // Starts the platform's drag of the candidate item, at once or once the pointer moved
    // threshold pixels.
    virtual void BeginItemDrag(bool immediate, int threshold);
    // Button stands before targetButton afterwards, or last in targetCategory.
    virtual void MoveButton(TButtonItem* button, TButtonCategory* targetCategory,
                            TButtonItem* targetButton);
    // Puts a copy of button before targetButton, or last in targetCategory, and fires
    // OnCopyButton.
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

// The caption editor that TCategoryButtonsEx::EditItem shows over an item.
class QALIX_EXPORT TInplaceEdit : public TCustomEdit {
public:
    // The editor of owner's captions, hidden until the first edit.
    explicit TInplaceEdit(TCategoryButtonsEx* owner);

    // The control whose captions the editor edits.
    TCategoryButtonsEx* OwnerButtons() const { return FOwnerButtons; }
    // The button or category being edited; none between edits.
    TBaseItem* EditedItem() const { return FEditedItem; }

    // Shows the editor over rect with text selected, on a color background, for item.
    void StartEdit(TBaseItem* item, const TRect& rect, TColor color, const String& text);
    // Hides the editor and releases its window; the object stays for the next edit.
    void HideEditor();
    // Lays the text out two pixels in from the top and the sides.
    virtual void SetTextMargins();

    // The control the editor acts for: OwnerButtons.
    TWinControl* ActingControl() override { return FOwnerButtons; }
    // Passes the wheel, focus loss and cancel mode on to the control, which ends the edit.
    void WndProc(TMessage& message) override;
    // Enter commits the edit and Esc cancels it, through the control.
    void CNKeyDown(unsigned short& key, TShiftState shift) override;
    //@{
    // The keys typed in the editor reach the control's key events, not the editor's.
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    //@}
    // A double click in the editor reaches the control's OnDblClick.
    void DblClick() override;

private:
    TCategoryButtonsEx* const FOwnerButtons;
    TBaseItem* FEditedItem = nullptr;
};

// Makes the control and its item classes known to form descriptions.
void RegisterCategoryButtonsClasses();
