// Canvas pixel checks: shapes, strokes, gradients, text, clipping and state, rendered into a
// bitmap and read back where it matters.

#include "framework/Canvas.h"
#include "framework/Bitmap.h"
#include "framework/PathData.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace fw;

namespace {

// Reads the bitmap without touching the scene, so the caller must have called EndScene first. The
// tests that scan many pixels use it to avoid the end and restart of the scene that At does for
// each pixel.
uint8_t AlphaAt(TBitmap& B, int X, int Y)
{
    return TAlphaColorRec(PixelAt(B, X, Y)).A;
}

// Keeps a scene open on a 100 x 100 bitmap for the length of a test. Tests draw straight away and
// read back through At, Filled and Empty, which close the scene for the read and open it again. A
// test that scans pixels itself ends the scene and then restarts it.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Canvas = Bitmap.Canvas();
        ASSERT_TRUE(Canvas->BeginScene());
        // Starts from full transparency, so that alpha alone tells whether something was drawn.
        Canvas->Clear(0);
        Canvas->Fill()->SetColor(TAlphaColors::Red);
        Canvas->Stroke()->SetColor(TAlphaColors::Blue);
    }
    void TearDown() override
    {
        // The scene may already be closed, for example when an ASSERT returns from a test between
        // its EndScene and BeginScene.
        if (Canvas->BeginSceneCount() > 0)
            Canvas->EndScene();
    }
    // Ends the scene so that the painting has reached the bitmap, reads one pixel and starts a new
    // scene. Tests go on drawing afterwards with the brushes they had set, so these have to
    // survive the restart.
    TAlphaColor At(int X, int Y)
    {
        Canvas->EndScene();
        const TAlphaColor C = PixelAt(Bitmap, X, Y);
        Canvas->BeginScene();
        return C;
    }
    // Filled and Empty are not opposites. An antialiased edge pixel with an alpha from 30 to 200
    // satisfies neither, so samples belong clear of the edges.
    bool Filled(int X, int Y) { return TAlphaColorRec(At(X, Y)).A > 200; }
    bool Empty(int X, int Y) { return TAlphaColorRec(At(X, Y)).A < 30; }

    TBitmap Bitmap { 100, 100 };
    // Obtained from Bitmap, so the fixture does not free it.
    TCanvas* Canvas = nullptr;
};

} // namespace

TEST_F(CanvasTest, RoundedRectLeavesCornersEmptyAndCentreFilled)
{
    // With a radius of 20 the corner pixel's centre is about 27.6 from the arc's centre at (20,
    // 20), and so outside. The straight part of the top edge runs from x = 20 to 80.
    Canvas->FillRect(TRectF(0, 0, 100, 100), 20, 20, AllCorners, 1);
    EXPECT_TRUE(Empty(0, 0));
    EXPECT_TRUE(Empty(99, 99));
    EXPECT_EQ(At(50, 50), TAlphaColors::Red);
    EXPECT_TRUE(Filled(50, 0)); // the straight part of the top edge
}

TEST_F(CanvasTest, CornerSubsetsAndCornerTypes)
{
    // A 20-pixel corner at the top-left only; the other corners stay square.
    const struct {
        TCornerType Type;
        // The samples follow from the corner size of 20. For Round, (5, 5) is about 20.5 from (20,
        // 20) and (2, 17) about 17.7. The bevel runs along x + y = 20, so a sum of 10 is cut and
        // 30 stays. For InnerRound the distance counts from (0, 0): about 17.7 is cut, 24.7 stays.
        int X, Y;
        bool Filled;
    } Cases[] = {
        { TCornerType::Round, 5, 5, false }, // outside the convex arc
        { TCornerType::Round, 2, 17, true }, // inside it, near the edge
        { TCornerType::Bevel, 5, 5, false }, // below the diagonal cut
        { TCornerType::Bevel, 15, 15, true }, // above it
        { TCornerType::InnerRound, 2, 17, false }, // within 20 of the corner point: cut out
        { TCornerType::InnerRound, 17, 17, true }, // beyond the concave arc
        { TCornerType::InnerLine, 15, 15, false }, // inside the square notch
        { TCornerType::InnerLine, 25, 5, true }, // right of it
    };
    for (const auto& C : Cases) {
        // Without clearing, pixels filled by the previous corner type would still be there where
        // this one leaves a gap.
        Canvas->Clear(0);
        Canvas->FillRect(TRectF(0, 0, 100, 100), 20, 20, TCorner::TopLeft, 1, C.Type);
        EXPECT_EQ(Filled(C.X, C.Y), C.Filled) << int(C.Type) << " at " << C.X << "," << C.Y;
        EXPECT_TRUE(Filled(99, 0)) << "square top-right corner";
        EXPECT_TRUE(Filled(0, 99)) << "square bottom-left corner";
    }
}

TEST_F(CanvasTest, DashPresetsAlternateAlongALine)
{
    // A thickness of 2 around y = 10 covers rows 9 and 10 completely, so the samples in row 10 see
    // full alpha.
    Canvas->Stroke()->SetThickness(2);
    // Other caps would lengthen each dash by half the thickness at both ends, which would close
    // the 2-pixel gaps.
    Canvas->Stroke()->SetCap(TStrokeCap::Flat);
    // In stroke widths: a dash of 3 and a gap of 1 are 6 and 2 pixels at thickness 2.
    const struct {
        TStrokeDash Dash;
        // Period is a dash plus its gap, On the dash alone. Dot has 1 and 1 stroke widths, so 2
        // pixels on in a period of 4.
        int Period, On; // in pixels
    } Cases[] = {
        { TStrokeDash::Dash, 8, 6 },
        { TStrokeDash::Dot, 4, 2 },
    };
    for (const auto& C : Cases) {
        Canvas->Clear(0);
        Canvas->Stroke()->SetDash(C.Dash);
        Canvas->DrawLine(TPointF(0, 10), TPointF(100, 10), 1);
        // Samples the middle of each dash and each gap. For Dash the first pair is x = 3 and x =
        // 7, for Dot x = 1 and x = 3. The loop stops before a period that could be cut off by the
        // end of the line.
        for (int X = 0; X + C.Period < 100; X += C.Period) {
            EXPECT_TRUE(Filled(X + C.On / 2, 10)) << "dash at " << X;
            EXPECT_TRUE(Empty(X + C.On + (C.Period - C.On) / 2, 10)) << "gap after " << X;
        }
    }
}

TEST_F(CanvasTest, CustomDashIsInStrokeWidthsWithOffset)
{
    Canvas->Stroke()->SetThickness(2);
    Canvas->Stroke()->SetCustomDash({ 2, 3 }, 0); // 4 px on, 6 px off
    EXPECT_EQ(Canvas->Stroke()->Dash(), TStrokeDash::Custom);
    Canvas->DrawLine(TPointF(0, 10), TPointF(100, 10), 1);
    // The pattern repeats every 10 pixels, so 1 and 11 are the same spot in two dashes, while 6
    // lies in the gap from 4 to 10.
    EXPECT_TRUE(Filled(1, 10));
    EXPECT_TRUE(Empty(6, 10));
    EXPECT_TRUE(Filled(11, 10));
}

TEST_F(CanvasTest, LinearGradientRunsFromStartToStopTopToBottom)
{
    Canvas->Fill()->SetKind(TBrushKind::Gradient);
    // Start and stop positions are left at their defaults, which have to run from top to bottom.
    Canvas->Fill()->Gradient()->SetPoints({ { TAlphaColors::Red, 0 }, { TAlphaColors::Blue, 1 } });
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    const TAlphaColorRec Top(At(50, 0)), Mid(At(50, 50)), Bottom(At(50, 99));
    EXPECT_GT(Top.R, 245);
    EXPECT_LT(Top.B, 10);
    EXPECT_GT(Bottom.B, 245);
    EXPECT_LT(Bottom.R, 10);
    // The centre of row 50 lies at 0.505 of the height, which gives a red of about 126.
    EXPECT_NEAR(Mid.R, 128, 8);
    EXPECT_EQ(TAlphaColorRec(At(0, 50)).R, Mid.R) << "no change across a row";

    // Positions relative to the filled bounds: left to right over a rectangle that is not at 0,0.
    Canvas->Clear(0);
    Canvas->Fill()->Gradient()->SetStopPosition(TPointF(1, 0));
    Canvas->FillRect(TRectF(50, 0, 100, 100), 1);
    // Column 50 is the left edge of this rectangle, about 0.01 of the way along the gradient, so
    // nearly pure red. Positions measured over the whole canvas would give a half-way mix here.
    EXPECT_GT(TAlphaColorRec(At(50, 50)).R, 240);
    EXPECT_GT(TAlphaColorRec(At(99, 50)).B, 240);
}

TEST_F(CanvasTest, RadialGradientIsCentredOnTheBounds)
{
    Canvas->Fill()->SetKind(TBrushKind::Gradient);
    Canvas->Fill()->Gradient()->SetStyle(TGradientStyle::Radial);
    Canvas->Fill()->Gradient()->SetPoints({ { TAlphaColors::Red, 0 }, { TAlphaColors::Blue, 1 } });
    // The bounds are centred on (50, 50) and reach 30 pixels each way. The centre of pixel 21 is
    // 28.5 away, or 0.95 of that, where blue is about 242; hence the limit of 230 for the rim.
    Canvas->FillRect(TRectF(20, 20, 80, 80), 1);
    EXPECT_GT(TAlphaColorRec(At(50, 50)).R, 240);
    EXPECT_GT(TAlphaColorRec(At(21, 50)).B, 230);
    EXPECT_GT(TAlphaColorRec(At(50, 21)).B, 230);
}

TEST_F(CanvasTest, BitmapBrushStretchesOverTheShape)
{
    TBitmap Tile(2, 1);
    TBitmapData D;
    ASSERT_TRUE(Tile.Map(TMapAccess::Write, D));
    D.SetPixel(0, 0, TAlphaColors::Red);
    D.SetPixel(1, 0, TAlphaColors::Blue);
    Tile.Unmap(D);
    Canvas->Fill()->SetKind(TBrushKind::Bitmap);
    Canvas->Fill()->Bitmap()->SetBitmap(&Tile);
    Canvas->Fill()->Bitmap()->SetWrapMode(TWrapMode::TileStretch);
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    // The two pixels' centres land at a quarter and three quarters of the width.
    EXPECT_GT(TAlphaColorRec(At(25, 50)).R, 240);
    EXPECT_GT(TAlphaColorRec(At(75, 50)).B, 240);

    // Drawn once at its own size: nothing beyond the image's two pixels.
    Canvas->Clear(0);
    Canvas->Fill()->Bitmap()->SetWrapMode(TWrapMode::TileOriginal);
    // The image starts at the rectangle's corner, not at the canvas origin, so its two pixels are
    // expected at x = 10 and 11.
    Canvas->FillRect(TRectF(10, 10, 100, 100), 1);
    EXPECT_EQ(At(10, 10), TAlphaColors::Red);
    EXPECT_EQ(At(11, 10), TAlphaColors::Blue);
    EXPECT_TRUE(Empty(12, 10));
    EXPECT_TRUE(Empty(10, 11));
}

TEST_F(CanvasTest, TiledBitmapBrushKeepsTheBitmapsLogicalSize)
{
    // Two-pixel columns of red and blue, made for a scale of 2: one logical pixel each.
    TBitmap Tile(4, 1);
    TBitmapData D;
    ASSERT_TRUE(Tile.Map(TMapAccess::Write, D));
    for (int32_t X = 0; X < 4; ++X)
        D.SetPixel(X, 0, X < 2 ? TAlphaColors::Red : TAlphaColors::Blue);
    Tile.Unmap(D);
    // A scale of 2 makes the 4-pixel tile 2 logical pixels wide.
    Tile.SetBitmapScale(2);
    Canvas->Fill()->SetKind(TBrushKind::Bitmap);
    Canvas->Fill()->Bitmap()->SetBitmap(&Tile);
    Canvas->Fill()->Bitmap()->SetWrapMode(TWrapMode::Tile);
    Canvas->FillRect(TRectF(10, 10, 20, 12), 1);
    // One red and one blue pixel must alternate. If the scale were ignored, the tile would cover
    // four pixels and x = 11 would still be red.
    EXPECT_EQ(At(10, 10), TAlphaColors::Red);
    EXPECT_EQ(At(11, 10), TAlphaColors::Blue);
    EXPECT_EQ(At(12, 10), TAlphaColors::Red);
}

TEST_F(CanvasTest, StrokeIsCentredOnTheGeometry)
{
    // Two pixels fall on either side of the edge at x = 10, so the stroke covers pixels 8 to 11.
    Canvas->Stroke()->SetThickness(4);
    Canvas->DrawRect(TRectF(10, 10, 90, 90), 1);
    EXPECT_TRUE(Empty(7, 50));
    EXPECT_TRUE(Filled(8, 50));
    EXPECT_TRUE(Filled(11, 50));
    EXPECT_TRUE(Empty(12, 50));
    EXPECT_TRUE(Empty(50, 50)) << "DrawRect does not fill";
}

TEST_F(CanvasTest, BrushesOfKindNoneDrawNothing)
{
    Canvas->Fill()->SetKind(TBrushKind::None);
    Canvas->Stroke()->SetKind(TBrushKind::None);
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    Canvas->DrawRect(TRectF(10, 10, 90, 90), 1);
    Canvas->FillText(TRectF(0, 0, 100, 100), QStringLiteral("Text"), false, 1, {}, TTextAlign::Center);
    // Ended once for the whole scan, because AlphaAt reads the bitmap directly.
    Canvas->EndScene();
    for (int Y = 0; Y < 100; Y += 3)
        for (int X = 0; X < 100; X += 3)
            ASSERT_EQ(AlphaAt(Bitmap, X, Y), 0) << X << "," << Y;
    Canvas->BeginScene();
}

TEST_F(CanvasTest, FillTextPaintsInsideItsRectangle)
{
    Canvas->Font()->SetSize(16);
    const TRectF R(10, 20, 90, 60);
    Canvas->FillText(R, QStringLiteral("Hello"), false, 1, {}, TTextAlign::Center);
    Canvas->EndScene();
    int Inside = 0, Outside = 0;
    // Each inked pixel is counted on the side where its centre lies, which is why 0.5 is added.
    // The conditional picks the counter that is increased.
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 100; ++X)
            (R.Contains(TPointF(X + 0.5f, Y + 0.5f)) ? Inside : Outside) += AlphaAt(Bitmap, X, Y) > 0;
    // Proves that text was drawn at all; otherwise a blank bitmap would pass the check on Outside.
    EXPECT_GT(Inside, 20);
    EXPECT_EQ(Outside, 0);
    Canvas->BeginScene();
}

TEST_F(CanvasTest, FillTextLandsWhereMeasureTextSays)
{
    // Single-line text takes a faster route than wrapped text; both must agree with MeasureText.
    const TTextAlign Aligns[] = { TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing };
    for (bool Wrap : { false, true })
        for (TTextAlign H : Aligns)
            for (TTextAlign V : Aligns) {
                Canvas->Clear(0);
                const TRectF Box(10, 10, 90, 90);
                Canvas->FillText(Box, QStringLiteral("Hello"), Wrap, 1, {}, H, V);
                // MeasureText works in place: it receives the layout box and leaves the rectangle
                // of the text in it.
                TRectF Measured = Box;
                Canvas->MeasureText(Measured, QStringLiteral("Hello"), Wrap, {}, H, V);
                Canvas->EndScene();
                // The ink bounds start inside out, so the first inked pixel sets all four. Right
                // and Bottom are exclusive, like the edges of a TRectF. Without any ink Right
                // stays at -1, which the assertion below catches.
                int Left = 100, Top = 100, Right = -1, Bottom = -1;
                for (int Y = 0; Y < 100; ++Y)
                    for (int X = 0; X < 100; ++X)
                        if (AlphaAt(Bitmap, X, Y) > 0) {
                            Left = std::min(Left, X);
                            Right = std::max(Right, X + 1);
                            Top = std::min(Top, Y);
                            Bottom = std::max(Bottom, Y + 1);
                        }
                Canvas->BeginScene();
                const std::string Case
                    = "wrap " + std::to_string(Wrap) + " h " + std::to_string(int(H)) + " v " + std::to_string(int(V));
                ASSERT_GE(Right, 0) << Case;
                // One pixel of slack on each side allows for antialiased glyph edges.
                EXPECT_GE(Left, Measured.Left - 1) << Case;
                EXPECT_LE(Right, Measured.Right + 1) << Case;
                EXPECT_GE(Top, Measured.Top - 1) << Case;
                EXPECT_LE(Bottom, Measured.Bottom + 1) << Case;
                // The ink fills most of the measured line: the text is not shifted inside it.
                EXPECT_GT(Right - Left, Measured.Width() - 4) << Case;
            }
}

TEST_F(CanvasTest, TextDrawnAgainInAnotherFontChangesSize)
{
    // Shaped text is cached; a regression would reuse the first font's shapes.
    auto InkWidth = [this](float Size) {
        Canvas->Clear(0);
        Canvas->Font()->SetSize(Size);
        Canvas->FillText(TRectF(0, 0, 100, 100), QStringLiteral("Wide"), false, 1, {}, TTextAlign::Leading);
        Canvas->EndScene();
        // The text is aligned to the leading edge, so the rightmost inked column serves as its
        // width.
        int Right = 0;
        for (int Y = 0; Y < 100; ++Y)
            for (int X = 0; X < 100; ++X)
                if (AlphaAt(Bitmap, X, Y) > 0)
                    Right = std::max(Right, X + 1);
        Canvas->BeginScene();
        return Right;
    };
    // The sizes run 10, 20, 10. The second must be more than one and a half times as wide, and the
    // third must match the first exactly, so going back to an earlier font is covered too.
    const int Small = InkWidth(10);
    EXPECT_GT(InkWidth(20), Small * 3 / 2);
    EXPECT_EQ(InkWidth(10), Small);
}

TEST_F(CanvasTest, TextMeasuresGrowWithTextAndWrapping)
{
    const QString Short = QStringLiteral("Hi"), Long = QStringLiteral("Hi there, a longer text");
    EXPECT_GT(Canvas->TextWidth(Long), Canvas->TextWidth(Short));
    EXPECT_GT(Canvas->TextHeight(QStringLiteral("a\nb")), Canvas->TextHeight(Short) * 1.5f);

    // Both boxes are tall enough not to limit the height, and only the second is narrow enough to
    // force a line break.
    TRectF OneLine(0, 0, 1000, 1000), Wrapped(0, 0, 60, 1000);
    Canvas->MeasureText(OneLine, Long, true, {}, TTextAlign::Leading, TTextAlign::Leading);
    Canvas->MeasureText(Wrapped, Long, true, {}, TTextAlign::Leading, TTextAlign::Leading);
    EXPECT_GT(Wrapped.Height(), OneLine.Height());
    EXPECT_LE(Wrapped.Width(), 60);
    // Wrapping is on here as well, but in a box of 1000 the text stays on one line and must agree
    // with TextWidth.
    EXPECT_NEAR(OneLine.Width(), Canvas->TextWidth(Long), 1);
}

TEST_F(CanvasTest, ClipRestrictsDrawing)
{
    // A clip affects only what is drawn after it, so it has to come before the fill.
    Canvas->IntersectClipRect(TRectF(0, 0, 50, 100));
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    EXPECT_TRUE(Filled(25, 50));
    EXPECT_TRUE(Empty(75, 50));
}

TEST_F(CanvasTest, VisibleRectIsTheDeviceCutByClipAndUpdateRectInLocalCoordinates)
{
    // The bitmap is 100 x 100; the matrix maps local coordinates to it.
    const struct {
        TMatrix Matrix;
        TRectF Clip; // empty: none
        // In device pixels, unlike Clip and Expected, which are in the local coordinates of
        // Matrix. Rows 40 to 60 under a translation of -500 therefore come back as 540 to 560.
        TRectF Update; // empty: all of the device
        TRectF Expected;
    } Cases[] = {
        { TMatrix(), {}, {}, TRectF(0, 0, 100, 100) },
        { TMatrix::CreateTranslation(0, -500), {}, {}, TRectF(0, 500, 100, 600) }, // scrolled content
        { TMatrix::CreateScaling(2, 2), {}, {}, TRectF(0, 0, 50, 50) },
        { TMatrix::CreateTranslation(0, -500), TRectF(0, 510, 100, 520), {}, TRectF(0, 510, 100, 520) },
        { TMatrix::CreateTranslation(0, -500), {}, TRectF(0, 40, 100, 60), TRectF(0, 540, 100, 560) },
        { TMatrix(), TRectF(0, 0, 100, 10), TRectF(0, 50, 100, 60), TRectF() }, // nothing left
    };
    for (const auto& C : Cases) {
        // Restores matrix and clip at the end of each round, so clips do not add up from case to
        // case.
        TCanvasSaveState Saved(Canvas);
        // The matrix has to be set before the clip, which is given in its coordinates: local rows
        // 510 to 520 are device rows 10 to 20.
        Canvas->SetMatrix(C.Matrix);
        if (!C.Clip.IsEmpty())
            Canvas->IntersectClipRect(C.Clip);
        Canvas->SetUpdateRect(C.Update);
        EXPECT_EQ(Canvas->VisibleRect(), C.Expected) << C.Expected.Top << " " << C.Expected.Bottom;
        // Reset by hand, so that no later drawing is limited to this case's rectangle.
        Canvas->SetUpdateRect(TRectF());
    }
    Canvas->EndScene();
    EXPECT_TRUE(Canvas->VisibleRect().IsEmpty()); // outside a scene nothing can be drawn
    Canvas->BeginScene();
}

TEST_F(CanvasTest, MatrixUsesRowVectors)
{
    Canvas->SetMatrix(TMatrix::CreateTranslation(10, 0));
    // A point x goes to 2x + 10, so the square from 0 to 5 covers 10 to 20. In the opposite order
    // it would cover 20 to 30 across, and pixel 25 would be filled instead of 15.
    Canvas->MultiplyMatrix(TMatrix::CreateScaling(2, 2)); // scale first, then translate
    EXPECT_EQ(Canvas->Matrix(), TMatrix::CreateScaling(2, 2) * TMatrix::CreateTranslation(10, 0));
    Canvas->FillRect(TRectF(0, 0, 5, 5), 1);
    EXPECT_TRUE(Filled(15, 5));
    EXPECT_TRUE(Empty(5, 5));
    EXPECT_TRUE(Empty(25, 5));
}

TEST_F(CanvasTest, RestoreStateBringsBackMatrixFillStrokeAndClip)
{
    const TMatrix M = TMatrix::CreateTranslation(5, 5);
    Canvas->SetMatrix(M);
    Canvas->Stroke()->SetThickness(3);
    TCanvasSaveState* State = Canvas->SaveState();
    Canvas->SetMatrix(TMatrix::CreateScaling(3, 3));
    Canvas->Fill()->SetColor(TAlphaColors::Lime);
    Canvas->Stroke()->SetThickness(7);
    // Under the scaling of 3 this clip leaves only 3 x 3 device pixels, so the fill further down
    // would vanish if the clip outlived RestoreState.
    Canvas->IntersectClipRect(TRectF(0, 0, 1, 1));
    Canvas->RestoreState(State);

    EXPECT_EQ(Canvas->Matrix(), M);
    EXPECT_EQ(Canvas->Fill()->Color(), TAlphaColors::Red);
    EXPECT_EQ(Canvas->Stroke()->Thickness(), 3);
    // The restored translation by 5 moves this square to 45 to 65, which still contains the
    // sampled pixel.
    Canvas->FillRect(TRectF(40, 40, 60, 60), 1);
    EXPECT_EQ(At(50, 50), TAlphaColors::Red) << "clip and cached brush restored too";
}

TEST_F(CanvasTest, SaveStateGuardRestoresAtScopeExitAndNests)
{
    {
        // The braces end the guard's life before the checks. Its destructor has to go back past
        // the inner state as well, to the brush, matrix and clip that were current here.
        TCanvasSaveState Outer(Canvas);
        Canvas->Fill()->SetColor(TAlphaColors::Lime);
        Canvas->IntersectClipRect(TRectF(0, 0, 10, 10));
        TCanvasSaveState* Inner = Canvas->SaveState(); // left unrestored: the guard unwinds it
        Canvas->SetMatrix(TMatrix::CreateScaling(4, 4));
        (void)Inner;
    }
    EXPECT_EQ(Canvas->Fill()->Color(), TAlphaColors::Red);
    EXPECT_EQ(Canvas->Matrix(), TMatrix());
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    // Lies outside the 10 x 10 clip set in the block, so it is filled only if that clip is gone.
    EXPECT_TRUE(Filled(90, 90));
}

TEST_F(CanvasTest, ClearReplacesPixelsIncludingTransparent)
{
    // Gives Clear something to remove: blending a transparent colour over red would leave the red
    // unchanged.
    Canvas->FillRect(TRectF(0, 0, 100, 100), 1);
    Canvas->SetMatrix(TMatrix::CreateTranslation(500, 500)); // Clear ignores the matrix
    Canvas->Clear(TAlphaColors::Transparent);
    EXPECT_EQ(At(50, 50), 0u);
    Canvas->Clear(0x80FFFFFF);
    EXPECT_NEAR(TAlphaColorRec(At(3, 3)).A, 128, 1);
    // The identity matrix puts the rectangle passed to ClearRect at the same place in the bitmap.
    Canvas->SetMatrix(TMatrix());
    Canvas->ClearRect(TRectF(0, 0, 10, 10), 0);
    EXPECT_EQ(At(5, 5), 0u);
    // A pixel just right of the cleared rectangle keeps the half-transparent white from before.
    EXPECT_NEAR(TAlphaColorRec(At(15, 5)).A, 128, 1);
}

TEST_F(CanvasTest, OpacityScalesAlpha)
{
    Canvas->FillRect(TRectF(0, 0, 100, 100), 0.5f);
    // Half of 255 is 127.5, so the tolerance covers rounding either way.
    EXPECT_NEAR(TAlphaColorRec(At(50, 50)).A, 128, 2);
}

TEST_F(CanvasTest, FillRuleIsEvenOddUnlessSetToNonZero)
{
    TPathData Path;
    Path.AddRectangle(TRectF(0, 0, 100, 100), 0, 0);
    // The middle is enclosed twice. Even-odd counts 2 and leaves a hole; non-zero sees a winding
    // of 2 and fills it.
    Path.AddRectangle(TRectF(25, 25, 75, 75), 0, 0); // same winding direction
    Canvas->FillPath(Path, 1);
    EXPECT_TRUE(Filled(10, 10));
    EXPECT_TRUE(Empty(50, 50));
    Canvas->SetFillRule(TFillRule::NonZero);
    // Drawn over the first result without clearing. The middle was just shown to be empty, so its
    // fill can only come from this call.
    Canvas->FillPath(Path, 1);
    EXPECT_TRUE(Filled(50, 50));
}

TEST_F(CanvasTest, PolygonsWithBreaksFillEachPart)
{
    // The break ends the first square and starts a new figure. The sample at (50, 50) lies between
    // the two squares and would show an area joining them.
    const TPolygon Poly = { { 0, 0 }, { 40, 0 }, { 40, 40 }, { 0, 40 }, PolygonPointBreak, { 60, 60 }, { 100, 60 },
        { 100, 100 }, { 60, 100 } };
    Canvas->FillPolygon(Poly, 1);
    EXPECT_TRUE(Filled(20, 20));
    EXPECT_TRUE(Filled(80, 80));
    EXPECT_TRUE(Empty(50, 50));
}

TEST_F(CanvasTest, ArcsRunClockwiseFromPositiveX)
{
    Canvas->Stroke()->SetThickness(3);
    // The angles are a start and a sweep in degrees. The middle of this arc is at 45 degrees,
    // where 40 * cos 45 is about 28, hence the offsets in the checks.
    Canvas->DrawArc(TPointF(50, 50), TPointF(40, 40), 0, 90, 1);
    EXPECT_TRUE(Filled(50 + 28, 50 + 28)) << "lower right quadrant (y grows downwards)";
    EXPECT_TRUE(Empty(50 + 28, 50 - 28));
    Canvas->Clear(0);
    // Starts at the left end and sweeps over the top to the right. The chord lies at y = 50, so
    // (50, 20) is inside and (50, 70) below it.
    Canvas->FillArc(TPointF(50, 50), TPointF(40, 40), 180, 180, 1); // upper half, closed by its chord
    EXPECT_TRUE(Filled(50, 20));
    EXPECT_TRUE(Empty(50, 70));
}

TEST_F(CanvasTest, DrawBitmapScalesSourceIntoDestination)
{
    TBitmap Source(4, 4);
    Source.Clear(TAlphaColors::Lime);
    // Enlarges the image ten times. The sample at x = 9 checks that scaling does not smear colour
    // past the left edge at 10.
    Canvas->DrawBitmap(Source, TRectF(0, 0, 4, 4), TRectF(10, 10, 50, 50), 1, true);
    EXPECT_EQ(At(30, 30), TAlphaColors::Lime);
    EXPECT_TRUE(Empty(60, 60));
    EXPECT_TRUE(Empty(9, 30));
}

TEST(CanvasScene, BeginSceneNeedsADevice)
{
    TBitmap Empty;
    EXPECT_FALSE(Empty.Canvas()->BeginScene());
    // The cast picks the constructor for a paint device; a bare nullptr would fit the one taking a
    // QPainter as well.
    TCanvas NoDevice(static_cast<QPaintDevice*>(nullptr));
    EXPECT_FALSE(NoDevice.BeginScene());
    NoDevice.FillRect(TRectF(0, 0, 10, 10), 1); // outside a scene: nothing, and no crash
    // A painter created without a device is not active, so there is nothing for the canvas to
    // paint on.
    QPainter Inactive;
    TCanvas OverInactive(&Inactive);
    EXPECT_FALSE(OverInactive.BeginScene());
}

TEST(CanvasScene, PaintsThroughSomeoneElsesPainterAndLeavesItsState)
{
    QImage Image(20, 20, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    // Together with the canvas matrix this moves the square to 10 to 15 in both directions. If the
    // matrix replaced the painter's transform instead of adding to it, the square would appear at
    // x = 0 to 5, where pixel (2, 12) is checked.
    Painter.translate(10, 0);
    {
        TCanvas Canvas(&Painter);
        ASSERT_TRUE(Canvas.BeginScene());
        Canvas.Fill()->SetColor(TAlphaColors::Blue);
        Canvas.SetMatrix(TMatrix::CreateTranslation(0, 10)); // on top of the painter's own transform
        Canvas.FillRect(TRectF(0, 0, 5, 5), 1);
        Canvas.EndScene();
    }
    // The canvas borrows the painter: neither EndScene nor the end of the canvas's life may finish
    // it or leave a changed transform behind.
    EXPECT_TRUE(Painter.isActive());
    EXPECT_EQ(Painter.worldTransform(), QTransform::fromTranslate(10, 0));
    Painter.end();
    EXPECT_EQ(Image.pixel(12, 12), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(Image.pixel(2, 12)), 0);
}

TEST(CanvasBrush, ChangesNotifyAndAssignCopies)
{
    TBrush Brush(TBrushKind::Solid, TAlphaColors::Black);
    int Changes = 0;
    Brush.SetOnChanged([&](TObject*) { ++Changes; });
    Brush.SetColor(TAlphaColors::Black); // unchanged: no notification
    Brush.SetColor(TAlphaColors::Red);
    Brush.Gradient()->SetStyle(TGradientStyle::Radial); // a part's change is the brush's change
    // One for the new colour and one for the gradient's style; setting the same black again adds
    // none.
    EXPECT_EQ(Changes, 2);

    TBrush Copy(TBrushKind::None, 0);
    Copy.Assign(&Brush);
    EXPECT_EQ(Copy.Kind(), TBrushKind::Solid);
    EXPECT_EQ(Copy.Color(), TAlphaColors::Red);
    EXPECT_EQ(Copy.Gradient()->Style(), TGradientStyle::Radial);
    // The default kind comes from the constructor and is not part of what Assign copies.
    EXPECT_EQ(Copy.DefaultKind(), TBrushKind::None);

    TFont Font;
    // A font is no source for a brush, and Assign reports that by throwing instead of ignoring the
    // call.
    EXPECT_THROW(Brush.Assign(&Font), EConvertError);
}

TEST(CanvasBrush, StrokePresetsAreInStrokeWidths)
{
    const struct {
        TStrokeDash Dash;
        // Alternating lengths of dash and gap, starting with a dash; an empty list means an
        // unbroken line.
        QList<float> Pattern;
    } Cases[] = {
        { TStrokeDash::Solid, {} },
        { TStrokeDash::Dash, { 3, 1 } },
        { TStrokeDash::Dot, { 1, 1 } },
        { TStrokeDash::DashDot, { 3, 1, 1, 1 } },
        { TStrokeDash::DashDotDot, { 3, 1, 1, 1, 1, 1 } },
    };
    TStrokeBrush Stroke;
    EXPECT_EQ(Stroke.Thickness(), 1);
    for (const auto& C : Cases) {
        // The same brush goes through all cases, so each preset must replace the previous pattern
        // completely.
        Stroke.SetDash(C.Dash);
        EXPECT_EQ(Stroke.DashArray(), C.Pattern) << int(C.Dash);
    }
}

TEST(CanvasFont, MissingFamiliesMapToCloseInstalledFaces)
{
    // The families components name are not installed here and fell back to the wider DejaVu
    // Sans, which clipped captions sized for them.
    const struct {
        const char* Family;
        // The face Qt is expected to resolve Family to. These faces must be installed where the
        // test runs.
        const char* Face;
    } Cases[] = {
        { "Segoe UI", "Open Sans" }, // the default of TFont
        { "Segoe UI Emoji", "Noto Color Emoji" }, { "Calibri", "Carlito" }, // metric-compatible
    };
    for (const auto& C : Cases) {
        TFont Font;
        Font.SetFamily(QString::fromUtf8(C.Family));
        // QFontInfo reports the face actually matched, whereas QFont::family would only repeat the
        // requested name.
        EXPECT_EQ(QFontInfo(Font.ToQFont()).family(), QString::fromUtf8(C.Face)) << C.Family;
    }
    TFont Caption;
    Caption.SetSize(14);
    QFont Fallback(QStringLiteral("DejaVu Sans"));
    Fallback.setPixelSize(14);
    const QString Text = QStringLiteral("Notifications");
    // Caption keeps the default family, and both fonts are 14 pixels high, so the difference in
    // width comes from the faces alone.
    EXPECT_LT(
        QFontMetricsF(Caption.ToQFont()).horizontalAdvance(Text), QFontMetricsF(Fallback).horizontalAdvance(Text));
}

TEST(CanvasFont, DefaultsStyleAndQtFont)
{
    TFont Font;
    EXPECT_EQ(Font.Family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(Font.Size(), 12);
    Font.SetSize(20);
    Font.SetStyle(TFontStyles(fsBold) | fsItalic);
    // The size is in pixels, not points, so it does not depend on the screen's resolution.
    EXPECT_EQ(Font.ToQFont().pixelSize(), 20);
    EXPECT_TRUE(Font.ToQFont().bold());
    EXPECT_TRUE(Font.ToQFont().italic());
    EXPECT_FALSE(Font.ToQFont().underline());

    Font.SetFamily(QString()); // empty: the application's family
    EXPECT_EQ(Font.ToQFont().family(), QFont().family());

    TFont Copy;
    int Changes = 0;
    Copy.SetOnChanged([&](TObject*) { ++Changes; });
    Copy.Assign(&Font);
    EXPECT_TRUE(Copy.Equals(&Font));
    // Family, size and style all come over in one Assign, yet the listener is called only once.
    EXPECT_EQ(Changes, 1);
}

TEST(CanvasGradient, InterpolatesBetweenSortedPoints)
{
    TGradient G;
    // The points are passed with the last one first, so the checks hold only if the gradient
    // orders them by offset.
    G.SetPoints({ { 0xFFFFFFFF, 1 }, { 0xFF000000, 0 } });
    EXPECT_EQ(G.InterpolateColor(0), 0xFF000000u);
    EXPECT_EQ(G.InterpolateColor(1), 0xFFFFFFFFu);
    // Half way between 0 and 255 is 127.5, which must round up to 128.
    EXPECT_EQ(TAlphaColorRec(G.InterpolateColor(0.5f)).R, 128);
    // Offsets outside 0 to 1 take the colour of the nearest end instead of extrapolating.
    EXPECT_EQ(G.InterpolateColor(-3), 0xFF000000u);
    EXPECT_EQ(G.InterpolateColor(7), 0xFFFFFFFFu);
}
