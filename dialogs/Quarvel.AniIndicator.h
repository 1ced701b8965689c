#pragma once
// The activity indicator drawn by the suite itself, in the suite's palette: twelve spokes
// (Linear), eight dots (Circular) or a turning three-quarter ring (Border). Its classes win over
// its properties: "spinner-border" selects the ring and a "text-" colour class the colour.

#include "core/Quarvel.CSSHolder.h"

#include "framework/Indicators.h"
#include "framework/Types.h"

#include <QString>

namespace Quarvel {

inline namespace AniIndicatorEnums {
Q_NAMESPACE

enum class TQuarvelAniIndicatorStyle : uint8_t { Linear, Circular, Border };
Q_ENUM_NS(TQuarvelAniIndicatorStyle)

enum class TQuarvelAniIndicatorColor : uint8_t {
    aicPrimary,
    aicSecondary,
    aicSuccess,
    aicDanger,
    aicWarning,
    aicInfo,
    aicLight,
    aicDark,
    aicCustom
};
Q_ENUM_NS(TQuarvelAniIndicatorColor)

} // namespace AniIndicatorEnums

/// The indicator's style resource: a plain control whose RotationAngle the style's "ani"
/// animation turns, so that the drawing can read the angle.
class TQuarvelAniIndicatorRotationHost : public fw::TControl {
    Q_OBJECT
public:
    explicit TQuarvelAniIndicatorRotationHost(fw::TComponent* AOwner);
};

class TQuarvelAniIndicator : public fw::TAniIndicator, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_PROPERTY(Quarvel::AniIndicatorEnums::TQuarvelAniIndicatorStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "Linear")
    Q_PROPERTY(Quarvel::AniIndicatorEnums::TQuarvelAniIndicatorColor IndicatorColor READ IndicatorColor WRITE
            SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "aicPrimary")
    Q_PROPERTY(uint CustomColor READ CustomColor WRITE SetCustomColor)
    Q_CLASSINFO("default:CustomColor", "$FF007BFF")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    using TRotationHost = TQuarvelAniIndicatorRotationHost;

    explicit TQuarvelAniIndicator(fw::TComponent* AOwner);

    /// By default Linear. Border keeps the framework indicator's own style at Linear.
    TQuarvelAniIndicatorStyle Style() const;
    void SetStyle(TQuarvelAniIndicatorStyle Value);
    /// By default aicPrimary.
    TQuarvelAniIndicatorColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(TQuarvelAniIndicatorColor Value);
    /// By default $FF007BFF. Set in code (not read from a stream) it switches IndicatorColor to
    /// aicCustom.
    fw::TAlphaColor CustomColor() const { return FCustomColor; }
    void SetCustomColor(fw::TAlphaColor Value);
    /// The class object's setter copies and repaints.
    void SetQuarvelCSS(TQuarvelCSS* Value);

    /// The palette colour of a colour choice; aicCustom answers the primary colour.
    static fw::TAlphaColor PaletteColor(TQuarvelAniIndicatorColor AColor);

    /// The colour drawn: a "text-" class's colour, else CustomColor for aicCustom, else the
    /// palette colour of IndicatorColor.
    fw::TAlphaColor EffectiveIndicatorColor();
    /// Border when the classes hold "spinner-border", else Style.
    TQuarvelAniIndicatorStyle EffectiveIndicatorStyle();
    /// The rotation host's angle, 0 without a host.
    float RotationAngle() const;

protected:
    void Paint() override;
    fw::TFmxObject* GetStyleObject(bool Clone) override;

private:
    void ParseIndicatorClasses();
    float SpokeIntensity(int32_t Index, int32_t Count) const;
    void PaintSpokes(fw::TCanvas* ACanvas, bool Active);
    void PaintDots(fw::TCanvas* ACanvas, bool Active);
    void PaintRing(fw::TCanvas* ACanvas, bool Active);

    bool FBorder = false;
    TQuarvelAniIndicatorColor FIndicatorColor = TQuarvelAniIndicatorColor::aicPrimary;
    fw::TAlphaColor FCustomColor = 0xFF007BFF;

    // The classes last parsed and what they said; re-parsed whenever the class string changes.
    QString FParsedClasses;
    fw::TAlphaColor FClassColor = 0;
    bool FClassBorder = false;
    bool FParsedValid = false;
};

void RegisterAniIndicatorClasses();

} // namespace Quarvel
