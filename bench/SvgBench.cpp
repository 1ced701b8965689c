// SVG: parse and render a set of icons, two larger illustrations and the demo's icons at 48 and 512 pixels, with our
// document and with QSvgRenderer in the same run. Each iteration parses and renders the whole
// set; the "Parse" variants only parse, the "FirstDraw" variants time the first draw of freshly
// parsed documents (the parse is not timed) and the "Render" variants parse once and time every
// later draw. Compare Ours/Qt of equal arguments for the ratio.

#include "richtext/Quarvel.SVG.h"

#include "framework/Bitmap.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <vector>

namespace {

// A file that can't be opened is skipped without a message, so the list may be shorter than Names.
// It comes back empty when nothing could be read, which is the case SetLabel turns into a
// benchmark error.
QStringList ReadSet(const QDir& Dir, const QStringList& Names)
{
    QStringList Texts;
    for (const QString& Name : Names) {
        QFile F(Dir.filePath(Name));
        if (F.open(QIODevice::ReadOnly))
            Texts << QString::fromUtf8(F.readAll());
    }
    return Texts;
}

QDir BenchData()
{
    // QUARVEL_BENCH_DATA has to be a macro that expands to a string literal, because it is joined
    // with "/svg" by literal concatenation at compile time.
    return QDir(QStringLiteral(QUARVEL_BENCH_DATA "/svg"));
}

const QStringList& Icons()
{
    // A function-local static, so the files are read on the first call and later calls return the
    // same list. The benchmarks fetch their set before the timed loop, which keeps disk access out
    // of the figures.
    static const QStringList Set = ReadSet(BenchData(),
        { QStringLiteral("home.svg"), QStringLiteral("settings.svg"), QStringLiteral("user.svg"),
            QStringLiteral("mail.svg"), QStringLiteral("trash.svg"), QStringLiteral("star.svg") });
    return Set;
}

const QStringList& Illustrations()
{
    static const QStringList Set
        = ReadSet(BenchData(), { QStringLiteral("landscape.svg"), QStringLiteral("chart.svg") });
    return Set;
}

// Every icon the demo application ships, text among them.
const QStringList& DemoIcons()
{
    // The lambda runs once to fill the static. entryList gives bare file names, which ReadSet
    // resolves against the same Dir, and sorting by name keeps the drawing order independent of
    // the file system.
    static const QStringList Set = [] {
        const QDir Dir(QStringLiteral(QUARVEL_DEMO_IMAGES));
        return ReadSet(Dir, Dir.entryList({ QStringLiteral("*.svg") }, QDir::Files, QDir::Name));
    }();
    return Set;
}

// Maps the first benchmark argument to a set: 0 and 1 are named, and every other value falls
// through to the demo icons. The order has to match Labels in SetLabel.
const QStringList& SetOf(int64_t Which)
{
    return Which == 0 ? Icons() : (Which == 1 ? Illustrations() : DemoIcons());
}

// Each benchmark calls this first. range(0) indexes Labels directly, so the registered arguments
// must stay within 0 to 2; a fourth set needs a label here and a branch in SetOf.
void SetLabel(benchmark::State& State)
{
    static const char* const Labels[] = { "icons", "illustrations", "demo icons" };
    State.SetLabel(Labels[State.range(0)]);
    // SkipWithError doesn't leave the benchmark function. The caller carries on, but its loop over
    // State then runs no iterations, so an empty set is reported as an error and not as a very
    // fast result.
    if (SetOf(State.range(0)).isEmpty())
        State.SkipWithError("SVG data not found");
}

// The document lives inside the inner loop, so its construction, parse, draw and destruction are
// all timed. The bitmap is created once outside, so its allocation is not.
void BM_SvgOurs(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    fw::TBitmap Target(Size, Size);
    for (auto _ : State) {
        for (const QString& Text : Set) {
            Quarvel::TQuarvelSVGDocument Doc;
            Doc.LoadFromText(Text);
            // The bitmap is shared by all documents, so the previous picture has to be wiped
            // first. The Qt variants fill their image at the same point, which leaves both sides
            // with a clear per document in their time.
            Target.Clear(0);
            fw::TCanvas* Canvas = Target.Canvas();
            Canvas->BeginScene();
            Doc.Draw(Canvas, fw::TRectF(0, 0, float(Size), float(Size)), 1, 0);
            Canvas->EndScene();
        }
    }
    // Counts documents, not passes over the set: 100 iterations over six icons give 600 items, so
    // the reported rate is documents per second.
    State.SetItemsProcessed(State.iterations() * Set.size());
}

void BM_SvgQt(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    QImage Target(Size, Size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        for (const QString& Text : Set) {
            // QSvgRenderer takes bytes, so the conversion from QString to UTF-8 is part of the
            // time measured here and in BM_SvgQtParse. The Render and FirstDraw variants convert
            // outside the timed part.
            QSvgRenderer Renderer(Text.toUtf8());
            Target.fill(Qt::transparent);
            // The painter is local to one document, so it ends before the next pass fills the
            // image again, and its setup and teardown are counted.
            QPainter Painter(&Target);
            Painter.setRenderHint(QPainter::Antialiasing);
            Renderer.render(&Painter, QRectF(0, 0, Size, Size));
        }
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

// Parsing happens before the loop, and the same documents are drawn again in every iteration, so
// anything a document keeps between draws works in its favour here. BM_SvgOursFirstDraw is the
// counterpart without that.
void BM_SvgOursRender(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    std::vector<std::unique_ptr<Quarvel::TQuarvelSVGDocument>> Docs;
    for (const QString& Text : Set) {
        Docs.push_back(std::make_unique<Quarvel::TQuarvelSVGDocument>());
        Docs.back()->LoadFromText(Text);
    }
    fw::TBitmap Target(Size, Size);
    for (auto _ : State) {
        for (const auto& Doc : Docs) {
            Target.Clear(0);
            fw::TCanvas* Canvas = Target.Canvas();
            Canvas->BeginScene();
            Doc->Draw(Canvas, fw::TRectF(0, 0, float(Size), float(Size)), 1, 0);
            Canvas->EndScene();
        }
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

void BM_SvgQtRender(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    // QSvgRenderer is a QObject and can be neither copied nor moved, so the vector has to hold
    // pointers.
    std::vector<std::unique_ptr<QSvgRenderer>> Renderers;
    for (const QString& Text : Set)
        Renderers.push_back(std::make_unique<QSvgRenderer>(Text.toUtf8()));
    QImage Target(Size, Size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        for (const auto& Renderer : Renderers) {
            Target.fill(Qt::transparent);
            QPainter Painter(&Target);
            Painter.setRenderHint(QPainter::Antialiasing);
            Renderer->render(&Painter, QRectF(0, 0, Size, Size));
        }
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

void BM_SvgOursParse(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    for (auto _ : State) {
        for (const QString& Text : Set) {
            Quarvel::TQuarvelSVGDocument Doc;
            Doc.LoadFromText(Text);
            // Nothing else uses the parsed document, so its root is handed to DoNotOptimize to
            // keep the compiler from dropping the work.
            benchmark::DoNotOptimize(Doc.Root());
        }
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

void BM_SvgQtParse(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    for (auto _ : State) {
        for (const QString& Text : Set) {
            QSvgRenderer Renderer(Text.toUtf8());
            benchmark::DoNotOptimize(Renderer.isValid());
        }
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

// Every iteration needs documents that were never drawn, so the whole set is parsed anew while the
// timer is paused. Parsing it in one go means the overhead of pausing falls once on the set and
// not on each document.
void BM_SvgOursFirstDraw(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    fw::TBitmap Target(Size, Size);
    for (auto _ : State) {
        State.PauseTiming();
        std::vector<std::unique_ptr<Quarvel::TQuarvelSVGDocument>> Docs;
        for (const QString& Text : Set) {
            Docs.push_back(std::make_unique<Quarvel::TQuarvelSVGDocument>());
            Docs.back()->LoadFromText(Text);
        }
        State.ResumeTiming();
        for (const auto& Doc : Docs) {
            Target.Clear(0);
            fw::TCanvas* Canvas = Target.Canvas();
            Canvas->BeginScene();
            Doc->Draw(Canvas, fw::TRectF(0, 0, float(Size), float(Size)), 1, 0);
            Canvas->EndScene();
        }
        State.PauseTiming();
        // Left to the end of the scope, the documents would be destroyed with the timer running.
        // The timer must be resumed afterwards, because the library expects it to be running when
        // the loop ends.
        Docs.clear();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

void BM_SvgQtFirstDraw(benchmark::State& State)
{
    SetLabel(State);
    const QStringList& Set = SetOf(State.range(0));
    const int Size = int(State.range(1));
    QImage Target(Size, Size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        State.PauseTiming();
        std::vector<std::unique_ptr<QSvgRenderer>> Renderers;
        for (const QString& Text : Set)
            Renderers.push_back(std::make_unique<QSvgRenderer>(Text.toUtf8()));
        State.ResumeTiming();
        for (const auto& Renderer : Renderers) {
            Target.fill(Qt::transparent);
            QPainter Painter(&Target);
            Painter.setRenderHint(QPainter::Antialiasing);
            Renderer->render(&Painter, QRectF(0, 0, Size, Size));
        }
        State.PauseTiming();
        Renderers.clear();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Set.size());
}

// The parse benchmarks never read range(1), so the size is a fixed 0 that only keeps the argument
// list in the same form as SvgArgs.
void ParseArgs(benchmark::internal::Benchmark* B)
{
    B->Args({ 0, 0 })->Args({ 1, 0 })->Args({ 2, 0 })->Unit(benchmark::kMicrosecond);
}

void SvgArgs(benchmark::internal::Benchmark* B)
{
    // Gives six pairs, from {0, 48} and {0, 512} to {2, 512}. Our benchmarks and the Qt ones are
    // registered through the same function, so each row has a partner with equal arguments.
    for (const int64_t Which : { 0, 1, 2 })
        for (const int64_t Size : { 48, 512 })
            B->Args({ Which, Size });
    B->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_SvgOurs)->Apply(SvgArgs);
BENCHMARK(BM_SvgQt)->Apply(SvgArgs);
BENCHMARK(BM_SvgOursParse)->Apply(ParseArgs);
BENCHMARK(BM_SvgQtParse)->Apply(ParseArgs);
BENCHMARK(BM_SvgOursFirstDraw)->Apply(SvgArgs);
BENCHMARK(BM_SvgQtFirstDraw)->Apply(SvgArgs);
BENCHMARK(BM_SvgOursRender)->Apply(SvgArgs);
BENCHMARK(BM_SvgQtRender)->Apply(SvgArgs);
