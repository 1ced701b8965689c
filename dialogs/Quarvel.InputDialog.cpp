/*
 * Stores the settings of an input dialog and opens one on request. ShowAsync copies the settings
 * into a request record, lets a style controller replace the colours and corner radius, and hands
 * the record and the callback to TQuarvelInputDialogFrame, which builds and runs the dialog. The
 * button configurations travel as pointers into this component, so its dialog has to be closed
 * before they are destroyed.
 */
#include "dialogs/Quarvel.InputDialog.h"

#include "core/Quarvel.StyleController.h"

#include "framework/FormStreams.h"

namespace Quarvel {

TQuarvelInputDialogButtons::TQuarvelInputDialogButtons()
    : FOK(std::make_unique<TQuarvelDialogButtonConfig>())
    , FCancel(std::make_unique<TQuarvelDialogButtonConfig>())
{
    FOK->SetText(QStringLiteral("OK"));
    FCancel->SetText(QStringLiteral("Cancel"));
    FCancel->SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
}

TQuarvelInputDialogButtons::~TQuarvelInputDialogButtons() = default;

void TQuarvelInputDialogButtons::Assign(fw::TPersistent* Source)
{
    // The cast gives null both for a null Source and for another class, and either goes to the
    // base Assign. A match copies into the existing configurations, so pointers taken earlier from
    // OK() and Cancel() stay valid.
    auto* Other = qobject_cast<TQuarvelInputDialogButtons*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FOK->Assign(Other->OK());
    FCancel->Assign(Other->Cancel());
}

TQuarvelInputDialog::TQuarvelInputDialog(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FButtons(std::make_unique<TQuarvelInputDialogButtons>())
{
    HearRemovalsOnly();
}

TQuarvelInputDialog::~TQuarvelInputDialog()
{
    // FOpenFrame is a QPointer, so it reads null once the frame has been destroyed, for instance
    // along with its form.
    if (FOpenFrame)
        FOpenFrame->CloseDialog();
}

void TQuarvelInputDialog::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleController, Value);
}

void TQuarvelInputDialog::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation == fw::TOperation::opRemove && AComponent == FStyleController)
        FStyleController = nullptr;
}

void TQuarvelInputDialog::ShowAsync(TInputDialogResultProc ACallback)
{
    TQuarvelInputDialogRequest Request;
    Request.Title = FTitle;
    Request.Prompt = FPrompt;
    Request.InputType = FInputType;
    Request.DefaultValue = FDefaultValue;
    Request.MinValue = FMinValue;
    Request.MaxValue = FMaxValue;
    Request.DecimalPlaces = FDecimalPlaces;
    Request.BackgroundColor = FBackgroundColor;
    Request.DialogBackgroundColor = FDialogBackgroundColor;
    Request.TextColor = FTextColor;
    Request.CornerRadius = FDialogCornerRadius;
    // Each of the component's own values goes in as the argument, and the controller's answer
    // takes its place in the request.
    if (FStyleController) {
        Request.BackgroundColor = FStyleController->GetEffectiveDialogOverlayColor(FBackgroundColor);
        Request.DialogBackgroundColor = FStyleController->GetEffectiveDialogBackgroundColor(FDialogBackgroundColor);
        Request.TextColor = FStyleController->GetEffectiveDialogTextColor(FTextColor);
        Request.CornerRadius = FStyleController->GetEffectiveDialogCornerRadius(FDialogCornerRadius);
    }
    Request.OKButtonConfig = FButtons->OK();
    Request.CancelButtonConfig = FButtons->Cancel();
    Request.TextPrompt = FTextPrompt;
    FOpenFrame = TQuarvelInputDialogFrame::ShowInput(Request, std::move(ACallback));
    if (FOpenFrame && FStyleController)
        FStyleController->ApplyFont(FOpenFrame);
}

TInputDialogResult TQuarvelInputDialog::Execute()
{
    ShowAsync([](const TInputDialogResult&) {});
    return {};
}

bool TQuarvelInputDialog::IsShowing() const
{
    return TQuarvelInputDialogFrame::IsShowing();
}

void TQuarvelInputDialog::Close()
{
    // This acts on the frame class's current dialog, which another component may have opened; the
    // destructor closes FOpenFrame instead.
    TQuarvelInputDialogFrame::Close();
}

void RegisterInputDialogClasses()
{
    // A function-local static is initialised once, so repeated calls register the class a single
    // time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelInputDialog>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.InputDialog.cpp"
