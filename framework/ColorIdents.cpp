/*
 * Translates a colour identifier into a 32-bit colour by trying three readings in turn: a raw
 * hexadecimal value, a name found in a lower-cased hash table, and the same name after a missing
 * letter is put in. The table is filled once from NamedColors plus the grey spellings and then
 * only read. A reading that fails leaves the result untouched, so the next can follow.
 */
#include "framework/ColorIdents.h"

#include "framework/ColorComboBox.h"

#include <QHash>
#include <QString>

namespace fw {

namespace {

// Sixteen digits of 4 bits fill the 64-bit accumulator exactly, so the shifts in ReadRawValue lose
// nothing.
constexpr int MaxRawDigits = 16;

// The combo box lists each grey once, under its "gray" spelling; identifiers accept both.
const struct {
    const char* Name;
    TAlphaColor Color;
} GreySpellings[] = {
    { "Grey", 0xFF808080 },
    { "DarkGrey", 0xFFA9A9A9 },
    { "DarkSlateGrey", 0xFF2F4F4F },
    { "DimGrey", 0xFF696969 },
    { "LightGrey", 0xFFD3D3D3 },
    { "LightSlateGrey", 0xFF778899 },
    { "SlateGrey", 0xFF708090 },
};

/// "cla" + name, lower-cased, to colour.
const QHash<QString, TAlphaColor>& IdentTable()
{
    static const QHash<QString, TAlphaColor> Table = [] {
        QHash<QString, TAlphaColor> T;
        const QString Prefix = QStringLiteral("cla");
        for (const TNamedColor& C : NamedColors())
            T.insert((Prefix + QLatin1String(C.Name)).toLower(), C.Color);
        for (const auto& G : GreySpellings)
            T.insert((Prefix + QLatin1String(G.Name)).toLower(), G.Color);
        return T;
    }();
    return Table;
}

bool ReadRawValue(const QString& Ident, TAlphaColor& Color)
{
    const qsizetype Digits = Ident.size() - 1;
    if (Ident.isEmpty() || Ident[0] != QLatin1Char('x') || Digits < 1 || Digits > MaxRawDigits)
        return false;
    uint64_t Value = 0;
    for (qsizetype I = 1; I < Ident.size(); ++I) {
        const int Digit = HexDigitValue(Ident[I]);
        if (Digit < 0)
            return false;
        Value = (Value << 4) | uint64_t(Digit);
    }
    // Longer values lose their upper digits: "x1FFFF0000" becomes 0xFFFF0000, while "x1FF" stays
    // 0x000001FF with alpha 0.
    Color = TAlphaColor(Value & 0xFFFFFFFFu);
    return true;
}

bool FindName(const QString& Ident, TAlphaColor& Color)
{
    const auto& Table = IdentTable();
    const auto It = Table.constFind(Ident.toLower());
    if (It == Table.constEnd())
        return false;
    Color = It.value();
    return true;
}

} // namespace

int HexDigitValue(QChar C)
{
    const char16_t U = C.unicode();
    if (U >= u'0' && U <= u'9')
        return U - u'0';
    if (U >= u'a' && U <= u'f')
        return U - u'a' + 10;
    if (U >= u'A' && U <= u'F')
        return U - u'A' + 10;
    return -1;
}

bool IdentToAlphaColor(const QString& Ident, TAlphaColor& Color)
{
    Color = 0;
    if (ReadRawValue(Ident, Color) || FindName(Ident, Color))
        return true;
    // "clRed" is the short spelling of "claRed".
    if (Ident.size() > 3) {
        QString Long = Ident;
        // Position 2 lies just after "cl": "clAqua" is missing from the table as "claqua" but
        // found as "claaqua".
        Long.insert(2, QLatin1Char('a'));
        if (FindName(Long, Color))
            return true;
    }
    Color = 0;
    return false;
}

} // namespace fw
