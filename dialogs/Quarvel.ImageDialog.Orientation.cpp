// Turning photographs upright: the orientation kept in a JPEG's EXIF block, the pixel moves of the
// eight orientations, and reducing a picture to a longest side.

#include "dialogs/Quarvel.ImageDialog.Decoding.h"

#include "framework/Bitmap.h"
#include "framework/SysUtils.h"

#include <QImage>

#include <algorithm>

namespace Quarvel {

namespace {

/// Reads the EXIF block's 16- and 32-bit values in its byte order; -1 for any read that starts
/// before the data or would end past it. Offsets are 64-bit, so sums of file values cannot wrap.
class TExifReader {
public:
    TExifReader(const QByteArray& AData, bool ALittleEndian)
        : FData(reinterpret_cast<const uint8_t*>(AData.constData()))
        , FSize(AData.size())
        , FLittleEndian(ALittleEndian)
    {
    }

    int64_t Read16(int64_t Offset) const
    {
        if (Offset < 0 || Offset + 2 > FSize)
            return -1;
        const uint32_t B0 = FData[Offset], B1 = FData[Offset + 1];
        return FLittleEndian ? int64_t(B0 | B1 << 8) : int64_t(B0 << 8 | B1);
    }

    int64_t Read32(int64_t Offset) const
    {
        if (Offset < 0 || Offset + 4 > FSize)
            return -1;
        uint32_t Value = 0;
        for (int32_t I = 0; I < 4; ++I) {
            const uint32_t Byte = FData[Offset + (FLittleEndian ? 3 - I : I)];
            Value = Value << 8 | Byte;
        }
        return int64_t(Value);
    }

private:
    const uint8_t* FData;
    int64_t FSize;
    bool FLittleEndian;
};

/// The orientation tag's value in the first IFD of the TIFF header at T, or 0.
int32_t ReadOrientationTag(const QByteArray& AData, int64_t T)
{
    if (T + 8 > AData.size())
        return 0;
    const TExifReader Exif(AData, uint8_t(AData[qsizetype(T)]) == 0x49);
    const int64_t IfdOffset = Exif.Read32(T + 4);
    // Only an offset above 0 as a signed 32-bit number points anywhere.
    if (IfdOffset <= 0 || IfdOffset > INT32_MAX)
        return 0;
    const int64_t Ifd = T + IfdOffset;
    const int64_t Count = std::max<int64_t>(0, Exif.Read16(Ifd));
    constexpr int64_t OrientationTag = 0x0112;
    for (int64_t E = 0; E < Count; ++E) {
        const int64_t Entry = Ifd + 2 + E * 12;
        if (Entry + 2 > AData.size())
            break; // the rest of the entries lie past the data too
        if (Exif.Read16(Entry) != OrientationTag)
            continue;
        const int64_t Value = Exif.Read16(Entry + 8);
        return Value >= 1 && Value <= 8 ? int32_t(Value) : 0;
    }
    return 0;
}

/// Moves every pixel of Src to its place in Dst for one orientation; templated so that the inner
/// loop has no branch on it. Tiles keep the column-wise writes of the turning cases in cache.
template <int32_t O> void MovePixels(const fw::TBitmapData& Src, fw::TBitmapData& Dst)
{
    constexpr int32_t Tile = 64;
    const int32_t W = Src.Width, H = Src.Height;
    auto* DstBase = static_cast<uint8_t*>(Dst.Data);
    for (int32_t TY = 0; TY < H; TY += Tile) {
        const int32_t YEnd = std::min(H, TY + Tile);
        for (int32_t TX = 0; TX < W; TX += Tile) {
            const int32_t XEnd = std::min(W, TX + Tile);
            for (int32_t Y = TY; Y < YEnd; ++Y) {
                const auto* Row = static_cast<const uint32_t*>(Src.GetScanline(Y));
                for (int32_t X = TX; X < XEnd; ++X) {
                    int32_t DX = X, DY = Y;
                    if constexpr (O == 2) {
                        DX = W - 1 - X;
                    } else if constexpr (O == 3) {
                        DX = W - 1 - X;
                        DY = H - 1 - Y;
                    } else if constexpr (O == 4) {
                        DY = H - 1 - Y;
                    } else if constexpr (O == 5) {
                        DX = Y;
                        DY = X;
                    } else if constexpr (O == 6) {
                        DX = H - 1 - Y;
                        DY = X;
                    } else if constexpr (O == 7) {
                        DX = H - 1 - Y;
                        DY = W - 1 - X;
                    } else if constexpr (O == 8) {
                        DX = Y;
                        DY = W - 1 - X;
                    }
                    reinterpret_cast<uint32_t*>(DstBase + ptrdiff_t(DY) * Dst.Pitch)[DX] = Row[X];
                }
            }
        }
    }
}

std::unique_ptr<fw::TBitmap> CopyOf(const fw::TBitmap& ABitmap)
{
    auto Copy = std::make_unique<fw::TBitmap>();
    if (!ABitmap.IsEmpty())
        Copy->SetImage(ABitmap.Image());
    Copy->SetBitmapScale(ABitmap.BitmapScale());
    return Copy;
}

} // namespace

TJpegOrientation ReadJpegOrientation(const QByteArray& AData)
{
    TJpegOrientation Result;
    const auto* Bytes = reinterpret_cast<const uint8_t*>(AData.constData());
    const int64_t Size = AData.size();
    if (Size < 4 || Bytes[0] != 0xFF || Bytes[1] != 0xD8)
        return Result;
    auto BigEndian16 = [Bytes](int64_t At) { return int64_t(Bytes[At]) << 8 | Bytes[At + 1]; };
    int64_t P = 2;
    while (P + 3 < Size) {
        if (Bytes[P] != 0xFF)
            break;
        const uint8_t Marker = Bytes[P + 1];
        if (Marker == 0xFF) {
            ++P; // fill byte
            continue;
        }
        if (Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD8)) {
            P += 2; // markers without a length
            continue;
        }
        const int64_t Length = BigEndian16(P + 2);
        if (Length < 2)
            break;
        if (Marker == 0xE1 && Result.Orientation == 0) {
            static constexpr char ExifHeader[] = { 'E', 'x', 'i', 'f', 0, 0 };
            if (P + 10 <= Size && std::equal(ExifHeader, ExifHeader + 6, AData.constData() + P + 4))
                Result.Orientation = ReadOrientationTag(AData, P + 10);
        } else if (Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC) {
            if (P + 8 < Size) {
                Result.FrameHeight = int32_t(BigEndian16(P + 5));
                Result.FrameWidth = int32_t(BigEndian16(P + 7));
            }
            break;
        } else if (Marker == 0xDA) {
            break;
        }
        P += Length + 2;
    }
    return Result;
}

std::unique_ptr<fw::TBitmap> ApplyOrientation(fw::TBitmap& ABitmap, int32_t AOrientation)
{
    if (AOrientation < 2 || AOrientation > 8)
        return CopyOf(ABitmap);
    const int32_t W = ABitmap.Width(), H = ABitmap.Height();
    auto Turned = AOrientation < 5 ? std::make_unique<fw::TBitmap>(W, H) : std::make_unique<fw::TBitmap>(H, W);
    fw::TBitmapData Dst;
    if (!Turned->Map(fw::TMapAccess::Write, Dst))
        return CopyOf(ABitmap); // a blank picture would be worse than an unturned one
    fw::TBitmapData Src;
    if (!ABitmap.Map(fw::TMapAccess::Read, Src)) {
        Turned->Unmap(Dst);
        return CopyOf(ABitmap);
    }
    switch (AOrientation) {
    case 2:
        MovePixels<2>(Src, Dst);
        break;
    case 3:
        MovePixels<3>(Src, Dst);
        break;
    case 4:
        MovePixels<4>(Src, Dst);
        break;
    case 5:
        MovePixels<5>(Src, Dst);
        break;
    case 6:
        MovePixels<6>(Src, Dst);
        break;
    case 7:
        MovePixels<7>(Src, Dst);
        break;
    default:
        MovePixels<8>(Src, Dst);
        break;
    }
    ABitmap.Unmap(Src);
    Turned->Unmap(Dst);
    Turned->SetBitmapScale(ABitmap.BitmapScale());
    return Turned;
}

QSize ReducedSize(const QSize& ASize, int32_t AMaxSize)
{
    const int32_t W = ASize.width(), H = ASize.height();
    const int32_t Longer = std::max(W, H);
    if (AMaxSize <= 0 || AMaxSize >= Longer)
        return ASize;
    const auto Scale = float(double(AMaxSize) / Longer);
    return QSize(int32_t(std::max<int64_t>(1, fw::Round(double(W * Scale)))),
        int32_t(std::max<int64_t>(1, fw::Round(double(H * Scale)))));
}

std::unique_ptr<fw::TBitmap> DownscaleBitmap(const fw::TBitmap& ABitmap, int32_t AMaxSize)
{
    const QSize Size(ABitmap.Width(), ABitmap.Height());
    const QSize Reduced = ReducedSize(Size, AMaxSize);
    if (Reduced == Size)
        return nullptr;
    // Scaled straight to the new size: it has the picture's own aspect, so nothing is letterboxed.
    auto Result = std::make_unique<fw::TBitmap>();
    Result->SetImage(ABitmap.Image().scaled(Reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Result->SetBitmapScale(ABitmap.BitmapScale());
    return Result;
}

} // namespace Quarvel
