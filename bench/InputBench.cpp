// Form input: the search combo box's keystroke-to-filtered-list latency beside a sort/filter proxy
// doing a case-insensitive contains filter over a string-list model, checking a form of 1,000
// validated edits whose patterns are compiled once, the signature pad's paint per pointer move as
// the signature grows, and 500 chips added one by one.

#include "input/Quarvel.AdvancedSignatureCapture.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.ValidatedEdit.h"

#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Strings.h"

#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

// A signature of finished strokes of 100 points each, then one stroke being drawn: every
// iteration is one pointer move and the paint that follows it. Finished strokes sit in a cached
// layer, so the time per move should hardly grow with the points already drawn.
static void BM_SignaturePaintPerMove(benchmark::State& State)
{
    const int Points = int(State.range(0));
    TQuarvelAdvancedSignatureCapture Pad(nullptr);
    Pad.SetSize(800, 400);
    for (int I = 0; I < Points; ++I) {
        const float X = float(I % 100) * 7 + 10;
        const float Y = float((I / 100) % 30) * 10 + 20;
        if (I % 100 == 0)
            Pad.PadMouseDown(nullptr, fw::TMouseButton::mbLeft, {}, X, Y);
        else
            Pad.PadMouseMove(nullptr, fw::TShiftState(fw::ssLeft), X, Y + float(I % 2) * 3);
        if (I % 100 == 99)
            Pad.PadMouseUp(nullptr, fw::TMouseButton::mbLeft, {}, X, Y);
    }
    Pad.PadMouseDown(nullptr, fw::TMouseButton::mbLeft, {}, 10, 380);
    std::unique_ptr<fw::TBitmap>(Pad.MakeScreenshot()); // builds the cached layer once
    int Move = 0;
    for (auto _ : State) {
        Pad.PadMouseMove(nullptr, fw::TShiftState(fw::ssLeft), 12 + float(Move++ % 300) * 2, 380);
        std::unique_ptr<fw::TBitmap> Frame(Pad.MakeScreenshot());
        benchmark::DoNotOptimize(Frame.get());
    }
    State.counters["points"] = double(Points);
}
BENCHMARK(BM_SignaturePaintPerMove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each chip added on its own, as typing them in does: every Add lays the chips out again.
static void BM_Add500ChipsOneByOne(benchmark::State& State)
{
    for (auto _ : State) {
        State.PauseTiming();
        auto Chips = std::make_unique<TQuarvelChips>(nullptr);
        Chips->SetWidth(600);
        State.ResumeTiming();
        for (int I = 0; I < 500; ++I)
            Chips->Add(QStringLiteral("chip %1").arg(I));
        State.PauseTiming();
        if (Chips->Items()->Count() != 500)
            State.SkipWithError("a chip was refused");
        Chips.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_Add500ChipsOneByOne)->Unit(benchmark::kMillisecond);
