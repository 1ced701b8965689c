// The paged grid's layout pass: counts, pagination with fit, row sizing, placement, auto height,
// the change watch and the refresh queued after painting.

#include "NavigationTestSupport.h"

#include "core/Quarvel.Layout.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

using namespace Quarvel;
using namespace NavigationTest;

namespace {

QList<int32_t> PageSizes(TQuarvelPagedGrid* G)
{
    QList<int32_t> Sizes;
    for (int32_t P = 0; P < G->PageCount(); ++P)
        Sizes.append(G->PageEndItem(P) - G->PageFirstItem(P));
    return Sizes;
}

} // namespace

TEST(PagedGridPassTest, EmptyGridHasOnePage)
{
    TPagedFixture F;
    EXPECT_EQ(F.Grid->PageCount(), 1);
    EXPECT_EQ(F.Grid->PageIndex(), 0);
    F.Grid->SetAutoHeight(true); // one row of 60 is kept
    EXPECT_FLOAT_EQ(F.Grid->Height(), 60);
    F.Grid->Padding()->SetRect(fw::TRectF(0, 5, 0, 5));
    EXPECT_FLOAT_EQ(F.Grid->Height(), 70);
    F.Grid->SetRowSizing(TQuarvelRowSizing::rsContent); // nothing to hold: padding only
    EXPECT_FLOAT_EQ(F.Grid->Height(), 10);
}

TEST(PagedGridPassTest, NineItemsOnTwoByTwoPages)
{
    TPagedFixture F;
    F.AddMany(9);
    EXPECT_EQ(PageSizes(F.Grid), (QList<int32_t> { 4, 4, 1 }));
    EXPECT_EQ(F.Grid->PageCount(), 3);
    EXPECT_EQ(F.Grid->RowCount(), 2);
    EXPECT_EQ(F.Grid->UsedRows(), 2);
    EXPECT_EQ(F.Grid->ItemsPerPage(), 4);
}

TEST(PagedGridPassTest, RowsPerPageFromHeightAndFit)
{
    const struct {
        const char* Case;
        int32_t Rows;
        float MinRowHeight;
        int32_t Expected;
    } Cases[] = {
        { "automatic without heights: one row", 0, 0, 1 },
        { "automatic with 110 rows in 400", 0, 110, 3 }, // (400 + 12 + 0.5) / 122
        { "four asked, three fit in 400", 4, 110, 3 }, // 3 x 110 + 2 x 12 = 354; 4 need 476
        { "two asked and fitting", 2, 110, 2 },
    };
    for (const auto& C : Cases) {
        TPagedFixture F(400, 400);
        F.Grid->SetShowIndicator(false);
        F.Grid->SetRowGap(12);
        F.Grid->Rows()->SetXS(C.Rows);
        F.Grid->SetMinRowHeight(C.MinRowHeight);
        F.AddMany(20);
        EXPECT_EQ(F.Grid->RowCount(), C.Expected) << C.Case;
    }
}

TEST(PagedGridPassTest, MinimumColumnWidthCapsColumns)
{
    const struct {
        int32_t Columns;
        int32_t Expected;
    } Cases[] = {
        { 0, 3 }, // no count: as many as fit, (620 + 8 + 0.5) / 208
        { 2, 2 }, // fewer asked: kept
        { 5, 3 }, // more asked: capped
    };
    for (const auto& C : Cases) {
        TPagedFixture F(620, 300);
        F.Grid->Columns()->SetXS(C.Columns);
        F.Grid->SetMinColumnWidth(200);
        F.AddMany(3);
        EXPECT_EQ(F.Grid->ColumnCount(), C.Expected) << C.Columns;
    }
}

TEST(PagedGridPassTest, CellsArePlacedInRowsAndPagesSideBySide)
{
    TPagedFixture F(400, 300);
    F.Grid->Padding()->SetRect(fw::TRectF(10, 10, 10, 10));
    auto Items = F.AddMany(5);
    // Content 380 x (300 - 20 - 28 band) = 252; cells (380 - 8) / 2 = 186 wide, rows (252 - 8) / 2 = 122.
    EXPECT_FLOAT_EQ(F.Grid->CellWidth(), 186);
    EXPECT_FLOAT_EQ(F.Grid->CellHeight(), 122);
    EXPECT_EQ(Items[0]->BoundsRect(), fw::TRectF(10, 10, 196, 132));
    EXPECT_EQ(Items[3]->BoundsRect(), fw::TRectF(204, 140, 390, 262));
    // Page 1 sits one stride (380 + 8) to the right.
    EXPECT_EQ(Items[4]->BoundsRect(), fw::TRectF(398, 10, 584, 132));
    F.Grid->GoToPage(1, false);
    EXPECT_FLOAT_EQ(Items[4]->Position()->X(), 10);
    EXPECT_FLOAT_EQ(Items[0]->Position()->X(), 10 - 388);
}

TEST(PagedGridPassTest, CellAlignmentKeepsNaturalHeights)
{
    const struct {
        TQuarvelCellAlign Align;
        float Top;
        float Height;
    } Cases[] = {
        { TQuarvelCellAlign::caStretch, 0, 122 },
        { TQuarvelCellAlign::caTop, 0, 50 },
        { TQuarvelCellAlign::caCenter, 36, 50 }, // (122 - 50) / 2
        { TQuarvelCellAlign::caBottom, 72, 50 },
    };
    for (const auto& C : Cases) {
        TPagedFixture F(400, 280);
        F.Grid->SetCellAlign(C.Align);
        auto* Item = F.AddMany(5)[0];
        EXPECT_FLOAT_EQ(Item->Position()->Y(), C.Top) << int(C.Align);
        EXPECT_FLOAT_EQ(Item->Height(), C.Height) << int(C.Align);
    }
}

TEST(PagedGridPassTest, ContentRowsFollowTheirTallestItem)
{
    TPagedFixture F(400, 400);
    F.Grid->SetRowSizing(TQuarvelRowSizing::rsContent);
    auto* A = F.Add(40);
    auto* B = F.Add(70);
    auto* C = F.Add(30);
    A->Margins()->SetBottom(5);
    EXPECT_FLOAT_EQ(A->Height(), 70 - 5); // the row is 70 high; A keeps its margin
    EXPECT_FLOAT_EQ(B->Height(), 70);
    EXPECT_FLOAT_EQ(C->Position()->Y(), 78);
    EXPECT_FLOAT_EQ(C->Height(), 30);
    F.Grid->SetAutoHeight(true); // rows automatic: one page, as high as its rows
    EXPECT_EQ(F.Grid->PageCount(), 1);
    EXPECT_FLOAT_EQ(F.Grid->Height(), 70 + 8 + 30);
}

TEST(PagedGridPassTest, EqualRowsNeverShrinkBelowContent)
{
    TPagedFixture F(400, 167.6f);
    F.Grid->SetShowIndicator(false);
    auto* Holder = F.Add(10);
    auto* Child = new fw::TControl(F.Form);
    Child->SetBounds(0, 0, 20, 80);
    Child->SetParent(Holder);
    F.Add(10);
    F.Grid->Refresh();
    // Two rows of 80 just fit; sharing the height would give each 79.8, less than the holder needs.
    EXPECT_FLOAT_EQ(F.Grid->CellHeight(), 80);
    EXPECT_FLOAT_EQ(Holder->Height(), 80);
}

TEST(PagedGridPassTest, ContentExtentCountsBottomAlignedChildren)
{
    TPagedFixture F(400, 100);
    F.Grid->SetShowIndicator(false);
    F.Grid->Rows()->SetXS(1);
    auto* Holder = F.Add(10);
    auto* Top = new fw::TControl(F.Form);
    Top->SetBounds(0, 0, 20, 30);
    Top->SetParent(Holder);
    auto* Foot = new fw::TControl(F.Form);
    Foot->SetHeight(40);
    Foot->Margins()->SetRect(fw::TRectF(0, 5, 0, 5));
    Foot->SetParent(Holder);
    Foot->SetAlign(fw::TAlignLayout::Bottom);
    F.Grid->Refresh();
    EXPECT_FLOAT_EQ(F.Grid->CellHeight(), 100);
    F.Grid->SetRowHeight(10);
    EXPECT_FLOAT_EQ(F.Grid->CellHeight(), 30 + 50); // the top child's bottom plus the stacked footer
}

TEST(PagedGridPassTest, ResizingKeepsTheFirstItemOfThePageInView)
{
    TPagedFixture F(400, 300);
    auto Items = F.AddMany(12);
    F.Grid->GoToPage(2, false);
    ASSERT_EQ(F.Grid->GetItem(F.Grid->PageFirstItem(2)), Items[8]);
    F.Grid->Columns()->SetXS(3); // pages of 6: item 8 is now on page 1
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    EXPECT_EQ(F.Grid->PageOf(Items[8]), 1);
    EXPECT_FLOAT_EQ(F.Grid->Offset(), 1);
}

TEST(PagedGridPassTest, BreakpointFollowsTheFormOrTheGrid)
{
    TPagedFixture F(300, 300, 1000, 600);
    F.Grid->Columns()->SetAll(1, 2, 3, 4, 5, 6);
    F.AddMany(3);
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("xs"));
    EXPECT_EQ(F.Grid->ColumnCount(), 1);
    F.Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsForm);
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("lg"));
    EXPECT_EQ(F.Grid->ColumnCount(), 4);

    // The form narrows while the grid keeps its width: painting notices and queues a refresh.
    F.Form->SetClientSize(700, 600);
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("lg"));
    std::unique_ptr<fw::TBitmap> Shot(F.Grid->MakeScreenshot());
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("lg")); // never inside the paint
    fw::TClock::Advance(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("sm"));
}

TEST(PagedGridPassTest, QueuedRefreshSkipsAFreedGrid)
{
    // Fault: the refresh queued after painting touched a grid freed before it ran.
    auto* F = new TPagedFixture(300, 300, 1000, 600);
    F->Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsForm);
    F->AddMany(2);
    F->Form->SetClientSize(500, 600);
    int32_t LayoutChanges = 0;
    F->Grid->SetOnLayoutChange([&LayoutChanges](fw::TObject*) { ++LayoutChanges; });
    std::unique_ptr<fw::TBitmap> Shot(F->Grid->MakeScreenshot());
    const int32_t BeforeFree = LayoutChanges;
    delete F;
    fw::TClock::Advance(1);
    QCoreApplication::processEvents();
    fw::TThread::ProcessQueuedEvents();
    // The queued refresh found its grid gone and laid nothing out.
    EXPECT_EQ(LayoutChanges, BeforeFree);
}

TEST(PagedGridPassTest, WatchNoticesContentThatGrewWithoutTelling)
{
    TPagedFixture F(400, 400);
    F.Grid->SetRowSizing(TQuarvelRowSizing::rsContent);
    F.Grid->Rows()->SetXS(3);
    auto Items = F.AddMany(4, 40);
    auto* Inner = new fw::TControl(F.Form);
    Inner->SetBounds(0, 0, 20, 30);
    Inner->SetParent(Items[0]);
    F.Grid->Refresh();
    EXPECT_FLOAT_EQ(Items[2]->Position()->Y(), 48);
    Inner->SetHeight(120); // realigns the item, which does not tell the grid
    EXPECT_FLOAT_EQ(Items[2]->Position()->Y(), 48);
    fw::TClock::Advance(250);
    EXPECT_FLOAT_EQ(Items[2]->Position()->Y(), 128);
    // The grid's own stretching of the row's other item is no change of its own.
    EXPECT_FLOAT_EQ(Items[1]->Height(), 120);
    int32_t Changes = 0;
    F.Grid->SetOnLayoutChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    const fw::TPointF Before = Items[2]->Position()->Point();
    fw::TClock::Advance(1000);
    EXPECT_EQ(Items[2]->Position()->Point(), Before);
    EXPECT_EQ(Changes, 0);
}

TEST(PagedGridPassTest, WatchNoticesAChildThatBecameVisible)
{
    TPagedFixture F;
    auto Items = F.AddMany(3);
    Items[1]->SetVisible(false);
    F.Grid->Refresh();
    EXPECT_EQ(F.Grid->ItemCount(), 2);
    Items[1]->SetVisible(true);
    fw::TClock::Advance(250);
    EXPECT_EQ(F.Grid->ItemCount(), 3);
}

TEST(PagedGridPassTest, AutoHeightUnderAGridIsARequest)
{
    // Fault: a paged grid with auto height set its own Height under a grid that sizes its
    // children from their classes, and the two set the height in turn.
    auto* Root = new fw::TComponent(nullptr);
    auto* Layout = new TQuarvelLayout(Root);
    Layout->SetSize(800, 600);
    fw::LoadComponentTree(Layout);
    auto* Grid = new TQuarvelPagedGrid(Root);
    Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsControl);
    Grid->SetParent(Layout);
    Grid->SetRowHeight(100);
    Grid->SetAutoHeight(true);
    for (int32_t I = 0; I < 4; ++I) {
        auto* B = new TIndexedBox(Root);
        B->SetParent(Grid);
    }
    Layout->PerformGridLayout();
    EXPECT_FLOAT_EQ(Grid->Height(), 2 * 100 + 8);
    Layout->PerformGridLayout();
    EXPECT_FLOAT_EQ(Grid->Height(), 2 * 100 + 8);
    delete Root;
}
