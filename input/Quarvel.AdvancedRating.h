#pragma once
// The rating scale: the whole numbers from MinValue to MaxValue in a row or a column, drawn as
// numbered cells, outlined blocks or a thermometer, each coloured along a cool-mid-hot gradient.
// A click picks a value; hovering previews the value under the mouse.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Shapes.h"

namespace Quarvel {

class TQuarvelStyleController;

inline namespace AdvancedRatingEnums {
Q_NAMESPACE

enum class TQuarvelRatingOrientation : uint8_t { roHorizontal, roVertical };
Q_ENUM_NS(TQuarvelRatingOrientation)
/// rsNumbers: numbered cells; rsBlocks: outlined blocks without numbers (standard mode only).
enum class TQuarvelRatingStyle : uint8_t { rsNumbers, rsBlocks };
Q_ENUM_NS(TQuarvelRatingStyle)
enum class TQuarvelRatingSortOrder : uint8_t { rsoLowestFirst, rsoHighestFirst };
Q_ENUM_NS(TQuarvelRatingSortOrder)
/// rmStandard: separate items; rmThermometer: a bulb and a tube of segments.
enum class TQuarvelRatingMode : uint8_t { rmStandard, rmThermometer };
Q_ENUM_NS(TQuarvelRatingMode)

} // namespace AdvancedRatingEnums

using TQuarvelRatingChangeEvent = fw::TEvent<void(fw::TObject* Sender, int32_t NewValue)>;

class TQuarvelAdvancedRating : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_CLASSINFO("default:MinValue", "1")
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("default:MaxValue", "5")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(
        Quarvel::AdvancedRatingEnums::TQuarvelRatingOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "roHorizontal")
    Q_PROPERTY(Quarvel::AdvancedRatingEnums::TQuarvelRatingStyle RatingStyle READ RatingStyle WRITE SetRatingStyle)
    Q_CLASSINFO("default:RatingStyle", "rsNumbers")
    Q_PROPERTY(Quarvel::AdvancedRatingEnums::TQuarvelRatingSortOrder SortOrder READ SortOrder WRITE SetSortOrder)
    Q_CLASSINFO("default:SortOrder", "rsoLowestFirst")
    Q_PROPERTY(Quarvel::AdvancedRatingEnums::TQuarvelRatingMode Mode READ Mode WRITE SetMode)
    Q_CLASSINFO("default:Mode", "rmStandard")
    Q_PROPERTY(uint CoolColor READ CoolColor WRITE SetCoolColor)
    Q_CLASSINFO("default:CoolColor", "$FF28A745")
    Q_PROPERTY(uint MidColor READ MidColor WRITE SetMidColor)
    Q_CLASSINFO("default:MidColor", "$FFFFC107")
    Q_PROPERTY(uint HotColor READ HotColor WRITE SetHotColor)
    Q_CLASSINFO("default:HotColor", "$FFDC3545")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF6C757D")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "$FFFFFFFF")
    Q_PROPERTY(float UnselectedOpacity READ UnselectedOpacity WRITE SetUnselectedOpacity)
    Q_CLASSINFO("default:UnselectedOpacity", "0.3")
    Q_PROPERTY(float ItemSpacing READ ItemSpacing WRITE SetItemSpacing)
    Q_CLASSINFO("default:ItemSpacing", "0")
    Q_PROPERTY(bool ShowGradient READ ShowGradient WRITE SetShowGradient)
    Q_CLASSINFO("default:ShowGradient", "true")
    Q_PROPERTY(bool AllowZero READ AllowZero WRITE SetAllowZero)
    Q_CLASSINFO("default:AllowZero", "false")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "false")
    Q_PROPERTY(Quarvel::TQuarvelRatingChangeEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(Quarvel::TQuarvelRatingChangeEvent OnRatingChange READ OnRatingChange WRITE SetOnRatingChange)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelAdvancedRating(fw::TComponent* AOwner);
    ~TQuarvelAdvancedRating() override;

    /// The rating; below MinValue (0, the default) means not rated. Clamped to the scale, also
    /// while loading, and clamped again once the stream's bounds are in.
    int32_t Value() const { return FValue; }
    void SetValue(int32_t AValue);
    /// By default 1..5; each bound setter keeps MinValue <= MaxValue and Value inside, silently.
    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t AValue);
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t AValue);
    TQuarvelRatingOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQuarvelRatingOrientation AValue);
    TQuarvelRatingStyle RatingStyle() const { return FRatingStyle; }
    void SetRatingStyle(TQuarvelRatingStyle AValue);
    TQuarvelRatingSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TQuarvelRatingSortOrder AValue);
    TQuarvelRatingMode Mode() const { return FMode; }
    void SetMode(TQuarvelRatingMode AValue);
    fw::TAlphaColor CoolColor() const { return FCoolColor; }
    void SetCoolColor(fw::TAlphaColor AValue);
    fw::TAlphaColor MidColor() const { return FMidColor; }
    void SetMidColor(fw::TAlphaColor AValue);
    fw::TAlphaColor HotColor() const { return FHotColor; }
    void SetHotColor(fw::TAlphaColor AValue);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor AValue);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor AValue);
    /// Clamped to 0..1. By default 0.3; stored only.
    float UnselectedOpacity() const { return FUnselectedOpacity; }
    void SetUnselectedOpacity(float AValue);
    /// Gap between items in standard mode, at least 0. By default 0.
    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float AValue);
    /// By default true; stored only.
    bool ShowGradient() const { return FShowGradient; }
    void SetShowGradient(bool AValue);
    /// A click on the current value clears the rating to 0. By default false.
    bool AllowZero() const { return FAllowZero; }
    void SetAllowZero(bool AValue);
    /// No hover preview and no clicks. By default false.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);
    TQuarvelRatingChangeEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TQuarvelRatingChangeEvent& AValue) { FOnChange = AValue; }
    TQuarvelRatingChangeEvent OnRatingChange() const { return FOnRatingChange; }
    void SetOnRatingChange(const TQuarvelRatingChangeEvent& AValue) { FOnRatingChange = AValue; }
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* AValue);

    /// The colour of a value on the cool-mid-hot gradient.
    fw::TAlphaColor ValueColor(int32_t AValue) const;
    /// The value under a point, -1 when none.
    int32_t ValueAtPoint(const fw::TPointF& P) const;
    /// The value the control shows: the hovered one while previewing, else Value.
    int32_t DisplayValue() const;
    /// The value at position i along the scale (0 = left or top).
    int32_t ValueAtPosition(int32_t I) const;
    /// The item (standard) or tube segment (thermometer) at position i.
    fw::TRectF ItemRect(int32_t I) const;
    /// The thermometer's label cell at position i.
    fw::TRectF LabelRect(int32_t I) const;
    fw::TRectF BulbRect() const;
    fw::TRectF TubeRect() const;
    int32_t HoverValue() const { return FHoverValue; }

    void Loaded() override;
    void Click() override;

protected:
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;
    void Paint() override;
    void Resize() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    int32_t ItemCount() const { return FMaxValue - FMinValue + 1; }
    int32_t LowerBounded(int32_t AValue) const;
    void PaintStandard(fw::TCanvas* C, int32_t Shown);
    void PaintThermometer(fw::TCanvas* C, int32_t Shown);
    void PaintNumber(fw::TCanvas* C, const fw::TRectF& R, int32_t Number, float Size, bool Selected);
    void ApplyControllerStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void AskParentToUpdateLayout();

    int32_t FValue = 0;
    int32_t FMaxValue = 5;
    int32_t FMinValue = 1;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedRating::StyleControllerChanged) };
    TQuarvelRatingOrientation FOrientation = TQuarvelRatingOrientation::roHorizontal;
    TQuarvelRatingStyle FRatingStyle = TQuarvelRatingStyle::rsNumbers;
    TQuarvelRatingSortOrder FSortOrder = TQuarvelRatingSortOrder::rsoLowestFirst;
    TQuarvelRatingMode FMode = TQuarvelRatingMode::rmStandard;
    fw::TAlphaColor FCoolColor = 0xFF28A745;
    fw::TAlphaColor FMidColor = 0xFFFFC107;
    fw::TAlphaColor FHotColor = 0xFFDC3545;
    fw::TAlphaColor FTextColor = 0xFF6C757D;
    fw::TAlphaColor FSelectedTextColor = 0xFFFFFFFF;
    float FUnselectedOpacity = 0.3f;
    float FItemSpacing = 0;
    bool FShowGradient = true;
    bool FAllowZero = false;
    bool FReadOnly = false;
    TQuarvelRatingChangeEvent FOnChange;
    TQuarvelRatingChangeEvent FOnRatingChange;
    int32_t FHoverValue = -1;
    bool FIsMouseOver = false;
};

void RegisterAdvancedRatingClasses();

} // namespace Quarvel
