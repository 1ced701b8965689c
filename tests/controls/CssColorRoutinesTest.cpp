// Colour, contrast and style-change routines at the head of the advanced button's module.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/Messages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarvel;
using enum TQuarvelButtonStyle;

namespace {

/// The contrast guidelines' definition, written out independently in double precision.
double ReferenceLuminance(fw::TAlphaColor Color)
{
    // The knee of 0.03928 lies at 10.02 on the 0 to 255 scale, so channel 10 takes the straight
    // line and channel 11 the power curve.
    const auto Lin = [](int C) {
        const double V = C / 255.0;
        return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
    };
    const fw::TAlphaColorRec R(Color);
    // The weights add up to 1, so white gives 1 and black 0. Alpha takes no part.
    return 0.2126 * Lin(R.R) + 0.7152 * Lin(R.G) + 0.0722 * Lin(R.B);
}

} // namespace

TEST(CssColorRoutinesTest, LuminanceFollowsTheFormula)
{
    const fw::TAlphaColor Colors[] = {
        0xFF000000, // 0
        0xFFFFFFFF, // 1
        0x00FFFFFF, // alpha is ignored
        0xFF0A0A0A, // channel 10: below the knee
        0xFF0B0B0B, // channel 11: above it
        0xFF007BFF,
        0xFFDC3545,
        0xFF808080,
        0xFF123456,
    };
    for (fw::TAlphaColor C : Colors)
        EXPECT_NEAR(RelativeLuminance(C), ReferenceLuminance(C), 1e-6) << std::hex << C;
    // Black is compared exactly: a channel of 0 goes through the linear branch, and 0 / 12.92
    // leaves no rounding error.
    EXPECT_EQ(RelativeLuminance(0xFF000000), 0.0f);
    EXPECT_FLOAT_EQ(RelativeLuminance(0xFFFFFFFF), 1.0f);
    // These two sit on either side of the knee, so a wrong threshold or a swapped branch shows up
    // here even where the weighted sums stay within the tolerance.
    EXPECT_FLOAT_EQ(LinearizeSRGBChannel(10), float(10 / 255.0 / 12.92));
    EXPECT_FLOAT_EQ(LinearizeSRGBChannel(11), float(std::pow((11 / 255.0 + 0.055) / 1.055, 2.4)));
}

TEST(CssColorRoutinesTest, ContrastRatioIsSymmetricFromOneToTwentyOne)
{
    // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(ContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0f, 1e-4);
    EXPECT_FLOAT_EQ(ContrastRatio(0xFF007BFF, 0xFF007BFF), 1.0f);
    const fw::TAlphaColor Pairs[][2]
        = { { 0xFF007BFF, 0xFFFFFFFF }, { 0xFF212529, 0xFFFFC107 }, { 0xFF777777, 0xFF000000 } };
    for (const auto& P : Pairs) {
        // Compared exactly, since swapping the arguments must lead to the same division: the
        // lighter colour goes on top whichever comes first.
        EXPECT_EQ(ContrastRatio(P[0], P[1]), ContrastRatio(P[1], P[0]));
        const double La = ReferenceLuminance(P[0]);
        const double Lb = ReferenceLuminance(P[1]);
        EXPECT_NEAR(ContrastRatio(P[0], P[1]), (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05), 1e-4);
    }
}

TEST(CssColorRoutinesTest, ContrastingTextColour)
{
    // The two greys pin the switch at one half of the plain channel value. Grey 0x80 has a
    // relative luminance of only about 0.216, so this choice cannot be replaced by a test of
    // RelativeLuminance against 0.5. Below alpha 128 the dark text is expected whatever the colour
    // channels hold.
    const struct {
        fw::TAlphaColor Background, Text;
    } Cases[] = {
        { 0x00000000, 0xFF212529 }, // unset
        { 0x7FFFFFFF, 0xFF212529 }, // alpha 127 counts as translucent
        { 0x80000000, 0xFFFFFFFF }, // alpha 128 counts as opaque: black gets white
        { 0xFFFFFFFF, 0xFF212529 },
        { 0xFF808080, 0xFF212529 }, // 128 / 255, just above one half
        { 0xFF7F7F7F, 0xFFFFFFFF }, // 127 / 255, below it
        { 0xFF007BFF, 0xFFFFFFFF },
        { 0xFFFFC107, 0xFF212529 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(GetContrastingTextColor(C.Background), C.Text) << std::hex << C.Background;
    // The alpha byte is replaced, not multiplied or blended, and the colour channels pass through
    // even when the old alpha was 0.
    EXPECT_EQ(ColorWithAlpha(0xFF2A3B4C, 0x80), 0x802A3B4Cu);
    EXPECT_EQ(ColorWithAlpha(0x002A3B4C, 0xFF), 0xFF2A3B4Cu);
}

TEST(CssColorRoutinesTest, ButtonPalette)
{
    const struct {
        TQuarvelButtonStyle Style;
        fw::TAlphaColor Color;
        bool Outline;
    } Cases[] = {
        { bsPrimary, 0xFF007BFF, false }, { bsSecondary, 0xFF6C757D, false }, { bsSuccess, 0xFF28A745, false },
        { bsDanger, 0xFFDC3545, false }, { bsWarning, 0xFFFFC107, false }, { bsInfo, 0xFF17A2B8, false },
        { bsLight, 0xFFF8F9FA, false }, { bsDark, 0xFF343A40, false },
        { bsLink, 0xFF007BFF, false }, // a link is no outline
        { bsOutlinePrimary, 0xFF007BFF, true }, // first outline
        { bsOutlineSecondary, 0xFF6C757D, true }, { bsOutlineSuccess, 0xFF28A745, true },
        { bsOutlineDanger, 0xFFDC3545, true }, { bsOutlineWarning, 0xFFFFC107, true },
        { bsOutlineInfo, 0xFF17A2B8, true }, { bsOutlineLight, 0xFFF8F9FA, true },
        { bsOutlineDark, 0xFF343A40, true }, // last outline
        { bsColorScheme, 0xFF007BFF, false }, // no controller: primary
        { bsCustomColour, 0xFF2A3B4C, false }, // the custom colour as given
    };
    // The custom colour is passed for every style, so a style that wrongly picked it up would fail
    // its own row.
    for (const auto& C : Cases) {
        EXPECT_EQ(GetButtonStyleColor(C.Style, nullptr, 0xFF2A3B4C), C.Color) << int(C.Style);
        EXPECT_EQ(IsOutlineButtonStyle(C.Style), C.Outline) << int(C.Style);
    }
    // The custom colour is 0 here, so the blue can only come from the fallback for unknown styles.
    EXPECT_EQ(GetButtonStyleColor(TQuarvelButtonStyle(40), nullptr, 0), 0xFF007BFFu); // outside the enumeration
}

TEST(CssColorRoutinesTest, StyleChangeConcernsTheControlsScene)
{
    // Loose has no parent and so no way to a scene, while OnForm reaches the form through its
    // parent. Other is a second scene that holds neither of them.
    fw::TControl Loose(nullptr);
    fw::TForm Form(nullptr);
    fw::TForm Other(nullptr);
    auto* OnForm = new fw::TControl(&Form);
    OnForm->SetParent(&Form);

    EXPECT_EQ(GetControlScene(&Loose), nullptr);
    // The form is cast so that both sides are compared as scene pointers.
    EXPECT_EQ(GetControlScene(OnForm), static_cast<fw::IScene*>(&Form));

    // The second argument names the scene whose style changed. Left out, the change counts for
    // controls on any form and on none.
    const fw::TStyleChangedMessage Everywhere(nullptr);
    const fw::TStyleChangedMessage ForForm(nullptr, &Form);
    const fw::TStyleChangedMessage ForOther(nullptr, &Other);
    const fw::TIdleMessage Idle;
    EXPECT_TRUE(IsStyleChangeForControl(&Loose, &Everywhere)); // no scene named: every control
    EXPECT_FALSE(IsStyleChangeForControl(&Loose, &ForForm)); // a loose control has no scene
    EXPECT_TRUE(IsStyleChangeForControl(OnForm, &ForForm));
    EXPECT_FALSE(IsStyleChangeForControl(OnForm, &ForOther));
    EXPECT_FALSE(IsStyleChangeForControl(OnForm, &Idle)); // not a style change
}
