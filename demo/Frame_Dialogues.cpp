/*
 * Runs a page that shows off dialogs, popups, toasts and an action sheet. Progress demonstrations
 * do their work in a task: TProgressRun carries the cancel flag and the waiting between threads,
 * TProgressWorker is what the work sees, and the end is queued back to the main thread, where
 * ProgressDemoEnded() hides the dialog. The page's end and the program's end both cancel the run
 * and wait for the task. The message, input, popup and progress dialogs are shared by several
 * actions, so each action sets up what it needs before showing one, and answers that arrive later
 * are checked against the page's life first.
 */
#include "demo/Frame_Dialogues.h"

#include "demo/FrameParts.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "demo/MainForm.h"
#include "demo/untSupport.h"
#include "dialogs/Quarvel.ActionSheet.h"
#include "dialogs/Quarvel.InputDialog.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "dialogs/Quarvel.Popup.h"
#include "dialogs/Quarvel.ProgressDialog.h"
#include "dialogs/Quarvel.Toast.h"
#include "framework/Actions.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Platform.h"
#include "framework/SysUtils.h"
#include "framework/TabControl.h"
#include "input/Quarvel.AdvancedSignatureCapture.h"

#include <QPointer>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace Quarvel;

namespace {

// Factor on the length of each TProgressRun::Pause(). It is atomic because the task reads it while
// SetProgressWaitScale() may write it. At 0.1 a pause of 3000 ms takes 300 ms, and at 0 it ends at
// once without counting as cancelled.
std::atomic<double> GProgressWaitScale { 1.0 };

constexpr int32_t MemoPreviewChars = 50;

// The stacked toasts cycle through these, numbered as they are added.
struct TStackedToast {
    const char* Text;
    TToastStyle Style;
    TToastIconType Icon;
};
constexpr std::array<TStackedToast, 5> StackedToasts { {
    { "New message from Amelia", TToastStyle::tsInfo, TToastIconType::itInfo },
    { "Order shipped", TToastStyle::tsSuccess, TToastIconType::itSuccess },
    { "Battery low", TToastStyle::tsWarning, TToastIconType::itWarning },
    { "Upload failed", TToastStyle::tsDanger, TToastIconType::itError },
    { "Meeting in 5 minutes", TToastStyle::tsPrimary, TToastIconType::itInfo },
} };

void ShowPageToast(const QString& Text, TToastStyle Style, TToastIconType Icon)
{
    ShowDemoToast(Text, Style, Icon, TToastPosition::tpTopCenter);
}

} // namespace

// ---------------------------------------------------------------- progress work

/// The cancel token of one progress demonstration, shared by the page and the task's worker.
/// Cancels come from the main thread only: the Cancel button, the page's end, the program's end.
class TProgressRun : public std::enable_shared_from_this<TProgressRun> {
public:
    // The flag is set under the mutex so that a waiter cannot test it, miss the change and then
    // sleep through the notification. One condition variable serves pauses, main-thread steps and
    // WaitFinished(), so everybody is woken and each waiter tests its own condition. Cancelling
    // twice does no harm, and the flag is never cleared: each demonstration gets a new run.
    void Cancel()
    {
        {
            std::lock_guard Lock(FMutex);
            FCancelled = true;
        }
        FWake.notify_all();
    }
    bool Cancelled() const
    {
        std::lock_guard Lock(FMutex);
        return FCancelled;
    }
    /// Waits Ms (scaled) milliseconds; false, at once, when the run is or gets cancelled.
    bool Pause(int32_t Ms)
    {
        // The duration counts milliseconds in a double, so a scaled wait keeps its fraction: 30 ms
        // at a scale of 0.05 is 1.5 ms.
        const auto Wait = std::chrono::duration<double, std::milli>(Ms * GProgressWaitScale.load());
        std::unique_lock Lock(FMutex);
        // wait_for returns the predicate's value, which is true when cancelled, hence the
        // negation. The predicate also keeps wake-ups meant for another waiter from ending the
        // pause early.
        return !FWake.wait_for(Lock, Wait, [this] { return FCancelled; });
    }
    /// Runs Step on the main thread and waits for it; false when Step says so or when the run is
    /// cancelled first. A cancel ends the wait at once, so the main thread can wait for the worker
    /// without running the queue.
    bool OnMainThread(std::function<bool()> Step)
    {
        // Shared rather than kept on the worker's stack: after a cancel the worker leaves at once,
        // while the queued function may still run later and write its answer here.
        struct TState {
            bool Done = false;
            bool Result = false;
        };
        auto State = std::make_shared<TState>();
        // Self keeps the run, with its mutex and condition variable, alive until the queued
        // function has gone. shared_from_this() needs the run to be owned by a shared_ptr, as
        // RunProgressDemo() makes it.
        fw::TThread::ForceQueue(nullptr, [Self = shared_from_this(), State, Step = std::move(Step)] {
            // Stays false when the step raises, so the worker takes that as a reason to stop. The
            // guard below reads it when the function is left, by either way out.
            bool Result = false;
            // The worker hears back even when the step raises.
            const auto Answer = qScopeGuard([&] {
                {
                    std::lock_guard Lock(Self->FMutex);
                    State->Done = true;
                    State->Result = Result;
                }
                Self->FWake.notify_all();
            });
            // Cancels come from this thread too, so none slips in between the check and the step.
            Result = !Self->Cancelled() && Step();
        });
        std::unique_lock Lock(FMutex);
        // Either an answer or a cancel ends the wait. Waiting for the answer alone would deadlock
        // with a main thread that sits in WaitFinished() and so never gets to the queued step.
        FWake.wait(Lock, [&] { return State->Done || FCancelled; });
        // After a cancel without an answer Done is still false, so the result is false. A step
        // that finished just before the cancel still counts, and the next pause or step then
        // reports the cancel.
        return State->Done && State->Result;
    }
    /// The worker's last act: it touches nothing of the page after this.
    void MarkFinished()
    {
        {
            std::lock_guard Lock(FMutex);
            FFinished = true;
        }
        FWake.notify_all();
    }
    // Blocks without a time limit and runs no queued work, so call Cancel() first: an uncancelled
    // worker may be waiting for a step that only this thread can run. A run that has already
    // finished returns at once, however often it is asked.
    void WaitFinished()
    {
        std::unique_lock Lock(FMutex);
        FWake.wait(Lock, [this] { return FFinished; });
    }

private:
    // Guards both flags below and the TState of each queued step. It is mutable so that the const
    // Cancelled() can lock it.
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    bool FCancelled = false;
    bool FFinished = false;
};

/// What the task's work sees: pauses that end on a cancel, and progress steps run on the main
/// thread only while the page and the dialog are still there.
class TProgressWorker {
public:
    TProgressWorker(
        std::shared_ptr<TProgressRun> Run, fw::TLivenessRef PageAlive, QPointer<TQuarvelProgressDialog> Dialog)
        : FRun(std::move(Run))
        , FPageAlive(std::move(PageAlive))
        , FDialog(std::move(Dialog))
    {
    }

    // Takes unscaled milliseconds. A false result means cancelled, and the work should then
    // return.
    bool Pause(int32_t Ms) { return FRun->Pause(Ms); }
    /// Hands the progress to the dialog and waits until it has it; false when the work must stop.
    bool Update(float Progress, const QString& Message)
    {
        // The step gets copies of the members and not this, because after a cancel the worker
        // object can be destroyed while the step is still queued.
        return FRun->OnMainThread([Alive = FPageAlive, Dialog = FDialog, Progress, Message] {
            // Checked on the main thread, where the page and the dialog are freed.
            if (!Alive.IsAlive() || !Dialog)
                return false;
            Dialog->UpdateProgress(Progress, Message);
            return true;
        });
    }

private:
    std::shared_ptr<TProgressRun> FRun;
    // Only copied in the task. The question whether the page lives is asked in the queued step,
    // since an answer obtained in the task could be out of date by the time it is used.
    fw::TLivenessRef FPageAlive;
    QPointer<TQuarvelProgressDialog> FDialog;
};

// ---------------------------------------------------------------- life

TFR_Dialogues::TFR_Dialogues(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // Has to come before the StoredPart lookups below, which search for the parts of the stored
    // form by name.
    fw::InitInheritedComponent(this);
    FTabs = StoredPart<fw::TTabControl>(this, "TabControlDialogues");
    FMainPage = StoredPart<fw::TTabItem>(this, "tabMain");
    // The loop below runs to FProgressActions.size() and indexes this list with it, so an action
    // added to the array needs its name here as well.
    const char* ProgressActionNames[] = { "actPrgSpinner", "actprgMarchingDots", "actprgIndeterminate",
        "actprgProgressWithPercentage", "actprgMultistep", "actprgCustom" };
    for (size_t I = 0; I < FProgressActions.size(); ++I)
        FProgressActions[I] = StoredPart<fw::TAction>(this, ProgressActionNames[I]);
    FProgress = StoredPart<TQuarvelProgressDialog>(this, "QuarvelProgressDialog1");
    FMessages = StoredPart<TQuarvelMessageDialog>(this, "QuarvelMessageDialog1");
    FInput = StoredPart<TQuarvelInputDialog>(this, "QuarvelInputDialog1");
    FPopup = StoredPart<TQuarvelPopup>(this, "QuarvelPopup1");
    FActionSheet = StoredPart<TQuarvelActionSheet>(this, "ActionSheet1");
    FResults = StoredPart<TQuarvelMemo>(this, "memResults");
    FResultLabel = StoredPart<TQuarvelLabel>(this, "lblResult");
    FToastStackStatus = StoredPart<TQuarvelLabel>(this, "lblToastStackStatus");
    FPasswordLayout = StoredPart<TQuarvelLayout>(this, "loPassword");
    FLongTextLayout = StoredPart<TQuarvelLayout>(this, "loLongText");
    FSignLayout = StoredPart<TQuarvelLayout>(this, "loSignHere");
    FNewPassword = StoredPart<TQuarvelEdit>(this, "edtNewPassword");
    FConfirmPassword = StoredPart<TQuarvelEdit>(this, "edtConfirmPassword");
    FSignature = StoredPart<TQuarvelAdvancedSignatureCapture>(this, "QuarvelAdvancedSignatureCapture1");

    // Forms are not freed at program end, so the end of the program is heard here.
    FApplicationEventID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TApplicationEventMessage), fw::TMessageListenerMethod(this, &TFR_Dialogues::ApplicationEvent));
}

// Must run on the main thread, like the queued steps that test the liveness reference. With the
// reference invalid, a report still in the queue skips ProgressDemoEnded(), so the demonstration's
// finish function, which may use the page, is not called. The destructor then stays until the task
// is done with its work.
TFR_Dialogues::~TFR_Dialogues()
{
    // Steps the task handed over that are still queued find a page that is gone.
    FAlive.Invalidate();
    if (FToasts)
        FToasts->SetOnChange({}); // the status label may go before the manager
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TApplicationEventMessage), FApplicationEventID);
    StopProgressDemo();
}

void TFR_Dialogues::Initialise()
{
    FTabs->SetTabPosition(fw::TTabPosition::None);
    FTabs->SetActiveTab(FMainPage);
}

// Receives application events of each kind and acts on the one for termination alone. The cast
// relies on the subscription in the constructor, which names this same message type.
void TFR_Dialogues::ApplicationEvent(fw::TObject* /*Sender*/, fw::TMessageBase* Message)
{
    if (static_cast<fw::TApplicationEventMessage*>(Message)->Value().Event != fw::TApplicationEvent::WillTerminate)
        return;
    // Stopping the run first means that no worker is left to send updates to the dialog when it is
    // hidden.
    StopProgressDemo();
    // Hiding also stops the dialog's elapsed-time thread, which would otherwise post into a
    // program that is tearing down.
    FProgress->Hide();
}

// Negative factors are taken as 0. Pause() reads the factor once when it starts, so a change
// applies from the next pause on and does not shorten one already under way.
void TFR_Dialogues::SetProgressWaitScale(double Scale)
{
    GProgressWaitScale = Scale < 0 ? 0 : Scale;
}

// ---------------------------------------------------------------- progress demonstrations

void TFR_Dialogues::RunProgressDemo(TProgressWork Work, TProgressFinish Finish)
{
    // The task and its queued report hold their own shared pointers to this run, so it outlives
    // both the page and the reset of FProgressRun.
    auto Run = std::make_shared<TProgressRun>();
    // Callers test ProgressDemoRunning() before they get here. StopProgressDemo() knows only the
    // run stored in this field, so a run replaced while its task still worked would be neither
    // cancelled nor waited for.
    FProgressRun = Run;
    // Stays off until ProgressDemoEnded() switches the actions on again, whether the run
    // completed, failed or was cancelled.
    SetProgressActionsEnabled(false);
    FProgress->Show();
    // The liveness reference and the dialog pointer are taken here, on the main thread, while both
    // objects surely exist. The task itself does not follow this; it only passes it on to the
    // report, which tests Alive first.
    fw::TTask::Run([this, Run, Alive = FAlive.Ref(), Dialog = QPointer(FProgress), Work = std::move(Work),
                       Finish = std::move(Finish)] {
        {
            TProgressWorker Worker(Run, Alive, Dialog);
            try {
                Work(Worker);
            } catch (const std::exception&) {
                // Here the task cancels its own run. Work has already been left by then, so none
                // of its steps is still being waited for, and Finish later gets true for
                // cancelled.
                Run->Cancel(); // a failed demonstration reports no success
            }
        }
        // Queued before MarkFinished(), so by the time WaitFinished() lets the page go the report
        // is already in the queue, where it finds Alive invalid and does nothing.
        fw::TThread::ForceQueue(nullptr, [this, Run, Alive, Finish] {
            if (Alive.IsAlive())
                ProgressDemoEnded(Run, Finish);
        });
        Run->MarkFinished();
    });
}

void TFR_Dialogues::ProgressDemoEnded(const std::shared_ptr<TProgressRun>& Run, const TProgressFinish& Finish)
{
    // Ignores a report whose run is no longer the current one, so that it cannot hide the dialog
    // of a later demonstration.
    if (FProgressRun != Run)
        return;
    // The run is cleared, the dialog hidden and the actions enabled before Finish is called, so
    // Finish sees the page at rest and may open a message of its own.
    FProgressRun.reset();
    FProgress->Hide();
    SetProgressActionsEnabled(true);
    // Demonstrations with nothing to add pass no finish function. The flag is read only now, so a
    // cancel that arrives after the work ended but before this report counts as cancelled too.
    if (Finish)
        Finish(Run->Cancelled());
}

// Leaves FProgressRun set, as only ProgressDemoEnded() clears it. A second call, such as the
// destructor's after the program's end was announced, cancels and waits again, and returns at once
// because the run stays finished.
void TFR_Dialogues::StopProgressDemo()
{
    const std::shared_ptr<TProgressRun> Run = FProgressRun;
    if (!Run)
        return;
    Run->Cancel();
    // A cancelled worker needs nothing more from this thread, so a plain wait cannot block.
    Run->WaitFinished();
}

void TFR_Dialogues::SetProgressActionsEnabled(bool Enabled)
{
    for (fw::TAction* Action : FProgressActions)
        Action->SetEnabled(Enabled);
}

// Only raises the flag. The dialog is hidden and the actions come back when the task has noticed
// and its report reaches ProgressDemoEnded(). A cancel with no run under way is ignored.
void TFR_Dialogues::QuarvelProgressDialog1Cancelled(fw::TObject* /*Sender*/)
{
    if (FProgressRun)
        FProgressRun->Cancel();
}

void TFR_Dialogues::actPrgSpinnerExecute(fw::TObject* /*Sender*/)
{
    // The test comes before any setting, since the dialog is shared and a running demonstration
    // would otherwise change its look halfway.
    if (ProgressDemoRunning())
        return;
    FProgress->SetProgressType(TQuarvelProgressType::ptSpinner);
    FProgress->SetMessage(QStringLiteral("Loading data..."));
    // The result of the pause can be ignored here: whether it ran its full 3 seconds or was cut
    // short, the work is over.
    RunProgressDemo([](TProgressWorker& Worker) { Worker.Pause(3000); });
}

void TFR_Dialogues::actprgMarchingDotsExecute(fw::TObject* /*Sender*/)
{
    if (ProgressDemoRunning())
        return;
    FProgress->SetProgressType(TQuarvelProgressType::ptMarchingDots);
    FProgress->SetMessage(QStringLiteral("Processing..."));
    RunProgressDemo([](TProgressWorker& Worker) { Worker.Pause(3000); });
}

void TFR_Dialogues::actprgIndeterminateExecute(fw::TObject* /*Sender*/)
{
    if (ProgressDemoRunning())
        return;
    FProgress->SetProgressType(TQuarvelProgressType::ptIndeterminate);
    FProgress->SetMessage(QStringLiteral("Connecting to server..."));
    RunProgressDemo([](TProgressWorker& Worker) { Worker.Pause(3000); });
}

void TFR_Dialogues::actprgProgressWithPercentageExecute(fw::TObject* /*Sender*/)
{
    if (ProgressDemoRunning())
        return;
    FProgress->SetProgressType(TQuarvelProgressType::ptProgressBar);
    FProgress->SetMessage(QStringLiteral("Downloading files..."));
    // The dialog keeps the position and maximum of the demonstration before it, for instance 50
    // out of 50 from the multi-step one, so both are set again.
    FProgress->SetProgress(0);
    FProgress->SetMaxValue(100);
    RunProgressDemo([](TProgressWorker& Worker) {
        // Counts both ends, so there are 101 updates with 30 ms before each, a little over 3
        // seconds at scale 1. The last percent sign in the text has no digit after it, so arg()
        // leaves it alone: 7 gives "Downloading... 7%".
        for (int32_t I = 0; I <= 100; ++I)
            if (!Worker.Pause(30) || !Worker.Update(float(I), QStringLiteral("Downloading... %1%").arg(I)))
                return;
    });
}

void TFR_Dialogues::actprgMultistepExecute(fw::TObject* /*Sender*/)
{
    if (ProgressDemoRunning())
        return;
    FProgress->SetProgressType(TQuarvelProgressType::ptProgressBar);
    FProgress->SetMessage(QStringLiteral("Processing items..."));
    FProgress->SetProgress(0);
    // The total of the counted steps: 20 for loading, 20 for processing and 10 for finalizing. A
    // change to one of the loops below has to be carried over to this maximum.
    FProgress->SetMaxValue(50);
    RunProgressDemo(
        [](TProgressWorker& Worker) {
            // The first message is shown before the pause, so the user reads it during the half
            // second. The loops below pause first and then count the item as done.
            if (!Worker.Update(0, QStringLiteral("Step 1: Initializing...")) || !Worker.Pause(500))
                return;
            for (int32_t I = 1; I <= 20; ++I)
                if (!Worker.Pause(50)
                    || !Worker.Update(float(I), QStringLiteral("Step 2: Loading data... (%1/20)").arg(I)))
                    return;
            // The step counts on to the total it names, as the steps around it do.
            for (int32_t I = 21; I <= 40; ++I)
                if (!Worker.Pause(50)
                    || !Worker.Update(float(I), QStringLiteral("Step 3: Processing... (%1/40)").arg(I)))
                    return;
            // The bar keeps counting across all steps while the text counts within this one: at 45
            // the bar stands at 45 of 50 and the text says 5/10.
            for (int32_t I = 41; I <= 50; ++I)
                if (!Worker.Pause(50)
                    || !Worker.Update(float(I), QStringLiteral("Step 4: Finalizing... (%1/10)").arg(I - 40)))
                    return;
            // A cancel during this last pause still reaches the finish function as cancelled, so
            // no success message follows.
            if (Worker.Update(50, QStringLiteral("Complete!")))
                Worker.Pause(500);
        },
        [](bool Cancelled) {
            if (!Cancelled)
                fw::ShowMessage(QStringLiteral("Operation completed successfully!"));
        });
}

void TFR_Dialogues::actprgCustomExecute(fw::TObject* /*Sender*/)
{
    if (ProgressDemoRunning())
        return;
    // With the style controller let go, it cannot put its own colours over the ones set here.
    FProgress->SetStyleController(nullptr);
    FProgress->SetDialogBackgroundColor(0xFF90EE90);
    // Dark green: the antique white this demonstration once used could not be read on light green.
    FProgress->SetMessageColor(0xFF0F5132);
    FProgress->SetProgressColor(0xFF00D4FF);
    FProgress->SetDialogCornerRadius(20);
    FProgress->SetDimOpacity(0.7f);
    FProgress->SetProgressType(TQuarvelProgressType::ptSpinner);
    FProgress->SetMessage(QStringLiteral("Custom styled dialog..."));
    RunProgressDemo([](TProgressWorker& Worker) { Worker.Pause(3000); },
        // A cancelled run restores the look too, so the other demonstrations keep theirs.
        [this](bool /*Cancelled*/) {
            // Runs from ProgressDemoEnded(), so the page still exists and the dialog is already
            // hidden. The values put back are constants written here, not ones saved before the
            // change. Without a main form the dialog goes on with no style controller.
            FProgress->SetStyleController(QuarvelDemoForm ? QuarvelDemoForm->StyleController() : nullptr);
            FProgress->SetProgressColor(0xFF007AFF);
            FProgress->SetDialogCornerRadius(12);
            FProgress->SetDimOpacity(0.5f);
        });
}

void TFR_Dialogues::chkShowCancelButtonChange(fw::TObject* Sender)
{
    // A sender of another type changes nothing.
    if (auto* Box = dynamic_cast<TQuarvelCheckBox*>(Sender))
        FProgress->SetCanCancel(Box->IsChecked());
}

void TFR_Dialogues::chkShowCancelButtonTap(fw::TObject* Sender, const fw::TPointF& /*Point*/)
{
    // Reads the box as it stands and does not toggle it, so a tap and a change event for the same
    // state set the same value.
    chkShowCancelButtonChange(Sender);
}

// ---------------------------------------------------------------- message demonstrations

void TFR_Dialogues::LogResult(const QString& Text)
{
    FResults->Lines()->Add(Text);
    // Scrolls by the whole content height, measured after the line was added, to bring the newest
    // entry into view.
    FResults->SetViewportPositionY(FResults->ContentHeight());
}

QString TFR_Dialogues::ResultName(TQuarvelMessageResult Result)
{
    switch (Result) {
    case TQuarvelMessageResult::mrOK:
        return QStringLiteral("OK");
    case TQuarvelMessageResult::mrCancel:
        return QStringLiteral("Cancel");
    case TQuarvelMessageResult::mrYes:
        return QStringLiteral("Yes");
    case TQuarvelMessageResult::mrNo:
        return QStringLiteral("No");
    case TQuarvelMessageResult::mrAbort:
        return QStringLiteral("Abort");
    case TQuarvelMessageResult::mrRetry:
        return QStringLiteral("Retry");
    case TQuarvelMessageResult::mrIgnore:
        return QStringLiteral("Ignore");
    // Both share the text after the switch. With no default case, a compiler that checks enum
    // switches can point out a result that was added but not named here.
    case TQuarvelMessageResult::mrNone:
    case TQuarvelMessageResult::mrCustom:
        break;
    }
    return QStringLiteral("None");
}

void TFR_Dialogues::ShowMessageDemo(const QString& Title, const QString& Message, TQuarvelMessageIcon Icon,
    TQuarvelMessageButtons Buttons, std::function<void(TQuarvelMessageResult)> Callback)
{
    // All four settings are written on each call, so nothing of the previous message is left in
    // the shared dialog.
    FMessages->SetTitle(Title);
    FMessages->SetMessage(Message);
    FMessages->SetIcon(Icon);
    FMessages->SetButtonType(Buttons);
    // The dialog may answer after the page is gone.
    FMessages->ShowAsync([Guard = QPointer(this), Callback = std::move(Callback)](TQuarvelMessageResult Result) {
        // The callbacks passed in hold a plain this, which is valid only while Guard is set.
        // Callback must not be empty, because calling an empty std::function throws.
        if (Guard)
            Callback(Result);
    });
}

void TFR_Dialogues::actMsgInfoExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Information"), QStringLiteral("This is an information message with a blue icon."),
        TQuarvelMessageIcon::miInformation, TQuarvelMessageButtons::mbOK,
        [this](TQuarvelMessageResult) { LogResult(QStringLiteral("Information message closed")); });
}

void TFR_Dialogues::actMsgWarningExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Warning"), QStringLiteral("This is a warning message with an amber icon."),
        TQuarvelMessageIcon::miWarning, TQuarvelMessageButtons::mbOK,
        [this](TQuarvelMessageResult) { LogResult(QStringLiteral("Warning message closed")); });
}

void TFR_Dialogues::actMsgErrorExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Error"), QStringLiteral("This is an error message with a red icon."),
        TQuarvelMessageIcon::miError, TQuarvelMessageButtons::mbOK,
        [this](TQuarvelMessageResult) { LogResult(QStringLiteral("Error message closed")); });
}

void TFR_Dialogues::actMsgQuestionExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Question"), QStringLiteral("This is a question message with a purple icon."),
        TQuarvelMessageIcon::miQuestion, TQuarvelMessageButtons::mbOK,
        [this](TQuarvelMessageResult) { LogResult(QStringLiteral("Question message closed")); });
}

void TFR_Dialogues::actMsgLonExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Long Message Test"),
        QStringLiteral("This is a longer message to demonstrate word wrapping and automatic height adjustment. The "
                       "dialog should expand vertically to accommodate all the text without requiring scrolling. This "
                       "ensures that users can read the entire message comfortably."),
        TQuarvelMessageIcon::miInformation, TQuarvelMessageButtons::mbOK,
        [this](TQuarvelMessageResult) { LogResult(QStringLiteral("Showed long message with word wrap")); });
}

void TFR_Dialogues::actMsgYesNoExecute(fw::TObject* /*Sender*/)
{
    // ResultName() turns the answer into text, so mrYes is logged as "Yes/No result: Yes".
    ShowMessageDemo(QStringLiteral("Yes or No"), QStringLiteral("Would you like to continue?"),
        TQuarvelMessageIcon::miQuestion, TQuarvelMessageButtons::mbYesNo,
        [this](TQuarvelMessageResult Result) { LogResult(QStringLiteral("Yes/No result: ") + ResultName(Result)); });
}

void TFR_Dialogues::actMsgYesNoCancelExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Save Changes"), QStringLiteral("Do you want to save your changes before closing?"),
        TQuarvelMessageIcon::miQuestion, TQuarvelMessageButtons::mbYesNoCancel, [this](TQuarvelMessageResult Result) {
            LogResult(QStringLiteral("Yes/No/Cancel result: ") + ResultName(Result));
        });
}

void TFR_Dialogues::actMsgOKCancelExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Confirm Action"), QStringLiteral("Do you want to proceed with this operation?"),
        TQuarvelMessageIcon::miQuestion, TQuarvelMessageButtons::mbOKCancel, [this](TQuarvelMessageResult Result) {
            // An answer that is neither of the two leaves the log as it is.
            if (Result == TQuarvelMessageResult::mrOK)
                LogResult(QStringLiteral("User clicked OK"));
            else if (Result == TQuarvelMessageResult::mrCancel)
                LogResult(QStringLiteral("User clicked Cancel"));
        });
}

void TFR_Dialogues::actMsgAbortRetryIgnoreExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Operation Failed"),
        QStringLiteral("An error occurred during the operation. What would you like to do?"),
        TQuarvelMessageIcon::miError, TQuarvelMessageButtons::mbAbortRetryIgnore, [this](TQuarvelMessageResult Result) {
            LogResult(QStringLiteral("Abort/Retry/Ignore result: ") + ResultName(Result));
        });
}

void TFR_Dialogues::actMsgRetryCancelExecute(fw::TObject* /*Sender*/)
{
    ShowMessageDemo(QStringLiteral("Connection Failed"),
        QStringLiteral("Unable to connect to the server. Would you like to retry?"), TQuarvelMessageIcon::miWarning,
        TQuarvelMessageButtons::mbRetryCancel, [this](TQuarvelMessageResult Result) {
            LogResult(QStringLiteral("Retry/Cancel result: ") + ResultName(Result));
        });
}

void TFR_Dialogues::actMsgCustomExecute(fw::TObject* /*Sender*/)
{
    // The page's style controller would win over the custom colours: it is let go for this one.
    FMessages->SetStyleController(nullptr);
    // Set before ShowMessageDemo(), which changes the text, icon and buttons but not the colours
    // or the corner radius.
    FMessages->SetDialogBackgroundColor(0xFF2C2C2E);
    FMessages->SetTextColor(0xFFFFFFFF);
    FMessages->SetDialogCornerRadius(20);
    ShowMessageDemo(QStringLiteral("Information"), QStringLiteral("This is an information message with a blue icon."),
        TQuarvelMessageIcon::miInformation, TQuarvelMessageButtons::mbOK, [this](TQuarvelMessageResult) {
            // The usual look returns here, in the answer, and not after ShowMessageDemo(), because
            // the dialog is still open when that call comes back. It happens whatever the result,
            // and with constants rather than saved values.
            LogResult(QStringLiteral("Information message closed"));
            FMessages->SetStyleController(QuarvelDemoForm ? QuarvelDemoForm->StyleController() : nullptr);
            FMessages->SetDialogBackgroundColor(0xFFFFFFFF);
            FMessages->SetTextColor(0xFF000000);
            FMessages->SetDialogCornerRadius(10);
        });
}

// ---------------------------------------------------------------- input demonstrations

void TFR_Dialogues::ShowInputResult(const TInputDialogResult& Result)
{
    // The OK flag decides, not the text: confirming an empty field shows "Result: " with nothing
    // after it, which is not the same as cancelling.
    FResultLabel->SetText(Result.OK ? QStringLiteral("Result: ") + Result.TextValue : QStringLiteral("User cancelled"));
}

namespace {

// Asks the page's input dialog; the answer reaches Callback only while the page lives.
template <class F>
void AskInput(TQuarvelInputDialog* Input, fw::TFrame* Page, const QString& Title, const QString& Prompt,
    TInputType Type, const QString& DefaultValue, F&& Callback)
{
    // Sets what each input type needs. Limits and decimal places are not among them, so the number
    // demonstrations set those on the dialog before calling this.
    Input->SetTitle(Title);
    Input->SetPrompt(Prompt);
    Input->SetInputType(Type);
    Input->SetDefaultValue(DefaultValue);
    Input->ShowAsync([Guard = QPointer(Page), Callback = std::forward<F>(Callback)](const TInputDialogResult& Result) {
        if (Guard)
            Callback(Result);
    });
}

} // namespace

void TFR_Dialogues::actinpTextExecute(fw::TObject* /*Sender*/)
{
    AskInput(FInput, this, QStringLiteral("Text Input"), QStringLiteral("Please enter your name:"), TInputType::itText,
        QStringLiteral("Robin Hartley"), [this](const TInputDialogResult& Result) { ShowInputResult(Result); });
}

void TFR_Dialogues::actInpNumberExecute(fw::TObject* /*Sender*/)
{
    // The dialog keeps the limits of the last number demonstration, so without these lines the
    // range of 10 to 50 from the next one would carry over to this amount.
    FInput->SetMinValue(0);
    FInput->SetMaxValue(1000);
    FInput->SetDecimalPlaces(2);
    AskInput(FInput, this, QStringLiteral("Number Input"), QStringLiteral("Enter an amount:"), TInputType::itNumber,
        QStringLiteral("100.00"), [this](const TInputDialogResult& Result) {
            // The format always writes two decimals, so 12.5 is shown as "Amount: $12.50".
            FResultLabel->SetText(Result.OK
                    ? QStringLiteral("Amount: $") + fw::FormatFloat(QStringLiteral("0.00"), Result.NumberValue)
                    : QStringLiteral("User cancelled"));
        });
}

void TFR_Dialogues::actInpNumberValidExecute(fw::TObject* /*Sender*/)
{
    FInput->SetMinValue(10);
    FInput->SetMaxValue(50);
    FInput->SetDecimalPlaces(0);
    AskInput(FInput, this, QStringLiteral("Number with Validation"),
        QStringLiteral("Enter a number between 10 and 50:"), TInputType::itNumber, QStringLiteral("25"),
        [this](const TInputDialogResult& Result) {
            // The range is tested again on the answer itself, with both ends included: 10 and 50
            // are valid, 51 is reported as invalid. These bounds repeat the limits and the prompt
            // above, so the three have to change together.
            if (!Result.OK)
                FResultLabel->SetText(QStringLiteral("User cancelled"));
            else if (Result.NumberValue >= 10 && Result.NumberValue <= 50)
                FResultLabel->SetText(QStringLiteral("Valid number: ") + fw::FloatToStr(Result.NumberValue));
            else
                FResultLabel->SetText(QStringLiteral("Invalid: Must be between 10 and 50"));
        });
}

void TFR_Dialogues::actInpDateExecute(fw::TObject* /*Sender*/)
{
    // The default goes in as text, made by the same DateToStr that shows the result, while the
    // answer is read from DateValue and needs no parsing.
    AskInput(FInput, this, QStringLiteral("Date Input"), QStringLiteral("Select a date:"), TInputType::itDate,
        fw::DateToStr(fw::Date()), [this](const TInputDialogResult& Result) {
            FResultLabel->SetText(Result.OK ? QStringLiteral("Date: ") + fw::DateToStr(Result.DateValue)
                                            : QStringLiteral("User cancelled"));
        });
}

void TFR_Dialogues::actInpMemoExecute(fw::TObject* /*Sender*/)
{
    AskInput(FInput, this, QStringLiteral("Memo Input"), QStringLiteral("Enter your comments:"), TInputType::itMemo,
        QStringLiteral("Type your comments here..."), [this](const TInputDialogResult& Result) {
            if (!Result.OK) {
                FResultLabel->SetText(QStringLiteral("User cancelled"));
                return;
            }
            // The ellipsis follows even a short comment; a long one is cut between characters.
            const QString& Text = Result.TextValue;
            // Exactly 50 characters are still shown whole, with the dots added; from 51 on
            // CutText() shortens the text. size() counts UTF-16 units, so a character outside the
            // basic plane, such as many emoji, counts as two.
            const QString Preview
                = Text.size() <= MemoPreviewChars ? Text + QStringLiteral("...") : CutText(Text, MemoPreviewChars);
            FResultLabel->SetText(QStringLiteral("Comments: ") + Preview);
        });
}

void TFR_Dialogues::actInpCustomExecute(fw::TObject* /*Sender*/)
{
    FInput->SetStyleController(nullptr); // as for the custom message
    FInput->SetDialogBackgroundColor(0xFF2C2C2E);
    FInput->SetTextColor(0xFFFFFFFF);
    FInput->SetDialogCornerRadius(20);
    AskInput(FInput, this, QStringLiteral("Custom Input"), QStringLiteral("Enter a value:"), TInputType::itText,
        QString(), [this](const TInputDialogResult& Result) {
            // Runs on a cancel as well, so the custom look is taken off again whichever way the
            // dialog was answered.
            ShowInputResult(Result);
            FInput->SetStyleController(QuarvelDemoForm ? QuarvelDemoForm->StyleController() : nullptr);
            FInput->SetDialogBackgroundColor(0xFFFFFFFF);
            FInput->SetTextColor(0xFF000000);
            FInput->SetDialogCornerRadius(10);
        });
}

// ---------------------------------------------------------------- popups

void TFR_Dialogues::actPopupPasswordExecute(fw::TObject* /*Sender*/)
{
    // One popup serves all three demonstrations. The control set here is also how the event
    // handlers below tell which of them is open.
    FPopup->SetControl(FPasswordLayout);
    FPopup->SetButtonType(TQuarvelMessageButtons::mbOKCancel);
    FPopup->Buttons()->OK()->SetText(QStringLiteral("Change Password"));
    // Shown without a callback: the answer is handled by QuarvelPopup1BeforeClose() and
    // QuarvelPopup1Close().
    FPopup->Show();
}

void TFR_Dialogues::actPopupLongTextExecute(fw::TObject* /*Sender*/)
{
    FPopup->SetControl(FLongTextLayout);
    FPopup->SetButtonType(TQuarvelMessageButtons::mbOK);
    // The button text stays on the popup between shows, so the caption from the password
    // demonstration has to be replaced.
    FPopup->Buttons()->OK()->SetText(QStringLiteral("OK"));
    // The callback reaches the popup through Guard and captures no plain this, so a page freed in
    // the meantime simply ends it.
    FPopup->ShowAsync([Guard = QPointer(this)] {
        if (!Guard)
            return;
        if (Guard->FPopup->WasCancelled())
            ShowPageToast(QStringLiteral("Popup dismissed (WasCancelled = True)"), TToastStyle::tsWarning,
                TToastIconType::itWarning);
        else
            ShowPageToast(QStringLiteral("Popup confirmed"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
    });
}

void TFR_Dialogues::actPopupSignatureExecute(fw::TObject* /*Sender*/)
{
    FPopup->SetControl(FSignLayout);
    FPopup->SetButtonType(TQuarvelMessageButtons::mbOKCancel);
    FPopup->Buttons()->Cancel()->SetText(QStringLiteral("Close"));
    // The popup's own Cancel event, since it is copied onto the button at every show; a button
    // with a handler no longer closes by itself.
    FPopup->SetOnCancelClick(fw::TNotifyEvent(this, &TFR_Dialogues::ClearSignatureClick));
    FPopup->Show();
}

void TFR_Dialogues::ClearSignatureClick(fw::TObject* /*Sender*/)
{
    // The handler stays on the popup after the signature demonstration, so a Cancel on the
    // password popup can arrive here too. The pad is cleared only while its own layout is shown,
    // but the popup has to be closed in either case.
    if (FPopup->Control() == FSignLayout)
        FSignature->Clear();
    FPopup->Close();
}

// Checks the entries only when the popup is confirmed; other results may close it freely.
// AllowClose is written only to refuse, which keeps the popup open with what the user has entered,
// and otherwise keeps the value it came with.
void TFR_Dialogues::QuarvelPopup1BeforeClose(fw::TObject* /*Sender*/, TQuarvelMessageResult Result, bool& AllowClose)
{
    if (Result != TQuarvelMessageResult::mrOK)
        return;
    if (FPopup->Control() == FPasswordLayout) {
        // Tested before the comparison, because two empty fields are equal and would otherwise
        // pass as a match.
        if (FNewPassword->Text().isEmpty()) {
            AllowClose = false;
            ShowPageToast(QStringLiteral("Please enter a Password"), TToastStyle::tsDanger, TToastIconType::itError);
            FNewPassword->SetFocus();
        } else if (FNewPassword->Text() != FConfirmPassword->Text()) {
            AllowClose = false;
            ShowPageToast(QStringLiteral("New Password and Conformation do not match"), TToastStyle::tsDanger,
                TToastIconType::itError);
            FConfirmPassword->SetFocus();
        }
        return;
    }
    // The long text layout matches neither test, so nothing holds that popup open.
    if (FPopup->Control() == FSignLayout && !FSignature->HasSignatureData()) {
        AllowClose = false;
        ShowPageToast(QStringLiteral("Please sign the form."), TToastStyle::tsDanger, TToastIconType::itError);
    }
}

void TFR_Dialogues::QuarvelPopup1Close(fw::TObject* /*Sender*/, TQuarvelMessageResult Result)
{
    if (Result != TQuarvelMessageResult::mrOK)
        return;
    // The other branch covers both the signature and the long text popup.
    if (FPopup->Control() == FPasswordLayout)
        ShowPageToast(
            QStringLiteral("Your password has been changed"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
    else
        ShowPageToast(QStringLiteral("User closed Popup"), TToastStyle::tsSuccess, TToastIconType::itInfo);
}

// ---------------------------------------------------------------- toasts

void TFR_Dialogues::actToastInfoExecute(fw::TObject* /*Sender*/)
{
    ShowPageToast(QStringLiteral("This is an Information Message"), TToastStyle::tsSuccess, TToastIconType::itInfo);
}

void TFR_Dialogues::actToastErrorExecute(fw::TObject* /*Sender*/)
{
    ShowPageToast(QStringLiteral("This is an Error"), TToastStyle::tsDanger, TToastIconType::itError);
}

void TFR_Dialogues::actToastLongTextExecute(fw::TObject* /*Sender*/)
{
    // A carriage return between the sentences puts each on its own line.
    const QChar CR(13);
    ShowPageToast(QStringLiteral("This is a long Information Message") + CR
            + QStringLiteral("That wraps around multiple lines.") + CR
            + QStringLiteral("To display more information to the user."),
        TToastStyle::tsSuccess, TToastIconType::itInfo);
}

// Creates the manager on first use, with this page as its owner, and returns the same one
// afterwards. Code that may run before the first stacked toast should come through here and not
// read FToasts, which is null until then.
TQuarvelToastManager* TFR_Dialogues::ToastManager()
{
    if (FToasts)
        return FToasts;
    FToasts = fw::Create<TQuarvelToastManager>(this);
    FToasts->SetContainer(fw::Application->MainForm());
    FToasts->SetToastPosition(TToastPosition::tpTopRight);
    FToasts->SetMaxVisible(3);
    FToasts->SetCompactMode(true);
    FToasts->SetDelay(4000);
    // Connected last, once the settings are in place. ToastStackChanged() can read FToasts
    // directly, since it is the manager that calls it.
    FToasts->SetOnChange(fw::TNotifyEvent(this, &TFR_Dialogues::ToastStackChanged));
    return FToasts;
}

void TFR_Dialogues::AddStackedToast()
{
    // The number keeps rising as long as the page lives and clearing the stack does not reset it.
    // With N at 7, the index is 7 % 5 = 2 and the toast reads "8. Battery low".
    const int32_t N = FToastNumber++;
    const TStackedToast& Toast = StackedToasts[size_t(N % int32_t(StackedToasts.size()))];
    ToastManager()->Show(
        QStringLiteral("%1. %2").arg(N + 1).arg(QLatin1String(Toast.Text)), Toast.Style, Toast.Icon, QString());
}

void TFR_Dialogues::ToastStackChanged(fw::TObject* /*Sender*/)
{
    // Waiting toasts are mentioned only while at least one is on screen.
    if (FToasts->VisibleCount() > 0)
        FToastStackStatus->SetText(
            QStringLiteral("%1 on screen, %2 waiting").arg(FToasts->VisibleCount()).arg(FToasts->QueuedCount()));
    else
        FToastStackStatus->SetText(QStringLiteral("None on screen"));
}

void TFR_Dialogues::actToastStackAddExecute(fw::TObject* /*Sender*/)
{
    AddStackedToast();
}

void TFR_Dialogues::actToastStackBurstExecute(fw::TObject* /*Sender*/)
{
    // Five in a row, as many as StackedToasts has entries, so a burst shows each kind once,
    // wherever in the list it starts.
    for (int32_t I = 0; I < 5; ++I)
        AddStackedToast();
}

void TFR_Dialogues::actToastStackClearExecute(fw::TObject* /*Sender*/)
{
    // Also works before the first toast: the manager is then created and has nothing to clear.
    ToastManager()->ClearAll();
}

// ---------------------------------------------------------------- action sheet

void TFR_Dialogues::actActionSheetExecute(fw::TObject* /*Sender*/)
{
    FActionSheet->Show();
}

void TFR_Dialogues::actPreviewExecute(fw::TObject* /*Sender*/)
{
    // The choice itself puts the sheet away, before the toast appears. The share and archive
    // actions below follow the same order.
    FActionSheet->Hide();
    ShowPageToast(QStringLiteral("Preview selected"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_Dialogues::actShareExecute(fw::TObject* /*Sender*/)
{
    FActionSheet->Hide();
    ShowPageToast(QStringLiteral("Share selected"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_Dialogues::actArchiveExecute(fw::TObject* /*Sender*/)
{
    FActionSheet->Hide();
    ShowPageToast(QStringLiteral("Archive selected"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

#include "moc_Frame_Dialogues.cpp"
