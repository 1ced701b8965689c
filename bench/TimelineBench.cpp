// Timeline paints and hover moves with 10 rows of 50, 500 and 2,000 slots: the standard view as
// it paints (groups kept between paints), the same with the groups rebuilt before every frame (as
// when the content changes each time), a hover move, the clock view, and the same bars drawn
// straight with QPainter as the floor.

#include "dataviews/Quarvel.Timeline.h"

#include "PaintFrames.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

using namespace fw;
using namespace Quarvel;

namespace {

constexpr int32_t TimelineBenchRows = 10;
constexpr float TimelineBenchWidth = 1600;
constexpr float TimelineBenchHeight = 600;

// Back-to-back slots over the whole day, two slots per job, every seventh one overlapping its
// neighbour, so that shading, groups and labels all take part.
std::unique_ptr<TQuarvelTimeline> MakeTimeline(int32_t Slots, TQuarvelTimelineType Type)
{
    auto Timeline = std::make_unique<TQuarvelTimeline>(nullptr);
    Timeline->SetAlign(TAlignLayout::None);
    Timeline->SetSize(TimelineBenchWidth, TimelineBenchHeight);
    Timeline->SetTimelineType(Type);
    Timeline->SetOnGetCurrentTime(TQuarvelTimelineGetTimeEvent([](TObject*, TDateTime& ANow) { ANow = 0.5; }));
    Timeline->Series()->BeginUpdate();
    for (int32_t R = 0; R < TimelineBenchRows; ++R) {
        TQuarvelTimelineSlots* Row = Timeline->Series()->AddSeries(QStringLiteral("Row %1").arg(R), 0)->Slots();
        Row->BeginUpdate();
        const double Length = 1.0 / Slots;
        for (int32_t I = 0; I < Slots; ++I) {
            const double Start = I * Length;
            const double End = (I % 7 == 3) ? Start + 1.5 * Length : Start + Length;
            Row->AddSlot(QStringLiteral("J%1").arg(I / 2), Start, std::min(End, 0.99999), 0, QString());
        }
        Row->EndUpdate();
    }
    Timeline->Series()->EndUpdate();
    Timeline->AddHighlight(0, 8 / 24.0, 9 / 24.0, 0, QStringLiteral("J1"));
    Timeline->UpdateTimelineRect();
    return Timeline;
}

void CountPerSlot(benchmark::State& State)
{
    State.counters["us/slot"] = benchmark::Counter(double(State.range(0)) * TimelineBenchRows / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_TimelineStandardPaint(benchmark::State& State)
{
    auto Timeline = MakeTimeline(int32_t(State.range(0)), TQuarvelTimelineType::ttStandard);
    PaintFrames(State, *Timeline);
    CountPerSlot(State);
}
BENCHMARK(BM_TimelineStandardPaint)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// A change of one slot before every frame: the groups of its row are built again, as every paint
// once built them.
static void BM_TimelineStandardPaintRegroup(benchmark::State& State)
{
    auto Timeline = MakeTimeline(int32_t(State.range(0)), TQuarvelTimelineType::ttStandard);
    TQuarvelTimelineSlot* Slot = Timeline->Series()->GetItem(0)->Slots()->GetItem(0);
    bool Flip = false;
    PaintFrames(State, *Timeline, [&] {
        Flip = !Flip;
        Slot->SetDescription(Flip ? QStringLiteral("x") : QString());
    });
    CountPerSlot(State);
}
BENCHMARK(BM_TimelineStandardPaintRegroup)->Arg(50)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A pointer move from one slot to the next in the last row: hit test and tooltip text.
static void BM_TimelineHoverMove(benchmark::State& State)
{
    const int32_t Slots = int32_t(State.range(0));
    auto Timeline = MakeTimeline(Slots, TQuarvelTimelineType::ttStandard);
    const float Y = Timeline->TimelineRect().Bottom - 5;
    const float X1 = Timeline->SlotToX(Timeline->GetTotalSlots() - 3) + 1;
    const float X2 = Timeline->SlotToX(Timeline->GetTotalSlots() - 1) + 1;
    bool Flip = false;
    for (auto _ : State) {
        Flip = !Flip;
        Timeline->MouseMove({}, Flip ? X1 : X2, Y);
        benchmark::DoNotOptimize(Timeline->TooltipText());
    }
}
BENCHMARK(BM_TimelineHoverMove)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

static void BM_TimelineClockPaint(benchmark::State& State)
{
    auto Timeline = MakeTimeline(int32_t(State.range(0)), TQuarvelTimelineType::ttAnalogClock);
    PaintFrames(State, *Timeline);
    CountPerSlot(State);
}
BENCHMARK(BM_TimelineClockPaint)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor: the standard view's bars, filled and then outlined straight through QPainter.
static void BM_TimelineQPainterFloor(benchmark::State& State)
{
    auto Timeline = MakeTimeline(int32_t(State.range(0)), TQuarvelTimelineType::ttStandard);
    std::vector<QRectF> Bars;
    std::vector<QColor> Colors;
    float Y = Timeline->TimelineRect().Top;
    for (int32_t R = 0; R < TimelineBenchRows; ++R) {
        const TQuarvelTimelineSeries* Row = Timeline->Series()->GetItem(R);
        const float H = Row->Height();
        for (int32_t I = 0; I < Row->Slots()->Count(); ++I) {
            int32_t S = 0, E = 0;
            Row->Slots()->GetItem(I)->GetSlotRange(S, E, Timeline->Granularity());
            const float X1 = Timeline->SlotToX(S);
            const float X2 = Timeline->SlotToX(E + 1);
            Bars.emplace_back(QPointF(X1, Y + 2), QPointF(X2, Y + H - 2));
            Colors.emplace_back(QColor::fromRgba(Timeline->GetSeriesColor(R)));
        }
        Y += H;
    }
    QImage Image(int(TimelineBenchWidth), int(TimelineBenchHeight), QImage::Format_ARGB32_Premultiplied);
    const QPen Outline(QColor::fromRgba(0xFF808080), 1);
    for (auto _ : State) {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.fillRect(Image.rect(), Qt::white);
        for (size_t I = 0; I < Bars.size(); ++I) {
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(Colors[I]);
            Painter.drawRect(Bars[I]);
            Painter.setPen(Outline);
            Painter.setBrush(Qt::NoBrush);
            Painter.drawRect(Bars[I]);
        }
    }
    CountPerSlot(State);
}
BENCHMARK(BM_TimelineQPainterFloor)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The cost of building the groups alone: a small control keeps the drawing cheap, and the
// difference between the two figures is the grouping of all ten rows after a change.
static void BM_TimelineSmallPaint(benchmark::State& State)
{
    auto Timeline = MakeTimeline(int32_t(State.range(0)), TQuarvelTimelineType::ttStandard);
    Timeline->SetSize(120, 60);
    Timeline->SetShowSlotLabels(false);
    const bool Regroup = State.range(1) != 0;
    TQuarvelTimelineSlot* Slot = Timeline->Series()->GetItem(0)->Slots()->GetItem(0);
    bool Flip = false;
    PaintFrames(State, *Timeline, [&] {
        if (!Regroup)
            return;
        Flip = !Flip;
        Slot->SetDescription(Flip ? QStringLiteral("x") : QString());
    });
}
BENCHMARK(BM_TimelineSmallPaint)
    ->Args({ 500, 0 })
    ->Args({ 500, 1 })
    ->Args({ 2000, 0 })
    ->Args({ 2000, 1 })
    ->Unit(benchmark::kMillisecond);
