// The scanner's steps that need no camera: the grey image of a frame region and its reduction,
// the scan box and the frame-to-view mapping, and the beep's wave.

#include "../TempFiles.h"
#include "BarcodeOracles.h"

#include "camera/Quarvel.BarcodeScanner.Internal.h"

#include "framework/Bitmap.h"
#include "framework/SoundOutput.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cmath>

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

fw::TRect ScannerWholeFrame(int32_t W, int32_t H)
{
    return { 0, 0, W, H };
}

} // namespace

TEST(BarcodeScannerFrames, ReductionKeepsTheLongerSideWithinTheLimit)
{
    const struct {
        int32_t W, H, MaxSide, F, LumW, LumH;
    } Cases[] = {
        { 1920, 1080, 1100, 2, 960, 540 }, // a 1080p frame halves
        { 1280, 720, 1100, 2, 640, 360 }, { 1100, 40, 1100, 1, 1100, 40 }, // exactly at the limit: no reduction
        { 2201, 30, 1100, 2, 1100, 15 }, // 2201 div 2 = 1100 is within the limit
        { 2202, 30, 1100, 3, 734, 10 }, { 4000, 3000, 2000, 2, 2000, 1500 }, // a still image for DecodeBitmap
        { 300, 200, 0, 1, 300, 200 }, // no limit
        { 5, 2, 4, 2, 2, 1 }, { 3, 1, 2, 2, 1, 0 }, // under one output row: empty
    };
    for (const auto& C : Cases) {
        fw::TBitmap Frame(C.W, C.H);
        Frame.Clear(0xFFFFFFFF);
        TQuarvelLuminance Lum;
        const int32_t F = BitmapToLuminance(&Frame, ScannerWholeFrame(C.W, C.H), C.MaxSide, Lum);
        SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " max " << C.MaxSide);
        EXPECT_EQ(F, C.F);
        if (C.LumH == 0) {
            EXPECT_TRUE(Lum.IsEmpty());
            continue;
        }
        EXPECT_EQ(Lum.Width, C.LumW);
        EXPECT_EQ(Lum.Height, C.LumH);
        EXPECT_EQ(Lum.Data.size(), size_t(C.LumW) * size_t(C.LumH));
    }
}

TEST(BarcodeScannerFrames, RegionIsClampedAndEmptyInputsGiveNothing)
{
    fw::TBitmap Frame(100, 80);
    Frame.Clear(0xFF000000);
    TQuarvelLuminance Lum;
    BitmapToLuminance(&Frame, { -20, 70, 50, 200 }, 1100, Lum);
    EXPECT_EQ(Lum.Width, 50);
    EXPECT_EQ(Lum.Height, 10);

    BitmapToLuminance(&Frame, { 120, 0, 150, 80 }, 1100, Lum); // entirely to the right
    EXPECT_TRUE(Lum.IsEmpty());
    fw::TBitmap Empty;
    EXPECT_EQ(BitmapToLuminance(&Empty, { 0, 0, 10, 10 }, 1100, Lum), 1);
    EXPECT_TRUE(Lum.IsEmpty());
    EXPECT_EQ(BitmapToLuminance(nullptr, { 0, 0, 10, 10 }, 1100, Lum), 1);
    EXPECT_TRUE(Lum.IsEmpty());
}

TEST(BarcodeScannerFrames, GreyIsWeightedAndTranslucencyIsCompositedOverWhite)
{
    const struct {
        fw::TAlphaColor Color;
        int Grey;
    } Cases[] = {
        { 0xFFFFFFFF, 255 }, { 0xFF000000, 0 }, { 0xFFFF0000, 63 }, // red and blue count once, green twice
        { 0xFF00FF00, 127 }, { 0xFF0000FF, 63 }, { 0x80000000, 127 }, // half-transparent black reads as mid grey
        { 0x00000000, 255 }, // nothing drawn: the white behind
    };
    for (const auto& C : Cases) {
        fw::TBitmap Frame(2, 2);
        Frame.Clear(C.Color);
        TQuarvelLuminance Lum;
        BitmapToLuminance(&Frame, ScannerWholeFrame(2, 2), 0, Lum);
        ASSERT_FALSE(Lum.IsEmpty());
        EXPECT_NEAR(Lum.Data[0], C.Grey, 1) << std::hex << C.Color;
    }
}

TEST(BarcodeScannerFrames, ReducedPixelsAreTheMeanOfTheirBlock)
{
    // A 4 × 2 frame: black, white, black, black over white, white, black, white. With F = 2
    // the blocks hold one and three whites of four.
    fw::TBitmap Frame(4, 2);
    fw::TBitmapData Data;
    ASSERT_TRUE(Frame.Map(fw::TMapAccess::Write, Data));
    const fw::TAlphaColor Pixels[2][4]
        = { { 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000 }, { 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF } };
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 4; ++X)
            Data.SetPixel(X, Y, Pixels[Y][X]);
    Frame.Unmap(Data);
    TQuarvelLuminance Lum;
    ASSERT_EQ(BitmapToLuminance(&Frame, ScannerWholeFrame(4, 2), 2, Lum), 2);
    ASSERT_EQ(Lum.Width, 2);
    ASSERT_EQ(Lum.Height, 1);
    EXPECT_EQ(Lum.Data[0], 191); // 3 × 255 div 4
    EXPECT_EQ(Lum.Data[1], 63);

    // Two 3 × 3 blocks, the first with its left column white: three whites of nine.
    fw::TBitmap Nine(6, 3);
    Nine.Clear(0xFF000000);
    ASSERT_TRUE(Nine.Map(fw::TMapAccess::Write, Data));
    for (int Y = 0; Y < 3; ++Y)
        Data.SetPixel(0, Y, 0xFFFFFFFF);
    Nine.Unmap(Data);
    ASSERT_EQ(BitmapToLuminance(&Nine, ScannerWholeFrame(6, 3), 2, Lum), 3);
    EXPECT_EQ(Lum.Data[0], 85);
    EXPECT_EQ(Lum.Data[1], 0);
}

TEST(BarcodeScannerFrames, ScanBoxIsSquareOrWideAndLiftedAboveTheCentre)
{
    const fw::TRectF Square = ComputeScanBox(320, 420, false, 0.7f);
    EXPECT_FLOAT_EQ(Square.Width(), 288 * 0.7f);
    EXPECT_FLOAT_EQ(Square.Height(), Square.Width());
    EXPECT_FLOAT_EQ((Square.Left + Square.Right) / 2, 160);
    EXPECT_NEAR((Square.Top + Square.Bottom) / 2, 210 - 388 * 0.05f, 1e-3); // lifted by 5 % of the inner height

    const fw::TRectF Wide = ComputeScanBox(320, 420, true, 0.7f);
    EXPECT_NEAR(Wide.Width(), 288 * 0.9f, 1e-3);
    EXPECT_LE(Wide.Height(), Wide.Width() * 0.5f + 1e-3); // half as high as wide at most

    // A box that nearly fills the height is lifted only as far as leaves 8 below the inset.
    const fw::TRectF Tall = ComputeScanBox(600, 200, false, 1.0f);
    EXPECT_FLOAT_EQ(Tall.Height(), 168);
    EXPECT_FLOAT_EQ(Tall.Top, 16);
}

TEST(BarcodeScannerFrames, FillMappingRoundTripsAndMirrorsAboutTheViewCentre)
{
    const TQuarvelScanMapping Plain = TQuarvelScanMapping::Fill(1280, 720, 320, 420, false);
    EXPECT_FLOAT_EQ(Plain.Scale, 420.0f / 720);
    EXPECT_FLOAT_EQ(Plain.OffY, 0);
    EXPECT_NEAR(Plain.OffX, (1280 - 320 / Plain.Scale) / 2, 1e-3);
    const TQuarvelScanMapping Mirrored = TQuarvelScanMapping::Fill(1280, 720, 320, 420, true);
    for (const fw::TPointF V : { fw::TPointF(0, 0), fw::TPointF(100, 50), fw::TPointF(320, 420) }) {
        const fw::TPointF A = Plain.FrameToView(Plain.ViewToFrame(V));
        const fw::TPointF B = Mirrored.FrameToView(Mirrored.ViewToFrame(V));
        EXPECT_NEAR(A.X, V.X, 1e-3);
        EXPECT_NEAR(B.X, V.X, 1e-3);
        EXPECT_NEAR(A.Y, V.Y, 1e-3);
        // The same frame point lands on the other side of the centre line.
        const fw::TPointF P = Plain.ViewToFrame(V);
        EXPECT_NEAR(Mirrored.FrameToView(P).X, 320 - Plain.FrameToView(P).X, 1e-3);
    }
    // A degenerate frame maps one to one.
    const TQuarvelScanMapping None = TQuarvelScanMapping::Fill(0, 720, 320, 420, false);
    EXPECT_EQ(None.Scale, 1);
    EXPECT_EQ(None.OffX, 0);
}

TEST(BarcodeScannerFrames, DecodeRegionGrowsTheBoxOrFallsBackToTheWholeFrame)
{
    const TQuarvelScanMapping M = TQuarvelScanMapping::Fill(1280, 720, 320, 420, false);
    const fw::TRectF Box = ComputeScanBox(320, 420, false, 0.7f);
    const fw::TRect R = ScanBoxFrameRegion(Box, M, 1280, 720);
    const fw::TPointF TopLeft = M.ViewToFrame({ Box.Left - Box.Width() * 0.12f, Box.Top - Box.Height() * 0.12f });
    EXPECT_EQ(R.Left, int32_t(std::floor(TopLeft.X)));
    EXPECT_EQ(R.Top, int32_t(std::floor(TopLeft.Y)));
    EXPECT_GT(R.Width(), Box.Width() / M.Scale);
    EXPECT_LE(R.Right, 1280);
    // The mirrored box covers the same frame pixels, as the box is centred.
    const TQuarvelScanMapping Mirrored = TQuarvelScanMapping::Fill(1280, 720, 320, 420, true);
    const fw::TRect RM = ScanBoxFrameRegion(Box, Mirrored, 1280, 720);
    EXPECT_NEAR(RM.Left, R.Left, 1);
    EXPECT_NEAR(RM.Right, R.Right, 1);
    EXPECT_EQ(RM.Top, R.Top);

    // Under 40 frame pixels either way: decode the whole frame.
    const fw::TRectF Tiny(150, 150, 160, 160);
    EXPECT_EQ(ScanBoxFrameRegion(Tiny, M, 1280, 720), (fw::TRect { 0, 0, 1280, 720 }));
}

TEST(BarcodeScannerBeep, WaveHasTheHeaderAndAQuietEnvelope)
{
    const QByteArray Wave = BuildBeepWave();
    ASSERT_EQ(Wave.size(), 4012);
    const auto* P = reinterpret_cast<const uchar*>(Wave.constData());
    EXPECT_EQ(Wave.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(P + 4), 4004u);
    EXPECT_EQ(Wave.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(P + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(P + 20), 1u);
    EXPECT_EQ(qFromLittleEndian<quint16>(P + 22), 1u);
    EXPECT_EQ(qFromLittleEndian<quint32>(P + 24), 22050u);
    EXPECT_EQ(qFromLittleEndian<quint32>(P + 28), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(P + 32), 2u);
    EXPECT_EQ(qFromLittleEndian<quint16>(P + 34), 16u);
    EXPECT_EQ(Wave.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(P + 40), 3968u);
    int Peak = 0;
    for (int I = 0; I < 1984; ++I)
        Peak = std::max(Peak, std::abs(int(qFromLittleEndian<qint16>(P + 44 + 2 * I))));
    EXPECT_EQ(qFromLittleEndian<qint16>(P + 44), 0); // the envelope starts at silence
    EXPECT_LE(Peak, 10485);
    EXPECT_GT(Peak, 10000);
    EXPECT_EQ(ScanBeepWave(), Wave); // the module's copy is the same wave
}

TEST(BarcodeScannerBeep, SoxReadsTheWave)
{
    QTemporaryDir Dir;
    const QString Path = WriteTempFile(Dir, QStringLiteral("beep.wav"), BuildBeepWave());
    const TOracleRun Run = RunOracle(QStringLiteral("soxi"), { Path });
    if (!Run.Ran)
        GTEST_SKIP() << Run.Missing.toStdString();
    const QString Info = QString::fromUtf8(Run.Output);
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Channels\\s*:\\s*1\\b")))) << Info.toStdString();
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Sample Rate\\s*:\\s*22050\\b"))))
        << Info.toStdString();
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Precision\\s*:\\s*16-bit")))) << Info.toStdString();
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("=\\s*1984 samples")))) << Info.toStdString();
    EXPECT_TRUE(Info.contains(QStringLiteral("Signed Integer PCM"))) << Info.toStdString();
}

namespace {

class TScannerBeepRecorder : public fw::ISoundOutput {
public:
    explicit TScannerBeepRecorder(QByteArray* APlayed)
        : FPlayed(APlayed)
    {
    }
    void PlayWave(const QByteArray& Wave) override { *FPlayed = Wave; }
    void Stop() override { FPlayed->clear(); }

private:
    QByteArray* FPlayed;
};

} // namespace

// The beep's bytes belonged to the module and were freed at finalisation while an asynchronous
// beep could still be playing from them: the sound output now plays from its own reference.
TEST(BarcodeScannerBeep, ReleasingTheModuleWaveLeavesAPlayingBeepIntact)
{
    QByteArray Playing;
    fw::SetSoundOutput(std::make_unique<TScannerBeepRecorder>(&Playing));
    PlayScanBeep();
    ReleaseScanBeep();
    EXPECT_EQ(Playing, BuildBeepWave());
    PlayScanBeep(); // built again after a release
    EXPECT_EQ(Playing.size(), 4012);
    fw::SetSoundOutput(nullptr);
    ReleaseScanBeep();
}

TEST(BarcodeScannerBeep, QtOutputIsSilentWithoutADeviceAndRefusesForeignBytes)
{
    fw::SetSoundOutput(nullptr);
    fw::SoundOutput().PlayWave(QByteArrayLiteral("RIFF not a wave at all"));
    fw::SoundOutput().PlayWave(BuildBeepWave()); // plays, or stays silent without a device
    fw::SoundOutput().Stop();
    fw::SetSoundOutput(nullptr);
}
