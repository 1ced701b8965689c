// The LED sign: one frame of a scrolling sign at three sizes, glow on and off, beside the same dots
// drawn straight with QPainter ellipses as a floor; and the repaints and timer ticks a second of
// scrolling and of a still sign cost.

#include "../tests/RecordingScene.h"

#include "dataviews/Quarvel.LEDMatrix.Font.h"
#include "dataviews/Quarvel.LEDMatrix.h"

#include "framework/Animations.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Timer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace fw;
using namespace Quarvel;

namespace {

const QString Message = QStringLiteral("Platform 4: the 10:42 service calls at every station. Mind the gap!");

// A sign in mid-pass: the text stands a third of the way in, as a running marquee shows it.
void SetUpScrollingSign(TQuarvelLEDMatrix& Sign, float W, float H, bool Glow)
{
    Sign.SetSize(W, H);
    Sign.SetText(Message);
    Sign.SetGlow(Glow);
    Sign.SetScrollDisplay(true);
    TClock::Advance(1000.0 * Sign.VisibleColumns() / 3 / Sign.ScrollSpeed());
}

} // namespace

static void BM_LEDMatrixFrame(benchmark::State& State)
{
    const float W = float(State.range(0)), H = float(State.range(1));
    TQuarvelLEDMatrix Sign(nullptr);
    SetUpScrollingSign(Sign, W, H, State.range(2) != 0);
    TBitmap Bitmap { int32_t(W), int32_t(H) };
    TCanvas* Canvas = Bitmap.Canvas();
    for (auto _ : State) {
        if (!Canvas->BeginScene()) {
            State.SkipWithError("no canvas");
            break;
        }
        Sign.PaintTo(Canvas, Sign.LocalRect());
        Canvas->EndScene();
    }
    State.counters["dots"] = double(Sign.VisibleColumns() * 9);
}

// The floor: the same background, off dots, halos and lit dots drawn straight with QPainter.
static void BM_LEDMatrixFrameQPainterFloor(benchmark::State& State)
{
    const float W = float(State.range(0)), H = float(State.range(1));
    const bool Glow = State.range(2) != 0;
    TQuarvelLEDMatrix Sign(nullptr);
    SetUpScrollingSign(Sign, W, H, Glow);
    const QByteArray Columns = BuildLEDColumnBytes(Message, true, 1);
    const int32_t V = Sign.VisibleColumns(), First = Sign.FirstDrawnColumn(), Rows = 9;
    const double P = H / double(Rows), X0 = (W - V * P) / 2, Side = P * 0.78;
    const QColor Background(QRgb(0xFF141414)), Off(QRgb(InterpolateColor(0xFF141414, 0xFFFF3B1F, 0.14f)));
    const QColor Lit(QRgb(0xFFFF3B1F)), Halo(QRgb(0x33FF3B1F));
    QImage Image(int32_t(W), int32_t(H), QImage::Format_ARGB32_Premultiplied);
    auto Dot = [&](int32_t A, int32_t B, double S) {
        return QRectF(X0 + (A + 0.5) * P - S / 2, (B + 0.5) * P - S / 2, S, S);
    };
    for (auto _ : State) {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Background);
        Painter.drawRoundedRect(QRectF(0, 0, W, H), 6, 6);
        Painter.setBrush(Off);
        for (int32_t B = 0; B < Rows; ++B)
            for (int32_t A = 0; A < V; ++A)
                Painter.drawEllipse(Dot(A, B, Side));
        for (int32_t Pass = Glow ? 0 : 1; Pass < 2; ++Pass) {
            Painter.setBrush(Pass == 0 ? Halo : Lit);
            const double S = Pass == 0 ? Side * 1.75 : Side;
            for (int32_t A = std::max(0, First); A < std::min(V, First + int32_t(Columns.size())); ++A)
                for (int32_t K = 0; K < 7; ++K)
                    if (uint8_t(Columns[A - First]) & (1u << K))
                        Painter.drawEllipse(Dot(A, 1 + K, S));
        }
    }
}

#define LED_SIZES                                                                                                      \
    ArgsProduct({ { 320 }, { 54 }, { 0, 1 } })                                                                         \
        ->ArgsProduct({ { 1000 }, { 54 }, { 0, 1 } })                                                                  \
        ->ArgsProduct({ { 2000 }, { 20 }, { 0, 1 } })
BENCHMARK(BM_LEDMatrixFrame)->ArgNames({ "w", "h", "glow" })->LED_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LEDMatrixFrameQPainterFloor)->ArgNames({ "w", "h", "glow" })->LED_SIZES->Unit(benchmark::kMicrosecond);

// Repaints and timer ticks in one second of a scrolling sign, and in one of a still one.
static void BM_LEDMatrixRepaintsPerSecond(benchmark::State& State)
{
    const bool Scrolling = State.range(0) != 0;
    double Repaints = 0, Ticks = 0;
    for (auto _ : State) {
        TRecordingScene Scene(nullptr);
        Scene.SetBounds(0, 0, 320, 54);
        auto* Sign = new TQuarvelLEDMatrix(&Scene);
        Sign->SetParent(&Scene);
        Sign->SetText(Message);
        Sign->SetScrollDisplay(Scrolling);
        int32_t TickCount = 0;
        const TNotifyEvent Tick = Sign->Timer()->OnTimer();
        Sign->Timer()->SetOnTimer(TNotifyEvent([&TickCount, Tick](TObject* Sender) {
            ++TickCount;
            Tick(Sender);
        }));
        Scene.Updates.clear();
        TClock::Advance(1000);
        Repaints = double(Scene.Updates.size());
        Ticks = TickCount;
    }
    State.counters["repaints"] = Repaints;
    State.counters["ticks"] = Ticks;
}
BENCHMARK(BM_LEDMatrixRepaintsPerSecond)->ArgNames({ "scrolling" })->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
