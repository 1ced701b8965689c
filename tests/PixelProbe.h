#pragma once
// Reads one straight-ARGB pixel of a bitmap, for pixel checks; 0 when the bitmap cannot be mapped.
// Alpha gives a pixel's opacity.

#include "framework/Bitmap.h"

inline fw::TAlphaColor PixelAt(fw::TBitmap& Bitmap, int32_t X, int32_t Y)
{
    fw::TBitmapData Data;
    if (!Bitmap.Map(fw::TMapAccess::Read, Data))
        return 0;
    const fw::TAlphaColor Result = Data.GetPixel(X, Y);
    Bitmap.Unmap(Data);
    return Result;
}

inline uint8_t Alpha(fw::TAlphaColor C)
{
    return uint8_t(C >> 24);
}
