// From a sampled QR module grid to text: format and version information, unmasking, codeword
// collection and de-interleaving, block correction, and the segment parser with its code pages.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace Quarvel {

namespace {

// Takes bits from the most significant end of each byte. It borrows Data without owning it, and
// Pos counts bits rather than bytes, so fields may start anywhere and straddle byte boundaries.
struct TBitReader {
    const uint8_t* Data = nullptr;
    int32_t Length = 0;
    int32_t Pos = 0;

    int32_t Available() const { return 8 * Length - Pos; }
    // The caller checks Available first.
    uint32_t Read(int32_t N)
    {
        uint32_t V = 0;
        // At Pos 10, for example, Pos >> 3 picks byte 1 and 7 - (10 & 7) picks its bit 5. No
        // bounds test is made here.
        for (int32_t I = 0; I < N; ++I, ++Pos)
            V = (V << 1) | ((Data[Pos >> 3] >> (7 - (Pos & 7))) & 1u);
        return V;
    }
};

// A character's index is its code value: 0 to 9 are the digits, 10 is A, 36 the space and 38 the
// percent sign. That makes 45 characters, and the 46th element is the terminating zero.
constexpr char16_t QRAlphanumeric[46] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr char16_t GroupSeparator = 29;

// ---------------------------------------------------------------- code pages

QString Latin1Text(const QByteArray& Bytes)
{
    return QString::fromLatin1(Bytes);
}

// UTF-8 that IsValidUTF8 let through may still spell a character the long way round, a surrogate
// or a code above U+10FFFF; each such sequence becomes one U+FFFD, so a symbol cannot bring a
// character into the text that a strict reader would refuse.
QString StrictUTF8Text(const QByteArray& Bytes)
{
    QString Text;
    Text.reserve(Bytes.size());
    const auto* P = reinterpret_cast<const uint8_t*>(Bytes.constData());
    const qsizetype N = Bytes.size();
    for (qsizetype I = 0; I < N;) {
        const uint8_t B = P[I];
        // The length comes from the lead byte alone. This is enough because BytesToText calls this
        // function only after IsValidUTF8 has ruled out stray continuation bytes and impossible
        // leads.
        int32_t More = B < 0x80 ? 0 : B < 0xE0 ? 1 : B < 0xF0 ? 2 : 3;
        if (More > 0 && I + More >= N) {
            Text.append(QChar(0xFFFD));
            break;
        }
        char32_t C = More == 0 ? B : More == 1 ? (B & 0x1F) : More == 2 ? (B & 0x0F) : (B & 0x07);
        for (int32_t K = 1; K <= More; ++K)
            C = (C << 6) | (P[I + K] & 0x3F);
        I += 1 + More;
        // The least code that needs this many bytes; anything lower was spelled too long. E0 80 80
        // gives C = 0, below 0x800, so the three bytes become a single U+FFFD. ED A0 80 gives
        // 0xD800 and is caught by the surrogate range instead.
        const char32_t Smallest = More == 0 ? 0 : More == 1 ? 0x80 : More == 2 ? 0x800 : 0x10000;
        if (C < Smallest || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF)
            Text.append(QChar(0xFFFD));
        else
            Text.append(QString::fromUcs4(&C, 1));
    }
    return Text;
}

// Lets unique_ptr close the converter on every return path of ConvertWithICU.
struct TConverterCloser {
    void operator()(UConverter* C) const { ucnv_close(C); }
};

// Converts with ICU, refusing any byte the code page does not define; false on refusal or when
// ICU lacks the code page.
bool ConvertWithICU(const char* Name, const QByteArray& Bytes, QString& Text)
{
    UErrorCode Status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, TConverterCloser> Converter(ucnv_open(Name, &Status));
    if (U_FAILURE(Status) || !Converter)
        return false;
    // By default ICU substitutes a replacement character for bytes it cannot map and reports
    // success. The stop callback turns them into a failure status, which the caller needs in order
    // to fall back.
    ucnv_setToUCallBack(Converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &Status);
    if (U_FAILURE(Status))
        return false;
    // No code page spells one byte as more than two UTF-16 units.
    std::vector<UChar> Buffer(size_t(Bytes.size()) * 2 + 4);
    // The returned length excludes the terminator, for which the four spare units leave room. A
    // result too long for the buffer would also come back as a failure status.
    const int32_t Length = ucnv_toUChars(
        Converter.get(), Buffer.data(), int32_t(Buffer.size()), Bytes.constData(), int32_t(Bytes.size()), &Status);
    if (U_FAILURE(Status))
        return false;
    // Text is assigned only on success, and the QString makes its own copy, since Buffer is
    // released on return.
    Text = QString(reinterpret_cast<const QChar*>(Buffer.data()), Length);
    return true;
}

const char* CodePageConverter(int32_t CodePage)
{
    switch (CodePage) {
    case 437:
        return "ibm-437";
    case 932:
        return "windows-31j";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1256:
        return "windows-1256";
    case 1201:
        return "UTF-16BE";
    case 20127:
        return "US-ASCII";
    case 950:
        return "windows-950";
    case 54936:
        return "GB18030";
    case 51949:
        return "EUC-KR";
    default:
        break;
    }
    // Indexed by code page minus 28592, so 28592 gives ISO-8859-2 and 28606 gives ISO-8859-16. The
    // null at index 10 holds the place of part 12, keeping the later names aligned; CodePageText
    // treats it like an unknown code page.
    static constexpr const char* ISO8859[] = { "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6",
        "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11", nullptr, "ISO-8859-13", "ISO-8859-14",
        "ISO-8859-15", "ISO-8859-16" };
    if (CodePage >= 28592 && CodePage <= 28606)
        return ISO8859[CodePage - 28592];
    return nullptr;
}

// Cannot fail: if there is no converter name, or ICU refuses even one byte, the whole array is
// read as Latin-1, one character for each byte.
QString CodePageText(int32_t CodePage, const QByteArray& Bytes)
{
    QString Text;
    const char* Name = CodePageConverter(CodePage);
    if (Name && ConvertWithICU(Name, Bytes, Text))
        return Text;
    return Latin1Text(Bytes);
}

// ECI designator to code page; 0 stands for UTF-8 and 28591 for ISO-8859-1.
int32_t ECICodePage(int32_t ECI)
{
    switch (ECI) {
    case 0:
    case 2:
        return 437;
    case 1:
    case 3:
        return 28591;
    case 20:
        return 932;
    case 21:
        return 1250;
    case 22:
        return 1251;
    case 23:
        return 1252;
    case 24:
        return 1256;
    case 25:
        return 1201;
    case 27:
    case 170:
        return 20127;
    case 28:
        return 950;
    case 29:
        return 54936;
    case 30:
        return 51949;
    default:
        break;
    }
    // The ISO-8859 designators run parallel to the code pages: 4 becomes 28592 (part 2), 13
    // becomes 28601 (part 11) and 18 becomes 28606 (part 16). Numbers matched nowhere, such as 14
    // and 26, end at 0 and take the UTF-8 route.
    if ((ECI >= 4 && ECI <= 13) || (ECI >= 15 && ECI <= 18))
        return 28588 + ECI;
    return 0;
}

// ---------------------------------------------------------------- segments

bool ReadNumeric(TBitReader& R, int32_t Count, QString& Text)
{
    // Three digits share 10 bits, and their leading zeros count: the value 12 yields "012". Ten
    // bits reach 1023, so 1000 and above cannot be three digits and mark the stream as damaged.
    while (Count >= 3) {
        if (R.Available() < 10)
            return false;
        const uint32_t V = R.Read(10);
        if (V >= 1000)
            return false;
        Text.append(QChar(u'0' + V / 100)).append(QChar(u'0' + V / 10 % 10)).append(QChar(u'0' + V % 10));
        Count -= 3;
    }
    // One or two left-over digits use shorter fields of 4 or 7 bits. A count of 8 therefore takes
    // 10 + 10 + 7 = 27 bits.
    if (Count == 2) {
        if (R.Available() < 7)
            return false;
        const uint32_t V = R.Read(7);
        if (V >= 100)
            return false;
        Text.append(QChar(u'0' + V / 10)).append(QChar(u'0' + V % 10));
    } else if (Count == 1) {
        if (R.Available() < 4)
            return false;
        const uint32_t V = R.Read(4);
        if (V >= 10)
            return false;
        Text.append(QChar(u'0' + V));
    }
    return true;
}

bool ReadAlphanumeric(TBitReader& R, int32_t Count, bool GS1, QString& Text)
{
    // Characters are gathered apart from Text so that the percent rule below sees the complete
    // segment, and so that a refused segment adds nothing.
    QString Segment;
    while (Count >= 2) {
        if (R.Available() < 11)
            return false;
        const uint32_t V = R.Read(11);
        if (V >= 45 * 45)
            return false;
        // A pair is packed as first * 45 + second: 462 splits into 10 and 12, giving "AC". Values
        // from 2025 up to the 11-bit limit of 2047 would index past the alphabet, hence the test
        // above.
        Segment.append(QChar(QRAlphanumeric[V / 45])).append(QChar(QRAlphanumeric[V % 45]));
        Count -= 2;
    }
    if (Count == 1) {
        if (R.Available() < 6)
            return false;
        const uint32_t V = R.Read(6);
        if (V > 44)
            return false;
        Segment.append(QChar(QRAlphanumeric[V]));
    }
    if (!GS1) {
        Text.append(Segment);
        return true;
    }
    // Under FNC1 a percent sign stands for the group separator, and two of them for a percent sign.
    for (qsizetype I = 0; I < Segment.size(); ++I) {
        if (Segment[I] != u'%') {
            Text.append(Segment[I]);
        } else if (I + 1 < Segment.size() && Segment[I + 1] == u'%') {
            Text.append(u'%');
            ++I;
        } else {
            Text.append(QChar(GroupSeparator));
        }
    }
    return true;
}

// Kanji and Hanzi: 13 bits a character, spread back into a two-byte code of the code page.
bool ReadDoubleByte(
    TBitReader& R, int32_t Count, int32_t Divisor, int32_t Split, int32_t LowAdd, int32_t HighAdd, QByteArray& Bytes)
{
    if (R.Available() < 13 * Count)
        return false;
    Bytes.reserve(2 * Count);
    for (int32_t I = 0; I < Count; ++I) {
        const int32_t V = int32_t(R.Read(13));
        // The quotient becomes the high byte and the remainder the low byte, then an offset moves
        // the pair into the code page. For Kanji, V = 3487 gives 18 and 31, so W = 0x121F, and
        // adding 0x8140 gives 0x935F. Split is where the target codes jump: 0x1F00 plus 0xC140
        // lands on 0xE040, past the gap after 0x9FFF.
        int32_t W = (V / Divisor) * 256 + V % Divisor;
        W += W < Split ? LowAdd : HighAdd;
        Bytes.append(char(uint8_t(W >> 8))).append(char(uint8_t(W)));
    }
    return true;
}

bool ReadECI(TBitReader& R, int32_t& ECI)
{
    if (R.Available() < 8)
        return false;
    // The leading bits of the first byte tell the length: 0 means one byte with 7 value bits, 10
    // two bytes with 14, and 110 three bytes with 21. The bytes 0x81 0x02 give 1 * 256 + 2 = 258.
    // A lead of 0xE0 or more is refused.
    const uint32_t B = R.Read(8);
    if (B < 0x80) {
        ECI = int32_t(B);
        return true;
    }
    if (B < 0xC0) {
        if (R.Available() < 8)
            return false;
        ECI = int32_t((B & 0x3F) << 8 | R.Read(8));
        return true;
    }
    if (B < 0xE0) {
        if (R.Available() < 16)
            return false;
        ECI = int32_t((B & 0x1F) << 16 | R.Read(16));
        return true;
    }
    return false;
}

bool ReadCount(TBitReader& R, int32_t Mode, int32_t Version, int32_t& Count)
{
    // The width of the count field depends on both mode and version, so a wrong version would
    // misplace everything read after it. Count is left alone on failure.
    const int32_t Bits = QRCharCountBits(Mode, Version);
    if (Bits <= 0 || R.Available() < Bits)
        return false;
    Count = int32_t(R.Read(Bits));
    return true;
}

} // namespace

// Checks structure only: a permitted lead byte followed by the right number of continuation bytes.
// Overlong three-byte and four-byte forms and surrogates pass here and are dealt with by
// StrictUTF8Text. Empty input is valid.
bool IsValidUTF8(const QByteArray& ABytes)
{
    const auto* P = reinterpret_cast<const uint8_t*>(ABytes.constData());
    const qsizetype N = ABytes.size();
    for (qsizetype I = 0; I < N;) {
        const uint8_t B = P[I];
        int32_t More;
        if (B < 0x80)
            More = 0;
        else if (B >= 0xC2 && B <= 0xDF)
            More = 1;
        else if (B >= 0xE0 && B <= 0xEF)
            More = 2;
        else if (B >= 0xF0 && B <= 0xF4)
            More = 3;
        else
            return false;
        if (I + More >= N && More > 0)
            return false;
        for (int32_t K = 1; K <= More; ++K)
            if ((P[I + K] & 0xC0) != 0x80)
                return false;
        I += 1 + More;
    }
    return true;
}

QString BytesToText(const QByteArray& ABytes, int32_t AECI)
{
    if (ABytes.isEmpty())
        return {};
    // A negative AECI means that no designator has been seen, and it is handled as UTF-8.
    const int32_t CodePage = AECI < 0 ? 0 : ECICodePage(AECI);
    if (CodePage == 28591)
        return Latin1Text(ABytes);
    if (CodePage == 0)
        return IsValidUTF8(ABytes) ? StrictUTF8Text(ABytes) : Latin1Text(ABytes);
    return CodePageText(CodePage, ABytes);
}

bool DecodeQRBitstream(const uint8_t* AData, int32_t ALength, int32_t AVersion, TQRStreamContent& AContent)
{
    // Clears whatever the caller passed in. On a false return AContent may still hold the segments
    // read before the failure, so it should be used only after true.
    AContent = {};
    if (ALength < 0 || AVersion < 1 || AVersion > 40)
        return false;
    TBitReader R { AData, ALength, 0 };
    // A designator stays in force for the byte segments after it until another replaces it. The
    // other modes do not consult it.
    int32_t ECI = -1;
    // Fewer than four bits cannot hold a mode indicator, so a stream that fills its capacity
    // without a full terminator also ends successfully.
    while (R.Available() >= 4) {
        const uint32_t Mode = R.Read(4);
        int32_t Count = 0;
        switch (Mode) {
        case 0:
            return true;
        case 1:
            if (!ReadCount(R, 1, AVersion, Count) || !ReadNumeric(R, Count, AContent.Text))
                return false;
            break;
        case 2:
            if (!ReadCount(R, 2, AVersion, Count) || !ReadAlphanumeric(R, Count, AContent.GS1, AContent.Text))
                return false;
            break;
        case 3:
            // Structured append: where this symbol stands in its sequence is not reported.
            if (R.Available() < 16)
                return false;
            R.Read(16);
            break;
        case 4: {
            // The size is checked before the array is allocated, and the loop then fills every
            // uninitialised byte.
            if (!ReadCount(R, 4, AVersion, Count) || R.Available() < 8 * Count)
                return false;
            QByteArray Bytes(Count, Qt::Uninitialized);
            for (int32_t I = 0; I < Count; ++I)
                Bytes[I] = char(R.Read(8));
            // RawBytes joins the byte segments alone; digits, alphanumerics and double-byte
            // characters appear only in Text. Each segment is converted separately, with the
            // designator current at that point.
            AContent.RawBytes.append(Bytes);
            AContent.Text.append(BytesToText(Bytes, ECI));
            break;
        }
        case 5:
            // Changes how later alphanumeric segments treat the percent sign; text already
            // appended stays as it is.
            AContent.GS1 = true;
            break;
        case 7:
            if (!ReadECI(R, ECI))
                return false;
            break;
        case 8: {
            QByteArray Bytes;
            if (!ReadCount(R, 8, AVersion, Count) || !ReadDoubleByte(R, Count, 192, 0x1F00, 0x8140, 0xC140, Bytes))
                return false;
            AContent.Text.append(CodePageText(932, Bytes));
            break;
        }
        case 9:
            if (R.Available() < 8)
                return false;
            // The 8-bit application indicator is consumed only to reach the next mode indicator.
            R.Read(8);
            AContent.GS1 = true;
            break;
        case 13: {
            if (R.Available() < 4)
                return false;
            const uint32_t Subset = R.Read(4);
            QByteArray Bytes;
            // The count field has the same width as in Kanji mode, so mode 8 is passed.
            if (!ReadCount(R, 8, AVersion, Count) || !ReadDoubleByte(R, Count, 96, 0x0A00, 0xA1A1, 0xA6A1, Bytes))
                return false;
            // Characters of another subset are still read, to keep the reader in step with the
            // next segment, but they add nothing to Text.
            if (Subset == 1)
                AContent.Text.append(CodePageText(54936, Bytes));
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- the module grid

namespace {

// Column and row pairs, most significant bit first. Column 6 and row 6 are skipped because the
// timing patterns run there.
constexpr int32_t FormatCopy1[15][2] = { { 0, 8 }, { 1, 8 }, { 2, 8 }, { 3, 8 }, { 4, 8 }, { 5, 8 }, { 7, 8 }, { 8, 8 },
    { 8, 7 }, { 8, 5 }, { 8, 4 }, { 8, 3 }, { 8, 2 }, { 8, 1 }, { 8, 0 } };

int32_t ReadBits(const std::vector<uint8_t>& Grid, int32_t D, const int32_t (*Cells)[2], int32_t Count)
{
    int32_t V = 0;
    for (int32_t I = 0; I < Count; ++I)
        V = (V << 1) | (Grid[size_t(Cells[I][0]) + size_t(Cells[I][1]) * size_t(D)] ? 1 : 0);
    return V;
}

bool ReadFormat(const std::vector<uint8_t>& Grid, int32_t D, TQuarvelQRErrorLevel& Level, int32_t& Mask)
{
    // The second copy is split: seven bits climb column 8 from the bottom row, then eight run
    // along row 8 to the right edge. With D = 21 these are rows 20 to 14 and columns 13 to 20.
    int32_t Copy2Cells[15][2];
    for (int32_t I = 0; I < 7; ++I) {
        Copy2Cells[I][0] = 8;
        Copy2Cells[I][1] = D - 1 - I;
    }
    for (int32_t I = 0; I < 8; ++I) {
        Copy2Cells[7 + I][0] = D - 8 + I;
        Copy2Cells[7 + I][1] = 8;
    }
    const int32_t Copy1 = ReadBits(Grid, D, FormatCopy1, 15);
    const int32_t Copy2 = ReadBits(Grid, D, Copy2Cells, 15);
    int32_t Best = 99;
    for (int32_t L = 0; L < 4; ++L)
        for (int32_t K = 0; K < 8; ++K) {
            const int32_t F = QRFormatBits(TQuarvelQRErrorLevel(L), K);
            // Each of the 32 possible words is scored by its nearer copy, so one copy may be
            // ruined entirely. The modules are compared as read, without unmasking.
            const int32_t Diff = std::min(std::popcount(uint32_t(F ^ Copy1)), std::popcount(uint32_t(F ^ Copy2)));
            if (Diff < Best) {
                Best = Diff;
                Level = TQuarvelQRErrorLevel(L);
                Mask = K;
            }
        }
    // Valid format words differ in at least seven bits, so a copy with up to three wrong bits is
    // still closest to its own word. Level and Mask are written even when the result is false.
    return Best <= 3;
}

bool ReadVersion(const std::vector<uint8_t>& Grid, int32_t D, int32_t Version)
{
    int32_t Copy1 = 0, Copy2 = 0;
    // Both loops run downwards to take the 18 bits most significant first. Swapping row and column
    // turns the top-right block into its mirrored twin at the bottom left.
    for (int32_t I = 5; I >= 0; --I)
        for (int32_t J = D - 9; J >= D - 11; --J) {
            Copy1 = (Copy1 << 1) | (Grid[size_t(J) + size_t(I) * size_t(D)] ? 1 : 0);
            Copy2 = (Copy2 << 1) | (Grid[size_t(I) + size_t(J) * size_t(D)] ? 1 : 0);
        }
    int32_t Best = 99, BestVersion = 0;
    for (int32_t V = 7; V <= 40; ++V) {
        const int32_t Bits = QRVersionBits(V);
        const int32_t Diff = std::min(std::popcount(uint32_t(Bits ^ Copy1)), std::popcount(uint32_t(Bits ^ Copy2)));
        if (Diff < Best) {
            Best = Diff;
            BestVersion = V;
        }
    }
    // The grid size has already fixed the version, so this code serves as a cross-check. Version
    // words differ in at least eight bits, which leaves room for three errors.
    return Best <= 3 && BestVersion == Version;
}

bool MaskBit(int32_t Mask, int32_t I, int32_t J)
{
    switch (Mask) {
    case 0:
        return (I + J) % 2 == 0;
    case 1:
        return I % 2 == 0;
    case 2:
        return J % 3 == 0;
    case 3:
        return (I + J) % 3 == 0;
    case 4:
        return (I / 2 + J / 3) % 2 == 0;
    case 5:
        return (I * J) % 2 + (I * J) % 3 == 0;
    case 6:
        return ((I * J) % 2 + (I * J) % 3) % 2 == 0;
    default:
        return ((I + J) % 2 + (I * J) % 3) % 2 == 0;
    }
}

bool ReadCodewords(
    const std::vector<uint8_t>& Grid, int32_t D, int32_t Version, int32_t Mask, std::vector<uint8_t>& Codewords)
{
    const std::vector<bool> Function = QRFunctionMask(Version);
    const int32_t Total = QRRawCodewords(Version);
    Codewords.assign(size_t(Total), 0);
    int32_t Bit = 0;
    bool Upwards = true;
    // Walks two-column strips from the right edge, alternately up and down. It stops once all
    // codewords are full, which leaves out the few remainder modules some versions have.
    for (int32_t J = D - 1; J >= 1 && Bit < 8 * Total; J -= 2) {
        // The vertical timing pattern fills column 6, so the strips shift by one there: with D =
        // 21, J runs 20, 18 and so on to 8, then 5, 3, 1.
        if (J == 6)
            J = 5;
        for (int32_t Step = 0; Step < D && Bit < 8 * Total; ++Step) {
            const int32_t Row = Upwards ? D - 1 - Step : Step;
            for (int32_t Column = J; Column >= J - 1 && Bit < 8 * Total; --Column) {
                const size_t Index = size_t(Column) + size_t(Row) * size_t(D);
                // Function modules carry no data and must not advance Bit, or every later codeword
                // would be shifted.
                if (Function[Index])
                    continue;
                // A module that differs from its mask bit is a 1. Bits are only ever set, which
                // relies on Codewords starting as zeros.
                if ((Grid[Index] != 0) != MaskBit(Mask, Row, Column))
                    Codewords[size_t(Bit >> 3)] |= uint8_t(0x80 >> (Bit & 7));
                ++Bit;
            }
        }
        Upwards = !Upwards;
    }
    return Bit == 8 * Total;
}

} // namespace

// Runs the stages in order: format, version, codewords, block correction, then text. R is reset
// first and filled only after the last stage succeeds, so a failure leaves it as None.
bool DecodeQRModules(const std::vector<uint8_t>& AGrid, int32_t D, TQuarvelBarcodeResult& R)
{
    R = TQuarvelBarcodeResult::None();
    // The later stages index the grid without checks of their own and depend on this test. Sides
    // run from 21 to 177 in steps of 4, giving versions 1 to 40.
    if (D < 21 || D > 177 || (D - 17) % 4 != 0 || AGrid.size() < size_t(D) * size_t(D))
        return false;
    TQuarvelQRErrorLevel Level = TQuarvelQRErrorLevel::qelLow;
    int32_t Mask = 0;
    if (!ReadFormat(AGrid, D, Level, Mask))
        return false;
    const int32_t Version = (D - 17) / 4;
    if (D >= 45 && !ReadVersion(AGrid, D, Version))
        return false;
    std::vector<uint8_t> Codewords;
    if (!ReadCodewords(AGrid, D, Version, Mask, Codewords))
        return false;

    int32_t ECPerBlock = 0, Blocks1 = 0, Data1 = 0, Blocks2 = 0, Data2 = 0;
    QRGetECBlocks(Version, Level, ECPerBlock, Blocks1, Data1, Blocks2, Data2);
    const int32_t Blocks = Blocks1 + Blocks2;
    const int32_t MaxData = std::max(Data1, Data2);
    // Every block gets a slot sized for the longest one. With 15 and 16 data bytes and 18 check
    // bytes the stride is 34, and a short block leaves its last byte unused.
    const int32_t BlockStride = MaxData + ECPerBlock;
    // Ensures that Next cannot run past Codewords in the two loops below.
    if (Blocks <= 0 || Blocks1 * (Data1 + ECPerBlock) + Blocks2 * (Data2 + ECPerBlock) > int32_t(Codewords.size()))
        return false;
    std::vector<uint8_t> Work(size_t(Blocks) * size_t(BlockStride));
    auto DataLength = [&](int32_t K) { return K < Blocks1 ? Data1 : Data2; };
    size_t Next = 0;
    // Codewords were dealt out one per block in turn, and blocks that have run out are passed
    // over. With blocks A of two bytes and B of three, the order is A0 B0 A1 B1 B2.
    for (int32_t I = 0; I < MaxData; ++I)
        for (int32_t K = 0; K < Blocks; ++K)
            if (DataLength(K) > I)
                Work[size_t(K) * size_t(BlockStride) + size_t(I)] = Codewords[Next++];
    // Check bytes go directly after the block's own data, not at MaxData, because RSCorrect
    // expects one contiguous run.
    for (int32_t I = 0; I < ECPerBlock; ++I)
        for (int32_t K = 0; K < Blocks; ++K)
            Work[size_t(K) * size_t(BlockStride) + size_t(DataLength(K) + I)] = Codewords[Next++];

    std::vector<uint8_t> Stream;
    Stream.reserve(size_t(Blocks1 * Data1 + Blocks2 * Data2));
    for (int32_t K = 0; K < Blocks; ++K) {
        uint8_t* Block = Work.data() + size_t(K) * size_t(BlockStride);
        // Corrects in place and can repair up to ECPerBlock / 2 wrong bytes, rounded down. One
        // block beyond repair rejects the whole symbol, since its data would leave a hole in the
        // stream.
        if (!RSCorrect(Block, DataLength(K) + ECPerBlock, ECPerBlock))
            return false;
        // Dropping the check bytes and joining the blocks in order restores the sequence in which
        // the segments were written.
        Stream.insert(Stream.end(), Block, Block + DataLength(K));
    }

    TQRStreamContent Content;
    if (!DecodeQRBitstream(Stream.data(), int32_t(Stream.size()), Version, Content))
        return false;
    R.Found = true;
    R.Format = bfQRCode;
    R.Text = Content.Text;
    R.RawBytes = Content.RawBytes;
    R.QRVersion = Version;
    R.QRErrorLevel = Level;
    R.GS1 = Content.GS1;
    return true;
}

} // namespace Quarvel
