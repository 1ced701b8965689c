// The organisation chart's layout (every node centred over its subtree, the chart sized to the
// result and centred in it) and its painting of connectors, expand buttons and highlights.

#include "dataviews/Quarvel.OrgChart.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Places the shown nodes and paints what belongs around their labels. MeasureSubtree stores each
// subtree's size from the bottom up, LayoutNode then places boxes from those sizes, and
// LayoutNodes fits the chart to the result. Painting first brings the layout up to date, then
// draws all connectors and buttons, then all highlights. Node rectangles are in zoomed chart
// coordinates, whereas FContentWidth and FContentHeight are kept unzoomed for fitting.
constexpr float OrgChartOrigin = 20; // unzoomed room above and left of the content
constexpr float OrgChartMargin = 40; // unzoomed room added right of and below the content
constexpr float OrgChartHighlightRadius = 3;
constexpr float OrgChartHighlightFillOpacity = 0.3f;
constexpr float OrgChartGlyphThickness = 1.5f;

// One look for a button or highlight, picked by its state and used for fill and outline alike.
struct TOrgChartPaintColours {
    fw::TAlphaColor Fill;
    fw::TAlphaColor Stroke;
    float Thickness;
};

// True for collapsed parents too, as they keep an expand button; OrgChartChildrenShown is the test
// for going down into the children.
bool OrgChartNodeHasChildren(const TOrgChartNode* Node)
{
    return Node->GetChildCount() > 0;
}

bool OrgChartChildrenShown(const TOrgChartNode* Node)
{
    return Node->Expanded() && Node->GetChildCount() > 0;
}

// Changes the canvas's shared stroke, which stays so for whatever is drawn next; Paint's state
// saver puts the old one back at the end.
void SetOrgChartStroke(fw::TCanvas* ACanvas, fw::TAlphaColor Color, float Thickness)
{
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetKind(fw::TBrushKind::Solid);
    Stroke->SetColor(Color);
    Stroke->SetThickness(Thickness);
}

} // namespace

// ---------------------------------------------------------------- layout

void TQuarvelOrgChart::MeasureSubtree(TOrgChartNode* Node) const
{
    // One bottom-up pass, so that placing reads each subtree's extent instead of recomputing it
    // at every level.
    const float W = ScaledNodeWidth();
    const float H = ScaledNodeHeight();
    // One box is the least a node takes up, and all a collapsed node takes up, so hidden children
    // claim no room.
    Node->FSubtreeWidth = W;
    Node->FSubtreeHeight = H;
    if (!OrgChartChildrenShown(Node))
        return;
    const float HS = ScaledHorizontalSpacing();
    const float VS = ScaledVerticalSpacing();
    const int32_t N = Node->GetChildCount();
    float Width = 0;
    float Height = 0;
    for (int32_t I = 0; I < N; ++I) {
        TOrgChartNode* Child = Node->GetChild(I);
        // The child must be measured first, as its size is read straight after.
        MeasureSubtree(Child);
        // With boxes 100 by 50, gaps 20 across and 30 down, and leaf children: three in a row
        // measure 100 + 120 + 120 = 340 wide, while two in a column measure 100 wide and 2 * (30 +
        // 50) = 160 high.
        if (Node->ChildOrientation() == TChildOrientation::coVertical) {
            Width = std::max(Width, Child->FSubtreeWidth);
            Height += VS + Child->FSubtreeHeight;
        } else {
            Width += Child->FSubtreeWidth + (I > 0 ? HS : 0);
            Height = std::max(Height, Child->FSubtreeHeight);
        }
    }
    Node->FSubtreeWidth = std::max(W, Width);
    // A column has already counted a gap above each child, so only the box is added: 50 + 160 =
    // 210. A row still needs its single gap: 50 + 30 + 50 = 130.
    Node->FSubtreeHeight = Node->ChildOrientation() == TChildOrientation::coVertical ? H + Height : H + VS + Height;
}

// X is the left edge of the whole subtree, not of the box, and the result is where the next
// sibling's subtree starts. MeasureSubtree must have run on the node first, since the stored
// extents are taken as they are.
float TQuarvelOrgChart::LayoutNode(TOrgChartNode* Node, float X, float Y, int32_t ALevel)
{
    const float W = ScaledNodeWidth();
    const float H = ScaledNodeHeight();
    const float HS = ScaledHorizontalSpacing();
    const float VS = ScaledVerticalSpacing();
    Node->FLevel = ALevel;
    const float L = Node->FSubtreeWidth;
    // Centres the box over its subtree: at X 20 with an extent of 340 and a box of 100, Left is 20
    // + 120 = 140.
    const float Left = X + (L - W) / 2;
    Node->FNodeRect = fw::TRectF(Left, Y, Left + W, Y + H);
    // Set for collapsed nodes as well, whose button must still be found. Its centre lies halfway
    // down the gap: with the box ending at 70 and a gap of 30, at 85.
    if (OrgChartNodeHasChildren(Node)) {
        const float S = FConnectorButtonSize;
        const fw::TPointF C(Left + W / 2, Y + H + VS / 2);
        Node->FConnectorRect = fw::TRectF(C.X - S / 2, C.Y - S / 2, C.X + S / 2, C.Y + S / 2);
    }
    if (OrgChartChildrenShown(Node)) {
        const int32_t N = Node->GetChildCount();
        if (Node->ChildOrientation() == TChildOrientation::coVertical) {
            // Each child goes below the previous child's shown subtree, not just below its box, so
            // an expanded child's descendants keep clear of its next sibling.
            float Top = Y + H + VS;
            for (int32_t I = 0; I < N; ++I) {
                TOrgChartNode* Child = Node->GetChild(I);
                LayoutNode(Child, X, Top, ALevel + 1);
                Top += Child->FSubtreeHeight + VS;
            }
        } else {
            // Each call returns the next start, so with children 100 wide and gaps of 20 they
            // begin at 20, 140 and 260. A child measures at least one box, so with gaps of zero or
            // more the row fills the node's extent and the node ends up centred over it.
            float ChildX = X;
            for (int32_t I = 0; I < N; ++I)
                ChildX = LayoutNode(Node->GetChild(I), ChildX, Y + H + VS, ALevel + 1);
        }
    }
    return X + L + HS;
}

void TQuarvelOrgChart::LayoutNodes()
{
    const float Z = FZoomScale;
    if (FOrientation == TOrgChartOrientation::ocoTopDown) {
        float X = OrgChartOrigin * Z;
        const float Y = OrgChartOrigin * Z;
        for (int32_t I = 0; I < FNodes->Count(); ++I) {
            TOrgChartNode* Node = FNodes->GetItem(I);
            MeasureSubtree(Node);
            // Top-level nodes sit side by side like siblings, each starting where the one before
            // it ended.
            X = LayoutNode(Node, X, Y, 0);
        }
    }
    float Right = 0;
    float Bottom = 0;
    CollectContentExtent(Right, Bottom);
    // The first sizing gives the width to centre in; the second, after the shift, takes in the
    // moved boxes.
    SizeToContent(Right, Bottom, false);
    if (Right > 0 && Width() > Right) {
        // At zoom 1, boxes from 20 to 360 first give a width of 400. The spare 40 is halved, so
        // they move to 40 to 380 and the width becomes 420, which leaves 40 free on both sides. A
        // chart held wider than its content has more to halve.
        const float DX = (Width() - Right) / 2;
        for (int32_t I = 0; I < FNodes->Count(); ++I)
            OffsetNodeRects(FNodes->GetItem(I), DX);
        CollectContentExtent(Right, Bottom);
        SizeToContent(Right, Bottom, true);
    }
    // Comes last, when the size is final.
    RealignScrollBoxParent();
}

// Only right and bottom are needed, as the layout starts from a fixed corner. Both are 0 when no
// shown node has a box, and the result is then false.
bool TQuarvelOrgChart::CollectContentExtent(float& Right, float& Bottom) const
{
    Right = 0;
    Bottom = 0;
    bool Any = false;
    const auto Visit = [&](const auto& Self, const TOrgChartNode* Node) -> void {
        const fw::TRectF& R = Node->NodeRect();
        if (!R.IsEmpty()) {
            // The first box replaces the starting 0 instead of being compared with it.
            Right = Any ? std::max(Right, R.Right) : R.Right;
            Bottom = Any ? std::max(Bottom, R.Bottom) : R.Bottom;
            Any = true;
        }
        // Hidden nodes may keep rectangles from an earlier layout, which must not stretch the
        // chart.
        if (OrgChartChildrenShown(Node))
            for (int32_t I = 0; I < Node->GetChildCount(); ++I)
                Self(Self, Node->GetChild(I));
    };
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        Visit(Visit, FNodes->GetItem(I));
    return Any;
}

// With OnlyWhenContent set, a side without content keeps its size; otherwise it is set to 0, so an
// emptied chart leaves nothing to scroll.
void TQuarvelOrgChart::SizeToContent(float Right, float Bottom, bool OnlyWhenContent)
{
    const float Z = FZoomScale;
    if (Right > 0) {
        SetWidth(Right + OrgChartMargin * Z);
        // Dividing by the zoom makes this the width at zoom 1: at zoom 2 a Right of 720 gives a
        // control 800 wide and a content width of 400. ZoomToFit depends on that.
        FContentWidth = Right / Z + OrgChartMargin;
    } else if (!OnlyWhenContent) {
        SetWidth(0);
        FContentWidth = 0;
    }
    if (Bottom > 0) {
        SetHeight(Bottom + OrgChartMargin * Z);
        FContentHeight = Bottom / Z + OrgChartMargin;
    } else if (!OnlyWhenContent) {
        SetHeight(0);
        FContentHeight = 0;
    }
}

void TQuarvelOrgChart::OffsetNodeRects(TOrgChartNode* Node, float DX)
{
    Node->FNodeRect.Offset(DX, 0);
    // The button's rectangle moves along with the box, or clicks would be tested at the old place.
    if (OrgChartNodeHasChildren(Node))
        Node->FConnectorRect.Offset(DX, 0);
    if (OrgChartChildrenShown(Node))
        for (int32_t I = 0; I < Node->GetChildCount(); ++I)
            OffsetNodeRects(Node->GetChild(I), DX);
}

// ---------------------------------------------------------------- painting

void TQuarvelOrgChart::Paint()
{
    fw::TRectangle::Paint();
    // Must come before any drawing here, since connectors and highlights read the rectangles it
    // lays out.
    RebuildIfNeeded();
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    // Two full passes, so that no connector is drawn over a highlight, whichever nodes they belong
    // to.
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        DrawConnectors(ACanvas, FNodes->GetItem(I));
    for (int32_t I = 0; I < FNodes->Count(); ++I)
        DrawNodeHighlights(ACanvas, FNodes->GetItem(I));
}

void TQuarvelOrgChart::DrawConnectors(fw::TCanvas* ACanvas, TOrgChartNode* Node)
{
    if (!OrgChartNodeHasChildren(Node))
        return;
    // A collapsed node shows only its plus button, with no lines, and ends the walk.
    if (!Node->Expanded()) {
        if (FShowConnectorButtons)
            DrawExpandButton(ACanvas, Node, Node->ConnectorRect().CenterPoint(), true);
        return;
    }
    DrawExpandedNodeConnectors(ACanvas, Node);
    for (int32_t I = 0; I < Node->GetChildCount(); ++I)
        DrawConnectors(ACanvas, Node->GetChild(I));
}

void TQuarvelOrgChart::DrawExpandedNodeConnectors(fw::TCanvas* ACanvas, TOrgChartNode* Node)
{
    SetOrgChartStroke(ACanvas, FConnectorColor, FConnectorThickness);
    const fw::TRectF& R = Node->NodeRect();
    const float CX = (R.Left + R.Right) / 2;
    const float B = R.Bottom;
    // Halfway down the gap, the same point LayoutNode gives ConnectorRect as its centre. The two
    // must agree, or the drawn button and its click area drift apart.
    const float MY = B + ScaledVerticalSpacing() / 2;
    const int32_t N = Node->GetChildCount();
    if (Node->ChildOrientation() == TChildOrientation::coVertical) {
        // The line is drawn piece by piece, from the bottom of one child to the top of the next,
        // so it does not run through the children's own boxes.
        float From = B;
        for (int32_t I = 0; I < N; ++I) {
            const fw::TRectF& C = Node->GetChild(I)->NodeRect();
            ACanvas->DrawLine(fw::TPointF(CX, From), fw::TPointF(CX, C.Top), 1);
            From = C.Bottom;
        }
    } else {
        ACanvas->DrawLine(fw::TPointF(CX, B), fw::TPointF(CX, MY), 1);
        float MinX = 0;
        float MaxX = 0;
        for (int32_t I = 0; I < N; ++I) {
            const fw::TRectF& C = Node->GetChild(I)->NodeRect();
            const float ChildX = (C.Left + C.Right) / 2;
            MinX = I == 0 ? ChildX : std::min(MinX, ChildX);
            MaxX = I == 0 ? ChildX : std::max(MaxX, ChildX);
            ACanvas->DrawLine(fw::TPointF(ChildX, MY), fw::TPointF(ChildX, C.Top), 1);
        }
        // The crossbar joins the outermost children's centres. A single child sits straight under
        // the stem and needs none.
        if (N > 1)
            ACanvas->DrawLine(fw::TPointF(MinX, MY), fw::TPointF(MaxX, MY), 1);
    }
    // Drawn after the lines, so its filled circle covers the point where they meet.
    if (FShowConnectorButtons)
        DrawExpandButton(ACanvas, Node, fw::TPointF(CX, MY), false);
}

void TQuarvelOrgChart::DrawExpandButton(fw::TCanvas* ACanvas, TOrgChartNode* Node, const fw::TPointF& Centre, bool Plus)
{
    TOrgChartPaintColours Colours { 0xFFFFFFFF, FConnectorColor, FConnectorThickness };
    // Pressed is tested before hovered, because a button being pressed normally has the pointer
    // over it as well.
    if (Node == FPressedConnector)
        Colours = { 0xFFE0E0E0, 0xFF0078D7, 2.5f };
    else if (Node == FHoverConnector)
        Colours = { 0xFFF0F0F0, 0xFF0078D7, 2 };
    const float S = FConnectorButtonSize;
    const fw::TRectF Circle(Centre.X - S / 2, Centre.Y - S / 2, Centre.X + S / 2, Centre.Y + S / 2);
    fw::TBrush* Fill = ACanvas->Fill();
    Fill->SetKind(fw::TBrushKind::Solid);
    Fill->SetColor(Colours.Fill);
    // Filled before it is outlined, which hides the connector behind the button and leaves the
    // outline whole.
    ACanvas->FillEllipse(Circle, 1);
    SetOrgChartStroke(ACanvas, Colours.Stroke, Colours.Thickness);
    ACanvas->DrawEllipse(Circle, 1);
    ACanvas->Stroke()->SetThickness(OrgChartGlyphThickness);
    // The arms reach a quarter of the size each way, so a button of 16 gets a bar 8 long. The
    // upright that makes it a plus is added only for a collapsed node.
    ACanvas->DrawLine(fw::TPointF(Centre.X - S / 4, Centre.Y), fw::TPointF(Centre.X + S / 4, Centre.Y), 1);
    if (Plus)
        ACanvas->DrawLine(fw::TPointF(Centre.X, Centre.Y - S / 4), fw::TPointF(Centre.X, Centre.Y + S / 4), 1);
    else
        ACanvas->Stroke()->SetThickness(FConnectorThickness);
}

void TQuarvelOrgChart::DrawNodeHighlights(fw::TCanvas* ACanvas, TOrgChartNode* Node)
{
    DrawNodeHighlight(ACanvas, Node);
    // Hidden children are skipped, as their rectangles may be out of date.
    if (!OrgChartChildrenShown(Node))
        return;
    for (int32_t I = 0; I < Node->GetChildCount(); ++I)
        DrawNodeHighlights(ACanvas, Node->GetChild(I));
}

void TQuarvelOrgChart::DrawNodeHighlight(fw::TCanvas* ACanvas, TOrgChartNode* Node)
{
    const fw::TRectF& R = Node->NodeRect();
    if (R.IsEmpty())
        return;
    // The order sets which look wins: pressed, hovered, current hit, other hit. A hit under the
    // pointer therefore loses its search colours until the pointer leaves. The test for a slot of
    // at least 0 matters, since a plain comparison would match every node when slot and current
    // index are both -1.
    TOrgChartPaintColours Colours;
    if (Node == FPressedNode)
        Colours = { 0x30000000, 0xFF0078D7, 3 };
    else if (Node == FHoverNode)
        Colours = { 0x200078D7, 0xFF0078D7, 2 };
    else if (Node->FFoundSlot >= 0 && Node->FFoundSlot == FCurrentFoundIndex)
        Colours = { 0x40FF4500, 0xFFFF4500, 3 };
    else if (Node->FFoundSlot >= 0)
        Colours = { 0x30FFD700, 0xFFFFA500, 2 };
    else
        return;
    fw::TBrush* Fill = ACanvas->Fill();
    Fill->SetKind(fw::TBrushKind::Solid);
    Fill->SetColor(Colours.Fill);
    // The fill colours carry their own alpha and are drawn at 0.3 on top of it, which keeps the
    // highlights faint over the label.
    ACanvas->FillRect(
        R, OrgChartHighlightRadius, OrgChartHighlightRadius, fw::AllCorners, OrgChartHighlightFillOpacity);
    // The outline comes after the fill and at full opacity, so it stays clear while the inside is
    // faint.
    SetOrgChartStroke(ACanvas, Colours.Stroke, Colours.Thickness);
    ACanvas->DrawRect(R, OrgChartHighlightRadius, OrgChartHighlightRadius, fw::AllCorners, 1);
}

} // namespace Quarvel
