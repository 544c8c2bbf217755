// Forms and the application object: property tables, creation, the close protocol and
// the MDI bookkeeping. The window side is in FormHost.cpp.
#include "Forms.h"

#include "ColorBox.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormHost_p.h"
#include "FormReader.h"
#include "HostDelivery.h"
#include "Menus.h"
#include "ObjectGuard.h"
#include "ToolWin.h"
#include "TrackBar.h"

#include <algorithm>

namespace {

// The three name lists follow the order of the enumerators in Forms.h, and the tables below give
// the defaults as 0, the first name of each: fsNormal, poDesigned and wsNormal. An enumerator
// added in the middle needs its name at the same place here.
const TEnumInfo kFormStyleNames{{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
const TEnumInfo kPositionNames{{"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                "poOwnerFormCenter"}};
const TEnumInfo kWindowStateNames{{"wsNormal", "wsMinimized", "wsMaximized"}};

// The cast picks the object kind of TPropValue, so the default of a component property is a null
// reference.
TPropValue NoComponent() {
    return TPropValue(static_cast<TObject*>(nullptr));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Property tables

const TClassInfo& TCustomForm::StaticClassInfo() {
    using C = TCustomForm;
    // Built on the first call, which also builds the parent's table first. The empty third entry
    // is the place where TForm passes its factory. ClientWidth and ClientHeight are the properties
    // listed here without a default.
    static const TClassInfo info{
        "TCustomForm",
        &TWinControl::StaticClassInfo(),
        {},
        {Prop<C, const String&, const String&>("Caption", TPropType::String, &C::Caption,
                                               &C::SetCaption)
             .WithDefault(String()),
         Prop<C, int, int>("ClientWidth", TPropType::Integer, &C::ClientWidth,
                           &C::SetFormClientWidth),
         Prop<C, int, int>("ClientHeight", TPropType::Integer, &C::ClientHeight,
                           &C::SetFormClientHeight),
         Prop<C, TColor, TColor>("Color", TPropType::Color, &C::Color, &C::SetColor)
             .WithDefault(static_cast<long long>(clBtnFace)),
         Prop<C, bool, bool>("ParentFont", TPropType::Boolean, &C::ParentFont, &C::SetParentFont)
             .WithDefault(false),
         Prop<C, bool, bool>("Visible", TPropType::Boolean, &C::Visible, &C::SetVisible)
             .WithDefault(false),
         Prop<C>("FormStyle", TPropType::Enumeration, &C::FormStyle, &C::SetFormStyle,
                 &kFormStyleNames)
             .WithDefault(0LL),
         Prop<C>("Position", TPropType::Enumeration, &C::Position, &C::SetPosition, &kPositionNames)
             .WithDefault(0LL),
         Prop<C>("WindowState", TPropType::Enumeration, &C::WindowState, &C::SetWindowState,
                 &kWindowStateNames)
             .WithDefault(0LL),
         Prop<C>("Menu", TPropType::Component, &C::Menu, &C::SetMenu).WithDefault(NoComponent()),
         Prop<C>("WindowMenu", TPropType::Component, &C::WindowMenu, &C::SetWindowMenu)
             .WithDefault(NoComponent()),
         FieldEvent("OnCreate", &C::OnCreate), FieldEvent("OnActivate", &C::OnActivate),
         FieldEvent("OnDeactivate", &C::OnDeactivate), FieldEvent("OnShow", &C::OnShow),
         FieldEvent("OnCloseQuery", &C::OnCloseQuery), FieldEvent("OnClose", &C::OnClose),
         FieldEvent("OnDestroy", &C::OnDestroy)}};
    return info;
}

const TClassInfo& TForm::StaticClassInfo() {
    // Adds no properties to those of TCustomForm, only the function that makes an instance for a
    // given owner.
    static const TClassInfo info{"TForm", &TCustomForm::StaticClassInfo(),
                                 [](TComponent* owner) { return new TForm(owner); }};
    return info;
}

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info{"TApplication", &TComponent::StaticClassInfo()};
    return info;
}

void RegisterFormsClasses() {
    RegisterClass(TForm::StaticClassInfo());
    RegisterExtCtrlsClasses();
    RegisterComCtrlsClasses();
    RegisterMenusClasses();
    RegisterToolWinClasses();
    RegisterTrackBarClasses();
    RegisterColorBoxClasses();
    RegisterDialogsClasses();
}

// ---------------------------------------------------------------------------------------
// Creation and destruction

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // A form stays hidden until its creation is complete and it is asked to show.
    TControl::SetVisible(false);
    // A form's font is its own; forms have no parent to take one from.
    SetParentFont(false);
}

void TCustomForm::BeforeDestruction() {
    // Raised before the handlers run: a handler that frees this form again gets true from
    // DeferFree, and RemoveMDIChild stops rebuilding the window menu of a form that is going.
    FClosingDown = true;
    try {
        OnDestroy(this);
    } catch (...) {
        // Destruction cannot be refused; the form goes away all the same.
    }
    // The children of a frame go while the frame is whole.
    while (!FMDIChildren.empty())
        Free(FMDIChildren.back());
    TWinControl::BeforeDestruction();
}

// Returning true tells the caller not to destroy the form now. For a form already in destruction
// nothing more is needed; for a frame with a child in destruction, Release has queued the work for
// later.
bool TCustomForm::DeferFree() {
    if (FClosingDown) return true;
    const bool childGoing = std::ranges::any_of(
        FMDIChildren, [](const TCustomForm* child) { return child->FClosingDown; });
    if (childGoing) Release();
    return childGoing;
}

TCustomForm::~TCustomForm() {
    // A plain delete, as CreateForm does when loading or OnCreate fails, does not pass through
    // BeforeDestruction, so the flag and the children are dealt with here as well. After a normal
    // Free the list is already empty.
    FClosingDown = true;
    while (!FMDIChildren.empty())
        Free(FMDIChildren.back());
    TCustomForm* frame = FMDIParent;
    // Must be read before RemoveMDIChild, which clears the frame's FActiveMDIChild.
    const bool maximisedActive =
        frame && frame->FActiveMDIChild == this && WindowState() == wsMaximized;
    // The form leaves the frame's lists before its window goes, so handlers that run meanwhile no
    // longer find it among the children.
    if (frame) frame->RemoveMDIChild(this);
    // The window going hands the activation on inside Qt, and its handlers may free the
    // frame.
    const TObjectGuard<TCustomForm> liveFrame(frame);
    // The client area and the controls' windows go before the window around them.
    DestroyWnd();
    FWindow.reset();
    // Nobody is left to activate when the frame was freed by a handler, is closing itself, or has
    // no other child.
    if (!liveFrame || frame->FClosingDown || frame->FMDIChildren.empty()) return;
    // As on the platform, the frame activates the child that had the focus before, and
    // stays maximised when the closed child was.
    TCustomForm* next =
        frame->FActiveMDIChild ? frame->FActiveMDIChild : frame->FMDIChildren.front();
    if (!next->FormWindow()) return;
    const TObjectGuard<TCustomForm> liveNext(next);
    if (maximisedActive) next->SetWindowState(wsMaximized);
    // Changing the window state can run handlers, so both guards are asked again. A frame that has
    // an active child by now needs no further activation.
    if (!liveFrame || !liveNext || frame->FActiveMDIChild) return;
    next->FormWindow()->Activate(); // runs the child's OnActivate
    // The client area activates no hidden child; the frame does so itself.
    if (liveFrame && liveNext && !frame->FActiveMDIChild) frame->ChildActivated(next);
}

// FCreating stays true while the description is read and OnCreate runs, so a Visible set by either
// is only stored. An exception from either step leaves through here to the CreateForm that called,
// which deletes the form.
void TCustomForm::CompleteCreation(const String& descriptionPath) {
    if (!descriptionPath.empty()) ReadComponentFromFile(descriptionPath, this);
    DoCreate();
    // Has to be cleared before the call below, since SetVisible shows no window while FCreating is
    // true.
    FCreating = false;
    // An MDI child is always shown.
    if (FFormStyle == fsMDIChild || Visible()) SetVisible(true);
}

void TCustomForm::DoCreate() {
    OnCreate(this);
}

// ---------------------------------------------------------------------------------------
// Properties

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (value == FFormStyle) return;
    // The frame is looked up before anything is changed, so a form that finds none throws with its
    // old style, window and frame intact.
    TCustomForm* frame = nullptr;
    if (value == fsMDIChild) {
        frame = FindMDIFrame();
        if (!frame) throw Exception("Cannot create form. No MDI forms are currently active");
    }
    // Remembered now because the window is destroyed below; a form that was on screen is shown
    // again at the end in its new style.
    const bool shown = FWindow && Visible();
    if (FWindow) {
        DestroyWnd();
        FWindow.reset();
    }
    // A child that changes its style leaves its frame's lists and window menu first.
    if (FMDIParent) {
        FMDIParent->RemoveMDIChild(this);
        FMDIParent = nullptr;
    }
    if (FMDIClient) {
        delete FMDIClient;
        FMDIClient = nullptr;
    }
    FFormStyle = value;
    // The new child goes to the back of the focus order, as it has not been active yet: with B
    // active before A, the list B, A becomes B, A, C. ChildActivated moves it to the front later.
    if (frame) {
        FMDIParent = frame;
        frame->FMDIChildren.push_back(this);
        frame->FMDIChildrenCreated.push_back(this);
        frame->WindowMenuChanged();
    }
    if (value == fsMDIForm) CreateMDIClient();
    if (shown) ShowWindow(true);
}

// An owner that is an MDI frame wins over the main form. TApplication::CreateForm sets the main
// form only after that form's CompleteCreation, so a child made in the OnCreate of the first form
// finds its frame only when the frame owns it.
TCustomForm* TCustomForm::FindMDIFrame() const {
    if (auto* owner = As<TCustomForm>(Owner()); owner && owner->FormStyle() == fsMDIForm)
        return owner;
    if (TCustomForm* main = Application->MainForm(); main && main->FormStyle() == fsMDIForm)
        return main;
    return nullptr;
}

// The free notification lets Notification clear FMenu when the menu is destroyed first. While
// loading, the menu bar is left to Loaded.
void TCustomForm::SetMenu(TComponent* menu) {
    if (menu == FMenu) return;
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = menu;
    if (FMenu) FMenu->FreeNotification(this);
    if (!Loading()) SetMenuBarWidget(MenuBarOf(FMenu));
}

void TCustomForm::SetWindowMenu(TComponent* menu) {
    if (menu == FWindowMenu) return;
    if (FWindowMenu) FWindowMenu->RemoveFreeNotification(this);
    FWindowMenu = menu;
    if (FWindowMenu) FWindowMenu->FreeNotification(this);
    // Needs no test for loading here, as WindowMenuChanged makes it itself; Loaded calls it again.
    WindowMenuChanged();
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    // The menu references resolve at the end of loading.
    if (FMenu) SetMenuBarWidget(MenuBarOf(FMenu));
    WindowMenuChanged();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Only a component that is going matters here. Both pointers are compared because one
    // component may serve as both menus, and a pointer left behind would dangle.
    if (operation != opRemove) return;
    if (component == FMenu) FMenu = nullptr;
    if (component == FWindowMenu) FWindowMenu = nullptr;
}

void TCustomForm::SetCaption(const String& value) {
    TWinControl::SetCaption(value);
    ApplyCaption();
    // The caption is also this child's entry in the frame's window menu, so the list is built
    // again.
    if (FMDIParent) FMDIParent->WindowMenuChanged();
}

void TCustomForm::SetColor(TColor value) {
    TWinControl::SetColor(value);
    ApplyColor();
}

void TCustomForm::SetVisible(bool value) {
    if (FCreating) {
        TControl::SetVisible(value); // shown when creation is complete
        return;
    }
    // Taken before the flag changes, so that OnShow runs only on the step from hidden to visible.
    // Showing a visible form again reaches ShowWindow but not OnShow. When hiding, the window goes
    // first and the flag follows.
    const bool wasVisible = Visible();
    if (value) {
        TWinControl::SetVisible(true);
        ShowWindow(true);
        if (!wasVisible) OnShow(this);
    } else {
        ShowWindow(false);
        TWinControl::SetVisible(false);
    }
}

void TCustomForm::SetFormClientWidth(int value) {
    FRequestedClientWidth = value;
    SetClientWidth(value);
}

void TCustomForm::SetFormClientHeight(int value) {
    FRequestedClientHeight = value;
    SetClientHeight(value);
}

void TCustomForm::WindowGeometryChanged(int left, int top, int width, int height) {
    // The flag is up just while SetBounds runs, so that code reached from it can tell bounds
    // reported by the window from bounds set by the program.
    FSyncingFromWindow = true;
    SetBounds(left, top, width, height);
    FSyncingFromWindow = false;
}

// ---------------------------------------------------------------------------------------
// Close protocol

bool TCustomForm::CloseQuery() {
    if (FFormStyle == fsMDIForm) {
        // A copy, because a child's OnCloseQuery may add or remove children while the loop runs.
        // The first child that refuses ends the query, and the frame's own handler is then not
        // asked.
        const std::vector<TCustomForm*> children = FMDIChildren;
        for (TCustomForm* child : children)
            if (!child->CloseQuery()) return false;
    }
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    OnClose(this, action);
}

void TCustomForm::Close() {
    if (!CloseQuery()) return;
    // The preset an OnClose handler finds and may change: an MDI child is minimised and other
    // forms are hidden unless the handler says otherwise.
    TCloseAction action = FFormStyle == fsMDIChild ? caMinimize : caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form every action but caNone ends the program's loop; the form itself is
    // neither hidden nor released here.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    // That is caFree, as caNone returned above. The form is freed after the current event, since
    // Close is often called from one of its own handlers.
    default:
        Release();
        break;
    }
}

// ---------------------------------------------------------------------------------------
// MDI bookkeeping

TCustomForm* TCustomForm::MDIChildren(int index) const {
    if (index < 0 || index >= MDIChildCount()) ListIndexError(index);
    return FMDIChildren[index];
}

void TCustomForm::Activated() {
    OnActivate(this);
}

// Records the new active child before the handlers run, so they see it in ActiveMDIChild. The
// previous child's OnDeactivate comes before the new one's OnActivate, and the window menu follows
// last.
void TCustomForm::ChildActivated(TCustomForm* child) {
    if (child == FActiveMDIChild) return;
    TCustomForm* previous = FActiveMDIChild;
    FActiveMDIChild = child;
    auto it = std::find(FMDIChildren.begin(), FMDIChildren.end(), child);
    // Moves the child to the front and keeps the others in order: activating C in A, B, C gives C,
    // A, B.
    if (it != FMDIChildren.end()) std::rotate(FMDIChildren.begin(), it, it + 1);
    // Either handler may free the frame or the other child.
    TObjectGuard<TCustomForm> self(this), activated(child);
    if (previous) previous->OnDeactivate(previous);
    if (activated) activated->Activated();
    if (self) WindowMenuChanged();
}

// Clears only the frame's side. The child's FMDIParent is left to the caller, and SetFormStyle
// resets it.
void TCustomForm::RemoveMDIChild(TCustomForm* child) {
    std::erase(FMDIChildren, child);
    std::erase(FMDIChildrenCreated, child);
    if (FActiveMDIChild == child) FActiveMDIChild = nullptr;
    if (!FClosingDown) WindowMenuChanged();
}

// Builds the whole list anew in creation order, so an entry keeps its place when the focus moves
// and only the active mark changes. Each entry holds a bare pointer to its child, which is why
// RemoveMDIChild has to come here whenever a child leaves a frame that stays.
void TCustomForm::WindowMenuChanged() {
    if (!FWindowMenu || Loading()) return;
    std::vector<TWindowListEntry> entries;
    for (TCustomForm* child : FMDIChildrenCreated)
        entries.push_back({child->Caption(), child == FActiveMDIChild, [child] {
                               if (child->WindowState() == wsMinimized)
                                   child->SetWindowState(wsNormal);
                               child->BringToFront();
                               child->SetFocus();
                           }});
    ShowWindowList(FWindowMenu, entries);
}

// ---------------------------------------------------------------------------------------
// TApplication

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    // Whichever application is current gets what the host's event boundary catches.
    SetHostExceptionHandler([] {
        // The handler is called while the exception is being handled, so without an application
        // the bare throw passes the same exception on.
        if (!Application) throw;
        Application->HandleException(Application);
    });
}

// The forms go while the application is whole: their handlers may still ask for it.
TApplication::~TApplication() {
    // Must happen in this body: after it the events and the title are destroyed, and the
    // Notification override that clears FMainForm is no longer reached.
    DestroyComponents();
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // With FMainForm null again, the next form made through CreateForm becomes the main form.
    if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

void TApplication::SetMainForm(TCustomForm* form) {
    if (FMainForm) FMainForm->RemoveFreeNotification(this);
    FMainForm = form;
    if (FMainForm) FMainForm->FreeNotification(this);
}

void TApplication::Run() {
    // A run starts afresh, also after an earlier run ended.
    FTerminated = false;
    if (FMainForm && FShowMainForm) FMainForm->Show();
    // The flag is tested between messages, so the message in which Terminate is called is still
    // finished.
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate() {
    FTerminated = true;
}

bool TApplication::Idle() {
    bool done = true;
    // Starts as true and is cleared only when OnIdle returns normally, so an exception caught at
    // the boundary leaves it set. The result is false, asking for another idle call, only when the
    // handler succeeded and set done to false.
    bool failed = true;
    CatchAtHostBoundary([&] {
        OnIdle(this, done);
        failed = false;
    });
    // A handler that failed is not called again at once: the loop waits for events.
    return done || failed;
}

void TApplication::HandleException(TObject* sender) {
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    // Reduces whatever was thrown to an Exception held by value: an Exception is copied, another
    // standard exception keeps its message, and anything else gets a fixed text.
    const Exception e = [&current] {
        try {
            std::rethrow_exception(current);
        } catch (const Exception& e) {
            return e;
        } catch (const std::exception& e) {
            return Exception(e.what());
        } catch (...) {
            return Exception("Unknown exception");
        }
    }();
    if (OnException)
        OnException(sender, e);
    else
        ShowException(e);
}

void TApplication::ShowException(const Exception& e) {
    String message = e.what();
    // "File not found" becomes "File not found."; a message that already ends with a full stop, or
    // is empty, stays as it is.
    if (!message.empty() && message.back() != '.') message += '.';
    MessageDlg(message, mtError, {mbOK});
}
