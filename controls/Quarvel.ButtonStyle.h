#pragma once
// The button-style palette that almost every component names, its sizes and layouts, and the
// colour and contrast routines that turn a style into colours. Nothing here depends on the
// advanced button itself, so components that only colour themselves include this alone.

#include "framework/Types.h"

#include <QObject>

#include <cstdint>

namespace fw {
class TControl;
class TMessageBase;
class IScene;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

// A published property of this type names it Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle,
// so that moc links the namespace's meta-object and the streams know the names.
inline namespace AdvancedButtonEnums {
Q_NAMESPACE

/// The palette names shared by every accent colour; the outline variants take the colour of
/// their solid style.
enum class TQuarvelButtonStyle : uint8_t {
    bsPrimary,
    bsSecondary,
    bsSuccess,
    bsDanger,
    bsWarning,
    bsInfo,
    bsLight,
    bsDark,
    bsLink,
    bsOutlinePrimary,
    bsOutlineSecondary,
    bsOutlineSuccess,
    bsOutlineDanger,
    bsOutlineWarning,
    bsOutlineInfo,
    bsOutlineLight,
    bsOutlineDark,
    bsColorScheme,
    bsCustomColour
};
Q_ENUM_NS(TQuarvelButtonStyle)

/// The four sizes; the first three hold intrinsic heights of 32, 40 and 48, bsManual follows its
/// content.
enum class TQuarvelButtonSize : uint8_t { bsSmall, bsDefault, bsLarge, bsManual };
Q_ENUM_NS(TQuarvelButtonSize)

enum class TQuarvelButtonLayout : uint8_t { blTextOnly, blImageOnly, blImageAndText };
Q_ENUM_NS(TQuarvelButtonLayout)

/// How a selected group member shows its selection besides the marquee.
enum class TQuarvelSelectedIndicatorType : uint8_t { siMarquee, siImage };
Q_ENUM_NS(TQuarvelSelectedIndicatorType)

/// A button's place in a joined group bar, left to right.
enum class TQuarvelGroupPosition : uint8_t { gpNone, gpFirst, gpMiddle, gpLast };
Q_ENUM_NS(TQuarvelGroupPosition)

} // namespace AdvancedButtonEnums

// ---------------------------------------------------------------- colour and contrast routines

/// One sRGB channel (0 to 255) in linear light.
float LinearizeSRGBChannel(uint8_t Channel);
/// Relative luminance, 0 (black) to 1 (white); alpha is ignored.
float RelativeLuminance(fw::TAlphaColor Color);
/// Contrast ratio of two colours, 1 to 21, in either argument order.
float ContrastRatio(fw::TAlphaColor A, fw::TAlphaColor B);
/// The control's scene, else its root's object when that is a scene, else nullptr.
fw::IScene* GetControlScene(const fw::TControl* Control);
/// Text and background colours of the style the control shows (its scene's style book, else the
/// style manager's style for the scene, else the application's style). False when there is no
/// style (both 0) or its text colour is invisible (the background stays 0); the background is
/// guessed from the text when the style's "backgroundstyle" is not one opaque colour.
bool GetPlatformStyleColors(const fw::TControl* Control, fw::TAlphaColor& Background, fw::TAlphaColor& Text);
/// The theme colours of a control with a FollowStyle switch: the style's colours while it is on
/// and GetPlatformStyleColors finds them (true), else both 0, which leaves the control's own.
bool GetThemeColors(const fw::TControl* Control, bool FollowStyle, fw::TAlphaColor& Background, fw::TAlphaColor& Text);
/// The text colour of the "headeritemstyle" resource in the style the control shows (its scene's
/// style book, else the active or main form's, else the style manager's active style); 0 when
/// there is none or the style cannot be searched.
fw::TAlphaColor GetHeaderItemTextColor(const fw::TControl* Control);
/// Whether a framework message is a style change that concerns the control: one naming no scene,
/// or one naming the control's own scene.
bool IsStyleChangeForControl(const fw::TControl* Control, const fw::TMessageBase* Message);
/// The colour of a palette style; bsColorScheme follows the controller's scheme, bsCustomColour
/// gives CustomColor unchanged.
fw::TAlphaColor GetButtonStyleColor(
    TQuarvelButtonStyle Style, const TQuarvelStyleController* Controller, fw::TAlphaColor CustomColor);
bool IsOutlineButtonStyle(TQuarvelButtonStyle Style);
/// Near black ($FF212529) for light, unset or translucent backgrounds, else white.
fw::TAlphaColor GetContrastingTextColor(fw::TAlphaColor Background);
/// The colour with its alpha byte replaced.
fw::TAlphaColor ColorWithAlpha(fw::TAlphaColor Color, uint8_t Alpha);

} // namespace Quarvel
