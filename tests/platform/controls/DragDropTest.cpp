// The drag manager and hints, driven through the host's entry points with screen
// positions (the pointer itself is replaced, so no real mouse is needed).
#include "DragDrop.h"
#include "HostServices.h"
#include "ImgList.h"
#include "PaintedAt.h"
#include "WindowHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using TLog = std::vector<String>;

// Any state other than enter and move is written as "leave".
const char* StateName(TDragState s) {
    return s == dsDragEnter ? "enter" : s == dsDragMove ? "move" : "leave";
}

String At(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// Records the drag callbacks it receives in a log shared by all probes of a test, so one
// comparison covers both the entries and their order across source, target and form. Each logging
// override runs the inherited method first and adds its entry afterwards.
class TDragProbe : public TCustomControl {
public:
    TDragProbe(TComponent* owner, const String& name, TLog& log) : TCustomControl(owner), log(log) {
        SetName(name);
    }
    // A reference to the fixture's vector, which therefore has to outlive the probe.
    TLog& log;
    bool accepts = true;
    TDragImageList* images = nullptr;
    std::function<void()> onDrop;

    // The inherited answer in accept is overwritten by accepts, so the probe decides alone whether
    // it takes the drop. The entry gives the position in this control's client coordinates, and
    // the word "cancelling" appears only while a drag object exists and reports it. The cast
    // requires the source to be a TComponent, which a dragged control is.
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override {
        TCustomControl::DragOver(source, x, y, state, accept);
        accept = accepts;
        const bool cancelling = CurrentDragObject() && CurrentDragObject()->Cancelling();
        log.push_back(Name() + " " + StateName(state) + " " + At(x, y) +
                      (cancelling ? " cancelling" : "") + " from " +
                      static_cast<TComponent*>(source)->Name());
    }
    // The entry is written before onDrop runs, so the drop is on record even when the callback
    // deletes a control.
    void DragDrop(TObject* source, int x, int y) override {
        TCustomControl::DragDrop(source, x, y);
        log.push_back(Name() + " drop " + At(x, y));
        if (onDrop) onDrop();
    }
    void DoStartDrag(TDragObject*& object) override {
        TCustomControl::DoStartDrag(object);
        log.push_back(Name() + " start");
    }
    // A null target means nothing took the drop and is logged as "none". The position is in the
    // target's client coordinates if there is one, otherwise in the source's: a point 11,20 in the
    // target is reported as "dst 11,20", while a refused 10,20 there becomes "none 210,20",
    // because the target sits 200 pixels to the right.
    void DoEndDrag(TObject* target, int x, int y) override {
        TCustomControl::DoEndDrag(target, x, y);
        log.push_back(Name() + " end " +
                      (target ? static_cast<TComponent*>(target)->Name() : "none") + " " +
                      At(x, y));
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        TCustomControl::MouseUp(b, s, x, y);
        log.push_back(Name() + " mouseup");
    }
    TDragImageList* GetDragImages() override { return images; }
};

// A window at screen (100, 50) holding a source at its left and a target at its right.
class DragDropTest : public testing::Test {
protected:
    // The host services are replaced before the first control exists. CursorPos reads the member
    // through this, so a test moves the pointer simply by assigning cursor.
    void SetUp() override {
        HostServices().CursorPos = [this] { return cursor; };
        HostServices().DragThreshold = [] { return 5; };
        form = std::make_unique<TDragProbe>(nullptr, "form", log);
        form->SetBounds(100, 50, 300, 100);
        source = Child("src", 0);
        target = Child("dst", 200);
        form->Show();
        QApplication::processEvents();
    }
    // The order matters: cancelling a drag that is still running calls back into the probes, so
    // they must still exist, and the services go back last because the replacement for CursorPos
    // refers to this fixture.
    void TearDown() override {
        DragCancel();
        form.reset();
        ResetHostServices();
    }

    // The form is both owner and parent of the child. Tests hold plain pointers and delete a child
    // only where its destruction is what they examine.
    TDragProbe* Child(const String& name, int left) {
        auto* c = new TDragProbe(form.get(), name, log);
        c->SetBounds(left, 0, 100, 100);
        c->SetParent(form.get());
        return c;
    }

    // Screen position of a client point of a control.
    static TPoint Screen(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }

    // The cursor has to be placed before BeginDrag, since the drag takes its starting point from
    // the pointer service: an immediate start logs "src enter 10,10" without any move being sent.
    // With immediate false nothing is logged until the pointer has gone far enough.
    void StartOnSource(bool immediate = true) {
        cursor = Screen(source, 10, 10);
        source->BeginDrag(immediate);
    }

    // The event goes to the source's widget even if the position lies over another control, as
    // with a pressed mouse button, where the widget that got the press keeps receiving the moves.
    // The local position may then be outside the widget: 1,2 in the target is 201,2 here.
    void SendToSource(QEvent::Type type, TPoint screen, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
        QWidget* w = ControlWidget(source);
        const QPoint global = ToQPoint(screen);
        QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Declared before form because members are destroyed in reverse order and the probes refer to
    // the log.
    TLog log;
    TPoint cursor;
    std::unique_ptr<TDragProbe> form;
    TDragProbe* source = nullptr;
    TDragProbe* target = nullptr;
};

// An immediate start enters the source itself, since the pointer is over it. The release asks the
// target once more before dropping, which is why "dst move 11,20" appears twice for a single move
// to that point. An accepted drop sends the target no leave, and the source hears of the end last.
TEST_F(DragDropTest, DropOnAcceptingTargetCallsDragDropThenEndDrag) {
    StartOnSource();
    DragMoveTo(Screen(target, 10, 20));
    DragMoveTo(Screen(target, 11, 20));
    DragRelease(Screen(target, 11, 20));
    EXPECT_EQ(log, (TLog{"src start", "src enter 10,10 from src", "src leave 210,20 from src",
                         "dst enter 10,20 from src", "dst move 11,20 from src",
                         "dst move 11,20 from src", "dst drop 11,20", "src end dst 11,20"}));
    EXPECT_EQ(CurrentDragObject(), nullptr);
    EXPECT_FALSE(source->Dragging());
}

// The release still puts the question to the target as a move. As the answer is no, a leave takes
// the place of the drop and the source gets a null target.
TEST_F(DragDropTest, RefusedTargetGetsLeaveAndNoDrop) {
    target->accepts = false;
    StartOnSource();
    log.clear();
    DragMoveTo(Screen(target, 10, 20));
    DragRelease(Screen(target, 10, 20));
    // The source is told that nothing took the drop; positions are its own client ones.
    EXPECT_EQ(log,
              (TLog{"src leave 210,20 from src", "dst enter 10,20 from src",
                    "dst move 10,20 from src", "dst leave 10,20 from src", "src end none 210,20"}));
}

// A key press has no position, so the leave and the end use the last one of the drag: 5,5 in the
// target, which is 205,5 in the source. The drag object already reports that it is cancelling when
// the target gets its leave.
TEST_F(DragDropTest, EscapeCancelsThroughTheHost) {
    StartOnSource();
    DragMoveTo(Screen(target, 5, 5));
    log.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(ControlWidget(source), &escape);
    EXPECT_EQ(log, (TLog{"dst leave 5,5 cancelling from src", "src end none 205,5"}));
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

// A delayed drag counts as dragging as soon as BeginDrag returns, although no callback has run
// yet.
TEST_F(DragDropTest, PointerEventsOfTheHostDriveTheDragAfterThreshold) {
    StartOnSource(false);
    EXPECT_TRUE(source->Dragging());
    EXPECT_TRUE(DragPending());
    // Four pixels: still below the threshold of five.
    SendToSource(QEvent::MouseMove, Screen(source, 14, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(log.empty());
    // This single move both passes the threshold and lands on the target, so the source gets its
    // start but no enter or leave of its own.
    SendToSource(QEvent::MouseMove, Screen(target, 1, 2), Qt::NoButton, Qt::LeftButton);
    SendToSource(QEvent::MouseButtonRelease, Screen(target, 1, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, (TLog{"src start", "dst enter 1,2 from src", "dst move 1,2 from src",
                         "dst drop 1,2", "src end dst 1,2"}));
}

// The threshold of five counts in each axis alone, either way.
TEST_F(DragDropTest, DelayedDragStartsExactlyAtTheThreshold) {
    // The last row separates the per-axis rule from a distance: 4 pixels both ways is about 5.7
    // along the diagonal, yet the drag must not start.
    const struct {
        int dx, dy;
        bool starts;
    } cases[] = {{5, 0, true},  {4, 0, false}, {0, 5, true},   {0, 4, false},
                 {-5, 0, true}, {0, -5, true}, {-4, -4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        StartOnSource(false);
        SendToSource(QEvent::MouseMove, Screen(source, 10 + c.dx, 10 + c.dy), Qt::NoButton,
                     Qt::LeftButton);
        EXPECT_EQ(DragPending(), !c.starts);
        // Only the first entry is checked, because a started drag goes on to log what it enters.
        EXPECT_EQ(!log.empty() && log.front() == "src start", c.starts);
        // Ends a pending as well as a running drag so that the next case begins afresh. The log is
        // cleared after it, as cancelling a running drag adds entries.
        DragCancel();
        log.clear();
    }
}

// One pixel is below the threshold, so the release reaches MouseUp as usual and the pending drag
// is dropped without a start or an end.
TEST_F(DragDropTest, ReleaseBeforeThresholdIsAnOrdinaryClick) {
    StartOnSource(false);
    SendToSource(QEvent::MouseButtonRelease, Screen(source, 11, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, (TLog{"src mouseup"}));
    EXPECT_FALSE(source->Dragging());
}

// The press alone starts the drag, with no threshold to pass. The pointer service and the event
// are given the same point, so both agree on where it begins.
TEST_F(DragDropTest, AutomaticDragModeStartsOnPress) {
    source->SetDragMode(dmAutomatic);
    cursor = Screen(source, 20, 30);
    SendToSource(QEvent::MouseButtonPress, cursor, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log, (TLog{"src start", "src enter 20,30 from src"}));
    EXPECT_TRUE(source->Dragging());
}

// With no handler the default refuses, and the source sees "none" at 103,4, since the plain
// control starts at 100. The handler set later leaves its accept argument untouched and the drop
// still arrives, so the argument must be true when the handler is called.
TEST_F(DragDropTest, DefaultDragOverAcceptsOnlyWithHandler) {
    TLog events;
    auto* plain = new TCustomControl(form.get());
    plain->SetBounds(100, 0, 100, 100);
    plain->SetParent(form.get());
    plain->SetName("plain");
    StartOnSource();
    DragMoveTo(Screen(plain, 3, 4));
    DragRelease(Screen(plain, 3, 4));
    EXPECT_EQ(log.back(), "src end none 103,4");

    plain->OnDragOver = TDragOverEvent::FromFunction(
        [&](TObject*, TObject*, int x, int y, TDragState state, bool&) {
            events.push_back(String(StateName(state)) + " " + At(x, y));
        });
    plain->OnDragDrop = TDragDropEvent::FromFunction(
        [&](TObject*, TObject*, int x, int y) { events.push_back("drop " + At(x, y)); });
    StartOnSource();
    DragMoveTo(Screen(plain, 3, 4));
    DragRelease(Screen(plain, 3, 4));
    EXPECT_EQ(events, (TLog{"enter 3,4", "move 3,4", "drop 3,4"}));
    EXPECT_EQ(log.back(), "src end plain 3,4");
}

// The source only points to this local list, so the drag has to be finished by the release before
// the test returns.
TEST_F(DragDropTest, DragPictureFollowsPointerAtItsHotSpot) {
    TDragImageList images(nullptr);
    images.SetWidth(8);
    images.SetHeight(6);
    images.AddImage(TImageData{8, 6, std::vector<uint32_t>(48, 0xFF0000FF)});
    images.SetDragImage(0, 2, 3);
    source->images = &images;

    StartOnSource();
    const TPoint p = Screen(target, 40, 50);
    DragMoveTo(p);
    EXPECT_TRUE(DragImageVisible());
    EXPECT_EQ(DragImageBounds(), Bounds(p.X - 2, p.Y - 3, 8, 6));

    // Moves made while the picture is hidden do not bring it back, but their position counts:
    // after a move by 7,1 the picture reappears at +5,-2 from p, which is 7-2 and 1-3 for the hot
    // spot 2,3.
    HideDragImage();
    EXPECT_FALSE(DragImageVisible());
    DragMoveTo({p.X + 7, p.Y + 1});
    EXPECT_FALSE(DragImageVisible());
    ShowDragImage();
    EXPECT_TRUE(DragImageVisible());
    EXPECT_EQ(DragImageBounds(), Bounds(p.X + 5, p.Y - 2, 8, 6));

    DragRelease({p.X + 7, p.Y + 1});
    EXPECT_FALSE(DragImageVisible());
}

// The picture is made at the screen's density and drawn at its logical size: a
// one-pixel frame is two device pixels wide at ratio 2, also on a screen of 1.5 that
// takes the next whole multiple; at ratio 1 there is the one picture.
TEST(DragPicture, MadeAtTheScreensDensityAndDrawnAtLogicalSize) {
    auto frame = [](TCanvas& canvas) {
        canvas.Brush().SetColor(clRed);
        canvas.FrameRect(Rect(0, 0, 10, 8));
    };
    for (double ratio : {1.0, 1.5, 2.0}) {
        TControl source(nullptr);
        TDragImageList images(nullptr);
        ASSERT_TRUE(SetDragPicture(&source, images, ratio, 10, 8, Point(3, 4), frame));
        EXPECT_EQ(images.Count(), 1);
        EXPECT_EQ(images.Width(), 10);
        EXPECT_EQ(images.GetImage(0).Width, 10);
        EXPECT_EQ(images.DragHotspot(), Point(3, 4));
        const QImage drawn = PaintedAt(std::ceil(ratio), {10, 8}, [&](TCanvas& canvas) {
            images.Draw(canvas, 0, 0, images.DragImageIndex());
        });
        const int device = int(std::ceil(ratio));
        EXPECT_EQ(drawn.size(), QSize(10, 8) * device) << ratio;
        // The row 4 * device is halfway down, clear of the frame's top and bottom. For ratios 1.5
        // and 2 device is 2, so column 1 is the last red one and column 2 the first inside; for
        // ratio 1 these are columns 0 and 1.
        EXPECT_EQ(drawn.pixel(device - 1, 4 * device), qRgb(255, 0, 0)) << ratio;
        EXPECT_EQ(drawn.pixel(device, 4 * device), qRgb(255, 255, 255)) << ratio;
    }
}

// The paint callback runs inside SetDragPicture, which must notice that its source died meanwhile,
// report failure and add no image.
TEST(DragPicture, PaintThatFreesTheSourceLeavesTheListAlone) {
    auto* source = new TControl(nullptr);
    auto images = std::make_unique<TDragImageList>(nullptr);
    EXPECT_FALSE(
        SetDragPicture(source, *images, 2, 10, 8, Point(0, 0), [&](TCanvas&) { delete source; }));
    EXPECT_EQ(images->Count(), 0);
}

TEST_F(DragDropTest, DestroyedTargetLeavesTheDragAlone) {
    StartOnSource();
    DragMoveTo(Screen(target, 10, 20));
    // Worked out while the target still exists, because the conversion needs the control. After
    // the deletion the same point belongs to the form, at 210,20; the release alone makes the form
    // enter and take the drop, and no leave goes to the deleted control.
    const TPoint p = Screen(target, 10, 20);
    delete target;
    log.clear();
    DragRelease(p);
    EXPECT_EQ(log, (TLog{"form enter 210,20 from src", "form drop 210,20", "src end form 210,20"}));
}

// ---------------------------------------------------------------------------------------
// Hints

class TRegionHint : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Returns false from x = 50 on and leaves hint and r as they were. The rectangle ends at the
    // same edge, so it covers just the points that have this hint.
    bool GetHintAt(TPoint p, String& hint, TRect& r) override {
        if (p.X >= 50) return false;
        hint = "left half";
        r = Rect(0, 0, 50, ClientHeight());
        return true;
    }
};

// A hint text alone is not enough; ShowHint must be on too. The border takes 2 pixels on each
// side, so 80 by 40 leaves a client area of 76 by 36, which starts at 0,0 in its own coordinates.
TEST(Hints, DefaultHintIsTheControlsTextForItsClientArea) {
    TCustomControl control(nullptr);
    control.SetBounds(0, 0, 80, 40);
    control.SetBorderStyle(bsSingle);
    control.SetHint("Hello");
    String text;
    TRect r;
    EXPECT_FALSE(control.GetHintAt({5, 5}, text, r));
    control.SetShowHint(true);
    ASSERT_TRUE(control.GetHintAt({5, 5}, text, r));
    EXPECT_EQ(text, "Hello");
    EXPECT_EQ(r, Rect(0, 0, 76, 36));
}

TEST(Hints, HelpEventShowsTheHintAsToolTip) {
    TRegionHint control(nullptr);
    control.SetBounds(0, 0, 100, 40);
    QWidget* w = ControlWidget(&control);
    w->show();
    QHelpEvent inside(QEvent::ToolTip, QPoint(10, 10), w->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w, &inside);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "left half");

    QHelpEvent outside(QEvent::ToolTip, QPoint(70, 10), w->mapToGlobal(QPoint(70, 10)));
    QApplication::sendEvent(w, &outside);
    // The tip fades out rather than vanishing at once.
    QElapsedTimer clock;
    clock.start();
    // The limit of three seconds turns a tip that stays into a failed check instead of an endless
    // loop.
    while (QToolTip::isVisible() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace

// Each press and each release of these keys repeats the move at the last pointer position, so a
// target can change its answer without the mouse being moved.
TEST_F(DragDropTest, CtrlAndShiftAskTheTargetAgainWhereThePointerIs) {
    StartOnSource();
    DragMoveTo(Screen(target, 10, 20));
    log.clear();
    for (auto [type, key] : {std::pair{QEvent::KeyPress, Qt::Key_Control},
                             std::pair{QEvent::KeyRelease, Qt::Key_Control},
                             std::pair{QEvent::KeyPress, Qt::Key_Shift}}) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QApplication::sendEvent(ControlWidget(source), &e);
    }
    EXPECT_EQ(log, (TLog{"dst move 10,20 from src", "dst move 10,20 from src",
                         "dst move 10,20 from src"}));
}

// The source dies in the middle of the release. The drop must remain the last entry, since an end
// of drag would call into a deleted control, and the drag object must be gone all the same.
TEST_F(DragDropTest, SourceDestroyedByTheDropGetsNoEndOfDrag) {
    target->onDrop = [this] { delete source; };
    StartOnSource();
    DragMoveTo(Screen(target, 10, 20));
    DragRelease(Screen(target, 10, 20));
    EXPECT_EQ(log.back(), "dst drop 10,20");
    EXPECT_EQ(CurrentDragObject(), nullptr);
}
