#pragma once
// The object model: TObject (reflection through Qt's meta-object system), TPersistent (Assign),
// TComponent (ownership, names, state, notifications). Ownership is our own lists, not Qt's parent.

#include "framework/ComponentNames.h"
#include "framework/Event.h"
#include "framework/Exceptions.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <limits>

namespace fw {

class TFiler;
class TReader;
class TLiveGuardLink;

class TObject : public QObject {
    Q_OBJECT
public:
    TObject();
    ~TObject() override;

    /// The bare class name ("TQuarvelLayout"), for exact-name tests. Every class declares Q_OBJECT.
    QString ClassName() const;
    /// The bare name of the immediate ancestor class, empty for TObject.
    QString ClassParentName() const;
    /// True when this object's class is ClassName or descends from it (bare names).
    bool InheritsFrom(const QString& ClassName) const;
    template <class T> bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }

    static QString BareClassName(const QMetaObject* Meta);

    /// Frees the object the way the framework does: BeforeDestruction, then the destructors.
    void Free();
    /// Runs after the last constructor of an object made through Create<T>().
    virtual void AfterConstruction() { }
    /// Runs before any destructor when the object is freed through Free().
    virtual void BeforeDestruction() { }

private:
    friend class TLiveGuardLink;
    TLiveGuardLink* FLiveGuards = nullptr;
};

/// One guard in the list of guards its object clears when it is destroyed.
class TLiveGuardLink {
public:
    TLiveGuardLink(const TLiveGuardLink&) = delete;
    TLiveGuardLink& operator=(const TLiveGuardLink&) = delete;

protected:
    explicit TLiveGuardLink(TObject* Object)
        : FObject(Object)
    {
        if (!Object)
            return;
        FNext = Object->FLiveGuards;
        if (FNext)
            FNext->FPrev = this;
            // The destructor takes the guard out of the list again, which the compiler cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        Object->FLiveGuards = this;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    ~TLiveGuardLink()
    {
        if (!FObject)
            return;
        if (FPrev)
            FPrev->FNext = FNext;
        else
            FObject->FLiveGuards = FNext;
        if (FNext)
            FNext->FPrev = FPrev;
    }
    TObject* FObject;

private:
    friend class TObject;
    TLiveGuardLink* FPrev = nullptr;
    TLiveGuardLink* FNext = nullptr;
};

/// Whether an object still lives after a call that may have freed it, as QPointer tells it, for
/// the framework's objects on their own thread. It costs no shared counter: QPointer's lives in
/// another allocation and is counted atomically, which a pass over thousands of children pays
/// for several times per child.
template <class T> class TLiveGuard : private TLiveGuardLink {
public:
    explicit TLiveGuard(T* Object)
        : TLiveGuardLink(Object)
    {
    }
    /// The object, or nullptr once it was destroyed.
    T* get() const { return static_cast<T*>(FObject); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};

/// Constructs an object and runs its AfterConstruction, as the framework's constructors do.
template <class T, class... A> T* Create(A&&... Args)
{
    T* Obj = new T(std::forward<A>(Args)...);
    Obj->AfterConstruction();
    return Obj;
}

/// Frees the object (if any) and clears the pointer first, so the freed object is never reachable.
template <class T> void FreeAndNil(T*& Obj)
{
    T* Tmp = Obj;
    Obj = nullptr;
    if (Tmp)
        Tmp->Free();
}

class TPersistent : public TObject {
    Q_OBJECT
public:
    /// Copies Source into this object. The default asks Source to AssignTo this one, which refuses
    /// with EConvertError "Cannot assign a X to a Y" and leaves this object unchanged.
    virtual void Assign(TPersistent* Source);
    virtual TPersistent* GetOwner() const { return nullptr; }
    virtual QString GetNamePath() const;
    /// Declares stream data beyond the published properties (see TFiler::DefineProperty). The
    /// form streams call it after the published properties of this object; the default adds none.
    virtual void DefineProperties(TFiler* Filer) { (void)Filer; }

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

enum class TComponentStateFlag : uint32_t {
    csLoading = 0x1,
    csReading = 0x2,
    csWriting = 0x4,
    csDestroying = 0x8,
    csDesigning = 0x10,
    csAncestor = 0x20,
    csUpdating = 0x40,
    csFixups = 0x80,
    csFreeNotification = 0x100,
    csInline = 0x200,
    csDesignInstance = 0x400,
};
using enum TComponentStateFlag;
Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentState)

enum class TComponentStyleFlag : uint32_t {
    csInheritable = 0x1,
    csCheckPropAvail = 0x2,
    csSubComponent = 0x4,
    csTransient = 0x8,
};
using enum TComponentStyleFlag;
Q_DECLARE_FLAGS(TComponentStyle, TComponentStyleFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentStyle)

enum class TOperation { opInsert, opRemove };
using enum TOperation;

class TComponent : public TPersistent {
    Q_OBJECT
    // What a component's Notification is: TComponent's, one that hears removals only, or another.
    enum class TNotifyKind : uint8_t { Unknown, Inherited, RemovalsOnly, Overridden };
    static constexpr qsizetype NoHole = std::numeric_limits<qsizetype>::max();
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    // The name goes into the stream's "object Name: TClass" line, never as a property.
    Q_CLASSINFO("stored:Name", "false")
    Q_CLASSINFO("default:Tag", "0")
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    /// Owned components in insertion order.
    TComponent* Components(int32_t Index) const;
    int32_t ComponentCount() const { return FComponentCount; }
    /// Position in the owner's list, -1 without an owner.
    int32_t ComponentIndex() const;
    /// Finds an owned component by name, ignoring case; nullptr when none.
    TComponent* FindComponent(const QString& AName) const;
    /// Raises EComponentError when AComponent is this component or owns it, however indirectly.
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    /// True while DestroyComponents frees what this component owns.
    bool IsDestroyingComponents() const { return FDestroyingComponents; }

    const QString& Name() const { return FName; }
    /// Raises EComponentError for a name that is no identifier or that the owner already holds.
    virtual void SetName(const QString& NewName);
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value) { FTag = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    TComponentStyle ComponentStyle() const { return FComponentStyle; }
    /// Marks this component and everything it owns as being designed; there is no designer,
    /// so tests and design-time hooks set this directly.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetSubComponent(bool IsSubComponent);

    /// Starts the loading bracket: csLoading and csReading until Loaded runs.
    virtual void Loading();
    /// Ends loading; each component's Loaded clears its own csLoading.
    virtual void Loaded();
    /// Sets csReading/csWriting while a stream works on this component.
    void SetReading(bool Value);
    void SetWriting(bool Value);
    void BeforeDestruction() override;
    /// Sets csDestroying and tells owned components, once. Only a component that is being freed
    /// calls it, on itself.
    void Destroying();

    /// Asks AComponent to call Notification(AComponent, opRemove) on this one when it is freed,
    /// and this one to tell AComponent likewise. Two components of one owner hear of each other
    /// through the owner's broadcast alone (once), as the original has it: no list entry is made.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TPersistent* GetOwner() const override { return FOwner; }
    QString GetNamePath() const override { return FName; }

    using TGetChildProc = std::function<void(TComponent* Child)>;
    /// Hands the form writer each component to write nested under this one, in order. The
    /// default: for the root, the components it owns that have no parent object; then, for an
    /// object with children, every child whose Stored is true.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    /// Reads this component's properties and nested components from the form reader; a component
    /// overrides it to wrap the reading (for instance to put an error handler in place).
    virtual void ReadState(TReader* Reader);

protected:
    /// Hears of components inserted into or removed from this one's owner (broadcast to everything
    /// the owner holds) and of freed components that asked for free notification.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    /// Declares, from the constructor of a class whose Notification acts on removals only, that
    /// the owner's insert broadcast may pass over its components (while they own nothing that
    /// hears inserts). It holds for that class's own Notification: a descendant that overrides
    /// Notification again hears inserts unless its constructor declares the same.
    void HearRemovalsOnly();
    virtual void ValidateRename(TComponent* AComponent, const QString& CurName, const QString& NewName);
    virtual void SetChildOrder(TComponent*, int32_t) { }
    /// True once this component's own teardown began, as against its owner's telling it that it
    /// goes too: what frees children and owned components passes over such a one, which reaches
    /// itself through a loop of them (a control that owns its own parent), and only detaches it.
    bool IsFreeing() const { return FFreeing; }

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void CloseHoles() const;
    void TrimHoles();
    void IndexName(TComponent* AComponent, const QString& OldName, const QString& NewName);
    static qsizetype ListenerPosition(const QList<TComponent*>& Listeners, const TComponent* AComponent);
    void Listen(TComponent* AComponent);
    void StopListening(TComponent* AComponent);
    void ListenToInserts(TComponent* AComponent);
    void StopListeningToInserts(TComponent* AComponent);
    void ClassifyPendingListener(const TComponent* Inserted);
    void ListenToOwner();
    void ListenToOwnerInserts();
    TNotifyKind NotifyKind() const;
    bool HearsNothing() const;
    bool HearsInserts() const;
    void RemoveNotification(TComponent* AComponent);
    void RemoveFreeNotifications();
    void MarkDestroying();

    // The state first: beside the object's type it shares the first cache line, which a pass
    // over thousands of children reads for each of them anyway.
    TComponentState FComponentState;
    TComponentStyle FComponentStyle;
    TComponent* FOwner = nullptr;
    // Owned components in insertion order. A removed one leaves a hole (nullptr) rather than a
    // search and a shift; holes at either end go at once, the others when an index past the first
    // of them is asked for. Slots are numbered from FSlotBase, the slot of FComponents[0].
    mutable QList<TComponent*> FComponents;
    mutable qsizetype FSlotBase = 0;
    mutable qsizetype FFirstHoleSlot = NoHole;
    int32_t FComponentCount = 0;
    // This component's slot in its owner's FComponents.
    qsizetype FOwnerSlot = -1;
    // Owned components by case-folded name, for the look-ups every naming and reading does.
    TComponentNameIndex FComponentNames;
    // The owned components the owner's broadcast reaches, in insertion order: all but those whose
    // class keeps TComponent's Notification and that neither own anything nor take part in free
    // notification, for which the broadcast would do nothing. The newest one listens until the next
    // component joins or the owner broadcasts something else: by then its constructors have run and
    // its class shows (a constructor that made components under its own owner would be looked at
    // too early, and no class's does).
    QList<TComponent*> FListeners;
    // The listeners the insert broadcast reaches, in the same order: all but those whose class
    // declared that it hears removals only and that own nothing which hears inserts. A component
    // joins when it comes to own something that does, and leaves when it is looked at as the
    // newest one (see FPendingListener) and found to hear none.
    QList<TComponent*> FInsertListeners;
    TComponent* FPendingListener = nullptr;
    QList<TComponent*> FFreeNotifies;
    // The Notification that HearRemovalsOnly found in its caller's class, nullptr without one.
    const void* FRemovalsOnlyEntry = nullptr;
    mutable TNotifyKind FNotifyKind = TNotifyKind::Unknown;
    bool FListening = false;
    bool FListeningToInserts = false;
    // Set once the component asked for or was asked for free notification with a component of
    // its owner: its csFreeNotification then stays, so that its owner's DestroyComponents
    // broadcasts its going to the others.
    bool FOwnerNotifies = false;
    bool FFreeing = false;
    bool FDestroyingComponents = false;
    QString FName;
    qint64 FTag = 0;
};

/// Points Field, a link of Self's to another component, at Value: the old target stops telling
/// Self of its freeing and the new one starts, so the link is cleared by Self's Notification
/// whatever frees the target.
template <class TTarget, class TValue> void ReplaceFreeNotification(TComponent* Self, TTarget*& Field, TValue* Value)
{
    if (Field)
        Field->RemoveFreeNotification(Self);
    Field = Value;
    if (Field)
        Field->FreeNotification(Self);
}

/// Calls Loading on the component and everything it owns, then Loaded on each in creation order,
/// the way reading a form does. Forms built in code use it to run their Loaded steps.
void LoadComponentTree(TComponent* Root);

/// While it lives, the Loaded calls of one read (or one LoadComponentTree) run; scopes nest. When
/// the outermost ends, the hooks run: what a component deferred while later components were still
/// loading is done there once, instead of once per component.
class TLoadedCallsScope {
public:
    TLoadedCallsScope();
    ~TLoadedCallsScope();
    TLoadedCallsScope(const TLoadedCallsScope&) = delete;
    TLoadedCallsScope& operator=(const TLoadedCallsScope&) = delete;
};
/// Whether a TLoadedCallsScope lives.
bool InLoadedCalls();
/// Adds a hook run when the outermost Loaded calls end; a hook's failure is swallowed.
void AddLoadedCallsEndHook(void (*Hook)());

} // namespace fw
