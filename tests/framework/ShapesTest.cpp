/*
 * Checks shapes, lines, arcs, paths, images, text and paint boxes mostly by drawing them off
 * screen and probing single pixels, and otherwise by reading their properties and computed
 * rectangles. A typical test sets up a control, takes a TShot of it and compares a few points
 * chosen to lie clearly inside or outside the expected drawing. A shot is fixed once taken, so a
 * test that changes a property takes a new one before it probes again. Repaint requests are
 * checked without drawing, by parenting a shape to a scene that counts them.
 */
#include "framework/Shapes.h"
#include "framework/Arc.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace fw;

namespace {

// Both colours are fully opaque, so comparing a pixel for equality with one of them also proves
// that its alpha is 255.
constexpr TAlphaColor ShapesRed = TAlphaColors::Red;
constexpr TAlphaColor ShapesBlue = TAlphaColors::Blue;

// Renders a control with MakeScreenshot and reads straight ARGB pixels from it.
class TShot {
public:
    // The control is rendered here, once. Property changes made afterwards do not show in this
    // shot.
    explicit TShot(TControl& Control)
        : FBitmap(Control.MakeScreenshot())
    {
    }
    TAlphaColor Pixel(int X, int Y) const { return PixelAt(*FBitmap, X, Y); }
    // Alpha is the top byte: 0x80FF0000 gives 0x80, which is 128. The cast to int lets tests
    // compare it with plain signed literals.
    int Alpha(int X, int Y) const { return int(Pixel(X, Y) >> 24); }
    TBitmap& Bitmap() const { return *FBitmap; }

private:
    // Owns the bitmap that MakeScreenshot returns, so the reference from Bitmap() is valid only
    // while the shot lives.
    std::unique_ptr<TBitmap> FBitmap;
};

// A scene that only counts repaint requests.
class TCountingScene : public TFmxObject, public IScene {
    Q_OBJECT
public:
    using TFmxObject::TFmxObject;
    void AddUpdateRect(const TRectF&) override { ++Updates; }
    // There is nothing to draw on, so this scene suits only tests that look at notifications.
    TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return 1; }
    int Updates = 0;
};

// Paints its rectangle red at a literal opacity of 1, and blue in OnPaint-style code likewise.
class TLiteralPainter : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;

protected:
    // Covers only the left half, so that an OnPaint handler can fill the right half and the two
    // can be probed apart.
    void Paint() override
    {
        Canvas()->Fill()->SetKind(TBrushKind::Solid);
        Canvas()->Fill()->SetColor(ShapesRed);
        Canvas()->FillRect(TRectF(0, 0, Width() / 2, Height()), 1);
    }
};

// Removing the stroke matters as much as the colour: the default black outline would tint the edge
// pixels, and without it the shape rectangle grows to the full local rectangle.
void MakeSolid(TShape& Shape, TAlphaColor Color)
{
    Shape.Fill()->SetColor(Color);
    Shape.Stroke()->SetKind(TBrushKind::None);
}

} // namespace

// Later tests lean on these defaults, for example the black stroke in the line test and the
// thickness of 1 in the circle's rectangle.
TEST(Shapes, DefaultsAreTheOriginals)
{
    TRectangle R(nullptr);
    EXPECT_EQ(R.Fill()->Kind(), TBrushKind::Solid);
    EXPECT_EQ(R.Fill()->Color(), 0xFFE0E0E0);
    EXPECT_EQ(R.Stroke()->Kind(), TBrushKind::Solid);
    EXPECT_EQ(R.Stroke()->Color(), TAlphaColors::Black);
    EXPECT_EQ(R.Stroke()->Thickness(), 1);
    EXPECT_EQ(R.Size()->Size(), TSizeF(50, 50));
    EXPECT_EQ(R.Sides(), AllSides);
    EXPECT_EQ(R.Corners(), AllCorners);

    EXPECT_TRUE(R.HitTest());
    EXPECT_FALSE(TLayout(nullptr).HitTest()) << "layouts let the pointer through";
    EXPECT_TRUE(TImage(nullptr).HitTest());
    EXPECT_TRUE(TText(nullptr).HitTest());
    EXPECT_EQ(TImage(nullptr).WrapMode(), TImageWrapMode::Fit);
    EXPECT_EQ(TPath(nullptr).WrapMode(), TPathWrapMode::Stretch);
    EXPECT_EQ(TLine(nullptr).LineType(), TLineType::Diagonal);
    TText T(nullptr);
    EXPECT_EQ(T.HorzTextAlign(), TTextAlign::Center);
    EXPECT_EQ(T.VertTextAlign(), TTextAlign::Center);
    EXPECT_TRUE(T.WordWrap());
    EXPECT_FALSE(T.AutoSize());
}

TEST(Shapes, ShapeRectLeavesRoomForHalfTheStroke)
{
    TRectangle R(nullptr);
    R.SetSize(40, 30);
    R.Stroke()->SetThickness(4);
    // Half of the thickness of 4 is taken off each side, so 40 x 30 becomes 2..38 by 2..28.
    EXPECT_EQ(R.GetShapeRect(), TRectF(2, 2, 38, 28));
    // The thickness is still 4 here; a stroke of kind None takes no room whatever its thickness.
    R.Stroke()->SetKind(TBrushKind::None);
    EXPECT_EQ(R.GetShapeRect(), R.LocalRect());

    TCircle C(nullptr);
    C.SetSize(100, 50);
    // The default stroke of 1 insets 100 x 50 to 99 x 49. The square takes the shorter side, 49,
    // around the centre (50, 25), hence 50 - 24.5 = 25.5 and 50 + 24.5 = 74.5.
    EXPECT_EQ(C.GetShapeRect(), TRectF(25.5f, 0.5f, 74.5f, 49.5f)) << "a centred square";
}

TEST(Shapes, RoundedRectangleScreenshotLeavesTheCornersEmpty)
{
    TRectangle R(nullptr);
    R.SetSize(40, 40);
    MakeSolid(R, ShapesRed);
    R.SetXRadius(15);
    R.SetYRadius(15);
    TShot Shot(R);
    EXPECT_EQ(Shot.Bitmap().Width(), 40);
    EXPECT_EQ(Shot.Alpha(0, 0), 0) << "outside the rounded corner";
    EXPECT_EQ(Shot.Alpha(39, 39), 0);
    EXPECT_EQ(Shot.Pixel(20, 20), ShapesRed);
    // With a radius of 15 the left edge is straight from y = 15 to y = 25, so row 20 is filled
    // right up to the side.
    EXPECT_EQ(Shot.Pixel(1, 20), ShapesRed) << "the straight part of the edge";

    // The radii stay at 15, so the corner set alone decides which corners are cut.
    R.SetCorners(TCorner::BottomRight);
    TShot OneCorner(R);
    EXPECT_EQ(OneCorner.Pixel(0, 0), ShapesRed) << "only the bottom-right corner is rounded";
    EXPECT_EQ(OneCorner.Alpha(39, 39), 0);
}

TEST(Shapes, StrokeIsDrawnInsideTheControl)
{
    TRectangle R(nullptr);
    R.SetSize(40, 40);
    R.Fill()->SetKind(TBrushKind::None);
    R.Stroke()->SetColor(ShapesBlue);
    R.Stroke()->SetThickness(4);
    TShot Shot(R);
    // The outline is centred 2 pixels in, so its 4 pixel band runs from 0 to 4 and from 36 to 40
    // and covers the outermost columns.
    EXPECT_EQ(Shot.Pixel(0, 20), ShapesBlue);
    EXPECT_EQ(Shot.Pixel(39, 20), ShapesBlue);
    EXPECT_EQ(Shot.Alpha(20, 20), 0);

    R.SetSides(TSide::Top);
    TShot TopOnly(R);
    EXPECT_EQ(TopOnly.Pixel(20, 0), ShapesBlue);
    EXPECT_EQ(TopOnly.Alpha(0, 20), 0) << "the left side is not drawn";
}

TEST(Shapes, ChildrenPaintOverTheirParentWithOpacityAndClipping)
{
    TLayout Layout(nullptr);
    Layout.SetSize(60, 60);
    auto* Parent = new TRectangle(nullptr);
    Parent->SetBounds(0, 0, 30, 30);
    MakeSolid(*Parent, ShapesBlue);
    Parent->SetParent(&Layout);
    auto* Child = new TRectangle(nullptr);
    // The position is relative to the parent, which sits at the origin, so the child covers 20..50
    // both ways. That makes (10, 10) parent only, (25, 25) the overlap and (45, 45) child only.
    Child->SetBounds(20, 20, 30, 30); // sticks out of its parent
    MakeSolid(*Child, ShapesRed);
    Child->SetParent(Parent);

    TShot Plain(Layout);
    EXPECT_EQ(Plain.Pixel(10, 10), ShapesBlue);
    EXPECT_EQ(Plain.Pixel(25, 25), ShapesRed) << "the child is painted after its parent";
    EXPECT_EQ(Plain.Pixel(45, 45), ShapesRed);

    Parent->SetClipChildren(true);
    TShot Clipped(Layout);
    EXPECT_EQ(Clipped.Pixel(25, 25), ShapesRed);
    EXPECT_EQ(Clipped.Alpha(45, 45), 0) << "clipped to the parent";

    // Each control paints at its own absolute opacity, so where they overlap two half-opaque
    // layers make three quarters.
    Parent->SetClipChildren(false);
    Parent->SetOpacity(0.5f);
    TShot Faded(Layout);
    EXPECT_NEAR(Faded.Alpha(10, 10), 128, 2);
    EXPECT_NEAR(Faded.Alpha(45, 45), 128, 2) << "the child inherits the opacity";
    // Two layers at 0.5 leave 0.5 * 0.5 = 0.25 uncovered, so the alpha is 0.75 * 255, about 191.
    // The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(Faded.Alpha(25, 25), 191, 2);

    Child->SetVisible(false);
    TShot Hidden(Layout);
    // The parent is still at half opacity, so the alpha byte is masked off and only the colour is
    // compared.
    EXPECT_EQ(Hidden.Pixel(25, 25) & 0x00FFFFFF, ShapesBlue & 0x00FFFFFF);
}

// Fault: a control's Opacity did not reach what it paints: a control drawing at a literal
// opacity of 1 (and its OnPaint) was never dimmed by its own or its parents' Opacity, while what
// painted at its AbsoluteOpacity must not be dimmed twice.
TEST(Shapes, OpacityReachesEverythingAControlPaintsOnce)
{
    TLayout Layout(nullptr);
    Layout.SetSize(60, 20);
    auto* Painter = new TLiteralPainter(nullptr);
    Painter->SetBounds(0, 0, 40, 20);
    Painter->SetOnPaint([](TObject*, TCanvas* C, const TRectF& R) {
        C->Fill()->SetColor(ShapesBlue);
        // R is 40 wide here, so blue fills x from 20 to 40, beside the red that Paint puts in 0 to
        // 20.
        C->FillRect(TRectF(R.Width() / 2, 0, R.Width(), R.Height()), 1);
    });
    Painter->SetParent(&Layout);
    auto* Shape = new TRectangle(nullptr);
    Shape->SetBounds(40, 0, 20, 20);
    MakeSolid(*Shape, ShapesRed);
    Shape->SetParent(&Layout);

    // The probes at x = 10, 30 and 50 hit Paint, OnPaint and the sibling shape. This first shot
    // shows all three opaque before any dimming.
    TShot Opaque(Layout);
    EXPECT_EQ(Opaque.Alpha(10, 10), 255);
    EXPECT_EQ(Opaque.Alpha(30, 10), 255);
    EXPECT_EQ(Opaque.Alpha(50, 10), 255);

    Layout.SetOpacity(0.5f);
    TShot HalfParent(Layout);
    EXPECT_NEAR(HalfParent.Alpha(10, 10), 128, 2) << "Paint, dimmed by the parent";
    EXPECT_NEAR(HalfParent.Alpha(30, 10), 128, 2) << "OnPaint, dimmed by the parent";
    // Half of 255 is about 128. Applying the parent's opacity twice would give about 64, well
    // outside the tolerance.
    EXPECT_NEAR(HalfParent.Alpha(50, 10), 128, 2) << "a shape, dimmed once, not twice";

    Painter->SetOpacity(0.5f);
    TShot HalfBoth(Layout);
    // 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(HalfBoth.Alpha(10, 10), 64, 2) << "its own opacity and the parent's";
    EXPECT_NEAR(HalfBoth.Alpha(30, 10), 64, 2);
    EXPECT_NEAR(HalfBoth.Alpha(50, 10), 128, 2) << "the sibling keeps the parent's alone";
}

TEST(Shapes, PaintToMapsTheControlOntoAnyRectangle)
{
    TRectangle R(nullptr);
    R.SetBounds(100, 100, 10, 10); // the position plays no part
    MakeSolid(R, ShapesRed);
    TBitmap Target(40, 40);
    // The last two probes expect transparent pixels, so the bitmap must start out empty.
    Target.Clear(0);
    // The 10 x 10 control is scaled by two to fill 20..40 by 0..20. (39, 19) is the last pixel
    // inside, while (15, 5) lies to the left and (25, 25) below.
    R.PaintTo(Target.Canvas(), TRectF(20, 0, 40, 20));
    TBitmapData Data;
    ASSERT_TRUE(Target.Map(TMapAccess::Read, Data));
    EXPECT_EQ(Data.GetPixel(25, 5), ShapesRed);
    EXPECT_EQ(Data.GetPixel(39, 19), ShapesRed);
    EXPECT_EQ(Data.GetPixel(15, 5) >> 24, 0u);
    EXPECT_EQ(Data.GetPixel(25, 25) >> 24, 0u);
    Target.Unmap(Data);
}

TEST(Shapes, PaintBoxPaintsThroughItsEventAfterPainting)
{
    TPaintBox Box(nullptr);
    Box.SetSize(20, 20);
    QStringList Log;
    Box.SetOnPainting([&](TObject*, TCanvas*, const TRectF&) { Log << QStringLiteral("painting"); });
    Box.SetOnPaint([&](TObject* Sender, TCanvas* Canvas) {
        Log << QStringLiteral("paint");
        // A failing ASSERT leaves only this handler, not the test, and it needs the handler to
        // return void.
        ASSERT_NE(Canvas, nullptr);
        Canvas->Fill()->SetColor(TAlphaColors::Lime);
        Canvas->FillRect(static_cast<TControl*>(Sender)->LocalRect(), 1);
    });
    TShot Shot(Box);
    EXPECT_EQ(Log, (QStringList { "painting", "paint" }));
    EXPECT_EQ(Shot.Pixel(10, 10), TAlphaColors::Lime);
}

TEST(Shapes, LinesDrawAlongTheirEdge)
{
    TLine Line(nullptr);
    Line.SetSize(20, 20);
    Line.Stroke()->SetThickness(2);
    Line.SetLineType(TLineType::Top);
    TShot Top(Line);
    EXPECT_EQ(Top.Pixel(10, 0), TAlphaColors::Black);
    EXPECT_EQ(Top.Alpha(10, 10), 0);
    Line.SetLineType(TLineType::Right);
    TShot Right(Line);
    EXPECT_EQ(Right.Pixel(19, 10), TAlphaColors::Black);
    EXPECT_EQ(Right.Alpha(10, 10), 0);
}

TEST(Shapes, ArcStrokesItsSweepClockwiseFromItsStart)
{
    TArc Arc(nullptr);
    EXPECT_EQ(Arc.StartAngle(), 0);
    EXPECT_EQ(Arc.EndAngle(), -90);
    Arc.SetSize(40, 40);
    Arc.Fill()->SetKind(TBrushKind::None);
    Arc.Stroke()->SetColor(ShapesRed);
    Arc.Stroke()->SetThickness(4);
    Arc.SetEndAngle(270); // right, bottom, left and top; the top-right quarter stays open
    TShot Shot(Arc);
    EXPECT_GT(Shot.Alpha(38, 20), 200); // 0 degrees
    EXPECT_GT(Shot.Alpha(20, 38), 200); // 90
    EXPECT_GT(Shot.Alpha(2, 20), 200); // 180
    // This pixel is about 18 from the centre, within the stroke's 16 to 20 band, so it is empty
    // because of the angle and not because of the radius.
    EXPECT_EQ(Shot.Alpha(33, 7), 0); // 315: outside the sweep
    EXPECT_EQ(Shot.Alpha(20, 20), 0); // no fill
}

TEST(Shapes, PathWrapModes)
{
    TPath Path(nullptr);
    Path.SetSize(40, 20);
    MakeSolid(Path, ShapesRed);
    // A 10 x 10 square. Stretch has to scale it unevenly, by 4 across and 2 down, to fill the
    // control.
    Path.Data()->SetData(QStringLiteral("M0,0 L10,0 L10,10 L0,10 Z"));

    TShot Stretched(Path);
    EXPECT_EQ(Stretched.Pixel(1, 1), ShapesRed);
    EXPECT_EQ(Stretched.Pixel(38, 18), ShapesRed);

    Path.SetWrapMode(TPathWrapMode::Fit);
    TShot Fitted(Path);
    // Fit scales by 2, the smaller factor, giving a 20 x 20 square centred at x 10..30, so x = 5
    // stays empty.
    EXPECT_EQ(Fitted.Alpha(5, 10), 0) << "a square fitted into 40 x 20 leaves the sides";
    EXPECT_EQ(Fitted.Pixel(20, 10), ShapesRed);

    Path.SetWrapMode(TPathWrapMode::Original);
    TShot Original(Path);
    EXPECT_EQ(Original.Pixel(5, 5), ShapesRed);
    // Unscaled, the square ends at 10 both ways.
    EXPECT_EQ(Original.Alpha(15, 15), 0);
}

TEST(Shapes, ImageRectForEachWrapMode)
{
    // For a 20 x 10 bitmap in 100 x 100, Fit scales by min(5, 10) = 5 to 100 x 50, which leaves 25
    // above and below. Center starts at (100 - 20) / 2 = 40 and (100 - 10) / 2 = 45.
    TImage Image(nullptr);
    Image.SetSize(100, 100);
    TBitmap Source(20, 10);
    Image.SetBitmap(&Source);
    const struct {
        TImageWrapMode Mode;
        TRectF Expected;
    } Cases[] = {
        { TImageWrapMode::Original, { 0, 0, 20, 10 } },
        { TImageWrapMode::Fit, { 0, 25, 100, 75 } }, // enlarged, aspect kept, centred
        { TImageWrapMode::Stretch, { 0, 0, 100, 100 } }, { TImageWrapMode::Tile, { 0, 0, 20, 10 } }, // the first tile
        { TImageWrapMode::Center, { 40, 45, 60, 55 } },
        { TImageWrapMode::Place, { 40, 45, 60, 55 } }, // like Fit, never enlarged
    };
    for (const auto& Case : Cases) {
        Image.SetWrapMode(Case.Mode);
        // The mode is printed as a number so that a failure tells which case it came from.
        EXPECT_EQ(Image.ImageRect(), Case.Expected) << int(Case.Mode);
    }
    TBitmap Large(400, 100);
    Image.SetBitmap(&Large);
    Image.SetWrapMode(TImageWrapMode::Place);
    // The scale is 100 / 400 = 0.25, so the height is 25 and the top (100 - 25) / 2 = 37.5.
    EXPECT_EQ(Image.ImageRect(), TRectF(0, 37.5f, 100, 62.5f)) << "Place shrinks what is too large";
}

TEST(Shapes, ImagePaintsStretchedAndTiled)
{
    TBitmap Source(4, 4);
    Source.Clear(ShapesRed);
    TBitmapData Data;
    ASSERT_TRUE(Source.Map(TMapAccess::Write, Data));
    // Overwrites columns 2 and 3, leaving the bitmap red on the left and blue on the right.
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 2; X < 4; ++X)
            Data.SetPixel(X, Y, ShapesBlue);
    Source.Unmap(Data);

    TImage Image(nullptr);
    Image.SetSize(16, 16);
    Image.SetBitmap(&Source);
    Image.SetWrapMode(TImageWrapMode::Tile);
    TShot Tiled(Image);
    EXPECT_EQ(Tiled.Pixel(1, 1), ShapesRed);
    EXPECT_EQ(Tiled.Pixel(3, 1), ShapesBlue);
    // Tiles repeat every 4 pixels, so (5, 13) shows source pixel (1, 1).
    EXPECT_EQ(Tiled.Pixel(5, 13), ShapesRed) << "the second tile";

    Image.SetWrapMode(TImageWrapMode::Stretch);
    TShot Stretched(Image);
    // Scaled by 4, the colours meet at x = 8. The probes stay well away from it, where smoothing
    // could blend them.
    EXPECT_EQ(Stretched.Pixel(2, 8), ShapesRed);
    EXPECT_EQ(Stretched.Pixel(13, 8), ShapesBlue);
}

TEST(Shapes, TextPaintsAndAutoSizesToItsText)
{
    TText Text(nullptr);
    Text.SetSize(80, 30);
    Text.SetText(QStringLiteral("XXXX"));
    TShot Shot(Text);
    // Glyph shapes depend on the font, so the test counts pixels with any ink instead of expecting
    // particular ones.
    int Inked = 0;
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 80; ++X)
            Inked += Shot.Alpha(X, Y) > 0;
    EXPECT_GT(Inked, 20);
    EXPECT_EQ(Shot.Alpha(1, 1), 0) << "centred, away from the corner";

    // Wrapping is turned off so that longer text widens the control and does not break into more
    // lines.
    Text.SetWordWrap(false);
    Text.SetAutoSize(true);
    const float Short = Text.Width();
    EXPECT_GT(Short, 0);
    Text.SetText(QStringLiteral("XXXX XXXX XXXX"));
    EXPECT_GT(Text.Width(), Short * 2);
    // No other call follows before the height is read, so the font change alone must trigger the
    // new measurement.
    Text.Font()->SetSize(24);
    EXPECT_GT(Text.Height(), 24) << "a larger font makes it taller";
}

TEST(Shapes, BrushChangesRepaint)
{
    TCountingScene Scene(nullptr);
    auto* R = new TRectangle(nullptr);
    R->SetParent(&Scene);
    // Attaching the shape may itself request repaints, so the count restarts here and again before
    // the stroke change, and each brush is judged alone.
    Scene.Updates = 0;
    R->Fill()->SetColor(ShapesBlue);
    EXPECT_GT(Scene.Updates, 0);
    Scene.Updates = 0;
    R->Stroke()->SetThickness(3);
    EXPECT_GT(Scene.Updates, 0);
}

#include "ShapesTest.moc"
