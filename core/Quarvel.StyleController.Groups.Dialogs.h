/*
 * Holds the look of several popup and placeholder controls as Qt objects, one class per control,
 * each derived from the shared style group base. Every colour starts at 0, every float at -1 and
 * every style boolean at sbNotSet, so a new group holds only starting values. Q_PROPERTY makes
 * each value readable and writable by name through Qt's meta-object system, and Q_CLASSINFO keeps
 * a default for it as text, except for Swatches. Getters return the private field as it stands, so
 * callers meet the starting values too and have to handle them.
 */
#pragma once
// The style groups of the dialogs, toasts, action sheet, colour picker, skeletons and empty states.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// Carries a single measurement. Its class info says nodefault instead of a number, so the starting
// -1 can't be learned from the meta-object; it shows only in the field initialiser.
class TQuarvelDateTimeEditorStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_CLASSINFO("default:ButtonWidth", "nodefault")
public:
    // Being explicit, the constructor doesn't let a bare component pointer turn silently into a
    // style group. A call without arguments hands the base a null owner.
    explicit TQuarvelDateTimeEditorStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    float ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(float Value);

private:
    // A width can't sensibly be negative, so -1 stays distinct from a width of 0 that was set on
    // purpose. Layout code has to test for it before using the number.
    float FButtonWidth = -1.0f;
};

// Two style booleans and one width. The booleans are an enum and not bool because they need a
// further state, sbNotSet, beside on and off.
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

    // Compare the result with the enum's named values. Treating it as a plain yes or no would lose
    // the sbNotSet case, which is what a new group returns.
    TQuarvelStyleBoolean Translucent() const { return FTranslucent; }
    void SetTranslucent(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean CompactMode() const { return FCompactMode; }
    void SetCompactMode(TQuarvelStyleBoolean Value);
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);

private:
    // The Q_PROPERTY lines spell this type with its full namespace, while the fields use the short
    // name. Qt's moc records the property type as written text, so the two spellings shouldn't be
    // made alike by shortening the property.
    TQuarvelStyleBoolean FTranslucent = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FCompactMode = TQuarvelStyleBoolean::sbNotSet;
    float FMaxWidth = -1.0f;
};

// Four colours and a corner radius. The properties are declared as uint while the accessors use
// fw::TAlphaColor, so the colour type must stay convertible to and from uint for the generated
// property code to compile.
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
    // Returns -1 until a radius is set, whereas 0 is an ordinary value meaning square corners.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    // A stored 0 equals the starting value, so this field alone can't tell a colour that was never
    // set from one that was set to 0.
    fw::TAlphaColor FOverlayColor = 0;
    fw::TAlphaColor FDialogBackgroundColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FProgressColor = 0;
    float FCornerRadius = -1.0f;
};

// One colour and seven floats, which makes the float marker matter most here: a new sheet group
// returns -1 for its padding, spacing, sizes, opacity and duration alike.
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
    // Separate from the MaxWidth of the toast group. The two classes share a property name but no
    // storage, so setting one leaves the other as it was.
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
    // The starting -1 lies outside the usual opacity range of 0 to 1. It must be replaced before
    // the number is used for drawing, while 0 is a real choice that gives no dimming.
    float FDimOpacity = -1.0f;
    float FAnimationDuration = -1.0f;
};

// Mixes colours, sizes and one string. Swatches is the only property of this class without a
// default entry in the class info, so a lookup by that key finds nothing for it.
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
    // Returns a reference to the member and not a copy. It is valid only while this group lives,
    // and a later change to the field shows through it, so copy the string if it must outlast
    // either.
    const QString& Swatches() const { return FSwatches; }
    void SetSwatches(const QString& Value);

private:
    fw::TAlphaColor FAccentColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    float FSwatchSize = -1.0f;
    float FCornerRadius = -1.0f;
    // Needs no initialiser, since QString's own constructor leaves it null, for which isEmpty() is
    // true.
    QString FSwatches;
};

// Two colours and a radius. They are stored independently, so a group can have BoneColor set while
// ShineColor is still 0, and a reader has to check each one by itself.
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

// Colours only, so 0 is the one starting value a reader of this group has to handle.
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
    // In-class initialisers run after the base constructor, so code in that constructor must not
    // count on these values being in place yet.
    fw::TAlphaColor FIconColor = 0;
    fw::TAlphaColor FTitleColor = 0;
    fw::TAlphaColor FMessageColor = 0;
};

} // namespace Quarvel
