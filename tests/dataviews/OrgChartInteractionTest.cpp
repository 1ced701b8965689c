// The organisation chart's zoom limits and fitting, the pinch gesture, the text search with its
// wrap and scrolling, the mouse on boxes and buttons, and nodes removed while referenced.

#include "dataviews/Quarvel.OrgChart.h"

#include "OrgChartTestSupport.h"

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/ScrollBox.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace Quarvel;
using OrgChartTest::AddRootWithThreeChildren;

namespace {

struct TOrgChartInputFixture : ::testing::Test {
    OrgChartTest::TOrgChartForm F;
    TQuarvelOrgChart* Chart = F.Chart;
    TOrgChartNode* Root = AddRootWithThreeChildren(Chart);
    QList<TOrgChartNode*> Clicks;
    QList<QPair<TOrgChartNode*, bool>> Expands;

    void SetUp() override
    {
        Chart->SetOnNodeClick(TNodeClickEvent([this](fw::TObject*, TOrgChartNode* Node) { Clicks.append(Node); }));
        Chart->SetOnNodeExpand(TNodeExpandEvent([this](fw::TObject*, TOrgChartNode* Node, bool Expanded) {
            Expands.append({ Node, Expanded });
        }));
        Chart->RebuildNow();
    }

    static fw::TPointF Middle(const fw::TRectF& R) { return R.CenterPoint(); }
    // Through the form, as a real pointer: the labels over the boxes must let it reach the chart.
    void Press(const fw::TPointF& P) { F.Form.MouseDown(fw::mbLeft, {}, P.X, P.Y); }
    void Release(const fw::TPointF& P) { F.Form.MouseUp(fw::mbLeft, {}, P.X, P.Y); }
    void Move(const fw::TPointF& P) { F.Form.MouseMove({}, P.X, P.Y); }
    void Pinch(int32_t Distance, fw::TInteractiveGestureFlags Flags = {})
    {
        fw::TGestureEventInfo Info;
        Info.GestureID = fw::igiZoom;
        Info.Location = Middle(Root->NodeRect());
        Info.Flags = Flags;
        Info.Distance = Distance;
        F.Form.Gesture(Info);
    }
};

} // namespace

TEST_F(TOrgChartInputFixture, ZoomIsKeptWithinItsLimits)
{
    Chart->ZoomIn(10);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1.1f);
    Chart->SetZoomScale(0.15f);
    Chart->ZoomOut(50); // 0.075, below MinZoom
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 0.1f);
    Chart->SetZoomScale(7);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 5);
    Chart->ZoomActual();
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1);

    // The same value again does not rebuild: a label moved by hand stays where it was put.
    TQuarvelAdvancedHTMLLabel* Label = Chart->AllLabels().first();
    Label->Position()->SetPoint(fw::TPointF(1, 1));
    Chart->SetZoomScale(1);
    EXPECT_EQ(Label->Position()->Point(), fw::TPointF(1, 1));
    Chart->SetZoomScale(1.5f);
    EXPECT_EQ(Label->Position()->Point(), Root->NodeRect().TopLeft());
    Chart->ZoomActual();

    const struct {
        bool Min;
        float Value;
        float MinAfter, MaxAfter, ZoomAfter;
    } Cases[] = {
        { true, 6, 0.1f, 5, 1 }, // above MaxZoom: ignored
        { true, 0, 0.1f, 5, 1 }, // not above 0: ignored
        { false, 0.05f, 0.1f, 5, 1 }, // below MinZoom: ignored
        { false, 0.5f, 0.1f, 0.5f, 0.5f }, // below the zoom: the zoom follows
        { true, 0.4f, 0.4f, 0.5f, 0.5f }, { true, 0.5f, 0.5f, 0.5f, 0.5f }, // equal to MaxZoom is accepted
    };
    for (const auto& C : Cases) {
        if (C.Min)
            Chart->SetMinZoom(C.Value);
        else
            Chart->SetMaxZoom(C.Value);
        EXPECT_FLOAT_EQ(Chart->MinZoom(), C.MinAfter) << C.Value;
        EXPECT_FLOAT_EQ(Chart->MaxZoom(), C.MaxAfter) << C.Value;
        EXPECT_FLOAT_EQ(Chart->ZoomScale(), C.ZoomAfter) << C.Value;
    }
}

TEST_F(TOrgChartInputFixture, ZoomToFitUsesTheEnclosingScrollBox)
{
    Chart->ZoomToFit(); // on the form: nothing
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1);

    auto* Box = new fw::TScrollBox(&F.Form);
    Box->SetParent(&F.Form);
    Box->SetBounds(0, 0, 400, 300);
    Chart->SetParent(Box);
    Chart->ZoomToFit();
    EXPECT_NEAR(Chart->ZoomScale(), std::min(400.0 / 610, 300.0 / 240) * 0.95, 1e-4);
    // The content size stays unzoomed, so fitting again changes nothing.
    const float Fitted = Chart->ZoomScale();
    Chart->ZoomToFit();
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), Fitted);
    EXPECT_FLOAT_EQ(Box->ContentBounds().Width(), Chart->Width());
}

// Fault: pinching set the zoom to the start zoom times the distance over 100, so fingers 300
// pixels apart jumped to three times the zoom.
TEST_F(TOrgChartInputFixture, PinchScalesByTheSeparationAtItsBeginning)
{
    Chart->SetZoomScale(2);
    Pinch(300, fw::gfBegin);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 2);
    Pinch(330);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 2.2f);
    Pinch(150);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1);
    Pinch(60, fw::gfEnd); // the end changes nothing
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 1);
    Pinch(100, fw::gfBegin);
    Pinch(10000);
    EXPECT_FLOAT_EQ(Chart->ZoomScale(), 5); // still limited
}

TEST_F(TOrgChartInputFixture, FindSearchesTheMarkupAndWraps)
{
    Root->GetChild(0)->SetHTMLText(QStringLiteral("<b>Ann</b>"));
    Root->GetChild(2)->SetHTMLText(QStringLiteral("<B>Cy</B>"));
    Root->GetChild(1)->SetExpanded(false);
    TOrgChartNode* Hidden = Root->GetChild(1)->AddChild();
    Hidden->SetHTMLText(QStringLiteral("<b>hidden</b>"));

    // "b" is in the markup, and in "B", but the search is case-insensitive.
    EXPECT_EQ(Chart->FindText(QStringLiteral("b"), false), 4);
    EXPECT_EQ(Chart->GetFoundNodes(),
        (QList<TOrgChartNode*> { Root->GetChild(0), Root->GetChild(1), Hidden, Root->GetChild(2) }));
    EXPECT_EQ(Chart->FindText(QStringLiteral("B"), true), 2); // "B" and "<B>"
    EXPECT_EQ(Chart->FindText(QStringLiteral("b"), false), 4);
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), 0);
    EXPECT_TRUE(Chart->GoToPreviousFound());
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), 3);
    EXPECT_TRUE(Chart->GoToNextFound());
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), 0);

    EXPECT_EQ(Chart->FindText(QString(), false), 0);
    EXPECT_EQ(Chart->GetFoundCount(), 0);
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), -1);
    EXPECT_FALSE(Chart->GoToNextFound());
    EXPECT_FALSE(Chart->GoToPreviousFound());
    EXPECT_EQ(Chart->FindText(QStringLiteral("zzz"), false), 0);
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), -1);
}

TEST_F(TOrgChartInputFixture, FoundNodesAreScrolledIntoView)
{
    for (int I = 0; I < 12; ++I)
        Root->AddChild()->SetHTMLText(QStringLiteral("far %1").arg(I));
    auto* Box = new fw::TScrollBox(&F.Form);
    Box->SetParent(&F.Form);
    Box->SetBounds(0, 0, 400, 300);
    Chart->SetParent(Box);
    Chart->RebuildNow();
    ASSERT_GT(Box->ContentBounds().Width(), 2000);

    ASSERT_EQ(Chart->FindText(QStringLiteral("far 11"), true), 1);
    const fw::TRectF R = Chart->GetFoundNodes().first()->NodeRect();
    // Past the right edge: the box's right edge lands 50 inside the viewport's, within the content.
    const float Expected = std::min(R.Right - 400 + 50, Box->ContentBounds().Width() - 400);
    EXPECT_FLOAT_EQ(Box->ViewportPosition().X, Expected);
    EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);

    ASSERT_EQ(Chart->FindText(QStringLiteral("Root"), true), 1);
    // Before the viewport: 50 left of the box, never below 0.
    EXPECT_FLOAT_EQ(Box->ViewportPosition().X, std::max(0.0f, Root->NodeRect().Left - 50));
}

TEST_F(TOrgChartInputFixture, PressAndReleaseOnBoxesAndButtons)
{
    TOrgChartNode* A = Root->GetChild(0);
    TOrgChartNode* B = Root->GetChild(1);
    const fw::TPointF Button = Middle(Root->ConnectorRect());

    // Fault: the labels kept their hit test and covered the boxes, so nothing reached the chart.
    Move(Middle(A->NodeRect()));
    EXPECT_EQ(Chart->HoverNode(), A);
    EXPECT_EQ(Chart->Cursor(), fw::crHandPoint);
    Move(Button); // from a box onto a button: the hover moves to the button
    EXPECT_EQ(Chart->HoverNode(), nullptr);
    EXPECT_EQ(Chart->HoverConnector(), Root);

    Press(Middle(A->NodeRect()));
    EXPECT_EQ(Chart->PressedNode(), A);
    Release(Middle(B->NodeRect()));
    EXPECT_EQ(Clicks, (QList<TOrgChartNode*> { B }));
    EXPECT_EQ(Chart->PressedNode(), nullptr);

    // Releasing over a button after pressing elsewhere toggles it and clicks nothing.
    Clicks.clear();
    Press(Middle(A->NodeRect()));
    Release(Button);
    EXPECT_TRUE(Clicks.isEmpty());
    ASSERT_EQ(Expands.size(), 1);
    EXPECT_EQ(Expands[0].first, Root);
    EXPECT_FALSE(Expands[0].second);
    EXPECT_FALSE(Root->Expanded());
    EXPECT_TRUE(Chart->NeedsRebuild());

    Chart->RebuildNow();
    Release(Middle(Root->ConnectorRect()));
    EXPECT_TRUE(Root->Expanded());

    F.Form.MouseLeave();
    Chart->RebuildNow();
    Move(fw::TPointF(5, 5));
    EXPECT_EQ(Chart->HoverNode(), nullptr);
    EXPECT_EQ(Chart->Cursor(), fw::crDefault);
}

// Fault: with ShowConnectorButtons off the invisible buttons still toggled their nodes.
TEST_F(TOrgChartInputFixture, HiddenButtonsDoNotReact)
{
    Chart->SetShowConnectorButtons(false);
    const fw::TPointF Button = Middle(Root->ConnectorRect());
    EXPECT_EQ(Chart->FindConnectorAt(Button), nullptr);
    Move(Button);
    EXPECT_EQ(Chart->Cursor(), fw::crDefault);
    Press(Button);
    Release(Button);
    EXPECT_TRUE(Root->Expanded());
    EXPECT_TRUE(Expands.isEmpty());
}

TEST_F(TOrgChartInputFixture, AHandlerMayFreeTheChart)
{
    QPointer<TQuarvelOrgChart> Guard(Chart);
    Chart->SetOnNodeClick(TNodeClickEvent([this](fw::TObject*, TOrgChartNode*) { Chart->Free(); }));
    Press(Middle(Root->NodeRect()));
    Release(Middle(Root->NodeRect()));
    EXPECT_FALSE(Guard);
}

// Fault: the found list and the hover and pressed nodes survived the removal of their nodes, so
// GoToNextFound and the next paint read freed nodes.
TEST_F(TOrgChartInputFixture, RemovedNodesLeaveNoReferencesBehind)
{
    TOrgChartNode* A = Root->GetChild(0);
    TOrgChartNode* Deep = Root->GetChild(2)->AddChild();
    Deep->SetHTMLText(QStringLiteral("C deep"));
    ASSERT_EQ(Chart->FindText(QStringLiteral("C"), true), 2);
    Move(Middle(A->NodeRect()));
    Press(Middle(A->NodeRect()));
    ASSERT_EQ(Chart->HoverNode(), A);

    // A deep node removed on its own goes from the found list; the current entry moves on.
    EXPECT_TRUE(Chart->GoToNextFound());
    Root->GetChild(2)->Children()->Delete(0);
    EXPECT_EQ(Chart->GetFoundNodes(), (QList<TOrgChartNode*> { Root->GetChild(2) }));
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), 0);

    Chart->Nodes()->Clear();
    EXPECT_EQ(Chart->HoverNode(), nullptr);
    EXPECT_EQ(Chart->PressedNode(), nullptr);
    EXPECT_EQ(Chart->GetFoundCount(), 0);
    EXPECT_EQ(Chart->GetCurrentFoundIndex(), -1);
    EXPECT_FALSE(Chart->GoToNextFound());
    Release(fw::TPointF(100, 100));
    delete Chart->MakeScreenshot();
    EXPECT_TRUE(Chart->AllLabels().isEmpty());
}
