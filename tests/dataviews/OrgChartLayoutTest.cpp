// The organisation chart's layout (boxes, centring, self-sizing, zoom, collapsing) and its
// painted connectors and buttons, checked at the pixels that matter.

#include "dataviews/Quarvel.OrgChart.h"

#include "OrgChartTestSupport.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using OrgChartTest::AddRootWithThreeChildren;

namespace {

constexpr fw::TAlphaColor OrgChartGrey = 0xFF808080;
constexpr fw::TAlphaColor OrgChartWhite = 0xFFFFFFFF;

struct TOrgChartLayoutFixture : ::testing::Test {
    OrgChartTest::TOrgChartForm F;
    TQuarvelOrgChart* Chart = F.Chart;
    TOrgChartNode* Root = AddRootWithThreeChildren(Chart);

    std::unique_ptr<fw::TBitmap> Shot()
    {
        Chart->RebuildNow();
        return std::unique_ptr<fw::TBitmap>(Chart->MakeScreenshot());
    }
};

void ExpectRect(const fw::TRectF& R, float L, float T, float Rt, float B)
{
    EXPECT_FLOAT_EQ(R.Left, L);
    EXPECT_FLOAT_EQ(R.Top, T);
    EXPECT_FLOAT_EQ(R.Right, Rt);
    EXPECT_FLOAT_EQ(R.Bottom, B);
}

} // namespace

TEST_F(TOrgChartLayoutFixture, OneRootWithThreeLeavesIsCentredAndSizedToItsContent)
{
    Chart->RebuildNow();
    // Placed at x 20 (subtree 3 x 150 + 2 x 40 = 530), then everything moved 20 to the right.
    ExpectRect(Root->NodeRect(), 230, 20, 380, 80);
    ExpectRect(Root->GetChild(0)->NodeRect(), 40, 140, 190, 200);
    ExpectRect(Root->GetChild(1)->NodeRect(), 230, 140, 380, 200);
    ExpectRect(Root->GetChild(2)->NodeRect(), 420, 140, 570, 200);
    ExpectRect(Root->ConnectorRect(), 297, 102, 313, 118);
    EXPECT_TRUE(Root->GetChild(0)->ConnectorRect().IsEmpty());
    EXPECT_FLOAT_EQ(Chart->Width(), 610);
    EXPECT_FLOAT_EQ(Chart->Height(), 240);
    EXPECT_FLOAT_EQ(Chart->ContentWidth(), 610);
    EXPECT_FLOAT_EQ(Chart->ContentHeight(), 240);
    EXPECT_EQ(Root->GetChild(2)->Level(), 1);

    // Zoom 2 doubles every box, gap and margin; the button keeps its 16 pixels.
    Chart->SetZoomScale(2);
    ExpectRect(Root->NodeRect(), 460, 40, 760, 160);
    EXPECT_FLOAT_EQ(Chart->Width(), 1220);
    EXPECT_FLOAT_EQ(Chart->ContentWidth(), 610);
    EXPECT_FLOAT_EQ(Root->ConnectorRect().Width(), 16);
    EXPECT_FLOAT_EQ(Root->ConnectorRect().CenterPoint().Y, 220);
}

TEST_F(TOrgChartLayoutFixture, ForestsCollapsingAndTheEmptyChart)
{
    TOrgChartNode* Second = Chart->Nodes()->Add();
    Chart->RebuildNow();
    // The second tree starts hs after the first subtree: 20 + 530 + 40, then the centring move.
    EXPECT_FLOAT_EQ(Second->NodeRect().Left, 590 + 20);

    Root->SetExpanded(false);
    Chart->RebuildNow();
    EXPECT_EQ(Chart->AllLabels().size(), 2);
    EXPECT_EQ(Root->GetChild(0)->NodeLabel(), nullptr);
    // Two boxes side by side: 20 + 150 + 40 + 150 = 360 wide, plus 40 on the right, plus centring.
    EXPECT_FLOAT_EQ(Chart->Width(), 360 + 40 + 20);
    EXPECT_FLOAT_EQ(Chart->Height(), 80 + 40);

    Chart->Nodes()->Clear();
    Chart->RebuildNow();
    EXPECT_FLOAT_EQ(Chart->Width(), 0);
    EXPECT_FLOAT_EQ(Chart->Height(), 0);
    EXPECT_FLOAT_EQ(Chart->ContentWidth(), 0);
}

TEST_F(TOrgChartLayoutFixture, OtherOrientationsKeepTheLastTopDownBoxes)
{
    Chart->RebuildNow();
    const fw::TRectF Before = Root->GetChild(2)->NodeRect();
    Chart->SetOrientation(TOrgChartOrientation::ocoLeftRight);
    Chart->SetNodeWidth(300);
    Chart->RebuildNow();
    // Unplaced, but the size step moves the kept boxes by its centring as before.
    EXPECT_FLOAT_EQ(Root->GetChild(2)->NodeRect().Width(), Before.Width());
    EXPECT_EQ(Chart->AllLabels().size(), 4);
}

// Fault: under a vertical parent each child sat h + vs below the previous one, so an expanded
// child's descendants ran into its next sibling.
TEST_F(TOrgChartLayoutFixture, VerticalChildrenMakeRoomForEachOthersSubtrees)
{
    Root->SetChildOrientation(TChildOrientation::coVertical);
    TOrgChartNode* A = Root->GetChild(0);
    TOrgChartNode* Deep = A->AddChild();
    TOrgChartNode* B = Root->GetChild(1);
    Chart->RebuildNow();
    EXPECT_FLOAT_EQ(A->NodeRect().Top, 140);
    EXPECT_FLOAT_EQ(Deep->NodeRect().Top, 260);
    EXPECT_FLOAT_EQ(B->NodeRect().Top, Deep->NodeRect().Bottom + 60);
    EXPECT_FALSE(B->NodeRect().IntersectsWith(Deep->NodeRect()));
    // Leaves alone keep their column of h + vs steps.
    A->SetExpanded(false);
    Chart->Refresh();
    Chart->RebuildNow();
    EXPECT_FLOAT_EQ(B->NodeRect().Top, 20 + 2 * 120);
    EXPECT_FLOAT_EQ(Root->GetChild(2)->NodeRect().Top, 20 + 3 * 120);
}

TEST_F(TOrgChartLayoutFixture, ElbowConnectorsAndButtonsArePainted)
{
    auto Image = Shot();
    const struct {
        int32_t X, Y;
        fw::TAlphaColor Colour;
        const char* What;
    } Cases[] = {
        { 305, 90, OrgChartGrey, "the stem below the root" },
        { 200, 110, OrgChartGrey, "the bar between the first and middle drops" },
        { 115, 130, OrgChartGrey, "the first drop" },
        { 495, 125, OrgChartGrey, "the last drop" },
        { 305, 105, OrgChartWhite, "the button's fill above its minus" },
        { 150, 90, OrgChartWhite, "background beside the stem" },
    };
    for (const auto& C : Cases)
        EXPECT_TRUE(Near(PixelAt(*Image, C.X, C.Y), C.Colour)) << C.What;
    // The glyph's 1.5 pixel lines straddle pixel rows: their pixels are blended, not white.
    EXPECT_FALSE(Near(PixelAt(*Image, 310, 104), OrgChartWhite, 40)) << "the button's outline";
    EXPECT_FALSE(Near(PixelAt(*Image, 303, 110), OrgChartWhite, 40)) << "the minus of the collapse button";
    EXPECT_TRUE(Near(PixelAt(*Image, 305, 106), OrgChartWhite)) << "a minus has no upright";

    Root->SetExpanded(false);
    Image = Shot();
    const fw::TPointF Plus = Root->ConnectorRect().CenterPoint();
    EXPECT_FALSE(Near(PixelAt(*Image, int32_t(Plus.X), int32_t(Plus.Y) - 3), OrgChartWhite, 40))
        << "a plus once collapsed";

    Root->SetExpanded(true);
    Chart->SetShowConnectorButtons(false);
    Image = Shot();
    EXPECT_TRUE(Near(PixelAt(*Image, 305, 105), OrgChartGrey)) << "the stem shows where the button was";
    EXPECT_TRUE(Near(PixelAt(*Image, 310, 104), OrgChartWhite)) << "no button outline";
}

TEST_F(TOrgChartLayoutFixture, VerticalConnectorsRunInOneColumn)
{
    Root->SetChildOrientation(TChildOrientation::coVertical);
    auto Image = Shot();
    const float CX = Root->NodeRect().CenterPoint().X;
    // Pieces from the root to A, A to B and B to C, each in a gap of vs between boxes.
    for (int32_t I = 0; I < 3; ++I) {
        const float GapTop = I == 0 ? Root->NodeRect().Bottom : Root->GetChild(I - 1)->NodeRect().Bottom;
        EXPECT_TRUE(Near(PixelAt(*Image, int32_t(CX), int32_t(GapTop) + 45), OrgChartGrey)) << I;
        EXPECT_TRUE(Near(PixelAt(*Image, int32_t(CX) + 40, int32_t(GapTop) + 45), OrgChartWhite)) << I;
    }
}
