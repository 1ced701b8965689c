// The style groups of the camera, media player, chat view and emoji picker: typed setters and
// assignment.

#include "core/Quarvel.StyleController.Groups.Media.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// Like the other colour setters here, this hands its own field by reference to SetIntegerValue,
// which stores a differing value and then runs Changed. A direct write to the field would leave
// the owning controller unaware of the new colour.
void TQuarvelEmojiPickerStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelEmojiPickerStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelEmojiPickerStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelEmojiPickerStyles::SetHoverColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHoverColor, Value);
}

void TQuarvelEmojiPickerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

// SetSingleValue folds a negative size to -1, the value the field starts with, so SetCellSize(-5)
// on a new group changes nothing and notifies nobody. Zero is kept as a real size.
void TQuarvelEmojiPickerStyles::SetCellSize(float Value)
{
    SetSingleValue(FCellSize, Value);
}

void TQuarvelEmojiPickerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelCameraStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelCameraStyles::SetControlColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FControlColor, Value);
}

void TQuarvelCameraStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelCameraStyles::SetGuideColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FGuideColor, Value);
}

void TQuarvelCameraStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelCameraStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

// No upper limit is applied: 500 is stored as 500, and a radius too large for the control is left
// for the code that reads it.
void TQuarvelCameraStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelMediaPlayerStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelMediaPlayerStyles::SetBarColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBarColor, Value);
}

void TQuarvelMediaPlayerStyles::SetControlColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FControlColor, Value);
}

void TQuarvelMediaPlayerStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelMediaPlayerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

// Setting 8 twice notifies once, because the second call finds the field already equal to 8 and
// returns before Changed.
void TQuarvelMediaPlayerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelChatViewStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

// The bubble colour and its text colour are separate fields. Changing both sends two
// notifications, and during the first one the text colour still has its old value, so a listener
// can briefly see a mixed pair.
void TQuarvelChatViewStyles::SetIncomingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIncomingColor, Value);
}

void TQuarvelChatViewStyles::SetIncomingTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIncomingTextColor, Value);
}

void TQuarvelChatViewStyles::SetOutgoingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOutgoingColor, Value);
}

void TQuarvelChatViewStyles::SetOutgoingTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOutgoingTextColor, Value);
}

void TQuarvelChatViewStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

// Passing -1 gives up an earlier radius. From 12 this stores -1 and notifies; a second -1 does
// neither.
void TQuarvelChatViewStyles::SetBubbleRadius(float Value)
{
    SetSingleValue(FBubbleRadius, Value);
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.Media.cpp"
