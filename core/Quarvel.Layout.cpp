// TQuarvelLayout: published properties, creation, loading and destruction, the style-controller
// link and the breakpoint queries.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Breakpoints.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

namespace Quarvel {

// Carries a grid from construction through loading to destruction, and turns property changes into
// layout passes or redraws. The constructor makes the timer, the class object and the shared
// handlers; Loaded then orders the children, applies their classes and runs the first passes. Many
// setters store their value and leave the pass to Loaded while the form stream is still being
// read. Redraws go out at once or, inside a TRedrawBatch, are owed and paid when the outermost
// batch ends. The destructor cuts every link that could still call into the grid.
void RegisterLayoutClasses()
{
    static const bool Done = [] {
        fw::RegisterFrameworkClasses();
        fw::RegisterEventType<TAutoHeightEvent>();
        fw::RegisterClass<TQuarvelLayout>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- lifecycle

TQuarvelLayout::TQuarvelLayout(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , FChildRecords(std::make_unique<TGridChildRecords>())
    , FPassMemo(std::make_unique<TGridPassMemo>())
{
    // The hook serves all grids, so the static makes the first grid constructed install it, once
    // per process.
    static const bool Hooked = (fw::AddLoadedCallsEndHook(&TQuarvelLayout::DrainAfterLoadedCalls), true);
    (void)Hooked;
    HTManager = std::make_unique<THitTestManager>();
    FCSSChangeHandler = fw::TNotifyEvent(this, &TQuarvelLayout::HandleChildCSSChange);
    FChildResizedHandler = fw::TNotifyEvent(this, &TQuarvelLayout::HandleChildResized);
    SetOnMouseEnter(fw::TNotifyEvent(this, &TQuarvelLayout::LayoutMouseEnter));
    SetOnMouseLeave(fw::TNotifyEvent(this, &TQuarvelLayout::LayoutMouseLeave));
    // A grid dropped on a form in the designer is transparent; one made in code keeps the
    // rectangle's stock look.
    if (ComponentState().testFlag(fw::csDesigning) && !ComponentState().testFlag(fw::csLoading)) {
        Fill()->SetColor(0);
        Stroke()->SetColor(0);
    }
    SetXRadius(0);
    SetYRadius(0);
    ClearHighlight();

    // Maps each size-class name to its minimum width; IsBreakpointActive compares names through
    // this table.
    for (int32_t I = 0; I < BreakpointCount; ++I)
        FBreakpoints.insert(BreakpointName(I), BreakpointMinWidths[I]);

    // The grid owns the timer as a component, yet the destructor stops and frees it early so that
    // no tick reaches a half-destroyed grid.
    FLayoutTimer = new fw::TTimer(this);
    FLayoutTimer->SetInterval(100);
    FLayoutTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelLayout::LayoutTimerTick));
    FLayoutTimer->SetEnabled(true);

    FQuarvelCSS = new TQuarvelCSS(this);
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelLayout::HandleChildCSSChange));
    FOriginalFormWidth = 0;
    CreateDesignContextMenu();
}

void TQuarvelLayout::AfterConstruction()
{
    // The flag is true exactly while the inherited call runs, and is cleared on the exception path
    // as well so that it cannot stick.
    FInAfterConstruction = true;
    try {
        fw::TRectangle::AfterConstruction();
    } catch (...) {
        FInAfterConstruction = false;
        throw;
    }
    FInAfterConstruction = false;
}

TQuarvelLayout::~TQuarvelLayout()
{
    // Whoever set this pointer learns through it that the grid is gone; the flag itself lives
    // outside the grid.
    if (FDestroyedFlag)
        *FDestroyedFlag = true;
    // Unsubscribing takes a freshly built handler, so it is matched by object and method and need
    // not be the instance that was subscribed.
    if (FStyleController)
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelLayout::ApplyStyleControllerColors));
    FStyleController = nullptr;

    // Children may outlive this grid's handlers for a moment (the framework frees them after the
    // grid's own destructor): nothing of theirs may still point here.
    const fw::TNotifyEvent Own(this, &TQuarvelLayout::HandleChildCSSChange);
    const fw::TNotifyEvent Resized(this, &TQuarvelLayout::HandleChildResized);
    const QList<fw::TControl*> Kids = Controls();
    for (qsizetype I = Kids.size() - 1; I >= 0; --I) {
        fw::TControl* C = Kids[I];
        // Only the grid's own handler is removed; a resize handler that the application put on the
        // child stays.
        if (C->OnResized() == Resized)
            C->SetOnResized(nullptr);
        DetachChildCSS(C);
    }
    // The records can name controls that are no longer children, so their destroyed signals are
    // cut separately, before the records are emptied.
    for (fw::TControl* C : FChildRecords->Controls())
        QObject::disconnect(C, &QObject::destroyed, this, nullptr);
    FChildRecords->Clear();

    if (FLayoutTimer) {
        FLayoutTimer->SetEnabled(false);
        FLayoutTimer->SetOnTimer(nullptr);
        fw::FreeAndNil(FLayoutTimer);
    }
    if (FDropTimer) {
        FDropTimer->SetEnabled(false);
        FDropTimer->SetOnTimer(nullptr);
        fw::FreeAndNil(FDropTimer);
    }
    // Withdraws the free notification while the pointer is still known; clearing FDragOut first
    // would leave the dragged control with a reference to this grid.
    if (FDragOut)
        FDragOut->RemoveFreeNotification(this);
    FDragOut = nullptr;
    FLayoutControlledButtons.clear();
    FPassMemo->FCSSLookupCache.clear();
    FPassMemo->FValidControlsCache.clear();
    if (FHighlightOverlay) {
        // The field is cleared before the overlay is detached and freed, so code run by the
        // detaching finds no overlay instead of a dying one.
        fw::TRectangle* Overlay = FHighlightOverlay;
        FHighlightOverlay = nullptr;
        Overlay->SetParent(nullptr);
        Overlay->Free();
    }
    if (FQuarvelCSS) {
        // Change events are turned off first so that freeing the class object cannot call back
        // into the grid.
        FQuarvelCSS->SetOnChange(nullptr);
        fw::FreeAndNil(FQuarvelCSS);
    }
    UnsubscribeVirtualKeyboard();
}

void TQuarvelLayout::Loaded()
{
    FShowLayoutIndicators = false;
    fw::TRectangle::Loaded();
    if (!IsDesignTime())
        FreeIndicatorBadges();
    // Takes the streamed fill as the resting colour before the style controller, whose standard
    // colour replaces it when set, is consulted.
    FStandardColor = Fill()->Color();
    FInitialLoadComplete = true;
    if (FStyleController)
        ApplyStyleControllerColors(this);
    // The heights and passes below run the children's handlers, which may free the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    if (TakesOverButtons())
        ApplyDefaultHeightToAllControls();
    if (!Guard)
        return;

    // The order counts: every child gets an index, then the gaps are closed, then the tab order is
    // derived from the finished sequence.
    AssignMissingLayoutIndices();
    RemoveLayoutIndexGaps();
    SetSequentialTabOrder();

    if (IsDesignTime()) {
        try {
            PerformGridLayout();
        } catch (const std::exception&) {
            // The designer shows the grid as it stands; the next change lays it out again.
        }
    } else {
        try {
            const QList<fw::TControl*> Kids = Controls();
            // Applying classes can run handlers that free the grid, so the loop condition asks the
            // guard before each child. Kids is a copy and stays readable even then.
            for (qsizetype I = 0; I < Kids.size() && Guard; ++I)
                ApplyQuarvelToControl(Kids[I]);
            if (Guard)
                PerformGridLayout();
        } catch (const std::exception&) {
        }
    }
    if (!Guard)
        return;

    ApplyLayoutPadding();
    // A nested grid has its own classes applied by the outer grid, now that its content has been
    // laid out.
    if (auto* ParentLayout = Guard ? dynamic_cast<TQuarvelLayout*>(Parent()) : nullptr)
        ParentLayout->ApplyQuarvelToControl(this);
    if (!Guard)
        return;

    SubscribeVirtualKeyboard();

    if (!IsDesignTime() && !ComponentState().testFlag(fw::csDestroying) && TakesOverButtons()) {
        ApplyDefaultHeightToAllControls();
        if (Guard)
            PerformGridLayout();
        if (!Guard)
            return;
    }

    // The hit tests are saved before SetBehaviour, which may switch them all off for bhButton.
    // FHitTestsSaved is set last, so this first call for bhLayout does not restore what was only
    // just recorded.
    HTManager->SaveStates(this);
    SetBehaviour(FBehaviour);
    FHitTestsSaved = true;
}

void TQuarvelLayout::FreeIndicatorBadges()
{
    try {
        const QList<fw::TControl*> Kids = Controls();
        for (fw::TControl* C : Kids) {
            if (!C || C->ComponentState().testFlag(fw::csDestroying))
                continue;
            if (TQuarvelCSS* CSS = FindControlCSS(C); CSS && CSS->GetLayoutIndicatorBadge())
                CSS->FreeLayoutIndicatorBadge();
        }
    } catch (const std::exception&) {
        // A badge that will not go ends the sweep; loading goes on.
    }
}

void TQuarvelLayout::SubscribeVirtualKeyboard()
{
    // Dropping an earlier subscription first keeps a repeated call from leaving two, which would
    // handle each keyboard message twice. An FVKMessageID of 0 means not subscribed.
    UnsubscribeVirtualKeyboard();
    FVKMessageID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TVKStateChangeMessage), fw::TMessageListenerMethod(this, &TQuarvelLayout::HandleVirtualKeyboard));
    FOriginalParentBottomMargin = 0;
    FVKParentControl = nullptr;
}

void TQuarvelLayout::UnsubscribeVirtualKeyboard()
{
    if (FVKMessageID == 0)
        return;
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TVKStateChangeMessage), FVKMessageID);
    FVKMessageID = 0;
}

void TQuarvelLayout::DoRootChanged()
{
    if (IsDesignTime() && !FUpdating)
        Realign();
}

// ---------------------------------------------------------------- properties

void TQuarvelLayout::SetGridColumns(int32_t Value)
{
    if (FGridColumns == Value)
        return;
    FGridColumns = Value;
    if (ComponentState().testFlag(fw::csLoading))
        return; // Loaded lays out once the stream is read.
    RefreshLayout();
}

void TQuarvelLayout::SetGutterWidth(float Value)
{
    if (FGutterWidth == Value)
        return;
    FGutterWidth = Value;
    if (!ComponentState().testFlag(fw::csLoading))
        RefreshLayout();
}

void TQuarvelLayout::SetEqualRowHeights(bool Value)
{
    if (FEqualRowHeights == Value)
        return;
    FEqualRowHeights = Value;
    if (!ComponentState().testFlag(fw::csLoading))
        RefreshLayout();
}

void TQuarvelLayout::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    if (!ComponentState().testFlag(fw::csLoading))
        RefreshLayout();
}

void TQuarvelLayout::SetShowLayoutIndicators(bool Value)
{
    if (!IsDesignTime()) {
        FShowLayoutIndicators = false; // Badges are a designer aid only.
        return;
    }
    if (FShowLayoutIndicators == Value)
        return;
    FShowLayoutIndicators = Value;
    UpdateLayoutIndicators();
}

void TQuarvelLayout::SetMaxWidth(float Value)
{
    if (FMaxWidth == Value)
        return;
    FMaxWidth = Value;
    // Narrowing the grid runs resize handlers that may free it, so the guard is asked before any
    // member is read again.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    ApplyMaxWidth();
    if (Guard && !ComponentState().testFlag(fw::csLoading) && !IsDesignerActivelyResizing())
        RefreshLayout();
}

void TQuarvelLayout::SetQuarvelCSS(TQuarvelCSS* Value)
{
    // The grid keeps its own class object for life and takes over Value's content through Assign;
    // the pointer passed in is not adopted.
    FQuarvelCSS->Assign(Value);
    ApplyLayoutPadding();
    if (ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying))
        return;
    if (IsDesignTime()) {
        RefreshLayout();
        Repaint();
    }
}

void TQuarvelLayout::SetMinimumControlWidth(int32_t Value)
{
    // Even an unchanged value lays out again: callers use it to force a pass.
    FMinimumControlWidth = Value;
    PerformGridLayout();
}

void TQuarvelLayout::SetDefaultControlHeight(float Value)
{
    if (FDefaultControlHeight == Value)
        return;
    FDefaultControlHeight = Value;
    ApplyDefaultHeightToAllControls();
}

int32_t TQuarvelLayout::LayoutIndex()
{
    return GetControlLayoutIndex(this);
}

void TQuarvelLayout::SetLayoutIndex(int32_t Value)
{
    SetControlLayoutIndex(this, Value);
}

void TQuarvelLayout::SetOffsetTop(float Value)
{
    if (FOffsetTop == Value)
        return;
    FOffsetTop = Value;
    // The top offset acts through the margin at once, while a refresh is needed only when the
    // parent's height follows the grid.
    Margins()->SetTop(Value);
    if (FSetParentHeight)
        RefreshLayout();
}

void TQuarvelLayout::SetOffsetBottom(float Value)
{
    if (FOffsetBottom == Value)
        return;
    FOffsetBottom = Value;
    if (FSetParentHeight)
        RefreshLayout();
}

void TQuarvelLayout::SetBehaviour(TBehaviour Value)
{
    FBehaviour = Value;
    if (ComponentState().testFlag(fw::csDesigning))
        return;
    if (Value == TBehaviour::bhButton) {
        // The whole tile takes the pointer: nothing inside may catch it first.
        HTManager->ToggleAll(this, false);
        // Remembers the fill at the moment the tile behaviour starts as the resting colour.
        FStandardColor = Fill()->Color();
    } else if (FHitTestsSaved) {
        HTManager->RestoreStates();
    }
}

// ---------------------------------------------------------------- style controller

void TQuarvelLayout::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    const fw::TNotifyEvent Handler(this, &TQuarvelLayout::ApplyStyleControllerColors);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    FStyleController = Value;
    if (FStyleController)
        FStyleController->Subscribe(Handler);
    // Runs for a null controller too: the colours then stay as they are, but OnStyleChanged still
    // fires and the grid repaints.
    ApplyStyleControllerColors(this);
}

void TQuarvelLayout::ApplyStyleControllerColors(fw::TObject*)
{
    if (FStyleController) {
        const fw::TAlphaColor Standard = FStyleController->GetEffectiveLayoutStandardColor();
        // An answer of 0 means unset and leaves the current fill and resting colour alone.
        if (Standard != 0) {
            FStandardColor = Standard;
            Fill()->SetColor(Standard);
        }
        // The four below follow the controller even when it answers 0 (unset).
        SetHoverColor(FStyleController->GetEffectiveLayoutHoverColor());
        SetClickedColor(FStyleController->GetEffectiveLayoutClickedColor());
        SetEvenRowColour(FStyleController->GetEffectiveLayoutEvenRowColor());
        SetOddRowColour(FStyleController->GetEffectiveLayoutOddRowColor());
    }
    if (FOnStyleChanged)
        FOnStyleChanged(this);
    if (!ComponentState().testFlag(fw::csDestroying))
        Repaint();
}

// ---------------------------------------------------------------- breakpoints

QString TQuarvelLayout::GetCurrentBreakpoint() const
{
    return BreakpointName(BreakpointIndexOfWidth(Width()));
}

bool TQuarvelLayout::IsBreakpointActive(const QString& ClassBreakpoint, const QString& CurrentBreakpoint) const
{
    const auto Class = FBreakpoints.constFind(ClassBreakpoint);
    const auto Current = FBreakpoints.constFind(CurrentBreakpoint);
    if (Class == FBreakpoints.constEnd() || Current == FBreakpoints.constEnd())
        return false;
    // A class holds from its own minimum width upward, so an "sm" class is still active at "lg"
    // but an "lg" class is not at "sm". An unknown name on either side gives false.
    return *Current >= *Class;
}

// Narrow grids get a smaller gutter: the default 30 becomes 18 at xs and sm, 24 at md, and stays
// 30 above that.
float TQuarvelLayout::GetEffectiveGutterWidth() const
{
    const QString B = GetCurrentBreakpoint();
    if (B == u"xs" || B == u"sm")
        return float(double(FGutterWidth) * 0.6);
    if (B == u"md")
        return float(double(FGutterWidth) * 0.8);
    return FGutterWidth;
}

bool TQuarvelLayout::ShouldBeginNewRow(TQuarvelBreakpoint Breakpoint) const
{
    const float W = Width();
    switch (Breakpoint) {
    case TQuarvelBreakpoint::bpNever:
        return false;
    case TQuarvelBreakpoint::bpAlways:
        return true;
    case TQuarvelBreakpoint::bpXS:
    case TQuarvelBreakpoint::bpSM:
    case TQuarvelBreakpoint::bpMD:
    case TQuarvelBreakpoint::bpLG:
    // The subtraction needs bpXS to bpXL to be consecutive and in the order of the width table.
    // bpXXL has no next class to index, hence its own case.
    case TQuarvelBreakpoint::bpXL:
        // Each starts a row below the next size class up: bpXS while narrower than sm, and so on.
        return W < BreakpointMinWidths[int32_t(Breakpoint) - int32_t(TQuarvelBreakpoint::bpXS) + 1];
    case TQuarvelBreakpoint::bpXXL:
        return true;
    }
    return false;
}

// A form still being read in the designer does not count as design time, so callers treat it like
// a running one until loading ends.
bool TQuarvelLayout::IsDesignTime() const
{
    return ComponentState().testFlag(fw::csDesigning) && !ComponentState().testFlag(fw::csLoading);
}

QString TQuarvelLayout::CurrentBreakpointInfo() const
{
    try {
        const QString B = GetCurrentBreakpoint();
        QString Category = QStringLiteral("Desktop");
        if (B == u"xs" || B == u"sm")
            Category = QStringLiteral("Mobile/Tablet");
        else if (B == u"md")
            Category = QStringLiteral("Tablet/Small Desktop");
        return QStringLiteral("%1 (%2px) - %3").arg(B.toUpper()).arg(fw::Round(Width())).arg(Category);
    } catch (const std::exception&) {
        return QStringLiteral("Unknown");
    }
}

void TQuarvelLayout::SyncDesignModeBreakpoints()
{
    if (!ComponentState().testFlag(fw::csDesigning))
        return;
    // The comparison is with the last width acted on, not the last one seen, so small steps add
    // up: from 500, a change to 500.6 is ignored and one to 501.2 is handled.
    if (std::abs(Width() - FLastFormWidth) < 1)
        return;
    FLastFormWidth = Width();
    const QString B = BreakpointName(BreakpointIndexOfWidth(FLastFormWidth));
    fw::TComponent* O = Owner();
    if (!O)
        return;
    // Covers every component of the grid's owner, not just its children, so controls elsewhere on
    // the form preview the same size class.
    for (int32_t I = 0; I < O->ComponentCount(); ++I) {
        auto* C = dynamic_cast<fw::TControl*>(O->Components(I));
        if (!C || C->ComponentState().testFlag(fw::csDestroying))
            continue;
        if (!fw::IsPublishedProp(C, QStringLiteral("QuarvelCSS")))
            continue;
        try {
            auto* CSS = dynamic_cast<TQuarvelCSS*>(fw::GetObjectProp(C, QStringLiteral("QuarvelCSS")));
            // Writes only where the value differs, so objects already at this size class are not
            // touched again.
            if (CSS && CSS->DesignModeBreakpoint() != B)
                CSS->SetDesignModeBreakpointInternal(B);
        } catch (const std::exception&) {
        }
    }
}

// ---------------------------------------------------------------- padding, redraw, indicators

void TQuarvelLayout::ApplyLayoutPadding()
{
    if (!FQuarvelCSS || (ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying)))
        return;
    const QStringList Classes = Quarvel::SplitCSSClasses(FQuarvelCSS->GetEffectiveCSS());
    // The dash keeps the prefixes apart: "pt-2" matches "pt-" but not "p-". Each matching class is
    // applied on its own, in string order, and the others are ignored.
    static const char* const Prefixes[] = { "p-", "pt-", "pb-", "pl-", "pr-", "px-", "py-" };
    for (const QString& C : Classes) {
        for (const char* P : Prefixes) {
            if (C.startsWith(QLatin1String(P))) {
                ApplySpacingClasses(this, QStringList { C });
                break;
            }
        }
    }
}

void TQuarvelLayout::Redraw()
{
    // The pending mark is cleared even when a running pass makes the method return without
    // invalidating anything.
    FPendingLayoutUpdate = false;
    if (FPerformingGridLayout)
        return;
    InvalidateGridAndParent();
}

void TQuarvelLayout::RequestRedraw()
{
    if (!FBatchingRedraws) {
        Redraw();
        return;
    }
    FPendingLayoutUpdate = false;
    // As in Redraw, a request made during a pass is dropped rather than owed.
    if (!FPerformingGridLayout)
        FRedrawOwed = true;
}

TQuarvelLayout::TRedrawBatch::TRedrawBatch(TQuarvelLayout* Grid)
    : FGrid(Grid)
    , FWasBatching(Grid->FBatchingRedraws)
{
    // The previous state was saved by the initialiser, which makes batches nest: an inner one
    // restores true, so PayOwedRedraw returns and the outermost batch pays.
    Grid->FBatchingRedraws = true;
}

TQuarvelLayout::TRedrawBatch::~TRedrawBatch()
{
    if (!FGrid)
        return;
    FGrid->FBatchingRedraws = FWasBatching;
    FGrid->PayOwedRedraw();
}

void TQuarvelLayout::PayOwedRedraw()
{
    if (FBatchingRedraws || !FRedrawOwed)
        return;
    // Cleared before invalidating, so a request raised meanwhile is kept as a new debt instead of
    // being wiped.
    FRedrawOwed = false;
    InvalidateGridAndParent();
}

void TQuarvelLayout::InvalidateGridAndParent()
{
    InvalidateRect(LocalRect());
    if (fw::TControl* P = ParentControl())
        P->InvalidateRect(P->LocalRect());
}

} // namespace Quarvel

#include "moc_Quarvel.Layout.cpp"
