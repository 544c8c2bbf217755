// Controls show hints when their parent does until they get a ShowHint of their own, in
// code, in descriptions and in the tooltip a help event brings up.
#include "ButtonGroup.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form turns hints on, Outer and Inner are silent about them and Own turns them off, so
// followers and non-followers differ in their effective value.
const char* const kDescription = R"(object Form: TForm
  ShowHint = True
  object Outer: TPanel
    object Inner: TPanel
    end
  end
  object Own: TPanel
    ShowHint = False
  end
end
)";

std::unique_ptr<TForm> ReadForm(const String& text) {
    Application->Initialize();
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentFromText(text, "test.form", form.get());
    return form;
}

// Gives null for an unknown name or a component that is not a control. The tests use the result
// unchecked, so the names must match the description.
TControl* Find(const TForm& form, const char* name) {
    return dynamic_cast<TControl*>(form.FindComponent(name));
}

TEST(ParentShowHint, FormShowHintReachesFollowersButNotOneWithItsOwn) {
    auto form = ReadForm(kDescription);
    for (const char* name : {"Outer", "Inner"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Find(*form, name)->ParentShowHint());
        EXPECT_TRUE(Find(*form, name)->ShowHint());
    }
    TControl* own = Find(*form, "Own");
    EXPECT_FALSE(own->ParentShowHint());
    EXPECT_FALSE(own->ShowHint());

    form->SetShowHint(false);
    EXPECT_FALSE(Find(*form, "Inner")->ShowHint());
    // Own starts following while the form's value is false, so the true seen below must have come
    // from the change made after that.
    own->SetParentShowHint(true);
    form->SetShowHint(true);
    EXPECT_TRUE(own->ShowHint()) << "follows again";
}

TEST(ParentShowHint, LeavingTheParentKeepsItsValueUntilOneIsSet) {
    TPanel parent(nullptr);
    parent.SetShowHint(true);
    TPanel child(nullptr);
    EXPECT_FALSE(child.ShowHint()) << "no parent yet";
    child.SetParent(&parent);
    EXPECT_TRUE(child.ShowHint());
    // The value in force at this moment, true, becomes the child's own, and the parent's change to
    // false no longer reaches it.
    child.SetParentShowHint(false);
    parent.SetShowHint(false);
    EXPECT_TRUE(child.ShowHint());
}

TEST(ParentShowHint, DescriptionsStoreOnlyAShowHintOfTheControlsOwn) {
    auto form = ReadForm(kDescription);
    const String text = WriteComponentToText(form.get());
    // Both searches must find the same place, so the text between the two objects has no ShowHint.
    // ParentShowHint contains the same letters and would be found as well.
    EXPECT_EQ(text.find("ShowHint", text.find("object Outer")),
              text.find("ShowHint", text.find("object Own")))
        << "nothing between Outer and Own:\n"
        << text;
    auto copy = ReadForm(text);
    for (const char* name : {"Outer", "Inner", "Own"}) {
        SCOPED_TRACE(name);
        // The effective value alone would not show a follower that came back with a fixed value,
        // so the source is compared too.
        EXPECT_EQ(Find(*copy, name)->ParentShowHint(), Find(*form, name)->ParentShowHint());
        EXPECT_EQ(Find(*copy, name)->ShowHint(), Find(*form, name)->ShowHint());
    }
}

// A button group on a panel: its tooltip obeys the effective ShowHint.
TEST(ParentShowHint, TheToolTipFollowsTheEffectiveValue) {
    struct Case {
        const char* Name;
        bool ParentShows;
        int Own; // -1: none of its own
        bool Shown;
    };
    const Case cases[] = {
        {"parent shows", true, -1, true},
        {"parent shows none", false, -1, false},
        {"own off", true, 0, false},
        {"own on", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPanel panel(nullptr);
        panel.SetBounds(0, 0, 200, 100);
        panel.SetShowHint(c.ParentShows);
        TButtonGroup group(nullptr);
        group.SetParent(&panel);
        group.SetBounds(0, 0, 200, 100);
        group.Items()->Add()->SetCaption(c.Name); // a tip left from a case before differs
        // For -1 nothing is set and the group keeps following the panel. 0 and 1 give it a value
        // that wins over the panel's, as in "own on", where the panel shows none.
        if (c.Own >= 0) group.SetShowHint(c.Own == 1);
        ControlWidget(&panel)->show();
        QWidget* w = ControlWidget(&group);
        const QPoint p(10, 10);
        // Sent directly, without waiting for the pointer to rest. The event needs the same point
        // twice, in the widget's and in screen coordinates.
        QHelpEvent help(QEvent::ToolTip, p, w->mapToGlobal(p));
        QApplication::sendEvent(w, &help);
        // A visible tip counts only with this case's text, because one from an earlier case may
        // still be on the screen.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == c.Name, c.Shown);
        QToolTip::hideText();
    }
}

} // namespace
