// Menus over the host's QMenu, QMenuBar and QAction. Each item keeps one host action
// for as long as it lives, so the menus that show it (a parent's sub-menu, a menu bar)
// hold the same object and an item's change reaches all of them at once.
#include "Menus.h"

#include "ActionClient.h"
#include "Controls.h"
#include "HostDelivery.h"
#include "ImageListLink.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cctype>

namespace {

// Key names as the platform writes them, with the host's key for each.
struct TKeyName {
    unsigned short VirtualKey;
    const char* Name;
    Qt::Key HostKey;
};
// One row serves three uses: writing a shortcut as text, reading it back, and handing it to the
// host. A key missing here, and not a letter, digit or function key, has no name and no host
// shortcut.
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp", Qt::Key_Backspace},
    {VK_TAB, "Tab", Qt::Key_Tab},
    {VK_RETURN, "Enter", Qt::Key_Return},
    {VK_ESCAPE, "Esc", Qt::Key_Escape},
    {VK_SPACE, "Space", Qt::Key_Space},
    {VK_PRIOR, "PgUp", Qt::Key_PageUp},
    {VK_NEXT, "PgDn", Qt::Key_PageDown},
    {VK_END, "End", Qt::Key_End},
    {VK_HOME, "Home", Qt::Key_Home},
    {VK_LEFT, "Left", Qt::Key_Left},
    {VK_UP, "Up", Qt::Key_Up},
    {VK_RIGHT, "Right", Qt::Key_Right},
    {VK_DOWN, "Down", Qt::Key_Down},
    {VK_INSERT, "Ins", Qt::Key_Insert},
    {VK_DELETE, "Del", Qt::Key_Delete},
};
// Function keys are computed rather than listed: 0x70 to 0x7B are F1 to F12.
constexpr unsigned short kVkF1 = 0x70;
constexpr int kFunctionKeys = 12;

struct TModifierName {
    TShortCut Bit;
    TShiftStateItem Shift;
    const char* Prefix;
};
// The order of the rows is the order of the prefixes in ShortCutToText, so Ctrl and Shift with S
// is written "Shift+Ctrl+S".
constexpr TModifierName kModifiers[] = {
    {scShift, ssShift, "Shift+"}, {scCtrl, ssCtrl, "Ctrl+"}, {scAlt, ssAlt, "Alt+"}};

bool IsLetterOrDigit(unsigned short key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

// Empty for a key without a name, which the callers take as "no such key". 0x74 gives "F5", since
// 0x74 - 0x70 + 1 is 5.
String KeyName(unsigned short key) {
    if (IsLetterOrDigit(key)) return String(1, static_cast<char>(key));
    if (key >= kVkF1 && key < kVkF1 + kFunctionKeys) return "F" + std::to_string(key - kVkF1 + 1);
    for (const TKeyName& k : kKeyNames)
        if (k.VirtualKey == key) return k.Name;
    return {};
}

// Covers the same keys as KeyName, and returns 0 for the rest; keep the two in step, or a shortcut
// could be shown that the host never gets.
int HostKeyOf(unsigned short key) {
    if (IsLetterOrDigit(key)) return key; // the host's letters and digits share the codes
    if (key >= kVkF1 && key < kVkF1 + kFunctionKeys) return Qt::Key_F1 + (key - kVkF1);
    for (const TKeyName& k : kKeyNames)
        if (k.VirtualKey == key) return k.HostKey;
    return 0;
}

QKeySequence HostShortCut(TShortCut shortCut) {
    unsigned short key;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    const int hostKey = HostKeyOf(key);
    // An empty sequence leaves the action without a shortcut, also when only modifiers are set.
    if (!hostKey) return {};
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(hostKey)));
}

// An index outside the list, such as the default -1, gives an empty icon, so an item may name a
// picture before its list is attached or filled.
QIcon IconOf(const TCustomImageList* images, TImageIndex index) {
    if (!images || index < 0 || index >= images->Count()) return {};
    const TImageData& data = images->GetImage(index);
    const QImage image(reinterpret_cast<const uchar*>(data.Pixels.data()), data.Width, data.Height,
                       data.Width * 4, QImage::Format_ARGB32);
    // The QImage above only wraps the list's pixels. The copy gives the pixmap memory of its own,
    // so the icon outlives changes to the list.
    return QIcon(QPixmap::fromImage(image.copy()));
}

// Compares byte by byte; texts of different length are unequal. The casts matter because
// std::tolower is undefined for negative char values.
bool SameText(const String& a, const String& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

QString HostText(const String& text) {
    return QString::fromStdString(text);
}

// Visits the item before its children, down through all levels.
template <class F> void ForEachItem(TMenuItem* item, F&& visit) {
    visit(item);
    for (int i = 0; i < item->Count(); ++i)
        ForEachItem(item->Items(i), visit);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Shortcuts and access keys

TShortCut ShortCut(unsigned short key, TShiftState shift) {
    // The upper byte belongs to the modifier bits; a key reaching into it would be read back as
    // modifiers.
    if (key & 0xFF00) return scNone;
    TShortCut result = key;
    for (const TModifierName& m : kModifiers)
        if (shift.Contains(m.Shift)) result |= m.Bit;
    return result;
}

void ShortCutToKey(TShortCut shortCut, unsigned short& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = {};
    for (const TModifierName& m : kModifiers)
        if (shortCut & m.Bit) shift.Include(m.Shift);
}

// Modifiers without a named key give an empty text, not a lone "Ctrl+".
String ShortCutToText(TShortCut shortCut) {
    const String name = KeyName(shortCut & 0xFF);
    if (name.empty()) return {};
    String text;
    for (const TModifierName& m : kModifiers)
        if (shortCut & m.Bit) text += m.Prefix;
    return text + name;
}

TShortCut TextToShortCut(const String& text) {
    String rest = text;
    TShortCut modifiers = 0;
    // Each round strips the prefixes it finds and another follows until none is left, so they may
    // come in any order and case. "ctrl+shift+f5" loses "ctrl+" in the first round, "shift+" in
    // the second, and leaves "f5".
    for (bool found = true; found;) {
        found = false;
        for (const TModifierName& m : kModifiers) {
            const String prefix = m.Prefix;
            // The strict comparison keeps at least one character for the key: a bare "Ctrl+" is
            // not stripped, then matches no key name and ends as scNone.
            if (rest.size() > prefix.size() && SameText(rest.substr(0, prefix.size()), prefix)) {
                modifiers |= m.Bit;
                rest.erase(0, prefix.size());
                found = true;
            }
        }
    }
    // Searches through KeyName instead of a second table, so whatever ShortCutToText writes can be
    // read back. Text that names no key gives scNone, and the modifiers found are dropped.
    for (unsigned short key = 1; key < 0x100; ++key) {
        const String name = KeyName(key);
        if (!name.empty() && SameText(name, rest)) return static_cast<TShortCut>(key | modifiers);
    }
    return scNone;
}

// Returns the access key in upper case, or 0 if there is none: "Save &As" gives 'A', "R&&D" gives
// 0. An ampersand at the very end marks nothing, and writing the bound as i + 1 keeps an empty
// caption from wrapping below zero.
char GetHotkey(const String& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

// Drops each marking ampersand and keeps the character after it unread, so "&Open" becomes "Open"
// and "R&&D" becomes "R&D". A final ampersand has nothing to mark and stays.
String StripHotkey(const String& caption) {
    String result;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        result += caption[i];
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// The link between an item and its action

class TMenuActionLink : public TActionLink {
public:
    explicit TMenuActionLink(TMenuItem* item) : TActionLink(item), FItem(item) {}

    // Here and in the checks below, linked means that the item still has the action's value. There
    // is no flag for it: setting the item to something else breaks the link, and setting it back
    // restores it.
    bool IsCaptionLinked() const override {
        return TActionLink::IsCaptionLinked() && FItem->Caption() == CustomAction()->Caption();
    }
    bool IsHintLinked() const override {
        return TActionLink::IsHintLinked() && FItem->Hint() == CustomAction()->Hint();
    }
    bool IsImageIndexLinked() const override {
        return TActionLink::IsImageIndexLinked() &&
               FItem->ImageIndex() == CustomAction()->ImageIndex();
    }
    bool IsEnabledLinked() const override {
        return TActionLink::IsEnabledLinked() && FItem->Enabled() == CustomAction()->Enabled();
    }
    bool IsVisibleLinked() const override {
        return TActionLink::IsVisibleLinked() && FItem->Visible() == CustomAction()->Visible();
    }
    bool IsCheckedLinked() const override {
        return TActionLink::IsCheckedLinked() && FItem->Checked() == CustomAction()->Checked();
    }
    // Has no counterpart to override in the base class, so it must test for a missing action
    // itself. Click uses it to decide who flips the check mark.
    bool IsAutoCheckLinked() const {
        return CustomAction() && FItem->AutoCheck() == CustomAction()->AutoCheck();
    }
    // Needs only a basic action, as OnExecute does not depend on TCustomAction.
    bool IsOnExecuteLinked() const override {
        return Action() && FItem->OnClick().SameCode(Action()->OnExecute());
    }

protected:
    // Any change of the action is copied in full, as the platform's items do.
    void Change() override { FItem->ActionChange(false); }

private:
    // Null without an action, and also for one that is not a TCustomAction.
    TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
    TMenuItem* FItem;
};

// ---------------------------------------------------------------------------------------
// Property tables

namespace {

template <class C> TPropInfo ImagesProp() {
    return Prop<C>("Images", TPropType::Component, &C::Images, &C::SetImages)
        .WithDefault(TPropValue(static_cast<TObject*>(nullptr)));
}

} // namespace

const TClassInfo& TMenuItem::StaticClassInfo() {
    using C = TMenuItem;
    // Builds the test for writing a property: yes, unless an action is attached and the item still
    // matches it. With an action captioned "Save", an item captioned "Save" omits its caption,
    // while "Save all" is written. The call through the member pointer is virtual, so it reaches
    // the overrides in TMenuActionLink.
    auto unlessLinked = [](bool (TActionLink::*linked)() const) {
        return [linked](const TObject* o) {
            const auto& link = static_cast<const TMenuItem*>(o)->FActionLink;
            return !(link && link->Action() && (link.get()->*linked)());
        };
    };
    static const TClassInfo info{
        "TMenuItem",
        &TComponent::StaticClassInfo(),
        [](TComponent* owner) { return new TMenuItem(owner); },
        {Prop<C>("Action", TPropType::Component, &C::Action, &C::SetAction)
             .WithDefault(TPropValue(static_cast<TObject*>(nullptr))),
         Prop<C>("AutoCheck", TPropType::Boolean, &C::AutoCheck, &C::SetAutoCheck)
             .WithDefault(false),
         Prop<C, const String&, const String&>("Caption", TPropType::String, &C::Caption,
                                               &C::SetCaption)
             .WithDefault(String())
             .StoredWhen(unlessLinked(&TActionLink::IsCaptionLinked)),
         Prop<C>("Checked", TPropType::Boolean, &C::Checked, &C::SetChecked)
             .WithDefault(false)
             .StoredWhen(unlessLinked(&TActionLink::IsCheckedLinked)),
         Prop<C>("Default", TPropType::Boolean, &C::Default, &C::SetDefault).WithDefault(false),
         Prop<C>("Enabled", TPropType::Boolean, &C::Enabled, &C::SetEnabled)
             .WithDefault(true)
             .StoredWhen(unlessLinked(&TActionLink::IsEnabledLinked)),
         Prop<C, const String&, const String&>("Hint", TPropType::String, &C::Hint, &C::SetHint)
             .WithDefault(String())
             .StoredWhen(unlessLinked(&TActionLink::IsHintLinked)),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .WithDefault(-1LL)
             .StoredWhen(unlessLinked(&TActionLink::IsImageIndexLinked)),
         Prop<C>("ShortCut", TPropType::Integer, &C::ShortCut, &C::SetShortCut).WithDefault(0LL),
         Prop<C>("Tag", TPropType::Integer, &C::Tag, &C::SetTag).WithDefault(0LL),
         Prop<C>("Visible", TPropType::Boolean, &C::Visible, &C::SetVisible)
             .WithDefault(true)
             .StoredWhen(unlessLinked(&TActionLink::IsVisibleLinked)),
         EventProp<C>("OnClick", &C::OnClick, &C::SetOnClick)},
        {},
        // An item is written inside its parent item, or inside its menu at the top.
        [](TComponent* self, TComponent* container) {
            // Reading puts the item into its container through Add, which appends, so items keep
            // the order in which they are read. False tells that the container can't hold menu
            // items.
            auto* item = static_cast<TMenuItem*>(self);
            if (auto* menu = As<TMenu>(container))
                menu->Items()->Add(item);
            else if (auto* parent = As<TMenuItem>(container))
                parent->Add(item);
            else
                return false;
            return true;
        },
        [](const TComponent* self) -> TComponent* {
            // The parent of a top-level item is the menu's hidden root item, recognised by its
            // FMenu. The menu is reported in its place, so the root never shows up as a container.
            TMenuItem* parent = static_cast<const TMenuItem*>(self)->Parent();
            if (!parent) return nullptr;
            if (parent->FMenu) return parent->FMenu;
            return parent;
        }};
    return info;
}

const TClassInfo& TMenu::StaticClassInfo() {
    // No factory here: TMenu serves as the base of the two menu classes below and is not
    // registered.
    static const TClassInfo info{
        "TMenu", &TComponent::StaticClassInfo(), {}, {ImagesProp<TMenu>()}};
    return info;
}

const TClassInfo& TMainMenu::StaticClassInfo() {
    static const TClassInfo info{"TMainMenu", &TMenu::StaticClassInfo(),
                                 [](TComponent* owner) { return new TMainMenu(owner); }};
    return info;
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
    using C = TPopupMenu;
    static const TClassInfo info{
        "TPopupMenu",
        &TMenu::StaticClassInfo(),
        [](TComponent* owner) { return new TPopupMenu(owner); },
        {Prop<C>("AutoPopup", TPropType::Boolean, &C::AutoPopup, &C::SetAutoPopup)
             .WithDefault(true),
         EventProp<C>("OnPopup", &C::OnPopup, &C::SetOnPopup)}};
    return info;
}

// ---------------------------------------------------------------------------------------
// TMenuItem: structure

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    NotifyDestruction();
    // Leaves the parent first, while this item is still whole, because the parent rebuilds its
    // host menu at once.
    if (FParent) FParent->Delete(FParent->IndexOf(this));
    // Each child is cut off before it is deleted; otherwise its destructor would call Delete on
    // this half-destroyed item and rebuild the host menu for every child. The copy keeps the loop
    // independent of FItems.
    for (TMenuItem* item : std::vector<TMenuItem*>(FItems)) {
        item->FParent = nullptr;
        delete item;
    }
    FItems.clear();
    FActionLink.reset();
    // These actions have no host parent, and the menu that shows them does not own them, so they
    // are freed by hand.
    qDeleteAll(FWindowActions);
    delete FHostMenu;
    delete FHostAction;
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FItems[index];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

// An item has one parent at a time; to move it, take it out with Delete first. Both checks come
// before any change, so a refused item leaves the list as it was. An index equal to Count()
// appends.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->FParent) throw Exception("Menu item already has a parent");
    if (index < 0 || index > Count()) ListIndexError(index);
    FItems.insert(FItems.begin() + index, item);
    // Must be set before ItemsChanged: building the item's host action looks up its icon through
    // the parent chain.
    item->FParent = this;
    ItemsChanged();
}

// Only takes the item out and does not free it; the caller is left with a parentless item. Clear
// is the one that destroys.
void TMenuItem::Delete(int index) {
    TMenuItem* item = Items(index);
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
    ItemsChanged();
}

// The loop ends because each item's destructor removes it from FItems through Delete.
void TMenuItem::Clear() {
    while (Count() > 0)
        delete FItems.back();
}

// Only the root item of a menu has FMenu set, hence the climb to the top. Null for items that are
// not in a menu, which then have no images either.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->FParent)
        item = item->FParent;
    return item->FMenu;
}

TCustomImageList* TMenuItem::Images() const {
    TMenu* menu = GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

// ---------------------------------------------------------------------------------------
// TMenuItem: properties

void TMenuItem::SetCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed();
}

void TMenuItem::SetImageIndex(TImageIndex value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    FShortCut = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Changed();
}

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    Changed();
}

// Switching off a sibling passes false, which skips the loop over siblings there, so the recursion
// is one level deep. Clearing the default picks no replacement.
void TMenuItem::SetDefault(bool value) {
    if (value == FDefault) return;
    // One default item per menu level.
    if (value && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this) sibling->SetDefault(false);
    FDefault = value;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

TBasicAction* TMenuItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

// While the item is being loaded, values already read take precedence over the action's.
void TMenuItem::SetAction(TBasicAction* value) {
    if (LinkAction(FActionLink, this, value)) ActionChange(Loading());
}

// With checkDefaults, only properties still at their default are taken over: a caption already set
// to "Open" stays, while an empty one gets the action's. Without it everything is overwritten,
// including values set on the item itself. An action that is not a TCustomAction changes nothing.
void TMenuItem::ActionChange(bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(Action());
    if (!action) return;
    if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !FChecked) SetChecked(action->Checked());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    if (!checkDefaults || FShortCut == scNone)
        SetShortCut(static_cast<TShortCut>(action->ShortCut()));
    if (!checkDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
    if (!checkDefaults || !FOnClick) FOnClick = action->OnExecute();
}

// Serves both the host's trigger and calls from code, so it tests FEnabled itself.
void TMenuItem::Click() {
    if (!FEnabled) return;
    // Flips before the handler runs, so OnClick sees the new state. When AutoCheck matches the
    // action's, the item does not flip here, and its state is left to the action.
    if (FAutoCheck && !(FActionLink && FActionLink->IsAutoCheckLinked())) SetChecked(!FChecked);
    // Has to stay last, as the handler may delete this item.
    ClickActionClient(this, FOnClick, FActionLink.get());
}

// ---------------------------------------------------------------------------------------
// TMenuItem: the host's view

void TMenuItem::Changed() {
    // Before the host action exists there is nothing to update: HostAction copies the whole state
    // when it creates one.
    if (FHostAction) SyncHostAction();
}

// Rebuilds only what the host has already been given. Parents need no notice, since they hold this
// item's action and the sub-menu hangs on it; only the root passes the change on, to its menu.
void TMenuItem::ItemsChanged() {
    if (FHostAction || FHostMenu) RebuildHostMenu();
    if (FMenu) FMenu->ItemsChanged();
}

// Created on first use. Asking for one item builds the actions of everything below it, because
// RebuildHostMenu asks each child in turn. FHostAction is set before that call, which attaches the
// sub-menu to it.
QAction* TMenuItem::HostAction() {
    if (!FHostAction) {
        FHostAction = new QAction();
        QObject::connect(FHostAction, &QAction::triggered, FHostAction, [this] {
            QPointer<QAction> alive(FHostAction);
            CatchAtHostBoundary([this] { Click(); });
            // The host toggled its check mark on its own; ours decides. The handler may
            // have deleted the item, and its action with it.
            if (alive) SyncHostAction();
        });
        SyncHostAction();
        if (Count() > 0) RebuildHostMenu();
    }
    return FHostAction;
}

QMenu* TMenuItem::HostMenu() {
    // The pointer is set before RebuildHostMenu runs, as that calls HostMenu again and would
    // otherwise never end.
    if (!FHostMenu) {
        FHostMenu = new QMenu();
        RebuildHostMenu();
    }
    return FHostMenu;
}

// Copies the full state each time instead of the changed property, so one function serves all
// setters. Requires FHostAction.
void TMenuItem::SyncHostAction() {
    QAction* a = FHostAction;
    // Styles draw a separator's text as a section title, so a line has none.
    a->setSeparator(IsLine());
    a->setText(IsLine() ? QString() : HostText(FCaption));
    a->setIcon(IconOf(Images(), FImageIndex));
    a->setShortcut(HostShortCut(FShortCut));
    a->setEnabled(FEnabled);
    // Checkable only while checked: the host then has no mark to toggle on an unchecked item, and
    // ours is set through SetChecked alone.
    a->setCheckable(FChecked);
    a->setChecked(FChecked);
    a->setVisible(FVisible);
    a->setStatusTip(HostText(FHint));
    QFont font = a->font();
    font.setBold(FDefault);
    a->setFont(font);
}

void TMenuItem::RebuildHostMenu() {
    QMenu* menu = HostMenu();
    // Clearing deletes the actions that the menu owns, such as the separator added below. Those of
    // items and window entries were created without a parent and survive to be added again.
    menu->clear();
    for (TMenuItem* item : FItems)
        menu->addAction(item->HostAction());
    if (!FWindowActions.empty()) {
        menu->addSeparator();
        menu->addActions(QList<QAction*>(FWindowActions.begin(), FWindowActions.end()));
    }
    // An item with nothing below it loses its sub-menu, so that choosing it triggers a click
    // instead of opening an empty menu.
    if (FHostAction) FHostAction->setMenu(Count() > 0 || !FWindowActions.empty() ? menu : nullptr);
}

// ---------------------------------------------------------------------------------------
// Window list of an MDI frame: one entry per child, the active one checked.

class TWindowList {
public:
    static void Show(TComponent* menu, const std::vector<TWindowListEntry>& entries) {
        auto* item = As<TMenuItem>(menu);
        if (!item) return;
        // The old entries go first; a deleted action drops out of the menus showing it. The list
        // is then made anew, so repeated calls do not pile up entries.
        qDeleteAll(item->FWindowActions);
        item->FWindowActions.clear();
        int number = 0;
        for (const TWindowListEntry& entry : entries) {
            // Numbers start at 1 and carry the access key: a second child captioned "Report"
            // becomes "&2 Report".
            auto* action =
                new QAction(HostText("&" + std::to_string(++number) + " " + entry.Caption));
            action->setCheckable(entry.Active);
            action->setChecked(entry.Active);
            // The callback is copied into the connection, because entries may be gone when the
            // user chooses one.
            QObject::connect(action, &QAction::triggered, action, [choose = entry.Choose] {
                if (choose) CatchAtHostBoundary(choose);
            });
            item->FWindowActions.push_back(action);
        }
        // One rebuild at the end, for all entries together.
        item->ItemsChanged();
    }
};

void ShowWindowList(TComponent* menu, const std::vector<TWindowListEntry>& entries) {
    TWindowList::Show(menu, entries);
}

QWidget* MenuBarOf(TComponent* menu) {
    auto* mainMenu = As<TMainMenu>(menu);
    return mainMenu ? mainMenu->MenuBarWidget() : nullptr;
}

// ---------------------------------------------------------------------------------------
// TMenu

TMenu::TMenu(TComponent* owner)
    : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    // Marks the hidden root item, through which GetParentMenu finds this menu and ItemsChanged
    // reports to it.
    FItems->FMenu = this;
    FImageChangeLink->OnChange = TNotifyEvent::Of<&TMenu::ImagesChanged>(this);
}

TMenu::~TMenu() {
    // Before the items go, because dropping the images refreshes every item.
    SetImages(nullptr);
    FItems.reset();
}

void TMenu::SetImages(TCustomImageList* value) {
    if (ReplaceImageList(this, FImages, FImageChangeLink.get(), value)) ImagesChanged(this);
}

// Goes through all levels, since every item takes its picture from this one list. Items without a
// host action ignore the call.
void TMenu::ImagesChanged(TObject*) {
    ForEachItem(FItems.get(), [](TMenuItem* item) { item->Changed(); });
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears the pointer to a list being destroyed and takes its pictures off the items.
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

// ---------------------------------------------------------------------------------------
// TMainMenu

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    delete FMenuBar;
}

// The bar is made on first request. If its window deleted it, the next call makes a new one,
// filled with the same item actions.
QMenuBar* TMainMenu::MenuBarWidget() {
    if (!FMenuBar) {
        FMenuBar = new QMenuBar();
        // The form's window owns the bar once shown and may delete it first.
        QObject::connect(FMenuBar, &QObject::destroyed, FMenuBar, [this] { FMenuBar = nullptr; });
        RebuildMenuBar();
    }
    return FMenuBar;
}

// Reached when top-level items come or go. Changes further down show up without it, through the
// sub-menus of the shared actions.
void TMainMenu::ItemsChanged() {
    if (FMenuBar) RebuildMenuBar();
}

void TMainMenu::RebuildMenuBar() {
    FMenuBar->clear();
    for (int i = 0; i < Items()->Count(); ++i)
        FMenuBar->addAction(Items()->Items(i)->HostAction());
}

// ---------------------------------------------------------------------------------------
// TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
    // Withdraws the free notification, so that the component does not later notify a destroyed
    // menu.
    SetPopupComponent(nullptr);
}

// Asks to be notified when the component is destroyed, and ends that for the previous one, so the
// pointer can be kept between popups.
void TPopupMenu::SetPopupComponent(TComponent* value) {
    if (value == FPopupComponent) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

// The point is stored before OnPopup, so the handler can read it. The handler may add or remove
// items, which is why Count() is read only afterwards. Actions are updated for top-level items,
// not for sub-menus. The host's popup returns at once, without waiting for a choice.
void TPopupMenu::Popup(int x, int y) {
    FPopupPoint = {x, y};
    FOnPopup(this);
    // Actions may update their state before they are shown.
    for (int i = 0; i < Items()->Count(); ++i)
        if (TBasicAction* action = Items()->Items(i)->Action()) action->Update();
    if (Items()->Count() > 0) Items()->HostMenu()->popup(QPoint(x, y));
}

// Reads the field rather than calling HostMenu(), so that asking does not create a menu.
bool TPopupMenu::IsOpen() const {
    return Items()->FHostMenu && Items()->FHostMenu->isVisible();
}

void TPopupMenu::CloseMenu() {
    if (Items()->FHostMenu) Items()->FHostMenu->hide();
}

// ---------------------------------------------------------------------------------------

bool PopupControlMenu(TControl* control, TPoint clientPos) {
    // OnContextPopup may serve the request itself, or free the control with its window.
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // For a windowed control, its widget tells whether the control survived the handler: the
    // QPointer becomes null when the widget is deleted.
    QPointer<QWidget> window(windowed ? ControlWidget(windowed) : nullptr);
    // The order matters: a handled request ends here before the control is touched again. False
    // means that no menu was opened by this function, even if the handler showed one of its own.
    if (control->DoContextPopup(clientPos) || (windowed && !window)) return false;
    TPopupMenu* menu = control->PopupMenu();
    if (!menu || !menu->AutoPopup()) return false;
    // Set before Popup, so that OnPopup and the item handlers can tell which control was clicked.
    menu->SetPopupComponent(control);
    const TPoint screen = control->ClientToScreen(clientPos);
    menu->Popup(screen.X, screen.Y);
    return true;
}

void RegisterMenusClasses() {
    RegisterClass(TMenuItem::StaticClassInfo());
    RegisterClass(TMainMenu::StaticClassInfo());
    RegisterClass(TPopupMenu::StaticClassInfo());
}
