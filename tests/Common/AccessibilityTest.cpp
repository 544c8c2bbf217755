// The controls as assistive technology sees them, through Qt's accessibility interfaces
// on the host widget: the tree of items, names, states, rectangles, actions and events.
#include "CategoryTestSupport.h"
#include "Forms.h"
#include "HostAccessible_p.h"
#include "HostInput.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_MDIButtonGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One event sent for an item of a control, as RecordEvent saw it. The name is copied when the
// event arrives, because the item and its interface may be gone by the time a test looks, as with
// ObjectDestroyed. Tests search these records by type and name through Recorded, or count them
// directly.
struct TRecordedEvent {
    QAccessible::Event Type;
    QString Name;
    QAccessible::State Changed; // state events only
};

// RecordEvent is a plain function with no fixture to reach, so SetUp points these at the running
// test's vectors and TearDown sets them back to null.
std::vector<TRecordedEvent>* gEvents = nullptr;
std::vector<QAccessible::Event>* gWidgetEvents = nullptr;

void RecordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // The host widgets' own events (focus, show) are kept apart from the items'.
    if (iface && iface->object() && gWidgetEvents) gWidgetEvents->push_back(event->type());
    // An item's interface has no QObject behind it, while a host widget's has one. That is what
    // separates the two lists.
    if (!gEvents || !iface || iface->object()) return;
    TRecordedEvent e{event->type(), iface->text(QAccessible::Name), {}};
    // The cast is valid for this type only. changedStates marks the flags that changed, not their
    // new values: a set selected flag can mean selected or deselected.
    if (event->type() == QAccessible::StateChanged)
        e.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    gEvents->push_back(e);
}

// Listens as an assistive tool does: every event the host widgets send is recorded (the
// offscreen platform has no bridge that Qt would pass them to).
class AccessibilityTest : public ::testing::Test {
protected:
    // The vectors are in place before the observer is set, so no event finds the pointers unset.
    void SetUp() override {
        gEvents = &events;
        gWidgetEvents = &widgetEvents;
        SetHostAccessibleEventObserver(RecordEvent);
    }
    void TearDown() override {
        // The observer goes first. The controls of the derived fixtures are destroyed after
        // TearDown, and the events of their destruction are then not recorded.
        SetHostAccessibleEventObserver(nullptr);
        gEvents = nullptr;
        gWidgetEvents = nullptr;
    }

    static QAccessibleInterface* Of(TWinControl& control) {
        return QAccessible::queryAccessibleInterface(ControlWidget(&control));
    }
    // Looks through what was recorded since SetUp or the last events.clear(). The name has to
    // match the one the item had when the event was sent, not its present one.
    bool Recorded(QAccessible::Event type, const QString& name) const {
        for (const TRecordedEvent& e : events)
            if (e.Type == type && e.Name == name) return true;
        return false;
    }

    std::vector<TRecordedEvent> events;
    std::vector<QAccessible::Event> widgetEvents;
};

// The category control with three categories: two buttons (one with a hint), a folded
// one with a button, and one without buttons.
class CategoryAccessibilityTest : public AccessibilityTest {
protected:
    // The base comes first, so events sent while the control is built are recorded too. The tests
    // count on the order made here: index 0 is Tools with B0 and B1, 1 is Folded, 2 is Empty.
    void SetUp() override {
        AccessibilityTest::SetUp();
        control.SetButtonWidth(40);
        control.SetButtonHeight(20);
        TButtonCategory* tools = AddCategory(control, 2, "Tools");
        tools->SetHint("Things to work with");
        tools->Items()->Items(1)->SetHint("Cuts wood");
        AddCategory(control, 1, "Folded")->SetCollapsed(true);
        AddCategory(control, 0, "Empty");
        ShowWithClient(control, 200, 300);
        ControlWidget(&control)->show();
        root = Of(control);
        ASSERT_NE(root, nullptr);
    }
    QAccessibleInterface* Category(int c) const { return root->child(c); }
    // Looks the button up by its present place, so after an insert or a move the same numbers can
    // lead to another item.
    QAccessibleInterface* Button(int c, int b) const { return root->child(c)->child(b); }
    TButtonCategory* ModelCategory(int c) { return control.Categories()->Items(c); }

    TCategoryButtonsEx control{nullptr};
    QAccessibleInterface* root = nullptr;
};

TEST_F(CategoryAccessibilityTest, TreeOfCategoriesWithTheirButtons) {
    EXPECT_EQ(root->role(), QAccessible::Tree);
    ASSERT_EQ(root->childCount(), 3);
    struct Row {
        int Category;
        const char* Name;
        const char* Description;
        int Buttons;
        bool Expandable, Expanded;
    };
    // Expandable goes with having buttons. Folded can be expanded though it is shut; Empty has
    // nothing to unfold.
    const Row rows[] = {
        {0, "Tools", "Things to work with", 2, true, true},
        {1, "Folded", "", 1, true, false},
        {2, "Empty", "", 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QAccessibleInterface* category = Category(row.Category);
        EXPECT_EQ(category->role(), QAccessible::TreeItem);
        EXPECT_EQ(category->text(QAccessible::Name), row.Name);
        EXPECT_EQ(category->text(QAccessible::Description), row.Description);
        EXPECT_EQ(category->childCount(), row.Buttons);
        EXPECT_EQ(category->parent(), root);
        EXPECT_EQ(root->indexOfChild(category), row.Category);
        const QAccessible::State s = category->state();
        EXPECT_EQ(bool(s.expandable), row.Expandable);
        // A category without buttons is neither expanded nor collapsed: for Empty both
        // expectations come out false, though its Expanded column is false as well.
        EXPECT_EQ(bool(s.expanded), row.Expandable && row.Expanded);
        EXPECT_EQ(bool(s.collapsed), row.Expandable && !row.Expanded);
        // Both actions are offered whatever the present state, so Tools and Folded list the same
        // two names.
        const QStringList expected =
            row.Expandable ? QStringList{"expand", "collapse"} : QStringList{};
        EXPECT_EQ(category->actionInterface()->actionNames(), expected);
    }
    QAccessibleInterface* saw = Button(0, 1);
    EXPECT_EQ(saw->role(), QAccessible::Button);
    EXPECT_EQ(saw->text(QAccessible::Name), "B1");
    EXPECT_EQ(saw->text(QAccessible::Description), "Cuts wood");
    EXPECT_EQ(saw->parent(), Category(0));
    EXPECT_EQ(Category(0)->indexOfChild(saw), 1);
    EXPECT_EQ(saw->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // A button inside a folded category is not placed.
    EXPECT_TRUE(Button(1, 0)->state().invisible);
    EXPECT_FALSE(saw->state().invisible);
}

// The name is the caption, failing that the hint, failing that the place counted from 1: index 2
// in Tools becomes "Button 3 in Tools". When the category has no caption, the part after the
// number is dropped.
TEST_F(CategoryAccessibilityTest, ButtonsThatSayNothingAreNamedByTheirPlace) {
    ModelCategory(0)->Items()->Add(); // neither caption nor hint
    ModelCategory(0)->Items()->Add()->SetHint("Drills");
    ModelCategory(2)->SetCaption("");
    ModelCategory(2)->Items()->Add();
    EXPECT_EQ(Button(0, 2)->text(QAccessible::Name), "Button 3 in Tools");
    EXPECT_EQ(Button(0, 3)->text(QAccessible::Name), "Drills");
    EXPECT_EQ(Button(2, 0)->text(QAccessible::Name), "Button 1");
}

TEST_F(CategoryAccessibilityTest, InterfacesStayWithTheirItems) {
    QAccessibleInterface* saw = Button(0, 1);
    EXPECT_EQ(Button(0, 1), saw); // asked again: the same interface
    // The new button takes index 0 and pushes B1 from 1 to 2. The interface must follow its item
    // there and not stay with the index.
    ModelCategory(0)->Items()->Insert(0)->SetCaption("New");
    EXPECT_EQ(saw->text(QAccessible::Name), "B1");
    EXPECT_EQ(Category(0)->indexOfChild(saw), 2);
    EXPECT_EQ(Button(0, 2), saw);
}

TEST_F(CategoryAccessibilityTest, RectanglesAreThePaintedOnesOnScreen) {
    QWidget* host = ControlWidget(&control);
    const QPoint origin = host->mapToGlobal(QPoint(2, 2)); // inside the single border
    TButtonItem* saw = ModelCategory(0)->Items()->Items(1);
    // GetItemRect counts from inside the border, so the origin is moved by the border's 2 pixels
    // before it is added. The size 40 by 20 is the one set in SetUp.
    const TRect painted = control.GetItemRect(saw);
    EXPECT_EQ(Button(0, 1)->rect(),
              QRect(origin + QPoint(painted.Left, painted.Top), QSize(40, 20)));
    const TRect frame = control.GetCategoryBounds(ModelCategory(2), false);
    EXPECT_EQ(Category(2)->rect().topLeft(), origin + QPoint(frame.Left, frame.Top));
    // The point in the middle of a button finds it.
    const QPoint centre = Button(0, 1)->rect().center();
    // childAt goes down one level at a time: the root answers with the category, and the category
    // with the button.
    EXPECT_EQ(root->childAt(centre.x(), centre.y()), Category(0));
    EXPECT_EQ(Category(0)->childAt(centre.x(), centre.y()), Button(0, 1));
}

TEST_F(CategoryAccessibilityTest, PressClicksAndSelectsTheButton) {
    std::vector<TButtonItem*> clicked;
    control.SetOnButtonClicked(TCatButtonEvent::FromFunction(
        [&](TObject*, TButtonItem* button) { clicked.push_back(button); }));
    TButtonItem* saw = ModelCategory(0)->Items()->Items(1);
    Button(0, 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked, std::vector<TButtonItem*>{saw});
    EXPECT_EQ(control.SelectedItem(), saw);
    EXPECT_TRUE(Button(0, 1)->state().selected);
    EXPECT_TRUE(Recorded(QAccessible::Selection, "B1"));

    // The button's own handler takes precedence, as with a mouse click.
    int own = 0;
    ModelCategory(0)->Items()->Items(0)->SetOnClick(
        TNotifyEvent::FromFunction([&](TObject* sender) {
            // The sender is the control and not the button that was pressed.
            EXPECT_EQ(sender, &control);
            ++own;
        }));
    Button(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(own, 1);
    // Still the one click from the first press: the control's handler was not called for a button
    // that has its own.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(CategoryAccessibilityTest, ExpandAndCollapseActionsFoldTheCategory) {
    std::vector<String> collapses;
    // This event is raised for unfolding as well as for folding, which is why Folded appears in
    // the list after its expand action.
    control.SetOnCategoryCollapse(TCategoryCollapseEvent::FromFunction(
        [&](TObject*, TButtonCategory* category) { collapses.push_back(category->Caption()); }));
    QAccessibleInterface* tools = Category(0);
    tools->actionInterface()->doAction("collapse");
    EXPECT_TRUE(ModelCategory(0)->Collapsed());
    EXPECT_TRUE(tools->state().collapsed);
    EXPECT_TRUE(Button(0, 0)->state().invisible);
    tools->actionInterface()->doAction("collapse"); // already folded: nothing
    Category(1)->actionInterface()->doAction("expand");
    EXPECT_FALSE(ModelCategory(1)->Collapsed());
    EXPECT_TRUE(Category(1)->state().expanded);
    EXPECT_EQ(collapses, (std::vector<String>{"Tools", "Folded"}));

    // One fold or unfold changes both flags, so a single event carries the two together. Two are
    // expected: Tools folding and Folded opening. The repeated collapse adds none, and neither
    // does the fold made in SetUp.
    int expansionEvents = 0;
    for (const TRecordedEvent& e : events)
        if (e.Type == QAccessible::StateChanged && e.Changed.expanded && e.Changed.collapsed)
            ++expansionEvents;
    EXPECT_EQ(expansionEvents, 2);
}

TEST_F(CategoryAccessibilityTest, ChangesToTheItemsAreAnnounced) {
    Button(0, 1); // met by a tool: its renames are news
    ModelCategory(0)->Items()->Items(1)->SetCaption("Saw");
    EXPECT_TRUE(Recorded(QAccessible::NameChanged, "Saw"));
    ModelCategory(0)->Items()->Items(1)->SetHint("Cuts metal");
    EXPECT_TRUE(Recorded(QAccessible::DescriptionChanged, "Saw"));

    // An item is announced once it is whole, after the change that made it.
    ModelCategory(2)->Items()->Add()->SetCaption("Late");
    EXPECT_FALSE(Recorded(QAccessible::ObjectCreated, "Late"));
    // The announcement waits for the event loop, by which time the caption is set. Sent at once
    // from Add, it would have had no caption to give.
    QApplication::processEvents();
    EXPECT_TRUE(Recorded(QAccessible::ObjectCreated, "Late"));

    // A removed item's interface tells it is gone.
    Category(0);
    // Deleting the category also takes it out of the collection, so Folded moves from index 1 to
    // 0.
    delete ModelCategory(0);
    EXPECT_TRUE(Recorded(QAccessible::ObjectDestroyed, "Tools"));
    // The tree's own interface must outlive the removed item: its id still leads to the same
    // object.
    EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(root)), root);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(QAccessible::Name), "Folded");
}

TEST_F(CategoryAccessibilityTest, AFillIsAnnouncedAsOneChangeOfTheWhole) {
    // A program filling the palette: a listening tool hears of the new children once,
    // and no interface is built for each of ten thousand buttons.
    TButtonCategory* big = control.Categories()->Add();
    // The whole fill happens before events are processed, so it reaches the control's
    // announcements as one batch.
    for (int i = 0; i < 10000; ++i)
        big->Items()->Add()->SetCaption("Filled");
    QApplication::processEvents();
    EXPECT_FALSE(Recorded(QAccessible::ObjectCreated, "Filled"));
    // The reorder is sent for the host widget and therefore lands in widgetEvents. The count
    // covers everything since SetUp.
    EXPECT_EQ(std::count(widgetEvents.begin(), widgetEvents.end(), QAccessible::ObjectReorder), 1);

    // A few at a time are still announced one by one.
    big->Items()->Add()->SetCaption("Single");
    QApplication::processEvents();
    EXPECT_TRUE(Recorded(QAccessible::ObjectCreated, "Single"));
}

TEST_F(CategoryAccessibilityTest, RemovedItemsLeaveNoInterfaceBehind) {
    // Ids are kept instead of pointers, since a pointer to a removed interface may not be touched,
    // while looking up an id that is gone gives null.
    const QAccessible::Id saw = QAccessible::uniqueId(Button(0, 1));
    const QAccessible::Id tools = QAccessible::uniqueId(Category(0));
    ModelCategory(0)->Items()->Delete(1);
    EXPECT_EQ(QAccessible::accessibleInterface(saw), nullptr);
    ASSERT_NE(QAccessible::accessibleInterface(tools), nullptr);
    // Taken before Clear to check the nested case: removing a category has to remove the
    // interfaces of its buttons too.
    const QAccessible::Id first = QAccessible::uniqueId(Button(0, 0));
    control.Categories()->Clear();
    EXPECT_EQ(QAccessible::accessibleInterface(tools), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(CategoryAccessibilityTest, FocusFollowsTheKeyboard) {
    QApplication::setActiveWindow(ControlWidget(&control));
    control.SetFocus();
    // The control must really hold the focus, or the checks below would say nothing about where
    // the focus goes within it.
    ASSERT_TRUE(control.Focused());
    control.SelectItem(ModelCategory(0)->Items()->Items(0));
    EXPECT_TRUE(Recorded(QAccessible::Focus, "B0"));
    EXPECT_EQ(root->focusChild(), Button(0, 0));
    EXPECT_TRUE(Button(0, 0)->state().focused);
}

TEST_F(CategoryAccessibilityTest, AKeyboardMoveIsAnnouncedAtTheNewPlace) {
    control.SetButtonOptions(control.ButtonOptions() +
                             TCatButtonOptions{boAllowReorder, boKeyboardReorder});
    QApplication::setActiveWindow(ControlWidget(&control));
    control.SetFocus();
    control.SelectItem(ModelCategory(0)->Items()->Items(0));
    // Selecting B0 has already sent a Focus event for it. Without this the last check would pass
    // even if the move announced nothing.
    events.clear();
    // Alt+Down moves B0 from index 0 to 1. The reorder is reported on Tools, the category whose
    // children changed places, and the focus is announced again for the moved button.
    SendKey(ControlWidget(&control), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Button(0, 1)->text(QAccessible::Name), "B0");
    EXPECT_TRUE(Recorded(QAccessible::ObjectReorder, "Tools"));
    EXPECT_TRUE(Recorded(QAccessible::Focus, "B0"));
}

TEST_F(CategoryAccessibilityTest, PressWhoseHandlerDestroysTheControlEndsQuietly) {
    // On the heap because the click handler deletes it in the middle of the press.
    auto* doomed = new TCategoryButtonsEx(nullptr);
    AddCategory(*doomed, 1, "Doomed");
    ShowWithClient(*doomed, 100, 100);
    doomed->SetOnButtonClicked(
        TCatButtonEvent::FromFunction([&](TObject*, TButtonItem*) { delete doomed; }));
    QAccessibleInterface* button = Of(*doomed)->child(0)->child(0);
    // Read before the press: afterwards the control is deleted and the button pointer may not be
    // used, but the id can still be looked up.
    const QAccessible::Id id = QAccessible::uniqueId(button);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Runs what the control may have left in the event queue, so that a late announcement for it
    // would show up in this test.
    QApplication::processEvents();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// ---------------------------------------------------------------------------------------
// Button group and window bar

class ButtonGroupAccessibilityTest : public AccessibilityTest {
protected:
    void SetUp() override {
        AccessibilityTest::SetUp();
        group.SetButtonOptions({gboGroupStyle, gboShowCaptions});
        // Less a border of 2 on each side, the view is 200 by 64: two buttons of 100 across, and
        // two rows of 30 with 4 pixels to spare.
        group.SetBounds(0, 0, 204, 68); // two whole rows of two inside the border
        group.SetButtonWidth(100);
        group.SetButtonHeight(30);
        for (const char* caption : {"Open\tfile", "Save", "Close"})
            group.Items()->Add()->SetCaption(caption);
        group.Items()->Items(1)->SetHint("Writes the file");
        ControlWidget(&group)->show();
        root = Of(group);
    }

    TButtonGroupEx group{nullptr};
    QAccessibleInterface* root = nullptr;
};

TEST_F(ButtonGroupAccessibilityTest, ListOfPushButtonsNamedByEveryLine) {
    EXPECT_EQ(root->role(), QAccessible::List);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->role(), QAccessible::Button);
    // The tab in the caption separates two lines, and the name gives them with a line break
    // between.
    EXPECT_EQ(root->child(0)->text(QAccessible::Name), "Open\nfile");
    EXPECT_EQ(root->child(1)->text(QAccessible::Description), "Writes the file");
    EXPECT_TRUE(root->child(0)->state().checkable);
    EXPECT_FALSE(root->child(0)->state().checked);
    const QPoint origin = ControlWidget(&group)->mapToGlobal(QPoint(2, 2));
    // Two buttons fill the first row, so the third starts the second row at 0, 30.
    EXPECT_EQ(root->child(2)->rect(), QRect(origin + QPoint(0, 30), QSize(100, 30)));
    // The last row is out of view: a partly shown row is not painted.
    group.Items()->Add()->SetCaption("Hidden");
    group.Items()->Add()->SetCaption("Hidden too");
    EXPECT_FALSE(root->child(0)->state().offscreen);
    // The fifth button is the first of the third row, from 60 to 90, while the view ends at 64.
    EXPECT_TRUE(root->child(4)->state().offscreen);
}

TEST_F(ButtonGroupAccessibilityTest, AButtonThatSaysNothingIsNamedByItsPlace) {
    group.Items()->Add();
    // The place counts from 1, so index 3 is button 4. A group has no categories, so nothing
    // follows the number.
    EXPECT_EQ(root->child(3)->text(QAccessible::Name), "Button 4");
}

TEST_F(ButtonGroupAccessibilityTest, PressClicksThenSelectsAndChecks) {
    std::vector<int> clicked;
    group.SetOnButtonClicked(
        TGrpButtonEvent::FromFunction([&](TObject*, int index) { clicked.push_back(index); }));
    // The handler receives the index of the button. In group style the pressed button then becomes
    // both the selected and the checked one.
    root->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(group.ItemIndex(), 1);
    const QAccessible::State s = root->child(1)->state();
    EXPECT_TRUE(s.selected);
    EXPECT_TRUE(s.checked);
    EXPECT_TRUE(Recorded(QAccessible::Selection, "Save"));
}

TEST_F(ButtonGroupAccessibilityTest, HotAndRenamedButtons) {
    const TRect r = group.GetButtonRect(2);
    // The control's method is called directly with a point 3 pixels inside the third button, so no
    // real pointer is involved.
    group.MouseMove({}, r.Left + 3, r.Top + 3);
    EXPECT_TRUE(root->child(2)->state().hotTracked);
    EXPECT_FALSE(root->child(1)->state().hotTracked);
    group.Items()->Items(2)->SetCaption("Quit");
    EXPECT_TRUE(Recorded(QAccessible::NameChanged, "Quit"));
    group.Items()->Delete(2);
    // The event for the removed button carries the name it had last, not the caption from SetUp.
    EXPECT_TRUE(Recorded(QAccessible::ObjectDestroyed, "Quit"));
    EXPECT_EQ(root->childCount(), 2);
}

// One column whose third row is cut by the bottom of the view: it is not painted, so it
// is off screen like the rows below it.
TEST_F(ButtonGroupAccessibilityTest, PartlyShownRowBelowTheViewIsOffScreen) {
    // The view is 200 wide, so one button of 150 fits in a row. With 76 pixels of height, the
    // third row from 60 to 90 is cut. The assertions below make sure of this layout before the
    // states are checked.
    group.SetButtonWidth(150);
    group.SetBounds(0, 0, 204, 80);
    ASSERT_EQ(group.GetButtonRect(2).Left, 0);
    ASSERT_LT(group.GetButtonRect(2).Top, group.ClientHeight());
    ASSERT_GT(group.GetButtonRect(2).Bottom, group.ClientHeight());
    EXPECT_FALSE(root->child(1)->state().offscreen);
    EXPECT_TRUE(root->child(2)->state().offscreen);
}

// A tool keeps one selected item: the one that loses the selection is told as well.
TEST_F(ButtonGroupAccessibilityTest, MovingTheSelectionAnnouncesBothItems) {
    auto press = [this](int i) {
        root->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(1);
    // Drops the events of the first press, so the counts below cover just the move from Save to
    // Close.
    events.clear();
    press(2);
    auto selectionChanged = [this](const QString& name) {
        // The selected flag in Changed means that the selection changed in either direction, so
        // Save and Close both count. Which way each went is checked on their states afterwards.
        return std::count_if(events.begin(), events.end(), [&](const TRecordedEvent& e) {
            return e.Type == QAccessible::StateChanged && e.Name == name && e.Changed.selected;
        });
    };
    EXPECT_EQ(selectionChanged("Save"), 1);
    EXPECT_EQ(selectionChanged("Close"), 1);
    EXPECT_FALSE(root->child(1)->state().selected);
    EXPECT_TRUE(root->child(2)->state().selected);
}

TEST_F(AccessibilityTest, WindowBarNamesItsChildWindowsAndTheActiveOne) {
    Application->Initialize();
    TForm* frame = CreateForm<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 700, 500);
    frame->Show();
    auto* bar = new TMDIButtonGroup(frame);
    bar->SetParent(frame);
    bar->SetBounds(0, 0, 630, 24);
    std::vector<TForm*> children;
    for (const char* caption : {"Letter", "Invoice"}) {
        auto* child = new TForm(frame);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(caption);
        child->SetBounds(0, 0, 200, 150);
        child->CompleteCreation({});
        bar->AddButton(child, -1, "");
        children.push_back(child);
    }
    // The bar names a button after its child window, so another caption on the button itself must
    // not show up in the name.
    bar->Items()->Items(0)->SetCaption("Button text");
    QAccessibleInterface* list = Of(*bar);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Letter");
    // Invoice was opened last and is therefore the active window, so pressing Letter has something
    // to change.
    EXPECT_EQ(frame->ActiveMDIChild(), children[1]);
    EXPECT_FALSE(list->child(0)->state().active);
    EXPECT_TRUE(list->child(1)->state().active);
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Lets pending messages run before the active window is checked.
    Application->ProcessMessages();
    EXPECT_EQ(frame->ActiveMDIChild(), children[0]);
    EXPECT_TRUE(list->child(0)->state().active);
    EXPECT_TRUE(list->child(0)->state().selected);
    // The bar and the children were created with the frame as owner and go with it, so list and
    // the pointers in children must not be used after this.
    delete frame;
    Application->ProcessMessages();
}

} // namespace
