// A Qt widget that shows one of our controls, so that a Qt program can put the control
// in any layout, dock widget or splitter.
#pragma once

#include "QalixExport.h"

#include <QWidget>

#include <functional>
#include <memory>

class TWinControl;
class QalixPaletteColors;

// Hosts one control and owns it: deleting the widget deletes the control, also when
// that happens inside one of the control's own event handlers (the control then goes
// in the event loop, once the handler has returned). The control fills the widget and follows its
// size; input, focus, tooltips and the control's events work as inside our forms.
// A font set on the widget (or inherited from a parent that set one) reaches the control;
// until then the control keeps its own. Needs a QApplication, whoever created it; the
// widget creates none.
// The control takes its system colours (window, face, text, highlight, ...) from the
// widget's palette, so it follows a dark desktop and palette changes; followsPalette
// false keeps the program's colours (the classic ones unless it asked for the desktop's).
// A button group's or category control's own colours (fills, edges, glass, category
// tints: those still at the engine's defaults) are computed from those system colours as
// the engine computes them from the classic ones. Colours the program sets stay as set.
class QALIX_EXPORT QalixWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool followsPalette READ followsPalette WRITE setFollowsPalette)
public:
    // Takes a control without a parent. Null gives an empty widget; a control that
    // another QalixWidget holds is refused with std::invalid_argument.
    explicit QalixWidget(TWinControl* control, QWidget* parent = nullptr);
    ~QalixWidget() override;

    // Null once the control was destroyed by its owner.
    TWinControl* control() const;
    // The control as the given class; null when it is not one, or gone.
    template <class Control> Control* control() const { return dynamic_cast<Control*>(control()); }

    //@{
    // The control takes its system colours from the widget's palette (on by default).
    bool followsPalette() const;
    void setFollowsPalette(bool follows);
    //@}

    // The size the control had when it came in.
    QSize sizeHint() const override;

protected:
    // The control follows the widget's size.
    void resizeEvent(QResizeEvent* event) override;
    // Focus given to the widget goes to the control's window, which it may build anew.
    void childEvent(QChildEvent* event) override;
    // A font set on the widget reaches the control.
    void changeEvent(QEvent* event) override;

    // Runs emission, which calls the program's slots; a slot may delete this widget, and
    // the control then goes once back in the event loop. False when the widget is gone:
    // the caller touches nothing of it any more.
    bool emitGuarded(const std::function<void()>& emission);

    // A handler for one of the control's events that calls handler while the widget lives
    // and does nothing from the moment its destruction begins: the control may outlive it
    // by a moment. Event is the engine's event type (TEvent<...>).
    template <class Event, class Handler> Event hook(Handler handler) const {
        return Event::FromFunction([alive = m_alive, handler](auto... args) {
            if (*alive) handler(args...);
        });
    }
    // Called first by the destructor of each subclass that hooks the control's events.
    void retire() { *m_alive = false; }

    // The control's own colours, which follow the palette.
    QalixPaletteColors& paletteColors() const { return *m_paletteColors; }
    // Computes the control's own colours anew, as a palette change or followsPalette does.
    void applyPalette();

private:
    class Watcher;
    class Reaper;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<QalixPaletteColors> m_paletteColors;
    QSize m_sizeHint;
    int m_emitting = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
