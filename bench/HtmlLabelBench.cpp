// HTML label: layout and paint of a 20 kB marked-up text at 400 pixels, and re-layout across a
// width sweep, with our label and with QTextDocument on the same markup in the same run. Each of
// our iterations lays out at an alternate width and paints (with the render cache off, which would
// otherwise skip the work); QTextDocument lays out and draws its contents likewise.
// Compare Ours/Qt of equal names for the ratio.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/TextSettings.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace {

// About 20 kB of paragraphs with the tags both renderers read alike.
const QString& Markup()
{
    static const QString Text = [] {
        const QString Paragraph = QStringLiteral(
            "The <b>quick</b> brown fox <i>jumps</i> over the <font color=\"#c00000\">lazy dog</font> while "
            "the <u>grid</u> lays out its rows; see <a href=\"https://example.org/docs\">the notes</a> for "
            "more &amp; better words about wrapping long lines of text.<br>");
        QString Result;
        while (Result.size() < 20000)
            Result += Paragraph;
        return Result;
    }();
    return Text;
}

constexpr float Width = 400;
constexpr int SweepFrom = 200, SweepTo = 600, SweepStep = 50;

struct TOurLabel {
    TOurLabel()
    {
        Label->SetName(QStringLiteral("Bench"));
        Label->SetFollowStyle(false);
        Label->SetRenderCache(false);
        Label->TextSettings()->Font()->SetFamily(QStringLiteral("DejaVu Sans"));
        Label->TextSettings()->Font()->SetSize(12);
        Label->SetBounds(0, 0, Width, 100);
        Label->SetHTMLText(true);
        Label->SetAutoWrap(true);
        Label->SetAutoSize(true);
        Label->SetText(Markup());
        Paint(); // the first paint sizes the label to its content
    }
    ~TOurLabel() { Label->Free(); }

    void Paint()
    {
        Target.SetSize(int32_t(Label->Width()), int32_t(std::min(Label->Height(), 4000.0f)));
        Label->PaintTo(Target.Canvas(), fw::TRectF(0, 0, Label->Width(), Label->Height()));
    }

    Quarvel::TQuarvelAdvancedHTMLLabel* Label = new Quarvel::TQuarvelAdvancedHTMLLabel(nullptr);
    fw::TBitmap Target { 1, 1 };
};

struct TQtDocument {
    TQtDocument()
    {
        QFont Font(QStringLiteral("DejaVu Sans"));
        Font.setPixelSize(12);
        Doc.setDefaultFont(Font);
        Doc.setHtml(Markup());
    }

    void LayoutAndPaint(qreal W)
    {
        Doc.setTextWidth(W);
        const QSizeF Size = Doc.size();
        if (Image.width() != int(W) || Image.height() < int(std::min(Size.height(), 4000.0)))
            Image = QImage(int(W), int(std::min(Size.height(), 4000.0)) + 1, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        Doc.drawContents(&P);
    }

    QTextDocument Doc;
    QImage Image;
};

} // namespace

static void BM_HtmlLayoutAndPaint400_Ours(benchmark::State& State)
{
    TOurLabel L;
    bool Narrow = false;
    for (auto _ : State) {
        // The label keeps its lines while nothing they depend on changes: an alternate width
        // makes each iteration lay the text out again.
        Narrow = !Narrow;
        L.Label->SetWidth(Narrow ? Width - 1 : Width);
        L.Paint();
    }
    State.SetLabel(QStringLiteral("%1 px high").arg(L.Label->Height()).toStdString());
}
BENCHMARK(BM_HtmlLayoutAndPaint400_Ours)->Unit(benchmark::kMillisecond);

static void BM_HtmlLayoutAndPaint400_Qt(benchmark::State& State)
{
    TQtDocument D;
    for (auto _ : State) {
        D.Doc.setHtml(Markup()); // QTextDocument keeps its layout otherwise
        D.LayoutAndPaint(Width);
    }
    State.SetLabel(QStringLiteral("%1 px high").arg(D.Doc.size().height()).toStdString());
}
BENCHMARK(BM_HtmlLayoutAndPaint400_Qt)->Unit(benchmark::kMillisecond);

static void BM_HtmlWidthSweep_Ours(benchmark::State& State)
{
    TOurLabel L;
    for (auto _ : State)
        for (int W = SweepFrom; W <= SweepTo; W += SweepStep) {
            L.Label->SetWidth(float(W));
            L.Paint();
        }
}
BENCHMARK(BM_HtmlWidthSweep_Ours)->Unit(benchmark::kMillisecond);

static void BM_HtmlWidthSweep_Qt(benchmark::State& State)
{
    TQtDocument D;
    for (auto _ : State)
        for (int W = SweepFrom; W <= SweepTo; W += SweepStep)
            D.LayoutAndPaint(W);
}
BENCHMARK(BM_HtmlWidthSweep_Qt)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- long texts
// The same paragraphs repeated to 1 kB ... 5 MB in one label of 400 pixels, auto-sized, as it would
// sit in a scroll box: laying it out (the paragraphs read and broken into lines), and painting a
// 400 x 100 view half way down after that. QTextDocument does the same on the same markup.

namespace {

constexpr float ViewHeight = 100;

QString LongMarkup(qsizetype Bytes)
{
    const QString& Block = Markup();
    QString Result;
    Result.reserve(Bytes + Block.size());
    while (Result.size() < Bytes)
        Result += Block;
    Result.truncate(Bytes);
    // A cut tag would run to the end of the text; end on the last full line instead.
    Result.truncate(Result.lastIndexOf(QStringLiteral("<br>")) + 4);
    return Result;
}

struct TLongLabel {
    explicit TLongLabel(qsizetype Bytes)
        : Source(LongMarkup(Bytes))
    {
        Label->SetName(QStringLiteral("Long"));
        Label->SetFollowStyle(false);
        Label->TextSettings()->Font()->SetFamily(QStringLiteral("DejaVu Sans"));
        Label->TextSettings()->Font()->SetSize(12);
        Label->SetBounds(0, 0, Width, ViewHeight);
        Label->SetHTMLText(true);
        Label->SetAutoWrap(true);
        Label->SetAutoSize(true);
        Label->SetText(Source);
        PaintView(); // the first paint sizes the label to its content
    }
    ~TLongLabel() { Label->Free(); }

    // The label scrolled so that the view shows the band around its middle.
    void PaintView()
    {
        const float Top = std::floor(Label->Height() / 2);
        View.Clear(0);
        Label->PaintTo(View.Canvas(), fw::TRectF(0, -Top, Label->Width(), Label->Height() - Top));
    }

    QString Source;
    Quarvel::TQuarvelAdvancedHTMLLabel* Label = new Quarvel::TQuarvelAdvancedHTMLLabel(nullptr);
    fw::TBitmap View { int32_t(Width), int32_t(ViewHeight) };
};

void LongSizes(benchmark::internal::Benchmark* B)
{
    for (const int64_t Bytes : { 1000, 100000, 1000000, 5000000 })
        B->Arg(Bytes);
    B->Unit(benchmark::kMillisecond);
}

void ReportPerKB(benchmark::State& State)
{
    State.counters["per_kB"] = benchmark::Counter(
        double(State.range(0)) / 1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_HtmlLongParse_Ours(benchmark::State& State)
{
    const QString Source = LongMarkup(State.range(0));
    Quarvel::THTMLParser Parser(nullptr);
    for (auto _ : State)
        benchmark::DoNotOptimize(Parser.ParseHTML(Source).size());
    ReportPerKB(State);
}
BENCHMARK(BM_HtmlLongParse_Ours)->Apply(LongSizes);

static void BM_HtmlLongParse_Qt(benchmark::State& State)
{
    const QString Source = LongMarkup(State.range(0));
    QTextDocument Doc;
    for (auto _ : State)
        Doc.setHtml(Source);
    ReportPerKB(State);
}
BENCHMARK(BM_HtmlLongParse_Qt)->Apply(LongSizes);

// Reading and laying the text out again at an alternate width, with the view painted after it.
static void BM_HtmlLongLayout_Ours(benchmark::State& State)
{
    TLongLabel L(State.range(0));
    bool Narrow = false;
    for (auto _ : State) {
        Narrow = !Narrow;
        L.Label->SetWidth(Narrow ? Width - 1 : Width);
        L.PaintView();
    }
    State.SetLabel(QStringLiteral("%1 px high").arg(L.Label->Height()).toStdString());
    ReportPerKB(State);
}
BENCHMARK(BM_HtmlLongLayout_Ours)->Apply(LongSizes);

static void BM_HtmlLongLayout_Qt(benchmark::State& State)
{
    const QString Source = LongMarkup(State.range(0));
    QTextDocument Doc;
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(12);
    Doc.setDefaultFont(Font);
    Doc.setHtml(Source);
    bool Narrow = false;
    for (auto _ : State) {
        Narrow = !Narrow;
        Doc.setTextWidth(Narrow ? Width - 1 : Width);
        benchmark::DoNotOptimize(Doc.size().height());
    }
    State.SetLabel(QStringLiteral("%1 px high").arg(Doc.size().height()).toStdString());
    ReportPerKB(State);
}
BENCHMARK(BM_HtmlLongLayout_Qt)->Apply(LongSizes);

static void BM_HtmlLongPaintView_Ours(benchmark::State& State)
{
    TLongLabel L(State.range(0));
    for (auto _ : State)
        L.PaintView();
}
BENCHMARK(BM_HtmlLongPaintView_Ours)->Apply(LongSizes);

static void BM_HtmlLongPaintView_Qt(benchmark::State& State)
{
    QTextDocument Doc;
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(12);
    Doc.setDefaultFont(Font);
    Doc.setHtml(LongMarkup(State.range(0)));
    Doc.setTextWidth(Width);
    const qreal Top = std::floor(Doc.size().height() / 2);
    QImage View(int(Width), int(ViewHeight), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        View.fill(Qt::transparent);
        QPainter P(&View);
        P.translate(0, -Top);
        Doc.drawContents(&P, QRectF(0, Top, Width, ViewHeight));
    }
}
BENCHMARK(BM_HtmlLongPaintView_Qt)->Apply(LongSizes);
