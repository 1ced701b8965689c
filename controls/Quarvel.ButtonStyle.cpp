// The colour and contrast routines of the button-style palette.

#include "controls/Quarvel.ButtonStyle.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <cmath>

namespace Quarvel {

namespace {

constexpr fw::TAlphaColor PrimaryBlue = 0xFF007BFF;
constexpr fw::TAlphaColor NearBlack = 0xFF212529;
constexpr fw::TAlphaColor DarkStyleBackground = 0xFF2B3035;

// The style a control shows: its scene's own book first, then what the style manager makes
// active for that scene, then the manager's style for the control itself. The colours are read
// from that one style, not resource by resource along the manager's chain, so that a book
// without label text reads as having no colours instead of borrowing the application's.
fw::TFmxObject* FindControlStyle(const fw::TControl* Control)
{
    fw::IScene* Scene = GetControlScene(Control);
    if (fw::TStyleBook* Book = fw::TStyleManager::StyleBookOfScene(Scene))
        return Book->Style();
    if (Scene)
        if (fw::TFmxObject* Style = fw::TStyleManager::ActiveStyleForScene(Scene))
            return Style;
    return fw::TStyleManager::ActiveStyle(const_cast<fw::TControl*>(Control));
}

// A label's text part when the style has one, else a "text" resource anywhere in the style.
const fw::TText* FindStyleText(const fw::TFmxObject* Style)
{
    if (const fw::TFmxObject* Label = fw::FindStyleResource(Style, QStringLiteral("labelstyle")))
        if (auto* Text = dynamic_cast<const fw::TText*>(Label->FindStyleResource(QStringLiteral("text"))))
            return Text;
    return dynamic_cast<const fw::TText*>(fw::FindStyleResource(Style, QStringLiteral("text")));
}

// The style's background when it is a plain opaque colour; 0 for gradients, bitmaps, translucent
// fills or a missing resource, which cannot stand for one colour.
fw::TAlphaColor SolidStyleBackground(const fw::TFmxObject* Style)
{
    const auto* Shape
        = dynamic_cast<const fw::TShape*>(fw::FindStyleResource(Style, QStringLiteral("backgroundstyle")));
    if (!Shape || Shape->Fill()->Kind() != fw::TBrushKind::Solid)
        return 0;
    const fw::TAlphaColor Fill = Shape->Fill()->Color();
    return fw::TAlphaColorRec(Fill).A == 255 ? Fill : 0;
}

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
    Background = 0;
    Text = 0;
    const fw::TFmxObject* Style = FindControlStyle(Control);
    if (!Style)
        return false;
    if (const fw::TText* StyleText = FindStyleText(Style))
        Text = StyleText->FontColor();
    // Without a visible text colour there is nothing to pick a matching background for.
    if (Text == 0 || fw::TAlphaColorRec(Text).A == 0)
        return false;
    Background = SolidStyleBackground(Style);
    if (Background == 0) {
        // No usable background resource: guess one from the text, light behind dark text and a
        // dark grey behind light text.
        Background
            = GetContrastingTextColor(Text) == fw::TAlphaColors::White ? fw::TAlphaColors::White : DarkStyleBackground;
    }
    return true;
}

bool GetThemeColors(const fw::TControl* Control, bool FollowStyle, fw::TAlphaColor& Background, fw::TAlphaColor& Text)
{
    if (FollowStyle && GetPlatformStyleColors(Control, Background, Text))
        return true;
    Background = 0;
    Text = 0;
    return false;
}

fw::TAlphaColor GetHeaderItemTextColor(const fw::TControl* Control)
{
    try {
        fw::TFmxObject* Style = nullptr;
        if (fw::TStyleBook* Book = fw::TStyleManager::StyleBookOfScene(Control->Scene()))
            Style = Book->Style();
        if (!Style) {
            fw::TCommonCustomForm* Form = fw::Screen->ActiveForm();
            if (!Form)
                Form = fw::Application->MainForm();
            if (Form && Form->StyleBook())
                Style = Form->StyleBook()->Style();
        }
        if (!Style)
            Style = fw::TStyleManager::ActiveStyle(const_cast<fw::TControl*>(Control));
        if (const fw::TFmxObject* Header = fw::FindStyleResource(Style, QStringLiteral("headeritemstyle")))
            if (auto* T = dynamic_cast<const fw::TText*>(Header->FindStyleResource(QStringLiteral("text"))))
                return T->FontColor();
    } catch (const std::exception&) {
        // A style that cannot be searched has no colour to give.
    }
    return 0;
}

bool IsStyleChangeForControl(const fw::TControl* Control, const fw::TMessageBase* Message)
{
    const auto* Changed = dynamic_cast<const fw::TStyleChangedMessage*>(Message);
    if (!Changed)
        return false;
    if (!Changed->Scene())
        return true; // A change for every scene.
    fw::IScene* Scene = GetControlScene(Control);
    // Compare the objects behind the two interfaces, so that a scene reached through another
    // base of the same form still counts as that form.
    return Scene && dynamic_cast<const void*>(Scene) == dynamic_cast<const void*>(Changed->Scene());
}

bool IsOutlineButtonStyle(TQuarvelButtonStyle Style)
{
    return Style >= TQuarvelButtonStyle::bsOutlinePrimary && Style <= TQuarvelButtonStyle::bsOutlineDark;
}

namespace {

/// The colour of bsColorScheme: the controller's scheme picks a palette colour; gcsCustom asks
/// the controller's button resolver; no controller, gcsDefault and gcsPrimary give primary blue.
fw::TAlphaColor SchemeButtonColor(const TQuarvelStyleController* Controller)
{
    if (!Controller)
        return 0xFF007BFF;
    using enum TQuarvelGridColorScheme;
    switch (Controller->ColorScheme()) {
    case gcsSecondary:
        return 0xFF6C757D;
    case gcsSuccess:
        return 0xFF28A745;
    case gcsDanger:
        return 0xFFDC3545;
    case gcsWarning:
        return 0xFFFFC107;
    case gcsInfo:
        return 0xFF17A2B8;
    case gcsLight:
        return 0xFFF8F9FA;
    case gcsDark:
        return 0xFF343A40;
    case gcsCustom:
        return Controller->GetEffectiveButtonBackgroundColor();
    default:
        return 0xFF007BFF;
    }
}

} // namespace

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
        return SchemeButtonColor(Controller);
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

#include "moc_Quarvel.ButtonStyle.cpp"
