// Items leave their containers in their own destructors, so that a container sees a dying item as
// what it is, never as a half-destroyed base.

#include "framework/Collections.h"
#include "framework/ColorComboBox.h"
#include "framework/Edit.h"
#include "framework/Effects.h"
#include "framework/ImageList.h"
#include "framework/ListBox.h"
#include "framework/TabControl.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using namespace fw;

namespace {

// A container that records the class of each child it loses, as a container casting to its item
// class would see it.
class TRecordingContainer : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    QStringList Removed;

protected:
    void DoRemoveObject(TFmxObject* AObject) override
    {
        Removed << AObject->ClassName();
        TControl::DoRemoveObject(AObject);
    }
};

// A collection that records the class of each item it loses.
class TRecordingCollection : public TCollection {
    Q_OBJECT
public:
    template <class TItem>
    explicit TRecordingCollection(TItemClass<TItem> Class)
        : TCollection(Class)
    {
    }
    QStringList Extracted;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        if (Action == cnExtracting)
            Extracted << Item->ClassName();
    }
};

template <class TItem> QString ExtractedClassOf()
{
    TRecordingCollection Collection { TItemClass<TItem>() };
    TCollectionItem* Item = Collection.Add();
    Item->Free();
    EXPECT_EQ(Collection.Count(), 0);
    return Collection.Extracted.value(0);
}

} // namespace

// Fault: a container whose DoRemoveObject casts to its item class saw a dying item as its base
// class during C++ destruction, because the item left its container only in a base destructor.
TEST(ItemDetach, ChildItemsLeaveTheirContainerAsWhatTheyAre)
{
    TRecordingContainer Container(nullptr);
    const std::vector<TFmxObject*> Items = { new TListBoxItem(nullptr), new TColorListBoxItem(nullptr),
        new TTabItem(nullptr), new TEditButton(nullptr), new TClearEditButton(nullptr),
        new TDropDownEditButton(nullptr), new TShadowEffect(nullptr), new TGlowEffect(nullptr) };
    QStringList Expected;
    for (TFmxObject* Item : Items) {
        Item->SetParent(&Container);
        Expected << Item->ClassName();
    }
    for (TFmxObject* Item : Items)
        Item->Free();
    EXPECT_EQ(Container.Removed, Expected);
}

TEST(ItemDetach, CollectionItemsLeaveTheirCollectionAsWhatTheyAre)
{
    EXPECT_EQ(ExtractedClassOf<TCustomBitmapItem>(), QStringLiteral("TCustomBitmapItem"));
    EXPECT_EQ(ExtractedClassOf<TSourceItem>(), QStringLiteral("TSourceItem"));
    EXPECT_EQ(ExtractedClassOf<TCustomSourceItem>(), QStringLiteral("TCustomSourceItem"));
    EXPECT_EQ(ExtractedClassOf<TLayer>(), QStringLiteral("TLayer"));
    EXPECT_EQ(ExtractedClassOf<TDestinationItem>(), QStringLiteral("TDestinationItem"));
    EXPECT_EQ(ExtractedClassOf<TCustomDestinationItem>(), QStringLiteral("TCustomDestinationItem"));
}

TEST(ItemDetach, AFreedEditButtonGivesItsRoomBack)
{
    TEdit Edit(nullptr);
    auto* Button = new TClearEditButton(nullptr);
    Button->SetParent(&Edit);
    ASSERT_EQ(Button->Parent(), Edit.ButtonsContent());
    // The area the buttons take: the style's buttons part when the style has one, else the
    // container itself.
    TFmxObject* Holder = Edit.ButtonsContent()->Parent();
    auto* Area = Holder && Holder != &Edit ? dynamic_cast<TControl*>(Holder) : Edit.ButtonsContent();
    ASSERT_NE(Area, nullptr);
    EXPECT_GT(Area->Width(), 0);
    Button->Free();
    EXPECT_EQ(Area->Width(), 0);
}

#include "ItemDetachTest.moc"
