// The scanner's pure steps on frames: the grey image of a region, the scan box, the fill mapping
// between frame and view, the decode region, and the runner of decode tasks.

#include "camera/Quarvel.BarcodeScanner.Internal.h"

#include "framework/Bitmap.h"
#include "framework/Threads.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Clamps a region to a Width × Height image the way the decoder's Crop does: each edge into the
// image, the far edges not before the near ones.
fw::TRect ClampScanRegion(fw::TRect R, int32_t Width, int32_t Height)
{
    R.Left = std::clamp(R.Left, 0, Width);
    R.Right = std::clamp(R.Right, R.Left, Width);
    R.Top = std::clamp(R.Top, 0, Height);
    R.Bottom = std::clamp(R.Bottom, R.Top, Height);
    return R;
}

// The grey of one premultiplied ARGB32 pixel. Opaque pixels give (R + 2G + B) div 4 (which of red
// and blue comes first does not matter); a translucent one is that grey composited over white,
// which for premultiplied channels is simply the grey plus the white the pixel lets through.
inline uint32_t ScanPixelGrey(uint32_t P)
{
    const uint32_t A = P >> 24;
    const uint32_t Grey = (((P >> 16) & 0xFF) + 2 * ((P >> 8) & 0xFF) + (P & 0xFF)) / 4;
    return A == 255 ? Grey : std::min<uint32_t>(255, Grey + (255 - A));
}

TQuarvelScanTaskRunner& ScanTaskRunnerSlot()
{
    static TQuarvelScanTaskRunner Runner;
    return Runner;
}

} // namespace

int32_t BitmapToLuminance(fw::TBitmap* ABitmap, fw::TRect ARegion, int32_t AMaxSide, TQuarvelLuminance& ALuminance)
{
    int32_t F = 1;
    ALuminance.SetSize(0, 0);
    if (!ABitmap || ABitmap->IsEmpty())
        return F;
    const fw::TRect R = ClampScanRegion(ARegion, ABitmap->Width(), ABitmap->Height());
    const int32_t Longer = std::max(R.Width(), R.Height());
    if (AMaxSide > 0)
        F = std::max(1, (Longer + AMaxSide - 1) / AMaxSide);
    // The smallest F with Longer div F ≤ AMaxSide may lie one below the ceiling above.
    while (F > 1 && Longer / (F - 1) <= AMaxSide)
        --F;
    const int32_t W = R.Width() / F;
    const int32_t H = R.Height() / F;
    if (W < 1 || H < 1)
        return F;
    ALuminance.SetSize(W, H);

    fw::TBitmapData Data;
    if (!ABitmap->Map(fw::TMapAccess::Read, Data)) {
        ALuminance.SetSize(0, 0);
        return F;
    }
    uint8_t* Out = ALuminance.Data.data();
    const auto* Base = static_cast<const uint8_t*>(Data.Data);
    const auto Row
        = [&](int32_t Y) { return reinterpret_cast<const uint32_t*>(Base + ptrdiff_t(Y) * Data.Pitch) + R.Left; };
    if (F == 1) {
        for (int32_t Y = 0; Y < H; ++Y) {
            const uint32_t* Source = Row(R.Top + Y);
            for (int32_t X = 0; X < W; ++X)
                *Out++ = uint8_t(ScanPixelGrey(Source[X]));
        }
    } else if (F == 2) {
        // The common reduction of HD frames, with both rows at hand.
        for (int32_t Y = 0; Y < H; ++Y) {
            const uint32_t* Upper = Row(R.Top + 2 * Y);
            const uint32_t* Lower = Row(R.Top + 2 * Y + 1);
            for (int32_t X = 0; X < W; ++X, Upper += 2, Lower += 2)
                *Out++ = uint8_t((ScanPixelGrey(Upper[0]) + ScanPixelGrey(Upper[1]) + ScanPixelGrey(Lower[0])
                                     + ScanPixelGrey(Lower[1]))
                    / 4);
        }
    } else {
        const uint32_t Cells = uint32_t(F) * uint32_t(F);
        for (int32_t Y = 0; Y < H; ++Y) {
            const int32_t SourceTop = R.Top + Y * F;
            for (int32_t X = 0; X < W; ++X) {
                uint32_t Sum = 0;
                for (int32_t DY = 0; DY < F; ++DY) {
                    const uint32_t* Block = Row(SourceTop + DY) + X * F;
                    for (int32_t DX = 0; DX < F; ++DX)
                        Sum += ScanPixelGrey(Block[DX]);
                }
                *Out++ = uint8_t(Sum / Cells);
            }
        }
    }
    ABitmap->Unmap(Data);
    return F;
}

fw::TRectF ComputeScanBox(float AWidth, float AHeight, bool Wide, float ASize)
{
    const fw::TRectF R(16, 16, AWidth - 16, AHeight - 16);
    float W = 0;
    float H = 0;
    if (Wide) {
        W = std::max(0.0f, R.Width() * std::min(1.0f, ASize + 0.2f));
        H = std::min(W * 0.5f, R.Height() * ASize);
    } else {
        W = H = std::max(0.0f, std::min(R.Width(), R.Height()) * ASize);
    }
    const float Lift = std::min(R.Height() * 0.05f, std::max(0.0f, (R.Height() - H) / 2 - 8));
    const float Left = R.Left + (R.Width() - W) / 2;
    const float Top = R.Top + (R.Height() - H) / 2 - Lift;
    return { Left, Top, Left + W, Top + H };
}

TQuarvelScanMapping TQuarvelScanMapping::Fill(int32_t W, int32_t H, float AViewWidth, float AViewHeight, bool AMirrored)
{
    TQuarvelScanMapping M;
    M.ViewWidth = AViewWidth;
    M.Mirrored = AMirrored;
    if (W > 0 && H > 0 && AViewWidth > 0 && AViewHeight > 0) {
        M.Scale = std::max(AViewWidth / float(W), AViewHeight / float(H));
        M.OffX = (float(W) - AViewWidth / M.Scale) / 2;
        M.OffY = (float(H) - AViewHeight / M.Scale) / 2;
    }
    return M;
}

fw::TPointF TQuarvelScanMapping::FrameToView(const fw::TPointF& P) const
{
    float X = (P.X - OffX) * Scale;
    if (Mirrored)
        X = ViewWidth - X;
    return { X, (P.Y - OffY) * Scale };
}

fw::TPointF TQuarvelScanMapping::ViewToFrame(const fw::TPointF& V) const
{
    const float X = Mirrored ? ViewWidth - V.X : V.X;
    return { X / Scale + OffX, V.Y / Scale + OffY };
}

fw::TRect ScanBoxFrameRegion(const fw::TRectF& ABox, const TQuarvelScanMapping& AMapping, int32_t W, int32_t H)
{
    const float GrowX = ABox.Width() * 0.12f;
    const float GrowY = ABox.Height() * 0.12f;
    const fw::TPointF A = AMapping.ViewToFrame({ ABox.Left - GrowX, ABox.Top - GrowY });
    const fw::TPointF B = AMapping.ViewToFrame({ ABox.Right + GrowX, ABox.Bottom + GrowY });
    fw::TRect R;
    R.Left = int32_t(std::floor(std::min(A.X, B.X)));
    R.Top = int32_t(std::floor(std::min(A.Y, B.Y)));
    R.Right = int32_t(std::ceil(std::max(A.X, B.X)));
    R.Bottom = int32_t(std::ceil(std::max(A.Y, B.Y)));
    R = ClampScanRegion(R, W, H);
    if (R.Width() < 40 || R.Height() < 40)
        return { 0, 0, W, H };
    return R;
}

void SetScanTaskRunner(TQuarvelScanTaskRunner Runner)
{
    ScanTaskRunnerSlot() = std::move(Runner);
}

void RunScanTask(std::function<void()> Task)
{
    const TQuarvelScanTaskRunner& Runner = ScanTaskRunnerSlot();
    if (Runner)
        Runner(std::move(Task));
    else
        fw::TTask::Run(std::move(Task));
}

} // namespace Quarvel
