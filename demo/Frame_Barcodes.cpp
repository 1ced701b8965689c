/*
 * Drives a page with two halves that share no data: a generator built around one barcode control,
 * and a live camera scanner. The generator's text and symbology changes go through ApplyCode,
 * which updates the control, its size classes, the text box and the status line together; saving
 * and reading back then work from that control. On the scanner side, the scanner's own state
 * decides what the start button shows, and its events fill the result label. Initialise has to run
 * before the logo handlers, because the logo bitmap is null until then.
 */
#include "demo/Frame_Barcodes.h"

#include "demo/FrameParts.h"
#include "demo/untSupport.h"

#include "camera/Quarvel.Barcode.h"
#include "camera/Quarvel.BarcodeScanner.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"

#include <QDir>
#include <QStandardPaths>

#include <array>
#include <exception>

using namespace Quarvel;

namespace {

// In the order of TQuarvelBarcodeSymbology: the button of each, and the sample it falls back to
// when the typed text does not suit it (the encoders append the check digits).
struct TBarcodeSample {
    // Compared with the name of the clicked button in butSymbologyClick, so it must equal the
    // component name in the stored form.
    const char* Button;
    const char* Text;
};
// An entry's index is cast straight to the symbology, so entries can't be reordered on their own.
// The numeric samples are one digit short: 9638507 has seven digits, and its EAN-8 check digit 4
// makes the eighth.
constexpr std::array<TBarcodeSample, 5> BarcodeSamples { { { "butQR", "https://quarvel.example/" },
    { "butCode128", "QUARVEL-2026-000417" }, { "butEAN13", "400638133393" }, { "butEAN8", "9638507" },
    { "butUPCA", "03600029145" } } };

const char* const BarcodeTicketAddress = "https://quarvel.example/tickets/QV-2026-000417";

// Indexed by TQuarvelQRErrorLevel.
constexpr std::array<const char*, 4> BarcodeLevelNames { "L (7%)", "M (15%)", "Q (25%)", "H (30%)" };

const char* const BarcodeQRClasses = "col-12 m-1 h-240px";
const char* const BarcodeLinearClasses = "col-12 m-1 h-150px";

QString BarcodeSenderName(fw::TObject* Sender)
{
    // A null sender or one that is no component gives an empty name, which matches no button. The
    // callers then take their defaults: QR code for the symbology, square for the module shape.
    const auto* Component = dynamic_cast<fw::TComponent*>(Sender);
    return Component ? Component->Name() : QString();
}

void BarcodeToast(const QString& Message, TToastStyle Style, TToastIconType Icon)
{
    ShowDemoToast(Message, Style, Icon, TToastPosition::tpBottomCenter);
}

} // namespace

TFR_Barcodes::TFR_Barcodes(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    // StoredPart throws when a part is missing or of another type, so these pointers are not null
    // once the constructor has finished. The frame never deletes them.
    FCode = StoredPart<TQuarvelBarcode>(this, "bcMain");
    FText = StoredPart<TQuarvelEdit>(this, "edtBarcodeText");
    FGenStatus = StoredPart<TQuarvelLabel>(this, "lblGenStatus");
    FLogoSwitch = StoredPart<TQuarvelAdvancedSwitch>(this, "swLogo");
    FScanner = StoredPart<TQuarvelBarcodeScanner>(this, "scnMain");
    FScanButton = StoredPart<TQuarvelAdvancedButton>(this, "butScanStartStop");
    FScanResult = StoredPart<TQuarvelLabel>(this, "lblScanResult");
}

// Defined here because the header only forward-declares TBitmap, and the unique_ptr holding the
// logo needs the complete type to destroy it.
TFR_Barcodes::~TFR_Barcodes() = default;

QString TFR_Barcodes::DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TFR_Barcodes::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    FLogo = MakeLogo();
    // The box starts with the text the stored form gave the barcode, so both agree before anything
    // is typed.
    FText->SetText(FCode->Text());
    UpdateGeneratorStatus();
    UpdateScanButton();
}

void TFR_Barcodes::Deactivate()
{
    if (FScanner->Active())
        FScanner->Stop();
    UpdateScanButton();
}

std::unique_ptr<fw::TBitmap> TFR_Barcodes::MakeLogo() const
{
    auto Logo = std::make_unique<fw::TBitmap>(128, 128);
    // Zero is fully transparent, so the corners outside the circle stay clear when the logo lies
    // on a symbol.
    Logo->Clear(0);
    fw::TCanvas* C = Logo->Canvas();
    // If drawing can't start, the caller still gets a bitmap, only an empty one, and never a null
    // pointer.
    if (!C->BeginScene())
        return Logo;
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(0xFF1565C0);
    C->FillEllipse(fw::TRectF(0, 0, 128, 128), 1);
    C->Fill()->SetColor(0xFFFFFFFF);
    C->Font()->SetSize(80);
    C->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
    C->FillText(
        fw::TRectF(0, 0, 128, 128), QStringLiteral("Q"), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    C->EndScene();
    return Logo;
}

void TFR_Barcodes::ApplyCode(int32_t ASymbology, const QString& AText)
{
    // The number is cast without a range check, so callers must pass the value of an existing
    // symbology.
    const auto Symbology = TQuarvelBarcodeSymbology(ASymbology);
    FCode->SetSymbology(Symbology);
    FCode->SetText(AText);
    FCode->QuarvelCSS()->SetCSSClasses(
        QLatin1String(Symbology == TQuarvelBarcodeSymbology::bsQRCode ? BarcodeQRClasses : BarcodeLinearClasses));
    FText->SetText(AText);
    // Comes last because the status is read back from the control, which by now holds the new
    // symbology and text.
    UpdateGeneratorStatus();
}

void TFR_Barcodes::UpdateGeneratorStatus()
{
    if (!FCode->IsValid()) {
        FGenStatus->SetText(FCode->ErrorMessage());
        return;
    }
    if (FCode->Symbology() == TQuarvelBarcodeSymbology::bsQRCode) {
        const int32_t Modules = FCode->ModuleCount();
        // A QR code is square, so one module count serves as both width and height. A version 3
        // symbol at medium level reads "QR code, version 3 (29 x 29 modules), error correction M
        // (15%)". The level comes from the encoded matrix and indexes BarcodeLevelNames.
        FGenStatus->SetText(QStringLiteral("QR code, version %1 (%2 x %3 modules), error correction %4")
                                .arg(FCode->QRVersion())
                                .arg(Modules)
                                .arg(Modules)
                                .arg(QLatin1String(BarcodeLevelNames[size_t(FCode->QRMatrix().ErrorLevel)])));
        return;
    }
    // The encoded text is inserted last, so a "%1" inside it is shown as it stands and not taken
    // for a placeholder.
    FGenStatus->SetText(QStringLiteral("%1 modules wide: %2").arg(FCode->ModuleCount()).arg(FCode->LinearCode().Text));
}

void TFR_Barcodes::UpdateScanButton()
{
    const bool Running = FScanner->Active();
    FScanButton->SetText(Running ? QStringLiteral("Stop scanning") : QStringLiteral("Start scanning"));
    FScanButton->SetButtonStyle(Running ? TQuarvelButtonStyle::bsDanger : TQuarvelButtonStyle::bsPrimary);
}

// ---------------------------------------------------------------- the generator

void TFR_Barcodes::butShowCodeClick(fw::TObject*)
{
    // Keeps the current symbology and applies the typed text even when it doesn't suit it; the
    // status line then shows the encoder's message. Only butSymbologyClick swaps in a sample.
    ApplyCode(int32_t(FCode->Symbology()), FText->Text());
}

void TFR_Barcodes::butSymbologyClick(fw::TObject* Sender)
{
    const QString Name = BarcodeSenderName(Sender);
    int32_t Symbology = 0;
    for (size_t I = 0; I < BarcodeSamples.size(); ++I)
        if (Name == QLatin1String(BarcodeSamples[I].Button))
            Symbology = int32_t(I);
    QString Text = FText->Text();
    {
        // A control of its own tries the text, so the page's symbol is not re-encoded twice.
        TQuarvelBarcode Trial(nullptr);
        Trial.SetSymbology(TQuarvelBarcodeSymbology(Symbology));
        Trial.SetText(Text);
        // Text that suits the new symbology is kept. If letters are in the box when EAN-13 is
        // chosen and the trial rejects them, 400638133393 takes their place.
        if (!Trial.IsValid())
            Text = QLatin1String(BarcodeSamples[size_t(Symbology)].Text);
    }
    ApplyCode(Symbology, Text);
}

void TFR_Barcodes::butTicketClick(fw::TObject*)
{
    // The logo hides modules in the middle of the symbol, so the highest error correction level is
    // set with it to keep the code readable.
    FCode->SetErrorLevel(TQuarvelQRErrorLevel::qelHigh);
    FCode->SetModuleShape(TQuarvelQRModuleShape::qmsRounded);
    FCode->SetLogo(FLogo.get());
    // Brings the switch in line with the logo just set. Should this call swLogoSwitch, that
    // handler sets the same logo and level again, so the result is unchanged.
    FLogoSwitch->SetIsOn(true);
    ApplyCode(int32_t(TQuarvelBarcodeSymbology::bsQRCode), QLatin1String(BarcodeTicketAddress));
}

void TFR_Barcodes::butShapeClick(fw::TObject* Sender)
{
    const QString Name = BarcodeSenderName(Sender);
    if (Name == QLatin1String("butRounded"))
        FCode->SetModuleShape(TQuarvelQRModuleShape::qmsRounded);
    else if (Name == QLatin1String("butDots"))
        FCode->SetModuleShape(TQuarvelQRModuleShape::qmsDots);
    else
        FCode->SetModuleShape(TQuarvelQRModuleShape::qmsSquare);
    // The shape is stored on the control even for a linear code; the toast merely explains why
    // nothing seems to change.
    if (FCode->Symbology() != TQuarvelBarcodeSymbology::bsQRCode)
        BarcodeToast(QStringLiteral("Module shapes apply to QR codes"), TToastStyle::tsInfo, TToastIconType::itInfo);
}

void TFR_Barcodes::swLogoSwitch(fw::TObject*, bool IsOn)
{
    if (IsOn) {
        FCode->SetLogo(FLogo.get());
        FCode->SetErrorLevel(TQuarvelQRErrorLevel::qelHigh);
    } else {
        // Switching off hands over an empty bitmap rather than a null pointer, and the error level
        // goes to medium, whatever it was before the logo came on.
        fw::TBitmap Nothing;
        FCode->SetLogo(&Nothing);
        FCode->SetErrorLevel(TQuarvelQRErrorLevel::qelMedium);
    }
    UpdateGeneratorStatus();
}

void TFR_Barcodes::butSaveSVGClick(fw::TObject*)
{
    if (!FCode->IsValid())
        return;
    const QString Path = QDir(DocumentsFolder()).filePath(QStringLiteral("Quarvel barcode.svg"));
    try {
        FCode->SaveToSVG(Path, 4);
        BarcodeToast(QStringLiteral("Saved ") + Path, TToastStyle::tsSuccess, TToastIconType::itSuccess);
    } catch (const std::exception& E) {
        BarcodeToast(QString::fromUtf8(E.what()), TToastStyle::tsDanger, TToastIconType::itError);
    }
}

void TFR_Barcodes::butSavePNGClick(fw::TObject*)
{
    if (!FCode->IsValid())
        return;
    const QString Path = QDir(DocumentsFolder()).filePath(QStringLiteral("Quarvel barcode.png"));
    try {
        const std::unique_ptr<fw::TBitmap> Bitmap = FCode->MakeBitmap(10);
        // SaveToFile reports failure by its return value, so it is turned into an exception here.
        // A failed write and an error while rendering then reach the same toast.
        if (!Bitmap->SaveToFile(Path))
            throw fw::EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(QDir::toNativeSeparators(Path)));
        BarcodeToast(QStringLiteral("Saved ") + Path, TToastStyle::tsSuccess, TToastIconType::itSuccess);
    } catch (const std::exception& E) {
        BarcodeToast(QString::fromUtf8(E.what()), TToastStyle::tsDanger, TToastIconType::itError);
    }
}

void TFR_Barcodes::butReadCodeClick(fw::TObject*)
{
    if (!FCode->IsValid())
        return;
    TQuarvelBarcodeResult Result;
    {
        const std::unique_ptr<fw::TBitmap> Bitmap = FCode->MakeBitmap(4);
        // Decodes with all formats, whatever swQROnlySwitch has set on the scanner. The block
        // frees the bitmap before the toast is shown.
        Result = TQuarvelBarcodeScanner::DecodeBitmap(Bitmap.get(), TQuarvelBarcodeFormats::All());
    }
    if (Result.Found)
        BarcodeToast(Result.FormatName() + QStringLiteral(": ") + Result.Text, TToastStyle::tsSuccess,
            TToastIconType::itSuccess);
    else
        BarcodeToast(QStringLiteral("No code found"), TToastStyle::tsWarning, TToastIconType::itWarning);
}

// ---------------------------------------------------------------- the scanner

void TFR_Barcodes::butScanStartStopClick(fw::TObject*)
{
    if (FScanner->Active())
        FScanner->Stop();
    else
        FScanner->Start();
    UpdateScanButton();
}

void TFR_Barcodes::scnMainScan(fw::TObject*, const TQuarvelBarcodeResult& AResult)
{
    ++FScans;
    // The two-string arg call fills both places in one pass, so a scanned text holding "%3" is not
    // expanded. The count includes repeated reports of the same code.
    QString Line = QStringLiteral("%1. %2: %3").arg(FScans).arg(AResult.FormatName(), AResult.Text);
    if (AResult.Format == bfQRCode)
        Line += QStringLiteral(" (version %1)").arg(AResult.QRVersion);
    FScanResult->SetText(Line);
    // In continuous mode codes can follow one another quickly, so only the label changes; a toast
    // is kept for single scans.
    if (!FScanner->ContinuousScan())
        BarcodeToast(AResult.Text, TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_Barcodes::scnMainStateChange(fw::TObject*)
{
    // Only these two states write to the label. In the others the last scan result stays readable
    // and just the button is refreshed.
    if (FScanner->State() == TQuarvelCameraState::cmsNoCamera)
        FScanResult->SetText(QStringLiteral("No camera found. \"Read this code\" uses the same decoder without one."));
    else if (FScanner->State() == TQuarvelCameraState::cmsError)
        FScanResult->SetText(QStringLiteral("The camera could not start: ") + FScanner->Camera()->ErrorMessage());
    UpdateScanButton();
}

void TFR_Barcodes::scnMainPermissionDenied(fw::TObject*)
{
    BarcodeToast(QStringLiteral("Allow camera access in Settings to scan codes"), TToastStyle::tsWarning,
        TToastIconType::itWarning);
    UpdateScanButton();
}

void TFR_Barcodes::swContinuousSwitch(fw::TObject*, bool IsOn)
{
    FScanner->SetContinuousScan(IsOn);
    // Turning continuous scanning on also wakes a paused scanner, which would otherwise stay
    // paused. Turning it off does not pause a running one.
    if (IsOn && FScanner->Paused())
        FScanner->Resume();
}

void TFR_Barcodes::swBeepSwitch(fw::TObject*, bool IsOn)
{
    FScanner->SetBeep(IsOn);
}

void TFR_Barcodes::swVibrateSwitch(fw::TObject*, bool IsOn)
{
    FScanner->SetVibrate(IsOn);
}

void TFR_Barcodes::swQROnlySwitch(fw::TObject*, bool IsOn)
{
    FScanner->SetFormats(IsOn ? TQuarvelBarcodeFormats { bfQRCode } : TQuarvelBarcodeFormats::All());
}

#include "moc_Frame_Barcodes.cpp"
