// The tree view's rebuild: one row per shown node, top to bottom, each with its generated label
// and badge, the row, expander and pill rectangles, and the view's height to fit.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/ScrollBox.h"
#include "framework/TextSettings.h"

#include <QPointer>

#include <cmath>

namespace Quarvel {

namespace {

constexpr float TreeRowGap = 4;
constexpr float TreeMinRowHeight = 20;
constexpr float TreeRowTextPadding = 8;
constexpr float TreePillRowHeight = 32;
constexpr float TreePillMinWidth = 20;
constexpr float TreePillPadding = 18;
constexpr float TreePillGap = 10;
constexpr float TreePillInset = 6;
constexpr float TreePillHeight = 20;
constexpr float TreeBadgeMinWidth = 18;
constexpr float TreeBadgeCharWidth = 7;
constexpr float TreeBadgePadding = 14;
constexpr float TreeBadgeGap = 4;

// Measuring needs no device of the view's own: the pill widths of a rebuild are measured here,
// on one canvas shared by every view for the life of the process.
fw::TCanvas* TreeMeasuringCanvas()
{
    static fw::TBitmap* const Bitmap = new fw::TBitmap(1, 1);
    return Bitmap->Canvas();
}

struct TTreeBadgeReserve {
    float Left = 0;
    float Right = 0;
    float AdjustX = 0;
};

TTreeBadgeReserve TreeBadgeReserve(const TQuarvelTreeNodeBadgeSettings& Badge)
{
    TTreeBadgeReserve R;
    if (Badge.Text().isEmpty())
        return R;
    const float W = std::max(TreeBadgeMinWidth, TreeBadgeCharWidth * float(Badge.Text().size()) + TreeBadgePadding)
        + TreeBadgeGap;
    switch (Badge.Position()) {
    case TBadgePosition::bpTopLeft:
    case TBadgePosition::bpBottomLeft:
    case TBadgePosition::bpLeftCenter:
        R.Left = W;
        R.AdjustX = -W;
        break;
    case TBadgePosition::bpTopRight:
    case TBadgePosition::bpBottomRight:
    case TBadgePosition::bpRightCenter:
        R.Right = W;
        R.AdjustX = W;
        break;
    case TBadgePosition::bpTopCenter:
    case TBadgePosition::bpBottomCenter:
    case TBadgePosition::bpCenter:
        break;
    }
    return R;
}

} // namespace

void TQuarvelAdvancedTreeView::SetPillFont(fw::TCanvas* ACanvas)
{
    ACanvas->Font()->SetFamily(QStringLiteral("Segoe UI"));
    ACanvas->Font()->SetSize(11);
    ACanvas->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
}

// One rebuild's row placement: the running top and the settings every row reads.
class TQuarvelAdvancedTreeView::TRowBuilder {
public:
    explicit TRowBuilder(TQuarvelAdvancedTreeView& AView)
        : View(AView)
        , Width(AView.Width())
        , Measure(TreeMeasuringCanvas())
    {
        SetPillFont(Measure);
    }

    void LayOut(TQuarvelTreeNode* Node, int32_t Depth)
    {
        // Iterative, so that a deep tree cannot run the stack out.
        struct TEntry {
            TQuarvelTreeNode* Node;
            int32_t Depth;
        };
        std::vector<TEntry> Stack { { Node, Depth } };
        while (!Stack.empty()) {
            const TEntry E = Stack.back();
            Stack.pop_back();
            LayOutRow(E.Node, E.Depth);
            if (!E.Node->FExpanded)
                continue;
            TQuarvelTreeNodeCollection* Children = E.Node->Children();
            for (int32_t I = Children->Count() - 1; I >= 0; --I)
                Stack.push_back({ Children->GetItem(I), E.Depth + 1 });
        }
    }

    float Y = 0;

private:
    float PillWidth(const QString& AText)
    {
        return std::max(TreePillMinWidth, std::ceil(Measure->TextWidth(AText)) + TreePillPadding);
    }

    TQuarvelAdvancedHTMLLabel* MakeLabel(TQuarvelTreeNode* Node, float X, float A)
    {
        auto* Label = new TQuarvelAdvancedHTMLLabel(nullptr);
        Label->SetSubComponent(true);
        Label->SetParent(&View);
        Label->SetHitTest(false);
        Label->SetHTMLText(true);
        Label->SetAutoSize(true);
        Label->SetAutoWrap(true);
        Label->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
        if (View.FImageList)
            Label->SetImageList(View.FImageList);
        Label->SetWidth(A);
        Label->Position()->SetPoint(fw::TPointF(X, Y));
        Label->SetText(Node->FText);
        Label->SetFollowStyle(View.FFollowStyle);
        return Label;
    }

    // The label of the last rebuild, when it was built from what this row shows now.
    TQuarvelAdvancedHTMLLabel* ReusableLabel(TQuarvelTreeNode* Node, float A) const
    {
        TQuarvelAdvancedHTMLLabel* Old = Node->FOldLabel;
        if (!Old || Node->FLabelWidth != A || Node->FLabelText != Node->FText)
            return nullptr;
        if (Old->FollowStyle() != View.FFollowStyle || Old->ImageList() != View.FImageList)
            return nullptr;
        return Old;
    }

    // Measures a new label: the wrapped height or the auto-sized one, whichever is more.
    static float MeasureLabel(TQuarvelAdvancedHTMLLabel* Label)
    {
        const float Wrapped = Label->ForceCalculateWrappedHeight();
        Label->ForceUpdateHeightForAutoSize();
        const float H = std::max(Wrapped, Label->Height());
        Label->SetAutoSize(false);
        return H;
    }

    void MakeBadge(TQuarvelTreeNode* Node, TQuarvelAdvancedHTMLLabel* Label, float AdjustX)
    {
        const TQuarvelTreeNodeBadgeSettings& S = *Node->FBadgeSettings;
        auto* Badge = new TQuarvelBadge(nullptr);
        View.FBadges.push_back(Badge);
        Badge->SetSubComponent(true);
        Badge->SetStored(false);
        Badge->SetParent(&View);
        Badge->SetHitTest(false);
        Badge->SetText(S.Text());
        Badge->SetBadgeColor(S.BadgeColor());
        Badge->SetBadgePosition(S.Position());
        Badge->SetOffsetX(AdjustX + S.OffsetX());
        Badge->SetOffsetY(S.OffsetY());
        Badge->SetPulsateCount(S.PulsateCount());
        Badge->SetFloatingMode(true);
        Badge->SetTargetControl(Label);
        Badge->SetPulsateEnabled(S.PulsateEnabled());
        Node->FNodeBadge = Badge;
    }

    void LayOutRow(TQuarvelTreeNode* Node, int32_t Depth)
    {
        Node->FLevel = Depth;
        const TTreeBadgeReserve Badge = TreeBadgeReserve(*Node->FBadgeSettings);
        const bool HasPill = !Node->FPillText.isEmpty();
        const float P = HasPill ? PillWidth(Node->FPillText) : 0;
        const float PillReserve = HasPill ? P + TreePillGap : 0;
        const float Indent = float(Depth) * View.FIndentWidth;
        const float X = Indent + View.FExpanderSize + TreeRowGap + Badge.Left;
        const float A = std::max(1.0f, Width - X - TreeRowGap - Badge.Right - PillReserve);

        TQuarvelAdvancedHTMLLabel* Label = ReusableLabel(Node, A);
        if (!Label) {
            Label = MakeLabel(Node, X, A);
            Node->FLabelHeight = MeasureLabel(Label);
            Node->FLabelText = Node->FText;
            Node->FLabelWidth = A;
        }
        Node->FOldLabel = nullptr;
        Label->SetTag(View.FRebuildCount); // in use: kept when the old labels are freed
        View.FLabels.push_back(Label);
        const float H = Node->FLabelHeight;

        float RH = View.FNodeHeight;
        if (View.FNodeHeight < 1 || View.FAutoHeight) {
            RH = std::max(TreeMinRowHeight, H + TreeRowTextPadding);
            if (HasPill)
                RH = std::max(RH, TreePillRowHeight);
        }
        Node->FNodeRect = fw::TRectF(0, Y, Width, Y + RH);
        Node->FPillRect = HasPill ? fw::TRectF(Width - TreePillInset - P, Y + TreePillInset, Width - TreePillInset,
                              Y + TreePillInset + TreePillHeight)
                                  : fw::TRectF();
        const float E = View.FExpanderSize;
        Node->FExpanderRect = fw::TRectF(Indent, Y + (RH - E) / 2, Indent + E, Y + (RH + E) / 2);

        const float LabelH = std::min(H, RH);
        Label->SetBounds(X, Y + (RH - LabelH) / 2, A, LabelH);
        Node->FNodeLabel = Label;

        if (!Node->FBadgeSettings->Text().isEmpty())
            MakeBadge(Node, Label, Badge.AdjustX);

        View.FVisibleNodes.append(Node);
        View.FLaidOutNodes.push_back(Node);
        Y += RH + View.FNodeSpacing;
    }

    TQuarvelAdvancedTreeView& View;
    const float Width;
    fw::TCanvas* Measure;
};

void TQuarvelAdvancedTreeView::FreeBadges()
{
    for (TQuarvelBadge* Badge : FBadges) {
        Badge->SetTargetControl(nullptr);
        Badge->Free();
    }
    FBadges.clear();
}

void TQuarvelAdvancedTreeView::FreeGeneratedControls()
{
    FreeBadges();
    for (TQuarvelAdvancedHTMLLabel* Label : FLabels)
        Label->Free();
    FLabels.clear();
}

void TQuarvelAdvancedTreeView::ClearNodeLayouts(bool AKeepLabels)
{
    if (!FLaidOutStale) {
        for (TQuarvelTreeNode* N : FLaidOutNodes) {
            TQuarvelAdvancedHTMLLabel* Label = N->FNodeLabel;
            N->ClearLayout();
            N->FOldLabel = AKeepLabels ? Label : nullptr;
        }
    } else {
        // Some node left the tree since the last rebuild, so the list may hold freed nodes.
        std::vector<TQuarvelTreeNode*> Stack;
        for (int32_t I = 0; I < FNodes->Count(); ++I)
            Stack.push_back(FNodes->GetItem(I));
        while (!Stack.empty()) {
            TQuarvelTreeNode* N = Stack.back();
            Stack.pop_back();
            N->ClearLayout();
            N->FOldLabel = nullptr;
            for (int32_t I = 0; I < N->FChildren->Count(); ++I)
                Stack.push_back(N->FChildren->GetItem(I));
        }
    }
}

void TQuarvelAdvancedTreeView::SettleParentScrollBox()
{
    if (auto* Box = dynamic_cast<fw::TCustomScrollBox*>(Parent()))
        Box->RealignContent();
    else if (auto* Content = dynamic_cast<fw::TScrollContent*>(Parent()); Content && Content->ScrollBox())
        Content->ScrollBox()->RealignContent();
}

void TQuarvelAdvancedTreeView::RebuildTree()
{
    if (FRebuilding || IsDestroying())
        return;
    FRebuilding = true;
    const float OldWidth = Width();
    const bool OldClip = ClipChildren();
    SetClipChildren(false);
    FNeedsRebuild = false;
    QPointer<TQuarvelAdvancedTreeView> Guard(this);
    // Whatever a step throws, the view leaves the rebuilding state and repaints.
    struct TFinish {
        TQuarvelAdvancedTreeView* View;
        QPointer<TQuarvelAdvancedTreeView>& Guard;
        float OldWidth;
        bool OldClip;
        ~TFinish()
        {
            if (!Guard)
                return;
            View->SetClipChildren(OldClip);
            View->FRebuilding = false;
            if (std::abs(View->Width() - OldWidth) > 0.5f)
                View->FNeedsRebuild = true;
            View->Repaint();
        }
    } Finish { this, Guard, OldWidth, OldClip };

    float Bottom = 0;
    {
        // Held realigns: each new label would otherwise make the view look over all its
        // children again, and a rebuild would cost the square of its rows.
        fw::TUpdateScope<fw::TControl> Held(this);
        FreeBadges();
        // A row whose node, text and width are as before keeps its label: building labels is
        // what a rebuild spends its time on, and an expand or collapse changes few rows. After
        // a node left the tree nothing is kept, since the old rows cannot be trusted.
        const bool Keep = !FLaidOutStale;
        ClearNodeLayouts(Keep);
        if (!Keep) {
            FreeGeneratedControls();
            FLaidOutNodes.clear();
        }
        std::vector<TQuarvelAdvancedHTMLLabel*> OldLabels;
        OldLabels.swap(FLabels);
        std::vector<TQuarvelTreeNode*> OldRows;
        OldRows.swap(FLaidOutNodes);
        FLaidOutStale = false;
        ++FRebuildCount;
        FVisibleNodes.clear();
        TRowBuilder Rows(*this);
        for (int32_t I = 0; I < FNodes->Count(); ++I)
            Rows.LayOut(FNodes->GetItem(I), 0);
        Bottom = Rows.Y;
        for (TQuarvelTreeNode* N : OldRows)
            N->FOldLabel = nullptr; // rows not shown any more
        for (TQuarvelAdvancedHTMLLabel* Label : OldLabels)
            if (Label->Tag() != FRebuildCount)
                Label->Free();
    }
    if (!Guard)
        return;
    SetHeight(std::max(10.0f, Bottom));
    if (Guard)
        SettleParentScrollBox();
}

} // namespace Quarvel
