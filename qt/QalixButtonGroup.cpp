// QalixButtonGroup: the control it owns and the hooks on its events, items by index and
// handle, properties as thin wrappers over the engine's setters, and size hints.
#include "QalixButtonGroup.h"

#include "HostDelivery.h"
#include "QalixConvert_p.h"
#include "QalixIconList_p.h"
#include "QalixPaletteColors_p.h"
#include "Qalix_ButtonGroup.h"

#include <algorithm>
#include <unordered_map>

// The engine's button group with the one change it has no event for: the selection.
// It holds the buttons' data, by item ID, so that the data goes with the control.
class QalixButtonGroup::Control : public TButtonGroupEx {
public:
    Control() : TButtonGroupEx(nullptr) {}

    // Every call queues a report, even one that sets the same value; onCurrentChanged drops the
    // repeats. The queued call holds its own copy of the handler, so it does not read the control
    // when it runs.
    void SetItemIndex(int value) override {
        TButtonGroupEx::SetItemIndex(value);
        // Reported once the control's own work is over, never in the middle of a click.
        AfterHostEvents([event = OnItemIndex] { event(nullptr); });
    }

    TNotifyEvent OnItemIndex;
    // Keyed by ID rather than index, so an entry stays with its button when buttons move. The
    // removing methods have to erase entries here themselves.
    std::unordered_map<int, QVariant> m_data;
};

namespace {

// Longer captions end in an ellipsis anyway; measuring them whole would only cost time.
constexpr size_t kMeasuredChars = 256;

// The widest line of a caption; its lines are separated by tabs.
int captionWidth(TCanvas& canvas, const String& caption) {
    int widest = 0;
    size_t start = 0;
    // The test is <= so that an empty caption, or the empty line after a final tab, still gets one
    // pass. With "ab\tcde" (size 6) the passes cover 0 to 2 and 3 to 6; then start becomes 7 and
    // the loop ends.
    while (start <= caption.size()) {
        // After the last tab find returns npos, which min turns into the end of the caption.
        const size_t end = std::min(caption.find('\t', start), caption.size());
        const size_t length = std::min(end - start, kMeasuredChars);
        widest = std::max(widest, canvas.TextWidth(caption.substr(start, length)));
        start = end + 1;
    }
    return widest;
}

// Null for a missing control and for any index outside 0..count-1. The item methods below rely on
// this for their no-op and empty-value behaviour.
TGrpButtonItem* itemAt(const TButtonGroupEx* group, int index) {
    if (!group || index < 0 || index >= group->Items()->Count()) return nullptr;
    return group->Items()->Items(index);
}

} // namespace

QalixButtonGroup::QalixButtonGroup(QWidget* parent) : QalixWidget(new Control, parent) {
    auto* group = static_cast<Control*>(control());
    group->OnItemIndex = hook<TNotifyEvent>([this](TObject*) { onCurrentChanged(); });
    group->SetBorderStyle(bsNone);
    group->SetButtonOptions({gboFullSize, gboShowCaptions});
    group->SetImages(new QalixIconList(group));
    // Clicks go through the virtual buttonClicked, so a derived class can act on them; the hot and
    // reorder events below emit their signals directly.
    group->SetOnButtonClicked(
        hook<TGrpButtonEvent>([this](TObject*, int index) { buttonClicked(index); }));
    group->SetOnHotButton(hook<TGrpButtonEvent>(
        [this](TObject*, int index) { emitGuarded([&] { emit highlighted(index); }); }));
    group->SetOnReorderButton(hook<TGrpButtonReorderEvent>(
        [this](TObject*, int from, int to) { emitGuarded([&] { emit buttonMoved(from, to); }); }));
    // A size the control takes on by itself reaches the widget here. During the widget's own
    // resizeEvent the call returns early, because m_resizing is set.
    group->OnResize = hook<TNotifyEvent>([this](TObject*) { followControlHeight(); });
}

QalixButtonGroup::~QalixButtonGroup() {
    // Called here and not left to the base destructor: the hooks capture this and call members of
    // this class, which no longer exist once the base destructor runs.
    retire();
}

TButtonGroupEx* QalixButtonGroup::control() const {
    return QalixWidget::control<TButtonGroupEx>();
}

// Null when there is no control or when its image list is not a QalixIconList, so callers test the
// result before using it.
QalixIconList* QalixButtonGroup::icons() const {
    TButtonGroupEx* group = control();
    return group ? dynamic_cast<QalixIconList*>(group->Images()) : nullptr;
}

void QalixButtonGroup::buttonClicked(int index) {
    emitGuarded([&] { emit clicked(index); });
}

void QalixButtonGroup::onCurrentChanged() {
    // The selection is read when the queued report runs, not when it was set. If it goes from 2 to
    // 5 and back to 2 before then, both reports see 2 and nothing is emitted.
    const int current = currentIndex();
    if (current == m_reportedCurrent) return;
    // Stored before the signal, so that a slot which changes the selection again is compared with
    // the value now being reported.
    m_reportedCurrent = current;
    emitGuarded([&] { emit currentChanged(current); });
}

// ---------------------------------------------------------------------------------------
// Items

int QalixButtonGroup::addButton(const QString& caption, const QIcon& icon) {
    return insertButton(count(), caption, icon);
}

int QalixButtonGroup::insertButton(int index, const QString& caption, const QIcon& icon) {
    TButtonGroupEx* group = control();
    if (!group) return -1;
    // Out-of-range positions are clamped: with 4 buttons, -3 inserts at the front and 99 appends
    // at 4.
    TGrpButtonItem* item = group->Items()->AddItem(nullptr, std::clamp(index, 0, count()));
    item->SetCaption(toEngine(caption));
    if (QalixIconList* list = icons()) item->SetImageIndex(list->indexOf(icon));
    updateGeometry();
    // Read back from the item, since the position may have been clamped.
    return item->Index();
}

void QalixButtonGroup::removeButton(int index) {
    if (TGrpButtonItem* item = itemAt(control(), index)) {
        // The ID must be read before Delete, after which item may not be used.
        static_cast<Control*>(control())->m_data.erase(item->ID());
        control()->Items()->Delete(index);
        updateGeometry();
    }
}

void QalixButtonGroup::moveButton(int from, int to) {
    // Both indexes must name existing buttons. Unlike insertButton, count() is refused as a
    // target: with 4 buttons the last valid one is 3. Data needs no update because the ID stays
    // the same.
    if (TGrpButtonItem* item = itemAt(control(), from); item && itemAt(control(), to))
        item->SetIndex(to);
}

void QalixButtonGroup::clear() {
    if (auto* group = static_cast<Control*>(control())) {
        group->Items()->Clear();
        group->m_data.clear();
        updateGeometry();
    }
}

int QalixButtonGroup::count() const {
    const TButtonGroupEx* group = control();
    return group ? group->Items()->Count() : 0;
}

QString QalixButtonGroup::caption(int index) const {
    const TGrpButtonItem* item = itemAt(control(), index);
    return item ? toQt(item->Caption()) : QString();
}

void QalixButtonGroup::setCaption(int index, const QString& caption) {
    if (TGrpButtonItem* item = itemAt(control(), index)) {
        item->SetCaption(toEngine(caption));
        updateGeometry();
    }
}

QIcon QalixButtonGroup::icon(int index) const {
    const TGrpButtonItem* item = itemAt(control(), index);
    return item && icons() ? icons()->icon(item->ImageIndex()) : QIcon();
}

void QalixButtonGroup::setIcon(int index, const QIcon& icon) {
    if (TGrpButtonItem* item = itemAt(control(), index); item && icons())
        item->SetImageIndex(icons()->indexOf(icon));
}

QString QalixButtonGroup::toolTip(int index) const {
    const TGrpButtonItem* item = itemAt(control(), index);
    return item ? toQt(item->Hint()) : QString();
}

void QalixButtonGroup::setToolTip(int index, const QString& toolTip) {
    if (TGrpButtonItem* item = itemAt(control(), index)) item->SetHint(toEngine(toolTip));
}

QVariant QalixButtonGroup::data(int index) const {
    const TGrpButtonItem* item = itemAt(control(), index);
    if (!item) return {};
    const auto& data = static_cast<Control*>(control())->m_data;
    // Looked up with find, not operator[], so that reading a button without data adds no empty
    // entry.
    const auto it = data.find(item->ID());
    return it == data.end() ? QVariant() : it->second;
}

void QalixButtonGroup::setData(int index, const QVariant& data) {
    if (TGrpButtonItem* item = itemAt(control(), index))
        static_cast<Control*>(control())->m_data[item->ID()] = data;
}

QalixItem QalixButtonGroup::button(int index) const {
    return QalixItem(itemAt(control(), index));
}

int QalixButtonGroup::indexOf(const QalixItem& button) const {
    // The cast gives null for an empty handle or another kind of item. The collection is compared
    // as well, because an item of another group would have an index that means nothing here.
    const auto* item = dynamic_cast<const TGrpButtonItem*>(button.item());
    return item && control() && item->Collection() == control()->Items() ? item->Index() : -1;
}

// ---------------------------------------------------------------------------------------
// Properties

int QalixButtonGroup::currentIndex() const {
    return control() ? control()->ItemIndex() : -1;
}

void QalixButtonGroup::setCurrentIndex(int index) {
    // -1 passes and clears the selection; other values out of range are ignored, not clamped.
    // currentChanged follows later, through Control::SetItemIndex.
    if (index >= -1 && index < count()) control()->SetItemIndex(index);
}

// Defines one getter and setter pair. Engine is pasted into the names, so RegularButtonColor calls
// RegularButtonColor() and SetRegularButtonColor(). The key given to release is the getter's name
// as text, so renaming a getter changes that key too.
#define QALIX_GROUP_PROPERTY(Type, getter, setter, Engine, toQtValue, toEngineValue)               \
    Type QalixButtonGroup::getter() const {                                                        \
        const TButtonGroupEx* group = control();                                                   \
        return group ? toQtValue(group->Engine()) : Type();                                        \
    }                                                                                              \
    void QalixButtonGroup::setter(const Type& value) {                                             \
        paletteColors().release(#getter);                                                          \
        if (TButtonGroupEx* group = control()) group->Set##Engine(toEngineValue(value));           \
        updateGeometry();                                                                          \
    }

QALIX_GROUP_PROPERTY(QColor, regularButtonColor, setRegularButtonColor, RegularButtonColor, toQt,
                     toEngine)
QALIX_GROUP_PROPERTY(QColor, hotButtonColor, setHotButtonColor, HotButtonColor, toQt, toEngine)
QALIX_GROUP_PROPERTY(QColor, selectedButtonColor, setSelectedButtonColor, SelectedButtonColor, toQt,
                     toEngine)
QALIX_GROUP_PROPERTY(QColor, edgeButtonColor, setEdgeButtonColor, EdgeButtonColor, toQt, toEngine)
QALIX_GROUP_PROPERTY(QColor, glassButtonColor, setGlassButtonColor, GlassButtonColor, toQt,
                     toEngine)
#undef QALIX_GROUP_PROPERTY

int QalixButtonGroup::buttonWidth() const {
    return control() ? control()->ButtonWidth() : 0;
}

void QalixButtonGroup::setButtonWidth(int width) {
    if (control()) control()->SetButtonWidth(width);
    updateGeometry();
}

int QalixButtonGroup::buttonHeight() const {
    return control() ? control()->ButtonHeight() : 0;
}

void QalixButtonGroup::setButtonHeight(int height) {
    if (control()) control()->SetButtonHeight(height);
    // Where the widget's height is fixed to a number of rows, a new button height changes it.
    followControlHeight();
    updateGeometry();
}

QalixButtonGroup::Options QalixButtonGroup::options() const {
    return control() ? toQt<Option>(control()->ButtonOptions()) : Options();
}

void QalixButtonGroup::setOptions(Options options) {
    if (control()) control()->SetButtonOptions(toEngine<TGrpButtonOption>(options));
    updateGeometry();
}

QSize QalixButtonGroup::iconSize() const {
    return icons() ? icons()->imageSize() : QSize();
}

void QalixButtonGroup::setIconSize(const QSize& size) {
    if (icons()) icons()->setImageSize(size);
    updateGeometry();
}

bool QalixButtonGroup::autoSize() const {
    return control() && control()->AutoSize();
}

void QalixButtonGroup::setAutoSize(bool on) {
    if (control()) control()->SetAutoSize(on);
    // Also needed when switching off: it then fixes the height to fixedRows, or lifts the fixed
    // height if there are none.
    followControlHeight();
}

bool QalixButtonGroup::wordWrap() const {
    return control() && control()->WordWrap();
}

void QalixButtonGroup::setWordWrap(bool on) {
    if (control()) control()->SetWordWrap(on);
}

bool QalixButtonGroup::showToolTips() const {
    return control() && control()->ShowHint();
}

void QalixButtonGroup::setShowToolTips(bool on) {
    if (control()) control()->SetShowHint(on);
}

int QalixButtonGroup::textIndent() const {
    return control() ? control()->TextIndent() : 0;
}

void QalixButtonGroup::setTextIndent(int pixels) {
    // The engine takes one byte. Clamping turns 300 into 255, where the bare cast would wrap it to
    // 44, and -5 into 0.
    if (control()) control()->SetTextIndent(static_cast<uint8_t>(std::clamp(pixels, 0, 255)));
    updateGeometry();
}

QalixButtonGroup::FillStyle QalixButtonGroup::fillStyle() const {
    return control() && control()->GlassButtonStyle() ? FillStyle::Glass : FillStyle::Flat;
}

void QalixButtonGroup::setFillStyle(FillStyle style) {
    if (control()) control()->SetGlassButtonStyle(style == FillStyle::Glass);
}

// ---------------------------------------------------------------------------------------
// Size

void QalixButtonGroup::resizeEvent(QResizeEvent* event) {
    // Holds back followControlHeight while the base class handles the resize, so the height is not
    // changed halfway through; it is settled once afterwards.
    m_resizing = true;
    QalixWidget::resizeEvent(event);
    m_resizing = false;
    // With autoSize the control answers the new width with a height of its own.
    followControlHeight();
}

// Three cases in order: autoSize takes the control's own height, a positive fixedRows takes the
// height of that many rows, and otherwise the layout decides.
void QalixButtonGroup::followControlHeight() {
    TButtonGroupEx* group = control();
    if (!group || m_resizing) return;
    if (group->AutoSize()) {
        setFixedHeight(group->Height());
    } else if (const int rows = fixedRows(); rows > 0) {
        setFixedHeight(group->HeightForRows(rows));
    } else if (minimumHeight() == maximumHeight()) {
        // Equal minimum and maximum are the mark setFixedHeight leaves. Both limits are reset, or
        // the widget would keep its old height after autoSize goes off.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

QSize QalixButtonGroup::sizeHint() const {
    TButtonGroupEx* group = control();
    if (!group) return QalixWidget::sizeHint();
    // What a button paints left and right of its caption: edge, inset, icon and indent.
    int widest = 0;
    // A one-pixel bitmap is enough: it only lends a canvas on which to measure text in the
    // control's font.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(&group->Font());
    for (int i = 0; i < count(); ++i)
        widest =
            std::max(widest, captionWidth(measure.Canvas(), group->Items()->Items(i)->Caption()));
    const bool fullSize = group->ButtonOptions().Contains(gboFullSize);
    // Reserved as soon as there is a button, whether or not any button has an icon.
    const int imageArea = count() > 0 && icons() ? icons()->Width() + 1 : 0;
    // With full size, 16-pixel icons and no indent this is 1 + 4 + 4 + 17 + 0 + 2 + 1 = 29. A
    // widest caption of 80 then asks for 80 + 29 + 4 = 113 pixels, unless the button width is
    // larger.
    const int insets = 1 + 4 + (fullSize ? 4 : 0) + imageArea + group->TextIndent() + 2 + 1;
    const int width = std::max(group->ButtonWidth(), widest + insets + 4);
    // Without autoSize or fixed rows each button counts as a row, as in a single column.
    const int rows = group->AutoSize() ? group->RowCount()
                     : fixedRows() > 0 ? fixedRows()
                                       : count();
    // At least one row, so an empty group still has a usable height.
    return {width, group->HeightForRows(std::max(1, rows))};
}

QSize QalixButtonGroup::minimumSizeHint() const {
    TButtonGroupEx* group = control();
    if (!group) return QalixWidget::minimumSizeHint();
    return {group->ButtonWidth(), group->HeightForRows(1)};
}
