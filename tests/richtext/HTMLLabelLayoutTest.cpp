// The HTML label's line layout and drawing: wrapping, alignment runs, bullets, highlights,
// truncation and line limits, link regions, content height, tables and floating images. Link
// regions show where text was placed: one region per drawn piece of a link.

#include "HTMLLabelTestSupport.h"

#include "richtext/Quarvel.SVGImageList.h"

#include <gtest/gtest.h>

#include "tests/CpuStopwatch.h"

using namespace Quarvel;
using namespace HTMLLabelTest;

namespace {

const QString Square = QStringLiteral("<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/></svg>");

struct TImageFixture : TLabelFixture {
    TImageFixture()
    {
        List = fw::Create<TQuarvelSVGImageList>(Root);
        List->AddSVG(QStringLiteral("pic"), Square);
        Label->SetImageList(List);
    }
    TQuarvelSVGImageList* List = nullptr;
};

// Line height of the 12-pixel font at line spacing 1: max(12 x 1.1 + 2, 12 x 1.4, 16).
constexpr float LH12 = 16.8f;

} // namespace

TEST(HTMLLabelLayoutTest, WrapsWordByWordWithoutLeadingSpaces)
{
    TLabelFixture F(100, 200);
    F.Label->SetAutoWrap(true);
    F.Label->SetText(QStringLiteral("<a href=u>one two three four five six</a>"));
    F.Paint();
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_GE(R.size(), 2);
    for (qsizetype K = 0; K < R.size(); ++K) {
        EXPECT_FLOAT_EQ(R[K].Left, 2) << K; // every line starts at the left edge, not after a space
        EXPECT_FLOAT_EQ(R[K].Top, K * LH12) << K;
    }
}

TEST(HTMLLabelLayoutTest, AWordWiderThanTheLineIsDrawnWholeAndTextGoesOn)
{
    TLabelFixture F(60, 200);
    F.Label->SetAutoWrap(true);
    F.Label->SetText(QStringLiteral("<a href=u>Incomprehensibilities x</a>"));
    F.Paint();
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_EQ(R.size(), 2);
    EXPECT_EQ(R[0].Top, 0);
    EXPECT_EQ(R[1].Top, LH12);
    auto Shot = F.Paint();
    EXPECT_TRUE(HasInk(*Shot, 50, 0, 60, 14)); // the long word runs past the available width
}

TEST(HTMLLabelLayoutTest, BulletedItemsWrapWithoutHanging)
{
    // Fault: a bullet's text starts past the left edge, so a word too wide for any line was never
    // drawn and the breaker started new lines for ever.
    TLabelFixture F(60, 200);
    F.Label->SetAutoWrap(true);
    F.Label->SetAutoSize(true);
    F.Label->SetText(QStringLiteral("<li>Incomprehensibilities Incomprehensibilities</li>"));
    TCpuStopwatch Timer;
    Timer.start();
    F.Paint();
    EXPECT_LT(Timer.elapsed(), 2000);
    EXPECT_GT(F.Label->CalculateTextHeight(), 2 * LH12);
}

TEST(HTMLLabelLayoutTest, CentredTextAndTheNextLine)
{
    TLabelFixture F(300, 200);
    F.Label->SetText(QStringLiteral("<center><a href=u>Title</a></center><a href=v>next</a>"));
    F.Paint();
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_EQ(R.size(), 2);
    // The text starts at (W - w) / 2; its region is centred in a piece rectangle 10 wider.
    const float W = R[0].Width();
    EXPECT_NEAR(R[0].Left, std::max((300 - W) / 2, 2.0f) + 5, 0.01);
    EXPECT_EQ(R[0].Top, 0);
    EXPECT_EQ(R[1].Left, 2);
    EXPECT_EQ(R[1].Top, LH12); // an aligned run ends its line
}

TEST(HTMLLabelLayoutTest, RightAlignedTextEndsAtTheRightEdge)
{
    TLabelFixture F(300, 200);
    F.Label->SetText(QStringLiteral("<right><a href=u>end</a></right>"));
    F.Paint();
    ASSERT_EQ(F.Label->LinkRegions().size(), 1);
    const fw::TRectF R = F.Label->LinkRegions().first();
    EXPECT_NEAR(R.Left, 300 - R.Width() - 2, 0.01);
}

TEST(HTMLLabelLayoutTest, BulletsAreDrawnAndTextIndented)
{
    TLabelFixture F(300, 200);
    F.Label->SetText(QStringLiteral("<li><a href=u>a</a></li>\n<li><a href=v>b</a></li>"));
    auto Shot = F.Paint();
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_EQ(R.size(), 2);
    // The first line starts at x 0, later ones at the left edge 2; the bullet indent is 20.
    EXPECT_EQ(R[0].Left, 20);
    EXPECT_EQ(R[1].Left, 22);
    // The bullet: a dot of 0.6 x 12 = 7.2 two pixels into the line, centred on it.
    for (const float Top : { 0.0f, LH12 })
        EXPECT_EQ(Alpha(PixelAt(*Shot, 7, int32_t(Top + LH12 / 2))), 255) << Top;
    EXPECT_FALSE(HasInk(*Shot, 12, 0, 20, int32_t(2 * LH12)));
}

TEST(HTMLLabelLayoutTest, HighlightIsAsWideAsTheText)
{
    TLabelFixture F(300, 200);
    F.Label->SetText(QStringLiteral("<font bgcolor=yellow><a href=u>x</a></font>"));
    auto Shot = F.Paint();
    ASSERT_EQ(F.Label->LinkRegions().size(), 1);
    const fw::TRectF R = F.Label->LinkRegions().first();
    const fw::TAlphaColor Inside = PixelAt(*Shot, 2, int32_t(LH12 - 2));
    EXPECT_NEAR(Alpha(Inside), 204, 2); // 0.8 opacity
    EXPECT_EQ(Inside & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Alpha(PixelAt(*Shot, int32_t(R.Right) + 2, int32_t(LH12 - 2))), 0);
}

TEST(HTMLLabelLayoutTest, WithoutAutoSizeOnlyVisibleLinesAreLaidOut)
{
    const QString Markup = QStringLiteral("<a href=u>one</a><br><a href=v>two</a><br><a href=w>three</a>");
    TLabelFixture F(300, 30);
    F.Label->SetText(Markup);
    F.Paint();
    EXPECT_EQ(F.Label->LinkRegions().size(), 1);
    TLabelFixture Auto(300, 30);
    Auto.Label->SetAutoSize(true);
    Auto.Label->SetText(Markup);
    Auto.Paint();
    EXPECT_EQ(Auto.Label->LinkRegions().size(), 3);
    EXPECT_FLOAT_EQ(Auto.Label->Height(), 3 * LH12 + 8); // the height follows the content
}

TEST(HTMLLabelLayoutTest, ContentHeightOfAnImageAloneIs8)
{
    TImageFixture F;
    F.Label->SetText(QStringLiteral("<img src=pic width=16 height=16>"));
    auto Shot = F.Paint();
    EXPECT_FLOAT_EQ(F.Label->CalculateTextHeight(), 8);
    // Drawn in the middle of the first line.
    EXPECT_EQ(PixelAt(*Shot, 8, int32_t(LH12 / 2)), 0xFFFF0000u);
}

TEST(HTMLLabelLayoutTest, TruncationModes)
{
    TLabelFixture F(300, 200);
    const fw::TFont* Font = F.Label->TextSettings()->Font();
    const QString Long = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
    const float Width = 100;
    fw::TBitmap Probe(1, 1);
    fw::TCanvas* C = Probe.Canvas();
    C->SetFont(const_cast<fw::TFont*>(Font));
    const auto W = [&](const QString& S) { return C->TextWidth(S); };

    F.Label->SetTruncateMode(TTextTruncateMode::tmNone);
    EXPECT_EQ(F.Label->TruncateToWidth(Long, Width, Font), Long);

    F.Label->SetTruncateMode(TTextTruncateMode::tmEllipsisChar);
    const QString Ellipsis = F.Label->TruncateToWidth(Long, Width, Font);
    EXPECT_TRUE(Ellipsis.endsWith(QStringLiteral("..."))) << Ellipsis.toStdString();
    EXPECT_LE(W(Ellipsis), Width + 0.5f);
    EXPECT_TRUE(Long.startsWith(Ellipsis.chopped(3)));

    F.Label->SetTruncateMode(TTextTruncateMode::tmEllipsisWord);
    const QString Words = F.Label->TruncateToWidth(Long, Width, Font);
    EXPECT_TRUE(Words.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(Long.startsWith(Words.chopped(3) + u' ')) << Words.toStdString(); // whole words only

    F.Label->SetTruncateMode(TTextTruncateMode::tmWord);
    EXPECT_EQ(F.Label->TruncateToWidth(QStringLiteral("Incomprehensibilities"), 40, Font).size() > 0, true);

    F.Label->SetTruncateMode(TTextTruncateMode::tmMiddleEllipsis);
    const QString Middle = F.Label->TruncateToWidth(Long, Width, Font);
    const qsizetype Dots = Middle.indexOf(QStringLiteral("..."));
    ASSERT_GT(Dots, 0);
    const float Room = Width - W(QStringLiteral("..."));
    EXPECT_LE(W(Middle.left(Dots)), Room * 0.4f + 0.5f);
    EXPECT_LE(W(Middle.mid(Dots + 3)), Room * 0.6f + 0.5f);
    EXPECT_TRUE(Long.endsWith(Middle.mid(Dots + 3)));

    F.Label->SetTruncateMode(TTextTruncateMode::tmCharacter);
    const QString Chars = F.Label->TruncateToWidth(Long, Width, Font);
    EXPECT_TRUE(Long.startsWith(Chars));
    EXPECT_LE(W(Chars), Width);
    EXPECT_GT(W(Chars + Long.at(Chars.size())), Width); // the longest prefix that fits
}

TEST(HTMLLabelLayoutTest, MaxLinesShortensTheLastLineAndStops)
{
    TLabelFixture F(150, 200);
    F.Label->SetAutoWrap(true);
    F.Label->SetAutoSize(true);
    F.Label->SetTruncateMode(TTextTruncateMode::tmEllipsisWord);
    F.Label->SetMaxLines(1);
    F.Label->SetText(QStringLiteral("<a href=u>") + QString(QStringLiteral("many words here ")).repeated(10)
        + QStringLiteral("</a><br><a href=v>after</a>"));
    F.Paint();
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_EQ(R.size(), 2); // the first line and the shortened rest; nothing after
    EXPECT_EQ(R[1].Top, LH12);
    EXPECT_FLOAT_EQ(F.Label->Height(), 2 * LH12 + 8);
}

TEST(HTMLLabelLayoutTest, TableColumnWidths)
{
    TLabelFixture F;
    fw::TBitmap Probe(1, 1);
    const auto Layout = [&](const QString& Markup, float Width) {
        F.Label->SetText(Markup);
        TTableData T = F.Label->TextSegments().first().Style.TableData;
        F.Label->CalculateTableLayout(T, Width, Probe.Canvas(), 12);
        return T;
    };
    const TTableData Auto = Layout(QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>"), 300);
    ASSERT_EQ(Auto.ColumnWidths.size(), 2);
    EXPECT_FLOAT_EQ(Auto.ColumnWidths[0], 145); // (296 - 6) / 2
    EXPECT_FLOAT_EQ(Auto.ColumnWidths[1], 145);
    EXPECT_FLOAT_EQ(Auto.TotalWidth, 296);

    const QString Fixed = QStringLiteral("<table><tr><td width=100>a</td><td width=50>b</td></tr></table>");
    const TTableData Fits = Layout(Fixed, 300);
    EXPECT_FLOAT_EQ(Fits.TotalWidth, 156);
    EXPECT_FLOAT_EQ(Fits.ColumnWidths[0], 100);
    const TTableData Scaled = Layout(Fixed, 120);
    EXPECT_FLOAT_EQ(Scaled.TotalWidth, 116);
    EXPECT_FLOAT_EQ(Scaled.ColumnWidths[0], 100 * 116.0f / 156);
    EXPECT_FLOAT_EQ(Scaled.ColumnWidths[1], 50 * 116.0f / 156);

    // A line break in a cell makes its row taller than a one-line row.
    const TTableData Rows
        = Layout(QStringLiteral("<table><tr><td>a</td></tr><tr><td>a<br>b</td><td>c</td></tr></table>"), 300);
    ASSERT_EQ(Rows.Rows.size(), 2);
    EXPECT_GT(Rows.Rows[1].Height, Rows.Rows[0].Height);
}

TEST(HTMLLabelLayoutTest, TablesDrawBordersAndHeaders)
{
    TLabelFixture F(300, 200);
    F.Label->SetText(QStringLiteral("<table border=1><tr><th width=100> </th><td width=50> </td></tr></table>"));
    auto Shot = F.Paint();
    // Centred: (300 - 156) / 2 = 72, the first cell at 72 + spacing 2.
    EXPECT_FALSE(HasInk(*Shot, 0, 0, 73, 40));
    EXPECT_TRUE(HasInk(*Shot, 73, 0, 76, 40));
    EXPECT_EQ(PixelAt(*Shot, 120, 10), 0xFFF0F0F0u); // header fill
    EXPECT_EQ(Alpha(PixelAt(*Shot, 200, 10)), 0); // a plain cell is not filled
    EXPECT_GT(F.Label->CalculateTextHeight(), 16);
}

TEST(HTMLLabelLayoutTest, FloatingImagesAndTextBesideThem)
{
    TImageFixture F;
    F.Label->SetAutoSize(true);
    F.Label->SetText(QStringLiteral("<img src=pic align=left width=50 height=40><img src=pic align=left width=20 "
                                    "height=20><a href=u>beside</a><br><a href=v>x</a><br><a href=w>y</a><br><a "
                                    "href=z>below</a>"));
    F.Paint();
    const QList<TFloatingImage>& Floats = F.Label->FloatingImages();
    ASSERT_EQ(Floats.size(), 2);
    EXPECT_EQ(Floats[0].Rect, fw::TRectF(2, 0, 52, 40));
    EXPECT_EQ(Floats[1].Rect.Top, 44); // the same side: 4 below the first
    const QList<fw::TRectF>& R = F.Label->LinkRegions();
    ASSERT_EQ(R.size(), 4);
    EXPECT_EQ(R[0].Left, 56); // 2 + 50 + 4
    EXPECT_EQ(R[1].Left, 56);
    EXPECT_EQ(R[2].Left, 56); // the second float (44..64) starts below this line's top
    EXPECT_EQ(R[3].Top, 3 * LH12);
    EXPECT_EQ(R[3].Left, 26); // beside the second float: 2 + 20 + 4
}

TEST(HTMLLabelLayoutTest, ClearBothGoesBelowACentredImage)
{
    TImageFixture F;
    F.Label->SetAutoSize(true);
    F.Label->SetText(QStringLiteral("<img src=pic align=center width=80 height=80><br clear=both><a href=u>after</a>"));
    F.Paint();
    ASSERT_EQ(F.Label->LinkRegions().size(), 1);
    EXPECT_FLOAT_EQ(F.Label->LinkRegions().first().Top, LH12 + 80 + 4);
}

TEST(HTMLLabelLayoutTest, HostileMarkupPaintsQuickly)
{
    TLabelFixture F(200, 100);
    F.Label->SetAutoWrap(true);
    F.Label->SetAutoSize(true);
    const QString Cases[] = {
        QStringLiteral("<b>").repeated(5000) + QString(QStringLiteral("x ")).repeated(2000),
        QStringLiteral("<center>") + QString(QStringLiteral("c ")).repeated(2000),
        QStringLiteral("<li>") + QString(30000, u'w'),
        QStringLiteral("<table>") + QStringLiteral("<tr><td>a</td><td width=99999999>b").repeated(300),
        QStringLiteral("<font size=99999999999>big</font><font size=0.0001>small"),
        QStringLiteral("<img src=x width=1e30 height=-5 align=left>t"),
    };
    for (const QString& Markup : Cases) {
        F.Label->SetHeight(100);
        F.Label->SetText(Markup);
        TCpuStopwatch Timer;
        Timer.start();
        F.Paint();
        EXPECT_LT(Timer.elapsed(), 5000) << Markup.left(20).toStdString();
    }
}
