// The SVG image list: rendering per scale, tints, adding sources, direct drawing and streams.

#include "richtext/Quarvel.SVG.h"
#include "richtext/Quarvel.SVGImageList.h"

#include "framework/Bitmap.h"
#include "framework/FormStreams.h"

#include "SVGTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Quarvel;
using namespace SVGTest;
using fw::TAlphaColor;
using fw::TRectF;

namespace {

// Checks an SVG image list from the outside: each test adds SVG text to a new list, then reads the
// sizes or pixels of the bitmaps it rendered. Adding a text gives a source, which holds the text,
// its tint and a bitmap per scale, and a destination whose layer refers to that source by name.
// Size and tint changes are checked on the bitmaps, while DrawSVG and requested sizes are checked
// on what they draw. The last test sends a list through the text form stream and back.
const QString Wide = QStringLiteral("<svg viewBox='0 0 200 100'><rect width='200' height='100' fill='blue'/></svg>");
const QString SVGImageListSquare
    = QStringLiteral("<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='blue'/></svg>");

struct TListFixture : ::testing::Test {
    // The list has no owner, so the fixture frees it; googletest builds a new fixture for each
    // test, so indexes start at 0 every time.
    std::unique_ptr<TQuarvelSVGImageList> List = std::make_unique<TQuarvelSVGImageList>(nullptr);

    // Gives null for a source that is not an SVG source. The helpers below use the result
    // unchecked, so they may only be given indexes of SVG sources.
    TQuarvelSVGSourceItem* SourceAt(int32_t I)
    {
        return qobject_cast<TQuarvelSVGSourceItem*>(List->Source()->Items(I));
    }

    // "WxH" of every bitmap of a source, in scale order.
    QStringList Sizes(int32_t I)
    {
        QStringList Result;
        fw::TMultiResBitmap* M = SourceAt(I)->MultiResBitmap();
        // Entries read scale@widthxheight, so "1.5@48x24" is the bitmap of scale 1.5.
        for (int32_t K = 0; K < M->Count(); ++K)
            Result << QStringLiteral("%1@%2x%3")
                          .arg(M->Items(K)->Scale())
                          .arg(M->Items(K)->Width())
                          .arg(M->Items(K)->Height());
        return Result;
    }

    // Scale is an index into the bitmaps, not a factor: 3 picks the fourth bitmap, whose scale is
    // 3. Pixel (1, 1) lies inside the filled square at all the sizes used here.
    TAlphaColor BitmapPixel(int32_t Source, int32_t Scale = 0)
    {
        return Pixel(*SourceAt(Source)->MultiResBitmap()->Items(Scale)->Bitmap(), 1, 1);
    }
};

using SVGImageListTest = TListFixture;

} // namespace

TEST_F(SVGImageListTest, RendersEveryScale)
{
    EXPECT_EQ(List->SVGSize(), 32);
    EXPECT_EQ(List->AddSVG(QStringLiteral("wide"), Wide), 0);
    // The longer side takes the list's size and the other follows the view box: 200 by 100 at size
    // 32 gives 32 by 16, and scale 1.5 makes that 48 by 24.
    EXPECT_EQ(Sizes(0), QStringList({ "1@32x16", "1.5@48x24", "2@64x32", "3@96x48" }));
    // The layer's rectangle is in units of scale 1, so it matches the first bitmap.
    EXPECT_EQ(List->Destination()->Items(0)->Layers()->Items(0)->SourceRect()->Rect(), TRectF(0, 0, 32, 16));

    List->SetSVGSize(24);
    List->AddSVG(QStringLiteral("square"), SVGImageListSquare);
    EXPECT_EQ(Sizes(1), QStringList({ "1@24x24", "1.5@36x36", "2@48x48", "3@72x72" }));
    List->SetSVGSize(0); // ignored
    EXPECT_EQ(List->SVGSize(), 24);
    EXPECT_EQ(Sizes(1).first(), QStringLiteral("1@24x24"));
}

TEST_F(SVGImageListTest, TintsListWideAndPerSource)
{
    List->AddSVG(QStringLiteral("a"), SVGImageListSquare);
    List->AddSVG(QStringLiteral("b"), SVGImageListSquare);
    SourceAt(1)->SetColor(0xFF00FF00);
    EXPECT_EQ(BitmapPixel(0), 0xFF0000FFu);
    EXPECT_EQ(BitmapPixel(1), 0xFF00FF00u);
    List->SetColor(0xFFFF0000);
    // Reading the bitmap of scale 3 shows that a new list colour reaches the largest bitmap too,
    // not just the first.
    EXPECT_EQ(BitmapPixel(0, 3), 0xFFFF0000u);
    EXPECT_EQ(BitmapPixel(1, 3), 0xFF00FF00u); // its own colour wins
    EXPECT_EQ(SourceAt(0)->EffectiveColor(), 0xFFFF0000u);
    // Colour 0 means no tint, so the blue of the SVG text comes back.
    List->SetColor(0);
    EXPECT_EQ(BitmapPixel(0), 0xFF0000FFu);
}

TEST_F(SVGImageListTest, AddSVGReplacesByNameAndFiles)
{
    EXPECT_EQ(List->AddSVG(QStringLiteral("icon"), SVGImageListSquare), 0);
    // Names match without regard to case.
    EXPECT_EQ(List->AddSVG(QStringLiteral("ICON"), Wide), 0); // same source, same destination
    EXPECT_EQ(List->Source()->Count(), 1);
    EXPECT_EQ(List->Count(), 1);
    EXPECT_EQ(SourceAt(0)->SVG(), Wide);
    EXPECT_EQ(List->AddSVG(QStringLiteral("other"), SVGImageListSquare), 1);
    EXPECT_EQ(List->Source()->Count(), 2);

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("star.svg"));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("\xEF\xBB\xBF<svg viewBox='0 0 4 4'/>");
    // Closing flushes the buffered bytes; before that the list could read an empty file.
    F.close();
    EXPECT_EQ(List->AddSVGFile(File), 2);
    EXPECT_EQ(List->Source()->Items(2)->Name(), QStringLiteral("star"));
    EXPECT_THROW(List->AddSVGFile(Dir.filePath(QStringLiteral("missing.svg"))), EFOpenError);

    // A name held by a source of the framework's plain class cannot become an SVG source.
    auto* Plain = new fw::TSourceItem();
    Plain->SetName(QStringLiteral("plain"));
    Plain->SetCollection(List->Source());
    EXPECT_THROW(List->AddSVG(QStringLiteral("plain"), SVGImageListSquare), fw::EInvalidCast);
}

TEST_F(SVGImageListTest, DrawSVGAndFallbacks)
{
    List->AddSVG(QStringLiteral("icon"), SVGImageListSquare);
    // This source has a name but no SVG text, so DrawSVG returns false for it, as it does for an
    // unknown name.
    List->Source()->Add()->SetName(QStringLiteral("bitmap"));
    fw::TBitmap Target(20, 20);
    Target.Clear(0);
    fw::TCanvas* Canvas = Target.Canvas();
    ASSERT_TRUE(Canvas->BeginScene());
    EXPECT_FALSE(List->DrawSVG(Canvas, TRectF(0, 0, 10, 10), QStringLiteral("bitmap")));
    EXPECT_FALSE(List->DrawSVG(Canvas, TRectF(0, 0, 10, 10), QStringLiteral("unknown")));
    EXPECT_FALSE(List->DrawSVG(nullptr, TRectF(0, 0, 10, 10), QStringLiteral("icon")));
    EXPECT_TRUE(List->DrawSVG(Canvas, TRectF(10, 10, 20, 20), QStringLiteral("icon"), 0.5f));
    Canvas->EndScene();
    // Still clear: the refused calls aimed at this corner painted nothing, and the accepted one
    // covers only 10 to 20.
    EXPECT_EQ(Pixel(Target, 5, 5), 0u);
    // Opacity 0.5 of 255 is 127.5, hence about 128.
    EXPECT_NEAR(Alpha(Pixel(Target, 15, 15)), 128, 2);

    // A text without a picture leaves the source without bitmaps.
    List->AddSVG(QStringLiteral("empty"), QStringLiteral("<html/>"));
    EXPECT_EQ(SourceAt(2)->MultiResBitmap()->Count(), 0);
    EXPECT_FALSE(List->DrawSVG(Canvas, TRectF(0, 0, 10, 10), QStringLiteral("empty")));
}

TEST_F(SVGImageListTest, RequestedSizesDrawDirectly)
{
    // Drawn directly at 400 pixels, the band's edges stay sharp: at most one partly covered row
    // on each side. The 96-pixel bitmap of scale 3 stretched to 400 would blur each edge over
    // several rows.
    List->AddSVG(QStringLiteral("band"),
        QStringLiteral("<svg viewBox='0 0 32 32'><rect x='0' y='15.5' width='32' "
                       "height='1' fill='red'/></svg>"));
    fw::TBitmap* Big = List->Bitmap(fw::TSizeF(400, 400), 0);
    ASSERT_NE(Big, nullptr);
    EXPECT_EQ(Big->Width(), 400);
    EXPECT_EQ(Big->Height(), 400);
    int Partial = 0, Solid = 0;
    for (int Y = 0; Y < 400; ++Y) {
        const int A = Alpha(Pixel(*Big, 200, Y));
        // At 12.5 pixels per unit the band runs from 193.75 to 206.25: rows 194 to 205 are solid,
        // 12 in all, and rows 193 and 206 are a quarter covered. The limits of 8 and 247 absorb
        // rounding.
        Partial += A > 8 && A < 247;
        Solid += A >= 247;
    }
    EXPECT_LE(Partial, 2);
    EXPECT_GE(Solid, 11);

    // A destination of two layers is composed by the framework from the bitmaps.
    List->AddSVG(QStringLiteral("sq"), SVGImageListSquare);
    fw::TCustomDestinationItem* Both = List->Destination()->Add();
    Both->Layers()->Add()->SetName(QStringLiteral("sq"));
    Both->Layers()->Add()->SetName(QStringLiteral("band"));
    fw::TBitmap* Composed = List->Bitmap(fw::TSizeF(64, 64), Both->Index());
    ASSERT_NE(Composed, nullptr);
    // At 64 pixels the band covers only rows 31 and 32, so row 2 shows the square's blue.
    EXPECT_EQ(Pixel(*Composed, 2, 2), 0xFF0000FFu);
}

TEST_F(SVGImageListTest, FormStreamKeepsTextNotBitmaps)
{
    // The reader creates components by class name, so the class must be registered before the text
    // is read back.
    fw::RegisterClass<TQuarvelSVGImageList>();
    List->SetName(QStringLiteral("Icons"));
    List->AddSVG(QStringLiteral("sq"), SVGImageListSquare);
    SourceAt(0)->SetColor(0xFFFF0000);
    const QString Text = fw::WriteComponentText(List.get());
    EXPECT_TRUE(Text.contains(QStringLiteral("SVG = ")));
    EXPECT_TRUE(Text.contains(QStringLiteral("Name = 'sq'")));
    EXPECT_FALSE(Text.contains(QStringLiteral("PNG"))) << Text.toStdString();

    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelSVGImageList*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    auto* Item = qobject_cast<TQuarvelSVGSourceItem*>(Copy->Source()->Items(0));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->SVG(), SVGImageListSquare);
    EXPECT_EQ(Item->Color(), 0xFFFF0000u);
    // The stream held no bitmaps, so these four were rendered again from the text, and the red
    // pixel below shows that the source's tint was applied.
    EXPECT_EQ(Item->MultiResBitmap()->Count(), 4);
    EXPECT_EQ(Pixel(*Item->MultiResBitmap()->Items(0)->Bitmap(), 1, 1), 0xFFFF0000u);
}
