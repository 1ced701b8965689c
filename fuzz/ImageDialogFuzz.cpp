// Feeds arbitrary bytes to the picked image's own readers: format recognition, the JPEG segment
// walk and its EXIF block, turning a small bitmap by what was read, gzip inflation and the SVG
// text decoding. Every input must finish without a crash, a hang or unbounded memory.

#include "dialogs/Quarvel.ImageDialog.Decoding.h"
#include "dialogs/Quarvel.ImageDialog.h"

#include "framework/Bitmap.h"
#include "framework/Exceptions.h"

#include <QGuiApplication>

#include <cstdint>

namespace {

// Never freed: at exit Qt's own globals go first, and destroying the application after them would
// crash.
QGuiApplication* App = nullptr;

// A ceiling far below the real one keeps every run short while still reaching it.
constexpr int64_t FuzzInflateCeiling = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    using namespace Quarvel;
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Data), qsizetype(Size));
    (void)TQuarvelPickedImage::DetectFormat(Bytes, QStringLiteral("picked.svgz"), QString());
    (void)TQuarvelPickedImage::DetectFormat(Bytes, QString(), QStringLiteral("image/heic"));

    const TJpegOrientation Jpeg = ReadJpegOrientation(Bytes);
    fw::TBitmap Small(3, 5);
    Small.Clear(0xFF102030);
    const std::unique_ptr<fw::TBitmap> Turned = ApplyOrientation(Small, Jpeg.Orientation);
    (void)DownscaleBitmap(*Turned, 2);

    QByteArray SvgBytes = Bytes;
    try {
        SvgBytes = InflateGzip(Bytes, FuzzInflateCeiling);
    } catch (const fw::Exception&) {
    }
    (void)DecodeSVGText(SvgBytes);
    return 0;
}
