#pragma once
// The grid's private parts, for its own sources only: the facts a pass reads from class strings,
// the members of the rows it fills, the scopes its entries and sweeps open, the prefetching its
// sweeps use and the lookups a pass makes many times per child, which read the pass's memo
// (Quarvel.Layout.Memo.h). Tests that look at these include it too.
// The published interface is Quarvel.Layout.h; the sources split by what they do:
// Quarvel.Layout.cpp (life, properties), .Pass.cpp (the pass and its rows), .Heights.cpp (row
// heights, height requests, auto height), .Classes.cpp (applying classes), .Scheduling.cpp (the
// paths to a pass), .Cascade.cpp (owed work), .Children.cpp and .Index.cpp (children and their
// order), .Watch.cpp, .Paint.cpp, .Designer.cpp, .Panels.cpp, .Memo.cpp (the memo).

#include "core/Quarvel.Layout.ChildRecords.h"
#include "core/Quarvel.Layout.ClassFacts.h"
#include "core/Quarvel.Layout.Memo.h"
#include "core/Quarvel.Layout.h"

#include "framework/Prefetch.h"

namespace Quarvel {

/// One margin or padding class of a list, read once: applying the list's spacing then walks these
/// instead of parsing every class again.
struct TSpacingStep {
    enum class TKind : uint8_t {
        CentreVertically, ///< "my-auto", "align-items-center"
        CentreHorizontally, ///< "mx-auto", "justify-content-center", "center-self"
        AutoTop,
        AutoBottom,
        AutoLeft,
        AutoRight,
        AllSides, ///< "m-N", "p-N"
        Sides, ///< "mt-N", "px-N" and the like
    };
    static constexpr uint8_t Top = 1, Bottom = 2, Left = 4, Right = 8;
    TKind Kind = TKind::Sides;
    uint8_t SideSet = 0;
    int8_t Steps = 0;
};

/// One width-limit class read once: "mw-100", or "min-w-" or "max-w-" with pixels or a
/// percentage of the parent's width.
struct TWidthLimitStep {
    enum class TKind : uint8_t { FullWidth, Min, Max };
    TKind Kind = TKind::Max;
    bool Percent = false;
    double Value = 0;
};

/// One height class read once, in the order the classes are applied.
struct THeightStep {
    enum class TKind : uint8_t {
        Pixels, ///< "h-Npx", "vh-Npx"
        Percent, ///< "h-N": of the parent's height less its padding
        Viewport, ///< "vh-N"
        Auto, ///< "h-auto"
        AtLeastViewport, ///< "min-vh-100"
        AtMostParent, ///< "mh-100"
    };
    TKind Kind = TKind::Auto;
    int32_t Percent = 0;
    double Pixels = 0;
};

/// The plain facts a grid pass reads from one class string: cheap to copy out of the cache.
struct TGridClassFacts {
    int32_t Span = 12; ///< GetColumnSpan for the pass's breakpoint
    bool Wide = false; ///< "w-100" or "d-block", as written
    bool KeepsMargins = false;
    bool Centres = false; ///< "mx-auto", "justify-content-center" or "center-self"
    bool MyAuto = false; ///< the string contains "my-auto"
    bool HasHeightClass = false; ///< a height class among the lower-cased classes
    bool HasHeightClassAsWritten = false; ///< the same test, case-sensitive
    bool AutoHeight = false; ///< the last height class is "h-auto"
    bool HasViewportClass = false;
    bool HasAutoMargin = false;
    bool HasWidthLimit = false; ///< "mw-100", "min-w-" or "max-w-"
    bool HasSpacingPrefix = false; ///< a margin or padding class (step 4 of applying classes)
    bool HasSpacingWork = false; ///< anything the spacing rules read
    bool HasAlignClass = false; ///< a text- or vertical-alignment class
    bool HasPullClass = false; ///< a pull, float, centre-block or clear class
    int32_t FirstMinW = 0; ///< the first readable "min-w-" value, 0 for none
    bool HasFirstMinW = false;
    int32_t LastMinW = 0;
    int32_t LastMaxW = 0;
    int32_t BottomSteps = -1; ///< the row-margin steps of the class list, -1 for none
    int32_t TopSteps = -1;
    bool HasColumnClass = false; ///< a lower-cased class starts with "col-"
    bool Blank = true; ///< nothing but white space, as trimming sees it
};

/// What a grid pass reads from one class string, worked out once per distinct string and pass.
struct TGridClassInfo : TGridClassFacts {
    QStringList Written; ///< the classes as written, in order
    QStringList Lower; ///< the classes lower-cased, in order
    QStringList NonViewportClasses; ///< the classes as written, without "vh-" and "min-vh-" ones
    QStringList ViewportClasses; ///< the "vh-" and "min-vh-" classes as written
    QList<TSpacingStep> MarginSteps; ///< in the list's order
    QList<TSpacingStep> PaddingSteps;
    QList<TWidthLimitStep> WidthLimitSteps; ///< in the list's order
    QList<THeightStep> HeightSteps; ///< of Written
    QList<THeightStep> NonViewportHeightSteps; ///< of NonViewportClasses
    QList<THeightStep> ViewportHeightSteps; ///< of ViewportClasses
    /// The decimal separator the numbers of the steps above were read with.
    QChar StepsDecimalSeparator;
};

/// Where a class publishes its QuarvelCSS, found once per class.
struct TQuarvelCSSPropEntry {
    bool HasType = false;
    /// The published QuarvelCSS declared exactly as TQuarvelCSS, or nullptr.
    const fw::TPropInfo* Prop = nullptr;
    /// The same record when the property is an instance property (always, here), else nullptr.
    const fw::TPropInfo* PropInfo = nullptr;
};

/// A member of the row a pass is filling, with what the pass found out about the child when
/// it placed it, so that the row's sweeps read it here instead of looking it up again.
struct TQuarvelLayout::TRowMember {
    fw::TControl* Control = nullptr;
    TQuarvelCSS* CSS = nullptr;
    int32_t Span = 0; ///< the columns it takes
    bool FillsRow = false; ///< as the row's distribution last read it
    TGridClassFacts Facts; ///< of its class string, as the pass read them
    TLayoutClassFacts Kind; ///< the facts of its class
};

/// The children with a vertical-alignment class to the grid's bottom or top edge.
struct TQuarvelLayout::TAlignedChildren {
    QList<QPair<int32_t, fw::TControl*>> Bottom; ///< with their layout indices
    QList<fw::TControl*> Top;
};

template <class TChange> void TQuarvelLayout::ChangeRowMember(TRowMember& Member, TChange&& Change)
{
    const fw::TLiveGuard<fw::TControl> Alive(Member.Control);
    Change(Member.Control);
    if (!Alive)
        Member.Control = nullptr;
}

/// While it lives, the redraws that applying classes asks for are owed; when it ends and the grid
/// still lives, they are paid once. A nested batch leaves the paying to the outermost one.
class TQuarvelLayout::TRedrawBatch {
public:
    explicit TRedrawBatch(TQuarvelLayout* Grid);
    ~TRedrawBatch();
    TRedrawBatch(const TRedrawBatch&) = delete;
    TRedrawBatch& operator=(const TRedrawBatch&) = delete;

private:
    fw::TLiveGuard<TQuarvelLayout> FGrid;
    bool FWasBatching = false;
};

/// One layout entry: a cascade begun where it is made and ended, with the work its nested requests
/// owe, on every way out.
class TLayoutCascadeScope {
public:
    TLayoutCascadeScope() { TQuarvelLayout::BeginLayoutCascade(); }
    ~TLayoutCascadeScope() { TQuarvelLayout::EndLayoutCascade(); }
    TLayoutCascadeScope(const TLayoutCascadeScope&) = delete;
    TLayoutCascadeScope& operator=(const TLayoutCascadeScope&) = delete;
};

/// The object as a grid, or nullptr. Most grids are of the grid's own class, which the type
/// information in the object's first bytes tells; others are asked through the meta-object.
inline TQuarvelLayout* AsQuarvelLayout(QObject* Object)
{
    if (Object && typeid(*Object) == typeid(TQuarvelLayout))
        return static_cast<TQuarvelLayout*>(Object);
    return qobject_cast<TQuarvelLayout*>(Object);
}

inline bool TQuarvelLayout::IsOwnLayoutChild(const fw::TControl* Control, const TLayoutClassFacts& Kind) const
{
    if (!Control || Control->Parent() != this || Control->ComponentState().testFlag(fw::csDestroying))
        return false;
    const fw::TComponent* O = Control->Owner();
    if (!O || O->ComponentState().testFlag(fw::csDestroying))
        return false;
    // A badge floating over another control takes no place in the grid.
    return !Kind.Badge || !IsTargetedBadge(Control);
}

/// Starts loading what a sweep over many children will read of the children ahead of the one it
/// is at: the controls furthest ahead, then nearer ones' records and, nearer still, their class
/// objects, each found from lines asked for earlier. A sweep over thousands of children otherwise
/// waits on memory for each one. A page of a thousand children already outgrows a core's cache
/// once a resize sweeps it several times over (the pass, the signature, the application, the
/// repeat); a page of a hundred stays in it, and such a page is left alone.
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
    static constexpr qsizetype MinimumChildren = 256;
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
