/*
 * Holds style values for individual controls and publishes them through Qt's meta-object system,
 * so that they can be read and written by property name as well as by method. A value comes in
 * through a WRITE setter, rests in a private field and goes out through a getter that returns the
 * field as it is. There are two families: sets derived from TQuarvelStyleGroup hand their owner to
 * that base, while sets derived straight from fw::TPersistent keep the owner themselves and
 * declare their own Assign and Changed. The first family starts from the neutral values 0, -1.0f
 * and sbNotSet, whereas the panel and button colour sets start mostly from concrete ones.
 */
#pragma once
// The style groups of the buttons, badges, images, panels, callouts, cards and switches.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// The properties are declared as uint while the getters return fw::TAlphaColor, so the generated
// property code relies on the two types converting into each other. A Q_CLASSINFO entry belongs to
// its property only through the text after "default:". The compiler does not check that text, so
// renaming a property means renaming its entry by hand.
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
    // The owner goes on to the base class, and the fields take the values written at their
    // declarations. The default argument allows a set without an owner, and explicit keeps a
    // component pointer from turning into a style set unnoticed.
    explicit TQuarvelAdvancedRadioButtonStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    // A plain read without any fallback: an untouched set returns 0, and a caller that wants some
    // other colour in that case has to choose it itself.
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
    // Returns -1.0f until a size is stored, so a caller has to test for a negative result before
    // using it as a length.
    float CircleSize() const { return FCircleSize; }
    void SetCircleSize(float Value);
    float TextPadding() const { return FTextPadding; }
    void SetTextPadding(float Value);

private:
    // Colours start at 0, the same number their class info records. Storing 0 on purpose therefore
    // leaves a colour looking exactly like one that was never set.
    fw::TAlphaColor FCheckedColor = 0;
    fw::TAlphaColor FUncheckedColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FFocusRingColor = 0;
    fw::TAlphaColor FTextColor = 0;
    // Sizes start at -1.0f, which keeps 0.0f free as a real size: a set that holds 0.0f can be
    // told from an untouched one. The number is exact in binary floating point, so comparing
    // directly with -1.0f works. The class info says "nodefault" and not "0", since 0 is not the
    // starting value.
    float FCircleSize = -1.0f;
    float FTextPadding = -1.0f;
};

// BorderRadius and AutoRadius are kept side by side, and the getter of one does not look at the
// other. A set can hold a radius of 6.0f and an AutoRadius choice at once, so the code that reads
// both has to decide which one wins.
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
    // Returns the enum and not a bool because a bool has no room for sbNotSet. Callers should
    // compare with the named values and not treat the result as true or false.
    TQuarvelStyleBoolean AutoRadius() const { return FAutoRadius; }
    void SetAutoRadius(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBadgeColor = 0;
    fw::TAlphaColor FTextColor = 0;
    float FFontSize = -1.0f;
    float FBorderRadius = -1.0f;
    // The class info gives 0 as the default of this property, which agrees with this initialiser
    // only while sbNotSet has the numeric value 0. Reordering the enum or changing the starting
    // value means bringing the two back into line.
    TQuarvelStyleBoolean FAutoRadius = TQuarvelStyleBoolean::sbNotSet;
};

// The property type is written out as Quarvel::StyleEnums::TQuarvelStyleBoolean although the
// members use the short name, because moc records the type as text and does not resolve
// using-declarations. Shortening it would change the type name that the meta-object reports.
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

    // Visibility is held apart from the look of the border: a set may carry a colour and a
    // thickness of 2.0f while this still returns sbNotSet. Readers must not conclude from a stored
    // colour that the border is wanted.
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
    // 0.0f is a thickness that was stored, while -1.0f is what the field holds before that.
    // Testing for "not greater than zero" would merge the two cases.
    float FBorderThickness = -1.0f;
    float FCornerRadius = -1.0f;
};

// Holds measures and effects but no colours; those are in TQuarvelAdvancedButtonColors, a separate
// object with a different base class. None of the properties names a NOTIFY signal, so Qt bindings
// cannot follow a change, and code that caches these values has to learn of it in another way.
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
    // The starting -1.0f lies outside the usual opacity range of 0 to 1, so it cannot be mistaken
    // for a fully transparent 0.0f. It has to be filtered out before the result is used for
    // drawing.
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
    // The effects are stored one by one, so a choice for the ripple leaves the other three at
    // sbNotSet, and a reader can still apply its own preference to those. Treating sbNotSet as
    // "off" would lose that difference.
    TQuarvelStyleBoolean FShowFocusRing = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FRippleEffect = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FHoverEffect = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FDropShadow = TQuarvelStyleBoolean::sbNotSet;
};

// The measures are independent of each other: no field is derived from another, and CornerRadius
// is separate from CalloutTipRadius. Code that builds the outline must cope with any mixture,
// including some measures stored and others still at -1.0f.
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
    // The six floats share one starting value. With 12.0f stored in FCalloutWidth, for example,
    // the stroke thickness, the corner radius and the other three callout measures still read
    // -1.0f, so each one needs its own test.
    float FStrokeThickness = -1.0f;
    float FCornerRadius = -1.0f;
    float FCalloutWidth = -1.0f;
    float FCalloutLength = -1.0f;
    float FCalloutCurve = -1.0f;
    float FCalloutTipRadius = -1.0f;
};

// Names such as TextColor, BorderColor and CornerRadius recur in several of these classes, but
// each class registers its own in its own meta-object. Code that works by property name must look
// the name up on the object at hand, since one that exists here, such as TitleColor, may be absent
// from another set.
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
    // The button set publishes a similar choice under the name DropShadow, so code that goes
    // through all sets by property name has to ask for both names.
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

// Deriving straight from fw::TPersistent means that nothing of TQuarvelStyleGroup applies here,
// which is why the owner, Assign and Changed are declared again. A QObject cannot be copied with
// the equals sign, so Assign is the way to carry values from one set to another. The class info
// says "nodefault" throughout, so the starting values stand only in the field initialisers.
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
    // The owner is not passed to the base class; FOwner is the link that GetOwner reports.
    explicit TQuarvelAdvancedPanelStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    // The conversion compiles because a TComponent is itself a TPersistent. The result is null for
    // a set built without an owner, so code that walks up the chain of owners must stop there.
    fw::TPersistent* GetOwner() const override { return FOwner; }

    // Returned by value, so editing the result leaves the panel set as it was. To drop one corner,
    // change the copy and pass it to SetCorners.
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
    // Takes no argument, so it can say that something changed but not which property.
    void Changed();

    // A plain pointer that the set does not own: the class declares no destructor that would free
    // it.
    fw::TComponent* FOwner = nullptr;
    // Corners, type and radii start as a working whole: every corner selected, round, with 4.0f in
    // both directions. XRadius and YRadius are separate fields, so storing 8.0f in the first alone
    // gives corners of 8.0f by 4.0f.
    fw::TCorners FCorners = fw::AllCorners;
    fw::TCornerType FCornerType = fw::TCornerType::Round;
    // The panel has no "not set" state for its colours. 0xFFFFFFFF is an ordinary colour, and a
    // reader cannot tell whether it was chosen or simply left alone.
    fw::TAlphaColor FFillColor = 0xFFFFFFFF;
    float FFooterHeight = 30.0f;
    float FHeaderHeight = 40.0f;
    fw::TAlphaColor FStrokeColor = 0xFFD0D0D0;
    float FStrokeThickness = 1.0f;
    float FXRadius = 4.0f;
    float FYRadius = 4.0f;
};

// Combines the two conventions: the class info says "nodefault" as in the panel set, yet the
// fields start at 0, -1.0f and the not-set enum values as in the groups derived from
// TQuarvelStyleGroup. Whether something was set can therefore be judged only from the value, not
// from the class info.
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
    // A new set returns sssNotSet here, so a switch over the shapes needs a branch for it beside
    // the real shapes.
    TQuarvelStyleSwitchShape Shape() const { return FShape; }
    void SetShape(TQuarvelStyleSwitchShape Value);
    TQuarvelStyleBoolean ColourIndicator() const { return FColourIndicator; }
    void SetColourIndicator(TQuarvelStyleBoolean Value);
    float BarWidth() const { return FBarWidth; }
    void SetBarWidth(float Value);
    // The untouched value must not be added to another padding without a test: 8.0f plus the
    // starting -1.0f would give 7.0f and shrink the gap that this property is meant to widen.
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

// The colours for the normal, hovered and pressed states are stored separately, and none is
// computed from another. Storing a new BackgroundColor leaves HoverBackgroundColor and
// PressedBackgroundColor at their old values, so a new colour scheme has to supply all three.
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
    // Background and border start with the same 0xFF007BFF, so the two match at first. They are
    // not linked: after a new background is stored, the border keeps the old colour until it is
    // set as well.
    fw::TAlphaColor FBackgroundColor = 0xFF007BFF;
    fw::TAlphaColor FTextColor = 0xFFFFFFFF;
    fw::TAlphaColor FHoverBackgroundColor = 0xFF0056D2;
    fw::TAlphaColor FPressedBackgroundColor = 0xFF003D8F;
    fw::TAlphaColor FBorderColor = 0xFF007BFF;
    // The one colour of this set that starts at 0. A reader needs an answer for 0 here even if it
    // uses the neighbouring colours as they come.
    fw::TAlphaColor FGroupSelectedColour = 0;
};

} // namespace Quarvel
