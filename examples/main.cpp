// An ordinary Qt program that uses the controls: a category control in a dock widget,
// a button group in the central area, and their clicks reported in the status bar.
#include "QuitAfter.h"

#include <QalixWidget.h>
#include <Qalix_ButtonGroup.h>
#include <Qalix_CategoryButtons.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QPalette>
#include <QStatusBar>
#include <QString>

#include <initializer_list>

namespace {

// The group is created with a null owner, and main places it in a QalixWidget to show it in a Qt
// layout.
TButtonGroupEx* NewButtonGroup() {
    auto* group = new TButtonGroupEx(nullptr);
    group->SetButtonHeight(48);
    group->SetButtonOptions({gboFullSize, gboGroupStyle, gboShowCaptions});
    for (const char* caption :
         {"New document", "Open a file", "Save all changes", "Print the page", "Close the window"})
        group->Items()->Add()->SetCaption(caption);
    return group;
}

// Buttons are added in the order of the list, each captioned through the pointer that Add()
// returns. An empty list leaves a category with a caption and no buttons.
void AddCategory(TCategoryButtonsEx* control, const char* caption,
                 std::initializer_list<const char*> buttons) {
    TButtonCategory* category = control->Categories()->Add();
    category->SetCaption(caption);
    for (const char* button : buttons)
        category->Items()->Add()->SetCaption(button);
}

TCategoryButtonsEx* NewCategoryButtons() {
    auto* control = new TCategoryButtonsEx(nullptr);
    control->SetBounds(0, 0, 180, 400);
    control->SetButtonWidth(150);
    control->SetButtonOptions({boGradientFill, boShowCaptions, boBoldCaptions, boFullSize});
    AddCategory(control, "Shapes", {"Rectangle", "Ellipse", "Line"});
    AddCategory(control, "Text", {"Heading", "Paragraph"});
    AddCategory(control, "Colours", {"Red", "Green", "Blue"});
    return control;
}

// fromStdString reads the bytes as UTF-8, so captions have to be in that encoding to show
// correctly in the status bar.
QString Text(const String& s) {
    return QString::fromStdString(s);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A dark palette derived from one face colour: the controls follow it as Qt's own
    // widgets do.
    if (app.arguments().contains("--dark")) app.setPalette(QPalette(QColor(53, 53, 53)));

    // Declared after the application so that it is destroyed first, together with the Qt widgets
    // placed in it.
    QMainWindow window;
    window.setWindowTitle("Qalix controls in a Qt window");
    window.resize(640, 440);

    TButtonGroupEx* group = NewButtonGroup();
    // The main window takes ownership of the QalixWidget, so no pointer to it is kept. The control
    // itself stays reachable through group, which the click handler below needs.
    window.setCentralWidget(new QalixWidget(group));

    TCategoryButtonsEx* categories = NewCategoryButtons();
    auto* dock = new QDockWidget("Tools", &window);
    // The same wrapping lets the category control sit in a dock as an ordinary QWidget.
    dock->setWidget(new QalixWidget(categories));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);

    QStatusBar* status = window.statusBar();
    // This event passes only an index, so the handler captures the group to look the caption up.
    // Index 1 shows "Button group: Open a file". The captured pointers must stay valid for as long
    // as the handler can be called.
    group->SetOnButtonClicked(TGrpButtonEvent::FromFunction([group, status](TObject*, int index) {
        status->showMessage("Button group: " + Text(group->Items()->Items(index)->Caption()));
    }));
    // Here the event passes the button itself, so the control need not be captured.
    categories->SetOnButtonClicked(
        TCatButtonEvent::FromFunction([status](TObject*, TButtonItem* button) {
            status->showMessage("Category control: " + Text(button->Caption()));
        }));
    categories->SetOnCategoryCollapse(
        TCategoryCollapseEvent::FromFunction([status](TObject*, TButtonCategory* category) {
            // One handler serves both directions and reads the category's state to choose the
            // word: "Text" shows "Text collapsed" when Collapsed() is true and "Text expanded"
            // otherwise.
            status->showMessage(Text(category->Caption()) +
                                (category->Collapsed() ? " collapsed" : " expanded"));
        }));

    window.show();
    // This only starts a timer if the option is present; the timer can fire once exec() runs the
    // event loop.
    quitAfterRequested(app);
    return app.exec();
}
