/*
 * Holds the look shared by a set of components and hands it out in two ways. Components pull: the
 * style groups are exposed by pointer, and the GetEffective methods each answer for one value, the
 * inline ones straight from a group. Text styles are pushed instead, by walking a tree of
 * framework objects from a given root. A change runs through NotifyChanged, which serves the
 * subscriber list before the single OnStyleChanged handler. The groups must exist before a
 * resolver is called, because the inline resolvers dereference them without a null test.
 */
#pragma once
// Theming: the style groups a controller owns (one value object per component family, every
// value starting "not set") and TQuarvelStyleController, which calls its subscribers whenever
// any of those values or its colour scheme changes.

#include "core/Quarvel.StyleController.Groups.h"
#include "core/Quarvel.Types.h"
#include "framework/Classes.h"
#include "framework/Event.h"

#include <QList>

#include <memory>

namespace fw {
// Only pointers to this type appear below, so the forward declaration is enough and the header
// need not include its definition. Code that calls through such a pointer has to include the full
// definition itself.
class TFmxObject;
} // namespace fw

namespace Quarvel {

/// The theming component: a colour scheme, one style group per component family and an ordered
/// list of change handlers called whenever any of them changes.
class TQuarvelStyleController : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelGridColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_CLASSINFO("default:ColorScheme", "gcsLight")
    Q_PROPERTY(
        Quarvel::TQuarvelAdvancedPanelStyles* AdvancedPanelStyles READ AdvancedPanelStyles WRITE SetAdvancedPanelStyles)
    Q_PROPERTY(Quarvel::TQuarvelLayoutColors* LayoutColors READ LayoutColors WRITE SetLayoutColors)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedProgressBarStyles* AdvancedProgressBarStyles READ AdvancedProgressBarStyles
            WRITE SetAdvancedProgressBarStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedProgressCircleStyles* AdvancedProgressCircleStyles READ
            AdvancedProgressCircleStyles WRITE SetAdvancedProgressCircleStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedButtonColors* AdvancedButtonColors READ AdvancedButtonColors WRITE
            SetAdvancedButtonColors)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedSwitchColors* AdvancedSwitchColors READ AdvancedSwitchColors WRITE
            SetAdvancedSwitchColors)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedRadioButtonStyles* AdvancedRadioButtonStyles READ AdvancedRadioButtonStyles
            WRITE SetAdvancedRadioButtonStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedRatingStyles* AdvancedRatingStyles READ AdvancedRatingStyles WRITE
            SetAdvancedRatingStyles)
    Q_PROPERTY(Quarvel::TQuarvelBadgeStyles* BadgeStyles READ BadgeStyles WRITE SetBadgeStyles)
    Q_PROPERTY(
        Quarvel::TQuarvelAdvancedImageStyles* AdvancedImageStyles READ AdvancedImageStyles WRITE SetAdvancedImageStyles)
    Q_PROPERTY(Quarvel::TQuarvelDateTimeEditorStyles* DateTimeEditorStyles READ DateTimeEditorStyles WRITE
            SetDateTimeEditorStyles)
    Q_PROPERTY(Quarvel::TQuarvelToastStyles* ToastStyles READ ToastStyles WRITE SetToastStyles)
    Q_PROPERTY(Quarvel::TQuarvelFontStyles* Font READ Font WRITE SetFont)
    Q_PROPERTY(Quarvel::TQuarvelDialogStyles* DialogStyles READ DialogStyles WRITE SetDialogStyles)
    Q_PROPERTY(Quarvel::TQuarvelStandardControlStyles* StandardControlStyles READ StandardControlStyles WRITE
            SetStandardControlStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedButtonStyles* AdvancedButtonStyles READ AdvancedButtonStyles WRITE
            SetAdvancedButtonStyles)
    Q_PROPERTY(Quarvel::TQuarvelOptionSelectorStyles* OptionSelectorStyles READ OptionSelectorStyles WRITE
            SetOptionSelectorStyles)
    Q_PROPERTY(Quarvel::TQuarvelLetterSelectorStyles* LetterSelectorStyles READ LetterSelectorStyles WRITE
            SetLetterSelectorStyles)
    Q_PROPERTY(Quarvel::TQuarvelPassLockStyles* PassLockStyles READ PassLockStyles WRITE SetPassLockStyles)
    Q_PROPERTY(Quarvel::TQuarvelTileListStyles* TileListStyles READ TileListStyles WRITE SetTileListStyles)
    Q_PROPERTY(Quarvel::TQuarvelCalloutStyles* CalloutStyles READ CalloutStyles WRITE SetCalloutStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedTreeViewStyles* AdvancedTreeViewStyles READ AdvancedTreeViewStyles WRITE
            SetAdvancedTreeViewStyles)
    Q_PROPERTY(Quarvel::TQuarvelOrgChartStyles* OrgChartStyles READ OrgChartStyles WRITE SetOrgChartStyles)
    Q_PROPERTY(Quarvel::TQuarvelChartsStyles* ChartsStyles READ ChartsStyles WRITE SetChartsStyles)
    Q_PROPERTY(Quarvel::TQuarvelTimelineStyles* TimelineStyles READ TimelineStyles WRITE SetTimelineStyles)
    Q_PROPERTY(Quarvel::TQuarvelAdvancedCalendarStyles* AdvancedCalendarStyles READ AdvancedCalendarStyles WRITE
            SetAdvancedCalendarStyles)
    Q_PROPERTY(Quarvel::TQuarvelSignatureCaptureStyles* SignatureCaptureStyles READ SignatureCaptureStyles WRITE
            SetSignatureCaptureStyles)
    Q_PROPERTY(Quarvel::TQuarvelActionSheetStyles* ActionSheetStyles READ ActionSheetStyles WRITE SetActionSheetStyles)
    Q_PROPERTY(Quarvel::TQuarvelSearchComboBoxStyles* SearchComboBoxStyles READ SearchComboBoxStyles WRITE
            SetSearchComboBoxStyles)
    Q_PROPERTY(Quarvel::TQuarvelTabBarStyles* TabBarStyles READ TabBarStyles WRITE SetTabBarStyles)
    Q_PROPERTY(Quarvel::TQuarvelNumericStepperStyles* NumericStepperStyles READ NumericStepperStyles WRITE
            SetNumericStepperStyles)
    Q_PROPERTY(Quarvel::TQuarvelChipsStyles* ChipsStyles READ ChipsStyles WRITE SetChipsStyles)
    Q_PROPERTY(Quarvel::TQuarvelCardStyles* CardStyles READ CardStyles WRITE SetCardStyles)
    Q_PROPERTY(Quarvel::TQuarvelNavMenuStyles* NavMenuStyles READ NavMenuStyles WRITE SetNavMenuStyles)
    Q_PROPERTY(
        Quarvel::TQuarvelValidatedEditStyles* ValidatedEditStyles READ ValidatedEditStyles WRITE SetValidatedEditStyles)
    Q_PROPERTY(Quarvel::TQuarvelSliderStyles* SliderStyles READ SliderStyles WRITE SetSliderStyles)
    Q_PROPERTY(Quarvel::TQuarvelStepperStyles* StepperStyles READ StepperStyles WRITE SetStepperStyles)
    Q_PROPERTY(Quarvel::TQuarvelEmojiPickerStyles* EmojiPickerStyles READ EmojiPickerStyles WRITE SetEmojiPickerStyles)
    Q_PROPERTY(Quarvel::TQuarvelCameraStyles* CameraStyles READ CameraStyles WRITE SetCameraStyles)
    Q_PROPERTY(Quarvel::TQuarvelMediaPlayerStyles* MediaPlayerStyles READ MediaPlayerStyles WRITE SetMediaPlayerStyles)
    Q_PROPERTY(Quarvel::TQuarvelLEDMatrixStyles* LEDMatrixStyles READ LEDMatrixStyles WRITE SetLEDMatrixStyles)
    Q_PROPERTY(Quarvel::TQuarvelChatViewStyles* ChatViewStyles READ ChatViewStyles WRITE SetChatViewStyles)
    Q_PROPERTY(Quarvel::TQuarvelColorPickerStyles* ColorPickerStyles READ ColorPickerStyles WRITE SetColorPickerStyles)
    Q_PROPERTY(Quarvel::TQuarvelSkeletonStyles* SkeletonStyles READ SkeletonStyles WRITE SetSkeletonStyles)
    Q_PROPERTY(Quarvel::TQuarvelEmptyStateStyles* EmptyStateStyles READ EmptyStateStyles WRITE SetEmptyStateStyles)
    Q_PROPERTY(fw::TNotifyEvent OnStyleChanged READ OnStyleChanged WRITE SetOnStyleChanged)
public:
    // The default of no owner lets a controller stand on its own, in which case whoever created it
    // has to delete it. The explicit keyword stops a plain TComponent pointer from being converted
    // silently into a new controller.
    explicit TQuarvelStyleController(fw::TComponent* AOwner = nullptr);
    // The groups and the subscriber list sit in unique_ptr fields, so they are deleted along with
    // the controller. A pointer obtained earlier from a group accessor must not be used after
    // this.
    ~TQuarvelStyleController() override;
    /// Clears the StyleController link of every subscribed component that still names this one.
    void BeforeDestruction() override;

    /// By default gcsLight; a change calls every subscriber, then OnStyleChanged.
    TQuarvelGridColorScheme ColorScheme() const { return FColorScheme; }
    // The new scheme is not handed to the subscribers: a notify handler receives only the Sender,
    // so it has to ask back through ColorScheme() or a resolver.
    void SetColorScheme(TQuarvelGridColorScheme Value);

    /// Adds the handler at the end unless an equal one (same object and member) is held.
    void Subscribe(const fw::TNotifyEvent& ANotifyEvent);
    /// Removes the equal handler, if held.
    void Unsubscribe(const fw::TNotifyEvent& ANotifyEvent);
    /// The handlers in calling order (empty once the destructor has released the list).
    QList<fw::TNotifyEvent> Subscribers() const { return FSubscribers ? *FSubscribers : QList<fw::TNotifyEvent>(); }

    /// Calls every subscriber, then OnStyleChanged, with Sender = this controller.
    void NotifyChanged();

    /// Pushes Font.Family into every object of the tree and Font.Size into ARoot alone (when it
    /// is Stored), taking what it applies out of StyledSettings so the style cannot override it.
    void ApplyFont(fw::TFmxObject* ARoot);
    /// As ApplyFont, and also StandardControlStyles.TextColor (when set) into every object that
    /// has text settings.
    void ApplyStandardControlStyles(fw::TFmxObject* AControl);

    // The setters of the groups copy values into the controller's own object (nil is ignored);
    // the object itself is never replaced.
    TQuarvelAdvancedPanelStyles* AdvancedPanelStyles() const { return FAdvancedPanelStyles.get(); }
    // Value stays with the caller. The controller takes a raw pointer and copies from it, so a
    // temporary group may be passed and deleted afterwards.
    void SetAdvancedPanelStyles(TQuarvelAdvancedPanelStyles* Value);
    // The accessor is const, yet its pointer leads to a changeable object, so a caller with a
    // const controller can still edit the group. Ownership stays with the controller, and callers
    // must not delete the result.
    TQuarvelLayoutColors* LayoutColors() const { return FLayoutColors.get(); }
    void SetLayoutColors(TQuarvelLayoutColors* Value);
    // The stroke, radii and corners come back unaltered from the inline resolvers below, while the
    // progress bar's background, progress and text colours have resolvers that are not plain
    // inline reads.
    TQuarvelAdvancedProgressBarStyles* AdvancedProgressBarStyles() const { return FAdvancedProgressBarStyles.get(); }
    void SetAdvancedProgressBarStyles(TQuarvelAdvancedProgressBarStyles* Value);
    // Ring thickness and indicator size are read from this group as they are. The progress,
    // unused, indicator and text colours of a circle have resolvers of their own, so a component
    // should ask those for a colour.
    TQuarvelAdvancedProgressCircleStyles* AdvancedProgressCircleStyles() const
    {
        return FAdvancedProgressCircleStyles.get();
    }
    void SetAdvancedProgressCircleStyles(TQuarvelAdvancedProgressCircleStyles* Value);
    // Separate from AdvancedButtonStyles: the two are different objects with their own setters, so
    // assigning one leaves the other as it was. GetEffectiveButtonGroupSelectedColour reads from
    // this one.
    TQuarvelAdvancedButtonColors* AdvancedButtonColors() const { return FAdvancedButtonColors.get(); }
    void SetAdvancedButtonColors(TQuarvelAdvancedButtonColors* Value);
    // The border colour is the one switch colour read inline from this group; the on, off, thumb
    // and text colours each have a non-inline resolver.
    TQuarvelAdvancedSwitchColors* AdvancedSwitchColors() const { return FAdvancedSwitchColors.get(); }
    void SetAdvancedSwitchColors(TQuarvelAdvancedSwitchColors* Value);
    // No GetEffective method is named after this group or after the rating, badge, image,
    // date-time editor and toast groups that follow. A component reads such values from the
    // returned object and must be ready to meet one that is not set.
    TQuarvelAdvancedRadioButtonStyles* AdvancedRadioButtonStyles() const { return FAdvancedRadioButtonStyles.get(); }
    void SetAdvancedRadioButtonStyles(TQuarvelAdvancedRadioButtonStyles* Value);
    TQuarvelAdvancedRatingStyles* AdvancedRatingStyles() const { return FAdvancedRatingStyles.get(); }
    void SetAdvancedRatingStyles(TQuarvelAdvancedRatingStyles* Value);
    TQuarvelBadgeStyles* BadgeStyles() const { return FBadgeStyles.get(); }
    void SetBadgeStyles(TQuarvelBadgeStyles* Value);
    TQuarvelAdvancedImageStyles* AdvancedImageStyles() const { return FAdvancedImageStyles.get(); }
    void SetAdvancedImageStyles(TQuarvelAdvancedImageStyles* Value);
    TQuarvelDateTimeEditorStyles* DateTimeEditorStyles() const { return FDateTimeEditorStyles.get(); }
    void SetDateTimeEditorStyles(TQuarvelDateTimeEditorStyles* Value);
    TQuarvelToastStyles* ToastStyles() const { return FToastStyles.get(); }
    void SetToastStyles(TQuarvelToastStyles* Value);
    // Source of the family and size that ApplyFont pushes. The two travel differently: with a
    // panel holding two labels passed as the root, the family goes to all three objects, but a
    // stored size goes to the panel alone.
    TQuarvelFontStyles* Font() const { return FFont.get(); }
    void SetFont(TQuarvelFontStyles* Value);
    // Values set here outrank a dialog's own. The dialog resolvers take that own value as an
    // argument, so the group needs no knowledge of the dialog that is asking.
    TQuarvelDialogStyles* DialogStyles() const { return FDialogStyles.get(); }
    void SetDialogStyles(TQuarvelDialogStyles* Value);
    // TextColor is what ApplyStandardControlStyles adds to the font values when it walks a tree;
    // ApplyFont leaves text colours alone.
    TQuarvelStandardControlStyles* StandardControlStyles() const { return FStandardControlStyles.get(); }
    void SetStandardControlStyles(TQuarvelStandardControlStyles* Value);
    // The inline resolvers do not read this group; the one that concerns buttons goes to
    // AdvancedButtonColors.
    TQuarvelAdvancedButtonStyles* AdvancedButtonStyles() const { return FAdvancedButtonStyles.get(); }
    void SetAdvancedButtonStyles(TQuarvelAdvancedButtonStyles* Value);
    // From here to the last accessor, no resolver is named after the groups, so their values are
    // read through the returned objects.
    TQuarvelOptionSelectorStyles* OptionSelectorStyles() const { return FOptionSelectorStyles.get(); }
    void SetOptionSelectorStyles(TQuarvelOptionSelectorStyles* Value);
    TQuarvelLetterSelectorStyles* LetterSelectorStyles() const { return FLetterSelectorStyles.get(); }
    void SetLetterSelectorStyles(TQuarvelLetterSelectorStyles* Value);
    TQuarvelPassLockStyles* PassLockStyles() const { return FPassLockStyles.get(); }
    void SetPassLockStyles(TQuarvelPassLockStyles* Value);
    TQuarvelTileListStyles* TileListStyles() const { return FTileListStyles.get(); }
    void SetTileListStyles(TQuarvelTileListStyles* Value);
    TQuarvelCalloutStyles* CalloutStyles() const { return FCalloutStyles.get(); }
    void SetCalloutStyles(TQuarvelCalloutStyles* Value);
    TQuarvelAdvancedTreeViewStyles* AdvancedTreeViewStyles() const { return FAdvancedTreeViewStyles.get(); }
    void SetAdvancedTreeViewStyles(TQuarvelAdvancedTreeViewStyles* Value);
    TQuarvelOrgChartStyles* OrgChartStyles() const { return FOrgChartStyles.get(); }
    void SetOrgChartStyles(TQuarvelOrgChartStyles* Value);
    TQuarvelChartsStyles* ChartsStyles() const { return FChartsStyles.get(); }
    void SetChartsStyles(TQuarvelChartsStyles* Value);
    TQuarvelTimelineStyles* TimelineStyles() const { return FTimelineStyles.get(); }
    void SetTimelineStyles(TQuarvelTimelineStyles* Value);
    TQuarvelAdvancedCalendarStyles* AdvancedCalendarStyles() const { return FAdvancedCalendarStyles.get(); }
    // Passing another controller's group, as in
    // SetAdvancedCalendarStyles(Other->AdvancedCalendarStyles()), takes over its values and leaves
    // the two controllers independent, since each keeps its own object.
    void SetAdvancedCalendarStyles(TQuarvelAdvancedCalendarStyles* Value);
    TQuarvelSignatureCaptureStyles* SignatureCaptureStyles() const { return FSignatureCaptureStyles.get(); }
    void SetSignatureCaptureStyles(TQuarvelSignatureCaptureStyles* Value);
    TQuarvelActionSheetStyles* ActionSheetStyles() const { return FActionSheetStyles.get(); }
    void SetActionSheetStyles(TQuarvelActionSheetStyles* Value);
    TQuarvelSearchComboBoxStyles* SearchComboBoxStyles() const { return FSearchComboBoxStyles.get(); }
    void SetSearchComboBoxStyles(TQuarvelSearchComboBoxStyles* Value);
    TQuarvelTabBarStyles* TabBarStyles() const { return FTabBarStyles.get(); }
    void SetTabBarStyles(TQuarvelTabBarStyles* Value);
    TQuarvelNumericStepperStyles* NumericStepperStyles() const { return FNumericStepperStyles.get(); }
    void SetNumericStepperStyles(TQuarvelNumericStepperStyles* Value);
    TQuarvelChipsStyles* ChipsStyles() const { return FChipsStyles.get(); }
    void SetChipsStyles(TQuarvelChipsStyles* Value);
    TQuarvelCardStyles* CardStyles() const { return FCardStyles.get(); }
    void SetCardStyles(TQuarvelCardStyles* Value);
    TQuarvelNavMenuStyles* NavMenuStyles() const { return FNavMenuStyles.get(); }
    void SetNavMenuStyles(TQuarvelNavMenuStyles* Value);
    TQuarvelValidatedEditStyles* ValidatedEditStyles() const { return FValidatedEditStyles.get(); }
    void SetValidatedEditStyles(TQuarvelValidatedEditStyles* Value);
    TQuarvelSliderStyles* SliderStyles() const { return FSliderStyles.get(); }
    void SetSliderStyles(TQuarvelSliderStyles* Value);
    // Not to be confused with NumericStepperStyles: the two have separate types, objects and
    // properties, so a value set in one does not show in the other.
    TQuarvelStepperStyles* StepperStyles() const { return FStepperStyles.get(); }
    void SetStepperStyles(TQuarvelStepperStyles* Value);
    TQuarvelEmojiPickerStyles* EmojiPickerStyles() const { return FEmojiPickerStyles.get(); }
    void SetEmojiPickerStyles(TQuarvelEmojiPickerStyles* Value);
    TQuarvelCameraStyles* CameraStyles() const { return FCameraStyles.get(); }
    void SetCameraStyles(TQuarvelCameraStyles* Value);
    TQuarvelMediaPlayerStyles* MediaPlayerStyles() const { return FMediaPlayerStyles.get(); }
    void SetMediaPlayerStyles(TQuarvelMediaPlayerStyles* Value);
    TQuarvelLEDMatrixStyles* LEDMatrixStyles() const { return FLEDMatrixStyles.get(); }
    void SetLEDMatrixStyles(TQuarvelLEDMatrixStyles* Value);
    TQuarvelChatViewStyles* ChatViewStyles() const { return FChatViewStyles.get(); }
    void SetChatViewStyles(TQuarvelChatViewStyles* Value);
    TQuarvelColorPickerStyles* ColorPickerStyles() const { return FColorPickerStyles.get(); }
    void SetColorPickerStyles(TQuarvelColorPickerStyles* Value);
    TQuarvelSkeletonStyles* SkeletonStyles() const { return FSkeletonStyles.get(); }
    void SetSkeletonStyles(TQuarvelSkeletonStyles* Value);
    TQuarvelEmptyStateStyles* EmptyStateStyles() const { return FEmptyStateStyles.get(); }
    // A further group needs the same set of parts as this one: a Q_PROPERTY, an accessor, a setter
    // and a unique_ptr field, plus an object created in the constructor, because an accessor
    // returns whatever pointer the field holds, null included.
    void SetEmptyStateStyles(TQuarvelEmptyStateStyles* Value);
    // Resolvers: which value a component should use now, from the set's value, the colour
    // scheme and the built-in palettes. They only read.
    float GetEffectivePanelStrokeThickness() const { return FAdvancedPanelStyles->StrokeThickness(); }
    // Like the other inline resolvers, this returns the group's value as it stands. Neither the
    // colour scheme nor a palette is consulted, so a value that is not set reaches the caller in
    // that form, and the caller has to recognise it.
    fw::TCorners GetEffectivePanelCorners() const { return FAdvancedPanelStyles->Corners(); }
    fw::TCornerType GetEffectivePanelCornerType() const { return FAdvancedPanelStyles->CornerType(); }
    // The horizontal and vertical radii are independent, so a corner may be elliptical. A
    // component needs both of them, the set of corners and the corner type to draw the outline.
    float GetEffectivePanelXRadius() const { return FAdvancedPanelStyles->XRadius(); }
    float GetEffectivePanelYRadius() const { return FAdvancedPanelStyles->YRadius(); }
    float GetEffectivePanelHeaderHeight() const { return FAdvancedPanelStyles->HeaderHeight(); }
    float GetEffectivePanelFooterHeight() const { return FAdvancedPanelStyles->FooterHeight(); }
    // The layout colours depend on their group alone. If StandardColor is set to white, this
    // returns white under gcsLight and under gcsDark alike, so a dark look needs other values in
    // the group.
    fw::TAlphaColor GetEffectiveLayoutStandardColor() const { return FLayoutColors->StandardColor(); }
    fw::TAlphaColor GetEffectiveLayoutHoverColor() const { return FLayoutColors->HoverColor(); }
    fw::TAlphaColor GetEffectiveLayoutClickedColor() const { return FLayoutColors->ClickedColor(); }
    // Even and odd rows of a layout have a colour each. They are separate from
    // GetEffectiveAlternateRowColor, which does not read the layout group inline.
    fw::TAlphaColor GetEffectiveLayoutEvenRowColor() const { return FLayoutColors->EvenRowColor(); }
    fw::TAlphaColor GetEffectiveLayoutOddRowColor() const { return FLayoutColors->OddRowColor(); }
    fw::TAlphaColor GetEffectiveProgressBarStrokeColor() const { return FAdvancedProgressBarStyles->StrokeColor(); }
    float GetEffectiveProgressBarStrokeThickness() const { return FAdvancedProgressBarStyles->StrokeThickness(); }
    float GetEffectiveProgressBarXRadius() const { return FAdvancedProgressBarStyles->XRadius(); }
    float GetEffectiveProgressBarYRadius() const { return FAdvancedProgressBarStyles->YRadius(); }
    fw::TCorners GetEffectiveProgressBarCorners() const { return FAdvancedProgressBarStyles->Corners(); }
    fw::TCornerType GetEffectiveProgressBarCornerType() const { return FAdvancedProgressBarStyles->CornerType(); }
    float GetEffectiveProgressCircleRingThickness() const { return FAdvancedProgressCircleStyles->RingThickness(); }
    float GetEffectiveProgressCircleIndicatorSize() const { return FAdvancedProgressCircleStyles->IndicatorSize(); }
    // Spelled Colour, as the group's own accessor is, while the neighbouring methods use Color, so
    // a search for one spelling misses the other.
    fw::TAlphaColor GetEffectiveButtonGroupSelectedColour() const
    {
        return FAdvancedButtonColors->GroupSelectedColour();
    }
    fw::TAlphaColor GetEffectiveSwitchBorderColor() const { return FAdvancedSwitchColors->BorderColor(); }
    // The colours from here down to the dialog ones take no argument. A component cannot hand in
    // its own colour as a fallback, as it can with the dialog resolvers, and has to work with the
    // answer it gets.
    fw::TAlphaColor GetEffectiveHeaderBackgroundColor() const;
    fw::TAlphaColor GetEffectiveHeaderFontColor() const;
    fw::TAlphaColor GetEffectiveBackgroundColor() const;
    fw::TAlphaColor GetEffectiveFontColor() const;
    fw::TAlphaColor GetEffectiveBorderColor() const;
    fw::TAlphaColor GetEffectiveAlternateRowColor() const;
    fw::TAlphaColor GetEffectiveSelectedRowColor() const;
    // One of several hover colours: layouts have GetEffectiveLayoutHoverColor and buttons have
    // GetEffectiveButtonHoverBackgroundColor. Choose by component family, as the three are
    // resolved separately.
    fw::TAlphaColor GetEffectiveHoverColor() const;
    // Fill and stroke colours are not inline reads, in contrast to the panel's thickness, corners,
    // radii and heights, which come straight from the group.
    fw::TAlphaColor GetEffectivePanelFillColor() const;
    fw::TAlphaColor GetEffectivePanelStrokeColor() const;
    fw::TAlphaColor GetEffectiveProgressBarBackgroundColor() const;
    fw::TAlphaColor GetEffectiveProgressBarProgressColor() const;
    fw::TAlphaColor GetEffectiveProgressBarTextColor() const;
    fw::TAlphaColor GetEffectiveProgressCircleProgressColor() const;
    fw::TAlphaColor GetEffectiveProgressCircleUnusedColor() const;
    fw::TAlphaColor GetEffectiveProgressCircleIndicatorColor() const;
    fw::TAlphaColor GetEffectiveProgressCircleTextColor() const;
    // The button background has a resolver for each state: normal here, then hovered and pressed.
    // The component picks the one that fits, because the controller is not told the state of any
    // button.
    fw::TAlphaColor GetEffectiveButtonBackgroundColor() const;
    fw::TAlphaColor GetEffectiveButtonTextColor() const;
    fw::TAlphaColor GetEffectiveButtonHoverBackgroundColor() const;
    fw::TAlphaColor GetEffectiveButtonPressedBackgroundColor() const;
    fw::TAlphaColor GetEffectiveButtonBorderColor() const;
    // On and off are two questions for the same reason: the switch knows its own state and asks
    // for the matching colour.
    fw::TAlphaColor GetEffectiveSwitchOnColor() const;
    fw::TAlphaColor GetEffectiveSwitchOffColor() const;
    fw::TAlphaColor GetEffectiveSwitchThumbColor() const;
    fw::TAlphaColor GetEffectiveSwitchTextColor() const;
    /// The dialog group's colour when set; under gcsDark a built-in dark colour; else AOwn.
    fw::TAlphaColor GetEffectiveDialogOverlayColor(fw::TAlphaColor AOwn) const;
    // AOwn is the dialog's own background. With nothing set in the group and AOwn white, gcsLight
    // gives white back, while gcsDark gives the built-in dark colour.
    fw::TAlphaColor GetEffectiveDialogBackgroundColor(fw::TAlphaColor AOwn) const;
    fw::TAlphaColor GetEffectiveDialogTextColor(fw::TAlphaColor AOwn) const;
    fw::TAlphaColor GetEffectiveDialogProgressColor(fw::TAlphaColor AOwn) const;
    /// The dialog group's radius when it is 0 or more, else AOwn.
    float GetEffectiveDialogCornerRadius(float AOwn) const;

    // Returns a copy of the handler, so changing the result has no effect on the controller; use
    // the setter for that.
    fw::TNotifyEvent OnStyleChanged() const { return FOnStyleChanged; }
    // Only stores the handler. It replaces the previous one and calls nothing, so a handler
    // attached late hears of the next change and not of earlier ones. Use Subscribe where several
    // listeners are needed.
    void SetOnStyleChanged(const fw::TNotifyEvent& Value) { FOnStyleChanged = Value; }

private:
    // Both sides are typed as TPersistent so that one routine can serve the setters of all the
    // group types. Own arrives as a plain pointer, so the contents of the group can change here
    // but not which object the unique_ptr field holds.
    void AssignGroup(fw::TPersistent* Own, fw::TPersistent* Value);
    void ClearSubscriberLinks();
    // Shared walk behind the two public Apply methods. AApplyTextColor tells them apart: false
    // gives the font-only result of ApplyFont, true adds the text colour for
    // ApplyStandardControlStyles.
    void ApplyTextStylesToTree(fw::TFmxObject* AStart, bool AApplyTextColor);
    // Handles a single object of the walk. AIsRoot marks the object the walk started from, the
    // only one that may receive Font.Size; objects below it get the family.
    void ApplyTextStyles(fw::TFmxObject* AObject, bool AIsRoot, bool AApplyTextColor);

    // Must agree with the default:ColorScheme class info above, which names gcsLight as text.
    // Changing one without the other would make the declared default differ from the real starting
    // value.
    TQuarvelGridColorScheme FColorScheme = TQuarvelGridColorScheme::gcsLight;
    std::unique_ptr<TQuarvelAdvancedGridColors> FAdvancedGridColors;
    // The group fields have no initialiser and start out null, so the constructor has to fill
    // them. GetEffectivePanelStrokeThickness and its neighbours call through these pointers
    // directly.
    std::unique_ptr<TQuarvelAdvancedPanelStyles> FAdvancedPanelStyles;
    std::unique_ptr<TQuarvelLayoutColors> FLayoutColors;
    std::unique_ptr<TQuarvelAdvancedProgressBarStyles> FAdvancedProgressBarStyles;
    std::unique_ptr<TQuarvelAdvancedProgressCircleStyles> FAdvancedProgressCircleStyles;
    std::unique_ptr<TQuarvelAdvancedButtonColors> FAdvancedButtonColors;
    std::unique_ptr<TQuarvelAdvancedSwitchColors> FAdvancedSwitchColors;
    std::unique_ptr<TQuarvelAdvancedRadioButtonStyles> FAdvancedRadioButtonStyles;
    std::unique_ptr<TQuarvelAdvancedRatingStyles> FAdvancedRatingStyles;
    std::unique_ptr<TQuarvelBadgeStyles> FBadgeStyles;
    std::unique_ptr<TQuarvelAdvancedImageStyles> FAdvancedImageStyles;
    std::unique_ptr<TQuarvelDateTimeEditorStyles> FDateTimeEditorStyles;
    std::unique_ptr<TQuarvelToastStyles> FToastStyles;
    std::unique_ptr<TQuarvelFontStyles> FFont;
    std::unique_ptr<TQuarvelDialogStyles> FDialogStyles;
    std::unique_ptr<TQuarvelStandardControlStyles> FStandardControlStyles;
    std::unique_ptr<TQuarvelAdvancedButtonStyles> FAdvancedButtonStyles;
    std::unique_ptr<TQuarvelOptionSelectorStyles> FOptionSelectorStyles;
    std::unique_ptr<TQuarvelLetterSelectorStyles> FLetterSelectorStyles;
    std::unique_ptr<TQuarvelPassLockStyles> FPassLockStyles;
    std::unique_ptr<TQuarvelTileListStyles> FTileListStyles;
    std::unique_ptr<TQuarvelCalloutStyles> FCalloutStyles;
    std::unique_ptr<TQuarvelAdvancedTreeViewStyles> FAdvancedTreeViewStyles;
    std::unique_ptr<TQuarvelOrgChartStyles> FOrgChartStyles;
    std::unique_ptr<TQuarvelChartsStyles> FChartsStyles;
    std::unique_ptr<TQuarvelTimelineStyles> FTimelineStyles;
    std::unique_ptr<TQuarvelAdvancedCalendarStyles> FAdvancedCalendarStyles;
    std::unique_ptr<TQuarvelSignatureCaptureStyles> FSignatureCaptureStyles;
    std::unique_ptr<TQuarvelActionSheetStyles> FActionSheetStyles;
    std::unique_ptr<TQuarvelSearchComboBoxStyles> FSearchComboBoxStyles;
    std::unique_ptr<TQuarvelTabBarStyles> FTabBarStyles;
    std::unique_ptr<TQuarvelNumericStepperStyles> FNumericStepperStyles;
    std::unique_ptr<TQuarvelChipsStyles> FChipsStyles;
    std::unique_ptr<TQuarvelCardStyles> FCardStyles;
    std::unique_ptr<TQuarvelNavMenuStyles> FNavMenuStyles;
    std::unique_ptr<TQuarvelValidatedEditStyles> FValidatedEditStyles;
    std::unique_ptr<TQuarvelSliderStyles> FSliderStyles;
    std::unique_ptr<TQuarvelStepperStyles> FStepperStyles;
    std::unique_ptr<TQuarvelEmojiPickerStyles> FEmojiPickerStyles;
    std::unique_ptr<TQuarvelCameraStyles> FCameraStyles;
    std::unique_ptr<TQuarvelMediaPlayerStyles> FMediaPlayerStyles;
    std::unique_ptr<TQuarvelLEDMatrixStyles> FLEDMatrixStyles;
    std::unique_ptr<TQuarvelChatViewStyles> FChatViewStyles;
    std::unique_ptr<TQuarvelColorPickerStyles> FColorPickerStyles;
    std::unique_ptr<TQuarvelSkeletonStyles> FSkeletonStyles;
    std::unique_ptr<TQuarvelEmptyStateStyles> FEmptyStateStyles;
    // Created by its initialiser, so it exists before the constructor body runs. It can be null
    // again late in destruction, and code that may run then has to test it first, as Subscribers()
    // does. That method returns a copy, so editing its result leaves the list here alone.
    std::unique_ptr<QList<fw::TNotifyEvent>> FSubscribers = std::make_unique<QList<fw::TNotifyEvent>>();
    // Kept apart from the subscriber list, so it does not appear in Subscribers() and Unsubscribe
    // does not remove it.
    fw::TNotifyEvent FOnStyleChanged;
};

} // namespace Quarvel
