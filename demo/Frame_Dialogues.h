#pragma once
// The dialogs page: progress dialogs driven by background work, message and input dialogs, popups
// that host the page's own layouts, single and stacked toasts, and an action sheet. The stored
// form is demo/Frame_Dialogues.fmx.
//
// The progress demonstrations run one at a time, each as one task on the thread pool that touches
// the dialog only through steps handed to the main thread. A task stops early when the dialog's
// Cancel button is clicked, when the page is freed and when the program ends.

#include "dialogs/Quarvel.DialogButton.h"
#include "framework/Forms.h"
#include "framework/Threads.h"

#include <array>
#include <functional>
#include <memory>

namespace fw {
class TAction;
class TMessageBase;
class TTabControl;
class TTabItem;
} // namespace fw

namespace Quarvel {
class TQuarvelActionSheet;
class TQuarvelAdvancedSignatureCapture;
class TQuarvelEdit;
class TQuarvelInputDialog;
class TQuarvelLabel;
class TQuarvelLayout;
class TQuarvelMemo;
class TQuarvelMessageDialog;
class TQuarvelPopup;
class TQuarvelProgressDialog;
class TQuarvelToastManager;
struct TInputDialogResult;
} // namespace Quarvel

class TProgressRun;
class TProgressWorker;

class TFR_Dialogues : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Dialogues(fw::TComponent* AOwner);
    /// Stops a running progress demonstration and waits for its task before the dialogs go.
    ~TFR_Dialogues() override;

    /// Every visit: hides the tabs and shows the demonstration page.
    Q_INVOKABLE void Initialise();

    /// Whether a progress demonstration's task still runs; its buttons are disabled meanwhile.
    bool ProgressDemoRunning() const { return FProgressRun != nullptr; }
    /// Scales the progress demonstrations' waits, 1 by default. Tests shorten them; it is not a
    /// setting of the page.
    static void SetProgressWaitScale(double Scale);

    Q_INVOKABLE void actPrgSpinnerExecute(fw::TObject* Sender);
    Q_INVOKABLE void actprgMarchingDotsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actprgIndeterminateExecute(fw::TObject* Sender);
    Q_INVOKABLE void actprgProgressWithPercentageExecute(fw::TObject* Sender);
    Q_INVOKABLE void actprgMultistepExecute(fw::TObject* Sender);
    Q_INVOKABLE void actprgCustomExecute(fw::TObject* Sender);
    Q_INVOKABLE void chkShowCancelButtonChange(fw::TObject* Sender);
    Q_INVOKABLE void chkShowCancelButtonTap(fw::TObject* Sender, const fw::TPointF& Point);
    Q_INVOKABLE void QuarvelProgressDialog1Cancelled(fw::TObject* Sender);

    Q_INVOKABLE void actMsgInfoExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgWarningExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgErrorExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgQuestionExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgLonExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgYesNoExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgYesNoCancelExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgOKCancelExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgAbortRetryIgnoreExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgRetryCancelExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMsgCustomExecute(fw::TObject* Sender);

    Q_INVOKABLE void actinpTextExecute(fw::TObject* Sender);
    Q_INVOKABLE void actInpNumberExecute(fw::TObject* Sender);
    Q_INVOKABLE void actInpNumberValidExecute(fw::TObject* Sender);
    Q_INVOKABLE void actInpDateExecute(fw::TObject* Sender);
    Q_INVOKABLE void actInpMemoExecute(fw::TObject* Sender);
    Q_INVOKABLE void actInpCustomExecute(fw::TObject* Sender);

    Q_INVOKABLE void actPopupPasswordExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPopupLongTextExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPopupSignatureExecute(fw::TObject* Sender);
    Q_INVOKABLE void QuarvelPopup1BeforeClose(
        fw::TObject* Sender, Quarvel::TQuarvelMessageResult Result, bool& AllowClose);
    Q_INVOKABLE void QuarvelPopup1Close(fw::TObject* Sender, Quarvel::TQuarvelMessageResult Result);

    Q_INVOKABLE void actToastInfoExecute(fw::TObject* Sender);
    Q_INVOKABLE void actToastErrorExecute(fw::TObject* Sender);
    Q_INVOKABLE void actToastLongTextExecute(fw::TObject* Sender);
    Q_INVOKABLE void actToastStackAddExecute(fw::TObject* Sender);
    Q_INVOKABLE void actToastStackBurstExecute(fw::TObject* Sender);
    Q_INVOKABLE void actToastStackClearExecute(fw::TObject* Sender);

    Q_INVOKABLE void actActionSheetExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPreviewExecute(fw::TObject* Sender);
    Q_INVOKABLE void actShareExecute(fw::TObject* Sender);
    Q_INVOKABLE void actArchiveExecute(fw::TObject* Sender);

    /// The stacked toasts' manager, made on first use.
    Quarvel::TQuarvelToastManager* ToastManager();

private:
    /// What a progress demonstration does on its task; it returns early when told to stop.
    using TProgressWork = std::function<void(TProgressWorker& Worker)>;
    /// What it does on the main thread once the task ended, told whether it was cancelled.
    using TProgressFinish = std::function<void(bool Cancelled)>;

    void LogResult(const QString& Text);
    static QString ResultName(Quarvel::TQuarvelMessageResult Result);
    void ShowInputResult(const Quarvel::TInputDialogResult& Result);
    void AddStackedToast();
    void ToastStackChanged(fw::TObject* Sender);
    void ShowMessageDemo(const QString& Title, const QString& Message, Quarvel::TQuarvelMessageIcon Icon,
        Quarvel::TQuarvelMessageButtons Buttons, std::function<void(Quarvel::TQuarvelMessageResult)> Callback);
    void ClearSignatureClick(fw::TObject* Sender);

    void RunProgressDemo(TProgressWork Work, TProgressFinish Finish = {});
    void ProgressDemoEnded(const std::shared_ptr<TProgressRun>& Run, const TProgressFinish& Finish);
    void SetProgressActionsEnabled(bool Enabled);
    /// Cancels the running progress demonstration and waits until its task has let go of the page.
    void StopProgressDemo();
    void ApplicationEvent(fw::TObject* Sender, fw::TMessageBase* Message);

    Quarvel::TQuarvelToastManager* FToasts = nullptr;
    int32_t FToastNumber = 0;

    std::shared_ptr<TProgressRun> FProgressRun;
    fw::TLivenessToken FAlive;
    int32_t FApplicationEventID = 0;

    fw::TTabControl* FTabs = nullptr;
    fw::TTabItem* FMainPage = nullptr;
    std::array<fw::TAction*, 6> FProgressActions {};
    Quarvel::TQuarvelProgressDialog* FProgress = nullptr;
    Quarvel::TQuarvelMessageDialog* FMessages = nullptr;
    Quarvel::TQuarvelInputDialog* FInput = nullptr;
    Quarvel::TQuarvelPopup* FPopup = nullptr;
    Quarvel::TQuarvelActionSheet* FActionSheet = nullptr;
    Quarvel::TQuarvelMemo* FResults = nullptr;
    Quarvel::TQuarvelLabel* FResultLabel = nullptr;
    Quarvel::TQuarvelLabel* FToastStackStatus = nullptr;
    Quarvel::TQuarvelLayout* FPasswordLayout = nullptr;
    Quarvel::TQuarvelLayout* FLongTextLayout = nullptr;
    Quarvel::TQuarvelLayout* FSignLayout = nullptr;
    Quarvel::TQuarvelEdit* FNewPassword = nullptr;
    Quarvel::TQuarvelEdit* FConfirmPassword = nullptr;
    Quarvel::TQuarvelAdvancedSignatureCapture* FSignature = nullptr;
};
