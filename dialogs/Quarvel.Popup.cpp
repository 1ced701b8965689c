/*
 * Turns a component's stored settings into a popup: each show packs sizes, colours, callbacks and
 * the nine button configurations owned here into one request for TQuarvelPopupFrame. The assigned
 * control stays hidden at run time until a popup takes it, and its earlier visibility is given
 * back when it is replaced or the component goes. Closing and state queries act on the frame
 * class's current popup, whichever component opened it; only the destructor targets this
 * component's own. Callbacks can outlast the component, so they reach it through a guarded
 * pointer.
 */
#include "dialogs/Quarvel.Popup.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Auto height is the control's height plus this, held within the next two limits: 200 gives 310,
// 20 gives 150 rather than 130, and 500 gives 600 rather than 610.
constexpr float KAutoHeightChrome = 110;
constexpr float KMinAutoHeight = 150;
constexpr float KMaxAutoHeight = 600;

void ResetConfig(TQuarvelDialogButtonConfig* Config, const char* Text, TQuarvelButtonStyle Style)
{
    // Only text and style are reset; a click handler set on the configuration stays.
    Config->SetText(QString::fromLatin1(Text));
    Config->SetButtonStyle(Style);
}

} // namespace

// ---------------------------------------------------------------- TQuarvelPopupButtons

TQuarvelPopupButtons::TQuarvelPopupButtons()
    : FOK(std::make_unique<TQuarvelDialogButtonConfig>())
    , FCancel(std::make_unique<TQuarvelDialogButtonConfig>())
    , FYes(std::make_unique<TQuarvelDialogButtonConfig>())
    , FNo(std::make_unique<TQuarvelDialogButtonConfig>())
    , FAbort(std::make_unique<TQuarvelDialogButtonConfig>())
    , FRetry(std::make_unique<TQuarvelDialogButtonConfig>())
    , FIgnore(std::make_unique<TQuarvelDialogButtonConfig>())
    , FClose(std::make_unique<TQuarvelDialogButtonConfig>())
    , FCustom(std::make_unique<TQuarvelDialogButtonConfig>())
{
    ResetDefaults();
}

TQuarvelPopupButtons::~TQuarvelPopupButtons() = default;

void TQuarvelPopupButtons::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelPopupButtons*>(Source);
    // The cast yields null for a null source as well as for another class, and both are left to
    // the base class.
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    // Contents are copied into the existing objects, so pointers an open popup has borrowed stay
    // valid.
    FOK->Assign(Other->OK());
    FCancel->Assign(Other->Cancel());
    FYes->Assign(Other->Yes());
    FNo->Assign(Other->No());
    FAbort->Assign(Other->Abort());
    FRetry->Assign(Other->Retry());
    FIgnore->Assign(Other->Ignore());
    FClose->Assign(Other->Close());
    FCustom->Assign(Other->Custom());
}

void TQuarvelPopupButtons::ResetDefaults()
{
    using S = TQuarvelButtonStyle;
    ResetConfig(FOK.get(), "OK", S::bsPrimary);
    ResetConfig(FCancel.get(), "Cancel", S::bsSecondary);
    ResetConfig(FYes.get(), "Yes", S::bsPrimary);
    ResetConfig(FNo.get(), "No", S::bsSecondary);
    ResetConfig(FAbort.get(), "Abort", S::bsDanger);
    ResetConfig(FRetry.get(), "Retry", S::bsPrimary);
    ResetConfig(FIgnore.get(), "Ignore", S::bsSecondary);
    ResetConfig(FClose.get(), "Close", S::bsPrimary);
    ResetConfig(FCustom.get(), "Custom", S::bsSecondary);
}

// ---------------------------------------------------------------- TQuarvelPopup

TQuarvelPopup::TQuarvelPopup(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FButtons(std::make_unique<TQuarvelPopupButtons>())
{
    HearRemovalsOnly();
}

TQuarvelPopup::~TQuarvelPopup()
{
    // The popup borrows this component's configurations, so it must start closing before they are
    // freed. The silent close keeps the close events from running on a component that is being
    // destroyed.
    if (FOpenFrame) {
        FOpenFrame->CloseSilent();
        // The control comes home now rather than when the card has gone, or it would come back
        // with the hidden state the popup saved, after its visibility was given back below.
        FOpenFrame->RestoreControl();
    }
    RestoreControlVisibility();
}

bool TQuarvelPopup::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelPopup::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleController, Value);
}

void TQuarvelPopup::SetControl(fw::TControl* Value)
{
    if (FControl == Value)
        return;
    if (FControl) {
        // The old control must get its visibility back while FControl and FControlWasVisible still
        // belong to it.
        RestoreControlVisibility();
        FControl->RemoveFreeNotification(this);
    }
    FControl = Value;
    if (!FControl)
        return;
    // Read before the control is hidden below; afterwards it would record false and the control
    // would never reappear.
    FControlWasVisible = FControl->Visible();
    FControl->FreeNotification(this);
    FControl->SetVisible(IsDesigning() && FShowControl);
}

void TQuarvelPopup::RestoreControlVisibility()
{
    // A control already being destroyed is left untouched.
    if (FControl && !FControl->ComponentState().testFlag(fw::csDestroying))
        FControl->SetVisible(FControlWasVisible);
}

void TQuarvelPopup::SetShowControl(bool Value)
{
    if (FShowControl == Value)
        return;
    FShowControl = Value;
    // At run time the value is only stored, since the control stays hidden there whatever it says.
    if (FControl && IsDesigning())
        FControl->SetVisible(FShowControl);
}

void TQuarvelPopup::Loaded()
{
    fw::TComponent::Loaded();
    // Loading may set the control's own visibility after SetControl has hidden it, so it is hidden
    // once more at the end.
    if (FControl && !IsDesigning())
        FControl->SetVisible(false);
}

void TQuarvelPopup::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    // The pointer is just dropped, with no visibility restored on a dying control; a later show
    // then throws.
    if (AComponent == FControl)
        FControl = nullptr;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
}

bool TQuarvelPopup::IsDisplaying() const
{
    return TQuarvelPopupFrame::IsPopupShowing();
}

// Not tied to this component: after another component's popup is cancelled, this returns true here
// too.
bool TQuarvelPopup::WasCancelled() const
{
    return TQuarvelPopupFrame::GetWasCancelled();
}

void TQuarvelPopup::Show()
{
    ShowAsync(nullptr);
}

void TQuarvelPopup::Execute()
{
    Show();
}

// FOnBeforeClose can refuse, so the popup may still be open when this returns.
void TQuarvelPopup::Close()
{
    TQuarvelPopupFrame::ClosePopup();
}

// Neither FOnClose nor the callback given to ShowAsync runs after this.
void TQuarvelPopup::CloseSilent()
{
    TQuarvelPopupFrame::ClosePopupSilent();
}

void TQuarvelPopup::ResetButtonDefaults()
{
    FButtons->ResetDefaults();
}

void TQuarvelPopup::WireButtonClicks()
{
    // The component's events win at every show, so an OnClick set on a configuration directly
    // lasts until the next show.
    FButtons->OK()->SetOnClick(FOnOKClick);
    FButtons->Cancel()->SetOnClick(FOnCancelClick);
    FButtons->Yes()->SetOnClick(FOnYesClick);
    FButtons->No()->SetOnClick(FOnNoClick);
    FButtons->Abort()->SetOnClick(FOnAbortClick);
    FButtons->Retry()->SetOnClick(FOnRetryClick);
    FButtons->Ignore()->SetOnClick(FOnIgnoreClick);
    FButtons->Close()->SetOnClick(FOnCloseClick);
    FButtons->Custom()->SetOnClick(FOnCustomClick);
}

// Needs FControl when auto height is on. Otherwise a design height above 0 wins: 420 beats a popup
// height of 300, while 0 leaves 300.
float TQuarvelPopup::RequestedHeight() const
{
    if (FAutoHeight)
        return std::clamp(FControl->Height() + KAutoHeightChrome, KMinAutoHeight, KMaxAutoHeight);
    return FDesignHeight > 0 ? FDesignHeight : FPopupHeight;
}

// Returns without waiting for the popup to close. ACallback is dropped unused if the FOnShow
// handler destroys the component or clears the control.
void TQuarvelPopup::ShowAsync(TQuarvelPopupCallback ACallback)
{
    if (!FControl)
        throw fw::Exception(
            QStringLiteral("TQuarvelPopup: Control property must be assigned before showing the popup"));
    WireButtonClicks();
    QPointer<TQuarvelPopup> Guard(this);
    // Runs before the request is filled, so sizes and colours the handler changes count for this
    // show.
    if (FOnShow)
        FOnShow(this);
    if (!Guard || !FControl)
        return;

    TQuarvelPopupRequest Request;
    Request.Control = FControl;
    Request.PopupWidth = FPopupWidth;
    Request.PopupHeight = RequestedHeight();
    Request.BackgroundColor = FBackgroundColor;
    Request.PopupBackgroundColor = FPopupBackgroundColor;
    Request.CornerRadius = FPopupCornerRadius;
    // The controller receives the component's own values and its answers replace them.
    if (FStyleController) {
        Request.BackgroundColor = FStyleController->GetEffectiveDialogOverlayColor(FBackgroundColor);
        Request.PopupBackgroundColor = FStyleController->GetEffectiveDialogBackgroundColor(FPopupBackgroundColor);
        Request.CornerRadius = FStyleController->GetEffectiveDialogCornerRadius(FPopupCornerRadius);
    }
    Request.CloseOnBackgroundClick = FCloseOnBackgroundClick;
    Request.ButtonType = FButtonType;
    // Callback lives in the lambda, so it still runs, after FOnClose, when the component is gone
    // by then.
    Request.OnClose = [Guard, Callback = std::move(ACallback)](TQuarvelMessageResult Result) {
        if (Guard && Guard->FOnClose)
            Guard->FOnClose(Guard.data(), Result);
        if (Callback)
            Callback();
    };
    Request.CanClose = [Guard](TQuarvelMessageResult Result) {
        // Without a handler or a living component the popup may close.
        bool AllowClose = true;
        if (Guard && Guard->FOnBeforeClose)
            Guard->FOnBeforeClose(Guard.data(), Result, AllowClose);
        return AllowClose;
    };
    // The order must match the fields of TQuarvelPopupConfigs, where Close precedes Abort; all
    // share one type, so the compiler would accept a swap.
    Request.Configs = { FButtons->OK(), FButtons->Cancel(), FButtons->Yes(), FButtons->No(), FButtons->Close(),
        FButtons->Abort(), FButtons->Retry(), FButtons->Ignore(), FButtons->Custom() };
    Request.Direction = FDirection;
    Request.Placement = FPlacement;
    Request.EdgeMargin = FEdgeMargin;
    Request.MaxWidth = FMaxWidth;
    Request.RespectSafeArea = FRespectSafeArea;

    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::ShowPopup(Request);
    // ShowPopup first asks the current popup to close, and handlers run by that may destroy this
    // component, so no member is touched before this check.
    if (!Guard)
        return;
    FOpenFrame = Frame;
    if (Frame && FStyleController)
        FStyleController->ApplyFont(Frame);
}

void RegisterPopupClasses()
{
    // The static's initialiser runs on the first call only, so repeated calls register nothing
    // twice.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelPopupBeforeCloseEvent>();
        fw::RegisterEventType<TQuarvelPopupCloseEvent>();
        fw::RegisterClass<TQuarvelPopup>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Popup.cpp"
