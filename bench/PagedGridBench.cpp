// The paged grid: a layout pass over 60, 1,000 and 10,000 items beside a QGridLayout placing as
// many fixed-size widgets, the frame of a page slide over 60 tiles, and the idle cost of the
// change watch.

#include "navigation/Quarvel.PagedGrid.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QWidget>

#include <memory>

using namespace Quarvel;

namespace {

/// A loaded grid of N rectangles, four columns and three rows a page.
struct TPagedPage {
    explicit TPagedPage(int32_t N)
        : Root(new fw::TComponent(nullptr))
    {
        Grid = new TQuarvelPagedGrid(Root);
        Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsControl);
        Grid->SetBounds(0, 0, 1000, 800);
        Grid->Columns()->SetXS(4);
        Grid->Rows()->SetXS(3);
        for (int32_t I = 0; I < N; ++I) {
            auto* Tile = new fw::TRectangle(Root);
            Tile->SetHeight(60);
            Tile->Fill()->SetColor(0xFF3366CC);
            Tile->SetParent(Grid);
        }
        fw::LoadComponentTree(Root);
        Grid->Refresh();
    }
    ~TPagedPage() { delete Root; }
    fw::TComponent* Root;
    TQuarvelPagedGrid* Grid = nullptr;
};

void BM_PagedGridPass(benchmark::State& State)
{
    TPagedPage Page(int32_t(State.range(0)));
    bool Wide = false;
    for (auto _ : State) {
        // Alternate widths, so that every pass resizes and moves every item.
        Wide = !Wide;
        Page.Grid->SetWidth(Wide ? 1040 : 1000);
    }
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_PagedGridPass)->Arg(60)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PagedGridUnchangedPass(benchmark::State& State)
{
    TPagedPage Page(int32_t(State.range(0)));
    for (auto _ : State)
        Page.Grid->Refresh();
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_PagedGridUnchangedPass)->Arg(60)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The baseline: QGridLayout placing N fixed-size widgets in four columns, at the same two widths.
void BM_QGridLayoutBaseline(benchmark::State& State)
{
    const int32_t N = int32_t(State.range(0));
    QWidget Host;
    auto* Layout = new QGridLayout(&Host);
    Layout->setSpacing(8);
    Layout->setContentsMargins(0, 0, 0, 0);
    for (int32_t I = 0; I < N; ++I) {
        auto* W = new QWidget(&Host);
        W->setFixedSize(240, 60);
        Layout->addWidget(W, I / 4, I % 4);
    }
    Layout->activate();
    bool Wide = false;
    for (auto _ : State) {
        Wide = !Wide;
        Layout->setGeometry(QRect(0, 0, Wide ? 1040 : 1000, 800));
    }
    State.counters["items"] = double(N);
}
BENCHMARK(BM_QGridLayoutBaseline)->Arg(60)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// One frame of a slide between pages of 60 tiles: the animation tick places the items, then
/// the grid and its items paint.
void BM_PagedGridSlideFrame(benchmark::State& State)
{
    TPagedPage Page(60);
    Page.Grid->Rows()->SetXS(3);
    fw::TBitmap Target(1000, 800);
    int32_t Page2 = 1;
    for (auto _ : State) {
        if (!Page.Grid->IsAnimating()) {
            Page.Grid->GoToPage(Page2, true);
            Page2 = Page2 == 1 ? 0 : 1;
        }
        fw::TClock::Advance(15);
        if (Target.Canvas()->BeginScene()) {
            Target.Canvas()->Clear(0);
            Page.Grid->PaintTo(Target.Canvas(), Page.Grid->LocalRect());
            Target.Canvas()->EndScene();
        }
    }
}
BENCHMARK(BM_PagedGridSlideFrame)->Unit(benchmark::kMicrosecond);

/// The watch's tick over a grid that did not change: it compares cached values and re-measures
/// nothing that is unchanged.
void BM_PagedGridWatchIdle(benchmark::State& State)
{
    TPagedPage Page(int32_t(State.range(0)));
    for (auto _ : State)
        Page.Grid->WatchTick();
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_PagedGridWatchIdle)->Arg(60)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
