// The tree view's painting: rows, pills, connectors and expanders, in that order, drawn only for
// the rows that meet what the canvas can still change.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Draws the tree from the rectangles that the last rebuild stored in the nodes. Paint first
// settles a pending rebuild, then runs its passes over FVisibleNodes; each pass enters at the row
// FirstRowAt finds and stops at the first row whose top lies below the visible area. This works
// only while the rows stay sorted from top to bottom. The generated labels are children, so
// PaintChildren draws them by the same search, with a wider margin.
constexpr fw::TAlphaColor TreeExpanderFallbackColor = 0xFF696969;
constexpr float TreeExpanderScale = 0.28f;
// How far a floating badge may reach out of its row: rows this near the painted area paint too.
constexpr float TreeBadgeReach = 48;

// A colour with zero alpha counts as unset even when its other bits are not zero: 0x00FF0000
// fails, 0x18000000 passes.
bool TreeColorShows(fw::TAlphaColor C)
{
    return C != 0 && (C >> 24) != 0;
}

float TreeCentreY(const fw::TRectF& R)
{
    return (R.Top + R.Bottom) / 2;
}

} // namespace

// The order of the tests is the order of precedence. A node's own background and the alternating
// colour must be visible to count, but the selection and hover colours are returned as they are:
// with a selection colour of 0 the selected row gets no fill rather than the colours further down.
fw::TAlphaColor TQuarvelAdvancedTreeView::RowColor(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FVisibleNodes.size())
        return 0;
    const TQuarvelTreeNode* N = FVisibleNodes[AIndex];
    if (TreeColorShows(N->FBackgroundColor))
        return N->FBackgroundColor;
    if (N == FSelectedNode)
        return FSelectedNodeColor;
    if (N == FHoverNode)
        return FNodeHoverColor;
    // Parity is that of the shown row, not of the node among its siblings, so expanding a branch
    // can change the colour of the rows below it.
    if (AIndex % 2 == 1 && TreeColorShows(FAlternatingRowColor))
        return FAlternatingRowColor;
    return FNodeFillColor;
}

// A row whose bottom equals Y still counts as reaching it. With rows 36 high starting at 0, Y =
// 100 passes the bottoms 36 and 72 and gives index 2. When every row ends above Y the result is
// the row count, which ends the callers' loops at once.
int32_t TQuarvelAdvancedTreeView::FirstRowAt(float Y) const
{
    // Rows run top to bottom, so the first one reaching Y is found by halving.
    const auto It = std::lower_bound(FVisibleNodes.cbegin(), FVisibleNodes.cend(), Y,
        [](const TQuarvelTreeNode* N, float V) { return N->FNodeRect.Bottom < V; });
    return int32_t(It - FVisibleNodes.cbegin());
}

void TQuarvelAdvancedTreeView::Paint()
{
    fw::TRectangle::Paint();
    // The row list is being refilled during a rebuild, so only the background rectangle is painted
    // then.
    if (FRebuilding)
        return;
    RebuildIfFlagged();
    fw::TCanvas* C = Canvas();
    if (!C || FVisibleNodes.isEmpty())
        return;
    fw::TRectF Visible = C->VisibleRect();
    if (Visible.IsEmpty())
        Visible = LocalRect();
    // The passes change fill, stroke and font without putting them back, so the saved state has to
    // span all of them.
    fw::TCanvasStateSaver Saved(C);
    PaintRows(C, Visible);
    PaintPills(C, Visible);
    if (FShowConnectors)
        PaintConnectors(C, Visible);
    PaintExpanders(C, Visible);
}

void TQuarvelAdvancedTreeView::PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix)
{
    fw::TRectF Visible = ACanvas->VisibleRect();
    // Without a usable area or a settled row list the rows cannot be chosen, so the framework
    // paints all children.
    if (Visible.IsEmpty() || FRebuilding) {
        fw::TRectangle::PaintChildren(ACanvas, AMatrix);
        return;
    }
    // Only the labels of rows near the painted area: with thousands of rows, even skipping each
    // of the others one by one would cost more than the rows on screen.
    const auto IsGenerated = [this](fw::TControl* C) {
        // A generated label has no owner and carries the current rebuild number in its Tag; the
        // type check runs last.
        return C->Owner() == nullptr && C->Tag() == FRebuildCount && dynamic_cast<TQuarvelAdvancedHTMLLabel*>(C);
    };
    // Walking every child is worth it only when there are more children than the rebuild made:
    // 5000 labels, 200 badges and 5200 children skip it.
    if (Controls().size() > qsizetype(FLabels.size()) + qsizetype(FBadges.size())) {
        const QList<fw::TControl*> List = Controls(); // a paint handler may add or remove children
        for (fw::TControl* C : List)
            if (C->Visible() && !IsGenerated(C))
                PaintChild(C, ACanvas, AMatrix);
    }
    // For an area from 500 to 900 this covers the rows from the first bottom at or past 452 to the
    // last top at or before 948.
    for (int32_t I = FirstRowAt(Visible.Top - TreeBadgeReach); I < FVisibleNodes.size(); ++I) {
        const TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > Visible.Bottom + TreeBadgeReach)
            break;
        if (N->FNodeLabel && N->FNodeLabel->Visible())
            PaintChild(N->FNodeLabel, ACanvas, AMatrix);
    }
}

void TQuarvelAdvancedTreeView::PaintRows(fw::TCanvas* ACanvas, const fw::TRectF& AVisible)
{
    const bool Border = TreeColorShows(FNodeBorderColor);
    for (int32_t I = FirstRowAt(AVisible.Top); I < FVisibleNodes.size(); ++I) {
        const TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > AVisible.Bottom)
            break;
        fw::TRectF R = N->FNodeRect;
        // Level 3 with an indent of 20 starts at 60. The cap at R.Right keeps the width from going
        // negative in a narrow control.
        if (FIndentNodeBackground)
            R.Left = std::min(R.Right, float(N->FLevel) * FIndentWidth);
        // A corner never exceeds half the shorter side: radius 50 on a row 200 by 36 becomes 18.
        const float Radius = std::min(FNodeCornerRadius, std::min(R.Width(), R.Height()) / 2);
        const fw::TAlphaColor Color = RowColor(I);
        if (TreeColorShows(Color)) {
            ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Fill()->SetColor(Color);
            // The colour's alpha acts twice, through the colour and the opacity, as it always has.
            ACanvas->FillRect(R, Radius, Radius, fw::AllCorners, float(Color >> 24) / 255.0f);
        }
        if (!Border)
            continue;
        ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Stroke()->SetColor(FNodeBorderColor);
        ACanvas->Stroke()->SetThickness(1);
        if (Radius > 0) {
            // A stroke of thickness 1 reaches half a unit to each side of its path, so the inset
            // keeps the border inside the row.
            const fw::TRectF Inset(R.Left + 0.5f, R.Top + 0.5f, R.Right - 0.5f, R.Bottom - 0.5f);
            ACanvas->DrawRect(Inset, Radius, Radius, fw::AllCorners, 1);
        } else {
            ACanvas->DrawLine(fw::TPointF(R.Left, R.Bottom - 0.5f), fw::TPointF(R.Right, R.Bottom - 0.5f), 1);
        }
    }
}

void TQuarvelAdvancedTreeView::PaintPills(fw::TCanvas* ACanvas, const fw::TRectF& AVisible)
{
    SetPillFont(ACanvas);
    for (int32_t I = FirstRowAt(AVisible.Top); I < FVisibleNodes.size(); ++I) {
        const TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > AVisible.Bottom)
            break;
        const fw::TRectF& R = N->FPillRect;
        if (N->FPillText.isEmpty() || R.IsEmpty())
            continue;
        const float Radius = R.Height() / 2;
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Fill()->SetColor(N->FPillColor);
        ACanvas->FillRect(R, Radius, Radius, fw::AllCorners, 1);
        // Text is drawn with the fill colour too, so the colour can change only after the pill's
        // body is filled.
        ACanvas->Fill()->SetColor(N->FPillTextColor);
        ACanvas->FillText(R, N->FPillText, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    }
}

void TQuarvelAdvancedTreeView::PaintConnectors(fw::TCanvas* ACanvas, const fw::TRectF& AVisible)
{
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(FConnectorColor);
    ACanvas->Stroke()->SetThickness(FConnectorThickness);
    const float HalfExpander = FExpanderSize / 2;
    const auto DrawBranch = [&](const TQuarvelTreeNode* N) {
        // The children of a collapsed node have no rows, so their rectangles must not be used.
        if (!N->FExpanded || N->FChildren->Count() == 0)
            return;
        // The line ends at the last direct child, even when that child has an open branch of its
        // own further down.
        const TQuarvelTreeNode* Last = N->FChildren->GetItem(N->FChildren->Count() - 1);
        const float X = float(N->FLevel + 1) * FIndentWidth + HalfExpander;
        ACanvas->DrawLine(
            fw::TPointF(X, TreeCentreY(N->FExpanderRect)), fw::TPointF(X, TreeCentreY(Last->FNodeRect)), 1);
    };
    const int32_t First = FirstRowAt(AVisible.Top);
    if (First >= FVisibleNodes.size())
        return;
    // A branch line crossing the top edge belongs to an ancestor of the first row drawn.
    for (const TQuarvelTreeNode* A = FVisibleNodes[First]->ParentNode(); A; A = A->ParentNode())
        DrawBranch(A);
    // The ancestors of the first row all have lower indexes, so this loop draws none of their
    // branches a second time.
    for (int32_t I = First; I < FVisibleNodes.size(); ++I) {
        const TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > AVisible.Bottom)
            break;
        DrawBranch(N);
        const TQuarvelTreeNode* Parent = N->ParentNode();
        if (!Parent)
            continue;
        // The same formula as in DrawBranch, applied to the parent, so that both lines meet:
        // parent level 1, indent 20 and expander 20 give 50.
        const float X = float(Parent->FLevel + 1) * FIndentWidth + HalfExpander;
        const float Y = TreeCentreY(N->FNodeRect);
        ACanvas->DrawLine(fw::TPointF(X, Y), fw::TPointF(float(N->FLevel) * FIndentWidth, Y), 1);
    }
}

void TQuarvelAdvancedTreeView::PaintExpanders(fw::TCanvas* ACanvas, const fw::TRectF& AVisible)
{
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(TreeColorShows(FExpanderColor) ? FExpanderColor : TreeExpanderFallbackColor);
    // An expander size of 20 gives S = 5.6, so an open node's triangle is 11.2 wide and runs from
    // 3.36 above the centre to 4.48 below it.
    const float S = TreeExpanderScale * FExpanderSize;
    fw::TPolygon Triangle(3);
    for (int32_t I = FirstRowAt(AVisible.Top); I < FVisibleNodes.size(); ++I) {
        const TQuarvelTreeNode* N = FVisibleNodes[I];
        if (N->FNodeRect.Top > AVisible.Bottom)
            break;
        if (N->FChildren->Count() == 0)
            continue;
        const float CX = (N->FExpanderRect.Left + N->FExpanderRect.Right) / 2;
        const float CY = TreeCentreY(N->FExpanderRect);
        if (N->FExpanded) {
            Triangle[0] = fw::TPointF(CX - S, CY - 0.6f * S);
            Triangle[1] = fw::TPointF(CX + S, CY - 0.6f * S);
            Triangle[2] = fw::TPointF(CX, CY + 0.8f * S);
        } else {
            Triangle[0] = fw::TPointF(CX - 0.6f * S, CY - S);
            Triangle[1] = fw::TPointF(CX + 0.8f * S, CY);
            Triangle[2] = fw::TPointF(CX - 0.6f * S, CY + S);
        }
        ACanvas->FillPolygon(Triangle, 1);
    }
}

} // namespace Quarvel
