// The paged grid with many items: items added one by one land where a full pass puts them, a
// page change moves only the pages that come into view or leave it and paints as a full
// placement would, and suite items are ordered by their layout record.

#include "NavigationTestSupport.h"

#include "controls/Quarvel.Spacer.h"

#include "framework/Bitmap.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>

using namespace Quarvel;
using namespace NavigationTest;

namespace {

/// Everything a pass decides: the grid's counts and page starts, and every item's bounds.
struct TLayoutSnapshot {
    QList<int32_t> Counts;
    QList<float> Cells;
    QList<fw::TRectF> Bounds;
    bool operator==(const TLayoutSnapshot&) const = default;
};

TLayoutSnapshot Snapshot(TQuarvelPagedGrid* G)
{
    TLayoutSnapshot S;
    S.Counts = { G->ItemCount(), G->PageCount(), G->ColumnCount(), G->RowCount(), G->UsedRows(), G->PageIndex() };
    for (int32_t P = 0; P <= G->PageCount(); ++P)
        S.Counts.append(G->PageFirstItem(P));
    S.Cells = { G->CellWidth(), G->CellHeight(), G->ContentRect().Top, G->ContentRect().Bottom };
    for (int32_t I = 0; I < G->ItemCount(); ++I)
        S.Bounds.append(G->GetItem(I)->BoundsRect());
    return S;
}

/// Item I of a mixed set: heights that differ, some with margins, some with content of their own.
TIndexedBox* AddMixed(TPagedFixture& F, int32_t I)
{
    auto* B = new TIndexedBox(F.Form);
    B->SetHeight(float(30 + (I * 37) % 90));
    if (I % 5 == 2)
        B->Margins()->SetRect(fw::TRectF(3, 6, 2, 4));
    if (I % 7 == 3) {
        auto* Inner = new fw::TControl(F.Form);
        Inner->SetBounds(0, 0, 20, 95);
        Inner->SetParent(B);
    }
    B->SetParent(F.Grid);
    return B;
}

} // namespace

TEST(PagedGridScaleTest, ItemsAddedOneByOneLandWhereAFullPassPutsThem)
{
    // An item added at the end is laid out with the last page alone: every setting that shapes
    // the pages must still give what the full pass gives.
    const struct {
        const char* Case;
        std::function<void(TQuarvelPagedGrid*)> Set;
    } Cases[] = {
        { "equal rows sharing the height", [](TQuarvelPagedGrid*) {} },
        { "rows that fit their tallest item",
            [](TQuarvelPagedGrid* G) {
                G->Rows()->SetXS(4);
                G->SetMinRowHeight(60);
            } },
        { "content rows", [](TQuarvelPagedGrid* G) { G->SetRowSizing(TQuarvelRowSizing::rsContent); } },
        { "centred cells", [](TQuarvelPagedGrid* G) { G->SetCellAlign(TQuarvelCellAlign::caCenter); } },
        { "fixed row height", [](TQuarvelPagedGrid* G) { G->SetRowHeight(40); } },
        { "no indicator", [](TQuarvelPagedGrid* G) { G->SetShowIndicator(false); } },
        { "the band on a single page", [](TQuarvelPagedGrid* G) { G->SetHideSinglePageIndicator(false); } },
        { "three columns and padding",
            [](TQuarvelPagedGrid* G) {
                G->Columns()->SetXS(3);
                G->Padding()->SetRect(fw::TRectF(5, 7, 9, 11));
            } },
    };
    for (const auto& C : Cases) {
        TPagedFixture F(400, 300);
        C.Set(F.Grid);
        int32_t Changes = 0;
        F.Grid->SetOnLayoutChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
        for (int32_t I = 0; I < 30; ++I) {
            AddMixed(F, I);
            if (I == 12)
                F.Grid->GoToPage(F.Grid->PageCount() - 1, false); // later items join the shown page
        }
        const TLayoutSnapshot Added = Snapshot(F.Grid);
        EXPECT_GT(Changes, 0) << C.Case;
        F.Grid->Refresh();
        EXPECT_EQ(Snapshot(F.Grid), Added) << C.Case;
    }
}

TEST(PagedGridScaleTest, APageChangeMovesOnlyThePagesInViewAndPaintsAsAFullPlacement)
{
    TPagedFixture F(400, 300);
    QList<fw::TRectangle*> Tiles;
    for (int32_t I = 0; I < 40; ++I) { // ten pages of four
        auto* T = new fw::TRectangle(F.Form);
        T->SetHeight(50);
        T->Fill()->SetColor(0xFF000000 | uint32_t(I * 0x0A0B0C));
        T->SetParent(F.Grid);
        Tiles.append(T);
    }
    ASSERT_EQ(F.Grid->PageCount(), 10);
    const fw::TPointF LastPageAt = Tiles[39]->Position()->Point();
    F.Grid->GoToPage(7, false);
    F.Grid->GoToPage(3, false);
    F.Grid->GoToPage(4, false);
    // Page 9 never came near the view, so it was never moved.
    EXPECT_EQ(Tiles[39]->Position()->Point(), LastPageAt);
    QList<fw::TRectF> Placed;
    for (fw::TRectangle* T : Tiles)
        Placed.append(T->BoundsRect());
    std::unique_ptr<fw::TBitmap> Shown(F.Grid->MakeScreenshot());

    F.Grid->Refresh(); // a full pass places every item for the offset
    std::unique_ptr<fw::TBitmap> Full(F.Grid->MakeScreenshot());
    EXPECT_EQ(Shown->Image(), Full->Image());
    for (int32_t I = 0; I < Tiles.size(); ++I) {
        const int32_t Page = F.Grid->PageOf(Tiles[I]);
        if (Page >= 3 && Page <= 5) // in view, with a neighbour on each side
            EXPECT_EQ(Placed[I], Tiles[I]->BoundsRect()) << I;
        else
            EXPECT_FALSE(Placed[I].IntersectsWith(F.Grid->LocalRect())) << I; // out of sight
    }
}

TEST(PagedGridScaleTest, SuiteItemsAreOrderedByTheirLayoutRecord)
{
    TPagedFixture F;
    QList<TQuarvelSpacer*> Spacers;
    for (const int32_t Index : { 2, -1, 0, 1 }) {
        auto* S = new TQuarvelSpacer(F.Form);
        if (Index >= 0)
            S->SetLayoutIndex(Index);
        S->SetParent(F.Grid);
        Spacers.append(S);
    }
    F.Grid->Refresh();
    const QList<fw::TControl*> Expected { Spacers[2], Spacers[3], Spacers[0], Spacers[1] };
    for (int32_t I = 0; I < Expected.size(); ++I)
        EXPECT_EQ(F.Grid->GetItem(I), Expected[I]) << I;
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Spacers[0]), 2);
    EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(Spacers[1]), -1);
}
