#pragma once
// The callout: a speech bubble whose tip comes out of one edge at its leading end, centre,
// trailing end or an offset, with softened shoulders and a rounded point. Children are aligned
// inside the body only, never over the tip.

#include "core/Quarvel.CSSHolder.h"
#include "framework/Shapes.h"

#include <memory>

namespace Quarvel {

class TQuarvelStyleController;

inline namespace CalloutEnums {
Q_NAMESPACE

/// The edge the tip comes out of.
enum class TQuarvelCalloutSide : uint8_t { Left, Top, Right, Bottom };
Q_ENUM_NS(TQuarvelCalloutSide)

/// Where along that edge.
enum class TQuarvelCalloutAlign : uint8_t { Leading, Center, Trailing, Offset };
Q_ENUM_NS(TQuarvelCalloutAlign)

} // namespace CalloutEnums

class TQuarvelCallout : public fw::TShape, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::CalloutEnums::TQuarvelCalloutSide CalloutSide READ CalloutSide WRITE SetCalloutSide)
    Q_CLASSINFO("default:CalloutSide", "Top")
    Q_PROPERTY(Quarvel::CalloutEnums::TQuarvelCalloutAlign CalloutAlign READ CalloutAlign WRITE SetCalloutAlign)
    Q_CLASSINFO("default:CalloutAlign", "Leading")
    Q_PROPERTY(float CalloutOffset READ CalloutOffset WRITE SetCalloutOffset)
    Q_CLASSINFO("default:CalloutOffset", "40")
    Q_PROPERTY(float CalloutWidth READ CalloutWidth WRITE SetCalloutWidth)
    Q_CLASSINFO("default:CalloutWidth", "22")
    Q_PROPERTY(float CalloutLength READ CalloutLength WRITE SetCalloutLength)
    Q_CLASSINFO("default:CalloutLength", "14")
    Q_PROPERTY(float CalloutCurve READ CalloutCurve WRITE SetCalloutCurve)
    Q_CLASSINFO("default:CalloutCurve", "0.5")
    Q_PROPERTY(float CalloutTipRadius READ CalloutTipRadius WRITE SetCalloutTipRadius)
    Q_CLASSINFO("default:CalloutTipRadius", "2")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "14")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelCallout(fw::TComponent* AOwner);
    ~TQuarvelCallout() override;

    /// By default Top; a change realigns the children.
    TQuarvelCalloutSide CalloutSide() const { return FCalloutSide; }
    void SetCalloutSide(TQuarvelCalloutSide Value);
    /// By default Leading.
    TQuarvelCalloutAlign CalloutAlign() const { return FCalloutAlign; }
    void SetCalloutAlign(TQuarvelCalloutAlign Value);
    /// The tip's centre from the body's left (or top) edge, with Offset only. By default 40.
    float CalloutOffset() const { return FCalloutOffset; }
    void SetCalloutOffset(float Value);
    /// The tip's base width, at least 0. By default 22.
    float CalloutWidth() const { return FCalloutWidth; }
    void SetCalloutWidth(float Value);
    /// How far the tip reaches out, at least 0. By default 14; a change realigns the children.
    float CalloutLength() const { return FCalloutLength; }
    void SetCalloutLength(float Value);
    /// 0 straight flanks to 1 shoulders at the base centre. By default 0.5.
    float CalloutCurve() const { return FCalloutCurve; }
    void SetCalloutCurve(float Value);
    /// Rounding of the point, at most half the length. By default 2.
    float CalloutTipRadius() const { return FCalloutTipRadius; }
    void SetCalloutTipRadius(float Value);
    /// The body's corner radius, at least 0. By default 14.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// The theming component whose callout group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// The local rectangle less the stroke inset, shortened by the tip on its side.
    fw::TRectF BodyRect() const;
    /// Fills APath with the outline; empty for a body without width or height.
    void BuildPath(fw::TPathData& APath) const;

protected:
    fw::TSizeF GetDefaultSize() const override { return { 260, 90 }; }
    void Paint() override;
    void DoRealign() override;
    void StrokeChanged(fw::TObject* Sender) override;

private:
    float StrokeInset() const;
    void AddCalloutTip(
        fw::TPathData& APath, fw::TPointF S, fw::TPointF E, fw::TPointF Normal, float Radius, bool Backwards) const;
    void ApplyControllerStyles(fw::TObject* Sender = nullptr);
    void Changed(bool Realign);

    TQuarvelCalloutSide FCalloutSide = TQuarvelCalloutSide::Top;
    TQuarvelCalloutAlign FCalloutAlign = TQuarvelCalloutAlign::Leading;
    float FCalloutOffset = 40;
    float FCalloutWidth = 22;
    float FCalloutLength = 14;
    float FCalloutCurve = 0.5f;
    float FCalloutTipRadius = 2;
    float FCornerRadius = 14;
    TQuarvelStyleController* FStyleController = nullptr;
    std::unique_ptr<fw::TBounds> FAlignPadding;
    fw::TSizeF FLastAlignSize;
    int32_t FDisableAlign = 0;
};

} // namespace Quarvel
