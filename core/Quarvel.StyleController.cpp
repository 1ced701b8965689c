// The style controller: owns the style groups, keeps the ordered list of change handlers and
// calls them whenever a value changes.

#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Reflection.h"

#include <QPointer>

namespace Quarvel {

// Creates the style groups and hands each one this controller. The group setters and the resolvers
// use these pointers without a null check, so a new group has to be created here before anything
// reads or assigns it.
TQuarvelStyleController::TQuarvelStyleController(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
{
    FAdvancedGridColors = std::make_unique<TQuarvelAdvancedGridColors>(this);
    FAdvancedPanelStyles = std::make_unique<TQuarvelAdvancedPanelStyles>(this);
    FLayoutColors = std::make_unique<TQuarvelLayoutColors>(this);
    FAdvancedProgressBarStyles = std::make_unique<TQuarvelAdvancedProgressBarStyles>(this);
    FAdvancedProgressCircleStyles = std::make_unique<TQuarvelAdvancedProgressCircleStyles>(this);
    FAdvancedButtonColors = std::make_unique<TQuarvelAdvancedButtonColors>(this);
    FAdvancedSwitchColors = std::make_unique<TQuarvelAdvancedSwitchColors>(this);
    FAdvancedRadioButtonStyles = std::make_unique<TQuarvelAdvancedRadioButtonStyles>(this);
    FAdvancedRatingStyles = std::make_unique<TQuarvelAdvancedRatingStyles>(this);
    FBadgeStyles = std::make_unique<TQuarvelBadgeStyles>(this);
    FAdvancedImageStyles = std::make_unique<TQuarvelAdvancedImageStyles>(this);
    FDateTimeEditorStyles = std::make_unique<TQuarvelDateTimeEditorStyles>(this);
    FToastStyles = std::make_unique<TQuarvelToastStyles>(this);
    FFont = std::make_unique<TQuarvelFontStyles>(this);
    FDialogStyles = std::make_unique<TQuarvelDialogStyles>(this);
    FStandardControlStyles = std::make_unique<TQuarvelStandardControlStyles>(this);
    FAdvancedButtonStyles = std::make_unique<TQuarvelAdvancedButtonStyles>(this);
    FOptionSelectorStyles = std::make_unique<TQuarvelOptionSelectorStyles>(this);
    FLetterSelectorStyles = std::make_unique<TQuarvelLetterSelectorStyles>(this);
    FPassLockStyles = std::make_unique<TQuarvelPassLockStyles>(this);
    FTileListStyles = std::make_unique<TQuarvelTileListStyles>(this);
    FCalloutStyles = std::make_unique<TQuarvelCalloutStyles>(this);
    FAdvancedTreeViewStyles = std::make_unique<TQuarvelAdvancedTreeViewStyles>(this);
    FOrgChartStyles = std::make_unique<TQuarvelOrgChartStyles>(this);
    FChartsStyles = std::make_unique<TQuarvelChartsStyles>(this);
    FTimelineStyles = std::make_unique<TQuarvelTimelineStyles>(this);
    FAdvancedCalendarStyles = std::make_unique<TQuarvelAdvancedCalendarStyles>(this);
    FSignatureCaptureStyles = std::make_unique<TQuarvelSignatureCaptureStyles>(this);
    FActionSheetStyles = std::make_unique<TQuarvelActionSheetStyles>(this);
    FSearchComboBoxStyles = std::make_unique<TQuarvelSearchComboBoxStyles>(this);
    FTabBarStyles = std::make_unique<TQuarvelTabBarStyles>(this);
    FNumericStepperStyles = std::make_unique<TQuarvelNumericStepperStyles>(this);
    FChipsStyles = std::make_unique<TQuarvelChipsStyles>(this);
    FCardStyles = std::make_unique<TQuarvelCardStyles>(this);
    FNavMenuStyles = std::make_unique<TQuarvelNavMenuStyles>(this);
    FValidatedEditStyles = std::make_unique<TQuarvelValidatedEditStyles>(this);
    FSliderStyles = std::make_unique<TQuarvelSliderStyles>(this);
    FStepperStyles = std::make_unique<TQuarvelStepperStyles>(this);
    FEmojiPickerStyles = std::make_unique<TQuarvelEmojiPickerStyles>(this);
    FCameraStyles = std::make_unique<TQuarvelCameraStyles>(this);
    FMediaPlayerStyles = std::make_unique<TQuarvelMediaPlayerStyles>(this);
    FLEDMatrixStyles = std::make_unique<TQuarvelLEDMatrixStyles>(this);
    FChatViewStyles = std::make_unique<TQuarvelChatViewStyles>(this);
    FColorPickerStyles = std::make_unique<TQuarvelColorPickerStyles>(this);
    FSkeletonStyles = std::make_unique<TQuarvelSkeletonStyles>(this);
    FEmptyStateStyles = std::make_unique<TQuarvelEmptyStateStyles>(this);
}

TQuarvelStyleController::~TQuarvelStyleController()
{
    // A plain delete skips BeforeDestruction; subscribers that hold no free notification would
    // keep a freed controller, and the others hear of it only once this object is gone.
    ClearSubscriberLinks();
    // The groups go first; the list is released after them, so a change made from here on
    // (a free-notification handler, say) calls nobody.
    FEmptyStateStyles.reset();
    FColorPickerStyles.reset();
    FChatViewStyles.reset();
    FLEDMatrixStyles.reset();
    FMediaPlayerStyles.reset();
    FCameraStyles.reset();
    FEmojiPickerStyles.reset();
    FStepperStyles.reset();
    FSliderStyles.reset();
    FValidatedEditStyles.reset();
    FNavMenuStyles.reset();
    FCardStyles.reset();
    FChipsStyles.reset();
    FNumericStepperStyles.reset();
    FTabBarStyles.reset();
    FSearchComboBoxStyles.reset();
    FActionSheetStyles.reset();
    FSignatureCaptureStyles.reset();
    FAdvancedCalendarStyles.reset();
    FTimelineStyles.reset();
    FChartsStyles.reset();
    FOrgChartStyles.reset();
    FAdvancedTreeViewStyles.reset();
    FCalloutStyles.reset();
    FTileListStyles.reset();
    FPassLockStyles.reset();
    FLetterSelectorStyles.reset();
    FOptionSelectorStyles.reset();
    FAdvancedButtonStyles.reset();
    FStandardControlStyles.reset();
    FDialogStyles.reset();
    FFont.reset();
    FToastStyles.reset();
    FDateTimeEditorStyles.reset();
    FAdvancedImageStyles.reset();
    FBadgeStyles.reset();
    FAdvancedRatingStyles.reset();
    FAdvancedRadioButtonStyles.reset();
    FAdvancedSwitchColors.reset();
    FAdvancedButtonColors.reset();
    FAdvancedProgressCircleStyles.reset();
    FAdvancedProgressBarStyles.reset();
    FLayoutColors.reset();
    FAdvancedPanelStyles.reset();
    FAdvancedGridColors.reset();
    // Subscribe, Unsubscribe, NotifyChanged and ClearSubscriberLinks all test this pointer first,
    // so a call that arrives after the reset, while the remaining members are torn down, returns
    // without touching a list.
    FSubscribers.reset();
}

void TQuarvelStyleController::BeforeDestruction()
{
    // Runs while the controller is still whole, so the setters it triggers in the subscribers can
    // use it normally. The second pass in the destructor is harmless: components whose property no
    // longer holds this controller are passed over.
    ClearSubscriberLinks();
    fw::TComponent::BeforeDestruction();
}

// Finds the subscribers through their handlers and sets their StyleController property to null by
// reflection, so the controller needs to know no component class. A component that keeps its link
// under another property name is not reached this way.
void TQuarvelStyleController::ClearSubscriberLinks()
{
    if (!FSubscribers)
        return;
    // Clearing a link unsubscribes its component, so the walk runs over a copy.
    const QList<fw::TNotifyEvent> Copy = *FSubscribers;
    // QList shares its data between copies, so the copy costs little until the first removal
    // detaches the live list; the walk then goes on over the old contents.
    for (const fw::TNotifyEvent& Entry : Copy) {
        // A handler may belong to an object that is no component, or have no target object at all;
        // both give null here and are left alone.
        auto* Component = dynamic_cast<fw::TComponent*>(Entry.TargetObject());
        if (!Component)
            continue;
        // The property is looked up by name, so renaming it in a component would silently take
        // that component out of this cleanup. The kind check keeps a property of the same name but
        // another type from being read as an object.
        const fw::TPropInfo* Info = fw::GetPropInfo(Component, QStringLiteral("StyleController"));
        if (!Info || Info->Kind != fw::TPropKind::pkComponent)
            continue;
        // A component can be subscribed here while its property names another controller; writing
        // null then would cut a link that is not ours.
        if (fw::GetObjectProp(Component, Info->Name) != this)
            continue;
        // Written through the property and not into a field, so that the component's own setter
        // does the unlinking.
        fw::SetObjectProp(Component, Info->Name, nullptr);
    }
}

void TQuarvelStyleController::SetColorScheme(TQuarvelGridColorScheme Value)
{
    // Setting the current scheme again calls nobody, which also ends the recursion when a handler
    // writes the same scheme back.
    if (FColorScheme == Value)
        return;
    // Stored before the notification, because handlers that ask the GetEffective methods must
    // already get the new scheme's colours.
    FColorScheme = Value;
    NotifyChanged();
}

void TQuarvelStyleController::Subscribe(const fw::TNotifyEvent& ANotifyEvent)
{
    // A handler is held at most once, so it is called once per change and a single Unsubscribe is
    // enough to drop it. A repeated Subscribe also leaves its place in the order unchanged.
    if (!FSubscribers || FSubscribers->contains(ANotifyEvent))
        return;
    FSubscribers->append(ANotifyEvent);
}

void TQuarvelStyleController::Unsubscribe(const fw::TNotifyEvent& ANotifyEvent)
{
    if (!FSubscribers)
        return;
    // Removing a handler that is not in the list does nothing, so unsubscribing twice is allowed.
    FSubscribers->removeOne(ANotifyEvent);
}

// Calls the subscribers in the order of their subscription, then FOnStyleChanged. Handlers may
// subscribe, unsubscribe, change a style or free the controller. A change made inside a handler
// starts a nested walk with its own record, which reaches every live handler before the outer walk
// resumes.
void TQuarvelStyleController::NotifyChanged()
{
    // Without a list the whole notification is dropped, FOnStyleChanged included.
    if (!FSubscribers)
        return;
    // Walking the live list by position would pass over the entry after one that unsubscribes
    // during the walk. Instead each step calls the first live entry not yet called: entries
    // removed meanwhile are skipped, the rest keep their order, and a handler subscribed during
    // the walk is still called in it.
    QPointer<TQuarvelStyleController> Guard(this);
    // Remembers handlers by value, not by position, so one that unsubscribes and subscribes again
    // during the walk is not called a second time.
    QList<fw::TNotifyEvent> Called;
    for (;;) {
        // Guard has to be tested first: once the controller is freed, reading FSubscribers would
        // itself touch freed memory. QPointer turns null by itself when its object is destroyed.
        if (!Guard || !FSubscribers)
            return; // A handler freed this controller, or its list is gone.
        const fw::TNotifyEvent* Next = nullptr;
        // Each turn searches from the front again. With A, B and C, if A unsubscribes itself while
        // called, the list becomes B, C and the next search finds B, where a position counter at 1
        // would have gone on to C. as_const keeps the loop from detaching the list.
        for (const fw::TNotifyEvent& Entry : std::as_const(*FSubscribers)) {
            // Empty handlers are skipped here, since Subscribe does not turn them away.
            if (Entry && !Called.contains(Entry)) {
                Next = &Entry;
                break;
            }
        }
        if (!Next)
            break;
        // Copied before the call because Next points into the live list, which the handler may
        // change or release while it runs.
        const fw::TNotifyEvent Handler = *Next;
        Called.append(Handler);
        Handler(this);
    }
    // Reached only from a turn in which Guard still held, so the members are valid here. It runs
    // last, when the subscribers have already been called.
    if (FOnStyleChanged)
        FOnStyleChanged(this);
}

// Common path of the group setters. The group object itself stays in place, so pointers to it
// remain valid, and Value is not taken over: it still belongs to the caller. Nothing is notified
// here, unlike in SetColorScheme, so word of the change has to come from the group's Assign.
void TQuarvelStyleController::AssignGroup(fw::TPersistent* Own, fw::TPersistent* Value)
{
    // Null leaves the group as it is; it neither clears nor resets the values.
    if (!Value)
        return;
    Own->Assign(Value);
}

// This setter and those below differ only in their group. The typed parameter matters, because
// AssignGroup takes any TPersistent and would not notice a group of the wrong family.
void TQuarvelStyleController::SetAdvancedPanelStyles(TQuarvelAdvancedPanelStyles* Value)
{
    AssignGroup(FAdvancedPanelStyles.get(), Value);
}

void TQuarvelStyleController::SetLayoutColors(TQuarvelLayoutColors* Value)
{
    AssignGroup(FLayoutColors.get(), Value);
}

void TQuarvelStyleController::SetAdvancedProgressBarStyles(TQuarvelAdvancedProgressBarStyles* Value)
{
    // Of these values, the resolvers use the background and progress colours only under gcsCustom,
    // whereas a text colour other than black shows under every scheme.
    AssignGroup(FAdvancedProgressBarStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedProgressCircleStyles(TQuarvelAdvancedProgressCircleStyles* Value)
{
    // The ring's four colour resolvers read this group only under gcsCustom, so an assignment
    // under another scheme leaves their results unchanged.
    AssignGroup(FAdvancedProgressCircleStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedButtonColors(TQuarvelAdvancedButtonColors* Value)
{
    // The button resolvers read this group, not the one behind SetAdvancedButtonStyles, and only
    // under gcsCustom.
    AssignGroup(FAdvancedButtonColors.get(), Value);
}

void TQuarvelStyleController::SetAdvancedSwitchColors(TQuarvelAdvancedSwitchColors* Value)
{
    // Nonzero colours assigned here override the scheme at once, without a switch to gcsCustom.
    AssignGroup(FAdvancedSwitchColors.get(), Value);
}

void TQuarvelStyleController::SetAdvancedRadioButtonStyles(TQuarvelAdvancedRadioButtonStyles* Value)
{
    AssignGroup(FAdvancedRadioButtonStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedRatingStyles(TQuarvelAdvancedRatingStyles* Value)
{
    AssignGroup(FAdvancedRatingStyles.get(), Value);
}

void TQuarvelStyleController::SetBadgeStyles(TQuarvelBadgeStyles* Value)
{
    AssignGroup(FBadgeStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedImageStyles(TQuarvelAdvancedImageStyles* Value)
{
    AssignGroup(FAdvancedImageStyles.get(), Value);
}

void TQuarvelStyleController::SetDateTimeEditorStyles(TQuarvelDateTimeEditorStyles* Value)
{
    AssignGroup(FDateTimeEditorStyles.get(), Value);
}

void TQuarvelStyleController::SetToastStyles(TQuarvelToastStyles* Value)
{
    AssignGroup(FToastStyles.get(), Value);
}

void TQuarvelStyleController::SetFont(TQuarvelFontStyles* Value)
{
    AssignGroup(FFont.get(), Value);
}

void TQuarvelStyleController::SetDialogStyles(TQuarvelDialogStyles* Value)
{
    // Assigned values take precedence over both the dark scheme and the dialog's own look; colours
    // of 0 and a negative radius let those through again.
    AssignGroup(FDialogStyles.get(), Value);
}

void TQuarvelStyleController::SetStandardControlStyles(TQuarvelStandardControlStyles* Value)
{
    AssignGroup(FStandardControlStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedButtonStyles(TQuarvelAdvancedButtonStyles* Value)
{
    AssignGroup(FAdvancedButtonStyles.get(), Value);
}

void TQuarvelStyleController::SetOptionSelectorStyles(TQuarvelOptionSelectorStyles* Value)
{
    AssignGroup(FOptionSelectorStyles.get(), Value);
}

void TQuarvelStyleController::SetLetterSelectorStyles(TQuarvelLetterSelectorStyles* Value)
{
    AssignGroup(FLetterSelectorStyles.get(), Value);
}

void TQuarvelStyleController::SetPassLockStyles(TQuarvelPassLockStyles* Value)
{
    AssignGroup(FPassLockStyles.get(), Value);
}

void TQuarvelStyleController::SetTileListStyles(TQuarvelTileListStyles* Value)
{
    AssignGroup(FTileListStyles.get(), Value);
}

void TQuarvelStyleController::SetCalloutStyles(TQuarvelCalloutStyles* Value)
{
    AssignGroup(FCalloutStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedTreeViewStyles(TQuarvelAdvancedTreeViewStyles* Value)
{
    AssignGroup(FAdvancedTreeViewStyles.get(), Value);
}

void TQuarvelStyleController::SetOrgChartStyles(TQuarvelOrgChartStyles* Value)
{
    AssignGroup(FOrgChartStyles.get(), Value);
}

void TQuarvelStyleController::SetChartsStyles(TQuarvelChartsStyles* Value)
{
    AssignGroup(FChartsStyles.get(), Value);
}

void TQuarvelStyleController::SetTimelineStyles(TQuarvelTimelineStyles* Value)
{
    AssignGroup(FTimelineStyles.get(), Value);
}

void TQuarvelStyleController::SetAdvancedCalendarStyles(TQuarvelAdvancedCalendarStyles* Value)
{
    AssignGroup(FAdvancedCalendarStyles.get(), Value);
}

void TQuarvelStyleController::SetSignatureCaptureStyles(TQuarvelSignatureCaptureStyles* Value)
{
    AssignGroup(FSignatureCaptureStyles.get(), Value);
}

void TQuarvelStyleController::SetActionSheetStyles(TQuarvelActionSheetStyles* Value)
{
    AssignGroup(FActionSheetStyles.get(), Value);
}

void TQuarvelStyleController::SetSearchComboBoxStyles(TQuarvelSearchComboBoxStyles* Value)
{
    AssignGroup(FSearchComboBoxStyles.get(), Value);
}

void TQuarvelStyleController::SetTabBarStyles(TQuarvelTabBarStyles* Value)
{
    AssignGroup(FTabBarStyles.get(), Value);
}

void TQuarvelStyleController::SetNumericStepperStyles(TQuarvelNumericStepperStyles* Value)
{
    AssignGroup(FNumericStepperStyles.get(), Value);
}

void TQuarvelStyleController::SetChipsStyles(TQuarvelChipsStyles* Value)
{
    AssignGroup(FChipsStyles.get(), Value);
}

void TQuarvelStyleController::SetCardStyles(TQuarvelCardStyles* Value)
{
    AssignGroup(FCardStyles.get(), Value);
}

void TQuarvelStyleController::SetNavMenuStyles(TQuarvelNavMenuStyles* Value)
{
    AssignGroup(FNavMenuStyles.get(), Value);
}

void TQuarvelStyleController::SetValidatedEditStyles(TQuarvelValidatedEditStyles* Value)
{
    AssignGroup(FValidatedEditStyles.get(), Value);
}

void TQuarvelStyleController::SetSliderStyles(TQuarvelSliderStyles* Value)
{
    AssignGroup(FSliderStyles.get(), Value);
}

void TQuarvelStyleController::SetStepperStyles(TQuarvelStepperStyles* Value)
{
    AssignGroup(FStepperStyles.get(), Value);
}

void TQuarvelStyleController::SetEmojiPickerStyles(TQuarvelEmojiPickerStyles* Value)
{
    AssignGroup(FEmojiPickerStyles.get(), Value);
}

void TQuarvelStyleController::SetCameraStyles(TQuarvelCameraStyles* Value)
{
    AssignGroup(FCameraStyles.get(), Value);
}

void TQuarvelStyleController::SetMediaPlayerStyles(TQuarvelMediaPlayerStyles* Value)
{
    AssignGroup(FMediaPlayerStyles.get(), Value);
}

void TQuarvelStyleController::SetLEDMatrixStyles(TQuarvelLEDMatrixStyles* Value)
{
    AssignGroup(FLEDMatrixStyles.get(), Value);
}

void TQuarvelStyleController::SetChatViewStyles(TQuarvelChatViewStyles* Value)
{
    AssignGroup(FChatViewStyles.get(), Value);
}

void TQuarvelStyleController::SetColorPickerStyles(TQuarvelColorPickerStyles* Value)
{
    AssignGroup(FColorPickerStyles.get(), Value);
}

void TQuarvelStyleController::SetSkeletonStyles(TQuarvelSkeletonStyles* Value)
{
    AssignGroup(FSkeletonStyles.get(), Value);
}

void TQuarvelStyleController::SetEmptyStateStyles(TQuarvelEmptyStateStyles* Value)
{
    AssignGroup(FEmptyStateStyles.get(), Value);
}

// Current is a reference to the caller's own pointer, updated in place. Passing the controller
// already held would unsubscribe and subscribe again, moving the handler to the end of the call
// order; TQuarvelStyleControllerLink::Set returns early in that case.
void RelinkStyleController(fw::TComponent* Subscriber, TQuarvelStyleController*& Current,
    TQuarvelStyleController* Value, const fw::TNotifyEvent& Handler)
{
    // The old controller is called here, so it must still be whole. For one that is being
    // destroyed, TQuarvelStyleControllerLink::Removed just clears its pointer and does not come
    // this way.
    if (Current) {
        Current->Unsubscribe(Handler);
        Subscriber->RemoveFreeNotification(Current);
    }
    // Has to follow the two calls above, which still need the old pointer.
    Current = Value;
    if (!Value)
        return;
    // Undone by RemoveFreeNotification above on the next move. The two registrations belong
    // together: the handler reports style changes, the free notification the controller's removal.
    Subscriber->FreeNotification(Value);
    Value->Subscribe(Handler);
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.cpp"
