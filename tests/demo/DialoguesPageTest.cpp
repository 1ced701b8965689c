// The dialogs page: opened through the main form, its progress demonstrations run on the thread
// pool (one at a time, stopped by Cancel, by closing the window and by the program's end), and
// its message, input, popup and toast demonstrations report what the user chose.

#include "demo/Frame_Dialogues.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.h"
#include "demo/MainForm.h"
#include "demo/untSupport.h"
#include "dialogs/Quarvel.ActionSheet.h"
#include "dialogs/Quarvel.InputDialog.h"
#include "dialogs/Quarvel.MessageDialog.Frame.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "dialogs/Quarvel.Popup.Frame.h"
#include "dialogs/Quarvel.Popup.h"
#include "dialogs/Quarvel.ProgressDialog.h"
#include "dialogs/Quarvel.Toast.h"
#include "framework/Actions.h"
#include "framework/Clock.h"
#include "framework/Edit.h"
#include "framework/Memo.h"
#include "framework/Messages.h"
#include "framework/Platform.h"
#include "framework/TabControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Quarvel;
using R = TQuarvelMessageResult;

namespace {

// Keeps a demonstration from blocking on a real box and lets the fixture look at the page at the
// moment a box would appear.
class TRecordingMessageBox : public fw::IMessageBoxService {
public:
    TRecordingMessageBox(QStringList* Shown, std::function<void()> OnShow)
        : FShown(Shown)
        , FOnShow(std::move(OnShow))
    {
    }
    // The callback runs before the text is stored, so it sees the page as it was when the message
    // came up. Each call adds one entry to both of the fixture's lists, which keeps their indexes
    // in step.
    void ShowMessage(const QString& Text) override
    {
        if (FOnShow)
            FOnShow();
        *FShown << Text;
    }
    // Answers with no choice and stores nothing, so the recorded list holds ShowMessage texts
    // alone.
    fw::TModalResult MessageDlg(const QString&, fw::TMsgDlgType, fw::TMsgDlgButtons, fw::TMsgDlgBtn) override
    {
        return fw::mrNone;
    }

private:
    // Borrowed from the fixture, which takes this service down in TearDown before the list goes
    // away.
    QStringList* FShown;
    std::function<void()> FOnShow;
};

// Shows the main form, opens the dialogs page from its tile and drives it through its actions.
// Time is under the tests' control: overlays move on the manual clock, and what a progress task
// hands over runs only when a test processes the queue.
class DialoguesPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDemoForms();
        // The callback reads Progress, which is still null here and is set at the end of SetUp, so
        // no message box may appear before that point.
        fw::SetMessageBoxService(
            std::make_unique<TRecordingMessageBox>(&Shown, [this] { HiddenWhenShown << !Progress->Active(); }));
        // Takes the pauses out of the progress tasks, so they run as fast as the queue is emptied.
        // It is a static setting, which is why TearDown puts 1 back for later tests.
        TFR_Dialogues::SetProgressWaitScale(0);
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
        Form->Show();
        fw::Screen->SetActiveForm(Form);
        // Goes through the tile's action, the path a user's click takes, so the link between tile
        // and page is tested as well.
        Tile("butDialogues")->Action()->Execute();
        Page = dynamic_cast<TFR_Dialogues*>(Form->FrameOfPage(QStringLiteral("tiDialogues")));
        // Fatal, because Part on the next line searches this page.
        ASSERT_TRUE(Page);
        Progress = Part<TQuarvelProgressDialog>("QuarvelProgressDialog1");
    }
    // Overlays a test left open are closed first and given time to finish while the form still
    // exists. The active form is cleared before the form is freed, so the screen does not keep a
    // pointer to it. Form is null when the test has already freed it.
    void TearDown() override
    {
        TQuarvelMessageDialogFrame::Close();
        TQuarvelPopupFrame::ClosePopupSilent();
        Settle();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
        TFR_Dialogues::SetProgressWaitScale(1);
        fw::SetMessageBoxService(nullptr);
    }

    // Searches the main form, whereas Part searches the page.
    TQuarvelAdvancedButton* Tile(const char* Name) const
    {
        return dynamic_cast<TQuarvelAdvancedButton*>(Form->FindComponent(QLatin1String(Name)));
    }
    template <class T> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Page->FindComponent(QLatin1String(Name)));
    }
    // Goes through the action rather than its handler. A fatal assert in a helper leaves only the
    // helper, so after a missing action the test itself carries on.
    void Execute(const char* ActionName) const
    {
        auto* Action = Part<fw::TAction>(ActionName);
        ASSERT_TRUE(Action) << ActionName;
        Action->Execute();
    }
    // Lets closing overlays finish their fades and deferred frees.
    static void Settle()
    {
        // The clock goes first: a fade that ends during these 500 ms can queue a free, which the
        // next line then runs.
        fw::TClock::Advance(500);
        fw::TThread::ProcessQueuedEvents();
    }
    // Runs what the progress task hands to the main thread until it has ended; OnStep sees the
    // page after each handed-over step. A busy wait, bounded, without sleeping.
    void RunProgressTask(const std::function<void()>& OnStep = {})
    {
        // A steady clock is not moved by changes to the system time. The limit turns a task that
        // never ends into a failed assert below instead of a hung test run.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Page->ProgressDemoRunning() && std::chrono::steady_clock::now() < Deadline) {
            // Zero means the task has handed over nothing yet. The thread gives up its turn and
            // OnStep is skipped, because the page cannot have changed through the task.
            if (fw::TThread::ProcessQueuedEvents() == 0) {
                std::this_thread::yield();
                continue;
            }
            if (OnStep)
                OnStep();
        }
        // Tells the two ways out of the loop apart: the task ended, or the 20 seconds ran out.
        ASSERT_FALSE(Page->ProgressDemoRunning());
    }
    // An empty log gives a null string, which matches none of the expected lines.
    QString LastLogLine() const
    {
        const fw::TStrings* Lines = Part<TQuarvelMemo>("memResults")->Lines();
        return Lines->Count() > 0 ? Lines->Strings(Lines->Count() - 1) : QString();
    }

    // A test that frees the form itself must set this to null, or TearDown would free it a second
    // time.
    TQuarvelDemoForm* Form = nullptr;
    TFR_Dialogues* Page = nullptr;
    // Owned by the page, so it must not be used once the form has been freed.
    TQuarvelProgressDialog* Progress = nullptr;
    QStringList Shown;
    // One entry for each text in Shown: true if the progress dialog was no longer active when that
    // message came.
    QList<bool> HiddenWhenShown;
};

// Finds a button by the result stored in its Tag, so the tests do not depend on captions. Returns
// null if the dialog has no such button; callers that click the result directly rely on it being
// there.
TQuarvelAdvancedButton* DialogButton(const QList<TQuarvelAdvancedButton*>& Buttons, R Result)
{
    for (TQuarvelAdvancedButton* Button : Buttons)
        if (Button->Tag() == int64_t(Result))
            return Button;
    return nullptr;
}

} // namespace

// Checks the state of a first visit: which tab is in front, which panels are open, and that five
// dialog components share the main form's style controller.
TEST_F(DialoguesPageTest, OpensFromItsTileOnTheDemonstrationTabWithTheMainFormsStyles)
{
    EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QStringLiteral("tiDialogues"));
    auto* Tabs = Part<fw::TTabControl>("TabControlDialogues");
    EXPECT_EQ(Tabs->TabPosition(), fw::TTabPosition::None);
    EXPECT_EQ(Tabs->ActiveTab(), Part<fw::TTabItem>("tabMain"));

    // The progress panel alone starts open; the other four are collapsed.
    const struct {
        const char* Panel;
        const char* Header;
        bool Expanded;
    } Panels[] = { { "QuarvelAdvancedPanel2", "Progress Dialogues", true },
        { "QuarvelAdvancedPanel3", "Message Dialogues", false }, { "QuarvelAdvancedPanel1", "Input Dialogues", false },
        { "QuarvelAdvancedPanel4", "Customised Popup", false }, { "QuarvelAdvancedPanel5", "Toast", false } };
    for (const auto& P : Panels) {
        auto* Panel = Part<TQuarvelAdvancedPanel>(P.Panel);
        ASSERT_TRUE(Panel) << P.Panel;
        EXPECT_EQ(Panel->HeaderText(), QLatin1String(P.Header));
        EXPECT_EQ(Panel->IsExpanded(), P.Expanded) << P.Panel;
    }

    // The dialogs name the main form's style controller in the page's stored form.
    TQuarvelStyleController* Styles = Form->StyleController();
    EXPECT_EQ(Progress->StyleController(), Styles);
    EXPECT_EQ(Part<TQuarvelMessageDialog>("QuarvelMessageDialog1")->StyleController(), Styles);
    EXPECT_EQ(Part<TQuarvelInputDialog>("QuarvelInputDialog1")->StyleController(), Styles);
    EXPECT_EQ(Part<TQuarvelPopup>("QuarvelPopup1")->StyleController(), Styles);
    EXPECT_EQ(Part<TQuarvelActionSheet>("ActionSheet1")->StyleController(), Styles);
    EXPECT_TRUE(Progress->CanCancel());

    // Unchecking the box hides the progress dialog's Cancel button.
    auto* ShowCancel = Part<TQuarvelCheckBox>("chkShowCancelButton");
    // Setting the property in code has to reach the dialog just as a click on the box would, since
    // nothing else here updates CanCancel.
    ShowCancel->SetIsChecked(false);
    EXPECT_FALSE(Progress->CanCancel());
}

TEST_F(DialoguesPageTest, ReturningKeepsTheLogButShowsTheDemonstrationTab)
{
    // Puts one line into the log that a newly made page would not have.
    Execute("actMsgInfo");
    DialogButton(TQuarvelMessageDialogFrame::Current()->DialogButtons(), R::mrOK)->Click();
    Settle();
    ASSERT_EQ(LastLogLine(), QStringLiteral("Information message closed"));
    auto* Tabs = Part<fw::TTabControl>("TabControlDialogues");
    // Moves off the first tab, since otherwise the later check for tabMain would pass even if
    // returning did nothing.
    Tabs->SetActiveTab(Part<fw::TTabItem>("tabPopups"));

    // Another page has to come to the front, so that the tile's action below is a real return.
    Form->actPassLockExecute(nullptr);
    Tile("butDialogues")->Action()->Execute();
    // The same pointer means the frame was kept, which is how the log line survives; choosing the
    // tab is then a separate step of the action.
    EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiDialogues")), Page);
    EXPECT_EQ(Tabs->ActiveTab(), Part<fw::TTabItem>("tabMain"));
    EXPECT_EQ(LastLogLine(), QStringLiteral("Information message closed"));
}

TEST_F(DialoguesPageTest, ProgressWithPercentageUpdatesFromZeroToAHundredThenHides)
{
    Execute("actprgProgressWithPercentage");
    EXPECT_TRUE(Progress->Active());
    EXPECT_EQ(Progress->ProgressType(), TQuarvelProgressType::ptProgressBar);
    QStringList Messages;
    QList<float> Values;
    RunProgressTask([&] {
        // A step may leave the message as it was, for instance the one that hides the dialog, so
        // only changes are noted. If one pass of the queue ran two updates, the first would be
        // missed and the count of 101 would fall short.
        if (Messages.isEmpty() || Messages.last() != Progress->Message()) {
            Messages << Progress->Message();
            // Read together with the message, so text and bar must change in the same step:
            // "Downloading... 37%" has to come with 37.
            Values << Progress->Progress();
        }
    });
    // 0 to 100 with both ends makes 101. The assert is fatal because the loop indexes both lists
    // up to 100.
    ASSERT_EQ(Messages.size(), 101);
    for (int32_t I = 0; I <= 100; ++I) {
        EXPECT_EQ(Messages[I], QStringLiteral("Downloading... %1%").arg(I));
        EXPECT_EQ(Values[I], float(I));
    }
    EXPECT_FALSE(Progress->Active());
}

TEST_F(DialoguesPageTest, MultiStepEndsCompleteThenReportsSuccessOnceHidden)
{
    Execute("actprgMultistep");
    QStringList Messages;
    RunProgressTask([&] {
        if (Messages.isEmpty() || Messages.last() != Progress->Message())
            Messages << Progress->Message();
    });
    EXPECT_TRUE(Messages.contains(QStringLiteral("Step 1: Initializing...")));
    EXPECT_TRUE(Messages.contains(QStringLiteral("Step 2: Loading data... (20/20)")));
    EXPECT_TRUE(Messages.contains(QStringLiteral("Step 3: Processing... (40/40)")));
    EXPECT_TRUE(Messages.contains(QStringLiteral("Step 4: Finalizing... (10/10)")));
    EXPECT_EQ(Messages.last(), QStringLiteral("Complete!"));
    EXPECT_EQ(Progress->Progress(), 50);
    // Comparing whole lists proves that there was one message and no more, and the next line that
    // the dialog was already hidden when it came.
    EXPECT_EQ(Shown, QStringList({ "Operation completed successfully!" }));
    EXPECT_EQ(HiddenWhenShown, QList<bool>({ true }));
}

TEST_F(DialoguesPageTest, CancelledMultiStepStopsWithoutReportingSuccess)
{
    // Fault caught: no task watched Cancel, so a cancelled demonstration still reported success.
    Execute("actprgMultistep");
    ASSERT_TRUE(Progress->CancelButton());
    // Clicked before the queue is first processed, so the cancel arrives while the task is still
    // under way.
    Progress->CancelButton()->Click();
    // The dialog hides at once, without waiting for the task; the next line then lets the task run
    // out.
    EXPECT_FALSE(Progress->Active());
    RunProgressTask();
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_NE(Progress->Message(), QStringLiteral("Complete!"));
    // A cancelled run must release the actions too, or no further demonstration could be started.
    EXPECT_TRUE(Part<fw::TAction>("actprgMultistep")->Enabled());
}

TEST_F(DialoguesPageTest, OneProgressDemonstrationAtATime)
{
    // Fault caught: two tasks drove the one dialog at once and one's Hide closed the other's.
    Execute("actPrgSpinner");
    // All six are disabled, the running one included, so a demonstration cannot be started twice
    // either.
    for (const char* Name : { "actPrgSpinner", "actprgMarchingDots", "actprgIndeterminate",
             "actprgProgressWithPercentage", "actprgMultistep", "actprgCustom" })
        EXPECT_FALSE(Part<fw::TAction>(Name)->Enabled()) << Name;
    // The button has no state of its own to set here: it follows its action.
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butPrgMarchingDots")->Enabled());
    Page->actprgMarchingDotsExecute(nullptr); // even called directly it waits its turn
    // Type and text still belong to the spinner, which shows that the direct call changed nothing
    // in the shared dialog.
    EXPECT_EQ(Progress->ProgressType(), TQuarvelProgressType::ptSpinner);
    EXPECT_EQ(Progress->Message(), QStringLiteral("Loading data..."));

    RunProgressTask();
    EXPECT_FALSE(Progress->Active());
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butPrgMarchingDots")->Enabled());
    // Starting the refused demonstration now shows that it was held back only while the other one
    // ran.
    Execute("actprgMarchingDots");
    EXPECT_EQ(Progress->Message(), QStringLiteral("Processing..."));
    RunProgressTask();
}

TEST_F(DialoguesPageTest, CustomStylingIsUndoneWhetherItEndsOrIsCancelled)
{
    // Both ways out must restore the dialog. The second pass also shows that the first one left it
    // fit for another custom run.
    for (const bool Cancel : { false, true }) {
        Execute("actprgCustom");
        // With a controller attached, its style would win over the custom colours, so the
        // demonstration detaches it and has to attach it again afterwards.
        EXPECT_EQ(Progress->StyleController(), nullptr);
        EXPECT_EQ(Progress->DialogCornerRadius(), 20);
        EXPECT_EQ(Progress->DimOpacity(), 0.7f);
        if (Cancel)
            Progress->CancelButton()->Click();
        RunProgressTask();
        EXPECT_EQ(Progress->StyleController(), Form->StyleController()) << Cancel;
        EXPECT_EQ(Progress->ProgressColor(), 0xFF007AFFu);
        EXPECT_EQ(Progress->DialogCornerRadius(), 12);
        EXPECT_EQ(Progress->DimOpacity(), 0.5f);
        EXPECT_EQ(Progress->DialogBackgroundColor(), 0xFF90EE90u); // kept as set
    }
    // A plain demonstration run next must not inherit the custom corner radius.
    Execute("actPrgSpinner");
    EXPECT_EQ(Progress->DialogCornerRadius(), 12);
    RunProgressTask();
}

TEST_F(DialoguesPageTest, ClosingTheWindowMidTaskStopsTheTaskAndWaitsForIt)
{
    // Fault caught: tasks kept raw references to the page's dialog, so closing the window
    // mid-task touched a freed dialog or hung at exit. Real waits: the task sits in its 3 s pause.
    TFR_Dialogues::SetProgressWaitScale(1);
    // The queue is not processed before the form is freed, so freeing the form must end the task
    // without help from the test.
    Execute("actPrgSpinner");
    ASSERT_TRUE(Page->ProgressDemoRunning());
    const auto Start = std::chrono::steady_clock::now();
    Form->Free();
    // Tells TearDown that the form is gone. Page and Progress point to freed objects from here on.
    Form = nullptr;
    // Half of the 3 s pause: a close that waited the pause out would fail, while a slow machine
    // still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(1500));
}

TEST_F(DialoguesPageTest, ProgramEndStopsARunningTask)
{
    TFR_Dialogues::SetProgressWaitScale(1);
    Execute("actprgMultistep");
    // Runs whatever the task has handed over so far, so the end of the program meets a
    // demonstration in progress.
    fw::TThread::ProcessQueuedEvents();
    const auto Start = std::chrono::steady_clock::now();
    fw::TMessageManager::DefaultManager().SendMessage(
        nullptr, new fw::TApplicationEventMessage(fw::TApplicationEvent::WillTerminate));
    // The time covers the sending of the message, so a handler that sat out the task's pauses
    // would show up here.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(1500));
    EXPECT_FALSE(Progress->Active());
    // The task reports its end through the queue, so the running flag may still be set until this
    // call.
    fw::TThread::ProcessQueuedEvents(); // the task's last word, had the loop gone on
    EXPECT_FALSE(Page->ProgressDemoRunning());
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(DialoguesPageTest, MessageDemonstrationsLogThePressedButton)
{
    // OK/Cancel appears twice because each of its answers has its own wording in the log.
    const struct {
        const char* Action;
        R Pressed;
        const char* Logged;
    } Cases[] = {
        { "actMsgInfo", R::mrOK, "Information message closed" },
        { "actMsgLon", R::mrOK, "Showed long message with word wrap" },
        { "actMsgYesNo", R::mrNo, "Yes/No result: No" },
        { "actMsgYesNoCancel", R::mrCancel, "Yes/No/Cancel result: Cancel" },
        { "actMsgOKCancel", R::mrOK, "User clicked OK" },
        { "actMsgOKCancel", R::mrCancel, "User clicked Cancel" },
        { "actMsgAbortRetryIgnore", R::mrIgnore, "Abort/Retry/Ignore result: Ignore" },
        { "actMsgRetryCancel", R::mrRetry, "Retry/Cancel result: Retry" },
    };
    for (const auto& C : Cases) {
        Execute(C.Action);
        // Fatal, as the next statement reads the buttons of the open dialog.
        ASSERT_TRUE(TQuarvelMessageDialogFrame::Current()) << C.Action;
        TQuarvelAdvancedButton* Button
            = DialogButton(TQuarvelMessageDialogFrame::Current()->DialogButtons(), C.Pressed);
        ASSERT_TRUE(Button) << C.Action;
        Button->Click();
        // Lets the closed dialog go before the log is read and before the next case opens its own.
        Settle();
        EXPECT_EQ(LastLogLine(), QLatin1String(C.Logged)) << C.Action;
    }
}

TEST_F(DialoguesPageTest, CustomMessageIsDarkWhileShownAndLightAfterwards)
{
    auto* Messages = Part<TQuarvelMessageDialog>("QuarvelMessageDialog1");
    Execute("actMsgCustom");
    EXPECT_EQ(Messages->DialogBackgroundColor(), 0xFF2C2C2Eu);
    EXPECT_EQ(Messages->DialogCornerRadius(), 20);
    // The page's style controller once won over these colours, so it looked like any other.
    EXPECT_EQ(Messages->StyleController(), nullptr);
    // The colours above were read while the dialog was open; closing it is what triggers the
    // restoring checked below.
    DialogButton(TQuarvelMessageDialogFrame::Current()->DialogButtons(), R::mrOK)->Click();
    Settle();
    EXPECT_EQ(LastLogLine(), QStringLiteral("Information message closed"));
    EXPECT_EQ(Messages->StyleController(), Form->StyleController());
    EXPECT_EQ(Messages->DialogBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Messages->TextColor(), 0xFF000000u);
    EXPECT_EQ(Messages->DialogCornerRadius(), 10);
}

TEST_F(DialoguesPageTest, InputDemonstrationsWriteTheResultLabel)
{
    // This character sits at the cut. With 49 letters before it, a cut after 50 UTF-16 units would
    // keep only its first half. The expected text keeps 49 letters and the whole pair, 51 units
    // but 50 characters, and drops the b.
    const QString Smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        const char* Action;
        QString Entered; // a null string: the dialog is cancelled
        QString Expected;
    } Cases[] = {
        { "actInpNumberValid", QStringLiteral("10"), QStringLiteral("Valid number: 10") },
        { "actInpNumberValid", QStringLiteral("50"), QStringLiteral("Valid number: 50") },
        { "actInpNumberValid", QString(), QStringLiteral("User cancelled") },
        { "actInpNumber", QStringLiteral("12.5"), QStringLiteral("Amount: $12.50") },
        { "actinpText", QStringLiteral("Sam"), QStringLiteral("Result: Sam") },
        { "actInpCustom", QString(), QStringLiteral("User cancelled") },
        { "actInpMemo", QStringLiteral("abc"), QStringLiteral("Comments: abc...") },
        // A long comment is cut after 50 characters, never between the halves of a pair.
        { "actInpMemo", QString(49, u'a') + Smile + QStringLiteral("b"),
            QStringLiteral("Comments: ") + QString(49, u'a') + Smile + QStringLiteral("...") },
    };
    auto* Result = Part<TQuarvelLabel>("lblResult");
    EXPECT_EQ(Result->Text(), QStringLiteral("Result will appear here"));
    for (const auto& C : Cases) {
        Execute(C.Action);
        TQuarvelInputDialogFrame* Dialog = TQuarvelInputDialogFrame::Current();
        ASSERT_TRUE(Dialog) << C.Action;
        // isNull rather than isEmpty: an empty but non-null string would count as typed text and
        // be confirmed with OK.
        if (C.Entered.isNull()) {
            Dialog->CancelButton()->Click();
        } else {
            // Memo() is null for dialogs with a one-line field, so this picks whichever editor the
            // dialog has.
            if (Dialog->Memo())
                Dialog->Memo()->SetText(C.Entered);
            else
                Dialog->Edit()->SetText(C.Entered);
            Dialog->OKButton()->Click();
        }
        Settle();
        EXPECT_EQ(Result->Text(), C.Expected) << C.Action;
    }
    // The custom case was cancelled, so this shows that its styling is undone on that path as
    // well.
    EXPECT_EQ(Part<TQuarvelInputDialog>("QuarvelInputDialog1")->DialogCornerRadius(), 10); // custom undone
}

TEST_F(DialoguesPageTest, PasswordPopupClosesOnlyOnMatchingPasswords)
{
    auto* NewPassword = Part<fw::TEdit>("edtNewPassword");
    auto* Confirm = Part<fw::TEdit>("edtConfirmPassword");
    const struct {
        const char* New;
        const char* Confirm;
        bool Closes;
        const char* Toast;
    } Cases[] = {
        { "", "", false, "Please enter a Password" },
        { "Secret1", "secret1", false, "New Password and Conformation do not match" }, // case counts
        { "Secret1", "Secret1", true, nullptr },
    };
    // Opened once for all three cases: a refused OK leaves the popup in place, and the next case
    // types into the same one. The case that closes it therefore has to come last.
    Execute("actPopupPassword");
    for (const auto& C : Cases) {
        ASSERT_TRUE(TQuarvelPopupFrame::IsPopupShowing());
        NewPassword->SetText(QLatin1String(C.New));
        Confirm->SetText(QLatin1String(C.Confirm));
        DialogButton(TQuarvelPopupFrame::Current()->PopupButtons(), R::mrOK)->Click();
        Settle();
        // Closes is the expected outcome, so the popup must still be showing exactly when it is
        // false.
        EXPECT_EQ(TQuarvelPopupFrame::IsPopupShowing(), !C.Closes) << C.New;
        ASSERT_TRUE(CurrentDemoToast());
        // A refusal has a fixed text. On success the check is instead that the toast does not
        // repeat the password the user typed.
        if (C.Toast)
            EXPECT_EQ(CurrentDemoToast()->Message(), QLatin1String(C.Toast));
        else
            EXPECT_FALSE(CurrentDemoToast()->Message().contains(QLatin1String(C.New)));
        EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpTopCenter);
    }
}

TEST_F(DialoguesPageTest, SignaturePopupNeedsASignatureAndItsCloseButtonCloses)
{
    Execute("actPopupSignature");
    // OK is pressed with nothing drawn, so the popup must refuse and stay open.
    DialogButton(TQuarvelPopupFrame::Current()->PopupButtons(), R::mrOK)->Click();
    Settle();
    ASSERT_TRUE(TQuarvelPopupFrame::IsPopupShowing());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Please sign the form."));
    TQuarvelAdvancedButton* Close = DialogButton(TQuarvelPopupFrame::Current()->PopupButtons(), R::mrCancel);
    EXPECT_EQ(Close->Text(), QStringLiteral("Close"));
    Close->Click();
    Settle();
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());

    // The Close handler stays with the popup: on the password layout it still closes.
    Execute("actPopupPassword");
    // Looked up again, because the earlier pointer belongs to the popup that has just closed.
    Close = DialogButton(TQuarvelPopupFrame::Current()->PopupButtons(), R::mrCancel);
    EXPECT_EQ(Close->Text(), QStringLiteral("Close"));
    Close->Click();
    Settle();
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
}

TEST_F(DialoguesPageTest, LongTextPopupConfirmsThroughItsCallback)
{
    Execute("actPopupLongText");
    // The toast checked below comes from the callback given to the popup, so it shows that the
    // pressed button reached it.
    DialogButton(TQuarvelPopupFrame::Current()->PopupButtons(), R::mrOK)->Click();
    Settle();
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Popup confirmed"));
}

TEST_F(DialoguesPageTest, StackedToastsQueueBeyondThreeAndClearAll)
{
    Execute("actToastStackBurst");
    // One toast more after the burst brings the total to six: three on screen and three waiting.
    Execute("actToastStackAdd");
    TQuarvelToastManager* Toasts = Page->ToastManager();
    EXPECT_EQ(Toasts->VisibleCount(), 3);
    EXPECT_EQ(Toasts->QueuedCount(), 3);
    auto* Status = Part<TQuarvelLabel>("lblToastStackStatus");
    EXPECT_EQ(Status->Text(), QStringLiteral("3 on screen, 3 waiting"));
    QStringList Messages;
    // Pointers to the manager's own lists, so nothing is copied. The two are joined because the
    // tests care which toasts exist, not which of them are waiting.
    for (const QList<TQuarvelToast*>* List : { &Toasts->VisibleToasts(), &Toasts->QueuedToasts() })
        for (const TQuarvelToast* Toast : *List)
            Messages << Toast->Message();
    EXPECT_TRUE(Messages.contains(QStringLiteral("6. New message from Amelia")));
    EXPECT_TRUE(Messages.contains(QStringLiteral("4. Upload failed")));

    Execute("actToastStackClear");
    // The queue empties at once, while the toasts on screen still need time to leave, hence the
    // clock step before the label is read.
    EXPECT_EQ(Toasts->QueuedCount(), 0);
    fw::TClock::Advance(2000);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Status->Text(), QStringLiteral("None on screen"));
}

TEST_F(DialoguesPageTest, ActionSheetChoiceHidesTheSheetAndSaysWhatWasChosen)
{
    auto* Sheet = Part<TQuarvelActionSheet>("ActionSheet1");
    Execute("actActionSheet");
    EXPECT_TRUE(Sheet->Active());
    // Runs the choice's action directly; hiding the sheet is therefore part of the action and not
    // of a tap on the sheet.
    Execute("actShare");
    Settle();
    EXPECT_FALSE(Sheet->Active());
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Share selected"));
}
