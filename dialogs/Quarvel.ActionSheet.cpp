// The action sheet: its items, the parts it builds in its host, the item buttons, the slide in
// and out, and theming.

#include "dialogs/Quarvel.ActionSheet.h"

#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"
#include "dialogs/Quarvel.DialogOverlay.h"

#include "framework/Actions.h"
#include "framework/Animations.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <algorithm>

namespace Quarvel {

namespace {

// A row is 44 for the button plus 8 for the gap, 52 in all. Button positions and the content
// height are both derived from these values, so they stay in step.
constexpr float KItemButtonHeight = 44;
constexpr float KItemButtonGap = 8;
constexpr float KItemRowHeight = KItemButtonHeight + KItemButtonGap;
// Space between the resting panel and the bottom safe-area edge. LayoutSheet and Show both
// subtract it, so that the slide ends where a later layout would put the panel.
constexpr float KRestGap = 10;

// The animations address their target property by this text, so it has to match the property's
// name; the one below is a path into the Position object.
const QString OpacityName = QStringLiteral("Opacity");
const QString PositionYName = QStringLiteral("Position.Y");

fw::TCustomAction* CustomActionOf(const TQuarvelActionSheetButton* Item)
{
    // Gives null for an item without an action and also for an action of another kind; the item's
    // own FVisible then decides whether it is shown.
    return qobject_cast<fw::TCustomAction*>(Item->Action());
}

} // namespace

// ---------------------------------------------------------------- item

TQuarvelActionSheetButton::TQuarvelActionSheetButton()
    : FImageSettings(std::make_unique<TQuarvelImageSettings>(nullptr))
{
    // Changes made inside the image settings do not pass through a setter of the item, so they are
    // reported back here to reach the button.
    FImageSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelActionSheetButton::ImageSettingsChanged));
}

TQuarvelActionSheetButton::~TQuarvelActionSheetButton()
{
    // Leaving first lets the sheet rebuild without this item; the button it had goes with that.
    LeaveCollection();
    // Detached before the members go, so that the settings cannot call back into an item that is
    // half destroyed.
    FImageSettings->SetOnChange(fw::TNotifyEvent());
    FButton = nullptr;
}

// Gives an item its default text when it first joins a collection: the item at index 2 becomes
// "Button 3". FNamed then stays set, so moving the item to another collection does not rename it,
// and a text set beforehand is kept.
void TQuarvelActionSheetButton::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    if (!Value || FNamed)
        return;
    FNamed = true;
    FText = QStringLiteral("Button %1").arg(Index() + 1);
    if (FButton)
        FButton->SetText(FText);
}

// The plain fields are copied without their setters, which would each rebuild the sheet's buttons.
// The setters at the end bring the button up to date, so they must stay last.
void TQuarvelActionSheetButton::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelActionSheetButton*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    // Marks the copied text as deliberate, even an empty one, so that joining a collection later
    // does not replace it with a default.
    FNamed = true;
    FText = Other->FText;
    FButtonStyle = Other->FButtonStyle;
    FButtonLayout = Other->FButtonLayout;
    FEnabled = Other->FEnabled;
    FVisible = Other->FVisible;
    FHint = Other->FHint;
    FTag = Other->FTag;
    SetAction(Other->Action());
    SetImageSettings(Other->ImageSettings());
}

QString TQuarvelActionSheetButton::GetDisplayName() const
{
    // An item with an empty text falls back to the inherited name, so that it can still be told
    // apart in a list.
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

TQuarvelActionSheet* TQuarvelActionSheetButton::Sheet() const
{
    // Null while the item is in no collection or in one owned by something other than a sheet;
    // callers have to check.
    return Collection() ? dynamic_cast<TQuarvelActionSheet*>(Collection()->Owner()) : nullptr;
}

void TQuarvelActionSheetButton::SetText(const QString& Value)
{
    // Set even when the text is unchanged, because setting a text at all rules out the default
    // name.
    FNamed = true;
    if (FText == Value)
        return;
    FText = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetButtonLayout(TQuarvelButtonLayout Value)
{
    if (FButtonLayout == Value)
        return;
    FButtonLayout = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetHint(const QString& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    SyncButton();
}

void TQuarvelActionSheetButton::SetAction(fw::TBasicAction* Value)
{
    if (FAction.data() == Value)
        return;
    TQuarvelActionSheet* Owner = Sheet();
    // The sheet, not the item, is registered for the action's end, because its Notification clears
    // FAction. The old action has to be released before FAction changes, as it cannot be reached
    // afterwards.
    if (Action() && Owner)
        Action()->RemoveFreeNotification(Owner);
    FAction = Value;
    // Without a sheet nothing is registered, since there is no component to notify.
    if (Value && Owner)
        Value->FreeNotification(Owner);
    SyncButton();
}

void TQuarvelActionSheetButton::SetImageSettings(TQuarvelImageSettings* Value)
{
    // Assign reports the change, which syncs the button.
    FImageSettings->Assign(Value);
}

void TQuarvelActionSheetButton::ImageSettingsChanged(fw::TObject*)
{
    SyncButton();
}

// Copies the item's state to its present button and then asks the sheet to rebuild. The direct
// copy matters when the rebuild is skipped during loading or put off while a click is running.
void TQuarvelActionSheetButton::SyncButton()
{
    bool VisibilityChanged = false;
    if (FButton) {
        if (Action()) {
            // The action may have shown or hidden the button since it was made.
            VisibilityChanged = FVisible != FButton->Visible();
            // With an action bound, the button's own visibility is taken over into the item,
            // before the item's values are written back to the button.
            FVisible = FButton->Visible();
        }
        FButton->SetText(FText);
        FButton->SetButtonStyle(FButtonStyle);
        FButton->SetButtonLayout(FButtonLayout);
        FButton->SetEnabled(FEnabled);
        FButton->SetHint(FHint);
        if (Action())
            FButton->SetAction(Action());
        FButton->SetImageSettings(FImageSettings.get());
        TQuarvelActionSheet* Owner = Sheet();
        // Moves a button that sits elsewhere into the present content layout, where its position
        // is meant to count.
        if (Owner && Owner->FContentLayout && FButton->Parent() != Owner->FContentLayout)
            FButton->SetParent(Owner->FContentLayout);
        FButton->SetVisible(FVisible);
    }
    // A change that came from the action asks for a rebuild even during loading; other changes
    // wait while the sheet loads. Nothing is rebuilt once the sheet is being destroyed.
    TQuarvelActionSheet* Owner = Sheet();
    if (Owner && !Owner->IsDestroying() && (VisibilityChanged || !Owner->IsLoading()))
        Owner->RebuildButtons();
}

// ---------------------------------------------------------------- collection

TQuarvelActionSheetButtons::TQuarvelActionSheetButtons(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelActionSheetButton>())
{
}

TQuarvelActionSheetButton* TQuarvelActionSheetButtons::Add()
{
    // The cast relies on the item class that the constructor hands to the base collection.
    return static_cast<TQuarvelActionSheetButton*>(fw::TCollection::Add());
}

TQuarvelActionSheetButton* TQuarvelActionSheetButtons::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelActionSheetButton*>(Items(Index));
}

void TQuarvelActionSheetButtons::SetItem(int32_t Index, TQuarvelActionSheetButton* Value)
{
    SetItems(Index, Value);
}

// Whichever item changed, the sheet rebuilds its whole row of buttons, because the position of
// each depends on how many visible items precede it.
void TQuarvelActionSheetButtons::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (auto* Sheet = dynamic_cast<TQuarvelActionSheet*>(Owner()))
        Sheet->RebuildButtons();
}

// ---------------------------------------------------------------- sheet: construction

TQuarvelActionSheet::TQuarvelActionSheet(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FButtons(std::make_unique<TQuarvelActionSheetButtons>(this))
{
    // The item collection is created in the initialiser list, so it already exists when the build
    // goes through it.
    BuildSheet();
}

TQuarvelActionSheet::~TQuarvelActionSheet()
{
    // Comes first because releasing the items below makes the collection report changes;
    // RebuildButtons then sees the destroying state and returns.
    Destroying();
    // Drops a rebuild that is still queued for this sheet.
    fw::TThread::RemoveQueuedEvents(this);
    if (FStyleController) {
        // An equal handler value is built to end the subscription, so the controller stops calling
        // a sheet that is going away.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelActionSheet::ApplySheetControllerStyles));
        FStyleController = nullptr;
    }
    // The overlay may already be gone with its host. If it is still there, its events are
    // detached, since they point at this object.
    if (FOverlay) {
        ReleaseDialogKeys(FOverlay);
        FOverlay->SetOnResize(fw::TNotifyEvent());
        FOverlay->SetOnPaint(fw::TOnPaintEvent());
        FOverlay->SetOnKeyUp(fw::TKeyEvent());
    }
    // Done explicitly while the sheet's members still exist, because departing items reach back to
    // their sheet.
    FButtons.reset();
}

bool TQuarvelActionSheet::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelActionSheet::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelActionSheet::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

fw::TFmxObject* TQuarvelActionSheet::FindSheetHost() const
{
    // A form or control that owns the sheet becomes its host. With another owner, such as a data
    // module, a visible form is looked for, and the result may be null.
    if (qobject_cast<fw::TCommonCustomForm*>(Owner()) || qobject_cast<fw::TControl*>(Owner()))
        return static_cast<fw::TFmxObject*>(Owner());
    return FindVisibleForm();
}

// Builds the overlay with its dim layer and panel inside the host. Without a host it leaves
// everything null, and Loaded and Show try again, so the other methods have to test the parts
// before using them.
void TQuarvelActionSheet::BuildSheet()
{
    fw::TFmxObject* Host = FindSheetHost();
    if (!Host)
        return;

    FOverlay = new fw::TRectangle(this);
    // Kept beside the guarded pointer so that Notification can recognise the overlay by its
    // address.
    FOverlayComponent = FOverlay.data();
    FOverlay->SetStored(false);
    FOverlay->SetParent(Host);
    FOverlay->SetAlign(fw::TAlignLayout::Contents);
    // The overlay gets the host's size at once, so that the layout at the end of this method has a
    // width and height to work with.
    if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(Host))
        FOverlay->SetBounds(0, 0, Form->ClientWidth(), Form->ClientHeight());
    else if (auto* Control = qobject_cast<fw::TControl*>(Host))
        FOverlay->SetBounds(0, 0, Control->Width(), Control->Height());
    // Fully transparent: the overlay itself draws no dimming, but with hit testing on it keeps
    // clicks from the controls beneath.
    FOverlay->Fill()->SetColor(0x00000000);
    FOverlay->Stroke()->SetKind(fw::TBrushKind::None);
    FOverlay->SetHitTest(true);
    FOverlay->SetVisible(false);

    FDimLayer = new fw::TRectangle(this);
    FDimLayer->SetStored(false);
    FDimLayer->SetParent(FOverlay);
    FDimLayer->SetAlign(fw::TAlignLayout::Contents);
    // Opaque black; how dark it looks comes from the Opacity that the fades move between 0 and
    // FDimOpacity.
    FDimLayer->Fill()->SetColor(0xFF000000);
    FDimLayer->Stroke()->SetKind(fw::TBrushKind::None);
    FDimLayer->SetHitTest(true);
    FDimLayer->SetOpacity(0);
    // A click beside the panel lands on this layer and closes the sheet.
    FDimLayer->SetOnClick(fw::TNotifyEvent(this, &TQuarvelActionSheet::HideClicked));

    BuildPanel();
    BuildAnimations();

    FOverlay->SetOnResize(fw::TNotifyEvent(this, &TQuarvelActionSheet::OverlayResized));
    FOverlay->SetOnPaint(fw::TOnPaintEvent(this, &TQuarvelActionSheet::OverlayPainted));
    FOverlay->SetOnKeyUp(fw::TKeyEvent(this, &TQuarvelActionSheet::OverlayKeyUp));
    // Items listed before these parts existed (or before a former host freed the last ones) get
    // their buttons here; without items the content takes no room above Close.
    RebuildButtons();
    // Called directly because UpdateSheetLayout does nothing while the sheet is loading.
    LayoutSheet();
}

void TQuarvelActionSheet::BuildPanel()
{
    FSheetPanel = new fw::TRectangle(this);
    FSheetPanel->SetStored(false);
    FSheetPanel->SetParent(FOverlay);
    // The panel lets clicks through and the layout that fills it takes them. A click between the
    // buttons therefore does not fall to the dim layer and close the sheet.
    FSheetPanel->SetHitTest(false);
    FSheetPanel->Fill()->SetColor(FSheetBackgroundColor);
    FSheetPanel->Stroke()->SetKind(fw::TBrushKind::None);
    FSheetPanel->SetCorners(fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight);
    FSheetPanel->SetXRadius(FSheetCornerRadius);
    FSheetPanel->SetYRadius(FSheetCornerRadius);

    FSheetLayout = new fw::TLayout(this);
    FSheetLayout->SetStored(false);
    FSheetLayout->SetParent(FSheetPanel);
    FSheetLayout->SetAlign(fw::TAlignLayout::Client);
    FSheetLayout->SetHitTest(true);
    FSheetLayout->Padding()->SetRect(fw::TRectF(FSheetPadding, FSheetPadding, FSheetPadding, FSheetPadding));

    FContentLayout = new fw::TLayout(FSheetLayout);
    FContentLayout->SetStored(false);
    FContentLayout->SetName(QStringLiteral("ContentLayout"));
    FContentLayout->SetParent(FSheetLayout);
    FContentLayout->SetAlign(fw::TAlignLayout::Top);
    // A provisional height; RebuildButtons replaces it with the one that fits the items before
    // BuildSheet ends.
    FContentLayout->SetHeight(100);
    FContentLayout->Margins()->SetBottom(FContentSpacing);
    FContentLayout->SetHitTest(false);

    FCloseButton = new TQuarvelAdvancedButton(FSheetLayout);
    FCloseButton->SetStored(false);
    FCloseButton->SetName(QStringLiteral("CloseButton"));
    FCloseButton->SetParent(FSheetLayout);
    // The button keeps the sheet's height rather than an intrinsic one.
    FCloseButton->SetMaintainIntrinsicHeight(false);
    FCloseButton->SetAlign(fw::TAlignLayout::Bottom);
    FCloseButton->SetHeight(FCloseButtonHeight);
    FCloseButton->SetText(FCloseButtonText);
    FCloseButton->SetButtonStyle(FCloseButtonStyle);
    FCloseButton->SetButtonLayout(TQuarvelButtonLayout::blTextOnly);
    // Close and the dim layer share one handler, so both leave through Hide with the same
    // animation and event.
    FCloseButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelActionSheet::HideClicked));
}

void TQuarvelActionSheet::BuildAnimations()
{
    // Each animation is owned by its target and so goes away with it, which is why the setters
    // test the pointers before use.
    const auto Make = [this](fw::TFmxObject* Target, const QString& Property) {
        auto* Animation = new fw::TFloatAnimation(Target);
        Animation->SetStored(false);
        Animation->SetParent(Target);
        Animation->SetPropertyName(Property);
        Animation->SetDuration(FAnimationDuration);
        Animation->SetInterpolation(fw::TInterpolationType::Quadratic);
        return Animation;
    };
    FFadeIn = Make(FDimLayer, OpacityName);
    FFadeIn->SetStartValue(0);
    FFadeIn->SetStopValue(FDimOpacity);
    FFadeOut = Make(FDimLayer, OpacityName);
    FFadeOut->SetStartValue(FDimOpacity);
    FFadeOut->SetStopValue(0);
    // The slides get no start and stop values here, as these depend on the overlay and panel
    // heights at the moment of showing or hiding.
    FSlideIn = Make(FSheetPanel, PositionYName);
    FSlideOut = Make(FSheetPanel, PositionYName);
    // The end of this slide, and not that of the fade, is what takes the sheet off the screen.
    FSlideOut->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelActionSheet::SlideOutFinished));
}

void TQuarvelActionSheet::Loaded()
{
    fw::TComponent::Loaded();
    // The constructor may have found no host, for instance when no form was visible yet; the build
    // is tried again now.
    if (!FOverlay)
        BuildSheet();
    if (FOverlay && !FActive) {
        FOverlay->SetVisible(false);
        FDimLayer->SetOpacity(0);
    }
    // Layout requests made during loading were ignored, so the sizes read from the stored form
    // take effect here.
    UpdateSheetLayout();
}

void TQuarvelActionSheet::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    // A host freed under a showing sheet takes the parts and their slide-out along; the sheet is
    // no longer up, and the next Show builds anew.
    if (Operation == fw::opRemove && AComponent && AComponent == FOverlayComponent) {
        FActive = false;
        FOverlayComponent = nullptr;
    }
    // The collection is null once the destructor has released it, and notifications can still
    // arrive after that.
    if (!AComponent || !FButtons)
        return;
    if (Operation == fw::opRemove) {
        // The removed action is forgotten without a rebuild; its button stays until the next one.
        for (int32_t I = 0; I < FButtons->Count(); ++I) {
            TQuarvelActionSheetButton* Item = FButtons->GetItem(I);
            // The field is cleared directly and not through SetAction, which would call into the
            // departing action and sync the button.
            if (Item->FAction.data() == AComponent)
                Item->FAction = nullptr;
        }
        return;
    }
    if (!IsDesigning())
        return;
    for (int32_t I = 0; I < FButtons->Count(); ++I)
        if (FButtons->GetItem(I)->FAction.data() == AComponent) {
            // At design time an action that an item already refers to may appear later; one
            // rebuild covers all items, so the search stops at the first match.
            RebuildButtons();
            return;
        }
}

// ---------------------------------------------------------------- settings

void TQuarvelActionSheet::SetButtons(TQuarvelActionSheetButtons* Value)
{
    FButtons->Assign(Value);
}

void TQuarvelActionSheet::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    // Subscriptions are matched by this handler value, so leaving one controller and joining
    // another must use the same one.
    const fw::TNotifyEvent Handler(this, &TQuarvelActionSheet::ApplySheetControllerStyles);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    FStyleController = Value;
    if (!Value)
        return;
    Value->Subscribe(Handler);
    // Existing values are taken over at once, without waiting for the controller's next change.
    // Setting the controller to null keeps the look taken over so far.
    ApplySheetControllerStyles(Value);
}

void TQuarvelActionSheet::SetActive(bool Value)
{
    // FActive is not written here; Show and Hide change it along with the animations and events.
    if (Value)
        Show();
    else
        Hide();
}

void TQuarvelActionSheet::SetAnimationDuration(float Value)
{
    if (FAnimationDuration == Value)
        return;
    // Stored first, because parts that do not exist yet take the duration from this field when
    // they are built.
    FAnimationDuration = Value;
    for (fw::TFloatAnimation* Animation : { FFadeIn.data(), FFadeOut.data(), FSlideIn.data(), FSlideOut.data() })
        if (Animation)
            Animation->SetDuration(Value);
}

void TQuarvelActionSheet::SetDimOpacity(float Value)
{
    if (FDimOpacity == Value)
        return;
    FDimOpacity = Value;
    // The value is the end of the fade in and the start of the fade out, so both change together.
    // The dim layer's present opacity is not touched here.
    if (FFadeIn)
        FFadeIn->SetStopValue(Value);
    if (FFadeOut)
        FFadeOut->SetStartValue(Value);
}

void TQuarvelActionSheet::SetMaxWidth(float Value)
{
    if (FMaxWidth == Value)
        return;
    FMaxWidth = Value;
    UpdateSheetLayout();
}

void TQuarvelActionSheet::SetMarginLeftRight(float Value)
{
    if (FMarginLeftRight == Value)
        return;
    FMarginLeftRight = Value;
    UpdateSheetLayout();
}

void TQuarvelActionSheet::SetSheetBackgroundColor(fw::TAlphaColor Value)
{
    if (FSheetBackgroundColor == Value)
        return;
    FSheetBackgroundColor = Value;
    if (FSheetPanel)
        FSheetPanel->Fill()->SetColor(Value);
}

void TQuarvelActionSheet::SetSheetCornerRadius(float Value)
{
    if (FSheetCornerRadius == Value)
        return;
    FSheetCornerRadius = Value;
    if (!FSheetPanel)
        return;
    FSheetPanel->SetXRadius(Value);
    FSheetPanel->SetYRadius(Value);
}

void TQuarvelActionSheet::SetSheetPadding(float Value)
{
    if (FSheetPadding == Value)
        return;
    FSheetPadding = Value;
    if (FSheetLayout)
        FSheetLayout->Padding()->SetRect(fw::TRectF(Value, Value, Value, Value));
    // The padding counts twice in the panel's height, so the panel has to be placed anew.
    UpdateSheetLayout();
}

void TQuarvelActionSheet::SetContentSpacing(float Value)
{
    if (FContentSpacing == Value)
        return;
    FContentSpacing = Value;
    if (FContentLayout)
        FContentLayout->Margins()->SetBottom(Value);
    UpdateSheetLayout();
}

void TQuarvelActionSheet::SetCloseButtonText(const QString& Value)
{
    if (FCloseButtonText == Value)
        return;
    FCloseButtonText = Value;
    if (FCloseButton)
        FCloseButton->SetText(Value);
}

void TQuarvelActionSheet::SetCloseButtonStyle(TQuarvelButtonStyle Value)
{
    if (FCloseButtonStyle == Value)
        return;
    FCloseButtonStyle = Value;
    if (FCloseButton)
        FCloseButton->SetButtonStyle(Value);
}

void TQuarvelActionSheet::SetCloseButtonHeight(float Value)
{
    if (FCloseButtonHeight == Value)
        return;
    FCloseButtonHeight = Value;
    if (FCloseButton)
        FCloseButton->SetHeight(Value);
    UpdateSheetLayout();
}

void TQuarvelActionSheet::ApplySheetControllerStyles(fw::TObject*)
{
    if (!FStyleController)
        return;
    const TQuarvelActionSheetStyles* Styles = FStyleController->ActionSheetStyles();
    // Zero means that the controller sets no colour, so the sheet keeps its own.
    if (Styles->SheetBackgroundColor() != 0)
        SetSheetBackgroundColor(Styles->SheetBackgroundColor());
    // Pairs each size with its setter. A negative value means "not set" and is skipped, while 0 is
    // a real setting: a corner radius of 0 gives square corners, one of -1 leaves the sheet's
    // radius as it is.
    const struct {
        float Value;
        void (TQuarvelActionSheet::*Setter)(float);
    } Sizes[] = {
        { Styles->SheetCornerRadius(), &TQuarvelActionSheet::SetSheetCornerRadius },
        { Styles->SheetPadding(), &TQuarvelActionSheet::SetSheetPadding },
        { Styles->ContentSpacing(), &TQuarvelActionSheet::SetContentSpacing },
        { Styles->MaxWidth(), &TQuarvelActionSheet::SetMaxWidth },
        { Styles->CloseButtonHeight(), &TQuarvelActionSheet::SetCloseButtonHeight },
        { Styles->DimOpacity(), &TQuarvelActionSheet::SetDimOpacity },
        { Styles->AnimationDuration(), &TQuarvelActionSheet::SetAnimationDuration },
    };
    for (const auto& Size : Sizes)
        if (Size.Value >= 0)
            (this->*Size.Setter)(Size.Value);
}

// ---------------------------------------------------------------- layout

void TQuarvelActionSheet::LayoutSheet()
{
    if (!FSheetLayout || !FOverlay || !FSheetPanel)
        return;
    const fw::TRectF Insets = GetControlSafeAreaInsets(FOverlay);
    const float AvailableWidth = FOverlay->Width() - Insets.Left - Insets.Right;
    // An overlay that has no usable size yet is left alone; its resize event brings the layout
    // back here.
    if (AvailableWidth <= 0)
        return;
    const float AvailableHeight = FOverlay->Height() - Insets.Bottom;
    if (AvailableHeight <= 0)
        return;
    // The margins are taken off first, then the maximum applies. With margins of 10 and a maximum
    // of 600, an overlay 400 wide gives min(380, 600) = 380 at X 10; one 1000 wide gives 600 at X
    // 200.
    const float SheetWidth = std::min(AvailableWidth - 2 * FMarginLeftRight, FMaxWidth);
    const float ContentHeight = FContentLayout ? FContentLayout->Height() : 0;
    const float CloseHeight = FCloseButton ? FCloseButton->Height() : 0;
    // Two items need 96; with a Close button of 44, padding of 16 and spacing of 12 the panel
    // becomes 96 + 44 + 32 + 12 = 184 high.
    const float SheetHeight = ContentHeight + CloseHeight + 2 * FSheetPadding + FContentSpacing;
    const float X = Insets.Left + (AvailableWidth - SheetWidth) / 2;
    // An active sheet rests above the bottom inset: in an overlay 800 high without insets, a panel
    // of 184 goes to 800 - 184 - 10 = 606. An inactive one waits at 800, just below the visible
    // area.
    const float Y = FActive ? AvailableHeight - SheetHeight - KRestGap : FOverlay->Height();
    FSheetPanel->SetBounds(X, Y, SheetWidth, SheetHeight);
}

void TQuarvelActionSheet::UpdateSheetLayout()
{
    if (IsLoading())
        return;
    // True means that the buttons were rebuilt, and a rebuild does its own layout, so a second one
    // is not needed.
    if (IsDesigning() && SyncActionVisibility())
        return;
    LayoutSheet();
}

// Design-time check that takes visibility from the bound actions into their items. It returns true
// when something differed.
bool TQuarvelActionSheet::SyncActionVisibility()
{
    if (!IsDesigning() || IsLoading() || IsDestroying())
        return false;
    bool Changed = false;
    for (int32_t I = 0; I < FButtons->Count(); ++I) {
        TQuarvelActionSheetButton* Item = FButtons->GetItem(I);
        if (fw::TCustomAction* Action = CustomActionOf(Item); Action && Item->FVisible != Action->Visible()) {
            // Written before the rebuild, so that the layout the rebuild triggers finds no
            // difference and the two methods do not call each other endlessly.
            Item->FVisible = Action->Visible();
            Changed = true;
        }
    }
    if (Changed)
        RebuildButtons();
    return Changed;
}

void TQuarvelActionSheet::OverlayResized(fw::TObject*)
{
    UpdateSheetLayout();
}

void TQuarvelActionSheet::OverlayPainted(fw::TObject*, fw::TCanvas*, const fw::TRectF&)
{
    // Repainting serves as the moment to look for changed actions at design time; in a running
    // program the call returns at once.
    SyncActionVisibility();
}

float TQuarvelActionSheet::ContentHeightFor(int32_t ButtonCount) const
{
    // The last row has no gap below it: three buttons take 3 * 52 - 8 = 148, one takes 44, and
    // none takes 0 instead of -8.
    return ButtonCount > 0 ? float(ButtonCount) * KItemRowHeight - KItemButtonGap : 0;
}

void TQuarvelActionSheet::RecalculateContentHeight()
{
    if (IsDestroying() || !FContentLayout)
        return;
    int32_t VisibleItems = 0;
    for (int32_t I = 0; I < FButtons->Count(); ++I)
        if (FButtons->GetItem(I)->FVisible)
            ++VisibleItems;
    // The height follows from the visible flags alone, so this works without making or freeing a
    // button.
    FContentLayout->SetHeight(ContentHeightFor(VisibleItems));
    UpdateSheetLayout();
}

// ---------------------------------------------------------------- item buttons

bool TQuarvelActionSheet::IsButtonClickRunning() const
{
    // Entries can be null when a button was freed elsewhere, so each is tested before it is asked.
    return std::any_of(FItemButtons.begin(), FItemButtons.end(),
        [](const QPointer<TQuarvelAdvancedButton>& Button) { return Button && Button->ClickInProgress(); });
}

// Entry point for rebuilding the item buttons: at once when no item button is in a click,
// otherwise queued. Changes made during one click share a single queued rebuild.
void TQuarvelActionSheet::RebuildButtons()
{
    if (IsDestroying() || !FContentLayout)
        return;
    if (!IsButtonClickRunning()) {
        RebuildButtonsNow();
        return;
    }
    // Rebuilding frees the clicked button, whose click is still running: wait until it returned.
    if (FRebuildQueued)
        return;
    FRebuildQueued = true;
    // Queued under this sheet, so that the destructor can remove the call; the guarded pointer
    // covers a sheet that is gone by then.
    fw::TThread::ForceQueue(this, [Sheet = QPointer<TQuarvelActionSheet>(this)] {
        if (!Sheet)
            return;
        // Reset before the new attempt, because a click that is still running must be able to
        // queue the rebuild once more.
        Sheet->FRebuildQueued = false;
        Sheet->RebuildButtons();
    });
}

void TQuarvelActionSheet::FreeItemButtons()
{
    // The items let go of their buttons first, so none keeps a pointer to a freed one. A missing
    // collection makes the loop start at -1 and do nothing.
    for (int32_t I = FButtons ? FButtons->Count() - 1 : -1; I >= 0; --I)
        FButtons->GetItem(I)->FButton = nullptr;
    // The list is emptied before the first button is freed, so code that runs meanwhile does not
    // find the doomed buttons in it.
    const QList<QPointer<TQuarvelAdvancedButton>> Doomed = std::exchange(FItemButtons, {});
    for (auto It = Doomed.rbegin(); It != Doomed.rend(); ++It)
        if (*It)
            (*It)->Free();
}

void TQuarvelActionSheet::RebuildButtonsNow()
{
    FreeItemButtons();
    int32_t Made = 0;
    for (int32_t I = 0; I < FButtons->Count(); ++I) {
        TQuarvelActionSheetButton* Item = FButtons->GetItem(I);
        // For an item with a custom action, the action's visibility replaces the item's own each
        // time the buttons are made.
        if (fw::TCustomAction* Action = CustomActionOf(Item))
            Item->FVisible = Action->Visible();
        if (!Item->FVisible)
            continue;
        Item->FButton = MakeItemButton(Item, I, Made);
        FItemButtons.append(Item->FButton);
        ++Made;
    }
    FContentLayout->SetHeight(ContentHeightFor(Made));
    FContentLayout->Realign();
    FContentLayout->Repaint();
    // The content height has changed, and with it the panel's height and position.
    UpdateSheetLayout();
}

TQuarvelAdvancedButton* TQuarvelActionSheet::MakeItemButton(TQuarvelActionSheetButton* Item, int32_t Index, int32_t Row)
{
    auto* Button = new TQuarvelAdvancedButton(FContentLayout);
    Button->SetStored(false);
    Button->SetParent(FContentLayout);
    // Item buttons keep the sheet's row height rather than an intrinsic one.
    Button->SetMaintainIntrinsicHeight(false);
    Button->SetBounds(0, float(Row) * KItemRowHeight, FContentLayout->Width(), KItemButtonHeight);
    // Anchored left and right, the button follows the content's width, so a new sheet width needs
    // no rebuild.
    Button->SetAnchors(fw::TAnchors(fw::akLeft) | fw::akTop | fw::akRight);
    Button->SetText(Item->FText);
    Button->SetButtonStyle(Item->FButtonStyle);
    Button->SetButtonLayout(Item->FButtonLayout);
    Button->SetEnabled(Item->FEnabled);
    Button->SetHint(Item->FHint);
    // ButtonClicked reports this number, so it has to be the item's index in the collection,
    // hidden items included, and not the row.
    Button->SetTag(Index);
    Button->Margins()->SetBottom(KItemButtonGap);
    Button->SetImageSettings(Item->FImageSettings.get());
    // A bound action runs instead of the sheet's report, and the sheet stays.
    if (Item->Action())
        Button->SetAction(Item->Action());
    else
        Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelActionSheet::ButtonClicked));
    return Button;
}

// ---------------------------------------------------------------- showing and hiding

void TQuarvelActionSheet::Show()
{
    // FActive stays set until the slide-out has finished, so a call during that slide does
    // nothing.
    if (FActive)
        return;
    // The first attempt may have found no host, or a former host may have freed the parts.
    if (!FOverlay)
        BuildSheet();
    if (!FOverlay)
        return;

    bool VisibilityChanged = false;
    for (int32_t I = 0; I < FButtons->Count(); ++I) {
        TQuarvelActionSheetButton* Item = FButtons->GetItem(I);
        // Considers just the items whose action has shown or hidden their button since it was
        // made. The rebuild afterwards closes or opens the rows, while the sheet is still out of
        // view.
        if (!Item->FButton || !Item->Action() || Item->FVisible == Item->FButton->Visible())
            continue;
        Item->FVisible = Item->FButton->Visible();
        VisibilityChanged = true;
    }
    if (VisibilityChanged)
        RebuildButtons();

    // Set before the overlay appears, so that a resize from here on places the panel at its
    // resting position.
    FActive = true;
    FOverlay->SetVisible(true);
    FOverlay->BringToFront();
    HoldDialogKeys(FOverlay);

    const float H = FOverlay->Height();
    // Must agree with the active case in LayoutSheet, or the panel would jump at the next layout.
    // A height of 800, an inset of 20 and a panel of 184 give 586.
    const float Rest = H - GetControlSafeAreaInsets(FOverlay).Bottom - FSheetPanel->Height() - KRestGap;
    // Puts the panel below the edge before the slide starts, so it does not appear at its
    // destination first.
    FSheetPanel->Position()->SetY(H);
    FSlideIn->SetStartValue(H);
    FSlideIn->SetStopValue(Rest);
    FSlideIn->Start();
    FFadeIn->Start();
    // Reported when the slide starts, not when the panel has arrived.
    if (FOnShow)
        FOnShow(this);
}

void TQuarvelActionSheet::Hide()
{
    // FActive is not cleared here: the overlay has to stay visible during the slide-out, and
    // SlideOutFinished ends the active state.
    if (!FActive || !FOverlay)
        return;
    // The slide-in may still be under way; the slide-out takes over from where the panel is.
    if (FSlideIn->Running())
        FSlideIn->StopAtCurrent();
    if (FFadeIn->Running())
        FFadeIn->StopAtCurrent();
    // The keys are given back as the slide-out begins, without waiting for its end.
    ReleaseDialogKeys(FOverlay);
    FSlideOut->SetStartValue(FSheetPanel->Position()->Y());
    FSlideOut->SetStopValue(FOverlay->Height());
    FSlideOut->Start();
    FFadeOut->Start();
    // Reported while the panel is still moving; a handler that needs the sheet off the screen
    // cannot rely on this moment.
    if (FOnHide)
        FOnHide(this);
}

void TQuarvelActionSheet::SlideOutFinished(fw::TObject*)
{
    // Cleared ahead of the overlay test, so that the sheet can be shown again even if its parts
    // are gone.
    FActive = false;
    if (!FOverlay)
        return;
    FOverlay->SetVisible(false);
    FDimLayer->SetOpacity(0);
}

void TQuarvelActionSheet::ButtonClicked(fw::TObject* Sender)
{
    auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Sender);
    if (!Button)
        return;
    // The handler may free the sheet; the guard then reads null and Hide is not called on a dead
    // object.
    QPointer<TQuarvelActionSheet> Guard(this);
    if (FOnButtonClick)
        FOnButtonClick(this, int32_t(Button->Tag()));
    // Hiding follows the report, so the handler still finds the sheet active.
    if (Guard)
        Hide();
}

void TQuarvelActionSheet::HideClicked(fw::TObject*)
{
    Hide();
}

void TQuarvelActionSheet::OverlayKeyUp(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    // Other keys, and dismiss keys that arrive while the sheet is not active, are left untouched
    // for whoever handles them next.
    if (!IsDismissKey(Key) || !FActive)
        return;
    Key = 0;
    Hide();
}

void RegisterActionSheetClasses()
{
    // The static local runs its initialiser once, so repeated calls do not register the classes
    // again.
    static const bool Done = [] {
        fw::RegisterEventType<TActionSheetButtonClickEvent>();
        fw::RegisterClass<TQuarvelActionSheet>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ActionSheet.cpp"
