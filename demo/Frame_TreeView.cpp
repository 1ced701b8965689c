/*
 * Fills a tree control from a flat table of sample nodes and changes it through the page's
 * buttons, switches and colour list. The constructor finds the parts, fills the colour list and
 * attaches the node events; Initialise then builds the tree. BuildSampleTree turns the table's
 * levels into parents and children, so the table's order matters. Most actions also write a line
 * to the shared info label, where each new text replaces the last.
 */
#include "demo/Frame_TreeView.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.AdvancedTreeView.h"
#include "framework/FormStreams.h"
#include "framework/Strings.h"

#include <array>

using namespace Quarvel;

namespace {

// One row of the sample tree. The members from Badge on have defaults, so a plain node needs only
// its level, tag and text.
struct TTreeViewSampleNode {
    int32_t Level; // 0: a root; a deeper node goes under the last node one level up
    int32_t Tag;
    const char* Text;
    // Null means no badge, and the colour and position are then ignored.
    const char* Badge = nullptr;
    fw::TAlphaColor BadgeColor = 0;
    TBadgePosition Position = TBadgePosition::bpTopRight;
    bool Collapsed = false;
};

constexpr auto TreeRightCenter = TBadgePosition::bpRightCenter;

// Depth first, as the tree shows them.
const std::array<TTreeViewSampleNode, 30> TreeViewSample { {
    { 0, 1, "<b><font color=\"#2266CC\">Animals</font></b>", "9", 0xFF28A745, TreeRightCenter },
    { 1, 10, "<b>Mammals</b>", "3", 0xFF17A2B8 },
    { 2, 11, "<font color=\"#555555\">Lion</font> - <i>Panthera leo</i>" },
    { 2, 12, "<font color=\"#555555\">Elephant</font> - <i>Loxodonta africana</i>" },
    { 2, 13, "<font color=\"#555555\">Dolphin</font> - <i>Tursiops truncatus</i>" },
    { 1, 20, "<b>Birds</b>", "2", 0xFFFFC107 },
    { 2, 21, "Eagle - <font color=\"#888888\"><i>Aquila chrysaetos</i></font>" },
    { 2, 22, "Penguin - <font color=\"#888888\"><i>Aptenodytes forsteri</i></font>" },
    { 1, 30, "<b>Reptiles</b>", "4", 0xFFDC3545, TBadgePosition::bpTopRight, true },
    { 2, 31, "Komodo Dragon" },
    { 2, 32, "Saltwater Crocodile" },
    { 0, 2, "<b><font color=\"#228844\">&#127807; Plants</font></b>", "!", 0xFFFFC107, TreeRightCenter },
    { 1, 40, "<b>Trees</b>" },
    { 2, 41,
        "<font size=\"16\">Oak</font><br><i>Quercus robur</i><br><font size=\"12\" color=\"#666666\">Height: "
        "20-40m</font>" },
    { 2, 42, "Redwood - <i>Sequoia sempervirens</i>" },
    { 1, 50, "<b>Flowers</b>" },
    { 2, 51, "<font color=\"#CC4488\">Rose</font> - <i>Rosa</i>" },
    { 2, 52, "<font color=\"#FFAA00\">Sunflower</font> - <i>Helianthus annuus</i>" },
    { 0, 3, "<b><font color=\"#884422\">&#128187; Technology</font></b>", "NEW", 0xFF007BFF },
    { 1, 60, "<b>Programming Languages</b>" },
    { 2, 61,
        "<font size=\"18\"><b>Language One</b></font><br><font size=\"14\" color=\"#CC0000\">Our favourite "
        "language!</font><br><font size=\"12\"><i>Made in Studio One</i></font>" },
    { 2, 62, "<font size=\"16\">Language Two</font><br><font size=\"12\">Versatile &amp; Popular</font>" },
    { 2, 63, "Language Three" },
    { 1, 70, "<b>Frameworks</b>", "2", 0xFF6C757D, TBadgePosition::bpLeftCenter },
    { 2, 71,
        "<font size=\"16\">Framework One</font><br><font size=\"12\" color=\"#228844\">Cross-platform UI "
        "framework</font>" },
    { 2, 72, "Framework Two" },
    { 1, 80, "<b>Databases</b>", nullptr, 0, TBadgePosition::bpTopRight, true },
    { 2, 81, "Database One" },
    { 2, 82, "Database Two" },
    { 2, 83, "Database Three" },
} };

// Indexed by the position in the colour list, so it must follow the order of the texts added in
// the constructor. The constructor also casts the tree's enum value to a list position, so the
// enum's own order has to agree with both.
constexpr std::array<TQuarvelTreeNodeColorScheme, 9> TreeViewSchemes { TQuarvelTreeNodeColorScheme::tcsDefault,
    TQuarvelTreeNodeColorScheme::tcsPrimary, TQuarvelTreeNodeColorScheme::tcsSecondary,
    TQuarvelTreeNodeColorScheme::tcsSuccess, TQuarvelTreeNodeColorScheme::tcsDanger,
    TQuarvelTreeNodeColorScheme::tcsWarning, TQuarvelTreeNodeColorScheme::tcsInfo,
    TQuarvelTreeNodeColorScheme::tcsLight, TQuarvelTreeNodeColorScheme::tcsDark };

void TreeViewSetBadge(TQuarvelTreeNode* Node, const TTreeViewSampleNode& Sample)
{
    if (!Sample.Badge)
        return;
    // Decoded as UTF-8, like the node texts, so the table may hold characters outside ASCII.
    Node->BadgeSettings()->SetText(QString::fromUtf8(Sample.Badge));
    Node->BadgeSettings()->SetBadgeColor(Sample.BadgeColor);
    Node->BadgeSettings()->SetPosition(Sample.Position);
}

} // namespace

TFR_TreeView::TFR_TreeView(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FTree = StoredPart<TQuarvelAdvancedTreeView>(this, "FTreeView");
    FInfo = StoredPart<TQuarvelLabel>(this, "LabelInfo");
    FScheme = StoredPart<TQuarvelComboBox>(this, "ComboColorScheme");
    // Filled here and not in Initialise, which runs on every visit and would add the nine texts
    // again.
    for (const char* Name : { "Default", "Primary (Blue)", "Secondary (Gray)", "Success (Green)", "Danger (Red)",
             "Warning (Yellow)", "Info (Cyan)", "Light", "Dark" })
        FScheme->Items()->Add(QLatin1String(Name));
    // The choice shows the scheme the stored form gives the tree.
    FScheme->SetItemIndex(int32_t(FTree->NodeColorScheme()));
    // These two handlers are private and not invokable like the page's other handlers, so they are
    // attached in code.
    FTree->SetOnNodeClick(TQuarvelTreeNodeEvent(this, &TFR_TreeView::FTreeViewNodeClick));
    FTree->SetOnNodeExpand(TQuarvelTreeNodeExpandEvent(this, &TFR_TreeView::FTreeViewNodeExpand));
}

void TFR_TreeView::Initialise()
{
    // Only the nodes are rebuilt; the colour scheme, the switches and the info text stay as the
    // user left them.
    BuildSampleTree();
}

void TFR_TreeView::BuildSampleTree()
{
    FTree->Nodes()->Clear();
    // Holds the newest node at each level, 0 to 2; a sample row with level 3 would need a larger
    // array. Clearing the tree first and starting with nulls means that no pointer to a removed
    // node is used.
    std::array<TQuarvelTreeNode*, 3> LastAtLevel {};
    // "Mammals" (level 1) goes under "Animals", and "Lion" (level 2) under "Mammals". "Birds" then
    // takes over the level 1 place, so "Eagle" goes under it. The first row must be a root, and a
    // row may be at most one level deeper than the row before it; otherwise its parent would be
    // null or belong to an earlier branch.
    for (const TTreeViewSampleNode& Sample : TreeViewSample) {
        TQuarvelTreeNode* Node
            = Sample.Level == 0 ? FTree->Nodes()->Add() : LastAtLevel[size_t(Sample.Level - 1)]->AddChild();
        Node->SetText(QString::fromUtf8(Sample.Text));
        Node->SetTag(Sample.Tag);
        TreeViewSetBadge(Node, Sample);
        // Runs before the node has children: "Reptiles" is collapsed first, and "Komodo Dragon" is
        // added to it afterwards. Other nodes keep the expansion state they are created with.
        if (Sample.Collapsed)
            Node->SetExpanded(false);
        LastAtLevel[size_t(Sample.Level)] = Node;
    }
}

void TFR_TreeView::FTreeViewNodeClick(fw::TObject* /*Sender*/, TQuarvelTreeNode* Node)
{
    // The numbers are turned into strings so that one arg call fills all three markers at once,
    // and a "%2" within the node's text is not taken for a marker. A null node leaves the label
    // unchanged.
    if (Node)
        FInfo->SetText(QStringLiteral("Selected: %1  (Tag: %2, Children: %3)")
                           .arg(Node->Text(), QString::number(Node->Tag()), QString::number(Node->ChildCount())));
}

void TFR_TreeView::FTreeViewNodeExpand(fw::TObject* /*Sender*/, TQuarvelTreeNode* Node, bool Expanded)
{
    // Expanded is the state reported with the event, and it chooses the first word of the message.
    if (Node)
        FInfo->SetText(QStringLiteral("%1: %2  (Tag: %3)")
                           .arg(Expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"), Node->Text(),
                               QString::number(Node->Tag())));
}

void TFR_TreeView::ButtonExpandAllClick(fw::TObject* /*Sender*/)
{
    // The label is set after the tree call, so this summary replaces any text that
    // FTreeViewNodeExpand writes during the call. The other expand and collapse buttons use the
    // same order.
    FTree->ExpandAll();
    FInfo->SetText(QStringLiteral("All nodes expanded."));
}

void TFR_TreeView::ButtonCollapseAllClick(fw::TObject* /*Sender*/)
{
    FTree->CollapseAll();
    FInfo->SetText(QStringLiteral("All nodes collapsed."));
}

void TFR_TreeView::ButtonExpandLevel1Click(fw::TObject* /*Sender*/)
{
    // This level counts from 1, unlike the sample table's: 1 shows the roots, which have level 0
    // in the table, and 2 also shows their children.
    FTree->ExpandToLevel(1);
    FInfo->SetText(QStringLiteral("Expanded to level 1 (root nodes visible, children collapsed)."));
}

void TFR_TreeView::ButtonExpandLevel2Click(fw::TObject* /*Sender*/)
{
    FTree->ExpandToLevel(2);
    FInfo->SetText(QStringLiteral("Expanded to level 2 (root + first children visible)."));
}

void TFR_TreeView::ButtonAddNodeClick(fw::TObject* /*Sender*/)
{
    // Raised before use, so the first added node is number 1, with tag 1001 and children tagged
    // 1101 and 1201. The sample's tags all lie below 100, and the three ranges stay apart for the
    // first hundred additions.
    const int32_t K = ++FAddCounter;
    TQuarvelTreeNode* Root = FTree->Nodes()->Add();
    Root->SetText(QStringLiteral("<b><font color=\"#996600\">&#128279; Dynamic Node %1</font></b>").arg(K));
    Root->SetTag(1000 + K);
    TQuarvelTreeNode* ChildA = Root->AddChild();
    ChildA->SetText(QStringLiteral("Child A of node <b>%1</b>").arg(K));
    ChildA->SetTag(1100 + K);
    TQuarvelTreeNode* ChildB = Root->AddChild();
    ChildB->SetText(QStringLiteral("Child B - <i>auto HTML</i> <font color=\"#CC0000\">red text</font>"));
    ChildB->SetTag(1200 + K);
    FInfo->SetText(QStringLiteral("Added Dynamic Node %1 with 2 children.").arg(K));
}

void TFR_TreeView::ButtonClearNodesClick(fw::TObject* /*Sender*/)
{
    // The counter is not reset, so after two additions and a clear the next node is number 3.
    FTree->Nodes()->Clear();
    FInfo->SetText(QStringLiteral("All nodes cleared."));
}

void TFR_TreeView::swConnectorsSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FTree->SetShowConnectors(IsOn);
    // Colour and thickness are set whichever way the switch goes, so connectors have this look
    // whenever they are shown through it.
    FTree->SetConnectorColor(0xFF999999);
    FTree->SetConnectorThickness(1);
}

void TFR_TreeView::swBordersSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    // Off is expressed as colour 0, whose alpha is zero, as the switch sets no separate border
    // flag.
    FTree->SetNodeBorderColor(IsOn ? 0xFFD3D3D3 : 0);
}

void TFR_TreeView::swAutoHeightSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FTree->SetAutoHeight(IsOn);
    FInfo->SetText(QStringLiteral("AutoHeight: ") + (IsOn ? QStringLiteral("True") : QStringLiteral("False")));
}

void TFR_TreeView::ComboColorSchemeChange(fw::TObject* /*Sender*/)
{
    const int32_t Index = FScheme->ItemIndex();
    // With no selection the index is negative, and the tree then keeps its present scheme.
    if (Index >= 0 && Index < int32_t(TreeViewSchemes.size()))
        FTree->SetNodeColorScheme(TreeViewSchemes[size_t(Index)]);
}

#include "moc_Frame_TreeView.cpp"
