// The controller's resolvers: each mixes a set's value, the colour scheme and fixed palettes.

#include "core/Quarvel.StyleController.h"

#include "framework/SysUtils.h"

#include <algorithm>
#include <iterator>

namespace Quarvel {

namespace {

using enum TQuarvelGridColorScheme;

/// One row per scheme from gcsDefault to gcsDark; gcsCustom takes the set values instead.
struct TGridColumns {
    // Colours are 0xAARRGGBB, and every column has the same type, so the rows below depend on this
    // member order: swapping two members still compiles but hands their colours to each other's
    // resolvers.
    fw::TAlphaColor Border, AlternateRow, SelectedRow, Hover, PanelFill, PanelStroke;
};
// Rows are found by the scheme's numeric value, so they have to stay in the order of the
// enumeration. Header and plain background and font colours are absent because GridSchemeColors
// supplies them.
constexpr TGridColumns GridPalette[] = {
    { 0xFF808080, 0xFFD3D3D3, 0xFFADD8E6, 0xFFE0FFFF, 0xFFFFFFFF, 0xFFD0D0D0 }, // gcsDefault
    { 0xFF808080, 0xFFD3D3D3, 0xFFADD8E6, 0xFFE0FFFF, 0xFFF0F8FF, 0xFF0000FF }, // gcsPrimary
    { 0xFF808080, 0xFFD3D3D3, 0xFFADD8E6, 0xFFE0FFFF, 0xFFD3D3D3, 0xFF808080 }, // gcsSecondary
    { 0xFF808080, 0xFFD3D3D3, 0xFF90EE90, 0xFFE0FFFF, 0xFFF0FFF0, 0xFF008000 }, // gcsSuccess
    { 0xFF808080, 0xFFD3D3D3, 0xFFFFB6C1, 0xFFE0FFFF, 0xFFFFE4E1, 0xFFFF0000 }, // gcsDanger
    { 0xFF808080, 0xFFD3D3D3, 0xFFFFFFE0, 0xFFE0FFFF, 0xFFFFFFE0, 0xFFFFA500 }, // gcsWarning
    { 0xFF808080, 0xFFD3D3D3, 0xFFE0FFFF, 0xFFE0FFFF, 0xFFF0FFFF, 0xFF00FFFF }, // gcsInfo
    { 0xFFD3D3D3, 0xFFF5F5F5, 0xFFADD8E6, 0xFFFFFFE0, 0xFFFFFFFF, 0xFFD0D0D0 }, // gcsLight
    { 0xFF696969, 0xFF696969, 0xFFA9A9A9, 0xFFC0C0C0, 0xFF2F4F4F, 0xFF696969 }, // gcsDark
};

// Accent colours for progress bars, rings, buttons and switches. Two columns serve two families at
// once: Progress colours both the bar and the ring, and Accent is both the button background and
// the switch's "on" colour, so an edit there shows in both.
struct TAccentColumns {
    fw::TAlphaColor BarTrack, Progress, RingTrack, Indicator, RingText, Accent, ButtonText, SwitchText;
};
// Must keep exactly as many rows as GridPalette, in the same order: Row checks its index against
// GridPalette alone, and the result is used here without a further check.
constexpr TAccentColumns AccentPalette[] = {
    { 0xFFE9ECEF, 0xFF0056D2, 0xFFE9ECEF, 0xFF003D8F, 0xFF000000, 0xFF007BFF, 0xFFFFFFFF, 0xFF495057 }, // gcsDefault
    { 0xFFE3F2FD, 0xFF0056D2, 0xFFE3F2FD, 0xFF003D8F, 0xFF0056D2, 0xFF007BFF, 0xFFFFFFFF, 0xFFFFFFFF }, // gcsPrimary
    { 0xFFF5F5F5, 0xFF5A6268, 0xFFE9ECEF, 0xFF3C4247, 0xFF5A6268, 0xFF6C757D, 0xFFFFFFFF, 0xFFFFFFFF }, // gcsSecondary
    { 0xFFE8F5E8, 0xFF1E7E34, 0xFFD4EDDA, 0xFF155724, 0xFF1E7E34, 0xFF28A745, 0xFFFFFFFF, 0xFFFFFFFF }, // gcsSuccess
    { 0xFFFDEDED, 0xFFC82333, 0xFFF8D7DA, 0xFF9A1B26, 0xFFC82333, 0xFFDC3545, 0xFFFFFFFF, 0xFFFFFFFF }, // gcsDanger
    { 0xFFFFFDE7, 0xFFE0A800, 0xFFFFF3CD, 0xFFAD7700, 0xFFE0A800, 0xFFFFC107, 0xFF212529, 0xFF000000 }, // gcsWarning
    { 0xFFE0F7FA, 0xFF138496, 0xFFD1ECF1, 0xFF0F5C6B, 0xFF138496, 0xFF17A2B8, 0xFFFFFFFF, 0xFF000000 }, // gcsInfo
    { 0xFFFAFAFA, 0xFFADB5BD, 0xFFF8F9FA, 0xFF868E96, 0xFF495057, 0xFFF8F9FA, 0xFF212529, 0xFF495057 }, // gcsLight
    { 0xFFF8F9FA, 0xFF212529, 0xFF495057, 0xFF000000, 0xFFF8F9FA, 0xFF343A40, 0xFFFFFFFF, 0xFFFFFFFF }, // gcsDark
};

// Switch fallbacks under gcsCustom, used while the set's own colour is 0. They are not simply the
// gcsDefault row: the text here is black, where that row has 0xFF495057.
constexpr fw::TAlphaColor CustomSwitchText = 0xFF000000;
constexpr fw::TAlphaColor CustomSwitchAccent = 0xFF007BFF;

/// The palette row of a scheme other than gcsCustom; a value outside the enumeration reads as
/// gcsDefault rather than past the table.
qsizetype Row(TQuarvelGridColorScheme Scheme)
{
    // With nine rows, gcsDark gives index 8 and is kept, while an index of 9 or more becomes 0,
    // the gcsDefault row.
    const auto Index = qsizetype(Scheme);
    return Index < qsizetype(std::size(GridPalette)) ? Index : 0;
}

/// Multiplies red, green and blue by Factor, halves going to the even neighbour; keeps alpha.
/// Factors are doubles so that 250 x 0.85 is exactly 212.5 and rounds to 212.
fw::TAlphaColor StyleControllerDarken(fw::TAlphaColor Color, double Factor)
{
    // Zero is the "not set" mark in the switch and dialog sets, and it comes back unchanged.
    if (Color == 0)
        return 0;
    // Takes one colour byte down to the low bits, scales it and puts it back in place. The clamp
    // comes before the shift because a result above 255, from a factor over 1, would otherwise
    // spill into the next channel.
    auto Channel = [&](int Shift) {
        const auto Value = fw::Round(double((Color >> Shift) & 0xFF) * Factor);
        return fw::TAlphaColor(std::clamp<int64_t>(Value, 0, 255)) << Shift;
    };
    // For 0xFF007BFF and 0.925, red stays 0, green 123 becomes 113.775 and rounds to 114, and blue
    // 255 becomes 235.875 and rounds to 236, giving 0xFF0072EC.
    return (Color & 0xFF000000) | Channel(16) | Channel(8) | Channel(0);
}

// Picks a dialog colour in order of precedence: the set's value, then the dark scheme's colour,
// then the dialog's own AOwn. gcsCustom has no branch of its own, so an unset value there ends at
// AOwn as well.
fw::TAlphaColor DialogColor(
    fw::TAlphaColor Value, fw::TAlphaColor Dark, TQuarvelGridColorScheme Scheme, fw::TAlphaColor AOwn)
{
    if (Value != 0)
        return Value;
    // A Dark of 0 means the colour has no dark variant, and the dialog's own colour is kept even
    // under gcsDark.
    if (Scheme == gcsDark && Dark != 0)
        return Dark;
    return AOwn;
}

struct TGridSchemeColors {
    // Starting at 0 keeps each member defined even if the lookup leaves it unwritten.
    fw::TAlphaColor HeaderBackground = 0, HeaderFont = 0, Background = 0, Font = 0;
};

// Wraps the four-output lookup so that a resolver can pick one colour by name. All four are
// fetched on each call, and nothing is cached.
TGridSchemeColors GridSchemeColors(TQuarvelGridColorScheme Scheme)
{
    TGridSchemeColors C;
    // The four arguments share one type, so their order is not checked by the compiler; it has to
    // match the lookup's parameters.
    GetGridColorSchemeColors(Scheme, C.HeaderBackground, C.HeaderFont, C.Background, C.Font);
    return C;
}

} // namespace

// ---------------------------------------------------------------- grid

fw::TAlphaColor TQuarvelStyleController::GetEffectiveHeaderBackgroundColor() const
{
    // Under gcsCustom the grid resolvers return what the set holds as it stands, with no fallback
    // to a scheme colour. Under the other schemes the set is not consulted, so values stored in it
    // show only after a switch to gcsCustom.
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->HeaderBackgroundColor();
    return GridSchemeColors(FColorScheme).HeaderBackground;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveHeaderFontColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->HeaderFontColor();
    return GridSchemeColors(FColorScheme).HeaderFont;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveBackgroundColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->BackgroundColor();
    return GridSchemeColors(FColorScheme).Background;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveFontColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->FontColor();
    return GridSchemeColors(FColorScheme).Font;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveBorderColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->BorderColor();
    // Unlike the four resolvers above, this one and the three after it read the local table, so a
    // scheme's grid look is split between GridPalette and GetGridColorSchemeColors; a new scheme
    // needs both.
    return GridPalette[Row(FColorScheme)].Border;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveAlternateRowColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->AlternateRowColor();
    return GridPalette[Row(FColorScheme)].AlternateRow;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveSelectedRowColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->SelectedRowColor();
    return GridPalette[Row(FColorScheme)].SelectedRow;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveHoverColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedGridColors->HoverColor();
    return GridPalette[Row(FColorScheme)].Hover;
}

// ---------------------------------------------------------------- panels

fw::TAlphaColor TQuarvelStyleController::GetEffectivePanelFillColor() const
{
    // The scheme's pastel shows only while the set still holds its starting white.
    const fw::TAlphaColor Value = FAdvancedPanelStyles->FillColor();
    if (FColorScheme == gcsCustom || Value != 0xFFFFFFFF)
        return Value;
    return GridPalette[Row(FColorScheme)].PanelFill;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectivePanelStrokeColor() const
{
    // Same rule as the fill, with 0xFFD0D0D0 as the starting value: under gcsPrimary that value
    // yields 0xFF0000FF, while a stored 0xFF123456 is returned as it is. The literal has to match
    // the set's starting stroke, or the scheme colour would not show.
    const fw::TAlphaColor Value = FAdvancedPanelStyles->StrokeColor();
    if (FColorScheme == gcsCustom || Value != 0xFFD0D0D0)
        return Value;
    return GridPalette[Row(FColorScheme)].PanelStroke;
}

// ---------------------------------------------------------------- progress bar and ring

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressBarBackgroundColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressBarStyles->BackgroundColor();
    // The bar's track and the ring's track are separate columns: under gcsDark the bar gets
    // 0xFFF8F9FA and the ring 0xFF495057.
    return AccentPalette[Row(FColorScheme)].BarTrack;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressBarProgressColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressBarStyles->ProgressColor();
    return AccentPalette[Row(FColorScheme)].Progress;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressBarTextColor() const
{
    // Black counts as "untouched" here, so another colour in the set wins under every scheme.
    // Black itself turns white under gcsDark and stays black under the rest.
    const fw::TAlphaColor Value = FAdvancedProgressBarStyles->TextColor();
    if (FColorScheme == gcsCustom || Value != 0xFF000000)
        return Value;
    return FColorScheme == gcsDark ? 0xFFFFFFFF : 0xFF000000;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressCircleProgressColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressCircleStyles->ProgressColor();
    return AccentPalette[Row(FColorScheme)].Progress;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressCircleUnusedColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressCircleStyles->UnusedColor();
    return AccentPalette[Row(FColorScheme)].RingTrack;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressCircleIndicatorColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressCircleStyles->IndicatorColor();
    return AccentPalette[Row(FColorScheme)].Indicator;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveProgressCircleTextColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedProgressCircleStyles->TextColor();
    return AccentPalette[Row(FColorScheme)].RingText;
}

// ---------------------------------------------------------------- buttons

fw::TAlphaColor TQuarvelStyleController::GetEffectiveButtonBackgroundColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedButtonColors->BackgroundColor();
    // This colour is also the base of the hover, pressed and border colours, so a change to the
    // Accent column moves all four.
    return AccentPalette[Row(FColorScheme)].Accent;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveButtonTextColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedButtonColors->TextColor();
    return AccentPalette[Row(FColorScheme)].ButtonText;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveButtonHoverBackgroundColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedButtonColors->HoverBackgroundColor();
    // Derived instead of tabulated, so it follows the scheme's accent. Under gcsCustom no
    // darkening takes place: the hover colour comes from the set directly.
    return StyleControllerDarken(GetEffectiveButtonBackgroundColor(), 0.925);
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveButtonPressedBackgroundColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedButtonColors->PressedBackgroundColor();
    // Darkened from the normal background, not from the hover colour, so the two factors do not
    // multiply: 0xFF007BFF becomes 0xFF0069D9, with green 104.55 rounded to 105 and blue 216.75 to
    // 217.
    return StyleControllerDarken(GetEffectiveButtonBackgroundColor(), 0.85);
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveButtonBorderColor() const
{
    if (FColorScheme == gcsCustom)
        return FAdvancedButtonColors->BorderColor();
    // Matches the normal background, so the border does not follow the hover or pressed shade.
    return GetEffectiveButtonBackgroundColor();
}

// ---------------------------------------------------------------- switches

fw::TAlphaColor TQuarvelStyleController::GetEffectiveSwitchOnColor() const
{
    // Switches reverse the button rule: a nonzero value in the set wins under every scheme, and
    // the scheme only fills in for 0. Fully transparent black is 0 too and therefore reads as not
    // set.
    if (const fw::TAlphaColor Value = FAdvancedSwitchColors->OnColor())
        return Value;
    // gcsCustom has to be caught before the lookup, since the palette holds no row for it.
    return FColorScheme == gcsCustom ? CustomSwitchAccent : AccentPalette[Row(FColorScheme)].Accent;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveSwitchOffColor() const
{
    if (const fw::TAlphaColor Value = FAdvancedSwitchColors->OffColor())
        return Value;
    // The "off" and thumb fallbacks are the same for every scheme, gcsCustom and gcsDark included.
    return 0xFFCCCCCC;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveSwitchThumbColor() const
{
    if (const fw::TAlphaColor Value = FAdvancedSwitchColors->ThumbColor())
        return Value;
    return 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveSwitchTextColor() const
{
    if (const fw::TAlphaColor Value = FAdvancedSwitchColors->TextColor())
        return Value;
    return FColorScheme == gcsCustom ? CustomSwitchText : AccentPalette[Row(FColorScheme)].SwitchText;
}

// ---------------------------------------------------------------- dialogs

fw::TAlphaColor TQuarvelStyleController::GetEffectiveDialogOverlayColor(fw::TAlphaColor AOwn) const
{
    // The dark overlay is black with alpha 0xB3, 179 of 255 or about 70 percent opaque, so the
    // content behind still shows through.
    return DialogColor(FDialogStyles->OverlayColor(), 0xB3000000, FColorScheme, AOwn);
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveDialogBackgroundColor(fw::TAlphaColor AOwn) const
{
    return DialogColor(FDialogStyles->DialogBackgroundColor(), 0xFF2B3035, FColorScheme, AOwn);
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveDialogTextColor(fw::TAlphaColor AOwn) const
{
    return DialogColor(FDialogStyles->TextColor(), 0xFFF1F3F5, FColorScheme, AOwn);
}

fw::TAlphaColor TQuarvelStyleController::GetEffectiveDialogProgressColor(fw::TAlphaColor AOwn) const
{
    // Passing 0 for the dark colour leaves just two sources, the set and the dialog's own colour,
    // whatever the scheme.
    return DialogColor(FDialogStyles->ProgressColor(), 0, FColorScheme, AOwn);
}

float TQuarvelStyleController::GetEffectiveDialogCornerRadius(float AOwn) const
{
    const float Value = FDialogStyles->CornerRadius();
    // A negative radius means "not set". Zero cannot play that part as it does for colours,
    // because it is a valid request for square corners.
    return Value >= 0.0f ? Value : AOwn;
}

} // namespace Quarvel
