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

TQuarvelLabel* LabelOrNull(fw::TControl* C)
{
    return LayoutClassFactsOf(C).Label ? static_cast<TQuarvelLabel*>(C) : nullptr;
}

// A label that wraps and sizes its own HTML text: the row keeps the height it measured.
bool IsWrappingHTMLLabel(const fw::TControl* C)
{
    if (!LayoutClassFactsOf(C).AdvancedHTMLLabelItself)
        return false;
    const auto* Label = static_cast<const TQuarvelAdvancedHTMLLabel*>(C);
    return Label->AutoWrap() && Label->AutoSize();
}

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
    ApplyRowDefaultHeights(Row);
    float M = 0;
    for (fw::TControl* C : Row)
        if (IsOwnLayoutChild(C))
            M = std::max(M, C->Height());
    M = PlaceRowAndApplyViewportHeights(Row, RowTop, M);
    PlaceRowFinally(Row, RowTop, M);
    SetSequentialTabOrder();
}

const TQuarvelLayout::TClassInfo& TQuarvelLayout::PassClassInfo(fw::TControl* Child)
{
    static const TClassInfo None;
    const TClassInfo* Info = PassClassInfoOrNull(Child);
    return Info ? *Info : None;
}

void TQuarvelLayout::ApplyRowDefaultHeights(const QList<fw::TControl*>& Row)
{
    for (fw::TControl* C : Row) {
        if (!IsOwnLayoutChild(C))
            continue;
        if (auto* Label = LabelOrNull(C)) {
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
        if (float Header = 0; IsCollapsedPanel(C, Header)) {
            C->SetHeight(Header);
            continue;
        }
        if (PassClassInfo(C).HasHeightClass)
            continue;
        const float H = GetControlDefaultHeight(C);
        if (H > 0)
            C->SetHeight(H);
    }
}

float TQuarvelLayout::PlaceRowAndApplyViewportHeights(const QList<fw::TControl*>& Row, float RowTop, float M)
{
    // The height rules look at the row while viewport classes are applied.
    FVHRowControls = &Row;
    try {
        for (fw::TControl* C : Row) {
            if (!IsOwnLayoutChild(C))
                continue;
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
            if (!PassClassInfo(C).HasViewportClass)
                continue;
            QStringList VH;
            for (const QString& K : SplitCSSClasses(PassCSS(C)->CSSClasses())) {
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
    return M;
}

void TQuarvelLayout::PlaceRowFinally(const QList<fw::TControl*>& Row, float RowTop, float M)
{
    for (fw::TControl* C : Row) {
        if (!IsOwnLayoutChild(C))
            continue;
        const TGridClassFacts Info = PassClassInfo(C);
        if (Info.MyAuto) {
            const double D = double(M) - C->Height();
            C->Position()->SetY(
                float(D > 0 ? double(RowTop) + D / 2 + C->Margins()->Top() : double(RowTop) + C->Margins()->Top()));
        } else {
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
        }
        // An explicit vertical-alignment class overrides "my-auto".
        if (const TQuarvelControlData* Data = GetControlData(C); Data && !Data->ExtraStr.isEmpty())
            C->Position()->SetY(GetVerticallyAlignedTop(C, RowTop, M));
        auto* Label = LabelOrNull(C);
        if ((!FEqualRowHeights && !Label) || FMouseInteracting || FRecentMouseInteraction || IsWrappingHTMLLabel(C))
            continue;
        if (Label) {
            SizeLabelInRow(Label, Row, M);
            continue;
        }
        if (float Header = 0; IsCollapsedPanel(C, Header)) {
            C->SetHeight(Header);
            continue;
        }
        TQuarvelCSS* CSS = PassCSS(C);
        if (CSS && CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
            continue;
        if (M > 100 && !Info.HasHeightClassAsWritten)
            C->SetHeight(GetControlDefaultHeight(C));
        else
            C->SetHeight(M);
    }
}

void TQuarvelLayout::SizeLabelInRow(TQuarvelLabel* Label, const QList<fw::TControl*>& Row, float M)
{
    const float L = Label->GetDefaultHeight();
    if (Label->AutoSize())
        return; // Its wrapped text decided its height in the first sweep.
    bool HasOthers = false;
    float O = 0;
    for (fw::TControl* C : Row) {
        if (C == Label || !IsOwnLayoutChild(C))
            continue;
        HasOthers = true;
        O = std::max(O, C->Height());
    }
    // A label alone in its row, or taller than the rest of it, keeps its own height.
    if (!HasOthers || L > O + 1) {
        Label->SetHeight(L);
        return;
    }
    TQuarvelCSS* CSS = PassCSS(Label);
    if (CSS && CSS->VerticalAlign() != TQuarvelVerticalAlign::vaStretch)
        return;
    if (M > 100 && !PassClassInfo(Label).HasHeightClassAsWritten)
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
