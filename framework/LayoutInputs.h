#pragma once
// A stamp that moves whenever something a layout reads of a control changes: its position, size,
// margins, visibility and component state, the list of children, the tag object, and what the
// suite adds to them (class strings, layout indices). A layout that derived a value from those
// over thousands of children can keep the value while the stamp stands still instead of reading
// every child again. A control's padding is not among them: it concerns the control's own
// children, and a grid pass rewrites it on every pass. Controls live on the main thread, so the
// stamp needs no lock.
//
// A second stamp moves only with what decides which children a layout has and how they are
// aligned, not where they are: the list of children, visibility, component state, ownership, the
// tag object, alignment and anchors, and the suite's layout indices. A value derived from those
// alone outlives a pass that only moves and sizes the children.
//
// A shape stamp moves with every input but where a control sits and how wide it is: a layout
// that only moved and widened its children leaves it standing, so that the layout can tell it
// changed nothing else it reads.
//
// A fourth stamp moves only when a control's CanFocus changes. With the structure stamp, which
// moves with the children and their visibility, it lets a parent that found none of its children
// focusable trust that answer while both stand.

#include <cstdint>

namespace fw {

namespace LayoutInputsDetail {
inline uint64_t Stamp = 0;
inline uint64_t StructureStamp = 0;
inline uint64_t ShapeStamp = 0;
inline uint64_t FocusabilityStamp = 0;
} // namespace LayoutInputsDetail

inline uint64_t LayoutInputStamp()
{
    return LayoutInputsDetail::Stamp;
}

inline void NoteLayoutInputChange()
{
    ++LayoutInputsDetail::Stamp;
    ++LayoutInputsDetail::ShapeStamp;
}

inline uint64_t LayoutShapeStamp()
{
    return LayoutInputsDetail::ShapeStamp;
}

/// A change of a control's position or width alone: the shape stamp stands.
inline void NotePlacementChange()
{
    ++LayoutInputsDetail::Stamp;
}

inline uint64_t LayoutStructureStamp()
{
    return LayoutInputsDetail::StructureStamp;
}

/// A change of structure is a change of input too: both stamps move.
inline void NoteLayoutStructureChange()
{
    ++LayoutInputsDetail::Stamp;
    ++LayoutInputsDetail::ShapeStamp;
    ++LayoutInputsDetail::StructureStamp;
}

inline uint64_t FocusabilityStamp()
{
    return LayoutInputsDetail::FocusabilityStamp;
}

inline void NoteFocusabilityChange()
{
    ++LayoutInputsDetail::FocusabilityStamp;
}

/// A plain field that moves the stamp (by Note) when a new value is written to it.
template <class T, void (*Note)() = NoteLayoutInputChange> class TLayoutInput {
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
            Note();
        }
        return *this;
    }
    operator T() const { return FValue; }

private:
    T FValue;
};

} // namespace fw
