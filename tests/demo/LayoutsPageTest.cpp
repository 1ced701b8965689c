/*
 * Opens the layouts page through its form action and checks that its nested grids carry their
 * settings and are tall enough for what they hold.
 */
#include "DemoPageFixture.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/Frame_Layouts.h"

using namespace DemoPage;
using namespace Quarvel;

TEST_F(TDemoPageTest, LayoutsPageShowsNestedGridsAndTheUserNameRow)
{
    ASSERT_TRUE(Open<TFR_Layouts>(&TQuarvelDemoForm::actLayoutsExecute, "tilayout"));
    auto* Main = Part<TQuarvelLayout>("blLayoutMain");
    ASSERT_TRUE(Main);
    EXPECT_TRUE(Main->AdjustForVirtualKeyboard());
    EXPECT_EQ(Part<TQuarvelLayout>("QuarvelLayout28")->Align(), fw::TAlignLayout::Bottom);
    // The leading 0x32 is the alpha, 50 of 255, so the fill is mostly see-through.
    EXPECT_EQ(Part<TQuarvelLayout>("QuarvelLayout29")->Fill()->Color(), 0x32DEB887u);

    // The button-like grid takes the pointer itself: nothing inside it is hit-tested.
    auto* Tile = Part<TQuarvelLayout>("QuarvelLayout26");
    EXPECT_EQ(Tile->Behaviour(), TBehaviour::bhButton);
    EXPECT_FALSE(Part<fw::TControl>("QuarvelAdvancedHTMLLabel3")->HitTest());

    // The nested grids grew to hold their text.
    auto* UserNameRow = Part<TQuarvelLayout>("blLayoutUserName");
    auto* Edit = Part<TQuarvelEdit>("edtLayoutUserName");
    ASSERT_TRUE(UserNameRow && Edit);
    // Top plus height gives the lower edge, so an edit at 10 that is 30 high needs a row of at
    // least 40. The next line asks the same of the main grid.
    EXPECT_GE(UserNameRow->Height(), Edit->Position()->Y() + Edit->Height());
    EXPECT_GE(Main->Height(), UserNameRow->Position()->Y() + UserNameRow->Height());
}
