// The style groups of the form input controls: typed setters and assignment.

#include "core/Quarvel.StyleController.Groups.Input.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// Shows the pattern of the setters that follow: pass the private field and the new value to a
// shared helper, and do nothing else. The helper goes by the field's type, with SetIntegerValue
// for colours, SetSingleValue for floats and SetByteValue for style booleans. Assigning the field
// directly would bypass whatever the helper does besides storing.
void TQuarvelAdvancedRatingStyles::SetCoolColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCoolColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetMidColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FMidColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetHotColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHotColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

// The one setter here that alters its argument before handing it on.
void TQuarvelAdvancedRatingStyles::SetUnselectedOpacity(float Value)
{
    // Caps the opacity at 1 and sets no lower limit, so 1.4 becomes 1.0, 0.35 stays 0.35 and -1,
    // the field's starting value, passes through unchanged. A floor of 0 would turn that marker
    // into full transparency. NaN also passes through, because std::min returns its first argument
    // when the comparison is false.
    SetSingleValue(FUnselectedOpacity, std::min(Value, 1.0f));
}

void TQuarvelAdvancedRatingStyles::SetItemSpacing(float Value)
{
    SetSingleValue(FItemSpacing, Value);
}

// Takes the style boolean and not bool, so a caller can pass sbNotSet to ask for the starting
// state again.
void TQuarvelAdvancedRatingStyles::SetShowGradient(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowGradient, Value);
}

// Passing 0 hands on the same number the field starts with, so a colour of 0 can't serve as a
// distinct choice.
void TQuarvelOptionSelectorStyles::SetCustomIndicatorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCustomIndicatorColor, Value);
}

void TQuarvelOptionSelectorStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

void TQuarvelOptionSelectorStyles::SetSelectedFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedFontColor, Value);
}

// No range is applied, so a negative padding reaches the helper just as a positive one does.
void TQuarvelOptionSelectorStyles::SetItemPadding(float Value)
{
    SetSingleValue(FItemPadding, Value);
}

void TQuarvelOptionSelectorStyles::SetAnimated(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimated, Value);
}

// Works on its own field only. Setting a duration does not switch Animated on, so a caller who
// wants both has to call both setters.
void TQuarvelOptionSelectorStyles::SetAnimationDuration(float Value)
{
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelLetterSelectorStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

// Size and spacing go in one at a time, and neither setter checks the other, so their order is
// free.
void TQuarvelLetterSelectorStyles::SetButtonSize(float Value)
{
    SetSingleValue(FButtonSize, Value);
}

void TQuarvelLetterSelectorStyles::SetButtonSpacing(float Value)
{
    SetSingleValue(FButtonSpacing, Value);
}

void TQuarvelLetterSelectorStyles::SetHoverEnabled(TQuarvelStyleBoolean Value)
{
    SetByteValue(FHoverEnabled, Value);
}

void TQuarvelPassLockStyles::SetButtonFontSize(float Value)
{
    SetSingleValue(FButtonFontSize, Value);
}

// Leaves FButtonFontSize alone. A font size set earlier is still stored after automatic sizing is
// turned on, and which of the two wins is up to the code that reads them.
void TQuarvelPassLockStyles::SetAutoSizeButtonFont(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAutoSizeButtonFont, Value);
}

void TQuarvelSignatureCaptureStyles::SetPenColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPenColor, Value);
}

// Thickness is passed on unchecked: 0 and negative numbers get through, and -1 is the same number
// as the starting value.
void TQuarvelSignatureCaptureStyles::SetPenThickness(float Value)
{
    SetSingleValue(FPenThickness, Value);
}

void TQuarvelSignatureCaptureStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelSignatureCaptureStyles::SetBackgroundTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundTextColor, Value);
}

void TQuarvelSignatureCaptureStyles::SetBackgroundTextSize(float Value)
{
    SetSingleValue(FBackgroundTextSize, Value);
}

// Colour, thickness and radius of the border are three separate calls. Setting the colour alone
// leaves the other two at -1 if they were never set.
void TQuarvelSignatureCaptureStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelSignatureCaptureStyles::SetBorderThickness(float Value)
{
    SetSingleValue(FBorderThickness, Value);
}

void TQuarvelSignatureCaptureStyles::SetBorderRadius(float Value)
{
    SetSingleValue(FBorderRadius, Value);
}

void TQuarvelSearchComboBoxStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// Independent of SetBorderColor: neither call copies its colour to the other field, so a caller
// who wants the same border in both states sets it twice.
void TQuarvelSearchComboBoxStyles::SetFocusBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFocusBorderColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetPlaceholderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPlaceholderColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetDropDownColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDropDownColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetHighlightColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHighlightColor, Value);
}

// Changes the selection colour without adjusting SelectedTextColor. Keeping the pair readable
// together is left to the caller.
void TQuarvelSearchComboBoxStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetItemHeight(float Value)
{
    SetSingleValue(FItemHeight, Value);
}

void TQuarvelSearchComboBoxStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelNumericStepperStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelNumericStepperStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// FButtonColor is kept apart from FBackgroundColor, so recolouring the buttons leaves the body of
// the control unchanged.
void TQuarvelNumericStepperStyles::SetButtonColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FButtonColor, Value);
}

void TQuarvelNumericStepperStyles::SetButtonTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FButtonTextColor, Value);
}

void TQuarvelNumericStepperStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

void TQuarvelNumericStepperStyles::SetButtonWidth(float Value)
{
    SetSingleValue(FButtonWidth, Value);
}

void TQuarvelNumericStepperStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelChipsStyles::SetChipColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FChipColor, Value);
}

void TQuarvelChipsStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelChipsStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelChipsStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelChipsStyles::SetChipHeight(float Value)
{
    SetSingleValue(FChipHeight, Value);
}

// Accepts 0, which differs from the starting -1 and therefore counts as a spacing that was set.
void TQuarvelChipsStyles::SetSpacing(float Value)
{
    SetSingleValue(FSpacing, Value);
}

void TQuarvelValidatedEditStyles::SetErrorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FErrorColor, Value);
}

void TQuarvelValidatedEditStyles::SetValidColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FValidColor, Value);
}

void TQuarvelValidatedEditStyles::SetHelpTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHelpTextColor, Value);
}

// Stores the switch only; FValidColor keeps its value when the state is turned off and is there
// again when it is turned back on.
void TQuarvelValidatedEditStyles::SetShowValidState(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowValidState, Value);
}

void TQuarvelValidatedEditStyles::SetEditHeight(float Value)
{
    SetSingleValue(FEditHeight, Value);
}

void TQuarvelSliderStyles::SetFillColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFillColor, Value);
}

void TQuarvelSliderStyles::SetTrackColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTrackColor, Value);
}

void TQuarvelSliderStyles::SetLabelColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FLabelColor, Value);
}

// Not compared with FTrackThickness, so a thumb smaller than its track is accepted.
void TQuarvelSliderStyles::SetThumbSize(float Value)
{
    SetSingleValue(FThumbSize, Value);
}

void TQuarvelSliderStyles::SetTrackThickness(float Value)
{
    SetSingleValue(FTrackThickness, Value);
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.Input.cpp"
