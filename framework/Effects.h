#pragma once
// Bitmap effects painted under a control: TShadowEffect (a blurred, offset copy of the control's
// shape) and TGlowEffect (a blurred halo around it). An effect is a child object of the control
// it decorates and works on the control's rendered alpha, children included.
//
// The blur: Softness s spreads an edge over E = round(20 x s) logical pixels on each side. Three
// box-blur passes whose half-widths add up to E approximate a Gaussian of standard deviation
// about E / 2.5, and nothing reaches further than E, so the area an effect paints in is the
// control's rectangle grown by E plus one anti-aliasing pixel (and, for a shadow, moved by its
// offset). A card's softness of 0.35 thus blurs over 7 pixels.
//
// The blurred image is cached per effect and rebuilt only when the control's size or scale or
// the effect's settings change, or when the control or a descendant repaints for a reason other
// than moving the control or changing its opacity (TControl::Repaint calls UpdateEffects). It is
// made from the control painted at full opacity and drawn at the control's AbsoluteOpacity (the
// canvas's global opacity while the control paints), so fades and slides reuse it.

#include "framework/FmxObject.h"
#include "framework/Types.h"

#include <QPointer>

#include <memory>

namespace fw {

class TBitmap;
class TCanvas;
class TControl;

class TEffect : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(QString Trigger READ Trigger WRITE SetTrigger)
public:
    explicit TEffect(TComponent* AOwner);
    ~TEffect() override;

    /// By default true. A disabled effect paints nothing and takes no room.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// A property condition ("IsMouseOver=true") that would switch the effect on. Kept for
    /// streams; this framework does not evaluate it. Empty by default.
    const QString& Trigger() const { return FTrigger; }
    void SetTrigger(const QString& Value) { FTrigger = Value; }

    /// The control decorated: the parent when it is a control, else nullptr.
    TControl* EffectControl() const;
    /// ARect (the control's local rectangle) grown to cover what the effect paints.
    virtual TRectF GetRect(const TRectF& ARect) const;
    /// Drops the cached image; the next paint builds it again.
    void UpdateCache() { FCacheValid = false; }
    /// Paints the effect for AControl on ACanvas, whose matrix is the control's (AMatrix).
    /// TControl calls it before the control paints itself, so the effect lies underneath.
    void PaintEffect(TControl* AControl, TCanvas* ACanvas, const TMatrix& AMatrix);

protected:
    /// How far the blur reaches beyond an edge, in logical pixels.
    virtual float BlurExtent() const { return 0; }
    /// Where the blurred image goes relative to the control, in logical pixels.
    virtual TPointF EffectOffset() const { return {}; }
    /// The colour the blurred alpha is painted in, its alpha already multiplied by the opacity.
    virtual TAlphaColor EffectColor() const { return 0; }
    /// Settings changed: drop the cache and repaint the control with its effect area.
    void EffectChanged();
    void ParentChanged() override;

private:
    void BuildCache(TControl* AControl, float AScale, float AOpacity);

    bool FEnabled = true;
    QString FTrigger;
    bool FCacheValid = false;
    std::unique_ptr<TBitmap> FCache;
    // What the cache was built for.
    TSizeF FCacheSize;
    float FCacheScale = 0;
    float FCachePadding = 0;
    // Where the effect was last painted (local coordinates), so a change repaints that area too.
    TRectF FLastPaintedRect;
    // Held as a plain object: an effect freed by its parent's base destructor must not see the
    // parent as a control any more.
    QPointer<TFmxObject> FLastParent;
};

/// A soft shadow under the control, cast Distance pixels towards Direction.
class TShadowEffect : public TEffect {
    Q_OBJECT
    Q_PROPERTY(float Distance READ Distance WRITE SetDistance)
    Q_CLASSINFO("default:Distance", "3")
    Q_PROPERTY(float Direction READ Direction WRITE SetDirection)
    Q_CLASSINFO("default:Direction", "45")
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_CLASSINFO("default:Softness", "0.3")
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    Q_CLASSINFO("default:Opacity", "0.6")
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_CLASSINFO("default:ShadowColor", "nodefault")
public:
    explicit TShadowEffect(TComponent* AOwner);
    ~TShadowEffect() override;

    /// Pixels the shadow is moved from the control. By default 3.
    float Distance() const { return FDistance; }
    void SetDistance(float Value);
    /// Degrees, clockwise from the +x axis (90 casts straight down). By default 45.
    float Direction() const { return FDirection; }
    void SetDirection(float Value);
    /// 0..1-ish blur amount (see the blur note above). By default 0.3.
    float Softness() const { return FSoftness; }
    void SetSoftness(float Value);
    /// 0..1. By default 0.6.
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value);
    /// By default black.
    TAlphaColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TAlphaColor Value);

protected:
    float BlurExtent() const override;
    TPointF EffectOffset() const override;
    TAlphaColor EffectColor() const override;

private:
    float FDistance = 3;
    float FDirection = 45;
    float FSoftness = 0.3f;
    float FOpacity = 0.6f;
    TAlphaColor FShadowColor = TAlphaColors::Black;
};

/// A soft halo of GlowColor around the control.
class TGlowEffect : public TEffect {
    Q_OBJECT
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_CLASSINFO("default:Softness", "0.4")
    Q_PROPERTY(uint GlowColor READ GlowColor WRITE SetGlowColor)
    Q_CLASSINFO("default:GlowColor", "nodefault")
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    Q_CLASSINFO("default:Opacity", "0.9")
public:
    explicit TGlowEffect(TComponent* AOwner);
    ~TGlowEffect() override;

    /// By default 0.4.
    float Softness() const { return FSoftness; }
    void SetSoftness(float Value);
    /// By default gold ($FFFFD700).
    TAlphaColor GlowColor() const { return FGlowColor; }
    void SetGlowColor(TAlphaColor Value);
    /// 0..1. By default 0.9.
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value);

protected:
    float BlurExtent() const override;
    TAlphaColor EffectColor() const override;

private:
    float FSoftness = 0.4f;
    TAlphaColor FGlowColor = 0xFFFFD700;
    float FOpacity = 0.9f;
};

/// The blur reach in logical pixels for a softness: round(20 x Softness), from 0 to 250.
float SoftnessToExtent(float Softness);

} // namespace fw
