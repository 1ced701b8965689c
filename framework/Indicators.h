#pragma once
// Indicators that show work going on: TProgressBar (how far between Min and Max) and
// TAniIndicator (busy, spinning while Enabled).

#include "framework/Animations.h"
#include "framework/StyledControl.h"

#include <QPointer>

namespace fw {

inline namespace IndicatorTypes {
Q_NAMESPACE

/// The activity indicator's look: spokes (Linear) or a turning ring (Circular).
enum class TAniIndicatorStyle { Linear, Circular };
Q_ENUM_NS(TAniIndicatorStyle)

} // namespace IndicatorTypes

// ---------------------------------------------------------------- TProgressBar

/// Fills its "indicator" part in proportion to Value between Min and Max: from the left when
/// Horizontal, from the bottom when Vertical. With Max at or below Min it shows no proportion at
/// all, only the empty track.
class TProgressBar : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:HitTest", "false")
    Q_PROPERTY(float Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(float Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(float Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(fw::TOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "Horizontal")
public:
    explicit TProgressBar(TComponent* AOwner);

    /// By default 0.
    float Min() const { return FMin; }
    void SetMin(float AValue);
    /// By default 100.
    float Max() const { return FMax; }
    void SetMax(float AValue);
    /// By default 0. Kept as given, so that it shows again when the range changes back; drawn
    /// clamped to the range.
    float Value() const { return FValue; }
    void SetValue(float AValue);
    /// By default Horizontal.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation AValue);

    /// The share of the track the indicator covers, 0 to 1; 0 when Max <= Min.
    float Fraction() const;
    /// The indicator's rectangle in local coordinates; empty when nothing is shown.
    TRectF IndicatorRect() const;

protected:
    void ApplyStyle() override;
    void Painting() override;
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 100, 20 }; }

private:
    void PlaceIndicator();

    float FMin = 0;
    float FMax = 100;
    float FValue = 0;
    TOrientation FOrientation = TOrientation::Horizontal;
};

// ---------------------------------------------------------------- TAniIndicator

/// Spins while Enabled by running the animation its style names "ani" (not at design time).
/// Unlike other controls it starts with Enabled false; while not enabled it shows its look
/// faintly and still.
class TAniIndicator : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:Enabled", "false")
    Q_CLASSINFO("default:HitTest", "false")
    Q_PROPERTY(fw::TAniIndicatorStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "Linear")
public:
    explicit TAniIndicator(TComponent* AOwner);
    ~TAniIndicator() override;

    /// By default Linear: the style's "indicator" part shows; Circular shows its "circular" part
    /// instead (a style without one keeps showing "indicator").
    TAniIndicatorStyle Style() const { return FStyle; }
    void SetStyle(TAniIndicatorStyle Value);

    /// The loaded style's "ani" animation, or nullptr.
    TAnimation* Animation() const { return FAnimation.data(); }
    /// True while the indicator spins.
    bool IsSpinning() const;

    void Loaded() override;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void Painting() override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    TSizeF GetDefaultSize() const override { return { 50, 50 }; }

private:
    void ShowStyleParts();
    void UpdateAnimation();

    TAniIndicatorStyle FStyle = TAniIndicatorStyle::Linear;
    QPointer<TAnimation> FAnimation;
};

} // namespace fw
