// TQuarvelLabel: word wrap steered by the "text-wrap" and "text-nowrap" classes, a height that
// grows with wrapped text outside a grid, and a grid relayout when the text changes inside one.

#include "core/Quarvel.Controls.h"

#include "core/Quarvel.Layout.h"
#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/TextLayout.h"
#include "framework/TextSettings.h"

#include <cmath>
#include <exception>

namespace Quarvel {

TQuarvelLabel::TQuarvelLabel(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 24)
{
    QuarvelCSS()->SetOnChange(fw::TNotifyEvent(this, &TQuarvelLabel::CSSChanged));
}

bool TQuarvelLabel::HasClass(const QString& Name) const
{
    // A plain, case-sensitive substring test, as the classes have always been read here.
    return QuarvelCSS() && QuarvelCSS()->CSSClasses().contains(Name);
}

void TQuarvelLabel::ApplyWrapClasses()
{
    if (HasClass(QStringLiteral("text-wrap")))
        SetWordWrap(true);
    else if (HasClass(QStringLiteral("text-nowrap")))
        SetWordWrap(false);
}

void TQuarvelLabel::SetAutoWrap(bool Value)
{
    if (FAutoWrap == Value)
        return;
    FAutoWrap = Value;
    SetWordWrap(Value);
    if (Value)
        UpdateWrappedHeight();
}

void TQuarvelLabel::ApplyCSSOverrides()
{
    if (!QuarvelCSS())
        return;
    if (HasClass(QStringLiteral("text-wrap"))) {
        SetWordWrap(true);
        UpdateWrappedHeight();
    } else if (HasClass(QStringLiteral("text-nowrap"))) {
        SetWordWrap(false);
    }
}

void TQuarvelLabel::CSSChanged(fw::TObject*)
{
    ApplyWrapClasses();
    if (!FUpdatingHeight)
        UpdateWrappedHeight();
}

float TQuarvelLabel::MeasureTextHeight(const QString& Text, float MaxWidth, bool AsLines) const
{
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetText(Text);
    Layout.SetWordWrap(true);
    // The layout's own "unlimited" height: only the width may wrap the text.
    Layout.SetMaxSize(fw::TSizeF { MaxWidth, fw::TTextLayout::MaxLayoutSize.Height });
    Layout.SetFont(TextSettings()->Font());
    Layout.SetHorizontalAlign(TextSettings()->HorzAlign());
    Layout.SetVerticalAlign(TextSettings()->VertAlign());
    Layout.EndUpdate();
    const float H = Layout.TextHeight();
    if (!AsLines)
        return H;
    const float Size = TextSettings()->Font()->Size();
    // Lines are counted by font size, not by line height; forms are laid out by this count.
    return Size > 0 ? std::ceil(H / Size) : 1.0f;
}

bool TQuarvelLabel::HasHeightDecidingAlign() const
{
    using A = fw::TAlignLayout;
    switch (Align()) {
    case A::Left:
    case A::Right:
    case A::MostLeft:
    case A::MostRight:
    case A::Client:
    case A::Contents:
    case A::VertCenter:
    case A::Vertical:
    case A::Fit:
    case A::FitLeft:
    case A::FitRight:
        return true;
    default:
        return false;
    }
}

void TQuarvelLabel::UpdateWrappedHeight()
{
    if (FUpdatingHeight)
        return;
    const bool TextWrap = HasClass(QStringLiteral("text-wrap"));
    const bool WrapWanted = WrapsText();
    if (TextWrap)
        SetWordWrap(true);
    if (!WrapWanted || dynamic_cast<TQuarvelLayout*>(Parent()))
        return; // Inside a grid the grid sizes the label.
    if (HasHeightDecidingAlign())
        return;
    if (AutoSize() && !TextWrap)
        return; // The stock auto size decides.
    if (Text().isEmpty() || Width() <= 0
        || (ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying)))
        return;

    // The new height runs the label's resize handlers, which may free it and the flag with it.
    const fw::TFlagScope Updating(FUpdatingHeight, true, this);
    const float Target = WrappedTextHeight();
    if (std::abs(Height() - Target) > 2)
        SetHeight(Target);
}

bool TQuarvelLabel::WrapsText() const
{
    return FAutoWrap || WordWrap() || HasClass(QStringLiteral("text-wrap"));
}

float TQuarvelLabel::WrappedTextHeight() const
{
    if (Text().isEmpty() || Width() <= 0)
        return DefaultHeight();
    const float Available = Width() - Padding()->Left() - Padding()->Right();
    const float LineHeight = MeasureTextHeight(QStringLiteral("A"), 100, false);
    const float Lines = std::max(1.0f, std::ceil(MeasureTextHeight(Text(), Available, true)));
    const float Target = Lines * LineHeight + Padding()->Top() + Padding()->Bottom() + 5;
    return std::max(Target, DefaultHeight());
}

void TQuarvelLabel::ForceUpdateHeightForAutoSize()
{
    if (!AutoSize() || FUpdatingHeight)
        return;
    if (!HasClass(QStringLiteral("text-wrap")))
        return;
    SetWordWrap(true);
    // The new height runs the label's resize handlers, which may free it and the flag with it.
    const fw::TFlagScope Updating(FUpdatingHeight, true, this);
    const float Lines = MeasureTextHeight(Text(), Width(), true);
    const float LineHeight = MeasureTextHeight(QStringLiteral("A"), 100, false);
    const float Target = Lines * LineHeight;
    if (std::abs(Height() - Target) > 1)
        SetHeight(Target);
}

void TQuarvelLabel::AskGridForRelayout()
{
    if (FUpdatingHeight)
        return;
    // The grid re-measures its labels when it lays out; asking for that directly keeps the grid's
    // size untouched (a label that updates often would otherwise widen its grid step by step).
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->RefreshLayout();
}

void TQuarvelLabel::Loaded()
{
    fw::TLabel::Loaded();
    if (HasClass(QStringLiteral("text-wrap")))
        SetWordWrap(true); // "text-nowrap" waits for the first resize
    if (!FUpdatingHeight)
        UpdateWrappedHeight();
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->UpdateLayout();
}

void TQuarvelLabel::Resize()
{
    // The OnResize handler that the inherited Resize runs, the label's own new height and the
    // grid's pass may each free the label.
    const fw::TLiveGuard<TQuarvelLabel> Alive(this);
    fw::TLabel::Resize();
    if (!Alive)
        return;
    if (!ComponentState().testFlag(fw::csLoading) && !FUpdatingHeight) {
        ApplyWrapClasses();
        if (!Alive)
            return;
        UpdateWrappedHeight();
        if (!Alive)
            return;
    }
    auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent());
    if (!Grid)
        return;
    const fw::TLiveGuard<TQuarvelLayout> GridAlive(Grid);
    Grid->UpdateLayout();
    if (GridAlive && Grid->IsLayoutOperationSafe())
        Grid->Redraw();
    if (Alive)
        InvalidateRect(LocalRect());
    if (GridAlive)
        Grid->InvalidateRect(Grid->LocalRect());
}

void TQuarvelLabel::SetData(const QVariant& Value)
{
    fw::TLabel::SetData(Value);
    if (!FUpdatingHeight)
        UpdateWrappedHeight();
}

void TQuarvelLabel::SetText(const QString& Value)
{
    fw::TLabel::SetText(Value);
    AskGridForRelayout();
}

void TQuarvelLabel::DoChanged()
{
    fw::TLabel::DoChanged();
    AskGridForRelayout();
}

void TQuarvelLabel::MarkMultiLineTextTopAligned()
{
    fw::TCanvas* C = Canvas();
    if (!C || !HasClass(QStringLiteral("text-wrap")))
        return;
    if (!WordWrap())
        SetWordWrap(true);
    if (Text().isEmpty())
        return;
    bool MultiLine = Text().contains(u'\r') || Text().contains(u'\n');
    if (!MultiLine)
        MultiLine = C->TextWidth(Text()) > Width() - Padding()->Left() - Padding()->Right();
    // Wrapped text reads from the top; the alignment stays so until code sets it again.
    if (MultiLine)
        TextSettings()->SetVertAlign(fw::TTextAlign::Leading);
}

void TQuarvelLabel::Paint()
{
    try {
        MarkMultiLineTextTopAligned();
    } catch (const std::exception&) {
        // Measuring failed: paint as the stock label does.
    }
    fw::TLabel::Paint();
}

} // namespace Quarvel
