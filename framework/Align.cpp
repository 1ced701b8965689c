// The alignment engine: places the aligned and anchored control children of a parent.
//
// The available rectangle starts as the parent's rectangle less its padding. The sides take their
// strips from it in this order: MostTop, MostBottom, MostLeft, MostRight, then Top, Bottom, Left,
// Right, each control keeping its margins around it. Controls of one side stack in the order of
// their current position (Top by Y, Left by X, Bottom by descending bottom edge, Right by
// descending right edge), so moving a control along its side reorders the stack. Ties go by child
// order for Top and Left and by descending child order for Bottom and Right (the later child
// outermost, as the original's insertion on C1.Bottom >= C2.Bottom has it). What remains serves
// the other kinds, which take nothing from it; Contents ignores the sides and fills the padded
// parent. Anchored controls that are not aligned come last.
//
// A realign request that reaches the parent while its pass runs (a child's resize handler changed
// the child's own size) is refused but remembered: the pass then runs once more, and only once.

#include "framework/Controls.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace fw {

namespace {

// The processing rank of each kind; the sides first, in the order they take their strips.
int32_t AlignRank(TAlignLayout Align)
{
    switch (Align) {
    case TAlignLayout::MostTop:
        return 0;
    case TAlignLayout::MostBottom:
        return 1;
    case TAlignLayout::MostLeft:
        return 2;
    case TAlignLayout::MostRight:
        return 3;
    case TAlignLayout::Top:
        return 4;
    case TAlignLayout::Bottom:
        return 5;
    case TAlignLayout::Left:
        return 6;
    case TAlignLayout::Right:
        return 7;
    default:
        return 8; // the kinds that take nothing from the available rectangle, in child order
    }
}

constexpr int32_t AnchoredRank = 9;

// The far sides, whose ties go the other way.
bool FarSideRank(int32_t Rank)
{
    return Rank == 1 || Rank == 3 || Rank == 5 || Rank == 7;
}

// The passes running on this thread, innermost first, with the requests made during each.
thread_local TRealignPassScope* GRunningPasses = nullptr;

struct TAlignItem {
    // Weak: a resize handler that runs mid-pass may free a sibling still waiting to be placed.
    QPointer<TControl> Control;
    int32_t Rank;
    float Key; // the position the side's stack is sorted by
    int32_t Index; // child order, for ties
};

float StackKey(const TControl* C)
{
    const TRectF B = C->BoundsRect();
    switch (C->Align()) {
    case TAlignLayout::Top:
    case TAlignLayout::MostTop:
        return B.Top;
    case TAlignLayout::Left:
    case TAlignLayout::MostLeft:
        return B.Left;
    case TAlignLayout::Bottom:
    case TAlignLayout::MostBottom:
        return -B.Bottom;
    case TAlignLayout::Right:
    case TAlignLayout::MostRight:
        return -B.Right;
    default:
        return 0;
    }
}

/// The control's size scaled, keeping its aspect ratio, to fit Box.
TSizeF FitSize(const TSizeF& Size, const TRectF& Box)
{
    if (Size.Width <= 0 || Size.Height <= 0 || Box.Width() <= 0 || Box.Height() <= 0)
        return { std::max(0.0f, Box.Width()), std::max(0.0f, Box.Height()) };
    const float K = std::min(Box.Width() / Size.Width, Box.Height() / Size.Height);
    return { Size.Width * K, Size.Height * K };
}

// The rectangle of an aligned control; CR is the available rectangle, which the sides shrink.
TRectF AlignedRect(const TControl* C, TRectF& CR, const TRectF& Padded, const TSizeF& ScaleFactor)
{
    const TRectF M = C->Margins()->Rect();
    const TRectF B = C->BoundsRect();
    const float W = B.Width(), H = B.Height();
    const TRectF Box(CR.Left + M.Left, CR.Top + M.Top, CR.Right - M.Right, CR.Bottom - M.Bottom);
    switch (C->Align()) {
    case TAlignLayout::Top:
    case TAlignLayout::MostTop: {
        const TRectF R(Box.Left, Box.Top, Box.Right, Box.Top + H);
        CR.Top += M.Top + H + M.Bottom;
        return R;
    }
    case TAlignLayout::Bottom:
    case TAlignLayout::MostBottom: {
        const TRectF R(Box.Left, Box.Bottom - H, Box.Right, Box.Bottom);
        CR.Bottom -= M.Top + H + M.Bottom;
        return R;
    }
    case TAlignLayout::Left:
    case TAlignLayout::MostLeft: {
        const TRectF R(Box.Left, Box.Top, Box.Left + W, Box.Bottom);
        CR.Left += M.Left + W + M.Right;
        return R;
    }
    case TAlignLayout::Right:
    case TAlignLayout::MostRight: {
        const TRectF R(Box.Right - W, Box.Top, Box.Right, Box.Bottom);
        CR.Right -= M.Left + W + M.Right;
        return R;
    }
    case TAlignLayout::Client:
        return Box;
    case TAlignLayout::Contents:
        return { Padded.Left + M.Left, Padded.Top + M.Top, Padded.Right - M.Right, Padded.Bottom - M.Bottom };
    case TAlignLayout::Center: {
        const float L = Box.Left + (Box.Width() - W) / 2, T = Box.Top + (Box.Height() - H) / 2;
        return { L, T, L + W, T + H };
    }
    case TAlignLayout::VertCenter: {
        const float T = Box.Top + (Box.Height() - H) / 2;
        return { Box.Left, T, Box.Right, T + H };
    }
    case TAlignLayout::HorzCenter: {
        const float L = Box.Left + (Box.Width() - W) / 2;
        return { L, Box.Top, L + W, Box.Bottom };
    }
    case TAlignLayout::Horizontal:
        return { Box.Left, B.Top, Box.Right, B.Bottom };
    case TAlignLayout::Vertical:
        return { B.Left, Box.Top, B.Right, Box.Bottom };
    case TAlignLayout::Scale:
        return { B.Left * ScaleFactor.Width, B.Top * ScaleFactor.Height, B.Right * ScaleFactor.Width,
            B.Bottom * ScaleFactor.Height };
    case TAlignLayout::Fit:
    case TAlignLayout::FitLeft:
    case TAlignLayout::FitRight: {
        const TSizeF S = FitSize({ W, H }, Box);
        const float T = Box.Top + (Box.Height() - S.Height) / 2;
        float L = Box.Left + (Box.Width() - S.Width) / 2;
        if (C->Align() == TAlignLayout::FitLeft)
            L = Box.Left;
        else if (C->Align() == TAlignLayout::FitRight)
            L = Box.Right - S.Width;
        return { L, T, L + S.Width, T + S.Height };
    }
    case TAlignLayout::None:
        break;
    }
    return B;
}

// One axis of an anchored control: its start and length after the parent's extent went from
// OldExtent to NewExtent.
void AnchorAxis(
    bool Near, bool Far, float Start, float Length, float OldExtent, float NewExtent, float& NewStart, float& NewLength)
{
    const float Delta = NewExtent - OldExtent;
    NewStart = Start;
    NewLength = Length;
    if (Near && Far) {
        NewLength = std::max(0.0f, Length + Delta);
    } else if (Far) {
        NewStart = Start + Delta;
    } else if (!Near) {
        // Anchored to neither side: the centre keeps its relative place.
        const float Centre = Start + Length / 2;
        NewStart = (OldExtent > 0 ? Centre * NewExtent / OldExtent : Centre + Delta / 2) - Length / 2;
    }
}

// Holds the parent's realign-disabled counter raised. The counter is the parent's: a handler that
// freed the parent took it along.
class TCounterGuard {
public:
    TCounterGuard(int32_t& Counter, const TLiveGuard<TFmxObject>& Holder)
        : FCounter(Counter)
        , FHolder(Holder)
    {
        ++FCounter;
    }
    ~TCounterGuard()
    {
        if (FHolder)
            --FCounter;
    }
    TCounterGuard(const TCounterGuard&) = delete;
    TCounterGuard& operator=(const TCounterGuard&) = delete;

private:
    int32_t& FCounter;
    const TLiveGuard<TFmxObject>& FHolder;
};

} // namespace

TRealignPassScope::TRealignPassScope(const TFmxObject* AParent)
    : FParent(AParent)
    , FOuter(GRunningPasses)
{
    GRunningPasses = this;
}

TRealignPassScope::~TRealignPassScope()
{
    GRunningPasses = FOuter;
}

void NoteRealignRequest(const TFmxObject* AParent)
{
    for (TRealignPassScope* P = GRunningPasses; P; P = P->FOuter)
        if (P->FParent == AParent) {
            P->FRequested = true;
            return;
        }
}

void AlignObjects(TFmxObject* AParent, TBounds* APadding, float AParentWidth, float AParentHeight, TSizeF& ALastSize,
    int32_t& AAlignDisabled)
{
    if (!AParent)
        return;
    if (AAlignDisabled > 0) {
        NoteRealignRequest(AParent);
        return;
    }
    // A leaf (every control whose size a grid pass sets) has nothing to place: only the size to
    // scale from is learnt, without the guards a pass over children needs.
    if (AParent->Children().isEmpty()) {
        ALastSize = { AParentWidth, AParentHeight };
        return;
    }
    // So has a parent none of whose children is aligned or anchored, such as a grid.
    auto* const ParentControl = qobject_cast<TControl*>(AParent);
    if (ParentControl && !ParentControl->HasAlignedChildren()) {
        ALastSize = { AParentWidth, AParentHeight };
        return;
    }
    TLiveGuard<TFmxObject> Guard(AParent);
    TCounterGuard Disabled(AAlignDisabled, Guard);
    TRealignPassScope Pass(AParent);
    // False when a handler freed the parent, and with it ALastSize and AAlignDisabled.
    const auto AlignPass = [&]() -> bool {
        std::vector<TAlignItem> Items;
        auto Consider = [&](TControl* C, int32_t Index) {
            if (!C->Visible() && !C->ComponentState().testFlag(csDesigning))
                return; // hidden controls take no space
            if (C->Align() != TAlignLayout::None)
                Items.push_back({ C, AlignRank(C->Align()), StackKey(C), Index });
            else if (C->Anchors() != AnchorAlignNone)
                Items.push_back({ C, AnchoredRank, 0, Index });
        };
        if (ParentControl) {
            const QList<TControl*>& List = ParentControl->Controls();
            Items.reserve(List.size());
            for (qsizetype I = 0; I < List.size(); ++I)
                Consider(List[I], int32_t(I));
        } else {
            const QList<TFmxObject*>& List = AParent->Children();
            for (qsizetype I = 0; I < List.size(); ++I)
                if (auto* C = dynamic_cast<TControl*>(List[I]))
                    Consider(C, int32_t(I));
        }
        std::sort(Items.begin(), Items.end(), [](const TAlignItem& A, const TAlignItem& B) {
            if (A.Rank != B.Rank)
                return A.Rank < B.Rank;
            if (A.Key != B.Key)
                return A.Key < B.Key;
            return FarSideRank(A.Rank) ? A.Index > B.Index : A.Index < B.Index;
        });

        const TRectF Padded = APadding ? APadding->PaddingRect(TRectF(0, 0, AParentWidth, AParentHeight))
                                       : TRectF(0, 0, AParentWidth, AParentHeight);
        TRectF CR = Padded;
        const TSizeF ScaleFactor(ALastSize.Width > 0 ? AParentWidth / ALastSize.Width : 1,
            ALastSize.Height > 0 ? AParentHeight / ALastSize.Height : 1);

        for (const TAlignItem& Item : Items) {
            TControl* C = Item.Control;
            // A handler may have moved a sibling still waiting here to another parent.
            if (!C || C->Parent() != AParent)
                continue;
            if (Item.Rank != AnchoredRank) {
                if (C->Align() == TAlignLayout::Scale && (ALastSize.Width <= 0 || ALastSize.Height <= 0))
                    continue; // the first pass only learns the parent size to scale from
                C->PlaceFromAlign(AlignedRect(C, CR, Padded, ScaleFactor));
                if (!Guard)
                    return false;
                continue;
            }
            // Rules a control could not record when placed (while loading, or under a parent that
            // cannot tell its size) are taken by the first pass.
            if (!C->FAnchorRulesValid) {
                C->FAnchorOrigin = C->BoundsRect();
                C->FAnchorParentSize = { AParentWidth, AParentHeight };
                C->FAnchorRulesValid = true;
                continue;
            }
            const TRectF O = C->FAnchorOrigin;
            const TAnchors A = C->Anchors();
            float L, W, T, H;
            AnchorAxis(A.testFlag(akLeft), A.testFlag(akRight), O.Left, O.Width(), C->FAnchorParentSize.Width,
                AParentWidth, L, W);
            AnchorAxis(A.testFlag(akTop), A.testFlag(akBottom), O.Top, O.Height(), C->FAnchorParentSize.Height,
                AParentHeight, T, H);
            C->PlaceFromAlign(TRectF(L, T, L + W, T + H));
            if (!Guard)
                return false;
        }
        ALastSize = { AParentWidth, AParentHeight };
        return true;
    };
    if (!AlignPass())
        return;
    // One more pass for a request made during this one; requests made during that are dropped.
    if (Pass.TakeRequest() && !Guard->ComponentState().testFlag(csDestroying))
        AlignPass();
}

} // namespace fw
