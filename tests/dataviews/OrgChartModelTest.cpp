// The organisation chart's node model and rebuild cycle: what marks for rebuild and what waits,
// deep copies, display names, tag search, the image list and style controller links, streaming.

#include "dataviews/Quarvel.OrgChart.h"

#include "OrgChartTestSupport.h"

#include "../RecordingScene.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/FormStreams.h"
#include "framework/ImageList.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using OrgChartTest::AddRootWithThreeChildren;

namespace {

// Every test starts from the four-node tree already laid out, so no rebuild is pending and any
// node without a label is one the test added or hid itself. The scene is passed as the chart's
// owner, so no test deletes the chart.
struct TOrgChartModelFixture : ::testing::Test {
    TRecordingScene Scene { nullptr };
    TQuarvelOrgChart* Chart = nullptr;
    TOrgChartNode* Root = nullptr;

    void SetUp() override
    {
        Scene.SetBounds(0, 0, 2000, 2000);
        Chart = new TQuarvelOrgChart(&Scene);
        Chart->SetParent(&Scene);
        Root = AddRootWithThreeChildren(Chart);
        Chart->RebuildNow();
        // Drops the updates recorded while the chart was set up, so a later check of the list sees
        // only what the test caused.
        Scene.Updates.clear();
    }
};

} // namespace

TEST_F(TOrgChartModelFixture, DeepChangesWaitForARebuildTrigger)
{
    // Root, A, B and C have one label each; the counts of 5 and 1 further down build on this 4.
    ASSERT_EQ(Chart->AllLabels().size(), 4);
    TOrgChartNode* A = Root->GetChild(0);
    // A grandchild added in code reaches no chart until something rebuilds.
    TOrgChartNode* Grandchild = A->AddChild();
    Grandchild->SetHTMLText(QStringLiteral("deep"));
    EXPECT_FALSE(Chart->NeedsRebuild());
    EXPECT_EQ(Grandchild->NodeLabel(), nullptr);
    A->SetExpanded(false); // deep: no mark either
    EXPECT_FALSE(Chart->NeedsRebuild());
    // A has to be open again before the rebuild, because nodes under a collapsed parent get no
    // label.
    A->SetExpanded(true);
    // Refresh only sets the mark; the labels are made by RebuildNow.
    Chart->Refresh();
    EXPECT_TRUE(Chart->NeedsRebuild());
    Chart->RebuildNow();
    ASSERT_NE(Grandchild->NodeLabel(), nullptr);
    EXPECT_EQ(Chart->AllLabels().size(), 5);
    // Levels count from 0 at the top: Root 0, A 1, the grandchild 2.
    EXPECT_EQ(Grandchild->Level(), 2);

    // A shown node's text reaches its label at once, with no new layout.
    Root->GetChild(1)->SetHTMLText(QStringLiteral("<b>Bee</b>"));
    EXPECT_EQ(Root->GetChild(1)->NodeLabel()->HTMLSource(), QStringLiteral("<b>Bee</b>"));
    EXPECT_FALSE(Chart->NeedsRebuild());

    // A top-level node's Expanded marks for rebuild but asks for no repaint.
    Scene.Updates.clear();
    Root->SetExpanded(false);
    EXPECT_TRUE(Chart->NeedsRebuild());
    EXPECT_TRUE(Scene.Updates.isEmpty());
    // Taking the picture carries out the pending rebuild, which is why no RebuildNow is needed
    // before the label count drops from 5 to 1. The caller owns the returned bitmap, so it is
    // deleted at once.
    delete Chart->MakeScreenshot();
    EXPECT_EQ(Chart->AllLabels().size(), 1);
    EXPECT_EQ(A->NodeLabel(), nullptr);
}

TEST_F(TOrgChartModelFixture, NodeLabelsCoverTheirBoxesAndLetTheChartHitTest)
{
    for (TQuarvelAdvancedHTMLLabel* Label : Chart->AllLabels()) {
        EXPECT_FALSE(Label->HitTest());
        EXPECT_FALSE(Label->Stored());
        EXPECT_TRUE(Label->HTMLText());
        EXPECT_TRUE(Label->AutoWrap());
    }
    Chart->SetZoomScale(2);
    TQuarvelAdvancedHTMLLabel* Label = Root->NodeLabel();
    ASSERT_NE(Label, nullptr);
    // The label keeps its unzoomed width and is enlarged by its scale: 150 x 2 covers the 300
    // pixel box.
    EXPECT_FLOAT_EQ(Label->Width(), 150);
    EXPECT_FLOAT_EQ(Label->Scale()->X(), 2);
    EXPECT_EQ(Label->Position()->Point(), Root->NodeRect().TopLeft());
    // A label's tag is the node's index among its siblings, not the node's own tag: Root has tag 1
    // but index 0, and C has tag 4 but index 2.
    EXPECT_EQ(Label->Tag(), 0);
    EXPECT_EQ(Root->GetChild(2)->NodeLabel()->Tag(), 2);
}

TEST_F(TOrgChartModelFixture, AssignCopiesEveryLevelButNotData)
{
    // Puts a node at level 3, so the copy has to recurse beyond the direct children.
    TOrgChartNode* Deep = Root->GetChild(0)->AddChild()->AddChild();
    Deep->SetHTMLText(QStringLiteral("level three"));
    Deep->SetTag(42);
    Deep->SetChildOrientation(TChildOrientation::coVertical);
    // Any non-null pointer would do here; it only has to differ from the null expected in the
    // copy.
    Root->SetData(&Scene);
    TOrgChartNode* Copy = Chart->Nodes()->Add();
    Copy->Assign(Root);
    EXPECT_EQ(Copy->Data(), nullptr);
    EXPECT_EQ(Copy->GetChildCount(), 3);
    TOrgChartNode* CopiedDeep = Copy->GetChild(0)->GetChild(0)->GetChild(0);
    EXPECT_EQ(CopiedDeep->HTMLText(), QStringLiteral("level three"));
    EXPECT_EQ(CopiedDeep->Tag(), 42);
    EXPECT_EQ(CopiedDeep->ChildOrientation(), TChildOrientation::coVertical);
    EXPECT_NE(CopiedDeep, Deep);
}

TEST_F(TOrgChartModelFixture, DisplayNamesAndTagSearch)
{
    // With Root at index 0 this makes five top-level nodes, so the last one is index 4 and, having
    // no text, is named after that index.
    for (int I = 0; I < 4; ++I)
        Chart->Nodes()->Add();
    EXPECT_EQ(Chart->Nodes()->GetItem(4)->DisplayName(), QStringLiteral("Node 4"));
    // 40 characters are longer than a display name takes: the first 30 follow the prefix.
    Chart->Nodes()->GetItem(1)->SetHTMLText(QString(40, QLatin1Char('x')));
    EXPECT_EQ(Chart->Nodes()->GetItem(1)->DisplayName(), QStringLiteral("Node: ") + QString(30, QLatin1Char('x')));

    Root->SetExpanded(false);
    // Added under a collapsed root and never laid out, so the search has to walk the nodes rather
    // than the labels.
    TOrgChartNode* Hidden = Root->GetChild(2)->AddChild();
    Hidden->SetTag(99);
    EXPECT_EQ(Chart->FindNodeByTag(99), Hidden);
    EXPECT_EQ(Chart->FindNodeByTag(3), Root->GetChild(1));
    EXPECT_EQ(Chart->FindNodeByTag(-5), nullptr);
}

TEST_F(TOrgChartModelFixture, ImageListAndStyleControllerLinks)
{
    auto* Images = new fw::TImageList(&Scene);
    Chart->SetImageList(Images);
    // The labels receive the image list during a rebuild.
    Chart->RebuildNow();
    EXPECT_EQ(Root->NodeLabel()->ImageList(), Images);
    // Freed before its owner, so the chart has to drop its own pointer to the list.
    delete Images;
    EXPECT_EQ(Chart->ImageList(), nullptr);

    auto* Controller = new TQuarvelStyleController(&Scene);
    Controller->OrgChartStyles()->SetNodeWidth(0); // 0 counts as set
    Controller->OrgChartStyles()->SetConnectorColor(0xFF112233);
    Chart->SetStyleController(Controller);
    EXPECT_FLOAT_EQ(Chart->NodeWidth(), 0);
    EXPECT_EQ(Chart->ConnectorColor(), 0xFF112233u);
    EXPECT_FLOAT_EQ(Chart->NodeHeight(), 60); // not set: untouched
    // A change made after linking reaches the chart without setting the controller again.
    Controller->OrgChartStyles()->SetVerticalSpacing(10);
    EXPECT_FLOAT_EQ(Chart->VerticalSpacing(), 10);
    delete Controller;
    EXPECT_EQ(Chart->StyleController(), nullptr);
}

TEST(OrgChartModelTest, NodesAndSettingsRoundTripThroughTheFormStream)
{
    // The reader needs the classes registered before it can create them from the names in the
    // text.
    RegisterOrgChartClasses();
    fw::TLayout Fresh { nullptr };
    Fresh.SetName(QStringLiteral("Root"));
    auto* Chart = new TQuarvelOrgChart(&Fresh);
    Chart->SetName(QStringLiteral("Chart"));
    Chart->SetParent(&Fresh);
    TOrgChartNode* Root = AddRootWithThreeChildren(Chart);
    Root->GetChild(1)->AddChild()->SetHTMLText(QStringLiteral("<i>deep</i>"));
    Root->SetChildOrientation(TChildOrientation::coVertical);
    Root->GetChild(0)->SetExpanded(false);
    Chart->SetNodeWidth(120);
    // Creates the labels before writing, so the check that none reach the stream has something to
    // catch.
    Chart->RebuildNow();

    const QString Written = fw::WriteComponentText(&Fresh);
    EXPECT_FALSE(Written.contains(QStringLiteral("TQuarvelAdvancedHTMLLabel"))) << Written.toStdString();
    // The pointer owns the whole tree that was read, so the chart found in it is not deleted
    // separately.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Written));
    auto* Copy = dynamic_cast<TQuarvelOrgChart*>(Read->FindComponent(QStringLiteral("Chart")));
    ASSERT_NE(Copy, nullptr);
    EXPECT_FLOAT_EQ(Copy->NodeWidth(), 120);
    ASSERT_EQ(Copy->Nodes()->Count(), 1);
    TOrgChartNode* CopiedRoot = Copy->Nodes()->GetItem(0);
    EXPECT_EQ(CopiedRoot->ChildOrientation(), TChildOrientation::coVertical);
    ASSERT_EQ(CopiedRoot->GetChildCount(), 3);
    EXPECT_FALSE(CopiedRoot->GetChild(0)->Expanded());
    EXPECT_EQ(CopiedRoot->GetChild(1)->GetChild(0)->HTMLText(), QStringLiteral("<i>deep</i>"));
    EXPECT_EQ(CopiedRoot->GetChild(2)->Tag(), 4);
}
