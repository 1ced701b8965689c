// The QR pass: symbols from the encoder read back at every level and across versions, turned,
// slanted and mirrored; format and version information under bit errors; error correction up to
// its limit and beyond; and the bit-stream parser on hand-built streams of every mode.

#include "BarcodeDecoderSupport.h"

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

using TLevel = TQuarvelQRErrorLevel;

TQuarvelBarcodeResult DecodeQRImage(const QImage& Image)
{
    return DecodeLuminance(LuminanceOf(Image), { bfQRCode }, false);
}

TEST(BarcodeDecoderQR, ReadsEncodedSymbolsOfEveryLevelAndManyVersions)
{
    const struct {
        QString Text;
        TLevel Level;
        int32_t MinVersion;
    } Cases[] = {
        { QStringLiteral("01234567"), TLevel::qelLow, 1 }, // numeric, version 1: no alignment pattern
        { QStringLiteral("HELLO WORLD"), TLevel::qelMedium, 2 }, // alphanumeric, one alignment pattern
        { QStringLiteral("Grüße aus Köln"), TLevel::qelQuartile, 5 }, // UTF-8 bytes, two blocks
        { QStringLiteral("https://quarvel.example/item?id=42"), TLevel::qelHigh, 7 }, // version information
        { QString(300, u'x'), TLevel::qelMedium, 15 }, // two block groups
        { QString(1200, u'7'), TLevel::qelLow, 25 },
    };
    for (const auto& C : Cases) {
        const TQuarvelQRMatrix Matrix = EncodeQR(C.Text, C.Level, C.MinVersion);
        const TQuarvelBarcodeResult R = DecodeQRImage(QRImage(Matrix, 4));
        ASSERT_TRUE(R.Found) << "version " << Matrix.Version;
        EXPECT_EQ(R.Text, C.Text);
        EXPECT_EQ(R.QRVersion, Matrix.Version);
        EXPECT_EQ(R.QRErrorLevel, Matrix.ErrorLevel);
        EXPECT_EQ(R.Format, bfQRCode);
        EXPECT_FALSE(R.GS1);
    }
}
} // namespace

namespace {

// The image position of a point of the source picture after QImage::transformed with T.
QPointF MappedPoint(const QImage& Source, const QTransform& T, QPointF P)
{
    return QImage::trueMatrix(T, Source.width(), Source.height()).map(P);
}

TEST(BarcodeDecoderQR, ReadsTurnedSlantedAndMirroredSymbolsWithTheirOuterCorners)
{
    const TQuarvelQRMatrix Matrix = EncodeQR(QStringLiteral("QUARVEL GEOMETRY 0123456789"), TLevel::qelMedium, 3);
    const int32_t Scale = 5, Quiet = 4;
    const QImage Source = QRImage(Matrix, Scale, Quiet);
    const double Near = Quiet * Scale, Far = (Quiet + Matrix.Size) * Scale;
    // Corners in symbol order: at the top-left pattern, along the top-right one, opposite, along
    // the bottom-left one.
    const QPointF Outer[4] = { { Near, Near }, { Far, Near }, { Far, Far }, { Near, Far } };
    const struct {
        const char* Name;
        QTransform T;
        bool Mirrored = false;
    } Cases[] = {
        { "upright", QTransform() },
        { "turned 30 degrees", QTransform().rotate(30) },
        { "quarter turn", QTransform().rotate(90) },
        { "turned 200 degrees", QTransform().rotate(200) },
        { "slanted", Keystone(Source, 0.12) },
        { "slanted and turned", Keystone(Source, 0.05) * QTransform().rotate(-50) },
        { "mirrored", QTransform(-1, 0, 0, 1, 0, 0), true },
        { "mirrored and turned", QTransform(1, 0, 0, -1, 0, 0) * QTransform().rotate(70), true },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TQuarvelBarcodeResult R = DecodeQRImage(Transformed(Source, C.T));
        ASSERT_TRUE(R.Found);
        EXPECT_EQ(R.Text, QStringLiteral("QUARVEL GEOMETRY 0123456789"));
        // A mirrored symbol is sampled with the transform its patterns give, so the corners along
        // the top-right and bottom-left patterns trade places.
        for (int32_t I = 0; I < 4; ++I) {
            const QPointF Expected = MappedPoint(Source, C.T, Outer[C.Mirrored ? (4 - I) % 4 : I]);
            EXPECT_NEAR(R.Corners[size_t(I)].X, Expected.x(), 3.0) << "corner " << I;
            EXPECT_NEAR(R.Corners[size_t(I)].Y, Expected.y(), 3.0) << "corner " << I;
        }
    }
}

std::vector<uint8_t> GridOf(const TQuarvelQRMatrix& Matrix)
{
    return std::vector<uint8_t>(Matrix.Modules.begin(), Matrix.Modules.end());
}

void Flip(std::vector<uint8_t>& Grid, int32_t D, int32_t X, int32_t Y)
{
    Grid[size_t(X) + size_t(Y) * size_t(D)] ^= 1;
}

TEST(BarcodeDecoderQR, FormatInformationToleratesThreeWrongBitsInACopy)
{
    const TQuarvelQRMatrix Matrix = EncodeQR(QStringLiteral("FORMAT"), TLevel::qelQuartile, 1, false);
    const int32_t D = Matrix.Size;
    TQuarvelBarcodeResult R;

    std::vector<uint8_t> Grid = GridOf(Matrix);
    // Three wrong bits in the copy beside the top-left pattern, the other copy clean.
    Flip(Grid, D, 0, 8);
    Flip(Grid, D, 8, 8);
    Flip(Grid, D, 8, 0);
    ASSERT_TRUE(DecodeQRModules(Grid, D, R));
    EXPECT_EQ(R.Text, QStringLiteral("FORMAT"));
    EXPECT_EQ(R.QRErrorLevel, TLevel::qelQuartile);

    // Four wrong bits in both copies.
    Grid = GridOf(Matrix);
    for (const auto& [X, Y] : { std::pair { 0, 8 }, { 2, 8 }, { 8, 7 }, { 8, 2 } })
        Flip(Grid, D, X, Y);
    for (const auto& [X, Y] : { std::pair { 8, D - 1 }, { 8, D - 3 }, { D - 8, 8 }, { D - 2, 8 } })
        Flip(Grid, D, X, Y);
    EXPECT_FALSE(DecodeQRModules(Grid, D, R));
    EXPECT_FALSE(R.Found);
}

TEST(BarcodeDecoderQR, VersionInformationMustNameTheGridSize)
{
    const TQuarvelQRMatrix Matrix = EncodeQR(QStringLiteral("VERSION SEVEN"), TLevel::qelLow, 7);
    ASSERT_EQ(Matrix.Version, 7);
    const int32_t D = Matrix.Size;
    TQuarvelBarcodeResult R;
    std::vector<uint8_t> Grid = GridOf(Matrix);
    ASSERT_TRUE(DecodeQRModules(Grid, D, R));

    // Both copies rewritten to name version 9.
    const int32_t Bits = QRVersionBits(9);
    int32_t Bit = 17;
    for (int32_t I = 5; I >= 0; --I)
        for (int32_t J = D - 9; J >= D - 11; --J, --Bit) {
            const uint8_t Dark = (Bits >> Bit) & 1;
            Grid[size_t(J) + size_t(I) * size_t(D)] = Dark;
            Grid[size_t(I) + size_t(J) * size_t(D)] = Dark;
        }
    EXPECT_FALSE(DecodeQRModules(Grid, D, R));
}

// Which codeword each data module carries, in the symbol's placement order.
std::vector<std::pair<int32_t, int32_t>> CodewordModules(int32_t Version, int32_t Codeword)
{
    const int32_t D = 4 * Version + 17;
    const std::vector<bool> Function = QRFunctionMask(Version);
    std::vector<std::pair<int32_t, int32_t>> Result;
    int32_t Bit = 0;
    bool Upwards = true;
    for (int32_t J = D - 1; J >= 1; J -= 2, Upwards = !Upwards) {
        if (J == 6)
            J = 5;
        for (int32_t Step = 0; Step < D; ++Step)
            for (int32_t Column = J; Column >= J - 1; --Column) {
                const int32_t Row = Upwards ? D - 1 - Step : Step;
                if (Function[size_t(Column) + size_t(Row) * size_t(D)])
                    continue;
                if (Bit / 8 == Codeword)
                    Result.push_back({ Column, Row });
                ++Bit;
            }
    }
    return Result;
}

TEST(BarcodeDecoderQR, EachBlockCorrectsUpToHalfItsCheckSymbols)
{
    // Version 5 at Q: four blocks of 18 check symbols, so each corrects 9 wrong bytes. The first
    // bytes of the interleaved stream go to the blocks in turn; codeword 4k is block 0's k-th byte.
    const TQuarvelQRMatrix Matrix = EncodeQR(QStringLiteral("BLOCKS OF FOUR"), TLevel::qelQuartile, 5, false);
    ASSERT_EQ(Matrix.Version, 5);
    ASSERT_EQ(Matrix.ErrorLevel, TLevel::qelQuartile);
    const int32_t D = Matrix.Size;
    for (const auto& [Wrong, Decodes] : { std::pair { 9, true }, { 10, false } }) {
        std::vector<uint8_t> Grid = GridOf(Matrix);
        for (int32_t K = 0; K < Wrong; ++K)
            for (const auto& [X, Y] : CodewordModules(Matrix.Version, 4 * K))
                Flip(Grid, D, X, Y);
        // The other three blocks carry two wrong bytes each.
        for (const int32_t Codeword : { 1, 5, 2, 6, 3, 7 })
            for (const auto& [X, Y] : CodewordModules(Matrix.Version, Codeword))
                Flip(Grid, D, X, Y);
        TQuarvelBarcodeResult R;
        EXPECT_EQ(DecodeQRModules(Grid, D, R), Decodes) << Wrong << " wrong bytes";
        if (Decodes)
            EXPECT_EQ(R.Text, QStringLiteral("BLOCKS OF FOUR"));
    }
}

TEST(BarcodeDecoderQR, ReedSolomonCorrectsErrorsAndRefusesTooMany)
{
    const int32_t T = 16;
    std::vector<uint8_t> Block(40);
    for (size_t I = 0; I < 24; ++I)
        Block[I] = uint8_t(I * 37 + 11);
    const std::vector<uint8_t> Check = RSRemainder(Block, RSDivisor(T), 0, 24);
    std::copy(Check.begin(), Check.end(), Block.begin() + 24);
    const std::vector<uint8_t> Clean = Block;
    for (const int32_t Wrong : { 0, 1, 5, T / 2 }) {
        std::vector<uint8_t> B = Clean;
        for (int32_t K = 0; K < Wrong; ++K)
            B[size_t(K * 4 + 1)] ^= uint8_t(0x5A + K);
        EXPECT_TRUE(RSCorrect(B.data(), 40, T)) << Wrong;
        EXPECT_EQ(B, Clean) << Wrong;
    }
    std::vector<uint8_t> B = Clean;
    for (int32_t K = 0; K <= T / 2; ++K)
        B[size_t(K * 4 + 1)] ^= uint8_t(0x5A + K);
    EXPECT_FALSE(RSCorrect(B.data(), 40, T));
}

// ---------------------------------------------------------------- hand-built bit streams

struct TStream {
    std::vector<uint8_t> Bits;

    TStream& Add(uint32_t Value, int32_t Length)
    {
        for (int32_t I = Length - 1; I >= 0; --I)
            Bits.push_back((Value >> I) & 1);
        return *this;
    }
    TStream& AddBytes(const QByteArray& Bytes)
    {
        for (const char C : Bytes)
            Add(uint8_t(C), 8);
        return *this;
    }
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> Result((Bits.size() + 7) / 8);
        for (size_t I = 0; I < Bits.size(); ++I)
            Result[I / 8] |= uint8_t(Bits[I] << (7 - I % 8));
        return Result;
    }
};

bool Parse(const TStream& S, TQRStreamContent& C, int32_t Version = 1)
{
    const std::vector<uint8_t> Bytes = S.Bytes();
    return DecodeQRBitstream(Bytes.data(), int32_t(Bytes.size()), Version, C);
}

TEST(BarcodeDecoderQR, ParsesEveryModeOfHandBuiltStreams)
{
    TQRStreamContent C;
    // Kanji: the standard's own examples, 点 (0x935F) and 茗 (0xE4AA).
    ASSERT_TRUE(Parse(TStream().Add(8, 4).Add(2, 8).Add(0xD9F, 13).Add(0x1AAA, 13).Add(0, 4), C));
    EXPECT_EQ(C.Text, QStringLiteral("点茗"));

    // Hanzi of GB 2312 (subset 1): 啊 (0xB0A1) and 。 (0xA1A3); another subset is read and dropped.
    ASSERT_TRUE(Parse(TStream().Add(13, 4).Add(1, 4).Add(2, 8).Add(960, 13).Add(2, 13).Add(0, 4), C));
    EXPECT_EQ(C.Text, QStringLiteral("啊。"));
    ASSERT_TRUE(Parse(TStream().Add(13, 4).Add(2, 4).Add(1, 8).Add(960, 13).Add(1, 4).Add(1, 10).Add(5, 4), C));
    EXPECT_EQ(C.Text, QStringLiteral("5"));

    // FNC1 in first position: in alphanumeric segments % is the group separator and %% a percent sign.
    ASSERT_TRUE(Parse(
        TStream().Add(5, 4).Add(2, 4).Add(6, 9).Add(10 * 45 + 38, 11).Add(11 * 45 + 38, 11).Add(38 * 45 + 12, 11), C));
    EXPECT_EQ(C.Text,
        QStringLiteral("A\x1D"
                       "B%C"));
    EXPECT_TRUE(C.GS1);
    // FNC1 in second position skips its application indicator.
    ASSERT_TRUE(Parse(TStream().Add(9, 4).Add(37, 8).Add(1, 4).Add(1, 10).Add(7, 4), C));
    EXPECT_EQ(C.Text, QStringLiteral("7"));
    EXPECT_TRUE(C.GS1);

    // Structured append: the sequence header is skipped; byte segments' bytes are kept raw.
    ASSERT_TRUE(Parse(TStream().Add(3, 4).Add(0x1234, 16).Add(4, 4).Add(2, 8).AddBytes("ok").Add(0, 4), C));
    EXPECT_EQ(C.Text, QStringLiteral("ok"));
    EXPECT_EQ(C.RawBytes, QByteArray("ok"));
    EXPECT_FALSE(C.GS1);

    // Numeric with its 2-digit and 1-digit tails; the stream may end in 1 to 3 spare bits.
    ASSERT_TRUE(
        Parse(TStream().Add(1, 4).Add(5, 10).Add(123, 10).Add(45, 7).Add(1, 4).Add(1, 10).Add(9, 4).Add(0, 3), C));
    EXPECT_EQ(C.Text, QStringLiteral("123459"));
}

TEST(BarcodeDecoderQR, RefusesMalformedStreams)
{
    const struct {
        const char* Name;
        TStream S;
    } Cases[] = {
        { "mode 6", TStream().Add(1, 4).Add(1, 10).Add(3, 4).Add(6, 4).Add(0, 4) },
        { "unknown mode 15", TStream().Add(15, 4).Add(0, 12) },
        { "count past the end", TStream().Add(4, 4).Add(3, 8).AddBytes("ab") },
        { "numeric triple of 1000 and more", TStream().Add(1, 4).Add(3, 10).Add(1000, 10) },
        { "alphanumeric pair of 2025", TStream().Add(2, 4).Add(2, 9).Add(2025, 11) },
        { "alphanumeric single of 45", TStream().Add(2, 4).Add(1, 9).Add(45, 6) },
        { "ECI designator of four bytes", TStream().Add(7, 4).Add(0xE0, 8).Add(0, 24) },
        { "cut Kanji", TStream().Add(8, 4).Add(2, 8).Add(0xD9F, 13) },
    };
    for (const auto& C : Cases) {
        TQRStreamContent Content;
        EXPECT_FALSE(Parse(C.S, Content)) << C.Name;
    }
}

TEST(BarcodeDecoderQR, ByteSegmentsFollowTheirECI)
{
    const struct {
        QByteArray Bytes;
        int32_t ECI;
        QString Text;
    } Cases[] = {
        { "\xC3\xA9t\xC3\xA9", -1, QStringLiteral("été") }, // valid UTF-8 without ECI
        { "\xE9", -1, QStringLiteral("é") }, // not UTF-8: ISO-8859-1
        { "\xE9", 3, QStringLiteral("é") }, { "\x93\x5F", 20, QStringLiteral("点") }, // Shift JIS
        { "\x80", 27, QStringLiteral("\x80") }, // not US-ASCII: refused, read as ISO-8859-1
        { "\xC3\xA9", 26, QStringLiteral("é") }, // UTF-8 by its own designator
        { QByteArray("\x00\x41\x00", 3), 25, QString::fromLatin1("\x00\x41\x00", 3) }, // odd UTF-16: ISO-8859-1
    };
    for (const auto& C : Cases)
        EXPECT_EQ(BytesToText(C.Bytes, C.ECI), C.Text) << C.ECI;

    // The designator of two bytes, then a byte segment.
    TQRStreamContent Content;
    ASSERT_TRUE(Parse(TStream().Add(7, 4).Add(0x80, 8).Add(20, 8).Add(4, 4).Add(2, 8).AddBytes("\x93\x5F"), Content));
    EXPECT_EQ(Content.Text, QStringLiteral("点"));
    EXPECT_EQ(Content.RawBytes, QByteArray("\x93\x5F"));
}

// Fault: IsValidUTF8 lets overlong three- and four-byte forms and encoded surrogates through, and
// the bytes then went to a lenient UTF-8 reader, so a symbol could bring the character an overlong
// form spells, or a lone surrogate, into Text. Each such sequence is now one U+FFFD.
TEST(BarcodeDecoderQR, OverlongFormsAndSurrogatesBecomeReplacementCharacters)
{
    const struct {
        QByteArray Bytes;
        QString Text;
    } Cases[] = {
        { "a\xE0\x80\xAF"
          "b",
            QStringLiteral("a\uFFFDb") }, // '/' spelt in three bytes
        { "\xF0\x80\x81\x81", QStringLiteral("\uFFFD") }, // 'A' spelt in four bytes
        { "\xED\xA0\x80z", QStringLiteral("\uFFFDz") }, // a lone high surrogate
        { "\xED\xBF\xBF", QStringLiteral("\uFFFD") }, // a lone low surrogate
        { "\xF4\x90\x80\x80", QStringLiteral("\uFFFD") }, // beyond U+10FFFF
        { "\xF0\x9F\x98\x80", QStringLiteral("😀") }, // a proper four-byte form stays
    };
    for (const auto& C : Cases) {
        EXPECT_TRUE(IsValidUTF8(C.Bytes)) << C.Bytes.toHex().constData(); // the check stays as it is
        EXPECT_EQ(BytesToText(C.Bytes, -1), C.Text) << C.Bytes.toHex().constData();
    }
    EXPECT_FALSE(IsValidUTF8("\xC0\x80"));
    EXPECT_FALSE(IsValidUTF8("\xE2\x82"));
    EXPECT_FALSE(IsValidUTF8("\xF5\x80\x80\x80"));
}

} // namespace
