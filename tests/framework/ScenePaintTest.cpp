// Scene paints limited to an update rectangle: which controls still paint, and that the pixels
// inside the rectangle are those of a full paint.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/FormWidget.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QRegion>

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

    // The scene painted through a clip to AClip, as a window's paint event is, over a bitmap
    // filled with a colour no control uses; AUpdateRect is what the scene is told it renews.
    std::unique_ptr<TBitmap> PaintOver(const TRectF& AClip, const TRectF& AUpdateRect)
    {
        auto Result = std::make_unique<TBitmap>(300, 200);
        Result->Clear(0xFF123456);
        TCanvas* C = Result->Canvas();
        if (C->BeginScene()) {
            C->IntersectClipRect(AClip);
            Form->PaintScene(C, AUpdateRect);
            C->EndScene();
        }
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

    PaintOver(Near->AbsoluteRect(), Near->AbsoluteRect());
    EXPECT_EQ(Paints.value(Near), 1);
    EXPECT_EQ(Paints.value(Far), 0);
    EXPECT_EQ(Paints.value(Panel), 0);
    EXPECT_EQ(Paints.value(Overhang), 1);
    EXPECT_EQ(Paints.value(Clipper), 0);
    EXPECT_EQ(Paints.value(Clipped), 0);

    Paints.clear();
    PaintOver(TRectF(0, 0, 300, 200), TRectF()); // the whole scene, as before: even the cut-off child paints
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
        auto Full = PaintOver(R, TRectF());
        auto Part = PaintOver(R, R);
        int32_t Differences = 0;
        for (int32_t Y = 0; Y < 200; ++Y)
            for (int32_t X = 0; X < 300; ++X)
                Differences += PixelAt(*Part, X, Y) != PixelAt(*Full, X, Y);
        EXPECT_EQ(Differences, 0) << R.Left << "," << R.Top << " " << R.Right << "," << R.Bottom;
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
