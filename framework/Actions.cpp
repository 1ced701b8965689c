/*
 * Lets a command be shared by several clients and keeps their state in step through link objects.
 * A property set on an action is first pushed through its links to the clients that still agree
 * with it, then stored, then announced to the links, the action's own handler and finally its
 * list. Execution runs the other way: a link names the component it works for, the action
 * refreshes itself, and the list may handle the call before the action's own handler does.
 * Actions, links and lists point at one another without ownership of the links, so each destructor
 * clears the pointers held by the other side.
 */
#include "framework/Actions.h"

#include "framework/Reflection.h"

#include <QPointer>

namespace fw {

// ---------------------------------------------------------------- TBasicAction

TBasicAction::TBasicAction(TComponent* AOwner)
    : TComponent(AOwner)
{
    HearRemovalsOnly();
}

TBasicAction::~TBasicAction()
{
    Destroying();
    // Links may outlive the action. Clearing FAction here stops a link's destructor from later
    // calling UnRegisterChanges on a destroyed action.
    while (!FClients.isEmpty()) {
        TBasicActionLink* Link = FClients.takeLast();
        Link->FAction = nullptr;
    }
    SetActionComponent(nullptr);
}

bool TBasicAction::Execute()
{
    // False tells the caller that no handler ran; it is not an error.
    if (!FOnExecute)
        return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!FOnUpdate)
        return false;
    FOnUpdate(this);
    return true;
}

void TBasicAction::SetActionComponent(TComponent* Value)
{
    if (FActionComponent == Value)
        return;
    fw::ReplaceFreeNotification(this, FActionComponent, Value);
}

// Sets both ends of the connection, but does not take the link away from a previous action.
// TBasicActionLink::SetAction does that first; otherwise the link would stay in two client lists.
// Null and already registered links are ignored.
void TBasicAction::RegisterChanges(TBasicActionLink* Value)
{
    if (!Value || FClients.contains(Value))
        return;
    FClients.append(Value);
    Value->FAction = this;
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value)
{
    // A link that is not registered here may belong to another action, so its FAction must stay as
    // it is.
    if (!FClients.removeOne(Value))
        return;
    Value->FAction = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value)
{
    if (FOnExecute == Value)
        return;
    FOnExecute = Value;
    Change();
}

void TBasicAction::SetOnUpdate(const TNotifyEvent& Value)
{
    if (FOnUpdate == Value)
        return;
    FOnUpdate = Value;
    Change();
}

void TBasicAction::Change()
{
    // A client's handler may free the action or drop its link: walk a copy and re-check both.
    QPointer<TBasicAction> Guard(this);
    const QList<TBasicActionLink*> Links = FClients;
    for (TBasicActionLink* Link : Links) {
        if (!Guard)
            return;
        if (FClients.contains(Link))
            Link->Change();
    }
    // Links hear of the change before the action's own handler. The guard is tested again because
    // the last link may have freed the action.
    if (Guard && FOnChange)
        FOnChange(this);
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActionComponent)
        FActionComponent = nullptr;
}

// ---------------------------------------------------------------- TBasicActionLink

TBasicActionLink::TBasicActionLink(TObject* AClient)
    : FClientObject(AClient)
{
}

TBasicActionLink::~TBasicActionLink()
{
    if (FAction)
        FAction->UnRegisterChanges(this);
}

void TBasicActionLink::AfterConstruction()
{
    // AssignClient waits until now because a virtual call made in the base constructor would not
    // reach a derived override. Until this has run, a control link has not taken up its client.
    TObject::AfterConstruction();
    AssignClient(FClientObject);
}

// FAction is not assigned here: UnRegisterChanges clears it and RegisterChanges sets it, which
// keeps the pointer and the action's client list in agreement. Null just detaches the link.
void TBasicActionLink::SetAction(TBasicAction* Value)
{
    if (FAction == Value)
        return;
    if (FAction)
        FAction->UnRegisterChanges(this);
    if (Value)
        Value->RegisterChanges(this);
}

// Publishes AComponent as the action's ActionComponent for the length of the call, so handlers can
// tell which component triggered it, and clears it again on return or on an exception. The handler
// may free the action, hence the QPointer; after the call only locals are touched, so nothing is
// read from the link either.
bool TBasicActionLink::Execute(TComponent* AComponent)
{
    if (!FAction)
        return false;
    QPointer<TBasicAction> Action(FAction);
    Action->SetActionComponent(AComponent);
    bool Result = false;
    try {
        Result = Action->Execute();
    } catch (...) {
        if (Action)
            Action->SetActionComponent(nullptr);
        throw;
    }
    if (Action)
        Action->SetActionComponent(nullptr);
    return Result;
}

bool TBasicActionLink::Update()
{
    return FAction ? FAction->Update() : false;
}

void TBasicActionLink::Change()
{
    if (FOnChange && FAction)
        FOnChange(FAction);
}

// ---------------------------------------------------------------- TCustomActionList

TCustomActionList::TCustomActionList(TComponent* AOwner)
    : TComponent(AOwner)
{
    HearRemovalsOnly();
}

TCustomActionList::~TCustomActionList()
{
    Destroying();
    // Each freed action takes itself out of FActions through LeaveActionList, and that is what
    // ends this loop.
    while (!FActions.isEmpty())
        FActions.last()->Free();
    SetImages(nullptr);
}

TContainedAction* TCustomActionList::Actions(int32_t Index) const
{
    // With three actions, 0 to 2 are accepted; -1 and 3 throw.
    if (Index < 0 || Index >= FActions.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FActions[Index];
}

// Ignores case and returns the first match in list order, or null when there is none.
TContainedAction* TCustomActionList::FindAction(const QString& Name) const
{
    for (TContainedAction* Action : FActions)
        if (Action->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return Action;
    return nullptr;
}

void TCustomActionList::SetImages(TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    fw::ReplaceFreeNotification(this, FImages, Value);
    Change();
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action)
{
    // Handled starts as false, so a list without a handler, or one whose handler leaves the flag
    // alone, lets the action go on to its own handler.
    bool Handled = false;
    if (FOnExecute)
        FOnExecute(Action, Handled);
    return Handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action)
{
    bool Handled = false;
    if (FOnUpdate)
        FOnUpdate(Action, Handled);
    return Handled;
}

void TCustomActionList::AddAction(TContainedAction* Action)
{
    if (!Action || FActions.contains(Action))
        return;
    // A former list is not told; SetActionList removes the action from it before coming here.
    FActions.append(Action);
    Action->FActionList = this;
    Change();
}

void TCustomActionList::RemoveAction(TContainedAction* Action)
{
    if (!FActions.removeOne(Action))
        return;
    Action->FActionList = nullptr;
    Change();
}

void TCustomActionList::Change()
{
    // Destruction still passes through RemoveAction for the remaining actions, and this keeps
    // FOnChange from being called for a list that is going away.
    if (ComponentState().testFlag(csDestroying))
        return;
    if (FOnChange)
        FOnChange(this);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Goes through the setter rather than clearing the field, so that listeners also learn that
    // the images are gone.
    if (Operation == opRemove && AComponent == FImages)
        SetImages(nullptr);
}

// ---------------------------------------------------------------- TContainedAction

TContainedAction::TContainedAction(TComponent* AOwner)
    : TBasicAction(AOwner)
{
}

TContainedAction::~TContainedAction()
{
    // Does nothing if a derived destructor has already left the list, since RemoveAction cleared
    // FActionList then.
    LeaveActionList();
}

void TContainedAction::LeaveActionList()
{
    if (FActionList)
        FActionList->RemoveAction(this);
}

bool TContainedAction::Execute()
{
    // The list has the first say: when its handler reports the call as handled, the action's own
    // handler is skipped and the result is true.
    if (FActionList && FActionList->ExecuteAction(this))
        return true;
    return TBasicAction::Execute();
}

bool TContainedAction::Update()
{
    if (FActionList && FActionList->UpdateAction(this))
        return true;
    return TBasicAction::Update();
}

void TContainedAction::SetActionList(TCustomActionList* Value)
{
    if (FActionList == Value)
        return;
    if (FActionList)
        FActionList->RemoveAction(this);
    if (Value)
        Value->AddAction(this);
}

void TContainedAction::SetCategory(const QString& Value)
{
    if (FCategory == Value)
        return;
    FCategory = Value;
    Change();
}

int32_t TContainedAction::Index() const
{
    return FActionList ? int32_t(FActionList->FActions.indexOf(const_cast<TContainedAction*>(this))) : -1;
}

// Moves the action within its list. In A, B, C, giving A the index 2 yields B, C, A. Without a
// list Index() is -1 and the call is ignored, which also protects the use of FActionList below; an
// index outside the list throws.
void TContainedAction::SetIndex(int32_t Value)
{
    const int32_t Current = Index();
    if (Current < 0 || Current == Value)
        return;
    if (Value < 0 || Value >= FActionList->ActionCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Value));
    FActionList->FActions.move(Current, Value);
    FActionList->Change();
}

void TContainedAction::Change()
{
    // The links and FOnChange run first and may free the action, so the list is told only if it
    // survived.
    QPointer<TContainedAction> Guard(this);
    TBasicAction::Change();
    if (Guard && FActionList)
        FActionList->Change();
}

// ---------------------------------------------------------------- TCustomAction

namespace {

/// Runs Fn on every contained-action link of Action; a link whose client is freed meanwhile is
/// skipped.
template <class F> void ForEachContainedLink(TBasicAction* Action, F&& Fn)
{
    // Weak pointers are collected first because Fn can run client code that changes the client
    // list. The second loop also skips links that have moved to another action meanwhile.
    QList<QPointer<TContainedActionLink>> Links;
    for (int32_t I = 0; I < Action->ClientCount(); ++I)
        if (auto* Link = qobject_cast<TContainedActionLink*>(Action->Clients(I)))
            Links.append(Link);
    for (const QPointer<TContainedActionLink>& Link : Links)
        if (Link && Link->Action() == Action)
            Fn(Link.data());
}

} // namespace

TCustomAction::TCustomAction(TComponent* AOwner)
    : TContainedAction(AOwner)
{
}

TCustomAction::~TCustomAction()
{
    LeaveActionList(); // while still this class
}

// Updates first, so that an update handler can still change FEnabled before it is tested. A
// disabled action returns false without reaching the list or its handler. With FAutoCheck the
// state flips before the handlers run: an unchecked action is already checked when they look at
// it. Both steps can run outside code, hence a guard test after each.
bool TCustomAction::Execute()
{
    QPointer<TCustomAction> Guard(this);
    Update();
    if (!Guard || !FEnabled)
        return false;
    if (FAutoCheck)
        SetChecked(!FChecked);
    if (!Guard)
        return false;
    return TContainedAction::Execute();
}

void TCustomAction::SetText(const QString& Value)
{
    if (FCaption == Value)
        return;
    // Clients must be told before FCaption changes, because a control link compares its control
    // with the old value to decide whether it still follows. Going from "Open" to "Save", a button
    // showing "Open" is updated while one showing "Open file" keeps its text. Storing first would
    // make the matching button look detached. The other setters that push to links rely on the
    // same order.
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetCaption(Value); });
    FCaption = Value;
    Change();
}

void TCustomAction::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetEnabled(Value); });
    FEnabled = Value;
    Change();
}

void TCustomAction::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetVisible(Value); });
    FVisible = Value;
    Change();
}

void TCustomAction::SetChecked(bool Value)
{
    if (FChecked == Value)
        return;
    // A control that differs is left alone, yet can become linked again: if the action is false
    // and the control already true, nothing is pushed, but once true is stored the two agree and
    // the next change reaches the control.
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetChecked(Value); });
    FChecked = Value;
    Change();
}

void TCustomAction::SetAutoCheck(bool Value)
{
    if (FAutoCheck == Value)
        return;
    FAutoCheck = Value;
    Change();
}

void TCustomAction::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetImageIndex(Value); });
    FImageIndex = Value;
    Change();
}

void TCustomAction::SetHint(const QString& Value)
{
    if (FHint == Value)
        return;
    ForEachContainedLink(this, [&](TContainedActionLink* L) { L->SetHint(Value); });
    FHint = Value;
    Change();
}

TCustomImageList* TCustomAction::Images() const
{
    return ActionList() ? ActionList()->Images() : nullptr;
}

TAction::TAction(TComponent* AOwner)
    : TCustomAction(AOwner)
{
}

TAction::~TAction()
{
    LeaveActionList(); // while still this class
}

// ---------------------------------------------------------------- TContainedActionLink

bool TContainedActionLink::IsCaptionLinked()
{
    // Also false without an action, as qobject_cast gives null for null. This tests only the kind
    // of action; control links add a comparison of values.
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

bool TContainedActionLink::IsCheckedLinked()
{
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

bool TContainedActionLink::IsEnabledLinked()
{
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

bool TContainedActionLink::IsHintLinked()
{
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

bool TContainedActionLink::IsImageIndexLinked()
{
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

bool TContainedActionLink::IsVisibleLinked()
{
    return qobject_cast<TContainedAction*>(FAction) != nullptr;
}

// ---------------------------------------------------------------- TControlActionLink

void TControlActionLink::AssignClient(TObject* AClient)
{
    // A client that is not a control leaves FClient null, and the link tests below then answer
    // false.
    FClient = qobject_cast<TControl*>(AClient);
}

TCustomAction* TControlActionLink::CustomAction() const
{
    return qobject_cast<TCustomAction*>(FAction);
}

// Linked means that the control offers a caption and still shows the action's current one. There
// is no separate flag: giving the control a different text is enough to detach it.
bool TControlActionLink::IsCaptionLinked()
{
    auto* Caption = dynamic_cast<ICaption*>(FClient);
    TCustomAction* A = CustomAction();
    return TActionLink::IsCaptionLinked() && Caption && A && Caption->GetText() == A->Caption();
}

bool TControlActionLink::IsCheckedLinked()
{
    auto* Checked = dynamic_cast<IIsChecked*>(FClient);
    TCustomAction* A = CustomAction();
    return TActionLink::IsCheckedLinked() && Checked && A && Checked->GetIsChecked() == A->Checked();
}

bool TControlActionLink::IsEnabledLinked()
{
    TCustomAction* A = CustomAction();
    return TActionLink::IsEnabledLinked() && FClient && A && FClient->Enabled() == A->Enabled();
}

bool TControlActionLink::IsImageIndexLinked()
{
    // The glyph is an optional interface of the control, so one without it counts as not linked.
    // With the action at 3, a control at 3 follows to 5 and one at 1 stays put.
    auto* Glyph = dynamic_cast<IGlyph*>(FClient);
    TCustomAction* A = CustomAction();
    return TActionLink::IsImageIndexLinked() && Glyph && A && Glyph->GetImageIndex() == A->ImageIndex();
}

bool TControlActionLink::IsVisibleLinked()
{
    TCustomAction* A = CustomAction();
    return TActionLink::IsVisibleLinked() && FClient && A && FClient->Visible() == A->Visible();
}

void TControlActionLink::SetCaption(const QString& Value)
{
    // The cast result needs no test of its own, because IsCaptionLinked has just required the same
    // cast to succeed. The checked and image index setters depend on their tests in the same way.
    if (IsCaptionLinked())
        dynamic_cast<ICaption*>(FClient)->SetText(Value);
}

void TControlActionLink::SetChecked(bool Value)
{
    if (IsCheckedLinked())
        dynamic_cast<IIsChecked*>(FClient)->SetIsChecked(Value);
}

void TControlActionLink::SetEnabled(bool Value)
{
    if (IsEnabledLinked())
        FClient->SetEnabled(Value);
}

void TControlActionLink::SetImageIndex(int32_t Value)
{
    if (IsImageIndexLinked())
        dynamic_cast<IGlyph*>(FClient)->SetImageIndex(Value);
}

void TControlActionLink::SetVisible(bool Value)
{
    if (IsVisibleLinked())
        FClient->SetVisible(Value);
}

} // namespace fw

#include "moc_Actions.cpp"
