#pragma once
// A horizontal progress bar: the rectangle itself is the track; the filled part and an optional
// centred percentage text are painted over it in one of eight palette colours or a style
// controller's progress-bar colours.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Shapes.h"

#include <QString>

namespace Quarvel {

class TQuarvelStyleController;

inline namespace ProgressBarEnums {
Q_NAMESPACE

/// pbsAnimated draws as pbsDefault: nothing moves.
enum class TQuarvelProgressBarStyle : uint8_t { pbsDefault, pbsStriped, pbsAnimated };
Q_ENUM_NS(TQuarvelProgressBarStyle)

/// Shared by the progress bar and the progress circle's ProgressColorMode.
enum class TQuarvelProgressBarColor : uint8_t {
    pbcPrimary,
    pbcSecondary,
    pbcSuccess,
    pbcInfo,
    pbcWarning,
    pbcDanger,
    pbcLight,
    pbcDark,
    pbcColorScheme
};
Q_ENUM_NS(TQuarvelProgressBarColor)

} // namespace ProgressBarEnums

/// The palette's track and fill colours of a fixed row; pbcColorScheme gives the row used
/// without a controller.
fw::TAlphaColor ProgressBarTrackColor(TQuarvelProgressBarColor Color);
fw::TAlphaColor ProgressBarFillColor(TQuarvelProgressBarColor Color);

class TQuarvelAdvancedProgressBar : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(float Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(float MinValue READ MinValue WRITE SetMinValue)
    Q_CLASSINFO("default:MinValue", "0")
    Q_PROPERTY(float MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("default:MaxValue", "100")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(
        Quarvel::ProgressBarEnums::TQuarvelProgressBarStyle ProgressStyle READ ProgressStyle WRITE SetProgressStyle)
    Q_CLASSINFO("default:ProgressStyle", "pbsDefault")
    Q_PROPERTY(
        Quarvel::ProgressBarEnums::TQuarvelProgressBarColor ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "pbcPrimary")
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_CLASSINFO("default:ShowText", "true")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF000000")
    Q_PROPERTY(QString TextPrefix READ TextPrefix WRITE SetTextPrefix)
    Q_PROPERTY(QString TextSuffix READ TextSuffix WRITE SetTextSuffix)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelAdvancedProgressBar(fw::TComponent* AOwner);
    ~TQuarvelAdvancedProgressBar() override;

    /// By default 0; stored clamped to MinValue..MaxValue (once loading has finished).
    float Value() const { return FValue; }
    void SetValue(float AValue);
    /// By default 0; a minimum above MaxValue or Value pulls them up with it.
    float MinValue() const { return FMinValue; }
    void SetMinValue(float AValue);
    /// By default 100; a maximum below MinValue or Value pulls them down with it.
    float MaxValue() const { return FMaxValue; }
    void SetMaxValue(float AValue);
    /// By default pbsDefault.
    TQuarvelProgressBarStyle ProgressStyle() const { return FProgressStyle; }
    void SetProgressStyle(TQuarvelProgressBarStyle AValue);
    /// By default pbcPrimary.
    TQuarvelProgressBarColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(TQuarvelProgressBarColor AValue);
    /// By default true; the text shows at 0 % too.
    bool ShowText() const { return FShowText; }
    void SetShowText(bool AValue);
    /// By default $FF000000.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor AValue);
    const QString& TextPrefix() const { return FTextPrefix; }
    void SetTextPrefix(const QString& AValue);
    const QString& TextSuffix() const { return FTextSuffix; }
    void SetTextSuffix(const QString& AValue);
    /// The theming component; assigning one switches ProgressColor to pbcColorScheme.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* AValue);

    void SetProgress(float AValue) { SetValue(AValue); }
    /// (Value - MinValue) / (MaxValue - MinValue) x 100, or 0 for an empty range.
    float Percentage() const;
    /// TextPrefix, the rounded percentage and "%", TextSuffix.
    QString PercentageText() const;
    /// The colour the filled part is painted in now (lightened for pbsStriped).
    fw::TAlphaColor EffectiveFillColor() const;

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;

private:
    void UpdateTrackColor();
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyProgressBarStyles();
    void UpdateParentLayout();
    bool IsLoading() const;

    float FValue = 0;
    float FMinValue = 0;
    float FMaxValue = 100;
    TQuarvelProgressBarStyle FProgressStyle = TQuarvelProgressBarStyle::pbsDefault;
    TQuarvelProgressBarColor FProgressColor = TQuarvelProgressBarColor::pbcPrimary;
    bool FShowText = true;
    fw::TAlphaColor FTextColor = 0xFF000000;
    QString FTextPrefix;
    QString FTextSuffix;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedProgressBar::StyleControllerChanged) };
};

void RegisterProgressBarClasses();

} // namespace Quarvel
