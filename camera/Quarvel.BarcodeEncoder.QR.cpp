// The QR Code encoder: mode choice, the data stream, blocks with their error correction, the
// matrix builder and the mask chosen by penalty.

#include "camera/Quarvel.BarcodeEncoder.QRBuilder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Quarvel {

namespace {

const QString TooLongMessage = QStringLiteral("The text is too long for a QR code at this error correction level");

// The value of a character in the alphanumeric set (digits, capitals, space, $ % * + - . / :),
// or -1 for one outside it.
int32_t AlphanumericValue(char16_t C)
{
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'A' && C <= u'Z')
        return C - u'A' + 10;
    switch (C) {
    case u' ':
        return 36;
    case u'$':
        return 37;
    case u'%':
        return 38;
    case u'*':
        return 39;
    case u'+':
        return 40;
    case u'-':
        return 41;
    case u'.':
        return 42;
    case u'/':
        return 43;
    case u':':
        return 44;
    default:
        return -1;
    }
}

// A character that is not a digit counts as 0, so the stream keeps the length that DataBits
// foresaw.
int32_t DigitValue(char16_t C)
{
    return C >= u'0' && C <= u'9' ? C - u'0' : 0;
}

// Must agree with what WriteData emits, as Fits relies on it. Seven digits take 10 + 10 + 4 = 24
// bits, five alphanumeric characters 11 + 11 + 6 = 28. In byte mode N counts bytes, not
// characters.
int32_t DataBits(int32_t Mode, int32_t N)
{
    switch (Mode) {
    case 1:
        return 10 * (N / 3) + (N % 3 == 1 ? 4 : N % 3 == 2 ? 7 : 0);
    case 2:
        return 11 * (N / 2) + 6 * (N % 2);
    default:
        return 8 * N;
    }
}

bool Fits(int32_t Mode, int32_t N, int32_t Version, TQuarvelQRErrorLevel Level)
{
    const int32_t W = QRCharCountBits(Mode, Version);
    // N itself has to fit in the count field of W bits. Testing it first also bounds N before
    // DataBits multiplies it in int32_t.
    if (W <= 0 || int64_t(N) >= (int64_t(1) << W))
        return false;
    // The 4 is the mode indicator. The terminator is left out because it may be shortened to
    // nothing. In version 1 at the low level, 41 digits need 4 + 10 + 137 = 151 of 152 bits and
    // fit; 42 need 154 and do not.
    return 4 + W + int64_t(DataBits(Mode, N)) <= 8 * int64_t(QRDataCodewords(Version, Level));
}

void WriteData(TBitWriter& Writer, int32_t Mode, const QString& Text, const QByteArray& Bytes)
{
    if (Mode == 1) {
        const int32_t N = int32_t(Text.size());
        int32_t I = 0;
        // Three digits go into 10 bits, and a remainder of two or one into 7 or 4: "12345" is
        // written as 123 and 45.
        for (; I + 3 <= N; I += 3)
            Writer.Add(uint32_t(DigitValue(Text[I].unicode()) * 100 + DigitValue(Text[I + 1].unicode()) * 10
                           + DigitValue(Text[I + 2].unicode())),
                10);
        if (N - I == 2)
            Writer.Add(uint32_t(DigitValue(Text[I].unicode()) * 10 + DigitValue(Text[I + 1].unicode())), 7);
        else if (N - I == 1)
            Writer.Add(uint32_t(DigitValue(Text[I].unicode())), 4);
    } else if (Mode == 2) {
        // A character outside the set only reaches here through a caller that chose the mode
        // itself; it is written as value 0 rather than corrupting the stream's length.
        auto Value = [](QChar C) { return uint32_t(std::max(0, AlphanumericValue(C.unicode()))); };
        const int32_t N = int32_t(Text.size());
        int32_t I = 0;
        // A pair is a two-digit number in base 45: "AB" is 45 * 10 + 11 = 461. The largest, 44 *
        // 45 + 44 = 2024, still fits in 11 bits.
        for (; I + 2 <= N; I += 2)
            Writer.Add(45 * Value(Text[I]) + Value(Text[I + 1]), 11);
        if (I < N)
            Writer.Add(Value(Text[I]), 6);
    } else {
        for (const char B : Bytes)
            Writer.Add(uint8_t(B), 8);
    }
}

// The data codewords: the stream with its terminator, packed into bytes and padded.
std::vector<uint8_t> DataCodewords(
    int32_t Mode, int32_t N, const QString& Text, const QByteArray& Bytes, int32_t Version, TQuarvelQRErrorLevel Level)
{
    // Fits must have accepted the same arguments; otherwise the stream would be longer than
    // Capacity and the packing loop would write past Result.
    const int32_t Capacity = 8 * QRDataCodewords(Version, Level);
    TBitWriter Writer;
    Writer.Bits.reserve(size_t(Capacity));
    Writer.Add(uint32_t(Mode), 4);
    Writer.Add(uint32_t(N), QRCharCountBits(Mode, Version));
    WriteData(Writer, Mode, Text, Bytes);
    // The terminator is four zero bits, or as many as there is room for: one if 151 of 152 bits
    // are taken. The next line fills up to a whole byte, adding nothing when already on a
    // boundary; since Capacity is a multiple of 8, it can't be exceeded.
    Writer.Add(0, std::min(4, Capacity - Writer.Count));
    Writer.Add(0, (8 - Writer.Count % 8) % 8);

    std::vector<uint8_t> Result(size_t(Capacity / 8), 0);
    for (int32_t I = 0; I < Writer.Count; ++I)
        Result[size_t(I >> 3)] |= uint8_t(Writer.Bits[size_t(I)] << (7 - (I & 7)));
    // Writer.Count is a multiple of 8 here, so padding begins at a fresh byte, with 0xEC first.
    for (size_t I = size_t(Writer.Count / 8), K = 0; I < Result.size(); ++I, ++K)
        Result[I] = (K % 2 == 0) ? 0xEC : 0x11;
    return Result;
}

// Cuts the data into blocks, adds each block's error correction and interleaves both.
std::vector<uint8_t> InterleavedCodewords(const std::vector<uint8_t>& Data, int32_t Version, TQuarvelQRErrorLevel Level)
{
    // Filled by QRGetECBlocks: B1 blocks of D1 data codewords come first, then B2 blocks of D2,
    // and each block gets E error correction codewords.
    int32_t E, B1, D1, B2, D2;
    QRGetECBlocks(Version, Level, E, B1, D1, B2, D2);
    const int32_t Blocks = B1 + B2;
    const std::vector<uint8_t> Divisor = RSDivisor(E);
    std::vector<std::vector<uint8_t>> EC(static_cast<size_t>(Blocks));
    std::vector<int32_t> Starts(static_cast<size_t>(Blocks)), Lengths(static_cast<size_t>(Blocks));
    for (int32_t B = 0, Start = 0; B < Blocks; ++B) {
        const int32_t Length = B < B1 ? D1 : D2;
        Starts[size_t(B)] = Start;
        Lengths[size_t(B)] = Length;
        EC[size_t(B)] = RSRemainder(Data, Divisor, Start, Length);
        Start += Length;
    }
    std::vector<uint8_t> Result;
    Result.reserve(size_t(QRRawCodewords(Version)));
    // Codewords are taken in turn, the first of each block, then the second, so that damage in one
    // spot is spread over several blocks. Shorter blocks drop out of the last rounds: lengths 3
    // and 4 give a0 b0 a1 b1 a2 b2 b3.
    const int32_t Longest = std::max(D1, D2);
    for (int32_t K = 0; K < Longest; ++K)
        for (int32_t B = 0; B < Blocks; ++B)
            if (K < Lengths[size_t(B)])
                Result.push_back(Data[size_t(Starts[size_t(B)] + K)]);
    for (int32_t K = 0; K < E; ++K)
        for (int32_t B = 0; B < Blocks; ++B)
            Result.push_back(EC[size_t(B)][size_t(K)]);
    return Result;
}

// Inverts the non-function modules for which Selects(X, Y) holds; the pattern is a template
// argument so that the per-module test is inlined.
template <typename TSelects>
void InvertWhere(std::vector<uint8_t>& Modules, const std::vector<uint8_t>& IsFunc, int32_t Size, TSelects Selects)
{
    // The exclusive or with 0 or 1 makes a second call with the same pattern restore the modules,
    // on which the mask search in EncodeQRSegment depends.
    for (int32_t Y = 0; Y < Size; ++Y) {
        uint8_t* Row = Modules.data() + Y * Size;
        const uint8_t* Func = IsFunc.data() + Y * Size;
        for (int32_t X = 0; X < Size; ++X)
            Row[X] ^= uint8_t(!Func[X] && Selects(X, Y));
    }
}

// The finder-like windows of eleven modules, read with the first module in the highest bit.
constexpr uint32_t FinderWindowA = 0b10111010000;
constexpr uint32_t FinderWindowB = 0b00001011101;

// Adds the N1 and N3 scores of one line of modules: Size entries Stride apart.
int32_t LinePenalty(const uint8_t* First, int32_t Size, int32_t Stride)
{
    int32_t Score = 0;
    int32_t Run = 0;
    // Matches neither module value, so the first module starts a run.
    uint8_t RunColour = 2;
    uint32_t Window = 0;
    for (int32_t I = 0; I < Size; ++I) {
        const uint8_t M = First[I * Stride];
        if (M == RunColour) {
            ++Run;
            // The fifth module of a run scores 3 and each further one 1, so a run of seven scores
            // 5.
            if (Run == 5)
                Score += 3;
            else if (Run > 5)
                ++Score;
        } else {
            RunColour = M;
            Run = 1;
        }
        Window = ((Window << 1) | M) & 0x7FF;
        // Until eleven modules have been read, the window's upper bits are zeros that stand for no
        // module; they could pass for the four light modules at the head of FinderWindowB.
        if (I >= 10 && (Window == FinderWindowA || Window == FinderWindowB))
            Score += 40;
    }
    return Score;
}

} // namespace

// ---------------------------------------------------------------- TBitWriter

void TBitWriter::Add(uint32_t AValue, int32_t ALen)
{
    if (ALen <= 0)
        return;
    // Bits holds one bit per byte and grows to twice the need, at least 256, so its size usually
    // exceeds what was written. Readers must go by Count.
    const size_t Needed = size_t(Count) + size_t(ALen);
    if (Bits.size() < Needed)
        Bits.resize(std::max<size_t>(2 * Needed, 256));
    // Highest bit first: the value 5 in 4 bits is stored as 0, 1, 0, 1.
    for (int32_t I = ALen - 1; I >= 0; --I)
        Bits[size_t(Count++)] = uint8_t((AValue >> I) & 1);
}

// ---------------------------------------------------------------- TQRBuilder

void TQRBuilder::Init(int32_t AVersion)
{
    Version = AVersion;
    // Gives 21 modules a side for version 1 and 177 for version 40.
    Size = 4 * AVersion + 17;
    Modules.assign(size_t(Size * Size), 0);
    IsFunc.assign(size_t(Size * Size), 0);
}

// The mark in IsFunc makes DrawCodewords and ApplyMask pass over the module. Setting it again is
// allowed, and DrawFormat does so for each mask.
void TQRBuilder::SetFunc(int32_t X, int32_t Y, bool ADark)
{
    const size_t I = size_t(X + Y * Size);
    Modules[I] = ADark ? 1 : 0;
    IsFunc[I] = 1;
}

void TQRBuilder::DrawFunctionPatterns()
{
    // The timing lines run the full length of row and column 6; the finders drawn next overwrite
    // their ends, so this order matters.
    for (int32_t I = 0; I < Size; ++I) {
        SetFunc(6, I, I % 2 == 0);
        SetFunc(I, 6, I % 2 == 0);
    }
    DrawFinder(3, 3);
    DrawFinder(Size - 4, 3);
    DrawFinder(3, Size - 4);
    const std::vector<int32_t> P = QRAlignmentPositions(Version);
    // Wraps around if P is empty, but then neither loop runs and Last is not used.
    const size_t Last = P.size() - 1;
    for (size_t I = 0; I < P.size(); ++I)
        for (size_t J = 0; J < P.size(); ++J) {
            // Three of the four corner combinations would land on finders. The fourth, at the
            // lower right, is drawn.
            const bool OnFinder = (I == 0 && J == 0) || (I == 0 && J == Last) || (I == Last && J == 0);
            if (!OnFinder)
                DrawAlignment(P[I], P[J]);
        }
    // Level and mask are placeholders here. The call reserves the format modules so that
    // DrawCodewords puts no data there; EncodeQRSegment writes the real values later.
    DrawFormat(TQuarvelQRErrorLevel::qelMedium, 0);
    DrawVersion();
}

void TQRBuilder::DrawFinder(int32_t CX, int32_t CY)
{
    for (int32_t DY = -4; DY <= 4; ++DY)
        for (int32_t DX = -4; DX <= 4; ++DX) {
            const int32_t X = CX + DX, Y = CY + DY;
            if (X < 0 || Y < 0 || X >= Size || Y >= Size)
                continue;
            // Distance counts square rings from the centre: 0 and 1 form the dark 3 by 3 core, 2
            // is light, 3 is the dark frame and 4 the light separator. Whatever part of the
            // separator lies outside the symbol is skipped.
            const int32_t Distance = std::max(std::abs(DX), std::abs(DY));
            SetFunc(X, Y, Distance != 2 && Distance != 4);
        }
}

void TQRBuilder::DrawAlignment(int32_t CX, int32_t CY)
{
    for (int32_t DY = -2; DY <= 2; ++DY)
        for (int32_t DX = -2; DX <= 2; ++DX)
            SetFunc(CX + DX, CY + DY, std::max(std::abs(DX), std::abs(DY)) != 1);
}

// Writes the 15 format bits twice. The first copy bends round the upper left finder, stepping over
// row and column 6 to spare the timing lines; the second is split between the upper right and
// lower left finders.
void TQRBuilder::DrawFormat(TQuarvelQRErrorLevel ALevel, int32_t AMask)
{
    const int32_t F = QRFormatBits(ALevel, AMask);
    auto Bit = [F](int32_t I) { return ((F >> I) & 1) != 0; };
    for (int32_t I = 0; I <= 5; ++I)
        SetFunc(8, I, Bit(I));
    SetFunc(8, 7, Bit(6));
    SetFunc(8, 8, Bit(7));
    SetFunc(7, 8, Bit(8));
    for (int32_t I = 9; I < 15; ++I)
        SetFunc(14 - I, 8, Bit(I));
    for (int32_t I = 0; I < 8; ++I)
        SetFunc(Size - 1 - I, 8, Bit(I));
    for (int32_t I = 8; I < 15; ++I)
        SetFunc(8, Size - 15 + I, Bit(I));
    // This module is dark whatever the format bits are; the second copy's vertical part starts
    // just below it.
    SetFunc(8, Size - 8, true);
}

void TQRBuilder::DrawVersion()
{
    if (Version < 7)
        return;
    const int32_t G = QRVersionBits(Version);
    for (int32_t I = 0; I < 18; ++I) {
        const bool Dark = ((G >> I) & 1) != 0;
        // The 18 bits fill a block of 3 by 6 next to the upper right finder, and its transpose
        // next to the lower left one. In version 7, with Size 45, A runs from 34 to 36 and B from
        // 0 to 5.
        const int32_t A = Size - 11 + I % 3, B = I / 3;
        SetFunc(A, B, Dark);
        SetFunc(B, A, Dark);
    }
}

void TQRBuilder::DrawCodewords(const std::vector<uint8_t>& AData)
{
    const size_t TotalBits = AData.size() * 8;
    size_t Bit = 0;
    for (int32_t Right = Size - 1; Right >= 1; Right -= 2) {
        // Column 6 is the timing line. Moving one to the left keeps the remaining pairs whole: 5
        // and 4, 3 and 2, 1 and 0.
        if (Right == 6)
            Right = 5;
        // Size - 1 is a multiple of 4, so the first pair runs upwards and the direction then
        // alternates. The shift past column 6 keeps this up: pair 8 goes up, pair 5 down.
        const bool Upward = ((Right + 1) & 2) == 0;
        for (int32_t Vert = 0; Vert < Size; ++Vert) {
            const int32_t Y = Upward ? Size - 1 - Vert : Vert;
            for (int32_t J = 0; J < 2; ++J) {
                const size_t I = size_t(Right - J + Y * Size);
                if (IsFunc[I])
                    continue;
                if (Bit < TotalBits) {
                    Modules[I] = (AData[Bit >> 3] >> (7 - (Bit & 7))) & 1;
                    ++Bit;
                } else {
                    // Modules left over after the last codeword start light, yet are masked like
                    // data.
                    Modules[I] = 0;
                }
            }
        }
    }
}

// Calling this twice with the same mask leaves the matrix as it was. A value outside 0 to 6 gets
// the pattern of mask 7.
void TQRBuilder::ApplyMask(int32_t AMask)
{
    switch (AMask) {
    case 0:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return (X + Y) % 2 == 0; });
    case 1:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t, int32_t Y) { return Y % 2 == 0; });
    case 2:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t X, int32_t) { return X % 3 == 0; });
    case 3:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return (X + Y) % 3 == 0; });
    case 4:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return (X / 3 + Y / 2) % 2 == 0; });
    case 5:
        return InvertWhere(Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return (X * Y) % 2 + (X * Y) % 3 == 0; });
    case 6:
        return InvertWhere(
            Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return ((X * Y) % 2 + (X * Y) % 3) % 2 == 0; });
    default:
        return InvertWhere(
            Modules, IsFunc, Size, [](int32_t X, int32_t Y) { return ((X + Y) % 2 + (X * Y) % 3) % 2 == 0; });
    }
}

int32_t TQRBuilder::Penalty() const
{
    const uint8_t* M = Modules.data();
    int32_t Score = 0;
    for (int32_t I = 0; I < Size; ++I) {
        Score += LinePenalty(M + I * Size, Size, 1);
        Score += LinePenalty(M + I, Size, Size);
    }
    int32_t Dark = 0;
    for (int32_t Y = 0; Y < Size; ++Y) {
        const uint8_t* Row = M + Y * Size;
        for (int32_t X = 0; X < Size; ++X)
            Dark += Row[X];
        // The last row counts towards Dark but has no row below for the 2 by 2 test.
        if (Y + 1 == Size)
            break;
        const uint8_t* Next = Row + Size;
        for (int32_t X = 0; X + 1 < Size; ++X) {
            const uint8_t C = Row[X];
            // Squares may overlap: a 3 by 3 area of one colour holds four and scores 12.
            if (C == Row[X + 1] && C == Next[X] && C == Next[X + 1])
                Score += 3;
        }
    }
    const int64_t Total = int64_t(Size) * Size;
    const int64_t Deviation = std::llabs(20 * int64_t(Dark) - 10 * Total);
    // Counts the 5 % steps by which the dark share departs from half, rounded up and less one.
    // With 260 dark of 441 modules Deviation is 790, which rounds up to 2 and leaves K = 1, or 10
    // points. An exact balance would give -1, hence the maximum with 0.
    const int64_t K = std::max<int64_t>(0, (Deviation + Total - 1) / Total - 1);
    return Score + int32_t(10 * K);
}

// ---------------------------------------------------------------- encoding

TQuarvelQRMatrix EncodeQRSegment(int32_t Mode, const QString& Text, const QByteArray& Bytes, TQuarvelQRErrorLevel Level,
    int32_t MinVersion, bool Boost, int32_t Mask)
{
    const int32_t N = Mode == 4 ? int32_t(Bytes.size()) : int32_t(Text.size());
    int32_t Version = std::clamp(MinVersion, 1, 40);
    // Takes the smallest version from MinVersion up that holds the data. Running past 40 means
    // none does.
    while (Version <= 40 && !Fits(Mode, N, Version, Level))
        ++Version;
    if (Version > 40)
        throw EQuarvelBarcodeError(TooLongMessage);
    // Raises the error correction only as far as the chosen version allows, so the symbol does not
    // grow. This relies on the levels' ordinals rising with their strength.
    if (Boost)
        for (int32_t L = int32_t(Level) + 1; L <= int32_t(TQuarvelQRErrorLevel::qelHigh); ++L)
            if (Fits(Mode, N, Version, TQuarvelQRErrorLevel(L)))
                Level = TQuarvelQRErrorLevel(L);

    TQRBuilder Builder;
    Builder.Init(Version);
    // Must precede DrawCodewords, which finds its free modules through IsFunc.
    Builder.DrawFunctionPatterns();
    Builder.DrawCodewords(InterleavedCodewords(DataCodewords(Mode, N, Text, Bytes, Version, Level), Version, Level));

    if (Mask < 0 || Mask > 7) {
        int32_t Best = INT_MAX;
        for (int32_t K = 0; K < 8; ++K) {
            // Format bits are drawn for each candidate because they count in the penalty. The
            // second ApplyMask below takes the mask off again before the next try. On a tie the
            // lower mask wins, as the comparison is strict.
            Builder.ApplyMask(K);
            Builder.DrawFormat(Level, K);
            const int32_t Score = Builder.Penalty();
            if (Score < Best) {
                Best = Score;
                Mask = K;
            }
            Builder.ApplyMask(K);
        }
    }
    Builder.ApplyMask(Mask);
    // After a search the format modules still hold those of mask 7, so they must be redrawn even
    // though the best mask was already tried.
    Builder.DrawFormat(Level, Mask);

    TQuarvelQRMatrix Result;
    Result.Size = Builder.Size;
    Result.Version = Version;
    Result.ErrorLevel = Level;
    Result.Mask = Mask;
    Result.Modules.assign(Builder.Modules.begin(), Builder.Modules.end());
    return Result;
}

TQuarvelQRMatrix EncodeQR(const QString& Text, TQuarvelQRErrorLevel Level, int32_t MinVersion, bool Boost, int32_t Mask)
{
    bool AllDigits = true;
    bool AllAlphanumeric = true;
    for (const QChar C : Text) {
        const int32_t Value = AlphanumericValue(C.unicode());
        // Digits have the values 0 to 9 in the alphanumeric set, so one lookup answers both
        // questions.
        AllDigits = AllDigits && Value >= 0 && Value < 10;
        AllAlphanumeric = AllAlphanumeric && Value >= 0;
        if (!AllAlphanumeric)
            break;
    }
    // Digits are tested first because they are alphanumeric too but pack tighter in mode 1: three
    // take 10 bits against 17. An empty text skips both modes and becomes a byte segment of length
    // 0.
    if (!Text.isEmpty() && AllDigits)
        return EncodeQRSegment(1, Text, {}, Level, MinVersion, Boost, Mask);
    if (!Text.isEmpty() && AllAlphanumeric)
        return EncodeQRSegment(2, Text, {}, Level, MinVersion, Boost, Mask);
    // A single character outside the set, such as a lower-case letter, sends the whole text here
    // as UTF-8; the text is not split into segments of different modes.
    return EncodeQRSegment(4, {}, Text.toUtf8(), Level, MinVersion, Boost, Mask);
}

} // namespace Quarvel
