// The tree view control: construction, settings, theming, the tree-wide operations and the
// bookkeeping that keeps the selection and hover node pointing at live nodes.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/Reflection.h"

#include <QPointer>

#include <cmath>

namespace Quarvel {

namespace {

// Holds the view's settings and keeps its references to nodes valid. A setter stores its value and
// then asks either for a plain repaint or, when the layout depends on the value, for a rebuild,
// which is only flagged here and carried out later through RebuildIfFlagged. Changes to the nodes
// arrive through RowsChanged and NodeLeaving, which empty the row list so that nothing reads
// outdated rows. Scheme and style controller values end up in the same fields as the setters'
// values, so the last writer wins. FRebuilding keeps a running rebuild from being disturbed or
// started again.
constexpr fw::TAlphaColor TreeViewDefaultConnectorColor = 0xFFC0C0C0;

// The default scheme gives 0, which ApplySchemeColors and the expander painting take as a request
// for their fallback colours.
fw::TAlphaColor TreeViewSchemeColor(TQuarvelTreeNodeColorScheme Scheme)
{
    using S = TQuarvelTreeNodeColorScheme;
    switch (Scheme) {
    case S::tcsPrimary:
        return 0xFF0D6EFD;
    case S::tcsSecondary:
        return 0xFF6C757D;
    case S::tcsSuccess:
        return 0xFF198754;
    case S::tcsDanger:
        return 0xFFDC3545;
    case S::tcsWarning:
        return 0xFFFFC107;
    case S::tcsInfo:
        return 0xFF0DCAF0;
    case S::tcsLight:
        return 0xFFF8F9FA;
    case S::tcsDark:
        return 0xFF212529;
    case S::tcsDefault:
        break;
    }
    return 0;
}

// Depth-first over the whole tree, collapsed branches included, parent before children.
template <class F> void ForEachTreeNode(TQuarvelTreeNodeCollection* Roots, F&& Visit)
{
    struct TEntry {
        TQuarvelTreeNode* Node;
        int32_t Depth;
    };
    // The explicit stack keeps a deeply nested tree from using up the call stack.
    std::vector<TEntry> Stack;
    // Pushed last to first, so that the first root is popped first. With roots A and B, the
    // children of A land above B, and the whole of A's subtree is visited before B.
    for (int32_t I = Roots->Count() - 1; I >= 0; --I)
        Stack.push_back({ Roots->GetItem(I), 0 });
    while (!Stack.empty()) {
        const TEntry E = Stack.back();
        Stack.pop_back();
        // A visitor that returns true ends the walk. The children are read after the visit, so the
        // visitor must leave the node alive.
        if (Visit(E.Node, E.Depth))
            return;
        TQuarvelTreeNodeCollection* Children = E.Node->Children();
        for (int32_t I = Children->Count() - 1; I >= 0; --I)
            Stack.push_back({ Children->GetItem(I), E.Depth + 1 });
    }
}

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelAdvancedTreeView::TQuarvelAdvancedTreeView(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
    , FNodes(std::make_unique<TQuarvelTreeNodeCollection>(this))
{
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedTreeView::CSSChanged));
    SetWidth(200);
    SetHeight(300);
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetKind(fw::TBrushKind::Solid);
    Stroke()->SetColor(0xFFD3D3D3);
    SetClipChildren(true);
    SetHitTest(true);
}

TQuarvelAdvancedTreeView::~TQuarvelAdvancedTreeView()
{
    FRebuilding = true; // nothing below may start a rebuild or touch the rows again
    FreeGeneratedControls();
    FVisibleNodes.clear();
    FLaidOutNodes.clear();
    FSelectedNode = nullptr;
    FHoverNode = nullptr;
    // Resetting a unique_ptr clears the pointer before it deletes the object, so IsDestroying is
    // already true while the nodes are freed, and their calls to NodeLeaving or RowsChanged return
    // at once.
    FNodes.reset();
}

bool TQuarvelAdvancedTreeView::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

// The missing collection counts as well as the framework's state, because nodes may still call
// back while FNodes is being torn down.
bool TQuarvelAdvancedTreeView::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying) || !FNodes;
}

void TQuarvelAdvancedTreeView::Loaded()
{
    fw::TRectangle::Loaded();
    FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::GetChildren(const TGetChildProc&, fw::TComponent*)
{
    // The labels and badges are rebuilt from the nodes; none of them belongs in a stream.
}

void TQuarvelAdvancedTreeView::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (FStyleController.Removed(AComponent, Operation) || Operation != fw::TOperation::opRemove)
        return;
    // FImageList is a plain pointer, so it has to be cleared here or it would outlive the list.
    if (AComponent == FImageList)
        FImageList = nullptr; // the labels built with it are rebuilt on the next change anyway
}

void TQuarvelAdvancedTreeView::Resize()
{
    fw::TRectangle::Resize();
    // A rebuild sets the view's own height; without this test that resize would flag the next
    // rebuild, and so on.
    if (!FRebuilding)
        FNeedsRebuild = true;
}

// ---------------------------------------------------------------- rebuild flag and rows

void TQuarvelAdvancedTreeView::FlagRebuild()
{
    FNeedsRebuild = true;
}

void TQuarvelAdvancedTreeView::FlagRebuildAndRepaint()
{
    FNeedsRebuild = true;
    Repaint();
}

void TQuarvelAdvancedTreeView::RebuildIfFlagged()
{
    if (FNeedsRebuild && !FRebuilding)
        RebuildTree();
}

void TQuarvelAdvancedTreeView::RowsChanged()
{
    if (IsDestroying())
        return;
    // A running rebuild is filling this list, so it is left alone then; the flag below still asks
    // for another pass.
    if (!FRebuilding)
        FVisibleNodes.clear();
    FNeedsRebuild = true;
}

void TQuarvelAdvancedTreeView::NodeLeaving(TQuarvelTreeNode* ANode)
{
    if (IsDestroying())
        return;
    // The list of laid out nodes may now hold a node about to be freed, so the next rebuild must
    // not walk it.
    FLaidOutStale = true;
    if (!FRebuilding)
        FVisibleNodes.clear();
    FNeedsRebuild = true;
    // Addresses are reused, so a later lookup could not tell a freed node from a new one: the
    // references go now, while the path from them up to ANode can still be walked.
    const auto Under = [ANode](TQuarvelTreeNode* N) {
        // The walk goes from the reference up through its parents: with C selected under B under
        // A, removing A clears the selection too. A reference that is null gives false.
        for (; N; N = N->ParentNode())
            if (N == ANode)
                return true;
        return false;
    };
    if (Under(FSelectedNode))
        FSelectedNode = nullptr;
    if (Under(FClickNode))
        FClickNode = nullptr;
    if (Under(FHoverNode)) {
        FHoverNode = nullptr;
        // The cursor belongs to the hover state, so both are reset together.
        SetCursor(fw::crDefault);
    }
}

void TQuarvelAdvancedTreeView::InvalidateTree()
{
    // During a rebuild the call is dropped completely: no flag is set and the selection stays.
    if (FRebuilding)
        return;
    FVisibleNodes.clear();
    FSelectedNode = nullptr;
    FHoverNode = nullptr;
    FlagRebuildAndRepaint();
}

// ---------------------------------------------------------------- tree-wide operations

void TQuarvelAdvancedTreeView::ExpandAll()
{
    ForEachTreeNode(FNodes.get(), [](TQuarvelTreeNode* N, int32_t) {
        // The field is written directly, so a single rebuild request after the walk serves the
        // whole tree.
        N->FExpanded = true;
        return false;
    });
    FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::CollapseAll()
{
    ForEachTreeNode(FNodes.get(), [](TQuarvelTreeNode* N, int32_t) {
        N->FExpanded = false;
        return false;
    });
    FlagRebuildAndRepaint();
}

// Sets every node, so earlier states are lost. Level 2 opens depths 0 and 1, which shows rows down
// to depth 2, and closes everything deeper; level 0 closes all nodes.
void TQuarvelAdvancedTreeView::ExpandToLevel(int32_t ALevel)
{
    ForEachTreeNode(FNodes.get(), [ALevel](TQuarvelTreeNode* N, int32_t Depth) {
        N->FExpanded = Depth < ALevel;
        return false;
    });
    FlagRebuildAndRepaint();
}

// Unlike ExpandToLevel this only closes nodes: with level 2, depths 0 and 1 keep the state they
// had.
void TQuarvelAdvancedTreeView::CollapseToLevel(int32_t ALevel)
{
    ForEachTreeNode(FNodes.get(), [ALevel](TQuarvelTreeNode* N, int32_t Depth) {
        if (Depth >= ALevel)
            N->FExpanded = false;
        return false;
    });
    FlagRebuildAndRepaint();
}

// Tags need not be unique; the first match in depth-first order wins, also inside collapsed
// branches. Since Tag starts at 0, a search for 0 finds the first node that was never tagged. The
// result is null when nothing matches.
TQuarvelTreeNode* TQuarvelAdvancedTreeView::FindNodeByTag(int32_t ATag) const
{
    TQuarvelTreeNode* Found = nullptr;
    ForEachTreeNode(FNodes.get(), [&](TQuarvelTreeNode* N, int32_t) {
        if (N->Tag() != ATag)
            return false;
        Found = N;
        return true;
    });
    return Found;
}

void TQuarvelAdvancedTreeView::SelectNode(TQuarvelTreeNode* Node)
{
    if (Node == FSelectedNode)
        return;
    // Set before the event, so a handler that reads SelectedNode sees the new node. Passing null
    // clears the selection and still fires the event, with a null node.
    FSelectedNode = Node;
    // The handler may delete the view; the guard then turns null and the repaint is skipped.
    QPointer<TQuarvelAdvancedTreeView> Guard(this);
    if (FOnNodeClick)
        FOnNodeClick(this, Node);
    if (Guard)
        Repaint();
}

// ---------------------------------------------------------------- settings

void TQuarvelAdvancedTreeView::SetFloatRebuild(float& Field, float Value)
{
    // Not-a-number never equals anything, so it counts as a change.
    if (Field == Value)
        return;
    Field = Value;
    FlagRebuildAndRepaint();
}

// For values that only painting reads, such as the corner radius, where the row rectangles stay
// valid.
void TQuarvelAdvancedTreeView::SetFloatRepaint(float& Field, float Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Repaint();
}

void TQuarvelAdvancedTreeView::SetColorRepaint(fw::TAlphaColor& Field, fw::TAlphaColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Repaint();
}

void TQuarvelAdvancedTreeView::CSSChanged(fw::TObject*)
{
    if (!IsDestroying())
        FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::SetNodes(TQuarvelTreeNodeCollection* Value)
{
    FNodes->Assign(Value);
    InvalidateTree();
}

void TQuarvelAdvancedTreeView::SetIndentWidth(float Value)
{
    SetFloatRebuild(FIndentWidth, Value);
}

void TQuarvelAdvancedTreeView::SetNodeHeight(float Value)
{
    SetFloatRebuild(FNodeHeight, Value);
}

void TQuarvelAdvancedTreeView::SetExpanderSize(float Value)
{
    SetFloatRebuild(FExpanderSize, Value);
}

void TQuarvelAdvancedTreeView::SetNodeSpacing(float Value)
{
    // With 0 as the first argument, std::max turns negative values and not-a-number alike into 0,
    // because a comparison with not-a-number is false.
    SetFloatRebuild(FNodeSpacing, std::max(0.0f, Value));
}

void TQuarvelAdvancedTreeView::SetNodeCornerRadius(float Value)
{
    SetFloatRepaint(FNodeCornerRadius, std::max(0.0f, Value));
}

void TQuarvelAdvancedTreeView::SetIndentNodeBackground(bool Value)
{
    if (FIndentNodeBackground == Value)
        return;
    FIndentNodeBackground = Value;
    // PaintRows works out the indent of the background itself, so no new layout is needed.
    Repaint();
}

void TQuarvelAdvancedTreeView::SetNodeFillColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FNodeFillColor, Value);
}

void TQuarvelAdvancedTreeView::SetNodeHoverColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FNodeHoverColor, Value);
}

void TQuarvelAdvancedTreeView::SetSelectedNodeColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FSelectedNodeColor, Value);
}

void TQuarvelAdvancedTreeView::SetNodeBorderColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FNodeBorderColor, Value);
}

void TQuarvelAdvancedTreeView::SetAlternatingRowColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FAlternatingRowColor, Value);
}

void TQuarvelAdvancedTreeView::SetShowConnectors(bool Value)
{
    if (FShowConnectors == Value)
        return;
    FShowConnectors = Value;
    Repaint();
}

void TQuarvelAdvancedTreeView::SetConnectorColor(fw::TAlphaColor Value)
{
    SetColorRepaint(FConnectorColor, Value);
}

void TQuarvelAdvancedTreeView::SetConnectorThickness(float Value)
{
    SetFloatRepaint(FConnectorThickness, Value);
}

void TQuarvelAdvancedTreeView::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::SetImageList(fw::TImageList* Value)
{
    if (FImageList == Value)
        return;
    // The new value reaches the field through this call. The notification it sets up is what lets
    // Notification clear the pointer when the list is freed.
    fw::ReplaceFreeNotification(this, FImageList, Value);
    FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    FlagRebuildAndRepaint();
}

void TQuarvelAdvancedTreeView::SetNodeColorScheme(TQuarvelTreeNodeColorScheme Value)
{
    if (FNodeColorScheme == Value)
        return;
    FNodeColorScheme = Value;
    ApplySchemeColors();
    StyleControllerChanged(FStyleController); // a controller value wins over the scheme
    // ApplySchemeColors writes the fields without a repaint, so one is needed here even when no
    // controller is set.
    Repaint();
}

// Overwrites a connector colour set earlier by hand. The primary scheme puts 0xFF0D6EFD in both
// fields; the default scheme leaves the expander at 0 and the connector at 0xFFC0C0C0.
void TQuarvelAdvancedTreeView::ApplySchemeColors()
{
    const fw::TAlphaColor Color = TreeViewSchemeColor(FNodeColorScheme);
    FExpanderColor = Color;
    FConnectorColor = Color ? Color : TreeViewDefaultConnectorColor;
}

// ---------------------------------------------------------------- style controller

void TQuarvelAdvancedTreeView::SetStyleController(TQuarvelStyleController* Value)
{
    // Setting null only drops the link: the colours and sizes the controller applied before stay
    // in place.
    if (FStyleController.Set(Value) && Value)
        StyleControllerChanged(Value);
}

void TQuarvelAdvancedTreeView::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying() || !FStyleController)
        return;
    const TQuarvelAdvancedTreeViewStyles* S = FStyleController->AdvancedTreeViewStyles();
    if (!S)
        return;
    // A colour of 0 means the controller has no opinion, so a controller cannot reset a colour to
    // 0. The setters ignore equal values, so only real changes cause a repaint or rebuild.
    if (S->NodeFillColor() != 0)
        SetNodeFillColor(S->NodeFillColor());
    if (S->NodeHoverColor() != 0)
        SetNodeHoverColor(S->NodeHoverColor());
    if (S->SelectedNodeColor() != 0)
        SetSelectedNodeColor(S->SelectedNodeColor());
    if (S->NodeBorderColor() != 0)
        SetNodeBorderColor(S->NodeBorderColor());
    if (S->AlternatingRowColor() != 0)
        SetAlternatingRowColor(S->AlternatingRowColor());
    if (S->ConnectorColor() != 0)
        SetConnectorColor(S->ConnectorColor());
    // For sizes a negative value means not set, because 0 is a valid size.
    if (S->ConnectorThickness() >= 0)
        SetConnectorThickness(S->ConnectorThickness());
    if (S->ShowConnectors() != TQuarvelStyleBoolean::sbNotSet)
        SetShowConnectors(S->ShowConnectors() == TQuarvelStyleBoolean::sbTrue);
    if (S->IndentWidth() >= 0)
        SetIndentWidth(S->IndentWidth());
    if (S->NodeHeight() >= 0)
        SetNodeHeight(S->NodeHeight());
    if (S->ExpanderSize() >= 0)
        SetExpanderSize(S->ExpanderSize());
}

void RegisterAdvancedTreeViewClasses()
{
    // A local static is initialised once, even with several threads, so repeated calls register
    // nothing again. The event types go first because the class has properties of those types.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelTreeNodeEvent>();
        fw::RegisterEventType<TQuarvelTreeNodeExpandEvent>();
        fw::RegisterClass<TQuarvelAdvancedTreeView>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedTreeView.cpp"
