// The grid's passes: a pass and a full refresh over pages of 10 to 5,000 children with mixed
// classes, a resize sweep over a 200-child page, and a height request at the bottom of nested
// grids.

#include "core/Quarvel.Layout.h"

#include "framework/Controls.h"

#include <benchmark/benchmark.h>

namespace LayoutBench {

/// A suite-like child: publishes its class object.
class TQuarvelBenchBox : public fw::TControl {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
public:
    explicit TQuarvelBenchBox(fw::TComponent* AOwner)
        : fw::TControl(AOwner)
        , FQuarvelCSS(new Quarvel::TQuarvelCSS(this))
    {
    }
    ~TQuarvelBenchBox() override { fw::FreeAndNil(FQuarvelCSS); }
    Quarvel::TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    void SetQuarvelCSS(Quarvel::TQuarvelCSS* Value) { FQuarvelCSS->Assign(Value); }

private:
    Quarvel::TQuarvelCSS* FQuarvelCSS = nullptr;
};

} // namespace LayoutBench

using namespace Quarvel;
using LayoutBench::TQuarvelBenchBox;

namespace {

const char* const MixedClasses[] = {
    "col-12 col-md-6 col-lg-4",
    "col-6 m-1",
    "col-auto min-w-120px",
    "col-3 mt-2 mb-1",
    "col-4 align-middle",
    "col-sm-6 h-40px",
    "col-auto col-fill-row",
    "col-12 col-sm-6 col-xl-3 p-2",
};

/// A loaded page of N children under one grid, built without a pass per child.
struct TPage {
    explicit TPage(int N, float Width = 1000)
        : Root(new fw::TComponent(nullptr))
    {
        Grid = fw::Create<TQuarvelLayout>(Root);
        Grid->SetBounds(0, 0, Width, 800);
        Grid->SuspendLayout();
        for (int I = 0; I < N; ++I) {
            auto* B = new TQuarvelBenchBox(Root);
            B->SetHeight(32);
            B->SetParent(Grid);
            B->QuarvelCSS()->SetCSSClasses(QString::fromLatin1(MixedClasses[I % std::size(MixedClasses)]));
        }
        Grid->RebuildLayoutIndices();
        Grid->ResumeLayout();
        fw::LoadComponentTree(Root);
    }
    ~TPage() { Root->Free(); }
    fw::TComponent* Root;
    TQuarvelLayout* Grid = nullptr;
};

void BM_PerformGridLayout(benchmark::State& State)
{
    TPage Page(int(State.range(0)));
    for (auto _ : State)
        Page.Grid->PerformGridLayout();
    State.counters["children"] = double(State.range(0));
}
BENCHMARK(BM_PerformGridLayout)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_RefreshLayout(benchmark::State& State)
{
    TPage Page(int(State.range(0)));
    const uint32_t Before = Page.Grid->GridPasses();
    for (auto _ : State)
        Page.Grid->RefreshLayout();
    State.counters["passes/refresh"]
        = benchmark::Counter(double(Page.Grid->GridPasses() - Before) / double(State.iterations()));
}
BENCHMARK(BM_RefreshLayout)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One iteration sweeps the width of a 200-child page from 400 to 1,600 in steps of 10 (121 steps).
void BM_ResizeSweep200(benchmark::State& State)
{
    TPage Page(200, 400);
    uint64_t Steps = 0;
    const uint32_t Before = Page.Grid->GridPasses();
    for (auto _ : State) {
        for (int W = 400; W <= 1600; W += 10) {
            Page.Grid->SetWidth(float(W));
            ++Steps;
        }
        Page.Grid->SetWidth(400);
        ++Steps;
    }
    State.counters["passes/step"] = double(Page.Grid->GridPasses() - Before) / double(Steps);
    State.counters["us/step"]
        = benchmark::Counter(double(Steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResizeSweep200)->Unit(benchmark::kMillisecond);

const char* const SweepClasses[] = {
    "col-12 col-md-6 col-lg-4 m-1",
    "col-6 col-md-3 p-2",
    "col-auto",
    "col-12 col-sm-6 col-xl-2 mt-2",
};

// What a user feels when dragging a window edge: one iteration is one step of a sweep of the
// width from 400 to 1,600 in steps of 10, each step one pass over the page.
void BM_ResizeSweep(benchmark::State& State)
{
    const int N = int(State.range(0));
    auto* Root = new fw::TComponent(nullptr);
    auto* Grid = fw::Create<TQuarvelLayout>(Root);
    Grid->SetBounds(0, 0, 400, 800);
    Grid->SuspendLayout();
    for (int I = 0; I < N; ++I) {
        auto* B = new TQuarvelBenchBox(Root);
        B->SetHeight(32);
        B->SetParent(Grid);
        B->QuarvelCSS()->SetCSSClasses(QString::fromLatin1(SweepClasses[I % std::size(SweepClasses)]));
    }
    Grid->RebuildLayoutIndices();
    Grid->ResumeLayout();
    fw::LoadComponentTree(Root);
    int W = 400;
    const uint32_t Before = Grid->GridPasses();
    for (auto _ : State) {
        W = W >= 1600 ? 400 : W + 10;
        Grid->SetWidth(float(W));
    }
    State.counters["passes/step"] = double(Grid->GridPasses() - Before) / double(State.iterations());
    State.counters["children"] = double(N);
    Root->Free();
}
BENCHMARK(BM_ResizeSweep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A leaf at the bottom of Depth nested auto-height grids asks for a new height; the request
// climbs to the outermost grid.
void BM_NestedHeightRequest(benchmark::State& State)
{
    const int Depth = int(State.range(0));
    auto* Root = new fw::TComponent(nullptr);
    auto* Outer = fw::Create<TQuarvelLayout>(Root);
    Outer->SetBounds(0, 0, 1000, 800);
    TQuarvelLayout* Parent = Outer;
    for (int D = 1; D < Depth; ++D) {
        auto* L = fw::Create<TQuarvelLayout>(Root);
        L->SetParent(Parent);
        L->SetAutoHeight(true);
        Parent = L;
    }
    auto* Leaf = new TQuarvelBenchBox(Root);
    Leaf->SetParent(Parent);
    Leaf->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));
    fw::LoadComponentTree(Root);
    float H = 100;
    for (auto _ : State) {
        H = H == 100 ? 120 : 100;
        Parent->SetChildControlHeight(Leaf, H);
    }
    Root->Free();
}
BENCHMARK(BM_NestedHeightRequest)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

} // namespace

#include "LayoutBench.moc"
