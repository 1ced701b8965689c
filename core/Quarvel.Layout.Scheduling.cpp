// TQuarvelLayout: every path to a pass (refresh, update, realign, resize, a child's resize, the
// framework's notifications, the timer) with its guards, and the two signatures that skip work a
// pass would find already done.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/Actions.h"
#include "framework/Clock.h"
#include "framework/CrossCast.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

#include <cmath>

namespace Quarvel {

namespace {

// S may hold several bits joined with |, and one match is enough: with csLoading | csDestroying, a
// component that is only loading already gives true.
bool HasState(const fw::TComponent* C, fw::TComponentState S)
{
    return (C->ComponentState() & S) != fw::TComponentState();
}

const fw::TComponentState LoadingReadingWriting = fw::TComponentState(fw::csLoading) | fw::csReading | fw::csWriting;

} // namespace

// ---------------------------------------------------------------- signatures

uint64_t TQuarvelLayout::ComputeFixedSignature()
{
    // The digest of everything a class application reads. CanSkipFixedPass compares it with the
    // last record, and RecordFixedPass takes it again after a pass to see whether the pass changed
    // anything. A new property that influences the children's bounds has to be mixed in here, or a
    // pass within the same entry could be skipped after that property changed.
    TSigMixer S;
    S.Float(Width());
    S.Float(Height());
    S.Float(Padding()->Left());
    S.Float(Padding()->Top());
    S.Float(Padding()->Right());
    S.Float(Padding()->Bottom());
    // The form's client size counts besides the grid's own, so a form that changes size while the
    // grid keeps its bounds still gives a different input. Under a root that is not a form,
    // nothing is mixed here.
    if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root())) {
        S.Float(Form->ClientWidth());
        S.Float(Form->ClientHeight());
    }
    S.Int(FGridColumns);
    S.Float(FGutterWidth);
    S.Float(FSpacingUnit);
    S.Float(FRowSpacing);
    S.Bool(FEqualRowHeights);
    S.Bool(FAutoHeight);
    S.Float(FMaxWidth);
    S.Int(FDefaultColumnsXS);
    S.Int(FDefaultColumnsSM);
    S.Int(FDefaultColumnsMD);
    S.Int(FDefaultColumnsLG);
    S.Int(FDefaultColumnsXL);
    S.Int(FMinimumControlWidth);
    S.Float(FDefaultControlHeight);
    S.Bool(FForceDefaultHeight);
    S.Bool(FSetParentHeight);
    S.Float(FOffsetTop);
    S.Float(FOffsetBottom);
    S.Bool(Visible());
    if (FQuarvelCSS)
        S.Classes(*FQuarvelCSS);
    // Has to come before the loop below: this call either rebuilds TextChildren or confirms that
    // the list still belongs to the current children. The texts themselves stay out of the stored
    // children's value and are mixed in on top of it.
    S.Mix(ChildrenFixedSignature());
    // A text can change without a word to anyone: it is read every time.
    for (fw::TControl* C : std::as_const(FPassMemo->FChildrenSig.TextChildren)) {
        const TLayoutClassFacts Facts = LayoutClassFactsOf(C);
        if (Facts.Caption)
            S.Str(fw::CachedCrossCast<fw::ICaption>(C)->GetText());
        if (Facts.AdvancedHTMLLabel)
            S.Str(HTMLLabelSource(C));
    }
    return S.H;
}

// Folds each child's identity, visibility, bounds, margins, index and classes into one value and
// keeps it in FPassMemo. The stored value is keyed by cascade generation and layout input stamp,
// so a new entry or a changed input leads to a new walk. In the designer it is computed afresh
// every time.
uint64_t TQuarvelLayout::ChildrenFixedSignature()
{
    // Within one layout entry the children's part stands while nothing a layout reads of them
    // has changed since.
    const bool Reusable = CascadeDepth() > 0 && FPassMemo->FChildrenSig.Generation == CascadeGeneration()
        && FPassMemo->FChildrenSig.Stamp == fw::LayoutInputStamp() && !ComponentState().testFlag(fw::csDesigning);
    if (Reusable)
        return FPassMemo->FChildrenSig.Value;
    // The list is refilled along with the value, so it is emptied first; otherwise it would keep
    // pointers to controls that are no longer children and name the remaining ones twice.
    FPassMemo->FChildrenSig.TextChildren.clear();
    TSigMixer S;
    const QList<fw::TControl*>& Kids = Controls();
    const TPassPrefetch Prefetch(Kids);
    for (qsizetype I = 0; I < Kids.size(); ++I) {
        Prefetch.At(I);
        fw::TControl* C = Kids[I];
        // The pointer makes the identity and order of the children count: two children of equal
        // size and place that swap their positions in Controls() still change the input.
        S.Ptr(C);
        S.Bool(C->Visible());
        S.Float(C->Position()->X());
        S.Float(C->Position()->Y());
        S.Float(C->Width());
        S.Float(C->Height());
        S.Float(C->Margins()->Left());
        S.Float(C->Margins()->Top());
        S.Float(C->Margins()->Right());
        S.Float(C->Margins()->Bottom());
        if (const TQuarvelControlData* Data = GetControlData(C))
            S.Int(Data->LayoutIndex);
        const TLayoutClassFacts Facts = LayoutClassFactsOf(C);
        if (Facts.Caption || Facts.AdvancedHTMLLabel)
            FPassMemo->FChildrenSig.TextChildren.append(C);
        if (TQuarvelCSS* CSS = FindControlCSS(C))
            S.Classes(*CSS);
    }
    // Looking the class objects up may have made some: the stamp after it is the one that holds.
    FPassMemo->FChildrenSig.Value = S.H;
    FPassMemo->FChildrenSig.Stamp = fw::LayoutInputStamp();
    FPassMemo->FChildrenSig.Generation = CascadeGeneration();
    return S.H;
}

// True when the signature just taken equals the one recorded in this same generation. It leaves
// FFixedWithGrid aside: after UpdatePass has recorded S without a grid pass,
// CanSkipFixedPass(true) says no but hands out S, this says yes, and RefreshLayoutCore leaves out
// the classes while still running the grid pass and the realign.
bool TQuarvelLayout::ApplicationAtRest(const std::optional<uint64_t>& Known) const
{
    return Known && FPassMemo->FFixedGen == CascadeGeneration() && *Known == FPassMemo->FFixedSig;
}

// Answers whether a recorded pass in this entry already left the grid exactly as it is now. The
// cheap tests come first, and when one of them refuses, Signature stays as the caller passed it,
// which is empty for the callers here. An FFixedGen of 0 means that there is no record. WithGrid
// also demands that the recorded state had its grid pass.
bool TQuarvelLayout::CanSkipFixedPass(bool WithGrid, std::optional<uint64_t>& Signature)
{
    if (CascadeDepth() == 0 || FPassMemo->FFixedGen == 0 || FPassMemo->FFixedGen != CascadeGeneration())
        return false;
    if (ComponentState().testFlag(fw::csDesigning))
        return false;
    // Taken also when the record lacks the pass: the caller may still skip the application.
    Signature = ComputeFixedSignature();
    return *Signature == FPassMemo->FFixedSig && (!WithGrid || FPassMemo->FFixedWithGrid);
}

// Spares a second walk when CanSkipFixedPass has already taken the signature. When it left early,
// the value is computed here, because RecordFixedPass needs the state from before the pass.
uint64_t TQuarvelLayout::FixedSignatureOr(const std::optional<uint64_t>& Known)
{
    return Known ? *Known : ComputeFixedSignature();
}

// Signature is the state before the pass, and it is compared with the state after it. Only a pass
// that left everything as it found it is recorded, so a pass that moved a child is followed by
// another full one when asked again, until one changes nothing.
void TQuarvelLayout::RecordFixedPass(uint64_t Signature, bool WithGrid)
{
    if (CascadeDepth() == 0 || ComponentState().testFlag(fw::csDesigning) || ComputeFixedSignature() != Signature) {
        FPassMemo->FFixedGen = 0; // The pass changed something: no record.
        return;
    }
    // A later pass without the grid must not wipe out what an earlier one achieved. With a record
    // of generation 7, signature S and FFixedWithGrid true, a call with (S, false) in generation 7
    // finds none of the three conditions true and leaves the flag standing. After a reset of
    // FFixedGen to 0, the flag is taken from the argument.
    if (FPassMemo->FFixedGen != CascadeGeneration() || FPassMemo->FFixedSig != Signature || !FPassMemo->FFixedWithGrid)
        FPassMemo->FFixedWithGrid = WithGrid;
    FPassMemo->FFixedSig = Signature;
    FPassMemo->FFixedGen = CascadeGeneration();
}

// The digest of what the framework's own alignment reads: the grid's size and padding, and the
// children that are aligned or anchored away from the default. HasAligned tells the caller whether
// such a child exists; if not, the returned value is of no use to it.
uint64_t TQuarvelLayout::ComputeAlignSignature(bool& HasAligned) const
{
    HasAligned = false;
    if (!HasAlignedChildren())
        return 1;
    TSigMixer S;
    S.RawFloat(Width());
    S.RawFloat(Height());
    S.RawFloat(Padding()->Left());
    S.RawFloat(Padding()->Top());
    S.RawFloat(Padding()->Right());
    S.RawFloat(Padding()->Bottom());
    for (fw::TControl* C : Controls()) {
        // Children placed by the grid alone are left out, so moving one of them does not cause
        // another framework realign.
        if (C->Align() == fw::TAlignLayout::None && C->Anchors() == fw::AnchorAlignNone)
            continue;
        HasAligned = true;
        S.Ptr(C);
        S.Int(int32_t(C->Align()));
        S.Int(int32_t(C->Anchors().toInt()));
        S.Bool(C->Visible());
        S.Bool(C->ComponentState().testFlag(fw::csLoading));
        S.RawFloat(C->Position()->X());
        S.RawFloat(C->Position()->Y());
        S.RawFloat(C->Width());
        S.RawFloat(C->Height());
        S.RawFloat(C->Margins()->Left());
        S.RawFloat(C->Margins()->Top());
        S.RawFloat(C->Margins()->Right());
        S.RawFloat(C->Margins()->Bottom());
        S.RawFloat(C->Scale()->X());
        S.RawFloat(C->Scale()->Y());
    }
    // Zero is kept free to mean "no signature", which RealignIfChanged tests for, so a digest that
    // happens to be 0 is turned into 1.
    return S.H == 0 ? 1 : S.H;
}

// Runs the framework's realign unless the last one, with the same input, is known to have changed
// nothing. Without aligned children, or while designing, loading or destroying, it runs without
// comparison.
void TQuarvelLayout::RealignIfChanged()
{
    if (!HasState(this, fw::TComponentState(fw::csDesigning) | fw::csLoading | fw::csDestroying)) {
        bool HasAligned = false;
        const uint64_t Sig = ComputeAlignSignature(HasAligned);
        if (HasAligned) {
            if (FPassMemo->FAlignSigValid && Sig != 0 && Sig == FPassMemo->FAlignSig)
                return;
            fw::TRectangle::DoRealign();
            FPassMemo->FAlignSig = Sig;
            bool Dummy = false;
            // The signature is taken again after the realign and counts as valid only if it is
            // still the same. If the realign moved an aligned child, the two differ and the next
            // call realigns once more, until the bounds have settled.
            FPassMemo->FAlignSigValid = Sig != 0 && Sig == ComputeAlignSignature(Dummy);
            return;
        }
    }
    // The realign below is not measured, so an older signature must not be matched against later.
    FPassMemo->FAlignSigValid = false;
    fw::TRectangle::DoRealign();
}

// ---------------------------------------------------------------- the framework's updates

bool TQuarvelLayout::DeferWhileFrameworkUpdating()
{
    // Between BeginUpdate and EndUpdate nothing is laid out; asking the framework to realign
    // notes the debt, and EndUpdate's realign pays it once.
    if (!IsUpdating())
        return false;
    // The flag stands until DoRealign runs outside an update, so ten requests between BeginUpdate
    // and EndUpdate end in one refresh. The return value true tells the caller to leave without a
    // pass of its own.
    FPassOwedAfterUpdate = true;
    Realign();
    return true;
}

// Climbs through the whole parent chain, so plain containers between two grids do not hide a
// refreshing grid further up.
bool TQuarvelLayout::AncestorRefreshing() const
{
    for (fw::TFmxObject* P = Parent(); P; P = P->Parent())
        if (auto* L = dynamic_cast<TQuarvelLayout*>(P); L && L->FRefreshingLayout)
            return true;
    return false;
}

// ---------------------------------------------------------------- refresh and update

void TQuarvelLayout::RefreshLayout()
{
    const TLayoutCascadeScope Cascade;
    RefreshLayoutCore();
}

void TQuarvelLayout::RefreshLayoutCore()
{
    // Refuses a refresh inside a refresh or a grid pass, and before the grid has finished loading.
    // These requests are dropped here without being noted as owed.
    if (FRefreshingLayout || FPerformingGridLayout || FInAfterConstruction || !FInitialLoadComplete
        || HasState(this, fw::TComponentState(fw::csDestroying) | fw::csLoading))
        return;
    if (Owner() && Owner()->ComponentState().testFlag(fw::csLoading))
        return;
    if (AncestorRefreshing())
        return;
    // Stands ahead of the FUpdating, FResizing and FMouseInteracting test, so the list of valid
    // controls is marked stale after a structure change even when that test refuses the refresh.
    if (FPassMemo->FValidControlsStamp != fw::LayoutStructureStamp())
        FPassMemo->FValidControlsCacheValid = false;
    if (FUpdating || FResizing || FMouseInteracting)
        return;
    if (DeferWhileFrameworkUpdating())
        return;
    // While the components of a read are getting their Loaded calls, each would ask again.
    if (fw::InLoadedCalls()) {
        OweLayoutWork(OwesRefresh);
        return;
    }
    // Cleared before the work starts, since this refresh is what was owed; a debt noted from here
    // on is not wiped out by it.
    FOwedWork &= ~(OwesRefresh | OwesPass);
    // Applying classes, sizing children and realigning can run handlers that free the grid. Guard
    // turns false then, which is why it is tested after each such step before a member is touched
    // again.
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    {
        fw::TFlagScope Refreshing(FRefreshingLayout, true, Guard);
        if (ComponentState().testFlag(fw::csDesigning)) {
            if (!IsDesignerActivelyResizing()) {
                for (fw::TControl* C : QList<fw::TControl*>(ValidControls())) {
                    if (C->ComponentState().testFlag(fw::csDestroying))
                        continue;
                    // One child whose classes cannot be applied must not keep the others in the
                    // designer from getting theirs.
                    try {
                        ApplyQuarvelToControl(C);
                    } catch (const std::exception&) {
                    }
                    if (!Guard)
                        return;
                }
            }
            PerformGridLayout();
            if (!Guard)
                return;
            InvalidateRect(LocalRect());
            Redraw();
            Realign();
            if (!Guard)
                return;
            if (fw::TControl* P = ParentControl())
                P->InvalidateRect(P->LocalRect());
        } else if (std::optional<uint64_t> Known; !CanSkipFixedPass(true, Known)) {
            // Taken before anything is applied, since RecordFixedPass compares this state with the
            // one after the realign.
            const uint64_t S = FixedSignatureOr(Known);
            // The count from before lets the record tell whether the grid pass took place, as
            // PerformGridLayout may refuse. If it stood at 4 and is 5 at the end, the record says
            // "with grid"; if it is still 4, only the classes are on record.
            const uint32_t P = FGridPasses;
            // An application earlier in this entry found the children exactly as they are now and
            // changed nothing: applying the classes again would change nothing either.
            if (!ApplicationAtRest(Known)) {
                const TRedrawBatch Batch(this);
                const QList<fw::TControl*> Valid = ValidControls();
                const TPassPrefetch Prefetch(Valid);
                for (qsizetype I = 0; I < Valid.size() && Guard; ++I) {
                    Prefetch.At(I);
                    ApplyQuarvelToControl(Valid[I]);
                }
            }
            if (!Guard)
                return;
            PerformGridLayout();
            if (!Guard)
                return;
            Realign();
            if (!Guard)
                return;
            RecordFixedPass(S, FGridPasses != P);
        }
        // Reached after the designer's branch, after a full pass and after a skipped one alike, so
        // the parent grid hears of the refresh in all three cases, provided it is not busy with a
        // pass itself.
        if (!Guard)
            return;
        // The parent refreshes once the entry ends, after every child that asks it to.
        if (auto* ParentLayout = dynamic_cast<TQuarvelLayout*>(Parent()); ParentLayout
            && !ComponentState().testFlag(fw::csLoading) && !ParentLayout->FRefreshingLayout
            && !ParentLayout->FPerformingGridLayout)
            ParentLayout->OweLayoutWork(OwesRefresh);
    }
}

void TQuarvelLayout::UpdateLayout()
{
    if (FUpdating)
        return;
    const TLayoutCascadeScope Cascade;
    UpdatePass();
}

// Applies the classes to the visible children of this grid without laying out the grid. Callers
// hold a TLayoutCascadeScope around it: at cascade depth 0 CanSkipFixedPass skips nothing and
// RecordFixedPass keeps no record.
void TQuarvelLayout::UpdatePass()
{
    std::optional<uint64_t> Known;
    if (FUpdating || FMouseInteracting || CanSkipFixedPass(false, Known))
        return;
    if (DeferWhileFrameworkUpdating())
        return;
    const uint64_t S = FixedSignatureOr(Known);
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    {
        fw::TFlagScope Updating(FUpdating, true, Guard);
        {
            const TRedrawBatch Batch(this);
            const QList<fw::TControl*> Kids = Controls();
            // Walks backwards over a local copy, so a handler that adds or removes children does
            // not shift the indices under the loop.
            for (qsizetype I = Kids.size() - 1; I >= 0 && Guard; --I) {
                fw::TControl* C = Kids[I];
                if (C->Visible() && IsOwnLayoutChild(C))
                    ApplyQuarvelToControl(C);
            }
        }
        if (!Guard)
            return;
        // The pass refuses to run under FUpdating, so this asks for it in vain; a nested grid is
        // laid out by the resize its parent's pass gives it.
        PerformGridLayout();
        if (!Guard)
            return;
        InvalidateRect(LocalRect());
    }
    if (Guard)
        RecordFixedPass(S, false);
}

// ---------------------------------------------------------------- realign and resize

void TQuarvelLayout::DoRealign()
{
    // A child that the pass is sizing asks its parent to realign; the pass owns the children's
    // bounds, so such requests are refused, as the framework refuses them during its own passes.
    if (FPerformingGridLayout)
        return;
    const TLayoutCascadeScope Cascade;
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    DoRealignLayout();
    // The realign that EndUpdate runs pays the pass that was refused while updating, once.
    if (Guard && FPassOwedAfterUpdate && !IsUpdating()) {
        // Reset before the pass is run: RefreshLayout realigns in turn, and with the flag still
        // set that realign would pay the same debt again.
        FPassOwedAfterUpdate = false;
        // Before the initial load is complete RefreshLayoutCore returns at once, so the grid pass
        // is called directly.
        if (FInitialLoadComplete)
            RefreshLayout();
        else
            PerformGridLayout();
    }
}

void TQuarvelLayout::AdjustChildEditAndButtonHeights()
{
    // An earlier walk under this structure stamp found neither an edit nor an advanced button, so
    // there is nothing to look at until the stamp changes.
    if (FPassMemo->FNoHeightKeptChildrenStamp == fw::LayoutStructureStamp())
        return;
    const uint64_t Stamp = fw::LayoutStructureStamp();
    bool Found = false;
    // A child's new height runs its resize handlers, which may free the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const QList<fw::TControl*> Kids = Controls();
    for (qsizetype I = Kids.size() - 1; I >= 0; --I) {
        if (!Guard)
            return;
        fw::TControl* C = Kids[I];
        const TLayoutClassFacts Facts = LayoutClassFactsOf(C);
        // An advanced button counts as found even when TakesOverButtons() is false at the moment;
        // otherwise the walk would be left out later, when the grid does take buttons over.
        Found = Found || Facts.QuarvelEdit || Facts.AdvancedButton;
        if (Facts.QuarvelEdit) {
            const float H = GetControlDefaultHeight(C);
            // Differences of up to 1 are left alone: with a default of 36, a height of 36.8 stays
            // and 38 is set to 36. This keeps small deviations from setting off resize handlers on
            // every realign.
            if (std::abs(H - C->Height()) > 1)
                C->SetHeight(H);
        } else if (Facts.AdvancedButton && TakesOverButtons()) {
            StopButtonMaintainingIntrinsicHeight(C);
            const float H = GetControlDefaultHeight(C);
            if (std::abs(H - C->Height()) > 1)
                C->SetHeight(H);
            if (!Guard)
                return;
            // The list holds each button once, so repeated realigns do not enter it or watch it
            // again.
            if (!FLayoutControlledButtons.contains(C)) {
                FLayoutControlledButtons.append(C);
                WatchControl(C);
            }
        }
    }
    if (!Found)
        FPassMemo->FNoHeightKeptChildrenStamp = Stamp;
}

void TQuarvelLayout::DoRealignLayout()
{
    // A busy or still loading grid gets only the framework's alignment; no classes are applied and
    // no heights are corrected.
    if (FUpdating || FResizing || FMouseInteracting || HasState(this, LoadingReadingWriting) || !FInitialLoadComplete) {
        RealignIfChanged();
        return;
    }
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    AdjustChildEditAndButtonHeights();
    if (!Guard)
        return;
    if (ComponentState().testFlag(fw::csDesigning)) {
        CheckControlVisibility();
        if (Guard && !IsDesignerActivelyResizing() && !FUpdating) {
            fw::TFlagScope Updating(FUpdating, true, Guard);
            ApplyLayoutPadding();
            FChildRecords->ClearAllPulled();
            const QList<fw::TControl*> List = ValidControls();
            for (qsizetype I = 0; I < List.size() && Guard; ++I)
                ApplyQuarvelToControl(List[I]);
        }
    } else if (std::optional<uint64_t> Known;
               !ComponentState().testFlag(fw::csLoading) && !CanSkipFixedPass(false, Known)) {
        // Has to precede ApplyLayoutPadding, because the padding is part of the signature. If this
        // pass changes the padding, the values before and after differ and the pass is not
        // recorded.
        const uint64_t S = FixedSignatureOr(Known);
        ++FApplyRuns;
        {
            fw::TFlagScope Updating(FUpdating, true, Guard);
            ApplyLayoutPadding();
            FChildRecords->ClearAllPulled();
            {
                const TRedrawBatch Batch(this);
                const QList<fw::TControl*> Kids = Controls();
                const TPassPrefetch Prefetch(Kids, -1);
                for (qsizetype I = Kids.size() - 1; I >= 0 && Guard; --I) {
                    Prefetch.At(I);
                    if (Kids[I]->Visible())
                        ApplyQuarvelToControl(Kids[I]);
                }
            }
            if (!Guard)
                return;
            // Under FUpdating the pass refuses to run: a realign re-applies classes only.
            PerformGridLayout();
            if (!Guard)
                return;
            ApplyMaxWidth();
        }
        if (!Guard)
            return;
        RecordFixedPass(S, false);
    }
    // Comes last, also after a skipped application: the classes may have changed sizes and
    // margins, which the alignment signature reads.
    if (Guard)
        RealignIfChanged();
}

void TQuarvelLayout::Resize()
{
    const TLayoutCascadeScope Cascade;
    HandleLayoutResize();
}

void TQuarvelLayout::ResizeAndRealign()
{
    // The realign after the grid's own resize is part of the same layout entry: it finds the
    // classes the resize's passes applied still in place instead of applying them once more.
    const TLayoutCascadeScope Cascade;
    fw::TRectangle::ResizeAndRealign();
}

void TQuarvelLayout::HandleLayoutResize()
{
    // The refresh lays the grid out itself, so a resize it causes gets the framework's part only.
    if (FRefreshingLayout) {
        fw::TRectangle::Resize();
        return;
    }
    if (ComponentState().testFlag(fw::csDesigning)) {
        UpdateDesignerActivity();
        CheckControlVisibility();
        SyncDesignModeBreakpoints();
    }
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    {
        // FResizing covers just the framework's resize: a refresh asked for by a handler in there
        // is refused by RefreshLayoutCore. It must be off again before the end of this method,
        // where RefreshLayout is called for real.
        fw::TFlagScope Resizing(FResizing, true, Guard);
        ResetViewportHeightTracking();
        fw::TRectangle::Resize();
    }
    if (!Guard)
        return;
    PerformGridLayout();
    if (!Guard)
        return;
    if (ComponentState().testFlag(fw::csLoading) || FUpdating || FRefreshingLayout || !FInitialLoadComplete)
        return;
    // RefreshLayoutCore would refuse under a refreshing ancestor anyway; leaving here also saves
    // the realign. The grid pass for the new size has been asked for already.
    if (AncestorRefreshing())
        return;
    Realign();
    if (Guard)
        RefreshLayout();
}

void TQuarvelLayout::HandleChildResized(fw::TObject* Sender)
{
    // Read before Cascade opens below, so that it describes the entries open on arrival and not
    // this call's own.
    const bool Nested = DefersUpwardWork();
    const TLayoutCascadeScope Cascade;
    // Every child the pass resizes calls here: its class's facts, found by the type in its first
    // bytes, tell a control without the look at the meta-object a cast would take.
    const TLayoutClassFacts Facts = LayoutClassFactsOf(Sender);
    auto* Child = Facts.Control ? static_cast<fw::TControl*>(Sender) : nullptr;
    if (HasState(this, fw::TComponentState(fw::csDestroying) | LoadingReadingWriting) || !Child || FUpdating
        || FMouseInteracting || !FInitialLoadComplete)
        return;
    const bool Designing = ComponentState().testFlag(fw::csDesigning);
    if (Designing)
        UpdateDesignerActivity();
    if (Facts.QuarvelEdit) {
        const float H = GetControlDefaultHeight(Child);
        // Setting the height calls this handler again. If an edit of default height 36 is pulled
        // to 50, the difference of 14 sets it to 36, and the second call finds a difference of 0
        // and stops.
        if (std::abs(H - Child->Height()) > 1)
            Child->SetHeight(H);
        return;
    }
    // The size of a nested grid, or of a child in a grid that fits its own height, can affect the
    // whole layout; for other children a realign will do.
    const bool NeedsRefresh = Facts.Layout || FAutoHeight;
    if (Designing) {
        if (NeedsRefresh && !FUpdating && !IsDesignerActivelyResizing())
            RefreshLayout();
        return;
    }
    if (FUpdating)
        return;
    // A child resized by a pass further up or down: the refresh waits for the entry's end, unless
    // this grid is busy with one and would refuse it anyway.
    if (NeedsRefresh && Nested) {
        if (!FPerformingGridLayout && !FRefreshingLayout)
            OweLayoutWork(OwesRefresh);
    } else if (NeedsRefresh)
        RefreshLayout();
    else
        Realign();
}

// ---------------------------------------------------------------- notifications

void TQuarvelLayout::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation == fw::opRemove && AComponent == FDragOut)
        FDragOut = nullptr;
    auto* C = dynamic_cast<fw::TControl*>(AComponent);
    // The grid's own parts (its overlay, its timers) come and go without asking for passes.
    if (!C || C == FHighlightOverlay)
        return;
    const bool Designing = ComponentState().testFlag(fw::csDesigning);
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    if (Operation == fw::opInsert) {
        if (!Designing) {
            Realign();
            if (!Guard)
                return;
            InvalidateRect(LocalRect());
            if (fw::TControl* P = ParentControl())
                P->InvalidateRect(P->LocalRect());
            // Set regardless of whether the refresh below goes through. The pending mark stays for
            // ResumeLayout, or for the designer's timer tick, which run a pass for it and clear
            // it.
            FPendingLayoutUpdate = true;
            RefreshLayout();
            if (Guard && !FResizing)
                Redraw();
        } else {
            FPendingLayoutUpdate = true;
            RefreshLayout();
        }
        return;
    }
    if (C == FHighlightedControl)
        ClearHighlight();
    // Done before the loading and destroying test below, so the record of a removed control goes
    // even when no pass follows.
    FChildRecords->ClearState(C);
    if (!Designing) {
        if (HasState(this, fw::TComponentState(fw::csLoading) | fw::csDestroying))
            return;
        Realign();
        if (!Guard)
            return;
        InvalidateRect(LocalRect());
        if (fw::TControl* P = ParentControl())
            P->InvalidateRect(P->LocalRect());
        FPendingLayoutUpdate = true;
        RefreshLayout();
        if (Guard && FLayoutTimer && !FResizing) {
            // Switching the timer off and on starts the wait anew, so a row of removals leads to a
            // tick 50 ms after the last one. The handler stays the one that is installed.
            FLayoutTimer->SetInterval(50);
            FLayoutTimer->SetEnabled(false);
            FLayoutTimer->SetEnabled(true);
        }
    } else {
        FPendingLayoutUpdate = true;
        RefreshLayout();
    }
}

// ---------------------------------------------------------------- the layout timer

void TQuarvelLayout::RestartTimer(uint32_t Interval, void (TQuarvelLayout::*Handler)(fw::TObject*))
{
    if (!FLayoutTimer)
        return;
    // The timer is off while interval and handler are exchanged, and a full new interval starts at
    // the end. One timer serves all the tick methods, so installing one handler puts the one
    // before it out of action until it is installed again.
    FLayoutTimer->SetEnabled(false);
    FLayoutTimer->SetInterval(Interval);
    FLayoutTimer->SetOnTimer(fw::TNotifyEvent(this, Handler));
    FLayoutTimer->SetEnabled(true);
}

void TQuarvelLayout::LayoutTimerTick(fw::TObject*)
{
    if (ComponentState().testFlag(fw::csDestroying)) {
        FLayoutTimer->SetEnabled(false);
        return;
    }
    // What the tick watches (its children's visibility and the edits' heights) matters only to a
    // grid on screen: a hidden grid (a page not shown) parks its timer, and showing it runs the
    // watch again. The designer's pending update needs the tick in any case.
    if (!ParentedVisible() && !ComponentState().testFlag(fw::csDesigning)) {
        FLayoutTimer->SetEnabled(false);
        // Tells a timer stopped because the grid is hidden from one stopped by SuspendLayout;
        // ResumeParkedTimer restarts only the former.
        FTimerParked = true;
        return;
    }
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    try {
        if (!FUpdating) {
            const QList<fw::TControl*> List = ValidControls();
            for (qsizetype I = 0; I < List.size() && Guard; ++I) {
                fw::TControl* C = List[I];
                if (!LayoutClassFactsOf(C).QuarvelEdit)
                    continue;
                const float H = GetControlDefaultHeight(C);
                if (std::abs(H - C->Height()) > 1)
                    C->SetHeight(H);
            }
        }
        if (Guard)
            CheckControlVisibility();
        if (Guard && ComponentState().testFlag(fw::csDesigning)) {
            const uint32_t Now = uint32_t(fw::TClock::NowMs());
            // Unsigned subtraction stays right when the 32-bit millisecond count wraps: with
            // 4294967196 stored and Now at 100, the difference is 200, so the update still waits.
            if (uint32_t(Now - FDesignerActiveTime) >= 500 && FPendingLayoutUpdate && !FUpdating
                && !ComponentState().testFlag(fw::csDestroying)) {
                // Cleared before the passes, so a child inserted or removed while they run marks
                // the update again for a later tick.
                FPendingLayoutUpdate = false;
                {
                    const TLayoutCascadeScope Cascade;
                    // This applies the classes only, as the grid pass is refused under FUpdating;
                    // the RefreshLayout that follows brings the grid pass.
                    UpdatePass();
                }
                if (Guard)
                    RefreshLayout();
            }
        }
    } catch (const std::exception&) {
    }
    // Stands after the catch, so a tick that threw does not end the watch.
    if (Guard && !ComponentState().testFlag(fw::csDestroying) && FLayoutTimer)
        FLayoutTimer->SetEnabled(true);
}

void TQuarvelLayout::ResumeParkedTimer()
{
    // FTimerParked survives a refusal: if the grid itself is shown while an ancestor is still
    // hidden, the mark stays and the ancestor's later change starts the timer.
    if (!FTimerParked || !FLayoutTimer || !ParentedVisible() || ComponentState().testFlag(fw::csDestroying))
        return;
    FTimerParked = false;
    FLayoutTimer->SetEnabled(true);
}

void TQuarvelLayout::VisibleChanged()
{
    fw::TRectangle::VisibleChanged();
    ResumeParkedTimer();
}

void TQuarvelLayout::AncestorVisibleChanged(bool AVisible)
{
    // The base passes it on to the children first: grids inside this one resume their own ticks.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    fw::TRectangle::AncestorVisibleChanged(AVisible);
    if (Guard && AVisible)
        ResumeParkedTimer();
}

void TQuarvelLayout::MousePressTick(fw::TObject*)
{
    // Passes are allowed again from here on, while FRecentMouseInteraction stays set for another
    // 300 ms, until MouseSettleTick.
    FMouseInteracting = false;
    FLayoutTimer->SetEnabled(false);
    FLayoutTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelLayout::MouseSettleTick));
    FLayoutTimer->SetInterval(300);
    FLayoutTimer->SetEnabled(true);
}

void TQuarvelLayout::MouseSettleTick(fw::TObject*)
{
    FRecentMouseInteraction = false;
    // Back to the regular tick, so that the visibility watch and the edit height check go on.
    RestartTimer(100, &TQuarvelLayout::LayoutTimerTick);
}

void TQuarvelLayout::RemovalTick(fw::TObject*)
{
    FLayoutIndicesCorrupted = false;
    RestartTimer(100, &TQuarvelLayout::LayoutTimerTick);
}

// ---------------------------------------------------------------- other entries

void TQuarvelLayout::ForceRefresh()
{
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    // Lifts the three busy flags for the length of this call, since PerformGridLayout refuses to
    // run under FUpdating. No signature is consulted, so the classes are applied even if nothing
    // has changed.
    fw::TFlagScope Updating(FUpdating, false, Guard);
    fw::TFlagScope Resizing(FResizing, false, Guard);
    fw::TFlagScope Interacting(FMouseInteracting, false, Guard);
    const QList<fw::TControl*> List = ValidControls();
    for (qsizetype I = 0; I < List.size() && Guard; ++I) {
        try {
            ApplyQuarvelToControl(List[I]);
        } catch (const std::exception&) {
        }
    }
    if (!Guard)
        return;
    try {
        PerformGridLayout();
    } catch (const std::exception&) {
    }
    if (!Guard)
        return;
    InvalidateRect(LocalRect());
    if (fw::TControl* P = ParentControl())
        P->InvalidateRect(P->LocalRect());
    Realign();
}

void TQuarvelLayout::ApplyLayoutOnce()
{
    // Set for good and not just for this call, unlike in ForceRefresh: a grid that was suspended
    // accepts passes again afterwards.
    FUpdating = false;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    PerformGridLayout();
    if (Guard)
        InvalidateRect(LocalRect());
}

void TQuarvelLayout::SuspendLayout()
{
    // A plain flag and not a count: after two calls, a single ResumeLayout lifts the suspension.
    FUpdating = true;
    SetAllowDesignerResize(false);
    FTimerParked = false; // a suspended grid's timer stays stopped when it is shown
    if (FLayoutTimer)
        FLayoutTimer->SetEnabled(false);
}

void TQuarvelLayout::ResumeLayout()
{
    SetAllowDesignerResize(true);
    // Has to come before the grid pass, which would refuse under FUpdating.
    FUpdating = false;
    if (FPendingLayoutUpdate) {
        const fw::TLiveGuard<TQuarvelLayout> Guard(this);
        PerformGridLayout();
        if (Guard)
            FPendingLayoutUpdate = false;
    }
}

// FResizing and FMouseInteracting are not asked, so true here does not promise that RefreshLayout
// will go through.
bool TQuarvelLayout::IsLayoutOperationSafe() const
{
    if (FUpdating)
        return false;
    return !HasState(this, fw::TComponentState(fw::csDestroying) | LoadingReadingWriting) && FInitialLoadComplete;
}

void TQuarvelLayout::EnableResizeHandling()
{
    const QList<fw::TControl*> Kids = Controls();
    // The state tested is the grid's own: in the designer, or while it loads, reads or writes, no
    // child gets the handler, but ResumeLayout still follows.
    for (qsizetype I = Kids.size() - 1; I >= 0; --I)
        if (!HasState(this, fw::TComponentState(fw::csDesigning) | LoadingReadingWriting))
            Kids[I]->SetOnResized(fw::TNotifyEvent(this, &TQuarvelLayout::HandleChildResized));
    ResumeLayout();
}

void TQuarvelLayout::UpdateLayoutSafe()
{
    if (FUpdating || ComponentState().testFlag(fw::csDestroying))
        return;
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    fw::TFlagScope Updating(FUpdating, true, Guard);
    for (fw::TControl* C : QList<fw::TControl*>(ValidControls())) {
        if (!C->Visible())
            continue;
        WatchControl(C);
        // The record holds edges, not a size: a child at (10, 20) measuring 100 by 30 is stored as
        // 10, 20, 110, 50.
        FChildRecords->SetState(C,
            fw::TRectF(C->Position()->X(), C->Position()->Y(), C->Position()->X() + C->Width(),
                C->Position()->Y() + C->Height()));
    }
    PerformGridLayout(); // refused under FUpdating: the records are what this call leaves
    if (!Guard)
        return;
    ApplyMaxWidth();
}

bool TQuarvelLayout::IsDesignerActivelyResizing() const
{
    return ComponentState().testFlag(fw::csDesigning) && FResizing;
}

void TQuarvelLayout::ResetDesignerProtection()
{
    FLastSelectedControl = nullptr;
    FSelectionChangeTime = 0;
    FDesignerActiveTime = 0;
    FResizing = false;
    // Must be cleared before UpdateLayoutSafe, which returns at once while FUpdating is set.
    FUpdating = false;
    FPendingLayoutUpdate = false;
    if (IsDesignTime())
        UpdateLayoutSafe();
}

void TQuarvelLayout::UpdateDesignerActivity()
{
    // Frequency / 1000 is the number of ticks in a millisecond: at 10,000,000 ticks a second that
    // is 10,000, so a stamp of 50,000,000 becomes 5000 ms. The 32-bit value wraps after about 49.7
    // days.
    FDesignerActiveTime = uint32_t(fw::TStopwatch::GetTimeStamp() / (fw::TStopwatch::Frequency / 1000));
}

QString TQuarvelLayout::GetRefreshBlockingReason() const
{
    // Lists flags only. Loading, a refreshing ancestor or a framework update also stop
    // RefreshLayoutCore without showing up here. In the designer, a set FResizing yields two
    // entries, its own and IsDesignerActivelyResizing.
    QStringList R;
    if (FUpdating)
        R << QStringLiteral("FUpdating=True");
    if (FResizing)
        R << QStringLiteral("FResizing=True");
    if (FMouseInteracting)
        R << QStringLiteral("FMouseInteracting=True");
    if (ComponentState().testFlag(fw::csDesigning) && IsDesignerActivelyResizing())
        R << QStringLiteral("IsDesignerActivelyResizing=True");
    if (R.isEmpty())
        return QStringLiteral("No blocking conditions detected");
    return R.join(QStringLiteral(", "));
}

} // namespace Quarvel
