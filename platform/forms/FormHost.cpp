// The Qt side of forms and of the application object: outer windows, the MDI client
// area, window states, arranging of MDI children, deferred release and the message loop.
#include "FormHost_p.h"

#include "Dialogs.h"
#include "GraphicsHost_p.h"
#include "HostDelivery.h"
#include "StdIcons.h"
#include "WindowHost.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

QString ToQString(const String& s) {
    return QString::fromStdString(s);
}

bool Minimized(const QWidget* w) {
    return w->windowState() & Qt::WindowMinimized;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TFormWindow

TFormWindow::TFormWindow(TCustomForm* form, QMdiArea* mdiArea) : FForm(form), FArea(mdiArea) {
    if (mdiArea) {
        auto* sub = new QMdiSubWindow;
        // Hidden on purpose, so that showing the frame does not show it before the form
        // asks; the area places it when it is first shown.
        sub->hide();
        mdiArea->addSubWindow(sub);
        FOuter = sub;
    } else {
        FOuter = new QMainWindow;
    }
    FOuter->installEventFilter(this);
}

TFormWindow::~TFormWindow() {
    if (!FOuter) return;
    FOuter->removeEventFilter(this);
    // Freed by a handler while Qt delivers to a window inside it: it waits, as the
    // control's own windows do, out of sight and out of the frame's arrangements.
    if (DeliveringHostEvent()) FOuter->hide();
    DeleteHostWindow(FOuter);
}

QMainWindow* TFormWindow::MainWindow() const {
    return qobject_cast<QMainWindow*>(FOuter.data());
}

QMdiSubWindow* TFormWindow::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(FOuter.data());
}

void TFormWindow::AttachClient(QWidget* client) {
    if (QMainWindow* main = MainWindow())
        main->setCentralWidget(client);
    else if (QMdiSubWindow* sub = SubWindow())
        sub->setWidget(client);
}

QSize TFormWindow::NonClientSize() const {
    if (QMainWindow* main = MainWindow()) {
        // Before the window first shows its menu bar counts as hidden; it takes its room
        // all the same, and the client area must not be laid out without it.
        const QWidget* menu = main->menuWidget();
        return {0, menu && menu->isVisibleTo(main) ? menu->sizeHint().height() : 0};
    }
    if (QMdiSubWindow* sub = SubWindow()) {
        const QMargins m = sub->contentsMargins();
        return {m.left() + m.right(), m.top() + m.bottom()};
    }
    return {};
}

void TFormWindow::SetMenuBar(QWidget* menuBar) {
    QMainWindow* main = MainWindow();
    if (!main) return;
    const int clientWidth = FForm->ClientWidth(), clientHeight = FForm->ClientHeight();
    main->setMenuWidget(menuBar);
    FForm->SetClientWidth(clientWidth);
    FForm->SetClientHeight(clientHeight);
}

void TFormWindow::SetGeometry(const TRect& bounds) {
    if (FOuter) FOuter->setGeometry(ToQRect(bounds));
}

void TFormWindow::SetCaption(const String& caption) {
    if (FOuter) FOuter->setWindowTitle(ToQString(caption));
}

void TFormWindow::SetStayOnTop(bool value) {
    if (QMainWindow* main = MainWindow()) main->setWindowFlag(Qt::WindowStaysOnTopHint, value);
}

void TFormWindow::PlaceOnFirstShow() {
    if (FShownOnce || !FOuter) return;
    FShownOnce = true;
    switch (FForm->Position()) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter: {
        QRect space;
        if (FArea)
            space = FArea->viewport()->rect();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            space = screen->availableGeometry();
        QRect r = FOuter->geometry();
        r.moveCenter(space.center());
        FOuter->move(r.topLeft());
        break;
    }
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly:
        // MDI children take the next place of the frame's cascade; top-level windows
        // leave the choice to the window manager.
        if (QMdiSubWindow* sub = SubWindow(); sub && FForm->FMDIParent) {
            const QRect r = ToQRect(FForm->FMDIParent->FMDIClient->NextDefaultBounds(sub));
            const QRect g = FOuter->geometry();
            const TPosition p = FForm->Position();
            FOuter->setGeometry(QRect(p == poDefaultSizeOnly ? g.topLeft() : r.topLeft(),
                                      p == poDefaultPosOnly ? g.size() : r.size()));
        }
        break;
    default:
        break; // designed bounds are set already
    }
}

void TFormWindow::Show(TWindowState state) {
    if (!FOuter) return;
    // Showing its client area showed a child already, and the area maximised it in place
    // of a maximised child before it. It is placed as a normal window and maximised
    // again, or it keeps the placed geometry in the maximised state.
    if (!FShownOnce && SubWindow() && FOuter->isMaximized()) {
        FOuter->showNormal();
        state = wsMaximized;
    }
    PlaceOnFirstShow();
    ApplyState(state);
    Activate();
}

void TFormWindow::Hide() {
    if (FOuter) FOuter->hide();
}

TWindowState TFormWindow::State() const {
    if (!FOuter) return wsNormal;
    const Qt::WindowStates s = FOuter->windowState();
    if (s & Qt::WindowMinimized) return wsMinimized;
    if (s & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TFormWindow::SetState(TWindowState state) {
    if (!FOuter || State() == state) return;
    // Qt activates a sub-window it minimises; the platform leaves the focus where it is.
    QMdiSubWindow* keepActive = nullptr;
    TMDIClient* client = nullptr;
    if (QMdiSubWindow* sub = SubWindow(); sub && FArea && state == wsMinimized) {
        keepActive = FArea->currentSubWindow();
        if (keepActive == sub) keepActive = nullptr;
        client = FForm->FMDIParent ? FForm->FMDIParent->FMDIClient : nullptr;
    }
    if (keepActive && client) client->BeginQuiet();
    ApplyState(state);
    if (keepActive && client) {
        FArea->setActiveSubWindow(keepActive);
        client->EndQuiet();
    }
}

void TFormWindow::ApplyState(TWindowState state) {
    switch (state) {
    case wsMinimized:
        FOuter->showMinimized();
        break;
    case wsMaximized:
        FOuter->showMaximized();
        break;
    default:
        FOuter->showNormal();
        break;
    }
}

void TFormWindow::Activate() {
    if (!FOuter) return;
    if (QMdiSubWindow* sub = SubWindow()) {
        if (FArea) FArea->setActiveSubWindow(sub);
        return;
    }
    FOuter->raise();
    FOuter->activateWindow();
}

bool TFormWindow::IsActive() const {
    if (QMdiSubWindow* sub = SubWindow()) return FArea && FArea->currentSubWindow() == sub;
    return FOuter && FOuter->isActiveWindow();
}

void TFormWindow::BringToFront() {
    if (FOuter) FOuter->raise();
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FOuter) return false;
    // Qt delivers the event to the window after this filter: a form freed by its handler
    // keeps its window until the event loop is back.
    const THostDeliveryScope delivery;
    bool filtered = false;
    CatchAtHostBoundary([&] { filtered = FilterOuterEvent(event); });
    return filtered;
}

bool TFormWindow::FilterOuterEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        // The form decides through its close protocol; Qt only asks.
        event->ignore();
        FForm->Close();
        return true;
    case QEvent::Move:
    case QEvent::Resize: {
        // Runs before the window's layout resizes the client area, so the form's
        // bounds are current when the client area reports its new size.
        const QRect g = FOuter->geometry();
        FForm->WindowGeometryChanged(g.x(), g.y(), g.width(), g.height());
        break;
    }
    case QEvent::WindowStateChange:
        FForm->WindowStateChanged();
        break;
    case QEvent::WindowActivate:
        if (MainWindow()) FForm->Activated();
        break;
    case QEvent::WindowDeactivate:
        if (MainWindow()) FForm->OnDeactivate(FForm);
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// TMDIClient

TMDIClient::TMDIClient(TCustomForm* frame) : TWinControl(nullptr), FFrame(frame) {
    SetAlign(alClient);
    SetParent(frame);
}

// The base's destructor would take the window without letting go of the area's signals.
TMDIClient::~TMDIClient() {
    TMDIClient::DestroyWnd();
}

void TMDIClient::CreateWnd() {
    TWinControl::CreateWnd();
    FArea = new QMdiArea(Host());
    // A closed active child hands over to the child that had the focus before it.
    FArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    auto* layout = new QHBoxLayout(Host());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FArea);
    SetBackground(FFrame->Color());
    // A child lying partly outside can be scrolled to.
    FArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt tells of activation and focus from deep inside its own work (a sub-window being
    // destroyed, say): windows freed by the handlers wait until Qt is done.
    QObject::connect(FArea, &QMdiArea::subWindowActivated, FArea, [this](QMdiSubWindow* sub) {
        const THostDeliveryScope delivery;
        // Null when the frame's window loses the focus: the active child stays active.
        if (FQuiet) return;
        if (TCustomForm* child = ChildOf(sub)) {
            FFocusInActiveChild = true;
            CatchAtHostBoundary([this, child] { FFrame->ChildActivated(child); });
        }
    });
    QObject::connect(qApp, &QApplication::focusChanged, FArea, [this](QWidget*, QWidget* now) {
        const THostDeliveryScope delivery;
        CatchAtHostBoundary([this, now] { FocusChanged(now); });
    });
}

void TMDIClient::DestroyWnd() {
    // The area goes with the host widget, which may outlive this control for a while.
    if (FArea) {
        QObject::disconnect(FArea, &QMdiArea::subWindowActivated, FArea, nullptr);
        QObject::disconnect(qApp, &QApplication::focusChanged, FArea, nullptr);
    }
    FArea = nullptr;
    TWinControl::DestroyWnd();
}

void TMDIClient::SetBackground(TColor color) {
    if (FArea) FArea->setBackground(HostColor(color));
}

TCustomForm* TMDIClient::ChildOf(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        if (!sub || sub->mdiArea() != FArea) continue;
        for (TCustomForm* child : FFrame->FMDIChildren)
            if (child->FormWindow() && child->FormWindow()->SubWindow() == sub) return child;
        return nullptr;
    }
    return nullptr;
}

void TMDIClient::FocusChanged(QWidget* now) {
    if (!FArea || !now || FQuiet) return;
    TCustomForm* child = ChildOf(now);
    if (!child) {
        // The focus went to a control of the frame: coming back into the active child
        // activates it once more. The menu bar takes the focus while a menu is open
        // from the keyboard; that is no leaving of the child.
        if (now->window() == FArea->window() && dynamic_cast<TWindowHost*>(now))
            FFocusInActiveChild = false;
        return;
    }
    if (child != FFrame->ActiveMDIChild()) {
        FArea->setActiveSubWindow(child->FormWindow()->SubWindow()); // reports the activation
        return;
    }
    if (!FFocusInActiveChild) {
        FFocusInActiveChild = true;
        child->Activated();
    }
}

TRect CascadeBounds(int clientWidth, int clientHeight, int spacing, int n) {
    spacing = std::max(1, spacing);
    const int steps = std::max(0, clientHeight / (3 * spacing));
    const int offset = spacing * (n % (steps + 1));
    // Never smaller than a window that still shows its caption and some content.
    const int width = std::max(clientWidth - steps * spacing, 4 * spacing);
    const int height = std::max(clientHeight - steps * spacing, 3 * spacing);
    return Bounds(offset, offset, width, height);
}

int TMDIClient::CascadeSpacing(const QMdiSubWindow* sub) const {
    // The frame above the client area: caption and border. Before its first show a
    // sub-window may not have laid out its frame yet; the style knows the caption.
    if (!sub) return 0;
    const int top = sub->contentsMargins().top();
    return top > 0 ? top : sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
}

// The children that are neither hidden nor minimised, from the one focused longest ago
// to the active one, which so ends on top at the last place.
void TMDIClient::Cascade() {
    if (!FArea) return;
    std::vector<QMdiSubWindow*> order;
    for (auto it = FFrame->FMDIChildren.rbegin(); it != FFrame->FMDIChildren.rend(); ++it) {
        QMdiSubWindow* sub = (*it)->FormWindow() ? (*it)->FormWindow()->SubWindow() : nullptr;
        if (sub && !sub->isHidden() && !Minimized(sub)) order.push_back(sub);
    }
    const QSize space = FArea->viewport()->size();
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        QMdiSubWindow* sub = order[i];
        if (sub->isMaximized()) sub->showNormal();
        const TRect r = CascadeBounds(space.width(), space.height(), CascadeSpacing(sub), i);
        sub->setGeometry(ToQRect(r));
        sub->raise();
    }
}

TRect TMDIClient::NextDefaultBounds(const QMdiSubWindow* sub) {
    const QSize space = FArea ? FArea->viewport()->size() : QSize();
    return CascadeBounds(space.width(), space.height(), CascadeSpacing(sub), FDefaultPlaced++);
}

// One band per shown, not minimised child in creation order: rows for tbHorizontal,
// columns for tbVertical. A row of icons at the bottom stays free when there are any.
void TMDIClient::Tile(TTileMode mode) {
    if (!FArea) return;
    QList<QMdiSubWindow*> tiled;
    int iconHeight = 0;
    for (QMdiSubWindow* sub : FArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden()) continue;
        if (Minimized(sub))
            iconHeight = std::max(iconHeight, sub->height());
        else
            tiled.append(sub);
    }
    if (tiled.isEmpty()) return;
    QRect space = FArea->viewport()->rect();
    space.setHeight(std::max(0, space.height() - iconHeight));
    const int n = static_cast<int>(tiled.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = tiled[i];
        if (sub->isMaximized()) sub->showNormal();
        if (mode == tbHorizontal) {
            const int h = space.height() / n;
            const int top = space.top() + i * h;
            sub->setGeometry(space.left(), top, space.width(),
                             i == n - 1 ? space.bottom() + 1 - top : h);
        } else {
            const int w = space.width() / n;
            const int left = space.left() + i * w;
            sub->setGeometry(left, space.top(), i == n - 1 ? space.right() + 1 - left : w,
                             space.height());
        }
    }
}

// Lines the minimised children up from the bottom left, row above row.
void TMDIClient::ArrangeIcons() {
    if (!FArea) return;
    const QRect space = FArea->viewport()->rect();
    int x = space.left();
    int rowBottom = space.bottom() + 1;
    for (QMdiSubWindow* sub : FArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || !Minimized(sub)) continue;
        const QSize size = sub->size();
        if (x > space.left() && x + size.width() > space.right() + 1) {
            x = space.left();
            rowBottom -= size.height();
        }
        sub->move(x, rowBottom - size.height());
        x += size.width();
    }
}

// ---------------------------------------------------------------------------------------
// TCustomForm: the parts that talk to the window

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    if (!FWindow) CreateFormWindow();
    FWindow->AttachClient(Host());
}

void TCustomForm::CreateFormWindow() {
    QMdiArea* area = nullptr;
    if (FFormStyle == fsMDIChild && FMDIParent) {
        FMDIParent->FMDIClient->HandleNeeded();
        area = FMDIParent->FMDIClient->Area();
    }
    FWindow = std::make_unique<TFormWindow>(this, area);
    FWindow->SetCaption(Caption());
    FWindow->SetStayOnTop(FFormStyle == fsStayOnTop);
    // The outer window gets the frame; the client area keeps a size the description
    // gave. Only designed forms go where their bounds say.
    const QSize nc = FWindow->NonClientSize();
    const int width = FRequestedClientWidth >= 0 ? FRequestedClientWidth + nc.width() : Width();
    const int height =
        FRequestedClientHeight >= 0 ? FRequestedClientHeight + nc.height() : Height();
    FSyncingFromWindow = true;
    SetBounds(Left(), Top(), width, height);
    FSyncingFromWindow = false;
    if (FPosition == poDesigned)
        FWindow->SetGeometry(BoundsRect());
    else
        FWindow->Outer()->resize(width, height);
}

void TCustomForm::BoundsChanged() {
    if (FWindow && !FSyncingFromWindow) FWindow->SetGeometry(BoundsRect());
}

void TCustomForm::HostResized(int, int) {
    // The outer window decides the size; the client area only reports it.
    if (Host()) Host()->ReportClientSize();
}

TRect TCustomForm::ClientRect() const {
    const QSize nc = FWindow ? FWindow->NonClientSize() : QSize();
    return Rect(0, 0, std::max(0, Width() - nc.width()), std::max(0, Height() - nc.height()));
}

void TCustomForm::PaintWindow(QPainter& painter) {
    painter.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), HostColor(Color()));
}

void TCustomForm::ShowWindow(bool show) {
    if (!show) {
        if (FWindow) FWindow->Hide();
        return;
    }
    HandleNeeded();
    FWindow->Show(FWindowState);
}

void TCustomForm::ApplyColor() {
    if (FMDIClient) FMDIClient->SetBackground(Color());
}

void TCustomForm::ApplyCaption() {
    if (FWindow) FWindow->SetCaption(Caption());
}

TWindowState TCustomForm::WindowState() const {
    return FWindow && FWindow->Outer() && FWindow->Outer()->isVisible() ? FWindow->State()
                                                                        : FWindowState;
}

void TCustomForm::SetWindowState(TWindowState value) {
    FWindowState = value;
    if (FWindow && FWindow->Outer() && FWindow->Outer()->isVisible()) FWindow->SetState(value);
}

void TCustomForm::WindowStateChanged() {
    if (FWindow) FWindowState = FWindow->State();
}

void TCustomForm::SetFocus() {
    if (FFormStyle == fsMDIChild && FMDIParent && FMDIParent->ActiveMDIChild() == this) return;
    FormWindowNeeded()->Activate();
}

void TCustomForm::BringToFront() {
    if (FWindow) FWindow->BringToFront();
}

bool TCustomForm::Active() const {
    return FWindow && FWindow->IsActive();
}

TFormWindow* TCustomForm::FormWindowNeeded() {
    HandleNeeded();
    return FWindow.get();
}

void TCustomForm::Release() {
    // The guard dies with the form, so a form destroyed meanwhile is not freed twice.
    QPointer<QObject> guard(FormWindowNeeded());
    QMetaObject::invokeMethod(
        qApp,
        [guard, this] {
            if (guard) CatchAtHostBoundary([this] { Free(this); });
        },
        Qt::QueuedConnection);
}

void TCustomForm::SetMenuBarWidget(QWidget* menuBar) {
    FormWindowNeeded()->SetMenuBar(menuBar);
}

void TCustomForm::Cascade() {
    if (FMDIClient) FMDIClient->Cascade();
}

void TCustomForm::Tile() {
    if (FMDIClient) FMDIClient->Tile(FTileMode);
}

void TCustomForm::ArrangeIcons() {
    if (FMDIClient) FMDIClient->ArrangeIcons();
}

void TCustomForm::CreateMDIClient() {
    if (!FMDIClient) FMDIClient = new TMDIClient(this);
}

// ---------------------------------------------------------------------------------------
// TApplication: the host toolkit and the message loop

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "application";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    UseStdApplicationIcon();
    RegisterFormsClasses();
}

// Not the host's display name: that would be appended to every window title, and
// a maximised MDI child's frame title must read "Frame - [Child]" and nothing more.
void TApplication::SetTitle(const String& value) {
    FTitle = value;
    SetMessageBoxTitle(value);
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::HandleMessage() {
    ProcessMessages();
    if (FTerminated) return true;
    const bool done = Idle();
    // A handler that is not done is called again without waiting for events.
    if (done && !FTerminated) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done;
}
