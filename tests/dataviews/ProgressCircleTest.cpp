// The progress circle: its limits, colours set by hand against the palette row, the snapshot kept
// across a switch to the controller's colours, the style book, text size and where the arc ends.

#include "dataviews/Quarvel.ProgressCircle.h"

#include "../PixelProbe.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using C = TQuarvelProgressBarColor;

namespace {

fw::TAlphaColor ProgressCirclePixel(TQuarvelProgressCircle& Circle, int32_t X, int32_t Y)
{
    std::unique_ptr<fw::TBitmap> Shot(Circle.MakeScreenshot());
    return PixelAt(*Shot, X, Y);
}

} // namespace

TEST(ProgressCircleTest, LimitsOfTheValues)
{
    TQuarvelProgressCircle Circle(nullptr);
    const struct {
        int32_t Asked, Stored;
    } Progress[] = { { 130, 100 }, { -1, 0 }, { 42, 42 } };
    for (const auto& T : Progress) {
        Circle.SetProgress(T.Asked);
        EXPECT_EQ(Circle.Progress(), T.Stored);
    }
    Circle.SetRingThickness(0);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 1);
    Circle.SetIndicatorSize(2);
    EXPECT_FLOAT_EQ(Circle.IndicatorSize(), 4);
    EXPECT_EQ(Circle.GetPercentageText(), QStringLiteral("42%"));
}

TEST(ProgressCircleTest, RadiusAndTextSizeFollowTheControl)
{
    TQuarvelProgressCircle Circle(nullptr);
    EXPECT_FLOAT_EQ(Circle.RingRadius(), 54); // 60 - 4 - 2
    EXPECT_FLOAT_EQ(Circle.PercentageFontSize(), 20);
    const struct {
        float Side, Font;
    } Sizes[] = { { 30, 8 }, { 300, 24 }, { 90, 15 } };
    for (const auto& T : Sizes) {
        Circle.SetSize(T.Side, T.Side);
        EXPECT_FLOAT_EQ(Circle.PercentageFontSize(), T.Font) << T.Side;
    }
    Circle.SetSize(300, 60); // the smaller side decides
    EXPECT_FLOAT_EQ(Circle.PercentageFontSize(), 10);
}

TEST(ProgressCircleTest, QuarterRunsFromTheTopToTheRight)
{
    TQuarvelProgressCircle Circle(nullptr);
    Circle.SetShowPercentage(false);
    Circle.SetProgress(25);
    const fw::TPointF Dot = Circle.IndicatorCenter();
    EXPECT_NEAR(Dot.X, 114, 1e-3);
    EXPECT_NEAR(Dot.Y, 60, 1e-3);
    // The framework's arcs run clockwise on screen (y down): the quarter covers the upper right,
    // the unused ring the rest. A point at 45 degrees up-right of the centre on the ring:
    const fw::TAlphaColor Arc = 0xFF0056D2, Ring = 0xFFE3F2FD;
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 98, 22), Arc)); // (60 + 54 cos 45, 60 - 54 sin 45)
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 22, 22), Ring)); // upper left: unused
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 98, 98), Ring)); // lower right: unused
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 114, 60), Arc)); // the dot at the right

    // At 0 only the unused ring shows, no dot and no arc at the top.
    Circle.SetProgress(0);
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 60, 6), Ring));
    EXPECT_TRUE(Near(ProgressCirclePixel(Circle, 114, 60), Ring));
}

TEST(ProgressCircleTest, ColoursSetByHandWinOverThePalette)
{
    TQuarvelProgressCircle Circle(nullptr);
    Circle.SetFollowStyle(true);
    EXPECT_EQ(Circle.GetEffectiveProgressColor(), 0xFF0056D2u); // the pbcPrimary row, not $FF1E90FF
    EXPECT_EQ(Circle.GetEffectiveTextColor(), 0xFF0056D2u);
    Circle.SetProgressColor(0xFFFF0000);
    EXPECT_EQ(Circle.GetEffectiveProgressColor(), 0xFFFF0000u);
    EXPECT_EQ(Circle.GetEffectiveIndicatorColor(), 0xFFFF0000u); // the dot follows the arc
    EXPECT_FALSE(Circle.FollowStyle());

    TQuarvelProgressCircle Own(nullptr);
    Own.SetIndicatorColor(0xFF00FF00);
    Own.SetProgressColor(0xFFFF0000);
    EXPECT_EQ(Own.GetEffectiveIndicatorColor(), 0xFF00FF00u); // its own colour stays
    EXPECT_EQ(Own.GetEffectiveUnusedColor(), 0xFFE3F2FDu); // not set: the row's

    Own.SetProgressColorMode(C::pbcDark);
    EXPECT_EQ(Own.GetEffectiveUnusedColor(), 0xFF495057u);
    EXPECT_EQ(Own.GetEffectiveTextColor(), 0xFFF8F9FAu);
}

TEST(ProgressCircleTest, ControllerMattersOnlyInTheSchemeMode)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsDanger);
    TQuarvelProgressCircle Circle(nullptr);
    Circle.SetStyleController(&Controller);
    EXPECT_EQ(Circle.GetEffectiveProgressColor(), 0xFF0056D2u);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 8);
    Circle.SetIndicatorSize(20);

    Circle.SetProgressColorMode(C::pbcColorScheme);
    EXPECT_EQ(Circle.GetEffectiveProgressColor(), 0xFFC82333u);
    EXPECT_EQ(Circle.GetEffectiveUnusedColor(), 0xFFF8D7DAu);
    EXPECT_FLOAT_EQ(Circle.IndicatorSize(), 8); // the group's size, copied in
    Controller.AdvancedProgressCircleStyles()->SetRingThickness(3);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 3);
    EXPECT_FLOAT_EQ(Circle.GetEffectiveRingThickness(), 3);

    // Back to a fixed row: the values held before the switch return.
    Circle.SetProgressColorMode(C::pbcPrimary);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 8);
    EXPECT_FLOAT_EQ(Circle.IndicatorSize(), 20);
}

TEST(ProgressCircleTest, SnapshotAcrossModeSwitches)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.AdvancedProgressCircleStyles()->SetRingThickness(14);
    TQuarvelProgressCircle Circle(nullptr);
    Circle.SetStyleController(&Controller);
    Circle.SetUnusedColor(0xFF111111);
    Circle.SetRingThickness(10);

    Circle.SetProgressColorMode(C::pbcColorScheme); // first snapshot: 10 and $FF111111
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 14);
    Circle.SetProgressColorMode(C::pbcSuccess);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 10);

    // A later round trip restores that first snapshot, even after new sizes in between.
    Circle.SetRingThickness(30);
    Circle.SetUnusedColor(0xFF222222); // leaves the snapshot as it was
    Circle.SetProgressColorMode(C::pbcColorScheme);
    Circle.SetProgressColorMode(C::pbcSuccess);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 10);
    EXPECT_EQ(Circle.UnusedColor(), 0xFF111111u);

    // Setting ProgressColor drops the snapshot: the values before the next switch come back.
    Circle.SetRingThickness(40);
    Circle.SetProgressColor(0xFF00AA00);
    Circle.SetProgressColorMode(C::pbcColorScheme);
    Circle.SetProgressColorMode(C::pbcSuccess);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 40);
    EXPECT_EQ(Circle.ProgressColor(), 0xFF00AA00u);

    // A colour set in the scheme mode leaves it without restoring anything.
    Circle.SetProgressColorMode(C::pbcColorScheme);
    Circle.SetTextColor(0xFF0000AA);
    EXPECT_EQ(Circle.ProgressColorMode(), C::pbcPrimary);
    EXPECT_FLOAT_EQ(Circle.RingThickness(), 14);
}

TEST(ProgressCircleTest, StyleBookColoursShowForColoursSetByHand)
{
    fw::TForm Form(nullptr);
    auto* Book = fw::Create<fw::TStyleBook>(&Form);
    auto* Label = fw::Create<fw::TLayout>(nullptr);
    Label->SetStyleName(QStringLiteral("labelstyle"));
    auto* Text = fw::Create<fw::TText>(nullptr);
    Text->SetStyleName(QStringLiteral("text"));
    Text->SetFontColor(0xFF445566);
    Label->AddObject(Text);
    Book->Style()->AddObject(Label);
    auto* Button = fw::Create<fw::TLayout>(nullptr);
    Button->SetStyleName(QStringLiteral("buttonstyle"));
    auto* Back = fw::Create<fw::TRectangle>(nullptr);
    Back->SetStyleName(QStringLiteral("background"));
    Back->Fill()->SetColor(0xFF778899);
    Button->AddObject(Back);
    Book->Style()->AddObject(Button);
    Form.SetStyleBook(Book);

    auto* Circle = new TQuarvelProgressCircle(&Form);
    Circle->SetParent(&Form);
    Circle->SetProgressColor(0xFF000001);
    Circle->SetTextColor(0xFF000002);
    Circle->SetFollowStyle(true);
    EXPECT_EQ(Circle->ProgressColor(), 0xFF778899u);
    EXPECT_EQ(Circle->IndicatorColor(), 0xFF778899u);
    EXPECT_EQ(Circle->TextColor(), 0xFF445566u);
    EXPECT_EQ(Circle->GetEffectiveUnusedColor(), 0xFFE3F2FDu); // not set by hand: the row's
}

TEST(ProgressCircleTest, StoredCircleKeepsItsLook)
{
    RegisterProgressCircleClasses();
    TQuarvelProgressCircle Circle(nullptr);
    Circle.SetName(QStringLiteral("Circle1"));
    Circle.SetProgress(64);
    Circle.SetUnusedColor(0xFF101010);
    Circle.SetProgressColorMode(C::pbcInfo);
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(fw::WriteComponentText(&Circle)));
    auto* Copy = qobject_cast<TQuarvelProgressCircle*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Progress(), 64);
    EXPECT_EQ(Copy->ProgressColorMode(), C::pbcInfo);
    // Fault: every colour was written, and reading one marks it set by hand, so a circle drawn in
    // its palette row came back in the constructor's colours.
    EXPECT_EQ(Copy->GetEffectiveProgressColor(), 0xFF138496u);
    EXPECT_EQ(Copy->GetEffectiveUnusedColor(), 0xFF101010u);
}
