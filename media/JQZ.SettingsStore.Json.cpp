/*
 * Turns a tree of JSON values into text and back. Writing is a recursive walk that appends to one
 * string. Parsing is recursive descent over one shared position: each step starts at the character
 * that made its caller choose it, moves past what it accepts, and returns false at the first
 * error, which ends the whole parse without a value. Numbers stay text throughout, so no digits
 * are lost between a load and a save.
 */
#include "media/JQZ.SettingsStore.Json.h"

#include "framework/ColorIdents.h"

#include <algorithm>

namespace Quarvel {

namespace {

/// Deeper files than this are refused: the parser recurses once per level, and a file is outside
/// input that could otherwise exhaust the stack.
constexpr int MaxNestingDepth = 256;

/// The characters with a two-character escape, and the letter after the reverse solidus for each.
constexpr char16_t ShortEscapeMeanings[] = u"\"\\\b\f\n\r\t";
constexpr char16_t ShortEscapeLetters[] = u"\"\\bfnrt";

/// The index of C in Table (one of the two above), or -1.
qsizetype ShortEscape(const char16_t (&Table)[8], char16_t C)
{
    // Seven entries are searched, not eight: the eighth is the literal's closing zero, and
    // matching it would give U+0000 a short escape.
    for (qsizetype I = 0; I < 7; ++I)
        if (Table[I] == C)
            return I;
    return -1;
}

void WriteString(QString& Out, const QString& Text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    Out += u'"';
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (const qsizetype Short = ShortEscape(ShortEscapeMeanings, U); Short >= 0) {
            Out += u'\\';
            Out += QChar(ShortEscapeLetters[Short]);
            continue;
        }
        if (U >= 0x20 && U <= 0x7F) {
            Out += C;
            continue;
        }
        const char Escape[]
            = { '\\', 'u', Hex[(U >> 12) & 0xF], Hex[(U >> 8) & 0xF], Hex[(U >> 4) & 0xF], Hex[U & 0xF] };
        Out += QLatin1String(Escape, 6);
    }
    Out += u'"';
}

} // namespace

// Good for one run over one text: the position is never reset, and after a failure it stays
// wherever the error was found. The text is held by reference and must outlive the parser.
class TSettingsJSONParser {
public:
    explicit TSettingsJSONParser(const QString& Text)
        : FText(Text)
    {
    }

    std::optional<TSettingsJSONValue> Run()
    {
        TSettingsJSONValue Value;
        SkipBlanks();
        if (!ParseValue(Value, 0))
            return std::nullopt;
        SkipBlanks();
        // Anything left after the value makes the text invalid, so "{} x" is refused.
        if (FPos != FText.size())
            return std::nullopt;
        return Value;
    }

private:
    using TKind = TSettingsJSONValue::TKind;

    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives U+0000 at the end of the text, which no grammar test accepts, so callers can compare
    // the result without asking AtEnd first.
    char16_t Peek() const { return AtEnd() ? u'\0' : FText[FPos].unicode(); }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            const char16_t C = Peek();
            if (C != u' ' && C != u'\t' && C != u'\n' && C != u'\r')
                return;
            ++FPos;
        }
    }

    bool Literal(QLatin1String Word)
    {
        // A view cut short by the end of the text merely compares unequal. What follows the word
        // is left to the caller: in "truex" the x is refused where a separator or the end is due.
        if (QStringView(FText).mid(FPos, Word.size()) != Word)
            return false;
        FPos += Word.size();
        return true;
    }

    // The first character alone decides the kind. Whatever fits no other case, the end of the text
    // included, is tried as a number and fails there. Depth counts the brackets already open, so
    // the outermost object or array is level 1.
    bool ParseValue(TSettingsJSONValue& Value, int Depth)
    {
        switch (Peek()) {
        case u'{':
            return ParseObject(Value, Depth + 1);
        case u'[':
            return ParseArray(Value, Depth + 1);
        case u'"':
            Value.FKind = TKind::jkString;
            return ParseString(Value.FText);
        case u't':
            Value.FKind = TKind::jkTrue;
            return Literal(QLatin1String("true"));
        case u'f':
            Value.FKind = TKind::jkFalse;
            return Literal(QLatin1String("false"));
        case u'n':
            Value.FKind = TKind::jkNull;
            return Literal(QLatin1String("null"));
        default:
            Value.FKind = TKind::jkNumber;
            return ParseNumber(Value.FText);
        }
    }

    bool ParseObject(TSettingsJSONValue& Value, int Depth)
    {
        // Level 256 is still read and level 257 is refused, before anything inside it is looked
        // at.
        if (Depth > MaxNestingDepth)
            return false;
        Value.FKind = TKind::jkObject;
        ++FPos;
        SkipBlanks();
        if (Peek() == u'}') {
            ++FPos;
            return true;
        }
        for (;;) {
            TSettingsJSONPair Pair;
            // ParseString steps over the opening quote without testing it, so the test belongs
            // here. It also refuses a comma straight before the closing brace.
            if (Peek() != u'"' || !ParseString(Pair.Name))
                return false;
            SkipBlanks();
            if (Peek() != u':')
                return false;
            ++FPos;
            SkipBlanks();
            if (!ParseValue(Pair.Value, Depth))
                return false;
            Value.FPairs.push_back(std::move(Pair));
            SkipBlanks();
            const char16_t C = Peek();
            // At the end of the text this moves one past it. That is harmless: AtEnd tests with
            // >=, and the U+0000 read above leads to the false below.
            ++FPos;
            if (C == u'}')
                return true;
            if (C != u',')
                return false;
            SkipBlanks();
        }
    }

    bool ParseArray(TSettingsJSONValue& Value, int Depth)
    {
        if (Depth > MaxNestingDepth)
            return false;
        Value.FKind = TKind::jkArray;
        ++FPos;
        SkipBlanks();
        if (Peek() == u']') {
            ++FPos;
            return true;
        }
        for (;;) {
            TSettingsJSONValue Item;
            // After a comma a value must follow: in "[1,]" the closing bracket is tried as a
            // number and refused.
            if (!ParseValue(Item, Depth))
                return false;
            Value.FItems.push_back(std::move(Item));
            SkipBlanks();
            const char16_t C = Peek();
            ++FPos;
            if (C == u']')
                return true;
            if (C != u',')
                return false;
            SkipBlanks();
        }
    }

    /// The four hexadecimal digits after \\u, as one UTF-16 code unit.
    bool ParseHexEscape(QString& Out)
    {
        // Checked once for all four digits, since the loop indexes the text without further tests.
        if (FPos + 4 > FText.size())
            return false;
        int Code = 0;
        for (int I = 0; I < 4; ++I) {
            const int Digit = fw::HexDigitValue(FText[FPos++]);
            if (Digit < 0)
                return false;
            // For 00E9 the code runs 0, 0, 14, then 14 * 16 + 9 = 233. Four digits reach at most
            // 0xFFFF, which fits one unit.
            Code = Code * 16 + Digit;
        }
        Out += QChar(char16_t(Code));
        return true;
    }

    // Expects the position on the opening quote and appends to Out, so Out should come in empty.
    // Raw control characters below 0x20 are refused, and so is a text that ends before the closing
    // quote.
    bool ParseString(QString& Out)
    {
        ++FPos;
        while (!AtEnd()) {
            const char16_t C = FText[FPos++].unicode();
            if (C == u'"')
                return true;
            if (C < 0x20)
                return false;
            if (C != u'\\') {
                Out += QChar(C);
                continue;
            }
            if (AtEnd())
                return false;
            const char16_t Letter = FText[FPos++].unicode();
            // An escaped slash is legal input but absent from the tables, because WriteString puts
            // a slash out unescaped.
            if (Letter == u'/') {
                Out += u'/';
            } else if (const qsizetype Short = ShortEscape(ShortEscapeLetters, Letter); Short >= 0) {
                Out += QChar(ShortEscapeMeanings[Short]);
            } else if (Letter != u'u' || !ParseHexEscape(Out)) {
                return false;
            }
        }
        return false;
    }

    /// Skips a run of digits; false when there was none.
    bool Digits()
    {
        const qsizetype Start = FPos;
        while (Peek() >= u'0' && Peek() <= u'9')
            ++FPos;
        return FPos > Start;
    }

    bool ParseNumber(QString& Out)
    {
        const qsizetype Start = FPos;
        if (Peek() == u'-')
            ++FPos;
        // A leading zero stands alone: "012" ends as the number 0, and the caller then refuses the
        // 1 that follows.
        if (Peek() == u'0')
            ++FPos;
        else if (!Digits())
            return false;
        if (Peek() == u'.') {
            ++FPos;
            if (!Digits())
                return false;
        }
        if (Peek() == u'e' || Peek() == u'E') {
            ++FPos;
            if (Peek() == u'+' || Peek() == u'-')
                ++FPos;
            if (!Digits())
                return false;
        }
        Out = FText.mid(Start, FPos - Start);
        return true;
    }

    const QString& FText;
    qsizetype FPos = 0;
};

TSettingsJSONValue::TSettingsJSONValue(TKind Kind, QString Text)
    : FKind(Kind)
    , FText(std::move(Text))
{
}

TSettingsJSONValue TSettingsJSONValue::MakeString(const QString& Text)
{
    return { TKind::jkString, Text };
}

// The text is not checked and WriteTo puts it out without quotes, so it must already be a valid
// JSON number, or the saved file could not be parsed again.
TSettingsJSONValue TSettingsJSONValue::MakeNumber(const QString& Text)
{
    return { TKind::jkNumber, Text };
}

TSettingsJSONValue TSettingsJSONValue::MakeBoolean(bool Value)
{
    return { Value ? TKind::jkTrue : TKind::jkFalse, {} };
}

TSettingsJSONValue TSettingsJSONValue::MakeObject()
{
    return { TKind::jkObject, {} };
}

// A linear search that compares names exactly, case included. The iterator can go straight to
// erase in Remove.
std::vector<TSettingsJSONPair>::const_iterator TSettingsJSONValue::FindPair(const QString& Name) const
{
    return std::find_if(FPairs.begin(), FPairs.end(), [&](const TSettingsJSONPair& P) { return P.Name == Name; });
}

// Casting const away is sound here because this overload is called on a non-const object. The
// pointer leads into the pair vector and holds until pairs are next added or removed.
TSettingsJSONValue* TSettingsJSONValue::Find(const QString& Name)
{
    return const_cast<TSettingsJSONValue*>(std::as_const(*this).Find(Name));
}

const TSettingsJSONValue* TSettingsJSONValue::Find(const QString& Name) const
{
    const auto It = FindPair(Name);
    return It == FPairs.end() ? nullptr : &It->Value;
}

// A replaced name moves to the end: after a, b, putting a again gives b, a. The reference returned
// is valid only until this object's pairs change again.
TSettingsJSONValue& TSettingsJSONValue::Put(const QString& Name, TSettingsJSONValue Value)
{
    Remove(Name);
    FPairs.push_back({ Name, std::move(Value) });
    return FPairs.back().Value;
}

bool TSettingsJSONValue::Remove(const QString& Name)
{
    const auto It = FindPair(Name);
    if (It == FPairs.end())
        return false;
    FPairs.erase(It);
    return true;
}

QString TSettingsJSONValue::ToJSON() const
{
    QString Out;
    WriteTo(Out);
    return Out;
}

void TSettingsJSONValue::WriteTo(QString& Out) const
{
    switch (FKind) {
    case TKind::jkNull:
        Out += QLatin1String("null");
        return;
    case TKind::jkFalse:
        Out += QLatin1String("false");
        return;
    case TKind::jkTrue:
        Out += QLatin1String("true");
        return;
    case TKind::jkNumber:
        Out += FText;
        return;
    case TKind::jkString:
        WriteString(Out, FText);
        return;
    case TKind::jkObject:
        Out += u'{';
        for (const TSettingsJSONPair& Pair : FPairs) {
            // The first element is known by its address, so the comma goes before each later one
            // and none trails.
            if (&Pair != &FPairs.front())
                Out += u',';
            WriteString(Out, Pair.Name);
            Out += u':';
            Pair.Value.WriteTo(Out);
        }
        Out += u'}';
        return;
    case TKind::jkArray:
        Out += u'[';
        for (const TSettingsJSONValue& Item : FItems) {
            if (&Item != &FItems.front())
                Out += u',';
            Item.WriteTo(Out);
        }
        Out += u']';
        return;
    }
}

std::optional<TSettingsJSONValue> TSettingsJSONValue::Parse(const QString& Text)
{
    return TSettingsJSONParser(Text).Run();
}

} // namespace Quarvel
