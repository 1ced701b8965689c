// TQuarvelPagedGrid: the layout pass (counts, cell sizes, heights, pages, rows, placement) and the
// watch that notices what the framework does not report.

#include "navigation/Quarvel.PagedGrid.h"

#include "core/Quarvel.Breakpoints.h"
#include "core/Quarvel.Layout.h"

#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/StyledControl.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

bool Near(float A, float B, float Tolerance)
{
    return std::abs(A - B) <= Tolerance;
}

// The grid's breakpoints run xs to xxl in the order of the suite's table.
TQuarvelGridBreakpoint PagedGridBreakpointOfWidth(float W)
{
    return TQuarvelGridBreakpoint(BreakpointIndexOfWidth(W));
}

} // namespace

// ---------------------------------------------------------------- measuring

TQuarvelGridBreakpoint TQuarvelPagedGrid::CurrentBreakpoint() const
{
    float W = Width();
    if (FBreakpointSource == TQuarvelBreakpointSource::bsForm)
        if (fw::IRoot* R = Root())
            if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(R->GetObject()))
                W = Form->ClientWidth();
    return PagedGridBreakpointOfWidth(W);
}

float TQuarvelPagedGrid::ContentExtent(const fw::TControl* C, int32_t Depth)
{
    if (Depth > 8 || dynamic_cast<const fw::TStyledControl*>(C))
        return 0;
    float Largest = 0;
    float Stacked = 0;
    for (const fw::TControl* K : C->Controls()) {
        if (!K->Visible() || K->ComponentState().testFlag(fw::csDestroying))
            continue;
        const fw::TAlignLayout A = K->Align();
        if (A == fw::TAlignLayout::None && K->Anchors().testFlag(fw::akBottom))
            continue; // it follows the bottom, so it cannot push it
        switch (A) {
        case fw::TAlignLayout::None:
        case fw::TAlignLayout::Top:
        case fw::TAlignLayout::MostTop:
        case fw::TAlignLayout::Center:
        case fw::TAlignLayout::HorzCenter:
        case fw::TAlignLayout::Horizontal:
            Largest = std::max(Largest, K->Position()->Y() + K->Height() + K->Margins()->Bottom());
            break;
        case fw::TAlignLayout::Bottom:
        case fw::TAlignLayout::MostBottom:
            Stacked += K->Height() + K->Margins()->Top() + K->Margins()->Bottom();
            break;
        default:
            if (const float E = ContentExtent(K, Depth + 1); E > 0)
                Largest = std::max(Largest, K->Position()->Y() + E + K->Margins()->Bottom());
            break;
        }
    }
    if (Largest > 0)
        Largest += C->Padding()->Bottom();
    return Largest + Stacked;
}

float TQuarvelPagedGrid::NaturalHeight(fw::TControl* C)
{
    const auto Assigned = FAssignedH.constFind(C);
    if (Assigned != FAssignedH.constEnd() && Near(C->Height(), *Assigned, 0.01f)) {
        const auto Natural = FNaturalH.constFind(C);
        if (Natural != FNaturalH.constEnd())
            return *Natural; // the grid stretched it and nothing else touched it since
    }
    const float H = C->Height();
    FNaturalH.insert(C, H);
    FAssignedH.remove(C);
    return H;
}

float TQuarvelPagedGrid::CellNeed(int32_t I) const
{
    if (FNeed[I] <= 0)
        return 0;
    const fw::TBounds* M = FItems[I]->Margins();
    return FNeed[I] + M->Top() + M->Bottom();
}

// ---------------------------------------------------------------- page queries

int32_t TQuarvelPagedGrid::PageFirstItem(int32_t APage) const
{
    const int32_t Count = ItemCount();
    const bool Valid = FPageCount >= 1 && FPageStart.size() == FPageCount + 1 && FItemPage.size() == Count
        && FPageStart.last() == Count;
    if (Valid && APage >= 0 && APage <= FPageCount)
        return FPageStart[APage];
    return APage * ItemsPerPage();
}

int32_t TQuarvelPagedGrid::PageEndItem(int32_t APage) const
{
    const int32_t Count = ItemCount();
    const bool Valid = FPageCount >= 1 && FPageStart.size() == FPageCount + 1 && FItemPage.size() == Count
        && FPageStart.last() == Count;
    if (Valid && APage >= 0 && APage < FPageCount)
        return FPageStart[APage + 1];
    return std::min(Count, (APage + 1) * ItemsPerPage());
}

int32_t TQuarvelPagedGrid::ItemPage(int32_t AItem) const
{
    if (FItemPage.size() == ItemCount() && AItem >= 0 && AItem < FItemPage.size())
        return FItemPage[AItem];
    return AItem / ItemsPerPage();
}

int32_t TQuarvelPagedGrid::ItemColumn(int32_t AItem) const
{
    if (FColCount <= 0)
        return 0;
    return (AItem - PageFirstItem(ItemPage(AItem))) % FColCount;
}

bool TQuarvelPagedGrid::IndicatorShows() const
{
    return FShowIndicator && !(FHideSinglePageIndicator && PageCount() <= 1);
}

// ---------------------------------------------------------------- the pass

void TQuarvelPagedGrid::Paginate(int32_t R, bool Fit, float Available, int32_t FromPage)
{
    // Pages before FromPage are kept: their items and what decides their rows are unchanged.
    int32_t S = FromPage > 0 ? FPageStart[FromPage] : 0;
    FPageStart.resize(FromPage);
    FPageRows.resize(FromPage);
    const int32_t Count = ItemCount();
    do {
        int32_t C = std::max(R, 1);
        if (Fit) {
            while (C > 1) {
                const int32_t N = std::min(C * FColCount, Count - S);
                float E = std::max(FMinRowHeight, FRowHeight);
                for (int32_t I = S; I < S + N; ++I)
                    E = std::max(E, CellNeed(I));
                if (E <= 0 || Available + 0.5f >= float(C) * E + float(C - 1) * FRowGap)
                    break;
                --C;
            }
        }
        FPageStart.append(S);
        FPageRows.append(C);
        S += C * FColCount;
    } while (S < Count);
    FPageStart.append(Count);
    FPageCount = int32_t(FPageRows.size());
    FItemPage.resize(Count);
    for (int32_t P = FromPage; P < FPageCount; ++P)
        for (int32_t I = FPageStart[P]; I < std::min(FPageStart[P + 1], Count); ++I)
            FItemPage[I] = P;
}

void TQuarvelPagedGrid::ComputeContent()
{
    FContent = fw::TRectF(Padding()->Left(), Padding()->Top(), Width() - Padding()->Right(),
        Height() - Padding()->Bottom() - IndicatorBand());
}

void TQuarvelPagedGrid::ApplyAutoHeight(float ContentHeight)
{
    const float H = Padding()->Top() + Padding()->Bottom() + IndicatorBand() + std::max(0.0f, ContentHeight);
    if (Near(H, Height(), 0.5f))
        return;
    // A grid parent sizes its children from their classes; it must hear the height as a request,
    // or the two would set the height in turn.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent())) {
        Grid->SetChildControlHeight(this, H);
        return;
    }
    SetHeight(H);
}

float TQuarvelPagedGrid::RowNeed(int32_t I) const
{
    const fw::TBounds* M = FItems[I]->Margins();
    return FNat[I] + M->Top() + M->Bottom();
}

float TQuarvelPagedGrid::SizeContentPage(int32_t P)
{
    const int32_t First = FPageStart[P];
    const int32_t End = FPageStart[P + 1];
    float Top = 0;
    for (int32_t Row = 0; Row < FPageRows[P]; ++Row) {
        const int32_t RowFirst = First + Row * FColCount;
        const int32_t RowEnd = std::min(End, RowFirst + FColCount);
        if (RowFirst >= RowEnd)
            continue;
        float RowH = 0;
        for (int32_t I = RowFirst; I < RowEnd; ++I)
            RowH = std::max(RowH, RowNeed(I));
        for (int32_t I = RowFirst; I < RowEnd; ++I) {
            FItemTop[I] = Top;
            FItemRowH[I] = RowH;
        }
        Top += RowH + FRowGap;
    }
    return Top - FRowGap;
}

void TQuarvelPagedGrid::SizeEqualPage(int32_t P, float H)
{
    const int32_t First = FPageStart[P];
    const int32_t End = FPageStart[P + 1];
    const int32_t Rows = std::max(1, FPageRows[P]);
    float M = H > 0 ? H : std::max(0.0f, (FContent.Height() - float(Rows - 1) * FRowGap) / float(Rows));
    for (int32_t I = First; I < End; ++I)
        M = std::max(M, CellNeed(I));
    for (int32_t I = First; I < End; ++I) {
        FItemTop[I] = float((I - First) / FColCount) * (M + FRowGap);
        FItemRowH[I] = M;
    }
    if (P == 0)
        FCellH = M;
}

void TQuarvelPagedGrid::SizeRows()
{
    const int32_t Count = ItemCount();
    FItemTop.resize(Count);
    FItemRowH.resize(Count);
    if (FRowSizing == TQuarvelRowSizing::rsContent) {
        float Tallest = 0;
        for (int32_t P = 0; P < FPageCount; ++P)
            Tallest = std::max(Tallest, SizeContentPage(P));
        if (FAutoHeight) {
            const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
            ApplyAutoHeight(Tallest);
            if (!Guard)
                return; // its resize handlers, or a grid parent's, freed it
        }
        ComputeContent();
        FCellH = 0;
        return;
    }
    float H = 0;
    if (FRowHeight > 0) {
        H = FRowHeight;
    } else if (FAutoHeight) {
        for (int32_t I = 0; I < Count; ++I)
            H = std::max(H, RowNeed(I));
        if (H <= 0)
            H = 60;
    }
    if (FAutoHeight) {
        const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
        ApplyAutoHeight(float(FUsedRows) * H + float(FUsedRows - 1) * FRowGap);
        if (!Guard)
            return;
    }
    ComputeContent();
    for (int32_t P = 0; P < FPageCount; ++P)
        SizeEqualPage(P, H);
}

void TQuarvelPagedGrid::DoRealign()
{
    if (FInPass || FPlacing || IsDestroying())
        return;
    if (IsDesigning() && HandleMovedItem())
        return; // the designer is still dragging an item inside the grid
    // The pass's handlers may free the grid, and the flag with it.
    const fw::TFlagScope InPass(FInPass, true, this);
    LayoutPass();
}

void TQuarvelPagedGrid::LayoutPass()
{
    // 1. What the previous pass left, to tell what changed.
    const int32_t OldCols = FColCount;
    const int32_t OldRows = FRowCount;
    const int32_t OldPages = FPageCount;
    const int32_t OldPage = FPageIndex;
    const QVector<int32_t> OldStarts = FPageStart;
    const int32_t OldFirst = PageFirstItem(FPageIndex);
    const bool HadPass = FLayoutValid;

    // 2. The ordered items.
    BuildOrder(FOrderScratch, true);
    FOrderStamp = fw::LayoutStructureStamp();
    FItems.clear();
    FItems.reserve(FOrderScratch.size());
    FItemPos.clear();
    FItemPos.reserve(FOrderScratch.size());
    for (const TOrderEntry& E : FOrderScratch) {
        FItems.append(E.Control);
        FItemPos.append(E.Pos);
    }
    FOtherChildren = int32_t(Controls().size()) - int32_t(FItems.size());
    FPassSize = fw::TSizeF(Width(), Height());
    const int32_t Count = ItemCount();

    // 3. Columns.
    FBreakpoint = CurrentBreakpoint();
    const float InnerW = Width() - Padding()->Left() - Padding()->Right();
    FColCount = FColumns->Resolve(FBreakpoint);
    if (FMinColumnWidth > 0) {
        const int32_t FitCols
            = std::clamp(int32_t(std::trunc((InnerW + FColumnGap + 0.5f) / (FMinColumnWidth + FColumnGap))), 1, 100);
        FColCount = FColCount == 0 ? FitCols : std::min(FColCount, FitCols);
    }
    FColCount = std::max(1, FColCount);

    // 4. Rows per page.
    int32_t R = FRows->Resolve(FBreakpoint);
    if (R == 0) {
        if (FAutoHeight) {
            R = (Count + FColCount - 1) / FColCount;
        } else if (const float H = std::max(FMinRowHeight, FRowHeight); H > 0) {
            const float InnerH = Height() - Padding()->Top() - Padding()->Bottom();
            R = int32_t(std::trunc((InnerH + FRowGap + 0.5f) / (H + FRowGap)));
        }
        R = std::clamp(R, 1, 1000);
    }
    FRowsAsked = R;

    // 5, 6. Cell width; items take it before their heights are read, so width-driven heights settle.
    FCellW = std::max(0.0f, (InnerW - float(FColCount - 1) * FColumnGap) / float(FColCount));
    // An item's resize handlers may free the grid, or the item, which takes it out of the items
    // the rest of the pass counted on: the pass stops, and the watch lays the rest out again.
    const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
    for (fw::TControl* C : std::as_const(FItems)) {
        if (C->Align() != fw::TAlignLayout::None)
            C->SetAlign(fw::TAlignLayout::None);
        const float W = std::max(0.0f, FCellW - C->Margins()->Left() - C->Margins()->Right());
        if (!Near(C->Width(), W, 0.01f)) {
            const fw::TLiveGuard<fw::TControl> Item(C);
            C->SetWidth(W);
            if (!Guard || !Item)
                return;
        }
    }

    // 7. What each item wants.
    FNeed.resize(Count);
    FNat.resize(Count);
    for (int32_t I = 0; I < Count; ++I) {
        FNeed[I] = ContentExtent(FItems[I], 0);
        FNat[I] = std::max(NaturalHeight(FItems[I]), FNeed[I]);
    }

    // 8, 9. Pages.
    Paginate(R, false, 0);
    if (!FAutoHeight) {
        for (int32_t Round = 0; Round < 2; ++Round)
            Paginate(R, true, Height() - Padding()->Top() - Padding()->Bottom() - IndicatorBand());
    }
    FRowCount = *std::max_element(FPageRows.cbegin(), FPageRows.cend());
    const int32_t OnFirst = FPageStart[1] - FPageStart[0];
    FUsedRows = std::clamp((OnFirst + FColCount - 1) / FColCount, 1, std::max(1, FPageRows[0]));

    // 10. Rows.
    SizeRows();
    if (!Guard)
        return;

    // 11-13. Keep the first item of the shown page in view.
    const bool Changed
        = OldCols != FColCount || OldRows != FRowCount || OldPages != FPageCount || OldStarts != FPageStart;
    if (Changed && HadPass && Count > 0) {
        const int32_t Page = std::clamp(ItemPage(std::clamp(OldFirst, 0, Count - 1)), 0, PageCount() - 1);
        if (Page != FPageIndex) {
            FPageIndex = Page;
            FOffset = float(Page);
            StopAnimation();
        }
    }
    if (FPageIndex > PageCount() - 1) {
        FPageIndex = PageCount() - 1;
        FOffset = float(FPageIndex);
    }
    if (!IsAnimating() && !FDragging)
        FOffset = float(FPageIndex);

    // 14. Placement.
    FPlacedPos.resize(Count);
    PlaceItems();
    if (!Guard)
        return;
    FLayoutValid = true;
    if (IsDesigning())
        FDesignInteractive = PageCount() > 1;

    // 15. Events, once the pass is done.
    if (IsLoading())
        return;
    if (Changed)
        DoLayoutChange();
    if (Guard && FPageIndex != OldPage)
        DoPageChange();
}

void TQuarvelPagedGrid::PlaceItems()
{
    const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
    PlaceRange(0, ItemCount());
    if (Guard)
        NoteInView();
}

void TQuarvelPagedGrid::PlaceRange(int32_t First, int32_t End)
{
    const int32_t Count = ItemCount();
    if (FItemTop.size() != Count || FItemRowH.size() != Count || FNat.size() != Count || FPlacedPos.size() != Count)
        return;
    // A placed item's resize handlers may free the grid, or the item, which takes it out of the
    // items counted here: the placement stops.
    const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
    const fw::TFlagScope Placing(FPlacing, true, this);
    const float Stride = PageStride();
    for (int32_t I = std::max(0, First); I < std::min(End, Count); ++I) {
        fw::TControl* C = FItems[I];
        const fw::TBounds* M = C->Margins();
        const int32_t P = ItemPage(I);
        const float X
            = FContent.Left + float(ItemColumn(I)) * (FCellW + FColumnGap) + (float(P) - FOffset) * Stride + M->Left();
        const float W = std::max(0.0f, FCellW - M->Left() - M->Right());
        float T = std::max(0.0f, FItemRowH[I] - M->Top() - M->Bottom());
        float Y = FContent.Top + FItemTop[I] + M->Top();
        if (FCellAlign != TQuarvelCellAlign::caStretch) {
            const float Kept = std::min(FNat[I], T);
            if (FCellAlign == TQuarvelCellAlign::caCenter)
                Y += (T - Kept) / 2;
            else if (FCellAlign == TQuarvelCellAlign::caBottom)
                Y += T - Kept;
            T = Kept;
        }
        if (!Near(C->Position()->X(), X, 0.01f) || !Near(C->Position()->Y(), Y, 0.01f) || !Near(C->Width(), W, 0.01f)
            || !Near(C->Height(), T, 0.01f)) {
            const fw::TLiveGuard<fw::TControl> Item(C);
            C->SetBounds(X, Y, W, T);
            if (!Guard || !Item)
                return;
        }
        FPlacedPos[I] = C->Position()->Point();
        if (Near(T, FNat[I], 0.01f))
            FAssignedH.remove(C);
        else
            FAssignedH.insert(C, T);
        FLastH.insert(C, C->Height());
    }
}

bool TQuarvelPagedGrid::PlacesOnlyInView() const
{
    // Unclipped, the other pages show beside the grid; the designer reads every item's place.
    return ClipChildren() && !IsDesigning() && FPageStart.size() == FPageCount + 1;
}

void TQuarvelPagedGrid::PagesInView(int32_t& Lo, int32_t& Hi) const
{
    // The pages the offset shows, and one more on each side for items that reach out of their cell.
    Lo = std::clamp(int32_t(std::floor(FOffset)) - 1, 0, FPageCount - 1);
    Hi = std::clamp(int32_t(std::ceil(FOffset)) + 1, 0, FPageCount - 1);
}

void TQuarvelPagedGrid::NoteInView()
{
    if (FPageCount >= 1)
        PagesInView(FInViewLo, FInViewHi);
}

void TQuarvelPagedGrid::PlaceInView()
{
    if (!PlacesOnlyInView()) {
        PlaceItems();
        return;
    }
    // Every item off the pages in view was last placed while its page was out of view, a page
    // stride or more away from the content, so it stays out of sight: only the pages that come
    // into view and those that leave it move.
    int32_t Lo = 0;
    int32_t Hi = 0;
    PagesInView(Lo, Hi);
    const int32_t OldLo = std::min(FInViewLo, FPageCount - 1);
    const int32_t OldHi = std::min(FInViewHi, FPageCount - 1);
    const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
    auto PlacePages = [this](int32_t From, int32_t To) { PlaceRange(PageFirstItem(From), PageEndItem(To)); };
    if (OldHi < Lo - 1 || Hi < OldLo - 1 || OldLo > OldHi) {
        // Apart: the pages that leave first when they lie before the new ones.
        if (OldLo <= OldHi && OldHi < Lo)
            PlacePages(OldLo, OldHi);
        if (Guard)
            PlacePages(Lo, Hi);
        if (Guard && OldLo <= OldHi && OldLo > Hi)
            PlacePages(OldLo, OldHi);
    } else {
        PlacePages(std::min(Lo, OldLo), std::max(Hi, OldHi));
    }
    if (!Guard)
        return;
    FInViewLo = Lo;
    FInViewHi = Hi;
}

// ---------------------------------------------------------------- a child joining the end

bool TQuarvelPagedGrid::BandSettled(int32_t Count) const
{
    // With more items than a page of the rows asked for holds, every round of the pagination
    // has several pages, so the band shows throughout and no earlier page changes its rows.
    if (!FShowIndicator || !FHideSinglePageIndicator)
        return true;
    return Count > FRowsAsked * FColCount;
}

bool TQuarvelPagedGrid::CanAppend(const fw::TControl* C) const
{
    if (!FLayoutValid || FInPass || FPlacing || FAutoHeight || IsDesigning() || IsLoading() || IsDestroying()
        || IsUpdating())
        return false;
    const int32_t Count = ItemCount();
    const QList<fw::TControl*>& Kids = Controls();
    // The newcomer must come last in the order, and be the only child the items lack.
    if (Kids.isEmpty() || Kids.last() != C || (Count > 0 && FItems.last() == C)
        || int32_t(Kids.size()) - 1 - Count != FOtherChildren)
        return false;
    if (!C->Visible() || !AcceptsChild(C) || ItemLayoutIndex(const_cast<fw::TControl*>(C)) >= 0)
        return false;
    // What the last pass derived from the grid's own state still holds.
    if (FPassSize.Width != Width() || FPassSize.Height != Height() || CurrentBreakpoint() != FBreakpoint)
        return false;
    if (IsAnimating() || FDragging || FOffset != float(FPageIndex))
        return false;
    const bool TablesValid = FPageCount >= 1 && FPageStart.size() == FPageCount + 1 && FPageStart.last() == Count
        && FPageRows.size() == FPageCount && FItemPos.size() == Count && FNat.size() == Count && FNeed.size() == Count
        && FItemTop.size() == Count && FItemRowH.size() == Count && FPlacedPos.size() == Count;
    return TablesValid && BandSettled(Count);
}

bool TQuarvelPagedGrid::AppendItem(fw::TControl* C)
{
    if (!CanAppend(C))
        return false;
    // As in the pass, the handlers it runs may free the grid.
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    {
        const fw::TFlagScope InPass(FInPass, true, this);
        AppendPass(C);
    }
    if (Alive)
        Repaint();
    return true;
}

void TQuarvelPagedGrid::AppendPass(fw::TControl* C)
{
    // The steps of the pass for an item that joins the end of the order: the pages before the
    // last keep their items, rows and places, so the last page is made again from its start.
    const int32_t OldRows = FRowCount;
    const int32_t Last = FPageCount - 1;
    const int32_t LastRows = FPageRows[Last];
    FItems.append(C);
    FItemPos.append(int32_t(Controls().size()) - 1);
    const int32_t Count = ItemCount();

    const fw::TLiveGuard<TQuarvelPagedGrid> Guard(this);
    const float W = std::max(0.0f, FCellW - C->Margins()->Left() - C->Margins()->Right());
    if (!Near(C->Width(), W, 0.01f)) {
        const fw::TLiveGuard<fw::TControl> Item(C);
        C->SetWidth(W);
        if (!Guard || !Item)
            return; // as in the pass: the watch lays out what is left
    }
    FNeed.append(ContentExtent(C, 0));
    FNat.append(std::max(NaturalHeight(C), FNeed.last()));

    Paginate(FRowsAsked, true, Height() - Padding()->Top() - Padding()->Bottom() - IndicatorBand(), Last);
    int32_t TailRows = 0;
    for (int32_t P = Last; P < FPageCount; ++P)
        TailRows = std::max(TailRows, FPageRows[P]);
    if (LastRows < OldRows || TailRows >= OldRows) {
        FRowCount = std::max(TailRows, LastRows < OldRows ? OldRows : 0);
    } else {
        // The last page set the most rows and now has fewer: the earlier pages decide.
        FRowCount = TailRows;
        for (int32_t P = 0; P < Last; ++P)
            FRowCount = std::max(FRowCount, FPageRows[P]);
    }
    const int32_t OnFirst = FPageStart[1] - FPageStart[0];
    FUsedRows = std::clamp((OnFirst + FColCount - 1) / FColCount, 1, std::max(1, FPageRows[0]));

    FItemTop.resize(Count);
    FItemRowH.resize(Count);
    const float H = FRowHeight > 0 ? FRowHeight : 0;
    for (int32_t P = Last; P < FPageCount; ++P) {
        if (FRowSizing == TQuarvelRowSizing::rsContent)
            SizeContentPage(P);
        else
            SizeEqualPage(P, H);
    }

    FPlacedPos.resize(Count);
    PlaceRange(FPageStart[Last], Count);
    if (!Guard)
        return;
    NoteInView();
    // The page starts end with the item count, so they always changed; the shown page did not.
    DoLayoutChange();
}

// ---------------------------------------------------------------- watching

void TQuarvelPagedGrid::WatchTimer(fw::TObject*)
{
    WatchTick();
}

bool TQuarvelPagedGrid::ContentChanged()
{
    const int32_t Count = ItemCount();
    const bool ContentSized = FRowSizing == TQuarvelRowSizing::rsContent || FCellAlign != TQuarvelCellAlign::caStretch
        || (FAutoHeight && FRowHeight <= 0);
    bool Changed = false;
    if (ContentSized) {
        for (fw::TControl* C : std::as_const(FItems)) {
            auto Last = FLastH.find(C);
            if (Last == FLastH.end())
                continue;
            const float H = C->Height();
            if (Near(H, *Last, 0.01f))
                continue;
            *Last = H;
            const auto A = FAssignedH.constFind(C);
            const auto N = FNaturalH.constFind(C);
            if ((A != FAssignedH.constEnd() && Near(H, *A, 0.01f)) || (N != FNaturalH.constEnd() && Near(H, *N, 0.01f)))
                continue;
            Changed = true;
        }
    }
    if (Changed)
        return true;
    if (Count > 0 && FNeed.size() != Count)
        return true;
    for (int32_t I = 0; I < Count && I < FNeed.size(); ++I)
        if (!Near(ContentExtent(FItems[I], 0), FNeed[I], 0.5f))
            return true;
    return false;
}

void TQuarvelPagedGrid::WatchTick()
{
    if (!FLayoutValid || !Visible() || FDragging || IsAnimating() || IsDestroying())
        return;
    if (IsDesigning()) {
        bool Stop = false;
        DesignWatch(Stop);
        if (Stop)
            return;
    }
    if (OrderDiffers() || ContentChanged())
        Refresh();
}

} // namespace Quarvel
