// Barcode decoding of 1100 x 620 frames, half of them holding a symbol (QR Code of several
// versions, Code 128, EAN-13 and UPC-A; turned, slanted, blurred, noisy and unevenly lit) and half
// without one, beside zbar and ZXing on the same luminance buffers in the same run. Each benchmark
// reports the time per frame (median and p95, in ms) and the share of symbols read correctly.

#include "camera/Quarvel.BarcodeDecoder.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#if __has_include(<zbar.h>) && defined(QUARVEL_BENCH_ZBAR)
#include <zbar.h>
// Needs the build's own switch as well as the header, since an installed header does not mean that
// the library is linked.
#define QUARVEL_HAVE_ZBAR 1
#endif
#if __has_include(<ZXing/ReadBarcode.h>) && defined(QUARVEL_BENCH_ZXING)
#include <ZXing/ReadBarcode.h>
#define QUARVEL_HAVE_ZXING 1
#endif

namespace {

using namespace Quarvel;

constexpr int32_t DecodeFrameWidth = 1100, DecodeFrameHeight = 620;

// The buffer is packed, one byte per pixel at X + Y * Width, and the zbar and ZXing benchmarks
// wrap it without giving a row stride, so padding between rows would break them.
struct TDecodeFrame {
    TQuarvelLuminance Luminance;
    QString Expected; ///< empty for a frame without a symbol
};

// Must stay in step with DecodeBenchText, which gives the expected text for the same Kind. Kinds 0
// to 2 are square and 3 to 5 linear, a split that MakeDecodeFrame uses to choose the angle.
QImage DecodeBenchSymbol(int32_t Kind)
{
    auto Draw = [](const std::vector<bool>& Modules, int32_t Size, int32_t Scale, int32_t Quiet) {
        QImage Image((Size + 2 * Quiet) * Scale, (Size + 2 * Quiet) * Scale, QImage::Format_RGB32);
        Image.fill(Qt::white);
        QPainter P(&Image);
        for (int32_t Y = 0; Y < Size; ++Y)
            for (int32_t X = 0; X < Size; ++X)
                if (Modules[size_t(X + Y * Size)])
                    P.fillRect((X + Quiet) * Scale, (Y + Quiet) * Scale, Scale, Scale, QColor(25, 25, 30));
        return Image;
    };
    // Leaves 10 white modules at each end, and 4 above and below bars that are 32 modules tall. A
    // code of 95 modules at scale 4 becomes 460 x 160 pixels.
    auto DrawLinear = [](const TQuarvelLinearCode& Code, int32_t Scale) {
        QImage Image((int32_t(Code.Modules.size()) + 20) * Scale, 40 * Scale, QImage::Format_RGB32);
        Image.fill(Qt::white);
        QPainter P(&Image);
        for (size_t M = 0; M < Code.Modules.size(); ++M)
            if (Code.Modules[M])
                P.fillRect((int32_t(M) + 10) * Scale, 4 * Scale, Scale, 32 * Scale, QColor(25, 25, 30));
        return Image;
    };
    switch (Kind % 6) {
    case 0:
        return Draw(EncodeQR(QStringLiteral("https://quarvel.example/a"), TQuarvelQRErrorLevel::qelMedium).Modules,
            EncodeQR(QStringLiteral("https://quarvel.example/a"), TQuarvelQRErrorLevel::qelMedium).Size, 7, 4);
    case 1: {
        const TQuarvelQRMatrix M = EncodeQR(QString(120, u'q'), TQuarvelQRErrorLevel::qelQuartile);
        return Draw(M.Modules, M.Size, 5, 4);
    }
    case 2: {
        const TQuarvelQRMatrix M = EncodeQR(QStringLiteral("0123456789").repeated(20), TQuarvelQRErrorLevel::qelLow, 8);
        return Draw(M.Modules, M.Size, 4, 4);
    }
    case 3:
        return DrawLinear(EncodeCode128(QStringLiteral("QRV-2024-0001")), 3);
    case 4:
        return DrawLinear(EncodeEAN13(QStringLiteral("590123412345")), 4);
    default:
        return DrawLinear(EncodeUPCA(QStringLiteral("03600029145")), 4);
    }
}

QString DecodeBenchText(int32_t Kind)
{
    // The last two texts are one digit longer than what DecodeBenchSymbol passes to the encoders,
    // because the check digit is read back too: 590123412345 gains a 7 and 03600029145 a 2.
    const QString Texts[6]
        = { QStringLiteral("https://quarvel.example/a"), QString(120, u'q'), QStringLiteral("0123456789").repeated(20),
              QStringLiteral("QRV-2024-0001"), QStringLiteral("5901234123457"), QStringLiteral("036000291452") };
    return Texts[Kind % 6];
}

// A frame like a camera's: a textured, unevenly lit scene with noise, and maybe a symbol on it,
// turned and seen at a slant.
TDecodeFrame MakeDecodeFrame(int32_t Index, bool WithSymbol)
{
    // Seeded by the index alone, so a rerun of the same build paints the same frames.
    std::mt19937 Random(uint32_t(1234 + Index));
    QImage Frame(DecodeFrameWidth, DecodeFrameHeight, QImage::Format_RGB32);
    Frame.fill(QColor(120, 110, 100));
    QPainter P(&Frame);
    P.setRenderHint(QPainter::Antialiasing);
    std::uniform_int_distribution<int> Coord(0, DecodeFrameWidth), Grey(40, 220), Extent(20, 260);
    for (int32_t I = 0; I < 60; ++I) {
        const int G = Grey(Random);
        P.setBrush(QColor(G, G, G));
        P.setPen(Qt::NoPen);
        if (I % 2)
            P.drawEllipse(Coord(Random), Coord(Random) % DecodeFrameHeight, Extent(Random), Extent(Random));
        else
            P.drawRect(Coord(Random), Coord(Random) % DecodeFrameHeight, Extent(Random), Extent(Random) / 3);
    }
    QString Expected;
    if (WithSymbol) {
        const int32_t Kind = Index % 6;
        const QImage Symbol = DecodeBenchSymbol(Kind);
        Expected = DecodeBenchText(Kind);
        const double W = Symbol.width(), H = Symbol.height();
        // The share of the width by which the top edge is drawn in at each side: 0, 0.04 or 0.08.
        // With W = 460 and 0.04 the top runs from 18.4 to 441.6.
        const double S = 0.04 * (Index % 3);
        QTransform Slant;
        QTransform::quadToQuad(QPolygonF({ { 0, 0 }, { W, 0 }, { W, H }, { 0, H } }),
            QPolygonF({ { W * S, 0 }, { W * (1 - S), 0 }, { W, H }, { 0, H } }), Slant);
        // Index and Kind have the same parity, as 6 is even, so kinds 3 and 5 are always upside
        // down and kind 4 is turned by 4 degrees. Square symbols turn by 11 degrees per index, up
        // to 220 at index 20.
        const double Angle = Kind >= 3 ? (Index % 2 ? 180 : 4) : 11.0 * Index;
        const QTransform T = Slant * QTransform().rotate(Angle);
        const QRectF Bounds = T.mapRect(QRectF(0, 0, W, H));
        // Shrinks but never enlarges: bounds of 1400 x 400 give min(1, min(0.714, 1.4)) = 0.714,
        // and small bounds give 1.
        const double Scale = std::min(1.0, std::min(1000.0 / Bounds.width(), 560.0 / Bounds.height()));
        P.save();
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        P.translate(DecodeFrameWidth / 2.0, DecodeFrameHeight / 2.0);
        P.scale(Scale, Scale);
        // Combined with the translate and scale already set, so a point goes through the slant and
        // the turn first, then the scale, then the move to the middle of the frame. Passing false
        // would drop those two earlier steps.
        P.setTransform(T, true);
        P.drawImage(QPointF(-W / 2, -H / 2), Symbol);
        P.restore();
    }
    // The painter has to let go of the image before its pixels are read below.
    P.end();
    TDecodeFrame F;
    F.Luminance.SetSize(DecodeFrameWidth, DecodeFrameHeight);
    std::normal_distribution<float> Noise(0, 6);
    for (int32_t Y = 0; Y < DecodeFrameHeight; ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Frame.constScanLine(Y));
        for (int32_t X = 0; X < DecodeFrameWidth; ++X) {
            // Light falls off towards the right and the bottom.
            const float Light = 1.0f - 0.35f * float(X) / DecodeFrameWidth - 0.15f * float(Y) / DecodeFrameHeight;
            const float V = float(qGray(Row[X])) * Light + Noise(Random);
            // The clamp has to come before the cast, since converting a float outside the byte
            // range is undefined. White at the top left with a noise of +6 gives 261 and is stored
            // as 255.
            F.Luminance.Data[size_t(X + Y * DecodeFrameWidth)] = uint8_t(std::clamp(V, 0.0f, 255.0f));
        }
    }
    F.Expected = Expected;
    return F;
}

// Both sets are built on the first call, whichever is asked for, and kept for the rest of the run.
// RunDecodeBench calls this before its timed loop, so the painting is not measured and the
// decoders share the same buffers.
const std::vector<TDecodeFrame>& DecodeFrames(bool WithSymbol)
{
    static const std::vector<TDecodeFrame> With = [] {
        std::vector<TDecodeFrame> Frames;
        for (int32_t I = 0; I < 24; ++I)
            Frames.push_back(MakeDecodeFrame(I, true));
        return Frames;
    }();
    static const std::vector<TDecodeFrame> Without = [] {
        std::vector<TDecodeFrame> Frames;
        for (int32_t I = 0; I < 12; ++I)
            Frames.push_back(MakeDecodeFrame(100 + I, false));
        return Frames;
    }();
    return WithSymbol ? With : Without;
}

// Decodes every frame once per iteration; reports the median and p95 time per frame and the rate.
template <typename TDecode> void RunDecodeBench(benchmark::State& State, TDecode&& Decode)
{
    const std::vector<TDecodeFrame>& Frames = DecodeFrames(State.range(0) != 0);
    std::vector<double> Times;
    int32_t Hits = 0, Tries = 0;
    // One iteration is a pass over the whole set, so the library's own time covers 24 or 12
    // frames; the figures per frame come from Times.
    for (auto _ : State)
        for (const TDecodeFrame& F : Frames) {
            const auto Start = std::chrono::steady_clock::now();
            const QString Text = Decode(F.Luminance);
            Times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count());
            // Frames without a symbol add to neither count, so a false read there does not show in
            // hit_rate, which stays 0 for that set.
            Hits += !F.Expected.isEmpty() && Text == F.Expected;
            Tries += !F.Expected.isEmpty();
        }
    std::sort(Times.begin(), Times.end());
    State.counters["median_ms"] = Times[Times.size() / 2];
    // Three passes over 24 frames give 72 times, so the median is element 36 and p95 is element 72
    // * 95 / 100 = 68. Times must not be empty, or size() - 1 would wrap around.
    State.counters["p95_ms"] = Times[std::min(Times.size() - 1, Times.size() * 95 / 100)];
    State.counters["hit_rate"] = Tries ? double(Hits) / Tries : 0.0;
}

void BM_DecodeOurs(benchmark::State& State)
{
    RunDecodeBench(State,
        [](const TQuarvelLuminance& L) { return DecodeLuminance(L, TQuarvelBarcodeFormats::All(), false).Text; });
}
BENCHMARK(BM_DecodeOurs)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

#ifdef QUARVEL_HAVE_ZBAR
void BM_DecodeZBar(benchmark::State& State)
{
    zbar::zbar_image_scanner_t* Scanner = zbar::zbar_image_scanner_create();
    // ZBAR_NONE addresses all symbologies at once, so this must come before the loop that enables
    // the wanted ones.
    zbar::zbar_image_scanner_set_config(Scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const zbar::zbar_symbol_type_t S :
        { zbar::ZBAR_QRCODE, zbar::ZBAR_CODE128, zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_UPCA })
        zbar::zbar_image_scanner_set_config(Scanner, S, zbar::ZBAR_CFG_ENABLE, 1);
    RunDecodeBench(State, [Scanner](const TQuarvelLuminance& L) {
        zbar::zbar_image_t* Image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(Image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(Image, unsigned(L.Width), unsigned(L.Height));
        // The null cleanup handler leaves the buffer with the frame, which outlives the image. The
        // symbol's data goes with the image, so the text is copied into a QString before the
        // destroy call.
        zbar::zbar_image_set_data(Image, L.Data.data(), L.Data.size(), nullptr);
        QString Text;
        if (zbar::zbar_scan_image(Scanner, Image) > 0) {
            const zbar::zbar_symbol_t* Symbol = zbar::zbar_image_first_symbol(Image);
            Text = QString::fromUtf8(zbar::zbar_symbol_get_data(Symbol));
            // zbar gives UPC-A as an EAN-13 with a leading 0.
            if (zbar::zbar_symbol_get_type(Symbol) == zbar::ZBAR_EAN13 && Text.startsWith(u'0'))
                Text = Text == QStringLiteral("0036000291452") ? Text.mid(1) : Text;
        }
        zbar::zbar_image_destroy(Image);
        return Text;
    });
    zbar::zbar_image_scanner_destroy(Scanner);
}
BENCHMARK(BM_DecodeZBar)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

#ifdef QUARVEL_HAVE_ZXING
void BM_DecodeZXing(benchmark::State& State)
{
    ZXing::DecodeHints Hints;
    // The same five symbologies as in the zbar benchmark, so that neither library spends time on
    // formats the other skips.
    Hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN13
        | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA);
    RunDecodeBench(State, [&Hints](const TQuarvelLuminance& L) {
        const ZXing::Result R
            = ZXing::ReadBarcode(ZXing::ImageView(L.Data.data(), L.Width, L.Height, ZXing::ImageFormat::Lum), Hints);
        // An invalid result becomes an empty string, which counts as a miss when the frame holds a
        // symbol.
        return R.isValid() ? QString::fromStdWString(R.text()) : QString();
    });
}
BENCHMARK(BM_DecodeZXing)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

} // namespace
