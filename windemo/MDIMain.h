// TfrmMain: the MDI frame window of windemo with its menus, tool bar, window bar, width
// and colour controls, status bar and the window bar's pop-up menu.
#pragma once

#include "Forms.h"

class TAction;
class TActionList;
class TColorBox;
class TControlBar;
class TImageList;
class TMainMenu;
class TMDIButtonGroup;
class TMenuItem;
class TOpenDialog;
class TPopupMenu;
class TPrintDialog;
class TPrinterSetupDialog;
class TSaveDialog;
class TStatusBar;
class TToolBar;
class TToolButton;
class TTrackBar;

class TfrmMain : public TForm {
    DECLARE_CLASSINFO()
public:
    explicit TfrmMain(TComponent* owner);
    ~TfrmMain() override;

    // Components of the description.
    TControlBar* ControlBar = nullptr;
    TToolBar* ToolBar = nullptr;
    TToolButton* sbNew = nullptr;
    TToolButton* sbOpen = nullptr;
    TToolButton* sbSave = nullptr;
    TToolButton* sbPrint = nullptr;
    TToolButton* sbClose = nullptr;
    TToolButton* sbCascade = nullptr;
    TToolButton* sbTileHor = nullptr;
    TToolButton* sbTileVer = nullptr;
    TToolButton* sbAbout = nullptr;
    TToolButton* sbExit = nullptr;
    TMDIButtonGroup* mdibg = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TColorBox* ColorBox1 = nullptr;
    TColorBox* ColorBox2 = nullptr;
    TColorBox* ColorBox3 = nullptr;
    TStatusBar* sb = nullptr;
    TMainMenu* MainMenu = nullptr;
    TMenuItem* mmFile = nullptr;
    TMenuItem* mmNew = nullptr;
    TMenuItem* mmOpen = nullptr;
    TMenuItem* mmReopen = nullptr;
    TMenuItem* mmSave = nullptr;
    TMenuItem* mmSaveAs = nullptr;
    TMenuItem* mmClose = nullptr;
    TMenuItem* mmCloseAll = nullptr;
    TMenuItem* mmPrintSetup = nullptr;
    TMenuItem* mmPrint = nullptr;
    TMenuItem* mmExit = nullptr;
    TMenuItem* mmView = nullptr;
    TMenuItem* mmToolbar = nullptr;
    TMenuItem* mmWindowBar = nullptr;
    TMenuItem* mmStatusBar = nullptr;
    TMenuItem* mmWin = nullptr;
    TMenuItem* mmCascade = nullptr;
    TMenuItem* mmTileHor = nullptr;
    TMenuItem* mmTileVer = nullptr;
    TMenuItem* mmMinAll = nullptr;
    TMenuItem* mmHelp = nullptr;
    TMenuItem* mmAbout = nullptr;
    TImageList* ImageList = nullptr;
    TImageList* ilWin = nullptr;
    TSaveDialog* sd = nullptr;
    TOpenDialog* od = nullptr;
    TPrintDialog* pd = nullptr;
    TPrinterSetupDialog* psd = nullptr;
    TPopupMenu* WinBarMenu = nullptr;
    TMenuItem* pmTitle = nullptr;
    TMenuItem* pmRestore = nullptr;
    TMenuItem* pmMinimize = nullptr;
    TMenuItem* pmMaximize = nullptr;
    TMenuItem* pmMinimizeAll = nullptr;
    TMenuItem* pmCloseAll = nullptr;
    TMenuItem* pmClose = nullptr;
    TMenuItem* AutoSize1 = nullptr;
    TActionList* WinActionList = nullptr;
    TAction* wacTitle = nullptr;
    TAction* wacRestore = nullptr;
    TAction* wacMinimize = nullptr;
    TAction* wacMaximize = nullptr;
    TAction* wacMinAll = nullptr;
    TAction* wacCloseAll = nullptr;
    TAction* wacClose = nullptr;
    TAction* wacAutoSize = nullptr;

    // Opens a child window named after an existing file; reports a missing one.
    void OpenFile(const String& fn);
    void AppIdle(TObject* sender, bool& done);

    // Handlers the description binds.
    void FormCreate(TObject* sender);
    void FormResize(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void cmNew(TObject* sender);
    void cmOpen(TObject* sender);
    void cmClose(TObject* sender);
    void cmCloseAll(TObject* sender);
    void cmExit(TObject* sender);
    void cmMinAll(TObject* sender);
    void cmCascade(TObject* sender);
    void cmTileHor(TObject* sender);
    void cmTileVer(TObject* sender);
    void cmPrint(TObject* sender);
    void cmPrintSetup(TObject* sender);
    void cmToolbar(TObject* sender);
    void cmWindowBar(TObject* sender);
    void cmStatusBar(TObject* sender);
    void TrackBar1Change(TObject* sender);
    void ColorBox1Change(TObject* sender);
    void ColorBox2Change(TObject* sender);
    void ColorBox3Change(TObject* sender);
    void WinBarMenuPopup(TObject* sender);
    void wacTitleExecute(TObject* sender);
    void wacStateExecute(TObject* sender);
    void wacMinAllExecute(TObject* sender);
    void wacCloseAllExecute(TObject* sender);
    void wacCloseExecute(TObject* sender);
    void wacAutoSizeExecute(TObject* sender);

protected:
    void Loaded() override;

private:
    // The child of the button under the last press on the bar, or none.
    TForm* HotChild() const;
};

// The program's main window, created from its description as the application's.
extern TfrmMain* frmMain;

// Registers the window classes of windemo and every class their descriptions name.
void RegisterWindemoClasses();
String MainDescriptionPath();
// What the program sets up before its main window is made: its title and its classes.
void PrepareWindemoApplication();
