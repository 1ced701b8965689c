// Shadow and glow effects: the blurred pixels they paint under a control, the room they take, and
// when their cached image is rebuilt.

#include "framework/Effects.h"
#include "framework/Bitmap.h"
#include "framework/Controls.h"
#include "framework/Shapes.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace fw;

namespace {

uint8_t AlphaOf(TAlphaColor C)
{
    return TAlphaColorRec(C).A;
}

// A 100 x 60 white card at (50, 50) on a 200 x 200 transparent parent, with a shadow cast
// straight down: Softness 0.2 blurs over 4 pixels, less than the 5-pixel distance.
class EffectsCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        Parent = std::make_unique<TControl>(nullptr);
        Parent->SetSize(200, 200);
        Card = new TRectangle(nullptr);
        Card->SetParent(Parent.get());
        Card->SetBounds(50, 50, 100, 60);
        Card->Fill()->SetColor(TAlphaColors::White);
        Card->Stroke()->SetKind(TBrushKind::None);
        Card->SetOnPainting(TOnPaintEvent([this](TObject*, TCanvas*, const TRectF&) { ++CardPaints; }));
        Shadow = new TShadowEffect(nullptr);
        Shadow->SetDistance(5);
        Shadow->SetDirection(90);
        Shadow->SetSoftness(0.2f);
        Shadow->SetOpacity(0.5f);
        Shadow->SetParent(Card);
    }
    std::unique_ptr<TBitmap> Shot() { return std::unique_ptr<TBitmap>(Parent->MakeScreenshot()); }

    std::unique_ptr<TControl> Parent;
    TRectangle* Card = nullptr;
    TShadowEffect* Shadow = nullptr;
    int32_t CardPaints = 0;
};

} // namespace

TEST_F(EffectsCard, ShadowIsBlurredUnderTheCardAndFadesWithDistance)
{
    auto Bmp = Shot();
    EXPECT_EQ(PixelAt(*Bmp, 100, 80), TAlphaColors::White) << "the card paints over its shadow";

    // Below the card's bottom edge (y = 110) the shadow shows, dark and partly transparent,
    // fading out over the 4 blurred pixels around the shadow's own edge at y = 115.
    const TAlphaColor Below = PixelAt(*Bmp, 100, 110);
    EXPECT_GT(AlphaOf(Below), 64);
    EXPECT_LE(AlphaOf(Below), 128) << "Opacity 0.5 caps it";
    EXPECT_LT(TAlphaColorRec(Below).R, 40);
    int32_t Last = 256;
    for (int32_t Y = 110; Y <= 120; ++Y) {
        const int32_t A = AlphaOf(PixelAt(*Bmp, 100, Y));
        EXPECT_LE(A, Last) << "y = " << Y;
        Last = A;
    }
    EXPECT_GT(AlphaOf(PixelAt(*Bmp, 100, 113)), AlphaOf(PixelAt(*Bmp, 100, 117)));
    EXPECT_GT(AlphaOf(PixelAt(*Bmp, 100, 117)), 0);
    EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 100, 119)), 0) << "nothing beyond the blur's reach";

    // Cast down by more than the blur reaches: nothing above the card; a little on the sides.
    for (int32_t Y = 40; Y < 50; ++Y)
        EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 100, Y)), 0) << "y = " << Y;
    EXPECT_GT(AlphaOf(PixelAt(*Bmp, 48, 80)), 0);
    EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 45, 80)), 0);
}

TEST_F(EffectsCard, EffectsRectCoversTheShadow)
{
    // Grown by the 4-pixel reach plus one anti-aliasing pixel, moved 5 down, joined to the card.
    const TRectF R = Card->EffectsRect();
    EXPECT_FLOAT_EQ(R.Left, -5);
    EXPECT_FLOAT_EQ(R.Top, 0);
    EXPECT_FLOAT_EQ(R.Right, 105);
    EXPECT_FLOAT_EQ(R.Bottom, 70);

    Shadow->SetEnabled(false);
    EXPECT_EQ(Card->EffectsRect(), Card->LocalRect());
    auto Bmp = Shot();
    EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 100, 112)), 0) << "a disabled effect paints nothing";
}

TEST_F(EffectsCard, BlurredImageIsCachedUntilTheCardOrADescendantChanges)
{
    Shot();
    EXPECT_EQ(CardPaints, 2) << "once for the shadow's source, once for real";
    Shot();
    EXPECT_EQ(CardPaints, 3) << "the cached shadow is reused";

    // Moving or fading the card reuses the image too; the shadow follows both.
    EXPECT_EQ(AlphaOf(PixelAt(*Shot(), 100, 110)), 128);
    Card->Position()->SetY(60);
    Card->SetOpacity(0.5f);
    EXPECT_NEAR(AlphaOf(PixelAt(*Shot(), 100, 120)), 64, 1);
    EXPECT_EQ(CardPaints, 5);
    Card->SetOpacity(1);

    // The card's own pixels and those of its children make the shadow: a transparent card
    // casts none, a child over its lower half casts one again.
    Card->Fill()->SetKind(TBrushKind::None);
    EXPECT_EQ(AlphaOf(PixelAt(*Shot(), 100, 112)), 0);
    auto* Child = new TRectangle(nullptr);
    Child->SetBounds(0, 30, 100, 30);
    Child->Stroke()->SetKind(TBrushKind::None);
    Child->SetParent(Card);
    auto Bmp = Shot();
    EXPECT_GT(AlphaOf(PixelAt(*Bmp, 100, 112)), 0) << "shadow under the child";
    EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 100, 60)), 0) << "none where the card is transparent";

    // A setting of the effect rebuilds it too.
    const int32_t Before = CardPaints;
    Shadow->SetShadowColor(TAlphaColors::Red);
    Bmp = Shot();
    EXPECT_EQ(CardPaints, Before + 2);
    EXPECT_GT(TAlphaColorRec(PixelAt(*Bmp, 100, 112)).R, 200);
}

TEST_F(EffectsCard, GlowSurroundsTheControl)
{
    Shadow->SetEnabled(false);
    auto* Glow = new TGlowEffect(nullptr);
    Glow->SetGlowColor(TAlphaColors::Red);
    Glow->SetSoftness(0.4f); // 8 pixels
    Glow->SetOpacity(1);
    Glow->SetParent(Card);
    auto Bmp = Shot();
    for (const auto& [X, Y] : { std::pair { 100, 47 }, { 100, 113 }, { 47, 80 }, { 153, 80 } }) {
        const TAlphaColorRec C(PixelAt(*Bmp, X, Y));
        EXPECT_GT(C.A, 0) << X << "," << Y;
        EXPECT_GT(C.R, 200) << X << "," << Y;
        EXPECT_EQ(C.G, 0) << X << "," << Y;
    }
    EXPECT_EQ(AlphaOf(PixelAt(*Bmp, 100, 40)), 0);
}

TEST_F(EffectsCard, EffectsGoWithTheirControlAndSurviveOddSettings)
{
    Shadow->SetSoftness(-3);
    Shadow->SetDistance(std::numeric_limits<float>::quiet_NaN());
    Shot(); // no blur, no offset: just paints
    Shadow->SetSoftness(1e9f);
    Card->SetSize(0, 0);
    Shot();

    QPointer<TShadowEffect> Guard(Shadow);
    Parent.reset();
    EXPECT_FALSE(Guard);
}

TEST(EffectsSoftness, MapsToWholePixels)
{
    EXPECT_EQ(SoftnessToExtent(0.3f), 6);
    EXPECT_EQ(SoftnessToExtent(0.35f), 7);
    EXPECT_EQ(SoftnessToExtent(0), 0);
    EXPECT_EQ(SoftnessToExtent(-1), 0);
}
