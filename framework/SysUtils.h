#pragma once
// The run-time library routines whose exact results the components depend on: banker's Round,
// Trim that cuts control characters, 1-based string positions, Format / FormatFloat / FloatToStr /
// StrToFloat over a TFormatSettings, and Base64 with the original's 76-character lines. Anything
// without such a quirk is left to Qt and the standard library.

#include <QByteArray>
#include <QChar>
#include <QFlags>
#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

class QLocale;

namespace fw {

namespace detail {
std::array<QString, 13> EnglishMonthNames(bool Short);
std::array<QString, 8> EnglishDayNames(bool Short);
} // namespace detail

// ---------------------------------------------------------------------------------------------
// Arithmetic

/// Rounds to the nearest integer; a value exactly halfway goes to the even neighbour
/// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2). Uses the default IEEE rounding mode.
int64_t Round(double Value);
/// Rounds to a power of ten: Digit -2 keeps two decimals, Digit 2 rounds to hundreds. Ties go to
/// the even neighbour, as Round does. Digit is clamped to -37..37.
double RoundTo(double Value, int Digit);
/// Rounds to a power of ten with ties away from zero (Digit as in RoundTo).
double SimpleRoundTo(double Value, int Digit = -2);
/// Cuts the fraction off (toward zero).
int64_t Trunc(double Value);
/// The part after the decimal point, with the sign of Value.
double Frac(double Value);
int64_t Ceil(double Value);
int64_t Floor(double Value);
/// -1, 0 or 1.
int Sign(double Value);
int Sign(int64_t Value);
inline int Sign(int Value)
{
    return Sign(static_cast<int64_t>(Value));
}

/// Machine resolution used when SameValue or IsZero are given an epsilon of 0.
inline constexpr double DoubleResolution = 1e-12;
inline constexpr float SingleResolution = 1e-4f;

/// True when A and B differ by at most Epsilon. An Epsilon of 0 means
/// max(min(|A|, |B|) * resolution, resolution), the resolution being 1e-12 for doubles and 1e-4
/// for singles. Mixing a float and a double argument is ambiguous on purpose: cast one of them.
bool SameValue(double A, double B, double Epsilon = 0);
bool SameValue(float A, float B, float Epsilon = 0);
bool IsZero(double A, double Epsilon = 0);
bool IsZero(float A, float Epsilon = 0);

inline int32_t EnsureRange(int32_t Value, int32_t Min, int32_t Max)
{
    return Value < Min ? Min : (Value > Max ? Max : Value);
}
inline int64_t EnsureRange(int64_t Value, int64_t Min, int64_t Max)
{
    return Value < Min ? Min : (Value > Max ? Max : Value);
}
inline double EnsureRange(double Value, double Min, double Max)
{
    return Value < Min ? Min : (Value > Max ? Max : Value);
}
inline bool InRange(int32_t Value, int32_t Min, int32_t Max)
{
    return Value >= Min && Value <= Max;
}
inline bool InRange(int64_t Value, int64_t Min, int64_t Max)
{
    return Value >= Min && Value <= Max;
}
inline bool InRange(double Value, double Min, double Max)
{
    return Value >= Min && Value <= Max;
}

inline constexpr double Pi = 3.14159265358979323846;
inline double DegToRad(double Degrees)
{
    return Degrees * (Pi / 180.0);
}
inline double RadToDeg(double Radians)
{
    return Radians * (180.0 / Pi);
}

// ---------------------------------------------------------------------------------------------
// Strings. QString is UTF-16 like the original's strings; where a routine takes a position, the
// first character is 1 and 0 means "not found".

/// Cut every character up to U+0020 (control characters included) from both ends / one end.
QString Trim(const QString& S);
QString TrimLeft(const QString& S);
QString TrimRight(const QString& S);
/// Change only the ASCII letters A-Z / a-z.
QString LowerCase(const QString& S);
QString UpperCase(const QString& S);
/// Change every letter by the Unicode case tables.
QString AnsiLowerCase(const QString& S);
QString AnsiUpperCase(const QString& S);
/// Ordinal comparison, <0, 0 or >0. CompareText folds ASCII letters only.
int CompareStr(const QString& S1, const QString& S2);
int CompareText(const QString& S1, const QString& S2);
/// Equality ignoring the case of ASCII letters.
bool SameText(const QString& S1, const QString& S2);
/// Equality ignoring case by the Unicode tables.
bool AnsiSameText(const QString& S1, const QString& S2);
/// Does AText start / end with ASubText (note the argument order). *Text ignore case.
bool StartsStr(const QString& ASubText, const QString& AText);
bool StartsText(const QString& ASubText, const QString& AText);
bool EndsStr(const QString& ASubText, const QString& AText);
bool EndsText(const QString& ASubText, const QString& AText);
bool ContainsStr(const QString& AText, const QString& ASubText);
bool ContainsText(const QString& AText, const QString& ASubText);
/// 1-based position of SubStr in S at or after Offset, 0 when absent (or when SubStr is empty).
int Pos(const QString& SubStr, const QString& S, int Offset = 1);
/// Count characters from the 1-based Index; an index before 1 counts from 1 and the range is
/// clamped to the string, so Copy never fails.
QString Copy(const QString& S, int Index, int Count);
QString LeftStr(const QString& AText, int ACount);
QString RightStr(const QString& AText, int ACount);
QString MidStr(const QString& AText, int AStart, int ACount);

enum class TReplaceFlag { rfReplaceAll = 0x1, rfIgnoreCase = 0x2 };
Q_DECLARE_FLAGS(TReplaceFlags, TReplaceFlag)
using enum TReplaceFlag;

/// Replaces the first occurrence of OldPattern, or every one with rfReplaceAll; an empty
/// OldPattern leaves S as it is.
QString StringReplace(const QString& S, const QString& OldPattern, const QString& NewPattern, TReplaceFlags Flags = {});

/// Encloses S in single quotes and doubles the quotes inside: it's -> 'it''s'.
QString QuotedStr(const QString& S);

QString IntToStr(int64_t Value);
/// Upper-case hexadecimal, at least Digits digits. Negative 32-bit values show as their 32-bit
/// two's complement, negative 64-bit values as their 64-bit one.
QString IntToHex(int32_t Value, int Digits);
QString IntToHex(int64_t Value, int Digits);
QString IntToHex(uint32_t Value, int Digits);
QString IntToHex(uint64_t Value, int Digits);

/// Decimal, or hexadecimal after "$", "0x" or "x" (any case), with an optional sign and leading
/// blanks; nothing trailing. Decimal must fit the result type; hexadecimal may use its whole
/// unsigned range and wraps ("$FFFFFFFF" is -1 as a 32-bit integer).
bool TryStrToInt(const QString& S, int32_t& Value);
bool TryStrToInt64(const QString& S, int64_t& Value);
/// Raise EConvertError "'S' is not a valid integer value".
int32_t StrToInt(const QString& S);
int64_t StrToInt64(const QString& S);
int32_t StrToIntDef(const QString& S, int32_t Default);
int64_t StrToInt64Def(const QString& S, int64_t Default);

// ---------------------------------------------------------------------------------------------
// Locale-dependent formatting

/// The conventions the formatting and parsing routines follow. Day names are indexed from 1 =
/// Sunday to 7 = Saturday and month names from 1 = January to 12, as in the original; slot 0 of
/// each array is unused and empty. Date and time patterns use FormatDateTime's pattern language.
/// A default-constructed TFormatSettings holds United States English conventions.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString CurrencyString = QStringLiteral("$");
    /// Where the currency string goes on positive amounts: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    uint8_t CurrencyFormat = 0;
    /// One of the original's sixteen negative layouts: 0 "($1)", 1 "-$1", ... 15 "(1 $)".
    uint8_t NegCurrFormat = 1;
    uint8_t CurrencyDecimals = 2;
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
    QString LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 13> ShortMonthNames = detail::EnglishMonthNames(true);
    std::array<QString, 13> LongMonthNames = detail::EnglishMonthNames(false);
    std::array<QString, 8> ShortDayNames = detail::EnglishDayNames(true);
    std::array<QString, 8> LongDayNames = detail::EnglishDayNames(false);
    /// Two-digit years are placed within this many years before the current year.
    uint16_t TwoDigitYearCenturyWindow = 50;

    /// Settings read from the system locale (QLocale::system()).
    static TFormatSettings Create();
    /// Settings read from the given locale.
    static TFormatSettings Create(const QLocale& Locale);
    /// Culture-independent settings: '.' and ',', "MM/dd/yyyy", "HH:mm:ss", English names and the
    /// generic currency sign.
    static TFormatSettings Invariant();
};

/// The process-wide settings every routine without a settings argument reads at each call. They
/// start from the system locale; tests pin them by assigning or with SetFormatSettings.
TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& Settings);

/// One argument of Format, as the original's array of const holds them: integers (32-bit ones
/// kept apart from 64-bit ones, which matters for %x and %u of negative values), floating point,
/// strings and characters, pointers and booleans (which no specifier accepts). It converts
/// implicitly, so Format("%s: %d", {Name, Count}) reads like the original.
class TVarRec {
public:
    enum class TVType { vtInteger, vtInt64, vtExtended, vtString, vtChar, vtPointer, vtBoolean };

    template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0> TVarRec(T Value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            FType = TVType::vtBoolean;
            FInt = Value ? 1 : 0;
        } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char16_t>) {
            FType = TVType::vtChar;
            FString = QString(QChar(static_cast<char16_t>(Value)));
        } else if constexpr (std::is_enum_v<T>) {
            FType = TVType::vtInteger;
            FInt = static_cast<int64_t>(Value);
        } else if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            FType = TVType::vtInteger;
            FInt = static_cast<int64_t>(Value);
        } else {
            // Cardinals and 64-bit values travel as Int64; an unsigned 64-bit value wraps into it.
            FType = TVType::vtInt64;
            FInt = static_cast<int64_t>(Value);
        }
    }
    TVarRec(double Value)
        : FType(TVType::vtExtended)
        , FFloat(Value)
    {
    }
    TVarRec(float Value)
        : FType(TVType::vtExtended)
        , FFloat(Value)
    {
    }
    TVarRec(long double Value)
        : FType(TVType::vtExtended)
        , FFloat(static_cast<double>(Value))
    {
    }
    TVarRec(const QString& Value)
        : FType(TVType::vtString)
        , FString(Value)
    {
    }
    TVarRec(QStringView Value)
        : FType(TVType::vtString)
        , FString(Value.toString())
    {
    }
    TVarRec(QLatin1String Value)
        : FType(TVType::vtString)
        , FString(Value)
    {
    }
    TVarRec(const char* Value)
        : FType(TVType::vtString)
        , FString(QString::fromUtf8(Value))
    {
    }
    TVarRec(QChar Value)
        : FType(TVType::vtChar)
        , FString(Value)
    {
    }
    TVarRec(const void* Value)
        : FType(TVType::vtPointer)
        , FPointer(Value)
    {
    }
    TVarRec(std::nullptr_t)
        : FType(TVType::vtPointer)
    {
    }

    /// Maps a QVariant: integer types, bool, double and float, QChar, and everything that converts
    /// to a string (QString, QByteArray, ...). Other types become the string Qt converts them to.
    static TVarRec FromVariant(const QVariant& Value);

    TVType VType() const { return FType; }
    int64_t AsInteger() const { return FInt; }
    double AsExtended() const { return FFloat; }
    const QString& AsString() const { return FString; }
    const void* AsPointer() const { return FPointer; }

private:
    TVType FType = TVType::vtInteger;
    int64_t FInt = 0;
    double FFloat = 0;
    QString FString;
    const void* FPointer = nullptr;
};

/// The original's Format: "%" [index ":"] ["-"] [width] ["." precision] type, where index, width
/// and precision may be "*" (taken from the arguments) and type is one of d u x p s e f g n m (upper
/// or lower case) or "%%" for a percent sign. d and x take integers (precision = minimum digits,
/// x in upper case), s strings and characters (precision = maximum length), e f g n m floating
/// point only (f, n and m round halves away from zero; n adds thousands separators; m is money).
/// The digits of a floating value are those of its 15 significant digits. Anything else raises
/// EConvertError "Format 'Fmt' invalid or incompatible with argument".
QString Format(const QString& Fmt, std::initializer_list<TVarRec> Args);
QString Format(const QString& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings);
QString Format(const QString& Fmt, const QVariantList& Args);
QString Format(const QString& Fmt, const QVariantList& Args, const TFormatSettings& Settings);
QString Format(const QString& Fmt, const TVarRec* Args, qsizetype Count, const TFormatSettings& Settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
using enum TFloatFormat;

/// General format with 15 significant digits in the shortest form: 0.1, 100, 1E20, 1.5E-7.
QString FloatToStr(double Value);
QString FloatToStr(double Value, const TFormatSettings& Settings);
/// Precision counts significant digits (1..18, the digits past 17 being zeros); Digits is the
/// minimum exponent digits for ffGeneral and ffExponent and the decimals for the others. Values
/// are rounded half away from zero on their decimal digits. NaN and infinities give NAN, INF, -INF.
QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings);
/// Formats by a mask of up to three ';'-separated sections (positive; negative; zero) built from
/// '0' (digit, always shown), '#' (digit when significant), '.' (decimal separator), ',' (thousands
/// grouping), "E+"/"E-"/"e+"/"e-" and following '0's (exponent), quoted '...' or "..." text, and
/// literal characters. Halves round away from zero. An empty mask gives FloatToStr's form.
QString FormatFloat(const QString& Format, double Value);
QString FormatFloat(const QString& Format, double Value, const TFormatSettings& Settings);
/// Reads [blanks] [sign] digits [separator digits] [E [sign] digits] [blanks] with the settings'
/// decimal separator only (no thousands separators); INF, -INF and NAN are read as well.
bool TryStrToFloat(const QString& S, double& Value);
bool TryStrToFloat(const QString& S, double& Value, const TFormatSettings& Settings);
bool TryStrToFloat(const QString& S, float& Value);
bool TryStrToFloat(const QString& S, float& Value, const TFormatSettings& Settings);
/// Raise EConvertError "'S' is not a valid floating point value".
double StrToFloat(const QString& S);
double StrToFloat(const QString& S, const TFormatSettings& Settings);
double StrToFloatDef(const QString& S, double Default);
double StrToFloatDef(const QString& S, double Default, const TFormatSettings& Settings);

// ---------------------------------------------------------------------------------------------
// Base64 as the original's net encoding writes it

/// Lines of 76 characters separated by CR LF, with no break after the last line.
QString Base64Encode(const QByteArray& Data);
QString Base64EncodeNoBreaks(const QByteArray& Data);
/// Skips line breaks, blanks and any other character outside the alphabet, and stops at the
/// first '='. A trailing group too short to hold a byte is dropped.
QByteArray Base64Decode(const QString& Text);

// ---------------------------------------------------------------------------------------------
// Pseudo-random numbers (one generator for the process, used from the main thread)

/// Reseeds the generator from the high-resolution counter mixed with its previous output.
void Randomize();
/// A value in 0..Range-1; 0 when Range is below 1.
int32_t Random(int32_t Range);

} // namespace fw

Q_DECLARE_OPERATORS_FOR_FLAGS(fw::TReplaceFlags)
