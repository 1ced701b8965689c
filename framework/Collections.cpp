/*
 * Keeps a list of item pointers and each item's back pointer to its collection in step. Joining
 * and leaving go through InsertItem and RemoveItem, whether the change starts with Add,
 * SetCollection or an item's destructor, so Delete and Clear only free items and let them unlink
 * themselves. Both steps call Notify at once, while Update waits until the shared update count is
 * zero. Name paths are built by walking from item to collection to owner.
 */
#include "framework/Collections.h"

#include "framework/Reflection.h"

namespace fw {

// ---------------------------------------------------------------- TCollectionItem

TCollectionItem::TCollectionItem() = default;

TCollectionItem::TCollectionItem(TCollection* ACollection)
{
    SetCollection(ACollection);
}

TCollectionItem::~TCollectionItem()
{
    LeaveCollection();
}

void TCollectionItem::LeaveCollection()
{
    if (FCollection)
        FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value)
        return;
    if (FCollection)
        FCollection->RemoveItem(this);
    // The item lands at the end of the new collection with a new ID, since InsertItem numbers it
    // afresh.
    if (Value)
        Value->InsertItem(this);
}

int32_t TCollectionItem::Index() const
{
    return FCollection ? int32_t(FCollection->FItems.indexOf(const_cast<TCollectionItem*>(this))) : -1;
}

void TCollectionItem::SetIndex(int32_t Value)
{
    const int32_t Current = Index();
    // A free item has index -1 and returns here, so even an out-of-range Value is ignored for it.
    if (Current < 0 || Current == Value)
        return;
    if (Value < 0 || Value >= FCollection->Count())
        TCollection::IndexError(Value);
    // Value is the final position: moving 0 to 2 in A B C D gives B C A D. IDs stay and Notify is
    // not called.
    FCollection->FItems.move(Current, Value);
    Changed(true);
}

void TCollectionItem::SetDisplayName(const QString& Value)
{
    (void)Value;
    Changed(false);
}

QString TCollectionItem::GetDisplayName() const
{
    return ClassName();
}

TPersistent* TCollectionItem::GetOwner() const
{
    return FCollection;
}

QString TCollectionItem::GetNamePath() const
{
    if (!FCollection)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

void TCollectionItem::Changed(bool AllItems)
{
    if (!FCollection || FCollection->FUpdateCount != 0)
        return;
    FCollection->Update(AllItems ? nullptr : this);
}

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(const QMetaObject* ItemClass, TItemFactory Factory)
    : FItemClass(ItemClass)
    , FFactory(std::move(Factory))
{
}

TCollection::~TCollection()
{
    // Items going with their collection are no change anyone needs to hear of.
    FUpdateCount = 1;
    // Clear raises the count from 1 to 2 and back to 1, so it never reaches zero and Update stays
    // silent.
    Clear();
}

void TCollection::IndexError(int32_t Index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* Item = FFactory ? FFactory() : new TCollectionItem();
    Item->AfterConstruction();
    Item->SetCollection(this);
    return Item;
}

TCollectionItem* TCollection::Insert(int32_t Index)
{
    // Checked before the item exists, so a bad index leaves no stray item behind.
    if (Index < 0 || Index > Count())
        IndexError(Index);
    TCollectionItem* Item = Add();
    // Add has already appended the item. With three items, Insert(3) finds it at 3 and moves
    // nothing, while Insert(0) moves it and reports a second change.
    Item->SetIndex(Index);
    return Item;
}

void TCollection::Delete(int32_t Index)
{
    TCollectionItem* Item = Items(Index);
    // Sent while the item is still whole and listed; cnExtracting follows when its destructor
    // unlinks it. Clear sends only cnExtracting.
    Notify(Item, cnDeleting);
    Item->Free();
}

void TCollection::Clear()
{
    if (FItems.isEmpty())
        return;
    TUpdateScope<TCollection> Scope(this);
    // The loop ends only because each freed item removes itself from FItems. Going from the back
    // lets RemoveItem skip its search.
    while (!FItems.isEmpty())
        FItems.last()->Free();
}

TCollectionItem* TCollection::Items(int32_t Index) const
{
    if (Index < 0 || Index >= FItems.size())
        IndexError(Index);
    return FItems[Index];
}

void TCollection::SetItems(int32_t Index, TCollectionItem* Value)
{
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::FindItemID(int32_t ID) const
{
    for (TCollectionItem* Item : FItems)
        if (Item->FID == ID)
            return Item;
    return nullptr;
}

QString TCollection::GetNamePath() const
{
    const QString Own = ClassName();
    TPersistent* TheOwner = GetOwner();
    if (!TheOwner)
        return Own;
    const QString OwnerPath = TheOwner->GetNamePath();
    if (OwnerPath.isEmpty())
        return Own;
    // The owner's published property that holds this collection gives the last segment.
    for (const TPropInfo* Info : GetPropList(TheOwner->metaObject())) {
        if (Info->Kind != TPropKind::pkCollection)
            continue;
        if (GetObjectProp(TheOwner, Info->Name) == this)
            return OwnerPath + QLatin1Char('.') + Info->Name;
    }
    return Own;
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TCollection*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    // Without this check, Clear would empty the source before anything was copied.
    if (Other == this)
        return;
    TUpdateScope<TCollection> Scope(this);
    Clear();
    for (TCollectionItem* Item : Other->FItems)
        Add()->Assign(Item);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.append(Item);
    Item->FCollection = this;
    // The counter never goes back, not even in Clear: after IDs 0, 1 and 2 the next item gets 3.
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // Runs before unlinking, so a handler can still read the item's Index and Collection.
    Notify(Item, cnExtracting);
    if (!FItems.isEmpty() && FItems.last() == Item)
        FItems.removeLast();
    else
        FItems.removeOne(Item);
    Item->FCollection = nullptr;
    Changed();
}

// ---------------------------------------------------------------- TOwnedCollection

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, const QMetaObject* ItemClass, TItemFactory Factory)
    : TCollection(ItemClass, std::move(Factory))
    , FOwner(AOwner)
{
}

} // namespace fw

#include "moc_Collections.cpp"
