// TQuarvelTileList: breakpoint settings, the layout pass with its animated placement, and theming.

#include "navigation/Quarvel.TileList.h"

#include "core/Quarvel.Breakpoints.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Groups.Navigation.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Animations.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Lays out the visible children in rows and keeps them in place as settings, children, theme or
// width change. A changed breakpoint setting reports to its TQuarvelTileBreakpoints, which reports
// to the tile list; this and most other triggers end in RequestLayout, which runs LayoutPass. The
// pass picks the settings for the current width, keeps the controls that IsTile accepts, works out
// the cells and hands each to PlaceTile. Because a pass changes the list's own height, FResizing
// and FResizePending keep it from starting itself again. Hidden or dying controls and the reorder
// frame take up no cell.
bool IsTile(const fw::TControl* C)
{
    if (!C->Visible() || C->ComponentState().testFlag(fw::csDestroying))
        return false;
    return !(dynamic_cast<const fw::TRectangle*>(C) && C->Name() == TQuarvelTileReorderDialog::HighlightName);
}

} // namespace

// ---------------------------------------------------------------- TQuarvelTileBreakpointSettings

TQuarvelTileBreakpointSettings::TQuarvelTileBreakpointSettings(
    TQuarvelTileList* AOwner, int32_t AColumns, float AMinimumControlHeight)
    : FOwner(AOwner)
    , FColumns(AColumns)
    , FMinimumControlHeight(AMinimumControlHeight)
{
}

void TQuarvelTileBreakpointSettings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelTileBreakpointSettings::SetColumns(int32_t Value)
{
    // Checked before anything is stored, so a refused value leaves the old one in force and starts
    // no layout.
    if (Value <= 0)
        throw fw::EArgumentException(QStringLiteral("Columns must be greater than zero"));
    if (FColumns == Value)
        return;
    FColumns = Value;
    Changed();
}

void TQuarvelTileBreakpointSettings::SetFitToContainer(bool Value)
{
    if (FFitToContainer == Value)
        return;
    FFitToContainer = Value;
    Changed();
}

void TQuarvelTileBreakpointSettings::SetMinimumControlHeight(float Value)
{
    if (Value <= 0)
        throw fw::EArgumentException(QStringLiteral("MinimumControlHeight must be greater than zero"));
    if (FMinimumControlHeight == Value)
        return;
    FMinimumControlHeight = Value;
    Changed();
}

// Writes the fields directly to raise one change instead of up to three, and raises it even when
// the values are equal. FOwner and FOnChange are not copied, so the target still reports to its
// own tile list. Any other source, null included, goes to the base class.
void TQuarvelTileBreakpointSettings::Assign(fw::TPersistent* Source)
{
    if (auto* S = dynamic_cast<TQuarvelTileBreakpointSettings*>(Source)) {
        FColumns = S->FColumns;
        FFitToContainer = S->FFitToContainer;
        FMinimumControlHeight = S->FMinimumControlHeight;
        Changed();
        return;
    }
    fw::TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- TQuarvelTileBreakpoints

TQuarvelTileBreakpoints::TQuarvelTileBreakpoints(TQuarvelTileList* AOwner)
    : FOwner(AOwner)
    , FXS(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 1, 120))
    , FSM(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 2, 110))
    , FMD(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 3, 100))
    , FLG(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 4, 100))
    , FXL(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 5, 100))
    , FXXL(std::make_unique<TQuarvelTileBreakpointSettings>(AOwner, 6, 100))
{
    // All six report to one handler, so a change at a breakpoint that is not active also asks for
    // a layout.
    const fw::TNotifyEvent Handler(this, &TQuarvelTileBreakpoints::SettingsChanged);
    for (TQuarvelTileBreakpointSettings* S : { FXS.get(), FSM.get(), FMD.get(), FLG.get(), FXL.get(), FXXL.get() })
        S->SetOnChange(Handler);
}

TQuarvelTileBreakpoints::~TQuarvelTileBreakpoints() = default;

void TQuarvelTileBreakpoints::SettingsChanged(fw::TObject*)
{
    if (FOnChange)
        FOnChange(this);
}

// Each of the six assignments raises its own change, so one call can run the layout six times.
void TQuarvelTileBreakpoints::Assign(fw::TPersistent* Source)
{
    if (auto* S = dynamic_cast<TQuarvelTileBreakpoints*>(Source)) {
        FXS->Assign(S->FXS.get());
        FSM->Assign(S->FSM.get());
        FMD->Assign(S->FMD.get());
        FLG->Assign(S->FLG.get());
        FXL->Assign(S->FXL.get());
        FXXL->Assign(S->FXXL.get());
        return;
    }
    fw::TPersistent::Assign(Source);
}

TQuarvelTileBreakpointSettings* TQuarvelTileBreakpoints::GetActiveBreakpoint(float Width) const
{
    // The order must match the index from BreakpointIndexOfWidth, from xs at 0 to xxl at 5. The
    // caller gets a pointer that this object still owns.
    TQuarvelTileBreakpointSettings* const BySizeClass[BreakpointCount]
        = { FXS.get(), FSM.get(), FMD.get(), FLG.get(), FXL.get(), FXXL.get() };
    return BySizeClass[BreakpointIndexOfWidth(Width)];
}

// ---------------------------------------------------------------- TQuarvelTileList

TQuarvelTileList::TQuarvelTileList(fw::TComponent* AOwner)
    : fw::TLayout(AOwner)
    , TQuarvelCSSClient(this)
    , FBreakpoints(std::make_unique<TQuarvelTileBreakpoints>(this))
{
    // The breakpoints exist before the size is set, since a change of size can lead to LayoutPass,
    // which reads them.
    FBreakpoints->SetOnChange(fw::TNotifyEvent(this, &TQuarvelTileList::BreakpointsChanged));
    SetSize(GetDefaultSize());
}

TQuarvelTileList::~TQuarvelTileList()
{
    if (FStyleController) {
        // The controller is not owned and may outlive the list, so it must not keep a handler that
        // points here. A newly built handler with the same object and method identifies the
        // subscription.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelTileList::StyleControllerChanged));
        FStyleController = nullptr;
    }
    FBreakpoints->SetOnChange(fw::TNotifyEvent());
}

void TQuarvelTileList::SetItemSpacing(float Value)
{
    if (Value < 0)
        throw fw::EArgumentException(QStringLiteral("ItemSpacing must be non-negative"));
    if (FItemSpacing == Value)
        return;
    FItemSpacing = Value;
    RequestLayout();
}

void TQuarvelTileList::SetFillLastLine(bool Value)
{
    if (FFillLastLine == Value)
        return;
    FFillLastLine = Value;
    RequestLayout();
}

// Uses the same index function as GetActiveBreakpoint, so the name and the settings in force
// agree.
QString TQuarvelTileList::CurrentBreakpoint() const
{
    return BreakpointName(BreakpointIndexOfWidth(Width()));
}

// The old controller is dropped before the new one is taken, so just one can call back. Setting
// null keeps the values last applied; nothing is reset.
void TQuarvelTileList::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    const fw::TNotifyEvent Handler(this, &TQuarvelTileList::StyleControllerChanged);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    FStyleController = Value;
    if (!FStyleController)
        return;
    FStyleController->Subscribe(Handler);
    ApplyControllerStyles();
}

void TQuarvelTileList::StyleControllerChanged(fw::TObject*)
{
    if (!ComponentState().testFlag(fw::csDestroying))
        ApplyControllerStyles();
}

// A negative spacing or sbNotSet means the theme has no say, and the list's present value stays.
// Values that are set go through the setters, which overwrite the property and ask for a layout
// only if it changed.
void TQuarvelTileList::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelTileListStyles* S = FStyleController->TileListStyles();
    if (S->ItemSpacing() >= 0)
        SetItemSpacing(S->ItemSpacing());
    if (S->FillLastLine() != TQuarvelStyleBoolean::sbNotSet)
        SetFillLastLine(S->FillLastLine() == TQuarvelStyleBoolean::sbTrue);
    if (S->AnimateTiles() != TQuarvelStyleBoolean::sbNotSet)
        FAnimateTiles = S->AnimateTiles() == TQuarvelStyleBoolean::sbTrue;
}

void TQuarvelTileList::BreakpointsChanged(fw::TObject*)
{
    RequestLayout();
}

void TQuarvelTileList::Loaded()
{
    // The base call must come first: it ends the loading state, during which RequestLayout refuses
    // to run. The request after it makes up for those skipped while the properties and children
    // were read.
    fw::TLayout::Loaded();
    RequestLayout();
}

void TQuarvelTileList::DoAddObject(fw::TFmxObject* AObject)
{
    // The base class adds the child first, so that the pass already finds it in Controls().
    // Children that are not controls take no cell and need no pass.
    fw::TLayout::DoAddObject(AObject);
    if (dynamic_cast<fw::TControl*>(AObject))
        RequestLayout();
}

void TQuarvelTileList::DoRemoveObject(fw::TFmxObject* AObject)
{
    fw::TLayout::DoRemoveObject(AObject);
    if (dynamic_cast<fw::TControl*>(AObject))
        RequestLayout();
}

void TQuarvelTileList::Resize()
{
    const fw::TLiveGuard<TQuarvelTileList> Alive(this);
    fw::TLayout::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    const QString Breakpoint = CurrentBreakpoint();
    // FLastWidth is the width last acted on, not the last one seen, so small steps add up: from
    // 400, a change to 400.6 is skipped but the next to 401.2 counts. The height set by LayoutPass
    // itself also stops here.
    if (Breakpoint == FLastBreakpoint && std::abs(Width() - FLastWidth) <= 1)
        return; // a change of height alone, or a sub-pixel one, keeps the tiles where they are
    FLastBreakpoint = Breakpoint;
    FLastWidth = Width();
    RequestLayout();
}

bool TQuarvelTileList::IsBusy() const
{
    return ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying);
}

// A request made while another is running is dropped, not queued. This covers the OnLayoutChanged
// handler too: a property it sets there is stored but starts no second pass.
void TQuarvelTileList::RequestLayout()
{
    if (IsBusy() || FResizePending)
        return;
    FResizePending = true;
    LayoutPass();
    FResizePending = false;
}

// Goes past FResizePending, so it also works from an OnLayoutChanged handler. Such a handler needs
// its own stop condition, since the new pass raises the event again.
void TQuarvelTileList::RefreshLayout()
{
    LayoutPass();
}

// When Animated, the values are reached over 0.2 seconds, so the tile's bounds are not yet final
// on return.
void TQuarvelTileList::PlaceTile(fw::TControl* Tile, const fw::TRectF& R, bool Animated)
{
    if (!Animated) {
        // A slide still running would go on writing its own values over the bounds set below.
        fw::TAnimator::StopPropertyAnimation(Tile, QStringLiteral("Position.X"));
        fw::TAnimator::StopPropertyAnimation(Tile, QStringLiteral("Position.Y"));
        fw::TAnimator::StopPropertyAnimation(Tile, QStringLiteral("Width"));
        fw::TAnimator::StopPropertyAnimation(Tile, QStringLiteral("Height"));
        Tile->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        return;
    }
    // Each animation first stops the tile's running one of the same property where it stands, so
    // a resize drag moves tiles on from where they are instead of stacking animations.
    fw::TAnimator::AnimateFloat(Tile, QStringLiteral("Position.X"), R.Left, 0.2f);
    fw::TAnimator::AnimateFloat(Tile, QStringLiteral("Position.Y"), R.Top, 0.2f);
    fw::TAnimator::AnimateFloat(Tile, QStringLiteral("Width"), R.Width(), 0.2f);
    fw::TAnimator::AnimateFloat(Tile, QStringLiteral("Height"), R.Height(), 0.2f);
}

// Does nothing while loading, being destroyed or already inside a pass. Tiles fill the rows in the
// order of Controls(), which is why moving a child changes its place.
void TQuarvelTileList::LayoutPass()
{
    if (FResizing || IsBusy())
        return;
    TQuarvelTileBreakpointSettings* S = FBreakpoints->GetActiveBreakpoint(Width());
    QList<fw::TControl*> Tiles;
    for (fw::TControl* C : Controls())
        if (IsTile(C))
            Tiles.append(C);
    // Without tiles the height stays as it is and OnLayoutChanged is not raised.
    if (Tiles.isEmpty())
        return;
    // Set before any SetHeight below, so that a layout asked for by the resize returns at once.
    FResizing = true;
    BeginUpdate();
    const int32_t Count = int32_t(Tiles.size());
    const int32_t Cols = std::max(S->Columns(), 1);
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int32_t Rows = (Count + Cols - 1) / Cols;
    const fw::TBounds* Pad = Padding();
    const float InnerW = Width() - Pad->Left() - Pad->Right();
    float InnerH = Height() - Pad->Top() - Pad->Bottom();
    fw::TControl* ParentCtl = ParentControl();
    const bool Fit = S->FitToContainer() && ParentCtl;
    if (Fit) {
        // A tile list below the parent's bottom gets no height, never a negative one.
        SetHeight(std::max(0.0f, ParentCtl->Height() - Position()->Y()));
        // Read again because the height has just changed; the shared tile height below depends on
        // it.
        InnerH = Height() - Pad->Top() - Pad->Bottom();
    }
    // Only the gaps between columns are taken off: 400 wide without padding, 3 columns and spacing
    // 8 give (400 - 16) / 3 = 128.
    const float TileW = (InnerW - FItemSpacing * float(Cols - 1)) / float(Cols);
    const float MinH = S->MinimumControlHeight();
    // The height needed at the least tile height: 3 rows of 100 with spacing 8 and no padding need
    // 316.
    const float Total = float(Rows) * MinH + float(Rows - 1) * FItemSpacing + Pad->Top() + Pad->Bottom();
    float TileH = MinH;
    if (Fit) {
        // With 3 rows and spacing 8, an inner height of 600 gives about 194.7 per tile, which is
        // used. An inner height of 250 gives 78, below a minimum of 100, so tiles stay at 100 and
        // the list grows to 316, past the parent's bottom.
        const float Shared = (InnerH - FItemSpacing * float(Rows - 1)) / float(Rows);
        if (Shared >= MinH)
            TileH = Shared;
        else
            SetHeight(Total);
    } else if (std::abs(Height() - Total) > 1) {
        // Differences of up to one unit are left alone, so rounding does not cause another resize.
        SetHeight(Total);
    }
    // A remainder of 0 means a full last row: 6 tiles in 3 columns leave 3 in it, 7 leave 1.
    const int32_t InLast = Count % Cols == 0 ? Cols : Count % Cols;
    const int32_t BeforeLast = Count - InLast;
    const bool Widen = FFillLastLine && InLast > 0 && InLast < Cols;
    const bool Animated = FAnimateTiles && !ComponentState().testFlag(fw::csDesigning);
    for (int32_t I = 0; I < Count; ++I) {
        const bool LastRow = I >= BeforeLast;
        // Widened tiles share the row with fewer gaps: 2 left over in a width of 400 with spacing
        // 8 get (400 - 8) / 2 = 196 each.
        const float W = LastRow && Widen ? (InnerW - FItemSpacing * float(InLast - 1)) / float(InLast) : TileW;
        const int32_t Row = I / Cols;
        const int32_t Col = LastRow && Widen ? I - BeforeLast : I % Cols;
        const float X = Pad->Left() + float(Col) * (W + FItemSpacing);
        const float Y = Pad->Top() + float(Row) * (TileH + FItemSpacing);
        PlaceTile(Tiles[I], fw::TRectF(X, Y, X + W, Y + TileH), Animated);
    }
    EndUpdate();
    // Cleared before the event, so that a handler calling RefreshLayout is not turned away.
    FResizing = false;
    if (FOnLayoutChanged)
        FOnLayoutChanged(this);
}

void RegisterTileListClasses()
{
    // A local static is initialised once, so later calls register nothing again.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelTileList>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.TileList.cpp"
