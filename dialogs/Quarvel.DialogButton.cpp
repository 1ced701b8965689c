/*
 * Holds the settings of one dialog button, turns a message button set into an ordered list of
 * captions and results, and copies settings onto a real button. Edits to the configuration, its
 * nested image settings included, end in Changed(), which raises a single OnChange event. The
 * configuration keeps no link to a button: ApplyDialogButtonConfig copies the values once, so it
 * must be called again for later edits to show.
 */
#include "dialogs/Quarvel.DialogButton.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Types.h"

namespace Quarvel {

TQuarvelDialogButtonConfig::TQuarvelDialogButtonConfig()
    : FImageSettings(std::make_unique<TQuarvelImageSettings>(nullptr))
{
    // Routes changes reported by the owned image settings into this object's OnChange, so
    // listeners need only one handler.
    FImageSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelDialogButtonConfig::ImageSettingsChanged));
}

TQuarvelDialogButtonConfig::~TQuarvelDialogButtonConfig() = default;

void TQuarvelDialogButtonConfig::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelDialogButtonConfig*>(Source);
    // A null source or one of another class lands here and is left to the base class; no field has
    // been touched yet.
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    // Fields are written directly, not through the setters, so that four differing values don't
    // raise four events from here.
    FText = Other->FText;
    FButtonStyle = Other->FButtonStyle;
    FButtonSize = Other->FButtonSize;
    FButtonLayout = Other->FButtonLayout;
    FImageSettings->Assign(Other->FImageSettings.get());
    // Runs even when every copied value equalled the old one.
    Changed();
}

void TQuarvelDialogButtonConfig::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelDialogButtonConfig::ImageSettingsChanged(fw::TObject*)
{
    Changed();
}

void TQuarvelDialogButtonConfig::SetText(const QString& Value)
{
    // Writing the current value raises no event, so a handler that writes the same text back does
    // not loop.
    if (FText == Value)
        return;
    FText = Value;
    Changed();
}

void TQuarvelDialogButtonConfig::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    Changed();
}

void TQuarvelDialogButtonConfig::SetButtonSize(TQuarvelButtonSize Value)
{
    if (FButtonSize == Value)
        return;
    FButtonSize = Value;
    Changed();
}

void TQuarvelDialogButtonConfig::SetButtonLayout(TQuarvelButtonLayout Value)
{
    if (FButtonLayout == Value)
        return;
    FButtonLayout = Value;
    Changed();
}

void TQuarvelDialogButtonConfig::SetImageSettings(TQuarvelImageSettings* Value)
{
    // The owned object stays in place and keeps its change handler; the caller's pointer is not
    // stored.
    FImageSettings->Assign(Value);
}

// List order follows the case, so mbYesNoCancel gives Yes, No, Cancel with mrYes, mrNo, mrCancel.
QList<TQuarvelMessageButtonDef> GetMessageButtonDefs(TQuarvelMessageButtons Buttons)
{
    using R = TQuarvelMessageResult;
    const TQuarvelMessageButtonDef OK { QStringLiteral("OK"), R::mrOK };
    const TQuarvelMessageButtonDef Cancel { QStringLiteral("Cancel"), R::mrCancel };
    const TQuarvelMessageButtonDef Yes { QStringLiteral("Yes"), R::mrYes };
    const TQuarvelMessageButtonDef No { QStringLiteral("No"), R::mrNo };
    switch (Buttons) {
    case TQuarvelMessageButtons::mbOK:
        return { OK };
    case TQuarvelMessageButtons::mbCancel:
        return { Cancel };
    case TQuarvelMessageButtons::mbOKCancel:
        return { OK, Cancel };
    case TQuarvelMessageButtons::mbYesNo:
        return { Yes, No };
    case TQuarvelMessageButtons::mbYesNoCancel:
        return { Yes, No, Cancel };
    case TQuarvelMessageButtons::mbYesNoCustom:
        return { Yes, No, { QStringLiteral("Custom"), R::mrCustom } };
    case TQuarvelMessageButtons::mbAbortRetryIgnore:
        return { { QStringLiteral("Abort"), R::mrAbort }, { QStringLiteral("Retry"), R::mrRetry },
            { QStringLiteral("Ignore"), R::mrIgnore } };
    case TQuarvelMessageButtons::mbRetryCancel:
        return { { QStringLiteral("Retry"), R::mrRetry }, Cancel };
    case TQuarvelMessageButtons::mbNone:
        break;
    }
    // Reached for mbNone and for any value without a case, so callers must accept an empty list.
    return {};
}

void ApplyDialogButtonConfig(
    TQuarvelAdvancedButton* Button, TQuarvelDialogButtonConfig* Config, int64_t Result, TApplyButtonSize ApplySize)
{
    // The result and the configuration are set before the null check, so a button without a
    // configuration still carries its result, and a reused one drops its earlier configuration.
    // Its text, style and images then stay as they were.
    Button->SetTag(Result);
    Button->SetTagObject(Config);
    if (!Config)
        return;
    Button->SetText(Config->Text());
    Button->SetButtonStyle(Config->ButtonStyle());
    Button->SetButtonLayout(Config->ButtonLayout());
    // Without TApplyButtonSize::Yes the button keeps the size it already has.
    if (ApplySize == TApplyButtonSize::Yes)
        Button->SetButtonSize(Config->ButtonSize());
    Button->ImageSettings()->Assign(Config->ImageSettings());
}

} // namespace Quarvel

#include "moc_Quarvel.DialogButton.cpp"
