/*
 * Tests the controls that make up a tool area, namely control bar, tool bar, track bar and colour
 * box, then the dialogs, file filters and standard icons. Layout is checked as exact rectangles,
 * and user input is played by sending mouse events to the Qt widgets or calling KeyDown. Handlers
 * write to a TRecorder, so a test can count events as well as see their order. The dialog tests
 * replace functions in DialogServices(), which is shared state: the fixtures put it back in
 * TearDown.
 */
#include "ColorBox.h"
#include "Dialogs.h"
#include "HostInput.h"
#include "StdIcons.h"
#include "ToolWin.h"
#include "TrackBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct TRecorder : TComponent {
    TRecorder() : TComponent(nullptr) {}
    std::vector<String> log;
    void Changed(TObject*) { log.push_back("change"); }
    // The sender is cast without a check, so this handler is only for events sent by components. A
    // click on sbNew is logged as "click sbNew".
    void Clicked(TObject* sender) {
        log.push_back("click " + static_cast<TComponent*>(sender)->Name());
    }
};

// The owner controls the lifetime and the parent the place on screen. The bounds are left, top,
// width and height, not right and bottom.
template <class T>
T* Child(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

// Counts pixels whose top byte, the alpha, is not zero, so partly transparent ones count too.
int OpaquePixels(const TImageData& image) {
    int count = 0;
    for (uint32_t pixel : image.Pixels)
        count += (pixel >> 24) != 0;
    return count;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Control bar

class ControlBars : public testing::Test {
protected:
    // Three bands share the first row and wide has the second. The places leave room for the
    // grips: tools ends at 11 + 246 = 257, the track bar's band starts at 259 and its control at
    // 270.
    TRecorder owner;
    TControlBar* bar = new TControlBar(&owner);
    TToolBar* tools = Child<TToolBar>(&owner, bar, 11, 2, 246, 22);
    TTrackBar* track = Child<TTrackBar>(&owner, bar, 270, 2, 89, 22);
    TColorBox* colors = Child<TColorBox>(&owner, bar, 372, 2, 85, 22);
    TCustomControl* wide = Child<TCustomControl>(&owner, bar, 12, 28, 630, 24);

    void SetUp() override {
        bar->SetBounds(0, 0, 656, 54);
        bar->SetAutoSize(true);
    }
};

TEST_F(ControlBars, KeepsTheDescribedPlacesAndFitsTwoRows) {
    bar->ArrangeBands();
    EXPECT_EQ(tools->BoundsRect(), Bounds(11, 2, 246, 22));
    EXPECT_EQ(track->BoundsRect(), Bounds(270, 2, 89, 22));
    EXPECT_EQ(colors->BoundsRect(), Bounds(372, 2, 85, 22));
    EXPECT_EQ(wide->BoundsRect(), Bounds(12, 28, 630, 24));
    // The first row starts at 2 and takes 26 pixels, so the second starts at 28; 2 + 26 + 26 gives
    // 54.
    EXPECT_EQ(bar->Height(), 54);
    // A band is wider than its control: it begins 11 pixels to the left, at 270 - 11 = 259, to
    // include the grip, and ends with the control at 270 + 89 = 359.
    EXPECT_EQ(bar->BandRect(track), Rect(259, 2, 359, 24));
}

TEST_F(ControlBars, BandsPushOnAndRowsGrowAndClose) {
    track->SetLeft(100); // overlaps the tool bar: placed after its grip
    wide->SetHeight(46);
    bar->ArrangeBands();
    EXPECT_EQ(track->Left(), 11 + 246 + TControlBar::kBandGap + TControlBar::kGripWidth);
    EXPECT_EQ(wide->Top(), 28);
    // The second row grows with its band, 46 + 2 = 48, while the first keeps its 26, which makes
    // 76.
    EXPECT_EQ(bar->Height(), 2 + 26 + 48);

    // Hiding each band of the first row leaves that row empty. The bar still has to remember that
    // wide belonged below it, for when tools comes back.
    for (TControl* c : std::initializer_list<TControl*>{tools, track, colors})
        c->Hide();
    bar->ArrangeBands();
    EXPECT_EQ(wide->Top(), 2); // the empty first row closes
    EXPECT_EQ(bar->Height(), 2 + 48);
    tools->Show();
    bar->ArrangeBands();
    EXPECT_EQ(wide->Top(), 28); // and opens again above the band that stayed below it
}

// ArrangeBands is never called here. Once the windows exist the bar must react to a child's size
// and visibility by itself, with the same heights: 2 + 26 + 48 = 76, and 2 + 48 = 50 without the
// first row.
TEST_F(ControlBars, FollowsChildWindowsOnItsOwn) {
    QWidget* widget = ControlWidget(bar);
    widget->show();
    wide->SetHeight(46);
    EXPECT_EQ(bar->Height(), 76);
    tools->Hide();
    track->Hide();
    colors->Hide();
    EXPECT_EQ(bar->Height(), 50);
    tools->Show();
    EXPECT_EQ(bar->Height(), 76);
}

TEST_F(ControlBars, GripDragsMoveBandsBetweenRows) {
    QWidget* widget = ControlWidget(bar);
    widget->show();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(262, 10)); // track's grip
    // The drop at y 40 is inside the second row, which begins at 28. Wide already covers x 262
    // there, so the band is pushed on behind it, after 12 + 630 and the gap and grip.
    DragTo(widget, QPoint(262, 40));
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(262, 40));
    EXPECT_EQ(track->Top(), 28);
    EXPECT_EQ(track->Left(), 12 + 630 + TControlBar::kBandGap + TControlBar::kGripWidth);
    EXPECT_EQ(colors->Top(), 2);
    EXPECT_EQ(bar->Height(), 54);
}

// The bottom edge of the bar is the first line below the last row: a band dropped there
// opens a row of its own, a pixel higher it joins the last row.
TEST_F(ControlBars, BandDroppedOnTheBottomEdgeOpensANewRow) {
    // Leaves room in the second row for the track bar's band behind wide.
    wide->SetWidth(300);
    QWidget* widget = ControlWidget(bar);
    widget->show();
    ASSERT_EQ(bar->Height(), 54);
    auto dragTrackTo = [&](int y) {
        // Worked out anew on each call, because the first drag moves the band and its grip with
        // it. Three pixels left of the control is on the grip.
        const QPoint grip(track->Left() - 3, track->Top() + 5);
        SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, grip);
        DragTo(widget, QPoint(grip.x(), y));
        SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(grip.x(), y));
    };
    // With a height of 54 the bar's own lines are 0 to 53, so this is the last one that still
    // belongs to the second row.
    dragTrackTo(53);
    EXPECT_EQ(track->Top(), wide->Top());
    EXPECT_EQ(bar->Height(), 54);
    dragTrackTo(54);
    EXPECT_GT(track->Top(), wide->Top());
    EXPECT_EQ(bar->Height(), 54 + 26);
}

TEST_F(ControlBars, DockableToolBarFloatsOutAndDocksBackToItsPlace) {
    // Sets the kind of dragging that lets the tool bar leave the control bar and float.
    tools->SetDragKind(dkDock);
    tools->SetCaption("ToolBar");
    QWidget* widget = ControlWidget(bar);
    widget->show();
    // The control starts at 11, so x 5 is on its grip.
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 10));
    DragTo(widget, QPoint(40, 200)); // well below the bar
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(40, 200));
    ASSERT_TRUE(tools->Floating());
    EXPECT_EQ(tools->Parent(), nullptr);
    // A floating tool bar has no parent, but it keeps the bar as its dock site, which is how it
    // can find its way back.
    EXPECT_EQ(tools->DockSite(), bar);
    QWidget* window = ControlWidget(tools);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "ToolBar");
    // A tool window of the bar's window, which it stays above, and of one fixed size.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->parentWidget(), widget->window());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The bands it pushed on its way out went back; no band is left without its control.
    EXPECT_EQ(track->Left(), 270);
    EXPECT_EQ(bar->GripAt({5, 10}), nullptr);
    EXPECT_EQ(bar->Height(), 54);

    // Moves the window over the bar without a grip drag. The event loop then gets a few turns, so
    // that docking that waits for events can take place.
    window->move(widget->mapToGlobal(QPoint(300, 30)));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(tools->Floating());
    EXPECT_EQ(tools->Parent(), bar);
    // Docking restores the place the tool bar had before it left, not the point where its window
    // was put.
    EXPECT_EQ(tools->BoundsRect(), Bounds(11, 2, 246, 22));
    EXPECT_EQ(track->Left(), 270);
}

// While the button is held the torn-off bar follows the pointer; let go over the
// control bar, it docks again.
TEST_F(ControlBars, TornOffToolBarFollowsThePointerAndDocksWhenDroppedOnTheBar) {
    tools->SetDragKind(dkDock);
    QWidget* widget = ControlWidget(bar);
    widget->show();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 10));
    // The pointer moves 495 pixels to the right, which would put the control at 506 and its end at
    // 752, past the bar's width of 656.
    DragTo(widget, QPoint(500, 10)); // along its row first, behind the colour box
    EXPECT_LT(tools->Width(), 246);  // narrowed to end inside the bar
    DragTo(widget, QPoint(40, 200));
    ASSERT_TRUE(tools->Floating());
    QWidget* window = ControlWidget(tools);
    EXPECT_EQ(window->width(), 246); // floats at its own size
    EXPECT_EQ(track->BoundsRect(), Bounds(270, 2, 89, 22));
    const QPoint before = window->pos();
    DragTo(widget, QPoint(90, 260));
    // The pointer went from (40, 200) to (90, 260), and the window must move by the same 50 and
    // 60.
    EXPECT_EQ(window->pos(), before + QPoint(50, 60));
    DragTo(widget, QPoint(100, 20));
    EXPECT_TRUE(tools->Floating()); // not while the button is held
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(100, 20));
    EXPECT_FALSE(tools->Floating());
    EXPECT_EQ(tools->BoundsRect(), Bounds(11, 2, 246, 22));
}

// Closing the window only hides the tool bar. It stays afloat, and making it visible again shows
// the same window.
TEST_F(ControlBars, ClosingTheFloatingWindowHidesTheToolBar) {
    tools->SetDragKind(dkDock);
    ControlWidget(bar)->show();
    tools->ManualFloat(Bounds(100, 100, 246, 22));
    QWidget* window = ControlWidget(tools);
    window->close();
    EXPECT_FALSE(tools->Visible());
    EXPECT_FALSE(window->isVisible());
    tools->SetVisible(true);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(tools->Floating());
}

// Bands end inside the bar, and get their width back when the bar widens again.
TEST_F(ControlBars, BandsEndInsideTheBarAndWidenAgain) {
    // Called for its effect: once the windows exist, the bar arranges its bands on a change of
    // width without being told to.
    ControlWidget(bar);
    bar->SetWidth(400);
    EXPECT_EQ(wide->BoundsRect(), Bounds(12, 28, 400 - TControlBar::kBandGap - 12, 24));
    EXPECT_EQ(colors->Left() + colors->Width(), 400 - TControlBar::kBandGap);
    bar->SetWidth(656);
    // The bar must remember the width a band asked for apart from the one it has now, or a
    // narrowed band could not grow back to 630.
    EXPECT_EQ(wide->Width(), 630);
    EXPECT_EQ(colors->Width(), 85);
}

// ---------------------------------------------------------------------------------------
// Tool bar

class ToolBars : public testing::Test {
protected:
    TRecorder owner;
    TToolBar* bar = new TToolBar(&owner);
    TImageList* images = new TImageList(&owner);
    std::vector<TToolButton*> buttons;

    void SetUp() override {
        bar->SetAutoSize(true);
        bar->SetShowHint(true);
        bar->SetImages(images);
        const char* names[] = {"sbNew", "sbOpen", "sep", "sbClose"};
        for (int i = 0; i < 4; ++i) {
            auto* b = new TToolButton(&owner);
            b->SetName(names[i]);
            // The place is set before the parent because the bar orders its buttons by it; the row
            // then closes the gaps.
            b->SetLeft(i * 100); // the order of the description
            b->SetParent(bar);
            if (i == 2) b->SetStyle(tbsSeparator);
            b->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&owner);
            buttons.push_back(b);
        }
        buttons[0]->SetHint("New");
    }
};

TEST_F(ToolBars, ButtonsStandInARowAndTheBarFitsThem) {
    // Buttons are 23 wide and the separator 8, so the fourth button starts at 23 + 23 + 8 = 54 and
    // the bar ends at 77. Hiding one button takes 23 off that.
    const int lefts[] = {0, 23, 46, 54};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->Left(), lefts[i]) << i;
        EXPECT_EQ(bar->Buttons(i), buttons[i]);
        EXPECT_EQ(buttons[i]->Height(), 22);
    }
    EXPECT_EQ(buttons[2]->Width(), 8);
    EXPECT_EQ(bar->Width(), 77);
    EXPECT_EQ(bar->Height(), 22);
    buttons[1]->Hide();
    EXPECT_EQ(buttons[2]->Left(), 23);
    EXPECT_EQ(bar->Width(), 54);
    EXPECT_THROW(bar->Buttons(4), EListError);
}

// A button read from a description may stand anywhere: the row takes the order of the
// places once, and a second arrangement changes nothing (what is written reads back).
TEST_F(ToolBars, ButtonsOutOfPlaceTakeTheirOrderOnceAndStay) {
    buttons[3]->SetLeft(30); // sbClose, between sbOpen and the separator
    bar->ArrangeButtons();
    // Listed by creation order, not by place. sbClose moves up to 46, and the separator follows at
    // 46 + 23 = 69.
    const int lefts[] = {0, 23, 69, 46};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->Left(), lefts[i]) << buttons[i]->Name();
    bar->ArrangeButtons();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->Left(), lefts[i]) << buttons[i]->Name();
}

// ShowHint is set on the bar alone, so the buttons must take it from there. A button also needs a
// text of its own and must not be a separator.
TEST_F(ToolBars, HintsComeFromTheBarsShowHint) {
    String hint;
    TRect rect;
    EXPECT_TRUE(buttons[0]->GetHintAt({3, 3}, hint, rect));
    EXPECT_EQ(hint, "New");
    EXPECT_FALSE(buttons[1]->GetHintAt({3, 3}, hint, rect)); // no hint of its own
    buttons[2]->SetHint("never");
    EXPECT_FALSE(buttons[2]->GetHintAt({3, 3}, hint, rect)); // separators show none
    bar->SetShowHint(false);
    EXPECT_FALSE(buttons[0]->GetHintAt({3, 3}, hint, rect));
}

TEST_F(ToolBars, ClickOnReleaseOverAnEnabledButton) {
    ControlWidget(bar)->show();
    QWidget* widget = ControlWidget(buttons[0]);
    Click(widget, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(owner.log, std::vector<String>{"click sbNew"});

    // A press on the button is not enough: x 40 is beyond its width of 23, so this release must
    // not click.
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton,
              QPoint(40, 5)); // released outside
    buttons[0]->SetEnabled(false);
    Click(widget, Qt::LeftButton, QPoint(5, 5));
    Click(ControlWidget(buttons[2]), Qt::LeftButton, QPoint(2, 5));
    // Still the one click from the start: the release outside, the disabled button and the
    // separator added nothing.
    EXPECT_EQ(owner.log.size(), 1u);
}

TEST_F(ToolBars, ActionButtonFollowsAndRunsItsAction) {
    auto* action = new TAction(&owner);
    action->SetName("acClose");
    action->SetHint("Close");
    action->SetImageIndex(4);
    action->SetOnExecute(TNotifyEvent::Of<&TRecorder::Clicked>(&owner));
    TToolButton* b = buttons[3];
    b->SetAction(action);
    EXPECT_EQ(b->Hint(), "Close");
    EXPECT_EQ(b->ImageIndex(), 4);
    action->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    action->SetEnabled(true);
    action->SetChecked(true);
    EXPECT_TRUE(b->Down());
    // SetUp gave the button the same handler the action has. The single entry with the action's
    // name shows that the handler ran once, with the action as the sender.
    b->Click();
    EXPECT_EQ(owner.log, std::vector<String>{"click acClose"});
}

// ---------------------------------------------------------------------------------------
// Track bar

class TrackBars : public testing::Test {
protected:
    TRecorder owner;
    TTrackBar* track = new TTrackBar(&owner);

    void SetUp() override {
        track->SetBounds(0, 0, 116, 22);
        track->SetMin(50);
        track->SetMax(200);
        track->SetPosition(100);
        // Connected last, so the values set above leave nothing in the log and the tests count
        // from zero.
        track->SetOnChange(TNotifyEvent::Of<&TRecorder::Changed>(&owner));
    }
};

TEST_F(TrackBars, PositionStaysInRangeAndChangesFireOnce) {
    struct Case {
        int set, expected;
        size_t changes;
    } cases[] = {{100, 100, 0}, {120, 120, 1}, {10, 50, 2}, {50, 50, 2}, {500, 200, 3}};
    for (const Case& c : cases) {
        track->SetPosition(c.set);
        EXPECT_EQ(track->Position(), c.expected) << c.set;
        EXPECT_EQ(owner.log.size(), c.changes) << c.set;
    }
    track->SetMax(150); // a narrower range pulls the position in
    EXPECT_EQ(track->Position(), 150);
    EXPECT_EQ(owner.log.size(), 4u);
}

TEST_F(TrackBars, KeysAndMouseMoveTheThumb) {
    QWidget* widget = ControlWidget(track);
    widget->show();
    unsigned short key = VK_RIGHT;
    track->KeyDown(key, {});
    EXPECT_EQ(track->Position(), 101);
    key = VK_END;
    track->KeyDown(key, {});
    EXPECT_EQ(track->Position(), 200);
    key = VK_PRIOR;
    track->KeyDown(key, {});
    // A page is 2 here: 200 becomes 198, and the click beside the thumb below makes it 196.
    EXPECT_EQ(track->Position(), 198);

    Click(widget, Qt::LeftButton, QPoint(9, 11)); // beside the thumb: a page
    EXPECT_EQ(track->Position(), 196);
    // Asked for only now, since the thumb has moved with the position. Dragging it to x 0, left of
    // the channel, gives the minimum.
    const TRect thumb = track->ThumbRect();
    const QPoint centre((thumb.Left + thumb.Right) / 2, 11);
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, centre);
    DragTo(widget, QPoint(0, 11));
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(0, 11));
    EXPECT_EQ(track->Position(), 50);
    // 125 is the middle of the range: 50 + 150 / 2.
    EXPECT_EQ(track->PositionAt(TTrackBar::kChannelMargin + 50), 125);
}

// ---------------------------------------------------------------------------------------
// Colour box

class ColorBoxes : public testing::Test {
protected:
    TRecorder owner;
    TColorBox* box = new TColorBox(&owner);
    std::vector<TColor> dialogColors; // what the dialog was opened with
    TColor answer = clNone;           // clNone: the user cancels

    void SetUp() override {
        box->SetStyle(
            {cbStandardColors, cbExtendedColors, cbSystemColors, cbCustomColor, cbCustomColors});
        box->SetDefaultColorColor(0xDBE1E2);
        box->SetSelected(0xDBE1E2);
        // Connected after the first selection, although choices made in code are not reported
        // anyway.
        box->SetOnChange(TNotifyEvent::Of<&TRecorder::Changed>(&owner));
        // Answers in place of the user: notes the colour the dialog was opened with, then cancels
        // or puts in the answer. A dialog of another kind counts as cancelled.
        DialogServices().Execute = [this](TCommonDialog& dialog) {
            auto* colorDialog = dynamic_cast<TColorDialog*>(&dialog);
            if (!colorDialog) return false;
            dialogColors.push_back(colorDialog->Color());
            if (answer == clNone) return false;
            colorDialog->SetColor(answer);
            return true;
        };
    }
    // The function set above holds a pointer to this fixture, so it must be gone before the
    // fixture is.
    void TearDown() override { ResetDialogServices(); }
};

TEST_F(ColorBoxes, ListsTheEntriesOfItsStyle) {
    EXPECT_EQ(box->ItemName(0), "Custom...");
    EXPECT_EQ(box->ItemName(1), "clBlack");
    EXPECT_EQ(box->ItemColor(16), clWhite);
    EXPECT_EQ(box->ItemName(17), "clMoneyGreen");
    // The custom entry comes first, then 16 standard colours at 1 to 16, 4 extended ones from 17
    // and 30 system colours, 51 in all.
    EXPECT_EQ(box->ItemCount(), 1 + 16 + 4 + 30);
    box->SetStyle({cbStandardColors, cbPrettyNames, cbIncludeNone});
    EXPECT_EQ(box->ItemName(0), "None");
    EXPECT_EQ(box->ItemName(1), "Black");
    // None takes the first place here, followed by the 16 standard colours.
    EXPECT_EQ(box->ItemCount(), 17);
}

TEST_F(ColorBoxes, SelectedFindsItsEntryOrBecomesTheCustomOne) {
    // A colour that is not in the list is kept by the custom entry at index 0, while a listed one
    // selects its own entry.
    EXPECT_EQ(box->ItemIndex(), 0); // $DBE1E2 is not listed
    EXPECT_EQ(box->ItemColor(0), 0xDBE1E2);
    box->SetSelected(clInfoBk);
    EXPECT_EQ(box->ItemName(box->ItemIndex()), "clInfoBk");
    EXPECT_EQ(box->Selected(), clInfoBk);
    box->SetSelected(clYellow);
    EXPECT_EQ(box->ItemName(box->ItemIndex()), "clYellow");
    EXPECT_TRUE(owner.log.empty()); // only the user's choice is a change
}

TEST_F(ColorBoxes, KeysChooseAndFireOnChange) {
    box->SetSelected(clBlack);
    unsigned short key = VK_DOWN;
    box->KeyDown(key, {});
    EXPECT_EQ(box->Selected(), clMaroon);
    EXPECT_EQ(owner.log, std::vector<String>{"change"});
}

TEST_F(ColorBoxes, CustomEntryAsksTheColourDialog) {
    box->SetSelected(clRed);
    answer = 0x123456;
    box->ChooseItem(box->CustomIndex());
    // The current selection is red, but the dialog starts from the colour the custom entry holds.
    EXPECT_EQ(dialogColors, std::vector<TColor>{0xDBE1E2}); // opened with the custom colour
    EXPECT_EQ(box->Selected(), 0x123456);
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(owner.log.size(), 1u);

    answer = clNone;
    box->ChooseItem(box->CustomIndex()); // cancelled: nothing changes
    EXPECT_EQ(box->Selected(), 0x123456);
    EXPECT_EQ(owner.log.size(), 1u);
}

// One column with eight entries in sight, as a combo box's list.
TEST_F(ColorBoxes, DropDownListShowsOneColumnOfEightAndChoosesThroughTheHost) {
    ControlWidget(box)->show();
    Click(ControlWidget(box), Qt::LeftButton, QPoint(5, 5));
    ASSERT_TRUE(box->DroppedDown());
    QListWidget* list = box->DropDownList();
    // With eight entries or fewer the height checked below would not show that the list is cut
    // off.
    ASSERT_GT(box->ItemCount(), TColorBox::DropDownCount);
    EXPECT_EQ(list->count(), box->ItemCount());
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    EXPECT_FALSE(list->isWrapping());
    const int rowHeight = list->sizeHintForRow(0);
    EXPECT_EQ(list->height(), TColorBox::DropDownCount * rowHeight + 2 * list->frameWidth());
    EXPECT_GE(list->width(), box->Width());
    // Index 0 is the custom entry, so the standard colours start at 1 and yellow is at 12.
    QListWidgetItem* yellow = list->item(12);
    EXPECT_EQ(yellow->text(), "clYellow");
    // Raises the signal Qt sends for a click on an entry. It has to close the list, select the
    // colour and report one change.
    emit list->itemClicked(yellow);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(box->Selected(), clYellow);
    EXPECT_EQ(owner.log.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Dialogs and message boxes

class DialogSeam : public testing::Test {
protected:
    std::vector<TMessageBoxRequest> shown;
    void SetUp() override {
        // Records the request and answers OK at once, so no box waits for a user during the test.
        DialogServices().MessageBox = [this](const TMessageBoxRequest& r) {
            shown.push_back(r);
            return static_cast<int>(mrOk);
        };
    }
    void TearDown() override { ResetDialogServices(); }
};

TEST_F(DialogSeam, ExecuteIsAnsweredByTheSeam) {
    TOpenDialog od(nullptr);
    od.SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist});
    DialogServices().Execute = [](TCommonDialog& d) {
        auto* open = dynamic_cast<TOpenDialog*>(&d);
        // Looks at the options as well, so the test also shows that the dialog arrives here with
        // what was set on it. The print dialog fails the cast and comes back as not accepted.
        if (!open || !open->Options().Contains(ofFileMustExist)) return false;
        open->SetFileName("/tmp/notes.txt");
        return true;
    };
    EXPECT_TRUE(od.Execute());
    EXPECT_EQ(od.FileName(), "/tmp/notes.txt");
    TPrintDialog pd(nullptr);
    EXPECT_FALSE(pd.Execute());
}

TEST_F(DialogSeam, MessageBoxesAreCaptured) {
    // The result is whatever the replaced function returned. ShowMessage goes through the same
    // function, with mtCustom as its type.
    EXPECT_EQ(MessageDlg("Cannot open file x.", mtError, {mbOK}), mrOk);
    ShowMessage("hello");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Message, "Cannot open file x.");
    EXPECT_EQ(shown[0].Type, mtError);
    EXPECT_EQ(shown[0].Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(shown[1].Type, mtCustom);
}

TEST(DialogFilters, PlatformFiltersBecomeHostFilters) {
    EXPECT_EQ(HostFileFilter("All files|*.*"), "All files (*.*)");
    // Names and patterns alternate between the bars. The semicolon inside a pattern list becomes a
    // space, and the pairs are joined with two semicolons.
    EXPECT_EQ(HostFileFilter("Text|*.txt;*.log|All|*"), "Text (*.txt *.log);;All (*)");
    EXPECT_EQ(HostFileFilter(""), "");
}

// ---------------------------------------------------------------------------------------
// Standard icons

TEST(StdIcons, EveryNameGivesASixteenPixelIcon) {
    const TImageData cascade = StdIcon("window-cascade");
    const TImageData tile = StdIcon("window-tile-horizontal");
    // An unknown name must still give a visible picture of the usual size, not an empty one.
    const TImageData unknown = StdIcon("no-such-icon-anywhere");
    for (const TImageData* icon : {&cascade, &tile, &unknown}) {
        EXPECT_EQ(icon->Width, 16);
        EXPECT_EQ(icon->Height, 16);
        // Out of 256 pixels, more than 20 must show something, which rules out a blank icon.
        EXPECT_GT(OpaquePixels(*icon), 20);
    }
    EXPECT_NE(cascade, tile);
    EXPECT_NE(StdIcon("window-tile-vertical"), tile);

    TImageList list(nullptr);
    AddStdIcons(list, {"document-new", "document-open", "window-cascade"});
    EXPECT_EQ(list.Count(), 3);
    // The list keeps the order of the names, so index 2 is the third one.
    EXPECT_EQ(list.GetImage(2), cascade);
}
