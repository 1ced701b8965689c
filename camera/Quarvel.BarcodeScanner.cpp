// The live barcode scanner: construction, properties, the camera it embeds,
// starting, stopping and resuming. The frame gate and the decode round trip are
// in .Scan.cpp, the overlay in .Overlay.cpp.

#include "camera/Quarvel.BarcodeScanner.h"
#include "camera/Quarvel.BarcodeScanner.Internal.h"

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <atomic>

namespace Quarvel {

namespace {

// Holds the scanner's run state and settings around an embedded camera that supplies the picture.
// Start, Stop and Resume change FActive, FPaused and FHighlightOn and raise FSerial, by which
// results of earlier decodes are recognised and dropped. The camera reports back through handlers:
// frames pass to ScanFrame while Scanning() holds, and state changes refresh the timer and overlay
// before the application hears of them. Camera settings are forwarded, with fallbacks once FCamera
// is gone; the scanner's own settings are stored here and cause a repaint. Camera calls can run
// application code, so Start and Stop check that the scanner still exists afterwards.
constexpr uint32_t ScannerAnimInterval = 33;
constexpr float ScannerDefaultBoxSize = 0.7f;

// Shared by the scanner and its running decode tasks. The flag is written and
// read on the main thread only; the reference count, which the pool thread
// shares, is the shared pointer's own.
class TScanToken final : public IScanToken {
public:
    bool Alive() const override { return FAlive.load(std::memory_order_acquire); }
    // One way: nothing sets the flag back, so a result that arrives at any later time still finds
    // the token dead.
    void Kill() override { FAlive.store(false, std::memory_order_release); }

private:
    std::atomic<bool> FAlive { true };
};

} // namespace

// FIntervalWatch is created without being started, and ScanFrame applies the scan interval only to
// a running watch, so the first frame is taken at once. The other watches run from the beginning
// because their elapsed time is read directly.
TQuarvelBarcodeScanner::TQuarvelBarcodeScanner(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FToken(std::make_shared<TScanToken>())
    , FIntervalWatch(fw::TStopwatch::Create())
    , FLastWatch(fw::TStopwatch::StartNew())
    , FAnimWatch(fw::TStopwatch::StartNew())
    , FHighlightWatch(fw::TStopwatch::StartNew())
    , FAnimTimer(std::make_unique<fw::TTimer>(nullptr))
{
    HearRemovalsOnly();
    // The scanner is the camera's owner and keeps a plain pointer to it, which Notification clears
    // if the camera is removed first.
    FCamera = new TQuarvelCamera(this);
    FCamera->SetStored(false);
    FCamera->SetLocked(true);
    // Pointer events must reach the scanner itself, which does the hit testing for the painted
    // buttons.
    FCamera->SetHitTest(false);
    FCamera->SetAlign(fw::TAlignLayout::Contents);
    // The overlay brings its own buttons and scan box, so the camera's controls and guide are
    // turned off.
    FCamera->SetShowControls(false);
    FCamera->SetGuide(TQuarvelCameraGuide::cgNone);
    // ScanFrame and HandleScanResult convert between frame and view with
    // TQuarvelScanMapping::Fill. Another scale mode here would shift both the decoded region and
    // the highlight away from the picture.
    FCamera->SetScaleMode(TQuarvelCameraScaleMode::csmFill);
    FCamera->SetCornerRadius(0);
    FCamera->SetOnFrameReady(TQuarvelCameraFrameEvent(this, &TQuarvelBarcodeScanner::CameraFrameReady));
    FCamera->SetOnStateChange(fw::TNotifyEvent(this, &TQuarvelBarcodeScanner::CameraStateChanged));
    FCamera->SetOnPermissionDenied(fw::TNotifyEvent(this, &TQuarvelBarcodeScanner::CameraPermissionDenied));
    FCamera->SetOnCameraError(TQuarvelCameraErrorEvent(this, &TQuarvelBarcodeScanner::CameraError));
    FCamera->SetParent(this);
    // Stays off until UpdateAnimTimer finds something that moves.
    FAnimTimer->SetEnabled(false);
    // 33 ms gives about 30 repaints a second.
    FAnimTimer->SetInterval(ScannerAnimInterval);
    FAnimTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelBarcodeScanner::AnimTimerTick));
    SetClipChildren(true);
    SetHitTest(true);
    SetSize(GetDefaultSize());
}

TQuarvelBarcodeScanner::~TQuarvelBarcodeScanner()
{
    // Results still on their way find the token dead and leave the scanner alone.
    FToken->Kill();
    // The controller must not keep a handler that points into a destroyed scanner.
    if (FStyleController) {
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelBarcodeScanner::StyleControllerChanged));
        FStyleController = nullptr;
    }
    FAnimTimer->SetEnabled(false);
    // The camera is not deleted here and so outlives this body. With its handlers cleared, events
    // raised while it shuts down cannot call into a half-destroyed scanner.
    if (FCamera) {
        FCamera->SetOnFrameReady({});
        FCamera->SetOnStateChange({});
        FCamera->SetOnPermissionDenied({});
        FCamera->SetOnCameraError({});
    }
}

bool TQuarvelBarcodeScanner::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelBarcodeScanner::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelBarcodeScanner::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

void TQuarvelBarcodeScanner::Changed()
{
    Repaint();
}

void TQuarvelBarcodeScanner::Loaded()
{
    fw::TControl::Loaded();
    // While the stream was being read, Start only recorded FActive; the real start happens here,
    // when the other properties have their values. At design time the flag is kept but the camera
    // is not started from here.
    if (FActive && !IsDesigning()) {
        FActive = false;
        Start();
    }
}

void TQuarvelBarcodeScanner::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    // Either object can go before the scanner does. The null checks throughout this class rely on
    // these pointers being cleared.
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (AComponent == FCamera)
        FCamera = nullptr;
}

void TQuarvelBarcodeScanner::Resize()
{
    fw::TControl::Resize();
    // The scan box and button positions are computed from the current size when needed, so a
    // repaint is enough.
    Repaint();
}

// ---------------------------------------------------------------- properties

void TQuarvelBarcodeScanner::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    if (Value)
        Start();
    else
        Stop();
}

void TQuarvelBarcodeScanner::SetFormats(TQuarvelBarcodeFormats Value)
{
    if (FFormats == Value)
        return;
    // A running decode keeps the formats it was given; the new set applies from the next scanned
    // frame. The repaint is needed because an automatic box shape depends on the formats.
    FFormats = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetScanBoxShape(TQuarvelScanBoxShape Value)
{
    if (FScanBoxShape == Value)
        return;
    FScanBoxShape = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetScanBoxSize(float Value)
{
    // Clamped before the comparison, so setting 5 when the size is already 1.0 counts as no
    // change.
    Value = std::clamp(Value, 0.3f, 1.0f);
    if (FScanBoxSize == Value)
        return;
    FScanBoxSize = Value;
    Changed();
}

bool TQuarvelBarcodeScanner::IsScanBoxSizeStored() const
{
    // The default size is left out of the stored form. The exact comparison works because an
    // assigned 0.7f passes the clamp unaltered.
    return FScanBoxSize != ScannerDefaultBoxSize;
}

void TQuarvelBarcodeScanner::SetShowScanLine(bool Value)
{
    if (FShowScanLine == Value)
        return;
    FShowScanLine = Value;
    // The line is one of the two reasons for the timer to run, so it may have to start or stop
    // now.
    UpdateAnimTimer();
    Changed();
}

void TQuarvelBarcodeScanner::SetShowTorchButton(bool Value)
{
    if (FShowTorchButton == Value)
        return;
    FShowTorchButton = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetShowSwitchButton(bool Value)
{
    if (FShowSwitchButton == Value)
        return;
    FShowSwitchButton = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetShowResultText(bool Value)
{
    if (FShowResultText == Value)
        return;
    FShowResultText = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetHintText(const QString& Value)
{
    if (FHintText == Value)
        return;
    FHintText = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetResumeText(const QString& Value)
{
    if (FResumeText == Value)
        return;
    FResumeText = Value;
    Changed();
}

QString TQuarvelBarcodeScanner::PlaceholderText() const
{
    return FCamera ? FCamera->PlaceholderText() : QString();
}

void TQuarvelBarcodeScanner::SetPlaceholderText(const QString& Value)
{
    if (FCamera)
        FCamera->SetPlaceholderText(Value);
}

TQuarvelCameraFacing TQuarvelBarcodeScanner::Facing() const
{
    // The camera holds the value; the fallback answers only when the camera is gone. The other
    // forwarded properties follow the same pattern.
    return FCamera ? FCamera->Facing() : TQuarvelCameraFacing::cfBack;
}

void TQuarvelBarcodeScanner::SetFacing(TQuarvelCameraFacing Value)
{
    if (FCamera)
        FCamera->SetFacing(Value);
}

bool TQuarvelBarcodeScanner::Torch() const
{
    return FCamera && FCamera->Torch();
}

void TQuarvelBarcodeScanner::SetTorch(bool Value)
{
    if (FCamera)
        FCamera->SetTorch(Value);
    // Repaints without comparing, because the torch state lives in the camera and the painted icon
    // has to follow it.
    Changed();
}

TQuarvelCameraMirror TQuarvelBarcodeScanner::Mirror() const
{
    return FCamera ? FCamera->Mirror() : TQuarvelCameraMirror::cmAuto;
}

void TQuarvelBarcodeScanner::SetMirror(TQuarvelCameraMirror Value)
{
    if (FCamera)
        FCamera->SetMirror(Value);
}

fw::TVideoCaptureQuality TQuarvelBarcodeScanner::Quality() const
{
    return FCamera ? FCamera->Quality() : fw::TVideoCaptureQuality::HighQuality;
}

void TQuarvelBarcodeScanner::SetQuality(fw::TVideoCaptureQuality Value)
{
    if (FCamera)
        FCamera->SetQuality(Value);
}

fw::TAlphaColor TQuarvelBarcodeScanner::BackgroundColor() const
{
    return FCamera ? FCamera->BackgroundColor() : 0xFF000000;
}

void TQuarvelBarcodeScanner::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FCamera)
        FCamera->SetBackgroundColor(Value);
}

void TQuarvelBarcodeScanner::SetBoxColor(fw::TAlphaColor Value)
{
    if (FBoxColor == Value)
        return;
    FBoxColor = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetShadeColor(fw::TAlphaColor Value)
{
    if (FShadeColor == Value)
        return;
    FShadeColor = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

float TQuarvelBarcodeScanner::CornerRadius() const
{
    return FCamera ? FCamera->CornerRadius() : 0;
}

void TQuarvelBarcodeScanner::SetCornerRadius(float Value)
{
    if (FCamera)
        FCamera->SetCornerRadius(Value);
    Changed();
}

void TQuarvelBarcodeScanner::SetAccentStyle(TQuarvelButtonStyle Value)
{
    if (FAccentStyle == Value)
        return;
    FAccentStyle = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetAccentColor(fw::TAlphaColor Value)
{
    if (FAccentColor == Value)
        return;
    FAccentColor = Value;
    Changed();
}

void TQuarvelBarcodeScanner::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    // This handler must match the one the destructor unsubscribes, or the subscription would
    // outlast the scanner.
    RelinkStyleController(
        this, FStyleController, Value, fw::TNotifyEvent(this, &TQuarvelBarcodeScanner::StyleControllerChanged));
    Changed();
}

void TQuarvelBarcodeScanner::StyleControllerChanged(fw::TObject*)
{
    if (!IsDestroying())
        Changed();
}

fw::TAlphaColor TQuarvelBarcodeScanner::EffectiveAccentColor() const
{
    // Resolved anew on each call, so a change in the style controller needs no more than a
    // repaint.
    return GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
}

TQuarvelCameraState TQuarvelBarcodeScanner::State() const
{
    return FCamera ? FCamera->State() : TQuarvelCameraState::cmsStopped;
}

bool TQuarvelBarcodeScanner::Scanning() const
{
    // FActive is the wish to run and State() what the camera really does; between Start and the
    // first live state this is still false.
    return FActive && !FPaused && State() == TQuarvelCameraState::cmsLive;
}

bool TQuarvelBarcodeScanner::IsMirrored() const
{
    return Mirror() != TQuarvelCameraMirror::cmOff;
}

TQuarvelScanBoxShape TQuarvelBarcodeScanner::EffectiveBoxShape() const
{
    if (FScanBoxShape != TQuarvelScanBoxShape::sbsAuto)
        return FScanBoxShape;
    // QR codes decide the automatic shape: a set that contains them gets the square box even if it
    // also holds other formats.
    return FFormats.Contains(bfQRCode) ? TQuarvelScanBoxShape::sbsSquare : TQuarvelScanBoxShape::sbsWide;
}

fw::TRectF TQuarvelBarcodeScanner::ScanBox() const
{
    // The painter and ScanFrame both take the box from here, so the area shown and the area
    // decoded stay the same.
    return ComputeScanBox(Width(), Height(), EffectiveBoxShape() == TQuarvelScanBoxShape::sbsWide, FScanBoxSize);
}

// ---------------------------------------------------------------- running

void TQuarvelBarcodeScanner::Start()
{
    // Set before the loading check, because Loaded looks at this flag to decide whether to start.
    FActive = true;
    if (IsLoading())
        return; // Loaded starts the scanner once the stream is read.
    FPaused = false;
    FHighlightOn = false;
    // A decode begun earlier carries the old number: a job with serial 4 that returns when FSerial
    // is 5 is dropped by HandleScanResult.
    ++FSerial;
    QPointer<TQuarvelBarcodeScanner> Guard(this);
    if (FCamera)
        FCamera->Start(); // its state change reaches the scanner's own handlers
    // The camera's state change may have run an application handler that destroyed the scanner.
    if (!Guard)
        return;
    UpdateAnimTimer();
    Repaint();
}

void TQuarvelBarcodeScanner::Stop()
{
    // The state is cleared before the camera stops, so handlers called from within FCamera->Stop()
    // already see a scanner that is not scanning.
    FActive = false;
    FPaused = false;
    FHighlightOn = false;
    ++FSerial;
    QPointer<TQuarvelBarcodeScanner> Guard(this);
    if (FCamera)
        FCamera->Stop();
    if (!Guard)
        return;
    UpdateAnimTimer();
    Repaint();
}

void TQuarvelBarcodeScanner::Resume()
{
    // The camera is left alone, since a pause does not stop it. FActive is not set either, so
    // resuming a stopped scanner does not start it.
    FPaused = false;
    FHighlightOn = false;
    FLastText.clear(); // the same code may be reported again at once
    ++FSerial;
    FIntervalWatch = fw::TStopwatch::Create(); // the next frame is scanned without waiting
    UpdateAnimTimer();
    Repaint();
}

void TQuarvelBarcodeScanner::UpdateAnimTimer()
{
    if (IsDestroying())
        return;
    // Runs only while something moves: the scan line, or a highlight that is fading. A paused
    // result is a still picture and needs no ticks.
    const bool Run = !IsDesigning() && ((Scanning() && FShowScanLine) || (FHighlightOn && !FPaused));
    // Switched only on a change, so repeated calls leave a running timer undisturbed.
    if (FAnimTimer->Enabled() != Run)
        FAnimTimer->SetEnabled(Run);
}

// ---------------------------------------------------------------- the camera's
// events

void TQuarvelBarcodeScanner::CameraFrameReady(fw::TObject*, fw::TBitmap* Frame)
{
    // Frames that come during a pause are dropped here; ScanFrame then applies the interval and
    // allows one decode at a time.
    if (Scanning())
        ScanFrame(Frame);
}

void TQuarvelBarcodeScanner::CameraStateChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    // A decode may start once frames come again; the task still running may
    // deliver meanwhile.
    if (State() != TQuarvelCameraState::cmsLive)
        FDecoding = false;
    // Scanning() depends on the camera's state, so the timer is decided again on every change.
    UpdateAnimTimer();
    Repaint();
    // Comes last because the handler may destroy the scanner; no member is used after it.
    if (FOnStateChange)
        FOnStateChange(this);
}

void TQuarvelBarcodeScanner::CameraPermissionDenied(fw::TObject*)
{
    if (FOnPermissionDenied)
        FOnPermissionDenied(this);
}

void TQuarvelBarcodeScanner::CameraError(fw::TObject*, const QString& ErrorMessage)
{
    // The scanner replaces the camera as sender here too, and the message goes through unchanged.
    if (FOnCameraError)
        FOnCameraError(this, ErrorMessage);
}

void TQuarvelBarcodeScanner::DoScan(const TQuarvelBarcodeResult& AResult)
{
    // HandleScanResult calls this as its last step, with the result stored and any pause already
    // set, so a handler can call Resume() and have it take effect.
    if (FOnScan)
        FOnScan(this, AResult);
}

void RegisterBarcodeScannerClasses()
{
    // A static local is initialised once, even with several threads, so repeated calls register
    // nothing twice. The event type is registered ahead of the class.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelBarcodeScanEvent>();
        fw::RegisterClass<TQuarvelBarcodeScanner>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.BarcodeScanner.cpp"
