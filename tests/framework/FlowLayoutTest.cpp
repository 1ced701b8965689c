// The flow layout: where children go for a table of sizes, margins, gaps, justifications and
// directions, and a real layout re-flowing its children as they and it change.

#include "framework/FlowLayout.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace fw;

namespace {

using TItem = TFlowLayout::TItem;

// Margins read left, top, right, bottom and are empty unless given. They add to the room an item
// takes: 20 x 10 with { 5, 3, 5, 3 } takes 30 x 16, so the next item's room starts at 30 and its
// own rectangle at 35.
TItem Box(float W, float H, const TRectF& Margins = {})
{
    return { TSizeF(W, H), Margins };
}

TEST(FlowLayoutRects, ChildrenFlowInRowsBySizeMarginsGapsAndJustification)
{
    using J = TFlowJustify;
    using D = TFlowDirection;
    const struct {
        const char* Name;
        std::vector<TItem> Items;
        float HGap, VGap;
        // LastLine takes over from Justify on the final row, which is also the sole row when all
        // items fit. With four items 30 wide and Justify, three fill 90 of the 100 and the 10 left
        // over makes two gaps of 5, giving x = 0, 35 and 70; the fourth falls under LastLine and
        // starts at 0.
        TFlowJustify Justify, LastLine;
        TFlowDirection Direction;
        // In item order, not in screen order: from right to left the first item stands rightmost,
        // at 70 to 100.
        std::vector<TRectF> Expected;
    } Cases[] = {
        { "one row, no gaps", { Box(30, 20), Box(30, 20), Box(30, 20) }, 0, 0, J::Left, J::Left, D::LeftToRight,
            { { 0, 0, 30, 20 }, { 30, 0, 60, 20 }, { 60, 0, 90, 20 } } },
        { "the gap pushes the third child to a new row", { Box(40, 20), Box(40, 20), Box(40, 20) }, 10, 5, J::Left,
            J::Left, D::LeftToRight, { { 0, 0, 40, 20 }, { 50, 0, 90, 20 }, { 0, 25, 40, 45 } } },
        { "an exact fit stays on the row", { Box(50, 20), Box(50, 20) }, 0, 0, J::Left, J::Left, D::LeftToRight,
            { { 0, 0, 50, 20 }, { 50, 0, 100, 20 } } },
        { "a row is as tall as its tallest child", { Box(30, 20), Box(30, 40), Box(50, 10) }, 0, 5, J::Left, J::Left,
            D::LeftToRight, { { 0, 0, 30, 20 }, { 30, 0, 60, 40 }, { 0, 45, 50, 55 } } },
        { "margins count in the size and offset the child",
            { Box(20, 10, { 5, 3, 5, 3 }), Box(20, 10, { 5, 3, 5, 3 }) }, 0, 0, J::Left, J::Left, D::LeftToRight,
            { { 5, 3, 25, 13 }, { 35, 3, 55, 13 } } },
        { "justify spreads full rows, the last row follows JustifyLastLine",
            { Box(30, 10), Box(30, 10), Box(30, 10), Box(30, 10) }, 0, 0, J::Justify, J::Left, D::LeftToRight,
            { { 0, 0, 30, 10 }, { 35, 0, 65, 10 }, { 70, 0, 100, 10 }, { 0, 10, 30, 20 } } },
        { "center", { Box(30, 10), Box(30, 10) }, 0, 0, J::Left, J::Center, D::LeftToRight,
            { { 20, 0, 50, 10 }, { 50, 0, 80, 10 } } },
        { "right", { Box(30, 10), Box(30, 10) }, 0, 0, J::Left, J::Right, D::LeftToRight,
            { { 40, 0, 70, 10 }, { 70, 0, 100, 10 } } },
        { "a lone child is not stretched by justify", { Box(30, 10) }, 0, 0, J::Justify, J::Justify, D::LeftToRight,
            { { 0, 0, 30, 10 } } },
        { "right to left fills from the right", { Box(30, 10), Box(20, 10) }, 10, 0, J::Left, J::Left, D::RightToLeft,
            { { 70, 0, 100, 10 }, { 40, 0, 60, 10 } } },
        { "a child wider than the layout gets a row of its own", { Box(150, 10), Box(30, 10) }, 0, 0, J::Left, J::Left,
            D::LeftToRight, { { 0, 0, 150, 10 }, { 0, 10, 30, 20 } } },
    };
    for (const auto& C : Cases) {
        const std::vector<TRectF> Rects
            = TFlowLayout::FlowRects(C.Items, 100, C.HGap, C.VGap, C.Justify, C.LastLine, C.Direction);
        // Stops the test on a wrong count, as the loop below indexes Expected by the position in
        // Rects.
        ASSERT_EQ(Rects.size(), C.Expected.size()) << C.Name;
        for (size_t I = 0; I < Rects.size(); ++I)
            EXPECT_EQ(Rects[I], C.Expected[I]) << C.Name << ", child " << I;
    }
}

class FlowLayoutControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Flow = std::make_unique<TFlowLayout>(nullptr);
        Flow->SetBounds(0, 0, 100, 200);
        Flow->Padding()->SetRect(TRectF(10, 10, 10, 10)); // 80 wide inside
        // Two children of 30 take 60 of the 80 inside; a third would need 90 and wraps, which is
        // the starting arrangement both tests rely on.
        for (auto*& C : Children) {
            C = new TRectangle(nullptr);
            C->SetSize(30, 20);
            C->SetParent(Flow.get());
        }
    }

    std::unique_ptr<TFlowLayout> Flow;
    TRectangle* Children[3] = {};
};

TEST_F(FlowLayoutControlTest, ChildrenReflowWhenTheyOrTheLayoutChange)
{
    EXPECT_EQ(Children[0]->BoundsRect(), TRectF(10, 10, 40, 30));
    EXPECT_EQ(Children[1]->BoundsRect(), TRectF(40, 10, 70, 30));
    EXPECT_EQ(Children[2]->BoundsRect(), TRectF(10, 30, 40, 50));

    Children[1]->SetVisible(false); // a hidden child leaves its place
    EXPECT_EQ(Children[2]->BoundsRect(), TRectF(40, 10, 70, 30));
    Children[1]->SetVisible(true);

    Flow->SetWidth(200); // room for all three on one row
    // 200 less the padding of 10 on either side leaves 180, and the three need 90.
    EXPECT_EQ(Children[2]->BoundsRect(), TRectF(70, 10, 100, 30));

    Flow->SetHorizontalGap(50); // the gaps push the third child down again
    EXPECT_EQ(Children[1]->BoundsRect(), TRectF(90, 10, 120, 30));
    // Two children with one gap take 110; the third would make it 190, and the room is 180.
    EXPECT_EQ(Children[2]->BoundsRect(), TRectF(10, 30, 40, 50));
}

TEST_F(FlowLayoutControlTest, AnUpdateHoldsTheReflowUntilItEnds)
{
    // Until the matching EndUpdate the new width is stored but the other children keep their old
    // places.
    Flow->BeginUpdate();
    Children[0]->SetWidth(60);
    EXPECT_EQ(Children[1]->BoundsRect(), TRectF(40, 10, 70, 30)); // not moved yet
    Flow->EndUpdate();
    EXPECT_EQ(Children[1]->BoundsRect(), TRectF(10, 30, 40, 50)); // 60 + 30 no longer fits 80
    // It joins the second child on the new row, where 30 + 30 fits.
    EXPECT_EQ(Children[2]->BoundsRect(), TRectF(40, 30, 70, 50));
}

} // namespace
