#include "framework/Classes.h"

#include "framework/FmxObject.h"
#include "framework/FormStreams.h"

#include <QMetaObject>
#include <QPointer>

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
    if (Index < 0 || Index >= FComponents.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FComponents[Index];
}

int32_t TComponent::ComponentIndex() const
{
    return FOwner ? int32_t(FOwner->FComponents.indexOf(const_cast<TComponent*>(this))) : -1;
}

TComponent* TComponent::FindComponent(const QString& AName) const
{
    if (AName.isEmpty())
        return nullptr;
    for (TComponent* C : FComponents)
        if (C->FName.compare(AName, Qt::CaseInsensitive) == 0)
            return C;
    return nullptr;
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
    FComponents.append(AComponent);
    AComponent->FOwner = this;
    NoteLayoutStructureChange();
}

void TComponent::Remove(TComponent* AComponent)
{
    AComponent->FOwner = nullptr;
    FComponents.removeOne(AComponent);
    NoteLayoutStructureChange();
}

void TComponent::DestroyComponents()
{
    // Last first, as the framework does; a component freed meanwhile has already left the list.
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
    FName = NewName;
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    FComponentState.setFlag(csDesigning, Value);
    NoteLayoutStructureChange();
    if (SetChildren)
        for (TComponent* C : FComponents)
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
    for (TComponent* C : FComponents)
        C->MarkDestroying();
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // Walk down from the end and re-clamp: a handler may free owned components meanwhile.
    qsizetype I = FComponents.size() - 1;
    while (I >= 0) {
        FComponents[I]->Notification(AComponent, Operation);
        --I;
        if (I >= FComponents.size())
            I = FComponents.size() - 1;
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
        return;
    }
    if (!FFreeNotifies.contains(AComponent))
        FFreeNotifies.append(AComponent);
    if (!AComponent->FFreeNotifies.contains(this))
        AComponent->FFreeNotifies.append(this);
    FComponentState |= csFreeNotification;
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
        for (TComponent* C : FComponents) {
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
    for (const QPointer<TComponent>& C : std::as_const(Order))
        if (C)
            C->Loaded();
}

} // namespace fw

#include "moc_Classes.cpp"
