// QalixCategoryButtons: the hooks on the control's events, items by index and handle,
// properties as thin wrappers over the engine's setters, and size hints.
#include "QalixCategoryButtons.h"

#include "QalixConvert_p.h"
#include "QalixIconList_p.h"
#include "QalixPaletteColors_p.h"
#include "Qalix_CategoryButtons.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace {

// The data a program hangs on an item rides in the item's UserObject; the deleter marks
// it as ours, so a UserObject set through the engine is never read as a QVariant.
struct VariantDeleter {
    void operator()(QVariant* v) const { delete v; }
};

// Returns null for a missing control as well as for an index out of range, so callers can pass
// control() unchecked and test only the result. Valid indexes run from 0 to Count() - 1; with
// three categories, 3 gives null.
TButtonCategory* categoryAt(const TCategoryButtonsEx* control, int category) {
    if (!control || category < 0 || category >= control->Categories()->Count()) return nullptr;
    return control->Categories()->Items(category);
}

// The category is checked first, so a bad category index and a bad button index both come back as
// null. An index of -1 gives null here too; the meaning "the category itself" is handled in
// item().
TButtonItem* buttonAt(const TCategoryButtonsEx* control, int category, int index) {
    TButtonCategory* c = categoryAt(control, category);
    if (!c || index < 0 || index >= c->Items()->Count()) return nullptr;
    return c->Items()->Items(index);
}

// (category, button) of an item of control; (-1, -1) for none.
std::pair<int, int> placeOf(const TCategoryButtonsEx* control, const TBaseItem* item) {
    // The owner is compared as well as the type, so an item that belongs to another control counts
    // as none. A null item fails both casts and falls through to (-1, -1).
    if (auto* category = dynamic_cast<const TButtonCategory*>(item);
        category && category->CategoryButtons() == control)
        return {category->Index(), -1};
    // A button without a category has no place to report. Category() is tested before it is
    // dereferenced below.
    if (auto* button = dynamic_cast<const TButtonItem*>(item);
        button && button->Category() && button->CategoryButtons() == control)
        return {button->Category()->Index(), button->Index()};
    return {-1, -1};
}

} // namespace

template <class Signal, class... Args>
void QalixCategoryButtons::emitAt(TBaseItem* item, Signal signal, Args... args) {
    // A pair, not a structured binding: clang 14 cannot capture one in a lambda.
    const auto place = placeOf(control(), item);
    // The place was worked out before any slot runs, so a slot that moves or removes the item
    // cannot change the numbers being reported, and the item is not touched again here. The lambda
    // captures locals by reference and must not outlive this call.
    emitGuarded([&] { (this->*signal)(place.first, place.second, args...); });
}

QalixCategoryButtons::QalixCategoryButtons(QWidget* parent)
    : QalixWidget(new TCategoryButtonsEx(nullptr), parent) {
    TCategoryButtonsEx* c = control();
    c->SetBorderStyle(bsNone);
    // This replaces the whole option set rather than adding to it. It runs before the hooks below
    // are installed, so nothing set up to this point can emit a signal of this widget.
    c->SetButtonOptions({boFullSize, boShowCaptions, boBoldCaptions, boGradientFill, boAllowReorder,
                         boTypeToFilter});
    // icons() recovers this list by casting Images() back to QalixIconList; the icon getters and
    // setters work only while that cast succeeds.
    c->SetImages(new QalixIconList(c));
    c->SetOnButtonClicked(hook<TCatButtonEvent>(
        [this](TObject*, TButtonItem* button) { emitAt(button, &QalixCategoryButtons::clicked); }));
    c->SetOnCategoryClicked(
        hook<TCatButtonCategoryEvent>([this](TObject*, TButtonCategory* category) {
            // A null category is reported as -1. The index is read before the emission, so slots
            // are free to delete the category.
            const int index = category ? category->Index() : -1;
            emitGuarded([&] { emit categoryClicked(index); });
        }));
    c->SetOnHotButton(hook<TCatButtonEvent>([this](TObject*, TButtonItem* button) {
        emitAt(button, &QalixCategoryButtons::highlighted);
    }));
    c->SetOnSelectedItemChange(hook<TCatButtonEvent>([this](TObject*, TButtonItem* button) {
        emitAt(button, &QalixCategoryButtons::currentChanged);
    }));
    // Shares currentChanged with the selected item hook above. A category arrives as (index, -1),
    // and a null one as (-1, -1), both by way of placeOf.
    c->SetOnSelectedCategoryChange(
        hook<TCatButtonCategoryEvent>([this](TObject*, TButtonCategory* category) {
            emitAt(category, &QalixCategoryButtons::currentChanged);
        }));
    // One engine event serves both directions: the state the category is in when the event arrives
    // picks categoryCollapsed or categoryExpanded. Index and state are copied first, so the
    // emission does not depend on the category still existing.
    c->SetOnCategoryCollapse(hook<TCategoryCollapseEvent>([this](TObject*,
                                                                 TButtonCategory* category) {
        const int index = category->Index();
        const bool collapsed = category->Collapsed();
        emitGuarded([&] { emit(collapsed ? categoryCollapsed(index) : categoryExpanded(index)); });
    }));
    // The two category arguments are ignored, because emitAt reads the place from the button
    // itself at the time of the event.
    c->SetOnReorderButton(hook<TCatButtonReorderEvent>(
        [this](TObject*, TButtonItem* button, TButtonCategory*, TButtonCategory*) {
            emitAt(button, &QalixCategoryButtons::buttonMoved);
        }));
    // The place reported is that of the copy; the button it was made from is ignored.
    c->SetOnCopyButton(hook<TCatButtonCopyEvent>([this](TObject*, TButtonItem*, TButtonItem* copy) {
        emitAt(copy, &QalixCategoryButtons::buttonCopied);
    }));
    c->SetOnReorderCategory(
        hook<TCategoryReorderEvent>([this](TObject*, TButtonCategory* category, TButtonCategory*) {
            const int index = category->Index();
            emitGuarded([&] { emit categoryMoved(index); });
        }));
    // The engine hands the text over as a modifiable reference. Slots receive a converted QString,
    // so they can read the text but not alter what the engine keeps.
    c->SetOnEdited(hook<TCatButtonEditedEvent>([this](TObject*, TBaseItem* item, String& text) {
        emitAt(item, &QalixCategoryButtons::editingFinished, toQt(text));
    }));
    c->SetOnCancelEdit(hook<TCatButtonCancelEditEvent>([this](TObject*, TBaseItem* item) {
        emitAt(item, &QalixCategoryButtons::editingCancelled);
    }));
    // Text and count are both read before emitting, so every slot sees the same pair even if an
    // earlier slot changes the filter.
    c->SetOnFilterChange(hook<TNotifyEvent>([this](TObject*) {
        const QString text = filterText();
        const int matches = matchCount();
        emitGuarded([&] { emit filterChanged(text, matches); });
    }));
}

// retire() is called while the object is still a QalixCategoryButtons. The hooks set in the
// constructor call this class's methods through the captured this, and by the time the base
// destructor runs that part of the object is gone.
QalixCategoryButtons::~QalixCategoryButtons() {
    retire();
}

TCategoryButtonsEx* QalixCategoryButtons::control() const {
    return QalixWidget::control<TCategoryButtonsEx>();
}

// Null both without a control and when the control's image list is not a QalixIconList, for
// instance after a program set its own through control(). Callers then skip the icon work.
QalixIconList* QalixCategoryButtons::icons() const {
    TCategoryButtonsEx* c = control();
    return c ? dynamic_cast<QalixIconList*>(c->Images()) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Categories and buttons

int QalixCategoryButtons::addCategory(const QString& caption) {
    return insertCategory(categoryCount(), caption);
}

int QalixCategoryButtons::insertCategory(int index, const QString& caption) {
    TCategoryButtonsEx* c = control();
    if (!c) return -1;
    // Clamping turns any index into a valid insertion point: with three categories, 9 becomes 3
    // (append) and -2 becomes 0. The method returns the index the category really got, not the one
    // asked for.
    TButtonCategory* category = c->Categories()->Insert(std::clamp(index, 0, categoryCount()));
    category->SetCaption(toEngine(caption));
    // Passes a callable instead of a pointer, so the control is looked up when it is needed. The
    // category is registered before applyPalette() runs, so it is already known when the palette
    // is applied.
    paletteColors().followCategory([this] { return control(); }, *category);
    applyPalette();
    updateGeometry();
    return category->Index();
}

void QalixCategoryButtons::removeCategory(int category) {
    if (categoryAt(control(), category)) {
        control()->Categories()->Delete(category);
        updateGeometry();
    }
}

// Both indexes must name existing categories; unlike insertion, to is not clamped. With three
// categories, moving to 3 does nothing. Order has no effect on sizeHint(), so no geometry update
// is needed.
void QalixCategoryButtons::moveCategory(int from, int to) {
    if (TButtonCategory* category = categoryAt(control(), from);
        category && categoryAt(control(), to))
        category->SetIndex(to);
}

void QalixCategoryButtons::clear() {
    if (TCategoryButtonsEx* c = control()) {
        c->Categories()->Clear();
        updateGeometry();
    }
}

int QalixCategoryButtons::categoryCount() const {
    return control() ? control()->Categories()->Count() : 0;
}

bool QalixCategoryButtons::isCollapsed(int category) const {
    const TButtonCategory* c = categoryAt(control(), category);
    return c && c->Collapsed();
}

// sizeHint() counts every category as expanded, so collapsing one leaves the hint as it was and
// the layout is not notified.
void QalixCategoryButtons::setCollapsed(int category, bool collapsed) {
    if (TButtonCategory* c = categoryAt(control(), category)) c->SetCollapsed(collapsed);
}

// For a category that does not exist, buttonCount() gives 0 and insertButton() then returns -1
// without adding anything.
int QalixCategoryButtons::addButton(int category, const QString& caption, const QIcon& icon) {
    return insertButton(category, buttonCount(category), caption, icon);
}

int QalixCategoryButtons::insertButton(int category, int index, const QString& caption,
                                       const QIcon& icon) {
    TButtonCategory* c = categoryAt(control(), category);
    if (!c) return -1;
    TButtonItem* button = c->Items()->Insert(std::clamp(index, 0, c->Items()->Count()));
    button->SetCaption(toEngine(caption));
    // Without a QalixIconList the button is still added, just without an image index being set.
    if (QalixIconList* list = icons()) button->SetImageIndex(list->indexOf(icon));
    updateGeometry();
    return button->Index();
}

void QalixCategoryButtons::removeButton(int category, int index) {
    // buttonAt() has checked the control and both indexes, which is what lets the next line chain
    // through them without tests.
    if (buttonAt(control(), category, index)) {
        control()->Categories()->Items(category)->Items()->Delete(index);
        updateGeometry();
    }
}

void QalixCategoryButtons::moveButton(int category, int index, int toCategory, int toIndex) {
    TButtonItem* button = buttonAt(control(), category, index);
    TButtonCategory* target = categoryAt(control(), toCategory);
    if (!button || !target) return;
    // The destination is passed as the button now at toIndex, not as a number. When toIndex names
    // no button, such as 2 in a category of two, that argument is null.
    control()->MoveButton(button, target, buttonAt(control(), toCategory, toIndex));
}

int QalixCategoryButtons::buttonCount(int category) const {
    const TButtonCategory* c = categoryAt(control(), category);
    return c ? c->Items()->Count() : 0;
}

// ---------------------------------------------------------------------------------------
// Handles

QalixItem QalixCategoryButtons::item(int category, int index) const {
    if (index == -1) return QalixItem(categoryAt(control(), category));
    return QalixItem(buttonAt(control(), category, index));
}

// The gate for every method that takes a handle: it returns the item only if it is a category or
// button of this widget's control, otherwise null. The test is on the category part of the place,
// because the button part is -1 for a valid category too.
TBaseItem* QalixCategoryButtons::engineItem(const QalixItem& item) const {
    auto* base = dynamic_cast<TBaseItem*>(item.item());
    return placeOf(control(), base).first >= 0 ? base : nullptr;
}

int QalixCategoryButtons::categoryOf(const QalixItem& item) const {
    return placeOf(control(), engineItem(item)).first;
}

int QalixCategoryButtons::indexOf(const QalixItem& item) const {
    return placeOf(control(), engineItem(item)).second;
}

QString QalixCategoryButtons::caption(const QalixItem& item) const {
    const TBaseItem* i = engineItem(item);
    return i ? toQt(i->Caption()) : QString();
}

void QalixCategoryButtons::setCaption(const QalixItem& item, const QString& caption) {
    if (TBaseItem* i = engineItem(item)) {
        i->SetCaption(toEngine(caption));
        updateGeometry();
    }
}

// Only buttons have icons here: a category's handle fails the cast and gives an empty QIcon, and
// setIcon() ignores it for the same reason.
QIcon QalixCategoryButtons::icon(const QalixItem& item) const {
    const auto* button = dynamic_cast<const TButtonItem*>(engineItem(item));
    return button && icons() ? icons()->icon(button->ImageIndex()) : QIcon();
}

// The layout is not notified, because sizeHint() reserves the image list's width for every button
// whether or not it has an icon.
void QalixCategoryButtons::setIcon(const QalixItem& item, const QIcon& icon) {
    if (auto* button = dynamic_cast<TButtonItem*>(engineItem(item)); button && icons())
        button->SetImageIndex(icons()->indexOf(icon));
}

QString QalixCategoryButtons::toolTip(const QalixItem& item) const {
    const TBaseItem* i = engineItem(item);
    if (auto* button = dynamic_cast<const TButtonItem*>(i)) return toQt(button->Hint());
    if (auto* category = dynamic_cast<const TButtonCategory*>(i)) return toQt(category->Hint());
    return {};
}

// An item is either a button or a category, so at most one of the two casts succeeds; with an
// invalid handle neither does. toolTip() reads back from the same two places.
void QalixCategoryButtons::setToolTip(const QalixItem& item, const QString& toolTip) {
    TBaseItem* i = engineItem(item);
    if (auto* button = dynamic_cast<TButtonItem*>(i)) button->SetHint(toEngine(toolTip));
    if (auto* category = dynamic_cast<TButtonCategory*>(i)) category->SetHint(toEngine(toolTip));
}

QVariant QalixCategoryButtons::data(const QalixItem& item) const {
    const TBaseItem* i = engineItem(item);
    // std::get_deleter yields null when the object is empty or was created with another deleter.
    // Only an object stored by setData() gets past this line, which makes the cast below valid.
    if (!i || !std::get_deleter<VariantDeleter>(i->UserObject())) return {};
    return *static_cast<const QVariant*>(i->UserObject().get());
}

// Stores a copy of data and replaces whatever UserObject the item had, including one set through
// the engine. The explicit VariantDeleter is required: with the default deleter, data() would not
// recognise the object.
void QalixCategoryButtons::setData(const QalixItem& item, const QVariant& data) {
    if (TBaseItem* i = engineItem(item))
        i->SetUserObject(std::shared_ptr<QVariant>(new QVariant(data), VariantDeleter()));
}

QalixItem QalixCategoryButtons::currentItem() const {
    return QalixItem(control() ? control()->SelectedItem() : nullptr);
}

void QalixCategoryButtons::setCurrentItem(const QalixItem& item) {
    // An invalid handle, or one of another widget, reaches SelectItem as null.
    if (TCategoryButtonsEx* c = control()) c->SelectItem(engineItem(item));
}

bool QalixCategoryButtons::editItem(int category, int index) {
    // Without a control, item() gives an empty handle and target is null, so control() is not
    // dereferenced on the next line.
    TBaseItem* target = engineItem(item(category, index));
    return target && control()->EditItem(target);
}

// ---------------------------------------------------------------------------------------
// Properties

#define QALIX_CATEGORY_PROPERTY(Type, getter, setter, Engine)                                      \
    Type QalixCategoryButtons::getter() const {                                                    \
        const TCategoryButtonsEx* c = control();                                                   \
        return c ? toQt(c->Engine()) : Type();                                                     \
    }                                                                                              \
    void QalixCategoryButtons::setter(const Type& value) {                                         \
        paletteColors().release(#getter);                                                          \
        if (TCategoryButtonsEx* c = control()) c->Set##Engine(toEngine(value));                    \
        updateGeometry();                                                                          \
    }

// Each use defines a getter and a setter over the engine's property of the last name, here
// RegularButtonColor() and SetRegularButtonColor(). Without a control the getter returns a default
// value, an invalid QColor or an empty QString. The setter first calls release() with the getter's
// name as a string, so renaming a getter also changes that key.
QALIX_CATEGORY_PROPERTY(QColor, regularButtonColor, setRegularButtonColor, RegularButtonColor)
QALIX_CATEGORY_PROPERTY(QColor, hotButtonColor, setHotButtonColor, HotButtonColor)
QALIX_CATEGORY_PROPERTY(QColor, selectedButtonColor, setSelectedButtonColor, SelectedButtonColor)
QALIX_CATEGORY_PROPERTY(QColor, edgeButtonColor, setEdgeButtonColor, EdgeButtonColor)
QALIX_CATEGORY_PROPERTY(QColor, glassButtonColor, setGlassButtonColor, GlassButtonColor)
QALIX_CATEGORY_PROPERTY(QColor, backgroundGradientColor, setBackgroundGradientColor,
                        BackgroundGradientColor)
QALIX_CATEGORY_PROPERTY(QString, filterText, setFilterText, FilterText)
#undef QALIX_CATEGORY_PROPERTY

int QalixCategoryButtons::matchCount() const {
    return control() ? control()->FilterMatchCount() : 0;
}

int QalixCategoryButtons::buttonWidth() const {
    return control() ? control()->ButtonWidth() : 0;
}

void QalixCategoryButtons::setButtonWidth(int width) {
    if (control()) control()->SetButtonWidth(width);
    updateGeometry();
}

int QalixCategoryButtons::buttonHeight() const {
    return control() ? control()->ButtonHeight() : 0;
}

void QalixCategoryButtons::setButtonHeight(int height) {
    if (control()) control()->SetButtonHeight(height);
    updateGeometry();
}

QalixCategoryButtons::Options QalixCategoryButtons::options() const {
    return control() ? toQt<Option>(control()->ButtonOptions()) : Options();
}

// Replaces all the flags; to change one, start from options().
void QalixCategoryButtons::setOptions(Options options) {
    if (control()) control()->SetButtonOptions(toEngine<TCatButtonOption>(options));
    updateGeometry();
}

// Without a control this reads as Qt::Vertical.
Qt::Orientation QalixCategoryButtons::flow() const {
    return control() && control()->ButtonFlow() == cbfHorizontal ? Qt::Horizontal : Qt::Vertical;
}

void QalixCategoryButtons::setFlow(Qt::Orientation flow) {
    if (control()) control()->SetButtonFlow(flow == Qt::Horizontal ? cbfHorizontal : cbfVertical);
    updateGeometry();
}

QSize QalixCategoryButtons::iconSize() const {
    return icons() ? icons()->imageSize() : QSize();
}

// The icon width is part of sizeHint(), so the layout has to be told.
void QalixCategoryButtons::setIconSize(const QSize& size) {
    if (icons()) icons()->setImageSize(size);
    updateGeometry();
}

bool QalixCategoryButtons::wordWrap() const {
    return control() && control()->WordWrap();
}

// sizeHint() does not consult the wrap setting, so the hint stays the same and no geometry update
// follows.
void QalixCategoryButtons::setWordWrap(bool on) {
    if (control()) control()->SetWordWrap(on);
}

bool QalixCategoryButtons::showToolTips() const {
    return control() && control()->ShowHint();
}

void QalixCategoryButtons::setShowToolTips(bool on) {
    if (control()) control()->SetShowHint(on);
}

QalixCategoryButtons::FillStyle QalixCategoryButtons::fillStyle() const {
    return control() && control()->GlassButtonStyle() ? FillStyle::Glass : FillStyle::Flat;
}

void QalixCategoryButtons::setFillStyle(FillStyle style) {
    if (control()) control()->SetGlassButtonStyle(style == FillStyle::Glass);
}

// ---------------------------------------------------------------------------------------
// Size

QSize QalixCategoryButtons::sizeHint() const {
    TCategoryButtonsEx* c = control();
    if (!c) return QalixWidget::sizeHint();
    // The bitmap is never drawn on; it only supplies a canvas for measuring text in the control's
    // font.
    TBitmap measure(1, 1);
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(&c->Font());
    const int lineHeight = canvas.TextHeight("Wg");
    // The icon's width and a gap of 4 pixels are added for each button, but not for category
    // captions.
    const int imageArea = icons() ? icons()->Width() + 4 : 0;
    int widest = 0, height = 0;
    for (int i = 0; i < categoryCount(); ++i) {
        TButtonCategory* category = c->Categories()->Items(i);
        // SetStyle replaces the style, so it is set again for each category: bold for the header,
        // plain for the buttons below it. Only the first 256 elements of a caption are measured,
        // which bounds the work and the width a very long one can ask for.
        canvas.Font().SetStyle({fsBold});
        widest = std::max(widest, canvas.TextWidth(category->Caption().substr(0, 256)));
        canvas.Font().SetStyle({});
        for (int b = 0; b < category->Items()->Count(); ++b)
            widest = std::max(
                widest, imageArea + canvas.TextWidth(
                                        category->Items()->Items(b)->Caption().substr(0, 256)));
        // Adds the header and all the buttons, collapsed or not. With a line height of 16, a
        // button height of 24 and three buttons, a category takes 16 + 6 + 72 = 94 pixels.
        height += lineHeight + 6 + category->Items()->Count() * c->ButtonHeight();
    }
    // Header band and edge insets on the left, text margins, and room for the scroll bar.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a widest caption of 100, a button width of 24 and a scroll bar of 16, this gives
    // max(24, 132) + 16 = 148.
    const int width = std::max(c->ButtonWidth(), widest + 32) + scrollBar;
    // With no categories the height is 0, and the maximum keeps room for one button: 24 + 4 = 28.
    return {width, std::max(height, c->ButtonHeight()) + 4};
}

QSize QalixCategoryButtons::minimumSizeHint() const {
    TCategoryButtonsEx* c = control();
    if (!c) return QalixWidget::minimumSizeHint();
    return {c->ButtonWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
            c->ButtonHeight() * 2};
}

bool QalixCategoryButtons::canUndo() const {
    return control()->CanUndo();
}

bool QalixCategoryButtons::canRedo() const {
    return control()->CanRedo();
}

void QalixCategoryButtons::clearUndo() {
    control()->ClearUndo();
}

void QalixCategoryButtons::undo() {
    control()->Undo();
}

void QalixCategoryButtons::redo() {
    control()->Redo();
}

void QalixCategoryButtons::collapseAll() {
    control()->CollapseAll();
}

void QalixCategoryButtons::expandAll() {
    control()->ExpandAll();
}

QByteArray QalixCategoryButtons::saveState() const {
    const TCategoryState state = control()->SaveState();
    // This QByteArray constructor copies the bytes, so the result does not depend on the local
    // state.
    return QByteArray(reinterpret_cast<const char*>(state.data()),
                      static_cast<qsizetype>(state.size()));
}

bool QalixCategoryButtons::restoreState(const QByteArray& state, QString* error) {
    String reason;
    const bool restored =
        control()->RestoreState(TCategoryState(state.begin(), state.end()), &reason);
    // error is optional and is written only on failure; after a success it keeps whatever the
    // caller had in it.
    if (!restored && error) *error = QString::fromStdString(reason);
    return restored;
}
