#pragma once
// The message dialog's card and the overlay it lives in. Every open dialog keeps its own state in
// its frame, so two dialogs shown one over the other never share a callback or buttons; the class
// remembers only which one is current.

#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Shapes.h"

#include <QPointer>

#include <array>
#include <memory>

namespace fw {
class TLabel;
class TPath;
class TRectangle;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;
class TQuarvelAdvancedHTMLLabel;

/// The colours and shape a message dialog is shown with.
struct TQuarvelMessageDialogLook {
    float DialogWidth = 400;
    fw::TAlphaColor BackgroundColor = 0x80000000;
    fw::TAlphaColor DialogBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor TextColor = 0xFF000000;
    float CornerRadius = 10;
};

/// The configurations a message dialog borrows, by button; any may be null.
struct TQuarvelMessageDialogConfigs {
    TQuarvelDialogButtonConfig* OK = nullptr;
    TQuarvelDialogButtonConfig* Cancel = nullptr;
    TQuarvelDialogButtonConfig* Yes = nullptr;
    TQuarvelDialogButtonConfig* No = nullptr;
    TQuarvelDialogButtonConfig* Abort = nullptr;
    TQuarvelDialogButtonConfig* Retry = nullptr;
    TQuarvelDialogButtonConfig* Ignore = nullptr;
};

class TQuarvelMessageDialogFrame : public fw::TLayout {
    Q_OBJECT
public:
    explicit TQuarvelMessageDialogFrame(fw::TComponent* AOwner);
    ~TQuarvelMessageDialogFrame() override;

    /// Shows a dialog on the visible form and returns its frame at once; nullptr when no form is
    /// visible (the callback then never runs). AOnResult runs once when a button closes it.
    static TQuarvelMessageDialogFrame* ShowMessage(const QString& ATitle, const QString& AMessage,
        TQuarvelMessageIcon AIcon, TQuarvelMessageButtons AButtons, TQuarvelMessageResultProc AOnResult,
        const TQuarvelMessageDialogLook& ALook = {}, const TQuarvelMessageDialogConfigs& AConfigs = {},
        const QString& ACustomIconData = QString());
    /// Shows a dialog and runs the message loop until it has closed. mrNone at once when nothing
    /// could be shown; mrCancel when Close (or freeing its form) ended it.
    static TQuarvelMessageResult ShowMessageSync(const QString& ATitle, const QString& AMessage,
        TQuarvelMessageIcon AIcon, TQuarvelMessageButtons AButtons, const TQuarvelMessageDialogLook& ALook = {});
    /// Whether a message dialog is open on any form.
    static bool IsShowing();
    /// Closes the current dialog (else the first open one found on a form) without its callback.
    static void Close();
    /// The dialog shown last and still open, or nullptr.
    static TQuarvelMessageDialogFrame* Current();

    /// Closes this dialog without calling its callback; nothing while a click is being handled.
    void CloseDialog();
    /// Open: neither answered by a click nor closed.
    bool IsOpen() const { return !FAnswered && !FClosed; }
    /// The result of the click that closed it, mrCancel after Close, else mrNone.
    TQuarvelMessageResult ModalResult() const { return FModalResult; }

    const QList<TQuarvelAdvancedButton*>& DialogButtons() const { return FButtons; }
    fw::TRectangle* CardRectangle() const { return FCardRect; }
    fw::TPath* IconPath() const { return FIconPath; }
    fw::TLabel* TitleLabel() const { return FTitleLabel; }
    fw::TVertScrollBox* MessageScrollBox() const { return FMessageScrollBox; }
    TQuarvelAdvancedHTMLLabel* MessageLabel() const { return FMessageLabel; }
    fw::TLayout* ButtonRow() const { return FButtonRow; }

    /// The dialog buttons' click routine.
    void ButtonClick(fw::TObject* Sender);
    /// The key-up routine: Escape and the back key click Cancel, else the last button; Enter
    /// clicks the first button.
    void FrameKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    /// Centres the card in the overlay (the Sender), narrowing it to fit.
    void PlaceDialog(fw::TObject* Sender);

private:
    struct TSyncWait {
        bool Done = false;
        TQuarvelMessageResult Result = TQuarvelMessageResult::mrNone;
    };

    void BuildCard(const QString& ATitle, const QString& AMessage);
    void BuildHeader(const QString& ATitle);
    void BuildMessage(const QString& AMessage);
    void MakeButtons();
    void LayoutButtons(float DialogWidth);
    void SizeCard();
    void ReleaseOverlayDeferred();
    void EndSyncWait(TQuarvelMessageResult Result);

    static QPointer<TQuarvelMessageDialogFrame> FCurrent;

    TQuarvelMessageResultProc FOnResult;
    std::shared_ptr<TSyncWait> FSyncWait;
    TQuarvelMessageIcon FIcon = TQuarvelMessageIcon::miNone;
    TQuarvelMessageButtons FButtonSet = TQuarvelMessageButtons::mbOK;
    TQuarvelMessageDialogLook FLook;
    TQuarvelMessageDialogConfigs FConfigs;
    QString FCustomIconData;
    fw::TRectangle* FCardRect = nullptr;
    fw::TLayout* FContent = nullptr;
    fw::TLayout* FHeader = nullptr;
    fw::TPath* FIconPath = nullptr;
    fw::TLabel* FTitleLabel = nullptr;
    fw::TLayout* FButtonRow = nullptr;
    fw::TVertScrollBox* FMessageScrollBox = nullptr;
    fw::TLayout* FMessageLayout = nullptr;
    TQuarvelAdvancedHTMLLabel* FMessageLabel = nullptr;
    QList<TQuarvelAdvancedButton*> FButtons;
    TQuarvelMessageResult FModalResult = TQuarvelMessageResult::mrNone;
    bool FAnswered = false;
    bool FClosed = false;
};

} // namespace Quarvel
