// The barcodes page opened through the main form: the generator's symbologies, samples, logo and
// status, saving into the Documents folder (read back by zbar, ZXing, xmllint and rsvg-convert),
// reading the symbol without a camera, and the scanner on the fed camera source with its toasts.

#include "demo/Frame_Barcodes.h"
#include "demo/untSupport.h"

#include "camera/Quarvel.Barcode.h"
#include "camera/Quarvel.BarcodeScanner.Internal.h"
#include "camera/Quarvel.BarcodeScanner.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "framework/Camera.h"
#include "framework/SoundOutput.h"

#include "tests/camera/BarcodeOracles.h"
#include "tests/demo/DemoPageFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <thread>

using namespace Quarvel;

namespace {

// Stands in for the sound output so that a scanner beep during a test plays nothing.
class TBarcodesPageSilence : public fw::ISoundOutput {
public:
    void PlayWave(const QByteArray&) override { }
    void Stop() override { }
};

// Opens the barcodes page on a temporary home, a fed camera and a silent sound output. These are
// process-wide settings, so TearDown has to undo them or they would leak into later tests.
class BarcodesPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        // The page saves into HOME/Documents; a temporary home keeps the real one out of it.
        OldHome = qgetenv("HOME");
        // The old values are read before the first qputenv, since TearDown puts them back.
        OldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", Home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home.path() + QStringLiteral("/.config")).toUtf8());
        QDir(Home.path()).mkpath(QStringLiteral("Documents"));
        // The same source object goes to the device manager and stays in Source, which lets a test
        // feed frames or remove the devices later.
        Source = fw::TFedCameraSource::CreateDefault();
        fw::TCaptureDeviceManager::SetSource(Source);
        // Decodes run at once on a thread of their own, so a fed frame's result is back after
        // one round of the main-thread queue.
        SetScanTaskRunner([](std::function<void()> Task) { std::thread(std::move(Task)).join(); });
        fw::SetSoundOutput(std::make_unique<TBarcodesPageSilence>());
        // The base SetUp comes after the preparations above, so whatever it and Open create
        // already meets the temporary home, the fed camera and the silent output.
        TDemoPageTest::SetUp();
        Page = Open<TFR_Barcodes>(&TQuarvelDemoForm::actBarcodesExecute, "tiBarcodes");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the null Code and
        // Scanner are not used; TearDown still runs.
        ASSERT_TRUE(Page);
        Code = Part<TQuarvelBarcode>("bcMain");
        Scanner = Part<TQuarvelBarcodeScanner>("scnMain");
    }
    void TearDown() override
    {
        TDemoPageTest::TearDown();
        // Calls still queued run here, while the fed camera and the silent output are in place,
        // instead of during the next test.
        fw::TThread::ProcessQueuedEvents();
        SetScanTaskRunner({});
        fw::TCaptureDeviceManager::SetSource(nullptr);
        fw::SetSoundOutput(nullptr);
        qputenv("HOME", OldHome);
        // qgetenv gives an empty value for a variable that was not set; writing that back would
        // leave it set but empty, so it is removed instead.
        if (OldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", OldConfig);
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    QString Status() const { return Part<TQuarvelLabel>("lblGenStatus")->Text(); }
    QString ScanResult() const { return Part<TQuarvelLabel>("lblScanResult")->Text(); }
    // Empty both when there is no toast and when its message is blank; the continuous scan test
    // relies on the second case.
    static QString ToastText() { return CurrentDemoToast() ? CurrentDemoToast()->Message() : QString(); }
    QString Documents(const char* Name) const
    {
        return Home.filePath(QStringLiteral("Documents/") + QLatin1String(Name));
    }
    void SetEditText(const QString& Text) { Part<TQuarvelEdit>("edtBarcodeText")->SetText(Text); }
    // The fed camera shows the page's own symbol, as a user holding the screen to a camera would.
    void FeedSymbol()
    {
        // Drawn anew on each call, so a frame shows the symbol as it is now, including a text
        // changed since the last frame.
        const std::unique_ptr<fw::TBitmap> Symbol = Code->MakeBitmap(4);
        QImage Frame(640, 480, QImage::Format_ARGB32_Premultiplied);
        Frame.fill(Qt::white);
        QPainter Painter(&Frame);
        // Centred across the frame and 20 pixels above the middle: a 200 x 200 symbol would start
        // at (220, 120). The white fill leaves a light margin around it.
        Painter.drawImage((640 - Symbol->Width()) / 2, (480 - Symbol->Height()) / 2 - 20, Symbol->Image());
        // Painting has to end before the image is handed over, as a QPainter still active on it
        // would hold on to its pixels.
        Painter.end();
        Source->SetImages({ Frame });
        Source->Feed();
        fw::TThread::ProcessQueuedEvents();
        // A second round handles calls that the first one queued in turn.
        fw::TThread::ProcessQueuedEvents();
    }

    // The directory is deleted with the fixture object, which happens after TearDown has restored
    // HOME.
    QTemporaryDir Home;
    QByteArray OldHome;
    QByteArray OldConfig;
    std::shared_ptr<fw::TFedCameraSource> Source;
    TFR_Barcodes* Page = nullptr;
    TQuarvelBarcode* Code = nullptr;
    TQuarvelBarcodeScanner* Scanner = nullptr;
};

TEST_F(BarcodesPageTest, OpensWithTheSymbolsTextAndStatus)
{
    EXPECT_EQ(Part<TQuarvelEdit>("edtBarcodeText")->Text(), Code->Text());
    EXPECT_TRUE(Status().startsWith(QStringLiteral("QR code, version %1 (").arg(Code->QRVersion())))
        << Status().toStdString();
    EXPECT_TRUE(Status().contains(QStringLiteral(", error correction "))) << Status().toStdString();
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butScanStartStop")->Text(), QStringLiteral("Start scanning"));
    // Confirms that the page resolves its folder under the temporary HOME; the saving test depends
    // on this.
    EXPECT_EQ(Page->DocumentsFolder(), Home.filePath(QStringLiteral("Documents")));
}

TEST_F(BarcodesPageTest, SymbologyButtonsKeepASuitableTextOrTakeTheirSample)
{
    Click("butEAN13"); // a web address is no EAN-13
    EXPECT_EQ(Code->Symbology(), TQuarvelBarcodeSymbology::bsEAN13);
    // The sample has twelve digits and the encoder adds the check digit: 20 + 3 * 23 = 89, and 1
    // more makes 90, so the status shows 4006381333931.
    EXPECT_EQ(Part<TQuarvelEdit>("edtBarcodeText")->Text(), QStringLiteral("400638133393"));
    EXPECT_EQ(Status(), QStringLiteral("95 modules wide: 4006381333931"));
    EXPECT_EQ(Code->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-1 h-150px"));

    SetEditText(QStringLiteral("Plain ASCII 42"));
    Click("butCode128");
    EXPECT_EQ(Code->Text(), QStringLiteral("Plain ASCII 42"));
    // The accented letter is outside ASCII, so Code 128 drops this text for its sample, while the
    // plain one above was kept.
    SetEditText(QStringLiteral("caf\u00E9"));
    Click("butCode128");
    EXPECT_EQ(Code->Text(), QStringLiteral("QUARVEL-2026-000417"));

    // Show with a text the symbology refuses leaves the encoder's message in the status.
    Click("butEAN8");
    SetEditText(QStringLiteral("not digits"));
    // Unlike a symbology button, Show does not replace an unsuitable text with the sample.
    Click("butShowCode");
    EXPECT_FALSE(Code->IsValid());
    EXPECT_EQ(Status(), Code->ErrorMessage());

    Click("butQR");
    EXPECT_EQ(Code->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-1 h-240px"));
    Click("butDots");
    EXPECT_EQ(Code->ModuleShape(), TQuarvelQRModuleShape::qmsDots);
    // A shape button acts on QR codes; with a linear code selected it answers with a toast.
    Click("butUPCA");
    Click("butSquare");
    EXPECT_EQ(ToastText(), QStringLiteral("Module shapes apply to QR codes"));
}

TEST_F(BarcodesPageTest, TicketTurnsTheLogoOnAndTheSwitchTakesItOffAgain)
{
    auto* Logo = Part<TQuarvelAdvancedSwitch>("swLogo");
    Click("butTicket");
    EXPECT_TRUE(Logo->IsOn());
    EXPECT_EQ(Code->Symbology(), TQuarvelBarcodeSymbology::bsQRCode);
    EXPECT_EQ(Code->ModuleShape(), TQuarvelQRModuleShape::qmsRounded);
    // The logo hides some modules, so the ticket asks for the level that can restore about 30% of
    // the symbol. Switching the logo off goes back to medium.
    EXPECT_EQ(Code->ErrorLevel(), TQuarvelQRErrorLevel::qelHigh);
    EXPECT_FALSE(Code->Logo()->IsEmpty());
    EXPECT_TRUE(Status().endsWith(QStringLiteral("error correction H (30%)"))) << Status().toStdString();
    Logo->SetIsOn(false);
    EXPECT_EQ(Code->ErrorLevel(), TQuarvelQRErrorLevel::qelMedium);
    EXPECT_TRUE(Code->Logo()->IsEmpty());
}

TEST_F(BarcodesPageTest, ReadThisCodeNamesEachSymbology)
{
    const struct {
        const char* Button;
        const char* Toast;
    } Cases[] = {
        { "butQR", "QR Code: https://quarvel.example/" },
        { "butCode128", "Code 128: QUARVEL-2026-000417" },
        { "butEAN13", "EAN-13: 4006381333931" },
        { "butEAN8", "EAN-8: 96385074" },
        { "butUPCA", "UPC-A: 036000291452" },
    };
    for (const auto& C : Cases) {
        // A text that the linear codes refuse makes each button load its sample, so the expected
        // toasts do not depend on the case before. A QR code could hold this text, so its case
        // sets the address itself.
        SetEditText(QStringLiteral("\u00E9 suits none of the linear codes"));
        if (QLatin1String(C.Button) == QLatin1String("butQR"))
            SetEditText(QStringLiteral("https://quarvel.example/"));
        Click(C.Button);
        Click("butReadCode");
        EXPECT_EQ(ToastText(), QLatin1String(C.Toast));
        EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpBottomCenter);
    }
}

TEST_F(BarcodesPageTest, SavedFilesReadBackWithOutsideTools)
{
    Click("butSavePNG");
    const QString Png = Documents("Quarvel barcode.png");
    EXPECT_EQ(ToastText(), QStringLiteral("Saved ") + Png);
    Click("butSaveSVG");
    const QString Svg = Documents("Quarvel barcode.svg");
    EXPECT_EQ(ToastText(), QStringLiteral("Saved ") + Svg);
    EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsSuccess);

    // The toasts are checked before the outside tools run, so a missing tool skips the read-back
    // and the folder checks below, not those above.
    const TOracleRun Lint = RunOracle(QStringLiteral("xmllint"), { QStringLiteral("--noout"), Svg });
    if (!Lint.Ran)
        GTEST_SKIP() << Lint.Missing.toStdString();
    // The readers take pixel images, so the SVG is rendered to a PNG first.
    const QString Rendered = Home.filePath(QStringLiteral("rendered.png"));
    const TOracleRun Render = RasteriseSVGs({ Svg }, { Rendered });
    if (!Render.Ran)
        GTEST_SKIP() << Render.Missing.toStdString();
    const TDecodeResults Read = DecodeWithOutsideReaders({ Png, Rendered });
    if (!Read.Missing.isEmpty())
        GTEST_SKIP() << Read.Missing.toStdString();
    // One entry for the saved PNG and one for the rendered SVG; both have to read as the page's
    // own text.
    const QStringList Want(2, Code->Text());
    EXPECT_EQ(Read.ZBar, Want);
    EXPECT_EQ(Read.ZXing, Want);

    // Saving again overwrites; a folder that cannot be written gives a danger toast.
    QDir(Home.filePath(QStringLiteral("Documents"))).removeRecursively();
    Click("butSavePNG");
    EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsDanger);
    Click("butSaveSVG");
    EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsDanger);
    // The earlier file went with the folder, so finding one here would mean that saving had
    // recreated it.
    EXPECT_FALSE(QFileInfo::exists(Svg));
}

TEST_F(BarcodesPageTest, ScannerReportsCodesAndStopsWhenThePageIsLeft)
{
    Click("butScanStartStop");
    EXPECT_TRUE(Scanner->Active());
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butScanStartStop")->Text(), QStringLiteral("Stop scanning"));
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butScanStartStop")->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    FeedSymbol();
    ASSERT_EQ(Page->Scans(), 1);
    EXPECT_EQ(ScanResult(),
        QStringLiteral("1. QR Code: https://quarvel.example/ (version %1)").arg(Scanner->LastResult().QRVersion));
    EXPECT_EQ(ToastText(), QStringLiteral("https://quarvel.example/"));
    // With continuous scanning off, the scanner pauses after the first code; the switch below
    // makes it resume.
    EXPECT_TRUE(Scanner->Paused());

    // Continuous: the scanner resumes and each new code only updates the label.
    Part<TQuarvelAdvancedSwitch>("swContinuous")->SetIsOn(true);
    EXPECT_FALSE(Scanner->Paused());
    // Blanks the toast that is still current, so that any text found in it after the second code
    // must come from a new message.
    CurrentDemoToast()->SetMessage(QString());
    SetEditText(QStringLiteral("QUARVEL-CODE-2"));
    Click("butShowCode");
    // The manual clock moves 100 ms before each frame, as the scanner may not take a new code from
    // the first one. The loop stops at the second scan or after four frames.
    for (int Frame = 0; Frame < 4 && Page->Scans() < 2; ++Frame) {
        fw::TClock::Advance(100);
        FeedSymbol();
    }
    EXPECT_EQ(Page->Scans(), 2);
    EXPECT_TRUE(ScanResult().startsWith(QStringLiteral("2. QR Code: QUARVEL-CODE-2"))) << ScanResult().toStdString();
    EXPECT_TRUE(ToastText().isEmpty());

    Part<TQuarvelAdvancedSwitch>("swQROnly")->SetIsOn(true);
    EXPECT_EQ(Scanner->Formats(), (TQuarvelBarcodeFormats { bfQRCode }));
    Part<TQuarvelAdvancedSwitch>("swBeep")->SetIsOn(false);
    EXPECT_FALSE(Scanner->Beep());

    Form->actAboutExecute(nullptr); // leaving the page stops the scanner
    EXPECT_FALSE(Scanner->Active());
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butScanStartStop")->Text(), QStringLiteral("Start scanning"));
    // The page was already left by the action above, so this is a second stop in a row.
    Page->Deactivate(); // harmless when nothing runs
    EXPECT_FALSE(Scanner->Active());
}

TEST_F(BarcodesPageTest, WithoutACameraTheLabelPointsToReadThisCode)
{
    // The devices disappear after the page has opened, so it is the start button that has to find
    // and report the missing camera.
    Source->ClearDevices();
    Click("butScanStartStop");
    EXPECT_EQ(Scanner->State(), TQuarvelCameraState::cmsNoCamera);
    EXPECT_EQ(ScanResult(), QStringLiteral("No camera found. \"Read this code\" uses the same decoder without one."));
}

} // namespace
