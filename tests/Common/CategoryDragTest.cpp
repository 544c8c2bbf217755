// Drag and drop of the category control: drags begun through the host window's event
// path and run by the platform's drag manager, with the pointer, keys and clock replaced
// so that edge scrolling runs without waiting.
#include "CategoryInputSupport.h"

#include "DragDrop.h"
#include "HostServices.h"
#include "Qalix_DragCopyCursor.h"
#include "SysUtils.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using Log = std::vector<std::string>;

namespace {

// Distance in pixels that the control is told to treat as the start of a drag. DragAndDrop's first
// move is exactly this long, the shortest that counts.
constexpr int kThreshold = 4;

// Captions in item order. Buttons are named after the place they were created in, so "C0.B0" found
// third shows both where it came from and where it went.
std::vector<std::string> Captions(const TButtonCategory* category) {
    std::vector<std::string> names;
    for (int i = 0; i < category->Items()->Count(); ++i)
        names.push_back(category->Items()->Items(i)->Caption());
    return names;
}

std::vector<std::string> CategoryOrder(const TCategoryButtonsEx& control) {
    std::vector<std::string> names;
    for (int i = 0; i < control.Categories()->Count(); ++i)
        names.push_back(control.Categories()->Items(i)->Caption());
    return names;
}

// One column of full-width buttons; reordering allowed. The pointer, the held keys and
// the clock are the test's.
class CategoryDrag : public testing::Test, public TLoggedCategoryButtons {
protected:
    void SetUp() override {
        // The replaced services capture this fixture, so they must not outlive it: TearDown puts
        // the platform's own back.
        HostServices().CursorPos = [this] { return cursor; };
        HostServices().DragThreshold = [] { return kThreshold; };
        // -1 sets every bit of the short, so a held key reads as down whether the caller tests the
        // sign or the high bit; 0 is a key that is up.
        HostServices().KeyState = [this](int key) -> short { return held.count(key) ? -1 : 0; };
        HostServices().TickCount = [this] { return clock; };
        // Nothing waits. The request is recorded, the clock jumps by the same amount, and then the
        // hook runs, so a hook that reads sleeps.size() already counts the sleep it is called
        // from.
        HostServices().Sleep = [this](uint32_t ms) {
            sleeps.push_back(ms);
            clock += ms;
            if (onSleep) onSleep();
        };
        control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boFullSize, boShowCaptions});
        Show(200, 400);
        control->Show();
        QApplication::processEvents();
        LogEvents();
        // Entries read "reorder:button:from>to", so a move within one category shows up as
        // "reorder:C0.B0:C0>C0".
        control->SetOnReorderButton(TCatButtonReorderEvent::FromFunction(
            [this](TObject*, TButtonItem* b, TButtonCategory* from, TButtonCategory* to) {
                log.push_back("reorder:" + NameOf(b) + ":" + NameOf(from) + ">" + NameOf(to));
            }));
        // The entry reads the category and index of the copy itself, so the copy must already be
        // in its place when the event fires: "copy:C0.B0>C1@1" is index 1 of C1.
        control->SetOnCopyButton(
            TCatButtonCopyEvent::FromFunction([this](TObject*, TButtonItem* b, TButtonItem* c) {
                log.push_back("copy:" + NameOf(b) + ">" + NameOf(c->Category()) + "@" +
                              IntToStr(c->Index()));
            }));
        control->SetOnReorderCategory(TCategoryReorderEvent::FromFunction(
            [this](TObject*, TButtonCategory* c, TButtonCategory* t) {
                log.push_back("reordercat:" + NameOf(c) + ">" + NameOf(t));
            }));
    }
    void TearDown() override {
        // A test may stop at a failed ASSERT with a drag still running. The drag is ended while
        // the control and the replaced services still exist, then the control goes, and the
        // services come last.
        DragCancel();
        control.reset();
        ResetHostServices();
    }

    // Takes client coordinates and stores screen coordinates, as CursorPos must return them. Once
    // a test has destroyed the control there is nothing to convert with, and the pointer stays
    // where it was.
    void PointTo(QPoint p) { cursor = control ? control->ClientToScreen({p.x(), p.y()}) : cursor; }
    // A left press and moves with the button held, as the window system sends them.
    void PressAt(QPoint p) {
        PointTo(p);
        // Pointer and key state are set before the event is sent, so code that asks the host
        // during the press finds the button down at the right place. DragAt and ReleaseAt keep the
        // same order.
        held.insert(VK_LBUTTON);
        Press(p);
    }
    void DragAt(QPoint p) {
        PointTo(p);
        DragTo(Widget(), p);
    }
    void ReleaseAt(QPoint p) {
        PointTo(p);
        // The key goes up before the release is sent, so the handlers of the release already see
        // the button as up.
        held.erase(VK_LBUTTON);
        Release(p);
    }
    // Press, a move past the threshold, the move to the target and the release.
    void DragAndDrop(QPoint from, QPoint to) {
        // Both points are passed by value and worked out before the press, so a layout change
        // during the drag does not shift the target.
        PressAt(from);
        DragAt(from + QPoint(0, kThreshold));
        DragAt(to);
        ReleaseAt(to);
    }
    // Three pixels inside the top edge, on the vertical centre line. The item must be more than 6
    // pixels high for this to lie in its upper half.
    QPoint UpperHalf(const TBaseItem* item) const {
        const TRect r = control->GetItemRect(item);
        return {(r.Left + r.Right) / 2, r.Top + 3};
    }
    QPoint LowerHalf(const TBaseItem* item) const {
        const TRect r = control->GetItemRect(item);
        return {(r.Left + r.Right) / 2, r.Bottom - 3};
    }
    // Below the last category, inside the client area.
    QPoint BelowAll() const {
        // Needs at least one category, since it measures from the end of the last one.
        const TButtonCategories* c = control->Categories();
        return {20, c->Items(c->Count() - 1)->EndPos() + 10};
    }
    // Calls the control's DragOver directly, past the drag manager, so a press that names the
    // dragged button is enough and no drag has to run. The answer starts as false, so true can
    // only come from the control. The insert marks are set along the way, and tests read them
    // afterwards.
    bool OverAccepts(QPoint p) {
        bool accept = false;
        control->DragOver(control.get(), p.x(), p.y(), dsDragMove, accept);
        return accept;
    }
    // Order is top, bottom, left, right. Tests compare the list with four nulls to say that
    // nothing is marked.
    std::vector<TButtonItem*> Marks() const {
        return {control->InsertTopButton(), control->InsertBottomButton(),
                control->InsertLeftButton(), control->InsertRightButton()};
    }

    // In screen coordinates; PointTo converts.
    TPoint cursor;
    // Virtual key codes that KeyState reports as down. Entries stay until erased, so a test that
    // inserts VK_CONTROL holds Ctrl to its end.
    std::set<int> held;
    uint32_t clock = 100000;
    std::vector<uint32_t> sleeps;
    // Called at the end of each simulated sleep; the way for a test to change something in the
    // middle of a scroll loop that has not returned yet.
    std::function<void()> onSleep;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Starting

TEST_F(CategoryDrag, StartsOnceThePointerMovesTheThresholdInOneAxis) {
    AddNamedCategories(*control, {4});
    // The axes are compared one by one, not as a distance: (3, 3) is about 4.2 pixels away and
    // starts nothing, while (4, 0) and (0, -4) each start a drag. The negative rows check that the
    // size of the move counts and not its sign.
    const struct {
        int dx, dy;
        bool starts;
    } cases[] = {
        {kThreshold - 1, kThreshold - 1, false},
        {kThreshold, 0, true},
        {0, kThreshold, true},
        {-kThreshold, 0, true},
        {1 - kThreshold, 0, false},
        {0, -kThreshold, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const QPoint from = At(Button(0, 1));
        // Hovering first makes the button hot, so that the start of the drag has hot tracking to
        // end. The log is cleared after the press, which leaves only what the start itself
        // reports.
        MoveTo(from);
        PressAt(from);
        log.clear();
        DragAt(from + QPoint(c.dx, c.dy));
        EXPECT_EQ(control->Dragging(), c.starts);
        EXPECT_EQ(control->DragStarted(), c.starts);
        if (c.starts) {
            // The drag ends hot tracking and the pressed look.
            EXPECT_EQ(log, (Log{"hot:none"}));
            EXPECT_EQ(control->DownButton(), nullptr);
            // The origin is the point where the move reached the threshold, not the point of the
            // press.
            EXPECT_EQ(control->DragOrigin(), Point(from.x() + c.dx, from.y() + c.dy));
        }
        ReleaseAt(from + QPoint(c.dx, c.dy));
        EXPECT_FALSE(control->Dragging());
        EXPECT_EQ(control->DragButton(), nullptr);
    }
}

TEST_F(CategoryDrag, DragPicturesShowTheItemWithTheHotSpotAtThePress) {
    AddNamedCategories(*control, {3, 2});
    const QPoint press = At(Button(0, 1));
    PressAt(press);
    DragAt(press + QPoint(0, kThreshold));
    TDragImageList* images = control->GetDragImages();
    const TRect r = control->GetItemRect(Button(0, 1));
    ASSERT_EQ(images->Count(), 1);
    EXPECT_EQ(images->Width(), r.Width());
    EXPECT_EQ(images->Height(), r.Height());
    // The hot spot is the drag's origin relative to the item's corner, less the threshold on both
    // axes. A press at (60, 12) inside the button, moved down by 4, has its origin at (60, 16) and
    // its hot spot at (56, 12). The header below is moved sideways instead, so there x returns to
    // the press and y ends 4 less.
    EXPECT_EQ(images->DragHotspot(),
              Point(press.x() - r.Left - kThreshold, press.y() + kThreshold - r.Top - kThreshold));
    EXPECT_EQ(CurrentDragObject()->DragImages(), images);
    ReleaseAt(press);

    const QPoint header = HeaderOf(Category(1));
    PressAt(header);
    DragAt(header + QPoint(kThreshold, 0));
    const TRect bounds = control->GetCategoryBounds(Category(1), false);
    // The same list object serves both drags: the pointer fetched during the first one now
    // describes the category, whose picture is 3 pixels wider and 2 higher than its bounds.
    EXPECT_EQ(images->Width(), bounds.Width() + 3);
    EXPECT_EQ(images->Height(), bounds.Height() + 2);
    EXPECT_EQ(images->DragHotspot(),
              Point(header.x() - bounds.Left, header.y() - bounds.Top - kThreshold));
    ReleaseAt(header);
    EXPECT_EQ(images->Count(), 0) << "the picture ends with the drag";
}

TEST_F(CategoryDrag, ProgramDragWithoutCandidateFailsItsCheckAndLeavesNoDrag) {
    AddNamedCategories(*control, {2});
    // No press came before, so there is no button or category to drag. The failed check must leave
    // neither a running nor a pending drag behind, or a later drag would find the manager
    // occupied.
    EXPECT_THROW(control->BeginDrag(true), EAssertionFailed);
    EXPECT_EQ(CurrentDragObject(), nullptr);
    EXPECT_FALSE(DragPending());
}

// ---------------------------------------------------------------------------------------
// Moving buttons

TEST_F(CategoryDrag, DropOnLowerHalfOfThirdButtonPlacesItBeforeTheFourth) {
    AddNamedCategories(*control, {5});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    DragAt(LowerHalf(Button(0, 2)));
    // The two marks describe one gap from both sides: the bottom of the button above it and the
    // top of the button below it.
    EXPECT_EQ(control->InsertBottomButton(), Button(0, 2)) << "under button 3";
    EXPECT_EQ(control->InsertTopButton(), Button(0, 3)) << "over button 4";
    EXPECT_TRUE(control->ButtonDrawState(Button(0, 3)).Contains(bdsInsertTop));
    log.clear();
    ReleaseAt(LowerHalf(Button(0, 2)));
    // The gap is counted before the dragged button is taken out. C0.B0 goes between C0.B2 and
    // C0.B3; its removal shifts the others up by one, so it ends at index 2 and not 3.
    EXPECT_EQ(Captions(Category(0)),
              (std::vector<std::string>{"C0.B1", "C0.B2", "C0.B0", "C0.B3", "C0.B4"}));
    EXPECT_EQ(log, (Log{"reorder:C0.B0:C0>C0"}));
    EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr)));
    // The move suspends updates while it works, and the suspension must be lifted again by the
    // time the drop is over.
    EXPECT_FALSE(control->SuppressUpdates());
}

TEST_F(CategoryDrag, WhereAButtonMayGoInOneColumn) {
    AddNamedCategories(*control, {4, 2});
    // Dragging C0.B1.
    struct Case {
        const char* where;
        QPoint point;
        bool accepts;
        TButtonItem* top;
        TButtonItem* bottom;
    };
    // Four places are refused because the order would stay as it is: both halves of C0.B1 itself
    // and the two neighbouring halves that touch it. At the start or the end of a category the gap
    // has a button on one side only, so one mark stays null. A header stands for the place before
    // that category's first button.
    const Case cases[] = {
        {"own upper half", UpperHalf(Button(0, 1)), false, nullptr, nullptr},
        {"own lower half", LowerHalf(Button(0, 1)), false, nullptr, nullptr},
        {"next's upper half", UpperHalf(Button(0, 2)), false, nullptr, nullptr},
        {"previous' lower half", LowerHalf(Button(0, 0)), false, nullptr, nullptr},
        {"first's upper half", UpperHalf(Button(0, 0)), true, Button(0, 0), nullptr},
        {"next's lower half", LowerHalf(Button(0, 2)), true, Button(0, 3), Button(0, 2)},
        {"last's lower half", LowerHalf(Button(0, 3)), true, nullptr, Button(0, 3)},
        {"other header", HeaderOf(Category(1)), true, Button(1, 0), nullptr},
        {"below all", BelowAll(), false, nullptr, nullptr},
    };
    // Only a press: it names C0.B1 as the button to drag, and the points are then tried through
    // OverAccepts without a running drag.
    PressAt(At(Button(0, 1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(OverAccepts(c.point), c.accepts);
        // The same cursor is expected in accepted and refused rows. A refusal travels through the
        // accept result, not through DragCursor, which tells a move from a copy.
        EXPECT_EQ(control->DragCursor(), crDrag);
        EXPECT_EQ(control->InsertTopButton(), c.top);
        EXPECT_EQ(control->InsertBottomButton(), c.bottom);
    }
    ReleaseAt(At(Button(0, 1)));
}

TEST_F(CategoryDrag, DropsAcrossCategoriesAndAtTheEnd) {
    const struct {
        const char* where;
        int category, button; // -1: the header; -2: below the buttons
        bool lowerHalf;
        std::vector<std::string> first, second;
    } cases[] = {
        {"header of the other", 1, -1, false, {"C0.B1", "C0.B2"}, {"C0.B0", "C1.B0", "C1.B1"}},
        {"before the other's second", 1, 1, false, {"C0.B1", "C0.B2"}, {"C1.B0", "C0.B0", "C1.B1"}},
        {"after the other's last", 1, 1, true, {"C0.B1", "C0.B2"}, {"C1.B0", "C1.B1", "C0.B0"}},
        {"below its own last", 0, 2, true, {"C0.B1", "C0.B2", "C0.B0"}, {"C1.B0", "C1.B1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Every row changes the order, so each starts again from three buttons in C0 and two in
        // C1.
        control->Categories()->Clear();
        AddNamedCategories(*control, {3, 2});
        log.clear();
        const QPoint to = c.button == -1 ? HeaderOf(Category(c.category))
                          : c.lowerHalf  ? LowerHalf(Button(c.category, c.button))
                                         : UpperHalf(Button(c.category, c.button));
        DragAndDrop(At(Button(0, 0)), to);
        EXPECT_EQ(Captions(Category(0)), c.first);
        EXPECT_EQ(Captions(Category(1)), c.second);
        // The event names the target category even when the button stays in its own, as in the
        // last row: "C0>C0".
        EXPECT_EQ(log.back(), "reorder:C0.B0:C0>C" + std::to_string(c.category));
    }
}

TEST_F(CategoryDrag, MovingTheSelectedButtonAwayClearsTheSelectionFirst) {
    AddNamedCategories(*control, {2, 2});
    const QPoint from = At(Button(0, 1));
    PressAt(from);
    ASSERT_EQ(control->SelectedItem(), Button(0, 1));
    log.clear();
    DragAt(from + QPoint(0, kThreshold));
    DragAt(LowerHalf(Button(1, 1)));
    // Cleared a second time so that only the events of the drop remain.
    log.clear();
    ReleaseAt(LowerHalf(Button(1, 1)));
    // The selection is dropped before the move is reported, so a selection handler runs while the
    // move is still unfinished. Later tests use that moment to delete the target category or the
    // whole control.
    EXPECT_EQ(log, (Log{"select:none", "reorder:C0.B1:C0>C1"}));
    EXPECT_EQ(control->SelectedItem(), nullptr);
    EXPECT_EQ(Category(1)->Items()->Count(), 3);
    // Hit testing at the moved button's own rectangle must find it, which shows that drawing
    // positions and hit testing agree after the move.
    EXPECT_EQ(control->GetButtonAt(LowerHalf(Button(1, 2)).x(), LowerHalf(Button(1, 2)).y()),
              Button(1, 2))
        << "laid out again";
}

TEST_F(CategoryDrag, SeveralColumnsMarkTheSidesAndSplitEmptySpaceByClientHalves) {
    // Without boFullSize the buttons keep their own width and several share a row, so the left and
    // right halves decide the place instead of the upper and lower ones.
    control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boShowCaptions});
    control->SetButtonWidth(40);
    ASSERT_GT(control->ColumnCount(), 2);
    AddNamedCategories(*control, {2, 5});
    PressAt(At(Button(1, 0)));
    // The right half of a button inserts after it: marks right of it and left of the next.
    const TRect r = control->GetItemRect(Button(1, 2));
    EXPECT_TRUE(OverAccepts({r.Right - 3, r.Top + 3}));
    EXPECT_EQ(control->InsertLeftButton(), Button(1, 3));
    EXPECT_EQ(control->InsertRightButton(), Button(1, 2));
    // C0 has an empty place right of its two buttons.
    const TRect b1 = control->GetItemRect(Button(0, 1));
    const QPoint emptyLeft{b1.Right + 5, b1.Top + 3};
    // These two checks guard the case itself: the point has to be in the left half of the client
    // area and on no button, or the next expectation would test something else.
    ASSERT_LT(emptyLeft.x(), control->ClientWidth() / 2);
    ASSERT_EQ(control->GetButtonAt(emptyLeft.x(), emptyLeft.y()), nullptr);
    // In the left half, empty space means the category's first button, so the drop goes to the
    // front. In the right half it names the category without a button, and the drop goes to the
    // end.
    EXPECT_EQ(control->GetDropTarget(emptyLeft.x(), emptyLeft.y()).Button, Button(0, 0));
    const QPoint emptyRight{control->ClientWidth() - 10, b1.Top + 3};
    EXPECT_EQ(control->GetDropTarget(emptyRight.x(), emptyRight.y()).Button, nullptr);
    EXPECT_EQ(control->GetDropTarget(emptyRight.x(), emptyRight.y()).Category, Category(0));
    // Goes on from the press on C1.B0 made above; the button has been held since, and only now
    // does a real drag begin.
    DragAt(At(Button(1, 0)) + QPoint(kThreshold, 0));
    DragAt(emptyRight);
    ReleaseAt(emptyRight);
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B0", "C0.B1", "C1.B0"}));
}

// ---------------------------------------------------------------------------------------
// Categories

TEST_F(CategoryDrag, CategoriesTakeTheIndexOfTheCategoryTheyAreDroppedOn) {
    // A dragged category takes the target's index as it was before the move: A onto C, index 2,
    // gives B, C, A, D, and D onto B, index 1, gives A, D, B, C. Below all categories means the
    // last place, which D already has, so that drop is refused.
    const struct {
        int dragged, target; // -1: below all categories
        std::vector<std::string> order;
        bool accepted;
    } cases[] = {
        {0, 2, {"B", "C", "A", "D"}, true},
        {3, 1, {"A", "D", "B", "C"}, true},
        {1, -1, {"A", "C", "D", "B"}, true},
        {3, -1, {"A", "B", "C", "D"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dragged << " onto " << c.target);
        control->Categories()->Clear();
        for (const char* name : {"A", "B", "C", "D"})
            AddCategory(*control, 1, name);
        log.clear();
        const QPoint to = c.target < 0 ? BelowAll() : HeaderOf(Category(c.target));
        PressAt(HeaderOf(Category(c.dragged)));
        DragAt(HeaderOf(Category(c.dragged)) + QPoint(0, kThreshold));
        DragAt(to);
        EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr))) << "categories get no marks";
        // The cursor shown during a drag is Qt's application-wide override. Without a running drag
        // there may be none, and the next line would read through null.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(),
                  c.accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        ReleaseAt(to);
        EXPECT_EQ(CategoryOrder(*control), c.order);
        // A prefix test on the last entry: other events may be logged before it, and for the
        // refused row the entry must not be a category move.
        EXPECT_EQ(!log.empty() && log.back().rfind("reordercat:", 0) == 0, c.accepted);
    }
}

// ---------------------------------------------------------------------------------------
// Copying

TEST_F(CategoryDrag, CtrlCopiesWithTheCopyCursor) {
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boAllowCopyingButtons});
    AddNamedCategories(*control, {2, 2});
    TButtonItem* original = Button(0, 0);
    original->SetImageIndex(3);
    original->SetHint("the hint");
    // Any address will do here; the copy must carry the same pointer. The tag set next is the
    // counterpart, a value the copy must not take over.
    original->SetData(&clock);
    original->SetTag(7);
    const QPoint from = At(original);
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    // Ctrl goes down only after the drag has started, so the control has to read the key again on
    // later moves and not settle the mode at the start.
    held.insert(VK_CONTROL);
    // Its own place is fine for a copy.
    DragAt(UpperHalf(Button(0, 1)));
    EXPECT_EQ(control->DragCursor(), crDragCopy);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor) << "the registered cursor";
    DragAt(UpperHalf(Button(1, 1)));
    log.clear();
    ReleaseAt(UpperHalf(Button(1, 1)));
    EXPECT_EQ(log, (Log{"copy:C0.B0>C1@1"}));
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B0", "C0.B1"}));
    EXPECT_EQ(Captions(Category(1)), (std::vector<std::string>{"C1.B0", "C0.B0", "C1.B1"}));
    TButtonItem* copy = Button(1, 1);
    EXPECT_EQ(copy->ImageIndex(), 3);
    EXPECT_EQ(copy->Hint(), "the hint");
    EXPECT_EQ(copy->Data(), &clock);
    // Image, hint and data pointer are carried over, while the tag starts at 0. Code that stores
    // something in Tag cannot expect it on a copy.
    EXPECT_EQ(copy->Tag(), 0);
    EXPECT_NE(control->SelectedItem(), copy);

    // Without the option Ctrl moves.
    control->SetButtonOptions(control->ButtonOptions() - TCatButtonOptions{boAllowCopyingButtons});
    // Ctrl is still in held from above, so the missing option alone turns this drag into a move.
    DragAndDrop(At(Button(0, 0)), UpperHalf(Button(1, 0)));
    EXPECT_EQ(control->DragCursor(), crDrag);
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B1"}));
}

TEST_F(CategoryDrag, CopyCursorIsAnArrowWithABoxedPlusInTwoColours) {
    ASSERT_TRUE(ScreenCursorRegistered(crDragCopy));
    TBitmap image;
    DrawDragCopyCursor(image);
    ASSERT_EQ(image.Width(), 32);
    ASSERT_EQ(image.Height(), 32);
    // Pixels in the transparent colour are left out, and what remains must be exactly black and
    // white. A single blended pixel, as from smoothed edges, would add a third entry and fail the
    // comparison.
    std::set<TColor> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (image.Pixel(x, y) != image.TransparentColor()) colours.insert(image.Pixel(x, y));
    EXPECT_EQ(colours, (std::set<TColor>{clBlack, clWhite}));
    EXPECT_EQ(image.Pixel(0, 0), clBlack) << "the tip, at the hot spot";
    EXPECT_EQ(image.Pixel(31, 0), image.TransparentColor());
    EXPECT_EQ(image.Pixel(17, 23), clBlack) << "the plus in its box";
    EXPECT_EQ(image.Pixel(14, 20), clWhite);
}

// ---------------------------------------------------------------------------------------
// Reordering off

TEST_F(CategoryDrag, WithoutReorderOnlyThePlatformDefaultsRun) {
    control->SetButtonOptions(TCatButtonOptions{boFullSize, boShowCaptions});
    AddNamedCategories(*control, {3});
    Log events;
    // Accepting here matters: the release counts as a drop, and OnDragDrop runs, only over a
    // target that has accepted.
    control->OnDragOver =
        TDragOverEvent::FromFunction([&](TObject*, TObject*, int, int, TDragState, bool& accept) {
            events.push_back("over");
            accept = true;
        });
    control->OnDragDrop = TDragDropEvent::FromFunction(
        [&](TObject*, TObject*, int, int) { events.push_back("drop"); });
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    // Five times the threshold, so the distance cannot be the reason that no drag starts.
    DragAt(from + QPoint(0, 20));
    EXPECT_FALSE(control->Dragging()) << "moves start no drag";
    ReleaseAt(from + QPoint(0, 20));

    // The automatic mode still drags, and gets only the events.
    control->SetDragMode(dmAutomatic);
    // In automatic mode the drag runs as soon as the button is pressed, without a move past the
    // threshold. The drop reaches the handler, but the control itself neither marks nor moves a
    // button.
    PressAt(from);
    EXPECT_TRUE(control->Dragging());
    EXPECT_EQ(control->DragButton(), Button(0, 0));
    DragAt(LowerHalf(Button(0, 2)));
    ReleaseAt(LowerHalf(Button(0, 2)));
    EXPECT_EQ(events.back(), "drop");
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B0", "C0.B1", "C0.B2"}));
    EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr)));
}

// ---------------------------------------------------------------------------------------
// Edge scrolling

TEST_F(CategoryDrag, EdgeZoneDepthAndDelays) {
    // Buttons 24 high give a zone twice as deep, 48. For a height of 2 the zone is 6, more than
    // twice the height, so very low buttons still leave some room to aim at.
    const struct { int buttonHeight, zone; } zones[] = {{24, 48}, {2, 6}};
    for (const auto& z : zones) {
        control->SetButtonHeight(z.buttonHeight);
        EXPECT_EQ(control->AutoScrollZone(), z.zone);
    }
    control->SetButtonHeight(24);
    AddNamedCategories(*control, {40});
    // With nothing to scroll, the answer would be no at every position and the rows below would
    // show nothing about the zone.
    ASSERT_GT(control->ScrollMax(), 0);
    const int h = control->Height();
    // The delay grows with the distance from the edge: trunc(distance / 48 * 400) + 20. That is 20
    // on the edge, 220 at 24 pixels and 420 at 48. One pixel further in, or one past the edge,
    // there is no scrolling.
    const struct {
        int y;
        bool forward;
        int delay; // -1: no scrolling
    } cases[] = {
        {h, true, 20},      {h - 24, true, 220}, {h - 48, true, 420},
        {h - 49, true, -1}, {h + 1, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        PointTo({50, c.y});
        int delay = -1;
        EXPECT_EQ(control->CanAutoScrollForward(delay), c.delay >= 0);
        if (c.delay >= 0) {
            EXPECT_EQ(delay, c.delay);
        }
    }
    PointTo({50, 0});
    int delay = -1;
    EXPECT_FALSE(control->CanAutoScrollBackward(delay)) << "already at the start";
    // One line down gives the control something to scroll back to; the pointer has not moved, and
    // at distance 0 the delay is the shortest, 20.
    control->ScrollBy(SB_LINEDOWN, 0);
    EXPECT_TRUE(control->CanAutoScrollBackward(delay));
    EXPECT_EQ(delay, 20);
}

TEST_F(CategoryDrag, EdgeScrollRunsAtItsPaceUntilItsEnd) {
    AddNamedCategories(*control, {40});
    const int h = control->Height();
    // In the rows that end early the position is 3 after two sleeps: one step at once, one after
    // each sleep. The step that the second sleep was for is still made, and only then does the
    // loop see that the button is up or the pointer has left.
    const struct {
        const char* name;
        int y;
        uint32_t pace;
        std::function<void()> afterSecondSleep; // ends the loop early
        int finalPos;                           // -1: ScrollMax
    } cases[] = {
        // One pixel inside: trunc(1 / 48 * 400) + 20.
        {"on the edge", h - 1, 28, nullptr, -1},
        {"half-way in", h - 24, 220, nullptr, -1},
        {"button released", h - 1, 28, [this] { held.erase(VK_LBUTTON); }, 3},
        {"pointer left", h - 1, 28,
         [this] {
             // Changes only what CursorPos reports; no mouse event is sent. The loop has to ask
             // for the pointer itself to notice that it is now outside the edge zone.
             PointTo({50, 200});
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left the list scrolled, and both the expected position and the number
        // of sleeps count from the top.
        control->ScrollBy(SB_TOP, 0);
        PressAt(At(Button(0, 0)));
        DragAt(At(Button(0, 0)) + QPoint(0, kThreshold));
        sleeps.clear();
        onSleep = [this, &c] {
            if (sleeps.size() == 2 && c.afterSecondSleep) c.afterSecondSleep();
        };
        const uint32_t start = clock;
        // The whole scroll happens inside this one move: the call returns only when the loop has
        // ended, so position, sleeps and clock can be checked right after it.
        DragAt({50, c.y});
        // The hook refers to this row's data, so it is taken out before the row ends.
        onSleep = nullptr;
        const int expected = c.finalPos < 0 ? control->ScrollMax() : c.finalPos;
        EXPECT_EQ(control->ScrollPos(), expected);
        // The first step is at once; each later one waits the pace.
        EXPECT_EQ(sleeps, std::vector<uint32_t>(expected - 1, c.pace));
        EXPECT_EQ(clock - start, (expected - 1) * c.pace);
        ReleaseAt({50, 200});
    }
}

TEST_F(CategoryDrag, EdgeScrollEndsWhenTheControlIsDestroyed) {
    AddNamedCategories(*control, {40});
    PressAt(At(Button(0, 0)));
    DragAt(At(Button(0, 0)) + QPoint(0, kThreshold));
    // Destroys the control from inside its own scroll loop, while the move that started the loop
    // is still being handled.
    onSleep = [this] { control.reset(); };
    DragAt({50, 399});
    EXPECT_EQ(control, nullptr);
    // The loop must end on waking from the sleep that destroyed the control, without another step
    // or sleep. The drag goes with the control, so no release is sent here.
    EXPECT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Cancelling and items or the control going away

TEST_F(CategoryDrag, EscapeCancelsAndLeavesTheOrder) {
    AddNamedCategories(*control, {4});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    DragAt(LowerHalf(Button(0, 2)));
    ASSERT_NE(control->InsertTopButton(), nullptr);
    log.clear();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(control->Dragging());
    EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr)));
    EXPECT_EQ(control->DragButton(), nullptr);
    // The physical button is still down after Escape, so its release arrives later and must not be
    // taken for a drop.
    ReleaseAt(LowerHalf(Button(0, 2)));
    EXPECT_EQ(Captions(Category(0)),
              (std::vector<std::string>{"C0.B0", "C0.B1", "C0.B2", "C0.B3"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "reorder:C0.B0:C0>C0"), 0);
}

TEST_F(CategoryDrag, DraggedButtonRemovedMidwayMovesNothing) {
    AddNamedCategories(*control, {4});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    DragAt(LowerHalf(Button(0, 2)));
    TButtonItem* third = Button(0, 2);
    // The item is deleted directly, without going through the drag. The control has to let go of
    // its pointer to it, while the marks, which point to other buttons, remain.
    delete Button(0, 0);
    EXPECT_EQ(control->DragButton(), nullptr);
    EXPECT_EQ(control->InsertBottomButton(), third) << "marks on other buttons stay";
    delete third;
    EXPECT_EQ(control->InsertBottomButton(), nullptr) << "a removed button is no longer marked";
    log.clear();
    // Only C0.B1 and C0.B3 are left, so Button(0, 0) is now C0.B1. The drag itself still runs, but
    // it has no button to place and nothing gets marked.
    DragAt(LowerHalf(Button(0, 0)));
    EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr))) << "nothing to drop";
    ReleaseAt(LowerHalf(Button(0, 0)));
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B1", "C0.B3"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(CategoryDrag, HandlersRemovingTheTargetOrTheControlEndCleanly) {
    // The selection event of the moved button removes its target category: the button
    // goes back where it was and no reorder is reported.
    AddNamedCategories(*control, {3, 2});
    const QPoint from = At(Button(0, 1));
    PressAt(from);
    // Set after the press, so the selection made by the press does not reach it. It runs during
    // the drop, when the selection is cleared before the button changes category.
    control->SetOnSelectedItemChange(
        TCatButtonEvent::FromFunction([this](TObject*, TButtonItem* b) {
            // The count keeps the deletion to one time: when the selection is cleared again, there
            // is no second category left to remove.
            if (!b && control->Categories()->Count() > 1) delete Category(1);
        }));
    log.clear();
    DragAt(from + QPoint(0, kThreshold));
    DragAt(UpperHalf(Button(1, 0)));
    ReleaseAt(UpperHalf(Button(1, 0)));
    EXPECT_EQ(control->Categories()->Count(), 1);
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B0", "C0.B1", "C0.B2"}));
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& e) { return e.rfind("reorder", 0) == 0; }));
    // Updates must be resumed on the path where the move is given up as well, or the control would
    // stay frozen.
    EXPECT_FALSE(control->SuppressUpdates());

    // The reorder handler closes the window: the end of the drag does not reach it.
    control->SetOnSelectedItemChange({});
    // Here the control goes away one step later than through the selection event: the button has
    // been moved, and the drop is still on the call stack when the handler returns.
    control->SetOnReorderButton(TCatButtonReorderEvent::FromFunction(
        [this](TObject*, TButtonItem*, TButtonCategory*, TButtonCategory*) { control.reset(); }));
    DragAndDrop(At(Button(0, 0)), LowerHalf(Button(0, 2)));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

TEST_F(CategoryDrag, ControlDestroyedBySelectionChangeDuringACrossMove) {
    AddNamedCategories(*control, {2, 2});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    // The selected button leaves its category, so the drop clears the selection first and the
    // control is gone before the move is complete. Nothing after the event may touch the control
    // or the two categories.
    control->SetOnSelectedItemChange(
        TCatButtonEvent::FromFunction([this](TObject*, TButtonItem* b) {
            if (!b) control.reset();
        }));
    DragAt(from + QPoint(0, kThreshold));
    DragAt(UpperHalf(Button(1, 1)));
    ReleaseAt(UpperHalf(Button(1, 1)));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

TEST_F(CategoryDrag, LeavingTheWindowClearsTheMarks) {
    AddNamedCategories(*control, {4});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    DragAt(LowerHalf(Button(0, 2)));
    ASSERT_NE(control->InsertTopButton(), nullptr);
    // Far outside the window: the drag leaves the control.
    DragAt({-300, -300});
    EXPECT_EQ(Marks(), (std::vector<TButtonItem*>(4, nullptr)));
    // There is no target under the pointer, so the release ends the drag without a drop.
    ReleaseAt({-300, -300});
    EXPECT_EQ(Captions(Category(0)),
              (std::vector<std::string>{"C0.B0", "C0.B1", "C0.B2", "C0.B3"}));
}

// ---------------------------------------------------------------------------------------
// A picture of a drag in progress, for looking at: set QALIX_SHOT_DIR to keep it.

TEST_F(CategoryDrag, RendersADragInProgress) {
    control->SetButtonOptions(control->ButtonOptions() - TCatButtonOptions{boFullSize});
    control->SetButtonWidth(180);
    AddNamedCategories(*control, {5, 3});
    const QPoint from = At(Button(0, 0));
    PressAt(from);
    DragAt(from + QPoint(0, kThreshold));
    const QPoint over = LowerHalf(Button(0, 2)) + QPoint(20, 0);
    DragAt(over);
    ASSERT_TRUE(DragImageVisible());
    // The grab holds the control's widget alone. The drag picture lives in a window of its own and
    // has to be painted in below.
    QImage shot = Widget()->grab().toImage();
    // The picture's window lies over the control: draw it where it shows.
    TDragImageList* images = control->GetDragImages();
    TBitmap picture(images->Width(), images->Height());
    images->Draw(picture.Canvas(), 0, 0, 0);
    const TRect bounds = DragImageBounds();
    // The picture's bounds are in screen coordinates, while the grabbed image starts at the
    // control's corner.
    const TPoint topLeft = control->ScreenToClient({bounds.Left, bounds.Top});
    {
        // The block ends the painter before the image is read and saved.
        QPainter painter(&shot);
        painter.setOpacity(0.8);
        painter.drawImage(topLeft.X, topLeft.Y, picture.Image());
    }
    // The marks show under button 3 and over button 4 in the window itself.
    const TRect under = control->GetItemRect(Button(0, 2));
    // Compares the button's bottom row of pixels with a row five pixels higher: the insert mark
    // lies along the edge, so the colours must differ.
    EXPECT_NE(shot.pixelColor(under.Left + 60, under.Bottom - 1),
              shot.pixelColor(under.Left + 60, under.Bottom - 6));
    if (const char* dir = std::getenv("QALIX_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString(dir) + "/category-drag.png"));
    }
    ReleaseAt(over);
}

// ---------------------------------------------------------------------------------------
// Horizontal flow, copies outside the categories, and the drag's own events

// Along X: the sides of a button mark where it goes, and the right and left edges scroll.
TEST_F(CategoryDrag, HorizontalFlowMarksAndScrollsAlongX) {
    control->SetButtonFlow(cbfHorizontal);
    control->SetButtonOptions(TCatButtonOptions{boAllowReorder, boShowCaptions});
    control->SetButtonWidth(40);
    AddNamedCategories(*control, {60, 60});
    ASSERT_GT(control->ScrollMax(), 2);
    PressAt(At(Button(0, 0)));
    const TRect r = control->GetItemRect(Button(0, 2));
    // The gap rule of the single column turned on its side: the left half of C0.B2 means the gap
    // after C0.B1, the right half the gap before C0.B3, with one mark on each side of it.
    const struct {
        const char* half;
        QPoint point;
        TButtonItem *left, *right;
    } sides[] = {
        {"left", {r.Left + 3, r.Top + 3}, Button(0, 2), Button(0, 1)},
        {"right", {r.Right - 3, r.Top + 3}, Button(0, 3), Button(0, 2)},
    };
    for (const auto& s : sides) {
        SCOPED_TRACE(s.half);
        EXPECT_TRUE(OverAccepts(s.point));
        EXPECT_EQ(control->InsertLeftButton(), s.left);
        EXPECT_EQ(control->InsertRightButton(), s.right);
        EXPECT_EQ(control->InsertTopButton(), nullptr);
    }

    const int w = control->Width(), h = control->Height(), zone = control->AutoScrollZone();
    // Same delays as in the vertical flow, measured from the right edge: 20 on it and 420 at the
    // full depth of the zone. The last row is on the bottom edge, which does not scroll in this
    // flow.
    const struct {
        QPoint at;
        int delay; // -1: no scrolling
    } edges[] = {
        {{w, 50}, 20},
        {{w - zone, 50}, 420},
        {{w - zone - 1, 50}, -1},
        {{50, h}, -1},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(testing::Message() << e.at.x() << "," << e.at.y());
        PointTo(e.at);
        int delay = -1;
        EXPECT_EQ(control->CanAutoScrollForward(delay), e.delay >= 0);
        if (e.delay >= 0) {
            EXPECT_EQ(delay, e.delay);
        }
    }
    DragAt(At(Button(0, 0)) + QPoint(kThreshold, 0));
    // The button stays down and the pointer stays in the zone, so this single move scrolls all the
    // way to the end.
    DragAt({w - 1, 50});
    EXPECT_EQ(control->ScrollPos(), control->ScrollMax());
    PointTo({0, 50});
    int delay = -1;
    EXPECT_TRUE(control->CanAutoScrollBackward(delay));
    EXPECT_EQ(delay, 20);
    ReleaseAt({100, 50});
}

TEST_F(CategoryDrag, ACopyDroppedOutsideEveryCategoryDoesNothing) {
    control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boAllowCopyingButtons});
    AddNamedCategories(*control, {2, 2});
    // Ctrl is down before the press here, so the drag is a copy from its first move.
    held.insert(VK_CONTROL);
    log.clear();
    DragAndDrop(At(Button(0, 0)), BelowAll());
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B0", "C0.B1"}));
    EXPECT_EQ(Captions(Category(1)), (std::vector<std::string>{"C1.B0", "C1.B1"}));
    // A copy that finds no place must not fall back to moving the original, so both kinds of event
    // are ruled out.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& e) {
        return e.rfind("copy:", 0) == 0 || e.rfind("reorder:", 0) == 0;
    }));
}

TEST_F(CategoryDrag, StartAndEndOfADragFireTheirEvents) {
    AddNamedCategories(*control, {3});
    control->OnStartDrag =
        TStartDragEvent::FromFunction([this](TObject*, TDragObject*&) { log.push_back("start"); });
    // The target tells how the drag ended: the control itself after an accepted drop, and "none"
    // for anything else.
    control->OnEndDrag = TEndDragEvent::FromFunction([this](TObject*, TObject* target, int, int) {
        log.push_back(std::string("end:") + (target == control.get() ? "self" : "none"));
    });
    log.clear();
    DragAndDrop(At(Button(0, 0)), LowerHalf(Button(0, 2)));
    ASSERT_FALSE(log.empty());
    // Several moves follow the start, yet the event fires once for the whole drag.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
    // The end comes last, after the reorder event of the drop, so a handler of it already sees the
    // new order.
    EXPECT_EQ(log.back(), "end:self");
    EXPECT_EQ(Captions(Category(0)), (std::vector<std::string>{"C0.B1", "C0.B2", "C0.B0"}));
}
