// TQuarvelLayout: row heights and vertical placement, height requests of children, and the grid's
// own auto height.

#include "core/Quarvel.Layout.h"

#include "framework/Reflection.h"

namespace Quarvel {

namespace {

} // namespace

// ---------------------------------------------------------------- rows

float TQuarvelLayout::GetRowHeight(const QList<fw::TControl*>& Row, float RowTop)
{
    SizeRowControls(Row, RowTop);
    float M = 0;
    for (fw::TControl* C : Row)
        M = std::max(M, C->Height());
    return M;
}

void TQuarvelLayout::SizeRowControls(const QList<fw::TControl*>& Row, float RowTop)
{
    // FIXME: the CSS-aware label's auto-size and default height, the wrapping HTML label and the
    // collapsed expandable panel take part here once those components exist.
    auto ClassesOf = [this](fw::TControl* C) -> QStringList {
        TQuarvelCSS* CSS = PassCSS(C);
        return CSS ? SplitCSSClasses(CSS->CSSClasses()) : QStringList();
    };
    auto InfoOf = [this](fw::TControl* C) -> TClassInfo {
        TQuarvelCSS* CSS = PassCSS(C);
        return CSS ? ClassInfo(CSS->CSSClasses()) : TClassInfo();
    };

    // Sweep 1: default heights of tall children.
    for (fw::TControl* C : Row) {
        if (!IsOwnLayoutChild(C) || !(C->Height() > 100))
            continue;
        if (InfoOf(C).HasHeightClass)
            continue;
        const float H = GetControlDefaultHeight(C);
        if (H > 0)
            C->SetHeight(H);
    }

    // Sweep 2: the tallest member.
    float M = 0;
    for (fw::TControl* C : Row)
        if (IsOwnLayoutChild(C))
            M = std::max(M, C->Height());

    // Sweep 3: first placement and viewport heights, with the row visible to the height rules.
    FVHRowControls = &Row;
    try {
        for (fw::TControl* C : Row) {
            if (!IsOwnLayoutChild(C))
                continue;
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
            if (!InfoOf(C).HasViewportClass)
                continue;
            QStringList VH;
            for (const QString& K : ClassesOf(C)) {
                const QString L = LowerCaseASCII(K);
                if (L.startsWith(u"vh-") || L.startsWith(u"min-vh-"))
                    VH.append(K);
            }
            if (!VH.isEmpty()) {
                ApplyHeightClassList(C, VH);
                M = std::max(M, C->Height());
            }
        }
    } catch (...) {
        FVHRowControls = nullptr;
        throw;
    }
    FVHRowControls = nullptr;

    // Sweep 4: final placement and equal heights.
    for (fw::TControl* C : Row) {
        if (!IsOwnLayoutChild(C))
            continue;
        TQuarvelCSS* CSS = PassCSS(C);
        const TClassInfo Info = InfoOf(C);
        if (Info.MyAuto) {
            const double D = double(M) - C->Height();
            C->Position()->SetY(
                float(D > 0 ? double(RowTop) + D / 2 + C->Margins()->Top() : double(RowTop) + C->Margins()->Top()));
        } else {
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
        }
        if (!GetControlExtraStr(C).isEmpty())
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
        if (!FEqualRowHeights || FMouseInteracting || FRecentMouseInteraction)
            continue;
        if (CSS && CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
            continue;
        if (M > 100 && !Info.HasHeightClass)
            C->SetHeight(GetControlDefaultHeight(C));
        else
            C->SetHeight(M);
    }

    SetSequentialTabOrder();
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
    const bool WasUpdating = FUpdating;
    const bool WasResizing = FResizing;
    const bool WasInteracting = FMouseInteracting;
    FUpdating = FResizing = FMouseInteracting = false;
    QPointer<TQuarvelLayout> Guard(this);
    auto Restore = [&] {
        if (!Guard)
            return;
        FUpdating = WasUpdating;
        FResizing = WasResizing;
        FMouseInteracting = WasInteracting;
    };
    try {
        const float Content = ContentHeight();
        if (Content > 0) {
            const float H = float(double(Content) + Padding()->Bottom());
            if (std::abs(Height() - H) > 1) {
                SetHeight(H);
                if (Guard)
                    SetClipChildren(false);
                if (Guard && FOnAutoHeight)
                    FOnAutoHeight(this, Content);
                if (Guard)
                    CommunicateHeightToParent();
            }
        }
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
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
