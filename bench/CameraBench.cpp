// The camera view's main-thread cost per live frame at 720p and 1080p: the queued delivery, the
// copy of the newest sample and the paint of an 800 x 450 view, fed through the framework's
// video-sink stream as a real device feeds it; beside it in the same run the bare path of the same frames, a QVideoSink
// whose frame is turned into a QImage and drawn with a QPainter.

#include "camera/Quarvel.Camera.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/Canvas.h"
#include "framework/Threads.h"

#include <QImage>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

using namespace Quarvel;

namespace {

constexpr int32_t CameraBenchViewWidth = 800;
constexpr int32_t CameraBenchViewHeight = 450;

// Two different frames of the fed pattern as opaque video frames (as cameras deliver them), so
// that consecutive deliveries carry different pixels.
std::array<QVideoFrame, 2> CameraBenchFrames(int32_t W, int32_t H)
{
    fw::TFedCameraSource Pattern;
    Pattern.SetPatternSize(W, H);
    std::array<QVideoFrame, 2> Frames;
    for (int32_t I = 0; I < 2; ++I) {
        const QImage Image = Pattern.MakeFrame(I * 30).convertToFormat(QImage::Format_ARGB32);
        QVideoFrame Frame(QVideoFrameFormat(QSize(W, H), QVideoFrameFormat::Format_BGRX8888));
        Frame.map(QVideoFrame::WriteOnly);
        for (int32_t Y = 0; Y < H; ++Y)
            std::memcpy(Frame.bits(0) + Y * Frame.bytesPerLine(0), Image.constScanLine(Y), size_t(W) * 4);
        Frame.unmap();
        Frames[size_t(I)] = Frame;
    }
    return Frames;
}

class TCameraBenchSource : public fw::ICameraSource {
public:
    QVideoSink Sink;
    QList<fw::TCaptureDevice> Devices() override
    {
        return { fw::TCaptureDevice { QStringLiteral("bench"), QStringLiteral("Bench camera"), fw::TMediaType::Video,
            fw::TDevicePosition::Back, false } };
    }
    int32_t DefaultDeviceIndex() override { return 0; }
    std::unique_ptr<fw::ICameraStream> Open(const fw::TCaptureDevice&, fw::TVideoCaptureQuality) override
    {
        return std::make_unique<fw::TVideoSinkStream>(&Sink);
    }
};

} // namespace

static void BM_CameraViewFrame(benchmark::State& State)
{
    const auto Frames = CameraBenchFrames(int32_t(State.range(0)), int32_t(State.range(1)));
    auto Source = std::make_shared<TCameraBenchSource>();
    fw::TCaptureDeviceManager::SetSource(Source);
    {
        TQuarvelCamera Camera(nullptr);
        Camera.SetSize(fw::TSizeF(CameraBenchViewWidth, CameraBenchViewHeight));
        Camera.Start();
        fw::TBitmap Target(CameraBenchViewWidth, CameraBenchViewHeight);
        fw::TCanvas* Canvas = Target.Canvas();
        size_t N = 0;
        for (auto _ : State) {
            Source->Sink.setVideoFrame(Frames[N++ & 1]);
            fw::TThread::ProcessQueuedEvents();
            if (!Canvas->BeginScene()) {
                State.SkipWithError("no canvas");
                break;
            }
            Camera.PaintTo(Canvas, Camera.LocalRect());
            Canvas->EndScene();
        }
        if (Camera.State() != TQuarvelCameraState::cmsLive)
            State.SkipWithError("the view never went live");
        Camera.Stop();
    }
    fw::TCaptureDeviceManager::SetSource(nullptr);
}
BENCHMARK(BM_CameraViewFrame)->Args({ 1280, 720 })->Args({ 1920, 1080 })->Unit(benchmark::kMicrosecond);

// The floor: the sink's frame to a QImage, its centred part drawn over the same view with QPainter.
static void BM_BareSinkToPainter(benchmark::State& State)
{
    const int32_t W = int32_t(State.range(0)), H = int32_t(State.range(1));
    const auto Frames = CameraBenchFrames(W, H);
    QImage Target(CameraBenchViewWidth, CameraBenchViewHeight, QImage::Format_ARGB32_Premultiplied);
    fw::TRectF Src, Dest;
    ComputeCameraFrameMapping(
        float(W), float(H), CameraBenchViewWidth, CameraBenchViewHeight, TQuarvelCameraScaleMode::csmFill, Src, Dest);
    QVideoSink Sink;
    QObject::connect(&Sink, &QVideoSink::videoFrameChanged, &Sink, [&](const QVideoFrame& Frame) {
        const QImage Image = Frame.toImage();
        QPainter P(&Target);
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        P.drawImage(QRectF(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), Image,
            QRectF(Src.Left, Src.Top, Src.Width(), Src.Height()));
    });
    size_t N = 0;
    for (auto _ : State)
        Sink.setVideoFrame(Frames[N++ & 1]);
}
BENCHMARK(BM_BareSinkToPainter)->Args({ 1280, 720 })->Args({ 1920, 1080 })->Unit(benchmark::kMicrosecond);
