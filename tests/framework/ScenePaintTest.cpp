// Scene paints limited to an update rectangle: which controls still paint, and that the pixels
// inside the rectangle are those of a full paint.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/FormWidget.h"
#include "framework/Forms.h"
#include "framework/PathData.h"
#include "framework/Shapes.h"

#include "tests/PartialPaint.h"
#include "tests/PixelProbe.h"
#include "tests/RecordingScene.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>

using namespace fw;

namespace {

// A 300 x 200 form of solid rectangles, each counting how often it paints itself.
class ScenePaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
    }

    TRectangle* AddRect(TFmxObject* Parent, const TRectF& R, TAlphaColor Color)
    {
        auto* Result = new TRectangle(Form.get());
        Result->SetParent(Parent);
        Result->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        Result->Fill()->SetColor(Color);
        Result->Stroke()->SetColor(TAlphaColors::Black);
        Result->SetOnPaint(TOnPaintEvent([this, Result](TObject*, TCanvas*, const TRectF&) { ++Paints[Result]; }));
        return Result;
    }

    TPath* AddPath(const TRectF& R, const QString& Data)
    {
        auto* Result = new TPath(Form.get());
        Result->SetParent(Form.get());
        Result->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        Result->SetWrapMode(TPathWrapMode::Original);
        Result->Data()->SetData(Data);
        Result->Fill()->SetColor(TAlphaColors::Red);
        return Result;
    }

    TText* AddText(const TRectF& R, const QString& Text)
    {
        auto* Result = new TText(Form.get());
        Result->SetParent(Form.get());
        Result->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        Result->SetWordWrap(false);
        Result->Font()->SetSize(18);
        Result->SetText(Text);
        return Result;
    }

    std::unique_ptr<TForm> Form;
    QHash<TControl*, int32_t> Paints;
};

} // namespace

TEST_F(ScenePaint, OnlyControlsMeetingTheUpdateRectPaintThemselves)
{
    TRectangle* Near = AddRect(Form.get(), TRectF(10, 10, 50, 50), TAlphaColors::Red);
    TRectangle* Far = AddRect(Form.get(), TRectF(200, 120, 280, 180), TAlphaColors::Blue);
    // An unclipped panel away from the rectangle whose child reaches into it.
    TRectangle* Panel = AddRect(Form.get(), TRectF(200, 10, 280, 60), TAlphaColors::Green);
    TRectangle* Overhang = AddRect(Panel, TRectF(-170, 0, -150, 20), TAlphaColors::Yellow);
    // A clipping panel away from the rectangle: its child there is cut off, so it is skipped too.
    TRectangle* Clipper = AddRect(Form.get(), TRectF(200, 20, 280, 60), TAlphaColors::Gray);
    Clipper->SetClipChildren(true);
    TRectangle* Clipped = AddRect(Clipper, TRectF(-170, 0, -150, 20), TAlphaColors::Black);

    PaintFormOver(*Form, Near->AbsoluteRect(), Near->AbsoluteRect());
    EXPECT_EQ(Paints.value(Near), 1);
    EXPECT_EQ(Paints.value(Far), 0);
    EXPECT_EQ(Paints.value(Panel), 0);
    EXPECT_EQ(Paints.value(Overhang), 1);
    EXPECT_EQ(Paints.value(Clipper), 0);
    EXPECT_EQ(Paints.value(Clipped), 0);

    Paints.clear();
    PaintFormOver(*Form, TRectF(0, 0, 300, 200), TRectF()); // the whole scene, as before: even the cut-off child paints
    for (TRectangle* C : { Near, Far, Panel, Overhang, Clipper, Clipped })
        EXPECT_EQ(Paints.value(C), 1);
}

TEST_F(ScenePaint, PixelsInsideTheUpdateRectMatchAFullPaint)
{
    AddRect(Form.get(), TRectF(10, 10, 120, 90), TAlphaColors::Red);
    TRectangle* Rotated = AddRect(Form.get(), TRectF(100, 40, 180, 100), TAlphaColors::Blue);
    Rotated->SetRotationAngle(30);
    Rotated->SetOpacity(0.6f);
    TRectangle* Panel = AddRect(Form.get(), TRectF(150, 110, 290, 190), TAlphaColors::Green);
    Panel->SetClipChildren(true);
    AddRect(Panel, TRectF(-20, 20, 60, 100), TAlphaColors::Yellow);
    // A card whose shadow falls below it: the shadow alone reaches the last rectangle below.
    TRectangle* Card = AddRect(Form.get(), TRectF(20, 110, 120, 150), TAlphaColors::White);
    auto* Shadow = new TShadowEffect(Form.get());
    Shadow->SetDistance(12);
    Shadow->SetDirection(90);
    Shadow->SetParent(Card);

    const TRectF Cases[] = {
        TRectF(40, 30, 140, 70), // across the red and the rotated blue rectangle
        TRectF(120, 60, 170, 130), // a corner of the rotated one, the clipped child's edge
        TRectF(160, 150, 200, 200), // inside the clipping panel only
        TRectF(30, 155, 110, 170), // below the card: its shadow only
        TRectF(119, 149, 121, 151), // two pixels over the card's corner
    };
    for (const TRectF& R : Cases) {
        EXPECT_EQ(PartialPaintDifferences(*Form, R), 0) << R.Left << "," << R.Top << " " << R.Right << "," << R.Bottom;
        auto Full = PaintFormOver(*Form, R, TRectF());
        EXPECT_NE(PixelAt(*Full, int32_t(R.Left), int32_t(R.Top)), 0xFF123456u); // the clip let it through
    }
}

TEST_F(ScenePaint, ARepaintInTheWindowPaintsThatControlAndNotADistantOne)
{
    TRectangle* Near = AddRect(Form.get(), TRectF(10, 10, 50, 50), TAlphaColors::Red);
    TRectangle* Far = AddRect(Form.get(), TRectF(200, 120, 280, 180), TAlphaColors::Blue);
    Form->Show();
    ASSERT_NE(Form->Widget(), nullptr);
    QImage Image(300, 200, QImage::Format_ARGB32_Premultiplied);
    Form->Widget()->render(&Image); // a paint of the whole window, as on a first show
    EXPECT_EQ(Paints.value(Near), 1);
    EXPECT_EQ(Paints.value(Far), 1);

    Paints.clear();
    Form->Widget()->render(&Image, QPoint(), QRegion(9, 9, 42, 42)); // what Near->Repaint() invalidates
    EXPECT_EQ(Paints.value(Near), 1);
    EXPECT_EQ(Paints.value(Far), 0);
}

// Fault: a partial paint skipped a control whose bounds missed the update rectangle, so a
// neighbour's repaint erased what the control draws beyond its bounds (a path at its own
// coordinates, unwrapped text wider than the control), which a full paint shows.
TEST_F(ScenePaint, DrawingBeyondTheBoundsComesOutAsInAFullPaint)
{
    // Neighbours under the overflow, whose repaints meet only the overflow.
    TRectangle* UnderBar = AddRect(Form.get(), TRectF(150, 30, 190, 70), TAlphaColors::Blue);
    TRectangle* BesideText = AddRect(Form.get(), TRectF(240, 110, 280, 160), TAlphaColors::Green);
    // A bar from x 20 to 220 drawn by a 40 x 40 path, and text centred in a 40-wide box.
    AddPath(TRectF(20, 20, 60, 60), QStringLiteral("M 0 0 L 200 0 L 200 16 L 0 16 Z"));
    TText* Text = AddText(TRectF(130, 120, 170, 150), QStringLiteral("Centred text far wider than its box"));
    ASSERT_GT(Text->TextSize().Width, 200);
    for (TRectangle* Neighbour : { UnderBar, BesideText }) {
        const TRectF R = RepaintedArea(*Neighbour);
        EXPECT_EQ(PartialPaintDifferences(*Form, R), 0) << R.Left << "," << R.Top;
    }
}

// Fault: a change that narrowed what a control draws beyond its bounds renewed only the new,
// smaller area, and the old overflow stayed on the screen.
TEST(ScenePaintRepaint, ANarrowedDrawingRenewsWhereItReachedBefore)
{
    TRecordingScene Scene(nullptr);
    Scene.SetBounds(0, 0, 300, 200);
    auto* Path = new TPath(&Scene);
    Path->SetParent(&Scene);
    Path->SetBounds(20, 20, 40, 40);
    Path->SetWrapMode(TPathWrapMode::Original);
    Path->Data()->SetData(QStringLiteral("M 0 0 L 200 0 L 200 16 Z"));
    auto* Text = new TText(&Scene);
    Text->SetParent(&Scene);
    Text->SetBounds(130, 120, 40, 30);
    Text->SetWordWrap(false);
    Text->SetText(QStringLiteral("Centred text far wider than its box"));

    const struct {
        TControl* Control;
        std::function<void()> Narrow;
        const char* Why;
    } Cases[] = {
        { Path, [&] { Path->Data()->SetData(QStringLiteral("M 0 0 L 20 0 L 20 16 Z")); }, "shorter path" },
        { Text, [&] { Text->SetText(QStringLiteral("Fits")); }, "shorter text" },
    };
    for (const auto& C : Cases) {
        const TRectF Before = C.Control->LocalToAbsolute(C.Control->EffectsRect());
        ASSERT_GT(Before.Right, C.Control->AbsoluteRect().Right + 50) << C.Why;
        Scene.Updates.clear();
        C.Narrow();
        TRectF Renewed;
        for (const TRectF& R : Scene.Updates)
            Renewed = Renewed.Union(R);
        EXPECT_LE(Renewed.Left, Before.Left) << C.Why;
        EXPECT_GE(Renewed.Right, Before.Right) << C.Why;
    }
}
