// The badge: measuring, hiding while empty, floating over a target at nine places, the pulse on
// the framework clock, badge classes against the style controller and the legacy "Padding" value
// of older form streams.

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.Badge.h"

#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TBadgePosition;

namespace {

float LaidOutWidth(const QString& Text, float FontSize)
{
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.Font()->SetSize(FontSize);
    Layout.SetMaxSize({ 10000, 10000 });
    Layout.SetText(Text);
    Layout.EndUpdate();
    return Layout.TextWidth();
}

struct TBadgeFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Home = std::make_unique<fw::TLayout>(nullptr);
    fw::TLayout* Target = nullptr;
    TQuarvelBadge* Badge = nullptr;

    void SetUp() override
    {
        Home->SetBounds(0, 0, 400, 300);
        Target = new fw::TLayout(Home.get());
        Target->SetParent(Home.get());
        Target->SetBounds(50, 40, 200, 100);
        Badge = new TQuarvelBadge(Home.get());
        Badge->SetParent(Home.get());
    }

    /// Time, in whole frames' worth of milliseconds, until the pulse switches itself off; -1 if it
    /// is still on after Limit ms.
    double MsUntilPulseStops(double Limit = 20000)
    {
        for (double T = 0; T < Limit; T += 50) {
            if (!Badge->PulsateEnabled())
                return T;
            fw::TClock::Advance(50);
        }
        return -1;
    }
};

} // namespace

using BadgeTest = TBadgeFixture;

TEST_F(BadgeTest, StartValues)
{
    EXPECT_TRUE(Badge->Text().isEmpty());
    EXPECT_EQ(Badge->BadgeColor(), 0xFF0000FFu);
    EXPECT_EQ(Badge->Fill()->Color(), 0xFF0000FFu);
    EXPECT_EQ(Badge->Stroke()->Kind(), fw::TBrushKind::None);
    EXPECT_FLOAT_EQ(Badge->Width(), 50);
    EXPECT_FLOAT_EQ(Badge->Height(), 24);
    EXPECT_FLOAT_EQ(Badge->XRadius(), 4);
    EXPECT_FLOAT_EQ(Badge->TextPadding(), 6);
    EXPECT_EQ(Badge->BadgePosition(), bpTopRight);
    EXPECT_FALSE(Badge->FloatingMode());
    EXPECT_EQ(Badge->LayoutIndex(), -1);
}

TEST_F(BadgeTest, AutoSizeMeasuresTheText)
{
    // An empty text measures nothing: the start width stays.
    Badge->SetAutoSize(false);
    Badge->SetAutoSize(true);
    EXPECT_FLOAT_EQ(Badge->Width(), 50);

    // A narrow text gives a circle as wide as the badge is high.
    ASSERT_LE(LaidOutWidth(QStringLiteral("5"), 12), 12);
    Badge->SetText(QStringLiteral("5"));
    EXPECT_FLOAT_EQ(Badge->Width(), 24);
    EXPECT_FLOAT_EQ(Badge->XRadius(), 12);
    EXPECT_FLOAT_EQ(Badge->YRadius(), 12);

    // A wide one gives a pill: text width plus the padding on both sides.
    const QString Long = QStringLiteral("Notifications");
    Badge->SetText(Long);
    EXPECT_NEAR(Badge->Width(), LaidOutWidth(Long, 12) + 12, 0.01);
    EXPECT_FLOAT_EQ(Badge->XRadius(), 12);
    EXPECT_FLOAT_EQ(Badge->Height(), 24);

    Badge->SetTextPadding(10);
    EXPECT_NEAR(Badge->Width(), LaidOutWidth(Long, 12) + 20, 0.01);
}

TEST_F(BadgeTest, AutoRadiusOffKeepsTheBorderRadius)
{
    Badge->SetAutoRadius(false);
    Badge->SetText(QStringLiteral("Updates"));
    EXPECT_NEAR(Badge->Width(), LaidOutWidth(QStringLiteral("Updates"), 12) + 12, 0.01);
    EXPECT_FLOAT_EQ(Badge->XRadius(), 4);
    Badge->SetBorderRadius(7);
    EXPECT_FLOAT_EQ(Badge->XRadius(), 7);
    EXPECT_FLOAT_EQ(Badge->YRadius(), 7);
}

TEST_F(BadgeTest, HideIfEmptyHidesOnlyWhatItHid)
{
    Badge->SetHideIfEmpty(true);
    EXPECT_FALSE(Badge->Visible()); // the text is empty

    for (const char* Empty : { "0", " ", "" }) {
        Badge->SetText(QStringLiteral("3"));
        EXPECT_TRUE(Badge->Visible());
        Badge->SetText(QString::fromLatin1(Empty));
        EXPECT_FALSE(Badge->Visible()) << '"' << Empty << '"';
    }

    // Hidden by its owner, it stays hidden whatever the text.
    Badge->SetText(QStringLiteral("4"));
    Badge->SetVisible(false);
    Badge->SetText(QStringLiteral("0"));
    Badge->SetText(QStringLiteral("5"));
    EXPECT_FALSE(Badge->Visible());

    // The layout indicator is never hidden this way.
    TQuarvelBadge Indicator(nullptr);
    Indicator.SetIsLayoutIndicator(true);
    Indicator.SetHideIfEmpty(true);
    Indicator.SetText(QStringLiteral("0"));
    EXPECT_TRUE(Indicator.Visible());
}

TEST_F(BadgeTest, TextChangeEventFiresForChangesAtRunTimeOnly)
{
    int Fired = 0;
    Badge->SetOnTextChange(fw::TNotifyEvent([&](fw::TObject*) { ++Fired; }));
    Badge->SetText(QStringLiteral("1"));
    Badge->SetText(QStringLiteral("1"));
    EXPECT_EQ(Fired, 1);
    Badge->SetDesigning(true);
    Badge->SetText(QStringLiteral("2"));
    EXPECT_EQ(Fired, 1);
    EXPECT_EQ(Badge->Text(), QStringLiteral("2"));
}

TEST_F(BadgeTest, NinePositionsOverTheTarget)
{
    Badge->SetText(QStringLiteral("5")); // 24 x 24
    Badge->SetOffsetX(3);
    Badge->SetOffsetY(-2);
    Badge->SetTargetControl(Target); // 200 x 100
    using fw::akBottom, fw::akLeft, fw::akRight, fw::akTop;
    const struct {
        TBadgePosition Position;
        float X, Y;
        fw::TAnchors Anchors;
    } Cases[] = {
        { bpTopLeft, 3, -2, fw::TAnchors(akLeft) | akTop }, { bpTopRight, 179, -2, fw::TAnchors(akTop) | akRight },
        { bpBottomLeft, 3, 74, fw::TAnchors(akLeft) | akBottom },
        { bpBottomRight, 179, 74, fw::TAnchors(akRight) | akBottom }, { bpTopCenter, 91, -2, akTop },
        { bpBottomCenter, 91, 74, akBottom }, { bpLeftCenter, 3, 36, akLeft }, { bpRightCenter, 179, 36, akRight },
        { bpCenter, 91, 36, {} }, // a centred axis has neither anchor
    };
    for (const auto& C : Cases) {
        Badge->SetBadgePosition(C.Position);
        if (C.Position == bpTopRight) // the start value: set another one first
            Badge->RefreshFloatingPosition();
        EXPECT_EQ(Badge->Parent(), Target);
        EXPECT_FLOAT_EQ(Badge->Position()->X(), C.X) << int(C.Position);
        EXPECT_FLOAT_EQ(Badge->Position()->Y(), C.Y) << int(C.Position);
        EXPECT_EQ(Badge->Anchors(), C.Anchors) << int(C.Position);
    }

    // The anchors keep the corner when the target grows.
    Badge->SetBadgePosition(bpBottomRight);
    Target->SetSize(300, 150);
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 279);
    EXPECT_FLOAT_EQ(Badge->Position()->Y(), 124);
}

TEST_F(BadgeTest, TargetAtRunTimeReparentsAndClearingReturnsHome)
{
    Badge->SetTargetControl(Target);
    EXPECT_TRUE(Badge->FloatingMode());
    EXPECT_EQ(Badge->Parent(), Target);
    EXPECT_FALSE(Badge->HitTest());
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 200 - Badge->Width());

    Badge->SetTargetControl(nullptr);
    EXPECT_EQ(Badge->Parent(), Home.get());
    EXPECT_TRUE(Badge->FloatingMode());
    EXPECT_TRUE(Badge->HitTest());

    // Switching floating off returns a badge to its home parent too.
    Badge->SetTargetControl(Target);
    Badge->SetFloatingMode(false);
    EXPECT_EQ(Badge->Parent(), Home.get());
    EXPECT_EQ(Badge->Anchors(), fw::AnchorAlignNone);
}

TEST_F(BadgeTest, TargetWithoutParentIsPlacedOnceItHasOne)
{
    fw::TLayout Loose(nullptr);
    Loose.SetBounds(0, 0, 100, 50);
    Badge->Position()->SetPoint({ 7, 7 });
    Badge->SetTargetControl(&Loose);
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 7);
    Loose.SetParent(Home.get());
    Badge->RefreshFloatingPosition();
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 100 - Badge->Width());
    EXPECT_FLOAT_EQ(Badge->Position()->Y(), 0);
    Badge->SetParent(Home.get());
    Loose.SetParent(nullptr);
}

TEST_F(BadgeTest, FreedTargetIsForgottenAndFloatingEnds)
{
    // In the designer the badge stays with its parent, so it outlives its target.
    Badge->SetDesigning(true);
    Badge->SetTargetControl(Target);
    EXPECT_EQ(Badge->Parent(), Home.get());
    EXPECT_TRUE(Badge->FloatingMode());
    Target->Free();
    EXPECT_EQ(Badge->TargetControl(), nullptr);
    EXPECT_FALSE(Badge->FloatingMode());
}

TEST_F(BadgeTest, PulseCountsRunsOnTheClock)
{
    Badge->SetPulsateCount(1);
    Badge->SetPulsateEnabled(true);
    ASSERT_TRUE(Badge->PulseAnimation()->Running());
    const double One = MsUntilPulseStops();
    ASSERT_GT(One, 0);
    EXPECT_FLOAT_EQ(Badge->Opacity(), 1);

    Badge->SetPulsateCount(3);
    Badge->SetPulsateEnabled(true);
    fw::TClock::Advance(50);
    EXPECT_LT(Badge->Opacity(), 1); // fading
    const double Three = MsUntilPulseStops() + 50;
    EXPECT_NEAR(Three, 3 * One, 150);
    EXPECT_FALSE(Badge->PulsateEnabled());
    EXPECT_FLOAT_EQ(Badge->Opacity(), 1);

    // A negative count stops after the first pulse.
    Badge->SetPulsateCount(-1);
    Badge->SetPulsateEnabled(true);
    EXPECT_NEAR(MsUntilPulseStops(), One, 100);
}

TEST_F(BadgeTest, EndlessPulseRunsUntilSwitchedOff)
{
    Badge->SetPulsateEnabled(true);
    EXPECT_EQ(MsUntilPulseStops(5000), -1);
    EXPECT_GT(Badge->PulsesDone(), 2);
    // A new count restarts the counting.
    Badge->SetPulsateCount(100);
    EXPECT_EQ(Badge->PulsesDone(), 0);
    EXPECT_TRUE(Badge->PulsateEnabled());
    Badge->SetPulsateEnabled(false);
    EXPECT_FALSE(Badge->PulseAnimation()->Running());
    EXPECT_FLOAT_EQ(Badge->Opacity(), 1);
}

TEST_F(BadgeTest, PulseWaitsForRunTime)
{
    Badge->SetDesigning(true);
    Badge->SetPulsateEnabled(true);
    EXPECT_TRUE(Badge->PulsateEnabled());
    EXPECT_FALSE(Badge->PulseAnimation()->Running());
    // Loaded at run time, the stored value starts it.
    Badge->SetDesigning(false);
    fw::LoadComponentTree(Badge);
    EXPECT_TRUE(Badge->PulseAnimation()->Running());
    Badge->StopPulsate();
}

TEST_F(BadgeTest, ClassesWinOverTheControllerAndSetTheCorners)
{
    const auto ApplyClasses = [&](const QString& Classes) {
        TQuarvelCSS Source(nullptr);
        Source.ParseCSSString(Classes); // the vocabulary knows no badge classes
        Badge->SetQuarvelCSS(&Source);
    };
    ApplyClasses(QStringLiteral("badge-danger badge-square"));
    EXPECT_EQ(Badge->BadgeColor(), 0xFFFF0000u);
    EXPECT_EQ(Badge->Fill()->Color(), 0xFFFF0000u);
    EXPECT_EQ(Badge->TextColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(Badge->AutoRadius());
    EXPECT_FLOAT_EQ(Badge->XRadius(), 0);

    ApplyClasses(QStringLiteral("badge-square badge-pill BADGE-WARNING"));
    EXPECT_FLOAT_EQ(Badge->BorderRadius(), 12);
    EXPECT_EQ(Badge->TextColor(), 0xFF000000u);

    TQuarvelStyleController Controller(nullptr);
    Controller.BadgeStyles()->SetBadgeColor(0xFF00AA00);
    Controller.BadgeStyles()->SetFontSize(20);
    ApplyClasses(QStringLiteral("badge-info"));
    Badge->SetStyleController(&Controller);
    EXPECT_EQ(Badge->BadgeColor(), 0xFF00FFFFu); // the class wins
    EXPECT_FLOAT_EQ(Badge->FontSize(), 20); // the controller sets what no class does
    ApplyClasses(QString());
    Controller.BadgeStyles()->SetBadgeColor(0xFF00BB00);
    EXPECT_EQ(Badge->BadgeColor(), 0xFF00BB00u);
    Badge->SetStyleController(nullptr);
}

TEST_F(BadgeTest, LegacyPaddingNumberIsReadAsTextPadding)
{
    RegisterAdvancedButtonClasses();
    std::unique_ptr<fw::TComponent> Read(
        fw::ReadComponentText(QStringLiteral("object Badge1: TQuarvelBadge\n  Padding = 8\n  Text = 'x'\nend\n")));
    auto* Legacy = qobject_cast<TQuarvelBadge*>(Read.get());
    ASSERT_NE(Legacy, nullptr);
    EXPECT_FLOAT_EQ(Legacy->TextPadding(), 8);
    EXPECT_EQ(Legacy->Text(), QStringLiteral("x"));

    // The padding object itself still reads as usual.
    std::unique_ptr<fw::TComponent> Modern(fw::ReadComponentText(
        QStringLiteral("object Badge1: TQuarvelBadge\n  Padding.Left = 3\n  Padding = 9.5\nend\n")));
    auto* Both = qobject_cast<TQuarvelBadge*>(Modern.get());
    ASSERT_NE(Both, nullptr);
    EXPECT_FLOAT_EQ(Both->Padding()->Left(), 3);
    EXPECT_FLOAT_EQ(Both->TextPadding(), 9.5f);

    // Anything but a number is reported as the reader reports it.
    EXPECT_ANY_THROW(fw::ReadComponentText(QStringLiteral("object Badge1: TQuarvelBadge\n  Padding = 'wide'\nend\n")));

    // The default padding is not written; the pulse animation never is.
    const QString Written = fw::WriteComponentText(Legacy);
    EXPECT_TRUE(Written.contains(QStringLiteral("TextPadding = 8")));
    Legacy->SetTextPadding(6);
    const QString Default = fw::WriteComponentText(Legacy);
    EXPECT_FALSE(Default.contains(QStringLiteral("TextPadding")));
    EXPECT_FALSE(Default.contains(QStringLiteral("Animation")));
}
