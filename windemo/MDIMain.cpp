// TfrmMain: program start-up pieces, command handlers, the window bar's pop-up menu and
// the idle update of enabled states and check marks.
#include "MDIMain.h"

#include "ActnList.h"
#include "ColorBox.h"
#include "ComCtrls.h"
#include "DescriptionLookup.h"
#include "Dialogs.h"
#include "ImgList.h"
#include "MDIChild.h"
#include "Menus.h"
#include "Qalix_MDIButtonGroup.h"
#include "ToolWin.h"
#include "TrackBar.h"

// The frame window's commands create child windows and give each a button in the bar mdibg,
// through which they are also minimised and closed together. Loaded fills the component pointers,
// and the handlers use them directly, so it has to run first. Commands change only the state
// itself; AppIdle later brings menu items, tool buttons and check marks into line with it. The
// pop-up menu's actions work on the child of the hot button, whereas cmClose works on the active
// child. PrepareWindemoApplication sets the title and registers the classes.
TfrmMain* frmMain = nullptr;

namespace {

// Child windows get this image on their bar button.
constexpr int ChildImage = 10;

} // namespace

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) {}

// The idle handler must not outlive the window it belongs to.
TfrmMain::~TfrmMain() {
    // Only a handler that still belongs to this form is cleared; one that another object has
    // installed since then stays in place.
    if (Application->OnIdle.Target() == this) Application->OnIdle = {};
}

void TfrmMain::Loaded() {
    TForm::Loaded();
    // Each string has to match the component's name in the form description. A component that is
    // renamed there, or added to the class, needs its line here changed or added too.
    BindComponent(this, ControlBar, "ControlBar");
    BindComponent(this, ToolBar, "ToolBar");
    BindComponent(this, sbNew, "sbNew");
    BindComponent(this, sbOpen, "sbOpen");
    BindComponent(this, sbSave, "sbSave");
    BindComponent(this, sbPrint, "sbPrint");
    BindComponent(this, sbClose, "sbClose");
    BindComponent(this, sbCascade, "sbCascade");
    BindComponent(this, sbTileHor, "sbTileHor");
    BindComponent(this, sbTileVer, "sbTileVer");
    BindComponent(this, sbAbout, "sbAbout");
    BindComponent(this, sbExit, "sbExit");
    BindComponent(this, mdibg, "mdibg");
    BindComponent(this, TrackBar1, "TrackBar1");
    BindComponent(this, ColorBox1, "ColorBox1");
    BindComponent(this, ColorBox2, "ColorBox2");
    BindComponent(this, ColorBox3, "ColorBox3");
    BindComponent(this, sb, "sb");
    BindComponent(this, MainMenu, "MainMenu");
    BindComponent(this, mmFile, "mmFile");
    BindComponent(this, mmNew, "mmNew");
    BindComponent(this, mmOpen, "mmOpen");
    BindComponent(this, mmReopen, "mmReopen");
    BindComponent(this, mmSave, "mmSave");
    BindComponent(this, mmSaveAs, "mmSaveAs");
    BindComponent(this, mmClose, "mmClose");
    BindComponent(this, mmCloseAll, "mmCloseAll");
    BindComponent(this, mmPrintSetup, "mmPrintSetup");
    BindComponent(this, mmPrint, "mmPrint");
    BindComponent(this, mmExit, "mmExit");
    BindComponent(this, mmView, "mmView");
    BindComponent(this, mmToolbar, "mmToolbar");
    BindComponent(this, mmWindowBar, "mmWindowBar");
    BindComponent(this, mmStatusBar, "mmStatusBar");
    BindComponent(this, mmWin, "mmWin");
    BindComponent(this, mmCascade, "mmCascade");
    BindComponent(this, mmTileHor, "mmTileHor");
    BindComponent(this, mmTileVer, "mmTileVer");
    BindComponent(this, mmMinAll, "mmMinAll");
    BindComponent(this, mmHelp, "mmHelp");
    BindComponent(this, mmAbout, "mmAbout");
    BindComponent(this, ImageList, "ImageList");
    BindComponent(this, ilWin, "ilWin");
    BindComponent(this, sd, "sd");
    BindComponent(this, od, "od");
    BindComponent(this, pd, "pd");
    BindComponent(this, psd, "psd");
    BindComponent(this, WinBarMenu, "WinBarMenu");
    BindComponent(this, pmTitle, "pmTitle");
    BindComponent(this, pmRestore, "pmRestore");
    BindComponent(this, pmMinimize, "pmMinimize");
    BindComponent(this, pmMaximize, "pmMaximize");
    BindComponent(this, pmMinimizeAll, "pmMinimizeAll");
    BindComponent(this, pmCloseAll, "pmCloseAll");
    BindComponent(this, pmClose, "pmClose");
    BindComponent(this, AutoSize1, "AutoSize1");
    BindComponent(this, WinActionList, "WinActionList");
    BindComponent(this, wacTitle, "wacTitle");
    BindComponent(this, wacRestore, "wacRestore");
    BindComponent(this, wacMinimize, "wacMinimize");
    BindComponent(this, wacMaximize, "wacMaximize");
    BindComponent(this, wacMinAll, "wacMinAll");
    BindComponent(this, wacCloseAll, "wacCloseAll");
    BindComponent(this, wacClose, "wacClose");
    BindComponent(this, wacAutoSize, "wacAutoSize");
}

// ---------------------------------------------------------------------------------------
// Form events and idle

void TfrmMain::FormCreate(TObject*) {
    // This takes the place of any idle handler set earlier on Application. From here on AppIdle
    // keeps the enabled states and check marks current, until the destructor takes it out again.
    Application->OnIdle = TIdleEvent::Of<&TfrmMain::AppIdle>(this);
}

void TfrmMain::FormResize(TObject*) {
    // The bar follows the form's width only while its direct parent is a control bar. Under any
    // other parent the cast gives null and the bar keeps its own width.
    if (As<TControlBar>(mdibg->Parent())) mdibg->SetWidth(Width());
}

// Asking the children to close lets them free themselves before the frame goes.
void TfrmMain::FormCloseQuery(TObject* sender, bool&) {
    // The bool reference is unnamed and stays as the caller set it, so this handler itself never
    // refuses the close, even if a child stays open.
    cmCloseAll(sender);
}

void TfrmMain::AppIdle(TObject*, bool&) {
    const bool haveChildren = MDIChildCount() > 0;
    // Without children all nine items are switched off together; the first child switches them on
    // again at the next idle call.
    for (TMenuItem* item : {mmSave, mmSaveAs, mmClose, mmCloseAll, mmMinAll, mmCascade, mmTileHor,
                            mmTileVer, mmPrint})
        item->SetEnabled(haveChildren);
    mmToolbar->SetChecked(ToolBar->Visible());
    mmWindowBar->SetChecked(mdibg->Visible());
    mmStatusBar->SetChecked(sb->Visible());
    // The tool buttons copy the state of their menu items, so these lines have to come after the
    // loop above. Moved before it, they would show the state of the previous idle call.
    sbSave->SetEnabled(mmSave->Enabled());
    sbClose->SetEnabled(mmClose->Enabled());
    sbCascade->SetEnabled(mmCascade->Enabled());
    sbTileHor->SetEnabled(mmTileHor->Enabled());
    sbTileVer->SetEnabled(mmTileVer->Enabled());
    sbPrint->SetEnabled(mmPrint->Enabled());
    // An index of -1 means that no button is hot. The five actions below need one particular
    // child; minimise all, close all and auto size concern the whole bar and are therefore not in
    // the list.
    const bool haveHotButton = mdibg->HotButtonIndex() != -1;
    for (TAction* action : {wacTitle, wacMinimize, wacMaximize, wacClose, wacRestore})
        action->SetEnabled(haveHotButton);
}

// ---------------------------------------------------------------------------------------
// Commands

void TfrmMain::cmNew(TObject*) {
    // For example, with Child #1 to Child #3 open, closing the first leaves two; the next new
    // child brings the count back to three and is called Child #3 as well.
    TfrmChild* child = CreateChildWindow(this);
    // The count includes the new child, so numbers repeat once children have closed.
    child->SetCaption("Child #" + IntToStr(MDIChildCount()));
    // The caption is handed over as the button's hint, so it has to be set before this call.
    mdibg->AddButton(child, ChildImage, child->Caption());
}

void TfrmMain::cmOpen(TObject*) {
    // Execute returns true only when the user confirms the dialog, so cancelling opens nothing.
    if (od->Execute()) OpenFile(od->FileName());
}

void TfrmMain::OpenFile(const String& fn) {
    // Tested before anything is created, so a missing file leaves neither a window nor a button
    // behind.
    if (!FileExists(fn)) {
        MessageDlg("Cannot open file " + fn + ".", mtError, {mbOK}, 0);
        return;
    }
    // Only the name is used; the contents are not read here. Open windows are not searched for the
    // same name either, so opening a file twice gives two windows.
    TfrmChild* child = CreateChildWindow(this);
    child->SetFilename(fn);
    // An empty hint: the button's tooltip is its caption, and the child has none.
    mdibg->AddButton(child, ChildImage, "");
}

void TfrmMain::cmClose(TObject*) {
    // Closing goes through Close rather than delete, so that the child's own close handler runs
    // and has it freed. The active child is tested as well as the count because it can be null.
    if (MDIChildCount() > 0 && ActiveMDIChild()) ActiveMDIChild()->Close();
}

void TfrmMain::cmCloseAll(TObject*) {
    // FormCloseQuery calls this too, so a change here also affects how the frame closes.
    mdibg->CloseAll();
}

void TfrmMain::cmExit(TObject*) {
    // Close raises the close query first, which gives FormCloseQuery its chance to close the
    // children.
    Close();
}

void TfrmMain::cmMinAll(TObject*) {
    mdibg->MinimizeAll();
}

void TfrmMain::cmCascade(TObject*) {
    Cascade();
}

void TfrmMain::cmTileHor(TObject*) {
    // Tile takes no argument and reads the mode from the form, so the mode has to be set first.
    // cmTileVer follows the same order.
    SetTileMode(tbHorizontal);
    Tile();
}

void TfrmMain::cmTileVer(TObject*) {
    SetTileMode(tbVertical);
    Tile();
}

// Nothing is printed: the dialog only shows.
void TfrmMain::cmPrint(TObject*) {
    // AppIdle disables the print item when there are no children, but only at idle time, so the
    // count is tested again here.
    if (MDIChildCount() > 0) pd->Execute();
}

void TfrmMain::cmPrintSetup(TObject*) {
    psd->Execute();
}

void TfrmMain::cmToolbar(TObject*) {
    // The check mark is not touched here: AppIdle reads the visibility back and sets it. The same
    // goes for the window bar and the status bar below.
    ToolBar->SetVisible(!ToolBar->Visible());
}

void TfrmMain::cmWindowBar(TObject*) {
    mdibg->SetVisible(!mdibg->Visible());
}

void TfrmMain::cmStatusBar(TObject*) {
    sb->SetVisible(!sb->Visible());
}

// ---------------------------------------------------------------------------------------
// Width and colours of the bar's buttons

void TfrmMain::TrackBar1Change(TObject*) {
    // The position is used as the width without scaling, so the track bar's range is also the
    // range of widths the user can choose.
    mdibg->SetButtonWidth(TrackBar1->Position());
}

void TfrmMain::ColorBox1Change(TObject*) {
    mdibg->SetRegularButtonColor(ColorBox1->Selected());
}

void TfrmMain::ColorBox2Change(TObject*) {
    mdibg->SetSelectedButtonColor(ColorBox2->Selected());
}

void TfrmMain::ColorBox3Change(TObject*) {
    mdibg->SetHotButtonColor(ColorBox3->Selected());
}

// ---------------------------------------------------------------------------------------
// The window bar's pop-up menu

TForm* TfrmMain::HotChild() const {
    // With no hot button the index passed on is -1. Callers take a null result to mean that there
    // is no child and must test for it.
    return mdibg->ButtonChild(mdibg->HotButtonIndex());
}

void TfrmMain::WinBarMenuPopup(TObject*) {
    // Looked up each time the menu opens, because another button may be hot by then or the child's
    // caption may have changed.
    TForm* child = HotChild();
    wacTitle->SetCaption(child ? child->Caption() : String("<none>"));
}

// Activates without restoring: a minimised child stays minimised.
void TfrmMain::wacTitleExecute(TObject*) {
    if (TForm* child = HotChild()) {
        child->SetFocus();
        child->BringToFront();
    }
}

// One handler serves several actions and tells them apart by Tag: 0 restores, 1 minimises and 2
// maximises the hot button's child. An action with Tag 1, for instance, ends in wsMinimized. The
// tags have to agree with these cases; any other value does nothing.
void TfrmMain::wacStateExecute(TObject* sender) {
    TForm* child = HotChild();
    // The cast gives null for a sender that is not an action, and the handler then returns without
    // reading a tag.
    auto* action = As<TCustomAction>(sender);
    if (!child || !action) return;
    switch (action->Tag()) {
    case 0:
        child->SetWindowState(wsNormal);
        break;
    case 1:
        child->SetWindowState(wsMinimized);
        break;
    case 2:
        child->SetWindowState(wsMaximized);
        break;
    default:
        break;
    }
}

void TfrmMain::wacMinAllExecute(TObject*) {
    // Needs no hot button, unlike the handlers that go through HotChild.
    mdibg->MinimizeAll();
}

void TfrmMain::wacCloseAllExecute(TObject*) {
    mdibg->CloseAll();
}

void TfrmMain::wacCloseExecute(TObject*) {
    // This can be a different window from the one cmClose would close, since the hot button need
    // not belong to the active child.
    if (TForm* child = HotChild()) child->Close();
}

// The action's AutoCheck has inverted Checked before this runs.
void TfrmMain::wacAutoSizeExecute(TObject*) {
    mdibg->SetAutoSize(wacAutoSize->Checked());
}

// ---------------------------------------------------------------------------------------
// Classes

const TClassInfo& TfrmMain::StaticClassInfo() {
    using C = TfrmMain;
    // Built once, on the first call. Of these handlers only AppIdle is connected to its event in
    // code, in FormCreate; the others are reached through this table, so a new one has to be added
    // here with the event type that fits its parameters.
    static const TClassInfo info{"TfrmMain",
                                 &TForm::StaticClassInfo(),
                                 {},
                                 {},
                                 {HANDLER(C, FormCreate, TNotifyEvent),
                                  HANDLER(C, FormResize, TNotifyEvent),
                                  HANDLER(C, FormCloseQuery, TCloseQueryEvent),
                                  HANDLER(C, AppIdle, TIdleEvent),
                                  HANDLER(C, cmNew, TNotifyEvent),
                                  HANDLER(C, cmOpen, TNotifyEvent),
                                  HANDLER(C, cmClose, TNotifyEvent),
                                  HANDLER(C, cmCloseAll, TNotifyEvent),
                                  HANDLER(C, cmExit, TNotifyEvent),
                                  HANDLER(C, cmMinAll, TNotifyEvent),
                                  HANDLER(C, cmCascade, TNotifyEvent),
                                  HANDLER(C, cmTileHor, TNotifyEvent),
                                  HANDLER(C, cmTileVer, TNotifyEvent),
                                  HANDLER(C, cmPrint, TNotifyEvent),
                                  HANDLER(C, cmPrintSetup, TNotifyEvent),
                                  HANDLER(C, cmToolbar, TNotifyEvent),
                                  HANDLER(C, cmWindowBar, TNotifyEvent),
                                  HANDLER(C, cmStatusBar, TNotifyEvent),
                                  HANDLER(C, TrackBar1Change, TNotifyEvent),
                                  HANDLER(C, ColorBox1Change, TNotifyEvent),
                                  HANDLER(C, ColorBox2Change, TNotifyEvent),
                                  HANDLER(C, ColorBox3Change, TNotifyEvent),
                                  HANDLER(C, WinBarMenuPopup, TNotifyEvent),
                                  HANDLER(C, wacTitleExecute, TNotifyEvent),
                                  HANDLER(C, wacStateExecute, TNotifyEvent),
                                  HANDLER(C, wacMinAllExecute, TNotifyEvent),
                                  HANDLER(C, wacCloseAllExecute, TNotifyEvent),
                                  HANDLER(C, wacCloseExecute, TNotifyEvent),
                                  HANDLER(C, wacAutoSizeExecute, TNotifyEvent)}};
    return info;
}

String MainDescriptionPath() {
    return DescriptionPath("MDIMain.form", PROGRAM_SOURCE_DIR);
}

// Has to run after Application exists and before a form is created from its description, because
// the classes named there must be registered by then.
void PrepareWindemoApplication() {
    Application->SetTitle("MDI Prototype");
    RegisterWindemoClasses();
}

// The library's classes come first, then the program's two forms. A component class newly used in
// a description needs its registration among these calls.
void RegisterWindemoClasses() {
    RegisterFormsClasses();
    RegisterImageListClasses();
    RegisterActionClasses();
    RegisterMenusClasses();
    RegisterDialogsClasses();
    RegisterToolWinClasses();
    RegisterTrackBarClasses();
    RegisterColorBoxClasses();
    RegisterMDIButtonGroupClasses();
    RegisterClass(TfrmMain::StaticClassInfo());
    RegisterMDIChildClasses();
}
