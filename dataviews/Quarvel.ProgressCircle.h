#pragma once
// A whole-number percentage shown as a ring: the unused ring, a clockwise arc from the top for the
// progress, a dot at the arc's end and the percentage in the middle. Colours come from a palette
// row, from colours set by hand, from a style controller or from the form's style book.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "dataviews/Quarvel.ProgressBar.h"

#include "framework/Controls.h"

#include <QString>
#include <QStringList>

namespace fw {
class TCanvas;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

class TQuarvelProgressCircle : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(int Progress READ Progress WRITE SetProgress)
    Q_CLASSINFO("default:Progress", "0")
    Q_PROPERTY(float RingThickness READ RingThickness WRITE SetRingThickness)
    Q_CLASSINFO("default:RingThickness", "8")
    // A colour is written when it was set by hand, so that a stored circle reads back with the
    // same colours taken from its palette row and the same ones of its own.
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "nodefault")
    Q_CLASSINFO("stored:ProgressColor", "IsProgressColorStored")
    Q_PROPERTY(uint UnusedColor READ UnusedColor WRITE SetUnusedColor)
    Q_CLASSINFO("default:UnusedColor", "nodefault")
    Q_CLASSINFO("stored:UnusedColor", "IsUnusedColorStored")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "nodefault")
    Q_CLASSINFO("stored:IndicatorColor", "IsIndicatorColorStored")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_CLASSINFO("stored:TextColor", "IsTextColorStored")
    Q_PROPERTY(bool ShowPercentage READ ShowPercentage WRITE SetShowPercentage)
    Q_CLASSINFO("default:ShowPercentage", "true")
    Q_PROPERTY(bool ShowIndicator READ ShowIndicator WRITE SetShowIndicator)
    Q_CLASSINFO("default:ShowIndicator", "true")
    Q_PROPERTY(float IndicatorSize READ IndicatorSize WRITE SetIndicatorSize)
    Q_CLASSINFO("default:IndicatorSize", "12")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "false")
    Q_PROPERTY(Quarvel::ProgressBarEnums::TQuarvelProgressBarColor ProgressColorMode READ ProgressColorMode WRITE
            SetProgressColorMode)
    Q_CLASSINFO("default:ProgressColorMode", "pbcPrimary")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelProgressCircle(fw::TComponent* AOwner);
    ~TQuarvelProgressCircle() override;

    /// 0..100, by default 0.
    int32_t Progress() const { return FProgress; }
    void SetProgress(int32_t Value);
    /// At least 1, by default 8.
    float RingThickness() const { return FRingThickness; }
    void SetRingThickness(float Value);
    /// The colours set by hand; each shows only once set (by default the palette row draws).
    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    fw::TAlphaColor UnusedColor() const { return FUnusedColor; }
    void SetUnusedColor(fw::TAlphaColor Value);
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// By default true; the text shows at 0 % too.
    bool ShowPercentage() const { return FShowPercentage; }
    void SetShowPercentage(bool Value);
    /// By default true.
    bool ShowIndicator() const { return FShowIndicator; }
    void SetShowIndicator(bool Value);
    /// At least 4, by default 12.
    float IndicatorSize() const { return FIndicatorSize; }
    void SetIndicatorSize(float Value);
    /// Take text and accent colours from the form's style book. By default false.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// The palette row; pbcColorScheme reads the style controller. By default pbcPrimary.
    TQuarvelProgressBarColor ProgressColorMode() const { return FProgressColorMode; }
    void SetProgressColorMode(TQuarvelProgressBarColor Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    Q_INVOKABLE bool IsProgressColorStored() const { return FCustomProgressColor; }
    Q_INVOKABLE bool IsUnusedColorStored() const { return FCustomUnusedColor; }
    Q_INVOKABLE bool IsIndicatorColorStored() const { return FCustomIndicatorColor; }
    Q_INVOKABLE bool IsTextColorStored() const { return FCustomTextColor; }

    /// Progress followed by "%".
    QString GetPercentageText() const;
    fw::TAlphaColor GetEffectiveProgressColor() const;
    fw::TAlphaColor GetEffectiveUnusedColor() const;
    fw::TAlphaColor GetEffectiveTextColor() const;
    fw::TAlphaColor GetEffectiveIndicatorColor() const;
    float GetEffectiveRingThickness() const;
    float GetEffectiveIndicatorSize() const;
    /// min(Width, Height) / 2 - RingThickness / 2 - 2.
    float RingRadius() const;
    /// min(Width, Height) / 6 limited to 8..24.
    float PercentageFontSize() const;
    /// Where the arc ends and the dot sits, in local coordinates.
    fw::TPointF IndicatorCenter() const;

    void DrawCircularProgress(fw::TCanvas* Canvas);
    void DrawBackgroundRing(fw::TCanvas* Canvas, const fw::TPointF& CenterPoint, float Radius);
    void DrawProgressRing(fw::TCanvas* Canvas, const fw::TPointF& CenterPoint, float Radius);
    void DrawIndicator(fw::TCanvas* Canvas, const fw::TPointF& CenterPoint, float Radius);
    void DrawPercentageText(fw::TCanvas* Canvas, const fw::TPointF& CenterPoint, float Radius);
    void OnQuarvelCSSChange(fw::TObject* Sender);
    void ApplyStylebookColors();

    void SafeRedrawLayout();

    void Loaded() override;

protected:
    void DoRootChanged() override;
    void ParentChanged() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;

private:
    void ColorSet(bool& CustomFlag);
    void ApplyControllerSizes();
    void StyleControllerChanged(fw::TObject* Sender);
    void UpdateParentLayout();
    bool ControllerSizesApply() const;

    int32_t FProgress = 0;
    float FRingThickness = 8;
    fw::TAlphaColor FProgressColor = 0xFF1E90FF;
    fw::TAlphaColor FUnusedColor = 0xFFD3D3D3;
    fw::TAlphaColor FIndicatorColor = 0xFF1E90FF;
    fw::TAlphaColor FTextColor = 0xFF000000;
    bool FShowPercentage = true;
    bool FShowIndicator = true;
    float FIndicatorSize = 12;
    bool FFollowStyle = false;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelProgressCircle::StyleControllerChanged) };
    TQuarvelProgressBarColor FProgressColorMode = TQuarvelProgressBarColor::pbcPrimary;
    bool FCustomProgressColor = false;
    bool FCustomUnusedColor = false;
    bool FCustomIndicatorColor = false;
    bool FCustomTextColor = false;
    fw::TAlphaColor FOriginalProgressColor = 0;
    fw::TAlphaColor FOriginalUnusedColor = 0;
    fw::TAlphaColor FOriginalIndicatorColor = 0;
    fw::TAlphaColor FOriginalTextColor = 0;
    float FOriginalRingThickness = 0;
    float FOriginalIndicatorSize = 0;
    bool FOriginalValuesSaved = false;
};

void RegisterProgressCircleClasses();

} // namespace Quarvel
