// QalixWindowBar: a window bar for a QMdiArea. One button per sub-window, captioned by its
// title and icon, in the order the windows were added; the button of the active window
// is selected. A click activates the window (restoring it when minimised); the
// right-click menu minimises or closes them all. One row high, scrolling; with autoSize
// it wraps into as many rows as the buttons need.
#pragma once

#include "QalixButtonGroup.h"
#include "QalixExport.h"

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

class QALIX_EXPORT QalixWindowBar : public QalixButtonGroup {
    Q_OBJECT
    Q_MOC_INCLUDE(<QMdiArea>)
    Q_MOC_INCLUDE(<QMdiSubWindow>)
    Q_PROPERTY(QMdiArea* mdiArea READ mdiArea WRITE setMdiArea)

public:
    // One row high, without an area until setMdiArea().
    explicit QalixWindowBar(QWidget* parent = nullptr);
    ~QalixWindowBar() override;

    //@{
    // Follows area from now on, with a button for each sub-window it has already; none
    // detaches. The bar lets go of an area that is deleted first.
    QMdiArea* mdiArea() const;
    void setMdiArea(QMdiArea* area);
    //@}

    // None for an index out of range.
    QMdiSubWindow* subWindow(int index) const;
    // -1 for a window without a button.
    int indexOf(QMdiSubWindow* window) const;
    using QalixButtonGroup::indexOf;

    // The right-click menu: minimise all, close all; a program may add its own actions.
    QMenu* contextMenu() const;

public slots:
    // Minimises every sub-window of the area.
    void minimizeAll();
    // Closes every sub-window of the area.
    void closeAll();

signals:
    // A click on its button activated window.
    void windowActivated(QMdiSubWindow* window);

protected:
    void buttonClicked(int index) override;
    int fixedRows() const override { return 1; }
    // Follows the area's sub-windows as they come, go and change title or icon.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Following a window of the area, and its button.
    void watch(QMdiSubWindow* window);
    void unwatch(QMdiSubWindow* window);
    void addWindow(QMdiSubWindow* window);
    void windowDestroyed(QObject* window);
    void removeWindow(const QObject* window);
    int buttonOf(const QObject* window) const;
    QMdiSubWindow* activeWindow() const;
    void followActivation(QMdiSubWindow* window);
    void showContextMenu(QPoint globalPos);

    QPointer<QMdiArea> m_area;
    QPointer<QObject> m_viewport; // the area's, which the filter watches
    QPointer<QObject> m_active;   // a window, or one being destroyed
    QMenu* m_menu;
};
