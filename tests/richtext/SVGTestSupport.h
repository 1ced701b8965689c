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

} // namespace SVGTest
