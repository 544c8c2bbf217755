/*
 * Offers three widgets to Qt Designer through one adapter class driven by data. Three functions
 * each fill a Description with texts, an icon, a default size and two callbacks, and the plugin's
 * constructor wraps each one in a QalixDesignerWidget. The interface methods then answer from that
 * Description. The order of calls matters in one place: createWidget adds sample items only if
 * initialize has stored a form editor before it.
 */
#include "QalixDesignerPlugin.h"

#include "QalixDesignerIcons.h"

#include <QalixButtonGroup.h>
#include <QalixCategoryButtons.h>
#include <QalixWindowBar.h>

#include <initializer_list>
#include <utility>

namespace {

const QString kGroup = QStringLiteral("Qalix Buttons");

void addButtons(QalixButtonGroup* group, std::initializer_list<const char*> captions) {
    for (const char* caption : captions)
        group->addButton(QString::fromUtf8(caption));
}

QalixDesignerWidget::Description buttonGroup() {
    // The fields are filled by position and must follow the order in Description. The first three
    // are all strings, so the compiler would accept them in the wrong order.
    return {QStringLiteral("QalixButtonGroup"),
            QStringLiteral("Button group"),
            QStringLiteral("A vertically scrolling grid of buttons with captions of up to three "
                           "lines, icons and hints. Hot tracking, selection in group style, "
                           "keyboard navigation and drag reordering; clicked(int) tells which "
                           "button was pressed. Add the buttons in code with addButton()."),
            buttonGroupIcon(),
            QSize(160, 96),
            [](QWidget* parent) { return new QalixButtonGroup(parent); },
            [](QWidget* widget) {
                // The static_cast is unchecked: the widget must be one made by the create callback
                // of this same Description.
                addButtons(static_cast<QalixButtonGroup*>(widget),
                           {"First button", "Second button", "Third button"});
            }};
}

QalixDesignerWidget::Description categoryButtons() {
    return {QStringLiteral("QalixCategoryButtons"),
            QStringLiteral("Category buttons"),
            QStringLiteral("Collapsible categories of buttons along a vertical or horizontal "
                           "flow: selection, keys, the wheel, drag and drop, in-place editing "
                           "and type to filter. Add categories and buttons in code with "
                           "addCategory() and addButton()."),
            categoryButtonsIcon(),
            QSize(180, 200),
            [](QWidget* parent) { return new QalixCategoryButtons(parent); },
            [](QWidget* widget) {
                auto* buttons = static_cast<QalixCategoryButtons*>(widget);
                for (const char* category : {"Documents", "Tools"}) {
                    // addButton takes the index of its category, so the value returned by
                    // addCategory is kept for the inner loop.
                    const int index = buttons->addCategory(QString::fromUtf8(category));
                    for (const char* caption : {"Open", "Save", "Print"})
                        buttons->addButton(index, QString::fromUtf8(caption));
                }
            }};
}

QalixDesignerWidget::Description windowBar() {
    return {QStringLiteral("QalixWindowBar"),
            QStringLiteral("Window bar"),
            QStringLiteral("A bar with one button per sub-window of a QMdiArea, the active one "
                           "selected; a click activates its window, the right-click menu "
                           "minimises or closes them all. Set its mdiArea in code."),
            windowBarIcon(),
            QSize(300, 24),
            [](QWidget* parent) { return new QalixWindowBar(parent); },
            [](QWidget* widget) {
                // A window bar converts to QalixButtonGroup*, which lets it share addButtons with
                // the button group.
                addButtons(static_cast<QalixWindowBar*>(widget),
                           {"Document 1", "Document 2", "Document 3"});
            }};
}

} // namespace

QalixDesignerWidget::QalixDesignerWidget(Description description, QObject* parent)
    : QObject(parent), m_description(std::move(description)) {}

QString QalixDesignerWidget::name() const {
    return m_description.className;
}

QString QalixDesignerWidget::group() const {
    return kGroup;
}

QString QalixDesignerWidget::toolTip() const {
    return m_description.toolTip;
}

QString QalixDesignerWidget::whatsThis() const {
    return m_description.whatsThis;
}

// This relies on each widget's header being named after its class, as in QalixWindowBar and
// QalixWindowBar.h.
QString QalixDesignerWidget::includeFile() const {
    return m_description.className + QStringLiteral(".h");
}

QIcon QalixDesignerWidget::icon() const {
    return m_description.icon;
}

bool QalixDesignerWidget::isContainer() const {
    return false;
}

// Without a form editor the widget is returned empty, so a form loaded at run time does not show
// the sample buttons.
QWidget* QalixDesignerWidget::createWidget(QWidget* parent) {
    QWidget* widget = m_description.create(parent);
    if (m_core) m_description.addSampleItems(widget);
    return widget;
}

// The stored pointer doubles as the flag, so initialize with a null core leaves the widget
// uninitialized.
bool QalixDesignerWidget::isInitialized() const {
    return m_core != nullptr;
}

void QalixDesignerWidget::initialize(QDesignerFormEditorInterface* core) {
    m_core = core;
}

QString QalixDesignerWidget::domXml() const {
    // Position 5 is the first letter after the prefix "Qalix", so QalixWindowBar gives "w" plus
    // "indowBar". A class name with a prefix of another length would need other offsets here.
    const QString objectName = m_description.className.mid(5, 1).toLower() +
                               m_description.className.mid(6); // QalixButtonGroup: buttonGroup
    // The first arg call fills %1 and %2 together, and the next two fill the lowest marker left,
    // %3 and then %4. The order of the calls therefore decides which number is the width: the
    // window bar gets width 300 and height 24.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="%1" name="%2">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>
  </property>
 </widget>
</ui>
)")
        .arg(m_description.className, objectName)
        .arg(m_description.defaultSize.width())
        .arg(m_description.defaultSize.height());
}

QalixDesignerPlugin::QalixDesignerPlugin(QObject* parent) : QObject(parent) {
    // The elements of an initializer list are const, so each description is copied into its
    // widget. The plugin is the parent of the widgets and deletes them; m_widgets holds plain
    // pointers for customWidgets to return.
    for (auto&& description : {buttonGroup(), categoryButtons(), windowBar()})
        m_widgets.append(new QalixDesignerWidget(description, this));
}

QList<QDesignerCustomWidgetInterface*> QalixDesignerPlugin::customWidgets() const {
    return m_widgets;
}
