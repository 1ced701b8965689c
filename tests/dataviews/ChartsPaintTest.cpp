// The chart's layout and painting: the rectangles per legend position, the value range, bar, line
// and pie geometry, the gauge's ring and texts, and pixels of each kind.

#include "dataviews/Quarvel.Charts.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace Quarvel;
using L = TQuarvelLegendPosition;
using K = TQuarvelChartType;

namespace {

void ExpectChartsRect(const fw::TRectF& R, float Left, float Top, float Right, float Bottom)
{
    EXPECT_FLOAT_EQ(R.Left, Left);
    EXPECT_FLOAT_EQ(R.Top, Top);
    EXPECT_FLOAT_EQ(R.Right, Right);
    EXPECT_FLOAT_EQ(R.Bottom, Bottom);
}

TQuarvelChartSeries* AddChartsSeries(
    TQuarvelCharts& Chart, std::initializer_list<double> Values, fw::TAlphaColor Color = 0)
{
    TQuarvelChartSeries* S = Chart.Series()->AddSeries(QStringLiteral("S%1").arg(Chart.Series()->Count()), Color);
    for (double V : Values)
        S->DataPoints()->AddPoint(QString(), V);
    return S;
}

fw::TAlphaColor ChartsPixel(TQuarvelCharts& Chart, float X, float Y)
{
    std::unique_ptr<fw::TBitmap> Shot(Chart.MakeScreenshot());
    return PixelAt(*Shot, int32_t(std::lround(X)), int32_t(std::lround(Y)));
}

} // namespace

TEST(ChartsPaintTest, RectanglesPerLegendPosition)
{
    TQuarvelCharts Chart(nullptr); // 400 x 300 with a title
    const struct {
        L Position;
        K Kind;
        float LegendL, LegendT, LegendR, LegendB;
        float Left, Top, Right, Bottom;
    } Cases[] = {
        { L::lpBottom, K::ctBarChart, 0, 260, 400, 300, 50, 50, 380, 210 },
        { L::lpTop, K::ctBarChart, 0, 30, 400, 70, 50, 90, 380, 250 },
        { L::lpLeft, K::ctLineChart, 0, 30, 100, 300, 150, 50, 380, 250 },
        { L::lpRight, K::ctPieChart, 300, 30, 400, 300, 50, 50, 280, 250 },
        { L::lpNone, K::ctBarChart, 0, 0, 0, 0, 50, 50, 380, 250 },
        // A gauge has no legend and no axis room: the box has no width.
        { L::lpRight, K::ctGaugeChart, 400, 30, 400, 300, 20, 50, 380, 280 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Position));
        Chart.Legend()->SetPosition(C.Position);
        Chart.SetChartType(C.Kind);
        Chart.CalculateLayout();
        ExpectChartsRect(Chart.LegendRect(), C.LegendL, C.LegendT, C.LegendR, C.LegendB);
        ExpectChartsRect(Chart.ChartRect(), C.Left, C.Top, C.Right, C.Bottom);
    }
    ExpectChartsRect(Chart.TitleRect(), 0, 0, 400, 30);

    // No title, a hidden legend and hidden axes: only the margins are left.
    Chart.SetChartType(K::ctBarChart);
    Chart.SetTitle(QString());
    Chart.Legend()->SetVisible(false);
    Chart.XAxis()->SetVisible(false);
    Chart.YAxis()->SetVisible(false);
    Chart.CalculateLayout();
    EXPECT_TRUE(Chart.TitleRect().IsEmpty());
    ExpectChartsRect(Chart.ChartRect(), 20, 20, 380, 280);
}

TEST(ChartsPaintTest, ValueRangeOfTheVisiblePoints)
{
    const struct {
        const char* Name;
        std::initializer_list<double> Values;
        bool Hidden;
        float Min, Max;
    } Cases[] = {
        { "10 and 20", { 10, 20 }, false, 9, 21.1f }, // 10 - 1, then 20 + 0.1 x 11
        { "all 5", { 5, 5, 5 }, false, -5, 15 },
        { "negative", { -10, 10 }, false, -12, 12.2f }, // 10 + 0.1 x 22
        { "only hidden points", { 1, 2 }, true, 0, 100 },
        // Fault: a series without points left the range at the starting extremes, whose padding
        // overflowed and labelled the Y axis NaN; it now reads as a chart without series.
        { "series without points", {}, false, 0, 100 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TQuarvelCharts Chart(nullptr);
        AddChartsSeries(Chart, C.Values)->SetVisible(!C.Hidden);
        float Lo = 0, Hi = 0;
        Chart.CalculateRange(Lo, Hi);
        EXPECT_NEAR(Lo, C.Min, 1e-4);
        EXPECT_NEAR(Hi, C.Max, 1e-4);
    }
    TQuarvelCharts None(nullptr);
    float Lo = 1, Hi = 1;
    None.CalculateRange(Lo, Hi);
    EXPECT_FLOAT_EQ(Lo, 0);
    EXPECT_FLOAT_EQ(Hi, 100);
}

TEST(ChartsPaintTest, BarGroupsSplitAmongTheVisibleSeries)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetSize(470, 300); // a plot area 400 wide
    AddChartsSeries(Chart, { 1, 2, 3, 4 }, 0xFFFF0000);
    AddChartsSeries(Chart, { 4, 3, 2, 1 })->SetVisible(false);
    AddChartsSeries(Chart, { 2, 2, 2, 2 }, 0xFF00FF00);
    Chart.CalculateLayout();
    ASSERT_FLOAT_EQ(Chart.ChartRect().Width(), 400);
    float Lo = 0, Hi = 0;
    Chart.CalculateRange(Lo, Hi);
    // Group (400 - 50) / 4 = 87.5, bar 43.75: the hidden series takes no place.
    const fw::TRectF First = Chart.BarRect(1, 0, 2, Lo, Hi);
    EXPECT_FLOAT_EQ(First.Left, 50 + 10 + 43.75f);
    EXPECT_FLOAT_EQ(First.Right, 50 + 10 + 87.5f);
    EXPECT_FLOAT_EQ(Chart.BarRect(0, 1, 2, Lo, Hi).Left, 50 + 10 + 97.5f);
    EXPECT_FLOAT_EQ(First.Bottom, Chart.ChartRect().Bottom); // from the padded minimum, not zero

    Chart.Series()->GetItem(0)->DataPoints()->GetItem(1)->SetColor(0xFF0000FF);
    const fw::TRectF Own = Chart.BarRect(0, 1, 2, Lo, Hi), Next = Chart.BarRect(0, 2, 3, Lo, Hi);
    EXPECT_TRUE(Near(ChartsPixel(Chart, (Own.Left + Own.Right) / 2, Own.Bottom - 3), 0xFF0000FF));
    EXPECT_TRUE(Near(ChartsPixel(Chart, (Next.Left + Next.Right) / 2, Next.Bottom - 3), 0xFFFF0000));
    EXPECT_TRUE(Near(ChartsPixel(Chart, (First.Left + First.Right) / 2, First.Bottom - 3), 0xFF00FF00));
    // Between the groups only the background shows.
    EXPECT_TRUE(Near(ChartsPixel(Chart, Own.Right + 48.75f, Own.Bottom - 3), 0xFFFFFFFF));
}

TEST(ChartsPaintTest, LinePointsAndMarkers)
{
    TQuarvelCharts Chart(nullptr);
    Chart.Legend()->SetVisible(false);
    AddChartsSeries(Chart, { 10, 20, 30 }, 0xFFFF0000);
    Chart.SetChartType(K::ctLineChart);
    Chart.CalculateLayout();
    float Lo = 0, Hi = 0;
    Chart.CalculateRange(Lo, Hi);
    const fw::TRectF& Plot = Chart.ChartRect();
    const fw::TPointF Middle = Chart.LinePoint(1, 20, Lo, Hi);
    EXPECT_FLOAT_EQ(Middle.X, Plot.Left + Plot.Width() / 2);
    EXPECT_NEAR(Middle.Y, Plot.Bottom - (20 - Lo) / (Hi - Lo) * Plot.Height(), 1e-3);
    EXPECT_TRUE(Near(ChartsPixel(Chart, Middle.X + 3, Middle.Y - 2), 0xFFFF0000)); // inside the marker

    // A single point: the step is the whole width and only the marker is drawn.
    TQuarvelCharts One(nullptr);
    One.Legend()->SetVisible(false);
    One.SetChartType(K::ctLineChart);
    AddChartsSeries(One, { 5 }, 0xFF0000FF);
    One.CalculateLayout();
    One.CalculateRange(Lo, Hi);
    const fw::TPointF P = One.LinePoint(0, 5, Lo, Hi);
    EXPECT_FLOAT_EQ(P.X, One.ChartRect().Left);
    EXPECT_TRUE(Near(ChartsPixel(One, P.X + 2, P.Y), 0xFF0000FF));
    EXPECT_TRUE(Near(ChartsPixel(One, P.X + 20, P.Y), 0xFFFFFFFF));
}

TEST(ChartsPaintTest, PieSlicesRunClockwiseFromTheTop)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetChartType(K::ctPieChart);
    Chart.Legend()->SetVisible(false);
    AddChartsSeries(Chart, { 25, 75 });
    // Plot area (50, 50, 380, 250): centre (215, 150), radius 80.
    // Fault: a slice without its own colour took the colour of the series at its number, so the
    // second slice of a single series came out grey; it takes the palette colour of its number.
    const fw::TAlphaColor First = 0xFFB3D9FF, Second = 0xFFFFC4B3;
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 + 40, 150 - 40), First)); // the upper right quarter
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 - 40, 150 - 40), Second));
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 + 40, 150 + 40), Second));
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 + 90, 150), 0xFFFFFFFF)); // outside the pie

    // A pie whose values add up to 0 draws nothing.
    Chart.Series()->GetItem(0)->DataPoints()->GetItem(1)->SetValue(-25);
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 + 40, 150 - 40), 0xFFFFFFFF));
}

TEST(ChartsPaintTest, PerSeriesPieHasASliceAndALegendEntryPerSeries)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetChartType(K::ctPieChart);
    AddChartsSeries(Chart, { 30 }, 0xFFFF0000);
    AddChartsSeries(Chart, { 10 }); // $FF1E90FF, its series' own colour
    AddChartsSeries(Chart, { 20 }, 0xFF00FF00);
    Chart.Series()->GetItem(1)->SetColor(0);
    // Plot (50, 50, 380, 210): centre (215, 130), radius 64; slices 0..180, 180..240, 240..360.
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 + 30, 130), 0xFFFF0000));
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 - 20, 130 + 30), 0xFFFFC4B3)); // palette entry 1
    EXPECT_TRUE(Near(ChartsPixel(Chart, 215 - 30, 130 - 20), 0xFF00FF00));
    // The legend lists the three slices: three cells of 400 / 3 along the bottom band.
    const float CellW = 400.0f / 3;
    EXPECT_TRUE(Near(ChartsPixel(Chart, 11, 280), 0xFFFF0000));
    EXPECT_TRUE(Near(ChartsPixel(Chart, CellW + 11, 280), 0xFFFFC4B3));
    EXPECT_TRUE(Near(ChartsPixel(Chart, 2 * CellW + 11, 280), 0xFF00FF00));
}

TEST(ChartsPaintTest, EmptyChartShowsGridAndAxesOnly)
{
    TQuarvelCharts Chart(nullptr);
    Chart.YAxis()->SetGridColor(0xFFFF0000);
    Chart.CalculateLayout();
    const fw::TRectF& Plot = Chart.ChartRect(); // (50, 50, 380, 210)
    const float Y = Plot.Bottom - 2 / 5.0f * Plot.Height();
    // A one-pixel line on a pixel edge covers two rows by half: reddish, not white.
    const fw::TAlphaColor Grid = ChartsPixel(Chart, 200, Y);
    EXPECT_GT(int((Grid >> 16) & 0xFF) - int((Grid >> 8) & 0xFF), 60);
    EXPECT_TRUE(Near(ChartsPixel(Chart, 200, Y + 10), 0xFFFFFFFF));
    EXPECT_TRUE(Near(ChartsPixel(Chart, Plot.Left, 100), 0xFF000000, 40)); // the Y axis
    EXPECT_TRUE(Near(ChartsPixel(Chart, 200, 280), 0xFFFFFFFF)); // no legend without series
}

TEST(ChartsPaintTest, BorderOnlyWithAWidth)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetBorderColor(0xFF0000FF);
    Chart.SetBorderWidth(4);
    EXPECT_TRUE(Near(ChartsPixel(Chart, 0, 150), 0xFF0000FF));
    Chart.SetBorderWidth(0);
    Chart.SetRadiusX(20);
    Chart.SetRadiusY(20);
    EXPECT_TRUE(Near(ChartsPixel(Chart, 0, 150), 0xFFFFFFFF));
    EXPECT_TRUE(Near(ChartsPixel(Chart, 0, 0), 0xFFFFFFFF)); // the background stays square
}

TEST(ChartsPaintTest, GaugeGeometryFitsThePlotArea)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetChartType(K::ctGaugeChart);
    Chart.SetTitle(QString());
    Chart.SetSize(340, 240); // plot area (20, 20, 320, 220): 300 x 200
    Chart.CalculateLayout();
    const TQuarvelGaugeGeometry G = Chart.GetGaugeGeometry();
    EXPECT_NEAR(G.S, 0.5f, 1e-6);
    EXPECT_NEAR(G.AvailableHeight, 178.4f, 1e-4);
    EXPECT_NEAR(G.R, 118.9333f, 1e-3);
    EXPECT_NEAR(G.T, 21.408f, 1e-3);
    EXPECT_NEAR(G.Center.X, 170, 1e-4);
    EXPECT_NEAR(G.Center.Y - 20, 118.9333f, 1e-3);
    EXPECT_NEAR(G.R - G.T / 2, 108.229f, 1e-3);
    EXPECT_NEAR(G.R - G.T, 97.525f, 1e-3);
    EXPECT_NEAR(std::max(12.0f, G.R * 0.3f), 35.68f, 1e-3);
}

TEST(ChartsPaintTest, GaugeArcColourAndLength)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetChartType(K::ctGaugeChart);
    Chart.SetTitle(QString());
    Chart.SetSize(340, 240);
    Chart.CalculateLayout();
    const TQuarvelGaugeGeometry G = Chart.GetGaugeGeometry();
    const float Ring = G.R - G.T / 2;
    auto At = [&](float Degrees, float Radius) { return Chart.GaugePolarPoint(G, Degrees, Radius); };
    const TQuarvelChartGauge* Gauge = Chart.Gauge();
    const struct {
        double Value;
        float Angle; // where the pixel is read, in degrees; the arc starts at 150
        fw::TAlphaColor Want;
    } Cases[] = {
        { 75, 160, Gauge->MidColor() }, // 50 <= 75 < 80
        { 75, 325, Gauge->MidColor() }, // the arc ends at 150 + 180 = 330
        { 75, 340, Gauge->TrackColor() }, { 80, 160, Gauge->HighColor() }, { 50, 160, Gauge->MidColor() },
        { 49.9, 160, Gauge->LowColor() }, { 150, 385, Gauge->HighColor() }, // beyond Max: the whole sweep
        { -5, 160, Gauge->TrackColor() }, // below Min: no value arc
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        Chart.SetGaugeValue(C.Value);
        const fw::TPointF P = At(C.Angle, Ring);
        EXPECT_TRUE(Near(ChartsPixel(Chart, P.X, P.Y), C.Want));
    }
    Chart.SetGaugeValue(75);
    Chart.GetGaugeDataPoint()->SetColor(0xFF0000FF); // its own colour ignores the bands
    fw::TPointF P = At(160, Ring);
    EXPECT_TRUE(Near(ChartsPixel(Chart, P.X, P.Y), 0xFF0000FF));

    Chart.Gauge()->SetShowTarget(true); // at 75: the angle 330, sticking out beyond the ring
    P = At(330, G.R + 1.5f);
    EXPECT_TRUE(Near(ChartsPixel(Chart, P.X, P.Y), Gauge->TargetColor(), 30));

    Chart.Gauge()->SetMax(0); // an empty range: background only
    P = At(160, Ring);
    EXPECT_TRUE(Near(ChartsPixel(Chart, P.X, P.Y), 0xFFFFFFFF));
}

TEST(ChartsPaintTest, GaugeTextsFormatLikeTheRunTimeLibrary)
{
    TQuarvelCharts Chart(nullptr);
    EXPECT_EQ(Chart.GaugeValueText(), QStringLiteral("-"));
    Chart.Gauge()->SetUnits(QStringLiteral("%"));
    Chart.SetGaugeValue(75);
    EXPECT_EQ(Chart.GaugeValueText(), QStringLiteral("75%"));
    Chart.Gauge()->SetUnits(QString());
    // As Free Pascal's FormatFloat prints them, with '.' and ',' as separators.
    const struct {
        const char* Mask;
        double Value;
        const char* Text;
    } Cases[] = {
        { "#,##0", 1234.5, "1,235" }, // halves away from zero
        { "#,##0", 2.5, "3" },
        { "#,##0", 46.5, "47" },
        { "#,##0", -1234.567, "-1,235" },
        { "#,##0", 1000000, "1,000,000" },
        { "0.0", -1234.567, "-1234.6" },
        { "0.0", 0, "0.0" },
        { "#,##0.00", 1234.5, "1,234.50" },
        { "#,##0.#", 75, "75" },
        { "#,##0.#", -1234.567, "-1,234.6" },
    };
    for (const auto& C : Cases) {
        Chart.Gauge()->SetValueFormat(QLatin1String(C.Mask));
        Chart.SetGaugeValue(C.Value);
        EXPECT_EQ(Chart.GaugeValueText(), QLatin1String(C.Text)) << C.Mask << " " << C.Value;
    }
}

TEST(ChartsPaintTest, TooSmallGaugeDrawsNothing)
{
    TQuarvelCharts Chart(nullptr);
    Chart.SetChartType(K::ctGaugeChart);
    Chart.SetTitle(QString());
    Chart.SetSize(46, 70); // plot 6 x 30: a radius of 3
    Chart.SetGaugeValue(90);
    Chart.CalculateLayout();
    EXPECT_LT(Chart.GetGaugeGeometry().R, 4);
    std::unique_ptr<fw::TBitmap> Shot(Chart.MakeScreenshot());
    for (int32_t X = 20; X < 26; ++X)
        EXPECT_TRUE(Near(PixelAt(*Shot, X, 30), 0xFFFFFFFF)) << X;
}
