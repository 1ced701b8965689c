#pragma once
// Removing one item from a list of children or owned objects that leave in bulk.

#include <QList>

namespace fw {

/// Removes Item from a list that holds it once, searching inwards from both ends at once. A parent or
/// an owner that frees its children frees them first to last or last to first, so the search
/// ends at once and the removal at an end moves nothing: freeing N children costs O(N).
/// Answers whether Item was found.
template <class T> bool RemoveFromEnds(QList<T>& List, const T& Item)
{
    for (qsizetype Low = 0, High = List.size() - 1; Low <= High; ++Low, --High) {
        if (List.at(High) == Item) {
            List.removeAt(High);
            return true;
        }
        if (List.at(Low) == Item) {
            List.removeAt(Low);
            return true;
        }
    }
    return false;
}

} // namespace fw
