#pragma once
// The decoder's inner steps, for its own files, its tests and its fuzz target: the black-and-white
// matrix both decoders read, the QR steps from module grid to text, and the linear line readers.

#include "camera/Quarvel.BarcodeDecoder.h"

#include <cstdint>
#include <vector>

namespace Quarvel {

/// The binarised image, row-major like the luminance; 1 is dark.
struct TBlackMatrix {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Bits;

    bool Get(int32_t X, int32_t Y) const { return Bits[size_t(X) + size_t(Y) * size_t(Width)] != 0; }
};

/// Local block thresholds for images of 40 × 40 pixels and more, one global threshold below that.
TBlackMatrix BinarizeLuminance(const TQuarvelLuminance& ALuminance, bool AInverted);

// ---------------------------------------------------------------- QR Code

/// Finds and decodes a QR symbol in the matrix; R is None unless it returns true.
bool DecodeQR(const TBlackMatrix& AMatrix, TQuarvelBarcodeResult& R);
/// Decodes a square grid of D × D dark flags (module (x, y) at y × D + x). Corners are left alone.
bool DecodeQRModules(const std::vector<uint8_t>& AGrid, int32_t D, TQuarvelBarcodeResult& R);
/// Corrects one block of N bytes with T check symbols in place; false when it cannot.
bool RSCorrect(uint8_t* ABlock, int32_t N, int32_t T);

struct TQRStreamContent {
    QString Text;
    QByteArray RawBytes;
    bool GS1 = false;
};
/// Parses the data codewords of a symbol of AVersion; false for a malformed stream.
bool DecodeQRBitstream(const uint8_t* AData, int32_t ALength, int32_t AVersion, TQRStreamContent& AContent);
/// Bytes of a byte segment to text in the code page an ECI value names (−1 for none).
QString BytesToText(const QByteArray& ABytes, int32_t AECI);
/// The lead and continuation byte structure of UTF-8, without the overlong and surrogate checks.
bool IsValidUTF8(const QByteArray& ABytes);

// ---------------------------------------------------------------- linear codes

/// Reads Code 128, EAN-13, EAN-8 and UPC-A along rows and then columns.
bool DecodeLinear(const TQuarvelLuminance& ALuminance, const TBlackMatrix& AMatrix, bool AInverted,
    TQuarvelBarcodeFormats AFormats, TQuarvelBarcodeResult& R);

/// One symbol read along one line.
struct TLinearHit {
    QString Text;
    TQuarvelBarcodeFormat Format = bfCode128;
    bool GS1 = false;
    int32_t X0 = 0; ///< first pixel of the first bar, in forward direction
    int32_t X1 = 0; ///< the pixel after the last bar
    int32_t Line = 0;
};

/// Grey values of one line to dark flags (N entries each).
void LineToBits(const uint8_t* AValues, int32_t N, uint8_t* ADark);
/// Reads one line of N dark flags forwards, then backwards.
bool DecodeLine(const uint8_t* ADark, int32_t N, TQuarvelBarcodeFormats AFormats, TLinearHit& AHit);

} // namespace Quarvel
