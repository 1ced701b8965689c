/*
 * Rounds and compares numbers, handles strings with 1-based positions, converts numbers to and
 * from text by locale settings, and adds Base64 and pseudo-random numbers. Floating-point output
 * takes one path: FloatToDecimal reduces the double to rounded decimal digits, and FloatToText,
 * FormatSection and their helpers lay these out. Parsing is built on the Try functions, which
 * report failure by returning false; the StrTo functions turn that into an EConvertError and the
 * Def functions into a default. Overloads without a settings argument read the one shared
 * FormatSettings object, created from the system locale on first use. The random generator is the
 * other shared state.
 */
#include "framework/SysUtils.h"

#include "framework/Exceptions.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fw {

namespace {

// Doubles outside the 64-bit range have no integer to give; saturating keeps bad input harmless.
int64_t ToInt64Saturated(double Value)
{
    // NaN fails both range comparisons below, and casting it to an integer is undefined, so it
    // needs its own answer.
    if (std::isnan(Value))
        return 0;
    // As a double this literal is 2^63, one more than the largest int64_t. The test must therefore
    // be >=, because 2^63 itself would already make the cast below undefined.
    if (Value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (Value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(Value);
}

// Counts every code unit up to the space as blank, so tabs, line breaks and other control
// characters go too. A no-break space (U+00A0) is not blank here, which is why CurrencyShape
// replaces it first.
bool IsBlank(QChar C)
{
    return C.unicode() <= 0x20;
}
bool IsAsciiDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

// Folds only a to z, which lie 32 above their capitals ('a' is 97, 'A' is 65). Accented and other
// non-ASCII letters come back unchanged, whatever the locale.
char16_t AsciiUpper(char16_t C)
{
    return (C >= u'a' && C <= u'z') ? char16_t(C - 32) : C;
}
char16_t AsciiLower(char16_t C)
{
    return (C >= u'A' && C <= u'Z') ? char16_t(C + 32) : C;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Arithmetic

int64_t Round(double Value)
{
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4. NaN and out-of-range results are settled by ToInt64Saturated.
    return ToInt64Saturated(std::nearbyint(Value));
}

// Digit is the power of ten to round to: -2 keeps two decimals, 2 rounds to hundreds. Ties go to
// even in the default rounding mode, so RoundTo(250, 2) scales to 2.5, rounds to 2 and returns
// 200.
double RoundTo(double Value, int Digit)
{
    Digit = std::clamp(Digit, -37, 37);
    // Scaling by multiplication for decimals keeps 1.235 from turning into 123.4999... first.
    if (Digit < 0) {
        const double Factor = std::pow(10.0, -Digit);
        return std::nearbyint(Value * Factor) / Factor;
    }
    const double Factor = std::pow(10.0, Digit);
    return std::nearbyint(Value / Factor) * Factor;
}

// Unlike RoundTo, ties go away from zero. Half a unit is added in the direction of the sign and
// the rest is cut off: SimpleRoundTo(250, 2) computes trunc(2.5 + 0.5) = 3 and returns 300, and
// -250 gives -300.
double SimpleRoundTo(double Value, int Digit)
{
    Digit = std::clamp(Digit, -37, 37);
    const double Shift = Value < 0 ? -0.5 : 0.5;
    if (Digit < 0) {
        const double Factor = std::pow(10.0, -Digit);
        return std::trunc(Value * Factor + Shift) / Factor;
    }
    const double Factor = std::pow(10.0, Digit);
    return std::trunc(Value / Factor + Shift) * Factor;
}

int64_t Trunc(double Value)
{
    return ToInt64Saturated(std::trunc(Value));
}
// The result keeps the sign of Value: -1.25 gives -0.25. This pairs with Trunc, not with Floor.
double Frac(double Value)
{
    return Value - std::trunc(Value);
}
int64_t Ceil(double Value)
{
    return ToInt64Saturated(std::ceil(Value));
}
int64_t Floor(double Value)
{
    return ToInt64Saturated(std::floor(Value));
}
// NaN answers 0, since neither comparison holds for it.
int Sign(double Value)
{
    return Value < 0 ? -1 : (Value > 0 ? 1 : 0);
}
int Sign(int64_t Value)
{
    return Value < 0 ? -1 : (Value > 0 ? 1 : 0);
}

// An Epsilon of 0 asks for a tolerance that grows with the operands: the smaller magnitude times
// DoubleResolution, but never below DoubleResolution itself, so that values near zero can still
// match. The bound is inclusive.
bool SameValue(double A, double B, double Epsilon)
{
    if (Epsilon == 0)
        Epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * DoubleResolution, DoubleResolution);
    // Subtracting the smaller from the larger keeps the difference non-negative without a call to
    // fabs.
    return A > B ? (A - B) <= Epsilon : (B - A) <= Epsilon;
}

bool SameValue(float A, float B, float Epsilon)
{
    if (Epsilon == 0)
        Epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * SingleResolution, SingleResolution);
    return A > B ? (A - B) <= Epsilon : (B - A) <= Epsilon;
}

// As in SameValue, an Epsilon of 0 stands for the default resolution, so an exact comparison with
// zero cannot be requested this way.
bool IsZero(double A, double Epsilon)
{
    return std::fabs(A) <= (Epsilon == 0 ? DoubleResolution : Epsilon);
}
bool IsZero(float A, float Epsilon)
{
    return std::fabs(A) <= (Epsilon == 0 ? SingleResolution : Epsilon);
}

// ---------------------------------------------------------------------------------------------
// Strings

QString Trim(const QString& S)
{
    qsizetype Left = 0;
    qsizetype Right = S.size();
    // The Left < Right test stops the scan on a string of blanks only. Right then equals Left, the
    // second loop does nothing and the result is empty.
    while (Left < Right && IsBlank(S[Left]))
        ++Left;
    while (Right > Left && IsBlank(S[Right - 1]))
        --Right;
    return S.mid(Left, Right - Left);
}

QString TrimLeft(const QString& S)
{
    qsizetype Left = 0;
    while (Left < S.size() && IsBlank(S[Left]))
        ++Left;
    return S.mid(Left);
}

QString TrimRight(const QString& S)
{
    qsizetype Right = S.size();
    while (Right > 0 && IsBlank(S[Right - 1]))
        --Right;
    return S.left(Right);
}

// Folds ASCII letters only, so the length stays the same and the result does not depend on the
// language. AnsiLowerCase is the one that handles the full Unicode range.
QString LowerCase(const QString& S)
{
    QString Result = S;
    for (QChar& C : Result)
        C = QChar(AsciiLower(C.unicode()));
    return Result;
}

QString UpperCase(const QString& S)
{
    QString Result = S;
    for (QChar& C : Result)
        C = QChar(AsciiUpper(C.unicode()));
    return Result;
}

QString AnsiLowerCase(const QString& S)
{
    return S.toLower();
}
// Uses Unicode case mapping, which can change the length: the German sharp s becomes "SS". Code
// that keeps positions into the string should use UpperCase.
QString AnsiUpperCase(const QString& S)
{
    return S.toUpper();
}

int CompareStr(const QString& S1, const QString& S2)
{
    return S1.compare(S2, Qt::CaseSensitive);
}

int CompareText(const QString& S1, const QString& S2)
{
    // Letters fold to upper case, so '_' sorts after the letters as it does in the original.
    const qsizetype Common = std::min(S1.size(), S2.size());
    // The first differing pair decides, by its distance after folding. '_' is 95 and 'B' folds to
    // 66, so "a_" sorts after "ab".
    for (qsizetype I = 0; I < Common; ++I) {
        const int Diff = int(AsciiUpper(S1[I].unicode())) - int(AsciiUpper(S2[I].unicode()));
        if (Diff != 0)
            return Diff;
    }
    // With an equal common part the shorter string comes first: "ab" against "abc" gives -1.
    return int(S1.size() - S2.size());
}

// Strings of different length cannot match under one-to-one ASCII folding, so the size test saves
// the comparison. Accented letters differing in case count as different here but as equal in
// AnsiSameText.
bool SameText(const QString& S1, const QString& S2)
{
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}
bool AnsiSameText(const QString& S1, const QString& S2)
{
    return S1.compare(S2, Qt::CaseInsensitive) == 0;
}

// An empty ASubText matches a non-empty text here, as Qt defines it, while ContainsStr and
// ContainsText answer false for an empty one.
bool StartsStr(const QString& ASubText, const QString& AText)
{
    return AText.startsWith(ASubText);
}
bool StartsText(const QString& ASubText, const QString& AText)
{
    return AText.startsWith(ASubText, Qt::CaseInsensitive);
}
bool EndsStr(const QString& ASubText, const QString& AText)
{
    return AText.endsWith(ASubText);
}
bool EndsText(const QString& ASubText, const QString& AText)
{
    return AText.endsWith(ASubText, Qt::CaseInsensitive);
}
// The argument order is the reverse of Pos, which takes the substring first. Going through Pos
// also makes an empty ASubText count as not contained.
bool ContainsStr(const QString& AText, const QString& ASubText)
{
    return Pos(ASubText, AText) > 0;
}
bool ContainsText(const QString& AText, const QString& ASubText)
{
    // Qt finds an empty string in any text; the first test keeps the answer the same as in
    // ContainsStr.
    return !ASubText.isEmpty() && AText.contains(ASubText, Qt::CaseInsensitive);
}

// Positions are 1-based and 0 means not found. An empty SubStr or an Offset outside 1 to the
// length also gives 0.
int Pos(const QString& SubStr, const QString& S, int Offset)
{
    if (SubStr.isEmpty() || Offset < 1 || Offset > S.size())
        return 0;
    // indexOf is 0-based and answers -1 for no match, so adding 1 yields both the 1-based position
    // and the 0 for a miss. Pos("l", "hello", 4) searches from index 3, finds it there and returns
    // 4.
    return int(S.indexOf(SubStr, Offset - 1)) + 1;
}

// Never fails on odd ranges. An Index below 1 is taken as 1 without shortening Count, so
// Copy("abcdef", -2, 3) is "abc". Copy("abcdef", 5, 10) starts at offset 4, where two characters
// remain, and returns "ef".
QString Copy(const QString& S, int Index, int Count)
{
    if (Count <= 0)
        return {};
    const qsizetype Start = Index < 1 ? 0 : qsizetype(Index) - 1;
    if (Start >= S.size())
        return {};
    return S.mid(Start, std::min<qsizetype>(Count, S.size() - Start));
}

QString LeftStr(const QString& AText, int ACount)
{
    return Copy(AText, 1, ACount);
}
QString RightStr(const QString& AText, int ACount)
{
    // Qt's right() returns the whole string for a negative count, so counts of zero and below are
    // answered before it is called.
    return ACount <= 0 ? QString() : AText.right(ACount);
}
QString MidStr(const QString& AText, int AStart, int ACount)
{
    return Copy(AText, AStart, ACount);
}

QString StringReplace(const QString& S, const QString& OldPattern, const QString& NewPattern, TReplaceFlags Flags)
{
    // An empty pattern has no sensible match position, so the text is returned as it is.
    if (OldPattern.isEmpty())
        return S;
    const Qt::CaseSensitivity Cs = Flags.testFlag(rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Qt's replace works in place, hence the copy of S. Without rfReplaceAll only the first
    // occurrence is changed, in the code below.
    if (Flags.testFlag(rfReplaceAll))
        return QString(S).replace(OldPattern, NewPattern, Cs);
    const qsizetype At = S.indexOf(OldPattern, 0, Cs);
    if (At < 0)
        return S;
    return S.left(At) + NewPattern + S.mid(At + OldPattern.size());
}

// Doubles the quotes inside before adding the outer pair, so it's becomes 'it''s'. The order
// matters: doubling afterwards would also catch the outer quotes.
QString QuotedStr(const QString& S)
{
    QString Inner = S;
    Inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + Inner + u'\'';
}

QString IntToStr(int64_t Value)
{
    return QString::number(Value);
}

// Digits is a minimum width, not a limit: 255 with 4 digits gives 00FF, and a longer number is
// never cut. The clamp bounds the padding at 64 characters.
QString IntToHex(uint64_t Value, int Digits)
{
    return QString::number(Value, 16).toUpper().rightJustified(std::clamp(Digits, 0, 64), u'0');
}
QString IntToHex(uint32_t Value, int Digits)
{
    return IntToHex(static_cast<uint64_t>(Value), Digits);
}
// The cast goes to uint32_t before the value is widened. Widening first would sign-extend, and -1
// would print as sixteen F digits instead of eight.
QString IntToHex(int32_t Value, int Digits)
{
    return IntToHex(static_cast<uint32_t>(Value), Digits);
}
QString IntToHex(int64_t Value, int Digits)
{
    return IntToHex(static_cast<uint64_t>(Value), Digits);
}

namespace {

bool IsHexDigit(QChar C)
{
    return IsAsciiDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
}

// Reads an integer of Bits bits as the platform's routines do: leading blanks, an optional sign,
// then decimal digits, or hexadecimal after "$", "0x" or "x". Decimal must fit the signed type;
// hexadecimal runs over the unsigned range and wraps into the signed one ("$FFFFFFFF" is -1 as a
// 32-bit integer), so that any bit pattern can be written.
bool ParseInteger(const QString& S, int Bits, int64_t& Value)
{
    qsizetype I = 0;
    const qsizetype N = S.size();
    while (I < N && (S[I] == u' ' || S[I] == u'\t'))
        ++I;
    bool Negative = false;
    if (I < N && (S[I] == u'+' || S[I] == u'-')) {
        Negative = S[I] == u'-';
        ++I;
    }
    bool Hex = false;
    // The sign has already been consumed, so "-$10" is accepted and means -16.
    if (I < N && S[I] == u'$') {
        Hex = true;
        ++I;
    } else if (I < N && (S[I] == u'x' || S[I] == u'X')) {
        Hex = true;
        ++I;
    } else if (I + 1 < N && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X')) {
        Hex = true;
        I += 2;
    }
    // Text that ends after blanks, a sign or a hexadecimal prefix has no digits and is no number.
    // Trailing blanks are rejected later, by the digit test.
    if (I >= N)
        return false;
    // For 32 bits this is 2147483648, the magnitude of the smallest signed value. A negative
    // decimal may reach it, a positive one must stay one below.
    const uint64_t SignedTop = uint64_t(1) << (Bits - 1);
    // The 64-bit hexadecimal limit is written separately because shifting a 64-bit value by 64 is
    // undefined.
    const uint64_t Limit
        = Hex ? (Bits == 64 ? ~uint64_t(0) : (uint64_t(1) << Bits) - 1) : (Negative ? SignedTop : SignedTop - 1);
    const uint64_t Base = Hex ? 16 : 10;
    uint64_t Magnitude = 0;
    for (; I < N; ++I) {
        const QChar C = S[I];
        if (Hex ? !IsHexDigit(C) : !IsAsciiDigit(C))
            return false;
        // Setting bit 0x20 turns a capital letter into its lower-case form, so one formula serves
        // both: 'F' becomes 'f' and gives 15.
        const uint64_t Digit = IsAsciiDigit(C) ? C.unicode() - u'0' : (C.unicode() | 0x20) - u'a' + 10;
        // Tests before multiplying, so Magnitude can never overflow. With the limit 2147483647 and
        // 214748364 read so far, a next digit 7 passes, since (limit - 7) / 10 is 214748364. An 8
        // fails, since the quotient drops to 214748363.
        if (Magnitude > (Limit - Digit) / Base)
            return false;
        Magnitude = Magnitude * Base + Digit;
    }
    // Negation is done in unsigned arithmetic, where it wraps. Negating the smallest signed value
    // as a signed integer would overflow.
    const uint64_t Bits64 = Negative ? 0 - Magnitude : Magnitude;
    // For 32 bits only the low half is kept and then sign-extended, so "$FFFFFFFF" becomes -1 also
    // in the 64-bit result. Value is written only here, so a failed parse leaves it alone.
    Value = Bits == 32 ? int64_t(int32_t(uint32_t(Bits64))) : int64_t(Bits64);
    return true;
}

} // namespace

bool TryStrToInt64(const QString& S, int64_t& Value)
{
    return ParseInteger(S, 64, Value);
}

bool TryStrToInt(const QString& S, int32_t& Value)
{
    int64_t Wide = 0;
    if (!ParseInteger(S, 32, Wide))
        return false;
    // The cast loses nothing: ParseInteger with 32 bits only produces values in the int32_t range.
    Value = static_cast<int32_t>(Wide);
    return true;
}

namespace {
[[noreturn]] void RaiseInvalidInteger(const QString& S)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
}
} // namespace

int32_t StrToInt(const QString& S)
{
    int32_t Value = 0;
    if (!TryStrToInt(S, Value))
        RaiseInvalidInteger(S);
    return Value;
}

int64_t StrToInt64(const QString& S)
{
    int64_t Value = 0;
    if (!TryStrToInt64(S, Value))
        RaiseInvalidInteger(S);
    return Value;
}

// Default replaces any text that TryStrToInt rejects, including numbers that are well formed but
// out of range.
int32_t StrToIntDef(const QString& S, int32_t Default)
{
    int32_t Value = 0;
    return TryStrToInt(S, Value) ? Value : Default;
}

int64_t StrToInt64Def(const QString& S, int64_t Default)
{
    int64_t Value = 0;
    return TryStrToInt64(S, Value) ? Value : Default;
}

// ---------------------------------------------------------------------------------------------
// Format settings

namespace detail {

std::array<QString, 13> EnglishMonthNames(bool Short)
{
    static const char* const Long[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    // Thirteen entries let the month number be the index. Entry 0 stays an empty string.
    std::array<QString, 13> Names;
    for (int M = 1; M <= 12; ++M)
        Names[M] = Short ? QString::fromLatin1(Long[M - 1], 3) : QString::fromLatin1(Long[M - 1]);
    return Names;
}

// Index 1 is Sunday and 7 is Saturday, and entry 0 is unused. TFormatSettings::Create fills its
// day names in the same order.
std::array<QString, 8> EnglishDayNames(bool Short)
{
    static const char* const Long[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    std::array<QString, 8> Names;
    for (int D = 1; D <= 7; ++D)
        Names[D] = Short ? QString::fromLatin1(Long[D - 1], 3) : QString::fromLatin1(Long[D - 1]);
    return Names;
}

} // namespace detail

namespace {

// Qt's date patterns and ours share d, y, z and quoting, but Qt's M is the month and m the minute,
// while ours reads m as the month unless it follows an hour. Writing minutes as n removes the doubt.
QString QtPatternToFormat(const QString& Pattern)
{
    QString Result;
    const qsizetype N = Pattern.size();
    qsizetype I = 0;
    // Literal text is wrapped in double quotes, or in single quotes when it contains a double
    // quote itself, since the quoted form has no escape.
    auto AppendLiteral = [&Result](const QString& Text) {
        if (Text.isEmpty())
            return;
        const QChar Quote = Text.contains(u'"') ? u'\'' : u'"';
        Result += Quote + Text + Quote;
    };
    // Each pass takes one run of equal characters, because the meaning of a pattern letter depends
    // on its count. For example "h:mm AP" becomes "h:nn AMPM", and "HH:mm:ss" becomes "hh:nn:ss".
    while (I < N) {
        const QChar C = Pattern[I];
        qsizetype Run = 1;
        while (I + Run < N && Pattern[I + Run] == C)
            ++Run;
        const char16_t U = C.unicode();
        if (U == u'\'') {
            // A quoted run; '' inside or outside quotes is a literal quote.
            if (Run >= 2 && Run % 2 == 0) {
                AppendLiteral(QString(Run / 2, u'\''));
                I += Run;
                continue;
            }
            // An odd run opens a quoted text and only its first quote is consumed here. 'o''clock'
            // is collected as o'clock and written as "o'clock". Without a closing quote the text
            // runs to the end of the pattern.
            QString Text;
            ++I;
            while (I < N) {
                if (Pattern[I] == u'\'') {
                    if (I + 1 < N && Pattern[I + 1] == u'\'') {
                        Text += u'\'';
                        I += 2;
                        continue;
                    }
                    ++I;
                    break;
                }
                Text += Pattern[I++];
            }
            AppendLiteral(Text);
            continue;
        }
        switch (U) {
        case u'd':
        case u'y':
        case u'z':
        case u's':
            Result += QString(Run, C);
            break;
        // Months become lower-case m and minutes become n. Both cases must change together, or the
        // two would be confused in the result.
        case u'M':
            Result += QString(Run, u'm');
            break;
        case u'm':
            Result += QString(std::min<qsizetype>(Run, 2), u'n');
            break;
        case u'h':
        case u'H':
            Result += QString(std::min<qsizetype>(Run, 2), u'h');
            break;
        case u'A':
        case u'a':
            // "AP", "ap", "A" and "a" all mean the locale's AM/PM text.
            Result += QStringLiteral("AMPM");
            // Skips the P of "AP", so that the default branch does not take it for a literal
            // letter.
            if (I + 1 < N && (Pattern[I + 1] == u'P' || Pattern[I + 1] == u'p')) {
                I += 2;
                continue;
            }
            break;
        case u't':
            break; // Time zones have no place in these patterns.
        // Letters without a meaning in Qt's patterns, such as the year and month characters of
        // East Asian dates, are quoted to keep them from being read as format letters. Punctuation
        // goes through as it is.
        default:
            if (C.isLetter())
                AppendLiteral(QString(Run, C));
            else
                Result += QString(Run, C);
            break;
        }
        I += Run;
    }
    // Removes the blank that a dropped time zone leaves behind: "HH:mm:ss t" ends up as
    // "hh:nn:ss".
    return Trim(Result);
}

// The first character of a converted pattern that is neither a letter, a blank nor a quote.
QChar FindSeparator(const QString& Format, QChar Fallback)
{
    // Any quote character toggles the state, which is enough to step over the literals that
    // QtPatternToFormat writes. A comma is passed over as well, so "mmm d, yyyy" has no separator
    // and the fallback is returned.
    bool Quoted = false;
    for (const QChar C : Format) {
        if (C == u'"' || C == u'\'') {
            Quoted = !Quoted;
            continue;
        }
        if (!Quoted && !C.isLetter() && !IsBlank(C) && C != u',')
            return C;
    }
    return Fallback;
}

// Reduces a currency string to its shape: the symbol as '$', the amount as '1', the minus as '-'.
QString CurrencyShape(QString Text, const QString& Symbol, const QString& Minus)
{
    // Locales often put a no-break or narrow no-break space beside the symbol. The shape tables
    // contain plain spaces only, so without this the comparison would fail.
    Text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    if (!Symbol.isEmpty())
        Text.replace(Symbol, QStringLiteral("$"));
    QString Shape;
    bool InNumber = false;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        // Digits and the separators that follow them collapse into a single '1'. With the euro
        // sign as Symbol, "-1.234,50 €" is reduced to "-1 $", entry 8 of the negative shapes.
        if (IsAsciiDigit(C) || (InNumber && (C == u'.' || C == u',' || C == u'\''))) {
            if (!InNumber)
                Shape += u'1';
            InNumber = true;
            continue;
        }
        InNumber = false;
        if (!Minus.isEmpty() && Text.mid(I, Minus.size()) == Minus) {
            Shape += u'-';
            // A minus sign may be longer than one character. The loop's own increment accounts for
            // the last one.
            I += Minus.size() - 1;
            continue;
        }
        Shape += C;
    }
    return Shape;
}

// The index of a shape is the value stored in CurrencyFormat, and in the table below in
// NegCurrFormat. Create looks shapes up to find the number and CurrencyText uses the number to
// find the shape, so the entries must keep their order.
const char* const PositiveCurrencyShapes[] = { "$1", "1$", "$ 1", "1 $" };
const char* const NegativeCurrencyShapes[] = { "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-", "-1 $", "-$ 1",
    "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)" };

} // namespace

TFormatSettings TFormatSettings::Create()
{
    return Create(QLocale::system());
}

TFormatSettings TFormatSettings::Create(const QLocale& Locale)
{
    TFormatSettings S;
    const QString Decimal = Locale.decimalPoint();
    const QString Group = Locale.groupSeparator();
    S.DecimalSeparator = Decimal.isEmpty() ? QChar(u'.') : Decimal[0];
    // A null separator means the locale does not group, and GroupThousands and FormatSection then
    // leave the digits together.
    S.ThousandSeparator = Group.isEmpty() ? QChar() : Group[0];
    // With a decimal comma, a list such as 1,5,2 could not be split, so the semicolon takes over.
    S.ListSeparator = S.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');
    S.CurrencyString = Locale.currencySymbol(QLocale::CurrencySymbol);
    // U+00A4 is the generic currency sign, also used by Invariant.
    if (S.CurrencyString.isEmpty())
        S.CurrencyString = QString(QChar(0x00A4));

    // The number of decimals is read off a sample amount: "$1.00" has two digits after the decimal
    // separator. A currency written without decimals has no separator, Point is -1 and the count
    // stays 0.
    const QString Money = Locale.toCurrencyString(1.0, S.CurrencyString);
    const qsizetype Point = Money.indexOf(S.DecimalSeparator);
    int Decimals = 0;
    for (qsizetype I = Point + 1; Point >= 0 && I < Money.size() && IsAsciiDigit(Money[I]); ++I)
        ++Decimals;
    S.CurrencyDecimals = uint8_t(Decimals);
    const QString Minus = Locale.negativeSign();
    const QString Positive = CurrencyShape(Money, S.CurrencyString, Minus);
    const QString Negative = CurrencyShape(Locale.toCurrencyString(-1.0, S.CurrencyString), S.CurrencyString, Minus);
    // A shape that is not in the table leaves the field at its initial value.
    for (int I = 0; I < 4; ++I)
        if (Positive == QLatin1String(PositiveCurrencyShapes[I]))
            S.CurrencyFormat = uint8_t(I);
    for (int I = 0; I < 16; ++I)
        if (Negative == QLatin1String(NegativeCurrencyShapes[I]))
            S.NegCurrFormat = uint8_t(I);

    S.ShortDateFormat = QtPatternToFormat(Locale.dateFormat(QLocale::ShortFormat));
    S.LongDateFormat = QtPatternToFormat(Locale.dateFormat(QLocale::LongFormat));
    S.ShortTimeFormat = QtPatternToFormat(Locale.timeFormat(QLocale::ShortFormat));
    S.LongTimeFormat = QtPatternToFormat(Locale.timeFormat(QLocale::LongFormat));
    // Must follow the assignment of the formats, since the separators are taken from the converted
    // patterns.
    S.DateSeparator = FindSeparator(S.ShortDateFormat, u'/');
    S.TimeSeparator = FindSeparator(S.LongTimeFormat, u':');
    S.TimeAMString = Locale.amText();
    S.TimePMString = Locale.pmText();
    for (int M = 1; M <= 12; ++M) {
        S.ShortMonthNames[M] = Locale.monthName(M, QLocale::ShortFormat);
        S.LongMonthNames[M] = Locale.monthName(M, QLocale::LongFormat);
    }
    // Qt counts days from Monday = 1 to Sunday = 7; ours start on Sunday.
    for (int D = 1; D <= 7; ++D) {
        // Day 1 (Sunday) maps to Qt's 7, day 2 (Monday) to 1, and day 7 (Saturday) to 6.
        const int QtDay = D == 1 ? 7 : D - 1;
        S.ShortDayNames[D] = Locale.dayName(QtDay, QLocale::ShortFormat);
        S.LongDayNames[D] = Locale.dayName(QtDay, QLocale::LongFormat);
    }
    return S;
}

// Asks no locale, so the result is the same on every machine. Fields not assigned here keep what
// the default construction of TFormatSettings gives them.
TFormatSettings TFormatSettings::Invariant()
{
    TFormatSettings S;
    S.CurrencyString = QString(QChar(0x00A4));
    S.CurrencyFormat = 0;
    S.NegCurrFormat = 0;
    S.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    S.LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
    S.ShortTimeFormat = QStringLiteral("HH:nn");
    S.LongTimeFormat = QStringLiteral("HH:nn:ss");
    return S;
}

// Returns a mutable reference to a single object for the whole process. Changing it changes the
// output and parsing of every overload here that takes no settings.
TFormatSettings& FormatSettings()
{
    static TFormatSettings Settings = TFormatSettings::Create();
    return Settings;
}

void SetFormatSettings(const TFormatSettings& Settings)
{
    FormatSettings() = Settings;
}

// ---------------------------------------------------------------------------------------------
// Floating-point text

namespace {

// A value as decimal digits: Value = 0.D1D2D3... * 10^Exponent. Digits has no trailing zeros and
// is empty for zero.
struct TFloatRec {
    bool Negative = false;
    bool Nan = false;
    bool Inf = false;
    // The decimal point lies before the first digit. 123.45 is "12345" with exponent 3, and 0.05
    // is "5" with exponent -1.
    int Exponent = 0;
    std::string Digits;
};

// Rounds a digit string half away from zero so that Keep digits remain; a carry out of the first
// digit moves the exponent.
void RoundDigits(std::string& Digits, int& Exponent, long Keep)
{
    // The first digit lies more than one place below the last kept one, so the value is under half
    // a unit and rounds to zero: 0.04 at no decimals has Keep = -1.
    if (Keep < 0) {
        Digits.clear();
        return;
    }
    if (Keep >= long(Digits.size()))
        return;
    // Keep may be 0, when the first digit alone decides. 0.6 at no decimals drops its only digit,
    // carries, and becomes "1" with exponent 1.
    const bool Up = Digits[size_t(Keep)] >= '5';
    Digits.resize(size_t(Keep));
    if (!Up)
        return;
    // Nines turn to zeros until a digit can take the carry. 9.96 at one decimal keeps "99", which
    // becomes "00", then "100" with the exponent raised from 1 to 2, that is 10.0.
    long I = Keep - 1;
    while (I >= 0 && Digits[size_t(I)] == '9')
        Digits[size_t(I--)] = '0';
    if (I >= 0) {
        ++Digits[size_t(I)];
    } else {
        Digits.insert(Digits.begin(), '1');
        ++Exponent;
    }
}

// The value's digits rounded once, half away from zero, from the binary value's exact digits: at
// Precision significant digits or at Decimals places after the point, whichever comes first.
// Rounding twice (to the significant digits, then to the decimals) would turn a value stored just
// below a half, such as 129809.495 (129809.494999...), into a tie and round it up.
TFloatRec FloatToDecimal(double Value, int Precision, int Decimals)
{
    TFloatRec R;
    if (std::isnan(Value)) {
        R.Nan = true;
        return R;
    }
    R.Negative = std::signbit(Value);
    if (std::isinf(Value)) {
        R.Inf = true;
        return R;
    }
    if (Value == 0) {
        R.Negative = false;
        // The sign is cleared for negative zero too, so it prints without a minus.
        return R;
    }
    char Buffer[80];
    // glibc prints the binary value's exact digits, so 40 of them decide every tie we meet.
    std::snprintf(Buffer, sizeof Buffer, "%.40e", std::fabs(Value));
    std::string Digits;
    const char* P = Buffer;
    // Collects the digits only and steps over the decimal point, so it does not matter which
    // character the C locale uses for it.
    for (; *P && *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9')
            Digits += *P;
    // printf puts one digit before the point and TFloatRec none, hence the added 1: 123.45 prints
    // as 1.2345e+02 and gets exponent 3.
    R.Exponent = (*P == 'e' ? std::atoi(P + 1) : 0) + 1;
    // Both limits are expressed as a count of leading digits, and the smaller wins. For 129809.495
    // at two decimals these are 15 and 6 + 2 = 8, leaving 129809.49. Callers that want significant
    // digits alone pass 9999 decimals.
    RoundDigits(Digits, R.Exponent, std::min(long(std::clamp(Precision, 1, 17)), long(R.Exponent) + Decimals));
    while (!Digits.empty() && Digits.back() == '0')
        Digits.pop_back();
    // A value rounded away entirely becomes a plain zero without a sign, so no caller can print
    // "-0.00".
    if (Digits.empty()) {
        R.Negative = false;
        R.Exponent = 0;
    }
    R.Digits = std::move(Digits);
    return R;
}

QString SpecialText(const TFloatRec& R)
{
    if (R.Nan)
        return QStringLiteral("NAN");
    return R.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Expects digits only, without a sign. A separator goes after each digit that has a multiple of
// three digits still to come: 1234567 is split after the 1 and after the 4.
QString GroupThousands(const QString& IntPart, QChar Separator)
{
    if (Separator.isNull() || IntPart.size() <= 3)
        return IntPart;
    QString Result;
    for (qsizetype I = 0; I < IntPart.size(); ++I) {
        Result += IntPart[I];
        const qsizetype Remaining = IntPart.size() - 1 - I;
        if (Remaining > 0 && Remaining % 3 == 0)
            Result += Separator;
    }
    return Result;
}

// Integer and fraction digits of a rounded value; the integer part is "0" for values below one.
void SplitDigits(const TFloatRec& R, QString& IntPart, QString& FracPart)
{
    const std::string& D = R.Digits;
    IntPart.clear();
    FracPart.clear();
    // With exponent 3, "12345" splits into 123 and 45. When the exponent exceeds the digits, zeros
    // fill up: "12" with exponent 5 is 12000.
    if (R.Exponent > 0) {
        for (int I = 0; I < R.Exponent; ++I)
            IntPart += QLatin1Char(size_t(I) < D.size() ? D[size_t(I)] : '0');
        if (size_t(R.Exponent) < D.size())
            FracPart = QString::fromLatin1(D.data() + R.Exponent, qsizetype(D.size()) - R.Exponent);
    } else {
        // Zeros stand between the point and the first digit: "5" with exponent -1 gives the
        // fraction 05.
        FracPart = QString(-R.Exponent, u'0') + QString::fromLatin1(D.data(), qsizetype(D.size()));
    }
    if (IntPart.isEmpty())
        IntPart = QStringLiteral("0");
}

QString ExponentText(int Exponent, int MinDigits, bool PlusSign)
{
    QString Text = QString::number(std::abs(Exponent)).rightJustified(std::clamp(MinDigits, 0, 4), u'0');
    if (Exponent < 0)
        return u'-' + Text;
    return PlusSign ? u'+' + Text : Text;
}

// Writes the magnitude only; the callers add the minus sign. MantissaDigits pads with trailing
// zeros to that many digits in total, and 0 means no padding.
QString ScientificText(const TFloatRec& R, int MantissaDigits, int ExpDigits, bool PlusSign, QChar Decimal)
{
    QString Digits = QString::fromLatin1(R.Digits.data(), qsizetype(R.Digits.size()));
    if (Digits.isEmpty())
        Digits = QStringLiteral("0");
    if (MantissaDigits > 0)
        Digits = Digits.leftJustified(MantissaDigits, u'0');
    QString Text = Digits.left(1);
    if (Digits.size() > 1)
        Text += Decimal + Digits.mid(1);
    // One digit now stands before the point, so the written exponent is one less than the stored
    // one. Zero gets exponent 0.
    Text += u'E' + ExponentText(R.Digits.empty() ? 0 : R.Exponent - 1, ExpDigits, PlusSign);
    return Text;
}

QString GeneralText(const TFloatRec& R, int Precision, int ExpDigits, QChar Decimal)
{
    if (R.Digits.empty())
        return QStringLiteral("0");
    QString Text;
    // With 15 digits of precision, 1E14 has exponent 15 and is written out in full, while 1E15
    // turns scientific. At the small end 0.0001 (exponent -3) stays fixed and 0.00001 becomes
    // 1E-5.
    if (R.Exponent > Precision || R.Exponent < -3) {
        Text = ScientificText(R, 0, ExpDigits, false, Decimal);
    } else {
        QString IntPart, FracPart;
        SplitDigits(R, IntPart, FracPart);
        Text = FracPart.isEmpty() ? IntPart : IntPart + Decimal + FracPart;
    }
    return R.Negative ? u'-' + Text : Text;
}

// Amount carries no sign; the shape supplies the minus or the parentheses. Negative shape 0 with
// "$" and 1,234.50 gives ($1,234.50). The modulo keeps a stray format number inside the table.
QString CurrencyText(const QString& Amount, bool Negative, const TFormatSettings& FS)
{
    const char* Shape
        = Negative ? NegativeCurrencyShapes[FS.NegCurrFormat % 16] : PositiveCurrencyShapes[FS.CurrencyFormat % 4];
    QString Text;
    for (const char* P = Shape; *P; ++P) {
        if (*P == '$')
            Text += FS.CurrencyString;
        else if (*P == '1')
            Text += Amount;
        else
            Text += QLatin1Char(*P);
    }
    return Text;
}

// Precision is the number of significant digits the caller asked for, which also decides when a
// fixed format gives way to a scientific one; DigitPrecision is how many of them are real.
QString FloatToText(
    double Value, TFloatFormat Format, int Precision, int Digits, int DigitPrecision, const TFormatSettings& FS)
{
    // Precision may be one above the 17 digits a double can use, because it also serves as the
    // limit for fixed output. DigitPrecision is what the rounding gets, so it is capped
    // separately.
    Precision = std::clamp(Precision, 1, 18);
    DigitPrecision = std::clamp(DigitPrecision, 1, std::min(Precision, 17));
    switch (Format) {
    case ffGeneral: {
        const TFloatRec R = FloatToDecimal(Value, DigitPrecision, 9999);
        return R.Nan || R.Inf ? SpecialText(R) : GeneralText(R, Precision, Digits, FS.DecimalSeparator);
    }
    case ffExponent: {
        const TFloatRec R = FloatToDecimal(Value, DigitPrecision, 9999);
        if (R.Nan || R.Inf)
            return SpecialText(R);
        const QString Text = ScientificText(R, Precision, Digits, true, FS.DecimalSeparator);
        return R.Negative ? u'-' + Text : Text;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        Digits = std::clamp(Digits, 0, 18);
        const TFloatRec R = FloatToDecimal(Value, DigitPrecision, Digits);
        if (R.Nan || R.Inf)
            return SpecialText(R);
        // The number has more integer digits than the precision allows. The same condition makes
        // GeneralText choose the scientific form.
        if (R.Exponent > Precision)
            return GeneralText(R, Precision, 0, FS.DecimalSeparator);
        QString IntPart, FracPart;
        SplitDigits(R, IntPart, FracPart);
        if (Format != ffFixed)
            IntPart = GroupThousands(IntPart, FS.ThousandSeparator);
        QString Amount = IntPart;
        // Pads the fraction to exactly Digits places, since the digit string has lost its trailing
        // zeros: 1.5 at two decimals becomes 1.50.
        if (Digits > 0)
            Amount += FS.DecimalSeparator + FracPart.leftJustified(Digits, u'0', true);
        if (Format == ffCurrency)
            return CurrencyText(Amount, R.Negative, FS);
        return R.Negative ? u'-' + Amount : Amount;
    }
    }
    return {};
}

} // namespace

QString FloatToStr(double Value)
{
    return FloatToStr(Value, FormatSettings());
}
// Fifteen significant digits hide the binary representation error, so 0.1 + 0.2 reads 0.3. The
// price is that the text does not always convert back to the identical double.
QString FloatToStr(double Value, const TFormatSettings& Settings)
{
    return FloatToText(Value, ffGeneral, 15, 0, 15, Settings);
}

QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings());
}

QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings)
{
    return FloatToText(Value, Format, Precision, Digits, Precision, Settings);
}

// ---------------------------------------------------------------------------------------------
// FormatFloat

namespace {

QStringList SplitSections(const QString& Mask)
{
    QStringList Sections(1);
    // A null character means outside quotes; otherwise it holds the quote that must close the
    // literal. A semicolon inside a literal does not split.
    QChar Quote;
    for (const QChar C : Mask) {
        if (!Quote.isNull()) {
            if (C == Quote)
                Quote = QChar();
        } else if (C == u'"' || C == u'\'') {
            Quote = C;
        } else if (C == u';') {
            // Only three sections exist: positive, negative and zero. The rest of the mask after a
            // third semicolon is ignored.
            if (Sections.size() == 3)
                break;
            Sections.append(QString());
            continue;
        }
        // Quotes are kept in the section, because AnalyseSection and FormatSection need them to
        // tell literals from placeholders.
        Sections.last() += C;
    }
    return Sections;
}

// An E counts as an exponent only with a sign after it; otherwise it is ordinary text in the mask.
bool IsExponentAt(const QString& S, qsizetype I)
{
    return (S[I] == u'E' || S[I] == u'e') && I + 1 < S.size() && (S[I + 1] == u'+' || S[I + 1] == u'-');
}

// What a section asks for, read once before the number is placed into it.
struct TMaskInfo {
    int IntPlaceholders = 0;
    // The fewest integer digits to show, counted from the first '0' to the point. In "#,##0" the
    // '0' is the last of four placeholders, so this is 1.
    int MinInt = 0;
    bool DecimalPoint = false;
    int FracPlaceholders = 0;
    // The fewest fraction digits to show: the position of the last '0' after the point. "0.0##"
    // gives 1 and "0.#0" gives 2.
    int MinFrac = 0;
    bool Thousands = false;
    bool Scientific = false;
};

TMaskInfo AnalyseSection(const QString& S)
{
    TMaskInfo Info;
    int FirstIntZero = -1;
    for (qsizetype I = 0; I < S.size() && !Info.Scientific; ++I) {
        const QChar C = S[I];
        if (C == u'"' || C == u'\'') {
            // Skips the quoted literal, whose characters must not count as placeholders. An
            // unclosed quote ends the analysis.
            const qsizetype Close = S.indexOf(C, I + 1);
            I = Close < 0 ? S.size() : Close;
        } else if (C == u'0' || C == u'#') {
            if (!Info.DecimalPoint) {
                if (C == u'0' && FirstIntZero < 0)
                    FirstIntZero = Info.IntPlaceholders;
                ++Info.IntPlaceholders;
            } else {
                ++Info.FracPlaceholders;
                if (C == u'0')
                    Info.MinFrac = Info.FracPlaceholders;
            }
        } else if (C == u'.') {
            Info.DecimalPoint = true;
        } else if (C == u',') {
            if (!Info.DecimalPoint)
                Info.Thousands = true;
        } else if (IsExponentAt(S, I)) {
            Info.Scientific = true;
        }
    }
    Info.MinInt = FirstIntZero < 0 ? 0 : Info.IntPlaceholders - FirstIntZero;
    return Info;
}

// Places the digits of |Value| into one section. RoundedToZero tells the caller that nothing but
// zeros came out, so that it can choose the zero section or drop the minus sign.
QString FormatSection(const QString& S, double AbsValue, const TFormatSettings& FS, bool& RoundedToZero)
{
    const TMaskInfo Info = AnalyseSection(S);
    QString IntStr, FracStr;
    int Exponent = 0;
    if (Info.Scientific) {
        // The placeholders on both sides of the point together set the significant digits, limited
        // to the 15 a double holds reliably.
        const int Significant = std::clamp(Info.IntPlaceholders + Info.FracPlaceholders, 1, 15);
        const TFloatRec R = FloatToDecimal(AbsValue, Significant, 9999);
        RoundedToZero = R.Digits.empty();
        const QString Digits = QString::fromLatin1(R.Digits.data(), qsizetype(R.Digits.size()));
        if (RoundedToZero) {
            IntStr = QString(Info.MinInt, u'0');
        } else {
            // The integer placeholders say how many digits stand before the point, and the
            // exponent makes up the difference. 12345 in "0.00E+00" keeps the digits 123, has
            // stored exponent 5 and one integer placeholder, and comes out as 1.23E+04.
            Exponent = R.Exponent - Info.IntPlaceholders;
            IntStr = Digits.left(Info.IntPlaceholders).leftJustified(Info.IntPlaceholders, u'0');
            FracStr = Digits.mid(Info.IntPlaceholders);
        }
    } else {
        const TFloatRec R = FloatToDecimal(AbsValue, 15, Info.FracPlaceholders);
        RoundedToZero = R.Digits.empty();
        SplitDigits(R, IntStr, FracStr);
        // SplitDigits writes "0" for values below one. Without this, 0.5 in "#.##" would show as
        // 0.5 instead of .5.
        if (R.Exponent <= 0)
            IntStr.clear(); // A zero integer part shows only through '0' placeholders.
        IntStr = IntStr.rightJustified(Info.MinInt, u'0');
    }
    while (FracStr.size() > Info.MinFrac && FracStr.endsWith(u'0'))
        FracStr.chop(1);
    FracStr = FracStr.leftJustified(Info.MinFrac, u'0');

    QString Out;
    const qsizetype IntCount = IntStr.size();
    // For 1234567 in "#,##0" this is 7 - 4 = 3. For 5 it is 1 - 4 = -3, and the first three
    // placeholders then find no digit and stay silent.
    const qsizetype Offset = IntCount - Info.IntPlaceholders; // digits that have no placeholder of their own
    int IntIndex = 0;
    int FracIndex = 0;
    bool AfterPoint = false;
    bool IntDigitsPlaced = Info.IntPlaceholders > 0;
    auto EmitIntDigit = [&](qsizetype Index) {
        Out += IntStr[Index];
        // Counts from the right end of the integer part, so grouping does not depend on where the
        // comma stands in the mask.
        const qsizetype Remaining = IntCount - 1 - Index;
        if (Info.Thousands && Remaining > 0 && Remaining % 3 == 0 && !FS.ThousandSeparator.isNull())
            Out += FS.ThousandSeparator;
    };
    for (qsizetype I = 0; I < S.size(); ++I) {
        const QChar C = S[I];
        if (C == u'"' || C == u'\'') {
            const qsizetype Close = S.indexOf(C, I + 1);
            const qsizetype End = Close < 0 ? S.size() : Close;
            Out += S.mid(I + 1, End - I - 1);
            I = End;
        } else if ((C == u'0' || C == u'#') && !AfterPoint) {
            const qsizetype Last = IntIndex + Offset;
            // The first placeholder also writes the surplus digits, so a mask never cuts a number
            // short. For 1234567 in "#,##0" it emits four digits and each later placeholder one.
            const qsizetype First = IntIndex == 0 ? 0 : Last;
            for (qsizetype D = std::max<qsizetype>(First, 0); D <= Last; ++D)
                EmitIntDigit(D);
            ++IntIndex;
        } else if (C == u'0' || C == u'#') {
            // Digits may run out before the placeholders do; the remaining '#' signs write
            // nothing.
            if (FracIndex < FracStr.size())
                Out += FracStr[FracIndex];
            ++FracIndex;
        } else if (C == u'.' && !AfterPoint) {
            AfterPoint = true;
            // A mask without integer placeholders, such as ".00", still shows the integer part in
            // front of the point: 12.5 gives 12.50. Without a point either, only the literal text
            // is written, as in a section holding a word for zero.
            if (!IntDigitsPlaced) {
                for (qsizetype D = 0; D < IntCount; ++D)
                    EmitIntDigit(D);
                IntDigitsPlaced = true;
            }
            // The separator appears only with a fraction behind it, so 5 in "0.##" is 5 and not
            // "5.".
            if (!FracStr.isEmpty())
                Out += FS.DecimalSeparator;
        } else if (C == u',' || C == u'.') {
            // Grouping is decided by the analysis; further points are ignored.
        } else if (Info.Scientific && IsExponentAt(S, I)) {
            // With "E+" a positive exponent gets a plus sign, with "E-" it gets none. The zeros
            // after the sign set the minimum number of exponent digits, and the letter keeps its
            // case.
            const bool PlusSign = S[I + 1] == u'+';
            int ExpDigits = 0;
            qsizetype J = I + 2;
            while (J < S.size() && S[J] == u'0') {
                ++ExpDigits;
                ++J;
            }
            Out += C + ExponentText(Exponent, ExpDigits, PlusSign);
            I = J - 1;
            AfterPoint = true;
        } else {
            Out += C;
        }
    }
    return Out;
}

} // namespace

QString FormatFloat(const QString& Format, double Value)
{
    return FormatFloat(Format, Value, FormatSettings());
}

// Picks the section by the sign of the value, and falls back to the first one for a missing or
// empty negative or zero section. Special values and an empty first section use the general
// format.
QString FormatFloat(const QString& Format, double Value, const TFormatSettings& Settings)
{
    if (std::isnan(Value) || std::isinf(Value))
        return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
    const QStringList Sections = SplitSections(Format);
    auto HasSection = [&Sections](int Index) { return Sections.size() > Index && !Sections[Index].isEmpty(); };
    int Index = 0;
    if (Value < 0 && HasSection(1))
        Index = 1;
    else if (Value == 0 && HasSection(2))
        Index = 2;
    if (!HasSection(Index))
        return FloatToStrF(Value, ffGeneral, 15, 0, Settings);

    bool RoundedToZero = false;
    // The section gets the magnitude. A negative section shows the sign its own way, so -5 in
    // "0;(0)" gives (5), while the first section gets a minus in the return below.
    QString Text = FormatSection(Sections[Index], std::fabs(Value), Settings, RoundedToZero);
    if (RoundedToZero && Value != 0) {
        // A value too small for the section shows as zero would: in the zero section if there is
        // one, and never with a minus sign.
        if (HasSection(2))
            return FormatSection(Sections[2], 0.0, Settings, RoundedToZero);
        if (Index == 1)
            return FormatSection(Sections[0], 0.0, Settings, RoundedToZero);
        return Text;
    }
    return (Value < 0 && Index == 0) ? u'-' + Text : Text;
}

// ---------------------------------------------------------------------------------------------
// StrToFloat

bool TryStrToFloat(const QString& S, double& Value)
{
    return TryStrToFloat(S, Value, FormatSettings());
}

// Value is written only on success. Blanks around the number are allowed, but thousands separators
// are not: "1,234" fails when the decimal separator is a point.
bool TryStrToFloat(const QString& S, double& Value, const TFormatSettings& Settings)
{
    qsizetype I = 0;
    qsizetype N = S.size();
    while (I < N && (S[I] == u' ' || S[I] == u'\t'))
        ++I;
    while (N > I && (S[N - 1] == u' ' || S[N - 1] == u'\t'))
        --N;
    const QString Body = S.mid(I, N - I);
    if (Body.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0
        || Body.compare(QLatin1String("+INF"), Qt::CaseInsensitive) == 0) {
        Value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (Body.compare(QLatin1String("-INF"), Qt::CaseInsensitive) == 0) {
        Value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (Body.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0) {
        Value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    // Rewrite into the C form so that the standard conversion does the correctly rounded work.
    std::string Ascii;
    bool Negative = false;
    // The sign is kept apart because from_chars does not accept a leading plus.
    if (I < N && (S[I] == u'+' || S[I] == u'-')) {
        Negative = S[I] == u'-';
        ++I;
    }
    int MantissaDigits = 0;
    while (I < N && IsAsciiDigit(S[I])) {
        Ascii += char(S[I++].unicode());
        ++MantissaDigits;
    }
    if (I < N && S[I] == Settings.DecimalSeparator) {
        Ascii += '.';
        ++I;
        while (I < N && IsAsciiDigit(S[I])) {
            Ascii += char(S[I++].unicode());
            ++MantissaDigits;
        }
    }
    // At least one digit is needed on either side of the separator: ".5" and "5." pass, a lone
    // sign or separator does not.
    if (MantissaDigits == 0)
        return false;
    bool NegativeExponent = false;
    if (I < N && (S[I] == u'E' || S[I] == u'e')) {
        Ascii += 'e';
        ++I;
        if (I < N && (S[I] == u'+' || S[I] == u'-')) {
            NegativeExponent = S[I] == u'-';
            Ascii += char(S[I++].unicode());
        }
        int ExponentDigits = 0;
        while (I < N && IsAsciiDigit(S[I])) {
            Ascii += char(S[I++].unicode());
            ++ExponentDigits;
        }
        // An E without digits must fail here, because from_chars would just stop in front of it.
        if (ExponentDigits == 0)
            return false;
    }
    if (I != N)
        return false;
    double Result = 0;
    const auto [End, Error] = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), Result);
    if (End != Ascii.data() + Ascii.size())
        return false;
    // from_chars reports the same error for too large and too small, so the sign of the exponent
    // tells them apart: "1E999" is refused, "1E-999" reads as 0.
    if (Error == std::errc::result_out_of_range) {
        if (!NegativeExponent)
            return false;
        Result = 0; // Too small to hold: it reads as zero.
    } else if (Error != std::errc()) {
        return false;
    }
    Value = Negative ? -Result : Result;
    return true;
}

bool TryStrToFloat(const QString& S, float& Value)
{
    return TryStrToFloat(S, Value, FormatSettings());
}

bool TryStrToFloat(const QString& S, float& Value, const TFormatSettings& Settings)
{
    double Wide = 0;
    if (!TryStrToFloat(S, Wide, Settings))
        return false;
    // A finite number beyond the float range, such as 1E39, is refused rather than turned into
    // infinity. Infinity that was written as INF passes.
    if (std::isfinite(Wide) && std::fabs(Wide) > double(std::numeric_limits<float>::max()))
        return false;
    Value = float(Wide);
    return true;
}

double StrToFloat(const QString& S)
{
    return StrToFloat(S, FormatSettings());
}

double StrToFloat(const QString& S, const TFormatSettings& Settings)
{
    double Value = 0;
    if (!TryStrToFloat(S, Value, Settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
    return Value;
}

double StrToFloatDef(const QString& S, double Default)
{
    return StrToFloatDef(S, Default, FormatSettings());
}

// The default also covers numbers too large for a double, not only malformed text.
double StrToFloatDef(const QString& S, double Default, const TFormatSettings& Settings)
{
    double Value = 0;
    return TryStrToFloat(S, Value, Settings) ? Value : Default;
}

// ---------------------------------------------------------------------------------------------
// Format

TVarRec TVarRec::FromVariant(const QVariant& Value)
{
    switch (Value.typeId()) {
    case QMetaType::Bool:
        return TVarRec(Value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TVarRec(int32_t(Value.toInt()));
    case QMetaType::Char:
        // The detour through uchar keeps codes above 127 positive, so they become the characters
        // U+0080 to U+00FF.
        return TVarRec(QChar(char16_t(uchar(Value.value<char>()))));
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Unsigned 32-bit values take the 64-bit form, since those above 2147483647 would turn
        // negative in 32 bits.
        return TVarRec(int64_t(Value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return TVarRec(uint64_t(Value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return TVarRec(Value.toDouble());
    case QMetaType::QChar:
        return TVarRec(Value.toChar());
    case QMetaType::VoidStar:
        return TVarRec(static_cast<const void*>(Value.value<void*>()));
    default:
        // Other types go in as their string form, so they fit %s only.
        return TVarRec(Value.toString());
    }
}

namespace {

[[noreturn]] void RaiseFormatError(const QString& Fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(Fmt));
}

bool IsInteger(const TVarRec& A)
{
    return A.VType() == TVarRec::TVType::vtInteger || A.VType() == TVarRec::TVType::vtInt64;
}

// The unsigned reading of an integer argument: a negative 32-bit value as a Cardinal, a negative
// 64-bit one as a UInt64.
uint64_t UnsignedOf(const TVarRec& A)
{
    // Narrowing to 32 bits before widening gives 4294967295 for a 32-bit -1. The 64-bit -1 gives
    // 18446744073709551615.
    if (A.VType() == TVarRec::TVType::vtInteger)
        return uint32_t(int32_t(A.AsInteger()));
    return uint64_t(A.AsInteger());
}

// A precision on an integer means a minimum digit count. The -1 that stands for no precision never
// exceeds the size and so changes nothing.
QString MinDigits(const QString& Digits, int Precision)
{
    return Precision > Digits.size() ? Digits.rightJustified(Precision, u'0') : Digits;
}

// Widths and precisions beyond this are taken as this, so a stray "%999999999d" costs nothing.
constexpr int MaxFormatNumber = 4096;

} // namespace

// Each specifier has the form %[index:][-][width][.precision]type. A malformed specifier, a
// missing argument or one of the wrong kind raises EConvertError, so no partial text is returned.
QString Format(const QString& Fmt, const TVarRec* Args, qsizetype Count, const TFormatSettings& Settings)
{
    using TVType = TVarRec::TVType;
    QString Out;
    Out.reserve(Fmt.size() + 16);
    const qsizetype N = Fmt.size();
    qsizetype I = 0;
    qsizetype ArgIndex = 0;

    auto NextArg = [&]() -> const TVarRec& {
        // Every argument access goes through this check, including those made for '*'. An explicit
        // index such as %9: is therefore tested when the argument is fetched.
        if (ArgIndex < 0 || ArgIndex >= Count)
            RaiseFormatError(Fmt);
        return Args[ArgIndex++];
    };
    auto ReadNumber = [&](int& Value) -> bool {
        if (I < N && Fmt[I] == u'*') {
            ++I;
            const TVarRec& A = NextArg();
            if (!IsInteger(A))
                RaiseFormatError(Fmt);
            // A '*' takes the number from the next argument and, unlike written digits, may be
            // negative.
            Value = int(std::clamp<int64_t>(A.AsInteger(), -MaxFormatNumber, MaxFormatNumber));
            return true;
        }
        if (I >= N || !IsAsciiDigit(Fmt[I]))
            return false;
        int64_t Number = 0;
        // Capping after each digit keeps the sum small, so a long row of digits cannot overflow
        // it.
        while (I < N && IsAsciiDigit(Fmt[I]))
            Number = std::min<int64_t>(Number * 10 + (Fmt[I++].unicode() - u'0'), MaxFormatNumber);
        Value = int(Number);
        return true;
    };

    while (I < N) {
        const qsizetype Percent = Fmt.indexOf(u'%', I);
        if (Percent < 0) {
            Out += QStringView(Fmt).mid(I);
            break;
        }
        Out += QStringView(Fmt).mid(I, Percent - I);
        I = Percent + 1;
        if (I >= N)
            RaiseFormatError(Fmt);
        if (Fmt[I] == u'%') {
            Out += u'%';
            ++I;
            continue;
        }

        bool Left = false;
        int Width = 0;
        int Precision = -1;
        int Number = 0;
        auto ReadJustifyAndWidth = [&]() {
            if (I < N && Fmt[I] == u'-') {
                Left = true;
                ++I;
            }
            if (ReadNumber(Number))
                Width = Number;
        };
        // A leading number is either an index or a width, and only the character after it tells.
        // In "%1:-8s" the colon makes 1 the index, then 8 is read as a left-justified width.
        if (ReadNumber(Number)) {
            if (I < N && Fmt[I] == u':') {
                // The index stays in force for what follows: in "%1:d %d" the second specifier
                // uses argument 2.
                ArgIndex = Number;
                ++I;
                ReadJustifyAndWidth();
            } else {
                Width = Number;
            }
        } else {
            ReadJustifyAndWidth();
        }
        // A negative width can only come from '*', and it means left-justified.
        if (Width < 0) {
            Left = true;
            Width = -Width;
        }
        if (I < N && Fmt[I] == u'.') {
            ++I;
            // A point without a number means precision 0. A negative precision from '*' is treated
            // below as if none were given.
            if (!ReadNumber(Precision))
                Precision = 0;
        }
        if (I >= N)
            RaiseFormatError(Fmt);
        const char16_t Type = AsciiUpper(Fmt[I++].unicode());
        // Fetched after width and precision, so arguments for '*' precede the value they format.
        const TVarRec& A = NextArg();
        QString Text;
        switch (Type) {
        case u'D': {
            if (!IsInteger(A))
                RaiseFormatError(Fmt);
            const int64_t V = A.AsInteger();
            // Negating as unsigned also works for the smallest int64_t. Zeros are added before the
            // sign, so -42 with "%.5d" gives -00042.
            const uint64_t Magnitude = V < 0 ? 0 - uint64_t(V) : uint64_t(V);
            Text = MinDigits(QString::number(Magnitude), Precision);
            if (V < 0)
                Text.prepend(u'-');
            break;
        }
        case u'U':
            if (!IsInteger(A))
                RaiseFormatError(Fmt);
            Text = MinDigits(QString::number(UnsignedOf(A)), Precision);
            break;
        case u'X':
            if (!IsInteger(A))
                RaiseFormatError(Fmt);
            Text = MinDigits(QString::number(UnsignedOf(A), 16).toUpper(), Precision);
            break;
        case u'P':
            if (A.VType() != TVType::vtPointer)
                RaiseFormatError(Fmt);
            // Pointers are padded to their full size, 16 digits on a 64-bit platform; the
            // precision is not used.
            Text = IntToHex(uint64_t(reinterpret_cast<uintptr_t>(A.AsPointer())), int(sizeof(void*) * 2));
            break;
        case u'S':
            if (A.VType() != TVType::vtString && A.VType() != TVType::vtChar)
                RaiseFormatError(Fmt);
            // For strings the precision is a maximum length: "%.3s" of abcdef gives abc.
            Text = Precision >= 0 ? A.AsString().left(Precision) : A.AsString();
            break;
        case u'E':
        case u'F':
        case u'G':
        case u'N':
        case u'M': {
            // Integers are not converted: an integer argument for %f raises the error.
            if (A.VType() != TVType::vtExtended)
                RaiseFormatError(Fmt);
            const double V = A.AsExtended();
            // The value's digits are its first 15; the precision of 18 only keeps fixed output
            // from turning scientific below 1E18.
            if (Type == u'E')
                Text = FloatToText(V, ffExponent, Precision < 0 ? 15 : std::max(Precision, 1), 3, 15, Settings);
            else if (Type == u'G')
                Text = FloatToText(V, ffGeneral, Precision < 0 ? 15 : std::max(Precision, 1), 3, 15, Settings);
            else if (Type == u'F')
                Text = FloatToText(V, ffFixed, 18, Precision < 0 ? 2 : Precision, 15, Settings);
            else if (Type == u'N')
                Text = FloatToText(V, ffNumber, 18, Precision < 0 ? 2 : Precision, 15, Settings);
            else
                Text = FloatToText(
                    V, ffCurrency, 18, Precision < 0 ? Settings.CurrencyDecimals : Precision, 15, Settings);
            break;
        }
        default:
            RaiseFormatError(Fmt);
        }
        // The width only pads; longer text is kept whole.
        if (Text.size() < Width)
            Text = Left ? Text.leftJustified(Width, u' ') : Text.rightJustified(Width, u' ');
        Out += Text;
    }
    return Out;
}

QString Format(const QString& Fmt, std::initializer_list<TVarRec> Args)
{
    return Format(Fmt, Args.begin(), qsizetype(Args.size()), FormatSettings());
}

QString Format(const QString& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings)
{
    return Format(Fmt, Args.begin(), qsizetype(Args.size()), Settings);
}

QString Format(const QString& Fmt, const QVariantList& Args)
{
    return Format(Fmt, Args, FormatSettings());
}

// The converted records live in a local vector for the length of the call, because the overload it
// passes them to works on a plain pointer and count.
QString Format(const QString& Fmt, const QVariantList& Args, const TFormatSettings& Settings)
{
    std::vector<TVarRec> Recs;
    Recs.reserve(size_t(Args.size()));
    for (const QVariant& V : Args)
        Recs.push_back(TVarRec::FromVariant(V));
    return Format(Fmt, Recs.data(), qsizetype(Recs.size()), Settings);
}

// ---------------------------------------------------------------------------------------------
// Base64

namespace {
const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype Base64LineLength = 76;

int Base64Value(char16_t C)
{
    if (C >= u'A' && C <= u'Z')
        return C - u'A';
    if (C >= u'a' && C <= u'z')
        return C - u'a' + 26;
    if (C >= u'0' && C <= u'9')
        return C - u'0' + 52;
    if (C == u'+')
        return 62;
    if (C == u'/')
        return 63;
    return -1;
}
} // namespace

// Each three bytes form a 24-bit group that is written as four 6-bit characters, with '=' for
// those that have no data. The single byte "M" (0x4D) gives the indexes 19 and 16, hence TQ==.
QString Base64EncodeNoBreaks(const QByteArray& Data)
{
    QString Text;
    Text.reserve((Data.size() + 2) / 3 * 4);
    for (qsizetype I = 0; I < Data.size(); I += 3) {
        const qsizetype Take = std::min<qsizetype>(3, Data.size() - I);
        // The cast to uchar prevents a byte above 127 from being sign-extended over the rest of
        // the group.
        uint32_t Group = uint32_t(uchar(Data[I])) << 16;
        if (Take > 1)
            Group |= uint32_t(uchar(Data[I + 1])) << 8;
        if (Take > 2)
            Group |= uint32_t(uchar(Data[I + 2]));
        Text += QLatin1Char(Base64Alphabet[(Group >> 18) & 63]);
        Text += QLatin1Char(Base64Alphabet[(Group >> 12) & 63]);
        Text += Take > 1 ? QLatin1Char(Base64Alphabet[(Group >> 6) & 63]) : QLatin1Char('=');
        Text += Take > 2 ? QLatin1Char(Base64Alphabet[Group & 63]) : QLatin1Char('=');
    }
    return Text;
}

// Breaks the text after 76 characters, that is after 57 bytes of data. Breaks stand only between
// lines, so there is none at the end.
QString Base64Encode(const QByteArray& Data)
{
    const QString Flat = Base64EncodeNoBreaks(Data);
    if (Flat.size() <= Base64LineLength)
        return Flat;
    QString Text;
    Text.reserve(Flat.size() + Flat.size() / Base64LineLength * 2);
    for (qsizetype I = 0; I < Flat.size(); I += Base64LineLength) {
        if (I > 0)
            Text += QLatin1String("\r\n");
        Text += QStringView(Flat).mid(I, Base64LineLength);
    }
    return Text;
}

QByteArray Base64Decode(const QString& Text)
{
    QByteArray Data;
    Data.reserve(Text.size() * 3 / 4);
    uint32_t Bits = 0;
    int BitCount = 0;
    for (const QChar C : Text) {
        if (C == u'=')
            break;
        const int V = Base64Value(C.unicode());
        // Characters outside the alphabet are skipped, which is how the line breaks of
        // Base64Encode are read back. Malformed input is therefore not reported.
        if (V < 0)
            continue;
        Bits = (Bits << 6) | uint32_t(V);
        BitCount += 6;
        // At most 6 bits wait here before a character adds its own, so each character completes
        // one byte at most. For TQ== the 12 bits hold 1232, and shifted right by 4 that is 77, the
        // letter M. The 4 left over are dropped.
        if (BitCount >= 8) {
            BitCount -= 8;
            Data.append(char((Bits >> BitCount) & 0xFF));
        }
    }
    return Data;
}

namespace {

// The seed is fixed, so a program that does not call Randomize gets the same sequence in every
// run.
std::mt19937_64& RandomGenerator()
{
    static std::mt19937_64 Generator(0x51A7E5EEDull);
    return Generator;
}

} // namespace

void Randomize()
{
    std::mt19937_64& Generator = RandomGenerator();
    const auto Counter = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Mixing in the generator's next output makes two calls within one clock tick start from
    // different seeds. The generator is a plain pseudo-random one and does not suit keys or
    // passwords.
    Generator.seed(Counter ^ Generator());
}

// Returns 0 to Range - 1. A Range below 1 gives 0 without advancing the generator.
int32_t Random(int32_t Range)
{
    if (Range < 1)
        return 0;
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(RandomGenerator());
}

} // namespace fw
