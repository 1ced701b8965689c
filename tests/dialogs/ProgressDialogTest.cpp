// The progress dialog: the card's size and place per type and setting, the host it builds on,
// calls from worker threads, the elapsed time on the clock, the dots, cancelling, Run and the
// lifetime of what its threads leave behind.

#include "dialogs/Quarvel.ProgressDialog.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Animations.h"
#include "framework/Arc.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Indicators.h"
#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace Quarvel;
using PT = TQuarvelProgressType;

namespace {

// Runs the event loop until Done holds or a generous bound passes; only worker threads are waited
// for this way, never the framework clock.
template <class F> bool PumpUntil(F Done, int TimeoutMs = 5000)
{
    // The limit runs on real time, apart from fw::TClock, which the tests move by hand with
    // Advance.
    QElapsedTimer Watch;
    Watch.start();
    while (!Done()) {
        // Done is tested before the time, so a condition that already holds returns true without a
        // single round of events.
        if (Watch.elapsed() > TimeoutMs)
            return false;
        // The 10 ms keep one round of Qt events short, so that the queue below and the condition
        // are looked at again soon.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // Calls that worker threads queue for the main thread run here. A condition that depends
        // on one, such as the dialog having hidden after Run, might otherwise never come true.
        fw::TThread::ProcessQueuedEvents();
    }
    return true;
}

// Gives each test its own shown form of 800 x 600. Dialogs made by MakeDialog belong to that form,
// so a test need not free them: they go with the form in TearDown.
class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs what an earlier test left queued, so that it cannot arrive in the middle of this
        // one.
        fw::TThread::ProcessQueuedEvents();
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
        fw::Screen->SetActiveForm(Form);
    }
    void TearDown() override
    {
        // Cleared before the form goes, so that the screen does not keep pointing at a freed form.
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
        // Drained once more after the form and its dialogs are gone: whatever they posted must
        // cope with that here and not in the next test.
        fw::TThread::ProcessQueuedEvents();
    }

    TQuarvelProgressDialog* MakeDialog() { return new TQuarvelProgressDialog(Form); }

    static QString TimerText(const TQuarvelProgressDialog* D) { return D->TimerLabel()->Text(); }

    // A QPointer turns null when the form is destroyed, which is what the check in TearDown relies
    // on.
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
};

} // namespace

TEST_F(ProgressDialogTest, CardSizeFollowsTheTypeTheTimerAndCancel)
{
    // The heights add up from the parts shown. Without the timer its 18 + 5 fall away, so a bar
    // gives 20 + 16 + 30 + 10 = 76, and the Cancel button brings that to 146.
    const struct {
        PT Type;
        bool ShowTimer, CanCancel;
        float Height;
    } Cases[] = {
        { PT::ptSpinner, true, false, 143 }, // 20 + 60 + 30 + 10 + 18 + 5
        { PT::ptSpinner, true, true, 213 }, // 70 more for the Cancel button
        { PT::ptMarchingDots, true, false, 113 }, // dots take 30
        { PT::ptProgressBar, false, false, 76 }, // a bar takes 16; no timer
        { PT::ptIndeterminate, false, true, 146 }, // as a bar, with Cancel
    };
    for (const auto& C : Cases) {
        TQuarvelProgressDialog* D = MakeDialog();
        D->SetProgressType(C.Type);
        D->SetShowTimer(C.ShowTimer);
        D->SetCanCancel(C.CanCancel);
        D->Show();
        // Stops here if the dialog did not show, since the checks below go through the parts that
        // showing builds.
        ASSERT_TRUE(D->Active());
        EXPECT_EQ(D->Card()->Width(), 280) << int(C.Type);
        EXPECT_EQ(D->Card()->Height(), C.Height) << int(C.Type) << " " << C.CanCancel;
        // DialogHeight reports the height worked out for the parts in use, so it changes with the
        // type, the timer and Cancel.
        EXPECT_EQ(D->DialogHeight(), C.Height);
        EXPECT_EQ(D->Card()->Position()->X(), (800 - 280) / 2.0f);
        // The place is not rounded: a card of 143 sits at (600 - 143) / 2 = 228.5.
        EXPECT_EQ(D->Card()->Position()->Y(), (600 - C.Height) / 2);
        EXPECT_EQ(D->CancelButton()->Visible(), C.CanCancel);
        EXPECT_EQ(D->TimerLabel()->Visible(), C.ShowTimer);
        D->Free();
    }
}

TEST_F(ProgressDialogTest, NarrowHostNarrowsTheCardAndKeepsItCentred)
{
    Form->SetClientWidth(250);
    TQuarvelProgressDialog* D = MakeDialog();
    D->Show();
    EXPECT_EQ(D->Card()->Width(), 220); // host width less 30
    // (250 - 220) / 2 = 15.
    EXPECT_EQ(D->Card()->Position()->X(), 15);

    // Widened while the dialog is shown and without another Show: the card must follow the host's
    // resize. It returns to 280, so the narrowing to 220 did not overwrite the wanted width; (500
    // - 280) / 2 = 110.
    Form->SetClientWidth(500);
    EXPECT_EQ(D->Card()->Width(), 280);
    EXPECT_EQ(D->Card()->Position()->X(), 110);
}

TEST_F(ProgressDialogTest, OverlayBlocksTheHostOnlyWhileShown)
{
    TQuarvelProgressDialog* D = MakeDialog();
    // Called by hand because this dialog is made in code and not read from a stream.
    D->Loaded(); // a form owner builds the hidden parts when the form is read
    ASSERT_NE(D->Overlay(), nullptr);
    EXPECT_EQ(D->Overlay()->Parent(), Form.data());
    EXPECT_FALSE(D->Overlay()->Visible());

    D->SetDimOpacity(0.7f);
    int32_t Shows = 0;
    D->SetOnShow(fw::TNotifyEvent(D, [&](fw::TObject*) { ++Shows; }));
    D->Show();
    D->Show(); // shown already: nothing
    // The count shows that the second Show returned before firing OnShow again.
    EXPECT_EQ(Shows, 1);
    EXPECT_TRUE(D->Overlay()->Visible());
    EXPECT_TRUE(D->Overlay()->HitTest());
    EXPECT_TRUE(D->DimLayer()->HitTest());
    EXPECT_FLOAT_EQ(D->DimLayer()->Opacity(), 0.7f);
    // The last child is painted on top, so the overlay must come last to cover the form's other
    // controls.
    EXPECT_EQ(Form->Children().last(), D->Overlay());
    EXPECT_TRUE(D->RotationAnimation()->Enabled());

    D->Hide();
    EXPECT_FALSE(D->Active());
    EXPECT_FALSE(D->Overlay()->Visible());
    EXPECT_FALSE(D->Overlay()->HitTest());
    EXPECT_EQ(D->DimLayer()->Opacity(), 0);
    // The rotation must stop with the dialog, or it would go on running for a spinner nobody sees.
    EXPECT_FALSE(D->RotationAnimation()->Enabled());
    D->Hide(); // hidden already: nothing
    EXPECT_FALSE(D->Active());
}

TEST_F(ProgressDialogTest, HostIsTheFormAboveAFrameOrAnOwnerControlOnNoForm)
{
    // The dialog's owner is the frame, but the overlay must go to the form, or only the frame's
    // area would be blocked.
    auto* Frame = new fw::TFrame(Form);
    Frame->SetParent(Form);
    auto* OnFrame = new TQuarvelProgressDialog(Frame);
    OnFrame->Show();
    ASSERT_NE(OnFrame->Overlay(), nullptr);
    EXPECT_EQ(OnFrame->Overlay()->Parent(), Form.data());
    OnFrame->Hide();

    auto* Loose = new fw::TLayout(nullptr);
    Loose->SetSize(300, 200);
    auto* InControl = new TQuarvelProgressDialog(Loose);
    InControl->Show();
    ASSERT_NE(InControl->Overlay(), nullptr);
    EXPECT_EQ(InControl->Overlay()->Parent(), Loose);
    // 300 - 30 = 270: a control as host narrows the card by the same rule as a form.
    EXPECT_EQ(InControl->Card()->Width(), 270);
    // Loose has no owner, so the test frees it, and the dialog it owns goes with it.
    Loose->Free();
}

TEST_F(ProgressDialogTest, TypeSwitchesShowOneIndicator)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetMaxValue(50);
    D->Show();
    D->SetProgressType(PT::ptIndeterminate);
    EXPECT_TRUE(D->ProgressBar()->Visible());
    EXPECT_EQ(D->ProgressBar()->Max(), 0); // no proportion shown
    EXPECT_FALSE(D->Spinner()->Visible());
    // The spinner's animation stops on the switch although the dialog stays shown.
    EXPECT_FALSE(D->RotationAnimation()->Enabled());

    D->SetMaxValue(80); // an indeterminate bar stays without proportion
    EXPECT_EQ(D->ProgressBar()->Max(), 0);

    D->SetProgressType(PT::ptProgressBar);
    // The 80 set while the bar was indeterminate was kept, and reaches the bar once the type shows
    // a proportion.
    EXPECT_EQ(D->ProgressBar()->Max(), 80);

    D->SetProgressType(PT::ptMarchingDots);
    EXPECT_FALSE(D->ProgressBar()->Visible());
    EXPECT_TRUE(D->DotsStrip()->Visible());
    // Switching while shown has to start the timer itself, as no further Show follows.
    EXPECT_TRUE(D->DotsTimer()->Enabled());
}

TEST_F(ProgressDialogTest, DotsAreCentredAndMarchOnTheClock)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetProgressType(PT::ptMarchingDots);
    D->Show();
    // The row of dots is 92 wide: four steps of 20 make 80, which leaves 12 for the last dot.
    const float Left = (D->DotsStrip()->Width() - 92) / 2;
    // A strip no wider than the row would make Left zero or negative, and the centring below would
    // prove nothing.
    EXPECT_GT(D->DotsStrip()->Width(), 92);
    for (int32_t I = 0; I < 5; ++I) {
        EXPECT_EQ(D->Dot(I)->Position()->X(), Left + 20 * I) << I;
        // Every dot is dim until the first tick; showing the dialog lights none.
        EXPECT_FLOAT_EQ(D->Dot(I)->Opacity(), 0.3f);
    }
    // Six steps for five dots: step 5 gives 5 % 5 = 0, so the march must wrap round to the first
    // dot.
    for (int32_t Step = 0; Step < 6; ++Step) {
        fw::TClock::Advance(150);
        for (int32_t I = 0; I < 5; ++I)
            EXPECT_FLOAT_EQ(D->Dot(I)->Opacity(), I == Step % 5 ? 1.0f : 0.3f) << Step << " " << I;
    }
    D->Hide();
    EXPECT_FALSE(D->DotsTimer()->Enabled());
}

TEST_F(ProgressDialogTest, UpdateProgressStoresOnlyWhileShown)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetProgressType(PT::ptProgressBar);
    // Before Show both the value and the message are dropped, not kept for later.
    D->UpdateProgress(10, QStringLiteral("Early"));
    EXPECT_EQ(D->Progress(), 0);
    EXPECT_EQ(D->Message(), QStringLiteral("Please wait..."));

    D->Show();
    D->UpdateProgress(40, QString()); // an empty message keeps the current one
    EXPECT_EQ(D->Progress(), 40);
    EXPECT_EQ(D->ProgressBar()->Value(), 40);
    EXPECT_EQ(D->MessageLabel()->Text(), QStringLiteral("Please wait..."));
    D->UpdateProgress(60, QStringLiteral("Downloading... 60%"));
    EXPECT_EQ(D->MessageLabel()->Text(), QStringLiteral("Downloading... 60%"));

    D->SetProgressType(PT::ptSpinner); // only a progress bar shows the value
    D->UpdateProgress(70, QString());
    // The bar keeps the 60 from the last update made while it was the indicator.
    EXPECT_EQ(D->ProgressBar()->Value(), 60);
}

TEST_F(ProgressDialogTest, ShowUpdateAndHideFromWorkerThreads)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetProgressType(PT::ptProgressBar);
    std::atomic<bool> SawActive { false };
    fw::ITask Shower = fw::TTask::Run([&] {
        D->Show();
        SawActive = D->Active();
        D->UpdateProgress(5, QStringLiteral("Step 1"));
    });
    // Show in the task returns only after the main thread has run it, and the main thread is in
    // this Wait. Wait must therefore run such calls while it waits; one that merely blocked would
    // time out.
    ASSERT_TRUE(Shower->Wait(5000));
    EXPECT_EQ(Shower->Status(), fw::TTaskStatus::Completed);
    EXPECT_TRUE(SawActive); // Show had run on the main thread when it returned
    EXPECT_EQ(D->MessageLabel()->Text(), QStringLiteral("Step 1"));

    // Several workers and the main thread update at once; every value lands whole.
    std::vector<fw::ITask> Workers;
    // W is captured by value because the loop changes it while the workers are running.
    for (int32_t W = 0; W < 3; ++W)
        Workers.push_back(fw::TTask::Run([D, W] {
            for (int32_t I = 0; I <= 40; ++I)
                D->UpdateProgress(float(I), QStringLiteral("Worker %1: %2").arg(W).arg(I));
        }));
    for (int32_t I = 0; I < 40; ++I) {
        // The main thread passes no message, so once the workers have run, the text must be one of
        // theirs whichever update came last.
        D->UpdateProgress(float(I), QString());
        (void)D->Message();
        // Lets the workers' calls through while the main thread makes its own, so that the two
        // interleave.
        fw::TThread::ProcessQueuedEvents();
    }
    for (const fw::ITask& Worker : Workers)
        ASSERT_TRUE(Worker->Wait(5000));
    // The order of the last updates is open, so only the bound can be checked: no thread sends
    // more than 40.
    EXPECT_LE(D->Progress(), 40);
    EXPECT_TRUE(D->Message().startsWith(QStringLiteral("Worker")));

    fw::ITask Hider = fw::TTask::Run([D] { D->Hide(); });
    ASSERT_TRUE(Hider->Wait(5000));
    EXPECT_FALSE(D->Active());
    EXPECT_FALSE(D->Overlay()->Visible());
}

TEST_F(ProgressDialogTest, ElapsedTimeFollowsTheClockAndRestartsWithEachShowing)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetProgressType(PT::ptProgressBar); // nothing animates while hours pass on the clock
    D->Show();
    EXPECT_EQ(TimerText(D), QStringLiteral("00:00"));
    // The advances add up: 999 + 1 ms make one second, 64,000 more make 65 s or 01:05, and
    // 5,940,000 more (99 minutes) make 6005 s or 100:05.
    const struct {
        double AdvanceMs;
        const char* Text;
    } Steps[] = {
        { 999, "00:00" }, // whole seconds only
        { 1, "00:01" }, { 64'000, "01:05" }, { 5'940'000, "100:05" }, // minutes do not wrap
    };
    for (const auto& S : Steps) {
        fw::TClock::Advance(S.AdvanceMs);
        // The elapsed-time thread posts its text to the main thread, so the label changes only
        // after events are pumped, not within Advance.
        EXPECT_TRUE(PumpUntil([&] { return TimerText(D) == QLatin1String(S.Text); }))
            << S.Text << " got " << TimerText(D).toStdString();
    }

    D->Hide();
    D->Show();
    // Checked without pumping: Show itself must reset the label, or the old 100:05 would stay
    // until the thread's first text.
    EXPECT_EQ(TimerText(D), QStringLiteral("00:00"));
    fw::TClock::Advance(3000);
    EXPECT_TRUE(PumpUntil([&] { return TimerText(D) == QStringLiteral("00:03"); }));
    D->Hide();
}

TEST_F(ProgressDialogTest, NoElapsedTimeWithoutTheTimerLabel)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetShowTimer(false);
    D->Show();
    fw::TClock::Advance(5000);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(D->TimerLabel()->Visible());
    EXPECT_EQ(TimerText(D), QStringLiteral("00:00"));
}

TEST_F(ProgressDialogTest, CancelCallsOnCancelledThenHidesAndRunningWorkGoesOn)
{
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetCanCancel(true);
    D->Buttons()->Cancel()->SetText(QStringLiteral("Stop"));
    bool ActiveInHandler = false;
    D->SetOnCancelled(fw::TNotifyEvent(D, [&](fw::TObject*) { ActiveInHandler = D->Active(); }));
    std::atomic<bool> Release { false };
    std::atomic<bool> WorkDone { false };
    // With false as the second argument the end of the work does not hide the dialog, so the
    // hiding seen below comes from the button.
    D->Run(
        [&] {
            while (!Release)
                std::this_thread::yield();
            WorkDone = true;
        },
        false);
    ASSERT_TRUE(D->Active());
    EXPECT_EQ(D->CancelButton()->Text(), QStringLiteral("Stop")); // configuration changes apply at once

    D->CancelButton()->Click();
    // The flag starts as false, so true proves both that the handler ran and that the dialog was
    // still active then.
    EXPECT_TRUE(ActiveInHandler);
    EXPECT_FALSE(D->Active());
    EXPECT_FALSE(WorkDone);
    // The work refers to locals of this test, so it must be released and waited for before the
    // test returns.
    Release = true;
    EXPECT_TRUE(PumpUntil([&] { return WorkDone.load(); }));
}

TEST_F(ProgressDialogTest, RunHidesWhenTheWorkEndsOnlyWhenAsked)
{
    TQuarvelProgressDialog* D = MakeDialog();
    std::atomic<bool> Ran { false };
    D->Run([&] { Ran = true; }, false);
    EXPECT_TRUE(PumpUntil([&] { return Ran.load(); }));
    // Gives a hide that was wrongly posted the chance to arrive before Active is checked.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(D->Active());
    D->Hide();

    D->Run([] {}, true);
    EXPECT_TRUE(PumpUntil([&] { return !D->Active(); }));
}

TEST_F(ProgressDialogTest, FailingWorkReachesTheApplicationAndStillHides)
{
    // Fault: an exception of the work was swallowed and the dialog hid as if the work had succeeded.
    QStringList Reported;
    fw::TObject* ReportedSender = nullptr;
    // The handler belongs to the whole application and the one set here captures locals, so the
    // saved one must be put back before the test ends.
    const fw::TExceptionEvent Saved = fw::Application->OnException();
    fw::Application->SetOnException(fw::TExceptionEvent(Form, [&](fw::TObject* Sender, const std::exception& E) {
        ReportedSender = Sender;
        Reported << QString::fromUtf8(E.what());
    }));

    TQuarvelProgressDialog* D = MakeDialog();
    D->Run([] { throw std::runtime_error("disk full"); }, true);
    EXPECT_TRUE(PumpUntil([&] { return !Reported.isEmpty(); }));
    EXPECT_EQ(Reported, QStringList { QStringLiteral("disk full") });
    EXPECT_EQ(ReportedSender, D);
    // Checked without more pumping, so the hide may not come later than the round of events that
    // delivered the report.
    EXPECT_FALSE(D->Active());

    fw::Application->SetOnException(Saved);
}

TEST_F(ProgressDialogTest, ThreadsAndPostsOutliveAFreedDialogHarmlessly)
{
    // Fault: the elapsed-time thread, its posted texts and Run's posted Hide reached the dialog after
    // it was freed; the report of a failure must still arrive.
    QStringList Reported;
    fw::TObject* ReportedSender = nullptr;
    const fw::TExceptionEvent Saved = fw::Application->OnException();
    fw::Application->SetOnException(fw::TExceptionEvent(Form, [&](fw::TObject* Sender, const std::exception& E) {
        ReportedSender = Sender;
        Reported << QString::fromUtf8(E.what());
    }));

    TQuarvelProgressDialog* D = MakeDialog();
    std::atomic<bool> Release { false };
    D->Run(
        [&] {
            while (!Release)
                std::this_thread::yield();
            throw std::runtime_error("late");
        },
        true);
    fw::TClock::Advance(2000); // the thread has a text to post
    D->Free(); // stops the thread and waits for it
    // Released only after Free, so the exception is certain to be thrown when the dialog no longer
    // exists.
    Release = true;
    EXPECT_TRUE(PumpUntil([&] { return !Reported.isEmpty(); }));
    // With the dialog gone the application stands in as sender; in the test above the living
    // dialog was the sender.
    EXPECT_EQ(ReportedSender, static_cast<fw::TObject*>(fw::Application));

    fw::Application->SetOnException(Saved);
}

TEST_F(ProgressDialogTest, ChangingTheHostWhileShownHidesFirstAndBuildsOnTheNewHost)
{
    // Fault: moving an active dialog freed its parts but left it active, so Show and Hide did nothing.
    TQuarvelProgressDialog* D = MakeDialog();
    D->Show();
    auto* Other = new fw::TForm(nullptr);
    Other->SetClientWidth(400);
    Other->SetClientHeight(300);
    D->SetParentForm(Other);
    EXPECT_FALSE(D->Active());
    // The parts on the old host are dropped at once, and the new host gets its own at the next
    // Show.
    EXPECT_EQ(D->Overlay(), nullptr);

    D->Show();
    ASSERT_TRUE(D->Active());
    EXPECT_EQ(D->Overlay()->Parent(), Other);

    // Fault: the dialog did not hear of its host's end; it forgets the host and its parts.
    Other->Free();
    // Nobody called Hide here: freeing the host alone must end the showing.
    EXPECT_FALSE(D->Active());
    EXPECT_EQ(D->Overlay(), nullptr);
    D->Show();
    ASSERT_TRUE(D->Active());
    // With the set host forgotten, the dialog falls back to the form that owns it.
    EXPECT_EQ(D->Overlay()->Parent(), Form.data());
}

TEST_F(ProgressDialogTest, DarkControllerOverlayReplacesDimOpacity)
{
    auto* Controller = new TQuarvelStyleController(Form);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsDark);
    TQuarvelProgressDialog* D = MakeDialog();
    D->SetStyleController(Controller);
    D->SetDimOpacity(0.2f);
    D->Show();
    EXPECT_EQ(D->DimLayer()->Fill()->Color(), 0xFF000000u);
    // 0xB3 is 179, and 179 / 255 is about 0.70, not the 0.2 set above. The fill stays fully
    // opaque, so the transparency is not applied twice.
    EXPECT_FLOAT_EQ(D->DimLayer()->Opacity(), float(0xB3) / 255);
    EXPECT_EQ(D->Card()->Fill()->Color(), 0xFF2B3035u);
    EXPECT_EQ(D->MessageLabel()->TextSettings()->FontColor(), 0xFFF1F3F5u);
    D->Hide();

    Controller->Free(); // forgotten by free notification: own colours again
    EXPECT_EQ(D->StyleController(), nullptr);
    D->Show();
    // DimOpacity kept its 0.2 while the controller overrode it.
    EXPECT_FLOAT_EQ(D->DimLayer()->Opacity(), 0.2f);
    EXPECT_EQ(D->Card()->Fill()->Color(), 0xFFFFFFFFu);
}

TEST(ProgressDialogStreamTest, OnlyChangedSettingsAreStoredAndReadBack)
{
    // Reading creates the component from the class name in the text, so the classes must be
    // registered first.
    RegisterQuarvelClasses();
    std::unique_ptr<TQuarvelProgressDialog> D(new TQuarvelProgressDialog(nullptr));
    D->SetName(QStringLiteral("Progress1"));
    D->SetProgressType(PT::ptMarchingDots);
    D->SetCanCancel(true);
    D->SetMessage(QStringLiteral("Loading data..."));
    D->Buttons()->Cancel()->SetText(QStringLiteral("Stop"));
    const QString Text = fw::WriteComponentText(D.get());
    // "Progress =" carries the equals sign because a bare "Progress" would also match
    // ProgressType, which is stored here.
    for (const char* Default : { "Progress =", "MaxValue", "AnimationDuration", "DimOpacity", "DialogWidth",
             "DialogHeight", "DialogCornerRadius", "MessageColor", "ProgressColor", "ShowTimer" })
        EXPECT_FALSE(Text.contains(QLatin1String(Default))) << Default << "\n" << Text.toStdString();

    std::unique_ptr<fw::TComponent> Root(fw::ReadComponentText(Text));
    // Root keeps the ownership; Read is only a typed view of the same object.
    auto* Read = dynamic_cast<TQuarvelProgressDialog*>(Root.get());
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ProgressType(), PT::ptMarchingDots);
    EXPECT_TRUE(Read->CanCancel());
    EXPECT_EQ(Read->Message(), QStringLiteral("Loading data..."));
    EXPECT_EQ(Read->Buttons()->Cancel()->Text(), QStringLiteral("Stop"));
    EXPECT_EQ(Read->Overlay(), nullptr); // no form owner: built at the first Show
}
