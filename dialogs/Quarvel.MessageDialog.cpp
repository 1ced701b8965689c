/*
 * Turns the settings stored in a message dialog component into one open dialog on the visible
 * form. ShowAsync and ShowModal both end in ShowDialog, which gathers width, colours and corner
 * radius, passes all but the width through the style controller when there is one, and hands them
 * to the frame class with pointers to the button configurations. The configurations stay owned
 * here, so an open dialog must not outlive them. IsShowing and Close act on the frame class as a
 * whole, so they also concern a dialog opened by another component.
 */
#include "dialogs/Quarvel.MessageDialog.h"

#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.MessageDialog.Frame.h"

#include "framework/FormStreams.h"

namespace Quarvel {

namespace {

std::unique_ptr<TQuarvelDialogButtonConfig> MakeConfig(const char* Text, TQuarvelButtonStyle Style)
{
    auto Config = std::make_unique<TQuarvelDialogButtonConfig>();
    Config->SetText(QString::fromLatin1(Text));
    Config->SetButtonStyle(Style);
    return Config;
}

} // namespace

// ---------------------------------------------------------------- TQuarvelMessageDialogButtons

TQuarvelMessageDialogButtons::TQuarvelMessageDialogButtons()
    : FOK(MakeConfig("OK", TQuarvelButtonStyle::bsPrimary))
    , FCancel(MakeConfig("Cancel", TQuarvelButtonStyle::bsSecondary))
    , FYes(MakeConfig("Yes", TQuarvelButtonStyle::bsPrimary))
    , FNo(MakeConfig("No", TQuarvelButtonStyle::bsSecondary))
    , FAbort(MakeConfig("Abort", TQuarvelButtonStyle::bsDanger))
    , FRetry(MakeConfig("Retry", TQuarvelButtonStyle::bsWarning))
    , FIgnore(MakeConfig("Ignore", TQuarvelButtonStyle::bsSecondary))
{
}

TQuarvelMessageDialogButtons::~TQuarvelMessageDialogButtons() = default;

void TQuarvelMessageDialogButtons::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelMessageDialogButtons*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    // The contents are assigned one configuration at a time and the seven objects themselves stay,
    // so pointers that an open dialog holds to them remain valid.
    FOK->Assign(Other->OK());
    FCancel->Assign(Other->Cancel());
    FYes->Assign(Other->Yes());
    FNo->Assign(Other->No());
    FAbort->Assign(Other->Abort());
    FRetry->Assign(Other->Retry());
    FIgnore->Assign(Other->Ignore());
}

// ---------------------------------------------------------------- TQuarvelMessageDialog

TQuarvelMessageDialog::TQuarvelMessageDialog(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FButtons(std::make_unique<TQuarvelMessageDialogButtons>())
{
    HearRemovalsOnly();
}

TQuarvelMessageDialog::~TQuarvelMessageDialog()
{
    // Runs before the members are destroyed, while FButtons still exists. FOpenFrame is a
    // QPointer, so it is already null when the frame was freed first.
    if (FOpenFrame)
        FOpenFrame->CloseDialog();
}

void TQuarvelMessageDialog::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleController, Value);
}

void TQuarvelMessageDialog::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation == fw::TOperation::opRemove && AComponent == FStyleController)
        FStyleController = nullptr;
}

void TQuarvelMessageDialog::ShowAsync(TQuarvelMessageResultProc ACallback)
{
    QPointer<TQuarvelMessageDialog> Guard(this);
    // The handler runs before any setting is read, so a title or message it sets still counts for
    // this showing. It may also free the component; then no dialog opens and ACallback is not
    // called.
    if (FOnShow)
        FOnShow(this);
    if (!Guard)
        return;
    ShowDialog(std::move(ACallback));
}

TQuarvelMessageResult TQuarvelMessageDialog::ShowModal()
{
    ShowDialog([](TQuarvelMessageResult) {});
    return TQuarvelMessageResult::mrNone;
}

void TQuarvelMessageDialog::ShowDialog(TQuarvelMessageResultProc ACallback)
{
    TQuarvelMessageDialogLook Look;
    Look.DialogWidth = FDialogWidth;
    Look.BackgroundColor = FBackgroundColor;
    Look.DialogBackgroundColor = FDialogBackgroundColor;
    Look.TextColor = FTextColor;
    Look.CornerRadius = FDialogCornerRadius;
    if (FStyleController) {
        Look.BackgroundColor = FStyleController->GetEffectiveDialogOverlayColor(FBackgroundColor);
        Look.DialogBackgroundColor = FStyleController->GetEffectiveDialogBackgroundColor(FDialogBackgroundColor);
        Look.TextColor = FStyleController->GetEffectiveDialogTextColor(FTextColor);
        Look.CornerRadius = FStyleController->GetEffectiveDialogCornerRadius(FDialogCornerRadius);
    }
    // Filled by position, so the order must follow the struct's members from OK to Ignore; all
    // have one type, and the compiler would accept two swapped.
    const TQuarvelMessageDialogConfigs Configs { FButtons->OK(), FButtons->Cancel(), FButtons->Yes(), FButtons->No(),
        FButtons->Abort(), FButtons->Retry(), FButtons->Ignore() };
    FOpenFrame = TQuarvelMessageDialogFrame::ShowMessage(
        FTitle, FMessage, FIcon, FButtonType, std::move(ACallback), Look, Configs, FCustomIconData);
    // Needs the finished frame, and is skipped when no form was visible and ShowMessage gave
    // nullptr.
    if (FOpenFrame && FStyleController)
        FStyleController->ApplyFont(FOpenFrame);
}

bool TQuarvelMessageDialog::IsShowing() const
{
    return TQuarvelMessageDialogFrame::IsShowing();
}

void TQuarvelMessageDialog::Close()
{
    TQuarvelMessageDialogFrame::Close();
}

void RegisterMessageDialogClasses()
{
    // A function-local static is initialised once, so repeated calls register the class a single
    // time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelMessageDialog>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.MessageDialog.cpp"
