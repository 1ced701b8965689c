// TGridPassMemo: taking, checking and keeping the record of a grid's last pass.

#include "core/Quarvel.Layout.ClassFacts.h"
#include "core/Quarvel.Layout.Private.h"

#include "framework/Actions.h"
#include "framework/CrossCast.h"
#include "framework/Forms.h"

namespace Quarvel {

uint64_t TGridPassMemo::GridSignature(TQuarvelLayout& Grid)
{
    TSigMixer S;
    S.RawFloat(Grid.Width());
    S.RawFloat(Grid.Height());
    S.RawFloat(Grid.Padding()->Left());
    S.RawFloat(Grid.Padding()->Top());
    S.RawFloat(Grid.Padding()->Right());
    S.RawFloat(Grid.Padding()->Bottom());
    if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Grid.Root())) {
        S.RawFloat(Form->ClientWidth());
        S.RawFloat(Form->ClientHeight());
    }
    S.Int(Grid.FGridColumns);
    S.RawFloat(Grid.FGutterWidth);
    S.RawFloat(Grid.FSpacingUnit);
    S.RawFloat(Grid.FRowSpacing);
    S.Bool(Grid.FEqualRowHeights);
    S.Bool(Grid.FAutoHeight);
    S.RawFloat(Grid.FMaxWidth);
    S.Int(Grid.FDefaultColumnsXS);
    S.Int(Grid.FDefaultColumnsSM);
    S.Int(Grid.FDefaultColumnsMD);
    S.Int(Grid.FDefaultColumnsLG);
    S.Int(Grid.FDefaultColumnsXL);
    S.Int(Grid.FMinimumControlWidth);
    S.RawFloat(Grid.FDefaultControlHeight);
    S.Bool(Grid.FForceDefaultHeight);
    S.Bool(Grid.FSetParentHeight);
    S.RawFloat(Grid.FOffsetTop);
    S.RawFloat(Grid.FOffsetBottom);
    S.Bool(Grid.FLayoutBlocked);
    S.Bool(Grid.FMouseInteracting);
    S.Bool(Grid.FRecentMouseInteraction);
    S.Mix(Grid.FEvenRowColour);
    S.Mix(Grid.FOddRowColour);
    S.Bool(Grid.Visible());
    S.Mix(uint64_t(Grid.ComponentState().toInt()));
    S.Mix(uint64_t(Grid.FChildRecords->HeightRequestCount()));
    for (auto It = Grid.FBreakpoints.cbegin(); It != Grid.FBreakpoints.cend(); ++It) {
        S.Str(It.key());
        S.RawFloat(It.value());
    }
    if (Grid.FQuarvelCSS)
        S.Classes(*Grid.FQuarvelCSS);
    return S.H;
}

void TGridPassMemo::MixText(TSigMixer& S, fw::TControl* C)
{
    const TLayoutClassFacts Facts = LayoutClassFactsOf(C);
    if (Facts.Caption)
        S.Str(fw::CachedCrossCast<fw::ICaption>(C)->GetText());
    if (Facts.AdvancedHTMLLabel)
        S.Str(HTMLLabelSource(C));
}

uint64_t TGridPassMemo::TextsSignature() const
{
    TSigMixer S;
    for (fw::TControl* C : FTextChildren)
        MixText(S, C);
    return S.H;
}

void TGridPassMemo::NoteText(fw::TControl* Child)
{
    FTextChildren.push_back(Child);
    MixText(FTextsAtBegin, Child);
}

void TGridPassMemo::BeginPass(TQuarvelLayout& Grid)
{
    FValid = false;
    FPlaced.clear();
    FWidthReads.clear();
    FTextChildren.clear();
    FTextsAtBegin = TSigMixer();
    // A pass that is not nested in a layout entry ends it: no second pass could use the record.
    // A grid that reports its height or places pulled children reaches beyond its own children.
    FSpoilt = TQuarvelLayout::CascadeDepth() < 2 || Grid.IsDesignTime() || Grid.FAutoHeight || Grid.FSetParentHeight
        || Grid.FChildRecords->AnyPulled();
    if (FSpoilt)
        return;
    FShapeAtBegin = fw::LayoutShapeStamp();
    FGridSig = GridSignature(Grid);
}

void TGridPassMemo::EndPass(TQuarvelLayout& Grid)
{
    // The shape stamp stands while no child came or went or changed its visibility, height,
    // margins or classes; so every child the record names still lives.
    if (FSpoilt || fw::LayoutShapeStamp() != FShapeAtBegin || Grid.FChildRecords->AnyPulled()
        || GridSignature(Grid) != FGridSig)
        return;
    for (const TWidthRead& Read : FWidthReads)
        if (std::bit_cast<uint32_t>(Read.Child->Width()) != std::bit_cast<uint32_t>(Read.Width))
            return;
    FTextsSig = TextsSignature();
    if (FTextsSig != FTextsAtBegin.H)
        return;
    FValid = true;
    FGeneration = TQuarvelLayout::CascadeGeneration();
    FInputStamp = fw::LayoutInputStamp();
}
bool TGridPassMemo::Repeats(TQuarvelLayout& Grid) const
{
    // The stamp first: while it stands, every child the record names still lives.
    return FValid && FInputStamp == fw::LayoutInputStamp() && FGeneration == TQuarvelLayout::CascadeGeneration()
        && !Grid.FChildRecords->AnyPulled() && !Grid.IsDesignTime() && GridSignature(Grid) == FGridSig
        && TextsSignature() == FTextsSig;
}

} // namespace Quarvel
