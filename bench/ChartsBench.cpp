// Charts and progress circle: painting a line chart of 10,000 points and a bar chart of 10 series
// x 1,000 points, beside Qt Charts rendering the same series into an image of the same size; one
// mouse-move hit test at 10,000 points; and a progress circle's paint.

#include "dataviews/Quarvel.Charts.h"
#include "dataviews/Quarvel.ProgressCircle.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

#include <QImage>
#include <QPainter>

#if QUARVEL_HAVE_QT_CHARTS
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#endif

#include <benchmark/benchmark.h>

#include <cmath>

using namespace fw;
using namespace Quarvel;

namespace {

// Builds deterministic charts, times their painting and mouse handling, and times Qt Charts on the
// same numbers. The chart benchmarks first fill a chart through one helper, and the paint
// benchmarks then hand their control to a shared loop that draws it into an offscreen bitmap. The
// Qt half takes its values from the same formula and renders a scene into a QImage. Both sides use
// the width and height declared here, so they cover the same number of pixels. Setup stays outside
// the benchmark loops and is not part of the measured time.
constexpr int32_t ChartsBenchW = 800, ChartsBenchH = 600;

// A sine wave plus a small sawtooth, the same on every run. For non-negative arguments the result
// stays within 10 to 100: the wave gives 50 ± 40 and the remainder adds 0 to 10. The series number
// shifts the wave's phase and the sawtooth, so series differ. Series 1 at J = 2 adds (14 + 13) %
// 11 = 5 to its wave.
double ChartsBenchValue(int32_t Series, int32_t J)
{
    return 50 + 40 * std::sin(J * 0.01 + Series) + (J * 7 + Series * 13) % 11;
}

void FillChartsBenchChart(TQuarvelCharts& Chart, TQuarvelChartType Kind, int32_t SeriesCount, int32_t Points)
{
    Chart.SetSize(ChartsBenchW, ChartsBenchH);
    Chart.SetChartType(Kind);
    // This scope lasts until the function returns, while the inner one closes after each series
    // has its points. Both have ended by the time a caller lays out or paints the chart.
    TUpdateScope<TCollection> Batch(Chart.Series());
    for (int32_t S = 0; S < SeriesCount; ++S) {
        TQuarvelChartSeries* Series = Chart.Series()->AddSeries(QStringLiteral("Series %1").arg(S + 1));
        Series->SetColor(0);
        TUpdateScope<TCollection> Inner(Series->DataPoints());
        for (int32_t J = 0; J < Points; ++J)
            Series->DataPoints()->AddPoint(QString(), ChartsBenchValue(S, J));
    }
}

// Every pass paints into one bitmap made before the loop, so allocating it is not timed, but
// BeginScene and EndScene are.
void PaintChartsBench(benchmark::State& State, TControl& Control, int32_t W, int32_t H)
{
    TBitmap Bitmap { W, H };
    TCanvas* Canvas = Bitmap.Canvas();
    for (auto _ : State) {
        if (!Canvas->BeginScene()) {
            // SkipWithError does not leave the loop by itself, so the break has to follow it.
            State.SkipWithError("no canvas");
            break;
        }
        Control.PaintTo(Canvas, Control.LocalRect());
        Canvas->EndScene();
    }
}

} // namespace

static void BM_ChartsLinePaint(benchmark::State& State)
{
    TQuarvelCharts Chart(nullptr);
    FillChartsBenchChart(Chart, TQuarvelChartType::ctLineChart, 1, int32_t(State.range(0)));
    PaintChartsBench(State, Chart, ChartsBenchW, ChartsBenchH);
}
BENCHMARK(BM_ChartsLinePaint)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_ChartsBarPaint(benchmark::State& State)
{
    TQuarvelCharts Chart(nullptr);
    // The first argument is the series count and the second the points in each, so { 10, 1000 }
    // makes 10,000 bars.
    FillChartsBenchChart(Chart, TQuarvelChartType::ctBarChart, int32_t(State.range(0)), int32_t(State.range(1)));
    PaintChartsBench(State, Chart, ChartsBenchW, ChartsBenchH);
}
BENCHMARK(BM_ChartsBarPaint)->Args({ 10, 1000 })->Unit(benchmark::kMillisecond);

// One mouse move over a line of 10,000 points: the layout, the hit test and, when the point under
// the mouse changes, the tooltip. Alternating between two markers makes every move a change.
static void BM_ChartsLineMouseMove(benchmark::State& State)
{
    TQuarvelCharts Chart(nullptr);
    FillChartsBenchChart(Chart, TQuarvelChartType::ctLineChart, 1, int32_t(State.range(0)));
    // The layout and the value range come first, because the marker positions below are computed
    // with Lo and Hi.
    Chart.CalculateLayout();
    float Lo = 0, Hi = 0;
    Chart.CalculateRange(Lo, Hi);
    const TQuarvelChartDataPoints* Points = Chart.Series()->GetItem(0)->DataPoints();
    // Points 4000 and 7000 are read by index, so the benchmark's argument must be at least 7001.
    const TPointF A = Chart.LinePoint(4000, Points->GetItem(4000)->Value(), Lo, Hi);
    const TPointF B = Chart.LinePoint(7000, Points->GetItem(7000)->Value(), Lo, Hi);
    bool Flip = false;
    for (auto _ : State) {
        const TPointF& P = Flip ? A : B;
        Chart.MouseMove({}, P.X, P.Y);
        Flip = !Flip;
    }
    // Looks at the state after the last move only: with no tooltip showing, the run is reported as
    // an error instead of a time.
    if (!Chart.TooltipVisible())
        State.SkipWithError("no point was hit");
}
BENCHMARK(BM_ChartsLineMouseMove)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The hit test alone, at a place between markers where nothing is hit.
static void BM_ChartsLineHitTestMiss(benchmark::State& State)
{
    TQuarvelCharts Chart(nullptr);
    FillChartsBenchChart(Chart, TQuarvelChartType::ctLineChart, 1, int32_t(State.range(0)));
    Chart.CalculateLayout();
    const TRectF& Plot = Chart.ChartRect();
    int32_t S = -1, J = -1;
    // DoNotOptimize keeps the compiler from discarding the otherwise unused result.
    for (auto _ : State)
        benchmark::DoNotOptimize(Chart.FindDataPointAt(TPointF(Plot.Left + Plot.Width() / 2, Plot.Top + 1), S, J));
}
BENCHMARK(BM_ChartsLineHitTestMiss)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_ChartsBarMouseMove(benchmark::State& State)
{
    TQuarvelCharts Chart(nullptr);
    // The counts are fixed here rather than passed as arguments, which keeps the bar indices used
    // below in range: series 9 of 10 and point 900 of 1,000.
    FillChartsBenchChart(Chart, TQuarvelChartType::ctBarChart, 10, 1000);
    Chart.CalculateLayout();
    float Lo = 0, Hi = 0;
    Chart.CalculateRange(Lo, Hi);
    const TRectF A = Chart.BarRect(9, 900, Chart.Series()->GetItem(9)->DataPoints()->GetItem(900)->Value(), Lo, Hi);
    const TRectF B = Chart.BarRect(2, 100, Chart.Series()->GetItem(2)->DataPoints()->GetItem(100)->Value(), Lo, Hi);
    bool Flip = false;
    for (auto _ : State) {
        const TRectF& R = Flip ? A : B;
        // Aims at the middle of the bar's width, one unit above its bottom edge. A bar from 100 to
        // 104 is pointed at x = 102.
        Chart.MouseMove({}, (R.Left + R.Right) / 2, R.Bottom - 1);
        Flip = !Flip;
    }
}
BENCHMARK(BM_ChartsBarMouseMove)->Unit(benchmark::kMicrosecond);

static void BM_ProgressCirclePaint(benchmark::State& State)
{
    TQuarvelProgressCircle Circle(nullptr);
    // One argument sets both sides of the circle and of its bitmap, so the control fills the image
    // exactly.
    Circle.SetSize(float(State.range(0)), float(State.range(0)));
    Circle.SetProgress(64);
    PaintChartsBench(State, Circle, int32_t(State.range(0)), int32_t(State.range(0)));
}
BENCHMARK(BM_ProgressCirclePaint)->Arg(120)->Arg(300)->Unit(benchmark::kMicrosecond);

#if QUARVEL_HAVE_QT_CHARTS

namespace {

// The peer: a chart of the same series, size, title, legend and axes in a scene of its own,
// rendered into an image of the same size with antialiasing, as a view would paint it.
void RenderQtChartsBench(benchmark::State& State, QChart* Chart)
{
    QGraphicsScene Scene;
    // The scene takes ownership of the chart and deletes it when this function returns, so callers
    // must not use or free it afterwards.
    Scene.addItem(Chart);
    Chart->setTitle(QStringLiteral("Chart Title"));
    // Default axes are built from the series already in the chart, so callers must add theirs
    // before calling this function.
    Chart->createDefaultAxes();
    Chart->legend()->setAlignment(Qt::AlignBottom);
    Chart->setGeometry(0, 0, ChartsBenchW, ChartsBenchH);
    // Matches the image size, so the scene is rendered without scaling.
    Scene.setSceneRect(0, 0, ChartsBenchW, ChartsBenchH);
    QImage Image(ChartsBenchW, ChartsBenchH, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends this painter before the loop starts another, as an image can have
        // only one active painter at a time.
        QPainter Warm(&Image); // the first render lays the chart out
        Scene.render(&Warm);
    }
    for (auto _ : State) {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Scene.render(&Painter);
    }
}

} // namespace

static void BM_QtChartsLinePaint(benchmark::State& State)
{
    auto* Chart = new QChart();
    auto* Line = new QLineSeries();
    const int32_t N = int32_t(State.range(0));
    QList<QPointF> Points;
    Points.reserve(N);
    for (int32_t J = 0; J < N; ++J)
        Points.append(QPointF(J, ChartsBenchValue(0, J)));
    // Sets all points in one call, which avoids a change signal for each point.
    Line->replace(Points);
    Line->setPointsVisible(true);
    Line->setMarkerSize(8);
    QPen Pen(QColor(QRgb(0xFFB3D9FF)));
    Pen.setWidthF(3);
    Line->setPen(Pen);
    Line->setName(QStringLiteral("Series 1"));
    // The chart takes ownership of the series, as the bar series below does of its sets, so
    // nothing here is deleted by hand.
    Chart->addSeries(Line);
    RenderQtChartsBench(State, Chart);
}
BENCHMARK(BM_QtChartsLinePaint)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_QtChartsBarPaint(benchmark::State& State)
{
    auto* Chart = new QChart();
    auto* Bars = new QBarSeries();
    const int32_t SeriesCount = int32_t(State.range(0)), N = int32_t(State.range(1));
    for (int32_t S = 0; S < SeriesCount; ++S) {
        auto* Set = new QBarSet(QStringLiteral("Series %1").arg(S + 1));
        QList<qreal> Values;
        Values.reserve(N);
        // Same formula and series numbering as the chart being compared, so both draw equal bar
        // values.
        for (int32_t J = 0; J < N; ++J)
            Values.append(ChartsBenchValue(S, J));
        Set->append(Values);
        Set->setBorderColor(Qt::black);
        Bars->append(Set);
    }
    Chart->addSeries(Bars);
    RenderQtChartsBench(State, Chart);
}
BENCHMARK(BM_QtChartsBarPaint)->Args({ 10, 1000 })->Unit(benchmark::kMillisecond);

#endif
