#pragma once
// The radio button: a self-painted circle with a dot when selected, a focus ring and a caption.
// Buttons with the same group name anywhere in one window (letter case aside) clear each other.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Controls.h"

#include <QString>

#include <memory>

namespace fw {
class TFont;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace RadioButtonEnums {
Q_NAMESPACE

/// The colour sets of the radio button.
enum class TQuarvelRadioButtonStyle : uint8_t {
    rbsPrimary,
    rbsSecondary,
    rbsSuccess,
    rbsDanger,
    rbsWarning,
    rbsInfo,
    rbsLight,
    rbsDark
};
Q_ENUM_NS(TQuarvelRadioButtonStyle)

/// Which side of the caption the circle sits on.
enum class TQuarvelRadioButtonCircleAlignment : uint8_t { caLeft, caRight };
Q_ENUM_NS(TQuarvelRadioButtonCircleAlignment)

} // namespace RadioButtonEnums

class TQuarvelAdvancedRadioButton : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "Radio Button")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF212529")
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
    Q_CLASSINFO("default:GroupName", "RadioGroup1")
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected)
    Q_CLASSINFO("default:IsSelected", "false")
    Q_PROPERTY(Quarvel::RadioButtonEnums::TQuarvelRadioButtonStyle RadioButtonStyle READ RadioButtonStyle WRITE
            SetRadioButtonStyle)
    Q_CLASSINFO("default:RadioButtonStyle", "rbsPrimary")
    Q_PROPERTY(uint CheckedColor READ CheckedColor WRITE SetCheckedColor)
    Q_CLASSINFO("default:CheckedColor", "$FF0D6EFD")
    Q_PROPERTY(uint UncheckedColor READ UncheckedColor WRITE SetUncheckedColor)
    Q_CLASSINFO("default:UncheckedColor", "$FFFFFFFF")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FF0D6EFD")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "$FF0B5ED7")
    Q_PROPERTY(uint FocusRingColor READ FocusRingColor WRITE SetFocusRingColor)
    Q_CLASSINFO("default:FocusRingColor", "$4D0D6EFD")
    Q_PROPERTY(float CircleSize READ CircleSize WRITE SetCircleSize)
    Q_CLASSINFO("default:CircleSize", "20")
    Q_PROPERTY(float TextPadding READ TextPadding WRITE SetTextPadding)
    Q_CLASSINFO("default:TextPadding", "8")
    Q_PROPERTY(Quarvel::RadioButtonEnums::TQuarvelRadioButtonCircleAlignment CircleAlignment READ CircleAlignment WRITE
            SetCircleAlignment)
    Q_CLASSINFO("default:CircleAlignment", "caLeft")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(fw::TNotifyEvent OnSelected READ OnSelected WRITE SetOnSelected)
public:
    explicit TQuarvelAdvancedRadioButton(fw::TComponent* AOwner);
    ~TQuarvelAdvancedRadioButton() override;

    /// The caption. By default "Radio Button".
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Owned; the setter copies. By default the framework's font at size 14.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// The caption colour while FollowStyle is off. By default $FF212529; stored only.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value) { FTextColor = Value; }
    /// By default "RadioGroup1"; a change does not re-examine the group.
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& Value) { FGroupName = Value; }
    /// Selecting clears every other button of the group in the window and fires OnSelected.
    bool IsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value);
    /// By default rbsPrimary; a change writes the style's colours.
    TQuarvelRadioButtonStyle RadioButtonStyle() const { return FRadioButtonStyle; }
    void SetRadioButtonStyle(TQuarvelRadioButtonStyle Value);
    /// The colours, stored only; they show at the next paint.
    fw::TAlphaColor CheckedColor() const { return FCheckedColor; }
    void SetCheckedColor(fw::TAlphaColor Value) { FCheckedColor = Value; }
    fw::TAlphaColor UncheckedColor() const { return FUncheckedColor; }
    void SetUncheckedColor(fw::TAlphaColor Value) { FUncheckedColor = Value; }
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value) { FBorderColor = Value; }
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value) { FHoverColor = Value; }
    fw::TAlphaColor FocusRingColor() const { return FFocusRingColor; }
    void SetFocusRingColor(fw::TAlphaColor Value) { FFocusRingColor = Value; }
    /// The circle's diameter. By default 20; stored only.
    float CircleSize() const { return FCircleSize; }
    void SetCircleSize(float Value) { FCircleSize = Value; }
    /// The gap between circle and caption. By default 8; stored only.
    float TextPadding() const { return FTextPadding; }
    void SetTextPadding(float Value) { FTextPadding = Value; }
    /// By default caLeft.
    TQuarvelRadioButtonCircleAlignment CircleAlignment() const { return FCircleAlignment; }
    void SetCircleAlignment(TQuarvelRadioButtonCircleAlignment Value);
    /// The height follows the caption, also inside a grid. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// The caption colour comes from the controller or the framework style. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// The theming component whose radio button group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    fw::TNotifyEvent OnSelected() const { return FOnSelected; }
    void SetOnSelected(const fw::TNotifyEvent& Value) { FOnSelected = Value; }

    /// Where the circle and the caption go, in local coordinates.
    fw::TRectF CircleRect() const;
    fw::TRectF CaptionRect() const;
    /// The height the caption needs at the current width.
    float MeasureAutoHeight() const;
    /// The caption colour as it is painted now.
    fw::TAlphaColor CaptionColor() const;
    bool IsHovered() const { return FHovered; }
    bool IsFocused() const { return FFocused; }

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Click() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;
    void Resize() override;

private:
    void FontChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyStyleColors();
    void ApplyControllerStyles();
    void ApplyFollowStyle();
    void ClearGroup();
    fw::TAlphaColor ThemeTextColor() const;

    QString FText = QStringLiteral("Radio Button");
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FTextColor = 0xFF212529;
    QString FGroupName = QStringLiteral("RadioGroup1");
    bool FIsSelected = false;
    TQuarvelRadioButtonStyle FRadioButtonStyle = TQuarvelRadioButtonStyle::rbsPrimary;
    fw::TAlphaColor FCheckedColor = 0xFF0D6EFD;
    fw::TAlphaColor FUncheckedColor = 0xFFFFFFFF;
    fw::TAlphaColor FBorderColor = 0xFF0D6EFD;
    fw::TAlphaColor FHoverColor = 0xFF0B5ED7;
    fw::TAlphaColor FFocusRingColor = 0x4D0D6EFD;
    float FCircleSize = 20;
    float FTextPadding = 8;
    TQuarvelRadioButtonCircleAlignment FCircleAlignment = TQuarvelRadioButtonCircleAlignment::caLeft;
    bool FAutoHeight = false;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedRadioButton::StyleControllerChanged) };
    fw::TNotifyEvent FOnSelected;
    bool FHovered = false;
    bool FFocused = false;
};

} // namespace Quarvel
