// The grid's passes: a pass and a full refresh over pages of 10 to 5,000 children with mixed
// classes, resize sweeps beside a QGridLayout placing as many widgets in 12 columns, a height
// request at the bottom of nested grids, and reading forms of nested auto-height grids and of
// one grid with thousands of buttons.

#include "core/Quarvel.Layout.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Controls.h"
#include "framework/FormStreams.h"

#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QWidget>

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
BENCHMARK(BM_ResizeSweep)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The baseline of BM_ResizeSweep: QGridLayout placing as many widgets, 32 high, in 12 columns,
/// one step of the same sweep of the width per iteration.
void BM_QGridLayoutResizeSweep(benchmark::State& State)
{
    const int N = int(State.range(0));
    QWidget Host;
    auto* Layout = new QGridLayout(&Host);
    Layout->setSpacing(8);
    Layout->setContentsMargins(0, 0, 0, 0);
    for (int I = 0; I < N; ++I) {
        auto* W = new QWidget(&Host);
        W->setFixedHeight(32);
        Layout->addWidget(W, I / 12, I % 12);
    }
    Layout->activate();
    int W = 400;
    for (auto _ : State) {
        W = W >= 1600 ? 400 : W + 10;
        Layout->setGeometry(QRect(0, 0, W, 800));
    }
    State.counters["children"] = double(N);
}
BENCHMARK(BM_QGridLayoutResizeSweep)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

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

/// Reads Text into a fresh root and frees what it read; one iteration is one read.
void ReadForms(benchmark::State& State, const QString& Text)
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    for (auto _ : State) {
        fw::TComponent Root(nullptr);
        fw::ReadComponentText(Text, &Root);
        State.PauseTiming();
        Root.DestroyComponents();
        State.ResumeTiming();
    }
}

// A form of Depth nested auto-height grids, each "col-12 p-1", with one button at the bottom.
void BM_ReadNestedAutoHeightForm(benchmark::State& State)
{
    const int Depth = int(State.range(0));
    QString Text = QStringLiteral("object Root: TComponent\n");
    for (int D = 0; D < Depth; ++D)
        Text += QStringLiteral("object L%1: TQuarvelLayout\n%2AutoHeight = True\n"
                               "QuarvelCSS.CSSClasses = 'col-12 p-1'\n")
                    .arg(D)
                    .arg(D == 0 ? QStringLiteral("Width = 1000\n") : QString());
    Text += QStringLiteral("object Leaf: TQuarvelAdvancedButton\nQuarvelCSS.CSSClasses = 'col-12'\nend\n");
    for (int D = 0; D <= Depth; ++D)
        Text += QStringLiteral("end\n");
    ReadForms(State, Text);
    State.counters["grids"] = double(Depth);
}
BENCHMARK(BM_ReadNestedAutoHeightForm)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Arg(199)->Unit(benchmark::kMillisecond);

// A form of one grid holding Count advanced buttons "col-6 col-md-3 m-1".
void BM_ReadButtonsForm(benchmark::State& State)
{
    const int Count = int(State.range(0));
    QString Text = QStringLiteral("object Root: TComponent\nobject Grid: TQuarvelLayout\nWidth = 1000\n");
    for (int I = 0; I < Count; ++I)
        Text += QStringLiteral("object B%1: TQuarvelAdvancedButton\nText = 'Button'\n"
                               "QuarvelCSS.CSSClasses = 'col-6 col-md-3 m-1'\nend\n")
                    .arg(I);
    Text += QStringLiteral("end\nend\n");
    ReadForms(State, Text);
    State.counters["buttons"] = double(Count);
}
BENCHMARK(BM_ReadButtonsForm)->Arg(250)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Freeing the components of a form whose one grid holds Count children "col-6 col-md-3 m-1": one
// iteration is one DestroyComponents of the root, which frees the children before the grid.
void BM_FreeGridForm(benchmark::State& State)
{
    const int Count = int(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Root = new fw::TComponent(nullptr);
        auto* Grid = fw::Create<TQuarvelLayout>(Root);
        Grid->SetBounds(0, 0, 1000, 800);
        Grid->SetAutoHeight(true);
        fw::LoadComponentTree(Root);
        Grid->SuspendLayout();
        for (int I = 0; I < Count; ++I) {
            auto* B = new TQuarvelBenchBox(Root);
            B->SetHeight(32);
            B->SetParent(Grid);
            B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 col-md-3 m-1"));
        }
        Grid->ResumeLayout();
        State.ResumeTiming();
        Root->DestroyComponents();
        State.PauseTiming();
        Root->Free();
        State.ResumeTiming();
    }
    State.counters["children"] = double(Count);
}
BENCHMARK(BM_FreeGridForm)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

#include "LayoutBench.moc"
