#pragma once
// The camera view: shows the live picture of a capture device, paints its own control bar
// (shutter, switch-camera and torch buttons), a framing guide, the self-timer countdown and a
// white flash, and takes, reviews and saves photos. Device trouble never raises: it shows in
// State and fires the events. Frames come from the capture thread one at a time: the sample
// callback only marks a frame pending and queues its delivery to the main thread.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"

#include "framework/Camera.h"
#include "framework/Controls.h"
#include "framework/Event.h"

#include <QString>

#include <atomic>
#include <memory>

class QIODevice;

namespace fw {
class TBitmap;
class TBrush;
class TCameraComponent;
class TCanvas;
class TMessageBase;
class TPathData;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace CameraEnums {
Q_NAMESPACE

enum class TQuarvelCameraState : uint8_t {
    cmsStopped,
    cmsStarting,
    cmsLive,
    cmsReview,
    cmsNoCamera,
    cmsPermissionDenied,
    cmsError
};
Q_ENUM_NS(TQuarvelCameraState)

enum class TQuarvelCameraFacing : uint8_t { cfDefault, cfBack, cfFront };
Q_ENUM_NS(TQuarvelCameraFacing)

enum class TQuarvelCameraScaleMode : uint8_t { csmFill, csmFit };
Q_ENUM_NS(TQuarvelCameraScaleMode)

enum class TQuarvelCameraMirror : uint8_t { cmAuto, cmOff, cmOn };
Q_ENUM_NS(TQuarvelCameraMirror)

enum class TQuarvelCameraGuide : uint8_t { cgNone, cgGrid, cgSquare, cgCircle, cgRectangle };
Q_ENUM_NS(TQuarvelCameraGuide)

enum class TQuarvelCameraImageFormat : uint8_t { cifJPEG, cifPNG };
Q_ENUM_NS(TQuarvelCameraImageFormat)

/// The camera's own controls, as held down and as hit by a point.
enum class TQuarvelCameraControl : uint8_t { ccNone, ccShutter, ccSwitch, ccTorch, ccRetake, ccUsePhoto };
Q_ENUM_NS(TQuarvelCameraControl)

} // namespace CameraEnums

using TQuarvelCameraPhotoEvent = fw::TEvent<void(fw::TObject* Sender, fw::TBitmap* Photo)>;
using TQuarvelCameraFrameEvent = fw::TEvent<void(fw::TObject* Sender, fw::TBitmap* Frame)>;
using TQuarvelCameraErrorEvent = fw::TEvent<void(fw::TObject* Sender, const QString& ErrorMessage)>;

/// The part of a W x H frame (Src, frame pixels) shown in Dest (view coordinates) of a view of
/// AViewWidth x AViewHeight: the whole frame letterboxed (fit) or its centred part filling the
/// view (fill). Degenerate sizes give the whole frame over the whole view.
void ComputeCameraFrameMapping(float W, float H, float AViewWidth, float AViewHeight, TQuarvelCameraScaleMode AMode,
    fw::TRectF& Src, fw::TRectF& Dest);
/// The square of half-size R around P.
fw::TRectF RectAroundPoint(const fw::TPointF& P, float R);
/// Adds a closed rounded rectangle (four cubic corners) to APath; with a radius of half the side
/// of a square it approximates a circle.
void AddRoundedRectPath(fw::TPathData* APath, const fw::TRectF& R, float ARadius);
/// The switch-camera icon (two arcs with arrow heads) around C.
void DrawCameraSwitchIcon(fw::TCanvas* ACanvas, const fw::TPointF& C, fw::TAlphaColor AColor, float AOpacity);
/// The torch icon (a bolt, crossed out when off) around C.
void DrawCameraTorchIcon(fw::TCanvas* ACanvas, const fw::TPointF& C, fw::TAlphaColor AColor, bool AOn, float AOpacity);

class TQuarvelCamera : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "false")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraFacing Facing READ Facing WRITE SetFacing)
    Q_CLASSINFO("default:Facing", "cfBack")
    Q_PROPERTY(fw::CameraEnums::TVideoCaptureQuality Quality READ Quality WRITE SetQuality)
    Q_CLASSINFO("default:Quality", "HighQuality")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraScaleMode ScaleMode READ ScaleMode WRITE SetScaleMode)
    Q_CLASSINFO("default:ScaleMode", "csmFill")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraMirror Mirror READ Mirror WRITE SetMirror)
    Q_CLASSINFO("default:Mirror", "cmAuto")
    Q_PROPERTY(bool Torch READ Torch WRITE SetTorch)
    Q_CLASSINFO("default:Torch", "false")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraGuide Guide READ Guide WRITE SetGuide)
    Q_CLASSINFO("default:Guide", "cgNone")
    Q_PROPERTY(float GuideAspectRatio READ GuideAspectRatio WRITE SetGuideAspectRatio)
    Q_CLASSINFO("stored:GuideAspectRatio", "IsGuideAspectRatioStored")
    Q_CLASSINFO("default:GuideAspectRatio", "nodefault")
    Q_PROPERTY(bool CropToGuide READ CropToGuide WRITE SetCropToGuide)
    Q_CLASSINFO("default:CropToGuide", "true")
    Q_PROPERTY(bool ReviewPhoto READ ReviewPhoto WRITE SetReviewPhoto)
    Q_CLASSINFO("default:ReviewPhoto", "true")
    Q_PROPERTY(int SelfTimer READ SelfTimer WRITE SetSelfTimer)
    Q_CLASSINFO("default:SelfTimer", "0")
    Q_PROPERTY(bool ShowControls READ ShowControls WRITE SetShowControls)
    Q_CLASSINFO("default:ShowControls", "true")
    Q_PROPERTY(bool ShowSwitchButton READ ShowSwitchButton WRITE SetShowSwitchButton)
    Q_CLASSINFO("default:ShowSwitchButton", "true")
    Q_PROPERTY(bool ShowTorchButton READ ShowTorchButton WRITE SetShowTorchButton)
    Q_CLASSINFO("default:ShowTorchButton", "true")
    Q_PROPERTY(Quarvel::CameraEnums::TQuarvelCameraImageFormat ImageFormat READ ImageFormat WRITE SetImageFormat)
    Q_CLASSINFO("default:ImageFormat", "cifJPEG")
    Q_PROPERTY(int ImageQuality READ ImageQuality WRITE SetImageQuality)
    Q_CLASSINFO("default:ImageQuality", "90")
    Q_PROPERTY(int MaxPhotoSize READ MaxPhotoSize WRITE SetMaxPhotoSize)
    Q_CLASSINFO("default:MaxPhotoSize", "0")
    Q_PROPERTY(QString PlaceholderText READ PlaceholderText WRITE SetPlaceholderText)
    Q_CLASSINFO("default:PlaceholderText", "Camera off")
    Q_PROPERTY(QString RetakeText READ RetakeText WRITE SetRetakeText)
    Q_CLASSINFO("default:RetakeText", "Retake")
    Q_PROPERTY(QString UsePhotoText READ UsePhotoText WRITE SetUsePhotoText)
    Q_CLASSINFO("default:UsePhotoText", "Use photo")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FF000000")
    Q_PROPERTY(uint ControlColor READ ControlColor WRITE SetControlColor)
    Q_CLASSINFO("default:ControlColor", "$FFFFFFFF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$CCFFFFFF")
    Q_PROPERTY(uint GuideColor READ GuideColor WRITE SetGuideColor)
    Q_CLASSINFO("default:GuideColor", "$FFFFFFFF")
    Q_PROPERTY(uint ShadeColor READ ShadeColor WRITE SetShadeColor)
    Q_CLASSINFO("default:ShadeColor", "$8C000000")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("stored:BorderThickness", "IsBorderThicknessStored")
    Q_CLASSINFO("default:BorderThickness", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("stored:CornerRadius", "IsCornerRadiusStored")
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF007BFF")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelCameraPhotoEvent OnPhotoCaptured READ OnPhotoCaptured WRITE SetOnPhotoCaptured)
    Q_PROPERTY(Quarvel::TQuarvelCameraPhotoEvent OnPhotoAccepted READ OnPhotoAccepted WRITE SetOnPhotoAccepted)
    Q_PROPERTY(Quarvel::TQuarvelCameraFrameEvent OnFrameReady READ OnFrameReady WRITE SetOnFrameReady)
    Q_PROPERTY(fw::TNotifyEvent OnStateChange READ OnStateChange WRITE SetOnStateChange)
    Q_PROPERTY(fw::TNotifyEvent OnPermissionDenied READ OnPermissionDenied WRITE SetOnPermissionDenied)
    Q_PROPERTY(Quarvel::TQuarvelCameraErrorEvent OnCameraError READ OnCameraError WRITE SetOnCameraError)
public:
    explicit TQuarvelCamera(fw::TComponent* AOwner);
    ~TQuarvelCamera() override;

    // ------------------------------------------------------------ published properties

    /// False by default. True starts the camera, False stops an active one.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// cfBack by default. A change while starting or live reopens the device.
    TQuarvelCameraFacing Facing() const { return FFacing; }
    void SetFacing(TQuarvelCameraFacing Value);
    /// HighQuality by default; handed to the camera component once it exists.
    fw::TVideoCaptureQuality Quality() const { return FQuality; }
    void SetQuality(fw::TVideoCaptureQuality Value);
    /// csmFill by default.
    TQuarvelCameraScaleMode ScaleMode() const { return FScaleMode; }
    void SetScaleMode(TQuarvelCameraScaleMode Value);
    /// cmAuto (mirrored, whatever the facing) by default.
    TQuarvelCameraMirror Mirror() const { return FMirror; }
    void SetMirror(TQuarvelCameraMirror Value);
    /// False by default; applied to a device that has a torch.
    bool Torch() const { return FTorch; }
    void SetTorch(bool Value);
    /// cgNone by default.
    TQuarvelCameraGuide Guide() const { return FGuide; }
    void SetGuide(TQuarvelCameraGuide Value);
    /// Width to height of the card guide, 1.586 by default; values not above 0.1 are ignored.
    float GuideAspectRatio() const { return FGuideAspectRatio; }
    void SetGuideAspectRatio(float Value);
    /// True by default: a photo is cut to a shape guide.
    bool CropToGuide() const { return FCropToGuide; }
    void SetCropToGuide(bool Value) { FCropToGuide = Value; }
    /// True by default: a photo is shown for Retake / Use photo before it is used.
    bool ReviewPhoto() const { return FReviewPhoto; }
    void SetReviewPhoto(bool Value) { FReviewPhoto = Value; }
    /// Seconds of the self-timer, 0 to 60; 0 (the default) captures at once.
    int32_t SelfTimer() const { return FSelfTimer; }
    void SetSelfTimer(int32_t Value);
    /// True by default: the control bar is shown and answers the pointer.
    bool ShowControls() const { return FShowControls; }
    void SetShowControls(bool Value);
    bool ShowSwitchButton() const { return FShowSwitchButton; }
    void SetShowSwitchButton(bool Value);
    bool ShowTorchButton() const { return FShowTorchButton; }
    void SetShowTorchButton(bool Value);
    /// cifJPEG by default; used when a file name does not choose.
    TQuarvelCameraImageFormat ImageFormat() const { return FImageFormat; }
    void SetImageFormat(TQuarvelCameraImageFormat Value) { FImageFormat = Value; }
    /// JPEG quality, 1 to 100, 90 by default.
    int32_t ImageQuality() const { return FImageQuality; }
    void SetImageQuality(int32_t Value);
    /// Longest side of a photo in pixels; 0 (the default) for no limit, negative counts as 0.
    int32_t MaxPhotoSize() const { return FMaxPhotoSize; }
    void SetMaxPhotoSize(int32_t Value);
    const QString& PlaceholderText() const { return FPlaceholderText; }
    void SetPlaceholderText(const QString& Value);
    const QString& RetakeText() const { return FRetakeText; }
    void SetRetakeText(const QString& Value);
    const QString& UsePhotoText() const { return FUsePhotoText; }
    void SetUsePhotoText(const QString& Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor ControlColor() const { return FControlColor; }
    void SetControlColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor GuideColor() const { return FGuideColor; }
    void SetGuideColor(fw::TAlphaColor Value);
    fw::TAlphaColor ShadeColor() const { return FShadeColor; }
    void SetShadeColor(fw::TAlphaColor Value);
    /// 0 (the default) draws no border.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// 1 by default; negative becomes 0.
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    /// 0 by default; negative becomes 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// bsPrimary by default; the colour of "Use photo" and of the shutter during a countdown.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// The theming component whose CameraStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    TQuarvelCameraPhotoEvent OnPhotoCaptured() const { return FOnPhotoCaptured; }
    void SetOnPhotoCaptured(const TQuarvelCameraPhotoEvent& Value) { FOnPhotoCaptured = Value; }
    TQuarvelCameraPhotoEvent OnPhotoAccepted() const { return FOnPhotoAccepted; }
    void SetOnPhotoAccepted(const TQuarvelCameraPhotoEvent& Value) { FOnPhotoAccepted = Value; }
    TQuarvelCameraFrameEvent OnFrameReady() const { return FOnFrameReady; }
    void SetOnFrameReady(const TQuarvelCameraFrameEvent& Value) { FOnFrameReady = Value; }
    fw::TNotifyEvent OnStateChange() const { return FOnStateChange; }
    void SetOnStateChange(const fw::TNotifyEvent& Value) { FOnStateChange = Value; }
    fw::TNotifyEvent OnPermissionDenied() const { return FOnPermissionDenied; }
    void SetOnPermissionDenied(const fw::TNotifyEvent& Value) { FOnPermissionDenied = Value; }
    TQuarvelCameraErrorEvent OnCameraError() const { return FOnCameraError; }
    void SetOnCameraError(const TQuarvelCameraErrorEvent& Value) { FOnCameraError = Value; }

    Q_INVOKABLE bool IsGuideAspectRatioStored() const;
    Q_INVOKABLE bool IsBorderThicknessStored() const { return FBorderThickness != 1.0f; }
    Q_INVOKABLE bool IsCornerRadiusStored() const { return FCornerRadius != 0.0f; }

    // ------------------------------------------------------------ read-only state

    TQuarvelCameraState State() const { return FState; }
    /// The message of the last open failure.
    const QString& ErrorMessage() const { return FErrorMessage; }
    /// The last live frame, owned by the control; empty while none was delivered.
    fw::TBitmap* Frame() const { return FFrame.get(); }
    /// The last photo, owned by the control.
    fw::TBitmap* Photo() const { return FPhoto.get(); }
    bool HasPhoto() const { return FHasPhoto; }
    /// Whether the devices offer both a front and a back camera (known once a device was opened).
    bool CanSwitchCamera() const { return FCanSwitch; }
    /// True only while an active device reports a torch.
    bool HasTorch() const;
    /// Seconds left on the self-timer, 0 when none runs.
    int32_t Countdown() const { return FCountdown; }

    // ------------------------------------------------------------ operations

    void Start();
    void Stop();
    /// cfFront becomes cfBack; anything else becomes cfFront.
    void SwitchCamera();
    /// Whether the current capture-device manager reports a default video device.
    static bool IsCameraAvailable();

    /// Takes a photo from the live frame now; false outside cmsLive or without a frame.
    bool Capture();
    /// Starts the self-timer, or captures at once without one; only while live.
    void CaptureWithTimer();
    void CancelTimer();
    /// Drops the photo and, when active, reopens the device.
    void Retake();
    /// Fires OnPhotoAccepted and goes back to the live view (or stops when inactive).
    void AcceptPhoto();
    /// Drops the photo; leaves review without opening the device.
    void ClearPhoto();
    /// Writes the photo in ImageFormat (or AFormat) at the stream's position; false without a
    /// photo, without a stream or when the encoder fails.
    bool SavePhotoToStream(QIODevice* AStream);
    bool SavePhotoToStream(QIODevice* AStream, TQuarvelCameraImageFormat AFormat);
    /// The extension chooses the format (".png", ".jpg", ".jpeg", else ImageFormat). An earlier
    /// file of that name is replaced only when the new photo was written in full.
    bool SavePhotoToFile(const QString& AFileName);

    // ------------------------------------------------------------ geometry the painting uses

    /// Whether the live picture is drawn mirrored.
    bool IsMirrored() const;
    /// ComputeCameraFrameMapping over this view.
    void ComputeFrameMapping(float W, float H, TQuarvelCameraScaleMode AMode, fw::TRectF& Src, fw::TRectF& Dest) const;
    /// Min(104, Height / 3) with the controls shown, else 0.
    float ControlBarHeight() const;
    /// The framing guide's rectangle in view coordinates.
    fw::TRectF GuideRect() const;
    fw::TPointF ShutterCenter() const;
    fw::TPointF SideButtonCenter(bool ARight) const;
    fw::TRectF ReviewButtonRect(bool ARight) const;
    bool SwitchButtonVisible() const;
    bool TorchButtonVisible() const;
    TQuarvelCameraControl HitTestControl(float X, float Y) const;
    /// The own control held down.
    TQuarvelCameraControl Pressed() const { return FPressed; }

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    virtual void DoPhotoCaptured();
    virtual void DoPhotoAccepted();

    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;
    void Paint() override;
    fw::TSizeF GetDefaultSize() const override { return { 320, 420 }; }

private:
    bool IsDesigning() const;
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsStartingOrLive() const;

    // device and states
    void SetState(TQuarvelCameraState S);
    void OpenDevice();
    void CloseDevice();
    void ReportError(const QString& AMessage);
    void ApplyTorch();
    void QueueFrame();
    void DeliverFrame();
    void ApplicationEventHandler(fw::TObject* Sender, fw::TMessageBase* M);
    void RequestCameraPermission(const std::function<void(bool Granted)>& AContinuation);
    void ApplyCameraStyles(fw::TObject* Sender);
    void EmptyFrame();

    // capture and review
    void TakePhoto();
    bool HasShapeGuide() const;
    void CountdownTick(fw::TObject* Sender);
    void FlashTick(fw::TObject* Sender);

    // painting
    void DrawFrameBitmap(fw::TCanvas* ACanvas, fw::TBitmap* ABitmap, TQuarvelCameraScaleMode AMode, bool AMirror);
    void DrawPlaceholder(fw::TCanvas* ACanvas, const QString& AText, bool AWithIcon);
    void DrawGuide(fw::TCanvas* ACanvas);
    void DrawCountdown(fw::TCanvas* ACanvas);
    void DrawControls(fw::TCanvas* ACanvas);
    void DrawPillButton(fw::TCanvas* ACanvas, const fw::TRectF& R, fw::TAlphaColor AFill, fw::TAlphaColor ATextColor,
        const QString& AText);
    fw::TAlphaColor EffectiveAccentColor() const;
    bool FrameCoversView() const;
    QString PlaceholderForState() const;

    std::unique_ptr<fw::TCameraComponent> FCamera;
    std::unique_ptr<fw::TBitmap> FFrame;
    std::unique_ptr<fw::TBitmap> FPhoto;
    std::unique_ptr<fw::TBrush> FBrush;
    TQuarvelCameraState FState = TQuarvelCameraState::cmsStopped;
    QString FErrorMessage;
    bool FActive = false;
    TQuarvelCameraFacing FFacing = TQuarvelCameraFacing::cfBack;
    fw::TVideoCaptureQuality FQuality = fw::TVideoCaptureQuality::HighQuality;
    TQuarvelCameraScaleMode FScaleMode = TQuarvelCameraScaleMode::csmFill;
    TQuarvelCameraMirror FMirror = TQuarvelCameraMirror::cmAuto;
    bool FTorch = false;
    TQuarvelCameraGuide FGuide = TQuarvelCameraGuide::cgNone;
    float FGuideAspectRatio = 1.586f;
    bool FCropToGuide = true;
    bool FReviewPhoto = true;
    int32_t FSelfTimer = 0;
    bool FShowControls = true;
    bool FShowSwitchButton = true;
    bool FShowTorchButton = true;
    TQuarvelCameraImageFormat FImageFormat = TQuarvelCameraImageFormat::cifJPEG;
    int32_t FImageQuality = 90;
    int32_t FMaxPhotoSize = 0;
    QString FPlaceholderText = QStringLiteral("Camera off");
    QString FRetakeText = QStringLiteral("Retake");
    QString FUsePhotoText = QStringLiteral("Use photo");
    fw::TAlphaColor FBackgroundColor = 0xFF000000;
    fw::TAlphaColor FControlColor = 0xFFFFFFFF;
    fw::TAlphaColor FTextColor = 0xCCFFFFFF;
    fw::TAlphaColor FGuideColor = 0xFFFFFFFF;
    fw::TAlphaColor FShadeColor = 0x8C000000;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderThickness = 1;
    float FCornerRadius = 0;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF007BFF;
    TQuarvelStyleController* FStyleController = nullptr;
    TQuarvelCameraPhotoEvent FOnPhotoCaptured;
    TQuarvelCameraPhotoEvent FOnPhotoAccepted;
    TQuarvelCameraFrameEvent FOnFrameReady;
    fw::TNotifyEvent FOnStateChange;
    fw::TNotifyEvent FOnPermissionDenied;
    TQuarvelCameraErrorEvent FOnCameraError;
    bool FHasPhoto = false;
    bool FPhotoCropped = false;
    // The frame's format has no alpha: a picture that fills the view hides the background.
    bool FFrameOpaque = false;
    // Set on the capture thread, cleared on the main thread.
    std::atomic<bool> FFramePending { false };
    bool FCanSwitch = false;
    bool FPausedByApp = false;
    TQuarvelCameraControl FPressed = TQuarvelCameraControl::ccNone;
    int32_t FCountdown = 0;
    float FFlash = 0;
    std::unique_ptr<fw::TTimer> FCountdownTimer;
    std::unique_ptr<fw::TTimer> FFlashTimer;
    int32_t FAppEventID = 0;
};

void RegisterCameraClasses();

} // namespace Quarvel
