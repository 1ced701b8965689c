#pragma once
// The input dialog's card and overlay. Each open dialog keeps its own state, and owns the OK and
// Cancel configurations it had to make itself.

#include "dialogs/Quarvel.DialogButton.h"

#include "framework/DateUtils.h"
#include "framework/Shapes.h"
#include "framework/Types.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace fw {
class TCustomEdit;
class TDateEdit;
class TLabel;
class TMemo;
class TRectangle;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

inline namespace InputDialogEnums {
Q_NAMESPACE
enum class TInputType : uint8_t { itText, itNumber, itDate, itMemo };
Q_ENUM_NS(TInputType)
} // namespace InputDialogEnums

/// What an input dialog delivers: the entered value, or OK false and the rest empty.
struct TInputDialogResult {
    bool OK = false;
    QString TextValue;
    double NumberValue = 0;
    fw::TDateTime DateValue = 0;
};

using TInputDialogResultProc = std::function<void(const TInputDialogResult&)>;

/// What an input dialog asks for, how it looks and which buttons it shows.
struct TQuarvelInputDialogRequest {
    QString Title;
    QString Prompt;
    TInputType InputType = TInputType::itText;
    QString DefaultValue;
    double MinValue = 0;
    double MaxValue = 100;
    int32_t DecimalPlaces = 2;
    float DialogWidth = 400;
    fw::TAlphaColor BackgroundColor = 0x80000000;
    fw::TAlphaColor DialogBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor TextColor = 0xFF000000;
    float CornerRadius = 10;
    /// Borrowed, may be null: the dialog then makes "OK" bsPrimary and "Cancel" bsSecondary.
    TQuarvelDialogButtonConfig* OKButtonConfig = nullptr;
    TQuarvelDialogButtonConfig* CancelButtonConfig = nullptr;
    QString TextPrompt;
};

class TQuarvelInputDialogFrame : public fw::TLayout {
    Q_OBJECT
public:
    explicit TQuarvelInputDialogFrame(fw::TComponent* AOwner);
    ~TQuarvelInputDialogFrame() override;

    /// Shows a dialog on the visible form and returns its frame; nullptr when no form is visible.
    /// AOnResult (may be empty) runs once when OK confirms a valid value or the dialog is cancelled.
    static TQuarvelInputDialogFrame* ShowInput(
        const TQuarvelInputDialogRequest& ARequest, TInputDialogResultProc AOnResult);
    static bool IsShowing();
    /// Closes the current dialog without its callback.
    static void Close();
    static TQuarvelInputDialogFrame* Current();

    void CloseDialog();
    bool IsOpen() const { return !FAnswered && !FClosed; }

    fw::TCustomEdit* Edit() const { return FEdit; }
    fw::TDateEdit* DateEdit() const { return FDateEdit; }
    fw::TMemo* Memo() const { return FMemo; }
    fw::TLabel* PromptLabel() const { return FPromptLabel; }
    TQuarvelAdvancedButton* OKButton() const { return FOKButton; }
    TQuarvelAdvancedButton* CancelButton() const { return FCancelButton; }

    void ButtonClick(fw::TObject* Sender);
    /// Enter clicks OK, Escape and the back key click Cancel.
    void DialogKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void PlaceDialog(fw::TObject* Sender);

private:
    void BuildCard();
    void BuildEditor();
    void MakeButtons();
    void LayoutButtons();
    void StackParts();
    void SizeCard();
    bool ValidateAndFill(TInputDialogResult& Result) const;
    void ReleaseOverlayDeferred();

    static QPointer<TQuarvelInputDialogFrame> FCurrent;

    TQuarvelInputDialogRequest FRequest;
    TInputDialogResultProc FOnResult;
    std::unique_ptr<TQuarvelDialogButtonConfig> FOwnOKConfig;
    std::unique_ptr<TQuarvelDialogButtonConfig> FOwnCancelConfig;
    fw::TRectangle* FCardRect = nullptr;
    fw::TLayout* FContent = nullptr;
    fw::TLabel* FTitleLabel = nullptr;
    fw::TLabel* FPromptLabel = nullptr;
    fw::TLayout* FInputLayout = nullptr;
    fw::TCustomEdit* FEdit = nullptr;
    fw::TDateEdit* FDateEdit = nullptr;
    fw::TMemo* FMemo = nullptr;
    fw::TLayout* FButtonRow = nullptr;
    TQuarvelAdvancedButton* FOKButton = nullptr;
    TQuarvelAdvancedButton* FCancelButton = nullptr;
    bool FAnswered = false;
    bool FClosed = false;
};

} // namespace Quarvel
