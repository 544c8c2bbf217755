#include "QalixWidget.h"

#include "Controls.h"
#include "Host.h"
#include "HostDelivery.h"
#include "QalixConvert_p.h"
#include "QalixPaletteColors_p.h"

#include <QChildEvent>
#include <QPointer>

#include <memory>
#include <stdexcept>
#include <utility>

// Follows the control through free notifications, so that a control its owner destroys
// first is not destroyed a second time.
class QalixWidget::Watcher : public TComponent {
public:
    explicit Watcher(TWinControl* control) : TComponent(nullptr), m_control(control) {
        if (m_control) m_control->FreeNotification(this);
    }
    TWinControl* Control() const { return m_control; }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == m_control) m_control = nullptr;
    }

private:
    TWinControl* m_control;
};

// Deletes the control when Qt deletes it, back in the event loop: by then no code of the
// control, nor Qt's code around the event that reached it, is running any more.
class QalixWidget::Reaper : public QObject {
public:
    explicit Reaper(std::shared_ptr<Watcher> watcher) : m_watcher(std::move(watcher)) {}
    ~Reaper() override { delete m_watcher->Control(); }

private:
    std::shared_ptr<Watcher> m_watcher;
};

QalixWidget::QalixWidget(TWinControl* control, QWidget* parent)
    : QWidget(parent), m_paletteColors(std::make_unique<QalixPaletteColors>()) {
    if (control && dynamic_cast<QalixWidget*>(control->ParentWindow()))
        throw std::invalid_argument("QalixWidget: the control is shown by another QalixWidget");
    PrepareHost();
    m_watcher = std::make_unique<Watcher>(control);
    if (!control) return;
    m_sizeHint = QSize(control->Width(), control->Height());
    control->SetParent(nullptr);
    control->SetParentWindow(this);
    control->SetBounds(0, 0, width(), height());
    control->SetFollowsDesktopPalette(true);
    setFocusProxy(ControlWidget(control));
    m_paletteColors->followDefaults([this] { return this->control(); });
    applyPalette();
}

bool QalixWidget::followsPalette() const {
    const TWinControl* c = control();
    return c && c->FollowsDesktopPalette();
}

void QalixWidget::setFollowsPalette(bool follows) {
    if (TWinControl* c = control()) c->SetFollowsDesktopPalette(follows);
    applyPalette();
}

void QalixWidget::applyPalette() {
    const QPalette current = palette();
    m_paletteColors->apply(followsPalette() ? &current : nullptr);
}

QalixWidget::~QalixWidget() {
    TWinControl* control = m_watcher->Control();
    if (!control) return;
    if (!DeliveringHostEvent() && m_emitting == 0) {
        m_watcher.reset();
        delete control;
        return;
    }
    // The control may be inside one of its handlers, or a signal of this widget, which
    // would return into a deleted object: its window leaves this widget, hidden, and the control
    // goes in the event loop once every delivery has returned (a handler may run a nested loop).
    control->Hide();
    control->SetParentWindow(nullptr);
    AfterHostEvents([watcher = std::shared_ptr<Watcher>(std::move(m_watcher))] {
        (new Reaper(watcher))->deleteLater();
    });
}

TWinControl* QalixWidget::control() const {
    return m_watcher->Control();
}

QSize QalixWidget::sizeHint() const {
    return m_sizeHint.isEmpty() ? QWidget::sizeHint() : m_sizeHint;
}

void QalixWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (TWinControl* c = control()) c->SetBounds(0, 0, width(), height());
}

void QalixWidget::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // The control's window is the only child, and the control builds it anew for some
    // changes: the focus given to this widget goes to the window there is.
    if (event->polished() && event->child()->isWidgetType())
        setFocusProxy(static_cast<QWidget*>(event->child()));
}

void QalixWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyPalette();
    if (event->type() != QEvent::FontChange) return;
    TWinControl* c = control();
    if (!c) return;
    // Only a font someone chose: Qt's default would change every figure of the control.
    if (font().resolveMask() != 0) {
        assignFont(c->Font(), font());
    } else {
        TFont standard;
        standard.SetColor(c->Font().Color());
        c->Font().Assign(&standard);
    }
    updateGeometry();
}

bool QalixWidget::emitGuarded(const std::function<void()>& emission) {
    const QPointer<QalixWidget> alive(this);
    ++m_emitting;
    emission();
    if (!alive) return false;
    --m_emitting;
    return true;
}
