#pragma once
// The barcodes page: a generator on the left encodes a typed text as QR Code, Code 128, EAN-13,
// EAN-8 or UPC-A, switches module shapes and a centre logo, saves the symbol as SVG or PNG in the
// Documents folder and reads it back without a camera; on the right a live scanner reports the
// codes it sees. The stored form is demo/Frame_Barcodes.fmx.

#include "framework/Forms.h"

#include <cstdint>
#include <memory>

namespace fw {
class TBitmap;
} // namespace fw

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelAdvancedSwitch;
class TQuarvelBarcode;
class TQuarvelBarcodeScanner;
class TQuarvelEdit;
class TQuarvelLabel;
struct TQuarvelBarcodeResult;
} // namespace Quarvel

class TFR_Barcodes : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Barcodes(fw::TComponent* AOwner);
    ~TFR_Barcodes() override;

    /// Makes the logo and fills the generator's status and the scan button, on the first visit.
    Q_INVOKABLE void Initialise();
    /// Stops the scanner when it runs; harmless when it does not.
    Q_INVOKABLE void Deactivate();

    Q_INVOKABLE void butShowCodeClick(fw::TObject* Sender);
    Q_INVOKABLE void butSymbologyClick(fw::TObject* Sender);
    Q_INVOKABLE void butTicketClick(fw::TObject* Sender);
    Q_INVOKABLE void butShapeClick(fw::TObject* Sender);
    Q_INVOKABLE void swLogoSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void butSaveSVGClick(fw::TObject* Sender);
    Q_INVOKABLE void butSavePNGClick(fw::TObject* Sender);
    Q_INVOKABLE void butReadCodeClick(fw::TObject* Sender);
    Q_INVOKABLE void butScanStartStopClick(fw::TObject* Sender);
    Q_INVOKABLE void scnMainScan(fw::TObject* Sender, const Quarvel::TQuarvelBarcodeResult& AResult);
    Q_INVOKABLE void scnMainStateChange(fw::TObject* Sender);
    Q_INVOKABLE void scnMainPermissionDenied(fw::TObject* Sender);
    Q_INVOKABLE void swContinuousSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swBeepSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swVibrateSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swQROnlySwitch(fw::TObject* Sender, bool IsOn);

    /// Scans reported since the frame was made.
    int32_t Scans() const { return FScans; }
    /// The user's Documents folder, where the page saves its symbols.
    static QString DocumentsFolder();

private:
    std::unique_ptr<fw::TBitmap> MakeLogo() const;
    void ApplyCode(int32_t ASymbology, const QString& AText);
    void UpdateGeneratorStatus();
    void UpdateScanButton();

    bool FInitialised = false;
    std::unique_ptr<fw::TBitmap> FLogo;
    int32_t FScans = 0;

    Quarvel::TQuarvelBarcode* FCode = nullptr;
    Quarvel::TQuarvelEdit* FText = nullptr;
    Quarvel::TQuarvelLabel* FGenStatus = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FLogoSwitch = nullptr;
    Quarvel::TQuarvelBarcodeScanner* FScanner = nullptr;
    Quarvel::TQuarvelAdvancedButton* FScanButton = nullptr;
    Quarvel::TQuarvelLabel* FScanResult = nullptr;
};
