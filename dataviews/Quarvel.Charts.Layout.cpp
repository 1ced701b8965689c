// The chart's geometry: the title band, legend box and plot area, the value range, where bars and
// line points lie, the pie's slices and the gauge's ring. Painting and the hover test share it.

#include "dataviews/Quarvel.Charts.Geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace Quarvel {

// Painting relies on the three rectangles set here, so this has to run before any drawing. A 400
// by 300 bar chart with a title, margins of 10, both axes and the legend at the right gets a plot
// area from (40, 40) to (290, 260).
void TQuarvelCharts::CalculateLayout()
{
    const float W = Width(), H = Height();
    const bool Gauge = FChartType == TQuarvelChartType::ctGaugeChart;
    // Only the gauge gives up the axis room. A pie keeps it for as long as the axes are set
    // visible.
    const float AxisLeft = !Gauge && FYAxis->Visible() ? 30 : 0;
    const float AxisBottom = !Gauge && FXAxis->Visible() ? 30 : 0;
    const float TitleH = FTitle.isEmpty() ? 0 : 30;
    FTitleRect = TitleH > 0 ? fw::TRectF(0, 0, W, TitleH) : fw::TRectF();

    const TQuarvelLegendPosition Pos = FLegend->Position();
    const bool Shown = FLegend->Visible() && Pos != TQuarvelLegendPosition::lpNone && !Gauge;
    const bool Horizontal = Pos == TQuarvelLegendPosition::lpTop || Pos == TQuarvelLegendPosition::lpBottom;
    // A legend that is not shown gets size 0 here, so the switch below can run for every position:
    // the box collapses to nothing and the plot area loses no room.
    const float LegendH = Shown && Horizontal ? 40 : 0;
    const float LegendW = Shown && !Horizontal ? 100 : 0;

    float Left = FMargins.Left + AxisLeft;
    float Top = FMargins.Top + TitleH;
    float RightRoom = FMargins.Right;
    float BottomRoom = FMargins.Bottom + AxisBottom;
    switch (Pos) {
    case TQuarvelLegendPosition::lpTop:
        FLegendRect = fw::TRectF(0, TitleH, W, TitleH + LegendH);
        Top += LegendH;
        break;
    case TQuarvelLegendPosition::lpBottom:
        FLegendRect = fw::TRectF(0, H - LegendH, W, H);
        BottomRoom += LegendH;
        break;
    case TQuarvelLegendPosition::lpLeft:
        FLegendRect = fw::TRectF(0, TitleH, LegendW, H);
        Left += LegendW;
        break;
    case TQuarvelLegendPosition::lpRight:
        FLegendRect = fw::TRectF(W - LegendW, TitleH, W, H);
        RightRoom += LegendW;
        break;
    case TQuarvelLegendPosition::lpNone:
        FLegendRect = fw::TRectF();
        break;
    }
    FChartRect = fw::TRectF(Left, Top, W - RightRoom, H - BottomRoom);
}

// Both axis labels and bodies call this, so a value lands on the same height as its label. Hidden
// series do not count, and a NaN loses both comparisons and leaves the range alone.
void TQuarvelCharts::CalculateRange(float& AMin, float& AMax) const
{
    double Lo = DBL_MAX, Hi = -DBL_MAX;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelChartSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        const TQuarvelChartDataPoints* Points = S->DataPoints();
        for (int32_t J = 0; J < Points->Count(); ++J) {
            const double V = Points->GetItem(J)->Value();
            Lo = std::min(Lo, V);
            Hi = std::max(Hi, V);
        }
    }
    // Without a visible point the starting extremes would stand as the range, and padding them
    // overflows: such a chart reads as one without series.
    if (Lo > Hi) {
        AMin = 0;
        AMax = 100;
        return;
    }
    AMin = float(Lo);
    AMax = float(Hi);
    // Compared after narrowing to float, so doubles too close for a float to tell apart also get
    // the 10 either way and the range does not stay empty.
    if (AMin == AMax) {
        AMin -= 10;
        AMax += 10;
        return;
    }
    // The upper padding is worked out after the lower bound has moved, so it is slightly larger:
    // values from 0 to 100 give a range of -10 to 111.
    AMin = AMin - (AMax - AMin) * 0.1f;
    AMax = AMax + (AMax - AMin) * 0.1f;
}

int32_t TQuarvelCharts::GetMaxDataPointCount() const
{
    int32_t N = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelChartSeries* S = FSeries->GetItem(I);
        if (S->Visible())
            N = std::max(N, S->PointCount());
    }
    return N;
}

int32_t TQuarvelCharts::VisibleSeriesCount() const
{
    int32_t N = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        N += FSeries->GetItem(I)->Visible() ? 1 : 0;
    return N;
}

// VisibleSeries counts visible series only and is not an index into FSeries. The grid needs the
// same counts as DrawBarChart uses, or the hover test would miss the painted bars.
fw::TRectF TQuarvelCharts::BarRect(int32_t VisibleSeries, int32_t J, double Value, float AMin, float AMax) const
{
    const TQuarvelBarGrid Grid
        = MakeBarGrid(FChartRect, std::max(1, GetMaxDataPointCount()), std::max(1, VisibleSeriesCount()));
    return Grid.At(VisibleSeries, J, TQuarvelValueScale(FChartRect, AMin, AMax).Y(Value), FChartRect.Bottom);
}

fw::TPointF TQuarvelCharts::LinePoint(int32_t J, double Value, float AMin, float AMax) const
{
    // Five points over a width of 400 lie 100 apart, the first and last on the plot's edges. The
    // floor of 1 keeps a single point from dividing by zero and puts it on the left edge.
    const float Step = FChartRect.Width() / std::max(1, GetMaxDataPointCount() - 1);
    return fw::TPointF(FChartRect.Left + J * Step, TQuarvelValueScale(FChartRect, AMin, AMax).Y(Value));
}

TQuarvelGaugeGeometry TQuarvelCharts::GetGaugeGeometry() const
{
    TQuarvelGaugeGeometry G;
    // S is how far the ring reaches below its centre, as a share of the radius: 0 for a half ring
    // of 180 degrees, 0.5 for 240. The ring is therefore R * (1 + S) high, which the radius and
    // centre below build on.
    G.S = float(std::sin((FGauge->SweepAngle() - 180.0) / 2 * std::numbers::pi / 180));
    G.AvailableHeight = std::max(0.0f, FChartRect.Height() - FLabelFontSize * 1.8f);
    // With 300 of width, 150 of available height and S at 0.5, the radius is min(150, 100) = 100.
    // The floor of 0 covers a plot area that the margins have turned inside out.
    G.R = std::max(0.0f, std::min(FChartRect.Width() / 2, G.AvailableHeight / (1 + G.S)));
    G.T = G.R * FGauge->ArcThickness() / 100;
    G.Center = fw::TPointF(
        (FChartRect.Left + FChartRect.Right) / 2, FChartRect.Top + (G.AvailableHeight - G.R * (1 + G.S)) / 2 + G.R);
    return G;
}

// Y grows downwards, so angles run clockwise from the right: 90 degrees is straight below the
// centre.
fw::TPointF TQuarvelCharts::GaugePolarPoint(const TQuarvelGaugeGeometry& G, float Degrees, float Radius) const
{
    const double A = Degrees * std::numbers::pi / 180;
    return fw::TPointF(float(G.Center.X + Radius * std::cos(A)), float(G.Center.Y + Radius * std::sin(A)));
}

TQuarvelPieInfo GetPieInfo(const TQuarvelCharts& Chart)
{
    TQuarvelPieInfo Info;
    const TQuarvelChartSeriesCollection* All = Chart.Series();
    bool EveryVisibleHasOne = true;
    for (int32_t I = 0; I < All->Count() && EveryVisibleHasOne; ++I) {
        const TQuarvelChartSeries* S = All->GetItem(I);
        if (S->Visible() && S->PointCount() != 1)
            EveryVisibleHasOne = false;
    }
    // Hidden series count towards the two but are not asked for their point count. Otherwise the
    // pie shows the first visible series that has points.
    Info.PerSeries = All->Count() >= 2 && EveryVisibleHasOne;
    if (!Info.PerSeries)
        for (int32_t I = 0; I < All->Count() && Info.Series < 0; ++I) {
            const TQuarvelChartSeries* S = All->GetItem(I);
            if (S->Visible() && S->PointCount() > 0)
                Info.Series = I;
        }
    // The mode and series must be settled before this walk, which depends on them. Summing over
    // the same walk that draws makes the shares fill the circle.
    ForEachPieSlice(Chart, Info,
        [&Info](int32_t, int32_t, int32_t, const TQuarvelChartDataPoint* P) { Info.Sum += float(P->Value()); });
    return Info;
}

fw::TAlphaColor PieSliceColor(const TQuarvelCharts& Chart, const TQuarvelPieInfo& Info, int32_t Number,
    int32_t SeriesIndex, const TQuarvelChartDataPoint* Point)
{
    // A colour of 0 means none was set, so the choice falls from the series to the point and then
    // to the palette.
    if (Info.PerSeries) {
        const fw::TAlphaColor Own = Chart.Series()->GetItem(SeriesIndex)->Color();
        if (Own != 0)
            return Own;
    }
    if (Point->Color() != 0)
        return Point->Color();
    // The palette colour of the slice's own number, so that slices past the number of series do
    // not fall back to the grey of a series index that does not exist.
    return ChartPaletteColor(Chart.ColorScheme(), Number);
}

} // namespace Quarvel
