// The picked image: loading a file's bytes as SVG or as a raster picture, and giving them back.

#include "dialogs/Quarvel.ImageDialog.Decoding.h"
#include "dialogs/Quarvel.ImageDialog.h"

#include "framework/Bitmap.h"
#include "framework/Exceptions.h"
#include "framework/SysUtils.h"
#include "richtext/Quarvel.SVG.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstdlib>
#include <limits>

namespace Quarvel {

namespace {

bool StartsWithGzipMagic(const QByteArray& AData)
{
    return AData.size() >= 2 && uint8_t(AData[0]) == 0x1F && uint8_t(AData[1]) == 0x8B;
}

void ReplaceBitmap(fw::TBitmap& Target, std::unique_ptr<fw::TBitmap> Source)
{
    if (Source)
        Target.Assign(Source.get());
}

int64_t PixelsOf(const QSize& Size)
{
    return int64_t(Size.width()) * Size.height();
}

/// The size a GIF's or a BMP's own header announces (invalid for other data): Qt's readers report
/// none for a BMP header they refuse outright, and for a GIF the size of its first frame rather
/// than of the canvas they allocate for it.
QSize HeaderSizeOf(const QByteArray& AData, TQuarvelImageFormat AFormat)
{
    const auto Le16 = [&AData](qsizetype I) { return int32_t(uint8_t(AData[I]) | uint8_t(AData[I + 1]) << 8); };
    const auto Le32 = [&](qsizetype I) { return int64_t(int32_t(uint32_t(Le16(I)) | uint32_t(Le16(I + 2)) << 16)); };
    if (AFormat == TQuarvelImageFormat::ifGIF && AData.size() >= 10 && AData.startsWith("GIF8"))
        return QSize(Le16(6), Le16(8));
    if (AFormat != TQuarvelImageFormat::ifBMP || AData.size() < 26 || !AData.startsWith("BM"))
        return QSize();
    if (Le32(14) == 12) // the old core header: 16-bit sizes
        return QSize(Le16(18), Le16(20));
    // A negative height marks rows stored top down.
    const int64_t Limit = std::numeric_limits<int>::max();
    return QSize(int32_t(std::min(Le32(18), Limit)), int32_t(std::min(std::abs(Le32(22)), Limit)));
}

[[noreturn]] void ThrowTooLarge(const QSize& Size)
{
    throw fw::Exception(
        QStringLiteral("This picture is too large to open (%1 x %2 pixels)").arg(Size.width()).arg(Size.height()));
}

} // namespace

TQuarvelPickedImage::TQuarvelPickedImage()
    : FBitmap(std::make_unique<fw::TBitmap>())
{
}

TQuarvelPickedImage::~TQuarvelPickedImage() = default;

void TQuarvelPickedImage::Clear()
{
    FSVG.reset();
    FBitmap->SetSize(0, 0);
    FData.clear();
    FSVGText.clear();
    FFileName.clear();
    FFormat = TQuarvelImageFormat::ifOther;
    FOrientation = 0;
}

void TQuarvelPickedImage::LoadFromBytes(const QByteArray& AData, const QString& AFileName, const QString& AMimeType,
    int32_t AMaxImageSize, int32_t ASVGRenderSize)
{
    Clear();
    if (AData.isEmpty())
        throw fw::Exception(QStringLiteral("The file is empty"));
    FData = AData;
    FFileName = AFileName;
    FFormat = DetectFormat(AData, AFileName, AMimeType);
    if (FFormat == TQuarvelImageFormat::ifSVG)
        LoadSVG(ASVGRenderSize);
    else
        LoadRaster(AMaxImageSize);
}

void TQuarvelPickedImage::LoadFromFile(const QString& AFileName, int32_t AMaxImageSize, int32_t ASVGRenderSize)
{
    QFile File(AFileName);
    if (!File.open(QIODevice::ReadOnly))
        throw fw::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, File.errorString()));
    LoadFromBytes(File.readAll(), AFileName, QString(), AMaxImageSize, ASVGRenderSize);
}

void TQuarvelPickedImage::LoadFromStream(
    QIODevice* AStream, const QString& AFileName, int32_t AMaxImageSize, int32_t ASVGRenderSize)
{
    LoadFromBytes(AStream ? AStream->readAll() : QByteArray(), AFileName, QString(), AMaxImageSize, ASVGRenderSize);
}

void TQuarvelPickedImage::LoadFromBitmap(const fw::TBitmap* ABitmap, int32_t AMaxImageSize)
{
    Clear();
    if (!ABitmap || ABitmap->IsEmpty())
        throw fw::Exception(QStringLiteral("No image was returned"));
    FBitmap->SetImage(ABitmap->Image());
    FBitmap->SetBitmapScale(ABitmap->BitmapScale());
    Reduce(AMaxImageSize);
}

std::unique_ptr<fw::TBitmap> TQuarvelPickedImage::RenderSVG(
    int32_t AWidth, int32_t AHeight, fw::TAlphaColor AColor) const
{
    if (!FSVG)
        return nullptr;
    return FSVG->CreateBitmap(AWidth, AHeight, AColor);
}

void TQuarvelPickedImage::SaveToFile(const QString& AFileName) const
{
    if (FData.isEmpty()) {
        if (!FBitmap->SaveToFile(AFileName))
            throw fw::EFOpenError(QStringLiteral("Cannot save the picture to \"%1\"").arg(AFileName));
        return;
    }
    QFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly) || File.write(FData) != FData.size())
        throw fw::EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, File.errorString()));
}

// ---------------------------------------------------------------- SVG

void TQuarvelPickedImage::LoadSVG(int32_t ASVGRenderSize)
{
    FSVGText = DecodeSVGText(StartsWithGzipMagic(FData) ? InflateGzip(FData) : FData);
    FSVG = std::make_unique<TQuarvelSVGDocument>();
    FSVG->LoadFromText(FSVGText);
    if (FSVG->IsEmpty())
        throw fw::Exception(QStringLiteral("This SVG file has no drawing in it, or could not be read"));
    const int32_t RenderSize = std::max(1, ASVGRenderSize);
    const fw::TSizeF Fit = FSVG->FitSize(float(RenderSize));
    const auto Width = int32_t(std::max<int64_t>(1, fw::Round(Fit.Width)));
    const auto Height = int32_t(std::max<int64_t>(1, fw::Round(Fit.Height)));
    FBitmap->Assign(FSVG->CreateBitmap(Width, Height, 0).get());
}

// ---------------------------------------------------------------- raster pictures

void TQuarvelPickedImage::LoadRaster(int32_t AMaxImageSize)
{
    DecodeRaster(AMaxImageSize);
    if (FBitmap->IsEmpty()) {
        if (FFormat == TQuarvelImageFormat::ifWebP || FFormat == TQuarvelImageFormat::ifHEIC)
            throw fw::Exception(
                QStringLiteral("%1 images can't be read on this device").arg(ImageFormatDisplayName(FFormat)));
        throw fw::Exception(QStringLiteral("This file is not an image that can be read"));
    }
    const bool IsJpeg = FFormat == TQuarvelImageFormat::ifJPEG;
    const TJpegOrientation Jpeg = IsJpeg ? ReadJpegOrientation(FData) : TJpegOrientation();
    int32_t Orientation = Jpeg.Orientation;
    // The decoder may have reduced the frame already.
    const QSize Frame = ReducedSize(QSize(Jpeg.FrameWidth, Jpeg.FrameHeight), AMaxImageSize);
    const bool AlreadyTurned
        = Frame.width() != Frame.height() && FBitmap->Width() == Frame.height() && FBitmap->Height() == Frame.width();
    if (Orientation >= 5 && AlreadyTurned)
        Orientation = 1;
    // Reducing before turning moves far fewer pixels and gives the same picture.
    Reduce(AMaxImageSize);
    if (Orientation >= 2)
        ReplaceBitmap(*FBitmap, ApplyOrientation(*FBitmap, Orientation));
    FOrientation = Orientation;
}

void TQuarvelPickedImage::DecodeRaster(int32_t AMaxImageSize)
{
    QBuffer Buffer(&FData);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    // The header's size is checked first, so that a small file announcing a huge picture is
    // refused before anything that large is allocated.
    QSize Announced = Reader.size();
    if (const QSize Header = HeaderSizeOf(FData, FFormat);
        Header.isValid() && (!Announced.isValid() || PixelsOf(Header) > PixelsOf(Announced)))
        Announced = Header;
    if (Announced.isValid() && !Announced.isEmpty()) {
        if (PixelsOf(Announced) > MaxPixelCount)
            ThrowTooLarge(Announced);
        // A reader that scales while decoding never holds the full picture: a photograph far
        // beyond what may be allocated at once still opens at the reduced size.
        QSize Target = Announced;
        if (Reader.supportsOption(QImageIOHandler::ScaledSize)) {
            Target = ReducedSize(Announced, AMaxImageSize);
            if (Target != Announced)
                Reader.setScaledSize(Target);
        }
        if (!fw::TBitmap::CanAllocate(Target.width(), Target.height()))
            ThrowTooLarge(Announced);
    }
    const QImage Decoded = Reader.read();
    if (!Decoded.isNull())
        FBitmap->SetImage(Decoded);
}

void TQuarvelPickedImage::Reduce(int32_t AMaxImageSize)
{
    ReplaceBitmap(*FBitmap, DownscaleBitmap(*FBitmap, AMaxImageSize));
}

} // namespace Quarvel
