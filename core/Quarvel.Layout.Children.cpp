// TQuarvelLayout: admission of children, the lookup of a child's class object, default classes,
// default heights, the advanced buttons' heights and the snapping of new children.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/FlagScope.h"
#include "framework/ListRemoval.h"
#include "framework/Platform.h"
#include "framework/RecentMemo.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

#include <QRegularExpression>

#include <optional>
#include <typeinfo>

namespace Quarvel {

namespace {

// The module's class-to-property cache: built once per class, never changed afterwards.
QHash<const QMetaObject*, TQuarvelCSSPropEntry>* CSSPropCache = nullptr;

struct TCSSPropCacheOwner {
    ~TCSSPropCacheOwner()
    {
        delete CSSPropCache;
        CSSPropCache = nullptr;
    }
} CSSPropCacheOwner;

TQuarvelCSSPropEntry MakeEntry(const QMetaObject* Class)
{
    TQuarvelCSSPropEntry E;
    if (!Class)
        return E;
    E.HasType = true;
    const fw::TPropInfo* Info = fw::GetPropInfo(Class, QStringLiteral("QuarvelCSS"));
    if (Info && Info->Name == u"QuarvelCSS" && Info->ObjectClass == &TQuarvelCSS::staticMetaObject) {
        E.Prop = Info;
        E.PropInfo = Info;
    }
    return E;
}

/// How to read a class's published class object. The property is declared exactly as
/// TQuarvelCSS*, so it is read straight through the declaring class's static meta-call, without a
/// variant or the walk down the class chain, since every pass reads it for every child.
struct TCSSPropRead {
    QMetaObject::Data::StaticMetacallFunction StaticCall = nullptr;
    int RelativeIndex = -1;
    int AbsoluteIndex = -1;
};

TCSSPropRead ResolveCSSPropRead(const fw::TPropInfo& Info)
{
    TCSSPropRead R;
    const QMetaObject* Declaring = Info.Property.enclosingMetaObject();
    if (Declaring && Declaring->d.static_metacall) {
        R.StaticCall = Declaring->d.static_metacall;
        R.RelativeIndex = Info.Property.relativePropertyIndex();
    }
    R.AbsoluteIndex = Info.Index;
    return R;
}

TQuarvelCSS* ReadCSSProp(fw::TControl* Child, const TCSSPropRead& Read)
{
    TQuarvelCSS* Result = nullptr;
    int Status = -1;
    void* Argv[] = { &Result, nullptr, &Status };
    if (Read.StaticCall)
        Read.StaticCall(Child, QMetaObject::ReadProperty, Read.RelativeIndex, Argv);
    else
        Child->qt_metacall(QMetaObject::ReadProperty, Read.AbsoluteIndex, Argv);
    return Result;
}

TQuarvelCSSPropEntry CachedCSSPropEntry(const QMetaObject* Class)
{
    if (!CSSPropCache)
        CSSPropCache = new QHash<const QMetaObject*, TQuarvelCSSPropEntry>;
    const auto It = CSSPropCache->constFind(Class);
    if (It != CSSPropCache->constEnd())
        return *It;
    const TQuarvelCSSPropEntry E = MakeEntry(Class);
    CSSPropCache->insert(Class, E);
    return E;
}

struct TKnownCSSProp {
    /// Grab handles never have a class object, whatever they publish.
    bool GrabHandle = false;
    TQuarvelCSSPropEntry Entry;
    TCSSPropRead Read;
};

TKnownCSSProp WithRead(const QMetaObject* Class, const TQuarvelCSSPropEntry& Entry)
{
    TKnownCSSProp K { LayoutClassFactsOf(Class).GrabHandle, Entry, {} };
    if (const fw::TPropInfo* Info = Entry.PropInfo ? Entry.PropInfo : Entry.Prop)
        K.Read = ResolveCSSPropRead(*Info);
    return K;
}

/// A class's entry from the cache, with its read resolved. A page holds children of a few
/// classes: the last ones asked for answer without hashing. The answer stays valid until the next
/// class that is not among them is asked for.
const TKnownCSSProp& KnownCSSProp(const QMetaObject* Class)
{
    static fw::TRecentMemo<const QMetaObject*, TKnownCSSProp> Recent;
    static TKnownCSSProp NoClass;
    if (!Class) {
        NoClass = WithRead(Class, CachedCSSPropEntry(Class));
        return NoClass;
    }
    if (const TKnownCSSProp* Known = Recent.Find(Class))
        return *Known;
    return Recent.Remember(Class, WithRead(Class, CachedCSSPropEntry(Class)));
}

/// The entry of a control's class, remembered by the control's exact type: the type is read from
/// the control's own first bytes, while its meta-object lies behind its private data, which a pass
/// over thousands of children would miss the cache on for each of them.
const TKnownCSSProp& KnownCSSPropOf(const fw::TControl* Child)
{
    static fw::TRecentMemo<const std::type_info*, TKnownCSSProp> Recent;
    const std::type_info* Type = &typeid(*Child);
    if (const TKnownCSSProp* Known = Recent.Find(Type))
        return *Known;
    return Recent.Remember(Type, KnownCSSProp(Child->metaObject()));
}

/// The designer may swap classes under us, so at design time the entry is made afresh. Kept out
/// of the lookup itself, whose every call would otherwise build an empty entry.
const TKnownCSSProp& FreshCSSProp(const fw::TControl* Child)
{
    static TKnownCSSProp Fresh;
    Fresh = WithRead(Child->metaObject(), MakeEntry(Child->metaObject()));
    return Fresh;
}

bool IsLoadingOrReading(const fw::TComponent* C)
{
    return C->ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csReading);
}

bool IsStreamingState(const fw::TComponent* C)
{
    return C->ComponentState() & (fw::TComponentState(fw::csDesigning) | fw::csLoading | fw::csReading | fw::csWriting);
}

} // namespace

// ---------------------------------------------------------------- participation and admission

bool TQuarvelLayout::IsLayoutParticipant(fw::TControl* Child) const
{
    if (!Child || Child->ComponentState().testFlag(fw::csDestroying) || !Child->Visible())
        return false;
    // The highlight outline is the grid's own part, drawn over a child, never placed.
    if (Child == FHighlightOverlay)
        return false;
    return !LayoutClassFactsOf(Child).DesignerObject;
}

bool TQuarvelLayout::IsCompatibleChild(fw::TControl* Child) const
{
    if (!FRestrictToQuarvel)
        return true;
    const QString N = Child->ClassName();
    static const QStringList Exact = { QStringLiteral("TGrabHandle"), QStringLiteral("TSizeGrip"),
        QStringLiteral("TSelection"), QStringLiteral("TControlGrip"), QStringLiteral("TRectangle") };
    if (Exact.contains(N) || N.contains(u"TGrabHandle") || N.contains(u"GrabHandle") || N.contains(u"SizeGrip")
        || N.startsWith(u"TDesign") || N.endsWith(u"Grip") || N.endsWith(u"Handle") || N.endsWith(u"Rectangle"))
        return true;
    for (fw::TComponent* O = Child->Owner(); O; O = O->Owner()) {
        const QString ON = O->ClassName();
        if (ON.contains(u"TGrabHandle") || ON.contains(u"GrabHandle") || ON.contains(u"SizeGrip"))
            return true;
    }
    return HasQuarvelCSSSupport(Child);
}

bool TQuarvelLayout::HasQuarvelCSSSupport(fw::TControl* Child) const
{
    const fw::TPropInfo* Info = fw::GetPropInfo(Child, QStringLiteral("QuarvelCSS"));
    if (Info && Info->ObjectClass)
        return true;
    if (Child->ClassName().startsWith(u"TQuarvel"))
        return true;
    return Child->ClassParentName().startsWith(u"TQuarvel");
}

QString TQuarvelLayout::FormatIncompatibleChildMessage(const QString& ClassName)
{
    return QStringLiteral("Component of type \"%1\" is not compatible with Quarvel Layout. Only components with "
                          "Quarvel CSS support are allowed. Common Quarvel components include: TQuarvelLabel, "
                          "TQuarvelButton, TQuarvelEdit, TQuarvelProgressBar, etc. Set RestrictToQuarvel to False "
                          "to disable this restriction.")
        .arg(ClassName);
}

void TQuarvelLayout::ValidateChild(fw::TControl* Child) const
{
    if (!IsCompatibleChild(Child))
        throw fw::Exception(FormatIncompatibleChildMessage(Child->ClassName()));
}

// ---------------------------------------------------------------- class object lookup

TQuarvelCSSPropEntry TQuarvelLayout::GetClassCSSPropEntry(const QMetaObject* Class)
{
    return KnownCSSProp(Class).Entry;
}

namespace {

/// The class object the record holds for a control that publishes one, while the structure stamp
/// it was read at stands: then the child's class of object, its state and its class object are
/// still what they were.
bool KeptPublishedCSS(const fw::TControl* Child, TQuarvelCSS*& CSS)
{
    const TQuarvelControlData* Data = GetControlData(Child);
    if (!Data || Data->PublishedCSSStamp != fw::LayoutStructureStamp())
        return false;
    CSS = Data->PublishedCSS;
    return true;
}

/// The control's published class object, read through its property and kept in its record.
TQuarvelCSS* ReadPublishedCSS(fw::TControl* Child, const TKnownCSSProp& K)
{
    TQuarvelControlData* Data = GetControlData(Child);
    TQuarvelCSS* CSS = ReadCSSProp(Child, K.Read);
    if (Data) {
        Data->PublishedCSS = CSS;
        Data->PublishedCSSStamp = fw::LayoutStructureStamp(); // reading may have made the object
    }
    return CSS;
}

} // namespace

TQuarvelCSS* TQuarvelLayout::FindControlCSS(fw::TControl* Child)
{
    if (!Child || Child->ComponentState().testFlag(fw::csDestroying))
        return nullptr;
    try {
        // Every lookup takes the change notification over, so that a class change of any child
        // re-runs this grid.
        const auto TakeOver = [this](TQuarvelCSS* CSS) {
            if (CSS && !(CSS->OnChange() == FCSSChangeHandler))
                CSS->SetOnChange(FCSSChangeHandler);
            return CSS;
        };
        const bool Designing = Child->ComponentState().testFlag(fw::csDesigning);
        if (TQuarvelCSS* Kept = nullptr; !Designing && KeptPublishedCSS(Child, Kept))
            return TakeOver(Kept);
        const TKnownCSSProp& K = Designing ? FreshCSSProp(Child) : KnownCSSPropOf(Child);
        if (K.GrabHandle || !K.Entry.HasType)
            return nullptr;
        if (K.Entry.Prop)
            return TakeOver(ReadPublishedCSS(Child, K));
        // A control without a published class object keeps one in its control data, next to its
        // layout index.
        if (auto* Tagged = dynamic_cast<TQuarvelCSS*>(Child->TagObject()))
            return Tagged;
        TQuarvelControlData* Data = EnsureControlData(Child);
        if (!Data)
            return nullptr;
        const bool Existed = Data->QuarvelCSS() != nullptr;
        TQuarvelCSS* CSS = Data->EnsureQuarvelCSS(Child);
        // An object that another routine made before the control came here has no handler yet;
        // one that has a handler (ours, from an earlier lookup) is left alone.
        if (!Existed || !CSS->OnChange())
            CSS->SetOnChange(FCSSChangeHandler);
        return CSS;
    } catch (const std::exception&) {
        return nullptr;
    }
}

TQuarvelCSS* TQuarvelLayout::GetQuarvelCSSForControl(fw::TControl* Control)
{
    if (!Control)
        return nullptr;
    TQuarvelLayout* L = dynamic_cast<TQuarvelLayout*>(Control->Parent());
    if (!L)
        L = dynamic_cast<TQuarvelLayout*>(Control->ParentControl());
    return L ? L->FindControlCSS(Control) : nullptr;
}

void TQuarvelLayout::DetachChildCSS(fw::TControl* Child)
{
    const fw::TNotifyEvent Own(this, &TQuarvelLayout::HandleChildCSSChange);
    try {
        if (const TKnownCSSProp& K = KnownCSSProp(Child->metaObject()); K.Entry.Prop) {
            if (TQuarvelCSS* CSS = ReadCSSProp(Child, K.Read); CSS && CSS->OnChange() == Own)
                CSS->SetOnChange(nullptr);
        }
    } catch (const std::exception&) {
    }
    if (auto* Tagged = dynamic_cast<TQuarvelCSS*>(Child->TagObject()); Tagged && Tagged->OnChange() == Own)
        Tagged->SetOnChange(nullptr);
    if (const TQuarvelControlData* Data = GetControlData(Child);
        Data && Data->QuarvelCSS() && Data->QuarvelCSS()->OnChange() == Own)
        Data->QuarvelCSS()->SetOnChange(nullptr);
}

void TQuarvelLayout::HandleChildCSSChange(fw::TObject* Sender)
{
    if (FUpdating || ComponentState().testFlag(fw::csLoading) || FMouseInteracting)
        return;
    if (Sender && Sender == FQuarvelCSS) {
        ApplyLayoutPadding();
        if (ComponentState().testFlag(fw::csDesigning))
            ApplyDesignModeBreakpointWidth(FQuarvelCSS->DesignModeBreakpoint());
    }
    RefreshLayout();
    if (ComponentState().testFlag(fw::csDesigning))
        Redraw();
}

// ---------------------------------------------------------------- per-control records

void TQuarvelLayout::WatchControl(fw::TControl* Control)
{
    if (!Control || !FChildRecords->Add(Control))
        return;
    QObject::connect(Control, &QObject::destroyed, this, [this, Control] { ForgetControl(Control); });
}

void TQuarvelLayout::ForgetControl(fw::TControl* Control)
{
    // The control is gone: no record may keep its address, which a new control could reuse.
    FChildRecords->Forget(Control);
    // The ordered list and the caches below are not per-child state: the buttons keep the order
    // the grid took them over in, and the caches are the pass's.
    fw::RemoveFromEnds(FLayoutControlledButtons, Control);
    FPassMemo->FCSSLookupCache.remove(Control);
    if (FPassMemo->FValidControlsCache.contains(Control)) {
        FPassMemo->FValidControlsCache.removeAll(Control);
        FPassMemo->FValidControlsCacheValid = false;
    }
    if (FHighlightedControl == Control)
        FHighlightedControl = nullptr;
    if (FDragOut == Control)
        FDragOut = nullptr;
    if (FLastSelectedControl == Control)
        FLastSelectedControl = nullptr;
    if (HTManager)
        HTManager->Forget(Control);
}

int32_t TQuarvelLayout::WatchedVisibilityCount() const
{
    return FChildRecords->SeenVisibleCount();
}

int32_t TQuarvelLayout::HeightRequestCount() const
{
    return FChildRecords->HeightRequestCount();
}

// ---------------------------------------------------------------- adding and removing

void TQuarvelLayout::DoAddObject(fw::TFmxObject* AObject)
{
    FPassMemo->FValidControlsCacheValid = false;
    if (!AObject) {
        fw::TRectangle::DoAddObject(AObject);
        return;
    }
    auto* Control = dynamic_cast<fw::TControl*>(AObject);
    if (Control && FRestrictToQuarvel) {
        try {
            ValidateChild(Control);
        } catch (const fw::Exception& E) {
            if (!ComponentState().testFlag(fw::csDesigning))
                throw;
            fw::ShowMessage(E.Message());
            return;
        }
    }
    fw::TRectangle::DoAddObject(AObject);
    if (!Control)
        return;
    WatchControl(Control);
    if (ComponentState().testFlag(fw::csDesigning))
        CheckControlVisibility();
    PrepareAddedControl(Control);

    if (!IsLayoutParticipant(Control) || FUpdating || ComponentState().testFlag(fw::csDestroying))
        return;
    if (!IsStreamingState(this))
        Control->SetOnResized(FChildResizedHandler);
    const bool Designing = ComponentState().testFlag(fw::csDesigning);
    if (Designing ? Control->Height() <= 50 : Control->Height() <= 0) {
        const float H = GetControlDefaultHeight(Control);
        if (H > 0)
            Control->SetHeight(H);
    }
    ApplyDefaultCSSClasses(Control, false);
    if (Designing || !IsLoadingOrReading(this))
        AssignNewLayoutIndex(Control);
    if (FShowLayoutIndicators && IsDesignTime() && !ComponentState().testFlag(fw::csDestroying))
        ShowIndicatorFor(Control);
    if (FAutoSnapToGrid)
        SnapToGrid(Control);
    if (!IsLoadingOrReading(this))
        AssignMissingLayoutIndices();
    // The realign and the pass run the children's handlers, which may free the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    Realign();
    if (Guard)
        PerformGridLayout();
    if (Guard && FAutoHeight)
        ForceAutoHeightRecalculation();
}

bool TQuarvelLayout::IsOwnerFreeingComponents() const
{
    for (const fw::TComponent* O = Owner(); O; O = O->Owner())
        if (O->ComponentState().testFlag(fw::csDestroying) || O->IsDestroyingComponents())
            return true;
    return false;
}

void TQuarvelLayout::DoRemoveObject(fw::TFmxObject* AObject)
{
    FIsRemovingControl = true;
    try {
        FPassMemo->FValidControlsCacheValid = false;
        auto* Control = dynamic_cast<fw::TControl*>(AObject);
        if (Control)
            FChildRecords->ClearPlacedPos(Control);
        const bool Destroying = ComponentState().testFlag(fw::csDestroying);
        // An owner that frees its components frees this grid too: the children that go first
        // leave no layout work behind, or freeing N of them would sweep the rest N times.
        const bool TearingDown = Destroying || IsOwnerFreeingComponents();
        if (Control && !Destroying && !Control->ComponentState().testFlag(fw::csDestroying)
            && ComponentState().testFlag(fw::csDesigning))
            NoteDesignerDragOut(Control);
        int32_t OldIndex = -1;
        bool WasLoading = ComponentState().testFlag(fw::csLoading);
        if (Control && !Destroying && IsLayoutParticipant(Control)) {
            OldIndex = GetControlLayoutIndex(Control);
            if (Control->OnResized() == fw::TNotifyEvent(this, &TQuarvelLayout::HandleChildResized))
                Control->SetOnResized(nullptr);
            DetachChildCSS(Control);
            FChildRecords->ClearState(Control);
            FChildRecords->ClearPulled(Control);
            FLayoutIndicesCorrupted = true;
            if (!TearingDown)
                RestartTimer(500, &TQuarvelLayout::RemovalTick);
        }
        fw::TRectangle::DoRemoveObject(AObject);
        if (Control && TearingDown && !Destroying)
            ReleaseRemovedControl(Control);
        if (!Control || TearingDown) {
            FIsRemovingControl = false;
            return;
        }
        if (OldIndex >= 0) {
            FIsRemovingControl = false;
            RemoveLayoutIndexGaps();
            FIsRemovingControl = true;
            FLayoutIndicesCorrupted = false;
        }
        ReleaseRemovedControl(Control);
        FIsRemovingControl = false;
        if (!WasLoading) {
            if (ComponentState().testFlag(fw::csDesigning)) {
                FPendingLayoutUpdate = true;
            } else {
                Realign();
                if (FAutoHeight)
                    ForceAutoHeightRecalculation();
            }
        }
    } catch (...) {
        FIsRemovingControl = false;
        throw;
    }
}

// ---------------------------------------------------------------- default classes

void TQuarvelLayout::ApplyDefaultCSSClasses(fw::TControl* Child, bool ForceOverride)
{
    if (!Child)
        return;
    TQuarvelCSS* CSS = FindControlCSS(Child);
    if (!CSS)
        return;
    if (!ForceOverride && !CSS->CSSClasses().trimmed().isEmpty())
        return; // A child keeps the classes it has.
    const QStringList Parts = Quarvel::SplitCSSClasses(CSS->CSSClasses());
    const QString Joined = Parts.join(u' ');
    QString Value;
    if (std::any_of(Parts.begin(), Parts.end(), [](const QString& P) { return P.startsWith(u"col-"); })) {
        Value = Joined;
    } else {
        Value = QStringLiteral("col-xs-%1 col-sm-%2 col-md-%3 col-lg-%4 col-xl-%5")
                    .arg(FDefaultColumnsXS)
                    .arg(FDefaultColumnsSM)
                    .arg(FDefaultColumnsMD)
                    .arg(GuessDefaultLargeColumns(Child))
                    .arg(FDefaultColumnsXL);
        if (!Joined.isEmpty())
            Value += u' ' + Joined;
    }
    try {
        CSS->SetCSSClasses(Value);
    } catch (const std::exception&) {
        // Classes stored earlier without validation may fail it now; the child keeps them.
    }
}

int32_t TQuarvelLayout::GuessDefaultLargeColumns(fw::TControl* Control) const
{
    const QString N = Control ? Control->ClassName() : QString();
    if (N.contains(u"Label"))
        return FDefaultColumnsLG;
    if (N.contains(u"Edit") || N.contains(u"ComboBox"))
        return FDefaultColumnsMD;
    if (N.contains(u"Button"))
        return 3;
    return 12;
}

// ---------------------------------------------------------------- default heights

namespace {

/// The own default height of the CSS-aware stock controls that carry one, tested in this order
/// (descendants included); nothing for any other control.
std::optional<float> CSSStockControlDefaultHeight(fw::TControl* Child)
{
    if (auto* C = dynamic_cast<TQuarvelLabel*>(Child))
        return C->GetDefaultHeight();
    if (auto* C = dynamic_cast<TQuarvelButton*>(Child))
        return C->GetDefaultHeight();
    if (auto* C = dynamic_cast<TQuarvelEdit*>(Child))
        return C->GetDefaultHeight();
    if (auto* C = dynamic_cast<TQuarvelMemo*>(Child))
        return C->GetDefaultHeight();
    if (auto* C = dynamic_cast<TQuarvelRectangle*>(Child))
        return C->GetDefaultHeight();
    if (auto* C = dynamic_cast<TQuarvelPanel*>(Child))
        return C->GetDefaultHeight();
    return std::nullopt;
}

} // namespace

bool TQuarvelLayout::TakesWrappedHeight(TQuarvelLabel* Label) const
{
    // A height the label asked the grid for still wins over its content; an auto-sized label
    // sizes itself.
    return !Label->AutoSize() && Label->WrapsText() && !FChildRecords->HeightRequest(Label);
}

float TQuarvelLayout::GetAutoHeightClassHeight(fw::TControl* Child)
{
    auto* Label = dynamic_cast<TQuarvelLabel*>(Child);
    return Label && TakesWrappedHeight(Label) ? Label->WrappedTextHeight() : GetControlDefaultHeight(Child);
}

float TQuarvelLayout::GetControlDefaultHeight(fw::TControl* Child)
{
    if (!Child)
        return FDefaultControlHeight;
    if (const std::optional<float> Requested = FChildRecords->HeightRequest(Child))
        return *Requested;
    if (FForceDefaultHeight || FDefaultControlHeight != 32)
        return FDefaultControlHeight;
    if (const std::optional<float> Own = CSSStockControlDefaultHeight(Child))
        return *Own;
    const QString N = Child->ClassName();
    if (N == u"TQuarvelAdvancedPanel")
        return Child->Height();
    const TLayoutClassFacts Facts = LayoutClassFactsOf(Child);
    if (Facts.AdvancedButton)
        return FDefaultControlHeight;
    if (Facts.AdvancedHTMLLabelItself) {
        try {
            return HTMLLabelTextHeight(Child);
        } catch (const std::exception&) {
            return FDefaultControlHeight;
        }
    }
    if (N == u"TQuarvelAdvancedImage")
        return Child->Height();
    TQuarvelCSS* CSS = FindControlCSS(Child);
    if (N == u"TQuarvelProgressCircle") {
        const QString S = CSS ? CSS->CSSClasses() : QString();
        for (const char* A : { "align-top", "align-middle", "align-bottom", "align-baseline" })
            if (S.contains(QLatin1String(A)))
                return Child->Height();
        return 120;
    }
    if (!CSS)
        return FDefaultControlHeight;
    const QString S = CSS->CSSClasses();
    const qsizetype At = S.indexOf(u"h-");
    if (At < 0)
        return FDefaultControlHeight;
    qsizetype End = At + 2;
    while (End < S.size()) {
        const QChar Ch = S.at(End);
        if (Ch == u'.' || Ch.isDigit() || Ch == u'p' || Ch == u'x')
            ++End;
        else
            break;
    }
    QString Run = S.mid(At + 2, End - At - 2);
    if (const qsizetype Px = Run.indexOf(u"px"); Px >= 0)
        Run.truncate(Px);
    double V = 0;
    if (fw::TryStrToFloat(Run, V, fw::FormatSettings()) && V > 0)
        return float(V);
    return FDefaultControlHeight;
}

bool TQuarvelLayout::TakesOverButtons() const
{
    return FForceDefaultHeight || FDefaultControlHeight != 32;
}

void TQuarvelLayout::TakeOverButton(fw::TControl* Control)
{
    // The button holds its intrinsic height until told otherwise; the grid then owns it.
    if (LayoutClassFactsOf(Control).AdvancedButton)
        StopButtonMaintainingIntrinsicHeight(Control);
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    const fw::TLiveGuard<fw::TControl> Alive(Control);
    Control->SetHeight(GetControlDefaultHeight(Control));
    if (!Guard || !Alive)
        return; // a resize handler freed it or the grid
    if (!FLayoutControlledButtons.contains(Control)) {
        FLayoutControlledButtons.append(Control);
        WatchControl(Control);
    }
}

void TQuarvelLayout::PrepareAddedControl(fw::TControl* Control)
{
    if (LayoutClassFactsOf(Control).AdvancedButton && TakesOverButtons())
        TakeOverButton(Control);
    if (FShowLayoutIndicators && IsDesignTime() && FInitialLoadComplete && !ComponentState().testFlag(fw::csDestroying))
        UpdateLayoutIndicators();
    if (ComponentState().testFlag(fw::csDesigning) && FInitialLoadComplete) {
        const fw::TLiveGuard<TQuarvelLayout> Guard(this);
        PerformGridLayout();
        if (Guard)
            SetSequentialTabOrder();
    }
}

void TQuarvelLayout::ApplyDefaultHeightToAllControls()
{
    const bool WasUpdating = FUpdating;
    // A child's new height runs its resize handlers, which may free the child or the grid.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    {
        const fw::TFlagScope Updating(FUpdating, true, this);
        const QList<fw::TControl*> List = ValidControls();
        for (qsizetype I = 0; I < List.size() && Guard; ++I) {
            fw::TControl* C = List[I];
            const fw::TLiveGuard<fw::TControl> Alive(C);
            if (LayoutClassFactsOf(C).AdvancedButton && TakesOverButtons())
                TakeOverButton(C);
            if (!Guard || !Alive)
                continue;
            const float H = GetControlDefaultHeight(C);
            if (H > 0)
                C->SetHeight(H);
        }
    }
    if (Guard && !WasUpdating)
        PerformGridLayout();
}

void TQuarvelLayout::EnsureLayoutControlledButtons()
{
    // A button's resize handlers may free the grid, or take buttons off the list.
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    for (qsizetype I = FLayoutControlledButtons.size() - 1; I >= 0 && Guard; --I) {
        if (I >= FLayoutControlledButtons.size())
            continue;
        fw::TControl* C = FLayoutControlledButtons[I];
        try {
            if (!LayoutClassFactsOf(C).AdvancedButton || C->Parent() != this) {
                FLayoutControlledButtons.removeAt(I);
                continue;
            }
            if (ButtonMaintainsIntrinsicHeight(C)) {
                StopButtonMaintainingIntrinsicHeight(C);
                C->SetHeight(GetControlDefaultHeight(C));
            }
        } catch (const std::exception&) {
            if (Guard && I < FLayoutControlledButtons.size())
                FLayoutControlledButtons.removeAt(I);
        }
    }
}

void TQuarvelLayout::ReleaseRemovedControl(fw::TControl* Control)
{
    if (LayoutClassFactsOf(Control).AdvancedButton)
        fw::RemoveFromEnds(FLayoutControlledButtons, Control);
    FChildRecords->ClearHeightRequest(Control);
    if (FHighlightedControl == Control)
        ClearHighlight();
    if (ComponentState().testFlag(fw::csDesigning) && FInitialLoadComplete
        && !ComponentState().testFlag(fw::csDestroying) && !Control->ComponentState().testFlag(fw::csDestroying)
        && ControlsCount() > 0) {
        try {
            const fw::TLiveGuard<TQuarvelLayout> Guard(this);
            PerformGridLayout();
            if (Guard)
                SetSequentialTabOrder();
        } catch (const std::exception&) {
        }
    }
}

// ---------------------------------------------------------------- snapping

void TQuarvelLayout::SnapToGrid(fw::TControl* Child)
{
    if (!FAutoSnapToGrid || !Child || FGridColumns < 1)
        return;
    const int32_t Span = GuessDefaultLargeColumns(Child);
    int32_t Column = 0;
    int32_t Row = 0;
    NextGridCell(Span, Column, Row);
    FNextGridColumn = Column;
    FNextGridRow = Row;
    float RowHeight = GetControlDefaultHeight(Child);
    if (!(RowHeight > 0))
        RowHeight = 40;
    const double W = Width();
    Child->SetBounds(float(W * Column / FGridColumns), float(double(Row) * (double(RowHeight) + FRowSpacing)),
        float(W * Span / FGridColumns - GetEffectiveGutterWidth()), Child->Height());
    if (Child->Visible()) {
        Child->SetOpacity(1);
        if (!ComponentState().testFlag(fw::csDesigning))
            Child->BringToFront();
    }
    FNextGridColumn += Span;
    if (FNextGridColumn >= FGridColumns) {
        FNextGridColumn = 0;
        ++FNextGridRow;
    }
}

void TQuarvelLayout::NextGridCell(int32_t Span, int32_t& Column, int32_t& Row) const
{
    if (Span > FGridColumns - FNextGridColumn) {
        Column = 0;
        Row = FNextGridRow + 1;
    } else {
        Column = FNextGridColumn;
        Row = FNextGridRow;
    }
}

} // namespace Quarvel
