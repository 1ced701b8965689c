/*
 * Keeps listed controls clear of the covered bands of a screen by adding insets to their margins
 * or padding. Setters, framework messages and two timers lead to TSafeArea::Refresh, which works
 * out the sides each item gives up to another and then writes the item's stored base plus the
 * insets that remain. Since the sum starts from the base each time, refreshes can repeat without
 * the insets piling up. Items find their safe area through the collection's owner and give the
 * base back when disabled, retargeted or removed. Nothing is applied while loading; Loaded starts
 * the first pass.
 */
#include "core/Quarvel.SafeArea.h"

#include "framework/Controls.h"
#include "framework/Displays.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Timer.h"

#include <algorithm>

namespace Quarvel {

namespace {

constexpr uint32_t SettleInterval = 200;
constexpr uint32_t WatchInterval = 250;
constexpr int32_t SettleRefreshes = 5;
// Controls whose edges lie this close count as level, so they never block each other.
constexpr float EdgeTolerance = 0.5f;

QString NameOrClass(const fw::TComponent* C)
{
    return C->Name().isEmpty() ? C->ClassName() : C->Name();
}

bool IsVerticalAlign(fw::TAlignLayout A)
{
    using enum fw::TAlignLayout;
    return A == Top || A == Bottom || A == MostTop || A == MostBottom;
}

bool IsHorizontalAlign(fw::TAlignLayout A)
{
    using enum fw::TAlignLayout;
    return A == Left || A == Right || A == MostLeft || A == MostRight;
}

// Decides whether an item can compete for an edge, so a hidden toolbar doesn't keep the inset from
// the control behind it. VisibilitySignature uses the same test, which keeps the polling in step
// with the blocking.
bool IsVisiblyActive(const TSafeAreaItem* Item)
{
    return Item->Control() && Item->Enabled() && Item->Control()->ParentedVisible();
}

// Capture, apply and restore all pick their bounds here, so they must pass the same mode or the
// base would be written to the wrong property.
fw::TBounds* TargetBounds(fw::TControl* Control, TSafeAreaInsetMode Mode)
{
    return Mode == imPadding ? Control->Padding() : Control->Margins();
}

} // namespace

// ---------------------------------------------------------------- routines

bool PlatformHasSafeArea()
{
    return fw::DisplayService().PlatformHasSafeArea();
}

fw::TRectF GetFormSafeAreaInsets(const fw::TCommonCustomForm* AForm)
{
    if (!AForm || !PlatformHasSafeArea())
        return {};
    return fw::DisplayService().DisplayFromForm(AForm).SafeAreaInsets;
}

fw::TCommonCustomForm* GetFormOfControl(const fw::TControl* AControl)
{
    if (!AControl)
        return nullptr;
    return dynamic_cast<fw::TCommonCustomForm*>(AControl->Root());
}

fw::TRectF GetControlSafeAreaInsets(const fw::TControl* AControl)
{
    return GetFormSafeAreaInsets(GetFormOfControl(AControl));
}

bool IsAncestorOf(const fw::TControl* A, const fw::TControl* B)
{
    if (!A || !B)
        return false;
    for (const fw::TFmxObject* P = B->Parent(); P; P = P->Parent())
        if (P == A)
            return true;
    return false;
}

// ---------------------------------------------------------------- TSafeAreaItem

TSafeAreaItem::TSafeAreaItem() = default;

TSafeAreaItem::~TSafeAreaItem()
{
    TSafeArea* Owner = SafeArea();
    // An item removed on its own gives its control the base back; when the whole safe area is
    // being destroyed, the controls are left as they are.
    if (Owner && !Owner->ComponentState().testFlag(fw::csDestroying))
        RestoreBase();
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TSafeAreaItem::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TSafeAreaItem*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FTop = Other->FTop;
    FBottom = Other->FBottom;
    FLeft = Other->FLeft;
    FRight = Other->FRight;
    FInsetMode = Other->FInsetMode;
    FEnabled = Other->FEnabled;
    SetControl(Other->Control());
}

fw::TControl* TSafeAreaItem::Control() const
{
    return qobject_cast<fw::TControl*>(FControl.data());
}

TSafeArea* TSafeAreaItem::SafeArea() const
{
    return Collection() ? dynamic_cast<TSafeArea*>(Collection()->Owner()) : nullptr;
}

void TSafeAreaItem::SetControl(fw::TControl* Value)
{
    if (FControl == Value)
        return;
    // The check throws before anything has changed, so a refused control leaves the item with its
    // old one and the insets in place.
    TSafeArea* Owner = SafeArea();
    if (Value && Owner)
        Owner->CheckDuplicate(this, Value);
    // Has to precede the assignment, because RestoreBase reaches the old control through FControl.
    // It also drops the capture, so the new control's own bounds are recorded at the next refresh.
    RestoreBase();
    FControl = Value;
    // Asks for Notification to be called when the control is destroyed, which is where the item
    // lets go of it.
    if (Value && Owner)
        Value->FreeNotification(Owner);
    Changed(false);
    NotifySafeArea();
}

void TSafeAreaItem::SetTop(bool Value)
{
    // A side change needs no restore: the base stays captured and the refresh rebuilds the bounds
    // from it with or without this side. The other three side setters work alike.
    if (FTop == Value)
        return;
    FTop = Value;
    Changed(false);
    NotifySafeArea();
}

void TSafeAreaItem::SetBottom(bool Value)
{
    if (FBottom == Value)
        return;
    FBottom = Value;
    Changed(false);
    NotifySafeArea();
}

void TSafeAreaItem::SetLeft(bool Value)
{
    if (FLeft == Value)
        return;
    FLeft = Value;
    Changed(false);
    NotifySafeArea();
}

void TSafeAreaItem::SetRight(bool Value)
{
    if (FRight == Value)
        return;
    FRight = Value;
    Changed(false);
    NotifySafeArea();
}

void TSafeAreaItem::SetInsetMode(TSafeAreaInsetMode Value)
{
    if (FInsetMode == Value)
        return;
    RestoreBase(); // the base belongs to the old mode's bounds
    FInsetMode = Value;
    NotifySafeArea();
}

void TSafeAreaItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    // Done here because Refresh returns early while the safe area is inactive. The refresh that
    // follows lets other items take sides this one had blocked or covered.
    if (!Value)
        RestoreBase();
    Changed(false);
    NotifySafeArea();
}

bool TSafeAreaItem::TakesSide(TSide Side) const
{
    switch (Side) {
    case sdTop:
        return FTop;
    case sdLeft:
        return FLeft;
    case sdBottom:
        return FBottom;
    case sdRight:
        return FRight;
    }
    return false;
}

QString TSafeAreaItem::GetDisplayName() const
{
    if (!FControl)
        return QStringLiteral("(no control)");
    QString Sides;
    if (FTop)
        Sides += QStringLiteral(", Top");
    if (FBottom)
        Sides += QStringLiteral(", Bottom");
    if (FLeft)
        Sides += QStringLiteral(", Left");
    if (FRight)
        Sides += QStringLiteral(", Right");
    // Each part begins with a comma and a space, so mid(2) drops the first pair: ", Top, Left"
    // becomes "Top, Left".
    Sides = Sides.isEmpty() ? QStringLiteral("none") : Sides.mid(2);
    QString Result = QStringLiteral("%1 (%2)").arg(NameOrClass(Control()), Sides);
    if (!FEnabled)
        Result += QStringLiteral(" - off");
    return Result;
}

// Undoes ApplyItemInsets by writing back the bounds and, in padding mode, the size recorded at
// capture. Without a capture there is nothing to undo, so a second call changes nothing. The flag
// is cleared in every case, which makes the next refresh record fresh values.
void TSafeAreaItem::RestoreBase()
{
    fw::TControl* Target = Control();
    if (FBaseCaptured && Target && !Target->ComponentState().testFlag(fw::csDestroying)) {
        TargetBounds(Target, FInsetMode)->SetRect(FBase);
        if (FInsetMode == imPadding)
            Target->SetSize(FBaseSize);
    }
    FBaseCaptured = false;
}

// Drops the link and the capture without touching the control's bounds, unlike RestoreBase. It
// serves controls being destroyed and duplicates found after loading.
void TSafeAreaItem::ForgetControl()
{
    FControl = nullptr;
    FBaseCaptured = false;
}

void TSafeAreaItem::NotifySafeArea()
{
    TSafeArea* Owner = SafeArea();
    if (Owner && Owner->IsActive())
        Owner->Refresh();
}

// ---------------------------------------------------------------- TSafeAreaItems

TSafeAreaItems::TSafeAreaItems(TSafeArea* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TSafeAreaItem>())
{
}

int32_t TSafeAreaItems::IndexOf(const fw::TControl* AControl) const
{
    for (int32_t I = 0; I < Count(); ++I)
        if (Items(I)->Control() == AControl)
            return I;
    return -1;
}

// ---------------------------------------------------------------- TSafeArea

TSafeArea::TSafeArea(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FItems(std::make_unique<TSafeAreaItems>(this))
    , FSettleTimer(std::make_unique<fw::TTimer>(nullptr))
    , FWatchTimer(std::make_unique<fw::TTimer>(nullptr))
{
    HearRemovalsOnly();
    // Both timers start switched off; ScheduleRefresh starts this one and UpdateWatch the other.
    // They are created without an owner component, so the unique_ptr members free them.
    FSettleTimer->SetEnabled(false);
    FSettleTimer->SetInterval(SettleInterval);
    FSettleTimer->SetOnTimer(fw::TNotifyEvent(this, &TSafeArea::SettleTick));
    FWatchTimer->SetEnabled(false);
    FWatchTimer->SetInterval(WatchInterval);
    FWatchTimer->SetOnTimer(fw::TNotifyEvent(this, &TSafeArea::WatchTick));

    auto& Manager = fw::TMessageManager::DefaultManager();
    const fw::TMessageListenerMethod OnMessage(this, &TSafeArea::HandleMessage);
    // The returned IDs are kept because the destructor needs them to unsubscribe.
    FOrientationMessageID = Manager.SubscribeToMessage(typeid(fw::TOrientationChangedMessage), OnMessage);
    FApplicationEventMessageID = Manager.SubscribeToMessage(
        typeid(fw::TApplicationEventMessage), fw::TMessageListenerMethod(this, &TSafeArea::HandleApplicationEvent));
    FFormActivateMessageID = Manager.SubscribeToMessage(typeid(fw::TFormActivateMessage), OnMessage);
    FSizeChangedMessageID = Manager.SubscribeToMessage(typeid(fw::TSizeChangedMessage), OnMessage);
}

TSafeArea::~TSafeArea()
{
    // Comes first so that IsActive answers false from here on and the item destructors run by
    // FItems.reset() don't restore their controls.
    Destroying();
    auto& Manager = fw::TMessageManager::DefaultManager();
    Manager.Unsubscribe(typeid(fw::TOrientationChangedMessage), FOrientationMessageID);
    Manager.Unsubscribe(typeid(fw::TApplicationEventMessage), FApplicationEventMessageID);
    Manager.Unsubscribe(typeid(fw::TFormActivateMessage), FFormActivateMessageID);
    Manager.Unsubscribe(typeid(fw::TSizeChangedMessage), FSizeChangedMessageID);
    FSettleTimer->SetEnabled(false);
    FWatchTimer->SetEnabled(false);
    FItems.reset();
}

void TSafeArea::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (Value)
        Refresh();
    else
        RestoreAll();
    // RestoreAll doesn't reach UpdateWatch, so switching off has to stop the polling here.
    UpdateWatch();
}

void TSafeArea::SetItems(TSafeAreaItems* Value)
{
    FItems->Assign(Value);
}

void TSafeArea::SetNearestOnly(bool Value)
{
    if (FNearestOnly == Value)
        return;
    FNearestOnly = Value;
    // Matters in both directions: turning the option off clears the blocked flags, and controls
    // that gave up an edge take its inset again.
    Refresh();
    UpdateWatch();
}

void TSafeArea::SetSimulatedInsets(const fw::TRectF& Value)
{
    FSimulatedInsets = Value;
    FSimulating = true;
    Refresh();
}

TSafeAreaItem* TSafeArea::Add(fw::TControl* AControl, bool ATop, bool ABottom)
{
    if (!AControl)
        throw fw::EArgumentNilException(QStringLiteral("TSafeArea.Add: no control"));
    CheckDuplicate(nullptr, AControl);
    TSafeAreaItem* Item = FItems->Add();
    // The sides go straight into the fields, so the refresh started by SetControl already sees
    // them.
    Item->FTop = ATop;
    Item->FBottom = ABottom;
    try {
        // SetControl can throw, and the new item must not stay behind in the collection when it
        // does.
        Item->SetControl(AControl);
    } catch (...) {
        delete Item;
        throw;
    }
    return Item;
}

void TSafeArea::Remove(fw::TControl* AControl)
{
    const int32_t Index = IndexOf(AControl);
    if (Index < 0)
        return;
    FItems->Delete(Index);
    // With the item gone, the remaining ones may take sides it had blocked or covered as an
    // ancestor.
    Refresh();
}

bool TSafeArea::IsActive() const
{
    if (!FEnabled)
        return false;
    // While loading, items and bounds may still be incomplete; while designing, added insets would
    // show up as the control's own values.
    if (ComponentState().testAnyFlags(fw::csLoading | fw::csDestroying | fw::csDesigning))
        return false;
    return PlatformHasSafeArea() || FSimulating;
}

// AItem is left out of the comparison and is null for an item not yet created. Loading skips the
// check, as items may then arrive in any state; RemoveDuplicateControls settles it afterwards.
void TSafeArea::CheckDuplicate(const TSafeAreaItem* AItem, const fw::TControl* AControl) const
{
    if (ComponentState().testFlag(fw::csLoading))
        return;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        const TSafeAreaItem* Other = FItems->Items(I);
        if (Other != AItem && Other->Control() == AControl)
            throw fw::EArgumentException(
                QStringLiteral("%1 is already in %2.Items").arg(NameOrClass(AControl), NameOrClass(this)));
    }
}

void TSafeArea::Loaded()
{
    fw::TComponent::Loaded();
    // Runs before the first refresh, or two items holding one control would each capture and write
    // its bounds.
    RemoveDuplicateControls();
    ScheduleRefresh();
}

void TSafeArea::RemoveDuplicateControls()
{
    // The earliest item keeps the control, and later holders stay in the list without one. For
    // controls A, B, A the third item ends up empty.
    for (int32_t I = 1; I < FItems->Count(); ++I) {
        TSafeAreaItem* Item = FItems->Items(I);
        if (!Item->Control())
            continue;
        for (int32_t J = 0; J < I; ++J)
            if (FItems->Items(J)->Control() == Item->Control()) {
                Item->ForgetControl();
                break;
            }
    }
}

void TSafeArea::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    // FItems is null once the destructor has reset it, and notifications can still arrive after
    // that.
    if (Operation != fw::TOperation::opRemove || !FItems)
        return;
    // Nothing is restored on a control that is going away.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TSafeAreaItem* Item = FItems->Items(I);
        if (Item->Control() == AComponent)
            Item->ForgetControl();
    }
}

void TSafeArea::Refresh()
{
    if (!IsActive())
        return;
    const fw::TRectF Previous = FInsets;
    // Must cover all items before the loop starts, because IsSideTakenByAncestor reads the blocked
    // flags of other items too.
    ComputeBlockedSides();
    fw::TRectF Current;
    const fw::TCommonCustomForm* CurrentForm = nullptr;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TSafeAreaItem* Item = FItems->Items(I);
        if (!Item->Control())
            continue;
        if (!Item->Enabled()) {
            Item->RestoreBase();
            continue;
        }
        const fw::TCommonCustomForm* Form = GetFormOfControl(Item->Control());
        if (I == 0 || Form != CurrentForm) {
            Current = GetInsetsForControl(Item->Control());
            CurrentForm = Form;
        }
        ApplyItemInsets(Item, Current);
    }
    FInsets = Current;
    UpdateWatch();
    // Comparing with the insets at entry keeps the repeated settle refreshes from calling the
    // handler when nothing moved.
    if (FInsets != Previous && FOnChange)
        FOnChange(this);
}

fw::TRectF TSafeArea::GetInsetsForControl(const fw::TControl* AControl) const
{
    if (PlatformHasSafeArea()) // the platform's insets win wherever there are any
        return GetControlSafeAreaInsets(AControl);
    return FSimulatedInsets;
}

void TSafeArea::ComputeBlockedSides()
{
    // Cleared even when NearestOnly is off; otherwise a side blocked earlier would stay without
    // its inset.
    for (int32_t I = 0; I < FItems->Count(); ++I)
        FItems->Items(I)->FBlocked = {};
    if (!FNearestOnly)
        return;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TSafeAreaItem* A = FItems->Items(I);
        if (!A->Control() || !A->Enabled())
            continue;
        const fw::TRectF RA = A->Control()->AbsoluteRect();
        const fw::TCommonCustomForm* FormA = GetFormOfControl(A->Control());
        for (int32_t J = 0; J < FItems->Count(); ++J) {
            const TSafeAreaItem* B = FItems->Items(J);
            if (J == I || !IsVisiblyActive(B))
                continue;
            // Controls on different forms don't compete for an edge, and nested ones are left to
            // IsSideTakenByAncestor.
            if (GetFormOfControl(B->Control()) != FormA || IsAncestorOf(A->Control(), B->Control())
                || IsAncestorOf(B->Control(), A->Control()))
                continue;
            const fw::TRectF RB = B->Control()->AbsoluteRect();
            // Top and bottom are contested only by controls that share some width, left and right
            // by those that share some height. Spans of 0 to 100 and 100 to 200 overlap by 0, so
            // two controls side by side both take the top.
            const float HOverlap = std::min(RA.Right, RB.Right) - std::max(RA.Left, RB.Left);
            const float VOverlap = std::min(RA.Bottom, RB.Bottom) - std::max(RA.Top, RB.Top);
            // Farther means that A lies behind B as seen from that edge. With tops at 50 and 0,
            // 49.5 > 0 holds and A gives up the top; with 0.4 and 0, -0.1 > 0 fails and both keep
            // it.
            const struct {
                TSafeAreaItem::TSide Side;
                float Overlap;
                bool Farther;
            } Sides[] = {
                { TSafeAreaItem::sdTop, HOverlap, RA.Top - EdgeTolerance > RB.Top },
                { TSafeAreaItem::sdLeft, VOverlap, RA.Left - EdgeTolerance > RB.Left },
                { TSafeAreaItem::sdBottom, HOverlap, RB.Bottom > RA.Bottom + EdgeTolerance },
                { TSafeAreaItem::sdRight, VOverlap, RB.Right > RA.Right + EdgeTolerance },
            };
            for (const auto& S : Sides) {
                if (!A->TakesSide(S.Side) || !B->TakesSide(S.Side) || A->FBlocked[S.Side])
                    continue;
                if (S.Overlap <= EdgeTolerance)
                    continue;
                if (S.Farther)
                    A->FBlocked[S.Side] = true;
            }
        }
    }
}

// An ancestor's inset already moves what lies inside it, so a nested item adding the same side
// would be pushed in twice. Disabled or blocked ancestors add nothing and don't count. This
// applies whether or not NearestOnly is on.
bool TSafeArea::IsSideTakenByAncestor(const TSafeAreaItem* AItem, TSafeAreaItem::TSide Side) const
{
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        const TSafeAreaItem* Other = FItems->Items(I);
        if (Other == AItem || !Other->Control() || !Other->Enabled())
            continue;
        if (Other->TakesSide(Side) && !Other->FBlocked[Side] && IsAncestorOf(Other->Control(), AItem->Control()))
            return true;
    }
    return false;
}

void TSafeArea::ApplyItemInsets(TSafeAreaItem* AItem, const fw::TRectF& AInsets)
{
    fw::TControl* Control = AItem->Control();
    fw::TBounds* Bounds = TargetBounds(Control, AItem->InsetMode());
    // Recorded once and kept until RestoreBase or ForgetControl clears it. A base margin of 8 with
    // an inset of 47 gives 55 on each refresh, whereas starting from the current margin would give
    // 102 the second time.
    if (!AItem->FBaseCaptured) {
        AItem->FBase = Bounds->Rect();
        AItem->FBaseSize = fw::TSizeF(Control->Width(), Control->Height());
        AItem->FBaseCaptured = true;
    }
    const auto Extra = [&](TSafeAreaItem::TSide Side, float Inset) {
        const bool Takes = AItem->TakesSide(Side) && !AItem->FBlocked[Side] && !IsSideTakenByAncestor(AItem, Side);
        return Takes ? Inset : 0.0f;
    };
    const fw::TRectF Add(Extra(TSafeAreaItem::sdLeft, AInsets.Left), Extra(TSafeAreaItem::sdTop, AInsets.Top),
        Extra(TSafeAreaItem::sdRight, AInsets.Right), Extra(TSafeAreaItem::sdBottom, AInsets.Bottom));
    const fw::TRectF& Base = AItem->FBase;
    const fw::TRectF Target(Base.Left + Add.Left, Base.Top + Add.Top, Base.Right + Add.Right, Base.Bottom + Add.Bottom);
    if (Bounds->Rect() != Target)
        Bounds->SetRect(Target);
    if (AItem->InsetMode() != imPadding)
        return;
    // Padding takes room from the content, so the control grows to make up for it. A Top-aligned
    // bar 50 high with a top inset of 47 becomes 97 high; alignments on neither axis keep the base
    // size.
    fw::TSizeF Size = AItem->FBaseSize;
    if (IsVerticalAlign(Control->Align()))
        Size.Height += Add.Top + Add.Bottom;
    else if (IsHorizontalAlign(Control->Align()))
        Size.Width += Add.Left + Add.Right;
    if (Size != fw::TSizeF(Control->Width(), Control->Height()))
        Control->SetSize(Size);
}

// Doesn't ask IsActive, because SetEnabled has already cleared FEnabled when it calls this.
void TSafeArea::RestoreAll()
{
    for (int32_t I = 0; I < FItems->Count(); ++I)
        FItems->Items(I)->RestoreBase();
}

void TSafeArea::ScheduleRefresh()
{
    if (!IsActive())
        return;
    Refresh();
    if (!PlatformHasSafeArea())
        return;
    // A platform reports its new insets some time after the change that moved them.
    FSettleTicks = SettleRefreshes;
    // A message that arrives during the countdown sets it back to five, so refreshes go on after
    // the last of a series of changes.
    FSettleTimer->SetEnabled(true);
}

void TSafeArea::SettleTick(fw::TObject*)
{
    // The tick that reaches zero stops the timer but still refreshes, so five ticks give five
    // refreshes.
    --FSettleTicks;
    if (FSettleTicks <= 0)
        FSettleTimer->SetEnabled(false);
    Refresh();
}

// Holds one character per item in list order, such as 101 when the second of three is hidden,
// disabled or without a control.
QString TSafeArea::VisibilitySignature() const
{
    QString Result;
    Result.reserve(FItems->Count());
    for (int32_t I = 0; I < FItems->Count(); ++I)
        Result += IsVisiblyActive(FItems->Items(I)) ? QLatin1Char('1') : QLatin1Char('0');
    return Result;
}

void TSafeArea::UpdateWatch()
{
    // Visibility affects the result only under NearestOnly, and a single item has no rival, so
    // nothing is polled in other cases.
    const bool Watch = FNearestOnly && IsActive() && FItems->Count() > 1;
    if (Watch)
        FWatchState = VisibilitySignature();
    if (FWatchTimer->Enabled() != Watch)
        FWatchTimer->SetEnabled(Watch);
}

// Refresh stores the new signature through UpdateWatch, so one change doesn't set off a refresh at
// every later tick.
void TSafeArea::WatchTick(fw::TObject*)
{
    // Nothing reports a control shown or hidden, so the visibility is polled.
    if (VisibilitySignature() != FWatchState)
        Refresh();
}

void TSafeArea::HandleMessage(fw::TObject*, fw::TMessageBase*)
{
    ScheduleRefresh();
}

void TSafeArea::HandleApplicationEvent(fw::TObject*, fw::TMessageBase* M)
{
    // The cast relies on this handler being subscribed to TApplicationEventMessage alone.
    const auto* Message = static_cast<fw::TApplicationEventMessage*>(M);
    if (Message->Value().Event == fw::TApplicationEvent::BecameActive)
        ScheduleRefresh();
}

// Items need no registration here, since the collection is given their class in the TSafeAreaItems
// constructor.
void RegisterSafeAreaClasses()
{
    fw::RegisterClass<TSafeArea>();
}

} // namespace Quarvel

#include "moc_Quarvel.SafeArea.cpp"
