#pragma once
// The live barcode scanner: an embedded camera fills the control; each accepted
// frame's scan-box region becomes a grey image on the main thread, one decode
// at a time runs on the thread pool, and the result comes back through the
// main-thread queue, where stale and repeated results are dropped. A good one
// is reported through OnScan, highlighted and beeped, and (unless scanning is
// continuous) pauses the scanner until a tap. The overlay (shade, scan box,
// scan line, buttons, texts) is painted after the camera. DecodeBitmap decodes
// still images synchronously.

#include "camera/Quarvel.BarcodeDecoder.h"
#include "camera/Quarvel.Camera.h"
#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"

#include "framework/Clock.h"
#include "framework/Controls.h"

#include <memory>

namespace fw {
class TBitmap;
class TCanvas;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace BarcodeScannerEnums {
Q_NAMESPACE

/// The scan box: square (QR Code), wide (linear codes) or chosen from the
/// formats (sbsAuto).
enum class TQuarvelScanBoxShape : uint8_t { sbsAuto, sbsSquare, sbsWide };
Q_ENUM_NS(TQuarvelScanBoxShape)

} // namespace BarcodeScannerEnums

using TQuarvelBarcodeScanEvent = fw::TEvent<void(fw::TObject* Sender, const TQuarvelBarcodeResult& AResult)>;

/// The liveness flag shared by the scanner and its running decode tasks: the
/// scanner kills it when it goes, and a result arriving later finds it dead.
class IScanToken {
public:
    virtual ~IScanToken() = default;
    virtual bool Alive() const = 0;
    virtual void Kill() = 0;
};

class TQuarvelBarcodeScanner : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "false")
    Q_PROPERTY(Quarvel::BarcodeDecoderEnums::TQuarvelBarcodeFormatFlags Formats READ Formats WRITE SetFormats)
    Q_CLASSINFO("default:Formats", "[bfQRCode, bfCode128, bfEAN13, bfEAN8, bfUPCA]")
    Q_PROPERTY(bool ContinuousScan READ ContinuousScan WRITE SetContinuousScan)
    Q_CLASSINFO("default:ContinuousScan", "false")
    Q_PROPERTY(int DuplicateDelay READ DuplicateDelay WRITE SetDuplicateDelay)
    Q_CLASSINFO("default:DuplicateDelay", "2000")
    Q_PROPERTY(int ScanInterval READ ScanInterval WRITE SetScanInterval)
    Q_CLASSINFO("default:ScanInterval", "80")
    Q_PROPERTY(Quarvel::BarcodeScannerEnums::TQuarvelScanBoxShape ScanBoxShape READ ScanBoxShape WRITE SetScanBoxShape)
    Q_CLASSINFO("default:ScanBoxShape", "sbsAuto")
    Q_PROPERTY(float ScanBoxSize READ ScanBoxSize WRITE SetScanBoxSize)
    Q_CLASSINFO("stored:ScanBoxSize", "IsScanBoxSizeStored")
    Q_CLASSINFO("default:ScanBoxSize", "nodefault")
    Q_PROPERTY(bool ScanBoxOnly READ ScanBoxOnly WRITE SetScanBoxOnly)
    Q_CLASSINFO("default:ScanBoxOnly", "true")
    Q_PROPERTY(bool TryInverted READ TryInverted WRITE SetTryInverted)
    Q_CLASSINFO("default:TryInverted", "true")
    Q_PROPERTY(bool Beep READ Beep WRITE SetBeep)
    Q_CLASSINFO("default:Beep", "true")
    Q_PROPERTY(bool Vibrate READ Vibrate WRITE SetVibrate)
    Q_CLASSINFO("default:Vibrate", "true")
    Q_PROPERTY(bool ShowScanLine READ ShowScanLine WRITE SetShowScanLine)
    Q_CLASSINFO("default:ShowScanLine", "true")
    Q_PROPERTY(bool HighlightResult READ HighlightResult WRITE SetHighlightResult)
    Q_CLASSINFO("default:HighlightResult", "true")
    Q_PROPERTY(bool ShowTorchButton READ ShowTorchButton WRITE SetShowTorchButton)
    Q_CLASSINFO("default:ShowTorchButton", "true")
    Q_PROPERTY(bool ShowSwitchButton READ ShowSwitchButton WRITE SetShowSwitchButton)
    Q_CLASSINFO("default:ShowSwitchButton", "true")
    Q_PROPERTY(bool ShowResultText READ ShowResultText WRITE SetShowResultText)
    Q_CLASSINFO("default:ShowResultText", "true")
    Q_PROPERTY(QString HintText READ HintText WRITE SetHintText)
    Q_CLASSINFO("default:HintText", "Point the camera at a code")
    Q_PROPERTY(QString ResumeText READ ResumeText WRITE SetResumeText)
    Q_CLASSINFO("default:ResumeText", "Tap to scan again")
    Q_PROPERTY(QString PlaceholderText READ PlaceholderText WRITE SetPlaceholderText)
    Q_CLASSINFO("default:PlaceholderText", "Camera off")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraFacing Facing READ Facing WRITE SetFacing)
    Q_CLASSINFO("default:Facing", "cfBack")
    Q_PROPERTY(bool Torch READ Torch WRITE SetTorch)
    Q_CLASSINFO("default:Torch", "false")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraMirror Mirror READ Mirror WRITE SetMirror)
    Q_CLASSINFO("default:Mirror", "cmAuto")
    Q_PROPERTY(fw::CameraEnums::TVideoCaptureQuality Quality READ Quality WRITE SetQuality)
    Q_CLASSINFO("default:Quality", "HighQuality")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FF000000")
    Q_PROPERTY(uint BoxColor READ BoxColor WRITE SetBoxColor)
    Q_CLASSINFO("default:BoxColor", "$FFFFFFFF")
    Q_PROPERTY(uint ShadeColor READ ShadeColor WRITE SetShadeColor)
    Q_CLASSINFO("default:ShadeColor", "$8C000000")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FFFFFFFF")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "0")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsSuccess")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF28A745")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelBarcodeScanEvent OnScan READ OnScan WRITE SetOnScan)
    Q_PROPERTY(fw::TNotifyEvent OnStateChange READ OnStateChange WRITE SetOnStateChange)
    Q_PROPERTY(fw::TNotifyEvent OnPermissionDenied READ OnPermissionDenied WRITE SetOnPermissionDenied)
    Q_PROPERTY(Quarvel::TQuarvelCameraErrorEvent OnCameraError READ OnCameraError WRITE SetOnCameraError)
public:
    explicit TQuarvelBarcodeScanner(fw::TComponent* AOwner);
    ~TQuarvelBarcodeScanner() override;

    /// Scanning switched on. By default false; true runs Start, false runs Stop.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// The symbologies looked for. By default all five; a change repaints (the
    /// box may change shape).
    TQuarvelBarcodeFormats Formats() const { return FFormats; }
    void SetFormats(TQuarvelBarcodeFormats Value);
    /// Keep scanning after a result instead of pausing. By default false.
    bool ContinuousScan() const { return FContinuousScan; }
    void SetContinuousScan(bool Value) { FContinuousScan = Value; }
    /// While continuous, the same code seen again within this many ms is not
    /// reported. By default 2000.
    int32_t DuplicateDelay() const { return FDuplicateDelay; }
    void SetDuplicateDelay(int32_t Value) { FDuplicateDelay = Value; }
    /// The least time in ms between the starts of two decodes. By default 80.
    int32_t ScanInterval() const { return FScanInterval; }
    void SetScanInterval(int32_t Value) { FScanInterval = Value; }
    /// By default sbsAuto: square when QR Code is looked for, else wide.
    TQuarvelScanBoxShape ScanBoxShape() const { return FScanBoxShape; }
    void SetScanBoxShape(TQuarvelScanBoxShape Value);
    /// The box's share of the view, 0.3 to 1. By default 0.7.
    float ScanBoxSize() const { return FScanBoxSize; }
    void SetScanBoxSize(float Value);
    Q_INVOKABLE bool IsScanBoxSizeStored() const;
    /// Decode only the region around the scan box. By default true.
    bool ScanBoxOnly() const { return FScanBoxOnly; }
    void SetScanBoxOnly(bool Value) { FScanBoxOnly = Value; }
    /// Invert every other scanned frame, for light codes on dark ground. By
    /// default true.
    bool TryInverted() const { return FTryInverted; }
    void SetTryInverted(bool Value) { FTryInverted = Value; }
    /// Beep on a result. By default true.
    bool Beep() const { return FBeep; }
    void SetBeep(bool Value) { FBeep = Value; }
    /// Ask the device to vibrate on a result (no vibrator on this target). By
    /// default true.
    bool Vibrate() const { return FVibrate; }
    void SetVibrate(bool Value) { FVibrate = Value; }
    /// The moving line in the scan box. By default true.
    bool ShowScanLine() const { return FShowScanLine; }
    void SetShowScanLine(bool Value);
    /// Outline the symbol found. By default true.
    bool HighlightResult() const { return FHighlightResult; }
    void SetHighlightResult(bool Value) { FHighlightResult = Value; }
    /// By default true; shown only while live with a torch.
    bool ShowTorchButton() const { return FShowTorchButton; }
    void SetShowTorchButton(bool Value);
    /// By default true; shown only while live with a front and a back camera.
    bool ShowSwitchButton() const { return FShowSwitchButton; }
    void SetShowSwitchButton(bool Value);
    /// The text of the last result while paused. By default true.
    bool ShowResultText() const { return FShowResultText; }
    void SetShowResultText(bool Value);
    /// Under the box while scanning. By default "Point the camera at a code".
    const QString& HintText() const { return FHintText; }
    void SetHintText(const QString& Value);
    /// Under the box while paused. By default "Tap to scan again".
    const QString& ResumeText() const { return FResumeText; }
    void SetResumeText(const QString& Value);
    /// The camera's text while it is off. By default "Camera off".
    QString PlaceholderText() const;
    void SetPlaceholderText(const QString& Value);
    /// The camera's. By default cfBack.
    TQuarvelCameraFacing Facing() const;
    void SetFacing(TQuarvelCameraFacing Value);
    /// The camera's torch. By default false.
    bool Torch() const;
    void SetTorch(bool Value);
    /// The camera's. By default cmAuto (mirrored).
    TQuarvelCameraMirror Mirror() const;
    void SetMirror(TQuarvelCameraMirror Value);
    /// The camera's. By default HighQuality.
    fw::TVideoCaptureQuality Quality() const;
    void SetQuality(fw::TVideoCaptureQuality Value);
    /// The camera's. By default black.
    fw::TAlphaColor BackgroundColor() const;
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// The corner marks. By default white.
    fw::TAlphaColor BoxColor() const { return FBoxColor; }
    void SetBoxColor(fw::TAlphaColor Value);
    /// Darkens everything outside the box. By default $8C000000.
    fw::TAlphaColor ShadeColor() const { return FShadeColor; }
    void SetShadeColor(fw::TAlphaColor Value);
    /// By default white.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// The camera's. By default 0.
    float CornerRadius() const;
    void SetCornerRadius(float Value);
    /// The scan line, the highlight and the marks of a result. By default
    /// bsSuccess.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    /// Used when AccentStyle is bsCustomColour. By default $FF28A745.
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// Resolves AccentStyle only; a change repaints.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// One accepted result, after the scanner's own state was updated.
    TQuarvelBarcodeScanEvent OnScan() const { return FOnScan; }
    void SetOnScan(const TQuarvelBarcodeScanEvent& Value) { FOnScan = Value; }
    /// The camera changed its state.
    fw::TNotifyEvent OnStateChange() const { return FOnStateChange; }
    void SetOnStateChange(const fw::TNotifyEvent& Value) { FOnStateChange = Value; }
    fw::TNotifyEvent OnPermissionDenied() const { return FOnPermissionDenied; }
    void SetOnPermissionDenied(const fw::TNotifyEvent& Value) { FOnPermissionDenied = Value; }
    TQuarvelCameraErrorEvent OnCameraError() const { return FOnCameraError; }
    void SetOnCameraError(const TQuarvelCameraErrorEvent& Value) { FOnCameraError = Value; }

    /// The embedded camera.
    TQuarvelCamera* Camera() const { return FCamera; }
    TQuarvelCameraState State() const;
    /// Active, not paused and the camera live.
    bool Scanning() const;
    /// A result was taken and scanning waits for Resume.
    bool Paused() const { return FPaused; }
    /// The last accepted result, its corners in view coordinates.
    const TQuarvelBarcodeResult& LastResult() const { return FLastResult; }

    void Start();
    void Stop();
    /// Scans again after a pause; the same code may be reported again at once.
    void Resume();
    /// Examines one frame, shown as the camera shows its frames; true when a
    /// decode started.
    bool ScanFrame(fw::TBitmap* AFrame);
    /// The scan box in view coordinates.
    fw::TRectF ScanBox() const;
    /// Decodes a still image on the calling thread; corners in the image's
    /// pixels.
    static TQuarvelBarcodeResult DecodeBitmap(fw::TBitmap* ABitmap, TQuarvelBarcodeFormats AFormats);

protected:
    virtual void DoScan(const TQuarvelBarcodeResult& AResult);
    void Loaded() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;
    void AfterPaint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;
    fw::TSizeF GetDefaultSize() const override { return { 320, 420 }; }

private:
    enum class TPressed : uint8_t { None, Torch, Switch, Resume };
    struct TScanJob;

    bool IsDesigning() const;
    bool IsDestroying() const;
    bool IsLoading() const;
    void Changed();
    void CameraFrameReady(fw::TObject* Sender, fw::TBitmap* Frame);
    void CameraStateChanged(fw::TObject* Sender);
    void CameraPermissionDenied(fw::TObject* Sender);
    void CameraError(fw::TObject* Sender, const QString& ErrorMessage);
    void StyleControllerChanged(fw::TObject* Sender);
    static void DeliverScanResult(const std::shared_ptr<TScanJob>& Job);
    void HandleScanResult(const TQuarvelBarcodeResult& R, const TScanJob& Job);
    void UpdateAnimTimer();
    void AnimTimerTick(fw::TObject* Sender);
    bool IsMirrored() const;
    TQuarvelScanBoxShape EffectiveBoxShape() const;
    fw::TAlphaColor EffectiveAccentColor() const;

    // The overlay.
    void PaintOverlay(fw::TCanvas* Canvas);
    void DrawCornerMarks(fw::TCanvas* Canvas, const fw::TRectF& B);
    void DrawScanLine(fw::TCanvas* Canvas, const fw::TRectF& B);
    void DrawHighlight(fw::TCanvas* Canvas);
    void DrawScanTexts(fw::TCanvas* Canvas, const fw::TRectF& B);
    void DrawButtons(fw::TCanvas* Canvas);
    fw::TPointF ButtonCenter(TPressed Button) const;
    bool TorchButtonVisible() const;
    bool SwitchButtonVisible() const;
    TPressed HitTestButton(float X, float Y) const;

    TQuarvelCamera* FCamera = nullptr;
    bool FActive = false;
    TQuarvelBarcodeFormats FFormats = TQuarvelBarcodeFormats::All();
    bool FContinuousScan = false;
    int32_t FDuplicateDelay = 2000;
    int32_t FScanInterval = 80;
    TQuarvelScanBoxShape FScanBoxShape = TQuarvelScanBoxShape::sbsAuto;
    float FScanBoxSize = 0.7f;
    bool FScanBoxOnly = true;
    bool FTryInverted = true;
    bool FBeep = true;
    bool FVibrate = true;
    bool FShowScanLine = true;
    bool FHighlightResult = true;
    bool FShowTorchButton = true;
    bool FShowSwitchButton = true;
    bool FShowResultText = true;
    QString FHintText = QStringLiteral("Point the camera at a code");
    QString FResumeText = QStringLiteral("Tap to scan again");
    fw::TAlphaColor FBoxColor = 0xFFFFFFFF;
    fw::TAlphaColor FShadeColor = 0x8C000000;
    fw::TAlphaColor FTextColor = 0xFFFFFFFF;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsSuccess;
    fw::TAlphaColor FAccentColor = 0xFF28A745;
    TQuarvelStyleController* FStyleController = nullptr;
    TQuarvelBarcodeScanEvent FOnScan;
    fw::TNotifyEvent FOnStateChange;
    fw::TNotifyEvent FOnPermissionDenied;
    TQuarvelCameraErrorEvent FOnCameraError;

    std::shared_ptr<IScanToken> FToken;
    bool FDecoding = false;
    int32_t FSerial = 0;
    bool FOddFrame = false;
    bool FPaused = false;
    fw::TStopwatch FIntervalWatch;
    fw::TStopwatch FLastWatch;
    fw::TStopwatch FAnimWatch;
    fw::TStopwatch FHighlightWatch;
    QString FLastText;
    TQuarvelBarcodeResult FLastResult;
    TQuarvelBarcodeCorners FHighlight {};
    bool FHighlightOn = false;
    std::unique_ptr<fw::TTimer> FAnimTimer;
    TPressed FPressed = TPressed::None;
};

void RegisterBarcodeScannerClasses();

} // namespace Quarvel
