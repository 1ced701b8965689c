// The chart's hover test and tooltip: which element the mouse is over for each kind, the texts,
// when the box stays, moves or goes, and where it is placed near the edges.

#include "dataviews/Quarvel.Charts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using K = TQuarvelChartType;

namespace {

const QString ChartsCR(QChar(13));

// The sample data (two series of four points) as a bar chart 470 wide, so that the plot area is
// 400 wide: groups of 87.5, bars of 43.75 from x = 60.
struct TChartsHoverFixture : ::testing::Test {
    TQuarvelCharts Chart { nullptr };
    void SetUp() override
    {
        Chart.SetSize(470, 300);
        Chart.AddSampleData();
        Chart.CalculateLayout();
    }
    fw::TRectF Bar(int32_t S, int32_t J)
    {
        float Lo = 0, Hi = 0;
        Chart.CalculateRange(Lo, Hi);
        return Chart.BarRect(S, J, Chart.Series()->GetItem(S)->DataPoints()->GetItem(J)->Value(), Lo, Hi);
    }
    void Move(float X, float Y) { Chart.MouseMove({}, X, Y); }
};

} // namespace

TEST_F(TChartsHoverFixture, BarTooltipStaysMovesAndGoes)
{
    const fw::TRectF Second = Bar(0, 1);
    Move(Second.Left + 5, Second.Bottom - 5);
    ASSERT_TRUE(Chart.TooltipVisible());
    EXPECT_EQ(Chart.TooltipText(), QStringLiteral("Quotes: Q2") + ChartsCR + QStringLiteral("Value: 60.00"));
    EXPECT_EQ(Chart.HoveredSeries(), 0);
    EXPECT_EQ(Chart.HoveredDataPoint(), 1);
    const fw::TRectF Box = Chart.TooltipRect();

    Move(Second.Left + 20, Second.Bottom - 10); // within the same bar: the box stays
    EXPECT_EQ(Chart.TooltipRect().Left, Box.Left);
    EXPECT_EQ(Chart.TooltipRect().Top, Box.Top);

    const fw::TRectF Next = Bar(1, 1); // the other series' bar of the same group
    Move(Next.Left + 5, Next.Bottom - 5);
    EXPECT_EQ(Chart.HoveredSeries(), 1);
    EXPECT_NE(Chart.TooltipRect().Left, Box.Left);

    Move(Next.Right + 5, Next.Bottom - 5); // the gap between groups
    EXPECT_FALSE(Chart.TooltipVisible());
    EXPECT_EQ(Chart.HoveredSeries(), -1);

    Move(Second.Left + 5, Second.Top - 5); // above the bar
    EXPECT_FALSE(Chart.TooltipVisible());
    Move(Second.Left + 5, Second.Bottom - 5);
    Chart.DoMouseLeave();
    EXPECT_FALSE(Chart.TooltipVisible());
}

TEST_F(TChartsHoverFixture, HitTestPerKind)
{
    int32_t S = 0, J = 0;
    EXPECT_FALSE(Chart.FindDataPointAt(fw::TPointF(5, 5), S, J)); // outside the plot area
    EXPECT_EQ(S, -1);
    EXPECT_EQ(J, -1);

    Chart.SetChartType(K::ctLineChart);
    Chart.CalculateLayout();
    float Lo = 0, Hi = 0;
    Chart.CalculateRange(Lo, Hi);
    const fw::TPointF P = Chart.LinePoint(2, 40, Lo, Hi); // Sales Q3
    EXPECT_TRUE(Chart.FindDataPointAt(fw::TPointF(P.X + 7, P.Y - 7), S, J));
    EXPECT_EQ(S, 1);
    EXPECT_EQ(J, 2);
    EXPECT_FALSE(Chart.FindDataPointAt(fw::TPointF(P.X + 9, P.Y), S, J));

    Chart.Series()->GetItem(1)->SetVisible(false); // hidden series are never hit
    Chart.CalculateRange(Lo, Hi);
    const fw::TPointF Q = Chart.LinePoint(2, 40, Lo, Hi);
    EXPECT_FALSE(Chart.FindDataPointAt(Q, S, J));

    // Gauge: the first visible series' first point, anywhere inside the ring's radius.
    Chart.SetChartType(K::ctGaugeChart);
    Chart.CalculateLayout();
    const TQuarvelGaugeGeometry G = Chart.GetGaugeGeometry();
    EXPECT_TRUE(Chart.FindDataPointAt(G.Center, S, J));
    EXPECT_EQ(S, 0);
    EXPECT_EQ(J, 0);
    EXPECT_FALSE(Chart.FindDataPointAt(fw::TPointF(G.Center.X, G.Center.Y - G.R - 1), S, J));
    Chart.ClearAllSeries();
    EXPECT_FALSE(Chart.FindDataPointAt(G.Center, S, J));
}

TEST_F(TChartsHoverFixture, PieSlicesAndTheirPercentages)
{
    Chart.ClearAllSeries();
    TQuarvelChartSeries* Share = Chart.Series()->AddSeries(QStringLiteral("Share"));
    Share->AddDataPoint(QStringLiteral("A"), 25);
    Share->AddDataPoint(QString(), 75);
    Chart.SetChartType(K::ctPieChart);
    Chart.CalculateLayout();
    const fw::TRectF& Plot = Chart.ChartRect();
    const fw::TPointF C((Plot.Left + Plot.Right) / 2, (Plot.Top + Plot.Bottom) / 2);
    Move(C.X + 20, C.Y - 20); // upper right: the first quarter
    ASSERT_TRUE(Chart.TooltipVisible());
    EXPECT_EQ(Chart.TooltipText(),
        QStringLiteral("Share: A") + ChartsCR + QStringLiteral("Value: 25.00") + ChartsCR
            + QStringLiteral("Percentage: 25.0%"));
    Move(C.X - 20, C.Y + 20);
    EXPECT_EQ(Chart.TooltipText(),
        QStringLiteral("Share: ") + ChartsCR + QStringLiteral("Value: 75.00") + ChartsCR
            + QStringLiteral("Percentage: 75.0%")); // an empty label leaves "title: "
    Move(C.X, Plot.Top + 1); // inside the plot area but beyond the radius
    EXPECT_FALSE(Chart.TooltipVisible());
}

TEST_F(TChartsHoverFixture, PerSeriesPieSlicesHoverAsTheirOwnSeries)
{
    // Fault: with one point per series the pie draws a slice per series, but the hover test
    // looked at the first series alone, so every slice showed that one point at 100 %.
    Chart.ClearAllSeries();
    Chart.Series()->AddSeries(QStringLiteral("North"))->AddDataPoint(QStringLiteral("n"), 30);
    Chart.Series()->AddSeries(QStringLiteral("South"))->AddDataPoint(QStringLiteral("s"), 10);
    Chart.Series()->AddSeries(QStringLiteral("West"))->AddDataPoint(QStringLiteral("w"), 60);
    Chart.SetChartType(K::ctPieChart);
    Chart.CalculateLayout();
    const fw::TRectF& Plot = Chart.ChartRect();
    const fw::TPointF C((Plot.Left + Plot.Right) / 2, (Plot.Top + Plot.Bottom) / 2);
    const struct {
        float DX, DY;
        int32_t Series;
        const char* Share;
    } Cases[] = {
        { 20, -10, 0, "30.0" }, // 0..108 degrees from the top
        { 20, 14, 1, "10.0" }, // 108..144: 125 degrees from the top
        { -20, 0, 2, "60.0" }, // 144..360
    };
    for (const auto& T : Cases) {
        Move(C.X + T.DX, C.Y + T.DY);
        ASSERT_TRUE(Chart.TooltipVisible());
        EXPECT_EQ(Chart.HoveredSeries(), T.Series);
        EXPECT_EQ(Chart.HoveredDataPoint(), 0);
        EXPECT_TRUE(Chart.TooltipText().endsWith(QStringLiteral("Percentage: %1%").arg(QLatin1String(T.Share))))
            << Chart.TooltipText().toStdString();
    }
}

TEST_F(TChartsHoverFixture, TooltipBoxNearEachEdge)
{
    const QString Text = QStringLiteral("Quotes: Q2") + ChartsCR + QStringLiteral("Value: 60.00");
    // The longer line's 12 characters at 7 and two lines at 16, each side padded by 8: 100 x 48.
    const struct {
        const char* Name;
        float X, Y, Left, Top;
    } Cases[] = {
        { "middle", 200, 150, 210, 92 }, // above and to the right
        { "right edge", 440, 150, 330, 92 }, // to the left of the mouse
        { "top edge", 200, 20, 210, 30 }, // below the mouse
        { "top right corner", 440, 20, 330, 30 },
        { "bottom", 200, 295, 210, 237 },
    };
    for (const auto& C : Cases) {
        const fw::TRectF R = Chart.CalculateTooltipRect(C.X, C.Y, Text);
        EXPECT_FLOAT_EQ(R.Left, C.Left) << C.Name;
        EXPECT_FLOAT_EQ(R.Top, C.Top) << C.Name;
        EXPECT_FLOAT_EQ(R.Width(), 100) << C.Name;
        EXPECT_FLOAT_EQ(R.Height(), 48) << C.Name;
    }
    // A chart too small for the box: pushed in from the left, and up from the bottom.
    Chart.SetSize(60, 40);
    const fw::TRectF R = Chart.CalculateTooltipRect(30, 20, Text);
    EXPECT_FLOAT_EQ(R.Left, 5);
    EXPECT_FLOAT_EQ(R.Top, 40 - 48 - 5);
    // The estimate ignores the font size.
    Chart.SetLabelFontSize(30);
    EXPECT_FLOAT_EQ(Chart.CalculateTooltipRect(30, 20, Text).Width(), 100);
}

TEST_F(TChartsHoverFixture, ShowTooltipIgnoresBadIndices)
{
    Chart.ShowTooltip(fw::TPointF(10, 10), 2, 0);
    Chart.ShowTooltip(fw::TPointF(10, 10), 0, 4);
    Chart.ShowTooltip(fw::TPointF(10, 10), -1, -1);
    EXPECT_FALSE(Chart.TooltipVisible());
    Chart.ShowTooltip(fw::TPointF(10, 10), 1, 3);
    EXPECT_EQ(Chart.TooltipText(), QStringLiteral("Sales: Q4") + ChartsCR + QStringLiteral("Value: 55.00"));
    EXPECT_EQ(Chart.TooltipPosition().X, 10);
}
