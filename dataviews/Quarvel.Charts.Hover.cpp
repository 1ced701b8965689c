// The chart's hover test and tooltip: which bar, slice, line marker or gauge lies under the mouse,
// the tooltip's text, and where its box goes.

#include "dataviews/Quarvel.Charts.Geometry.h"

#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// Turns a mouse position into a data point and a tooltip. MouseMove refreshes the layout, asks
// FindDataPointAt for a series and point index, then calls ShowTooltip or HideTooltip. The hovered
// pair of indices is the shared state: it is compared on each move, set when a tooltip opens and
// put back to -1 when it closes. ShowTooltip builds the text first, because CalculateTooltipRect
// sizes the box from it.
bool ChartsRectHolds(const fw::TRectF& R, const fw::TPointF& P)
{
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

} // namespace

// Reports indices into the whole series collection, hidden series included, and leaves both at -1
// on a miss. Nothing outside the plot area can hit, so a marker on its edge responds on its inner
// half only.
bool TQuarvelCharts::FindDataPointAt(const fw::TPointF& P, int32_t& SeriesIndex, int32_t& PointIndex) const
{
    SeriesIndex = -1;
    PointIndex = -1;
    if (!ChartsRectHolds(FChartRect, P))
        return false;
    auto Hit = [&](int32_t S, int32_t J) {
        SeriesIndex = S;
        PointIndex = J;
        return true;
    };
    switch (FChartType) {
    case TQuarvelChartType::ctBarChart: {
        const int32_t N = GetMaxDataPointCount(), Visible = VisibleSeriesCount();
        float Lo = 0, Hi = 0;
        CalculateRange(Lo, Hi);
        if (N == 0 || Visible == 0 || !(Hi > Lo))
            return false;
        const TQuarvelBarGrid Grid = MakeBarGrid(FChartRect, N, Visible);
        const TQuarvelValueScale Scale(FChartRect, Lo, Hi);
        // The column of groups under the point: only its bars can hold it.
        const float Pitch = Grid.Group + 10;
        // Counts visible series only, since a hidden one takes no slot in a group. With series 1
        // of 0 to 2 hidden, series 2 is drawn in slot 1 but is still reported as 2.
        int32_t S = 0;
        for (int32_t I = 0; I < FSeries->Count(); ++I) {
            const TQuarvelChartSeries* Series = FSeries->GetItem(I);
            if (!Series->Visible())
                continue;
            const TQuarvelChartDataPoints* Points = Series->DataPoints();
            // With 4 points in a plot 450 wide, Group is 100 and Pitch 110; an x 235 from the left
            // gives floor(225 / 110) = 2, so groups 1 to 3 are tested. Pitch equals (width - 10) /
            // N, hence the guard for a very narrow plot.
            const int32_t Guess = Pitch > 0 ? int32_t(std::floor((P.X - FChartRect.Left - 10) / Pitch)) : 0;
            const int32_t From = std::max(0, Guess - 1), To = std::min(Points->Count() - 1, Guess + 1);
            for (int32_t J = From; J <= To; ++J) {
                fw::TRectF R = Grid.At(S, J, Scale.Y(Points->GetItem(J)->Value()), FChartRect.Bottom);
                // A value under Lo maps below the plot's bottom, and the containment test needs
                // Top above Bottom.
                if (R.Top > R.Bottom)
                    std::swap(R.Top, R.Bottom);
                if (ChartsRectHolds(R, P))
                    return Hit(I, J);
            }
            ++S;
        }
        return false;
    }
    case TQuarvelChartType::ctPieChart: {
        const TQuarvelPieInfo Info = GetPieInfo(*this);
        if (!(Info.Sum > 0))
            return false;
        const fw::TPointF C((FChartRect.Left + FChartRect.Right) / 2, (FChartRect.Top + FChartRect.Bottom) / 2);
        const float R = std::min(FChartRect.Width(), FChartRect.Height()) / 2 * 0.8f;
        const double DX = P.X - C.X, DY = P.Y - C.Y;
        if (std::sqrt(DX * DX + DY * DY) > R)
            return false;
        double Angle = std::atan2(DY, DX) * 180 / std::numbers::pi;
        if (Angle < 0)
            Angle += 360;
        // atan2 measures from the right, clockwise because y grows downwards, while slices start
        // at the top. Straight up gives -90, then 270, then 360, which wraps to 0; straight right
        // becomes 90.
        Angle += 90;
        if (Angle >= 360)
            Angle -= 360;
        double G = 0;
        bool Found = false;
        ForEachPieSlice(*this, Info, [&](int32_t, int32_t S, int32_t J, const TQuarvelChartDataPoint* Point) {
            const double End = G + Point->Value() / Info.Sum * 360;
            // The walk over the slices cannot be stopped early, so Found keeps the first match; on
            // a shared border the earlier slice wins.
            if (!Found && G <= Angle && Angle <= End)
                Found = Hit(S, J);
            G = End;
        });
        return Found;
    }
    case TQuarvelChartType::ctLineChart: {
        const int32_t N = GetMaxDataPointCount();
        float Lo = 0, Hi = 0;
        CalculateRange(Lo, Hi);
        if (N == 0 || !(Hi > Lo))
            return false;
        // The first and last points stand on the plot's edges, so N points make N - 1 steps; max
        // keeps a single point from dividing by 0.
        const float Step = FChartRect.Width() / std::max(1, N - 1);
        const TQuarvelValueScale Scale(FChartRect, Lo, Hi);
        // Markers stand Step apart: only those within 8 of the point's x can hold it.
        const int32_t From = std::max(0, int32_t(std::floor((P.X - 8 - FChartRect.Left) / Step)));
        const int32_t To = int32_t(std::ceil((P.X + 8 - FChartRect.Left) / Step));
        for (int32_t I = 0; I < FSeries->Count(); ++I) {
            const TQuarvelChartSeries* Series = FSeries->GetItem(I);
            if (!Series->Visible())
                continue;
            const TQuarvelChartDataPoints* Points = Series->DataPoints();
            for (int32_t J = From; J <= std::min(To, Points->Count() - 1); ++J) {
                const float X = FChartRect.Left + J * Step, Y = Scale.Y(Points->GetItem(J)->Value());
                if (ChartsRectHolds(fw::TRectF(X - 8, Y - 8, X + 8, Y + 8), P))
                    return Hit(I, J);
            }
        }
        return false;
    }
    case TQuarvelChartType::ctGaugeChart: {
        const TQuarvelChartDataPoint* Point = GetGaugeDataPoint();
        if (!Point || !Point->GetSeries())
            return false;
        const TQuarvelGaugeGeometry G = GetGaugeGeometry();
        const double DX = P.X - G.Center.X, DY = P.Y - G.Center.Y;
        // The whole disc counts, including the hole and the opening of the ring.
        if (std::sqrt(DX * DX + DY * DY) > G.R)
            return false;
        return Hit(Point->GetSeries()->Index(), Point->Index());
    }
    }
    return false;
}

void TQuarvelCharts::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    // The rectangles depend on the settings and the size alone: a chart resized since its last
    // paint is tested as it will be painted.
    CalculateLayout();
    int32_t S = -1, J = -1;
    if (!FindDataPointAt(fw::TPointF(X, Y), S, J)) {
        HideTooltip();
        return;
    }
    // Moving within one item neither rebuilds nor repaints the tooltip, so the box stays where it
    // first opened.
    if (S != FHoveredSeries || J != FHoveredDataPoint)
        ShowTooltip(fw::TPointF(X, Y), S, J);
}

void TQuarvelCharts::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    HideTooltip();
}

void TQuarvelCharts::ShowTooltip(const fw::TPointF& P, int32_t SeriesIndex, int32_t PointIndex)
{
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return;
    const TQuarvelChartSeries* Series = FSeries->GetItem(SeriesIndex);
    if (PointIndex < 0 || PointIndex >= Series->PointCount())
        return;
    const TQuarvelChartDataPoint* Point = Series->DataPoints()->GetItem(PointIndex);
    const QString CR(QChar(13));
    if (FChartType == TQuarvelChartType::ctPieChart) {
        // The share of the pie the slice covers: of the series' values, or of the per-series
        // slices when each visible series is one slice.
        const TQuarvelPieInfo Info = GetPieInfo(*this);
        float Sum = 0;
        if (Info.PerSeries)
            Sum = Info.Sum;
        else
            for (int32_t J = 0; J < Series->PointCount(); ++J)
                Sum += float(Series->DataPoints()->GetItem(J)->Value());
        // A value of 30 in a total of 120 gives 25.0%; a total of 0 or less shows 0 instead of
        // dividing.
        const double Share = Sum > 0 ? Point->Value() / Sum * 100 : 0;
        FTooltipText = fw::Format(
            QStringLiteral("%s: %s") + CR + QStringLiteral("Value: %.2f") + CR + QStringLiteral("Percentage: %.1f%%"),
            { Series->Title(), Point->DataLabel(), Point->Value(), Share });
    } else {
        FTooltipText = fw::Format(QStringLiteral("%s: %s") + CR + QStringLiteral("Value: %.2f"),
            { Series->Title(), Point->DataLabel(), Point->Value() });
    }
    FTooltipPosition = P;
    FTooltipRect = CalculateTooltipRect(P.X, P.Y, FTooltipText);
    FTooltipVisible = true;
    FHoveredSeries = SeriesIndex;
    FHoveredDataPoint = PointIndex;
    Repaint();
}

void TQuarvelCharts::HideTooltip()
{
    if (!FTooltipVisible)
        return;
    FTooltipVisible = false;
    // Without this reset, returning to the same item would look unchanged to MouseMove and no
    // tooltip would open.
    FHoveredSeries = -1;
    FHoveredDataPoint = -1;
    Repaint();
}

fw::TRectF TQuarvelCharts::CalculateTooltipRect(float X, float Y, const QString& AText) const
{
    // An estimate of 7 per character and 16 per line, whatever the font: the box may come out
    // smaller than a large font's text.
    float ContentW = 0, ContentH = 0;
    qsizetype LineStart = 0;
    // Runs one step past the end so that the last line, which has no separator after it, is
    // counted too. Lines of 4 and 11 characters give 77 by 32, and a box of 93 by 48 with padding.
    for (qsizetype I = 0; I <= AText.size(); ++I) {
        if (I < AText.size() && AText[I] != QChar(13))
            continue;
        ContentW = std::max(ContentW, float(I - LineStart) * 7);
        ContentH += 14 + 2;
        LineStart = I + 1;
    }
    const float BoxW = ContentW + 16, BoxH = ContentH + 16;
    // Prefers the upper right of the pointer and flips to the other side where the box would leave
    // the control. The later checks win: a box too wide starts at 5 and may overrun the right
    // edge, and one too tall is held 5 above the bottom.
    float Left = X + 10, Top = Y - BoxH - 10;
    if (Left + BoxW > Width())
        Left = X - BoxW - 10;
    if (Top < 0)
        Top = Y + 10;
    if (Left < 0)
        Left = 5;
    if (Top + BoxH > Height())
        Top = Height() - BoxH - 5;
    return fw::TRectF(Left, Top, Left + BoxW, Top + BoxH);
}

} // namespace Quarvel
