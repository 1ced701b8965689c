#pragma once
// What a grid keeps of each control it watches, held in one entry per control, so that a control
// that ends (or that the grid lets go of) is forgotten by dropping its entry. Private to the
// grid's sources.

#include "framework/Shapes.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <optional>

namespace fw {
class TControl;
} // namespace fw

namespace Quarvel {

/// One watched control's state in one grid. A control that moves to another grid has an entry in
/// each: what one grid remembers of it (a designer drag-out, say) is that grid's own business.
struct TGridChildEntry {
    /// The bounds the last safe update found the control at.
    std::optional<fw::TRectF> State;
    /// The visibility the visibility watch last saw.
    std::optional<bool> SeenVisible;
    /// The height the control asked the grid for.
    std::optional<float> HeightRequest;
    /// Where the last design-time pass left the control.
    std::optional<fw::TPointF> PlacedPos;
    /// The layout index the control had when a designer drag began.
    std::optional<int32_t> DragOutOrder;
    /// Its class list pulls it to the left or the right of its row.
    bool PulledLeft = false;
    bool PulledRight = false;
};

/// The entries of one grid, with a count of each kind of state so that asking whether any
/// control holds it costs nothing. Entries are found by the control's address, which stays valid
/// because the grid drops an entry as its control ends. A reference to an entry is valid only
/// until the next entry is made: never hold one across a call out.
class TGridChildRecords {
public:
    bool Contains(fw::TControl* Control) const { return FEntries.contains(Control); }
    const TGridChildEntry* Find(fw::TControl* Control) const
    {
        const auto It = FEntries.constFind(Control);
        return It == FEntries.constEnd() ? nullptr : &*It;
    }
    /// Makes an entry; false when the control had one already.
    bool Add(fw::TControl* Control);
    /// Drops the control's entry with everything in it.
    void Forget(fw::TControl* Control);
    /// Drops every entry.
    void Clear();
    /// The controls that have an entry, in no particular order.
    QList<fw::TControl*> Controls() const { return FEntries.keys(); }

    // ---- the state, each kind beside its count; writing to a control without an entry does
    // nothing, clearing one without the state does nothing.
    void SetState(fw::TControl* Control, const fw::TRectF& State);
    void ClearState(fw::TControl* Control);

    std::optional<bool> SeenVisible(fw::TControl* Control) const;
    void SetSeenVisible(fw::TControl* Control, bool Visible);
    void ClearSeenVisible(fw::TControl* Control);
    int32_t SeenVisibleCount() const { return FCounts.SeenVisible; }
    /// Drops the visibility of every control for which Drop answers true.
    template <class TDrop> void ClearSeenVisibleWhere(TDrop&& Drop);

    std::optional<float> HeightRequest(fw::TControl* Control) const;
    void SetHeightRequest(fw::TControl* Control, float Height);
    void ClearHeightRequest(fw::TControl* Control);
    int32_t HeightRequestCount() const { return FCounts.HeightRequest; }

    std::optional<fw::TPointF> PlacedPos(fw::TControl* Control) const;
    void SetPlacedPos(fw::TControl* Control, const fw::TPointF& Pos);
    void ClearPlacedPos(fw::TControl* Control);
    void ClearAllPlacedPos();
    bool HasPlacedPos() const { return FCounts.PlacedPos > 0; }

    std::optional<int32_t> DragOutOrder(fw::TControl* Control) const;
    void SetDragOutOrder(fw::TControl* Control, int32_t Index);
    void ClearAllDragOutOrders();

    bool PulledLeft(fw::TControl* Control) const;
    bool PulledRight(fw::TControl* Control) const;
    bool AnyPulledLeft() const { return FCounts.PulledLeft > 0; }
    bool AnyPulledRight() const { return FCounts.PulledRight > 0; }
    bool AnyPulled() const { return FCounts.PulledLeft > 0 || FCounts.PulledRight > 0; }
    bool IsPulled(fw::TControl* Control) const;
    void SetPulled(fw::TControl* Control, bool Left);
    void ClearPulled(fw::TControl* Control);
    void ClearAllPulled();

private:
    struct TCounts {
        int32_t SeenVisible = 0;
        int32_t HeightRequest = 0;
        int32_t PlacedPos = 0;
        int32_t DragOutOrder = 0;
        int32_t PulledLeft = 0;
        int32_t PulledRight = 0;
    };
    TGridChildEntry* Edit(fw::TControl* Control)
    {
        const auto It = FEntries.find(Control);
        return It == FEntries.end() ? nullptr : &*It;
    }
    /// Takes the entry's state off the counts, as dropping it does.
    void Uncount(const TGridChildEntry& Entry);

    QHash<fw::TControl*, TGridChildEntry> FEntries;
    TCounts FCounts;
};

template <class TDrop> void TGridChildRecords::ClearSeenVisibleWhere(TDrop&& Drop)
{
    if (FCounts.SeenVisible == 0)
        return;
    for (auto It = FEntries.begin(); It != FEntries.end(); ++It) {
        if (!It->SeenVisible || !Drop(It.key()))
            continue;
        It->SeenVisible.reset();
        --FCounts.SeenVisible;
    }
}

} // namespace Quarvel
