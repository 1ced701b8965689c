// The breadcrumb filter-chip list: the filter string, chip geometry, sorting, close-button styles,
// removal through a chip's own close button (deferred), the fixed height and the layout index.

#include "controls/Quarvel.AdvancedButton.h"
#include "navigation/Quarvel.BreadCrumbList.h"

#include "core/Quarvel.Layout.h"

#include "framework/Forms.h"
#include "framework/ScrollBox.h"
#include "framework/Threads.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

struct TBreadCrumbFixture : ::testing::Test {
    std::unique_ptr<fw::TForm> Form = std::make_unique<fw::TForm>(nullptr);
    TQuarvelBreadCrumbList* List = nullptr;
    int32_t Removed = 0;

    void SetUp() override
    {
        List = new TQuarvelBreadCrumbList(Form.get());
        List->SetParent(Form.get());
        List->SetOnItemRemoved([this](fw::TObject*) { ++Removed; });
    }

    QStringList Texts() const
    {
        QStringList R;
        for (int32_t I = 0; I < List->Items()->Count(); ++I)
            R << List->Items()->GetItem(I)->Text();
        return R;
    }
};

} // namespace

using BreadCrumbListTest = TBreadCrumbFixture;

TEST_F(BreadCrumbListTest, FilterStringFollowsTheItems)
{
    EXPECT_EQ(List->FilterString(), QString());
    List->AddItem(QStringLiteral("Red"), 3);
    List->AddItem(QStringLiteral("Green"), 1);
    List->AddItem(QStringLiteral("Blue"), 2);
    EXPECT_EQ(List->FilterString(), QStringLiteral("3, 1, 2"));
    // Watched, not compared by address: the rebuilt chip may reuse the freed one's memory.
    QPointer<TQuarvelAdvancedButton> OldChip = List->Items()->GetItem(0)->Button();
    List->Items()->GetItem(0)->SetFilterIndex(9);
    EXPECT_EQ(List->FilterString(), QStringLiteral("9, 1, 2"));
    EXPECT_TRUE(OldChip.isNull()); // rebuilt
    EXPECT_EQ(List->Items()->Add()->Text(), QStringLiteral("Item 4"));
}

TEST_F(BreadCrumbListTest, ChipsAreSizedByTheirText)
{
    List->AddItem(QStringLiteral("Red"), 0);
    TQuarvelBreadCrumbItem* Item = List->Items()->GetItem(0);
    ASSERT_NE(Item->Button(), nullptr);
    EXPECT_NEAR(Item->Button()->Width(), 85.6f, 1e-3);
    EXPECT_FLOAT_EQ(Item->Button()->Height(), 32);
    EXPECT_FLOAT_EQ(Item->Button()->Position()->Y(), 4);
    EXPECT_FLOAT_EQ(Item->CloseButton()->Width(), 36);
    EXPECT_EQ(Item->CloseButton()->Text(), QStringLiteral("X"));
    EXPECT_GE(List->ScrollBox()->Content()->Width(), 97.6f);
    List->AddItem(QStringLiteral("Blue"), 0);
    EXPECT_NEAR(List->Items()->GetItem(1)->Button()->Position()->X(), 93.6f, 1e-3);
}

TEST_F(BreadCrumbListTest, SortedKeepsTheCollectionInTextOrder)
{
    List->SetSorted(true);
    List->AddItem(QStringLiteral("beta"), 1);
    List->AddItem(QStringLiteral("Alpha"), 2);
    EXPECT_EQ(Texts(), QStringList({ "Alpha", "beta" }));
    EXPECT_EQ(List->FilterString(), QStringLiteral("2, 1"));
    EXPECT_EQ(List->Items()->GetItem(0)->Button()->Text(), QStringLiteral("Alpha"));
}

TEST_F(BreadCrumbListTest, CloseButtonsContrastWithTheChipStyle)
{
    List->AddItem(QStringLiteral("One"), 0);
    TQuarvelBreadCrumbItem* Item = List->Items()->GetItem(0);
    EXPECT_EQ(Item->CloseButton()->ButtonStyle(), TQuarvelButtonStyle::bsDark);
    List->SetButtonStyle(TQuarvelButtonStyle::bsDark);
    EXPECT_EQ(Item->Button()->ButtonStyle(), TQuarvelButtonStyle::bsDark);
    EXPECT_EQ(Item->CloseButton()->ButtonStyle(), TQuarvelButtonStyle::bsLight);
    List->SetButtonStyle(TQuarvelButtonStyle::bsPrimary);
    EXPECT_EQ(Item->CloseButton()->ButtonStyle(), TQuarvelButtonStyle::bsDark);
}

TEST_F(BreadCrumbListTest, CloseClickRemovesItsItemAfterTheClickReturns)
{
    List->AddItem(QStringLiteral("One"), 1);
    List->AddItem(QStringLiteral("Two"), 2);
    List->AddItem(QStringLiteral("Three"), 3);
    QPointer<TQuarvelAdvancedButton> Close = List->Items()->GetItem(1)->CloseButton();
    Close->Click();
    // Fault caught: the removal rebuilt the chips inside the click, freeing the button whose
    // click was still running.
    EXPECT_FALSE(Close.isNull());
    EXPECT_EQ(List->Items()->Count(), 3);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Texts(), QStringList({ "One", "Three" }));
    EXPECT_EQ(Removed, 1);
    EXPECT_TRUE(Close.isNull());

    // A list freed before its queued removal runs is left alone.
    List->Items()->GetItem(0)->CloseButton()->Click();
    delete List;
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Removed, 1);
}

TEST_F(BreadCrumbListTest, HeightStaysFortyOutsideAGrid)
{
    List->SetHeight(60);
    EXPECT_FLOAT_EQ(List->Height(), 40);
    List->SetBounds(0, 0, 300, 80);
    EXPECT_FLOAT_EQ(List->Height(), 40);
    EXPECT_FLOAT_EQ(List->Width(), 300);
}

TEST_F(BreadCrumbListTest, UnderAGridTheHeightIsAskedOfTheGrid)
{
    auto* Grid = new TQuarvelLayout(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 600, 400);
    List->SetParent(Grid);
    // Fault caught: the list forced its own height against the grid's bounds; it now lets the
    // grid place it and asks the grid for its height.
    List->SetBounds(0, 0, 600, 60);
    EXPECT_FLOAT_EQ(List->Height(), 40);
    List->SetLayoutIndex(2);
    EXPECT_EQ(GetControlData(List)->LayoutIndex, 2);
}

TEST_F(BreadCrumbListTest, LayoutIndexIsStoredUnderAnyParent)
{
    // Fault caught: outside a grid the index was dropped.
    List->SetLayoutIndex(5);
    EXPECT_EQ(List->LayoutIndex(), 5);
}
