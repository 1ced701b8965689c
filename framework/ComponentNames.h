#pragma once
// The index of an owner's components by name, ignoring case, that naming and reading consult for
// every component they touch.

#include <QStringView>

#include <cstddef>
#include <vector>

namespace fw {

class TComponent;

/// Owned components by case-folded name. It keeps no copy of the names: each entry holds the
/// name's hash beside the component and reads the name from the component, so that indexing,
/// finding and dropping a name allocate nothing. A component is indexed under one name at most.
class TComponentNameIndex {
public:
    /// The component indexed under a name that folds to the same as Name; nullptr when none.
    TComponent* Find(QStringView Name) const;
    /// Indexes Component under Name, which is to be its name, unless another component holds that
    /// name already: the first holder keeps it, as a search in insertion order would find it.
    void Add(TComponent* Component, QStringView Name);
    /// Drops Component's entry, which Name (its current name) leads to, when it holds one.
    void Remove(const TComponent* Component, QStringView Name);

private:
    struct TSlot {
        std::size_t Hash = 0;
        TComponent* Component = nullptr;
    };

    std::size_t Mask() const { return FSlots.size() - 1; }
    void Grow();

    // Open addressing with linear probing, at most half full; empty or a power of two in size.
    std::vector<TSlot> FSlots;
    std::size_t FCount = 0;
};

/// Whether two names are equal once case-folded, as QString::toCaseFolded folds them.
bool SameFoldedName(QStringView A, QStringView B);

} // namespace fw
