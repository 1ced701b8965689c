// Barcodes: QR encoding with the automatic mask at versions 1, 10, 25 and 40, beside libqrencode on
// the same texts and levels in the same run (compare Ours/QREncode of equal arguments); the SVG
// export of a version-40 dot symbol; and the paint of a version-40 symbol in each module shape.

#include "camera/Quarvel.Barcode.h"

#include "framework/Bitmap.h"

#include <benchmark/benchmark.h>

#include <qrencode.h>

#include <memory>

namespace {

using Quarvel::TQuarvelQRErrorLevel;

// A byte-mode text that fills the version at level M, so that both encoders pick that version.
QByteArray TextForVersion(int32_t Version)
{
    const int32_t Bytes = Quarvel::QRDataCodewords(Version, TQuarvelQRErrorLevel::qelMedium) - 3;
    QByteArray Text;
    for (int32_t I = 0; I < Bytes; ++I)
        Text += char('a' + (I * 7) % 26);
    return Text;
}

void BM_QREncodeOurs(benchmark::State& State)
{
    const QString Text = QString::fromLatin1(TextForVersion(int32_t(State.range(0))));
    for (auto _ : State) {
        Quarvel::TQuarvelQRMatrix M = Quarvel::EncodeQR(Text, TQuarvelQRErrorLevel::qelMedium, 1, false, -1);
        benchmark::DoNotOptimize(M.Modules.size());
    }
    State.counters["version"] = Quarvel::EncodeQR(Text, TQuarvelQRErrorLevel::qelMedium, 1, false, -1).Version;
}
BENCHMARK(BM_QREncodeOurs)->Arg(1)->Arg(10)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_QREncodeQREncode(benchmark::State& State)
{
    const QByteArray Text = TextForVersion(int32_t(State.range(0)));
    int32_t Version = 0;
    for (auto _ : State) {
        QRcode* Code = QRcode_encodeString8bit(Text.constData(), 0, QR_ECLEVEL_M);
        benchmark::DoNotOptimize(Code->data);
        Version = Code->version;
        QRcode_free(Code);
    }
    State.counters["version"] = Version;
}
BENCHMARK(BM_QREncodeQREncode)->Arg(1)->Arg(10)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Quarvel::TQuarvelBarcode> VersionFortySymbol(Quarvel::TQuarvelQRModuleShape Shape)
{
    auto Code = std::make_unique<Quarvel::TQuarvelBarcode>(nullptr);
    Code->SetText(QString::fromLatin1(TextForVersion(40)));
    Code->SetModuleShape(Shape);
    Code->SetSize(800, 800);
    Code->QRVersion();
    return Code;
}

void BM_BarcodeToSVGDots(benchmark::State& State)
{
    const auto Code = VersionFortySymbol(Quarvel::TQuarvelQRModuleShape::qmsDots);
    for (auto _ : State)
        benchmark::DoNotOptimize(Code->ToSVG(4).size());
    State.counters["version"] = Code->QRVersion();
}
BENCHMARK(BM_BarcodeToSVGDots)->Unit(benchmark::kMillisecond);

void BM_BarcodePaint(benchmark::State& State)
{
    const auto Code = VersionFortySymbol(Quarvel::TQuarvelQRModuleShape(State.range(0)));
    fw::TBitmap Bitmap(800, 800);
    fw::TCanvas* Canvas = Bitmap.Canvas();
    Canvas->BeginScene();
    for (auto _ : State)
        Code->DrawTo(Canvas, fw::TRectF(0, 0, 800, 800), 1);
    Canvas->EndScene();
}
// 0 square, 1 rounded, 2 dots.
BENCHMARK(BM_BarcodePaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
