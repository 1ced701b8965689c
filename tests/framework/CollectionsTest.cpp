/*
 * Exercises TCollection through a small set of mirror types: an item with one caption, a
 * collection that writes down each callback it receives, and a component that owns the collection
 * and publishes it as a property. A caption edit runs from the item through Changed to Update with
 * that item, while adding or deleting reaches Notify first and then Update with null. The recorded
 * strings pile up in Heard, so tests clear it before the step they want to check.
 */
#include "framework/Collections.h"
#include "framework/Reflection.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace fw;

namespace CollectionMirror {

class TTrackItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& V)
    {
        // Writing an equal caption reports nothing, so it leaves no entry in Heard.
        if (FCaption == V)
            return;
        FCaption = V;
        // False marks a change to this item alone, which arrives as "update:one" rather than
        // "update:*". FCaption must be set before this call, as Update reads the new caption.
        Changed(false);
    }
    void Assign(TPersistent* Source) override
    {
        if (auto* S = dynamic_cast<TTrackItem*>(Source)) {
            // Copying goes through the setter, so an assigned caption is reported like an edited
            // one.
            SetCaption(S->Caption());
            return;
        }
        TCollectionItem::Assign(Source);
    }

protected:
    QString GetDisplayName() const override
    {
        // With no caption the inherited name shows, which the tests expect to be the class name,
        // "TTrackItem".
        return FCaption.isEmpty() ? TCollectionItem::GetDisplayName() : FCaption;
    }

private:
    QString FCaption;
};

// Records what the collection reports: "update:*" for the whole, "update:Caption" for one item,
// and the notifications by kind.
class TTrackCollection : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TTrackCollection(TPersistent* AOwner)
        : TOwnedCollection(AOwner, TItemClass<TTrackItem>())
    {
    }
    QStringList Heard;
    TTrackItem* At(int32_t I) const { return static_cast<TTrackItem*>(Items(I)); }

protected:
    void Update(TCollectionItem* Item) override
    {
        Heard << (Item ? QStringLiteral("update:") + static_cast<TTrackItem*>(Item)->Caption()
                       : QStringLiteral("update:*"));
    }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        (void)Item;
        // Indexed by the enumerator's value, so the order must match TCollectionNotification.
        static const char* Names[] = { "added", "extracting", "deleting" };
        Heard << QString::fromLatin1(Names[int(Action)]);
    }
};

class TTrackOwner : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TCollection* Tracks READ Tracks WRITE SetTracks)
public:
    using TComponent::TComponent;
    TCollection* Tracks() const { return FTracks.get(); }
    // Copies the items into the collection already held; FTracks keeps its object, and pointers
    // from Track() stay valid.
    void SetTracks(TCollection* V) { FTracks->Assign(V); }
    TTrackCollection* Track() const { return FTracks.get(); }

private:
    // Passing this as owner lets the collection find its name path. As a member it is destroyed
    // before the TComponent base.
    std::unique_ptr<TTrackCollection> FTracks = std::make_unique<TTrackCollection>(this);
};

} // namespace CollectionMirror

using namespace CollectionMirror;

namespace {

QStringList Captions(const TTrackCollection* C)
{
    QStringList L;
    for (int32_t I = 0; I < C->Count(); ++I)
        L << C->At(I)->Caption();
    return L;
}

void CollectionsFill(TTrackCollection* C, const QStringList& Captions)
{
    // Add reports before the caption is set, so outside an update scope "a" yields "added",
    // "update:*", "update:a".
    for (const QString& S : Captions)
        static_cast<TTrackItem*>(C->Add())->SetCaption(S);
}

QString ListError(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EListError& E) {
        return E.Message();
    }
    // Reached only when nothing was raised, which then fails the comparison with the expected
    // message. Other exception types pass through to the test.
    return {};
}

} // namespace

TEST(Collections, AddInsertDeleteAndIndexes)
{
    TTrackOwner Owner(nullptr);
    TTrackCollection* C = Owner.Track();
    CollectionsFill(C, { "a", "b", "c" });
    static_cast<TTrackItem*>(C->Insert(1))->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(Captions(C), (QStringList { "a", "x", "b", "c" }));
    C->Delete(0);
    EXPECT_EQ(Captions(C), (QStringList { "x", "b", "c" }));
    // Setting an item's index moves it; IDs stay with the items.
    const int32_t IdOfC = C->At(2)->ID();
    // Moving index 2 to 0 shifts the rest up by one: x, b, c becomes c, x, b.
    C->At(2)->SetIndex(0);
    EXPECT_EQ(Captions(C), (QStringList { "c", "x", "b" }));
    EXPECT_EQ(C->FindItemID(IdOfC), C->At(0));
    EXPECT_EQ(C->At(0)->Index(), 0);
    // Freeing an item takes it out of its collection.
    C->At(1)->Free();
    EXPECT_EQ(Captions(C), (QStringList { "c", "b" }));
    C->Clear();
    EXPECT_EQ(C->Count(), 0);
}

TEST(Collections, BadIndexesRaiseListErrors)
{
    TTrackOwner Owner(nullptr);
    TTrackCollection* C = Owner.Track();
    CollectionsFill(C, { "a", "b" });
    // With two items the last valid index is 1, so an index equal to the count is already refused.
    EXPECT_EQ(ListError([&] { C->Items(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(ListError([&] { C->Items(-1); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(ListError([&] { C->Delete(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(ListError([&] { C->At(0)->SetIndex(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(ListError([&] { C->Insert(3); }), QStringLiteral("List index out of bounds (3)"));
    EXPECT_EQ(C->Count(), 2); // a refused insert leaves no stray item
}

TEST(Collections, NotificationsAndUpdates)
{
    TTrackOwner Owner(nullptr);
    TTrackCollection* C = Owner.Track();
    C->Add();
    EXPECT_EQ(C->Heard, (QStringList { "added", "update:*" }));
    C->Heard.clear();
    C->At(0)->SetCaption(QStringLiteral("one"));
    EXPECT_EQ(C->Heard, (QStringList { "update:one" }));
    C->Heard.clear();
    C->Delete(0);
    // Both notifications come before the update, with "deleting" ahead of "extracting".
    EXPECT_EQ(C->Heard, (QStringList { "deleting", "extracting", "update:*" }));

    // Inside BeginUpdate/EndUpdate the changes collapse into one report of the whole.
    C->Heard.clear();
    {
        // The scope holds the outer update level, so the inner EndUpdate reports nothing yet. The
        // report comes when Scope is destroyed at the closing brace, which is why the check stands
        // after the block.
        TUpdateScope<TCollection> Scope(C);
        CollectionsFill(C, { "a", "b" });
        C->BeginUpdate();
        C->At(0)->SetCaption(QStringLiteral("z"));
        C->EndUpdate();
    }
    // Only updates are held back: two adds and three caption changes give one "update:*", while
    // each "added" still comes through.
    EXPECT_EQ(C->Heard, (QStringList { "added", "added", "update:*" }));
}

TEST(Collections, AssignCopiesItemsAsOneChange)
{
    TTrackOwner From(nullptr);
    TTrackOwner To(nullptr);
    CollectionsFill(From.Track(), { "p", "q" });
    CollectionsFill(To.Track(), { "old" });
    To.Track()->Heard.clear();
    To.Tracks()->Assign(From.Tracks());
    EXPECT_EQ(Captions(To.Track()), (QStringList { "p", "q" }));
    // The filter drops the add and delete notifications, leaving just the updates to count.
    EXPECT_EQ(To.Track()->Heard.filter(QStringLiteral("update")), (QStringList { "update:*" }));
    EXPECT_NE(To.Track()->At(0), From.Track()->At(0));

    // Setting an item assigns into it; the item stays the same object.
    TTrackItem* Before = To.Track()->At(1);
    To.Tracks()->SetItems(1, From.Track()->At(0));
    EXPECT_EQ(To.Track()->At(1), Before);
    EXPECT_EQ(Before->Caption(), QStringLiteral("p"));

    TTrackOwner Stranger(nullptr);
    // A component is no collection, so there is nothing to copy from and the call must throw.
    EXPECT_THROW(To.Tracks()->Assign(&Stranger), EConvertError);
}

TEST(Collections, OwnerNamesAndCustomFactory)
{
    TTrackOwner Owner(nullptr);
    Owner.SetName(QStringLiteral("Player"));
    // The empty caption equals the item's initial one, so the first item stays uncaptioned and
    // tests the display name fallback.
    CollectionsFill(Owner.Track(), { "", "Intro" });
    EXPECT_EQ(Owner.Tracks()->Owner(), &Owner);
    EXPECT_EQ(Owner.Tracks()->GetNamePath(), QStringLiteral("Player.Tracks"));
    EXPECT_EQ(Owner.Track()->At(1)->GetNamePath(), QStringLiteral("Player.Tracks[1]"));
    EXPECT_EQ(Owner.Track()->At(0)->DisplayName(), QStringLiteral("TTrackItem"));
    EXPECT_EQ(Owner.Track()->At(1)->DisplayName(), QStringLiteral("Intro"));
    EXPECT_EQ(Owner.Tracks()->ItemClass(), &TTrackItem::staticMetaObject);

    int32_t Made = 0;
    TCollection Custom(&TTrackItem::staticMetaObject, [&Made]() -> TCollectionItem* {
        ++Made;
        auto* Item = new TTrackItem();
        // Runs before the item has been handed to Custom, so Changed must cope with an item
        // outside a collection.
        Item->SetCaption(QStringLiteral("made"));
        return Item;
    });
    EXPECT_EQ(static_cast<TTrackItem*>(Custom.Add())->Caption(), QStringLiteral("made"));
    EXPECT_EQ(Made, 1);
    EXPECT_EQ(Custom.GetNamePath(), QStringLiteral("TCollection")); // no owner
}

#include "CollectionsTest.moc"
