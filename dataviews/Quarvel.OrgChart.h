#pragma once
// The organisation chart: a forest of nodes, each a box of rich text placed centred over its
// subtree and joined to its parent by connector lines, with a round button under every node that
// has children to collapse or expand it. The chart zooms (also by pinching), finds nodes by their
// text and scrolls a surrounding scroll box to them. It sizes itself to its content, so it is
// meant to sit inside a scroll box. Labels are rebuilt before the next paint after any change of
// the top-level nodes, the layout settings, the zoom or the size.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Collections.h"
#include "framework/Controls.h"
#include "framework/Event.h"
#include "framework/Shapes.h"
#include "framework/Types.h"

#include <QList>
#include <QString>

namespace fw {
class TImageList;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedHTMLLabel;
class TQuarvelStyleController;
class TQuarvelOrgChart;
class TOrgChartNode;

inline namespace OrgChartEnums {
Q_NAMESPACE

enum class TOrgChartOrientation : uint8_t { ocoTopDown, ocoBottomUp, ocoLeftRight, ocoRightLeft };
Q_ENUM_NS(TOrgChartOrientation)

/// How a node's children are placed: side by side below it, or in a column under it.
enum class TChildOrientation : uint8_t { coHorizontal, coVertical };
Q_ENUM_NS(TChildOrientation)

} // namespace OrgChartEnums

using TNodeClickEvent = fw::TEvent<void(fw::TObject* Sender, TOrgChartNode* Node)>;
using TNodeExpandEvent = fw::TEvent<void(fw::TObject* Sender, TOrgChartNode* Node, bool Expanded)>;

class TOrgChartNode : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString HTMLText READ HTMLText WRITE SetHTMLText)
    Q_PROPERTY(fw::TOwnedCollection* Children READ Children WRITE SetChildren)
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)
    Q_CLASSINFO("default:Expanded", "true")
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
    Q_PROPERTY(int NodeType READ NodeType WRITE SetNodeType)
    Q_CLASSINFO("default:NodeType", "0")
    Q_PROPERTY(
        Quarvel::OrgChartEnums::TChildOrientation ChildOrientation READ ChildOrientation WRITE SetChildOrientation)
    Q_CLASSINFO("default:ChildOrientation", "coHorizontal")
public:
    Q_INVOKABLE TOrgChartNode();
    /// Drops every reference the chart holds to this node or its descendants, then frees them.
    ~TOrgChartNode() override;

    void Assign(fw::TPersistent* Source) override;

    /// The node's content, markup for its label. A change reaches a shown label at once.
    const QString& HTMLText() const { return FHTMLText; }
    void SetHTMLText(const QString& Value);
    /// The child nodes, owned; the setter copies.
    fw::TOwnedCollection* Children() const { return FChildren; }
    void SetChildren(fw::TOwnedCollection* Value);
    /// Children shown. By default true. Only a top-level node reaches its chart on a change.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    /// Free for the user; FindNodeByTag searches it. By default 0.
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    /// Free for the user. By default 0.
    int32_t NodeType() const { return FNodeType; }
    void SetNodeType(int32_t Value) { FNodeType = Value; }
    /// By default coHorizontal. Only a top-level node reaches its chart on a change.
    TChildOrientation ChildOrientation() const { return FChildOrientation; }
    void SetChildOrientation(TChildOrientation Value);

    TOrgChartNode* AddChild();
    TOrgChartNode* GetChild(int32_t Index) const;
    int32_t GetChildCount() const;
    int32_t ChildCount() const { return GetChildCount(); }

    /// The label of the last rebuild; nullptr while the node is not shown.
    TQuarvelAdvancedHTMLLabel* NodeLabel() const { return FLabel; }
    /// The node's box from the last layout that placed it, in chart coordinates, zoom included.
    const fw::TRectF& NodeRect() const { return FNodeRect; }
    void SetNodeRect(const fw::TRectF& Value) { FNodeRect = Value; }
    /// The square of the expand button, for nodes with children.
    const fw::TRectF& ConnectorRect() const { return FConnectorRect; }
    void SetConnectorRect(const fw::TRectF& Value) { FConnectorRect = Value; }
    /// Depth: 0 for top-level nodes.
    int32_t Level() const { return FLevel; }
    void SetLevel(int32_t Value) { FLevel = Value; }
    /// Free for the user, not owned.
    fw::TObject* Data() const { return FData; }
    void SetData(fw::TObject* Value) { FData = Value; }

    /// The node whose Children hold this one; nullptr for a top-level or free node.
    TOrgChartNode* ParentNode() const;
    /// The chart the node's tree belongs to, found through the collections above it.
    TQuarvelOrgChart* OwningChart() const;

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelOrgChart;
    /// The chart, when the node sits directly in its top-level collection.
    TQuarvelOrgChart* DirectChart() const;

    QString FHTMLText;
    fw::TOwnedCollection* FChildren = nullptr;
    bool FExpanded = true;
    int32_t FTag = 0;
    int32_t FNodeType = 0;
    TChildOrientation FChildOrientation = TChildOrientation::coHorizontal;
    TQuarvelAdvancedHTMLLabel* FLabel = nullptr;
    fw::TRectF FNodeRect;
    fw::TRectF FConnectorRect;
    int32_t FLevel = 0;
    fw::TObject* FData = nullptr;
    // Scratch of one layout pass: the scaled extent of the node's shown subtree.
    float FSubtreeWidth = 0;
    float FSubtreeHeight = 0;
    // Where the node stands in its chart's found list, -1 when it is not there.
    int32_t FFoundSlot = -1;
};

class TOrgChartNodes : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TOrgChartNodes(TQuarvelOrgChart* AOwner);
    TOrgChartNode* Add();
    TOrgChartNode* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TOrgChartNode* Value);
    TQuarvelOrgChart* Chart() const { return FOwner; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelOrgChart* FOwner = nullptr;
};

class TQuarvelOrgChart : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(Quarvel::TOrgChartNodes* Nodes READ Nodes WRITE SetNodes)
    Q_PROPERTY(Quarvel::OrgChartEnums::TOrgChartOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "ocoTopDown")
    Q_PROPERTY(float NodeWidth READ NodeWidth WRITE SetNodeWidth)
    Q_CLASSINFO("default:NodeWidth", "150")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "60")
    Q_PROPERTY(float HorizontalSpacing READ HorizontalSpacing WRITE SetHorizontalSpacing)
    Q_CLASSINFO("default:HorizontalSpacing", "40")
    Q_PROPERTY(float VerticalSpacing READ VerticalSpacing WRITE SetVerticalSpacing)
    Q_CLASSINFO("default:VerticalSpacing", "60")
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "$FF808080")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "2")
    Q_PROPERTY(fw::TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(bool ShowConnectorButtons READ ShowConnectorButtons WRITE SetShowConnectorButtons)
    Q_CLASSINFO("default:ShowConnectorButtons", "true")
    Q_PROPERTY(float ConnectorButtonSize READ ConnectorButtonSize WRITE SetConnectorButtonSize)
    Q_CLASSINFO("default:ConnectorButtonSize", "16")
    Q_PROPERTY(float ZoomScale READ ZoomScale WRITE SetZoomScale)
    Q_CLASSINFO("default:ZoomScale", "1")
    Q_PROPERTY(float MinZoom READ MinZoom WRITE SetMinZoom)
    Q_CLASSINFO("default:MinZoom", "0.1")
    Q_PROPERTY(float MaxZoom READ MaxZoom WRITE SetMaxZoom)
    Q_CLASSINFO("default:MaxZoom", "5")
    Q_PROPERTY(Quarvel::TNodeClickEvent OnNodeClick READ OnNodeClick WRITE SetOnNodeClick)
    Q_PROPERTY(Quarvel::TNodeExpandEvent OnNodeExpand READ OnNodeExpand WRITE SetOnNodeExpand)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelOrgChart(fw::TComponent* AOwner);
    ~TQuarvelOrgChart() override;

    /// The top-level nodes, owned; the setter copies.
    TOrgChartNodes* Nodes() const { return FNodes; }
    void SetNodes(TOrgChartNodes* Value);
    /// By default ocoTopDown, the only orientation laid out; the others keep the last boxes.
    TOrgChartOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrgChartOrientation Value);
    /// Unzoomed node box size. By default 150 by 60.
    float NodeWidth() const { return FNodeWidth; }
    void SetNodeWidth(float Value);
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    /// Unzoomed gaps between neighbouring subtrees and between levels. By default 40 and 60.
    float HorizontalSpacing() const { return FHorizontalSpacing; }
    void SetHorizontalSpacing(float Value);
    float VerticalSpacing() const { return FVerticalSpacing; }
    void SetVerticalSpacing(float Value);
    /// By default $FF808080.
    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    /// Line width, not zoomed. By default 2.
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    /// The images the node markup shows; given to every label. By default none.
    fw::TImageList* ImageList() const { return FImageList; }
    void SetImageList(fw::TImageList* Value);
    /// Whether the expand buttons show and react. By default true.
    bool ShowConnectorButtons() const { return FShowConnectorButtons; }
    void SetShowConnectorButtons(bool Value);
    /// Button diameter, not zoomed. By default 16.
    float ConnectorButtonSize() const { return FConnectorButtonSize; }
    void SetConnectorButtonSize(float Value);
    /// By default 1, kept within MinZoom..MaxZoom; a change rebuilds at once.
    float ZoomScale() const { return FZoomScale; }
    void SetZoomScale(float Value);
    /// By default 0.1 and 5.
    float MinZoom() const { return FMinZoom; }
    void SetMinZoom(float Value);
    float MaxZoom() const { return FMaxZoom; }
    void SetMaxZoom(float Value);
    /// Raised when the left button is released over a node's box.
    TNodeClickEvent OnNodeClick() const { return FOnNodeClick; }
    void SetOnNodeClick(const TNodeClickEvent& Value) { FOnNodeClick = Value; }
    /// Raised after a button click changed a node's Expanded.
    TNodeExpandEvent OnNodeExpand() const { return FOnNodeExpand; }
    void SetOnNodeExpand(const TNodeExpandEvent& Value) { FOnNodeExpand = Value; }
    /// The theming component whose OrgChartStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// Marks for rebuild and repaints; the rebuild happens at the next paint.
    void Refresh();
    /// Rebuilds at once, lets a scroll-box parent realign and repaints.
    void RebuildNow();
    void ExpandAll();
    void CollapseAll();
    /// The first node, depth first over all nodes shown or not, whose Tag is ATag.
    TOrgChartNode* FindNodeByTag(int32_t ATag) const;

    void ZoomIn(float Percent);
    void ZoomOut(float Percent);
    void ZoomActual();
    /// Fits the content into the nearest scroll box around the chart, with 5% to spare.
    void ZoomToFit();

    /// Finds the nodes whose markup holds SearchText and scrolls to the first; the count.
    int32_t FindText(const QString& SearchText, bool CaseSensitive);
    void ClearFind();
    const QList<TOrgChartNode*>& GetFoundNodes();
    int32_t GetFoundCount();
    int32_t GetCurrentFoundIndex();
    bool GoToNextFound();
    bool GoToPreviousFound();

    bool NeedsRebuild() const { return FNeedsRebuild; }
    /// The unzoomed size of the content, margins included, from the last layout.
    float ContentWidth() const { return FContentWidth; }
    float ContentHeight() const { return FContentHeight; }
    TOrgChartNode* HoverNode() const { return FHoverNode; }
    TOrgChartNode* HoverConnector() const { return FHoverConnector; }
    TOrgChartNode* PressedNode() const { return FPressedNode; }
    TOrgChartNode* PressedConnector() const { return FPressedConnector; }
    /// The labels of the last rebuild, owned by the chart.
    const QList<TQuarvelAdvancedHTMLLabel*>& AllLabels() const { return FAllLabels; }

    /// Hit tests over the shown nodes, depth first, in chart coordinates.
    TOrgChartNode* FindConnectorAt(const fw::TPointF& P) const;
    TOrgChartNode* FindNodeAt(const fw::TPointF& P) const;
    /// Pinching zooms by the fingers' separation against the one the gesture began with.
    void CMGesture(fw::TGestureEventInfo& EventInfo) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;
    void Paint() override;
    void Resize() override;

private:
    friend class TOrgChartNode;
    friend class TOrgChartNodes;

    void MarkForRebuild() { FNeedsRebuild = true; }
    void RebuildIfNeeded();
    void FreeNodeLabels();
    void CreateNodeLabels(TOrgChartNode* Node);
    void CreateNodeLabel(TOrgChartNode* Node);
    TQuarvelAdvancedHTMLLabel* NewNodeLabel();
    void StyleControllerChanged(fw::TObject* Sender);
    void HandleCSSChange(fw::TObject* Sender);
    void RealignScrollBoxParent();
    bool IsLoading() const;
    bool IsDestroying() const;

    // Layout (Quarvel.OrgChart.Layout.cpp).
    float ScaledNodeWidth() const { return FNodeWidth * FZoomScale; }
    float ScaledNodeHeight() const { return FNodeHeight * FZoomScale; }
    float ScaledHorizontalSpacing() const { return FHorizontalSpacing * FZoomScale; }
    float ScaledVerticalSpacing() const { return FVerticalSpacing * FZoomScale; }
    void LayoutNodes();
    void MeasureSubtree(TOrgChartNode* Node) const;
    float LayoutNode(TOrgChartNode* Node, float X, float Y, int32_t ALevel);
    bool CollectContentExtent(float& Right, float& Bottom) const;
    void SizeToContent(float Right, float Bottom, bool OnlyWhenContent);
    void OffsetNodeRects(TOrgChartNode* Node, float DX);
    void DrawConnectors(fw::TCanvas* ACanvas, TOrgChartNode* Node);
    void DrawExpandedNodeConnectors(fw::TCanvas* ACanvas, TOrgChartNode* Node);
    void DrawExpandButton(fw::TCanvas* ACanvas, TOrgChartNode* Node, const fw::TPointF& Centre, bool Plus);
    void DrawNodeHighlights(fw::TCanvas* ACanvas, TOrgChartNode* Node);
    void DrawNodeHighlight(fw::TCanvas* ACanvas, TOrgChartNode* Node);

    // Zoom, find and mouse (Quarvel.OrgChart.Input.cpp).
    void ScrollToNode(TOrgChartNode* Node);
    void ToggleNodeExpanded(TOrgChartNode* Node);
    void SetHover(TOrgChartNode* Node, TOrgChartNode* Connector);
    /// Clears the chart's references to a node about to be freed.
    void NodeDestroying(TOrgChartNode* Node);
    /// Closes the gaps freed nodes left in the found list.
    void CompactFoundNodes();
    void EmptyFoundNodes();

    TOrgChartNodes* FNodes = nullptr;
    TOrgChartOrientation FOrientation = TOrgChartOrientation::ocoTopDown;
    float FNodeWidth = 150;
    float FNodeHeight = 60;
    float FHorizontalSpacing = 40;
    float FVerticalSpacing = 60;
    fw::TAlphaColor FConnectorColor = 0xFF808080;
    float FConnectorThickness = 2;
    fw::TImageList* FImageList = nullptr;
    bool FShowConnectorButtons = true;
    float FConnectorButtonSize = 16;
    float FZoomScale = 1;
    float FMinZoom = 0.1f;
    float FMaxZoom = 5;
    TNodeClickEvent FOnNodeClick;
    TNodeExpandEvent FOnNodeExpand;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelOrgChart::StyleControllerChanged) };

    QList<TQuarvelAdvancedHTMLLabel*> FAllLabels;
    // The last rebuild's labels while a rebuild hands them out again.
    QList<TQuarvelAdvancedHTMLLabel*> FSpareLabels;
    int32_t FSpareNext = 0;
    QList<TOrgChartNode*> FFoundNodes;
    bool FFoundHoles = false;
    int32_t FCurrentFoundIndex = -1;
    bool FNeedsRebuild = true;
    bool FAutoCalculateSize = true;
    float FContentWidth = 0;
    float FContentHeight = 0;
    TOrgChartNode* FHoverNode = nullptr;
    TOrgChartNode* FHoverConnector = nullptr;
    TOrgChartNode* FPressedNode = nullptr;
    TOrgChartNode* FPressedConnector = nullptr;
    fw::TPointF FLastMousePos;
    float FGestureStartZoom = 1;
    int32_t FGestureStartDistance = 0;
};

void RegisterOrgChartClasses();

} // namespace Quarvel
