// The chat view: adding 1,000 and 5,000 messages one by one and inside BeginUpdate, the cost of
// one more message at the 10th and at the 5,000th (it must be flat both ways), one frame of
// scrolling through 5,000 messages (under 8 ms), and the text measuring of a whole layout pass
// beside QTextLayout measuring the same texts at the same width (within 2 times).

#include "media/Quarvel.ChatView.h"

#include "PaintFrames.h"

#include "framework/DateUtils.h"
#include "framework/ScrollBox.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Quarvel;

namespace {

const char* const ChatBenchWords[] = { "sure", "see", "you", "at", "the", "station", "tomorrow", "morning", "I'll",
    "bring", "coffee", "and", "the", "tickets", "for", "everyone", "who", "is", "coming", "along" };

/// A deterministic sentence of 2 to 31 words, so that some wrap and most do not.
QString ChatBenchText(int I)
{
    QString S;
    const int Words = 2 + (I * 7919) % 30;
    for (int W = 0; W < Words; ++W) {
        if (W)
            S += u' ';
        S += QLatin1String(ChatBenchWords[(I + W * 3) % std::size(ChatBenchWords)]);
    }
    return S;
}

/// Messages a minute apart from two sides, so that groups form and break.
void ChatBenchAdd(TQuarvelChatView& View, int I)
{
    const fw::TDateTime T = fw::EncodeDateTime(2026, 6, 20, 8, 0, 0, 0) + I * fw::OneMinute;
    View.AddMessage(ChatBenchText(I), I % 3 == 0, I % 3 == 0 ? QString() : QStringLiteral("Maya Collins"), T);
}

void ChatBenchSize(TQuarvelChatView& View)
{
    View.SetFollowStyle(false);
    View.SetSize(420, 700);
}

/// The view sized and holding N messages, added in one batch.
void ChatBenchFill(TQuarvelChatView& View, int N)
{
    ChatBenchSize(View);
    View.BeginUpdate();
    for (int I = 0; I < N; ++I)
        ChatBenchAdd(View, I);
    View.EndUpdate();
}

} // namespace

// N messages into an empty view, one by one (each lays out and scrolls) or inside one batch.
static void BM_ChatAddMessages(benchmark::State& State)
{
    const int N = int(State.range(0));
    const bool Batch = State.range(1) != 0;
    for (auto _ : State) {
        State.PauseTiming();
        auto View = std::make_unique<TQuarvelChatView>(nullptr);
        ChatBenchSize(*View);
        State.ResumeTiming();
        if (Batch)
            View->BeginUpdate();
        for (int I = 0; I < N; ++I)
            ChatBenchAdd(*View, I);
        if (Batch)
            View->EndUpdate();
        State.PauseTiming();
        View.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_ChatAddMessages)
    ->ArgsProduct({ { 1000, 5000 }, { 0, 1 } })
    ->ArgNames({ "messages", "batch" })
    ->Unit(benchmark::kMillisecond);

// One more message in a view that holds K: flat means the same at K = 10 as at K = 5,000.
static void BM_ChatAddOneMore(benchmark::State& State)
{
    const int K = int(State.range(0));
    const bool Batch = State.range(1) != 0;
    TQuarvelChatView View(nullptr);
    ChatBenchSize(View);
    const auto Refill = [&] {
        View.BeginUpdate();
        View.Clear();
        for (int I = 0; I < K; ++I)
            ChatBenchAdd(View, I);
        View.EndUpdate();
    };
    Refill();
    int Next = K;
    if (Batch)
        View.BeginUpdate();
    // The view is filled again from time to time, so that it stays near K; inside a batch an
    // addition lays nothing out, so the batch can run on.
    const int Window = Batch ? 1 << 30 : (K < 1000 ? 100 : 1000);
    for (auto _ : State) {
        ChatBenchAdd(View, Next++);
        if (Next - K < Window)
            continue;
        State.PauseTiming();
        if (Batch)
            View.EndUpdate();
        Refill();
        if (Batch)
            View.BeginUpdate();
        Next = K;
        State.ResumeTiming();
    }
    if (Batch)
        View.EndUpdate();
}
BENCHMARK(BM_ChatAddOneMore)
    ->ArgsProduct({ { 10, 5000 }, { 0, 1 } })
    ->ArgNames({ "held", "batch" })
    ->Unit(benchmark::kMicrosecond);

// One painted frame of scrolling through 5,000 messages, 37 pixels a frame, wrapping at the end.
static void BM_ChatScrollFrame(benchmark::State& State)
{
    TQuarvelChatView View(nullptr);
    ChatBenchFill(View, 5000);
    const float Max = View.Content()->Height() - View.ScrollBox()->Height();
    float Y = 0;
    PaintFrames(State, View, [&] {
        Y = Y + 37 > Max ? 0 : Y + 37;
        View.ScrollBox()->SetViewportPosition(fw::TPointF(0, Y));
    });
}
BENCHMARK(BM_ChatScrollFrame)->Unit(benchmark::kMillisecond);

// A whole pass over 1,000 messages whose texts must all be measured again (a new text size)...
static void BM_ChatPassMeasuringTexts(benchmark::State& State)
{
    TQuarvelChatView View(nullptr);
    ChatBenchFill(View, 1000);
    bool Flip = false;
    for (auto _ : State) {
        Flip = !Flip;
        View.SetTextSize(Flip ? 15.0f : 15.01f); // every cached measurement goes
    }
    State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_ChatPassMeasuringTexts)->Unit(benchmark::kMillisecond);

// ...and the same pass with the texts' measurements cached: the difference is the text measuring.
static void BM_ChatPassCachedTexts(benchmark::State& State)
{
    TQuarvelChatView View(nullptr);
    ChatBenchFill(View, 1000);
    for (auto _ : State)
        View.SetTimeFormat(View.TimeFormat()); // a pass that keeps the cache
    State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_ChatPassCachedTexts)->Unit(benchmark::kMillisecond);

// The peer: QTextLayout wrapping the same 1,000 texts at the same width, in the same font,
// reading the same three figures (width, height, where the last line ends).
static void BM_QTextLayoutMeasuring(benchmark::State& State)
{
    TQuarvelChatView View(nullptr);
    ChatBenchSize(View);
    View.AddMessage(QStringLiteral("x"), true);
    const float W = View.LayoutWidth();
    const float T = std::max(80.0f, (W - 20 - 36) * View.MaxBubbleWidth()) - 24;
    QStringList Texts;
    for (int I = 0; I < 1000; ++I)
        Texts << ChatBenchText(I);
    QFont Font(QStringLiteral("Segoe UI"));
    Font.setPixelSize(15);
    double Sink = 0;
    for (auto _ : State) {
        for (const QString& Text : Texts) {
            QTextLayout L(Text, Font);
            QTextOption Option;
            Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            L.setTextOption(Option);
            L.beginLayout();
            double Y = 0;
            double Width = 0;
            double LastRight = 0;
            for (QTextLine Line = L.createLine(); Line.isValid(); Line = L.createLine()) {
                Line.setLineWidth(T);
                Line.setPosition(QPointF(0, Y));
                Y += Line.height();
                Width = std::max(Width, Line.naturalTextWidth());
                LastRight = Line.cursorToX(int(Text.size()));
            }
            L.endLayout();
            Sink += std::ceil(Width) + std::ceil(Y) + LastRight;
        }
    }
    benchmark::DoNotOptimize(Sink);
    State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_QTextLayoutMeasuring)->Unit(benchmark::kMillisecond);
