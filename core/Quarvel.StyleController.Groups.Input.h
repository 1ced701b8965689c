/*
 * Holds the look of the form input controls as Qt objects, one class per control. Each class
 * repeats one scheme: a Q_PROPERTY with a class info default for each value, an inline getter, a
 * setter defined in the source file, and a private field with a starting value. Colours start at
 * 0, floats at -1 and style booleans at sbNotSet. Writes by property name and direct calls both
 * end in the same setter, so a rule placed there, such as the cap on UnselectedOpacity, holds for
 * both. The classes share the base but none of their fields.
 */
#pragma once
// The style groups of the form input controls.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// Five colours, two floats and a style boolean. To add a value, extend all the parts together:
// property, class info entry, getter, setter and field with its starting value. The class info key
// is plain text, so the compiler won't report one that no longer matches its property.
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
    // The default argument makes this usable as a default constructor, and explicit prevents an
    // unintended conversion from a component pointer. The owner goes straight to the base; the
    // class itself keeps no copy of it.
    explicit TQuarvelAdvancedRatingStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    // Declared with fw::TAlphaColor although the property says uint. The generated property code
    // converts between the two, so a change to the colour type has to keep that conversion
    // working.
    fw::TAlphaColor CoolColor() const { return FCoolColor; }
    void SetCoolColor(fw::TAlphaColor Value);
    fw::TAlphaColor MidColor() const { return FMidColor; }
    void SetMidColor(fw::TAlphaColor Value);
    fw::TAlphaColor HotColor() const { return FHotColor; }
    void SetHotColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    // Held apart from TextColor. If only TextColor is set, this still returns 0, so any fallback
    // from one to the other has to happen in the reading code.
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    // Can return a number below 0. The setter caps values at 1 but has no floor, and the field
    // starts at -1, so test for a negative result before using it as an opacity.
    float UnselectedOpacity() const { return FUnselectedOpacity; }
    void SetUnselectedOpacity(float Value);
    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float Value);
    // Gives the enum as stored, so a new group reports sbNotSet and not off. Callers need a branch
    // for that case.
    TQuarvelStyleBoolean ShowGradient() const { return FShowGradient; }
    void SetShowGradient(TQuarvelStyleBoolean Value);

private:
    // The initialiser has to agree with the text 0 in the class info for this property. The two
    // are written separately, so changing one means changing the other by hand.
    fw::TAlphaColor FCoolColor = 0;
    fw::TAlphaColor FMidColor = 0;
    fw::TAlphaColor FHotColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FSelectedTextColor = 0;
    // Lies outside the usual range of 0 to 1 on purpose of the scheme: an opacity of 0 is a valid
    // setting, fully transparent, and so can't double as the starting marker.
    float FUnselectedOpacity = -1.0f;
    float FItemSpacing = -1.0f;
    // The class info gives this default as the text 0 while the code names the enumerator, so the
    // order and numbering of the enum matter to anyone who compares the two.
    TQuarvelStyleBoolean FShowGradient = TQuarvelStyleBoolean::sbNotSet;
};

// Combines colours and padding with two animation settings that are stored independently of each
// other.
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

    // A result of 0 is ambiguous: it is both the starting value and what a caller gets back after
    // storing 0.
    fw::TAlphaColor CustomIndicatorColor() const { return FCustomIndicatorColor; }
    void SetCustomIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(fw::TAlphaColor Value);
    float ItemPadding() const { return FItemPadding; }
    void SetItemPadding(float Value);
    // Doesn't take AnimationDuration into account. A group may report animation as on while the
    // duration is still -1, so a reader has to check both.
    TQuarvelStyleBoolean Animated() const { return FAnimated; }
    void SetAnimated(TQuarvelStyleBoolean Value);
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);

private:
    fw::TAlphaColor FCustomIndicatorColor = 0;
    fw::TAlphaColor FFontColor = 0;
    fw::TAlphaColor FSelectedFontColor = 0;
    // Here -1 and 0 differ in meaning: 0 is a padding that was set to nothing, and -1 is a padding
    // nobody has set.
    float FItemPadding = -1.0f;
    TQuarvelStyleBoolean FAnimated = TQuarvelStyleBoolean::sbNotSet;
    // Has to be replaced with a real duration before it is given to a timer or an animation, since
    // a negative length of time makes no sense there.
    float FAnimationDuration = -1.0f;
};

// One colour, two measurements and a switch. The measurements are marked nodefault in the class
// info, while the colour and the switch have the text 0.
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
    // Unlike the colours, a spacing can be reset without ambiguity, because -1 is no useful
    // spacing and 0 is.
    float ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(float Value);
    TQuarvelStyleBoolean HoverEnabled() const { return FHoverEnabled; }
    void SetHoverEnabled(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    float FButtonSize = -1.0f;
    float FButtonSpacing = -1.0f;
    // Starting at sbNotSet instead of off lets a reader tell an untouched group from one where
    // hover was turned off.
    TQuarvelStyleBoolean FHoverEnabled = TQuarvelStyleBoolean::sbNotSet;
};

// The smallest group here: a font size and a switch that concerns the same font. Both are kept as
// given, and the class decides nothing about which takes precedence.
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

    // Still returns the stored size when AutoSizeButtonFont is on, so look at that switch as well
    // before relying on this number.
    float ButtonFontSize() const { return FButtonFontSize; }
    void SetButtonFontSize(float Value);
    TQuarvelStyleBoolean AutoSizeButtonFont() const { return FAutoSizeButtonFont; }
    void SetAutoSizeButtonFont(TQuarvelStyleBoolean Value);

private:
    // A font size has to be positive to be usable, so -1 must not reach a font object. The reader
    // supplies a size of its own when it finds this value.
    float FButtonFontSize = -1.0f;
    TQuarvelStyleBoolean FAutoSizeButtonFont = TQuarvelStyleBoolean::sbNotSet;
};

// Four colours and four floats for the pen, the background with its text, and the border. Each is
// set separately, so a partly filled group, with some fields still at 0 or -1, is a normal state.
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
    // With no lower limit in the setter, the result may be 0 or negative; only a positive number
    // gives a visible line.
    float PenThickness() const { return FPenThickness; }
    void SetPenThickness(float Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    // Belongs to the text on the background and not to the background fill, which is
    // BackgroundColor. The names are close, and a mix-up compiles because both have the same type.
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
    // The border needs three fields to be complete. For example, after setting only this colour,
    // BorderThickness() and BorderRadius() both still return -1.
    fw::TAlphaColor FBorderColor = 0;
    float FBorderThickness = -1.0f;
    float FBorderRadius = -1.0f;
};

// Nine colours and two floats, the largest set of colours in these groups. All nine have one type,
// so the compiler won't notice a getter that returns the wrong field; check the names with care
// when editing.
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
    // Returns 0 if only BorderColor was set. The class does not fall back to the ordinary border
    // colour by itself.
    fw::TAlphaColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor PlaceholderColor() const { return FPlaceholderColor; }
    void SetPlaceholderColor(fw::TAlphaColor Value);
    fw::TAlphaColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(fw::TAlphaColor Value);
    // Highlight and selection are separate values, so an item may need one, the other or both, and
    // the class sets no order between them.
    fw::TAlphaColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    // Don't divide by this or multiply a row count by it before checking it: with the starting
    // value, 10 rows would come to a height of -10.
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    // Fields are initialised in the order they are declared. All the values here are constants, so
    // reordering them does no harm to the starting state.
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

// Five colours and two floats. BackgroundColor, ButtonWidth and other names occur in further
// groups as well, so a property name identifies a value only together with its class.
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
    // Not derived from ButtonColor. Changing the button's colour alone may leave its text hard to
    // read, so themes should set the pair together.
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
    // The class info says nodefault for this width, so code that decides by the meta-object
    // whether a value is worth saving gets no number from there and must know about -1 itself.
    float FButtonWidth = -1.0f;
    float FCornerRadius = -1.0f;
};

// Colours come as two pairs, ordinary and selected, each with a text colour. A reader should take
// both colours from the same pair, because each can be 0 independently.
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
    // The body is empty because the in-class initialisers below already give each field its
    // starting value; a further constructor would get the same values without repeating them.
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
    // Const and free of side effects, as are the other getters, so reading a value never replaces
    // the starting marker with a computed one.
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
    // Chips that touch need a spacing of 0, which is why the marker is negative.
    float FSpacing = -1.0f;
};

// Three colours, a switch and a height. The switch concerns the valid state only; there is no
// matching one here for the error state.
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
    // Returns the colour whatever ShowValidState says, so the drawing code has to consult the
    // switch itself.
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
    // Three outcomes reach the reader: on, off and sbNotSet. Folding the last into off here would
    // hide that no choice was made.
    TQuarvelStyleBoolean FShowValidState = TQuarvelStyleBoolean::sbNotSet;
    float FEditHeight = -1.0f;
};

// Three colours and two sizes, with no switch, so 0 and -1 are the only markers a reader of this
// group meets.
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
    // Independent of TrackThickness. One may hold a real size while the other is still -1, so a
    // calculation using both has to check both first.
    float ThumbSize() const { return FThumbSize; }
    void SetThumbSize(float Value);
    float TrackThickness() const { return FTrackThickness; }
    void SetTrackThickness(float Value);

private:
    // Private, so outside code changes it through SetFillColor or the FillColor property, whose
    // WRITE entry names that same setter.
    fw::TAlphaColor FFillColor = 0;
    fw::TAlphaColor FTrackColor = 0;
    fw::TAlphaColor FLabelColor = 0;
    float FThumbSize = -1.0f;
    // Test with a comparison such as less than 0 instead of equality with -1. The setter puts no
    // floor under the value, so other negative numbers can be passed to it.
    float FTrackThickness = -1.0f;
};

} // namespace Quarvel
