/*
 * Checks the menu classes by changing their properties and then reading the Qt side: the QAction
 * behind an item, the QMenu of its sub-items and the QMenuBar of a main menu. Choices go the other
 * way, from a triggered host action through the item to its own handler or its action's. Events
 * land in a TRecorder, which also owns the components, so what a test leaves undeleted goes with
 * the fixture. The last tests read menus from a description and put a menu and a window list on a
 * form.
 */
#include "Menus.h"

#include "Controls.h"
#include "FormReader.h"
#include "Forms.h"
#include "HostInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Being a component, the recorder can own what a test creates and receive its events too. The log
// keeps the order of calls, and lastSender tells an item's own click from one that came through
// its action.
struct TRecorder : TComponent {
    TRecorder() : TComponent(nullptr) {}
    std::vector<String> log;
    TObject* lastSender = nullptr;
    void First(TObject* sender) { Note("first", sender); }
    void Second(TObject* sender) { Note("second", sender); }
    void Note(const String& what, TObject* sender) {
        log.push_back(what);
        lastSender = sender;
    }
};

// The owner decides how long the item lives, the parent where it shows. With a null parent the
// item stays outside any menu.
TMenuItem* NewItem(TComponent* owner, TMenuItem* parent, const String& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    if (parent) parent->Add(item);
    return item;
}

// Pictures are 16 by 16, hence 256 pixels, and fully opaque. Their colours differ by i * 40, so
// image 0 is 0xFF000000 and image 1 is 0xFF000028.
TImageList* NewImages(TComponent* owner, int count) {
    auto* images = new TImageList(owner);
    for (int i = 0; i < count; ++i)
        images->AddImage({16, 16, std::vector<uint32_t>(256, 0xFF000000u | (i * 40))});
    return images;
}

} // namespace

// A shortcut is the key code plus one bit for each modifier. 'O' is 79, and 16384 for Ctrl makes
// 16463; 'X' is 88, and 32768 for Alt makes 32856. With the three modifiers the bits add up to
// 0xE000, which gives 0xE073 for F4.
TEST(ShortCuts, EncodeAsThePlatformAndReadBack) {
    struct Case {
        unsigned short key;
        TShiftState shift;
        TShortCut value;
        const char* text;
    } cases[] = {
        {'O', {ssCtrl}, 16463, "Ctrl+O"},
        {'S', {ssCtrl}, 16467, "Ctrl+S"},
        {'X', {ssAlt}, 32856, "Alt+X"},
        {0x73, {ssShift, ssCtrl, ssAlt}, 0xE073, "Shift+Ctrl+Alt+F4"},
        {VK_DELETE, {}, VK_DELETE, "Del"},
        {VK_NEXT, {ssShift}, scShift | VK_NEXT, "Shift+PgDn"},
        {'7', {}, '7', "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCut(c.key, c.shift), c.value);
        EXPECT_EQ(ShortCutToText(c.value), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.value);
        // Left without values on purpose: ShortCutToKey has to fill in both, even when the
        // shortcut has no modifiers.
        unsigned short key;
        TShiftState shift;
        ShortCutToKey(c.value, key, shift);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(shift, c.shift);
    }
    // Modifier names are read without regard to case. Text without a key, or with an unknown
    // modifier, gives scNone as a whole and not the part that could be read.
    EXPECT_EQ(TextToShortCut("ctrl+o"), 16463);
    EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
    EXPECT_EQ(TextToShortCut("Hyper+Q"), scNone);
    EXPECT_EQ(ShortCutToText(scNone), "");
}

// A single & marks the next character, and a doubled one is a literal &. In "&&&Print" the first
// two make the visible & and the third marks P. An & at the very end has nothing to mark and stays
// in the text.
TEST(ShortCuts, AccessKeysOfCaptions) {
    struct Case {
        const char* caption;
        // In upper case whatever the caption has, so "Minimize &all" gives 'A'; 0 when no
        // character is marked.
        char hotkey;
        const char* shown;
    } cases[] = {
        {"&File", 'F', "File"},
        {"Tile &Horizontally", 'H', "Tile Horizontally"},
        {"Minimize &all", 'A', "Minimize all"},
        {"Save && Close", 0, "Save & Close"},
        {"&&&Print", 'P', "&Print"},
        {"Trailing&", 0, "Trailing&"},
        {"Save", 0, "Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(GetHotkey(c.caption), c.hotkey);
        EXPECT_EQ(StripHotkey(c.caption), c.shown);
    }
}

// ---------------------------------------------------------------------------------------

class MenuItems : public testing::Test {
protected:
    // Declared first because members are built in order and the initialisers below pass its
    // address as the owner. It is also destroyed last.
    TRecorder owner;
    TMainMenu* menu = new TMainMenu(&owner);
    TMenuItem* file = NewItem(&owner, menu->Items(), "&File");
    TMenuItem* open = NewItem(&owner, file, "Open...");
};

TEST_F(MenuItems, HostActionShowsTheItemsState) {
    TImageList* images = NewImages(&owner, 2);
    menu->SetImages(images);
    open->SetShortCut(ShortCut('O', {ssCtrl}));
    open->SetImageIndex(1);
    // The same QAction is kept for the rest of the test, so the later changes must reach the
    // existing object and not a replacement.
    QAction* action = open->HostAction();
    EXPECT_EQ(action->text(), "Open...");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_EQ(file->HostAction()->text(), "&File");
    EXPECT_EQ(file->HostAction()->menu(), file->HostMenu());

    open->SetEnabled(false);
    open->SetChecked(true);
    // The default item is told apart in the host menu by its bold font.
    open->SetDefault(true);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    EXPECT_TRUE(action->font().bold());
    open->SetImageIndex(5); // beyond the list: no image
    EXPECT_TRUE(action->icon().isNull());

    auto* line = NewItem(&owner, file, "-");
    EXPECT_TRUE(line->IsLine());
    EXPECT_TRUE(line->HostAction()->isSeparator());
    // Lines take a place among the host actions like other items, in the order they were added.
    EXPECT_EQ(file->HostMenu()->actions(), (QList<QAction*>{action, line->HostAction()}));
}

// Both items are children of File, so making Close the default has to take the mark away from
// Open.
TEST_F(MenuItems, OnlyOneDefaultItemPerLevel) {
    auto* close = NewItem(&owner, file, "Close");
    open->SetDefault(true);
    close->SetDefault(true);
    EXPECT_FALSE(open->Default());
    EXPECT_TRUE(close->Default());
}

TEST_F(MenuItems, ChoosingInTheHostClicksOnlyEnabledItems) {
    open->SetOnClick(TNotifyEvent::Of<&TRecorder::First>(&owner));
    open->HostAction()->trigger();
    EXPECT_EQ(owner.log, std::vector<String>{"first"});
    EXPECT_EQ(owner.lastSender, open);
    open->SetEnabled(false);
    // Click is called directly here, so the item's own check of Enabled is tested and not the one
    // QAction makes in trigger.
    open->Click();
    EXPECT_EQ(owner.log.size(), 1u);
}

// Qt toggles a checkable action before it reports the trigger, and the item inverts its own state
// as well. The two must end up equal: one trigger gives checked, the next gives unchecked.
TEST_F(MenuItems, AutoCheckInvertsBeforeOnClickAndTheHostFollows) {
    open->SetAutoCheck(true);
    bool checkedInHandler = false;
    // The handler copies the state at the moment it runs, which shows that the inversion comes
    // before OnClick.
    open->SetOnClick(
        TNotifyEvent::FromFunction([&](TObject*) { checkedInHandler = open->Checked(); }));
    open->HostAction()->trigger();
    EXPECT_TRUE(checkedInHandler);
    EXPECT_TRUE(open->HostAction()->isChecked());
    open->HostAction()->trigger();
    EXPECT_FALSE(open->Checked());
    EXPECT_FALSE(open->HostAction()->isChecked());

    open->SetAutoCheck(false);
    open->HostAction()->trigger(); // the host's own toggle is undone
    EXPECT_FALSE(open->Checked());
    EXPECT_FALSE(open->HostAction()->isChecked());
}

// The item is destroyed while its own click is still running, so code that runs after the handler
// must not touch the item again. Its parent and the host menu have to drop it at once.
TEST_F(MenuItems, HandlerMayDeleteItsOwnItem) {
    open->SetOnClick(TNotifyEvent::FromFunction([&](TObject*) { delete open; }));
    open->HostAction()->trigger();
    EXPECT_EQ(file->Count(), 0);
    EXPECT_TRUE(file->HostMenu()->actions().isEmpty());
}

TEST_F(MenuItems, StructureEditsReachTheHostMenuAndTheBar) {
    QMenuBar* bar = menu->MenuBarWidget();
    ASSERT_EQ(bar->actions().size(), 1);
    auto* help = NewItem(&owner, menu->Items(), "&Help");
    EXPECT_EQ(bar->actions(), (QList<QAction*>{file->HostAction(), help->HostAction()}));

    // Created without a parent, since Insert refuses an item that already has one, as the Add
    // below shows.
    auto* save = new TMenuItem(&owner);
    file->Insert(0, save);
    EXPECT_EQ(file->IndexOf(open), 1);
    EXPECT_EQ(file->HostMenu()->actions().first(), save->HostAction());
    EXPECT_THROW(help->Add(save), Exception); // already has a parent
    // File has two items at this point, so position 5 is past the end. The new item is owned by
    // the recorder and does not leak when Insert throws.
    EXPECT_THROW(file->Insert(5, new TMenuItem(&owner)), EListError);

    // Delete takes the item out of the menu without destroying it, so save can still be asked for
    // its parent.
    file->Delete(0);
    EXPECT_EQ(save->Parent(), nullptr);
    EXPECT_EQ(file->HostMenu()->actions().size(), 1);
    file->Clear();
    EXPECT_EQ(file->Count(), 0);
    EXPECT_EQ(file->HostAction()->menu(), nullptr); // no arrow without sub-items
    // Destroying a top-level item must take its action off the bar too, which leaves File alone
    // there.
    delete help;
    EXPECT_EQ(bar->actions().size(), 1);
    delete bar; // the form may delete the bar first
    // The menu has to notice that its bar is gone and provide another when asked, instead of
    // keeping the old pointer.
    EXPECT_NE(menu->MenuBarWidget(), nullptr);
}

// The menu refers to the image list without owning it. When the list goes first, the menu must
// drop the reference and the items their icons.
TEST_F(MenuItems, DeletingTheImageListClearsTheIcons) {
    TImageList* images = NewImages(&owner, 1);
    menu->SetImages(images);
    open->SetImageIndex(0);
    EXPECT_FALSE(open->HostAction()->icon().isNull());
    delete images;
    EXPECT_EQ(menu->Images(), nullptr);
    EXPECT_TRUE(open->HostAction()->icon().isNull());
}

// ---------------------------------------------------------------------------------------

class ActionItems : public testing::Test {
protected:
    TRecorder owner;
    TActionList* list = new TActionList(&owner);
    TAction* action = new TAction(&owner);
    TPopupMenu* menu = new TPopupMenu(&owner);
    // Starts with an empty caption, so whatever caption it shows later came from the action or
    // from the test itself.
    TMenuItem* item = NewItem(&owner, menu->Items(), "");

    void SetUp() override {
        action->SetActionList(list);
        action->SetCaption("Restore");
        action->SetImageIndex(1);
        action->SetShortCut(ShortCut('R', {ssCtrl}));
        action->SetOnExecute(TNotifyEvent::Of<&TRecorder::First>(&owner));
    }
};

TEST_F(ActionItems, ItemFollowsTheAction) {
    // The action's values are taken at assignment; the changes that follow must arrive through the
    // link, on the item and on its host action.
    item->SetAction(action);
    EXPECT_EQ(item->Caption(), "Restore");
    EXPECT_EQ(item->ImageIndex(), 1);
    EXPECT_EQ(item->ShortCut(), ShortCut('R', {ssCtrl}));
    action->SetEnabled(false);
    action->SetChecked(true);
    action->SetCaption("Child #2");
    EXPECT_FALSE(item->Enabled());
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(item->Caption(), "Child #2");
    EXPECT_EQ(item->HostAction()->text(), "Child #2");
    EXPECT_FALSE(item->HostAction()->isEnabled());
    action->SetEnabled(true);
    EXPECT_TRUE(item->HostAction()->isEnabled());

    delete action;
    EXPECT_EQ(item->Action(), nullptr);
    EXPECT_EQ(item->Caption(), "Child #2"); // keeps what it showed
}

TEST_F(ActionItems, ClickRunsTheActionUnlessTheItemHasItsOwnHandler) {
    item->SetAction(action);
    item->HostAction()->trigger();
    EXPECT_EQ(owner.log, std::vector<String>{"first"});
    // With no handler of its own the item runs the action, and the handler sees the action as the
    // sender, not the item.
    EXPECT_EQ(owner.lastSender, action);

    action->SetEnabled(false); // a disabled action's item does nothing
    item->Click();
    EXPECT_EQ(owner.log.size(), 1u);
    action->SetEnabled(true);

    // From here the item has a handler that differs from the action's. That one is called, with
    // the item as the sender.
    item->SetOnClick(TNotifyEvent::Of<&TRecorder::Second>(&owner));
    item->Click();
    EXPECT_EQ(owner.log.back(), "second");
    EXPECT_EQ(owner.lastSender, item);
}

// Both the item and the action have AutoCheck, so a click could invert twice and end where it
// began. One trigger must give checked and the second unchecked.
TEST_F(ActionItems, AutoCheckOfTheActionInvertsOnceBeforeTheHandler) {
    action->SetAutoCheck(true);
    item->SetAction(action);
    EXPECT_TRUE(item->AutoCheck());
    bool checkedInHandler = false;
    action->SetOnExecute(
        TNotifyEvent::FromFunction([&](TObject*) { checkedInHandler = action->Checked(); }));
    // Gives the item the very handler the action has, so the click must still count as the
    // action's and invert its state first.
    item->SetOnClick(action->OnExecute());
    item->HostAction()->trigger();
    EXPECT_TRUE(checkedInHandler);
    EXPECT_TRUE(action->Checked());
    EXPECT_TRUE(item->Checked());
    EXPECT_TRUE(item->HostAction()->isChecked());
    item->HostAction()->trigger();
    EXPECT_FALSE(item->Checked());
}

// Between BeginLoading and Loaded an assigned action fills in only values still at their defaults.
// The caption set before is kept, while the untouched image index becomes 1.
TEST_F(ActionItems, ActionAssignedWhileLoadingKeepsTheItemsOwnValues) {
    item->SetCaption("Own");
    item->BeginLoading();
    item->SetAction(action);
    item->Loaded();
    EXPECT_EQ(item->Caption(), "Own");
    EXPECT_EQ(item->ImageIndex(), 1); // still at its default, so taken
}

// ---------------------------------------------------------------------------------------

class PopupMenus : public testing::Test {
protected:
    TRecorder owner;
    TPopupMenu* menu = new TPopupMenu(&owner);
    TMenuItem* title = NewItem(&owner, menu->Items(), "<none>");
    TCustomControl* control = new TCustomControl(&owner);

    void SetUp() override {
        control->SetBounds(0, 0, 120, 40);
        control->SetPopupMenu(menu);
        // The log entry tells whether the event came before or after the menu was shown. The
        // caption is changed here so that a test can see edits made in OnPopup in the opened menu.
        menu->SetOnPopup(TNotifyEvent::FromFunction([this](TObject* sender) {
            owner.Note(menu->IsOpen() ? "popup after show" : "popup", sender);
            title->SetCaption("Child #1");
        }));
    }
    // A test may end with the menu still open, so it is closed while the fixture's objects exist.
    void TearDown() override { menu->CloseMenu(); }
};

TEST_F(PopupMenus, RightButtonReleaseOpensTheMenuAfterOnPopup) {
    QWidget* widget = ControlWidget(control);
    widget->show();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, QPoint(30, 10));
    EXPECT_FALSE(menu->IsOpen()); // not on the press
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(30, 10));
    EXPECT_EQ(owner.log, std::vector<String>{"popup"});
    EXPECT_EQ(owner.lastSender, menu);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->PopupComponent(), control);
    // The point is kept in screen coordinates, converted from where the button was released in the
    // control.
    EXPECT_EQ(menu->PopupPoint(), control->ClientToScreen({30, 10}));
    EXPECT_EQ(title->HostAction()->text(), "Child #1");

    delete control; // the menu forgets the control it opened for
    EXPECT_EQ(menu->PopupComponent(), nullptr);
}

TEST_F(PopupMenus, OtherButtonsAndDisabledAutoPopupOpenNothing) {
    QWidget* widget = ControlWidget(control);
    widget->show();
    Click(widget, Qt::LeftButton, QPoint(30, 10));
    menu->SetAutoPopup(false);
    Click(widget, Qt::RightButton, QPoint(30, 10));
    // OnPopup must not run either when the menu is not going to open.
    EXPECT_TRUE(owner.log.empty());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(PopupControlMenu(control, {0, 0}));
}

// ---------------------------------------------------------------------------------------

namespace {

// Plays the form's part in the description. The handler is empty because the test looks only at
// whether OnClick was connected to it.
class TMenuForm : public TComponent {
    DECLARE_CLASSINFO()
public:
    using TComponent::TComponent;
    void cmOpen(TObject*) {}
};

// Links to the base class's information and lists cmOpen by name, so that the text "OnClick =
// cmOpen" can be turned into a method.
const TClassInfo& TMenuForm::StaticClassInfo() {
    static const TClassInfo info{"TMenuForm",
                                 &TComponent::StaticClassInfo(),
                                 {},
                                 {},
                                 {HANDLER(TMenuForm, cmOpen, TNotifyEvent)}};
    return info;
}

} // namespace

TEST(MenuDescriptions, NestedItemsActionsAndShortcutsAreRead) {
    RegisterMenusClasses();
    RegisterActionClasses();
    TMenuForm form(nullptr);
    // The classes are registered before this call so the reader can create them by name. pmClose
    // names wacClose, which comes later in the text, so that reference can be settled only after
    // the action has been read.
    ReadComponentFromText(R"(object frmMain: TMenuForm
  object MainMenu: TMainMenu
    object mmFile: TMenuItem
      Caption = '&File'
      object mmOpen: TMenuItem
        Caption = 'Open...'
        ShortCut = 16463
        OnClick = cmOpen
      end
      object N1: TMenuItem
        Caption = '-'
      end
    end
  end
  object WinBarMenu: TPopupMenu
    object pmClose: TMenuItem
      Action = wacClose
      Default = True
    end
  end
  object wacClose: TAction
    Caption = 'Close'
  end
end
)",
                          "Main.dfm", &form);
    auto* menu = As<TMainMenu>(form.FindComponent("MainMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 1);
    TMenuItem* file = menu->Items()->Items(0);
    ASSERT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(0)->ShortCut(), 16463);
    EXPECT_EQ(ShortCutToText(file->Items(0)->ShortCut()), "Ctrl+O");
    EXPECT_TRUE(file->Items(0)->OnClick().Assigned());
    EXPECT_TRUE(file->Items(1)->IsLine());
    auto* close = As<TMenuItem>(form.FindComponent("pmClose"));
    EXPECT_EQ(close->Caption(), "Close");
    EXPECT_TRUE(close->Default());
    EXPECT_EQ(close->GetParentMenu(), form.FindComponent("WinBarMenu"));
    // A caption that follows the action is not written out; otherwise it would read back as the
    // item's own.
    const TPropInfo* caption = close->ClassInfo().FindProp("Caption");
    EXPECT_FALSE(caption->IsWritten(close)); // comes from the action
    // For a top-level item the container is the menu itself and not its root item; deeper down it
    // is the parent item.
    EXPECT_EQ(close->ClassInfo().ContainerOf(close), form.FindComponent("WinBarMenu"));
    EXPECT_EQ(file->ClassInfo().ContainerOf(file->Items(0)), file);
}

TEST(MenuForms, FormShowsItsMainMenuAndListsWindowsUnderTheWindowMenu) {
    RegisterMenusClasses();
    TForm frame(nullptr);
    auto* menu = new TMainMenu(&frame);
    TMenuItem* windows = NewItem(&frame, menu->Items(), "&Windows");
    NewItem(&frame, windows, "&Cascade");
    frame.SetMenu(menu);
    EXPECT_EQ(menu->MenuBarWidget()->window(), ControlWidget(&frame)->window());

    frame.SetWindowMenu(windows);
    // The flag marks the active window, which shows as a check mark. Captions get a number with an
    // access key, counted from 1.
    ShowWindowList(windows, {{"Child #1", true, {}}, {"notes.txt", false, {}}});
    const QList<QAction*> actions = windows->HostMenu()->actions();
    ASSERT_EQ(actions.size(), 4); // Cascade, a line, the two windows
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "&1 Child #1");
    EXPECT_TRUE(actions[2]->isChecked());
    EXPECT_EQ(actions[3]->text(), "&2 notes.txt");
    EXPECT_FALSE(actions[3]->isChecked());
    // An empty list takes the separating line away together with the window entries, leaving
    // Cascade.
    ShowWindowList(windows, {});
    EXPECT_EQ(windows->HostMenu()->actions().size(), 1);
}
