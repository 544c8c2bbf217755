// Mouse, wheel and focus input of the category control, sent through the host window's
// Qt event path; the order of events, clicks and header toggles, hot tracking and its
// repaint cost, and items removed while the control holds them.
#include "CategoryInputSupport.h"

#include "ActnList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

// Three columns of 40 x 24 buttons: C0 with 7 buttons (a short last row), C1 with 3, C2
// with none.
class CategoryMouse : public testing::Test, public TLoggedCategoryButtons {
protected:
    // Logging is switched on last, so events caused by building the categories don't appear in the
    // log that the tests compare.
    void SetUp() override {
        Show(300, 300);
        control->SetButtonWidth(40);
        // Divides the width beside the margin by three, which gives three columns whatever the
        // caption height is. With a margin of 22 the result is 278 / 3 = 92, and 278 / 92 is 3
        // again.
        control->SetButtonWidth((control->ClientWidth() - control->SideMargin()) / 3);
        ASSERT_EQ(control->ColumnCount(), 3);
        AddNamedCategories(*control, {7, 3, 0});
        LogEvents();
    }
    // Below every category.
    QPoint Outside() const { return {10, Category(2)->EndPos() + 20}; }
    // In C0's button area, on a place without a button.
    QPoint EmptyPlaceOfFirst() const {
        // Searches for the place instead of computing it, so the same helper works in both flows.
        TRect frame, buttons;
        // Subtracting the scroll offset turns the category's position into a client coordinate, as
        // mouse events need it.
        control->GetCategoryRects(Category(0), Category(0)->StartPos() - control->ScrollOffset(),
                                  frame, buttons);
        // Tries points 4 pixels apart. With seven buttons in three columns, the last row has one
        // button and leaves two free cells.
        for (int y = buttons.Top + 2; y < buttons.Bottom; y += 4)
            for (int x = buttons.Left + 2; x < buttons.Right; x += 4)
                if (!control->GetButtonAt(x, y) && control->GetCategoryAt(x, y) == Category(0))
                    return {x, y};
        // A missing place fails the test but doesn't stop it; the caller goes on with the point 0,
        // 0.
        ADD_FAILURE() << "no empty place in C0";
        return {};
    }
};

} // namespace

TEST_F(CategoryMouse, PressAndReleaseOnOneButtonFireInOrderAndClickOnce) {
    ClickAt(At(Button(0, 1)));
    // Selection happens during the press, right after the mouse-down event. The button's own event
    // waits for the release and comes between the mouse-up event and the general click.
    EXPECT_EQ(log, (Log{"down", "select:C0.B1", "up", "button:C0.B1", "click"}));
    log.clear();
    ClickAt(At(Button(0, 1)));
    EXPECT_EQ(log, (Log{"down", "up", "button:C0.B1", "click"})) << "already selected";
    // Both records last only from press to release. A remaining one could take part in the next
    // gesture.
    EXPECT_EQ(control->DownButton(), nullptr);
    EXPECT_EQ(control->DragButton(), nullptr);
}

TEST_F(CategoryMouse, PressRecordsTheDragCandidatesAndShowsTheButtonPressed) {
    const QPoint p = At(Button(0, 2));
    // The move makes the button hot before it is pressed, as with a real pointer.
    MoveTo(p);
    Press(p);
    EXPECT_EQ(control->DownButton(), Button(0, 2));
    EXPECT_EQ(control->DragButton(), Button(0, 2));
    // The origin is the exact point of the press and not the corner of the button.
    EXPECT_EQ(control->DragOrigin(), Point(p.x(), p.y()));
    EXPECT_TRUE(control->ButtonDrawState(Button(0, 2)).Contains(bdsDown));
    // A category is a candidate only where reordering is allowed.
    Release(p);
    Press(HeaderOf(Category(1)));
    EXPECT_EQ(control->DragCategory(), nullptr);
    Release(HeaderOf(Category(1)));
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boAllowReorder});
    Press(HeaderOf(Category(1)));
    EXPECT_EQ(control->DragCategory(), Category(1));
    // The release falls outside every category and must still end the drag candidate.
    Release(Outside());
    EXPECT_EQ(control->DragCategory(), nullptr);
}

TEST_F(CategoryMouse, ReleaseOnAnotherButtonClicksItsCategoryInstead) {
    Press(At(Button(0, 0)));
    Release(At(Button(0, 4)));
    // The button pressed and the one released on differ, so neither gets its click event. The
    // category under the release gets one, and the selection made by the press stays.
    EXPECT_EQ(log, (Log{"down", "select:C0.B0", "up", "category:C0", "click"}));
    EXPECT_FALSE(Category(0)->Collapsed()) << "not in the header";
}

TEST_F(CategoryMouse, ReleaseOutsideEveryCategoryOnlyClicks) {
    Press(At(Button(1, 0)));
    Release(Outside());
    // No category lies under the release, so only the general click is left.
    EXPECT_EQ(log, (Log{"down", "select:C1.B0", "up", "click"}));
}

// Each row: where the click lands, the flow, whether it toggles C0.
TEST_F(CategoryMouse, HeaderRegionTogglesCategoriesWithButtons) {
    struct Case {
        const char* name;
        TCatButtonFlow flow;
        bool emptyPlace; // the empty place after the last button, else the header
        bool toggles;
    };
    const Case cases[] = {
        {"vertical header", cbfVertical, false, true},
        {"vertical empty place", cbfVertical, true, false},
        {"horizontal header", cbfHorizontal, false, true},
        {"horizontal empty place", cbfHorizontal, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetButtonFlow(c.flow);
        // The rows share one control, so the collapse and selection of the row before are undone
        // first. Clearing the log afterwards drops the events this causes.
        Category(0)->SetCollapsed(false);
        control->SelectItem(nullptr);
        log.clear();
        const QPoint p = c.emptyPlace ? EmptyPlaceOfFirst() : HeaderOf(Category(0));
        // The two checks make sure the point found really is in C0 and on no button in the current
        // flow, since otherwise the row would test something else.
        ASSERT_EQ(control->GetButtonAt(p.x(), p.y()), nullptr);
        ASSERT_EQ(control->GetCategoryAt(p.x(), p.y()), Category(0));
        ClickAt(p);
        EXPECT_EQ(Category(0)->Collapsed(), c.toggles);
        Log expected{"down", "selectcat:C0", "up", "category:C0"};
        // The toggle comes after the category's click event and before the general click, so the
        // collapse entry has its place between the two.
        if (c.toggles) expected.push_back("collapse:C0");
        expected.push_back("click");
        EXPECT_EQ(log, expected);
    }
}

TEST_F(CategoryMouse, HeaderClicksCollapseAndExpandAlikeButNotAnEmptyCategory) {
    ClickAt(HeaderOf(Category(1)));
    EXPECT_TRUE(Category(1)->Collapsed());
    ClickAt(HeaderOf(Category(1)));
    EXPECT_FALSE(Category(1)->Collapsed());
    ClickAt(HeaderOf(Category(2)));
    EXPECT_FALSE(Category(2)->Collapsed());
    // Collapsing and expanding report the same event, so two header clicks give two entries. The
    // empty category reports its click but never toggles.
    EXPECT_EQ(std::count(log.begin(), log.end(), "collapse:C1"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "category:C2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "collapse:C2"), 0);
}

TEST_F(CategoryMouse, RightPressSelectsAndFocusesButClicksNothing) {
    // Keyboard focus needs an active window, so the window is activated first; the focus check
    // further down depends on it.
    Widget()->activateWindow();
    QApplication::setActiveWindow(Widget());
    control->SetFocusedItem(nullptr);
    ClickAt(At(Button(1, 2)), Qt::RightButton);
    // A right click gives neither a button event nor a general click, although the press selects
    // just as a left one does.
    EXPECT_EQ(log, (Log{"down", "select:C1.B2", "up"}));
    EXPECT_EQ(control->SelectedItem(), Button(1, 2));
    EXPECT_TRUE(control->Focused());
    EXPECT_EQ(control->DownButton(), nullptr) << "only a left press is recorded";
}

TEST_F(CategoryMouse, ButtonClickTakesOnClickThenActionThenTheEvent) {
    TBasicAction action(nullptr);
    std::vector<std::string> calls;
    TObject* actingComponent = nullptr;
    // Tells whether the handler was called with the control as its sender. A different sender
    // would show as a different entry in the list.
    auto own = TNotifyEvent::FromFunction([&](TObject* sender) {
        calls.push_back(sender == control.get() ? "own" : "own from elsewhere");
    });
    // The acting component is read while the action runs, because the test is about its value
    // during the call.
    action.SetOnExecute(TNotifyEvent::FromFunction([&](TObject*) {
        calls.push_back("action");
        actingComponent = action.ActionComponent();
    }));
    struct Case {
        const char* name;
        bool onClick, withAction, sameHandler, designing;
        Log expected;
    };
    // The button's own handler comes first, then the action, then the control's event, and only
    // one of them runs. A handler equal to the action's counts as the action, so that it runs
    // through the action and not as an own handler.
    const Case cases[] = {
        {"neither", false, false, false, false, {"event"}},
        {"own handler", true, false, false, false, {"own"}},
        {"action", false, true, false, false, {"action"}},
        {"own handler beside action", true, true, false, false, {"own"}},
        {"action's handler as own", true, true, true, false, {"action"}},
        {"action's handler as own, designing", true, true, true, true, {"action"}},
    };
    control->SetOnButtonClicked(
        TCatButtonEvent::FromFunction([&](TObject*, TButtonItem*) { calls.push_back("event"); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonItem* button = Button(0, 0);
        button->SetAction(c.withAction ? &action : nullptr);
        // Set after the action, so the row's handler is the one in force, whatever attaching the
        // action did to it.
        button->SetOnClick(c.onClick ? (c.sameHandler ? action.OnExecute() : own) : TNotifyEvent{});
        control->SetDesigning(c.designing);
        calls.clear();
        actingComponent = nullptr;
        control->DoItemClick(button);
        EXPECT_EQ(calls, c.expected);
        // Through the link the control acts; a direct call in design mode has no actor.
        if (c.withAction && c.sameHandler) {
            // The list entry is the same in both modes, so only the acting component shows which
            // way the call took.
            EXPECT_EQ(actingComponent, c.designing ? nullptr : control.get());
        }
    }
    // The last row leaves design mode on; it is switched off so that the control is torn down in
    // its normal state.
    control->SetDesigning(false);
}

TEST_F(CategoryMouse, HoverFiresOncePerChangeAndEndsWhenThePointerLeaves) {
    MoveTo(At(Button(0, 0)));
    EXPECT_TRUE(control->MouseTracking());
    // Still within the same button, so this move must add nothing to the log.
    MoveTo(At(Button(0, 0)) + QPoint(2, 2));
    MoveTo(At(Button(0, 1)));
    MoveTo(EmptyPlaceOfFirst());
    MoveTo(At(Button(1, 0)));
    SendLeave(Widget());
    // Five moves and a leave give five entries: the second move changes nothing, and the empty
    // place and the leave each report none.
    EXPECT_EQ(log, (Log{"hot:C0.B0", "hot:C0.B1", "hot:none", "hot:C1.B0", "hot:none"}));
    EXPECT_EQ(control->HotButton(), nullptr);
    EXPECT_FALSE(control->MouseTracking());
    // A second leave without a move in between is not reported.
    SendLeave(Widget());
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(CategoryMouse, ANewWindowAsksForTheLeaveNotificationAgain) {
    MoveTo(At(Button(0, 0)));
    // The request to be told of the leave belongs to the old window. If the control kept its
    // tracking flag, it would not ask the new one, and the button would stay hot.
    control->SetBorderStyle(bsSingle); // recreates the window
    MoveTo(At(Button(0, 1)));
    // Widget is called again here, since the window from before the style change no longer exists.
    SendLeave(Widget());
    EXPECT_EQ(control->HotButton(), nullptr);
    EXPECT_EQ(log.back(), "hot:none");
}

TEST_F(CategoryMouse, HoverRepaintsOnlyTheTwoButtons) {
    MoveTo(At(Button(0, 0)));
    control->ClearRecords();
    MoveTo(At(Button(0, 4)));
    EXPECT_EQ(control->fullRepaints, 0);
    // The button losing the highlight comes first, then the one gaining it. Nothing else may be
    // invalidated, or each pointer move would cost more painting.
    EXPECT_EQ(control->rects, (std::vector<TRect>{control->GetItemRect(Button(0, 0)),
                                                  control->GetItemRect(Button(0, 4))}));
}

TEST_F(CategoryMouse, SelectionRepaintsTheItemsConcernedAndFocusMovesRepaintAll) {
    control->SelectItem(Button(0, 0));
    control->ClearRecords();
    control->SelectItem(nullptr);
    EXPECT_EQ(control->FocusedItem(), Button(0, 0)) << "none clears only the selection";
    EXPECT_EQ(control->fullRepaints, 0);
    ASSERT_FALSE(control->rects.empty());
    // The number of rectangles is left open, but none may lie outside the one button concerned.
    for (const TRect& r : control->rects)
        EXPECT_EQ(r, control->GetItemRect(Button(0, 0)));
    log.clear();
    control->SelectItem(Button(0, 0));
    control->SelectItem(Button(0, 0));
    EXPECT_EQ(std::count(log.begin(), log.end(), "select:C0.B0"), 1) << "the same item again";
    control->ClearRecords();
    control->SetFocusedItem(Button(1, 0));
    // Moving the focus to another item goes through a single full repaint and not through the
    // rectangles of the two items.
    EXPECT_EQ(control->fullRepaints, 1);
}

// A collapsed category's frame shows the selection of one of its hidden buttons, so the
// frame is repainted when such a button gains or loses the selection.
TEST_F(CategoryMouse, SelectingAHiddenButtonRepaintsItsCollapsedCategory) {
    Category(1)->SetCollapsed(true);
    const TRect frame = control->GetCategoryBounds(Category(1), false);
    // The first pass selects the hidden button, the second clears the selection. The casts give
    // both list entries the same pointer type.
    for (TBaseItem* item :
         {static_cast<TBaseItem*>(Button(1, 1)), static_cast<TBaseItem*>(nullptr)}) {
        SCOPED_TRACE(NameOf(item));
        control->ClearRecords();
        control->SelectItem(item);
        // Looks for the frame among the rectangles, so further repaints beside it are allowed.
        EXPECT_NE(std::find(control->rects.begin(), control->rects.end(), frame),
                  control->rects.end());
    }
}

// A category handed to the item click runs OnCategoryClicked, as a click on it does.
TEST_F(CategoryMouse, ItemClickOfACategoryFiresOnCategoryClicked) {
    control->DoItemClick(Category(1));
    EXPECT_EQ(log, (Log{"category:C1"}));
}

TEST_F(CategoryMouse, FocusInAndOutRepaintTheFocusedItem) {
    control->SelectItem(Button(1, 1));
    // Leaves the button focused but not selected, so the repaints below come from the focus alone.
    control->SelectItem(nullptr);
    control->ClearRecords();
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(Widget(), &in);
    QCoreApplication::sendEvent(Widget(), &out);
    const TRect r = control->GetItemRect(Button(1, 1));
    // One rectangle for gaining the focus and one for losing it.
    EXPECT_EQ(control->rects, (std::vector<TRect>{r, r}));
}

// ---------------------------------------------------------------------------------------
// Wheel

namespace {

// Forty buttons in one column of a short view: there is a scroll range.
class CategoryWheel : public testing::Test, public TLoggedCategoryButtons {
protected:
    void SetUp() override {
        Show(200, 120);
        // Full-size buttons take a row each, which makes the content much longer than the view.
        // The empty C1 and the collapsed C3 are there for the selection test to pass over.
        control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boFullSize});
        AddNamedCategories(*control, {2, 0, 3, 2, 30});
        Category(3)->SetCollapsed(true);
        ASSERT_GT(control->ScrollMax(), 0);
        LogEvents();
    }
    // Negative notches turn the wheel towards the user, which scrolls down or selects forwards.
    void Wheel(int notches, Qt::KeyboardModifiers modifiers = {}) {
        SendWheel(Widget(), {20, 20}, notches, modifiers);
    }
};

} // namespace

TEST_F(CategoryWheel, ScrollsByLineOrByPageWithCtrl) {
    Wheel(-1);
    EXPECT_EQ(control->ScrollPos(), 1);
    Wheel(1);
    EXPECT_EQ(control->ScrollPos(), 0);
    Wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(control->ScrollPos(), control->PageSize());
    Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(control->ScrollPos(), 0);
    // Reporting the wheel as handled even when nothing moves keeps it from being passed on to the
    // parent.
    EXPECT_TRUE(control->DoMouseWheelUp({}, Point(0, 0))) << "handled also at the top";
}

TEST_F(CategoryWheel, EndsHotTrackingWithoutAnEvent) {
    MoveTo(At(Button(0, 0)));
    log.clear();
    Wheel(-1);
    // The content moved under a resting pointer, so the old hot button may no longer be below it.
    EXPECT_EQ(control->HotButton(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(CategoryWheel, ShiftSelectsAcrossCategoriesAndStopsAtTheEnds) {
    control->SelectItem(Button(0, 0));
    log.clear();
    // After C0.B1 the step skips the empty C1, and after C2.B2 the collapsed C3.
    const Log forward{"C0.B1", "C2.B0", "C2.B1", "C2.B2", "C4.B0"};
    for (const std::string& expected : forward) {
        Wheel(-1, Qt::ShiftModifier);
        EXPECT_EQ(NameOf(control->SelectedItem()), expected) << "empty and collapsed passed over";
    }
    control->SelectItem(Button(0, 1));
    Wheel(1, Qt::ShiftModifier);
    Wheel(1, Qt::ShiftModifier);
    EXPECT_EQ(control->SelectedItem(), Button(0, 0)) << "no wrap-around";
    // The wheel steps from button to button, so a selected category gives it no starting point,
    // and the selection must not jump.
    control->SelectItem(Category(1));
    Wheel(-1, Qt::ShiftModifier);
    EXPECT_EQ(control->SelectedItem(), Category(1)) << "a selected category stays";
}

// A wheel handler that reports the wheel handled keeps the view where it is; one that
// does not lets it scroll.
TEST_F(CategoryWheel, HandlersThatHandleTheWheelStopTheScroll) {
    // A pointer to the event member lets one loop test both events. Position 2 leaves room for a
    // step either way: 1 after up, 3 after down.
    const struct {
        const char* name;
        TMouseWheelUpDownEvent TRecordingCategoryButtons::*event;
        int notches, step;
    } cases[] = {
        {"up", &TRecordingCategoryButtons::OnMouseWheelUp, 1, -1},
        {"down", &TRecordingCategoryButtons::OnMouseWheelDown, -1, 1},
    };
    for (const auto& c : cases) {
        for (const bool handles : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (handles ? " handled" : " passed on"));
            control->ScrollBy(SB_THUMBPOSITION, 2);
            // The handler refers to calls and handles, which end with this pass, so it is removed
            // again before the next one.
            int calls = 0;
            (*control).*c.event = TMouseWheelUpDownEvent::FromFunction(
                [&](TObject*, TShiftState, TPoint, bool& handled) {
                    ++calls;
                    handled = handles;
                });
            Wheel(c.notches);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(control->ScrollPos(), handles ? 2 : 2 + c.step);
            (*control).*c.event = {};
        }
    }
}

// The fixture class is used as a plain object here, because this test needs a view high enough for
// its three buttons and thus no scroll range.
TEST(CategoryWheelWithoutRange, DoesNothingButReportsHandled) {
    TLoggedCategoryButtons fixture;
    fixture.Show(200, 300);
    AddNamedCategories(*fixture.control, {3});
    fixture.LogEvents();
    SendWheel(fixture.Widget(), {20, 20}, -1);
    EXPECT_EQ(fixture.control->ScrollPos(), 0);
    EXPECT_TRUE(fixture.control->DoMouseWheelDown({}, Point(0, 0)));
    EXPECT_TRUE(fixture.log.empty());
}

// ---------------------------------------------------------------------------------------
// Items leaving their collections while the control holds them

TEST_F(CategoryMouse, RemovedItemsAreForgottenWhereverTheyWereHeld) {
    MoveTo(At(Button(0, 3)));
    // Moving and pressing fills all the references at once: hot, down, drag, selected and focused.
    Press(At(Button(0, 3)));
    ASSERT_EQ(control->HotButton(), Button(0, 3));
    ASSERT_EQ(control->SelectedItem(), Button(0, 3));
    log.clear();
    Category(0)->Items()->Delete(3);
    EXPECT_EQ(control->HotButton(), nullptr);
    EXPECT_EQ(control->DownButton(), nullptr);
    EXPECT_EQ(control->DragButton(), nullptr);
    EXPECT_EQ(control->SelectedItem(), nullptr);
    EXPECT_EQ(control->FocusedItem(), nullptr);
    // The lost selection is reported once, while the lost hot button is dropped without an event.
    EXPECT_EQ(log, Log{"select:none"});
    // After the deletion index 3 is the former C0.B4. A release there must not count as a click on
    // it, as the press was on the button that has gone.
    Release(At(Button(0, 3)));
    EXPECT_EQ(std::count(log.begin(), log.end(), "button:C0.B4"), 0)
        << "the button now under the pointer was not pressed";

    control->SelectItem(Category(1));
    control->Categories()->Delete(1);
    EXPECT_EQ(control->SelectedItem(), nullptr);
    EXPECT_EQ(control->FocusedItem(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Handlers that change the model or destroy the control

namespace {

// The three acts grow in effect: one item goes, then all items, then the control itself together
// with its window.
enum THostileAct { DeleteButton, ClearCategories, DestroyParent };

// Whether item is none or still one of the control's items; compares addresses only.
bool NoneOrPresent(TCategoryButtonsEx* control, const TBaseItem* item) {
    if (!item) return true;
    TButtonCategories* categories = control->Categories();
    for (int c = 0; c < categories->Count(); ++c) {
        TButtonCategory* category = categories->Items(c);
        if (category == item) return true;
        for (int b = 0; b < category->Items()->Count(); ++b)
            if (category->Items()->Items(b) == item) return true;
    }
    return false;
}

// A control inside a parent window that owns it.
class CategoryHostile : public testing::Test {
protected:
    // The control has the parent as its owner, so deleting the parent deletes the control too, and
    // the test must not delete it separately.
    TCustomControl* parent = new TCustomControl(nullptr);
    TCategoryButtonsEx* control = new TCategoryButtonsEx(parent);

    void SetUp() override {
        parent->SetBounds(0, 0, 320, 320);
        control->SetParent(parent);
        control->SetBorderStyle(bsNone);
        control->SetBounds(0, 0, 300, 300);
        parent->HandleNeeded();
        AddNamedCategories(*control, {4, 2});
    }
    // Also runs after a handler has destroyed the parent; the pointer is null then, and deleting
    // null does nothing.
    void TearDown() override { delete parent; }

    // What the handler does; afterwards the control, if still there, holds nothing removed.
    std::function<void()> Act(THostileAct act) {
        // Once: deleting the selected button reports a selection change of its own.
        return [this, act, done = std::make_shared<bool>(false)] {
            if (std::exchange(*done, true)) return;
            if (act == DeleteButton && control->Categories()->Count() > 0 &&
                control->Categories()->Items(0)->Items()->Count() > 0)
                control->Categories()->Items(0)->Items()->Delete(0);
            if (act == ClearCategories) control->Categories()->Clear();
            if (act == DestroyParent && parent) {
                // Setting the pointer to null afterwards keeps TearDown from deleting the parent
                // twice, and tells the test which branch of checks applies.
                delete parent;
                parent = nullptr;
            }
        };
    }
};

} // namespace

TEST_F(CategoryHostile, HandlersMayRemoveItemsOrDestroyTheParent) {
    const char* events[] = {"OnButtonClicked", "OnCategoryClicked", "OnSelectedItemChange",
                            "OnHotButton", "OnMouseUp"};
    for (const char* event : events)
        for (THostileAct act : {DeleteButton, ClearCategories, DestroyParent}) {
            SCOPED_TRACE(std::string(event) + " act " + std::to_string(act));
            // The five events and three acts give fifteen combinations, each on a fresh parent and
            // control, since an act may have destroyed the ones before.
            TearDown();
            parent = new TCustomControl(nullptr);
            control = new TCategoryButtonsEx(parent);
            SetUp();
            const std::function<void()> hostile = Act(act);
            const std::string e = event;
            if (e == "OnButtonClicked")
                control->SetOnButtonClicked(TCatButtonEvent::FromFunction(
                    [hostile](TObject*, TButtonItem*) { hostile(); }));
            if (e == "OnCategoryClicked")
                control->SetOnCategoryClicked(TCatButtonCategoryEvent::FromFunction(
                    [hostile](TObject*, TButtonCategory*) { hostile(); }));
            if (e == "OnSelectedItemChange")
                control->SetOnSelectedItemChange(TCatButtonEvent::FromFunction(
                    [hostile](TObject*, TButtonItem*) { hostile(); }));
            if (e == "OnHotButton")
                control->SetOnHotButton(TCatButtonEvent::FromFunction(
                    [hostile](TObject*, TButtonItem*) { hostile(); }));
            if (e == "OnMouseUp")
                control->OnMouseUp = TMouseEvent::FromFunction(
                    [hostile](TObject*, TMouseButton, TShiftState, int, int) { hostile(); });
            // The window and the two points are read before any input, because the first event may
            // already remove the items or the control.
            QWidget* widget = ControlWidget(control);
            const QPoint onButton =
                Centre(control->GetItemRect(control->Categories()->Items(0)->Items()->Items(0)));
            const TRect header = control->GetCategoryBounds(control->Categories()->Items(1), true);
            // A hover, a button click and a header click, each while the window lasts.
            QPointer<QWidget> alive(widget);
            // This hover may already run the act. The pointer turns null when the window is
            // destroyed, so later events are sent only while there is one to receive them.
            SendMouse(widget, QEvent::MouseMove, Qt::NoButton, onButton);
            for (QPoint p : {onButton, QPoint(header.Left + 3, header.Top + 3)})
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    if (alive) SendMouse(widget, type, Qt::LeftButton, p);
            if (parent) {
                // The parent survived, so the control must have too, and whatever it still refers
                // to must be among the items that are left.
                EXPECT_TRUE(alive);
                const std::vector<const TBaseItem*> held{
                    control->HotButton(), control->SelectedItem(), control->FocusedItem(),
                    control->DragButton()};
                for (const TBaseItem* item : held)
                    EXPECT_TRUE(NoneOrPresent(control, item));
                EXPECT_EQ(control->DownButton(), nullptr);
            } else {
                // Destroying the window is put off until the event loop runs, so until then input
                // can still reach a window whose control has gone.
                QCoreApplication::processEvents(); // the window goes once the loop is back
                EXPECT_FALSE(alive);
            }
        }
}

TEST_F(CategoryHostile, KeyAndWheelHandlersMayDestroyTheParent) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> send;
    };
    const Case cases[] = {
        {"Enter clicks", [](QWidget* w) { SendKey(w, Qt::Key_Return); }},
        {"Right selects", [](QWidget* w) { SendKey(w, Qt::Key_Right); }},
        {"Shift+wheel selects",
         [](QWidget* w) {
             SendWheel(w, {5, 5}, -2, Qt::ShiftModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        parent = new TCustomControl(nullptr);
        control = new TCategoryButtonsEx(parent);
        SetUp();
        // Made before the handlers are attached, so this selection doesn't trigger the act. It
        // also gives each input a button to click or to start from.
        control->SelectItem(control->Categories()->Items(0)->Items()->Items(0));
        // One shared act serves both events, so it doesn't matter which of them the key or the
        // wheel raises first.
        const std::function<void()> hostile = Act(DestroyParent);
        control->SetOnButtonClicked(
            TCatButtonEvent::FromFunction([hostile](TObject*, TButtonItem*) { hostile(); }));
        control->SetOnSelectedItemChange(
            TCatButtonEvent::FromFunction([hostile](TObject*, TButtonItem*) { hostile(); }));
        QPointer<QWidget> alive(ControlWidget(control));
        c.send(alive);
        QCoreApplication::processEvents(); // the window goes once the loop is back
        EXPECT_FALSE(alive);
        // Shows that the handler really ran. Without this, an input that raised no event could be
        // mistaken for one that was survived.
        EXPECT_EQ(parent, nullptr);
    }
}
