#pragma once
// Reads barcodes from 8-bit grey images: QR Code, Code 128, EAN-13, EAN-8 and UPC-A. One entry
// point, DecodeLuminance, which never raises on account of the image: a miss is the cleared
// result. No state between calls, so any thread may decode, several at once.

#include "camera/Quarvel.BarcodeEncoder.h"
#include "framework/Types.h"

#include <QByteArray>
#include <QFlags>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Quarvel {

inline namespace BarcodeDecoderEnums {
Q_NAMESPACE

/// The symbologies the decoder reads, ordinals 0 to 4.
enum class TQuarvelBarcodeFormat : uint8_t { bfQRCode, bfCode128, bfEAN13, bfEAN8, bfUPCA };
Q_ENUM_NS(TQuarvelBarcodeFormat)
using enum TQuarvelBarcodeFormat;

/// One bit per TQuarvelBarcodeFormat, with the same names, so that a published set of formats
/// streams as "[bfQRCode, bfCode128]". Bit n stands for ordinal n, as in TQuarvelBarcodeFormats.
enum class TQuarvelBarcodeFormatFlag : uint32_t {
    bfQRCode = 0x1,
    bfCode128 = 0x2,
    bfEAN13 = 0x4,
    bfEAN8 = 0x8,
    bfUPCA = 0x10
};
Q_DECLARE_FLAGS(TQuarvelBarcodeFormatFlags, TQuarvelBarcodeFormatFlag)
Q_FLAG_NS(TQuarvelBarcodeFormatFlags)

} // namespace BarcodeDecoderEnums

Q_DECLARE_OPERATORS_FOR_FLAGS(TQuarvelBarcodeFormatFlags)

/// A set of formats, one byte, bit n for ordinal n. It converts to and from the flags type in
/// both directions so that a published property of the flags type keeps this type in its getter
/// and setter; bits beyond the five formats are dropped.
struct TQuarvelBarcodeFormats {
    static constexpr uint8_t Mask = 0x1F;
    uint8_t Bits = 0;

    constexpr TQuarvelBarcodeFormats() = default;
    constexpr TQuarvelBarcodeFormats(std::initializer_list<TQuarvelBarcodeFormat> AFormats)
    {
        for (const TQuarvelBarcodeFormat F : AFormats)
            Bits |= uint8_t(1u << uint8_t(F));
    }
    constexpr TQuarvelBarcodeFormats(TQuarvelBarcodeFormatFlags AFlags)
        : Bits(uint8_t(AFlags.toInt() & Mask))
    {
    }
    constexpr operator TQuarvelBarcodeFormatFlags() const { return TQuarvelBarcodeFormatFlags::fromInt(Bits & Mask); }
    constexpr bool Contains(TQuarvelBarcodeFormat F) const { return (Bits >> uint8_t(F)) & 1u; }
    constexpr bool IsEmpty() const { return Bits == 0; }
    constexpr bool operator==(const TQuarvelBarcodeFormats&) const = default;
    /// All five formats.
    static constexpr TQuarvelBarcodeFormats All() { return { bfQRCode, bfCode128, bfEAN13, bfEAN8, bfUPCA }; }
};

/// Corners of a symbol in luminance pixels, x to the right and y downwards.
using TQuarvelBarcodeCorners = std::array<fw::TPointF, 4>;

/// What one decode found. Every result reporting nothing is None().
struct TQuarvelBarcodeResult {
    bool Found = false; ///< the other fields mean something only when true
    TQuarvelBarcodeFormat Format = bfQRCode;
    QString Text; ///< EAN and UPC texts include the check digit
    QByteArray RawBytes; ///< QR only: the bytes of every byte segment in symbol order
    TQuarvelBarcodeCorners Corners {};
    int32_t QRVersion = 0; ///< QR only: 1 to 40
    TQuarvelQRErrorLevel QRErrorLevel = TQuarvelQRErrorLevel::qelLow; ///< QR only
    bool GS1 = false; ///< QR: an FNC1 mode occurred; Code 128: FNC1 right after the start

    /// "QR Code", "Code 128", "EAN-13", "EAN-8", "UPC-A"; empty for any other ordinal.
    QString FormatName() const;
    static TQuarvelBarcodeResult None() { return {}; }
};

/// An 8-bit grey image, row-major; 0 is black, 255 white.
struct TQuarvelLuminance {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Data;

    /// Stores the sizes (a negative one as 0) and resizes Data, keeping bytes already there.
    void SetSize(int32_t AWidth, int32_t AHeight);
    /// True when a size is not positive or Data is shorter than Width × Height.
    bool IsEmpty() const;
    /// The part of the image inside ARect, clamped to the image.
    TQuarvelLuminance Crop(const fw::TRect& ARect) const;
};

/// Finds the first wanted symbol: QR before the linear codes, the plain image before the inverted
/// one (which runs only when AllowInverted is set).
TQuarvelBarcodeResult DecodeLuminance(
    const TQuarvelLuminance& ALuminance, TQuarvelBarcodeFormats AFormats, bool AllowInverted);

} // namespace Quarvel
