// QalixCategoryButtons as a Qt program uses it: signals through real input (clicks, keys,
// the wheel, drags, typing), editing, items by index and handle, properties and fonts.
#include "QalixCategoryButtons.h"

#include "Controls.h"
#include "HostInput.h"
#include "HostServices.h"
#include "Qalix_CategoryButtons.h"
#include "VirtualKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <set>

namespace {

// Host events go to the widget that ControlWidget returns for the engine control, not to the outer
// QalixCategoryButtons. Clicks, keys and focus in these tests are therefore all aimed at this one.
QWidget* Surface(QalixWidget* widget) {
    return ControlWidget(widget->control());
}

// Two categories: "Shapes" (Rectangle, Ellipse, Line) and "Text" (Heading, Paragraph).
class QalixCategoryButtonsTest : public ::testing::Test {
protected:
    // The window is the parent of both the layout and the widget, so nothing here is deleted by
    // hand. A test may still delete the widget itself: QObject then takes it off the window's
    // children and it is not destroyed twice.
    void SetUp() override {
        widget = new QalixCategoryButtons(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
        const int shapes = widget->addCategory("Shapes");
        for (const char* caption : {"Rectangle", "Ellipse", "Line"})
            widget->addButton(shapes, caption);
        const int text = widget->addCategory("Text");
        for (const char* caption : {"Heading", "Paragraph"})
            widget->addButton(text, caption);
        // Size and show come after the items are added and before any test asks Centre for a
        // position, so the rectangles it reads belong to a laid-out control of 200 by 300.
        window.resize(200, 300);
        window.show();
        // Keyboard focus needs an active window. Without this, QApplication::focusWidget(),
        // through which the editing test finds its editor, could be null.
        QApplication::setActiveWindow(&window);
        Surface(widget)->setFocus();
    }
    // The drag test installs CursorPos and KeyState lambdas that hold its local variables by
    // reference. They must be gone before another test runs, or they would read dead stack memory.
    void TearDown() override { ResetHostServices(); }

    // The centre of a button, or of a category's header.
    QPoint Centre(int category, int index = -1) const {
        // The rectangle is read from the engine at the time of the call, in the coordinates that
        // the input helpers take. After a move, fold or removal the point has to be asked for
        // again.
        TCategoryButtonsEx* c = widget->control();
        // An index of -1, the default, stands for the category's header; the signals use the same
        // convention for a category.
        const TRect r =
            index >= 0
                ? c->GetItemRect(static_cast<TBaseItem*>(widget->item(category, index).item()))
                : c->GetCategoryBounds(c->Categories()->Items(category), true);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    QWidget window;
    // Becomes null by itself when the widget is destroyed. The slot tests depend on this to tell a
    // deleted widget from an emptied one.
    QPointer<QalixCategoryButtons> widget;
};

// ---------------------------------------------------------------------------------------
// Signals through real input

TEST_F(QalixCategoryButtonsTest, ClickOnAButtonEmitsClickedAndSelectsIt) {
    QSignalSpy clicked(widget, &QalixCategoryButtons::clicked);
    QSignalSpy current(widget, &QalixCategoryButtons::currentChanged);
    Click(Surface(widget), Qt::LeftButton, Centre(1, 1));
    // Fatal on failure, because the next line indexes the first recorded signal.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0], (QList<QVariant>{1, 1}));
    // How often currentChanged fires during the click is left open; what counts is that the last
    // one names the clicked button.
    ASSERT_GE(current.count(), 1);
    EXPECT_EQ(current.last(), (QList<QVariant>{1, 1}));
    EXPECT_EQ(widget->caption(widget->currentItem()), "Paragraph");
}

TEST_F(QalixCategoryButtonsTest, HeaderClickFoldsAndUnfoldsTheCategory) {
    QSignalSpy collapsed(widget, &QalixCategoryButtons::categoryCollapsed);
    QSignalSpy expanded(widget, &QalixCategoryButtons::categoryExpanded);
    QSignalSpy clicked(widget, &QalixCategoryButtons::categoryClicked);
    // The point is taken once and serves both clicks: folding category 0 takes away what lies
    // below its header and leaves the header where it is.
    const QPoint header = Centre(0);
    Click(Surface(widget), Qt::LeftButton, header);
    EXPECT_TRUE(widget->isCollapsed(0));
    Click(Surface(widget), Qt::LeftButton, header);
    EXPECT_FALSE(widget->isCollapsed(0));
    ASSERT_EQ(collapsed.count(), 1);
    EXPECT_EQ(collapsed[0][0].toInt(), 0);
    EXPECT_EQ(expanded.count(), 1);
    // categoryClicked comes with both clicks, on top of the fold signal: two clicks give one
    // collapsed, one expanded and two clicked.
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(QalixCategoryButtonsTest, KeysAndWheelMoveTheSelection) {
    QSignalSpy current(widget, &QalixCategoryButtons::currentChanged);
    // The click gives the selection a known start at (0, 0); Down then leads to (0, 1) and the
    // wheel step to (0, 2).
    Click(Surface(widget), Qt::LeftButton, Centre(0, 0));
    SendKey(Surface(widget), Qt::Key_Down);
    EXPECT_EQ(current.last(), (QList<QVariant>{0, 1}));
    SendWheel(Surface(widget), Centre(0, 1), -1, Qt::ShiftModifier);
    EXPECT_EQ(current.last(), (QList<QVariant>{0, 2}));
}

TEST_F(QalixCategoryButtonsTest, HoverHighlightsAndLeavingEndsIt) {
    QSignalSpy highlighted(widget, &QalixCategoryButtons::highlighted);
    SendMouse(Surface(widget), QEvent::MouseMove, Qt::NoButton, Centre(0, 2));
    SendLeave(Surface(widget));
    ASSERT_EQ(highlighted.count(), 2);
    EXPECT_EQ(highlighted[0], (QList<QVariant>{0, 2}));
    // Leaving is reported as the pair -1, -1, so a slot can end its highlight without a signal of
    // its own.
    EXPECT_EQ(highlighted[1], (QList<QVariant>{-1, -1}));
}

TEST_F(QalixCategoryButtonsTest, TypingFiltersAndReportsTheMatches) {
    QSignalSpy filter(widget, &QalixCategoryButtons::filterChanged);
    SendText(Surface(widget), "li");
    // Each typed character filters at once: one signal for "l", one for "li".
    ASSERT_EQ(filter.count(), 2);
    EXPECT_EQ(filter.last(), (QList<QVariant>{"li", 2})); // Ellipse, Line
    EXPECT_EQ(widget->matchCount(), 2);
    SendKey(Surface(widget), Qt::Key_Escape);
    // Escape empties the filter, and with no filter all five buttons count as matches.
    EXPECT_EQ(filter.last(), (QList<QVariant>{"", 5}));
    widget->setFilterText("e");
    // Rectangle, Ellipse, Line and Heading contain an "e", Paragraph does not. The captions
    // "Shapes" and "Text" contain one too but are not counted, otherwise this would be 6.
    EXPECT_EQ(widget->property("matchCount").toInt(), 4);
}

TEST_F(QalixCategoryButtonsTest, DragsReportMovesAndCopies) {
    TPoint cursor;
    std::set<int> held;
    HostServices().CursorPos = [&] { return cursor; };
    // A held key is reported as -1, whose high bit is set, which is how the Windows key state
    // functions mark a pressed key.
    HostServices().KeyState = [&](int key) -> short { return held.count(key) ? -1 : 0; };
    auto at = [&](QPoint p) {
        // Moves the faked cursor to the screen position of the point and hands the point back. As
        // it runs while the arguments are evaluated, cursor and event already agree when the event
        // is sent.
        cursor = widget->control()->ClientToScreen({p.x(), p.y()});
        return p;
    };
    auto drag = [&](QPoint from, QPoint to, bool copy) {
        held = {VK_LBUTTON};
        if (copy) held.insert(VK_CONTROL);
        SendMouse(Surface(widget), QEvent::MouseButtonPress, Qt::LeftButton, at(from));
        DragTo(Surface(widget), at(from + QPoint(0, 8)));
        DragTo(Surface(widget), at(to));
        // The left button is up before the release event arrives, as with a real mouse, while
        // Control stays held until after it, so the drop still sees the copy key.
        held.erase(VK_LBUTTON);
        SendMouse(Surface(widget), QEvent::MouseButtonRelease, Qt::LeftButton, at(to));
        held.clear();
    };
    QSignalSpy moved(widget, &QalixCategoryButtons::buttonMoved);
    QSignalSpy copied(widget, &QalixCategoryButtons::buttonCopied);
    const QalixItem rectangle = widget->item(0, 0);
    // Four pixels above Paragraph's centre is its upper half, which means insert before it. Text
    // then holds Heading, Rectangle, Paragraph, hence the (1, 1) below.
    drag(Centre(0, 0), Centre(1, 1) - QPoint(0, 4), false); // before Paragraph
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0], (QList<QVariant>{1, 1}));
    EXPECT_EQ(widget->categoryOf(rectangle), 1); // the handle went along
    widget->setOptions(widget->options() | QalixCategoryButtons::AllowCopyingButtons);
    // Rectangle has left, so (0, 0) is now Ellipse and (0, 1) is Line. Six pixels below Line's
    // centre means insert after it, and the original stays: Ellipse, Line, Ellipse make three.
    drag(Centre(0, 0), Centre(0, 1) + QPoint(0, 6), true); // Ellipse after Line
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(widget->caption(widget->item(copied[0][0].toInt(), copied[0][1].toInt())), "Ellipse");
    EXPECT_EQ(widget->buttonCount(0), 3);
}

TEST_F(QalixCategoryButtonsTest, KeyboardMovesUndoAndAKeptArrangement) {
    widget->setOptions(widget->options() | QalixCategoryButtons::KeyboardReorder);
    QSignalSpy moved(widget, &QalixCategoryButtons::buttonMoved);
    // Line is the last button of Shapes, so Alt+Down has to cross into the next category instead
    // of swapping places within its own.
    widget->setCurrentItem(widget->item(0, 2));
    SendKey(Surface(widget), Qt::Key_Down, Qt::AltModifier); // Line, first in Text
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0], (QList<QVariant>{1, 0}));
    EXPECT_TRUE(widget->canUndo());
    widget->undo();
    EXPECT_EQ(widget->caption(widget->item(0, 2)), "Line");
    // The move is applied again before saving, so the state holds an arrangement that differs from
    // the one the items were added in.
    widget->redo();
    const QByteArray state = widget->saveState();

    // A second widget gets the same captions in the original order. Line can come first in Text
    // only through restoreState.
    QalixCategoryButtons again;
    for (const char* category : {"Shapes", "Text"})
        again.addCategory(category);
    for (const char* caption : {"Rectangle", "Ellipse", "Line"})
        again.addButton(0, caption);
    for (const char* caption : {"Heading", "Paragraph"})
        again.addButton(1, caption);
    EXPECT_TRUE(again.restoreState(state));
    EXPECT_EQ(again.caption(again.item(1, 0)), "Line");
    QString error;
    // With the last byte cut off the state must be refused, with a reason in the error text.
    EXPECT_FALSE(again.restoreState(state.left(state.size() - 1), &error));
    EXPECT_TRUE(error.contains("truncated")) << error.toStdString();
}

TEST_F(QalixCategoryButtonsTest, EditingFinishesOrIsCancelledByKey) {
    QSignalSpy finished(widget, &QalixCategoryButtons::editingFinished);
    QSignalSpy cancelled(widget, &QalixCategoryButtons::editingCancelled);
    ASSERT_TRUE(widget->editItem(0, 1));
    // The open editor is found as the focus widget, since editItem only tells whether editing
    // began.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // End puts the caret behind the last letter and drops any selection, so the "s" is appended
    // and does not replace the caption.
    SendKey(editor, Qt::Key_End);
    SendText(editor, "s");
    SendKey(editor, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0], (QList<QVariant>{0, 1, "Ellipses"}));
    EXPECT_EQ(widget->caption(widget->item(0, 1)), "Ellipses");
    // Without a button index the category's own caption is edited, and the signal then carries -1
    // as its index.
    ASSERT_TRUE(widget->editItem(1));
    SendKey(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cancelled[0], (QList<QVariant>{1, -1}));
}

// A slot that deletes the widget, or empties it, from a button's click and from the fold
// of a category.
struct SlotCase {
    const char* name;
    bool deletes;  // else it clears the items
    bool onHeader; // the fold, else the click
};

class QalixCategoryButtonsSlot : public QalixCategoryButtonsTest,
                                 public ::testing::WithParamInterface<SlotCase> {};

TEST_P(QalixCategoryButtonsSlot, SurvivesWhatTheSlotDoes) {
    const SlotCase c = GetParam();
    int calls = 0;
    auto act = [&] {
        // Counted before the null check, so a further call after the widget is gone would still
        // show up in the count.
        ++calls;
        if (!widget) return;
        if (c.deletes)
            delete widget;
        else
            widget->clear();
    };
    // The slots run directly inside the emission, so the widget is deleted or emptied while its
    // engine is still handling the mouse event. That return path is what the test exercises.
    QObject::connect(widget, &QalixCategoryButtons::clicked, act);
    QObject::connect(widget, &QalixCategoryButtons::categoryCollapsed, act);
    // One click reaches just one of the two connected signals: a header click folds category 1, a
    // button click hits Ellipse.
    Click(Surface(widget), Qt::LeftButton, c.onHeader ? Centre(1) : Centre(0, 1));
    // No event loop runs here, so objects handed to deleteLater are destroyed by this call, within
    // the test that caused it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(widget.isNull(), c.deletes);
    if (widget) EXPECT_EQ(widget->categoryCount(), 0);
}

// The last argument names each case after its name field, so a failure reads ClickDeletes and not
// a number. These names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Slots, QalixCategoryButtonsSlot,
                         ::testing::Values(SlotCase{"ClickDeletes", true, false},
                                           SlotCase{"ClickClears", false, false},
                                           SlotCase{"FoldDeletes", true, true},
                                           SlotCase{"FoldClears", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Items

TEST_F(QalixCategoryButtonsTest, HandlesFollowTheirItemsAndGoInvalidWithThem) {
    const QalixItem text = widget->item(1);
    const QalixItem heading = widget->item(1, 0);
    // Text moves to the front. Its handle then reports category 0, and -1 as button index because
    // it is a category.
    widget->moveCategory(1, 0);
    EXPECT_EQ(widget->categoryOf(text), 0);
    EXPECT_EQ(widget->indexOf(text), -1);
    widget->setData(heading, QVariant("payload"));
    widget->setToolTip(heading, "A title");
    EXPECT_EQ(widget->data(heading).toString(), "payload");
    EXPECT_EQ(widget->toolTip(heading), "A title");
    // Removes Text, which now sits at 0, and its buttons with it, so the handle of Heading goes
    // invalid as well.
    widget->removeCategory(0);
    EXPECT_FALSE(text.isValid());
    EXPECT_FALSE(heading.isValid());
    EXPECT_EQ(widget->caption(heading), QString());
    widget->setCaption(heading, "ignored"); // a no-op, not a crash
}

TEST_F(QalixCategoryButtonsTest, BadInputIsANoOpOrAnEmptyValue) {
    // 3 is one past the last button of Shapes, the value an off-by-one check would let through;
    // the others lie before the start and far beyond the end.
    for (int bad : {-1, 3, 99999}) {
        EXPECT_EQ(widget->addButton(bad, "x"), -1);
        widget->removeCategory(bad);
        widget->removeButton(0, bad);
        widget->removeButton(bad, 0);
        widget->moveButton(0, 0, bad, 0);
        widget->setCollapsed(bad, true);
        EXPECT_FALSE(widget->item(bad).isValid());
        EXPECT_FALSE(widget->editItem(bad));
    }
    EXPECT_EQ(widget->categoryCount(), 2);
    EXPECT_EQ(widget->buttonCount(0), 3);
    // A UserObject the engine side set is not mistaken for the widget's data.
    static_cast<TBaseItem*>(widget->item(0, 0).item())->SetUserObject(std::make_shared<int>(7));
    EXPECT_EQ(widget->data(widget->item(0, 0)), QVariant());
    widget->addButton(0, QString(100000, 'x'), QIcon());
    widget->addButton(0, "");
    // Grabbing paints the widget at once, so the very long and the empty caption go through layout
    // and drawing here.
    EXPECT_FALSE(widget->grab().isNull());
}

TEST_F(QalixCategoryButtonsTest, AccessibleTreeHoldsTheItemsAddedThroughTheWidget) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(Surface(widget));
    ASSERT_NE(tree, nullptr);
    QAccessibleInterface* text = nullptr;
    // The category is looked up by name, so the test does not depend on its position among the
    // children.
    for (int i = 0; i < tree->childCount() && !text; ++i)
        if (tree->child(i)->text(QAccessible::Name) == "Text") text = tree->child(i);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->childCount(), 2);
    EXPECT_EQ(text->child(0)->text(QAccessible::Name), "Heading");
}

TEST_F(QalixCategoryButtonsTest, InvokableByName) {
    int category = -1, button = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(widget, "addCategory", Q_RETURN_ARG(int, category),
                                          Q_ARG(QString, "Colours")));
    ASSERT_TRUE(QMetaObject::invokeMethod(widget, "addButton", Q_RETURN_ARG(int, button),
                                          Q_ARG(int, category), Q_ARG(QString, "Red"),
                                          Q_ARG(QIcon, QIcon())));
    // SetUp made categories 0 and 1, so the new one is 2, and its first button is 0.
    EXPECT_EQ(category, 2);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(widget->caption(widget->item(2, 0)), "Red");
}

// ---------------------------------------------------------------------------------------
// Properties, font and size

TEST_F(QalixCategoryButtonsTest, PropertiesByNameReachTheControl) {
    // setProperty returns true only for a property the class declares. A misspelt name would
    // merely create a dynamic property and return false, which the assertion catches.
    ASSERT_TRUE(widget->setProperty("flow", QVariant::fromValue(Qt::Horizontal)));
    ASSERT_TRUE(widget->setProperty("buttonWidth", 80));
    ASSERT_TRUE(widget->setProperty("selectedButtonColor", QColor(Qt::yellow)));
    ASSERT_TRUE(widget->setProperty(
        "options", QVariant::fromValue(QalixCategoryButtons::Options(
                       QalixCategoryButtons::ShowCaptions | QalixCategoryButtons::UsePlusMinus))));
    TCategoryButtonsEx* engine = widget->control();
    EXPECT_EQ(engine->ButtonFlow(), cbfHorizontal);
    EXPECT_EQ(engine->ButtonWidth(), 80);
    // TColor keeps red in the lowest byte, then green, then blue. Yellow, red and green at full,
    // is therefore 0x00FFFF, where Qt's own order would give 0xFFFF00.
    EXPECT_EQ(engine->SelectedButtonColor(), 0x00FFFF);
    EXPECT_EQ(engine->ButtonOptions(), (TCatButtonOptions{boShowCaptions, boUsePlusMinus}));
    EXPECT_EQ(widget->property("flow").value<Qt::Orientation>(), Qt::Horizontal);
}

TEST_F(QalixCategoryButtonsTest, FontChangesLayTheControlOutAgain) {
    const int headerBefore = widget->control()->CaptionHeight();
    const QSize hintBefore = widget->sizeHint();
    QFont big = widget->font();
    big.setPixelSize(22);
    widget->setFont(big);
    // A pixel size of 22 reaches the engine as -22: a negative font height means the character
    // height without the internal leading.
    EXPECT_EQ(widget->control()->Font().Height(), -22);
    EXPECT_GT(widget->control()->CaptionHeight(), headerBefore);
    // The size hint has to follow the font in both directions, or a layout would keep giving the
    // widget the room of the smaller text.
    EXPECT_GT(widget->sizeHint().width(), hintBefore.width());
    EXPECT_GT(widget->sizeHint().height(), hintBefore.height());
}

} // namespace
