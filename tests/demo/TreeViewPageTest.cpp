// The tree view page opened through the main form: the sample tree with its badges, the added
// root nodes whose count survives a revisit, and the switches and scheme choice.

#include "demo/Frame_TreeView.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// Fixture for the tree view page, opened afresh for each test. Tests act through the page's own
// controls, found by component name, then read the result from the tree, the page's counter or the
// info label.
class TreeViewPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because opening the page needs what it prepares. A
        // fatal failure in here makes GoogleTest skip the test body, so no test runs with a null
        // Page.
        TDemoPageTest::SetUp();
        Page = Open<TFR_TreeView>(&TQuarvelDemoForm::actTreeViewExecute, "tiTreeView");
        ASSERT_TRUE(Page);
        Tree = Part<TQuarvelAdvancedTreeView>("FTreeView");
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    QString Info() const { return Part<TQuarvelLabel>("LabelInfo")->Text(); }
    // Runs the menu action a second time. Page and Tree are not looked up again, so callers rely
    // on both objects outliving the visit, even though the nodes are rebuilt.
    void Revisit()
    {
        Form->actTreeViewExecute(nullptr);
        Settle();
    }

    TFR_TreeView* Page = nullptr;
    TQuarvelAdvancedTreeView* Tree = nullptr;
};

TEST_F(TreeViewPageTest, TheSampleReplacesThePlaceholderTree)
{
    // Fatal on a mismatch, since reading item 2 below needs three roots.
    ASSERT_EQ(Tree->Nodes()->Count(), 3);
    EXPECT_EQ(Tree->Nodes()->GetItem(0)->Tag(), 1);
    EXPECT_EQ(Tree->Nodes()->GetItem(2)->Tag(), 3);
    struct TCase {
        int32_t Tag;
        int32_t Children;
        const char* Badge;
        TBadgePosition Position;
        bool Expanded;
    };
    for (const TCase& Case : {
             TCase { 1, 3, "9", TBadgePosition::bpRightCenter, true },
             TCase { 30, 2, "4", TBadgePosition::bpTopRight, false },
             TCase { 40, 2, "", TBadgePosition::bpTopRight, true },
             TCase { 70, 2, "2", TBadgePosition::bpLeftCenter, true },
             TCase { 80, 3, "", TBadgePosition::bpTopRight, false },
         }) {
        TQuarvelTreeNode* Node = Tree->FindNodeByTag(Case.Tag);
        // Stops before a missing node is dereferenced; the streamed tag tells which row failed.
        ASSERT_TRUE(Node) << Case.Tag;
        EXPECT_EQ(Node->ChildCount(), Case.Children) << Case.Tag;
        EXPECT_EQ(Node->BadgeSettings()->Text(), QLatin1String(Case.Badge)) << Case.Tag;
        EXPECT_EQ(Node->BadgeSettings()->Position(), Case.Position) << Case.Tag;
        EXPECT_EQ(Node->Expanded(), Case.Expanded) << Case.Tag;
    }
    // Node 80 is known to exist by now, as the loop would have returned without it.
    EXPECT_EQ(Tree->FindNodeByTag(83)->ParentNode(), Tree->FindNodeByTag(80));
}

TEST_F(TreeViewPageTest, TheAddedNodeCountKeepsCountingAcrossVisits)
{
    Click("ButtonAddNode");
    Click("ButtonAddNode");
    Revisit();
    EXPECT_EQ(Tree->Nodes()->Count(), 3); // the added nodes went with the old tree
    Click("ButtonAddNode");
    // Two clicks before the revisit and one after give 3; a counter reset by the visit would give
    // 1.
    EXPECT_EQ(Page->AddCounter(), 3);
    EXPECT_EQ(Info(), QStringLiteral("Added Dynamic Node 3 with 2 children."));
    // Tags derive from the counter: for 3 the root gets 1000 + 3, its children 1100 + 3 and 1200 +
    // 3.
    TQuarvelTreeNode* Added = Tree->FindNodeByTag(1003);
    ASSERT_TRUE(Added);
    EXPECT_EQ(Added->Text(), QStringLiteral("<b><font color=\"#996600\">&#128279; Dynamic Node 3</font></b>"));
    ASSERT_EQ(Added->ChildCount(), 2);
    EXPECT_EQ(Added->GetChild(0)->Tag(), 1103);
    EXPECT_EQ(Added->GetChild(0)->Text(), QStringLiteral("Child A of node <b>3</b>"));
    EXPECT_EQ(Added->GetChild(1)->Tag(), 1203);
    EXPECT_FALSE(Tree->FindNodeByTag(1001));

    Click("ButtonClearNodes");
    // Clearing takes the three sample roots as well as the added one, so four become none.
    EXPECT_EQ(Tree->Nodes()->Count(), 0);
    EXPECT_EQ(Info(), QStringLiteral("All nodes cleared."));
}

TEST_F(TreeViewPageTest, SwitchesAndSchemeSetTheTreeAndSurviveARevisit)
{
    Part<TQuarvelAdvancedSwitch>("swConnectors")->SetIsOn(true);
    EXPECT_TRUE(Tree->ShowConnectors());
    EXPECT_EQ(Tree->ConnectorColor(), 0xFF999999);
    Part<TQuarvelAdvancedSwitch>("swBorders")->SetIsOn(true);
    EXPECT_EQ(Tree->NodeBorderColor(), 0xFFD3D3D3);
    Part<TQuarvelAdvancedSwitch>("swAutoHeight")->SetIsOn(false);
    EXPECT_FALSE(Tree->AutoHeight());
    // The label holds only the latest message, so it is read before the next control is touched.
    EXPECT_EQ(Info(), QStringLiteral("AutoHeight: False"));
    Part<TQuarvelComboBox>("ComboColorScheme")->SetItemIndex(4);
    EXPECT_EQ(Tree->NodeColorScheme(), TQuarvelTreeNodeColorScheme::tcsDanger);

    Revisit();
    // Nothing sets these again after the revisit, so the values must have carried over.
    EXPECT_TRUE(Tree->ShowConnectors());
    EXPECT_EQ(Tree->NodeColorScheme(), TQuarvelTreeNodeColorScheme::tcsDanger);
    // Also shows that the switch still drives the tree after the second visit.
    Part<TQuarvelAdvancedSwitch>("swBorders")->SetIsOn(false);
    EXPECT_EQ(Tree->NodeBorderColor(), 0u);
}

TEST_F(TreeViewPageTest, LevelButtonsReportTheirLevel)
{
    Click("ButtonExpandLevel1");
    EXPECT_EQ(Info(), QStringLiteral("Expanded to level 1 (root nodes visible, children collapsed)."));
    Click("ButtonExpandAll");
    // Node 30 starts collapsed in the sample, so finding it open shows that the button reached
    // below the roots.
    EXPECT_TRUE(Tree->FindNodeByTag(30)->Expanded());
    EXPECT_EQ(Info(), QStringLiteral("All nodes expanded."));
}

} // namespace
