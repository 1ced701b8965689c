// The scanner's decode round trip: the frame gate and the grey image on the
// main thread, the decode on the thread pool, and the result back on the main
// thread, where stale, repeated and late results are dropped. Also the
// synchronous decoder of still images.

#include "camera/Quarvel.BarcodeScanner.Internal.h"
#include "camera/Quarvel.BarcodeScanner.h"

#include "framework/Bitmap.h"
#include "framework/Threads.h"

#include <QPointer>

#include <exception>

namespace Quarvel {

namespace {

constexpr int32_t ScannerLiveMaxSide = 1100;
constexpr int32_t ScannerStillMaxSide = 2000;

} // namespace

// Everything a decode task needs, copied on the main thread before it starts,
// so the task never touches a bitmap or the control.
struct TQuarvelBarcodeScanner::TScanJob {
    TQuarvelLuminance Luminance;
    TQuarvelBarcodeFormats Formats;
    int32_t Serial = 0;
    int32_t Factor = 1;
    int32_t RegionLeft = 0;
    int32_t RegionTop = 0;
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    TQuarvelBarcodeScanner* Scanner = nullptr; ///< touched only while Token is alive
    std::shared_ptr<IScanToken> Token;
    TQuarvelBarcodeResult Result;
};

bool TQuarvelBarcodeScanner::ScanFrame(fw::TBitmap* AFrame)
{
    if (!AFrame || AFrame->IsEmpty() || FPaused || FDecoding || IsDestroying())
        return false;
    if (FIntervalWatch.IsRunning() && FIntervalWatch.ElapsedMilliseconds() < FScanInterval)
        return false;
    const int32_t W = AFrame->Width();
    const int32_t H = AFrame->Height();
    const fw::TRect Region = FScanBoxOnly
        ? ScanBoxFrameRegion(ScanBox(), TQuarvelScanMapping::Fill(W, H, Width(), Height(), IsMirrored()), W, H)
        : fw::TRect { 0, 0, W, H };

    auto Job = std::make_shared<TScanJob>();
    Job->Factor = BitmapToLuminance(AFrame, Region, ScannerLiveMaxSide, Job->Luminance);
    if (Job->Luminance.IsEmpty())
        return false; // the gate stays open for the next frame

    Job->Serial = FSerial;
    // Every other scanned frame is inverted, so light codes on dark ground cost
    // no second pass.
    FOddFrame = !FOddFrame;
    if (FTryInverted && !FOddFrame)
        for (uint8_t& V : Job->Luminance.Data)
            V = uint8_t(255 - V);
    FDecoding = true;
    FIntervalWatch.Restart();

    Job->Formats = FFormats;
    Job->RegionLeft = Region.Left;
    Job->RegionTop = Region.Top;
    Job->FrameWidth = W;
    Job->FrameHeight = H;
    Job->Scanner = this;
    Job->Token = FToken;
    RunScanTask([Job] {
        try {
            Job->Result = DecodeLuminance(Job->Luminance, Job->Formats, false);
        } catch (const std::exception&) {
            Job->Result = TQuarvelBarcodeResult::None();
        }
        Job->Luminance = {}; // the image is not needed any more; free it on this thread
        fw::TThread::Queue(nullptr, [Job] { DeliverScanResult(Job); });
    });
    return true;
}

void TQuarvelBarcodeScanner::DeliverScanResult(const std::shared_ptr<TScanJob>& Job)
{
    if (Job->Token->Alive())
        Job->Scanner->HandleScanResult(Job->Result, *Job);
}

void TQuarvelBarcodeScanner::HandleScanResult(const TQuarvelBarcodeResult& R, const TScanJob& Job)
{
    FDecoding = false;
    if (!R.Found || FPaused || Job.Serial != FSerial)
        return;
    // A code held in view is reported once and stays suppressed while each
    // sighting follows the previous one within DuplicateDelay.
    if (FContinuousScan && R.Text == FLastText && FLastWatch.ElapsedMilliseconds() < FDuplicateDelay) {
        FLastWatch.Restart();
        return;
    }
    TQuarvelBarcodeResult Copy = R;
    const TQuarvelScanMapping Mapping
        = TQuarvelScanMapping::Fill(Job.FrameWidth, Job.FrameHeight, Width(), Height(), IsMirrored());
    for (fw::TPointF& P : Copy.Corners)
        P = Mapping.FrameToView(
            { float(Job.RegionLeft) + P.X * float(Job.Factor), float(Job.RegionTop) + P.Y * float(Job.Factor) });
    FLastResult = Copy;
    FLastText = Copy.Text;
    FLastWatch.Restart();
    FHighlight = Copy.Corners;
    FHighlightOn = FHighlightResult;
    FHighlightWatch.Restart();
    if (!FContinuousScan)
        FPaused = true;
    if (FBeep)
        PlayScanBeep();
    if (FVibrate)
        VibrateDevice();
    UpdateAnimTimer();
    Repaint();
    DoScan(Copy);
}

TQuarvelBarcodeResult TQuarvelBarcodeScanner::DecodeBitmap(fw::TBitmap* ABitmap, TQuarvelBarcodeFormats AFormats)
{
    if (!ABitmap || ABitmap->IsEmpty())
        return TQuarvelBarcodeResult::None();
    TQuarvelLuminance Luminance;
    const int32_t F = BitmapToLuminance(
        ABitmap, fw::TRect { 0, 0, ABitmap->Width(), ABitmap->Height() }, ScannerStillMaxSide, Luminance);
    TQuarvelBarcodeResult R = DecodeLuminance(Luminance, AFormats, true);
    if (R.Found)
        for (fw::TPointF& P : R.Corners)
            P = P * float(F);
    return R;
}

} // namespace Quarvel
