// The organisation chart: a full rebuild (layout and one rich-text label per shown node) at 100,
// 1,000 and 3,000 nodes, one zoom step (each pinch event rebuilds) and a painted view of the
// chart's top-left corner, beside a QGraphicsScene holding the same QGraphicsTextItems at the
// same boxes, built once and zoomed by its view's transform.

#include "dataviews/Quarvel.OrgChart.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Quarvel;

namespace {

constexpr int32_t OrgChartBenchFanOut = 6;
constexpr int32_t OrgChartViewWidth = 1200;
constexpr int32_t OrgChartViewHeight = 900;

// A tree of Count nodes filled breadth first, each node with up to six children, as an
// organisation of teams under managers.
void FillOrgChart(TQuarvelOrgChart& Chart, int32_t Count)
{
    QList<TOrgChartNode*> Queue;
    TOrgChartNode* Root = Chart.Nodes()->Add();
    Root->SetHTMLText(QStringLiteral("<b>Director</b><br>Head office"));
    Queue.append(Root);
    int32_t Made = 1;
    for (int32_t Head = 0; Made < Count; ++Head) {
        TOrgChartNode* Parent = Queue[Head];
        for (int32_t I = 0; I < OrgChartBenchFanOut && Made < Count; ++I, ++Made) {
            TOrgChartNode* Child = Parent->AddChild();
            Child->SetHTMLText(QStringLiteral("<b>Person %1</b><br>Team %2").arg(Made).arg(Head));
            Queue.append(Child);
        }
    }
}

// The peer: the same boxes from the chart's layout, each a QGraphicsTextItem of the same markup.
void FillGraphicsScene(QGraphicsScene& Scene, TQuarvelOrgChart& Chart)
{
    const auto Visit = [&](const auto& Self, TOrgChartNode* Node) -> void {
        auto* Item = Scene.addText(QString());
        Item->setHtml(Node->HTMLText());
        Item->setTextWidth(Chart.NodeWidth());
        Item->setPos(Node->NodeRect().Left, Node->NodeRect().Top);
        for (int32_t I = 0; I < Node->GetChildCount(); ++I)
            Self(Self, Node->GetChild(I));
    };
    for (int32_t I = 0; I < Chart.Nodes()->Count(); ++I)
        Visit(Visit, Chart.Nodes()->GetItem(I));
}

} // namespace

// The first rebuild of a chart, which makes every label.
static void BM_OrgChartFirstBuild(benchmark::State& State)
{
    for (auto _ : State) {
        TQuarvelOrgChart Chart(nullptr);
        FillOrgChart(Chart, int32_t(State.range(0)));
        Chart.RebuildNow();
    }
}
BENCHMARK(BM_OrgChartFirstBuild)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// A rebuild after a change of the nodes: one new top-level node each time, so every label is
// handed to another node and given new text.
static void BM_OrgChartRebuild(benchmark::State& State)
{
    TQuarvelOrgChart Chart(nullptr);
    FillOrgChart(Chart, int32_t(State.range(0)));
    Chart.RebuildNow();
    for (auto _ : State) {
        State.PauseTiming();
        static_cast<TOrgChartNode*>(Chart.Nodes()->Insert(0))->SetHTMLText(QStringLiteral("<i>New</i>"));
        if (Chart.Nodes()->Count() > 2)
            Chart.Nodes()->Delete(1);
        State.ResumeTiming();
        Chart.RebuildNow();
    }
    State.counters["labels"] = double(Chart.AllLabels().size());
}
BENCHMARK(BM_OrgChartRebuild)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

static void BM_OrgChartZoomStep(benchmark::State& State)
{
    TQuarvelOrgChart Chart(nullptr);
    FillOrgChart(Chart, int32_t(State.range(0)));
    Chart.RebuildNow();
    bool In = true;
    for (auto _ : State) {
        Chart.SetZoomScale(In ? 1.05f : 1.0f);
        In = !In;
    }
}
BENCHMARK(BM_OrgChartZoomStep)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// A zoom step as the user sees it: the rebuild and a paint of a window's worth of the chart.
static void BM_OrgChartZoomStepPainted(benchmark::State& State)
{
    TQuarvelOrgChart Chart(nullptr);
    FillOrgChart(Chart, int32_t(State.range(0)));
    Chart.RebuildNow();
    fw::TBitmap Bitmap { OrgChartViewWidth, OrgChartViewHeight };
    fw::TCanvas* Canvas = Bitmap.Canvas();
    bool In = true;
    for (auto _ : State) {
        Chart.SetZoomScale(In ? 1.05f : 1.0f);
        In = !In;
        Chart.PaintTo(Canvas, Chart.LocalRect());
    }
}
BENCHMARK(BM_OrgChartZoomStepPainted)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

static void BM_GraphicsSceneBuild(benchmark::State& State)
{
    TQuarvelOrgChart Chart(nullptr);
    FillOrgChart(Chart, int32_t(State.range(0)));
    Chart.RebuildNow();
    for (auto _ : State) {
        QGraphicsScene Scene;
        FillGraphicsScene(Scene, Chart);
        benchmark::DoNotOptimize(Scene.itemsBoundingRect());
    }
}
BENCHMARK(BM_GraphicsSceneBuild)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// The peer's zoom step: a new view transform and a paint of the same window's worth.
static void BM_GraphicsSceneZoomStepPainted(benchmark::State& State)
{
    TQuarvelOrgChart Chart(nullptr);
    FillOrgChart(Chart, int32_t(State.range(0)));
    Chart.RebuildNow();
    QGraphicsScene Scene;
    FillGraphicsScene(Scene, Chart);
    QGraphicsView View(&Scene);
    View.resize(OrgChartViewWidth, OrgChartViewHeight);
    View.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QImage Image(OrgChartViewWidth, OrgChartViewHeight, QImage::Format_ARGB32_Premultiplied);
    bool In = true;
    for (auto _ : State) {
        View.setTransform(QTransform::fromScale(In ? 1.05 : 1.0, In ? 1.05 : 1.0));
        In = !In;
        QPainter Painter(&Image);
        View.render(&Painter);
    }
}
BENCHMARK(BM_GraphicsSceneZoomStepPainted)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
