// The chart's paint: background, title, grid and axes, the bar, line and pie bodies, the legend,
// the tooltip box and the border, in that order.

#include "dataviews/Quarvel.Charts.Geometry.h"

#include "framework/CanvasSaver.h"
#include "framework/PathData.h"
#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

const QString ChartsFontFamily = QStringLiteral("Segoe UI");

// The canvas has one font that all text shares, so each drawing method sets family, size and style
// before it writes. Without that the axis labels would inherit the bold of the title.
void SetChartsFont(fw::TCanvas* ACanvas, float Size, fw::TFontStyles Style)
{
    fw::TFont* Font = ACanvas->Font();
    Font->SetFamily(ChartsFontFamily);
    Font->SetSize(Size);
    Font->SetStyle(Style);
}

// Y grows downwards, so angles run clockwise from the right. With a radius of 100, -90 degrees
// gives the point 100 above the centre.
fw::TPointF ChartsPolar(const fw::TPointF& C, float Radius, double Degrees)
{
    const double A = Degrees * std::numbers::pi / 180;
    return { float(C.X + Radius * std::cos(A)), float(C.Y + Radius * std::sin(A)) };
}

// Appends the polyline through points 0..Count-1 (At gives each). Where more than four points
// fall into one device pixel column, only the first, the lowest, the highest and the last of them
// are kept, in their order: the stroke of that run covers the same pixels, and a dense series
// costs what its width on screen costs rather than what its point count does.
template <class F> void AppendChartsPolyline(fw::TPathData& Path, int32_t Count, float Scale, F&& At)
{
    bool Started = false;
    // The first point of the whole path has to be a move; the later ones, whichever column they
    // come from, join on as lines.
    auto Emit = [&](const fw::TPointF& P) {
        if (Started)
            Path.LineTo(P);
        else
            Path.MoveTo(P);
        Started = true;
    };
    // Low and High hold the indices of the smallest and largest Y in the current column, so Low is
    // the topmost point on screen. Last at -1 means that no column has been started.
    int32_t Column = 0, First = 0, Low = 0, High = 0, Last = -1;
    fw::TPointF FirstP, LowP, HighP, LastP;
    auto Flush = [&] {
        if (Last < 0)
            return;
        Emit(FirstP);
        // The extremes are sent in the order they occur. With Y values 5, 9, 1, 4, 6 in one
        // column, the points 0, 1, 2 and 4 are kept and only the 4 is dropped.
        const bool LowFirst = Low < High;
        const int32_t A = LowFirst ? Low : High, B = LowFirst ? High : Low;
        const fw::TPointF& PA = LowFirst ? LowP : HighP;
        const fw::TPointF& PB = LowFirst ? HighP : LowP;
        // An extreme that is also the first or last point is sent in that role already, so it is
        // skipped here. A flat run comes down to its two ends.
        if (A != First && A != Last)
            Emit(PA);
        if (B != First && B != Last && B != A)
            Emit(PB);
        if (Last != First)
            Emit(LastP);
    };
    for (int32_t J = 0; J < Count; ++J) {
        const fw::TPointF P = At(J);
        // Columns are device pixels, so the scale counts: X of 10.4 and 10.6 share a column at
        // scale 1 but not at scale 2. Floor, unlike a bare cast, keeps -0.5 and 0.5 apart.
        const int32_t C = int32_t(std::floor(P.X * Scale));
        if (Last >= 0 && C == Column) {
            if (P.Y < LowP.Y) {
                Low = J;
                LowP = P;
            }
            if (P.Y > HighP.Y) {
                High = J;
                HighP = P;
            }
            Last = J;
            LastP = P;
            continue;
        }
        // A new column closes the one before. On the first point nothing is open yet and the call
        // does nothing.
        Flush();
        Column = C;
        First = Low = High = Last = J;
        FirstP = LowP = HighP = LastP = P;
    }
    // The last column is still open when the loop ends. With no points at all this sends nothing.
    Flush();
}

} // namespace

void TQuarvelCharts::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    fw::SetSolidFill(ACanvas, FBackgroundColor);
    ACanvas->FillRect(LocalRect(), 0, 0, fw::AllCorners, 1);
    // Worked out anew on each paint, before anything that reads the title, legend or plot
    // rectangles. A change of settings therefore needs no more than a repaint.
    CalculateLayout();
    if (!FTitle.isEmpty())
        DrawTitle(ACanvas);
    // Pie and gauge have no value axis to draw. Grid and axes come before the body, so bars and
    // lines lie over them.
    const bool Axed = FChartType == TQuarvelChartType::ctBarChart || FChartType == TQuarvelChartType::ctLineChart;
    if (Axed && FYAxis->GridVisible())
        DrawGrid(ACanvas);
    if (Axed && (FXAxis->Visible() || FYAxis->Visible()))
        DrawAxes(ACanvas);
    switch (FChartType) {
    case TQuarvelChartType::ctBarChart:
        DrawBarChart(ACanvas);
        break;
    case TQuarvelChartType::ctPieChart:
        DrawPieChart(ACanvas);
        break;
    case TQuarvelChartType::ctLineChart:
        DrawLineChart(ACanvas);
        break;
    case TQuarvelChartType::ctGaugeChart:
        DrawGaugeChart(ACanvas);
        break;
    }
    // These conditions match the ones CalculateLayout uses to reserve room. If they drift apart,
    // the legend is painted into an empty box or a gap is left for nothing.
    if (FLegend->Visible() && FLegend->Position() != TQuarvelLegendPosition::lpNone
        && FChartType != TQuarvelChartType::ctGaugeChart)
        DrawLegend(ACanvas);
    // Drawn after body and legend, so the tooltip covers both.
    if (FTooltipVisible)
        DrawTooltip(ACanvas);
    if (FBorderWidth > 0)
        DrawBorder(ACanvas);
}

void TQuarvelCharts::DrawTitle(fw::TCanvas* ACanvas)
{
    SetChartsFont(ACanvas, FTitleFontSize, fw::fsBold);
    fw::SetSolidFill(ACanvas, FTitleColor);
    ACanvas->FillText(FTitleRect, FTitle, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelCharts::DrawGrid(fw::TCanvas* ACanvas)
{
    fw::SetSolidStroke(ACanvas, FYAxis->GridColor(), 1);
    // Six lines make five equal bands from the bottom up: a height of 200 puts them 40 apart.
    // DrawAxes uses the same steps, which keeps each label level with its line.
    for (int32_t I = 0; I <= 5; ++I) {
        const float Y = FChartRect.Bottom - I / 5.0f * FChartRect.Height();
        ACanvas->DrawLine(fw::TPointF(FChartRect.Left, Y), fw::TPointF(FChartRect.Right, Y), 1);
    }
}

void TQuarvelCharts::DrawAxes(fw::TCanvas* ACanvas)
{
    SetChartsFont(ACanvas, FLabelFontSize, {});
    const float L = FChartRect.Left;
    if (FYAxis->Visible()) {
        fw::SetSolidFill(ACanvas, FYAxis->Color());
        fw::SetSolidStroke(ACanvas, FYAxis->Color(), 2);
        ACanvas->DrawLine(fw::TPointF(L, FChartRect.Top), fw::TPointF(L, FChartRect.Bottom), 1);
        float Lo = 0, Hi = 0;
        // The same range the bodies scale by, so the labels tell the true height of bars and
        // points.
        CalculateRange(Lo, Hi);
        for (int32_t I = 0; I <= 5; ++I) {
            const float Y = FChartRect.Bottom - I / 5.0f * FChartRect.Height();
            // Labels are rounded to whole numbers: a range of -10 to 111 reads -10, 14, 38, 63,
            // 87, 111.
            const QString Label = fw::Format(QStringLiteral("%.0f"), { double(Lo + I / 5.0f * (Hi - Lo)) });
            // The box ends 5 short of the axis and starts 25 before it, which fits the 30 that
            // CalculateLayout sets aside.
            ACanvas->FillText(fw::TRectF(L - 25, Y - 8, L - 5, Y + 8), Label, false, 1, {}, fw::TTextAlign::Trailing,
                fw::TTextAlign::Center);
        }
    }
    if (FXAxis->Visible()) {
        fw::SetSolidFill(ACanvas, FXAxis->Color());
        fw::SetSolidStroke(ACanvas, FXAxis->Color(), 2);
        ACanvas->DrawLine(
            fw::TPointF(FChartRect.Left, FChartRect.Bottom), fw::TPointF(FChartRect.Right, FChartRect.Bottom), 1);
    }
}

void TQuarvelCharts::DrawBarChart(fw::TCanvas* ACanvas)
{
    const int32_t N = GetMaxDataPointCount();
    const int32_t Visible = VisibleSeriesCount();
    float Lo = 0, Hi = 0;
    CalculateRange(Lo, Hi);
    // Written as "not greater" so that a NaN bound stops the drawing too.
    if (N == 0 || Visible == 0 || !(Hi > Lo))
        return;
    // Built once for all bars. BarRect makes the same grid from the same counts, but counts the
    // points again on each call.
    const TQuarvelBarGrid Grid = MakeBarGrid(FChartRect, N, Visible);
    const TQuarvelValueScale Scale(FChartRect, Lo, Hi);
    // A bar's one-pixel black outline, centred on its edges, is drawn as a black rectangle half a
    // pixel larger with the bar's colour half a pixel inside it: the same pixels as a fill and a
    // stroke, at the cost of two fills.
    fw::SetSolidFill(ACanvas, 0);
    // The brush is made solid once above, so the loop only has to change its colour.
    fw::TBrush* Fill = ACanvas->Fill();
    int32_t S = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelChartSeries* Series = FSeries->GetItem(I);
        if (!Series->Visible())
            continue;
        // Colour goes by the position in the collection, the place in the grid by S. Hiding the
        // first series moves the second into its place without changing its colour.
        const fw::TAlphaColor SeriesColor = GetSeriesColor(I);
        const TQuarvelChartDataPoints* Points = Series->DataPoints();
        for (int32_t J = 0; J < Points->Count(); ++J) {
            const TQuarvelChartDataPoint* P = Points->GetItem(J);
            fw::TRectF R = Grid.At(S, J, Scale.Y(P->Value()), FChartRect.Bottom);
            // The edges are put in order before the half pixel is added, since growing a reversed
            // rectangle outwards would shrink it.
            if (R.Left > R.Right)
                std::swap(R.Left, R.Right);
            if (R.Top > R.Bottom)
                std::swap(R.Top, R.Bottom);
            Fill->SetColor(0xFF000000);
            ACanvas->FillRect(fw::TRectF(R.Left - 0.5f, R.Top - 0.5f, R.Right + 0.5f, R.Bottom + 0.5f), 1);
            // Taking half a pixel off each side leaves nothing to colour in a bar this thin, so it
            // stays black. A bar from 20 to 30 is black from 19.5 to 30.5 and coloured from 20.5
            // to 29.5.
            if (R.Width() <= 1 || R.Height() <= 1)
                continue;
            Fill->SetColor(P->Color() != 0 ? P->Color() : SeriesColor);
            ACanvas->FillRect(fw::TRectF(R.Left + 0.5f, R.Top + 0.5f, R.Right - 0.5f, R.Bottom - 0.5f), 1);
        }
        ++S;
    }
}

void TQuarvelCharts::DrawLineChart(fw::TCanvas* ACanvas)
{
    const int32_t N = GetMaxDataPointCount();
    float Lo = 0, Hi = 0;
    CalculateRange(Lo, Hi);
    if (N == 0 || !(Hi > Lo))
        return;
    // Must stay the same as the step in LinePoint, or the hover test looks beside the drawn
    // points.
    const float Step = FChartRect.Width() / std::max(1, N - 1);
    const TQuarvelValueScale Scale(FChartRect, Lo, Hi);
    fw::TPathData Path;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelChartSeries* Series = FSeries->GetItem(I);
        const TQuarvelChartDataPoints* Points = Series->DataPoints();
        if (!Series->Visible() || Points->Count() == 0)
            continue;
        const fw::TAlphaColor Color = GetSeriesColor(I);
        fw::SetSolidStroke(ACanvas, Color, 3);
        fw::SetSolidFill(ACanvas, Color);
        // Line and markers both take their positions from here, so they cannot come apart.
        auto At
            = [&](int32_t J) { return fw::TPointF(FChartRect.Left + J * Step, Scale.Y(Points->GetItem(J)->Value())); };
        Path.BeginUpdate();
        Path.Clear();
        AppendChartsPolyline(Path, Points->Count(), ACanvas->Scale(), At);
        Path.EndUpdate();
        // Each segment is stroked on its own with round caps: together they draw the line with
        // round joins, and the rasteriser fills many small shapes instead of one polygon that
        // overlaps itself at every turn of a dense series, which costs several times as much.
        // The caps at the two ends lie under the end markers.
        ACanvas->Stroke()->SetCap(fw::TStrokeCap::Round);
        // The path only serves as the list of thinned vertices and is not itself drawn. A single
        // point gives no segment and shows as a marker alone.
        const QList<fw::TPathPoint>& Vertices = Path.PointList();
        for (qsizetype K = 1; K < Vertices.size(); ++K)
            ACanvas->DrawLine(Vertices[K - 1].Point, Vertices[K].Point, 1);
        // Markers are not thinned: each point gets its circle of 8 across, also where the line
        // skips it.
        for (int32_t J = 0; J < Points->Count(); ++J) {
            const fw::TPointF P = At(J);
            ACanvas->FillEllipse(fw::TRectF(P.X - 4, P.Y - 4, P.X + 4, P.Y + 4), 1);
        }
    }
}

void TQuarvelCharts::DrawPieChart(fw::TCanvas* ACanvas)
{
    const TQuarvelPieInfo Info = GetPieInfo(*this);
    // Stops a pie whose values add up to zero, less than zero or NaN before the division by the
    // sum.
    if (!(Info.Sum > 0))
        return;
    const fw::TPointF C((FChartRect.Left + FChartRect.Right) / 2, (FChartRect.Top + FChartRect.Bottom) / 2);
    // Four fifths of half the shorter side: a plot of 300 by 200 gives a radius of 80.
    const float R = std::min(FChartRect.Width(), FChartRect.Height()) / 2 * 0.8f;
    fw::SetSolidStroke(ACanvas, 0xFFFFFFFF, 2);
    // The first slice starts at the top, and each one moves this on by its sweep, so the slices
    // follow clockwise in the order of the walk.
    float Start = -90;
    fw::TPathData Path;
    ForEachPieSlice(*this, Info, [&](int32_t Number, int32_t SeriesIndex, int32_t, const TQuarvelChartDataPoint* P) {
        // A value of 3 in a sum of 12 takes 90 degrees.
        const float Sweep = float(P->Value()) / Info.Sum * 360;
        Path.BeginUpdate();
        Path.Clear();
        Path.MoveTo(C);
        Path.LineTo(ChartsPolar(C, R, Start));
        Path.AddArc(C, fw::TPointF(R, R), Start, Sweep);
        Path.LineTo(C);
        Path.ClosePath();
        Path.EndUpdate();
        fw::SetSolidFill(ACanvas, PieSliceColor(*this, Info, Number, SeriesIndex, P));
        // The fill goes first so that the white outline lies over its edge and parts the slices.
        ACanvas->FillPath(Path, 1);
        ACanvas->DrawPath(Path, 1);
        Start += Sweep;
    });
}

void TQuarvelCharts::DrawLegend(fw::TCanvas* ACanvas)
{
    const bool Pie = FChartType == TQuarvelChartType::ctPieChart;
    TQuarvelPieInfo Info;
    int32_t Count = 0;
    if (Pie) {
        Info = GetPieInfo(*this);
        // In the single-series mode the legend lists the first visible series' points, and none
        // when that series is empty; in the per-series mode it lists the slices.
        const TQuarvelChartSeries* First = nullptr;
        for (int32_t I = 0; I < FSeries->Count() && !First; ++I)
            if (FSeries->GetItem(I)->Visible())
                First = FSeries->GetItem(I);
        if (Info.PerSeries || (First && First->PointCount() > 0))
            ForEachPieSlice(
                *this, Info, [&Count](int32_t, int32_t, int32_t, const TQuarvelChartDataPoint*) { ++Count; });
    } else {
        Count = VisibleSeriesCount();
    }
    // Also protects the division by Count below.
    if (Count == 0)
        return;

    fw::SetSolidFill(ACanvas, FLegend->BackgroundColor());
    ACanvas->FillRect(FLegendRect, 1);
    if (FLegend->BorderWidth() > 0) {
        fw::SetSolidStroke(ACanvas, FLegend->BorderColor(), FLegend->BorderWidth());
        ACanvas->DrawRect(FLegendRect, 1);
    }
    SetChartsFont(ACanvas, FLabelFontSize, {});
    const TQuarvelLegendPosition Pos = FLegend->Position();
    const bool Horizontal = Pos == TQuarvelLegendPosition::lpTop || Pos == TQuarvelLegendPosition::lpBottom;
    // The entries share the box evenly along its long side: four entries in a top legend 400 wide
    // get 100 each.
    const float CellW = Horizontal ? FLegendRect.Width() / Count : FLegendRect.Width();
    const float CellH = Horizontal ? FLegendRect.Height() : FLegendRect.Height() / Count;
    // The swatch is 12 square, 5 in from the left and centred in height. The text starts 5 after
    // it and ends with the cell.
    auto Entry = [&](int32_t K, fw::TAlphaColor Swatch, const QString& Text) {
        const float L = FLegendRect.Left + (Horizontal ? K * CellW : 0);
        const float T = FLegendRect.Top + (Horizontal ? 0 : K * CellH);
        const float MidY = T + CellH / 2;
        fw::SetSolidFill(ACanvas, Swatch);
        ACanvas->FillRect(fw::TRectF(L + 5, MidY - 6, L + 17, MidY + 6), 1);
        fw::SetSolidFill(ACanvas, FLegend->TextColor());
        ACanvas->FillText(fw::TRectF(L + 22, T, L + CellW, T + CellH), Text, false, 1, {}, fw::TTextAlign::Leading,
            fw::TTextAlign::Center);
    };
    if (Pie) {
        ForEachPieSlice(
            *this, Info, [&](int32_t Number, int32_t SeriesIndex, int32_t, const TQuarvelChartDataPoint* P) {
                // One slice per series is named after the series. Otherwise the point's label is
                // used, or its rounded value when it has none, so 12.6 reads 13.
                QString Text;
                if (Info.PerSeries)
                    Text = FSeries->GetItem(SeriesIndex)->Title();
                else
                    Text = P->DataLabel().isEmpty() ? fw::Format(QStringLiteral("%.0f"), { P->Value() })
                                                    : P->DataLabel();
                // The slice number picks both the cell and the palette colour, and PieSliceColor
                // is the same call the pie makes, so swatch and slice match.
                Entry(Number, PieSliceColor(*this, Info, Number, SeriesIndex, P), Text);
            });
        return;
    }
    // K numbers the cells and moves on for visible series only, while the colour still goes by the
    // position in the collection, as in the bars and lines.
    int32_t K = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        if (FSeries->GetItem(I)->Visible())
            Entry(K++, GetSeriesColor(I), FSeries->GetItem(I)->Title());
}

void TQuarvelCharts::DrawTooltip(fw::TCanvas* ACanvas)
{
    if (FTooltipText.isEmpty())
        return;
    // The box is not measured here; it must already be large enough for the text.
    const fw::TRectF& B = FTooltipRect;
    fw::SetSolidFill(ACanvas, 0xF0FFFFCC);
    ACanvas->FillRect(B, 1);
    fw::SetSolidStroke(ACanvas, 0xFF808080, 1);
    ACanvas->DrawRect(B, 1);
    SetChartsFont(ACanvas, FLabelFontSize, {});
    fw::SetSolidFill(ACanvas, 0xFF000000);
    // Lines are parted by a carriage return, so whoever sets the text has to use that and not a
    // line feed. Each takes 16 in height whatever the font size, with 8 of padding around: three
    // lines need a box 64 high.
    const QStringList Lines = FTooltipText.split(QChar(13));
    for (qsizetype I = 0; I < Lines.size(); ++I)
        ACanvas->FillText(fw::TRectF(B.Left + 8, B.Top + 8 + 16 * I, B.Right - 8, B.Top + 8 + 16 * (I + 1)), Lines[I],
            false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Leading);
}

// Paint calls this last and only for a positive width, so the frame lies over everything else, the
// tooltip included.
void TQuarvelCharts::DrawBorder(fw::TCanvas* ACanvas)
{
    fw::SetSolidStroke(ACanvas, FBorderColor, FBorderWidth);
    ACanvas->DrawRect(LocalRect(), FRadiusX, FRadiusY, fw::AllCorners, 1);
}

} // namespace Quarvel
