// Actions and the links that bind their clients (buttons, menu items) to them. An action
// tells its links when one of its properties changes; a link mirrors the change into its
// client only where the client still shows the action's value.
#pragma once

#include "ImgList.h"
#include "QalixExport.h"

#include <vector>

class TBasicActionLink;
class TActionList;

class QALIX_EXPORT TBasicAction : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TBasicAction(TComponent* owner);
    // Tells those who asked for a free notification while the action is still whole,
    // then detaches the links left over.
    ~TBasicAction() override;

    TNotifyEvent OnExecute() const { return FOnExecute; }
    void SetOnExecute(TNotifyEvent value);
    TNotifyEvent OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(TNotifyEvent value) { FOnUpdate = value; }

    // Calls OnExecute; false when it is unassigned.
    virtual bool Execute();
    // Calls OnUpdate; false when it is unassigned.
    virtual bool Update();
    virtual bool HandlesTarget(TObject* target);
    virtual void ExecuteTarget(TObject* target);

    // The component through which the action runs, set by the link while it executes.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* value) { FActionComponent = value; }

    int ClientCount() const { return static_cast<int>(FClients.size()); }
    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);

protected:
    // Tells every link (their OnChange, with this action as sender).
    void Change();
    // Visits the links, tolerating handlers that unregister links meanwhile.
    template <class F> void ForEachClient(F&& visit);

private:
    TNotifyEvent FOnExecute;
    TNotifyEvent FOnUpdate;
    TComponent* FActionComponent = nullptr;
    std::vector<TBasicActionLink*> FClients;
};

class QALIX_EXPORT TBasicActionLink : public TObject {
public:
    // client is the object the link serves; derived links keep their typed client.
    explicit TBasicActionLink(TObject* client) : FClient(client) {}
    ~TBasicActionLink() override;

    TObject* Client() const { return FClient; }
    TBasicAction* Action() const { return FAction; }
    virtual void SetAction(TBasicAction* value);

    // Runs the action with actionComponent as its ActionComponent for the time of the
    // call; false without an action or when the action did nothing.
    virtual bool Execute(TComponent* actionComponent = nullptr);
    virtual bool Update();
    virtual bool IsOnExecuteLinked() const { return true; }

    // Called with the action as sender whenever the action changes.
    TNotifyEvent OnChange;

protected:
    friend class TBasicAction;
    virtual void Change();
    // The action's OnExecute changes; a client link copies it where it is linked.
    virtual void SetOnExecute(const TNotifyEvent&) {}

private:
    TObject* FClient;
    TBasicAction* FAction = nullptr;
};

class QALIX_EXPORT TActionLink : public TBasicActionLink {
public:
    using TBasicActionLink::TBasicActionLink;

    // Linked when the action is a TCustomAction; client links also compare the value.
    virtual bool IsCaptionLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsCheckedLinked() const;
    // Lets a TCustomAction adjust the hint through its OnHint; the answer says whether
    // to show it.
    virtual bool DoShowHint(String& hint);

protected:
    friend class TCustomAction;
    // The action's value changes (called before the action stores it, so a client link
    // can still compare with the old value); a client link copies it where it is linked.
    virtual void SetCaption(const String&) {}
    virtual void SetHint(const String&) {}
    virtual void SetImageIndex(TImageIndex) {}
    virtual void SetEnabled(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetChecked(bool) {}

private:
    bool LinksCustomAction() const;
};

using THintEvent = TEvent<String&, bool&>;

class QALIX_EXPORT TCustomAction : public TBasicAction {
    DECLARE_CLASSINFO()
public:
    explicit TCustomAction(TComponent* owner);
    ~TCustomAction() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    TImageIndex ImageIndex() const { return FImageIndex; }
    void SetImageIndex(TImageIndex value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    int ShortCut() const { return FShortCut; }
    void SetShortCut(int value) { FShortCut = value; }
    const String& Category() const { return FCategory; }
    void SetCategory(const String& value) { FCategory = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    THintEvent OnHint() const { return FOnHint; }
    void SetOnHint(THintEvent value) { FOnHint = value; }

    TActionList* ActionList() const { return FActionList; }
    void SetActionList(TActionList* value);
    int Index() const; // within its action list, -1 without one

    // Updates, then does nothing when disabled; otherwise flips Checked when AutoCheck
    // and runs OnExecute.
    bool Execute() override;
    // Lets OnHint adjust the hint text; the answer says whether to show it.
    bool DoHint(String& hint);

private:
    friend class TActionList;
    // Tells the links (before storing, see TActionLink), stores, then Change().
    template <class V, class A>
    void ChangeProperty(V& field, const V& value, void (TActionLink::*mirror)(A));

    String FCaption;
    String FHint;
    TImageIndex FImageIndex = -1;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FAutoCheck = false;
    int FShortCut = 0;
    String FCategory;
    int FTag = 0;
    THintEvent FOnHint;
    TActionList* FActionList = nullptr;
};

class QALIX_EXPORT TAction : public TCustomAction {
    DECLARE_CLASSINFO()
public:
    using TCustomAction::TCustomAction;
};

class QALIX_EXPORT TActionList : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TActionList(TComponent* owner);
    // The actions stay (their owner frees them) without a list.
    ~TActionList() override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TCustomAction* Actions(int index) const; // out of range raises EListError

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomAction;
    TCustomImageList* FImages = nullptr;
    std::vector<TCustomAction*> FActions;
};

// Registers TAction and TActionList for descriptions.
void RegisterActionClasses();
