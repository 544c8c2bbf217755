// The Qt side of forms: the outer window of a form and the MDI client area of a frame.
// Platform code only: this header includes Qt.
#pragma once

#include "Forms.h"

#include <QPointer>
#include <QWidget>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

// The outer window of a form: a QMainWindow for ordinary and frame forms, a
// QMdiSubWindow inside the frame's client area for MDI children. The form's own host
// widget is its client area. Watches the outer window for moves, resizes, state changes,
// activation and close requests and reports them to the form.
class TFormWindow : public QObject {
public:
    TFormWindow(TCustomForm* form, QMdiArea* mdiArea);
    ~TFormWindow() override;

    // Null once Qt deleted it (a sub-window goes with its MDI area).
    QWidget* Outer() const { return FOuter; }
    QMainWindow* MainWindow() const;
    QMdiSubWindow* SubWindow() const;

    void AttachClient(QWidget* client);
    // Frame and menu bar around the client area.
    QSize NonClientSize() const;
    // The place for the menu unit's menu bar; the client area keeps its size.
    void SetMenuBar(QWidget* menuBar);

    void SetGeometry(const TRect& bounds);
    void SetCaption(const String& caption);
    void SetStayOnTop(bool value);
    // First show places the window by the form's Position.
    void Show(TWindowState state);
    void Hide();
    TWindowState State() const;
    void SetState(TWindowState state);
    void Activate();
    bool IsActive() const;
    void BringToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterOuterEvent(QEvent* event);
    void PlaceOnFirstShow();
    void ApplyState(TWindowState state);

    TCustomForm* FForm;
    QPointer<QWidget> FOuter;
    QPointer<QMdiArea> FArea;
    bool FShownOnce = false;
};

// The classic stagger of MDI children inside a client area of the given size: the n-th
// window (counting from 0) stands spacing pixels further right and down than the one
// before, starting over at the top left after as many steps as fit a third of the
// height; every window is as large as the area less those steps, so none reaches out.
TRect CascadeBounds(int clientWidth, int clientHeight, int spacing, int n);

// The MDI client area of a frame: a control aligned to the space the frame's other
// aligned controls leave, holding a QMdiArea painted in the frame's Color. It tells the
// frame which child became active and when the focus comes back into the active child.
class TMDIClient : public TWinControl {
public:
    explicit TMDIClient(TCustomForm* frame);
    ~TMDIClient() override;

    QMdiArea* Area() const { return FArea; }
    void SetBackground(TColor color);
    TCustomForm* ChildOf(QWidget* widget) const;

    void Cascade();
    void Tile(TTileMode mode);
    // Where a new child with a default position goes: the next place of the cascade.
    TRect NextDefaultBounds(const QMdiSubWindow* sub);
    void ArrangeIcons();
    // Our own rearranging may make Qt activate children on the way; such passing
    // activations are no activations of the form.
    void BeginQuiet() { ++FQuiet; }
    void EndQuiet() { --FQuiet; }

protected:
    // Not one of the frame's controls in its description: it takes no tab order place.
    bool InTabOrder() const override { return false; }
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    void FocusChanged(QWidget* now);
    // One caption height of a child window: the step of the cascade.
    int CascadeSpacing(const QMdiSubWindow* sub) const;

    TCustomForm* FFrame;
    QMdiArea* FArea = nullptr;
    // Whether the focus is inside the active child: leaving it for a control of the
    // frame and coming back counts as an activation.
    bool FFocusInActiveChild = false;
    int FQuiet = 0;
    int FDefaultPlaced = 0; // children placed by default so far, for the next place
};
