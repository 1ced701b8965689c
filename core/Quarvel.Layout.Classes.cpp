// TQuarvelLayout: turning a child's class list into ordinary properties of the child: height,
// margins and padding, vertical alignment, pull lists and width limits.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/FlagScope.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

namespace Quarvel {

namespace {

// Records, of any grid's children, that hold a viewport-height state. One freed with its state
// still counts: that costs a walk, never a state left behind.
int64_t GViewportHeightStates = 0;

/// The step of a spacing class "<prefix>N" with N in 0..5, else -1.
int32_t SpacingStep(const QString& LowerClass)
{
    // Read in place: this runs for every spacing class of every child on every refresh.
    const qsizetype Dash = LowerClass.indexOf(u'-');
    if (Dash < 0 || LowerClass.indexOf(u'-', Dash + 1) >= 0)
        return -1;
    int32_t N = 0;
    if (TryReadCSSInteger(LowerClass.mid(Dash + 1), N) && N >= 0 && N <= 5)
        return N;
    return -1;
}

/// A number before "px" in the current locale's format.
bool ReadPixels(const QString& Part, double& Value)
{
    if (!Part.endsWith(u"px"))
        return false;
    return fw::TryStrToFloat(Part.left(Part.size() - 2), Value, fw::FormatSettings());
}

/// The step of applying one lowered class to the side set of Letter ('m' or 'p'): "m-3" sets all
/// four sides, "mt-2" the top, "px-1" left and right; false for a class that sets no side.
bool ReadSidesStep(const QString& LowerClass, QChar Letter, TSpacingStep& Step)
{
    if (LowerClass.size() < 3 || LowerClass.at(0) != Letter)
        return false;
    const int32_t N = SpacingStep(LowerClass);
    if (N < 0)
        return false;
    Step.Steps = int8_t(N);
    const QChar Side = LowerClass.at(1);
    if (Side == u'-') {
        Step.Kind = TSpacingStep::TKind::AllSides;
        return LowerClass.size() == 3;
    }
    if (LowerClass.at(2) != u'-')
        return false;
    Step.Kind = TSpacingStep::TKind::Sides;
    Step.SideSet = 0;
    if (Side == u't' || Side == u'y')
        Step.SideSet |= TSpacingStep::Top;
    if (Side == u'b' || Side == u'y')
        Step.SideSet |= TSpacingStep::Bottom;
    if (Side == u'l' || Side == u'x')
        Step.SideSet |= TSpacingStep::Left;
    if (Side == u'r' || Side == u'x')
        Step.SideSet |= TSpacingStep::Right;
    return Step.SideSet != 0;
}

/// Sets the sides Step names to its number of spacing units, in the order top, bottom, left,
/// right; all four sides at once for a class of all sides. Each side realigns, and so may run
/// handlers that free the control the bounds belong to, which Alive watches.
void ApplySidesStep(
    fw::TBounds* Bounds, const TSpacingStep& Step, float Unit, const fw::TLiveGuard<fw::TControl>& Alive)
{
    const float Length = float(double(Step.Steps) * Unit);
    if (Step.Kind == TSpacingStep::TKind::AllSides) {
        Bounds->SetRect(fw::TRectF(Length, Length, Length, Length));
        return;
    }
    if (Step.SideSet & TSpacingStep::Top)
        Bounds->SetTop(Length);
    if (Alive && (Step.SideSet & TSpacingStep::Bottom))
        Bounds->SetBottom(Length);
    if (Alive && (Step.SideSet & TSpacingStep::Left))
        Bounds->SetLeft(Length);
    if (Alive && (Step.SideSet & TSpacingStep::Right))
        Bounds->SetRight(Length);
}

/// The margin and padding steps of a class list, as the grid applies them to Child.
void ApplySpacingSteps(const TQuarvelLayout* Grid, fw::TControl* Child, bool HasColumnClass,
    const QList<TSpacingStep>& MarginSteps, const QList<TSpacingStep>& PaddingSteps)
{
    if (!Child)
        return;
    double W = Grid->Width();
    double H = Grid->Height();
    if (fw::TControl* P = Child->ParentControl()) {
        W = P->Width();
        H = P->Height();
    }
    const float Unit = Grid->SpacingUnit();
    // Every side set realigns the child or the grid, which may run handlers that free the child
    // (the grid frees it with itself).
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    using K = TSpacingStep::TKind;
    fw::TBounds* M = Child->Margins();
    for (const TSpacingStep& Step : MarginSteps) {
        if (!Alive)
            return;
        switch (Step.Kind) {
        case K::CentreVertically: {
            const double D = H - Child->Height();
            if (D > 0) {
                M->SetTop(float(D / 2));
                if (Alive)
                    M->SetBottom(float(D / 2));
            }
            break;
        }
        case K::CentreHorizontally: {
            if (HasColumnClass)
                break;
            const double D = W - Child->Width();
            if (D > 0) {
                M->SetLeft(float(D / 2));
                if (Alive)
                    M->SetRight(float(D / 2));
            }
            break;
        }
        case K::AutoTop: {
            const double D = H - Child->Height() - M->Bottom();
            if (D > 0)
                M->SetTop(float(D));
            break;
        }
        case K::AutoBottom: {
            const double D = H - Child->Height() - M->Top();
            if (D > 0)
                M->SetBottom(float(D));
            break;
        }
        case K::AutoLeft: {
            const double D = W - Child->Width() - M->Right();
            if (D > 0)
                M->SetLeft(float(D));
            break;
        }
        case K::AutoRight: {
            const double D = W - Child->Width() - M->Left();
            if (D > 0)
                M->SetRight(float(D));
            break;
        }
        case K::AllSides:
        case K::Sides:
            ApplySidesStep(M, Step, Unit, Alive);
            break;
        }
    }
    for (const TSpacingStep& Step : PaddingSteps) {
        if (!Alive)
            return;
        ApplySidesStep(Child->Padding(), Step, Unit, Alive);
    }
}

} // namespace

void TQuarvelLayout::ApplyQuarvelToControl(fw::TControl* Child)
{
    if (!Child || FMouseInteracting || LayoutClassFactsOf(Child).GrabHandle
        || Child->ComponentState().testFlag(fw::csDestroying))
        return;
    if (IsDesignTime() && (FResizing || IsDesignerActivelyResizing()))
        return;
    TQuarvelCSS* CSS = FindControlCSS(Child);
    if (!CSS)
        return;
    // Every setter keeps the stored string trimmed, so it is the effective one. It is read in
    // place, without a copy's atomic count: ApplyCSSToControl takes its facts from it before
    // anything it runs could change it.
    // Only a nested grid is touched after the classes are applied, so only a grid needs to be
    // watched through it.
    const bool NestedGrid = LayoutClassFactsOf(Child).Layout;
    if (const QString& S = CSS->CSSClasses(); !S.isEmpty()) {
        if (!NestedGrid) {
            ApplyCSSToControl(Child, S);
            return;
        }
        const fw::TLiveGuard<fw::TControl> Alive(Child);
        ApplyCSSToControl(Child, S);
        if (!Alive)
            return;
    }
    if (NestedGrid)
        static_cast<TQuarvelLayout*>(Child)->UpdateLayout();
}

void TQuarvelLayout::ApplyCSSToControl(fw::TControl* Child, const QString& ClassString)
{
    if (!Child)
        return;
    // Every step below runs for every child on every refresh: a step whose classes the string
    // does not hold is known to change nothing and is skipped. The facts are copied and the
    // lists shared, since the steps below may empty the cache.
    const TClassInfo& Cached = ClassInfoOf(Child, ClassString);
    if (Cached.Blank)
        return;
    // An expandable panel that sizes itself is left entirely to itself, margins included.
    if (PanelSizesItself(Child))
        return;
    const TGridClassFacts Info = Cached;
    const bool HeightWork = Info.HasHeightClass || LayoutClassFactsOf(Child).QuarvelEditIgnoringCase;
    // A string of column classes only runs no step: nothing here calls out, so nothing needs
    // watching. (A spacing prefix is spacing work, so no redraw is owed either.)
    if (!HeightWork && !Info.HasAlignClass && !Info.HasPullClass && !Info.HasSpacingWork) {
        FChildRecords->ClearPulled(Child);
        return;
    }
    // Sharing a list is an atomic count: only the lists a step will read are taken.
    const QStringList Classes = HeightWork || Info.HasAlignClass || Info.HasPullClass ? Cached.Written : QStringList();
    const QList<THeightStep> HeightSteps
        = HeightWork ? CachedHeightSteps(Cached, Cached.HeightSteps, Cached.Written) : QList<THeightStep>();
    QList<TSpacingStep> MarginSteps;
    QList<TSpacingStep> PaddingSteps;
    if (Info.HasSpacingWork) {
        MarginSteps = Cached.MarginSteps;
        PaddingSteps = Cached.PaddingSteps;
    }
    // Every step below may run handlers (the child's resize or realign, the grid's refresh when a
    // class object changes) that free the child or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    if (HeightWork)
        ApplyHeightSteps(Child, HeightSteps, Classes);
    if (Info.HasAlignClass && Guard && Alive)
        ApplyAlignmentClasses(Child, Classes);
    if (!Guard || !Alive)
        return;
    if (Info.HasPullClass) {
        ApplyPullClasses(Child, Classes);
        if (!Guard || !Alive)
            return;
    } else {
        FChildRecords->ClearPulled(Child);
    }
    if (Info.HasSpacingWork)
        ApplySpacingSteps(this, Child, Info.HasColumnClass, MarginSteps, PaddingSteps);
    if (Guard && Info.HasSpacingPrefix)
        RequestRedraw();
}

// ---------------------------------------------------------------- heights

void TQuarvelLayout::ApplyHeightClassList(fw::TControl* Child, const QStringList& Classes)
{
    if (Child)
        ApplyHeightSteps(Child, ReadHeightSteps(Classes), Classes);
}

QList<THeightStep> TQuarvelLayout::ReadHeightSteps(const QStringList& Classes)
{
    using TKind = THeightStep::TKind;
    QList<THeightStep> Steps;
    for (const QString& Raw : Classes) {
        const QString C = LowerCaseASCII(Raw);
        const QStringList Parts = C.split(u'-');
        // "h-" and "vh-" classes that do not read as a number fall through to the named ones.
        if ((C.startsWith(u"h-") || C.startsWith(u"vh-")) && Parts.size() == 2) {
            const bool Viewport = C.startsWith(u"vh-");
            double Px = 0;
            int32_t N = 0;
            if (Parts[1].endsWith(u"px")) {
                if (ReadPixels(Parts[1], Px) && Px >= 0) {
                    Steps.append({ TKind::Pixels, 0, Px });
                    continue;
                }
            } else if (TryReadCSSInteger(Parts[1], N) && N >= 0 && N <= 100) {
                Steps.append({ Viewport ? TKind::Viewport : TKind::Percent, N, 0 });
                continue;
            }
        }
        if (C == u"h-auto")
            Steps.append({ TKind::Auto, 0, 0 });
        else if (C == u"min-vh-100")
            Steps.append({ TKind::AtLeastViewport, 0, 0 });
        else if (C == u"mh-100")
            Steps.append({ TKind::AtMostParent, 0, 0 });
    }
    return Steps;
}

QList<THeightStep> TQuarvelLayout::CachedHeightSteps(
    const TGridClassInfo& Info, const QList<THeightStep>& Steps, const QStringList& Classes) const
{
    if (Info.StepsDecimalSeparator == fw::FormatSettings().DecimalSeparator)
        return Steps;
    return ReadHeightSteps(Classes);
}

void TQuarvelLayout::ApplyHeightSteps(fw::TControl* Child, const QList<THeightStep>& Steps, const QStringList& Classes)
{
    if (LayoutClassFactsOf(Child).QuarvelEditIgnoringCase) {
        Child->SetHeight(GetControlDefaultHeight(Child));
        return;
    }
    if (IsAdvancedPanel(Child))
        return; // The panel keeps its own height through its height requests.
    double A = 0;
    if (fw::TControl* P = Child->ParentControl())
        A = double(P->Height()) - P->Padding()->Top() - P->Padding()->Bottom();
    else
        A = double(Height()) - Padding()->Top() - Padding()->Bottom();
    if (A <= 1 && !IsDesignTime())
        return;
    // Each step may run the child's resize handlers, which may free the child or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    using TKind = THeightStep::TKind;
    for (const THeightStep& Step : Steps) {
        if (!Guard || !Alive)
            return;
        switch (Step.Kind) {
        case TKind::Pixels:
            SetControlHeightFromClass(Child, float(Step.Pixels));
            break;
        case TKind::Percent:
            if (Step.Percent >= 1 && dynamic_cast<TQuarvelLayout*>(Child->Parent())) {
                float T = 0;
                float B = 0;
                GetClassVerticalMargins(Classes, T, B);
                SetControlHeightFromClass(Child, float(std::max(10.0, A * Step.Percent / 100 - T - B)));
            } else {
                SetControlHeightFromClass(Child, float(A * Step.Percent / 100));
            }
            break;
        case TKind::Viewport:
            ApplyViewportHeight(Child, Step.Percent);
            break;
        case TKind::Auto:
            Child->SetHeight(GetAutoHeightClassHeight(Child));
            break;
        case TKind::AtLeastViewport:
            if (const float V = CalculateAvailableVHHeight(Child); V > Child->Height())
                SetControlHeightFromClass(Child, V);
            break;
        case TKind::AtMostParent:
            if (Child->Height() > A)
                SetControlHeightFromClass(Child, float(A));
            break;
        }
    }
}

void TQuarvelLayout::GetClassVerticalMargins(const QStringList& Classes, float& Top, float& Bottom) const
{
    Top = 0;
    Bottom = 0;
    for (const QString& Raw : Classes) {
        const QString C = LowerCaseASCII(Raw);
        if (!(C.startsWith(u"m-") || C.startsWith(u"my-") || C.startsWith(u"mt-") || C.startsWith(u"mb-")))
            continue;
        const int32_t N = SpacingStep(C);
        if (N < 0)
            continue;
        const float L = float(double(N) * FSpacingUnit);
        if (C.startsWith(u"m-")) {
            if (C.size() != 3)
                continue;
            Top = Bottom = L;
        } else if (C.startsWith(u"my-")) {
            Top = Bottom = L;
        } else if (C.startsWith(u"mt-")) {
            Top = L;
        } else {
            Bottom = L;
        }
    }
}

void TQuarvelLayout::SetControlHeightFromClass(fw::TControl* Child, float H)
{
    if (!Child || H < 0 || LayoutClassFactsOf(Child).PlainEditIgnoringCase)
        return;
    Child->SetHeight(H < 1 ? 1.0f : H);
}

float TQuarvelLayout::CalculateAvailableVHHeight(fw::TControl* Child)
{
    if (!Child)
        return Height();
    int32_t M = GetControlLayoutIndex(Child);
    QList<fw::TControl*> RowList;
    if (FVHRowControls)
        for (const TRowMember& Member : *FVHRowControls)
            if (Member.Control) // else freed by a handler earlier in the pass
                RowList.append(Member.Control);
    for (fw::TControl* C : std::as_const(RowList))
        M = std::max(M, GetControlLayoutIndex(C));

    QList<QPair<int32_t, fw::TControl*>> Following;
    for (fw::TControl* C : Controls()) {
        if (C == Child || RowList.contains(C) || !IsLayoutParticipant(C))
            continue;
        const int32_t I = GetControlLayoutIndex(C);
        if (I > M)
            Following.append({ I, C });
    }
    std::stable_sort(
        Following.begin(), Following.end(), [](const auto& A, const auto& B) { return A.first < B.first; });

    auto SpanOf = [this](fw::TControl* C) {
        TQuarvelCSS* CSS = FindControlCSS(C);
        const int32_t S = CSS ? GetColumnSpan(CSS->GetEffectiveCSS()) : 1;
        return std::max(1, S);
    };
    int32_t Columns = 0;
    if (RowList.isEmpty())
        Columns = SpanOf(Child);
    else
        for (fw::TControl* C : std::as_const(RowList))
            Columns += SpanOf(C);

    bool OnTheRow = true;
    bool RowOpen = false;
    double Total = 0;
    double PreviousBottom = Child->Margins()->Bottom();
    double RowHeight = 0;
    double RowTop = 0;
    double RowBottom = 0;
    auto CloseOpenRow = [&] {
        Total += (PreviousBottom + RowTop >= 20 ? 0.0 : double(FRowSpacing)) + RowTop + RowHeight + RowBottom;
        PreviousBottom = RowBottom;
        RowOpen = false;
    };
    for (const auto& [Index, F] : std::as_const(Following)) {
        (void)Index;
        int32_t Span = FGridColumns;
        bool NewRow = true;
        if (TQuarvelCSS* CSS = FindControlCSS(F)) {
            Span = SpanOf(F);
            const QStringList& Classes = SplitCSSClasses(CSS->CSSClasses());
            NewRow = ShouldBeginNewRow(CSS->BeginNewRow()) || Classes.contains(QStringLiteral("w-100"))
                || Classes.contains(QStringLiteral("d-block"));
        }
        if (OnTheRow) {
            if (!NewRow && Columns + Span <= FGridColumns) {
                Columns += Span;
                continue;
            }
            OnTheRow = false;
            Columns = 0;
        }
        if (RowOpen && (NewRow || Columns + Span > FGridColumns)) {
            CloseOpenRow();
            Columns = 0;
        }
        if (!RowOpen) {
            RowOpen = true;
            RowHeight = RowTop = RowBottom = 0;
        }
        RowHeight = std::max(RowHeight, double(F->Height()));
        RowTop = std::max(RowTop, double(F->Margins()->Top()));
        RowBottom = std::max(RowBottom, double(F->Margins()->Bottom()));
        Columns += Span;
    }
    if (RowOpen)
        CloseOpenRow();
    const double Result
        = double(Height()) - Padding()->Bottom() - Child->Position()->Y() - Child->Margins()->Bottom() - Total;
    return float(std::max(10.0, Result));
}

void TQuarvelLayout::ApplyViewportHeight(fw::TControl* Child, int32_t Percent)
{
    if (!Child || Percent < 0 || Percent > 100)
        return;
    TQuarvelControlData* Data = EnsureControlData(Child);
    const double Top = double(Child->Position()->Y()) - Child->Margins()->Top();
    double Base = 0;
    for (fw::TControl* C : Controls()) {
        if (C == Child || !C->Visible())
            continue;
        const double Bottom = double(C->Position()->Y()) + C->Height() + C->Margins()->Bottom();
        if (Bottom <= Top + 2)
            Base = std::max(Base, Bottom);
    }
    if (Base > 0)
        Base += FRowSpacing;
    const double NewY = Base + Child->Margins()->Top();
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    if (std::abs(NewY - Child->Position()->Y()) > 2) {
        Child->Position()->SetY(float(NewY));
        if (!Guard || !Alive)
            return; // a handler freed the child or the grid, and the record with it
    }
    const double H = double(CalculateAvailableVHHeight(Child)) * Percent / 100;
    if (std::abs(H - Child->Height()) > 2) {
        SetControlHeightFromClass(Child, float(H));
        if (!Alive)
            return;
    }
    if (Data) {
        if (Data->LastVHPercentage < 0)
            ++GViewportHeightStates;
        Data->LastVHPercentage = Percent;
        Data->LastVHPosition = Child->Position()->Y();
        Data->LastVHHeight = Child->Height();
    }
}

void TQuarvelLayout::ResetViewportHeightTracking()
{
    // Every resize resets them: a page that never had one is spared the walk over its children.
    if (GViewportHeightStates == 0)
        return;
    for (fw::TControl* C : Controls()) {
        if (TQuarvelControlData* Data = GetControlData(C)) {
            if (Data->LastVHPercentage >= 0)
                --GViewportHeightStates;
            Data->LastVHPercentage = -1;
            Data->LastVHPosition = -1.0f;
            Data->LastVHHeight = -1.0f;
        }
    }
}

// ---------------------------------------------------------------- spacing

void TQuarvelLayout::ApplySpacingClasses(fw::TControl* Child, const QStringList& Classes)
{
    TGridClassInfo Info;
    Info.Lower.reserve(Classes.size());
    for (const QString& C : Classes) {
        const QString L = LowerCaseASCII(C);
        if (L.startsWith(u"col-"))
            Info.HasColumnClass = true;
        Info.Lower.append(L);
    }
    ReadSpacingSteps(Info);
    ApplySpacingSteps(this, Child, Info.HasColumnClass, Info.MarginSteps, Info.PaddingSteps);
}

void TQuarvelLayout::ReadSpacingSteps(TGridClassInfo& Info)
{
    using K = TSpacingStep::TKind;
    for (const QString& C : std::as_const(Info.Lower)) {
        TSpacingStep Step;
        if (C == QLatin1String("my-auto") || C == QLatin1String("align-items-center"))
            Step.Kind = K::CentreVertically;
        else if (C == QLatin1String("mx-auto") || C == QLatin1String("justify-content-center")
            || C == QLatin1String("center-self"))
            Step.Kind = K::CentreHorizontally;
        else if (C == QLatin1String("mt-auto"))
            Step.Kind = K::AutoTop;
        else if (C == QLatin1String("mb-auto"))
            Step.Kind = K::AutoBottom;
        else if (C == QLatin1String("ml-auto"))
            Step.Kind = K::AutoLeft;
        else if (C == QLatin1String("mr-auto"))
            Step.Kind = K::AutoRight;
        else if (!ReadSidesStep(C, u'm', Step))
            continue;
        Info.MarginSteps.append(Step);
    }
    for (const QString& C : std::as_const(Info.Lower))
        if (TSpacingStep Step; ReadSidesStep(C, u'p', Step))
            Info.PaddingSteps.append(Step);
}

// ---------------------------------------------------------------- alignment and pull classes

void TQuarvelLayout::ApplyAlignmentClasses(fw::TControl* Child, const QStringList& Classes)
{
    // A class object's change runs its handlers, which may free the child or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    for (const QString& Raw : Classes) {
        if (!Guard || !Alive)
            return;
        const QString C = LowerCaseASCII(Raw);
        if (C == u"text-left" || C == u"text-center" || C == u"text-right" || C == u"text-justify") {
            ApplyTextAlignment(Child, C);
            continue;
        }
        TQuarvelVerticalAlign VA = TQuarvelVerticalAlign::vaTop;
        if (C == u"align-top" || C == u"align-baseline")
            VA = TQuarvelVerticalAlign::vaTop;
        else if (C == u"align-middle")
            VA = TQuarvelVerticalAlign::vaCenter;
        else if (C == u"align-bottom")
            VA = TQuarvelVerticalAlign::vaBottom;
        else
            continue;
        SetControlExtraStr(Child, C);
        if (TQuarvelCSS* CSS = FindControlCSS(Child))
            CSS->SetVerticalAlign(VA);
    }
}

void TQuarvelLayout::ApplyTextAlignment(fw::TControl*, const QString&)
{
    // The grid accepts the text-alignment classes but aligns no text itself: each component
    // reads its own classes.
}

float TQuarvelLayout::GetVerticallyAlignedTop(fw::TControl* Child, float RowTop, float RowHeight)
{
    return AlignedTopIn(Child, PassCSS(Child), RowTop, RowHeight);
}

float TQuarvelLayout::AlignedTopIn(fw::TControl* Child, const TQuarvelCSS* CSS, float RowTop, float RowHeight) const
{
    const double Default = double(RowTop) + Child->Margins()->Top();
    const double H = Child->Height();
    const double Free = std::max(0.0, double(RowHeight) - H - Child->Margins()->Top() - Child->Margins()->Bottom());
    if (CSS) {
        if (CSS->VerticalAlign() == TQuarvelVerticalAlign::vaStretch || H >= RowHeight)
            return float(Default);
        switch (CSS->VerticalAlign()) {
        case TQuarvelVerticalAlign::vaCenter:
            return float(Default + Free / 2);
        case TQuarvelVerticalAlign::vaBottom:
            return float(Default + Free);
        default:
            return float(Default);
        }
    }
    if (RowHeight > H) {
        const QString Extra = GetControlExtraStr(Child);
        if (Extra == u"align-middle")
            return float(Default + Free / 2);
        if (Extra == u"align-bottom")
            return float(Default + Free);
    }
    return float(Default);
}

void TQuarvelLayout::ApplyPullClasses(fw::TControl* Child, const QStringList& Classes)
{
    FChildRecords->ClearPulled(Child);
    // Giving up an alignment realigns the grid, and a move may resize a control that keeps its
    // own height: either may run handlers that free the child or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    for (const QString& Raw : Classes) {
        const QString C = LowerCaseASCII(Raw);
        const bool Left = C == u"pull-left" || C == u"float-left";
        const bool Right = C == u"pull-right" || C == u"float-right";
        const bool Centre = C == u"center-block";
        if (!Left && !Right && !Centre && C != u"clearfix" && C != u"float-none")
            continue;
        Child->SetAlign(fw::TAlignLayout::None);
        if (!Guard || !Alive)
            return;
        if (Left || Right) {
            WatchControl(Child);
            FChildRecords->SetPulled(Child, Left);
        } else if (Centre) {
            Child->Position()->SetX(float((double(Width()) - Child->Width()) / 2));
        } else {
            Child->Margins()->SetRect(fw::TRectF());
        }
        if (!Guard || !Alive)
            return;
    }
}

void TQuarvelLayout::ApplyWidthLimitClasses(fw::TControl* Child, const QStringList& Classes)
{
    ApplyWidthLimitSteps(Child, ReadWidthLimitSteps(Classes));
}

QList<TWidthLimitStep> TQuarvelLayout::ReadWidthLimitSteps(const QStringList& Classes)
{
    QList<TWidthLimitStep> Steps;
    for (const QString& Raw : Classes) {
        const QString C = LowerCaseASCII(Raw);
        if (C == u"mw-100") {
            Steps.append({ TWidthLimitStep::TKind::FullWidth, false, 0 });
            continue;
        }
        const bool IsMin = C.startsWith(u"min-w-");
        const bool IsMax = C.startsWith(u"max-w-");
        if (!IsMin && !IsMax)
            continue;
        const QString Rest = C.mid(6);
        double V = 0;
        const bool Percent = !Rest.endsWith(u"px");
        if (!Percent) {
            if (!ReadPixels(Rest, V) || !(V > 0))
                continue;
        } else if (!fw::TryStrToFloat(Rest, V, fw::FormatSettings()) || !(V > 0 && V <= 100)) {
            continue;
        }
        Steps.append({ IsMin ? TWidthLimitStep::TKind::Min : TWidthLimitStep::TKind::Max, Percent, V });
    }
    return Steps;
}

void TQuarvelLayout::ApplyWidthLimitSteps(fw::TControl* Child, const QList<TWidthLimitStep>& Steps)
{
    if (!Child)
        return;
    double W = Width();
    if (fw::TControl* P = Child->ParentControl())
        W = P->Width();
    double Min = 0;
    double Max = 0;
    for (const TWidthLimitStep& Step : Steps) {
        double V = Step.Value;
        if (Step.Kind == TWidthLimitStep::TKind::FullWidth)
            V = W;
        else if (Step.Percent)
            V = W * Step.Value / 100;
        (Step.Kind == TWidthLimitStep::TKind::Min ? Min : Max) = V;
    }
    const fw::TLiveGuard<fw::TControl> Alive(Child);
    if (Min > 0 && Child->Width() < Min)
        Child->SetWidth(float(Min));
    if (Alive && Max > 0 && Child->Width() > Max)
        Child->SetWidth(float(Max));
}

void TQuarvelLayout::RefreshHeightClasses()
{
    if (FUpdating || ComponentState().testFlag(fw::csDestroying))
        return;
    const fw::TFlagScope Updating(FUpdating, true, this);
    const QList<fw::TControl*> List = ValidControls();
    for (fw::TControl* C : List)
        if (TQuarvelCSS* CSS = FindControlCSS(C))
            ApplyHeightClassList(C, Quarvel::SplitCSSClasses(CSS->GetEffectiveCSS()));
}

void TQuarvelLayout::ApplyHeightClassesToControl(fw::TControl* Child, const QString& HeightClasses)
{
    if (!Child || HeightClasses.trimmed().isEmpty())
        return;
    ApplyHeightClassList(Child, Quarvel::SplitCSSClasses(HeightClasses));
}

void TQuarvelLayout::TestVisibilityCheck()
{
    if (!FCheckingVisibility && !FUpdating)
        CheckControlVisibility();
}

} // namespace Quarvel
