#pragma once
// Cross casts from the object tree to the interfaces its top object may implement (IRoot, IScene,
// IAlignRoot). Every repaint request and realign asks for one, often of an object that implements
// none, and a failed cross cast walks the whole class hierarchy comparing type names. The answer is
// kept for the few virtual tables asked last.
//
// The memo is keyed by the object's virtual table, not by its class: where a class reaches an
// interface through a virtual base, the interface's place depends on the most derived class, and
// while a derived object is built or torn down it runs with its base class's type but its own
// layout (in a construction virtual table of its own). A virtual table fixes both the class and
// the layout.

#include "framework/RecentMemo.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace fw {

/// dynamic_cast<I*>(Object), answered from a small per-thread memo of recent virtual tables.
template <class I, class O> I* CachedCrossCast(O* Object)
{
    static_assert(std::is_polymorphic_v<O>);
    if (!Object)
        return nullptr;
#if defined(__GXX_ABI_VERSION)
    struct TCast {
        bool Implements = false;
        std::ptrdiff_t Offset = 0;
    };
    thread_local TRecentMemo<const void*, TCast> Memo;
    // The Itanium C++ ABI puts the virtual table pointer at the start of every polymorphic object.
    const void* VTable;
    std::memcpy(&VTable, static_cast<const void*>(Object), sizeof VTable);
    if (const TCast* Known = Memo.Find(VTable)) {
        if (!Known->Implements)
            return nullptr;
        return reinterpret_cast<I*>(reinterpret_cast<char*>(Object) + Known->Offset);
    }
    I* Cast = dynamic_cast<I*>(Object);
    Memo.Remember(VTable,
        { Cast != nullptr, Cast ? reinterpret_cast<const char*>(Cast) - reinterpret_cast<const char*>(Object) : 0 });
    return Cast;
#else
    return dynamic_cast<I*>(Object);
#endif
}

} // namespace fw
