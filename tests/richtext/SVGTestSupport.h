#pragma once
// Helpers of the SVG tests: render a document text into a bitmap and read its pixels.

#include "richtext/Quarvel.SVG.h"

#include "framework/Bitmap.h"
#include "tests/PixelProbe.h"

#include <QString>

#include <memory>

namespace SVGTest {

/// Straight ARGB of one pixel; 0 when the bitmap cannot be mapped.
inline fw::TAlphaColor Pixel(fw::TBitmap& Bitmap, int32_t X, int32_t Y)
{
    return PixelAt(Bitmap, X, Y);
}

/// The document text drawn over a Width by Height bitmap.
inline std::unique_ptr<fw::TBitmap> Render(const QString& Svg, int32_t Width, int32_t Height, fw::TAlphaColor Tint = 0)
{
    Quarvel::TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Svg);
    return Doc.CreateBitmap(Width, Height, Tint);
}

/// Whether two colours differ by at most Tolerance in every channel.
inline bool Near(fw::TAlphaColor A, fw::TAlphaColor B, int Tolerance = 8)
{
    for (int Shift = 0; Shift < 32; Shift += 8) {
        const int D = int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF);
        if (D > Tolerance || D < -Tolerance)
            return false;
    }
    return true;
}

} // namespace SVGTest
