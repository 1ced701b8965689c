// The stepper's geometry, natural height, hit testing, colours and drawing.

#include "navigation/Quarvel.Stepper.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/PathData.h"
#include "framework/TextLayout.h"

#include <cmath>

namespace Quarvel {

namespace {

// Lays out, measures, hit tests and paints a row or column of step circles with labels and
// descriptions. Positions are worked out on demand from items, font and padding: horizontal steps
// share equal slots, vertical ones stack rows of varying height, and GetStepCentre turns either
// into the point that drawing starts from. In automatic mode LabelsFit decides whether all labels
// appear or just the current one. Paint draws the connectors first, then each circle with its
// label. Fit results and shortened texts are cached, so their keys must change with whatever was
// measured.
const QChar StepperEllipsis(0x2026);
// GetNaturalHeight relies on this value without naming it: 4 above the circle plus this 10 equals
// the 8 + 6 it adds there, so change both together.
constexpr float CircleLabelGap = 10;

// Count must not exceed the text's length, as characters are read from Count - 1 downwards. Text
// of nothing but spaces gives an empty string.
QString StepperTrimmedRight(const QString& Text, int32_t Count)
{
    int32_t N = Count;
    while (N > 0 && Text.at(N - 1).isSpace())
        --N;
    return Text.left(N);
}

} // namespace

// ---------------------------------------------------------------- measures

float TQuarvelStepper::LabelLineHeight() const
{
    // Rounded up to whole units: a size of 14 gives 18.9, hence 19.
    return std::ceil(FFont->Size() * 1.35f);
}

float TQuarvelStepper::DescriptionFontSize() const
{
    // Two below the label size but never under 8, so a label font of 9 still gives 8, not 7.
    return std::max(8.0f, FFont->Size() - 2);
}

float TQuarvelStepper::DescriptionLineHeight() const
{
    return std::ceil(DescriptionFontSize() * 1.35f);
}

// The skipped text replaces the item's own description, even an empty one, so skipping a step can
// add a description line and change row extents and natural height. Callers may pass any index;
// one out of range gives an empty text.
QString TQuarvelStepper::GetDescriptionText(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FItems->Count())
        return {};
    const TQuarvelStepperItem* Item = FItems->GetItem(AIndex);
    if (Item->Skipped() && !FSkippedText.isEmpty())
        return FSkippedText;
    return Item->Description();
}

bool TQuarvelStepper::HasAnyDescription() const
{
    for (int32_t I = 0; I < FItems->Count(); ++I)
        if (!GetDescriptionText(I).isEmpty())
            return true;
    return false;
}

// Zero without items, which avoids the division, and negative when the padding exceeds the width.
// Callers have to cope with a result that is not positive.
float TQuarvelStepper::GetSlotWidth() const
{
    const int32_t Count = FItems->Count();
    if (Count == 0)
        return 0;
    return (Width() - Padding()->Left() - Padding()->Right()) / float(Count);
}

// Uses a layout of its own instead of the canvas, so it doesn't depend on the font the canvas
// holds at the moment. The result is rounded up to a whole unit.
float TQuarvelStepper::MeasureTextWidth(const QString& AText, fw::TFontStyles AStyle, float ASize) const
{
    if (AText.isEmpty())
        return 0;
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.Font()->SetFamily(FFont->Family());
    Layout.Font()->SetStyle(AStyle);
    Layout.Font()->SetSize(ASize);
    // Without wrapping and with a huge limit, the width is that of the whole text on one line.
    Layout.SetWordWrap(false);
    Layout.SetMaxSize({ 100000, 100000 });
    Layout.SetText(AText);
    Layout.EndUpdate();
    return std::ceil(Layout.TextWidth());
}

bool TQuarvelStepper::LabelsFit() const
{
    if (FOrientation == TQuarvelStepperOrientation::sorVertical)
        return true;
    const float Slot = GetSlotWidth();
    // The slot width is compared here, but texts, font and skipped state are not: a change to any
    // of them needs a new FFitGeneration, or the old answer stays.
    if (FFitCachedGeneration == FFitGeneration && FFitSlotWidth == Slot)
        return FFitResult;
    // Stricter than the drawing, which insets a label by 2 on each side: a slot of 100 accepts
    // texts up to 92 and draws them in 96.
    const float Avail = Slot - 8;
    const float DS = DescriptionFontSize();
    bool Fit = true;
    for (int32_t I = 0; I < FItems->Count() && Fit; ++I) {
        // Each label is measured in bold because any step can become the current one. The answer
        // therefore doesn't depend on FStepIndex, and moving between steps can't make the labels
        // come and go.
        if (MeasureTextWidth(FItems->GetItem(I)->Text(), FFont->Style() | fw::TFontStyle::fsBold, FFont->Size())
            > Avail)
            Fit = false;
        else if (MeasureTextWidth(GetDescriptionText(I), FFont->Style(), DS) > Avail)
            Fit = false;
    }
    FFitCachedGeneration = FFitGeneration;
    FFitSlotWidth = Slot;
    FFitResult = Fit;
    return Fit;
}

bool TQuarvelStepper::IsLabelShown(int32_t AIndex) const
{
    switch (FShowLabels) {
    case TQuarvelStepperLabels::slAll:
        return true;
    case TQuarvelStepperLabels::slCurrent:
        return AIndex == FStepIndex;
    case TQuarvelStepperLabels::slNone:
        return false;
    case TQuarvelStepperLabels::slAuto:
        break;
    }
    // The current step keeps its label even when the texts don't fit; the others show theirs
    // together or not at all. Vertical steppers show them all, since LabelsFit is true there.
    return AIndex == FStepIndex || LabelsFit();
}

// True when a horizontal stepper shows the current label alone. With no neighbours to collide
// with, DrawStepLabel may then let it grow beyond its slot.
bool TQuarvelStepper::IsWideCurrentLabel() const
{
    if (FOrientation != TQuarvelStepperOrientation::sorHorizontal)
        return false;
    return FShowLabels == TQuarvelStepperLabels::slCurrent
        || (FShowLabels == TQuarvelStepperLabels::slAuto && !LabelsFit());
}

float TQuarvelStepper::GetRowExtent(int32_t AIndex) const
{
    const float S = FCircleSize;
    if (!IsLabelShown(AIndex))
        return S;
    // The label is centred on the circle, so it ends (S + line height) / 2 below the circle's top.
    // With a circle of 28 and a line of 19 that is 23.5, and the circle's 28 wins; a description
    // line of 17 makes the row 45.
    float Extent = std::max(S, (S + LabelLineHeight()) / 2);
    if (!GetDescriptionText(AIndex).isEmpty())
        Extent += DescriptionLineHeight();
    return Extent;
}

// Sums the rows before AIndex, since their heights differ with labels and descriptions. The 4 on
// top leaves room for the ring DrawStepCircle paints around the current circle.
float TQuarvelStepper::GetStepTop(int32_t AIndex) const
{
    float Top = Padding()->Top() + 4;
    for (int32_t I = 0; I < AIndex && I < FItems->Count(); ++I)
        Top += GetRowExtent(I) + FStepSpacing;
    return Top;
}

fw::TPointF TQuarvelStepper::GetStepCentre(int32_t AIndex) const
{
    const float S = FCircleSize;
    if (FOrientation == TQuarvelStepperOrientation::sorVertical)
        return { Padding()->Left() + 4 + S / 2, GetStepTop(AIndex) + S / 2 };
    // The half puts the circle in the middle of its slot: with slots of 100 and no left padding,
    // step 0 is centred at 50 and step 1 at 150.
    return { Padding()->Left() + (float(AIndex) + 0.5f) * GetSlotWidth(), Padding()->Top() + 4 + S / 2 };
}

float TQuarvelStepper::GetNaturalHeight() const
{
    const int32_t Count = FItems->Count();
    if (Count == 0)
        return std::max(Height(), 40.0f);
    if (FOrientation == TQuarvelStepperOrientation::sorVertical)
        return GetStepTop(Count - 1) + GetRowExtent(Count - 1) + 4 + Padding()->Bottom();
    float H = Padding()->Top() + 8 + FCircleSize + Padding()->Bottom();
    // Space is reserved for a description if any step has one, not just the current step, so the
    // height stays the same as the user moves along. With a circle of 28, a label line of 19 and
    // no padding the result is 61, or 78 with a description line of 17.
    if (FShowLabels != TQuarvelStepperLabels::slNone) {
        H += 6 + LabelLineHeight();
        if (HasAnyDescription())
            H += DescriptionLineHeight();
    }
    return H;
}

// Returns -1 when no step is hit. Only the coordinate along the stepper's direction counts: Y when
// vertical, X when horizontal.
int32_t TQuarvelStepper::StepAt(float X, float Y) const
{
    const int32_t Count = FItems->Count();
    if (Count == 0)
        return -1;
    if (FOrientation == TQuarvelStepperOrientation::sorVertical) {
        float Top = Padding()->Top() + 4;
        for (int32_t I = 0; I < Count; ++I) {
            const float Extent = GetRowExtent(I);
            // Each row also owns half the spacing above and below it. The lower bound is included
            // and the upper one isn't, so neighbouring bands meet without overlapping. Top is
            // carried along here because calling GetStepTop for each row would add up the earlier
            // rows again every time.
            if (Top - FStepSpacing / 2 <= Y && Y < Top + Extent + FStepSpacing / 2)
                return I;
            Top += Extent + FStepSpacing;
        }
        return -1;
    }
    const float Slot = GetSlotWidth();
    if (X < Padding()->Left() || X >= Width() - Padding()->Right() || Slot <= 0)
        return -1;
    // The clamp catches rounding in the division near the right edge, which could otherwise yield
    // Count, one past the last step.
    return std::clamp(int32_t((X - Padding()->Left()) / Slot), 0, Count - 1);
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelStepper::ResolveStyleColor(TQuarvelButtonStyle Style, fw::TAlphaColor Custom) const
{
    const fw::TAlphaColor C = GetButtonStyleColor(Style, FStyleController, Custom);
    // A style colour that would nearly vanish against the theme's background gives way to the
    // theme's text colour. A custom colour is kept as chosen, and a zero FThemeBack turns the test
    // off.
    if (FFollowStyle && Style != TQuarvelButtonStyle::bsCustomColour && FThemeBack != 0
        && ContrastRatio(C, FThemeBack) < 1.5f)
        return FThemeText;
    return C;
}

fw::TAlphaColor TQuarvelStepper::GetActiveStepColor() const
{
    return ResolveStyleColor(FActiveStyle, FActiveColor);
}

fw::TAlphaColor TQuarvelStepper::GetDoneStepColor() const
{
    return ResolveStyleColor(FDoneStyle, FDoneColor);
}

fw::TAlphaColor TQuarvelStepper::GetPendingStepColor() const
{
    // The theme's text colour at alpha 89, about 35 percent of 255, stands in for FPendingColor
    // only while the style is followed, the theme colour is nonzero and the controller check
    // allows it.
    if (FFollowStyle && FThemeText != 0 && !ControllerSetsPending())
        return ColorWithAlpha(FThemeText, 89);
    return FPendingColor;
}

fw::TAlphaColor TQuarvelStepper::GetStepTextColor() const
{
    if (FFollowStyle && FThemeText != 0 && !ControllerSetsText())
        return FThemeText;
    return FTextColor;
}

fw::TAlphaColor TQuarvelStepper::GetSubtleTextColor() const
{
    return ColorWithAlpha(GetStepTextColor(), 166);
}

fw::TAlphaColor TQuarvelStepper::GetCircleTextColor(fw::TAlphaColor Fill)
{
    // White is preferred, not whichever contrasts more: it stays down to a ratio of 2.5, and only
    // lighter fills get the dark colour.
    return ContrastRatio(0xFFFFFFFF, Fill) >= 2.5f ? 0xFFFFFFFF : 0xFF212529;
}

// ---------------------------------------------------------------- texts

QString TQuarvelStepper::EllipsizeLabel(fw::TCanvas* ACanvas, const QString& AText, float AMaximum)
{
    // Measures with the font currently set on the canvas, so callers must set family, size and
    // style first.
    if (AText.isEmpty() || ACanvas->TextWidth(AText) <= AMaximum)
        return AText;
    int32_t N = int32_t(AText.size());
    // Drops one character at a time and measures again with the ellipsis each time, which is slow
    // for long texts and is why painting goes through Shortened.
    while (N > 0 && ACanvas->TextWidth(AText.left(N) + StepperEllipsis) > AMaximum)
        --N;
    // Where not even one character fits beside the ellipsis, nothing is shown, not a lone
    // ellipsis.
    if (N == 0)
        return {};
    // Trimming avoids a gap before the ellipsis, as in "Pay …", and can only make the measured
    // text shorter.
    return StepperTrimmedRight(AText, N) + StepperEllipsis;
}

namespace {

/// The shortened text from the cache, made again only when the text, width or font changed.
template <class TCache>
const QString& Shortened(TCache& Cache, fw::TCanvas* ACanvas, const QString& Text, float Maximum, uint64_t FontKey)
{
    // The canvas font isn't inspected, so FontKey has to stand for it completely. The returned
    // reference points into the cache and holds its text only until the next refill.
    if (Cache.FontKey != FontKey || Cache.Width != Maximum || Cache.Source != Text) {
        Cache.Result = TQuarvelStepper::EllipsizeLabel(ACanvas, Text, Maximum);
        Cache.Source = Text;
        Cache.Width = Maximum;
        Cache.FontKey = FontKey;
    }
    return Cache.Result;
}

} // namespace

// ---------------------------------------------------------------- painting

void TQuarvelStepper::Paint()
{
    fw::TControl::Paint();
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    // Taken before any brush or font is touched, since the drawing methods leave their own
    // settings behind on the canvas.
    fw::TCanvasSaveState Saved(ACanvas);
    const int32_t Count = FItems->Count();
    if (Count == 0) {
        if (!ComponentState().testFlag(fw::csDesigning))
            return;
        ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Stroke()->SetColor(0x80808080);
        ACanvas->Stroke()->SetThickness(1);
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(LocalRect(), AbsoluteOpacity());
        ACanvas->Font()->Assign(FFont.get());
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Fill()->SetColor(0xFF808080);
        ACanvas->FillText(LocalRect(), QStringLiteral("Add steps in Items"), false, AbsoluteOpacity(), {},
            fw::TTextAlign::Center, fw::TTextAlign::Center);
        return;
    }
    // Connectors go first so that circles and the ring around the current one lie on top. There is
    // one fewer than there are steps, and none for a single step.
    for (int32_t I = 0; I + 1 < Count; ++I)
        DrawConnector(ACanvas, I);
    for (int32_t I = 0; I < Count; ++I) {
        DrawStepCircle(ACanvas, I);
        if (IsLabelShown(I))
            DrawStepLabel(ACanvas, I);
    }
}

void TQuarvelStepper::DrawConnector(fw::TCanvas* ACanvas, int32_t AIndex)
{
    const fw::TPointF P = GetStepCentre(AIndex);
    const fw::TPointF Q = GetStepCentre(AIndex + 1);
    // Leaves 6 between circle and line end, of which the current step's ring takes 4; the round
    // cap reaches into the rest.
    const float Cut = FCircleSize / 2 + 6;
    fw::TPointF From, To;
    if (FOrientation == TQuarvelStepperOrientation::sorVertical) {
        From = { P.X, P.Y + Cut };
        To = { Q.X, Q.Y - Cut };
    } else {
        From = { P.X + Cut, P.Y };
        To = { Q.X - Cut, Q.Y };
    }
    if (std::hypot(To.X - From.X, To.Y - From.Y) < 2)
        return;
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetKind(fw::TBrushKind::Solid);
    Stroke->SetDash(fw::TStrokeDash::Solid);
    Stroke->SetThickness(FLineThickness);
    Stroke->SetCap(fw::TStrokeCap::Round);
    // Chosen by position, not by the step's state: with FStepIndex 2, connectors 0 and 1 get the
    // done colour even if step 1 was skipped.
    Stroke->SetColor(AIndex < FStepIndex ? GetDoneStepColor() : GetPendingStepColor());
    ACanvas->DrawLine(From, To, AbsoluteOpacity());
}

void TQuarvelStepper::DrawStepCircle(fw::TCanvas* ACanvas, int32_t AIndex)
{
    const float S = FCircleSize;
    const fw::TPointF C = GetStepCentre(AIndex);
    const fw::TRectF Circle(C.X - S / 2, C.Y - S / 2, C.X + S / 2, C.Y + S / 2);
    const float Op = AbsoluteOpacity() * (FItems->GetItem(AIndex)->Enabled() ? 1.0f : 0.4f);
    const TQuarvelStepState State = StepState(AIndex);
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    fw::TAlphaColor Glyph;
    if (State == TQuarvelStepState::stsPending || State == TQuarvelStepState::stsSkipped) {
        const float W = std::max(1.5f, FLineThickness);
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetThickness(W);
        // The connectors leave a round cap on the shared stroke, which would eat into the gaps of
        // a dashed ring.
        Stroke->SetCap(fw::TStrokeCap::Flat);
        Stroke->SetDash(State == TQuarvelStepState::stsSkipped ? fw::TStrokeDash::Dash : fw::TStrokeDash::Solid);
        Stroke->SetColor(GetPendingStepColor());
        // Inset by half the stroke so that the ring's outer edge matches the size of the filled
        // circles.
        ACanvas->DrawEllipse(
            fw::TRectF(Circle.Left + W / 2, Circle.Top + W / 2, Circle.Right - W / 2, Circle.Bottom - W / 2), Op);
        Glyph = GetSubtleTextColor();
    } else {
        // The error colour is the starting value and remains for whichever state is neither done
        // nor current in this branch.
        fw::TAlphaColor Fill = FErrorColor;
        if (State == TQuarvelStepState::stsDone)
            Fill = GetDoneStepColor();
        else if (State == TQuarvelStepState::stsCurrent)
            Fill = GetActiveStepColor();
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        // The faint ring is painted as a larger disc, 4 wider on each side, and must come before
        // the solid circle that covers its middle.
        if (State == TQuarvelStepState::stsCurrent) {
            ACanvas->Fill()->SetColor(ColorWithAlpha(Fill, 51));
            ACanvas->FillEllipse(fw::TRectF(Circle.Left - 4, Circle.Top - 4, Circle.Right + 4, Circle.Bottom + 4), Op);
        }
        ACanvas->Fill()->SetColor(Fill);
        ACanvas->FillEllipse(Circle, Op);
        Glyph = GetCircleTextColor(Fill);
    }

    // The ring above may have left the stroke dashed and flat-capped; the check mark and the
    // skipped dash need it solid and round.
    Stroke->SetColor(Glyph);
    Stroke->SetDash(fw::TStrokeDash::Solid);
    Stroke->SetCap(fw::TStrokeCap::Round);
    switch (State) {
    case TQuarvelStepState::stsDone: {
        Stroke->SetThickness(std::max(1.5f, 0.09f * S));
        Stroke->SetJoin(fw::TStrokeJoin::Round);
        fw::TPathData Check;
        // The points are fractions of the circle size around its centre, so the mark scales with
        // it. Y grows downwards: the middle point is the lowest, the last one the top right.
        Check.MoveTo({ C.X - 0.2f * S, C.Y + 0.01f * S });
        Check.LineTo({ C.X - 0.05f * S, C.Y + 0.15f * S });
        Check.LineTo({ C.X + 0.21f * S, C.Y - 0.14f * S });
        ACanvas->DrawPath(Check, Op);
        // Put back because no other drawing here sets the join, and the round one would carry over
        // to later strokes.
        Stroke->SetJoin(fw::TStrokeJoin::Miter);
        return;
    }
    case TQuarvelStepState::stsSkipped:
        Stroke->SetThickness(std::max(1.5f, 0.08f * S));
        ACanvas->DrawLine({ C.X - 0.15f * S, C.Y }, { C.X + 0.15f * S, C.Y }, Op);
        return;
    default:
        break;
    }
    // Pending, current and error steps get here. Numbers shown start at 1, so index 0 reads "1";
    // an error shows "!" in place of its number.
    ACanvas->Font()->SetFamily(FFont->Family());
    ACanvas->Font()->SetSize(std::max(8.0f, 0.42f * S));
    ACanvas->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Glyph);
    const QString Text = State == TQuarvelStepState::stsError ? QStringLiteral("!") : QString::number(AIndex + 1);
    ACanvas->FillText(Circle, Text, false, Op, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelStepper::DrawStepLabel(fw::TCanvas* ACanvas, int32_t AIndex)
{
    const TQuarvelStepperItem* Item = FItems->GetItem(AIndex);
    const float Op = AbsoluteOpacity() * (Item->Enabled() ? 1.0f : 0.4f);
    const bool Current = AIndex == FStepIndex;
    const fw::TFontStyles Style = Current ? FFont->Style() | fw::TFontStyle::fsBold : FFont->Style();
    const float S = FCircleSize;
    const float LH = LabelLineHeight();
    const fw::TPointF C = GetStepCentre(AIndex);
    const QString Description = GetDescriptionText(AIndex);
    float Left, Right, Top;
    fw::TTextAlign Align = fw::TTextAlign::Center;
    if (FOrientation == TQuarvelStepperOrientation::sorVertical) {
        Left = C.X + S / 2 + 12;
        Right = Width() - Padding()->Right();
        // Centres the label line on the circle, the placement GetRowExtent assumes.
        Top = C.Y - LH / 2;
        Align = fw::TTextAlign::Leading;
    } else if (IsWideCurrentLabel()) {
        const float Inner = Width() - Padding()->Left() - Padding()->Right();
        // Wide enough for the longer of label and description, plus 8 to spare, but no wider than
        // the space between the paddings.
        float W = std::max(MeasureTextWidth(Item->Text(), Style, FFont->Size()),
                      MeasureTextWidth(Description, FFont->Style(), DescriptionFontSize()))
            + 8;
        W = std::min(W, Inner);
        // Centred under the circle, then pushed back inside the padding: with width 300, no
        // padding, a centre of 50 and W 140, the left edge would be -20 and becomes 0. The inner
        // max keeps the upper bound from falling below the lower one through rounding, which
        // std::clamp doesn't permit.
        Left
            = std::clamp(C.X - W / 2, Padding()->Left(), std::max(Padding()->Left(), Width() - Padding()->Right() - W));
        Right = Left + W;
        Top = C.Y + S / 2 + CircleLabelGap;
    } else {
        const float Slot = GetSlotWidth();
        Left = C.X - Slot / 2 + 2;
        Right = C.X + Slot / 2 - 2;
        Top = C.Y + S / 2 + CircleLabelGap;
    }
    // Slots or inner widths too small for any text end here, before anything is measured or
    // cached.
    if (Right - Left <= 0)
        return;
    const TQuarvelStepState State = StepState(AIndex);
    fw::TAlphaColor Color = GetStepTextColor();
    if (State == TQuarvelStepState::stsPending || State == TQuarvelStepState::stsSkipped)
        Color = GetSubtleTextColor();
    else if (State == TQuarvelStepState::stsError)
        Color = FErrorColor;
    // The low bit marks the bold current label, so a step that becomes current is shortened again
    // at its new width even though the font is unchanged: version 5 gives 10 for other steps and
    // 11 for the current one.
    const uint64_t FontKey = (uint64_t(FFont->Version()) << 1) | (Current ? 1 : 0);
    // Font and style must be on the canvas before Shortened runs, because the text is measured
    // with them.
    ACanvas->Font()->Assign(FFont.get());
    ACanvas->Font()->SetStyle(Style);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
    const fw::TRectF LabelRect(Left, Top, Right, Top + LH);
    ACanvas->FillText(LabelRect, Shortened(Item->FShortLabel, ACanvas, Item->Text(), LabelRect.Width(), FontKey), false,
        Op, {}, Align, fw::TTextAlign::Center);
    if (Description.isEmpty())
        return;
    // Back to the plain style and the smaller size before the description is shortened, for the
    // same reason; only the label is bold on the current step.
    ACanvas->Font()->SetStyle(FFont->Style());
    ACanvas->Font()->SetSize(DescriptionFontSize());
    ACanvas->Fill()->SetColor(State == TQuarvelStepState::stsError ? FErrorColor : GetSubtleTextColor());
    const fw::TRectF DescriptionRect(Left, Top + LH, Right, Top + LH + DescriptionLineHeight());
    ACanvas->FillText(DescriptionRect,
        Shortened(Item->FShortDescription, ACanvas, Description, DescriptionRect.Width(), FontKey), false, Op, {},
        Align, fw::TTextAlign::Center);
}

} // namespace Quarvel
