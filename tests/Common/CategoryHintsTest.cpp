// Hints of the category control: the text and rectangle the hint query gives for
// buttons, headers and OnGetHint, and the tooltip the host shows for them.
#include "CategoryInputSupport.h"

#include "ActnList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QPixmap>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

// C0 with 3 full-width buttons, C1 collapsed with 2, C2 without buttons.
class CategoryHints : public testing::Test, public TLoggedCategoryButtons {
protected:
    // ShowHint must be on here, since the query refuses every hint without it. Category 1 is
    // folded only after its two buttons exist, which gives the header test a collapsed frame to
    // compare.
    void SetUp() override {
        Show(200, 300);
        control->SetShowHint(true);
        control->SetButtonOptions({boFullSize, boShowCaptions, boGradientFill});
        AddNamedCategories(*control, {3, 2, 0});
        Category(1)->SetCollapsed(true);
    }

    struct THint {
        bool shown = false;
        String text;
        TRect rect;
    };
    // Asks the control directly, with no Qt event and no tooltip. Each call starts from a fresh
    // THint, so text or a rectangle from an earlier query cannot pass for this one's result.
    THint HintAt(QPoint p) {
        THint h;
        h.shown = control->GetHintAt({p.x(), p.y()}, h.text, h.rect);
        return h;
    }

    // The tooltip label Qt shows, if one is visible.
    static QWidget* VisibleToolTip() {
        // Qt's tooltip label has no public class, so it is found by class name among the top-level
        // windows. A hidden label left from an earlier tooltip is skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) return w;
        return nullptr;
    }
};

} // namespace

TEST_F(CategoryHints, AButtonShowsItsHintElseItsCaptionOverItsRectangle) {
    THint h = HintAt(At(Button(0, 1)));
    EXPECT_TRUE(h.shown);
    EXPECT_EQ(h.text, "C0.B1");
    EXPECT_EQ(h.rect, control->GetItemRect(Button(0, 1)));
    Button(0, 1)->SetHint("Opens the thing");
    EXPECT_EQ(HintAt(At(Button(0, 1))).text, "Opens the thing");
}

TEST_F(CategoryHints, AHeaderShowsTheCategorysHintOverItsBandOrItsWholeFrameWhenCollapsed) {
    struct Case {
        const char* what;
        int category;
        const char* hint;
        bool headerBand;
    };
    const Case cases[] = {
        {"expanded, no hint", 0, "", true},
        {"expanded, with a hint", 0, "Tools", true},
        {"collapsed", 1, "Folded", false},
        {"without buttons", 2, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TButtonCategory* category = Category(c.category);
        // Written for every row, even when empty, because rows 0 and 1 share a category and must
        // not depend on each other's hint.
        category->SetHint(c.hint);
        const THint h = HintAt(HeaderOf(category));
        EXPECT_TRUE(h.shown);
        // An empty hint falls back to the caption: row 0 expects "C0", row 1 expects "Tools".
        EXPECT_EQ(h.text, *c.hint ? String(c.hint) : category->Caption());
        TRect frame = control->GetCategoryBounds(category, false);
        // The band has the frame's full height but is only HeaderSize wide from its left edge. A
        // collapsed category keeps the whole frame.
        if (c.headerBand) frame.Right = frame.Left + control->HeaderSize();
        EXPECT_EQ(h.rect, frame);
    }
}

TEST_F(CategoryHints, OnGetHintSuppliesTheTextAndTheRectangleStaysTheItems) {
    std::vector<std::string> asked;
    // Captured by reference, so flipping it later changes the handler's answer without installing
    // a new one.
    bool handle = true;
    control->SetOnGetHint(TCatButtonGetHint::FromFunction(
        [&](TObject*, TButtonItem* button, TButtonCategory* category, String& text, bool& handled) {
            asked.push_back(NameOf(button) + "/" + NameOf(category));
            // Set even when the handler then declines, so the later checks prove that the text of
            // an unhandled call is dropped.
            text = "from the host";
            handled = handle;
        }));
    THint h = HintAt(At(Button(0, 2)));
    EXPECT_EQ(asked, (std::vector<std::string>{"C0.B2/C0"}));
    EXPECT_EQ(h.text, "from the host");
    EXPECT_EQ(h.rect, control->GetItemRect(Button(0, 2)));
    // 20 pixels below the end of the last category, where there is neither button nor header.
    h = HintAt({50, Category(2)->EndPos() + 20});
    EXPECT_TRUE(h.shown) << "handled over no item shows the host's text";
    EXPECT_EQ(h.text, "from the host");
    handle = false;
    EXPECT_EQ(HintAt(At(Button(0, 2))).text, "C0.B2") << "not handled: the item's own";
    EXPECT_FALSE(HintAt({50, Category(2)->EndPos() + 20}).shown);
}

TEST_F(CategoryHints, AnActionsHintHookAdjustsAButtonsHint) {
    TActionList actions(nullptr);
    TAction action(nullptr);
    action.SetActionList(&actions);
    action.SetCaption("Act");
    action.SetHint("Action hint");
    action.SetOnHint(THintEvent::FromFunction([](String& hint, bool&) { hint += " (F5)"; }));
    Button(0, 0)->SetAction(&action);
    EXPECT_EQ(HintAt(At(Button(0, 0))).text, "Action hint (F5)");
    // The button belongs to the fixture's control, which outlives this test's local action and
    // list, so the link is cut before they are destroyed.
    Button(0, 0)->SetAction(nullptr);
}

TEST_F(CategoryHints, NoHintWithoutShowHintOrOverNoItem) {
    EXPECT_FALSE(HintAt({50, Category(2)->EndPos() + 20}).shown);
    control->SetShowHint(false);
    EXPECT_FALSE(HintAt(At(Button(0, 0))).shown);
}

TEST_F(CategoryHints, OnGetHintMayDeleteTheButtonItIsAskedFor) {
    // The button dies in the middle of the query and handled stays untouched, so the query goes on
    // to look for the item's own text with that button gone.
    control->SetOnGetHint(TCatButtonGetHint::FromFunction(
        [](TObject*, TButtonItem* button, TButtonCategory*, String&, bool&) { delete button; }));
    const QPoint p = At(Button(0, 2));
    const THint h = HintAt(p);
    EXPECT_EQ(Category(0)->Items()->Count(), 2);
    EXPECT_EQ(h.text, "C0") << "the category is what is left";
}

// The real path: Qt's help event reaches the host window, which asks the control and
// shows Qt's tooltip; a long caption wraps instead of running across the screen.
TEST_F(CategoryHints, TheHostShowsTheHintAsAToolTipThatWrapsLongText) {
    Widget()->show();
    const String longCaption =
        "A button whose caption goes on and on, long past any width a tooltip should have, "
        "because somebody pasted a whole paragraph of text into it and never shortened it "
        "again, so that its tooltip would be one line of well over a thousand pixels";
    Button(0, 0)->SetCaption(longCaption);
    const QPoint p = At(Button(0, 0));
    QHelpEvent help(QEvent::ToolTip, p, Widget()->mapToGlobal(p));
    // sendEvent delivers at once, so the tooltip can be checked on the next line without running
    // the event loop.
    QApplication::sendEvent(Widget(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("pasted a whole paragraph"));
    QWidget* tip = VisibleToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_LT(tip->width(), 600);
    EXPECT_GT(tip->height(), 2 * tip->fontMetrics().height()) << "several lines";
    // The picture is written only when the environment variable names a directory; unset or empty,
    // the test leaves no file.
    if (const QByteArray dir = qgetenv("QALIX_SHOTS"); !dir.isEmpty())
        tip->grab().save(QString::fromUtf8(dir) + "/category-hint.png");

    // A short hint stays one plain line.
    const QPoint q = At(Button(0, 1));
    QHelpEvent shortHelp(QEvent::ToolTip, q, Widget()->mapToGlobal(q));
    QApplication::sendEvent(Widget(), &shortHelp);
    ASSERT_TRUE(QToolTip::isVisible());
    // The long tooltip may still be up, so visibility alone proves little; the exact text shows
    // that it was replaced and that nothing was added for wrapping.
    EXPECT_EQ(QToolTip::text(), "C0.B1");
    // The tooltip belongs to the application, not to the fixture, and would otherwise stay up
    // after this test.
    QToolTip::hideText();
}
