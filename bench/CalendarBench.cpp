// Calendar paints: the week and month views with 1,000 and 10,000 events, a drag-scroll frame of
// the week view, and Qt's own calendar widget painting the same month as the baseline.

#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "PaintFrames.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/DateUtils.h"

#include <QCalendarWidget>
#include <QDate>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace fw;
using namespace Quarvel;

namespace {

// Events spread over the days the view shows, at hours that repeat every day.
void FillEvents(TQuarvelAdvancedCalendar& Calendar, int32_t Count)
{
    const TDateTime First = Calendar.ViewStartDate();
    const int32_t Days = int32_t(Calendar.ViewEndDate() - First) + 1;
    Calendar.Events()->BeginUpdate();
    for (int32_t I = 0; I < Count; ++I) {
        const TDateTime Start = First + I % Days + (6 + I % 14) / 24.0;
        Calendar.Events()->AddEvent(I, Start, Start + 1 / 24.0, QStringLiteral("Event %1").arg(I),
            I % 3 ? QString() : QStringLiteral("Some <b>text</b> for the block"), 0);
    }
    Calendar.Events()->EndUpdate();
}

// Cost per event, from the events the calendar holds.
void CountPerEvent(benchmark::State& State)
{
    State.counters["us/event"] = benchmark::Counter(
        double(State.range(0)) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

TQuarvelAdvancedCalendar* MakeCalendar(TQuarvelCalendarViewMode Mode, int32_t Count)
{
    auto* Calendar = new TQuarvelAdvancedCalendar(nullptr);
    Calendar->SetShowCurrentTime(false);
    Calendar->SetViewMode(Mode);
    Calendar->SetCurrentDate(EncodeDate(2024, 6, 12));
    FillEvents(*Calendar, Count);
    return Calendar;
}

} // namespace

static void BM_CalendarPaintWeek(benchmark::State& State)
{
    std::unique_ptr<TQuarvelAdvancedCalendar> Calendar(
        MakeCalendar(TQuarvelCalendarViewMode::cvmWeek, int32_t(State.range(0))));
    PaintFrames(State, *Calendar);
    CountPerEvent(State);
}
BENCHMARK(BM_CalendarPaintWeek)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_CalendarPaintMonth(benchmark::State& State)
{
    std::unique_ptr<TQuarvelAdvancedCalendar> Calendar(
        MakeCalendar(TQuarvelCalendarViewMode::cvmMonth, int32_t(State.range(0))));
    PaintFrames(State, *Calendar);
    CountPerEvent(State);
}
BENCHMARK(BM_CalendarPaintMonth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of a drag: a move of the pressed pointer over the week's grid, then the paint.
static void BM_CalendarDragScrollFrame(benchmark::State& State)
{
    std::unique_ptr<TQuarvelAdvancedCalendar> Calendar(
        MakeCalendar(TQuarvelCalendarViewMode::cvmWeek, int32_t(State.range(0))));
    Calendar->MouseDown(TMouseButton::mbLeft, {}, 30, 300); // over the time column: no event
    float Y = 300;
    float Step = 7;
    PaintFrames(State, *Calendar, [&] {
        if (Y > 500 || Y < 100)
            Step = -Step;
        Y += Step;
        Calendar->MouseMove({}, 30, Y);
    });
    CountPerEvent(State);
}
BENCHMARK(BM_CalendarDragScrollFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline: Qt's calendar widget rendering June 2024 at the same size.
static void BM_QCalendarWidgetPaintMonth(benchmark::State& State)
{
    QCalendarWidget Widget;
    Widget.resize(800, 600);
    Widget.setSelectedDate(QDate(2024, 6, 12));
    QImage Image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State)
        Widget.render(&Image);
}
BENCHMARK(BM_QCalendarWidgetPaintMonth)->Arg(0)->Unit(benchmark::kMillisecond);
