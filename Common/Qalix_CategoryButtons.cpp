// TCategoryButtonsEx: published settings, construction and destruction, notifications
// from collections, image lists and actions, selection state, and the property tables
// that form descriptions read and write through.
#include "Qalix_CategoryButtons.h"

#include "Qalix_CategoryFilter.h"
#include "Qalix_CategoryMarks.h"
#include "Qalix_CategoryUndo.h"
#include "Qalix_DragCopyCursor.h"

// ---------------------------------------------------------------------------------------
// Construction and destruction

TCategoryButtonsEx::TCategoryButtonsEx(TComponent* owner)
    : TCustomControl(owner), FDragImages(std::make_unique<TDragImageList>(nullptr)),
      FImagesChangeLink(std::make_unique<TChangeLink>()),
      FCategoryImagesChangeLink(std::make_unique<TChangeLink>()),
      FButtonOptions{boGradientFill, boShowCaptions, boVerticalCategoryCaptions},
      FHotButtonColor(0xEFD3C6), FSelectedButtonColor(GetShadowColor(clBtnFace, -10)),
      FRegularButtonColor(GetHighLightColor(clBtnFace, 15)), FEdgeButtonColor(0xA4A0A0),
      FGlassButtonColor(0xFFFFFF) {
    // Keeps the position and sets the size to 100 by 100, the defaults declared for Width and
    // Height in the property table. The border style, tab stop and colour set below match their
    // declared defaults in the same way.
    SetBounds(Left(), Top(), 100, 100);
    SetBorderStyle(bsSingle);
    // One handler serves both image lists. It captures this, which holds because the control owns
    // both links and releases them in its destructor. A change inside a list repaints without a
    // new layout.
    auto repaint = TNotifyEvent::FromFunction([this](TObject*) { Invalidate(); });
    FImagesChangeLink->OnChange = repaint;
    FCategoryImagesChangeLink->OnChange = repaint;
    SetDoubleBuffered(true);
    SetTabStop(true);
    SetColor(clWindow);
    EnsureDragCopyCursor();
}

// The order matters: helpers that refer to items go first, then the items themselves, and the
// change links last. Each step runs while the members used by the later ones still exist.
TCategoryButtonsEx::~TCategoryButtonsEx() {
    ReleaseAccessible();
    // The edit ends without its text: nothing of the host is called from a destructor.
    delete FInplaceEditor;
    // Cleared at once, so that the steps below, which reset the interaction and free the items, do
    // not find a pointer to the deleted editor.
    FInplaceEditor = nullptr;
    FFilter.reset();
    ResetInteraction();
    // Freeing the items must not lay out or repaint a control that is going away.
    FSuppressUpdates = true;
    FDragImages.reset();
    // With updates suppressed, UpdateItem returns at once for whatever the dying items report.
    // reset() empties the pointer before it deletes the collection, so a call to Categories() from
    // here on would build a fresh one.
    FCategories.reset();
    FImagesChangeLink.reset();
    FCategoryImagesChangeLink.reset();
}

// Runs again whenever the window is recreated, not just the first time. The metrics are refreshed
// before the layout that is built on them; no Invalidate is needed, since a new window is painted
// anyway.
void TCategoryButtonsEx::CreateWnd() {
    TCustomControl::CreateWnd();
    // A new window owes no leave notification: the next move asks for one again.
    SetMouseInside(false);
    UpdateMetrics();
    Relayout();
}

// From another control of this type it copies the categories, the button size and the options.
// Colours, image lists and event handlers stay as they are on this side.
void TCategoryButtonsEx::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCategoryButtonsEx*>(source);
    // A null source or one of another type lands here, and the base decides what to do with it.
    if (!other) {
        TCustomControl::Assign(source);
        return;
    }
    Categories()->Assign(other->Categories());
    SetButtonHeight(other->ButtonHeight());
    SetButtonWidth(other->ButtonWidth());
    SetButtonOptions(other->ButtonOptions());
}

// Creates the collection on first use, so callers such as Assign and Notification use the result
// without testing it. The const_cast is needed because the collection takes a non-const control
// while this getter is const. The control owns the result.
TButtonCategories* TCategoryButtonsEx::Categories() const {
    if (!FCategories)
        FCategories.reset(GetButtonCategoriesClass()(const_cast<TCategoryButtonsEx*>(this)));
    return FCategories.get();
}

// ---------------------------------------------------------------------------------------
// Class factories

TCategoryButtonsEx::TButtonCategoriesClass TCategoryButtonsEx::GetButtonCategoriesClass() const {
    // Returns a creating function, not a collection. Nothing is built until the caller invokes it
    // with the control, and the caller then owns what it gets; here that is Categories().
    return [](TCategoryButtonsEx* control) { return new TButtonCategories(control); };
}

TItemClass<TButtonCategory> TCategoryButtonsEx::GetButtonCategoryClass() const {
    return ItemClassOf<TButtonCategory>();
}

TItemClass<TButtonItem> TCategoryButtonsEx::GetButtonItemClass() const {
    return ItemClassOf<TButtonItem>();
}

// ---------------------------------------------------------------------------------------
// Published settings

void TCategoryButtonsEx::SetBackgroundGradientColor(TColor value) {
    // An unchanged value is dropped before it costs a repaint. Colours and gradient directions do
    // not move anything, so repainting is enough and the layout is left alone.
    if (FBackgroundGradientColor == value) return;
    FBackgroundGradientColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetBackgroundGradientDirection(TGradientDirection value) {
    if (FBackgroundGradientDirection == value) return;
    FBackgroundGradientDirection = value;
    Invalidate();
}

// Zero and negative heights are ignored without an error, and the old height stays in force. The
// same holds for the width below.
void TCategoryButtonsEx::SetButtonHeight(int value) {
    if (value <= 0 || value == FButtonHeight) return;
    FButtonHeight = value;
    // One scroll step equals one button height, so the two change together and before the new
    // layout: a height of 32 also makes the step 32.
    FScrollStep = value;
    LayoutChanged();
}

void TCategoryButtonsEx::SetButtonWidth(int value) {
    if (value <= 0 || value == FButtonWidth) return;
    FButtonWidth = value;
    LayoutChanged();
}

void TCategoryButtonsEx::SetButtonOptions(TCatButtonOptions value) {
    if (FButtonOptions == value) return;
    FButtonOptions = value;
    // The undo history exists just while keyboard reordering is on. Switching the option off
    // discards the recorded steps; changing some other option while it stays on keeps them,
    // because an existing history is not replaced. A new one starts from the current item change
    // count.
    if (!value.Contains(boKeyboardReorder))
        FUndo.reset();
    else if (!FUndo)
        FUndo = std::make_unique<TCategoryUndo>(ItemChanges());
    // The metrics have to be current before LayoutChanged uses them; the font and category image
    // setters keep the same order.
    UpdateMetrics();
    LayoutChanged();
}

// Assigns the contents into the control's own collection. The control does not take over the
// collection passed in, so the caller still owns it.
void TCategoryButtonsEx::SetCategories(TButtonCategories* value) {
    Categories()->Assign(value);
}

void TCategoryButtonsEx::SetGlassButtonStyle(bool value) {
    FGlassButtonStyle = value;
    Invalidate();
}

void TCategoryButtonsEx::SetGlassButtonColor(TColor value) {
    FGlassButtonColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetEdgeButtonColor(TColor value) {
    FEdgeButtonColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetGradientDirection(TGradientDirection value) {
    if (FGradientDirection == value) return;
    FGradientDirection = value;
    Invalidate();
}

void TCategoryButtonsEx::SetHotButtonColor(TColor value) {
    if (FHotButtonColor == value) return;
    FHotButtonColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetRegularButtonColor(TColor value) {
    if (FRegularButtonColor == value) return;
    FRegularButtonColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetSelectedButtonColor(TColor value) {
    if (FSelectedButtonColor == value) return;
    FSelectedButtonColor = value;
    Invalidate();
}

void TCategoryButtonsEx::SetWordWrap(bool value) {
    FWordWrap = value;
    Invalidate();
}

// Repaints at once, because the handler takes part in how buttons look and its arrival or removal
// must show.
void TCategoryButtonsEx::SetOnDrawIcon(TCatButtonDrawIconEvent value) {
    FOnDrawIcon = std::move(value);
    Invalidate();
}

void TCategoryButtonsEx::SetOnDrawButton(TCatButtonDrawEvent value) {
    FOnDrawButton = std::move(value);
    Invalidate();
}

void TCategoryButtonsEx::SetImages(TCustomImageList* value) {
    // Returning early for the same list also avoids unregistering and registering the same change
    // link again.
    if (FImages == value) return;
    ReplaceImageList(FImages, *FImagesChangeLink, value);
    Invalidate();
}

// Category images take part in the metrics, so a new list needs fresh metrics and a layout, where
// the button images above need a repaint alone.
void TCategoryButtonsEx::SetCategoryImages(TCustomImageList* value) {
    if (FCategoryImages == value) return;
    ReplaceImageList(FCategoryImages, *FCategoryImagesChangeLink, value);
    UpdateMetrics();
    LayoutChanged();
}

// The field comes in by reference, so that one routine serves both image roles, each with its own
// change link. A null value just detaches the old list.
void TCategoryButtonsEx::ReplaceImageList(TCustomImageList*& field, TChangeLink& link,
                                          TCustomImageList* value) {
    // The old list has to let go of the link before the field is overwritten; afterwards there
    // would be no pointer left to reach it, and its changes would still repaint this control.
    if (field) field->UnRegisterChanges(&link);
    field = value;
    if (field) {
        field->RegisterChanges(&link);
        // Asks for word when the list is freed, which arrives in Notification and clears the
        // field. A list that has been replaced may still report; it then matches neither field and
        // is ignored.
        field->FreeNotification(this);
    }
}

// Text sizes follow the font, so the metrics are taken again before the categories and buttons are
// placed.
void TCategoryButtonsEx::FontChanged() {
    TCustomControl::FontChanged();
    UpdateMetrics();
    LayoutChanged();
}

// For changes that can move things. The layout is recalculated first, so that the repaint shows
// the new positions; changes of mere appearance call Invalidate directly.
void TCategoryButtonsEx::LayoutChanged() {
    Relayout();
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Notifications

void TCategoryButtonsEx::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    // One list may serve both roles; neither may keep pointing at it.
    const bool images = component == FImages, categoryImages = component == FCategoryImages;
    // The setter clears the field, which is why both comparisons were made and kept beforehand. It
    // also unregisters the change link from the departing list.
    if (images) SetImages(nullptr);
    if (categoryImages) SetCategoryImages(nullptr);
    // A component that was one of the image lists cannot be a button's action as well, so the walk
    // over the buttons is skipped.
    if (images || categoryImages) return;
    if (auto* action = dynamic_cast<TBasicAction*>(component)) {
        // One action may serve several buttons, in different categories too, so the loops run
        // through to the end instead of stopping at the first match. A button left with the
        // pointer would refer to a freed action.
        TButtonCategories* categories = Categories();
        for (int c = 0; c < categories->Count(); ++c) {
            TButtonCollection* buttons = categories->Items(c)->Items();
            for (int b = 0; b < buttons->Count(); ++b)
                if (buttons->Items(b)->Action() == action) buttons->Items(b)->SetAction(nullptr);
        }
    }
}

// A null item means that more than one item's look may have changed, so everything is laid out
// again. A given item is just repainted in place. Neither happens while updates are suppressed.
void TCategoryButtonsEx::UpdateItem(TButtonItem* item) {
    if (FSuppressUpdates) return;
    if (item)
        InvalidateItem(item);
    else
        LayoutChanged();
}

// Anything other than an addition is treated as a removal. From then on the item may be freed, so
// each helper that could hold a pointer to it has to drop it here; a new helper that remembers
// items needs its own call.
void TCategoryButtonsEx::ItemNotify(TCollectionItem* item, TCollectionNotification action) {
    // While the control is being destroyed the helpers below are already released or about to be,
    // and no one needs to hear of single items.
    if (Destroying()) return;
    NotifyAccessible(action == cnAdded ? acAdded : acRemoved, item);
    // A new item cannot be remembered anywhere yet, so there is nothing to forget.
    if (action == cnAdded) return;
    ForgetItem(item);
    if (FFilter) FFilter->Forget(item);
    ForgetPlace(item);
    if (FMarks) FMarks->Forget(item);
    // An item gone by the program's doing may be one a step names; a button the control
    // moves itself stays.
    if (FUndo && item != FTransferred) FUndo->Clear(ItemChanges());
    EditedItemRemoved(item);
}

// ---------------------------------------------------------------------------------------
// Selection

TButtonCategory* TCategoryButtonsEx::SelectedCategory() const {
    // The selection is either a category or a button. A category answers for itself and a button
    // gives the category it belongs to; with nothing selected both casts yield null and so does
    // the result.
    if (auto* category = dynamic_cast<TButtonCategory*>(SelectedItem())) return category;
    if (auto* button = dynamic_cast<TButtonItem*>(SelectedItem())) return button->Category();
    return nullptr;
}

// Raises one of the two events, not both. A null item fails the first cast and therefore reaches
// the item event with a null button, which is how a handler learns that the selection was cleared.
void TCategoryButtonsEx::DoSelectionChange(TBaseItem* item) {
    if (auto* category = dynamic_cast<TButtonCategory*>(item))
        FOnSelectedCategoryChange(this, category);
    else
        FOnSelectedItemChange(this, dynamic_cast<TButtonItem*>(item));
}

// ---------------------------------------------------------------------------------------
// Property tables

namespace {

// The names carry no values of their own: each stands for the enumerator at its position, so their
// order has to follow the enum's declaration. Descriptions hold these spellings, and renaming one
// would make saved forms unreadable.
const TEnumInfo FlowNames{{"cbfVertical", "cbfHorizontal"}};
// Positions count here as well, this time for members of a set. A new option is added at the place
// its enumerator has in the enum.
const TEnumInfo OptionNames{{"boAllowReorder", "boAllowCopyingButtons", "boFullSize",
                             "boGradientFill", "boShowCaptions", "boVerticalCategoryCaptions",
                             "boBoldCaptions", "boUsePlusMinus", "boCaptionOnlyBorder",
                             "boTypeToFilter", "boKeyboardReorder"}};
const TEnumInfo GradientDirectionNames{{"gdHorizontal", "gdVertical"}};
const TEnumInfo BorderStyleNames{{"bsNone", "bsSingle"}};

// Collections are owned sub-objects: read through the getter, written by assignment.
template <class C, class Coll>
TPropInfo CollectionProp(const String& name, Coll* (C::*getter)() const, void (C::*setter)(Coll*)) {
    // Both accessors are captured by value in the functions stored below, so they stay usable
    // after this call returns.
    TPropInfo p;
    p.Name = name;
    p.Type = TPropType::Collection;
    p.Get = [getter](const TObject* o) {
        // Cast to the common base, since the value holds objects as TObject pointers; the setter
        // below reads it back as exactly that type.
        return TPropValue(static_cast<TObject*>((static_cast<const C*>(o)->*getter)()));
    };
    // An object of another class turns into null in the cast and is passed on to the setter as
    // null. A value that holds no object at all makes std::get throw.
    p.Set = [setter](TObject* o, const TPropValue& v) {
        (static_cast<C*>(o)->*setter)(dynamic_cast<Coll*>(std::get<TObject*>(v)));
    };
    return p;
}

// Builds a test that is true while the property differs from the given empty value. It keeps
// copies of the getter and that value, so it may live as long as the property table.
template <class C>
std::function<bool(const TObject*)> WhenNot(TImageIndex (C::*getter)() const, TImageIndex none) {
    return
        [getter, none](const TObject* o) { return (static_cast<const C*>(o)->*getter)() != none; };
}

// Image indexes are written when they name an image.
template <class C>
TPropInfo ImageIndexProp(const String& name, TImageIndex (C::*getter)() const,
                         void (C::*setter)(TImageIndex)) {
    // An index of -1 means no image and is left out of the description. Index 0 is the first image
    // of a list and is written.
    return Prop<C>(name, TPropType::Integer, getter, setter).StoredWhen(WhenNot(getter, -1));
}

// The cast is unchecked, so this may be used just in the tables of TBaseButtonItem and classes
// derived from it. The result is null for a button without an action link, which the callers test
// first.
const TButtonItemActionLink* LinkOf(const TObject* o) {
    return static_cast<const TBaseButtonItem*>(o)->ActionLink();
}

} // namespace

// Has no creating function and no properties of its own; it gives derived items a common parent in
// the class chain.
const TClassInfo& TBaseItem::StaticClassInfo() {
    static const TClassInfo info{"TBaseItem", &TCollectionItem::StaticClassInfo()};
    return info;
}

const TClassInfo& TBaseButtonItem::StaticClassInfo() {
    using C = TBaseButtonItem;
    // Caption, hint, image index and click handler may come from a linked action. Their tests keep
    // such values out of a description, because the action supplies them again; writing them would
    // store a second copy that could differ from the action.
    static const TClassInfo info{
        "TBaseButtonItem",
        &TBaseItem::StaticClassInfo(),
        {},
        {Prop<C>("Action", TPropType::Component, &C::Action, &C::SetAction),
         Prop<TBaseItem>("Caption", TPropType::String, &TBaseItem::Caption, &TBaseItem::SetCaption)
             .StoredWhen(
                 [](const TObject* o) { return static_cast<const C*>(o)->ShouldStoreCaption(); }),
         Prop<C>("Hint", TPropType::String, &C::Hint, &C::SetHint).StoredWhen([](const TObject* o) {
             // Written when there is no link, or when the button has a hint of its own in spite of
             // its action.
             return !LinkOf(o) || !LinkOf(o)->IsHintLinked();
         }),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .StoredWhen([](const TObject* o) {
                 // Two reasons to leave it out: no image, or an image taken from the action. Index
                 // 3 is written for a button without an action, and skipped when the action
                 // provides that 3.
                 return static_cast<const C*>(o)->ImageIndex() != -1 &&
                        (!LinkOf(o) || !LinkOf(o)->IsImageIndexLinked());
             }),
         ImageIndexProp<C>("SecondImageIndex", &C::SecondImageIndex, &C::SetSecondImageIndex),
         ImageIndexProp<C>("ThirdImageIndex", &C::ThirdImageIndex, &C::SetThirdImageIndex),
         ImageIndexProp<C>("FourthImageIndex", &C::FourthImageIndex, &C::SetFourthImageIndex),
         ImageIndexProp<C>("FifthImageIndex", &C::FifthImageIndex, &C::SetFifthImageIndex),
         [] {
             // This property is adjusted inside a lambda called on the spot, so that its stored
             // test can be set while the list is being built.
             TPropInfo p = EventProp<C>("OnClick", &C::OnClick, &C::SetOnClick);
             p.StoredTest = [](const TObject* o) {
                 // An unassigned handler is not written, nor is one that merely forwards to the
                 // action's OnExecute.
                 return static_cast<const C*>(o)->OnClick().Assigned() &&
                        (!LinkOf(o) || !LinkOf(o)->IsOnExecuteLinked());
             };
             return p;
         }(),
         Prop<C>("Tag", TPropType::Integer, &C::Tag, &C::SetTag),
         Prop<C>("ImageSpacing", TPropType::Integer, &C::ImageSpacing, &C::SetImageSpacing)}};
    return info;
}

const TClassInfo& TButtonItem::StaticClassInfo() {
    using C = TButtonItem;
    // The sole addition is a read-only way back to the control. It follows from where the item
    // lives, so a description has no need to set it.
    static const TClassInfo info{
        "TButtonItem",
        &TBaseButtonItem::StaticClassInfo(),
        {},
        {ReadOnlyProp<C>("CategoryButtons", TPropType::Component, &C::CategoryButtons)}};
    return info;
}

const TClassInfo& TButtonCategory::StaticClassInfo() {
    using C = TButtonCategory;
    // Items nests the buttons of a category inside the category's own entry. Caption and Hint have
    // no link tests here, unlike those of a button, because a category publishes no action that
    // could supply them.
    static const TClassInfo info{
        "TButtonCategory",
        &TBaseItem::StaticClassInfo(),
        {},
        {Prop<TBaseItem>("Caption", TPropType::String, &TBaseItem::Caption, &TBaseItem::SetCaption),
         ReadOnlyProp<C>("CategoryButtons", TPropType::Component, &C::CategoryButtons),
         Prop<C>("Color", TPropType::Color, &C::Color, &C::SetColor),
         Prop<C>("Collapsed", TPropType::Boolean, &C::Collapsed, &C::SetCollapsed),
         Prop<C>("GradientColor", TPropType::Color, &C::GradientColor, &C::SetGradientColor)
             .WithDefault(static_cast<long long>(clNone)),
         CollectionProp<C>("Items", &C::Items, &C::SetItems),
         Prop<C>("TextColor", TPropType::Color, &C::TextColor, &C::SetTextColor)
             .WithDefault(static_cast<long long>(clWindowText)),
         ImageIndexProp<C>("ImageIndex", &C::ImageIndex, &C::SetImageIndex),
         ImageIndexProp<C>("SecondImageIndex", &C::SecondImageIndex, &C::SetSecondImageIndex),
         ImageIndexProp<C>("ThirdImageIndex", &C::ThirdImageIndex, &C::SetThirdImageIndex),
         ImageIndexProp<C>("FourthImageIndex", &C::FourthImageIndex, &C::SetFourthImageIndex),
         ImageIndexProp<C>("FifthImageIndex", &C::FifthImageIndex, &C::SetFifthImageIndex),
         Prop<C>("Tag", TPropType::Integer, &C::Tag, &C::SetTag),
         Prop<C>("ImageSpacing", TPropType::Integer, &C::ImageSpacing, &C::SetImageSpacing),
         Prop<C>("Hint", TPropType::String, &C::Hint, &C::SetHint)}};
    return info;
}

const TClassInfo& TItemCollection::StaticClassInfo() {
    // The collection classes name themselves and their parent and nothing more. Without a creating
    // function they cannot be made from this information; the control and its categories provide
    // the collections.
    static const TClassInfo info{"TItemCollection", &TCollection::StaticClassInfo()};
    return info;
}

const TClassInfo& TButtonCollection::StaticClassInfo() {
    static const TClassInfo info{"TButtonCollection", &TItemCollection::StaticClassInfo()};
    return info;
}

const TClassInfo& TButtonCategories::StaticClassInfo() {
    static const TClassInfo info{"TButtonCategories", &TItemCollection::StaticClassInfo()};
    return info;
}

const TClassInfo& TCategoryButtonsEx::StaticClassInfo() {
    using C = TCategoryButtonsEx;
    // Declared defaults have to match what a new control holds, as the constructor sets them:
    // 0xEFD3C6 for the hot colour, 0xA4A0A0 for the edge, and the same three button options. If
    // one side changes alone, a form saved with the default loads with a different value. The
    // regular and selected colours declare none, being shades computed from the system's button
    // face.
    static const TClassInfo info{
        "TCategoryButtonsEx",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TCategoryButtonsEx(owner); },
        {Prop<C>("BackgroundGradientColor", TPropType::Color, &C::BackgroundGradientColor,
                 &C::SetBackgroundGradientColor)
             .WithDefault(static_cast<long long>(clNone)),
         Prop<C>("BackgroundGradientDirection", TPropType::Enumeration,
                 &C::BackgroundGradientDirection, &C::SetBackgroundGradientDirection,
                 &GradientDirectionNames)
             .WithDefault(static_cast<long long>(gdHorizontal)),
         Prop<TWinControl>("BorderStyle", TPropType::Enumeration, &TWinControl::BorderStyle,
                           &TWinControl::SetBorderStyle, &BorderStyleNames)
             .WithDefault(static_cast<long long>(bsSingle)),
         Prop<C>("ButtonFlow", TPropType::Enumeration, &C::ButtonFlow, &C::SetButtonFlow,
                 &FlowNames),
         Prop<C>("ButtonHeight", TPropType::Integer, &C::ButtonHeight, &C::SetButtonHeight)
             .WithDefault(24LL),
         Prop<C>("ButtonWidth", TPropType::Integer, &C::ButtonWidth, &C::SetButtonWidth)
             .WithDefault(24LL),
         SetProp<C>("ButtonOptions", &C::ButtonOptions, &C::SetButtonOptions, OptionNames,
                    TCatButtonOptions{boGradientFill, boShowCaptions, boVerticalCategoryCaptions}),
         CollectionProp<C>("Categories", &C::Categories, &C::SetCategories),
         Prop<C>("GlassButtonStyle", TPropType::Boolean, &C::GlassButtonStyle,
                 &C::SetGlassButtonStyle)
             .WithDefault(false),
         Prop<C>("GlassButtonColor", TPropType::Color, &C::GlassButtonColor,
                 &C::SetGlassButtonColor)
             .WithDefault(0xFFFFFFLL),
         Prop<C>("EdgeButtonColor", TPropType::Color, &C::EdgeButtonColor, &C::SetEdgeButtonColor)
             .WithDefault(0xA4A0A0LL),
         Prop<C>("GradientDirection", TPropType::Enumeration, &C::GradientDirection,
                 &C::SetGradientDirection, &GradientDirectionNames)
             .WithDefault(static_cast<long long>(gdHorizontal)),
         Prop<C>("HotButtonColor", TPropType::Color, &C::HotButtonColor, &C::SetHotButtonColor)
             .WithDefault(0xEFD3C6LL),
         Prop<C>("Images", TPropType::Component, &C::Images, &C::SetImages),
         Prop<C>("CategoryImages", TPropType::Component, &C::CategoryImages, &C::SetCategoryImages),
         Prop<C>("RegularButtonColor", TPropType::Color, &C::RegularButtonColor,
                 &C::SetRegularButtonColor),
         Prop<C>("SelectedButtonColor", TPropType::Color, &C::SelectedButtonColor,
                 &C::SetSelectedButtonColor),
         Prop<C>("WordWrap", TPropType::Boolean, &C::WordWrap, &C::SetWordWrap),
         // Republished with this control's own defaults.
         Prop<TControl>("Color", TPropType::Color, &TControl::Color, &TControl::SetColor)
             .WithDefault(static_cast<long long>(clWindow)),
         Prop<TWinControl>("TabStop", TPropType::Boolean, &TWinControl::TabStop,
                           &TWinControl::SetTabStop)
             .WithDefault(true),
         Prop<TControl>("Width", TPropType::Integer, &TControl::Width, &TControl::SetWidth)
             .WithDefault(100LL),
         Prop<TControl>("Height", TPropType::Integer, &TControl::Height, &TControl::SetHeight)
             .WithDefault(100LL),
         EventProp<C>("OnAfterDrawButton", &C::OnAfterDrawButton, &C::SetOnAfterDrawButton),
         EventProp<C>("OnBeforeDrawButton", &C::OnBeforeDrawButton, &C::SetOnBeforeDrawButton),
         EventProp<C>("OnButtonClicked", &C::OnButtonClicked, &C::SetOnButtonClicked),
         EventProp<C>("OnCancelEdit", &C::OnCancelEdit, &C::SetOnCancelEdit),
         EventProp<C>("OnCategoryClicked", &C::OnCategoryClicked, &C::SetOnCategoryClicked),
         EventProp<C>("OnCategoryCollapse", &C::OnCategoryCollapse, &C::SetOnCategoryCollapse),
         EventProp<C>("OnCopyButton", &C::OnCopyButton, &C::SetOnCopyButton),
         EventProp<C>("OnDrawButton", &C::OnDrawButton, &C::SetOnDrawButton),
         EventProp<C>("OnDrawIcon", &C::OnDrawIcon, &C::SetOnDrawIcon),
         EventProp<C>("OnDrawText", &C::OnDrawText, &C::SetOnDrawText),
         EventProp<C>("OnEdited", &C::OnEdited, &C::SetOnEdited),
         EventProp<C>("OnEditing", &C::OnEditing, &C::SetOnEditing),
         EventProp<C>("OnFilterChange", &C::OnFilterChange, &C::SetOnFilterChange),
         EventProp<C>("OnGetHint", &C::OnGetHint, &C::SetOnGetHint),
         EventProp<C>("OnHotButton", &C::OnHotButton, &C::SetOnHotButton),
         EventProp<C>("OnReorderButton", &C::OnReorderButton, &C::SetOnReorderButton),
         EventProp<C>("OnReorderCategory", &C::OnReorderCategory, &C::SetOnReorderCategory),
         EventProp<C>("OnSelectedCategoryChange", &C::OnSelectedCategoryChange,
                      &C::SetOnSelectedCategoryChange),
         EventProp<C>("OnSelectedItemChange", &C::OnSelectedItemChange,
                      &C::SetOnSelectedItemChange)}};
    return info;
}

// Registering the control is enough to load it by name. Its collections are reached through the
// Categories and Items properties, so they need no registration here.
void RegisterCategoryButtonsClasses() {
    RegisterClass(TCategoryButtonsEx::StaticClassInfo());
}
