// The LED sign's dot font and the message columns it builds from a text.

#include "dataviews/Quarvel.LEDMatrix.Font.h"
#include "dataviews/Quarvel.LEDMatrix.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

QByteArray Bytes(std::initializer_list<uint8_t> Values)
{
    QByteArray Result;
    for (uint8_t V : Values)
        Result.append(char(V));
    return Result;
}

QByteArray GlyphBytes(char16_t Ch)
{
    TLEDGlyph Glyph {};
    if (!LookupLEDGlyph(Ch, Glyph))
        return {};
    return QByteArray(reinterpret_cast<const char*>(Glyph.data()), 5);
}

} // namespace

TEST(LEDMatrixFontTest, GlyphsMatchTheirTableByteForByte)
{
    const struct {
        char16_t Code;
        std::initializer_list<uint8_t> Columns;
    } Cases[] = {
        { 32, { 0x00, 0x00, 0x00, 0x00, 0x00 } }, // space
        { 33, { 0x00, 0x00, 0x5F, 0x00, 0x00 } }, // !
        { 34, { 0x00, 0x07, 0x00, 0x07, 0x00 } }, // double quote
        { 39, { 0x00, 0x00, 0x07, 0x00, 0x00 } }, // apostrophe
        { 45, { 0x08, 0x08, 0x08, 0x08, 0x08 } }, // -
        { 48, { 0x3E, 0x51, 0x49, 0x45, 0x3E } }, // 0
        { 49, { 0x00, 0x42, 0x7F, 0x40, 0x00 } }, // 1
        { 63, { 0x02, 0x01, 0x51, 0x09, 0x06 } }, // ?
        { 65, { 0x7E, 0x11, 0x11, 0x11, 0x7E } }, // A
        { 72, { 0x7F, 0x08, 0x08, 0x08, 0x7F } }, // H
        { 97, { 0x20, 0x54, 0x54, 0x54, 0x78 } }, // a
        { 105, { 0x00, 0x44, 0x7D, 0x40, 0x00 } }, // i
        { 126, { 0x08, 0x04, 0x08, 0x10, 0x08 } }, // ~
        { 0x00A0, { 0x00, 0x00, 0x00, 0x00, 0x00 } }, // no-break space
        { 0x00A3, { 0x48, 0x7E, 0x49, 0x41, 0x42 } }, // pound sign
        { 0x00B0, { 0x00, 0x06, 0x09, 0x09, 0x06 } }, // degree sign
        { 0x2013, { 0x08, 0x08, 0x08, 0x08, 0x08 } }, // en dash
        { 0x2014, { 0x08, 0x08, 0x08, 0x08, 0x08 } }, // em dash
        { 0x2018, { 0x00, 0x00, 0x07, 0x00, 0x00 } }, // single quotes
        { 0x2019, { 0x00, 0x00, 0x07, 0x00, 0x00 } }, { 0x201C, { 0x00, 0x07, 0x00, 0x07, 0x00 } }, // double quotes
        { 0x201D, { 0x00, 0x07, 0x00, 0x07, 0x00 } }, { 0x20AC, { 0x14, 0x3E, 0x55, 0x55, 0x41 } }, // euro sign
        { 0x2190, { 0x08, 0x1C, 0x2A, 0x08, 0x08 } }, // arrows: left, up, right, down
        { 0x2191, { 0x04, 0x02, 0x7F, 0x02, 0x04 } }, { 0x2192, { 0x08, 0x08, 0x2A, 0x1C, 0x08 } },
        { 0x2193, { 0x10, 0x20, 0x7F, 0x20, 0x10 } }, { 0x2588, { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F } }, // full block
        { 0x2665, { 0x0C, 0x1E, 0x3C, 0x1E, 0x0C } }, // heart
    };
    for (const auto& C : Cases)
        EXPECT_EQ(GlyphBytes(C.Code), Bytes(C.Columns)) << "code " << int(C.Code);
}

TEST(LEDMatrixFontTest, EveryAsciiGlyphFitsSevenRowsAndOnlyTheSpacesAreBlank)
{
    for (char16_t Ch = 32; Ch <= 126; ++Ch) {
        const QByteArray G = GlyphBytes(Ch);
        ASSERT_EQ(G.size(), 5) << int(Ch);
        bool Lit = false;
        for (char B : G) {
            EXPECT_EQ(uint8_t(B) & 0x80, 0) << int(Ch);
            Lit = Lit || B != 0;
        }
        EXPECT_EQ(Lit, Ch != u' ') << int(Ch);
    }
}

TEST(LEDMatrixFontTest, HasGlyphOnlyForTheFontsCodes)
{
    const struct {
        char16_t Ch;
        bool Has;
    } Cases[] = {
        { 31, false }, // below the ASCII range
        { 32, true }, // its first code
        { 126, true }, // its last code
        { 127, false }, // delete
        { 0x00E9, false }, // e with acute: no accented letters
        { 0x20AC, true }, // euro sign
        { 0xD83D, false }, // a lone high surrogate
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelLEDMatrix::HasGlyph(QChar(C.Ch)), C.Has) << int(C.Ch);
}

TEST(LEDMatrixFontTest, ColumnsOfTexts)
{
    const QByteArray H = GlyphBytes(u'H'), I = GlyphBytes(u'i'), Q = GlyphBytes(u'?');
    const QByteArray ProportionalI = I.mid(1, 3);
    const QByteArray Gap(1, '\0');
    const struct {
        const char16_t* Text;
        bool Proportional;
        int32_t Spacing;
        QByteArray Columns;
    } Cases[] = {
        // Proportional "Hi": H is full width, i trimmed to its three lit columns.
        { u"Hi", true, 1, Bytes({ 0x7F, 0x08, 0x08, 0x08, 0x7F, 0x00, 0x44, 0x7D, 0x40 }) },
        { u"Hi", false, 1, H + Gap + I }, // fixed: full glyphs, one gap
        { u"Hi", true, 0, H + ProportionalI }, // no spacing joins the glyphs
        { u" ", true, 1, QByteArray(3, '\0') }, // a lone space is 3 columns
        { u"H H", true, 1, H + QByteArray(5, '\0') + H }, // spacing on both sides of a space
        { u"i\ni", true, 1, ProportionalI + QByteArray(5, '\0') + ProportionalI }, // line feed as space
        { u"i\ti\r", true, 1, ProportionalI + QByteArray(5, '\0') + ProportionalI + QByteArray(4, '\0') },
        { u"\U0001F600", true, 1, Q.mid(0, 5) }, // an emoji is one "?"
        { u"i\U0001F600i", false, 2, I + QByteArray(2, '\0') + Q + QByteArray(2, '\0') + I },
        { u"\u00E9", false, 1, Q }, // no glyph: "?"
        { u"", true, 1, QByteArray() }, // nothing at all
    };
    for (const auto& C : Cases)
        EXPECT_EQ(BuildLEDColumnBytes(QString::fromUtf16(C.Text), C.Proportional, C.Spacing), C.Columns)
            << QString::fromUtf16(C.Text).toStdString() << " proportional " << C.Proportional;
}

namespace {

// Every glyph of the font drawn as dots, 16 a row, codes 32 to 126 then the extra code points:
// the sheet kept beside the tests, for review.
QImage RenderGlyphSheet()
{
    QList<char16_t> Codes;
    for (char16_t Ch = 32; Ch <= 126; ++Ch)
        Codes.append(Ch);
    for (char16_t Ch : { 0x00A0, 0x00A3, 0x00B0, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x20AC, 0x2190, 0x2191,
             0x2192, 0x2193, 0x2588, 0x2665 })
        Codes.append(Ch);
    constexpr int32_t Dot = 4, CellW = 7, CellH = 9, PerRow = 16;
    const int32_t Rows = int32_t((Codes.size() + PerRow - 1) / PerRow);
    QImage Sheet(PerRow * CellW * Dot, Rows * CellH * Dot, QImage::Format_RGB32);
    Sheet.fill(0xFF141414);
    for (qsizetype N = 0; N < Codes.size(); ++N) {
        TLEDGlyph Glyph {};
        LookupLEDGlyph(Codes[N], Glyph);
        const int32_t X0 = int32_t(N % PerRow) * CellW + 1, Y0 = int32_t(N / PerRow) * CellH + 1;
        for (int32_t A = 0; A < 5; ++A)
            for (int32_t K = 0; K < 7; ++K) {
                const QRgb C = (Glyph[A] >> K) & 1 ? 0xFFFF3B1F : 0xFF3A1F1A;
                for (int32_t Y = 0; Y < Dot - 1; ++Y)
                    for (int32_t X = 0; X < Dot - 1; ++X)
                        Sheet.setPixel((X0 + A) * Dot + X, (Y0 + K) * Dot + Y, C);
            }
    }
    return Sheet;
}

} // namespace

TEST(LEDMatrixFontTest, GlyphSheetKeptWithTheTestsShowsTheFont)
{
    const QString Path = QStringLiteral(QUARVEL_DATAVIEWS_TEST_DATA "/led-glyphs.png");
    const QImage Sheet = RenderGlyphSheet();
    if (qEnvironmentVariableIsSet("QUARVEL_UPDATE_TEST_DATA"))
        ASSERT_TRUE(Sheet.save(Path));
    const QImage Kept(Path);
    ASSERT_FALSE(Kept.isNull()) << "the glyph sheet is missing: run with QUARVEL_UPDATE_TEST_DATA set";
    EXPECT_EQ(Kept.convertToFormat(QImage::Format_RGB32), Sheet);
}
