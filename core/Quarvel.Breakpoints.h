#pragma once
// The suite's one breakpoint table: the size classes xs, sm, md, lg, xl and xxl, each by the
// smallest container width that falls in it. The grid, the paged grid, the tile list and the
// demo's screen-size buttons all read it.

#include <array>
#include <cstdint>

class QString;

namespace Quarvel {

/// Number of size classes, xs to xxl.
inline constexpr int32_t BreakpointCount = 6;

/// The smallest width of each size class, indexed 0 (xs) to 5 (xxl).
inline constexpr std::array<float, BreakpointCount> BreakpointMinWidths { 0, 576, 768, 992, 1200, 1400 };

/// The size class (0 = xs .. 5 = xxl) a container of width W falls in.
constexpr int32_t BreakpointIndexOfWidth(float W)
{
    int32_t Index = BreakpointCount - 1;
    while (Index > 0 && W < BreakpointMinWidths[Index])
        --Index;
    return Index;
}

/// "xs" .. "xxl" for a size class index; an empty string for an index that is none.
QString BreakpointName(int32_t Index);

/// The size class index of "xs" .. "xxl", -1 for a name that is none.
int32_t BreakpointIndexOfName(const QString& Name);

} // namespace Quarvel
