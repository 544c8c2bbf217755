// A Qt widget that shows one of our controls, so that a Qt program can put the control
// in any layout, dock widget or splitter. The only public header that includes Qt.
#pragma once

#include <QWidget>

#include <memory>

class TWinControl;

// Hosts one control and owns it: deleting the widget deletes the control, also when
// that happens inside one of the control's own event handlers (the control then goes
// in the event loop, once the handler has returned). The control fills the widget and follows its
// size; input, focus, tooltips and the control's events work as inside our forms.
// Needs a QApplication, whoever created it; the widget creates none.
class QalixWidget : public QWidget {
public:
    // Takes a control without a parent. Null gives an empty widget; a control that
    // another QalixWidget holds is refused with std::invalid_argument.
    explicit QalixWidget(TWinControl* control, QWidget* parent = nullptr);
    ~QalixWidget() override;

    // Null once the control was destroyed by its owner.
    TWinControl* control() const;
    template <class Control> Control* control() const { return dynamic_cast<Control*>(control()); }

    // The size the control had when it came in.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    class Watcher;
    class Reaper;
    std::unique_ptr<Watcher> m_watcher;
    QSize m_sizeHint;
};
