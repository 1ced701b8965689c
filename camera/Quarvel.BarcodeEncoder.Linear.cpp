// The linear encoders: Code 128 with automatic code sets, and EAN-13, EAN-8 and UPC-A with their
// check digit.

#include "camera/Quarvel.BarcodeEncoder.h"
#include "camera/Quarvel.BarcodePatterns.h"

#include "framework/SysUtils.h"

namespace Quarvel {

namespace {

// Values that change the code set. Like the data values, they are indices into Code128Patterns.
constexpr int32_t CodeShift = 98, CodeC = 99, CodeB = 100, CodeA = 101;
constexpr int32_t StartA = 103, StartB = 104, StartC = 105, Stop = 106;

// Each character of Pattern is a run width, and the colour flips after each run: "3211" starting
// light gives three light, two dark, one light and one dark module. Modules and Guards grow in
// step, and a light module is never marked as a guard.
void AddModuleRuns(TQuarvelLinearCode& Code, const char* Pattern, bool FirstDark, bool Guard)
{
    bool Dark = FirstDark;
    for (const char* P = Pattern; *P; ++P, Dark = !Dark)
        for (int32_t I = 0; I < *P - '0'; ++I) {
            Code.Modules.push_back(Dark);
            Code.Guards.push_back(Guard && Dark);
        }
}

void AddTextPart(TQuarvelLinearCode& Code, float StartModule, float EndModule, const QString& Text)
{
    Code.TextParts.push_back({ StartModule, EndModule, Text });
}

// ---------------------------------------------------------------- Code 128

bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

bool IsControl(QChar C)
{
    return C.unicode() < 32;
}

// Covers more than letters: everything from 96 up, such as braces, lies outside set A.
bool IsLower(QChar C)
{
    return C.unicode() >= 96;
}

class TCode128Symbols {
public:
    explicit TCode128Symbols(const QString& Text)
        : FText(Text)
    {
    }

    // Call once per object: the values are appended to FValues, which is not cleared first.
    std::vector<int32_t> Encode();

private:
    int32_t DigitRun(int32_t P) const
    {
        int32_t I = P;
        while (I < FText.size() && IsDigit(FText[I]))
            ++I;
        return I - P;
    }
    // From P on, a control character comes before any lower-case one.
    bool PrefersA(int32_t P) const
    {
        for (int32_t I = P; I < FText.size(); ++I) {
            if (IsControl(FText[I]))
                return true;
            if (IsLower(FText[I]))
                return false;
        }
        return false;
    }
    void EncodeInSetAOrB(int32_t& P);

    // A reference, so the string must outlive this object.
    const QString& FText;
    std::vector<int32_t> FValues;
    char FSet = 'B';
};

// The character must belong to the set. A tab (9) is 73 in set A, "A" (65) is 33 in either set,
// and "a" (97) is 65 in set B.
int32_t ValueInSet(QChar C, char Set)
{
    const int32_t Code = C.unicode();
    if (Set == 'A' && Code < 32)
        return Code + 64;
    return Code - 32;
}

// Writes one character and advances P by one, with a shift or a set change before it if needed.
// FSet must be A or B on entry.
void TCode128Symbols::EncodeInSetAOrB(int32_t& P)
{
    const QChar C = FText[P];
    const bool Foreign = FSet == 'B' ? IsControl(C) : IsLower(C);
    if (!Foreign) {
        FValues.push_back(ValueInSet(C, FSet));
        ++P;
        return;
    }
    const char Other = FSet == 'B' ? 'A' : 'B';
    // Two foreign characters in a row justify changing the set, since a shift would have to be
    // repeated for each. From set B, a tab before "x" gives 98, 73 and stays in B; two tabs give
    // 101, 73, 73 and stay in A.
    const bool NextForeignToo = P + 1 < FText.size() && (FSet == 'B' ? IsControl(FText[P + 1]) : IsLower(FText[P + 1]));
    if (NextForeignToo) {
        FValues.push_back(Other == 'A' ? CodeA : CodeB);
        FSet = Other;
    } else {
        FValues.push_back(CodeShift);
    }
    // The value comes from the other set in both branches; after a shift FSet still names the old
    // one.
    FValues.push_back(ValueInSet(C, Other));
    ++P;
}

std::vector<int32_t> TCode128Symbols::Encode()
{
    const int32_t Length = int32_t(FText.size());
    const int32_t FirstRun = DigitRun(0);
    // Set C packs two digits into a symbol, so it pays from four leading digits, or when the whole
    // text is one pair: "12" starts in C, "123" in B.
    if (FirstRun >= 4 || (FirstRun == Length && Length >= 2 && Length % 2 == 0)) {
        FSet = 'C';
        FValues.push_back(StartC);
    } else if (PrefersA(0)) {
        FSet = 'A';
        FValues.push_back(StartA);
    } else {
        FSet = 'B';
        FValues.push_back(StartB);
    }
    int32_t P = 0;
    while (P < Length) {
        if (FSet == 'C') {
            if (DigitRun(P) >= 2) {
                FValues.push_back((FText[P].unicode() - u'0') * 10 + (FText[P + 1].unicode() - u'0'));
                P += 2;
            } else {
                // A single digit or a non-digit ends set C. P stays put, so the next round writes
                // the character in the new set: "12345" becomes 105, 12, 34, 100, 21 before the
                // check.
                FSet = PrefersA(P) ? 'A' : 'B';
                FValues.push_back(FSet == 'A' ? CodeA : CodeB);
            }
            continue;
        }
        const int32_t Run = DigitRun(P);
        // In mid-text a run must be longer, six digits against four at the end, because leaving
        // set C costs another symbol.
        if (Run >= 6 || (Run >= 4 && P + Run == Length)) {
            // An odd digit is written before the switch so that the rest forms pairs: the run in
            // "A12345" becomes 17, 99, 23, 45.
            if (Run % 2 == 1) {
                FValues.push_back(ValueInSet(FText[P], FSet));
                ++P;
            }
            FValues.push_back(CodeC);
            FSet = 'C';
            continue;
        }
        EncodeInSetAOrB(P);
    }
    // The start value has weight 1, as does the symbol after it; later weights rise by one. For
    // "A" the values 104 and 33 give 137 % 103 = 34. Reducing at each step keeps the sum small.
    int32_t Check = FValues[0];
    for (size_t I = 1; I < FValues.size(); ++I)
        Check = (Check + int32_t(I) * FValues[I]) % 103;
    FValues.push_back(Check);
    FValues.push_back(Stop);
    return FValues;
}

// ---------------------------------------------------------------- EAN and UPC

QString PrepareEANDigits(const QString& Text, int32_t FullLength, const QString& Name)
{
    QString Digits = fw::Trim(Text);
    for (const QChar C : Digits)
        if (!IsDigit(C))
            throw EQuarvelBarcodeError(QStringLiteral("%1 takes digits only").arg(Name));
    // EANCheckDigit does not test its input, so the digit check above has to come first. A text
    // one digit short gets its check digit appended; a full one must already end in the right one.
    if (Digits.size() == FullLength - 1)
        return Digits + QChar(u'0' + EANCheckDigit(Digits));
    if (Digits.size() != FullLength)
        throw EQuarvelBarcodeError(
            QStringLiteral("%1 takes %2 or %3 digits").arg(Name).arg(FullLength - 1).arg(FullLength));
    if (Digits.back().unicode() - u'0' != EANCheckDigit(Digits.left(FullLength - 1)))
        throw EQuarvelBarcodeError(QStringLiteral("The %1 check digit is wrong").arg(Name));
    return Digits;
}

void AddEANDigit(TQuarvelLinearCode& Code, int32_t Digit, char Set, bool Guard)
{
    // One table serves three sets: L starts light, R has the same widths starting dark, and G has
    // the widths reversed, starting light. The reversed copy needs its final zero because
    // AddModuleRuns stops there.
    const char* L = EANLPatterns[Digit];
    if (Set == 'G') {
        const char Reversed[5] = { L[3], L[2], L[1], L[0], 0 };
        AddModuleRuns(Code, Reversed, false, Guard);
    } else {
        AddModuleRuns(Code, L, Set == 'R', Guard);
    }
}

int32_t DigitAt(const QString& Digits, int32_t Index)
{
    return Digits[Index].unicode() - u'0';
}

void BuildEAN13Modules(TQuarvelLinearCode& Code, const QString& Digits, bool UPCA)
{
    AddModuleRuns(Code, "111", true, true);
    // The first of the 13 digits is not drawn; it selects the L and G sequence of the next six.
    // EncodeUPCA puts a 0 in front, so index 1 is its own first digit, and for UPC-A that digit
    // and the last are drawn as part of the guards.
    const char* Parity = EAN13Parity[DigitAt(Digits, 0)];
    for (int32_t I = 1; I <= 6; ++I)
        AddEANDigit(Code, DigitAt(Digits, I), Parity[I - 1], UPCA && I == 1);
    AddModuleRuns(Code, "11111", false, true);
    for (int32_t I = 7; I <= 12; ++I)
        AddEANDigit(Code, DigitAt(Digits, I), 'R', UPCA && I == 12);
    AddModuleRuns(Code, "111", true, true);
}

} // namespace

TQuarvelLinearCode EncodeCode128(const QString& Text)
{
    if (Text.isEmpty())
        throw EQuarvelBarcodeError(QStringLiteral("Code 128 needs at least one character"));
    // TCode128Symbols relies on this test, as its sets cover codes 0 to 127.
    for (int32_t I = 0; I < Text.size(); ++I) {
        if (Text[I].unicode() <= 127)
            continue;
        // A character outside the Basic Multilingual Plane is named whole, not by half a pair.
        const bool Pair = Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate();
        throw EQuarvelBarcodeError(QStringLiteral("Code 128 cannot encode \"%1\"").arg(Text.mid(I, Pair ? 2 : 1)));
    }
    TQuarvelLinearCode Code;
    for (const int32_t Value : TCode128Symbols(Text).Encode())
        AddModuleRuns(Code, Code128Patterns[Value], true, false);
    Code.Text = Text;
    AddTextPart(Code, 0, float(Code.Modules.size()), Text);
    Code.LeftQuiet = 10;
    Code.RightQuiet = 10;
    return Code;
}

TQuarvelLinearCode EncodeEAN13(const QString& Text)
{
    const QString Digits = PrepareEANDigits(Text, 13, QStringLiteral("EAN-13"));
    TQuarvelLinearCode Code;
    BuildEAN13Modules(Code, Digits, false);
    Code.Text = Digits;
    // Positions count modules from the first bar, so negative ones lie in the left quiet zone. The
    // start guard takes 3 modules and six digits of 7 end at 45; the centre guard ends at 50 and
    // the right half at 92.
    AddTextPart(Code, -9, -2, Digits.left(1));
    AddTextPart(Code, 3, 45, Digits.mid(1, 6));
    AddTextPart(Code, 50, 92, Digits.mid(7, 6));
    Code.LeftQuiet = 11;
    Code.RightQuiet = 7;
    return Code;
}

TQuarvelLinearCode EncodeUPCA(const QString& Text)
{
    const QString Digits = PrepareEANDigits(Text, 12, QStringLiteral("UPC-A"));
    TQuarvelLinearCode Code;
    BuildEAN13Modules(Code, QLatin1Char('0') + Digits, true);
    Code.Text = Digits;
    AddTextPart(Code, -8, -1, Digits.left(1));
    // Starts at 10, not 3, because the first digit's bars are drawn as guards and its text stands
    // outside. The last digit's text likewise begins at 96, beyond the 95 modules.
    AddTextPart(Code, 10, 45, Digits.mid(1, 5));
    AddTextPart(Code, 50, 85, Digits.mid(6, 5));
    AddTextPart(Code, 96, 103, Digits.mid(11, 1));
    Code.LeftQuiet = 9;
    Code.RightQuiet = 9;
    return Code;
}

TQuarvelLinearCode EncodeEAN8(const QString& Text)
{
    const QString Digits = PrepareEANDigits(Text, 8, QStringLiteral("EAN-8"));
    TQuarvelLinearCode Code;
    AddModuleRuns(Code, "111", true, true);
    // All four left digits use set L, as no digit is hidden in the parity. The symbol has 3 + 28 +
    // 5 + 28 + 3 = 67 modules.
    for (int32_t I = 0; I < 4; ++I)
        AddEANDigit(Code, DigitAt(Digits, I), 'L', false);
    AddModuleRuns(Code, "11111", false, true);
    for (int32_t I = 4; I < 8; ++I)
        AddEANDigit(Code, DigitAt(Digits, I), 'R', false);
    AddModuleRuns(Code, "111", true, true);
    Code.Text = Digits;
    AddTextPart(Code, 3, 31, Digits.left(4));
    AddTextPart(Code, 36, 64, Digits.mid(4, 4));
    Code.LeftQuiet = 7;
    Code.RightQuiet = 7;
    return Code;
}

// Weights alternate 3 and 1 from the right, so the result does not depend on leading zeros.
// "1234567" sums to 60 and gives 0: the outer remainder turns 10 into 0. Digits must hold digits
// only.
int32_t EANCheckDigit(const QString& Digits)
{
    int32_t Sum = 0;
    int32_t Weight = 3;
    for (int32_t I = int32_t(Digits.size()) - 1; I >= 0; --I, Weight = 4 - Weight)
        Sum += (Digits[I].unicode() - u'0') * Weight;
    return (10 - Sum % 10) % 10;
}

} // namespace Quarvel
