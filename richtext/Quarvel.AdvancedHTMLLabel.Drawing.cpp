// The HTML label's recorded drawing and the search for the steps a paint can show.

#include "richtext/Quarvel.AdvancedHTMLLabel.Drawing.h"

#include <algorithm>

namespace Quarvel {

void THTMLLabelDrawing::Start(const THTMLLayoutInputs& AInputs)
{
    FInputs = AInputs;
    FValid = false;
    FContentHeight = 0;
    FSteps.clear();
    FBottomUpTo.clear();
    FTopFrom.clear();
}

void THTMLLabelDrawing::Add(THTMLDrawStep&& Step)
{
    FSteps.push_back(std::move(Step));
}

void THTMLLabelDrawing::Finish(float AContentHeight)
{
    const size_t N = FSteps.size();
    FBottomUpTo.resize(N);
    FTopFrom.resize(N);
    for (size_t K = 0; K < N; ++K)
        FBottomUpTo[K] = K == 0 ? ReachBottom(FSteps[K]) : std::max(FBottomUpTo[K - 1], ReachBottom(FSteps[K]));
    for (size_t K = N; K-- > 0;)
        FTopFrom[K] = K + 1 == N ? ReachTop(FSteps[K]) : std::min(FTopFrom[K + 1], ReachTop(FSteps[K]));
    FExtent = N == 0 ? fw::TRectF() : FSteps.front().Rect;
    for (const THTMLDrawStep& Step : FSteps)
        FExtent = FExtent.Union(Step.Rect);
    FContentHeight = AContentHeight;
    FValid = true;
}

std::pair<size_t, size_t> THTMLLabelDrawing::StepsWithin(float Top, float Bottom) const
{
    // Before First every step ends above Top; from End on every step starts below Bottom.
    const auto First = std::lower_bound(FBottomUpTo.begin(), FBottomUpTo.end(), Top);
    const auto End = std::upper_bound(FTopFrom.begin(), FTopFrom.end(), Bottom);
    const size_t F = size_t(First - FBottomUpTo.begin());
    const size_t E = size_t(End - FTopFrom.begin());
    return { F, std::max(F, E) };
}

bool THTMLLabelDrawing::CanPaintWithin(const THTMLDrawStep& Step, float Top, float Bottom)
{
    return ReachBottom(Step) >= Top && ReachTop(Step) <= Bottom;
}

} // namespace Quarvel
