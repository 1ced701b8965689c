#pragma once
// TBitmap: a premultiplied ARGB image (QImage underneath) with a canvas to paint on it, pixel
// access through Map/Unmap, and loading and saving through Qt's image codecs.

#include "framework/Canvas.h"

#include <QString>

#include <memory>

class QImage;
class QIODevice;

namespace fw {

class TBitmap;

/// A mapped view of a bitmap's pixels: rows of Pitch bytes, 4 bytes per pixel, premultiplied
/// ARGB in native byte order. GetPixel and SetPixel speak straight (unpremultiplied) colours and
/// ignore coordinates outside the bitmap.
struct TBitmapData {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Pitch = 0;
    int32_t BytesPerPixel = 4;
    void* Data = nullptr;
    TMapAccess Access = TMapAccess::Read;

    TAlphaColor GetPixel(int32_t X, int32_t Y) const;
    void SetPixel(int32_t X, int32_t Y, TAlphaColor Color);
    void* GetScanline(int32_t Y) const;
    /// Reads the raw (premultiplied) value.
    uint32_t GetPixelRaw(int32_t X, int32_t Y) const;

private:
    friend class TBitmap;
    TBitmap* FBitmap = nullptr;
};

class TBitmap : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(float BitmapScale READ BitmapScale WRITE SetBitmapScale)
    Q_CLASSINFO("default:BitmapScale", "1")
    Q_PROPERTY(QByteArray PNG READ PNG WRITE SetPNG)
public:
    /// The pixels as PNG data, so that form streams carry a published bitmap; empty for an
    /// empty bitmap. Data that cannot be decoded leaves the bitmap empty.
    QByteArray PNG() const;
    void SetPNG(const QByteArray& Value);

    TBitmap();
    TBitmap(int32_t AWidth, int32_t AHeight);
    ~TBitmap() override;
    /// Deep copy of the pixels and the scale; a TBitmap only.
    void Assign(TPersistent* Source) override;

    int32_t Width() const;
    int32_t Height() const;
    TSizeF Size() const { return TSizeF(float(Width()), float(Height())); }
    /// Sizes beyond what Qt allows an image to allocate leave the bitmap empty. The new pixels are
    /// transparent.
    void SetSize(int32_t AWidth, int32_t AHeight);
    /// Truncates to whole pixels.
    void SetSize(const TSizeF& ASize) { SetSize(int32_t(ASize.Width), int32_t(ASize.Height)); }
    void SetWidth(int32_t Value) { SetSize(Value, Height()); }
    void SetHeight(int32_t Value) { SetSize(Width(), Value); }
    bool IsEmpty() const;
    /// Device pixels per logical pixel the image was made for. Default 1.
    float BitmapScale() const { return FBitmapScale; }
    void SetBitmapScale(float Value);

    /// The canvas bound to this bitmap; the same object every time.
    TCanvas* Canvas();
    /// Fills every pixel with AColor (straight ARGB).
    void Clear(TAlphaColor AColor);
    /// Copies SrcRect of Source to (X, Y) here, replacing pixels rather than blending.
    void CopyFromBitmap(const TBitmap& Source, const TRect& SrcRect, int32_t X, int32_t Y);
    /// A new AWidth x AHeight bitmap with this one scaled down (never up) to fit, centred.
    std::unique_ptr<TBitmap> CreateThumbnail(int32_t AWidth, int32_t AHeight) const;

    /// False, with the bitmap unchanged, when the file cannot be read or decoded.
    bool LoadFromFile(const QString& FileName);
    /// The format comes from the extension (".png", ".jpg", ".bmp"...); false on failure.
    bool SaveToFile(const QString& FileName) const;
    bool LoadFromStream(QIODevice* Stream);
    bool SaveToStream(QIODevice* Stream, const char* Format = "PNG") const;

    /// Exposes the pixels; Unmap after a Write or ReadWrite map fires OnChange. False for an
    /// empty bitmap.
    bool Map(TMapAccess Access, TBitmapData& Data);
    void Unmap(TBitmapData& Data);

    /// The image underneath, premultiplied ARGB32, for framework code.
    const QImage& Image() const { return *FImage; }
    /// Replaces the pixels with a copy of Image converted to premultiplied ARGB32.
    void SetImage(const QImage& Image);

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    /// Whether Qt would allocate an image this large.
    static bool CanAllocate(int32_t AWidth, int32_t AHeight);

private:
    friend struct TBitmapData;
    void BitmapChanged();
    void ReplaceImage(QImage&& Image);

    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanvas> FCanvas;
    float FBitmapScale = 1;
    TNotifyEvent FOnChange;
};

} // namespace fw
