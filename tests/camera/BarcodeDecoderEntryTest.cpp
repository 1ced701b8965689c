// The decoder's entry point and records: the luminance's size, emptiness and crop, the cleared
// result, the guards before any pass, the order of the passes, and the binariser's two methods.

#include "BarcodeDecoderSupport.h"

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <thread>

using namespace Quarvel;

namespace {

TQuarvelLuminance Filled(int32_t W, int32_t H, uint8_t Value)
{
    TQuarvelLuminance L;
    L.SetSize(W, H);
    std::fill(L.Data.begin(), L.Data.end(), Value);
    return L;
}

bool IsNone(const TQuarvelBarcodeResult& R)
{
    const TQuarvelBarcodeResult N = TQuarvelBarcodeResult::None();
    return R.Found == N.Found && R.Format == N.Format && R.Text.isEmpty() && R.RawBytes.isEmpty() && R.QRVersion == 0
        && R.QRErrorLevel == N.QRErrorLevel && !R.GS1
        && std::all_of(R.Corners.begin(), R.Corners.end(), [](fw::TPointF P) { return P.X == 0 && P.Y == 0; });
}

TEST(BarcodeDecoderEntry, LuminanceSizeEmptinessAndCrop)
{
    TQuarvelLuminance L;
    L.SetSize(-5, 3);
    EXPECT_EQ(L.Width, 0);
    EXPECT_EQ(L.Height, 3);
    EXPECT_TRUE(L.Data.empty());
    EXPECT_TRUE(L.IsEmpty());

    L.SetSize(4, 3);
    for (size_t I = 0; I < L.Data.size(); ++I)
        L.Data[I] = uint8_t(I);
    L.SetSize(4, 4); // bytes already there stay, added ones are 0
    EXPECT_EQ(L.Data[11], 11);
    EXPECT_EQ(L.Data[15], 0);

    const TQuarvelLuminance Part = L.Crop({ 2, -1, 9, 2 });
    EXPECT_EQ(Part.Width, 2);
    EXPECT_EQ(Part.Height, 2);
    EXPECT_EQ(Part.Data, (std::vector<uint8_t> { 2, 3, 6, 7 }));
    const TQuarvelLuminance Right = L.Crop({ 6, 0, 9, 4 });
    EXPECT_EQ(Right.Width, 0);
    EXPECT_TRUE(Right.IsEmpty());

    L.Data.pop_back();
    EXPECT_TRUE(L.IsEmpty()); // fewer bytes than Width × Height
}

TEST(BarcodeDecoderEntry, FormatNamesAndTheClearedResult)
{
    const char* const Names[] = { "QR Code", "Code 128", "EAN-13", "EAN-8", "UPC-A" };
    TQuarvelBarcodeResult R;
    for (uint8_t F = 0; F < 5; ++F) {
        R.Format = TQuarvelBarcodeFormat(F);
        EXPECT_EQ(R.FormatName(), QString::fromLatin1(Names[F]));
    }
    R.Format = TQuarvelBarcodeFormat(7);
    EXPECT_TRUE(R.FormatName().isEmpty());
    // Callers look at Found first: the cleared result names QR Code.
    EXPECT_EQ(TQuarvelBarcodeResult::None().FormatName(), QStringLiteral("QR Code"));
}

TEST(BarcodeDecoderEntry, RefusesBeforeAnyPass)
{
    const QImage Symbol = QRImage(EncodeQR(QStringLiteral("GUARD"), TQuarvelQRErrorLevel::qelLow), 3);
    TQuarvelLuminance Short = LuminanceOf(Symbol);
    ASSERT_TRUE(DecodeLuminance(Short, TQuarvelBarcodeFormats::All(), false).Found);
    Short.Data.resize(Short.Data.size() - 1);
    EXPECT_TRUE(IsNone(DecodeLuminance(Short, TQuarvelBarcodeFormats::All(), true)));
    EXPECT_TRUE(IsNone(DecodeLuminance(LuminanceOf(Symbol), {}, true)));
    EXPECT_TRUE(IsNone(DecodeLuminance(Filled(9, 10, 0), TQuarvelBarcodeFormats::All(), true)));
    EXPECT_TRUE(IsNone(DecodeLuminance(Filled(10, 9, 0), TQuarvelBarcodeFormats::All(), true)));
    EXPECT_TRUE(IsNone(DecodeLuminance(Filled(10, 10, 0), TQuarvelBarcodeFormats::All(), true)));
}

TEST(BarcodeDecoderEntry, PlainBeforeInvertedAndQRBeforeLinear)
{
    QImage Light = QRImage(EncodeQR(QStringLiteral("LIGHT ON DARK"), TQuarvelQRErrorLevel::qelMedium), 4);
    Light.invertPixels();
    EXPECT_FALSE(DecodeLuminance(LuminanceOf(Light), { bfQRCode }, false).Found);
    const TQuarvelBarcodeResult Inverted = DecodeLuminance(LuminanceOf(Light), { bfQRCode }, true);
    ASSERT_TRUE(Inverted.Found);
    EXPECT_EQ(Inverted.Text, QStringLiteral("LIGHT ON DARK"));

    // A QR symbol and a Code 128 symbol side by side.
    const QImage QR = QRImage(EncodeQR(QStringLiteral("QR WINS"), TQuarvelQRErrorLevel::qelMedium), 4);
    const QImage Linear = LinearImage(EncodeCode128(QStringLiteral("linear")), 3, QR.height());
    QImage Both(QR.width() + Linear.width(), QR.height(), QImage::Format_Grayscale8);
    Both.fill(255);
    {
        QPainter P(&Both);
        P.drawImage(0, 0, QR);
        P.drawImage(QR.width(), 0, Linear);
    }
    TQuarvelBarcodeResult R = DecodeLuminance(LuminanceOf(Both), TQuarvelBarcodeFormats::All(), false);
    EXPECT_EQ(R.Text, QStringLiteral("QR WINS"));
    R = DecodeLuminance(LuminanceOf(Both), { bfCode128 }, false);
    EXPECT_EQ(R.Text, QStringLiteral("linear"));
    EXPECT_EQ(R.Format, bfCode128);
}

TEST(BarcodeDecoderEntry, BinarizerMethodsBySize)
{
    // Below 40 pixels on a side one threshold, (min + max) / 2, with dark strictly below it.
    TQuarvelLuminance Small = Filled(39, 200, 200);
    Small.Data[0] = 100;
    Small.Data[1] = 149;
    Small.Data[2] = 150;
    TBlackMatrix M = BinarizeLuminance(Small, false);
    EXPECT_EQ(M.Width, 39);
    EXPECT_TRUE(M.Get(0, 0));
    EXPECT_TRUE(M.Get(1, 0));
    EXPECT_FALSE(M.Get(2, 0));
    EXPECT_EQ(std::count(M.Bits.begin(), M.Bits.end(), 1), 2);
    // Inverted, 255 − v: 155, 106, 105 against 55 elsewhere; the threshold is 105.
    M = BinarizeLuminance(Small, true);
    EXPECT_EQ(std::count(M.Bits.begin(), M.Bits.end(), 1), 39 * 200 - 3);

    // Flat white is all light with both methods.
    for (const auto& [W, H] : { std::pair { 39, 39 }, { 40, 40 }, { 41, 97 } }) {
        M = BinarizeLuminance(Filled(W, H, 255), false);
        EXPECT_EQ(std::count(M.Bits.begin(), M.Bits.end(), 1), 0) << W << " x " << H;
    }

    // 40 × 40 is 5 × 5 blocks, each thresholded at the mean of all 25 block levels: a ramp of
    // columns is cut at one value everywhere.
    TQuarvelLuminance Ramp;
    Ramp.SetSize(40, 40);
    for (int32_t Y = 0; Y < 40; ++Y)
        for (int32_t X = 0; X < 40; ++X)
            Ramp.Data[size_t(X + Y * 40)] = uint8_t(X * 6);
    M = BinarizeLuminance(Ramp, false);
    // Every block spans 42 grey levels, so each level is its mean: the mean of all is 117.
    for (int32_t Y = 0; Y < 40; Y += 13)
        for (int32_t X = 0; X < 40; ++X)
            EXPECT_EQ(M.Get(X, Y), X * 6 <= 117) << X << ", " << Y;

    // A width of 41 gives 6 block columns, the last starting at pixel 33, so the last column of
    // pixels is thresholded like the rest.
    TQuarvelLuminance Edge = Filled(41, 40, 230);
    for (int32_t Y = 0; Y < 40; ++Y)
        Edge.Data[size_t(40 + Y * 41)] = 10;
    M = BinarizeLuminance(Edge, false);
    for (int32_t Y = 0; Y < 40; ++Y) {
        EXPECT_TRUE(M.Get(40, Y));
        EXPECT_FALSE(M.Get(32, Y));
    }
}

TEST(BarcodeDecoderEntry, DecodesOnSeveralThreadsAtOnce)
{
    const TQuarvelLuminance QR
        = LuminanceOf(QRImage(EncodeQR(QStringLiteral("THREADS 0123456789"), TQuarvelQRErrorLevel::qelQuartile, 4), 3));
    const TQuarvelLuminance EAN = LuminanceOf(LinearImage(EncodeEAN13(QStringLiteral("590123412345")), 2));
    std::vector<int32_t> Hits(4, 0);
    std::vector<std::thread> Threads;
    for (size_t T = 0; T < Hits.size(); ++T)
        Threads.emplace_back([&, T] {
            for (int32_t I = 0; I < 10; ++I) {
                const TQuarvelBarcodeResult R = DecodeLuminance(T % 2 ? EAN : QR, TQuarvelBarcodeFormats::All(), true);
                Hits[T] += R.Text == (T % 2 ? QStringLiteral("5901234123457") : QStringLiteral("THREADS 0123456789"));
            }
        });
    for (std::thread& T : Threads)
        T.join();
    EXPECT_EQ(Hits, std::vector<int32_t>(4, 10));
}

} // namespace
