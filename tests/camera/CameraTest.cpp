// The camera view on the fed frame source: its states, the frame hand-off from a capture thread,
// the application's background events, facing, the frame mapping and mirroring, capture with the
// self-timer and flash, cropping, the size limit, the review flow, saving, and painted pixels.

#include "camera/Quarvel.Camera.h"

#include "../PixelProbe.h"
#include "../RecordingScene.h"

#include "core/Quarvel.StyleController.Groups.Media.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <memory>
#include <thread>

using namespace Quarvel;
using CS = TQuarvelCameraState;

namespace {

// A frame whose pixel (x, y) has red x % 256 and green y % 256, so a photo's pixels tell where in
// the frame they came from.
QImage CameraCoordinateFrame(int32_t W, int32_t H)
{
    // qRgb sets alpha to 255, so the premultiplied values equal the plain ones and can be compared
    // without conversion. Coordinates repeat after 256: column 300 has red 44, the same as column
    // 44.
    QImage Image(W, H, QImage::Format_ARGB32_Premultiplied);
    for (int32_t Y = 0; Y < H; ++Y) {
        // scanLine gives the true start of the row. Writing 32-bit pixels through it is valid
        // because the image format holds four bytes a pixel.
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int32_t X = 0; X < W; ++X)
            Line[X] = qRgb(X % 256, Y % 256, 0x80);
    }
    return Image;
}

// Sets up one camera in a scene, with counters fed by its events. Camera is a QPointer, so it
// turns null when a test frees the camera itself and TearDown can still run its delete. Source is
// shared with the device manager, which lets tests steer the device and count its opens and starts
// while the camera uses it.
struct TCameraFixture : ::testing::Test {
    std::shared_ptr<fw::TFedCameraSource> Source = fw::TFedCameraSource::CreateDefault();
    TRecordingScene Scene { nullptr };
    QPointer<TQuarvelCamera> Camera;
    // Holds the states in the order they were announced, so a test can see a repeated or missing
    // notification as well as the final state.
    QList<CS> States;
    int32_t Frames = 0, Captured = 0, Accepted = 0, Errors = 0;

    void SetUp() override
    {
        RegisterCameraClasses();
        Source->SetPatternSize(64, 48);
        // The source must be in place before a test calls Start, because that is when a device is
        // opened.
        fw::TCaptureDeviceManager::SetSource(Source);
        Scene.SetBounds(0, 0, 800, 800);
        Camera = new TQuarvelCamera(&Scene);
        Camera->SetParent(&Scene);
        // The handlers capture the fixture, which outlives the camera: TearDown frees the camera
        // while these counters still exist.
        Camera->SetOnStateChange(fw::TNotifyEvent([this](fw::TObject*) { States.append(Camera->State()); }));
        Camera->SetOnFrameReady(TQuarvelCameraFrameEvent([this](fw::TObject*, fw::TBitmap*) { ++Frames; }));
        Camera->SetOnPhotoCaptured(TQuarvelCameraPhotoEvent([this](fw::TObject*, fw::TBitmap*) { ++Captured; }));
        Camera->SetOnPhotoAccepted(TQuarvelCameraPhotoEvent([this](fw::TObject*, fw::TBitmap*) { ++Accepted; }));
        Camera->SetOnCameraError(TQuarvelCameraErrorEvent([this](fw::TObject*, const QString&) { ++Errors; }));
    }
    void TearDown() override
    {
        // The camera goes first, then the queue is drained: a delivery still queued for the freed
        // camera would run here and show up as a crash. The source is taken from the manager last,
        // when the camera no longer needs it.
        delete Camera.data();
        fw::TThread::ProcessQueuedEvents();
        fw::TCaptureDeviceManager::SetSource(nullptr);
    }

    // One sample from a thread of its own, as the capture thread delivers it, then the main
    // thread's queue.
    void FeedFromCaptureThread(int32_t Count = 1)
    {
        // The join makes the test repeatable. When this returns, the samples have been handed over
        // from a foreign thread, but nothing has run on the main thread yet, so a test can act
        // between the two steps.
        std::thread Capture([this, Count] { Source->Feed(Count); });
        Capture.join();
    }
    void Deliver(int32_t Count = 1)
    {
        // Feeds and then drains the queue. Several samples fed in one call produce one frame
        // event, since the queue is not run between them.
        FeedFromCaptureThread(Count);
        fw::TThread::ProcessQueuedEvents();
    }
    void GoLive()
    {
        // Start alone leaves the camera in cmsStarting; it takes a delivered frame to reach
        // cmsLive. The ASSERT below ends just this helper, so a calling test carries on after it
        // fails.
        Camera->Start();
        Deliver();
        ASSERT_EQ(Camera->State(), CS::cmsLive);
    }
    void FeedImage(const QImage& Image)
    {
        // Replaces the pictures the source hands out and delivers one. The camera must have been
        // started, or there is no open stream to receive it.
        Source->SetImages({ Image });
        Deliver();
    }
    fw::TAlphaColor Pixel(int32_t X, int32_t Y)
    {
        // The caller owns the screenshot, hence the unique_ptr. It is painted anew for each call,
        // so property changes show without another frame. X and Y are view coordinates; the view
        // is 320 x 420 unless a test resizes it.
        std::unique_ptr<fw::TBitmap> Shot(Camera->MakeScreenshot());
        return PixelAt(*Shot, X, Y);
    }
};

// ---------------------------------------------------------------- states

TEST_F(TCameraFixture, StartOpensTheDeviceAndTheFirstFrameMakesItLive)
{
    Camera->Start();
    EXPECT_TRUE(Camera->Active());
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_EQ(Source->StartedCount(), 1);
    EXPECT_TRUE(Camera->CanSwitchCamera());
    EXPECT_TRUE(Camera->HasTorch()); // the back camera of the default source has one
    Deliver();
    EXPECT_EQ(Camera->State(), CS::cmsLive);
    EXPECT_EQ(Frames, 1);
    EXPECT_EQ(Camera->Frame()->Width(), 64);
    EXPECT_EQ(Camera->Frame()->Height(), 48);
    // The exact list shows that each change was announced once, with no extra event between
    // starting and live.
    EXPECT_EQ(States, (QList<CS> { CS::cmsStarting, CS::cmsLive }));

    Camera->Start(); // live: nothing
    EXPECT_EQ(Source->OpenCount(), 1);
    EXPECT_EQ(States.size(), 2);

    Camera->Stop();
    EXPECT_EQ(Camera->State(), CS::cmsStopped);
    EXPECT_FALSE(Camera->Active());
    // Stop drops the picture. This differs from going to the background, which keeps the last one
    // on show.
    EXPECT_TRUE(Camera->Frame()->IsEmpty());
    EXPECT_EQ(Source->StartedCount(), 0);
    EXPECT_FALSE(Camera->HasTorch());
}

TEST_F(TCameraFixture, FailuresShowInTheStateAndTheNextStartTriesAgain)
{
    Source->ClearDevices();
    Camera->Start();
    EXPECT_EQ(Camera->State(), CS::cmsNoCamera);
    EXPECT_FALSE(TQuarvelCamera::IsCameraAvailable());

    Source->AddDevice(QStringLiteral("Late camera"), fw::TDevicePosition::Unspecified, false);
    // The error is used up by one open: the third Start succeeds although nothing clears it.
    Source->SetOpenError(QStringLiteral("The device is busy"));
    Camera->Start();
    EXPECT_EQ(Camera->State(), CS::cmsError);
    EXPECT_EQ(Camera->ErrorMessage(), QStringLiteral("The device is busy"));
    // The count covers both failed starts. Two failures with one event means that having no device
    // does not count as a camera error.
    EXPECT_EQ(Errors, 1);
    EXPECT_FALSE(Camera->CanSwitchCamera()); // one device of no known position
    EXPECT_FALSE(Camera->SwitchButtonVisible());

    Camera->Start();
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_TRUE(Camera->ErrorMessage().isEmpty());
    Deliver();
    EXPECT_EQ(Camera->State(), CS::cmsLive);
}

TEST_F(TCameraFixture, AnEmptySampleLeavesStartingAndFiresNothing)
{
    Camera->Start();
    // A null image stands for a sample that carries no picture. It must neither make the camera
    // live nor reach OnFrameReady.
    Source->SetImages({ QImage() });
    Deliver();
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_EQ(Frames, 0);
}

TEST_F(TCameraFixture, StartAtDesignTimeOrWhileLoadingOpensNothing)
{
    Camera->SetDesigning(true);
    Camera->Start();
    // At design time Active keeps the value that was asked for, so it can be edited and stored,
    // while the state shows that no device was opened.
    EXPECT_TRUE(Camera->Active());
    EXPECT_EQ(Camera->State(), CS::cmsStopped);
    EXPECT_EQ(Source->OpenCount(), 0);
    Camera->Stop();
    EXPECT_FALSE(Camera->Active());

    // Active in a stream starts the camera once the stream is read.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(
        QStringLiteral("object Cam: TQuarvelCamera\n  Active = True\n  Facing = cfFront\nend\n")));
    auto* Loaded = qobject_cast<TQuarvelCamera*>(Read.get());
    ASSERT_NE(Loaded, nullptr);
    EXPECT_TRUE(Loaded->Active());
    // The text sets Active before Facing. Opening as soon as Active was read would use the wrong
    // facing and need a second open, so the start has to wait until loading ends. The fixture's
    // own camera opened nothing, so the single open belongs to this one.
    EXPECT_EQ(Loaded->State(), CS::cmsStarting);
    EXPECT_EQ(Source->OpenCount(), 1); // opened once, with the facing the stream gave
}

TEST_F(TCameraFixture, PropertyClampsAndStreamDefaults)
{
    Camera->SetSelfTimer(61);
    EXPECT_EQ(Camera->SelfTimer(), 60);
    Camera->SetSelfTimer(-1);
    EXPECT_EQ(Camera->SelfTimer(), 0);
    Camera->SetImageQuality(0);
    EXPECT_EQ(Camera->ImageQuality(), 1);
    Camera->SetMaxPhotoSize(-5);
    EXPECT_EQ(Camera->MaxPhotoSize(), 0);
    // An unusable ratio falls back to the default 1.586 and not to the nearest allowed value. 0.1
    // is already refused and 0.11 is accepted.
    Camera->SetGuideAspectRatio(0.1f);
    EXPECT_FLOAT_EQ(Camera->GuideAspectRatio(), 1.586f);
    Camera->SetGuideAspectRatio(0.11f);
    EXPECT_FLOAT_EQ(Camera->GuideAspectRatio(), 0.11f);

    // A property equal to its default is left out of the text. If a property's declared default
    // and its initial value drift apart, it appears here and the comparison fails.
    TQuarvelCamera Fresh(nullptr);
    Fresh.SetName(QStringLiteral("Cam"));
    EXPECT_EQ(
        fw::WriteComponentText(&Fresh), QStringLiteral("object Cam: TQuarvelCamera\n  ClipChildren = True\nend\n"));
}

TEST_F(TCameraFixture, StoredValuesRoundTrip)
{
    // A value left out of the text reads back as the default, so the round trip proves something
    // just for values that differ from it. Use such values when adding a property here.
    TQuarvelCamera Fresh(nullptr);
    Fresh.SetName(QStringLiteral("Cam"));
    Fresh.SetQuality(fw::TVideoCaptureQuality::LowQuality);
    Fresh.SetGuide(TQuarvelCameraGuide::cgRectangle);
    Fresh.SetGuideAspectRatio(1.58605f); // within 0.0001 of the default: not stored
    Fresh.SetBorderThickness(0); // stored: it differs from 1
    Fresh.SetCornerRadius(12);
    Fresh.SetAccentStyle(TQuarvelButtonStyle::bsCustomColour);
    Fresh.SetImageFormat(TQuarvelCameraImageFormat::cifPNG);
    const QString Text = fw::WriteComponentText(&Fresh);
    EXPECT_FALSE(Text.contains(QStringLiteral("GuideAspectRatio"))) << Text.toStdString();
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelCamera*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Quality(), fw::TVideoCaptureQuality::LowQuality);
    EXPECT_EQ(Copy->Guide(), TQuarvelCameraGuide::cgRectangle);
    EXPECT_FLOAT_EQ(Copy->BorderThickness(), 0);
    EXPECT_FLOAT_EQ(Copy->CornerRadius(), 12);
    EXPECT_EQ(Copy->AccentStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Copy->ImageFormat(), TQuarvelCameraImageFormat::cifPNG);
}

TEST_F(TCameraFixture, TheCameraStyleGroupApplies)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.CameraStyles()->SetGuideColor(0xFF00FF00);
    // Zero counts as a value that was set, so it must replace the 8 given to the camera below. A
    // test for non-zero in the group code would lose it.
    Controller.CameraStyles()->SetCornerRadius(0);
    Camera->SetCornerRadius(8);
    Camera->SetStyleController(&Controller);
    EXPECT_EQ(Camera->GuideColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(Camera->CornerRadius(), 0);
    EXPECT_EQ(Camera->BackgroundColor(), 0xFF000000u); // not set in the group: kept
    EXPECT_EQ(Camera->AccentStyle(), TQuarvelButtonStyle::bsPrimary);
    // The camera is already attached, so the change has to reach it at once. Setting an accent
    // colour also moves AccentStyle from bsPrimary to bsCustomColour, without which the colour
    // would not be the one in use.
    Controller.CameraStyles()->SetAccentColor(0xFF112233);
    EXPECT_EQ(Camera->AccentColor(), 0xFF112233u);
    EXPECT_EQ(Camera->AccentStyle(), TQuarvelButtonStyle::bsCustomColour);
    // Detaching keeps the colours already applied and ends the link: the blue set afterwards must
    // not arrive.
    Camera->SetStyleController(nullptr);
    Controller.CameraStyles()->SetGuideColor(0xFF0000FF);
    EXPECT_EQ(Camera->GuideColor(), 0xFF00FF00u);
}

// ---------------------------------------------------------------- the frame hand-off

TEST_F(TCameraFixture, SamplesArrivingWhileADeliveryIsQueuedAreDropped)
{
    Camera->Start();
    // The first sample queues a delivery and the other four find it still waiting, so five samples
    // give one frame. This keeps a slow main thread from piling up pictures.
    FeedFromCaptureThread(5);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Frames, 1);
    // Once the delivery has run, the next sample can queue a new one. Three more samples add one
    // frame, which makes two in all.
    Deliver(3);
    EXPECT_EQ(Frames, 2);
}

TEST_F(TCameraFixture, NoDeliveryRunsAfterStopOrDestruction)
{
    Camera->Start();
    FeedFromCaptureThread();
    // The order matters: the delivery is already queued when Stop is called, so Stop has to make
    // it void. Draining the queue before Stop would test nothing.
    Camera->Stop();
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Frames, 0);

    Camera->Start();
    FeedFromCaptureThread();
    // The same race with destruction in place of Stop. The destructor must also close the device,
    // as StartedCount checks below.
    delete Camera.data();
    fw::TThread::ProcessQueuedEvents(); // a queued delivery would touch freed memory
    EXPECT_EQ(Frames, 0);
    EXPECT_EQ(Source->StartedCount(), 0);
}

TEST_F(TCameraFixture, FeedingFromAThreadWhileTheViewStartsAndStops)
{
    // Samples now arrive from a running thread at moments the test does not control, so they can
    // meet Start, Stop and the queue in any order.
    Source->StartFeeding(1);
    // How many frames get through depends on timing, so no count is checked. The test is passed by
    // getting through 50 rounds without a crash or a hang and with no stream left running.
    for (int32_t I = 0; I < 50; ++I) {
        Camera->Start();
        fw::TThread::ProcessQueuedEvents();
        Camera->Stop();
    }
    // The feeding thread has to end before the last drain, or it could queue a delivery after it.
    Source->StopFeeding();
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Source->StartedCount(), 0);
}

// A source whose one device is a video sink the test feeds, as Qt Multimedia feeds a camera's.
class TCameraSinkSource : public fw::ICameraSource {
public:
    // The source owns the sink and hands out plain pointers to it, so it must outlive each stream
    // it opens. The test using it frees the camera before its own reference goes.
    QVideoSink Sink;
    QList<fw::TCaptureDevice> Devices() override
    {
        return { fw::TCaptureDevice { QStringLiteral("sink"), QStringLiteral("Sink camera"), fw::TMediaType::Video,
            fw::TDevicePosition::Back, false } };
    }
    int32_t DefaultDeviceIndex() override { return 0; }
    std::unique_ptr<fw::ICameraStream> Open(const fw::TCaptureDevice&, fw::TVideoCaptureQuality) override
    {
        // The device and the quality are ignored: each stream listens to the same sink, so one
        // setVideoFrame call reaches whichever stream is open.
        return std::make_unique<fw::TVideoSinkStream>(&Sink);
    }
};

QVideoFrame CameraSinkFrame(QVideoFrameFormat::PixelFormat AFormat, QRgb AColor)
{
    QVideoFrame Frame(QVideoFrameFormat(QSize(32, 24), AFormat));
    // The pixel memory may be touched between map and unmap only. The frame is unmapped before it
    // is returned so that its receiver can map it for reading.
    Frame.map(QVideoFrame::WriteOnly);
    for (int32_t Y = 0; Y < 24; ++Y) {
        // Rows are stepped by bytesPerLine because a video frame may pad them; 32 pixels need 128
        // bytes, but the real step can be larger.
        auto* Line = reinterpret_cast<uint32_t*>(Frame.bits(0) + Y * Frame.bytesPerLine(0));
        for (int32_t X = 0; X < 32; ++X)
            Line[X] = AColor; // BGRA in memory is ARGB on a little-endian machine
    }
    Frame.unmap();
    return Frame;
}

TEST_F(TCameraFixture, FramesFromAVideoSinkReachTheViewUntilStop)
{
    auto Sinks = std::make_shared<TCameraSinkSource>();
    // The camera was created under the fed source, but it takes its device from the manager at
    // Start, so changing the source here is early enough.
    fw::TCaptureDeviceManager::SetSource(Sinks);
    // Without the bar and its buttons the picture covers the whole view, so the sampled pixel
    // shows the frame and nothing drawn over it.
    Camera->SetShowControls(false);
    Camera->Start();
    Sinks->Sink.setVideoFrame(CameraSinkFrame(QVideoFrameFormat::Format_BGRX8888, 0xFF0000FF));
    fw::TThread::ProcessQueuedEvents();
    ASSERT_EQ(Camera->State(), CS::cmsLive);
    EXPECT_EQ(Camera->Frame()->Width(), 32);
    EXPECT_TRUE(Near(Pixel(100, 100), 0xFF0000FF));
    // A frame format with alpha: the background shows through its transparent pixels.
    Camera->SetBackgroundColor(0xFFFF0000);
    // All bytes are zero, alpha included. In the BGRX format above the fourth byte has no meaning,
    // so the same zeros there would be opaque black.
    Sinks->Sink.setVideoFrame(CameraSinkFrame(QVideoFrameFormat::Format_BGRA8888, 0));
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(Near(Pixel(100, 100), 0xFFFF0000));

    Camera->Stop();
    Sinks->Sink.setVideoFrame(CameraSinkFrame(QVideoFrameFormat::Format_BGRX8888, 0xFF00FF00));
    fw::TThread::ProcessQueuedEvents();
    // Two frames came before Stop, the blue and the transparent one. The green one sent after Stop
    // must not be counted.
    EXPECT_EQ(Frames, 2);
    delete Camera.data(); // before the source and its sink go
}

// ---------------------------------------------------------------- background and facing

TEST_F(TCameraFixture, TheBackgroundClosesTheDeviceAndReturningReopensIt)
{
    auto Send = [](fw::TApplicationEvent E) {
        // The checks follow without draining the queue, so the camera has to react before
        // SendMessage returns.
        fw::TMessageManager::DefaultManager().SendMessage(nullptr, new fw::TApplicationEventMessage(E));
    };
    GoLive();
    Camera->SetSelfTimer(3);
    Camera->CaptureWithTimer();
    Send(fw::TApplicationEvent::WillBecomeInactive); // losing the focus is not the background
    EXPECT_EQ(Source->StartedCount(), 1);

    Send(fw::TApplicationEvent::EnteredBackground);
    EXPECT_EQ(Source->StartedCount(), 0);
    // The pause is not a state of its own: the camera still reports live while its device is
    // closed. Code that needs a running device cannot rely on the state alone.
    EXPECT_EQ(Camera->State(), CS::cmsLive);
    EXPECT_FALSE(Camera->Frame()->IsEmpty()); // the last picture stays
    // The countdown started above is cancelled, otherwise it would end in a capture while the
    // application is out of sight.
    EXPECT_EQ(Camera->Countdown(), 0);
    Send(fw::TApplicationEvent::BecameActive);
    EXPECT_EQ(Source->StartedCount(), 1);

    // Stop while paused clears the pause: coming back opens nothing.
    Send(fw::TApplicationEvent::WillTerminate);
    Camera->Stop();
    Camera->SetActive(false);
    Send(fw::TApplicationEvent::BecameActive);
    EXPECT_EQ(Source->StartedCount(), 0);

    // In review nothing happens.
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // Review has already closed the device, so there is nothing to pause. The open count must stay
    // the same, because returning to the front must not end the review by reopening.
    const int32_t Opens = Source->OpenCount();
    Send(fw::TApplicationEvent::EnteredBackground);
    Send(fw::TApplicationEvent::BecameActive);
    EXPECT_EQ(Camera->State(), CS::cmsReview);
    EXPECT_EQ(Source->OpenCount(), Opens);
}

TEST_F(TCameraFixture, TheMainWindowLeavingTheScreenIsTheBackground)
{
    QList<fw::TApplicationEvent> Events;
    const int32_t Id = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TApplicationEventMessage), [&](fw::TObject*, fw::TMessageBase* M) {
            // The cast is valid because the subscription is for exactly this message type.
            Events.append(static_cast<fw::TApplicationEventMessage*>(M)->Value().Event);
        });
    // Five calls give two events. The first true changes nothing, the first false reports the
    // background, the second false is a repeat, the next true reports the return and the last true
    // is a repeat again.
    fw::Application->MainWindowChanged(true);
    fw::Application->MainWindowChanged(false);
    fw::Application->MainWindowChanged(false);
    fw::Application->MainWindowChanged(true);
    fw::Application->MainWindowChanged(true);
    // The handler refers to the local Events list, so it must be removed before the test returns.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TApplicationEventMessage), Id);
    EXPECT_EQ(Events,
        (QList<fw::TApplicationEvent> {
            fw::TApplicationEvent::EnteredBackground, fw::TApplicationEvent::BecameActive }));
}

TEST_F(TCameraFixture, FacingRestartsALiveDeviceAndIsOnlyStoredWhileStopped)
{
    // cfDefault counts as the back camera when switching, so the first switch gives cfFront. While
    // stopped this just stores the value.
    Camera->SetFacing(TQuarvelCameraFacing::cfDefault);
    Camera->SwitchCamera();
    EXPECT_EQ(Camera->Facing(), TQuarvelCameraFacing::cfFront);
    EXPECT_EQ(Source->OpenCount(), 0);

    GoLive();
    EXPECT_FALSE(Camera->HasTorch()); // the front camera has none
    Camera->SwitchCamera();
    EXPECT_EQ(Camera->Facing(), TQuarvelCameraFacing::cfBack);
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    // The old camera's picture is dropped at the switch, so the view does not show it as if it
    // came from the new one.
    EXPECT_TRUE(Camera->Frame()->IsEmpty());
    EXPECT_EQ(Source->OpenCount(), 2);
    // Two opens but one running stream: the first device was stopped and not left running beside
    // the second.
    EXPECT_EQ(Source->StartedCount(), 1);
    EXPECT_TRUE(Camera->HasTorch());
}

TEST_F(TCameraFixture, TheTorchFollowsThePropertyOnADeviceThatHasOne)
{
    // Set before there is a device, the value is remembered and applied when the device opens.
    Camera->SetTorch(true);
    GoLive();
    EXPECT_TRUE(Source->TorchOn());
    Camera->SetTorch(false);
    EXPECT_FALSE(Source->TorchOn());
    Camera->SetTorch(true);
    // The property is still true here, yet the light must go out with the device.
    Camera->Stop();
    EXPECT_FALSE(Source->TorchOn());
}

// ---------------------------------------------------------------- mapping and mirroring

TEST(TCameraMapping, FillShowsTheCentredPartAndFitLetterboxes)
{
    // Src is the part of the frame shown, in frame pixels, and Dest is where it lands in the view.
    // For 640 x 480 in 320 x 420, fill scales by the larger of 0.5 and 0.875: 320 / 0.875 = 365.71
    // columns are visible, from 137.14 to 502.86. Fit scales by 0.5, so the picture is 240 high
    // and starts at (420 - 240) / 2 = 90.
    const struct {
        float W, H, VW, VH;
        TQuarvelCameraScaleMode Mode;
        fw::TRectF Src, Dest;
    } Cases[] = {
        // a wide frame in a tall view: fill cuts the sides, fit bands top and bottom
        { 640, 480, 320, 420, TQuarvelCameraScaleMode::csmFill, { 137.142857f, 0, 502.857143f, 480 },
            { 0, 0, 320, 420 } },
        { 640, 480, 320, 420, TQuarvelCameraScaleMode::csmFit, { 0, 0, 640, 480 }, { 0, 90, 320, 330 } },
        // a tall frame in a wide view
        { 480, 640, 400, 200, TQuarvelCameraScaleMode::csmFill, { 0, 200, 480, 440 }, { 0, 0, 400, 200 } },
        { 480, 640, 400, 200, TQuarvelCameraScaleMode::csmFit, { 0, 0, 480, 640 }, { 125, 0, 275, 200 } },
        // degenerate sizes: the whole frame over the whole view
        { 0, 480, 320, 420, TQuarvelCameraScaleMode::csmFill, { 0, 0, 0, 480 }, { 0, 0, 320, 420 } },
        { 640, 480, 0, 420, TQuarvelCameraScaleMode::csmFit, { 0, 0, 640, 480 }, { 0, 0, 0, 420 } },
    };
    for (const auto& C : Cases) {
        fw::TRectF Src, Dest;
        ComputeCameraFrameMapping(C.W, C.H, C.VW, C.VH, C.Mode, Src, Dest);
        // The tolerance allows for float division and for the rounded decimals in the table.
        EXPECT_NEAR(Src.Left, C.Src.Left, 1e-3);
        EXPECT_NEAR(Src.Top, C.Src.Top, 1e-3);
        EXPECT_NEAR(Src.Right, C.Src.Right, 1e-3);
        EXPECT_NEAR(Src.Bottom, C.Src.Bottom, 1e-3);
        EXPECT_NEAR(Dest.Left, C.Dest.Left, 1e-3);
        EXPECT_NEAR(Dest.Top, C.Dest.Top, 1e-3);
        EXPECT_NEAR(Dest.Right, C.Dest.Right, 1e-3);
        EXPECT_NEAR(Dest.Bottom, C.Dest.Bottom, 1e-3);
    }
}

TEST_F(TCameraFixture, AutoMirrorsWhateverTheFacingAndOffNeverDoes)
{
    // Left half red, right half blue; without controls the picture fills the whole view.
    QImage Halves(64, 84, QImage::Format_ARGB32_Premultiplied);
    // 64 x 84 has the same ratio as the 320 x 420 view, so the picture is scaled by 5 with nothing
    // cut off. View x 20 is frame x 4, red, when plain and about frame x 60, blue, when mirrored.
    Halves.fill(Qt::red);
    for (int32_t Y = 0; Y < 84; ++Y)
        for (int32_t X = 32; X < 64; ++X)
            Halves.setPixel(X, Y, qRgb(0, 0, 255));
    Source->SetImages({ Halves });
    Camera->SetShowControls(false);
    Camera->SetFacing(TQuarvelCameraFacing::cfBack);
    GoLive();
    EXPECT_TRUE(Camera->IsMirrored());
    EXPECT_TRUE(Near(Pixel(20, 200), 0xFF0000FF));
    Camera->SwitchCamera();
    // Switching restarts the device and empties the frame, so a new sample is needed before there
    // are pixels to check.
    Deliver();
    EXPECT_TRUE(Near(Pixel(20, 200), 0xFF0000FF)); // the front camera is mirrored the same way
    Camera->SetMirror(TQuarvelCameraMirror::cmOff);
    // Mirroring is applied when painting: the frame already delivered changes sides without a new
    // sample.
    EXPECT_TRUE(Near(Pixel(20, 200), 0xFFFF0000));
    Camera->SetMirror(TQuarvelCameraMirror::cmOn);
    Camera->SetCornerRadius(12); // the brush path mirrors too
    EXPECT_TRUE(Near(Pixel(20, 200), 0xFF0000FF));
    EXPECT_TRUE(Near(Pixel(300, 200), 0xFFFF0000));
}

// ---------------------------------------------------------------- capture

TEST_F(TCameraFixture, CaptureWithAndWithoutReview)
{
    EXPECT_FALSE(Camera->Capture()); // not live
    GoLive();
    Camera->SetReviewPhoto(false);
    ASSERT_TRUE(Camera->Capture());
    EXPECT_EQ(Camera->State(), CS::cmsLive);
    // Without review the device keeps running and the next capture can follow at once.
    EXPECT_EQ(Source->StartedCount(), 1);
    EXPECT_EQ(Captured, 1);
    EXPECT_TRUE(Camera->HasPhoto());

    Camera->SetReviewPhoto(true);
    ASSERT_TRUE(Camera->Capture());
    EXPECT_EQ(Camera->State(), CS::cmsReview);
    // Review shows the photo, so the device is closed meanwhile.
    EXPECT_EQ(Source->StartedCount(), 0);
    EXPECT_EQ(Captured, 2);
    EXPECT_FALSE(Camera->Capture()); // in review
}

TEST_F(TCameraFixture, TheFlashFadesOutInElevenTicks)
{
    Camera->SetShowControls(false);
    Camera->SetReviewPhoto(false);
    Source->SetImages({ [] {
        QImage Black(64, 48, QImage::Format_ARGB32_Premultiplied);
        Black.fill(Qt::black);
        return Black;
    }() });
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // The picture is black and the controls are off, so the red at the view's centre comes from
    // the flash alone: 0.85 * 255 is about 217.
    EXPECT_GT(qRed(Pixel(160, 210)), 200); // 0.85 white over black
    // With an even fade, 5 of 11 ticks of 16 ms leave 0.85 * 6 / 11 = 0.46, a red of about 118.
    // The wide limits of 60 and 200 leave room for another curve. Six more ticks complete the
    // eleven.
    fw::TClock::Advance(16 * 5);
    const int32_t Mid = qRed(Pixel(160, 210));
    EXPECT_GT(Mid, 60);
    EXPECT_LT(Mid, 200);
    fw::TClock::Advance(16 * 6);
    EXPECT_TRUE(Near(Pixel(160, 210), 0xFF000000));
}

TEST_F(TCameraFixture, TheSelfTimerCountsDownOnTheClockAndTheShutterCancelsIt)
{
    Camera->SetSelfTimer(3);
    GoLive();
    Camera->CaptureWithTimer();
    EXPECT_EQ(Camera->Countdown(), 3);
    fw::TClock::Advance(1000);
    EXPECT_EQ(Camera->Countdown(), 2);
    // A restart would put the countdown back to 3, so the unchanged 2 shows that the call was
    // ignored.
    Camera->CaptureWithTimer(); // a second start during the countdown does nothing
    EXPECT_EQ(Camera->Countdown(), 2);
    fw::TClock::Advance(1000);
    EXPECT_EQ(Camera->Countdown(), 1);
    EXPECT_EQ(Captured, 0);
    fw::TClock::Advance(1000);
    EXPECT_EQ(Camera->Countdown(), 0);
    EXPECT_EQ(Captured, 1);
    EXPECT_EQ(Camera->State(), CS::cmsReview);

    // A press on the shutter during a countdown cancels it; a release elsewhere does nothing.
    Camera->Retake();
    // Retake reopens the device, and the shutter can be used again once a frame has arrived.
    Deliver();
    const fw::TPointF S = Camera->ShutterCenter();
    Camera->MouseDown(fw::TMouseButton::mbLeft, {}, S.X, S.Y);
    // SelfTimer is still 3, so a click on the shutter starts a countdown and takes no photo yet.
    // The action belongs to the release; the press just marks the control.
    Camera->MouseUp(fw::TMouseButton::mbLeft, {}, S.X, S.Y);
    EXPECT_EQ(Camera->Countdown(), 3);
    Camera->MouseDown(fw::TMouseButton::mbLeft, {}, S.X, S.Y);
    EXPECT_EQ(Camera->Pressed(), TQuarvelCameraControl::ccShutter);
    Camera->MouseUp(fw::TMouseButton::mbLeft, {}, 5, 5);
    EXPECT_EQ(Camera->Countdown(), 3);
    EXPECT_EQ(Camera->Pressed(), TQuarvelCameraControl::ccNone);
    Camera->MouseDown(fw::TMouseButton::mbLeft, {}, S.X, S.Y);
    Camera->MouseUp(fw::TMouseButton::mbLeft, {}, S.X, S.Y);
    EXPECT_EQ(Camera->Countdown(), 0);
    // Well past the three seconds, to show that no cancelled tick still fires. The one photo
    // counted is from the first part of the test.
    fw::TClock::Advance(5000);
    EXPECT_EQ(Captured, 1);
}

TEST_F(TCameraFixture, TheCropFollowsEachGuideThroughTheVisiblePartOfTheFrame)
{
    // A 320 x 240 frame in the 320 x 420 view, filled: the visible part is x 68.57 to 251.43.
    Source->SetImages({ CameraCoordinateFrame(320, 240) });
    GoLive();
    const struct {
        TQuarvelCameraGuide Guide;
        // Each edge is rounded for itself: x 90.22 to 229.78 becomes 90 to 230, 140 wide, and y
        // 20.50 to 160.07 becomes 21 to 160, 139 high. So a square guide may give a photo that is
        // one pixel off square. No guide and the grid keep the whole frame, including the sides
        // that fill hides.
        int32_t W, H;
        int32_t X0, Y0;
    } Cases[] = {
        { TQuarvelCameraGuide::cgNone, 320, 240, 0, 0 },
        { TQuarvelCameraGuide::cgGrid, 320, 240, 0, 0 },
        // the 244.24 guide square at (37.88, 35.88) maps to x 90.22..229.78 and y 20.50..160.07
        { TQuarvelCameraGuide::cgSquare, 140, 139, 90, 21 },
        { TQuarvelCameraGuide::cgCircle, 140, 139, 90, 21 },
    };
    for (const auto& C : Cases) {
        Camera->SetGuide(C.Guide);
        ASSERT_TRUE(Camera->Capture());
        fw::TBitmap* Photo = Camera->Photo();
        EXPECT_EQ(Photo->Width(), C.W) << int(C.Guide);
        EXPECT_EQ(Photo->Height(), C.H) << int(C.Guide);
        // Red and green of the first pixel are the crop's origin in the frame, readable directly
        // because the expected origins are below 256. In the uncropped cases the last column is
        // 319, whose red is 63, still more than the 0 of the first.
        const fw::TAlphaColor First = PixelAt(*Photo, 0, 0);
        EXPECT_EQ(int32_t((First >> 16) & 0xFF), C.X0) << int(C.Guide);
        EXPECT_EQ(int32_t((First >> 8) & 0xFF), C.Y0) << int(C.Guide);
        // The view is mirrored, the photo is not: it keeps the camera's orientation.
        EXPECT_GT((PixelAt(*Photo, Photo->Width() - 1, 0) >> 16) & 0xFF, (First >> 16) & 0xFF);
        // Capture left the camera in review, where another Capture is refused. Retake also clears
        // the photo, so the checks have to come before it.
        Camera->Retake();
        Deliver();
    }
    Camera->SetGuide(TQuarvelCameraGuide::cgRectangle);
    ASSERT_TRUE(Camera->Capture());
    // The guide covers about 151.4 x 95.5 frame pixels. Rounding an edge by one pixel moves the
    // ratio by about 0.01, which the tolerance of 0.02 takes in.
    EXPECT_NEAR(float(Camera->Photo()->Width()) / Camera->Photo()->Height(), 1.586f, 0.02f);
    Camera->Retake();
    Deliver();
    Camera->SetCropToGuide(false);
    ASSERT_TRUE(Camera->Capture());
    // With cropping off the guide no longer affects the photo, which has the frame's full width.
    EXPECT_EQ(Camera->Photo()->Width(), 320);
}

TEST_F(TCameraFixture, GuideRectangles)
{
    // 320 x 420 with the bar: the guide area is (16, 16, 304, 300), 288 x 284.
    Camera->SetGuide(TQuarvelCameraGuide::cgRectangle);
    fw::TRectF G = Camera->GuideRect();
    // The width leads here: 92 % of 288 is 264.96, and the height of 167.06 that follows from the
    // ratio is well under 90 % of 284.
    EXPECT_NEAR(G.Width(), 288 * 0.92f, 1e-3);
    EXPECT_NEAR(G.Height(), 288 * 0.92f / 1.586f, 1e-3);
    // A low view: the height is limited to 90 % and the width follows the ratio.
    Camera->SetSize(fw::TSizeF(600, 150));
    G = Camera->GuideRect();
    // The bar takes 50 of the 150 and the two margins 32, which leaves 68. The height is capped at
    // 61.2 and the width becomes 97.06; going by the width would have made the guide about 329
    // high.
    EXPECT_NEAR(G.Height(), (150 - 50 - 32) * 0.9f, 1e-3);
    EXPECT_NEAR(G.Width(), G.Height() * 1.586f, 1e-3);
}

TEST_F(TCameraFixture, MaxPhotoSizeResamplesOnlyLargerPhotos)
{
    Source->SetImages({ CameraCoordinateFrame(1920, 1080) });
    // Without review the camera stays live, so the loop can capture again and again from the same
    // frame.
    Camera->SetReviewPhoto(false);
    GoLive();
    const struct {
        int32_t Max, W, H;
    } Cases[] = { { 1600, 1600, 900 }, { 0, 1920, 1080 }, { 1920, 1920, 1080 }, { 3000, 1920, 1080 }, { 1, 1, 1 } };
    // The longer side is brought down to the limit and the other follows: 1080 * 1600 / 1920 =
    // 900. Zero means no limit, and a limit equal to or above the size leaves the photo alone.
    // With a limit of 1 the height would be 0.56, and it must still come out as one pixel.
    for (const auto& C : Cases) {
        Camera->SetMaxPhotoSize(C.Max);
        ASSERT_TRUE(Camera->Capture());
        EXPECT_EQ(Camera->Photo()->Width(), C.W) << C.Max;
        EXPECT_EQ(Camera->Photo()->Height(), C.H) << C.Max;
    }
}

// ---------------------------------------------------------------- review

TEST_F(TCameraFixture, RetakeAndAcceptLeaveReview)
{
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    Camera->Retake();
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_FALSE(Camera->HasPhoto());
    EXPECT_EQ(Source->StartedCount(), 1);
    Deliver();

    ASSERT_TRUE(Camera->Capture());
    Camera->AcceptPhoto();
    EXPECT_EQ(Accepted, 1);
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_TRUE(Camera->HasPhoto()); // the photo is kept
    EXPECT_EQ(Source->StartedCount(), 1);
    Deliver();

    // Stop in review keeps the review; accepting then stops.
    ASSERT_TRUE(Camera->Capture());
    // Stop makes the camera inactive but leaves the photo up for a decision. The state therefore
    // stays cmsReview, and the later AcceptPhoto ends in cmsStopped where an active camera would
    // start again.
    Camera->Stop();
    EXPECT_EQ(Camera->State(), CS::cmsReview);
    Camera->AcceptPhoto();
    EXPECT_EQ(Camera->State(), CS::cmsStopped);
    EXPECT_EQ(Accepted, 2);

    // Retake of an inactive camera only clears.
    Camera->Start();
    Deliver();
    ASSERT_TRUE(Camera->Capture());
    Camera->Stop();
    Camera->Retake();
    EXPECT_EQ(Camera->State(), CS::cmsStopped);
    EXPECT_EQ(Source->StartedCount(), 0);
}

TEST_F(TCameraFixture, ClearPhotoInReviewLeavesStartingWithoutOpeningTheDevice)
{
    // Kept as the component always behaved: Retake is the operation that reopens.
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // Review has already closed the device. The count is taken here so that an open made by
    // ClearPhoto would show.
    const int32_t Opens = Source->OpenCount();
    Camera->ClearPhoto();
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_EQ(Source->OpenCount(), Opens);
    EXPECT_EQ(Source->StartedCount(), 0);
    EXPECT_TRUE(Camera->Photo()->IsEmpty());
}

TEST_F(TCameraFixture, AnAcceptHandlerThatStopsAndClearsEndsStopped)
{
    Camera->SetOnPhotoAccepted(TQuarvelCameraPhotoEvent([this](fw::TObject*, fw::TBitmap* Photo) {
        // The photo has to be read before ClearPhoto below empties it.
        EXPECT_FALSE(Photo->IsEmpty());
        Camera->Stop();
        Camera->ClearPhoto();
    }));
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // AcceptPhoto normally restarts an active camera. It must look at the camera again after the
    // handler returns, or it would undo the handler's Stop.
    Camera->AcceptPhoto();
    EXPECT_EQ(Camera->State(), CS::cmsStopped);
    EXPECT_FALSE(Camera->HasPhoto());
    EXPECT_EQ(Source->StartedCount(), 0);

    // A handler may free the camera.
    Camera->SetOnPhotoAccepted(TQuarvelCameraPhotoEvent([this](fw::TObject*, fw::TBitmap*) { delete Camera.data(); }));
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // After this handler AcceptPhoto may not touch the camera any more. The null QPointer shows
    // that the handler really ran.
    Camera->AcceptPhoto();
    EXPECT_TRUE(Camera.isNull());
}

TEST_F(TCameraFixture, TheReviewButtonsAreTheOnlyHitAreasInReview)
{
    GoLive();
    EXPECT_EQ(
        Camera->HitTestControl(Camera->ShutterCenter().X, Camera->ShutterCenter().Y), TQuarvelCameraControl::ccShutter);
    const fw::TPointF Switch = Camera->SideButtonCenter(true);
    EXPECT_EQ(Camera->HitTestControl(Switch.X, Switch.Y), TQuarvelCameraControl::ccSwitch);
    ASSERT_TRUE(Camera->Capture());
    EXPECT_EQ(
        Camera->HitTestControl(Camera->ShutterCenter().X, Camera->ShutterCenter().Y), TQuarvelCameraControl::ccNone);
    const fw::TRectF Use = Camera->ReviewButtonRect(true);
    // A point 10 units inside the accept button. Press and release have to hit the same control
    // for it to act.
    Camera->MouseDown(fw::TMouseButton::mbLeft, {}, Use.Left + 10, Use.Top + 10);
    Camera->MouseUp(fw::TMouseButton::mbLeft, {}, Use.Left + 10, Use.Top + 10);
    EXPECT_EQ(Accepted, 1);
    // Accepting reopened the device but no frame has come yet, so the shutter still cannot be hit.
    EXPECT_EQ(Camera->State(), CS::cmsStarting);
    EXPECT_EQ(
        Camera->HitTestControl(Camera->ShutterCenter().X, Camera->ShutterCenter().Y), TQuarvelCameraControl::ccNone);
}

// ---------------------------------------------------------------- saving

TEST_F(TCameraFixture, TheFileExtensionChoosesTheFormat)
{
    QTemporaryDir Dir;
    EXPECT_FALSE(Camera->SavePhotoToFile(Dir.filePath(QStringLiteral("none.png")))); // no photo yet
    Source->SetImages({ CameraCoordinateFrame(64, 48) });
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    // In the first four rows the default is the opposite format, so a correct result can come from
    // the extension alone. The last two rows have no usable extension and must follow the default.
    const struct {
        const char* Name;
        TQuarvelCameraImageFormat Default;
        const char* Format;
        const char* Identify;
    } Cases[] = {
        { "a.png", TQuarvelCameraImageFormat::cifJPEG, "png", "PNG" },
        { "b.PNG", TQuarvelCameraImageFormat::cifJPEG, "png", "PNG" },
        { "c.jpg", TQuarvelCameraImageFormat::cifPNG, "jpeg", "JPEG" },
        { "d.JPEG", TQuarvelCameraImageFormat::cifPNG, "jpeg", "JPEG" },
        { "e.bmp", TQuarvelCameraImageFormat::cifPNG, "png", "PNG" }, // unknown: ImageFormat
        { "f", TQuarvelCameraImageFormat::cifJPEG, "jpeg", "JPEG" }, // none: ImageFormat
    };
    for (const auto& C : Cases) {
        Camera->SetImageFormat(C.Default);
        const QString Path = Dir.filePath(QString::fromLatin1(C.Name));
        ASSERT_TRUE(Camera->SavePhotoToFile(Path)) << C.Name;
        QImageReader Reader(Path);
        // Without this the reader may go by the file's suffix, and a PNG written as e.bmp would
        // not be recognised for what it is.
        Reader.setDecideFormatFromContent(true);
        EXPECT_EQ(Reader.format(), QByteArray(C.Format)) << C.Name;
        const QImage Back = Reader.read();
        EXPECT_EQ(Back.size(), QSize(64, 48)) << C.Name;
        QProcess Identify;
        Identify.start(QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%m %w %h"), Path });
        // A second opinion from ImageMagick where it is installed. If the program cannot be
        // started or fails, this check is skipped and the test relies on Qt's reader.
        if (Identify.waitForFinished(20000) && Identify.exitCode() == 0)
            EXPECT_EQ(QString::fromLatin1(Identify.readAllStandardOutput()).trimmed(),
                QStringLiteral("%1 64 48").arg(QLatin1String(C.Identify)))
                << C.Name;
    }
    // The stream form writes at the stream's position.
    QByteArray Data("head");
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::ReadWrite);
    // Starts behind the four bytes of "head", which must survive in front of the PNG signature.
    Buffer.seek(4);
    ASSERT_TRUE(Camera->SavePhotoToStream(&Buffer, TQuarvelCameraImageFormat::cifPNG));
    EXPECT_TRUE(Data.startsWith("head\x89PNG"));
    EXPECT_FALSE(Camera->SavePhotoToStream(nullptr));
}

TEST_F(TCameraFixture, AFailedSaveKeepsTheEarlierPhoto)
{
    // Fault: the file was truncated before encoding, so a codec failure destroyed the photo
    // already saved under that name and left a broken file behind.
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("photo.jpg"));
    Source->SetImages({ CameraCoordinateFrame(64, 48) });
    Camera->SetReviewPhoto(false);
    GoLive();
    ASSERT_TRUE(Camera->Capture());
    ASSERT_TRUE(Camera->SavePhotoToFile(Path));
    QFile Earlier(Path);
    ASSERT_TRUE(Earlier.open(QIODevice::ReadOnly));
    const QByteArray Saved = Earlier.readAll();
    // Closed before the next save, since an open file can block its replacement on some platforms.
    Earlier.close();

    // JPEG cannot hold a picture 70000 pixels wide: the writer fails.
    Source->SetImages({ CameraCoordinateFrame(70000, 2) });
    Deliver();
    // The save can fail as wanted only if the photo keeps its 70000 columns, so MaxPhotoSize must
    // not reduce it here.
    ASSERT_TRUE(Camera->Capture());
    EXPECT_FALSE(Camera->SavePhotoToFile(Path));
    QFile After(Path);
    ASSERT_TRUE(After.open(QIODevice::ReadOnly));
    // The bytes are compared, not just the size or whether the file opens, so a partly rewritten
    // photo is noticed too.
    EXPECT_EQ(After.readAll(), Saved);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("photo.jpg") }); // no leftovers
}

// ---------------------------------------------------------------- painted pixels

TEST_F(TCameraFixture, PlaceholderBarAndGuidePixels)
{
    // Black on white gives the icon the greatest contrast. The wide tolerance of 40 at its edge
    // allows for smoothing.
    Camera->SetBackgroundColor(0xFFFFFFFF);
    Camera->SetTextColor(0xFF000000);
    // Stopped: the camera icon's left edge at (136, 140); the bar $33000000 over white.
    EXPECT_TRUE(Near(Pixel(136, 140), 0xFF000000, 40));
    EXPECT_TRUE(Near(Pixel(160, 100), 0xFFFFFFFF));
    // Black with alpha 0x33 is 20 % cover, so white falls to 255 * 0.8 = 204, which is 0xCC. The
    // bar begins at y 316, between the two points sampled here.
    EXPECT_TRUE(Near(Pixel(5, 415), 0xFFCCCCCC));
    EXPECT_TRUE(Near(Pixel(5, 310), 0xFFFFFFFF)); // above the bar
    // Starting: no icon.
    Camera->Start();
    EXPECT_TRUE(Near(Pixel(136, 140), 0xFFFFFFFF));

    // Live with the circle guide: shade outside the circle, the picture inside.
    QImage Grey(64, 48, QImage::Format_ARGB32_Premultiplied);
    Grey.fill(QColor(200, 200, 200));
    FeedImage(Grey);
    Camera->SetGuide(TQuarvelCameraGuide::cgCircle);
    // (160, 158) is the centre of the guide area from (16, 16) to (304, 300), so it lies inside
    // the circle and shows the plain grey of 200.
    EXPECT_TRUE(Near(Pixel(160, 158), 0xFFC8C8C8));
    const fw::TAlphaColor Shaded = Pixel(20, 20);
    // The shade is black with alpha 0x8C, or 140: 200 * (1 - 140 / 255) is about 90.
    EXPECT_NEAR(qRed(Shaded), int(200 * (1 - 0x8C / 255.0)), 4);
    // The border shows only with a colour.
    Camera->SetBorderThickness(4);
    // The picture is one even grey, so two shaded points are equal unless a border is drawn over
    // the outer one.
    EXPECT_TRUE(Near(Pixel(1, 200), Pixel(20, 20)));
    Camera->SetBorderColor(0xFFFF0000);
    EXPECT_TRUE(Near(Pixel(1, 200), 0xFFFF0000));
}

TEST_F(TCameraFixture, TranslucentFramesShowTheBackgroundAndOpaqueOnesCoverIt)
{
    Camera->SetShowControls(false);
    Camera->SetBackgroundColor(0xFFFF0000);
    QImage Clear(64, 48, QImage::Format_ARGB32_Premultiplied);
    Clear.fill(Qt::transparent);
    Source->SetImages({ Clear });
    GoLive();
    EXPECT_TRUE(Near(Pixel(100, 100), 0xFFFF0000));

    // Opaque samples are shown where they lie; drawing on the frame copies them first.
    QImage Blue(64, 48, QImage::Format_RGB32);
    Blue.fill(QColor(0, 0, 255));
    FeedImage(Blue);
    EXPECT_TRUE(Near(Pixel(100, 100), 0xFF0000FF));
    // The frame shares its pixels with the sample, so writing to it has to make a copy of its own
    // first. Otherwise the green would also appear in Blue, which belongs to the source's side.
    Camera->Frame()->Clear(0xFF00FF00);
    EXPECT_EQ(Blue.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(PixelAt(*Camera->Frame(), 0, 0), 0xFF00FF00u);
}

TEST_F(TCameraFixture, DesignTimeShowsThePreviewGuideAndEveryButton)
{
    // With no device at all, the visible buttons can come from design time alone.
    Source->ClearDevices();
    Camera->SetDesigning(true);
    Camera->SetGuide(TQuarvelCameraGuide::cgSquare);
    EXPECT_TRUE(Camera->SwitchButtonVisible());
    EXPECT_TRUE(Camera->TorchButtonVisible());
    const fw::TPointF Shutter = Camera->ShutterCenter();
    // The shutter is painted as enabled although the camera is not running, so the designer shows
    // the live look.
    EXPECT_TRUE(Near(Pixel(int32_t(Shutter.X), int32_t(Shutter.Y)), 0xFFFFFFFF)); // the enabled shutter disc
    Camera->SetShowControls(false);
    EXPECT_FLOAT_EQ(Camera->ControlBarHeight(), 0);
    // The point is where the shutter was a moment ago. Hiding the controls must also remove their
    // hit areas.
    EXPECT_EQ(Camera->HitTestControl(Shutter.X, Shutter.Y), TQuarvelCameraControl::ccNone);
}

} // namespace
