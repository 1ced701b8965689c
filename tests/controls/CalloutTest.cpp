// The callout: body rectangle and tip geometry on each side and alignment, the clamps of its
// settings, children aligned inside the body, and the style controller's callout group.

#include "controls/Quarvel.Callout.h"

#include "core/Quarvel.StyleController.h"

#include "framework/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarvel;

namespace {

struct TCalloutFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    TQuarvelCallout* C = nullptr;

    void SetUp() override
    {
        C = new TQuarvelCallout(Root.get());
        C->SetBounds(0, 0, 260, 90);
    }

    fw::TRectF PathBounds() const
    {
        fw::TPathData P;
        C->BuildPath(P);
        return P.GetBounds();
    }

    /// The path point that reaches furthest out on the tip's side.
    fw::TPointF TipPoint() const
    {
        fw::TPathData P;
        C->BuildPath(P);
        fw::TPolygon Polygon;
        P.FlattenToPolygon(Polygon);
        fw::TPointF Best = Polygon.first();
        for (const fw::TPointF& Point : Polygon) {
            if (Point.X == fw::PolygonPointBreak.X)
                continue;
            const struct {
                fw::TPointF Point;
            } Pt { Point };
            switch (C->CalloutSide()) {
            case TQuarvelCalloutSide::Top:
                if (Pt.Point.Y < Best.Y)
                    Best = Pt.Point;
                break;
            case TQuarvelCalloutSide::Bottom:
                if (Pt.Point.Y > Best.Y)
                    Best = Pt.Point;
                break;
            case TQuarvelCalloutSide::Left:
                if (Pt.Point.X < Best.X)
                    Best = Pt.Point;
                break;
            case TQuarvelCalloutSide::Right:
                if (Pt.Point.X > Best.X)
                    Best = Pt.Point;
                break;
            }
        }
        return Best;
    }
};

} // namespace

TEST_F(TCalloutFixture, TheBodyLeavesRoomForStrokeAndTip)
{
    const fw::TRectF B = C->BodyRect();
    EXPECT_FLOAT_EQ(B.Left, 1);
    EXPECT_FLOAT_EQ(B.Top, 1 + 14);
    EXPECT_FLOAT_EQ(B.Right, 259);
    EXPECT_FLOAT_EQ(B.Bottom, 89);
    C->Stroke()->SetKind(fw::TBrushKind::None);
    C->SetCalloutSide(TQuarvelCalloutSide::Right);
    const fw::TRectF N = C->BodyRect();
    EXPECT_FLOAT_EQ(N.Left, 0);
    EXPECT_FLOAT_EQ(N.Right, 260 - 14);
}

TEST_F(TCalloutFixture, TheTipSitsWhereSideAndAlignPutIt)
{
    // Body 1..259 wide, corner radius 14: the straight top edge runs from 15 to 245.
    const struct {
        TQuarvelCalloutSide Side;
        TQuarvelCalloutAlign Align;
        float Along; // tip centre along its edge, from the left or top
    } Cases[] = {
        { TQuarvelCalloutSide::Top, TQuarvelCalloutAlign::Leading, 15 + 11 },
        { TQuarvelCalloutSide::Top, TQuarvelCalloutAlign::Center, 130 },
        { TQuarvelCalloutSide::Bottom, TQuarvelCalloutAlign::Leading, 15 + 11 }, // near the left end
        { TQuarvelCalloutSide::Bottom, TQuarvelCalloutAlign::Trailing, 245 - 11 }, // near the right end
        { TQuarvelCalloutSide::Top, TQuarvelCalloutAlign::Offset, 1 + 40 }, // 40 from the body's edge
        { TQuarvelCalloutSide::Left, TQuarvelCalloutAlign::Leading, 1 + 14 + 11 }, // near the top end
    };
    for (const auto& K : Cases) {
        C->SetCalloutSide(K.Side);
        C->SetCalloutAlign(K.Align);
        const fw::TPointF Tip = TipPoint();
        const bool Horizontal = K.Side == TQuarvelCalloutSide::Top || K.Side == TQuarvelCalloutSide::Bottom;
        EXPECT_NEAR(Horizontal ? Tip.X : Tip.Y, K.Along, 1.0) << int(K.Side) << "/" << int(K.Align);
    }
    const fw::TRectF Bounds = PathBounds();
    EXPECT_NEAR(Bounds.Left, 1, 1.5); // the rounded left tip reaches the control's edge
}

TEST_F(TCalloutFixture, OffsetsAndWidthsAreClampedToTheStraightEdge)
{
    C->SetCalloutAlign(TQuarvelCalloutAlign::Offset);
    C->SetCalloutOffset(1000);
    EXPECT_NEAR(TipPoint().X, 245 - 11, 1.0);
    C->SetCalloutWidth(1000); // the base takes the whole straight part, centred
    EXPECT_NEAR(TipPoint().X, 130, 2.5);
}

TEST_F(TCalloutFixture, SettersClampTheirValues)
{
    C->SetCalloutWidth(-5);
    EXPECT_FLOAT_EQ(C->CalloutWidth(), 0);
    C->SetCalloutCurve(3);
    EXPECT_FLOAT_EQ(C->CalloutCurve(), 1);
    C->SetCornerRadius(-1);
    EXPECT_FLOAT_EQ(C->CornerRadius(), 0);
    C->SetCalloutWidth(0); // no tip: the outline is the body alone
    const fw::TRectF Bounds = PathBounds();
    EXPECT_NEAR(Bounds.Top, C->BodyRect().Top, 0.01);
    C->SetWidth(0);
    fw::TPathData P;
    C->BuildPath(P);
    EXPECT_TRUE(P.IsEmpty());
}

TEST_F(TCalloutFixture, ChildrenAreAlignedInsideTheBody)
{
    auto* Child = new fw::TLayout(Root.get());
    Child->SetParent(C);
    Child->SetAlign(fw::TAlignLayout::Client);
    EXPECT_FLOAT_EQ(Child->Position()->Y(), 8 + 14);
    EXPECT_FLOAT_EQ(Child->Position()->X(), 12);
    C->SetCalloutSide(TQuarvelCalloutSide::Right);
    EXPECT_FLOAT_EQ(Child->Position()->Y(), 8);
    EXPECT_FLOAT_EQ(Child->Width(), 260 - 12 - 12 - 14);
}

TEST_F(TCalloutFixture, TheControllerGroupGoesThroughTheSetters)
{
    auto* Controller = new TQuarvelStyleController(Root.get());
    Controller->CalloutStyles()->SetFillColor(0xFF00FF00);
    Controller->CalloutStyles()->SetCalloutCurve(5);
    C->SetStyleController(Controller);
    EXPECT_EQ(C->Fill()->Color(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(C->CalloutCurve(), 1);
    Controller->CalloutStyles()->SetCalloutLength(20);
    EXPECT_FLOAT_EQ(C->CalloutLength(), 20);
}
