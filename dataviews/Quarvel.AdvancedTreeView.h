#pragma once
// The advanced tree view: a tree of nodes kept in nested owned collections (so the whole tree is
// streamed under Nodes) and a view that shows the expanded part of it as a column of rows. Every
// shown row gets a generated HTML label and, with badge text, a floating badge; the view paints
// the rest itself (row colours, borders, pills, connectors, expanders) and sizes its height to
// its rows.

#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Collections.h"
#include "framework/Event.h"
#include "framework/Shapes.h"
#include "framework/Types.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace fw {
class TCanvas;
class TImageList;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedHTMLLabel;
class TQuarvelAdvancedTreeView;
class TQuarvelStyleController;
class TQuarvelTreeNode;
class TQuarvelTreeNodeCollection;

inline namespace AdvancedTreeViewEnums {
Q_NAMESPACE

enum class TQuarvelTreeNodeColorScheme : uint8_t {
    tcsDefault,
    tcsPrimary,
    tcsSecondary,
    tcsSuccess,
    tcsDanger,
    tcsWarning,
    tcsInfo,
    tcsLight,
    tcsDark
};
Q_ENUM_NS(TQuarvelTreeNodeColorScheme)

} // namespace AdvancedTreeViewEnums

using TQuarvelTreeNodeEvent = fw::TEvent<void(fw::TObject* Sender, TQuarvelTreeNode* Node)>;
using TQuarvelTreeNodeExpandEvent = fw::TEvent<void(fw::TObject* Sender, TQuarvelTreeNode* Node, bool Expanded)>;

/// The badge a node's row shows on its label; empty Text means no badge.
class TQuarvelTreeNodeBadgeSettings : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FFFF0000")
    Q_PROPERTY(Quarvel::BadgeEnums::TBadgePosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "bpTopRight")
    Q_PROPERTY(float OffsetX READ OffsetX WRITE SetOffsetX)
    Q_CLASSINFO("default:OffsetX", "0")
    Q_PROPERTY(float OffsetY READ OffsetY WRITE SetOffsetY)
    Q_CLASSINFO("default:OffsetY", "0")
    Q_PROPERTY(bool PulsateEnabled READ PulsateEnabled WRITE SetPulsateEnabled)
    Q_CLASSINFO("default:PulsateEnabled", "false")
    Q_PROPERTY(int PulsateCount READ PulsateCount WRITE SetPulsateCount)
    Q_CLASSINFO("default:PulsateCount", "0")
public:
    explicit TQuarvelTreeNodeBadgeSettings(TQuarvelTreeNode* AOwner);
    ~TQuarvelTreeNodeBadgeSettings() override;

    /// Copies all seven values from other badge settings, then fires OnChange.
    void Assign(fw::TPersistent* Source) override;
    /// True from the first step of construction to the first step of destruction.
    static bool IsAlive(const TQuarvelTreeNodeBadgeSettings* ASettings);

    /// By default empty: no badge.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default $FFFF0000.
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    /// By default bpTopRight.
    TBadgePosition Position() const { return FPosition; }
    void SetPosition(TBadgePosition Value);
    /// Added to the badge's place on the label. By default 0.
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    /// By default false.
    bool PulsateEnabled() const { return FPulsateEnabled; }
    void SetPulsateEnabled(bool Value);
    /// Pulses; 0 (the default) pulses without end.
    int32_t PulsateCount() const { return FPulsateCount; }
    void SetPulsateCount(int32_t Value);
    /// Fired after every change (not streamed).
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    TQuarvelTreeNode* Owner() const { return FOwner; }
    fw::TPersistent* GetOwner() const override;

private:
    bool CanChange() const { return IsAlive(this); }
    void Changed();

    TQuarvelTreeNode* FOwner = nullptr;
    QString FText;
    fw::TAlphaColor FBadgeColor = 0xFFFF0000;
    TBadgePosition FPosition = TBadgePosition::bpTopRight;
    float FOffsetX = 0;
    float FOffsetY = 0;
    bool FPulsateEnabled = false;
    int32_t FPulsateCount = 0;
    fw::TNotifyEvent FOnChange;
};

/// A node of the tree. Its Children collection holds (and frees) its whole subtree.
class TQuarvelTreeNode : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)
    Q_CLASSINFO("default:Expanded", "true")
    Q_PROPERTY(Quarvel::TQuarvelTreeNodeCollection* Children READ Children WRITE SetChildren)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(Quarvel::TQuarvelTreeNodeBadgeSettings* BadgeSettings READ BadgeSettings WRITE SetBadgeSettings)
    Q_PROPERTY(QString PillText READ PillText WRITE SetPillText)
    Q_PROPERTY(uint PillColor READ PillColor WRITE SetPillColor)
    Q_CLASSINFO("default:PillColor", "$FF708090")
    Q_PROPERTY(uint PillTextColor READ PillTextColor WRITE SetPillTextColor)
    Q_CLASSINFO("default:PillTextColor", "$FFFFFFFF")
public:
    TQuarvelTreeNode();
    ~TQuarvelTreeNode() override;

    /// A deep copy from another node (its Data excepted); anything else: the framework's Assign.
    void Assign(fw::TPersistent* Source) override;
    /// Tells the old view (when any) before the node leaves its tree.
    void SetCollection(fw::TCollection* Value) override;
    /// True from the first step of construction to the first step of destruction.
    static bool IsAlive(const TQuarvelTreeNode* ANode);

    /// Node text, shown as markup. By default empty.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Children are shown. By default true.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    TQuarvelTreeNodeCollection* Children() const { return FChildren.get(); }
    void SetChildren(TQuarvelTreeNodeCollection* Value);
    /// A free value FindNodeByTag searches. By default 0.
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    /// A row colour above every state colour when non-zero with alpha > 0. By default 0.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    TQuarvelTreeNodeBadgeSettings* BadgeSettings() const { return FBadgeSettings.get(); }
    /// Copies Value; nil is ignored.
    void SetBadgeSettings(TQuarvelTreeNodeBadgeSettings* Value);
    /// Text of the pill at the row's right end; empty (the default) shows none.
    const QString& PillText() const { return FPillText; }
    void SetPillText(const QString& Value);
    /// By default $FF708090.
    fw::TAlphaColor PillColor() const { return FPillColor; }
    void SetPillColor(fw::TAlphaColor Value);
    /// By default $FFFFFFFF.
    fw::TAlphaColor PillTextColor() const { return FPillTextColor; }
    void SetPillTextColor(fw::TAlphaColor Value);

    /// 0 when the node is not alive; else the number of children.
    int32_t ChildCount() const;
    /// Nil when the node is not alive; EListError for an index out of range.
    TQuarvelTreeNode* GetChild(int32_t Index) const;
    TQuarvelTreeNode* AddChild();
    /// The node whose Children holds this one; nil for a root.
    TQuarvelTreeNode* ParentNode() const;
    /// The view showing the tree this node belongs to, when any.
    TQuarvelAdvancedTreeView* TreeView() const;

    /// Free reference, never owned.
    fw::TObject* Data() const { return FData; }
    void SetData(fw::TObject* Value) { FData = Value; }
    const QVariant& DataObject() const { return FDataObject; }
    void SetDataObject(const QVariant& Value) { FDataObject = Value; }
    const QString& DataString() const { return FDataString; }
    void SetDataString(const QString& Value) { FDataString = Value; }

    /// Layout results written by the view's rebuild.
    const fw::TRectF& NodeRect() const { return FNodeRect; }
    const fw::TRectF& ExpanderRect() const { return FExpanderRect; }
    const fw::TRectF& PillRect() const { return FPillRect; }
    int32_t Level() const { return FLevel; }
    TQuarvelAdvancedHTMLLabel* NodeLabel() const { return FNodeLabel; }
    TQuarvelBadge* NodeBadge() const { return FNodeBadge; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelAdvancedTreeView;
    void BadgeSettingsChanged(fw::TObject* Sender);
    /// The view to tell of a change, when it is not loading.
    TQuarvelAdvancedTreeView* ActiveTreeView() const;
    void ClearLayout();

    QString FText;
    bool FExpanded = true;
    int32_t FTag = 0;
    fw::TAlphaColor FBackgroundColor = 0;
    QString FPillText;
    fw::TAlphaColor FPillColor = 0xFF708090;
    fw::TAlphaColor FPillTextColor = 0xFFFFFFFF;
    fw::TObject* FData = nullptr;
    QVariant FDataObject;
    QString FDataString;
    std::unique_ptr<TQuarvelTreeNodeCollection> FChildren;
    std::unique_ptr<TQuarvelTreeNodeBadgeSettings> FBadgeSettings;

    fw::TRectF FNodeRect;
    fw::TRectF FExpanderRect;
    fw::TRectF FPillRect;
    int32_t FLevel = 0;
    TQuarvelAdvancedHTMLLabel* FNodeLabel = nullptr;
    TQuarvelBadge* FNodeBadge = nullptr;
    // What the row's label was built from, so that the next rebuild can keep a label nothing
    // changed for instead of building it again.
    TQuarvelAdvancedHTMLLabel* FOldLabel = nullptr;
    QString FLabelText;
    float FLabelWidth = -1;
    float FLabelHeight = 0;
};

class TQuarvelTreeNodeCollection : public fw::TOwnedCollection {
    Q_OBJECT
public:
    /// The root collection of ATreeView (its owner), or, with nil, a child collection.
    explicit TQuarvelTreeNodeCollection(TQuarvelAdvancedTreeView* ATreeView);

    TQuarvelTreeNode* Add();
    TQuarvelTreeNode* GetItem(int32_t Index) const;
    /// Assigns Value into the item at Index.
    void SetItem(int32_t Index, TQuarvelTreeNode* Value);
    /// The view of the root collection this one hangs under, when any.
    TQuarvelAdvancedTreeView* GetTreeView() const;
    TQuarvelTreeNode* OwnerNode() const { return FOwnerNode; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    friend class TQuarvelTreeNode;
    TQuarvelAdvancedTreeView* FTreeView = nullptr;
    TQuarvelTreeNode* FOwnerNode = nullptr;
};

class TQuarvelAdvancedTreeView : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelTreeNodeCollection* Nodes READ Nodes WRITE SetNodes)
    Q_PROPERTY(float IndentWidth READ IndentWidth WRITE SetIndentWidth)
    Q_CLASSINFO("default:IndentWidth", "20")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "36")
    Q_PROPERTY(float ExpanderSize READ ExpanderSize WRITE SetExpanderSize)
    Q_CLASSINFO("default:ExpanderSize", "20")
    Q_PROPERTY(float NodeSpacing READ NodeSpacing WRITE SetNodeSpacing)
    Q_CLASSINFO("default:NodeSpacing", "0")
    Q_PROPERTY(float NodeCornerRadius READ NodeCornerRadius WRITE SetNodeCornerRadius)
    Q_CLASSINFO("default:NodeCornerRadius", "0")
    Q_PROPERTY(bool IndentNodeBackground READ IndentNodeBackground WRITE SetIndentNodeBackground)
    Q_CLASSINFO("default:IndentNodeBackground", "false")
    Q_PROPERTY(uint NodeFillColor READ NodeFillColor WRITE SetNodeFillColor)
    Q_CLASSINFO("default:NodeFillColor", "0")
    Q_PROPERTY(uint NodeHoverColor READ NodeHoverColor WRITE SetNodeHoverColor)
    Q_CLASSINFO("default:NodeHoverColor", "nodefault")
    Q_PROPERTY(uint SelectedNodeColor READ SelectedNodeColor WRITE SetSelectedNodeColor)
    Q_CLASSINFO("default:SelectedNodeColor", "nodefault")
    Q_PROPERTY(uint NodeBorderColor READ NodeBorderColor WRITE SetNodeBorderColor)
    Q_CLASSINFO("default:NodeBorderColor", "0")
    Q_PROPERTY(uint AlternatingRowColor READ AlternatingRowColor WRITE SetAlternatingRowColor)
    Q_CLASSINFO("default:AlternatingRowColor", "0")
    Q_PROPERTY(bool ShowConnectors READ ShowConnectors WRITE SetShowConnectors)
    Q_CLASSINFO("default:ShowConnectors", "true")
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "nodefault")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "1")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(fw::TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(Quarvel::AdvancedTreeViewEnums::TQuarvelTreeNodeColorScheme NodeColorScheme READ NodeColorScheme WRITE
            SetNodeColorScheme)
    Q_CLASSINFO("default:NodeColorScheme", "tcsDefault")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelTreeNodeEvent OnNodeClick READ OnNodeClick WRITE SetOnNodeClick)
    Q_PROPERTY(Quarvel::TQuarvelTreeNodeExpandEvent OnNodeExpand READ OnNodeExpand WRITE SetOnNodeExpand)
public:
    explicit TQuarvelAdvancedTreeView(fw::TComponent* AOwner);
    ~TQuarvelAdvancedTreeView() override;

    /// The theming component whose AdvancedTreeViewStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// The root nodes; the setter copies the tree and invalidates.
    TQuarvelTreeNodeCollection* Nodes() const { return FNodes.get(); }
    void SetNodes(TQuarvelTreeNodeCollection* Value);
    /// Indent per level. By default 20.
    float IndentWidth() const { return FIndentWidth; }
    void SetIndentWidth(float Value);
    /// Row height; below 1 rows follow their text. By default 36.
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    /// By default 20.
    float ExpanderSize() const { return FExpanderSize; }
    void SetExpanderSize(float Value);
    /// Gap between rows, at least 0. By default 0.
    float NodeSpacing() const { return FNodeSpacing; }
    void SetNodeSpacing(float Value);
    /// Row corner radius, at least 0. By default 0 (a border is then a separator line).
    float NodeCornerRadius() const { return FNodeCornerRadius; }
    void SetNodeCornerRadius(float Value);
    /// Row backgrounds start at the row's indent. By default false.
    bool IndentNodeBackground() const { return FIndentNodeBackground; }
    void SetIndentNodeBackground(bool Value);
    /// By default 0.
    fw::TAlphaColor NodeFillColor() const { return FNodeFillColor; }
    void SetNodeFillColor(fw::TAlphaColor Value);
    /// By default $18000000.
    fw::TAlphaColor NodeHoverColor() const { return FNodeHoverColor; }
    void SetNodeHoverColor(fw::TAlphaColor Value);
    /// By default $3000AAFF.
    fw::TAlphaColor SelectedNodeColor() const { return FSelectedNodeColor; }
    void SetSelectedNodeColor(fw::TAlphaColor Value);
    /// By default 0: no border.
    fw::TAlphaColor NodeBorderColor() const { return FNodeBorderColor; }
    void SetNodeBorderColor(fw::TAlphaColor Value);
    /// Colour of odd rows. By default 0.
    fw::TAlphaColor AlternatingRowColor() const { return FAlternatingRowColor; }
    void SetAlternatingRowColor(fw::TAlphaColor Value);
    /// By default true.
    bool ShowConnectors() const { return FShowConnectors; }
    void SetShowConnectors(bool Value);
    /// By default $FFC0C0C0.
    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    /// By default 1.
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    /// Every row follows its text. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Handed to every generated label. By default none; forgotten when freed.
    fw::TImageList* ImageList() const { return FImageList; }
    void SetImageList(fw::TImageList* Value);
    /// By default tcsDefault.
    TQuarvelTreeNodeColorScheme NodeColorScheme() const { return FNodeColorScheme; }
    void SetNodeColorScheme(TQuarvelTreeNodeColorScheme Value);
    /// Handed to every generated label. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    TQuarvelTreeNodeEvent OnNodeClick() const { return FOnNodeClick; }
    void SetOnNodeClick(const TQuarvelTreeNodeEvent& Value) { FOnNodeClick = Value; }
    TQuarvelTreeNodeExpandEvent OnNodeExpand() const { return FOnNodeExpand; }
    void SetOnNodeExpand(const TQuarvelTreeNodeExpandEvent& Value) { FOnNodeExpand = Value; }

    TQuarvelTreeNode* SelectedNode() const { return FSelectedNode; }
    TQuarvelTreeNode* HoverNode() const { return FHoverNode; }
    /// The nodes that got a row in the last rebuild, in row order.
    const QList<TQuarvelTreeNode*>& VisibleNodes() const { return FVisibleNodes; }
    /// The expander colour the colour scheme set; 0 draws the fallback $FF696969.
    fw::TAlphaColor ExpanderColor() const { return FExpanderColor; }
    bool RebuildPending() const { return FNeedsRebuild; }

    /// Lays out every row at once.
    void RebuildTree();
    /// Forgets the rows, the selection and the hover node and flags a rebuild.
    void InvalidateTree();
    void Refresh() { InvalidateTree(); }
    void ExpandAll();
    void CollapseAll();
    void ExpandToLevel(int32_t ALevel);
    void CollapseToLevel(int32_t ALevel);
    TQuarvelTreeNode* FindNodeByTag(int32_t ATag) const;
    void SelectNode(TQuarvelTreeNode* Node);
    /// The first shown node whose row holds the point, else nil.
    TQuarvelTreeNode* NodeAt(float X, float Y);
    /// The first shown node with children whose expander holds the point, else nil.
    TQuarvelTreeNode* ExpanderAt(float X, float Y);
    /// The row colour of the shown node at AIndex (0 when nothing is painted).
    fw::TAlphaColor RowColor(int32_t AIndex) const;

    void Loaded() override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void GetChildren(const TGetChildProc& Proc, fw::TComponent* Root) override;
    void Paint() override;
    void PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix) override;
    void Resize() override;

private:
    friend class TQuarvelTreeNode;
    friend class TQuarvelTreeNodeCollection;
    class TRowBuilder;

    bool IsLoading() const;
    bool IsDestroying() const;
    void FlagRebuild();
    void FlagRebuildAndRepaint();
    void RebuildIfFlagged();
    void RowsChanged();
    /// A node is about to leave the tree (freed or moved): references to it or below it go.
    void NodeLeaving(TQuarvelTreeNode* ANode);
    void FreeGeneratedControls();
    void FreeBadges();
    /// Resets the layout of the last rebuild; with AKeepLabels, each node remembers its label
    /// for the row builder to reuse.
    void ClearNodeLayouts(bool AKeepLabels);
    void SettleParentScrollBox();
    void CSSChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplySchemeColors();
    void ToggleNode(TQuarvelTreeNode* Node);
    void PaintRows(fw::TCanvas* ACanvas, const fw::TRectF& AVisible);
    void PaintPills(fw::TCanvas* ACanvas, const fw::TRectF& AVisible);
    void PaintConnectors(fw::TCanvas* ACanvas, const fw::TRectF& AVisible);
    void PaintExpanders(fw::TCanvas* ACanvas, const fw::TRectF& AVisible);
    int32_t FirstRowAt(float Y) const;
    /// The pill font ("Segoe UI" 11 bold), for measuring and painting alike.
    static void SetPillFont(fw::TCanvas* ACanvas);
    void SetFloatRebuild(float& Field, float Value);
    void SetFloatRepaint(float& Field, float Value);
    void SetColorRepaint(fw::TAlphaColor& Field, fw::TAlphaColor Value);

    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedTreeView::StyleControllerChanged) };
    std::unique_ptr<TQuarvelTreeNodeCollection> FNodes;
    float FIndentWidth = 20;
    float FNodeHeight = 36;
    float FExpanderSize = 20;
    float FNodeSpacing = 0;
    float FNodeCornerRadius = 0;
    bool FIndentNodeBackground = false;
    fw::TAlphaColor FNodeFillColor = 0;
    fw::TAlphaColor FNodeHoverColor = 0x18000000;
    fw::TAlphaColor FSelectedNodeColor = 0x3000AAFF;
    fw::TAlphaColor FNodeBorderColor = 0;
    fw::TAlphaColor FAlternatingRowColor = 0;
    bool FShowConnectors = true;
    fw::TAlphaColor FConnectorColor = 0xFFC0C0C0;
    float FConnectorThickness = 1;
    bool FAutoHeight = false;
    fw::TImageList* FImageList = nullptr;
    TQuarvelTreeNodeColorScheme FNodeColorScheme = TQuarvelTreeNodeColorScheme::tcsDefault;
    bool FFollowStyle = true;
    TQuarvelTreeNodeEvent FOnNodeClick;
    TQuarvelTreeNodeExpandEvent FOnNodeExpand;

    fw::TAlphaColor FExpanderColor = 0;
    QList<TQuarvelTreeNode*> FVisibleNodes;
    // The nodes whose layout fields the last rebuild wrote; the next one resets only these, so
    // that a rebuild costs the rows shown. A node leaving the tree makes the list untrustworthy
    // (it may hold freed nodes) and the next rebuild then resets the whole tree instead.
    std::vector<TQuarvelTreeNode*> FLaidOutNodes;
    bool FLaidOutStale = false;
    std::vector<TQuarvelAdvancedHTMLLabel*> FLabels;
    std::vector<TQuarvelBadge*> FBadges;
    int32_t FRebuildCount = 0;
    TQuarvelTreeNode* FHoverNode = nullptr;
    TQuarvelTreeNode* FSelectedNode = nullptr;
    TQuarvelTreeNode* FClickNode = nullptr;
    bool FNeedsRebuild = true;
    bool FRebuilding = false;
};

void RegisterAdvancedTreeViewClasses();

} // namespace Quarvel
