// The style groups of the dialogs, toasts, action sheet, colour picker, skeletons and empty states:
// typed setters and assignment.

#include "core/Quarvel.StyleController.Groups.Dialogs.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// The helper is chosen by the kind of field: SetByteValue for three-way switches, SetIntegerValue
// for colours, SetSingleValue for floats and SetStringValue for text. The field itself is passed
// in, so the helper does the write and the setter should not assign the field as well.
void TQuarvelToastStyles::SetTranslucent(TQuarvelStyleBoolean Value)
{
    SetByteValue(FTranslucent, Value);
}

void TQuarvelToastStyles::SetCompactMode(TQuarvelStyleBoolean Value)
{
    SetByteValue(FCompactMode, Value);
}

void TQuarvelToastStyles::SetMaxWidth(float Value)
{
    SetSingleValue(FMaxWidth, Value);
}

// The full 32-bit value goes on, alpha included, so an overlay can be translucent through its
// colour alone.
void TQuarvelDialogStyles::SetOverlayColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOverlayColor, Value);
}

void TQuarvelDialogStyles::SetDialogBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDialogBackgroundColor, Value);
}

void TQuarvelDialogStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelDialogStyles::SetProgressColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FProgressColor, Value);
}

void TQuarvelDialogStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelActionSheetStyles::SetSheetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSheetBackgroundColor, Value);
}

void TQuarvelActionSheetStyles::SetSheetCornerRadius(float Value)
{
    SetSingleValue(FSheetCornerRadius, Value);
}

void TQuarvelActionSheetStyles::SetSheetPadding(float Value)
{
    SetSingleValue(FSheetPadding, Value);
}

void TQuarvelActionSheetStyles::SetContentSpacing(float Value)
{
    SetSingleValue(FContentSpacing, Value);
}

void TQuarvelActionSheetStyles::SetMaxWidth(float Value)
{
    SetSingleValue(FMaxWidth, Value);
}

void TQuarvelActionSheetStyles::SetCloseButtonHeight(float Value)
{
    SetSingleValue(FCloseButtonHeight, Value);
}

void TQuarvelActionSheetStyles::SetDimOpacity(float Value)
{
    // Caps the upper end only: 1.5 becomes 1.0, 0.4 stays 0.4, and a negative value such as -1
    // passes through unchanged. Both arguments of std::min must be float, so the literal needs its
    // f suffix to compile.
    SetSingleValue(FDimOpacity, std::min(Value, 1.0f));
}

void TQuarvelActionSheetStyles::SetAnimationDuration(float Value)
{
    // Unlike the dim opacity, the duration gets no limit here; zero and negative numbers reach the
    // helper as given.
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelColorPickerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelColorPickerStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelColorPickerStyles::SetSwatchSize(float Value)
{
    SetSingleValue(FSwatchSize, Value);
}

void TQuarvelColorPickerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelColorPickerStyles::SetSwatches(const QString& Value)
{
    // The text is neither parsed nor checked at this point, so a malformed list is not rejected
    // here, and an empty string takes the same path.
    SetStringValue(FSwatches, Value);
}

void TQuarvelSkeletonStyles::SetBoneColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBoneColor, Value);
}

void TQuarvelSkeletonStyles::SetShineColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FShineColor, Value);
}

void TQuarvelSkeletonStyles::SetCornerRadius(float Value)
{
    // Dialogs, the colour picker and skeletons each have a CornerRadius of their own, so setting
    // this one leaves the other two alone.
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelEmptyStateStyles::SetIconColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIconColor, Value);
}

void TQuarvelEmptyStateStyles::SetTitleColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTitleColor, Value);
}

void TQuarvelEmptyStateStyles::SetMessageColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FMessageColor, Value);
}

void TQuarvelDateTimeEditorStyles::SetButtonWidth(float Value)
{
    // No minimum width is enforced before the value is handed on.
    SetSingleValue(FButtonWidth, Value);
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.Dialogs.cpp"
