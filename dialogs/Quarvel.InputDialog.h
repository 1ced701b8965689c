#pragma once
// The input dialog component: asks for a line of text, a number, a date or several lines on an
// overlay card, and delivers the value to a callback.

#include "dialogs/Quarvel.DialogButton.h"
#include "dialogs/Quarvel.InputDialog.Frame.h"

#include "framework/Classes.h"

#include <QPointer>

#include <memory>

namespace Quarvel {

class TQuarvelStyleController;

/// The OK and Cancel configurations of an input dialog, each owned.
class TQuarvelInputDialogButtons : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* OK READ OK)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Cancel READ Cancel)
public:
    TQuarvelInputDialogButtons();
    ~TQuarvelInputDialogButtons() override;
    void Assign(fw::TPersistent* Source) override;

    /// "OK" bsPrimary at first.
    TQuarvelDialogButtonConfig* OK() const { return FOK.get(); }
    /// "Cancel" bsSecondary at first.
    TQuarvelDialogButtonConfig* Cancel() const { return FCancel.get(); }

private:
    std::unique_ptr<TQuarvelDialogButtonConfig> FOK, FCancel;
};

class TQuarvelInputDialog : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Input")
    Q_PROPERTY(QString Prompt READ Prompt WRITE SetPrompt)
    Q_CLASSINFO("default:Prompt", "Please enter a value:")
    Q_PROPERTY(QString TextPrompt READ TextPrompt WRITE SetTextPrompt)
    Q_PROPERTY(Quarvel::InputDialogEnums::TInputType InputType READ InputType WRITE SetInputType)
    Q_CLASSINFO("default:InputType", "itText")
    Q_PROPERTY(QString DefaultValue READ DefaultValue WRITE SetDefaultValue)
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$80000000")
    Q_PROPERTY(uint DialogBackgroundColor READ DialogBackgroundColor WRITE SetDialogBackgroundColor)
    Q_CLASSINFO("default:DialogBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF000000")
    Q_PROPERTY(float DialogCornerRadius READ DialogCornerRadius WRITE SetDialogCornerRadius)
    Q_CLASSINFO("default:DialogCornerRadius", "10")
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_CLASSINFO("default:MinValue", "0")
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("default:MaxValue", "100")
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_CLASSINFO("default:DecimalPlaces", "2")
    Q_PROPERTY(int MemoLines READ MemoLines WRITE SetMemoLines)
    Q_CLASSINFO("default:MemoLines", "5")
    Q_PROPERTY(Quarvel::TQuarvelInputDialogButtons* Buttons READ Buttons)
public:
    explicit TQuarvelInputDialog(fw::TComponent* AOwner);
    /// Closes this component's open dialog silently: its buttons point into Buttons.
    ~TQuarvelInputDialog() override;

    /// Not owned; cleared by free notification. Read when a dialog opens; never subscribed.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// By default "Input".
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    /// By default "Please enter a value:".
    const QString& Prompt() const { return FPrompt; }
    void SetPrompt(const QString& Value) { FPrompt = Value; }
    /// The editor's placeholder. By default empty.
    const QString& TextPrompt() const { return FTextPrompt; }
    void SetTextPrompt(const QString& Value) { FTextPrompt = Value; }
    /// By default itText.
    TInputType InputType() const { return FInputType; }
    void SetInputType(TInputType Value) { FInputType = Value; }
    /// The editor's starting text; for itDate a date in the locale's short date format.
    const QString& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const QString& Value) { FDefaultValue = Value; }
    /// Overlay colour, by default $80000000.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value) { FBackgroundColor = Value; }
    /// Card colour, by default $FFFFFFFF.
    fw::TAlphaColor DialogBackgroundColor() const { return FDialogBackgroundColor; }
    void SetDialogBackgroundColor(fw::TAlphaColor Value) { FDialogBackgroundColor = Value; }
    /// Title and prompt colour, by default $FF000000.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value) { FTextColor = Value; }
    /// By default 10.
    float DialogCornerRadius() const { return FDialogCornerRadius; }
    void SetDialogCornerRadius(float Value) { FDialogCornerRadius = Value; }
    /// The range itNumber accepts, both ends included; by default 0 to 100.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value) { FMinValue = Value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }
    /// Kept with the dialog; the number is neither rounded nor formatted. By default 2.
    int32_t DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int32_t Value) { FDecimalPlaces = Value; }
    /// Stored only: the memo is always 100 high. By default 5.
    int32_t MemoLines() const { return FMemoLines; }
    void SetMemoLines(int32_t Value) { FMemoLines = Value; }
    /// Owned; its contents are stored.
    TQuarvelInputDialogButtons* Buttons() const { return FButtons.get(); }

    /// Shows the dialog and returns at once; ACallback runs once on a valid OK or a cancel.
    void ShowAsync(TInputDialogResultProc ACallback);
    /// Shows the dialog with a callback that does nothing and returns the cancel record at once.
    TInputDialogResult Execute();
    bool IsShowing() const;
    void Close();

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    TQuarvelStyleController* FStyleController = nullptr;
    QString FTitle = QStringLiteral("Input");
    QString FPrompt = QStringLiteral("Please enter a value:");
    QString FTextPrompt;
    TInputType FInputType = TInputType::itText;
    QString FDefaultValue;
    fw::TAlphaColor FBackgroundColor = 0x80000000;
    fw::TAlphaColor FDialogBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FTextColor = 0xFF000000;
    float FDialogCornerRadius = 10;
    double FMinValue = 0;
    double FMaxValue = 100;
    int32_t FDecimalPlaces = 2;
    int32_t FMemoLines = 5;
    std::unique_ptr<TQuarvelInputDialogButtons> FButtons;
    QPointer<TQuarvelInputDialogFrame> FOpenFrame;
};

void RegisterInputDialogClasses();

} // namespace Quarvel
