// The camera view's photos: capture from the live frame, the self-timer, the flash, cutting the
// photo to the framing guide, the size limit, the review flow and saving as JPEG or PNG.

#include "camera/Quarvel.Camera.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>

namespace Quarvel {

namespace {

// Turns the current live frame into a stored photo and carries it through review to an encoded
// stream or file. Capture, called directly or by the countdown at zero, hands over to TakePhoto,
// which fills FPhoto from FFrame, cuts and shrinks it and starts the flash. With review on, the
// device is closed and the state becomes cmsReview until Retake, ClearPhoto or AcceptPhoto leaves
// it. The saving methods read FPhoto and need FHasPhoto. TakePhoto, AcceptPhoto and ClearPhoto go
// on after calls that may free the camera, so they watch it through a QPointer.
constexpr float CameraFlashStart = 0.85f;
constexpr float CameraFlashStep = 0.08f;

// Encodes AImage with Qt's writer for AFormat; empty when the writer fails.
QByteArray EncodeCameraPhoto(const QImage& AImage, TQuarvelCameraImageFormat AFormat, int32_t AQuality)
{
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, AFormat == TQuarvelCameraImageFormat::cifPNG ? "png" : "jpg");
    Writer.setQuality(AQuality);
    // JPEG has no alpha: flatten onto black as the view shows it, rather than let the writer guess.
    const QImage Surface = AFormat == TQuarvelCameraImageFormat::cifJPEG
        ? AImage.convertToFormat(QImage::Format_RGB32)
        : AImage.convertToFormat(QImage::Format_ARGB32);
    // Bytes written before a failure are dropped, so a caller that tests for empty never takes
    // part of a picture for a whole one.
    if (!Writer.write(Surface))
        return {};
    return Data;
}

} // namespace

// The grid and no guide enclose no area, so TakePhoto must not cut to the rectangle GuideRect
// returns for them.
bool TQuarvelCamera::HasShapeGuide() const
{
    return FGuide == TQuarvelCameraGuide::cgSquare || FGuide == TQuarvelCameraGuide::cgCircle
        || FGuide == TQuarvelCameraGuide::cgRectangle;
}

// TakePhoto cuts to the same rectangle that DrawGuide draws, so a change here moves both. A view
// of 400 by 700 with a bar of 104 leaves 368 by 564 after the margins; the square's side is then
// 368 * 0.86, about 316. A circle yields its bounding square, so its photo is square too.
fw::TRectF TQuarvelCamera::GuideRect() const
{
    fw::TRectF R = LocalRect();
    R.Bottom -= ControlBarHeight();
    R = fw::TRectF(R.Left + 16, R.Top + 16, R.Right - 16, R.Bottom - 16);
    const float CX = (R.Left + R.Right) / 2;
    const float CY = (R.Top + R.Bottom) / 2;
    switch (FGuide) {
    case TQuarvelCameraGuide::cgSquare:
    case TQuarvelCameraGuide::cgCircle: {
        const float Side = std::max(0.0f, std::min(R.Width(), R.Height()) * 0.86f);
        return fw::TRectF(CX - Side / 2, CY - Side / 2, CX + Side / 2, CY + Side / 2);
    }
    case TQuarvelCameraGuide::cgRectangle: {
        // The width leads unless the height gets too large. With 368 by 564 available, a ratio of
        // 1.5 gives about 339 by 226, while 0.5 would give a height of 677 and is held to 507.6 by
        // 253.8. The ratio is a divisor and must be above zero.
        float W = R.Width() * 0.92f;
        float H = W / FGuideAspectRatio;
        if (H > R.Height() * 0.9f) {
            H = R.Height() * 0.9f;
            W = H * FGuideAspectRatio;
        }
        W = std::max(0.0f, W);
        H = std::max(0.0f, H);
        return fw::TRectF(CX - W / 2, CY - H / 2, CX + W / 2, CY + H / 2);
    }
    default:
        return R;
    }
}

bool TQuarvelCamera::Capture()
{
    if (FState != TQuarvelCameraState::cmsLive || FFrame->IsEmpty())
        return false;
    // Ends a running countdown first, or its timer would take a second photo later.
    CancelTimer();
    TakePhoto();
    return true;
}

void TQuarvelCamera::TakePhoto()
{
    // The whole frame stands as the photo unless the cut below succeeds, so a guide too small to
    // cut to still yields a photo.
    FPhoto->Assign(FFrame.get());
    FPhotoCropped = false;
    if (FCropToGuide && HasShapeGuide()) {
        const float W = float(FFrame->Width());
        const float H = float(FFrame->Height());
        fw::TRectF Src, Dest;
        ComputeFrameMapping(W, H, FScaleMode, Src, Dest);
        const fw::TRectF G = GuideRect();
        if (Dest.Width() > 0 && Dest.Height() > 0) {
            // Converts view coordinates to frame pixels. If Src runs from 200 to 1000 and Dest
            // from 0 to 400, a guide edge at 40 lands on 200 + 40 * 800 / 400 = 280.
            float L = Src.Left + (G.Left - Dest.Left) * Src.Width() / Dest.Width();
            float R = Src.Left + (G.Right - Dest.Left) * Src.Width() / Dest.Width();
            const float T = Src.Top + (G.Top - Dest.Top) * Src.Height() / Dest.Height();
            const float B = Src.Top + (G.Bottom - Dest.Top) * Src.Height() / Dest.Height();
            if (IsMirrored()) {
                // The view showed the frame mirrored: what the user saw inside the guide lies
                // mirrored about the centre of the visible part.
                const float Shift = Src.Left + Src.Right - L - R;
                L += Shift;
                R += Shift;
            }
            // The guide can reach past the picture, for instance over empty bars beside it, so the
            // region is limited to the frame's own pixels.
            const fw::TRect C { std::max<int32_t>(0, int32_t(fw::Round(L))),
                std::max<int32_t>(0, int32_t(fw::Round(T))), std::min<int32_t>(int32_t(W), int32_t(fw::Round(R))),
                std::min<int32_t>(int32_t(H), int32_t(fw::Round(B))) };
            if (C.Width() > 1 && C.Height() > 1) {
                auto Cut = std::make_unique<fw::TBitmap>(C.Width(), C.Height());
                Cut->CopyFromBitmap(*FFrame, C, 0, 0);
                // This replaces the bitmap object itself, so a pointer to an earlier photo must
                // not be kept across captures.
                FPhoto = std::move(Cut);
                FPhotoCropped = true;
            }
        }
    }
    // Measured after the cut, so the limit applies to the final photo. With a limit of 1600, 4000
    // by 3000 gives a factor of 0.4 and 1600 by 1200. Zero or less means no limit, and a side that
    // would round to 0 stays at 1.
    const int32_t Longest = std::max(FPhoto->Width(), FPhoto->Height());
    if (FMaxPhotoSize > 0 && Longest > FMaxPhotoSize) {
        const float S = float(FMaxPhotoSize) / float(Longest);
        const int32_t NW = std::max<int32_t>(1, int32_t(fw::Round(FPhoto->Width() * S)));
        const int32_t NH = std::max<int32_t>(1, int32_t(fw::Round(FPhoto->Height() * S)));
        FPhoto->SetImage(FPhoto->Image().scaled(NW, NH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Set before the state change and the event, so that handlers can already save the photo.
    FHasPhoto = true;
    FFlash = CameraFlashStart;
    FFlashTimer->SetEnabled(true);
    QPointer<TQuarvelCamera> Guard(this);
    if (FReviewPhoto) {
        CloseDevice();
        SetState(TQuarvelCameraState::cmsReview);
        if (!Guard)
            return;
    }
    DoPhotoCaptured();
    if (!Guard)
        return;
    Repaint();
}

void TQuarvelCamera::DoPhotoCaptured()
{
    if (FOnPhotoCaptured)
        FOnPhotoCaptured(this, FPhoto.get());
}

void TQuarvelCamera::DoPhotoAccepted()
{
    if (FOnPhotoAccepted)
        FOnPhotoAccepted(this, FPhoto.get());
}

void TQuarvelCamera::CaptureWithTimer()
{
    if (FState != TQuarvelCameraState::cmsLive)
        return;
    if (FSelfTimer <= 0) {
        Capture();
        return;
    }
    // A second call during a countdown neither restarts nor shortens it.
    if (FCountdown > 0)
        return;
    FCountdown = FSelfTimer;
    FCountdownTimer->SetEnabled(false);
    FCountdownTimer->SetEnabled(true);
    Repaint();
}

void TQuarvelCamera::CancelTimer()
{
    FCountdownTimer->SetEnabled(false);
    if (FCountdown == 0)
        return;
    FCountdown = 0;
    Repaint();
}

// With a self-timer of 3 the view shows 3, 2 and 1, and the third tick takes the photo.
void TQuarvelCamera::CountdownTick(fw::TObject*)
{
    --FCountdown;
    if (FCountdown > 0) {
        Repaint();
        return;
    }
    FCountdown = 0;
    FCountdownTimer->SetEnabled(false);
    QPointer<TQuarvelCamera> Guard(this);
    // A refused capture, say because the view is no longer live, still needs a repaint to remove
    // the digit.
    if (Capture() || !Guard)
        return;
    Repaint();
}

// Paint uses FFlash as the opacity of a white layer. From 0.85 in steps of 0.08, ten ticks leave
// 0.05 and the eleventh goes below zero, which ends the flash.
void TQuarvelCamera::FlashTick(fw::TObject*)
{
    FFlash -= CameraFlashStep;
    if (FFlash <= 0) {
        FFlash = 0;
        FFlashTimer->SetEnabled(false);
    }
    Repaint();
}

void TQuarvelCamera::Retake()
{
    ClearPhoto();
    if (!FActive || IsDesigning())
        return;
    // Drops the old frame before reopening, so the view waits for a new picture.
    EmptyFrame();
    OpenDevice();
}

void TQuarvelCamera::AcceptPhoto()
{
    if (!FHasPhoto)
        return;
    QPointer<TQuarvelCamera> Guard(this);
    // The event also fires for a photo taken without review; the state test below then leaves the
    // live camera alone.
    DoPhotoAccepted();
    // A handler may have stopped and cleared the camera, or freed it.
    if (!Guard || IsDestroying() || FState != TQuarvelCameraState::cmsReview)
        return;
    if (FActive) {
        SetState(TQuarvelCameraState::cmsStarting);
        if (!Guard)
            return;
        EmptyFrame();
        OpenDevice();
    } else {
        SetState(TQuarvelCameraState::cmsStopped);
    }
}

void TQuarvelCamera::ClearPhoto()
{
    // The flags are reset before the state changes, so a handler told of the new state finds no
    // photo.
    FHasPhoto = false;
    FPhotoCropped = false;
    FPhoto->SetSize(0, 0);
    QPointer<TQuarvelCamera> Guard(this);
    // Leaving review opens no device here: Retake is the operation that reopens it.
    if (FState == TQuarvelCameraState::cmsReview)
        SetState(FActive ? TQuarvelCameraState::cmsStarting : TQuarvelCameraState::cmsStopped);
    if (Guard)
        Repaint();
}

bool TQuarvelCamera::SavePhotoToStream(QIODevice* AStream)
{
    return SavePhotoToStream(AStream, FImageFormat);
}

// Writes at the stream's current position. A short write returns false, but the bytes already
// written stay in the stream.
bool TQuarvelCamera::SavePhotoToStream(QIODevice* AStream, TQuarvelCameraImageFormat AFormat)
{
    if (!FHasPhoto || FPhoto->IsEmpty() || !AStream)
        return false;
    const QByteArray Data = EncodeCameraPhoto(FPhoto->Image(), AFormat, FImageQuality);
    return !Data.isEmpty() && AStream->write(Data) == Data.size();
}

bool TQuarvelCamera::SavePhotoToFile(const QString& AFileName)
{
    if (!FHasPhoto || FPhoto->IsEmpty())
        return false;
    // The file name outranks FImageFormat: "a.PNG" is saved as PNG whatever the setting, while
    // "a.bmp" or a name with no suffix gets the set format.
    const QString Suffix = QFileInfo(AFileName).suffix().toLower();
    TQuarvelCameraImageFormat Format = FImageFormat;
    if (Suffix == QLatin1String("png"))
        Format = TQuarvelCameraImageFormat::cifPNG;
    else if (Suffix == QLatin1String("jpg") || Suffix == QLatin1String("jpeg"))
        Format = TQuarvelCameraImageFormat::cifJPEG;
    // Encoded in memory first and written through a temporary file beside the target, which
    // replaces the target only once complete: a failed save keeps an earlier photo of that name.
    const QByteArray Data = EncodeCameraPhoto(FPhoto->Image(), Format, FImageQuality);
    if (Data.isEmpty())
        return false;
    QSaveFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    if (File.write(Data) != Data.size()) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}

} // namespace Quarvel
