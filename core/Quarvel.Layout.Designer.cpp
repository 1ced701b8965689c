// Design-time reordering, the design-time menu and the breakpoint preview. A designer moves a
// child freely; the grid notices on a short timer that the child left the place the last pass gave
// it, turns the drop point into a new order and lays out again, so the child snaps into place.
// Nothing here acts at run time.

#include "core/Quarvel.Breakpoints.h"
#include "core/Quarvel.Layout.Private.h"

#include "framework/Controls.h"
#include "framework/Designer.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/Platform.h"
#include "framework/Timer.h"

#include <QLineF>

#include <cmath>

namespace Quarvel {

namespace {

/// A child counts as moved only beyond this straight-line distance from its recorded place.
constexpr double MoveTolerance = 0.5;
/// A target at least this share of the padded grid width is a full-width row: drops above or
/// below it decide, not left or right.
constexpr float FullRowShare = 0.9f;

bool IsDestroying(const fw::TComponent* C)
{
    return C->ComponentState().testFlag(fw::csDestroying);
}

bool MovedFrom(const fw::TControl* C, const fw::TPointF& Recorded)
{
    const fw::TPointF P = C->Position()->Point();
    return QLineF(Recorded.X, Recorded.Y, P.X, P.Y).length() > MoveTolerance;
}

fw::TPointF CentreOf(const fw::TRectF& R)
{
    return { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
}

/// The preview width of a breakpoint name, 0 for a name that is none.
int32_t PreviewWidth(const QString& Breakpoint)
{
    const int32_t Index = BreakpointIndexOfName(Breakpoint);
    if (Index < 0)
        return 0;
    // xs has no smallest width worth previewing; a phone's 400 stands for it.
    return Index == 0 ? 400 : int32_t(BreakpointMinWidths[Index]);
}

} // namespace

void TQuarvelLayout::RecordPlacedPositions()
{
    FChildRecords->ClearAllPlacedPos();
    for (fw::TControl* C : ValidControls())
        if (!IsDestroying(C)) {
            WatchControl(C);
            FChildRecords->SetPlacedPos(C, C->Position()->Point());
        }
    if (!FDropTimer) {
        FDropTimer = new fw::TTimer(nullptr);
        FDropTimer->SetInterval(250);
        FDropTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelLayout::DropTimerTick));
    }
    // Never disabled again: each tick decides whether there is work.
    FDropTimer->SetEnabled(true);
}

void TQuarvelLayout::DropTimerTick(fw::TObject*)
{
    if (ComponentState() & (fw::TComponentState(fw::csDestroying) | fw::csLoading) || !FChildRecords->HasPlacedPos())
        return;
    if (Owner() && Owner()->ComponentState().testFlag(fw::csLoading))
        return;
    if (FPerformingGridLayout || FUpdating || FRefreshingLayout)
        return;
    fw::IInputStateService& Input = fw::InputStateService();
    if (Input.IsLeftButtonDown() || Input.IsRightButtonDown() || IsDesignerActivelyResizing())
        return;
    if (FLayoutIndicesCorrupted) {
        FLayoutIndicesCorrupted = false; // Drops wait one tick while the order repairs itself.
        return;
    }
    if (fw::TControl* Out = FDragOut) {
        FDragOut = nullptr;
        Out->RemoveFreeNotification(this);
        HandleDesignerDragOut(Out);
        return;
    }
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    if (ApplyDesignerDrop() && Guard) {
        InvalidateControlsCache();
        PerformGridLayout();
        if (Guard)
            Repaint();
    }
}

bool TQuarvelLayout::HasPlacedPositions() const
{
    return FChildRecords->HasPlacedPos();
}

bool TQuarvelLayout::ApplyDesignerDrop()
{
    if (FApplyingDrop || !FChildRecords->HasPlacedPos())
        return false;
    fw::TControl* Moved = nullptr;
    for (fw::TControl* C : Controls()) {
        const std::optional<fw::TPointF> Placed = FChildRecords->PlacedPos(C);
        if (Placed && !IsDestroying(C) && MovedFrom(C, *Placed)) {
            Moved = C;
            break;
        }
    }
    if (!Moved)
        return false;

    // Whatever fails below, the moved child's record is renewed so the drop is not retried for ever.
    QPointer<fw::TControl> MovedGuard(Moved);
    auto RenewRecord = [this, &MovedGuard] {
        fw::TControl* C = MovedGuard;
        if (!C)
            return;
        const std::optional<fw::TPointF> Placed = FChildRecords->PlacedPos(C);
        if (Placed && Controls().contains(C) && MovedFrom(C, *Placed))
            FChildRecords->SetPlacedPos(C, C->Position()->Point());
    };
    {
        fw::TFlagScope Applying(FApplyingDrop);
        try {
            InvalidateControlsCache();
            const fw::TPointF Centre = CentreOf(Moved->BoundsRect());
            const QList<fw::TControl*> Participants = ValidControls();
            fw::TControl* Target = nullptr;
            fw::TControl* Last = nullptr;
            float Bottom = 0;
            bool AnyOther = false;
            for (fw::TControl* C : Participants) {
                if (C == Moved || IsDestroying(C))
                    continue;
                const fw::TRectF R = C->BoundsRect();
                Bottom = AnyOther ? std::max(Bottom, R.Bottom) : R.Bottom;
                AnyOther = true;
                Last = C;
                if (R.Contains(Centre))
                    Target = C;
            }
            bool Changed = false;
            if (Target) {
                const fw::TPointF Local(Centre.X - Target->Position()->X(), Centre.Y - Target->Position()->Y());
                Changed = MoveControlNextTo(Moved, Target, DropIsAfter(Target, Local));
            } else if (AnyOther && Centre.Y > Bottom && Participants.size() > 1) {
                Changed = MoveControlNextTo(Moved, Last, true);
            }
            InvalidateControlsCache();
            if (Changed)
                DesignerOrderChanged();
        } catch (const std::exception&) {
        }
    }
    RenewRecord();
    return true;
}

bool TQuarvelLayout::DropIsAfter(fw::TControl* ATarget, const fw::TPointF& APoint) const
{
    const float PaddedWidth = Width() - Padding()->Left() - Padding()->Right();
    if (ATarget->Width() >= FullRowShare * PaddedWidth)
        return APoint.Y > ATarget->Height() / 2;
    return APoint.X > ATarget->Width() / 2;
}

void TQuarvelLayout::DesignerOrderChanged()
{
    if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root()))
        if (fw::IDesigner* Designer = fw::FindDesigner(Form))
            Designer->Modified();
    UpdateLayoutIndicators();
}

void TQuarvelLayout::NoteDesignerDragOut(fw::TControl* AControl)
{
    if (!AControl || !GetControlData(AControl) || GetControlData(AControl)->LayoutIndex < 0)
        return;
    fw::IInputStateService& Input = fw::InputStateService();
    if (Input.IsAltDown())
        return; // Holding Alt lets the designer really move a child out of the grid.
    try {
        auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root());
        if (!Form)
            return;
        const fw::TPointF Local = AbsoluteToLocal(Form->ScreenToClient(Input.GetMousePos()));
        if (!LocalRect().Contains(Local))
            return;
    } catch (const std::exception&) {
        return; // A pointer that cannot be placed counts as outside.
    }
    FChildRecords->ClearAllDragOutOrders();
    for (fw::TControl* C : Controls())
        if (const TQuarvelControlData* Data = GetControlData(C)) {
            WatchControl(C);
            FChildRecords->SetDragOutOrder(C, Data->LayoutIndex);
        }
    if (FDragOut && FDragOut != AControl)
        FDragOut->RemoveFreeNotification(this);
    FDragOut = AControl;
    AControl->FreeNotification(this);
}

void TQuarvelLayout::HandleDesignerDragOut(fw::TControl* AControl)
{
    if (!AControl)
        return;
    fw::TControl* Container = nullptr;
    if (AControl->Parent() != this) {
        fw::TFmxObject* P = AControl->Parent();
        while (P && P->Parent() != this)
            P = P->Parent();
        Container = qobject_cast<fw::TControl*>(P);
    }
    if (!Container && AControl->Parent() != this) {
        FChildRecords->ClearAllDragOutOrders(); // It went elsewhere on purpose.
        return;
    }
    bool After = false;
    if (Container) {
        const fw::TRectF R = AControl->AbsoluteRect();
        After = DropIsAfter(Container, Container->AbsoluteToLocal(CentreOf(R)));
    }
    {
        fw::TFlagScope Updating(FUpdating);
        if (AControl->Parent() != this)
            AControl->SetParent(this);
        const QList<fw::TControl*> Kids = Controls();
        for (fw::TControl* C : Kids)
            if (const std::optional<int32_t> Order = FChildRecords->DragOutOrder(C))
                if (TQuarvelControlData* Data = EnsureControlData(C))
                    Data->LayoutIndex = *Order;
        FChildRecords->ClearAllDragOutOrders();
    }
    if (Container && Container->Parent() == this)
        MoveControlNextTo(AControl, Container, After);
    FLayoutIndicesCorrupted = false;
    DesignerOrderChanged();
    InvalidateControlsCache();
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    PerformGridLayout();
    if (Guard)
        Repaint();
}

void TQuarvelLayout::CreateDesignContextMenu()
{
    if (!ComponentState().testFlag(fw::csDesigning) || FContextMenu)
        return;
    FContextMenu = new fw::TPopupMenu(this);
    FContextMenu->SetStored(false);
    auto* Item = new fw::TMenuItem(FContextMenu);
    Item->SetText(QStringLiteral("Controls Layout"));
    Item->SetOnClick(fw::TNotifyEvent(this, &TQuarvelLayout::ContextMenuLayoutClick));
    FContextMenu->AddObject(Item);
}

void TQuarvelLayout::ContextMenuLayoutClick(fw::TObject*)
{
    fw::ShowMessage(QStringLiteral("Controls Layout Editor is only available at design time."));
}

fw::TCommonCustomForm* TQuarvelLayout::FindHostForm() const
{
    for (fw::TFmxObject* P = Parent(); P; P = P->Parent())
        if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(P))
            return Form;
    return nullptr;
}

void TQuarvelLayout::RememberFormWidthBeforePreview()
{
    if (FOriginalFormWidth != 0 || !ComponentState().testFlag(fw::csDesigning))
        return;
    if (fw::TCommonCustomForm* Form = FindHostForm())
        FOriginalFormWidth = Form->ClientWidth();
}

void TQuarvelLayout::ApplyDesignModeBreakpointWidth(const QString& Breakpoint)
{
    if (!ComponentState().testFlag(fw::csDesigning))
        return;
    fw::TCommonCustomForm* Form = FindHostForm();
    if (!Form)
        return;
    if (!Breakpoint.isEmpty())
        RememberFormWidthBeforePreview();
    if (!Breakpoint.isEmpty()) {
        if (const int32_t W = PreviewWidth(Breakpoint))
            Form->SetWidth(W);
    } else if (FOriginalFormWidth > 0) {
        // The first width stays remembered, so every later preview returns to it.
        Form->SetWidth(int32_t(std::lround(FOriginalFormWidth)));
    }
    RefreshLayout();
}

} // namespace Quarvel
