// The linear encoders: Code 128's choice of code sets, EAN and UPC check digits, their messages and
// their module rows.

#include "BarcodeOracles.h"

#include "camera/Quarvel.BarcodeEncoder.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// The element widths of each 11-module symbol of a Code 128 symbol (the stop is 13 modules).
QStringList Code128Widths(const TQuarvelLinearCode& Code)
{
    QStringList Symbols;
    QString Current;
    int32_t InSymbol = 0;
    for (size_t I = 0; I < Code.Modules.size();) {
        size_t J = I;
        while (J < Code.Modules.size() && Code.Modules[J] == Code.Modules[I])
            ++J;
        Current += QString::number(J - I);
        InSymbol += int32_t(J - I);
        I = J;
        if (InSymbol == 11 && Code.Modules.size() - I != 2) {
            Symbols << Current;
            Current.clear();
            InSymbol = 0;
        }
    }
    Symbols << Current;
    return Symbols;
}

QString ModuleRow(const std::vector<bool>& Modules)
{
    QString Row;
    for (const bool M : Modules)
        Row += M ? u'1' : u'0';
    return Row;
}

QString Error(TQuarvelLinearCode (*Encoder)(const QString&), const QString& Text)
{
    try {
        Encoder(Text);
    } catch (const EQuarvelBarcodeError& E) {
        return E.Message();
    }
    return QString();
}

// The standard's width patterns of the symbols these cases name.
const QString StartA = QStringLiteral("211412"), StartB = QStringLiteral("211214"), StartC = QStringLiteral("211232");
const QString CodeC = QStringLiteral("113141"), Shift = QStringLiteral("411311"), Stop = QStringLiteral("2331112");
const QString Tab = QStringLiteral("142112"); // 73: a tab in set A

} // namespace

TEST(BarcodeLinearTest, Code128ChoosesItsCodeSets)
{
    const struct {
        QString Text;
        QStringList Symbols;
    } Cases[] = {
        // Two digits: Start C, one pair, the check symbol 14 and Stop.
        { QStringLiteral("12"), { StartC, "112232", "122231", Stop } },
        // Three digits: an odd run shorter than four stays in set B.
        { QStringLiteral("123"), { StartB, "123221", "223211", "221132", "132212", Stop } },
        { QStringLiteral("1234"), { StartC, "112232", "131123", "121241", Stop } },
        // The tab comes before any lower-case letter: Start A.
        { QStringLiteral("A\tB"), { StartA, "111323", Tab, "131123", "241211", Stop } },
        // Between lower-case letters the tab is shifted into set A.
        { QStringLiteral("a\tb"), { StartB, "121124", Shift, Tab, "121421", "311222", Stop } },
        // Five digits that end the text: the odd first one in set B, then Code C and two pairs.
        { QStringLiteral("A12345"), { StartB, "111323", "123221", CodeC, "312131", "113123", "111422", Stop } },
    };
    for (const auto& C : Cases) {
        const TQuarvelLinearCode Code = EncodeCode128(C.Text);
        EXPECT_EQ(Code128Widths(Code), C.Symbols) << C.Text.toStdString();
        EXPECT_EQ(Code.Modules.size(), size_t(11 * (C.Symbols.size() - 1) + 13));
        EXPECT_EQ(std::count(Code.Guards.begin(), Code.Guards.end(), true), 0);
        ASSERT_EQ(Code.TextParts.size(), 1u);
        EXPECT_EQ(Code.TextParts[0].Text, C.Text);
        EXPECT_EQ(Code.TextParts[0].EndModule, float(Code.Modules.size()));
        EXPECT_EQ(Code.LeftQuiet, 10);
        EXPECT_EQ(Code.RightQuiet, 10);
    }
    EXPECT_EQ(EncodeCode128(QStringLiteral("12")).Modules.size(), 46u);
    EXPECT_FALSE(EncodeCode128(QStringLiteral(" ")).IsEmpty());
}

TEST(BarcodeLinearTest, EncodersRefuseWhatTheyCannotEncode)
{
    const struct {
        TQuarvelLinearCode (*Encoder)(const QString&);
        QString Text;
        QString Message;
    } Cases[] = {
        { EncodeCode128, QString(), "Code 128 needs at least one character" },
        { EncodeCode128, QStringLiteral("caf\u00E9!"), "Code 128 cannot encode \"\u00E9\"" },
        // A character beyond the Basic Multilingual Plane is named whole, not by a lone surrogate.
        { EncodeCode128, QStringLiteral("a\U0001F600"), "Code 128 cannot encode \"\U0001F600\"" },
        { EncodeEAN13, QStringLiteral("590123 412345"), "EAN-13 takes digits only" },
        { EncodeEAN13, QStringLiteral("12AB"), "EAN-13 takes digits only" }, // digits are tested first
        { EncodeEAN13, QStringLiteral("   "), "EAN-13 takes 12 or 13 digits" },
        { EncodeEAN13, QStringLiteral("5901234123458"), "The EAN-13 check digit is wrong" },
        { EncodeEAN8, QStringLiteral("123456"), "EAN-8 takes 7 or 8 digits" },
        { EncodeEAN8, QStringLiteral("12345679"), "The EAN-8 check digit is wrong" },
        { EncodeUPCA, QStringLiteral("0360002914"), "UPC-A takes 11 or 12 digits" },
        { EncodeUPCA, QStringLiteral("03600029145x"), "UPC-A takes digits only" },
        { EncodeUPCA, QStringLiteral("036000291453"), "The UPC-A check digit is wrong" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Error(C.Encoder, C.Text), C.Message) << C.Text.toStdString();
}

TEST(BarcodeLinearTest, EANAndUPCAppendOrCheckTheirCheckDigit)
{
    const struct {
        TQuarvelLinearCode (*Encoder)(const QString&);
        QString Text;
        QString Full;
        size_t Modules;
        size_t Parts;
    } Cases[] = {
        { EncodeEAN13, QStringLiteral("590123412345"), "5901234123457", 95, 3 },
        { EncodeEAN13, QStringLiteral(" 4006381333931\t"), "4006381333931", 95, 3 }, // trimmed
        { EncodeEAN8, QStringLiteral("1234567"), "12345670", 67, 2 },
        { EncodeUPCA, QStringLiteral("03600029145"), "036000291452", 95, 4 },
    };
    for (const auto& C : Cases) {
        const TQuarvelLinearCode Code = C.Encoder(C.Text);
        EXPECT_EQ(Code.Text, C.Full);
        EXPECT_EQ(Code.Modules.size(), C.Modules);
        EXPECT_EQ(Code.TextParts.size(), C.Parts);
    }
    EXPECT_EQ(EANCheckDigit(QStringLiteral("400638133393")), 1);

    // UPC-A is EAN-13 with a leading 0, but its first and last digits are drawn long and its
    // check digit stands in the right quiet zone.
    const TQuarvelLinearCode UPC = EncodeUPCA(QStringLiteral("036000291452"));
    const TQuarvelLinearCode EAN = EncodeEAN13(QStringLiteral("0036000291452"));
    EXPECT_EQ(UPC.Modules, EAN.Modules);
    EXPECT_NE(UPC.Guards, EAN.Guards);
    EXPECT_EQ(std::count(EAN.Guards.begin(), EAN.Guards.end(), true), 6); // three guard patterns
    EXPECT_GT(std::count(UPC.Guards.begin(), UPC.Guards.end(), true), 6);
    for (size_t I = 10; I < 85; ++I)
        if (I < 45 || I >= 50)
            EXPECT_FALSE(UPC.Guards[I]) << I;
    EXPECT_EQ(UPC.TextParts.back().StartModule, 96);
    EXPECT_EQ(UPC.TextParts.back().Text, QStringLiteral("2"));
    EXPECT_EQ(UPC.LeftQuiet, 9);
    EXPECT_EQ(EAN.LeftQuiet, 11);
    EXPECT_EQ(EAN.RightQuiet, 7);
    EXPECT_EQ(EAN.TextParts[0].StartModule, -9);
}

TEST(BarcodeLinearTest, ModuleRowsMatchAnIndependentEncoder)
{
    const QStringList EAN = { "590123412345", "400638133393", "978030640615", "1234567", "9638507" };
    const QStringList UPC = { "03600029145", "12345678901" };
    // zint --dump writes each row as hexadecimal digits of four modules, in pairs.
    auto Rows = [](const QByteArray& Dump, qsizetype Modules) {
        QStringList Result;
        for (const QByteArray& Line : Dump.split('\n')) {
            if (Line.trimmed().isEmpty())
                continue;
            QString Row;
            for (const char C : Line)
                if (C != ' ')
                    Row += QStringLiteral("%1").arg(QString::number(QByteArray(1, C).toInt(nullptr, 16), 2), 4, u'0');
            Result << Row.left(Modules);
        }
        return Result;
    };
    const TOracleRun ZintEAN = RunOracle(
        QStringLiteral("zint"), { "--dump", "-b", "13", "--batch", "-i", "-" }, EAN.join(u'\n').toUtf8() + '\n');
    const TOracleRun ZintUPC = RunOracle(
        QStringLiteral("zint"), { "--dump", "-b", "34", "--batch", "-i", "-" }, UPC.join(u'\n').toUtf8() + '\n');
    if (!ZintEAN.Ran || !ZintUPC.Ran)
        GTEST_SKIP() << ZintEAN.Missing.toStdString() << ZintUPC.Missing.toStdString();
    const QStringList EANRows = Rows(ZintEAN.Output, 95);
    const QStringList UPCRows = Rows(ZintUPC.Output, 95);
    ASSERT_EQ(EANRows.size(), EAN.size());
    ASSERT_EQ(UPCRows.size(), UPC.size());
    for (qsizetype I = 0; I < EAN.size(); ++I) {
        const TQuarvelLinearCode Code = EAN[I].size() == 12 ? EncodeEAN13(EAN[I]) : EncodeEAN8(EAN[I]);
        EXPECT_EQ(ModuleRow(Code.Modules), EANRows[I].left(qsizetype(Code.Modules.size()))) << EAN[I].toStdString();
    }
    for (qsizetype I = 0; I < UPC.size(); ++I)
        EXPECT_EQ(ModuleRow(EncodeUPCA(UPC[I]).Modules), UPCRows[I]) << UPC[I].toStdString();
}
