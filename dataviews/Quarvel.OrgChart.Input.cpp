// The organisation chart's interactive side: zoom with its limits and the pinch gesture, the text
// search with its found list and scrolling, and the mouse handling of boxes and expand buttons.

#include "dataviews/Quarvel.OrgChart.h"

#include "framework/ScrollBox.h"

#include <QPointer>

#include <algorithm>

namespace Quarvel {

namespace {

// Turns zoom calls, pinches, searches and mouse events into changes of the chart's state. Zoom
// steps, limits, pinches and fitting end in SetZoomScale, which clamps, lays out again and
// repaints. A search fills FFoundNodes and gives every hit its index in FFoundSlot, by which the
// painter marks it. A freed node leaves a null in the list, and the methods that read the list
// close such holes first. Mouse events are matched against the rectangles of the last layout, with
// expand buttons tried before boxes.
constexpr float OrgChartFitRoom = 0.95f;
// Gap left between a box and the viewport edge it is scrolled to.
constexpr float OrgChartScrollRoom = 50;

// Climbs through all ancestors, because the scroll box's own content control sits between it and
// the chart. Returns the nearest box, or null when the chart is not inside one.
fw::TCustomScrollBox* OrgChartEnclosingScrollBox(const fw::TControl* Control)
{
    for (fw::TFmxObject* P = Control->Parent(); P; P = P->Parent())
        if (auto* Box = qobject_cast<fw::TCustomScrollBox*>(P))
            return Box;
    return nullptr;
}

// One axis of scrolling a box into view: its near and far edges against the viewport.
float OrgChartScrollAxis(float V, float Near, float Far, float View, float Content)
{
    // With a view of 400: at V 300 a box from 100 to 250 is cut off on the near side and gives 100
    // - 50 = 50. At V 0 a box from 500 to 650 lies past the far side and gives 650 - 400 + 50 =
    // 300. A box already in full view is centred instead.
    if (V > Near)
        V = Near - OrgChartScrollRoom;
    else if (Far > V + View)
        V = Far - View + OrgChartScrollRoom;
    else if (View > Far - Near)
        V = Near + (Far - Near) / 2 - View / 2;
    // Centring a box close to the start goes negative, as 175 - 200 = -25 for a box from 100 to
    // 250, and becomes 0. Content no larger than the view cannot scroll, so it stays at 0.
    V = std::max(V, 0.0f);
    return Content > View ? std::min(V, Content - View) : 0;
}

} // namespace

// ---------------------------------------------------------------- zoom

void TQuarvelOrgChart::SetZoomScale(float Value)
{
    // std::clamp needs its low bound not to exceed its high one; SetMinZoom and SetMaxZoom keep
    // that by refusing values that would cross.
    Value = std::clamp(Value, FMinZoom, FMaxZoom);
    // Pinching on against a limit ends here, so it costs no rebuild.
    if (FZoomScale == Value)
        return;
    FZoomScale = Value;
    MarkForRebuild();
    if (IsLoading())
        return; // the first paint lays out
    // Laid out now rather than at the next paint, so the chart has its new size when the scroll
    // box realigns.
    RebuildIfNeeded();
    RealignScrollBoxParent();
    Repaint();
}

void TQuarvelOrgChart::SetMinZoom(float Value)
{
    if (Value <= 0 || Value > FMaxZoom)
        return;
    // The limit is stored before the zoom is pushed up to it, since SetZoomScale clamps against
    // the stored limits. Raising the minimum to 0.5 at a zoom of 0.3 moves the zoom to 0.5.
    FMinZoom = Value;
    if (Value > FZoomScale)
        SetZoomScale(Value);
}

void TQuarvelOrgChart::SetMaxZoom(float Value)
{
    // A maximum equal to the minimum is accepted and pins the zoom to that one value.
    if (Value <= 0 || Value < FMinZoom)
        return;
    FMaxZoom = Value;
    if (Value < FZoomScale)
        SetZoomScale(Value);
}

// Steps are relative to the current zoom, so in and out by the same percentage do not cancel: 1
// goes to 1.1 with 10 percent, then back to 0.99.
void TQuarvelOrgChart::ZoomIn(float Percent)
{
    SetZoomScale(FZoomScale * (1 + Percent / 100));
}

void TQuarvelOrgChart::ZoomOut(float Percent)
{
    // 100 percent or more gives zero or less here, which the clamp raises to FMinZoom.
    SetZoomScale(FZoomScale * (1 - Percent / 100));
}

void TQuarvelOrgChart::ZoomActual()
{
    SetZoomScale(1);
}

void TQuarvelOrgChart::ZoomToFit()
{
    fw::TCustomScrollBox* Box = OrgChartEnclosingScrollBox(this);
    if (!Box)
        return;
    if (FContentWidth <= 0 || FContentHeight <= 0) {
        // Never laid out: measure at the natural size first.
        FZoomScale = 1;
        MarkForRebuild();
        RebuildIfNeeded();
        // A chart without any laid-out box still has no content size, and the division further
        // down would be by zero.
        if (FContentWidth <= 0 || FContentHeight <= 0)
            return;
    }
    // A box not yet sized would give a factor of 0 and throw the chart to its minimum zoom.
    if (Box->Width() <= 0 || Box->Height() <= 0)
        return;
    // The content size is kept unzoomed, so the ratio is the zoom itself and not a change to it. A
    // box of 800 by 600 around content of 1000 by 500 gives min(0.8, 1.2) * 0.95 = 0.76, before
    // the limits.
    SetZoomScale(std::min(Box->Width() / FContentWidth, Box->Height() / FContentHeight) * OrgChartFitRoom);
}

void TQuarvelOrgChart::CMGesture(fw::TGestureEventInfo& EventInfo)
{
    if (EventInfo.GestureID != fw::igiZoom) {
        fw::TRectangle::CMGesture(EventInfo);
        return;
    }
    // An event with no stored distance also starts a pinch, which keeps the divisor further down
    // above zero once a real distance is stored.
    if (EventInfo.Flags.testFlag(fw::gfBegin) || FGestureStartDistance <= 0) {
        // Later events are all worked out from this zoom, so rounding does not pile up. Starting
        // at 1.5 with the fingers 200 apart, 300 apart gives 2.25, and back at 200 it is 1.5
        // again.
        FGestureStartZoom = FZoomScale;
        FGestureStartDistance = EventInfo.Distance;
        return;
    }
    if (EventInfo.Flags.testFlag(fw::gfEnd)) {
        FGestureStartDistance = 0;
        return;
    }
    // The fingers' separation against the one they began at; the raw distance would make fingers
    // 300 pixels apart jump to three times the zoom.
    SetZoomScale(FGestureStartZoom * float(EventInfo.Distance) / float(FGestureStartDistance));
}

// ---------------------------------------------------------------- find

void TQuarvelOrgChart::EmptyFoundNodes()
{
    // Slots must be reset before the list goes, because painting looks at the slot alone. Entries
    // may be null where a node was freed. The caller sets FCurrentFoundIndex.
    for (TOrgChartNode* Node : std::as_const(FFoundNodes))
        if (Node)
            Node->FFoundSlot = -1;
    FFoundNodes.clear();
    FFoundHoles = false;
}

// Closes the holes that NodeDestroying leaves and renumbers the slots. In [A, null, C] with index
// 1 current, C moves to slot 1 and becomes current. In [A, B, null] with index 2 current, the
// index falls back to 1, the last one left.
void TQuarvelOrgChart::CompactFoundNodes()
{
    if (!FFoundHoles)
        return;
    FFoundHoles = false;
    int32_t Kept = 0;
    int32_t Current = -1;
    for (int32_t I = 0; I < FFoundNodes.size(); ++I) {
        if (I == FCurrentFoundIndex)
            Current = Kept; // a freed current node hands over to the next one left
        TOrgChartNode* Node = FFoundNodes[I];
        if (!Node)
            continue;
        Node->FFoundSlot = Kept;
        // Kept never runs ahead of I, so moving entries down in place overwrites nothing still to
        // be read.
        FFoundNodes[Kept++] = Node;
    }
    FFoundNodes.resize(Kept);
    if (Kept == 0)
        FCurrentFoundIndex = -1;
    else if (FCurrentFoundIndex >= 0)
        FCurrentFoundIndex = std::min(Current < 0 ? 0 : Current, Kept - 1);
}

int32_t TQuarvelOrgChart::FindText(const QString& SearchText, bool CaseSensitive)
{
    // Drops the slots of the last search first, or its hits would stay highlighted.
    EmptyFoundNodes();
    if (SearchText.isEmpty()) {
        FCurrentFoundIndex = -1;
        Repaint();
        return 0;
    }
    // The markup is searched as it stands, tags included.
    const QString Needle = CaseSensitive ? SearchText : SearchText.toLower();
    // Depth first with the parent before its children, which sets the order that next and previous
    // follow. The lambda is handed to itself, as it has no name to call itself by.
    const auto Visit = [&](const auto& Self, TOrgChartNode* Node) -> void {
        const bool Hit
            = CaseSensitive ? Node->HTMLText().contains(Needle) : Node->HTMLText().toLower().contains(Needle);
        if (Hit) {
            // The slot is the index the node is about to take, so it is read before the append.
            Node->FFoundSlot = int32_t(FFoundNodes.size());
            FFoundNodes.append(Node);
        }
        // Collapsed nodes are searched as well, so the count can include hits that are not on
        // show.
        for (int32_t I = 0; I < Node->GetChildCount(); ++I)
            Self(Self, Node->GetChild(I));
    };
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        Visit(Visit, FNodes->GetItem(I));
    if (FFoundNodes.isEmpty()) {
        FCurrentFoundIndex = -1;
    } else {
        FCurrentFoundIndex = 0;
        ScrollToNode(FFoundNodes.first());
    }
    Repaint();
    return int32_t(FFoundNodes.size());
}

void TQuarvelOrgChart::ClearFind()
{
    // Compacting first lets a list made up only of holes count as empty; the index is then already
    // -1.
    CompactFoundNodes();
    if (FFoundNodes.isEmpty())
        return;
    EmptyFoundNodes();
    FCurrentFoundIndex = -1;
    Repaint();
}

// Hands out the chart's live list, not a copy: a later search changes it, and a node freed
// meanwhile turns into null in it.
const QList<TOrgChartNode*>& TQuarvelOrgChart::GetFoundNodes()
{
    CompactFoundNodes();
    return FFoundNodes;
}

int32_t TQuarvelOrgChart::GetFoundCount()
{
    CompactFoundNodes();
    return int32_t(FFoundNodes.size());
}

int32_t TQuarvelOrgChart::GetCurrentFoundIndex()
{
    CompactFoundNodes();
    return FCurrentFoundIndex;
}

bool TQuarvelOrgChart::GoToNextFound()
{
    CompactFoundNodes();
    if (FFoundNodes.isEmpty())
        return false;
    // Wraps round: with three hits, index 2 goes on to 0.
    FCurrentFoundIndex = (FCurrentFoundIndex + 1) % int32_t(FFoundNodes.size());
    ScrollToNode(FFoundNodes[FCurrentFoundIndex]);
    Repaint();
    return true;
}

bool TQuarvelOrgChart::GoToPreviousFound()
{
    CompactFoundNodes();
    if (FFoundNodes.isEmpty())
        return false;
    // Tested for below zero because the C++ remainder of -1 is -1, not the last index. With three
    // hits, 0 goes back to 2.
    FCurrentFoundIndex = FCurrentFoundIndex - 1 < 0 ? int32_t(FFoundNodes.size()) - 1 : FCurrentFoundIndex - 1;
    ScrollToNode(FFoundNodes[FCurrentFoundIndex]);
    Repaint();
    return true;
}

void TQuarvelOrgChart::ScrollToNode(TOrgChartNode* Node)
{
    // A node that was never laid out has an empty rectangle and no place to scroll to.
    if (!Node || Node->NodeRect().IsEmpty())
        return;
    fw::TCustomScrollBox* Box = OrgChartEnclosingScrollBox(this);
    if (!Box)
        return;
    // The box is taken as viewport coordinates: the chart is meant to fill its scroll box's content.
    const fw::TRectF& R = Node->NodeRect();
    const fw::TPointF V = Box->ViewportPosition();
    const fw::TRectF Content = Box->ContentBounds();
    const float VX = OrgChartScrollAxis(V.X, R.Left, R.Right, Box->Width(), Content.Width());
    const float VY = OrgChartScrollAxis(V.Y, R.Top, R.Bottom, Box->Height(), Content.Height());
    Box->SetViewportPosition(fw::TPointF(VX, VY));
}

void TQuarvelOrgChart::NodeDestroying(TOrgChartNode* Node)
{
    if (IsDestroying() || !FNodes)
        return;
    // Every node of a freed subtree comes through here before it goes, so checking the node
    // itself is enough; comparing addresses later could not tell a new node at the same address.
    if (FHoverNode == Node)
        FHoverNode = nullptr;
    if (FHoverConnector == Node)
        FHoverConnector = nullptr;
    if (FPressedNode == Node)
        FPressedNode = nullptr;
    if (FPressedConnector == Node)
        FPressedConnector = nullptr;
    // The slot is believed only if the list still holds this node there. The entry is set to null
    // rather than removed, so the other nodes' slots stay right and freeing a large subtree does
    // not shift the list for each node.
    if (Node->FFoundSlot >= 0 && Node->FFoundSlot < FFoundNodes.size() && FFoundNodes[Node->FFoundSlot] == Node) {
        FFoundNodes[Node->FFoundSlot] = nullptr;
        FFoundHoles = true;
    }
    Node->FFoundSlot = -1;
}

// ---------------------------------------------------------------- mouse

TOrgChartNode* TQuarvelOrgChart::FindConnectorAt(const fw::TPointF& P) const
{
    // Hidden buttons do not react.
    if (!FShowConnectorButtons)
        return nullptr;
    // The square is built from the centre and the current button size, because changing that size
    // repaints without a new layout and leaves ConnectorRect at its old extent. Size 16 around
    // (100, 80) covers 92 to 108 and 72 to 88.
    const float S = FConnectorButtonSize;
    const auto Visit = [&](const auto& Self, TOrgChartNode* Node) -> TOrgChartNode* {
        // A childless node has no button, and the layout does not set its ConnectorRect.
        if (Node->GetChildCount() == 0)
            return nullptr;
        const fw::TPointF C = Node->ConnectorRect().CenterPoint();
        if (fw::TRectF(C.X - S / 2, C.Y - S / 2, C.X + S / 2, C.Y + S / 2).Contains(P))
            return Node;
        // A collapsed node's own button was tested above and must stay clickable; only its hidden
        // children are passed over.
        if (!Node->Expanded())
            return nullptr;
        for (int32_t I = 0; I < Node->GetChildCount(); ++I)
            if (TOrgChartNode* Found = Self(Self, Node->GetChild(I)))
                return Found;
        return nullptr;
    };
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        if (TOrgChartNode* Found = Visit(Visit, FNodes->GetItem(I)))
            return Found;
    return nullptr;
}

TOrgChartNode* TQuarvelOrgChart::FindNodeAt(const fw::TPointF& P) const
{
    const auto Visit = [&](const auto& Self, TOrgChartNode* Node) -> TOrgChartNode* {
        if (Node->NodeRect().Contains(P))
            return Node;
        // The layout does not refresh rectangles beneath a collapsed node, so they may hold old
        // positions and must not be hit.
        if (!Node->Expanded())
            return nullptr;
        for (int32_t I = 0; I < Node->GetChildCount(); ++I)
            if (TOrgChartNode* Found = Self(Self, Node->GetChild(I)))
                return Found;
        return nullptr;
    };
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        if (TOrgChartNode* Found = Visit(Visit, FNodes->GetItem(I)))
            return Found;
    return nullptr;
}

void TQuarvelOrgChart::SetHover(TOrgChartNode* Node, TOrgChartNode* Connector)
{
    const bool Changed = Node != FHoverNode || Connector != FHoverConnector;
    FHoverNode = Node;
    FHoverConnector = Connector;
    // The cursor is set on every call, but the repaint is kept for real changes, as mouse moves
    // come in long runs.
    SetCursor(Node || Connector ? fw::crHandPoint : fw::crDefault);
    if (Changed)
        Repaint();
}

void TQuarvelOrgChart::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    // The inherited handler may run code that frees the chart; the QPointer then turns null and no
    // member may be touched.
    QPointer<TQuarvelOrgChart> Guard(this);
    fw::TRectangle::MouseMove(Shift, X, Y);
    if (!Guard)
        return;
    FLastMousePos = fw::TPointF(X, Y);
    TOrgChartNode* Connector = FindConnectorAt(FLastMousePos);
    // A button wins over a box beneath it, so at most one of the two is hovered.
    SetHover(Connector ? nullptr : FindNodeAt(FLastMousePos), Connector);
}

void TQuarvelOrgChart::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelOrgChart> Guard(this);
    fw::TRectangle::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != fw::mbLeft)
        return;
    const fw::TPointF P(X, Y);
    if (TOrgChartNode* Connector = FindConnectorAt(P))
        FPressedConnector = Connector;
    else if (TOrgChartNode* Node = FindNodeAt(P))
        FPressedNode = Node;
    else
        return;
    Repaint();
}

void TQuarvelOrgChart::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelOrgChart> Guard(this);
    fw::TRectangle::MouseUp(Button, Shift, X, Y);
    if (!Guard || Button != fw::mbLeft)
        return;
    // Read before the fields are cleared, since it decides on the closing repaint.
    const bool WasPressed = FPressedNode || FPressedConnector;
    FPressedNode = nullptr;
    FPressedConnector = nullptr;
    const fw::TPointF P(X, Y);
    if (TOrgChartNode* Connector = FindConnectorAt(P)) {
        // Repaints by itself, which also removes the pressed look, so nothing more is due here.
        ToggleNodeExpanded(Connector);
        return;
    }
    if (TOrgChartNode* Node = FindNodeAt(P); Node && FOnNodeClick) {
        // The handler may free the node or the whole chart, so neither is used again until the
        // guard has been checked.
        FOnNodeClick(this, Node);
        if (!Guard)
            return;
    }
    if (WasPressed)
        Repaint();
}

void TQuarvelOrgChart::ToggleNodeExpanded(TOrgChartNode* Node)
{
    QPointer<TQuarvelOrgChart> Guard(this);
    Node->SetExpanded(!Node->Expanded());
    // Needed for deeper nodes: SetExpanded marks the chart only when the node is at the top level.
    MarkForRebuild();
    if (FOnNodeExpand) {
        // Raised after the change, so the handler receives the new state.
        FOnNodeExpand(this, Node, Node->Expanded());
        if (!Guard)
            return;
    }
    Repaint();
}

void TQuarvelOrgChart::DoMouseLeave()
{
    QPointer<TQuarvelOrgChart> Guard(this);
    fw::TRectangle::DoMouseLeave();
    if (!Guard)
        return;
    if (!FHoverNode && !FHoverConnector && !FPressedNode && !FPressedConnector)
        return;
    // The press is dropped too, or the box would keep its pressed look after the pointer has gone.
    FHoverNode = FHoverConnector = FPressedNode = FPressedConnector = nullptr;
    SetCursor(fw::crDefault);
    Repaint();
}

} // namespace Quarvel
