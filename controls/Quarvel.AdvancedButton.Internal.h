#pragma once
// Small helpers the button and the badge share; not part of the suite's interface.

#include "core/Quarvel.Layout.h"

#include "framework/FmxObject.h"

#include <algorithm>
#include <cmath>

namespace Quarvel::ButtonInternal {

/// Single-precision settings treat values within max(0.0001, 0.0001 x the smaller magnitude) as
/// equal, so that a value read back from a stream does not count as a change.
inline bool SameSingle(float A, float B)
{
    const float Epsilon = std::max(0.0001f, 0.0001f * std::min(std::fabs(A), std::fabs(B)));
    return std::fabs(A - B) <= Epsilon;
}

/// Runs a grid operation on the object when it is the suite's grid. The controls only ask the
/// grid to lay out again; whatever fails in there is the grid's, and is swallowed here.
template <class F> void WithGrid(fw::TFmxObject* Object, F&& Call)
{
    auto* Grid = qobject_cast<TQuarvelLayout*>(Object);
    if (!Grid || Grid->ComponentState().testFlag(fw::csDestroying))
        return;
    try {
        Call(Grid);
    } catch (const std::exception&) {
    }
}

} // namespace Quarvel::ButtonInternal
