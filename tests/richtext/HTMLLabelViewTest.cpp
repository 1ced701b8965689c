// A long HTML label seen through a small view: a paint draws only what the view shows, with the
// pixels a short label of the same lines gives there; the layout it keeps answers clicks far down
// and is made again when anything it depends on changes.

#include "tests/PartialPaint.h"
#include "HTMLLabelTestSupport.h"

#include "framework/Shapes.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.Drawing.h"

#include <gtest/gtest.h>

#include "tests/CpuStopwatch.h"

#include <functional>

using namespace Quarvel;
using namespace HTMLLabelTest;

namespace {

constexpr float ViewW = 300, ViewH = 100;

// At 10 pixels every line is 16 high, a whole number: blocks of lines repeat at exact offsets, so
// a band far down looks like the same band near the top.
QString Blocks(int Count)
{
    QString Text;
    for (int K = 0; K < Count; ++K)
        Text += QStringLiteral("<b>Bold</b> and <font color=red>red</font> words <a href=L%1>here</a><br>"
                               "<bgcolor=yellow>marked</bgcolor> text that wraps at the width of the label, "
                               "twice over to be sure of it<br><li>a bullet</li><br>")
                    .arg(K);
    return Text;
}

struct TViewFixture : TLabelFixture {
    explicit TViewFixture(int BlockCount)
        : TLabelFixture(ViewW, ViewH)
    {
        Label->TextSettings()->Font()->SetSize(10);
        Label->SetRenderCache(false); // both sides of a comparison draw directly
        Label->SetAutoWrap(true);
        Label->SetAutoSize(true);
        Label->SetText(Blocks(BlockCount));
    }

    // The view as the label scrolled up by Top shows it.
    std::unique_ptr<fw::TBitmap> View(float Top)
    {
        auto B = std::make_unique<fw::TBitmap>(int32_t(ViewW), int32_t(ViewH));
        B->Clear(0);
        Label->PaintTo(B->Canvas(), fw::TRectF(0, -Top, Label->Width(), Label->Height() - Top));
        return B;
    }

    // How far down block K starts.
    float BlockTop(int K) const { return Label->LinkRegions().at(K).Top - Label->LinkRegions().at(0).Top; }
};

} // namespace

TEST(HTMLLabelViewTest, AViewFarDownShowsWhatTheSameLinesShowShort)
{
    TViewFixture Short(10);
    auto Expected = Short.View(0);
    ASSERT_TRUE(HasInk(*Expected, 0, 0, int32_t(ViewW), int32_t(ViewH)));

    TViewFixture Long(1000);
    Long.View(0); // lays out and sizes the label
    ASSERT_EQ(Long.Label->LinkRegions().size(), 1000);
    const float Top = Long.BlockTop(600);
    ASSERT_GT(Top, 0);

    // Scrolled on the canvas itself, as a scroll box's content is.
    EXPECT_EQ(DifferentPixels(*Long.View(Top), *Expected), 0);

    // Cut to the view by a parent that clips its children.
    auto* Clip = fw::Create<fw::TLayout>(Long.Root);
    Clip->SetBounds(0, 0, ViewW, ViewH);
    Clip->SetClipChildren(true);
    Long.Label->SetParent(Clip);
    Long.Label->Position()->SetY(-Top);
    fw::TBitmap Through(int32_t(ViewW), int32_t(2 * ViewH));
    Through.Clear(0);
    Clip->PaintTo(Through.Canvas(), fw::TRectF(0, 0, ViewW, ViewH));
    EXPECT_EQ(DifferentPixels(Through, *Expected), 0);
    EXPECT_FALSE(HasInk(Through, 0, int32_t(ViewH), int32_t(ViewW), int32_t(2 * ViewH)));
}

TEST(HTMLLabelViewTest, LinksFarDownAnswerClicksAfterAViewPaint)
{
    TViewFixture F(1000);
    F.View(0);
    F.View(F.BlockTop(700));
    QString Clicked;
    F.Label->SetOnLinkClicked(
        TLinkClickedEvent([&](fw::TObject*, const QString& Href, const QString&) { Clicked = Href; }));
    const fw::TPointF P = F.Label->LinkRegions().at(700).CenterPoint();
    F.Label->MouseUp(fw::TMouseButton::mbLeft, {}, P.X, P.Y);
    EXPECT_EQ(Clicked, QStringLiteral("L700"));
}

// Regression: every paint laid the whole text out again, so a small view of a long label cost as
// much as the layout.
TEST(HTMLLabelViewTest, PaintingTheViewAgainCostsFarLessThanTheLayout)
{
    TViewFixture F(1000);
    TCpuStopwatch Layout;
    F.View(0);
    const int64_t LayoutMs = Layout.elapsed();
    TCpuStopwatch Paints;
    for (int K = 0; K < 10; ++K)
        F.View(F.BlockTop(K * 90));
    EXPECT_LT(Paints.elapsed() * 5, std::max<int64_t>(LayoutMs, 1)) << LayoutMs << " ms to lay out";
}

TEST(HTMLLabelViewTest, ALabelChangedAfterAPaintPaintsLikeOneChangedBefore)
{
    using TChange = std::function<void(TQuarvelAdvancedHTMLLabel*)>;
    const struct {
        const char* Name;
        TChange Change;
    } Cases[] = {
        { "text", [](auto* L) { L->SetText(QStringLiteral("<i>other</i> words")); } },
        { "width", [](auto* L) { L->SetWidth(180); } },
        { "font size", [](auto* L) { L->TextSettings()->Font()->SetSize(13); } },
        { "font style", [](auto* L) { L->TextSettings()->Font()->SetStyle(fw::fsItalic); } },
        // Regression: widths measured in the old family were taken for the new one.
        { "font family", [](auto* L) { L->TextSettings()->Font()->SetFamily(QStringLiteral("Liberation Serif")); } },
        { "text colour", [](auto* L) { L->TextSettings()->SetFontColor(0xFF00A000); } },
        { "line spacing", [](auto* L) { L->SetLineSpacing(2); } },
        { "no wrapping", [](auto* L) { L->SetAutoWrap(false); } },
        { "line limit",
            [](auto* L) {
                L->SetTruncateMode(TTextTruncateMode::tmEllipsisWord);
                L->SetMaxLines(2);
            } },
        { "fixed height",
            [](auto* L) {
                L->SetAutoSize(false);
                L->SetHeight(40);
            } },
    };
    for (const auto& C : Cases) {
        TViewFixture Before(3);
        Before.View(0);
        C.Change(Before.Label);
        TViewFixture Fresh(3);
        C.Change(Fresh.Label);
        auto Expected = Fresh.View(0);
        EXPECT_EQ(DifferentPixels(*Before.View(0), *Expected), 0) << C.Name;
        EXPECT_EQ(Before.Label->LinkRegions(), Fresh.Label->LinkRegions()) << C.Name;
    }
}

TEST(HTMLLabelViewTest, TheStepsFoundForABandHoldEveryStepThatCanPaintInIt)
{
    // Lines 16 high going down, with a float placed far below early on and a table band between.
    const fw::TRectF Boxes[] = {
        { 0, 0, 100, 16 },
        { 0, 400, 50, 440 }, // a float pushed below the floats before it
        { 0, 16, 100, 32 },
        { 0, 32, 100, 48 },
        { 0, 48, 300, 148 }, // a table
        { 0, 148, 100, 164 },
        { 0, 164, 100, 180 },
    };
    THTMLLabelDrawing D;
    D.Start(THTMLLayoutInputs());
    for (const fw::TRectF& R : Boxes) {
        THTMLDrawStep S;
        S.Rect = R;
        D.Add(std::move(S));
    }
    D.Finish(188);
    const float Bands[][2] = { { 0, 10 }, { 100, 110 }, { 190, 200 }, { 430, 440 }, { 600, 700 }, { -100, -60 } };
    for (const auto& B : Bands) {
        const auto [First, End] = D.StepsWithin(B[0], B[1]);
        size_t Painting = 0;
        for (size_t K = 0; K < D.Steps().size(); ++K) {
            const bool Paints = THTMLLabelDrawing::CanPaintWithin(D.Steps()[K], B[0], B[1]);
            Painting += Paints;
            if (Paints)
                EXPECT_TRUE(K >= First && K < End) << K << " in " << B[0] << ".." << B[1];
        }
        if (Painting == 0)
            EXPECT_EQ(First, End) << B[0]; // above and below everything, nothing is even looked at
    }
}
