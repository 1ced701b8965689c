// The camera view: settings, the device and its states, the frame hand-off from the capture
// thread, the application's background events and the camera style group. Painting and the own
// controls are in Quarvel.Camera.Paint.cpp; capture, review and saving in Quarvel.Camera.Capture.cpp.

#include "camera/Quarvel.Camera.h"

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/AssignChanged.h"
#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr uint32_t CameraCountdownInterval = 1000;
constexpr uint32_t CameraFlashInterval = 16;

} // namespace

// ---------------------------------------------------------------- free geometry

void ComputeCameraFrameMapping(float W, float H, float AViewWidth, float AViewHeight, TQuarvelCameraScaleMode AMode,
    fw::TRectF& Src, fw::TRectF& Dest)
{
    // Both rectangles get their full-size defaults first, so the early return for a zero or
    // negative size still hands back usable values, and each mode below only has to replace one of
    // them.
    Src = fw::TRectF(0, 0, W, H);
    Dest = fw::TRectF(0, 0, AViewWidth, AViewHeight);
    if (W <= 0 || H <= 0 || AViewWidth <= 0 || AViewHeight <= 0)
        return;
    if (AMode == TQuarvelCameraScaleMode::csmFit) {
        // Fit takes the smaller ratio so both sides stay inside the view. A 1920 x 1080 frame in a
        // 320 x 420 view gives S = min(0.1667, 0.3889) = 0.1667, a 320 x 180 picture, and T = 120,
        // so Dest is (0, 120, 320, 300) and Src stays the whole frame.
        const float S = std::min(AViewWidth / W, AViewHeight / H);
        const float DW = W * S;
        const float DH = H * S;
        const float L = (AViewWidth - DW) / 2;
        const float T = (AViewHeight - DH) / 2;
        Dest = fw::TRectF(L, T, L + DW, T + DH);
        return;
    }
    // Fill takes the larger ratio and cuts the source instead of the destination. The same 1920 x
    // 1080 frame in 320 x 420 gives S = 0.3889, so SW is about 823 of the 1920 pixels and SH is
    // the full 1080. L is then about 549, which centres the cut.
    const float S = std::max(AViewWidth / W, AViewHeight / H);
    const float SW = AViewWidth / S;
    const float SH = AViewHeight / S;
    const float L = (W - SW) / 2;
    const float T = (H - SH) / 2;
    Src = fw::TRectF(L, T, L + SW, T + SH);
}

fw::TRectF RectAroundPoint(const fw::TPointF& P, float R)
{
    return fw::TRectF(P.X - R, P.Y - R, P.X + R, P.Y + R);
}

// ---------------------------------------------------------------- construction

TQuarvelCamera::TQuarvelCamera(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FFrame(std::make_unique<fw::TBitmap>())
    , FPhoto(std::make_unique<fw::TBitmap>())
    , FBrush(std::make_unique<fw::TBrush>(fw::TBrushKind::Bitmap, 0))
    , FCountdownTimer(std::make_unique<fw::TTimer>(nullptr))
    , FFlashTimer(std::make_unique<fw::TTimer>(nullptr))
{
    HearRemovalsOnly();
    FBrush->Bitmap()->SetWrapMode(fw::TWrapMode::TileStretch);
    FCountdownTimer->SetEnabled(false);
    FCountdownTimer->SetInterval(CameraCountdownInterval);
    FCountdownTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelCamera::CountdownTick));
    FFlashTimer->SetEnabled(false);
    FFlashTimer->SetInterval(CameraFlashInterval);
    FFlashTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelCamera::FlashTick));
    // No subscription is made at design time. FAppEventID then stays 0, which the destructor reads
    // as nothing to unsubscribe.
    if (!IsDesigning())
        FAppEventID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TApplicationEventMessage),
            fw::TMessageListenerMethod(this, &TQuarvelCamera::ApplicationEventHandler));
    SetClipChildren(true);
    SetHitTest(true);
    SetSize(GetDefaultSize());
}

// Outside callers are detached first, then the timers and the device are stopped, and the camera
// component is freed last. CloseDevice has to run while FCamera still exists, because it switches
// off the torch and deactivates the component through it.
TQuarvelCamera::~TQuarvelCamera()
{
    if (FAppEventID != 0) {
        fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TApplicationEventMessage), FAppEventID);
        FAppEventID = 0;
    }
    if (FStyleController) {
        // The event is rebuilt from the same object and method that SetStyleController passes on,
        // so it names the same handler.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelCamera::ApplyCameraStyles));
        FStyleController = nullptr;
    }
    FActive = false;
    FCountdownTimer->SetEnabled(false);
    FFlashTimer->SetEnabled(false);
    CloseDevice();
    FCamera.reset();
    // Queued deliveries capture this as a raw pointer, so none may stay in the queue once the
    // object is gone.
    fw::TThread::RemoveQueuedEvents(this);
}

bool TQuarvelCamera::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelCamera::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelCamera::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// The two states in which the device is open or being opened. Frames are accepted, a new facing
// reopens the device and a background pause applies only in these.
bool TQuarvelCamera::IsStartingOrLive() const
{
    return FState == TQuarvelCameraState::cmsStarting || FState == TQuarvelCameraState::cmsLive;
}

// ---------------------------------------------------------------- properties

void TQuarvelCamera::SetActive(bool Value)
{
    // True always reaches Start, even when FActive is already set, so setting Active again retries
    // a camera that ended in cmsError or cmsNoCamera. False on an inactive camera does nothing.
    if (Value)
        Start();
    else if (FActive)
        Stop();
}

void TQuarvelCamera::SetFacing(TQuarvelCameraFacing Value)
{
    if (FFacing == Value)
        return;
    FFacing = Value;
    // In any other situation the new facing is only recorded, and OpenDevice reads it at the next
    // open.
    if (FActive && IsStartingOrLive() && !IsDesigning() && !IsLoading()) {
        // A running countdown belongs to the old picture, so it ends here. The frame is emptied as
        // well, so the previous camera's last picture does not linger while the state is
        // cmsStarting, and the first frame of the new device brings back cmsLive.
        CancelTimer();
        CloseDevice();
        EmptyFrame();
        SetState(TQuarvelCameraState::cmsStarting);
        OpenDevice();
    }
    Repaint();
}

void TQuarvelCamera::SetQuality(fw::TVideoCaptureQuality Value)
{
    if (FQuality == Value)
        return;
    // FQuality keeps the requested value even when the device refuses it below, and OpenDevice
    // offers it again at each open.
    FQuality = Value;
    if (!FCamera)
        return;
    try {
        FCamera->SetQuality(Value);
    } catch (const std::exception&) {
        // A quality the device refuses leaves the one it has.
    }
}

void TQuarvelCamera::SetScaleMode(TQuarvelCameraScaleMode Value)
{
    if (FScaleMode == Value)
        return;
    FScaleMode = Value;
    Repaint();
}

void TQuarvelCamera::SetMirror(TQuarvelCameraMirror Value)
{
    if (FMirror == Value)
        return;
    FMirror = Value;
    Repaint();
}

void TQuarvelCamera::SetTorch(bool Value)
{
    if (FTorch == Value)
        return;
    // FTorch holds the wish, not the state of the device. It is kept without a camera or a torch,
    // and ApplyTorch is called again after the device opens and on the first live frame.
    FTorch = Value;
    ApplyTorch();
    Repaint();
}

void TQuarvelCamera::SetGuide(TQuarvelCameraGuide Value)
{
    if (FGuide == Value)
        return;
    FGuide = Value;
    Repaint();
}

void TQuarvelCamera::SetGuideAspectRatio(float Value)
{
    if (Value <= 0.1f || FGuideAspectRatio == Value)
        return;
    FGuideAspectRatio = Value;
    Repaint();
}

bool TQuarvelCamera::IsGuideAspectRatioStored() const
{
    // The tolerance absorbs float rounding around the default: 1.58605 counts as the default and
    // is not stored, while 1.6 is.
    return std::abs(FGuideAspectRatio - 1.586f) > 0.0001f;
}

void TQuarvelCamera::SetSelfTimer(int32_t Value)
{
    FSelfTimer = std::clamp(Value, 0, 60);
}

void TQuarvelCamera::SetShowControls(bool Value)
{
    if (FShowControls == Value)
        return;
    FShowControls = Value;
    Repaint();
}

void TQuarvelCamera::SetShowSwitchButton(bool Value)
{
    if (FShowSwitchButton == Value)
        return;
    FShowSwitchButton = Value;
    Repaint();
}

void TQuarvelCamera::SetShowTorchButton(bool Value)
{
    if (FShowTorchButton == Value)
        return;
    FShowTorchButton = Value;
    Repaint();
}

void TQuarvelCamera::SetImageQuality(int32_t Value)
{
    FImageQuality = std::clamp(Value, 1, 100);
}

void TQuarvelCamera::SetMaxPhotoSize(int32_t Value)
{
    FMaxPhotoSize = std::max(0, Value);
}

void TQuarvelCamera::SetPlaceholderText(const QString& Value)
{
    if (FPlaceholderText == Value)
        return;
    FPlaceholderText = Value;
    Repaint();
}

void TQuarvelCamera::SetRetakeText(const QString& Value)
{
    if (FRetakeText == Value)
        return;
    FRetakeText = Value;
    Repaint();
}

void TQuarvelCamera::SetUsePhotoText(const QString& Value)
{
    if (FUsePhotoText == Value)
        return;
    FUsePhotoText = Value;
    Repaint();
}

void TQuarvelCamera::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FBackgroundColor, Value))
        Repaint();
}

void TQuarvelCamera::SetControlColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FControlColor, Value))
        Repaint();
}

void TQuarvelCamera::SetTextColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FTextColor, Value))
        Repaint();
}

void TQuarvelCamera::SetGuideColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FGuideColor, Value))
        Repaint();
}

void TQuarvelCamera::SetShadeColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FShadeColor, Value))
        Repaint();
}

void TQuarvelCamera::SetBorderColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FBorderColor, Value))
        Repaint();
}

void TQuarvelCamera::SetAccentColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FAccentColor, Value))
        Repaint();
}

void TQuarvelCamera::SetBorderThickness(float Value)
{
    // Clamping comes before the comparison, so setting -3 on a thickness that is already 0 counts
    // as no change and does not repaint.
    Value = std::max(0.0f, Value);
    if (FBorderThickness == Value)
        return;
    FBorderThickness = Value;
    Repaint();
}

void TQuarvelCamera::SetCornerRadius(float Value)
{
    Value = std::max(0.0f, Value);
    if (FCornerRadius == Value)
        return;
    FCornerRadius = Value;
    Repaint();
}

void TQuarvelCamera::SetAccentStyle(TQuarvelButtonStyle Value)
{
    if (FAccentStyle == Value)
        return;
    FAccentStyle = Value;
    Repaint();
}

void TQuarvelCamera::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    RelinkStyleController(this, FStyleController, Value, fw::TNotifyEvent(this, &TQuarvelCamera::ApplyCameraStyles));
    // A newly linked controller is applied at once instead of waiting for its next notification.
    // When the link is cleared, this method leaves the colours as they were last set.
    if (Value)
        ApplyCameraStyles(Value);
}

// Copies the style group into the fields directly, not through the setters, so the whole group
// costs one Repaint at the end. ShadeColor and BorderThickness are not taken from the styles.
void TQuarvelCamera::ApplyCameraStyles(fw::TObject*)
{
    if (IsDestroying() || !FStyleController)
        return;
    const TQuarvelCameraStyles* Styles = FStyleController->CameraStyles();
    if (!Styles)
        return;
    // A colour of 0 means the style does not set it, and the control keeps its own value. A style
    // therefore cannot ask for the colour value 0.
    if (Styles->BackgroundColor() != 0)
        FBackgroundColor = Styles->BackgroundColor();
    if (Styles->ControlColor() != 0)
        FControlColor = Styles->ControlColor();
    if (Styles->TextColor() != 0)
        FTextColor = Styles->TextColor();
    if (Styles->GuideColor() != 0)
        FGuideColor = Styles->GuideColor();
    if (Styles->BorderColor() != 0)
        FBorderColor = Styles->BorderColor();
    if (Styles->AccentColor() != 0) {
        FAccentColor = Styles->AccentColor();
        // The accent style moves to the custom colour together with the accent colour, replacing a
        // preset such as bsPrimary.
        FAccentStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    // Here 0 is a real value, square corners, so a negative radius is what marks it as not set.
    if (Styles->CornerRadius() >= 0)
        FCornerRadius = Styles->CornerRadius();
    Repaint();
}

void TQuarvelCamera::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // The controller is not owned here. When it is removed first, the pointer must be dropped, or
    // the destructor would unsubscribe from a freed object.
    if (Operation == fw::TOperation::opRemove && AComponent == FStyleController)
        FStyleController = nullptr;
}

void TQuarvelCamera::Resize()
{
    fw::TControl::Resize();
    Repaint();
}

bool TQuarvelCamera::HasTorch() const
{
    try {
        // The device is asked about a torch only when the component exists and is active, and one
        // that throws counts as having none.
        return FCamera && FCamera->Active() && FCamera->HasTorch();
    } catch (const std::exception&) {
        return false;
    }
}

// A device manager that throws gives the same answer as a missing device, so OpenDevice then ends
// in cmsNoCamera and not in cmsError.
bool TQuarvelCamera::IsCameraAvailable()
{
    try {
        return fw::TCaptureDeviceManager::Current()->DefaultVideoCaptureDevice().has_value();
    } catch (const std::exception&) {
        return false;
    }
}

bool TQuarvelCamera::IsMirrored() const
{
    // cmAuto mirrors whatever the facing, as the component always has.
    return FMirror != TQuarvelCameraMirror::cmOff;
}

void TQuarvelCamera::ComputeFrameMapping(
    float W, float H, TQuarvelCameraScaleMode AMode, fw::TRectF& Src, fw::TRectF& Dest) const
{
    ComputeCameraFrameMapping(W, H, Width(), Height(), AMode, Src, Dest);
}

// ---------------------------------------------------------------- states and lifecycle

void TQuarvelCamera::SetState(TQuarvelCameraState S)
{
    if (FState == S)
        return;
    FState = S;
    Repaint();
    // The handler runs last and may stop or even free the control. Callers that go on using
    // members after SetState therefore hold a QPointer and check it first.
    if (!IsDestroying() && FOnStateChange)
        FOnStateChange(this);
}

void TQuarvelCamera::EmptyFrame()
{
    // Only the size is cleared. The bitmap object stays, so a pointer taken from Frame() remains
    // valid while the control lives.
    FFrame->SetSize(0, 0);
}

// Start runs from request to open: it marks the camera active, enters cmsStarting, asks for
// permission and then calls OpenDevice. The state becomes cmsLive only later, when DeliverFrame
// receives the first picture.
void TQuarvelCamera::Start()
{
    // FActive alone is not enough to return: it stays True after an error or without a camera, and
    // Start must work as a retry from there.
    if (FActive && IsStartingOrLive())
        return;
    FActive = true;
    if (IsDesigning()) {
        Repaint();
        return;
    }
    if (IsLoading())
        return; // Loaded starts it once the stream is read.
    FErrorMessage.clear();
    QPointer<TQuarvelCamera> Guard(this);
    SetState(TQuarvelCameraState::cmsStarting);
    if (!Guard)
        return;
    RequestCameraPermission([this, Guard](bool Granted) {
        // The checks are repeated because the state handler may have called Stop, and because a
        // continuation may run after the control is gone. Stop clears FActive, which is what keeps
        // the device closed here.
        if (!Guard || !FActive || IsDestroying())
            return;
        if (Granted) {
            OpenDevice();
            return;
        }
        SetState(TQuarvelCameraState::cmsPermissionDenied);
        if (Guard && FOnPermissionDenied)
            FOnPermissionDenied(this);
    });
}

void TQuarvelCamera::RequestCameraPermission(const std::function<void(bool Granted)>& AContinuation)
{
    // Desktop systems ask nothing before a capture device opens.
    AContinuation(true);
}

void TQuarvelCamera::Loaded()
{
    fw::TControl::Loaded();
    // While the stream was being read, SetActive(true) only left FActive set. The flag is reset
    // here and Start is run again as a fresh request, now that the other properties have their
    // values.
    if (FActive && !IsDesigning()) {
        FActive = false;
        Start();
    }
}

void TQuarvelCamera::Stop()
{
    CancelTimer();
    FActive = false;
    // Without this, the application's return to the foreground would still see a pause to undo.
    FPausedByApp = false;
    if (IsDesigning()) {
        Repaint();
        return;
    }
    CloseDevice();
    EmptyFrame();
    if (FState != TQuarvelCameraState::cmsReview)
        SetState(TQuarvelCameraState::cmsStopped);
    else
        Repaint(); // Stopping keeps the photo under review on screen.
}

void TQuarvelCamera::SwitchCamera()
{
    SetFacing(FFacing == TQuarvelCameraFacing::cfFront ? TQuarvelCameraFacing::cfBack : TQuarvelCameraFacing::cfFront);
}

// Opens the device for the current facing and quality, reusing the component if there is one.
// Failures do not leave this method as exceptions: they end in cmsNoCamera or, through
// ReportError, in cmsError. FActive stays True in both cases.
void TQuarvelCamera::OpenDevice()
{
    try {
        if (!IsCameraAvailable()) {
            SetState(TQuarvelCameraState::cmsNoCamera);
            return;
        }
        bool Front = false;
        bool Back = false;
        for (const fw::TCaptureDevice& D :
            fw::TCaptureDeviceManager::Current()->GetDevicesByMediaType(fw::TMediaType::Video)) {
            // A device that reports neither position counts for neither side. A single webcam
            // without a position therefore gives FCanSwitch = false, and so do two front cameras.
            Front = Front || D.Position == fw::TDevicePosition::Front;
            Back = Back || D.Position == fw::TDevicePosition::Back;
        }
        FCanSwitch = Front && Back;
        // The component is created on the first open and kept across closes, so the sample
        // callback is attached only once. The callback runs on the capture thread and must do no
        // more than QueueFrame does.
        if (!FCamera) {
            FCamera = std::make_unique<fw::TCameraComponent>(nullptr);
            FCamera->SetOnSampleBufferReady(
                fw::TCameraComponent::TSampleBufferReadyEvent([this](fw::TObject*, int64_t) { QueueFrame(); }));
        }
        FCamera->SetKind(FFacing == TQuarvelCameraFacing::cfBack ? fw::TCameraKind::BackCamera
                : FFacing == TQuarvelCameraFacing::cfFront       ? fw::TCameraKind::FrontCamera
                                                                 : fw::TCameraKind::DefaultCamera);
        try {
            FCamera->SetQuality(FQuality);
        } catch (const std::exception&) {
            // The device keeps the quality it has.
        }
        // After a background pause the state is still cmsLive, and the device then reopens without
        // announcing cmsStarting. On the way from Start or SetFacing the state is already
        // cmsStarting, so SetState returns without firing the event twice.
        if (FState != TQuarvelCameraState::cmsLive) {
            QPointer<TQuarvelCamera> Guard(this);
            SetState(TQuarvelCameraState::cmsStarting);
            if (!Guard || !FActive)
                return; // A state handler stopped or freed the camera.
        }
        FCamera->SetActive(true);
        // This has to follow SetActive, because ApplyTorch skips a component that is not active.
        ApplyTorch();
    } catch (const std::exception& E) {
        // Framework exceptions carry their text as a QString. Others offer only what(), which is
        // read as UTF-8.
        const auto* Fw = dynamic_cast<const fw::Exception*>(&E);
        ReportError(Fw ? Fw->Message() : QString::fromUtf8(E.what()));
    }
}

void TQuarvelCamera::CloseDevice()
{
    FFramePending = false;
    if (FCamera) {
        bool Deactivate = true;
        try {
            // The torch is switched off while the device is still active. FTorch is left alone, so
            // the next open lights it again.
            if (FCamera->Active() && FCamera->HasTorch())
                FCamera->SetTorchMode(fw::TTorchMode::ModeOff);
        } catch (const std::exception&) {
            Deactivate = false;
        }
        if (Deactivate) {
            try {
                FCamera->SetActive(false);
            } catch (const std::exception&) {
                // A device that fails to close is closed as far as this control goes.
            }
        }
    }
    fw::TThread::RemoveQueuedEvents(this);
}

void TQuarvelCamera::ReportError(const QString& AMessage)
{
    // The device is closed and the message stored before the state changes, so an OnStateChange
    // handler already finds ErrorMessage filled in. OnCameraError follows, unless that handler
    // freed the control.
    CloseDevice();
    FErrorMessage = AMessage;
    QPointer<TQuarvelCamera> Guard(this);
    SetState(TQuarvelCameraState::cmsError);
    if (Guard && FOnCameraError)
        FOnCameraError(this, AMessage);
}

void TQuarvelCamera::ApplyTorch()
{
    try {
        if (FCamera && FCamera->Active() && FCamera->HasTorch())
            FCamera->SetTorchMode(FTorch ? fw::TTorchMode::ModeOn : fw::TTorchMode::ModeOff);
    } catch (const std::exception&) {
        // A torch that does not answer stays as it is.
    }
}

// ---------------------------------------------------------------- frame hand-off

void TQuarvelCamera::QueueFrame()
{
    // The capture thread: one delivery at most is queued; samples arriving meanwhile are dropped.
    if (FFramePending.exchange(true))
        return;
    fw::TThread::ForceQueue(this, [this] { DeliverFrame(); });
}

void TQuarvelCamera::DeliverFrame()
{
    // The flag is cleared before any of the early returns, so a delivery that is discarded does
    // not block the ones after it.
    FFramePending = false;
    // A delivery may have been queued before the device closed or the state changed. Without this
    // test a late frame could overwrite an emptied FFrame or be announced during review.
    if (IsDestroying() || !FCamera || !FCamera->Active() || !IsStartingOrLive())
        return;
    FCamera->SampleBufferToBitmap(FFrame.get(), true);
    FFrameOpaque = FCamera->SampleIsOpaque();
    // An empty picture does not count as the first frame, so the state stays cmsStarting until a
    // real one arrives.
    if (FFrame->IsEmpty())
        return;
    QPointer<TQuarvelCamera> Guard(this);
    if (FState == TQuarvelCameraState::cmsStarting) {
        SetState(TQuarvelCameraState::cmsLive);
        if (!Guard)
            return;
        // The torch is applied a second time now that the device has proved to be delivering
        // pictures.
        ApplyTorch();
    }
    // The handler receives the control's own bitmap, not a copy, and must not free it. It may free
    // the control, hence the check before Repaint.
    if (FOnFrameReady)
        FOnFrameReady(this, FFrame.get());
    if (!Guard)
        return;
    Repaint();
}

void TQuarvelCamera::ApplicationEventHandler(fw::TObject*, fw::TMessageBase* M)
{
    if (IsDestroying())
        return;
    // The cast relies on the subscription in the constructor, which is made for this message type
    // only.
    const auto* Message = static_cast<fw::TApplicationEventMessage*>(M);
    switch (Message->Value().Event) {
    case fw::TApplicationEvent::BecameActive:
        // Only a pause made by this handler is undone. A camera that was stopped, or was in
        // review, when the application left stays that way.
        if (!FPausedByApp)
            return;
        FPausedByApp = false;
        if (FActive && IsStartingOrLive())
            OpenDevice();
        return;
    case fw::TApplicationEvent::EnteredBackground:
    case fw::TApplicationEvent::WillTerminate:
        if (!FActive || !IsStartingOrLive())
            return;
        // The countdown is cancelled with the pause and is not resumed on return. Because the
        // state is kept, BecameActive can tell from it that the device should be reopened.
        CancelTimer();
        CloseDevice();
        FPausedByApp = true; // The last frame stays painted and the state does not change.
        return;
    default:
        return;
    }
}

void RegisterCameraClasses()
{
    // The static local runs its initialiser once, so repeated calls register nothing again. The
    // two event types are registered ahead of the class whose properties use them.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelCameraPhotoEvent>();
        fw::RegisterEventType<TQuarvelCameraErrorEvent>();
        fw::RegisterClass<TQuarvelCamera>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Camera.cpp"
