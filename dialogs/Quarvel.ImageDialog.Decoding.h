#pragma once
// The steps a picked image goes through, each usable on its own: reading a JPEG's orientation,
// turning and reducing bitmaps, inflating gzip data and decoding SVG text.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace fw {
class TBitmap;
}

namespace Quarvel {

struct TJpegOrientation {
    /// 1 to 8 from the first EXIF block that has a usable one, else 0.
    int32_t Orientation = 0;
    /// From the start-of-frame segment; 0 when there is none before the image data.
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
};

/// Walks the JPEG's segments up to the start of the image data; never reads past AData's end.
TJpegOrientation ReadJpegOrientation(const QByteArray& AData);

/// A new bitmap with ABitmap turned by EXIF orientation AOrientation (2 to 8; other values give
/// an unturned copy). Orientations 5 to 8 swap width and height. When the pixels cannot be
/// reached (the turned bitmap cannot be allocated), the copy is unturned as well.
std::unique_ptr<fw::TBitmap> ApplyOrientation(fw::TBitmap& ABitmap, int32_t AOrientation);

/// ABitmap scaled so that its longer side is AMaxSize, or nullptr when AMaxSize is 0 or less or
/// the bitmap is no larger already.
std::unique_ptr<fw::TBitmap> DownscaleBitmap(const fw::TBitmap& ABitmap, int32_t AMaxSize);

/// The size DownscaleBitmap gives a picture of ASize: the longer side AMaxSize, the other in
/// proportion and at least 1; ASize itself when AMaxSize is 0 or less or the picture is no larger.
QSize ReducedSize(const QSize& ASize, int32_t AMaxSize);

/// Compressed SVG files are refused beyond this many inflated bytes.
inline constexpr int64_t MaxInflatedBytes = int64_t(64) * 1024 * 1024;

/// Inflates one gzip stream. Raises fw::Exception for damaged or truncated data and for output
/// beyond AMaxBytes, without ever holding much more than AMaxBytes.
QByteArray InflateGzip(const QByteArray& AData, int64_t AMaxBytes = MaxInflatedBytes);

/// The text of SVG bytes: UTF-8, UTF-16 little or big endian by their byte-order mark (which is
/// dropped), UTF-8 without one.
QString DecodeSVGText(const QByteArray& ABytes);

} // namespace Quarvel
