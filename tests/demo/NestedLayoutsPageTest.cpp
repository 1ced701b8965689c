/*
 * Opens the nested layouts page through the main form and checks its structure: two expanded
 * panels in one group, with layouts inside them and a check box that responds to clicks. A second
 * test runs the page's Initialise again and expects the layouts' stored keyboard settings to
 * survive.
 */
#include "DemoPageFixture.h"

#include "controls/Quarvel.AdvancedPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/Frame_NestedLAyouts.h"

using namespace DemoPage;
using namespace Quarvel;

TEST_F(TDemoPageTest, NestedLayoutsPageHoldsTwoOpenPanelsWithGridsInside)
{
    auto* Page = Open<TFR_NestedLayouts>(&TQuarvelDemoForm::actNestedLayoutExecute, "tiNestedLayouts");
    ASSERT_TRUE(Page);
    for (const char* Name : { "QuarvelAdvancedPanel3", "QuarvelAdvancedPanel4" }) {
        auto* Panel = Part<TQuarvelAdvancedPanel>(Name);
        ASSERT_TRUE(Panel) << Name;
        EXPECT_TRUE(Panel->IsExpanded()) << Name;
        EXPECT_EQ(Panel->PanelGroupName(), QStringLiteral("NestedLayouts"));
    }
    EXPECT_EQ(Part<TQuarvelLayout>("blLeft")->Parent(), Part<TQuarvelAdvancedPanel>("QuarvelAdvancedPanel3"));
    EXPECT_EQ(Part<TQuarvelLayout>("blRight")->ControlsCount(), 11);

    auto* Mail = Part<TQuarvelCheckBox>("chkMail");
    ASSERT_TRUE(Mail);
    EXPECT_EQ(Mail->Text(), QStringLiteral("Mail"));
    Mail->Click();
    EXPECT_TRUE(Mail->IsChecked());
    Mail->Click();
    EXPECT_FALSE(Mail->IsChecked());
}

TEST_F(TDemoPageTest, NestedLayoutsInitialiseKeepsWhatTheFormStores)
{
    auto* Page = Open<TFR_NestedLayouts>(&TQuarvelDemoForm::actNestedLayoutExecute, "tiNestedLayouts");
    ASSERT_TRUE(Page);
    // Reads the three flags anew on each call, in a fixed order, so that two snapshots can be
    // compared.
    const auto Adjusting = [&] {
        QList<bool> Values;
        for (const char* Name : { "blMain", "blLeft", "blRight" })
            Values << Part<TQuarvelLayout>(Name)->AdjustForVirtualKeyboard();
        return Values;
    };
    const QList<bool> Stored = Adjusting();
    // The values are mixed, so an Initialise that set all three alike would be noticed whichever
    // value it used.
    EXPECT_EQ(Stored, QList<bool>({ true, false, false }));
    Page->Initialise();
    EXPECT_EQ(Adjusting(), Stored);
}
