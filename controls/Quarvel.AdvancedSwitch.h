#pragma once
// The on/off switch: a track, a thumb that slides along it (round, square or a track-bar knob)
// and two optional captions, the off text left of the track and the on text right of it. A click
// on any part toggles it.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Shapes.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace fw {
class TFloatAnimation;
class TLabel;
class TFont;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace SwitchEnums {
Q_NAMESPACE

/// The thumb and track shapes.
enum class TQuarvelSwitchShape : uint8_t { ssRound, ssSquare, ssTrackbar };
Q_ENUM_NS(TQuarvelSwitchShape)

} // namespace SwitchEnums

/// Fired after the state changed, with the new state.
using TSwitchEvent = fw::TEvent<void(fw::TObject* Sender, bool IsOn)>;

class TQuarvelAdvancedSwitch : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(bool IsOn READ IsOn WRITE SetIsOn)
    Q_CLASSINFO("default:IsOn", "false")
    Q_PROPERTY(QString OnText READ OnText WRITE SetOnText)
    Q_PROPERTY(QString OffText READ OffText WRITE SetOffText)
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelGridColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_CLASSINFO("default:ColorScheme", "gcsPrimary")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::SwitchEnums::TQuarvelSwitchShape Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("default:Shape", "ssRound")
    Q_PROPERTY(bool ColourIndicator READ ColourIndicator WRITE SetColourIndicator)
    Q_CLASSINFO("default:ColourIndicator", "false")
    Q_PROPERTY(uint TextColour READ TextColour WRITE SetTextColour)
    Q_CLASSINFO("default:TextColour", "$FF000000")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "false")
    Q_PROPERTY(float BarWidth READ BarWidth WRITE SetBarWidth)
    Q_PROPERTY(float TextPaddingExtra READ TextPaddingExtra WRITE SetTextPaddingExtra)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "30")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TSwitchEvent OnSwitch READ OnSwitch WRITE SetOnSwitch)
public:
    explicit TQuarvelAdvancedSwitch(fw::TComponent* AOwner);
    ~TQuarvelAdvancedSwitch() override;

    /// By default false. A change slides the thumb and fires OnSwitch (not while loading).
    bool IsOn() const { return FIsOn; }
    void SetIsOn(bool Value);
    /// The caption right of the track. By default empty.
    const QString& OnText() const { return FOnText; }
    void SetOnText(const QString& Value);
    /// The caption left of the track. By default empty.
    const QString& OffText() const { return FOffText; }
    void SetOffText(const QString& Value);
    /// Picks the on colour. By default gcsPrimary; one unlike the controller's detaches it.
    TQuarvelGridColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TQuarvelGridColorScheme Value);
    /// The theming component whose switch group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// By default ssRound.
    TQuarvelSwitchShape Shape() const { return FShape; }
    void SetShape(TQuarvelSwitchShape Value);
    /// The thumb shows the state in a darkened track colour. By default false.
    bool ColourIndicator() const { return FColourIndicator; }
    void SetColourIndicator(bool Value);
    /// The captions' colour without a controller. By default black.
    fw::TAlphaColor TextColour() const { return FTextColour; }
    void SetTextColour(fw::TAlphaColor Value);
    /// The captions' family, size and style. Owned; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// The track's outline; 0 (the default) draws none. Ignored under a controller.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// The captions take their font and colour from the framework style. By default false.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Caps the track width when above 0. By default 0.
    float BarWidth() const { return FBarWidth; }
    void SetBarWidth(float Value);
    /// Extra room for each caption; never negative. By default 0.
    float TextPaddingExtra() const { return FTextPaddingExtra; }
    void SetTextPaddingExtra(float Value);
    /// By default 30; stored only.
    float DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(float Value) { FDefaultHeight = Value; }
    TSwitchEvent OnSwitch() const { return FOnSwitch; }
    void SetOnSwitch(const TSwitchEvent& Value) { FOnSwitch = Value; }

    /// Switches the state when the switch is enabled.
    void Toggle();
    /// Sets the width to fit both captions and the track.
    void AutoSize();
    /// Gives both captions their colour outside the framework style.
    void ForceTextColors();
    /// Returns DefaultHeight.
    virtual float GetDefaultHeight() const;
    /// Places track, thumb and captions for the current size and texts.
    void ArrangeParts();

    fw::TRectangle* Track() const { return FTrack; }
    fw::TRectangle* Thumb() const { return FThumb; }
    fw::TLabel* OnLabel() const { return FOnLabel; }
    fw::TLabel* OffLabel() const { return FOffLabel; }
    fw::TFloatAnimation* ThumbAnimation() const { return FThumbAnimation; }
    bool IsSliding() const { return FAnimating; }
    /// The thumb's X at rest in the off and on states.
    float OffPosition() const;
    float OnPosition() const;

    void Loaded() override;

protected:
    void ParentChanged() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;

private:
    void BuildParts();
    void PlaceThumb(bool Animate);
    void ApplySwitchColors();
    void ApplyLabelTexts();
    void ApplyShapeRadii();
    void ApplyFollowStyleSettings();
    void StyleControllerChanged(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void PartClicked(fw::TObject* Sender);
    void SlideFinished(fw::TObject* Sender);
    void PartEntered(fw::TObject* Sender);
    void PartLeft(fw::TObject* Sender);
    void RedrawGrid();
    float MeasureText(const QString& Text, fw::TLabel* Label, float Fallback, bool& Failed) const;
    fw::TAlphaColor SchemeColor() const;
    fw::TAlphaColor EffectiveTextColor() const;
    fw::TAlphaColor HoverColor() const;
    void ColorLabel(fw::TLabel* Label, fw::TAlphaColor Color);

    bool FIsOn = false;
    QString FOnText;
    QString FOffText;
    TQuarvelGridColorScheme FColorScheme = TQuarvelGridColorScheme::gcsPrimary;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedSwitch::StyleControllerChanged) };
    TQuarvelSwitchShape FShape = TQuarvelSwitchShape::ssRound;
    bool FColourIndicator = false;
    fw::TAlphaColor FTextColour = 0xFF000000;
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FBorderColor = 0;
    bool FFollowStyle = false;
    float FBarWidth = 0;
    float FTextPaddingExtra = 0;
    float FDefaultHeight = 30;
    TSwitchEvent FOnSwitch;

    fw::TRectangle* FTrack = nullptr;
    fw::TRectangle* FThumb = nullptr;
    fw::TLabel* FOffLabel = nullptr;
    fw::TLabel* FOnLabel = nullptr;
    fw::TFloatAnimation* FThumbAnimation = nullptr;

    float FTrackWidth = 60;
    float FSwitchHeight = 30;
    float FThumbSize = 26;
    float FTrackLeft = 0;
    float FPlacedTrackWidth = 0;
    bool FAnimating = false;
    bool FArranging = false;
    bool FLoading = false;
    bool FApplyingState = false;
    QPointer<fw::TLabel> FHoverLabel;
    fw::TAlphaColor FHoverSavedColor = 0;
    fw::TAlphaColor FHoverColor = 0;
};

} // namespace Quarvel
