// Common dialogs and message boxes. Every modal dialog goes through DialogServices(),
// which a test replaces to answer in place of the user.
#pragma once

#include "Graphics.h"

#include <functional>

// ---------------------------------------------------------------------------------------
class TCommonDialog : public TComponent {
    DECLARE_CLASSINFO()
public:
    using TComponent::TComponent;
    // Shows the dialog modally; true when the user confirmed.
    bool Execute();
    // The real dialog on the host, which Execute uses unless a test replaced it.
    virtual bool ExecuteOnHost() = 0;
};

enum class TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
};
using TOpenOptions = TSet<TOpenOption>;
using enum TOpenOption;

class TOpenDialog : public TCommonDialog {
    DECLARE_CLASSINFO()
public:
    using TCommonDialog::TCommonDialog;

    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value) { FFileName = value; }
    // "Text files|*.txt|All files|*.*": pairs of description and patterns.
    const String& Filter() const { return FFilter; }
    void SetFilter(const String& value) { FFilter = value; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int value) { FFilterIndex = value; }
    const String& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& value) { FDefaultExt = value; }
    const String& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& value) { FInitialDir = value; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

    bool ExecuteOnHost() override;

protected:
    virtual bool Saving() const { return false; }

private:
    String FFileName;
    String FFilter;
    int FFilterIndex = 1;
    String FDefaultExt;
    String FInitialDir;
    String FTitle;
    TOpenOptions FOptions{ofHideReadOnly};
};

class TSaveDialog : public TOpenDialog {
    DECLARE_CLASSINFO()
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool Saving() const override { return true; }
};

// The host's filter text for a platform filter ("All files (*.*)" per entry, ";;" apart).
String HostFileFilter(const String& filter);

class TPrintDialog : public TCommonDialog {
    DECLARE_CLASSINFO()
public:
    using TCommonDialog::TCommonDialog;
    bool ExecuteOnHost() override;
};

// Printer and paper. Without any printer on the system it says so instead and returns
// false.
class TPrinterSetupDialog : public TCommonDialog {
    DECLARE_CLASSINFO()
public:
    static constexpr const char* kNoPrinterMessage =
        "No printer is installed. Add a printer to the system to set up printing.";
    using TCommonDialog::TCommonDialog;
    bool ExecuteOnHost() override;
};

// Whether the system has a printer to print on or set up.
bool PrinterInstalled();

class TColorDialog : public TCommonDialog {
    DECLARE_CLASSINFO()
public:
    using TCommonDialog::TCommonDialog;
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    bool ExecuteOnHost() override;

private:
    TColor FColor = clBlack;
};

// ---------------------------------------------------------------------------------------
// Message boxes

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
using enum TMsgDlgBtn;

// Modal results.
enum {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8
};

// Shows a modal message box with the icon of its type and the buttons; returns the modal
// result of the button chosen.
int MessageDlg(const String& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int helpContext = 0);
// An information box with one OK button, titled with the application's title.
void ShowMessage(const String& message);
// The caption of custom message boxes; the application sets its title here.
void SetMessageBoxTitle(const String& title);

// One shown message box, as a test sees it.
struct TMessageBoxRequest {
    String Message;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
};

struct TDialogServices {
    std::function<bool(TCommonDialog& dialog)> Execute;
    std::function<int(const TMessageBoxRequest& request)> MessageBox;
};

// The services in force; tests replace members and call ResetDialogServices afterwards.
TDialogServices& DialogServices();
void ResetDialogServices();

void RegisterDialogsClasses();
