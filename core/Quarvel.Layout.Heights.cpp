// TQuarvelLayout: row heights and vertical placement, height requests of children, and the grid's
// own auto height.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/FlagScope.h"
#include "framework/Reflection.h"

namespace Quarvel {

namespace {

TQuarvelLabel* LabelOrNull(const TQuarvelLayout::TRowMember& Member)
{
    return Member.Kind.Label ? static_cast<TQuarvelLabel*>(Member.Control) : nullptr;
}

// A label that wraps and sizes its own HTML text: the row keeps the height it measured.
bool IsWrappingHTMLLabel(const TQuarvelLayout::TRowMember& Member)
{
    if (!Member.Kind.AdvancedHTMLLabelItself)
        return false;
    return HTMLLabelWrapsAndSizesItself(Member.Control);
}

} // namespace

// ---------------------------------------------------------------- rows

float TQuarvelLayout::GetRowHeight(TPassRow& Row, float RowTop)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    SizeRowControls(Row, RowTop);
    if (!Guard)
        return 0; // its children went with it
    float M = 0;
    for (const TRowMember& Member : Row)
        if (Member.Control)
            M = std::max(M, Member.Control->Height());
    return M;
}

void TQuarvelLayout::SizeRowControls(TPassRow& Row, float RowTop)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    ApplyRowDefaultHeights(Row);
    if (!Guard)
        return;
    float M = 0;
    for (const TRowMember& Member : Row)
        if (IsOwnLayoutChild(Member.Control, Member.Kind))
            M = std::max(M, Member.Control->Height());
    M = PlaceRowAndApplyViewportHeights(Row, RowTop, M);
    if (!Guard)
        return;
    PlaceRowFinally(Row, RowTop, M);
    if (!Guard)
        return;
    SetSequentialTabOrder();
}

void TQuarvelLayout::ApplyRowDefaultHeights(TPassRow& Row)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    for (TRowMember& Member : Row) {
        fw::TControl* C = Member.Control;
        if (!IsOwnLayoutChild(C, Member.Kind))
            continue;
        if (auto* Label = LabelOrNull(Member)) {
            // Labels are sized in every row: their text may have changed since the last pass.
            if (Label->AutoSize()) {
                ChangeRowMember(Member, [Label](fw::TControl*) { Label->ForceUpdateHeightForAutoSize(); });
            } else {
                const float H = Member.Facts.AutoHeight ? GetAutoHeightClassHeight(C) : GetControlDefaultHeight(C);
                if (H > 0)
                    ChangeRowMember(Member, [H](fw::TControl* C) { C->SetHeight(H); });
            }
            if (!Guard)
                return;
            continue;
        }
        // A child of 100 or less keeps the height it was given; taller ones are reset unless a
        // class asks for the height. A collapsed panel shrinks to its header.
        if (!(C->Height() > 100))
            continue;
        if (float Header = 0; Member.Kind.AdvancedPanelName && IsCollapsedPanel(C, Header)) {
            ChangeRowMember(Member, [Header](fw::TControl* C) { C->SetHeight(Header); });
        } else if (!Member.Facts.HasHeightClass) {
            const float H = GetControlDefaultHeight(C);
            if (H > 0)
                ChangeRowMember(Member, [H](fw::TControl* C) { C->SetHeight(H); });
        }
        if (!Guard)
            return;
    }
}

void TQuarvelLayout::MoveRowMemberTo(TRowMember& Member, float Top)
{
    if (Member.Control->Position()->Y() == Top)
        return; // where it is: the move would run nothing
    ChangeRowMember(Member, [Top](fw::TControl* C) { C->Position()->SetY(Top); });
}

float TQuarvelLayout::PlaceRowAndApplyViewportHeights(TPassRow& Row, float RowTop, float M)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    // The height rules look at the row while viewport classes are applied.
    FVHRowControls = &Row;
    try {
        for (TRowMember& Member : Row) {
            fw::TControl* C = Member.Control;
            if (!IsOwnLayoutChild(C, Member.Kind))
                continue;
            MoveRowMemberTo(Member, AlignedTopIn(C, Member.CSS, RowTop, M));
            if (!Guard)
                return M;
            if (!Member.Control || !Member.Facts.HasViewportClass)
                continue;
            const TClassInfo* Info = PassClassInfoOrNull(C);
            if (!Info || Info->ViewportClasses.isEmpty())
                continue;
            const QStringList VH = Info->ViewportClasses; // shared: the cache may be emptied
            const QList<THeightStep> Steps = CachedHeightSteps(*Info, Info->ViewportHeightSteps, VH);
            ChangeRowMember(Member, [&](fw::TControl* C) { ApplyHeightSteps(C, Steps, VH); });
            if (!Guard)
                return M;
            if (Member.Control)
                M = std::max(M, C->Height());
        }
    } catch (...) {
        if (Guard)
            FVHRowControls = nullptr;
        throw;
    }
    FVHRowControls = nullptr;
    return M;
}

void TQuarvelLayout::PlaceRowFinally(TPassRow& Row, float RowTop, float M)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    for (TRowMember& Member : Row) {
        fw::TControl* C = Member.Control;
        if (!IsOwnLayoutChild(C, Member.Kind))
            continue;
        if (Member.Facts.MyAuto) {
            const double D = double(M) - C->Height();
            MoveRowMemberTo(Member,
                float(D > 0 ? double(RowTop) + D / 2 + C->Margins()->Top() : double(RowTop) + C->Margins()->Top()));
        } else {
            MoveRowMemberTo(Member, AlignedTopIn(C, Member.CSS, RowTop, M));
        }
        if (!Guard)
            return;
        if (!Member.Control)
            continue;
        // An explicit vertical-alignment class overrides "my-auto".
        if (const TQuarvelControlData* Data = GetControlData(C); Data && !Data->ExtraStr.isEmpty()) {
            MoveRowMemberTo(Member, AlignedTopIn(C, Member.CSS, RowTop, M));
            if (!Guard)
                return;
            if (!Member.Control)
                continue;
        }
        auto* Label = LabelOrNull(Member);
        if ((!FEqualRowHeights && !Label) || FMouseInteracting || FRecentMouseInteraction
            || IsWrappingHTMLLabel(Member))
            continue;
        if (Label) {
            SizeLabelInRow(Member, Row, M);
        } else if (float Header = 0; Member.Kind.AdvancedPanelName && IsCollapsedPanel(C, Header)) {
            ChangeRowMember(Member, [Header](fw::TControl* C) { C->SetHeight(Header); });
        } else if (Member.CSS->VerticalAlign() == TQuarvelVerticalAlign::vaStretch) {
            const float H = M > 100 && !Member.Facts.HasHeightClassAsWritten ? GetControlDefaultHeight(C) : M;
            ChangeRowMember(Member, [H](fw::TControl* C) { C->SetHeight(H); });
        }
        if (!Guard)
            return;
    }
}

void TQuarvelLayout::SizeLabelInRow(TRowMember& LabelMember, const TPassRow& Row, float M)
{
    auto* Label = static_cast<TQuarvelLabel*>(LabelMember.Control);
    if (Label->AutoSize())
        return; // Its wrapped text decided its height in the first sweep.
    // "h-auto" makes the label's own height that of its wrapped text.
    const float L = LabelMember.Facts.AutoHeight && TakesWrappedHeight(Label) ? Label->WrappedTextHeight()
                                                                              : Label->GetDefaultHeight();
    bool HasOthers = false;
    float O = 0;
    for (const TRowMember& Member : Row) {
        if (Member.Control == Label || !IsOwnLayoutChild(Member.Control, Member.Kind))
            continue;
        HasOthers = true;
        O = std::max(O, Member.Control->Height());
    }
    // A label alone in its row, or taller than the rest of it, keeps its own height.
    float H = L;
    if (HasOthers && L <= O + 1) {
        if (LabelMember.CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
            return;
        if (!(M > 100 && !LabelMember.Facts.HasHeightClassAsWritten))
            H = M;
    }
    ChangeRowMember(LabelMember, [H](fw::TControl* C) { C->SetHeight(H); });
}

// ---------------------------------------------------------------- height requests

void TQuarvelLayout::SetChildControlHeight(fw::TControl* Control, float RequestedHeight)
{
    if (!Control || !(RequestedHeight > 0))
        return;
    // The record must not outlive the control, whether or not it ever joins this grid.
    WatchControl(Control);
    if (FChildRecords->HeightRequest(Control) != RequestedHeight) {
        FChildRecords->SetHeightRequest(Control, RequestedHeight);
        fw::NoteLayoutInputChange(); // a pass reads the request
    }
    if (Control->Parent() != this)
        return;
    const bool Nested = DefersUpwardWork();
    const TLayoutCascadeScope Cascade;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    Control->SetHeight(RequestedHeight);
    if (!Guard || FUpdating)
        return;
    // A nested grid reporting from its pass: this grid passes once its children are done. A grid
    // whose own pass is sizing the child refuses another, as it always did.
    if (Nested && !FPerformingGridLayout)
        OweLayoutWork(OwesReport);
    else
        ReportHeightAfterPass();
}

void TQuarvelLayout::ReportHeightAfterPass()
{
    FOwedWork &= ~OwesReport;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    PerformGridLayout();
    if (Guard && FAutoHeight)
        ForceAutoHeightRecalculation();
    if (Guard)
        CommunicateHeightToParent();
}

void TQuarvelLayout::ClearChildControlHeight(fw::TControl* Control)
{
    if (!Control || !FChildRecords->HeightRequest(Control))
        return;
    FChildRecords->ClearHeightRequest(Control);
    fw::NoteLayoutInputChange();
    if (Control->Parent() != this || FUpdating)
        return;
    const bool Nested = DefersUpwardWork();
    const TLayoutCascadeScope Cascade;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    Control->SetHeight(GetControlDefaultHeight(Control));
    if (Guard && Nested && !FPerformingGridLayout)
        OweLayoutWork(OwesReport);
    else if (Guard)
        ReportHeightAfterPass();
}

float TQuarvelLayout::GetChildControlHeight(fw::TControl* Control) const
{
    return Control ? FChildRecords->HeightRequest(Control).value_or(0) : 0;
}

float TQuarvelLayout::ContentHeight()
{
    double Content = 0;
    for (fw::TControl* C : Controls()) {
        if (!C->Visible() || !IsLayoutParticipant(C))
            continue;
        Content = std::max(Content, double(C->Position()->Y()) + C->Height() + C->Margins()->Bottom());
    }
    return float(Content);
}

void TQuarvelLayout::CommunicateHeightToParent()
{
    auto* ParentLayout = dynamic_cast<TQuarvelLayout*>(Parent());
    if (!ParentLayout)
        return;
    try {
        const double H = double(ContentHeight()) + Padding()->Bottom();
        if (H > 0)
            ParentLayout->SetChildControlHeight(this, float(H));
    } catch (const std::exception&) {
    }
}

void TQuarvelLayout::ForceAutoHeightRecalculation()
{
    if (!FAutoHeight)
        return;
    // The grid's own resize handling must run while its height changes.
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TFlagScope Updating(FUpdating, false, this);
    const fw::TFlagScope Resizing(FResizing, false, this);
    const fw::TFlagScope Interacting(FMouseInteracting, false, this);
    const float Content = ContentHeight();
    if (Content <= 0)
        return;
    const float H = float(double(Content) + Padding()->Bottom());
    if (std::abs(Height() - H) <= 1)
        return;
    SetHeight(H);
    if (Guard)
        SetClipChildren(false);
    if (Guard && FOnAutoHeight)
        FOnAutoHeight(this, Content);
    if (Guard)
        CommunicateHeightToParent();
}

void TQuarvelLayout::RecalculateAutoHeight()
{
    if (FAutoHeight)
        ForceAutoHeightRecalculation();
}

void TQuarvelLayout::ApplyPassAutoHeight()
{
    double Content = 0;
    for (fw::TControl* C : ValidControls())
        if (C->Visible())
            Content = std::max(Content, double(C->Position()->Y()) + C->Height() + C->Margins()->Bottom());
    if (!(Content > 0))
        return;
    const float H = float(Content + Padding()->Bottom());
    // The grid's own resize handlers, its auto-height event and the parent that hears the height
    // may each free the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    SetHeight(H);
    if (!Guard)
        return;
    SetClipChildren(false);
    if (FOnAutoHeight) {
        FOnAutoHeight(this, float(Content));
        if (!Guard)
            return;
    }
    if (auto* ParentLayout = dynamic_cast<TQuarvelLayout*>(Parent())) {
        try {
            ParentLayout->SetChildControlHeight(this, H);
        } catch (const std::exception&) {
        }
        if (!Guard)
            return;
    }
    if (FSetParentHeight && Parent())
        CallParentSetHeight(float(Content));
}

void TQuarvelLayout::CallParentSetHeight(float Content)
{
    try {
        const QMetaMethod Method = fw::FindPublicMethod(Parent(), QStringLiteral("SetHeight"));
        if (!Method.isValid() || Method.parameterCount() != 1)
            return;
        fw::InvokeFloatMethod(
            Parent(), QStringLiteral("SetHeight"), float(double(Position()->Y()) + Content + FOffsetBottom));
    } catch (const std::exception&) {
        // An application's hook must not break the pass.
    }
}

} // namespace Quarvel
