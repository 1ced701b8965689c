#pragma once
// The scanner's pure steps, free of the control so tests reach them directly: the grey image of a
// frame region, the scan box and the frame-to-view mapping, the beep's wave, and the hook that
// runs decode tasks (the thread pool, unless a test holds them back).

#include "camera/Quarvel.BarcodeDecoder.h"
#include "framework/Types.h"

#include <QByteArray>

#include <functional>

namespace fw {
class TBitmap;
} // namespace fw

namespace Quarvel {

/// Fills ALuminance with the grey image of ARegion of ABitmap (the region clamped to the bitmap),
/// reduced by the smallest integer factor that brings its longer side to AMaxSide or less (no
/// reduction when AMaxSide is 0 or less), each output pixel the mean of its F × F block. A pixel's
/// grey is (R + 2G + B) div 4, a translucent one composited over white. Returns F. An empty bitmap, a region under one
/// output pixel or a failed mapping leaves it empty.
int32_t BitmapToLuminance(fw::TBitmap* ABitmap, fw::TRect ARegion, int32_t AMaxSide, TQuarvelLuminance& ALuminance);

/// The scan box in a view of AWidth × AHeight: square or wide, ASize its share of the view
/// inset by 16, centred and lifted a little above the centre.
fw::TRectF ComputeScanBox(float AWidth, float AHeight, bool Wide, float ASize);

/// How the camera fills the view with a frame of W × H (centred, cut to the view's aspect) and
/// whether the picture is mirrored about the view's vertical centre line.
struct TQuarvelScanMapping {
    float Scale = 1;
    float OffX = 0;
    float OffY = 0;
    float ViewWidth = 0;
    bool Mirrored = false;

    static TQuarvelScanMapping Fill(int32_t W, int32_t H, float AViewWidth, float AViewHeight, bool AMirrored);
    fw::TPointF FrameToView(const fw::TPointF& P) const;
    fw::TPointF ViewToFrame(const fw::TPointF& V) const;
};

/// The frame pixels under ABox grown by 12 % on every side, clamped to the W × H frame; the whole
/// frame when that is narrower or lower than 40 pixels.
fw::TRect ScanBoxFrameRegion(const fw::TRectF& ABox, const TQuarvelScanMapping& AMapping, int32_t W, int32_t H);

/// The module's 4012-byte beep (a 90 ms 2800 Hz tone, 16-bit mono PCM at 22050 Hz), built on
/// first use and kept until ReleaseScanBeep.
const QByteArray& ScanBeepWave();
/// Builds the wave afresh, for the module's array and for tests.
QByteArray BuildBeepWave();
/// Frees the module's array, as the module's finalisation does.
void ReleaseScanBeep();
/// Plays the module's beep asynchronously through the framework's sound output; a failure is
/// silent.
void PlayScanBeep();
/// The device's vibration request; there is no vibrator on this target.
void VibrateDevice();

/// Runs one decode task. The default hands it to the framework's thread pool (fw::TTask::Run).
using TQuarvelScanTaskRunner = std::function<void(std::function<void()> Task)>;
/// Installs Runner for every scanner; an empty function puts the thread pool back.
void SetScanTaskRunner(TQuarvelScanTaskRunner Runner);
/// Hands Task to the installed runner.
void RunScanTask(std::function<void()> Task);

} // namespace Quarvel
