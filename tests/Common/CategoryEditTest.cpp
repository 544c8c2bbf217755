// In-place editing of the category control: when an edit may start, where the editor
// goes, typing into the editor's line edit, commit and cancel, every way an edit ends,
// and items or the control going away while an edit is open.
#include "CategoryInputSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

using Log = std::vector<std::string>;

namespace {

// Full-width buttons with captions: C0 with 3 buttons, C1 with 2, C2 with none; edit
// events are logged as "editing:item", "edited:item=text" and "cancel:item".
class CategoryEdit : public testing::Test, public TLoggedCategoryButtons {
protected:
    // The handlers are hooked up before the window is activated, and activation comes last because
    // the tests find the editor through QApplication::focusWidget(), which gives a widget only
    // while one of the application's windows is active.
    void SetUp() override {
        Show(200, 300);
        control->SetButtonOptions({boFullSize, boShowCaptions, boGradientFill});
        AddNamedCategories(*control, {3, 2, 0});
        LogEditEvents();
        Activate(Widget());
    }

    // Showing a window does not by itself make it active in Qt, so setActiveWindow() follows;
    // without it the line edit might not get the keyboard focus that FocusedLineEdit() relies on.
    static void Activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
    }

    // The handlers read refuse and onEdited when they are called, not when they are installed, so
    // a test can change either one between two edits without hooking anything up again.
    void LogEditEvents() {
        control->SetOnEditing(
            TCatButtonEditingEvent::FromFunction([this](TObject*, TBaseItem* item, bool& allow) {
                log.push_back("editing:" + NameOf(item));
                // allow is only ever turned off here; otherwise the value the control passed in
                // stands.
                if (refuse) allow = false;
            }));
        control->SetOnEdited(
            TCatButtonEditedEvent::FromFunction([this](TObject*, TBaseItem* item, String& text) {
                // The entry is written before the hook runs, so the log holds the text as typed:
                // "Renamed" is logged even where the hook goes on to make the caption "Renamed!".
                log.push_back("edited:" + NameOf(item) + "=" + text);
                // The hook gets the control's own text by reference, so what it changes is what
                // the control applies as the caption. It may also delete the item, so item is not
                // used after this call.
                if (onEdited) onEdited(item, text);
            }));
        control->SetOnCancelEdit(TCatButtonCancelEditEvent::FromFunction(
            [this](TObject*, TBaseItem* item) { log.push_back("cancel:" + NameOf(item)); }));
    }

    // The line edit that holds the keyboard focus: the editor's while an edit runs.
    static QLineEdit* FocusedLineEdit() {
        // Null when nothing has the focus or when the focused widget is no line edit, such as the
        // control itself. Callers check for null before they send keys to it.
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    // Starts editing item and types text over the selected caption.
    void EditAndType(TBaseItem* item, const QString& text) {
        // A failed ASSERT returns from this helper alone, which is why it has to return void; the
        // test that called it carries on.
        ASSERT_TRUE(control->EditItem(item));
        ASSERT_NE(FocusedLineEdit(), nullptr);
        // No key clears the old caption first: EditItem leaves the whole caption selected, so the
        // first character replaces it.
        SendText(FocusedLineEdit(), text);
    }

    // Set to make OnEditing turn the next edit down.
    bool refuse = false;
    // Extra work to do inside OnEdited, after the event is logged; empty unless a test sets it.
    std::function<void(TBaseItem*, String&)> onEdited;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Starting

TEST_F(CategoryEdit, RefusedEditsAskNoHandlerOrAskAndLeaveNoEditor) {
    // setUp brings the control into the state that forbids the edit and returns the item to ask
    // for; expected is what the log may hold afterwards.
    struct Case {
        const char* what;
        std::function<TBaseItem*()> setUp;
        Log expected;
    };
    // The first five cases expect an empty log: a missing item, the options and the collapsed
    // state are checked before OnEditing is asked. In the last one nothing but the handler
    // objects, so its question is logged.
    const Case cases[] = {
        {"no item", [] { return nullptr; }, {}},
        {"button without boFullSize",
         [this] {
             control->SetButtonOptions({boShowCaptions});
             return Button(0, 1);
         },
         {}},
        {"button without boShowCaptions",
         [this] {
             control->SetButtonOptions({boFullSize});
             return Button(0, 1);
         },
         {}},
        {"category with a vertical caption",
         [this] {
             control->SetButtonOptions({boFullSize, boShowCaptions, boVerticalCategoryCaptions});
             return Category(0);
         },
         {}},
        {"button of a collapsed category",
         [this] {
             // The edit is refused rather than the category being expanded for it.
             Category(1)->SetCollapsed(true);
             return Button(1, 0);
         },
         {}},
        {"OnEditing says no",
         [this] {
             refuse = true;
             return Button(0, 1);
         },
         {"editing:C0.B1"}},
    };
    // Each round first undoes what an earlier case may have changed: the options, the collapsed C1
    // and the refusing handler.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->SetButtonOptions({boFullSize, boShowCaptions});
        Category(1)->SetCollapsed(false);
        refuse = false;
        // C2 is edited by none of the cases, so a refused edit that moved the selection to its
        // item would show up in the last check.
        control->SelectItem(Category(2));
        log.clear();
        // Called after the log is cleared, so an edit event caused by the preparation itself would
        // fail the comparison too.
        TBaseItem* item = c.setUp();
        EXPECT_FALSE(control->EditItem(item));
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(control->IsEditing());
        EXPECT_EQ(control->SelectedItem(), Category(2)) << "the selection stays";
    }
}

// EditItem takes a bare item pointer, so it has to find out that the item belongs to another
// control. Both kinds of item are tried, and OnEditing is not asked about either.
TEST_F(CategoryEdit, AnItemOfAnotherControlIsNotEdited) {
    TCategoryButtonsEx other(nullptr);
    TButtonCategory* foreign = AddCategory(other, 1);
    EXPECT_FALSE(control->EditItem(foreign));
    EXPECT_FALSE(control->EditItem(foreign->Items()->Items(0)));
    EXPECT_TRUE(log.empty());
}

TEST_F(CategoryEdit, EditSelectsTheItemAndOpensAFocusedEditorOverItsSelectedCaption) {
    ASSERT_TRUE(control->EditItem(Button(0, 1)));
    EXPECT_EQ(log, (Log{"editing:C0.B1"}));
    EXPECT_TRUE(control->IsEditing());
    EXPECT_EQ(control->SelectedItem(), Button(0, 1));
    TInplaceEdit* editor = control->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditedItem(), Button(0, 1));
    EXPECT_EQ(editor->Parent(), control.get());
    EXPECT_EQ(editor->Owner(), control.get());
    // The editor is a child of the control, so its bounds and GetEditorRect use the same
    // coordinates.
    EXPECT_EQ(editor->BoundsRect(), control->GetEditorRect(Button(0, 1)));
    EXPECT_EQ(editor->BorderStyle(), bsSingle) << "a button's editor is framed";
    EXPECT_EQ(editor->Color(), control->SelectedButtonColor());
    ASSERT_NE(FocusedLineEdit(), nullptr);
    EXPECT_EQ(FocusedLineEdit()->text(), "C0.B1");
    EXPECT_EQ(FocusedLineEdit()->selectedText(), "C0.B1");
    // Focused() is exact: while the child editor has the focus, the control that contains it
    // reports false.
    EXPECT_TRUE(control->Focused() == false && editor->Focused());
}

TEST_F(CategoryEdit, ACategoryEditorSitsUnframedInTheHeader) {
    ASSERT_TRUE(control->EditItem(Category(1)));
    EXPECT_EQ(control->InplaceEditor()->BorderStyle(), bsNone);
    TRect header = control->GetItemRect(Category(1));
    // ClipToHeader narrows the rectangle in place, so header is the visible header from here on.
    control->ClipToHeader(Category(1), header, true);
    // The insets are 17 at the left, 2 at the top, 3 at the right and 1 at the bottom. A clipped
    // header of (0, 0)-(200, 15), for instance, would give (17, 2)-(197, 14).
    EXPECT_EQ(control->GetEditorRect(Category(1)),
              Rect(header.Left + 3 + 14, header.Top + 2, header.Right - 3, header.Bottom - 1));
}

// A true result means that an edit is running, not that the requested item is being edited.
// Callers that want to edit another item must end the open edit first.
TEST_F(CategoryEdit, EditItemDuringAnEditKeepsTheRunningEdit) {
    EditAndType(Button(0, 0), "typed");
    // Drops the entry for the first edit, so that an empty log below speaks for the second request
    // alone.
    log.clear();
    EXPECT_TRUE(control->EditItem(Button(1, 1)));
    EXPECT_TRUE(log.empty()) << "no OnEditing for the second item";
    EXPECT_EQ(control->InplaceEditor()->EditedItem(), Button(0, 0));
    EXPECT_EQ(control->SelectedItem(), Button(0, 0));
    EXPECT_EQ(control->InplaceEditor()->Text(), "typed");
}

TEST_F(CategoryEdit, EditorRectangleOfAButtonLeavesRoomForItsFirstImage) {
    // A 100 x 24 button at (4, 20)-(104, 44): a 12-pixel category image makes the header
    // 15 pixels high. The layout starts a vertical flow's buttons at x = 4, so the button
    // of the worked example at (10, 20) lies six pixels further right.
    TCustomImageList categoryImages(nullptr), images(nullptr);
    categoryImages.SetHeight(12);
    // The list holds this single image, so index 0 is the one valid index in the cases below.
    images.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF0000FF)});
    control->SetCategoryImages(&categoryImages);
    control->SetButtonOptions({boShowCaptions});
    control->SetButtonWidth(100);
    TButtonItem* button = Button(0, 0);
    ASSERT_EQ(control->GetItemRect(button), Rect(4, 20, 104, 44));
    // With no image list the editor is set in by 5 pixels at the left and by 3 on the other sides:
    // 4 + 5 = 9, 20 + 3 = 23, 104 - 3 = 101 and 44 - 3 = 41.
    EXPECT_EQ(control->GetEditorRect(button), Rect(9, 23, 101, 41));
    control->SetImages(&images);
    struct Case {
        TImageIndex image;
        int left;
    };
    // Image 0 moves the left edge from 9 to 26, one pixel more than the image's width of 16. Index
    // 1 lies past the end of the list and -1 is no image, so neither takes any room.
    for (const Case c : {Case{0, 9 + 17}, Case{1, 9}, Case{-1, 9}}) {
        SCOPED_TRACE(c.image);
        button->SetImageIndex(c.image);
        // This index is valid in every round, so if the second image counted, the rounds with 1
        // and -1 would be shifted as well.
        button->SetSecondImageIndex(0); // only the first image counts
        EXPECT_EQ(control->GetEditorRect(button), Rect(c.left, 23, 101, 41));
    }
    // The image lists are locals and die at the end of this test, before the fixture's control, so
    // the control must let go of them here.
    control->SetImages(nullptr);
    control->SetCategoryImages(nullptr);
}

// ---------------------------------------------------------------------------------------
// Typing, commit and cancel

TEST_F(CategoryEdit, EnterCommitsTheTypedTextAsOnEditedLeavesIt) {
    // Changes the text through the reference, to show that the caption is taken from it after the
    // handler returns and not from the line edit.
    onEdited = [](TBaseItem*, String& text) { text += "!"; };
    EditAndType(Button(0, 1), "Renamed");
    EXPECT_EQ(control->InplaceEditor()->Text(), "Renamed");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    EXPECT_EQ(log, (Log{"editing:C0.B1", "edited:C0.B1=Renamed"}));
    EXPECT_EQ(Button(0, 1)->Caption(), "Renamed!");
    EXPECT_FALSE(control->IsEditing());
    // The editor object stays and can still be asked; it is its window that goes when the edit
    // ends.
    EXPECT_FALSE(control->InplaceEditor()->HandleAllocated()) << "released between edits";
    QApplication::processEvents(); // lets the editor's window go
    EXPECT_TRUE(control->Focused()) << "the control keeps the focus";
    EXPECT_EQ(control->SelectedItem(), Button(0, 1));
}

// Escape reports OnCancelEdit in place of OnEdited, and the typed text is dropped. The item is a
// category here, so this way out is covered for headers as well.
TEST_F(CategoryEdit, EscapeCancelsAndKeepsTheCaption) {
    EditAndType(Category(1), "Other");
    SendKey(FocusedLineEdit(), Qt::Key_Escape);
    EXPECT_EQ(log, (Log{"editing:C1", "cancel:C1"}));
    EXPECT_EQ(Category(1)->Caption(), "C1");
    EXPECT_FALSE(control->IsEditing());
}

// The pointer is taken between the edits, when the first has already ended, and must still be the
// editor after the second. A button comes first and a category next, so one editor serves both
// kinds of item.
TEST_F(CategoryEdit, TheEditorIsReusedForTheNextEdit) {
    EditAndType(Button(0, 0), "One");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    TInplaceEdit* editor = control->InplaceEditor();
    EditAndType(Category(0), "Two");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    EXPECT_EQ(control->InplaceEditor(), editor);
    EXPECT_EQ(Button(0, 0)->Caption(), "One");
    EXPECT_EQ(Category(0)->Caption(), "Two");
}

TEST_F(CategoryEdit, KeysTypedIntoTheEditorReachTheControlsKeyEvents) {
    Log keys;
    control->OnKeyDown =
        TKeyEvent::FromFunction([&keys](TObject* sender, unsigned short& key, TShiftState) {
            keys.push_back("down:" + std::to_string(key));
            // The handler is the control's own and must see the control as sender, although the
            // key went to the editor's line edit.
            EXPECT_NE(dynamic_cast<TCategoryButtonsEx*>(sender), nullptr);
        });
    control->OnKeyPress = TKeyPressEvent::FromFunction(
        [&keys](TObject*, char& key) { keys.push_back(std::string("press:") + key); });
    control->OnKeyUp = TKeyEvent::FromFunction([&keys](TObject*, unsigned short& key, TShiftState) {
        keys.push_back("up:" + std::to_string(key));
    });
    EditAndType(Button(0, 0), "a");
    // Down and up carry the virtual key code, 65 for the A key whatever the case, while press
    // carries the character itself, a small "a".
    EXPECT_EQ(keys, (Log{"down:65", "press:a", "up:65"}));
    keys.clear();
    SendKey(FocusedLineEdit(), Qt::Key_Left);
    // 37 is the virtual key code of the left arrow. An arrow produces no character, so there is no
    // press between down and up.
    EXPECT_EQ(keys, (Log{"down:37", "up:37"}));
    EXPECT_EQ(control->SelectedItem(), Button(0, 0)) << "arrows move the caret, not the selection";
}

TEST_F(CategoryEdit, KeyHandlersOfTheControlCanSwallowOrReplaceTypedCharacters) {
    // A key set to 0 is swallowed, and any other value is typed in place of the original.
    control->OnKeyPress = TKeyPressEvent::FromFunction([](TObject*, char& key) {
        if (key == 'x') key = 0;
        if (key == 'a') key = 'A';
    });
    // Traced key by key: x is dropped, a becomes A, the second x is dropped and b passes
    // unchanged, which leaves "Ab".
    EditAndType(Button(0, 0), "xaxb");
    EXPECT_EQ(control->InplaceEditor()->Text(), "Ab");
}

// The double click lands on the line edit, yet the control's event fires, once, and the edit stays
// open.
TEST_F(CategoryEdit, DoubleClickInTheEditorFiresTheControlsOnDblClick) {
    int doubleClicks = 0;
    control->OnDblClick = TNotifyEvent::FromFunction([&](TObject*) { ++doubleClicks; });
    ASSERT_TRUE(control->EditItem(Button(0, 0)));
    QLineEdit* line = FocusedLineEdit();
    ASSERT_NE(line, nullptr);
    SendMouse(line, QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(control->IsEditing());
}

TEST_F(CategoryEdit, PastedLineBreaksAndTabsBecomeSpaces) {
    ASSERT_TRUE(control->EditItem(Button(0, 0)));
    // The carriage return and line feed together count as one break, so the three separators give
    // three spaces and not four.
    QApplication::clipboard()->setText("one\r\ntwo\nthree\tfour");
    // The caption is still selected, so the pasted text replaces it instead of being inserted into
    // it.
    SendKey(FocusedLineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(control->InplaceEditor()->Text(), "one two three four");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    EXPECT_EQ(Button(0, 0)->Caption(), "one two three four");
}

// QLineEdit holds 32767 characters unless told otherwise and would cut a longer text. A caption
// cut on opening would then be written back short on commit.
TEST_F(CategoryEdit, AHundredThousandCharacterCaptionSurvivesAnEditWhole) {
    const String longCaption(100000, 'w');
    Button(0, 0)->SetCaption(longCaption);
    ASSERT_TRUE(control->EditItem(Button(0, 0)));
    EXPECT_EQ(control->InplaceEditor()->Text().size(), longCaption.size());
    // End drops the selection and puts the caret behind the text; without it the "!" would replace
    // the whole caption.
    SendKey(FocusedLineEdit(), Qt::Key_End);
    SendText(FocusedLineEdit(), "!");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    EXPECT_EQ(Button(0, 0)->Caption(), longCaption + "!");
}

// ---------------------------------------------------------------------------------------
// Ways an edit ends

TEST_F(CategoryEdit, EverythingThatTakesTheUserElsewhereCommitsTheEdit) {
    struct Case {
        const char* what;
        std::function<void()> act;
        Log extra; // what the control logs after the commit
    };
    const Case cases[] = {
        {"left press on another button", [this] { Press(At(Button(1, 0))); }, {"select:C1.B0"}},
        {"right press on a header",
         [this] { Press(HeaderOf(Category(1)), Qt::RightButton); },
         {"selectcat:C1"}},
        {"middle press below the categories",
         [this] {
             // 20 pixels past the end of the last category there is no item, so the press commits
             // the edit and selects nothing.
             Press({50, Category(2)->EndPos() + 20}, Qt::MiddleButton);
         },
         {}},
        {"wheel over the control", [this] { SendWheel(Widget(), At(Button(1, 0)), -1); }, {}},
        // The line edit leaves the wheel to its window, where Qt passes real wheel events
        // on (a sent one stays where it is sent).
        {"wheel over the editor",
         [] {
             SendWheel(FocusedLineEdit()->parentWidget(), {5, 5}, -1);
         },
         {}},
        {"resize", [this] { control->SetBounds(0, 0, 220, 300); }, {}},
        {"cancel mode", [this] { control->SetEnabled(false); }, {}},
        {"window destroyed", [this] { control->RecreateWnd(); }, {}},
    };
    // The rounds share one control. Enabling it and setting its bounds undo the "cancel mode" and
    // "resize" cases, and activating the window again lets the next editor take the focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->SetEnabled(true);
        control->SetBounds(0, 0, 200, 300);
        Activate(Widget());
        control->SelectItem(nullptr);
        EditAndType(Button(0, 1), "New");
        // Opening the edit has logged its own events; what remains after this line comes from the
        // act alone.
        log.clear();
        LogEvents(); // selection events too
        // Installed after LogEvents, so the three edit events are reported by this fixture's
        // handlers, in the format compared below.
        LogEditEvents();
        c.act();
        // The commit has to come first: where the act also selects something, the old item gets
        // its text before the selection moves on.
        Log expected{"edited:C0.B1=New"};
        for (const std::string& e : c.extra)
            expected.push_back(e);
        // Only the events that tell the edit and the selection.
        Log seen;
        // rfind with position 0 matches at the start of the string and nowhere else. "select" lets
        // both "select:" and "selectcat:" through, and "edited" leaves out "editing:" entries.
        for (const std::string& e : log)
            if (e.rfind("edited", 0) == 0 || e.rfind("select", 0) == 0 || e.rfind("cancel", 0) == 0)
                seen.push_back(e);
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(control->IsEditing());
        EXPECT_EQ(Button(0, 1)->Caption(), "New");
        // Puts the old caption back, so that the check for "New" in the next round cannot pass on
        // what this round left behind.
        Button(0, 1)->SetCaption("C0.B1");
        // Deals with what this round left in the event queue before the next one begins.
        QApplication::processEvents();
    }
}

// The frame belongs to no item, so the press ends the edit without changing the selection that the
// edit made.
TEST_F(CategoryEdit, APressOnTheFrameCommitsTheEdit) {
    control->SetBorderStyle(bsSingle);
    Activate(Widget());
    EditAndType(Button(0, 0), "Framed");
    Press({0, 0}); // on the border, in widget coordinates
    EXPECT_FALSE(control->IsEditing());
    EXPECT_EQ(Button(0, 0)->Caption(), "Framed");
    EXPECT_EQ(control->SelectedItem(), Button(0, 0)) << "a press on the frame selects nothing";
}

TEST_F(CategoryEdit, FocusMovingWithinTheControlKeepsTheEditAndLeavingItCommits) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 400, 300);
    // The control shares a parent with a second edit, so the focus can leave it and still stay
    // within the same window.
    control->SetParent(&parent);
    TCustomEdit other(nullptr);
    other.SetParent(&parent);
    other.SetBounds(250, 10, 100, 21);
    parent.HandleNeeded();
    Activate(ControlWidget(&parent));
    Log focus;
    control->OnEnter = TNotifyEvent::FromFunction([&](TObject*) { focus.push_back("enter"); });
    control->OnExit = TNotifyEvent::FromFunction([&](TObject*) { focus.push_back("exit"); });
    control->SetFocus();
    // Forgets the enter event of the first focus; from here on the log shows whether the edit
    // itself causes any.
    focus.clear();

    EditAndType(Button(0, 0), "Kept");
    // The editor is a child of the control, so a move between the two stays inside it: no exit or
    // enter is fired and the edit goes on.
    control->SetFocus();
    EXPECT_TRUE(control->IsEditing()) << "focus to the control";
    control->InplaceEditor()->SetFocus();
    EXPECT_TRUE(control->IsEditing()) << "focus back to the editor";
    EXPECT_TRUE(focus.empty()) << "the control stays the focused control";

    other.SetFocus();
    EXPECT_FALSE(control->IsEditing());
    EXPECT_EQ(Button(0, 0)->Caption(), "Kept");
    // A single exit for the whole time, although the focus went from the control to its editor and
    // back before it left.
    EXPECT_EQ(focus, (Log{"exit"}));
    EXPECT_TRUE(other.Focused()) << "the focus stays where it went";
    // parent and focus are locals that die before the fixture's control, so the control is taken
    // out of the parent and the handlers that refer to focus are removed.
    control->SetParent(nullptr);
    control->OnEnter = {};
    control->OnExit = {};
}

// Both values of the argument are tried: with no edit open, neither OnEdited nor OnCancelEdit is
// called.
TEST_F(CategoryEdit, StopEditingWithoutAnEditDoesNothing) {
    control->StopEditing(false);
    control->StopEditing(true);
    EXPECT_TRUE(log.empty());
}

// ---------------------------------------------------------------------------------------
// Items and the control going away

TEST_F(CategoryEdit, RemovingTheEditedItemEndsTheEditWithoutApplyingIt) {
    // remove takes the edited item away, directly or along with what contains it.
    struct Case {
        const char* what;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"the button", [this] { delete Button(0, 1); }},
        {"its category", [this] { delete Category(0); }},
        {"every category", [this] { control->Categories()->Clear(); }},
        // Qt is inside its paint of the window, with the typed-into line edit on its list.
        {"the button, by a draw handler as the window paints",
         [this] {
             control->SetOnAfterDrawButton(TCatButtonDrawEvent::FromFunction(
                 [this](TObject*, TButtonItem* button, TCanvas*, TRect, TButtonDrawState) {
                     if (button == Button(0, 1)) delete button;
                 }));
             // repaint() paints before it returns, unlike update(), so the button is already gone
             // when the checks below run.
             Widget()->repaint();
             control->SetOnAfterDrawButton({});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has removed some or all of the items, so the three categories are built
        // afresh.
        control->Categories()->Clear();
        AddNamedCategories(*control, {3, 2, 0});
        EditAndType(Button(0, 1), "Lost");
        log.clear();
        c.remove();
        EXPECT_FALSE(control->IsEditing());
        // The editor must forget the item at once, or it would keep a pointer to a deleted object.
        EXPECT_EQ(control->InplaceEditor()->EditedItem(), nullptr);
        EXPECT_TRUE(log.empty()) << "neither OnEdited nor OnCancelEdit hears of a removed item";
        // A late request to stop must find nothing left to commit or cancel.
        control->StopEditing(false);
        EXPECT_TRUE(log.empty());
        QApplication::processEvents();
    }
}

TEST_F(CategoryEdit, OnEditedMayDeleteTheItemOrStartTheNextEdit) {
    // The item dies while its own commit is under way, so the control may not write the caption to
    // it once the handler returns. C0 goes from 3 buttons to 2.
    onEdited = [this](TBaseItem* item, String&) { delete item; };
    EditAndType(Button(0, 1), "Gone");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    EXPECT_EQ(Category(0)->Items()->Count(), 2);

    onEdited = [this](TBaseItem*, String&) {
        onEdited = nullptr;
        EXPECT_TRUE(control->EditItem(Category(1)));
    };
    EditAndType(Button(0, 0), "First");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    // The first item still gets its text, although another edit was started from inside its
    // handler.
    EXPECT_EQ(Button(0, 0)->Caption(), "First");
    // The end of the first commit must not close the edit that the handler opened in the meantime.
    EXPECT_TRUE(control->IsEditing());
    EXPECT_EQ(control->InplaceEditor()->EditedItem(), Category(1));
    EXPECT_EQ(FocusedLineEdit()->text(), "C1");
}

TEST_F(CategoryEdit, OnEditedMayDestroyTheControl) {
    // Destroys the control from inside its own event, while the Enter key is still being delivered
    // to the editor's line edit. On the way back, neither the control nor its editor may be used
    // again.
    onEdited = [this](TBaseItem*, String&) { control.reset(); };
    EditAndType(Button(0, 1), "Bye");
    QLineEdit* line = FocusedLineEdit();
    SendKey(line, Qt::Key_Return);
    EXPECT_EQ(control, nullptr);
    // Runs what is still queued for the windows that went, so that a stale access would surface
    // within this test.
    QApplication::processEvents();
}

// The typed text is neither committed nor reported as cancelled: a handler called now would be
// given a control that is half destroyed.
TEST_F(CategoryEdit, DestroyingTheControlDuringAnEditDropsTheText) {
    EditAndType(Button(0, 1), "Dropped");
    log.clear();
    control.reset();
    EXPECT_TRUE(log.empty()) << "no handler runs from the destructor";
    QApplication::processEvents();
}

TEST_F(CategoryEdit, AScrolledAwayItemIsScrolledIntoViewForItsEdit) {
    control->Categories()->Clear();
    AddNamedCategories(*control, {20, 20});
    ASSERT_GT(control->ScrollMax(), 0);
    TButtonItem* far = Button(1, 19);
    // Makes sure the button starts out below the visible part; otherwise the test would pass
    // without any scrolling.
    ASSERT_GT(control->GetItemRect(far).Top, control->ClientHeight());
    ASSERT_TRUE(control->EditItem(far));
    const TRect editor = control->InplaceEditor()->BoundsRect();
    // GetEditorRect is asked again after the edit has opened, so the editor has to stand at the
    // item's scrolled position and not at its old one.
    EXPECT_EQ(editor, control->GetEditorRect(far));
    EXPECT_GE(editor.Top, 0);
    EXPECT_LE(editor.Bottom, control->ClientHeight());
}

TEST_F(CategoryEdit, AnOpenEditRendersAsAFramedBoxInTheSelectedColour) {
    // Colours of the control have red in the lowest byte, so 0x00FFFF is red 255, green 255 and
    // blue 0, the QColor(255, 255, 0) expected below.
    control->SetSelectedButtonColor(0x00FFFF); // yellow
    // A header is edited first, so that the reused editor has to change from unframed to framed
    // for the button.
    EditAndType(Category(0), "Header text");
    SendKey(FocusedLineEdit(), Qt::Key_Return);
    ASSERT_TRUE(control->EditItem(Button(0, 1)));
    // Removes the selection, whose highlight would otherwise cover part of the editor, and lets
    // the text be added at the end.
    SendKey(FocusedLineEdit(), Qt::Key_End);
    SendText(FocusedLineEdit(), " edited");
    // grab() draws the widget with its children into a pixmap, so the open editor is part of the
    // picture.
    const QImage shot = Widget()->grab().toImage();
    // A picture is saved only when the variable names a directory; the checks do not depend on it.
    if (const QByteArray dir = qgetenv("QALIX_SHOTS"); !dir.isEmpty())
        shot.save(QString::fromUtf8(dir) + "/category-edit.png");
    const TRect r = control->InplaceEditor()->BoundsRect();
    // Inside the frame, right of the text: the editor's own colour.
    EXPECT_EQ(shot.pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2), QColor(255, 255, 0));
    // The sunken frame's outer line.
    EXPECT_NE(shot.pixelColor(r.Left, (r.Top + r.Bottom) / 2), QColor(255, 255, 0));
}

// The text is set in by 2 pixels at the left and the top and ends 2 pixels short of
// the editor's right edge, which a button's frame takes already.
TEST_F(CategoryEdit, EditorTextKeepsItsMargins) {
    // The distance at the right is 2 pixels for both: the button's frame takes them and leaves a
    // margin of 0, while the unframed category editor needs the margin of 2.
    const struct {
        TBaseItem* item;
        QMargins margins;
    } cases[] = {
        {Button(0, 1), QMargins(2, 2, 0, 0)},
        {Category(1), QMargins(2, 2, 2, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.item));
        ASSERT_TRUE(control->EditItem(c.item));
        ASSERT_NE(FocusedLineEdit(), nullptr);
        EXPECT_EQ(FocusedLineEdit()->textMargins(), c.margins);
        // Needed before the next round: with an edit still open, EditItem would return true and
        // keep the button's editor, and the category's margins would not be seen.
        control->StopEditing(true);
    }
}

// Asking for an edit takes the focus to the control first, whether the edit is then
// refused by OnEditing or by the options; a control that cannot take the focus edits
// nothing and asks no handler.
TEST_F(CategoryEdit, EditsTakeTheFocusFirstAndNeedAControlThatCanTakeIt) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 400, 300);
    control->SetParent(&parent);
    TCustomEdit other(nullptr);
    other.SetParent(&parent);
    other.SetBounds(250, 10, 100, 21);
    parent.HandleNeeded();
    Activate(ControlWidget(&parent));
    // refused sets the handler's answer. It is false in the second case, so there the refusal
    // comes from the options alone.
    const struct {
        const char* what;
        TCatButtonOptions options;
        bool refused;
    } refusals[] = {
        {"OnEditing says no", {boFullSize, boShowCaptions}, true},
        {"without boFullSize", {boShowCaptions}, false},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        control->SetButtonOptions(c.options);
        refuse = c.refused;
        // Takes the focus away from the control in each round, so that finding it there afterwards
        // proves that the refused request moved it.
        other.SetFocus();
        ASSERT_TRUE(other.Focused());
        EXPECT_FALSE(control->EditItem(Button(0, 1)));
        EXPECT_TRUE(control->Focused());
    }
    refuse = false;
    control->SetButtonOptions({boFullSize, boShowCaptions});
    // A disabled and a hidden control cannot take the focus, so the request ends before OnEditing
    // and leaves the focus with the other edit.
    for (const bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "disabled" : "hidden");
        other.SetFocus();
        log.clear();
        if (disabled)
            control->SetEnabled(false);
        else
            control->SetVisible(false);
        EXPECT_FALSE(control->EditItem(Button(0, 1)));
        EXPECT_FALSE(control->IsEditing());
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(other.Focused());
        // Both are restored whichever was changed, so that the next round differs from a normal
        // control in one respect only.
        control->SetEnabled(true);
        control->SetVisible(true);
    }
    // Takes the control out of the local parent, which is destroyed before the fixture's control.
    control->SetParent(nullptr);
}
