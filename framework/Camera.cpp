// The camera component and the capture-device manager over a camera source: Qt Multimedia's
// devices, or the fed source of still images and a moving pattern.

#include "framework/Camera.h"

#include "framework/Bitmap.h"
#include "framework/Exceptions.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace fw {

namespace {

// ---------------------------------------------------------------- Qt Multimedia's devices

TDevicePosition CameraPositionOf(QCameraDevice::Position P)
{
    switch (P) {
    case QCameraDevice::FrontFace:
        return TDevicePosition::Front;
    case QCameraDevice::BackFace:
        return TDevicePosition::Back;
    default:
        return TDevicePosition::Unspecified;
    }
}

// Picks the device format for a quality: the most pixels for photo and high, the one nearest
// 720 lines for medium, the fewest for low.
std::optional<QCameraFormat> CameraFormatFor(const QCameraDevice& Device, TVideoCaptureQuality Quality)
{
    // The strict comparisons below keep the earlier format on a tie. An empty result leaves the
    // camera on its own format, because the stream constructor then sets none.
    const QList<QCameraFormat> Formats = Device.videoFormats();
    if (Formats.isEmpty() || Quality == TVideoCaptureQuality::CaptureSettings)
        return std::nullopt;
    // Widened to 64 bits before multiplying, so a large resolution cannot overflow int.
    auto Pixels = [](const QCameraFormat& F) { return int64_t(F.resolution().width()) * F.resolution().height(); };
    // Points into Formats, which outlives the loop. The return copies the format out before the
    // list goes.
    const QCameraFormat* Best = &Formats.first();
    for (const QCameraFormat& F : Formats) {
        switch (Quality) {
        case TVideoCaptureQuality::MediumQuality:
            // Only the height counts: with 480, 1080 and 720 lines the distances are 240, 360 and
            // 0, so 720 wins. With 480 and 960 both are 240 and the one listed first stays.
            if (std::abs(F.resolution().height() - 720) < std::abs(Best->resolution().height() - 720))
                Best = &F;
            break;
        case TVideoCaptureQuality::LowQuality:
            if (Pixels(F) < Pixels(*Best))
                Best = &F;
            break;
        default:
            if (Pixels(F) > Pixels(*Best))
                Best = &F;
            break;
        }
    }
    return *Best;
}

// A Qt camera feeding a video sink.
class TCameraQtStream : public TVideoSinkStream {
public:
    // The base receives the address of FSink before FSink is constructed. That works because the
    // base constructor only stores the pointer.
    TCameraQtStream(const QCameraDevice& Device, TVideoCaptureQuality Quality)
        : TVideoSinkStream(&FSink)
        , FCamera(Device)
    {
        if (auto Format = CameraFormatFor(Device, Quality))
            FCamera.setCameraFormat(*Format);
        FSession.setCamera(&FCamera);
        FSession.setVideoSink(&FSink);
    }
    // Stops the camera while the sink, camera and session still exist. The base destructor runs
    // Stop once more after they are gone, which is why that one must not touch the sink.
    ~TCameraQtStream() override { Stop(); }

    void Start(std::function<void()> OnSample) override
    {
        // Connects to the sink before the camera starts, so the first frame already finds its
        // callback.
        TVideoSinkStream::Start(std::move(OnSample));
        FCamera.start();
        // Reports only an error that is set by the time start() returns. The exception leaves the
        // connection in place, and destroying the stream removes it.
        if (FCamera.error() != QCamera::NoError)
            throw Exception(FCamera.errorString());
    }
    void Stop() override
    {
        // The callback is cut off first, so frames that still arrive while the camera shuts down
        // reach nobody.
        TVideoSinkStream::Stop();
        FCamera.stop();
    }
    bool HasTorch() const override { return FCamera.isTorchModeSupported(QCamera::TorchOn); }
    void SetTorch(bool On) override { FCamera.setTorchMode(On ? QCamera::TorchOn : QCamera::TorchOff); }

private:
    // Declared first: the base keeps a pointer to it and the camera and session feed it.
    QVideoSink FSink;
    // Members are destroyed in reverse order, so the session goes before the camera and the sink
    // it refers to.
    QCamera FCamera;
    QMediaCaptureSession FSession;
};

class TCameraQtSource : public ICameraSource {
public:
    QList<TCaptureDevice> Devices() override
    {
        QList<TCaptureDevice> Result;
        // The torch flag is given as false for each device here. Whether there is a torch is asked
        // of the opened stream, through HasTorch.
        for (const QCameraDevice& D : QMediaDevices::videoInputs())
            Result.append(TCaptureDevice {
                QString::fromUtf8(D.id()), D.description(), TMediaType::Video, CameraPositionOf(D.position()), false });
        return Result;
    }
    int32_t DefaultDeviceIndex() override
    {
        const QCameraDevice Default = QMediaDevices::defaultVideoInput();
        if (Default.isNull())
            return -1;
        const QList<QCameraDevice> Inputs = QMediaDevices::videoInputs();
        const int32_t Index = int32_t(Inputs.indexOf(Default));
        // A default device missing from the list falls back to the first entry, and an empty list
        // gives -1. The index therefore fits the list read here, though a later call to Devices
        // may see a different one.
        return Index >= 0 ? Index : (Inputs.isEmpty() ? -1 : 0);
    }
    std::unique_ptr<ICameraStream> Open(const TCaptureDevice& Device, TVideoCaptureQuality Quality) override
    {
        // TCaptureDevice carries only the ID, so the Qt device is looked up again. A camera
        // unplugged since it was listed ends in the exception.
        for (const QCameraDevice& D : QMediaDevices::videoInputs())
            if (QString::fromUtf8(D.id()) == Device.ID)
                return std::make_unique<TCameraQtStream>(D, Quality);
        throw Exception(QStringLiteral("The camera \"%1\" is no longer connected").arg(Device.Name));
    }
};

std::mutex& CameraSourceMutex()
{
    static std::mutex M;
    return M;
}

// Returns a bare reference to the shared slot, so callers hold CameraSourceMutex for as long as
// they use it.
std::shared_ptr<ICameraSource>& CameraSourceSlot()
{
    static std::shared_ptr<ICameraSource> Slot;
    return Slot;
}

} // namespace

// ---------------------------------------------------------------- a stream over a video sink

struct TVideoSinkStream::TData {
    // Only the connection is used to disconnect, never the sink: the sink may be gone already.
    QMetaObject::Connection Connection;
    // Guards Latest and OnSample, which the thread delivering frames and the callers of the stream
    // both use.
    std::mutex Mutex;
    QVideoFrame Latest;
    std::function<void()> OnSample;
};

TVideoSinkStream::TVideoSinkStream(QVideoSink* ASink)
    : FSink(ASink)
    , FData(std::make_unique<TData>())
{
}

TVideoSinkStream::~TVideoSinkStream()
{
    // Named with its class because a destructor never reaches an override. A derived class that
    // has more to stop must do so in its own destructor.
    TVideoSinkStream::Stop();
}

void TVideoSinkStream::Start(std::function<void()> OnSample)
{
    {
        std::lock_guard Lock(FData->Mutex);
        FData->OnSample = std::move(OnSample);
    }
    // Drops the connection of an earlier Start, so starting twice does not deliver each frame
    // twice. On the first call the connection is empty and this does nothing.
    QObject::disconnect(FData->Connection);
    // The direct connection runs the lambda on the thread that emits the frame, so OnSample must
    // be ready for a thread other than the main one. It also runs with the mutex held, which is
    // not recursive: OnSample must not call Start, Stop, LatestSample or SampleOpaque on this
    // stream itself.
    FData->Connection = QObject::connect(
        FSink, &QVideoSink::videoFrameChanged, FSink,
        [Data = FData.get()](const QVideoFrame& Frame) {
            // Called under the lock, so that Stop, which takes it too, returns only once no
            // call is in flight.
            std::lock_guard Lock(Data->Mutex);
            // Stored before the callback, so whoever it wakes finds this frame or a newer one.
            Data->Latest = Frame;
            if (Data->OnSample)
                Data->OnSample();
        },
        Qt::DirectConnection);
}

void TVideoSinkStream::Stop()
{
    QObject::disconnect(FData->Connection);
    std::lock_guard Lock(FData->Mutex);
    // Latest is left alone, so the last frame can still be read after stopping.
    FData->OnSample = nullptr;
}

QImage TVideoSinkStream::LatestSample()
{
    // Copying a QVideoFrame only shares its data, so the lock is held briefly. The costly
    // conversion to an image runs after it is released and does not hold up the next frame. Before
    // the first frame the result is a null image.
    QVideoFrame Frame;
    {
        std::lock_guard Lock(FData->Mutex);
        Frame = FData->Latest;
    }
    return Frame.isValid() ? Frame.toImage() : QImage();
}

bool TVideoSinkStream::SampleOpaque()
{
    std::lock_guard Lock(FData->Mutex);
    // Before the first frame the format is Format_Invalid, which counts as not opaque.
    return IsOpaqueVideoFormat(FData->Latest.pixelFormat());
}

bool IsOpaqueVideoFormat(int32_t AFormat)
{
    // Lists the formats that carry alpha, plus the invalid one. Everything else counts as opaque,
    // for example NV12, so a further format with alpha has to be added here.
    switch (QVideoFrameFormat::PixelFormat(AFormat)) {
    case QVideoFrameFormat::Format_Invalid:
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_AYUV:
    case QVideoFrameFormat::Format_AYUV_Premultiplied:
        return false;
    default:
        return true;
    }
}

// ---------------------------------------------------------------- the device manager

TCaptureDeviceManager* TCaptureDeviceManager::Current()
{
    static TCaptureDeviceManager Manager;
    return &Manager;
}

void TCaptureDeviceManager::SetSource(std::shared_ptr<ICameraSource> ASource)
{
    // Passing null makes the next call of Source create the Qt source again. Streams that are
    // already open are not touched.
    std::lock_guard Lock(CameraSourceMutex());
    CameraSourceSlot() = std::move(ASource);
}

std::shared_ptr<ICameraSource> TCaptureDeviceManager::Source()
{
    // The caller gets its own shared reference, so its source stays alive even if SetSource
    // replaces it meanwhile.
    std::lock_guard Lock(CameraSourceMutex());
    auto& Slot = CameraSourceSlot();
    if (!Slot)
        Slot = std::make_shared<TCameraQtSource>();
    return Slot;
}

std::optional<TCaptureDevice> TCaptureDeviceManager::DefaultVideoCaptureDevice()
{
    // Index and list are asked of the same source object, since an index means nothing in another
    // source's list. They are still two separate calls, so the range check covers a device that
    // disappears in between.
    const auto S = Source();
    const int32_t Index = S->DefaultDeviceIndex();
    const QList<TCaptureDevice> List = S->Devices();
    if (Index < 0 || Index >= List.size())
        return std::nullopt;
    return List[Index];
}

QList<TCaptureDevice> TCaptureDeviceManager::GetDevicesByMediaType(TMediaType AMediaType)
{
    QList<TCaptureDevice> Result;
    for (const TCaptureDevice& D : Source()->Devices())
        if (D.MediaType == AMediaType)
            Result.append(D);
    return Result;
}

// ---------------------------------------------------------------- the fed source

struct TFedCameraSource::TData {
    // Guards the fields from Devices down to Started, and also each stream's latest image,
    // callback and torch state.
    mutable std::mutex Mutex;
    QList<TCaptureDevice> Devices;
    QList<QImage> Images;
    int32_t PatternWidth = 640;
    int32_t PatternHeight = 480;
    QString OpenError;
    int64_t FrameIndex = 0;
    int32_t OpenCount = 0;
    // Plain pointers, not owned. A stream takes itself out in Stop, which its destructor calls, so
    // a destroyed stream does not stay listed.
    QList<TStream*> Started;

    // Guards FeedStop alone. It is separate from Mutex so that the feeder can be told to stop
    // while a frame is being delivered.
    std::mutex FeedMutex;
    std::condition_variable FeedWake;
    bool FeedStop = false;
    std::thread Feeder;
};

// Shares ownership of the data with the source, so a stream can still be read and stopped after
// the source object is destroyed.
class TFedCameraSource::TStream : public ICameraStream {
public:
    TStream(std::shared_ptr<TData> AData, bool AHasTorch)
        : FData(std::move(AData))
        , FHasTorch(AHasTorch)
    {
    }
    ~TStream() override { Stop(); }

    void Start(std::function<void()> OnSample) override
    {
        std::lock_guard Lock(FData->Mutex);
        FOnSample = std::move(OnSample);
        // A second Start replaces the callback but does not list the stream again, which would
        // deliver each frame twice.
        if (!FData->Started.contains(this))
            FData->Started.append(this);
    }
    void Stop() override
    {
        // Feed holds the lock while it calls back, so once this returns no callback runs.
        std::lock_guard Lock(FData->Mutex);
        FData->Started.removeAll(this);
        FOnSample = nullptr;
        FTorch = false;
    }
    QImage LatestSample() override
    {
        std::lock_guard Lock(FData->Mutex);
        return FLatest;
    }
    bool SampleOpaque() override
    {
        std::lock_guard Lock(FData->Mutex);
        // False until the first frame arrives, as FLatest is null until then.
        return !FLatest.isNull() && !FLatest.hasAlphaChannel();
    }
    bool HasTorch() const override { return FHasTorch; }
    void SetTorch(bool On) override
    {
        std::lock_guard Lock(FData->Mutex);
        FTorch = On && FHasTorch;
    }

    // Under the source's lock.
    void Deliver(const QImage& Image)
    {
        // The callback runs with the source's lock held, and the lock is not recursive. It must
        // not call the stream's or the source's locking methods itself; it can only signal another
        // thread to do so.
        FLatest = Image;
        if (FOnSample)
            FOnSample();
    }
    // Takes no lock of its own: the source's TorchOn already holds it when it asks each stream.
    bool TorchOn() const { return FTorch; }

private:
    std::shared_ptr<TData> FData;
    bool FHasTorch;
    bool FTorch = false;
    QImage FLatest;
    std::function<void()> FOnSample;
};

TFedCameraSource::TFedCameraSource()
    : FData(std::make_shared<TData>())
{
}

TFedCameraSource::~TFedCameraSource()
{
    // The feeder thread uses this object, so it has to be joined before the object goes.
    StopFeeding();
}

std::shared_ptr<TFedCameraSource> TFedCameraSource::CreateDefault()
{
    auto Source = std::make_shared<TFedCameraSource>();
    // Added first, the back camera has index 0 and is thereby the default device.
    Source->AddDevice(QStringLiteral("Fed back camera"), TDevicePosition::Back, true);
    Source->AddDevice(QStringLiteral("Fed front camera"), TDevicePosition::Front, false);
    return Source;
}

void TFedCameraSource::AddDevice(const QString& AName, TDevicePosition APosition, bool AHasTorch)
{
    std::lock_guard Lock(FData->Mutex);
    // The ID is the number of devices before this one is added: "fed:0", then "fed:1". After
    // ClearDevices the numbering starts again at 0.
    FData->Devices.append(TCaptureDevice {
        QStringLiteral("fed:%1").arg(FData->Devices.size()), AName, TMediaType::Video, APosition, AHasTorch });
}

void TFedCameraSource::ClearDevices()
{
    std::lock_guard Lock(FData->Mutex);
    FData->Devices.clear();
}

void TFedCameraSource::SetImages(const QList<QImage>& AImages)
{
    std::lock_guard Lock(FData->Mutex);
    FData->Images = AImages;
}

void TFedCameraSource::SetPatternSize(int32_t AWidth, int32_t AHeight)
{
    std::lock_guard Lock(FData->Mutex);
    // At least 1 each way, because a QImage of zero width or height is null and could not be
    // painted on.
    FData->PatternWidth = std::max(1, AWidth);
    FData->PatternHeight = std::max(1, AHeight);
}

void TFedCameraSource::SetOpenError(const QString& AMessage)
{
    std::lock_guard Lock(FData->Mutex);
    FData->OpenError = AMessage;
}

QImage TFedCameraSource::MakeFrame(int64_t AIndex) const
{
    QList<QImage> Images;
    int32_t W, H;
    {
        // Only the settings are copied under the lock; the drawing runs without it. The method
        // locks by itself, so it must not be called with the lock held.
        std::lock_guard Lock(FData->Mutex);
        Images = FData->Images;
        W = FData->PatternWidth;
        H = FData->PatternHeight;
    }
    // The images repeat in order: with three of them, frame 7 shows image 1.
    if (!Images.isEmpty())
        return Images[int32_t(AIndex % Images.size())];
    // Four colour bands with a white square that crosses the picture once every 120 frames, so
    // motion and orientation both show.
    QImage Image(W, H, QImage::Format_RGB32);
    QPainter P(&Image);
    const QColor Bands[]
        = { QColor(0xD0, 0x40, 0x40), QColor(0x40, 0xA0, 0x40), QColor(0x40, 0x60, 0xD0), QColor(0xE0, 0xC0, 0x30) };
    // Each width is the difference of two rounded edges, so the bands meet without gaps. For a
    // width of 642 the edges are 0, 160, 321, 481 and 642.
    for (int32_t I = 0; I < 4; ++I)
        P.fillRect(QRect(I * W / 4, 0, (I + 1) * W / 4 - I * W / 4, H), Bands[I]);
    const int32_t Side = std::max(1, std::min(W, H) / 5);
    // At 640 by 480 the side is 96, leaving 544 pixels to travel: frame 0 is at 0, frame 60 at
    // 274, frame 119 at 544, and frame 120 starts over at 0.
    const int32_t X = int32_t((AIndex % 120) * (W - Side) / 119);
    P.fillRect(QRect(X, (H - Side) / 2, Side, Side), Qt::white);
    return Image;
}

void TFedCameraSource::Feed(int32_t ACount)
{
    for (int32_t I = 0; I < ACount; ++I) {
        int64_t Index;
        {
            // The number is claimed under the lock, so concurrent calls get different frames. It
            // advances even when no stream is started.
            std::lock_guard Lock(FData->Mutex);
            Index = FData->FrameIndex++;
        }
        const QImage Image = MakeFrame(Index);
        // Locked again only after MakeFrame, which takes the same lock. It then stays held through
        // the callbacks, which Stop relies on.
        std::lock_guard Lock(FData->Mutex);
        for (TStream* S : FData->Started)
            S->Deliver(Image);
    }
}

void TFedCameraSource::StartFeeding(int32_t AIntervalMs)
{
    // At most one feeder runs at a time. Assigning to a thread that is still joinable would end
    // the program.
    StopFeeding();
    FData->FeedStop = false;
    FData->Feeder = std::thread([this, AIntervalMs] {
        std::unique_lock Lock(FData->FeedMutex);
        while (!FData->FeedStop) {
            // Released while the frame is made and delivered, so StopFeeding can set the flag
            // without waiting for that.
            Lock.unlock();
            Feed(1);
            Lock.lock();
            // The wait ends early when the flag is set, so stopping does not sit out a long
            // interval. The interval is at least 1 ms and comes on top of the time the frame took.
            FData->FeedWake.wait_for(
                Lock, std::chrono::milliseconds(std::max(1, AIntervalMs)), [this] { return FData->FeedStop; });
        }
    });
}

void TFedCameraSource::StopFeeding()
{
    // Nothing to do when feeding never began or was already stopped, so this may be called
    // repeatedly.
    if (!FData->Feeder.joinable())
        return;
    {
        // Changed under the feeder's mutex. Otherwise the notification could fall between its test
        // of the flag and its going to sleep, and be lost.
        std::lock_guard Lock(FData->FeedMutex);
        FData->FeedStop = true;
    }
    FData->FeedWake.notify_all();
    // Waits for a frame still being delivered. It must therefore not be called from a sample
    // callback on the feeder thread, nor with the data lock held, which Feed needs to finish.
    FData->Feeder.join();
}

int32_t TFedCameraSource::OpenCount() const
{
    std::lock_guard Lock(FData->Mutex);
    return FData->OpenCount;
}

int32_t TFedCameraSource::StartedCount() const
{
    std::lock_guard Lock(FData->Mutex);
    return int32_t(FData->Started.size());
}

bool TFedCameraSource::TorchOn() const
{
    std::lock_guard Lock(FData->Mutex);
    for (const TStream* S : FData->Started)
        if (S->TorchOn())
            return true;
    return false;
}

QList<TCaptureDevice> TFedCameraSource::Devices()
{
    std::lock_guard Lock(FData->Mutex);
    return FData->Devices;
}

int32_t TFedCameraSource::DefaultDeviceIndex()
{
    std::lock_guard Lock(FData->Mutex);
    return FData->Devices.isEmpty() ? -1 : 0;
}

std::unique_ptr<ICameraStream> TFedCameraSource::Open(const TCaptureDevice& Device, TVideoCaptureQuality)
{
    std::lock_guard Lock(FData->Mutex);
    // The error works once: it is cleared before the throw, so the next Open succeeds. A failed
    // attempt is not counted in OpenCount.
    if (!FData->OpenError.isEmpty()) {
        const QString Message = FData->OpenError;
        FData->OpenError.clear();
        throw Exception(Message);
    }
    ++FData->OpenCount;
    return std::make_unique<TStream>(FData, Device.HasTorch);
}

// ---------------------------------------------------------------- the camera component

// What the capture thread calls: the component's handler, copied under a lock so that changing
// it on the main thread never races a call in flight.
struct TCameraComponent::TRelay {
    std::mutex Mutex;
    TSampleBufferReadyEvent Handler;
    TObject* Sender = nullptr;
    // Belongs to the relay, not the stream, so numbering continues when the camera is switched off
    // and on again.
    std::atomic<int64_t> Count { 0 };

    void Fire()
    {
        // Called after the lock is released, so the handler may itself set a new handler. A call
        // that has already taken its copy still runs the old one. Samples are counted even with no
        // handler set.
        TSampleBufferReadyEvent H;
        {
            std::lock_guard Lock(Mutex);
            H = Handler;
        }
        const int64_t N = Count.fetch_add(1);
        if (H)
            H(Sender, N);
    }
};

TCameraComponent::TCameraComponent(TComponent* AOwner)
    : TComponent(AOwner)
    , FRelay(std::make_shared<TRelay>())
{
    FRelay->Sender = this;
}

TCameraComponent::~TCameraComponent()
{
    SetActive(false);
}

void TCameraComponent::SetKind(TCameraKind Value)
{
    // Read only when the camera is activated, so a running stream keeps its device.
    FKind = Value;
}

void TCameraComponent::SetActive(bool Value)
{
    if (Active() == Value)
        return;
    if (!Value) {
        // FStream is already empty while the stream stops. The stream itself is destroyed on
        // return.
        std::unique_ptr<ICameraStream> Stream = std::move(FStream);
        Stream->Stop();
        return;
    }
    TCaptureDeviceManager* Manager = TCaptureDeviceManager::Current();
    const QList<TCaptureDevice> Devices = Manager->GetDevicesByMediaType(TMediaType::Video);
    std::optional<TCaptureDevice> Device;
    // Any kind other than front or back asks for no position and goes straight to the default
    // device.
    const TDevicePosition Wanted = FKind == TCameraKind::FrontCamera ? TDevicePosition::Front
        : FKind == TCameraKind::BackCamera                           ? TDevicePosition::Back
                                                                     : TDevicePosition::Unspecified;
    if (Wanted != TDevicePosition::Unspecified)
        for (const TCaptureDevice& D : Devices)
            if (D.Position == Wanted) {
                // The first device on the wanted side wins. If there is none, the default device
                // is used below, whichever side it is on.
                Device = D;
                break;
            }
    if (!Device)
        Device = Manager->DefaultVideoCaptureDevice();
    if (!Device)
        throw Exception(QStringLiteral("No video capture device"));
    std::unique_ptr<ICameraStream> Stream = TCaptureDeviceManager::Source()->Open(*Device, FQuality);
    // The callback holds the relay weakly and so does not prolong its life. Locking it keeps it
    // alive for the length of one call.
    std::weak_ptr<TRelay> Relay = FRelay;
    Stream->Start([Relay] {
        if (auto R = Relay.lock())
            R->Fire();
    });
    // Stored only once Start has succeeded. If Open or Start throws, FStream stays empty and the
    // local pointer destroys the stream.
    FStream = std::move(Stream);
    // Carries over a torch mode that was set while no stream was open.
    ApplyTorch();
}

bool TCameraComponent::HasTorch() const
{
    return FStream && FStream->HasTorch();
}

void TCameraComponent::SetTorchMode(TTorchMode Value)
{
    // Kept even without a stream or a torch, so that the next activation can apply it.
    FTorchMode = Value;
    ApplyTorch();
}

void TCameraComponent::ApplyTorch()
{
    if (FStream && FStream->HasTorch())
        FStream->SetTorch(FTorchMode == TTorchMode::ModeOn);
}

void TCameraComponent::SetOnSampleBufferReady(const TSampleBufferReadyEvent& Value)
{
    std::lock_guard Lock(FRelay->Mutex);
    FRelay->Handler = Value;
}

bool TCameraComponent::SampleIsOpaque() const
{
    return FStream && FStream->SampleOpaque();
}

void TCameraComponent::SampleBufferToBitmap(TBitmap* ABitmap, bool ASetSize)
{
    if (!ABitmap)
        return;
    // With no stream or no frame yet the sample is null, and the bitmap is emptied instead of
    // keeping an old picture.
    const QImage Sample = FStream ? FStream->LatestSample() : QImage();
    if (Sample.isNull()) {
        ABitmap->SetSize(0, 0);
        return;
    }
    // The bitmap always takes the sample's size: frames are shown scaled, never cut.
    (void)ASetSize;
    if (Sample.format() != QImage::Format_RGB32) {
        ABitmap->SetImage(Sample);
        return;
    }
    // Opaque samples (what cameras deliver) come as RGB32, whose pixels are already premultiplied
    // ARGB with full alpha: the bitmap reads them where they are instead of converting a copy
    // every frame. The view is read-only, so a bitmap that is drawn on copies first.
    auto* Keep = new QImage(Sample);
    // Keep shares the sample's pixels and holds them in memory. The cleanup function deletes it
    // when the last image using this view is gone, so the pixels last as long as the bitmap needs
    // them.
    ABitmap->SetImage(QImage(
        Keep->constBits(), Keep->width(), Keep->height(), Keep->bytesPerLine(), QImage::Format_ARGB32_Premultiplied,
        [](void* Info) { delete static_cast<QImage*>(Info); }, Keep));
}

} // namespace fw

#include "moc_Camera.cpp"
