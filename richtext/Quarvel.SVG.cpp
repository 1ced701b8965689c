// The SVG document: the node tree, the XML reader, the shared value readers, the id index, the
// style-sheet rules and the view box.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/Bitmap.h"
#include "framework/BitmapDecoders.h"
#include "framework/Canvas.h"
#include "framework/PathData.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QStringView>

#include <array>
#include <cmath>

namespace Quarvel {

using namespace fw;
using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- nodes

TSVGNode::TSVGNode(const QString& ATag)
    : Tag(ATag)
{
}

TSVGNode::~TSVGNode() = default;

// Setting a name that is already held replaces its value in place, so names stay unique and the
// last of several equal attributes wins. The search is linear, which suits the short lists a tag
// carries.
void TSVGAttributes::insert(const QString& Name, const QString& Value)
{
    for (TItem& Item : FItems)
        if (Item.Name == Name) {
            Item.Value = Value;
            return;
        }
    FItems.push_back({ Name, Value });
}

// Names are compared by exact case. The XML reader stores them in lower case, so callers must ask
// for "viewbox", not "viewBox". The pointer leads into FItems and holds only until the next
// insert, which may move the items.
const QString* TSVGAttributes::find(const QString& Name) const
{
    for (const TItem& Item : FItems)
        if (Item.Name == Name)
            return &Item.Value;
    return nullptr;
}

// An absent attribute and one with an empty value both come back as an empty string; a caller that
// must tell them apart uses find, which gives null only for the absent one.
QString TSVGAttributes::value(const QString& Name) const
{
    const QString* Value = find(Name);
    return Value ? *Value : QString();
}

// Path is created with the run, so code that fills a fresh run need not test it for null.
TSVGTextRun::TSVGTextRun()
    : Path(std::make_unique<TPathData>())
{
}

// Defined here rather than inline because deleting through the unique_ptr needs the complete
// TPathData type, which this file includes.
TSVGTextRun::~TSVGTextRun() = default;

namespace SVG {

// ---------------------------------------------------------------- values

bool IsSeparator(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u',';
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
// The readers below subtract '0' from the character and rely on this.
static bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Unlike IsSeparator this leaves out the comma, so a comma stays part of a tag name, an attribute
// name or an unquoted value.
static bool SVGIsWhite(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

namespace {

// Every number read scales its digits by a power of ten, and most need one of a few: those come
// from a table of the very values std::pow gives, so that results stay the same to the bit.
double PowerOfTen(int64_t Exponent)
{
    // The table covers exponents from -32 to 32 in 65 entries: -32 sits at index 0, 0 at index 32
    // and 32 at index 64.
    constexpr int64_t TableReach = 32;
    // Built once, on the first call, and only read after that.
    static const std::array<double, 2 * TableReach + 1> Table = [] {
        std::array<double, 2 * TableReach + 1> T {};
        for (int64_t E = -TableReach; E <= TableReach; ++E)
            T[size_t(E + TableReach)] = std::pow(10.0, double(E));
        return T;
    }();
    // Rare exponents outside the table are computed directly. ParseNumber may pass up to 700
    // either way, which gives infinity or zero here instead of an index out of bounds.
    if (Exponent < -TableReach || Exponent > TableReach)
        return std::pow(10.0, double(Exponent));
    return Table[size_t(Exponent + TableReach)];
}

} // namespace

// Reads one number at Pos after skipping separators. On success Pos stands just past the number;
// on failure it stands at the first character that is not a separator, and Value is untouched. No
// separator is needed between numbers: "10-5" reads as 10 then -5, and ".5.5" as 0.5 twice.
bool ParseNumber(const QString& Text, qsizetype& Pos, float& Value)
{
    const qsizetype N = Text.size();
    while (Pos < N && IsSeparator(Text[Pos]))
        ++Pos;
    const qsizetype Start = Pos;
    qsizetype I = Pos;
    bool Negative = false;
    if (I < N && (Text[I] == u'+' || Text[I] == u'-')) {
        Negative = Text[I] == u'-';
        ++I;
    }
    // Digits are gathered as one whole number and the decimal point is kept apart in Scale, so
    // there is a single scaling step at the end. "-1.25" gives mantissa 125 and scale -2, hence
    // -1.25; "12.5e1" gives 125 with scale -1 + 1 = 0, hence 125 with no scaling at all.
    double Mantissa = 0;
    int64_t Scale = 0; // the power of ten the mantissa's digits stand for
    bool AnyDigit = false;
    while (I < N && IsDigit(Text[I])) {
        Mantissa = Mantissa * 10 + (Text[I].unicode() - u'0');
        AnyDigit = true;
        ++I;
    }
    if (I < N && Text[I] == u'.') {
        ++I;
        while (I < N && IsDigit(Text[I])) {
            // Digits past double's precision change nothing but would push the scale below any
            // exponent's reach.
            if (Mantissa < 1e18) {
                Mantissa = Mantissa * 10 + (Text[I].unicode() - u'0');
                --Scale;
            }
            AnyDigit = true;
            ++I;
        }
    }
    // A lone sign or point, such as "-" or ".", is no number. "5." and ".5" both pass, since a
    // digit on either side of the point is enough.
    if (!AnyDigit) {
        Pos = Start;
        return false;
    }
    if (I < N && (Text[I] == u'e' || Text[I] == u'E')) {
        qsizetype J = I + 1;
        bool ExpNegative = false;
        if (J < N && (Text[J] == u'+' || Text[J] == u'-')) {
            ExpNegative = Text[J] == u'-';
            ++J;
        }
        if (J < N && IsDigit(Text[J])) {
            // The exponent is clamped while it is read: any exponent past a few hundred already
            // puts a float at infinity or zero, and a longer run of digits must not overflow.
            int64_t Exp = 0;
            while (J < N && IsDigit(Text[J])) {
                if (Exp < 100000)
                    Exp = Exp * 10 + (Text[J].unicode() - u'0');
                ++J;
            }
            Scale += ExpNegative ? -Exp : Exp;
            I = J;
        }
    }
    double Result = Mantissa;
    // Zero is left out of the scaling because a large exponent makes the power infinite, and zero
    // times infinity is NaN: "0e999" must read as 0, not be refused. The clamp at 700 lies well
    // past what a double can hold, so it changes no finite result.
    if (Result != 0 && Scale != 0)
        Result *= PowerOfTen(std::clamp<int64_t>(Scale, -700, 700));
    if (Negative)
        Result = -Result;
    const float F = float(Result);
    if (!std::isfinite(F)) {
        Pos = Start; // a value beyond float range counts as no number
        return false;
    }
    Value = F;
    Pos = I;
    return true;
}

// Reads exactly one character, "0" or "1", because path data may pack arc flags together: "01"
// gives false and then, on the next call, true. ParseNumber would take the same text as the single
// number 1.
bool ParseFlag(const QString& Text, qsizetype& Pos, bool& Value)
{
    const qsizetype N = Text.size();
    while (Pos < N && IsSeparator(Text[Pos]))
        ++Pos;
    if (Pos >= N || (Text[Pos] != u'0' && Text[Pos] != u'1'))
        return false;
    Value = Text[Pos] == u'1';
    ++Pos;
    return true;
}

// Stops at the first thing that is not a number and keeps what came before: "10,20 x 30" gives 10
// and 20. Each successful read consumes at least one digit, so the loop ends.
QList<float> ParseNumberList(const QString& Text)
{
    QList<float> Result;
    qsizetype Pos = 0;
    float V = 0;
    while (ParseNumber(Text, Pos, V))
        Result.append(V);
    return Result;
}

// Converts a length to user units at 96 to the inch: "12pt" gives 16, "1in" gives 96, and "50%"
// with a Reference of 200 gives 100. Default is returned when no number can be read or the
// conversion leaves float range.
float ParseLength(const QString& Text, float Reference, float Default)
{
    qsizetype Pos = 0;
    float V = 0;
    if (!ParseNumber(Text, Pos, V))
        return Default;
    if (Pos == Text.size())
        return V; // a plain number, the usual case: user units, finite
    // A unit that matches none of the cases below, "px" among them, leaves the number as it is.
    // "em" and "ex" use fixed sizes of 16 and 8, not the font of the element.
    const QString Unit = Text.mid(Pos).trimmed().toLower();
    // The arithmetic runs in double, so a large value times its factor is still finite there, and
    // the one range check after the conversion to float covers every unit.
    double R = V;
    if (Unit == "%"_L1)
        R = double(V) * Reference / 100;
    else if (Unit == "pt"_L1)
        R = double(V) * 4 / 3;
    else if (Unit == "pc"_L1)
        R = double(V) * 16;
    else if (Unit == "mm"_L1)
        R = double(V) * 96 / 25.4;
    else if (Unit == "cm"_L1)
        R = double(V) * 96 / 2.54;
    else if (Unit == "in"_L1)
        R = double(V) * 96;
    else if (Unit == "em"_L1 || Unit == "rem"_L1)
        R = double(V) * 16;
    else if (Unit == "ex"_L1)
        R = double(V) * 8;
    const float F = float(R);
    return std::isfinite(F) ? F : Default;
}

// "50%" gives 0.5 and "1.7" is held to 1. The percent sign counts only directly after the number.
float ParseFraction(const QString& Text, float Default)
{
    qsizetype Pos = 0;
    float V = 0;
    if (!ParseNumber(Text, Pos, V))
        return Default;
    if (Pos < Text.size() && Text[Pos] == u'%')
        V /= 100;
    return std::clamp(V, 0.0f, 1.0f);
}

// AlignX and AlignY are -1 for the min edge, 0 for the middle, 1 for the max edge, and 2 in both
// for "none". "xMaxYMin slice" gives 1, -1 and true. The outputs are set first, so empty or
// unknown text means centred without slicing.
void ParseAspectRatio(const QString& Text, int32_t& AlignX, int32_t& AlignY, bool& Slice)
{
    AlignX = 0;
    AlignY = 0;
    Slice = false;
    const QString T = Text.trimmed().toLower();
    if (T.isEmpty())
        return;
    const QStringList Pieces = T.split(u' ', Qt::SkipEmptyParts);
    if (Pieces.isEmpty())
        return;
    const QString& First = Pieces[0];
    if (First == u"none") {
        AlignX = 2;
        AlignY = 2;
    } else if (First.size() == 8) {
        // The word is cut into two halves of four letters, "xmax" and "ymin" for example. A half
        // that is neither min nor max counts as the middle.
        const QStringView X = QStringView(First).left(4), Y = QStringView(First).right(4);
        AlignX = X == u"xmin" ? -1 : (X == u"xmax" ? 1 : 0);
        AlignY = Y == u"ymin" ? -1 : (Y == u"ymax" ? 1 : 0);
    }
    Slice = Pieces.size() > 1 && Pieces[1] == u"slice";
}

// Takes what follows the "#" up to a bracket, quote, white space or the end, so "url(#a)",
// "url('#a')" and a plain "#a" all give "a". Text without a "#" gives an empty string.
QString ExtractUrlId(const QString& Text)
{
    const qsizetype Hash = Text.indexOf(u'#');
    if (Hash < 0)
        return {};
    qsizetype E = Hash + 1;
    while (E < Text.size()) {
        const QChar C = Text[E];
        if (C == u')' || C == u'"' || C == u'\'' || SVGIsWhite(C))
            break;
        ++E;
    }
    return Text.mid(Hash + 1, E - Hash - 1);
}

// ---------------------------------------------------------------- XML reader

static bool IsHexDigit(QChar C)
{
    return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
}

// The character an entity name stands for, or -1.
static int32_t EntityCode(QStringView Name)
{
    if (Name == u"amp")
        return '&';
    if (Name == u"lt")
        return '<';
    if (Name == u"gt")
        return '>';
    if (Name == u"quot")
        return '"';
    if (Name == u"apos")
        return '\'';
    if (Name.size() < 2 || Name[0] != u'#')
        return -1;
    // The "x" marks hexadecimal digits: "#x41" and "#65" both give 65.
    const bool Hex = Name[1] == u'x' || Name[1] == u'X';
    const QStringView Digits = Name.mid(Hex ? 2 : 1);
    if (Digits.isEmpty())
        return -1;
    // DecodeEntities passes names of at most 9 characters, so at most 8 digits are summed here and
    // the 64-bit total cannot overflow.
    int64_t Code = 0;
    for (const QChar C : Digits) {
        if (Hex ? !IsHexDigit(C) : !IsDigit(C))
            return -1;
        Code = Code * (Hex ? 16 : 10) + (IsDigit(C) ? C.unicode() - u'0' : (C.toLower().unicode() - u'a' + 10));
    }
    // The caller stores the result in one UTF-16 unit, so a code above 65535 is turned down and
    // its text stays as written.
    return Code <= 65535 ? int32_t(Code) : -1;
}

// Decodes in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". An entity that is unknown or has no end is kept letter for letter.
QString DecodeEntities(const QString& S)
{
    if (!S.contains(u'&'))
        return S;
    QString Result;
    Result.reserve(S.size());
    const qsizetype N = S.size();
    qsizetype I = 0;
    while (I < N) {
        const QChar C = S[I];
        if (C != u'&') {
            Result.append(C);
            ++I;
            continue;
        }
        // Only a ";" within 10 characters ends an entity, so a stray "&" costs a bounded look.
        qsizetype Semi = -1;
        for (qsizetype J = I + 1; J < N && J - I <= 10; ++J)
            if (S[J] == u';') {
                Semi = J;
                break;
            }
        const int32_t Code = Semi < 0 ? -1 : EntityCode(QStringView(S).mid(I + 1, Semi - I - 1));
        // Only the "&" is copied and the scan goes on right after it, so a real entity that
        // follows closely, as in "a & &lt;", is still found.
        if (Code < 0) {
            Result.append(C);
            ++I;
            continue;
        }
        Result.append(QChar(char16_t(Code)));
        I = Semi + 1;
    }
    return Result;
}

namespace {

// The names of the elements and attributes that SVG documents use, each held once: a node or
// attribute that carries one of them shares its text instead of holding a copy.
const QString& InternName(const QString& Name)
{
    // The table is filled on first use and not changed later, so references into it stay valid.
    // The keys are in lower case, and callers must pass lower-case names to match.
    static const QHash<QString, QString> Names = [] {
        QHash<QString, QString> Table;
        for (const QString& N : { QStringLiteral("svg"), QStringLiteral("g"), QStringLiteral("path"),
                 QStringLiteral("rect"), QStringLiteral("circle"), QStringLiteral("ellipse"), QStringLiteral("line"),
                 QStringLiteral("polyline"), QStringLiteral("polygon"), QStringLiteral("text"), QStringLiteral("tspan"),
                 QStringLiteral("textpath"), QStringLiteral("use"), QStringLiteral("image"), QStringLiteral("defs"),
                 QStringLiteral("symbol"), QStringLiteral("style"), QStringLiteral("lineargradient"),
                 QStringLiteral("radialgradient"), QStringLiteral("stop"), QStringLiteral("a"), QStringLiteral("title"),
                 QStringLiteral("desc"), QStringLiteral("metadata"), QStringLiteral("clippath"), QStringLiteral("mask"),
                 QStringLiteral("pattern"), QStringLiteral("marker"), QStringLiteral("filter"),
                 QStringLiteral("switch"), QStringLiteral("id"), QStringLiteral("class"), QStringLiteral("transform"),
                 QStringLiteral("d"), QStringLiteral("points"), QStringLiteral("x"), QStringLiteral("y"),
                 QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("rx"), QStringLiteral("ry"),
                 QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r"), QStringLiteral("x1"),
                 QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"), QStringLiteral("dx"),
                 QStringLiteral("dy"), QStringLiteral("href"), QStringLiteral("viewbox"),
                 QStringLiteral("preserveaspectratio"), QStringLiteral("xmlns"), QStringLiteral("version"),
                 QStringLiteral("offset"), QStringLiteral("stop-color"), QStringLiteral("stop-opacity"),
                 QStringLiteral("gradientunits"), QStringLiteral("gradienttransform"), QStringLiteral("fx"),
                 QStringLiteral("fy"), QStringLiteral("startoffset"), QStringLiteral("fill"), QStringLiteral("stroke"),
                 QStringLiteral("stroke-width"), QStringLiteral("fill-opacity"), QStringLiteral("stroke-opacity"),
                 QStringLiteral("opacity"), QStringLiteral("fill-rule"), QStringLiteral("stroke-linecap"),
                 QStringLiteral("stroke-linejoin"), QStringLiteral("stroke-miterlimit"), QStringLiteral("color"),
                 QStringLiteral("display"), QStringLiteral("visibility"), QStringLiteral("stroke-dasharray"),
                 QStringLiteral("stroke-dashoffset"), QStringLiteral("font-family"), QStringLiteral("font-size"),
                 QStringLiteral("font-weight"), QStringLiteral("font-style"), QStringLiteral("text-anchor"),
                 QStringLiteral("letter-spacing"), QStringLiteral("clip-path") })
            Table.insert(N, N);
        return Table;
    }();
    // For a name outside the table the reference returned is the argument itself. A caller that
    // passes a temporary must copy the result within the same expression, as the reader does.
    const auto It = Names.constFind(Name);
    return It != Names.constEnd() ? *It : Name;
}

// A lenient, single-pass reader that reports no errors: it builds the tree as it goes and, when it
// meets text it cannot finish or a limit, sets Stopped and keeps what it has. It holds the text by
// reference, so the text must outlive it.
class TXMLReader {
public:
    explicit TXMLReader(const QString& AText)
        : T(AText)
        , N(AText.size())
    {
    }

    std::unique_ptr<TSVGNode> Read()
    {
        // A "#document" node stands above everything, so Current is never null and text or
        // elements outside the root have somewhere to go.
        auto Doc = std::make_unique<TSVGNode>(QStringLiteral("#document"));
        Current = Doc.get();
        // Each branch either moves P forward or sets Stopped, which is what makes this loop end; a
        // new branch must do the same. The order matters too: comments and CDATA also begin with
        // "<!", so they are tested before the general declaration.
        while (P < N && !Stopped) {
            if (T[P] != u'<')
                ReadText();
            else if (StartsWith(u"<!--"))
                SkipTo(u"-->", 4);
            else if (StartsWith(u"<![CDATA["))
                ReadCData();
            else if (StartsWith(u"<?"))
                SkipTo(u"?>", 2);
            else if (StartsWith(u"<!"))
                SkipDeclaration();
            else if (StartsWith(u"</"))
                ReadEndTag();
            else
                ReadStartTag();
        }
        return Doc;
    }

private:
    bool StartsWith(QStringView S) const { return QStringView(T).mid(P).startsWith(S); }

    // After is the length of the opening mark. Starting the search behind it keeps the opener's
    // own characters from serving as the end, as the dashes in "<!-->" otherwise would.
    void SkipTo(QStringView Terminator, qsizetype After)
    {
        const qsizetype E = T.indexOf(Terminator, P + After);
        if (E < 0) {
            Stopped = true;
            return;
        }
        P = E + Terminator.size();
    }

    void ReadText()
    {
        qsizetype E = T.indexOf(u'<', P);
        if (E < 0)
            E = N;
        // Entities are decoded only after the text has been cut at "<", so an "&lt;" in the text
        // cannot open a tag.
        AppendText(Current, DecodeEntities(T.mid(P, E - P)));
        P = E;
    }

    void ReadCData()
    {
        // The opener "<![CDATA[" is 9 characters long. Its content goes in as it stands, without
        // entity decoding, since "&" has no special meaning there.
        const qsizetype Start = P + 9;
        const qsizetype E = T.indexOf(u"]]>", Start);
        if (E < 0) {
            Stopped = true;
            return;
        }
        AppendText(Current, T.mid(Start, E - Start));
        P = E + 3;
    }

    void SkipDeclaration()
    {
        const qsizetype Gt = T.indexOf(u'>', P + 2);
        if (Gt < 0) {
            Stopped = true;
            return;
        }
        // A "[" is looked for only before that ">", so a text of many small declarations is not
        // searched to its end once per declaration.
        const qsizetype Bracket = QStringView(T).mid(P + 2, Gt - P - 2).indexOf(u'[');
        if (Bracket < 0) {
            P = Gt + 1;
            return;
        }
        // With a "[" present, the first ">" may belong to a declaration inside the brackets, as in
        // "<!DOCTYPE svg [<!ENTITY a 'b'>]>". The skip therefore runs to the "]>" that closes the
        // whole. Bracket counts from P + 2, which is added back here.
        const qsizetype E = T.indexOf(u"]>", P + 2 + Bracket + 1);
        if (E < 0) {
            Stopped = true;
            return;
        }
        P = E + 2;
    }

    void ReadEndTag()
    {
        const qsizetype Gt = T.indexOf(u'>', P + 2);
        if (Gt < 0) {
            Stopped = true;
            return;
        }
        // An end tag closes the innermost open element; its name is not compared. With nothing
        // open the stack is empty and the tag is passed over, leaving Current at the document
        // node.
        if (!Stack.empty()) {
            Current = Stack.back();
            Stack.pop_back();
        }
        P = Gt + 1;
    }

    void ReadStartTag()
    {
        ++P; // "<"
        qsizetype E = P;
        while (E < N && !SVGIsWhite(T[E]) && T[E] != u'>' && T[E] != u'/')
            ++E;
        // A namespace prefix is dropped and the rest lowered, so "svg:linearGradient" is stored as
        // "lineargradient". Later comparisons of tags rely on the lower case.
        QString Name = T.mid(P, E - P);
        const qsizetype Colon = Name.indexOf(u':');
        if (Colon >= 0)
            Name.remove(0, Colon + 1);
        P = E;
        // The node joins the tree before its attributes are read, so a tag cut off by the end of
        // the text still leaves an element with the attributes found so far.
        TSVGNode* Node = AddNode(Current, InternName(Name.toLower()));
        if (!Node)
            return;
        bool SelfClosing = false;
        bool Ended = false;
        // Each turn consumes something: white space, a "/", the closing ">" or, through
        // ReadAttribute, at least one character.
        while (true) {
            while (P < N && SVGIsWhite(T[P]))
                ++P;
            if (P >= N)
                break;
            if (T[P] == u'>') {
                ++P;
                Ended = true;
                break;
            }
            if (T[P] == u'/') {
                SelfClosing = true;
                ++P;
                continue;
            }
            ReadAttribute(Node);
        }
        Node->Attrs.squeeze();
        if (!Ended) {
            Stopped = true; // the text ended inside the tag
            return;
        }
        // A self-closed element does not become Current, so it takes no children and does not
        // count towards the depth.
        if (SelfClosing)
            return;
        // The stack holds one entry per open element, so this bounds the depth of the tree and
        // with it the recursive walks over it. The element that meets the limit stays in the tree
        // without children.
        if (int32_t(Stack.size()) >= MaxXMLDepth) {
            Stopped = true;
            return;
        }
        // The parent is what gets saved, which is why ReadEndTag can simply pop it back into
        // Current. These raw pointers stay good while Children grows, because each node is held by
        // its own unique_ptr.
        Stack.push_back(Current);
        Current = Node;
    }

    void ReadAttribute(TSVGNode* Node)
    {
        qsizetype E = P;
        while (E < N && !SVGIsWhite(T[E]) && T[E] != u'=' && T[E] != u'>' && T[E] != u'/')
            ++E;
        const QString Name = T.mid(P, E - P);
        P = E;
        while (P < N && SVGIsWhite(T[P]))
            ++P;
        QString Value;
        // A name without "=" is stored with an empty value. A stray "=" with no name before it is
        // consumed here as well, so the caller's loop moves on.
        if (P < N && T[P] == u'=') {
            ++P;
            while (P < N && SVGIsWhite(T[P]))
                ++P;
            if (P < N && (T[P] == u'"' || T[P] == u'\'')) {
                const QChar Quote = T[P];
                qsizetype Close = T.indexOf(Quote, P + 1);
                // A quote that is never closed takes the rest of the text as its value. P then
                // lands at the end, and ReadStartTag finds no ">" and stops the reader.
                if (Close < 0)
                    Close = N;
                Value = DecodeEntities(T.mid(P + 1, Close - P - 1));
                P = std::min(Close + 1, N);
            } else {
                qsizetype V = P;
                while (V < N && !SVGIsWhite(T[V]) && T[V] != u'>')
                    ++V;
                Value = T.mid(P, V - P);
                P = V;
            }
        }
        // Each attribute is looked for among those already read, so their number is bounded.
        if (Name.isEmpty() || Node->Attrs.size() >= MaxElementAttributes)
            return;
        // The older "xlink:href" is stored as plain "href", so users look in one place; if a tag
        // has both, the later one wins. Other prefixed names, such as "xmlns:xlink", are dropped.
        if (Name.compare(u"xlink:href", Qt::CaseInsensitive) == 0)
            Node->Attrs.insert(QStringLiteral("href"), Value);
        else if (!Name.contains(u':'))
            Node->Attrs.insert(InternName(Name.toLower()), Value);
    }

    TSVGNode* AddNode(TSVGNode* Parent, const QString& Tag)
    {
        // The limit counts text nodes as well as elements. Callers must be ready for null, which
        // also means that reading has ended.
        if (NodeCount >= MaxXMLNodes) {
            Stopped = true;
            return nullptr;
        }
        ++NodeCount;
        Parent->Children.push_back(std::make_unique<TSVGNode>(Tag));
        return Parent->Children.back().get();
    }

    void AppendText(TSVGNode* Element, const QString& Piece)
    {
        // Text gathers all the element's own pieces, while text elements also get a "#text" child
        // per piece to keep the order among their child elements.
        // "<text>a<tspan>b</tspan>c</text>" has the Text "ac" and the children "#text" a, tspan,
        // "#text" c.
        Element->Text += Piece;
        if (Piece.isEmpty())
            return;
        const QString& Tag = Element->Tag;
        if (Tag == u"text" || Tag == u"tspan" || Tag == u"textpath" || Tag == u"a") {
            if (TSVGNode* Node = AddNode(Element, QStringLiteral("#text")))
                Node->Text = Piece;
        }
    }

    const QString& T;
    const qsizetype N;
    qsizetype P = 0;
    bool Stopped = false;
    // Current and Stack do not own their nodes; the tree under the document node does. An empty
    // stack means that Current is the document node itself.
    TSVGNode* Current = nullptr;
    std::vector<TSVGNode*> Stack;
    int32_t NodeCount = 0;
};

} // namespace

// The result is never null: even empty text gives a "#document" node, just without children.
std::unique_ptr<TSVGNode> ParseXML(const QString& Text)
{
    return TXMLReader(Text).Read();
}

// Comments go first, in one pass: each "/*" runs through the next "*/" or to the end.
static QString RemoveCSSComments(const QString& Sheet)
{
    QString Result;
    qsizetype P = 0;
    while (true) {
        const qsizetype Open = Sheet.indexOf(u"/*", P);
        if (Open < 0) {
            Result += QStringView(Sheet).mid(P);
            break;
        }
        Result += QStringView(Sheet).mid(P, Open - P);
        const qsizetype Close = Sheet.indexOf(u"*/", Open + 2);
        if (Close < 0)
            break;
        P = Close + 2;
    }
    return Result;
}

// Appends to Rules without clearing it, so the sheets of several calls add up in order.
// "a{fill:red} b{x:1}" adds "a" with "fill:red" and "b" with "x:1". A last block without its "}"
// is dropped.
void ExtractRules(const QString& Sheet, QList<TSVGRule>& Rules)
{
    const QString S = RemoveCSSComments(Sheet);
    const qsizetype N = S.size();
    qsizetype P = 0;
    while (P < N) {
        const qsizetype Open = S.indexOf(u'{', P);
        if (Open < 0)
            break;
        // The selector is everything since the last rule ended. A statement at-rule has no braces,
        // so it and the selector of the rule after it arrive here as one piece, which the check
        // for ";" takes apart.
        const QString Selector = S.mid(P, Open - P).trimmed();
        if (Selector.startsWith(u'@')) {
            // A statement at-rule (@import ...;) ends at its ";"; what follows it is read anew.
            const qsizetype Semi = S.indexOf(u';', P);
            if (Semi >= 0 && Semi < Open) {
                P = Semi + 1;
                continue;
            }
            // A block at-rule is skipped whole, nested rules included, by brace depth; stopping
            // at its first "}" would swallow its first inner rule and glue the rest of the block
            // onto the next rule's selector.
            int32_t Depth = 0;
            qsizetype End = -1;
            for (qsizetype I = Open; I < N; ++I) {
                if (S[I] == u'{')
                    ++Depth;
                else if (S[I] == u'}' && --Depth == 0) {
                    End = I;
                    break;
                }
            }
            if (End < 0)
                break;
            P = End + 1;
            continue;
        }
        const qsizetype Close = S.indexOf(u'}', Open);
        if (Close < 0)
            break;
        if (!Selector.isEmpty())
            Rules.append({ Selector, S.mid(Open + 1, Close - Open - 1) });
        P = Close + 1;
    }
}

} // namespace SVG

// ---------------------------------------------------------------- document

TQuarvelSVGDocument::TQuarvelSVGDocument()
    : FStyleSheet(std::make_unique<SVG::TSVGStyleSheet>())
{
    Clear();
}

TQuarvelSVGDocument::~TQuarvelSVGDocument()
{
    Clear();
}

// Returns the object to the state of a new one; the constructor uses it for that, which needs
// FStyleSheet to exist already. FRoot and the values in FIds point into the tree that FDocument
// owns, so they must be dropped together with it.
void TQuarvelSVGDocument::Clear()
{
    FImages.clear();
    FImagePixels = 0;
    FTextRuns.clear();
    FBaselines.clear();
    FDocument.reset();
    FRoot = nullptr;
    FIds.clear();
    FRules.clear();
    FStyleSheet->Clear();
    FViewBox = TRectF();
    FWidth = 0;
    FHeight = 0;
    FAlignX = 0;
    FAlignY = 0;
    FSlice = false;
}

bool TQuarvelSVGDocument::IsEmpty() const
{
    // Written as "not greater than zero" so that a NaN size counts as empty too, which a test for
    // "<= 0" would miss.
    return !FRoot || !(FViewBox.Width() > 0) || !(FViewBox.Height() > 0);
}

// The first "svg" element, parent before children. The reader bounds the tree's depth, so the
// recursion is bounded too.
static TSVGNode* FindFirstSvg(TSVGNode* Node)
{
    if (Node->Tag == u"svg")
        return Node;
    for (const auto& Child : Node->Children)
        if (TSVGNode* Found = FindFirstSvg(Child.get()))
            return Found;
    return nullptr;
}

// Visits parents before children, in document order, and IndexIds and CollectStyleSheets depend on
// that order. Nodes whose tag starts with "#" are text, not elements, and are passed over.
template <class F> static void WalkElements(TSVGNode* Node, const F& Visit)
{
    if (Node->Tag.startsWith(u'#'))
        return;
    Visit(Node);
    for (const auto& Child : Node->Children)
        WalkElements(Child.get(), Visit);
}

// The steps build on each other: the old state goes first, then the tree is read, and the rest
// works from FRoot. Without an "svg" element FRoot stays null and the document counts as empty.
// Ids and styles outside that element are not collected.
void TQuarvelSVGDocument::LoadFromText(const QString& AText)
{
    Clear();
    FDocument = SVG::ParseXML(AText);
    FRoot = FindFirstSvg(FDocument.get());
    if (!FRoot)
        return;
    IndexIds();
    CollectStyleSheets();
    SetupViewBox();
}

void TQuarvelSVGDocument::IndexIds()
{
    WalkElements(FRoot, [this](TSVGNode* Node) {
        const QString Id = Node->Attr(QStringLiteral("id"));
        // When an id occurs more than once, the first element in document order keeps it.
        if (!Id.isEmpty() && !FIds.contains(Id))
            FIds.insert(Id, Node);
    });
}

void TQuarvelSVGDocument::CollectStyleSheets()
{
    WalkElements(FRoot, [this](TSVGNode* Node) {
        // Text holds plain text and CDATA content alike, so a sheet is found in either form.
        if (Node->Tag == u"style")
            SVG::ExtractRules(Node->Text, FRules);
    });
    // Built once from the rules of all "style" elements, so rules from different elements take
    // part in one sheet in document order.
    FStyleSheet->Build(FRules);
}

void TQuarvelSVGDocument::SetupViewBox()
{
    // The attribute gives left, top, width and height, while TRectF takes edges: "10 20 200 100"
    // becomes the box from 10, 20 to 210, 120. With fewer than four numbers or a size that is not
    // positive, FViewBox stays as Clear left it.
    const QList<float> VB = SVG::ParseNumberList(FRoot->Attr(QStringLiteral("viewbox")));
    if (VB.size() >= 4 && VB[2] > 0 && VB[3] > 0) {
        const TRectF R(VB[0], VB[1], VB[0] + VB[2], VB[1] + VB[3]);
        // A box whose corners overflow float range has no usable size.
        if (std::isfinite(R.Right) && std::isfinite(R.Bottom) && R.Width() > 0 && R.Height() > 0)
            FViewBox = R;
    }
    // A percentage has nothing here to refer to, so it is treated like a missing size: the field
    // stays 0 and is derived below.
    const QString W = FRoot->Attr(QStringLiteral("width")), H = FRoot->Attr(QStringLiteral("height"));
    if (FRoot->HasAttr(QStringLiteral("width")) && !W.contains(u'%'))
        FWidth = SVG::ParseLength(W, 0, 0);
    if (FRoot->HasAttr(QStringLiteral("height")) && !H.contains(u'%'))
        FHeight = SVG::ParseLength(H, 0, 0);
    // A side that is missing follows from the other by the ratio of the view box. With a box of
    // 200 by 100, a width of 50 gives a height of 25, a height of 50 gives a width of 100, and
    // neither gives 200 by 100. The width must be settled first, since the height is worked out
    // from it.
    if (FViewBox.Width() > 0) {
        if (FWidth <= 0)
            FWidth = FHeight > 0 ? FHeight * FViewBox.Width() / FViewBox.Height() : FViewBox.Width();
        if (FHeight <= 0)
            FHeight = FWidth * FViewBox.Height() / FViewBox.Width();
    } else {
        // Without a view box each missing side becomes 100, and the box is made to cover that
        // size, so one user unit is one unit of the picture.
        if (FWidth <= 0)
            FWidth = 100;
        if (FHeight <= 0)
            FHeight = 100;
        FViewBox = TRectF(0, 0, FWidth, FHeight);
    }
    // Deriving a side from an extreme ratio can overflow a float; the size then falls back to that
    // of the view box, which has been checked to be finite.
    if (!std::isfinite(FWidth) || !std::isfinite(FHeight)) {
        FWidth = FViewBox.Width();
        FHeight = FViewBox.Height();
    }
    SVG::ParseAspectRatio(FRoot->Attr(QStringLiteral("preserveaspectratio")), FAlignX, FAlignY, FSlice);
}

// A null stream is not an error; it leaves the document empty.
void TQuarvelSVGDocument::LoadFromStream(QIODevice* AStream)
{
    if (!AStream) {
        Clear();
        return;
    }
    QByteArray Bytes = AStream->readAll();
    // These three bytes are the UTF-8 byte order mark, which is not part of the document's text.
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes.remove(0, 3);
    QString Text = QString::fromUtf8(Bytes);
    // Line ends are normalised as the platform's line-oriented reading does.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LoadFromText(Text);
}

void TQuarvelSVGDocument::LoadFromFile(const QString& AFileName)
{
    QFile File(AFileName);
    // The exception is thrown before anything is cleared, so a file that cannot be opened leaves
    // the document loaded earlier in place.
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, File.errorString()));
    LoadFromStream(&File);
}

void TQuarvelSVGDocument::Draw(TCanvas* ACanvas, const TRectF& ADest, float AOpacity, TAlphaColor AColor)
{
    // This check is what lets the renderer count on a root element and a view box with positive
    // sides.
    if (IsEmpty() || !ACanvas)
        return;
    TSVGRenderer Renderer(this, ACanvas, AOpacity, AColor);
    Renderer.Render(ADest);
}

// Always returns a bitmap, never null. It stays fully transparent when a side is zero or negative,
// when the scene cannot begin or when the document is empty.
std::unique_ptr<TBitmap> TQuarvelSVGDocument::CreateBitmap(int32_t AWidth, int32_t AHeight, TAlphaColor AColor)
{
    auto Bitmap = std::make_unique<TBitmap>(std::max(1, AWidth), std::max(1, AHeight));
    if (Bitmap->IsEmpty()) {
        // A size no image can have still gives the promised transparent bitmap, of one pixel.
        Bitmap = std::make_unique<TBitmap>(1, 1);
        AWidth = 0;
    }
    Bitmap->Clear(0);
    if (AWidth <= 0 || AHeight <= 0)
        return Bitmap;
    TCanvas* Canvas = Bitmap->Canvas();
    if (Canvas->BeginScene()) {
        // Ends the scene from a destructor, so that EndScene also runs when Draw throws. DecodeSVG
        // catches such exceptions further up, and the canvas must not be left in an open scene.
        struct TSceneEnd {
            TCanvas* C;
            ~TSceneEnd() { C->EndScene(); }
        } SceneEnd { Canvas };
        Draw(Canvas, TRectF(0, 0, float(AWidth), float(AHeight)), 1, AColor);
    }
    return Bitmap;
}

// The longer side becomes AMaxSide and the other keeps the ratio: 200 by 100 with a limit of 50
// gives 50 by 25. A document without a size gets a square.
TSizeF TQuarvelSVGDocument::FitSize(float AMaxSide) const
{
    if (FWidth <= 0 || FHeight <= 0)
        return { AMaxSide, AMaxSide };
    if (FWidth >= FHeight)
        return { AMaxSide, AMaxSide * FHeight / FWidth };
    return { AMaxSide * FWidth / FHeight, AMaxSide };
}

namespace {

// A stated size beyond any picture's is refused rather than rounded into nonsense.
constexpr float MaxDecodedSide = 16384;

QImage DecodeSVG(const QByteArray& Data, float Scale)
{
    try {
        // QBuffer wants a pointer to a QByteArray it could change, and Data is const. The copy
        // shares its bytes with Data, so this costs little.
        QByteArray Copy = Data;
        QBuffer Buffer(&Copy);
        Buffer.open(QIODevice::ReadOnly);
        TQuarvelSVGDocument Document;
        Document.LoadFromStream(&Buffer);
        // A picture without a size of its own is as large as its view box.
        const TSizeF Size = Document.Width() > 0 && Document.Height() > 0
            ? TSizeF(Document.Width(), Document.Height())
            : TSizeF(Document.ViewBox().Width(), Document.ViewBox().Height());
        const float Width = Size.Width * Scale;
        const float Height = Size.Height * Scale;
        // The condition is stated positively and then negated, so that NaN is refused along with
        // zero and oversized values. Data without an "svg" element ends here too, since its width,
        // height and view box are all zero.
        if (!(Width > 0 && Height > 0 && Width <= MaxDecodedSide && Height <= MaxDecodedSide))
            return QImage();
        // CreateBitmap gives one transparent pixel for a size it cannot allocate; a decoder says
        // it failed instead, so that the caller keeps its picture.
        const int32_t W = std::max(1, int32_t(std::lround(Width)));
        // A positive size below half a pixel rounds to 0, so it is raised to 1 to keep a valid
        // image.
        const int32_t H = std::max(1, int32_t(std::lround(Height)));
        if (!TBitmap::CanAllocate(W, H))
            return QImage();
        const auto Bitmap = Document.CreateBitmap(W, H, 0);
        return Bitmap->Image();
    } catch (const std::exception&) {
        return QImage(); // a file the reader cannot take shows no picture
    }
}

} // namespace

// Ties the ".svg" extension to DecodeSVG, which signals failure with a null QImage and lets no
// std::exception through to its caller.
void RegisterSVGBitmapDecoder()
{
    fw::RegisterBitmapDecoder(QStringLiteral(".svg"), &DecodeSVG);
}

} // namespace Quarvel

#include "moc_Quarvel.SVG.cpp"
