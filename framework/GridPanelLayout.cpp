#include "framework/GridPanelLayout.h"

#include "framework/FlagScope.h"

#include <algorithm>

namespace fw {

namespace {

/// Where a span of Size starts on an axis from Start to Start + Length: at the start, at the
/// end, in the middle, or stretched over all of it (Size changes then).
void FitSpan(bool FromStart, bool FromEnd, float Start, float Length, float& Pos, float& Size)
{
    if (FromStart && FromEnd) {
        Pos = Start;
        Size = std::max(0.0f, Length);
    } else if (FromStart) {
        Pos = Start;
    } else if (FromEnd) {
        Pos = Start + Length - Size;
    } else {
        Pos = Start + (Length - Size) / 2;
    }
}

/// The end of a span of Span cells from Start (inside a grid of Count), ending at the grid's edge:
/// a span from a stream may be as large as an int holds, which added to the start would overflow.
int32_t SpanEnd(int32_t Start, int32_t Span, int32_t Count)
{
    return Start + std::clamp(Span, 1, Count - Start);
}

/// Whether Index lies in the span of Span cells from Start, without adding them up.
bool InSpan(int32_t Index, int32_t Start, int32_t Span)
{
    return Index >= Start && Index - Start < Span;
}

} // namespace

// ---------------------------------------------------------------- TGridCellItem

TGridCellItem::~TGridCellItem()
{
    LeaveCollection();
}

void TGridCellItem::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TGridCellItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FSizeStyle = Other->FSizeStyle;
    FValue = Other->FValue;
    Changed(false);
}

void TGridCellItem::SetSizeStyle(TGridSizeStyle Value)
{
    if (FSizeStyle == Value)
        return;
    FSizeStyle = Value;
    Changed(false);
}

void TGridCellItem::SetValue(double Value)
{
    if (FValue == Value)
        return;
    FValue = Value;
    Changed(false);
}

// ---------------------------------------------------------------- TGridCellCollection

TGridCellCollection::TGridCellCollection(TGridPanelLayout* AOwner)
    : TOwnedCollection(AOwner, TItemClass<TGridCellItem>())
{
}

void TGridCellCollection::Update(TCollectionItem*)
{
    if (auto* Grid = dynamic_cast<TGridPanelLayout*>(Owner()))
        Grid->Realign();
}

// ---------------------------------------------------------------- TGridControlItem

TGridControlItem::~TGridControlItem()
{
    LeaveCollection();
}

TGridPanelLayout* TGridControlItem::GridPanel() const
{
    return Collection() ? dynamic_cast<TGridPanelLayout*>(Collection()->Owner()) : nullptr;
}

void TGridControlItem::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TGridControlItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FColumn = Other->FColumn;
    FRow = Other->FRow;
    FColumnSpan = Other->FColumnSpan;
    FRowSpan = Other->FRowSpan;
    // Only a control already under this layout comes along: taking another layout's child would
    // re-parent it and drop the source item while its collection is being copied.
    TControl* C = Other->Control();
    TGridPanelLayout* Grid = GridPanel();
    SetControl(!Grid || (C && C->Parent() == Grid) ? C : nullptr);
    Changed(false);
}

void TGridControlItem::SetControl(TControl* Value)
{
    if (FControl == Value)
        return;
    TGridPanelLayout* Grid = GridPanel();
    if (Value && Grid && Value->Parent() != Grid) {
        // May raise (the layout inside its own child); nothing has changed then.
        TFlagScope Adopting(Grid->FAdopting);
        Value->SetParent(Grid);
    }
    if (Value && Collection()) {
        auto* Items = static_cast<TGridControlCollection*>(Collection());
        for (int32_t I = Items->Count() - 1; I >= 0; --I)
            if (Items->Items(I) != this && Items->Items(I)->Control() == Value)
                Items->Delete(I);
    }
    FControl = Value;
    Changed(false);
}

void TGridControlItem::SetColumn(int32_t Value)
{
    if (FColumn == Value)
        return;
    FColumn = Value;
    Changed(false);
}

void TGridControlItem::SetRow(int32_t Value)
{
    if (FRow == Value)
        return;
    FRow = Value;
    Changed(false);
}

void TGridControlItem::SetColumnSpan(int32_t Value)
{
    Value = std::max(1, Value);
    if (FColumnSpan == Value)
        return;
    FColumnSpan = Value;
    Changed(false);
}

void TGridControlItem::SetRowSpan(int32_t Value)
{
    Value = std::max(1, Value);
    if (FRowSpan == Value)
        return;
    FRowSpan = Value;
    Changed(false);
}

// ---------------------------------------------------------------- TGridControlCollection

TGridControlCollection::TGridControlCollection(TGridPanelLayout* AOwner)
    : TOwnedCollection(AOwner, TItemClass<TGridControlItem>())
{
}

void TGridControlCollection::Update(TCollectionItem*)
{
    if (auto* Grid = dynamic_cast<TGridPanelLayout*>(Owner()))
        Grid->Realign();
}

int32_t TGridControlCollection::IndexOf(const TControl* AControl) const
{
    if (!AControl)
        return -1;
    for (int32_t I = 0; I < Count(); ++I)
        if (Items(I)->Control() == AControl)
            return I;
    return -1;
}

TControl* TGridControlCollection::ControlItems(int32_t AColumn, int32_t ARow) const
{
    for (int32_t I = 0; I < Count(); ++I) {
        const TGridControlItem* Item = Items(I);
        if (!Item->Control() || Item->Column() < 0 || Item->Row() < 0)
            continue;
        if (InSpan(AColumn, Item->Column(), Item->ColumnSpan()) && InSpan(ARow, Item->Row(), Item->RowSpan()))
            return Item->Control();
    }
    return nullptr;
}

TGridControlItem* TGridControlCollection::AddControl(TControl* AControl, int32_t AColumn, int32_t ARow)
{
    if (!AControl)
        return nullptr;
    auto* Grid = dynamic_cast<TGridPanelLayout*>(Owner());
    const int32_t Existing = IndexOf(AControl);
    TGridControlItem* Item = Existing >= 0 ? Items(Existing) : nullptr;
    TUpdateScope<TGridControlCollection> Update(this);
    if (!Item) {
        Item = Add();
        Item->SetControl(AControl);
    }
    if ((AColumn < 0 || ARow < 0) && Grid && !Grid->FindFreeCell(AColumn, ARow)) {
        // Every cell is taken: a row like the last one makes room, as long as there are columns.
        if (Grid->ColumnCollection()->Count() > 0) {
            TGridCellCollection* Rows = Grid->RowCollection();
            TGridCellItem* NewRow = Rows->Add();
            if (Rows->Count() > 1)
                NewRow->Assign(Rows->Items(Rows->Count() - 2));
            AColumn = 0;
            ARow = Rows->Count() - 1;
        }
    }
    Item->SetColumn(AColumn);
    Item->SetRow(ARow);
    return Item;
}

void TGridControlCollection::RemoveControl(TControl* AControl)
{
    const int32_t I = IndexOf(AControl);
    if (I >= 0)
        Delete(I);
}

// ---------------------------------------------------------------- TGridPanelLayout

TGridPanelLayout::TGridPanelLayout(TComponent* AOwner)
    : TControl(AOwner)
    , FColumnCollection(std::make_unique<TGridCellCollection>(this))
    , FRowCollection(std::make_unique<TGridCellCollection>(this))
    , FControlCollection(std::make_unique<TGridControlCollection>(this))
{
    SetSize(GetDefaultSize());
    SetHitTest(false);
    for (TGridCellCollection* Cells : { FColumnCollection.get(), FRowCollection.get() }) {
        TUpdateScope<TGridCellCollection> Update(Cells);
        Cells->Add();
        Cells->Add();
    }
}

TGridPanelLayout::~TGridPanelLayout()
{
    // The children outlive the collections; the items must not follow them.
    FControlCollection.reset();
    FRowCollection.reset();
    FColumnCollection.reset();
}

void TGridPanelLayout::SetColumnCollection(TGridCellCollection* Value)
{
    FColumnCollection->Assign(Value);
}

void TGridPanelLayout::SetRowCollection(TGridCellCollection* Value)
{
    FRowCollection->Assign(Value);
}

void TGridPanelLayout::SetControlCollection(TGridControlCollection* Value)
{
    FControlCollection->Assign(Value);
}

void TGridPanelLayout::Loaded()
{
    TControl::Loaded();
    for (TControl* C : Controls())
        AdoptChild(C);
    Realign();
}

bool TGridPanelLayout::FindFreeCell(int32_t& AColumn, int32_t& ARow) const
{
    for (int32_t R = 0; R < FRowCollection->Count(); ++R)
        for (int32_t C = 0; C < FColumnCollection->Count(); ++C)
            if (!FControlCollection->ControlItems(C, R)) {
                AColumn = C;
                ARow = R;
                return true;
            }
    return false;
}

void TGridPanelLayout::AdoptChild(TFmxObject* AObject)
{
    auto* Control = dynamic_cast<TControl*>(AObject);
    if (!Control || FAdopting || !FControlCollection)
        return;
    // A stream names the cells of the children it holds; Loaded lists whatever it left out.
    if (ComponentState().testFlag(csLoading) || FControlCollection->IndexOf(Control) >= 0)
        return;
    TFlagScope Adopting(FAdopting);
    FControlCollection->AddControl(Control);
}

void TGridPanelLayout::DoAddObject(TFmxObject* AObject)
{
    TControl::DoAddObject(AObject);
    AdoptChild(AObject);
}

void TGridPanelLayout::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TControl::DoInsertObject(AIndex, AObject);
    AdoptChild(AObject);
}

void TGridPanelLayout::DoRemoveObject(TFmxObject* AObject)
{
    TControl::DoRemoveObject(AObject);
    // The child may be half destroyed here: it is only compared, never asked anything.
    if (!FControlCollection || ComponentState().testFlag(csDestroying))
        return;
    for (int32_t I = FControlCollection->Count() - 1; I >= 0; --I)
        if (static_cast<TFmxObject*>(FControlCollection->Items(I)->Control()) == AObject)
            FControlCollection->Delete(I);
}

void TGridPanelLayout::ComputeAxisEdges(
    const TGridCellCollection* Cells, bool Columns, float Start, float Length, std::vector<float>& Edges) const
{
    const int32_t N = Cells->Count();
    // Edges[I + 1] holds the size of cell I until the running sum turns sizes into edges.
    Edges.assign(size_t(N) + 1, 0.0f);
    double Fixed = 0;
    double PercentTotal = 0;
    for (int32_t I = 0; I < N; ++I) {
        const TGridCellItem* Cell = Cells->Items(I);
        const double Value = std::max(0.0, Cell->Value());
        switch (Cell->SizeStyle()) {
        case TGridSizeStyle::Absolute:
            Edges[I + 1] = float(Value);
            Fixed += Value;
            break;
        case TGridSizeStyle::Percent:
            PercentTotal += Value;
            break;
        case TGridSizeStyle::Auto: {
            float Widest = 0;
            for (int32_t K = 0; K < FControlCollection->Count(); ++K) {
                const TGridControlItem* Item = FControlCollection->Items(K);
                TControl* C = Item->Control();
                if (!C || !C->Visible())
                    continue;
                if (Columns ? (Item->Column() != I || Item->ColumnSpan() != 1)
                            : (Item->Row() != I || Item->RowSpan() != 1))
                    continue;
                const TRectF& M = C->Margins()->Rect();
                Widest = std::max(Widest, Columns ? C->Width() + M.Left + M.Right : C->Height() + M.Top + M.Bottom);
            }
            Edges[I + 1] = Widest;
            Fixed += Widest;
            break;
        }
        }
    }
    const double Spare = std::max(0.0, double(Length) - Fixed);
    for (int32_t I = 0; I < N; ++I) {
        const TGridCellItem* Cell = Cells->Items(I);
        if (Cell->SizeStyle() == TGridSizeStyle::Percent)
            Edges[I + 1] = PercentTotal > 0 ? float(Spare * std::max(0.0, Cell->Value()) / PercentTotal) : 0.0f;
    }
    Edges[0] = Start;
    for (int32_t I = 0; I < N; ++I)
        Edges[I + 1] += Edges[I];
}

void TGridPanelLayout::ComputeEdges(std::vector<float>& ColumnEdges, std::vector<float>& RowEdges) const
{
    const TRectF Area = Padding()->PaddingRect(LocalRect());
    ComputeAxisEdges(FColumnCollection.get(), true, Area.Left, Area.Width(), ColumnEdges);
    ComputeAxisEdges(FRowCollection.get(), false, Area.Top, Area.Height(), RowEdges);
}

TRectF TGridPanelLayout::CellRect(int32_t AColumn, int32_t ARow) const
{
    if (AColumn < 0 || ARow < 0 || AColumn >= FColumnCollection->Count() || ARow >= FRowCollection->Count())
        return {};
    std::vector<float> Columns;
    std::vector<float> Rows;
    ComputeEdges(Columns, Rows);
    return TRectF(Columns[AColumn], Rows[ARow], Columns[AColumn + 1], Rows[ARow + 1]);
}

void TGridPanelLayout::PlaceControl(TControl* AControl, const TRectF& Cell) const
{
    const TRectF Box = AControl->Margins()->PaddingRect(Cell);
    float X = 0;
    float Y = 0;
    float W = AControl->Width();
    float H = AControl->Height();
    switch (AControl->Align()) {
    case TAlignLayout::Client:
    case TAlignLayout::Contents:
        FitSpan(true, true, Box.Left, Box.Width(), X, W);
        FitSpan(true, true, Box.Top, Box.Height(), Y, H);
        break;
    case TAlignLayout::Center:
        FitSpan(false, false, Box.Left, Box.Width(), X, W);
        FitSpan(false, false, Box.Top, Box.Height(), Y, H);
        break;
    default: {
        const TAnchors A = AControl->Anchors();
        FitSpan(A.testFlag(akLeft), A.testFlag(akRight), Box.Left, Box.Width(), X, W);
        FitSpan(A.testFlag(akTop), A.testFlag(akBottom), Box.Top, Box.Height(), Y, H);
        break;
    }
    }
    // Placed as the alignment pass places: the move itself asks the layout for no second pass.
    PlaceChild(AControl, X, Y, W, H);
}

bool TGridPanelLayout::PlaceControls(const TLiveGuard<TGridPanelLayout>& Guard)
{
    ComputeEdges(FColumnEdges, FRowEdges);
    const int32_t Columns = FColumnCollection->Count();
    const int32_t Rows = FRowCollection->Count();
    int32_t I = 0;
    while (I < FControlCollection->Count()) {
        TGridControlItem* Item = FControlCollection->Items(I);
        TControl* C = Item->Control();
        if (!C || !C->Visible() || Item->Column() < 0 || Item->Row() < 0 || Item->Column() >= Columns
            || Item->Row() >= Rows) {
            ++I;
            continue;
        }
        const int32_t Right = SpanEnd(Item->Column(), Item->ColumnSpan(), Columns);
        const int32_t Bottom = SpanEnd(Item->Row(), Item->RowSpan(), Rows);
        TLiveGuard<TGridControlItem> ItemGuard(Item);
        PlaceControl(
            C, TRectF(FColumnEdges[Item->Column()], FRowEdges[Item->Row()], FColumnEdges[Right], FRowEdges[Bottom]));
        if (!Guard)
            return false;
        // A control that freed itself took its item along, and the next item slid into its place;
        // one whose handler moved the items goes on after its own.
        if (!ItemGuard)
            continue;
        if (I < FControlCollection->Count() && FControlCollection->Items(I) == Item)
            ++I;
        else if (Item->Collection() == FControlCollection.get())
            I = Item->Index() + 1;
    }
    return true;
}

void TGridPanelLayout::DoRealign()
{
    if (!FControlCollection)
        return;
    // A child's handler may free the layout, or resize a child so that an Auto column or row must
    // follow it: the pass runs once more for a realign asked for while it ran, as the alignment
    // pass does.
    TLiveGuard<TGridPanelLayout> Guard(this);
    TRealignPassScope Pass(this);
    if (PlaceControls(Guard) && Pass.TakeRequest() && !ComponentState().testFlag(csDestroying))
        PlaceControls(Guard);
}

} // namespace fw

#include "moc_GridPanelLayout.cpp"
