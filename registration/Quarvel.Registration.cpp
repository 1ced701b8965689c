/*
 * Makes the suite's component classes and event types known to the form streams through a single
 * function that runs a fixed list of registrations. Some entries name a type directly through the
 * fw::RegisterClass and fw::RegisterEventType templates, and the others call a helper that
 * registers a whole group of related types. The SVG bitmap decoder is installed in the middle of
 * the list, next to the image list class. The function takes no input and returns nothing, so a
 * program calls it once before it reads a form that holds these components.
 */
#include "registration/Quarvel.Registration.h"

#include "camera/Quarvel.Barcode.h"
#include "camera/Quarvel.BarcodeScanner.h"
#include "camera/Quarvel.Camera.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedRadioButton.h"
#include "controls/Quarvel.AdvancedRectangle.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Callout.h"
#include "controls/Quarvel.Card.h"
#include "controls/Quarvel.LayoutSection.h"
#include "controls/Quarvel.ScrollingFlowLayout.h"
#include "controls/Quarvel.Spacer.h"
#include "controls/QuarvelLayoutPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.StyleController.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"
#include "dataviews/Quarvel.AdvancedTreeView.h"
#include "dataviews/Quarvel.Charts.h"
#include "dataviews/Quarvel.LEDMatrix.h"
#include "dataviews/Quarvel.OrgChart.h"
#include "dataviews/Quarvel.ProgressBar.h"
#include "dataviews/Quarvel.ProgressCircle.h"
#include "dataviews/Quarvel.Timeline.h"
#include "dialogs/Quarvel.ActionSheet.h"
#include "dialogs/Quarvel.AniIndicator.h"
#include "dialogs/Quarvel.ColorDialog.h"
#include "dialogs/Quarvel.ColorPicker.h"
#include "dialogs/Quarvel.EmptyState.h"
#include "dialogs/Quarvel.ImageDialog.h"
#include "dialogs/Quarvel.InputDialog.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "dialogs/Quarvel.Popup.h"
#include "dialogs/Quarvel.ProgressDialog.h"
#include "dialogs/Quarvel.Skeleton.h"
#include "dialogs/Quarvel.Toast.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "input/Quarvel.AdvancedRating.h"
#include "input/Quarvel.AdvancedSignatureCapture.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.LetterSelector.h"
#include "input/Quarvel.NumericStepper.h"
#include "input/Quarvel.PassLock.h"
#include "input/Quarvel.QuarvelOptionSelector.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.Slider.h"
#include "input/Quarvel.ValidatedEdit.h"
#include "media/JQZ.SettingsStore.h"
#include "media/Quarvel.ChatView.h"
#include "media/Quarvel.EmojiPicker.h"
#include "media/Quarvel.MediaPlayer.h"
#include "media/Quarvel.PushNotification.h"
#include "navigation/Quarvel.BreadCrumbList.h"
#include "navigation/Quarvel.ButtonStack.h"
#include "navigation/Quarvel.NavMenu.h"
#include "navigation/Quarvel.PagedGrid.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"
#include "navigation/Quarvel.TileList.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"
#include "richtext/Quarvel.SVG.h"
#include "richtext/Quarvel.SVGImageList.h"

namespace Quarvel {

// There is no guard flag here, so a second call runs the whole list again, and the promise that it
// does nothing new rests on the individual registrations accepting repeats. A new helper added to
// the list has to accept them too. A component left out of the list stays unknown to the streams
// unless something else registers it.
void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterAdvancedPanelClasses();
    // This event type goes in ahead of the switch class below, so it is already known by the time
    // that class is registered. The card's action event and the card class keep the same order.
    fw::RegisterEventType<TSwitchEvent>();
    fw::RegisterClass<TQuarvelAdvancedRadioButton>();
    fw::RegisterClass<TQuarvelAdvancedSwitch>();
    fw::RegisterClass<TQuarvelAdvancedImage>();
    fw::RegisterEventType<TQuarvelCardActionEvent>();
    fw::RegisterClass<TQuarvelCard>();
    fw::RegisterClass<TQuarvelAdvancedRectangle>();
    fw::RegisterClass<TQuarvelCallout>();
    fw::RegisterClass<TQuarvelSpacer>();
    fw::RegisterClass<TQuarvelScrollingFlowLayout>();
    fw::RegisterClass<TQuarvelLayoutPanel>();
    // From here on, most entries are group helpers. When a component gains a helper type, it
    // belongs in that component's own helper, and this list stays as it is.
    RegisterLayoutSectionClasses();
    RegisterCSSControlClasses();
    RegisterSafeAreaClasses();
    RegisterAdvancedHTMLLabelClasses();
    // Image lists in forms name their pictures by file, SVG files among them.
    RegisterSVGBitmapDecoder();
    // Registered after the decoder, so that by the time a stream can create this list by its
    // class, the SVG files it names can already be decoded.
    fw::RegisterClass<TQuarvelSVGImageList>();
    RegisterValidatedEditClasses();
    RegisterSearchComboBoxClasses();
    RegisterPagedGridClasses();
    RegisterTileListClasses();
    RegisterNavMenuClasses();
    RegisterTabBarClasses();
    RegisterStepperClasses();
    RegisterAdvancedCalendarClasses();
    RegisterAdvancedTreeViewClasses();
    RegisterBreadCrumbListClasses();
    RegisterButtonStackClasses();
    RegisterMessageDialogClasses();
    RegisterInputDialogClasses();
    RegisterPopupClasses();
    RegisterToastClasses();
    RegisterActionSheetClasses();
    RegisterColorPickerClasses();
    RegisterImageDialogClasses();
    RegisterProgressDialogClasses();
    RegisterSkeletonClasses();
    RegisterAniIndicatorClasses();
    RegisterEmptyStateClasses();
    RegisterColorDialogClasses();
    RegisterChipsClasses();
    RegisterNumericStepperClasses();
    RegisterAdvancedRatingClasses();
    RegisterSignatureCaptureClasses();
    RegisterSliderClasses();
    RegisterPassLockClasses();
    RegisterLetterSelectorClasses();
    RegisterOptionSelectorClasses();
    // The barcode is a single class and is registered directly, while the scanner after it has a
    // helper of its own.
    fw::RegisterClass<TQuarvelBarcode>();
    RegisterBarcodeScannerClasses();
    RegisterLEDMatrixClasses();
    RegisterTimelineClasses();
    RegisterPushNotificationClasses();
    RegisterEmojiPickerClasses();
    RegisterChatViewClasses();
    RegisterMediaPlayerClasses();
    RegisterProgressBarClasses();
    RegisterProgressCircleClasses();
    RegisterChartsClasses();
    RegisterOrgChartClasses();
    fw::RegisterClass<TSettingsStore>();
    RegisterCameraClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
