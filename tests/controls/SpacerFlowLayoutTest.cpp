// The spacer (nothing drawn at run time, a dashed box in the designer, a cell in the grid) and
// the scrolling flow layout's columns by width, card sizes and height.

#include "controls/Quarvel.ScrollingFlowLayout.h"
#include "controls/Quarvel.Spacer.h"

#include "../PixelProbe.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/ScrollBox.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Checks the spacer and the scrolling flow layout through their public setters, with no form and
// no user input. Controls are created with Root as owner, so the fixture frees them; screenshots
// belong to the test that took them. The spacer tests read pixels or positions after a paint or a
// grid refresh. The flow tests change a width, height limit or column count and then read the
// cards' sizes, mostly without calling ResizeCards, so the setters themselves have to redo the
// sizing.
struct TSpacerFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
};

} // namespace

TEST_F(TSpacerFixture, OnlyTheDesignerSeesTheSpacer)
{
    auto* S = new TQuarvelSpacer(Root.get());
    EXPECT_FALSE(S->HitTest());
    EXPECT_FLOAT_EQ(S->Width(), 100);
    S->Fill()->SetKind(fw::TBrushKind::Solid); // user settings do not survive a paint
    S->Fill()->SetColor(0xFFFF0000);
    std::unique_ptr<fw::TBitmap> Shot(S->MakeScreenshot());
    // The shift leaves the alpha byte alone; 0 means fully transparent, so the opaque red set
    // above was not painted.
    EXPECT_EQ(PixelAt(*Shot, 50, 25) >> 24, 0u);
    EXPECT_FALSE(S->DrawnForDesign());

    auto* D = new TQuarvelSpacer(Root.get());
    D->SetDesigning(true);
    std::unique_ptr<fw::TBitmap> Design(D->MakeScreenshot());
    EXPECT_TRUE(D->DrawnForDesign());
    EXPECT_EQ(PixelAt(*Design, 50, 25), 0xFFD3D3D3u);
    EXPECT_EQ(D->Stroke()->Dash(), fw::TStrokeDash::Dash);
}

TEST_F(TSpacerFixture, ASpacerPushesTheNextControlAlongTheRow)
{
    auto* Grid = new TQuarvelLayout(Root.get());
    Grid->SetBounds(0, 0, 1200, 400);
    auto* S = new TQuarvelSpacer(Root.get());
    S->SetParent(Grid);
    S->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-8"));
    auto* Next = new TQuarvelSpacer(Root.get());
    Next->SetParent(Grid);
    Next->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
    fw::LoadComponentTree(Grid);
    Grid->ForceRefresh();
    // Eight of twelve columns of 1200 are 800, and the check asks for more than 720, which leaves
    // slack for gutters.
    EXPECT_GT(Next->Position()->X(), Grid->Width() * 0.6f);
    // 8 + 4 fills the twelve columns exactly, so both must still share one row.
    EXPECT_FLOAT_EQ(S->Position()->Y(), Next->Position()->Y());
}

TEST_F(TSpacerFixture, FlowLayoutColumnsFollowItsWidth)
{
    auto* F = new TQuarvelScrollingFlowLayout(Root.get());
    auto* Card = new fw::TLayout(Root.get());
    Card->SetParent(F);
    Card->SetHeight(50);
    const struct {
        float Width;
        float CardWidth;
    } Cases[] = {
        { 399, 399 - 8 }, // Small: 1 column
        { 400, 200 - 8 }, // Medium from 400
        { 600, 300 - 8 }, // 600 div 2 - 8
        { 800, 400 - 8 }, // 800 is still Medium
        { 801, 267 - 8 }, // Large above 800
    };
    // One layout passes through all the widths, so a card must be resized again when the column
    // count changes under it.
    for (const auto& K : Cases) {
        F->SetWidth(K.Width);
        EXPECT_FLOAT_EQ(Card->Width(), K.CardWidth) << K.Width;
    }
    EXPECT_FLOAT_EQ(Card->Margins()->Left(), 5);
    EXPECT_FLOAT_EQ(Card->Margins()->Top(), 5);
}

TEST_F(TSpacerFixture, FlowLayoutCapsCardsAndFitsItsHeight)
{
    auto* F = new TQuarvelScrollingFlowLayout(Root.get());
    F->SetWidth(300);
    F->ResizeCards();
    EXPECT_FLOAT_EQ(F->Height(), 10); // no children
    F->SetMinLayoutHeight(60);
    F->ResizeCards();
    EXPECT_FLOAT_EQ(F->Height(), 60);
    auto* Tall = new fw::TLayout(Root.get());
    Tall->SetParent(F);
    Tall->SetHeight(150);
    auto* Short = new fw::TLayout(Root.get());
    Short->SetParent(F);
    Short->SetHeight(80);
    // The cap has to act from the setter, since ResizeCards runs only after the two height checks:
    // 150 is cut to 120, while 80 is under the limit and stays.
    F->SetMaxLayoutHeight(120);
    EXPECT_FLOAT_EQ(Tall->Height(), 120);
    EXPECT_FLOAT_EQ(Short->Height(), 80);
    F->ResizeCards();
    // The layout must reach the bottom of the last card plus 10; half a pixel is allowed for
    // rounding.
    EXPECT_GE(F->Height(), Short->Position()->Y() + 80 + 10 - 0.5f);
}

// Fault: a column count of 0 divided by zero in the card sizing.
TEST_F(TSpacerFixture, AColumnCountOfZeroMeansOneColumn)
{
    auto* F = new TQuarvelScrollingFlowLayout(Root.get());
    auto* Card = new fw::TLayout(Root.get());
    Card->SetParent(F);
    F->ColumnCounts()->SetSmall(0);
    F->SetWidth(210);
    // Zero columns counts as one: 210 / 1 - 8 = 202.
    EXPECT_FLOAT_EQ(Card->Width(), 202);
    F->SetWidth(5); // narrower than 8 pixels a column: the card width stops at 0
    EXPECT_FLOAT_EQ(Card->Width(), 0);
}

TEST_F(TSpacerFixture, ResizingScrollsTheBoxBackToTheTop)
{
    auto* Box = new fw::TVertScrollBox(Root.get());
    Box->SetBounds(0, 0, 300, 100);
    auto* F = new TQuarvelScrollingFlowLayout(Root.get());
    F->SetParent(Box);
    for (int I = 0; I < 5; ++I) {
        auto* Card = new fw::TLayout(Root.get());
        Card->SetParent(F);
        Card->SetHeight(80);
    }
    F->SetWidth(290);
    // Five cards of 80 in one column need at least 400 against a box of 100, so an offset of 50
    // can be reached and the return to 0 below means something.
    Box->SetViewportPosition(fw::TPointF(0, 50));
    F->ResizeCards();
    EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);
    EXPECT_TRUE(Box->ShowScrollBars());
}
