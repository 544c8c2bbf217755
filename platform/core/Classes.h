// Object model: TObject, TPersistent, TComponent.
#pragma once

#include "Events.h"
#include "ObjectGuard.h"
#include "QalixExport.h"
#include "SysUtils.h"
#include "TypInfo.h"

#include <vector>

class QALIX_EXPORT TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() { TObjectGuardBase::ObjectDestroyed(this); }

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    const String& ClassName() const { return ClassInfo().Name; }
    bool InheritsFrom(const TClassInfo& info) const { return ClassInfo().InheritsFrom(info); }
};

class QALIX_EXPORT TPersistent : public TObject {
    DECLARE_CLASSINFO()
public:
    // Copies source into this object; an unsuitable source raises EConvertError
    // "Cannot assign a <source class> to a <this class>".
    virtual void Assign(TPersistent* source);
    virtual TPersistent* GetOwner() const { return nullptr; }

protected:
    virtual void AssignTo(TPersistent* dest);
};

enum class TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;
using enum TComponentStateItem;

enum TOperation { opInsert, opRemove };

class QALIX_EXPORT TComponent : public TPersistent {
    DECLARE_CLASSINFO()
public:
    explicit TComponent(TComponent* owner);
    // Notifies those who asked, leaves the owner and destroys the owned components,
    // last first, each in both steps (see Free).
    ~TComponent() override;

    // The first step of destruction, while the whole object is still alive: an override
    // does its part first (a form runs OnDestroy), then this marks the component as
    // destroying and sends the free notifications.
    virtual void BeforeDestruction();

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }
    const String& Name() const { return FName; }
    void SetName(const String& name);

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const String& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees the owned components, last first.
    void DestroyComponents();

    TComponentState ComponentState() const { return FComponentState; }
    bool Loading() const { return FComponentState.Contains(csLoading); }
    bool Designing() const { return FComponentState.Contains(csDesigning); }
    bool Destroying() const { return FComponentState.Contains(csDestroying); }
    // Marks this component and everything it owns as designed (or not).
    void SetDesigning(bool value);

    // Asked by Free first: true when the component cannot go at once and has arranged to
    // go later instead (a form whose child is being destroyed under it).
    virtual bool DeferFree() { return false; }

    // The description reader brackets property assignment with these: csLoading is
    // set while properties are read and Loaded runs afterwards.
    void BeginLoading();
    virtual void Loaded();

    // component is told (Notification with opRemove) when this one is destroyed, until it
    // withdraws. Each direction stands on its own: a component and the one it watches may
    // watch each other and let go one at a time.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

protected:
    // By default forwards removals to every owned component, so siblings on a form
    // hear when one of them goes.
    virtual void Notification(TComponent* component, TOperation operation);
    // Sends the free notifications and leaves the owner now. A destructor calls it first
    // when those told must still see the whole object, e.g. to unregister from it; the
    // base destructor then has nobody left to tell.
    void NotifyDestruction();

private:
    void NotifyRemoval();

    TComponent* FOwner = nullptr;
    String FName;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies; // told when this one is destroyed
    std::vector<TComponent*> FWatched;      // those whose FFreeNotifies hold this one
    TComponentState FComponentState;
};

// Destroys component in two steps, BeforeDestruction and then the destructors, so that
// nothing it runs meets a half-destroyed object. A bare delete skips the first step.
void Free(TComponent* component);

// Checked downcast for references read from descriptions and events.
template <class T> T* As(TObject* object) {
    return dynamic_cast<T*>(object);
}
