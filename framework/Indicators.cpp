/*
 * Shows progress and activity by placing, hiding and animating named parts of the loaded style. In
 * the bar, the property setters, a resize and a style load all end in PlaceIndicator, which works
 * out the filled rectangle afresh from the current fields. The activity indicator borrows its
 * animation from the style: the pointer is looked up on each style load and dropped before the
 * style goes. Changes of enabled, visible or loading state lead to UpdateAnimation, which alone
 * decides whether it runs.
 */
#include "framework/Indicators.h"

#include "framework/Animations.h"
#include "framework/ButtonStyles.h"

#include <algorithm>
#include <cmath>

namespace fw {

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetHitTest(false);
}

void TProgressBar::SetMin(float AValue)
{
    if (FMin == AValue)
        return;
    FMin = AValue;
    PlaceIndicator();
}

void TProgressBar::SetMax(float AValue)
{
    if (FMax == AValue)
        return;
    FMax = AValue;
    PlaceIndicator();
}

void TProgressBar::SetValue(float AValue)
{
    if (FValue == AValue)
        return;
    FValue = AValue;
    PlaceIndicator();
}

void TProgressBar::SetOrientation(TOrientation AValue)
{
    if (FOrientation == AValue)
        return;
    FOrientation = AValue;
    PlaceIndicator();
}

float TProgressBar::Fraction() const
{
    // The negated test also catches a NaN Min or Max, because comparisons with NaN are false, and
    // it keeps the division below from dividing by zero. An infinite or NaN Value counts as 0.
    if (!(FMax > FMin) || !std::isfinite(FValue))
        return 0;
    // Min 20, Max 120 and Value 70 give 50 / 100 = 0.5; Value 150 gives 1.3, cut to 1.
    return std::clamp((FValue - FMin) / (FMax - FMin), 0.0f, 1.0f);
}

TRectF TProgressBar::IndicatorRect() const
{
    const float K = Fraction();
    if (K <= 0)
        return {};
    if (FOrientation == TOrientation::Horizontal)
        return { 0, 0, Width() * K, Height() };
    // The top edge moves while the bottom stays put: Height 200 and a fraction of 0.25 give a top
    // of 150.
    return { 0, Height() * (1 - K), Width(), Height() };
}

void TProgressBar::PlaceIndicator()
{
    if (TControl* Part = StylePart(this, QStringLiteral("indicator"))) {
        const TRectF R = IndicatorRect();
        // An empty rectangle still paints a stroke or a rounded cap: hide the part instead.
        Part->SetVisible(!R.IsEmpty());
        if (!R.IsEmpty())
            Part->SetBoundsRect(R);
    }
    Repaint();
}

void TProgressBar::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    PlaceIndicator();
}

void TProgressBar::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

void TProgressBar::Resize()
{
    const TLiveGuard<TProgressBar> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    PlaceIndicator();
}

// ---------------------------------------------------------------- TAniIndicator

TAniIndicator::TAniIndicator(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetHitTest(false);
    SetEnabled(false);
}

// The animation is a part of the loaded style and goes with it.
TAniIndicator::~TAniIndicator() = default;

void TAniIndicator::SetStyle(TAniIndicatorStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    ShowStyleParts();
    Repaint();
}

bool TAniIndicator::IsSpinning() const
{
    return FAnimation && FAnimation->Running();
}

void TAniIndicator::ShowStyleParts()
{
    // Looked up again after each style load, since the fallback depends on which parts that style
    // has.
    const bool Circular = FStyle == TAniIndicatorStyle::Circular && StylePart(this, QStringLiteral("circular"));
    SetStylePartVisible(this, QStringLiteral("indicator"), !Circular);
    SetStylePartVisible(this, QStringLiteral("circular"), Circular);
}

void TAniIndicator::UpdateAnimation()
{
    TAnimation* Ani = FAnimation.data();
    if (!Ani)
        return;
    const bool Spin
        = Enabled() && Visible() && !(ComponentState() & (TComponentState(csDesigning) | csLoading | csDestroying));
    // Comparing with Running first leaves an animation alone when it is already in the wanted
    // state, so repeated calls are harmless.
    if (Spin && !Ani->Running())
        Ani->Start();
    else if (!Spin && Ani->Running())
        Ani->Stop();
}

void TAniIndicator::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    // Null when the style has no such resource or it is not a TAnimation; UpdateAnimation then
    // does nothing.
    FAnimation = dynamic_cast<TAnimation*>(FindStyleResource(QStringLiteral("ani")));
    ShowStyleParts();
    UpdateAnimation();
}

void TAniIndicator::FreeStyle()
{
    // The animation belongs to the style, so it is stopped and forgotten before the base class
    // frees that style.
    if (FAnimation)
        FAnimation->Stop();
    FAnimation = nullptr;
    TStyledControl::FreeStyle();
}

void TAniIndicator::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

void TAniIndicator::EnabledChanged()
{
    TStyledControl::EnabledChanged();
    // The animation lives in the style; an indicator switched on before it was ever painted
    // loads its style now so that it turns from the start.
    if (Enabled() && !FAnimation && !ComponentState().testFlag(csLoading))
        ApplyStyleLookup();
    UpdateAnimation();
}

void TAniIndicator::VisibleChanged()
{
    TStyledControl::VisibleChanged();
    UpdateAnimation();
}

void TAniIndicator::Loaded()
{
    TStyledControl::Loaded();
    // EnabledChanged does not load the style while csLoading is set, so an indicator read as
    // enabled catches up here.
    if (Enabled() && !FAnimation)
        ApplyStyleLookup();
    UpdateAnimation();
}

} // namespace fw

#include "moc_Indicators.cpp"
