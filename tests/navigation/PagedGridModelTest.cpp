// The paged grid's counts per breakpoint, its item order and the layout indices it keeps unique.

#include "NavigationTestSupport.h"

#include "framework/Exceptions.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace NavigationTest;
using BP = TQuarvelGridBreakpoint;

// A breakpoint without a count of its own takes that of the nearest smaller one that has it, so a
// single MD value serves everything from MD up.
TEST(PagedGridModelTest, CountsResolvePerBreakpoint)
{
    TQuarvelBreakpointCounts Counts(nullptr, 2);
    Counts.SetMD(4);
    const struct {
        BP Breakpoint;
        int32_t Expected;
    } Cases[] = {
        { BP::gbXS, 2 },
        { BP::gbSM, 2 }, // inherit XS
        { BP::gbMD, 4 },
        { BP::gbLG, 4 }, // MD applies upwards
        { BP::gbXL, 4 },
        { BP::gbXXL, 4 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Counts.Resolve(C.Breakpoint), C.Expected) << int(C.Breakpoint);

    // The -1 is a setting of its own that resolves to 0, and the larger breakpoints inherit it
    // from MD. SM lies below MD and still takes 2 from XS.
    Counts.SetMD(-1); // automatic stops the inheritance
    EXPECT_EQ(Counts.Resolve(BP::gbSM), 2);
    EXPECT_EQ(Counts.Resolve(BP::gbMD), 0);
    EXPECT_EQ(Counts.Resolve(BP::gbXXL), 0);
}

// The lower limits differ: -5 becomes 0 for XS but -1 for SM. The upper limit is tested on SM,
// where 500 becomes 100.
TEST(PagedGridModelTest, CountsAreClamped)
{
    TQuarvelBreakpointCounts Counts(nullptr, 2);
    Counts.SetXS(-5);
    EXPECT_EQ(Counts.XS(), 0);
    Counts.SetSM(-5);
    EXPECT_EQ(Counts.SM(), -1);
    Counts.SetSM(500);
    EXPECT_EQ(Counts.SM(), 100);
    EXPECT_TRUE(Counts.IsXSStored());
    // Whether XS is stored depends on comparing it with the 2 passed to the constructor, not on
    // whether the setter was called.
    Counts.SetXS(2);
    EXPECT_FALSE(Counts.IsXSStored()); // the value given at creation is the stream default
}

// C and D share index 0 and keep their child order; A follows with 2, and B, which has no index,
// comes last. The duplicate survives because Add sets the index before parenting.
TEST(PagedGridModelTest, ItemsOrderByIndexThenChildPosition)
{
    TPagedFixture F;
    auto* A = F.Add(50, 2);
    auto* B = F.Add(50);
    auto* C = F.Add(50, 0);
    auto* D = F.Add(50, 0);
    ASSERT_EQ(F.Grid->ItemCount(), 4);
    EXPECT_EQ(F.Grid->GetItem(0), C);
    EXPECT_EQ(F.Grid->GetItem(1), D);
    EXPECT_EQ(F.Grid->GetItem(2), A);
    EXPECT_EQ(F.Grid->GetItem(3), B);
    // Four items make 0 to 3 the valid range, so these two calls probe just beyond each end.
    EXPECT_THROW(F.Grid->GetItem(4), fw::EArgumentOutOfRangeException);
    EXPECT_THROW(F.Grid->GetItem(-1), fw::EArgumentOutOfRangeException);
}

// In the first case child 1 goes to 3, the items at 2 and 3 each move down by one, and the item at
// 4 stays. Inserting moves up those from the new index on; clearing moves down those above the old
// one.
TEST(PagedGridModelTest, IndexChangesRenumberTheOtherItems)
{
    const struct {
        const char* Case;
        QList<int32_t> Start; // indices of the children in child order; -1 for none
        int32_t Child;
        int32_t NewIndex;
        QList<int32_t> Expected;
    } Cases[] = {
        { "move 1 to 3", { 0, 1, 2, 3, 4 }, 1, 3, { 0, 3, 1, 2, 4 } },
        { "insert at 1", { 0, 1, 2, 3, -1 }, 4, 1, { 0, 2, 3, 4, 1 } },
        { "clear 2", { 0, 1, 2, 3, 4 }, 2, -1, { 0, 1, -1, 2, 3 } },
        { "move 3 to 0", { 0, 1, 2, 3 }, 3, 0, { 1, 2, 3, 0 } },
    };
    for (const auto& C : Cases) {
        TPagedFixture F;
        QList<TIndexedBox*> Boxes;
        // Add sets each index before parenting, so the starting list arrives as written and only
        // the change below renumbers.
        for (int32_t I : C.Start)
            Boxes.append(F.Add(50, I));
        Boxes[C.Child]->SetLayoutIndex(C.NewIndex);
        QList<int32_t> Got;
        for (auto* B : Boxes)
            Got.append(TQuarvelPagedGrid::ItemLayoutIndex(B));
        EXPECT_EQ(Got, C.Expected) << C.Case;
        // The item order has to follow the new numbers: the child expected to have index 0 must
        // come first.
        EXPECT_EQ(F.Grid->GetItem(0), Boxes[C.Expected.indexOf(0)]) << C.Case;
    }
}

TEST(PagedGridModelTest, InvisibleChildKeepsItsIndexAndDesignTimeCompactsIt)
{
    TPagedFixture F;
    auto* A = F.Add(50, 0);
    auto* Hidden = F.Add(50, 3);
    auto* B = F.Add(50, 5);
    // Hiding takes the child out of the item count, but its index stays reserved.
    Hidden->SetVisible(false);
    F.Grid->Refresh();
    EXPECT_EQ(F.Grid->ItemCount(), 2);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Hidden), 3);

    F.Form->SetDesigning(true);
    // The indices 0, 3 and 5 become 0, 1 and 2, with the hidden child still counted.
    F.Grid->Loaded(); // a designed form compacts after loading
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(A), 0);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Hidden), 1);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(B), 2);

    auto* Dropped = F.Add(50); // dropped in the designer: numbered after the others
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Dropped), 3);
    // Each later index drops by one: Hidden goes from 1 to 0 and Dropped from 3 to 2.
    delete A; // removal closes the gap at design time
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Hidden), 0);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Dropped), 2);
    // Switched off before the fixture deletes the form, so that its teardown does not run in
    // design mode.
    F.Form->SetDesigning(false);
}

// A plain control has no LayoutIndex property, so its index lives only in the layout record, which
// reads -1 until one is set.
TEST(PagedGridModelTest, ControlWithoutPublishedIndexUsesItsRecord)
{
    TPagedFixture F;
    auto* Plain = new fw::TControl(F.Form);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Plain), -1);
    SetControlLayoutIndex(Plain, 0);
    Plain->SetParent(F.Grid);
    auto* Boxed = F.Add(50, 1);
    EXPECT_EQ(F.Grid->GetItem(0), Plain);
    EXPECT_EQ(F.Grid->GetItem(1), Boxed);
    // Plain moves from 0 to 1, so Boxed has to give way and drops from 1 to 0.
    SetControlLayoutIndex(Plain, 1); // the grid hears of it through the host interface
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Boxed), 0);
    EXPECT_EQ(F.Grid->GetItem(0), Boxed);
}

// A grid inside a grid is an item like others: setting its own index makes the outer grid renumber
// its neighbours.
TEST(PagedGridModelTest, GridIndexGoesThroughItsParent)
{
    TPagedFixture Outer;
    auto* Inner = new TQuarvelPagedGrid(Outer.Form);
    auto* First = Outer.Add(50, 0);
    Inner->SetParent(Outer.Grid);
    // Set after parenting, so that the outer grid takes part: Inner enters at 0 and pushes First
    // to 1, though First is the earlier child.
    Inner->SetLayoutIndex(0);
    EXPECT_EQ(Inner->LayoutIndex(), 0);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(First), 1);
    EXPECT_EQ(Outer.Grid->GetItem(0), Inner);
}
