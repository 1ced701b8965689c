// The organisation chart page opened through the main form: the sample organisation, find with
// next and previous wrapping round, the empty search, and a revisit that ends the search.

#include "demo/Frame_OrgChart.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.OrgChart.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

class OrgChartPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        // The page must be open before the chart is looked up, since Part finds controls on the
        // open page.
        ASSERT_TRUE(Open<TFR_OrgChart>(&TQuarvelDemoForm::actOrgChartExecute, "tiOrgChart"));
        Chart = Part<TQuarvelOrgChart>("OrgChart");
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    void Find(const QString& Text)
    {
        Part<TQuarvelEdit>("EditSearch")->SetText(Text);
        Click("ButtonFind");
    }
    QString Info() const { return Part<TQuarvelLabel>("LabelInfo")->Text(); }
    QString Results() const { return Part<TQuarvelLabel>("LabelSearchResults")->Text(); }
    // Returns the state of Next and checks on the way that Previous agrees, so one call covers
    // both buttons. It uses EXPECT because a fatal ASSERT can't be used in a function that returns
    // a value.
    bool NavigationEnabled() const
    {
        const bool Next = Part<TQuarvelAdvancedButton>("ButtonNext")->Enabled();
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("ButtonPrevious")->Enabled(), Next);
        return Next;
    }

    TQuarvelOrgChart* Chart = nullptr;
};

TEST_F(OrgChartPageTest, OpensWithTheSampleOrganisation)
{
    // There is a single root; everyone else hangs below it.
    ASSERT_EQ(Chart->Nodes()->Count(), 1);
    TOrgChartNode* Head = Chart->FindNodeByTag(1);
    ASSERT_TRUE(Head);
    EXPECT_EQ(Head->GetChildCount(), 3);
    EXPECT_TRUE(Head->HTMLText().contains(QStringLiteral("<font color=\"#666666\" size=\"12\">CEO</font>")));
    for (int32_t Tag = 1; Tag <= 11; ++Tag)
        EXPECT_TRUE(Chart->FindNodeByTag(Tag)) << Tag;
    // Node 11 sits under node 4, which proves that the lookup by tag reaches below the root.
    EXPECT_EQ(Chart->FindNodeByTag(11)->ParentNode(), Chart->FindNodeByTag(4));
    EXPECT_FALSE(NavigationEnabled());
    EXPECT_EQ(Results(), QStringLiteral("Waiting ..."));
}

TEST_F(OrgChartPageTest, FindReportsTheMatchesAndNextWrapsRound)
{
    Find(QStringLiteral("developer"));
    EXPECT_EQ(Results(), QStringLiteral("Found 2 node(s) matching \"developer\" - Showing 1 of 2"));
    EXPECT_EQ(Info(), QStringLiteral("2 node(s) highlighted. Use Next/Previous to navigate."));
    EXPECT_TRUE(NavigationEnabled());

    // Two matches are enough to show wrapping both ways: Next goes from 1 to 2 and then round to
    // 1, and Previous goes from 1 back round to 2.
    Click("ButtonNext");
    EXPECT_EQ(Results(), QStringLiteral("Found 2 node(s) matching \"developer\" - Showing 2 of 2"));
    EXPECT_EQ(Info(), QStringLiteral("Navigated to match 2 of 2"));
    Click("ButtonNext");
    EXPECT_EQ(Info(), QStringLiteral("Navigated to match 1 of 2"));
    Click("ButtonPrevious");
    EXPECT_EQ(Info(), QStringLiteral("Navigated to match 2 of 2"));

    Click("ButtonClearFind");
    EXPECT_EQ(Info(), QStringLiteral("Search cleared"));
    // Clearing leaves this line empty; it doesn't bring back the "Waiting ..." shown when the page
    // opens.
    EXPECT_EQ(Results(), QString());
    EXPECT_EQ(Part<TQuarvelEdit>("EditSearch")->Text(), QString());
    EXPECT_FALSE(NavigationEnabled());
}

TEST_F(OrgChartPageTest, ANameThatNobodyHasIsReported)
{
    Find(QStringLiteral("Astronaut"));
    EXPECT_EQ(Results(), QStringLiteral("No nodes found matching \"Astronaut\""));
    EXPECT_EQ(Info(), QStringLiteral("No matches found"));
    EXPECT_FALSE(NavigationEnabled());
    // A search without a match is reported in the labels only, with no message box.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(OrgChartPageTest, AnEmptySearchOnlyAsksForText)
{
    // A search with one match comes first, so there is a result that the empty search could
    // wrongly wipe out.
    Find(QStringLiteral("CFO"));
    const QString InfoBefore = Info();
    const QString ResultsBefore = Results();
    Find(QString());
    // Exactly one message in the list also shows that the first search raised none.
    EXPECT_EQ(Messages, QStringList { QStringLiteral("Please enter search text") });
    EXPECT_EQ(Info(), InfoBefore);
    EXPECT_EQ(Results(), ResultsBefore);
    EXPECT_TRUE(NavigationEnabled());
    EXPECT_EQ(Chart->GetFoundCount(), 1);
}

TEST_F(OrgChartPageTest, ARevisitEndsTheSearchBeforeTheNodesAreReplaced)
{
    Find(QStringLiteral("developer"));
    const QString ResultsBefore = Results();
    // Runs the menu action again while the page is already open, which counts as a revisit.
    Form->actOrgChartExecute(nullptr);
    Settle();
    EXPECT_EQ(Chart->GetFoundCount(), 0);
    EXPECT_FALSE(NavigationEnabled());
    EXPECT_EQ(Results(), ResultsBefore); // the labels keep their last texts
    // Still one root: the sample is replaced and not added a second time.
    EXPECT_EQ(Chart->Nodes()->Count(), 1);
    Click("ButtonNext"); // nothing found: no report
    EXPECT_EQ(Results(), ResultsBefore);
}

TEST_F(OrgChartPageTest, TheButtonsReportWhatTheyDid)
{
    struct TCase {
        const char* Button;
        const char* Info;
    };
    // The three texts differ, so each pass proves that its own click wrote the line.
    for (const TCase& Case : { TCase { "ButtonCollapseAll", "All nodes collapsed" },
             TCase { "ButtonExpandAll", "All nodes expanded" }, TCase { "ButtonRefresh", "Chart refreshed" } }) {
        Click(Case.Button);
        EXPECT_EQ(Info(), QLatin1String(Case.Info));
    }
    // The zoom is changed first, so that the return to exactly 1 is a real reset and not just the
    // starting value.
    const float Zoom = Chart->ZoomScale();
    Part<TQuarvelAdvancedButton>("ButtonZoomIn")->Click();
    EXPECT_GT(Chart->ZoomScale(), Zoom);
    Part<TQuarvelAdvancedButton>("ButtonActual")->Click();
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1);
}

} // namespace
