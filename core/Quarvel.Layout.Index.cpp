// Layout index and child order: the routines behind every component's LayoutIndex, the rules that
// keep a grid's indices unique and dense, reordering, the tab order that follows the placed
// children, and the class-string routines for a grid's children.

#include "core/Quarvel.Layout.Private.h"

#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

// std::sort may swap equal elements, so Compare has to break ties itself wherever their order
// matters. A range already in order costs one linear scan and nothing is moved.
template <typename It, typename Less> void SortUnlessSorted(It First, It Last, Less Compare)
{
    if (!std::is_sorted(First, Last, Compare))
        std::sort(First, Last, Compare);
}

// Tries the direct parent first and the parent control second. A grid that is being destroyed
// counts as no grid, so callers then take their path for a control outside a grid.
TQuarvelLayout* HostLayoutOf(fw::TControl* Control)
{
    auto Usable = [](fw::TFmxObject* P) -> TQuarvelLayout* {
        auto* L = dynamic_cast<TQuarvelLayout*>(P);
        return L && !L->ComponentState().testFlag(fw::csDestroying) ? L : nullptr;
    };
    if (TQuarvelLayout* L = Usable(Control->Parent()))
        return L;
    return Usable(Control->ParentControl());
}

bool LayoutIsDestroying(const fw::TComponent* C)
{
    return C->ComponentState().testFlag(fw::csDestroying);
}

// Writes the number and nothing else: no pass, no badge update, no cache invalidation, so callers
// do those themselves. The record is created when missing; a null or dying control gets none, and
// the value is dropped.
void StoreIndex(fw::TControl* Control, int32_t Value)
{
    if (TQuarvelControlData* Data = EnsureControlData(Control))
        Data->LayoutIndex = Value;
}

// Gives the raw number, -1 without a record. Unlike GetControlLayoutIndex it does not ask whether
// the child takes part in the layout, so a hidden child still shows the number it keeps for later.
int32_t StoredIndex(const fw::TControl* Control)
{
    const TQuarvelControlData* Data = GetControlData(Control);
    return Data ? Data->LayoutIndex : -1;
}

} // namespace

// ---------------------------------------------------------------- any control

int32_t GetControlLayoutIndex(fw::TControl* Control)
{
    if (!Control || LayoutIsDestroying(Control))
        return -1;
    const TQuarvelControlData* Data = GetControlData(Control);
    if (!Data)
        return -1;
    try {
        // A hidden child has no place in its grid, whatever it keeps for later.
        if (auto* L = AsQuarvelLayout(Control->Parent()); L && !L->IsLayoutParticipant(Control))
            return -1;
    } catch (const std::exception&) {
        return -1;
    }
    // Whatever negative number is stored, callers see -1, so they can test for a missing place
    // with a single comparison.
    return Data->LayoutIndex < 0 ? -1 : Data->LayoutIndex;
}

// Writes the number as given and refreshes the grid. Siblings are not shifted and a negative value
// is not refused, both unlike SetControlLayoutIndex, so the caller answers for the numbers being
// unique. A control whose parent is no grid goes through SetControlLayoutIndex instead.
void SetGridChildLayoutIndex(fw::TControl* Control, int32_t Value)
{
    if (!Control)
        return;
    auto* Grid = qobject_cast<TQuarvelLayout*>(Control->Parent());
    if (!Grid) {
        SetControlLayoutIndex(Control, Value);
        return;
    }
    TQuarvelControlData* Data = EnsureControlData(Control);
    if (!Data || Data->LayoutIndex == Value || Grid->ComponentState().testFlag(fw::csDestroying))
        return;
    Data->LayoutIndex = Value;
    try {
        Grid->RefreshLayout();
    } catch (const std::exception&) {
        // Whatever fails in the pass is the grid's; the record is kept.
    }
}

// Stores the number in one of two ways. Without a usable grid it is simply kept and an interested
// parent is told; under a grid the siblings may be shifted first and the children laid out again.
void SetControlLayoutIndex(fw::TControl* Control, int32_t Value)
{
    if (!Control || LayoutIsDestroying(Control))
        return;
    try {
        TQuarvelControlData* Data = EnsureControlData(Control);
        if (!Data)
            return;
        // Read before anything is stored: the shift of the siblings, the notification and the
        // decision to lay out again all compare against it.
        const int32_t Old = Data->LayoutIndex;
        TQuarvelLayout* L = HostLayoutOf(Control);
        if (!L) {
            Data->LayoutIndex = Value;
            // The parent hears of real changes only, and after the record already holds the new
            // value, so reading the index back from its handler gives Value.
            if (Value != Old)
                if (auto* Host = dynamic_cast<IQuarvelLayoutIndexHost*>(Control->Parent()))
                    Host->LayoutIndexChanged(Control, Old, Value);
            return;
        }
        if (Value < 0)
            return; // Under a grid every child keeps a place; -1 is not one.
        const bool ControlLoading = Control->ComponentState().testFlag(fw::csLoading);
        // While a form loads in the designer, a number that a sibling already shows is not taken
        // over, and the control keeps what it had. Hidden siblings report -1 and so do not block a
        // number.
        if (ControlLoading && Control->ComponentState().testFlag(fw::csDesigning)) {
            for (fw::TControl* C : L->Controls())
                if (C != Control && GetControlLayoutIndex(C) == Value)
                    return; // AssignMissingLayoutIndices finds a free place after loading.
        }
        // Siblings between the old and the new place move by one to close the gap and open the new
        // place. From 1 to 3, the siblings at 2 and 3 become 1 and 2; from 3 to 1, those at 1 and
        // 2 become 2 and 3. A control with no earlier place leaves no gap, so nothing is shifted
        // for it.
        if (L->IsDesignTime() && Value != Old && Old >= 0) {
            for (fw::TControl* C : L->Controls()) {
                if (C == Control || !GetControlData(C))
                    continue;
                // A hidden sibling gives -1 here, which falls in neither range because Old and
                // Value are both at least 0; its stored number stays untouched.
                const int32_t I = GetControlLayoutIndex(C);
                if (Old < Value && I > Old && I <= Value)
                    StoreIndex(C, I - 1);
                else if (Old > Value && I >= Value && I < Old)
                    StoreIndex(C, I + 1);
            }
            // The control's own record still holds the old number during this walk; its badge gets
            // the new one further down, once the value is stored.
            L->UpdateLayoutIndicators();
        }
        Data->LayoutIndex = Value;
        if (TQuarvelCSS* CSS = TQuarvelLayout::GetQuarvelCSSForControl(Control)) {
            TQuarvelBadge* Badge = CSS->GetLayoutIndicatorBadge();
            if (Badge && IsVisibleLayoutIndicatorBadge(Badge))
                ShowLayoutIndicatorBadge(Badge, Value);
        }
        if (LayoutIsDestroying(L))
            return;
        L->InvalidateControlsCache();
        // Outside design time the call ends with the number stored and the cache dropped; no pass
        // starts from here. In the designer the pass may free the grid, hence the guard before the
        // repaint.
        if (L->IsDesignTime() && Old >= 0 && Value != Old) {
            const fw::TLiveGuard<TQuarvelLayout> Guard(L);
            L->PerformGridLayout();
            if (Guard)
                L->Repaint();
        }
    } catch (const std::exception&) {
        // A layout index is bookkeeping: a failure must not break the setter that called us.
    }
}

QString GetControlExtraStr(fw::TControl* Control)
{
    const TQuarvelControlData* Data = GetControlData(Control);
    return Data ? Data->ExtraStr : QString();
}

void SetControlExtraStr(fw::TControl* Control, const QString& Value)
{
    // An equal value changes nothing and reports nothing, which spares needless work. A null or
    // dying control gets no record and is passed over.
    if (TQuarvelControlData* Data = EnsureControlData(Control); Data && Data->ExtraStr != Value) {
        Data->ExtraStr = Value;
        NoteClassChange();
        fw::NoteLayoutInputChange(); // a pass places the control by it
    }
}

// ---------------------------------------------------------------- class routines

namespace {

TQuarvelCSS* LayoutCSSOf(fw::TControl* Control)
{
    return Control ? TQuarvelLayout::GetQuarvelCSSForControl(Control) : nullptr;
}

// Searching, adding and removing all compare through this one test, so they agree on when two
// items are the same class.
bool SameClassItem(const QString& A, const QString& B)
{
    return fw::SameText(fw::Trim(A), fw::Trim(B));
}

} // namespace

// Whole items are compared, not parts of the string: a control with "p-40" does not have "p-4". A
// control without a CSS object has no classes.
bool HasLayoutCSSClass(fw::TControl* Control, const QString& ClassName)
{
    TQuarvelCSS* CSS = LayoutCSSOf(Control);
    if (!CSS)
        return false;
    const QStringList Items = SplitCSSClasses(CSS->CSSClasses());
    return std::any_of(Items.begin(), Items.end(), [&](const QString& I) { return SameClassItem(I, ClassName); });
}

void AddLayoutCSSClass(fw::TControl* Control, const QString& ClassName)
{
    TQuarvelCSS* CSS = LayoutCSSOf(Control);
    if (!CSS || HasLayoutCSSClass(Control, ClassName))
        return;
    const QString Old = CSS->CSSClasses();
    CSS->SetCSSClasses(Old.isEmpty() ? ClassName : Old + u' ' + ClassName);
}

// The string is rebuilt from the remaining items, so every repeat of the class goes and the
// spacing between the others becomes a single space, even when the class was not there.
void RemoveLayoutCSSClass(fw::TControl* Control, const QString& ClassName)
{
    TQuarvelCSS* CSS = LayoutCSSOf(Control);
    if (!CSS)
        return;
    QStringList Kept;
    for (const QString& I : SplitCSSClasses(CSS->CSSClasses()))
        if (!SameClassItem(I, ClassName) && !I.isEmpty())
            Kept.append(I);
    CSS->SetCSSClasses(Kept.join(u' '));
}

void ToggleLayoutCSSClass(fw::TControl* Control, const QString& ClassName)
{
    if (HasLayoutCSSClass(Control, ClassName))
        RemoveLayoutCSSClass(Control, ClassName);
    else
        AddLayoutCSSClass(Control, ClassName);
}

// The new class goes to the end instead of the old one's place: replacing "a" by "d" in "a b c"
// gives "b c d". If the new class is already present, just the old one disappears. The string is
// set twice when both steps apply.
void ReplaceLayoutCSSClass(fw::TControl* Control, const QString& OldClass, const QString& NewClass)
{
    if (!HasLayoutCSSClass(Control, OldClass))
        return;
    RemoveLayoutCSSClass(Control, OldClass);
    AddLayoutCSSClass(Control, NewClass);
}

QStringList GetLayoutCSSClassList(fw::TControl* Control)
{
    TQuarvelCSS* CSS = LayoutCSSOf(Control);
    return CSS ? SplitCSSClasses(CSS->CSSClasses()) : QStringList();
}

// Looks at the direct parent alone; a control inside a panel within a grid causes no redraw here.
void RequestLayoutRedraw(fw::TControl* Control)
{
    if (!Control)
        return;
    if (auto* L = dynamic_cast<TQuarvelLayout*>(Control->Parent()); L && L->IsLayoutOperationSafe())
        L->Redraw();
}

// ---------------------------------------------------------------- module routines

QString LowerCaseASCII(const QString& S)
{
    bool HasUpper = false;
    for (const QChar Ch : S) {
        // One character beyond ASCII hands the whole string to Qt's Unicode lower-casing, so the
        // result is not limited to A to Z in that case.
        if (Ch.unicode() > 127)
            return S.toLower();
        HasUpper = HasUpper || (Ch.unicode() >= u'A' && Ch.unicode() <= u'Z');
    }
    // Class strings are nearly always lower case already: those are shared, not copied.
    return HasUpper ? fw::LowerCase(S) : S;
}

// ---------------------------------------------------------------- a grid's numbering

void TQuarvelLayout::AssignNewLayoutIndex(fw::TControl* Child)
{
    if (!Child)
        return;
    // The child keeps the number it brings if no sibling shows it; otherwise it goes behind the
    // highest. With siblings at 0, 1 and 3, a child wanting 2 keeps 2, while one wanting 1, or
    // having no number, gets 4. In an empty grid Max stays -1, so an unnumbered child gets 0.
    const int32_t Wanted = GetControlData(Child) ? StoredIndex(Child) : -1;
    int32_t Max = -1;
    bool Taken = false;
    for (fw::TControl* C : Controls()) {
        if (C == Child)
            continue;
        // Hidden siblings report -1, so they neither occupy a number nor raise the maximum.
        const int32_t I = GetControlLayoutIndex(C);
        if (I < 0)
            continue;
        Max = std::max(Max, I);
        Taken = Taken || I == Wanted;
    }
    StoreIndex(Child, Wanted < 0 || Taken ? Max + 1 : Wanted);
    FPassMemo->FValidControlsCacheValid = false;
}

void TQuarvelLayout::AssignMissingLayoutIndices()
{
    if (ComponentState().testFlag(fw::csDestroying) || FIsRemovingControl)
        return;
    // The highest number in use is found first, so that the new ones go behind it and existing
    // ones stay as they are. With children at 0 and 4 and two without a number, those two get 5
    // and 6 in child-list order; the gap remains.
    int32_t Next = 0;
    for (fw::TControl* C : Controls())
        if (IsLayoutParticipant(C))
            Next = std::max(Next, GetControlLayoutIndex(C) + 1);
    for (fw::TControl* C : Controls()) {
        if (!IsLayoutParticipant(C) || StoredIndex(C) >= 0)
            continue;
        StoreIndex(C, Next++);
        FPassMemo->FValidControlsCacheValid = false;
    }
    if (FShowLayoutIndicators)
        UpdateLayoutIndicators();
}

void TQuarvelLayout::InvalidateControlsCache()
{
    FPassMemo->FValidControlsCacheValid = false;
}

// Numbers afresh from the child list and discards the order the old indices expressed. Children
// outside the layout are set to -1, but no record is created just to hold that.
void TQuarvelLayout::RebuildLayoutIndices()
{
    int32_t Next = 0;
    for (fw::TControl* C : Controls()) {
        if (IsLayoutParticipant(C))
            StoreIndex(C, Next++);
        else if (GetControlData(C))
            StoreIndex(C, -1);
    }
    FPassMemo->FValidControlsCacheValid = false;
    // ReorderControlToIndex refuses to work while this flag is set; with dense numbers in place it
    // can be lifted.
    FLayoutIndicesCorrupted = false;
    if (FShowLayoutIndicators)
        UpdateLayoutIndicators();
}

void TQuarvelLayout::RemoveLayoutIndexGaps()
{
    if (ComponentState().testFlag(fw::csDestroying) || FIsRemovingControl)
        return;
    // Keeps the present order and closes the holes: 0, 3, 7 become 0, 1, 2. The stable sort
    // compares the index alone, so two children that share a number stay in child-list order and
    // end up with different ones.
    QList<QPair<int32_t, fw::TControl*>> Placed;
    for (fw::TControl* C : Controls()) {
        if (!IsLayoutParticipant(C))
            continue;
        const int32_t I = GetControlLayoutIndex(C);
        if (I >= 0)
            Placed.append({ I, C });
    }
    std::stable_sort(Placed.begin(), Placed.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (qsizetype I = 0; I < Placed.size(); ++I)
        StoreIndex(Placed[I].second, int32_t(I));
    FPassMemo->FValidControlsCacheValid = false;
    if (FShowLayoutIndicators)
        UpdateLayoutIndicators();
}

void TQuarvelLayout::SetSequentialTabOrder()
{
    if (FTabOrderDeferred) {
        FTabOrderOwed = true; // The pass renumbers once, after its last row.
        return;
    }
    if (ComponentState().testFlag(fw::csDestroying) || ControlsCount() == 0)
        return;
    // A page of labels and pictures has nothing to number: found out before anything is listed,
    // and trusted while no child became focusable or visible and none came since.
    const std::pair Stamps { fw::FocusabilityStamp(), fw::LayoutStructureStamp() };
    // Equal stamps mean that nothing relevant changed since a walk found no focusable child, so
    // the children need not be visited again.
    if (FPassMemo->FNoFocusableChildrenAt == Stamps)
        return;
    const QList<fw::TControl*>& Kids = Controls();
    if (std::none_of(Kids.cbegin(), Kids.cend(),
            [](const fw::TControl* C) { return C->Visible() && C->CanFocus() && !LayoutIsDestroying(C); })) {
        FPassMemo->FNoFocusableChildrenAt = Stamps;
        return;
    }
    struct TPlaced {
        float X;
        float Y;
        fw::TControl* Control;
        qsizetype Order; ///< the place before the sort at hand, so that equal keys keep their order
    };
    QList<TPlaced> List;
    List.reserve(Kids.size());
    for (fw::TControl* C : Kids)
        if (C->Visible() && !LayoutIsDestroying(C))
            List.append({ C->Position()->X(), C->Position()->Y(), C, List.size() });
    // Rows first: sorted by Y, a run of controls within 5 of the run's first Y is one row, read
    // left to right. Comparing "Y within 5, else Y" pairwise is no ordering at all (it is not
    // transitive), so the rows are formed explicitly. The sorts are stable through Order, which
    // spares the buffer a stable sort allocates on every pass. A laid-out grid mostly lists its
    // children in reading order already, so a sort runs only where the order does not hold.
    SortUnlessSorted(List.begin(), List.end(),
        [](const TPlaced& A, const TPlaced& B) { return A.Y < B.Y || (A.Y == B.Y && A.Order < B.Order); });
    for (qsizetype Start = 0; Start < List.size();) {
        // Distance is measured from the row's first control, not from the neighbour. With Y values
        // of 0, 4 and 8, the first two form a row and 8 opens the next, although it lies just 4
        // below its neighbour.
        qsizetype End = Start + 1;
        while (End < List.size() && List[End].Y - List[Start].Y <= 5)
            ++End;
        // Order now takes the place after the sort by Y, so that of two controls in a row with
        // equal X the higher one comes first.
        for (qsizetype I = Start; I < End; ++I)
            List[I].Order = I;
        SortUnlessSorted(List.begin() + Start, List.begin() + End,
            [](const TPlaced& A, const TPlaced& B) { return A.X < B.X || (A.X == B.X && A.Order < B.Order); });
        Start = End;
    }
    // Filtered after the sorting on purpose: a label that cannot take focus still helps to form
    // the rows, as its Y may be the one a row is measured from.
    QList<fw::TControl*> Focusable;
    for (const TPlaced& P : std::as_const(List))
        if (P.Control->CanFocus())
            Focusable.append(P.Control);
    // Setting a tab order renumbers every sibling: skip the work when the order already holds.
    const QList<fw::TControl*> Current = fw::TabListOf(this);
    // The size test must come first, because std::equal reads as many elements from Current as
    // Focusable has. Further entries at the end of Current do not matter.
    if (Current.size() >= Focusable.size() && std::equal(Focusable.begin(), Focusable.end(), Current.begin()))
        return;
    for (qsizetype I = 0; I < Focusable.size(); ++I)
        Focusable[I]->SetTabOrder(int32_t(I));
}

void TQuarvelLayout::ForceChildrenReorder()
{
    // The messages, the classes, the pass and the realign may each run handlers that free the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    try {
        // Cleared outright and not restored on leaving, so a caller that needs the flag set
        // afterwards has to set it again.
        FUpdating = false;
        FChildRecords->ClearAllPulled();
        if (IsDesignTime())
            fw::Application->ProcessMessages();
        // Held by value, because the grid and its own list may go while classes are applied; the
        // guard in the loop condition then ends the walk.
        const QList<fw::TControl*> Kids = Controls();
        for (qsizetype I = Kids.size() - 1; I >= 0 && Guard; --I)
            ApplyQuarvelToControl(Kids[I]);
        if (Guard)
            PerformGridLayout();
        if (!Guard)
            return;
        InvalidateRect(LocalRect());
        Repaint();
        Redraw();
        Realign();
        if (!Guard)
            return;
        UpdateTabOrder();
        if (fw::TControl* P = ParentControl()) {
            P->InvalidateRect(P->LocalRect());
            P->Repaint();
        }
        if (IsDesignTime())
            fw::Application->ProcessMessages();
    } catch (const std::exception&) {
    }
}

// NewIndex is a place in the full child list, which may also hold objects that are not controls;
// it is not a layout index. The child is moved there and the layout indices are then derived from
// the list.
void TQuarvelLayout::ReorderControlToIndex(fw::TControl* Control, int32_t NewIndex)
{
    if (!Control || Control->Parent() != this || LayoutIsDestroying(this) || LayoutIsDestroying(Control)
        || FLayoutIndicesCorrupted)
        return;
    try {
        const int32_t Index = Control->Index();
        if (Index < 0 || Index >= ChildrenCount())
            return;
        // Values out of range are pulled in instead of refused: with five children, 9 becomes 4
        // and -2 becomes 0. A child already at that place ends the call without renumbering.
        NewIndex = std::clamp(NewIndex, 0, ChildrenCount() - 1);
        if (NewIndex == Index)
            return;
        Control->SetIndex(NewIndex);
        // Each control takes its position in the child list as its index, hidden ones included. An
        // object that is not a control uses up a position, so the numbers may have holes.
        const QList<fw::TFmxObject*> Kids = Children();
        for (qsizetype I = 0; I < Kids.size(); ++I)
            if (auto* C = dynamic_cast<fw::TControl*>(Kids[I]))
                StoreIndex(C, int32_t(I));
        FPassMemo->FValidControlsCacheValid = false;
        ForceChildrenReorder();
        RefreshLayout();
    } catch (const std::exception&) {
        // A failure may have left the numbers half written. The flag blocks further reordering
        // until it is cleared, for instance by RebuildLayoutIndices.
        FLayoutIndicesCorrupted = true;
    }
}

// Changes the stored indices alone; the child list stays as it is and the layout pass is left to
// the caller. With A, B, C, D at 0 to 3, moving A after C gives B, C, A, D, numbered 0 to 3. Both
// controls must already have an index.
bool TQuarvelLayout::MoveControlNextTo(fw::TControl* AControl, fw::TControl* ATarget, bool AAfter)
{
    if (!AControl || !ATarget || StoredIndex(AControl) < 0 || !GetControlData(AControl) || StoredIndex(ATarget) < 0
        || !GetControlData(ATarget))
        return false;
    struct TKey {
        int32_t Index;
        int32_t Position;
        fw::TControl* Control;
    };
    QList<TKey> List;
    const QList<fw::TControl*>& Kids = Controls();
    for (qsizetype P = 0; P < Kids.size(); ++P) {
        fw::TControl* C = Kids[P];
        if (LayoutIsDestroying(C) || !GetControlData(C) || StoredIndex(C) < 0)
            continue;
        List.append({ StoredIndex(C), int32_t(P), C });
    }
    // (index, position) pairs: equal indices keep child-list order, whatever the numbers' size.
    std::sort(List.begin(), List.end(),
        [](const TKey& A, const TKey& B) { return A.Index != B.Index ? A.Index < B.Index : A.Position < B.Position; });
    QList<fw::TControl*> Order;
    // The moved control is left out before the target is looked up, so the insert position needs
    // no correction for its old place. It also means that a control named as its own target is not
    // found, and the call returns false.
    for (const TKey& K : std::as_const(List))
        if (K.Control != AControl)
            Order.append(K.Control);
    const qsizetype At = Order.indexOf(ATarget);
    if (At < 0)
        return false;
    Order.insert(AAfter ? At + 1 : At, AControl);
    // True when any number was rewritten, which includes closing holes: children at 0 and 5 become
    // 0 and 1 even if their order stays the same.
    bool Changed = false;
    for (qsizetype I = 0; I < Order.size(); ++I) {
        if (StoredIndex(Order[I]) != I) {
            StoreIndex(Order[I], int32_t(I));
            Changed = true;
        }
    }
    FPassMemo->FValidControlsCacheValid = false;
    return Changed;
}

QString TQuarvelLayout::GetLayoutIndexDebugInfo() const
{
    QString S = QStringLiteral("=== Layout Index Debug Info ===\n");
    S += QStringLiteral("Total Controls: %1\n").arg(ChildrenCount());
    S += u'\n';
    const QList<fw::TFmxObject*>& Kids = Children();
    // The first number is the position among all children and the last one the layout index.
    // Objects that are not controls are skipped in the lines but counted in the total.
    for (qsizetype I = 0; I < Kids.size(); ++I)
        if (auto* C = dynamic_cast<fw::TControl*>(Kids[I]))
            S += QStringLiteral("Index %1: %2 (LayoutIndex: %3)\n").arg(I).arg(C->Name()).arg(GetControlLayoutIndex(C));
    return S;
}

// ---------------------------------------------------------------- design-time badges

void TQuarvelLayout::UpdateLayoutIndicators()
{
    try {
        // At run time existing badges are merely hidden and none is created.
        if (!IsDesignTime()) {
            for (fw::TControl* C : Controls())
                if (TQuarvelCSS* CSS = FindControlCSS(C))
                    if (TQuarvelBadge* Badge = CSS->GetLayoutIndicatorBadge())
                        HideLayoutIndicatorBadge(Badge);
            return;
        }
        if (ComponentState() & (fw::TComponentState(fw::csDestroying) | fw::csLoading | fw::csReading)
            || FIsRemovingControl)
            return;
        // Walks a copy, since badges are created and freed on the way and may themselves be
        // children of the grid, as the test below shows.
        const QList<fw::TControl*> Kids = Controls();
        for (fw::TControl* C : Kids) {
            if (LayoutIsDestroying(C) || IsLayoutIndicatorChild(C))
                continue;
            TQuarvelCSS* CSS = FindControlCSS(C);
            if (!CSS)
                continue;
            // With the indicators switched off the badges are freed, not hidden; switching them on
            // again creates new ones.
            if (!FShowLayoutIndicators) {
                CSS->FreeLayoutIndicatorBadge();
                continue;
            }
            const int32_t I = GetControlLayoutIndex(C);
            if (I >= 0)
                if (TQuarvelBadge* Badge = CSS->EnsureLayoutIndicatorBadge())
                    ShowLayoutIndicatorBadge(Badge, I);
        }
    } catch (const std::exception&) {
        // One child that fails ends the walk.
    }
}

// Checks neither for design time nor for whether indicators are switched on; that decision lies
// with the caller.
void TQuarvelLayout::ShowIndicatorFor(fw::TControl* Child)
{
    TQuarvelCSS* CSS = FindControlCSS(Child);
    if (!CSS)
        return;
    if (TQuarvelBadge* Badge = CSS->EnsureLayoutIndicatorBadge())
        ShowLayoutIndicatorBadge(Badge, GetControlLayoutIndex(Child));
}

} // namespace Quarvel
