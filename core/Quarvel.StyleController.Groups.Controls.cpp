// The style groups of the buttons, badges, images, panels, callouts, cards and switches: typed
// setters and assignment.

#include "core/Quarvel.StyleController.Groups.Controls.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// The colour setters of this group hand their field by reference to SetIntegerValue, which ignores
// an equal value and otherwise stores first and notifies after. Writing a field directly would
// leave the controller unaware of the change.
void TQuarvelAdvancedRadioButtonStyles::SetCheckedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCheckedColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetUncheckedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FUncheckedColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetHoverColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHoverColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetFocusRingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFocusRingColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

// Goes through the rule for numbers: a negative size is held as -1, not set, while 0 is kept as a
// real size.
void TQuarvelAdvancedRadioButtonStyles::SetCircleSize(float Value)
{
    SetSingleValue(FCircleSize, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetTextPadding(float Value)
{
    SetSingleValue(FTextPadding, Value);
}

// Writing 0 takes the colour back to not set, and that counts as a change like any other when a
// colour was there before.
void TQuarvelBadgeStyles::SetBadgeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBadgeColor, Value);
}

void TQuarvelBadgeStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

// From 12, a value of -3 is stored as -1 and notifies; a following -8 also becomes -1, equals the
// field and stays silent.
void TQuarvelBadgeStyles::SetFontSize(float Value)
{
    SetSingleValue(FFontSize, Value);
}

void TQuarvelBadgeStyles::SetBorderRadius(float Value)
{
    SetSingleValue(FBorderRadius, Value);
}

// sbFalse and sbNotSet are different values, so going from one to the other notifies: the first
// asks for the flag to be off, the second leaves the component's own choice.
void TQuarvelBadgeStyles::SetAutoRadius(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAutoRadius, Value);
}

void TQuarvelAdvancedImageStyles::SetBorderVisible(TQuarvelStyleBoolean Value)
{
    SetByteValue(FBorderVisible, Value);
}

void TQuarvelAdvancedImageStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// A thickness of 0 is a set value; only a negative one means not set.
void TQuarvelAdvancedImageStyles::SetBorderThickness(float Value)
{
    SetSingleValue(FBorderThickness, Value);
}

void TQuarvelAdvancedImageStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelAdvancedButtonStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelAdvancedButtonStyles::SetDisabledOpacity(float Value)
{
    // Caps the top here and leaves the bottom to SetSingleValue: 1.5 becomes 1, 0.4 stays, and
    // -0.2 passes the cap and is then held as -1. Value has to be the first argument, because
    // std::min returns its first argument when the comparison fails, so a not-a-number value is
    // passed on rather than turned into 1.
    SetSingleValue(FDisabledOpacity, std::min(Value, 1.0f));
}

void TQuarvelAdvancedButtonStyles::SetMinimumHeight(float Value)
{
    SetSingleValue(FMinimumHeight, Value);
}

// The flags of this group take the three-state type, not bool, so that not set can be told from an
// explicit off.
void TQuarvelAdvancedButtonStyles::SetShowFocusRing(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowFocusRing, Value);
}

void TQuarvelAdvancedButtonStyles::SetRippleEffect(TQuarvelStyleBoolean Value)
{
    SetByteValue(FRippleEffect, Value);
}

void TQuarvelAdvancedButtonStyles::SetHoverEffect(TQuarvelStyleBoolean Value)
{
    SetByteValue(FHoverEffect, Value);
}

void TQuarvelAdvancedButtonStyles::SetDropShadow(TQuarvelStyleBoolean Value)
{
    SetByteValue(FDropShadow, Value);
}

void TQuarvelCalloutStyles::SetFillColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFillColor, Value);
}

void TQuarvelCalloutStyles::SetStrokeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FStrokeColor, Value);
}

// The callout's measures share the number rule, so each can be unset on its own with a negative
// value, without touching the others.
void TQuarvelCalloutStyles::SetStrokeThickness(float Value)
{
    SetSingleValue(FStrokeThickness, Value);
}

void TQuarvelCalloutStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelCalloutStyles::SetCalloutWidth(float Value)
{
    SetSingleValue(FCalloutWidth, Value);
}

void TQuarvelCalloutStyles::SetCalloutLength(float Value)
{
    SetSingleValue(FCalloutLength, Value);
}

void TQuarvelCalloutStyles::SetCalloutCurve(float Value)
{
    SetSingleValue(FCalloutCurve, Value);
}

void TQuarvelCalloutStyles::SetCalloutTipRadius(float Value)
{
    SetSingleValue(FCalloutTipRadius, Value);
}

// Each card colour notifies by itself; setting four new colours runs the controller's notification
// four times.
void TQuarvelCardStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelCardStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelCardStyles::SetTitleColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTitleColor, Value);
}

void TQuarvelCardStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelCardStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelCardStyles::SetContentPadding(float Value)
{
    SetSingleValue(FContentPadding, Value);
}

void TQuarvelCardStyles::SetShadow(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShadow, Value);
}

// The corner set is left out of the copy, so after an assignment this object still has the Corners
// it had before.
void TQuarvelAdvancedPanelStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedPanelStyles::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedPanelStyles::SetCorners(fw::TCorners Value)
{
    // The whole set is compared, so adding or removing a single corner is a change.
    if (FCorners == Value)
        return;
    FCorners = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetCornerType(fw::TCornerType Value)
{
    if (FCornerType == Value)
        return;
    FCornerType = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetFillColor(fw::TAlphaColor Value)
{
    if (FFillColor == Value)
        return;
    FFillColor = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetFooterHeight(float Value)
{
    // The panel's numbers are compared and stored as given, without the folding to -1 that
    // SetSingleValue does. Writing -5 and then -7 keeps -7 and notifies both times, so code that
    // reads this value must not test for exactly -1.
    if (FFooterHeight == Value)
        return;
    FFooterHeight = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetHeaderHeight(float Value)
{
    if (FHeaderHeight == Value)
        return;
    FHeaderHeight = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetStrokeColor(fw::TAlphaColor Value)
{
    if (FStrokeColor == Value)
        return;
    FStrokeColor = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetStrokeThickness(float Value)
{
    if (FStrokeThickness == Value)
        return;
    FStrokeThickness = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetXRadius(float Value)
{
    // The two radii are independent: setting X leaves Y as it was, and giving both a new value
    // notifies twice.
    if (FXRadius == Value)
        return;
    FXRadius = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetYRadius(float Value)
{
    if (FYRadius == Value)
        return;
    FYRadius = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::Assign(fw::TPersistent* Source)
{
    // A source of another class, or none, is handed on before any setter has run, so the switch
    // colours are still unchanged at that point.
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedSwitchColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedSwitchColors::SetOnColor(fw::TAlphaColor Value)
{
    // The comparison keeps repeated writes of one colour from reaching the controller.
    if (FOnColor == Value)
        return;
    FOnColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetOffColor(fw::TAlphaColor Value)
{
    if (FOffColor == Value)
        return;
    FOffColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetThumbColor(fw::TAlphaColor Value)
{
    if (FThumbColor == Value)
        return;
    FThumbColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

// The shape has an enumeration of its own, with sssNotSet as its neutral state, so the helper for
// three-state flags does not fit and the comparison is written out.
void TQuarvelAdvancedSwitchColors::SetShape(TQuarvelStyleSwitchShape Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetColourIndicator(TQuarvelStyleBoolean Value)
{
    if (FColourIndicator == Value)
        return;
    FColourIndicator = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetBarWidth(float Value)
{
    // Folding must come before the comparison. With the field at -1, a value of -4 becomes -1 and
    // is dropped; compared first, it would look like a change and notify.
    if (Value < 0.0f)
        Value = -1.0f;
    if (FBarWidth == Value)
        return;
    FBarWidth = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetTextPaddingExtra(float Value)
{
    // Same rule as the bar width: 0 asks for no extra padding, a negative number means not set.
    if (Value < 0.0f)
        Value = -1.0f;
    if (FTextPaddingExtra == Value)
        return;
    FTextPaddingExtra = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::Assign(fw::TPersistent* Source)
{
    // Copying goes through the setters below, so the controller hears once for each colour that
    // differs and not at all when the two sets are equal.
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedButtonColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedButtonColors::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetHoverBackgroundColor(fw::TAlphaColor Value)
{
    // The normal, hover and pressed backgrounds are stored separately; changing one does not
    // derive or adjust the others.
    if (FHoverBackgroundColor == Value)
        return;
    FHoverBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetPressedBackgroundColor(fw::TAlphaColor Value)
{
    if (FPressedBackgroundColor == Value)
        return;
    FPressedBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetGroupSelectedColour(fw::TAlphaColor Value)
{
    if (FGroupSelectedColour == Value)
        return;
    // Stored before Changed runs, as in the other setters, so a controller that reads the colour
    // while being notified gets the new one.
    FGroupSelectedColour = Value;
    Changed();
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.Controls.cpp"
