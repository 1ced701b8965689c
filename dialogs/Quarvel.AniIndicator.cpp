// The activity indicator: the class cache that lets "spinner-border" and "text-" classes win,
// the style resource whose animation turns the angle, and the three drawings.

#include "dialogs/Quarvel.AniIndicator.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Draws an activity indicator in one of three looks, with the turning angle taken from an animated
// style resource. Property setters and class changes store state and ask for a repaint; Paint then
// resolves colour and look through one cached parse of the class string, sets up the brushes and
// hands over to one drawing routine. GetStyleObject builds the host whose angle the animation
// moves, and RotationAngle reads it back while painting. Spokes and dots turn that angle into a
// fading trail, the ring into a start angle. Outside the designer, a disabled indicator shows just
// a faint, still track.
constexpr float TrackOpacity = 0.2f;

struct TClassColorName {
    const char* Name;
    TQuarvelAniIndicatorColor Color;
};

// Maps what follows "text-" in a class to a colour choice. The "custom" row is the odd one: its
// colour comes from a property, not from the palette, so the parser treats it separately.
constexpr TClassColorName ClassColorNames[] = {
    { "primary", TQuarvelAniIndicatorColor::aicPrimary },
    { "secondary", TQuarvelAniIndicatorColor::aicSecondary },
    { "success", TQuarvelAniIndicatorColor::aicSuccess },
    { "danger", TQuarvelAniIndicatorColor::aicDanger },
    { "warning", TQuarvelAniIndicatorColor::aicWarning },
    { "info", TQuarvelAniIndicatorColor::aicInfo },
    { "light", TQuarvelAniIndicatorColor::aicLight },
    { "dark", TQuarvelAniIndicatorColor::aicDark },
    { "custom", TQuarvelAniIndicatorColor::aicCustom },
};

bool IsDesigning(const fw::TComponent* C)
{
    return C->ComponentState().testFlag(fw::csDesigning);
}

// Degrees start on the positive X axis and the sine is added to Y: 0 gives (CX + Radius, CY), 90
// gives (CX, CY + Radius).
fw::TPointF PointOnCircle(float CX, float CY, float Radius, float Degrees)
{
    const double Rad = Degrees * M_PI / 180.0;
    return { float(CX + std::cos(Rad) * Radius), float(CY + std::sin(Rad) * Radius) };
}

} // namespace

// ---------------------------------------------------------------- rotation host

TQuarvelAniIndicatorRotationHost::TQuarvelAniIndicatorRotationHost(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
{
}

// ---------------------------------------------------------------- construction

TQuarvelAniIndicator::TQuarvelAniIndicator(fw::TComponent* AOwner)
    : fw::TAniIndicator(AOwner)
    , TQuarvelCSSClient(this)
{
    // A class change needs no parsing here: the repaint reaches ParseIndicatorClasses, which
    // notices that the string differs.
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, [this](fw::TObject*) { Repaint(); }));
}

// ---------------------------------------------------------------- properties

TQuarvelAniIndicatorStyle TQuarvelAniIndicator::Style() const
{
    // The border flag has to be tested first, because the inherited style reads Linear while the
    // ring is selected.
    if (FBorder)
        return TQuarvelAniIndicatorStyle::Border;
    return fw::TAniIndicator::Style() == fw::TAniIndicatorStyle::Circular ? TQuarvelAniIndicatorStyle::Circular
                                                                          : TQuarvelAniIndicatorStyle::Linear;
}

void TQuarvelAniIndicator::SetStyle(TQuarvelAniIndicatorStyle Value)
{
    FBorder = Value == TQuarvelAniIndicatorStyle::Border;
    fw::TAniIndicator::SetStyle(Value == TQuarvelAniIndicatorStyle::Circular ? fw::TAniIndicatorStyle::Circular
                                                                             : fw::TAniIndicatorStyle::Linear);
    Repaint();
}

void TQuarvelAniIndicator::SetIndicatorColor(TQuarvelAniIndicatorColor Value)
{
    if (FIndicatorColor == Value)
        return;
    FIndicatorColor = Value;
    Repaint();
}

void TQuarvelAniIndicator::SetCustomColor(fw::TAlphaColor Value)
{
    if (FCustomColor == Value)
        return;
    FCustomColor = Value;
    // A stream writes both values; reading the colour must not override the stored choice.
    if (!ComponentState().testFlag(fw::csLoading))
        FIndicatorColor = TQuarvelAniIndicatorColor::aicCustom;
    Repaint();
}

void TQuarvelAniIndicator::SetQuarvelCSS(TQuarvelCSS* Value)
{
    if (!Value)
        return;
    FQuarvelCSS.Assign(Value);
    Repaint();
}

fw::TAlphaColor TQuarvelAniIndicator::PaletteColor(TQuarvelAniIndicatorColor AColor)
{
    switch (AColor) {
    case TQuarvelAniIndicatorColor::aicSecondary:
        return 0xFF6C757D;
    case TQuarvelAniIndicatorColor::aicSuccess:
        return 0xFF28A745;
    case TQuarvelAniIndicatorColor::aicDanger:
        return 0xFFDC3545;
    case TQuarvelAniIndicatorColor::aicWarning:
        return 0xFFFFC107;
    case TQuarvelAniIndicatorColor::aicInfo:
        return 0xFF17A2B8;
    case TQuarvelAniIndicatorColor::aicLight:
        return 0xFFF8F9FA;
    case TQuarvelAniIndicatorColor::aicDark:
        return 0xFF343A40;
    // Both fall through to the primary colour below. With no default label, a compiler that checks
    // enum switches can point out a colour added later without a case.
    case TQuarvelAniIndicatorColor::aicPrimary:
    case TQuarvelAniIndicatorColor::aicCustom:
        break;
    }
    return 0xFF007BFF;
}

// ---------------------------------------------------------------- classes

void TQuarvelAniIndicator::ParseIndicatorClasses()
{
    // Fills FClassColor and FClassBorder from the class string. The results are reset first, so a
    // class that has been removed loses its effect. Where several colour classes match, the last
    // one wins: "text-danger text-info" gives info, and an unknown one such as "text-center"
    // changes nothing.
    if (!FQuarvelCSS)
        return;
    const QString& Classes = FQuarvelCSS->CSSClasses();
    // FParsedValid starts out false, so the first call parses even though an empty class string
    // already equals the empty FParsedClasses.
    if (FParsedValid && Classes == FParsedClasses)
        return;
    // 0 marks "no colour class". The palette entries all have full alpha, so none of them can be
    // mistaken for it.
    FClassColor = 0;
    FClassBorder = false;
    bool LastWasCustom = false;
    static const QRegularExpression Separators(QStringLiteral("[ \\t\\r\\n]+"));
    const QStringList Pieces = Classes.split(Separators, Qt::SkipEmptyParts);
    const QLatin1String TextPrefix("text-");
    for (const QString& Piece : Pieces) {
        if (Piece.compare(QLatin1String("spinner-border"), Qt::CaseInsensitive) == 0) {
            FClassBorder = true;
            continue;
        }
        // The length test drops a bare "text-", which has no colour name after it.
        if (Piece.size() <= TextPrefix.size() || !Piece.startsWith(TextPrefix, Qt::CaseInsensitive))
            continue;
        const QStringView Rest = QStringView(Piece).mid(TextPrefix.size());
        for (const TClassColorName& Entry : ClassColorNames) {
            if (Rest.compare(QLatin1String(Entry.Name), Qt::CaseInsensitive) != 0)
                continue;
            LastWasCustom = Entry.Color == TQuarvelAniIndicatorColor::aicCustom;
            FClassColor = LastWasCustom ? FCustomColor : PaletteColor(Entry.Color);
            break;
        }
    }
    FParsedClasses = Classes;
    // "text-custom" follows CustomColor, which may change while the classes stay.
    FParsedValid = !LastWasCustom;
}

fw::TAlphaColor TQuarvelAniIndicator::EffectiveIndicatorColor()
{
    // Brings FClassColor up to date before it is read; without this call a changed class string
    // would still answer with the old colour.
    ParseIndicatorClasses();
    if (FClassColor != 0)
        return FClassColor;
    if (FIndicatorColor == TQuarvelAniIndicatorColor::aicCustom)
        return FCustomColor;
    return PaletteColor(FIndicatorColor);
}

TQuarvelAniIndicatorStyle TQuarvelAniIndicator::EffectiveIndicatorStyle()
{
    ParseIndicatorClasses();
    return FClassBorder ? TQuarvelAniIndicatorStyle::Border : Style();
}

// ---------------------------------------------------------------- style resource

fw::TFmxObject* TQuarvelAniIndicator::GetStyleObject(bool Clone)
{
    // Just the clone request gets the home-made resource; the other request keeps the inherited
    // answer.
    if (!Clone)
        return fw::TAniIndicator::GetStyleObject(Clone);
    // The look is drawn in Paint; the resource only carries the animation the framework
    // indicator runs by the name "ani" while it is enabled.
    auto* Host = new TRotationHost(nullptr);
    // Keeps the host from taking mouse input that is meant for the indicator.
    Host->SetHitTest(false);
    auto* Ani = new fw::TFloatAnimation(nullptr);
    Ani->SetStyleName(QStringLiteral("ani"));
    Ani->SetLoop(true);
    Ani->SetStartValue(0);
    // The jump from 360 back to 0 is invisible: the trail repeats every 30 degrees, which divides
    // 360, and the ring makes 13 whole turns per loop.
    Ani->SetStopValue(360);
    Ani->SetDuration(10);
    // Must match the property name on the host that RotationAngle reads, or the angle would stay
    // still.
    Ani->SetPropertyName(QStringLiteral("RotationAngle"));
    Ani->SetParent(Host);
    return Host;
}

float TQuarvelAniIndicator::RotationAngle() const
{
    // The cast gives null both when there is no resource and when it is of another type; the angle
    // is then 0.
    auto* Host = dynamic_cast<TRotationHost*>(ResourceLink());
    return Host ? Host->RotationAngle() : 0.0f;
}

// ---------------------------------------------------------------- painting

float TQuarvelAniIndicator::SpokeIntensity(int32_t Index, int32_t Count) const
{
    // The trail runs on a cycle of 30 whole degrees. Each element gets a phase within it, and its
    // opacity falls from 1 to 1/30 as the angle moves past that phase. At angle 10 with 12 spokes,
    // spoke 4 has phase 10 and opacity 1, spoke 3 has phase 7 and 0.9, spoke 5 has phase 12 and
    // about 0.07. The second modulo keeps the remainder non-negative even for a negative angle.
    const int32_t H = int32_t(RotationAngle());
    const int32_t Phase = int32_t(double(Index) / Count * 30);
    return 1.0f - float(((H - Phase + 30) % 30 + 30) % 30) / 30.0f;
}

void TQuarvelAniIndicator::PaintSpokes(fw::TCanvas* ACanvas, bool Active)
{
    const float CX = Width() / 2;
    const float CY = Height() / 2;
    const float R0 = std::min(Width(), Height()) / 2;
    const float Dot = R0 / 3.7f;
    // Pulling the radius in by Dot leaves room for the round caps. A 40 by 40 control has R0 20,
    // Dot about 5.4 and R about 14.6, so spokes run from about 7.3 to 14.6.
    const float R = R0 - Dot;
    if (R <= 0)
        return;
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetThickness(Dot / 2);
    Stroke->SetCap(fw::TStrokeCap::Round);
    for (int32_t I = 0; I < 12; ++I) {
        const fw::TPointF Inner = PointOnCircle(CX, CY, R / 2, I * 30.0f);
        const fw::TPointF Outer = PointOnCircle(CX, CY, R, I * 30.0f);
        ACanvas->DrawLine(Inner, Outer, TrackOpacity);
        // Drawn over the track, so even the dimmest spoke stays visible.
        if (Active)
            ACanvas->DrawLine(Inner, Outer, SpokeIntensity(I, 12));
    }
}

void TQuarvelAniIndicator::PaintDots(fw::TCanvas* ACanvas, bool Active)
{
    const float CX = Width() / 2;
    const float CY = Height() / 2;
    const float R0 = std::min(Width(), Height()) / 2;
    const float Dot = R0 / 3.7f;
    const float R = R0 - Dot;
    if (R <= 0)
        return;
    for (int32_t I = 0; I < 8; ++I) {
        const fw::TPointF C = PointOnCircle(CX, CY, R, I * 45.0f);
        // The disc centre lies Dot inside R0, so its outer edge just reaches R0 and is not
        // clipped.
        const fw::TRectF Disc(C.X - Dot, C.Y - Dot, C.X + Dot, C.Y + Dot);
        ACanvas->FillEllipse(Disc, TrackOpacity);
        // Seven steps for eight dots: the last dot shares the first one's phase.
        if (Active)
            ACanvas->FillEllipse(Disc, SpokeIntensity(I, 7));
    }
}

void TQuarvelAniIndicator::PaintRing(fw::TCanvas* ACanvas, bool Active)
{
    const float Side = std::min(Width(), Height());
    const float Thickness = std::max(1.0f, Side / 8);
    // The stroke is centred on its radius, so half the thickness is taken off to keep the ring
    // inside: side 40 gives thickness 5, radius 17.5 and an outer edge at 20. The minimum
    // thickness of 1 applies below side 8, and a side of 1 or less draws nothing.
    const float Rho = Side / 2 - Thickness / 2;
    if (Rho <= 0)
        return;
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetThickness(Thickness);
    Stroke->SetCap(fw::TStrokeCap::Flat);
    const fw::TPointF Centre(Width() / 2, Height() / 2);
    if (Active) {
        // The ring turns 13 times per animation loop. Angle 30 gives 390, reduced to 30, plus 45,
        // so the arc starts at 75 and sweeps 270, leaving a quarter open.
        const float Start = float(std::fmod(13.0 * RotationAngle(), 360.0)) + 45;
        ACanvas->DrawArc(Centre, fw::TPointF(Rho, Rho), Start, 270, 1);
    } else {
        ACanvas->DrawArc(Centre, fw::TPointF(Rho, Rho), 0, 360, TrackOpacity);
    }
}

void TQuarvelAniIndicator::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    const fw::TAlphaColor Color = EffectiveIndicatorColor();
    // In the designer the full look is shown even when the control is disabled.
    const bool Active = Enabled() || IsDesigning(this);
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(Color);
    ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
    switch (EffectiveIndicatorStyle()) {
    case TQuarvelAniIndicatorStyle::Linear:
        PaintSpokes(ACanvas, Active);
        break;
    case TQuarvelAniIndicatorStyle::Circular:
        PaintDots(ACanvas, Active);
        break;
    case TQuarvelAniIndicatorStyle::Border:
        PaintRing(ACanvas, Active);
        break;
    }
}

void RegisterAniIndicatorClasses()
{
    // The static initialiser runs once, so repeated calls do not register the class again.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelAniIndicator>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.AniIndicator.cpp"
