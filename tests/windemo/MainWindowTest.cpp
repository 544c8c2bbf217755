/*
 * Drives the MDI main window through its menu items, actions, handlers and mouse events, and
 * checks that the child windows, the window bar and the tool bars follow. Each case gets a fresh
 * main window read from its description, while dialogs and message boxes are answered and recorded
 * by the fixture, so none waits for a user. A typical case gives a command, lets ProcessMessages
 * run what is queued, and then reads the state. The message loop itself runs only in the case
 * about idling; elsewhere Idle() calls the idle handler by hand.
 */
#include "MDIChild.h"
#include "MDIMain.h"

#include "ActnList.h"
#include "ColorBox.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Menus.h"
#include "Qalix_MDIButtonGroup.h"
#include "ToolWin.h"
#include "TrackBar.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Counts the events of one type that any object receives.
class TEventCounter : public QObject {
public:
    // A filter on the application object sees the events of all objects in the main thread before
    // they are delivered. The count belongs to the caller and is held by reference, so it must
    // outlive the counter.
    TEventCounter(QEvent::Type type, int& count) : FType(type), FCount(count) {
        qApp->installEventFilter(this);
    }
    ~TEventCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == FType) ++FCount;
        // False passes the event on to its receiver, so counting does not alter what is being
        // measured.
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

// The program's main window loaded from its description, with the dialogs and the
// message box answered here instead of by a user.
class WindemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        PrepareWindemoApplication();
        // Every dialog is recorded and accepted only if fileToOpen is set; the open dialog then
        // gets that name, as if a user had picked it. The services are replaced before the form is
        // created, so nothing it shows can wait for a user.
        DialogServices().Execute = [this](TCommonDialog& dialog) {
            shownDialogs.push_back(&dialog);
            if (&dialog == frmMain->od && !fileToOpen.empty()) frmMain->od->SetFileName(fileToOpen);
            return !fileToOpen.empty();
        };
        DialogServices().MessageBox = [this](const TMessageBoxRequest& request) {
            messages.push_back(request);
            return int(mrOk);
        };
        Application->CreateForm(frmMain, MainDescriptionPath());
        frmMain->Show();
        // Borrowed from the form and gone with it; TearDown deletes the form, not the bar.
        bar = frmMain->mdibg;
    }
    // The queue is drained after the form is gone and before the services are reset, so queued
    // work still meets the fixture's answers. The handlers from SetUp capture this fixture and
    // must not be called after it.
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
        Application->ProcessMessages();
        ResetDialogServices();
    }

    // Uses the program's own New command and returns the active child, so it relies on a new child
    // becoming active at once. The cast is unchecked.
    TfrmChild* NewChild() {
        frmMain->cmNew(nullptr);
        return static_cast<TfrmChild*>(frmMain->ActiveMDIChild());
    }
    // Calls the handler directly, once; what it leaves in done is not looked at.
    void Idle() {
        bool done = true;
        Application->OnIdle(Application, done);
    }
    // A press of the right button as the bar receives it, on a button or beside them.
    void RightPressOnBar(int x) {
        // The coordinates are the bar's own, and y 5 lies in the first row. With buttons 100 wide,
        // x 10 hits button 0, and x 250 lies beside two buttons.
        bar->MouseDown(mbRight, {}, x, 5);
        bar->MouseUp(mbRight, {}, x, 5);
    }
    std::vector<String> ButtonCaptions() const {
        std::vector<String> captions;
        for (int i = 0; i < bar->Items()->Count(); ++i)
            captions.push_back(bar->Items()->Items(i)->Caption());
        return captions;
    }

    TMDIButtonGroup* bar = nullptr;
    String fileToOpen; // empty: dialogs are cancelled
    std::vector<TCommonDialog*> shownDialogs;
    std::vector<TMessageBoxRequest> messages;
};

using Captions = std::vector<String>;

} // namespace

// ---------------------------------------------------------------------------------------
// Start

TEST_F(WindemoTest, StartsEmptyWithTheDescribedSettings) {
    EXPECT_EQ(frmMain->Caption(), "MDI Prototype");
    EXPECT_EQ(frmMain->FormStyle(), fsMDIForm);
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
    EXPECT_EQ(bar->Items()->Count(), 0);
    EXPECT_EQ(bar->SelectedButtonColor(), clYellow);
    EXPECT_EQ(frmMain->ColorBox2->Selected(), clInfoBk);
    // The track bar's position and the bar's button width below must start out equal, since moving
    // the one sets the other.
    EXPECT_EQ(frmMain->TrackBar1->Position(), 100);
    EXPECT_EQ(bar->ButtonWidth(), 100);
    EXPECT_EQ(bar->PopupMenu(), frmMain->WinBarMenu);
    EXPECT_EQ(frmMain->ImageList->Count(), 11);
    EXPECT_EQ(frmMain->ilWin->Count(), 6);
    EXPECT_EQ(frmMain->mmOpen->ShortCut(), 16463);
    EXPECT_EQ(frmMain->mmExit->ShortCut(), 32856);
    EXPECT_TRUE(frmMain->pmClose->Default());
    EXPECT_EQ(frmMain->pmRestore->Caption(), "Restore");
    EXPECT_EQ(frmMain->wacMaximize->Tag(), 2);
    // Idle() calls this event by hand, so the other cases depend on it being assigned during the
    // setup.
    EXPECT_TRUE(Application->OnIdle.Assigned());
}

TEST_F(WindemoTest, WindowBarActionsSitInTheirActionList) {
    // The order counts: each entry is compared with the list's action at the same index, so a new
    // action belongs at its own place here.
    const std::vector<TAction*> actions = {
        frmMain->wacTitle,  frmMain->wacRestore,  frmMain->wacMinimize, frmMain->wacMaximize,
        frmMain->wacMinAll, frmMain->wacCloseAll, frmMain->wacClose,    frmMain->wacAutoSize};
    TActionList* list = frmMain->WinActionList;
    // The loop below indexes the vector by the list's count, so a difference in length has to stop
    // the case here.
    ASSERT_EQ(list->ActionCount(), int(actions.size()));
    for (int i = 0; i < list->ActionCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->Actions(i), actions[i]);
        // Being in the list and being owned are separate things: the list holds the action, the
        // form owns it.
        EXPECT_EQ(actions[i]->Owner(), frmMain);
    }
    EXPECT_EQ(list->Images(), frmMain->ilWin);
    EXPECT_TRUE(frmMain->wacAutoSize->AutoCheck());
    EXPECT_EQ(frmMain->sbNew->Cursor(), crHandPoint);
    EXPECT_EQ(frmMain->sbPrint->Cursor(), crDefault);
    EXPECT_EQ(bar->Cursor(), crHandPoint);
}

// What the loaded window writes reads back into a window that writes the same again,
// with cursors by name and the actions inside their list.
TEST_F(WindemoTest, MainWindowWritesADescriptionThatReadsBack) {
    const String text = WriteComponentToText(frmMain);
    EXPECT_NE(text.find("      Cursor = crHandPoint\n"), String::npos);
    // A cursor written as a number instead of a name would show up as a negative value.
    EXPECT_EQ(text.find("Cursor = -"), String::npos);
    // The indentation carries the nesting: the list stands two spaces inside the form, and its
    // first action four spaces in, after the list's own property.
    EXPECT_NE(text.find("  object WinActionList: TActionList\n"
                        "    Images = ilWin\n"
                        "    object wacTitle: TAction\n"),
              String::npos);

    // A second window beside the global frmMain, without an owner, so it is destroyed at the end
    // of the case.
    TfrmMain copy(nullptr);
    ReadComponentFromText(text, "Written.form", &copy);
    EXPECT_EQ(copy.WinActionList->ActionCount(), 8);
    EXPECT_EQ(copy.wacMinimize->ActionList(), copy.WinActionList);
    // Comparing the whole text finds any written property that is lost or changed on reading,
    // without naming them one by one.
    EXPECT_EQ(WriteComponentToText(&copy), text);
}

// ---------------------------------------------------------------------------------------
// New, the child windows and closing

TEST_F(WindemoTest, NewNumbersChildrenByTheirCount) {
    for (int n = 1; n <= 3; ++n) {
        TfrmChild* child = NewChild();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->Caption(), "Child #" + IntToStr(n));
        EXPECT_EQ(child->Hint(), child->Caption());
        // The new child is the active one, so its button, the last, is selected: index n - 1 for
        // child n.
        EXPECT_EQ(bar->ItemIndex(), n - 1);
        EXPECT_EQ(bar->Items()->Items(n - 1)->Hint(), child->Caption());
        EXPECT_EQ(bar->Items()->Items(n - 1)->ImageIndex(), 10);
    }
    bar->ButtonChild(0)->Close();
    Application->ProcessMessages();
    EXPECT_EQ(ButtonCaptions(), (Captions{"Child #2", "Child #3"}));
    // The number is the count of children plus one. With #2 and #3 left the count is 2, so the new
    // child is a second "Child #3"; captions are not unique.
    NewChild();
    EXPECT_EQ(ButtonCaptions(), (Captions{"Child #2", "Child #3", "Child #3"}));
}

// Tile Horizontally stacks the children one above the other across the whole width, Tile
// Vertically sets them side by side over the whole height; neither overlaps two children.
TEST_F(WindemoTest, TileCommandsTileInTheirOwnDirections) {
    std::vector<TfrmChild*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(NewChild());
    struct Case {
        const char* name;
        // A pointer to member names the menu item without needing a form; it is applied to the
        // current frmMain below.
        TMenuItem* TfrmMain::*command;
        bool stacked; // one above the other
    };
    for (const Case& c : {Case{"horizontally", &TfrmMain::mmTileHor, true},
                          Case{"vertically", &TfrmMain::mmTileVer, false}}) {
        SCOPED_TRACE(c.name);
        (frmMain->*c.command)->Click();
        Application->ProcessMessages();
        std::vector<TRect> bounds;
        for (TfrmChild* child : children)
            bounds.push_back(child->BoundsRect());
        // Tiling need not follow the order of creation, so the bounds are sorted along the
        // direction of the tiling. Neighbours on screen are then neighbours in the vector.
        std::sort(bounds.begin(), bounds.end(), [&](const TRect& a, const TRect& b) {
            return c.stacked ? a.Top < b.Top : a.Left < b.Left;
        });
        for (size_t i = 0; i < bounds.size(); ++i) {
            const TRect& r = bounds[i];
            SCOPED_TRACE(testing::Message() << "band " << i << " " << r.Left << "," << r.Top << ","
                                            << r.Right << "," << r.Bottom);
            // Same extent across the bands, each a third of the other way.
            if (c.stacked) {
                EXPECT_EQ(r.Left, bounds[0].Left);
                EXPECT_EQ(r.Right, bounds[0].Right);
                // A full-width band of a third of the height is far wider than high, which tells a
                // stacked layout from one side by side.
                EXPECT_GT(r.Width(), 2 * r.Height());
            } else {
                EXPECT_EQ(r.Top, bounds[0].Top);
                EXPECT_EQ(r.Bottom, bounds[0].Bottom);
                EXPECT_GT(r.Height(), r.Width());
            }
            if (i > 0) {
                // Right and Bottom lie just outside a rectangle, so equality means neither gap nor
                // overlap: a band ending at 100 is followed by one starting at 100.
                EXPECT_EQ(c.stacked ? r.Top : r.Left,
                          c.stacked ? bounds[i - 1].Bottom : bounds[i - 1].Right);
            }
        }
    }
}

// Closing the active child hands the activation to the child active before it, and the
// window bar selects that child's button; again until the last child is gone.
TEST_F(WindemoTest, ClosingTheActiveChildActivatesAnotherAndTheBarFollows) {
    TfrmChild* first = NewChild();
    TfrmChild* second = NewChild();
    TfrmChild* third = NewChild();
    first->SetFocus(); // focus order now: first, third, second
    ASSERT_EQ(frmMain->ActiveMDIChild(), first);
    ASSERT_EQ(bar->ItemIndex(), 0);
    for (TfrmChild* next : {third, second}) {
        // Taken before the close, so the check below sees exactly one activation for the handover,
        // neither none nor a repeated one.
        const int activations = next->ActCount;
        frmMain->mmClose->Click();
        Application->ProcessMessages();
        ASSERT_EQ(frmMain->ActiveMDIChild(), next);
        EXPECT_EQ(next->ActCount, activations + 1);
        // The bar's index is -1 when nothing is selected, so it is asserted before it is used to
        // look up a child.
        ASSERT_GE(bar->ItemIndex(), 0);
        EXPECT_EQ(bar->ButtonChild(bar->ItemIndex()), next);
        EXPECT_EQ(bar->Items()->Count(), frmMain->MDIChildCount());
    }
    frmMain->mmClose->Click();
    Application->ProcessMessages();
    EXPECT_EQ(frmMain->ActiveMDIChild(), nullptr);
    EXPECT_EQ(bar->ItemIndex(), -1);
}

// The window around a child, inside the frame's MDI area.
QMdiSubWindow* SubWindowOf(TCustomForm* child) {
    // The child's host widget sits directly inside the MDI frame. The cast gives null for any
    // other parent, which callers must check.
    return qobject_cast<QMdiSubWindow*>(ControlWidget(child)->parentWidget());
}

// Maximised as MDI frames show it: the whole area, and the area needs no scroll bars.
void ExpectFillsTheArea(TCustomForm* child) {
    QMdiSubWindow* sub = SubWindowOf(child);
    // An assertion in a helper leaves only the helper; the calling case goes on after the failure.
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(child->WindowState(), wsMaximized);
    EXPECT_TRUE(sub->isVisible());
    // The frame's geometry is in the viewport's coordinates, so equal rectangles mean the frame
    // covers the area from corner to corner.
    EXPECT_EQ(sub->geometry(), sub->mdiArea()->viewport()->rect());
    EXPECT_FALSE(sub->mdiArea()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(sub->mdiArea()->horizontalScrollBar()->isVisible());
}

TEST_F(WindemoTest, NewWhileAChildIsMaximisedOpensItMaximisedAndRestoresTheOther) {
    TfrmChild* first = NewChild();
    first->SetWindowState(wsMaximized);
    Application->ProcessMessages();
    // Each round starts with the newest child maximised. The next one must take that state over
    // and leave its predecessor normal, so at most one child is maximised at a time.
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        TfrmChild* previous = static_cast<TfrmChild*>(frmMain->ActiveMDIChild());
        TfrmChild* next = NewChild();
        Application->ProcessMessages();
        ASSERT_NE(next, previous);
        ExpectFillsTheArea(next);
        EXPECT_EQ(previous->WindowState(), wsNormal);
        // The state alone could say normal while the frame kept its full size, so the frames are
        // compared as well.
        EXPECT_NE(SubWindowOf(previous)->geometry(), SubWindowOf(next)->geometry());
    }
    // Restored in the first round, this child must not have been maximised again by the later
    // ones.
    EXPECT_EQ(first->WindowState(), wsNormal);
}

TEST_F(WindemoTest, ClosingAMaximisedChildBringsTheNextUpMaximised) {
    TfrmChild* first = NewChild();
    TfrmChild* second = NewChild();
    TfrmChild* third = NewChild();
    third->SetWindowState(wsMaximized);
    Application->ProcessMessages();
    // The maximised state passes down the chain: from third to second with the first close, from
    // second to first with the next.
    for (TfrmChild* next : {second, first}) {
        frmMain->mmClose->Click();
        Application->ProcessMessages();
        ASSERT_EQ(frmMain->ActiveMDIChild(), next);
        ExpectFillsTheArea(next);
    }
    // A child that was not maximised hands over a normal one.
    first->SetWindowState(wsNormal);
    NewChild();
    Application->ProcessMessages();
    frmMain->mmClose->Click();
    Application->ProcessMessages();
    // The child made last is closed, which leaves first as the active one, still in the normal
    // state set above.
    EXPECT_EQ(frmMain->ActiveMDIChild()->WindowState(), wsNormal);
}

TEST_F(WindemoTest, ChildCountsItsActivationsInItsPanel) {
    TfrmChild* first = NewChild();
    EXPECT_EQ(first->ActCount, 1);
    EXPECT_EQ(first->Panel1->Caption(), "Activate count: 1");
    EXPECT_EQ(first->Panel1->Align(), alTop);
    // Creation activates the child once. The next child takes the activation away, so giving first
    // the focus again is a real second activation.
    NewChild();
    first->SetFocus();
    EXPECT_EQ(first->Panel1->Caption(), "Activate count: 2");
}

TEST_F(WindemoTest, ClosedChildIsDestroyedNotMinimised) {
    NewChild();
    NewChild()->Close();
    Application->ProcessMessages();
    // A child that was merely minimised when closed would still be counted, giving 2 here.
    EXPECT_EQ(frmMain->MDIChildCount(), 1);
    EXPECT_EQ(bar->Items()->Count(), 1);
    frmMain->cmClose(nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
    frmMain->cmClose(nullptr); // no child: nothing to do
}

TEST_F(WindemoTest, FilenameShowsTheLastPathComponent) {
    auto* child = CreateChildWindow(frmMain);
    // The names cover a backslash, a slash, a drive's colon with no separator after it, and a bare
    // name. The caption loses the path, while Filename() keeps the name as it was given.
    const struct {
        String name;
        String caption;
    } cases[] = {
        {"C:\\dir\\notes.txt", "notes.txt"},
        {"/home/user/notes.txt", "notes.txt"},
        {"D:notes.txt", "notes.txt"},
        {"notes.txt", "notes.txt"},
    };
    for (const auto& c : cases) {
        child->SetFilename(c.name);
        EXPECT_EQ(child->Caption(), c.caption);
        EXPECT_EQ(child->Filename(), c.name);
    }
}

// ---------------------------------------------------------------------------------------
// Open

TEST_F(WindemoTest, OpenOfAnExistingFileNamesChildAndButtonAfterIt) {
    const auto dir = std::filesystem::temp_directory_path() / "windemo_open";
    std::filesystem::create_directories(dir);
    fileToOpen = (dir / "notes.txt").string();
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // open command looks for it. Its content plays no part.
    std::ofstream(fileToOpen) << "not read";
    frmMain->cmOpen(nullptr);
    ASSERT_EQ(shownDialogs, std::vector<TCommonDialog*>{frmMain->od});
    auto* child = static_cast<TfrmChild*>(frmMain->ActiveMDIChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Caption(), "notes.txt");
    EXPECT_EQ(child->Filename(), fileToOpen);
    // Unlike a child made by New, whose hint repeats its caption, an opened one has no hint.
    EXPECT_EQ(child->Hint(), "");
    EXPECT_EQ(ButtonCaptions(), Captions{"notes.txt"});
    EXPECT_EQ(bar->Items()->Items(0)->Hint(), ""); // the tooltip falls back to the caption
    EXPECT_TRUE(messages.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(WindemoTest, OpenOfAMissingFileShowsTheErrorBoxOnly) {
    // Called past the dialog with a path that does not exist: the message must carry the full
    // path, and no child may be left behind.
    frmMain->OpenFile("/no/such/file.txt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, "Cannot open file /no/such/file.txt.");
    EXPECT_EQ(messages[0].Type, mtError);
    EXPECT_EQ(messages[0].Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
}

TEST_F(WindemoTest, CancelledOpenOpensNothing) {
    // fileToOpen is empty here, so the dialog is recorded and then reports a cancel.
    frmMain->cmOpen(nullptr);
    EXPECT_EQ(shownDialogs.size(), 1u);
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
    EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------------------------------
// Idle update

TEST_F(WindemoTest, IdleEnablesChildCommandsOnlyWithChildren) {
    TfrmMain& f = *frmMain;
    const std::vector<TMenuItem*> childItems{f.mmSave,     f.mmSaveAs,  f.mmClose,
                                             f.mmCloseAll, f.mmMinAll,  f.mmCascade,
                                             f.mmTileHor,  f.mmTileVer, f.mmPrint};
    const std::vector<TToolButton*> childButtons{f.sbSave,    f.sbClose,   f.sbCascade,
                                                 f.sbTileHor, f.sbTileVer, f.sbPrint};
    const std::vector<TMenuItem*> alwaysItems{f.mmNew,       f.mmOpen,     f.mmPrintSetup,
                                              f.mmExit,      f.mmAbout,    f.mmToolbar,
                                              f.mmWindowBar, f.mmStatusBar};
    // The round without children comes first, since the child made in the second stays until the
    // end of the case.
    for (bool withChild : {false, true}) {
        if (withChild) NewChild();
        // The enabled states are brought up to date by the idle handler, so it has to run after
        // the child is made and before anything is read.
        Idle();
        for (TMenuItem* item : childItems)
            EXPECT_EQ(item->Enabled(), withChild) << item->Name();
        for (TToolButton* button : childButtons)
            EXPECT_EQ(button->Enabled(), withChild) << button->Name();
        for (TMenuItem* item : alwaysItems)
            EXPECT_TRUE(item->Enabled()) << item->Name();
        for (TToolButton* button : {f.sbNew, f.sbOpen, f.sbAbout, f.sbExit})
            EXPECT_TRUE(button->Enabled()) << button->Name();
        // Stays disabled in both rounds, whether or not there is a child.
        EXPECT_FALSE(f.mmReopen->Enabled());
        EXPECT_TRUE(f.mmWindowBar->Checked());
    }
}

TEST_F(WindemoTest, HotChildActionsFollowTheLastPressOnTheBar) {
    TfrmMain& f = *frmMain;
    const std::vector<TAction*> hotActions{f.wacTitle, f.wacRestore, f.wacMinimize, f.wacMaximize,
                                           f.wacClose};
    // Before any press the hot button is 0, even with no child.
    Idle();
    for (TAction* action : hotActions)
        EXPECT_TRUE(action->Enabled()) << action->Name();
    // The pop-up handler writes the hot child's caption into the title action. It is called
    // directly, so no menu has to open.
    f.WinBarMenuPopup(f.WinBarMenu);
    EXPECT_EQ(f.wacTitle->Caption(), "<none>");
    f.wacClose->Execute(); // no hot child: nothing happens

    TfrmChild* first = NewChild();
    NewChild();
    RightPressOnBar(250); // beside the two buttons
    Idle();
    for (TAction* action : hotActions)
        EXPECT_FALSE(action->Enabled()) << action->Name();
    f.WinBarMenuPopup(f.WinBarMenu);
    EXPECT_EQ(f.wacTitle->Caption(), "<none>");

    // A press on a button names its child, which need not be the active one.
    RightPressOnBar(10);
    Idle();
    EXPECT_TRUE(f.wacClose->Enabled());
    f.WinBarMenuPopup(f.WinBarMenu);
    EXPECT_EQ(f.wacTitle->Caption(), "Child #1");
    f.wacMaximize->Execute();
    EXPECT_EQ(first->WindowState(), wsMaximized);
    f.wacMinimize->Execute();
    EXPECT_EQ(first->WindowState(), wsMinimized);
    // The title activates without restoring.
    f.wacTitle->Execute();
    EXPECT_EQ(f.ActiveMDIChild(), first);
    EXPECT_EQ(first->WindowState(), wsMinimized);
    f.wacRestore->Execute();
    EXPECT_EQ(first->WindowState(), wsNormal);
    f.wacClose->Execute();
    Application->ProcessMessages();
    EXPECT_EQ(ButtonCaptions(), Captions{"Child #2"});
}

// ---------------------------------------------------------------------------------------
// The bar's size, width and colours

// Close is the pop-up menu's default item, drawn in the bold face.
TEST_F(WindemoTest, CloseIsTheBoldDefaultItemOfTheBarsMenu) {
    EXPECT_TRUE(frmMain->pmClose->Default());
    const QFont font = frmMain->pmClose->HostAction()->font();
    EXPECT_TRUE(font.bold());
    // QFont only holds what was asked for; QFontInfo reports the font actually found, so this
    // shows that a bold face is really in use.
    EXPECT_TRUE(QFontInfo(font).bold());
    EXPECT_FALSE(frmMain->pmCloseAll->HostAction()->font().bold());
}

TEST_F(WindemoTest, AutoSizeGrowsTheBarToTwoRowsAndBack) {
    for (int i = 0; i < 8; ++i)
        NewChild();
    // The integer division counts the whole buttons in a row. With six, the eight children need a
    // second row, which takes the bar from 24 to 24 + 22 = 46.
    ASSERT_EQ(bar->ClientWidth() / bar->ButtonWidth(), 6);
    const int controlBarHeight = frmMain->ControlBar->Height();
    EXPECT_EQ(bar->Height(), 24);
    frmMain->AutoSize1->Click();
    EXPECT_TRUE(frmMain->wacAutoSize->Checked());
    EXPECT_TRUE(bar->AutoSize());
    EXPECT_EQ(bar->Height(), 46);
    // The control bar must grow by the same one row and, after the second click, give it back.
    EXPECT_EQ(frmMain->ControlBar->Height(), controlBarHeight + 22);
    frmMain->AutoSize1->Click();
    EXPECT_FALSE(bar->AutoSize());
    EXPECT_EQ(bar->Height(), 24);
    EXPECT_EQ(frmMain->ControlBar->Height(), controlBarHeight);
}

TEST_F(WindemoTest, TrackBarSetsTheButtonWidth) {
    // The start is 100 and each width differs from the one before, so every step is a real change
    // that the bar has to follow.
    for (int width : {50, 200, 100}) {
        frmMain->TrackBar1->SetPosition(width);
        EXPECT_EQ(bar->ButtonWidth(), width);
    }
}

TEST_F(WindemoTest, ColourBoxesColourTheBarsButtons) {
    // Three different colours, so a handler that read the wrong box or set the wrong property
    // would show. The change handlers are called by hand after each selection.
    frmMain->ColorBox1->SetSelected(clRed);
    frmMain->ColorBox1Change(frmMain->ColorBox1);
    frmMain->ColorBox2->SetSelected(clLime);
    frmMain->ColorBox2Change(frmMain->ColorBox2);
    frmMain->ColorBox3->SetSelected(clBlue);
    frmMain->ColorBox3Change(frmMain->ColorBox3);
    EXPECT_EQ(bar->RegularButtonColor(), clRed);
    EXPECT_EQ(bar->SelectedButtonColor(), clLime);
    EXPECT_EQ(bar->HotButtonColor(), clBlue);
}

// The handler asks for the window's width; the control bar keeps the bar at its place
// and ends it inside the bar, so its right end and scroll bar stay in sight.
TEST_F(WindemoTest, ResizingKeepsTheBarAtItsPlaceWithinTheControlBar) {
    // Wide, narrow, then wider again, so the bar has to shrink with the window and also grow back.
    for (int width : {800, 500, 900}) {
        frmMain->SetWidth(width);
        EXPECT_EQ(bar->Left(), 12) << width;
        EXPECT_LE(bar->Left() + bar->Width(), frmMain->ControlBar->ClientWidth()) << width;
        // Together with the check above, this puts the bar's right end within the last 12 pixels
        // of the control bar: it may touch the edge but not pass it.
        EXPECT_GT(bar->Left() + bar->Width(), frmMain->ControlBar->ClientWidth() - 12) << width;
    }
    // The bands of the first row get their width back once there is room again.
    EXPECT_EQ(frmMain->ColorBox3->Width(), 84);
}

// The tool bar's grip pulled down through the window bar's row and out into the client
// area, with the mouse events the control bar's window receives.
TEST_F(WindemoTest, TearingOffTheToolBarLeavesTheWindowBarInItsBand) {
    NewChild();
    NewChild();
    TControlBar* controlBar = frmMain->ControlBar;
    QWidget* w = ControlWidget(controlBar);
    const TRect barBefore = bar->BoundsRect();
    // Five pixels below the tool bar's top; with x 5 the press lands left of the tool bar, on its
    // grip.
    const int gripY = frmMain->ToolBar->Top() + 5;
    auto send = [w](QEvent::Type type, QPoint p, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, {5, gripY}, Qt::LeftButton);
    // Small steps take the drag through the window bar's row instead of jumping over it. The
    // pointer drifts right by a quarter of the way down: 24 pixels lower it is at x 5 + 6 = 11.
    for (int y = gripY + 6; y < controlBar->Height() + 200; y += 6)
        send(QEvent::MouseMove, {5 + (y - gripY) / 4, y}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {60, controlBar->Height() + 200}, Qt::NoButton);
    Application->ProcessMessages();
    // Without a floating tool bar the docking below would prove nothing, so the case stops here.
    ASSERT_TRUE(frmMain->ToolBar->Floating());
    EXPECT_EQ(bar->BoundsRect(), barBefore);
    frmMain->ToolBar->ManualDock(controlBar, Point(11, 2)); // as dropping it there does
    Application->ProcessMessages();
    EXPECT_FALSE(frmMain->ToolBar->Floating());
    EXPECT_EQ(bar->BoundsRect(), barBefore);
    EXPECT_EQ(frmMain->ToolBar->Left(), 11);
}

TEST_F(WindemoTest, StatusBarShowsItsPanelAtTheBottomOfTheClientArea) {
    ASSERT_EQ(frmMain->sb->Panels().Count(), 1);
    EXPECT_EQ(frmMain->sb->Panels().Items(0)->Width(), 50);
    // The client area is what the window shows below its menu bar.
    const QWidget* client = ControlWidget(frmMain);
    // The form's client height and the host widget's height must agree for the status bar's bottom
    // edge to be compared with the widget's.
    EXPECT_EQ(frmMain->ClientHeight(), client->height());
    EXPECT_EQ(frmMain->sb->Top() + frmMain->sb->Height(), client->height());
}

// At rest the message loop waits: the idle handler runs once when the queue empties and
// changes nothing that would paint or post again.
TEST_F(WindemoTest, IdleApplicationDoesNoRepeatedWork) {
    NewChild();
    NewChild();
    int idles = 0, paints = 0;
    TEventCounter paintCounter(QEvent::Paint, paints);
    const TIdleEvent appIdle = Application->OnIdle;
    // Wraps the program's own handler, so its work still happens and is merely counted. The
    // wrapper refers to locals of this case, so the original is put back at the end.
    Application->OnIdle = TIdleEvent::FromFunction([&](TObject* sender, bool& done) {
        ++idles;
        appIdle(sender, done);
    });
    // A timer ends the loop from inside, after which Run returns and can be called again for the
    // next measurement.
    auto runFor = [](int ms) {
        QTimer::singleShot(ms, qApp, [] { Application->Terminate(); });
        Application->Run();
    };
    runFor(300); // settles: first paints and the first idle's changes
    idles = paints = 0;
    runFor(300);
    // One call as the queue first empties, then sleep. A second would mean that something had
    // woken the loop within the 300 ms, such as an event posted by the idle handler itself.
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(paints, 0);
    Application->OnIdle = appIdle;
}

// ---------------------------------------------------------------------------------------
// View toggles and printing

TEST_F(WindemoTest, ViewTogglesHideAndCheckMarksFollowAtIdle) {
    NewChild();
    // Each row ties a command to the control it hides and to the menu item whose check mark
    // reports that control.
    struct {
        void (TfrmMain::*command)(TObject*);
        TControl* control;
        TMenuItem* item;
    } toggles[] = {
        {&TfrmMain::cmToolbar, frmMain->ToolBar, frmMain->mmToolbar},
        {&TfrmMain::cmWindowBar, bar, frmMain->mmWindowBar},
        {&TfrmMain::cmStatusBar, frmMain->sb, frmMain->mmStatusBar},
    };
    for (const auto& t : toggles) {
        (frmMain->*t.command)(nullptr);
        EXPECT_FALSE(t.control->Visible());
        // The command changes the control at once, but the check mark only at the next idle, so
        // the handler runs before each look at it.
        Idle();
        EXPECT_FALSE(t.item->Checked()) << t.item->Name();
        (frmMain->*t.command)(nullptr);
        Idle();
        EXPECT_TRUE(t.item->Checked()) << t.item->Name();
    }
    // Hides the bar once more: the children and their buttons must survive it.
    frmMain->cmWindowBar(nullptr);
    EXPECT_EQ(frmMain->MDIChildCount(), 1);
    EXPECT_EQ(bar->Items()->Count(), 1);
}

TEST_F(WindemoTest, PrintNeedsAChildAndPrintSetupDoesNot) {
    // With no child the command returns before showing a dialog, so nothing is recorded.
    frmMain->cmPrint(nullptr);
    EXPECT_TRUE(shownDialogs.empty());
    frmMain->cmPrintSetup(nullptr);
    EXPECT_EQ(shownDialogs, std::vector<TCommonDialog*>{frmMain->psd});
    NewChild();
    frmMain->cmPrint(nullptr);
    EXPECT_EQ(shownDialogs.back(), frmMain->pd);
}

// On this host the setup dialog needs a printer of the system; without one it says so.
TEST_F(WindemoTest, PrintSetupWithoutAPrinterSaysSo) {
    // With a printer present the real dialog could open and wait for a user, so the case is
    // skipped there.
    if (PrinterInstalled()) GTEST_SKIP() << "a printer is installed";
    // Only Execute is replaced, so that the dialog takes its real path; the message box is still
    // the fixture's, which records the text.
    DialogServices().Execute = [](TCommonDialog& dialog) { return dialog.ExecuteOnHost(); };
    frmMain->cmPrintSetup(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, TPrinterSetupDialog::kNoPrinterMessage);
    EXPECT_EQ(messages[0].Type, mtInformation);
}

TEST_F(WindemoTest, CloseQueryClosesEveryChild) {
    NewChild();
    NewChild();
    // Passed by reference to the handler, which could veto the close by clearing it. Called
    // directly, the handler leaves the main window itself open.
    bool canClose = true;
    frmMain->FormCloseQuery(frmMain, canClose);
    Application->ProcessMessages();
    EXPECT_TRUE(canClose);
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
    EXPECT_EQ(bar->Items()->Count(), 0);
}

// ---------------------------------------------------------------------------------------
// The program's title and the commands on every child at once

TEST_F(WindemoTest, ProgramIsTitledAsTheMainWindow) {
    EXPECT_EQ(Application->Title(), "MDI Prototype");
}

TEST_F(WindemoTest, ExitClosesTheMainWindowAndEndsTheProgram) {
    NewChild();
    frmMain->mmExit->Click();
    Application->ProcessMessages();
    // Closing ends the program but does not destroy the form object: it is still read below, and
    // TearDown deletes it.
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(frmMain->MDIChildCount(), 0);
}

// The window menu's commands and the bar's menu reach every child.
TEST_F(WindemoTest, MinimizeAllAndCloseAllFromTheMenus) {
    const struct {
        const char* name;
        TMenuItem* TfrmMain::*item;
        bool closes;
    } cases[] = {
        {"window menu minimise all", &TfrmMain::mmMinAll, false},
        {"bar menu minimise all", &TfrmMain::pmMinimizeAll, false},
        {"file menu close all", &TfrmMain::mmCloseAll, true},
        {"bar menu close all", &TfrmMain::pmCloseAll, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            NewChild();
        (frmMain->*c.item)->Click();
        Application->ProcessMessages();
        if (c.closes) {
            EXPECT_EQ(frmMain->MDIChildCount(), 0);
            EXPECT_EQ(bar->Items()->Count(), 0);
        } else {
            ASSERT_EQ(frmMain->MDIChildCount(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(frmMain->MDIChildren(i)->WindowState(), wsMinimized) << i;
        }
        // Removes the children that a minimise command leaves, so that every round starts with
        // none and the count of 3 holds.
        bar->CloseAll();
        Application->ProcessMessages();
    }
}

TEST_F(WindemoTest, CascadeStepsTheChildrenDownFromTheTopLeft) {
    std::vector<TfrmChild*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(NewChild());
    // Tiling first moves the children away from where they were opened, so the steps measured
    // below come from the cascade command and not from their first places.
    frmMain->mmTileVer->Click();
    frmMain->mmCascade->Click();
    Application->ProcessMessages();
    std::vector<TRect> bounds;
    for (TfrmChild* child : children)
        bounds.push_back(child->BoundsRect());
    std::sort(bounds.begin(), bounds.end(),
              [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    EXPECT_EQ(bounds[0].Left, 0);
    EXPECT_EQ(bounds[0].Top, 0);
    // The first step sets the measure, and every later one must match it both down and across:
    // with a step of s, the third child lies at (2s, 2s).
    const int step = bounds[1].Top - bounds[0].Top;
    EXPECT_GT(step, 0);
    for (size_t i = 1; i < bounds.size(); ++i) {
        EXPECT_EQ(bounds[i].Top - bounds[i - 1].Top, step) << i;
        EXPECT_EQ(bounds[i].Left - bounds[i - 1].Left, step) << i;
        EXPECT_EQ(bounds[i].Width(), bounds[0].Width()) << i;
    }
}

// What a child window writes makes, the way the program makes its children, a child that
// writes the same again, but for the place: a default-positioned child takes the next
// place of the cascade. The child is made from its description alone: the window bar's
// handlers, which New installs, are no handlers of the child and cannot be written.
TEST_F(WindemoTest, ChildWindowWritesADescriptionThatReadsBack) {
    // Drops the lines that begin with exactly two spaces and Left or Top. These are the form's
    // own; those of nested objects are indented further and stay in the comparison.
    auto withoutPlace = [](const String& text) {
        String kept;
        std::istringstream lines(text);
        for (String line; std::getline(lines, line);)
            if (line.rfind("  Left = ", 0) != 0 && line.rfind("  Top = ", 0) != 0)
                kept += line + "\n";
        return kept;
    };
    TfrmChild* child = CreateChildWindow(frmMain);
    child->SetFilename("/tmp/letter.txt");
    const String text = WriteComponentToText(child);
    EXPECT_NE(text.find("  FormStyle = fsMDIChild\n"), String::npos);
    EXPECT_NE(text.find("  OnActivate = FormActivate\n"), String::npos);
    EXPECT_NE(text.find("  Caption = 'letter.txt'\n"), String::npos);
    // CreateForm reads from a path, so the text goes through a temporary file, removed as soon as
    // the copy is made.
    const String path = (std::filesystem::temp_directory_path() / "windemo_child.form").string();
    std::ofstream(path) << text;
    TfrmChild* copy = CreateForm<TfrmChild>(frmMain, path);
    std::filesystem::remove(path);
    EXPECT_EQ(withoutPlace(WriteComponentToText(copy)), withoutPlace(text));
    // Shows that the filter had place lines to drop, so the comparison above did leave out the
    // position.
    EXPECT_NE(withoutPlace(text), text);
}
