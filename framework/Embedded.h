#pragma once

// An owned sub-object kept inside its owner.

#include <utility>

namespace fw {

/// A sub-object that lives inside the object that owns it rather than in an allocation of its
/// own, used like the owning pointer it replaces. A grid pass reads the position, size and
/// margins of thousands of children, and their class objects' values; kept inside their owners
/// they cost no cache miss of their own.
template <typename T> class TEmbedded {
public:
    template <typename... TArgs>
    explicit TEmbedded(TArgs&&... Args)
        : FValue(std::forward<TArgs>(Args)...)
    {
    }
    TEmbedded(const TEmbedded&) = delete;
    TEmbedded& operator=(const TEmbedded&) = delete;
    T* get() const { return &FValue; }
    T* operator->() const { return &FValue; }
    T& operator*() const { return FValue; }

private:
    mutable T FValue;
};

} // namespace fw
