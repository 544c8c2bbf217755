// Common dialogs and message boxes on the host's dialogs, behind a replaceable seam.
#include "Dialogs.h"

#include "GraphicsHost_p.h"
#include "WindowHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <sstream>

namespace {

// The title lives in a function-local static, so it is constructed on first use and
// SetMessageBoxTitle may run before any box has been shown.
String& MessageBoxTitleStore() {
    static String title;
    return title;
}

// The names follow TOpenOption's enumerators entry by entry, from ofReadOnly to ofCreatePrompt; a
// new option has to be added at the same place in both lists.
const TEnumInfo kOpenOptionNames{{"ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly",
                                  "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
                                  "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist",
                                  "ofFileMustExist", "ofCreatePrompt"}};

QString Q(const String& s) {
    return QString::fromStdString(s);
}

// Null when none of the application's windows is active; the dialog then opens as a window without
// a parent.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// Builds a fresh set on each call, which serves both the first use of DialogServices and every
// reset.
TDialogServices HostDialogServices() {
    TDialogServices services;
    services.Execute = [](TCommonDialog& dialog) { return dialog.ExecuteOnHost(); };
    services.MessageBox = [](const TMessageBoxRequest& request) {
        // Both arrays are indexed by TMsgDlgType, mtWarning = 0 through mtCustom = 4, so their
        // order is tied to the enumeration.
        static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information, QMessageBox::Question,
                                                  QMessageBox::NoIcon};
        static const char* const titles[] = {"Warning", "Error", "Information", "Confirm", ""};
        struct Button {
            TMsgDlgBtn Platform;
            QMessageBox::StandardButton Host;
            int Result;
        };
        // One table serves both directions: the requested set to host buttons, and the host's
        // answer back to a modal result. The order on screen is the host's choice, by button role.
        static const Button buttons[] = {{mbYes, QMessageBox::Yes, mrYes},
                                         {mbNo, QMessageBox::No, mrNo},
                                         {mbOK, QMessageBox::Ok, mrOk},
                                         {mbCancel, QMessageBox::Cancel, mrCancel},
                                         {mbAbort, QMessageBox::Abort, mrAbort},
                                         {mbRetry, QMessageBox::Retry, mrRetry},
                                         {mbIgnore, QMessageBox::Ignore, mrIgnore},
                                         {mbAll, QMessageBox::YesToAll, mrAll}};
        QString title = Q(titles[request.Type]);
        if (request.Type == mtCustom) title = Q(MessageBoxTitleStore());
        // The box starts without buttons and receives only the requested ones. For an empty set Qt
        // adds an OK button itself, which comes back as mrOk.
        QMessageBox box(icons[request.Type], title, Q(request.Message), QMessageBox::NoButton,
                        DialogParent());
        for (const Button& b : buttons)
            if (request.Buttons.Contains(b.Platform)) box.addButton(b.Host);
        const int chosen = box.exec();
        for (const Button& b : buttons)
            if (b.Host == chosen) return b.Result;
        // Reached only when the host reports a value outside the table; the caller then sees a
        // cancelled box.
        return static_cast<int>(mrCancel);
    };
    return services;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Property tables

const TClassInfo& TCommonDialog::StaticClassInfo() {
    // No creator function is given because ExecuteOnHost is pure virtual here; the entry only
    // links the concrete dialogs to TComponent.
    static const TClassInfo info{"TCommonDialog", &TComponent::StaticClassInfo()};
    return info;
}

const TClassInfo& TOpenDialog::StaticClassInfo() {
    using C = TOpenDialog;
    // Shared recipe for the string properties: each pairs a getter with a setter and defaults to
    // an empty string, as the members start out.
    auto text = [](const char* name, const String& (C::*get)() const,
                   void (C::*set)(const String&)) {
        return Prop<C, const String&, const String&>(name, TPropType::String, get, set)
            .WithDefault(String());
    };
    // The defaults for FilterIndex (1) and Options (ofHideReadOnly) repeat the member initializers
    // in the header; change them together.
    static const TClassInfo info{
        "TOpenDialog",
        &TCommonDialog::StaticClassInfo(),
        [](TComponent* owner) { return new TOpenDialog(owner); },
        {text("DefaultExt", &C::DefaultExt, &C::SetDefaultExt),
         text("FileName", &C::FileName, &C::SetFileName), text("Filter", &C::Filter, &C::SetFilter),
         Prop<C>("FilterIndex", TPropType::Integer, &C::FilterIndex, &C::SetFilterIndex)
             .WithDefault(1LL),
         text("InitialDir", &C::InitialDir, &C::SetInitialDir),
         SetProp<C>("Options", &C::Options, &C::SetOptions, kOpenOptionNames,
                    TOpenOptions{ofHideReadOnly}),
         text("Title", &C::Title, &C::SetTitle)}};
    return info;
}

const TClassInfo& TSaveDialog::StaticClassInfo() {
    // Adds no properties of its own: the parent link leads to TOpenDialog's table, and only the
    // creator differs.
    static const TClassInfo info{"TSaveDialog", &TOpenDialog::StaticClassInfo(),
                                 [](TComponent* owner) { return new TSaveDialog(owner); }};
    return info;
}

const TClassInfo& TPrintDialog::StaticClassInfo() {
    static const TClassInfo info{"TPrintDialog", &TCommonDialog::StaticClassInfo(),
                                 [](TComponent* owner) { return new TPrintDialog(owner); }};
    return info;
}

const TClassInfo& TPrinterSetupDialog::StaticClassInfo() {
    static const TClassInfo info{"TPrinterSetupDialog", &TCommonDialog::StaticClassInfo(),
                                 [](TComponent* owner) { return new TPrinterSetupDialog(owner); }};
    return info;
}

const TClassInfo& TColorDialog::StaticClassInfo() {
    using C = TColorDialog;
    static const TClassInfo info{"TColorDialog",
                                 &TCommonDialog::StaticClassInfo(),
                                 [](TComponent* owner) { return new TColorDialog(owner); },
                                 {Prop<C>("Color", TPropType::Color, &C::Color, &C::SetColor)
                                      .WithDefault(static_cast<long long>(clBlack))}};
    return info;
}

// Registers the classes that can be created; TCommonDialog is abstract and stays out.
void RegisterDialogsClasses() {
    RegisterClass(TOpenDialog::StaticClassInfo());
    RegisterClass(TSaveDialog::StaticClassInfo());
    RegisterClass(TPrintDialog::StaticClassInfo());
    RegisterClass(TPrinterSetupDialog::StaticClassInfo());
    RegisterClass(TColorDialog::StaticClassInfo());
}

// ---------------------------------------------------------------------------------------
// The seam

TDialogServices& DialogServices() {
    // Returned by reference, so replacing one member affects the next dialog or box while the
    // other member keeps its host behavior.
    static TDialogServices services = HostDialogServices();
    return services;
}

// Assigns into the existing object, so references obtained earlier from DialogServices stay valid
// and see the host's functions again.
void ResetDialogServices() {
    DialogServices() = HostDialogServices();
}

bool TCommonDialog::Execute() {
    return DialogServices().Execute(*this);
}

// The arguments travel as one TMessageBoxRequest, so a replaced service sees exactly what the
// host's box would have been given.
int MessageDlg(const String& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return DialogServices().MessageBox({message, type, buttons});
}

// mtCustom selects the stored title and no icon. The result is dropped because OK is the only
// button.
void ShowMessage(const String& message) {
    MessageDlg(message, mtCustom, {mbOK});
}

// ---------------------------------------------------------------------------------------
// The host's dialogs

String HostFileFilter(const String& filter) {
    // Example: "Text|*.txt;*.log|All|*.*" splits into four parts and becomes "Text (*.txt
    // *.log);;All (*.*)".
    std::vector<String> parts;
    std::stringstream in(filter);
    for (String part; std::getline(in, part, '|');)
        parts.push_back(part);
    String result;
    // Steps by pairs, so a description without patterns at the end is ignored. Writing i + 1 on
    // the left avoids the unsigned wrap that size() - 1 would give for an empty filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        String patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        if (!result.empty()) result += ";;";
        result += parts[i] + " (" + patterns + ")";
    }
    return result;
}

// Serves opening and saving alike; Saving() is the only difference between the two classes.
bool TOpenDialog::ExecuteOnHost() {
    QFileDialog dialog(DialogParent(), Q(FTitle), Q(FInitialDir), Q(HostFileFilter(FFilter)));
    dialog.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(FOptions.Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
    // The sense is inverted: Qt asks before overwriting by default, so the question is switched
    // off when ofOverwritePrompt is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !FOptions.Contains(ofOverwritePrompt));
    dialog.setDefaultSuffix(Q(FDefaultExt));
    if (!FFileName.empty()) dialog.selectFile(Q(FFileName));
    const QStringList filters = dialog.nameFilters();
    // FFilterIndex counts from 1, so 2 selects filters[1]. A value out of range leaves the host's
    // own selection in place.
    if (FFilterIndex >= 1 && FFilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FFilterIndex - 1]);
    // Cancelling returns before any member is written, so the previous file name and filter index
    // survive.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FFileName = dialog.selectedFiles().first().toStdString();
    // Back to counting from 1. A filter not found gives -1 + 1 = 0, which the range check above
    // skips on the next run.
    FFilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TPrintDialog::ExecuteOnHost() {
    QPrinter printer;
    // The dialog keeps a pointer to the printer, so the printer is declared first and outlives it.
    QPrintDialog dialog(&printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool PrinterInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

// The host's page-setup dialog serves only the printers of the native system; the print
// dialog chooses among all of them and sets the paper in its properties.
bool TPrinterSetupDialog::ExecuteOnHost() {
    if (!PrinterInstalled()) {
        // Goes through MessageDlg rather than straight to the host, so a replaced MessageBox
        // service answers this notice too.
        MessageDlg(kNoPrinterMessage, mtInformation, {mbOK}, 0);
        return false;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // setOptions replaces the whole set, so the print dialog's other optional parts are switched
    // off, not just page size added.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

bool TColorDialog::ExecuteOnHost() {
    const QColor chosen = QColorDialog::getColor(HostColor(FColor), DialogParent());
    // The host reports a cancelled choice as an invalid color; FColor then keeps its value.
    if (!chosen.isValid()) return false;
    FColor = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

// Takes effect for later mtCustom boxes; the other types keep their fixed captions.
void SetMessageBoxTitle(const String& title) {
    MessageBoxTitleStore() = title;
}
