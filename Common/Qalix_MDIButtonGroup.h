// TMDIButtonGroup: a window bar for an MDI frame window. It keeps one button per child
// window handed to it, selects the button of the active child, brings a child forward
// when its button is clicked and drops the button when the child is destroyed. It takes
// over the children's OnActivate and OnDestroy and calls the handlers it found there.
#pragma once

#include "QalixExport.h"
#include "Qalix_ButtonGroup.h"

#include <memory>
#include <vector>

class TCustomForm;
class TForm;

class QALIX_EXPORT TMDIButtonGroup : public TButtonGroupEx {
    DECLARE_CLASSINFO()
public:
    // Raises Exception unless owner is an MDI frame window without a bar of its own.
    explicit TMDIButtonGroup(TComponent* owner);
    // Gives every child it took over and that is still alive its former handlers back, also
    // those whose button was deleted directly, so that nothing calls into a destroyed bar.
    ~TMDIButtonGroup() override;

    // The bar's name, version and notice; read-only and never written to descriptions.
    const String& About() const { return FAbout; }

    // Appends a button for child; nothing for none or for a child that has one already.
    void AddButton(TForm* child, int imageIndex, const String& hint);
    //@{
    // These reach every MDI child of the frame window, with or without a button.
    // MinimizeAll minimizes them and arranges the icons; CloseAll asks each to close, and
    // its close query and OnClose decide.
    void MinimizeAll();
    void CloseAll();
    //@}
    // Destroys the children at once; their OnClose runs first and its verdict is ignored.
    void DestroyAll();

    // The button that carries child, or -1 when none does (also for nullptr).
    int GetChildIndex(const TCustomForm* child) const;
    // The child of the selected button: the bar's selection, not the frame's active child.
    TForm* ActiveMDIChild() const { return ButtonChild(ItemIndex()); }
    // The number of buttons that carry a window.
    int MDIChildCount() const;
    // The number of buttons whose window is minimized.
    int MinimizedCount() const;
    // The window of button index, or nullptr when index names no button.
    TForm* ButtonChild(int index) const;

    //@{
    // Runs after a click on a button, after a window's activation selected its button and
    // after a window with a button was destroyed.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }
    //@}

protected:
    // The buttons named by their child windows (Qalix_MDIButtonGroupAccessible.cpp).
    std::unique_ptr<TAccessibleClient> CreateAccessibleClient() override;
    void ClickButton(int index) override;
    void LayoutChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // A child the bar took over, with the handlers it had before. It stays with the child,
    // not with a button position: buttons may be deleted or moved behind the bar's back.
    struct THookedChild {
        TCustomForm* Child;
        TNotifyEvent SavedActivate;
        TNotifyEvent SavedDestroy;
    };

    void DoChildActivate(TObject* sender);
    void DoChildDestroy(TObject* sender);
    const THookedChild* FindHooked(const TObject* child) const;
    void Unhook(const TCustomForm* child);
    TCustomForm* Frame() const;

    String FAbout;
    std::vector<THookedChild> FHooked;
    TNotifyEvent FOnChange;
};

// Makes TMDIButtonGroup known to form descriptions.
void RegisterMDIButtonGroupClasses();
