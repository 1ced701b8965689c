#pragma once
// The style groups a style controller owns: one value object per component family, every value
// starting "not set", and the older colour and style sets kept beside them.

#include "core/Quarvel.Types.h"
#include "framework/Canvas.h"
#include "framework/Classes.h"
#include "framework/Event.h"
#include "framework/Types.h"

#include <QList>
#include <QString>

#include <memory>

namespace fw {
class TFmxObject;
} // namespace fw

namespace Quarvel {

inline namespace StyleEnums {
Q_NAMESPACE

/// A three-state flag of the style groups: sbNotSet leaves the component's own value alone.
enum class TQuarvelStyleBoolean : uint8_t { sbNotSet, sbFalse, sbTrue };
Q_ENUM_NS(TQuarvelStyleBoolean)

/// The switch shape a controller asks for; sssNotSet leaves the switch's own.
enum class TQuarvelStyleSwitchShape : uint8_t { sssNotSet, sssRound, sssSquare, sssTrackbar };
Q_ENUM_NS(TQuarvelStyleSwitchShape)

} // namespace StyleEnums

class TQuarvelStyleController;

/// Base of the style groups. Colours are not set at 0, numbers below 0 (held as -1), flags at
/// sbNotSet and texts when empty; a component copies a value over its own only when it is set.
class TQuarvelStyleGroup : public fw::TPersistent {
    Q_OBJECT
public:
    explicit TQuarvelStyleGroup(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies every published value from a group of exactly the same class through the setters,
    /// so each value that differs notifies once; any other source raises EConvertError.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

protected:
    void SetIntegerValue(fw::TAlphaColor& Field, fw::TAlphaColor Value);
    void SetSingleValue(float& Field, float Value);
    void SetByteValue(TQuarvelStyleBoolean& Field, TQuarvelStyleBoolean Value);
    void SetStringValue(QString& Field, const QString& Value);
    /// Tells the owning controller; a group without one, or with another owner, tells nobody.
    void Changed();

private:
    fw::TComponent* FOwner = nullptr;
};

class TQuarvelAdvancedRadioButtonStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint CheckedColor READ CheckedColor WRITE SetCheckedColor)
    Q_CLASSINFO("default:CheckedColor", "0")
    Q_PROPERTY(uint UncheckedColor READ UncheckedColor WRITE SetUncheckedColor)
    Q_CLASSINFO("default:UncheckedColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "0")
    Q_PROPERTY(uint FocusRingColor READ FocusRingColor WRITE SetFocusRingColor)
    Q_CLASSINFO("default:FocusRingColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(float CircleSize READ CircleSize WRITE SetCircleSize)
    Q_CLASSINFO("default:CircleSize", "nodefault")
    Q_PROPERTY(float TextPadding READ TextPadding WRITE SetTextPadding)
    Q_CLASSINFO("default:TextPadding", "nodefault")
public:
    explicit TQuarvelAdvancedRadioButtonStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor CheckedColor() const { return FCheckedColor; }
    void SetCheckedColor(fw::TAlphaColor Value);
    fw::TAlphaColor UncheckedColor() const { return FUncheckedColor; }
    void SetUncheckedColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor FocusRingColor() const { return FFocusRingColor; }
    void SetFocusRingColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float CircleSize() const { return FCircleSize; }
    void SetCircleSize(float Value);
    float TextPadding() const { return FTextPadding; }
    void SetTextPadding(float Value);

private:
    fw::TAlphaColor FCheckedColor = 0;
    fw::TAlphaColor FUncheckedColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FFocusRingColor = 0;
    fw::TAlphaColor FTextColor = 0;
    float FCircleSize = -1.0f;
    float FTextPadding = -1.0f;
};

class TQuarvelAdvancedRatingStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint CoolColor READ CoolColor WRITE SetCoolColor)
    Q_CLASSINFO("default:CoolColor", "0")
    Q_PROPERTY(uint MidColor READ MidColor WRITE SetMidColor)
    Q_CLASSINFO("default:MidColor", "0")
    Q_PROPERTY(uint HotColor READ HotColor WRITE SetHotColor)
    Q_CLASSINFO("default:HotColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "0")
    Q_PROPERTY(float UnselectedOpacity READ UnselectedOpacity WRITE SetUnselectedOpacity)
    Q_CLASSINFO("default:UnselectedOpacity", "nodefault")
    Q_PROPERTY(float ItemSpacing READ ItemSpacing WRITE SetItemSpacing)
    Q_CLASSINFO("default:ItemSpacing", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowGradient READ ShowGradient WRITE SetShowGradient)
    Q_CLASSINFO("default:ShowGradient", "0")
public:
    explicit TQuarvelAdvancedRatingStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor CoolColor() const { return FCoolColor; }
    void SetCoolColor(fw::TAlphaColor Value);
    fw::TAlphaColor MidColor() const { return FMidColor; }
    void SetMidColor(fw::TAlphaColor Value);
    fw::TAlphaColor HotColor() const { return FHotColor; }
    void SetHotColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    float UnselectedOpacity() const { return FUnselectedOpacity; }
    void SetUnselectedOpacity(float Value);
    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float Value);
    TQuarvelStyleBoolean ShowGradient() const { return FShowGradient; }
    void SetShowGradient(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FCoolColor = 0;
    fw::TAlphaColor FMidColor = 0;
    fw::TAlphaColor FHotColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FSelectedTextColor = 0;
    float FUnselectedOpacity = -1.0f;
    float FItemSpacing = -1.0f;
    TQuarvelStyleBoolean FShowGradient = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelBadgeStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_CLASSINFO("default:FontSize", "nodefault")
    Q_PROPERTY(float BorderRadius READ BorderRadius WRITE SetBorderRadius)
    Q_CLASSINFO("default:BorderRadius", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean AutoRadius READ AutoRadius WRITE SetAutoRadius)
    Q_CLASSINFO("default:AutoRadius", "0")
public:
    explicit TQuarvelBadgeStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    float BorderRadius() const { return FBorderRadius; }
    void SetBorderRadius(float Value);
    TQuarvelStyleBoolean AutoRadius() const { return FAutoRadius; }
    void SetAutoRadius(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBadgeColor = 0;
    fw::TAlphaColor FTextColor = 0;
    float FFontSize = -1.0f;
    float FBorderRadius = -1.0f;
    TQuarvelStyleBoolean FAutoRadius = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelAdvancedImageStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean BorderVisible READ BorderVisible WRITE SetBorderVisible)
    Q_CLASSINFO("default:BorderVisible", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("default:BorderThickness", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelAdvancedImageStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    TQuarvelStyleBoolean BorderVisible() const { return FBorderVisible; }
    void SetBorderVisible(TQuarvelStyleBoolean Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    TQuarvelStyleBoolean FBorderVisible = TQuarvelStyleBoolean::sbNotSet;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderThickness = -1.0f;
    float FCornerRadius = -1.0f;
};

class TQuarvelDateTimeEditorStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_CLASSINFO("default:ButtonWidth", "nodefault")
public:
    explicit TQuarvelDateTimeEditorStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(float Value);

private:
    float FButtonWidth = -1.0f;
};

class TQuarvelToastStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean Translucent READ Translucent WRITE SetTranslucent)
    Q_CLASSINFO("default:Translucent", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean CompactMode READ CompactMode WRITE SetCompactMode)
    Q_CLASSINFO("default:CompactMode", "0")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "nodefault")
public:
    explicit TQuarvelToastStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    TQuarvelStyleBoolean Translucent() const { return FTranslucent; }
    void SetTranslucent(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean CompactMode() const { return FCompactMode; }
    void SetCompactMode(TQuarvelStyleBoolean Value);
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);

private:
    TQuarvelStyleBoolean FTranslucent = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FCompactMode = TQuarvelStyleBoolean::sbNotSet;
    float FMaxWidth = -1.0f;
};

class TQuarvelFontStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(QString Family READ Family WRITE SetFamily)
    Q_PROPERTY(float Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "nodefault")
public:
    explicit TQuarvelFontStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    const QString& Family() const { return FFamily; }
    void SetFamily(const QString& Value);
    float Size() const { return FSize; }
    void SetSize(float Value);

private:
    QString FFamily;
    float FSize = -1.0f;
};

class TQuarvelDialogStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint OverlayColor READ OverlayColor WRITE SetOverlayColor)
    Q_CLASSINFO("default:OverlayColor", "0")
    Q_PROPERTY(uint DialogBackgroundColor READ DialogBackgroundColor WRITE SetDialogBackgroundColor)
    Q_CLASSINFO("default:DialogBackgroundColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelDialogStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor OverlayColor() const { return FOverlayColor; }
    void SetOverlayColor(fw::TAlphaColor Value);
    fw::TAlphaColor DialogBackgroundColor() const { return FDialogBackgroundColor; }
    void SetDialogBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FOverlayColor = 0;
    fw::TAlphaColor FDialogBackgroundColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FProgressColor = 0;
    float FCornerRadius = -1.0f;
};

class TQuarvelStandardControlStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
public:
    explicit TQuarvelStandardControlStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);

private:
    fw::TAlphaColor FTextColor = 0;
};

class TQuarvelAdvancedButtonStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(float DisabledOpacity READ DisabledOpacity WRITE SetDisabledOpacity)
    Q_CLASSINFO("default:DisabledOpacity", "nodefault")
    Q_PROPERTY(float MinimumHeight READ MinimumHeight WRITE SetMinimumHeight)
    Q_CLASSINFO("default:MinimumHeight", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowFocusRing READ ShowFocusRing WRITE SetShowFocusRing)
    Q_CLASSINFO("default:ShowFocusRing", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean RippleEffect READ RippleEffect WRITE SetRippleEffect)
    Q_CLASSINFO("default:RippleEffect", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean HoverEffect READ HoverEffect WRITE SetHoverEffect)
    Q_CLASSINFO("default:HoverEffect", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean DropShadow READ DropShadow WRITE SetDropShadow)
    Q_CLASSINFO("default:DropShadow", "0")
public:
    explicit TQuarvelAdvancedButtonStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    float DisabledOpacity() const { return FDisabledOpacity; }
    void SetDisabledOpacity(float Value);
    float MinimumHeight() const { return FMinimumHeight; }
    void SetMinimumHeight(float Value);
    TQuarvelStyleBoolean ShowFocusRing() const { return FShowFocusRing; }
    void SetShowFocusRing(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean RippleEffect() const { return FRippleEffect; }
    void SetRippleEffect(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean HoverEffect() const { return FHoverEffect; }
    void SetHoverEffect(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean DropShadow() const { return FDropShadow; }
    void SetDropShadow(TQuarvelStyleBoolean Value);

private:
    float FCornerRadius = -1.0f;
    float FDisabledOpacity = -1.0f;
    float FMinimumHeight = -1.0f;
    TQuarvelStyleBoolean FShowFocusRing = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FRippleEffect = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FHoverEffect = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FDropShadow = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelOptionSelectorStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint CustomIndicatorColor READ CustomIndicatorColor WRITE SetCustomIndicatorColor)
    Q_CLASSINFO("default:CustomIndicatorColor", "0")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "0")
    Q_PROPERTY(uint SelectedFontColor READ SelectedFontColor WRITE SetSelectedFontColor)
    Q_CLASSINFO("default:SelectedFontColor", "0")
    Q_PROPERTY(float ItemPadding READ ItemPadding WRITE SetItemPadding)
    Q_CLASSINFO("default:ItemPadding", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean Animated READ Animated WRITE SetAnimated)
    Q_CLASSINFO("default:Animated", "0")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "nodefault")
public:
    explicit TQuarvelOptionSelectorStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor CustomIndicatorColor() const { return FCustomIndicatorColor; }
    void SetCustomIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(fw::TAlphaColor Value);
    float ItemPadding() const { return FItemPadding; }
    void SetItemPadding(float Value);
    TQuarvelStyleBoolean Animated() const { return FAnimated; }
    void SetAnimated(TQuarvelStyleBoolean Value);
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);

private:
    fw::TAlphaColor FCustomIndicatorColor = 0;
    fw::TAlphaColor FFontColor = 0;
    fw::TAlphaColor FSelectedFontColor = 0;
    float FItemPadding = -1.0f;
    TQuarvelStyleBoolean FAnimated = TQuarvelStyleBoolean::sbNotSet;
    float FAnimationDuration = -1.0f;
};

class TQuarvelLetterSelectorStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(float ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_CLASSINFO("default:ButtonSize", "nodefault")
    Q_PROPERTY(float ButtonSpacing READ ButtonSpacing WRITE SetButtonSpacing)
    Q_CLASSINFO("default:ButtonSpacing", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean HoverEnabled READ HoverEnabled WRITE SetHoverEnabled)
    Q_CLASSINFO("default:HoverEnabled", "0")
public:
    explicit TQuarvelLetterSelectorStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    float ButtonSize() const { return FButtonSize; }
    void SetButtonSize(float Value);
    float ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(float Value);
    TQuarvelStyleBoolean HoverEnabled() const { return FHoverEnabled; }
    void SetHoverEnabled(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    float FButtonSize = -1.0f;
    float FButtonSpacing = -1.0f;
    TQuarvelStyleBoolean FHoverEnabled = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelPassLockStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float ButtonFontSize READ ButtonFontSize WRITE SetButtonFontSize)
    Q_CLASSINFO("default:ButtonFontSize", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean AutoSizeButtonFont READ AutoSizeButtonFont WRITE
            SetAutoSizeButtonFont)
    Q_CLASSINFO("default:AutoSizeButtonFont", "0")
public:
    explicit TQuarvelPassLockStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float ButtonFontSize() const { return FButtonFontSize; }
    void SetButtonFontSize(float Value);
    TQuarvelStyleBoolean AutoSizeButtonFont() const { return FAutoSizeButtonFont; }
    void SetAutoSizeButtonFont(TQuarvelStyleBoolean Value);

private:
    float FButtonFontSize = -1.0f;
    TQuarvelStyleBoolean FAutoSizeButtonFont = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelTileListStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float ItemSpacing READ ItemSpacing WRITE SetItemSpacing)
    Q_CLASSINFO("default:ItemSpacing", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean FillLastLine READ FillLastLine WRITE SetFillLastLine)
    Q_CLASSINFO("default:FillLastLine", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean AnimateTiles READ AnimateTiles WRITE SetAnimateTiles)
    Q_CLASSINFO("default:AnimateTiles", "0")
public:
    explicit TQuarvelTileListStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float Value);
    TQuarvelStyleBoolean FillLastLine() const { return FFillLastLine; }
    void SetFillLastLine(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean AnimateTiles() const { return FAnimateTiles; }
    void SetAnimateTiles(TQuarvelStyleBoolean Value);

private:
    float FItemSpacing = -1.0f;
    TQuarvelStyleBoolean FFillLastLine = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FAnimateTiles = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelCalloutStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint FillColor READ FillColor WRITE SetFillColor)
    Q_CLASSINFO("default:FillColor", "0")
    Q_PROPERTY(uint StrokeColor READ StrokeColor WRITE SetStrokeColor)
    Q_CLASSINFO("default:StrokeColor", "0")
    Q_PROPERTY(float StrokeThickness READ StrokeThickness WRITE SetStrokeThickness)
    Q_CLASSINFO("default:StrokeThickness", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(float CalloutWidth READ CalloutWidth WRITE SetCalloutWidth)
    Q_CLASSINFO("default:CalloutWidth", "nodefault")
    Q_PROPERTY(float CalloutLength READ CalloutLength WRITE SetCalloutLength)
    Q_CLASSINFO("default:CalloutLength", "nodefault")
    Q_PROPERTY(float CalloutCurve READ CalloutCurve WRITE SetCalloutCurve)
    Q_CLASSINFO("default:CalloutCurve", "nodefault")
    Q_PROPERTY(float CalloutTipRadius READ CalloutTipRadius WRITE SetCalloutTipRadius)
    Q_CLASSINFO("default:CalloutTipRadius", "nodefault")
public:
    explicit TQuarvelCalloutStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(fw::TAlphaColor Value);
    fw::TAlphaColor StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(fw::TAlphaColor Value);
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    float CalloutWidth() const { return FCalloutWidth; }
    void SetCalloutWidth(float Value);
    float CalloutLength() const { return FCalloutLength; }
    void SetCalloutLength(float Value);
    float CalloutCurve() const { return FCalloutCurve; }
    void SetCalloutCurve(float Value);
    float CalloutTipRadius() const { return FCalloutTipRadius; }
    void SetCalloutTipRadius(float Value);

private:
    fw::TAlphaColor FFillColor = 0;
    fw::TAlphaColor FStrokeColor = 0;
    float FStrokeThickness = -1.0f;
    float FCornerRadius = -1.0f;
    float FCalloutWidth = -1.0f;
    float FCalloutLength = -1.0f;
    float FCalloutCurve = -1.0f;
    float FCalloutTipRadius = -1.0f;
};

class TQuarvelAdvancedTreeViewStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint NodeFillColor READ NodeFillColor WRITE SetNodeFillColor)
    Q_CLASSINFO("default:NodeFillColor", "0")
    Q_PROPERTY(uint NodeHoverColor READ NodeHoverColor WRITE SetNodeHoverColor)
    Q_CLASSINFO("default:NodeHoverColor", "0")
    Q_PROPERTY(uint SelectedNodeColor READ SelectedNodeColor WRITE SetSelectedNodeColor)
    Q_CLASSINFO("default:SelectedNodeColor", "0")
    Q_PROPERTY(uint NodeBorderColor READ NodeBorderColor WRITE SetNodeBorderColor)
    Q_CLASSINFO("default:NodeBorderColor", "0")
    Q_PROPERTY(uint AlternatingRowColor READ AlternatingRowColor WRITE SetAlternatingRowColor)
    Q_CLASSINFO("default:AlternatingRowColor", "0")
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "0")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowConnectors READ ShowConnectors WRITE SetShowConnectors)
    Q_CLASSINFO("default:ShowConnectors", "0")
    Q_PROPERTY(float IndentWidth READ IndentWidth WRITE SetIndentWidth)
    Q_CLASSINFO("default:IndentWidth", "nodefault")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "nodefault")
    Q_PROPERTY(float ExpanderSize READ ExpanderSize WRITE SetExpanderSize)
    Q_CLASSINFO("default:ExpanderSize", "nodefault")
public:
    explicit TQuarvelAdvancedTreeViewStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor NodeFillColor() const { return FNodeFillColor; }
    void SetNodeFillColor(fw::TAlphaColor Value);
    fw::TAlphaColor NodeHoverColor() const { return FNodeHoverColor; }
    void SetNodeHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedNodeColor() const { return FSelectedNodeColor; }
    void SetSelectedNodeColor(fw::TAlphaColor Value);
    fw::TAlphaColor NodeBorderColor() const { return FNodeBorderColor; }
    void SetNodeBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor AlternatingRowColor() const { return FAlternatingRowColor; }
    void SetAlternatingRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    TQuarvelStyleBoolean ShowConnectors() const { return FShowConnectors; }
    void SetShowConnectors(TQuarvelStyleBoolean Value);
    float IndentWidth() const { return FIndentWidth; }
    void SetIndentWidth(float Value);
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    float ExpanderSize() const { return FExpanderSize; }
    void SetExpanderSize(float Value);

private:
    fw::TAlphaColor FNodeFillColor = 0;
    fw::TAlphaColor FNodeHoverColor = 0;
    fw::TAlphaColor FSelectedNodeColor = 0;
    fw::TAlphaColor FNodeBorderColor = 0;
    fw::TAlphaColor FAlternatingRowColor = 0;
    fw::TAlphaColor FConnectorColor = 0;
    float FConnectorThickness = -1.0f;
    TQuarvelStyleBoolean FShowConnectors = TQuarvelStyleBoolean::sbNotSet;
    float FIndentWidth = -1.0f;
    float FNodeHeight = -1.0f;
    float FExpanderSize = -1.0f;
};

class TQuarvelOrgChartStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "0")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "nodefault")
    Q_PROPERTY(float ConnectorButtonSize READ ConnectorButtonSize WRITE SetConnectorButtonSize)
    Q_CLASSINFO("default:ConnectorButtonSize", "nodefault")
    Q_PROPERTY(float NodeWidth READ NodeWidth WRITE SetNodeWidth)
    Q_CLASSINFO("default:NodeWidth", "nodefault")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "nodefault")
    Q_PROPERTY(float HorizontalSpacing READ HorizontalSpacing WRITE SetHorizontalSpacing)
    Q_CLASSINFO("default:HorizontalSpacing", "nodefault")
    Q_PROPERTY(float VerticalSpacing READ VerticalSpacing WRITE SetVerticalSpacing)
    Q_CLASSINFO("default:VerticalSpacing", "nodefault")
public:
    explicit TQuarvelOrgChartStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    float ConnectorButtonSize() const { return FConnectorButtonSize; }
    void SetConnectorButtonSize(float Value);
    float NodeWidth() const { return FNodeWidth; }
    void SetNodeWidth(float Value);
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    float HorizontalSpacing() const { return FHorizontalSpacing; }
    void SetHorizontalSpacing(float Value);
    float VerticalSpacing() const { return FVerticalSpacing; }
    void SetVerticalSpacing(float Value);

private:
    fw::TAlphaColor FConnectorColor = 0;
    float FConnectorThickness = -1.0f;
    float FConnectorButtonSize = -1.0f;
    float FNodeWidth = -1.0f;
    float FNodeHeight = -1.0f;
    float FHorizontalSpacing = -1.0f;
    float FVerticalSpacing = -1.0f;
};

class TQuarvelChartsStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("default:BorderWidth", "nodefault")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "0")
    Q_PROPERTY(float TitleFontSize READ TitleFontSize WRITE SetTitleFontSize)
    Q_CLASSINFO("default:TitleFontSize", "nodefault")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "nodefault")
    Q_PROPERTY(float RadiusX READ RadiusX WRITE SetRadiusX)
    Q_CLASSINFO("default:RadiusX", "nodefault")
    Q_PROPERTY(float RadiusY READ RadiusY WRITE SetRadiusY)
    Q_CLASSINFO("default:RadiusY", "nodefault")
public:
    explicit TQuarvelChartsStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float Value);
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    float TitleFontSize() const { return FTitleFontSize; }
    void SetTitleFontSize(float Value);
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    float RadiusX() const { return FRadiusX; }
    void SetRadiusX(float Value);
    float RadiusY() const { return FRadiusY; }
    void SetRadiusY(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderWidth = -1.0f;
    fw::TAlphaColor FTitleColor = 0;
    float FTitleFontSize = -1.0f;
    float FLabelFontSize = -1.0f;
    float FRadiusX = -1.0f;
    float FRadiusY = -1.0f;
};

class TQuarvelTimelineStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "0")
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
    Q_CLASSINFO("default:LabelColor", "0")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "nodefault")
    Q_PROPERTY(float SeriesLabelFontSize READ SeriesLabelFontSize WRITE SetSeriesLabelFontSize)
    Q_CLASSINFO("default:SeriesLabelFontSize", "nodefault")
    Q_PROPERTY(float RowHeight READ RowHeight WRITE SetRowHeight)
    Q_CLASSINFO("default:RowHeight", "nodefault")
    Q_PROPERTY(float SeriesHeight READ SeriesHeight WRITE SetSeriesHeight)
    Q_CLASSINFO("default:SeriesHeight", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowGridLines READ ShowGridLines WRITE SetShowGridLines)
    Q_CLASSINFO("default:ShowGridLines", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "0")
public:
    explicit TQuarvelTimelineStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    fw::TAlphaColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(fw::TAlphaColor Value);
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    float SeriesLabelFontSize() const { return FSeriesLabelFontSize; }
    void SetSeriesLabelFontSize(float Value);
    float RowHeight() const { return FRowHeight; }
    void SetRowHeight(float Value);
    float SeriesHeight() const { return FSeriesHeight; }
    void SetSeriesHeight(float Value);
    TQuarvelStyleBoolean ShowGridLines() const { return FShowGridLines; }
    void SetShowGridLines(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FGridColor = 0;
    fw::TAlphaColor FLabelColor = 0;
    float FLabelFontSize = -1.0f;
    float FSeriesLabelFontSize = -1.0f;
    float FRowHeight = -1.0f;
    float FSeriesHeight = -1.0f;
    TQuarvelStyleBoolean FShowGridLines = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FShowCurrentTime = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelAdvancedCalendarStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "0")
    Q_PROPERTY(uint HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_CLASSINFO("default:HeaderColor", "0")
    Q_PROPERTY(uint HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_CLASSINFO("default:HeaderFontColor", "0")
    Q_PROPERTY(uint TodayHighlightColor READ TodayHighlightColor WRITE SetTodayHighlightColor)
    Q_CLASSINFO("default:TodayHighlightColor", "0")
    Q_PROPERTY(uint EventDefaultColor READ EventDefaultColor WRITE SetEventDefaultColor)
    Q_CLASSINFO("default:EventDefaultColor", "0")
    Q_PROPERTY(uint CurrentTimeColor READ CurrentTimeColor WRITE SetCurrentTimeColor)
    Q_CLASSINFO("default:CurrentTimeColor", "0")
    Q_PROPERTY(uint WeekendColor READ WeekendColor WRITE SetWeekendColor)
    Q_CLASSINFO("default:WeekendColor", "0")
    Q_PROPERTY(uint SelectedDateColor READ SelectedDateColor WRITE SetSelectedDateColor)
    Q_CLASSINFO("default:SelectedDateColor", "0")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "nodefault")
    Q_PROPERTY(float DayHeaderHeight READ DayHeaderHeight WRITE SetDayHeaderHeight)
    Q_CLASSINFO("default:DayHeaderHeight", "nodefault")
    Q_PROPERTY(float TimeColumnWidth READ TimeColumnWidth WRITE SetTimeColumnWidth)
    Q_CLASSINFO("default:TimeColumnWidth", "nodefault")
    Q_PROPERTY(float HourHeight READ HourHeight WRITE SetHourHeight)
    Q_CLASSINFO("default:HourHeight", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowWeekNumbers READ ShowWeekNumbers WRITE SetShowWeekNumbers)
    Q_CLASSINFO("default:ShowWeekNumbers", "0")
public:
    explicit TQuarvelAdvancedCalendarStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor TodayHighlightColor() const { return FTodayHighlightColor; }
    void SetTodayHighlightColor(fw::TAlphaColor Value);
    fw::TAlphaColor EventDefaultColor() const { return FEventDefaultColor; }
    void SetEventDefaultColor(fw::TAlphaColor Value);
    fw::TAlphaColor CurrentTimeColor() const { return FCurrentTimeColor; }
    void SetCurrentTimeColor(fw::TAlphaColor Value);
    fw::TAlphaColor WeekendColor() const { return FWeekendColor; }
    void SetWeekendColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedDateColor() const { return FSelectedDateColor; }
    void SetSelectedDateColor(fw::TAlphaColor Value);
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    float DayHeaderHeight() const { return FDayHeaderHeight; }
    void SetDayHeaderHeight(float Value);
    float TimeColumnWidth() const { return FTimeColumnWidth; }
    void SetTimeColumnWidth(float Value);
    float HourHeight() const { return FHourHeight; }
    void SetHourHeight(float Value);
    TQuarvelStyleBoolean ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean ShowWeekNumbers() const { return FShowWeekNumbers; }
    void SetShowWeekNumbers(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FGridColor = 0;
    fw::TAlphaColor FHeaderColor = 0;
    fw::TAlphaColor FHeaderFontColor = 0;
    fw::TAlphaColor FTodayHighlightColor = 0;
    fw::TAlphaColor FEventDefaultColor = 0;
    fw::TAlphaColor FCurrentTimeColor = 0;
    fw::TAlphaColor FWeekendColor = 0;
    fw::TAlphaColor FSelectedDateColor = 0;
    float FHeaderHeight = -1.0f;
    float FDayHeaderHeight = -1.0f;
    float FTimeColumnWidth = -1.0f;
    float FHourHeight = -1.0f;
    TQuarvelStyleBoolean FShowCurrentTime = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FShowWeekNumbers = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelSignatureCaptureStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint PenColor READ PenColor WRITE SetPenColor)
    Q_CLASSINFO("default:PenColor", "0")
    Q_PROPERTY(float PenThickness READ PenThickness WRITE SetPenThickness)
    Q_CLASSINFO("default:PenThickness", "nodefault")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BackgroundTextColor READ BackgroundTextColor WRITE SetBackgroundTextColor)
    Q_CLASSINFO("default:BackgroundTextColor", "0")
    Q_PROPERTY(float BackgroundTextSize READ BackgroundTextSize WRITE SetBackgroundTextSize)
    Q_CLASSINFO("default:BackgroundTextSize", "nodefault")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("default:BorderThickness", "nodefault")
    Q_PROPERTY(float BorderRadius READ BorderRadius WRITE SetBorderRadius)
    Q_CLASSINFO("default:BorderRadius", "nodefault")
public:
    explicit TQuarvelSignatureCaptureStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor PenColor() const { return FPenColor; }
    void SetPenColor(fw::TAlphaColor Value);
    float PenThickness() const { return FPenThickness; }
    void SetPenThickness(float Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BackgroundTextColor() const { return FBackgroundTextColor; }
    void SetBackgroundTextColor(fw::TAlphaColor Value);
    float BackgroundTextSize() const { return FBackgroundTextSize; }
    void SetBackgroundTextSize(float Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    float BorderRadius() const { return FBorderRadius; }
    void SetBorderRadius(float Value);

private:
    fw::TAlphaColor FPenColor = 0;
    float FPenThickness = -1.0f;
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBackgroundTextColor = 0;
    float FBackgroundTextSize = -1.0f;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderThickness = -1.0f;
    float FBorderRadius = -1.0f;
};

class TQuarvelActionSheetStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint SheetBackgroundColor READ SheetBackgroundColor WRITE SetSheetBackgroundColor)
    Q_CLASSINFO("default:SheetBackgroundColor", "0")
    Q_PROPERTY(float SheetCornerRadius READ SheetCornerRadius WRITE SetSheetCornerRadius)
    Q_CLASSINFO("default:SheetCornerRadius", "nodefault")
    Q_PROPERTY(float SheetPadding READ SheetPadding WRITE SetSheetPadding)
    Q_CLASSINFO("default:SheetPadding", "nodefault")
    Q_PROPERTY(float ContentSpacing READ ContentSpacing WRITE SetContentSpacing)
    Q_CLASSINFO("default:ContentSpacing", "nodefault")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "nodefault")
    Q_PROPERTY(float CloseButtonHeight READ CloseButtonHeight WRITE SetCloseButtonHeight)
    Q_CLASSINFO("default:CloseButtonHeight", "nodefault")
    Q_PROPERTY(float DimOpacity READ DimOpacity WRITE SetDimOpacity)
    Q_CLASSINFO("default:DimOpacity", "nodefault")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "nodefault")
public:
    explicit TQuarvelActionSheetStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor SheetBackgroundColor() const { return FSheetBackgroundColor; }
    void SetSheetBackgroundColor(fw::TAlphaColor Value);
    float SheetCornerRadius() const { return FSheetCornerRadius; }
    void SetSheetCornerRadius(float Value);
    float SheetPadding() const { return FSheetPadding; }
    void SetSheetPadding(float Value);
    float ContentSpacing() const { return FContentSpacing; }
    void SetContentSpacing(float Value);
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);
    float CloseButtonHeight() const { return FCloseButtonHeight; }
    void SetCloseButtonHeight(float Value);
    float DimOpacity() const { return FDimOpacity; }
    void SetDimOpacity(float Value);
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);

private:
    fw::TAlphaColor FSheetBackgroundColor = 0;
    float FSheetCornerRadius = -1.0f;
    float FSheetPadding = -1.0f;
    float FContentSpacing = -1.0f;
    float FMaxWidth = -1.0f;
    float FCloseButtonHeight = -1.0f;
    float FDimOpacity = -1.0f;
    float FAnimationDuration = -1.0f;
};

class TQuarvelSearchComboBoxStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint FocusBorderColor READ FocusBorderColor WRITE SetFocusBorderColor)
    Q_CLASSINFO("default:FocusBorderColor", "0")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "0")
    Q_PROPERTY(uint PlaceholderColor READ PlaceholderColor WRITE SetPlaceholderColor)
    Q_CLASSINFO("default:PlaceholderColor", "0")
    Q_PROPERTY(uint DropDownColor READ DropDownColor WRITE SetDropDownColor)
    Q_CLASSINFO("default:DropDownColor", "0")
    Q_PROPERTY(uint HighlightColor READ HighlightColor WRITE SetHighlightColor)
    Q_CLASSINFO("default:HighlightColor", "0")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "0")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "0")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelSearchComboBoxStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor PlaceholderColor() const { return FPlaceholderColor; }
    void SetPlaceholderColor(fw::TAlphaColor Value);
    fw::TAlphaColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(fw::TAlphaColor Value);
    fw::TAlphaColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FFocusBorderColor = 0;
    fw::TAlphaColor FFontColor = 0;
    fw::TAlphaColor FPlaceholderColor = 0;
    fw::TAlphaColor FDropDownColor = 0;
    fw::TAlphaColor FHighlightColor = 0;
    fw::TAlphaColor FSelectedColor = 0;
    fw::TAlphaColor FSelectedTextColor = 0;
    float FItemHeight = -1.0f;
    float FCornerRadius = -1.0f;
};

class TQuarvelTabBarStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "0")
    Q_PROPERTY(uint UnselectedColor READ UnselectedColor WRITE SetUnselectedColor)
    Q_CLASSINFO("default:UnselectedColor", "0")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "0")
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowLabels READ ShowLabels WRITE SetShowLabels)
    Q_CLASSINFO("default:ShowLabels", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean Animated READ Animated WRITE SetAnimated)
    Q_CLASSINFO("default:Animated", "0")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "nodefault")
public:
    explicit TQuarvelTabBarStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(fw::TAlphaColor Value);
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);
    TQuarvelStyleBoolean ShowLabels() const { return FShowLabels; }
    void SetShowLabels(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean Animated() const { return FAnimated; }
    void SetAnimated(TQuarvelStyleBoolean Value);
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FSelectedColor = 0;
    fw::TAlphaColor FUnselectedColor = 0;
    fw::TAlphaColor FIndicatorColor = 0;
    float FIconSize = -1.0f;
    TQuarvelStyleBoolean FShowLabels = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FAnimated = TQuarvelStyleBoolean::sbNotSet;
    float FAnimationDuration = -1.0f;
};

class TQuarvelNumericStepperStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_CLASSINFO("default:ButtonColor", "0")
    Q_PROPERTY(uint ButtonTextColor READ ButtonTextColor WRITE SetButtonTextColor)
    Q_CLASSINFO("default:ButtonTextColor", "0")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "0")
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_CLASSINFO("default:ButtonWidth", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelNumericStepperStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(fw::TAlphaColor Value);
    fw::TAlphaColor ButtonTextColor() const { return FButtonTextColor; }
    void SetButtonTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    float ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FButtonColor = 0;
    fw::TAlphaColor FButtonTextColor = 0;
    fw::TAlphaColor FFontColor = 0;
    float FButtonWidth = -1.0f;
    float FCornerRadius = -1.0f;
};

class TQuarvelChipsStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint ChipColor READ ChipColor WRITE SetChipColor)
    Q_CLASSINFO("default:ChipColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "0")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "0")
    Q_PROPERTY(float ChipHeight READ ChipHeight WRITE SetChipHeight)
    Q_CLASSINFO("default:ChipHeight", "nodefault")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "nodefault")
public:
    explicit TQuarvelChipsStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor ChipColor() const { return FChipColor; }
    void SetChipColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    float ChipHeight() const { return FChipHeight; }
    void SetChipHeight(float Value);
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);

private:
    fw::TAlphaColor FChipColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FSelectedColor = 0;
    fw::TAlphaColor FSelectedTextColor = 0;
    float FChipHeight = -1.0f;
    float FSpacing = -1.0f;
};

class TQuarvelCardStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(float ContentPadding READ ContentPadding WRITE SetContentPadding)
    Q_CLASSINFO("default:ContentPadding", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean Shadow READ Shadow WRITE SetShadow)
    Q_CLASSINFO("default:Shadow", "0")
public:
    explicit TQuarvelCardStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    float ContentPadding() const { return FContentPadding; }
    void SetContentPadding(float Value);
    TQuarvelStyleBoolean Shadow() const { return FShadow; }
    void SetShadow(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FTitleColor = 0;
    fw::TAlphaColor FTextColor = 0;
    float FCornerRadius = -1.0f;
    float FContentPadding = -1.0f;
    TQuarvelStyleBoolean FShadow = TQuarvelStyleBoolean::sbNotSet;
};

class TQuarvelNavMenuStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "0")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "0")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "nodefault")
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "nodefault")
public:
    explicit TQuarvelNavMenuStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);

private:
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FSelectedColor = 0;
    fw::TAlphaColor FSelectedTextColor = 0;
    fw::TAlphaColor FBackgroundColor = 0;
    float FItemHeight = -1.0f;
    float FIconSize = -1.0f;
};

class TQuarvelValidatedEditStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint ErrorColor READ ErrorColor WRITE SetErrorColor)
    Q_CLASSINFO("default:ErrorColor", "0")
    Q_PROPERTY(uint ValidColor READ ValidColor WRITE SetValidColor)
    Q_CLASSINFO("default:ValidColor", "0")
    Q_PROPERTY(uint HelpTextColor READ HelpTextColor WRITE SetHelpTextColor)
    Q_CLASSINFO("default:HelpTextColor", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowValidState READ ShowValidState WRITE SetShowValidState)
    Q_CLASSINFO("default:ShowValidState", "0")
    Q_PROPERTY(float EditHeight READ EditHeight WRITE SetEditHeight)
    Q_CLASSINFO("default:EditHeight", "nodefault")
public:
    explicit TQuarvelValidatedEditStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor ErrorColor() const { return FErrorColor; }
    void SetErrorColor(fw::TAlphaColor Value);
    fw::TAlphaColor ValidColor() const { return FValidColor; }
    void SetValidColor(fw::TAlphaColor Value);
    fw::TAlphaColor HelpTextColor() const { return FHelpTextColor; }
    void SetHelpTextColor(fw::TAlphaColor Value);
    TQuarvelStyleBoolean ShowValidState() const { return FShowValidState; }
    void SetShowValidState(TQuarvelStyleBoolean Value);
    float EditHeight() const { return FEditHeight; }
    void SetEditHeight(float Value);

private:
    fw::TAlphaColor FErrorColor = 0;
    fw::TAlphaColor FValidColor = 0;
    fw::TAlphaColor FHelpTextColor = 0;
    TQuarvelStyleBoolean FShowValidState = TQuarvelStyleBoolean::sbNotSet;
    float FEditHeight = -1.0f;
};

class TQuarvelSliderStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint FillColor READ FillColor WRITE SetFillColor)
    Q_CLASSINFO("default:FillColor", "0")
    Q_PROPERTY(uint TrackColor READ TrackColor WRITE SetTrackColor)
    Q_CLASSINFO("default:TrackColor", "0")
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
    Q_CLASSINFO("default:LabelColor", "0")
    Q_PROPERTY(float ThumbSize READ ThumbSize WRITE SetThumbSize)
    Q_CLASSINFO("default:ThumbSize", "nodefault")
    Q_PROPERTY(float TrackThickness READ TrackThickness WRITE SetTrackThickness)
    Q_CLASSINFO("default:TrackThickness", "nodefault")
public:
    explicit TQuarvelSliderStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(fw::TAlphaColor Value);
    fw::TAlphaColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(fw::TAlphaColor Value);
    fw::TAlphaColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(fw::TAlphaColor Value);
    float ThumbSize() const { return FThumbSize; }
    void SetThumbSize(float Value);
    float TrackThickness() const { return FTrackThickness; }
    void SetTrackThickness(float Value);

private:
    fw::TAlphaColor FFillColor = 0;
    fw::TAlphaColor FTrackColor = 0;
    fw::TAlphaColor FLabelColor = 0;
    float FThumbSize = -1.0f;
    float FTrackThickness = -1.0f;
};

class TQuarvelStepperStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_CLASSINFO("default:ActiveColor", "0")
    Q_PROPERTY(uint DoneColor READ DoneColor WRITE SetDoneColor)
    Q_CLASSINFO("default:DoneColor", "0")
    Q_PROPERTY(uint PendingColor READ PendingColor WRITE SetPendingColor)
    Q_CLASSINFO("default:PendingColor", "0")
    Q_PROPERTY(uint ErrorColor READ ErrorColor WRITE SetErrorColor)
    Q_CLASSINFO("default:ErrorColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(float CircleSize READ CircleSize WRITE SetCircleSize)
    Q_CLASSINFO("default:CircleSize", "nodefault")
    Q_PROPERTY(float LineThickness READ LineThickness WRITE SetLineThickness)
    Q_CLASSINFO("default:LineThickness", "nodefault")
public:
    explicit TQuarvelStepperStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(fw::TAlphaColor Value);
    fw::TAlphaColor DoneColor() const { return FDoneColor; }
    void SetDoneColor(fw::TAlphaColor Value);
    fw::TAlphaColor PendingColor() const { return FPendingColor; }
    void SetPendingColor(fw::TAlphaColor Value);
    fw::TAlphaColor ErrorColor() const { return FErrorColor; }
    void SetErrorColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float CircleSize() const { return FCircleSize; }
    void SetCircleSize(float Value);
    float LineThickness() const { return FLineThickness; }
    void SetLineThickness(float Value);

private:
    fw::TAlphaColor FActiveColor = 0;
    fw::TAlphaColor FDoneColor = 0;
    fw::TAlphaColor FPendingColor = 0;
    fw::TAlphaColor FErrorColor = 0;
    fw::TAlphaColor FTextColor = 0;
    float FCircleSize = -1.0f;
    float FLineThickness = -1.0f;
};

class TQuarvelEmojiPickerStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "0")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "0")
    Q_PROPERTY(float CellSize READ CellSize WRITE SetCellSize)
    Q_CLASSINFO("default:CellSize", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelEmojiPickerStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    float CellSize() const { return FCellSize; }
    void SetCellSize(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    float FCellSize = -1.0f;
    float FCornerRadius = -1.0f;
};

class TQuarvelCameraStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint ControlColor READ ControlColor WRITE SetControlColor)
    Q_CLASSINFO("default:ControlColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint GuideColor READ GuideColor WRITE SetGuideColor)
    Q_CLASSINFO("default:GuideColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelCameraStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor ControlColor() const { return FControlColor; }
    void SetControlColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor GuideColor() const { return FGuideColor; }
    void SetGuideColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FControlColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FGuideColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    float FCornerRadius = -1.0f;
};

class TQuarvelMediaPlayerStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BarColor READ BarColor WRITE SetBarColor)
    Q_CLASSINFO("default:BarColor", "0")
    Q_PROPERTY(uint ControlColor READ ControlColor WRITE SetControlColor)
    Q_CLASSINFO("default:ControlColor", "0")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelMediaPlayerStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BarColor() const { return FBarColor; }
    void SetBarColor(fw::TAlphaColor Value);
    fw::TAlphaColor ControlColor() const { return FControlColor; }
    void SetControlColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBarColor = 0;
    fw::TAlphaColor FControlColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    float FCornerRadius = -1.0f;
};

class TQuarvelLEDMatrixStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint LEDColor READ LEDColor WRITE SetLEDColor)
    Q_CLASSINFO("default:LEDColor", "0")
    Q_PROPERTY(uint OffColor READ OffColor WRITE SetOffColor)
    Q_CLASSINFO("default:OffColor", "0")
    Q_PROPERTY(uint EmphasiseColor READ EmphasiseColor WRITE SetEmphasiseColor)
    Q_CLASSINFO("default:EmphasiseColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelLEDMatrixStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor LEDColor() const { return FLEDColor; }
    void SetLEDColor(fw::TAlphaColor Value);
    fw::TAlphaColor OffColor() const { return FOffColor; }
    void SetOffColor(fw::TAlphaColor Value);
    fw::TAlphaColor EmphasiseColor() const { return FEmphasiseColor; }
    void SetEmphasiseColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FLEDColor = 0;
    fw::TAlphaColor FOffColor = 0;
    fw::TAlphaColor FEmphasiseColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    float FCornerRadius = -1.0f;
};

class TQuarvelChatViewStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint IncomingColor READ IncomingColor WRITE SetIncomingColor)
    Q_CLASSINFO("default:IncomingColor", "0")
    Q_PROPERTY(uint IncomingTextColor READ IncomingTextColor WRITE SetIncomingTextColor)
    Q_CLASSINFO("default:IncomingTextColor", "0")
    Q_PROPERTY(uint OutgoingColor READ OutgoingColor WRITE SetOutgoingColor)
    Q_CLASSINFO("default:OutgoingColor", "0")
    Q_PROPERTY(uint OutgoingTextColor READ OutgoingTextColor WRITE SetOutgoingTextColor)
    Q_CLASSINFO("default:OutgoingTextColor", "0")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "0")
    Q_PROPERTY(float BubbleRadius READ BubbleRadius WRITE SetBubbleRadius)
    Q_CLASSINFO("default:BubbleRadius", "nodefault")
public:
    explicit TQuarvelChatViewStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor IncomingColor() const { return FIncomingColor; }
    void SetIncomingColor(fw::TAlphaColor Value);
    fw::TAlphaColor IncomingTextColor() const { return FIncomingTextColor; }
    void SetIncomingTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor OutgoingColor() const { return FOutgoingColor; }
    void SetOutgoingColor(fw::TAlphaColor Value);
    fw::TAlphaColor OutgoingTextColor() const { return FOutgoingTextColor; }
    void SetOutgoingTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    float BubbleRadius() const { return FBubbleRadius; }
    void SetBubbleRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FIncomingColor = 0;
    fw::TAlphaColor FIncomingTextColor = 0;
    fw::TAlphaColor FOutgoingColor = 0;
    fw::TAlphaColor FOutgoingTextColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    float FBubbleRadius = -1.0f;
};

class TQuarvelColorPickerStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float SwatchSize READ SwatchSize WRITE SetSwatchSize)
    Q_CLASSINFO("default:SwatchSize", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(QString Swatches READ Swatches WRITE SetSwatches)
public:
    explicit TQuarvelColorPickerStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float SwatchSize() const { return FSwatchSize; }
    void SetSwatchSize(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    const QString& Swatches() const { return FSwatches; }
    void SetSwatches(const QString& Value);

private:
    fw::TAlphaColor FAccentColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    float FSwatchSize = -1.0f;
    float FCornerRadius = -1.0f;
    QString FSwatches;
};

class TQuarvelSkeletonStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BoneColor READ BoneColor WRITE SetBoneColor)
    Q_CLASSINFO("default:BoneColor", "0")
    Q_PROPERTY(uint ShineColor READ ShineColor WRITE SetShineColor)
    Q_CLASSINFO("default:ShineColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelSkeletonStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BoneColor() const { return FBoneColor; }
    void SetBoneColor(fw::TAlphaColor Value);
    fw::TAlphaColor ShineColor() const { return FShineColor; }
    void SetShineColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBoneColor = 0;
    fw::TAlphaColor FShineColor = 0;
    float FCornerRadius = -1.0f;
};

class TQuarvelEmptyStateStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint IconColor READ IconColor WRITE SetIconColor)
    Q_CLASSINFO("default:IconColor", "0")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "0")
    Q_PROPERTY(uint MessageColor READ MessageColor WRITE SetMessageColor)
    Q_CLASSINFO("default:MessageColor", "0")
public:
    explicit TQuarvelEmptyStateStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor IconColor() const { return FIconColor; }
    void SetIconColor(fw::TAlphaColor Value);
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    fw::TAlphaColor MessageColor() const { return FMessageColor; }
    void SetMessageColor(fw::TAlphaColor Value);

private:
    fw::TAlphaColor FIconColor = 0;
    fw::TAlphaColor FTitleColor = 0;
    fw::TAlphaColor FMessageColor = 0;
};

// The older colour and style sets: concrete starting values, always written to streams, read
// through the controller's resolvers, which mix them with the colour scheme.

class TQuarvelAdvancedGridColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint HeaderBackgroundColor READ HeaderBackgroundColor WRITE SetHeaderBackgroundColor)
    Q_CLASSINFO("default:HeaderBackgroundColor", "nodefault")
    Q_PROPERTY(uint HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_CLASSINFO("default:HeaderFontColor", "nodefault")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "nodefault")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "nodefault")
    Q_PROPERTY(uint AlternateRowColor READ AlternateRowColor WRITE SetAlternateRowColor)
    Q_CLASSINFO("default:AlternateRowColor", "nodefault")
    Q_PROPERTY(uint SelectedRowColor READ SelectedRowColor WRITE SetSelectedRowColor)
    Q_CLASSINFO("default:SelectedRowColor", "nodefault")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "nodefault")
public:
    explicit TQuarvelAdvancedGridColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
    void SetHeaderBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor AlternateRowColor() const { return FAlternateRowColor; }
    void SetAlternateRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedRowColor() const { return FSelectedRowColor; }
    void SetSelectedRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FHeaderBackgroundColor = 0xFFD3D3D3;
    fw::TAlphaColor FHeaderFontColor = 0xFF000000;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FFontColor = 0xFF000000;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    fw::TAlphaColor FAlternateRowColor = 0xFFF5F5F5;
    fw::TAlphaColor FSelectedRowColor = 0xFFADD8E6;
    fw::TAlphaColor FHoverColor = 0xFFFFFFE0;
};

class TQuarvelAdvancedPanelStyles : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(fw::TCorners Corners READ Corners WRITE SetCorners)
    Q_CLASSINFO("default:Corners", "nodefault")
    Q_PROPERTY(fw::TCornerType CornerType READ CornerType WRITE SetCornerType)
    Q_CLASSINFO("default:CornerType", "nodefault")
    Q_PROPERTY(uint FillColor READ FillColor WRITE SetFillColor)
    Q_CLASSINFO("default:FillColor", "nodefault")
    Q_PROPERTY(float FooterHeight READ FooterHeight WRITE SetFooterHeight)
    Q_CLASSINFO("default:FooterHeight", "nodefault")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "nodefault")
    Q_PROPERTY(uint StrokeColor READ StrokeColor WRITE SetStrokeColor)
    Q_CLASSINFO("default:StrokeColor", "nodefault")
    Q_PROPERTY(float StrokeThickness READ StrokeThickness WRITE SetStrokeThickness)
    Q_CLASSINFO("default:StrokeThickness", "nodefault")
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_CLASSINFO("default:XRadius", "nodefault")
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
    Q_CLASSINFO("default:YRadius", "nodefault")
public:
    explicit TQuarvelAdvancedPanelStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TCorners Corners() const { return FCorners; }
    void SetCorners(fw::TCorners Value);
    fw::TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(fw::TCornerType Value);
    fw::TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(fw::TAlphaColor Value);
    float FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(float Value);
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    fw::TAlphaColor StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(fw::TAlphaColor Value);
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float Value);
    float XRadius() const { return FXRadius; }
    void SetXRadius(float Value);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TCorners FCorners = fw::AllCorners;
    fw::TCornerType FCornerType = fw::TCornerType::Round;
    fw::TAlphaColor FFillColor = 0xFFFFFFFF;
    float FFooterHeight = 30.0f;
    float FHeaderHeight = 40.0f;
    fw::TAlphaColor FStrokeColor = 0xFFD0D0D0;
    float FStrokeThickness = 1.0f;
    float FXRadius = 4.0f;
    float FYRadius = 4.0f;
};

class TQuarvelLayoutColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint StandardColor READ StandardColor WRITE SetStandardColor)
    Q_CLASSINFO("default:StandardColor", "nodefault")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "nodefault")
    Q_PROPERTY(uint ClickedColor READ ClickedColor WRITE SetClickedColor)
    Q_CLASSINFO("default:ClickedColor", "nodefault")
    Q_PROPERTY(uint EvenRowColor READ EvenRowColor WRITE SetEvenRowColor)
    Q_CLASSINFO("default:EvenRowColor", "nodefault")
    Q_PROPERTY(uint OddRowColor READ OddRowColor WRITE SetOddRowColor)
    Q_CLASSINFO("default:OddRowColor", "nodefault")
public:
    explicit TQuarvelLayoutColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor StandardColor() const { return FStandardColor; }
    void SetStandardColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor ClickedColor() const { return FClickedColor; }
    void SetClickedColor(fw::TAlphaColor Value);
    fw::TAlphaColor EvenRowColor() const { return FEvenRowColor; }
    void SetEvenRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor OddRowColor() const { return FOddRowColor; }
    void SetOddRowColor(fw::TAlphaColor Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FStandardColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FClickedColor = 0;
    fw::TAlphaColor FEvenRowColor = 0;
    fw::TAlphaColor FOddRowColor = 0;
};

class TQuarvelAdvancedProgressBarStyles : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(uint StrokeColor READ StrokeColor WRITE SetStrokeColor)
    Q_CLASSINFO("default:StrokeColor", "nodefault")
    Q_PROPERTY(float StrokeThickness READ StrokeThickness WRITE SetStrokeThickness)
    Q_CLASSINFO("default:StrokeThickness", "nodefault")
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_CLASSINFO("default:XRadius", "nodefault")
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
    Q_CLASSINFO("default:YRadius", "nodefault")
    Q_PROPERTY(fw::TCorners Corners READ Corners WRITE SetCorners)
    Q_CLASSINFO("default:Corners", "nodefault")
    Q_PROPERTY(fw::TCornerType CornerType READ CornerType WRITE SetCornerType)
    Q_CLASSINFO("default:CornerType", "nodefault")
public:
    explicit TQuarvelAdvancedProgressBarStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(fw::TAlphaColor Value);
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float Value);
    float XRadius() const { return FXRadius; }
    void SetXRadius(float Value);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float Value);
    fw::TCorners Corners() const { return FCorners; }
    void SetCorners(fw::TCorners Value);
    fw::TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(fw::TCornerType Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FBackgroundColor = 0xFFE9ECEF;
    fw::TAlphaColor FProgressColor = 0xFF0056D2;
    fw::TAlphaColor FTextColor = 0xFF000000;
    fw::TAlphaColor FStrokeColor = 0xFFD0D0D0;
    float FStrokeThickness = 1.0f;
    float FXRadius = 4.0f;
    float FYRadius = 4.0f;
    fw::TCorners FCorners = fw::AllCorners;
    fw::TCornerType FCornerType = fw::TCornerType::Round;
};

class TQuarvelAdvancedProgressCircleStyles : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "nodefault")
    Q_PROPERTY(uint UnusedColor READ UnusedColor WRITE SetUnusedColor)
    Q_CLASSINFO("default:UnusedColor", "nodefault")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(float RingThickness READ RingThickness WRITE SetRingThickness)
    Q_CLASSINFO("default:RingThickness", "nodefault")
    Q_PROPERTY(float IndicatorSize READ IndicatorSize WRITE SetIndicatorSize)
    Q_CLASSINFO("default:IndicatorSize", "nodefault")
public:
    explicit TQuarvelAdvancedProgressCircleStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    fw::TAlphaColor UnusedColor() const { return FUnusedColor; }
    void SetUnusedColor(fw::TAlphaColor Value);
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float RingThickness() const { return FRingThickness; }
    void SetRingThickness(float Value);
    float IndicatorSize() const { return FIndicatorSize; }
    void SetIndicatorSize(float Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FProgressColor = 0xFF0056D2;
    fw::TAlphaColor FUnusedColor = 0xFFE9ECEF;
    fw::TAlphaColor FIndicatorColor = 0xFF003D8F;
    fw::TAlphaColor FTextColor = 0xFF000000;
    float FRingThickness = 8.0f;
    float FIndicatorSize = 8.0f;
};

class TQuarvelAdvancedSwitchColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint OnColor READ OnColor WRITE SetOnColor)
    Q_CLASSINFO("default:OnColor", "nodefault")
    Q_PROPERTY(uint OffColor READ OffColor WRITE SetOffColor)
    Q_CLASSINFO("default:OffColor", "nodefault")
    Q_PROPERTY(uint ThumbColor READ ThumbColor WRITE SetThumbColor)
    Q_CLASSINFO("default:ThumbColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleSwitchShape Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("default:Shape", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ColourIndicator READ ColourIndicator WRITE SetColourIndicator)
    Q_CLASSINFO("default:ColourIndicator", "nodefault")
    Q_PROPERTY(float BarWidth READ BarWidth WRITE SetBarWidth)
    Q_CLASSINFO("default:BarWidth", "nodefault")
    Q_PROPERTY(float TextPaddingExtra READ TextPaddingExtra WRITE SetTextPaddingExtra)
    Q_CLASSINFO("default:TextPaddingExtra", "nodefault")
public:
    explicit TQuarvelAdvancedSwitchColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor OnColor() const { return FOnColor; }
    void SetOnColor(fw::TAlphaColor Value);
    fw::TAlphaColor OffColor() const { return FOffColor; }
    void SetOffColor(fw::TAlphaColor Value);
    fw::TAlphaColor ThumbColor() const { return FThumbColor; }
    void SetThumbColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    TQuarvelStyleSwitchShape Shape() const { return FShape; }
    void SetShape(TQuarvelStyleSwitchShape Value);
    TQuarvelStyleBoolean ColourIndicator() const { return FColourIndicator; }
    void SetColourIndicator(TQuarvelStyleBoolean Value);
    float BarWidth() const { return FBarWidth; }
    void SetBarWidth(float Value);
    float TextPaddingExtra() const { return FTextPaddingExtra; }
    void SetTextPaddingExtra(float Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FOnColor = 0;
    fw::TAlphaColor FOffColor = 0;
    fw::TAlphaColor FThumbColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    TQuarvelStyleSwitchShape FShape = TQuarvelStyleSwitchShape::sssNotSet;
    TQuarvelStyleBoolean FColourIndicator = TQuarvelStyleBoolean::sbNotSet;
    float FBarWidth = -1.0f;
    float FTextPaddingExtra = -1.0f;
};

class TQuarvelAdvancedButtonColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(uint HoverBackgroundColor READ HoverBackgroundColor WRITE SetHoverBackgroundColor)
    Q_CLASSINFO("default:HoverBackgroundColor", "nodefault")
    Q_PROPERTY(uint PressedBackgroundColor READ PressedBackgroundColor WRITE SetPressedBackgroundColor)
    Q_CLASSINFO("default:PressedBackgroundColor", "nodefault")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "nodefault")
    Q_PROPERTY(uint GroupSelectedColour READ GroupSelectedColour WRITE SetGroupSelectedColour)
    Q_CLASSINFO("default:GroupSelectedColour", "nodefault")
public:
    explicit TQuarvelAdvancedButtonColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverBackgroundColor() const { return FHoverBackgroundColor; }
    void SetHoverBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor PressedBackgroundColor() const { return FPressedBackgroundColor; }
    void SetPressedBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor GroupSelectedColour() const { return FGroupSelectedColour; }
    void SetGroupSelectedColour(fw::TAlphaColor Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FBackgroundColor = 0xFF007BFF;
    fw::TAlphaColor FTextColor = 0xFFFFFFFF;
    fw::TAlphaColor FHoverBackgroundColor = 0xFF0056D2;
    fw::TAlphaColor FPressedBackgroundColor = 0xFF003D8F;
    fw::TAlphaColor FBorderColor = 0xFF007BFF;
    fw::TAlphaColor FGroupSelectedColour = 0;
};

} // namespace Quarvel
