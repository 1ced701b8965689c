// The picked image: recognising formats, decoding, turning photographs upright, reducing, SVG
// and compressed SVG, and the limits that keep hostile files from exhausting memory.

#include "ImageFixtures.h"

#include "dialogs/Quarvel.ImageDialog.Decoding.h"
#include "dialogs/Quarvel.ImageDialog.h"

#include "framework/Bitmap.h"
#include "framework/Exceptions.h"
#include "richtext/Quarvel.SVG.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace Quarvel;
using namespace ImageFixtures;
using enum TQuarvelImageFormat;

namespace {

QString LoadError(const QByteArray& Data, const QString& FileName, int32_t MaxImageSize = 0)
{
    TQuarvelPickedImage Image;
    try {
        Image.LoadFromBytes(Data, FileName, QString(), MaxImageSize, 512);
    } catch (const fw::Exception& E) {
        return E.Message();
    }
    return QString();
}

QByteArray Svg(int W, int H)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"#FF0000\"/></svg>")
        .arg(W)
        .arg(H)
        .toUtf8();
}

QByteArray Utf16(const QString& Text, bool LittleEndian)
{
    QByteArray Out = LittleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar C : Text)
        Put16(Out, C.unicode(), LittleEndian);
    return Out;
}

const QString TooLarge = QStringLiteral("The compressed file expands to more than 64 MB, which is too large to read");

} // namespace

// ---------------------------------------------------------------- recognising formats

TEST(PickedImageFormatTest, LeadingBytesThenExtensionThenMimeType)
{
    const struct {
        QByteArray Data;
        const char* FileName;
        const char* Mime;
        TQuarvelImageFormat Expected;
    } Cases[] = {
        { QByteArray("\x89PNG\r\n", 6), "", "", ifPNG },
        { QByteArray("\x89PN", 3), "", "", ifOther }, // a signature cut short never matches
        { QByteArray("\xFF\xD8\xFF", 3), "x.png", "", ifJPEG }, // bytes win over the name
        { QByteArray("\xFF\xD8", 2), "", "", ifOther },
        { "GIF89a", "", "", ifGIF },
        { QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), "", "", ifWebP },
        { QByteArray("RIFF\0\0\0\0WAVE", 12), "", "", ifOther },
        { QByteArray("II*\0", 4), "", "", ifTIFF },
        { QByteArray("MM\0*", 4), "", "", ifTIFF },
        { QByteArray("\0\0\0\x18"
                     "ftypHEIC",
              12),
            "", "", ifHEIC }, // brand compared in lower case
        { QByteArray("\0\0\0\x18"
                     "ftypmif1",
              12),
            "", "", ifHEIC },
        { QByteArray("\0\0\0\x18"
                     "ftypheic",
              11),
            "", "", ifOther }, // 12 bytes needed
        { QByteArray("\0\0\0\x18"
                     "ftypavif",
              12),
            "", "", ifOther },
        { "BM" + QByteArray(25, '\0'), "", "", ifBMP },
        { "BM" + QByteArray(20, '\0'), "", "", ifOther }, // too short for a bitmap header
        { QByteArray(4000, ' ') + "<SVG>", "", "", ifSVG }, // within the first 4096 bytes
        { QByteArray(4093, ' ') + "<svg", "", "", ifOther }, // the tag ends past them
        { QByteArray("\x1F\x8B\x08", 3), "a.SVGZ", "", ifSVG },
        { QByteArray("\x1F\x8B\x08", 3), "a.gz", "", ifOther },
        { "data", "C:\\Pictures\\holiday.JPEG", "", ifJPEG },
        { "data", "a.dib", "", ifBMP },
        { "data", "a.jp", "", ifOther }, // extensions match as whole items only
        { "data", "dir.png/name", "", ifOther }, // a folder's dot is no extension
        { "data", "", "IMAGE/TIFF", ifTIFF },
        { "data", "a.txt", "image/gif", ifGIF }, // an unknown extension falls through to the type
        { "data", "", "text/plain", ifOther },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(
            TQuarvelPickedImage::DetectFormat(C.Data, QString::fromLatin1(C.FileName), QString::fromLatin1(C.Mime)),
            C.Expected)
            << C.FileName << " " << C.Data.left(16).toHex().constData();
}

TEST(PickedImageFormatTest, RealFilesAreRecognisedAndDecoded)
{
    const QImage Picture = Quarters(20, 10);
    const struct {
        const char* Writer;
        TQuarvelImageFormat Expected;
    } Cases[] = { { "png", ifPNG }, { "jpeg", ifJPEG }, { "bmp", ifBMP }, { "tiff", ifTIFF }, { "webp", ifWebP } };
    for (const auto& C : Cases) {
        if (!CanWrite(C.Writer)) {
            std::cout << "Note: no " << C.Writer << " codec in this Qt, so its real-file check is left out\n";
            continue;
        }
        const QByteArray Data = Encode(Picture, C.Writer);
        EXPECT_EQ(TQuarvelPickedImage::DetectFormat(Data, QString(), QString()), C.Expected) << C.Writer;
        TQuarvelPickedImage Image;
        Image.LoadFromBytes(Data, QString(), QString(), 0, 512);
        EXPECT_EQ(Image.Format(), C.Expected) << C.Writer;
        EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(20, 10)) << C.Writer;
        EXPECT_EQ(Image.MimeType(), ImageFormatMimeType(C.Expected));
        EXPECT_EQ(Image.Orientation(), 0) << C.Writer; // no EXIF block
    }
    // Qt reads GIF but cannot write it, so this one is made by hand.
    const QByteArray GifData = Gif(1, 1);
    EXPECT_EQ(TQuarvelPickedImage::DetectFormat(GifData, QString(), QString()), ifGIF);
    TQuarvelPickedImage Image;
    Image.LoadFromBytes(GifData, QStringLiteral("dot.gif"), QString(), 0, 512);
    EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(1, 1));
}

TEST(PickedImageFormatTest, UnreadableFilesSayWhy)
{
    const QString NotAnImage = QStringLiteral("This file is not an image that can be read");
    EXPECT_EQ(LoadError(QByteArray(), QStringLiteral("photo.jpg")), QStringLiteral("The file is empty"));
    EXPECT_EQ(LoadError("hello", QStringLiteral("notes.txt")), NotAnImage);
    EXPECT_EQ(LoadError(QByteArray("\x89PNG\r\n\x1A\n garbage", 16), QString()), NotAnImage);
    EXPECT_EQ(LoadError(QByteArray("\0\0\0\x18"
                                   "ftypheic\0\0\0\0",
                            16),
                  QString()),
        QStringLiteral("HEIC images can't be read on this device"));
    if (QImageReader::supportedImageFormats().contains("webp"))
        std::cout << "Note: this Qt reads WebP, so the message for an unreadable WebP is not checked\n";
    else
        EXPECT_EQ(LoadError(QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), QString()),
            QStringLiteral("WebP images can't be read on this device"));
}

// Fault: rasters were decoded in full before any size check; a tiny file announcing a huge
// picture now fails from its header with a readable message.
TEST(PickedImageFormatTest, HugeAnnouncedPicturesAreRefusedBeforeDecoding)
{
    EXPECT_EQ(LoadError(PngHeaderOnly(100000, 100000), QString()),
        QStringLiteral("This picture is too large to open (100000 x 100000 pixels)"));
    EXPECT_EQ(LoadError(Gif(65535, 65535), QString()),
        QStringLiteral("This picture is too large to open (65535 x 65535 pixels)"));
    // A photograph's size passes the header check; the missing pixel data then fails.
    EXPECT_EQ(
        LoadError(PngHeaderOnly(4000, 3000), QString()), QStringLiteral("This file is not an image that can be read"));
}

// GIF and BMP headers announcing 60000 x 60000 gave the generic "not an image": Qt's readers
// report no size for them, or the first frame's.
TEST(PickedImageFormatTest, EveryFormatNamesTheSizeOfAHugePicture)
{
    const struct {
        const char* Case;
        QByteArray Data;
    } Cases[] = {
        { "PNG", PngHeaderOnly(60000, 60000) },
        { "GIF canvas", GifCanvas(60000, 60000) },
        { "BMP", BmpHeaderOnly(60000, 60000) },
        { "BMP stored top down", BmpHeaderOnly(60000, -60000) },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(
            LoadError(C.Data, QString()), QStringLiteral("This picture is too large to open (60000 x 60000 pixels)"))
            << C.Case;
}

// Photographs from 36 megapixels up were refused even with a MaxImageSize, because the header
// check took Qt's allocation limit (128 MB, 4 bytes a pixel) for the suite's own pixel limit.
TEST(PickedImageFormatTest, PhotosBeyondWhatMayBeAllocatedOpenAtTheirReducedSize)
{
    // 48 megapixels pass the header check; this one then has no pixel data to read.
    EXPECT_EQ(LoadError(PngHeaderOnly(8000, 6000), QString(), 1600),
        QStringLiteral("This file is not an image that can be read"));

    // With the allocation limit at 1 MB a 1000 x 700 picture cannot be held whole: a decoder that
    // scales while reading still opens it.
    const int PreviousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    for (const char* Format : { "jpeg", "png" }) {
        const QByteArray Data = Encode(Quarters(1000, 700), Format, 90);
        TQuarvelPickedImage Image;
        EXPECT_NO_THROW(Image.LoadFromBytes(Data, QString(), QString(), 160, 512)) << Format;
        EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(160, 112)) << Format;
        EXPECT_EQ(LoadError(Data, QString()), QStringLiteral("This picture is too large to open (1000 x 700 pixels)"))
            << Format; // whole, it still cannot be held
    }
    QImageReader::setAllocationLimit(PreviousLimit);
}

// ---------------------------------------------------------------- EXIF orientation

TEST(PickedImageOrientationTest, EveryOrientationComesOutUpright)
{
    const QByteArray Jpeg = Encode(Quarters(64, 32), "jpeg");
    const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), Y = qRgb(255, 255, 0);
    // The quarters' colours after turning: top left, top right, bottom left, bottom right.
    const struct {
        int32_t Orientation;
        QRgb TL, TR, BL, BR;
    } Cases[] = {
        { 1, R, G, B, Y }, { 2, G, R, Y, B }, // mirrored left to right
        { 3, Y, B, G, R }, // turned half round
        { 4, B, Y, R, G }, // mirrored top to bottom
        { 5, R, B, G, Y }, // transposed
        { 6, B, R, Y, G }, // turned a quarter clockwise
        { 7, Y, G, B, R }, // transversed
        { 8, G, Y, R, B }, // turned a quarter counter-clockwise
    };
    auto Near = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) < 24 && std::abs(qGreen(A) - qGreen(B)) < 24
            && std::abs(qBlue(A) - qBlue(B)) < 24;
    };
    for (const auto& C : Cases) {
        TQuarvelPickedImage Image;
        Image.LoadFromBytes(WithSegments(Jpeg, { ExifSegment(C.Orientation) }), QString(), QString(), 0, 512);
        EXPECT_EQ(Image.Orientation(), C.Orientation);
        const QImage& Out = Image.Bitmap()->Image();
        const bool Swapped = C.Orientation >= 5;
        ASSERT_EQ(Out.size(), Swapped ? QSize(32, 64) : QSize(64, 32)) << C.Orientation;
        const int W = Out.width(), H = Out.height();
        EXPECT_TRUE(Near(Out.pixel(W / 4, H / 4), C.TL)) << C.Orientation;
        EXPECT_TRUE(Near(Out.pixel(3 * W / 4, H / 4), C.TR)) << C.Orientation;
        EXPECT_TRUE(Near(Out.pixel(W / 4, 3 * H / 4), C.BL)) << C.Orientation;
        EXPECT_TRUE(Near(Out.pixel(3 * W / 4, 3 * H / 4), C.BR)) << C.Orientation;
    }
}

TEST(PickedImageOrientationTest, ReadingTheExifBlock)
{
    const QByteArray Jpeg = Encode(Quarters(40, 30), "jpeg", 50);
    const QByteArray NoOrientation = ExifSegment(0);
    const struct {
        QByteArray Data;
        int32_t Orientation;
    } Cases[] = {
        { WithSegments(Jpeg, { ExifSegment(6, true) }), 6 },
        { WithSegments(Jpeg, { ExifSegment(6, false) }), 6 }, // "MM" reads the same
        { WithSegments(Jpeg, { ExifSegment(9) }), 0 }, // no such orientation
        { WithSegments(Jpeg, { ExifSegment(6, true, 0x7FFFFFF0) }), 0 }, // IFD past the data
        { WithSegments(Jpeg, { ExifSegment(6, true, 0x80000000) }), 0 }, // negative as signed
        { WithSegments(Jpeg, { NoOrientation, ExifSegment(3) }), 3 }, // a second block fills in
        { WithSegments(Jpeg, { ExifSegment(3), ExifSegment(5) }), 3 }, // the first usable one wins
        { WithSegments(Jpeg, { QByteArray("\xFF\xFF", 2), ExifSegment(8) }), 8 }, // fill byte
        { Jpeg, 0 },
        { QByteArray("\xFF\xD8\xFF\xE1\x00\x20"
                     "Exif",
              10),
            0 }, // cut short inside the block
    };
    for (const auto& C : Cases) {
        const TJpegOrientation Read = ReadJpegOrientation(C.Data);
        EXPECT_EQ(Read.Orientation, C.Orientation) << C.Data.left(40).toHex().constData();
        if (C.Data.size() > 100) {
            EXPECT_EQ(Read.FrameWidth, 40);
            EXPECT_EQ(Read.FrameHeight, 30);
        }
    }
    // Every prefix of a real file reads without going past its end.
    const QByteArray Full = WithSegments(Jpeg, { ExifSegment(6, false) });
    for (qsizetype N = 0; N < Full.size(); ++N)
        (void)ReadJpegOrientation(Full.left(N));
}

// Fault: when the turned bitmap could not be reached the load got a blank picture; the source
// now comes back unturned.
TEST(PickedImageOrientationTest, AnUnreachableTargetLeavesThePictureAsItWas)
{
    fw::TBitmap Source;
    Source.SetImage(Quarters(1024, 300));
    const int PreviousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1); // 1 MB: the 300 x 1024 target cannot be made
    const std::unique_ptr<fw::TBitmap> Result = ApplyOrientation(Source, 6);
    QImageReader::setAllocationLimit(PreviousLimit);
    ASSERT_EQ(Result->Size(), fw::TSizeF(1024, 300));
    EXPECT_EQ(Result->Image(), Source.Image());
}

// ---------------------------------------------------------------- reducing

TEST(PickedImageReduceTest, LongestSideIsLimited)
{
    const struct {
        int W, H, Max, ExpectedW, ExpectedH;
    } Cases[] = {
        { 4000, 3000, 1600, 1600, 1200 }, { 1200, 900, 1600, 1200, 900 }, // already small enough
        { 4000, 3000, 0, 4000, 3000 }, // no limit
        { 1600, 1200, 1600, 1600, 1200 }, // equal: untouched
        { 3000, 1, 100, 100, 1 }, // a side never drops below 1
    };
    for (const auto& C : Cases) {
        fw::TBitmap Bitmap(C.W, C.H);
        Bitmap.Clear(0xFF336699);
        const std::unique_ptr<fw::TBitmap> Reduced = DownscaleBitmap(Bitmap, C.Max);
        const fw::TBitmap& Result = Reduced ? *Reduced : Bitmap;
        EXPECT_EQ(Result.Size(), fw::TSizeF(float(C.ExpectedW), float(C.ExpectedH))) << C.W << "x" << C.H;
        // Filled to the edges: no letterboxing.
        EXPECT_EQ(Result.Image().pixel(Result.Width() - 1, Result.Height() - 1), 0xFF336699u);
    }
}

TEST(PickedImageReduceTest, LoadedPhotosAreReducedAfterTurning)
{
    const QByteArray Jpeg = WithSegments(Encode(Quarters(400, 300), "jpeg", 80), { ExifSegment(6) });
    TQuarvelPickedImage Image;
    Image.LoadFromBytes(Jpeg, QStringLiteral("photo.jpg"), QString(), 160, 512);
    EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(120, 160));
    EXPECT_EQ(Image.Orientation(), 6);
    EXPECT_EQ(Image.Data(), Jpeg); // the bytes as given, not the reduced picture

    fw::TBitmap Taken(400, 300);
    Image.LoadFromBitmap(&Taken, 160);
    EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(160, 120));
    EXPECT_EQ(Image.Format(), ifOther);
    EXPECT_TRUE(Image.Data().isEmpty());
    auto BitmapError = [&Image](const fw::TBitmap* Bad) {
        try {
            Image.LoadFromBitmap(Bad, 0);
        } catch (const fw::Exception& E) {
            return E.Message();
        }
        return QString();
    };
    const fw::TBitmap Empty;
    EXPECT_EQ(BitmapError(nullptr), QStringLiteral("No image was returned"));
    EXPECT_EQ(BitmapError(&Empty), QStringLiteral("No image was returned"));
}

// ---------------------------------------------------------------- SVG

TEST(PickedImageSvgTest, PlainCompressedAndEncodedTextAllRead)
{
    const QByteArray Plain = Svg(100, 50);
    const QString Text = QString::fromUtf8(Plain);
    const struct {
        QByteArray Data;
        const char* FileName;
    } Cases[] = {
        { Plain, "a.svg" },
        { Gzip(Plain), "a.svgz" },
        { Gzip(Plain), "a.svg" }, // recognised by its extension, inflated by its magic
        { Plain, "a.svgz" }, // not compressed after all: read as is
        { "\xEF\xBB\xBF" + Plain, "" },
        { Utf16(Text, true), "a.svg" }, // "<svg" is not in the bytes: the extension tells
        { Utf16(Text, false), "a.svg" },
        { Gzip(Utf16(Text, true)), "a.svgz" },
    };
    for (const auto& C : Cases) {
        TQuarvelPickedImage Image;
        Image.LoadFromBytes(C.Data, QString::fromLatin1(C.FileName), QString(), 16, 512);
        EXPECT_TRUE(Image.IsSVG()) << C.FileName;
        EXPECT_EQ(Image.SVGText(), Text) << C.FileName;
        EXPECT_EQ(Image.Data(), C.Data);
        ASSERT_NE(Image.SVG(), nullptr);
        // The render size, not MaxImageSize, sizes an SVG's bitmap.
        EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(512, 256)) << C.FileName;
        EXPECT_EQ(Image.Bitmap()->Image().pixel(256, 128), 0xFFFF0000u);
    }
}

TEST(PickedImageSvgTest, RenderSizeAndRendering)
{
    TQuarvelPickedImage Image;
    EXPECT_EQ(Image.RenderSVG(10, 10, 0), nullptr);
    Image.LoadFromBytes(Svg(50, 100), QStringLiteral("tall.svg"), QString(), 0, 0);
    EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(1, 1)); // a render size of 0 counts as 1
    Image.LoadFromBytes(Svg(30, 100), QStringLiteral("tall.svg"), QString(), 0, 25);
    EXPECT_EQ(Image.Bitmap()->Size(), fw::TSizeF(8, 25)); // 7.5 rounds to the even 8
    const std::unique_ptr<fw::TBitmap> Tinted = Image.RenderSVG(20, 40, 0xFF00FF00);
    ASSERT_NE(Tinted, nullptr);
    EXPECT_EQ(Tinted->Image().pixel(10, 20), 0xFF00FF00u);
    Image.Clear();
    EXPECT_EQ(Image.SVG(), nullptr);
    EXPECT_TRUE(Image.Bitmap()->IsEmpty());
    EXPECT_EQ(Image.Format(), ifOther);
}

TEST(PickedImageSvgTest, DamagedAndEmptySvgFilesSayWhy)
{
    const QByteArray Packed = Gzip(Svg(10, 10));
    const QString NoDrawing = QStringLiteral("This SVG file has no drawing in it, or could not be read");
    EXPECT_EQ(LoadError("<!-- <svg> --><html/>", QString()), NoDrawing); // sniffed as SVG, holds none
    EXPECT_EQ(LoadError("<html>no pictures</html>", QStringLiteral("a.svg")), NoDrawing);
    EXPECT_EQ(LoadError(Packed.left(Packed.size() / 2), QStringLiteral("a.svgz")),
        QStringLiteral("The compressed file is damaged (it ends too early)"));
    EXPECT_EQ(LoadError(Packed.left(12), QStringLiteral("a.svgz")),
        QStringLiteral("The compressed file is damaged (it ends too early)"));
    QByteArray Corrupt = Packed;
    Corrupt[Corrupt.size() - 6] = char(Corrupt[Corrupt.size() - 6] ^ 0x55); // the checksum
    EXPECT_TRUE(
        LoadError(Corrupt, QStringLiteral("a.svgz")).startsWith(QStringLiteral("The compressed file is damaged (")));
}

// Fault: compressed SVG was inflated without limit; a small file expanding past 64 MiB now fails
// with a readable message instead of taking all memory.
TEST(PickedImageSvgTest, InflationStopsAtItsCeiling)
{
    const QByteArray Bomb = Gzip("<svg>" + QByteArray(MaxInflatedBytes, ' '));
    EXPECT_LT(Bomb.size(), 200 * 1024);
    EXPECT_EQ(LoadError(Bomb, QStringLiteral("bomb.svgz")), TooLarge);

    const QByteArray Thousand = Gzip(QByteArray(1000, 'x'));
    EXPECT_EQ(InflateGzip(Thousand, 1000).size(), 1000); // exactly at the ceiling
    EXPECT_THROW(InflateGzip(Thousand, 999), fw::Exception);
    EXPECT_EQ(InflateGzip(Gzip(QByteArray())), QByteArray());
}

// ---------------------------------------------------------------- saving

TEST(PickedImageSaveTest, SavesTheBytesAsLoadedElseTheBitmap)
{
    QTemporaryDir Dir;
    const QByteArray Jpeg = WithSegments(Encode(Quarters(64, 32), "jpeg"), { ExifSegment(6) });
    TQuarvelPickedImage Image;
    Image.LoadFromBytes(Jpeg, QStringLiteral("p.jpg"), QString(), 16, 512);
    const QString Copy = Dir.filePath(QStringLiteral("copy.png")); // the extension does not matter
    Image.SaveToFile(Copy);
    QFile Saved(Copy);
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), Jpeg);

    fw::TBitmap Taken(30, 20);
    Image.LoadFromBitmap(&Taken, 0);
    const QString Png = Dir.filePath(QStringLiteral("taken.png"));
    Image.SaveToFile(Png);
    EXPECT_EQ(QImage(Png).size(), QSize(30, 20));

    EXPECT_THROW(Image.SaveToFile(Dir.filePath(QStringLiteral("missing/x.png"))), fw::EFOpenError);
    EXPECT_THROW(Image.LoadFromFile(Dir.filePath(QStringLiteral("missing.png")), 0, 512), fw::EFOpenError);
    Image.LoadFromFile(Copy, 0, 512);
    EXPECT_EQ(Image.FileName(), Copy);
    EXPECT_EQ(Image.Format(), ifJPEG);
}
