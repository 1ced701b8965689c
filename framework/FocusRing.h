#pragma once
// The focus ring every focusable control shows while it has the keyboard focus: a border in the
// look's primary colour at full strength just inside the control's edge, and a soft ring of the
// same colour at a quarter of its strength just outside it. The border alone has to stand out
// from the background by 3:1; the outer ring makes the focus easy to find at a glance.
//
// The outer ring lies outside the control, so a control that draws it reports the grown area as
// what it paints (DrawingRect): its repaints then cover the ring and partial repaints of its
// neighbourhood do not leave it out. Styled controls get all of this from their "focus" part
// (TFocusRing); self-drawn controls call DrawFocusRing and FocusRingArea themselves.

#include "framework/Controls.h"

namespace fw {

/// How far the outer ring reaches beyond the control's edge, and the width of the border inside it.
inline constexpr float FocusRingOuterWidth = 4;
inline constexpr float FocusRingBorderWidth = 2;
/// The outer ring's share of the primary colour's alpha.
inline constexpr float FocusRingOuterStrength = 0.25f;

/// R grown by the outer ring: everything DrawFocusRing(R) may touch.
TRectF FocusRingArea(const TRectF& R);
/// Draws the ring around R (local coordinates of the canvas's matrix) in Color: the border inside
/// R, with corners of Radius on its outer edge, and the outer ring outside it. Opacity is relative
/// to the canvas's global opacity, as for the canvas's own drawing.
void DrawFocusRing(TCanvas* ACanvas, const TRectF& R, float Radius, TAlphaColor Color, float Opacity = 1);
/// The focus ring colour of the look AControl shows: the primary colour of its form's built-in
/// look, else of the application's, else of the platform default.
TAlphaColor FocusRingColor(const TControl* AControl);

/// The "focus" part of a stock control's look: where its ring goes (its bounds), in which colour
/// and with which corners. It draws nothing itself: the styled control it belongs to draws the
/// ring after its content and outside its own clip, while the part is visible.
class TFocusRing : public TControl {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "nodefault")
    Q_PROPERTY(float Radius READ Radius WRITE SetRadius)
    Q_CLASSINFO("default:Radius", "0")
public:
    explicit TFocusRing(TComponent* AOwner);

    /// The ring's colour. By default the light look's primary colour.
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor Value);
    /// The corners of the ring's outer edge. By default 0.
    float Radius() const { return FRadius; }
    void SetRadius(float Value);

protected:
    TRectF DrawingRect() const override { return FocusRingArea(LocalRect()); }

private:
    TAlphaColor FColor = 0xFF007BFF;
    float FRadius = 0;
};

} // namespace fw
