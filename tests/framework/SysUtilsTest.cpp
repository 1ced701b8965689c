#include "framework/SysUtils.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <QVariantList>

#include <cmath>
#include <limits>

using namespace fw;

namespace {

// Pins the process-wide settings to United States English for the test and restores them after,
// so that a machine's own locale never shows through.
class SysUtilsFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings();
        SetFormatSettings(TFormatSettings());
    }
    void TearDown() override { SetFormatSettings(FSaved); }

    static TFormatSettings CommaDecimal()
    {
        TFormatSettings S;
        S.DecimalSeparator = u',';
        S.ThousandSeparator = u'.';
        return S;
    }

private:
    TFormatSettings FSaved;
};

} // namespace

TEST(SysUtilsMath, RoundTiesGoToEven)
{
    const struct {
        double Value;
        int64_t Expected;
    } Cases[] = {
        { 0.5, 0 }, // tie: even neighbour below
        { 1.5, 2 }, // tie: even neighbour above
        { 2.5, 2 }, // not 3, unlike C's round()
        { -0.5, 0 }, // negative tie to zero
        { -1.5, -2 }, //
        { -2.5, -2 }, //
        { 2.4999999, 2 }, // just below a tie
        { 2.5000001, 3 }, // just above a tie
        { 1e300, INT64_MAX }, // out of range saturates rather than misbehaving
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Round(C.Value), C.Expected) << C.Value;
}

TEST(SysUtilsMath, RoundToAndTruncation)
{
    EXPECT_DOUBLE_EQ(RoundTo(1.235, -2), 1.24);
    EXPECT_DOUBLE_EQ(RoundTo(0.125, -2), 0.12); // exact tie: even
    EXPECT_DOUBLE_EQ(RoundTo(0.375, -2), 0.38); // exact tie: even
    EXPECT_DOUBLE_EQ(RoundTo(-0.125, -2), -0.12);
    EXPECT_DOUBLE_EQ(RoundTo(2500, 3), 2000);
    EXPECT_DOUBLE_EQ(RoundTo(3500, 3), 4000);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(0.125), 0.13); // ties away from zero
    EXPECT_DOUBLE_EQ(SimpleRoundTo(-0.125), -0.13);

    EXPECT_EQ(Trunc(-1.7), -1);
    EXPECT_EQ(Floor(-1.2), -2);
    EXPECT_EQ(Ceil(-1.7), -1);
    EXPECT_EQ(Ceil(1.2), 2);
    EXPECT_DOUBLE_EQ(Frac(-1.25), -0.25);
    EXPECT_EQ(Sign(-0.1), -1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(EnsureRange(15, 0, 10), 10);
    EXPECT_DOUBLE_EQ(EnsureRange(-0.5, 0.0, 1.0), 0.0);
    EXPECT_TRUE(InRange(10, 0, 10));
    EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(90)), 90);
}

TEST(SysUtilsMath, SameValueDefaultEpsilon)
{
    EXPECT_TRUE(SameValue(0.0, 1e-12)); // absolute floor of the resolution
    EXPECT_FALSE(SameValue(0.0, 2e-12)); //
    EXPECT_TRUE(SameValue(1e6, 1e6 + 5e-7)); // relative: 1e6 * 1e-12 = 1e-6
    EXPECT_FALSE(SameValue(1.0, 1.0 + 5e-12)); //
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_TRUE(SameValue(1.0, 1.05, 0.1)); // explicit epsilon
    EXPECT_TRUE(SameValue(1.0f, 1.00005f)); // singles use 1e-4
    EXPECT_FALSE(SameValue(1.0f, 1.0002f));
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(1e-11));
}

TEST(SysUtilsStrings, TrimCutsControlCharacters)
{
    EXPECT_EQ(Trim(QStringLiteral("\t\r\n x y \x01\x1f")), QStringLiteral("x y"));
    EXPECT_EQ(TrimLeft(QStringLiteral("\x02 a ")), QStringLiteral("a "));
    EXPECT_EQ(TrimRight(QStringLiteral(" a \x7f")), QStringLiteral(" a \x7f")); // DEL is above U+0020
    EXPECT_EQ(Trim(QString(QChar(0x00A0)) + u'a'), QString(QChar(0x00A0)) + u'a'); // no-break space stays
    EXPECT_EQ(Trim(QStringLiteral(" \t ")), QString());
}

TEST(SysUtilsStrings, CaseRoutines)
{
    const QString Mixed = QStringLiteral("\u00C4Bc");
    EXPECT_EQ(LowerCase(Mixed), QStringLiteral("\u00C4bc")); // ASCII only: the umlaut stays
    EXPECT_EQ(AnsiLowerCase(Mixed), QStringLiteral("\u00E4bc"));
    EXPECT_EQ(UpperCase(QStringLiteral("\u00E4bc")), QStringLiteral("\u00E4BC"));
    EXPECT_TRUE(SameText(QStringLiteral("Hello"), QStringLiteral("hELLO")));
    EXPECT_FALSE(SameText(QStringLiteral("\u00E4"), QStringLiteral("\u00C4")));
    EXPECT_TRUE(AnsiSameText(QStringLiteral("\u00E4"), QStringLiteral("\u00C4")));
    EXPECT_GT(CompareText(QStringLiteral("_"), QStringLiteral("a")), 0); // letters fold to upper case
    EXPECT_TRUE(StartsText(QStringLiteral("HE"), QStringLiteral("hello")));
    EXPECT_FALSE(StartsStr(QStringLiteral("HE"), QStringLiteral("hello")));
    EXPECT_TRUE(EndsText(QStringLiteral("LO"), QStringLiteral("hello")));
    EXPECT_FALSE(ContainsStr(QStringLiteral("hello"), QString()));
}

TEST(SysUtilsStrings, PositionsStartAtOne)
{
    EXPECT_EQ(Pos(QStringLiteral("lo"), QStringLiteral("hello")), 4);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("hello")), 0);
    EXPECT_EQ(Pos(QString(), QStringLiteral("hello")), 0);
    EXPECT_EQ(Pos(QStringLiteral("l"), QStringLiteral("hello"), 4), 4);
    EXPECT_EQ(Pos(QStringLiteral("l"), QStringLiteral("hello"), 9), 0);

    const struct {
        int Index, Count;
        const char* Expected;
    } Cases[] = {
        { 2, 3, "ell" }, //
        { 0, 2, "he" }, // an index before 1 counts from 1
        { -5, 1, "h" }, //
        { 4, 100, "lo" }, // the count is clamped
        { 6, 1, "" }, // past the end
        { 2, -1, "" }, // negative count
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Copy(QStringLiteral("hello"), C.Index, C.Count), QLatin1String(C.Expected)) << C.Index;
}

TEST(SysUtilsStrings, StringReplaceFlags)
{
    const QString S = QStringLiteral("a-A-a");
    EXPECT_EQ(StringReplace(S, QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("x-A-a"));
    EXPECT_EQ(StringReplace(S, QStringLiteral("a"), QStringLiteral("x"), rfReplaceAll), QStringLiteral("x-A-x"));
    EXPECT_EQ(StringReplace(S, QStringLiteral("a"), QStringLiteral("x"), rfReplaceAll | rfIgnoreCase),
        QStringLiteral("x-x-x"));
    EXPECT_EQ(StringReplace(S, QString(), QStringLiteral("x"), rfReplaceAll), S);
    EXPECT_EQ(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

TEST(SysUtilsStrings, IntegerText)
{
    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(IntToHex(int32_t(-1), 2), QStringLiteral("FFFFFFFF")); // 32-bit two's complement
    EXPECT_EQ(IntToHex(int64_t(-1), 2), QStringLiteral("FFFFFFFFFFFFFFFF")); // 64-bit
    EXPECT_EQ(IntToHex(uint32_t(0xABCDEF), 0), QStringLiteral("ABCDEF"));

    const struct {
        const char* Text;
        bool Ok;
        int32_t Value;
    } Cases[] = {
        { "123", true, 123 }, //
        { "+7", true, 7 }, //
        { " 42", true, 42 }, // leading blanks are skipped
        { "42 ", false, 0 }, // trailing ones are not
        { "-2147483648", true, INT32_MIN }, // lowest 32-bit value
        { "2147483647", true, INT32_MAX }, //
        { "2147483648", false, 0 }, // one past the top
        // Hexadecimal was refused: the "$", "0x" and "x" prefixes are read in any case.
        { "$FF", true, 255 }, //
        { "0x10", true, 16 }, //
        { "0X1f", true, 31 }, //
        { "x1A", true, 26 }, //
        { "X1a", true, 26 }, //
        { "-$10", true, -16 }, // the sign goes before the prefix
        { " $7FFFFFFF", true, INT32_MAX }, //
        { "$FFFFFFFF", true, -1 }, // the whole unsigned range, as a bit pattern
        { "$100000000", false, 0 }, // one bit too many
        { "$", false, 0 }, // a prefix alone
        { "0x", false, 0 }, //
        { "$G", false, 0 }, //
        { "$-1", false, 0 }, //
        { "1x", false, 0 }, //
        { "", false, 0 }, //
        { "-", false, 0 }, // a sign alone
        { "1.0", false, 0 }, //
    };
    for (const auto& C : Cases) {
        int32_t Value = -99;
        EXPECT_EQ(TryStrToInt(QLatin1String(C.Text), Value), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_EQ(Value, C.Value) << C.Text;
        }
    }
    int64_t Big = 0;
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("-9223372036854775808"), Big));
    EXPECT_EQ(Big, INT64_MIN);
    EXPECT_FALSE(TryStrToInt64(QStringLiteral("9223372036854775808"), Big));
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), 5), 5);
    EXPECT_EQ(StrToIntDef(QStringLiteral("$ff"), 5), 255);
    EXPECT_EQ(StrToInt(QStringLiteral("0xFF")), 255);
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF"), Big));
    EXPECT_EQ(Big, -1);
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("-$8000000000000000"), Big));
    EXPECT_EQ(Big, INT64_MIN);
    EXPECT_FALSE(TryStrToInt64(QStringLiteral("$10000000000000000"), Big));
    try {
        StrToInt(QStringLiteral("12a"));
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("'12a' is not a valid integer value"));
    }
}

TEST_F(SysUtilsFormat, FormatSpecifiers)
{
    const struct {
        const char* Fmt;
        QVariantList Args;
        const char* Expected;
    } Cases[] = {
        { "%.0f", { 2.5 }, "3" }, // halves away from zero, unlike printf and Round
        { "%.0f", { -2.5 }, "-3" }, //
        { "%.0f", { 0.5 }, "1" }, //
        { "%.2f", { 1.005 }, "1.00" }, // stored as 1.00499999...: rounded once, from the exact value
        { "%.1f", { 0.05 }, "0.1" }, //
        { "%.3f", { 2.0 }, "2.000" }, //
        { "%f", { 1.0 / 3 }, "0.33" }, // two decimals by default
        { "%.0f", { -0.4 }, "0" }, // no minus sign on a zero
        { "%.2d", { 5 }, "05" }, // precision is the minimum digit count
        { "%.2d", { -5 }, "-05" }, // the sign does not count
        { "%2.2d", { 123 }, "123" }, // never truncates
        { "%5d|%-5d|", { 42, 42 }, "   42|42   |" },
        { "%d", { qint64(-9000000000) }, "-9000000000" },
        { "%u", { -1 }, "4294967295" }, // a negative 32-bit value as a Cardinal
        { "%x", { 255 }, "FF" }, // upper case
        { "%0.2x", { 10 }, "0A" }, //
        { "%.4X", { 255 }, "00FF" }, //
        { "%x", { -1 }, "FFFFFFFF" }, //
        { "%x", { qint64(-1) }, "FFFFFFFFFFFFFFFF" },
        { "%.1n", { 1234.56 }, "1,234.6" }, // thousands separators
        { "%.0n", { 1234567.5 }, "1,234,568" }, //
        { "%n", { -1234.5 }, "-1,234.50" }, //
        { "%e", { 1234.5 }, "1.23450000000000E+003" },
        { "%.3e", { -0.00012345 }, "-1.23E-004" },
        { "%g", { 0.1 }, "0.1" }, //
        { "%m", { 1234.5 }, "$1,234.50" }, //
        { "%m", { -5.0 }, "-$5.00" }, // NegCurrFormat 1
        { "%s and %s", { QStringLiteral("x"), QStringLiteral("y") }, "x and y" },
        { "%.3s|%5s|%-3s|", { QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("a") }, "abc|   ab|a  |" },
        { "%1:s %0:s %s", { QStringLiteral("a"), QStringLiteral("b") }, "b a b" }, // an index moves on from there
        { "%*d", { 5, 42 }, "   42" }, // width from the arguments
        { "%-*d|", { 4, 7 }, "7   |" }, //
        { "%.*f", { 1, 2.25 }, "2.3" }, //
        { "100%%", {}, "100%" }, //
        { "%s=%d (%.1f%%)", { QStringLiteral("n"), 3, 12.25 }, "n=3 (12.3%)" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Format(QLatin1String(C.Fmt), C.Args), QLatin1String(C.Expected)) << C.Fmt;
}

TEST_F(SysUtilsFormat, FormatTakesAnInitializerList)
{
    const QString Name = QStringLiteral("grid");
    EXPECT_EQ(
        Format("%s: %d rows, %.1f%%, '%s'", { Name, 12, 99.95, "x" }), QStringLiteral("grid: 12 rows, 100.0%, 'x'"));
    EXPECT_EQ(Format("%s", { QChar(u'c') }), QStringLiteral("c"));
    EXPECT_EQ(Format("%d", { uint32_t(4000000000u) }), QStringLiteral("4000000000"));
    EXPECT_EQ(Format("%.2f", { 1.5 }, CommaDecimal()), QStringLiteral("1,50"));
    EXPECT_EQ(Format("%.1n", { 1234.56 }, CommaDecimal()), QStringLiteral("1.234,6"));
    EXPECT_EQ(Format("%p", { reinterpret_cast<const void*>(uintptr_t(0xBEEF)) }), QStringLiteral("000000000000BEEF"));
}

TEST_F(SysUtilsFormat, FormatRejectsBadSpecifiers)
{
    const struct {
        const char* Fmt;
        QVariantList Args;
    } Cases[] = {
        { "%d", { 1.5 } }, // a float for an integer
        { "%f", { 1 } }, // an integer for a float, as in the original
        { "%s", { 7 } }, //
        { "%d", { true } }, // booleans fit nothing
        { "%s %s", { QStringLiteral("a") } }, // too few arguments
        { "%q", { 1 } }, // unknown type
        { "50%", {} }, // a lone percent sign at the end
        { "%5:d", { 1 } }, // index past the arguments
    };
    for (const auto& C : Cases)
        EXPECT_THROW(Format(QLatin1String(C.Fmt), C.Args), EConvertError) << C.Fmt;
    try {
        Format("%d", { QStringLiteral("x") });
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Format '%d' invalid or incompatible with argument"));
    }
}

TEST_F(SysUtilsFormat, FloatToStrShortestForm)
{
    const struct {
        double Value;
        const char* Expected;
    } Cases[] = {
        { 0.1, "0.1" }, //
        { 0.1 + 0.2, "0.3" }, // 15 significant digits hide the binary error
        { 100, "100" }, //
        { -2.5, "-2.5" }, //
        { 0, "0" }, //
        { 1e20, "1E20" }, // more integer digits than the precision
        { 1e15, "1E15" }, // 16 digits: scientific
        { 1e14, "100000000000000" }, // 15 digits: still fixed
        { 1.5e-7, "1.5E-7" }, // small values
        { 0.0001, "0.0001" }, // the smallest fixed exponent
        { 0.00001, "1E-5" }, //
        { 123456789012345680.0, "1.23456789012346E17" },
        { std::numeric_limits<double>::quiet_NaN(), "NAN" },
        { -std::numeric_limits<double>::infinity(), "-INF" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FloatToStr(C.Value), QLatin1String(C.Expected)) << C.Expected;
    EXPECT_EQ(FloatToStr(1.5, CommaDecimal()), QStringLiteral("1,5"));
}

TEST_F(SysUtilsFormat, FloatToStrFFormats)
{
    EXPECT_EQ(FloatToStrF(1234.5678, ffFixed, 15, 2), QStringLiteral("1234.57"));
    EXPECT_EQ(FloatToStrF(1234.5678, ffNumber, 15, 2), QStringLiteral("1,234.57"));
    EXPECT_EQ(FloatToStrF(1234.5678, ffFixed, 4, 2), QStringLiteral("1235.00")); // precision first
    EXPECT_EQ(FloatToStrF(1234.5678, ffExponent, 4, 2), QStringLiteral("1.235E+03"));
    EXPECT_EQ(FloatToStrF(1234.5678, ffGeneral, 6, 0), QStringLiteral("1234.57"));
    EXPECT_EQ(FloatToStrF(2.5, ffGeneral, 1, 0), QStringLiteral("3")); // halves away at the precision too
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), QStringLiteral("-$1,234.50"));
    // Rounding twice (to the precision, then to the decimals) made a tie of a value below the half.
    EXPECT_EQ(FloatToStrF(129809.495, ffNumber, 15, 2), QStringLiteral("129,809.49"));
    EXPECT_EQ(FloatToStrF(129809.495, ffFixed, 8, 2), QStringLiteral("129809.49"));
    EXPECT_EQ(Format("%.2n", { 129809.495 }), QStringLiteral("129,809.49"));
    TFormatSettings Euro = CommaDecimal();
    Euro.CurrencyString = QStringLiteral("\u20AC");
    Euro.CurrencyFormat = 3;
    Euro.NegCurrFormat = 8;
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, Euro), QStringLiteral("1.234,50 \u20AC"));
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, Euro), QStringLiteral("-1.234,50 \u20AC"));
}

TEST_F(SysUtilsFormat, FormatFloatMasks)
{
    const struct {
        const char* Mask;
        double Value;
        const char* Expected;
    } Cases[] = {
        { "#,##0.00", 1234.5, "1,234.50" }, //
        { "#,##0.00", 0, "0.00" }, //
        { "#,##0.00", -1234567.891, "-1,234,567.89" }, { "#,##0", 1234567.5, "1,234,568" }, // half away from zero
        { "#,##0", 999.5, "1,000" }, // carry into a new group
        { "0.00", 2.345, "2.35" }, //
        // Rounding twice (to 15 digits, then to the decimals) made this "129,809.50".
        { "#,##0.00", 129809.495, "129,809.49" }, //
        { "0.00", 0.125, "0.13" }, // exact tie: away from zero
        { "0.00", -0.125, "-0.13" }, //
        { "0.##", 1.5, "1.5" }, // optional decimals
        { "0.##", 2, "2" }, // no point without decimals
        { "#.##", 0.5, ".5" }, // '#' hides a zero integer part
        { "000", 7, "007" }, //
        { "00", 12345, "12345" }, // extra digits go to the first placeholder
        { "0.0", -0.04, "0.0" }, // rounds to zero: no minus sign
        { "0.00E+00", 1234.5, "1.23E+03" }, //
        { "0.0E-0", 0.00012, "1.2E-4" }, //
        { "0.0E-0", 12000, "1.2E4" }, // E- shows only a negative sign
        { "#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)" }, // negative section: no minus sign
        { "#,##0.00;(#,##0.00)", 1234.5, "1,234.50" }, { "0.00;-0.00;'nil'", 0, "nil" }, // zero section
        { "0.0;-0.0;'nil'", 0.01, "nil" }, // rounds to zero: zero section
        { "0.0;;'nil'", -1.25, "-1.3" }, // empty negative section: positive one with a sign
        { "'$'#,##0.00", 1234.5, "$1,234.50" }, // quoted text
        { "\"x=\"0 kg", 3, "x=3 kg" }, // double quotes and trailing text
        { "", 1.5, "1.5" }, // empty mask: general format
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatFloat(QLatin1String(C.Mask), C.Value), QLatin1String(C.Expected)) << C.Mask << " " << C.Value;
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, CommaDecimal()), QStringLiteral("1.234,50"));
}

TEST_F(SysUtilsFormat, StrToFloatUsesTheSettingsSeparator)
{
    const TFormatSettings Comma = CommaDecimal();
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("12,5"), Comma), 12.5);
    double V = 0;
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("12.5"), V, Comma)); // not the settings' separator
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("12.5"), V));
    EXPECT_DOUBLE_EQ(V, 12.5);

    const struct {
        const char* Text;
        bool Ok;
        double Value;
    } Cases[] = {
        { "  -1.5e3  ", true, -1500 }, // blanks, sign and exponent
        { "+.5", true, 0.5 }, // no integer digits
        { "5.", true, 5 }, // no fraction digits
        { "1E-2", true, 0.01 }, //
        { "1e-400", true, 0 }, // too small: zero
        { "1e400", false, 0 }, // too large
        { "1E", false, 0 }, // exponent without digits
        { "1,000", false, 0 }, // no thousands separators
        { ".", false, 0 }, //
        { "", false, 0 }, //
        { "abc", false, 0 }, //
        { "0x10", false, 0 }, //
    };
    for (const auto& C : Cases) {
        double Value = -1;
        EXPECT_EQ(TryStrToFloat(QLatin1String(C.Text), Value), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_DOUBLE_EQ(Value, C.Value) << C.Text;
        }
    }
    EXPECT_TRUE(std::isinf(StrToFloat(QStringLiteral("-INF"))));
    try {
        StrToFloat(QStringLiteral("1,5"));
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("'1,5' is not a valid floating point value"));
    }
}

TEST_F(SysUtilsFormat, FloatTextRoundTrips)
{
    for (double V : { 0.1, 1234.5678, -3.25e-9, 6.02214076e23, 1.0 / 3 })
        EXPECT_TRUE(SameValue(StrToFloat(FloatToStr(V)), V)) << V;
}

TEST(SysUtilsSettings, InvariantAndLocale)
{
    const TFormatSettings Inv = TFormatSettings::Invariant();
    EXPECT_EQ(Inv.DecimalSeparator, u'.');
    EXPECT_EQ(Inv.LongMonthNames[1], QStringLiteral("January"));
    EXPECT_EQ(Inv.ShortDayNames[1], QStringLiteral("Sun")); // index 1 is Sunday

    const TFormatSettings De = TFormatSettings::Create(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(De.DecimalSeparator, u',');
    EXPECT_EQ(De.ThousandSeparator, u'.');
    EXPECT_EQ(De.DateSeparator, u'.');
    EXPECT_EQ(De.LongDayNames[1], QStringLiteral("Sonntag"));
    EXPECT_EQ(De.LongMonthNames[3], QStringLiteral("M\u00E4rz"));
    EXPECT_EQ(De.CurrencyFormat, 3); // "1,00 €"

    const TFormatSettings Us = TFormatSettings::Create(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Us.CurrencyString, QStringLiteral("$"));
    EXPECT_EQ(Us.CurrencyFormat, 0);
    EXPECT_EQ(Us.TimeAMString, QStringLiteral("AM"));
    EXPECT_FALSE(Us.ShortTimeFormat.contains(u'm')); // minutes are written as n
}

TEST(SysUtilsBase64, LineBreaksAndDecoding)
{
    const QByteArray FiftySeven(57, 'x'); // exactly one 76-character line
    EXPECT_EQ(Base64Encode(FiftySeven).size(), 76);
    EXPECT_FALSE(Base64Encode(FiftySeven).contains(u'\r'));

    const QByteArray FiftyEight(58, 'x'); // spills into a second line
    const QString Two = Base64Encode(FiftyEight);
    EXPECT_EQ(Two.size(), 76 + 2 + 4);
    EXPECT_EQ(Two.mid(76, 2), QStringLiteral("\r\n"));
    EXPECT_FALSE(Two.endsWith(QStringLiteral("\r\n"))); // no break after the last line
    EXPECT_EQ(Base64EncodeNoBreaks(FiftyEight).size(), 80);

    EXPECT_EQ(Base64EncodeNoBreaks("Man"), QStringLiteral("TWFu"));
    EXPECT_EQ(Base64EncodeNoBreaks("Ma"), QStringLiteral("TWE="));
    EXPECT_EQ(Base64EncodeNoBreaks("M"), QStringLiteral("TQ=="));
    EXPECT_EQ(Base64Decode(QStringLiteral("TW\r\nFu IA =")), QByteArray("Man "));
    EXPECT_EQ(Base64Decode(QStringLiteral("TQ==")), QByteArray("M"));
    EXPECT_EQ(Base64Decode(QStringLiteral("#!")), QByteArray()); // garbage decodes to nothing

    QByteArray All;
    for (int I = 0; I < 1000; ++I)
        All.append(char(I * 7));
    EXPECT_EQ(Base64Decode(Base64Encode(All)), All);
}
