// The HTML subset reader: a one-pass scanner over the markup, a style stack that every opening tag
// pushes, and attribute readers built on unanchored, case-insensitive patterns. Texts written for
// the label rely on its quirks (prefix tag names, values cut at a space), so they stay.

#include "richtext/Quarvel.AdvancedHTMLLabel.Parser.h"

#include "framework/Classes.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include <QRegularExpression>

#include <cmath>

namespace Quarvel {

namespace {

// Stands in for the label's font size when there is no owner or the owner is already being
// destroyed.
constexpr float DefaultParseFontSize = 12;
// Applied to a link only while the current colour is 0, that is, while neither the label nor a tag
// has set one.
constexpr fw::TAlphaColor LinkBlue = 0xFF0000FF;
constexpr fw::TAlphaColor DefaultHighlight = 0xFFFFFF00;
constexpr fw::TAlphaColor DefaultBorderColor = 0xFF808080;
constexpr fw::TAlphaColor DefaultHeaderBackground = 0xFFF0F0F0;
constexpr float TableCellPadding = 4;
constexpr float TableCellSpacing = 2;
// "&" plus at most nine name characters and the ";".
constexpr qsizetype EntityReach = 10;

struct TNamedCode {
    const char16_t* Name;
    char32_t Code;
};

// Names are compared with case, so "&AMP;" is not found here and stays in the text as written.
constexpr TNamedCode Entities[] = {
    { u"amp", 0x26 },
    { u"lt", 0x3C },
    { u"gt", 0x3E },
    { u"quot", 0x22 },
    { u"apos", 0x27 },
    { u"nbsp", 0xA0 },
    { u"copy", 0xA9 },
    { u"reg", 0xAE },
    { u"trade", 0x2122 },
    { u"hellip", 0x2026 },
    { u"mdash", 0x2014 },
    { u"ndash", 0x2013 },
    { u"lsquo", 0x2018 },
    { u"rsquo", 0x2019 },
    { u"ldquo", 0x201C },
    { u"rdquo", 0x201D },
    { u"bull", 0x2022 },
    { u"middot", 0xB7 },
    { u"deg", 0xB0 },
    { u"pound", 0xA3 },
    { u"euro", 0x20AC },
    { u"times", 0xD7 },
};

struct TNamedColor {
    const char16_t* Name;
    fw::TAlphaColor Color;
};

// Names must be lower case, because ParseColor lowers the value before comparing. The alpha byte
// is always FF, which keeps even black (0xFF000000) apart from 0, the value for no colour.
constexpr TNamedColor ColorNames[] = {
    { u"red", 0xFFFF0000 },
    { u"green", 0xFF008000 },
    { u"blue", 0xFF0000FF },
    { u"black", 0xFF000000 },
    { u"white", 0xFFFFFFFF },
    { u"yellow", 0xFFFFFF00 },
    { u"orange", 0xFFFFA500 },
    { u"purple", 0xFF800080 },
    { u"lime", 0xFF00FF00 },
    { u"navy", 0xFF000080 },
    { u"aqua", 0xFF00FFFF },
    { u"fuchsia", 0xFFFF00FF },
    { u"gray", 0xFF808080 },
    { u"silver", 0xFFC0C0C0 },
    { u"maroon", 0xFF800000 },
    { u"olive", 0xFF808000 },
    { u"teal", 0xFF008080 },
    { u"lightblue", 0xFFADD8E6 },
    { u"lightgreen", 0xFF90EE90 },
    { u"lightgray", 0xFFD3D3D3 },
    { u"lightgrey", 0xFFD3D3D3 },
    { u"darkblue", 0xFF00008B },
    { u"darkgreen", 0xFF006400 },
    { u"darkred", 0xFF8B0000 },
    { u"darkgray", 0xFFA9A9A9 },
    { u"darkgrey", 0xFFA9A9A9 },
    { u"brown", 0xFFA52A2A },
    { u"pink", 0xFFFFC0CB },
    { u"cyan", 0xFF00FFFF },
    { u"magenta", 0xFFFF00FF },
};

// Builds a case-insensitive pattern and has it compiled at once. The callers hold the result in
// function-level statics, so this cost is paid once per pattern and not once per tag.
QRegularExpression Pattern(const char* Source)
{
    QRegularExpression R(QString::fromLatin1(Source), QRegularExpression::CaseInsensitiveOption);
    R.optimize();
    return R;
}

// Capture group 1 of the first match anywhere in the tag text, or an empty string.
QString FirstCapture(const QRegularExpression& R, const QString& Tag)
{
    const QRegularExpressionMatch M = R.match(Tag);
    return M.hasMatch() ? M.captured(1) : QString();
}

// A number as a float, or 0 when the text is not one or does not fit a float.
float ToFiniteFloat(const QString& Text)
{
    bool Ok = false;
    const double V = Text.toDouble(&Ok);
    if (!Ok)
        return 0;
    const float F = float(V);
    return std::isfinite(F) ? F : 0;
}

// Digits only, in the given base; false for an empty text or any other character. The caller
// keeps the text short enough that the value cannot overflow.
bool ReadCodePoint(QStringView Digits, int Base, uint32_t& Value)
{
    if (Digits.isEmpty())
        return false;
    uint32_t V = 0;
    for (const QChar Ch : Digits) {
        // Both "A" and "a" give 10, while "g" gives 16 and is refused by the D >= Base test below.
        const int D = Base == 16 && Ch.isLetter() ? (Ch.toLower().unicode() - u'a' + 10) : Ch.unicode() - u'0';
        if (D < 0 || D >= Base || (Base == 10 && !Ch.isDigit()))
            return false;
        // "1F" in base 16 runs 1, then 1 * 16 + 15 = 31. The longest inputs are eight decimal
        // digits (99999999) from an entity and seven hex digits after "#x", both well within 32
        // bits. Raising EntityReach far enough to admit ten decimal digits would break that.
        V = V * uint32_t(Base) + uint32_t(D);
    }
    Value = V;
    return true;
}

// Takes the text between "&" and ";". Code may already be written when the range check fails, so a
// caller must use it only after a true result.
bool ReferenceCode(QStringView Name, uint32_t& Code)
{
    if (Name.startsWith(u'#')) {
        const QStringView Rest = Name.mid(1);
        // At least one character must follow the "x". A bare "#x" is therefore read as decimal and
        // fails on the letter.
        const bool Hex = Rest.size() >= 2 && (Rest.front() == u'x' || Rest.front() == u'X');
        if (!ReadCodePoint(Hex ? Rest.mid(1) : Rest, Hex ? 16 : 10, Code))
            return false;
        // Zero, values past the end of Unicode and the surrogate range D800 to DFFF are not
        // characters of their own, so such a reference stays in the text as literal characters.
        return Code >= 1 && Code <= 0x10FFFF && (Code < 0xD800 || Code > 0xDFFF);
    }
    for (const TNamedCode& E : Entities)
        if (Name == QStringView(E.Name)) {
            Code = E.Code;
            return true;
        }
    return false;
}

// Decides whether text in a table cell gets a styled segment of its own. A parser without an owner
// starts at font size 12, so there the FontSize test already holds for text outside any tag.
// Bullet and alignment do not count; a link does, through the underline it sets.
bool HasFormatting(const THTMLTextStyleBase& S)
{
    return S.IsBold || S.IsItalic || S.IsUnderline || S.IsStrikeOut || S.FontSize > 0 || S.Color != 0
        || S.BackgroundColor != 0 || S.IsImage;
}

} // namespace

// ---------------------------------------------------------------- records

TTableCell::TTableCell(const QString& AContent, bool AIsHeader, int32_t AColSpan, TTableCellAlign AAlign,
    fw::TAlphaColor ATextColor, float AFixedWidth)
    : Content(AContent)
    , IsHeader(AIsHeader)
    , ColSpan(AColSpan)
    , Align(AAlign)
    , Width(AFixedWidth)
    , TextColor(ATextColor)
{
}

TTableCell::TTableCell(const QList<THTMLTextSegmentBase>& ASegments, bool AIsHeader, int32_t AColSpan,
    TTableCellAlign AAlign, fw::TAlphaColor ATextColor, float AFixedWidth)
    : Segments(ASegments)
    , IsHeader(AIsHeader)
    , ColSpan(AColSpan)
    , Align(AAlign)
    , Width(AFixedWidth)
    , TextColor(ATextColor)
{
    // Content keeps the joined plain text beside the segments. "ab" in bold followed by "c" gives
    // "abc"; pieces without text, such as line breaks, leave no mark in it.
    for (const THTMLTextSegmentBase& S : ASegments)
        Content += S.Text;
}

// ParseColor reports a missing or unreadable colour as 0, so the border and header background fall
// back to their defaults here. The header text colour has no default and may stay 0.
TTableData::TTableData(const QList<TTableRow>& ARows, bool AHasBorder, float ACellPadding, float ACellSpacing,
    fw::TAlphaColor ABorderColor, fw::TAlphaColor AHeaderBgColor, fw::TAlphaColor AHeaderTextColor)
    : Rows(ARows)
    , HasBorder(AHasBorder)
    , CellPadding(ACellPadding)
    , CellSpacing(ACellSpacing)
    , BorderColor(ABorderColor != 0 ? ABorderColor : DefaultBorderColor)
    , HeaderBgColor(AHeaderBgColor != 0 ? AHeaderBgColor : DefaultHeaderBackground)
    , HeaderTextColor(AHeaderTextColor)
{
}

// The base part is filled by position, so the order of this list must follow the fields of
// THTMLTextStyleBase. Table data is not taken here; CloseTable assigns it afterwards.
THTMLTextStyle::THTMLTextStyle(bool ABold, bool AItalic, bool AUnderline, bool AStrikeOut, float AFontSize,
    fw::TAlphaColor AColor, fw::TAlphaColor ABackgroundColor, bool ABulletPoint, bool AIsImage,
    const QString& AImageName, float AImageWidth, float AImageHeight, TImageAlignment AImageAlignment,
    TTextHorizontalAlignment AHorizontalAlignment, bool AIsLink, const QString& ALinkHref, const QString& AClearFloats,
    bool AIsTable)
    : THTMLTextStyleBase { ABold, AItalic, AUnderline, AStrikeOut, AFontSize, AColor, ABackgroundColor, ABulletPoint,
        AIsImage, AImageName, AImageWidth, AImageHeight, AImageAlignment, AHorizontalAlignment, AIsLink, ALinkHref,
        AClearFloats }
    , IsTable(AIsTable)
{
}

// ---------------------------------------------------------------- attribute readers

QString THTMLParser::DecodeHTMLEntities(const QString& Text)
{
    if (!Text.contains(u'&'))
        return Text;
    QString Out;
    Out.reserve(Text.size());
    const qsizetype N = Text.size();
    qsizetype I = 0;
    // Decoded characters go straight to the output and are not scanned again, so "&amp;lt;"
    // becomes "&lt;" and not "<".
    while (I < N) {
        const QChar Ch = Text.at(I);
        if (Ch != u'&') {
            Out += Ch;
            ++I;
            continue;
        }
        // For "&amp;" at index 0 the semicolon is found at 4 and the name is the three characters
        // from index 1. Both a missing semicolon (-1) and an empty name ("&;") fail the Semi > I +
        // 1 test.
        qsizetype Semi = -1;
        for (qsizetype J = I + 1; J < N && J <= I + EntityReach; ++J)
            if (Text.at(J) == u';') {
                Semi = J;
                break;
            }
        uint32_t Code = 0;
        if (Semi > I + 1 && ReferenceCode(QStringView(Text).mid(I + 1, Semi - I - 1), Code)) {
            const char32_t C32 = char32_t(Code);
            // A code above 0xFFFF becomes a surrogate pair, that is, two QChars.
            Out += QString::fromUcs4(&C32, 1);
            I = Semi + 1;
            continue;
        }
        // An unrecognised "&" is kept and only that one character is skipped, so a reference right
        // behind it still gets its turn: "&&lt;" becomes "&<".
        Out += u'&';
        ++I;
    }
    return Out;
}

// Accepts "#rgb", "#rrggbb" or a name from ColorNames, in any case and with outer blanks. Returns
// 0 for anything it cannot read, which callers take as "not set".
fw::TAlphaColor THTMLParser::ParseColor(const QString& Value)
{
    const QString V = Value.trimmed().toLower();
    if (V.startsWith(u'#')) {
        QString Hex = V.mid(1);
        if (Hex.size() == 3) {
            // Each digit is doubled, so "#0f8" is read as "#00ff88".
            const QChar Doubled[] = { Hex[0], Hex[0], Hex[1], Hex[1], Hex[2], Hex[2] };
            Hex = QString(Doubled, 6);
        }
        if (Hex.size() != 6)
            return 0;
        uint32_t Rgb = 0;
        if (!ReadCodePoint(Hex, 16, Rgb))
            return 0;
        // The text carries no alpha, so full opacity is added: "#ff8000" gives 0xFFFF8000.
        return 0xFF000000u | Rgb;
    }
    for (const TNamedColor& C : ColorNames)
        if (V == QStringView(C.Name))
            return C.Color;
    return 0;
}

float THTMLParser::ParseSizeAttribute(const QString& Tag)
{
    // The closing quote is optional and nothing after the digits is checked, so "size=14px" gives
    // 14. A signed value such as "size=-2" does not match and gives 0.
    static const QRegularExpression R = Pattern(R"(size\s*=\s*['"]?(\d+(?:\.\d+)?)['"]?)");
    return ToFiniteFloat(FirstCapture(R, Tag));
}

fw::TAlphaColor THTMLParser::ParseColorAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(color\s*=\s*['"]?([^'">\s]+)['"]?)");
    const QString V = FirstCapture(R, Tag);
    return V.isEmpty() ? 0 : ParseColor(V);
}

fw::TAlphaColor THTMLParser::ParseBgColorAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(bgcolor\s*=\s*['"]?([^'">\s]+)['"]?)");
    // When the tag itself is bgcolor, the colour may be written as "bgcolor=yellow" or "bgcolor
    // color=yellow". The unanchored color pattern reads both, since it also matches the tail of
    // the word "bgcolor".
    if (Tag.trimmed().toLower().startsWith(u"bgcolor"))
        return ParseColorAttribute(Tag);
    const QString V = FirstCapture(R, Tag);
    return V.isEmpty() ? 0 : ParseColor(V);
}

// The value is returned as written, in its original case and with any entities left undecoded.
QString THTMLParser::ParseHrefAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(href\s*=\s*['"]?([^'">\s]+)['"]?)");
    return FirstCapture(R, Tag);
}

float THTMLParser::ParseWidthAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(width\s*=\s*["']?([^"'\s>]+))");
    QString V = FirstCapture(R, Tag);
    // "120px" becomes "120" and reads as 120. A value with another unit, such as "50%", is not a
    // number as a whole and ends as 0.
    if (const qsizetype Px = V.indexOf(u"px", 0, Qt::CaseInsensitive); Px >= 0)
        V.remove(Px, 2);
    return ToFiniteFloat(V);
}

float THTMLParser::ParseHeightAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(height\s*=\s*["']?([^"'\s>]+))");
    QString V = FirstCapture(R, Tag);
    if (const qsizetype Px = V.indexOf(u"px", 0, Qt::CaseInsensitive); Px >= 0)
        V.remove(Px, 2);
    return ToFiniteFloat(V);
}

namespace {
QString AlignValue(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(align\s*=\s*["']?([^"'\s>]+))");
    return FirstCapture(R, Tag).toLower();
}
} // namespace

TImageAlignment THTMLParser::ParseImageAlignment(const QString& Tag)
{
    const QString V = AlignValue(Tag);
    if (V == u"top")
        return TImageAlignment::iaTop;
    if (V == u"bottom")
        return TImageAlignment::iaBottom;
    if (V == u"left")
        return TImageAlignment::iaLeft;
    if (V == u"right")
        return TImageAlignment::iaRight;
    if (V == u"center")
        return TImageAlignment::iaCenter;
    // Also the result for a missing align attribute.
    return TImageAlignment::iaMiddle;
}

// Missing or unknown values give left, so a "<p>" without align inside "<center>" sets its text to
// the left until its style is popped.
TTextHorizontalAlignment THTMLParser::ParseParagraphAlignment(const QString& Tag)
{
    const QString V = AlignValue(Tag);
    if (V == u"center")
        return TTextHorizontalAlignment::haCenter;
    if (V == u"right")
        return TTextHorizontalAlignment::haRight;
    return TTextHorizontalAlignment::haLeft;
}

QString THTMLParser::ParseSrcAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(src\s*=\s*["']?([^"'\s>]+))");
    return FirstCapture(R, Tag);
}

QString THTMLParser::ParseClearAttribute(const QString& Tag)
{
    static const QRegularExpression R = Pattern(R"(clear\s*=\s*["']?([^"'\s>]+)["']?)");
    const QString V = FirstCapture(R, Tag).trimmed().toLower();
    // Any other value, "all" included, counts as no clear at all.
    return V == u"left" || V == u"right" || V == u"both" ? V : QString();
}

// AttributeName must be one of the lower-case names tested below; another name yields an empty
// string, the same as an absent attribute. "border" does not pick up "bordercolor", because its
// pattern wants "=" right after the word, blanks aside.
QString THTMLParser::GetAttributeValue(const QString& Tag, const QString& AttributeName)
{
    // One pattern per attribute name the parser asks for, each compiled once.
    static const QRegularExpression Border = Pattern(R"(border\s*=\s*["']?([^"'\s>]+)["']?)");
    static const QRegularExpression BorderColor = Pattern(R"(bordercolor\s*=\s*["']?([^"'\s>]+)["']?)");
    static const QRegularExpression HeaderBg = Pattern(R"(headerbg\s*=\s*["']?([^"'\s>]+)["']?)");
    static const QRegularExpression HeaderColor = Pattern(R"(headercolor\s*=\s*["']?([^"'\s>]+)["']?)");
    static const QRegularExpression Color = Pattern(R"(color\s*=\s*["']?([^"'\s>]+)["']?)");
    static const QRegularExpression Width = Pattern(R"(width\s*=\s*["']?([^"'\s>]+)["']?)");
    const QRegularExpression* R = nullptr;
    if (AttributeName == u"border")
        R = &Border;
    else if (AttributeName == u"bordercolor")
        R = &BorderColor;
    else if (AttributeName == u"headerbg")
        R = &HeaderBg;
    else if (AttributeName == u"headercolor")
        R = &HeaderColor;
    else if (AttributeName == u"color")
        R = &Color;
    else if (AttributeName == u"width")
        R = &Width;
    return R ? FirstCapture(*R, Tag).trimmed() : QString();
}

// ---------------------------------------------------------------- parser

THTMLParser::THTMLParser(TQuarvelAdvancedHTMLLabel* AOwner)
    : FOwner(AOwner)
{
    FCurrentStyle.ImageAlignment = TImageAlignment::iaMiddle;
}

THTMLParser::~THTMLParser()
{
    // The label is only referred to, not owned, so it is not deleted here.
    FOwner = nullptr;
}

// Runs at the start of each ParseHTML, so that tags left open in one text cannot affect the next.
// It also empties the list that an earlier ParseHTML call returned by reference.
void THTMLParser::Reset()
{
    FSegments.clear();
    FStyleStack.clear();
    FInImageTag = false;
    FImageStyle = THTMLTextStyle();
    FInTable = FInTableRow = FInTableCell = false;
    FCurrentTable.clear();
    FCurrentRow.clear();
    FCurrentCellContent.clear();
    FCurrentCellSegments.clear();
    FCurrentCellIsHeader = false;
    FCurrentCellColor = 0;
    FCurrentCellWidth = 0;
    FTableHasBorder = false;
    FTableBorderColor = FTableHeaderBgColor = FTableHeaderTextColor = 0;

    float Size = DefaultParseFontSize;
    fw::TAlphaColor Color = 0;
    // An owner in the middle of destruction is not asked for its font or colour; the defaults
    // above apply instead.
    if (FOwner && !FOwner->ComponentState().testFlag(fw::csDestroying)) {
        Size = FOwner->GetCurrentFontSize();
        Color = FOwner->TextColorOr(0);
    }
    FCurrentStyle = THTMLTextStyle();
    FCurrentStyle.FontSize = Size;
    FCurrentStyle.Color = Color;
    // Must follow the assignment of the fresh style, which overwrites all fields.
    FCurrentStyle.ImageAlignment = TImageAlignment::iaMiddle;
}

void THTMLParser::PushStyle()
{
    FStyleStack.append(FCurrentStyle);
}

void THTMLParser::PopStyle()
{
    if (FStyleStack.isEmpty())
        return;
    // Restores the whole style saved last, whichever tag saved it. In "<b><i>x</b>y</i>" the
    // "</b>" undoes the italic, so "y" is bold, and "</i>" then returns to the base style. Surplus
    // closing tags stop at the empty stack and change nothing.
    FCurrentStyle = FStyleStack.takeLast();
}

// Walks the text once, gathering plain characters in Pending and the inside of a tag in Tag. The
// returned reference is to the parser's own list, so copy it if it must outlive the parser or the
// next call.
const QList<THTMLTextSegment>& THTMLParser::ParseHTML(const QString& HTMLText)
{
    Reset();
    QString Pending;
    QString Tag;
    bool InTag = false;
    bool Closing = false;
    const qsizetype N = HTMLText.size();
    for (qsizetype I = 0; I < N; ++I) {
        const QChar Ch = HTMLText.at(I);
        // "\r\n" counts as one break because the index steps over the second character. A lone
        // "\r" is not a break and goes on as an ordinary character.
        if (Ch == u'\n' || (Ch == u'\r' && I + 1 < N && HTMLText.at(I + 1) == u'\n')) {
            if (Ch == u'\r')
                ++I;
            HandleLineBreak(Pending, QString(), false);
            Pending.clear();
            continue;
        }
        if (Ch == u'<') {
            // The text before a tag must be added now, while the style it was written under is
            // still current; handling the tag may change it.
            if (!Pending.isEmpty()) {
                // Inside a table, text outside a cell is dropped, and so is a run of blanks before
                // a tag within a cell. This keeps the indentation of the markup out of the result.
                const bool Drop = FInTable && (!FInTableCell || Pending.trimmed().isEmpty());
                if (!Drop)
                    AddText(Pending);
                Pending.clear();
            }
            Tag.clear();
            Closing = false;
            InTag = true;
            continue;
        }
        if (Ch == u'>') {
            if (!InTag)
                continue; // a stray ">" is dropped
            InTag = false;
            const QString Name = Tag.trimmed().toLower();
            // Breaks are handled apart because they must not push a style. The prefix test takes
            // "br/" and "br clear=left" too, and since Closing is not looked at, "</br>" also
            // breaks the line.
            if (Name.startsWith(u"br"))
                HandleLineBreak(QString(), ParseClearAttribute(Tag), true);
            else
                HandleTag(Tag, Closing);
            continue;
        }
        if (InTag) {
            // Only a slash in first place marks a closing tag. Later ones belong to the tag text,
            // as in "br/" or a path in href.
            if (Ch == u'/' && Tag.isEmpty())
                Closing = true;
            else
                Tag += Ch;
            continue;
        }
        Pending += Ch;
    }
    // Text after the last tag has no "<" to flush it. A tag still unfinished at the end adds
    // nothing.
    if (!Pending.isEmpty())
        AddText(Pending);
    return FSegments;
}

// FromTag tells a "<br>" from a line break in the source, which counts for less in tables. Pending
// text is added first so that it lands before the break.
void THTMLParser::HandleLineBreak(const QString& PendingText, const QString& ClearFloats, bool FromTag)
{
    if (FInTableCell) {
        if (!PendingText.isEmpty())
            AddText(PendingText);
        // A source line break before the cell's first text is layout of the markup, not content.
        if (FromTag || !FCurrentCellContent.isEmpty() || !FCurrentCellSegments.isEmpty()) {
            FCurrentCellContent += QStringLiteral("<br>");
            THTMLTextSegmentBase Break;
            // The break is kept both as a mark in the plain content and as a segment, matching the
            // two forms a cell collects.
            Break.IsLineBreak = true;
            FCurrentCellSegments.append(Break);
        }
        return;
    }
    if (FInTable && !FromTag)
        return; // text between rows and cells is not shown
    if (!PendingText.isEmpty())
        AddText(PendingText);
    // The clear value goes on a copy, so that it applies to this break alone and not to the text
    // after it.
    THTMLTextStyle Style = FCurrentStyle;
    Style.ClearFloats = ClearFloats;
    FSegments.append(THTMLTextSegment(QString(), Style, true));
}

void THTMLParser::AddText(const QString& Text)
{
    // Entities are decoded only after the tags have been split off, so "&lt;b&gt;" shows as "<b>"
    // and never acts as a tag.
    const QString Decoded = DecodeHTMLEntities(Text);
    // The cell test comes first: content in a cell, images included, is collected for CloseCell
    // and stays out of the main list.
    if (FInTableCell) {
        FCurrentCellContent += Decoded;
        if (HasFormatting(FCurrentStyle)) {
            THTMLTextSegmentBase Piece;
            Piece.Text = Decoded;
            Piece.Style = FCurrentStyle;
            if (FInImageTag)
                Piece.Style.ImageName = Decoded;
            FCurrentCellSegments.append(Piece);
        }
        return;
    }
    if (FInImageTag) {
        // Uses the style saved when the image tag opened, so tags inside the image's text do not
        // alter its size or alignment. The text becomes the image name and the segment itself has
        // none.
        THTMLTextStyle Style = FImageStyle;
        Style.ImageName = Decoded;
        FSegments.append(THTMLTextSegment(QString(), Style, false));
        return;
    }
    FSegments.append(THTMLTextSegment(Decoded, FCurrentStyle, false));
}

void THTMLParser::HandleTag(const QString& TagText, bool IsClosing)
{
    // Name is the whole tag text in lower case, attributes included. The original TagText is
    // passed along as well, because href and src values must keep their case.
    const QString Name = TagText.trimmed().toLower();
    if (IsClosing)
        HandleClosingTag(Name);
    else
        HandleOpeningTag(TagText, Name);
}

void THTMLParser::HandleOpeningTag(const QString& Tag, const QString& Name)
{
    using H = TTextHorizontalAlignment;
    PushStyle(); // every opening tag pushes, known or not
    THTMLTextStyle& S = FCurrentStyle;
    // Full comparison is needed for the short names: a prefix test for "b" or "i" would also take
    // "bgcolor" and "image". It also means these tags match only when written without attributes.
    if (Name == u"b" || Name == u"strong")
        S.IsBold = true;
    else if (Name == u"i" || Name == u"em")
        S.IsItalic = true;
    else if (Name == u"u")
        S.IsUnderline = true;
    else if (Name == u"s" || Name == u"strike")
        S.IsStrikeOut = true;
    else if (Name == u"li")
        S.IsBulletPoint = true;
    else if (Name == u"center")
        S.HorizontalAlignment = H::haCenter;
    else if (Name == u"left")
        S.HorizontalAlignment = H::haLeft;
    else if (Name == u"right")
        S.HorizontalAlignment = H::haRight;
    else if (Name.startsWith(u'p') || Name.startsWith(u"div") || Name.startsWith(u"align"))
        S.HorizontalAlignment = ParseParagraphAlignment(Tag);
    else if (Name.startsWith(u'a')) {
        // The test for "align" must stay ahead of this branch, as that name starts with "a" too
        // and would otherwise become a link.
        S.IsLink = true;
        S.LinkHref = ParseHrefAttribute(Tag);
        S.IsUnderline = true;
        // A colour already in force, from the label or an outer tag, is kept for the link.
        if (S.Color == 0)
            S.Color = LinkBlue;
    } else if (Name.startsWith(u"font")) {
        // Each of the three readers gives 0 for an absent or unreadable value, and the surrounding
        // style then stays in force.
        if (const float Size = ParseSizeAttribute(Tag); Size > 0)
            S.FontSize = Size;
        if (const fw::TAlphaColor C = ParseColorAttribute(Tag); C != 0)
            S.Color = C;
        if (const fw::TAlphaColor C = ParseBgColorAttribute(Tag); C != 0)
            S.BackgroundColor = C;
    } else if (Name.startsWith(u"bgcolor")) {
        const fw::TAlphaColor C = ParseBgColorAttribute(Tag);
        // Without a readable colour the tag still highlights, in yellow.
        S.BackgroundColor = C != 0 ? C : DefaultHighlight;
    } else if (Name.startsWith(u"image") || Name.startsWith(u"img"))
        OpenImage(Tag);
    else if (Name.startsWith(u"table"))
        OpenTable(Tag);
    else if (Name == u"tr") {
        if (FInTable) {
            FInTableRow = true;
            FCurrentRow.clear();
        }
    } else if (Name.startsWith(u"td") || Name.startsWith(u"th")) {
        // A cell needs an open row. This also lets "<thead>" before the first row, which matches
        // the "th" prefix, pass without opening a cell.
        if (FInTableRow)
            OpenCell(Tag, Name.startsWith(u"th"));
    }
}

void THTMLParser::HandleClosingTag(const QString& Name)
{
    static const QStringList Popping = { QStringLiteral("b"), QStringLiteral("strong"), QStringLiteral("i"),
        QStringLiteral("em"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("strike"),
        QStringLiteral("font"), QStringLiteral("li"), QStringLiteral("center"), QStringLiteral("left"),
        QStringLiteral("right"), QStringLiteral("bgcolor"), QStringLiteral("a"), QStringLiteral("p"),
        QStringLiteral("div"), QStringLiteral("align") };
    if (Popping.contains(Name)) {
        PopStyle();
    } else if (Name == u"image" || Name == u"img") {
        FInImageTag = false;
        PopStyle();
    } else if (Name == u"table") {
        // CloseTable copies the current style into the table's segment, so it must run before the
        // pop.
        CloseTable();
        PopStyle();
    } else if (Name == u"tr") {
        CloseRow();
    } else if (Name == u"td" || Name == u"th") {
        CloseCell();
    }
}

// Leaves the alignment alone and clears just what marks a style as an image.
void THTMLParser::ResetImageState()
{
    FCurrentStyle.IsImage = false;
    FCurrentStyle.ImageName.clear();
    FCurrentStyle.ImageWidth = 0;
    FCurrentStyle.ImageHeight = 0;
}

void THTMLParser::OpenImage(const QString& Tag)
{
    FCurrentStyle.IsImage = true;
    FCurrentStyle.ImageWidth = ParseWidthAttribute(Tag);
    FCurrentStyle.ImageHeight = ParseHeightAttribute(Tag);
    FCurrentStyle.ImageAlignment = ParseImageAlignment(Tag);
    const QString Src = ParseSrcAttribute(Tag);
    if (!Src.isEmpty()) {
        FCurrentStyle.ImageName = Src;
        // The empty text sends the image down the same route as ordinary text. In a cell, IsImage
        // makes HasFormatting true, so the piece is recorded there despite having no text.
        AddText(QString());
        // An image with src is complete at its opening tag, so text after it must not be taken for
        // an image while waiting for a closing tag.
        ResetImageState();
        return;
    }
    // Without src, the text up to the closing tag names the image.
    FImageStyle = FCurrentStyle;
    FInImageTag = true;
}

void THTMLParser::OpenTable(const QString& Tag)
{
    // The state holds one table at a time. Opening another before "</table>" discards the rows
    // gathered so far.
    FInTable = true;
    const QString Border = GetAttributeValue(Tag, QStringLiteral("border"));
    // Any value except "0" turns the border on; the number itself is not kept as a thickness.
    FTableHasBorder = !Border.isEmpty() && Border != u"0";
    FTableBorderColor = ParseColor(GetAttributeValue(Tag, QStringLiteral("bordercolor")));
    FTableHeaderBgColor = ParseColor(GetAttributeValue(Tag, QStringLiteral("headerbg")));
    FTableHeaderTextColor = ParseColor(GetAttributeValue(Tag, QStringLiteral("headercolor")));
    FCurrentTable.clear();
}

void THTMLParser::OpenCell(const QString& Tag, bool IsHeader)
{
    FInTableCell = true;
    FCurrentCellIsHeader = IsHeader;
    FCurrentCellContent.clear();
    FCurrentCellSegments.clear();
    // The style may still be marked as an image by a tag opened earlier without src; the cell's
    // text must not inherit that.
    ResetImageState();
    FCurrentCellColor = ParseColor(GetAttributeValue(Tag, QStringLiteral("color")));
    // Expects a bare number: "80" gives 80, while "80px" gives 0, the same as no width.
    FCurrentCellWidth = ToFiniteFloat(GetAttributeValue(Tag, QStringLiteral("width")));
}

void THTMLParser::CloseCell()
{
    if (!FInTableCell)
        return;
    // A cell without segments is stored as trimmed plain text. One with segments keeps their text
    // untrimmed, and its Content is rebuilt from them by the constructor.
    if (FCurrentCellSegments.isEmpty()) {
        QString Content = FCurrentCellContent;
        Content.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
        FCurrentRow.append(TTableCell(Content.trimmed(), FCurrentCellIsHeader, 1, TTableCellAlign::tcaLeft,
            FCurrentCellColor, FCurrentCellWidth));
    } else {
        FCurrentRow.append(TTableCell(FCurrentCellSegments, FCurrentCellIsHeader, 1, TTableCellAlign::tcaLeft,
            FCurrentCellColor, FCurrentCellWidth));
        FCurrentCellSegments.clear();
    }
    FCurrentCellContent.clear();
    FInTableCell = false;
}

void THTMLParser::CloseRow()
{
    if (!FInTableRow)
        return;
    // A row without cells is added as well, as an empty row.
    FCurrentTable.append(TTableRow(FCurrentRow));
    FCurrentRow.clear();
    FInTableRow = false;
}

// Turns the collected rows into a single segment with empty text, whose style carries the table
// data. Without an open table a stray "</table>" adds nothing here.
void THTMLParser::CloseTable()
{
    if (!FInTable)
        return;
    // Works on a copy, so the table mark and its data do not stick to the text that follows.
    THTMLTextStyle Style = FCurrentStyle;
    Style.IsTable = true;
    Style.TableData = TTableData(FCurrentTable, FTableHasBorder, TableCellPadding, TableCellSpacing, FTableBorderColor,
        FTableHeaderBgColor, FTableHeaderTextColor);
    FSegments.append(THTMLTextSegment(QString(), Style, false));
    FCurrentTable.clear();
    FInTable = false;
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedHTMLLabel.Parser.cpp"
