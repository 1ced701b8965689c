// The stepper's model: steps, the state rule, Next and Previous with their skips and veto, click
// navigation, the bound tab control, theming and lifecycle.

#include "navigation/Quarvel.Stepper.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/TabControl.h"

#include <QPointer>

namespace Quarvel {

// ---------------------------------------------------------------- item

TQuarvelStepperItem::TQuarvelStepperItem() = default;

// The default label is given once, on the first non-null collection; FNamed then keeps later moves
// from renumbering or overwriting it. The base call has to come first because Index() depends on
// the collection being set. An item at index 2 becomes "Step 3". FText is written directly, so
// this adds no change notice of its own.
void TQuarvelStepperItem::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    if (Value && !FNamed) {
        FNamed = true;
        FText = QStringLiteral("Step %1").arg(Index() + 1);
    }
}

// Copies the six published values and leaves out FNamed and the cached shortened texts, which
// belong to the target item. A source of another type, or null, is left to the base class to
// handle.
void TQuarvelStepperItem::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelStepperItem*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FText = Other->FText;
    FDescription = Other->FDescription;
    FError = Other->FError;
    FSkipped = Other->FSkipped;
    FEnabled = Other->FEnabled;
    FTag = Other->FTag;
    // One notice after all six fields are written, where calling the setters could send up to six
    // and show half-copied steps in between.
    Changed(false);
}

QString TQuarvelStepperItem::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

void TQuarvelStepperItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

void TQuarvelStepperItem::SetDescription(const QString& Value)
{
    if (FDescription == Value)
        return;
    FDescription = Value;
    Changed(false);
}

// The flag only affects the state shown: Next, Previous and CanNavigateTo do not look at it, so a
// failed step does not hold the user back by itself.
void TQuarvelStepperItem::SetError(bool Value)
{
    if (FError == Value)
        return;
    FError = Value;
    Changed(false);
}

// Marking the current step as skipped does not move the index. StepState keeps showing it as
// current, and it turns into skipped once the user leaves it.
void TQuarvelStepperItem::SetSkipped(bool Value)
{
    if (FSkipped == Value)
        return;
    FSkipped = Value;
    Changed(false);
}

// Only CanNavigateTo reads this flag. Next and Previous still stop on a disabled step; to have
// them pass over it, set Skipped.
void TQuarvelStepperItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

void TQuarvelStepperItem::SetTag(qint64 Value)
{
    if (FTag == Value)
        return;
    FTag = Value;
    Changed(false);
}

// ---------------------------------------------------------------- collection

TQuarvelStepperItems::TQuarvelStepperItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelStepperItem>())
{
}

// The cast relies on the constructor handing TQuarvelStepperItem to the base as the item class.
TQuarvelStepperItem* TQuarvelStepperItems::Add()
{
    return static_cast<TQuarvelStepperItem*>(fw::TCollection::Add());
}

TQuarvelStepperItem* TQuarvelStepperItems::AddStep(const QString& AText, const QString& ADescription)
{
    // Holds the add and both setters together as one update of the collection.
    fw::TUpdateScope<fw::TCollection> Scope(this);
    TQuarvelStepperItem* Item = Add();
    // Runs after Add, so it replaces the default "Step n" label; an empty AText leaves the label
    // empty.
    Item->SetText(AText);
    Item->SetDescription(ADescription);
    return Item;
}

TQuarvelStepperItem* TQuarvelStepperItems::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelStepperItem*>(Items(Index));
}

void TQuarvelStepperItems::SetItem(int32_t Index, TQuarvelStepperItem* Value)
{
    SetItems(Index, Value);
}

// The item is ignored because a change to one step can alter the height and the label fit of the
// whole stepper. With an owner that is not a stepper, the cast gives null and nothing happens.
void TQuarvelStepperItems::Update(fw::TCollectionItem*)
{
    if (auto* Stepper = dynamic_cast<TQuarvelStepper*>(Owner()))
        Stepper->StepsChanged();
}

// ---------------------------------------------------------------- stepper

TQuarvelStepper::TQuarvelStepper(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FItems(std::make_unique<TQuarvelStepperItems>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // Sized before the handler is attached, so that the default size does not run StepsChanged on
    // a control still being built.
    FFont->SetSize(12);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelStepper::FontChanged));
    // The control realigns on a padding change; the stepper also re-measures after it.
    FInheritedPaddingChange = Padding()->OnChange();
    Padding()->SetOnChange(fw::TNotifyEvent(this, &TQuarvelStepper::PaddingChanged));
    // The handler captures this, so the ID is kept for the destructor to end the subscription.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [this](fw::TObject*, fw::TMessageBase* M) { HandleStyleChanged(M); });
    SetHitTest(true);
    SetSize(480, 72);
}

// Style messages are cut off first. FItems.reset() clears the pointer before it deletes the
// collection, so a change notice from dying items finds FItems null in StepsChanged and stops
// there. FFont is destroyed only after this body, hence its handler is cleared here.
TQuarvelStepper::~TQuarvelStepper()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    FItems.reset();
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelStepper::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelStepper::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// Copies into the stepper's own collection, so the caller keeps Value; null is ignored.
void TQuarvelStepper::SetItems(TQuarvelStepperItems* Value)
{
    if (Value)
        FItems->Assign(Value);
}

TQuarvelStepperItem* TQuarvelStepper::CurrentItem() const
{
    // The upper bound covers the finished position, and both bounds cover an index stored
    // unclamped during loading.
    if (FStepIndex < 0 || FStepIndex >= FItems->Count())
        return nullptr;
    return FItems->GetItem(FStepIndex);
}

// Without the Count test an empty stepper would count as finished, since its index 0 equals its
// count 0.
bool TQuarvelStepper::IsFinished() const
{
    return FItems->Count() > 0 && FStepIndex >= FItems->Count();
}

// The order of the tests is the rule: error wins over everything, then skipped unless current,
// then position. With four steps, StepIndex 2 and step 1 skipped, the states are done, skipped,
// current, pending; an error on step 0 turns its done into error. An index out of range gives
// pending.
TQuarvelStepState TQuarvelStepper::StepState(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FItems->Count())
        return TQuarvelStepState::stsPending;
    const TQuarvelStepperItem* Item = FItems->GetItem(AIndex);
    if (Item->FError)
        return TQuarvelStepState::stsError;
    if (Item->FSkipped && AIndex != FStepIndex)
        return TQuarvelStepState::stsSkipped;
    if (AIndex < FStepIndex)
        return TQuarvelStepState::stsDone;
    if (AIndex == FStepIndex)
        return TQuarvelStepState::stsCurrent;
    return TQuarvelStepState::stsPending;
}

void TQuarvelStepper::SetStepIndex(int32_t Value)
{
    // The steps may not have been read yet, so clamping now could lose a valid index. Loaded
    // clamps it later.
    if (IsLoading()) {
        FStepIndex = Value;
        return;
    }
    // With three steps, -1 becomes 0 and 7 becomes 3, the finished position. An empty stepper
    // allows only 0.
    const int32_t NewIndex = std::clamp(Value, 0, FItems->Count());
    if (NewIndex == FStepIndex)
        return;
    FStepIndex = NewIndex;
    StepsChanged();
    SyncTabControl();
    // Raised last, so a handler finds the index, the height and the tab page already updated.
    DoChange();
}

void TQuarvelStepper::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

bool TQuarvelStepper::AskChanging(int32_t NewIndex)
{
    // Starts as true, so a stepper without a handler agrees to every move.
    bool Allow = true;
    if (FOnChanging)
        FOnChanging(this, NewIndex, Allow);
    return Allow;
}

bool TQuarvelStepper::Next()
{
    const int32_t Count = FItems->Count();
    if (FStepIndex >= Count)
        return false;
    int32_t I = FStepIndex + 1;
    while (I < Count && FItems->GetItem(I)->FSkipped)
        ++I;
    // The OnChanging handler may delete the stepper. The guard then turns null and the method
    // returns without touching any member.
    QPointer<TQuarvelStepper> Guard(this);
    if (!AskChanging(I) || !Guard)
        return false;
    SetStepIndex(I);
    return true;
}

bool TQuarvelStepper::Previous()
{
    int32_t I = FStepIndex - 1;
    while (I >= 0 && I < FItems->Count() && FItems->GetItem(I)->FSkipped)
        --I;
    if (I < 0)
        return false;
    QPointer<TQuarvelStepper> Guard(this);
    if (!AskChanging(I) || !Guard)
        return false;
    SetStepIndex(I);
    return true;
}

// The rule for clicks and for the hand cursor; SetStepIndex, Next and Previous do not consult it.
// snDone compares positions only, so an earlier step in the error state can be clicked, and once
// finished every enabled step that is not skipped can be.
bool TQuarvelStepper::CanNavigateTo(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FItems->Count() || AIndex == FStepIndex)
        return false;
    const TQuarvelStepperItem* Item = FItems->GetItem(AIndex);
    if (!Item->FEnabled || Item->FSkipped)
        return false;
    switch (FNavigation) {
    case TQuarvelStepperNavigation::snNone:
        return false;
    case TQuarvelStepperNavigation::snDone:
        return AIndex < FStepIndex;
    case TQuarvelStepperNavigation::snAny:
        break;
    }
    return true;
}

void TQuarvelStepper::SyncTabControl()
{
    // When finished, the index equals the step count. With three steps and three pages the last
    // page stays open; a fourth page would be shown as the closing one.
    if (FTabControl && FStepIndex >= 0 && FStepIndex < FTabControl->TabCount())
        FTabControl->SetTabIndex(FStepIndex);
}

void TQuarvelStepper::StepsChanged()
{
    // Counted before the early return, so changes made during loading also outdate the cached
    // label fit.
    ++FFitGeneration;
    if (IsLoading() || IsDestroying() || !FItems)
        return;
    // Removing a step while finished keeps the stepper finished: index 3 of three steps becomes
    // index 2 of two.
    if (FStepIndex > FItems->Count())
        FStepIndex = FItems->Count();
    if (FAutoHeight && !FSizing) {
        const float Natural = GetNaturalHeight();
        // Differences up to half a unit are left alone: 72.4 against 72 changes nothing, 73 does.
        // FSizing stops a second pass if applying the height leads back here.
        if (std::abs(Natural - Height()) > 0.5f) {
            FSizing = true;
            try {
                // Inside a TQuarvelLayout the height is handed to the layout instead of being set
                // directly on the control.
                if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
                    Grid->SetChildControlHeight(this, Natural);
                else
                    SetHeight(Natural);
            } catch (...) {
                // Left set, the flag would switch automatic height off for the rest of the
                // control's life.
                FSizing = false;
                throw;
            }
            FSizing = false;
        }
    }
    Repaint();
}

// ---------------------------------------------------------------- input

void TQuarvelStepper::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    // Remembers the step under a left press; other buttons and design mode store -1, so the
    // release selects nothing.
    FPressedIndex
        = Button == fw::TMouseButton::mbLeft && !ComponentState().testFlag(fw::csDesigning) ? StepAt(X, Y) : -1;
}

void TQuarvelStepper::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    const int32_t Pressed = FPressedIndex;
    FPressedIndex = -1;
    const int32_t I = StepAt(X, Y);
    // A click needs press and release on the same step. Two misses match as -1, and CanNavigateTo
    // then refuses that index.
    if (Button != fw::TMouseButton::mbLeft || I != Pressed || !CanNavigateTo(I))
        return;
    QPointer<TQuarvelStepper> Guard(this);
    if (AskChanging(I) && Guard)
        SetStepIndex(I);
}

void TQuarvelStepper::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    SetCursor(CanNavigateTo(StepAt(X, Y)) ? fw::crHandPoint : fw::crDefault);
}

// ---------------------------------------------------------------- settings

void TQuarvelStepper::SetOrientation(TQuarvelStepperOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    StepsChanged();
}

void TQuarvelStepper::SetShowLabels(TQuarvelStepperLabels Value)
{
    if (FShowLabels == Value)
        return;
    FShowLabels = Value;
    StepsChanged();
}

// Sizes under 12 are dropped, not raised to 12. An accepted size goes through StepsChanged because
// it can change the natural height.
void TQuarvelStepper::SetCircleSize(float Value)
{
    if (Value < 12 || Value == FCircleSize)
        return;
    FCircleSize = Value;
    StepsChanged();
}

void TQuarvelStepper::SetLineThickness(float Value)
{
    if (Value <= 0 || Value == FLineThickness)
        return;
    FLineThickness = Value;
    // Repaint alone is used here: the height is not measured again and the cached label fit stays
    // valid.
    Repaint();
}

void TQuarvelStepper::SetStepSpacing(float Value)
{
    if (Value < 0 || Value == FStepSpacing)
        return;
    FStepSpacing = Value;
    StepsChanged();
}

void TQuarvelStepper::SetActiveStyle(TQuarvelButtonStyle Value)
{
    if (FActiveStyle == Value)
        return;
    FActiveStyle = Value;
    Repaint();
}

void TQuarvelStepper::SetDoneStyle(TQuarvelButtonStyle Value)
{
    if (FDoneStyle == Value)
        return;
    FDoneStyle = Value;
    Repaint();
}

// Sets the colour but leaves FActiveStyle as it is, unlike ApplyStyleController, which sets both.
void TQuarvelStepper::SetActiveColor(fw::TAlphaColor Value)
{
    FActiveColor = Value;
    Repaint();
}

void TQuarvelStepper::SetDoneColor(fw::TAlphaColor Value)
{
    FDoneColor = Value;
    Repaint();
}

void TQuarvelStepper::SetPendingColor(fw::TAlphaColor Value)
{
    FPendingColor = Value;
    Repaint();
}

void TQuarvelStepper::SetErrorColor(fw::TAlphaColor Value)
{
    FErrorColor = Value;
    Repaint();
}

void TQuarvelStepper::SetTextColor(fw::TAlphaColor Value)
{
    FTextColor = Value;
    Repaint();
}

void TQuarvelStepper::SetSkippedText(const QString& Value)
{
    if (FSkippedText == Value)
        return;
    FSkippedText = Value;
    StepsChanged();
}

// Copies the settings into the stepper's own font, whose change handler leads to StepsChanged.
void TQuarvelStepper::SetFont(fw::TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelStepper::FontChanged(fw::TObject*)
{
    StepsChanged();
}

void TQuarvelStepper::PaddingChanged(fw::TObject* Sender)
{
    // The handler saved in the constructor runs first, so the control is realigned before the
    // stepper measures itself.
    if (FInheritedPaddingChange)
        FInheritedPaddingChange(Sender);
    StepsChanged();
}

void TQuarvelStepper::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    StepsChanged();
}

void TQuarvelStepper::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelStepper::SetTabControl(fw::TTabControl* Value)
{
    if (FTabControl == Value)
        return;
    // Only a raw pointer is held. The notification request lets Notification clear it when the tab
    // control goes away, so it has to be withdrawn from the old one before switching.
    if (FTabControl)
        RemoveFreeNotification(FTabControl);
    FTabControl = Value;
    if (!Value)
        return;
    FreeNotification(Value);
    if (!IsLoading())
        SyncTabControl();
}

// ---------------------------------------------------------------- theming

void TQuarvelStepper::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    Repaint();
}

void TQuarvelStepper::HandleStyleChanged(const fw::TMessageBase* Message)
{
    // Nothing is lost by ignoring messages during loading, as Loaded reads the theme colours
    // itself.
    if (IsLoading() || IsDestroying())
        return;
    if (IsStyleChangeForControl(this, Message))
        ApplyThemeColors();
}

// Copies the controller's values over the stepper's own. A colour of 0 counts as not set and keeps
// the present one, and sizes pass the same limits as in the setters. The fields are written
// directly, so measuring is left to the StepsChanged at the end.
void TQuarvelStepper::ApplyStyleController()
{
    if (!FStyleController)
        return;
    if (const TQuarvelStepperStyles* Styles = FStyleController->StepperStyles()) {
        if (Styles->ActiveColor() != 0) {
            FActiveColor = Styles->ActiveColor();
            // The style is switched along with the colour, so that the custom colour is the one
            // selected.
            FActiveStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->DoneColor() != 0) {
            FDoneColor = Styles->DoneColor();
            FDoneStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->PendingColor() != 0)
            FPendingColor = Styles->PendingColor();
        if (Styles->ErrorColor() != 0)
            FErrorColor = Styles->ErrorColor();
        if (Styles->TextColor() != 0)
            FTextColor = Styles->TextColor();
        if (Styles->CircleSize() >= 12)
            FCircleSize = Styles->CircleSize();
        if (Styles->LineThickness() > 0)
            FLineThickness = Styles->LineThickness();
    }
    FStyleController->ApplyFont(this);
    StepsChanged();
}

void TQuarvelStepper::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleController();
}

void TQuarvelStepper::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Detaching the controller restores nothing: the values it copied in stay.
    if (!Value)
        return;
    ApplyStyleController();
}

// Uses the same test by which ApplyStyleController copies the pending colour.
bool TQuarvelStepper::ControllerSetsPending() const
{
    return FStyleController && FStyleController->StepperStyles()
        && FStyleController->StepperStyles()->PendingColor() != 0;
}

bool TQuarvelStepper::ControllerSetsText() const
{
    return FStyleController && FStyleController->StepperStyles() && FStyleController->StepperStyles()->TextColor() != 0;
}

// ---------------------------------------------------------------- lifecycle

void TQuarvelStepper::Loaded()
{
    fw::TControl::Loaded();
    // Settles the index stored raw while loading, now that the steps are present: 5 with three
    // steps becomes 3. OnChange is not raised for this.
    FStepIndex = std::clamp(FStepIndex, 0, FItems->Count());
    ApplyThemeColors();
    StepsChanged();
    SyncTabControl();
}

void TQuarvelStepper::DoRootChanged()
{
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelStepper::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // The link looks at the notice first and may claim it; past this line only removals are left.
    if (FStyleController.Removed(AComponent, Operation) || Operation != fw::TOperation::opRemove)
        return;
    if (AComponent == FTabControl)
        FTabControl = nullptr;
}

void RegisterStepperClasses()
{
    // The static local runs the registration once, however often the function is called. The event
    // type goes first because the stepper class has a property of that type.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelStepChangingEvent>();
        fw::RegisterClass<TQuarvelStepper>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Stepper.cpp"
