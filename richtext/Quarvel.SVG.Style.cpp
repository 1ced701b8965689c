// The SVG style cascade: presentation attributes, style-sheet rules and the style attribute, the
// property values, simple selectors, paints and colours.

#include "richtext/Quarvel.SVG.Internal.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <array>
#include <cmath>

namespace Quarvel::SVG {

using namespace fw;
using namespace Qt::StringLiterals;

namespace {

// The presentation attributes, in the order the cascade applies them (a font size before the
// letter spacing measured in it); a property's number is its place here.
enum TProperty : int32_t {
    prFill,
    prStroke,
    prStrokeWidth,
    prFillOpacity,
    prStrokeOpacity,
    prOpacity,
    prFillRule,
    prStrokeLinecap,
    prStrokeLinejoin,
    prColor,
    prDisplay,
    prVisibility,
    prStrokeDasharray,
    prStrokeDashoffset,
    prFontFamily,
    prFontSize,
    prFontWeight,
    prFontStyle,
    prTextAnchor,
    prLetterSpacing,
    // Has to stay last: it sizes the name table and the per-element array of values, and it bounds
    // the loops over both.
    PropertyCount
};

// The property a lower-case name stands for, or -1. The cascade asks this for every attribute and
// declaration of every element it draws: lengths are compared before any character.
int32_t PropertyIndex(const QString& Name)
{
    // Each name sits at the index of its enumerator, so a property added or moved in TProperty has
    // to be added or moved here too; otherwise values would be applied to the wrong property.
    static constexpr QStringView Names[PropertyCount] = { u"fill", u"stroke", u"stroke-width", u"fill-opacity",
        u"stroke-opacity", u"opacity", u"fill-rule", u"stroke-linecap", u"stroke-linejoin", u"color", u"display",
        u"visibility", u"stroke-dasharray", u"stroke-dashoffset", u"font-family", u"font-size", u"font-weight",
        u"font-style", u"text-anchor", u"letter-spacing" };
    const qsizetype Size = Name.size();
    for (int32_t I = 0; I < PropertyCount; ++I)
        if (Names[I].size() == Size && Names[I] == Name)
            return I;
    return -1;
}

// The SVG colour keywords come from Qt, whose named colours are exactly that list (plus
// "transparent", which the colour reader handles before the table); "null" is ours.
const QHash<QString, TAlphaColor>& NamedColors()
{
    // The table is built on the first call and only read afterwards. QColor::rgba() packs a colour
    // as alpha, red, green, blue from the top byte down, the same layout that the hex and rgb()
    // readers produce.
    static const QHash<QString, TAlphaColor> Table = [] {
        QHash<QString, TAlphaColor> T;
        for (const QString& Name : QColor::colorNames()) {
            const QColor C = QColor::fromString(Name);
            if (C.isValid())
                T.insert(Name.toLower(), TAlphaColor(C.rgba()));
        }
        // Zero has an alpha of zero, so "null" reads successfully as a fully transparent colour
        // instead of failing like an unknown word.
        T.insert(QStringLiteral("null"), 0);
        return T;
    }();
    return Table;
}

// Takes the digits without the leading '#', in either case. Lengths 3 and 6 are opaque, while 4
// and 8 carry alpha last. Color is written only on success, so a bad digit or length leaves the
// caller's value as it was.
bool ParseHexColor(QStringView Hex, TAlphaColor& Color)
{
    const qsizetype Len = Hex.size();
    if (Len != 3 && Len != 4 && Len != 6 && Len != 8)
        return false;
    uint32_t Digits[8] = {};
    for (qsizetype I = 0; I < Len; ++I) {
        const QChar C = Hex[I];
        if (C >= u'0' && C <= u'9')
            Digits[I] = C.unicode() - u'0';
        else if (C >= u'a' && C <= u'f')
            Digits[I] = C.unicode() - u'a' + 10;
        else if (C >= u'A' && C <= u'F')
            Digits[I] = C.unicode() - u'A' + 10;
        else
            return false;
    }
    uint32_t R, G, B, A = 255;
    if (Len <= 4) {
        // Multiplying by 17 repeats the digit, since d * 16 + d is d * 17. "f80" gives 15 * 17 =
        // 255, 8 * 17 = 136 and 0, the same colour as "ff8800".
        R = Digits[0] * 17;
        G = Digits[1] * 17;
        B = Digits[2] * 17;
        if (Len == 4)
            A = Digits[3] * 17;
    } else {
        R = Digits[0] * 16 + Digits[1];
        G = Digits[2] * 16 + Digits[3];
        B = Digits[4] * 16 + Digits[5];
        if (Len == 8)
            A = Digits[6] * 16 + Digits[7];
    }
    // Alpha is written last in the text but goes into the top byte: "11223380" becomes 0x80112233.
    Color = (A << 24) | (R << 16) | (G << 8) | B;
    return true;
}

// Reads the comma form and the space form with one piece of code by turning the separators into
// spaces. At least three numbers are needed, pieces after the fourth are ignored, and a missing
// closing parenthesis is accepted. The caller passes lower-case text that is known to contain an
// opening parenthesis.
bool ParseRGBFunction(const QString& Text, TAlphaColor& Color)
{
    QString Args = Text.mid(Text.indexOf(u'(') + 1);
    const qsizetype Close = Args.indexOf(u')');
    if (Close >= 0)
        Args.remove(Close, 1);
    const qsizetype Slash = Args.indexOf(u'/');
    // The slash before the alpha becomes an ordinary separator, so "10 20 30 / 50%" splits into
    // the four pieces 10, 20, 30 and 50%.
    if (Slash >= 0)
        Args[Slash] = u',';
    Args.replace(u',', u' ');
    const QStringList Pieces = Args.split(u' ', Qt::SkipEmptyParts);
    if (Pieces.size() < 3)
        return false;
    // The alpha starts at 1, which makes a colour with only three channels opaque.
    double Channels[4] = { 0, 0, 0, 1 };
    const qsizetype Count = std::min<qsizetype>(Pieces.size(), 4);
    for (qsizetype I = 0; I < Count; ++I) {
        qsizetype Pos = 0;
        float V = 0;
        if (!ParseNumber(Pieces[I], Pos, V))
            return false;
        // ParseNumber moves Pos past the number, so a percent sign can be looked for right there.
        // A percentage is taken of 255 for the colour channels and of 1 for the alpha.
        const bool Percent = Pos < Pieces[I].size() && Pieces[I][Pos] == u'%';
        if (I < 3)
            Channels[I] = Percent ? double(V) * 255 / 100 : V;
        else
            Channels[I] = Percent ? double(V) / 100 : V;
    }
    uint32_t RGB[3];
    // Clamping comes before the conversion to unsigned, because a negative or oversized channel
    // must not spill into the neighbouring bytes: 300 becomes 255 and -5 becomes 0.
    for (int I = 0; I < 3; ++I)
        RGB[I] = uint32_t(std::nearbyint(std::clamp(Channels[I], 0.0, 255.0)));
    // An alpha of 50% arrives as 0.5, and 0.5 * 255 = 127.5 rounds to 128.
    const uint32_t A = uint32_t(std::nearbyint(std::clamp(Channels[3], 0.0, 1.0) * 255));
    Color = (A << 24) | (RGB[0] << 16) | (RGB[1] << 8) | RGB[2];
    return true;
}

// The same four characters split the class attribute in SelectorMatches and in CandidateLists.
// Both have to agree on what a word is, or a rule could be listed for an element and then not
// match it, or the other way round.
bool IsClassSeparator(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// Equal strings have equal lengths in any case, so most comparisons end at the lengths.
bool EqualsText(const QString& A, QStringView B)
{
    return A.size() == B.size() && A.compare(B, Qt::CaseInsensitive) == 0;
}

bool EqualsText(const QString& A, QLatin1StringView B)
{
    return A.size() == B.size() && A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns whether the text was a colour. Color is set to black before anything is read, so a
// caller that wants to keep its old value on failure must pass a temporary, as ApplyPropertyValue
// does for the color property.
bool ParseSVGColor(const QString& Text, TAlphaColor& Color)
{
    Color = TAlphaColors::Black;
    // Hex colours, the most common, are read in either case without a lower-case copy.
    const QStringView Trimmed = QStringView(Text).trimmed();
    if (Trimmed.startsWith(u'#'))
        return ParseHexColor(Trimmed.mid(1), Color);
    QString T = Trimmed.toString().toLower();
    if (T.isEmpty())
        return false;
    if (T.startsWith(u"rgb(") || T.startsWith(u"rgba("))
        return ParseRGBFunction(T, Color);
    if (T == "transparent"_L1) {
        Color = 0;
        return true;
    }
    // Folds both spellings into one, also inside longer names: "darkslategrey" is looked up as
    // "darkslategray".
    T.replace(QStringLiteral("grey"), QStringLiteral("gray"));
    const auto& Table = NamedColors();
    const auto It = Table.constFind(T);
    if (It == Table.constEnd())
        return false;
    Color = *It;
    return true;
}

// Scales only the alpha byte and keeps the other 24 bits. The factor is limited to 0..1: an alpha
// of 200 with a factor of 0.25 gives 50, and a factor of 3 leaves the colour unchanged.
TAlphaColor MultiplyAlpha(TAlphaColor Color, float Factor)
{
    const float F = std::clamp(Factor, 0.0f, 1.0f); // NaN would pass clamp; it is caught below
    const double A = std::nearbyint(double(Color >> 24) * (std::isfinite(F) ? F : 0.0f));
    return (TAlphaColor(std::clamp(A, 0.0, 255.0)) << 24) | (Color & 0x00FFFFFF);
}

// Text that is neither a keyword, a url() nor a readable colour leaves Paint untouched, so the
// inherited paint, or the one from an earlier cascade step, stays in force.
void ParsePaint(const QString& Value, TSVGPaint& Paint)
{
    if (Value == "none"_L1) {
        Paint.Kind = TSVGPaintKind::pkNone;
        return;
    }
    if (EqualsText(Value, "currentcolor"_L1)) {
        // Only the kind is recorded. The color property may still be applied after this one, so
        // copying Style.Color here could store an outdated value.
        Paint.Kind = TSVGPaintKind::pkCurrentColor;
        return;
    }
    if (Value.startsWith(u"url(", Qt::CaseInsensitive)) {
        Paint.Kind = TSVGPaintKind::pkUrl;
        Paint.Ref = ExtractUrlId(Value);
        // What follows the parenthesis is the fallback colour: "url(#g) red" stores the reference
        // to g together with red. With nothing readable there, the fallback is black.
        const qsizetype Close = Value.indexOf(u')');
        TAlphaColor Fallback = TAlphaColors::Black;
        if (Close < 0 || !ParseSVGColor(Value.mid(Close + 1).trimmed(), Fallback))
            Fallback = TAlphaColors::Black;
        Paint.Color = Fallback;
        return;
    }
    TAlphaColor C = 0;
    if (ParseSVGColor(Value, C)) {
        Paint.Kind = TSVGPaintKind::pkColor;
        Paint.Color = C;
        Paint.Ref.clear();
    }
}

// Handles the units that depend on the font size and hands everything else to ParseLength. At a
// size of 16, "1.5em" is 24, "2ex" is 16 and "50%" is 8. Text without a leading number, or a
// result too large for a float, gives Default.
float ParseFontLength(const QString& Text, float FontSize, float Default)
{
    qsizetype Pos = 0;
    float V = 0;
    if (!ParseNumber(Text, Pos, V))
        return Default;
    const QString Unit = Text.mid(Pos).trimmed().toLower();
    double R;
    if (Unit == "em"_L1)
        R = double(V) * FontSize;
    else if (Unit == "ex"_L1)
        R = double(V) * FontSize / 2;
    else if (Unit == "%"_L1)
        R = double(V) * FontSize / 100;
    else
        return ParseLength(Text, FontSize, Default);
    const float F = float(R);
    return std::isfinite(F) ? F : Default;
}

// ParentSize is the size in force before this value is applied. It is the base for "larger",
// "smaller", em and percentages, and also the result when the text can't be read. With a parent of
// 20, "larger" gives 24 and "120%" gives 24 as well.
float ParseFontSize(const QString& Text, float ParentSize)
{
    const QString T = Text.trimmed().toLower();
    if (T == "xx-small"_L1)
        return 9;
    if (T == "x-small"_L1)
        return 10;
    if (T == "small"_L1)
        return 13;
    if (T == "medium"_L1)
        return 16;
    if (T == "large"_L1)
        return 18;
    if (T == "x-large"_L1)
        return 24;
    if (T == "xx-large"_L1)
        return 32;
    if (T == "larger"_L1)
        return ParentSize * 1.2f;
    if (T == "smaller"_L1)
        return ParentSize / 1.2f;
    // A negative size becomes 0, for which PlaceText draws nothing.
    return std::max(0.0f, ParseFontLength(Text, ParentSize, ParentSize));
}

// The relative keywords step from the parent's weight: from 400, "bolder" gives 700 and "lighter"
// gives 100. Whole numbers are limited to 1..1000, so "1200" becomes 1000, and other text keeps
// the parent's weight.
int32_t ParseFontWeight(const QString& Text, int32_t ParentWeight)
{
    const QString T = Text.trimmed().toLower();
    if (T == "normal"_L1)
        return 400;
    if (T == "bold"_L1)
        return 700;
    if (T == "bolder"_L1)
        return ParentWeight < 350 ? 400 : (ParentWeight >= 550 ? 900 : 700);
    if (T == "lighter"_L1)
        return ParentWeight < 550 ? 100 : (ParentWeight >= 750 ? 700 : 400);
    bool Ok = false;
    const int32_t W = T.toInt(&Ok);
    return Ok ? std::clamp(W, 1, 1000) : ParentWeight;
}

// Only the first family of the list is used, without its quotes: "'Open Sans', serif" gives Open
// Sans. An empty result stands for the default family, which the text renderer puts in its place.
QString ParseFontFamily(const QString& Text)
{
    const QStringList Pieces = Text.split(u',');
    if (Pieces.isEmpty())
        return {};
    QString F = Pieces[0].trimmed();
    if (F.size() >= 2 && (F[0] == u'"' || F[0] == u'\'') && F.back() == F[0])
        F = F.mid(1, F.size() - 2);
    static constexpr QLatin1StringView Generic[] = { "serif"_L1, "sans-serif"_L1, "monospace"_L1, "cursive"_L1,
        "fantasy"_L1, "system-ui"_L1, "ui-sans-serif"_L1, "ui-serif"_L1, "ui-monospace"_L1 };
    // A generic name is no real font name, so it is turned into the empty string that selects the
    // default family.
    for (const QLatin1StringView G : Generic)
        if (EqualsText(F, G))
            return {};
    return F;
}

namespace {

// The one place where a property's text changes the style. Style already holds the inherited or
// earlier values, so many cases pass the current value as the default and an unreadable value
// changes nothing. Opacity and Displayed are kept outside Style because they belong to this
// element alone.
void ApplyPropertyValue(int32_t Property, const QString& Value, TSVGStyle& Style, float& Opacity, bool& Displayed)
{
    // Values are mostly written without spaces around them, which then need no trimmed copy.
    QString V = Value.isEmpty() || Value.front().isSpace() || Value.back().isSpace() ? Value.trimmed() : Value;
    // Style started as the parent's, so leaving it alone is how a value is inherited.
    if (V.isEmpty() || EqualsText(V, "inherit"_L1))
        return;
    // Everything from the exclamation mark on is cut off, so "red !important" is read as "red".
    const qsizetype Bang = V.indexOf(u'!');
    if (Bang >= 0)
        V = V.left(Bang).trimmed();
    switch (Property) {
    case prFill:
        ParsePaint(V, Style.Fill);
        break;
    case prStroke:
        ParsePaint(V, Style.Stroke);
        break;
    case prStrokeWidth:
        // An unreadable width keeps the current one, and a negative width becomes 0.
        Style.StrokeWidth = std::max(0.0f, ParseLength(V, 1, Style.StrokeWidth));
        break;
    case prFillOpacity:
        Style.FillOpacity = ParseFraction(V, Style.FillOpacity);
        break;
    case prStrokeOpacity:
        Style.StrokeOpacity = ParseFraction(V, Style.StrokeOpacity);
        break;
    case prOpacity:
        // Replaces the value of an earlier cascade step instead of multiplying by it. ComputeStyle
        // multiplies the final value into the style once.
        Opacity = ParseFraction(V, 1);
        break;
    case prFillRule:
        Style.EvenOdd = EqualsText(V, "evenodd"_L1);
        break;
    case prStrokeLinecap:
        Style.Cap = EqualsText(V, "round"_L1) ? TStrokeCap::Round : TStrokeCap::Flat;
        break;
    case prStrokeLinejoin:
        Style.Join = EqualsText(V, "round"_L1) ? TStrokeJoin::Round
                                               : (EqualsText(V, "bevel"_L1) ? TStrokeJoin::Bevel : TStrokeJoin::Miter);
        break;
    case prColor: {
        // Read into a temporary, since ParseSVGColor overwrites its output with black even when it
        // fails.
        TAlphaColor C = 0;
        if (ParseSVGColor(V, C))
            Style.Color = C;
        break;
    }
    case prDisplay:
        Displayed = !EqualsText(V, "none"_L1);
        break;
    case prVisibility:
        Style.Visible = !EqualsText(V, "hidden"_L1) && !EqualsText(V, "collapse"_L1);
        break;
    case prStrokeDasharray:
        if (EqualsText(V, "none"_L1)) {
            Style.Dash.clear();
        } else {
            Style.Dash = ParseNumberList(V);
            // Dashes and gaps alternate, so an odd list is repeated once to make it even: 5 3 2
            // becomes 5 3 2 5 3 2.
            if (Style.Dash.size() % 2 == 1)
                Style.Dash += QList<float>(Style.Dash);
        }
        break;
    case prStrokeDashoffset:
        Style.DashOffset = ParseLength(V, 1, 0);
        break;
    case prFontFamily:
        Style.FontFamily = ParseFontFamily(V);
        break;
    case prFontSize:
        Style.FontSize = ParseFontSize(V, Style.FontSize);
        break;
    case prFontWeight:
        Style.FontWeight = ParseFontWeight(V, Style.FontWeight);
        break;
    case prFontStyle:
        Style.FontItalic = EqualsText(V, "italic"_L1) || EqualsText(V, "oblique"_L1);
        break;
    case prTextAnchor:
        // FlushChunk relies on these numbers: 1 centres the text on its start point, 2 ends it
        // there, and 0 begins it there.
        Style.TextAnchor = EqualsText(V, "middle"_L1) ? 1 : (EqualsText(V, "end"_L1) ? 2 : 0);
        break;
    case prLetterSpacing:
        // Measured in the font size set so far: "0.1em" at a size of 20 is 2. In the attribute
        // pass the enum order guarantees that the size comes first, while in a declaration list
        // the written order decides.
        Style.LetterSpacing = EqualsText(V, "normal"_L1) ? 0 : ParseFontLength(V, Style.FontSize, Style.LetterSpacing);
        break;
    }
}

// The element's attributes are read once, and those that are properties applied in cascade order.
void ApplyPresentationAttributes(const TSVGAttributes& Attrs, TSVGStyle& Style, float& Opacity, bool& Displayed)
{
    // One slot for each property, pointing at the value inside Attrs, which therefore must not
    // change until the second loop is done. Collecting first makes the result independent of the
    // order in which the attributes were written.
    std::array<const QString*, PropertyCount> Values {};
    const qsizetype Count = Attrs.size();
    for (qsizetype I = 0; I < Count; ++I) {
        const int32_t Property = PropertyIndex(Attrs.NameAt(I));
        if (Property >= 0)
            Values[size_t(Property)] = &Attrs.ValueAt(I);
    }
    for (int32_t Property = 0; Property < PropertyCount; ++Property)
        if (const QString* Value = Values[size_t(Property)])
            ApplyPropertyValue(Property, *Value, Style, Opacity, Displayed);
}

} // namespace

// The entry for declarations, whose names may carry spaces and capitals. A name that isn't in the
// table is ignored.
void ApplyProperty(const QString& Name, const QString& Value, TSVGStyle& Style, float& Opacity, bool& Displayed)
{
    const int32_t Property = PropertyIndex(Name.trimmed().toLower());
    if (Property >= 0)
        ApplyPropertyValue(Property, Value, Style, Opacity, Displayed);
}

// Applies the declarations in written order, so the later of two for one property wins. Style
// sheet rules and the style attribute both pass through here.
void ApplyDeclarations(const QString& Text, TSVGStyle& Style, float& Opacity, bool& Displayed)
{
    // Declaration by declaration, without a list of the pieces: style attributes are read on
    // every draw.
    const qsizetype N = Text.size();
    qsizetype Start = 0;
    while (Start <= N) {
        qsizetype End = Text.indexOf(u';', Start);
        if (End < 0)
            End = N;
        // Only the first colon separates the name from the value, so a value may contain colons
        // itself. A piece without a colon, such as the empty one after a final semicolon, is
        // skipped.
        const qsizetype Colon = QStringView(Text).mid(Start, End - Start).indexOf(u':');
        if (Colon >= 0)
            ApplyProperty(Text.mid(Start, Colon), Text.mid(Start + Colon + 1, End - Start - Colon - 1), Style, Opacity,
                Displayed);
        Start = End + 1;
    }
}

// Decides whether one selector, without commas, fits the element. It knows "*", "#id", "tag",
// ".class" and "tag.class". Tags are compared without regard to case, ids and classes exactly.
bool SelectorMatches(const QString& Selector, const TSVGNode* Element)
{
    const QString S = Selector.trimmed();
    // Combinators, pseudo-classes and attribute tests never match. Build leaves out selectors by
    // the same test, so the two conditions must be changed together.
    if (S.isEmpty() || S.contains(u' ') || S.contains(u'>') || S.contains(u':') || S.contains(u'['))
        return false;
    if (S == "*"_L1)
        return true;
    if (S.startsWith(u'#'))
        return QStringView(S).mid(1) == Element->Attr(QStringLiteral("id"));
    const qsizetype Dot = S.indexOf(u'.');
    if (Dot < 0)
        return EqualsText(Element->Tag, S);
    const QString Type = S.left(Dot);
    if (!Type.isEmpty() && !EqualsText(Element->Tag, Type))
        return false;
    // Everything after the first dot is compared as one word. For "a.b.c" that is "b.c", which
    // equals no single class unless its name contains the dot.
    const QString Class = S.mid(Dot + 1);
    const QString Classes = Element->Attr(QStringLiteral("class"));
    qsizetype P = 0;
    const qsizetype N = Classes.size();
    // Word by word, without building a list: most elements have one or two classes.
    while (P < N) {
        while (P < N && IsClassSeparator(Classes[P]))
            ++P;
        qsizetype E = P;
        while (E < N && !IsClassSeparator(Classes[E]))
            ++E;
        if (E > P && QStringView(Classes).mid(P, E - P) == Class)
            return true;
        P = E;
    }
    return false;
}

void TSVGStyleSheet::Clear()
{
    Entries.clear();
    ById.clear();
    ByClass.clear();
    ByTag.clear();
    Universal.clear();
}

// Stores the rules in sheet order and files their indices by the key an element can be looked up
// with. The index is a rule's place in the cascade, so Entries must keep the order of Rules.
void TSVGStyleSheet::Build(const QList<TSVGRule>& Rules)
{
    Clear();
    Entries.reserve(Rules.size());
    for (const TSVGRule& Rule : Rules) {
        const int32_t Index = int32_t(Entries.size());
        Entries.push_back({ Rule.Selector.contains(u',') ? Rule.Selector.split(u',') : QStringList { Rule.Selector },
            Rule.Declarations });
        // A rule with several selectors for one key is filed under it once.
        auto File = [Index](std::vector<int32_t>& List) {
            // Indices only grow while the sheet is built, so a repeat can only be the last entry.
            // This also leaves each list sorted and free of duplicates, which ComputeStyle needs
            // when it uses a single list as it is.
            if (List.empty() || List.back() != Index)
                List.push_back(Index);
        };
        for (const QString& One : Entries.back().Selectors) {
            const QString S = One.trimmed();
            if (S.isEmpty() || S.contains(u' ') || S.contains(u'>') || S.contains(u':') || S.contains(u'['))
                continue;
            if (S == "*"_L1) {
                File(Universal);
            } else if (S.startsWith(u'#')) {
                File(ById[S.mid(1)]);
            } else {
                const qsizetype Dot = S.indexOf(u'.');
                // Filed in lower case, while CandidateLists looks up Element->Tag as it stands, so
                // the element's tag has to be in lower case for its rules to be found.
                if (Dot < 0)
                    File(ByTag[S.toLower()]);
                else if (!QStringView(S).mid(Dot + 1).contains(u'.'))
                    File(ByClass[S.mid(Dot + 1)]);
            }
        }
    }
}

namespace {

// The lists of the rules that may match the element: universal, by tag, by id and by class.
void CandidateLists(
    const TSVGStyleSheet& Sheet, const TSVGNode* Element, std::vector<const std::vector<int32_t>*>& Lists)
{
    // Adds a pointer to the list inside the sheet, not a copy. The pointers hold only until the
    // sheet is cleared or built again.
    auto AddFrom = [&Lists](const QHash<QString, std::vector<int32_t>>& Table, const QString& Key) {
        const auto It = Table.constFind(Key);
        if (It != Table.constEnd())
            Lists.push_back(&*It);
    };
    if (!Sheet.Universal.empty())
        Lists.push_back(&Sheet.Universal);
    if (!Sheet.ByTag.isEmpty())
        AddFrom(Sheet.ByTag, Element->Tag);
    if (!Sheet.ById.isEmpty()) {
        if (const QString* Id = Element->Attrs.find(QStringLiteral("id")))
            AddFrom(Sheet.ById, *Id);
    }
    if (Sheet.ByClass.isEmpty())
        return;
    const QString* Classes = Element->Attrs.find(QStringLiteral("class"));
    if (!Classes)
        return;
    const qsizetype N = Classes->size();
    qsizetype P = 0;
    while (P < N) {
        while (P < N && IsClassSeparator((*Classes)[P]))
            ++P;
        qsizetype E = P;
        while (E < N && !IsClassSeparator((*Classes)[E]))
            ++E;
        if (E > P)
            AddFrom(Sheet.ByClass, Classes->mid(P, E - P));
        P = E;
    }
}

} // namespace

// Style comes in with the parent's values and leaves with the element's own. Attributes are
// applied first, then matching rules in sheet order, then the style attribute, each overriding the
// one before. Budget may be null for no limit; once it is spent, rules are skipped but attributes
// and the style attribute still count.
void ComputeStyle(
    const TSVGStyleSheet& Sheet, const TSVGNode* Element, TSVGStyle& Style, bool& Displayed, int64_t* Budget)
{
    float Opacity = 1;
    Displayed = true;
    if (!Element->Attrs.isEmpty())
        ApplyPresentationAttributes(Element->Attrs, Style, Opacity, Displayed);
    if (!Sheet.Entries.empty() && (!Budget || *Budget > 0)) {
        std::vector<const std::vector<int32_t>*> Lists;
        CandidateLists(Sheet, Element, Lists);
        size_t Count = 0;
        for (const auto* List : Lists)
            Count += List->size();
        // The lists are paid for before they are merged, so a sheet of many rules for one tag
        // stops costing anything once the budget is spent.
        if (Budget)
            *Budget -= int64_t(Count);
        if (Count > 0 && (!Budget || *Budget > 0)) {
            std::vector<int32_t> Rules;
            Rules.reserve(Count);
            for (const auto* List : Lists)
                Rules.insert(Rules.end(), List->begin(), List->end());
            // Merging the lists breaks the sheet order and can repeat a rule, for example one
            // written as "rect, .big". Sorting restores the order, and removing repeats matters
            // because a rule with "font-size: 2em" applied twice would enlarge the text four
            // times.
            if (Lists.size() > 1) {
                std::sort(Rules.begin(), Rules.end());
                Rules.erase(std::unique(Rules.begin(), Rules.end()), Rules.end());
            }
            for (const int32_t Index : Rules) {
                const TSVGStyleSheet::TEntry& Rule = Sheet.Entries[size_t(Index)];
                for (const QString& One : Rule.Selectors) {
                    // Each selector tried costs 1 and each rule applied costs 8 more. Going below
                    // zero ends this loop, and the test after it ends the outer one.
                    if (Budget && --*Budget < 0)
                        break;
                    if (SelectorMatches(One, Element)) {
                        ApplyDeclarations(Rule.Declarations, Style, Opacity, Displayed);
                        if (Budget)
                            *Budget -= 8;
                        // One fitting selector is enough; going on could apply the same
                        // declarations again.
                        break;
                    }
                }
                if (Budget && *Budget < 0)
                    break;
            }
        }
    }
    if (const QString* StyleText = Element->Attrs.find(QStringLiteral("style")))
        ApplyDeclarations(*StyleText, Style, Opacity, Displayed);
    // Multiplied once, after the cascade has settled: with 0.5 from the parent, an attribute of
    // 0.8 and a style attribute of 0.4, the result is 0.5 * 0.4 = 0.2.
    Style.Opacity *= Opacity;
}

} // namespace Quarvel::SVG
