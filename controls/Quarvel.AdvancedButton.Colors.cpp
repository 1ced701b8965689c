// The colour and contrast routines at the head of the advanced button's module.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Controls.h"
#include "framework/Messages.h"

#include <cmath>

namespace Quarvel {

namespace {

constexpr fw::TAlphaColor PrimaryBlue = 0xFF007BFF;
constexpr fw::TAlphaColor NearBlack = 0xFF212529;

} // namespace

float LinearizeSRGBChannel(uint8_t Channel)
{
    // The knee and exponent of the contrast guidelines' luminance formula, which uses 0.03928
    // where the sRGB standard has 0.04045; no 8-bit channel lies between the two.
    const double V = double(float(double(Channel) / 255.0));
    if (V <= 0.03928)
        return float(V / 12.92);
    return float(std::pow((V + 0.055) / 1.055, 2.4));
}

float RelativeLuminance(fw::TAlphaColor Color)
{
    const fw::TAlphaColorRec C(Color);
    return float(
        0.2126 * LinearizeSRGBChannel(C.R) + 0.7152 * LinearizeSRGBChannel(C.G) + 0.0722 * LinearizeSRGBChannel(C.B));
}

float ContrastRatio(fw::TAlphaColor A, fw::TAlphaColor B)
{
    const double La = RelativeLuminance(A);
    const double Lb = RelativeLuminance(B);
    return float((std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05));
}

fw::IScene* GetControlScene(const fw::TControl* Control)
{
    if (!Control)
        return nullptr;
    if (fw::IScene* Own = Control->Scene())
        return Own;
    if (fw::IRoot* Root = Control->Root())
        return dynamic_cast<fw::IScene*>(Root->GetObject());
    return nullptr;
}

bool GetPlatformStyleColors(const fw::TControl* Control, fw::TAlphaColor& Background, fw::TAlphaColor& Text)
{
    (void)Control;
    Background = 0;
    Text = 0;
    // FIXME: the framework has no style books, style manager or style resources ("labelstyle",
    // "text", "backgroundstyle") yet, so no style is ever active; read them here once they exist.
    return false;
}

bool IsStyleChangeForControl(const fw::TControl* Control, const fw::TMessageBase* Message)
{
    const auto* Changed = dynamic_cast<const fw::TStyleChangedMessage*>(Message);
    if (!Changed)
        return false;
    if (!Changed->Scene())
        return true; // A change for every scene.
    fw::IScene* Scene = GetControlScene(Control);
    return Scene && Scene == Changed->Scene();
}

bool IsOutlineButtonStyle(TQuarvelButtonStyle Style)
{
    return Style >= TQuarvelButtonStyle::bsOutlinePrimary && Style <= TQuarvelButtonStyle::bsOutlineDark;
}

fw::TAlphaColor GetButtonStyleColor(
    TQuarvelButtonStyle Style, const TQuarvelStyleController* Controller, fw::TAlphaColor CustomColor)
{
    using enum TQuarvelButtonStyle;
    switch (Style) {
    case bsPrimary:
    case bsLink:
    case bsOutlinePrimary:
        return PrimaryBlue;
    case bsSecondary:
    case bsOutlineSecondary:
        return 0xFF6C757D;
    case bsSuccess:
    case bsOutlineSuccess:
        return 0xFF28A745;
    case bsDanger:
    case bsOutlineDanger:
        return 0xFFDC3545;
    case bsWarning:
    case bsOutlineWarning:
        return 0xFFFFC107;
    case bsInfo:
    case bsOutlineInfo:
        return 0xFF17A2B8;
    case bsLight:
    case bsOutlineLight:
        return 0xFFF8F9FA;
    case bsDark:
    case bsOutlineDark:
        return 0xFF343A40;
    case bsColorScheme:
        // FIXME: with a controller, its ColorScheme picks the colour (gcsCustom its
        // GetEffectiveButtonBackgroundColor); TQuarvelStyleController does not exist yet, so every
        // controller reads as missing, which gives primary blue.
        (void)Controller;
        return PrimaryBlue;
    case bsCustomColour:
        return CustomColor;
    }
    return PrimaryBlue;
}

fw::TAlphaColor GetContrastingTextColor(fw::TAlphaColor Background)
{
    const fw::TAlphaColorRec C(Background);
    if (Background == 0 || C.A < 128)
        return NearBlack;
    // A quick perceived brightness on the raw bytes, not the linearised luminance.
    const double Brightness = (0.2126 * C.R + 0.7152 * C.G + 0.0722 * C.B) / 255.0;
    return Brightness > 0.5 ? NearBlack : fw::TAlphaColors::White;
}

fw::TAlphaColor ColorWithAlpha(fw::TAlphaColor Color, uint8_t Alpha)
{
    return (fw::TAlphaColor(Alpha) << 24) | (Color & 0x00FFFFFF);
}

} // namespace Quarvel
