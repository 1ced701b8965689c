/*
 * Turns component trees into text and back, and keeps the registries of classes, form resources
 * and global roots that reading needs. TTextParser yields one token at a time; TReader checks a
 * property's whole value by skipping it, then goes back and applies it. Component references wait
 * as fixups until the whole tree exists, and Loaded runs after those are resolved; a failed read
 * frees the components it made. TWriter walks the same properties and children and builds its text
 * in FText, under the same nesting limit. TReaderState carries what the nested read calls share.
 */
#include "framework/FormStreams.h"

#include "framework/Collections.h"
#include "framework/FmxObject.h"
#include "framework/LowerKey.h"
#include "framework/Reflection.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <bit>
#include <charconv>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>

namespace fw {

namespace {

// Nesting of components, non-empty collections and lists beyond this is refused, so that hostile
// input cannot exhaust the stack. The writer refuses it too, so that what it writes reads back.
constexpr int32_t MaxDepth = 200;

// An error that already names its property and line: outer property readers pass it on as is.
class ELineReadError : public EReadError {
public:
    using EReadError::EReadError;
};

// The framework's Exception carries its text as a QString, so it is taken without a trip through
// the local 8-bit encoding, which could lose characters. Other exceptions have only what().
QString MessageOf(const std::exception& E)
{
    if (const auto* F = dynamic_cast<const Exception*>(&E))
        return F->Message();
    return QString::fromLocal8Bit(E.what());
}

// The object an object property holds, read through the description at hand rather than found
// again by name: a dotted path passes through one for each of its properties.
QObject* ObjectPropValue(const QObject* Instance, const TPropInfo& Info)
{
    const QVariant V = ReadProp(Instance, Info);
    if (!V.isValid() || !V.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return nullptr;
    // moc requires QObject to be the first base of a QObject class, so a stored pointer to a
    // derived class can be read as a plain QObject pointer.
    return *static_cast<QObject* const*>(V.constData());
}

// The property a dotted path ends in ("Margins.Left" gives "Left").
QString LastPathSegment(const QString& Path)
{
    const qsizetype Dot = Path.lastIndexOf(QLatin1Char('.'));
    return Dot < 0 ? Path : Path.mid(Dot + 1);
}

QString AtLine(const QString& Message, int32_t Line)
{
    return QStringLiteral("%1 on line %2").arg(Message).arg(Line);
}

// Raises the error for a well-formed value of the wrong kind or range. It is an EReadError, which
// ReadProperty offers to the error hook, while TTextParser::Error raises an EParserError, which
// passes the hook by because the text itself is broken.
[[noreturn]] void InvalidValue()
{
    throw EReadError(QStringLiteral("Invalid property value"));
}

bool EnumKeyValue(const QMetaEnum& E, const QString& Key, int64_t* Value)
{
    for (int I = 0; I < E.keyCount(); ++I) {
        if (Key.compare(QLatin1String(E.key(I)), Qt::CaseInsensitive) == 0) {
            *Value = E.value(I);
            return true;
        }
    }
    return false;
}

// An integer of the stream as it is written: a sign and a magnitude, so that a range is checked
// before anything wraps (a 64-bit pattern must not pass for -1 in a 32-bit property).
struct TStreamInteger {
    bool Negative = false;
    uint64_t Magnitude = 0;

    /// The value's bits as a 64-bit integer; for unsigned 64-bit types, the value itself.
    int64_t Bits() const { return int64_t(Negative ? 0 - Magnitude : Magnitude); }
    // Min is the lowest signed value and Max the highest unsigned one of a type. For Min = -128
    // the term 0 - uint64_t(Min) is 128, so a magnitude of 128 passes with a minus sign and 129
    // does not; written this way it also works for the lowest 64-bit value, whose negation would
    // overflow int64_t. A minus zero passes even where Min is 0.
    bool Within(int64_t Min, uint64_t Max) const
    {
        if (Negative)
            return Magnitude == 0 || (Min < 0 && Magnitude <= 0 - uint64_t(Min));
        return Magnitude <= Max;
    }
};

bool FitsType(QMetaType Type, const TStreamInteger& V)
{
    const bool Wide = Type.sizeOf() == 8;
    switch (Type.id()) {
    case QMetaType::Int:
        return V.Within(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    case QMetaType::UInt:
        return V.Within(0, std::numeric_limits<uint32_t>::max());
    case QMetaType::Short:
        return V.Within(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    case QMetaType::UShort:
        return V.Within(0, std::numeric_limits<uint16_t>::max());
    case QMetaType::Char:
    case QMetaType::SChar:
        return V.Within(-128, 127);
    case QMetaType::UChar:
        return V.Within(0, 255);
    case QMetaType::ULong:
        return V.Within(0, Wide ? std::numeric_limits<uint64_t>::max() : std::numeric_limits<uint32_t>::max());
    case QMetaType::Long:
        if (!Wide)
            return V.Within(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        break;
    case QMetaType::ULongLong:
        return V.Within(0, std::numeric_limits<uint64_t>::max());
    default:
        break;
    }
    return V.Within(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// An enumeration holds its lowest to its highest declared value, as a stored ordinal must.
bool FitsEnum(const QMetaEnum& Enum, const TStreamInteger& V)
{
    // The range comes first because Bits() wraps: a magnitude above the signed maximum would turn
    // negative and could land between Low and High.
    if (Enum.keyCount() == 0 || !V.Within(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()))
        return false;
    int64_t Low = Enum.value(0);
    int64_t High = Low;
    for (int I = 1; I < Enum.keyCount(); ++I) {
        Low = std::min<int64_t>(Low, Enum.value(I));
        High = std::max<int64_t>(High, Enum.value(I));
    }
    // Gaps between declared values pass: with keys 0, 2 and 5, the ordinal 3 is accepted and 6 is
    // refused.
    return V.Bits() >= Low && V.Bits() <= High;
}

// Rewrites the exponent of std::to_chars in a shorter form: "1e+05" becomes "1E5" and "1e-07"
// becomes "1E-7", since toInt drops the plus sign and leading zeros. Text without an exponent is
// returned as it is.
QString TidyExponent(const char* Begin, const char* End)
{
    QString S = QString::fromLatin1(Begin, End - Begin);
    const qsizetype E = S.indexOf(QLatin1Char('e'));
    if (E < 0)
        return S;
    return S.left(E) + QLatin1Char('E') + QString::number(S.mid(E + 1).toInt());
}

} // namespace

// ---------------------------------------------------------------- the text parser

namespace detail {

enum class TTok { Eof, Ident, Integer, Float, String, Symbol };

struct TToken {
    TTok Kind = TTok::Eof;
    QString Text; // identifier, string value, or a decimal as written
    char16_t Symbol = 0; // of a symbol
    uint64_t Magnitude = 0; // of an integer; its sign is a separate '-' token
    int32_t Line = 1;
};

// Splits stream text into tokens. It only moves forward, so every call either consumes input or
// raises: no input can make the reader loop.
class TTextParser {
public:
    explicit TTextParser(const QString& Source)
        : FSrc(Source)
    {
        // A leading byte order mark is passed over, as it would otherwise be taken for a symbol
        // token. The first token is read right away, so Tok() is valid from the start, and an
        // error in it is raised by the constructor.
        if (!FSrc.isEmpty() && FSrc[0] == QChar(0xFEFF))
            FPos = 1;
        Next();
    }

    // A place to come back to. The current token belongs to it, because FPos already lies behind
    // that token: restoring the position alone would lose it.
    struct TState {
        qsizetype Pos;
        int32_t Line;
        TToken Tok;
    };
    TState Save() const { return { FPos, FLine, FTok }; }
    void Restore(const TState& S)
    {
        FPos = S.Pos;
        FLine = S.Line;
        FTok = S.Tok;
    }

    const TToken& Tok() const { return FTok; }
    int32_t Line() const { return FTok.Line; }
    bool IsSymbol(char C) const { return FTok.Kind == TTok::Symbol && FTok.Symbol == char16_t(uchar(C)); }
    bool IsIdent(const char* Word) const
    {
        return FTok.Kind == TTok::Ident && FTok.Text.compare(QLatin1String(Word), Qt::CaseInsensitive) == 0;
    }
    /// A keyword that starts a statement: the word, not followed by "=" or "." (which would make it
    /// a property of that name). The character after the blanks tells, without lexing the next
    /// token; whatever is wrong with that token is reported when it is read, right after.
    bool IsKeyword(const char* Word) const
    {
        // So "end = 1" sets a property called end, while "end" before a line break closes the
        // component.
        if (!IsIdent(Word))
            return false;
        qsizetype Pos = FPos;
        while (Pos < FSrc.size() && IsBlank(FSrc[Pos]))
            ++Pos;
        return Pos >= FSrc.size() || (FSrc[Pos] != u'=' && FSrc[Pos] != u'.');
    }
    bool AtObject() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }
    bool AtEof() const { return FTok.Kind == TTok::Eof; }

    // Reports the line of the current token. Next sets that line before it lexes, so an error
    // inside a token names the line where the token starts.
    [[noreturn]] void Error(const QString& Message) const { throw EParserError(AtLine(Message, FTok.Line)); }

    void ExpectSymbol(char C)
    {
        if (!IsSymbol(C))
            Error(QStringLiteral("'%1' expected").arg(QLatin1Char(C)));
        Next();
    }
    void ExpectKeyword(const char* Word)
    {
        if (!IsIdent(Word))
            Error(QStringLiteral("'%1' expected").arg(QLatin1String(Word)));
        Next();
    }
    QString ExpectIdent()
    {
        if (FTok.Kind != TTok::Ident)
            Error(QStringLiteral("Identifier expected"));
        QString S = FTok.Text;
        Next();
        return S;
    }
    // Joins identifiers around dots into one name, "Font", "." and "Size" giving "Font.Size".
    // Blanks around the dots are accepted, since they are skipped between tokens, and do not
    // appear in the result.
    QString QualifiedIdent()
    {
        QString S = ExpectIdent();
        while (IsSymbol('.')) {
            Next();
            S += QLatin1Char('.') + ExpectIdent();
        }
        return S;
    }

    /// The body of a "{...}" value; the current token is the opening brace.
    QByteArray ReadBinaryBody()
    {
        // Works on the raw characters, not on tokens: FPos stands just behind the brace, and
        // digits such as "00FF" would otherwise be split into numbers and identifiers. Line ends
        // must be counted here, as SkipBlanks does not see them.
        QByteArray Hex;
        for (;;) {
            if (FPos >= FSrc.size())
                Error(QStringLiteral("'}' expected"));
            const QChar C = FSrc[FPos];
            if (C == u'}') {
                ++FPos;
                break;
            }
            if (C == u'\n') {
                ++FLine;
            } else if (IsHex(C)) {
                Hex.append(char(C.unicode()));
            } else if (C != u' ' && C != u'\t' && C != u'\r') {
                // Without this the error would name the line of the opening brace instead of that
                // of the bad character.
                FTok.Line = FLine;
                Error(QStringLiteral("Invalid binary value"));
            }
            ++FPos;
        }
        if (Hex.size() % 2 != 0)
            Error(QStringLiteral("Invalid binary value"));
        Next();
        return QByteArray::fromHex(Hex);
    }

    void Next()
    {
        SkipBlanks();
        // The token is reset before lexing, so at the end of the text it stays Eof, and calling
        // Next again there yields Eof once more.
        FTok = TToken();
        FTok.Line = FLine;
        if (FPos >= FSrc.size())
            return;
        const QChar C = FSrc[FPos];
        if (C.isLetter() || C == u'_')
            LexIdent();
        else if (IsDigit(C))
            LexNumber();
        else if (C == u'$')
            LexHex();
        else if (C == u'\'' || C == u'#')
            LexString();
        else if (C.unicode() < 32 || C.unicode() == 127)
            Error(QStringLiteral("Invalid character"));
        else {
            FTok.Kind = TTok::Symbol;
            FTok.Symbol = C.unicode();
            ++FPos;
        }
    }

private:
    static bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }
    static bool IsBlank(QChar C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }
    static bool IsHex(QChar C) { return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'); }

    void SkipBlanks()
    {
        while (FPos < FSrc.size() && IsBlank(FSrc[FPos])) {
            if (FSrc[FPos] == u'\n')
                ++FLine;
            ++FPos;
        }
    }

    void LexIdent()
    {
        const qsizetype Start = FPos;
        while (FPos < FSrc.size() && (FSrc[FPos].isLetterOrNumber() || FSrc[FPos] == u'_'))
            ++FPos;
        FTok.Kind = TTok::Ident;
        FTok.Text = FSrc.mid(Start, FPos - Start);
    }

    void LexNumber()
    {
        const qsizetype Start = FPos;
        bool IsFloat = false;
        while (FPos < FSrc.size() && IsDigit(FSrc[FPos]))
            ++FPos;
        // A dot belongs to the number only when a digit follows it, so "5." gives the integer 5
        // and then a dot symbol.
        if (FPos + 1 < FSrc.size() && FSrc[FPos] == u'.' && IsDigit(FSrc[FPos + 1])) {
            IsFloat = true;
            ++FPos;
            while (FPos < FSrc.size() && IsDigit(FSrc[FPos]))
                ++FPos;
        }
        // The exponent is looked at through P and taken only if it has a digit: "2e-3" is one
        // decimal, while "2e" gives the integer 2 and then the identifier e.
        if (FPos < FSrc.size() && (FSrc[FPos] == u'e' || FSrc[FPos] == u'E')) {
            qsizetype P = FPos + 1;
            if (P < FSrc.size() && (FSrc[P] == u'+' || FSrc[P] == u'-'))
                ++P;
            if (P < FSrc.size() && IsDigit(FSrc[P])) {
                IsFloat = true;
                FPos = P;
                while (FPos < FSrc.size() && IsDigit(FSrc[FPos]))
                    ++FPos;
            }
        }
        bool Ok = false;
        if (IsFloat) {
            // The text is kept and not the double, because a single-precision property parses it
            // again as a float. The conversion here only checks that the value is finite.
            FTok.Text = FSrc.mid(Start, FPos - Start);
            const double D = FTok.Text.toDouble(&Ok);
            if (!Ok || !std::isfinite(D))
                Error(QStringLiteral("Number out of range"));
            FTok.Kind = TTok::Float;
        } else {
            // Integers are read in place: nothing needs their text.
            FTok.Magnitude = QStringView(FSrc).mid(Start, FPos - Start).toULongLong(&Ok);
            if (!Ok)
                Error(QStringLiteral("Number out of range"));
            FTok.Kind = TTok::Integer;
        }
    }

    void LexHex()
    {
        ++FPos;
        const qsizetype Start = FPos;
        while (FPos < FSrc.size() && IsHex(FSrc[FPos]))
            ++FPos;
        const qsizetype Count = FPos - Start;
        if (Count == 0)
            Error(QStringLiteral("Invalid number"));
        if (Count > 16)
            Error(QStringLiteral("Number out of range"));
        bool Ok = false;
        FTok.Kind = TTok::Integer;
        FTok.Magnitude = QStringView(FSrc).mid(Start, Count).toULongLong(&Ok, 16);
    }

    void LexString()
    {
        // Quoted runs and numbered characters follow each other without blanks and form one value:
        // 'It''s'#13#10 gives It's followed by a carriage return and a line feed. The loop ends at
        // the first character that starts neither.
        QString Out;
        while (FPos < FSrc.size()) {
            const QChar C = FSrc[FPos];
            if (C == u'\'') {
                ++FPos;
                for (;;) {
                    // The characters up to the next quote or line end go over as one run: a long
                    // class string is copied once, not grown a character at a time.
                    const qsizetype Run = FPos;
                    while (FPos < FSrc.size() && FSrc[FPos] != u'\'' && FSrc[FPos] != u'\n' && FSrc[FPos] != u'\r')
                        ++FPos;
                    Out += QStringView(FSrc).mid(Run, FPos - Run);
                    // A quoted run has to close on the line it began on, so a forgotten quote is
                    // reported there and does not swallow the lines below.
                    if (FPos >= FSrc.size() || FSrc[FPos] != u'\'')
                        Error(QStringLiteral("Invalid string constant"));
                    if (FPos + 1 < FSrc.size() && FSrc[FPos + 1] == u'\'') {
                        Out += u'\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
            } else if (C == u'#') {
                ++FPos;
                const bool Hex = FPos < FSrc.size() && FSrc[FPos] == u'$';
                if (Hex)
                    ++FPos;
                const qsizetype Start = FPos;
                while (FPos < FSrc.size() && (Hex ? IsHex(FSrc[FPos]) : IsDigit(FSrc[FPos])))
                    ++FPos;
                const qsizetype Count = FPos - Start;
                bool Ok = false;
                // Eight digits are the limit, which keeps toUInt within 32 bits in both bases; a
                // longer number leaves Ok false and is refused below.
                const uint32_t Code = Count > 0 && Count <= 8 ? FSrc.mid(Start, Count).toUInt(&Ok, Hex ? 16 : 10) : 0;
                if (!Ok || Code > 0x10FFFF)
                    Error(QStringLiteral("Invalid string constant"));
                // Codes up to 0xFFFF go in as single UTF-16 units, so a surrogate pair written as
                // two numbers joins up: #55357#56832 gives the same character as #128512.
                if (Code <= 0xFFFF) {
                    Out += QChar(char16_t(Code));
                } else {
                    const char32_t Wide = Code;
                    Out += QString::fromUcs4(&Wide, 1);
                }
            } else {
                break;
            }
        }
        FTok.Kind = TTok::String;
        FTok.Text = Out;
    }

    const QString FSrc;
    qsizetype FPos = 0;
    int32_t FLine = 1;
    TToken FTok;
};

// A reference to a component that may not exist yet, kept with its property until ResolveFixups.
// Instance is guarded because the object can be freed before then, and Info is held by address, so
// property descriptions have to outlive the read.
struct TFixup {
    QPointer<QObject> Instance;
    const TPropInfo* Info = nullptr;
    QString Name;
    int32_t Line = 0;
    QString Where;
};

// A component the read fills, in creation order, with what names it in a message: its Loaded is
// still to run, and a failed read frees it when the read made it. The guard costs no shared
// counter, which QPointer would allocate and count for each component of the form.
struct TReadComponent {
    TReadComponent(TComponent* AComponent, const QString& ALabel, int32_t ALine, bool AMade)
        : Component(AComponent)
        , Label(ALabel)
        , Line(ALine)
        , Made(AMade)
    {
    }
    // Becomes empty when the component is freed meanwhile, for instance by a parent that frees its
    // children, and then FreeCreated and CallLoaded pass over it.
    TLiveGuard<TComponent> Component;
    QString Label;
    int32_t Line = 0;
    bool Made = false;
};

// What the methods of one read share. Components, Fixups, Owner and Parent describe the tree as
// built so far; InDefine and DefinedFound link ApplyProperty with DefineProperty; Depth counts the
// nested components and non-empty collections that are open.
struct TReaderState {
    // A deque, since its entries (guards on their components) never move.
    std::deque<TReadComponent> Components;
    QList<TFixup> Fixups;
    TComponent* Owner = nullptr;
    TComponent* Parent = nullptr;
    QString PropName;
    // The property being read, "Component.Path", for messages: kept in its parts, since most
    // properties are read without one.
    QString WhereInstance;
    QString WherePath;
    int32_t PropLine = 0;
    bool InDefine = false;
    bool DefinedFound = false;
    int32_t Depth = 0;

    QString Where() const { return WhereInstance + QLatin1Char('.') + WherePath; }
};

} // namespace detail

namespace {

// Counts one level of nesting for the life of the scope.
class TDepthScope {
public:
    TDepthScope(int32_t& Depth, const detail::TTextParser& Parser)
        : FDepth(Depth)
    {
        // A constructor that throws gets no destructor call, so the count is taken back here by
        // hand; otherwise it would stay one too high.
        if (++FDepth > MaxDepth) {
            --FDepth;
            Parser.Error(QStringLiteral("Nesting too deep"));
        }
    }
    ~TDepthScope() { --FDepth; }
    TDepthScope(const TDepthScope&) = delete;
    TDepthScope& operator=(const TDepthScope&) = delete;

private:
    int32_t& FDepth;
};

// Skips one value, checking its syntax: property values are validated whole before they are
// applied, so that a malformed stream is reported as such and never handed to an error hook.
void SkipValueAt(detail::TTextParser& P, int32_t Depth);

void SkipPropertyAt(detail::TTextParser& P, int32_t Depth)
{
    P.QualifiedIdent();
    P.ExpectSymbol('=');
    SkipValueAt(P, Depth);
}

void SkipValueAt(detail::TTextParser& P, int32_t Depth)
{
    using detail::TTok;
    // Depth starts from the components and collections already open, and grows by one for each
    // list or collection entered below. This bounds the recursion.
    if (Depth > MaxDepth)
        P.Error(QStringLiteral("Nesting too deep"));
    switch (P.Tok().Kind) {
    case TTok::Integer:
    case TTok::Float:
        P.Next();
        return;
    case TTok::String:
        P.Next();
        while (P.IsSymbol('+')) {
            P.Next();
            if (P.Tok().Kind != TTok::String)
                P.Error(QStringLiteral("String expected"));
            P.Next();
        }
        return;
    case TTok::Ident:
        P.QualifiedIdent();
        return;
    case TTok::Eof:
        P.Error(QStringLiteral("Value expected"));
    case TTok::Symbol:
        break;
    }
    if (P.IsSymbol('-')) {
        P.Next();
        if (P.Tok().Kind == TTok::Integer || P.Tok().Kind == TTok::Float || P.IsIdent("Inf"))
            P.Next();
        else
            P.Error(QStringLiteral("Number expected"));
    } else if (P.IsSymbol('[')) {
        P.Next();
        // A comma before the closing bracket passes, and so do integers; ReadSet then refuses the
        // integers as values of the wrong kind.
        while (!P.IsSymbol(']')) {
            if (P.Tok().Kind != TTok::Ident && P.Tok().Kind != TTok::Integer)
                P.Error(QStringLiteral("Identifier expected"));
            P.Next();
            if (!P.IsSymbol(','))
                break;
            P.Next();
        }
        P.ExpectSymbol(']');
    } else if (P.IsSymbol('(')) {
        P.Next();
        while (!P.IsSymbol(')')) {
            if (P.AtEof())
                P.Error(QStringLiteral("')' expected"));
            SkipValueAt(P, Depth + 1);
        }
        P.Next();
    } else if (P.IsSymbol('<')) {
        P.Next();
        while (!P.IsSymbol('>')) {
            P.ExpectKeyword("item");
            // An item runs to its own "end". IsKeyword and not IsIdent is used, so that a property
            // named end is still read as a property.
            while (!P.IsKeyword("end"))
                SkipPropertyAt(P, Depth + 1);
            P.Next();
        }
        P.Next();
    } else if (P.IsSymbol('{')) {
        P.ReadBinaryBody();
    } else {
        P.Error(QStringLiteral("Invalid property value"));
    }
}

// Gives the smallest kind that holds the value: 100 is vaInt8, 200 is vaInt16 and 40000 is
// vaInt32. A value beyond the signed 64-bit range counts as vaInt64 as well.
TValueType IntKind(const TStreamInteger& I)
{
    if (!I.Within(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()))
        return vaInt64;
    const int64_t V = I.Bits();
    if (V >= -128 && V <= 127)
        return vaInt8;
    if (V >= -32768 && V <= 32767)
        return vaInt16;
    if (V >= std::numeric_limits<int32_t>::min() && V <= std::numeric_limits<int32_t>::max())
        return vaInt32;
    return vaInt64;
}

// Parses without regard to the locale and rounds straight to T. The lexer has checked the form and
// refused decimals that are not finite; if from_chars still reports a value out of range, V stays
// 0.
template <class T> T ParseFloatText(const QString& Text)
{
    const QByteArray B = Text.toLatin1();
    T V = 0;
    std::from_chars(B.constData(), B.constData() + B.size(), V);
    return V;
}

// A decimal too large for a single is refused rather than read as 0; one too small for it goes to
// the nearest single (0 or a denormal), as a conversion from double would.
float ParseSingleText(const QString& Text)
{
    const QByteArray B = Text.toLatin1();
    float V = 0;
    // Out of range means too large or too small, and the error code does not tell which; the
    // double below does. For example 1E39 is refused and 1E-50 becomes 0.
    if (std::from_chars(B.constData(), B.constData() + B.size(), V).ec == std::errc())
        return V;
    const double D = ParseFloatText<double>(Text);
    if (std::fabs(D) > double(std::numeric_limits<float>::max()))
        InvalidValue();
    return float(D);
}

} // namespace

// ---------------------------------------------------------------- TReader

TReader::TReader(const QString& Text)
    : FParser(std::make_unique<detail::TTextParser>(Text))
    , FState(std::make_unique<detail::TReaderState>())
{
}

TReader::~TReader() = default;

int32_t TReader::Line() const
{
    return FParser->Line();
}

QString TReader::PropName() const
{
    return FState->PropName;
}

TComponent* TReader::Owner() const
{
    return FState->Owner;
}

TComponent* TReader::Parent() const
{
    return FState->Parent;
}

// Tells the kind of the value ahead without consuming it. vaNull stands for the end of the text
// and for a token that cannot start a value.
TValueType TReader::NextValue()
{
    using detail::TTok;
    detail::TTextParser& P = *FParser;
    const detail::TToken& T = P.Tok();
    switch (T.Kind) {
    case TTok::Integer:
        return IntKind({ false, T.Magnitude });
    case TTok::Float:
        return vaExtended;
    case TTok::String: {
        // Judged by the current string token alone, before a "+" adds more: a character above 0xFF
        // makes it wide, and 256 narrow characters make it a long string.
        for (QChar C : T.Text)
            if (C.unicode() > 0xFF)
                return vaWString;
        return T.Text.size() > 255 ? vaLString : vaString;
    }
    case TTok::Ident:
        if (P.IsIdent("True"))
            return vaTrue;
        if (P.IsIdent("False"))
            return vaFalse;
        if (P.IsIdent("nil"))
            return vaNil;
        if (P.IsIdent("NaN") || P.IsIdent("Inf"))
            return vaExtended;
        return vaIdent;
    case TTok::Eof:
        return vaNull;
    case TTok::Symbol:
        break;
    }
    if (P.IsSymbol('['))
        return vaSet;
    if (P.IsSymbol('('))
        return vaList;
    if (P.IsSymbol('<'))
        return vaCollection;
    if (P.IsSymbol('{'))
        return vaBinary;
    if (P.IsSymbol('-')) {
        // The number behind the sign has to be seen, so the parser steps ahead and goes back. A
        // minus without a number gives vaNull.
        const auto S = P.Save();
        P.Next();
        TValueType Kind = vaNull;
        if (P.Tok().Kind == TTok::Integer)
            Kind = IntKind({ true, P.Tok().Magnitude });
        else if (P.Tok().Kind == TTok::Float || P.IsIdent("Inf"))
            Kind = vaExtended;
        P.Restore(S);
        return Kind;
    }
    return vaNull;
}

namespace {

TStreamInteger ReadStreamInteger(detail::TTextParser& P)
{
    TStreamInteger V;
    V.Negative = P.IsSymbol('-');
    if (V.Negative)
        P.Next();
    if (P.Tok().Kind != detail::TTok::Integer)
        InvalidValue();
    V.Magnitude = P.Tok().Magnitude;
    P.Next();
    return V;
}

// Reads an integer that must fit Type.
int64_t ReadOrdinal(detail::TTextParser& P, QMetaType Type)
{
    const TStreamInteger V = ReadStreamInteger(P);
    if (!FitsType(Type, V))
        InvalidValue();
    return V.Bits();
}

} // namespace

int64_t TReader::ReadInt64()
{
    return ReadOrdinal(*FParser, QMetaType::fromType<qint64>());
}

int32_t TReader::ReadInteger()
{
    return int32_t(ReadOrdinal(*FParser, QMetaType::fromType<int>()));
}

double TReader::ReadFloat()
{
    using detail::TTok;
    detail::TTextParser& P = *FParser;
    const bool Negative = P.IsSymbol('-');
    if (Negative)
        P.Next();
    double V = 0;
    // An integer token is a valid float as well, since a whole number may be written without a
    // point: 1.0 goes out as 1.
    if (P.Tok().Kind == TTok::Integer)
        V = double(P.Tok().Magnitude);
    else if (P.Tok().Kind == TTok::Float)
        V = ParseFloatText<double>(P.Tok().Text);
    else if (P.IsIdent("Inf"))
        V = std::numeric_limits<double>::infinity();
    else if (P.IsIdent("NaN") && !Negative)
        V = std::numeric_limits<double>::quiet_NaN();
    else
        InvalidValue();
    P.Next();
    return Negative ? -V : V;
}

QString TReader::ReadString()
{
    detail::TTextParser& P = *FParser;
    if (P.Tok().Kind != detail::TTok::String)
        InvalidValue();
    QString S = P.Tok().Text;
    P.Next();
    // Long strings may be split, as in 'abc' + 'def', which gives abcdef. A plus without a string
    // behind it breaks the syntax and raises an EParserError.
    while (P.IsSymbol('+')) {
        P.Next();
        if (P.Tok().Kind != detail::TTok::String)
            P.Error(QStringLiteral("String expected"));
        S += P.Tok().Text;
        P.Next();
    }
    return S;
}

QString TReader::ReadIdent()
{
    if (FParser->Tok().Kind != detail::TTok::Ident)
        InvalidValue();
    return FParser->QualifiedIdent();
}

bool TReader::ReadBoolean()
{
    detail::TTextParser& P = *FParser;
    bool V = false;
    if (P.IsIdent("True"))
        V = true;
    else if (!P.IsIdent("False"))
        InvalidValue();
    P.Next();
    return V;
}

void TReader::ReadListBegin()
{
    if (!FParser->IsSymbol('('))
        InvalidValue();
    FParser->Next();
}

bool TReader::EndOfList()
{
    const detail::TTextParser& P = *FParser;
    // The closing angle bracket and the end of the text count too, so a loop over items stops
    // there instead of asking for further values; ReadListEnd then reports the missing
    // parenthesis.
    return P.IsSymbol(')') || P.IsSymbol('>') || P.AtEof();
}

void TReader::ReadListEnd()
{
    FParser->ExpectSymbol(')');
}

void TReader::SkipValue()
{
    SkipValueAt(*FParser, 0);
}

void TReader::DefineProperty(
    const QString& Name, const TReaderProc& ReadData, const TWriterProc& WriteData, bool HasData)
{
    (void)WriteData;
    (void)HasData;
    // The reading side of a callback that ApplyProperty starts: an object's DefineProperties
    // offers its properties one after another, and the one whose name is being read gets its
    // ReadData called. Calls outside such a round, and calls after a match, do nothing.
    if (!FState->InDefine || FState->DefinedFound || !ReadData)
        return;
    if (Name.compare(FState->PropName, Qt::CaseInsensitive) != 0)
        return;
    FState->DefinedFound = true;
    ReadData(this);
}

bool TReader::HandleError(const QString& Message)
{
    bool Handled = false;
    if (FOnError)
        FOnError(this, Message, Handled);
    return Handled;
}

TComponent* TReader::ReadRootComponent(TComponent* ARoot, TComponent* AOwner)
{
    detail::TTextParser& P = *FParser;
    const QString OldName = ARoot ? ARoot->Name() : QString();
    TComponent* Result = ARoot;
    try {
        if (!P.AtObject())
            P.Error(QStringLiteral("'object' expected"));
        const int32_t Line = P.Line();
        P.Next();
        QString Name;
        QString ClassName = P.ExpectIdent();
        // The header is "Name: Class" or just "Class", so the first identifier is taken for a
        // class until a colon shows it was a name.
        if (P.IsSymbol(':')) {
            P.Next();
            Name = ClassName;
            ClassName = P.ExpectIdent();
        }
        const bool Made = !Result;
        // Only a root made here is looked up by class; for a given root the class in the text
        // serves at most as a label in messages.
        if (Made) {
            if (!GetClass(ClassName))
                throw EClassNotFound(AtLine(QStringLiteral("Class %1 not found").arg(ClassName), Line));
            Result = CreateComponentOfClass(ClassName, AOwner);
        }
        // Entered before Loading, naming and reading, so that a failure in those finds it in the
        // list and frees it if it was made here.
        FState->Components.emplace_back(Result, Name.isEmpty() ? ClassName : Name, Line, Made);
        FRoot = Result;
        FState->Owner = Result;
        FState->Parent = Result;
        Result->Loading();
        if (!Name.isEmpty() && !Result->ComponentState().testFlag(csDesigning)) {
            try {
                Result->SetName(FindUniqueName(Name));
            } catch (const std::exception& E) {
                std::throw_with_nested(ELineReadError(AtLine(MessageOf(E), Line)));
            }
        }
        try {
            // ReadState is given this reader to fill the root from the stream. Errors that carry
            // their line already go on unchanged, while others get the root's name and the current
            // line, with the first error nested inside.
            Result->ReadState(this);
        } catch (const ELineReadError&) {
            throw;
        } catch (const EParserError&) {
            throw;
        } catch (const EClassNotFound&) {
            throw;
        } catch (const std::exception& E) {
            std::throw_with_nested(ELineReadError(
                AtLine(QStringLiteral("Error reading %1: %2").arg(Result->Name(), MessageOf(E)), P.Line())));
        }
        Result->SetReading(false);
        P.ExpectKeyword("end");
        if (!P.AtEof())
            P.Error(P.IsIdent("end") ? QStringLiteral("Unexpected 'end'") : QStringLiteral("End of file expected"));
        // References come first, so that a component's Loaded finds its reference properties set.
        ResolveFixups();
        CallLoaded();
    } catch (...) {
        // Frees what the read made and empties the lists; a root handed in by the caller is kept,
        // gets its old name back and has its loading ended.
        FreeCreated();
        if (ARoot) {
            try {
                ARoot->SetName(OldName);
            } catch (const std::exception&) {
                // The old name was valid before; a clash now only means it stays as read.
            }
            // Named with its class, the call goes to the base method alone and skips an override,
            // which might count on a form read in full.
            ARoot->TComponent::Loaded();
        }
        throw;
    }
    FState->Components.clear();
    return Result;
}

void TReader::FreeCreated()
{
    // Last made first: children before their parents, everything before the root.
    for (auto It = FState->Components.crbegin(); It != FState->Components.crend(); ++It)
        if (TComponent* C = It->Component.get(); C && It->Made)
            C->Free();
    FState->Components.clear();
    FState->Fixups.clear();
}

void TReader::CallLoaded()
{
    // Every component completes its loading even when one fails; the first failure is reported.
    std::exception_ptr First;
    const detail::TReadComponent* Failed = nullptr;
    // The components stand in order of creation, so the root is first and a parent comes before
    // its children.
    const std::deque<detail::TReadComponent>& Order = FState->Components;
    const size_t Count = Order.size();
    {
        // The work the components defer to the end of their Loaded calls is part of the read.
        const TLoadedCallsScope Calls;
        for (size_t I = 0; I < Count; ++I) {
            const detail::TReadComponent& L = Order[I];
            if (!L.Component)
                continue;
            try {
                L.Component->Loaded();
            } catch (...) {
                if (!First) {
                    First = std::current_exception();
                    Failed = &L;
                }
            }
        }
    }
    if (!First)
        return;
    try {
        std::rethrow_exception(First);
    } catch (const std::exception& E) {
        std::throw_with_nested(ELineReadError(
            AtLine(QStringLiteral("Error reading %1: %2").arg(Failed->Label, MessageOf(E)), Failed->Line)));
    }
}

void TReader::ReadData(TComponent* Instance)
{
    detail::TTextParser& P = *FParser;
    // The name for messages is fixed here, before a property of the stream could change it; a
    // nameless component goes by its class.
    const QString Name = Instance->Name().isEmpty() ? Instance->ClassName() : Instance->Name();
    // Properties come before nested components. Once a component has been read, a further property
    // raises "'end' expected". The closing "end" is left for ReadComponent or ReadRootComponent to
    // consume.
    while (!P.IsKeyword("end") && !P.AtObject()) {
        if (P.AtEof())
            P.Error(QStringLiteral("'end' expected"));
        ReadProperty(Instance, Name);
    }
    while (!P.IsKeyword("end")) {
        if (!P.AtObject())
            P.Error(QStringLiteral("'end' expected"));
        ReadComponent(Instance);
    }
}

void TReader::ReadComponent(TComponent* AParent)
{
    detail::TTextParser& P = *FParser;
    TDepthScope Depth(FState->Depth, P);
    const int32_t Line = P.Line();
    P.Next();
    QString Name;
    QString ClassName = P.ExpectIdent();
    if (P.IsSymbol(':')) {
        P.Next();
        Name = ClassName;
        ClassName = P.ExpectIdent();
    }
    // A position such as [2] may follow the class. Its syntax is checked, but the number is not
    // used: components are attached in the order of the stream.
    if (P.IsSymbol('[')) {
        P.Next();
        if (P.Tok().Kind != detail::TTok::Integer)
            P.Error(QStringLiteral("Number expected"));
        P.Next();
        P.ExpectSymbol(']');
    }
    if (!GetClass(ClassName))
        throw EClassNotFound(AtLine(QStringLiteral("Class %1 not found").arg(ClassName), Line));
    const QString Label = Name.isEmpty() ? ClassName : Name;

    TComponent* C = nullptr;
    try {
        // The owner is the root at each level of nesting; the enclosing component becomes the
        // parent further down.
        C = CreateComponentOfClass(ClassName, FState->Owner);
    } catch (const std::exception& E) {
        std::throw_with_nested(
            ELineReadError(AtLine(QStringLiteral("Error creating %1: %2").arg(Label, MessageOf(E)), Line)));
    }
    FState->Components.emplace_back(C, Label, Line, true);
    C->Loading();
    try {
        // The name goes first because BindRootField looks for a root property by it. The parent is
        // set before the properties are read, so they are applied to an object that is already in
        // its tree.
        C->SetName(Name);
        BindRootField(C);
        auto* ParentObject = dynamic_cast<TFmxObject*>(AParent);
        auto* Child = dynamic_cast<TFmxObject*>(C);
        if (ParentObject && Child)
            Child->SetParent(ParentObject);
    } catch (const std::exception& E) {
        std::throw_with_nested(
            ELineReadError(AtLine(QStringLiteral("Error reading %1: %2").arg(Label, MessageOf(E)), Line)));
    }

    TComponent* SavedParent = FState->Parent;
    FState->Parent = C;
    try {
        C->ReadState(this);
    } catch (const ELineReadError&) {
        throw;
    } catch (const EParserError&) {
        throw;
    } catch (const EClassNotFound&) {
        throw;
    } catch (const std::exception& E) {
        std::throw_with_nested(
            ELineReadError(AtLine(QStringLiteral("Error reading %1: %2").arg(Label, MessageOf(E)), P.Line())));
    }
    FState->Parent = SavedParent;
    C->SetReading(false);
    P.ExpectKeyword("end");
}

void TReader::BindRootField(TComponent* Component)
{
    // A root may publish a pointer property named like one of its components (declared STORED
    // false): it is pointed at the component as soon as the component has its name.
    if (!FRoot || Component->Name().isEmpty())
        return;
    const TPropInfo* Info = GetPropInfo(FRoot, Component->Name());
    if (!Info || Info->Kind != TPropKind::pkComponent || !Info->Property.isWritable() || Info->Property.isStored())
        return;
    // The property must have the component's name, apart from case, and be able to hold its class;
    // otherwise the component is still read, but the root gets no pointer to it.
    if (Info->Name.compare(Component->Name(), Qt::CaseInsensitive) != 0
        || !Component->metaObject()->inherits(Info->ObjectClass))
        return;
    WriteProp(FRoot, *Info, QVariant::fromValue(static_cast<QObject*>(Component)));
}

void TReader::ReadProperty(QObject* Instance, const QString& InstanceName)
{
    detail::TTextParser& P = *FParser;
    const int32_t Line = P.Line();
    const QString Path = P.QualifiedIdent();
    P.ExpectSymbol('=');
    // The value is gone over twice: once to check its syntax and find its end, once to apply it.
    // ValueStart also lets an error hook look at the value from its beginning, and ValueEnd is
    // where reading goes on.
    const auto ValueStart = P.Save();
    SkipValueAt(P, FState->Depth);
    const auto ValueEnd = P.Save();
    P.Restore(ValueStart);

    // Collections bring nested calls of this method, so the place used in messages is saved and
    // put back around each.
    const QString SavedInstance = FState->WhereInstance;
    const QString SavedPath = FState->WherePath;
    const int32_t SavedLine = FState->PropLine;
    FState->WhereInstance = InstanceName;
    FState->WherePath = Path;
    FState->PropLine = Line;
    FState->PropName = LastPathSegment(Path);
    try {
        ApplyProperty(Instance, Path);
    } catch (const ELineReadError&) {
        throw;
    } catch (const EParserError&) {
        throw;
    } catch (const std::exception& E) {
        const QString Message = MessageOf(E);
        // The hook may want to read the value itself, so the parser and PropName are put back
        // first: the failed attempt and nested items may have changed both.
        P.Restore(ValueStart);
        FState->PropName = LastPathSegment(Path);
        if (!HandleError(Message))
            std::throw_with_nested(ELineReadError(AtLine(
                QStringLiteral("Error reading %1: %2").arg(InstanceName + QLatin1Char('.') + Path, Message), Line)));
    }
    // Whatever a defined property's reader or an error hook consumed, reading goes on after the value.
    P.Restore(ValueEnd);
    FState->WhereInstance = SavedInstance;
    FState->WherePath = SavedPath;
    FState->PropLine = SavedLine;
}

void TReader::ApplyProperty(QObject* Instance, const QString& Path)
{
    // Most paths name a property of the instance itself: only a dotted one is taken apart.
    const qsizetype LastDot = Path.lastIndexOf(QLatin1Char('.'));
    QObject* Target = Instance;
    if (LastDot >= 0) {
        // For "A.B.C" the parts A and B are walked from object to object, and C is then set on the
        // last one.
        const QStringList Parts = Path.left(LastDot).split(QLatin1Char('.'));
        for (const QString& Part : Parts) {
            const TPropInfo* Info = GetPropInfo(Target, Part);
            if (!Info)
                throw EReadError(QStringLiteral("Property %1 does not exist").arg(Part));
            // A step must be an object that already exists: the reader does not create sub-objects
            // for a path.
            QObject* Next = Info->ObjectClass ? ObjectPropValue(Target, *Info) : nullptr;
            if (!Next)
                throw EReadError(QStringLiteral("Invalid property path"));
            Target = Next;
        }
    }
    const QString Last = LastPathSegment(Path);
    const TPropInfo* Info = GetPropInfo(Target, Last);
    if (!Info) {
        // A name without a published property may still be one that the object defines itself.
        // DefineProperties is run with InDefine set, and DefineProperty notes in DefinedFound
        // whether the name was matched; if not, the property does not exist.
        if (auto* Persistent = dynamic_cast<TPersistent*>(Target)) {
            FState->InDefine = true;
            FState->DefinedFound = false;
            try {
                Persistent->DefineProperties(this);
            } catch (...) {
                FState->InDefine = false;
                throw;
            }
            FState->InDefine = false;
            if (FState->DefinedFound)
                return;
        }
        throw EReadError(QStringLiteral("Property %1 does not exist").arg(Last));
    }
    ReadPropValue(Target, *Info);
}

void TReader::ReadPropValue(QObject* Instance, const TPropInfo& Info)
{
    detail::TTextParser& P = *FParser;
    const QMetaType Type = Info.Property.metaType();
    switch (Info.Kind) {
    case TPropKind::pkInteger:
    case TPropKind::pkInt64:
        // Type gives the range, so 300 is refused for an unsigned 8-bit property before anything
        // is written.
        WriteProp(Instance, Info, OrdToVariant(Type, ReadOrdinal(P, Type)));
        return;
    case TPropKind::pkBoolean:
        WriteProp(Instance, Info, QVariant(ReadBoolean()));
        return;
    case TPropKind::pkEnumeration: {
        int64_t V = 0;
        // An identifier is looked up among the keys; anything else has to be an ordinal, which the
        // writer uses for a value without a key.
        if (NextValue() == vaIdent) {
            if (!EnumKeyValue(Info.Enum, ReadIdent(), &V))
                InvalidValue();
        } else {
            const TStreamInteger I = ReadStreamInteger(P);
            if (!FitsEnum(Info.Enum, I))
                InvalidValue();
            V = I.Bits();
        }
        WriteProp(Instance, Info, OrdToVariant(Type, V));
        return;
    }
    case TPropKind::pkSet:
        ReadSet(Instance, Info);
        return;
    case TPropKind::pkFloat: {
        QVariant V;
        if (Type.id() == QMetaType::Float) {
            // Parsed as a float directly: going through double could round a shortest form twice.
            const bool Negative = P.IsSymbol('-');
            const auto S = P.Save();
            if (Negative)
                P.Next();
            // Whole numbers, Inf and NaN take the general way: the parser goes back to the sign
            // and ReadFloat reads it again. Infinity is let through, while a finite value beyond
            // the range of float is refused, as it could not be converted.
            if (P.Tok().Kind == detail::TTok::Float) {
                const float F = ParseSingleText(P.Tok().Text);
                P.Next();
                V = QVariant(Negative ? -F : F);
            } else {
                P.Restore(S);
                const double D = ReadFloat();
                if (std::isfinite(D) && std::fabs(D) > double(std::numeric_limits<float>::max()))
                    InvalidValue();
                V = QVariant(float(D));
            }
        } else {
            V = QVariant(ReadFloat());
        }
        WriteProp(Instance, Info, V);
        return;
    }
    case TPropKind::pkString:
        WriteProp(Instance, Info, QVariant(ReadString()));
        return;
    case TPropKind::pkStringList: {
        QStringList L;
        ReadListBegin();
        while (!EndOfList())
            L.append(ReadString());
        ReadListEnd();
        WriteProp(Instance, Info, QVariant(L));
        return;
    }
    case TPropKind::pkBinary:
        if (!P.IsSymbol('{'))
            InvalidValue();
        WriteProp(Instance, Info, QVariant(P.ReadBinaryBody()));
        return;
    case TPropKind::pkCollection: {
        auto* Collection = qobject_cast<TCollection*>(GetObjectProp(Instance, Info.Name));
        if (!Collection || !P.IsSymbol('<'))
            InvalidValue();
        ReadCollection(Collection, FState->Where());
        return;
    }
    case TPropKind::pkComponent: {
        const TValueType Kind = NextValue();
        if (Kind == vaNil) {
            P.Next();
            WriteProp(Instance, Info, QVariant(Type, nullptr));
            return;
        }
        if (Kind != vaIdent)
            InvalidValue();
        // The component may come later in the stream, so just the name is noted. Line and place
        // are kept with it, because by the time ResolveFixups reports a problem the state has
        // moved on.
        FState->Fixups.append({ Instance, &Info, ReadIdent(), FState->PropLine, FState->Where() });
        return;
    }
    case TPropKind::pkEvent: {
        const TValueType Kind = NextValue();
        if (Kind == vaNil) {
            P.Next();
            WriteProp(Instance, Info, QVariant(Type, nullptr));
            return;
        }
        if (Kind != vaIdent)
            InvalidValue();
        // A handler is bound against the root, which already exists, so it does not have to wait
        // as a component reference does.
        BindEventProperty(Instance, Info.Name, FRoot, ReadIdent());
        return;
    }
    case TPropKind::pkClass:
    case TPropKind::pkUnknown:
        break;
    }
    // An object property has no value of its own in the stream; its parts come through dotted
    // names.
    InvalidValue();
}

void TReader::ReadSet(QObject* Instance, const TPropInfo& Info)
{
    detail::TTextParser& P = *FParser;
    if (!P.IsSymbol('['))
        InvalidValue();
    P.Next();
    int64_t Bits = 0;
    // Key values are combined with OR: keys worth 1 and 4 give 5. An empty pair of brackets writes
    // 0.
    while (!P.IsSymbol(']')) {
        int64_t V = 0;
        if (P.Tok().Kind != detail::TTok::Ident || !EnumKeyValue(Info.Enum, P.Tok().Text, &V))
            InvalidValue();
        Bits |= V;
        P.Next();
        if (!P.IsSymbol(','))
            break;
        P.Next();
    }
    P.ExpectSymbol(']');
    WriteProp(Instance, Info, OrdToVariant(Info.Property.metaType(), Bits));
}

void TReader::ReadCollection(TCollection* Collection, const QString& Name)
{
    detail::TTextParser& P = *FParser;
    P.ExpectSymbol('<');
    // As in the original, an empty list leaves the items there; any item replaces them all. An
    // empty list nests nothing, so it is not a level deeper.
    if (P.IsSymbol('>')) {
        P.Next();
        return;
    }
    TDepthScope Depth(FState->Depth, P);
    TUpdateScope<TCollection> Update(Collection);
    Collection->Clear();
    int32_t Index = 0;
    while (!P.IsSymbol('>')) {
        P.ExpectKeyword("item");
        TCollectionItem* Item = Collection->Add();
        const QString ItemName = QStringLiteral("%1[%2]").arg(Name).arg(Index++);
        while (!P.IsKeyword("end"))
            ReadProperty(Item, ItemName);
        P.Next();
    }
    P.Next();
}

void TReader::ResolveFixups()
{
    const QList<detail::TFixup> Fixups = FState->Fixups;
    // The list is copied and emptied before the first write; this loop then walks entries that a
    // property setter cannot change.
    FState->Fixups.clear();
    for (const detail::TFixup& F : Fixups) {
        // Its object was freed during the read, so there is nothing left to set.
        if (!F.Instance)
            continue;
        TComponent* C = FindReference(F.Name);
        if (!C)
            throw ELineReadError(
                AtLine(QStringLiteral("Error reading %1: Unresolved reference to %2").arg(F.Where, F.Name), F.Line));
        try {
            WriteProp(F.Instance.data(), *F.Info, QVariant::fromValue(static_cast<QObject*>(C)));
        } catch (const std::exception& E) {
            std::throw_with_nested(
                ELineReadError(AtLine(QStringLiteral("Error reading %1: %2").arg(F.Where, MessageOf(E)), F.Line)));
        }
    }
}

TComponent* TReader::FindReference(const QString& Name) const
{
    // For "Frame1.Edit1" the first part is sought in the places below, and Edit1 then inside what
    // was found; a part that is missing gives nullptr.
    const QStringList Parts = Name.split(QLatin1Char('.'));
    // The root's own components first, then the root itself, then the other global roots.
    TComponent* C = FRoot ? FRoot->FindComponent(Parts[0]) : nullptr;
    if (!C && FRoot && !FRoot->Name().isEmpty() && Parts[0].compare(FRoot->Name(), Qt::CaseInsensitive) == 0)
        C = FRoot;
    if (!C)
        C = FindGlobalComponent(Parts[0]);
    for (qsizetype I = 1; C && I < Parts.size(); ++I)
        C = C->FindComponent(Parts[I]);
    return C;
}

QString TReader::FindUniqueName(const QString& Name) const
{
    // A second instance of a global form takes Name_1, Name_2, ... as in the original.
    QString Candidate = Name;
    for (int32_t I = 1; I < 10000; ++I) {
        TComponent* Existing = FindGlobalComponent(Candidate);
        // The root being read may hold the name already, which is no clash. With Form1 and Form1_1
        // both taken by others, the result is Form1_2.
        if (!Existing || Existing == FRoot)
            return Candidate;
        Candidate = QStringLiteral("%1_%2").arg(Name).arg(I);
    }
    return Candidate;
}

// ---------------------------------------------------------------- TWriter

namespace {

// The writer refuses what a reader would refuse as nested too deep, rather than write a stream
// that cannot be read back or leave the deepest components out.
void CheckWrittenDepth(int32_t Depth)
{
    if (Depth > MaxDepth)
        throw EFilerError(QStringLiteral("Nesting too deep"));
}

} // namespace

TWriter::TWriter() = default;
TWriter::~TWriter() = default;

QString TWriter::Indent(int32_t Extra) const
{
    return QString(2 * (FIndent + Extra), QLatin1Char(' '));
}

void TWriter::WriteLine(const QString& Line)
{
    FText += Indent() + Line + QLatin1Char('\n');
}

QString TWriter::WriteRootComponent(TComponent* ARoot)
{
    FRoot = ARoot;
    FText.clear();
    FWritten.clear();
    FIndent = 0;
    if (ARoot)
        WriteComponent(ARoot);
    return FText;
}

void TWriter::WriteComponent(TComponent* Component)
{
    // A component handed out twice (or a GetChildren that loops) is written once.
    if (FWritten.contains(Component))
        return;
    // Components nest only in components, so the indent is the nesting a reader counts.
    const int32_t Depth = FIndent;
    CheckWrittenDepth(Depth);
    FWritten.append(Component);
    const QString Header = Component->Name().isEmpty()
        ? Component->ClassName()
        : Component->Name() + QStringLiteral(": ") + Component->ClassName();
    WriteLine(QStringLiteral("object ") + Header);
    ++FIndent;
    Component->SetWriting(true);
    try {
        WriteProperties(Component, QString(), Depth);
        // The children come after the properties, the order ReadData asks for. They are handed out
        // one at a time, and the callback writes each with its whole subtree.
        Component->GetChildren(
            [this](TComponent* Child) {
                if (Child)
                    WriteComponent(Child);
            },
            FRoot);
    } catch (...) {
        Component->SetWriting(false);
        throw;
    }
    Component->SetWriting(false);
    --FIndent;
    WriteLine(QStringLiteral("end"));
}

QString TWriter::ComponentRefName(TComponent* Component) const
{
    // Builds a name FindReference can follow back: the bare name for a component of the root or
    // without an owner, "Owner.Name" for one that belongs to another component. An empty result
    // means no usable name, and the property is left out.
    if (Component == FRoot)
        return FRoot->Name();
    if (Component->Name().isEmpty())
        return {};
    TComponent* TheOwner = Component->Owner();
    if (!TheOwner || TheOwner == FRoot)
        return Component->Name();
    if (TheOwner->Name().isEmpty())
        return {};
    return TheOwner->Name() + QLatin1Char('.') + Component->Name();
}

void TWriter::WriteProperties(QObject* Instance, const QString& Prefix, int32_t Depth)
{
    // Depth is the nesting a reader counts (components and collections); a chain of sub-objects
    // adds none, and one that loops ends here.
    if (Prefix.count(QLatin1Char('.')) > 16)
        return;
    for (const TPropInfo* Info : GetPropList(Instance->metaObject())) {
        if (Info->Kind == TPropKind::pkUnknown || !IsStoredProp(Instance, *Info))
            continue;
        const QString Name = Prefix + Info->Name;
        switch (Info->Kind) {
        case TPropKind::pkClass: {
            QObject* Sub = GetObjectProp(Instance, Info->Name);
            if (Sub && Sub != Instance)
                WriteProperties(Sub, Name + QLatin1Char('.'), Depth);
            continue;
        }
        case TPropKind::pkCollection:
            if (auto* Collection = qobject_cast<TCollection*>(GetObjectProp(Instance, Info->Name)))
                WriteCollection(Name, Collection, Depth);
            continue;
        case TPropKind::pkComponent: {
            auto* C = dynamic_cast<TComponent*>(GetObjectProp(Instance, Info->Name));
            if (!C)
                continue;
            // A sub-component is written through its properties, under dotted names, in place of a
            // reference; on reading, ApplyProperty then expects the object to be there already.
            if (C->ComponentStyle().testFlag(csSubComponent)) {
                if (C != Instance)
                    WriteProperties(C, Name + QLatin1Char('.'), Depth);
                continue;
            }
            const QString Ref = ComponentRefName(C);
            if (!Ref.isEmpty())
                WriteLine(Name + QStringLiteral(" = ") + Ref);
            continue;
        }
        case TPropKind::pkEvent: {
            const QString Method = EventMethodName(ReadProp(Instance, *Info), FRoot);
            if (!Method.isEmpty())
                WriteLine(Name + QStringLiteral(" = ") + Method);
            continue;
        }
        default:
            break;
        }
        if (IsDefaultPropValue(Instance, *Info))
            continue;
        const QVariant V = ReadProp(Instance, *Info);
        switch (Info->Kind) {
        case TPropKind::pkInteger:
        case TPropKind::pkInt64:
            // Unsigned 64-bit values are printed as such: the highest one would come out as -1
            // through a signed integer, and FitsType refuses a minus for an unsigned property.
            WriteLine(Name + QStringLiteral(" = ")
                + (V.metaType().id() == QMetaType::ULongLong || V.metaType().id() == QMetaType::ULong
                        ? QString::number(V.toULongLong())
                        : QString::number(VariantToOrd(V))));
            break;
        case TPropKind::pkBoolean:
            WriteLine(Name + (V.toBool() ? QStringLiteral(" = True") : QStringLiteral(" = False")));
            break;
        case TPropKind::pkEnumeration: {
            const int64_t Ord = VariantToOrd(V);
            // A value without a key goes out as its number, which the reader accepts within the
            // range of the declared keys.
            const char* Key = Info->Enum.valueToKey(int(Ord));
            WriteLine(Name + QStringLiteral(" = ") + (Key ? QString::fromLatin1(Key) : QString::number(Ord)));
            break;
        }
        case TPropKind::pkSet: {
            const int64_t Bits = VariantToOrd(V);
            QStringList Names;
            for (int I = 0; I < Info->Enum.keyCount(); ++I) {
                // Just keys with a single bit are listed, so a key for 0 or for a combination such
                // as 3 is left out, and set bits appear under keys of their own. The cast through
                // uint32_t keeps a key for bit 31 from being sign-extended.
                const uint64_t Bit = uint64_t(uint32_t(Info->Enum.value(I)));
                if (std::popcount(Bit) == 1 && (uint64_t(Bits) & Bit))
                    Names.append(QString::fromLatin1(Info->Enum.key(I)));
            }
            WriteLine(Name + QStringLiteral(" = [") + Names.join(QStringLiteral(", ")) + QLatin1Char(']'));
            break;
        }
        case TPropKind::pkFloat:
            // A float is printed as a float: as a double, 0.1 would become 0.10000000149011612.
            WriteLine(Name + QStringLiteral(" = ")
                + (V.metaType().id() == QMetaType::Float ? FormatStreamSingle(V.toFloat())
                                                         : FormatStreamFloat(V.toDouble())));
            break;
        case TPropKind::pkString:
            WriteLine(Name + QStringLiteral(" = ") + QuoteStreamString(V.toString()));
            break;
        case TPropKind::pkStringList: {
            const QStringList L = V.toStringList();
            if (L.isEmpty()) {
                WriteLine(Name + QStringLiteral(" = ()"));
                break;
            }
            CheckWrittenDepth(Depth + 1);
            WriteLine(Name + QStringLiteral(" = ("));
            for (qsizetype I = 0; I < L.size(); ++I)
                FText += Indent(1) + QuoteStreamString(L[I])
                    + (I + 1 == L.size() ? QStringLiteral(")\n") : QStringLiteral("\n"));
            break;
        }
        case TPropKind::pkBinary: {
            const QString Hex = QString::fromLatin1(V.toByteArray().toHex().toUpper());
            if (Hex.isEmpty()) {
                WriteLine(Name + QStringLiteral(" = {}"));
                break;
            }
            WriteLine(Name + QStringLiteral(" = {"));
            // Breaks the digits into lines of 64, or 32 bytes: 40 bytes give 80 digits, on lines
            // of 64 and 16. ReadBinaryBody skips the breaks and indents.
            for (qsizetype I = 0; I < Hex.size(); I += 64)
                FText += Indent(1) + Hex.mid(I, 64)
                    + (I + 64 >= Hex.size() ? QStringLiteral("}\n") : QStringLiteral("\n"));
            break;
        }
        default:
            break;
        }
    }
    // Properties the object defines itself follow the published ones. FPropPath hands the prefix
    // to DefineProperty, so that those of a sub-object get their dotted name as well.
    if (auto* Persistent = dynamic_cast<TPersistent*>(Instance)) {
        const QString Saved = FPropPath;
        FPropPath = Prefix;
        Persistent->DefineProperties(this);
        FPropPath = Saved;
    }
}

void TWriter::WriteCollection(const QString& Name, TCollection* Collection, int32_t Depth)
{
    if (Collection->Count() == 0) {
        WriteLine(Name + QStringLiteral(" = <>"));
        return;
    }
    CheckWrittenDepth(Depth + 1);
    WriteLine(Name + QStringLiteral(" = <"));
    ++FIndent;
    for (int32_t I = 0; I < Collection->Count(); ++I) {
        WriteLine(QStringLiteral("item"));
        ++FIndent;
        // Items start with an empty prefix, because names inside an item are relative to it. Their
        // depth is one more, as the reader counts a non-empty collection as a level.
        WriteProperties(Collection->Items(I), QString(), Depth + 1);
        --FIndent;
        // The last item closes the collection on the same line with "end>", which the parser
        // splits into the keyword and the bracket.
        WriteLine(I + 1 == Collection->Count() ? QStringLiteral("end>") : QStringLiteral("end"));
    }
    --FIndent;
}

void TWriter::DefineProperty(
    const QString& Name, const TReaderProc& ReadData, const TWriterProc& WriteData, bool HasData)
{
    (void)ReadData;
    // The writing side of DefineProperties. The line is collected in FLine, and its last part
    // reaches FText at the end if WriteData has written something, so a property whose callback
    // writes nothing leaves no trace.
    if (!HasData || !WriteData)
        return;
    FLine = Indent() + FPropPath + Name + QStringLiteral(" = ");
    FValuesWritten = 0;
    FListDepth = 0;
    WriteData(this);
    // Closes lists the callback left open; the stream could not be read back otherwise.
    while (FListDepth > 0)
        WriteListEnd();
    if (FValuesWritten > 0)
        FText += FLine + QLatin1Char('\n');
    FLine.clear();
}

void TWriter::WriteValueText(const QString& Value)
{
    ++FValuesWritten;
    if (FListDepth == 0) {
        FLine += Value;
        return;
    }
    // List items go one to a line, below the line that opened the list.
    FText += FLine + QLatin1Char('\n');
    // For a list of 1 and 2 the first call sends "Data = (" to FText and starts a new line with 1,
    // the second sends that and starts one with 2; WriteListEnd then puts the parenthesis behind
    // the 2.
    FLine = Indent(FListDepth) + Value;
}

void TWriter::WriteInteger(int64_t Value)
{
    WriteValueText(QString::number(Value));
}

void TWriter::WriteFloat(double Value)
{
    WriteValueText(FormatStreamFloat(Value));
}

void TWriter::WriteSingle(float Value)
{
    WriteValueText(FormatStreamSingle(Value));
}

void TWriter::WriteString(const QString& Value)
{
    WriteValueText(QuoteStreamString(Value));
}

// Written without quotes or a check, so the caller has to pass something the parser reads as an
// identifier.
void TWriter::WriteIdent(const QString& Value)
{
    WriteValueText(Value);
}

void TWriter::WriteBoolean(bool Value)
{
    WriteValueText(Value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TWriter::WriteListBegin()
{
    // Counting the list itself as a value makes an empty list appear as "()" instead of being
    // dropped.
    ++FValuesWritten;
    FLine += QLatin1Char('(');
    ++FListDepth;
}

void TWriter::WriteListEnd()
{
    if (FListDepth == 0)
        return;
    FLine += QLatin1Char(')');
    --FListDepth;
}

// ---------------------------------------------------------------- text helpers

QString QuoteStreamString(const QString& Value)
{
    if (Value.isEmpty())
        return QStringLiteral("''");
    // Printable characters go into quotes and the rest between them as numbers: a, tab, b gives
    // 'a'#9'b'. LexString puts the pieces together again.
    QString Out;
    bool Quoted = false;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        const QChar C = Value[I];
        bool Literal = C.unicode() >= 32 && C.unicode() != 127;
        // A surrogate half without its partner would not survive UTF-8: it is written by number.
        if (C.isHighSurrogate())
            Literal = I + 1 < Value.size() && Value[I + 1].isLowSurrogate();
        else if (C.isLowSurrogate())
            Literal = I > 0 && Value[I - 1].isHighSurrogate();
        if (Literal) {
            if (!Quoted) {
                Out += QLatin1Char('\'');
                Quoted = true;
            }
            Out += C;
            if (C == u'\'')
                Out += C;
        } else {
            if (Quoted) {
                Out += QLatin1Char('\'');
                Quoted = false;
            }
            Out += QLatin1Char('#') + QString::number(C.unicode());
        }
    }
    if (Quoted)
        Out += QLatin1Char('\'');
    return Out;
}

QString FormatStreamFloat(double Value)
{
    if (std::isnan(Value))
        return QStringLiteral("NaN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    char Buf[64];
    // Without a precision, std::to_chars gives the shortest text that reads back as the same
    // double, whatever the locale.
    const auto R = std::to_chars(Buf, Buf + sizeof(Buf), Value);
    return TidyExponent(Buf, R.ptr);
}

QString FormatStreamSingle(float Value)
{
    if (std::isnan(Value))
        return QStringLiteral("NaN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    char Buf[64];
    const auto R = std::to_chars(Buf, Buf + sizeof(Buf), Value);
    return TidyExponent(Buf, R.ptr);
}

QString WriteComponentText(TComponent* Root)
{
    TWriter Writer;
    return Writer.WriteRootComponent(Root);
}

TComponent* ReadComponentText(const QString& Text, TComponent* Root, TComponent* Owner)
{
    TReader Reader(Text);
    return Reader.ReadRootComponent(Root, Owner);
}

// ---------------------------------------------------------------- registries

namespace {

// Factory may be empty: GetClass then still finds the class, but CreateComponentOfClass refuses to
// make one.
struct TRegisteredClass {
    const QMetaObject* Class = nullptr;
    TComponentFactory Factory;
};

struct TRegistries {
    QHash<QString, TRegisteredClass> Classes; // lower-cased bare name
    QHash<QString, QString> FormResources; // lower-cased bare class name -> path
    QList<QPointer<TComponent>> GlobalRoots;
    QList<QPair<int32_t, TFindGlobalComponent>> Finders;
    int32_t NextFinder = 1;
};

TRegistries& Registries()
{
    // The registries are not freed, so code that runs during static destruction can still use
    // them. The pointer is set before RegisterFrameworkClasses runs, so registrations made from
    // there can come back in here without entering an unfinished static initialization.
    static TRegistries* R = new TRegistries();
    RegisterFrameworkClasses();
    return *R;
}

} // namespace

void RegisterClass(const QMetaObject* Class, TComponentFactory Factory)
{
    if (!Class)
        return;
    // A later class with the same bare name, in whatever letter case, replaces the earlier one.
    Registries().Classes.insert(TObject::BareClassName(Class).toLower(), { Class, std::move(Factory) });
}

void UnRegisterClass(const QMetaObject* Class)
{
    if (!Class)
        return;
    const QString Key = TObject::BareClassName(Class).toLower();
    auto It = Registries().Classes.find(Key);
    // The entry goes away just when it is for this very class; another class registered since
    // under the same name stays.
    if (It != Registries().Classes.end() && It->Class == Class)
        Registries().Classes.erase(It);
}

const QMetaObject* GetClass(const QString& ClassName)
{
    const TLowerKey Key(ClassName);
    auto It = Registries().Classes.constFind(Key.Key());
    return It == Registries().Classes.constEnd() ? nullptr : It->Class;
}

const QMetaObject* FindClass(const QString& ClassName)
{
    const QMetaObject* Class = GetClass(ClassName);
    if (!Class)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(ClassName));
    return Class;
}

TComponent* CreateComponentOfClass(const QString& ClassName, TComponent* Owner)
{
    const TLowerKey Key(ClassName);
    auto It = Registries().Classes.constFind(Key.Key());
    if (It == Registries().Classes.constEnd() || !It->Factory)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(ClassName));
    return It->Factory(Owner);
}

void RegisterFormResource(const QString& ClassName, const QString& ResourcePath)
{
    Registries().FormResources.insert(ClassName.toLower(), ResourcePath);
}

bool InitInheritedComponent(TComponent* Instance)
{
    if (!Instance)
        return false;
    const auto& Resources = Registries().FormResources;
    // Walks from the object's own class up to, but not including, TComponent, and reads the first
    // resource found. A class without a resource thus uses that of its nearest ancestor that has
    // one, and resources further up are not read.
    for (const QMetaObject* M = Instance->metaObject(); M && M != &TComponent::staticMetaObject; M = M->superClass()) {
        auto It = Resources.constFind(TObject::BareClassName(M).toLower());
        if (It != Resources.constEnd()) {
            ReadComponentResFile(*It, Instance);
            return true;
        }
    }
    return false;
}

TComponent* ReadComponentResFile(const QString& FileName, TComponent* Instance, TComponent* Owner)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EFilerError(QStringLiteral("Cannot open file %1").arg(FileName));
    // The file is taken as UTF-8. Instance is filled when given; with nullptr the root is made
    // from the class in the text and gets Owner.
    return ReadComponentText(QString::fromUtf8(File.readAll()), Instance, Owner);
}

void AddGlobalRoot(TComponent* Root)
{
    if (!Root)
        return;
    auto& Roots = Registries().GlobalRoots;
    // Roots that have been freed leave empty guards behind, which are cleared here and in
    // RemoveGlobalRoot.
    Roots.removeIf([](const QPointer<TComponent>& P) { return P.isNull(); });
    if (!Roots.contains(Root))
        Roots.append(Root);
}

void RemoveGlobalRoot(TComponent* Root)
{
    Registries().GlobalRoots.removeIf([Root](const QPointer<TComponent>& P) { return P.isNull() || P == Root; });
}

int32_t RegisterFindGlobalComponent(TFindGlobalComponent Proc)
{
    TRegistries& R = Registries();
    const int32_t Handle = R.NextFinder++;
    R.Finders.append({ Handle, std::move(Proc) });
    return Handle;
}

void UnregisterFindGlobalComponent(int32_t Handle)
{
    Registries().Finders.removeIf([Handle](const auto& F) { return F.first == Handle; });
}

TComponent* FindGlobalComponent(const QString& Name)
{
    if (Name.isEmpty())
        return nullptr;
    // Roots are asked in the order they were added, then the finders in theirs, and the first
    // match wins. A finder must not register or unregister finders during its call, since the loop
    // below is walking their list.
    for (const QPointer<TComponent>& P : Registries().GlobalRoots)
        if (P && P->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return P.data();
    for (const auto& F : Registries().Finders)
        if (TComponent* C = F.second ? F.second(Name) : nullptr)
            return C;
    return nullptr;
}

} // namespace fw

#include "moc_FormStreams.cpp"
