// QalixWindowBar: following a QMdiArea (windows added, activated, renamed, given an icon,
// closed), the click that activates a window, and the right-click menu.
#include "QalixWindowBar.h"

#include "Qalix_ButtonGroup.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

QalixWindowBar::QalixWindowBar(QWidget* parent)
    : QalixButtonGroup(parent), m_menu(new QMenu(this)) {
    TButtonGroupEx* bar = control();
    // The look and the selection rules of the engine's window bar: selection in group
    // style, hints shown, buttons 100 by 22 in a row.
    bar->SetButtonWidth(100);
    bar->SetButtonHeight(22);
    bar->SetButtonOptions({gboGroupStyle, gboShowCaptions});
    bar->SetShowHint(true);
    m_menu->addAction(tr("Minimize all"), this, &QalixWindowBar::minimizeAll);
    m_menu->addAction(tr("Close all"), this, &QalixWindowBar::closeAll);
    bar->OnContextPopup = hook<TContextPopupEvent>([this](TObject*, TPoint pos, bool& handled) {
        handled = true;
        if (TButtonGroupEx* c = control()) {
            const TPoint screen = c->ClientToScreen(pos);
            m_menu->popup({screen.X, screen.Y});
        }
    });
    followControlHeight();
}

QalixWindowBar::~QalixWindowBar() {
    retire();
    setMdiArea(nullptr);
}

QMdiArea* QalixWindowBar::mdiArea() const {
    return m_area;
}

QMenu* QalixWindowBar::contextMenu() const {
    return m_menu;
}

void QalixWindowBar::setMdiArea(QMdiArea* area) {
    if (area == m_area) return;
    if (m_area) {
        m_area->disconnect(this);
        m_area->viewport()->removeEventFilter(this);
        for (QMdiSubWindow* window : m_area->subWindowList())
            unwatch(window);
    }
    clear();
    m_area = area;
    if (area) {
        area->viewport()->installEventFilter(this);
        m_viewport = area->viewport();
        connect(area, &QMdiArea::subWindowActivated, this, &QalixWindowBar::followActivation);
        // Sub-windows that came first get their buttons in the order they were created.
        for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
            watch(window);
        followActivation(area->activeSubWindow());
    }
    followControlHeight();
}

QMdiSubWindow* QalixWindowBar::subWindow(int index) const {
    const TButtonGroupEx* bar = control();
    if (!bar || index < 0 || index >= count()) return nullptr;
    return static_cast<QMdiSubWindow*>(bar->Items()->Items(index)->Data());
}

int QalixWindowBar::indexOf(QMdiSubWindow* window) const {
    return buttonOf(window);
}

// By address: a window being destroyed is no QMdiSubWindow any more.
int QalixWindowBar::buttonOf(const QObject* window) const {
    const TButtonGroupEx* bar = control();
    for (int i = 0; bar && window && i < count(); ++i)
        if (bar->Items()->Items(i)->Data() == static_cast<const void*>(window)) return i;
    return -1;
}

void QalixWindowBar::watch(QMdiSubWindow* window) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &QalixWindowBar::windowDestroyed,
            Qt::UniqueConnection);
    // A window not shown yet gets its button when it shows.
    if (!window->isHidden()) addWindow(window);
}

void QalixWindowBar::unwatch(QMdiSubWindow* window) {
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &QalixWindowBar::windowDestroyed);
    removeWindow(window);
}

// By then the window is only a QObject: its button goes by address.
void QalixWindowBar::windowDestroyed(QObject* window) {
    removeWindow(window);
}

void QalixWindowBar::addWindow(QMdiSubWindow* window) {
    TButtonGroupEx* bar = control();
    if (!bar || indexOf(window) >= 0) return;
    const int index = addButton(window->windowTitle(), window->windowIcon());
    bar->Items()->Items(index)->SetData(window);
    // A new button clears the selection; the area may have activated the window already.
    followActivation(activeWindow());
    followControlHeight();
}

void QalixWindowBar::removeWindow(const QObject* window) {
    const int index = buttonOf(window);
    if (index < 0) return;
    removeButton(index);
    // Not the area's word: the area may be half destroyed, taking its windows along.
    followActivation(activeWindow());
    followControlHeight();
}

// Null while the active window is being destroyed: by then it is no QMdiSubWindow.
QMdiSubWindow* QalixWindowBar::activeWindow() const {
    return qobject_cast<QMdiSubWindow*>(m_active.data());
}

void QalixWindowBar::followActivation(QMdiSubWindow* window) {
    m_active = window;
    TButtonGroupEx* bar = control();
    if (!bar) return;
    // QMdiArea keeps a minimised window active; its button is not selected, so that a
    // click on it still reaches the window and restores it.
    const int index = window && !window->isMinimized() ? indexOf(window) : -1;
    bar->SetItemIndex(index);
    if (index >= 0) bar->ScrollIntoView(index);
}

bool QalixWindowBar::eventFilter(QObject* watched, QEvent* event) {
    // Not through m_area: the filter also hears the area's own destruction, when it is
    // no longer a QMdiArea.
    if (m_viewport && watched == m_viewport) {
        // A sub-window comes into the area as a child of its viewport, and leaves it so;
        // Qt tells of a new child widget once it is polished.
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded || type == QEvent::ChildPolished ||
            type == QEvent::ChildRemoved) {
            auto* window = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
            if (window && type == QEvent::ChildRemoved)
                unwatch(window);
            else if (window)
                watch(window);
        }
        return false;
    }
    auto* window = qobject_cast<QMdiSubWindow*>(watched);
    if (!window) return false;
    const int index = indexOf(window);
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        setCaption(index, window->windowTitle());
        break;
    case QEvent::WindowIconChange:
        setIcon(index, window->windowIcon());
        break;
    case QEvent::Show:
        addWindow(window); // one added hidden
        break;
    case QEvent::WindowStateChange:
        if (window == m_active) followActivation(window);
        break;
    default:
        break;
    }
    return false;
}

void QalixWindowBar::buttonClicked(int index) {
    QPointer<QMdiSubWindow> window = subWindow(index);
    if (window && m_area) {
        m_area->setActiveSubWindow(window);
        if (window && window->isMinimized()) window->showNormal();
    }
    const QPointer<QalixWindowBar> alive(this);
    QalixButtonGroup::buttonClicked(index);
    if (alive && window) emitGuarded([&] { emit windowActivated(window); });
}

// Windows are visited from the last created: acting on one never moves those before it.
void QalixWindowBar::minimizeAll() {
    if (!m_area) return;
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (QPointer<QMdiSubWindow> window = *it) window->showMinimized();
}

void QalixWindowBar::closeAll() {
    if (!m_area) return;
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (QPointer<QMdiSubWindow> window = *it) window->close();
}
