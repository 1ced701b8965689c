// TQuarvelLayout: the grid pass. It takes the participating children in layout-index order, breaks
// them into rows of GridColumns columns for the current breakpoint, gives each its width and X,
// lets the row sizing place each finished row vertically, then applies auto height, auto margins
// and the top and bottom alignments.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/Platform.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

constexpr int32_t NoIndexKey = 999999;
constexpr qsizetype MaxKeptClassInfos = 512;

bool IsRunTimeState(const fw::TComponent* C)
{
    return !(
        C->ComponentState() & (fw::TComponentState(fw::csDesigning) | fw::csLoading | fw::csReading | fw::csWriting));
}

/// The number after Prefix with an optional trailing "px", when it is an integer.
bool ReadPixelInteger(const QString& Class, qsizetype PrefixLength, int32_t& Value)
{
    QString Rest = Class.mid(PrefixLength);
    if (Rest.endsWith(u"px"))
        Rest.chop(2);
    return TryReadCSSInteger(Rest, Value);
}

bool HasExactClass(const QStringList& Classes, const char* Name)
{
    for (const QString& C : Classes)
        if (C == QLatin1String(Name))
            return true;
    return false;
}

/// A stamp no grid has used yet; 0 never, so that a fresh record matches nothing.
uint32_t NextGridStamp()
{
    static uint32_t Last = 0;
    if (++Last == 0)
        ++Last;
    return Last;
}

/// What a pass saw of auto-margin and vertical-alignment classes while it placed the children.
struct TAutoPlacementWatch {
    const uint64_t Classes = ClassChangeStamp();
    const uint64_t Structure = fw::LayoutStructureStamp();
    /// Wanted as the rows saw it, or unknown because a class or the children changed since the
    /// watch began.
    bool StillWanted(bool Wanted) const
    {
        return Wanted || Classes != ClassChangeStamp() || Structure != fw::LayoutStructureStamp();
    }
};

/// The control's vertical-alignment class, read in place; empty without a record.
QStringView ExtraStrOf(const fw::TControl* C)
{
    const TQuarvelControlData* Data = GetControlData(C);
    return Data ? QStringView(Data->ExtraStr) : QStringView();
}

/// The vertical-alignment classes the closing sweep places: the others act within the row.
bool IsEdgeAlignment(QStringView Extra)
{
    // Most children have no alignment class: the pass asks for every child on every pass.
    if (Extra.isEmpty())
        return false;
    return Extra == u"align-bottom" || Extra == u"align-top";
}

bool KeepsMargins(const QString& S)
{
    static const char* const Keys[] = { "my-auto", "mx-auto", "mt-auto", "mb-auto", "ml-auto", "mr-auto", "m-", "mt-",
        "mb-", "ml-", "mr-", "my-", "mx-", "justify-content-center", "center-self", "align-items-center" };
    for (const char* K : Keys)
        if (S.contains(QLatin1String(K)))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- participating children

bool TQuarvelLayout::IsOwnLayoutChild(fw::TControl* Control) const
{
    return Control && IsOwnLayoutChild(Control, LayoutClassFactsOf(Control));
}

bool TQuarvelLayout::IsTargetedBadge(const fw::TControl* Control)
{
    return BadgeHasTarget(Control);
}

const QList<fw::TControl*>& TQuarvelLayout::ValidControls()
{
    if (FPassMemo->FValidControlsCacheValid)
        return FPassMemo->FValidControlsCache;
    struct TKeyed {
        int32_t Key;
        fw::TControl* Control;
    };
    QList<TKeyed> Keyed;
    const QList<fw::TControl*>& Kids = Controls();
    Keyed.reserve(Kids.size());
    for (fw::TControl* C : Kids) {
        if (!C || !IsOwnLayoutChild(C) || !IsLayoutParticipant(C))
            continue;
        const int32_t I = GetControlLayoutIndex(C);
        Keyed.append({ I < 0 ? NoIndexKey : I, C });
    }
    // Keys are read once per child: the sort stays n log n however costly the reading is. Mostly
    // the children are listed in their places already, and the sort's buffer is spared.
    const auto Before = [](const TKeyed& A, const TKeyed& B) { return A.Key < B.Key; };
    if (!std::is_sorted(Keyed.cbegin(), Keyed.cend(), Before))
        std::stable_sort(Keyed.begin(), Keyed.end(), Before);
    FPassMemo->FValidControlsCache.clear();
    FPassMemo->FValidControlsCache.reserve(Keyed.size());
    for (const TKeyed& K : Keyed)
        FPassMemo->FValidControlsCache.append(K.Control);
    FPassMemo->FValidControlsCacheValid = true;
    FPassMemo->FValidControlsStamp = fw::LayoutStructureStamp();
    return FPassMemo->FValidControlsCache;
}

// ---------------------------------------------------------------- column spans

int32_t TQuarvelLayout::GetColumnSpan(const QString& ClassString)
{
    int32_t Result = 12;
    if (ClassString.trimmed().isEmpty())
        return Result;
    const QStringList& Classes = SplitCSSClasses(ClassString);
    const QString Current = GetCurrentBreakpoint();
    bool ColSeen = false;
    bool AutoSeen = false;
    bool LastFromXS = false;
    bool MaxWSeen = false;
    for (const QString& Raw : Classes) {
        const QString C = LowerCaseASCII(Raw);
        if (C.startsWith(u"max-w-"))
            MaxWSeen = true;
        if (!C.startsWith(u"col-"))
            continue;
        const QStringList Parts = C.split(u'-');
        int32_t N = 0;
        if (Parts.size() == 2) {
            if (Parts[1] == u"auto") {
                Result = -1;
                ColSeen = true;
                AutoSeen = true;
                LastFromXS = false;
            } else if (TryReadCSSInteger(Parts[1], N) && N >= 1 && N <= FGridColumns) {
                Result = N;
                ColSeen = true;
                LastFromXS = false;
            }
        } else if (Parts.size() == 3) {
            if (TryReadCSSInteger(Parts[2], N) && N >= 1 && N <= FGridColumns) {
                ColSeen = true;
                if (IsBreakpointActive(Parts[1], Current)) {
                    Result = N;
                    LastFromXS = Parts[1] == u"xs";
                }
            }
        }
    }
    if (AutoSeen && LastFromXS && Current != u"xs")
        return -1;
    if (MaxWSeen && !ColSeen)
        return -1;
    return Result;
}

const QStringList& TQuarvelLayout::SplitCSSClasses(const QString& ClassString)
{
    const auto It = FPassMemo->FSplitCSSCache.constFind(ClassString);
    if (It != FPassMemo->FSplitCSSCache.constEnd())
        return *It;
    if (FPassMemo->FSplitCSSCache.size() >= 200)
        FPassMemo->FSplitCSSCache.clear();
    return *FPassMemo->FSplitCSSCache.insert(ClassString, Quarvel::SplitCSSClasses(ClassString));
}

TQuarvelCSS* TQuarvelLayout::FindPassCSS(fw::TControl* Child)
{
    // The answer lives for one pass; outside a pass every lookup is fresh. A child's own record
    // holds it, so the many lookups of a pass cost no hashing; a child without one is hashed.
    if (!FPerformingGridLayout)
        return FindControlCSS(Child);
    TQuarvelControlData* Data = GetControlData(Child);
    if (Data) {
        if (Data->PassStamp == FPassMemo->FPassStamp)
            return Data->PassCSS;
    } else if (const auto It = FPassMemo->FCSSLookupCache.constFind(Child);
               It != FPassMemo->FCSSLookupCache.constEnd()) {
        return *It;
    }
    TQuarvelCSS* CSS = FindControlCSS(Child);
    if (!CSS)
        return CSS;
    if (!Data)
        Data = GetControlData(Child); // the lookup may have made the record
    if (Data) {
        Data->PassStamp = FPassMemo->FPassStamp;
        Data->PassCSS = CSS;
    } else {
        FPassMemo->FCSSLookupCache.insert(Child, CSS);
    }
    return CSS;
}

void TQuarvelLayout::ClearClassInfoCache()
{
    FPassMemo->FClassInfoCache.clear();
    FPassMemo->FClassInfoGeneration = NextGridStamp();
}

void TQuarvelLayout::CheckClassInfoCache()
{
    // Spans depend on the breakpoint and the column count; anything else only on the string. So
    // a resize within one breakpoint keeps every fact, and children keep their records.
    if (Width() == FPassMemo->FClassInfoWidth && FGridColumns == FPassMemo->FClassInfoColumns)
        return;
    FPassMemo->FClassInfoWidth = Width();
    const QString Breakpoint = GetCurrentBreakpoint();
    if (FGridColumns != FPassMemo->FClassInfoColumns || Breakpoint != FPassMemo->FClassInfoBreakpoint) {
        ClearClassInfoCache();
        FPassMemo->FClassInfoBreakpoint = Breakpoint;
        FPassMemo->FClassInfoColumns = FGridColumns;
    }
}

const TQuarvelLayout::TClassInfo& TQuarvelLayout::FindClassInfoOf(fw::TControl* Child, const QString& ClassString)
{
    CheckClassInfoCache();
    TQuarvelControlData* Data = GetControlData(Child);
    if (Data && RecordHoldsClassInfo(*Data, ClassString))
        return *Data->ClassInfo;
    const TClassInfo& Info = ClassInfo(ClassString);
    if (Data) {
        Data->ClassKey = ClassString;
        Data->ClassInfo = &Info;
        Data->InfoGeneration = FPassMemo->FClassInfoGeneration;
    }
    return Info;
}

const TQuarvelLayout::TClassInfo& TQuarvelLayout::ClassInfo(const QString& ClassString)
{
    CheckClassInfoCache();
    const auto It = FPassMemo->FClassInfoCache.constFind(ClassString);
    if (It != FPassMemo->FClassInfoCache.constEnd())
        return **It;
    TClassInfo I;
    const QStringList Split = SplitCSSClasses(ClassString);
    I.Written = Split;
    I.Blank = std::all_of(ClassString.begin(), ClassString.end(), [](QChar C) { return C.isSpace(); });
    I.Span = GetColumnSpan(ClassString);
    I.Wide = HasExactClass(Split, "w-100") || HasExactClass(Split, "d-block");
    I.KeepsMargins = KeepsMargins(ClassString);
    I.Centres = ClassString.contains(u"mx-auto") || ClassString.contains(u"justify-content-center")
        || ClassString.contains(u"center-self");
    I.MyAuto = ClassString.contains(u"my-auto");
    for (const QString& K : Split) {
        if (K.startsWith(u"h-") || K.startsWith(u"vh-") || K.startsWith(u"min-vh-") || K.startsWith(u"mh-"))
            I.HasHeightClassAsWritten = true;
        const QString L = LowerCaseASCII(K);
        I.Lower.append(L);
        if (L.startsWith(u"h-") || L.startsWith(u"vh-") || L.startsWith(u"min-vh-") || L.startsWith(u"mh-")) {
            I.HasHeightClass = true;
            I.AutoHeight = L == u"h-auto";
        }
        if (L.startsWith(u"col-"))
            I.HasColumnClass = true;
        if (L.startsWith(u"vh-") || L.startsWith(u"min-vh-")) {
            I.HasViewportClass = true;
            I.ViewportClasses.append(K);
        } else {
            I.NonViewportClasses.append(K);
        }
        if (L == u"mx-auto" || L == u"mt-auto" || L == u"mb-auto" || L == u"ml-auto" || L == u"mr-auto")
            I.HasAutoMargin = true;
        if (L == u"mw-100" || L.startsWith(u"min-w-") || L.startsWith(u"max-w-"))
            I.HasWidthLimit = true;
        static const char* const SpacingPrefixes[]
            = { "p-", "pt-", "pb-", "pl-", "pr-", "px-", "py-", "m-", "mt-", "mb-", "ml-", "mr-", "mx-", "my-" };
        for (const char* P : SpacingPrefixes)
            if (L.startsWith(QLatin1String(P)))
                I.HasSpacingPrefix = true;
        if (L.startsWith(u'm') || L.startsWith(u'p') || L == u"align-items-center" || L == u"justify-content-center"
            || L == u"center-self")
            I.HasSpacingWork = true;
        if (L == u"text-left" || L == u"text-center" || L == u"text-right" || L == u"text-justify" || L == u"align-top"
            || L == u"align-middle" || L == u"align-bottom" || L == u"align-baseline")
            I.HasAlignClass = true;
        if (L == u"pull-left" || L == u"float-left" || L == u"pull-right" || L == u"float-right" || L == u"center-block"
            || L == u"clearfix" || L == u"float-none")
            I.HasPullClass = true;
        int32_t V = 0;
        if (K.startsWith(u"min-w-") && ReadPixelInteger(K, 6, V)) {
            if (I.FirstMinW == 0 && !I.HasFirstMinW) {
                I.FirstMinW = V;
                I.HasFirstMinW = true;
            }
            I.LastMinW = V;
        } else if (K.startsWith(u"max-w-") && ReadPixelInteger(K, 6, V)) {
            I.LastMaxW = V;
        }
        const bool Margin3 = L.startsWith(u"m-") && L.size() == 3;
        const bool Bottom = Margin3 || L.startsWith(u"my-") || L.startsWith(u"mb-");
        const bool Top = Margin3 || L.startsWith(u"my-") || L.startsWith(u"mt-");
        if (Bottom || Top) {
            const QStringList Parts = L.split(u'-');
            int32_t N = 0;
            if (Parts.size() == 2 && TryReadCSSInteger(Parts[1], N) && N >= 0 && N <= 5) {
                if (Bottom)
                    I.BottomSteps = std::max(I.BottomSteps, N);
                if (Top)
                    I.TopSteps = std::max(I.TopSteps, N);
            }
        }
    }
    ReadSpacingSteps(I);
    if (I.HasWidthLimit)
        I.WidthLimitSteps = ReadWidthLimitSteps(Split);
    if (I.HasHeightClass) {
        I.HeightSteps = ReadHeightSteps(Split);
        I.NonViewportHeightSteps = ReadHeightSteps(I.NonViewportClasses);
        I.ViewportHeightSteps = ReadHeightSteps(I.ViewportClasses);
    }
    I.StepsDecimalSeparator = fw::FormatSettings().DecimalSeparator;
    return **FPassMemo->FClassInfoCache.insert(ClassString, std::make_shared<const TClassInfo>(std::move(I)));
}

float TQuarvelLayout::AvailableWidth() const
{
    return float(double(Width()) - Padding()->Left() - Padding()->Right());
}

// ---------------------------------------------------------------- the pass

void TQuarvelLayout::PerformGridLayout()
{
    if (FPerformingGridLayout || FUpdating || ControlsCount() == 0)
        return;
    if (DeferWhileFrameworkUpdating())
        return;
    // A grid still being read passes in its Loaded, and the components of a read still getting
    // their Loaded calls would each ask again.
    if (ComponentState().testFlag(fw::csLoading))
        return;
    if (fw::InLoadedCalls()) {
        OweLayoutWork(OwesPass);
        return;
    }
    FOwedWork &= ~OwesPass;
    // The heights the children report up while the pass sizes them are heard once it ends.
    const TLayoutCascadeScope Cascade;
    if (RepeatRecordedPass())
        return;
    ++FGridPasses;
    // Any handler the pass runs (a child's resize, the grid's own, its auto-height event, the
    // parent hearing the height) may free the grid: past such a call the pass touches nothing of
    // it, its children or its rows once this says it is gone.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    if (!BeginGridPass(Guard))
        return;

    QList<fw::TControl*> List;
    try {
        List = ValidControls();
    } catch (const std::exception&) {
        List.clear();
    }

    const double Avail = AvailableWidth();
    // Nothing to divide by: the pass places nothing rather than sizing by zero or a negative.
    const bool CanPlace = !List.isEmpty() && Avail > 0 && FGridColumns >= 1;
    FPassMemo->Forget();
    if (CanPlace) {
        try {
            FPassMemo->BeginPass(*this);
            ApplyPassHeightClasses(List);
            if (!Guard)
                return;

            TPassCursor Cursor;
            Cursor.Avail = Avail;
            Cursor.Cols = FGridColumns;
            Cursor.PadL = Padding()->Left();
            Cursor.X = Cursor.PadL;
            Cursor.RowTop = Padding()->Top();
            Cursor.RunTime = IsRunTimeState(this) && !FLayoutBlocked;
            // Whether the closing sweep for auto margins and vertically aligned children has
            // anything to do: seen here, and trusted while no class and no child changed since.
            const TAutoPlacementWatch AutoPlacement;
            if (!PlaceRows(List, Cursor, Guard))
                return;
            PayDeferredTabOrder();

            if (FAutoHeight) {
                if (ControlsCount() > 0)
                    ApplyPassAutoHeight();
                if (!Guard)
                    return;
            } else {
                SetClipChildren(true);
            }
            if (AutoPlacement.StillWanted(Cursor.AutoPlacementWanted))
                PlaceAutoMarginsAndAlignedChildren();
            if (!Guard)
                return;
            FPassMemo->EndPass(*this);
        } catch (const std::exception&) {
            // The pass never lets a failure escape: placement stops where it was.
        }
        if (!Guard)
            return;
    } else if (!FAutoHeight) {
        SetClipChildren(true);
    }
    FTabOrderDeferred = false;
    FTabOrderOwed = false;
    FinishPass();
}

bool TQuarvelLayout::BeginGridPass(const fw::TLiveGuard<TQuarvelLayout>& Guard)
{
    if (IsDesignTime() && !ComponentState().testFlag(fw::csDestroying) && !FApplyingDrop
        && FChildRecords->HasPlacedPos()) {
        fw::IInputStateService& Input = fw::InputStateService();
        if (!Input.IsLeftButtonDown() && !Input.IsRightButtonDown())
            ApplyDesignerDrop();
        if (!Guard)
            return false;
    }
    FPerformingGridLayout = true;
    FPassMemo->FCSSLookupCache.clear();
    FPassMemo->FPassStamp = NextGridStamp();
    FPassMemo->FSplitCSSCache.clear();
    // Facts outlive the pass; only strings no child holds any more would pile up.
    if (FPassMemo->FClassInfoCache.size() > MaxKeptClassInfos)
        ClearClassInfoCache();
    FRowRects.clear();
    FTabOrderDeferred = true;
    FTabOrderOwed = false;
    try {
        EnsureLayoutControlledButtons();
    } catch (const std::exception&) {
    }
    if (!Guard)
        return false;
    return true;
}

void TQuarvelLayout::PayDeferredTabOrder()
{
    // The rows renumbered nothing on their own: one renumbering after the last row gives the
    // order the last row would have left.
    FTabOrderDeferred = false;
    if (FTabOrderOwed) {
        FTabOrderOwed = false;
        SetSequentialTabOrder();
    }
}

bool TQuarvelLayout::PlaceRows(
    const QList<fw::TControl*>& List, TPassCursor& Cursor, const fw::TLiveGuard<TQuarvelLayout>& Guard)
{
    const TPassPrefetch Prefetch(List);
    // A handler that frees the grid ends the loop at its next check.
    for (qsizetype Index = 0; Index < List.size() && Guard; ++Index) {
        Prefetch.At(Index);
        PlaceChild(List, Index, Cursor, Guard);
    }
    if (!Guard)
        return false;
    if (!Cursor.Row.empty()) {
        DistributeRowColumns(Cursor.Row, float(Cursor.Avail));
        if (!Guard)
            return false;
        const float H = GetRowHeight(Cursor.Row, Cursor.RowTop);
        if (!Guard)
            return false;
        if (FEvenRowColour != 0 || FOddRowColour != 0)
            FRowRects.append(fw::TRectF(
                Padding()->Left(), Cursor.RowTop, Width() - Padding()->Right(), Height() - Padding()->Bottom()));
        (void)H;
    }
    return true;
}

void TQuarvelLayout::PlaceChild(
    const QList<fw::TControl*>& List, qsizetype Index, TPassCursor& Cursor, const fw::TLiveGuard<TQuarvelLayout>& Guard)
{
    fw::TControl* Child = List.at(Index);
    if (Child && IsEdgeAlignment(ExtraStrOf(Child)))
        Cursor.AutoPlacementWanted = true;
    if (!Child || Child->ComponentState().testFlag(fw::csDestroying))
        return;
    TRowMember Member;
    Member.Control = Child;
    QList<TWidthLimitStep> Limits; // read before any handler runs
    try {
        Member.CSS = PassCSS(Child);
        if (!Member.CSS)
            return;
        const TClassInfo& Cached = ClassInfoOf(Child, Member.CSS);
        Member.Facts = Cached; // a copy: the cache may be emptied under us
        if (Cached.HasWidthLimit)
            Limits = PassWidthLimitSteps(Cached);
    } catch (const std::exception&) {
        Cursor.AutoPlacementWanted = true; // unread: the sweep finds out for itself
        FPassMemo->Spoil();
        return;
    }
    if (Member.Facts.HasAutoMargin)
        Cursor.AutoPlacementWanted = true;
    TQuarvelCSS* const CSS = Member.CSS;
    const TGridClassFacts& Info = Member.Facts;
    int32_t S = Info.Span;
    const bool WideClass = Info.Wide;
    bool FullRow = WideClass || ShouldBeginNewRow(CSS->BeginNewRow());
    const bool FillRow = CSS->Values()->Columns()->FillRow();
    const float ML = Child->Margins()->Left();
    const float MR = Child->Margins()->Right();

    int32_t C = S;
    if (S == -1) {
        const int32_t MinW = Info.FirstMinW;
        double W = MinW;
        if (!(MinW > 0) && !FillRow)
            FPassMemo->NoteWidthRead(Child, Child->Width());
        if (!(MinW > 0))
            W = FillRow ? 40.0 : std::max<double>(Child->Width(), 40.0);
        if (Cursor.ColumnsUsed > 0 && double(Cursor.X) - Cursor.PadL + W + ML + MR > Cursor.Avail)
            FullRow = true;
        C = int32_t(fw::Trunc(W / Cursor.Avail * Cursor.Cols));
        C = std::clamp(C, 1, Cursor.Cols);
    }

    // A handler run from here on may free the child, which is then passed by, or the
    // grid, which ends the loop.
    const fw::TLiveGuard<fw::TControl> ChildAlive(Child);
    if (C > 0 && (Cursor.ColumnsUsed + C > Cursor.Cols || (FullRow && Cursor.ColumnsUsed > 0))) {
        CloseRow(Cursor.Row, List, int32_t(Cursor.AfterLastMember), Member, Cursor.RowTop);
        Cursor.ColumnsUsed = 0;
        Cursor.X = Cursor.PadL;
        if (!Guard || !ChildAlive)
            return;
    }

    double W = 0;
    if (S == -1) {
        const int32_t MinW = Info.LastMinW;
        const int32_t MaxW = Info.LastMaxW;
        if (MinW > 0)
            W = MinW;
        else if (FillRow)
            W = 40.0;
        else { // The cell holds the margins too, so the width a pass gives stays put.
            FPassMemo->NoteWidthRead(Child, Child->Width());
            W = std::max<double>(double(Child->Width()) + ML + MR, 40.0);
        }
        if (MaxW > 0 && W > MaxW)
            W = MaxW;
        S = std::clamp(int32_t(fw::Round(W / Cursor.Avail * Cursor.Cols)), 1, Cursor.Cols);
    } else if (S >= Cursor.Cols) {
        W = Cursor.Avail;
    } else {
        W = double(float(Cursor.Avail / Cursor.Cols)) * S;
    }

    const bool Visible = Child->Visible();
    if (Visible) {
        Child->SetWidth(float(std::max(W - ML - MR, double(FMinimumControlWidth))));
        if (Info.HasWidthLimit && Guard && ChildAlive)
            ApplyWidthLimitSteps(Child, Limits);
    } else {
        Child->SetWidth(0);
    }
    if (!Guard || !ChildAlive)
        return;
    const float NextX = float(double(Cursor.X) + Child->Margins()->Left() + Child->Width() + Child->Margins()->Right());

    if (Visible) {
        Child->SetAlign(fw::TAlignLayout::None);
        if (!Info.KeepsMargins)
            Child->Margins()->SetRect(fw::TRectF());
        // The child realigns its own children as its padding changes, and a move may
        // resize a control that keeps its own height.
        Child->Padding()->SetLeft(0);
        if (ChildAlive)
            Child->Padding()->SetRight(0);
        if (!Guard || !ChildAlive)
            return;
        FPassMemo->NotePlaced(Child);
        const float CML = Child->Margins()->Left();
        const float CMR = Child->Margins()->Right();
        Child->Position()->SetX(float(double(Cursor.X) + CML));
        if (!Guard || !ChildAlive)
            return;
        if (Info.Centres && Cursor.ColumnsUsed == 0) {
            const double Total = double(CML) + Child->Width() + CMR;
            if (Cursor.Avail > Total)
                Child->Position()->SetX(float(double(Cursor.PadL) + (Cursor.Avail - Total) / 2 + CML));
            else if (S < Cursor.Cols)
                Child->Position()->SetX(
                    float(double(Child->Position()->X()) + (Cursor.Cols - S) * (Cursor.Avail / Cursor.Cols) / 2));
            if (!Guard || !ChildAlive)
                return;
        }
        if (FChildRecords->PulledLeft(Child)) {
            PlacePulledLeft(Child, Cursor.Row, Cursor.X, CML);
        } else if (FChildRecords->PulledRight(Child)) {
            double R = 0;
            for (const TRowMember& Other : std::as_const(Cursor.Row)) {
                fw::TControl* M = Other.Control;
                if (M != Child && M->Visible() && FChildRecords->PulledRight(M))
                    R += double(M->Width()) + M->Margins()->Left() + M->Margins()->Right();
            }
            Child->Position()->SetX(float(double(Width()) - Padding()->Right() - R - Child->Width() - CMR));
        }
        if (!Guard || !ChildAlive)
            return;
        Member.Span = C;
        Member.Kind = LayoutClassFactsOf(Child);
        if (Member.Kind.Caption || Member.Kind.AdvancedHTMLLabel)
            FPassMemo->NoteText(Child);
        Cursor.Row.push_back(Member);
        Cursor.AfterLastMember = Index + 1;
        const bool PulledRight = FChildRecords->PulledRight(Child);
        if (Cursor.RunTime && !PulledRight && !(Child->OnResized() == FChildResizedHandler))
            Child->SetOnResized(FChildResizedHandler);
    }
    Cursor.ColumnsUsed += C;
    Cursor.X = NextX;
    if (WideClass)
        Cursor.ColumnsUsed = Cursor.Cols;
}

bool TQuarvelLayout::RepeatRecordedPass()
{
    if (!FPassMemo->Repeats(*this))
        return false;
    const uint64_t Stamp = fw::LayoutInputStamp();
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const bool RunTime = IsRunTimeState(this) && !FLayoutBlocked;
    {
        // As in the pass, the children's requests to realign the grid are refused meanwhile.
        fw::TFlagScope Passing(FPerformingGridLayout, true, Guard);
        const std::vector<fw::TControl*>& Placed = FPassMemo->Placed();
        for (size_t I = 0; I < Placed.size(); ++I) {
            fw::TControl* C = Placed[I];
            // Mostly the padding is as the pass left it, and setting it would run nothing.
            if (C->Padding()->Left() != 0 || C->Padding()->Right() != 0) {
                const fw::TLiveGuard<fw::TControl> Alive(C);
                C->Padding()->SetLeft(0);
                if (Alive)
                    C->Padding()->SetRight(0);
                if (!Guard)
                    return true; // nothing is left to lay out
                // A handler changed what the pass reads: the pass runs in full after all.
                if (fw::LayoutInputStamp() != Stamp)
                    break;
                if (!Alive)
                    continue;
            }
            if (RunTime && !(C->OnResized() == FChildResizedHandler))
                C->SetOnResized(FChildResizedHandler);
        }
    }
    if (!Guard)
        return true;
    if (fw::LayoutInputStamp() != Stamp) {
        FPassMemo->Forget();
        return false;
    }
    SetSequentialTabOrder();
    if (Guard && !FAutoHeight)
        SetClipChildren(true);
    return true;
}

void TQuarvelLayout::PlacePulledLeft(fw::TControl* Child, const TPassRow& Row, float X, float CML)
{
    // A member before it in the tab order keeps the row as it is.
    const int16_t Own = int16_t(Child->TabOrder());
    for (const TRowMember& Member : Row) {
        fw::TControl* M = Member.Control;
        if (M != Child && M->Visible() && M->CanFocus() && int16_t(M->TabOrder()) < Own)
            return;
    }
    double Sum = 0;
    QList<fw::TControl*> Ordinary;
    for (const TRowMember& Member : Row) {
        fw::TControl* M = Member.Control;
        if (M->Visible() && !FChildRecords->IsPulled(M)) {
            Sum += M->Width();
            Ordinary.append(M);
        }
    }
    if (Ordinary.isEmpty())
        return;
    // A move may resize a control that keeps its own height, and so run its handlers.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    for (fw::TControl* M : std::as_const(Ordinary)) {
        M->Position()->SetX(M->Position()->X() + Child->Width());
        if (!Guard || !Alive)
            return;
    }
    Child->Position()->SetX(float(double(X) - Sum + CML));
}

void TQuarvelLayout::ApplyPassHeightClasses(QList<fw::TControl*>& List)
{
    CheckClassInfoCache(); // so that the facts' generation is the pass's own
    const auto StampsNow = [this] {
        return TGridPassMemo::TStampsAt { ClassChangeStamp(), fw::LayoutStructureStamp(),
            FPassMemo->FClassInfoGeneration };
    };
    const TGridPassMemo::TStampsAt Before = StampsNow();
    QList<qsizetype> Applied;
    if (FPassMemo->FHeightClassSweep.At == Before && FPassMemo->FHeightClassSweep.Over.constData() == List.constData()
        && FPassMemo->FHeightClassSweep.Over.size() == List.size()) {
        const QList<qsizetype> Known = FPassMemo->FHeightClassSweep.Applied; // shared: a handler may sweep again
        const fw::TLiveGuard<TQuarvelLayout> Guard(this);
        for (const qsizetype Index : Known) {
            if (ApplyHeightClassesOf(List.at(Index)) == THeightClassesOutcome::Freed)
                List[Index] = nullptr;
            if (!Guard)
                return; // a handler freed the grid
            // A handler changed a class or the children: what the others hold is unknown again.
            if (StampsNow() != Before) {
                SweepHeightClasses(List, Index + 1, Applied);
                return;
            }
        }
        return;
    }
    if (SweepHeightClasses(List, 0, Applied) && StampsNow() == Before)
        FPassMemo->FHeightClassSweep = { Before, List, Applied };
}

bool TQuarvelLayout::SweepHeightClasses(QList<fw::TControl*>& List, qsizetype Start, QList<qsizetype>& Applied)
{
    bool AllRead = true;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const TPassPrefetch Prefetch(List);
    for (qsizetype Index = Start; Index < List.size(); ++Index) {
        Prefetch.At(Index);
        const THeightClassesOutcome Outcome = ApplyHeightClassesOf(List.at(Index));
        if (!Guard)
            return false; // a handler freed the grid: nothing was learnt
        switch (Outcome) {
        case THeightClassesOutcome::Skipped:
            break;
        case THeightClassesOutcome::Applied:
            Applied.append(Index);
            break;
        case THeightClassesOutcome::Failed:
            AllRead = false;
            break;
        case THeightClassesOutcome::Freed:
            List[Index] = nullptr; // the rest of the pass passes it by
            break;
        }
    }
    return AllRead;
}

TQuarvelLayout::THeightClassesOutcome TQuarvelLayout::ApplyHeightClassesOf(fw::TControl* Child)
{
    try {
        if (!Child || Child->ComponentState().testFlag(fw::csDestroying))
            return THeightClassesOutcome::Skipped;
        TQuarvelCSS* CSS = PassCSS(Child);
        if (!CSS || CSS->CSSClasses().isEmpty())
            return THeightClassesOutcome::Skipped;
        // Only height classes (and an edit's own default) act here: skip the rest unread.
        const TClassInfo& Info = ClassInfoOf(Child, CSS);
        if (!Info.HasHeightClass && !LayoutClassFactsOf(Child).SuiteQuarvelEdit)
            return THeightClassesOutcome::Skipped;
        const QStringList Kept = Info.NonViewportClasses; // shared: the cache may be emptied
        if (!Kept.isEmpty()) {
            const fw::TLiveGuard<fw::TControl> Alive(Child);
            ApplyHeightSteps(Child, CachedHeightSteps(Info, Info.NonViewportHeightSteps, Kept), Kept);
            if (!Alive)
                return THeightClassesOutcome::Freed;
        }
        return THeightClassesOutcome::Applied;
    } catch (const std::exception&) {
        // One child's failure leaves the others to be handled, and the next sweep to look.
        return THeightClassesOutcome::Failed;
    }
}

int32_t TQuarvelLayout::RowTopMarginSteps(fw::TControl* C)
{
    const TClassInfo* Info = PassClassInfoOrNull(C);
    return Info ? Info->TopSteps : -1;
}

void TQuarvelLayout::CloseRow(
    TPassRow& Row, const QList<fw::TControl*>& List, int32_t NextIndex, const TRowMember& Next, float& RowTop)
{
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const float Avail = AvailableWidth();
    DistributeRowColumns(Row, Avail);
    if (!Guard)
        return;
    const float H = GetRowHeight(Row, RowTop);
    if (!Guard)
        return;
    if (FEvenRowColour != 0 || FOddRowColour != 0)
        FRowRects.append(fw::TRectF(
            Padding()->Left(), RowTop, Width() - Padding()->Right(), float(double(RowTop) + H + FRowSpacing - 2)));

    double B = 0;
    for (const TRowMember& M : std::as_const(Row))
        if (M.Facts.BottomSteps >= 0)
            B = std::max(B, double(M.Facts.BottomSteps) * FSpacingUnit);
    // The next row's first visible child follows the row's last member in the ordered list.
    double T = 0;
    for (qsizetype I = NextIndex; I < List.size(); ++I) {
        fw::TControl* C = List.at(I);
        if (!C || !C->Visible())
            continue;
        // Mostly it is the child being placed, whose facts are at hand.
        const int32_t N = C == Next.Control ? Next.Facts.TopSteps : RowTopMarginSteps(C);
        if (N >= 0)
            T = double(N) * FSpacingUnit;
        break;
    }
    const double Spacing = B + T >= 20 ? 0.0 : double(FRowSpacing);
    RowTop = float(double(RowTop) + H + B + Spacing);

    if (FChildRecords->AnyPulledRight() && IsRunTimeState(this) && !FLayoutBlocked)
        for (const TRowMember& M : std::as_const(Row))
            if (M.Control && FChildRecords->PulledRight(M.Control))
                M.Control->SetOnResized(FChildResizedHandler);
    Row.clear();
}

void TQuarvelLayout::DistributeRowColumns(TPassRow& Row, float Avail)
{
    if (Row.empty() || FGridColumns <= 0)
        return;
    if (FChildRecords->AnyPulled())
        for (const TRowMember& M : std::as_const(Row))
            if (FChildRecords->IsPulled(M.Control))
                return;
    int32_t Used = 0;
    qsizetype Fills = 0;
    for (TRowMember& M : Row) {
        Used += M.Span > 0 ? M.Span : 1;
        M.FillsRow = M.CSS->Values()->Columns()->FillRow();
        Fills += M.FillsRow ? 1 : 0;
    }
    const int32_t Spare = FGridColumns - Used;
    if (Spare <= 0 || Fills == 0)
        return;
    // The widths run the members' resize handlers, which may free a member or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const auto Size = [this, &Guard](TRowMember& Member, double W) {
        const float Width = float(std::max(W, double(FMinimumControlWidth)));
        ChangeRowMember(Member, [Width](fw::TControl* M) { M->SetWidth(Width); });
        if (Guard && Member.Control)
            ChangeRowMember(Member, [this](fw::TControl* M) { ApplyPassWidthLimits(M); });
    };
    const float ColW = float(double(Avail) / FGridColumns);
    double Rest = Avail;
    for (TRowMember& Member : Row) {
        if (Member.FillsRow)
            continue;
        fw::TControl* M = Member.Control;
        Size(Member, double(ColW) * (Member.Span > 0 ? Member.Span : 1) - M->Margins()->Left() - M->Margins()->Right());
        if (!Guard)
            return;
        if (Member.Control)
            Rest -= double(M->Margins()->Left()) + M->Width() + M->Margins()->Right();
    }
    for (TRowMember& Member : Row) {
        if (!Member.FillsRow || !Member.Control)
            continue;
        fw::TControl* M = Member.Control;
        Size(Member, Rest / Fills - M->Margins()->Left() - M->Margins()->Right());
        if (!Guard)
            return;
    }
    double X = Padding()->Left();
    for (TRowMember& Member : Row) {
        fw::TControl* M = Member.Control;
        if (!M)
            continue;
        const float Left = float(X + M->Margins()->Left());
        ChangeRowMember(Member, [Left](fw::TControl* M) { M->Position()->SetX(Left); });
        if (!Guard)
            return;
        if (Member.Control)
            X += double(M->Margins()->Left()) + M->Width() + M->Margins()->Right();
    }
}

void TQuarvelLayout::ApplyPassWidthLimits(fw::TControl* Child)
{
    // Without a width-limit class the limits would read every class and change nothing.
    const TClassInfo* Info = PassClassInfoOrNull(Child);
    if (Info && Info->HasWidthLimit)
        ApplyWidthLimitSteps(Child, PassWidthLimitSteps(*Info)); // shared: the limits may empty the cache
}

QList<TWidthLimitStep> TQuarvelLayout::PassWidthLimitSteps(const TGridClassInfo& Info) const
{
    if (Info.StepsDecimalSeparator == fw::FormatSettings().DecimalSeparator)
        return Info.WidthLimitSteps;
    return ReadWidthLimitSteps(Info.Written);
}

void TQuarvelLayout::ApplyAutoMargins()
{
    if (FGridColumns == 0)
        return;
    const double H = Height();
    const double W = Width();
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const QList<fw::TControl*> List = ValidControls();
    for (fw::TControl* C : List) {
        if (const TClassInfo* Facts = AutoMarginFactsOf(C))
            ApplyAutoMarginsTo(C, *Facts, W, H);
        if (!Guard)
            return;
    }
}

const TQuarvelLayout::TClassInfo* TQuarvelLayout::AutoMarginFactsOf(fw::TControl* C)
{
    if (!C->Visible())
        return nullptr;
    // A blank class string has no auto-margin class either.
    const TClassInfo* Facts = PassClassInfoOrNull(C);
    return Facts && Facts->HasAutoMargin ? Facts : nullptr;
}

void TQuarvelLayout::ApplyAutoMarginsTo(fw::TControl* C, const TClassInfo& Facts, double W, double H)
{
    const int32_t S = Facts.Span;
    const QStringList Lower = Facts.Lower; // shared: the moves below may empty the cache
    const double Cell = S > 0 ? W * S / FGridColumns : W;
    // A move may resize a control that keeps its own height, and so run its handlers.
    const fw::TLiveGuard<fw::TControl> Alive(C);
    for (const QString& K : Lower) {
        if (!Alive)
            return;
        if (K == u"mx-auto") {
            const double D = Cell - C->Width();
            if (D > 0)
                C->Position()->SetX(float(double(C->Position()->X()) - C->Margins()->Left() + D / 2));
        } else if (K == u"mt-auto") {
            const double D = H - C->Height();
            if (D > 0)
                C->Position()->SetY(float(D));
        } else if (K == u"mb-auto") {
            C->Position()->SetY(0);
        } else if (K == u"ml-auto") {
            const double D = Cell - C->Width();
            if (D > 0)
                C->Position()->SetX(float(double(C->Position()->X()) - C->Margins()->Left() + D));
        } else if (K == u"mr-auto") {
            C->Position()->SetX(float(double(C->Position()->X()) - C->Margins()->Left()));
        }
    }
}

void TQuarvelLayout::PlaceAutoMarginsAndAlignedChildren()
{
    // One sweep over the children does both: the moves run no handler that could change what the
    // other step reads, and a page of thousands of children is read once instead of three times.
    const double H = Height();
    const double W = Width();
    TAlignedChildren Aligned;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const QList<fw::TControl*> List = ValidControls();
    for (fw::TControl* C : List) {
        if (const TClassInfo* Facts = FGridColumns != 0 ? AutoMarginFactsOf(C) : nullptr) {
            const fw::TLiveGuard<fw::TControl> Alive(C);
            ApplyAutoMarginsTo(C, *Facts, W, H);
            if (!Guard)
                return;
            if (!Alive)
                continue;
        }
        const QStringView Extra = ExtraStrOf(C);
        if (Extra.isEmpty())
            continue;
        if (Extra == u"align-bottom")
            Aligned.Bottom.append({ GetControlLayoutIndex(C), C });
        else if (Extra == u"align-top")
            Aligned.Top.append(C);
    }
    PlaceAlignedChildren(Aligned);
}

void TQuarvelLayout::PlaceAlignedChildren(TAlignedChildren& Aligned)
{
    // Highest index lowest; a child without an index (-1) goes last, that is, highest up.
    std::stable_sort(
        Aligned.Bottom.begin(), Aligned.Bottom.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    double Edge = Height();
    const float RowSpacing = FRowSpacing;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    for (const auto& [Index, C] : std::as_const(Aligned.Bottom)) {
        (void)Index;
        const fw::TLiveGuard<fw::TControl> Alive(C);
        Edge -= double(C->Height()) + C->Margins()->Bottom();
        C->Position()->SetY(Edge >= 0 ? float(Edge) : 0.0f);
        if (!Guard)
            return;
        if (Alive)
            Edge -= double(C->Margins()->Top()) + RowSpacing;
    }
    for (fw::TControl* C : std::as_const(Aligned.Top)) {
        C->Position()->SetY(C->Margins()->Top());
        if (!Guard)
            return;
    }
}

void TQuarvelLayout::RepaintChildren(fw::TCommonCustomForm* InvalidatedForm)
{
    // Without a scene there is nothing to repaint, and a form that is about to be repainted whole
    // needs no rectangle of its own for each child: a child's repaint then comes down to bringing
    // its effects' images up to date.
    fw::IScene* S = Scene();
    if (S && !(InvalidatedForm && S == static_cast<fw::IScene*>(InvalidatedForm))) {
        for (fw::TControl* C : Controls())
            C->Repaint();
        return;
    }
    // A leaf has no effects of its own: its update is its ancestors', the same for every child,
    // and the first visible one brings them up to date for all.
    const bool Leaves = ChildrenAreLeaves();
    for (fw::TControl* C : Controls()) {
        if (!C->Visible() || C->ComponentState().testFlag(fw::csDestroying))
            continue;
        C->UpdateEffects();
        if (Leaves)
            return;
    }
}

bool TQuarvelLayout::ChildrenAreLeaves()
{
    if (FPassMemo->FLeafChildrenStamp == fw::LayoutStructureStamp())
        return true;
    for (const fw::TControl* C : Controls())
        if (!C->Children().isEmpty())
            return false;
    FPassMemo->FLeafChildrenStamp = fw::LayoutStructureStamp();
    return true;
}

void TQuarvelLayout::FinishPass()
{
    try {
        if (!ComponentState().testFlag(fw::csLoading)) {
            auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root());
            RepaintChildren(Form);
            if (fw::TControl* P = ParentControl())
                P->Repaint();
            if (Form)
                Form->Invalidate();
        }
    } catch (const std::exception&) {
    }
    FPerformingGridLayout = false;
    if (!ComponentState().testFlag(fw::csDestroying))
        Redraw();
    if (IsDesignTime() && !ComponentState().testFlag(fw::csDestroying))
        RecordPlacedPositions();
}

} // namespace Quarvel
