#pragma once
// The camera component and the capture-device manager. Both run on a camera source: Qt
// Multimedia's devices by default, or a fed source of still images or a moving test pattern that
// tests and machines without a camera use instead. A source hands frames over on its own capture
// thread; the component keeps only the newest one and copies it out on request.

#include "framework/Classes.h"
#include "framework/Event.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QImage;
class QVideoSink;

namespace fw {

class TBitmap;

// An inline namespace of its own, so that the enumerations get a meta-object (stream names)
// without claiming the one Q_NAMESPACE slot of namespace fw.
inline namespace CameraEnums {
Q_NAMESPACE

/// The capture resolution asked for: the largest (photo, high), about 720 lines (medium), the
/// smallest (low); CaptureSettings keeps what the device chose.
enum class TVideoCaptureQuality : uint8_t { PhotoQuality, HighQuality, MediumQuality, LowQuality, CaptureSettings };
Q_ENUM_NS(TVideoCaptureQuality)

enum class TCameraKind : uint8_t { DefaultCamera, FrontCamera, BackCamera };
Q_ENUM_NS(TCameraKind)

enum class TTorchMode : uint8_t { ModeOff, ModeOn, ModeAuto };
Q_ENUM_NS(TTorchMode)

enum class TDevicePosition : uint8_t { Unspecified, Front, Back };
Q_ENUM_NS(TDevicePosition)

enum class TMediaType : uint8_t { Audio, Video };
Q_ENUM_NS(TMediaType)

} // namespace CameraEnums

/// One capture device as a source lists it.
struct TCaptureDevice {
    QString ID;
    QString Name;
    TMediaType MediaType = TMediaType::Video;
    TDevicePosition Position = TDevicePosition::Unspecified;
    bool HasTorch = false;
};

/// An open device. Start and Stop run on the main thread; OnSample runs on the capture thread
/// once for each new sample and must return quickly. After Stop returns OnSample no longer runs.
class ICameraStream {
public:
    virtual ~ICameraStream() = default;
    virtual void Start(std::function<void()> OnSample) = 0;
    virtual void Stop() = 0;
    /// The newest sample, empty before the first; any thread.
    virtual QImage LatestSample() = 0;
    /// Whether the newest sample's format has no alpha channel, so that it covers what it is
    /// drawn over.
    virtual bool SampleOpaque() = 0;
    virtual bool HasTorch() const = 0;
    virtual void SetTorch(bool On) = 0;
};

/// A stream fed by a video sink (which the caller owns and keeps alive): the sink's newest frame
/// kept under a lock, OnSample called on the thread that delivered it, the conversion to an image
/// done when the sample is asked for. No torch.
class TVideoSinkStream : public ICameraStream {
public:
    explicit TVideoSinkStream(QVideoSink* ASink);
    ~TVideoSinkStream() override;
    void Start(std::function<void()> OnSample) override;
    void Stop() override;
    QImage LatestSample() override;
    bool SampleOpaque() override;
    bool HasTorch() const override { return false; }
    void SetTorch(bool) override { }

private:
    struct TData;
    QVideoSink* FSink;
    std::unique_ptr<TData> FData;
};

/// Where devices and their streams come from.
class ICameraSource {
public:
    virtual ~ICameraSource() = default;
    virtual QList<TCaptureDevice> Devices() = 0;
    /// Index into Devices of the system's default camera, -1 when there is none.
    virtual int32_t DefaultDeviceIndex() = 0;
    /// Opens Device; raises fw::Exception with a readable message when it cannot.
    virtual std::unique_ptr<ICameraStream> Open(const TCaptureDevice& Device, TVideoCaptureQuality Quality) = 0;
};

/// Whether video frames of pixel format AFormat (a QVideoFrameFormat::PixelFormat) carry no alpha.
bool IsOpaqueVideoFormat(int32_t AFormat);

/// The devices of the current source.
class TCaptureDeviceManager {
public:
    /// The manager of the current source; never null.
    static TCaptureDeviceManager* Current();
    /// Makes ASource the current source; nullptr brings Qt Multimedia's back. Open components
    /// keep the stream they have until they are deactivated.
    static void SetSource(std::shared_ptr<ICameraSource> ASource);
    static std::shared_ptr<ICameraSource> Source();

    std::optional<TCaptureDevice> DefaultVideoCaptureDevice();
    QList<TCaptureDevice> GetDevicesByMediaType(TMediaType AMediaType);

private:
    TCaptureDeviceManager() = default;
};

/// The fed source: devices described by the caller, frames made from still images (cycled) or a
/// generated moving pattern. Feed hands frames over from whatever thread calls it, so a test
/// thread plays the capture thread; StartFeeding runs a thread of its own at a steady rate.
class TFedCameraSource : public ICameraSource, public std::enable_shared_from_this<TFedCameraSource> {
public:
    TFedCameraSource();
    ~TFedCameraSource() override;

    /// One back camera with a torch and one front camera without, the usual phone.
    static std::shared_ptr<TFedCameraSource> CreateDefault();

    void AddDevice(const QString& AName, TDevicePosition APosition, bool AHasTorch);
    void ClearDevices();
    /// Frames cycle through AImages; an empty list brings the pattern back.
    void SetImages(const QList<QImage>& AImages);
    /// The pattern's size; 640 x 480 by default.
    void SetPatternSize(int32_t AWidth, int32_t AHeight);
    /// The next Open raises with AMessage (once); empty clears it.
    void SetOpenError(const QString& AMessage);

    /// Makes ACount frames in turn and hands each to every started stream.
    void Feed(int32_t ACount = 1);
    /// Feeds from a thread of its own every AIntervalMs wall-clock milliseconds until StopFeeding.
    void StartFeeding(int32_t AIntervalMs);
    void StopFeeding();

    /// Streams opened so far, and those started now.
    int32_t OpenCount() const;
    int32_t StartedCount() const;
    /// Whether the torch of an open stream is on.
    bool TorchOn() const;
    /// The frame Feed would make for frame number AIndex.
    QImage MakeFrame(int64_t AIndex) const;

    QList<TCaptureDevice> Devices() override;
    int32_t DefaultDeviceIndex() override;
    std::unique_ptr<ICameraStream> Open(const TCaptureDevice& Device, TVideoCaptureQuality Quality) override;

private:
    struct TData;
    class TStream;
    std::shared_ptr<TData> FData;
};

/// A device opened by kind; frames arrive through OnSampleBufferReady on the capture thread.
class TCameraComponent : public TComponent {
    Q_OBJECT
public:
    /// Called on the capture thread for each new sample; ATime is the sample's number.
    using TSampleBufferReadyEvent = TEvent<void(TObject* Sender, int64_t ATime)>;

    explicit TCameraComponent(TComponent* AOwner = nullptr);
    ~TCameraComponent() override;

    TCameraKind Kind() const { return FKind; }
    void SetKind(TCameraKind Value);
    /// Applied at the next activation.
    TVideoCaptureQuality Quality() const { return FQuality; }
    void SetQuality(TVideoCaptureQuality Value) { FQuality = Value; }
    bool Active() const { return FStream != nullptr; }
    /// True opens the device of Kind (the first of that position, else the default one) and
    /// raises fw::Exception when there is none or it cannot be opened; False closes it.
    void SetActive(bool Value);
    /// Only while active.
    bool HasTorch() const;
    TTorchMode TorchMode() const { return FTorchMode; }
    /// Applied to an active device with a torch; ModeAuto counts as off.
    void SetTorchMode(TTorchMode Value);

    /// Set while inactive only: the capture thread reads it.
    void SetOnSampleBufferReady(const TSampleBufferReadyEvent& Value);

    /// Copies the newest sample into ABitmap, which takes the sample's size (an empty bitmap
    /// before the first sample). Main thread.
    void SampleBufferToBitmap(TBitmap* ABitmap, bool ASetSize = true);
    /// Whether the newest sample is opaque by its format (false while inactive).
    bool SampleIsOpaque() const;

private:
    struct TRelay;
    void ApplyTorch();

    TCameraKind FKind = TCameraKind::DefaultCamera;
    TVideoCaptureQuality FQuality = TVideoCaptureQuality::HighQuality;
    TTorchMode FTorchMode = TTorchMode::ModeOff;
    std::shared_ptr<TRelay> FRelay;
    std::unique_ptr<ICameraStream> FStream;
};

} // namespace fw
