// Form input: the search combo box's keystroke-to-filtered-list latency beside a sort/filter proxy
// doing a case-insensitive contains filter over a string-list model, and checking a form of
// 1,000 validated edits whose patterns are compiled once.

#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.ValidatedEdit.h"

#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Strings.h"

#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Quarvel;

namespace {

const char* const Words[] = { "North", "Lake", "Green", "Stone", "River", "Hill", "Market", "Church", "Mill", "Bridge",
    "Oak", "Ash", "Castle", "Harbour", "Field", "Vale" };

QStringList MakeEntries(int Count)
{
    QStringList Entries;
    Entries.reserve(Count);
    for (int I = 0; I < Count; ++I)
        Entries.append(QStringLiteral("%1 %2 %3").arg(Words[I % 16], Words[(I / 16) % 16]).arg(I));
    return Entries;
}

// Two searches of the same shape, alternated, so that every keystroke really changes the filter.
const QString Searches[] = { QStringLiteral("lake mill"), QStringLiteral("lake milk") };

/// A combo box on a form, open with its search box.
struct TComboFixture {
    explicit TComboFixture(int Count)
    {
        Form.SetClientSize(800, 800);
        Combo = fw::Create<TQuarvelSearchComboBox>(&Form);
        Combo->SetParent(&Form);
        Combo->SetBounds(20, 20, 300, 40);
        Combo->SetSearchBoxMode(TQuarvelSearchBoxMode::sbmAlways);
        Combo->Items()->AddStrings(MakeEntries(Count));
        Combo->DropDown();
        Combo->SearchBox()->SetText(QStringLiteral("warm-up")); // folds the entries once
    }
    fw::TForm Form { nullptr };
    TQuarvelSearchComboBox* Combo = nullptr;
};

struct TProxyFixture {
    explicit TProxyFixture(int Count)
        : Model(MakeEntries(Count))
    {
        Proxy.setSourceModel(&Model);
        Proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        Proxy.setFilterFixedString(QStringLiteral("warm-up"));
        (void)Proxy.rowCount();
    }
    QStringListModel Model;
    QSortFilterProxyModel Proxy;
};

} // namespace

static void BM_SearchComboKeystroke(benchmark::State& State)
{
    TComboFixture F(int(State.range(0)));
    int Key = 0;
    for (auto _ : State) {
        F.Combo->SearchBox()->SetText(Searches[Key++ & 1]);
        benchmark::DoNotOptimize(F.Combo->MatchCount());
    }
    State.counters["entries"] = double(State.range(0));
}
BENCHMARK(BM_SearchComboKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

static void BM_ProxyModelKeystroke(benchmark::State& State)
{
    TProxyFixture F(int(State.range(0)));
    int Key = 0;
    for (auto _ : State) {
        F.Proxy.setFilterFixedString(Searches[Key++ & 1]);
        benchmark::DoNotOptimize(F.Proxy.rowCount());
    }
    State.counters["entries"] = double(State.range(0));
}
BENCHMARK(BM_ProxyModelKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Both in one loop, timed apart, so the ratio comes from the same run on the same machine state.
static void BM_SearchComboOverProxyRatio(benchmark::State& State)
{
    TComboFixture Ours(int(State.range(0)));
    TProxyFixture Theirs(int(State.range(0)));
    using TClock = std::chrono::steady_clock;
    std::chrono::duration<double> OursTime {};
    std::chrono::duration<double> TheirsTime {};
    int Key = 0;
    for (auto _ : State) {
        const QString& Search = Searches[Key++ & 1];
        const auto T0 = TClock::now();
        Ours.Combo->SearchBox()->SetText(Search);
        benchmark::DoNotOptimize(Ours.Combo->MatchCount());
        const auto T1 = TClock::now();
        Theirs.Proxy.setFilterFixedString(Search);
        benchmark::DoNotOptimize(Theirs.Proxy.rowCount());
        const auto T2 = TClock::now();
        OursTime += T1 - T0;
        TheirsTime += T2 - T1;
        State.SetIterationTime(std::chrono::duration<double>(T2 - T0).count());
    }
    // Both must have filtered alike for the ratio to mean anything.
    if (Ours.Combo->MatchCount() != Theirs.Proxy.rowCount())
        State.counters["match-count-mismatch"] = 1;
    State.counters["ours/proxy"] = OursTime.count() / TheirsTime.count();
}
BENCHMARK(BM_SearchComboOverProxyRatio)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_Validate1000EditsWithCachedPatterns(benchmark::State& State)
{
    fw::TForm Form(nullptr);
    const TQuarvelEditFormat Formats[]
        = { TQuarvelEditFormat::efEmail, TQuarvelEditFormat::efUKPostcode, TQuarvelEditFormat::efURL,
              TQuarvelEditFormat::efUSZip, TQuarvelEditFormat::efDecimal, TQuarvelEditFormat::efText };
    const QString Texts[] = { QStringLiteral("someone@example.org"), QStringLiteral("SW1A 1AA"),
        QStringLiteral("https://example.org/a/b"), QStringLiteral("12345-6789"), QStringLiteral("1,234.50"),
        QStringLiteral("AB123456C") };
    for (int I = 0; I < 1000; ++I) {
        auto* Edit = fw::Create<TQuarvelValidatedEdit>(&Form);
        Edit->SetParent(&Form);
        Edit->SetFormat(Formats[I % 6]);
        if (I % 6 == 5)
            Edit->SetPattern(QStringLiteral("[A-Z]{2}\\d{6}[A-D]"));
        Edit->SetRequired(true);
        Edit->SetText(Texts[I % 6]);
    }
    for (auto _ : State)
        benchmark::DoNotOptimize(TQuarvelValidatedEdit::ValidateAll(&Form, false));
    State.counters["edits/s"] = benchmark::Counter(1000.0 * double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Validate1000EditsWithCachedPatterns)->Unit(benchmark::kMillisecond);
