// The paged grid: a layout pass over 60, 1,000 and 10,000 items beside a QGridLayout placing as
// many fixed-size widgets, the frame of a page slide over 60 tiles, and the idle cost of the
// change watch. Then the grid at scale beside a QListView in icon mode over a QStandardItemModel
// with the same number of items (10 to 100,000): adding the items one by one, a page change
// with its paint, and a resize. The QListView figures are the baseline: compare each grid figure
// with the QListView one of the same item count and the same run.

#include "navigation/Quarvel.PagedGrid.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>
#include <vector>

using namespace Quarvel;

namespace {

constexpr float GridW = 1000;
constexpr float GridH = 800;

fw::TRectangle* NewTile(fw::TComponent* Owner)
{
    auto* Tile = new fw::TRectangle(Owner);
    Tile->SetHeight(60);
    Tile->Fill()->SetColor(0xFF3366CC);
    return Tile;
}

/// A loaded grid of N rectangles, four columns and three rows a page. The tiles are added
/// inside one update, so that setting up a large grid costs one pass.
struct TPagedPage {
    explicit TPagedPage(int32_t N)
        : Root(new fw::TComponent(nullptr))
    {
        Grid = new TQuarvelPagedGrid(Root);
        Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsControl);
        Grid->SetBounds(0, 0, GridW, GridH);
        Grid->Columns()->SetXS(4);
        Grid->Rows()->SetXS(3);
        Grid->SetAnimate(false);
        Grid->BeginUpdate();
        for (int32_t I = 0; I < N; ++I)
            NewTile(Root)->SetParent(Grid);
        Grid->EndUpdate();
        fw::LoadComponentTree(Root);
        Grid->Refresh();
    }
    ~TPagedPage() { delete Root; }
    fw::TComponent* Root;
    TQuarvelPagedGrid* Grid = nullptr;
};

/// The baseline: a shown QListView in icon mode over N text items.
struct TListViewPage {
    explicit TListViewPage(int32_t N)
    {
        View.setViewMode(QListView::IconMode);
        View.setModel(&Model);
        View.resize(int(GridW), int(GridH));
        View.show();
        for (int32_t I = 0; I < N; ++I)
            Model.appendRow(new QStandardItem(QStringLiteral("Item %1").arg(I)));
        View.doItemsLayout();
    }
    QStandardItemModel Model;
    QListView View;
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
    Page.Grid->SetAnimate(true);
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

// ---------------------------------------------------------------- at scale, beside QListView

void ScaleArgs(benchmark::internal::Benchmark* B)
{
    B->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

/// Adding N tiles one by one to a loaded, empty grid; making the tiles is not counted.
void BM_PagedGridAddItems(benchmark::State& State)
{
    const int32_t N = int32_t(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto Page = std::make_unique<TPagedPage>(0);
        std::vector<fw::TRectangle*> Tiles;
        Tiles.reserve(size_t(N));
        for (int32_t I = 0; I < N; ++I)
            Tiles.push_back(NewTile(Page->Root));
        State.ResumeTiming();
        for (fw::TRectangle* Tile : Tiles)
            Tile->SetParent(Page->Grid);
        benchmark::DoNotOptimize(Page->Grid->PageCount());
        State.PauseTiming(); // freeing the grid is not counted either
        Page.reset();
        State.ResumeTiming();
    }
    State.counters["items"] = double(N);
}
BENCHMARK(BM_PagedGridAddItems)->Apply(ScaleArgs);

/// Appending N items one by one to the model of a shown view, then the view's one layout of
/// them, which it would run before its next paint; making the items is not counted.
void BM_ListViewAddItems(benchmark::State& State)
{
    const int32_t N = int32_t(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto Page = std::make_unique<TListViewPage>(0);
        std::vector<QStandardItem*> Items;
        Items.reserve(size_t(N));
        for (int32_t I = 0; I < N; ++I)
            Items.push_back(new QStandardItem(QStringLiteral("Item %1").arg(I)));
        State.ResumeTiming();
        for (QStandardItem* Item : Items)
            Page->Model.appendRow(Item);
        Page->View.doItemsLayout();
        State.PauseTiming();
        Page.reset();
        State.ResumeTiming();
    }
    State.counters["items"] = double(N);
}
BENCHMARK(BM_ListViewAddItems)->Apply(ScaleArgs);

/// A page change between the second page and one in the middle, and the paint that shows it.
void BM_PagedGridPageChange(benchmark::State& State)
{
    TPagedPage Page(int32_t(State.range(0)));
    fw::TBitmap Target { int32_t(GridW), int32_t(GridH) };
    const int32_t Far = std::max(1, Page.Grid->PageCount() / 2);
    bool ToFar = false;
    for (auto _ : State) {
        ToFar = !ToFar;
        Page.Grid->GoToPage(ToFar ? Far : 1, false);
        if (Target.Canvas()->BeginScene()) {
            Target.Canvas()->Clear(0);
            Page.Grid->PaintTo(Target.Canvas(), Page.Grid->LocalRect());
            Target.Canvas()->EndScene();
        }
    }
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_PagedGridPageChange)->Apply(ScaleArgs);

/// The baseline: scrolling the view by a page between the same two places and rendering it.
void BM_ListViewPageChange(benchmark::State& State)
{
    TListViewPage Page(int32_t(State.range(0)));
    QImage Target(int(GridW), int(GridH), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* Bar = Page.View.verticalScrollBar();
    const int Step = std::max(1, Bar->pageStep());
    const int Far = std::max(Step, (Bar->maximum() / 2) / Step * Step);
    bool ToFar = false;
    for (auto _ : State) {
        ToFar = !ToFar;
        Bar->setValue(ToFar ? Far : Step);
        Target.fill(0);
        Page.View.render(&Target);
    }
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_ListViewPageChange)->Apply(ScaleArgs);

/// A resize that changes every item's width.
void BM_PagedGridResize(benchmark::State& State)
{
    TPagedPage Page(int32_t(State.range(0)));
    bool Wide = false;
    for (auto _ : State) {
        Wide = !Wide;
        Page.Grid->SetWidth(Wide ? GridW + 40 : GridW);
    }
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_PagedGridResize)->Apply(ScaleArgs);

/// The baseline: the same resize of the view and its layout of the items.
void BM_ListViewResize(benchmark::State& State)
{
    TListViewPage Page(int32_t(State.range(0)));
    bool Wide = false;
    for (auto _ : State) {
        Wide = !Wide;
        Page.View.resize(int(Wide ? GridW + 40 : GridW), int(GridH));
        Page.View.doItemsLayout();
    }
    State.counters["items"] = double(State.range(0));
}
BENCHMARK(BM_ListViewResize)->Apply(ScaleArgs);

} // namespace
