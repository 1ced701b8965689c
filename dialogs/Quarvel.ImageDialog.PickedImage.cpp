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
    DecodeRaster();
    if (FBitmap->IsEmpty()) {
        if (FFormat == TQuarvelImageFormat::ifWebP || FFormat == TQuarvelImageFormat::ifHEIC)
            throw fw::Exception(
                QStringLiteral("%1 images can't be read on this device").arg(ImageFormatDisplayName(FFormat)));
        throw fw::Exception(QStringLiteral("This file is not an image that can be read"));
    }
    const bool IsJpeg = FFormat == TQuarvelImageFormat::ifJPEG;
    const TJpegOrientation Jpeg = IsJpeg ? ReadJpegOrientation(FData) : TJpegOrientation();
    int32_t Orientation = Jpeg.Orientation;
    const bool AlreadyTurned = Jpeg.FrameWidth != Jpeg.FrameHeight && FBitmap->Width() == Jpeg.FrameHeight
        && FBitmap->Height() == Jpeg.FrameWidth;
    if (Orientation >= 5 && AlreadyTurned)
        Orientation = 1;
    // Reducing before turning moves far fewer pixels and gives the same picture.
    Reduce(AMaxImageSize);
    if (Orientation >= 2)
        ReplaceBitmap(*FBitmap, ApplyOrientation(*FBitmap, Orientation));
    FOrientation = Orientation;
}

void TQuarvelPickedImage::DecodeRaster()
{
    QBuffer Buffer(&FData);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    // The header's size is checked first, so that a small file announcing a huge picture is
    // refused before anything that large is allocated.
    const QSize Announced = Reader.size();
    const bool TooLarge = int64_t(Announced.width()) * Announced.height() > MaxPixelCount
        || !fw::TBitmap::CanAllocate(Announced.width(), Announced.height());
    if (Announced.isValid() && !Announced.isEmpty() && TooLarge)
        throw fw::Exception(QStringLiteral("This picture is too large to open (%1 x %2 pixels)")
                                .arg(Announced.width())
                                .arg(Announced.height()));
    const QImage Decoded = Reader.read();
    if (!Decoded.isNull())
        FBitmap->SetImage(Decoded);
}

void TQuarvelPickedImage::Reduce(int32_t AMaxImageSize)
{
    ReplaceBitmap(*FBitmap, DownscaleBitmap(*FBitmap, AMaxImageSize));
}

} // namespace Quarvel
