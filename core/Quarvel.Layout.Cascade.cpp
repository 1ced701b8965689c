// TQuarvelLayout: the layout entries every grid shares and the work they defer. A request that
// travels up the tree (a child's new height, a nested grid's refresh climbing to its parent) or
// that arrives while a form's components are still getting their Loaded calls is owed instead of
// run at once; the end of the outermost entry, or of the Loaded calls, does the owed work, deepest
// grid first, until none is owed. Each grid then passes once per change instead of once per
// request, and what the caller reads once its call returns is already laid out.

#include "core/Quarvel.Layout.Private.h"

#include "framework/FlagScope.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Shared by every grid on the main thread: requests that happen inside one outermost entry share
// a generation, within which a pass that found a grid at rest need not run again.
int32_t GCascadeDepth = 0;
uint32_t GCascadeGeneration = 0;

// The grids that owe work, each listed once from the moment it owes something.
QList<QPointer<TQuarvelLayout>> GOwed;
bool GDraining = false;

int32_t NestingDepth(const fw::TFmxObject* Object)
{
    int32_t Depth = 0;
    for (const fw::TFmxObject* P = Object->Parent(); P; P = P->Parent())
        ++Depth;
    return Depth;
}

} // namespace

void TQuarvelLayout::BeginLayoutCascade()
{
    if (GCascadeDepth == 0) {
        ++GCascadeGeneration;
        if (GCascadeGeneration == 0)
            GCascadeGeneration = 1;
    }
    ++GCascadeDepth;
}

void TQuarvelLayout::EndLayoutCascade()
{
    // The outermost entry does what its nested requests owe before it returns to its caller, in
    // its own generation.
    if (GCascadeDepth == 1 && !GDraining && !fw::InLoadedCalls())
        DrainOwedWork(TDrainOrder::DeepestFirst);
    if (GCascadeDepth > 0)
        --GCascadeDepth;
}

uint32_t TQuarvelLayout::CascadeGeneration()
{
    return GCascadeGeneration;
}

int32_t TQuarvelLayout::CascadeDepth()
{
    return GCascadeDepth;
}

void TQuarvelLayout::SetCascadeGenerationForTest(uint32_t Value)
{
    GCascadeGeneration = Value;
}

bool TQuarvelLayout::DefersUpwardWork()
{
    return GCascadeDepth > 0 || fw::InLoadedCalls();
}

void TQuarvelLayout::OweLayoutWork(uint8_t Work)
{
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    if (FOwedWork == 0)
        GOwed.append(this);
    FOwedWork |= Work;
}

void TQuarvelLayout::DrainOwedWork(TDrainOrder First)
{
    const fw::TFlagScope Draining(GDraining, true);
    TDrainOrder Order = First;
    struct TKeyed {
        int32_t Depth;
        QPointer<TQuarvelLayout> Grid;
    };
    std::vector<TKeyed> Round;
    while (!GOwed.isEmpty()) {
        Round.clear();
        Round.reserve(size_t(GOwed.size()));
        for (const QPointer<TQuarvelLayout>& Grid : std::as_const(GOwed))
            if (Grid)
                Round.push_back({ NestingDepth(Grid), Grid });
        GOwed.clear();
        // Owed work travels up: a parent waits for its children. Only the work the Loaded calls
        // left goes down first, since a parent's pass sizes its children and lays them out on
        // the way.
        if (Order == TDrainOrder::DeepestFirst)
            std::stable_sort(
                Round.begin(), Round.end(), [](const TKeyed& A, const TKeyed& B) { return A.Depth > B.Depth; });
        else
            std::stable_sort(
                Round.begin(), Round.end(), [](const TKeyed& A, const TKeyed& B) { return A.Depth < B.Depth; });
        for (const TKeyed& K : Round)
            if (K.Grid && K.Grid->FOwedWork != 0)
                K.Grid->RunOwedWork();
        Order = TDrainOrder::DeepestFirst;
    }
}

void TQuarvelLayout::RunOwedWork()
{
    const uint8_t Work = std::exchange(FOwedWork, 0);
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    try {
        if (Work & OwesRefresh)
            RefreshLayoutCore();
        else if (Work & OwesPass)
            PerformGridLayout();
        if (Guard && (Work & OwesReport))
            ReportHeightAfterPass();
    } catch (const std::exception&) {
        // Owed work fails as the request would have: the grid stays as it stands.
    }
}

void TQuarvelLayout::DrainAfterLoadedCalls()
{
    // An entry still running does the owed work when it ends.
    if (GCascadeDepth > 0 || GOwed.isEmpty())
        return;
    BeginLayoutCascade();
    try {
        DrainOwedWork(TDrainOrder::ShallowestFirst);
    } catch (...) {
        EndLayoutCascade();
        throw;
    }
    EndLayoutCascade();
}

} // namespace Quarvel
