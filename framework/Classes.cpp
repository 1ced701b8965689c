#include "framework/Classes.h"

#include "framework/FlagScope.h"
#include "framework/FmxObject.h"
#include "framework/FormStreams.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace fw {

// ---------------------------------------------------------------- TObject

TObject::TObject() = default;
TObject::~TObject()
{
    for (TLiveGuardLink* Guard = FLiveGuards; Guard; Guard = Guard->FNext)
        Guard->FObject = nullptr;
}

QString TObject::BareClassName(const QMetaObject* Meta)
{
    if (!Meta)
        return {};
    const QString Full = QString::fromLatin1(Meta->className());
    const qsizetype Sep = Full.lastIndexOf(QLatin1String("::"));
    return Sep < 0 ? Full : Full.mid(Sep + 2);
}

QString TObject::ClassName() const
{
    return BareClassName(metaObject());
}

QString TObject::ClassParentName() const
{
    const QMetaObject* Super = metaObject()->superClass();
    if (!Super || Super == &QObject::staticMetaObject)
        return {};
    return BareClassName(Super);
}

bool TObject::InheritsFrom(const QString& Name) const
{
    for (const QMetaObject* M = metaObject(); M && M != &QObject::staticMetaObject; M = M->superClass())
        if (BareClassName(M) == Name)
            return true;
    return false;
}

void TObject::Free()
{
    BeforeDestruction();
    delete this;
}

// ---------------------------------------------------------------- TPersistent

void TPersistent::Assign(TPersistent* Source)
{
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source)
{
    const QString SourceName = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(SourceName, ClassName()));
}

QString TPersistent::GetNamePath() const
{
    return ClassName();
}

// ---------------------------------------------------------------- TComponent

namespace {

/// The entry a component's vtable holds for Notification, or nullptr where the layout of
/// pointers to members is not known. Under the Itanium C++ ABI, which GCC and clang follow, a
/// pointer to a virtual member function holds the byte offset of its vtable slot plus one (on
/// ARM the offset itself, with the virtual flag in the adjustment).
template <class TPmf> const void* VirtualEntry(const void* Object, TPmf Member)
{
#if defined(__GXX_ABI_VERSION)
    struct TRep {
        std::ptrdiff_t Ptr;
        std::ptrdiff_t Adj;
    };
    static_assert(sizeof(TPmf) == sizeof(TRep));
    TRep Rep;
    std::memcpy(&Rep, &Member, sizeof Rep);
#if defined(__arm__) || defined(__aarch64__)
    if (!(Rep.Adj & 1))
        return nullptr;
    const std::ptrdiff_t Offset = Rep.Ptr;
#else
    if (!(Rep.Ptr & 1))
        return nullptr;
    const std::ptrdiff_t Offset = Rep.Ptr - 1;
#endif
    const char* Table = nullptr;
    std::memcpy(&Table, Object, sizeof Table);
    const void* Entry = nullptr;
    std::memcpy(&Entry, Table + Offset, sizeof Entry);
    return Entry;
#else
    (void)Object;
    (void)Member;
    return nullptr;
#endif
}

} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Free() has normally done this already; a plain delete still tears down in the same order.
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int32_t Index) const
{
    if (Index < 0 || Index >= FComponentCount)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    if (FSlotBase + Index >= FFirstHoleSlot)
        CloseHoles();
    return FComponents[Index];
}

int32_t TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    if (FOwnerSlot >= FOwner->FFirstHoleSlot)
        FOwner->CloseHoles();
    return int32_t(FOwnerSlot - FOwner->FSlotBase);
}

TComponent* TComponent::FindComponent(const QString& AName) const
{
    return FComponentNames.Find(AName);
}

void TComponent::CloseHoles() const
{
    qsizetype Kept = 0;
    for (TComponent* C : std::as_const(FComponents)) {
        if (!C)
            continue;
        C->FOwnerSlot = Kept;
        FComponents[Kept++] = C;
    }
    FComponents.resize(Kept);
    FSlotBase = 0;
    FFirstHoleSlot = NoHole;
}

void TComponent::TrimHoles()
{
    while (!FComponents.isEmpty() && !FComponents.last())
        FComponents.removeLast();
    while (!FComponents.isEmpty() && !FComponents.first()) {
        FComponents.removeFirst(); // Qt moves the list's start: no shift
        ++FSlotBase;
    }
    if (FComponents.size() == FComponentCount)
        FFirstHoleSlot = NoHole;
    else if (FComponents.size() > 2 * qsizetype(FComponentCount) + 16)
        CloseHoles(); // holes never outnumber the components by much
    else
        FFirstHoleSlot = std::max(FFirstHoleSlot, FSlotBase);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this)
        return;
    // Owners tell what they own of every insertion and removal, down the owned lists: a loop of
    // owners would tell itself forever.
    for (const TComponent* O = this; O; O = O->FOwner)
        if (O == AComponent)
            throw EComponentError(QStringLiteral("A component cannot be owned by itself or by a component it owns"));
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    ValidateRename(AComponent, QString(), AComponent->FName);
    Insert(AComponent);
    if (FComponentState.testFlag(csDesigning))
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this)
        return;
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent)
{
    AComponent->FOwnerSlot = FSlotBase + FComponents.size();
    FComponents.append(AComponent);
    ++FComponentCount;
    AComponent->FOwner = this;
    IndexName(AComponent, QString(), AComponent->FName);
    ClassifyPendingListener(nullptr);
    Listen(AComponent);
    ListenToInserts(AComponent);
    FPendingListener = AComponent;
    ListenToOwner();
    ListenToOwnerInserts();
    NoteLayoutStructureChange();
}

void TComponent::Remove(TComponent* AComponent)
{
    if (FPendingListener == AComponent)
        FPendingListener = nullptr;
    StopListening(AComponent);
    StopListeningToInserts(AComponent);
    IndexName(AComponent, AComponent->FName, QString());
    AComponent->FOwner = nullptr;
    const qsizetype Slot = AComponent->FOwnerSlot;
    AComponent->FOwnerSlot = -1;
    FComponents[Slot - FSlotBase] = nullptr;
    --FComponentCount;
    FFirstHoleSlot = std::min(FFirstHoleSlot, Slot);
    TrimHoles();
    NoteLayoutStructureChange();
}

void TComponent::IndexName(TComponent* AComponent, const QString& OldName, const QString& NewName)
{
    FComponentNames.Remove(AComponent, OldName);
    FComponentNames.Add(AComponent, NewName);
}

qsizetype TComponent::ListenerPosition(const QList<TComponent*>& Listeners, const TComponent* AComponent)
{
    // Slots follow the insertion order, so the listeners are sorted by them.
    const auto At = std::lower_bound(Listeners.cbegin(), Listeners.cend(), AComponent->FOwnerSlot,
        [](const TComponent* C, qsizetype Slot) { return C->FOwnerSlot < Slot; });
    return At - Listeners.cbegin();
}

void TComponent::Listen(TComponent* AComponent)
{
    if (AComponent->FListening)
        return;
    AComponent->FListening = true;
    FListeners.insert(ListenerPosition(FListeners, AComponent), AComponent);
}

void TComponent::StopListening(TComponent* AComponent)
{
    if (!AComponent->FListening)
        return;
    AComponent->FListening = false;
    FListeners.remove(ListenerPosition(FListeners, AComponent));
}

void TComponent::ListenToInserts(TComponent* AComponent)
{
    if (AComponent->FListeningToInserts)
        return;
    AComponent->FListeningToInserts = true;
    FInsertListeners.insert(ListenerPosition(FInsertListeners, AComponent), AComponent);
}

void TComponent::StopListeningToInserts(TComponent* AComponent)
{
    if (!AComponent->FListeningToInserts)
        return;
    AComponent->FListeningToInserts = false;
    FInsertListeners.remove(ListenerPosition(FInsertListeners, AComponent));
}

void TComponent::ListenToOwner()
{
    if (FOwner)
        FOwner->Listen(this);
}

void TComponent::ListenToOwnerInserts()
{
    // Whatever owns a component that hears inserts passes them down, up to the first owner that
    // already does.
    for (TComponent* C = this; C->FOwner && !C->FListeningToInserts; C = C->FOwner)
        C->FOwner->ListenToInserts(C);
}

void TComponent::HearRemovalsOnly()
{
    // Called from a constructor, so the entry found is that of the calling class.
    FRemovalsOnlyEntry = VirtualEntry(this, &TComponent::Notification);
}

TComponent::TNotifyKind TComponent::NotifyKind() const
{
    if (FNotifyKind != TNotifyKind::Unknown)
        return FNotifyKind;
    // Compared with a plain component's entry, found once.
    static const void* const Inherited = [] {
        const TComponent Plain(nullptr);
        return VirtualEntry(&Plain, &TComponent::Notification);
    }();
    const void* Entry = VirtualEntry(this, &TComponent::Notification);
    if (Entry && Entry == Inherited)
        FNotifyKind = TNotifyKind::Inherited;
    else if (Entry && Entry == FRemovalsOnlyEntry)
        FNotifyKind = TNotifyKind::RemovalsOnly;
    else
        FNotifyKind = TNotifyKind::Overridden;
    return FNotifyKind;
}

bool TComponent::HearsNothing() const
{
    if (FComponentCount > 0 || !FFreeNotifies.isEmpty() || FComponentState.testFlag(csFreeNotification))
        return false;
    return NotifyKind() == TNotifyKind::Inherited;
}

bool TComponent::HearsInserts() const
{
    // TComponent's Notification does nothing with an insert but pass it down.
    return !FInsertListeners.isEmpty() || NotifyKind() == TNotifyKind::Overridden;
}

void TComponent::ClassifyPendingListener(const TComponent* Inserted)
{
    // The component being inserted is still in its constructors: its class shows only later.
    TComponent* Pending = FPendingListener;
    if (!Pending || Pending == Inserted)
        return;
    FPendingListener = nullptr;
    // Whether it passes inserts down depends on its own newest component.
    Pending->ClassifyPendingListener(nullptr);
    if (!Pending->HearsInserts())
        StopListeningToInserts(Pending);
    if (Pending->HearsNothing())
        StopListening(Pending);
}

void TComponent::DestroyComponents()
{
    // Last first, as the framework does; a component freed meanwhile has already left the list.
    const TFlagScope Destroying(FDestroyingComponents, true, this);
    while (!FComponents.isEmpty()) {
        TComponent* Instance = FComponents.last();
        if (Instance->FComponentState.testFlag(csFreeNotification))
            RemoveComponent(Instance);
        else
            Remove(Instance);
        if (!Instance->FFreeing)
            Instance->Free();
    }
}

static bool IsValidIdent(const QString& S)
{
    if (S.isEmpty())
        return false;
    auto IsAlpha = [](QChar C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_'; };
    if (!IsAlpha(S[0]))
        return false;
    for (QChar C : S)
        if (!IsAlpha(C) && !(C >= u'0' && C <= u'9'))
            return false;
    return true;
}

void TComponent::ValidateRename(TComponent* AComponent, const QString& CurName, const QString& NewName)
{
    if (!AComponent || NewName.isEmpty() || CurName.compare(NewName, Qt::CaseInsensitive) == 0)
        return;
    TComponent* Existing = FindComponent(NewName);
    if (Existing && Existing != AComponent)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
}

void TComponent::SetName(const QString& NewName)
{
    if (FName == NewName)
        return;
    if (!NewName.isEmpty() && !IsValidIdent(NewName))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(NewName));
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    if (FOwner)
        FOwner->IndexName(this, FName, NewName);
    FName = NewName;
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    FComponentState.setFlag(csDesigning, Value);
    NoteLayoutStructureChange();
    if (SetChildren)
        for (TComponent* C : std::as_const(FComponents))
            if (C)
                C->SetDesigning(Value, true);
}

void TComponent::SetSubComponent(bool IsSubComponent)
{
    FComponentStyle.setFlag(csSubComponent, IsSubComponent);
}

void TComponent::Loading()
{
    FComponentState |= TComponentState(csLoading) | csReading;
    NoteLayoutStructureChange();
}

void TComponent::Loaded()
{
    FComponentState &= ~TComponentState(csLoading | csReading);
    NoteLayoutStructureChange();
}

void TComponent::SetReading(bool Value)
{
    FComponentState.setFlag(csReading, Value);
    NoteLayoutStructureChange();
}

void TComponent::SetWriting(bool Value)
{
    FComponentState.setFlag(csWriting, Value);
    NoteLayoutStructureChange();
}

void TComponent::BeforeDestruction()
{
    Destroying();
}

void TComponent::Destroying()
{
    FFreeing = true;
    MarkDestroying();
}

void TComponent::MarkDestroying()
{
    if (FComponentState.testFlag(csDestroying))
        return;
    FComponentState |= csDestroying;
    NoteLayoutStructureChange();
    for (TComponent* C : std::as_const(FComponents))
        if (C)
            C->MarkDestroying();
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    ClassifyPendingListener(Operation == opInsert ? AComponent : nullptr);
    // Walk down from the end and re-clamp: a handler may free owned components meanwhile.
    const QList<TComponent*>& Listeners = Operation == opInsert ? FInsertListeners : FListeners;
    qsizetype I = Listeners.size() - 1;
    while (I >= 0) {
        TComponent* Listener = Listeners[I];
        Listener->Notification(AComponent, Operation);
        // One that passed an insert down to what it no longer owns, or to a newest component
        // that turned out to hear none, leaves the insert listeners here, where it is passed.
        // Whatever holds its place by now lives: the freed leave the list.
        if (Operation == opInsert && I < Listeners.size() && Listeners[I] == Listener && Listener != FPendingListener
            && !Listener->HearsInserts())
            StopListeningToInserts(Listener);
        --I;
        if (I >= Listeners.size())
            I = Listeners.size() - 1;
    }
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    if (FOwner && AComponent->FOwner == FOwner) {
        // The owner tells each of its components when another one goes (RemoveComponent); a list
        // entry as well would notify twice.
        FOwnerNotifies = true;
        AComponent->FOwnerNotifies = true;
        FComponentState |= csFreeNotification;
        AComponent->FComponentState |= csFreeNotification;
        ListenToOwner();
        AComponent->ListenToOwner();
        return;
    }
    if (!FFreeNotifies.contains(AComponent))
        FFreeNotifies.append(AComponent);
    if (!AComponent->FFreeNotifies.contains(this))
        AComponent->FFreeNotifies.append(this);
    FComponentState |= csFreeNotification;
    ListenToOwner();
    AComponent->ListenToOwner();
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    RemoveNotification(AComponent);
    if (AComponent)
        AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    FFreeNotifies.removeOne(AComponent);
    if (FFreeNotifies.isEmpty() && !FOwnerNotifies)
        FComponentState &= ~TComponentState(csFreeNotification);
}

void TComponent::RemoveFreeNotifications()
{
    while (!FFreeNotifies.isEmpty()) {
        TComponent* Other = FFreeNotifies.takeLast();
        Other->RemoveNotification(this);
        Other->Notification(this, opRemove);
    }
    if (!FOwnerNotifies)
        FComponentState &= ~TComponentState(csFreeNotification);
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    if (Root == this) {
        CloseHoles();
        for (TComponent* C : std::as_const(FComponents)) {
            if (C->FComponentStyle.testFlag(csSubComponent))
                continue;
            auto* Obj = dynamic_cast<TFmxObject*>(C);
            if (!Obj || (!Obj->Parent() && Obj->Stored()))
                Proc(C);
        }
    }
    if (auto* Self = dynamic_cast<TFmxObject*>(this)) {
        // Copy first: a writer callback must not see the list change under it.
        const QList<TFmxObject*> Kids = Self->Children();
        for (TFmxObject* Child : Kids)
            if (Child->Stored())
                Proc(Child);
    }
}

void TComponent::ReadState(TReader* Reader)
{
    Reader->ReadData(this);
}

void LoadComponentTree(TComponent* Root)
{
    if (!Root)
        return;
    // Weak: one component's Loaded may free another still waiting for its own (a section that
    // drops a label it was given), which then is skipped.
    QList<QPointer<TComponent>> Order;
    std::function<void(TComponent*)> Collect = [&](TComponent* C) {
        Order.append(C);
        for (int32_t I = 0; I < C->ComponentCount(); ++I)
            Collect(C->Components(I));
    };
    Collect(Root);
    for (const QPointer<TComponent>& C : std::as_const(Order))
        if (C)
            C->Loading();
    const TLoadedCallsScope Calls;
    for (const QPointer<TComponent>& C : std::as_const(Order))
        if (C)
            C->Loaded();
}

namespace {

int32_t GLoadedCallsDepth = 0;

QList<void (*)()>& LoadedCallsEndHooks()
{
    static QList<void (*)()> Hooks;
    return Hooks;
}

} // namespace

TLoadedCallsScope::TLoadedCallsScope()
{
    ++GLoadedCallsDepth;
}

TLoadedCallsScope::~TLoadedCallsScope()
{
    if (--GLoadedCallsDepth > 0)
        return;
    for (void (*Hook)() : std::as_const(LoadedCallsEndHooks())) {
        try {
            Hook();
        } catch (const std::exception&) {
        }
    }
}

bool InLoadedCalls()
{
    return GLoadedCallsDepth > 0;
}

void AddLoadedCallsEndHook(void (*Hook)())
{
    if (!LoadedCallsEndHooks().contains(Hook))
        LoadedCallsEndHooks().append(Hook);
}

} // namespace fw

#include "moc_Classes.cpp"
