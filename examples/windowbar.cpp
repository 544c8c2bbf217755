// A QMdiArea with the window bar above it: one button per window, the active one
// selected; a click brings its window forward, the right-click menu minimises or closes
// them all.
#include "QuitAfter.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QalixWindowBar.h>

namespace {

// addSubWindow wraps the editor in a QMdiSubWindow, which takes its title and icon from the
// editor, and returns that wrapper to be shown.
void addDocument(QMdiArea* area, int number) {
    auto* editor = new QTextEdit(QString("Notes on page %1").arg(number));
    editor->setWindowTitle(QString("Document %1").arg(number));
    editor->setWindowIcon(qApp->style()->standardIcon(QStyle::SP_FileIcon));
    area->addSubWindow(editor)->show();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Window bar over a QMdiArea");
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // Without margins and spacing the bar sits flush against the area and the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QalixWindowBar;
    auto* area = new QMdiArea;
    bar->setMdiArea(area);
    // A vertical layout stacks in the order of adding, so the bar goes in before the area.
    layout->addWidget(bar);
    layout->addWidget(area);
    window.setCentralWidget(central);

    int documents = 0;
    QMenu* menu = window.menuBar()->addMenu("&Window");
    // The lambda refers to main's local variables, which live until exec() returns. The counter
    // never goes down: after the four documents below, the first New gives "Document 5", even if
    // others were closed.
    menu->addAction("&New", [&] { addDocument(area, ++documents); });
    menu->addAction("&Cascade", area, &QMdiArea::cascadeSubWindows);
    menu->addAction("&Tile", area, &QMdiArea::tileSubWindows);
    menu->addAction("&Minimize all", bar, &QalixWindowBar::minimizeAll);
    menu->addAction("C&lose all", bar, &QalixWindowBar::closeAll);
    for (int i = 0; i < 4; ++i)
        addDocument(area, ++documents);
    // Cascading comes after the loop so that it arranges all four starting documents.
    area->cascadeSubWindows();

    window.resize(640, 440);
    window.show();

    quitAfterRequested(app);
    return app.exec();
}
