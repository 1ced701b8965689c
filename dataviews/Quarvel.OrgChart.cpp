// The organisation chart's nodes, settings, style controller link and the rebuild that turns the
// shown nodes into laid-out labels.

#include "dataviews/Quarvel.OrgChart.h"

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/Reflection.h"
#include "framework/ScrollBox.h"
#include "framework/TextSettings.h"
#include "framework/Touch.h"

namespace Quarvel {

namespace {

// Keeps the node tree and the chart's settings, and turns the shown nodes into label controls.
// Changes to geometry or content mostly just set FNeedsRebuild; the next paint, zoom change or
// RebuildNow runs RebuildIfNeeded, which lays out first and then gives each shown node a label.
// The chart owns the top-level collection and the labels, a node owns its children, and a node's
// FLabel only borrows. A node finds its chart by climbing through the collections that hold it, so
// it must report its end while still in them.
constexpr int32_t OrgChartDisplayNameLength = 30;

// Visits every node, collapsed ones included, parents before children. The visitor must not add or
// remove nodes, since the loop goes by index. It is passed down as it is, not forwarded, so one
// callable with its captured state serves the whole walk. The cast holds because both kinds of
// collection are created with TOrgChartNode as item class.
template <class F> void ForEachOrgChartNode(fw::TCollection* Collection, F&& Visit)
{
    for (int32_t I = 0; I < Collection->Count(); ++I) {
        auto* Node = static_cast<TOrgChartNode*>(Collection->Items(I));
        Visit(Node);
        ForEachOrgChartNode(Node->Children(), Visit);
    }
}

} // namespace

// ---------------------------------------------------------------- node

TOrgChartNode::TOrgChartNode()
    : FChildren(new fw::TOwnedCollection(this, fw::TItemClass<TOrgChartNode>()))
{
}

TOrgChartNode::~TOrgChartNode()
{
    // The chart is found through the collections above, so it must hear before the node leaves
    // them; the children, freed next, still reach it through this node.
    if (TQuarvelOrgChart* Chart = OwningChart())
        Chart->NodeDestroying(this);
    // Emptied while still whole: a collection being destroyed no longer knows its owner.
    FChildren->Clear();
    // Already empty here, so no child is freed at this point.
    delete FChildren;
    FChildren = nullptr;
    LeaveCollection();
}

void TOrgChartNode::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TOrgChartNode*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    // Text, expansion and orientation go through their setters, so that a live label and the chart
    // follow. Tag and type affect neither and are copied plainly.
    SetHTMLText(Other->FHTMLText);
    SetExpanded(Other->FExpanded);
    FTag = Other->FTag;
    FNodeType = Other->FNodeType;
    SetChildOrientation(Other->FChildOrientation);
    // Copies the source's children into this node's own collection; neither node gives its
    // collection away.
    FChildren->Assign(Other->FChildren);
}

QString TOrgChartNode::GetDisplayName() const
{
    if (FHTMLText.isEmpty())
        return QStringLiteral("Node %1").arg(Index());
    // Cuts the raw markup to 30 characters, so tags count towards the length and may be cut
    // through.
    return QStringLiteral("Node: ") + FHTMLText.left(OrgChartDisplayNameLength);
}

// Only a top-level node sits in a TOrgChartNodes collection; for a deeper one the cast fails and
// the result is null.
TQuarvelOrgChart* TOrgChartNode::DirectChart() const
{
    auto* Top = dynamic_cast<TOrgChartNodes*>(Collection());
    return Top ? Top->Chart() : nullptr;
}

// A child collection is owned by its parent node, while the top-level one is owned by the chart,
// so a top-level node gets null.
TOrgChartNode* TOrgChartNode::ParentNode() const
{
    return Collection() ? dynamic_cast<TOrgChartNode*>(Collection()->Owner()) : nullptr;
}

// Climbs one parent at a time until it meets the top-level collection, so the cost grows with
// depth. Null for a node in no collection, or in a tree that is not part of a chart.
TQuarvelOrgChart* TOrgChartNode::OwningChart() const
{
    const TOrgChartNode* Node = this;
    while (Node->Collection()) {
        if (auto* Top = dynamic_cast<TOrgChartNodes*>(Node->Collection()))
            return Top->Chart();
        Node = Node->ParentNode();
        if (!Node)
            return nullptr;
    }
    return nullptr;
}

void TOrgChartNode::SetHTMLText(const QString& Value)
{
    if (FHTMLText == Value)
        return;
    FHTMLText = Value;
    // A box's size does not depend on its text, so the label is updated in place without a layout.
    // A node without a label gets its text when one is made for it.
    if (FLabel)
        FLabel->SetText(Value);
}

// Copies the contents and does not take over Value, which stays with the caller. Assigning the
// node's own collection to itself is skipped.
void TOrgChartNode::SetChildren(fw::TOwnedCollection* Value)
{
    if (Value && Value != FChildren)
        FChildren->Assign(Value);
}

void TOrgChartNode::SetExpanded(bool Value)
{
    if (FExpanded == Value)
        return;
    FExpanded = Value;
    // A deeper node cannot reach its chart cheaply; its change waits for the next rebuild.
    if (TQuarvelOrgChart* Chart = DirectChart())
        Chart->MarkForRebuild();
}

void TOrgChartNode::SetChildOrientation(TChildOrientation Value)
{
    if (FChildOrientation == Value)
        return;
    FChildOrientation = Value;
    // Reaches the chart only from a top-level node, as in SetExpanded; a deeper change shows at
    // the next rebuild.
    if (TQuarvelOrgChart* Chart = DirectChart())
        Chart->MarkForRebuild();
}

TOrgChartNode* TOrgChartNode::AddChild()
{
    return static_cast<TOrgChartNode*>(FChildren->Add());
}

TOrgChartNode* TOrgChartNode::GetChild(int32_t Index) const
{
    return static_cast<TOrgChartNode*>(FChildren->Items(Index));
}

int32_t TOrgChartNode::GetChildCount() const
{
    return FChildren->Count();
}

// ---------------------------------------------------------------- top-level collection

TOrgChartNodes::TOrgChartNodes(TQuarvelOrgChart* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TOrgChartNode>())
    , FOwner(AOwner)
{
}

TOrgChartNode* TOrgChartNodes::Add()
{
    return static_cast<TOrgChartNode*>(fw::TCollection::Add());
}

TOrgChartNode* TOrgChartNodes::GetItem(int32_t Index) const
{
    return static_cast<TOrgChartNode*>(Items(Index));
}

void TOrgChartNodes::SetItem(int32_t Index, TOrgChartNode* Value)
{
    SetItems(Index, Value);
}

void TOrgChartNodes::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    // Only marks, so any number of changes in a row is paid for with one rebuild.
    if (FOwner)
        FOwner->MarkForRebuild();
}

// ---------------------------------------------------------------- chart

TQuarvelOrgChart::TQuarvelOrgChart(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    FNodes = new TOrgChartNodes(this);
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelOrgChart::HandleCSSChange));
    SetSize(fw::TSizeF(800, 600));
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetKind(fw::TBrushKind::Solid);
    Stroke()->SetColor(0xFF808080);
    // Adds zoom to the gestures already set and keeps those, so that pinches arrive in CMGesture.
    fw::SetInteractiveGestures(this, fw::InteractiveGestures(this) | fw::TInteractiveGesture::Zoom);
    FNeedsRebuild = true;
}

TQuarvelOrgChart::~TQuarvelOrgChart()
{
    FHoverNode = FHoverConnector = FPressedNode = FPressedConnector = nullptr;
    // Has to run while FNodes is still set, because it also clears each node's pointer to its
    // label.
    FreeNodeLabels();
    FFoundNodes.clear();
    // Nodes freed with the chart need not tell it: nothing of it is read again.
    TOrgChartNodes* Nodes = FNodes;
    // Set to null before the delete, since NodeDestroying returns at once when it finds no
    // collection.
    FNodes = nullptr;
    delete Nodes;
}

bool TQuarvelOrgChart::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelOrgChart::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// Copies the nodes into the chart's own collection; Value stays with the caller.
void TQuarvelOrgChart::SetNodes(TOrgChartNodes* Value)
{
    if (Value && Value != FNodes)
        FNodes->Assign(Value);
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetOrientation(TOrgChartOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetNodeWidth(float Value)
{
    if (FNodeWidth == Value)
        return;
    // The box size feeds the layout, so a repaint alone would not do.
    FNodeWidth = Value;
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetNodeHeight(float Value)
{
    if (FNodeHeight == Value)
        return;
    FNodeHeight = Value;
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetHorizontalSpacing(float Value)
{
    if (FHorizontalSpacing == Value)
        return;
    FHorizontalSpacing = Value;
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetVerticalSpacing(float Value)
{
    if (FVerticalSpacing == Value)
        return;
    FVerticalSpacing = Value;
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetConnectorColor(fw::TAlphaColor Value)
{
    if (FConnectorColor == Value)
        return;
    FConnectorColor = Value;
    // Connectors read the colour as they are painted, so no layout is needed.
    Repaint();
}

void TQuarvelOrgChart::SetConnectorThickness(float Value)
{
    if (FConnectorThickness == Value)
        return;
    FConnectorThickness = Value;
    Repaint();
}

void TQuarvelOrgChart::SetImageList(fw::TImageList* Value)
{
    if (FImageList == Value)
        return;
    // Moves the free notification from the old list to the new one, so Notification hears when the
    // current list is freed.
    fw::ReplaceFreeNotification(this, FImageList, Value);
    // Labels receive the list in CreateNodeLabel, so they must be gone through again.
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::SetShowConnectorButtons(bool Value)
{
    if (FShowConnectorButtons == Value)
        return;
    FShowConnectorButtons = Value;
    // The layout sets the button rectangles whether they are shown or not, so a repaint is enough.
    Repaint();
}

void TQuarvelOrgChart::SetConnectorButtonSize(float Value)
{
    if (FConnectorButtonSize == Value)
        return;
    FConnectorButtonSize = Value;
    // Painting and hit testing both build the button from its centre and the current size, so the
    // old layout still serves.
    Repaint();
}

void TQuarvelOrgChart::HandleCSSChange(fw::TObject*)
{
    Repaint();
}

void TQuarvelOrgChart::SetStyleController(TQuarvelStyleController* Value)
{
    // Taking the controller away leaves the settings it had applied as they are.
    if (FStyleController.Set(Value) && Value)
        StyleControllerChanged(Value);
}

void TQuarvelOrgChart::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying() || !FStyleController)
        return;
    // Values go through the normal setters, which skip equal ones, so a controller change that
    // leaves the chart's values alone causes no rebuild. A colour of 0 counts as not set, unlike a
    // size of 0.
    const TQuarvelOrgChartStyles* Styles = FStyleController->OrgChartStyles();
    if (!Styles)
        return;
    // A size of 0 counts as set: the group marks "not set" with a negative value.
    if (Styles->ConnectorColor() != 0)
        SetConnectorColor(Styles->ConnectorColor());
    if (Styles->ConnectorThickness() >= 0)
        SetConnectorThickness(Styles->ConnectorThickness());
    if (Styles->ConnectorButtonSize() >= 0)
        SetConnectorButtonSize(Styles->ConnectorButtonSize());
    if (Styles->NodeWidth() >= 0)
        SetNodeWidth(Styles->NodeWidth());
    if (Styles->NodeHeight() >= 0)
        SetNodeHeight(Styles->NodeHeight());
    if (Styles->HorizontalSpacing() >= 0)
        SetHorizontalSpacing(Styles->HorizontalSpacing());
    if (Styles->VerticalSpacing() >= 0)
        SetVerticalSpacing(Styles->VerticalSpacing());
}

void TQuarvelOrgChart::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (FStyleController.Removed(AComponent, Operation) || Operation != fw::TOperation::opRemove)
        return;
    if (AComponent == FImageList)
        SetImageList(nullptr);
}

void TQuarvelOrgChart::Resize()
{
    fw::TRectangle::Resize();
    // The layout centres the boxes in the chart's width, so a new size needs a new layout.
    MarkForRebuild();
}

// ---------------------------------------------------------------- rebuild

void TQuarvelOrgChart::Refresh()
{
    // Leaves the rebuild to the next paint, whereas RebuildNow has the new rectangles ready when
    // it returns.
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::RebuildNow()
{
    MarkForRebuild();
    RebuildIfNeeded();
    RealignScrollBoxParent();
    Repaint();
}

void TQuarvelOrgChart::ExpandAll()
{
    ForEachOrgChartNode(FNodes, [](TOrgChartNode* Node) { Node->SetExpanded(true); });
    // Needed in addition to the setters, since nodes below the top level do not mark the chart.
    MarkForRebuild();
    Repaint();
}

void TQuarvelOrgChart::CollapseAll()
{
    // Collapses every level, so opening a node afterwards shows just its direct children.
    ForEachOrgChartNode(FNodes, [](TOrgChartNode* Node) { Node->SetExpanded(false); });
    MarkForRebuild();
    Repaint();
}

TOrgChartNode* TQuarvelOrgChart::FindNodeByTag(int32_t ATag) const
{
    TOrgChartNode* Found = nullptr;
    ForEachOrgChartNode(FNodes, [&](TOrgChartNode* Node) {
        // The walk cannot be stopped early, so the test on Found keeps the first match when
        // several nodes share a tag.
        if (!Found && Node->Tag() == ATag)
            Found = Node;
    });
    return Found;
}

void TQuarvelOrgChart::RealignScrollBoxParent()
{
    // A control added to a scroll box sits in the box's content control.
    fw::TFmxObject* P = Parent();
    // Steps over that one level only, so the chart realigns a box it sits in directly and not one
    // further up.
    if (qobject_cast<fw::TScrollContent*>(P))
        P = P->Parent();
    if (auto* Box = qobject_cast<fw::TCustomScrollBox*>(P))
        Box->RealignContent();
}

void TQuarvelOrgChart::RebuildIfNeeded()
{
    if (!FNeedsRebuild)
        return;
    // The labels of the last rebuild are handed out again in order and only the surplus is
    // freed: a label costs far more to make than to move, and a zoom step rebuilds every one.
    FSpareLabels = std::exchange(FAllLabels, {});
    FSpareNext = 0;
    // Cleared for hidden nodes too: a node collapsed since the last rebuild would otherwise keep
    // pointing at a label now given to another node or freed.
    ForEachOrgChartNode(FNodes, [](TOrgChartNode* Node) { Node->FLabel = nullptr; });
    // Must come before the labels, which take their place and size from the node rectangles.
    LayoutNodes();
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        CreateNodeLabels(FNodes->GetItem(I));
    // With ten labels from last time and seven nodes shown now, seven are reused and the last
    // three are freed.
    const QList<TQuarvelAdvancedHTMLLabel*> Surplus = FSpareLabels.mid(FSpareNext);
    FSpareLabels.clear();
    for (TQuarvelAdvancedHTMLLabel* Label : Surplus)
        Label->Free();
    // Last: sizing the chart to its content above marks it again through Resize.
    FNeedsRebuild = false;
}

void TQuarvelOrgChart::FreeNodeLabels()
{
    // The list is emptied before the labels are freed, so it never holds a dead pointer.
    const QList<TQuarvelAdvancedHTMLLabel*> Labels = std::exchange(FAllLabels, {});
    for (TQuarvelAdvancedHTMLLabel* Label : Labels)
        Label->Free();
    if (FNodes)
        ForEachOrgChartNode(FNodes, [](TOrgChartNode* Node) { Node->FLabel = nullptr; });
}

void TQuarvelOrgChart::CreateNodeLabels(TOrgChartNode* Node)
{
    CreateNodeLabel(Node);
    // Nodes under a collapsed one get no label, and their FLabel stays null.
    if (!Node->Expanded())
        return;
    for (int32_t I = 0; I < Node->GetChildCount(); ++I)
        CreateNodeLabels(Node->GetChild(I));
}

TQuarvelAdvancedHTMLLabel* TQuarvelOrgChart::NewNodeLabel()
{
    // A reused label keeps its parent and fixed settings. Whatever differs between nodes must
    // therefore be set in CreateNodeLabel, or it would carry over from the label's last node.
    if (FSpareNext < FSpareLabels.size())
        return FSpareLabels[FSpareNext++];
    // Held by the chart as a child and in FAllLabels, which free it, but owned by no component:
    // an owner tells every component it owns of each insertion and removal, which would make a
    // rebuild of n labels cost n squared notifications.
    auto* Label = new TQuarvelAdvancedHTMLLabel(nullptr);
    Label->SetStored(false);
    // The chart takes node hover, presses and clicks itself; a label hit-testing over NodeRect
    // would swallow them.
    Label->SetHitTest(false);
    // On the label this is a switch that turns markup on; the text itself is given later through
    // SetText.
    Label->SetHTMLText(true);
    Label->SetAutoWrap(true);
    Label->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    Label->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    Label->SetParent(this);
    return Label;
}

void TQuarvelOrgChart::CreateNodeLabel(TOrgChartNode* Node)
{
    TQuarvelAdvancedHTMLLabel* Label = NewNodeLabel();
    const fw::TRectF& R = Node->NodeRect();
    Label->Position()->SetPoint(R.TopLeft());
    // The label gets its unzoomed size and is then scaled, so its text wraps alike at every zoom:
    // a box 150 wide at zoom 1.5 holds a label 100 wide scaled by 1.5.
    Label->SetSize(fw::TSizeF(R.Width() / FZoomScale, R.Height() / FZoomScale));
    Label->Scale()->SetPoint(fw::TPointF(FZoomScale, FZoomScale));
    Label->SetText(Node->HTMLText());
    // The index counts among siblings only, so labels under different parents can carry the same
    // tag.
    Label->SetTag(Node->Index());
    Label->SetImageList(FImageList);
    Node->FLabel = Label;
    // Recorded here so that the next rebuild can reuse the label and FreeNodeLabels can free it.
    FAllLabels.append(Label);
}

void RegisterOrgChartClasses()
{
    // A static local is initialised once, even with several threads, so repeated calls register
    // nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TNodeClickEvent>();
        fw::RegisterEventType<TNodeExpandEvent>();
        fw::RegisterClass<TQuarvelOrgChart>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.OrgChart.cpp"
