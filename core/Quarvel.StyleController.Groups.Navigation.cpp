// The style groups of the navigation controls: typed setters and assignment.

#include "core/Quarvel.StyleController.Groups.Navigation.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// Spacing of 0 is stored as a real choice, so tiles may touch; a negative spacing is stored as -1
// and cannot be used to make tiles overlap.
void TQuarvelTileListStyles::SetItemSpacing(float Value)
{
    SetSingleValue(FItemSpacing, Value);
}

// SetByteValue compares and stores the enum as given. Passing sbNotSet withdraws an earlier
// choice, which counts as a change if one had been made.
void TQuarvelTileListStyles::SetFillLastLine(TQuarvelStyleBoolean Value)
{
    SetByteValue(FFillLastLine, Value);
}

void TQuarvelTileListStyles::SetAnimateTiles(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimateTiles, Value);
}

void TQuarvelTabBarStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelTabBarStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// Selected and unselected colours are not checked against each other, so equal values are accepted
// even though the two states then look alike in colour.
void TQuarvelTabBarStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelTabBarStyles::SetUnselectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FUnselectedColor, Value);
}

void TQuarvelTabBarStyles::SetIndicatorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIndicatorColor, Value);
}

void TQuarvelTabBarStyles::SetIconSize(float Value)
{
    SetSingleValue(FIconSize, Value);
}

void TQuarvelTabBarStyles::SetShowLabels(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowLabels, Value);
}

// Switching animation on or off leaves FAnimationDuration alone, so a duration set earlier is
// still there when animation is turned on again.
void TQuarvelTabBarStyles::SetAnimated(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimated, Value);
}

// A duration of 0 is kept apart from the -1 of an unset one. The setter neither checks nor
// converts a unit, so writer and reader must agree on it.
void TQuarvelTabBarStyles::SetAnimationDuration(float Value)
{
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelNavMenuStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelNavMenuStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelNavMenuStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelNavMenuStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

// The height is not raised to fit the icon size; an item height of 10 with an icon size of 24 is
// stored without complaint.
void TQuarvelNavMenuStyles::SetItemHeight(float Value)
{
    SetSingleValue(FItemHeight, Value);
}

void TQuarvelNavMenuStyles::SetIconSize(float Value)
{
    SetSingleValue(FIconSize, Value);
}

void TQuarvelStepperStyles::SetActiveColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FActiveColor, Value);
}

void TQuarvelStepperStyles::SetDoneColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDoneColor, Value);
}

void TQuarvelStepperStyles::SetPendingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPendingColor, Value);
}

// Recolouring several step states sends one notification for each colour that really differs;
// three new colours and one equal one give three.
void TQuarvelStepperStyles::SetErrorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FErrorColor, Value);
}

void TQuarvelStepperStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelStepperStyles::SetCircleSize(float Value)
{
    SetSingleValue(FCircleSize, Value);
}

// Fractions are kept, so a thickness of 0.5 stays 0.5 and is not rounded to a whole unit.
void TQuarvelStepperStyles::SetLineThickness(float Value)
{
    SetSingleValue(FLineThickness, Value);
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.Navigation.cpp"
