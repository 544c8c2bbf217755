// Forms and the application object. A form is an ordinary top-level window, an MDI
// frame window (aligned controls around an MDI client area painted in the form's Color)
// or an MDI child window inside its frame. The Qt side lives in FormHost.cpp.
#pragma once

#include "Controls.h"
#include "SysUtils.h"

#include <memory>
#include <vector>

class TFormWindow; // the form's outer window, platform/*.cpp only
class TMDIClient;  // a frame's MDI client area

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
enum TTileMode { tbHorizontal, tbVertical };

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;
using TIdleEvent = TEvent<TObject*, bool&>;
using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TCustomForm;

class TCustomForm : public TWinControl {
    DECLARE_CLASSINFO()
public:
    // A bare form; create forms through CreateForm below so that OnCreate and the first
    // show happen once the derived class is complete.
    explicit TCustomForm(TComponent* owner);
    // A frame's children go with it; Free runs BeforeDestruction first.
    ~TCustomForm() override;
    // Runs OnDestroy while the whole form is alive and an MDI child still counts among its
    // frame's children, then frees a frame's children.
    void BeforeDestruction() override;
    // A form that is being destroyed already is not freed again; a frame whose child is
    // in the middle of its destruction (a handler of the child's OnDestroy freed the
    // frame) is released instead, so the child's destruction ends first.
    bool DeferFree() override;

    // Reads the description at path (none when empty), runs OnCreate, then shows the
    // window when it is Visible. Called once, by CreateForm.
    void CompleteCreation(const String& descriptionPath);

    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    TTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TTileMode value) { FTileMode = value; }
    // The main menu and the menu that lists the MDI children (menu unit's components).
    TComponent* Menu() const { return FMenu; }
    void SetMenu(TComponent* menu);
    TComponent* WindowMenu() const { return FWindowMenu; }
    void SetWindowMenu(TComponent* menu);

    void SetCaption(const String& value) override;
    void SetVisible(bool value) override;
    void SetColor(TColor value) override;
    TRect ClientRect() const override;
    void PaintWindow(QPainter& painter) override;
    // The description's ClientWidth / ClientHeight: kept when the window gets its frame.
    void SetFormClientWidth(int value);
    void SetFormClientHeight(int value);

    // Close protocol: close query, OnClose with the preset action, then the action.
    void Close();
    virtual bool CloseQuery();
    // Frees the form after the event being handled.
    void Release();
    void SetFocus() override;
    void BringToFront();
    bool Active() const;

    // MDI frame: the children in order of recent focus (0 = focused last).
    int MDIChildCount() const { return static_cast<int>(FMDIChildren.size()); }
    TCustomForm* MDIChildren(int index) const;
    TCustomForm* ActiveMDIChild() const { return FActiveMDIChild; }
    void Cascade();
    void Tile();
    void ArrangeIcons();
    // The frame of an MDI child (nullptr otherwise).
    TCustomForm* MDIParent() const { return FMDIParent; }

    TFormWindow* FormWindow() const { return FWindow.get(); }
    // Creates the outer window now if it does not exist yet.
    TFormWindow* FormWindowNeeded();
    // For the menu unit: puts its menu bar above the client area, which keeps its size.
    void SetMenuBarWidget(QWidget* menuBar);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& action);
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    void HostResized(int width, int height) override;

private:
    friend class TFormWindow;
    friend class TMDIClient;
    // Calls from the host.
    void Activated();                        // this MDI child became active or got the focus back
    void ChildActivated(TCustomForm* child); // on the frame
    void WindowGeometryChanged(int left, int top, int width, int height);
    void WindowStateChanged();
    void RemoveMDIChild(TCustomForm* child);
    void WindowMenuChanged();

    void CreateFormWindow();
    void CreateMDIClient();
    void ShowWindow(bool show);
    void ApplyColor();
    void ApplyCaption();
    TCustomForm* FindMDIFrame() const;
    void JoinMDIFrame();

    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TTileMode FTileMode = tbHorizontal;
    TWindowState FWindowState = wsNormal; // before the window exists
    TComponent* FMenu = nullptr;
    TComponent* FWindowMenu = nullptr;
    int FRequestedClientWidth = -1;
    int FRequestedClientHeight = -1;
    bool FCreating = true;
    bool FSyncingFromWindow = false;
    bool FClosingDown = false;
    std::unique_ptr<TFormWindow> FWindow;
    TMDIClient* FMDIClient = nullptr; // a frame's, deleted with the other child controls
    TCustomForm* FMDIParent = nullptr;
    std::vector<TCustomForm*> FMDIChildren;        // recent focus first
    std::vector<TCustomForm*> FMDIChildrenCreated; // creation order, for the window menu
    TCustomForm* FActiveMDIChild = nullptr;
};

class TForm : public TCustomForm {
    DECLARE_CLASSINFO()
public:
    using TCustomForm::TCustomForm;
};

// Creates a form of class F owned by owner, loads its description and runs OnCreate;
// the form is deleted again when loading or OnCreate fails.
template <class F> F* CreateForm(TComponent* owner, const String& descriptionPath = {}) {
    std::unique_ptr<F> form(new F(owner));
    form->CompleteCreation(descriptionPath);
    return form.release();
}

// ---------------------------------------------------------------------------------------
class TApplication : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Starts the host toolkit when nobody did and registers the platform's classes.
    void Initialize();
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value);
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool value) { FMainFormOnTaskBar = value; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }
    TCustomForm* MainForm() const { return FMainForm; }

    // Creates a form owned by the application; the first one becomes the main form.
    // reference is set before the description loads, so OnCreate can use it.
    template <class F> void CreateForm(F*& reference, const String& descriptionPath = {}) {
        std::unique_ptr<F> form(new F(this));
        reference = form.get();
        try {
            form->CompleteCreation(descriptionPath);
        } catch (...) {
            reference = nullptr;
            throw;
        }
        if (!FMainForm) SetMainForm(form.get());
        form.release();
    }

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles the pending events, then idles once when nothing is left: OnIdle with
    // Done preset to true. Returns Done.
    bool HandleMessage();
    void ProcessMessages();

    // Called while an exception is being handled: an exception that reached the event
    // loop (from any event, queued call or idle call) comes here. OnException when set,
    // else ShowException; the program goes on.
    void HandleException(TObject* sender);
    // The message in an error box, ended with a full stop as the platform shows it.
    void ShowException(const Exception& e);

    TIdleEvent OnIdle;
    TExceptionEvent OnException;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Idle();
    void SetMainForm(TCustomForm* form);

    String FTitle;
    bool FMainFormOnTaskBar = false;
    bool FShowMainForm = true;
    bool FTerminated = false;
    TCustomForm* FMainForm = nullptr;
};

// The program's application object, made by TProgram at the start of main.
extern TApplication* Application;

void RegisterFormsClasses();
