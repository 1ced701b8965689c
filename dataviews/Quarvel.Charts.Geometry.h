#pragma once
// Geometry the painting and the hover test share: the grid of bars, the line points and the pie's
// slices (one per visible series in the per-series mode, one per point of a single series
// otherwise).

#include "dataviews/Quarvel.Charts.h"

namespace Quarvel {

/// Where values land in the plot area: y = Bottom - (v - Min) x Scale.
struct TQuarvelValueScale {
    float Bottom = 0;
    float Min = 0;
    double Scale = 0;
    TQuarvelValueScale(const fw::TRectF& Plot, float AMin, float AMax)
        : Bottom(Plot.Bottom)
        , Min(AMin)
        , Scale(double(Plot.Height()) / (double(AMax) - AMin))
    {
    }
    float Y(double Value) const { return Bottom - float((Value - Min) * Scale); }
};

/// The bar groups of one paint: N groups of width Group, each split into bars of width Bar.
struct TQuarvelBarGrid {
    float Left = 0;
    float Group = 0;
    float Bar = 0;
    fw::TRectF At(int32_t VisibleSeries, int32_t J, float Top, float Bottom) const
    {
        const float L = Left + 10 + J * (Group + 10) + VisibleSeries * Bar;
        return fw::TRectF(L, Top, L + Bar, Bottom);
    }
};

inline TQuarvelBarGrid MakeBarGrid(const fw::TRectF& Plot, int32_t PointCount, int32_t VisibleSeries)
{
    TQuarvelBarGrid G;
    G.Left = Plot.Left;
    G.Group = (Plot.Width() - (PointCount + 1) * 10.0f) / PointCount;
    G.Bar = G.Group / VisibleSeries;
    return G;
}

struct TQuarvelPieInfo {
    /// At least two series, and every visible series holds exactly one point.
    bool PerSeries = false;
    /// The single-series mode's series (the first visible one with points), else -1.
    int32_t Series = -1;
    /// The slices' values added up in single precision; nothing is drawn unless it is above 0.
    float Sum = 0;
};

TQuarvelPieInfo GetPieInfo(const TQuarvelCharts& Chart);

/// Calls Fn(Number, SeriesIndex, PointIndex, Point) for each slice in drawing order.
template <class F> void ForEachPieSlice(const TQuarvelCharts& Chart, const TQuarvelPieInfo& Info, F&& Fn)
{
    const TQuarvelChartSeriesCollection* All = Chart.Series();
    if (Info.PerSeries) {
        int32_t Number = 0;
        for (int32_t I = 0; I < All->Count(); ++I) {
            const TQuarvelChartSeries* S = All->GetItem(I);
            if (S->Visible() && S->PointCount() > 0)
                Fn(Number++, I, 0, S->DataPoints()->GetItem(0));
        }
        return;
    }
    if (Info.Series < 0)
        return;
    const TQuarvelChartDataPoints* Points = All->GetItem(Info.Series)->DataPoints();
    for (int32_t J = 0; J < Points->Count(); ++J)
        Fn(J, Info.Series, J, Points->GetItem(J));
}

/// A slice's colour: in the per-series mode the series' own colour, else the point's, else the
/// palette colour of the slice's number; in the single-series mode the point's, else the palette
/// colour of the point's number.
fw::TAlphaColor PieSliceColor(const TQuarvelCharts& Chart, const TQuarvelPieInfo& Info, int32_t Number,
    int32_t SeriesIndex, const TQuarvelChartDataPoint* Point);

} // namespace Quarvel
