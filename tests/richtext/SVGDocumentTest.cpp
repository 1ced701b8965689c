// The SVG document's readers: value syntax, the XML reader, the view box, style sheets, the style
// cascade and colours, transforms, shapes and path data.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/Bitmap.h"
#include "framework/BitmapDecoders.h"
#include "framework/PathData.h"

#include "SVGTestSupport.h"
#include "tests/TempFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>

using namespace Quarvel;
using namespace Quarvel::SVG;
using fw::TAlphaColor;
using fw::TPointF;
using fw::TRectF;

// ---------------------------------------------------------------- values

TEST(SVGValuesTest, NumberSyntax)
{
    // Each row pairs a source text with the numbers that must come out of it. In "1.5.5" the first
    // number ends at the second dot, which gives 1.5 and then 0.5 with no separator between them.
    const struct {
        const char* Text;
        QList<float> Numbers;
    } Cases[] = {
        { "1.5.5", { 1.5f, 0.5f } }, // a second "." starts the next number
        { "-.5e-1", { -0.05f } }, // sign, no integer part, negative exponent
        { "10e", { 10 } }, // an "e" without digits is not an exponent
        { "10e+", { 10 } }, // nor with only a sign
        { "1e2,+3 ,4", { 100, 3, 4 } }, // commas and spaces separate
        { "5px 6", { 5 } }, // a unit ends the list
        { "-", {} }, // a sign alone is no number
        { "0e999999", { 0 } }, // zero stays zero whatever the exponent
        { "1e-99999999999", { 0 } }, // a vanishing value is zero
        { "3.40282e38 1", { 3.40282e38f, 1 } },
    };
    for (const auto& C : Cases) {
        const QList<float> Got = ParseNumberList(QString::fromLatin1(C.Text));
        // The sizes are asserted first, because the loop below indexes both lists and would read
        // past the shorter one.
        ASSERT_EQ(Got.size(), C.Numbers.size()) << C.Text;
        for (qsizetype I = 0; I < Got.size(); ++I)
            EXPECT_FLOAT_EQ(Got[I], C.Numbers[I]) << C.Text;
    }
}

TEST(SVGValuesTest, NumberLeavesPositionAfterIt)
{
    // The leading space is index 0 and the digits are 1 and 2, so a successful read must leave Pos
    // at 3. Callers can then carry on from there without skipping or rereading a character.
    qsizetype Pos = 0;
    float V = 0;
    const QString Text = QStringLiteral(" 10e");
    ASSERT_TRUE(ParseNumber(Text, Pos, V));
    EXPECT_EQ(Pos, 3); // the "e" stays unread

    // Separators are consumed even when no number follows: the comma and the space of ", x" are
    // indices 0 and 1, so Pos ends at 2, on the "x".
    Pos = 0;
    EXPECT_FALSE(ParseNumber(QStringLiteral(", x"), Pos, V));
    EXPECT_EQ(Pos, 2); // just after the skipped separators
}

// Fault: huge exponents became infinite or NaN and reached integer conversions. A value beyond
// float range now counts as no number, and an exponent of any length is read in bounded time.
TEST(SVGValuesTest, HugeExponentIsNoNumber)
{
    qsizetype Pos = 0;
    // The value 7 is a marker. A failed read must leave V alone, so callers can keep a default in
    // it.
    float V = 7;
    EXPECT_FALSE(ParseNumber(QStringLiteral("1e39"), Pos, V));
    EXPECT_EQ(V, 7);
    // This exponent is too long for any built-in integer type, so the case also covers the reading
    // of the exponent itself and not only the size of the result.
    EXPECT_TRUE(ParseNumberList(QStringLiteral("-1e99999999999999999999999")).isEmpty());
    EXPECT_TRUE(ParseNumberList(QString(5000, u'9')).isEmpty()); // a mantissa past float range
    // 1e38 alone fits a float, but an inch is 96 units and 9.6e39 does not fit, so the range has
    // to be checked after the unit is applied. The result is then the default, 5.
    EXPECT_EQ(ParseLength(QStringLiteral("1e38in"), 0, 5), 5); // overflow through a unit
}

TEST(SVGValuesTest, LengthsAndFractions)
{
    // Absolute units follow 96 units to the inch: 3pt is 3 * 96 / 72 = 4 and 25.4mm is one inch.
    // Relative ones use a fixed font size of 16, so 2em is 32 and 2ex is half that. Reference
    // matters for percentages, as in 50% of 200. An unknown unit leaves the plain number.
    const struct {
        const char* Text;
        float Reference, Expected;
    } Lengths[] = {
        { "10", 0, 10 },
        { "10px", 0, 10 },
        { "50%", 200, 100 },
        { "3pt", 0, 4 },
        { "1pc", 0, 16 },
        { "25.4mm", 0, 96 },
        { "2.54cm", 0, 96 },
        { "1in", 0, 96 },
        { "2em", 0, 32 },
        { "1rem", 0, 16 },
        { "2ex", 0, 16 },
        { "4 furlongs", 0, 4 },
        { " 7 PX ", 0, 7 },
        { "abc", 0, -1 },
    };
    // The default is -1, a value none of the readable rows expects, so a failed read cannot pass
    // for a result of 0. The tolerance absorbs float rounding in the unit factors.
    for (const auto& C : Lengths)
        EXPECT_NEAR(ParseLength(QString::fromLatin1(C.Text), C.Reference, -1), C.Expected, 1e-4) << C.Text;

    // Fractions are clamped to the range 0 to 1. The defaults for "1.5" and "-2" are the opposite
    // ends of that range, so a clamped result can be told from a fallback to the default.
    EXPECT_FLOAT_EQ(ParseFraction(QStringLiteral("50%"), 1), 0.5f);
    EXPECT_FLOAT_EQ(ParseFraction(QStringLiteral("1.5"), 0), 1);
    EXPECT_FLOAT_EQ(ParseFraction(QStringLiteral("-2"), 1), 0);
    EXPECT_FLOAT_EQ(ParseFraction(QStringLiteral("x"), 0.25f), 0.25f);
}

TEST(SVGValuesTest, AspectRatioAndUrls)
{
    // X and Y hold -1 for min, 0 for mid and 1 for max, while "none" sets both to 2. An alignment
    // word that is not understood falls back to the centre, yet the "slice" after it still counts.
    const struct {
        const char* Text;
        int32_t X, Y;
        bool Slice;
    } Cases[] = {
        { "xMaxYMin slice", 1, -1, true }, { "xMidYMax", 0, 1, false }, { "none", 2, 2, false }, { "", 0, 0, false },
        { "  XMINYMIN   meet", -1, -1, false }, { "xMinYMinx slice", 0, 0, true }, // not eight characters: centred
    };
    for (const auto& C : Cases) {
        // Starting at 9, which is no alignment value, shows that both outputs are written even for
        // an empty text.
        int32_t X = 9, Y = 9;
        bool Slice = false;
        ParseAspectRatio(QString::fromLatin1(C.Text), X, Y, Slice);
        EXPECT_EQ(X, C.X) << C.Text;
        EXPECT_EQ(Y, C.Y) << C.Text;
        EXPECT_EQ(Slice, C.Slice) << C.Text;
    }
    // The id starts after the "#" and ends at the closing parenthesis, a quote or a space, so what
    // follows the reference is ignored and "#a b" yields "a". A text without "#", such as a file
    // name, has no id.
    EXPECT_EQ(ExtractUrlId(QStringLiteral("url(#grad1) red")), QStringLiteral("grad1"));
    EXPECT_EQ(ExtractUrlId(QStringLiteral("url('#a b')")), QStringLiteral("a"));
    EXPECT_EQ(ExtractUrlId(QStringLiteral("#icon")), QStringLiteral("icon"));
    EXPECT_EQ(ExtractUrlId(QStringLiteral("icon.svg")), QString());
}

// ---------------------------------------------------------------- reader

TEST(SVGReaderTest, ViewBoxAndSize)
{
    // A missing size is taken from the view box, and a missing or unusable view box is built from
    // the size, with 100 for a side that nothing gives. Rectangles are written as left, top,
    // right, bottom, so the box "5,5,10,20" becomes 5, 5, 15, 25. A width that overflows, like
    // 1e38in, counts as missing and the view box width is used.
    const struct {
        const char* Root;
        float W, H;
        TRectF ViewBox;
    } Cases[] = {
        { R"(<svg viewBox="0 0 24 24">)", 24, 24, { 0, 0, 24, 24 } },
        { R"(<svg width="200" height="100">)", 200, 100, { 0, 0, 200, 100 } },
        { R"(<svg>)", 100, 100, { 0, 0, 100, 100 } },
        { R"(<svg viewBox="0 0 0 10" width="30">)", 30, 100, { 0, 0, 30, 100 } }, // unusable box
        { R"(<svg width="50%" viewBox="0 0 10 20">)", 10, 20, { 0, 0, 10, 20 } }, // percentage ignored
        { R"(<svg width="1in" height="1in">)", 96, 96, { 0, 0, 96, 96 } },
        { R"(<svg viewBox="5,5,10,20">)", 10, 20, { 5, 5, 15, 25 } }, // commas
        { R"(<svg height="40" viewBox="0 0 10 20">)", 20, 40, { 0, 0, 10, 20 } },
        { R"(<svg viewBox="0 0 1e38 1e38" width="1e38in">)", 1e38f, 1e38f, { 0, 0, 1e38f, 1e38f } },
    };
    for (const auto& C : Cases) {
        TQuarvelSVGDocument Doc;
        Doc.LoadFromText(QString::fromLatin1(C.Root) + QStringLiteral("</svg>"));
        EXPECT_FALSE(Doc.IsEmpty()) << C.Root;
        EXPECT_FLOAT_EQ(Doc.Width(), C.W) << C.Root;
        EXPECT_FLOAT_EQ(Doc.Height(), C.H) << C.Root;
        EXPECT_EQ(Doc.ViewBox(), C.ViewBox) << C.Root;
    }
}

TEST(SVGReaderTest, FitSizeAndEmptyDocuments)
{
    TQuarvelSVGDocument Doc;
    EXPECT_TRUE(Doc.IsEmpty());
    // An empty document has no proportions to keep, so it fits as a square.
    EXPECT_EQ(Doc.FitSize(48), fw::TSizeF(48, 48));
    Doc.LoadFromText(QStringLiteral(R"(<svg viewBox="0 0 24 24"/>)"));
    EXPECT_EQ(Doc.FitSize(48), fw::TSizeF(48, 48));
    Doc.LoadFromText(QStringLiteral(R"(<svg width="200" height="100"/>)"));
    // The longer side takes the requested size and the other follows in proportion: 200 by 100 at
    // 32 is scaled by 0.16 to 32 by 16.
    EXPECT_EQ(Doc.FitSize(32), fw::TSizeF(32, 16));
    Doc.LoadFromText(QStringLiteral(R"(<svg width="100" height="200"/>)"));
    EXPECT_EQ(Doc.FitSize(32), fw::TSizeF(16, 32));
    // Loading replaces the earlier content even when the new text has no svg root, so the document
    // becomes empty again. The bitmap check below relies on that state.
    Doc.LoadFromText(QStringLiteral("<html><body/></html>"));
    EXPECT_TRUE(Doc.IsEmpty());

    // Callers get a real bitmap with one transparent pixel rather than a null pointer, so they can
    // use the result without a check.
    const auto Bitmap = Doc.CreateBitmap(0, 0, 0);
    EXPECT_EQ(Bitmap->Width(), 1);
    EXPECT_EQ(Bitmap->Height(), 1);
    EXPECT_EQ(SVGTest::Pixel(*Bitmap, 0, 0), 0u);
}

// Fault: a size no image can have gave a 0 by 0 bitmap instead of a transparent one of 1 by 1.
TEST(SVGReaderTest, ImpossibleBitmapSizeGivesOnePixel)
{
    TQuarvelSVGDocument Doc;
    // The rectangle covers the whole view box and is black by default, so a pixel of 0 below
    // proves that nothing was drawn.
    Doc.LoadFromText(QStringLiteral("<svg viewBox='0 0 10 10'><rect width='10' height='10'/></svg>"));
    // The first two sizes have sides that fit in 32 bits but products that do not: 100000 * 100000
    // is 10,000,000,000 pixels. The last has one valid side and one negative side, so each side
    // needs its own check.
    for (const auto& [W, H] : { std::pair(2000000000, 2000000000), std::pair(100000, 100000), std::pair(1, -5) }) {
        const auto Bitmap = Doc.CreateBitmap(W, H, 0);
        EXPECT_EQ(Bitmap->Width(), 1) << W << " x " << H;
        EXPECT_EQ(Bitmap->Height(), 1) << W << " x " << H;
        EXPECT_EQ(SVGTest::Pixel(*Bitmap, 0, 0), 0u);
    }
}

// Fault: the bitmap decoder reported success with CreateBitmap's one transparent pixel for a
// picture whose stated size cannot be allocated, replacing the bitmap's picture with it.
TEST(SVGReaderTest, DecoderRefusesASizeItCannotAllocate)
{
    // Registration comes before the loads, which go through the general bitmap loader and not
    // through the SVG document.
    RegisterSVGBitmapDecoder();
    // The directory is deleted when Dir goes out of scope, so Dir has to live until both files
    // have been read.
    QTemporaryDir Dir;
    // At scale 1 this picture asks for 81 million pixels. Its drawing is trivial, so the size
    // alone is what makes the load fail.
    const QString Huge = WriteTempFile(Dir, QStringLiteral("huge.svg"),
        "<svg width='9000' height='9000' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>");
    const QString Small = WriteTempFile(Dir, QStringLiteral("small.svg"),
        "<svg width='9' height='6' viewBox='0 0 9 6'><rect width='9' height='6' fill='red'/></svg>");
    fw::TBitmap Bitmap(3, 2);
    // Opaque blue in a 3 by 2 bitmap serves as the old picture. Size and pixel are both checked
    // after the refused load, since either could be overwritten separately.
    Bitmap.Clear(0xFF0000FF);
    EXPECT_FALSE(fw::LoadBitmapFromFile(Bitmap, Huge, 1));
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 2);
    EXPECT_EQ(SVGTest::Pixel(Bitmap, 1, 1), 0xFF0000FFu);
    // The same picture at a size that fits still decodes.
    EXPECT_TRUE(fw::LoadBitmapFromFile(Bitmap, Small, 2));
    // The last argument of the load is a scale, so 9 by 6 at 2 gives 18 by 12. The bitmap that
    // survived the failed load is reused here.
    EXPECT_EQ(Bitmap.Width(), 18);
    EXPECT_EQ(Bitmap.Height(), 12);
}

TEST(SVGReaderTest, NamesCaseAndPrefixes)
{
    // One document mixes upper case, prefixes, an unquoted value, an attribute without a value and
    // a repeated attribute. Tag and attribute names are stored in lower case without their prefix,
    // while values keep their case.
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(
        QStringLiteral(R"(<?xml version="1.0"?><!DOCTYPE svg><SVG:SVG VIEWBOX="0 0 8 8" xml:space="preserve" )"
                       R"(xmlns:xlink="x"><USE XLINK:HREF="#a" x=3 flag/><g id='a' id="b"/></SVG:SVG>)"));
    TSVGNode* Root = Doc.Root();
    ASSERT_NE(Root, nullptr);
    EXPECT_EQ(Root->Tag, QStringLiteral("svg"));
    EXPECT_TRUE(Root->HasAttr(QStringLiteral("viewbox")));
    EXPECT_FALSE(Root->HasAttr(QStringLiteral("space")));
    // The one attribute left is viewbox. Both xml:space and the xmlns declaration are dropped,
    // whereas xlink:href further down is kept under the name href.
    EXPECT_EQ(Root->Attrs.size(), 1);
    // The parent owns its children through smart pointers, so the raw pointers taken here are
    // valid only while the document keeps this tree.
    TSVGNode* Use = Root->Children[0].get();
    EXPECT_EQ(Use->Tag, QStringLiteral("use"));
    EXPECT_EQ(Use->Attr(QStringLiteral("href")), QStringLiteral("#a"));
    EXPECT_EQ(Use->Attr(QStringLiteral("x")), QStringLiteral("3"));
    EXPECT_TRUE(Use->HasAttr(QStringLiteral("flag")));
    EXPECT_EQ(Root->Children[1]->Attr(QStringLiteral("id")), QStringLiteral("b")); // a later duplicate wins
}

TEST(SVGReaderTest, Entities)
{
    // The five XML names and numeric references up to 65535 are decoded, the latter with either
    // case of "x". Anything else stays as written, so unknown or damaged references remain visible
    // in the text instead of vanishing.
    const struct {
        const char* In;
        const char16_t* Out;
    } Cases[] = {
        { "a&amp;b&lt;&gt;&quot;&apos;", u"a&b<>\"'" },
        { "&#65;&#x42;&#X43;", u"ABC" },
        { "&#65535;", u"\xFFFF" },
        { "&#65536;", u"&#65536;" }, // beyond one code unit: kept
        { "&AMP;&nbsp;", u"&AMP;&nbsp;" }, // unknown names, upper case included
        { "&#x41234567890;", u"&#x41234567890;" }, // ";" more than 10 characters away
        { "&#;&#xZ;&", u"&#;&#xZ;&" },
        { "plain", u"plain" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DecodeEntities(QString::fromLatin1(C.In)), QString::fromUtf16(C.Out)) << C.In;
}

TEST(SVGReaderTest, TextCDataAndTextNodes)
{
    const auto Doc = ParseXML(QStringLiteral("<svg><text>a &amp; <tspan>b</tspan><![CDATA[<c>&amp;]]></text>"
                                             "<g> x </g></svg>"));
    // ParseXML returns a holder node above the markup, so the svg element is its first child and
    // not the returned node itself.
    TSVGNode* Svg = Doc->Children[0].get();
    TSVGNode* Text = Svg->Children[0].get();
    // An element's own text joins its direct pieces and leaves out the text of child elements, so
    // the tspan's "b" is missing. Ordinary text is decoded, while a CDATA section is taken
    // literally and its "&amp;" stays.
    EXPECT_EQ(Text->Text, QStringLiteral("a & <c>&amp;"));
    // The text pieces also become children, which keeps their order around the tspan. Without them
    // the joined text could not tell what comes before "b" and what after.
    ASSERT_EQ(Text->Children.size(), 3u);
    EXPECT_EQ(Text->Children[0]->Tag, QStringLiteral("#text"));
    EXPECT_EQ(Text->Children[1]->Tag, QStringLiteral("tspan"));
    EXPECT_EQ(Text->Children[2]->Text, QStringLiteral("<c>&amp;"));
    TSVGNode* G = Svg->Children[1].get();
    EXPECT_EQ(G->Text, QStringLiteral(" x "));
    EXPECT_TRUE(G->Children.empty()); // only text elements keep text pieces as nodes
}

TEST(SVGReaderTest, UnterminatedConstructsStopReading)
{
    // In the first four rows the open construct swallows the rest of the input, so the second
    // rectangle must not turn into a node. What was read before it is kept, and an element that
    // was never closed still counts. The last row ends in the middle of a closing tag.
    const char* Cases[] = {
        "<svg><rect id='r'/><!-- never closed <rect id='x'/></svg>",
        "<svg><rect id='r'/><![CDATA[ never closed <rect id='x'/></svg>",
        "<svg><rect id='r'/><? never closed <rect id='x'/></svg>",
        "<svg><rect id='r'/><!DOCTYPE [ <rect id='x'/></svg>",
        "<svg><rect id='r'/></g",
    };
    for (const char* C : Cases) {
        TQuarvelSVGDocument Doc;
        Doc.LoadFromText(QString::fromLatin1(C));
        EXPECT_FALSE(Doc.IsEmpty()) << C;
        EXPECT_NE(Doc.FindId(QStringLiteral("r")), nullptr) << C;
        EXPECT_EQ(Doc.FindId(QStringLiteral("x")), nullptr) << C;
    }
    // A declaration with an internal subset ends at its "]>", whatever it holds.
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(QStringLiteral("<!DOCTYPE svg [<!ENTITY a '<svg>'>]><svg><g id='after'/></svg>"));
    // Finding this id shows that the "<svg>" quoted inside the declaration was not taken for the
    // root.
    EXPECT_NE(Doc.FindId(QStringLiteral("after")), nullptr);
}

TEST(SVGReaderTest, IdsFirstWinsInsideRootOnly)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(QStringLiteral("<x id='out'/><svg><g id='a' class='1'/><g id='a' class='2'/><g id='A'/></svg>"));
    ASSERT_NE(Doc.FindId(QStringLiteral("a")), nullptr);
    // For elements sharing an id the first one stays, the opposite of a repeated attribute within
    // one tag, where the last value stays.
    EXPECT_EQ(Doc.FindId(QStringLiteral("a"))->Attr(QStringLiteral("class")), QStringLiteral("1"));
    // Ids keep their case, unlike tag and attribute names, so "A" and "a" are two separate
    // entries.
    EXPECT_NE(Doc.FindId(QStringLiteral("A")), Doc.FindId(QStringLiteral("a")));
    // This element stands before the svg root and not inside it, so it is not indexed.
    EXPECT_EQ(Doc.FindId(QStringLiteral("out")), nullptr);
}

// Fault: rule extraction stopped an at-rule at its first "}", so a block at-rule swallowed its
// first inner rule and turned the next rule's selector into garbage; the id rule never matched.
TEST(SVGReaderTest, StyleSheetSkipsBlockAtRuleWhole)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(QStringLiteral("<svg><style>/* icons */ .c { fill: red } "
                                    "@media (min-width: 10px) { .c { fill: blue } .d { fill: green } } "
                                    "#i { stroke: black }</style><rect id='i'/></svg>"));
    const QList<TSVGRule>& Rules = Doc.Rules();
    // The comment disappears and the whole @media block is skipped up to its matching brace,
    // including both rules within it. That leaves the rules on either side, in source order, which
    // the cascade depends on.
    ASSERT_EQ(Rules.size(), 2);
    EXPECT_EQ(Rules[0].Selector, QStringLiteral(".c"));
    // The spaces inside the braces are kept at this stage. They are trimmed when the declarations
    // are applied.
    EXPECT_EQ(Rules[0].Declarations, QStringLiteral(" fill: red "));
    EXPECT_EQ(Rules[1].Selector, QStringLiteral("#i"));
    EXPECT_TRUE(SelectorMatches(Rules[1].Selector, Doc.FindId(QStringLiteral("i"))));

    QList<TSVGRule> More;
    // Three endings are covered here: @import stops at its semicolon, @font-face at its closing
    // brace, and an unclosed comment runs to the end of the sheet. Extraction does not check
    // property names, so the made-up "x" is kept.
    ExtractRules(QStringLiteral("@import url(a.css); .e{x:1} @font-face{src:x} /* open"), More);
    ASSERT_EQ(More.size(), 1);
    EXPECT_EQ(More[0].Selector, QStringLiteral(".e"));
}

TEST(SVGReaderTest, LoadsFromStreamAndFile)
{
    // The stream starts with a UTF-8 byte order mark, which must not keep the root from being
    // recognised. QBuffer works on Bytes directly, so Bytes has to outlive it.
    QByteArray Bytes("\xEF\xBB\xBF<svg width='12' height='6'/>");
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    TQuarvelSVGDocument Doc;
    Doc.LoadFromStream(&Buffer);
    EXPECT_FLOAT_EQ(Doc.Width(), 12);
    // The file is opened before the old content is touched, so a failed open throws and leaves the
    // loaded document usable.
    EXPECT_THROW(Doc.LoadFromFile(QStringLiteral("/nonexistent/icon.svg")), EFOpenError);
    EXPECT_FLOAT_EQ(Doc.Width(), 12); // unchanged by the failed open
}

// ---------------------------------------------------------------- style

namespace {

// Loads the markup and returns the style the element with this id ends up with, inherited values
// included. A depth-first search records the path from the root to the element, then one style is
// passed down that path. The markup must have an svg root, because the search reads the root
// without a null check. An unknown id gives the default style.
TSVGStyle StyleOf(const QString& Svg, const QString& Id)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Svg);
    // The cascade runs from the root down, as the renderer does.
    std::vector<TSVGNode*> Path;
    // The lambda calls itself, so it is held in a std::function whose name it can capture.
    std::function<bool(TSVGNode*)> Find = [&](TSVGNode* N) {
        Path.push_back(N);
        if (N->Attr(QStringLiteral("id")) == Id)
            return true;
        for (const auto& C : N->Children)
            if (Find(C.get()))
                return true;
        // A node whose subtree lacks the id is taken off again, so on success Path holds the
        // ancestors and the element but no siblings visited on the way.
        Path.pop_back();
        return false;
    };
    TSVGStyle Style;
    if (!Find(Doc.Root()))
        return Style;
    // Style is carried from node to node, which is how inheritance reaches the element. Displayed
    // starts afresh for each node, and its result is not used here.
    for (TSVGNode* N : Path) {
        bool Displayed = true;
        ComputeStyle(Doc.StyleSheet(), N, Style, Displayed);
    }
    return Style;
}

} // namespace

TEST(SVGStyleTest, CascadeOrder)
{
    // From weakest to strongest the order is presentation attribute, style sheet, style attribute.
    // This case pits the strongest against the weakest, and the next one the sheet against the
    // attribute.
    EXPECT_EQ(StyleOf(QStringLiteral("<svg><rect id='r' fill='blue' style='fill:red'/></svg>"), QStringLiteral("r"))
                  .Fill.Color,
        fw::TAlphaColors::Red);
    EXPECT_EQ(StyleOf(QStringLiteral("<svg><style>.k{fill:green}</style><rect id='r' class='k' fill='blue'/></svg>"),
                  QStringLiteral("r"))
                  .Fill.Color,
        0xFF008000u);
    // The later rule wins whatever the selectors; no specificity.
    EXPECT_EQ(StyleOf(QStringLiteral("<svg><style>#r{fill:red} rect{fill:blue}</style><rect id='r'/></svg>"),
                  QStringLiteral("r"))
                  .Fill.Color,
        fw::TAlphaColors::Blue);
    // A selector list applies once; a descendant selector never.
    const TSVGStyle S = StyleOf(
        QStringLiteral(
            "<svg><style>circle, path { stroke-width: 3 } g path { stroke-width: 9 }</style><path id='p'/></svg>"),
        QStringLiteral("p"));
    EXPECT_FLOAT_EQ(S.StrokeWidth, 3);
}

TEST(SVGStyleTest, Selectors)
{
    // A node built by hand is enough, since matching looks at the tag, the class list and the id.
    // The classes are separated by a tab and by two spaces to show that any run of white space
    // splits them.
    TSVGNode Rect(QStringLiteral("rect"));
    Rect.Attrs.insert(QStringLiteral("class"), QStringLiteral("big\tred  icon"));
    Rect.Attrs.insert(QStringLiteral("id"), QStringLiteral("Main"));
    // Tags match in any case but ids do not. A tag may be joined to one class, as in "rect.icon",
    // while two classes in a row fail even when the element has both. Combinators, pseudo-classes
    // and attribute tests never match.
    const struct {
        const char* Selector;
        bool Matches;
    } Cases[] = {
        { "*", true },
        { "RECT", true },
        { "circle", false },
        { ".red", true },
        { "rect.icon", true },
        { "circle.red", false },
        { ".red.big", false },
        { "#Main", true },
        { "#main", false },
        { "g rect", false },
        { "svg>rect", false },
        { "rect:hover", false },
        { "[id]", false },
        { "", false },
        { " .big ", true },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SelectorMatches(QString::fromLatin1(C.Selector), &Rect), C.Matches) << C.Selector;
}

TEST(SVGStyleTest, DeclarationLists)
{
    // Black fill and no stroke are the defaults, so these values in a row mean that the
    // declaration had no effect. In "fill:red:blue" the value is "red:blue", which is no colour,
    // and the fill stays black.
    const struct {
        const char* Text;
        fw::TAlphaColor Fill, Stroke;
    } Cases[] = {
        { "fill:red;stroke:blue", 0xFFFF0000, 0xFF0000FF },
        { " fill : red ; ", 0xFFFF0000, 0 }, // spaces around names and values
        { "fill;stroke:blue", 0xFF000000, 0xFF0000FF }, // a piece without a colon is skipped
        { ";;fill:red;;", 0xFFFF0000, 0 }, // empty pieces
        { "fill:red:blue", 0xFF000000, 0 }, // the value runs to the semicolon
        { "", 0xFF000000, 0 },
    };
    for (const auto& C : Cases) {
        // Each row starts from a fresh style, so nothing carries over from the row before.
        TSVGStyle S;
        float Opacity = 1;
        bool Displayed = true;
        ApplyDeclarations(QString::fromLatin1(C.Text), S, Opacity, Displayed);
        EXPECT_EQ(S.Fill.Color, C.Fill) << C.Text;
        // A stroke of kind none is compared as 0, because the colour it holds does not count while
        // nothing is painted.
        EXPECT_EQ(S.Stroke.Kind == TSVGPaintKind::pkNone ? 0 : S.Stroke.Color, C.Stroke) << C.Text;
    }
}

TEST(SVGStyleTest, PropertyValues)
{
    // One style is used for the whole test, so the order of the calls matters: many checks show
    // that a value set earlier survives a bad one, or build on it.
    TSVGStyle S;
    float Opacity = 1;
    bool Displayed = true;
    auto Apply = [&](const char* Name, const char* Value) {
        ApplyProperty(QString::fromLatin1(Name), QString::fromLatin1(Value), S, Opacity, Displayed);
    };
    Apply("fill", "red");
    Apply("fill", "inherit");
    Apply("fill", "");
    Apply("fill", "None"); // only lower-case "none" is none; not a colour either
    EXPECT_EQ(S.Fill.Kind, TSVGPaintKind::pkColor);
    EXPECT_EQ(S.Fill.Color, fw::TAlphaColors::Red);
    // The "!important" suffix is removed before the colour is read. Left in place it would make
    // the value unreadable and the fill would stay red.
    Apply("fill", "blue !important");
    EXPECT_EQ(S.Fill.Color, fw::TAlphaColors::Blue);
    Apply("fill", "CurrentColor");
    EXPECT_EQ(S.Fill.Kind, TSVGPaintKind::pkCurrentColor);
    // The colour after the reference is a fallback, stored beside the id. Without one it is reset
    // to black, as the next call shows, so the lime of the previous value does not linger.
    Apply("stroke", "url(#g) lime");
    EXPECT_EQ(S.Stroke.Kind, TSVGPaintKind::pkUrl);
    EXPECT_EQ(S.Stroke.Ref, QStringLiteral("g"));
    EXPECT_EQ(S.Stroke.Color, 0xFF00FF00u);
    Apply("stroke", "url(#h)");
    EXPECT_EQ(S.Stroke.Color, fw::TAlphaColors::Black);

    // A list with an odd number of entries is repeated to make dashes and gaps pair up, so 5
    // becomes 5, 5.
    Apply("stroke-dasharray", "5");
    EXPECT_EQ(S.Dash, QList<float>({ 5, 5 }));
    // The unit ends the number list, so only the first 5 is read and then doubled. The 3 never
    // arrives.
    Apply("stroke-dasharray", "5px, 3px");
    EXPECT_EQ(S.Dash, QList<float>({ 5, 5 }));
    // Unlike a paint, the dash list accepts "none" in any case.
    Apply("stroke-dasharray", "NONE");
    EXPECT_TRUE(S.Dash.isEmpty());
    Apply("stroke-dashoffset", "x");
    EXPECT_EQ(S.DashOffset, 0);

    Apply("font-size", "20");
    // The step is a factor of 1.2 on the current size: 20 becomes 24.
    Apply("font-size", "larger");
    EXPECT_FLOAT_EQ(S.FontSize, 24);
    // The size is put back to 20 so that the em case has a round base: 2em is 2 * 20 = 40. The
    // named size after it is absolute and ignores that 40.
    S.FontSize = 20;
    Apply("font-size", "2em");
    EXPECT_FLOAT_EQ(S.FontSize, 40);
    Apply("font-size", "x-large");
    EXPECT_FLOAT_EQ(S.FontSize, 24);
    // An em here is the font size of 24 set just before, so 0.5em is 12. The font size therefore
    // has to be applied before the spacing.
    Apply("letter-spacing", "0.5em");
    EXPECT_FLOAT_EQ(S.LetterSpacing, 12);
    Apply("letter-spacing", "normal");
    EXPECT_FLOAT_EQ(S.LetterSpacing, 0);

    Apply("font-weight", "bolder");
    EXPECT_EQ(S.FontWeight, 700);
    Apply("font-weight", "600");
    EXPECT_EQ(S.FontWeight, 600);
    // An unknown word keeps the current weight of 600, while a number out of range is clamped, so
    // 5000 becomes 1000.
    Apply("font-weight", "heavy");
    EXPECT_EQ(S.FontWeight, 600);
    Apply("font-weight", "5000");
    EXPECT_EQ(S.FontWeight, 1000);
    // The first name in the list is used, without its quotes. A generic name such as sans-serif
    // clears the family instead of being stored as a font name.
    Apply("font-family", "'Courier New', monospace");
    EXPECT_EQ(S.FontFamily, QStringLiteral("Courier New"));
    Apply("font-family", "sans-serif");
    EXPECT_TRUE(S.FontFamily.isEmpty());
    Apply("text-anchor", "END");
    EXPECT_EQ(S.TextAnchor, 2);
    Apply("stroke-linecap", "square");
    EXPECT_EQ(S.Cap, fw::TStrokeCap::Flat);
    Apply("stroke-linejoin", "Bevel");
    EXPECT_EQ(S.Join, fw::TStrokeJoin::Bevel);
    Apply("fill-rule", "EvenOdd");
    EXPECT_TRUE(S.EvenOdd);
    // Visibility is part of the style and so passes to children, while display is reported through
    // its own flag and leaves the style as it was.
    Apply("visibility", "collapse");
    EXPECT_FALSE(S.Visible);
    Apply("display", "none");
    EXPECT_FALSE(Displayed);
    Apply("opacity", "nothing");
    EXPECT_FLOAT_EQ(Opacity, 1);
}

TEST(SVGStyleTest, OpacityMultipliesDownTheTree)
{
    // Opacity is folded into the style on the way down: 0.5 from the group times 0.5 from the
    // rectangle gives 0.25.
    EXPECT_FLOAT_EQ(
        StyleOf(QStringLiteral("<svg><g opacity='0.5'><rect id='r' opacity='0.5'/></g></svg>"), QStringLiteral("r"))
            .Opacity,
        0.25f);
    // Within one element the declarations replace each other and only the winner is multiplied in,
    // so the result is 0.8 and not 0.5 * 0.8 = 0.4. This is why an element's own opacity is
    // collected separately from the style.
    EXPECT_FLOAT_EQ(
        StyleOf(QStringLiteral("<svg><g id='g' opacity='0.5' style='opacity:0.8'/></svg>"), QStringLiteral("g"))
            .Opacity,
        0.8f);
    const TSVGStyle S = StyleOf(
        QStringLiteral("<svg><g color='red'><rect id='r' fill='currentColor'/></g></svg>"), QStringLiteral("r"));
    // The fill keeps its kind and is not resolved to red at this point. The colour it refers to is
    // inherited from the group through the style's Color field.
    EXPECT_EQ(S.Fill.Kind, TSVGPaintKind::pkCurrentColor);
    EXPECT_EQ(S.Color, fw::TAlphaColors::Red);
}

TEST(SVGStyleTest, Colours)
{
    // Hex notation puts alpha last but the result holds it in the top byte, so #ff000080 becomes
    // 0x80FF0000. An alpha of 50% is 127.5 and rounds to 128, or 0x80. In rgb(0.5, 1.5, 2.5) ties
    // go to the even neighbour, giving 0, 2 and 2.
    const struct {
        const char* Text;
        bool Ok;
        TAlphaColor Color;
    } Cases[] = {
        { "#f00", true, 0xFFFF0000 },
        { "#ff0000", true, 0xFFFF0000 },
        { "#F00F", true, 0xFFFF0000 },
        { "#f000", true, 0x00FF0000 },
        { "#ff000080", true, 0x80FF0000 },
        { "rgb(255,0,0)", true, 0xFFFF0000 },
        { "rgb(100%, 0%, 0%)", true, 0xFFFF0000 },
        { "rgba(255 0 0 / 50%)", true, 0x80FF0000 },
        { "rgba(300, -5, 0, 2)", true, 0xFFFF0000 }, // clamped
        { "rgb(0.5, 1.5, 2.5)", true, 0xFF000202 }, // ties to even
        { "red", true, 0xFFFF0000 },
        { " RED ", true, 0xFFFF0000 },
        { "lightgrey", true, 0xFFD3D3D3 },
        { "lightgray", true, 0xFFD3D3D3 },
        { "transparent", true, 0 },
        { "null", true, 0 },
        { "#ff00f", false, 0xFF000000 }, // five digits fail, leaving black
        { "#ggg", false, 0xFF000000 },
        { "rgb(1,2)", false, 0xFF000000 },
        { "rgb(a,b,c)", false, 0xFF000000 },
        { "notacolour", false, 0xFF000000 },
        { "", false, 0xFF000000 },
    };
    for (const auto& C : Cases) {
        // The marker 1 matches no expected colour, so the output has to be written even when the
        // call returns false.
        TAlphaColor Got = 1;
        EXPECT_EQ(ParseSVGColor(QString::fromLatin1(C.Text), Got), C.Ok) << C.Text;
        EXPECT_EQ(Got, C.Color) << C.Text;
    }
    // Only the alpha byte changes: 255 * 0.5 = 127.5 rounds to 0x80. A factor above 1 is clamped,
    // so it cannot overflow into the colour bytes.
    EXPECT_EQ(MultiplyAlpha(0xFF123456, 0.5f), 0x80123456u);
    EXPECT_EQ(MultiplyAlpha(0xFF123456, 7), 0xFF123456u);
}

// ---------------------------------------------------------------- geometry

namespace {

// Turns path data into the path's own normalised text, where commands are absolute and curves are
// cubic. Different spellings of the same figure can then be compared as strings.
QString PathText(const QString& Data)
{
    fw::TPathData Path;
    ParsePathData(Data, Path);
    return Path.Data();
}

// Compares with a tolerance, since rotations and skews go through sines and tangents that are not
// exact in floats.
void ExpectPointNear(const TPointF& A, const TPointF& B, const char* What)
{
    EXPECT_NEAR(A.X, B.X, 1e-3) << What;
    EXPECT_NEAR(A.Y, B.Y, 1e-3) << What;
}

} // namespace

TEST(SVGGeometryTest, Transforms)
{
    // The last item in the list acts on the point first. With "translate(10,10) scale(2)" the
    // point (1, 1) becomes (2, 2) and then (12, 12), while "scale(2)translate(1)" gives (2, 1) and
    // then (4, 2). For "rotate(90 10 10)" the point (20, 10) lies 10 to the right of the centre
    // and ends 10 below it.
    const struct {
        const char* Text;
        TPointF In, Out;
    } Cases[] = {
        { "translate(10,10) scale(2)", { 1, 1 }, { 12, 12 } }, { "translate(5)", { 1, 1 }, { 6, 1 } },
        { "scale(3)", { 1, 2 }, { 3, 6 } }, { "rotate(90)", { 1, 0 }, { 0, 1 } },
        { "rotate(90, 10)", { 1, 0 }, { 0, 1 } }, // two numbers: about the origin
        { "rotate(90 10 10)", { 20, 10 }, { 10, 20 } }, // about (10, 10)
        { "matrix(1 0 0 1 3 4)", { 0, 0 }, { 3, 4 } }, { "skewX(45)", { 0, 2 }, { 2, 2 } },
        { "skewY(45)", { 2, 0 }, { 2, 2 } },
        { "translate(1,0) bogus(3) translate(0,1)", { 0, 0 }, { 1, 1 } }, // unknown item ignored
        { "translate(1,0) translate(5,5", { 0, 0 }, { 1, 0 } }, // unclosed item ends the list
        { "matrix(1 2 3)", { 1, 1 }, { 1, 1 } }, // too few numbers
        { "TRANSLATE(2)", { 0, 0 }, { 2, 0 } }, // names in any case
        { "translate(1 x 5)", { 0, 0 }, { 1, 0 } }, // numbers end at the first that is none
        { "matrix(1 0 0 1 3 4 9 9)", { 0, 0 }, { 3, 4 } }, // numbers past six are read past
        { "scale(2)translate(1)", { 1, 1 }, { 4, 2 } }, // the parenthesis ends the numbers
    };
    for (const auto& C : Cases)
        ExpectPointNear(ParseTransform(QString::fromLatin1(C.Text)).Transform(C.In), C.Out, C.Text);
}

TEST(SVGGeometryTest, PathData)
{
    // Absolute and relative forms of one figure agree; implicit repeats after M are lines.
    EXPECT_EQ(PathText(QStringLiteral("M10 10 20 10 20 20Z")), PathText(QStringLiteral("m10 10 10 0 0 10z")));
    // A path that does not begin with a move starts at the origin.
    EXPECT_EQ(PathText(QStringLiteral("L5 5")), QStringLiteral("M0,0 L5,5"));
    // After a close the next line starts at the sub-path start.
    EXPECT_EQ(PathText(QStringLiteral("M1 1 L5 1 Z l2 0")), QStringLiteral("M1,1 L5,1 Z M1,1 L3,1"));
    // An unknown letter keeps what came before.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 L1 1 X 5 5")), QStringLiteral("M0,0 L1,1"));
    // A command short of numbers is dropped whole, and the path before it remains.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 L1")), QStringLiteral("M0,0"));
    // Horizontal and vertical lines take the missing coordinate from the current point, so the
    // relative h-5 from (5, 5) ends at (0, 5).
    EXPECT_EQ(PathText(QStringLiteral("M0 0 H5 V5 h-5")), QStringLiteral("M0,0 L5,0 L5,5 L0,5"));
    // A smooth curve after a non-curve starts at the current point.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 S10 10 20 0")), QStringLiteral("M0,0 C0,0 10,10 20,0"));
    // The first control point mirrors the previous curve's second one about the current point:
    // (10, 5) about (10, 0) gives (10, -5).
    EXPECT_EQ(PathText(QStringLiteral("M0 0 C0 5 10 5 10 0 S20 -5 20 0")),
        QStringLiteral("M0,0 C0,5 10,5 10,0 C10,-5 20,-5 20,0"));
    // A quadratic curve is raised to a cubic one by moving each end two thirds of the way to the
    // control point: from (0, 0) towards (3, 3) is (2, 2), and from (6, 0) it is (4, 2).
    EXPECT_EQ(PathText(QStringLiteral("M0 0 Q3 3 6 0")), QStringLiteral("M0,0 C2,2 4,2 6,0"));
    // With no quadratic curve before it, T uses the current point as its control point, so the
    // second cubic control is 6 - 6 * 2 / 3 = 2.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 T6 0")), QStringLiteral("M0,0 C0,0 2,0 6,0"));
}

// Fault: a command that takes no numbers followed by something that is not a command letter
// ("Z 5") repeated for ever without consuming input.
TEST(SVGGeometryTest, RepeatedCommandMustConsumeInput)
{
    // Reading stops at the stray number. The figure drawn so far is kept and the close is not
    // repeated.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 L10 0 Z 5")), QStringLiteral("M0,0 L10,0 Z"));
    EXPECT_EQ(PathText(QStringLiteral("M0 0 L10 0 z.5 5")), QStringLiteral("M0,0 L10,0 Z"));
}

TEST(SVGGeometryTest, Arcs)
{
    // Counts the cubic curves in a path. Each one is stored as three CurveTo points, hence the
    // division by 3.
    auto Curves = [](const QString& Data) {
        fw::TPathData P;
        ParsePathData(Data, P);
        int32_t N = 0;
        for (const auto& Pt : P.PointList())
            N += Pt.Kind == fw::TPathPointKind::CurveTo;
        return N / 3;
    };
    // An arc is split into pieces of at most a quarter turn, so a half circle takes two curves and
    // 270 degrees take three.
    EXPECT_EQ(Curves(QStringLiteral("M0 0 A10 10 0 0 1 20 0")), 2); // a half circle
    EXPECT_EQ(Curves(QStringLiteral("M10 0 A10 10 0 1 1 0 -10")), 3); // three quarters
    EXPECT_EQ(Curves(QStringLiteral("M0 0 A1 1 0 0 1 0 0")), 0); // to the current point: nothing
    EXPECT_EQ(PathText(QStringLiteral("M0 0 A0 5 0 0 1 10 0")), QStringLiteral("M0,0 L10,0")); // zero radius
    // Flags touching each other and the next number read alike.
    EXPECT_EQ(PathText(QStringLiteral("M0 0 A5 5 0 0110 0")), PathText(QStringLiteral("M0 0 A5 5 0 0 1 10 0")));
    // Radii too small are scaled up; the arc ends exactly at its end point and passes below.
    fw::TPathData P;
    // The end points are 40 apart, so the radius of 1 has to grow to at least 20. That makes a
    // half circle around (20, 0), whose lowest point is at y = 20 because y runs downwards.
    ParsePathData(QStringLiteral("M0 0 A1 1 0 0 0 40 0"), P);
    ASSERT_FALSE(P.IsEmpty());
    // The comparison is exact on purpose: an end point computed from the angle could be off by a
    // rounding error, and the next segment would start from there.
    EXPECT_EQ(P.LastPoint(), TPointF(40, 0));
    // Cubic curves only approximate a circle, so the extent is checked with a small tolerance.
    EXPECT_NEAR(P.GetBounds().Bottom, 20, 0.01);
    EXPECT_NEAR(P.GetBounds().Top, 0, 0.01);
}

TEST(SVGGeometryTest, Shapes)
{
    const fw::TSizeF Viewport(100, 100);
    // Builds the first shape in the markup and returns its bounds. Success is reported through
    // Built, because the bounds say nothing useful when no shape was made. The path does not
    // depend on the parsed tree, which is gone after the return.
    auto Bounds = [&](const QString& Svg, bool& Built) {
        const auto Doc = ParseXML(Svg);
        fw::TPathData P;
        Built = BuildShapePath(Doc->Children[0].get(), P, Viewport);
        return P.GetBounds();
    };
    bool Built = false;
    // The percentage is taken from the viewport: 50% of 100 is a radius of 50, so the circle
    // touches all four sides.
    EXPECT_EQ(Bounds(QStringLiteral("<circle cx='50' cy='50' r='50%'/>"), Built), TRectF(0, 0, 100, 100));
    EXPECT_TRUE(Built);
    Bounds(QStringLiteral("<rect width='0' height='5'/>"), Built);
    EXPECT_FALSE(Built);
    // Three numbers make one full point and a leftover, and a single point is not enough for a
    // line.
    Bounds(QStringLiteral("<polyline points='1 2 3'/>"), Built);
    EXPECT_FALSE(Built);
    // The unpaired 99 at the end is ignored and the three complete points still form the polygon.
    EXPECT_EQ(Bounds(QStringLiteral("<polygon points='0 0 10 0 10 10 99'/>"), Built), TRectF(0, 0, 10, 10));
    EXPECT_EQ(Bounds(QStringLiteral("<ellipse cx='10' cy='10' rx='5' ry='2'/>"), Built), TRectF(5, 8, 15, 12));
    EXPECT_EQ(Bounds(QStringLiteral("<line x1='1' y1='2' x2='3' y2='4'/>"), Built), TRectF(1, 2, 3, 4));
    Bounds(QStringLiteral("<unknown/>"), Built);
    EXPECT_FALSE(Built);

    // Rounded corners: rx alone rounds both ways; a radius past half the side is clamped.
    const auto Doc
        = ParseXML(QStringLiteral("<rect width='20' height='10' rx='5'/><rect width='20' height='10' rx='50'/>"));
    fw::TPathData A, B;
    BuildShapePath(Doc->Children[0].get(), A, Viewport);
    BuildShapePath(Doc->Children[1].get(), B, Viewport);
    EXPECT_GT(A.Count(), 5); // curved corners, not four lines
    fw::TPathData Expected;
    // A missing ry copies rx, so both radii start at 50. Each is then limited to half its own
    // side, 10 across and 5 down, which is why the expected radii differ.
    Expected.AddRectangle(TRectF(0, 0, 20, 10), 10, 5);
    EXPECT_EQ(B.Data(), Expected.Data());
}
