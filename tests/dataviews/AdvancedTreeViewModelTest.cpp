// The tree view's model: display names, deep copies, badge settings, what node changes do to the
// view's rows and selection, streaming, and references to deleted nodes.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "../RecordingScene.h"

#include "framework/FormStreams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// A view with two roots: A (children A1, A2; A1 has A1a) and B.
struct TTreeModelFixture : ::testing::Test {
    // The tests have no TearDown: the view is constructed with this scene, and the node pointers
    // below are only borrowed from the view's tree, so they dangle once their node or the view is
    // deleted.
    TRecordingScene Scene { nullptr };
    TQuarvelAdvancedTreeView* View = nullptr;
    TQuarvelTreeNode *A = nullptr, *A1 = nullptr, *A1a = nullptr, *A2 = nullptr, *B = nullptr;

    // Builds five nodes tagged 1 to 5 in depth-first order and ends with a rebuild, so every test
    // starts with laid-out rows. The deletion test also calls it by hand, so it has to reassign
    // every pointer.
    void SetUp() override
    {
        Scene.SetBounds(0, 0, 400, 800);
        View = new TQuarvelAdvancedTreeView(&Scene);
        View->SetParent(&Scene);
        A = AddNode(View->Nodes(), "A", 1);
        A1 = AddNode(A->Children(), "A1", 2);
        A1a = AddNode(A1->Children(), "A1a", 3);
        A2 = AddNode(A->Children(), "A2", 4);
        B = AddNode(View->Nodes(), "B", 5);
        View->RebuildTree();
    }

    static TQuarvelTreeNode* AddNode(TQuarvelTreeNodeCollection* C, const char* Text, int32_t Tag)
    {
        TQuarvelTreeNode* N = C->Add();
        N->SetText(QString::fromLatin1(Text));
        N->SetTag(Tag);
        return N;
    }
};

} // namespace

// A node without text is named after its index in the collection, so the fourth one is "Node 3".
// With text, at most 30 characters follow the prefix: the 40 x's here are cut to 30.
TEST(AdvancedTreeNodeTest, DisplayNames)
{
    TQuarvelTreeNodeCollection Roots(nullptr);
    for (int I = 0; I < 4; ++I)
        Roots.Add();
    EXPECT_EQ(Roots.GetItem(3)->DisplayName(), QStringLiteral("Node 3"));
    Roots.GetItem(1)->SetText(QString(40, u'x'));
    EXPECT_EQ(Roots.GetItem(1)->DisplayName(), QStringLiteral("Node: ") + QString(30, u'x'));
}

TEST(AdvancedTreeNodeTest, AssignCopiesTheSubtreeButNotData)
{
    TQuarvelTreeNodeCollection Roots(nullptr);
    TQuarvelTreeNode* Source = Roots.Add();
    Source->SetText(QStringLiteral("src"));
    Source->SetExpanded(false);
    Source->SetTag(7);
    Source->SetPillText(QStringLiteral("3"));
    Source->SetPillColor(0xFF112233);
    Source->SetDataString(QStringLiteral("ds"));
    Source->BadgeSettings()->SetText(QStringLiteral("9"));
    Source->AddChild()->SetText(QStringLiteral("c1"));
    Source->GetChild(0)->AddChild()->SetText(QStringLiteral("c1a"));
    Source->AddChild()->SetText(QStringLiteral("c2"));

    // The target starts with a child and a data pointer of its own, which lets the checks tell
    // replacing from appending: two children afterwards, not three.
    TQuarvelTreeNode* Target = Roots.Add();
    Target->AddChild()->SetText(QStringLiteral("old"));
    Target->SetData(&Roots);
    int Changes = 0;
    // Hooked up before Assign so that the copy of the badge settings is counted. It must arrive as
    // exactly one change.
    Target->BadgeSettings()->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    Target->Assign(Source);

    EXPECT_EQ(Target->Text(), QStringLiteral("src"));
    EXPECT_FALSE(Target->Expanded());
    EXPECT_EQ(Target->Tag(), 7);
    EXPECT_EQ(Target->PillColor(), 0xFF112233u);
    EXPECT_EQ(Target->DataString(), QStringLiteral("ds"));
    EXPECT_EQ(Target->Data(), &Roots); // Data is a reference of the target's own
    EXPECT_EQ(Target->BadgeSettings()->Text(), QStringLiteral("9"));
    EXPECT_EQ(Changes, 1);
    ASSERT_EQ(Target->ChildCount(), 2);
    EXPECT_EQ(Target->GetChild(0)->Text(), QStringLiteral("c1"));
    ASSERT_EQ(Target->GetChild(0)->ChildCount(), 1);
    EXPECT_EQ(Target->GetChild(0)->GetChild(0)->Text(), QStringLiteral("c1a"));
    // Equal texts would also hold if both trees shared their nodes, so the addresses are compared.
    // The next check makes sure that a copied child names the target as its parent, not the
    // source.
    EXPECT_NE(Target->GetChild(0)->GetChild(0), Source->GetChild(0)->GetChild(0));
    EXPECT_EQ(Target->GetChild(1)->ParentNode(), Target);

    // An index past the end throws instead of returning null, and so does assigning an object that
    // is not a tree node.
    EXPECT_THROW(Target->GetChild(5), fw::EListError);
    EXPECT_THROW(Target->Assign(Target->BadgeSettings()), fw::EConvertError);
}

TEST(AdvancedTreeNodeTest, BadgeSettingsSettersAndAssign)
{
    TQuarvelTreeNodeCollection Roots(nullptr);
    TQuarvelTreeNode* N = Roots.Add();
    TQuarvelTreeNodeBadgeSettings* S = N->BadgeSettings();
    EXPECT_EQ(S->BadgeColor(), 0xFFFF0000u);
    EXPECT_EQ(S->Position(), TBadgePosition::bpTopRight);
    EXPECT_EQ(S->Owner(), N);
    int Changes = 0;
    // The sender is the settings object itself, not the node that owns it.
    S->SetOnChange(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, S);
        ++Changes;
    }));
    S->SetOffsetX(2);
    S->SetOffsetX(2); // unchanged: silent
    S->SetPulsateCount(3);
    EXPECT_EQ(Changes, 2);

    N->SetBadgeSettings(nullptr); // ignored
    EXPECT_EQ(S->PulsateCount(), 3);
    TQuarvelTreeNodeBadgeSettings Other(nullptr);
    // The values are copied into the settings object the node already has, so S and its handler
    // stay in use. Offset and pulsate count both fall back to 0, yet the counter only goes from 2
    // to 3: one notification for the whole assignment.
    N->SetBadgeSettings(&Other); // assigned even where equal in parts, and always notifies
    EXPECT_EQ(S->PulsateCount(), 0);
    EXPECT_FLOAT_EQ(S->OffsetX(), 0);
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(TQuarvelTreeNodeBadgeSettings::IsAlive(S));
}

// Covers three strengths of change: a repaint that leaves rows and selection alone, a rebuild that
// keeps the selection, and a change that drops it.
TEST_F(TTreeModelFixture, NodeChangesAndTheSelection)
{
    View->SelectNode(A1);
    A1->SetPillColor(0xFF000000); // repaint only
    EXPECT_EQ(View->SelectedNode(), A1);
    EXPECT_FALSE(View->RebuildPending());

    B->AddChild(); // a rebuild, but the selection stays
    EXPECT_TRUE(View->RebuildPending());
    // The row list is emptied as soon as a rebuild becomes pending, so it must not be read again
    // before RebuildTree.
    EXPECT_TRUE(View->VisibleNodes().isEmpty());
    EXPECT_EQ(View->SelectedNode(), A1);

    View->ExpandAll();
    EXPECT_EQ(View->SelectedNode(), A1);
    View->RebuildTree();

    A2->SetPillText(QStringLiteral("4")); // through InvalidateTree
    EXPECT_EQ(View->SelectedNode(), nullptr);
    // Each setter here drops the selection, so it is made again before the next one. Without that,
    // the null checks that follow would pass whatever the setter did.
    View->SelectNode(A1);
    A1->SetText(QStringLiteral("renamed"));
    EXPECT_EQ(View->SelectedNode(), nullptr);
    View->SelectNode(A1);
    // A change inside the badge settings has to reach the view through the node, just like a
    // change to the node itself.
    A1->BadgeSettings()->SetText(QStringLiteral("1"));
    EXPECT_EQ(View->SelectedNode(), nullptr);
}

TEST_F(TTreeModelFixture, FindAndLevels)
{
    A1->SetTag(4); // same tag as A2, met first depth-first
    EXPECT_EQ(View->FindNodeByTag(4), A1);
    EXPECT_EQ(View->FindNodeByTag(3), A1a);
    EXPECT_EQ(View->FindNodeByTag(99), nullptr);

    // Levels count from 0 at the roots. A (level 0) stays expanded, while A1 (level 1) and A1a
    // (level 2) are collapsed, so this call also closes nodes. A1 therefore still has a row and
    // A1a has none.
    View->ExpandToLevel(1);
    EXPECT_TRUE(A->Expanded());
    EXPECT_FALSE(A1->Expanded());
    EXPECT_FALSE(A1a->Expanded());
    View->RebuildTree();
    EXPECT_EQ(View->VisibleNodes(), (QList<TQuarvelTreeNode*> { A, A1, A2, B }));

    View->ExpandAll();
    View->CollapseToLevel(2); // A1a only: A and A1 keep their state
    EXPECT_TRUE(A1->Expanded());
    EXPECT_FALSE(A1a->Expanded());
    View->CollapseAll();
    View->RebuildTree();
    EXPECT_EQ(View->VisibleNodes(), (QList<TQuarvelTreeNode*> { A, B }));
    // Hidden nodes carry no layout of an earlier rebuild.
    EXPECT_EQ(A1->NodeLabel(), nullptr);
    EXPECT_TRUE(A1->NodeRect().IsEmpty());
}

// Fault: the selected and hover nodes outlived the deletion of their node or of an ancestor,
// and the next paint or click read freed memory (caught under AddressSanitizer).
TEST_F(TTreeModelFixture, DeletingANodeDropsReferencesToItAndBelow)
{
    const struct {
        const char* Case;
        int Selected; // index into the nodes below
        int Deleted;
        bool Dropped;
    } Cases[] = {
        { "the node itself", 1, 1, true },
        { "its parent", 2, 1, true },
        { "its grandparent", 2, 0, true },
        { "a sibling", 3, 1, false },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Case);
        // The old view has to go before SetUp overwrites the pointer, or two views would share the
        // scene.
        delete View;
        SetUp(); // a fresh tree for each row
        // Filled after SetUp, because the nodes of the previous tree are gone. The indices in the
        // table count in this order: A is 0, A1 is 1, A1a is 2, A2 is 3 and B is 4.
        TQuarvelTreeNode* Nodes[] = { A, A1, A1a, A2, B };
        View->SelectNode(Nodes[C.Selected]);
        // Two units below the row's top lies inside that row, so the hover lands on the selected
        // node. The assertion after it keeps the later hover check from passing on a node that was
        // never hovered.
        View->MouseMove({}, 5, Nodes[C.Selected]->NodeRect().Top + 2);
        ASSERT_EQ(View->HoverNode(), Nodes[C.Selected]);
        Nodes[C.Deleted]->Free();
        EXPECT_EQ(View->SelectedNode() == nullptr, C.Dropped);
        EXPECT_EQ(View->HoverNode() == nullptr, C.Dropped);
        std::unique_ptr<fw::TBitmap> Shot(View->MakeScreenshot()); // paints and hit tests on live rows
        View->MouseUp(fw::TMouseButton::mbLeft, {}, 30, 10);
    }
}

// A handler that frees the clicked node must not leave it selected.
TEST_F(TTreeModelFixture, ExpandHandlerFreeingTheClickedNode)
{
    // The click at x = 100 is on A's row beyond its expander. It toggles A first, which runs this
    // handler while MouseUp is still working with the node, so selecting and the click event must
    // both be skipped afterwards.
    View->SetOnNodeExpand(TQuarvelTreeNodeExpandEvent([&](fw::TObject*, TQuarvelTreeNode* N, bool) { N->Free(); }));
    int Clicks = 0;
    View->SetOnNodeClick(TQuarvelTreeNodeEvent([&](fw::TObject*, TQuarvelTreeNode*) { ++Clicks; }));
    View->MouseUp(fw::TMouseButton::mbLeft, {}, 100, A->NodeRect().Top + 5);
    EXPECT_EQ(View->SelectedNode(), nullptr);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(View->Nodes()->Count(), 1);
    View->RebuildTree();
    EXPECT_EQ(View->VisibleNodes(), (QList<TQuarvelTreeNode*> { B }));
}

TEST_F(TTreeModelFixture, NodesClearedAndAssigned)
{
    View->SelectNode(A1a);
    TQuarvelTreeNodeCollection Copy(nullptr);
    // Copied before Clear, which deletes the view's own nodes and with them the selected one.
    Copy.Assign(View->Nodes());
    View->Nodes()->Clear();
    EXPECT_EQ(View->SelectedNode(), nullptr);
    View->RebuildTree();
    EXPECT_FLOAT_EQ(View->Height(), 10); // an empty tree
    View->SetNodes(&Copy);
    View->RebuildTree();
    EXPECT_EQ(View->VisibleNodes().size(), 5);
    // Rows follow depth-first order, A, A1, A1a, A2, B, so index 2 is the grandchild and its level
    // must come back as 2.
    EXPECT_EQ(View->VisibleNodes()[2]->Text(), QStringLiteral("A1a"));
    EXPECT_EQ(View->VisibleNodes()[2]->Level(), 2);
}

TEST(AdvancedTreeViewStreamTest, TreeRoundTripsWithoutGeneratedChildren)
{
    RegisterAdvancedTreeViewClasses();
    TQuarvelAdvancedTreeView View(nullptr);
    View.SetName(QStringLiteral("Tree1"));
    TQuarvelTreeNode* Root = View.Nodes()->Add();
    Root->SetText(QStringLiteral("root"));
    Root->BadgeSettings()->SetText(QStringLiteral("5"));
    Root->BadgeSettings()->SetPosition(TBadgePosition::bpCenter);
    TQuarvelTreeNode* Child = Root->AddChild();
    Child->SetText(QStringLiteral("child"));
    Child->SetExpanded(false);
    Child->AddChild()->SetPillText(QStringLiteral("p"));
    // The negative value is clamped to 0, which is also the default spacing, so the property must
    // be absent from the text below.
    View.SetNodeSpacing(-3); // stored as 0
    View.SetIndentWidth(24);
    View.RebuildTree();
    // The generated label has to exist before writing, otherwise finding no label class in the
    // text would prove nothing.
    ASSERT_NE(Root->NodeLabel(), nullptr);

    const QString Text = fw::WriteComponentText(&View);
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelAdvancedHTMLLabel")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelBadge")));
    EXPECT_FALSE(Text.contains(QStringLiteral("NodeSpacing")));
    // Colours without a stream default are always written.
    EXPECT_TRUE(Text.contains(QStringLiteral("NodeHoverColor")));
    EXPECT_TRUE(Text.contains(QStringLiteral("ConnectorColor")));

    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelAdvancedTreeView*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_FLOAT_EQ(Copy->IndentWidth(), 24);
    ASSERT_EQ(Copy->Nodes()->Count(), 1);
    TQuarvelTreeNode* R = Copy->Nodes()->GetItem(0);
    EXPECT_EQ(R->BadgeSettings()->Text(), QStringLiteral("5"));
    EXPECT_EQ(R->BadgeSettings()->Position(), TBadgePosition::bpCenter);
    ASSERT_EQ(R->ChildCount(), 1);
    EXPECT_FALSE(R->GetChild(0)->Expanded());
    ASSERT_EQ(R->GetChild(0)->ChildCount(), 1);
    EXPECT_EQ(R->GetChild(0)->GetChild(0)->PillText(), QStringLiteral("p"));
    // A nested node that was read back must find the new view, not the one it was written from.
    EXPECT_EQ(R->GetChild(0)->TreeView(), Copy);
}
