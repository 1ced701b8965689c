#pragma once
// TCollection and TCollectionItem: an ordered list of items of one class, owned by the collection,
// with change notifications that BeginUpdate/EndUpdate collapse into one. Form streams write a
// collection property as a list of "item ... end" blocks.

#include "framework/Classes.h"

#include <QList>

namespace fw {

class TCollection;

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };
using enum TCollectionNotification;

class TCollectionItem : public TPersistent {
    Q_OBJECT
public:
    /// A free item; Collection->Add() is the usual way to make one.
    TCollectionItem();
    /// Makes the item and puts it at the end of ACollection. The collection's notifications run
    /// before a descendant's constructor body, so descendants prefer Collection->Add().
    explicit TCollectionItem(TCollection* ACollection);
    /// Leaves the collection first, so the collection never holds a freed item. Every item class
    /// leaves in its own destructor too (LeaveCollection), so that the collection's notifications
    /// see the item as what it is, never as a half-destroyed base.
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    /// Moves the item to another collection (nullptr: out of any), with the notifications.
    virtual void SetCollection(TCollection* Value);
    /// A number unique within the collection, kept when the item moves inside it.
    int32_t ID() const { return FID; }
    /// Position in the collection, -1 when in none. Setting it moves the item there.
    int32_t Index() const;
    virtual void SetIndex(int32_t Value);
    /// What a designer lists for the item: GetDisplayName, by default the class name.
    QString DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const QString& Value);

    TPersistent* GetOwner() const override;
    /// "Owner.Property[Index]", as the framework names items.
    QString GetNamePath() const override;

protected:
    /// Takes the item out of its collection, with the notifications, as SetCollection(nullptr)
    /// does but without dispatching: what item destructors call first.
    void LeaveCollection();
    virtual QString GetDisplayName() const;
    /// Tells the collection this item changed (AllItems: treat it as a change of every item).
    /// Nothing happens while the collection is being updated.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int32_t FID = 0;
};

template <class TItem> struct TItemClass {
};

class TCollection : public TPersistent {
    Q_OBJECT
public:
    /// Builds the items Add() creates; the item is made free and then inserted.
    using TItemFactory = std::function<TCollectionItem*()>;

    /// A collection of TItem: Add() makes a TItem with its default constructor.
    template <class TItem>
    explicit TCollection(TItemClass<TItem>)
        : TCollection(&TItem::staticMetaObject, []() -> TCollectionItem* { return new TItem(); })
    {
    }
    /// A collection whose items come from a factory of one's own (ItemClass names their class).
    TCollection(const QMetaObject* ItemClass, TItemFactory Factory);
    /// Frees the items without telling Update.
    ~TCollection() override;

    const QMetaObject* ItemClass() const { return FItemClass; }
    /// Makes an item of the item class and adds it at the end.
    TCollectionItem* Add();
    /// Makes an item and moves it to Index.
    TCollectionItem* Insert(int32_t Index);
    /// Frees the item at Index (EListError "List index out of bounds (Index)" for a bad index).
    void Delete(int32_t Index);
    /// Frees every item, telling Update once.
    void Clear();
    int32_t Count() const { return int32_t(FItems.size()); }
    /// The item at Index; EListError "List index out of bounds (Index)" for a bad index.
    TCollectionItem* Items(int32_t Index) const;
    /// Assigns Value to the item at Index (the item stays, its content changes).
    void SetItems(int32_t Index, TCollectionItem* Value);
    TCollectionItem* FindItemID(int32_t ID) const;

    /// The persistent that holds the collection (GetOwner).
    TPersistent* Owner() const { return GetOwner(); }
    QString GetNamePath() const override;

    /// While the count is above zero, changes are not reported; the last EndUpdate reports one.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int32_t UpdateCount() const { return FUpdateCount; }

    /// Copies another collection: clears this one and adds an assigned copy of each item, as one
    /// change. Any other source: EConvertError.
    void Assign(TPersistent* Source) override;

protected:
    /// Runs after a change when no update is pending; Item is the changed item or nullptr when
    /// the change concerns the whole collection (items added, removed, moved).
    virtual void Update(TCollectionItem* Item) { (void)Item; }
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action)
    {
        (void)Item;
        (void)Action;
    }
    /// Reports a change of the whole collection unless an update is pending.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    [[noreturn]] static void IndexError(int32_t Index);

    const QMetaObject* FItemClass = nullptr;
    TItemFactory FFactory;
    QList<TCollectionItem*> FItems;
    int32_t FUpdateCount = 0;
    int32_t FNextID = 0;
};

/// A collection that knows its owner, for name paths and designers.
class TOwnedCollection : public TCollection {
    Q_OBJECT
public:
    template <class TItem>
    TOwnedCollection(TPersistent* AOwner, TItemClass<TItem> Class)
        : TCollection(Class)
        , FOwner(AOwner)
    {
    }
    TOwnedCollection(TPersistent* AOwner, const QMetaObject* ItemClass, TItemFactory Factory);

    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner = nullptr;
};

/// Keeps a BeginUpdate/EndUpdate pair balanced across early returns and exceptions.
template <class T> class TUpdateScope {
public:
    explicit TUpdateScope(T* Target)
        : FTarget(Target)
    {
        if (FTarget)
            FTarget->BeginUpdate();
    }
    ~TUpdateScope()
    {
        if (FTarget)
            FTarget->EndUpdate();
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    T* FTarget;
};

} // namespace fw
