// The expandable panel's heights: collapsing and expanding with the height animation, accordion
// groups, the auto height, the height class it keeps in its class string, and loading.

#include "controls/Quarvel.AdvancedPanel.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/SysUtils.h"
#include "framework/Threads.h"

namespace Quarvel {

using ButtonInternal::WithGrid;

namespace {

// Floor of the measured auto height, applied after the gap and the footer have been added, so a
// panel with neither content nor footer still opens to 60.
constexpr float MinimumAutoHeight = 60;
// Room left below the lowest content. It is added only when there is visible content with a bottom
// edge above 0.
constexpr float ContentBottomGap = 12;
// Slack used by ChildResized: a panel that clears a child's bottom edge by at least this much is
// measured later, a tighter one at once.
constexpr float GrowThreshold = 20;
// Resize raises a lower panel to this height, but not at design time, during loading or while a
// transition runs.
constexpr float MinimumRunTimeHeight = 40;

/// Where a height class sits in a class string: a whole class that begins with "h-" (so that
/// "vh-50px" or "mh-50px" never count), and the run of digits, dots, "p" and "x" after it.
struct THeightClassSpan {
    // -1 stands for no class found, which is what Found tests; the other two members mean nothing
    // then.
    qsizetype Start = -1; ///< the "h-"
    qsizetype RunEnd = -1; ///< one past the run
    QString Run;
    bool Found() const { return Start >= 0; }
};

bool IsRunChar(QChar C)
{
    return C.isDigit() || C == u'.' || C == u'p' || C == u'x';
}

// Start must point at the "h-" of a class. For "h-12.5px" at 0 the scan stops at 8 and Run is
// "12.5px"; for "h-full" it stops at once, so Run is empty although the span counts as found.
THeightClassSpan SpanAt(const QString& S, qsizetype Start)
{
    THeightClassSpan Span;
    Span.Start = Start;
    qsizetype End = Start + 2;
    while (End < S.size() && IsRunChar(S.at(End)))
        ++End;
    Span.RunEnd = End;
    Span.Run = S.mid(Start + 2, End - Start - 2);
    return Span;
}

/// The first class that begins with "h-"; with PixelsOnly, the first whose "h-" is followed by
/// digits and dots (possibly none) and then "px".
THeightClassSpan FindHeightClass(const QString& S, bool PixelsOnly)
{
    qsizetype I = 0;
    while (I < S.size()) {
        while (I < S.size() && S.at(I).isSpace())
            ++I;
        const qsizetype TokenStart = I;
        while (I < S.size() && !S.at(I).isSpace())
            ++I;
        // Only the beginning of a class counts. In "mh-50px h-40px" the first class fails here on
        // its "m", the loop goes on behind it, and the second one gives Start 8 and RunEnd 14.
        if (I - TokenStart < 2 || S.at(TokenStart) != u'h' || S.at(TokenStart + 1) != u'-')
            continue;
        if (!PixelsOnly)
            return SpanAt(S, TokenStart);
        qsizetype J = TokenStart + 2;
        // Skips the number so that the "px" test looks right behind it: for "h-120px" at 0, J
        // moves from 2 to 5. A class such as "h-full" fails the test and the search goes on with
        // the next class.
        while (J < I && (S.at(J).isDigit() || S.at(J) == u'.'))
            ++J;
        if (S.mid(J, 2) == u"px")
            return SpanAt(S, TokenStart);
    }
    return {};
}

/// The number of a height class's run: everything from the first "px" on cut off.
bool ReadRunNumber(QString Run, double& Value)
{
    // Run is a copy, so cutting it leaves the caller's span as it was. "120px" becomes "120", and
    // a run without "px" is read whole. The result tells whether a number was read, and callers
    // test it before they use Value.
    if (const qsizetype Px = Run.indexOf(u"px"); Px >= 0)
        Run.truncate(Px);
    return fw::TryStrToFloat(Run, Value, fw::FormatSettings());
}

QString FormatHeightClass(float Value)
{
    // Heights are written without decimals, so 119.6 becomes "h-120px" and a height read back from
    // the class may differ from the one written by up to half a unit.
    return QString::asprintf("h-%.0fpx", double(Value));
}

TQuarvelLayout* GridOf(fw::TFmxObject* Parent)
{
    // Null also stands for a grid that is being destroyed. Callers use this to decide whether the
    // height goes to the grid or the panel sizes itself.
    auto* Grid = qobject_cast<TQuarvelLayout*>(Parent);
    return Grid && !Grid->ComponentState().testFlag(fw::csDestroying) ? Grid : nullptr;
}

/// Lets the framework run the events pending now. A handler may free the panel or start another
/// transition there; the caller learns whether the panel still lives.
bool ProcessPendingMessages(TQuarvelAdvancedPanel* Panel)
{
    QPointer<TQuarvelAdvancedPanel> Guard(Panel);
    if (fw::Application)
        fw::Application->ProcessMessages();
    return Guard && !Guard->ComponentState().testFlag(fw::csDestroying);
}

} // namespace

// ---------------------------------------------------------------- helpers

void TQuarvelAdvancedPanel::SetHeightAndSize(float Value)
{
    SetHeight(Value);
}

void TQuarvelAdvancedPanel::ReportHeightToGrid(float Value)
{
    WithGrid(Parent(), [this, Value](TQuarvelLayout* Grid) { Grid->SetChildControlHeight(this, Value); });
}

void TQuarvelAdvancedPanel::RefreshParentGrid()
{
    WithGrid(Parent(), [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
}

void TQuarvelAdvancedPanel::RefreshLayoutChildren()
{
    for (fw::TControl* C : Controls())
        if (C->Visible())
            WithGrid(C, [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
}

void TQuarvelAdvancedPanel::ShowContent()
{
    for (fw::TControl* C : Controls())
        if (IsContent(C))
            C->SetVisible(true);
}

void TQuarvelAdvancedPanel::HideContent()
{
    for (fw::TControl* C : Controls())
        if (IsContent(C))
            C->SetVisible(false);
}

// Takes the alignment away and puts it back, with the pending events run after each step so that
// both changes take effect one by one. An unaligned panel has nothing to reapply. The events may
// free the panel, hence the check before it is touched again, and exceptions end the attempt
// without reaching the caller.
void TQuarvelAdvancedPanel::ReapplyAlignment()
{
    const fw::TAlignLayout Current = Align();
    if (Current == fw::TAlignLayout::None)
        return;
    try {
        QPointer<TQuarvelAdvancedPanel> Guard(this);
        SetAlign(fw::TAlignLayout::None);
        if (!ProcessPendingMessages(this))
            return;
        SetAlign(Current);
        if (!ProcessPendingMessages(this))
            return;
        if (auto* P = ParentControl(); P && P->Visible())
            P->Repaint();
        Repaint();
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- height class

float TQuarvelAdvancedPanel::GetCSSHeight() const
{
    // The header height is the answer for "no usable height": no class string, no height class, no
    // number, or a number not above the header. With a header of 40, "h-30px" gives 40 and
    // "h-200px" gives 200, so callers compare the result with FHeaderHeight.
    if (!FQuarvelCSS)
        return FHeaderHeight;
    const THeightClassSpan Span = FindHeightClass(FQuarvelCSS->CSSClasses(), false);
    double V = 0;
    if (Span.Found() && ReadRunNumber(Span.Run, V) && V > FHeaderHeight)
        return float(V);
    return FHeaderHeight;
}

void TQuarvelAdvancedPanel::WriteHeightClass(float Value)
{
    if (!FQuarvelCSS || IsLoading() || IsDestroying())
        return;
    // The first write at design time would overwrite the class the panel came with, so that one is
    // kept first for RestoreSavedHeightClass.
    if (IsDesigning() && FSavedHeightClass.isEmpty())
        SaveHeightClass();
    const QString NewClass = FormatHeightClass(Value);
    QString S = FQuarvelCSS->CSSClasses();
    // Replaces just a class given in pixels and leaves the other classes in place: writing 48
    // turns "p-2 h-200px" into "p-2 h-48px", and "p-2" into "p-2 h-48px".
    const THeightClassSpan Span = FindHeightClass(S, true);
    if (Span.Found())
        S.replace(Span.Start, Span.RunEnd - Span.Start, NewClass);
    else
        S = S.isEmpty() ? NewClass : S + u' ' + NewClass;
    FQuarvelCSS->SetCSSClasses(S);
    Repaint();
}

// Keeps the first class it sees: an empty FSavedHeightClass means nothing is saved yet, and later
// calls change nothing until SetAutoHeight clears it. Without a height class in the string, one is
// made from the current height, so the saved text is not empty afterwards.
void TQuarvelAdvancedPanel::SaveHeightClass()
{
    if (!FQuarvelCSS || !FSavedHeightClass.isEmpty())
        return;
    const QString S = FQuarvelCSS->CSSClasses();
    const THeightClassSpan Span = FindHeightClass(S, false);
    FSavedHeightClass = Span.Found() ? S.mid(Span.Start, Span.RunEnd - Span.Start) : FormatHeightClass(Height());
}

void TQuarvelAdvancedPanel::RestoreSavedHeightClass()
{
    if (!FQuarvelCSS)
        return;
    QString S = FQuarvelCSS->CSSClasses();
    const THeightClassSpan Span = FindHeightClass(S, false);
    if (Span.Found()) {
        S.replace(Span.Start, Span.RunEnd - Span.Start, FSavedHeightClass);
        // With nothing saved, the replacement has cut the class out and may leave two spaces
        // behind: "p-2 h-50px m-1" becomes "p-2  m-1" and is closed up to "p-2 m-1".
        if (FSavedHeightClass.isEmpty()) {
            S = S.trimmed();
            while (S.contains(u"  "))
                S.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
    } else if (!FSavedHeightClass.isEmpty()) {
        S = S.isEmpty() ? FSavedHeightClass : S + u' ' + FSavedHeightClass;
    }
    FQuarvelCSS->SetCSSClasses(S);
    // At run time the panel takes the restored height as well. The text without its leading "h-"
    // is what ReadRunNumber expects, so "h-240px" gives 240; a height not above the header is
    // ignored.
    if (!IsDesigning() && !IsLoading() && !FSavedHeightClass.isEmpty()) {
        double V = 0;
        if (ReadRunNumber(FSavedHeightClass.mid(2), V) && V > FHeaderHeight) {
            SetHeight(float(V));
            FExpandedHeight = float(V);
        }
    }
    if (IsLoading())
        return;
    if (auto* P = ParentControl())
        P->Repaint();
    Repaint();
}

void TQuarvelAdvancedPanel::CSSChanged(fw::TObject*)
{
    // A collapsed panel carries its header height in the class string, so the class is taken as
    // the expanded height only while the panel is expanded, and only above the header height. The
    // three heights are set together so that whichever one DoExpand picks gives the same result.
    if (FIsExpanded && FQuarvelCSS) {
        const THeightClassSpan Span = FindHeightClass(FQuarvelCSS->CSSClasses(), false);
        double V = 0;
        if (Span.Found() && ReadRunNumber(Span.Run, V) && V > FHeaderHeight) {
            FDesignExpandedHeight = float(V);
            FExpandedHeight = float(V);
            FStoredExpandedHeight = float(V);
        }
    }
    Repaint();
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedPanel::SetIsExpanded(bool Value)
{
    if (FIsExpanded == Value)
        return;
    if (IsLoading()) {
        FIsExpanded = Value; // Loaded brings the panel into the matching state.
        return;
    }
    // Both questions come before any change: this panel's own handler may refuse, and so may an
    // open member of a single-expand group. After a refusal the flag, the heights and a running
    // animation are as they were.
    if (!QueryToggling(Value))
        return;
    if (Value && !CanCollapseOthers())
        return;
    // Besides halting the animation this clears FAnimating. With it still set, DoExpand and
    // DoCollapse would return at once and the height would no longer match the flag changed below.
    StopHeightAnimation();
    FIsExpanded = Value;
    if (Value && IsSingleExpandGroup())
        CollapseOtherGroupPanels();
    if (Value)
        DoExpand();
    else
        DoCollapse();
}

void TQuarvelAdvancedPanel::SetHeaderHeight(float Value)
{
    if (FHeaderHeight == Value)
        return;
    FHeaderHeight = Value;
    // Must be set before the height: SetBounds replaces the height of a collapsed panel with
    // FCollapsedHeight, so the old value would win over the new one.
    FCollapsedHeight = Value;
    if (FHeader)
        FHeader->SetHeight(Value);
    if (!FIsExpanded) {
        SetHeightAndSize(Value);
        WriteHeightClass(Value);
    }
}

void TQuarvelAdvancedPanel::SetStoredExpandedHeight(float Value)
{
    if (FStoredExpandedHeight == Value)
        return;
    FStoredExpandedHeight = Value;
    // A value not above the header is stored but does not become the expanded height, since a
    // panel opened to it would show no content.
    if (Value > FHeaderHeight)
        FExpandedHeight = Value;
    if (IsDesigning() && !IsLoading())
        Repaint();
}

void TQuarvelAdvancedPanel::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    if (IsLoading())
        return;
    if (Value) {
        // SaveHeightClass skips its work when something is saved, so the old text is cleared to
        // make it record the class in force right before the auto height overwrites it. Turning
        // the auto height off puts that class back.
        FSavedHeightClass.clear();
        SaveHeightClass();
        UpdateAutoHeight();
    } else {
        RestoreSavedHeightClass();
    }
}

void TQuarvelAdvancedPanel::SetUseAnimation(bool Value)
{
    if (FUseAnimation == Value)
        return;
    FUseAnimation = Value;
    if (!Value)
        StopHeightAnimation();
}

void TQuarvelAdvancedPanel::SetPanelGroupName(const QString& Value)
{
    if (FPanelGroupName == Value)
        return;
    FPanelGroupName = Value;
    if (Value.isEmpty() || !Owner())
        return;
    for (int32_t I = 0; I < Owner()->ComponentCount(); ++I) {
        auto* Other = qobject_cast<TQuarvelAdvancedPanel*>(Owner()->Components(I));
        if (Other && Other != this && Other->FPanelGroupName == Value) {
            // A panel that joins a group takes the setting of the first other member found, so
            // that the group starts out agreed. The first panel of a group keeps its own.
            FAllowMultiExpand = Other->FAllowMultiExpand;
            return;
        }
    }
}

void TQuarvelAdvancedPanel::SetAllowMultiExpand(bool Value)
{
    if (FAllowMultiExpand == Value)
        return;
    FAllowMultiExpand = Value;
    if (FPanelGroupName.isEmpty())
        return;
    // The field is written directly; going through the setter would make each member walk the
    // whole group again.
    for (TQuarvelAdvancedPanel* Member : GetGroupPanels())
        Member->FAllowMultiExpand = Value;
    // When the group becomes single-expand, the panel on which this was set stays open and the
    // others close, without their toggling handlers being asked. If this panel is collapsed, the
    // group is left as it stands.
    if (!Value && FIsExpanded && !IsLoading())
        CollapseOtherGroupPanels();
}

void TQuarvelAdvancedPanel::SetBounds(float X, float Y, float AWidth, float AHeight)
{
    // A collapsed panel stays down to its header; only its own animation moves the height.
    if (!FIsExpanded && FCollapsedHeight > 0 && !FAnimating)
        AHeight = FCollapsedHeight;
    fw::TRectangle::SetBounds(X, Y, AWidth, AHeight);
}

// ---------------------------------------------------------------- public operations

void TQuarvelAdvancedPanel::Toggle()
{
    StopHeightAnimation();
    SetIsExpanded(!FIsExpanded);
}

void TQuarvelAdvancedPanel::Expand()
{
    // The same checks as in SetIsExpanded, made before anything changes. The order of the terms
    // matters: other members are asked only once this panel's own handler has agreed.
    if (FIsExpanded || !QueryToggling(true) || !CanCollapseOthers())
        return;
    // A collapse still running would leave the height behind IsExpanded.
    StopHeightAnimation();
    if (IsSingleExpandGroup())
        CollapseOtherGroupPanels();
    FIsExpanded = true;
    DoExpand();
}

void TQuarvelAdvancedPanel::Collapse()
{
    if (!FIsExpanded || !QueryToggling(false))
        return;
    StopHeightAnimation();
    FIsExpanded = false;
    DoCollapse();
}

void TQuarvelAdvancedPanel::ExpandGroup()
{
    if (!FPanelGroupName.isEmpty() && !IsSingleExpandGroup()) {
        // Expanding runs handlers and pending events that may free other members, so the members
        // are held by guarded pointers instead of the plain list. In a single-expand group this
        // branch is skipped and just this panel opens.
        QList<QPointer<TQuarvelAdvancedPanel>> Members;
        for (TQuarvelAdvancedPanel* P : GetGroupPanels())
            Members.append(P);
        for (const QPointer<TQuarvelAdvancedPanel>& P : Members)
            if (P && P->FExpandable)
                P->Expand();
        return;
    }
    if (FExpandable)
        Expand();
}

void TQuarvelAdvancedPanel::CollapseGroup()
{
    QList<QPointer<TQuarvelAdvancedPanel>> Members;
    for (TQuarvelAdvancedPanel* P : GetGroupPanels())
        Members.append(P);
    for (const QPointer<TQuarvelAdvancedPanel>& P : Members)
        if (P && P->FExpandable)
            P->Collapse();
}

void TQuarvelAdvancedPanel::RecalculateAutoHeight()
{
    if (FAutoHeight)
        UpdateAutoHeight();
}

void TQuarvelAdvancedPanel::RefreshLayout()
{
    if (IsDestroying() || IsLoading())
        return;
    // The child grids are laid out and their pending events run first, so that UpdateAutoHeight
    // measures finished heights.
    RefreshLayoutChildren();
    if (!ProcessPendingMessages(this))
        return;
    if (FAutoHeight && FIsExpanded)
        UpdateAutoHeight();
    Repaint();
}

void TQuarvelAdvancedPanel::SetPanelHeight(float NewHeight)
{
    WriteHeightClass(NewHeight);
    if (NewHeight > FHeaderHeight) {
        // These are set before the panel opens because DoExpand reads FStoredExpandedHeight first
        // when the height is fixed; set later, the panel would open to its former height.
        FExpandedHeight = NewHeight;
        FStoredExpandedHeight = NewHeight;
        FDesignExpandedHeight = NewHeight;
        if (!FIsExpanded && !IsDesigning()) {
            bool Blocked = false;
            // Setting a height does not close anybody else: if another member of a single-expand
            // group is open, this panel stays collapsed and the new height waits for its next
            // expansion.
            if (!FPanelGroupName.isEmpty() && !FAllowMultiExpand)
                for (TQuarvelAdvancedPanel* Member : GetGroupPanels())
                    Blocked = Blocked || (Member != this && Member->FIsExpanded);
            if (!Blocked)
                SetIsExpanded(true);
        }
    }
    if (auto* P = ParentControl()) {
        P->Repaint();
        if (P->ClassName().contains(u"Quarvel"))
            P->Repaint();
    }
    Repaint();
}

// ---------------------------------------------------------------- auto height

void TQuarvelAdvancedPanel::UpdateAutoHeight()
{
    if (!FAutoHeight || IsDestroying())
        return;
    // The content height is the lowest bottom edge among visible content, margin included. A child
    // at 48 that is 100 high with a margin of 8 gives 156; the gap makes it 168, and a shown
    // footer of 40 makes it 208.
    float Content = 0;
    for (fw::TControl* C : Controls()) {
        if (!IsContent(C) || !C->Visible())
            continue;
        // Only the grid class itself, not a descendant, is refreshed before it is measured.
        if (C->metaObject() == &TQuarvelLayout::staticMetaObject)
            WithGrid(C, [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
        float Bottom = C->Position()->Y() + C->Height();
        if (C->Margins()->Bottom() > 0)
            Bottom += C->Margins()->Bottom();
        Content = std::max(Content, Bottom);
    }
    float Result = Content;
    if (Content > 0)
        Result += ContentBottomGap;
    if (FShowFooter && FIsExpanded)
        Result += FFooterHeight;
    Result = std::max(Result, MinimumAutoHeight);
    // A collapsed panel gets this far with its child grids refreshed, but neither its class nor
    // its stored height is touched, so it stays down to its header.
    if (!FIsExpanded)
        return;
    const float Old = FExpandedHeight;
    FExpandedHeight = Result;
    // The class string gets more than the measured height when it names a margin class: 168 with
    // "m-2" is written as 184. The grid and the panel itself are given the plain Result.
    float ClassHeight = Result;
    const QString S = FQuarvelCSS ? FQuarvelCSS->CSSClasses() : QString();
    if (S.contains(u"m-1"))
        ClassHeight += 8;
    else if (S.contains(u"m-2"))
        ClassHeight += 16;
    else if (S.contains(u"m-3"))
        ClassHeight += 24;
    WriteHeightClass(ClassHeight);
    if (TQuarvelLayout* Grid = GridOf(Parent())) {
        // The grid is told only when the measurement has moved by more than 0.1. Laying it out
        // each time could resize the children again and bring control back here without an end.
        if (std::fabs(Result - Old) > 0.1f) {
            WithGrid(Grid, [this, Result](TQuarvelLayout* G) {
                G->SetChildControlHeight(this, Result);
                G->RefreshLayout();
            });
        }
        return;
    }
    // Outside a grid nobody else sizes the panel: content that grows (an HTML label, say) relies
    // on the panel taking the new height itself.
    if (!FAnimating && std::fabs(Height() - Result) > 0.1f)
        SetHeight(Result);
}

void TQuarvelAdvancedPanel::QueueAutoHeightUpdate()
{
    // Several resizes before the queued call runs share one measurement.
    if (FAutoHeightQueued)
        return;
    FAutoHeightQueued = true;
    QPointer<TQuarvelAdvancedPanel> Guard(this);
    fw::TThread::ForceQueue(this, [Guard] {
        if (!Guard || Guard->IsDestroying())
            return;
        // Cleared before the measurement, so that a child resized by it can queue another one. The
        // state is tested again below because the panel may have collapsed or begun a transition
        // since the call was queued.
        Guard->FAutoHeightQueued = false;
        if (Guard->FIsExpanded && !Guard->FAnimating)
            Guard->UpdateAutoHeight();
    });
}

void TQuarvelAdvancedPanel::ChildResized(fw::TObject* Sender)
{
    if (!Sender || IsDestroying() || IsStreaming())
        return;
    auto* Child = qobject_cast<fw::TControl*>(Sender);
    QPointer<TQuarvelAdvancedPanel> Guard(this);
    if (Child) {
        const auto It = FChildResizeHandlers.constFind(Child);
        if (It != FChildResizeHandlers.constEnd() && *It) {
            // The child's earlier handler is run from a copy, since it may change the table or
            // free the panel. For the same reason the guard is tested before any member is used
            // again.
            const fw::TNotifyEvent Previous = *It;
            Previous(Sender);
            if (!Guard || IsDestroying())
                return;
        }
    }
    if (!FAutoHeight || !FIsExpanded || !Visible() || FUpdatingFromResize || !Child)
        return;
    // With a child at 48 that is 100 high the limit is 168: a panel of 170 is measured later, one
    // of 160 right away.
    if (Height() >= Child->Position()->Y() + Child->Height() + GrowThreshold) {
        // The content may have shrunk (text reflowing on a wider page, say): measuring again
        // once the pending changes have run lets the panel follow it down, where it once stayed
        // as tall as its content had ever been.
        QueueAutoHeightUpdate();
        return;
    }
    // Measuring sets heights and may resize the children again; the flag makes the nested call
    // return above and keeps Resize from acting meanwhile. It is reset on both ways out, unless
    // the panel is gone.
    FUpdatingFromResize = true;
    try {
        UpdateAutoHeight();
        if (IsDesigning())
            ReapplyAlignment();
        else if (auto* P = ParentControl(); P && P->Visible())
            P->Repaint();
    } catch (...) {
        if (Guard)
            FUpdatingFromResize = false;
        throw;
    }
    if (Guard)
        FUpdatingFromResize = false;
}

// ---------------------------------------------------------------- expanding and collapsing

bool TQuarvelAdvancedPanel::QueryToggling(bool Expanding)
{
    // Without a handler, while loading and at design time the answer is yes. The handler is asked
    // before the change and can refuse by clearing Allow.
    bool Allow = true;
    if (FOnToggling && !IsLoading() && !IsDesigning())
        FOnToggling(this, Expanding, Allow);
    return Allow;
}

void TQuarvelAdvancedPanel::StopHeightAnimation()
{
    if (FHeightAnimation && FHeightAnimation->Running()) {
        // Stopped where it stands, without finishing the transition it belonged to.
        FStoppingAnimation = true;
        try {
            FHeightAnimation->StopAtCurrent();
        } catch (const std::exception&) {
        }
        FStoppingAnimation = false;
    }
    // Cleared even when no animation was running: a DoExpand still waiting for pending events sees
    // this and gives up its transition.
    FAnimating = false;
}

void TQuarvelAdvancedPanel::RunHeightAnimation(float From, float To)
{
    // On success FAnimating stays set until ExpandAnimationFinished clears it. If the animation
    // cannot start, the panel jumps to the final height and reports the toggle here, so it does
    // not stay marked as animating.
    try {
        FHeightAnimation->SetStartValue(From);
        FHeightAnimation->SetStopValue(To);
        FHeightAnimation->Start();
    } catch (const std::exception&) {
        FAnimating = false;
        SetHeightAndSize(To);
        if (FOnToggle)
            FOnToggle(this, FIsExpanded);
    }
}

void TQuarvelAdvancedPanel::FinishTransition(float Target)
{
    FAnimating = false;
    SetHeightAndSize(Target);
    UpdateToggleButton();
    RefreshParentGrid();
    // The handler runs last, since it may toggle or free the panel; no member is used after it.
    if (FOnToggle)
        FOnToggle(this, FIsExpanded);
}

void TQuarvelAdvancedPanel::DoExpandAtDesignTime()
{
    if (FFooter)
        FFooter->SetVisible(FShowFooter);
    ShowContent();
    // Picks the first usable height: the measured one under auto height, else the design height,
    // else the stored one, else the header plus 100. With a header of 40 and nothing else set that
    // is 140.
    float Target = 0;
    if (FAutoHeight) {
        RefreshLayoutChildren();
        if (!ProcessPendingMessages(this) || !FIsExpanded)
            return;
        UpdateAutoHeight();
        Target = FHeaderHeight >= FExpandedHeight ? FDefaultHeight : FExpandedHeight;
    } else if (FDesignExpandedHeight > FHeaderHeight) {
        Target = FDesignExpandedHeight;
    } else if (FStoredExpandedHeight > FHeaderHeight) {
        Target = FStoredExpandedHeight;
    } else {
        Target = FHeaderHeight + 100;
    }
    // Under auto height UpdateAutoHeight has already written the class.
    if (!FAutoHeight)
        WriteHeightClass(Target);
    if (GridOf(Parent()))
        ReportHeightToGrid(Target);
    else
        SetHeightAndSize(Target);
    Repaint();
    InvalidateRect(LocalRect());
}

void TQuarvelAdvancedPanel::DoExpand()
{
    // FIsExpanded is already true when this runs, so callers must have stopped an earlier
    // transition; otherwise the panel would count as expanded at its old height.
    if (FAnimating || IsLoading() || IsDestroying() || !FHeader)
        return;
    if (IsDesigning()) {
        DoExpandAtDesignTime();
        return;
    }
    FAnimating = true;
    if (FFooter)
        FFooter->SetVisible(FShowFooter);
    ShowContent();
    if (FAutoHeight) {
        for (fw::TControl* C : Controls()) {
            if (!IsContent(C) || !C->Visible())
                continue;
            WithGrid(C, [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
            C->Repaint();
        }
        // Another handler may collapse or free the panel while the pending events run; then that
        // transition has taken over.
        if (!ProcessPendingMessages(this) || !FIsExpanded || !FAnimating)
            return;
        UpdateAutoHeight();
        if (FHeaderHeight >= FExpandedHeight)
            FExpandedHeight = FDefaultHeight;
    } else if (FStoredExpandedHeight > FHeaderHeight) {
        WriteHeightClass(FStoredExpandedHeight);
    } else if (!FSavedHeightClass.isEmpty()) {
        RestoreSavedHeightClass();
    } else if (FDesignExpandedHeight > FHeaderHeight) {
        WriteHeightClass(FDesignExpandedHeight);
    } else {
        const float CSSHeight = GetCSSHeight();
        WriteHeightClass(CSSHeight > FHeaderHeight ? CSSHeight : FDefaultHeight);
    }
    UpdateToggleButton();
    // A fixed height is read back from the class string just written: a stored 320.4 added to
    // "p-2" gives "h-320px" and a target of 320. Without FQuarvelCSS the header height comes back,
    // and the test below turns it into FDefaultHeight.
    float Target = FAutoHeight ? FExpandedHeight : GetCSSHeight();
    if (FHeaderHeight >= Target)
        Target = FDefaultHeight;
    if (!FHeightAnimation || !FUseAnimation || FAutoHeight) {
        FAnimating = false;
        if (GridOf(Parent()))
            ReportHeightToGrid(Target);
        else
            SetHeight(Target);
        if (FOnToggle)
            FOnToggle(this, FIsExpanded);
        return;
    }
    // Read before the grid is told, because the grid may resize the panel at once and the
    // animation must start from the height it had.
    const float H0 = Height();
    ReportHeightToGrid(Target);
    // Less than half a unit is not worth animating; the transition is finished directly, with the
    // same button update and toggle event.
    if (std::fabs(H0 - Target) < 0.5f) {
        FinishTransition(Target);
        return;
    }
    RunHeightAnimation(H0, Target);
}

void TQuarvelAdvancedPanel::DoCollapse()
{
    if (FAnimating || IsLoading() || IsDestroying() || !FHeader)
        return;
    FCollapsedHeight = FHeaderHeight;
    FAnimating = true;
    HideContent();
    if (FFooter)
        FFooter->SetVisible(false);
    // Remembers the height the panel is leaving, so the next expansion returns to it. A height
    // already down at the header is not taken, which keeps the last useful one.
    if (Height() > FCollapsedHeight) {
        FExpandedHeight = Height();
        FStoredExpandedHeight = Height();
        FDesignExpandedHeight = Height();
    }
    // The block below already sets the panel to its collapsed height, so the old one is kept here
    // as the start: a panel of 200 with a header of 40 animates from 200 to 40.
    const float H0 = Height();
    {
        // The collapsed height is written as a plain height class, whatever the auto height says.
        fw::TFlagScope NoAutoHeight(FAutoHeight, false);
        WriteHeightClass(FCollapsedHeight);
        if (GridOf(Parent())) {
            ReportHeightToGrid(FCollapsedHeight);
            RefreshParentGrid();
        } else {
            SetHeight(FCollapsedHeight);
        }
    }
    UpdateToggleButton();
    if (!FHeightAnimation || IsDesigning() || !FUseAnimation || FAutoHeight) {
        FAnimating = false;
        SetHeightAndSize(FCollapsedHeight);
        if (FOnToggle)
            FOnToggle(this, FIsExpanded);
        return;
    }
    if (std::fabs(H0 - FCollapsedHeight) < 0.5f) {
        FinishTransition(FCollapsedHeight);
        return;
    }
    RunHeightAnimation(H0, FCollapsedHeight);
}

void TQuarvelAdvancedPanel::ExpandAnimationFinished(fw::TObject*)
{
    // StopHeightAnimation may cause this event too; then the transition was broken off, and
    // completing it would undo the state its caller is about to set.
    if (FStoppingAnimation || IsDestroying())
        return;
    FAnimating = false;
    // A collapse is put exactly on the header height. After an expansion the height is left where
    // the animation ended.
    if (!FIsExpanded)
        SetHeightAndSize(FCollapsedHeight);
    if (FFooter)
        FFooter->SetVisible(FIsExpanded && FShowFooter);
    UpdateToggleButton();
    RefreshParentGrid();
    if (FOnToggle)
        FOnToggle(this, FIsExpanded);
}

// ---------------------------------------------------------------- accordion groups

QList<TQuarvelAdvancedPanel*> TQuarvelAdvancedPanel::GetGroupPanels() const
{
    // Without a group name or an owner the panel is a group of its own, so callers can loop over
    // the result without a special case. Otherwise only components of the same owner are searched,
    // and the result includes this panel.
    if (FPanelGroupName.isEmpty() || !Owner())
        return { const_cast<TQuarvelAdvancedPanel*>(this) };
    QList<TQuarvelAdvancedPanel*> Result;
    for (int32_t I = 0; I < Owner()->ComponentCount(); ++I) {
        auto* P = qobject_cast<TQuarvelAdvancedPanel*>(Owner()->Components(I));
        if (P && P->FPanelGroupName == FPanelGroupName)
            Result.append(P);
    }
    return Result;
}

bool TQuarvelAdvancedPanel::IsSingleExpandGroup() const
{
    if (FPanelGroupName.isEmpty() || !Owner())
        return false;
    // One member that disallows several open panels makes the whole group single-expand, even if
    // the others still allow it.
    for (const TQuarvelAdvancedPanel* P : GetGroupPanels())
        if (!P->FAllowMultiExpand)
            return true;
    return false;
}

bool TQuarvelAdvancedPanel::CanCollapseOthers()
{
    if (FPanelGroupName.isEmpty() || !IsSingleExpandGroup())
        return true;
    QList<QPointer<TQuarvelAdvancedPanel>> Others;
    for (TQuarvelAdvancedPanel* P : GetGroupPanels())
        if (P != this && P->FIsExpanded)
            Others.append(P);
    // Stops at the first refusal, before any member has been collapsed. Handlers asked earlier in
    // the loop have then been called although their panels stay open.
    for (const QPointer<TQuarvelAdvancedPanel>& P : Others)
        if (P && !P->QueryToggling(false))
            return false;
    return true;
}

void TQuarvelAdvancedPanel::CollapseOtherGroupPanels()
{
    if (FPanelGroupName.isEmpty() || !IsSingleExpandGroup() || !Owner())
        return;
    QPointer<TQuarvelAdvancedPanel> Guard(this);
    QList<QPointer<TQuarvelAdvancedPanel>> Others;
    for (TQuarvelAdvancedPanel* P : GetGroupPanels())
        if (P != this && P->FIsExpanded)
            Others.append(P);
    for (const QPointer<TQuarvelAdvancedPanel>& P : Others) {
        // Tested again because the handler of a member closed before may have freed this one or
        // collapsed it already.
        if (P && P->FIsExpanded)
            P->CollapseAsGroupMember();
        if (!Guard)
            return;
    }
    RefreshParentGrid();
}

// Closes the panel without animation and without asking its toggling handler; on the way through
// an expansion, CanCollapseOthers has asked already.
void TQuarvelAdvancedPanel::CollapseAsGroupMember()
{
    StopHeightAnimation();
    if (!IsDesigning())
        FCollapsedHeight = FHeaderHeight;
    // Must come before the height changes below, or the height to return to would be lost.
    if (Height() > FCollapsedHeight) {
        FStoredExpandedHeight = Height();
        FDesignExpandedHeight = Height();
        FExpandedHeight = Height();
    }
    // Set before the class and the height: CSSChanged then leaves the expanded heights alone, and
    // SetBounds holds the panel at its collapsed height.
    FIsExpanded = false;
    if (IsDesigning()) {
        WriteHeightClass(FCollapsedHeight);
        SetHeightAndSize(FCollapsedHeight);
        if (FFooter)
            FFooter->SetVisible(false);
        HideContent();
        UpdateToggleButton();
        ReportHeightToGrid(FCollapsedHeight);
        return;
    }
    HideContent();
    if (FFooter)
        FFooter->SetVisible(false);
    WriteHeightClass(FCollapsedHeight);
    SetHeightAndSize(FCollapsedHeight);
    ReportHeightToGrid(FCollapsedHeight);
    UpdateToggleButton();
    if (FOnToggle)
        FOnToggle(this, false);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelAdvancedPanel::Resize()
{
    const fw::TLiveGuard<TQuarvelAdvancedPanel> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // FUpdatingFromResize keeps out the size changes made by ApplyHeaderHeight below and by the
    // measurement in ChildResized.
    if (IsDesigning() || Name().isEmpty() || IsLoading() || IsDestroying() || FUpdatingFromResize)
        return;
    // A transition sizes the panel frame by frame; a collapsed panel held at its header height
    // here would shut before its animation has run.
    if (FAnimating)
        return;
    if (Height() < MinimumRunTimeHeight)
        SetHeight(MinimumRunTimeHeight);
    if (!Alive)
        return;
    FUpdatingFromResize = true;
    try {
        ApplyHeaderHeight();
    } catch (...) {
        if (Alive)
            FUpdatingFromResize = false;
        throw;
    }
    if (Alive)
        FUpdatingFromResize = false;
}

void TQuarvelAdvancedPanel::LoadHeights()
{
    // Comes first because the collapsed branch below overwrites the height class.
    SaveHeightClass();
    const float CSSHeight = GetCSSHeight();
    // The first source above the header height sets all three heights. A panel stored collapsed
    // with a header of 40 has "h-40px", which does not count, so a stored 260 becomes the expanded
    // height; FDefaultHeight is the last resort.
    if (CSSHeight > FHeaderHeight) {
        FExpandedHeight = FStoredExpandedHeight = FDesignExpandedHeight = CSSHeight;
    } else if (FStoredExpandedHeight > FHeaderHeight) {
        FExpandedHeight = FDesignExpandedHeight = FStoredExpandedHeight;
    } else if (FDesignExpandedHeight > FHeaderHeight) {
        FExpandedHeight = FStoredExpandedHeight = FDesignExpandedHeight;
    } else if (Height() > FHeaderHeight) {
        FExpandedHeight = FStoredExpandedHeight = FDesignExpandedHeight = Height();
    } else {
        FExpandedHeight = FStoredExpandedHeight = FDesignExpandedHeight = FDefaultHeight;
    }
    FCollapsedHeight = FHeaderHeight;
    if (FIsExpanded) {
        if (FFooter)
            FFooter->SetVisible(FShowFooter);
        ShowContent();
    } else {
        if (FFooter)
            FFooter->SetVisible(false);
        HideContent();
        if (FHeader)
            FHeader->SetVisible(true);
        // The class string, the panel and the grid all get the header height, so that none of them
        // pulls the collapsed panel open again.
        WriteHeightClass(FHeaderHeight);
        SetHeightAndSize(FCollapsedHeight);
        ReportHeightToGrid(FCollapsedHeight);
    }
    UpdateToggleButton();
}

void TQuarvelAdvancedPanel::Loaded()
{
    fw::TRectangle::Loaded();
    SetHitTest(IsDesigning());
    // A stream parents content before it reads the content's alignment, so the rule that keeps
    // content off the strips' alignments is applied again once everything is read.
    const QList<fw::TControl*> Children = Controls();
    for (fw::TControl* C : Children)
        if (IsContent(C))
            KeepOffStripAlignments(C);
    // An exception while the heights are set up does not stop the rest of loading, so colors,
    // child hooks and visibility are still set.
    try {
        LoadHeights();
    } catch (const std::exception&) {
    }
    ApplyColorPalette();
    // An expanded panel of fixed height takes the height its class names; LoadHeights has recorded
    // it but sets the panel's own height only when collapsed.
    if (!FAutoHeight && FIsExpanded && FQuarvelCSS) {
        const THeightClassSpan Span = FindHeightClass(FQuarvelCSS->CSSClasses(), false);
        double V = 0;
        if (Span.Found() && ReadRunNumber(Span.Run, V) && V > FHeaderHeight)
            SetHeight(float(V));
    }
    EnsureHeaderFooterOnTop();
    QPointer<TQuarvelAdvancedPanel> Guard(this);
    if (FAutoHeight && FIsExpanded) {
        UpdateAutoHeight();
        if (IsDesigning()) {
            ReapplyAlignment();
            if (!Guard)
                return;
        }
    }
    HookChildResize();
    if (!IsDesigning())
        RefreshParentGrid();
    if (!Guard)
        return;
    // LoadHeights has done this already, but since then the parent grid may have been laid out
    // and, at design time, pending events may have run, so the state is applied once more at the
    // end.
    if (FIsExpanded) {
        if (FFooter)
            FFooter->SetVisible(FShowFooter);
        ShowContent();
    } else {
        if (FFooter)
            FFooter->SetVisible(false);
        HideContent();
        SetHeightAndSize(FCollapsedHeight);
    }
    UpdateToggleButton();
}

} // namespace Quarvel
