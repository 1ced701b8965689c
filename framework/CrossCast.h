#pragma once
// Cross casts from the object tree to the interfaces its top object may implement (IRoot, IScene,
// IAlignRoot). Every repaint request and realign asks for one, often of an object that implements
// none, and a failed cross cast walks the whole class hierarchy comparing type names. Whether a
// class implements an interface, and where the interface sits in it, is fixed per class, so the
// answer is kept for the few classes asked last.

#include <array>
#include <cstddef>
#include <typeinfo>

namespace fw {

/// dynamic_cast<I*>(Object), answered from a small per-thread memo of recent classes.
template <class I, class O> I* CachedCrossCast(O* Object)
{
    if (!Object)
        return nullptr;
    struct TEntry {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0;
        bool Implements = false;
    };
    struct TMemo {
        std::array<TEntry, 4> Entries;
        std::size_t Next = 0;
    };
    thread_local TMemo Memo;
    // The dynamic type, as dynamic_cast sees it, also while the object is built or torn down.
    const std::type_info* Type = &typeid(*Object);
    const TEntry* Found = nullptr;
    for (const TEntry& E : Memo.Entries)
        if (E.Type == Type) {
            Found = &E;
            break;
        }
    if (!Found) {
        I* Cast = dynamic_cast<I*>(Object);
        TEntry& E = Memo.Entries[Memo.Next];
        Memo.Next = (Memo.Next + 1) % Memo.Entries.size();
        E.Type = Type;
        E.Implements = Cast != nullptr;
        E.Offset = Cast ? reinterpret_cast<const char*>(Cast) - reinterpret_cast<const char*>(Object) : 0;
        return Cast;
    }
    if (!Found->Implements)
        return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(Object) + Found->Offset);
}

} // namespace fw
