/*
 * Keeps one QImage in a single pixel format. Whatever replaces it, be it a resize, an assignment,
 * a decoded file or PNG data, goes through ReplaceImage, which resets the canvas, converts the
 * format and reports the change. Edits in place (Clear, CopyFromBitmap, a writing Map ended by
 * Unmap, a finished canvas scene) report through the same BitmapChanged. Loading by name asks the
 * registered decoders first and falls back to Qt's reader; a failed load returns before
 * ReplaceImage, so the old pixels stay.
 */
#include "framework/Bitmap.h"
#include "framework/BitmapDecoders.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace fw {

namespace {
// The pixel arithmetic below counts on this format's 4 bytes per pixel; ReplaceImage converts
// whatever arrives in another one.
constexpr QImage::Format BitmapFormat = QImage::Format_ARGB32_Premultiplied;

// The table is built on the first call, so a decoder can be registered even from another file's
// static initialiser.
QHash<QString, TBitmapDecoder>& Decoders()
{
    static QHash<QString, TBitmapDecoder> Registered;
    return Registered;
}

// Extensions may overlap (".gz" and ".svg.gz"): the longest one that matches decides, whatever
// the hash's order.
TBitmapDecoder DecoderFor(const QString& FileName)
{
    const QHash<QString, TBitmapDecoder>& Registered = Decoders();
    TBitmapDecoder Found = nullptr;
    qsizetype FoundLength = -1;
    for (auto It = Registered.cbegin(); It != Registered.cend(); ++It)
        if (It.key().size() > FoundLength && FileName.endsWith(It.key(), Qt::CaseInsensitive)) {
            Found = It.value();
            FoundLength = It.key().size();
        }
    return Found;
}
} // namespace

// Keys are stored in lower case, so ".SVG" and ".svg" share one entry for both insertion and
// removal.
void RegisterBitmapDecoder(const QString& Extension, TBitmapDecoder Decoder)
{
    if (Decoder)
        Decoders().insert(Extension.toLower(), Decoder);
    else
        Decoders().remove(Extension.toLower());
}

// ---------------------------------------------------------------- stream data

QByteArray TBitmap::PNG() const
{
    QByteArray Data;
    if (IsEmpty())
        return Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    FImage->save(&Buffer, "PNG");
    return Data;
}

// Only PNG data is accepted. A failure ends in SetSize(0, 0), which reports a change only if the
// bitmap had pixels to lose; BitmapScale is kept either way.
void TBitmap::SetPNG(const QByteArray& Value)
{
    QImage Decoded;
    if (Value.isEmpty() || !Decoded.loadFromData(Value, "PNG")) {
        SetSize(0, 0);
        return;
    }
    ReplaceImage(std::move(Decoded));
}

// ---------------------------------------------------------------- TBitmapData

void* TBitmapData::GetScanline(int32_t Y) const
{
    if (!Data || Y < 0 || Y >= Height)
        return nullptr;
    // Y is widened before the multiplication: row 29999 of a bitmap 30000 pixels wide starts about
    // 3.6 billion bytes in, more than an int32_t holds.
    return static_cast<uchar*>(Data) + qsizetype(Y) * Pitch;
}

uint32_t TBitmapData::GetPixelRaw(int32_t X, int32_t Y) const
{
    if (!Data || X < 0 || X >= Width || Y < 0 || Y >= Height)
        return 0;
    return static_cast<const uint32_t*>(GetScanline(Y))[X];
}

TAlphaColor TBitmapData::GetPixel(int32_t X, int32_t Y) const
{
    // QRgb is 0xAARRGGBB, the same layout as TAlphaColor.
    return qUnpremultiply(GetPixelRaw(X, Y));
}

void TBitmapData::SetPixel(int32_t X, int32_t Y, TAlphaColor Color)
{
    // A read-only map may point at pixels another image shares: writing there would change both.
    if (Access == TMapAccess::Read || !Data || X < 0 || X >= Width || Y < 0 || Y >= Height)
        return;
    // Stored premultiplied: 0x80FF0000 (half-transparent red) becomes 0x80800000. The rounding
    // means GetPixel may return a slightly different colour at low alpha, and a fully transparent
    // pixel loses its colour.
    static_cast<uint32_t*>(GetScanline(Y))[X] = qPremultiply(Color);
}

// ---------------------------------------------------------------- TBitmap

TBitmap::TBitmap()
    : FImage(std::make_unique<QImage>())
{
}

TBitmap::TBitmap(int32_t AWidth, int32_t AHeight)
    : TBitmap()
{
    SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap()
{
    // The canvas may still hold a painter on the image.
    FCanvas.reset();
}

bool TBitmap::CanAllocate(int32_t AWidth, int32_t AHeight)
{
    if (AWidth <= 0 || AHeight <= 0)
        return false;
    // In floating point: the byte count of an impossible size overflows any integer.
    const double Bytes = double(AWidth) * double(AHeight) * 4;
    // A limit of 0 means that Qt's limit is switched off, so only the row checks below apply.
    const qint64 LimitMB = QImageReader::allocationLimit();
    if (LimitMB > 0 && Bytes > double(LimitMB) * 1024 * 1024)
        return false;
    // QImage also refuses rows whose byte count does not fit an int.
    return qint64(AWidth) * 4 <= std::numeric_limits<int>::max() && AHeight <= std::numeric_limits<int>::max() / 4;
}

// Any source that is not a TBitmap, null included, is left to the base class.
void TBitmap::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TBitmap*>(Source)) {
        if (Src == this)
            return;
        // Copies share pixels until one of them writes (Qt's copy on write), so this is cheap;
        // the same shared pixels mean nothing to do.
        if (FImage->cacheKey() == Src->FImage->cacheKey() && FBitmapScale == Src->FBitmapScale)
            return;
        // The scale is set before ReplaceImage so that an OnChange handler sees the new scale with
        // the new pixels. A difference in scale alone also gets here and fires OnChange, which
        // SetBitmapScale does not.
        FBitmapScale = Src->FBitmapScale;
        if (FCanvas)
            FCanvas->FBitmapScale = FBitmapScale;
        ReplaceImage(QImage(*Src->FImage));
        return;
    }
    TPersistent::Assign(Source);
}

int32_t TBitmap::Width() const
{
    return FImage->width();
}

int32_t TBitmap::Height() const
{
    return FImage->height();
}

bool TBitmap::IsEmpty() const
{
    return FImage->isNull() || FImage->width() <= 0 || FImage->height() <= 0;
}

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight)
{
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    // An unchanged size keeps the pixels as they are; use Clear to wipe them. Any other size
    // discards the old content rather than cropping or stretching it.
    if (AWidth == Width() && AHeight == Height())
        return;
    if (!CanAllocate(AWidth, AHeight)) {
        ReplaceImage(QImage());
        return;
    }
    QImage Image(AWidth, AHeight, BitmapFormat);
    if (Image.isNull()) {
        ReplaceImage(QImage());
        return;
    }
    Image.fill(Qt::transparent);
    ReplaceImage(std::move(Image));
}

void TBitmap::SetBitmapScale(float Value)
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(Value > 0) || FBitmapScale == Value)
        return;
    FBitmapScale = Value;
    if (FCanvas)
        FCanvas->FBitmapScale = Value;
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        // The canvas borrows the QImage object itself. ReplaceImage therefore assigns into that
        // object and never swaps the pointer, or the canvas would be left with a dangling one.
        FCanvas = std::make_unique<TCanvas>(FImage.get());
        FCanvas->FBitmapScale = FBitmapScale;
        // Capturing this is sound because the bitmap owns the canvas and destroys it first.
        FCanvas->FOnEndScene = [this] { BitmapChanged(); };
    }
    return FCanvas.get();
}

void TBitmap::ReplaceImage(QImage&& Image)
{
    // A painter cannot survive its image being swapped underneath it.
    if (FCanvas)
        FCanvas->DeviceReset();
    if (!Image.isNull() && Image.format() != BitmapFormat)
        Image.convertTo(BitmapFormat);
    *FImage = std::move(Image);
    BitmapChanged();
}

void TBitmap::SetImage(const QImage& Image)
{
    ReplaceImage(QImage(Image));
}

void TBitmap::BitmapChanged()
{
    if (FOnChange)
        FOnChange(this);
}

void TBitmap::Clear(TAlphaColor AColor)
{
    if (IsEmpty())
        return;
    FImage->fill(QColor::fromRgba(AColor));
    BitmapChanged();
}

void TBitmap::CopyFromBitmap(const TBitmap& Source, const TRect& SrcRect, int32_t X, int32_t Y)
{
    if (Source.IsEmpty() || IsEmpty())
        return;
    // Clip the source rectangle to the source, then the destination to this bitmap.
    int32_t SL = std::max(0, SrcRect.Left), ST = std::max(0, SrcRect.Top);
    int32_t SR = std::min(Source.Width(), SrcRect.Right), SB = std::min(Source.Height(), SrcRect.Bottom);
    // Whatever was clipped off the source's left or top shifts the target by as much. With SrcRect
    // from -2 to 5 and X = 0, SL is 0 and X becomes 2.
    X += SL - SrcRect.Left;
    Y += ST - SrcRect.Top;
    if (X < 0) {
        SL -= X;
        X = 0;
    }
    if (Y < 0) {
        ST -= Y;
        Y = 0;
    }
    // The width left in the target caps the copy: continuing that example in a target 4 wide, SR
    // is min(5, 0 + 2) = 2, so two columns land at 2 and 3.
    SR = std::min(SR, SL + (Width() - X));
    SB = std::min(SB, ST + (Height() - Y));
    if (SR <= SL || SB <= ST)
        return;
    // A copy keeps the source's pixels intact when source and destination are the same image.
    const QImage From = *Source.FImage;
    // bits() must come after From is taken: it gives this image pixels of its own and leaves From
    // with the old ones. In the reverse order, a copy within one bitmap could read rows already
    // overwritten.
    uchar* To = FImage->bits();
    const qsizetype ToPitch = FImage->bytesPerLine();
    for (int32_t Row = ST; Row < SB; ++Row)
        std::memcpy(To + qsizetype(Y + Row - ST) * ToPitch + qsizetype(X) * 4,
            From.constScanLine(Row) + qsizetype(SL) * 4, size_t(SR - SL) * 4);
    BitmapChanged();
}

std::unique_ptr<TBitmap> TBitmap::CreateThumbnail(int32_t AWidth, int32_t AHeight) const
{
    auto Result = std::make_unique<TBitmap>(AWidth, AHeight);
    if (IsEmpty() || Result->IsEmpty())
        return Result;
    // A 400 x 200 bitmap in a 100 x 100 thumbnail gets min(1, 0.25, 0.5) = 0.25, so it is drawn
    // 100 x 50 at (0, 25), with transparent bands above and below. BitmapScale is not carried
    // over.
    const double Scale = std::min({ 1.0, double(AWidth) / Width(), double(AHeight) / Height() });
    // At least one pixel each way: a 1000 x 1 bitmap scaled by 0.1 would otherwise have no height.
    const QSize Size(std::max(1, int(Width() * Scale)), std::max(1, int(Height() * Scale)));
    const QImage Scaled = FImage->scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter P(Result->FImage.get());
    P.setCompositionMode(QPainter::CompositionMode_Source);
    P.drawImage(QPoint((AWidth - Size.width()) / 2, (AHeight - Size.height()) / 2), Scaled);
    return Result;
}

// This and TBitmap::LoadFromFile call each other, but both ask DecoderFor and hand over on
// opposite answers, so the calls cannot go round in a circle.
bool LoadBitmapFromFile(TBitmap& Bitmap, const QString& FileName, float Scale)
{
    const TBitmapDecoder Decoder = DecoderFor(FileName);
    if (!Decoder)
        return Bitmap.LoadFromFile(FileName);
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    QImage Image = Decoder(File.readAll(), Scale > 0 ? Scale : 1);
    if (Image.isNull())
        return false;
    Bitmap.SetImage(Image);
    return true;
}

bool TBitmap::LoadFromFile(const QString& FileName)
{
    if (DecoderFor(FileName))
        return LoadBitmapFromFile(*this, FileName, 1);
    QImageReader Reader(FileName);
    QImage Image = Reader.read();
    if (Image.isNull())
        return false;
    ReplaceImage(std::move(Image));
    return true;
}

bool TBitmap::SaveToFile(const QString& FileName) const
{
    if (IsEmpty())
        return false;
    return FImage->save(FileName);
}

// A stream has no name to match an extension with, so registered decoders are not consulted here.
bool TBitmap::LoadFromStream(QIODevice* Stream)
{
    if (!Stream)
        return false;
    QImageReader Reader(Stream);
    QImage Image = Reader.read();
    if (Image.isNull())
        return false;
    ReplaceImage(std::move(Image));
    return true;
}

bool TBitmap::SaveToStream(QIODevice* Stream, const char* Format) const
{
    if (!Stream || IsEmpty())
        return false;
    return FImage->save(Stream, Format ? Format : "PNG");
}

// Data.Data points straight into the image, so it holds only until the pixels are replaced. A
// failed call leaves Data reset, with a null pointer that its accessors check for.
bool TBitmap::Map(TMapAccess Access, TBitmapData& Data)
{
    Data = TBitmapData();
    if (IsEmpty())
        return false;
    Data.Width = Width();
    Data.Height = Height();
    Data.Pitch = int32_t(FImage->bytesPerLine());
    Data.BytesPerPixel = 4;
    Data.Access = Access;
    Data.FBitmap = this;
    // Reading must not detach pixels shared with copies; writing must.
    Data.Data = Access == TMapAccess::Read ? const_cast<uchar*>(FImage->constBits()) : FImage->bits();
    return true;
}

void TBitmap::Unmap(TBitmapData& Data)
{
    // A reset view has no bitmap, so a second Unmap of the same Data does nothing, and neither
    // does passing another bitmap's view.
    if (Data.FBitmap != this)
        return;
    const bool Written = Data.Access != TMapAccess::Read;
    Data = TBitmapData();
    if (Written)
        BitmapChanged();
}

} // namespace fw

#include "moc_Bitmap.cpp"
