// The tree view's pointer input: hit tests on rows and expanders, hover, and the click that
// toggles and selects.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include <QPointer>

namespace Quarvel {

TQuarvelTreeNode* TQuarvelAdvancedTreeView::NodeAt(float X, float Y)
{
    RebuildIfFlagged();
    const fw::TPointF P(X, Y);
    for (int32_t I = FirstRowAt(Y); I < FVisibleNodes.size(); ++I) {
        TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > Y)
            break;
        if (N->FNodeRect.Contains(P))
            return N;
    }
    return nullptr;
}

TQuarvelTreeNode* TQuarvelAdvancedTreeView::ExpanderAt(float X, float Y)
{
    RebuildIfFlagged();
    const fw::TPointF P(X, Y);
    // An expander lies inside its own row, so only the rows around Y can hold it.
    for (int32_t I = FirstRowAt(Y); I < FVisibleNodes.size(); ++I) {
        TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > Y)
            break;
        if (N->FChildren->Count() > 0 && N->FExpanderRect.Contains(P))
            return N;
    }
    return nullptr;
}

void TQuarvelAdvancedTreeView::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedTreeView> Guard(this);
    fw::TRectangle::MouseMove(Shift, X, Y);
    if (!Guard)
        return;
    TQuarvelTreeNode* Hit = NodeAt(X, Y);
    SetCursor(Hit ? fw::crHandPoint : fw::crDefault);
    if (Hit == FHoverNode)
        return;
    FHoverNode = Hit;
    Repaint();
}

void TQuarvelAdvancedTreeView::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TRectangle::MouseDown(Button, Shift, X, Y);
}

void TQuarvelAdvancedTreeView::ToggleNode(TQuarvelTreeNode* Node)
{
    // A direct write: the setter would invalidate the tree and lose the selection.
    Node->FExpanded = !Node->FExpanded;
    QPointer<TQuarvelAdvancedTreeView> Guard(this);
    if (FOnNodeExpand)
        FOnNodeExpand(this, Node, Node->FExpanded);
    if (Guard)
        FNeedsRebuild = true;
}

void TQuarvelAdvancedTreeView::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedTreeView> Guard(this);
    fw::TRectangle::MouseUp(Button, Shift, X, Y);
    if (!Guard || Button != fw::TMouseButton::mbLeft)
        return;
    if (TQuarvelTreeNode* Expander = ExpanderAt(X, Y)) {
        ToggleNode(Expander);
        if (Guard)
            Repaint();
        return;
    }
    TQuarvelTreeNode* Node = NodeAt(X, Y);
    if (!Node)
        return;
    if (Node->FChildren->Count() > 0) {
        // The expand handler may delete the node; NodeLeaving then clears the pending click.
        FClickNode = Node;
        ToggleNode(Node);
        if (!Guard)
            return;
        Node = FClickNode;
        FClickNode = nullptr;
        if (!Node) {
            Repaint();
            return;
        }
    }
    FSelectedNode = Node;
    if (FOnNodeClick)
        FOnNodeClick(this, Node);
    if (Guard)
        Repaint();
}

void TQuarvelAdvancedTreeView::DoMouseLeave()
{
    fw::TRectangle::DoMouseLeave();
    if (!FHoverNode)
        return;
    FHoverNode = nullptr;
    SetCursor(fw::crDefault);
    Repaint();
}

} // namespace Quarvel
