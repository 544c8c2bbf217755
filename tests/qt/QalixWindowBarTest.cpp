// QalixWindowBar against a real QMdiArea: windows added (before and after the bar is
// attached), activated by the bar and by the area, minimised and restored, renamed,
// closed; the right-click menu; rows with autoSize; an area deleted first.
#include "QalixWindowBar.h"

#include "Controls.h"
#include "HostInput.h"
#include "Qalix_ButtonGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Clicks and accessibility queries go to the widget that hosts the bar's inner control, so the
// tests address that one instead of the QalixWidget.
QWidget* Surface(QalixWidget* widget) {
    return ControlWidget(widget->control());
}

QPoint ButtonCentre(int index) {
    // Button 1, for example, spans x 100 to 199, so its centre is (150, 11). This holds while the
    // button sits in the first row.
    return {index * 100 + 50, 11}; // buttons 100 by 22 in one row
}

// A main window's layout: the bar above the area.
class QalixWindowBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Both widgets start without a parent; addWidget puts them under the window, which deletes
        // them at the end. The QPointers turn null when a test deletes one of them earlier.
        bar = new QalixWindowBar;
        area = new QMdiArea;
        layout->addWidget(bar);
        layout->addWidget(area);
        window.resize(640, 400);
        window.show();
        // QMdiArea treats no subwindow as active while a window outside it is the active one, so
        // the activation is set here and not left to the window system.
        QApplication::setActiveWindow(&window);
    }

    QMdiSubWindow* AddWindow(const QString& title) {
        auto* label = new QLabel(title);
        label->setWindowTitle(title);
        // The area wraps the label in a frame that it owns and that deletes itself when closed.
        // The label already has its title, so the frame starts out with it.
        QMdiSubWindow* w = area->addSubWindow(label);
        w->show();
        return w;
    }

    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i)
            captions << bar->caption(i);
        return captions;
    }

    QWidget window;
    QPointer<QalixWindowBar> bar;
    QPointer<QMdiArea> area;
};

TEST_F(QalixWindowBarTest, KeepsOneButtonPerWindowInTheOrderAdded) {
    QMdiSubWindow* early = AddWindow("Early"); // before the bar is attached
    // Attaching has to pick up the windows already in the area, which is why "Early" gets index 0.
    bar->setMdiArea(area);
    AddWindow("Second");
    QMdiSubWindow* third = AddWindow("Third");
    EXPECT_EQ(Captions(), (QStringList{"Early", "Second", "Third"}));
    EXPECT_EQ(bar->subWindow(0), early);
    EXPECT_EQ(bar->indexOf(third), 2);
    EXPECT_EQ(bar->currentIndex(), 2); // the active one
}

TEST_F(QalixWindowBarTest, FollowsActivationByTheArea) {
    bar->setMdiArea(area);
    QMdiSubWindow* first = AddWindow("One");
    AddWindow("Two");
    // The spies come after both windows, because adding a window activates it and would be counted
    // too.
    QSignalSpy current(bar, &QalixWindowBar::currentChanged);
    QSignalSpy activated(bar, &QalixWindowBar::windowActivated);
    area->setActiveSubWindow(first);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(activated.count(), 0); // not the bar's doing
}

TEST_F(QalixWindowBarTest, ClickActivatesAndRestoresAMinimisedWindow) {
    bar->setMdiArea(area);
    QMdiSubWindow* first = AddWindow("One");
    AddWindow("Two");
    // Minimised before the spies exist, so they record what the click does and nothing earlier.
    first->showMinimized();
    QSignalSpy activated(bar, &QalixWindowBar::windowActivated);
    QSignalSpy clicked(bar, &QalixWindowBar::clicked);
    Click(Surface(bar), Qt::LeftButton, ButtonCentre(0));
    EXPECT_EQ(area->activeSubWindow(), first);
    EXPECT_FALSE(first->isMinimized());
    // An assertion, because the next check indexes the first emission, which an empty spy does not
    // have.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].value<QMdiSubWindow*>(), first);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(QalixWindowBarTest, FollowsRenamingAndIcons) {
    bar->setMdiArea(area);
    QMdiSubWindow* w = AddWindow("Draft");
    // A title can arrive in two ways: the frame takes over one set on its inner widget, or it is
    // set on the frame itself. The bar must follow both.
    w->widget()->setWindowTitle("Report");
    EXPECT_EQ(bar->caption(0), "Report");
    w->setWindowTitle("Final report");
    EXPECT_EQ(bar->caption(0), "Final report");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    w->setWindowIcon(QIcon(red));
    EXPECT_FALSE(bar->icon(0).isNull());
    // The accessible tree names the button by its window.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Surface(bar));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Final report");
}

TEST_F(QalixWindowBarTest, ClosingAWindowDropsItsButton) {
    bar->setMdiArea(area);
    AddWindow("One");
    QMdiSubWindow* two = AddWindow("Two");
    AddWindow("Three");
    two->close(); // deletes itself later
    // No event loop runs here, so the posted deletion is carried out by hand; the null receiver
    // stands for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Captions(), (QStringList{"One", "Three"}));
    // Which window comes next is the area's choice, so the bar is compared with the area and not
    // with a fixed index.
    EXPECT_EQ(bar->currentIndex(), bar->indexOf(area->activeSubWindow()));
    // Taken out of the area: the button goes too.
    QMdiSubWindow* taken = bar->subWindow(0);
    area->removeSubWindow(taken);
    EXPECT_EQ(Captions(), (QStringList{"Three"}));
    // A window removed from the area has no parent left to delete it, so the test does.
    delete taken;
}

TEST_F(QalixWindowBarTest, ContextMenuMinimisesAndClosesThemAll) {
    bar->setMdiArea(area);
    AddWindow("One");
    AddWindow("Two");
    Click(Surface(bar), Qt::RightButton, ButtonCentre(1));
    QMenu* menu = bar->contextMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    // Action 0 minimises all the windows and action 1 closes them; trigger() needs no pointer and
    // also works on the hidden menu.
    menu->actions()[0]->trigger();
    for (QMdiSubWindow* w : area->subWindowList())
        EXPECT_TRUE(w->isMinimized());
    menu->hide();
    menu->actions()[1]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(bar->count(), 0);
}

TEST_F(QalixWindowBarTest, OneRowHighUnlessAutoSizeWrapsTheButtons) {
    bar->setMdiArea(area);
    for (int i = 0; i < 7; ++i)
        AddWindow(QString("Window %1").arg(i));
    // Seven buttons need 700 pixels and the window has 640, yet without autoSize the bar stays at
    // one row: 22 + 2 = 24.
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(bar->sizeHint().height(), 24);
    bar->setAutoSize(true);
    // 640 wide: six buttons of 100 in a row, two rows.
    EXPECT_EQ(bar->height(), 2 * 22 + 2);
    // At 800 wide eight buttons fit in a row, so the seven go back to a single one.
    window.resize(800, 400);
    QApplication::processEvents();
    EXPECT_EQ(bar->height(), 22 + 2);
}

TEST_F(QalixWindowBarTest, AreaDeletedBeforeTheBar) {
    bar->setMdiArea(area);
    AddWindow("One");
    AddWindow("Two");
    // The area takes its windows with it, so the bar must let go of the area and of every button.
    delete area;
    EXPECT_EQ(bar->mdiArea(), nullptr);
    EXPECT_EQ(bar->count(), 0);
    Click(Surface(bar), Qt::LeftButton, ButtonCentre(0));
    Click(Surface(bar), Qt::RightButton, ButtonCentre(0));
    bar->contextMenu()->actions()[0]->trigger(); // no area: nothing to do
    bar->contextMenu()->hide();
}

TEST_F(QalixWindowBarTest, SlotDeletingTheBarOnActivation) {
    bar->setMdiArea(area);
    AddWindow("One");
    AddWindow("Two");
    // The slot runs inside the bar's own emission, so the bar must not touch itself once the
    // signal returns. The connection ends with its sender.
    QObject::connect(bar, &QalixWindowBar::windowActivated, [this] { delete bar; });
    Click(Surface(bar), Qt::LeftButton, ButtonCentre(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
    AddWindow("Three"); // the area goes on without it
    EXPECT_EQ(area->subWindowList().size(), 3);
}

TEST_F(QalixWindowBarTest, MovesFromOneAreaToAnother) {
    bar->setMdiArea(area);
    AddWindow("One");
    QMdiArea other;
    other.addSubWindow(new QLabel("Elsewhere"))->setWindowTitle("Elsewhere");
    // Changing areas drops the button of "One" and must also stop the bar listening to the first
    // area, which the next window added there checks.
    bar->setMdiArea(&other);
    EXPECT_EQ(Captions(), (QStringList{"Elsewhere"}));
    AddWindow("Not followed");
    EXPECT_EQ(bar->count(), 1);
    bar->setMdiArea(nullptr);
    EXPECT_EQ(bar->count(), 0);
}

} // namespace
