#pragma once
// The barcode encoders: QR Code model 2 (versions 1 to 40, levels L to H, one numeric,
// alphanumeric or byte segment) and the linear symbologies Code 128, EAN-13, EAN-8 and UPC-A.
// Plain routines over value records. The QR tables and the Galois-field routines are exact,
// because the decoder reads symbols with the same ones; the field tables are computed at compile
// time, so there is one read-only copy that any thread may use.

#include "framework/Exceptions.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace Quarvel {

inline namespace BarcodeEncoderEnums {
Q_NAMESPACE

/// The QR error-correction levels L, M, Q and H, in this order.
enum class TQuarvelQRErrorLevel : uint8_t { qelLow, qelMedium, qelQuartile, qelHigh };
Q_ENUM_NS(TQuarvelQRErrorLevel)

} // namespace BarcodeEncoderEnums

/// What every encoder raises for a text it cannot encode; the message is fixed English.
class EQuarvelBarcodeError : public fw::Exception {
    using fw::Exception::Exception;
};

/// An encoded QR symbol without its quiet zone.
struct TQuarvelQRMatrix {
    int32_t Size = 0; ///< modules per side, 4 × Version + 17; 0 for an empty matrix
    int32_t Version = 0;
    TQuarvelQRErrorLevel ErrorLevel = TQuarvelQRErrorLevel::qelLow; ///< after the boost
    int32_t Mask = 0;
    /// Size × Size entries row by row: column X of row Y is X + Y × Size; true is dark.
    std::vector<bool> Modules;

    bool Dark(int32_t X, int32_t Y) const { return Modules[size_t(X + Y * Size)]; }
    bool IsEmpty() const { return Size == 0; }
};

/// One human-readable text of a linear symbol, centred over a span in module units measured from
/// the left edge of the first module (negative in the left quiet zone).
struct TQuarvelLinearTextPart {
    float StartModule = 0;
    float EndModule = 0;
    QString Text;
};

/// An encoded linear symbol: the modules from the first bar to the last, without quiet zones.
struct TQuarvelLinearCode {
    std::vector<bool> Modules; ///< true is a bar
    std::vector<bool> Guards; ///< true marks a bar module drawn down into the text line
    QString Text;
    std::vector<TQuarvelLinearTextPart> TextParts;
    int32_t LeftQuiet = 0;
    int32_t RightQuiet = 0;

    bool IsEmpty() const { return Modules.empty(); }
};

// ---------------------------------------------------------------- Galois field GF(256)

struct TGFTables {
    /// α^i for i = 0..254, repeated for 255..511 so that a product needs no reduction.
    std::array<uint8_t, 512> Exp {};
    /// Log[Exp[i]] = i for i = 0..254; Log[0] = 0.
    std::array<int32_t, 256> Log {};
};

/// The field over x^8 + x^4 + x^3 + x^2 + 1 with α = 2.
constexpr TGFTables BuildGFTables()
{
    TGFTables T;
    int32_t X = 1;
    for (int32_t I = 0; I < 255; ++I) {
        T.Exp[size_t(I)] = uint8_t(X);
        T.Log[size_t(X)] = I;
        X <<= 1;
        if (X >= 256)
            X ^= 0x11D;
    }
    for (int32_t I = 0; I <= 256; ++I)
        T.Exp[size_t(I + 255)] = T.Exp[size_t(I)];
    T.Log[0] = 0;
    return T;
}

inline constexpr TGFTables GFTables = BuildGFTables();
inline constexpr const std::array<uint8_t, 512>& GFExp = GFTables.Exp;
inline constexpr const std::array<int32_t, 256>& GFLog = GFTables.Log;

/// a × b in GF(256).
constexpr uint8_t GFMul(uint8_t A, uint8_t B)
{
    return (A == 0 || B == 0) ? 0 : GFExp[size_t(GFLog[A] + GFLog[B])];
}
/// a / b in GF(256); 0 when a or b is 0.
uint8_t GFDiv(uint8_t A, uint8_t B);
/// The Reed-Solomon generator of degree N, highest degree first, without the leading 1.
std::vector<uint8_t> RSDivisor(int32_t N);
/// The error-correction codewords of Count bytes of Data from Start.
std::vector<uint8_t> RSRemainder(
    const std::vector<uint8_t>& Data, const std::vector<uint8_t>& Divisor, int32_t Start, int32_t Count);

// ---------------------------------------------------------------- QR tables

/// The 15-bit format information of a level and a mask (0..7), XORed with the format mask.
int32_t QRFormatBits(TQuarvelQRErrorLevel Level, int32_t Mask);
/// The 18-bit version information (used from version 7 on).
int32_t QRVersionBits(int32_t Version);
/// Error-correction codewords per block, then blocks and data codewords per block of group 1 and of
/// group 2 (0 and 0 where there is one group).
void QRGetECBlocks(int32_t Version, TQuarvelQRErrorLevel Level, int32_t& ECPerBlock, int32_t& Blocks1, int32_t& Data1,
    int32_t& Blocks2, int32_t& Data2);
int32_t QRDataCodewords(int32_t Version, TQuarvelQRErrorLevel Level);
/// Data and error-correction codewords of the symbol: 26 for version 1, 3706 for version 40.
int32_t QRRawCodewords(int32_t Version);
/// The width of the character-count field of a mode (1 numeric, 2 alphanumeric, 4 byte,
/// 8 Kanji); 0 for any other mode.
int32_t QRCharCountBits(int32_t Mode, int32_t Version);
/// The alignment pattern centre coordinates; empty for version 1.
std::vector<int32_t> QRAlignmentPositions(int32_t Version);
/// Size × Size entries indexed like the matrix's modules: true at every function module.
std::vector<bool> QRFunctionMask(int32_t Version);

// ---------------------------------------------------------------- encoders

/// Encodes Text in the first mode that holds it (numeric, alphanumeric, else UTF-8 bytes). A
/// smallest version outside 1..40 is clamped; a mask outside 0..7 asks for the automatic choice.
/// Raises EQuarvelBarcodeError when no version holds the text at Level.
TQuarvelQRMatrix EncodeQR(
    const QString& Text, TQuarvelQRErrorLevel Level, int32_t MinVersion = 1, bool Boost = true, int32_t Mask = -1);
/// Encodes one segment: Text for modes 1 and 2, Bytes for mode 4.
TQuarvelQRMatrix EncodeQRSegment(int32_t Mode, const QString& Text, const QByteArray& Bytes, TQuarvelQRErrorLevel Level,
    int32_t MinVersion, bool Boost, int32_t Mask);

/// Any text of character codes 0 to 127, with code sets A, B and C chosen automatically.
TQuarvelLinearCode EncodeCode128(const QString& Text);
/// 12 digits (the check digit is appended) or 13 (the last must be the check digit).
TQuarvelLinearCode EncodeEAN13(const QString& Text);
/// 7 or 8 digits.
TQuarvelLinearCode EncodeEAN8(const QString& Text);
/// 11 or 12 digits.
TQuarvelLinearCode EncodeUPCA(const QString& Text);
/// The EAN/UPC check digit of a string of digits: weights 3, 1, 3, ... from the right.
int32_t EANCheckDigit(const QString& Digits);

} // namespace Quarvel
