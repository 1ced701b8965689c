// The grid with its neighbours: design-time index badges, advanced buttons whose height the grid
// takes over, and keyboard avoidance through a vertical scroll box.

#include "LayoutTestSupport.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.Badge.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/ScrollBox.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace LayoutTest;

// Each test builds a small control tree, changes one setting and reads the result back from the
// children. The first two use the grid fixture and read positions, heights and badges straight
// after a setter, mostly without asking for a layout pass. The last builds its own form, since the
// grid must sit inside a scroll box, and drives it with keyboard messages.
TEST(LayoutDesignTest, IndexBadgesFollowTheIndices)
{
    TGridFixture F;
    F.Root->SetDesigning(true);
    auto* A = F.Add(QStringLiteral("col-6"));
    auto* B = F.Add(QStringLiteral("col-6"));
    EXPECT_FLOAT_EQ(A->Height(), 32); // dropped in the designer: the default height

    F.Grid->SetShowLayoutIndicators(true);
    ASSERT_TRUE(F.Grid->ShowLayoutIndicators());
    TQuarvelBadge* BadgeA = A->QuarvelCSS()->GetLayoutIndicatorBadge();
    TQuarvelBadge* BadgeB = B->QuarvelCSS()->GetLayoutIndicatorBadge();
    ASSERT_TRUE(BadgeA && BadgeB);
    EXPECT_EQ(BadgeA->Text(), QStringLiteral("0"));
    EXPECT_EQ(BadgeB->Text(), QStringLiteral("1"));
    EXPECT_TRUE(BadgeB->Visible());

    // B goes from index 1 to 0 and pushes A to 1. The badge pointers taken earlier are read again,
    // so a reorder has to update the existing badges.
    SetControlLayoutIndex(B, 0); // the sibling moves up and both badges follow
    EXPECT_EQ(BadgeB->Text(), QStringLiteral("0"));
    EXPECT_EQ(BadgeA->Text(), QStringLiteral("1"));
    EXPECT_LT(B->Position()->X(), A->Position()->X());

    F.Grid->SetShowLayoutIndicators(false);
    EXPECT_EQ(A->QuarvelCSS()->GetLayoutIndicatorBadge(), nullptr);
    F.Root->SetDesigning(false);
}

TEST(LayoutDesignTest, GridTakesOverAdvancedButtonHeights)
{
    TGridFixture F;
    auto* Kept = new TQuarvelAdvancedButton(F.Root);
    Kept->SetParent(F.Grid);
    EXPECT_TRUE(Kept->MaintainIntrinsicHeight()); // with the initial settings buttons keep theirs
    EXPECT_FALSE(F.Grid->IsLayoutControlledButton(Kept));

    // Any value other than the initial 32 makes the grid impose its height on the button.
    F.Grid->SetDefaultControlHeight(50);
    EXPECT_FALSE(Kept->MaintainIntrinsicHeight());
    EXPECT_FLOAT_EQ(Kept->Height(), 50);
    EXPECT_TRUE(F.Grid->IsLayoutControlledButton(Kept));

    Kept->SetMaintainIntrinsicHeight(true); // reset at the next pass
    F.Grid->PerformGridLayout();
    EXPECT_FALSE(Kept->MaintainIntrinsicHeight());
    EXPECT_FLOAT_EQ(Kept->Height(), 50);

    // Leaving the grid ends its control of the button, which F.Root still owns until the explicit
    // Free.
    Kept->SetParent(nullptr);
    EXPECT_FALSE(F.Grid->IsLayoutControlledButton(Kept));
    Kept->Free();
}

TEST(LayoutDesignTest, KeyboardAvoidanceRaisesAndScrollsTheBox)
{
    auto* Form = new fw::TForm(nullptr);
    Form->SetClientSize(800, 600);
    auto* Box = new fw::TVertScrollBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 800, 600);
    auto* Grid = fw::Create<TQuarvelLayout>(Form);
    Grid->SetParent(Box);
    // Taller than the 600 high box, so there is content to scroll.
    Grid->SetBounds(0, 0, 800, 1000);
    Grid->SetAdjustForVirtualKeyboard(true);
    fw::LoadComponentTree(Form);
    auto* Edit = new TQuarvelTestBox(Form);
    Edit->SetParent(Grid);
    Edit->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));
    Edit->SetCanFocus(true);
    fw::Screen->SetActiveForm(Form);
    Edit->SetFocus();
    ASSERT_EQ(Grid->GetFocusedControl(), Edit);
    Box->Realign();

    // Measured once, before any message; the second call can reuse it because the first moves
    // nothing.
    const fw::TRectF R = ControlScreenRect(Edit);
    // The rectangle is 300 high wherever Top lies, hence the bottom margin of 300 expected below.
    auto Keyboard = [&](bool Shown, int32_t Top) {
        fw::TMessageManager::DefaultManager().SendMessage(
            nullptr, new fw::TVKStateChangeMessage(Shown, fw::TRect { 0, Top, 800, Top + 300 }));
    };
    Keyboard(true, int32_t(R.Bottom) + 25); // 25 above the keyboard: nothing
    EXPECT_FLOAT_EQ(Box->Margins()->Bottom(), 0);
    EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);

    // The two cases fit a wanted clearance of 20: a gap of 25 is enough, while 15 falls short by
    // 5.
    Keyboard(true, int32_t(R.Bottom) + 15); // 15 above: room for the keyboard, and 5 of scroll
    EXPECT_FLOAT_EQ(Box->Margins()->Bottom(), 300);
    EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 5);

    Keyboard(false, 0);
    EXPECT_FLOAT_EQ(Box->Margins()->Bottom(), 0);
    // Cleared first so that Screen does not keep a form that is about to be freed.
    fw::Screen->SetActiveForm(nullptr);
    Form->Free();
}
