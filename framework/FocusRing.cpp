#include "framework/FocusRing.h"

#include "framework/Canvas.h"
#include "framework/Styles.h"

namespace fw {

namespace {

TAlphaColor WithAlphaScaled(TAlphaColor Color, float Factor)
{
    const auto Alpha = uint32_t(float(Color >> 24) * Factor + 0.5f);
    return (Alpha << 24) | (Color & 0x00FFFFFFu);
}

void StrokeRoundRect(TCanvas* ACanvas, const TRectF& R, float Radius, float Thickness, TAlphaColor Color, float Opacity)
{
    ACanvas->Stroke()->SetKind(TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(Color);
    ACanvas->Stroke()->SetThickness(Thickness);
    const float Corner = std::max(0.0f, Radius);
    ACanvas->DrawRect(R, Corner, Corner, AllCorners, Opacity);
}

// The built-in look a control shows: a book with a look of its own decides, else the
// application's style, else the platform default.
TStyleLook LookOf(const TControl* AControl)
{
    if (TStyleBook* Book = TStyleManager::StyleBookOfScene(AControl ? AControl->Scene() : nullptr))
        if (Book->Look() != TStyleLook::None)
            return Book->Look();
    if (TStyleBook* Book = TStyleManager::Style(); Book && Book->Look() != TStyleLook::None)
        return Book->Look();
    return TStyleManager::DefaultLook();
}

} // namespace

TRectF FocusRingArea(const TRectF& R)
{
    TRectF Area = R;
    Area.Inflate(FocusRingOuterWidth, FocusRingOuterWidth);
    return Area;
}

void DrawFocusRing(TCanvas* ACanvas, const TRectF& R, float Radius, TAlphaColor Color, float Opacity)
{
    if (!ACanvas || Color == 0)
        return;
    TCanvasSaveState Saved(ACanvas);
    // Both strokes are centred on a rectangle half their width away from the edge, so the border
    // ends exactly at the edge and the outer ring starts there.
    TRectF Outer = R;
    Outer.Inflate(FocusRingOuterWidth / 2, FocusRingOuterWidth / 2);
    StrokeRoundRect(ACanvas, Outer, Radius + FocusRingOuterWidth / 2, FocusRingOuterWidth,
        WithAlphaScaled(Color, FocusRingOuterStrength), Opacity);
    TRectF Border = R;
    Border.Inflate(-FocusRingBorderWidth / 2, -FocusRingBorderWidth / 2);
    StrokeRoundRect(ACanvas, Border, Radius - FocusRingBorderWidth / 2, FocusRingBorderWidth, Color, Opacity);
}

TAlphaColor FocusRingColor(const TControl* AControl)
{
    return StylePalette(LookOf(AControl)).FocusRing;
}

// ---------------------------------------------------------------- TFocusRing

TFocusRing::TFocusRing(TComponent* AOwner)
    : TControl(AOwner)
    , FColor(StylePalette(TStyleLook::Light).FocusRing)
{
    SetHitTest(false);
}

void TFocusRing::SetColor(TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Repaint();
}

void TFocusRing::SetRadius(float Value)
{
    if (FRadius == Value)
        return;
    FRadius = Value;
    Repaint();
}

} // namespace fw
