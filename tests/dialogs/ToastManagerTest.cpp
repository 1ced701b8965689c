// The toast manager: the stack and its offsets, MaxVisible with the queue or replacing the oldest,
// restacking when a toast goes, clearing, the free timer, the host, and toasts shown twice or
// freed from outside.

#include "dialogs/Quarvel.Toast.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// The value has to stay between 300 and 350: past 300 the fade has ended, and short of 300 + 50
// the free timer has not yet run, so a test can still look at the finished toast.
constexpr double KFadeMs = 320; // a fade takes 300 ms
constexpr double KFreeMs = 60; // the free timer waits 50 ms

struct TToastManagerChangeCounter {
    int32_t Count = 0;
    void Changed(fw::TObject*) { ++Count; }
};

// Each test gets a fresh form and manager, and time moves by TClock::Advance, so fades and the
// free timer run exactly when a test asks. Toasts are owned by the manager but parented to the
// form.
class ToastManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
        Manager->SetContainer(Form);
        Manager->SetOnChange(fw::TNotifyEvent(&Changes, &TToastManagerChangeCounter::Changed));
    }
    void TearDown() override
    {
        // Queued calls run while the manager and the form still exist, so none is left over for
        // the next test.
        fw::TThread::ProcessQueuedEvents();
        // The guarded pointer is null when a test has freed the manager itself, which keeps this
        // from being a second free.
        if (Manager)
            Manager->Free();
        if (Form)
            Form->Free();
    }

    // Index 0 is the oldest toast, with the text "Toast 1". Past the limit some are already queued
    // or fading when this returns. The guarded pointers turn null on freeing, and that is how the
    // tests see that a toast is gone.
    QList<QPointer<TQuarvelToast>> ShowMany(int32_t Count)
    {
        QList<QPointer<TQuarvelToast>> Toasts;
        for (int32_t I = 0; I < Count; ++I)
            Toasts << Manager->Show(QStringLiteral("Toast %1").arg(I + 1));
        return Toasts;
    }

    static void FinishFade() { fw::TClock::Advance(KFadeMs); }

    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    QPointer<TQuarvelToastManager> Manager = new TQuarvelToastManager(nullptr);
    TToastManagerChangeCounter Changes;
};

} // namespace

TEST_F(ToastManagerTest, ShowMakesAToastFromTheDefaults)
{
    // None of these values is passed to Show, so what the toast holds below must have come from
    // the manager.
    Manager->SetCompactMode(true);
    Manager->SetDelay(4000);
    Manager->SetMaxWidth(300);
    Manager->SetToastPosition(TToastPosition::tpTopRight);
    TQuarvelToast* Toast = Manager->Show(QStringLiteral("Hi"), TToastStyle::tsInfo, TToastIconType::itInfo);
    EXPECT_EQ(Toast->Owner(), Manager.data());
    EXPECT_EQ(Toast->Parent(), Form.data());
    EXPECT_EQ(Toast->Manager(), Manager.data());
    EXPECT_TRUE(Toast->Visible());
    EXPECT_TRUE(Toast->CompactMode());
    EXPECT_FALSE(Toast->ShowHeader()); // no title
    EXPECT_EQ(Toast->Delay(), 4000);
    EXPECT_FLOAT_EQ(Toast->Width(), 300);
    EXPECT_EQ(Toast->ToastPosition(), TToastPosition::tpTopRight);
    EXPECT_EQ(Toast->IconText(), QStringLiteral("i"));
    EXPECT_EQ(Manager->VisibleCount(), 1);
    EXPECT_EQ(Changes.Count, 1);
    // Compact mode is still on here, so ShowHeader follows the title alone.
    EXPECT_TRUE(
        Manager->Show(QStringLiteral("Hi"), TToastStyle::tsInfo, TToastIconType::itNone, QStringLiteral("Title"))
            ->ShowHeader());
}

TEST_F(ToastManagerTest, StackOffsetsAddHeightsAndSpacing)
{
    // A negative spacing is stored as 0, so toasts cannot be made to overlap.
    Manager->SetSpacing(-5);
    EXPECT_FLOAT_EQ(Manager->Spacing(), 0);
    Manager->SetSpacing(8);
    const auto Toasts = ShowMany(3);
    // Newest first: the last shown sits at the edge.
    ASSERT_EQ(Manager->VisibleToasts().first(), Toasts[2].data());
    EXPECT_FLOAT_EQ(Toasts[2]->StackOffset(), 0);
    EXPECT_FLOAT_EQ(Toasts[1]->StackOffset(), Toasts[2]->Height() + 8);
    // Two toasts lie nearer the edge, so two heights and two gaps of 8 add up. With heights of 60
    // the three offsets would be 0, 68 and 136.
    EXPECT_FLOAT_EQ(Toasts[0]->StackOffset(), Toasts[2]->Height() + Toasts[1]->Height() + 16);
    fw::TClock::Advance(300);
    EXPECT_FLOAT_EQ(Toasts[0]->Position()->Y(), 10 + Toasts[0]->StackOffset());

    // At the bottom the stack grows upwards.
    Manager->SetToastPosition(TToastPosition::tpBottomCenter);
    // Y is the toast's top, so its own height comes off the form's 600 together with the edge
    // margin of 10.
    EXPECT_FLOAT_EQ(Toasts[2]->Position()->Y(), 600 - 10 - Toasts[2]->Height());
    EXPECT_LT(Toasts[0]->Position()->Y(), Toasts[1]->Position()->Y());
}

TEST_F(ToastManagerTest, QueuesBeyondMaxVisibleAndShowsTheOldestQueuedWhenRoomFrees)
{
    // The limit is 3 without being set, so the last two toasts wait in the queue. They still raise
    // OnChange, which makes five changes.
    const auto Toasts = ShowMany(5);
    EXPECT_EQ(Manager->VisibleCount(), 3);
    EXPECT_EQ(Manager->QueuedCount(), 2);
    EXPECT_FALSE(Toasts[3]->Visible());
    EXPECT_EQ(Changes.Count, 5);

    Toasts[2]->Hide(); // the toast at the edge goes
    EXPECT_EQ(Manager->VisibleCount(), 3); // it keeps its place until its fade-out ends
    FinishFade();
    // The count is 3 again because Toasts[3], first in the queue, took the free place. It joins at
    // the edge, as a new toast would, and pushes Toasts[1] up by its height and the gap.
    EXPECT_EQ(Manager->VisibleCount(), 3);
    EXPECT_EQ(Manager->QueuedCount(), 1);
    EXPECT_TRUE(Toasts[3]->Visible());
    EXPECT_EQ(Manager->VisibleToasts().first(), Toasts[3].data());
    EXPECT_FLOAT_EQ(Toasts[1]->StackOffset(), Toasts[3]->Height() + 8);
    fw::TClock::Advance(KFreeMs);
    EXPECT_FALSE(Toasts[2]); // freed by the free timer
}

TEST_F(ToastManagerTest, NoLimitShowsEveryToast)
{
    // A negative limit is stored as 0, and 0 means no limit.
    Manager->SetMaxVisible(-2);
    EXPECT_EQ(Manager->MaxVisible(), 0);
    ShowMany(6);
    EXPECT_EQ(Manager->VisibleCount(), 6);
    EXPECT_EQ(Manager->QueuedCount(), 0);
}

TEST_F(ToastManagerTest, RaisingMaxVisibleShowsQueuedToasts)
{
    ShowMany(5);
    // The five calls of Show have counted already, so the counter starts again to measure the
    // raise alone.
    Changes.Count = 0;
    Manager->SetMaxVisible(4);
    EXPECT_EQ(Manager->VisibleCount(), 4);
    EXPECT_EQ(Manager->QueuedCount(), 1);
    EXPECT_EQ(Changes.Count, 1);
    Manager->SetMaxVisible(1); // lowering hides nothing
    EXPECT_EQ(Manager->VisibleCount(), 4);
}

TEST_F(ToastManagerTest, ReplaceOldestFadesTheFarthestToast)
{
    Manager->SetOverflowMode(TToastOverflow::toReplaceOldest);
    // The fourth toast exceeds the limit of 3, so Toasts[0], farthest from the edge, leaves the
    // list at once while it is still fading on screen.
    const auto Toasts = ShowMany(4);
    EXPECT_EQ(Manager->VisibleCount(), 3);
    EXPECT_EQ(Manager->QueuedCount(), 0);
    EXPECT_FALSE(Manager->VisibleToasts().contains(Toasts[0].data()));
    EXPECT_EQ(Manager->VisibleToasts().first(), Toasts[3].data());
    EXPECT_FLOAT_EQ(Toasts[3]->StackOffset(), 0);
    EXPECT_TRUE(Toasts[0]->Visible()); // fading out
    FinishFade();
    // The toast is hidden but must still exist for this call: about 20 ms of the free timer's 50
    // have passed.
    EXPECT_FALSE(Toasts[0]->Visible());
    fw::TClock::Advance(KFreeMs);
    EXPECT_FALSE(Toasts[0]);
    EXPECT_EQ(Manager->VisibleCount(), 3);
}

TEST_F(ToastManagerTest, ClearQueueAndClearAll)
{
    Manager->ClearQueue();
    EXPECT_EQ(Changes.Count, 0); // nothing queued: no change
    Manager->ClearAll();
    EXPECT_EQ(Changes.Count, 1); // always reports

    const auto Toasts = ShowMany(5);
    Changes.Count = 0;
    Manager->ClearQueue();
    EXPECT_EQ(Manager->QueuedCount(), 0);
    EXPECT_EQ(Changes.Count, 1);
    // Queued toasts were not on screen, so they need no fade-out and the free timer's wait is
    // enough.
    fw::TClock::Advance(KFreeMs);
    EXPECT_FALSE(Toasts[3]);
    EXPECT_FALSE(Toasts[4]);

    Manager->ClearAll();
    // ClearAll empties the list at once, unlike Hide, where a toast keeps its place until its
    // fade-out ends.
    EXPECT_EQ(Manager->VisibleCount(), 0);
    EXPECT_TRUE(Toasts[0]->Visible()); // fading out
    FinishFade();
    fw::TClock::Advance(KFreeMs);
    for (const auto& Toast : Toasts)
        EXPECT_FALSE(Toast);
    // The manager owns its toasts, so a count of 0 shows that none was left behind unlisted.
    EXPECT_EQ(Manager->ComponentCount(), 0);
}

TEST_F(ToastManagerTest, ControllerCompactModeWinsOverTheManagers)
{
    auto* Controller = new TQuarvelStyleController(Form);
    Controller->ToastStyles()->SetCompactMode(TQuarvelStyleBoolean::sbTrue);
    Manager->SetCompactMode(false);
    Manager->SetStyleController(Controller);
    EXPECT_TRUE(
        Manager->Show(QStringLiteral("x"), TToastStyle::tsDefault, TToastIconType::itNone, QStringLiteral("Title"))
            ->CompactMode());
    Controller->Free();
    EXPECT_EQ(Manager->StyleController(), nullptr);
}

TEST_F(ToastManagerTest, WithoutAHostItRaisesAndKeepsTheToastUnlisted)
{
    // Plain is no form, so it cannot serve as host. It owns the manager, which is therefore freed
    // at the end of the test.
    fw::TComponent Plain(nullptr);
    auto* Orphan = new TQuarvelToastManager(&Plain);
    fw::TCommonCustomForm* MainForm = fw::Application->MainForm();
    // The main form would serve as host when no container is set. It belongs to the whole
    // application, so it must be put back for the other tests.
    fw::Application->SetMainForm(nullptr);
    auto* Toast = new TQuarvelToast(nullptr);
    try {
        Orphan->ShowToast(Toast);
        // ADD_FAILURE lets the test go on, where FAIL would return and leave the application
        // without its main form.
        ADD_FAILURE() << "no error";
    } catch (const fw::EComponentError& E) {
        EXPECT_STREQ(E.what(), "TQuarvelToastManager: there is no form to show the toast on. Set Container.");
    }
    fw::Application->SetMainForm(MainForm);
    // The manager takes ownership before it raises, so a toast that could not be shown is still
    // freed with the manager.
    EXPECT_EQ(Toast->Owner(), Orphan);
    EXPECT_FALSE(Orphan->IsListed(Toast));
    EXPECT_FALSE(Toast->Visible());
    Orphan->ShowToast(nullptr); // ignored
}

// Fault: a toast shown twice was listed twice.
TEST_F(ToastManagerTest, AToastShownAgainIsListedOnce)
{
    QPointer<TQuarvelToast> Toast = Manager->Show(QStringLiteral("once"));
    Manager->ShowToast(Toast);
    EXPECT_EQ(Manager->VisibleCount(), 1);
    EXPECT_EQ(Manager->VisibleToasts().count(Toast.data()), 1);

    // A finished toast waiting for the free timer comes back instead of being freed while shown.
    Toast->Hide();
    FinishFade();
    Manager->ShowToast(Toast);
    // This runs past the time at which the timer would have freed the toast, so a toast still
    // marked for freeing would be gone here.
    fw::TClock::Advance(KFreeMs);
    ASSERT_TRUE(Toast);
    EXPECT_TRUE(Toast->Visible());
    EXPECT_EQ(Manager->VisibleCount(), 1);
}

// Fault: a freed toast could stay listed.
TEST_F(ToastManagerTest, AToastFreedFromOutsideLeavesEveryList)
{
    // Toasts 0 to 2 are visible, 3 and 4 queued. Freeing 0 brings up 3, and freeing 4 empties the
    // queue, which leaves 1, 2 and 3 visible.
    const auto Toasts = ShowMany(5);
    Toasts[0]->Free(); // visible
    Toasts[4]->Free(); // queued
    EXPECT_EQ(Manager->VisibleCount(), 3); // the first queued one took the place
    EXPECT_EQ(Manager->QueuedCount(), 0);
    for (const TQuarvelToast* Toast : Manager->VisibleToasts())
        EXPECT_TRUE(Toast->Visible());
    // A finished toast freed before the free timer runs is not freed twice.
    Toasts[1]->Hide();
    FinishFade();
    // The toast has left the visible list but still waits for the free timer, so its going must
    // also take it off that waiting list.
    Toasts[1]->Free();
    fw::TClock::Advance(KFreeMs);
    EXPECT_EQ(Manager->VisibleCount(), 2);

    // A toast handed to another owner is no longer the manager's to list or free.
    QPointer<TQuarvelToast> Moved = Toasts[2].data();
    // InsertComponent makes the form the owner. The manager drops the toast at once, and hiding it
    // later starts no free, so the form frees it in TearDown.
    Form->InsertComponent(Moved);
    EXPECT_FALSE(Manager->IsListed(Moved));
    EXPECT_EQ(Moved->Manager(), nullptr);
    Moved->Hide();
    FinishFade();
    fw::TClock::Advance(KFreeMs);
    EXPECT_TRUE(Moved);
}

// Fault: finished toasts were freed inside their own fade-out handler.
TEST_F(ToastManagerTest, FinishedToastsAreFreedByTheTimerAfterTheirHandlers)
{
    QPointer<TQuarvelToast> Toast = Manager->Show(QStringLiteral("bye"));
    bool AliveInOnClose = false;
    // The comparison with the guarded pointer fails if the toast is already freed, because the
    // pointer would then be null.
    Toast->SetOnClose(fw::TNotifyEvent([&](fw::TObject* Sender) { AliveInOnClose = Sender == Toast.data(); }));
    Toast->Hide();
    FinishFade();
    EXPECT_TRUE(AliveInOnClose);
    ASSERT_TRUE(Toast);
    EXPECT_EQ(Manager->VisibleCount(), 0);
    // The timer runs while a finished toast waits and is switched off again once it has freed it.
    EXPECT_TRUE(Manager->FreeTimer()->Enabled());
    fw::TClock::Advance(KFreeMs);
    EXPECT_FALSE(Toast);
    EXPECT_FALSE(Manager->FreeTimer()->Enabled());
}

TEST_F(ToastManagerTest, FreeingTheManagerFreesItsToasts)
{
    // Three toasts are visible and one is queued, so both lists are covered. Freeing them must
    // also take them out of the form, which is their parent but not their owner.
    const auto Toasts = ShowMany(4);
    Manager->Free();
    for (const auto& Toast : Toasts)
        EXPECT_FALSE(Toast);
    EXPECT_EQ(Form->ChildrenCount(), 0);
}
