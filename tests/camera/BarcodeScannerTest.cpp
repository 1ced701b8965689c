// The live scanner on the fed camera source with decode tasks held back by the test: the frame
// gate, stale and late results, the pause and the tap that resumes, the repeat filter, corners in
// view coordinates, the buttons, the overlay's states, Formats in form files, and DecodeBitmap on
// images made by zint and qrencode.

#include "../PixelProbe.h"
#include "BarcodeOracles.h"

#include "camera/Quarvel.Barcode.h"
#include "camera/Quarvel.BarcodeScanner.Internal.h"
#include "camera/Quarvel.BarcodeScanner.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/SoundOutput.h"
#include "framework/Threads.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace Quarvel;

namespace {

// Gives the protected pointer hooks to the tests.
class TScannerProbe : public TQuarvelBarcodeScanner {
public:
    using TQuarvelBarcodeScanner::TQuarvelBarcodeScanner;
    void Tap(float X, float Y) { Press(X, Y, X, Y); }
    void Press(float X, float Y, float ReleaseX, float ReleaseY)
    {
        MouseDown(fw::TMouseButton::mbLeft, {}, X, Y);
        MouseUp(fw::TMouseButton::mbLeft, {}, ReleaseX, ReleaseY);
    }
};

class TScannerBeepCounter : public fw::ISoundOutput {
public:
    explicit TScannerBeepCounter(int* ACount)
        : FCount(ACount)
    {
    }
    void PlayWave(const QByteArray&) override { ++*FCount; }
    void Stop() override { }

private:
    int* FCount;
};

// A white W × H frame with a symbol of AText drawn at its centre, ModulePixels per module.
std::unique_ptr<fw::TBitmap> ScannerCodeFrame(const QString& AText, int32_t W, int32_t H, int32_t ModulePixels = 4,
    TQuarvelBarcodeSymbology Symbology = TQuarvelBarcodeSymbology::bsQRCode)
{
    TQuarvelBarcode Code(nullptr);
    Code.SetSymbology(Symbology);
    Code.SetText(AText);
    const std::unique_ptr<fw::TBitmap> Symbol = Code.MakeBitmap(ModulePixels);
    auto Frame = std::make_unique<fw::TBitmap>(W, H);
    Frame->Clear(0xFFFFFFFF);
    Frame->CopyFromBitmap(
        *Symbol, { 0, 0, Symbol->Width(), Symbol->Height() }, (W - Symbol->Width()) / 2, (H - Symbol->Height()) / 2);
    return Frame;
}

class BarcodeScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Source = fw::TFedCameraSource::CreateDefault();
        fw::TCaptureDeviceManager::SetSource(Source);
        SetScanTaskRunner([this](std::function<void()> Task) { Pending.push_back(std::move(Task)); });
        fw::SetSoundOutput(std::make_unique<TScannerBeepCounter>(&Beeps));
        Scanner = new TScannerProbe(nullptr);
        Scanner->SetOnScan(TQuarvelBarcodeScanEvent(
            [this](fw::TObject*, const TQuarvelBarcodeResult& R) { Scans.push_back(R.Text); }));
        CodeA = ScannerCodeFrame(QStringLiteral("first code"), 640, 480);
        CodeB = ScannerCodeFrame(QStringLiteral("second code"), 640, 480);
    }
    void TearDown() override
    {
        delete Scanner;
        Pending.clear();
        fw::TThread::ProcessQueuedEvents();
        SetScanTaskRunner({});
        fw::TCaptureDeviceManager::SetSource(nullptr);
        fw::SetSoundOutput(nullptr);
    }

    // Runs every held task on a thread of its own, as the pool would, then lets the main thread
    // take the results.
    void RunPending()
    {
        std::vector<std::function<void()>> Tasks;
        Tasks.swap(Pending);
        for (auto& Task : Tasks)
            std::thread(std::move(Task)).join();
        fw::TThread::ProcessQueuedEvents();
    }
    // One frame through the gate and its decode back; whether a task started.
    bool ScanAndDeliver(fw::TBitmap* Frame)
    {
        const bool Started = Scanner->ScanFrame(Frame);
        RunPending();
        return Started;
    }
    void GoLive()
    {
        Scanner->Start();
        Source->Feed();
        fw::TThread::ProcessQueuedEvents();
        ASSERT_EQ(Scanner->State(), TQuarvelCameraState::cmsLive);
        // The first live frame (the source's pattern) went through the gate: let it come back
        // empty and the interval pass.
        EXPECT_EQ(Pending.size(), 1u);
        RunPending();
        fw::TClock::Advance(100);
    }

    std::shared_ptr<fw::TFedCameraSource> Source;
    std::vector<std::function<void()>> Pending;
    TScannerProbe* Scanner = nullptr;
    QStringList Scans;
    int Beeps = 0;
    std::unique_ptr<fw::TBitmap> CodeA;
    std::unique_ptr<fw::TBitmap> CodeB;
};

TEST_F(BarcodeScannerTest, GateStartsOneDecodeAtATimeAndKeepsTheInterval)
{
    Scanner->SetScanBoxOnly(false);
    fw::TBitmap Empty;
    EXPECT_FALSE(Scanner->ScanFrame(nullptr));
    EXPECT_FALSE(Scanner->ScanFrame(&Empty));
    EXPECT_TRUE(Scanner->ScanFrame(CodeA.get())); // the first frame waits for nothing
    EXPECT_FALSE(Scanner->ScanFrame(CodeA.get())); // a decode runs: frames are dropped, not queued
    EXPECT_EQ(Pending.size(), 1u);
    RunPending();
    EXPECT_EQ(Scans, QStringList { QStringLiteral("first code") });

    Scanner->SetContinuousScan(true);
    Scanner->Resume();
    EXPECT_TRUE(Scanner->ScanFrame(CodeA.get())); // Resume opens the gate at once
    RunPending();
    fw::TClock::Advance(79);
    EXPECT_FALSE(Scanner->ScanFrame(CodeA.get())); // 79 of 80 ms since the last start
    fw::TClock::Advance(1);
    EXPECT_TRUE(Scanner->ScanFrame(CodeA.get()));
    RunPending();
}

TEST_F(BarcodeScannerTest, ResultsOfTasksStartedBeforeStopStartOrResumeAreDropped)
{
    Scanner->SetScanBoxOnly(false);
    Scanner->SetTryInverted(false);
    const struct {
        const char* Name;
        std::function<void(TQuarvelBarcodeScanner*)> Between;
    } Cases[] = {
        { "Stop", [](TQuarvelBarcodeScanner* S) { S->Stop(); } },
        { "Start", [](TQuarvelBarcodeScanner* S) { S->Start(); } },
        { "Resume", [](TQuarvelBarcodeScanner* S) { S->Resume(); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TClock::Advance(100);
        ASSERT_TRUE(Scanner->ScanFrame(CodeA.get()));
        C.Between(Scanner);
        RunPending();
        EXPECT_TRUE(Scans.isEmpty());
        EXPECT_FALSE(Scanner->Paused());
        fw::TClock::Advance(100);
        EXPECT_TRUE(Scanner->ScanFrame(CodeA.get())); // the dropped result still cleared the decoding flag
        Scanner->Stop();
        RunPending();
        Scanner->Resume();
    }
}

TEST_F(BarcodeScannerTest, AResultArrivingAfterTheScannerWasFreedTouchesNothing)
{
    Scanner->SetScanBoxOnly(false);
    ASSERT_TRUE(Scanner->ScanFrame(CodeA.get()));
    std::vector<std::function<void()>> Tasks;
    Tasks.swap(Pending);
    delete Scanner;
    Scanner = nullptr;
    for (auto& Task : Tasks)
        std::thread(std::move(Task)).join();
    fw::TThread::ProcessQueuedEvents(); // the token is dead: the freed scanner is never reached
    EXPECT_TRUE(Scans.isEmpty());
}

// Kept as designed: a camera restart without a serial change (here a facing change) leaves a
// running decode in the current generation, so its result is accepted.
TEST_F(BarcodeScannerTest, AResultFromBeforeAFacingRestartIsAccepted)
{
    Scanner->SetScanBoxOnly(false);
    Scanner->SetTryInverted(false);
    GoLive();
    ASSERT_TRUE(Scanner->ScanFrame(CodeA.get()));
    Scanner->SetFacing(TQuarvelCameraFacing::cfFront);
    EXPECT_EQ(Scanner->State(), TQuarvelCameraState::cmsStarting);
    RunPending();
    EXPECT_EQ(Scans, QStringList { QStringLiteral("first code") });
    EXPECT_TRUE(Scanner->Paused());
}

TEST_F(BarcodeScannerTest, AResultPausesUntilATapAndThenTheSameCodeCountsAgain)
{
    Scanner->SetScanBoxOnly(false);
    Scanner->SetTryInverted(false);
    GoLive();
    EXPECT_TRUE(Scanner->Scanning());
    ASSERT_TRUE(ScanAndDeliver(CodeA.get()));
    EXPECT_TRUE(Scanner->Paused());
    EXPECT_FALSE(Scanner->Scanning());
    EXPECT_EQ(Scanner->LastResult().Text, QStringLiteral("first code"));
    EXPECT_EQ(Beeps, 1);
    fw::TClock::Advance(100);
    EXPECT_FALSE(Scanner->ScanFrame(CodeB.get())); // paused: no frame is looked at

    // Away from the buttons (top corners) a tap resumes; the next frame is scanned at once.
    Scanner->Tap(160, 300);
    EXPECT_FALSE(Scanner->Paused());
    ASSERT_TRUE(ScanAndDeliver(CodeA.get()));
    EXPECT_EQ(Scans, (QStringList { QStringLiteral("first code"), QStringLiteral("first code") }));

    // A tap on a scanner that is not paused does nothing.
    Scanner->Resume();
    Scanner->Tap(160, 300);
    EXPECT_FALSE(Scanner->Paused());
    Scanner->SetBeep(false);
    ASSERT_TRUE(ScanAndDeliver(CodeB.get()));
    EXPECT_EQ(Beeps, 2); // no beep when Beep is off
}

TEST_F(BarcodeScannerTest, ContinuousScanReportsACodeHeldInViewOnce)
{
    Scanner->SetScanBoxOnly(false);
    Scanner->SetTryInverted(false);
    Scanner->SetContinuousScan(true);
    const auto Sight = [this](fw::TBitmap* Frame, double AfterMs) {
        fw::TClock::Advance(AfterMs);
        ASSERT_TRUE(ScanAndDeliver(Frame));
    };
    Sight(CodeA.get(), 0);
    Sight(CodeA.get(), 1500); // seen again within the delay
    Sight(CodeA.get(), 1500); // and again: each sighting restarts the delay
    EXPECT_EQ(Scans.size(), 1);
    Sight(CodeB.get(), 100); // another code at once
    Sight(CodeA.get(), 100);
    EXPECT_EQ(Scans.size(), 3);
    Sight(CodeA.get(), 2001); // away for longer than the delay
    EXPECT_EQ(Scans.size(), 4);
    EXPECT_FALSE(Scanner->Paused());
}

TEST_F(BarcodeScannerTest, CornersComeInViewCoordinatesMirroredWithThePicture)
{
    Scanner->SetTryInverted(false);
    const auto Still = TQuarvelBarcodeScanner::DecodeBitmap(CodeA.get(), { bfQRCode });
    ASSERT_TRUE(Still.Found);
    for (const TQuarvelCameraMirror Mirror : { TQuarvelCameraMirror::cmOff, TQuarvelCameraMirror::cmAuto }) {
        SCOPED_TRACE(int(Mirror));
        Scanner->SetMirror(Mirror);
        Scanner->Resume();
        fw::TClock::Advance(100);
        ASSERT_TRUE(ScanAndDeliver(CodeA.get()));
        const auto Mapping = TQuarvelScanMapping::Fill(640, 480, 320, 420, Mirror != TQuarvelCameraMirror::cmOff);
        for (int I = 0; I < 4; ++I) {
            const fw::TPointF Want = Mapping.FrameToView(Still.Corners[size_t(I)]);
            EXPECT_NEAR(Scanner->LastResult().Corners[size_t(I)].X, Want.X, 0.01);
            EXPECT_NEAR(Scanner->LastResult().Corners[size_t(I)].Y, Want.Y, 0.01);
        }
    }
    // The mirrored corner 0 lies right of the centre where the plain one lies left of it.
    EXPECT_GT(Scanner->LastResult().Corners[0].X, 160);
}

TEST_F(BarcodeScannerTest, ScanBoxIsWideForLinearFormatsOnly)
{
    const struct {
        TQuarvelBarcodeFormats Formats;
        TQuarvelScanBoxShape Shape;
        bool Wide;
    } Cases[] = {
        { TQuarvelBarcodeFormats::All(), TQuarvelScanBoxShape::sbsAuto, false },
        { { bfEAN13, bfCode128 }, TQuarvelScanBoxShape::sbsAuto, true },
        { { bfEAN13 }, TQuarvelScanBoxShape::sbsSquare, false },
        { { bfQRCode }, TQuarvelScanBoxShape::sbsWide, true },
    };
    for (const auto& C : Cases) {
        Scanner->SetFormats(C.Formats);
        Scanner->SetScanBoxShape(C.Shape);
        const fw::TRectF B = Scanner->ScanBox();
        if (C.Wide)
            EXPECT_LE(B.Height(), B.Width() / 2 + 1e-3);
        else
            EXPECT_FLOAT_EQ(B.Height(), B.Width());
    }
    Scanner->SetScanBoxSize(0.1f);
    EXPECT_FLOAT_EQ(Scanner->ScanBoxSize(), 0.3f);
    Scanner->SetScanBoxSize(2);
    EXPECT_FLOAT_EQ(Scanner->ScanBoxSize(), 1);
}

TEST_F(BarcodeScannerTest, FormatsStreamAsASetOfTheirNames)
{
    RegisterBarcodeScannerClasses();
    const struct {
        TQuarvelBarcodeFormats Formats;
        const char* Line; ///< the line written, nullptr for none
    } Written[] = {
        { TQuarvelBarcodeFormats::All(), nullptr },
        { { bfCode128, bfQRCode }, "  Formats = [bfQRCode, bfCode128]\n" },
        { { bfUPCA }, "  Formats = [bfUPCA]\n" },
        // Empty differs from the default, so it must be written and must not read back as all five.
        { {}, "  Formats = []\n" },
    };
    for (const auto& C : Written) {
        TQuarvelBarcodeScanner Stored(nullptr);
        Stored.SetName(QStringLiteral("Scan"));
        Stored.SetFormats(C.Formats);
        const QString Text = fw::WriteComponentText(&Stored);
        if (C.Line)
            EXPECT_TRUE(Text.contains(QString::fromLatin1(C.Line))) << Text.toStdString();
        else
            EXPECT_FALSE(Text.contains(QStringLiteral("Formats"))) << Text.toStdString();
        const std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
        auto* Read = qobject_cast<TQuarvelBarcodeScanner*>(Back.get());
        ASSERT_NE(Read, nullptr);
        EXPECT_EQ(Read->Formats().Bits, C.Formats.Bits) << Text.toStdString();
    }

    const struct {
        const char* Value;
        TQuarvelBarcodeFormats Formats;
        const char* Error; ///< nullptr when the value reads
    } Read[] = {
        { "[bfEAN8, bfQRCode]", { bfQRCode, bfEAN8 }, nullptr },
        { "[bfQRCode, bfPDF417]", {}, "Error reading Scan.Formats: Invalid property value on line 2" },
        { "[ifPNG]", {}, "Error reading Scan.Formats: Invalid property value on line 2" },
        { "bfQRCode", {}, "Error reading Scan.Formats: Invalid property value on line 2" },
    };
    for (const auto& C : Read) {
        const QString Text = QStringLiteral("object Scan: TQuarvelBarcodeScanner\n  Formats = %1\nend\n")
                                 .arg(QString::fromLatin1(C.Value));
        try {
            const std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
            auto* Scan = qobject_cast<TQuarvelBarcodeScanner*>(Back.get());
            ASSERT_NE(Scan, nullptr);
            EXPECT_EQ(C.Error, nullptr) << C.Value;
            EXPECT_EQ(Scan->Formats().Bits, C.Formats.Bits) << C.Value;
        } catch (const fw::EReadError& E) {
            EXPECT_EQ(E.Message(), QString::fromLatin1(C.Error ? C.Error : "")) << C.Value;
        }
    }
}

TEST_F(BarcodeScannerTest, ButtonsActOnlyWhenPressedAndReleasedOnTheSameOne)
{
    GoLive();
    const fw::TPointF Torch(320 - 22 - 14, 36);
    const fw::TPointF Switch(36, 36);
    ASSERT_TRUE(Scanner->Camera()->HasTorch());
    ASSERT_TRUE(Scanner->Camera()->CanSwitchCamera());
    Scanner->Press(Torch.X, Torch.Y, Switch.X, Switch.Y); // pressed on one, released on the other
    EXPECT_FALSE(Scanner->Torch());
    EXPECT_EQ(Scanner->Facing(), TQuarvelCameraFacing::cfBack);
    Scanner->Tap(Torch.X, Torch.Y);
    EXPECT_TRUE(Scanner->Torch());
    Scanner->Tap(Switch.X, Switch.Y);
    EXPECT_EQ(Scanner->Facing(), TQuarvelCameraFacing::cfFront);
}

TEST_F(BarcodeScannerTest, OverlayShowsOnlyWhileLiveOrDesigned)
{
    Scanner->SetBackgroundColor(0xFFFFFFFF);
    const auto ShadeCorner = [this] {
        std::unique_ptr<fw::TBitmap> Shot(Scanner->MakeScreenshot());
        return PixelAt(*Shot, 4, int32_t(Scanner->Height() / 2));
    };
    EXPECT_TRUE(Near(ShadeCorner(), 0xFFFFFFFF)); // stopped: the camera's placeholder only
    Scanner->SetDesigning(true);
    const fw::TAlphaColor Designed = ShadeCorner();
    EXPECT_LT(Designed & 0xFF, 0x90u); // darkened outside the box
    Scanner->SetDesigning(false);
    Scanner->Start();
    EXPECT_EQ(Scanner->State(), TQuarvelCameraState::cmsStarting);
    EXPECT_TRUE(Near(ShadeCorner(), 0xFFFFFFFF));
}

TEST_F(BarcodeScannerTest, AContinuousResultsHighlightFadesAndThePausedOneStays)
{
    Scanner->SetScanBoxOnly(false);
    Scanner->SetTryInverted(false);
    Scanner->SetShowScanLine(false); // nothing else moves over the symbol
    GoLive();
    const auto SymbolCentre = [this] {
        const TQuarvelBarcodeCorners& C = Scanner->LastResult().Corners;
        std::unique_ptr<fw::TBitmap> Shot(Scanner->MakeScreenshot());
        return PixelAt(*Shot, int32_t((C[0].X + C[2].X) / 2), int32_t((C[0].Y + C[2].Y) / 2));
    };
    Scanner->SetContinuousScan(true);
    ASSERT_TRUE(ScanAndDeliver(CodeA.get()));
    const fw::TAlphaColor Lit = SymbolCentre();
    fw::TClock::Advance(1000); // the animation timer ends the highlight after 900 ms
    const fw::TAlphaColor Faded = SymbolCentre();
    EXPECT_FALSE(Near(Lit, Faded, 3));

    Scanner->SetContinuousScan(false);
    ASSERT_TRUE(ScanAndDeliver(CodeB.get()));
    const fw::TAlphaColor Paused = SymbolCentre();
    fw::TClock::Advance(1000);
    EXPECT_EQ(SymbolCentre(), Paused); // a paused scanner keeps its highlight at full strength
    EXPECT_TRUE(Near(Paused, Lit, 3));
}

TEST_F(BarcodeScannerTest, StartWhileDesigningOpensNoDevice)
{
    Scanner->SetDesigning(true);
    Scanner->Start();
    EXPECT_TRUE(Scanner->Active());
    EXPECT_EQ(Source->OpenCount(), 0);
    EXPECT_FALSE(Scanner->Scanning());
}

// ---------------------------------------------------------------- still images

TEST(BarcodeScannerStill, DecodeBitmapReadsImagesOfOutsideEncoders)
{
    QTemporaryDir Dir;
    const struct {
        const char* Program;
        QStringList Arguments;
        const char* File;
        TQuarvelBarcodeFormat Format;
        const char* Text;
    } Cases[] = {
        { "qrencode", { "-s", "6", "-o" }, "qrencode.png", bfQRCode, "made by qrencode" },
        { "zint", { "--quietzones", "-b", "58", "--scale=4", "-o" }, "zint-qr.png", bfQRCode, "made by zint" },
        { "zint", { "--quietzones", "-b", "20", "--scale=2", "-o" }, "zint-128.png", bfCode128, "ZINT-128" },
        { "zint", { "--quietzones", "-b", "13", "--scale=2", "-o" }, "zint-ean13.png", bfEAN13, "4006381333931" },
        { "zint", { "--quietzones", "-b", "13", "--scale=2", "-o" }, "zint-ean8.png", bfEAN8, "96385074" },
        { "zint", { "--quietzones", "-b", "34", "--scale=2", "-o" }, "zint-upca.png", bfUPCA, "036000291452" },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.File);
        const QString Path = Dir.filePath(QLatin1String(C.File));
        QStringList Arguments = C.Arguments;
        Arguments << Path;
        QString Data = QLatin1String(C.Text);
        if (C.Format == bfEAN13 || C.Format == bfEAN8 || C.Format == bfUPCA)
            Data.chop(1); // zint appends the check digit
        if (QLatin1String(C.Program) == QLatin1String("zint"))
            Arguments << QStringLiteral("-d") << Data;
        else
            Arguments << Data;
        const TOracleRun Run = RunOracle(QLatin1String(C.Program), Arguments);
        if (!Run.Ran)
            GTEST_SKIP() << Run.Missing.toStdString();
        fw::TBitmap Image;
        ASSERT_TRUE(Image.LoadFromFile(Path));
        const TQuarvelBarcodeResult R = TQuarvelBarcodeScanner::DecodeBitmap(&Image, TQuarvelBarcodeFormats::All());
        EXPECT_TRUE(R.Found);
        EXPECT_EQ(R.Format, C.Format);
        EXPECT_EQ(R.Text, QLatin1String(C.Text));
    }
}

TEST(BarcodeScannerStill, LargeImagesAreHalvedAndCornersComeBackInImagePixels)
{
    const auto Frame = ScannerCodeFrame(QStringLiteral("a large still"), 4000, 3000, 24);
    const TQuarvelBarcodeResult R = TQuarvelBarcodeScanner::DecodeBitmap(Frame.get(), { bfQRCode });
    ASSERT_TRUE(R.Found);
    for (const fw::TPointF& P : R.Corners) {
        // The symbol sits in the middle of the image: corners near its centre, in full pixels.
        EXPECT_NEAR(P.X, 2000, 600);
        EXPECT_NEAR(P.Y, 1500, 600);
    }
    // White on black needs the inverted pass, which the still decoder asks for.
    fw::TBitmapData Data;
    const auto Small = ScannerCodeFrame(QStringLiteral("light on dark"), 400, 400);
    ASSERT_TRUE(Small->Map(fw::TMapAccess::ReadWrite, Data));
    for (int32_t Y = 0; Y < 400; ++Y)
        for (int32_t X = 0; X < 400; ++X)
            Data.SetPixel(X, Y, Data.GetPixel(X, Y) ^ 0x00FFFFFF);
    Small->Unmap(Data);
    const TQuarvelBarcodeResult Inverted = TQuarvelBarcodeScanner::DecodeBitmap(Small.get(), { bfQRCode });
    EXPECT_TRUE(Inverted.Found);
    EXPECT_EQ(Inverted.Text, QStringLiteral("light on dark"));
    fw::TBitmap Empty;
    EXPECT_FALSE(TQuarvelBarcodeScanner::DecodeBitmap(&Empty, TQuarvelBarcodeFormats::All()).Found);
    EXPECT_FALSE(TQuarvelBarcodeScanner::DecodeBitmap(nullptr, TQuarvelBarcodeFormats::All()).Found);
}

} // namespace
