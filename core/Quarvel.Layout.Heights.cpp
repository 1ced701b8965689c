// TQuarvelLayout: row heights and vertical placement, height requests of children, and the grid's
// own auto height.

#include "core/Quarvel.Layout.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.ClassFacts.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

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
    const auto* Label = static_cast<const TQuarvelAdvancedHTMLLabel*>(Member.Control);
    return Label->AutoWrap() && Label->AutoSize();
}

} // namespace

// ---------------------------------------------------------------- rows

float TQuarvelLayout::GetRowHeight(const TPassRow& Row, float RowTop)
{
    SizeRowControls(Row, RowTop);
    float M = 0;
    for (const TRowMember& Member : Row)
        M = std::max(M, Member.Control->Height());
    return M;
}

void TQuarvelLayout::SizeRowControls(const TPassRow& Row, float RowTop)
{
    ApplyRowDefaultHeights(Row);
    float M = 0;
    for (const TRowMember& Member : Row)
        if (IsOwnLayoutChild(Member.Control, Member.Kind))
            M = std::max(M, Member.Control->Height());
    M = PlaceRowAndApplyViewportHeights(Row, RowTop, M);
    PlaceRowFinally(Row, RowTop, M);
    SetSequentialTabOrder();
}

void TQuarvelLayout::ApplyRowDefaultHeights(const TPassRow& Row)
{
    for (const TRowMember& Member : Row) {
        fw::TControl* C = Member.Control;
        if (!IsOwnLayoutChild(C, Member.Kind))
            continue;
        if (auto* Label = LabelOrNull(Member)) {
            // Labels are sized in every row: their text may have changed since the last pass.
            if (Label->AutoSize()) {
                Label->ForceUpdateHeightForAutoSize();
            } else {
                const float H = GetControlDefaultHeight(C);
                if (H > 0)
                    C->SetHeight(H);
            }
            continue;
        }
        // A child of 100 or less keeps the height it was given; taller ones are reset unless a
        // class asks for the height. A collapsed panel shrinks to its header.
        if (!(C->Height() > 100))
            continue;
        if (float Header = 0; Member.Kind.AdvancedPanelName && IsCollapsedPanel(C, Header)) {
            C->SetHeight(Header);
            continue;
        }
        if (Member.Facts.HasHeightClass)
            continue;
        const float H = GetControlDefaultHeight(C);
        if (H > 0)
            C->SetHeight(H);
    }
}

float TQuarvelLayout::PlaceRowAndApplyViewportHeights(const TPassRow& Row, float RowTop, float M)
{
    // The height rules look at the row while viewport classes are applied.
    FVHRowControls = &Row;
    try {
        for (const TRowMember& Member : Row) {
            fw::TControl* C = Member.Control;
            if (!IsOwnLayoutChild(C, Member.Kind))
                continue;
            C->Position()->SetY(AlignedTopIn(C, Member.CSS, RowTop, M));
            if (!Member.Facts.HasViewportClass)
                continue;
            const TClassInfo* Info = PassClassInfoOrNull(C);
            if (!Info || Info->ViewportClasses.isEmpty())
                continue;
            const QStringList VH = Info->ViewportClasses; // shared: the cache may be emptied
            ApplyHeightSteps(C, CachedHeightSteps(*Info, Info->ViewportHeightSteps, VH), VH);
            M = std::max(M, C->Height());
        }
    } catch (...) {
        FVHRowControls = nullptr;
        throw;
    }
    FVHRowControls = nullptr;
    return M;
}

void TQuarvelLayout::PlaceRowFinally(const TPassRow& Row, float RowTop, float M)
{
    for (const TRowMember& Member : Row) {
        fw::TControl* C = Member.Control;
        if (!IsOwnLayoutChild(C, Member.Kind))
            continue;
        if (Member.Facts.MyAuto) {
            const double D = double(M) - C->Height();
            C->Position()->SetY(
                float(D > 0 ? double(RowTop) + D / 2 + C->Margins()->Top() : double(RowTop) + C->Margins()->Top()));
        } else {
            C->Position()->SetY(AlignedTopIn(C, Member.CSS, RowTop, M));
        }
        // An explicit vertical-alignment class overrides "my-auto".
        if (const TQuarvelControlData* Data = GetControlData(C); Data && !Data->ExtraStr.isEmpty())
            C->Position()->SetY(AlignedTopIn(C, Member.CSS, RowTop, M));
        auto* Label = LabelOrNull(Member);
        if ((!FEqualRowHeights && !Label) || FMouseInteracting || FRecentMouseInteraction
            || IsWrappingHTMLLabel(Member))
            continue;
        if (Label) {
            SizeLabelInRow(Member, Row, M);
            continue;
        }
        if (float Header = 0; Member.Kind.AdvancedPanelName && IsCollapsedPanel(C, Header)) {
            C->SetHeight(Header);
            continue;
        }
        if (Member.CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
            continue;
        if (M > 100 && !Member.Facts.HasHeightClassAsWritten)
            C->SetHeight(GetControlDefaultHeight(C));
        else
            C->SetHeight(M);
    }
}

void TQuarvelLayout::SizeLabelInRow(const TRowMember& LabelMember, const TPassRow& Row, float M)
{
    auto* Label = static_cast<TQuarvelLabel*>(LabelMember.Control);
    const float L = Label->GetDefaultHeight();
    if (Label->AutoSize())
        return; // Its wrapped text decided its height in the first sweep.
    bool HasOthers = false;
    float O = 0;
    for (const TRowMember& Member : Row) {
        if (Member.Control == Label || !IsOwnLayoutChild(Member.Control, Member.Kind))
            continue;
        HasOthers = true;
        O = std::max(O, Member.Control->Height());
    }
    // A label alone in its row, or taller than the rest of it, keeps its own height.
    if (!HasOthers || L > O + 1) {
        Label->SetHeight(L);
        return;
    }
    if (LabelMember.CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
        return;
    if (M > 100 && !LabelMember.Facts.HasHeightClassAsWritten)
        Label->SetHeight(L);
    else
        Label->SetHeight(M);
}

// ---------------------------------------------------------------- height requests

void TQuarvelLayout::SetChildControlHeight(fw::TControl* Control, float RequestedHeight)
{
    if (!Control || !(RequestedHeight > 0))
        return;
    FControlHeightRequests.insert(Control, RequestedHeight);
    // The record must not outlive the control, whether or not it ever joins this grid.
    WatchControl(Control);
    if (Control->Parent() != this)
        return;
    Control->SetHeight(RequestedHeight);
    if (FUpdating)
        return;
    PerformGridLayout();
    if (FAutoHeight)
        ForceAutoHeightRecalculation();
    CommunicateHeightToParent();
}

void TQuarvelLayout::ClearChildControlHeight(fw::TControl* Control)
{
    if (!Control || !FControlHeightRequests.contains(Control))
        return;
    FControlHeightRequests.remove(Control);
    if (Control->Parent() != this || FUpdating)
        return;
    Control->SetHeight(GetControlDefaultHeight(Control));
    PerformGridLayout();
    if (FAutoHeight)
        ForceAutoHeightRecalculation();
    CommunicateHeightToParent();
}

float TQuarvelLayout::GetChildControlHeight(fw::TControl* Control) const
{
    return Control ? FControlHeightRequests.value(Control, 0) : 0;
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
    SetHeight(H);
    SetClipChildren(false);
    if (FOnAutoHeight)
        FOnAutoHeight(this, float(Content));
    if (auto* ParentLayout = dynamic_cast<TQuarvelLayout*>(Parent())) {
        try {
            ParentLayout->SetChildControlHeight(this, H);
        } catch (const std::exception&) {
        }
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
