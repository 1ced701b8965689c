// The HTML label's render cache: bitmap sizes by scale, the size limit, the shared pixel budget
// with eviction of the least recently drawn, re-rendering on changes and releasing.

#include "HTMLLabelTestSupport.h"

#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarvel;
using namespace HTMLLabelTest;

namespace {

// Paints the label onto a canvas of the given scale, as a scene would.
void PaintAt(TQuarvelAdvancedHTMLLabel* Label, float Scale)
{
    fw::TBitmap Target(std::max(1, int32_t(std::ceil(Label->Width() * Scale))),
        std::max(1, int32_t(std::ceil(Label->Height() * Scale))));
    Target.SetBitmapScale(Scale);
    Label->PaintTo(Target.Canvas(), fw::TRectF(0, 0, Label->Width(), Label->Height()));
}

} // namespace

TEST(HTMLLabelCacheTest, BitmapFollowsTheScale)
{
    const int64_t Before = TQuarvelAdvancedHTMLLabel::RenderCachePixels();
    {
        TLabelFixture F(100, 50);
        F.Label->SetText(QStringLiteral("x"));
        PaintAt(F.Label, 2);
        ASSERT_NE(F.Label->CacheBitmap(), nullptr);
        EXPECT_EQ(F.Label->CacheBitmap()->Width(), 200);
        EXPECT_EQ(F.Label->CacheBitmap()->Height(), 100);
        EXPECT_EQ(TQuarvelAdvancedHTMLLabel::RenderCachePixels() - Before, 20000);

        F.Label->SetWidth(10.2f);
        PaintAt(F.Label, 1.5f);
        EXPECT_EQ(F.Label->CacheBitmap()->Width(), 16); // 10.2 x 1.5 rounded up
    }
    EXPECT_EQ(TQuarvelAdvancedHTMLLabel::RenderCachePixels(), Before); // freeing releases
}

TEST(HTMLLabelCacheTest, TooLargeLabelsDrawDirectly)
{
    TLabelFixture F(100, 50);
    F.Label->SetText(QStringLiteral("x"));
    PaintAt(F.Label, 1);
    ASSERT_NE(F.Label->CacheBitmap(), nullptr);
    const int64_t Held = TQuarvelAdvancedHTMLLabel::RenderCachePixels();
    F.Label->SetBounds(0, 0, 2049, 2048); // 4,196,352 pixels
    PaintAt(F.Label, 1);
    EXPECT_EQ(F.Label->CacheBitmap(), nullptr);
    EXPECT_EQ(TQuarvelAdvancedHTMLLabel::RenderCachePixels(), Held - 5000);
}

TEST(HTMLLabelCacheTest, BudgetEvictsTheLeastRecentlyDrawn)
{
    const int64_t Before = TQuarvelAdvancedHTMLLabel::RenderCachePixels();
    TLabelFixture A(2000, 1000), B(2000, 1000), C(2000, 1000), D(3000, 1000);
    for (TLabelFixture* F : { &A, &B, &C, &D }) {
        F->Label->SetText(QStringLiteral("x"));
        PaintAt(F->Label, 1);
    }
    EXPECT_EQ(A.Label->CacheBitmap(), nullptr); // the oldest goes first
    EXPECT_NE(B.Label->CacheBitmap(), nullptr);
    EXPECT_NE(D.Label->CacheBitmap(), nullptr); // the label that just rendered keeps its cache
    EXPECT_LE(TQuarvelAdvancedHTMLLabel::RenderCachePixels() - Before, 8388608);
}

TEST(HTMLLabelCacheTest, ChangesRenderAgainAndUnchangedRepaintsDoNot)
{
    TLabelFixture F(100, 30);
    F.Label->SetText(QStringLiteral("<font bgcolor=red>xxxx</font>"));
    PaintAt(F.Label, 1);
    ASSERT_NE(F.Label->CacheBitmap(), nullptr);
    // A pixel the drawing never touches marks the cached bitmap: a copy keeps it, a render clears it.
    const auto Cached = [&]() -> fw::TBitmap& { return const_cast<fw::TBitmap&>(*F.Label->CacheBitmap()); };
    const auto Mark = [&] {
        fw::TBitmapData Data;
        ASSERT_TRUE(Cached().Map(fw::TMapAccess::Write, Data));
        Data.SetPixel(99, 29, 0xFF00FF00);
        Cached().Unmap(Data);
    };
    EXPECT_NE(Alpha(PixelAt(Cached(), 4, 8)), 0);
    Mark();
    PaintAt(F.Label, 1);
    EXPECT_EQ(PixelAt(Cached(), 99, 29), 0xFF00FF00u);

    F.Label->SetText(QStringLiteral("<font bgcolor=red>xxxx</font> "));
    PaintAt(F.Label, 1);
    EXPECT_EQ(PixelAt(Cached(), 99, 29), 0u);

    Mark();
    F.Label->TextSettings()->SetFontColor(0xFF0000FF);
    PaintAt(F.Label, 1);
    EXPECT_EQ(PixelAt(Cached(), 99, 29), 0u);

    Mark();
    F.Label->SetWidth(101);
    PaintAt(F.Label, 1);
    EXPECT_EQ(PixelAt(Cached(), 99, 29), 0u);
}

TEST(HTMLLabelCacheTest, TurningTheCacheOffReleasesIt)
{
    TLabelFixture F(100, 50);
    F.Label->SetText(QStringLiteral("x"));
    const int64_t Before = TQuarvelAdvancedHTMLLabel::RenderCachePixels();
    PaintAt(F.Label, 1);
    EXPECT_EQ(TQuarvelAdvancedHTMLLabel::RenderCachePixels() - Before, 5000);
    F.Label->SetRenderCache(false);
    EXPECT_EQ(F.Label->CacheBitmap(), nullptr);
    EXPECT_EQ(TQuarvelAdvancedHTMLLabel::RenderCachePixels(), Before);
    PaintAt(F.Label, 1);
    EXPECT_EQ(F.Label->CacheBitmap(), nullptr);
}

TEST(HTMLLabelCacheTest, DesignersNeverUseTheCache)
{
    TLabelFixture F(100, 50);
    F.Label->SetText(QStringLiteral("x"));
    F.Label->SetDesigning(true);
    PaintAt(F.Label, 1);
    EXPECT_EQ(F.Label->CacheBitmap(), nullptr);
}

// Fault: when drawing into the cache changed the label's height (auto size), the bitmap drawn at
// the old height was stretched over the new one, squashing or clipping the text until the next
// repaint.
TEST(HTMLLabelCacheTest, LabelThatGrowsWhileRenderingPaintsAtItsNewHeight)
{
    const QString Text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    TLabelFixture Cached(100, 200), Reference(100, 200);
    Reference.Label->SetRenderCache(false);
    for (TLabelFixture* F : { &Cached, &Reference }) {
        F->Label->SetAutoWrap(true);
        F->Label->SetAutoSize(true);
        F->Label->SetText(Text);
    }
    PaintAt(Reference.Label, 1);
    const float Grown = Reference.Label->Height();
    ASSERT_GT(Grown, 40);
    Cached.Label->SetHeight(20); // squeezed, as a parent can leave it before the text was measured

    fw::TBitmap First(100, 200);
    First.Clear(0);
    Cached.Label->PaintTo(First.Canvas(), fw::TRectF(0, 0, 100, 20));
    ASSERT_FLOAT_EQ(Cached.Label->Height(), Grown);
    fw::TBitmap Expected(100, 200);
    Expected.Clear(0);
    Reference.Label->PaintTo(Expected.Canvas(), fw::TRectF(0, 0, 100, Grown));
    for (int32_t Y = 0; Y < 20; ++Y)
        for (int32_t X = 0; X < 100; ++X)
            ASSERT_EQ(PixelAt(First, X, Y), PixelAt(Expected, X, Y)) << X << "," << Y;
}

// Fault: a label whose new height moved it (aligned to its parent's bottom, or placed anew by its
// grid) went on drawing in the same paint at the place it had left, so its text showed outside
// its bounds until something renewed that area.
TEST(HTMLLabelCacheTest, ALabelMovedByItsNewHeightDrawsOnlyWhereItIs)
{
    constexpr float W = 200, H = 200;
    TLabelFixture F(W, 120);
    auto* Parent = fw::Create<fw::TLayout>(F.Root);
    Parent->SetBounds(0, 0, W, H);
    F.Label->SetParent(Parent);
    F.Label->SetAutoWrap(true);
    F.Label->SetAutoSize(true);
    F.Label->SetAlign(fw::TAlignLayout::Bottom);
    F.Label->SetText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen"));
    for (int32_t Paint = 0; Paint < 3; ++Paint) {
        fw::TBitmap Shot { int32_t(W), int32_t(H) };
        Shot.Clear(0);
        const float TopBefore = F.Label->Position()->Y();
        Parent->PaintTo(Shot.Canvas(), fw::TRectF(0, 0, W, H));
        const int32_t Top = int32_t(std::floor(F.Label->Position()->Y()));
        EXPECT_FALSE(HasInk(Shot, 0, 0, int32_t(W), Top))
            << "paint " << Paint << ": the label moved from " << TopBefore << " to " << Top;
    }
    EXPECT_LT(F.Label->Height(), 120);
}
