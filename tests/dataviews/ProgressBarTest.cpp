// The progress bar: its range rules, the percentage text, palette and striped colours, the switch
// to a style controller's colours and a stored bar read back from a form stream.

#include "dataviews/Quarvel.ProgressBar.h"

#include "../PixelProbe.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/FormStreams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using C = TQuarvelProgressBarColor;

namespace {

fw::TAlphaColor ProgressBarPixel(TQuarvelAdvancedProgressBar& Bar, int32_t X, int32_t Y)
{
    std::unique_ptr<fw::TBitmap> Shot(Bar.MakeScreenshot());
    return PixelAt(*Shot, X, Y);
}

} // namespace

TEST(ProgressBarTest, ValueStaysInsideTheRange)
{
    const struct {
        float Min, Max, Value;
        float WantMin, WantMax, WantValue, WantPercent;
    } Cases[] = {
        { 0, 100, 150, 0, 100, 100, 100 }, // above the range: the maximum
        { 0, 100, -5, 0, 100, 0, 0 }, // below it: the minimum
        { 0, 100, 45.6f, 0, 100, 45.6f, 45.6f },
        { 20, 40, 30, 20, 40, 30, 50 },
    };
    for (const auto& T : Cases) {
        TQuarvelAdvancedProgressBar Bar(nullptr);
        Bar.SetMaxValue(T.Max);
        Bar.SetMinValue(T.Min);
        Bar.SetValue(T.Value);
        EXPECT_FLOAT_EQ(Bar.MinValue(), T.WantMin);
        EXPECT_FLOAT_EQ(Bar.MaxValue(), T.WantMax);
        EXPECT_FLOAT_EQ(Bar.Value(), T.WantValue);
        EXPECT_NEAR(Bar.Percentage(), T.WantPercent, 1e-4);
    }
}

TEST(ProgressBarTest, MovingOneEndPullsTheOthers)
{
    TQuarvelAdvancedProgressBar Bar(nullptr);
    Bar.SetValue(50);
    Bar.SetMinValue(120); // above both the maximum and the value
    EXPECT_FLOAT_EQ(Bar.MaxValue(), 120);
    EXPECT_FLOAT_EQ(Bar.Value(), 120);
    EXPECT_FLOAT_EQ(Bar.Percentage(), 0); // an empty range reads 0 %
    EXPECT_EQ(Bar.PercentageText(), QStringLiteral("0%"));

    Bar.SetMaxValue(10); // below the minimum and the value
    EXPECT_FLOAT_EQ(Bar.MinValue(), 10);
    EXPECT_FLOAT_EQ(Bar.Value(), 10);

    // An empty range paints no filled part: the track shows at the left end.
    Bar.SetShowText(false);
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 3, 10), ProgressBarTrackColor(C::pbcPrimary)));
}

TEST(ProgressBarTest, PercentageTextRoundsHalvesAwayFromZero)
{
    TQuarvelAdvancedProgressBar Bar(nullptr);
    const struct {
        float Value;
        const char* Text;
    } Cases[] = {
        { 45.6f, "46%" },
        { 46.5f, "47%" }, // printf would give 46
        { 0, "0%" },
        { 100, "100%" },
    };
    for (const auto& T : Cases) {
        Bar.SetValue(T.Value);
        EXPECT_EQ(Bar.PercentageText(), QLatin1String(T.Text)) << T.Value;
    }
    Bar.SetTextPrefix(QStringLiteral("Done: "));
    Bar.SetTextSuffix(QStringLiteral(" so far"));
    EXPECT_EQ(Bar.PercentageText(), QStringLiteral("Done: 100% so far"));
}

TEST(ProgressBarTest, PaletteTrackAndFillAndTheStripedLightening)
{
    TQuarvelAdvancedProgressBar Bar(nullptr);
    EXPECT_EQ(Bar.Fill()->Color(), 0xFFE3F2FDu); // a new bar shows the primary track
    Bar.SetShowText(false);
    Bar.SetValue(30);
    Bar.SetProgressColor(C::pbcSuccess);
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 20, 10), 0xFF1E7E34));
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 150, 10), 0xFFE8F5E8));

    std::unique_ptr<fw::TBitmap> Plain(Bar.MakeScreenshot());
    Bar.SetProgressStyle(TQuarvelProgressBarStyle::pbsAnimated);
    std::unique_ptr<fw::TBitmap> Animated(Bar.MakeScreenshot());
    EXPECT_EQ(PixelAt(*Plain, 20, 10), PixelAt(*Animated, 20, 10)); // nothing moves, nothing differs
    EXPECT_EQ(PixelAt(*Plain, 150, 10), PixelAt(*Animated, 150, 10));

    Bar.SetProgressStyle(TQuarvelProgressBarStyle::pbsStriped);
    EXPECT_EQ(Bar.EffectiveFillColor(), 0xFF329248u);
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 20, 10), 0xFF329248));
    Bar.SetProgressColor(C::pbcLight); // channels near the top stop at 255
    EXPECT_EQ(Bar.EffectiveFillColor(), 0xFFC1C9D1u);

    // Hiding the text leaves the filled part as it was.
    Bar.SetProgressStyle(TQuarvelProgressBarStyle::pbsDefault);
    Bar.SetShowText(true);
    const fw::TAlphaColor WithText = ProgressBarPixel(Bar, 20, 10);
    Bar.SetShowText(false);
    EXPECT_EQ(ProgressBarPixel(Bar, 20, 10), WithText);
}

TEST(ProgressBarTest, StyleControllerTakesOverTheColours)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    TQuarvelAdvancedProgressBar Bar(nullptr);
    Bar.SetShowText(false);
    Bar.SetValue(50);
    Bar.SetStyleController(&Controller);
    EXPECT_EQ(Bar.ProgressColor(), C::pbcColorScheme);
    EXPECT_EQ(Bar.Fill()->Color(), 0xFFE8F5E8u);
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 20, 10), 0xFF1E7E34));

    // A fixed row comes back until the controller's next change replaces the track colour.
    Bar.SetProgressColor(C::pbcDanger);
    EXPECT_EQ(Bar.Fill()->Color(), 0xFFFDEDEDu);
    Controller.AdvancedProgressBarStyles()->SetStrokeThickness(2);
    EXPECT_EQ(Bar.Fill()->Color(), 0xFFE8F5E8u);
    EXPECT_EQ(Bar.Stroke()->Kind(), fw::TBrushKind::Solid);
    EXPECT_FLOAT_EQ(Bar.Stroke()->Thickness(), 2);
    EXPECT_FLOAT_EQ(Bar.XRadius(), 4);
    EXPECT_TRUE(Near(ProgressBarPixel(Bar, 20, 10), 0xFFC82333)); // the fill keeps the fixed row

    Controller.AdvancedProgressBarStyles()->SetStrokeThickness(0);
    EXPECT_EQ(Bar.Stroke()->Kind(), fw::TBrushKind::None);
}

TEST(ProgressBarTest, ForgetsAControllerFreedFirst)
{
    auto Controller = std::make_unique<TQuarvelStyleController>(nullptr);
    TQuarvelAdvancedProgressBar Bar(nullptr);
    Bar.SetStyleController(Controller.get());
    Controller.reset();
    EXPECT_EQ(Bar.StyleController(), nullptr);
}

TEST(ProgressBarTest, StoredBarReadsBackFromAFormStream)
{
    RegisterProgressBarClasses();
    TQuarvelAdvancedProgressBar Bar(nullptr);
    Bar.SetName(QStringLiteral("Bar1"));
    Bar.SetMaxValue(1000);
    Bar.SetValue(500);
    Bar.SetProgressColor(C::pbcWarning);
    Bar.SetTextSuffix(QStringLiteral(" done"));
    Bar.Fill()->SetColor(0xFF123456); // a hand-set track colour in the stream
    const QString Text = fw::WriteComponentText(&Bar);
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelAdvancedProgressBar*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    // Fault: Value comes before MaxValue in the stream and was clamped to the default 0..100 at
    // once, so a stored 500 on a 0..1000 bar read back as 100.
    EXPECT_FLOAT_EQ(Copy->Value(), 500);
    EXPECT_FLOAT_EQ(Copy->MaxValue(), 1000);
    EXPECT_EQ(Copy->ProgressColor(), C::pbcWarning);
    EXPECT_EQ(Copy->TextSuffix(), QStringLiteral(" done"));
    EXPECT_EQ(Copy->Fill()->Color(), 0xFFFFFDE7u); // the palette's track replaces the stored fill

    // A value outside the stored range is clamped once the range is known.
    const QString OutOfRange = QString(Text).replace(QStringLiteral("Value = 500"), QStringLiteral("Value = 5000"));
    std::unique_ptr<fw::TComponent> Clamped(fw::ReadComponentText(OutOfRange));
    EXPECT_FLOAT_EQ(qobject_cast<TQuarvelAdvancedProgressBar*>(Clamped.get())->Value(), 1000);
}
