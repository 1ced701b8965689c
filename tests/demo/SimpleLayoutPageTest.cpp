/*
 * Presses the buttons of the simple-layout page and reads back what they did to the sign-in grid
 * and its address block: visibility, pull classes, child order and the state of the move buttons.
 * The fixture looks up the grid and the block once for each test, and ClickButton settles after
 * its click. The expected numbers depend on the stored form: 14 children give the indexes 0 to 13,
 * and the block starts at 4.
 */
#include "DemoPageFixture.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/Frame_SimpleLayout.h"
#include "framework/TabControl.h"

using namespace DemoPage;
using namespace Quarvel;

namespace {

class SimpleLayoutPageTest : public TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        ASSERT_TRUE(Open<TFR_SimpleLayout>(&TQuarvelDemoForm::actSimpleLayoutExecute, "tiSimpleLayout"));
        Login = Part<TQuarvelLayout>("blLogin");
        Address = Part<TQuarvelLayout>("blAddress");
        ASSERT_TRUE(Login && Address);
    }
    void ClickButton(const char* Name)
    {
        auto* Button = Part<TQuarvelAdvancedButton>(Name);
        // A missing button ends only this helper, not the calling test, so the message carries the
        // name.
        ASSERT_TRUE(Button) << Name;
        Button->Click();
        Settle();
    }

    TQuarvelLayout* Login = nullptr;
    TQuarvelLayout* Address = nullptr;
};

} // namespace

TEST_F(SimpleLayoutPageTest, PageBecomesVisibleAndHoldsTheSignInGrid)
{
    EXPECT_TRUE(dynamic_cast<fw::TControl*>(Form->FindComponent(QStringLiteral("tiSimpleLayout")))->Visible());
    EXPECT_EQ(Login->ControlsCount(), 14);
    EXPECT_EQ(Address->LayoutIndex(), 4);
    EXPECT_TRUE(Part<TQuarvelEdit>("edtPassword")->Password());
    EXPECT_LE(Login->Width(), 600.0f);
    // The move buttons draw pictures of the main form's image list.
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butMoveDown")->ImageSettings()->ImageList(),
        Form->FindComponent(QStringLiteral("ImageList2")));
}

TEST_F(SimpleLayoutPageTest, ToggleHidesAndShowsTheEdit)
{
    auto* ToggleMe = Part<TQuarvelEdit>("edtToggleMe");
    ClickButton("btnToggle");
    EXPECT_FALSE(ToggleMe->Visible());
    ClickButton("btnToggle");
    EXPECT_TRUE(ToggleMe->Visible());
}

TEST_F(SimpleLayoutPageTest, ChangeAlignmentFlipsThePullClassAndLeavesAnUnpulledEditAlone)
{
    auto* LineBelow = Part<TQuarvelEdit>("edtLineBelow");
    // Returns the whole class string, so comparing two readings shows a change to any class, not
    // just to the pull classes.
    const auto Classes = [&] { return LineBelow->QuarvelCSS()->CSSClasses(); };
    ClickButton("btnChangeAlignment");
    EXPECT_TRUE(HasLayoutCSSClass(LineBelow, QStringLiteral("pull-left")));
    // Checking that the old class is gone as well catches a flip that only adds the new one.
    EXPECT_FALSE(HasLayoutCSSClass(LineBelow, QStringLiteral("pull-right")));
    ClickButton("btnChangeAlignment");
    EXPECT_TRUE(HasLayoutCSSClass(LineBelow, QStringLiteral("pull-right")));
    EXPECT_FALSE(HasLayoutCSSClass(LineBelow, QStringLiteral("pull-left")));

    // The second click left pull-right, so taking it off leaves the edit with neither class; the
    // string read next is what the third click must preserve.
    RemoveLayoutCSSClass(LineBelow, QStringLiteral("pull-right"));
    const QString Unpulled = Classes();
    ClickButton("btnChangeAlignment");
    EXPECT_EQ(Classes(), Unpulled);
}

TEST_F(SimpleLayoutPageTest, MoveDownStopsAtTheLastChildUntilAddedButtonsMakeRoom)
{
    auto* MoveDown = Part<TQuarvelAdvancedButton>("butMoveDown");
    auto* MoveUp = Part<TQuarvelAdvancedButton>("butMoveUp");
    // The block starts at 4, so the first click gives 5 and the ninth gives 13, the last index of
    // 14 children, where the button goes disabled.
    for (int32_t Index = 5; Index <= 13; ++Index) {
        ClickButton("butMoveDown");
        EXPECT_EQ(Address->LayoutIndex(), Index);
        EXPECT_EQ(MoveDown->Enabled(), Index < 13) << "index " << Index;
    }

    // An added button joins the grid at the next index; the state follows at the next move.
    ClickButton("btnAddButton");
    ASSERT_EQ(Login->ControlsCount(), 15);
    auto* Added = dynamic_cast<TQuarvelAdvancedButton*>(Login->Controls().last());
    ASSERT_TRUE(Added);
    EXPECT_EQ(Added->Owner(), Login);
    EXPECT_EQ(Added->LayoutIndex(), 14);
    EXPECT_FALSE(Added->QuarvelCSS()->CSSClasses().isEmpty());
    EXPECT_FALSE(MoveDown->Enabled());
    // Moving from 13 to 12 makes the page work out the button state again; with 15 children two
    // moves down then reach the new last index, 14.
    ClickButton("butMoveUp");
    EXPECT_EQ(Address->LayoutIndex(), 12);
    EXPECT_TRUE(MoveDown->Enabled());
    ClickButton("butMoveDown");
    ClickButton("butMoveDown");
    EXPECT_EQ(Address->LayoutIndex(), 14);
    EXPECT_FALSE(MoveDown->Enabled());

    // At the top the grid refuses -1 and the block stays first; moving up is never disabled.
    for (int32_t Step = 0; Step < 20; ++Step)
        MoveUp->Click();
    // Twenty clicks from index 14 are six more than the way to 0 takes, so the last ones are made
    // with the block already at the top.
    Settle();
    EXPECT_EQ(Address->LayoutIndex(), 0);
    EXPECT_TRUE(MoveUp->Enabled());
    EXPECT_TRUE(MoveDown->Enabled());
}
