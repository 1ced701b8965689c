#pragma once
// The last few answers of a lookup that runs for every child of every pass. A page holds children
// of a few classes, so answers kept by class (or by exact type) spare the hashing or the walk of
// a class hierarchy that finding them costs.

#include <array>
#include <cstddef>
#include <utility>

namespace fw {

/// The answers for the last N keys asked for. The default key is never remembered.
template <class TKey, class TValue, std::size_t N = 4> class TRecentMemo {
public:
    /// The answer kept for Key, or nullptr. It stays valid until N more answers are remembered.
    const TValue* Find(const TKey& Key) const
    {
        if (Key == TKey {})
            return nullptr;
        for (const TEntry& E : FEntries)
            if (E.Key == Key)
                return &E.Value;
        return nullptr;
    }
    /// Keeps Value for Key in place of the oldest answer.
    const TValue& Remember(const TKey& Key, TValue Value)
    {
        TEntry& E = FEntries[FNext];
        FNext = (FNext + 1) % N;
        E.Key = Key;
        E.Value = std::move(Value);
        return E.Value;
    }

private:
    struct TEntry {
        TKey Key {};
        TValue Value {};
    };
    std::array<TEntry, N> FEntries;
    std::size_t FNext = 0;
};

} // namespace fw
