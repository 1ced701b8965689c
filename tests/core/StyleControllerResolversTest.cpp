// The controller's resolvers over the colour schemes, and the older sets' starting values.

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using enum TQuarvelGridColorScheme;

TEST(StyleControllerResolversTest, FreshControllerReadsTheLightScheme)
{
    TQuarvelStyleController C;
    EXPECT_EQ(C.ColorScheme(), gcsLight);
    EXPECT_EQ(C.GetEffectiveButtonBackgroundColor(), 0xFFF8F9FAu);
    EXPECT_EQ(C.GetEffectiveButtonTextColor(), 0xFF212529u);
    // The button background darkened: its red 0xF8, 248, x 0.925 = 229.4 gives 0xE5.
    EXPECT_EQ(C.GetEffectiveButtonHoverBackgroundColor(), 0xFFE5E6E7u);
    EXPECT_EQ(C.GetEffectiveProgressBarProgressColor(), 0xFFADB5BDu);
    EXPECT_EQ(C.GetEffectivePanelFillColor(), 0xFFFFFFFFu);
    EXPECT_EQ(C.GetEffectiveSwitchOnColor(), 0xFFF8F9FAu);
    EXPECT_EQ(C.GetEffectiveSwitchOffColor(), 0xFFCCCCCCu);
    EXPECT_EQ(C.GetEffectiveDialogBackgroundColor(0xFF123456), 0xFF123456u);
    EXPECT_EQ(C.GetEffectivePanelHeaderHeight(), 40.0f);
    EXPECT_EQ(C.GetEffectivePanelFooterHeight(), 30.0f);
    EXPECT_EQ(C.GetEffectiveLayoutEvenRowColor(), 0u);
    EXPECT_EQ(C.GetEffectivePanelCorners(), fw::AllCorners);
}

TEST(StyleControllerResolversTest, ButtonDarkeningRoundsHalvesToEven)
{
    // Both shades scale each colour channel of the button background and keep the alpha.
    // gcsDefault starts from 0xFF007BFF: green 123 x 0.925 = 113.8 gives 114, 0x72, for hover, and
    // 123 x 0.85 = 104.55 gives 105, 0x69, for pressed. The gcsLight blue separates rounding
    // halves to even from rounding them up, which would give 213, 0xD5.
    const struct {
        TQuarvelGridColorScheme Scheme;
        fw::TAlphaColor Hover, Pressed;
    } Cases[] = {
        { gcsDefault, 0xFF0072EC, 0xFF0069D9 },
        { gcsLight, 0xFFE5E6E7, 0xFFD3D4D4 }, // blue 250 x 0.85 = 212.5 rounds to 212
        { gcsDanger, 0xFFCC3140, 0xFFBB2D3B },
    };
    for (const auto& Case : Cases) {
        TQuarvelStyleController C;
        C.SetColorScheme(Case.Scheme);
        EXPECT_EQ(C.GetEffectiveButtonHoverBackgroundColor(), Case.Hover) << int(Case.Scheme);
        EXPECT_EQ(C.GetEffectiveButtonPressedBackgroundColor(), Case.Pressed) << int(Case.Scheme);
        // In these schemes the border takes the background undarkened.
        EXPECT_EQ(C.GetEffectiveButtonBorderColor(), C.GetEffectiveButtonBackgroundColor());
    }
}

TEST(StyleControllerResolversTest, SchemeTable)
{
    const struct {
        TQuarvelGridColorScheme Scheme;
        // Track is the progress bar's background and Indicator belongs to the progress circle. A
        // HeaderBackground of 0 marks a row whose header and font are not compared.
        fw::TAlphaColor HeaderBackground, Font, Selected, PanelStroke, Track, Indicator, SwitchText;
    } Cases[] = {
        { gcsDefault, 0xFFE9ECEF, 0xFF212529, 0xFFADD8E6, 0xFFD0D0D0, 0xFFE9ECEF, 0xFF003D8F, 0xFF495057 },
        { gcsPrimary, 0xFF0D6EFD, 0xFF084298, 0xFFADD8E6, 0xFF0000FF, 0xFFE3F2FD, 0xFF003D8F, 0xFFFFFFFF },
        { gcsSuccess, 0xFF198754, 0xFF0F5132, 0xFF90EE90, 0xFF008000, 0xFFE8F5E8, 0xFF155724, 0xFFFFFFFF },
        { gcsWarning, 0xFFFFC107, 0xFF664D03, 0xFFFFFFE0, 0xFFFFA500, 0xFFFFFDE7, 0xFFAD7700, 0xFF000000 },
        { gcsInfo, 0xFF0DCAF0, 0xFF055160, 0xFFE0FFFF, 0xFF00FFFF, 0xFFE0F7FA, 0xFF0F5C6B, 0xFF000000 },
        { gcsDark, 0, 0, 0xFFA9A9A9, 0xFF696969, 0xFFF8F9FA, 0xFF000000, 0xFFFFFFFF },
        // gcsCustom: the unpublished grid set's starting values and the sets' own values
        { gcsCustom, 0xFFD3D3D3, 0xFF000000, 0xFFADD8E6, 0xFFD0D0D0, 0xFFE9ECEF, 0xFF003D8F, 0xFF000000 },
    };
    for (const auto& Case : Cases) {
        // A new controller for each row keeps one scheme's state out of the next; the scheme
        // number is streamed so that a failure names its row.
        TQuarvelStyleController C;
        C.SetColorScheme(Case.Scheme);
        if (Case.HeaderBackground != 0) { // gcsDark's grid header comes from the shared routine
            EXPECT_EQ(C.GetEffectiveHeaderBackgroundColor(), Case.HeaderBackground) << int(Case.Scheme);
            EXPECT_EQ(C.GetEffectiveFontColor(), Case.Font) << int(Case.Scheme);
        }
        EXPECT_EQ(C.GetEffectiveSelectedRowColor(), Case.Selected) << int(Case.Scheme);
        EXPECT_EQ(C.GetEffectivePanelStrokeColor(), Case.PanelStroke) << int(Case.Scheme);
        EXPECT_EQ(C.GetEffectiveProgressBarBackgroundColor(), Case.Track) << int(Case.Scheme);
        EXPECT_EQ(C.GetEffectiveProgressCircleIndicatorColor(), Case.Indicator) << int(Case.Scheme);
        EXPECT_EQ(C.GetEffectiveSwitchTextColor(), Case.SwitchText) << int(Case.Scheme);
    }
}

// The resolvers weigh a set value against the scheme in different ways, so each block sets a value
// and checks whether the scheme still shows through.
TEST(StyleControllerResolversTest, SetValuesWinWhereTheRuleSaysSo)
{
    TQuarvelStyleController C;
    C.SetColorScheme(gcsPrimary);
    C.AdvancedPanelStyles()->SetFillColor(0xFF101010);
    EXPECT_EQ(C.GetEffectivePanelFillColor(), 0xFF101010u); // any other fill wins under every scheme
    // Writing white cannot be told from leaving the fill alone, so it brings the scheme's colour
    // back.
    C.AdvancedPanelStyles()->SetFillColor(0xFFFFFFFF);
    EXPECT_EQ(C.GetEffectivePanelFillColor(), 0xFFF0F8FFu); // the starting white gives the pastel

    C.AdvancedProgressBarStyles()->SetBackgroundColor(0xFF101010);
    EXPECT_EQ(C.GetEffectiveProgressBarBackgroundColor(), 0xFFE3F2FDu); // only gcsCustom reads it

    C.SetColorScheme(gcsDark);
    // White is the scheme's answer while the text colour is not set; after that the same resolver
    // returns the set's value.
    EXPECT_EQ(C.GetEffectiveProgressBarTextColor(), 0xFFFFFFFFu);
    C.AdvancedProgressBarStyles()->SetTextColor(0xFF00FF00);
    EXPECT_EQ(C.GetEffectiveProgressBarTextColor(), 0xFF00FF00u);

    C.AdvancedSwitchColors()->SetOffColor(0xFF222222);
    EXPECT_EQ(C.GetEffectiveSwitchOffColor(), 0xFF222222u);

    C.SetColorScheme(gcsCustom);
    EXPECT_EQ(C.GetEffectiveButtonHoverBackgroundColor(), 0xFF0056D2u); // the set's, not darkened
    EXPECT_EQ(C.GetEffectiveSwitchOnColor(), 0xFF007BFFu);
    // The 0xFF101010 written under gcsPrimary was kept all along and shows once gcsCustom reads
    // it.
    EXPECT_EQ(C.GetEffectiveProgressBarBackgroundColor(), 0xFF101010u);
}

TEST(StyleControllerResolversTest, DialogRule)
{
    TQuarvelStyleController C;
    const fw::TAlphaColor Own = 0xFF445566;
    EXPECT_EQ(C.GetEffectiveDialogOverlayColor(Own), Own); // outside gcsDark: the caller's own

    // Under gcsDark a value in DialogStyles comes first, then the dark value, and the caller's own
    // only where there is neither.
    C.SetColorScheme(gcsDark);
    // Black at alpha 0xB3, 179 of 255 or about 70 percent, so what lies under the overlay still
    // shows through.
    EXPECT_EQ(C.GetEffectiveDialogOverlayColor(Own), 0xB3000000u);
    EXPECT_EQ(C.GetEffectiveDialogBackgroundColor(Own), 0xFF2B3035u);
    EXPECT_EQ(C.GetEffectiveDialogTextColor(Own), 0xFFF1F3F5u);
    EXPECT_EQ(C.GetEffectiveDialogProgressColor(Own), Own); // no dark value

    C.DialogStyles()->SetTextColor(0xFF010203);
    EXPECT_EQ(C.GetEffectiveDialogTextColor(Own), 0xFF010203u);

    EXPECT_EQ(C.GetEffectiveDialogCornerRadius(9.0f), 9.0f); // -1: not set
    // Zero is a usable radius, square corners, so it cannot double as the mark for not set; a
    // negative number does that.
    C.DialogStyles()->SetCornerRadius(0.0f);
    EXPECT_EQ(C.GetEffectiveDialogCornerRadius(9.0f), 0.0f); // 0 is a set value
}

TEST(StyleControllerResolversTest, OlderSetsAssignSameClassOnly)
{
    TQuarvelStyleController C;
    int Walks = 0;
    C.SetOnStyleChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Walks; }));
    TQuarvelAdvancedSwitchColors Source;
    Source.SetBarWidth(-7.0f);
    EXPECT_EQ(Source.BarWidth(), -1.0f); // the two switch sizes turn negatives into -1
    Source.SetShape(TQuarvelStyleSwitchShape::sssSquare);
    Source.SetOnColor(0xFF00AA00);
    C.SetAdvancedSwitchColors(&Source);
    // Only real changes notify. The shape and the on colour differ, while the -7 became -1, which
    // the controller's set already holds, so two walks result and not three.
    EXPECT_EQ(Walks, 2);
    EXPECT_EQ(C.AdvancedSwitchColors()->Shape(), TQuarvelStyleSwitchShape::sssSquare);

    TQuarvelAdvancedPanelStyles Panel;
    Panel.SetStrokeThickness(-3.0f); // stored unchanged in an older set
    EXPECT_EQ(Panel.StrokeThickness(), -3.0f);
    // Both sets belong to one controller, yet their classes differ, and Assign refuses that.
    EXPECT_THROW(C.AdvancedPanelStyles()->Assign(C.LayoutColors()), fw::EConvertError);
}

TEST(StyleControllerResolversTest, ColorSchemeButtonStyleFollowsTheController)
{
    const struct {
        TQuarvelGridColorScheme Scheme;
        fw::TAlphaColor Color;
    } Cases[] = {
        { gcsDefault, 0xFF007BFF }, { gcsPrimary, 0xFF007BFF }, { gcsSuccess, 0xFF28A745 }, { gcsLight, 0xFFF8F9FA },
        { gcsDark, 0xFF343A40 }, { gcsCustom, 0xFF0A0B0C }, // the controller's button resolver, which reads the set
    };
    for (const auto& Case : Cases) {
        TQuarvelStyleController C;
        // Set in every case, but only gcsCustom reads it; the other rows show the scheme's colour
        // ignoring it.
        C.AdvancedButtonColors()->SetBackgroundColor(0xFF0A0B0C);
        C.SetColorScheme(Case.Scheme);
        EXPECT_EQ(GetButtonStyleColor(TQuarvelButtonStyle::bsColorScheme, &C, 0), Case.Color) << int(Case.Scheme);
    }
}
