// TTextLayout: wrapping, trimming, alignment, hit-testing and outlines. Text metrics depend on
// the installed fonts, so sizes are asserted by relation.

#include "framework/TextLayout.h"
#include "framework/Bitmap.h"
#include "framework/PathData.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Single spaces separate the words, which the word-trimming check relies on when it expects a
// space right after the kept text.
const QString Sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
// One UTF-16 unit, so chopping a single character off a trimmed text removes the whole ellipsis.
const QChar EllipsisChar(0x2026);

} // namespace

TEST(TextLayout, NarrowMaxSizeWrapsIntoTallerText)
{
    TTextLayout Layout;
    Layout.SetText(Sentence);
    // The unwrapped size is the yardstick for the checks below, since pixel sizes differ from font
    // to font.
    const float OneLineHeight = Layout.TextHeight();
    const float OneLineWidth = Layout.TextWidth();
    EXPECT_GT(OneLineHeight, 0);

    Layout.BeginUpdate();
    Layout.SetMaxSize(TSizeF(80, TTextLayout::MaxLayoutSize.Height));
    Layout.SetWordWrap(true);
    Layout.EndUpdate();
    // More than 2.5 single lines means at least three lines, without fixing the exact number that
    // the installed font gives.
    EXPECT_GT(Layout.TextHeight(), OneLineHeight * 2.5f);
    EXPECT_LE(Layout.TextWidth(), 80);

    Layout.SetWordWrap(false); // without wrapping the text stays one line, wider than the box
    EXPECT_EQ(Layout.TextHeight(), OneLineHeight);
    EXPECT_EQ(Layout.TextWidth(), OneLineWidth);
}

TEST(TextLayout, LineBreaksInTheTextAlwaysBreak)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("one"));
    const float One = Layout.TextHeight();
    Layout.SetText(QStringLiteral("one\ntwo\r\nthree"));
    // The "\r\n" must count as one break. Were each of its characters to break, the text would be
    // four lines high, far outside the tolerance of 1.
    EXPECT_NEAR(Layout.TextHeight(), One * 3, 1);
}

TEST(TextLayout, FontChangesRelayout)
{
    TTextLayout Layout;
    Layout.SetText(Sentence);
    // Reading the height first makes the layout measure with the old font, so a result kept from
    // then would fail the check after the size change.
    const float Small = Layout.TextHeight();
    Layout.Font()->SetSize(30); // changed through the owned font, not a setter of the layout
    EXPECT_GT(Layout.TextHeight(), Small * 2);
}

TEST(TextLayout, TrimmingEndsWithAnEllipsisThatFits)
{
    for (TTextTrimming Mode : { TTextTrimming::Character, TTextTrimming::Word }) {
        TTextLayout Layout;
        Layout.SetText(Sentence);
        Layout.SetTrimming(Mode);
        Layout.SetMaxSize(TSizeF(100, 100));
        const QString Shown = Layout.DisplayText();
        ASSERT_TRUE(Shown.endsWith(EllipsisChar)) << Shown.toStdString();
        EXPECT_LE(Layout.TextWidth(), 100);
        // What stays must be a plain prefix of the sentence, so trimming only drops text from the
        // end.
        const QString Kept = Shown.chopped(1);
        EXPECT_TRUE(Sentence.startsWith(Kept));
        if (Mode == TTextTrimming::Word) {
            // For example, "The quick" plus the ellipsis keeps 9 characters, and index 9 of the
            // sentence is the space before "brown". Keeping that space as well would give 10 and
            // land on the "b", which fails.
            EXPECT_EQ(Sentence[Kept.size()], u' ') << "cut at a word boundary: " << Shown.toStdString();
        }
    }
}

TEST(TextLayout, WordTrimmingCutsASingleLongWordByCharacter)
{
    TTextLayout Layout;
    Layout.SetText(QString(20000, u'w')); // long: trimming must not measure every prefix
    Layout.SetTrimming(TTextTrimming::Word);
    Layout.SetMaxSize(TSizeF(100, 100));
    const QString Shown = Layout.DisplayText();
    EXPECT_TRUE(Shown.endsWith(EllipsisChar));
    // At least two letters must remain beside the ellipsis. With no word boundary to cut at,
    // falling back to the bare ellipsis would not do.
    EXPECT_GT(Shown.size(), 2);
    EXPECT_LE(Layout.TextWidth(), 100);
}

TEST(TextLayout, TrimmingByHeightKeepsTheLinesThatFit)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("x"));
    const float LineHeight = Layout.TextHeight();
    Layout.BeginUpdate();
    Layout.SetText(Sentence);
    Layout.SetWordWrap(true);
    Layout.SetTrimming(TTextTrimming::Word);
    // Room for two and a half lines: two fit whole and the third would be cut through, so the
    // height expected below is two lines.
    Layout.SetMaxSize(TSizeF(90, LineHeight * 2.5f));
    Layout.EndUpdate();
    EXPECT_NEAR(Layout.TextHeight(), LineHeight * 2, 1);
    EXPECT_TRUE(Layout.DisplayText().endsWith(EllipsisChar));
    EXPECT_LE(Layout.TextWidth(), 90);
}

TEST(TextLayout, TextThatFitsIsNotTrimmed)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("fox"));
    Layout.SetTrimming(TTextTrimming::Character);
    Layout.SetMaxSize(TSizeF(500, 500));
    EXPECT_EQ(Layout.DisplayText(), QStringLiteral("fox"));
}

TEST(TextLayout, AlignsInsideMaxSizeFromTopLeft)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("fox"));
    Layout.SetMaxSize(TSizeF(200, 100));
    Layout.SetTopLeft(TPointF(10, 20));
    // Measured before any alignment is set, because the expected corners are worked out from this
    // size. With W at 30, the centred left edge is 10 + (200 - 30) / 2 = 95 and the trailing one
    // is 10 + 200 - 30 = 180.
    const float W = Layout.TextWidth(), H = Layout.TextHeight();
    const struct {
        TTextAlign H, V;
        float Left, Top;
    } Cases[] = {
        { TTextAlign::Leading, TTextAlign::Leading, 10, 20 },
        { TTextAlign::Center, TTextAlign::Center, 10 + (200 - W) / 2, 20 + (100 - H) / 2 },
        { TTextAlign::Trailing, TTextAlign::Trailing, 10 + 200 - W, 20 + 100 - H },
    };
    // One layout goes through all the cases, so each alignment must also replace the placement
    // left by the one before.
    for (const auto& C : Cases) {
        Layout.SetHorizontalAlign(C.H);
        Layout.SetVerticalAlign(C.V);
        const TRectF R = Layout.TextRect();
        EXPECT_NEAR(R.Left, C.Left, 0.01) << int(C.H);
        EXPECT_NEAR(R.Top, C.Top, 0.01) << int(C.V);
        EXPECT_NEAR(R.Width(), W, 0.01);
    }
}

TEST(TextLayout, PositionsAndRegionsMapToCharacters)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("abcdef"));
    Layout.SetTopLeft(TPointF(5, 5));
    const TRectF R = Layout.TextRect();
    EXPECT_EQ(Layout.PositionAtPoint(TPointF(R.Left + 0.5f, R.Top + 1)), 0);
    // Positions lie between characters, so the right edge of six letters gives 6, the text's
    // length, and not 5, the index of the last letter. A point outside the text, to the side or
    // below, gives -1.
    EXPECT_EQ(Layout.PositionAtPoint(TPointF(R.Right - 0.5f, R.Top + 1)), 6);
    EXPECT_EQ(Layout.PositionAtPoint(TPointF(R.Left - 3, R.Top + 1)), -1);
    EXPECT_EQ(Layout.PositionAtPoint(TPointF(R.Left + 1, R.Bottom + 3)), -1);

    const QList<TRectF> Whole = Layout.RegionForRange(0, 6);
    ASSERT_EQ(Whole.size(), 1);
    EXPECT_NEAR(Whole[0].Left, R.Left, 0.5);
    EXPECT_NEAR(Whole[0].Width(), Layout.TextWidth(), 1.5); // the last glyph's overhang
    const QList<TRectF> Part = Layout.RegionForRange(2, 2);
    ASSERT_EQ(Part.size(), 1);
    // A range that starts and ends inside the text must lie strictly inside the rectangle of the
    // whole, on both sides.
    EXPECT_GT(Part[0].Left, Whole[0].Left);
    EXPECT_LT(Part[0].Right, Whole[0].Right);

    // Wrapped onto several lines, a range across them gives one rectangle per line.
    Layout.SetText(Sentence);
    Layout.SetWordWrap(true);
    Layout.SetMaxSize(TSizeF(80, 1000));
    EXPECT_GE(Layout.RegionForRange(0, int(Sentence.size())).size(), 3);
}

TEST(TextLayout, ConvertToPathGivesOutlinesWhereTheTextIs)
{
    TTextLayout Layout;
    Layout.SetText(QStringLiteral("Hello"));
    // Well away from the origin on purpose: an outline that ignored the layout's place would start
    // near 0 and fail the left and top checks, which ask for about 49 or more.
    Layout.SetTopLeft(TPointF(50, 50));
    TPathData Path;
    Layout.ConvertToPath(Path);
    ASSERT_FALSE(Path.IsEmpty());
    const TRectF Bounds = Path.GetBounds(), Text = Layout.TextRect();
    EXPECT_GE(Bounds.Left, Text.Left - 1);
    EXPECT_LE(Bounds.Right, Text.Right + 1);
    EXPECT_GE(Bounds.Top, Text.Top - 1);
    EXPECT_LE(Bounds.Bottom, Text.Bottom + 1);
}

TEST(TextLayout, RenderLayoutPaintsOntoACanvas)
{
    TBitmap Bitmap(100, 40);
    TCanvas* Canvas = Bitmap.Canvas();
    TTextLayout Layout(Canvas);
    Layout.SetText(QStringLiteral("Hello"));
    Layout.SetColor(TAlphaColors::Red);
    Layout.SetTopLeft(TPointF(5, 5));
    // Painting has to happen between BeginScene and EndScene, and the pixels are mapped only after
    // the scene has ended.
    ASSERT_TRUE(Canvas->BeginScene());
    Canvas->FillRect(TRectF(0, 0, 1, 1), 0.2f); // leaves the painter at another opacity
    Layout.RenderLayout();
    Canvas->EndScene();
    TBitmapData D;
    ASSERT_TRUE(Bitmap.Map(TMapAccess::Read, D));
    int Strong = 0;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 2; X < 100; ++X) {
            const TAlphaColorRec C(D.GetPixel(X, Y));
            // Each comparison adds 0 or 1. Text painted at the leftover opacity of 0.2 would reach
            // an alpha of only about 51, so it could never pass 200; soft glyph edges are left out
            // the same way.
            Strong += C.A > 200 && C.R > 200 && C.G < 30; // glyph cores, at full opacity
        }
    Bitmap.Unmap(D);
    EXPECT_GT(Strong, 10);
}
