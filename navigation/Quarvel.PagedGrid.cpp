// TQuarvelPagedGrid: settings, counts per breakpoint, the ordered items and their layout indices,
// and the life cycle.

#include "navigation/Quarvel.PagedGrid.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Exceptions.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/LayoutInputs.h"
#include "framework/Timer.h"
#include "framework/Touch.h"

#include <QMetaProperty>

#include <algorithm>

namespace Quarvel {

namespace {

// Keeps the model of a paged container: per-breakpoint counts, settings, the order of the children
// and the grid's start and teardown. Settings that can move cells end in Refresh, which realigns
// and then repaints; those that change only the look just repaint. BuildOrder sorts the children
// by layout index and child position, and OrderDiffers compares that order with the items in use.
// Adding, removing or renumbering a child first puts the indices right and then lays out, so a
// pass sees settled numbers. While the grid loads, reported index changes are ignored, and Loaded
// does the first refresh afterwards.
constexpr std::array<const char*, 6> PagedGridBreakpointNames { "xs", "sm", "md", "lg", "xl", "xxl" };

/// How a class publishes its layout index: the index of its integer LayoutIndex property (-1
/// for none), and whether the suite declared it. The suite's components keep the index in their
/// layout record and their getter reads it from there, so the grid reads it there too instead of
/// through the property.
struct TLayoutIndexSource {
    int32_t Property = -1;
    bool Suite = false;
};

/// Looked up once per class; the last class asked is kept, since a grid's items are mostly alike.
TLayoutIndexSource LayoutIndexSource(const QMetaObject* Class)
{
    static const QMetaObject* LastClass = nullptr;
    static TLayoutIndexSource Last;
    if (Class == LastClass)
        return Last;
    static QHash<const QMetaObject*, TLayoutIndexSource> Cache;
    auto It = Cache.constFind(Class);
    if (It == Cache.constEnd()) {
        TLayoutIndexSource Source;
        Source.Property = Class->indexOfProperty("LayoutIndex");
        if (Source.Property >= 0) {
            const QMetaProperty P = Class->property(Source.Property);
            // Only an int property that can be both read and written counts; for any other the
            // index comes from the layout record. enclosingMetaObject names the class that
            // declared the property, so a class outside the suite that merely inherits LayoutIndex
            // from a suite component still counts as Suite.
            if (!P.isReadable() || !P.isWritable() || P.metaType().id() != QMetaType::Int)
                Source.Property = -1;
            else
                Source.Suite = QLatin1StringView(P.enclosingMetaObject()->className())
                                   .startsWith(QLatin1StringView("Quarvel::"));
        }
        It = Cache.insert(Class, Source);
    }
    LastClass = Class;
    // Copied out by value, so a later insertion that rehashes Cache cannot leave Last pointing at
    // a moved entry.
    Last = *It;
    return Last;
}

int32_t LayoutIndexProperty(const QMetaObject* Class)
{
    return LayoutIndexSource(Class).Property;
}

// Children with an index come before those without, then the smaller index, then the child
// position. Positions differ, so no two entries tie: keys 2, -1, 0, 2 at positions 0 to 3 come out
// as positions 2, 0, 3, 1.
bool ComesBefore(const TOrderEntry& A, const TOrderEntry& B)
{
    const bool AKeyed = A.Key >= 0;
    const bool BKeyed = B.Key >= 0;
    if (AKeyed != BKeyed)
        return AKeyed;
    if (AKeyed && A.Key != B.Key)
        return A.Key < B.Key;
    return A.Pos < B.Pos;
}

/// The new index of a sibling at C when a child's index went from Old to New.
int32_t RenumberedIndex(int32_t C, int32_t Old, int32_t New)
{
    // With New = 2, a sibling at 2 becomes 3 and one at 1 stays. The removal below mirrors it:
    // with Old = 2, a sibling at 3 becomes 2.
    if (Old < 0 && New >= 0)
        return C >= New ? C + 1 : C; // insertion
    if (Old >= 0 && New < 0)
        return C > Old ? C - 1 : C; // removal
    if (Old < 0 && New < 0)
        return C;
    // A move towards the end closes the place left behind: from 1 to 3, the siblings at 2 and 3
    // become 1 and 2, while 0 and 4 stay.
    if (Old < New && C > Old && C <= New)
        return C - 1;
    // A move towards the start opens a place: from 3 to 1, the siblings at 1 and 2 become 2 and 3.
    if (New < Old && C >= New && C < Old)
        return C + 1;
    return C;
}

} // namespace

// ---------------------------------------------------------------- TQuarvelBreakpointCounts

TQuarvelBreakpointCounts::TQuarvelBreakpointCounts(TQuarvelPagedGrid* AOwner, int32_t ADefaultXS)
    : FOwner(AOwner)
    , FDefaultXS(ADefaultXS)
{
    // Written directly, without clamping or a refresh, because the owner is still being
    // constructed. The other five values start at 0 and so inherit this one.
    FValues[0] = ADefaultXS;
}

int32_t TQuarvelBreakpointCounts::Clamped(int32_t Index, int32_t Value)
{
    // XS has no smaller breakpoint to fall back on and cannot be set to automatic, so its floor is
    // 0: -5 becomes 0 for XS but -1 for the others, and 250 becomes 100 for each.
    return std::clamp(Value, Index == 0 ? 0 : -1, 100);
}

void TQuarvelBreakpointCounts::SetValue(int32_t Index, int32_t Value)
{
    const int32_t V = Clamped(Index, Value);
    // Compared after clamping, so writing 250 over a stored 100 causes no layout pass.
    if (FValues[size_t(Index)] == V)
        return;
    FValues[size_t(Index)] = V;
    RefreshOwner();
}

void TQuarvelBreakpointCounts::SetAll(int32_t AXS, int32_t ASM, int32_t AMD, int32_t ALG, int32_t AXL, int32_t AXXL)
{
    const std::array<int32_t, 6> Given { AXS, ASM, AMD, ALG, AXL, AXXL };
    for (size_t I = 0; I < Given.size(); ++I)
        FValues[I] = Clamped(int32_t(I), Given[I]);
    RefreshOwner();
}

void TQuarvelBreakpointCounts::Assign(fw::TPersistent* Source)
{
    if (auto* S = dynamic_cast<TQuarvelBreakpointCounts*>(Source)) {
        // Only the counts are copied. The owner and FDefaultXS stay this object's own, so
        // IsXSStored goes on comparing with the default given at creation.
        FValues = S->FValues;
        RefreshOwner();
        return;
    }
    fw::TPersistent::Assign(Source);
}

int32_t TQuarvelBreakpointCounts::Resolve(TQuarvelGridBreakpoint ABreakpoint) const
{
    // With XS to XXL holding 2, 0, 3, 0, -1, 0, SM gives 2 and LG gives 3, while XL and XXL give 0
    // because the -1 stops the walk before it reaches MD. An XS of 0 also ends in 0.
    for (int32_t I = int32_t(ABreakpoint); I >= 0; --I) {
        const int32_t V = FValues[size_t(I)];
        if (V > 0)
            return V;
        if (V < 0)
            return 0; // automatic
    }
    return 0;
}

void TQuarvelBreakpointCounts::RefreshOwner()
{
    if (FOwner)
        FOwner->Refresh();
}

// ---------------------------------------------------------------- construction

TQuarvelPagedGrid::TQuarvelPagedGrid(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FColumns(std::make_unique<TQuarvelBreakpointCounts>(this, 2))
    , FRows(std::make_unique<TQuarvelBreakpointCounts>(this, 2))
    , FAnimTimer(std::make_unique<fw::TTimer>(nullptr))
    , FWatchTimer(std::make_unique<fw::TTimer>(nullptr))
{
    HearRemovalsOnly();
    SetClipChildren(true);
    SetHitTest(true);
    SetAutoCapture(true);
    fw::SetInteractiveGestures(this, fw::TInteractiveGesture::Pan);
    SetSize(GetDefaultSize());
    // Both timers were created without an owner, so the unique_ptrs alone hold them. This one
    // stays off until a slide needs it, whereas the watch timer runs from construction on.
    FAnimTimer->SetEnabled(false);
    FAnimTimer->SetInterval(15);
    FAnimTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelPagedGrid::AnimTimer));
    FWatchTimer->SetInterval(250);
    FWatchTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelPagedGrid::WatchTimer));
    FWatchTimer->SetEnabled(true);
}

TQuarvelPagedGrid::~TQuarvelPagedGrid()
{
    // Invalidated before anything is torn down, so a refresh still queued from painting finds the
    // grid gone. The timers lose their handlers next, so no tick can reach members that are
    // already released.
    FAlive.Invalidate();
    FAnimTimer->SetEnabled(false);
    FAnimTimer->SetOnTimer(fw::TNotifyEvent());
    FWatchTimer->SetEnabled(false);
    FWatchTimer->SetOnTimer(fw::TNotifyEvent());
    FWatchTimer.reset();
    if (FDragOut)
        FDragOut->RemoveFreeNotification(this);
    FDragOut = nullptr;
    // The base destructor frees the children; their removal must find no counts to refresh.
    FColumns.reset();
    FRows.reset();
}

bool TQuarvelPagedGrid::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelPagedGrid::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelPagedGrid::IsDestroying() const
{
    // The destructor releases FColumns before the base class is torn down, so a null pointer marks
    // destruction as surely as the flag does. Code that passes this check may use the counts.
    return ComponentState().testFlag(fw::csDestroying) || !FColumns;
}

void TQuarvelPagedGrid::Loaded()
{
    fw::TControl::Loaded();
    // SetPageIndex only stored the page while loading, so the scroll position is set to it here,
    // without a slide. Compacting comes before the refresh so that the first pass already uses the
    // final indices.
    FOffset = float(FPageIndex);
    if (IsDesigning())
        CompactIndices();
    Refresh();
}

void TQuarvelPagedGrid::Refresh()
{
    if (IsDestroying())
        return;
    // The pass's handlers may free the grid.
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    Realign();
    if (Alive)
        Repaint();
}

// ---------------------------------------------------------------- settings

void TQuarvelPagedGrid::SetSetting(float& Field, float Value)
{
    // Clamped before the comparison, so a negative value given to a field already at 0 counts as
    // unchanged.
    Value = std::max(0.0f, Value);
    if (Field == Value)
        return;
    Field = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetBreakpointSource(TQuarvelBreakpointSource Value)
{
    if (FBreakpointSource == Value)
        return;
    FBreakpointSource = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetColumnGap(float Value)
{
    SetSetting(FColumnGap, Value);
}

void TQuarvelPagedGrid::SetRowGap(float Value)
{
    SetSetting(FRowGap, Value);
}

void TQuarvelPagedGrid::SetRowHeight(float Value)
{
    SetSetting(FRowHeight, Value);
}

void TQuarvelPagedGrid::SetMinRowHeight(float Value)
{
    SetSetting(FMinRowHeight, Value);
}

void TQuarvelPagedGrid::SetMinColumnWidth(float Value)
{
    SetSetting(FMinColumnWidth, Value);
}

void TQuarvelPagedGrid::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetRowSizing(TQuarvelRowSizing Value)
{
    if (FRowSizing == Value)
        return;
    FRowSizing = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetCellAlign(TQuarvelCellAlign Value)
{
    if (FCellAlign == Value)
        return;
    FCellAlign = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetPageIndex(int32_t Value)
{
    if (IsLoading()) {
        // The number of pages is not settled while loading, so only the lower bound is applied and
        // no paging starts. Later changes go through GoToPage instead.
        FPageIndex = std::max(0, Value);
        return;
    }
    if (Value != FPageIndex)
        GoToPage(Value, !IsDesigning());
}

void TQuarvelPagedGrid::SetShowIndicator(bool Value)
{
    if (FShowIndicator == Value)
        return;
    FShowIndicator = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetHideSinglePageIndicator(bool Value)
{
    if (FHideSinglePageIndicator == Value)
        return;
    FHideSinglePageIndicator = Value;
    Refresh();
}

void TQuarvelPagedGrid::SetShowArrows(bool Value)
{
    if (FShowArrows == Value)
        return;
    FShowArrows = Value;
    // The arrows lie over the items and take no room, so repainting is enough. The two indicator
    // settings need a full refresh because the dots' band takes height from the content.
    Repaint();
}

void TQuarvelPagedGrid::SetIndicatorColor(fw::TAlphaColor Value)
{
    if (FIndicatorColor == Value)
        return;
    FIndicatorColor = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetArrowColor(fw::TAlphaColor Value)
{
    if (FArrowColor == Value)
        return;
    FArrowColor = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetCornerRadius(float Value)
{
    Value = std::max(0.0f, Value);
    if (FCornerRadius == Value)
        return;
    FCornerRadius = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetAccentStyle(TQuarvelButtonStyle Value)
{
    if (FAccentStyle == Value)
        return;
    FAccentStyle = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetAccentColor(fw::TAlphaColor Value)
{
    if (FAccentColor == Value)
        return;
    FAccentColor = Value;
    Repaint();
}

void TQuarvelPagedGrid::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController.Set(Value))
        Repaint();
}

void TQuarvelPagedGrid::StyleControllerChanged(fw::TObject*)
{
    if (!IsDestroying())
        Repaint();
}

int32_t TQuarvelPagedGrid::LayoutIndex() const
{
    const TQuarvelControlData* Data = GetControlData(this);
    // A control with no record and one with any negative stored value both report -1.
    return Data && Data->LayoutIndex >= 0 ? Data->LayoutIndex : -1;
}

void TQuarvelPagedGrid::SetShowLayoutIndicators(bool Value)
{
    // Outside the designer a request for true is reduced to false before the comparison, so it
    // ends as no change.
    const bool Stored = Value && IsDesigning();
    if (FShowLayoutIndicators == Stored)
        return;
    FShowLayoutIndicators = Stored;
    Repaint();
}

QString TQuarvelPagedGrid::BreakpointName() const
{
    // The name table must stay in the order of TQuarvelGridBreakpoint, since the enum value is the
    // index: gbLG is 3 and gives "lg".
    return QString::fromLatin1(PagedGridBreakpointNames[size_t(FBreakpoint)]);
}

void TQuarvelPagedGrid::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    // FDragOut is a plain pointer, so it must be cleared when its control goes away or it would
    // dangle.
    if (AComponent == FDragOut)
        FDragOut = nullptr;
}

void TQuarvelPagedGrid::DoPageChange()
{
    if (FOnPageChange)
        FOnPageChange(this);
}

void TQuarvelPagedGrid::DoLayoutChange()
{
    // The repaint comes first so that nothing here touches the grid after the handler, which may
    // free it.
    Repaint();
    if (FOnLayoutChange)
        FOnLayoutChange(this);
}

// ---------------------------------------------------------------- children and order

bool TQuarvelPagedGrid::AcceptsChild(const fw::TControl* C) const
{
    if (C->ComponentState().testFlag(fw::csDestroying))
        return false;
    // There is no designer-control interface here: the designer's grips and markers are known by
    // their class names, as the responsive grid knows them.
    if (IsDesigning()) {
        const QLatin1StringView N(C->metaObject()->className());
        if (N.contains(QLatin1StringView("TDesigner")) || N.contains(QLatin1StringView("TGrab"))
            || N.contains(QLatin1StringView("Grip")) || N.endsWith(QLatin1StringView("TSelectionPoint")))
            return false;
    }
    return true;
}

int32_t TQuarvelPagedGrid::ItemLayoutIndex(fw::TControl* AControl)
{
    if (!AControl)
        return -1;
    const TLayoutIndexSource Source = LayoutIndexSource(AControl->metaObject());
    int32_t V = -1;
    if (Source.Suite)
        V = GetControlLayoutIndex(AControl); // what the suite's getter returns
    else if (Source.Property >= 0)
        V = AControl->metaObject()->property(Source.Property).read(AControl).toInt();
    else if (const TQuarvelControlData* Data = GetControlData(AControl))
        V = Data->LayoutIndex;
    // Every negative value becomes -1, so a stored -7 means no index, just as a null control does.
    return V < 0 ? -1 : V;
}

void TQuarvelPagedGrid::BuildOrder(QVector<TOrderEntry>& Entries, bool VisibleOnly) const
{
    Entries.clear();
    bool ReadsProperties = false;
    const QList<fw::TControl*>& Kids = Controls();
    for (int32_t I = 0; I < Kids.size(); ++I) {
        fw::TControl* C = Kids[I];
        if ((VisibleOnly && !C->Visible()) || !AcceptsChild(C))
            continue;
        const TLayoutIndexSource Source = LayoutIndexSource(C->metaObject());
        ReadsProperties = ReadsProperties || (Source.Property >= 0 && !Source.Suite);
        // The position counts skipped children too: with a hidden second child, the first and
        // third get 0 and 2.
        Entries.append(TOrderEntry { C, ItemLayoutIndex(C), I });
    }
    // Each build overwrites this, also one made for CompactIndices, and OrderDiffers relies on it
    // to decide whether the structure stamp can be believed.
    FOrderReadsProperties = ReadsProperties;
    // Sorting is the exception: most passes find the children in order already.
    bool Sorted = true;
    // One comparison of neighbours proves the order, because ComesBefore is a strict ordering; the
    // loop ends at the first pair out of place.
    for (int32_t I = 1; I < Entries.size() && Sorted; ++I)
        Sorted = !ComesBefore(Entries[I], Entries[I - 1]);
    if (!Sorted)
        std::stable_sort(Entries.begin(), Entries.end(), ComesBefore);
}

bool TQuarvelPagedGrid::OrderDiffers() const
{
    if (!FOrderReadsProperties && FOrderStamp == fw::LayoutStructureStamp())
        return false;
    BuildOrder(FOrderScratch, true);
    // Besides being a quick answer, equal sizes keep the loop below within both lists.
    if (FOrderScratch.size() != FItems.size())
        return true;
    for (int32_t I = 0; I < FItems.size(); ++I)
        if (FOrderScratch[I].Control != FItems[I])
            return true;
    // Stored only when the order matches. After a difference the old stamp stays, so later calls
    // keep comparing until the items are made anew.
    FOrderStamp = fw::LayoutStructureStamp();
    return false;
}

fw::TControl* TQuarvelPagedGrid::GetItem(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FItems.size())
        throw fw::EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return FItems[AIndex];
}

void TQuarvelPagedGrid::WriteChildIndex(fw::TControl* C, int32_t Value)
{
    // Writing the property may make the child report back to LayoutIndexChanged. The flag makes
    // that call return at once; without it, each renumbered sibling would renumber the others
    // again.
    fw::TFlagScope SettingIndex(FSettingIndex);
    const int32_t Prop = LayoutIndexProperty(C->metaObject());
    if (Prop >= 0)
        C->metaObject()->property(Prop).write(C, QVariant(Value));
    else if (TQuarvelControlData* Data = EnsureControlData(C))
        Data->LayoutIndex = Value;
}

int32_t TQuarvelPagedGrid::LargestIndex(const fw::TControl* Except) const
{
    // Starting at -1 makes the result plus one a valid next index even when no child has one: the
    // first gets 0. Hidden children count as well, so their numbers are not given out twice.
    int32_t Result = -1;
    for (fw::TControl* C : Controls())
        if (C != Except && AcceptsChild(C))
            Result = std::max(Result, ItemLayoutIndex(C));
    return Result;
}

void TQuarvelPagedGrid::CompactIndices()
{
    QVector<TOrderEntry> Entries;
    // Hidden children are included, so they keep their place for when they show again. Keys 3, -1
    // and 7 become 0, 2 and 1. The entries are a snapshot, so the writes below do not disturb the
    // walk.
    BuildOrder(Entries, false);
    int32_t Next = 0;
    for (const TOrderEntry& E : Entries) {
        // A child without a usable LayoutIndex property is left as it is and uses up no number.
        if (LayoutIndexProperty(E.Control->metaObject()) < 0)
            continue;
        if (E.Key != Next)
            WriteChildIndex(E.Control, Next);
        ++Next;
    }
}

void TQuarvelPagedGrid::LayoutIndexChanged(fw::TControl* Control, int32_t OldIndex, int32_t NewIndex)
{
    if (FSettingIndex || IsDestroying() || IsLoading())
        return;
    const bool ControlLoading = Control->ComponentState().testFlag(fw::csLoading);
    if (!ControlLoading) {
        for (fw::TControl* C : Controls()) {
            // The changed control already has its new index, so only its siblings are shifted;
            // those without an index stay without one.
            if (C == Control || !AcceptsChild(C))
                continue;
            const int32_t Cur = ItemLayoutIndex(C);
            if (Cur < 0)
                continue;
            const int32_t E = RenumberedIndex(Cur, OldIndex, NewIndex);
            if (E != Cur)
                WriteChildIndex(C, E);
        }
        if (IsDesigning())
            CompactIndices();
    } else if (IsDesigning() && NewIndex >= 0) {
        for (fw::TControl* C : Controls())
            if (C != Control && AcceptsChild(C) && ItemLayoutIndex(C) == NewIndex) {
                // A control that is itself still loading, while the grid is not, must not push its
                // siblings aside. If its index is taken, it goes to the end instead: siblings at
                // 0, 1, 2 and a newcomer at 1 give it 3.
                WriteChildIndex(Control, LargestIndex(Control) + 1);
                break;
            }
    }
    Refresh();
}

void TQuarvelPagedGrid::DoAddObject(fw::TFmxObject* AObject)
{
    fw::TControl::DoAddObject(AObject);
    auto* C = dynamic_cast<fw::TControl*>(AObject);
    if (!C)
        return;
    // A child newly put in by the designer goes last. Children being loaded, or returned after a
    // drag, keep the index they bring.
    if (IsDesigning() && !IsLoading() && !FSettingIndex && C != FReturning && AcceptsChild(C)
        && LayoutIndexProperty(C->metaObject()) >= 0)
        WriteChildIndex(C, LargestIndex(C) + 1);
    // A child that joins the end of the order mostly changes the last page only: adding many
    // one by one must not lay all of them out again each time.
    if (!AppendItem(C))
        Refresh();
}

void TQuarvelPagedGrid::DoRemoveObject(fw::TFmxObject* AObject)
{
    auto* C = dynamic_cast<fw::TControl*>(AObject);
    // Recorded before the inherited call, while the child is still in the child list with its
    // siblings.
    if (C && IsDesigning() && !IsLoading() && !IsDestroying() && C != FReturning && AcceptsChild(C))
        RecordDragOut(C);
    fw::TControl::DoRemoveObject(AObject);
    if (!C)
        return;
    // These tables are keyed by address, so stale entries could hand their heights to a new
    // control created at the same place.
    FAssignedH.remove(C);
    FNaturalH.remove(C);
    FLastH.remove(C);
    // A removed child must never be placed by a later placement-only step.
    if (const qsizetype At = FItems.indexOf(C); At >= 0) {
        // FItemPos runs parallel to FItems, so the same slot leaves both. The size check covers
        // positions that have not been filled that far.
        FItems.removeAt(At);
        if (At < FItemPos.size())
            FItemPos.removeAt(At);
    }
    // The cleanup above runs even during destruction, so no list keeps the child; renumbering and
    // layout stop here.
    if (IsDestroying())
        return;
    // Closes the gap before the pass runs: 0, 1, 3 become 0, 1, 2.
    if (IsDesigning())
        CompactIndices();
    Refresh();
}

void TQuarvelPagedGrid::Resize()
{
    // The OnResize handler that the inherited Resize runs may free the grid.
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    fw::TControl::Resize();
    if (Alive)
        Refresh();
}

void RegisterPagedGridClasses()
{
    // A function-local static is initialised once, so repeated calls register the class a single
    // time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelPagedGrid>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.PagedGrid.cpp"
