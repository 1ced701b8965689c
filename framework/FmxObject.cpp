/*
 * Keeps a tree of objects through two links that change together: a child's FParent and its place
 * in the parent's FChildren. SetParent, AddObject and InsertObject go through the virtual
 * DoAddObject or DoInsertObject to AttachChild, which first has a former parent drop the child
 * through RemoveObject. Hooks run once both links agree: ParentChanged on the child, then
 * DoRootChanged down its subtree if the root differs from before. A hook may free or move objects,
 * so a guard is checked before a child is touched again.
 */
#include "framework/FmxObject.h"

#include "framework/CrossCast.h"
#include "framework/ListRemoval.h"

#include <QPointer>

namespace fw {

TFmxObject::TFmxObject(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TFmxObject::~TFmxObject()
{
    // Comes before the links are cut: DoRemoveObject runs no hooks on an object whose state has
    // csDestroying.
    Destroying();
    if (FParent)
        FParent->RemoveObject(this);
    DeleteChildren();
}

void TFmxObject::DeleteChildren()
{
    // The last child is fetched afresh in each round, since freeing one child may change the list.
    while (!FChildren.isEmpty()) {
        TFmxObject* Child = FChildren.last();
        // Detach first so the child's destructor finds no parent to update.
        FChildren.removeLast();
        NoteLayoutStructureChange();
        Child->FParent = nullptr;
        if (!Child->IsFreeing())
            Child->Free();
    }
}

int32_t TFmxObject::Index() const
{
    return FParent ? int32_t(FParent->FChildren.indexOf(const_cast<TFmxObject*>(this))) : -1;
}

void TFmxObject::SetIndex(int32_t NewIndex)
{
    if (!FParent)
        return;
    QList<TFmxObject*>& Siblings = FParent->FChildren;
    const qsizetype Old = Siblings.indexOf(this);
    // With 4 siblings, 9 becomes 3 and -2 becomes 0; the list holds at least this object, so the
    // upper bound is not negative.
    NewIndex = std::clamp<int32_t>(NewIndex, 0, int32_t(Siblings.size()) - 1);
    if (Old == NewIndex)
        return;
    Siblings.move(Old, NewIndex);
    NoteLayoutStructureChange();
    FParent->ChildrenOrderChanged();
}

void TFmxObject::SetParent(TFmxObject* NewParent)
{
    if (NewParent == FParent)
        return;
    // Only the direct case is caught here; a longer cycle is found by AttachChild.
    if (NewParent == this)
        throw EInvalidOperation(QStringLiteral("Cannot make an object its own parent"));
    if (NewParent)
        NewParent->AddObject(this);
    else if (FParent)
        FParent->RemoveObject(this);
}

TFmxObject* TFmxObject::FindStyleResource(const QString& AStyleLookup) const
{
    if (AStyleLookup.isEmpty())
        return nullptr;
    for (TFmxObject* Child : FChildren) {
        if (Child->FStyleName.compare(AStyleLookup, Qt::CaseInsensitive) == 0)
            return Child;
        if (TFmxObject* Found = Child->FindStyleResource(AStyleLookup))
            return Found;
    }
    return nullptr;
}

bool TFmxObject::IsChild(TFmxObject* AObject) const
{
    for (TFmxObject* P = AObject ? AObject->FParent : nullptr; P; P = P->FParent)
        if (P == this)
            return true;
    return false;
}

void TFmxObject::AddObject(TFmxObject* AObject)
{
    if (!AObject || AObject->FParent == this)
        return;
    DoAddObject(AObject);
}

void TFmxObject::InsertObject(int32_t AIndex, TFmxObject* AObject)
{
    if (!AObject || AObject->FParent == this)
        return;
    DoInsertObject(AIndex, AObject);
}

void TFmxObject::DoAddObject(TFmxObject* AObject)
{
    AttachChild(int32_t(FChildren.size()), AObject);
}

void TFmxObject::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    AttachChild(std::clamp<int32_t>(AIndex, 0, int32_t(FChildren.size())), AObject);
}

void TFmxObject::AttachChild(int32_t AIndex, TFmxObject* AObject)
{
    // IsChild walks up from the new parent, so a cycle is refused before either tree is changed.
    if (AObject == this || AObject->IsChild(this))
        throw EInvalidOperation(QStringLiteral("Cannot make an object a child of its own descendant"));
    // Taken before the removal, after which the object would be its own topmost ancestor.
    const IRoot* OldRoot = AObject->Root();
    if (AObject->FParent) {
        // A move between parents tells of a changed root once, when the object has arrived.
        AObject->FMovingParent = true;
        try {
            AObject->FParent->RemoveObject(AObject);
        } catch (...) {
            AObject->FMovingParent = false;
            throw;
        }
        AObject->FMovingParent = false;
    }
    FChildren.insert(AIndex, AObject);
    NoteLayoutStructureChange();
    AObject->FParent = this;
    const TLiveGuard<TFmxObject> Guard(AObject);
    AObject->ParentChanged();
    // ParentChanged may have freed the child or moved it on, and a further move reports its own
    // root change.
    if (Guard && Guard->FParent == this && AObject->Root() != OldRoot)
        AObject->NotifyRootChanged();
}

void TFmxObject::NotifyRootChanged()
{
    QPointer<TFmxObject> Guard(this);
    DoRootChanged();
    if (!Guard)
        return;
    // A hook may rebuild its children: walk a guarded copy.
    QList<QPointer<TFmxObject>> Kids;
    Kids.reserve(FChildren.size());
    for (TFmxObject* Child : std::as_const(FChildren))
        Kids.append(Child);
    for (const QPointer<TFmxObject>& Child : std::as_const(Kids))
        if (Child && !Child->ComponentState().testFlag(csDestroying))
            Child->NotifyRootChanged();
}

void TFmxObject::RemoveObject(TFmxObject* AObject)
{
    if (!AObject || AObject->FParent != this)
        return;
    DoRemoveObject(AObject);
}

void TFmxObject::RemoveObject(int32_t AIndex)
{
    if (AIndex >= 0 && AIndex < FChildren.size())
        RemoveObject(FChildren[AIndex]);
}

void TFmxObject::DoRemoveObject(TFmxObject* AObject)
{
    const IRoot* OldRoot = AObject->Root();
    RemoveFromEnds(FChildren, AObject);
    NoteLayoutStructureChange();
    AObject->FParent = nullptr;
    // When the call comes from ~TFmxObject, the derived parts are already gone and their overrides
    // could not run.
    if (AObject->ComponentState().testFlag(csDestroying))
        return;
    const TLiveGuard<TFmxObject> Guard(AObject);
    AObject->ParentChanged();
    // With FMovingParent set, AttachChild reports the root change after the arrival.
    if (Guard && !AObject->FParent && !AObject->FMovingParent && AObject->Root() != OldRoot)
        AObject->NotifyRootChanged();
}

void TFmxObject::BringToFront()
{
    // A child just added is in front already; finding it from the first would cost a grid that
    // brings each added child to the front a search of all those before it.
    if (FParent && FParent->FChildren.constLast() != this)
        SetIndex(int32_t(FParent->FChildren.size()) - 1);
}

void TFmxObject::SendToBack()
{
    SetIndex(0);
}

IRoot* TFmxObject::Root() const
{
    const TFmxObject* Top = this;
    while (Top->FParent)
        Top = Top->FParent;
    // A tree whose topmost object is no IRoot gives nullptr.
    return CachedCrossCast<IRoot>(const_cast<TFmxObject*>(Top));
}

} // namespace fw

#include "moc_FmxObject.cpp"
