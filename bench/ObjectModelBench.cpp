// The object model at scale: many components under one owner, created, read from a form stream and
// freed, and a class string of a megabyte, set in code and read from a form. Each reports the time
// per component (or per class), which stays flat when the work is linear.

#include "core/Quarvel.Controls.h"
#include "registration/Quarvel.Registration.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace fw;

namespace {

/// Distinct valid classes ("min-w-" takes any suffix) adding up to about Size characters.
QString DistinctClasses(qsizetype Size, int32_t* Count = nullptr)
{
    QString Classes;
    Classes.reserve(Size + 32);
    int32_t N = 0;
    while (Classes.size() < Size) {
        if (N > 0)
            Classes += u' ';
        Classes += QStringLiteral("min-w-%1").arg(N++);
    }
    if (Count)
        *Count = N;
    return Classes;
}

QString LayoutsForm(int32_t N)
{
    QString Text = QStringLiteral("object Root: TLayout\n");
    for (int32_t I = 0; I < N; ++I)
        Text += QStringLiteral("  object L%1: TLayout\n    Width = 10\n  end\n").arg(I);
    Text += QStringLiteral("end\n");
    return Text;
}

} // namespace

// N layouts made in code, each owned by one form and parented to it.
static void BM_CreateOwnedComponents(benchmark::State& State)
{
    const auto N = int32_t(State.range(0));
    for (auto _ : State) {
        auto Owner = std::make_unique<TForm>(nullptr);
        for (int32_t I = 0; I < N; ++I)
            (new TLayout(Owner.get()))->SetParent(Owner.get());
        State.PauseTiming();
        Owner.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_CreateOwnedComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// N layouts owned by one form and parented to it, freed one by one in creation order, then
// the rest freed with their owner.
static void BM_FreeOwnedComponents(benchmark::State& State)
{
    const auto N = int32_t(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto Owner = std::make_unique<TForm>(nullptr);
        QList<TLayout*> Made;
        for (int32_t I = 0; I < N; ++I) {
            Made.append(new TLayout(Owner.get()));
            Made.last()->SetParent(Owner.get());
        }
        State.ResumeTiming();
        for (int32_t I = 0; I < N / 2; ++I)
            Made[I]->Free();
        Owner.reset();
    }
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_FreeOwnedComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A form stream of N named layouts under one root, read, then freed with the root.
static void BM_ReadFormOfLayouts(benchmark::State& State)
{
    const auto N = int32_t(State.range(0));
    RegisterFrameworkClasses();
    const QString Text = LayoutsForm(N);
    for (auto _ : State) {
        std::unique_ptr<TComponent> Root(ReadComponentText(Text));
        benchmark::DoNotOptimize(Root.get());
        Root.reset();
    }
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_ReadFormOfLayouts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A megabyte of distinct classes through the validating setter.
static void BM_Set1MBClassString(benchmark::State& State)
{
    int32_t Count = 0;
    const QString Classes = DistinctClasses(1 << 20, &Count);
    for (auto _ : State) {
        Quarvel::TQuarvelCSS CSS(nullptr);
        CSS.SetCSSClasses(Classes);
        benchmark::DoNotOptimize(CSS.CSSClasses().size());
    }
    State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_Set1MBClassString)->Unit(benchmark::kMillisecond);

// A form whose one label carries a megabyte of distinct classes.
static void BM_Read1MBClassStringForm(benchmark::State& State)
{
    Quarvel::RegisterQuarvelClasses();
    int32_t Count = 0;
    const QString Text = QStringLiteral("object Root: TLayout\n  object Label1: TQuarvelLabel\n"
                                        "    QuarvelCSS.CSSClasses = '%1'\n  end\nend\n")
                             .arg(DistinctClasses(1 << 20, &Count));
    for (auto _ : State) {
        std::unique_ptr<TComponent> Root(ReadComponentText(Text));
        benchmark::DoNotOptimize(Root.get());
    }
    State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_Read1MBClassStringForm)->Unit(benchmark::kMillisecond);
