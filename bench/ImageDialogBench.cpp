// Picked images: loading a 24-megapixel JPEG photograph (6000 x 4000, EXIF orientation 6) the way
// the image dialog does, turned upright and reduced to 1600 pixels, against decoding alone with
// Qt's reader (the floor any load stands on). The steps are also timed alone at full size, the
// quarter turn against Qt's own. The downscale runs on Qt's thread pool: read its wall time.

#include "dialogs/Quarvel.ImageDialog.Decoding.h"
#include "dialogs/Quarvel.ImageDialog.h"

#include "framework/Bitmap.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;

QImage MakePicture()
{
    // Gradients with a fine pattern, so that the JPEG has detail to decode like a photograph.
    QImage Image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < PhotoHeight; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < PhotoWidth; ++X)
            Row[X] = qRgb(X * 255 / PhotoWidth, Y * 255 / PhotoHeight, (X ^ Y) & 0xFF);
    }
    return Image;
}

QByteArray OrientationSix()
{
    // An APP1 block holding a little-endian TIFF header with one IFD entry: orientation 6.
    static const char Segment[] = "\xFF\xE1\x00\x22"
                                  "Exif\0\0"
                                  "II*\0\x08\0\0\0"
                                  "\x01\0"
                                  "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                                  "\0\0\0\0";
    return QByteArray(Segment, sizeof(Segment) - 1);
}

const QByteArray& Photo()
{
    static const QByteArray Bytes = [] {
        QByteArray Jpeg;
        QBuffer Buffer(&Jpeg);
        Buffer.open(QIODevice::WriteOnly);
        QImageWriter Writer(&Buffer, "jpeg");
        Writer.setQuality(85);
        Writer.write(MakePicture());
        return Jpeg.left(2) + OrientationSix() + Jpeg.mid(2);
    }();
    return Bytes;
}

fw::TBitmap& DecodedPhoto()
{
    // Kept for the whole run, like the photograph's bytes.
    static fw::TBitmap* const Bitmap = [] {
        auto* B = new fw::TBitmap();
        B->SetImage(QImage::fromData(Photo()));
        return B;
    }();
    return *Bitmap;
}

void BM_ImageDialog_LoadPhoto(benchmark::State& State)
{
    const QByteArray& Bytes = Photo();
    for (auto _ : State) {
        Quarvel::TQuarvelPickedImage Image;
        Image.LoadFromBytes(Bytes, QStringLiteral("photo.jpg"), QString(), int32_t(State.range(0)), 512);
        benchmark::DoNotOptimize(Image.Bitmap());
    }
    State.SetLabel("turned and reduced; range = MaxImageSize (0: full size)");
}
BENCHMARK(BM_ImageDialog_LoadPhoto)->Arg(1600)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ImageDialog_DecodeOnly(benchmark::State& State)
{
    const QByteArray& Bytes = Photo();
    for (auto _ : State) {
        QBuffer Buffer(const_cast<QByteArray*>(&Bytes));
        Buffer.open(QIODevice::ReadOnly);
        QImageReader Reader(&Buffer);
        benchmark::DoNotOptimize(Reader.read());
    }
    State.SetLabel("baseline: Qt's reader alone");
}
BENCHMARK(BM_ImageDialog_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_ImageDialog_ApplyOrientationFull(benchmark::State& State)
{
    (void)DecodedPhoto(); // decoded once, outside the timing
    for (auto _ : State)
        benchmark::DoNotOptimize(Quarvel::ApplyOrientation(DecodedPhoto(), int32_t(State.range(0))));
}
BENCHMARK(BM_ImageDialog_ApplyOrientationFull)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_ImageDialog_QtRotateFull(benchmark::State& State)
{
    const QImage& Source = DecodedPhoto().Image();
    for (auto _ : State)
        benchmark::DoNotOptimize(Source.transformed(QTransform().rotate(90)));
    State.SetLabel("baseline for orientation 6: Qt's own quarter turn");
}
BENCHMARK(BM_ImageDialog_QtRotateFull)->Unit(benchmark::kMillisecond);

void BM_ImageDialog_DownscaleFull(benchmark::State& State)
{
    (void)DecodedPhoto();
    for (auto _ : State)
        benchmark::DoNotOptimize(Quarvel::DownscaleBitmap(DecodedPhoto(), 1600));
}
BENCHMARK(BM_ImageDialog_DownscaleFull)->Unit(benchmark::kMillisecond);

} // namespace
