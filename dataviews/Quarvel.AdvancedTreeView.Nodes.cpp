// The tree view's model: the nodes, their child collections, their badge settings and the two
// registries of live objects that let setters refuse work once destruction has begun.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include <QSet>

namespace Quarvel {

namespace {

// Created on first use and never freed: a node or settings object may be destroyed while the
// process ends, after statics of this file would already be gone.
QSet<const void*>& TreeNodeRegistry()
{
    static auto* const Registry = new QSet<const void*>();
    return *Registry;
}

// Same lifetime rule as the node registry: settings destroyed late in process exit must still find
// a live set to remove themselves from.
QSet<const void*>& TreeBadgeSettingsRegistry()
{
    static auto* const Registry = new QSet<const void*>();
    return *Registry;
}

// Counted in QString units. A 50-character text is cut to its first 30, with no ellipsis, and the
// prefix added in GetDisplayName comes on top.
constexpr int32_t TreeNodeDisplayTextLength = 30;

} // namespace

// ---------------------------------------------------------------- badge settings

TQuarvelTreeNodeBadgeSettings::TQuarvelTreeNodeBadgeSettings(TQuarvelTreeNode* AOwner)
{
    TreeBadgeSettingsRegistry().insert(this);
    FOwner = AOwner;
}

TQuarvelTreeNodeBadgeSettings::~TQuarvelTreeNodeBadgeSettings()
{
    TreeBadgeSettingsRegistry().remove(this);
}

// Only the address is looked up and ASettings is never dereferenced, so the pointer may belong to
// settings already destroyed. Null gives false.
bool TQuarvelTreeNodeBadgeSettings::IsAlive(const TQuarvelTreeNodeBadgeSettings* ASettings)
{
    return ASettings && TreeBadgeSettingsRegistry().contains(ASettings);
}

fw::TPersistent* TQuarvelTreeNodeBadgeSettings::GetOwner() const
{
    return FOwner;
}

void TQuarvelTreeNodeBadgeSettings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

// Writes the fields directly, so the node hears one change instead of up to seven. It hears it
// even when all values were equal. FOwner and FOnChange are not copied: these settings go on
// reporting to their own node.
void TQuarvelTreeNodeBadgeSettings::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelTreeNodeBadgeSettings*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FText = Other->FText;
    FBadgeColor = Other->FBadgeColor;
    FPosition = Other->FPosition;
    FOffsetX = Other->FOffsetX;
    FOffsetY = Other->FOffsetY;
    FPulsateEnabled = Other->FPulsateEnabled;
    FPulsateCount = Other->FPulsateCount;
    Changed();
}

// As in the setters below, an equal value returns before Changed, so the view is not invalidated
// for nothing.
void TQuarvelTreeNodeBadgeSettings::SetText(const QString& Value)
{
    if (!CanChange() || FText == Value)
        return;
    FText = Value;
    Changed();
}

void TQuarvelTreeNodeBadgeSettings::SetBadgeColor(fw::TAlphaColor Value)
{
    if (!CanChange() || FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    Changed();
}

void TQuarvelTreeNodeBadgeSettings::SetPosition(TBadgePosition Value)
{
    if (!CanChange() || FPosition == Value)
        return;
    FPosition = Value;
    Changed();
}

// The offset reserves no room in the row; MakeBadge adds it to the shift for the badge's side. A
// one-character badge on the left reserves max(18, 7 + 14) + 4 = 25, so an offset of 3 places it
// at -22.
void TQuarvelTreeNodeBadgeSettings::SetOffsetX(float Value)
{
    if (!CanChange() || FOffsetX == Value)
        return;
    FOffsetX = Value;
    Changed();
}

void TQuarvelTreeNodeBadgeSettings::SetOffsetY(float Value)
{
    if (!CanChange() || FOffsetY == Value)
        return;
    FOffsetY = Value;
    Changed();
}

// A badge already on screen is not touched here. Each rebuild frees the badges and makes new ones,
// and MakeBadge reads this value then.
void TQuarvelTreeNodeBadgeSettings::SetPulsateEnabled(bool Value)
{
    if (!CanChange() || FPulsateEnabled == Value)
        return;
    FPulsateEnabled = Value;
    Changed();
}

void TQuarvelTreeNodeBadgeSettings::SetPulsateCount(int32_t Value)
{
    if (!CanChange() || FPulsateCount == Value)
        return;
    FPulsateCount = Value;
    Changed();
}

// ---------------------------------------------------------------- node

TQuarvelTreeNode::TQuarvelTreeNode()
{
    TreeNodeRegistry().insert(this);
    FChildren = std::make_unique<TQuarvelTreeNodeCollection>(nullptr);
    // A child collection has no view of its own. This back link is what GetTreeView climbs by and
    // what ParentNode returns.
    FChildren->FOwnerNode = this;
    FBadgeSettings = std::make_unique<TQuarvelTreeNodeBadgeSettings>(this);
    FBadgeSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelTreeNode::BadgeSettingsChanged));
}

TQuarvelTreeNode::~TQuarvelTreeNode()
{
    // From here on IsAlive is false, so ChildCount and GetChild answer 0 and null even while the
    // view handles NodeLeaving.
    TreeNodeRegistry().remove(this);
    // The view hears of the node while the path up to it still stands; the subtree freed below
    // has none any more, and the view has already dropped whatever pointed into it.
    if (TQuarvelAdvancedTreeView* View = TreeView())
        View->NodeLeaving(this);
    // Must follow NodeLeaving, because TreeView() finds the view through the collection.
    LeaveCollection();
    FBadgeSettings.reset();
    // With the link cut, the children's destructors climb to a null owner and find no view, so
    // NodeLeaving runs once for the whole subtree.
    FChildren->FOwnerNode = nullptr;
    FChildren.reset();
}

bool TQuarvelTreeNode::IsAlive(const TQuarvelTreeNode* ANode)
{
    return ANode && TreeNodeRegistry().contains(ANode);
}

// The old view is told before the base class switches collections, since afterwards TreeView()
// would look from the new place.
void TQuarvelTreeNode::SetCollection(fw::TCollection* Value)
{
    if (Value == Collection())
        return;
    if (TQuarvelAdvancedTreeView* View = TreeView()) {
        View->NodeLeaving(this);
        // The moved subtree must not carry rows and labels of the view it leaves.
        std::vector<TQuarvelTreeNode*> Stack { this };
        while (!Stack.empty()) {
            TQuarvelTreeNode* N = Stack.back();
            Stack.pop_back();
            N->ClearLayout();
            for (int32_t I = 0; I < N->FChildren->Count(); ++I)
                Stack.push_back(N->FChildren->GetItem(I));
        }
    }
    fw::TCollectionItem::SetCollection(Value);
}

TQuarvelAdvancedTreeView* TQuarvelTreeNode::TreeView() const
{
    auto* Owner = dynamic_cast<TQuarvelTreeNodeCollection*>(Collection());
    return Owner ? Owner->GetTreeView() : nullptr;
}

// Null while the view is loading, so setters that go through here store their value without
// invalidating or repainting.
TQuarvelAdvancedTreeView* TQuarvelTreeNode::ActiveTreeView() const
{
    TQuarvelAdvancedTreeView* View = TreeView();
    return View && !View->IsLoading() ? View : nullptr;
}

TQuarvelTreeNode* TQuarvelTreeNode::ParentNode() const
{
    auto* Owner = dynamic_cast<TQuarvelTreeNodeCollection*>(Collection());
    return Owner ? Owner->FOwnerNode : nullptr;
}

// Only forgets the label and badge; the view frees them through FLabels and FBadges. FOldLabel,
// FLabelText, FLabelWidth and FLabelHeight stay as they are, because the next rebuild decides by
// them whether the old label can be kept.
void TQuarvelTreeNode::ClearLayout()
{
    FNodeLabel = nullptr;
    FNodeBadge = nullptr;
    FNodeRect = fw::TRectF();
    FExpanderRect = fw::TRectF();
    FPillRect = fw::TRectF();
    FLevel = 0;
}

QString TQuarvelTreeNode::GetDisplayName() const
{
    if (FText.isEmpty())
        return QStringLiteral("Node %1").arg(Index());
    return QStringLiteral("Node: ") + FText.left(TreeNodeDisplayTextLength);
}

void TQuarvelTreeNode::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelTreeNode*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FText = Other->FText;
    FExpanded = Other->FExpanded;
    FTag = Other->FTag;
    FBackgroundColor = Other->FBackgroundColor;
    FPillText = Other->FPillText;
    FPillColor = Other->FPillColor;
    FPillTextColor = Other->FPillTextColor;
    FDataObject = Other->FDataObject;
    FDataString = Other->FDataString;
    // The fields above bypass their setters; it is the change raised by this call that invalidates
    // the view.
    FBadgeSettings->Assign(Other->FBadgeSettings.get());
    if (Other == this)
        return; // clearing the children first would lose the very subtree to copy
    // The scope spans the clear and all the adds, so that the collection treats the copy as one
    // update.
    fw::TUpdateScope<fw::TCollection> Scope(FChildren.get());
    FChildren->Clear();
    // Assign recurses here, so each child brings its own subtree along, and the recursion goes as
    // deep as the source tree.
    for (int32_t I = 0; I < Other->ChildCount(); ++I)
        FChildren->Add()->Assign(Other->GetChild(I));
}

void TQuarvelTreeNode::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    // The label on screen shows the new text at once. FLabelText keeps the old one, so the next
    // rebuild finds a mismatch and builds and measures a new label.
    if (FNodeLabel) {
        FNodeLabel->SetHTMLText(true);
        FNodeLabel->SetText(Value);
    }
    if (TQuarvelAdvancedTreeView* View = TreeView())
        View->InvalidateTree(); // also while loading, as a text change always was
}

// FOnNodeExpand does not fire from here; ToggleNode raises it for clicks.
void TQuarvelTreeNode::SetExpanded(bool Value)
{
    if (FExpanded == Value)
        return;
    FExpanded = Value;
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->InvalidateTree();
}

void TQuarvelTreeNode::SetChildren(TQuarvelTreeNodeCollection* Value)
{
    FChildren->Assign(Value);
}

void TQuarvelTreeNode::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->InvalidateTree();
}

void TQuarvelTreeNode::SetBadgeSettings(TQuarvelTreeNodeBadgeSettings* Value)
{
    if (Value)
        FBadgeSettings->Assign(Value);
}

// The pill's width is taken from the label's. A text measuring 30 gives a pill of max(20, 30 + 18)
// = 48, and with the gap of 10 the label loses 58, which may wrap it onto more lines.
void TQuarvelTreeNode::SetPillText(const QString& Value)
{
    if (FPillText == Value)
        return;
    FPillText = Value;
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->InvalidateTree();
}

// No size depends on a pill colour, so the rows stay valid and a repaint is enough.
void TQuarvelTreeNode::SetPillColor(fw::TAlphaColor Value)
{
    if (FPillColor == Value)
        return;
    FPillColor = Value;
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->Repaint();
}

void TQuarvelTreeNode::SetPillTextColor(fw::TAlphaColor Value)
{
    if (FPillTextColor == Value)
        return;
    FPillTextColor = Value;
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->Repaint();
}

// Badge text and position decide the label's width: three characters at a side take max(18, 21 +
// 14) + 4 = 39 from it.
void TQuarvelTreeNode::BadgeSettingsChanged(fw::TObject*)
{
    if (TQuarvelAdvancedTreeView* View = ActiveTreeView())
        View->InvalidateTree();
}

int32_t TQuarvelTreeNode::ChildCount() const
{
    if (!IsAlive(this) || !FChildren)
        return 0;
    return FChildren->Count();
}

TQuarvelTreeNode* TQuarvelTreeNode::GetChild(int32_t Index) const
{
    if (!IsAlive(this) || !FChildren)
        return nullptr;
    return FChildren->GetItem(Index);
}

TQuarvelTreeNode* TQuarvelTreeNode::AddChild()
{
    return FChildren->Add();
}

// ---------------------------------------------------------------- collection

TQuarvelTreeNodeCollection::TQuarvelTreeNodeCollection(TQuarvelAdvancedTreeView* ATreeView)
    : fw::TOwnedCollection(ATreeView, fw::TItemClass<TQuarvelTreeNode>())
    , FTreeView(ATreeView)
{
}

// The cast holds because the constructor gives the base class TQuarvelTreeNode as its item class.
TQuarvelTreeNode* TQuarvelTreeNodeCollection::Add()
{
    return static_cast<TQuarvelTreeNode*>(fw::TCollection::Add());
}

TQuarvelTreeNode* TQuarvelTreeNodeCollection::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelTreeNode*>(Items(Index));
}

void TQuarvelTreeNodeCollection::SetItem(int32_t Index, TQuarvelTreeNode* Value)
{
    SetItems(Index, Value);
}

// Climbs from collection to owner node to that node's collection until one holds a view, so the
// cost grows with depth. A subtree whose top node is in no collection ends the loop with null.
TQuarvelAdvancedTreeView* TQuarvelTreeNodeCollection::GetTreeView() const
{
    const TQuarvelTreeNodeCollection* C = this;
    while (C) {
        if (C->FTreeView)
            return C->FTreeView;
        if (!C->FOwnerNode)
            return nullptr;
        C = dynamic_cast<TQuarvelTreeNodeCollection*>(C->FOwnerNode->Collection());
    }
    return nullptr;
}

// Runs for nested collections too, since GetTreeView climbs to the root. Unlike most node setters,
// it does not check whether the view is loading.
void TQuarvelTreeNodeCollection::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (TQuarvelAdvancedTreeView* View = GetTreeView())
        View->RowsChanged();
}

} // namespace Quarvel
