#pragma once
// The slider: one value, or a range of two, between Min and Max, with snapping to a step, a least
// distance between the thumbs, tick marks with labels and a value bubble. Values, events and
// theming live in Quarvel.Slider.cpp; drawing and mouse and key input in Quarvel.Slider.Input.cpp.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Event.h"

#include <memory>

namespace fw {
class TCanvas;
class TFont;
class TMessageBase;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace SliderEnums {
Q_NAMESPACE

/// When the value bubble shows.
enum class TQuarvelSliderValueDisplay : uint8_t { svWhileDragging, svAlways, svNever };
Q_ENUM_NS(TQuarvelSliderValueDisplay)

enum class TQuarvelSliderThumb : uint8_t { stLow, stHigh };
Q_ENUM_NS(TQuarvelSliderThumb)

} // namespace SliderEnums

/// Has the last word on the text of a value.
using TQuarvelSliderFormatEvent = fw::TEvent<void(fw::TObject* Sender, double AValue, QString& AText)>;

class TQuarvelSlider : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Canvas.h")
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(bool Range READ Range WRITE SetRange)
    Q_CLASSINFO("default:Range", "false")
    Q_PROPERTY(double Value READ Value WRITE SetValue STORED false)
    Q_PROPERTY(double LowValue READ LowValue WRITE SetLowValue)
    Q_CLASSINFO("default:LowValue", "0")
    Q_PROPERTY(double HighValue READ HighValue WRITE SetHighValue)
    Q_CLASSINFO("default:HighValue", "50")
    Q_PROPERTY(double Step READ Step WRITE SetStep)
    Q_CLASSINFO("default:Step", "0")
    Q_PROPERTY(double MinDistance READ MinDistance WRITE SetMinDistance)
    Q_CLASSINFO("default:MinDistance", "0")
    Q_PROPERTY(int DecimalDigits READ DecimalDigits WRITE SetDecimalDigits)
    Q_CLASSINFO("default:DecimalDigits", "0")
    Q_PROPERTY(QString Prefix READ Prefix WRITE SetPrefix)
    Q_PROPERTY(QString Suffix READ Suffix WRITE SetSuffix)
    Q_PROPERTY(Quarvel::SliderEnums::TQuarvelSliderValueDisplay ShowValue READ ShowValue WRITE SetShowValue)
    Q_CLASSINFO("default:ShowValue", "svWhileDragging")
    Q_PROPERTY(double TickInterval READ TickInterval WRITE SetTickInterval)
    Q_CLASSINFO("default:TickInterval", "0")
    Q_PROPERTY(bool ShowTickLabels READ ShowTickLabels WRITE SetShowTickLabels)
    Q_CLASSINFO("default:ShowTickLabels", "false")
    Q_PROPERTY(float ThumbSize READ ThumbSize WRITE SetThumbSize)
    Q_CLASSINFO("default:ThumbSize", "22")
    Q_PROPERTY(float TrackThickness READ TrackThickness WRITE SetTrackThickness)
    Q_CLASSINFO("default:TrackThickness", "6")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle SliderStyle READ SliderStyle WRITE SetSliderStyle)
    Q_CLASSINFO("default:SliderStyle", "bsPrimary")
    Q_PROPERTY(uint FillColor READ FillColor WRITE SetFillColor)
    Q_CLASSINFO("default:FillColor", "$FF0D6EFD")
    Q_PROPERTY(uint TrackColor READ TrackColor WRITE SetTrackColor)
    Q_CLASSINFO("default:TrackColor", "$FFDEE2E6")
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
    Q_CLASSINFO("default:LabelColor", "$FF6C757D")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnChanged READ OnChanged WRITE SetOnChanged)
    Q_PROPERTY(Quarvel::TQuarvelSliderFormatEvent OnFormatValue READ OnFormatValue WRITE SetOnFormatValue)
public:
    explicit TQuarvelSlider(fw::TComponent* AOwner);
    ~TQuarvelSlider() override;

    /// The lowest value; by default 0. A change re-fits both values.
    double Min() const { return FMin; }
    void SetMin(double Value);
    /// The highest value; by default 100. A change re-fits both values.
    double Max() const { return FMax; }
    void SetMax(double Value);
    /// Two thumbs instead of one; by default false. Switching it on re-fits both values.
    bool Range() const { return FRange; }
    void SetRange(bool Value);
    /// The single value: HighValue under another name, never stored.
    double Value() const { return FHigh; }
    void SetValue(double Value);
    /// The lower thumb of a range; by default 0. Without Range it is only stored.
    double LowValue() const { return FLow; }
    void SetLowValue(double Value);
    /// The upper thumb, the only one without Range; by default 50.
    double HighValue() const { return FHigh; }
    void SetHighValue(double Value);
    /// The snapping step, 0 (the default) for none; a negative value is ignored.
    double Step() const { return FStep; }
    void SetStep(double Value);
    /// The least distance between the thumbs of a range; by default 0, a negative value ignored.
    double MinDistance() const { return FMinDistance; }
    void SetMinDistance(double Value);
    /// Digits after the separator for rounding and text; by default 0, clamped to 0..10.
    int32_t DecimalDigits() const { return FDecimalDigits; }
    void SetDecimalDigits(int32_t Value);
    /// Text in front of a formatted value; by default empty.
    const QString& Prefix() const { return FPrefix; }
    void SetPrefix(const QString& Value);
    /// Text behind a formatted value; by default empty.
    const QString& Suffix() const { return FSuffix; }
    void SetSuffix(const QString& Value);
    /// When the value bubble shows; by default svWhileDragging.
    TQuarvelSliderValueDisplay ShowValue() const { return FShowValue; }
    void SetShowValue(TQuarvelSliderValueDisplay Value);
    /// Value distance between tick marks, 0 (the default) for none; a negative value is ignored.
    double TickInterval() const { return FTickInterval; }
    void SetTickInterval(double Value);
    /// Formatted values under the ticks; by default false.
    bool ShowTickLabels() const { return FShowTickLabels; }
    void SetShowTickLabels(bool Value);
    /// Thumb diameter; by default 22, a value below 8 ignored.
    float ThumbSize() const { return FThumbSize; }
    void SetThumbSize(float Value);
    /// Track height; by default 6, a value below 1 ignored.
    float TrackThickness() const { return FTrackThickness; }
    void SetTrackThickness(float Value);
    /// Accent of the filled track, thumbs and bubble; by default bsPrimary.
    TQuarvelButtonStyle SliderStyle() const { return FSliderStyle; }
    void SetSliderStyle(TQuarvelButtonStyle Value);
    /// The accent under bsCustomColour; by default $FF0D6EFD.
    fw::TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(fw::TAlphaColor Value);
    /// By default $FFDEE2E6.
    fw::TAlphaColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(fw::TAlphaColor Value);
    /// Ticks and tick labels; by default $FF6C757D.
    fw::TAlphaColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(fw::TAlphaColor Value);
    /// Follows the platform style's text and background colours; by default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Keeps the height at RequiredHeight; by default true.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Tick labels and bubble text; size 12 by default. Owned; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// The theming component whose slider group applies; by default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// Raised on every effective change of LowValue or HighValue.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    /// Raised when a change is complete: a setter, SetRangeValues, the end of a drag.
    fw::TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const fw::TNotifyEvent& Value) { FOnChanged = Value; }
    TQuarvelSliderFormatEvent OnFormatValue() const { return FOnFormatValue; }
    void SetOnFormatValue(const TQuarvelSliderFormatEvent& Value) { FOnFormatValue = Value; }

    /// In range mode the thumb the keys and a drag move.
    TQuarvelSliderThumb ActiveThumb() const { return FActiveThumb; }
    void SetActiveThumb(TQuarvelSliderThumb Value);
    bool Dragging() const { return FDragging; }

    /// Sets both thumbs; one OnChange and one OnChanged when the pair changed.
    void SetRangeValues(double ALow, double AHigh);
    /// Prefix, the number with thousands separators and DecimalDigits digits, Suffix; then
    /// OnFormatValue.
    QString FormatValue(double AValue);
    void UpdateHeight();
    void ApplyThemeColors();

    // Geometry, shared by drawing, input and tests.
    float BubbleSpace() const;
    float TickLabelHeight() const;
    float TrackCentreY() const;
    float RequiredHeight() const;
    float TrackLeft() const;
    float TrackRight() const;
    float ValueToX(double V) const;
    double XToValue(float X) const;
    double KeyStep() const;
    /// The body of a value bubble over X for a text of TextWidth, kept inside the control.
    fw::TRectF ValueBubbleRect(float TextWidth, float X) const;
    fw::TAlphaColor EffectiveFillColor() const;
    fw::TAlphaColor EffectiveTrackColor() const;
    fw::TAlphaColor EffectiveLabelColor() const;

    void Loaded() override;

protected:
    virtual void DoChange();
    virtual void DoChanged();
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;
    void Resize() override;

private:
    bool IsLoading() const;
    bool IsDestroying() const;
    double SnapValue(double V) const;
    double ClampToRange(double V) const;
    void SetThumbValue(TQuarvelSliderThumb Thumb, double V);
    void ApplyControllerStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void FontChanged(fw::TObject* Sender);
    void PaintTicks(fw::TCanvas* ACanvas);
    void DrawThumb(fw::TCanvas* ACanvas, float X, TQuarvelSliderThumb Thumb);
    void DrawValueBubble(fw::TCanvas* ACanvas, double AValue, float X);
    double FMin = 0;
    double FMax = 100;
    double FLow = 0;
    double FHigh = 50;
    bool FRange = false;
    double FStep = 0;
    double FMinDistance = 0;
    int32_t FDecimalDigits = 0;
    QString FPrefix;
    QString FSuffix;
    TQuarvelSliderValueDisplay FShowValue = TQuarvelSliderValueDisplay::svWhileDragging;
    double FTickInterval = 0;
    bool FShowTickLabels = false;
    float FThumbSize = 22;
    float FTrackThickness = 6;
    TQuarvelButtonStyle FSliderStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FFillColor = 0xFF0D6EFD;
    fw::TAlphaColor FTrackColor = 0xFFDEE2E6;
    fw::TAlphaColor FLabelColor = 0xFF6C757D;
    bool FFollowStyle = true;
    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBack = 0;
    bool FAutoHeight = true;
    std::unique_ptr<fw::TFont> FFont;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelSlider::StyleControllerChanged) };
    fw::TNotifyEvent FOnChange;
    fw::TNotifyEvent FOnChanged;
    TQuarvelSliderFormatEvent FOnFormatValue;
    int32_t FStyleChangedID = 0;
    bool FDragging = false;
    TQuarvelSliderThumb FActiveThumb = TQuarvelSliderThumb::stLow;
    double FDownLow = 0;
    double FDownHigh = 0;
    bool FLayingOut = false;
    bool FQuietThumbRequests = false;
};

/// Makes the slider and its event type known to form streams.
void RegisterSliderClasses();

} // namespace Quarvel
