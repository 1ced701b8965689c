/*
 * Holds the colours and sizes for four kinds of control as Qt objects whose fields are published
 * as properties, so they can be reached by typed calls or by reflection. A new value enters
 * through a setter, passes the compare-and-store helpers of TQuarvelStyleGroup, and on a real
 * change is reported to the owner through Changed. The getters return the raw field, so a reader
 * must be ready for the starting values, 0 for colours and -1 for sizes. Field initialisers,
 * class-info defaults and the helpers' -1 rule depend on each other and have to be changed
 * together.
 */
#pragma once
// The style groups of the camera, media player, chat view and emoji picker.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// Q_OBJECT gives this class a meta-object of its own. The inherited Assign compares meta-objects
// to decide whether two groups have the same class, so a group class without the macro would pass
// for its base. A new field needs a Q_PROPERTY as well, or Assign will not see it.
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
    // The owner is passed on to the base, and Changed reports to it when it is a
    // TQuarvelStyleController. With the default nullptr the group still stores values, but no one
    // is told.
    explicit TQuarvelEmojiPickerStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    // Returns the stored colour as it is, including 0 on a group whose colour was never written.
    // No fallback colour is worked out here.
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
    // Can return -1, so check for a negative result before using it as a length in a layout sum.
    // With ten cells, an unchecked -1 would give a width of -10.
    float CellSize() const { return FCellSize; }
    void SetCellSize(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    // Zero matches the class-info default of the property. Writing 0 through the setter therefore
    // puts a colour back to its starting state.
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    // This must stay equal to the -1 that SetSingleValue stores for negative input. With another
    // starting number, clearing an untouched size would count as a change and send a needless
    // notification.
    float FCellSize = -1.0f;
    float FCornerRadius = -1.0f;
};

// Several property names also occur in the media player group, but the classes are unrelated
// siblings. Assign copies nothing between them, since it asks for the same meta-object and not for
// matching names.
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
    // Being explicit, this keeps a component pointer from turning silently into a style group in a
    // call that expects a group.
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
    // The class info says nodefault for this property and 0 for the colours: 0 is a valid radius,
    // so the unwritten state needs a value outside the valid range.
    float FCornerRadius = -1.0f;
};

// The property names are what reflection works with, so renaming one means changing the Q_PROPERTY
// line and the matching default entry together. Code that looks the property up by its old text
// would not fail to compile.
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
    // The initialisers run before any setter can be called, so a new group has defined values
    // without sending a notification while it is being built.
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBarColor = 0;
    fw::TAlphaColor FControlColor = 0;
    fw::TAlphaColor FTextColor = 0;
    fw::TAlphaColor FAccentColor = 0;
    float FCornerRadius = -1.0f;
};

// Incoming and outgoing messages have separate bubble and text colours, while the accent colour
// and the bubble radius are single values for the whole view.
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
    // A result of 0 means that square corners were asked for; -1 means that no radius was given. A
    // test such as "greater than zero" would merge the two cases.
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

} // namespace Quarvel
