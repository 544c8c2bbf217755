// Menus: items with captions and access keys, images, shortcuts, check marks and
// actions; the main menu of a form and pop-up menus. The items hold the state; the
// host's menus (Menus.cpp) mirror it.
#pragma once

#include "ActnList.h"

#include <functional>
#include <memory>
#include <vector>

class TMenu;
class TMenuItem;
class TMenuActionLink;
class TControl;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// ---------------------------------------------------------------------------------------
// Shortcuts as the platform encodes them: the virtual key in the low byte, modifiers in
// the high bits. Ctrl+O is $404F (16463), Alt+X is $8058 (32856).
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(unsigned short key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, unsigned short& key, TShiftState& shift);
// "Ctrl+O", "Shift+Alt+F4", "Del"; empty for scNone or a key without a name.
String ShortCutToText(TShortCut shortCut);
// The reverse, case-insensitive; scNone when the text names no shortcut.
TShortCut TextToShortCut(const String& text);

// The access key of a caption (the letter after a single '&', upper case), 0 without one.
char GetHotkey(const String& caption);
// The caption as shown without access key markers ("&&" stays one '&').
String StripHotkey(const String& caption);

// ---------------------------------------------------------------------------------------
class TMenuItem : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TMenuItem(TComponent* owner);
    // Deletes the sub-items and leaves the parent item.
    ~TMenuItem() override;

    // Sub-items. Add and Insert take an item that has no parent yet; Delete removes one
    // without destroying it; Clear destroys them all.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const; // out of range raises EListError
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    // The menu whose Items this item hangs under, or none.
    TMenu* GetParentMenu() const;

    // A caption of "-" makes the item a separator.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool IsLine() const { return FCaption == "-"; }
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    // Click inverts Checked first.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    // The default item of its menu is drawn bold.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // An action lends the item its caption, enabled and checked state, image, hint,
    // visibility, shortcut and AutoCheck, and runs when the item is clicked.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = value; }

    // What choosing the item does: nothing when disabled; AutoCheck inverts Checked
    // (the action's own AutoCheck does that for an action's item), then OnClick runs,
    // or the action when OnClick is not its own handler.
    virtual void Click();

    // The host's view: the action the item shows as, and its sub-menu (none without
    // sub-items). Created on first use.
    QAction* HostAction();
    QMenu* HostMenu();

private:
    friend class TMenu;
    friend class TPopupMenu;
    friend class TMenuActionLink;
    friend class TWindowList;

    // Copies the action's properties; when checkDefaults, only over values still at their
    // defaults (an action assigned while a description loads).
    void ActionChange(bool checkDefaults);
    // The item's shown state changed; its sub-items changed.
    void Changed();
    void ItemsChanged();
    void SyncHostAction();
    void RebuildHostMenu();
    TCustomImageList* Images() const;

    TMenu* FMenu = nullptr; // set on a menu's root item only
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    String FCaption;
    TImageIndex FImageIndex = -1;
    TShortCut FShortCut = scNone;
    bool FEnabled = true;
    bool FChecked = false;
    bool FAutoCheck = false;
    bool FDefault = false;
    bool FVisible = true;
    String FHint;
    int FTag = 0;
    TNotifyEvent FOnClick;
    std::unique_ptr<TMenuActionLink> FActionLink;
    QAction* FHostAction = nullptr;
    QMenu* FHostMenu = nullptr;
    // Entries a frame window lists under its window menu, after the sub-items.
    std::vector<QAction*> FWindowActions;
};

// ---------------------------------------------------------------------------------------
class TMenu : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item: the menu's entries are its sub-items.
    TMenuItem* Items() const { return FItems.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The top-level entries changed (added, removed, shown or hidden).
    virtual void ItemsChanged() {}

private:
    friend class TMenuItem;
    void ImagesChanged(TObject* sender);

    std::unique_ptr<TMenuItem> FItems;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
};

// The menu bar of a form: the form's Menu property names it and the form shows its bar.
class TMainMenu : public TMenu {
    DECLARE_CLASSINFO()
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // The host's bar, created on first use; whoever shows it owns it from then on.
    QMenuBar* MenuBarWidget();

protected:
    void ItemsChanged() override;

private:
    void RebuildMenuBar();
    QMenuBar* FMenuBar = nullptr;
};

class TPopupMenu : public TMenu {
    DECLARE_CLASSINFO()
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Opens automatically on the right-button release over a control that names it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    // The control the menu was last opened for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value);
    TPoint PopupPoint() const { return FPopupPoint; }

    // Runs OnPopup, then shows the menu at the screen point; the chosen item's Click
    // runs later, when the user chooses.
    virtual void Popup(int x, int y);
    // The menu is shown now.
    bool IsOpen() const;
    void CloseMenu();

    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent value) { FOnPopup = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint{-1, -1};
    TNotifyEvent FOnPopup;
};

// Opens control's pop-up menu for the client point, as the right-button release and the
// keyboard's menu key do; false when the control has none to open.
bool PopupControlMenu(TControl* control, TPoint clientPos);

// Registers the menu classes and lets forms show their main menu and window list.
// One entry of an MDI frame's window list: the child's caption, whether it is the
// active one, and what choosing it does.
struct TWindowListEntry {
    String Caption;
    bool Active = false;
    std::function<void()> Choose;
};
// Lists the entries below the items of menu, after a line; a menu that is no menu item
// shows none.
void ShowWindowList(TComponent* menu, const std::vector<TWindowListEntry>& entries);
// The bar that shows menu in a form: a main menu's, none for anything else.
QWidget* MenuBarOf(TComponent* menu);

void RegisterMenusClasses();
