// The advanced button's interaction: pointer, focus and keys, the click, toggle groups, actions
// and what it hands to the form stream.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Animations.h"
#include "framework/Effects.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/TabControl.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// The point is in the control's own coordinates and all four edges count as inside: on a button 80
// wide, X = 0 and X = 80 are in, X = 80.5 is out.
bool IsInside(const fw::TControl* Control, float X, float Y)
{
    return X >= 0 && X <= Control->Width() && Y >= 0 && Y <= Control->Height();
}

} // namespace

// ---------------------------------------------------------------- action link

void TQuarvelButtonActionLink::AssignClient(fw::TObject* AClient)
{
    // A client of another class makes the cast give null, so the methods below test FClient before
    // they use it.
    FClient = qobject_cast<TQuarvelAdvancedButton*>(AClient);
}

// The inherited result is returned on every path; the polling and repainting below never alter it.
bool TQuarvelButtonActionLink::Update()
{
    // Both states have to be read before the inherited call, which may change them. Read
    // afterwards, they would match the values compared at the end and a real change would go
    // unpainted.
    const bool WasEnabled = FClient && FClient->Enabled();
    const bool WasVisible = FClient && FClient->Visible();
    const bool Result = fw::TActionLink::Update();
    if (!FAction || !FClient)
        return Result;
    // This runs for every button on every idle pass: it casts once and guards the client only
    // when it really calls out. A custom action's linked Enabled and Visible already equal the
    // button's (that is what linked means); the action's own changes reach the button through
    // SetEnabled/SetVisible. Only a tab-change action's state has to be polled here.
    if (auto* TabAction = qobject_cast<fw::TChangeTabAction*>(FAction)) {
        const bool Wanted = TQuarvelAdvancedButton::ActionEnabledState(TabAction);
        if (FClient->Enabled() != Wanted) {
            // SetEnabled can run code that frees the button. After that only the local Result is
            // used, no member of the link.
            QPointer<TQuarvelAdvancedButton> Client(FClient);
            FClient->SetEnabled(Wanted);
            if (!Client)
                return Result;
        }
    }
    // The application updates its action clients each time it goes idle, and a repaint ends that
    // idle state: repainting a button whose update changed nothing would paint the form without
    // pause, over and over.
    if (FClient->Enabled() != WasEnabled || FClient->Visible() != WasVisible)
        FClient->Repaint();
    return Result;
}

// Linked means that the button's Enabled equals the action's at this moment; nothing is stored. If
// code disables a button whose action is enabled, the link is broken and changes from the action
// pass it by, until the two values agree again.
bool TQuarvelButtonActionLink::IsEnabledLinked()
{
    // A tab-change action's button follows the active tab, not the action's Enabled.
    if (qobject_cast<fw::TChangeTabAction*>(FAction))
        return false;
    auto* Custom = qobject_cast<fw::TCustomAction*>(FAction);
    return fw::TActionLink::IsEnabledLinked() && Custom && FClient && FClient->Enabled() == Custom->Enabled();
}

// The same comparison for Visible, without the tab-change exception: such an action still shows
// and hides its button through the link.
bool TQuarvelButtonActionLink::IsVisibleLinked()
{
    auto* Custom = qobject_cast<fw::TCustomAction*>(FAction);
    return fw::TActionLink::IsVisibleLinked() && Custom && FClient && FClient->Visible() == Custom->Visible();
}

// This does nothing for a tab-change action, because IsEnabledLinked refuses those; Update polls
// their state instead.
void TQuarvelButtonActionLink::SetEnabled(bool Value)
{
    if (IsEnabledLinked())
        FClient->SetEnabled(Value);
}

void TQuarvelButtonActionLink::SetVisible(bool Value)
{
    if (IsVisibleLinked())
        FClient->SetVisible(Value);
}

// ---------------------------------------------------------------- pointer

void TQuarvelAdvancedButton::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // Handlers run by the inherited call may free the button, so Guard has to be tested first in
    // the condition below, before any member is read.
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || ComponentState().testFlag(fw::csDestroying) || !Parent())
        return;
    if (Button != fw::mbLeft)
        return;
    // The press is recorded even when the hover effect is off; that setting decides only whether
    // the look is refreshed here.
    FPressedState = true;
    if (FHoverEffect) {
        UpdateAppearance();
        UpdateGlow();
    }
}

// Hover is found by comparing the new position with the last known state. With the hover effect
// on, the cursor and look change only when the pointer crosses the edge, so moves within the
// button cost no refresh.
void TQuarvelAdvancedButton::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::MouseMove(Shift, X, Y);
    if (!Guard || ComponentState().testFlag(fw::csDestroying) || !Parent())
        return;
    const bool Inside = IsInside(this, X, Y);
    // Taken before FHovered is overwritten, since the crossing tests below need the old value.
    const bool WasHovered = FHovered;
    FHovered = Inside;
    FMouseInside = Inside;
    if (!FHoverEffect)
        return;
    if (Inside && !WasHovered) {
        SetCursor(fw::crHandPoint);
        UpdateAppearance();
    } else if (!Inside && WasHovered) {
        // Dragging off the button cancels the press, so a later MouseUp finds WasPressed false and
        // skips its first refresh.
        FPressedState = false;
        SetCursor(fw::crDefault);
        UpdateAppearance();
    }
}

// The pressed state is cleared before the inherited call, so handlers run from there already see
// the button as released. A stays-down button in a group, released inside its bounds, puts its
// refresh off until after that call, so that it draws whatever selection the handlers leave
// behind.
void TQuarvelAdvancedButton::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // A button that is being destroyed or has no parent still passes the event to the base class
    // but leaves its own state alone.
    if (ComponentState().testFlag(fw::csDestroying) || !Parent()) {
        fw::TControl::MouseUp(Button, Shift, X, Y);
        return;
    }
    const bool Inside = IsInside(this, X, Y);
    // All three conditions are needed: release inside, stays-down and a group name. On a button 80
    // wide, a release at X = 90 gives false and the ordinary refresh runs instead.
    const bool KeepsSelection = Inside && FStaysDown && !FGroupName.isEmpty();
    if (Button == fw::mbLeft) {
        const bool WasPressed = FPressedState;
        FPressedState = false;
        if (WasPressed && !KeepsSelection) {
            UpdateAppearance();
            UpdateGlow();
        }
    }
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Guard || Button != fw::mbLeft || !KeepsSelection)
        return;
    if (ComponentState().testFlag(fw::csDestroying) || !Parent())
        return;
    // By now the release itself has been handled, so a std::exception from these two refresh calls
    // is dropped; other exception types still reach the caller.
    try {
        UpdateAppearance();
        UpdateGlow();
    } catch (const std::exception&) {
    }
}

void TQuarvelAdvancedButton::DoMouseEnter()
{
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::DoMouseEnter();
    if (!Guard)
        return;
    // The flags are set before the hover effect is checked, so they are right if the effect is
    // turned on later. They also make the next MouseMove see no crossing, which saves a second
    // refresh.
    FHovered = true;
    FMouseInside = true;
    if (!FHoverEffect)
        return;
    SetCursor(fw::crHandPoint);
    UpdateAppearance();
    UpdateGlow();
}

void TQuarvelAdvancedButton::DoMouseLeave()
{
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::DoMouseLeave();
    if (!Guard)
        return;
    // A grouped button keeps its pointer state until the group's selection changes.
    if (!FGroupName.isEmpty())
        return;
    // Only buttons without a group name get here. The cursor is reset before the hover effect is
    // checked, which covers an effect that was switched off while the hand cursor was showing.
    FHovered = false;
    FMouseInside = false;
    FPressedState = false;
    SetCursor(fw::crDefault);
    if (!FHoverEffect)
        return;
    UpdateAppearance();
    UpdateGlow();
}

// ---------------------------------------------------------------- focus and keys

void TQuarvelAdvancedButton::DoEnter()
{
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::DoEnter();
    if (!Guard)
        return;
    if (FShowFocusRing) {
        UpdateGlow();
        Repaint();
    }
    UpdateBadgePulse();
}

void TQuarvelAdvancedButton::DoExit()
{
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::DoExit();
    if (!Guard)
        return;
    // Losing focus clears the pointer state of grouped buttons as well, unlike DoMouseLeave.
    FHovered = false;
    FPressedState = false;
    FMouseInside = false;
    SetCursor(fw::crDefault);
    // The height snaps back only when it is off by more than 0.1, so rounding noise causes no
    // resize: with an intrinsic height of 38, 38.05 stays and 38.2 goes back to 38. Manual size is
    // left as it is.
    if (HoldsIntrinsicHeight() && FButtonSize != TQuarvelButtonSize::bsManual
        && std::fabs(Height() - GetIntrinsicHeight()) > 0.1f)
        SetHeightDirect(GetIntrinsicHeight());
    if (FShowFocusRing || FHoverEffect) {
        UpdateAppearance();
        UpdateGlow();
    }
}

void TQuarvelAdvancedButton::DialogKey(uint16_t& Key, fw::TShiftState Shift)
{
    // The base class sees the key first. A key of 0 afterwards means that it has been consumed,
    // and the button must not act on it again.
    QPointer<TQuarvelAdvancedButton> Guard(this);
    fw::TControl::DialogKey(Key, Shift);
    if (!Guard || Key == 0)
        return;
    // Shift is not in this mask, so Shift+Return still clicks a default button.
    if (Shift & (fw::TShiftState(fw::ssAlt) | fw::ssCtrl | fw::ssCommand))
        return;
    if (!AbsoluteEnabled() || !ParentedVisible())
        return;
    if ((FDefault && Key == fw::vkReturn) || (FCancel && Key == fw::vkEscape)) {
        // The key is marked as consumed before the click, so that holds even if a handler throws.
        Key = 0;
        Click();
    }
}

// ---------------------------------------------------------------- click and groups

void TQuarvelAdvancedButton::Click()
{
    // While messages are processed or a handler runs, another click can arrive for this same
    // button; it is dropped rather than nested.
    if (FClickInProgress)
        return;
    FClickInProgress = true;
    // Deselecting the group lets the application process pending messages, and a handler may
    // free this button meanwhile: every step after it first checks that the button still exists.
    QPointer<TQuarvelAdvancedButton> Guard(this);
    // Clears the flag on both the normal and the exception path. The early returns below skip it
    // because they are taken only when the button, and the flag with it, is gone.
    const auto Finish = [&] {
        if (Guard)
            FClickInProgress = false;
    };
    try {
        // A click only ever selects: clicking a button that is already selected leaves it selected
        // and goes straight on to the action. Without a group name, DeselectGroupMembers returns
        // at once.
        if ((FStaysDown || !FGroupName.isEmpty()) && !FIsSelected) {
            FIsSelected = true;
            DeselectGroupMembers();
            if (!Guard)
                return;
            UpdateAppearance();
            UpdateGlow();
            Repaint();
        }
        // An assigned action takes the place of FOnClick, which is called here only when there is
        // no action.
        if (FAction) {
            if (FQuarvelActionLink)
                FQuarvelActionLink->Execute(this);
        } else if (FOnClick) {
            FOnClick(this);
        }
        if (!Guard)
            return;
        fw::TControl::Click();
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void TQuarvelAdvancedButton::SetStaysDown(bool Value)
{
    if (FStaysDown == Value)
        return;
    // Turning this off also drops the selection, whether or not the button belongs to a group.
    FStaysDown = Value;
    if (!Value)
        FIsSelected = false;
    Repaint();
}

void TQuarvelAdvancedButton::SetIsSelected(bool Value)
{
    if (FIsSelected == Value)
        return;
    // The new value is stored before the group is deselected, so a handler that sets the same
    // value again stops at the check above instead of recursing. Guard is needed because
    // deselecting processes messages.
    FIsSelected = Value;
    QPointer<TQuarvelAdvancedButton> Guard(this);
    if (Value && !FGroupName.isEmpty()) {
        DeselectGroupMembers();
        if (!Guard)
            return;
    }
    UpdateAppearance();
    UpdateGlow();
    Repaint();
}

// This differs from SetIsSelected in one case: selecting a button without a group name only
// repaints it, with no update of appearance or glow.
void TQuarvelAdvancedButton::SetSelected(bool Value)
{
    if (FIsSelected == Value)
        return;
    FIsSelected = Value;
    QPointer<TQuarvelAdvancedButton> Guard(this);
    if (Value && !FGroupName.isEmpty()) {
        DeselectGroupMembers();
        if (!Guard)
            return;
        UpdateAppearance();
        UpdateGlow();
    } else if (!Value) {
        UpdateAppearance();
        UpdateGlow();
    }
    Repaint();
}

// A group is the set of direct children of one parent that share a name, so equal names under two
// parents make two groups. The result includes this button and keeps child order; it is empty
// without a parent or a name.
QList<TQuarvelAdvancedButton*> TQuarvelAdvancedButton::GetGroupButtons() const
{
    QList<TQuarvelAdvancedButton*> Members;
    if (!Parent() || FGroupName.isEmpty())
        return Members;
    for (fw::TFmxObject* Child : Parent()->Children()) {
        auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Child);
        if (Button && Button->FGroupName == FGroupName)
            Members.append(Button);
    }
    return Members;
}

TQuarvelGroupPosition TQuarvelAdvancedButton::GetGroupPosition() const
{
    return GroupPositionAt(Position()->X());
}

// X stands in for this button's own position while the other members use their real ones, so a
// place can be tried without moving the button. With members at 0, 80 and 160, asking the first
// one about X = 200 gives gpLast.
TQuarvelGroupPosition TQuarvelAdvancedButton::GroupPositionAt(float X) const
{
    if (FGroupName.isEmpty() || !FKeepGroupTogether)
        return TQuarvelGroupPosition::gpNone;
    QList<TQuarvelAdvancedButton*> Members = GetGroupButtons();
    if (Members.size() < 2)
        return TQuarvelGroupPosition::gpNone;
    // Members at the same X keep their child order.
    const auto XOf = [this, X](const TQuarvelAdvancedButton* B) { return B == this ? X : B->Position()->X(); };
    std::stable_sort(Members.begin(), Members.end(),
        [&](const TQuarvelAdvancedButton* A, const TQuarvelAdvancedButton* B) { return XOf(A) < XOf(B); });
    // There are at least two members here, so the first index can never be the last one too.
    const qsizetype Index = Members.indexOf(const_cast<TQuarvelAdvancedButton*>(this));
    if (Index == 0)
        return TQuarvelGroupPosition::gpFirst;
    if (Index == Members.size() - 1)
        return TQuarvelGroupPosition::gpLast;
    return TQuarvelGroupPosition::gpMiddle;
}

// Callers must hold a weak pointer to this button and test it afterwards, because the messages
// processed at the end may free it.
void TQuarvelAdvancedButton::DeselectGroupMembers()
{
    if (FGroupName.isEmpty())
        return;
    // Weak links: a member's repaint or a handler may free members while the group is walked.
    QList<QPointer<TQuarvelAdvancedButton>> Others;
    for (TQuarvelAdvancedButton* Member : GetGroupButtons())
        if (Member != this)
            Others.append(Member);
    for (const QPointer<TQuarvelAdvancedButton>& Member : Others) {
        if (!Member)
            continue;
        // The fields are written directly, not through SetIsSelected, which keeps the members'
        // setters from running in turn.
        Member->FIsSelected = false;
        Member->FPressedState = false;
        Member->FHovered = false;
        Member->UpdateGlow();
        Member->UpdateAppearance();
        Member->Repaint();
    }
    fw::Application->ProcessMessages();
}

void TQuarvelAdvancedButton::RepaintGroup()
{
    if (FGroupName.isEmpty() || !Parent())
        return;
    const QList<TQuarvelAdvancedButton*> Members = GetGroupButtons();
    if (Members.size() < 2)
        return;
    for (TQuarvelAdvancedButton* Member : Members)
        Member->Repaint();
}

// The buttons are placed edge to edge: with the left one at X = 10 and 80 wide, this one goes to X
// = 90 at the same Y.
void TQuarvelAdvancedButton::PositionRightOf(TQuarvelAdvancedButton* LeftButton)
{
    if (!LeftButton)
        return;
    Position()->SetPoint(fw::TPointF(LeftButton->Position()->X() + LeftButton->Width(), LeftButton->Position()->Y()));
    Repaint();
    LeftButton->Repaint();
}

void TQuarvelAdvancedButton::ForceGlowEffectUpdate()
{
    if (FGlowEffect) {
        UpdateGlow();
        if (FIsSelected && !FGroupName.isEmpty())
            ApplySelectedGlow();
    }
    Repaint();
}

// ---------------------------------------------------------------- actions

fw::TActionLinkClass TQuarvelAdvancedButton::GetActionLinkClass() const
{
    // A subclass may name another link class here, but SetAction keeps the link only if it is a
    // TQuarvelButtonActionLink.
    return fw::ActionLinkClassOf<TQuarvelButtonActionLink>();
}

// The old tab binding, link and free notification are released before the new action is stored.
// Its properties are then applied, and the tab control is bound last.
void TQuarvelAdvancedButton::SetAction(fw::TBasicAction* Value)
{
    if (FAction == Value)
        return;
    UnbindTabControl();
    // Registration with the application follows the link: it is made when a first action arrives,
    // kept when one action replaces another, and ended when the action is set to null.
    const bool WasLinked = FQuarvelActionLink != nullptr;
    FQuarvelActionLink.reset();
    if (FAction)
        RemoveFreeNotification(FAction);
    FAction = Value;
    if (!Value) {
        if (WasLinked)
            fw::Application->UnregisterActionClient(this);
        return;
    }
    FreeNotification(Value);
    fw::TActionLink* Link = GetActionLinkClass().Create(this);
    FQuarvelActionLink.reset(dynamic_cast<TQuarvelButtonActionLink*>(Link));
    if (!FQuarvelActionLink) {
        delete Link; // a subclass named a link class of another family
        FQuarvelActionLink.reset(fw::Create<TQuarvelButtonActionLink>(this));
    }
    FQuarvelActionLink->SetAction(Value);
    if (!WasLinked)
        fw::Application->RegisterActionClient(this);
    QPointer<TQuarvelAdvancedButton> Guard(this);
    ApplyActionProperties(Value, true);
    // Applying the properties can run handlers that free the button or assign another action;
    // binding the tab control of the outdated action would then be wrong.
    if (!Guard || FAction != Value)
        return;
    if (auto* TabAction = qobject_cast<fw::TChangeTabAction*>(Value); TabAction && TabAction->Tab())
        if (fw::TTabControl* Tabs = TabAction->Tab()->TabControl())
            BindTabControl(Tabs);
}

bool TQuarvelAdvancedButton::ActionEnabledState(fw::TBasicAction* AAction)
{
    if (auto* TabAction = qobject_cast<fw::TChangeTabAction*>(AAction)) {
        // The button is disabled while its tab is the one shown.
        fw::TTabItem* Tab = TabAction->Tab();
        fw::TTabControl* Tabs = Tab ? Tab->TabControl() : nullptr;
        // With the second tab active, the button for that tab gets false and the button for the
        // first gets true. An action without a tab, or a tab without a control, counts as enabled.
        return !Tabs || Tabs->ActiveTab() != Tab;
    }
    if (auto* Custom = qobject_cast<fw::TCustomAction*>(AAction))
        return Custom->Enabled();
    return true;
}

// With Force the action's values replace the button's. Without it only an empty caption or hint is
// filled in, and Enabled and Visible are taken over only while they are true, so the action can
// switch them off but not on. A tab-change action sets Enabled in both cases.
void TQuarvelAdvancedButton::ApplyActionProperties(fw::TBasicAction* AAction, bool Force)
{
    auto* Custom = qobject_cast<fw::TCustomAction*>(AAction);
    if (!Custom)
        return;
    // The caption is taken as it is: no markup detection and no content sizing.
    if (qobject_cast<fw::TAction*>(AAction) && (Force || FText.isEmpty()))
        FText = Custom->Caption();
    QPointer<TQuarvelAdvancedButton> Guard(this);
    if (qobject_cast<fw::TChangeTabAction*>(AAction) || Force || Enabled())
        SetEnabled(ActionEnabledState(AAction));
    if (Guard && (Force || Visible()))
        SetVisible(Custom->Visible());
    if (!Guard)
        return;
    if (Force || Hint().isEmpty())
        SetHint(Custom->Hint()); // the control's own hint, which the form shows
    UpdateBadgePulse();
    Repaint();
}

void TQuarvelAdvancedButton::InitiateAction()
{
    if (FQuarvelActionLink)
        FQuarvelActionLink->Update();
}

void TQuarvelAdvancedButton::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FBoundTabControl) {
        // The tab control is already being taken apart: it is forgotten, not touched. This holds
        // while the button is going too (a form frees its children one by one), so that its
        // destructor never reaches a freed tab control.
        FBoundTabControl = nullptr;
        FPreviousTabChange = fw::TNotifyEvent();
    }
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    if (AComponent == FAction) {
        // The link goes together with the action, so the next SetAction finds none and registers
        // the button with the application again.
        FQuarvelActionLink.reset();
        FAction = nullptr;
        fw::Application->UnregisterActionClient(this);
    }
}

// ---------------------------------------------------------------- tab-change binding

void TQuarvelAdvancedButton::BindTabControl(fw::TTabControl* ATabControl)
{
    // Unbinding first keeps a button in one handler chain at most, and in it only once.
    UnbindTabControl();
    if (!ATabControl)
        return;
    FBoundTabControl = ATabControl;
    FreeNotification(ATabControl);
    // The old handler must be saved before it is replaced. Binding button A and then B gives the
    // chain B, A, original handler, in which each button calls the one it remembered.
    FPreviousTabChange = ATabControl->OnChange();
    ATabControl->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::TabControlChanged));
}

void TQuarvelAdvancedButton::UnbindTabControl()
{
    if (!FBoundTabControl)
        return;
    fw::TTabControl* Tabs = FBoundTabControl;
    FBoundTabControl = nullptr;
    const fw::TNotifyEvent Own(this, &TQuarvelAdvancedButton::TabControlChanged);
    if (Tabs->OnChange() == Own) {
        // Still the head of the chain: the tab control gets back what it had before.
        Tabs->SetOnChange(FPreviousTabChange);
    } else {
        // Another button bound later sits in front: the button that remembered this one's
        // handler takes over what this one remembered, so any order of freeing is safe. A
        // handler that is not a bound button's ends the walk: the chain is not ours any more.
        fw::TNotifyEvent Link = Tabs->OnChange();
        while (Link) {
            auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Link.TargetObject());
            if (!Button || Button == this || Button->FBoundTabControl != Tabs
                || !(Link == fw::TNotifyEvent(Button, &TQuarvelAdvancedButton::TabControlChanged)))
                break;
            // If A is unbound from the chain B, A, original, B is found to remember A's handler
            // and receives the original in its place.
            if (Button->FPreviousTabChange == Own) {
                Button->FPreviousTabChange = FPreviousTabChange;
                break;
            }
            Link = Button->FPreviousTabChange;
        }
    }
    FPreviousTabChange = fw::TNotifyEvent();
    RemoveFreeNotification(Tabs);
}

void TQuarvelAdvancedButton::TabControlChanged(fw::TObject* Sender)
{
    // RefreshTabButtons also sets this flag on the buttons it updates, so a change raised
    // meanwhile does not start another round from them.
    if (FUpdatingFromTab)
        return;
    FUpdatingFromTab = true;
    QPointer<TQuarvelAdvancedButton> Guard(this);
    const auto Finish = [&] {
        if (Guard)
            FUpdatingFromTab = false;
    };
    try {
        // The handler is copied because the call may rebind or free this button and so change the
        // field. It runs first, so the handlers further down the chain finish before this button
        // refreshes.
        const fw::TNotifyEvent Previous = FPreviousTabChange;
        if (Previous)
            Previous(Sender);
        if (!Guard)
            return;
        if (FAction && FQuarvelActionLink) {
            SetEnabled(ActionEnabledState(FAction));
            Repaint();
        }
        fw::TFmxObject* Form = qobject_cast<fw::TCommonCustomForm*>(Owner());
        if (!Form)
            Form = dynamic_cast<fw::TCommonCustomForm*>(Root());
        if (Form && Guard)
            RefreshTabButtons(Form);
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

// Walks the tree below Container and updates the buttons with a tab-change action that are bound
// to the same tab control as this one. Other controls are searched recursively; children of an
// advanced button and of objects that are not controls are not.
void TQuarvelAdvancedButton::RefreshTabButtons(fw::TFmxObject* Container)
{
    const QList<fw::TFmxObject*> Children = Container->Children();
    for (fw::TFmxObject* Child : Children) {
        if (!qobject_cast<fw::TControl*>(Child))
            continue;
        auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Child);
        if (!Button) {
            RefreshTabButtons(Child);
            continue;
        }
        if (!qobject_cast<fw::TChangeTabAction*>(Button->FAction) || Button->FBoundTabControl != FBoundTabControl)
            continue;
        fw::TFlagScope UpdatingFromTab(Button->FUpdatingFromTab);
        Button->SetEnabled(ActionEnabledState(Button->FAction));
        Button->Repaint();
    }
}

// ---------------------------------------------------------------- form stream

void TQuarvelAdvancedButton::GetChildren(const TGetChildProc& Proc, fw::TComponent*)
{
    // The current glow, the current badge and all animations count as the button's own parts and
    // are kept out of the stream.
    const auto IsOwnPart = [this](const fw::TComponent* C) {
        return C == FGlowEffect || C == FBadge || qobject_cast<const fw::TAnimation*>(C) != nullptr;
    };
    // Components owned by the button go first, then visual children with another owner. The owner
    // test in the second loop keeps a child that is in both lists from being written twice.
    for (int32_t I = 0; I < ComponentCount(); ++I) {
        fw::TComponent* C = Components(I);
        if (IsOwnPart(C))
            continue;
        if (const auto* Badge = qobject_cast<const TQuarvelBadge*>(C); Badge && !Badge->Stored())
            continue;
        Proc(C);
    }
    for (fw::TFmxObject* Child : Children()) {
        if (Child->Owner() == this || IsOwnPart(Child) || !Child->Stored())
            continue;
        // These helpers are recognised by class name alone. The first four texts match anywhere in
        // the name, so a class called TGuideLabel would be left out too, while T_ counts only at
        // the start.
        const QString Name = Child->ClassName();
        if (Name.contains(QLatin1String("TGrabHandle")) || Name.contains(QLatin1String("DesignInfo"))
            || Name.contains(QLatin1String("Selection")) || Name.contains(QLatin1String("Guide"))
            || Name.startsWith(QLatin1String("T_")))
            continue;
        Proc(Child);
    }
}

} // namespace Quarvel
