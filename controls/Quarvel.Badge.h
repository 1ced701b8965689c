#pragma once
// The badge: a small rounded label with a short text (a count, a status word). It sits in its
// parent like any control or floats over a target control at one of nine places, can pulse its
// opacity, hide itself while its text is empty and size itself to its text.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Shapes.h"

#include <QPointer>
#include <QString>

namespace fw {
class TFloatAnimation;
class TReader;
class TFiler;
} // namespace fw

namespace Quarvel {

class TQuarvelCSS;
class TQuarvelStyleController;

// The badge's enumeration gets a meta-object of its own, so that streams know its names and
// Quarvel::TBadgePosition still reads as it should.
inline namespace BadgeEnums {
Q_NAMESPACE

/// Where a floating badge sits over its target.
enum class TBadgePosition : uint8_t {
    bpTopLeft,
    bpTopRight,
    bpBottomLeft,
    bpBottomRight,
    bpTopCenter,
    bpBottomCenter,
    bpLeftCenter,
    bpRightCenter,
    bpCenter
};
Q_ENUM_NS(TBadgePosition)

} // namespace BadgeEnums

class TQuarvelBadge : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool HideIfEmpty READ HideIfEmpty WRITE SetHideIfEmpty)
    Q_CLASSINFO("default:HideIfEmpty", "false")
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FF0000FF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FFFFFFFF")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "24")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "true")
    Q_PROPERTY(bool AutoRadius READ AutoRadius WRITE SetAutoRadius)
    Q_CLASSINFO("default:AutoRadius", "true")
    Q_PROPERTY(float TextPadding READ TextPadding WRITE SetTextPadding)
    Q_CLASSINFO("default:TextPadding", "6")
    Q_PROPERTY(float BorderRadius READ BorderRadius WRITE SetBorderRadius)
    Q_CLASSINFO("default:BorderRadius", "4")
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_CLASSINFO("default:FontSize", "12")
    Q_PROPERTY(bool FloatingMode READ FloatingMode WRITE SetFloatingMode)
    Q_CLASSINFO("default:FloatingMode", "false")
    Q_PROPERTY(fw::TControl* TargetControl READ TargetControl WRITE SetTargetControl)
    Q_PROPERTY(Quarvel::BadgeEnums::TBadgePosition BadgePosition READ BadgePosition WRITE SetBadgePosition)
    Q_CLASSINFO("default:BadgePosition", "bpTopRight")
    Q_PROPERTY(float OffsetX READ OffsetX WRITE SetOffsetX)
    Q_CLASSINFO("default:OffsetX", "0")
    Q_PROPERTY(float OffsetY READ OffsetY WRITE SetOffsetY)
    Q_CLASSINFO("default:OffsetY", "0")
    Q_PROPERTY(bool PulsateEnabled READ PulsateEnabled WRITE SetPulsateEnabled)
    Q_CLASSINFO("default:PulsateEnabled", "false")
    Q_PROPERTY(int PulsateCount READ PulsateCount WRITE SetPulsateCount)
    Q_CLASSINFO("default:PulsateCount", "0")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(bool IsLayoutIndicator READ IsLayoutIndicator WRITE SetIsLayoutIndicator)
    Q_CLASSINFO("default:IsLayoutIndicator", "false")
    Q_PROPERTY(fw::TNotifyEvent OnTextChange READ OnTextChange WRITE SetOnTextChange)
public:
    explicit TQuarvelBadge(fw::TComponent* AOwner);
    ~TQuarvelBadge() override;

    /// The text shown centred. By default empty. At run time a change re-measures, re-places and
    /// fires OnTextChange; in the designer every set re-measures. Never raises.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Hide the badge at run time while its text is empty, blank or "0". By default false.
    bool HideIfEmpty() const { return FHideIfEmpty; }
    void SetHideIfEmpty(bool Value);
    /// The fill. By default $FF0000FF.
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    /// By default white.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// The class object's setter copies and applies the badge-* classes.
    void SetQuarvelCSS(TQuarvelCSS* Value);
    /// The height a new badge takes. By default 24; stored only.
    float DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(float Value) { FDefaultHeight = Value; }
    /// Width follows the text. By default true.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    /// Radius follows the height (circle or pill). By default true.
    bool AutoRadius() const { return FAutoRadius; }
    void SetAutoRadius(bool Value);
    /// Room left and right of the text. By default 6 (not written to streams then).
    float TextPadding() const { return FTextPadding; }
    void SetTextPadding(float Value);
    /// Corner radius. By default 4.
    float BorderRadius() const { return FBorderRadius; }
    void SetBorderRadius(float Value);
    /// By default 12.
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    /// Float over TargetControl. By default false.
    bool FloatingMode() const { return FFloatingMode; }
    void SetFloatingMode(bool Value);
    /// The control the badge floats over; setting one switches FloatingMode on. By default none.
    fw::TControl* TargetControl() const { return FTargetControl; }
    void SetTargetControl(fw::TControl* Value);
    /// By default bpTopRight.
    TBadgePosition BadgePosition() const { return FBadgePosition; }
    void SetBadgePosition(TBadgePosition Value);
    /// Added to the computed place. By default 0.
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    /// Pulse the opacity. By default false; nothing starts at design time.
    bool PulsateEnabled() const { return FPulsateEnabled; }
    void SetPulsateEnabled(bool Value);
    /// Pulses before stopping; 0 (the default) pulses until switched off.
    int32_t PulsateCount() const { return FPulsateCount; }
    void SetPulsateCount(int32_t Value);
    /// The theming component whose BadgeStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Marks the design-time badge that shows its control's layout index. By default false.
    bool IsLayoutIndicator() const { return FIsLayoutIndicator; }
    void SetIsLayoutIndicator(bool Value) { FIsLayoutIndicator = Value; }
    fw::TNotifyEvent OnTextChange() const { return FOnTextChange; }
    void SetOnTextChange(const fw::TNotifyEvent& Value) { FOnTextChange = Value; }

    /// Returns DefaultHeight.
    virtual float GetDefaultHeight() const;
    /// When floating: attach to the target and place the badge there again.
    void RefreshFloatingPosition();
    /// Brings the badge to the front of its parent's children and shows it.
    void ForceToFront();
    void StartPulsate();
    void StopPulsate();

    /// Pulses completed since the last start.
    int32_t PulsesDone() const { return FPulsesDone; }
    /// The opacity animation (owned, a child of the badge).
    fw::TFloatAnimation* PulseAnimation() const { return FPulseAnimation; }

    void Loaded() override;
    void ReadState(fw::TReader* Reader) override;
    void DefineProperties(fw::TFiler* Filer) override;
    void GetChildren(const TGetChildProc& Proc, fw::TComponent* Root) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 50, 24 }; }

private:
    void CSSChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void ConnectCSSHandler();
    void UpdateAutoSize();
    void ApplyBadgeClasses();
    void ApplyBadgeAppearance();
    void ApplyControllerBadgeStyles();
    void UpdateFloatingPosition();
    void AttachToTarget();
    void DetachFromTarget();
    bool IsTextEmpty() const;
    void UpdateEmptyVisibility();
    void PulseFinished(fw::TObject* Sender);
    void ConfigurePulseAnimation();
    void UpdateLayoutParent();
    bool IsDesigning() const;
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsFloatingWithTarget() const { return FFloatingMode && FTargetControl; }

    QString FText;
    bool FHideIfEmpty = false;
    fw::TAlphaColor FBadgeColor = 0xFF0000FF;
    fw::TAlphaColor FTextColor = 0xFFFFFFFF;
    float FDefaultHeight = 24;
    bool FAutoSize = true;
    bool FAutoRadius = true;
    float FTextPadding = 6;
    float FBorderRadius = 4;
    float FFontSize = 12;
    bool FFloatingMode = false;
    fw::TControl* FTargetControl = nullptr;
    TBadgePosition FBadgePosition = TBadgePosition::bpTopRight;
    float FOffsetX = 0;
    float FOffsetY = 0;
    bool FPulsateEnabled = false;
    int32_t FPulsateCount = 0;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelBadge::StyleControllerChanged) };
    bool FIsLayoutIndicator = false;
    fw::TNotifyEvent FOnTextChange;

    QPointer<fw::TFmxObject> FHomeParent;
    fw::TFloatAnimation* FPulseAnimation = nullptr;
    int32_t FPulsesDone = 0;
    bool FPulseStarting = false;
    bool FMeasureOnNextPaint = false;
    bool FMeasuring = false;
    bool FHiddenAsEmpty = false;
};

} // namespace Quarvel
