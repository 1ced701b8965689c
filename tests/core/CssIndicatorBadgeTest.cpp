// The class object's design-time layout indicator: a small badge on the control, found or made
// once, adopted when one is left from an earlier opening, never made at run time, and freed with
// any strays.

#include "core/Quarvel.Types.h"

#include "controls/Quarvel.Badge.h"

#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

struct TIndicatorFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Control = std::make_unique<fw::TLayout>(nullptr);
    std::unique_ptr<TQuarvelCSS> CSS = std::make_unique<TQuarvelCSS>(Control.get());

    void SetUp() override { Control->SetBounds(0, 0, 200, 80); }

    int IndicatorCount() const
    {
        int Count = 0;
        for (fw::TFmxObject* Child : Control->Children())
            if (auto* B = qobject_cast<TQuarvelBadge*>(Child); B && B->IsLayoutIndicator())
                ++Count;
        return Count;
    }
};

} // namespace

using CssIndicatorBadgeTest = TIndicatorFixture;

TEST_F(CssIndicatorBadgeTest, NoneAtRunTime)
{
    EXPECT_EQ(CSS->EnsureLayoutIndicatorBadge(), nullptr);
    EXPECT_EQ(CSS->GetLayoutIndicatorBadge(), nullptr);
    EXPECT_EQ(IndicatorCount(), 0);
}

TEST_F(CssIndicatorBadgeTest, DesignTimeBadgeIsMadeOnceWithItsLook)
{
    Control->SetDesigning(true);
    TQuarvelBadge* Badge = CSS->EnsureLayoutIndicatorBadge();
    ASSERT_NE(Badge, nullptr);
    EXPECT_EQ(CSS->EnsureLayoutIndicatorBadge(), Badge);
    EXPECT_EQ(CSS->GetLayoutIndicatorBadge(), Badge);
    EXPECT_EQ(IndicatorCount(), 1);

    EXPECT_TRUE(Badge->IsLayoutIndicator());
    EXPECT_EQ(Badge->Owner(), Control.get());
    EXPECT_EQ(Badge->Parent(), Control.get());
    EXPECT_EQ(Badge->TargetControl(), Control.get());
    EXPECT_TRUE(Badge->FloatingMode());
    EXPECT_FALSE(Badge->Stored());
    EXPECT_FALSE(Badge->Visible());
    EXPECT_FALSE(Badge->HitTest());
    EXPECT_TRUE(Badge->ComponentStyle().testFlag(fw::csSubComponent));
    EXPECT_EQ(Badge->BadgePosition(), TBadgePosition::bpTopLeft);
    EXPECT_FLOAT_EQ(Badge->OffsetX(), -2);
    EXPECT_FLOAT_EQ(Badge->OffsetY(), -2);
    EXPECT_EQ(Badge->BadgeColor(), 0xFFD0D0D0u);
    EXPECT_EQ(Badge->TextColor(), 0xFF404040u);
    EXPECT_FLOAT_EQ(Badge->FontSize(), 9);
    EXPECT_FLOAT_EQ(Badge->TextPadding(), 2);
    EXPECT_FLOAT_EQ(Badge->Height(), 16);
    EXPECT_TRUE(Badge->AutoSize());

    // The grid writes the index into it; the indicator never hides itself for an empty text.
    Badge->SetText(QStringLiteral("3"));
    Badge->ForceToFront();
    EXPECT_TRUE(Badge->Visible());
}

TEST_F(CssIndicatorBadgeTest, LeftoverIndicatorIsAdoptedAndStraysAreFreed)
{
    Control->SetDesigning(true);
    TQuarvelBadge* First = CSS->EnsureLayoutIndicatorBadge();
    ASSERT_NE(First, nullptr);

    // A second class object (the form opened again) adopts what the first made.
    TQuarvelCSS Reopened(Control.get());
    EXPECT_EQ(Reopened.EnsureLayoutIndicatorBadge(), First);
    EXPECT_EQ(IndicatorCount(), 1);

    // A stray indicator beside the remembered one goes too.
    auto* Stray = new TQuarvelBadge(Control.get());
    Stray->SetIsLayoutIndicator(true);
    Stray->SetTargetControl(Control.get());
    Stray->SetParent(Control.get());
    EXPECT_EQ(IndicatorCount(), 2);
    CSS->FreeLayoutIndicatorBadge();
    EXPECT_EQ(IndicatorCount(), 0);
    EXPECT_EQ(CSS->GetLayoutIndicatorBadge(), nullptr);
    // Freed behind its back, the other class object forgets it.
    EXPECT_EQ(Reopened.GetLayoutIndicatorBadge(), nullptr);
}

TEST_F(CssIndicatorBadgeTest, IndicatorBadgeGetsNoIndicatorOfItsOwn)
{
    Control->SetDesigning(true);
    TQuarvelBadge* Badge = CSS->EnsureLayoutIndicatorBadge();
    ASSERT_NE(Badge, nullptr);
    EXPECT_EQ(Badge->QuarvelCSS()->EnsureLayoutIndicatorBadge(), nullptr);
}
