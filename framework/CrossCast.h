#pragma once
// Cross casts from the object tree to the interfaces its top object may implement (IRoot, IScene,
// IAlignRoot). Every repaint request and realign asks for one, often of an object that implements
// none, and a failed cross cast walks the whole class hierarchy comparing type names. Whether a
// class implements an interface, and where the interface sits in it, is fixed per class, so the
// answer is kept for the few classes asked last.

#include "framework/RecentMemo.h"

#include <cstddef>
#include <typeinfo>

namespace fw {

/// dynamic_cast<I*>(Object), answered from a small per-thread memo of recent classes.
template <class I, class O> I* CachedCrossCast(O* Object)
{
    if (!Object)
        return nullptr;
    struct TCast {
        bool Implements = false;
        std::ptrdiff_t Offset = 0;
    };
    thread_local TRecentMemo<const std::type_info*, TCast> Memo;
    // The dynamic type, as dynamic_cast sees it, also while the object is built or torn down.
    const std::type_info* Type = &typeid(*Object);
    if (const TCast* Known = Memo.Find(Type)) {
        if (!Known->Implements)
            return nullptr;
        return reinterpret_cast<I*>(reinterpret_cast<char*>(Object) + Known->Offset);
    }
    I* Cast = dynamic_cast<I*>(Object);
    Memo.Remember(Type,
        { Cast != nullptr, Cast ? reinterpret_cast<const char*>(Cast) - reinterpret_cast<const char*>(Object) : 0 });
    return Cast;
}

} // namespace fw
