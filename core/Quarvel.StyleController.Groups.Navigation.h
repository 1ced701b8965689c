/*
 * Keeps the look of four navigation controls in property objects that a style controller can own.
 * Three value types occur, and each has its own starting state: 0 for a colour, -1 for a size or
 * duration, and sbNotSet for a switch. Setters send a value through the matching helper of
 * TQuarvelStyleGroup, which drops repeats and notifies the owner after storing a change. Getters
 * do not replace a starting state with a usable value, so the code that draws the control has to
 * do so. Copying a whole group goes through the inherited Assign, property by property, and
 * therefore relies on the Q_PROPERTY lines.
 */
#pragma once
// The style groups of the navigation controls.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// The switch properties name their enum with its full namespace although the methods use the short
// form. Moc records the type as the text written here, and the qualified text is what lets Qt find
// the registered enum.
class TQuarvelTileListStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float ItemSpacing READ ItemSpacing WRITE SetItemSpacing)
    Q_CLASSINFO("default:ItemSpacing", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean FillLastLine READ FillLastLine WRITE SetFillLastLine)
    Q_CLASSINFO("default:FillLastLine", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean AnimateTiles READ AnimateTiles WRITE SetAnimateTiles)
    Q_CLASSINFO("default:AnimateTiles", "0")
public:
    // The group starts with nothing chosen. No argument sets a style value, so every setting has
    // to come through a setter or Assign.
    explicit TQuarvelTileListStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float Value);
    // Has more than two possible results. Compare it with an enumerator and treat sbNotSet as a
    // case of its own, not as a false value.
    TQuarvelStyleBoolean FillLastLine() const { return FFillLastLine; }
    void SetFillLastLine(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean AnimateTiles() const { return FAnimateTiles; }
    void SetAnimateTiles(TQuarvelStyleBoolean Value);

private:
    float FItemSpacing = -1.0f;
    // A plain bool could not record that no choice was made. Starting at sbNotSet lets the reader
    // tell an untouched switch from one deliberately turned off.
    TQuarvelStyleBoolean FFillLastLine = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FAnimateTiles = TQuarvelStyleBoolean::sbNotSet;
};

// The colours, the icon size and the animation settings are stored independently, and no setter
// alters a second field. Rules that join two of them belong in the code that reads the group.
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
    // Test for a negative value before starting a timer or dividing by the result: an unset
    // duration is returned as -1, and 0 is possible too.
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FSelectedColor = 0;
    fw::TAlphaColor FUnselectedColor = 0;
    fw::TAlphaColor FIndicatorColor = 0;
    // Starts outside the range of usable sizes, so that an icon size of 0 can still be stored as a
    // request.
    float FIconSize = -1.0f;
    TQuarvelStyleBoolean FShowLabels = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FAnimated = TQuarvelStyleBoolean::sbNotSet;
    float FAnimationDuration = -1.0f;
};

// Selected items have a background and a text colour of their own, so a theme that changes one
// usually has to set the other to keep the text readable.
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
    // A group made without an owner suits use as a plain value holder, for example to prepare
    // settings and then copy them into an owned group of this class with Assign.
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
    // Only a value of 0 or more, or -1, comes out of this for ordinary numbers, because the setter
    // replaces other negatives. A not-a-number value is the exception and is returned unchanged.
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

// One colour is kept for each step state, and one text colour serves them all. Which state a step
// is in is not stored here.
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
    // The raw size is returned without regard to the line thickness, so a caller that needs the
    // line to fit inside the circle must compare them itself.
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
    // The two sizes start at -1 independently. Giving a circle size does not give a line
    // thickness, so a reader has to test both.
    float FCircleSize = -1.0f;
    float FLineThickness = -1.0f;
};

} // namespace Quarvel
