// The skeleton: bone geometry of the templates, the pulse and shimmer on the clock, covering the
// target and the closing fade.

#include "dialogs/Quarvel.Skeleton.h"

#include "../PartialPaint.h"
#include "../PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using T = TQuarvelSkeletonTemplate;

namespace {

struct TSkeletonFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;
    int32_t HiddenCount = 0;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 800, 600);
    }

    TQuarvelSkeleton* NewSkeleton(float W = 320, float H = 260)
    {
        auto* S = new TQuarvelSkeleton(Root.get());
        S->SetParent(Host);
        S->SetFollowStyle(false);
        S->SetSize(W, H);
        S->SetOnHidden(fw::TNotifyEvent(Root.get(), [this](fw::TObject*) { ++HiddenCount; }));
        return S;
    }

    fw::TRectangle* NewTarget()
    {
        auto* Target = new fw::TRectangle(Root.get());
        Target->SetParent(Host);
        Target->SetBounds(10, 20, 300, 200);
        Target->SetOpacity(0.8f);
        return Target;
    }

    static int32_t FrameCount(const TQuarvelSkeleton* S)
    {
        int32_t N = 0;
        for (const auto& B : S->Bones())
            N += B.Frame ? 1 : 0;
        return N;
    }
};

} // namespace

TEST_F(TSkeletonFixture, VaryFractionIsFixedPerRowAndVariant)
{
    // 264 = (2654435761 + 40503) mod 1000.
    EXPECT_NEAR(TQuarvelSkeleton::VaryFraction(0, 1, 0.6f, 0.95f), 0.6f + 0.35f * 264 / 999, 1e-6);
    EXPECT_EQ(TQuarvelSkeleton::VaryFraction(7, 3, 0, 1), TQuarvelSkeleton::VaryFraction(7, 3, 0, 1));
    EXPECT_NE(TQuarvelSkeleton::VaryFraction(7, 3, 0, 1), TQuarvelSkeleton::VaryFraction(8, 3, 0, 1));
}

TEST_F(TSkeletonFixture, ListRowsFillTheAreaAndMayOverflowTheLastOne)
{
    TQuarvelSkeleton* S = NewSkeleton();
    // Four rows of avatar, title, subtitle and meta: ceil(272 / 76) = 4.
    ASSERT_EQ(S->Bones().size(), 16);
    const auto& Avatar = S->Bones()[12];
    EXPECT_FLOAT_EQ(Avatar.R.Top, 228 + (64 - 39.68f) / 2); // the fourth row starts at 228
    EXPECT_FLOAT_EQ(Avatar.R.Width(), 64 * 0.62f);
    EXPECT_FLOAT_EQ(Avatar.Radius, Avatar.R.Width() / 2);
    const auto& Meta = S->Bones()[3];
    EXPECT_FLOAT_EQ(Meta.R.Right, 320);
    EXPECT_FLOAT_EQ(Meta.R.Left, 320 - 48);
    EXPECT_FLOAT_EQ(Meta.R.Height(), 13);

    // Padding moves the content; a row never starts below its bottom (the fourth would start at
    // 20 + 228 = 248, below 20 + 220).
    S->Padding()->SetRect(fw::TRectF(10, 20, 10, 20));
    S->Refresh();
    ASSERT_EQ(S->Bones().size(), 12);
    EXPECT_FLOAT_EQ(S->Bones()[0].R.Left, 10);
    EXPECT_FLOAT_EQ(S->Bones()[3].R.Right, 310);
}

TEST_F(TSkeletonFixture, CardsFitTheirColumnsToTheMinimumWidth)
{
    TQuarvelSkeleton* S = NewSkeleton(600, 260);
    S->SetTemplate(T::stCard);
    // (600 + 12) / (180 + 12) = 3.19: three columns of 192.
    const auto& Frame = S->Bones()[0];
    EXPECT_TRUE(Frame.Frame);
    EXPECT_FLOAT_EQ(Frame.R.Width(), 192);
    EXPECT_FLOAT_EQ(Frame.R.Height(), 192 * 9.0f / 16 + 80);
    EXPECT_FLOAT_EQ(Frame.Radius, 8);
    EXPECT_FLOAT_EQ(S->Bones()[5].R.Left, 204); // the second card's frame
    // ceil(272 / 200) = 2 rows; the second starts at 200, inside, and overflows the bottom.
    EXPECT_EQ(FrameCount(S), 6);

    S->SetCardColumns(2);
    EXPECT_FLOAT_EQ(S->Bones()[0].R.Width(), 294);
    S->SetCount(1);
    EXPECT_EQ(S->Bones().size(), 5);
}

TEST_F(TSkeletonFixture, CountsAreKeptOrCutAtTheBottom)
{
    const struct {
        T Template;
        int32_t Count;
        float Height;
        qsizetype Bones;
    } Cases[] = {
        { T::stText, 2, 600, 2 }, // exactly two lines in a tall area
        { T::stText, 50, 40, 2 }, // as many as fit: 0, 20 (the third would end at 51)
        { T::stText, 0, 40, 2 }, // by default (40 + 9) / 20 = 2
        { T::stProfile, 0, 200, 5 }, // avatar, name, handle and (200 - 157 + 12) / 23 = 2 lines
        { T::stProfile, 0, 100, 3 }, // no room for lines
        { T::stList, 0, 4, 0 }, // a content area of 4 makes nothing
        { T::stCustom, 0, 260, 0 }, // bones come from children only
    };
    for (const auto& C : Cases) {
        TQuarvelSkeleton* S = NewSkeleton(320, C.Height);
        S->SetTemplate(C.Template);
        S->SetCount(C.Count);
        EXPECT_EQ(S->Bones().size(), C.Bones) << int(C.Template) << " count " << C.Count << " height " << C.Height;
    }
}

TEST_F(TSkeletonFixture, OutOfRangeSettingsAreIgnoredOrClamped)
{
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetRowHeight(10);
    S->SetMinCardWidth(30);
    S->SetSpacing(-1);
    S->SetCornerRadius(-1);
    S->SetDuration(0);
    S->SetCount(-3);
    S->SetCardColumns(-2);
    EXPECT_FLOAT_EQ(S->RowHeight(), 64);
    EXPECT_FLOAT_EQ(S->MinCardWidth(), 180);
    EXPECT_FLOAT_EQ(S->Spacing(), 12);
    EXPECT_FLOAT_EQ(S->CornerRadius(), 6);
    EXPECT_FLOAT_EQ(S->Duration(), 1.3f);
    EXPECT_EQ(S->Count(), 0);
    EXPECT_EQ(S->CardColumns(), 0);
}

TEST_F(TSkeletonFixture, CustomBonesFollowTheChildrenWhichAreNotPainted)
{
    TQuarvelSkeleton* S = NewSkeleton(200, 100);
    S->SetTemplate(T::stCustom);
    S->SetAnimation(TQuarvelSkeletonAnimation::saNone);
    S->SetBoneColor(0xFF102030);
    auto* Circle = new fw::TEllipse(Root.get());
    Circle->SetParent(S);
    Circle->SetBounds(0, 0, 40, 30);
    auto* Bar = new fw::TRectangle(Root.get());
    Bar->SetParent(S);
    Bar->SetBounds(50, 10, 100, 20);
    Bar->SetXRadius(4);
    Bar->Fill()->SetColor(0xFFFF0000);
    auto* Hidden = new fw::TRectangle(Root.get());
    Hidden->SetParent(S);
    Hidden->SetVisible(false);

    std::unique_ptr<fw::TBitmap> Shot(S->MakeScreenshot());
    ASSERT_EQ(S->Bones().size(), 2);
    EXPECT_FLOAT_EQ(S->Bones()[0].Radius, 15);
    EXPECT_FLOAT_EQ(S->Bones()[1].Radius, 4);
    // The rectangle's own red never shows: only the bone colour.
    EXPECT_EQ(PixelAt(*Shot, 100, 20), 0xFF102030u);
}

TEST_F(TSkeletonFixture, PulseSwellsTowardsTheShineOncePerPeriod)
{
    TQuarvelSkeleton* S = NewSkeleton(200, 40);
    S->SetTemplate(T::stText);
    S->SetAnimation(TQuarvelSkeletonAnimation::saPulse);
    S->SetDuration(1);
    S->SetBoneColor(0xFF808080);
    S->SetShineColor(0x40FFFFFF); // alpha is forced to $FF for the peak
    S->BeginLoading();
    S->EndLoading();
    S->BeginLoading(); // restarts the animation clock
    // Peak = 128 + 127 x 0.35 = 172; a quarter period is halfway there (150).
    const struct {
        double AtMs;
        uint32_t Channel;
    } Cases[] = { { 0, 128 }, { 250, 150 }, { 500, 172 }, { 1000, 128 } };
    double Now = 0;
    for (const auto& C : Cases) {
        fw::TClock::Advance(C.AtMs - Now);
        Now = C.AtMs;
        std::unique_ptr<fw::TBitmap> Shot(S->MakeScreenshot());
        const uint32_t Expected = 0xFF000000u | C.Channel << 16 | C.Channel << 8 | C.Channel;
        EXPECT_EQ(PixelAt(*Shot, 20, 5), Expected) << "at " << C.AtMs << " ms";
    }
}

TEST_F(TSkeletonFixture, ShimmerBandCrossesTheControlOncePerPeriod)
{
    TQuarvelSkeleton* S = NewSkeleton(400, 20);
    S->SetTemplate(T::stText);
    S->SetCount(1);
    S->SetDuration(1);
    S->SetBoneColor(0xFF808080);
    S->SetShineColor(0xFFFFFFFF);
    S->BeginLoading();
    S->EndLoading();
    S->BeginLoading();
    // Band width max(80, 140) = 140; its centre at e x 680 - 140.
    std::unique_ptr<fw::TBitmap> Start(S->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Start, 200, 5), 0xFF808080u); // the band is still left of the control
    fw::TClock::Advance(500); // centre at 200
    std::unique_ptr<fw::TBitmap> Half(S->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Half, 20, 5), 0xFF808080u);
    EXPECT_GE(PixelAt(*Half, 200, 5) & 0xFF, 0xF8u);
    const uint32_t Edge = PixelAt(*Half, 150, 5) & 0xFF;
    EXPECT_GT(Edge, 0x80u);
    EXPECT_LT(Edge, 0xF8u);
}

TEST_F(TSkeletonFixture, TheTimerRunsOnlyWhileSomethingMoves)
{
    auto* S = new TQuarvelSkeleton(Root.get());
    S->SetAnimation(TQuarvelSkeletonAnimation::saNone);
    S->SetParent(Host);
    EXPECT_EQ(S->AnimationTimer(), nullptr); // still bones need no timer
    S->SetAnimation(TQuarvelSkeletonAnimation::saShimmer);
    ASSERT_NE(S->AnimationTimer(), nullptr);
    EXPECT_TRUE(S->AnimationTimer()->Enabled());
    EXPECT_EQ(S->AnimationTimer()->Interval(), 33u);
    S->SetVisible(false);
    EXPECT_FALSE(S->AnimationTimer()->Enabled());
}

TEST_F(TSkeletonFixture, CoversTheTargetAndFadesOverToIt)
{
    auto* Other = new fw::TLayout(Root.get());
    Other->SetParent(Host);
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetParent(Other);
    S->SetTarget(Target);
    EXPECT_EQ(S->Parent(), Host);
    EXPECT_EQ(S->BoundsRect(), Target->BoundsRect());
    EXPECT_FALSE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0);
    EXPECT_EQ(Host->Controls().last(), S);

    S->EndLoading();
    EXPECT_TRUE(S->Fading());
    fw::TClock::Advance(66); // a = 0.264: the skeleton fades, the target waits
    EXPECT_NEAR(S->Opacity(), 1 - 2 * 0.264f, 1e-4);
    EXPECT_FALSE(Target->Visible());
    fw::TClock::Advance(132); // a = 0.792: the skeleton is gone, the target rises
    EXPECT_FLOAT_EQ(S->Opacity(), 0);
    EXPECT_TRUE(Target->Visible());
    EXPECT_NEAR(Target->Opacity(), 0.8f * (2 * 0.792f - 1), 1e-4);
    EXPECT_EQ(HiddenCount, 0);
    fw::TClock::Advance(66);
    EXPECT_FALSE(S->Visible());
    EXPECT_FLOAT_EQ(S->Opacity(), 1);
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
    EXPECT_FALSE(S->Covering());
    EXPECT_FALSE(S->AnimationTimer()->Enabled());
    EXPECT_EQ(HiddenCount, 1);
}

TEST_F(TSkeletonFixture, AnAlignedTargetLendsItsAlignmentAndMargins)
{
    fw::TRectangle* Target = NewTarget();
    Target->SetAlign(fw::TAlignLayout::Client);
    Target->Margins()->SetRect(fw::TRectF(4, 4, 4, 4));
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    EXPECT_EQ(S->Align(), fw::TAlignLayout::Client);
    EXPECT_EQ(S->Margins()->Rect(), fw::TRectF(4, 4, 4, 4));
    EXPECT_FLOAT_EQ(S->Width(), 792);
}

TEST_F(TSkeletonFixture, ZeroFadeEndsLoadingBeforeReturning)
{
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    S->SetFadeDuration(0);
    S->EndLoading();
    EXPECT_FALSE(S->Visible());
    EXPECT_TRUE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
    EXPECT_EQ(HiddenCount, 1);
    // Ending again while hidden starts no fade and fires nothing.
    S->BeginLoading();
    S->SetVisible(false);
    HiddenCount = 0;
    S->EndLoading();
    EXPECT_FALSE(S->Fading());
    EXPECT_EQ(HiddenCount, 0);
}

TEST_F(TSkeletonFixture, BeginLoadingDuringTheFadeCoversTheTargetAgain)
{
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    S->EndLoading();
    fw::TClock::Advance(200);
    ASSERT_TRUE(Target->Visible());
    S->BeginLoading();
    EXPECT_FALSE(S->Fading());
    EXPECT_FLOAT_EQ(S->Opacity(), 1);
    EXPECT_FALSE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0);
    // The target's own opacity from before the first cover survives.
    S->SetFadeDuration(0);
    S->EndLoading();
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
}

TEST_F(TSkeletonFixture, TargetChangesAndRemoval)
{
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(S);
    EXPECT_EQ(S->Target(), nullptr);
    S->SetTarget(Target);
    auto* Next = NewTarget();
    S->SetTarget(Next); // the old target gets its look back
    EXPECT_TRUE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
    EXPECT_FALSE(Next->Visible());
    delete Next;
    EXPECT_EQ(S->Target(), nullptr);
    EXPECT_FALSE(S->Covering());
    S->EndLoading();
    fw::TClock::Advance(300);
    EXPECT_EQ(HiddenCount, 1);
}

TEST_F(TSkeletonFixture, ATinyContentAreaStillCoversTheTarget)
{
    fw::TRectangle* Target = NewTarget();
    Target->SetSize(4, 100);
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    EXPECT_TRUE(S->Bones().isEmpty());
    EXPECT_TRUE(S->Covering());
    EXPECT_FALSE(Target->Visible());
}

TEST_F(TSkeletonFixture, DesignModeOnlyRepaints)
{
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetDesigning(true);
    S->EndLoading();
    EXPECT_TRUE(S->Visible());
    EXPECT_FALSE(S->Fading());
    std::unique_ptr<fw::TBitmap> Shot(S->MakeScreenshot());
    int32_t Outlined = 0; // the dashed outline along the top edge, gaps and all
    for (int32_t X = 100; X < 200; ++X)
        Outlined += PixelAt(*Shot, X, 0) != 0 ? 1 : 0;
    EXPECT_GT(Outlined, 30);
    EXPECT_LT(Outlined, 100);
}

TEST_F(TSkeletonFixture, LoadedInactiveSkeletonHidesItself)
{
    auto Loader = std::make_unique<TQuarvelSkeleton>(nullptr);
    Loader->Loading();
    Loader->SetActive(false);
    Loader->Loaded();
    EXPECT_FALSE(Loader->Visible());
    EXPECT_FALSE(Loader->Fading());
}

// Fault: EndLoading on a hidden skeleton left its target hidden at opacity 0.
TEST_F(TSkeletonFixture, EndLoadingWhileHiddenUncoversTheTarget)
{
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    S->SetVisible(false);
    S->EndLoading();
    EXPECT_TRUE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
    EXPECT_FALSE(S->Covering());
    EXPECT_EQ(HiddenCount, 0);
}

// Fault: hiding a skeleton in the middle of its fade stopped the timer with the target covered.
TEST_F(TSkeletonFixture, HidingDuringTheFadeFinishesIt)
{
    fw::TRectangle* Target = NewTarget();
    TQuarvelSkeleton* S = NewSkeleton();
    S->SetTarget(Target);
    S->EndLoading();
    fw::TClock::Advance(66);
    S->SetVisible(false);
    EXPECT_FALSE(S->Fading());
    EXPECT_TRUE(Target->Visible());
    EXPECT_FLOAT_EQ(Target->Opacity(), 0.8f);
    EXPECT_FLOAT_EQ(S->Opacity(), 1);
    EXPECT_EQ(HiddenCount, 1);
}

// Fault: the list's last row, which starts inside the skeleton and ends below it, was painted over
// the control below in a full paint and left out when that control repainted alone.
TEST(SkeletonPaint, TheRowCutByTheBottomStaysInsideTheSkeleton)
{
    fw::TForm Form(nullptr);
    Form.SetClientSize(340, 330);
    auto* Below = new fw::TRectangle(&Form);
    Below->SetParent(&Form);
    Below->SetBounds(10, 275, 320, 40);
    auto* S = new TQuarvelSkeleton(&Form);
    S->SetParent(&Form);
    S->SetFollowStyle(false);
    S->SetAnimation(TQuarvelSkeletonAnimation::saNone);
    S->SetBounds(10, 10, 320, 260);
    ASSERT_GT(S->Bones().last().R.Bottom, S->Height() + 5); // the fourth row reaches 292

    const fw::TRectF Area = RepaintedArea(*Below);
    auto Shown = PaintFormOver(Form, Area, fw::TRectF());
    S->SetVisible(false);
    auto Hidden = PaintFormOver(Form, Area, fw::TRectF());
    S->SetVisible(true);
    EXPECT_EQ(DifferentPixels(*Shown, *Hidden), 0);
    EXPECT_EQ(PartialPaintDifferences(Form, Area), 0);
}
