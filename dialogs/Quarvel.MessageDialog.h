#pragma once
// The message dialog component: design-time settings and button configurations, shown as an
// overlay card on the visible form.

#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Classes.h"

#include <QPointer>

#include <memory>

namespace Quarvel {

class TQuarvelMessageDialogFrame;
class TQuarvelStyleController;

/// The seven button configurations of a message dialog, each owned.
class TQuarvelMessageDialogButtons : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* OK READ OK)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Cancel READ Cancel)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Yes READ Yes)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* No READ No)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Abort READ Abort)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Retry READ Retry)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Ignore READ Ignore)
public:
    TQuarvelMessageDialogButtons();
    ~TQuarvelMessageDialogButtons() override;
    /// From other message dialog buttons: all seven configurations.
    void Assign(fw::TPersistent* Source) override;

    /// "OK" bsPrimary, "Cancel" bsSecondary, "Yes" bsPrimary, "No" bsSecondary, "Abort" bsDanger,
    /// "Retry" bsWarning and "Ignore" bsSecondary at first.
    TQuarvelDialogButtonConfig* OK() const { return FOK.get(); }
    TQuarvelDialogButtonConfig* Cancel() const { return FCancel.get(); }
    TQuarvelDialogButtonConfig* Yes() const { return FYes.get(); }
    TQuarvelDialogButtonConfig* No() const { return FNo.get(); }
    TQuarvelDialogButtonConfig* Abort() const { return FAbort.get(); }
    TQuarvelDialogButtonConfig* Retry() const { return FRetry.get(); }
    TQuarvelDialogButtonConfig* Ignore() const { return FIgnore.get(); }

private:
    std::unique_ptr<TQuarvelDialogButtonConfig> FOK, FCancel, FYes, FNo, FAbort, FRetry, FIgnore;
};

using TQuarvelMessageDialogShowEvent = fw::TNotifyEvent;

class TQuarvelMessageDialog : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Message")
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_PROPERTY(Quarvel::DialogButtonEnums::TQuarvelMessageIcon Icon READ Icon WRITE SetIcon)
    Q_CLASSINFO("default:Icon", "miInformation")
    Q_PROPERTY(Quarvel::DialogButtonEnums::TQuarvelMessageButtons ButtonType READ ButtonType WRITE SetButtonType)
    Q_CLASSINFO("default:ButtonType", "mbOK")
    Q_PROPERTY(float DialogWidth READ DialogWidth WRITE SetDialogWidth)
    Q_CLASSINFO("default:DialogWidth", "400")
    Q_PROPERTY(QString CustomIconData READ CustomIconData WRITE SetCustomIconData)
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$80000000")
    Q_PROPERTY(uint DialogBackgroundColor READ DialogBackgroundColor WRITE SetDialogBackgroundColor)
    Q_CLASSINFO("default:DialogBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF000000")
    Q_PROPERTY(float DialogCornerRadius READ DialogCornerRadius WRITE SetDialogCornerRadius)
    Q_CLASSINFO("default:DialogCornerRadius", "10")
    Q_PROPERTY(Quarvel::TQuarvelMessageDialogButtons* Buttons READ Buttons)
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
public:
    explicit TQuarvelMessageDialog(fw::TComponent* AOwner);
    /// Closes this component's open dialog silently: its buttons point into Buttons.
    ~TQuarvelMessageDialog() override;

    /// Not owned; cleared by free notification. Read when a dialog opens; never subscribed.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// By default "Message".
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    /// In the HTML label's markup. By default empty.
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& Value) { FMessage = Value; }
    /// By default miInformation.
    TQuarvelMessageIcon Icon() const { return FIcon; }
    void SetIcon(TQuarvelMessageIcon Value) { FIcon = Value; }
    /// By default mbOK.
    TQuarvelMessageButtons ButtonType() const { return FButtonType; }
    void SetButtonType(TQuarvelMessageButtons Value) { FButtonType = Value; }
    /// By default 400; narrowed to the screen and the form when shown.
    float DialogWidth() const { return FDialogWidth; }
    void SetDialogWidth(float Value) { FDialogWidth = Value; }
    /// Path data drawn for miCustom. By default empty (an empty icon place).
    const QString& CustomIconData() const { return FCustomIconData; }
    void SetCustomIconData(const QString& Value) { FCustomIconData = Value; }
    /// Overlay colour, by default $80000000.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value) { FBackgroundColor = Value; }
    /// Card colour, by default $FFFFFFFF.
    fw::TAlphaColor DialogBackgroundColor() const { return FDialogBackgroundColor; }
    void SetDialogBackgroundColor(fw::TAlphaColor Value) { FDialogBackgroundColor = Value; }
    /// Title and message colour, by default $FF000000.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value) { FTextColor = Value; }
    /// By default 10.
    float DialogCornerRadius() const { return FDialogCornerRadius; }
    void SetDialogCornerRadius(float Value) { FDialogCornerRadius = Value; }
    /// Owned; its contents are stored.
    TQuarvelMessageDialogButtons* Buttons() const { return FButtons.get(); }
    /// Called by ShowAsync before the dialog is built.
    TQuarvelMessageDialogShowEvent OnShow() const { return FOnShow; }
    void SetOnShow(const TQuarvelMessageDialogShowEvent& Value) { FOnShow = Value; }

    /// Shows the dialog and returns at once; ACallback (may be empty) runs once with the result.
    void ShowAsync(TQuarvelMessageResultProc ACallback);
    /// Shows the dialog and returns mrNone at once, without waiting and without OnShow.
    TQuarvelMessageResult ShowModal();
    bool IsShowing() const;
    void Close();

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    void ShowDialog(TQuarvelMessageResultProc ACallback);

    TQuarvelStyleController* FStyleController = nullptr;
    QString FTitle = QStringLiteral("Message");
    QString FMessage;
    TQuarvelMessageIcon FIcon = TQuarvelMessageIcon::miInformation;
    TQuarvelMessageButtons FButtonType = TQuarvelMessageButtons::mbOK;
    float FDialogWidth = 400;
    QString FCustomIconData;
    fw::TAlphaColor FBackgroundColor = 0x80000000;
    fw::TAlphaColor FDialogBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FTextColor = 0xFF000000;
    float FDialogCornerRadius = 10;
    std::unique_ptr<TQuarvelMessageDialogButtons> FButtons;
    TQuarvelMessageDialogShowEvent FOnShow;
    QPointer<TQuarvelMessageDialogFrame> FOpenFrame;
};

void RegisterMessageDialogClasses();

} // namespace Quarvel
