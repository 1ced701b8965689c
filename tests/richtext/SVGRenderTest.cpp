// The SVG renderer and text, by pixels on small documents, and hostile documents that must finish
// quickly.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/Bitmap.h"
#include "framework/GlyphOutlines.h"
#include "framework/PathData.h"
#include "framework/TextLayout.h"

#include "SVGTestSupport.h"

#include <gtest/gtest.h>

#include "tests/CpuStopwatch.h"
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

using namespace Quarvel;
using namespace SVGTest;
using fw::TAlphaColor;
using fw::TRectF;

namespace {

constexpr TAlphaColor Red = 0xFFFF0000, Blue = 0xFF0000FF, Lime = 0xFF00FF00, Black = 0xFF000000;

QString PngDataUrl(int W, int H, TAlphaColor Color)
{
    QImage Image(W, H, QImage::Format_ARGB32);
    Image.fill(QColor::fromRgba(Color));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Bytes.toBase64());
}

} // namespace

TEST(SVGRenderTest, ViewBoxMapping)
{
    TQuarvelSVGDocument Doc;
    const struct {
        const char* Aspect;
        fw::TPointF Origin, Corner;
    } Cases[] = {
        { "", { 25, 0 }, { 75, 100 } }, // meet: scale 5, centred across
        { "xMinYMin", { 0, 0 }, { 50, 100 } }, { "xMaxYMax", { 50, 0 }, { 100, 100 } },
        { "xMidYMid slice", { 0, -50 }, { 100, 150 } }, // scale 10, centred down
        { "none", { 0, 0 }, { 100, 100 } }, // scales 10 and 5
    };
    for (const auto& C : Cases) {
        Doc.LoadFromText(QStringLiteral("<svg viewBox='0 0 10 20' preserveAspectRatio='%1'/>").arg(C.Aspect));
        const fw::TMatrix M = TSVGRenderer::ViewBoxMatrix(Doc, TRectF(0, 0, 100, 100));
        EXPECT_EQ(M.Transform({ 0, 0 }), C.Origin) << C.Aspect;
        EXPECT_EQ(M.Transform({ 10, 20 }), C.Corner) << C.Aspect;
    }
    // With slice the picture is clipped to the destination.
    auto B = Render(QStringLiteral("<svg viewBox='0 0 10 20' preserveAspectRatio='xMidYMid slice'>"
                                   "<rect width='10' height='20' fill='red'/></svg>"),
        20, 20);
    EXPECT_EQ(Pixel(*B, 10, 10), Red);
    B = Render(QStringLiteral("<svg viewBox='0 0 10 20'><rect width='10' height='20' fill='red'/></svg>"), 20, 20);
    EXPECT_EQ(Pixel(*B, 2, 10), 0u); // meet leaves the sides empty
    EXPECT_EQ(Pixel(*B, 10, 10), Red);
}

TEST(SVGRenderTest, ShapesFillAndStroke)
{
    auto B = Render(QStringLiteral("<svg viewBox='0 0 10 10'><rect x='2' y='2' width='6' height='6' fill='#00f' "
                                   "stroke='red' stroke-width='2'/></svg>"),
        100, 100);
    EXPECT_EQ(Pixel(*B, 50, 50), Blue);
    EXPECT_EQ(Pixel(*B, 20, 50), Red); // the stroke straddles the edge: 10 px wide at scale 10
    EXPECT_EQ(Pixel(*B, 11, 50), Red);
    EXPECT_EQ(Pixel(*B, 8, 50), 0u);
    // No fill, no stroke; hidden; display none in an ancestor.
    B = Render(QStringLiteral("<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='none'/>"
                              "<rect width='10' height='10' visibility='hidden'/>"
                              "<g style='display:none'><rect width='10' height='10'/></g></svg>"),
        10, 10);
    EXPECT_EQ(Pixel(*B, 5, 5), 0u);
}

TEST(SVGRenderTest, StrokeWidthFollowsScale)
{
    // A width of 2 under a scale of 3 is 6 pixels: from x = 12 to 18 around the line at 15.
    auto B
        = Render(QStringLiteral("<svg viewBox='0 0 30 30'><g transform='scale(3)'><line x1='5' y1='0' x2='5' y2='10' "
                                "stroke='red' stroke-width='2'/></g></svg>"),
            30, 30);
    EXPECT_EQ(Pixel(*B, 12, 5), Red);
    EXPECT_EQ(Pixel(*B, 17, 5), Red);
    EXPECT_EQ(Pixel(*B, 11, 5), 0u);
    EXPECT_EQ(Pixel(*B, 18, 5), 0u);
}

TEST(SVGRenderTest, DashesInStrokeWidths)
{
    // A dash array of 4 2 at width 2: 4 units on, 2 off, scaled by 5 to 20 px on, 10 px off.
    auto B = Render(QStringLiteral("<svg viewBox='0 0 20 4'><line x1='0' y1='2' x2='20' y2='2' stroke='red' "
                                   "stroke-width='2' stroke-dasharray='4 2'/></svg>"),
        100, 20);
    EXPECT_EQ(Pixel(*B, 10, 10), Red);
    EXPECT_EQ(Pixel(*B, 25, 10), 0u);
    EXPECT_EQ(Pixel(*B, 40, 10), Red);
}

TEST(SVGRenderTest, DashOnAPenAsWideAsThePicture)
{
    // The pie-chart idiom: a dash a quarter of the circle long on a pen as wide as the circle
    // paints one quadrant of the disc, however costly such dashes are to fill.
    auto B = Render(QStringLiteral("<svg viewBox='0 0 64 64'><circle cx='32' cy='32' r='16' fill='none' stroke='red' "
                                   "stroke-width='32' stroke-dasharray='25.13 1000'/></svg>"),
        256, 256);
    int Painted = 0;
    for (const auto& [X, Y] : { std::pair(160, 160), std::pair(96, 160), std::pair(96, 96), std::pair(160, 96) })
        Painted += Pixel(*B, X, Y) == Red ? 1 : 0;
    EXPECT_EQ(Painted, 1);
}

TEST(SVGRenderTest, NonZeroAndEvenOddRings)
{
    // Outer circle clockwise, inner counter-clockwise: a ring under both rules.
    const QString Opposite = QStringLiteral("M0 10 A10 10 0 1 1 20 10 A10 10 0 1 1 0 10 Z "
                                            "M5 10 A5 5 0 1 0 15 10 A5 5 0 1 0 5 10 Z");
    // Both clockwise: a ring only under even-odd.
    const QString Same = QStringLiteral("M0 10 A10 10 0 1 1 20 10 A10 10 0 1 1 0 10 Z "
                                        "M5 10 A5 5 0 1 1 15 10 A5 5 0 1 1 5 10 Z");
    auto Draw = [](const QString& D, const char* Rule) {
        return Render(QStringLiteral("<svg viewBox='0 0 20 20'><path d='%1' fill='red' fill-rule='%2'/></svg>")
                          .arg(D, QString::fromLatin1(Rule)),
            20, 20);
    };
    auto B = Draw(Opposite, "nonzero");
    EXPECT_EQ(Pixel(*B, 10, 10), 0u);
    EXPECT_EQ(Pixel(*B, 2, 10), Red);
    B = Draw(Opposite, "evenodd");
    EXPECT_EQ(Pixel(*B, 10, 10), 0u);
    B = Draw(Same, "nonzero");
    EXPECT_EQ(Pixel(*B, 10, 10), Red);
    EXPECT_EQ(Pixel(*B, 2, 10), Red);
    B = Draw(Same, "evenodd");
    EXPECT_EQ(Pixel(*B, 10, 10), 0u);
}

TEST(SVGRenderTest, Gradients)
{
    const QString Defs
        = QStringLiteral("<defs><linearGradient id='stops'><stop offset='0' stop-color='red'/><stop offset='1' "
                         "style='stop-color: blue'/></linearGradient>"
                         "<linearGradient id='ref' href='#stops'/>"
                         "<linearGradient id='loop1' xlink:href='#loop2'/><linearGradient id='loop2' href='#loop1'/>"
                         "<linearGradient id='one'><stop stop-color='lime'/></linearGradient>"
                         "<linearGradient id='down' href='#stops' x2='0' y2='1'/>"
                         "<radialGradient id='radial' href='#stops'/>"
                         "<pattern id='pat'/></defs>");
    auto Draw = [&](const char* Fill) {
        return Render(QStringLiteral("<svg viewBox='0 0 100 10'>%1<rect width='100' height='10' fill='%2'/></svg>")
                          .arg(Defs, QString::fromLatin1(Fill)),
            100, 10);
    };
    // No coordinates: left to right across the shape, through a reference for the stops.
    auto B = Draw("url(#ref)");
    EXPECT_TRUE(Near(Pixel(*B, 0, 5), Red, 16));
    EXPECT_TRUE(Near(Pixel(*B, 99, 5), Blue, 16));
    // A loop of references without stops paints the fallback colour, black by default.
    B = Draw("url(#loop1) lime");
    EXPECT_EQ(Pixel(*B, 50, 5), Lime);
    B = Draw("url(#loop1)");
    EXPECT_EQ(Pixel(*B, 50, 5), Black);
    B = Draw("url(#one)");
    EXPECT_EQ(Pixel(*B, 50, 5), Lime);
    B = Draw("url(#down)"); // top to bottom: one colour across
    EXPECT_TRUE(Near(Pixel(*B, 0, 0), Pixel(*B, 99, 0), 4));
    B = Draw("url(#radial)"); // red in the middle, blue towards the edges
    EXPECT_GT((Pixel(*B, 50, 5) >> 16) & 0xFF, 0xD0u);
    EXPECT_EQ(Pixel(*B, 0, 0), Blue);
    B = Draw("url(#pat) blue");
    EXPECT_EQ(Pixel(*B, 50, 5), Blue);
}

// Fault: Qt keeps one stop per position, so two stops at one offset (the clamping makes them on
// purpose) lost the first and the hard colour edge became a ramp.
TEST(SVGRenderTest, EqualStopOffsetsMakeAHardEdge)
{
    auto B = Render(QStringLiteral("<svg viewBox='0 0 100 10'><linearGradient id='g'>"
                                   "<stop offset='0' stop-color='red'/><stop offset='0.5' stop-color='red'/>"
                                   "<stop offset='0.3' stop-color='blue'/><stop offset='1' stop-color='blue'/>"
                                   "</linearGradient><rect width='100' height='10' fill='url(#g)'/></svg>"),
        100, 10);
    EXPECT_EQ(Pixel(*B, 45, 5), Red);
    EXPECT_EQ(Pixel(*B, 48, 5), Red);
    EXPECT_EQ(Pixel(*B, 52, 5), Blue);
    // Every stop at 1: the ramp runs to the colour before the last, and only the end takes it.
    B = Render(QStringLiteral("<svg viewBox='0 0 100 10'><linearGradient id='g'>"
                              "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='lime'/>"
                              "<stop offset='1' stop-color='blue'/></linearGradient>"
                              "<rect width='100' height='10' fill='url(#g)'/></svg>"),
        100, 10);
    EXPECT_GT((Pixel(*B, 90, 5) >> 8) & 0xFF, 0xC0u);
    EXPECT_LT(Pixel(*B, 90, 5) & 0xFF, 0x20u);
}

// Fault: stop colours were mixed premultiplied, so a stop with opacity 0 pulled the colour of the
// ramp towards its neighbour instead of its own; they now mix as straight colours.
TEST(SVGRenderTest, GradientMixesStraightColours)
{
    auto B = Render(QStringLiteral("<svg viewBox='0 0 100 10'><linearGradient id='g'>"
                                   "<stop offset='0' stop-color='red'/>"
                                   "<stop offset='1' stop-color='blue' stop-opacity='0'/></linearGradient>"
                                   "<rect width='100' height='10' fill='url(#g)'/></svg>"),
        100, 10);
    const TAlphaColor Middle = Pixel(*B, 50, 5);
    EXPECT_NEAR(int(Alpha(Middle)), 128, 12);
    EXPECT_NEAR(int((Middle >> 16) & 0xFF), 128, 24);
    EXPECT_NEAR(int(Middle & 0xFF), 128, 24);
}

// Fault: the non-zero rule was built on even-odd fills of single outlines, so a self-intersecting
// outline (a five-pointed star) got a hole in the middle.
TEST(SVGRenderTest, FillRuleOfASelfIntersectingOutline)
{
    const QString Star = QStringLiteral("<svg viewBox='0 0 100 100'><polygon points='50,0 79,90 2,35 98,35 21,90' "
                                        "fill='red'%1/></svg>");
    auto B = Render(Star.arg(QString()), 100, 100);
    EXPECT_EQ(Pixel(*B, 50, 50), Red);
    EXPECT_EQ(Pixel(*B, 50, 20), Red);
    B = Render(Star.arg(QStringLiteral(" fill-rule='evenodd'")), 100, 100);
    EXPECT_EQ(Pixel(*B, 50, 50), 0u);
    EXPECT_EQ(Pixel(*B, 50, 20), Red);
}

// Fault: a gradient in bounding-box units on a shape with no height (a stroked horizontal line)
// was painted; such a box spans no gradient, so nothing is painted, linear or radial.
TEST(SVGRenderTest, BoundingBoxGradientOnAFlatShapePaintsNothing)
{
    const QString Svg
        = QStringLiteral("<svg viewBox='0 0 100 10'><linearGradient id='l'><stop stop-color='red'/>"
                         "<stop offset='1' stop-color='blue'/></linearGradient>"
                         "<radialGradient id='r' href='#l'/>"
                         "<linearGradient id='u' gradientUnits='userSpaceOnUse' href='#l'/>"
                         "<line x1='0' y1='5' x2='100' y2='5' stroke-width='4' stroke='url(#%1)'/></svg>");
    EXPECT_EQ(Pixel(*Render(Svg.arg(QStringLiteral("l")), 100, 10), 50, 5), 0u);
    EXPECT_EQ(Pixel(*Render(Svg.arg(QStringLiteral("r")), 100, 10), 50, 5), 0u);
    // In user space the line has a gradient vector, and it is painted.
    EXPECT_NE(Pixel(*Render(Svg.arg(QStringLiteral("u")), 100, 10), 50, 5), 0u);
}

TEST(SVGRenderTest, TintPaintsEverythingButImages)
{
    const QString Svg = QStringLiteral(
        "<svg viewBox='0 0 30 10'><defs><linearGradient id='g'><stop stop-color='lime'/><stop offset='1' "
        "stop-color='blue'/></linearGradient></defs><rect width='10' height='10' fill='url(#g)'/>"
        "<rect x='10' width='10' height='10' fill='none'/><image x='20' width='10' height='10' href='%1'/></svg>")
                            .arg(PngDataUrl(2, 2, Lime));
    auto B = Render(Svg, 30, 10, Red);
    EXPECT_EQ(Pixel(*B, 5, 5), Red);
    EXPECT_EQ(Pixel(*B, 15, 5), 0u);
    EXPECT_EQ(Pixel(*B, 25, 5), Lime);
}

TEST(SVGRenderTest, TransformsNestingAndReferences)
{
    // The child's own transform acts first, then the group's.
    auto B = Render(QStringLiteral("<svg viewBox='0 0 20 20'><g transform='translate(10 0)'>"
                                   "<rect width='5' height='5' fill='red' transform='scale(2)'/></g></svg>"),
        20, 20);
    EXPECT_EQ(Pixel(*B, 15, 5), Red);
    EXPECT_EQ(Pixel(*B, 5, 5), 0u);
    // A nested svg with x moves its content; its size attributes are not applied.
    B = Render(QStringLiteral("<svg viewBox='0 0 20 20'><svg x='10' width='1' height='1'><rect width='5' height='5' "
                              "fill='red'/></svg></svg>"),
        20, 20);
    EXPECT_EQ(Pixel(*B, 12, 2), Red);
    EXPECT_EQ(Pixel(*B, 2, 2), 0u);
    // A symbol draws at the use's position; an element inside defs draws through use.
    B = Render(QStringLiteral("<svg viewBox='0 0 20 20'><defs><rect id='r' width='4' height='4' fill='blue'/></defs>"
                              "<symbol id='s' viewBox='0 0 1 1'><rect width='4' height='4' fill='red'/></symbol>"
                              "<use href='#s' x='10' y='10'/><use xlink:href='#r' y='10'/></svg>"),
        20, 20);
    EXPECT_EQ(Pixel(*B, 12, 12), Red);
    EXPECT_EQ(Pixel(*B, 2, 12), Blue);
    EXPECT_EQ(Pixel(*B, 2, 2), 0u);
    // Definitions and unsupported containers never draw.
    B = Render(
        QStringLiteral("<svg viewBox='0 0 10 10'><clipPath><rect width='10' height='10'/></clipPath>"
                       "<mask><rect width='10' height='10'/></mask><marker><rect width='10' height='10'/></marker>"
                       "<filter><rect width='10' height='10'/></filter><pattern><rect width='10' height='10'/>"
                       "</pattern></svg>"),
        10, 10);
    EXPECT_EQ(Pixel(*B, 5, 5), 0u);
}

TEST(SVGRenderTest, EmbeddedImages)
{
    // Only a width: the aspect ratio of the 4 by 2 image gives a height of 10.
    auto B = Render(
        QStringLiteral("<svg viewBox='0 0 20 20'><image width='20' href='%1'/></svg>").arg(PngDataUrl(4, 2, Red)), 20,
        20);
    EXPECT_EQ(Pixel(*B, 10, 5), Red);
    EXPECT_EQ(Pixel(*B, 10, 15), 0u);
    B = Render(
        QStringLiteral("<svg viewBox='0 0 20 20'><image width='20' height='20' href='icon.png'/></svg>"), 20, 20);
    EXPECT_EQ(Pixel(*B, 10, 10), 0u);
    // Opacity reaches images.
    B = Render(QStringLiteral("<svg viewBox='0 0 20 20'><image width='20' height='20' opacity='0.5' href='%1'/></svg>")
                   .arg(PngDataUrl(2, 2, Red)),
        20, 20);
    EXPECT_NEAR(Alpha(Pixel(*B, 10, 10)), 128, 2);
}

// Fault: embedded data images were decoded with no size limit. An image whose header asks for
// more pixels than Qt would allocate is now treated as none, before anything is decoded.
TEST(SVGRenderTest, OversizedEmbeddedImageIsNone)
{
    // A PNG header claiming 30000 by 30000 pixels.
    const QString Huge = QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAdTAAAHUwCAYAAABmJ/"
                                        "i6AAAADElEQVR4nGNgoD0AAABkAAGGZDw1AAAAAElFTkSuQmCC");
    TCpuStopwatch Timer;
    Timer.start();
    auto B = Render(QStringLiteral("<svg viewBox='0 0 10 10'><image width='10' height='10' href='%1'/>"
                                   "<rect width='5' height='5' fill='red'/></svg>")
                        .arg(Huge),
        10, 10);
    EXPECT_LT(Timer.elapsed(), 2000);
    EXPECT_EQ(Pixel(*B, 2, 2), Red);
    EXPECT_EQ(Pixel(*B, 8, 8), 0u);
}

TEST(SVGRenderTest, DrawKeepsCanvasStateAndOpacity)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(QStringLiteral("<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/></svg>"));
    fw::TBitmap Bitmap(20, 10);
    Bitmap.Clear(0);
    fw::TCanvas* Canvas = Bitmap.Canvas();
    ASSERT_TRUE(Canvas->BeginScene());
    Canvas->Fill()->SetColor(Lime);
    const fw::TMatrix Before = Canvas->Matrix();
    Doc.Draw(Canvas, TRectF(10, 0, 20, 10), 0.5f, 0);
    EXPECT_EQ(Canvas->Fill()->Color(), Lime);
    EXPECT_EQ(Canvas->Matrix(), Before);
    Canvas->EndScene();
    EXPECT_EQ(Pixel(Bitmap, 5, 5), 0u);
    EXPECT_NEAR(Alpha(Pixel(Bitmap, 15, 5)), 128, 2);
    Doc.Draw(nullptr, TRectF(0, 0, 10, 10), 1, 0); // no canvas: nothing happens
}

// ---------------------------------------------------------------- text

namespace {

// The horizontal extent of the painted pixels of a row band, or (-1, -1).
std::pair<int, int> InkSpan(fw::TBitmap& B, int Top, int Bottom)
{
    int Left = -1, Right = -1;
    for (int X = 0; X < B.Width(); ++X)
        for (int Y = Top; Y < Bottom; ++Y)
            if (Alpha(Pixel(B, X, Y)) > 64) {
                if (Left < 0)
                    Left = X;
                Right = X;
                break;
            }
    return { Left, Right };
}

} // namespace

TEST(SVGTextTest, TextDrawsAsOutlinesAndReusesRuns)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(QStringLiteral("<svg viewBox='0 0 200 50'><text x='10' y='40' font-size='32' fill='red'>"
                                    "Hello</text></svg>"));
    auto B = Doc.CreateBitmap(200, 50, 0);
    const auto Span = InkSpan(*B, 0, 50);
    EXPECT_GE(Span.first, 10);
    EXPECT_LT(Span.first, 16);
    EXPECT_GT(Span.second, 60); // five letters at 32 units
    const int32_t Runs = Doc.TextRunCount();
    EXPECT_GE(Runs, 1);
    B = Doc.CreateBitmap(200, 50, 0);
    EXPECT_EQ(Doc.TextRunCount(), Runs); // the second draw reuses the outlines
    // Nothing is drawn below the baseline for letters without descenders.
    EXPECT_EQ(InkSpan(*B, 42, 50).first, -1);
}

TEST(SVGTextTest, DocumentsShareOutlinesWithinABound)
{
    SVG::ClearSharedTextRuns();
    const QString Svg = QStringLiteral("<svg viewBox='0 0 200 50'><text x='10' y='40' font-size='%1' fill='red'>"
                                       "%2</text></svg>");
    auto First = Render(Svg.arg(32).arg(QStringLiteral("Hello")), 200, 50);
    EXPECT_EQ(SVG::SharedTextRunCount(), 1);
    // Another document, or another size: the same outline, drawn alike.
    auto Second = Render(Svg.arg(32).arg(QStringLiteral("Hello")), 200, 50);
    EXPECT_EQ(Render(Svg.arg(16).arg(QStringLiteral("Hello")), 200, 50)->Width(), 200);
    EXPECT_EQ(SVG::SharedTextRunCount(), 1);
    EXPECT_EQ(InkSpan(*First, 0, 50), InkSpan(*Second, 0, 50));
    Render(Svg.arg(32).arg(QStringLiteral("Other")), 200, 50);
    EXPECT_EQ(SVG::SharedTextRunCount(), 2);
    // Many different texts keep at most the bound.
    QString Many = QStringLiteral("<svg viewBox='0 0 10 10'>");
    for (int32_t I = 0; I < SVG::MaxSharedTextRuns + 50; ++I)
        Many += QStringLiteral("<text>%1</text>").arg(I);
    Render(Many + QStringLiteral("</svg>"), 10, 10);
    EXPECT_EQ(SVG::SharedTextRunCount(), SVG::MaxSharedTextRuns);
    SVG::ClearSharedTextRuns();
}

TEST(SVGTextTest, GlyphOutlinesAreKeptAcrossTextsWithinABound)
{
    const QString Svg = QStringLiteral("<svg viewBox='0 0 200 50'><text x='10' y='40' font-size='32' fill='red'>"
                                       "%1</text></svg>");
    fw::ClearGlyphOutlines();
    SVG::ClearSharedTextRuns();
    const auto Cold = Render(Svg.arg(QStringLiteral("Hello")), 200, 50);
    const int32_t Glyphs = fw::GlyphOutlineCount();
    EXPECT_GE(Glyphs, 4);
    // A text never drawn before, of letters drawn before, makes its outline from those kept.
    Render(Svg.arg(QStringLiteral("Hole")), 200, 50);
    EXPECT_EQ(fw::GlyphOutlineCount(), Glyphs);
    // Made again from kept outlines, the text draws the same to the pixel.
    SVG::ClearSharedTextRuns();
    const auto Warm = Render(Svg.arg(QStringLiteral("Hello")), 200, 50);
    EXPECT_TRUE(Cold->Image() == Warm->Image());

    // More different glyphs than the bound keeps at most the bound: each size is another font.
    const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    fw::TTextLayout Layout;
    Layout.SetWordWrap(false);
    Layout.SetText(Letters);
    const int32_t Sizes = fw::MaxGlyphOutlines / int32_t(Letters.size()) + 2;
    for (int32_t I = 0; I < Sizes; ++I) {
        Layout.Font()->SetSize(float(8 + I));
        fw::TPathData Outline;
        Layout.ConvertToPath(Outline);
    }
    EXPECT_EQ(fw::GlyphOutlineCount(), fw::MaxGlyphOutlines);
    fw::ClearGlyphOutlines();
    SVG::ClearSharedTextRuns();
}

TEST(SVGTextTest, WhiteSpaceAnchorsAndShifts)
{
    auto Width = [](const QString& Body) {
        auto B = Render(QStringLiteral("<svg viewBox='0 0 400 40'>%1</svg>").arg(Body), 400, 40);
        const auto S = InkSpan(*B, 0, 40);
        return std::make_pair(S.first, S.second);
    };
    const auto Collapsed = Width(QStringLiteral("<text x='10' y='30'>  ab    cd  </text>"));
    const auto Single = Width(QStringLiteral("<text x='10' y='30'>ab cd</text>"));
    EXPECT_EQ(Collapsed, Single);
    const auto Span = Width(QStringLiteral("<text x='10' y='30'>ab <tspan>cd</tspan></text>"));
    EXPECT_NEAR(Span.second, Single.second, 1);
    // A tspan with its own x drops the pending space and starts there.
    const auto Moved = Width(QStringLiteral("<text x='10' y='30'>ab <tspan x='200'>cd</tspan></text>"));
    const auto Alone = Width(QStringLiteral("<text x='200' y='30'>cd</text>"));
    EXPECT_EQ(Moved.second, Alone.second);
    // Middle anchors centre the whole chunk on x; end puts its end there.
    const auto Middle = Width(QStringLiteral("<text x='200' y='30' text-anchor='middle'>ab<tspan>cd</tspan></text>"));
    EXPECT_NEAR((Middle.first + Middle.second) / 2.0, 200, 3);
    const auto End = Width(QStringLiteral("<text x='200' y='30' text-anchor='end'>abcd</text>"));
    EXPECT_NEAR(End.second, 200, 3);
    // dx moves the tspan's text and what follows.
    const auto Shifted = Width(QStringLiteral("<text x='10' y='30'>ab<tspan dx='10'>cd</tspan></text>"));
    const auto Plain = Width(QStringLiteral("<text x='10' y='30'>abcd</text>"));
    EXPECT_NEAR(Shifted.second - Plain.second, 10, 1);
    // Letter spacing 2 adds 2 units after every character.
    const auto Spaced = Width(QStringLiteral("<text x='10' y='30' letter-spacing='2'>abcd</text>"));
    EXPECT_NEAR(Spaced.second - Plain.second, 6, 1.5);
}

TEST(SVGTextTest, StrokedTintedAndOnPath)
{
    auto B = Render(QStringLiteral("<svg viewBox='0 0 100 40'><text x='0' y='35' font-size='40' fill='none' "
                                   "stroke='blue' stroke-width='3'>O</text></svg>"),
        100, 40, Red);
    int RedInk = 0, OtherInk = 0;
    for (int X = 0; X < 40; ++X) {
        const TAlphaColor C = Pixel(*B, X, 20);
        if (Alpha(C) > 0)
            ((C & 0xFFFFFF) == 0xFF0000 ? RedInk : OtherInk)++;
    }
    EXPECT_GE(RedInk, 2); // both sides of the letter's outline, in the tint
    EXPECT_EQ(OtherInk, 0);
    EXPECT_EQ(Alpha(Pixel(*B, 18, 20)), 0); // unfilled inside

    // On a horizontal path from x 0 to 100, halfway along: the text starts near 50; characters
    // past the end of the path are not drawn.
    B = Render(QStringLiteral("<svg viewBox='0 0 200 40'><path id='p' d='M0 30 H100'/><text font-size='20'>"
                              "<textPath href='#p' startOffset='50%'>abcdefghijklmnop</textPath></text></svg>"),
        200, 40);
    const auto Span = InkSpan(*B, 0, 40);
    EXPECT_GE(Span.first, 49);
    EXPECT_LE(Span.second, 101);
    // A path that leads nowhere draws nothing.
    B = Render(
        QStringLiteral("<svg viewBox='0 0 200 40'><text><textPath href='#none'>abc</textPath></text></svg>"), 200, 40);
    EXPECT_EQ(InkSpan(*B, 0, 40).first, -1);
}

// ---------------------------------------------------------------- hostile input

namespace {

// Loads and renders a document and says how long it took, in milliseconds.
qint64 TimeRender(const QString& Svg)
{
    TCpuStopwatch Timer;
    Timer.start();
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Svg);
    Doc.CreateBitmap(64, 64, 0);
    return Timer.elapsed();
}

} // namespace

// Fault: a use that references an ancestor, or fans out, was bounded only by the depth limit of
// 64: about 2^32 draws. A use whose target is on the current reference chain is refused, and the
// number of elements drawn per render is capped.
TEST(SVGHostileTest, UseCyclesAndFanOutFinish)
{
    EXPECT_LT(TimeRender(QStringLiteral("<svg><g id='a'><use href='#a'/><use href='#a'/><rect width='1' height='1'/>"
                                        "</g></svg>")),
        1000);
    EXPECT_LT(TimeRender(QStringLiteral("<svg><use id='u' href='#u'/></svg>")), 1000);
    // A chain of groups each using the previous one twice: 2^40 draws without the cap.
    QString Svg = QStringLiteral("<svg viewBox='0 0 10 10'><defs><rect id='g0' width='1' height='1'/>");
    for (int I = 1; I <= 40; ++I)
        Svg += QStringLiteral("<g id='g%1'><use href='#g%2'/><use href='#g%2'/></g>").arg(I).arg(I - 1);
    Svg += QStringLiteral("</defs><use href='#g40'/></svg>");
    EXPECT_LT(TimeRender(Svg), 5000);
    // Cycles through symbols and through gradient references end too.
    EXPECT_LT(TimeRender(QStringLiteral("<svg><symbol id='s'><use href='#s'/></symbol><use href='#s'/>"
                                        "<linearGradient id='a' href='#b'/><linearGradient id='b' href='#a'/>"
                                        "<rect width='5' height='5' fill='url(#a)'/></svg>")),
        1000);
}

namespace {

QString RandomPath(int Segments, int Step, int Size)
{
    QRandomGenerator Random(7);
    QString D = QStringLiteral("M%1 %1").arg(Size / 2);
    int X = Size / 2, Y = Size / 2;
    for (int I = 0; I < Segments; ++I) {
        X = Step > 0 ? std::clamp(X + Random.bounded(2 * Step + 1) - Step, 0, Size) : Random.bounded(Size);
        Y = Step > 0 ? std::clamp(Y + Random.bounded(2 * Step + 1) - Step, 0, Size) : Random.bounded(Size);
        D += QStringLiteral(" L%1 %2").arg(X).arg(Y);
    }
    return D;
}

// Loads and renders a document at 1000 by 1000 and says how long it took, in milliseconds.
qint64 TimeLargeRender(const QString& Svg, TAlphaColor* Centre = nullptr)
{
    TCpuStopwatch Timer;
    Timer.start();
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Svg);
    auto B = Doc.CreateBitmap(1000, 1000, 0);
    if (Centre)
        *Centre = Pixel(*B, 500, 500);
    return Timer.elapsed();
}

} // namespace

// Fault: the rasteriser's work grows with a path's edges times the scanlines they cross, and was
// not bounded: a path of 20,000 long edges took about a minute to fill at 1000 by 1000. Shapes
// whose estimated work would pass the render's budget are skipped.
TEST(SVGHostileTest, PathsThatWouldTieUpTheRasteriserAreSkipped)
{
    const QString Filled = QStringLiteral("<svg viewBox='0 0 1000 1000'><path d='%1'/></svg>");
    EXPECT_LT(TimeLargeRender(Filled.arg(RandomPath(20000, 0, 1000))), 2000);
    const QString Stroked
        = QStringLiteral("<svg viewBox='0 0 1000 1000'><path fill='none' stroke='red' stroke-width='3' d='%1'/></svg>");
    EXPECT_LT(TimeLargeRender(Stroked.arg(RandomPath(20000, 0, 1000))), 2000);
    // A polygon of 200,000 numbers.
    QString Points;
    QRandomGenerator Random(3);
    for (int I = 0; I < 100000; ++I)
        Points += QStringLiteral("%1,%2 ").arg(Random.bounded(1000)).arg(Random.bounded(1000));
    EXPECT_LT(
        TimeLargeRender(QStringLiteral("<svg viewBox='0 0 1000 1000'><polygon points='%1'/></svg>").arg(Points)), 2000);
    // 50,000 small squares in one path.
    QString Squares;
    for (int I = 0; I < 50000; ++I)
        Squares += QStringLiteral("M%1 %2h3v3z").arg(Random.bounded(1000)).arg(Random.bounded(1000));
    EXPECT_LT(TimeLargeRender(Filled.arg(Squares)), 2000);
    // A detailed outline of short edges, as maps have, is still drawn whole.
    TAlphaColor Centre = 0;
    TimeLargeRender(QStringLiteral("<svg viewBox='0 0 1000 1000'><path d='%1'/><circle cx='500' cy='500' r='5' "
                                   "fill='red'/></svg>")
                        .arg(RandomPath(8000, 10, 1000)),
        &Centre);
    EXPECT_EQ(Centre, Red);
}

// Fault: every style-sheet rule was tested against every element: 200,000 rules over 2,000
// elements did not finish, 20,000 took about ten seconds. Rules are filed by id, class and tag, and the tests one
// render may make are bounded.
TEST(SVGHostileTest, HugeStyleSheetsFinish)
{
    QString ByClass = QStringLiteral("<svg viewBox='0 0 10 10'><style>");
    for (int I = 0; I < 20000; ++I)
        ByClass += QStringLiteral(".c%1{fill:blue}").arg(I);
    ByClass += QStringLiteral(".c7{fill:red}</style>");
    for (int I = 0; I < 2000; ++I)
        ByClass += QStringLiteral("<rect class='c%1' width='10' height='10'/>").arg(I);
    ByClass += QStringLiteral("<rect class='c7' width='10' height='10'/></svg>");
    TCpuStopwatch Timer;
    Timer.start();
    auto B = Render(ByClass, 10, 10);
    EXPECT_LT(Timer.elapsed(), 2000);
    EXPECT_EQ(Pixel(*B, 5, 5), Red); // the last rule for the last element still applies

    // Every rule matching every element: the budget ends the tests, and drawing goes on.
    QString ByTag = QStringLiteral("<svg viewBox='0 0 10 10'><style>")
        + QStringLiteral("rect{fill:red}").repeated(20000) + QStringLiteral("</style>");
    ByTag += QStringLiteral("<rect width='10' height='10'/>").repeated(2000) + QStringLiteral("</svg>");
    EXPECT_LT(TimeRender(ByTag), 2000);
}

TEST(SVGHostileTest, DeepNestingAndManyNodes)
{
    // One element with a hundred thousand attributes.
    QString Attributes;
    for (int I = 0; I < 100000; ++I)
        Attributes += QStringLiteral(" a%1='1'").arg(I);
    EXPECT_LT(TimeRender(QStringLiteral("<svg><rect width='5' height='5'%1/></svg>").arg(Attributes)), 2000);

    QString Deep = QStringLiteral("<svg>");
    for (int I = 0; I < 100000; ++I)
        Deep += QStringLiteral("<g>");
    Deep += QStringLiteral("<rect width='5' height='5'/></svg>");
    EXPECT_LT(TimeRender(Deep), 5000);

    QString Many = QStringLiteral("<svg>") + QString(QStringLiteral("<rect/>")).repeated(400000);
    EXPECT_LT(TimeRender(Many), 5000);
}

TEST(SVGHostileTest, HugeNumbersAndJunkPathData)
{
    EXPECT_LT(TimeRender(QStringLiteral("<svg viewBox='0 0 1e38 1e38' width='1e999'><rect width='3e38' "
                                        "height='1e38' stroke='red' stroke-width='1e38' stroke-dasharray='1e-30'/>"
                                        "<circle r='1e30' transform='scale(1e30) rotate(1e30)'/>"
                                        "<path d='M0 0 A1e38 1e-38 1e38 1 1 1e38 -1e38 Z 5 5 5'/>"
                                        "<text font-size='1e38' letter-spacing='1e38'>x</text></svg>")),
        2000);
    EXPECT_LT(
        TimeRender(QStringLiteral("<svg><path d='M0 0") + QString(200000, u',') + QStringLiteral("L1 1'/></svg>")),
        2000);
    EXPECT_LT(TimeRender(QStringLiteral(
                  "<svg viewBox='0 0 10 10'><path stroke='red' stroke-dasharray='0.0001' d='M0 0 L1e6 1e6'/></svg>")),
        5000);
}

// Fault: a dashed pen far wider than its path folds its dashes' outlines over themselves, and Qt
// took 98 seconds to fill one such stroke at 24 by 16, while most sizes up to 256 never finished.
// The dashes count against the render's budget, and a pattern beyond it is drawn solid.
TEST(SVGHostileTest, DashesOfAHugePenFinishAtEverySize)
{
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(
        QStringLiteral("<svg><circle r='1e30' stroke='red' stroke-width='1e38' stroke-dasharray='1e-30'/></svg>"));
    TCpuStopwatch Timer;
    Timer.start();
    for (int32_t Side = 16; Side <= 256; Side += 8)
        Doc.CreateBitmap(Side, Side * 2 / 3, 0);
    EXPECT_LT(Timer.elapsed(), 5000);
    // A moderately wide pen on a small circle, at the size where its fill grows fastest.
    Doc.LoadFromText(QStringLiteral("<svg viewBox='0 0 64 64'><circle r='1000' stroke='red' stroke-width='1e5' "
                                    "stroke-dasharray='1e6'/></svg>"));
    Timer.start();
    Doc.CreateBitmap(64, 64, 0);
    EXPECT_LT(Timer.elapsed(), 2000);
}

TEST(SVGHostileTest, TruncatedMarkupAndEntityTricks)
{
    const QString Full = QStringLiteral("<svg viewBox='0 0 10 10'><g fill='red'><rect width='5' height='5'/>"
                                        "<text x='1' y='9'>t&amp;</text></g></svg>");
    for (qsizetype Len = 0; Len <= Full.size(); ++Len)
        TimeRender(Full.left(Len)); // every prefix reads and draws
    // Entities are never expanded from a document type: the "laughs" stay as written.
    QString Laughs = QStringLiteral("<!DOCTYPE svg [<!ENTITY a 'lol'>");
    for (int I = 1; I < 10; ++I)
        Laughs += QStringLiteral("<!ENTITY %1 '%2'>")
                      .arg(QChar(u'a' + I))
                      .arg(QStringLiteral("&%1;").arg(QChar(u'a' + I - 1)).repeated(10));
    Laughs += QStringLiteral("]><svg><text>&j;&j;</text></svg>");
    TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Laughs);
    ASSERT_NE(Doc.Root(), nullptr);
    EXPECT_EQ(Doc.Root()->Children[0]->Text, QStringLiteral("&j;&j;"));
    // Many small declarations are each skipped in time proportional to their own length.
    EXPECT_LT(TimeRender(QStringLiteral("<!x>").repeated(200000) + QStringLiteral("<svg/>")), 2000);
    EXPECT_LT(TimeRender(QStringLiteral("<svg>") + QStringLiteral("&#x41;&").repeated(200000)), 2000);
}
