#pragma once
// The grid's private parts, for its own sources only: the prefetching its sweeps use and the
// lookups a pass makes many times per child, which read the pass's memo (Quarvel.Layout.Memo.h).
// The published interface is Quarvel.Layout.h; the sources split by what they do:
// Quarvel.Layout.cpp (life, properties), .Pass.cpp (the pass and its rows), .Heights.cpp (row
// heights, height requests, auto height), .Classes.cpp (applying classes), .Scheduling.cpp (the
// paths to a pass), .Cascade.cpp (owed work), .Children.cpp and .Index.cpp (children and their
// order), .Watch.cpp, .Paint.cpp, .Designer.cpp, .Panels.cpp, .Memo.cpp (the memo).

#include "core/Quarvel.Layout.ChildRecords.h"
#include "core/Quarvel.Layout.Memo.h"
#include "core/Quarvel.Layout.h"

#include "framework/Prefetch.h"

namespace Quarvel {

/// Starts loading what a sweep over many children will read of the children ahead of the one it
/// is at: the controls furthest ahead, then nearer ones' records and, nearer still, their class
/// objects, each found from lines asked for earlier. A sweep over thousands of children otherwise
/// waits on memory for each one; the state of a page of fewer than about a thousand children
/// stays in the cache, and such a page is left alone.
class TPassPrefetch {
public:
    /// Step is 1 for a sweep from the first child to the last, -1 for one the other way.
    explicit TPassPrefetch(const QList<fw::TControl*>& List, qsizetype Step = 1)
        : FList(List)
        , FStep(Step)
        , FActive(List.size() >= MinimumChildren)
    {
    }
    /// Called as the sweep reaches Index.
    void At(qsizetype Index) const
    {
        if (FActive)
            Ahead(Index);
    }

private:
    static constexpr qsizetype MinimumChildren = 1024;
    // Far enough ahead for a line to arrive before the sweep needs it: a child's work takes a
    // few hundred instructions, a line from memory the time of a few children.
    static constexpr qsizetype ControlsAhead = 12;
    static constexpr qsizetype RecordsAhead = 6;

    void Ahead(qsizetype Index) const
    {
        if (const fw::TControl* Far = Item(Index + FStep * ControlsAhead))
            Far->PrefetchLayoutState();
        // The class object the last pass found: a prefetch never faults, so a stale address
        // costs nothing but the prefetch.
        const fw::TControl* Near = Item(Index + FStep * RecordsAhead);
        if (const TQuarvelControlData* Data = Near ? ExactControlData(Near->TagObject()) : nullptr) {
            const char* CSS = reinterpret_cast<const char*>(Data->PassCSS);
            fw::Prefetch(CSS);
            fw::Prefetch(CSS + 64);
            fw::Prefetch(CSS + 128);
            fw::Prefetch(Data->ClassKey.constData());
        }
    }
    const fw::TControl* Item(qsizetype Index) const
    {
        return Index >= 0 && Index < FList.size() ? FList[Index] : nullptr;
    }
    // Shared, so that the sweep's own list may change under it.
    QList<fw::TControl*> FList;
    qsizetype FStep;
    bool FActive;
};

/// Where a pass stands as it places the children one by one.
struct TQuarvelLayout::TPassCursor {
    double Avail = 0; ///< the width the columns share
    int32_t Cols = 12;
    float PadL = 0;
    bool RunTime = false; ///< the children take the grid's resize handler
    int32_t ColumnsUsed = 0; ///< in the open row
    float X = 0; ///< where the next member starts
    float RowTop = 0;
    TPassRow Row; ///< the open row
    qsizetype AfterLastMember = 0; ///< the index in the list after the open row's last member
    bool AutoPlacementWanted = false; ///< a child asks for the closing sweep
};

inline TQuarvelCSS* TQuarvelLayout::PassCSS(fw::TControl* Child)
{
    if (FPerformingGridLayout && Child)
        if (const TQuarvelControlData* Data = GetControlData(Child); Data && Data->PassStamp == FPassMemo->FPassStamp)
            return Data->PassCSS;
    return FindPassCSS(Child);
}

inline bool TQuarvelLayout::RecordHoldsClassInfo(const TQuarvelControlData& Data, const QString& ClassString) const
{
    return Data.ClassInfo && Width() == FPassMemo->FClassInfoWidth && FGridColumns == FPassMemo->FClassInfoColumns
        && Data.InfoGeneration == FPassMemo->FClassInfoGeneration
        && Data.ClassKey.constData() == ClassString.constData() && Data.ClassKey.size() == ClassString.size();
}

inline const TGridClassInfo& TQuarvelLayout::ClassInfoOf(fw::TControl* Child, const QString& ClassString)
{
    if (Child)
        if (const TQuarvelControlData* Data = GetControlData(Child); Data && RecordHoldsClassInfo(*Data, ClassString))
            return *Data->ClassInfo;
    return FindClassInfoOf(Child, ClassString);
}

inline const TGridClassInfo* TQuarvelLayout::PassClassInfoOrNull(fw::TControl* Child)
{
    // A record stamped for this pass holds a class object: a lookup that finds none stamps nothing.
    if (FPerformingGridLayout && Child)
        if (const TQuarvelControlData* Data = GetControlData(Child); Data && Data->PassStamp == FPassMemo->FPassStamp
            && RecordHoldsClassInfo(*Data, Data->PassCSS->CSSClasses()))
            return Data->ClassInfo;
    TQuarvelCSS* CSS = PassCSS(Child);
    return CSS ? &ClassInfoOf(Child, CSS) : nullptr;
}

} // namespace Quarvel
