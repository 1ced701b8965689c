// The tree view control: row layout (badge reserves, pills, automatic heights), row colours,
// painted borders, connectors and expanders, mouse input, theming and a view in a scroll box.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "../PixelProbe.h"
#include "../RecordingScene.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ScrollBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarvel;

namespace {

// Rows of 36 at the default settings: A (0..36) with A1 (36..72, holding A1a at 72..108) and A2
// (108..144), then B (144..180). Expanders are 20 wide at x = 20 x level.
struct TTreeViewFixture : ::testing::Test {
    TRecordingScene Scene { nullptr };
    TQuarvelAdvancedTreeView* View = nullptr;
    TQuarvelTreeNode *A = nullptr, *A1 = nullptr, *A1a = nullptr, *A2 = nullptr, *B = nullptr;

    void SetUp() override
    {
        Scene.SetBounds(0, 0, 400, 800);
        View = new TQuarvelAdvancedTreeView(&Scene);
        View->SetParent(&Scene);
        A = Add(View->Nodes(), "A");
        A1 = Add(A->Children(), "A1");
        A1a = Add(A1->Children(), "A1a");
        A2 = Add(A->Children(), "A2");
        B = Add(View->Nodes(), "B");
        View->RebuildTree();
    }

    static TQuarvelTreeNode* Add(TQuarvelTreeNodeCollection* C, const char* Text)
    {
        TQuarvelTreeNode* N = C->Add();
        N->SetText(QString::fromLatin1(Text));
        return N;
    }

    fw::TAlphaColor Pixel(int32_t X, int32_t Y)
    {
        std::unique_ptr<fw::TBitmap> Shot(View->MakeScreenshot());
        return PixelAt(*Shot, X, Y);
    }

    void Click(float X, float Y) { View->MouseUp(fw::TMouseButton::mbLeft, {}, X, Y); }

    // Whether anything but the white fill shows inside R of a shot.
    static bool Inked(fw::TBitmap& Shot, const fw::TRectF& R)
    {
        for (int32_t Y = int32_t(R.Top); Y < int32_t(R.Bottom); ++Y)
            for (int32_t X = int32_t(R.Left); X < int32_t(R.Right); ++X)
                if (!Near(PixelAt(Shot, X, Y), 0xFFFFFFFF, 60))
                    return true;
        return false;
    }
};

float TreeTestPillTextWidth(const QString& Text)
{
    fw::TBitmap Bitmap(1, 1);
    fw::TCanvas* C = Bitmap.Canvas();
    C->Font()->SetFamily(QStringLiteral("Segoe UI"));
    C->Font()->SetSize(11);
    C->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    return C->TextWidth(Text);
}

} // namespace

TEST_F(TTreeViewFixture, RowsOfTheDefaultView)
{
    EXPECT_FLOAT_EQ(View->Width(), 200);
    EXPECT_FLOAT_EQ(View->Height(), 180); // five rows of 36
    ASSERT_EQ(View->VisibleNodes(), (QList<TQuarvelTreeNode*> { A, A1, A1a, A2, B }));
    EXPECT_EQ(A1a->Level(), 2);
    EXPECT_EQ(A1a->NodeRect(), fw::TRectF(0, 72, 200, 108));
    EXPECT_EQ(A1a->ExpanderRect(), fw::TRectF(40, 80, 60, 100));
    // The label starts after the indent, the expander and a gap of 4, and ends 4 before the edge.
    TQuarvelAdvancedHTMLLabel* L = A1a->NodeLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_FLOAT_EQ(L->Position()->X(), 64);
    EXPECT_FLOAT_EQ(L->Width(), 132);
    EXPECT_FALSE(L->HitTest());
    EXPECT_NEAR(L->Position()->Y() + L->Height() / 2, 90, 0.01); // centred in its row
    EXPECT_EQ(A1a->NodeBadge(), nullptr);

    // The labels paint their text, the last row's too; past the text nothing shows.
    std::unique_ptr<fw::TBitmap> Shot(View->MakeScreenshot());
    EXPECT_TRUE(Inked(*Shot, fw::TRectF(24, 146, 44, 178)));
    EXPECT_FALSE(Inked(*Shot, fw::TRectF(100, 146, 190, 178)));

    View->SetNodeSpacing(4);
    View->RebuildTree();
    EXPECT_FLOAT_EQ(B->NodeRect().Top, 160);
    EXPECT_FLOAT_EQ(View->Height(), 200);
}

TEST_F(TTreeViewFixture, BadgeReserves)
{
    // Badge text "12": max(18, 7 x 2 + 14) + 4 = 32.
    const struct {
        TBadgePosition Position;
        float LabelX, LabelWidth, BadgeOffsetX;
    } Cases[] = {
        { TBadgePosition::bpTopRight, 24, 140, 32 + 1 },
        { TBadgePosition::bpRightCenter, 24, 140, 32 + 1 },
        { TBadgePosition::bpTopLeft, 56, 140, -32 + 1 },
        { TBadgePosition::bpBottomLeft, 56, 140, -32 + 1 },
        { TBadgePosition::bpCenter, 24, 172, 0 + 1 },
        { TBadgePosition::bpTopCenter, 24, 172, 0 + 1 },
    };
    B->BadgeSettings()->SetText(QStringLiteral("12"));
    B->BadgeSettings()->SetOffsetX(1);
    B->BadgeSettings()->SetBadgeColor(0xFF00FF00);
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Position));
        B->BadgeSettings()->SetPosition(C.Position);
        View->RebuildTree();
        EXPECT_FLOAT_EQ(B->NodeLabel()->Position()->X(), C.LabelX);
        EXPECT_FLOAT_EQ(B->NodeLabel()->Width(), C.LabelWidth);
        TQuarvelBadge* Badge = B->NodeBadge();
        ASSERT_NE(Badge, nullptr);
        EXPECT_FLOAT_EQ(Badge->OffsetX(), C.BadgeOffsetX);
        EXPECT_EQ(Badge->BadgePosition(), C.Position);
        EXPECT_EQ(Badge->BadgeColor(), 0xFF00FF00u);
        EXPECT_TRUE(Badge->FloatingMode());
        EXPECT_EQ(Badge->TargetControl(), B->NodeLabel());
    }
    // The generated controls go with the next rebuild.
    QPointer<TQuarvelBadge> Old(B->NodeBadge());
    B->BadgeSettings()->SetText(QString());
    View->RebuildTree();
    EXPECT_TRUE(Old.isNull());
    EXPECT_EQ(B->NodeBadge(), nullptr);
}

TEST_F(TTreeViewFixture, PillsAndAutomaticRowHeights)
{
    View->SetNodeHeight(0);
    View->RebuildTree();
    const float H = A->NodeLabel()->Height();
    ASSERT_GT(H, 5);
    EXPECT_FLOAT_EQ(A->NodeRect().Height(), std::max(20.0f, H + 8));

    const QString Text = QStringLiteral("new");
    B->SetPillText(Text);
    View->RebuildTree();
    const float P = std::max(20.0f, std::ceil(TreeTestPillTextWidth(Text)) + 18);
    EXPECT_FLOAT_EQ(B->NodeRect().Height(), std::max({ 20.0f, H + 8, 32.0f }));
    const float Top = B->NodeRect().Top;
    EXPECT_EQ(B->PillRect(), fw::TRectF(200 - 6 - P, Top + 6, 194, Top + 26));
    EXPECT_FLOAT_EQ(B->NodeLabel()->Width(), 200 - 24 - 4 - (P + 10));

    // A long text wraps: automatic heights follow it, fixed ones cut the label to the row.
    A->SetText(QStringLiteral("word ").repeated(30));
    View->SetAutoHeight(true);
    View->SetNodeHeight(36);
    View->RebuildTree();
    const float Wrapped = A->NodeLabel()->Height();
    EXPECT_GT(Wrapped, H * 1.5f);
    EXPECT_FLOAT_EQ(A->NodeRect().Height(), std::max(20.0f, Wrapped + 8));
    View->SetAutoHeight(false);
    View->RebuildTree();
    EXPECT_FLOAT_EQ(A->NodeRect().Height(), 36);
    EXPECT_LE(A->NodeLabel()->Height(), 36);
}

TEST_F(TTreeViewFixture, RowColourOrder)
{
    View->SetAlternatingRowColor(0xFFEEEEEE);
    View->SetNodeFillColor(0xFF123456);
    A2->SetBackgroundColor(0xFF00FF00);
    View->RebuildTree();
    View->SelectNode(A1a);
    View->MouseMove({}, 5, 120); // hovers A2, which keeps its own colour
    View->MouseMove({}, 5, 40); // hovers A1
    const fw::TAlphaColor Expected[] = {
        0xFF123456, // row 0: fill
        0x18000000, // row 1: hover before alternating
        0x3000AAFF, // row 2: selected
        0xFF00FF00, // row 3: its own colour, odd or not
        0xFF123456, // row 4: even row
    };
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_EQ(View->RowColor(I), Expected[I]) << I;
    View->SelectNode(A2);
    View->MouseMove({}, 5, 120);
    EXPECT_EQ(View->RowColor(3), 0xFF00FF00u);
    View->MouseMove({}, 5, 500); // below every row
    EXPECT_EQ(View->HoverNode(), nullptr);
    EXPECT_EQ(View->RowColor(1), 0xFFEEEEEEu);
}

TEST_F(TTreeViewFixture, PaintedRowsConnectorsAndExpanders)
{
    View->SetShowConnectors(false);
    View->SetNodeBorderColor(0xFF0000FF);
    // Radius 0: a separator along the bottom of each row only.
    EXPECT_TRUE(Near(Pixel(190, 35), 0xFF0000FF));
    EXPECT_TRUE(Near(Pixel(190, 20), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(190, 36), 0xFFFFFFFF));
    View->SetNodeCornerRadius(6); // an outline: its left side shows too
    EXPECT_TRUE(Near(Pixel(0, 18), 0xFF0000FF, 40));

    View->SetNodeBorderColor(0);
    View->SetShowConnectors(true);
    View->SetConnectorColor(0xFFFF0000);
    View->SetConnectorThickness(2);
    // A's branch at x = 30 runs from its expander's centre (18) to A2's centre (126).
    EXPECT_TRUE(Near(Pixel(30, 30), 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(30, 124), 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(30, 150), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(24, 125), 0xFFFF0000)); // A2's branch stub

    // Expanders: (13, 16) lies in A's downward triangle, not in a rightward one.
    EXPECT_TRUE(Near(Pixel(13, 16), 0xFF696969));
    EXPECT_TRUE(Near(Pixel(50, 162), 0xFFFFFFFF)); // B has no children: no expander
    A->SetExpanded(false);
    EXPECT_TRUE(Near(Pixel(10, 18), 0xFF696969));
    EXPECT_TRUE(Near(Pixel(13, 16), 0xFFFFFFFF));
    View->SetNodeColorScheme(TQuarvelTreeNodeColorScheme::tcsDanger);
    EXPECT_EQ(View->ConnectorColor(), 0xFFDC3545u);
    EXPECT_TRUE(Near(Pixel(10, 18), 0xFFDC3545));
    View->SetNodeColorScheme(TQuarvelTreeNodeColorScheme::tcsDefault);
    EXPECT_EQ(View->ConnectorColor(), 0xFFC0C0C0u);
    EXPECT_EQ(View->ExpanderColor(), 0u);
}

TEST_F(TTreeViewFixture, ClicksToggleAndSelect)
{
    int Clicks = 0;
    QList<bool> Expands;
    View->SetOnNodeClick(TQuarvelTreeNodeEvent([&](fw::TObject* Sender, TQuarvelTreeNode*) {
        EXPECT_EQ(Sender, View);
        ++Clicks;
    }));
    View->SetOnNodeExpand(
        TQuarvelTreeNodeExpandEvent([&](fw::TObject*, TQuarvelTreeNode*, bool Expanded) { Expands.append(Expanded); }));

    Click(30, 54); // A1's expander: toggles only
    EXPECT_FALSE(A1->Expanded());
    EXPECT_EQ(View->SelectedNode(), nullptr);
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(View->RebuildPending());
    EXPECT_EQ(View->NodeAt(100, 80), A2); // the hit test rebuilds first: A1a is gone

    Click(100, 40); // A1's row: toggles and selects
    EXPECT_TRUE(A1->Expanded());
    EXPECT_EQ(View->SelectedNode(), A1);
    Click(100, 80); // A1a has no children: selects, again on a second click
    Click(100, 80);
    EXPECT_EQ(View->SelectedNode(), A1a);
    EXPECT_EQ(Clicks, 3);
    EXPECT_EQ(Expands, (QList<bool> { false, true }));

    Click(100, 500); // outside every row
    View->MouseUp(fw::TMouseButton::mbRight, {}, 100, 160);
    EXPECT_EQ(View->SelectedNode(), A1a);
    EXPECT_EQ(Clicks, 3);

    View->MouseMove({}, 100, 160);
    EXPECT_EQ(View->HoverNode(), B);
    EXPECT_EQ(View->Cursor(), fw::crHandPoint);
    View->DoMouseLeave();
    EXPECT_EQ(View->HoverNode(), nullptr);
    EXPECT_EQ(View->Cursor(), fw::crDefault);
}

TEST_F(TTreeViewFixture, StyleControllerWinsOverTheScheme)
{
    TQuarvelStyleController Controller(nullptr);
    TQuarvelAdvancedTreeViewStyles* S = Controller.AdvancedTreeViewStyles();
    S->SetConnectorColor(0xFF010203);
    S->SetIndentWidth(30);
    S->SetShowConnectors(TQuarvelStyleBoolean::sbFalse);
    View->SetStyleController(&Controller);
    EXPECT_EQ(View->ConnectorColor(), 0xFF010203u);
    EXPECT_FLOAT_EQ(View->IndentWidth(), 30);
    EXPECT_FALSE(View->ShowConnectors());
    EXPECT_EQ(View->NodeHoverColor(), 0x18000000u); // not set in the group

    View->SetNodeColorScheme(TQuarvelTreeNodeColorScheme::tcsInfo);
    EXPECT_EQ(View->ExpanderColor(), 0xFF0DCAF0u);
    EXPECT_EQ(View->ConnectorColor(), 0xFF010203u);
    S->SetNodeHeight(40);
    EXPECT_FLOAT_EQ(View->NodeHeight(), 40);

    View->SetStyleController(nullptr); // keeps what was applied
    EXPECT_FLOAT_EQ(View->IndentWidth(), 30);
    S->SetIndentWidth(10);
    EXPECT_FLOAT_EQ(View->IndentWidth(), 30);
}

// The view sizes itself to its rows; in a scroll box that makes the vertical bar appear, which
// narrows the view, which must rebuild once more and then stay put.
TEST(AdvancedTreeViewScrollTest, SettlesAfterTheScrollBarAppears)
{
    TRecordingScene Scene(nullptr);
    Scene.SetBounds(0, 0, 300, 400);
    auto* Box = new fw::TVertScrollBox(&Scene);
    Box->SetParent(&Scene);
    Box->SetBounds(0, 0, 300, 400); // taller than the view's first 300
    auto* View = new TQuarvelAdvancedTreeView(&Scene);
    View->SetParent(Box);
    View->SetAlign(fw::TAlignLayout::Top);
    for (int I = 0; I < 20; ++I)
        View->Nodes()->Add()->SetText(QStringLiteral("row %1").arg(I));
    const float FullWidth = View->Width();

    int Paints = 0;
    while (View->RebuildPending() && Paints < 5) {
        std::unique_ptr<fw::TBitmap> Shot(Box->MakeScreenshot());
        ++Paints;
    }
    EXPECT_FALSE(View->RebuildPending());
    EXPECT_LE(Paints, 3);
    EXPECT_FLOAT_EQ(View->Height(), 20 * 36);
    EXPECT_LT(View->Width(), FullWidth); // the bar took its strip
    EXPECT_FLOAT_EQ(View->Nodes()->GetItem(0)->NodeRect().Width(), View->Width());
    EXPECT_FLOAT_EQ(Box->ContentBounds().Height(), 20 * 36);
}

// A rebuild keeps the label of a row nothing changed for, and builds a fresh one otherwise.
TEST_F(TTreeViewFixture, RebuildKeepsOnlyUnchangedLabels)
{
    QPointer<TQuarvelAdvancedHTMLLabel> LabelA(A->NodeLabel()), LabelB(B->NodeLabel()), LabelA1a(A1a->NodeLabel());
    A1->SetExpanded(false);
    View->RebuildTree();
    EXPECT_EQ(A->NodeLabel(), LabelA.data());
    EXPECT_TRUE(LabelA1a.isNull()); // its row went
    EXPECT_EQ(A1a->NodeLabel(), nullptr);

    B->SetText(QStringLiteral("B2"));
    View->RebuildTree();
    EXPECT_TRUE(LabelB.isNull());
    ASSERT_NE(B->NodeLabel(), nullptr);
    EXPECT_EQ(B->NodeLabel()->HTMLSource(), QStringLiteral("B2"));

    View->SetWidth(300); // every label is as wide as its row allows: all new
    View->RebuildTree();
    EXPECT_TRUE(LabelA.isNull());
    EXPECT_FLOAT_EQ(A->NodeLabel()->Width(), 272);
    EXPECT_EQ(View->Children().size(), 4); // the labels of A, A1, A2 and B
}
