// A category control shown without border (client and widget coordinates agree) that
// logs its events, and input sent to it through the host window's Qt event path.
#pragma once

#include "CategoryTestSupport.h"
#include "HostInput.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// A null item becomes "none", so logs and expected results can name the absence of an item as
// plain text.
inline std::string NameOf(const TBaseItem* item) {
    return item ? item->Caption() : "none";
}

// Categories "C0", "C1", ... with buttons "C0.B0", ...; counts[i] buttons in category i.
inline void AddNamedCategories(TCategoryButtonsEx& control, const std::vector<int>& counts) {
    for (size_t c = 0; c < counts.size(); ++c) {
        const String name = "C" + IntToStr(static_cast<int>(c));
        TButtonCategory* category = control.Categories()->Add();
        category->SetCaption(name);
        for (int b = 0; b < counts[c]; ++b)
            category->Items()->Add()->SetCaption(name + ".B" + IntToStr(b));
    }
}

// Integer halves: a rectangle from 3 to 27 has its centre at 15, which lies inside it.
inline QPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

class TLoggedCategoryButtons {
public:
    // Created with a null owner, so this pointer is what destroys the control.
    std::unique_ptr<TRecordingCategoryButtons> control =
        std::make_unique<TRecordingCategoryButtons>(nullptr);
    std::vector<std::string> log;

    // Logs every event of the control as "event:item".
    void LogEvents() {
        TRecordingCategoryButtons& c = *control;
        // Every handler below goes through this lambda, which holds the address of this object.
        // The object must therefore stay where it is once LogEvents has run, or the handlers would
        // write to a log that has moved.
        auto add = [this](std::string entry) { log.push_back(std::move(entry)); };
        c.OnMouseDown = TMouseEvent::FromFunction(
            [add](TObject*, TMouseButton, TShiftState, int, int) { add("down"); });
        c.OnMouseUp = TMouseEvent::FromFunction(
            [add](TObject*, TMouseButton, TShiftState, int, int) { add("up"); });
        c.OnClick = TNotifyEvent::FromFunction([add](TObject*) { add("click"); });
        // Builds a handler that logs "name:caption". The name is kept as a bare pointer, so pass
        // string literals, which outlive the handler.
        auto button = [add](const char* name) {
            return TCatButtonEvent::FromFunction([add, name](TObject*, TButtonItem* b) {
                add(std::string(name) + ":" + NameOf(b));
            });
        };
        auto category = [add](const char* name) {
            return TCatButtonCategoryEvent::FromFunction([add, name](TObject*, TButtonCategory* b) {
                add(std::string(name) + ":" + NameOf(b));
            });
        };
        c.SetOnSelectedItemChange(button("select"));
        c.SetOnButtonClicked(button("button"));
        c.SetOnHotButton(button("hot"));
        c.SetOnSelectedCategoryChange(category("selectcat"));
        c.SetOnCategoryClicked(category("category"));
        // The entry does not tell folding from unfolding: expanding C1 also logs "collapse:C1".
        // Check Collapsed() where the direction matters.
        c.SetOnCategoryCollapse(TCategoryCollapseEvent::FromFunction(
            [add](TObject*, TButtonCategory* b) { add("collapse:" + NameOf(b)); }));
    }

    // Call this before sending input or relying on the client size. HandleNeeded creates the
    // window that the input methods address through Widget(), and by then the border is off and
    // the size is set.
    void Show(int width, int height) {
        control->SetBorderStyle(bsNone);
        control->SetBounds(0, 0, width, height);
        control->HandleNeeded();
    }

    QWidget* Widget() const { return ControlWidget(control.get()); }
    TButtonCategory* Category(int index) const { return control->Categories()->Items(index); }
    TButtonItem* Button(int category, int index) const {
        return Category(category)->Items()->Items(index);
    }
    // Takes a button or a category. The point is worked out at the time of the call, so ask again
    // after anything that moves the layout.
    QPoint At(const TBaseItem* item) const { return Centre(control->GetItemRect(item)); }
    // Inside the header band, near its start.
    QPoint HeaderOf(const TButtonCategory* category) const {
        // Three pixels in from the top left corner: bounds starting at (0, 40) give (3, 43).
        const TRect r = control->GetCategoryBounds(category, true);
        return {r.Left + 3, r.Top + 3};
    }

    // Press and Release are separate so that a test can move the pointer or look at the control
    // between them; ClickAt does both.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        SendMouse(Widget(), QEvent::MouseButtonPress, b, p);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        SendMouse(Widget(), QEvent::MouseButtonRelease, b, p);
    }
    void ClickAt(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Click(Widget(), b, p); }
    void MoveTo(QPoint p) { SendMouse(Widget(), QEvent::MouseMove, Qt::NoButton, p); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { SendKey(Widget(), key, modifiers); }
};
