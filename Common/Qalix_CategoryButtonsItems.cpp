// Items of the category buttons: categories and buttons, their collections, the colour
// rotation of new categories and the binding of buttons to actions. Items never draw
// or lay themselves out; every change reaches the control through the collections.
#include "Qalix_CategoryButtons.h"

#include <algorithm>
#include <iterator>

namespace {

// Shared by every control of the program, so neighbouring categories differ even
// across controls.
constexpr TColor CategoryColors[] = {0x00FFEAFF, 0x00F4F4F4, 0x00EAEBFF, 0x00FFEAFF, 0x00FFEAEA,
                                     0x00EAFFFF, 0x00FFFFEA, 0x00EAEBFF, 0x00EBFFEA, 0x00FFEAEA};
int NextCategoryColorEntry = 0;

TCategoryButtonsEx* ControlOf(const TCollection* collection) {
    auto* items = dynamic_cast<const TItemCollection*>(collection);
    return items ? items->CategoryButtons() : nullptr;
}

// Inside an update block of its own collection a button's change reaches no one until
// the block ends, yet a filter read meanwhile must match the new text.
void RefilterInsideUpdateBlock(const TCollection* collection) {
    auto* buttons = dynamic_cast<const TButtonCollection*>(collection);
    if (!buttons || buttons->UpdateCount() == 0) return;
    if (TCategoryButtonsEx* control = buttons->CategoryButtons())
        control->RefilterButtons(buttons->Category());
}

} // namespace

TColor NextCategoryColor() {
    TColor color = CategoryColors[NextCategoryColorEntry];
    NextCategoryColorEntry = (NextCategoryColorEntry + 1) % std::size(CategoryColors);
    return color;
}

bool IsRotationCategoryColor(TColor color) {
    return std::find(std::begin(CategoryColors), std::end(CategoryColors), color) !=
           std::end(CategoryColors);
}

// ---------------------------------------------------------------------------------------
// TBaseItem

TBaseItem::TBaseItem(TCollection* collection) : TCollectionItem(collection) {}

void TBaseItem::SetCaption(const String& value) {
    if (FCaption == value) return;
    FCaption = value;
    Changed(false);
    RefilterInsideUpdateBlock(Collection());
    if (TCategoryButtonsEx* control = ControlOf(Collection()))
        control->NotifyAccessible(acName, this);
}

const TUserObject& TBaseItem::UserObject() const {
    static const TUserObject none;
    return FUserObject ? *FUserObject : none;
}

void TBaseItem::SetUserObject(TUserObject value) {
    if (FUserObject)
        *FUserObject = std::move(value);
    else if (value)
        FUserObject = std::make_unique<TUserObject>(std::move(value));
}

TBaseItem* TBaseItem::GetNextItem(int step) const {
    if (!Collection()) return nullptr;
    int index = Index() + (step == 0 ? 1 : step);
    if (index < 0 || index >= Collection()->Count()) return nullptr;
    return static_cast<TBaseItem*>(Collection()->Items(index));
}

TBaseItem* TBaseItem::GetPreviousItem(int step) const {
    return GetNextItem(-(step == 0 ? 1 : step));
}

// ---------------------------------------------------------------------------------------
// TBaseButtonItem

TBaseButtonItem::TBaseButtonItem(TCollection* collection) : TBaseItem(collection) {}

TBaseButtonItem::~TBaseButtonItem() {
    FActionLink.reset();
    // Leave while still a button, so the control can tell what is going.
    SetCollection(nullptr);
}

void TBaseButtonItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TBaseButtonItem*>(source);
    if (!other) {
        TBaseItem::Assign(source);
        return;
    }
    SetCaption(other->Caption());
    SetImageIndex(other->ImageIndex());
    SetHint(other->Hint());
    SetData(other->Data());
}

TBasicAction* TBaseButtonItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TBaseButtonItem::SetAction(TBasicAction* value) {
    if (!value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink.reset(GetActionLinkClass()(this));
    FActionLink->SetAction(value);
    FActionLink->OnChange = TNotifyEvent::FromFunction([this](TObject* s) { DoActionChange(s); });
    ActionChange(value, value->Loading());
    if (TComponent* target = GetNotifyTarget()) value->FreeNotification(target);
}

void TBaseButtonItem::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty()) SetCaption(action->Caption());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || ImageIndex() == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !OnClick().Assigned()) SetOnClick(action->OnExecute());
}

void TBaseButtonItem::DoActionChange(TObject* sender) {
    if (sender == Action()) ActionChange(sender, false);
}

TBaseButtonItem::TActionLinkClass TBaseButtonItem::GetActionLinkClass() const {
    return [](TBaseButtonItem* client) { return new TButtonItemActionLink(client); };
}

String TBaseButtonItem::GetDisplayName() const {
    return Caption().empty() ? TBaseItem::GetDisplayName() : Caption();
}

bool TBaseButtonItem::ShouldStoreCaption() const {
    return !FActionLink || !FActionLink->IsCaptionLinked();
}

const TBaseButtonItem::TRareFields TBaseButtonItem::DefaultRareFields;

void TBaseButtonItem::SetHint(const String& value) {
    if (Hint() == value) return;
    Rare().Hint = value;
    if (TCategoryButtonsEx* control = ControlOf(Collection()))
        control->NotifyAccessible(acDescription, this);
    // A filter matches hints too.
    Changed(false);
    RefilterInsideUpdateBlock(Collection());
}

void TBaseButtonItem::SetOnClick(TNotifyEvent value) {
    if (FRare || value.Assigned()) Rare().OnClick = std::move(value);
}

void TBaseButtonItem::SetTag(int value) {
    if (FRare || value != DefaultRareFields.Tag) Rare().Tag = value;
}

void TBaseButtonItem::SetData(void* value) {
    if (FRare || value != DefaultRareFields.Data) Rare().Data = value;
}

TBaseButtonItem::TRareFields& TBaseButtonItem::Rare() {
    if (!FRare) FRare = std::make_unique<TRareFields>();
    return *FRare;
}

void TBaseButtonItem::SetImageIndex(TImageIndex value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Changed(false);
}

void TBaseButtonItem::SetRareField(int TRareFields::*field, int value) {
    if (RareOrDefault().*field == value) return;
    Rare().*field = value;
    Changed(false);
}

// ---------------------------------------------------------------------------------------
// TButtonItem

TButtonItem::TButtonItem(TCollection* collection) : TBaseButtonItem(collection) {}

void TButtonItem::Assign(TPersistent* source) {
    TBaseButtonItem::Assign(source);
    if (auto* other = dynamic_cast<TButtonItem*>(source)) SetUserObject(other->UserObject());
}

TButtonCategory* TButtonItem::Category() const {
    auto* buttons = dynamic_cast<TButtonCollection*>(Collection());
    return buttons ? buttons->Category() : nullptr;
}

TCategoryButtonsEx* TButtonItem::CategoryButtons() const {
    TButtonCategory* category = Category();
    return category ? category->CategoryButtons() : nullptr;
}

TRect TButtonItem::GetBounds() const {
    TButtonCategory* category = Category();
    TCategoryButtonsEx* control = CategoryButtons();
    if (!category || !control || control->ShowsCollapsed(category) ||
        control->ShownIndexOf(this) < 0)
        return {-1, -1, -1, -1};
    return control->GetItemRect(this);
}

void TButtonItem::ScrollIntoView() {
    if (TCategoryButtonsEx* control = CategoryButtons()) control->ScrollIntoView(this);
}

TComponent* TButtonItem::GetNotifyTarget() const {
    return CategoryButtons();
}

// ---------------------------------------------------------------------------------------
// TButtonCategory

TButtonCategory::TButtonCategory(TCollection* collection)
    : TBaseItem(collection), FColor(NextCategoryColor()) {
    // The buttons collection asks the category for its control, so the category must
    // already sit in its collection.
    FItems = std::make_unique<TButtonCollection>(this);
}

TButtonCategory::~TButtonCategory() {
    // Buttons leave (and are reported) while the category is still in its collection.
    FItems->Clear();
    SetCollection(nullptr);
}

void TButtonCategory::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TButtonCategory*>(source);
    if (!other) {
        TBaseItem::Assign(source);
        return;
    }
    SetCaption(other->Caption());
    SetColor(other->Color());
    SetGradientColor(other->GradientColor());
    SetTextColor(other->TextColor());
    FData = other->FData;
    SetUserObject(other->UserObject());
    // Last: its OnCategoryCollapse may free this category, or the source.
    SetCollapsed(other->Collapsed());
}

void TButtonCategory::SetIndex(int value) {
    if (value == Index()) return;
    TButtonCategory* target = nullptr;
    if (Collection()) {
        if (value < 0 || value >= Collection()->Count()) ListIndexError(value);
        target = static_cast<TButtonCategory*>(Collection()->Items(value));
    }
    const int from = Index();
    TBaseItem::SetIndex(value);
    ScrollIntoView();
    if (TCategoryButtonsEx* control = CategoryButtons()) {
        control->CategoryMoved(this, from);
        control->OnReorderCategory()(control, this, target);
    }
}

void TButtonCategory::SetCollapsed(bool value) {
    if (FCollapsed == value) return;
    FCollapsed = value;
    Changed(true);
    if (!FCollapsed) ScrollIntoView();
    if (TCategoryButtonsEx* control = CategoryButtons()) {
        control->NotifyAccessible(acExpansion, this);
        control->OnCategoryCollapse()(control, this);
    }
}

void TButtonCategory::SetItems(TButtonCollection* value) {
    FItems->Assign(value);
}

void TButtonCategory::SetField(int& field, int value) {
    if (field == value) return;
    field = value;
    Changed(false);
}

TCategoryButtonsEx* TButtonCategory::CategoryButtons() const {
    return ControlOf(Collection());
}

TRect TButtonCategory::GetBounds() const {
    TCategoryButtonsEx* control = CategoryButtons();
    if (!control || !FItems) return {-1, -1, -1, -1};
    return control->GetCategoryBounds(this, false);
}

void TButtonCategory::ScrollIntoView() {
    if (TCategoryButtonsEx* control = CategoryButtons()) control->ScrollIntoView(this);
}

// ---------------------------------------------------------------------------------------
// Collections

void TItemCollection::Notify(TCollectionItem* item, TCollectionNotification action) {
    TCollection::Notify(item, action);
    if (FCategoryButtons) FCategoryButtons->ItemNotify(item, action);
}

TButtonCollection::TButtonCollection(TButtonCategory* category)
    : TItemCollection(category->CategoryButtons(),
                      category->CategoryButtons()
                          ? category->CategoryButtons()->GetButtonItemClass()
                          : ItemClassOf<TButtonItem>(),
                      category),
      FCategory(category) {}

void TButtonCollection::Update(TCollectionItem* item) {
    TItemCollection::Update(item);
    TCategoryButtonsEx* control = CategoryButtons();
    if (!control) return;
    // Matched at once, even inside an update block: its end tells nothing of captions.
    const bool shownChanged = control->RefilterButtons(FCategory);
    if (UpdateCount() > 0 || control->Categories()->UpdateCount() > 0) return;
    control->UpdateItem(shownChanged ? nullptr : static_cast<TButtonItem*>(item));
}

TButtonCategories::TButtonCategories(TCategoryButtonsEx* control)
    : TItemCollection(control, control->GetButtonCategoryClass(), control) {}

void TButtonCategories::Update(TCollectionItem* item) {
    TItemCollection::Update(item);
    CategoryButtons()->UpdateItem(nullptr);
}

// ---------------------------------------------------------------------------------------
// TButtonItemActionLink

TButtonItemActionLink::TButtonItemActionLink(TBaseButtonItem* client)
    : TActionLink(client), FClient(client) {}

bool TButtonItemActionLink::IsCaptionLinked() const {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    return TActionLink::IsCaptionLinked() && action && FClient->Caption() == action->Caption();
}

bool TButtonItemActionLink::IsHintLinked() const {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    return TActionLink::IsHintLinked() && action && FClient->Hint() == action->Hint();
}

bool TButtonItemActionLink::IsImageIndexLinked() const {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    return TActionLink::IsImageIndexLinked() && action &&
           FClient->ImageIndex() == action->ImageIndex();
}

bool TButtonItemActionLink::IsOnExecuteLinked() const {
    if (!TActionLink::IsOnExecuteLinked() || !Action()) return false;
    const TNotifyEvent& own = FClient->OnClick();
    const TNotifyEvent& execute = Action()->OnExecute();
    if (!own.Assigned()) return !execute.Assigned();
    return own.SameCode(execute);
}

void TButtonItemActionLink::SetCaption(const String& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}

void TButtonItemActionLink::SetHint(const String& value) {
    if (IsHintLinked()) FClient->SetHint(value);
}

void TButtonItemActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) FClient->SetImageIndex(value);
}

void TButtonItemActionLink::SetOnExecute(const TNotifyEvent& value) {
    if (IsOnExecuteLinked()) FClient->SetOnClick(value);
}

bool TButtonItemActionLink::DoShowHint(String& hintStr) {
    if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->DoHint(hintStr);
    return true;
}
