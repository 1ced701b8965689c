// The live scanner on fed frames (720p and 1080p, a QR symbol in a grey scene): decodes finished
// per second with frames offered as fast as the main thread takes them, frames dropped while a
// decode runs, the most decodes ever in flight (must be 1: frames are dropped, never queued) and
// the main thread's cost of turning a frame into the grey image; beside it zbar and ZXing decode
// the same full-frame grey images in the same run. Then "Read this code" per QR version: the
// page's own path (bitmap, then DecodeBitmap) and our decoder, zbar and ZXing on the same PNGs.

#include "camera/Quarvel.Barcode.h"
#include "camera/Quarvel.BarcodeScanner.Internal.h"
#include "camera/Quarvel.BarcodeScanner.h"

#include "PaintFrames.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/SoundOutput.h"
#include "framework/Threads.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <chrono>

#if __has_include(<zbar.h>) && defined(QUARVEL_BENCH_ZBAR)
#include <zbar.h>
#define QUARVEL_SCANNER_BENCH_ZBAR 1
#endif
#if __has_include(<ZXing/ReadBarcode.h>) && defined(QUARVEL_BENCH_ZXING)
#include <ZXing/ReadBarcode.h>
#define QUARVEL_SCANNER_BENCH_ZXING 1
#endif

namespace {

using namespace Quarvel;
using ScannerBenchClock = std::chrono::steady_clock;

const QString ScannerBenchText = QStringLiteral("https://quarvel.example/scan/0042");

// A camera-like frame: a grey scene with a QR symbol at the centre, about a third of its height.
QImage ScannerBenchFrame(int32_t W, int32_t H)
{
    QImage Frame(W, H, QImage::Format_ARGB32_Premultiplied);
    Frame.fill(QColor(118, 112, 104));
    QPainter P(&Frame);
    for (int32_t I = 0; I < 40; ++I) {
        const int G = 60 + (I * 37) % 150;
        P.fillRect((I * 97) % W, (I * 53) % H, 40 + (I * 29) % 200, 20 + (I * 17) % 90, QColor(G, G, G));
    }
    TQuarvelBarcode Code(nullptr);
    Code.SetText(ScannerBenchText);
    const std::unique_ptr<fw::TBitmap> Symbol = Code.MakeBitmap(std::max(1, H / 3 / (Code.ModuleCount() + 8)));
    P.drawImage((W - Symbol->Width()) / 2, (H - Symbol->Height()) / 2, Symbol->Image());
    return Frame;
}

class TScannerBenchSilence : public fw::ISoundOutput {
public:
    void PlayWave(const QByteArray&) override { }
    void Stop() override { }
};

// Offers fed frames to a live scanner for a while and counts what it does with them.
void BM_ScannerLive(benchmark::State& State)
{
    const int32_t H = int32_t(State.range(0));
    const int32_t W = H * 16 / 9;
    auto Source = fw::TFedCameraSource::CreateDefault();
    Source->SetImages({ ScannerBenchFrame(W, H) });
    fw::TCaptureDeviceManager::SetSource(Source);
    fw::SetSoundOutput(std::make_unique<TScannerBenchSilence>());
    // Every frame holds the symbol and the repeat filter is off, so every decode is reported: a
    // hand-off while an earlier decode is still unreported would be a frame queued behind a scan.
    int64_t Handed = 0;
    int64_t Found = 0;
    int64_t HandedWhileDecoding = 0;
    std::atomic<int32_t> Running { 0 };
    std::atomic<int64_t> Finished { 0 };
    SetScanTaskRunner([&](std::function<void()> Task) {
        HandedWhileDecoding += Handed > Found;
        ++Handed;
        ++Running;
        fw::TTask::Run([&, Task = std::move(Task)] {
            Task();
            ++Finished;
            --Running;
        });
    });
    auto* Scanner = new TQuarvelBarcodeScanner(nullptr);
    Scanner->SetScanInterval(0); // as fast as decodes finish
    Scanner->SetContinuousScan(true);
    Scanner->SetDuplicateDelay(0);
    Scanner->SetTryInverted(false);
    Scanner->SetOnScan(TQuarvelBarcodeScanEvent([&](fw::TObject*, const TQuarvelBarcodeResult&) { ++Found; }));
    Scanner->Start();

    int64_t Frames = 0;
    double Seconds = 0;
    for (auto _ : State) {
        const int64_t Before = Finished;
        const auto Start = ScannerBenchClock::now();
        while (Finished - Before < 40) {
            Source->Feed();
            fw::TThread::ProcessQueuedEvents();
            ++Frames;
        }
        Seconds += std::chrono::duration<double>(ScannerBenchClock::now() - Start).count();
    }
    const double Decodes = double(Finished);
    State.counters["scans_per_s"] = Decodes / Seconds;
    State.counters["frames_per_s"] = double(Frames) / Seconds;
    State.counters["dropped_share"] = 1.0 - Decodes / double(Frames);
    State.counters["handed_while_decoding"] = double(HandedWhileDecoding);
    State.counters["reported_share"] = double(Found) / std::max(1.0, Decodes);
    delete Scanner;
    while (Running > 0)
        fw::TThread::ProcessQueuedEvents();
    fw::TThread::ProcessQueuedEvents();
    SetScanTaskRunner({});
    fw::TCaptureDeviceManager::SetSource(nullptr);
    fw::SetSoundOutput(nullptr);
}
BENCHMARK(BM_ScannerLive)->Arg(720)->Arg(1080)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Painting a live scanner at its default size: the camera's picture and the overlay above it,
// beside the camera alone with its own controls hidden (what the scanner adds is the difference).
void BM_ScannerPaintLive(benchmark::State& State)
{
    auto Source = fw::TFedCameraSource::CreateDefault();
    Source->SetImages({ ScannerBenchFrame(1920, 1080) });
    fw::TCaptureDeviceManager::SetSource(Source);
    SetScanTaskRunner([](std::function<void()>) {}); // no decodes: only painting is measured
    auto* Scanner = new TQuarvelBarcodeScanner(nullptr);
    Scanner->Start();
    Source->Feed();
    fw::TThread::ProcessQueuedEvents();
    if (State.range(0))
        PaintFrames(State, *Scanner);
    else
        PaintFrames(State, *Scanner->Camera());
    delete Scanner;
    fw::TThread::ProcessQueuedEvents();
    SetScanTaskRunner({});
    fw::TCaptureDeviceManager::SetSource(nullptr);
}
BENCHMARK(BM_ScannerPaintLive)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The main thread's share of a scanned frame: the grey image of the scan-box region, or of the
// whole frame reduced to 1100 pixels.
void BM_ScannerFrameToGrey(benchmark::State& State)
{
    const int32_t H = int32_t(State.range(0));
    const int32_t W = H * 16 / 9;
    fw::TBitmap Frame;
    Frame.SetImage(ScannerBenchFrame(W, H));
    const bool BoxOnly = State.range(1) != 0;
    const auto Mapping = TQuarvelScanMapping::Fill(W, H, 320, 420, true);
    const fw::TRect Region
        = BoxOnly ? ScanBoxFrameRegion(ComputeScanBox(320, 420, false, 0.7f), Mapping, W, H) : fw::TRect { 0, 0, W, H };
    TQuarvelLuminance Lum;
    for (auto _ : State)
        benchmark::DoNotOptimize(BitmapToLuminance(&Frame, Region, 1100, Lum));
    State.counters["grey_w"] = Lum.Width;
    State.counters["grey_h"] = Lum.Height;
}
// Qt's own conversion of the whole frame to grey, unreduced, for scale.
void BM_ScannerFrameToGreyQt(benchmark::State& State)
{
    const int32_t H = int32_t(State.range(0));
    const QImage Frame = ScannerBenchFrame(H * 16 / 9, H);
    for (auto _ : State)
        benchmark::DoNotOptimize(Frame.convertToFormat(QImage::Format_Grayscale8));
}
BENCHMARK(BM_ScannerFrameToGreyQt)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ScannerFrameToGrey)
    ->Args({ 720, 1 })
    ->Args({ 720, 0 })
    ->Args({ 1080, 1 })
    ->Args({ 1080, 0 })
    ->Unit(benchmark::kMillisecond);

// The full frame as one grey image, the same for every decoder below.
TQuarvelLuminance ScannerBenchGrey(int32_t H)
{
    const QImage Grey = ScannerBenchFrame(H * 16 / 9, H).convertToFormat(QImage::Format_Grayscale8);
    TQuarvelLuminance L;
    L.SetSize(Grey.width(), Grey.height());
    for (int32_t Y = 0; Y < Grey.height(); ++Y)
        std::memcpy(L.Data.data() + size_t(Y) * size_t(L.Width), Grey.constScanLine(Y), size_t(L.Width));
    return L;
}

template <class F> void RunScannerGreyBench(benchmark::State& State, F&& Decode)
{
    const TQuarvelLuminance L = ScannerBenchGrey(int32_t(State.range(0)));
    int64_t Hits = 0, Runs = 0;
    for (auto _ : State) {
        Hits += Decode(L) == ScannerBenchText;
        ++Runs;
    }
    State.counters["scans_per_s"] = benchmark::Counter(double(Runs), benchmark::Counter::kIsRate);
    State.counters["found_share"] = double(Hits) / double(std::max<int64_t>(1, Runs));
}

void BM_ScannerGreyOurs(benchmark::State& State)
{
    RunScannerGreyBench(State,
        [](const TQuarvelLuminance& L) { return DecodeLuminance(L, TQuarvelBarcodeFormats::All(), false).Text; });
}
BENCHMARK(BM_ScannerGreyOurs)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef QUARVEL_SCANNER_BENCH_ZBAR
QString ScannerZBarRead(const uint8_t* Data, int32_t W, int32_t H)
{
    zbar::zbar_image_scanner_t* Scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(Scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const zbar::zbar_symbol_type_t S :
        { zbar::ZBAR_QRCODE, zbar::ZBAR_CODE128, zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_UPCA })
        zbar::zbar_image_scanner_set_config(Scanner, S, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* Image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(Image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(Image, unsigned(W), unsigned(H));
    zbar::zbar_image_set_data(Image, Data, size_t(W) * size_t(H), nullptr);
    QString Text;
    if (zbar::zbar_scan_image(Scanner, Image) > 0)
        Text = QString::fromUtf8(zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(Image)));
    zbar::zbar_image_destroy(Image);
    zbar::zbar_image_scanner_destroy(Scanner);
    return Text;
}

void BM_ScannerGreyZBar(benchmark::State& State)
{
    RunScannerGreyBench(
        State, [](const TQuarvelLuminance& L) { return ScannerZBarRead(L.Data.data(), L.Width, L.Height); });
}
BENCHMARK(BM_ScannerGreyZBar)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef QUARVEL_SCANNER_BENCH_ZXING
QString ScannerZXingRead(const uint8_t* Data, int32_t W, int32_t H, int32_t Pitch)
{
    ZXing::DecodeHints Hints;
    Hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN13
        | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA);
    const ZXing::Result R = ZXing::ReadBarcode(ZXing::ImageView(Data, W, H, ZXing::ImageFormat::Lum, Pitch), Hints);
    return R.isValid() ? QString::fromStdWString(R.text()) : QString();
}

void BM_ScannerGreyZXing(benchmark::State& State)
{
    RunScannerGreyBench(
        State, [](const TQuarvelLuminance& L) { return ScannerZXingRead(L.Data.data(), L.Width, L.Height, L.Width); });
}
BENCHMARK(BM_ScannerGreyZXing)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// ---------------------------------------------------------------- "Read this code"

// A text whose QR symbol at level M has about the version asked for.
QString ScannerBenchVersionText(int32_t Version)
{
    const int32_t Length[] = { 0, 10, 0, 0, 0, 80, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600 };
    if (Version == 40)
        return QStringLiteral("v").repeated(2300);
    return QStringLiteral("q").repeated(Length[std::min(Version, 20)]);
}

struct TScannerBenchPNG {
    QByteArray PNG;
    QString Text;
    int32_t Version = 0;
};

TScannerBenchPNG ScannerBenchSymbolPNG(int32_t Version)
{
    TQuarvelBarcode Code(nullptr);
    Code.SetText(ScannerBenchVersionText(Version));
    TScannerBenchPNG Result;
    Result.Text = Code.Text();
    Result.Version = Code.QRVersion();
    const std::unique_ptr<fw::TBitmap> Bitmap = Code.MakeBitmap(4);
    QBuffer Buffer(&Result.PNG);
    Buffer.open(QIODevice::WriteOnly);
    Bitmap->SaveToStream(&Buffer, "PNG");
    return Result;
}

// The page's button: the symbol drawn at 4 pixels a module and decoded with DecodeBitmap.
void BM_ReadThisCodeOurs(benchmark::State& State)
{
    TQuarvelBarcode Code(nullptr);
    Code.SetText(ScannerBenchVersionText(int32_t(State.range(0))));
    int64_t Hits = 0, Runs = 0;
    for (auto _ : State) {
        const std::unique_ptr<fw::TBitmap> Bitmap = Code.MakeBitmap(4);
        Hits += TQuarvelBarcodeScanner::DecodeBitmap(Bitmap.get(), TQuarvelBarcodeFormats::All()).Text == Code.Text();
        ++Runs;
    }
    State.counters["version"] = Code.QRVersion();
    State.counters["found_share"] = double(Hits) / double(std::max<int64_t>(1, Runs));
}

template <class F> void RunScannerPNGBench(benchmark::State& State, F&& Decode)
{
    const TScannerBenchPNG Symbol = ScannerBenchSymbolPNG(int32_t(State.range(0)));
    int64_t Hits = 0, Runs = 0;
    for (auto _ : State) {
        QImage Image;
        Image.loadFromData(Symbol.PNG, "PNG");
        Hits += Decode(Image) == Symbol.Text;
        ++Runs;
    }
    State.counters["version"] = Symbol.Version;
    State.counters["found_share"] = double(Hits) / double(std::max<int64_t>(1, Runs));
}

void BM_ReadPNGOurs(benchmark::State& State)
{
    RunScannerPNGBench(State, [](const QImage& Image) {
        fw::TBitmap Bitmap;
        Bitmap.SetImage(Image);
        return TQuarvelBarcodeScanner::DecodeBitmap(&Bitmap, TQuarvelBarcodeFormats::All()).Text;
    });
}

#ifdef QUARVEL_SCANNER_BENCH_ZBAR
void BM_ReadPNGZBar(benchmark::State& State)
{
    RunScannerPNGBench(State, [](const QImage& Image) {
        const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
        // zbar wants rows without padding.
        std::vector<uint8_t> Rows(size_t(Grey.width()) * size_t(Grey.height()));
        for (int32_t Y = 0; Y < Grey.height(); ++Y)
            std::memcpy(Rows.data() + size_t(Y) * size_t(Grey.width()), Grey.constScanLine(Y), size_t(Grey.width()));
        return ScannerZBarRead(Rows.data(), Grey.width(), Grey.height());
    });
}
#endif

#ifdef QUARVEL_SCANNER_BENCH_ZXING
void BM_ReadPNGZXing(benchmark::State& State)
{
    RunScannerPNGBench(State, [](const QImage& Image) {
        const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
        return ScannerZXingRead(Grey.constBits(), Grey.width(), Grey.height(), int32_t(Grey.bytesPerLine()));
    });
}
#endif

void ScannerBenchVersions(benchmark::internal::Benchmark* B)
{
    for (const int32_t Version : { 1, 5, 10, 20, 40 })
        B->Arg(Version);
    B->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReadThisCodeOurs)->Apply(ScannerBenchVersions);
BENCHMARK(BM_ReadPNGOurs)->Apply(ScannerBenchVersions);
#ifdef QUARVEL_SCANNER_BENCH_ZBAR
BENCHMARK(BM_ReadPNGZBar)->Apply(ScannerBenchVersions);
#endif
#ifdef QUARVEL_SCANNER_BENCH_ZXING
BENCHMARK(BM_ReadPNGZXing)->Apply(ScannerBenchVersions);
#endif

} // namespace
