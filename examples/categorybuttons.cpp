// Categories of buttons with icons in a dock, type to filter, and what the user does
// reported in the status bar.
#include "QuitAfter.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QalixCategoryButtons.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    // The window is declared after the application and so is destroyed before it, as widgets must
    // be. It takes the parentless widgets created below with it.
    QMainWindow window;
    window.setWindowTitle("Category buttons");
    auto* palette = new QalixCategoryButtons;
    QStyle* style = app.style();
    // The returned index names the category in the addButton calls that follow.
    const int files = palette->addCategory("Files");
    palette->addButton(files, "New", style->standardIcon(QStyle::SP_FileIcon));
    palette->addButton(files, "Open", style->standardIcon(QStyle::SP_DialogOpenButton));
    palette->addButton(files, "Save", style->standardIcon(QStyle::SP_DialogSaveButton));
    const int view = palette->addCategory("View");
    palette->addButton(view, "Details", style->standardIcon(QStyle::SP_FileDialogDetailedView));
    palette->addButton(view, "List", style->standardIcon(QStyle::SP_FileDialogListView));
    palette->addButton(view, "Refresh", style->standardIcon(QStyle::SP_BrowserReload));

    auto* dock = new QDockWidget("Palette");
    // The dock becomes the parent of the palette, and addDockWidget then makes the window the
    // parent of the dock.
    dock->setWidget(palette);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.setCentralWidget(new QLabel("Click a button, fold a category, or type to filter."));
    QStatusBar* status = window.statusBar();
    // The lambda copies the two pointers, not the widgets. The signal carries positions, so item()
    // turns the pair into an item before its caption can be read.
    QObject::connect(palette, &QalixCategoryButtons::clicked, [=](int category, int index) {
        status->showMessage("Clicked " + palette->caption(palette->item(category, index)));
    });
    // With the category alone, item() is called in its one-argument form to reach the category's
    // own caption.
    QObject::connect(palette, &QalixCategoryButtons::categoryCollapsed, [=](int category) {
        status->showMessage(palette->caption(palette->item(category)) + " folded");
    });
    QObject::connect(palette, &QalixCategoryButtons::filterChanged,
                     [=](const QString& text, int matches) {
                         // The quotes set the typed text apart from the count: "op" with one match
                         // shows as "op": 1 buttons.
                         status->showMessage(QString("\"%1\": %2 buttons").arg(text).arg(matches));
                     });
    window.resize(520, 360);
    window.show();

    quitAfterRequested(app);
    return app.exec();
}
