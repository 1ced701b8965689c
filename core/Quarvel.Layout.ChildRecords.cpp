/*
 * Keeps one entry of optional state per watched control, together with running totals of how many
 * entries hold each counted kind. Setters and clearers change a field and its total in the same
 * step, and many queries use a zero total to answer without hashing. The totals must therefore
 * match the entries exactly: one that is too low would hide state that is still there. Dropping an
 * entry takes its state off the totals first, and the bulk clearers empty one kind of state but
 * leave the entries in place.
 */
#include "core/Quarvel.Layout.ChildRecords.h"

namespace Quarvel {

namespace {

// An entry's optional field and the count of entries that hold one change together.
template <class T> void SetCounted(std::optional<T>& Field, int32_t& Count, const T& Value)
{
    // Counts only the step from empty to set, so it must run before the assignment. Setting
    // heights 20 and then 30 on one control adds 1 and then 0.
    Count += Field ? 0 : 1;
    Field = Value;
}

template <class T> void ResetCounted(std::optional<T>& Field, int32_t& Count)
{
    // Without this return, clearing a field twice would take the total below the number of
    // holders.
    if (!Field)
        return;
    Field.reset();
    --Count;
}

} // namespace

bool TGridChildRecords::Add(fw::TControl* Control)
{
    // QHash::insert replaces the value of an existing key, which would wipe the control's state
    // while the totals still counted it.
    if (FEntries.contains(Control))
        return false;
    FEntries.insert(Control, TGridChildEntry());
    return true;
}

// The optionals are tested for presence, not value: a control last seen hidden holds false and
// still counts, as does a requested height of 0. State has no total, so it does not appear here. A
// new counted field needs a line here too.
void TGridChildRecords::Uncount(const TGridChildEntry& Entry)
{
    FCounts.SeenVisible -= Entry.SeenVisible ? 1 : 0;
    FCounts.HeightRequest -= Entry.HeightRequest ? 1 : 0;
    FCounts.PlacedPos -= Entry.PlacedPos ? 1 : 0;
    FCounts.DragOutOrder -= Entry.DragOutOrder ? 1 : 0;
    FCounts.PulledLeft -= Entry.PulledLeft ? 1 : 0;
    FCounts.PulledRight -= Entry.PulledRight ? 1 : 0;
}

void TGridChildRecords::Forget(fw::TControl* Control)
{
    const auto It = FEntries.find(Control);
    if (It == FEntries.end())
        return;
    // Has to come before the erase, which destroys the entry being read.
    Uncount(*It);
    FEntries.erase(It);
}

void TGridChildRecords::Clear()
{
    FEntries.clear();
    // The totals go back to zero together with the entries they describe.
    FCounts = TCounts();
}

// ---------------------------------------------------------------- the bounds of a safe update

void TGridChildRecords::SetState(fw::TControl* Control, const fw::TRectF& State)
{
    // Plain assignment is enough, since no total is kept for the bounds.
    if (TGridChildEntry* E = Edit(Control))
        E->State = State;
}

void TGridChildRecords::ClearState(fw::TControl* Control)
{
    if (TGridChildEntry* E = Edit(Control))
        E->State.reset();
}

// ---------------------------------------------------------------- visibility

std::optional<bool> TGridChildRecords::SeenVisible(fw::TControl* Control) const
{
    // Has no zero-total shortcut, unlike the other optional queries. An empty answer means either
    // no entry or nothing seen yet; a seen false is a different answer.
    const TGridChildEntry* E = Find(Control);
    return E ? E->SeenVisible : std::nullopt;
}

void TGridChildRecords::SetSeenVisible(fw::TControl* Control, bool Visible)
{
    if (TGridChildEntry* E = Edit(Control))
        SetCounted(E->SeenVisible, FCounts.SeenVisible, Visible);
}

void TGridChildRecords::ClearSeenVisible(fw::TControl* Control)
{
    if (TGridChildEntry* E = Edit(Control))
        ResetCounted(E->SeenVisible, FCounts.SeenVisible);
}

// ---------------------------------------------------------------- height requests

std::optional<float> TGridChildRecords::HeightRequest(fw::TControl* Control) const
{
    if (FCounts.HeightRequest == 0)
        return std::nullopt; // the common case, answered without a look-up
    const TGridChildEntry* E = Find(Control);
    return E ? E->HeightRequest : std::nullopt;
}

void TGridChildRecords::SetHeightRequest(fw::TControl* Control, float Height)
{
    if (TGridChildEntry* E = Edit(Control))
        SetCounted(E->HeightRequest, FCounts.HeightRequest, Height);
}

void TGridChildRecords::ClearHeightRequest(fw::TControl* Control)
{
    if (TGridChildEntry* E = Edit(Control))
        ResetCounted(E->HeightRequest, FCounts.HeightRequest);
}

// ---------------------------------------------------------------- design-time positions

std::optional<fw::TPointF> TGridChildRecords::PlacedPos(fw::TControl* Control) const
{
    if (FCounts.PlacedPos == 0)
        return std::nullopt;
    const TGridChildEntry* E = Find(Control);
    return E ? E->PlacedPos : std::nullopt;
}

void TGridChildRecords::SetPlacedPos(fw::TControl* Control, const fw::TPointF& Pos)
{
    if (TGridChildEntry* E = Edit(Control))
        SetCounted(E->PlacedPos, FCounts.PlacedPos, Pos);
}

void TGridChildRecords::ClearPlacedPos(fw::TControl* Control)
{
    if (TGridChildEntry* E = Edit(Control))
        ResetCounted(E->PlacedPos, FCounts.PlacedPos);
}

void TGridChildRecords::ClearAllPlacedPos()
{
    if (FCounts.PlacedPos == 0)
        return;
    // Resets the field directly instead of through ResetCounted, so the total is set to zero once
    // after the loop.
    for (TGridChildEntry& E : FEntries)
        E.PlacedPos.reset();
    FCounts.PlacedPos = 0;
}

std::optional<int32_t> TGridChildRecords::DragOutOrder(fw::TControl* Control) const
{
    if (FCounts.DragOutOrder == 0)
        return std::nullopt;
    const TGridChildEntry* E = Find(Control);
    return E ? E->DragOutOrder : std::nullopt;
}

void TGridChildRecords::SetDragOutOrder(fw::TControl* Control, int32_t Index)
{
    if (TGridChildEntry* E = Edit(Control))
        SetCounted(E->DragOutOrder, FCounts.DragOutOrder, Index);
}

void TGridChildRecords::ClearAllDragOutOrders()
{
    if (FCounts.DragOutOrder == 0)
        return;
    // Only the drag index goes; the entries keep their other state, and the controls stay watched.
    for (TGridChildEntry& E : FEntries)
        E.DragOutOrder.reset();
    FCounts.DragOutOrder = 0;
}

// ---------------------------------------------------------------- pulled children

bool TGridChildRecords::PulledLeft(fw::TControl* Control) const
{
    if (FCounts.PulledLeft == 0)
        return false;
    const TGridChildEntry* E = Find(Control);
    return E && E->PulledLeft;
}

bool TGridChildRecords::PulledRight(fw::TControl* Control) const
{
    if (FCounts.PulledRight == 0)
        return false;
    const TGridChildEntry* E = Find(Control);
    return E && E->PulledRight;
}

// Answers for both sides with one look-up, where asking PulledLeft and PulledRight could take two.
bool TGridChildRecords::IsPulled(fw::TControl* Control) const
{
    if (!AnyPulled())
        return false;
    const TGridChildEntry* E = Find(Control);
    return E && (E->PulledLeft || E->PulledRight);
}

// Sets one side and leaves the other as it was, so a control can be pulled both ways and then
// counts once in each total. To switch sides, call ClearPulled first.
void TGridChildRecords::SetPulled(fw::TControl* Control, bool Left)
{
    TGridChildEntry* E = Edit(Control);
    if (!E)
        return;
    bool& Flag = Left ? E->PulledLeft : E->PulledRight;
    int32_t& Count = Left ? FCounts.PulledLeft : FCounts.PulledRight;
    // Reads the flag before it is set, so pulling the same control left twice counts it once.
    Count += Flag ? 0 : 1;
    Flag = true;
}

void TGridChildRecords::ClearPulled(fw::TControl* Control)
{
    if (!AnyPulled())
        return;
    TGridChildEntry* E = Edit(Control);
    if (!E)
        return;
    // Each side is taken off its own total while the flags still tell which were set; resetting
    // them first would leave the totals too high.
    FCounts.PulledLeft -= E->PulledLeft ? 1 : 0;
    FCounts.PulledRight -= E->PulledRight ? 1 : 0;
    E->PulledLeft = E->PulledRight = false;
}

void TGridChildRecords::ClearAllPulled()
{
    if (!AnyPulled())
        return;
    for (TGridChildEntry& E : FEntries)
        E.PulledLeft = E.PulledRight = false;
    // Both totals drop to zero together because the loop cleared both flags in each entry.
    FCounts.PulledLeft = FCounts.PulledRight = 0;
}

} // namespace Quarvel
