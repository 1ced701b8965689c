// The callout's outline (body, rounded corners and the tip), its painting, the alignment of its
// children inside the body and the style controller's callout group.

#include "controls/Quarvel.Callout.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/PathData.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Control points at this fraction of the way to the corner draw a quarter circle with a cubic.
constexpr float QuarterCircleKappa = 0.5522847f;

fw::TPointF Plus(fw::TPointF A, fw::TPointF B)
{
    return { A.X + B.X, A.Y + B.Y };
}

fw::TPointF Minus(fw::TPointF A, fw::TPointF B)
{
    return { A.X - B.X, A.Y - B.Y };
}

fw::TPointF ScaleBy(fw::TPointF A, float F)
{
    return { A.X * F, A.Y * F };
}

float Norm(fw::TPointF A)
{
    return std::hypot(A.X, A.Y);
}

fw::TPointF UnitVector(fw::TPointF A)
{
    const float L = Norm(A);
    return L > 0 ? ScaleBy(A, 1 / L) : fw::TPointF();
}

void AddRoundedCorner(fw::TPathData& Path, fw::TPointF S, fw::TPointF K, fw::TPointF E, float Radius)
{
    if (Radius <= 0) {
        Path.LineTo(K);
        return;
    }
    Path.CurveTo(
        Plus(S, ScaleBy(Minus(K, S), QuarterCircleKappa)), Plus(E, ScaleBy(Minus(K, E), QuarterCircleKappa)), E);
}

} // namespace

TQuarvelCallout::TQuarvelCallout(fw::TComponent* AOwner)
    : fw::TShape(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FAlignPadding(std::make_unique<fw::TBounds>())
{
    SetSize(260, 90);
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetColor(0xFF1E7B4B);
    Stroke()->SetThickness(2);
    Padding()->SetRect(fw::TRectF(12, 8, 12, 8));
    SetHitTest(true);
}

TQuarvelCallout::~TQuarvelCallout()
{
    if (FStyleController) {
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelCallout::ApplyControllerStyles));
        FStyleController = nullptr;
    }
}

// ---------------------------------------------------------------- properties

void TQuarvelCallout::Changed(bool Realign)
{
    if (Realign)
        this->Realign();
    Repaint();
}

void TQuarvelCallout::SetCalloutSide(TQuarvelCalloutSide Value)
{
    if (FCalloutSide == Value)
        return;
    FCalloutSide = Value;
    Changed(true);
}

void TQuarvelCallout::SetCalloutAlign(TQuarvelCalloutAlign Value)
{
    if (FCalloutAlign == Value)
        return;
    FCalloutAlign = Value;
    Changed(false);
}

void TQuarvelCallout::SetCalloutOffset(float Value)
{
    if (FCalloutOffset == Value)
        return;
    FCalloutOffset = Value;
    Changed(false);
}

void TQuarvelCallout::SetCalloutWidth(float Value)
{
    if (FCalloutWidth == Value)
        return;
    FCalloutWidth = std::max(0.0f, Value);
    Changed(false);
}

void TQuarvelCallout::SetCalloutLength(float Value)
{
    if (FCalloutLength == Value)
        return;
    FCalloutLength = std::max(0.0f, Value);
    Changed(true);
}

void TQuarvelCallout::SetCalloutCurve(float Value)
{
    if (FCalloutCurve == Value)
        return;
    FCalloutCurve = std::clamp(Value, 0.0f, 1.0f);
    Changed(false);
}

void TQuarvelCallout::SetCalloutTipRadius(float Value)
{
    if (FCalloutTipRadius == Value)
        return;
    FCalloutTipRadius = std::max(0.0f, Value);
    Changed(false);
}

void TQuarvelCallout::SetCornerRadius(float Value)
{
    if (FCornerRadius == Value)
        return;
    FCornerRadius = std::max(0.0f, Value);
    Changed(false);
}

void TQuarvelCallout::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    const fw::TNotifyEvent Handler(this, &TQuarvelCallout::ApplyControllerStyles);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    FStyleController = Value;
    if (!Value)
        return;
    Value->Subscribe(Handler);
    ApplyControllerStyles();
}

void TQuarvelCallout::ApplyControllerStyles(fw::TObject* Sender)
{
    (void)Sender;
    if (!FStyleController)
        return;
    const TQuarvelCalloutStyles* S = FStyleController->CalloutStyles();
    if (S->FillColor() != 0)
        Fill()->SetColor(S->FillColor());
    if (S->StrokeColor() != 0)
        Stroke()->SetColor(S->StrokeColor());
    if (S->StrokeThickness() >= 0)
        Stroke()->SetThickness(S->StrokeThickness());
    if (S->CornerRadius() >= 0)
        SetCornerRadius(S->CornerRadius());
    if (S->CalloutWidth() >= 0)
        SetCalloutWidth(S->CalloutWidth());
    if (S->CalloutLength() >= 0)
        SetCalloutLength(S->CalloutLength());
    if (S->CalloutCurve() >= 0)
        SetCalloutCurve(S->CalloutCurve());
    if (S->CalloutTipRadius() >= 0)
        SetCalloutTipRadius(S->CalloutTipRadius());
}

// ---------------------------------------------------------------- geometry

float TQuarvelCallout::StrokeInset() const
{
    return Stroke()->Kind() != fw::TBrushKind::None ? Stroke()->Thickness() / 2 : 0;
}

fw::TRectF TQuarvelCallout::BodyRect() const
{
    const float I = StrokeInset();
    fw::TRectF B = LocalRect();
    B = fw::TRectF(B.Left + I, B.Top + I, B.Right - I, B.Bottom - I);
    switch (FCalloutSide) {
    case TQuarvelCalloutSide::Left:
        B.Left += FCalloutLength;
        break;
    case TQuarvelCalloutSide::Top:
        B.Top += FCalloutLength;
        break;
    case TQuarvelCalloutSide::Right:
        B.Right -= FCalloutLength;
        break;
    case TQuarvelCalloutSide::Bottom:
        B.Bottom -= FCalloutLength;
        break;
    }
    return B;
}

void TQuarvelCallout::AddCalloutTip(
    fw::TPathData& APath, fw::TPointF S, fw::TPointF E, fw::TPointF Normal, float Radius, bool Backwards) const
{
    const float L = Norm(Minus(E, S));
    if (L <= 0)
        return;
    const fw::TPointF D = ScaleBy(Minus(E, S), 1 / L);
    const float H = std::min(FCalloutWidth / 2, L / 2);
    if (H <= 0 || FCalloutLength <= 0)
        return;
    float P = H;
    switch (FCalloutAlign) {
    case TQuarvelCalloutAlign::Leading:
        P = H;
        break;
    case TQuarvelCalloutAlign::Center:
        P = L / 2;
        break;
    case TQuarvelCalloutAlign::Trailing:
        P = L - H;
        break;
    case TQuarvelCalloutAlign::Offset:
        // The offset counts from the body's corner, not from the end of its rounding.
        P = FCalloutOffset - Radius;
        break;
    }
    P = std::clamp(P, H, std::max(H, L - H));
    // Bottom and left edges run backwards in the path; positions still count from the left or top.
    const fw::TPointF C = Backwards ? Minus(E, ScaleBy(D, P)) : Plus(S, ScaleBy(D, P));
    const fw::TPointF B1 = Minus(C, ScaleBy(D, H));
    const fw::TPointF B2 = Plus(C, ScaleBy(D, H));
    const fw::TPointF T = Plus(C, ScaleBy(Normal, FCalloutLength));
    const fw::TPointF Q1 = Plus(B1, ScaleBy(D, H * FCalloutCurve));
    const fw::TPointF Q2 = Minus(B2, ScaleBy(D, H * FCalloutCurve));
    const float TipRadius = std::min(FCalloutTipRadius, FCalloutLength / 2);
    fw::TPointF T1 = T;
    fw::TPointF T2 = T;
    if (TipRadius > 0) {
        T1 = Plus(T, ScaleBy(UnitVector(Minus(Q1, T)), TipRadius));
        T2 = Plus(T, ScaleBy(UnitVector(Minus(Q2, T)), TipRadius));
    }
    APath.LineTo(B1);
    APath.QuadCurveTo(Q1, T1);
    if (TipRadius > 0)
        APath.QuadCurveTo(T, T2);
    APath.QuadCurveTo(Q2, B2);
}

void TQuarvelCallout::BuildPath(fw::TPathData& APath) const
{
    APath.Clear();
    const fw::TRectF B = BodyRect();
    if (B.Width() <= 0 || B.Height() <= 0)
        return;
    const float R = std::min(FCornerRadius, std::min(B.Width(), B.Height()) / 2);
    const float L = B.Left;
    const float T = B.Top;
    const float Rt = B.Right;
    const float Bt = B.Bottom;
    using enum TQuarvelCalloutSide;
    APath.MoveTo({ L + R, T });
    if (FCalloutSide == Top)
        AddCalloutTip(APath, { L + R, T }, { Rt - R, T }, { 0, -1 }, R, false);
    APath.LineTo({ Rt - R, T });
    AddRoundedCorner(APath, { Rt - R, T }, { Rt, T }, { Rt, T + R }, R);
    if (FCalloutSide == Right)
        AddCalloutTip(APath, { Rt, T + R }, { Rt, Bt - R }, { 1, 0 }, R, false);
    APath.LineTo({ Rt, Bt - R });
    AddRoundedCorner(APath, { Rt, Bt - R }, { Rt, Bt }, { Rt - R, Bt }, R);
    if (FCalloutSide == Bottom)
        AddCalloutTip(APath, { Rt - R, Bt }, { L + R, Bt }, { 0, 1 }, R, true);
    APath.LineTo({ L + R, Bt });
    AddRoundedCorner(APath, { L + R, Bt }, { L, Bt }, { L, Bt - R }, R);
    if (FCalloutSide == Left)
        AddCalloutTip(APath, { L, Bt - R }, { L, T + R }, { -1, 0 }, R, true);
    APath.LineTo({ L, T + R });
    AddRoundedCorner(APath, { L, T + R }, { L, T }, { L + R, T }, R);
    APath.ClosePath();
}

// ---------------------------------------------------------------- painting and alignment

void TQuarvelCallout::Paint()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    fw::TPathData Path;
    BuildPath(Path);
    if (Path.IsEmpty())
        return;
    PrepareCanvas(C);
    C->FillPath(Path, 1);
    if (Stroke()->Kind() != fw::TBrushKind::None)
        C->DrawPath(Path, 1);
}

void TQuarvelCallout::DoRealign()
{
    fw::TRectF Inset = Padding()->Rect();
    switch (FCalloutSide) {
    case TQuarvelCalloutSide::Left:
        Inset.Left += FCalloutLength;
        break;
    case TQuarvelCalloutSide::Top:
        Inset.Top += FCalloutLength;
        break;
    case TQuarvelCalloutSide::Right:
        Inset.Right += FCalloutLength;
        break;
    case TQuarvelCalloutSide::Bottom:
        Inset.Bottom += FCalloutLength;
        break;
    }
    FAlignPadding->SetRect(Inset);
    fw::AlignObjects(this, FAlignPadding.get(), Width(), Height(), FLastAlignSize, FDisableAlign);
}

void TQuarvelCallout::StrokeChanged(fw::TObject* Sender)
{
    fw::TShape::StrokeChanged(Sender);
    Realign();
}

} // namespace Quarvel

#include "moc_Quarvel.Callout.cpp"
