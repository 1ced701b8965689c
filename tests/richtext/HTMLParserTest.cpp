// The HTML subset reader: segments, tags and their quirks, entities, colours, attributes, images,
// tables, and markup written to break it.

#include "richtext/Quarvel.AdvancedHTMLLabel.Parser.h"

#include "framework/Clock.h"

#include <gtest/gtest.h>

#include "tests/CpuStopwatch.h"

using namespace Quarvel;

namespace {

struct THTMLParserTest : ::testing::Test {
    THTMLParser Parser { nullptr };

    QList<THTMLTextSegment> Parse(const QString& Markup) { return Parser.ParseHTML(Markup); }

    // A compact picture of the segments: texts, "|" for a line break, "[table]" and "[img:name]".
    QString Outline(const QString& Markup)
    {
        QStringList Parts;
        for (const THTMLTextSegment& S : Parse(Markup)) {
            if (S.IsLineBreak)
                Parts << QStringLiteral("|");
            else if (S.Style.IsTable)
                Parts << QStringLiteral("[table]");
            else if (S.Style.IsImage)
                Parts << QStringLiteral("[img:%1]").arg(S.Style.ImageName);
            else
                Parts << S.Text;
        }
        return Parts.join(u',');
    }
};

} // namespace

TEST_F(THTMLParserTest, SplitsTextAtTagsAndLineBreaks)
{
    const struct {
        const char* Markup;
        const char* Outline;
    } Cases[] = {
        { "a<b>b</b>c", "a,b,c" }, { "one\r\ntwo", "one,|,two" }, // CR LF is one break
        { "one\n\ntwo", "one,|,|,two" }, // every source break counts
        { "x\ry", "x\ry" }, // a lone CR is text
        { "<br>", "|" }, { "<br/>", "|" }, { "<BR>", "|" }, { "</br>", "|" }, { "a>b", "ab" }, // a stray ">" is dropped
        { "a<b", "a" }, // a tag cut off by the end is discarded
        { "  x\t ", "  x\t " }, // whitespace is never collapsed
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Outline(QString::fromUtf8(C.Markup)), QString::fromUtf8(C.Outline)) << C.Markup;
}

TEST_F(THTMLParserTest, StylesFollowTheTags)
{
    const QList<THTMLTextSegment> S = Parse(QStringLiteral("a<b>b</b>c<i>i</i><u>u</u><s>s</s><strike>k</strike>"
                                                           "<strong>g</strong><em>e</em>"));
    ASSERT_EQ(S.size(), 9);
    EXPECT_FALSE(S[0].Style.IsBold);
    EXPECT_TRUE(S[1].Style.IsBold);
    EXPECT_FALSE(S[2].Style.IsBold);
    EXPECT_TRUE(S[3].Style.IsItalic);
    EXPECT_TRUE(S[4].Style.IsUnderline);
    EXPECT_TRUE(S[5].Style.IsStrikeOut);
    EXPECT_TRUE(S[6].Style.IsStrikeOut);
    EXPECT_TRUE(S[7].Style.IsBold);
    EXPECT_TRUE(S[8].Style.IsItalic);
    // Without an owner the base size is 12 and the colour unset.
    EXPECT_EQ(S[0].Style.FontSize, 12);
    EXPECT_EQ(S[0].Style.Color, 0u);
    EXPECT_EQ(S[0].Style.ImageAlignment, TImageAlignment::iaMiddle);
}

TEST_F(THTMLParserTest, TagQuirksStayAsTextsRelyOnThem)
{
    // An unknown element's push is popped by the next known closing tag: w stays bold.
    const QList<THTMLTextSegment> Span = Parse(QStringLiteral("<b>x<span>y</span>z</b>w"));
    ASSERT_EQ(Span.size(), 4);
    EXPECT_TRUE(Span[3].Style.IsBold);
    // Exact tags written with attributes match nothing.
    EXPECT_FALSE(Parse(QStringLiteral("<li class=\"x\">a")).first().Style.IsBulletPoint);
    EXPECT_TRUE(Parse(QStringLiteral("<li>a")).first().Style.IsBulletPoint);
    // Prefix tags: anything beginning with "p" is a paragraph, with "a" a link.
    EXPECT_EQ(Parse(QStringLiteral("<pre align=right>x")).first().Style.HorizontalAlignment,
        TTextHorizontalAlignment::haRight);
    EXPECT_TRUE(Parse(QStringLiteral("<abbr>x")).first().Style.IsLink);
    EXPECT_EQ(Parse(QStringLiteral("<center>x")).first().Style.HorizontalAlignment, TTextHorizontalAlignment::haCenter);
    EXPECT_EQ(Parse(QStringLiteral("<div align=\"center\">x")).first().Style.HorizontalAlignment,
        TTextHorizontalAlignment::haCenter);
    // Closing tags without an opening one pop nothing.
    EXPECT_EQ(Outline(QStringLiteral("</b></i></table>x")), QStringLiteral("x"));
}

TEST_F(THTMLParserTest, LinksAndFonts)
{
    const THTMLTextSegment Link = Parse(QStringLiteral("<a href=\"x\">go</a>")).first();
    EXPECT_EQ(Link.Text, QStringLiteral("go"));
    EXPECT_TRUE(Link.Style.IsLink);
    EXPECT_EQ(Link.Style.LinkHref, QStringLiteral("x"));
    EXPECT_TRUE(Link.Style.IsUnderline);
    EXPECT_EQ(Link.Style.Color, 0xFF0000FFu);
    EXPECT_EQ(
        Parse(QStringLiteral("<font color=\"red\"><a href=\"x\">go</a></font>")).first().Style.Color, 0xFFFF0000u);
    // Values stop at a space.
    EXPECT_EQ(Parse(QStringLiteral("<a href=\"a b\">go</a>")).first().Style.LinkHref, QStringLiteral("a"));

    const THTMLTextSegment Font = Parse(QStringLiteral("<font size=18 color=#0f0>f")).first();
    EXPECT_EQ(Font.Style.FontSize, 18);
    EXPECT_EQ(Font.Style.Color, 0xFF00FF00u);
    EXPECT_EQ(Parse(QStringLiteral("<font color=#abcd>f")).first().Style.Color, 0u);
    EXPECT_EQ(Parse(QStringLiteral("<font bgcolor=yellow>f")).first().Style.BackgroundColor, 0xFFFFFF00u);
    EXPECT_EQ(Parse(QStringLiteral("<bgcolor>f")).first().Style.BackgroundColor, 0xFFFFFF00u);
    EXPECT_EQ(Parse(QStringLiteral("<bgcolor=red>f")).first().Style.BackgroundColor, 0xFFFF0000u);
}

TEST_F(THTMLParserTest, DecodesEntities)
{
    const struct {
        const char16_t* In;
        const char16_t* Out;
    } Cases[] = {
        { u"&amp;&lt;&#65;&#x42;&bogus;&", u"&<AB&bogus;&" },
        { u"&#xD800;", u"&#xD800;" }, // a surrogate is no character
        { u"&AMP;", u"&AMP;" }, // names are case-sensitive
        { u"&#x1F600;", u"\U0001F600" }, // above U+FFFF: a surrogate pair
        { u"&#1114112;", u"&#1114112;" }, // past U+10FFFF
        { u"&#x;", u"&#x;" }, // no digits
        { u"&hellip;&euro;&nbsp;", u"\u2026\u20AC\u00A0" },
        { u"&123456789;", u"&123456789;" }, // nine characters: in reach, unknown
        { u"&#000000065;", u"&#000000065;" }, // ten characters: ";" out of reach
        { u"&#00000065;x", u"Ax" }, // nine characters: in reach
        { u"&;", u"&;" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(THTMLParser::DecodeHTMLEntities(QString::fromUtf16(C.In)), QString::fromUtf16(C.Out))
            << QString::fromUtf16(C.In).toStdString();
}

TEST_F(THTMLParserTest, ReadsColours)
{
    const struct {
        const char* In;
        fw::TAlphaColor Out;
    } Cases[] = {
        { "#f80", 0xFFFF8800 },
        { "#FF8800", 0xFFFF8800 },
        { " Teal ", 0xFF008080 },
        { "lightgrey", 0xFFD3D3D3 },
        { "#abcd", 0 },
        { "#ggg", 0 },
        { "#", 0 },
        { "nocolour", 0 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(THTMLParser::ParseColor(QString::fromUtf8(C.In)), C.Out) << C.In;
}

TEST_F(THTMLParserTest, ReadsAttributesAnywhereInTheTag)
{
    EXPECT_EQ(THTMLParser::ParseWidthAttribute(QStringLiteral("img width=\"16px\"")), 16);
    EXPECT_EQ(THTMLParser::ParseWidthAttribute(QStringLiteral("img width=abc")), 0);
    EXPECT_EQ(THTMLParser::ParseWidthAttribute(QStringLiteral("img width=inf")), 0);
    EXPECT_EQ(THTMLParser::ParseSizeAttribute(QStringLiteral("font size='9.5'")), 9.5f);
    EXPECT_EQ(THTMLParser::ParseSizeAttribute(QStringLiteral("font size=") + QString(400, u'9')), 0);
    // "color" matches inside "bgcolor": the first occurrence wins.
    EXPECT_EQ(THTMLParser::ParseColorAttribute(QStringLiteral("font bgcolor=red color=blue")), 0xFFFF0000u);
    EXPECT_EQ(THTMLParser::ParseClearAttribute(QStringLiteral("br clear=\"both\"")), QStringLiteral("both"));
    EXPECT_EQ(THTMLParser::ParseClearAttribute(QStringLiteral("br clear=\"middle\"")), QString());
    EXPECT_EQ(THTMLParser::ParseImageAlignment(QStringLiteral("img ALIGN=Right")), TImageAlignment::iaRight);
    EXPECT_EQ(THTMLParser::ParseImageAlignment(QStringLiteral("img align=sideways")), TImageAlignment::iaMiddle);

    const THTMLTextSegment Br = Parse(QStringLiteral("<br clear=\"both\">")).first();
    EXPECT_TRUE(Br.IsLineBreak);
    EXPECT_EQ(Br.Style.ClearFloats, QStringLiteral("both"));
}

TEST_F(THTMLParserTest, ImagesByNameOrByText)
{
    const QList<THTMLTextSegment> S
        = Parse(QStringLiteral("<img src=\"star\" width=\"16px\" height=\"16\" align=\"right\">after"));
    ASSERT_EQ(S.size(), 2);
    EXPECT_TRUE(S[0].Style.IsImage);
    EXPECT_EQ(S[0].Style.ImageName, QStringLiteral("star"));
    EXPECT_TRUE(S[0].Text.isEmpty());
    EXPECT_EQ(S[0].Style.ImageWidth, 16);
    EXPECT_EQ(S[0].Style.ImageHeight, 16);
    EXPECT_EQ(S[0].Style.ImageAlignment, TImageAlignment::iaRight);
    EXPECT_FALSE(S[1].Style.IsImage);

    EXPECT_EQ(Outline(QStringLiteral("<img width=10>heart</img>x")), QStringLiteral("[img:heart],x"));
}

TEST_F(THTMLParserTest, ReadsTables)
{
    const QList<THTMLTextSegment> S = Parse(QStringLiteral("<table border=1><tr><td>a</td><th>b</th></tr></table>"));
    ASSERT_EQ(S.size(), 1);
    ASSERT_TRUE(S[0].Style.IsTable);
    const TTableData& T = S[0].Style.TableData;
    ASSERT_EQ(T.Rows.size(), 1);
    ASSERT_EQ(T.Rows[0].Cells.size(), 2);
    EXPECT_FALSE(T.Rows[0].Cells[0].IsHeader);
    EXPECT_TRUE(T.Rows[0].Cells[1].IsHeader);
    EXPECT_EQ(T.Rows[0].Cells[1].Content, QStringLiteral("b"));
    EXPECT_TRUE(T.HasBorder);
    EXPECT_EQ(T.CellPadding, 4);
    EXPECT_EQ(T.CellSpacing, 2);
    EXPECT_EQ(T.BorderColor, 0xFF808080u);
    EXPECT_EQ(T.HeaderBgColor, 0xFFF0F0F0u);

    EXPECT_FALSE(Parse(QStringLiteral("<table border=0><tr><td>a</td></tr></table>"))[0].Style.TableData.HasBorder);
    // Text between table tags outside cells is not shown.
    EXPECT_EQ(Outline(QStringLiteral("<table>lost<tr>gone<td>a</td></tr></table>")), QStringLiteral("[table]"));
    // A row written with attributes starts no row, so its cells are ignored.
    EXPECT_TRUE(
        Parse(QStringLiteral("<table><tr class=\"x\"><td>a</td></tr></table>"))[0].Style.TableData.Rows.isEmpty());
    // Widths and colours of cells.
    const TTableCell Cell = Parse(QStringLiteral("<table><tr><td width=40 color=red>a</td></tr></table>"))[0]
                                .Style.TableData.Rows[0]
                                .Cells[0];
    EXPECT_EQ(Cell.Width, 40);
    EXPECT_EQ(Cell.TextColor, 0xFFFF0000u);
}

TEST_F(THTMLParserTest, LineBreaksInsideCells)
{
    // Every text of a cell carries the base size, so cells are styled: a <br> becomes a break piece.
    const TTableCell Tagged
        = Parse(QStringLiteral("<table><tr><td><br>a<br>b</td></tr></table>"))[0].Style.TableData.Rows[0].Cells[0];
    ASSERT_EQ(Tagged.Segments.size(), 4);
    EXPECT_TRUE(Tagged.Segments[0].IsLineBreak);
    EXPECT_EQ(Tagged.Segments[1].Text, QStringLiteral("a"));
    EXPECT_TRUE(Tagged.Segments[2].IsLineBreak);
    // A source line break counts only once the cell has content.
    const TTableCell Source
        = Parse(QStringLiteral("<table><tr><td>\na\nb</td></tr></table>"))[0].Style.TableData.Rows[0].Cells[0];
    ASSERT_EQ(Source.Segments.size(), 3);
    EXPECT_EQ(Source.Segments[0].Text, QStringLiteral("a"));
    EXPECT_TRUE(Source.Segments[1].IsLineBreak);
    EXPECT_EQ(Source.Content, QStringLiteral("ab"));
}

TEST_F(THTMLParserTest, ResultsDoNotDependOnEarlierInput)
{
    Parse(QStringLiteral("<b><table><tr><td>open"));
    const QList<THTMLTextSegment> S = Parse(QStringLiteral("plain"));
    ASSERT_EQ(S.size(), 1);
    EXPECT_FALSE(S[0].Style.IsBold);
    EXPECT_EQ(S[0].Text, QStringLiteral("plain"));
}

TEST_F(THTMLParserTest, HostileMarkupFinishesQuickly)
{
    // Unclosed tags, deep nesting, huge attribute values, broken entities and tables.
    const QString Cases[] = {
        QStringLiteral("<b>").repeated(20000) + QStringLiteral("x"),
        QStringLiteral("<font color=\"") + QString(200000, u'a') + QStringLiteral("\">x"),
        QStringLiteral("<img src=") + QString(200000, u's'),
        QStringLiteral("<table><tr>") + QStringLiteral("<td>").repeated(5000) + QStringLiteral("</table>"),
        QStringLiteral("&#").repeated(50000),
        QStringLiteral("size").repeated(20000) + QStringLiteral("<font ") + QStringLiteral("size ").repeated(20000),
        QString(100000, u'<'),
        QString(100000, QChar(0xD800)),
    };
    for (const QString& Markup : Cases) {
        TCpuStopwatch Timer;
        Timer.start();
        Parse(Markup);
        EXPECT_LT(Timer.elapsed(), 3000) << Markup.left(20).toStdString();
    }
}
