// The activity indicator: classes over properties, the custom colour, the style mapping, and the
// three drawings still and turning on the clock.

#include "dialogs/Quarvel.AniIndicator.h"

#include "../PixelProbe.h"
#include "core/Quarvel.Types.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarvel;
using S = TQuarvelAniIndicatorStyle;
using C = TQuarvelAniIndicatorColor;

namespace {

struct TAniIndicatorFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 400, 400);
    }

    TQuarvelAniIndicator* NewIndicator(float Side = 64)
    {
        auto* A = new TQuarvelAniIndicator(Root.get());
        A->SetParent(Host);
        A->SetSize(Side, Side);
        return A;
    }

    static uint32_t AlphaAt(TQuarvelAniIndicator* A, float X, float Y)
    {
        std::unique_ptr<fw::TBitmap> Shot(A->MakeScreenshot());
        return PixelAt(*Shot, int32_t(X), int32_t(Y)) >> 24;
    }

    // A pixel half way along the spoke at Degrees of a 64 x 64 Linear indicator.
    static fw::TPointF SpokeMiddle(float Degrees)
    {
        const float R = 32 - 32 / 3.7f;
        const double Rad = Degrees * M_PI / 180;
        return { float(32 + std::cos(Rad) * R * 0.75), float(32 + std::sin(Rad) * R * 0.75) };
    }
};

} // namespace

TEST_F(TAniIndicatorFixture, ClassesWinOverTheProperties)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetStyle(S::Circular);
    A->SetIndicatorColor(C::aicSuccess);
    const struct {
        const char* Classes;
        S Style;
        fw::TAlphaColor Color;
    } Cases[] = {
        { "spinner-border text-danger", S::Border, 0xFFDC3545 },
        { "TEXT-INFO", S::Circular, 0xFF17A2B8 }, // letter case does not matter
        { "text-primary text-warning", S::Circular, 0xFFFFC107 }, // the later class wins
        { "text-wrap", S::Circular, 0xFF28A745 }, // a "text-" class outside the palette
        { "", S::Circular, 0xFF28A745 }, // back to the properties
    };
    for (const auto& Case : Cases) {
        A->QuarvelCSS()->SetCSSClasses(QString::fromUtf8(Case.Classes));
        EXPECT_EQ(A->EffectiveIndicatorStyle(), Case.Style) << Case.Classes;
        EXPECT_EQ(A->EffectiveIndicatorColor(), Case.Color) << Case.Classes;
    }
    EXPECT_EQ(TQuarvelAniIndicator::PaletteColor(C::aicCustom), 0xFF007BFFu);
}

TEST_F(TAniIndicatorFixture, TextCustomFollowsLaterColourChanges)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("text-custom"));
    EXPECT_EQ(A->EffectiveIndicatorColor(), 0xFF007BFFu);
    A->SetCustomColor(0xFFE040FB);
    EXPECT_EQ(A->EffectiveIndicatorColor(), 0xFFE040FBu);
}

TEST_F(TAniIndicatorFixture, CustomColourSwitchesTheChoiceOnlyInCode)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetCustomColor(0xFFE040FB);
    EXPECT_EQ(A->IndicatorColor(), C::aicCustom);
    EXPECT_EQ(A->EffectiveIndicatorColor(), 0xFFE040FBu);

    RegisterAniIndicatorClasses();
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(QStringLiteral("object Ani: TQuarvelAniIndicator\n"
                                                                              "  CustomColor = $FFE040FB\n"
                                                                              "end\n")));
    auto* FromStream = qobject_cast<TQuarvelAniIndicator*>(Read.get());
    ASSERT_NE(FromStream, nullptr);
    EXPECT_EQ(FromStream->CustomColor(), 0xFFE040FBu);
    EXPECT_EQ(FromStream->IndicatorColor(), C::aicPrimary);
}

TEST_F(TAniIndicatorFixture, BorderIsOurOwnStyleOnTopOfTheFrameworkOne)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetStyle(S::Border);
    EXPECT_EQ(A->Style(), S::Border);
    EXPECT_EQ(static_cast<fw::TAniIndicator*>(A)->Style(), fw::TAniIndicatorStyle::Linear);
    A->SetStyle(S::Circular);
    EXPECT_EQ(A->Style(), S::Circular);
    EXPECT_EQ(static_cast<fw::TAniIndicator*>(A)->Style(), fw::TAniIndicatorStyle::Circular);
}

TEST_F(TAniIndicatorFixture, StillIndicatorsShowAFaintTrack)
{
    TQuarvelAniIndicator* A = NewIndicator();
    ASSERT_FALSE(A->Enabled());
    // Border: a full ring at a fifth of the opacity, t = 8, radius 28.
    A->SetStyle(S::Border);
    for (const fw::TPointF P : { fw::TPointF(32, 4), fw::TPointF(60, 32), fw::TPointF(32, 60), fw::TPointF(4, 32) })
        EXPECT_NEAR(int(AlphaAt(A, P.X, P.Y)), 51, 3) << P.X << "," << P.Y;
    // Linear: every spoke equally faint.
    A->SetStyle(S::Linear);
    const fw::TPointF Spoke = SpokeMiddle(0);
    EXPECT_NEAR(int(AlphaAt(A, Spoke.X, Spoke.Y)), 51, 3);
    EXPECT_EQ(AlphaAt(A, 32, 32), 0u);
}

TEST_F(TAniIndicatorFixture, SpokesFadeBehindTheHighlight)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetEnabled(true);
    ASSERT_TRUE(A->IsSpinning());
    // At angle 0 spoke 0 is brightest, then spokes 11, 6 and 1 in that order: each spoke's
    // alpha is 0.2 + 0.8 x its intensity (1, 0.9, 0.5, 1/15).
    const uint32_t S0 = AlphaAt(A, SpokeMiddle(0).X, SpokeMiddle(0).Y);
    const uint32_t S11 = AlphaAt(A, SpokeMiddle(330).X, SpokeMiddle(330).Y);
    const uint32_t S6 = AlphaAt(A, SpokeMiddle(180).X, SpokeMiddle(180).Y);
    const uint32_t S1 = AlphaAt(A, SpokeMiddle(30).X, SpokeMiddle(30).Y);
    EXPECT_GT(S0, S11);
    EXPECT_GT(S11, S6);
    EXPECT_GT(S6, S1);
    EXPECT_NEAR(int(S6), int(255 * 0.6), 6);
    // Two or three degrees later (about 95 ms) the highlight has moved on to spoke 1.
    fw::TClock::Advance(95);
    EXPECT_GT(AlphaAt(A, SpokeMiddle(30).X, SpokeMiddle(30).Y), AlphaAt(A, SpokeMiddle(0).X, SpokeMiddle(0).Y));
    A->SetEnabled(false);
    EXPECT_FALSE(A->IsSpinning());
}

TEST_F(TAniIndicatorFixture, TheRingTurnsThirteenTimesFasterThanTheHost)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetStyle(S::Border);
    A->SetEnabled(true);
    // Angle 0: the arc runs from 45 to 315 degrees, so the gap sits on the right.
    EXPECT_EQ(AlphaAt(A, 60, 32), 0u);
    EXPECT_EQ(AlphaAt(A, 32, 60), 255u);
    // 90 / 13 degrees of the host (about 192 ms) move the gap down to the bottom.
    fw::TClock::Advance(10000.0 * 90 / 13 / 360);
    EXPECT_NEAR(A->RotationAngle(), 90.0f / 13, 0.7f);
    EXPECT_EQ(AlphaAt(A, 32, 60), 0u);
    EXPECT_EQ(AlphaAt(A, 60, 32), 255u);
}

TEST_F(TAniIndicatorFixture, CircularDotsAndTinySizes)
{
    TQuarvelAniIndicator* A = NewIndicator();
    A->SetStyle(S::Circular);
    A->SetIndicatorColor(C::aicDanger);
    A->SetEnabled(true); // the first dot is then at full strength
    std::unique_ptr<fw::TBitmap> Shot(A->MakeScreenshot());
    const float R = 32 - 32 / 3.7f;
    EXPECT_EQ(PixelAt(*Shot, int32_t(32 + R), 32), 0xFFDC3545u); // the dot at 0 degrees
    EXPECT_EQ(PixelAt(*Shot, 32, 32), 0u);

    // A 4 x 4 Linear indicator still draws (r = 2, R about 1.46); a zero width draws nothing.
    TQuarvelAniIndicator* Tiny = NewIndicator(4);
    std::unique_ptr<fw::TBitmap> TinyShot(Tiny->MakeScreenshot());
    uint32_t MaxAlpha = 0;
    for (int32_t Y = 0; Y < 4; ++Y)
        for (int32_t X = 0; X < 4; ++X)
            MaxAlpha = std::max(MaxAlpha, PixelAt(*TinyShot, X, Y) >> 24);
    EXPECT_GT(MaxAlpha, 0u);
    Tiny->SetSize(0, 4);
    std::unique_ptr<fw::TBitmap> Empty(Tiny->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Empty, 0, 0), 0u);
}
