#pragma once
// The QR encoder's working records: the bit writer the data stream is written with and the matrix
// builder that draws the function patterns, places codewords, masks and scores. The decoder reads
// the function layout through the same builder, so it lives in a header of its own.

#include "camera/Quarvel.BarcodeEncoder.h"

#include <cstdint>
#include <vector>

namespace Quarvel {

/// One entry (0 or 1) per bit written.
struct TBitWriter {
    std::vector<uint8_t> Bits;
    int32_t Count = 0;

    /// Appends the low ALen bits of AValue, most significant first.
    void Add(uint32_t AValue, int32_t ALen);
};

/// A matrix under construction; Modules and IsFunc are indexed X + Y × Size (1 = dark / function).
struct TQRBuilder {
    int32_t Size = 0;
    int32_t Version = 0;
    std::vector<uint8_t> Modules;
    std::vector<uint8_t> IsFunc;

    void Init(int32_t AVersion);
    void SetFunc(int32_t X, int32_t Y, bool ADark);
    /// Timing, finder and alignment patterns, the reserved format areas and the version blocks.
    void DrawFunctionPatterns();
    void DrawFinder(int32_t CX, int32_t CY);
    void DrawAlignment(int32_t CX, int32_t CY);
    void DrawFormat(TQuarvelQRErrorLevel ALevel, int32_t AMask);
    void DrawVersion();
    /// Fills the non-function modules with the bits of AData in the standard's zigzag order.
    void DrawCodewords(const std::vector<uint8_t>& AData);
    /// Inverts the non-function modules the mask pattern selects; a second call undoes it.
    void ApplyMask(int32_t AMask);
    /// The sum of the four penalty scores over the whole matrix.
    int32_t Penalty() const;
};

} // namespace Quarvel
