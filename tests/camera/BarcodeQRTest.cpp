// The QR encoder: its tables and field routines, mode and version choice, capacity, masks and the
// function layout.

#include "BarcodeOracles.h"

#include "camera/Quarvel.BarcodeEncoder.QRBuilder.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <numeric>

using namespace Quarvel;

namespace {

using L = TQuarvelQRErrorLevel;

// The data bits of a symbol in placement order, read back by unmasking it and walking the zigzag.
// For a one-block symbol they start with the data codewords.
std::vector<uint8_t> ReadPlacedBits(const TQuarvelQRMatrix& M)
{
    // The builder serves for its map of function modules; the patterns it draws are then
    // overwritten with the modules of the symbol being read.
    TQRBuilder B;
    B.Init(M.Version);
    B.DrawFunctionPatterns();
    B.Modules.assign(M.Modules.begin(), M.Modules.end());
    // Masking inverts modules, so applying the same mask a second time takes it off.
    B.ApplyMask(M.Mask);
    std::vector<uint8_t> Bits;
    for (int32_t Right = B.Size - 1; Right >= 1; Right -= 2) {
        // Column 6 is the vertical timing pattern and carries no data, so the pairs shift left by
        // one there: in version 1 Right runs 20, 18, ... 8, then 5, 3, 1.
        if (Right == 6)
            Right = 5;
        // The direction alternates from pair to pair, starting upward at the right edge. For Size
        // 21, Right = 20 gives 21 & 2 = 0 (up) and Right = 18 gives 19 & 2 = 2 (down).
        const bool Upward = ((Right + 1) & 2) == 0;
        for (int32_t V = 0; V < B.Size; ++V)
            for (int32_t J = 0; J < 2; ++J) {
                const int32_t X = Right - J, Y = Upward ? B.Size - 1 - V : V;
                if (!B.IsFunc[size_t(X + Y * B.Size)])
                    Bits.push_back(B.Modules[size_t(X + Y * B.Size)]);
            }
    }
    return Bits;
}

// Reads Length bits from Start, most significant first: 0, 1, 0, 0 gives 4, the byte mode. Length
// may be at most 32, and the range must lie inside Bits.
uint32_t BitsAt(const std::vector<uint8_t>& Bits, int32_t Start, int32_t Length)
{
    uint32_t V = 0;
    for (int32_t I = 0; I < Length; ++I)
        V = (V << 1) | Bits[size_t(Start + I)];
    return V;
}

// Remainder bits left after the codewords: the standard's figures per version range.
int32_t RemainderBits(int32_t V)
{
    if (V >= 2 && V <= 6)
        return 7;
    if ((V >= 14 && V <= 20) || (V >= 28 && V <= 34))
        return 3;
    if (V >= 21 && V <= 27)
        return 4;
    return 0;
}

} // namespace

TEST(BarcodeQRTablesTest, FieldDivisionUndoesMultiplication)
{
    // Zero is left out of both loops because it has no inverse; the two checks after the loops pin
    // down the results for a zero operand.
    for (int32_t A = 1; A < 256; ++A)
        for (int32_t B = 1; B < 256; ++B)
            ASSERT_EQ(GFDiv(GFMul(uint8_t(A), uint8_t(B)), uint8_t(B)), A) << A << " " << B;
    EXPECT_EQ(GFDiv(0, 7), 0);
    EXPECT_EQ(GFDiv(7, 0), 0);
}

TEST(BarcodeQRTablesTest, ACodewordWithItsRemainderIsDivisibleByTheGenerator)
{
    for (const int32_t Degree : { 7, 10, 18, 30 }) {
        std::vector<uint8_t> Data(40);
        for (size_t I = 0; I < Data.size(); ++I)
            Data[I] = uint8_t(I * 37 + Degree);
        const std::vector<uint8_t> Divisor = RSDivisor(Degree);
        ASSERT_EQ(Divisor.size(), size_t(Degree));
        // The block is the 20 bytes from offset 5, not the whole of Data, so the start and length
        // arguments of RSRemainder are tested too.
        std::vector<uint8_t> Codeword(Data.begin() + 5, Data.begin() + 25);
        const std::vector<uint8_t> EC = RSRemainder(Data, Divisor, 5, 20);
        Codeword.insert(Codeword.end(), EC.begin(), EC.end());
        // Appending the remainder makes the block a multiple of the generator, so dividing it
        // again must leave nothing.
        const std::vector<uint8_t> Zero = RSRemainder(Codeword, Divisor, 0, int32_t(Codeword.size()));
        EXPECT_EQ(Zero, std::vector<uint8_t>(size_t(Degree), 0)) << Degree;
    }
}

TEST(BarcodeQRTablesTest, TablesGiveTheStandardsFigures)
{
    const struct {
        int32_t V;
        L Level;
        int32_t E, B1, D1, B2, D2;
    } Blocks[] = {
        { 1, L::qelLow, 7, 1, 19, 0, 0 },
        { 5, L::qelQuartile, 18, 2, 15, 2, 16 },
        { 40, L::qelHigh, 30, 20, 15, 61, 16 },
    };
    for (const auto& C : Blocks) {
        int32_t E, B1, D1, B2, D2;
        QRGetECBlocks(C.V, C.Level, E, B1, D1, B2, D2);
        EXPECT_EQ((std::vector { E, B1, D1, B2, D2 }), (std::vector { C.E, C.B1, C.D1, C.B2, C.D2 })) << C.V;
    }
    for (int32_t V = 1; V <= 40; ++V)
        for (int32_t Lv = 0; Lv < 4; ++Lv) {
            int32_t E, B1, D1, B2, D2;
            QRGetECBlocks(V, L(Lv), E, B1, D1, B2, D2);
            // The blocks of both groups must use up the symbol exactly. For version 5 at quartile:
            // 2 * (15 + 18) + 2 * (16 + 18) = 134 codewords.
            EXPECT_EQ(B1 * (D1 + E) + B2 * (D2 + E), QRRawCodewords(V)) << V << " " << Lv;
            if (B2 > 0) {
                EXPECT_EQ(D2, D1 + 1) << V;
            }
        }
    EXPECT_EQ(QRRawCodewords(1), 26);
    EXPECT_EQ(QRRawCodewords(40), 3706);
    EXPECT_EQ(QRDataCodewords(1, L::qelHigh), 9);
    EXPECT_EQ(QRAlignmentPositions(1), std::vector<int32_t> {});
    EXPECT_EQ(QRAlignmentPositions(2), (std::vector<int32_t> { 6, 18 }));
    EXPECT_EQ(QRAlignmentPositions(7), (std::vector<int32_t> { 6, 22, 38 }));
    EXPECT_EQ(QRAlignmentPositions(32), (std::vector<int32_t> { 6, 34, 60, 86, 112, 138 }));
    EXPECT_EQ(QRAlignmentPositions(40), (std::vector<int32_t> { 6, 30, 58, 86, 114, 142, 170 }));
    // Medium level with mask 0 has only zero data bits, so its format value is just the fixed
    // pattern that the standard XORs in.
    EXPECT_EQ(QRFormatBits(L::qelMedium, 0), 0x5412);
    EXPECT_EQ(QRFormatBits(L::qelLow, 0), 0x77C4);
    EXPECT_EQ(QRFormatBits(L::qelHigh, 7), 0x083B);
    EXPECT_EQ(QRVersionBits(7), 0x07C94);
    EXPECT_EQ(QRVersionBits(40), 0x28C69);
    EXPECT_EQ(QRCharCountBits(8, 27), 12);
    EXPECT_EQ(QRCharCountBits(3, 5), 0);
}

TEST(BarcodeQRTablesTest, FunctionMaskLeavesExactlyTheCodewordModules)
{
    for (int32_t V = 1; V <= 40; ++V) {
        const std::vector<bool> Func = QRFunctionMask(V);
        const int32_t Size = 4 * V + 17;
        ASSERT_EQ(Func.size(), size_t(Size * Size));
        const auto Free = std::count(Func.begin(), Func.end(), false);
        // Version 2, for example, has 44 codewords and 7 remainder bits, so 8 * 44 + 7 = 359
        // modules must stay free.
        EXPECT_EQ(Free, 8 * QRRawCodewords(V) + RemainderBits(V)) << V;
    }
    // Version 1: no alignment pattern (its place in the bottom right is data) and no version
    // blocks; version 7: both 6 × 3 version blocks.
    const std::vector<bool> V1 = QRFunctionMask(1);
    EXPECT_FALSE(V1[size_t(16 + 16 * 21)]);
    // Column 10 is Size - 11, where a version block would begin if version 1 had one.
    EXPECT_FALSE(V1[size_t(10 + 0 * 21)]);
    const std::vector<bool> V7 = QRFunctionMask(7);
    for (int32_t I = 0; I < 18; ++I) {
        // The blocks are transposes of each other: columns 34 to 36 in rows 0 to 5 here, and the
        // same with X and Y swapped on the next line.
        EXPECT_TRUE(V7[size_t((45 - 11 + I % 3) + (I / 3) * 45)]) << I;
        EXPECT_TRUE(V7[size_t(I / 3 + (45 - 11 + I % 3) * 45)]) << I;
    }
    EXPECT_FALSE(V7[size_t(45 - 12 + 0 * 45)]);
}

TEST(BarcodeQRTest, ChoosesModeVersionAndBoost)
{
    const struct {
        QString Text;
        bool Boost;
        uint32_t Mode;
        uint32_t Count;
        L Level;
    } Cases[] = {
        { QStringLiteral("12345678"), true, 1, 8, L::qelHigh }, // 41 bits fit 1-H's 72
        { QStringLiteral("12345678"), false, 1, 8, L::qelMedium },
        { QStringLiteral("HELLO WORLD"), false, 2, 11, L::qelMedium },
        { QStringLiteral("Hello"), false, 4, 5, L::qelMedium }, // lower case is not alphanumeric
        { QString(QChar(0xE9)), false, 4, 2, L::qelMedium }, // two UTF-8 bytes
        { QString(), false, 4, 0, L::qelMedium }, // the empty text is a byte segment of nothing
    };
    for (const auto& C : Cases) {
        const TQuarvelQRMatrix M = EncodeQR(C.Text, L::qelMedium, 1, C.Boost, -1);
        EXPECT_EQ(M.Version, 1) << C.Text.toStdString();
        EXPECT_EQ(M.Size, 21);
        EXPECT_EQ(M.ErrorLevel, C.Level) << C.Text.toStdString();
        const std::vector<uint8_t> Bits = ReadPlacedBits(M);
        EXPECT_EQ(BitsAt(Bits, 0, 4), C.Mode) << C.Text.toStdString();
        // The width of the count field depends on the mode: in version 1 it is 10 bits for digits,
        // 9 for alphanumeric and 8 for bytes. A wrong mode would therefore also misplace the
        // count.
        EXPECT_EQ(BitsAt(Bits, 4, QRCharCountBits(int32_t(C.Mode), 1)), C.Count) << C.Text.toStdString();
    }
}

TEST(BarcodeQRTest, ClampsTheSmallestVersion)
{
    // The requested version is a minimum: 5 stays 5 although "A1" would fit version 1, and values
    // outside 1 to 40 move to the nearer end.
    const struct {
        int32_t Requested, Version;
    } Cases[] = { { 5, 5 }, { 0, 1 }, { -3, 1 }, { 41, 40 } };
    for (const auto& C : Cases)
        EXPECT_EQ(EncodeQR(QStringLiteral("A1"), L::qelLow, C.Requested, true, -1).Version, C.Version) << C.Requested;
}

TEST(BarcodeQRTest, VersionFortyHoldsItsCapacityAndNotOneMore)
{
    // Version 40 at low level holds 2956 data codewords, or 23648 bits. 7089 digits make 2363
    // groups of 10 bits, and with 4 mode bits and 14 count bits that is 23630 + 18 = 23648, an
    // exact fit.
    const struct {
        QChar Fill;
        int32_t Capacity;
    } Cases[] = { { u'7', 7089 }, { u'Z', 4296 }, { u'z', 2953 } };
    for (const auto& C : Cases) {
        const QString Text(C.Capacity, C.Fill);
        EXPECT_EQ(EncodeQR(Text, L::qelLow, 1, false, 0).Version, 40) << C.Capacity;
        try {
            EncodeQR(Text + C.Fill, L::qelLow, 1, false, 0);
            ADD_FAILURE() << "no error beyond " << C.Capacity;
        } catch (const EQuarvelBarcodeError& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("The text is too long for a QR code at this error correction level"));
        }
    }
}

// Scores the finished symbol for each forced mask and expects the automatic choice to be the first
// minimum. The scores come from the builder's own Penalty, so this checks the selection and not
// the penalty rules.
TEST(BarcodeQRTest, AutomaticMaskIsTheLowestPenaltyAndTheLowerOfEqualOnes)
{
    int32_t Ties = 0;
    for (int32_t T = 0; T < 120; ++T) {
        const QString Text = QStringLiteral("tie %1").arg(T * 7919);
        std::array<int32_t, 8> Scores {};
        for (int32_t K = 0; K < 8; ++K) {
            const TQuarvelQRMatrix Forced = EncodeQR(Text, L::qelLow, 1, false, K);
            TQRBuilder B;
            B.Init(Forced.Version);
            B.Modules.assign(Forced.Modules.begin(), Forced.Modules.end());
            Scores[size_t(K)] = B.Penalty();
        }
        // min_element returns the first of equal minima, which is the lower mask number the
        // encoder must prefer.
        const auto Best = std::min_element(Scores.begin(), Scores.end());
        Ties += std::count(Scores.begin(), Scores.end(), *Best) > 1;
        EXPECT_EQ(EncodeQR(Text, L::qelLow, 1, false, -1).Mask, Best - Scores.begin()) << Text.toStdString();
    }
    // Without at least one tie among the texts, the rule for equal scores would pass untested.
    EXPECT_GT(Ties, 0) << "no text with two equally good masks was tried";
}

namespace {

// Prints, per JSON line [text, version, level, mask] on standard input, segno's matrix for that
// forced version, level and mask as one line of 0 and 1, row by row.
const char* const SegnoScript = R"(
import json, sys
try:
    import segno
except ImportError as e:
    print('python3 module missing: ' + e.name)
    sys.exit(77)
for line in sys.stdin:
    text, version, level, mask = json.loads(line)
    q = segno.make_qr(text, error=level, version=version, mask=mask, boost_error=False, encoding='utf-8')
    print(''.join(''.join(str(b) for b in row) for row in q.matrix))
)";

} // namespace

TEST(BarcodeQRTest, ForcedMasksMatchAnIndependentEncoderBitForBit)
{
    struct TCase {
        QString Text;
        int32_t Version;
        L Level;
        int32_t Mask;
    };
    // Every version at every level, each nearly full so that the data spans all blocks, in the
    // three modes and with each mask in turn.
    std::vector<TCase> Cases;
    for (int32_t V = 1; V <= 40; ++V)
        for (int32_t Lv = 0; Lv < 4; ++Lv) {
            const int32_t Bits = 8 * QRDataCodewords(V, L(Lv)) - 4;
            const int32_t Kind = (V + Lv) % 3;
            QString Text;
            // Only whole groups are filled: three digits in 10 bits, two alphanumeric characters
            // in 11, one byte in 8. Version 1 at low level is alphanumeric with 8 * 19 - 4 = 148
            // bits; (148 - 9) / 11 = 12 pairs, so 24 characters.
            if (Kind == 0)
                Text = QString(3 * ((Bits - QRCharCountBits(1, V)) / 10), u'0');
            else if (Kind == 1)
                Text = QString(2 * ((Bits - QRCharCountBits(2, V)) / 11), u'Q');
            else
                Text = QString((Bits - QRCharCountBits(4, V)) / 8, u'q');
            // Varies the characters without leaving the mode: digits stay within 0 to 9, and the
            // letters run from Q to Y or q to y. A run of one character could hide blocks placed
            // in the wrong order.
            for (qsizetype I = 0; I < Text.size(); ++I)
                Text[I] = QChar(char16_t(Text[I].unicode() + (Kind == 0 ? I * 7 % 10 : I * 5 % 9)));
            // Odd versions get masks 4 to 7 over the four levels and even versions 0 to 3, so two
            // neighbouring versions cover all eight.
            Cases.push_back({ Text, V, L(Lv), (V * 4 + Lv) % 8 });
        }
    QByteArray Input;
    // The letters follow the numeric order of the level enumeration, low to high. Compact JSON
    // keeps each case on one line, as the script reads line by line.
    for (const TCase& C : Cases)
        Input += QJsonDocument(QJsonArray { C.Text, C.Version, QString(QChar("lmqh"[int(C.Level)])), C.Mask })
                     .toJson(QJsonDocument::Compact)
            + '\n';
    const TOracleRun Segno = RunPythonOracle(QString::fromUtf8(SegnoScript), {}, Input);
    if (!Segno.Ran)
        GTEST_SKIP() << Segno.Missing.toStdString();
    const QList<QByteArray> Lines = Segno.Output.split('\n');
    // The output ends with a newline, so the split gives an extra empty entry. If the script
    // stopped early there are too few lines, and the test ends before indexing past them.
    ASSERT_GE(Lines.size(), qsizetype(Cases.size()));
    for (size_t I = 0; I < Cases.size(); ++I) {
        const TCase& C = Cases[I];
        // Boost is off here as in the script; a raised level would change the format bits and the
        // block layout.
        const TQuarvelQRMatrix M = EncodeQR(C.Text, C.Level, C.Version, false, C.Mask);
        ASSERT_EQ(M.Version, C.Version);
        QByteArray Ours;
        for (const bool Dark : M.Modules)
            Ours += Dark ? '1' : '0';
        EXPECT_EQ(Ours, Lines[qsizetype(I)]) << "version " << C.Version << " level " << int(C.Level);
    }
}
