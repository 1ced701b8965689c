// The toast manager: adopting toasts, the stack, the queue, replacing the oldest, and freeing
// the toasts that have finished.

#include "dialogs/Quarvel.Toast.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Forms.h"
#include "framework/Timer.h"

namespace Quarvel {

namespace {

// Finished toasts are freed from a timer rather than on the spot, so that code still holding the
// pointer, such as whoever called ToastFinished, has returned before the object goes away.
constexpr uint32_t KFreeDelayMs = 50;

} // namespace

TQuarvelToastManager::TQuarvelToastManager(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FFreeTimer(std::make_unique<fw::TTimer>(nullptr))
{
    HearRemovalsOnly();
    FFreeTimer->SetEnabled(false);
    FFreeTimer->SetInterval(KFreeDelayMs);
    FFreeTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelToastManager::FreeFinishedToasts));
}

TQuarvelToastManager::~TQuarvelToastManager()
{
    // Marks the manager as going down before anything else, so that IsDestroying() stops
    // restacking, queue handling and OnChange while the lists and the owned toasts are taken
    // apart.
    Destroying();
    if (FStyleController)
        FStyleController->RemoveFreeNotification(this);
    if (FContainer)
        FContainer->RemoveFreeNotification(this);
    FFreeTimer->SetOnTimer(fw::TNotifyEvent());
    // The toasts it owns are freed by the inherited destruction; the lists only point at them.
    FVisible.clear();
    FQueue.clear();
    FClosing.clear();
    FDone.clear();
}

bool TQuarvelToastManager::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// Compares addresses only and never dereferences AToast. The const_cast is there because the lists
// hold non-const pointers.
bool TQuarvelToastManager::IsListed(const TQuarvelToast* AToast) const
{
    auto* Toast = const_cast<TQuarvelToast*>(AToast);
    return FVisible.contains(Toast) || FQueue.contains(Toast) || FClosing.contains(Toast) || FDone.contains(Toast);
}

// ---------------------------------------------------------------- settings

void TQuarvelToastManager::SetContainer(fw::TFmxObject* Value)
{
    if (FContainer == Value)
        return;
    if (FContainer)
        FContainer->RemoveFreeNotification(this);
    FContainer = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TQuarvelToastManager::SetToastPosition(TToastPosition Value)
{
    if (FToastPosition == Value)
        return;
    FToastPosition = Value;
    // Toasts already in FClosing are left out, so they finish fading where they are.
    for (TQuarvelToast* Toast : FVisible)
        Toast->SetToastPosition(Value);
    for (TQuarvelToast* Toast : FQueue)
        Toast->SetToastPosition(Value);
    RestackToasts(false);
}

void TQuarvelToastManager::SetMaxVisible(int32_t Value)
{
    // Negative values become 0, which means no limit.
    Value = std::max(Value, 0);
    if (FMaxVisible == Value)
        return;
    FMaxVisible = Value;
    // Raising the limit pulls toasts from the queue at once: going from 3 to 5 with three visible
    // and four queued shows two and leaves two waiting. Lowering it retires nothing; queued toasts
    // just wait until enough visible ones have gone.
    if (!ComponentState().testFlag(fw::csLoading))
        ShowQueuedToasts();
}

void TQuarvelToastManager::SetSpacing(float Value)
{
    Value = std::max(Value, 0.0f);
    if (FSpacing == Value)
        return;
    FSpacing = Value;
    RestackToasts(true);
}

void TQuarvelToastManager::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    if (FStyleController)
        FStyleController->RemoveFreeNotification(this);
    // Only stored here; Show() hands it to each new toast, so toasts made earlier keep the
    // controller they had.
    FStyleController = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TQuarvelToastManager::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (AComponent == FContainer)
        FContainer = nullptr;
    // A toast being destroyed is no longer a toast by now, so it is matched by address only.
    TQuarvelToast* Toast = nullptr;
    const auto Matches = [&](TQuarvelToast* Listed) {
        if (static_cast<fw::TComponent*>(Listed) != AComponent)
            return false;
        Toast = Listed;
        return true;
    };
    // Remembered because only the loss of a visible toast leaves a gap to close and a slot for the
    // queue.
    const bool WasVisible = FVisible.removeIf(Matches) > 0;
    FQueue.removeIf(Matches);
    FClosing.removeIf(Matches);
    FDone.removeIf(Matches);
    if (!Toast)
        return;
    // A toast handed to another owner goes its own way: it must not come back to be freed here.
    if (!AComponent->ComponentState().testFlag(fw::csDestroying) && Toast->FManager == this)
        Toast->FManager = nullptr;
    if (WasVisible && !IsDestroying()) {
        RestackToasts(true);
        ShowQueuedToasts();
    }
}

// ---------------------------------------------------------------- showing

TQuarvelToast* TQuarvelToastManager::Show(
    const QString& AMessage, TToastStyle AStyle, TToastIconType AIconType, const QString& ATitle)
{
    auto* Toast = new TQuarvelToast(this);
    Toast->SetMaxWidth(FMaxWidth);
    Toast->SetCompactMode(FCompactMode);
    Toast->SetShowCloseButton(FShowCloseButton);
    Toast->SetTranslucent(FTranslucent);
    Toast->SetRespectSafeArea(FRespectSafeArea);
    Toast->SetDelay(FDelay);
    Toast->SetAutoHide(FAutoHide);
    Toast->SetTitle(ATitle);
    Toast->SetShowHeader(!ATitle.isEmpty());
    Toast->SetTimeText(QString());
    Toast->SetToastStyle(AStyle);
    Toast->SetIconType(AIconType);
    Toast->SetMessage(AMessage);
    // Last, so that what a controller sets wins over the manager's defaults.
    Toast->SetStyleController(FStyleController);
    // The toast may end up queued instead of visible. Either way the manager owns it and frees it
    // after it finishes, so callers should not count on the returned pointer for longer.
    ShowToast(Toast);
    return Toast;
}

void TQuarvelToastManager::ShowToast(TQuarvelToast* AToast)
{
    if (!AToast || FVisible.contains(AToast) || FQueue.contains(AToast))
        return;
    // A toast on its way out, or about to be freed, is taken back and shown as a new one.
    FClosing.removeAll(AToast);
    // Without this the pending timer would free the toast while it is being shown again.
    FDone.removeAll(AToast);
    // Done before the limit is checked, so a queued toast already has its owner, parent and
    // position when its turn comes.
    AdoptToast(AToast);

    if (FMaxVisible > 0 && FVisible.size() >= FMaxVisible) {
        if (FOverflowMode == TToastOverflow::toQueue) {
            FQueue.append(AToast);
            DoChange();
            return;
        }
        // AddVisibleToast puts new toasts at the front when FNewestFirst is set, so the oldest is
        // then the last entry, otherwise the first.
        TQuarvelToast* Oldest = FNewestFirst ? FVisible.takeLast() : FVisible.takeFirst();
        RetireToast(Oldest);
    }
    AddVisibleToast(AToast);
    DoChange();
}

void TQuarvelToastManager::AdoptToast(TQuarvelToast* AToast)
{
    if (AToast->Owner() != this)
        InsertComponent(AToast);
    AToast->FManager = this;
    AToast->SetToastPosition(FToastPosition);
    AToast->SetSimulatedSafeAreaInsets(FSimulatedSafeAreaInsets);
    fw::TFmxObject* Host = GetToastHost();
    if (!Host)
        throw fw::EComponentError(
            QStringLiteral("TQuarvelToastManager: there is no form to show the toast on. Set Container."));
    if (AToast->Parent() != Host)
        AToast->SetParent(Host);
}

// Container wins, then an owner that can act as a parent, then the main form. The result is null
// when none of these exists, and AdoptToast turns that into an exception.
fw::TFmxObject* TQuarvelToastManager::GetToastHost() const
{
    if (FContainer)
        return FContainer;
    if (auto* Host = dynamic_cast<fw::TFmxObject*>(Owner()))
        return Host;
    return fw::Application ? fw::Application->MainForm() : nullptr;
}

void TQuarvelToastManager::AddVisibleToast(TQuarvelToast* AToast)
{
    if (FNewestFirst)
        FVisible.prepend(AToast);
    else
        FVisible.append(AToast);
    // Runs before Show() so that the new toast has its offset when it appears and the others make
    // room.
    RestackToasts(true);
    AToast->Show();
}

/// Takes a toast off the stack: a visible one fades out (its end finishes it), a hidden one is
/// finished at once.
void TQuarvelToastManager::RetireToast(TQuarvelToast* AToast)
{
    // The caller must already have taken the toast out of FVisible; listing it here keeps it known
    // to the manager during the fade.
    FClosing.append(AToast);
    if (AToast->Visible())
        AToast->Hide();
    else
        ToastFinished(AToast);
}

void TQuarvelToastManager::RestackToasts(bool Animate)
{
    if (IsDestroying())
        return;
    float Offset = 0;
    // Each toast starts where the previous one ends plus the gap: heights 60 and 80 with a spacing
    // of 10 give offsets 0, 70 and 160. Closing toasts take no space.
    for (TQuarvelToast* Toast : FVisible) {
        Toast->SetStackOffset(Offset);
        Toast->PositionToast(Animate);
        Offset += Toast->Height() + FSpacing;
    }
}

void TQuarvelToastManager::ShowQueuedToasts()
{
    // The condition is evaluated afresh on each pass because an OnChange handler may show or clear
    // toasts in between.
    while (!FQueue.isEmpty() && (FMaxVisible == 0 || FVisible.size() < FMaxVisible)) {
        AddVisibleToast(FQueue.takeFirst());
        DoChange();
    }
}

// ---------------------------------------------------------------- finishing

void TQuarvelToastManager::ToastFinished(TQuarvelToast* AToast)
{
    if (IsDestroying())
        return;
    FVisible.removeAll(AToast);
    FClosing.removeAll(AToast);
    FQueue.removeAll(AToast);
    AddDone(AToast);
    FFreeTimer->SetEnabled(true);
    RestackToasts(true);
    ShowQueuedToasts();
    DoChange();
}

void TQuarvelToastManager::AddDone(TQuarvelToast* AToast)
{
    // A toast listed twice would be freed twice.
    if (!FDone.contains(AToast))
        FDone.append(AToast);
}

void TQuarvelToastManager::FreeFinishedToasts(fw::TObject*)
{
    FFreeTimer->SetEnabled(false);
    // The list is emptied first because freeing a toast leads to Notification, which edits FDone
    // and would disturb a loop running over it.
    const QList<TQuarvelToast*> Doomed = std::exchange(FDone, {});
    for (TQuarvelToast* Toast : Doomed)
        Toast->Free();
}

void TQuarvelToastManager::ClearQueue()
{
    if (FQueue.isEmpty())
        return;
    // Queued toasts were not on the stack, so they skip the fade and go straight to the done list.
    for (TQuarvelToast* Toast : std::exchange(FQueue, {}))
        AddDone(Toast);
    FFreeTimer->SetEnabled(true);
    DoChange();
}

void TQuarvelToastManager::ClearAll()
{
    // The queue goes first; otherwise a visible toast that finishes at once would let
    // ToastFinished pull queued toasts onto the stack.
    for (TQuarvelToast* Toast : std::exchange(FQueue, {}))
        AddDone(Toast);
    for (TQuarvelToast* Toast : std::exchange(FVisible, {}))
        RetireToast(Toast);
    // Toasts still fading are not in FDone yet; ToastFinished starts the timer for them later.
    FFreeTimer->SetEnabled(!FDone.isEmpty());
    DoChange();
}

void TQuarvelToastManager::DoChange()
{
    if (FOnChange && !IsDestroying())
        FOnChange(this);
}

} // namespace Quarvel
