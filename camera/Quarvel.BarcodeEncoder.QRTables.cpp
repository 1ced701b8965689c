// The QR Code tables and the Reed-Solomon routines over GF(256), shared by the encoder and the
// decoder.

#include "camera/Quarvel.BarcodeEncoder.QRBuilder.h"

#include <algorithm>

namespace Quarvel {

// Answers, from a version and an error-correction level, how a QR symbol is laid out, and does the
// polynomial arithmetic its error-correction codewords need. QRRawCodewords gives the capacity,
// QRGetECBlocks takes the correction codewords off it and splits the rest into blocks, and
// QRDataCodewords adds those blocks up again. RSDivisor builds a generator once per degree N, and
// RSRemainder then divides a run of data by it. The functions keep no state between calls. These
// assertions stop the build if the field tables are wrong.
static_assert(GFExp[0] == 1 && GFExp[8] == 0x1D && GFExp[255] == 1 && GFExp[511] == GFExp[256]);
static_assert(GFLog[2] == 1 && GFLog[0x1D] == 8);

namespace {

// The standard's error-correction characteristics, one entry per version 1..40 for L, M, Q and H:
// the error-correction codewords per block and the number of blocks. The data codewords are what
// the symbol's raw codewords leave, shared out so that the later blocks take one more each.
struct TECEntry {
    uint8_t ECPerBlock;
    uint8_t Blocks;
};

// The row is the version less one, the column the numeric value of the level, so the enum's order
// must stay L, M, Q, H.
constexpr TECEntry ECTable[40][4] = {
    { { 7, 1 }, { 10, 1 }, { 13, 1 }, { 17, 1 } },
    { { 10, 1 }, { 16, 1 }, { 22, 1 }, { 28, 1 } },
    { { 15, 1 }, { 26, 1 }, { 18, 2 }, { 22, 2 } },
    { { 20, 1 }, { 18, 2 }, { 26, 2 }, { 16, 4 } },
    { { 26, 1 }, { 24, 2 }, { 18, 4 }, { 22, 4 } },
    { { 18, 2 }, { 16, 4 }, { 24, 4 }, { 28, 4 } },
    { { 20, 2 }, { 18, 4 }, { 18, 6 }, { 26, 5 } },
    { { 24, 2 }, { 22, 4 }, { 22, 6 }, { 26, 6 } },
    { { 30, 2 }, { 22, 5 }, { 20, 8 }, { 24, 8 } },
    { { 18, 4 }, { 26, 5 }, { 24, 8 }, { 28, 8 } },
    { { 20, 4 }, { 30, 5 }, { 28, 8 }, { 24, 11 } },
    { { 24, 4 }, { 22, 8 }, { 26, 10 }, { 28, 11 } },
    { { 26, 4 }, { 22, 9 }, { 24, 12 }, { 22, 16 } },
    { { 30, 4 }, { 24, 9 }, { 20, 16 }, { 24, 16 } },
    { { 22, 6 }, { 24, 10 }, { 30, 12 }, { 24, 18 } },
    { { 24, 6 }, { 28, 10 }, { 24, 17 }, { 30, 16 } },
    { { 28, 6 }, { 28, 11 }, { 28, 16 }, { 28, 19 } },
    { { 30, 6 }, { 26, 13 }, { 28, 18 }, { 28, 21 } },
    { { 28, 7 }, { 26, 14 }, { 26, 21 }, { 26, 25 } },
    { { 28, 8 }, { 26, 16 }, { 30, 20 }, { 28, 25 } },
    { { 28, 8 }, { 26, 17 }, { 28, 23 }, { 30, 25 } },
    { { 28, 9 }, { 28, 17 }, { 30, 23 }, { 24, 34 } },
    { { 30, 9 }, { 28, 18 }, { 30, 25 }, { 30, 30 } },
    { { 30, 10 }, { 28, 20 }, { 30, 27 }, { 30, 32 } },
    { { 26, 12 }, { 28, 21 }, { 30, 29 }, { 30, 35 } },
    { { 28, 12 }, { 28, 23 }, { 28, 34 }, { 30, 37 } },
    { { 30, 12 }, { 28, 25 }, { 30, 34 }, { 30, 40 } },
    { { 30, 13 }, { 28, 26 }, { 30, 35 }, { 30, 42 } },
    { { 30, 14 }, { 28, 28 }, { 30, 38 }, { 30, 45 } },
    { { 30, 15 }, { 28, 29 }, { 30, 40 }, { 30, 48 } },
    { { 30, 16 }, { 28, 31 }, { 30, 43 }, { 30, 51 } },
    { { 30, 17 }, { 28, 33 }, { 30, 45 }, { 30, 54 } },
    { { 30, 18 }, { 28, 35 }, { 30, 48 }, { 30, 57 } },
    { { 30, 19 }, { 28, 37 }, { 30, 51 }, { 30, 60 } },
    { { 30, 19 }, { 28, 38 }, { 30, 53 }, { 30, 63 } },
    { { 30, 20 }, { 28, 40 }, { 30, 56 }, { 30, 66 } },
    { { 30, 21 }, { 28, 43 }, { 30, 59 }, { 30, 70 } },
    { { 30, 22 }, { 28, 45 }, { 30, 62 }, { 30, 74 } },
    { { 30, 24 }, { 28, 47 }, { 30, 65 }, { 30, 77 } },
    { { 30, 25 }, { 28, 49 }, { 30, 68 }, { 30, 81 } },
};

// Keeps Version - 1 inside ECTable: 0 becomes 1 and 41 becomes 40.
int32_t ClampVersion(int32_t Version)
{
    return std::clamp(Version, 1, 40);
}

// The level indicator in the format information: L 1, M 0, Q 3, H 2.
constexpr int32_t LevelIndicator[4] = { 1, 0, 3, 2 };

// The remainder of Value × 2^Shift divided by Generator (of degree Shift) over GF(2).
int32_t BCHRemainder(int32_t Value, int32_t Generator, int32_t Shift)
{
    int32_t R = Value << Shift;
    // Clears the bits from the top down to Shift, leaving a remainder below 2^Shift. Value <<
    // Shift must stay below 2^31.
    for (int32_t Bit = 30; Bit >= Shift; --Bit)
        if (R & (1 << Bit))
            R ^= Generator << (Bit - Shift);
    return R;
}

} // namespace

uint8_t GFDiv(uint8_t A, uint8_t B)
{
    if (A == 0 || B == 0)
        return 0;
    // The difference of logs runs from -254 to 254; adding 255 keeps the operand of % positive.
    // For 1 / 2 the index is 254.
    return GFExp[size_t((GFLog[A] - GFLog[B] + 255) % 255)];
}

std::vector<uint8_t> RSDivisor(int32_t N)
{
    if (N <= 0)
        return {};
    std::vector<uint8_t> Result(size_t(N), 0);
    Result.back() = 1;
    uint8_t Root = 1;
    for (int32_t I = 0; I < N; ++I) {
        // Multiplies the polynomial by (x + Root). J must ascend, because each step needs the old
        // value of the next coefficient. For N = 2, {0, 1} becomes {1, 1} and then {3, 2}, which
        // is x^2 + 3x + 2; the leading 1 drops off the front.
        for (int32_t J = 0; J < N; ++J) {
            Result[size_t(J)] = GFMul(Result[size_t(J)], Root);
            if (J + 1 < N)
                Result[size_t(J)] ^= Result[size_t(J + 1)];
        }
        Root = GFMul(Root, 2);
    }
    return Result;
}

std::vector<uint8_t> RSRemainder(
    const std::vector<uint8_t>& Data, const std::vector<uint8_t>& Divisor, int32_t Start, int32_t Count)
{
    const size_t N = Divisor.size();
    std::vector<uint8_t> Result(N, 0);
    if (N == 0 || Start < 0 || Count <= 0)
        return Result;
    // A range that runs past Data is cut short; one that starts past its end leaves the remainder
    // all zero.
    const size_t End = std::min(Data.size(), size_t(Start) + size_t(Count));
    for (size_t K = size_t(Start); K < End; ++K) {
        // One step of long division: the leading coefficient must be read before the shift
        // discards it. With divisor {3, 2}, data 1, 0 gives {3, 2} and then {7, 6}.
        const uint8_t Factor = Data[K] ^ Result[0];
        std::copy(Result.begin() + 1, Result.end(), Result.begin());
        Result.back() = 0;
        // Zero has no logarithm: GFLog[0] is 0, the same as for 1, so going on would add the
        // divisor by mistake.
        if (Factor == 0)
            continue;
        const int32_t LogFactor = GFLog[Factor];
        for (size_t I = 0; I < N; ++I)
            if (Divisor[I] != 0)
                Result[I] ^= GFExp[size_t(GFLog[Divisor[I]] + LogFactor)];
    }
    return Result;
}

int32_t QRFormatBits(TQuarvelQRErrorLevel Level, int32_t Mask)
{
    const int32_t Data = (LevelIndicator[size_t(Level) & 3] << 3) | (Mask & 7);
    // Level L with mask 0 gives Data 8 and remainder 0x3D6, so 0x23D6 before the XOR and 0x77C4
    // after it.
    return ((Data << 10) | BCHRemainder(Data, 0x537, 10)) ^ 0x5412;
}

int32_t QRVersionBits(int32_t Version)
{
    // Version is not clamped here and must fit in six bits. Version 7 gives 0x7C94.
    return (Version << 12) | BCHRemainder(Version, 0x1F25, 12);
}

void QRGetECBlocks(int32_t Version, TQuarvelQRErrorLevel Level, int32_t& ECPerBlock, int32_t& Blocks1, int32_t& Data1,
    int32_t& Blocks2, int32_t& Data2)
{
    const TECEntry& Entry = ECTable[ClampVersion(Version) - 1][size_t(Level) & 3];
    const int32_t Blocks = Entry.Blocks;
    ECPerBlock = Entry.ECPerBlock;
    const int32_t DataTotal = QRRawCodewords(Version) - Blocks * ECPerBlock;
    Data1 = DataTotal / Blocks;
    // Version 5 at level Q has 134 raw codewords; less 4 × 18 that leaves 62, so two blocks of 15
    // and two of 16. The remainder is less than Blocks, so group 1 is never empty.
    Blocks2 = DataTotal % Blocks;
    Blocks1 = Blocks - Blocks2;
    Data2 = Blocks2 > 0 ? Data1 + 1 : 0;
}

int32_t QRDataCodewords(int32_t Version, TQuarvelQRErrorLevel Level)
{
    int32_t E, B1, D1, B2, D2;
    QRGetECBlocks(Version, Level, E, B1, D1, B2, D2);
    return B1 * D1 + B2 * D2;
}

int32_t QRRawCodewords(int32_t Version)
{
    const int32_t V = ClampVersion(Version);
    int32_t C = 0;
    if (V > 1) {
        const int32_t A = V / 7 + 2;
        // The modules the alignment patterns take: A × A - 3 patterns of 25, less the 5 that each
        // pattern lying on a timing line shares with it. The 36 added below are the two version
        // blocks of 18.
        C = (25 * A - 10) * A - 55;
        if (V >= 7)
            C += 36;
    }
    // The division drops the remainder bits that fill no codeword: version 2 has 359 free modules,
    // hence 44 codewords and 7 bits over.
    return ((16 * V + 128) * V + 64 - C) / 8;
}

int32_t QRCharCountBits(int32_t Mode, int32_t Version)
{
    // Rows numeric, alphanumeric, byte and Kanji; columns versions 1-9, 10-26 and 27-40.
    static constexpr int32_t Widths[4][3] = { { 10, 12, 14 }, { 9, 11, 13 }, { 8, 16, 16 }, { 8, 10, 12 } };
    // A byte segment's count field grows from 8 bits in version 9 to 16 in version 10, so the
    // version must be settled before the header's length is known.
    const int32_t Class = Version <= 9 ? 0 : Version <= 26 ? 1 : 2;
    switch (Mode) {
    case 1:
        return Widths[0][Class];
    case 2:
        return Widths[1][Class];
    case 4:
        return Widths[2][Class];
    case 8:
        return Widths[3][Class];
    default:
        return 0;
    }
}

std::vector<int32_t> QRAlignmentPositions(int32_t Version)
{
    const int32_t V = ClampVersion(Version);
    if (V == 1)
        return {};
    const int32_t M = V / 7 + 2;
    // Doubling after the division keeps the step even. Version 32 is the standard's exception: the
    // formula would give 28.
    const int32_t Step = V == 32 ? 26 : 2 * ((4 * V + 2 * M + 1) / (2 * M - 2));
    std::vector<int32_t> Result(static_cast<size_t>(M));
    Result[0] = 6;
    // Filling from the far edge backwards leaves any uneven gap next to the fixed 6. Version 7
    // gives 6, 22, 38; version 32 gives 6, 34, 60 and on to 138.
    for (int32_t I = M - 1, Pos = 4 * V + 10; I >= 1; --I, Pos -= Step)
        Result[size_t(I)] = Pos;
    return Result;
}

std::vector<bool> QRFunctionMask(int32_t Version)
{
    TQRBuilder Builder;
    Builder.Init(ClampVersion(Version));
    // Drawing with the builder itself keeps this mask in step with the patterns the encoder draws;
    // only IsFunc is kept, not the colours.
    Builder.DrawFunctionPatterns();
    return std::vector<bool>(Builder.IsFunc.begin(), Builder.IsFunc.end());
}

} // namespace Quarvel
