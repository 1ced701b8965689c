#pragma once
// A stamp that moves whenever something a layout reads of a control changes: its position, size,
// margins, visibility and component state, the list of children, the tag object, and what the
// suite adds to them (class strings, layout indices). A layout that derived a value from those
// over thousands of children can keep the value while the stamp stands still instead of reading
// every child again. A control's padding is not among them: it concerns the control's own
// children, and a grid pass rewrites it on every pass. Controls live on the main thread, so the
// stamp needs no lock.

#include <cstdint>

namespace fw {

namespace LayoutInputsDetail {
inline uint64_t Stamp = 0;
}

inline uint64_t LayoutInputStamp()
{
    return LayoutInputsDetail::Stamp;
}

inline void NoteLayoutInputChange()
{
    ++LayoutInputsDetail::Stamp;
}

/// A plain field that moves the stamp when a new value is written to it.
template <class T> class TLayoutInput {
public:
    constexpr explicit TLayoutInput(T Value = T())
        : FValue(Value)
    {
    }
    TLayoutInput(const TLayoutInput& Other) = default;
    TLayoutInput& operator=(const TLayoutInput& Other) { return *this = Other.FValue; }
    TLayoutInput& operator=(T Value)
    {
        if (!(FValue == Value)) {
            FValue = Value;
            NoteLayoutInputChange();
        }
        return *this;
    }
    operator T() const { return FValue; }

private:
    T FValue;
};

} // namespace fw
