// The Tab key moves the focus among a parent's windowed children in TabOrder, whatever
// order they were created in.
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TPanel* AddPanel(TWinControl* parent, const String& name) {
    auto* panel = new TPanel(parent->Owner() ? parent->Owner() : parent);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetBounds(0, 0, 20, 20);
    panel->SetTabStop(true);
    return panel;
}

// Shows top's window, focuses start and presses Tab count times; the names of the
// controls that have the focus after each press.
std::vector<String> TabWalk(TWinControl* top, TWinControl* start, int count) {
    QWidget* window = ControlWidget(top)->window();
    window->show();
    QApplication::setActiveWindow(window);
    start->SetFocus();
    std::vector<String> names;
    for (int i = 0; i < count; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        String name = "?";
        for (int j = 0; j < top->ComponentCount(); ++j)
            if (auto* c = dynamic_cast<TWinControl*>(top->Components(j)); c && c->Focused())
                name = c->Name();
        names.push_back(name);
    }
    return names;
}

using Names = std::vector<String>;

TEST(TabOrder, TabFollowsTabOrderNotCreationOrder) {
    TPanel top(nullptr);
    top.SetBounds(0, 0, 200, 100);
    TPanel* a = AddPanel(&top, "a");
    TPanel* b = AddPanel(&top, "b");
    TPanel* c = AddPanel(&top, "c");
    ControlWidget(&top); // windows exist before the order changes
    c->SetTabOrder(0);
    EXPECT_EQ((std::vector<int>{a->TabOrder(), b->TabOrder(), c->TabOrder()}),
              (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(TabWalk(&top, c, 3), (Names{"a", "b", "c"}));

    // A window made again keeps its place; out-of-range orders put a control last.
    a->SetBorderStyle(bsSingle);
    b->SetTabOrder(-1);
    EXPECT_EQ(b->TabOrder(), 2);
    EXPECT_EQ(TabWalk(&top, c, 3), (Names{"a", "b", "c"}));
    a->SetTabOrder(99);
    EXPECT_EQ(TabWalk(&top, c, 3), (Names{"b", "a", "c"}));
}

// A control's own children come before its next sibling.
TEST(TabOrder, NestedControlsComeBeforeTheNextSibling) {
    TPanel top(nullptr);
    top.SetBounds(0, 0, 200, 100);
    TPanel* a = AddPanel(&top, "a");
    TPanel* box = AddPanel(&top, "box");
    AddPanel(box, "inner");
    TPanel* b = AddPanel(&top, "b");
    b->SetTabOrder(0);
    box->SetTabOrder(1);
    EXPECT_EQ(a->TabOrder(), 2);
    EXPECT_EQ(TabWalk(&top, b, 4), (Names{"box", "inner", "a", "b"}));
}

// Read in creation order 2, 1, 0: placing each at once as it is read would give 1, 2, 0.
TEST(TabOrder, DescriptionOrderIsAppliedOnceAllControlsAreRead) {
    Application->Initialize();
    auto form = std::unique_ptr<TForm>(CreateForm<TForm>(nullptr));
    ReadComponentFromText(R"(object Form: TForm
  object a: TPanel
    TabStop = True
    TabOrder = 2
  end
  object b: TPanel
    TabStop = True
    TabOrder = 1
  end
  object c: TPanel
    TabStop = True
    TabOrder = 0
  end
end
)",
                          "test.form", form.get());
    auto order = [&](const char* name) {
        return dynamic_cast<TWinControl*>(form->FindComponent(name))->TabOrder();
    };
    EXPECT_EQ((std::vector<int>{order("a"), order("b"), order("c")}), (std::vector<int>{2, 1, 0}));
    form->SetBounds(0, 0, 200, 100);
    form->Show();
    auto* c = dynamic_cast<TWinControl*>(form->FindComponent("c"));
    EXPECT_EQ(TabWalk(form.get(), c, 3), (Names{"b", "a", "c"}));
}

} // namespace
