/*
 * Sets up the class tables through which descriptions can create these objects, find their
 * properties by name and bind their handlers. Each StaticClassInfo builds its table on first use,
 * returns the same one from then on and links it to the table of its base class. Boxes and picture
 * stores have a factory and are registered by name; items are made by their collection, and the
 * form has to exist before reading starts. While a description loads, the setters and Loaded
 * methods record what happened, so that tests can check the order of events.
 */
#include "FormFixture.h"

namespace formfixture {

namespace {
// The names stand in the order of the enumerators, so position and value agree: bxRaised is the
// second name and has value 1. A new enumerator needs its name at the same place.
const TEnumInfo BoxStyleNames{{"bxFlat", "bxRaised", "bxSunken"}};
const TEnumInfo BoxOptionNames{{"boxShowCaptions", "boxGroupStyle", "boxFullSize"}};
// Counts the boxes that exist now, over all forms, so a test can tell whether a failed or finished
// load left any behind.
int liveBoxes = 0;

// The caller takes ownership. Each item made by the lambda creates a SubItems collection of its
// own in turn; this ends because a new collection starts without items.
TCollection* NewItems(TPersistent* owner) {
    return new TCollection([](TCollection* c) { return new TBoxItem(c); },
                           TBoxItem::StaticClassInfo(), owner);
}

// Describes a property whose value is an object the owner made itself. No setter is given: such an
// object can be filled in but not replaced. C is named by the caller, T follows from the getter.
template <class C, class T>
TPropInfo ObjectProp(const String& name, TPropType type, T* (C::*getter)() const) {
    TPropInfo p;
    p.Name = name;
    p.Type = type;
    p.Get = [getter](const TObject* o) {
        // The cast down is valid only for objects of class C, so the entry must stay in the table
        // of C or of a class derived from it. The result is passed on as TObject*, whatever T is.
        return TPropValue(static_cast<TObject*>((static_cast<const C*>(o)->*getter)()));
    };
    return p;
}
} // namespace

// ---------------------------------------------------------------------------------------
TBoxItem::TBoxItem(TCollection* collection)
    : TCollectionItem(collection), FSubItems(NewItems(this)) {}

const TClassInfo& TBoxItem::StaticClassInfo() {
    // The null in third place is the factory: an item cannot be made from an owner alone, as it
    // needs its collection.
    static const TClassInfo info{
        "TBoxItem",
        &TCollectionItem::StaticClassInfo(),
        nullptr,
        {Prop<TBoxItem>("Caption", TPropType::String, &TBoxItem::Caption, &TBoxItem::SetCaption)
             .StoredWhen([](const TObject* o) {
                 return !static_cast<const TBoxItem*>(o)->CaptionLinked();
             }),
         Prop<TBoxItem>("ImageIndex", TPropType::Integer, &TBoxItem::ImageIndex,
                        &TBoxItem::SetImageIndex)
             .WithDefault(-1LL),
         EventProp<TBoxItem>("OnClick", &TBoxItem::OnClick, &TBoxItem::SetOnClick),
         ObjectProp<TBoxItem>("SubItems", TPropType::Collection, &TBoxItem::SubItems)}};
    return info;
}

// ---------------------------------------------------------------------------------------
const TClassInfo& TPictureStore::StaticClassInfo() {
    static const TClassInfo info{"TPictureStore",
                                 &TComponent::StaticClassInfo(),
                                 [](TComponent* owner) { return new TPictureStore(owner); },
                                 {Prop<TPictureStore>("Data", TPropType::Data, &TPictureStore::Data,
                                                      &TPictureStore::SetData)}};
    return info;
}

// ---------------------------------------------------------------------------------------
TBox::TBox(TComponent* owner) : TComponent(owner), FFont(new TFont), FItems(NewItems(this)) {
    ++liveBoxes;
}

TBox::~TBox() {
    --liveBoxes;
}

int TBox::LiveCount() {
    return liveBoxes;
}

void TBox::SetWidth(int value) {
    // Checked before anything is stored, so a refused value leaves both the width and the flag
    // below as they were. Zero is accepted.
    if (value < 0) throw EConvertError("Negative width");
    FWidth = value;
    // Describes the latest call only: setting the width again after loading turns it back to
    // false.
    WidthSetWhileLoading = Loading();
}

void TBox::Loaded() {
    TComponent::Loaded();
    ++LoadedCalls;
    // Tells whether a reference to another box, even one that comes later in the description, was
    // resolved before this call.
    BuddyKnownAtLoaded = FBuddy != nullptr;
    // Goes by the owner, not the parent, so a box nested in another box is recorded too if the
    // form owns it. Boxes with another owner are left out.
    if (auto* form = dynamic_cast<TFixtureForm*>(Owner())) form->LoadOrder.push_back(Name());
}

const TClassInfo& TBox::StaticClassInfo() {
    // A lambda builds the table because the two nesting functions are added after the list of
    // properties. The defaults repeat the initial values of the fields, such as 100 for Width; if
    // they differed, a value left out as default would read back as another one. Indent and
    // RegularColor declare no default, although their fields start with a value.
    static const TClassInfo info = [] {
        TClassInfo c{
            "TBox",
            &TComponent::StaticClassInfo(),
            [](TComponent* owner) { return new TBox(owner); },
            {Prop<TBox>("Width", TPropType::Integer, &TBox::Width, &TBox::SetWidth)
                 .WithDefault(100LL),
             Prop<TBox>("Indent", TPropType::Integer, &TBox::Indent, &TBox::SetIndent),
             Prop<TBox>("Caption", TPropType::String, &TBox::Caption, &TBox::SetCaption),
             Prop<TBox>("Style", TPropType::Enumeration, &TBox::Style, &TBox::SetStyle,
                        &BoxStyleNames)
                 .WithDefault(static_cast<long long>(bxFlat)),
             SetProp<TBox>("Options", &TBox::Options, &TBox::SetOptions, BoxOptionNames,
                           TBoxOptions{boxShowCaptions}),
             Prop<TBox>("Color", TPropType::Color, &TBox::Color, &TBox::SetColor)
                 .WithDefault(static_cast<long long>(clWindow)),
             Prop<TBox>("RegularColor", TPropType::Color, &TBox::RegularColor,
                        &TBox::SetRegularColor),
             Prop<TBox>("GradientColor", TPropType::Color, &TBox::GradientColor,
                        &TBox::SetGradientColor)
                 .WithDefault(static_cast<long long>(clNone)),
             Prop<TBox>("Visible", TPropType::Boolean, &TBox::Visible, &TBox::SetVisible)
                 .WithDefault(true),
             ObjectProp<TBox>("Font", TPropType::Persistent, &TBox::Font),
             ObjectProp<TBox>("Items", TPropType::Collection, &TBox::Items),
             Prop<TBox>("Buddy", TPropType::Component, &TBox::Buddy, &TBox::SetBuddy),
             Prop<TBox>("Pictures", TPropType::Component, &TBox::Pictures, &TBox::SetPictures),
             EventProp<TBox>("OnClick", &TBox::OnClick, &TBox::SetOnClick),
             EventProp<TBox>("OnMeasure", &TBox::OnMeasure, &TBox::SetOnMeasure)}};
        // Boxes nest in boxes and in the form, as controls in their parents.
        c.NestIn = [](TComponent* self, TComponent* container) {
            // Any other container, a picture store or null for example, is refused and the parent
            // stays as it was.
            if (!dynamic_cast<TBox*>(container) && !dynamic_cast<TFixtureForm*>(container))
                return false;
            static_cast<TBox*>(self)->FParent = container;
            return true;
        };
        // Gives null for a box that was never nested.
        c.NestedIn = [](const TComponent* self) { return static_cast<const TBox*>(self)->FParent; };
        return c;
    }();
    return info;
}

// ---------------------------------------------------------------------------------------
void TFixtureForm::Loaded() {
    TComponent::Loaded();
    // The form adds its own name to the same list as its boxes, which shows where its turn came
    // among them.
    LoadOrder.push_back(Name());
}

const TClassInfo& TFixtureForm::StaticClassInfo() {
    // The handlers at the end are what event properties in a description can name. Each is listed
    // with its event type, which must match the method's parameters: BoxMeasure takes an int&
    // besides the sender.
    static const TClassInfo info{
        "TFixtureForm",
        &TComponent::StaticClassInfo(),
        nullptr,
        {Prop<TFixtureForm>("Caption", TPropType::String, &TFixtureForm::Caption,
                            &TFixtureForm::SetCaption),
         EventProp<TFixtureForm>("OnCreate", &TFixtureForm::OnCreate, &TFixtureForm::SetOnCreate)},
        {HANDLER(TFixtureForm, FormCreate, TNotifyEvent),
         HANDLER(TFixtureForm, BoxClick, TNotifyEvent),
         HANDLER(TFixtureForm, BoxMeasure, TMeasureEvent)}};
    return info;
}

void RegisterFixtureClasses() {
    RegisterClass(TBox::StaticClassInfo());
    RegisterClass(TPictureStore::StaticClassInfo());
}

} // namespace formfixture
