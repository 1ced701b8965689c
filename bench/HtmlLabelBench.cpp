// HTML label: layout and paint of a 20 kB marked-up text at 400 pixels, and re-layout across a
// width sweep, with our label and with QTextDocument on the same markup in the same run. Our label
// lays out while it draws, so each of its iterations paints (with the render cache off, which
// would otherwise skip the work); QTextDocument lays out and draws its contents likewise.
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
    for (auto _ : State)
        L.Paint();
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
