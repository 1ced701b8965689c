#pragma once
// Pixel checks: one straight-ARGB pixel of a bitmap (0 when the bitmap cannot be mapped), its
// opacity, and colours compared channel by channel.

#include "framework/Bitmap.h"

#include <cstdlib>

inline fw::TAlphaColor PixelAt(fw::TBitmap& Bitmap, int32_t X, int32_t Y)
{
    fw::TBitmapData Data;
    if (!Bitmap.Map(fw::TMapAccess::Read, Data))
        return 0;
    const fw::TAlphaColor Result = Data.GetPixel(X, Y);
    Bitmap.Unmap(Data);
    return Result;
}

/// Whether every channel of A and B, alpha included, lies within Tolerance: antialiasing and
/// blending move a colour by a few steps.
inline bool Near(fw::TAlphaColor A, fw::TAlphaColor B, int32_t Tolerance = 6)
{
    for (int32_t Shift = 0; Shift < 32; Shift += 8)
        if (std::abs(int32_t((A >> Shift) & 0xFF) - int32_t((B >> Shift) & 0xFF)) > Tolerance)
            return false;
    return true;
}

inline uint8_t Alpha(fw::TAlphaColor C)
{
    return uint8_t(C >> 24);
}
