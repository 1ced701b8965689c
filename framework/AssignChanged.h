#pragma once
// The first half of every published setter: store a value only when it differs.

namespace fw {

/// Stores Value in Field when the two differ and answers whether it did, so that a setter runs
/// its side effect (a repaint, a relayout) only for a real change.
template <class T> bool AssignChanged(T& Field, const T& Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace fw
