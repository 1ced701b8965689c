#include "framework/Clock.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Every test runs on manual time and must leave the scheduler as it found it.
class ClockTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        TClock::SetManual(true);
        FPendingBefore = TClock::PendingCount();
        FStart = TClock::Now();
    }
    void TearDown() override
    {
        FOwner.DestroyComponents();
        EXPECT_EQ(TClock::PendingCount(), FPendingBefore) << "a test left callbacks behind";
    }

    double Elapsed() const { return TClock::Now() - FStart; }

    // A timer logging "<name>@<ms since start>" on each call.
    TTimer* MakeTimer(const std::string& Name, uint32_t Interval)
    {
        auto* Timer = new TTimer(&FOwner);
        Timer->SetInterval(Interval);
        Timer->SetOnTimer([this, Name](TObject*) { Log(Name); });
        return Timer;
    }
    void Log(const std::string& Name) { FLog.push_back(Name + "@" + std::to_string(std::lround(Elapsed()))); }

    TComponent FOwner { nullptr };
    std::vector<std::string> FLog;
    double FStart = 0;
    int32_t FPendingBefore = 0;
};

} // namespace

TEST_F(ClockTimer, FiresInDueOrderAcrossOneAdvance)
{
    MakeTimer("A", 300);
    MakeTimer("B", 100);
    MakeTimer("C", 250);
    TClock::Advance(600);
    // Equal due times keep the order in which they were armed: A's 300 was armed before B's.
    const std::vector<std::string> Expected
        = { "B@100", "B@200", "C@250", "A@300", "B@300", "B@400", "C@500", "B@500", "A@600", "B@600" };
    EXPECT_EQ(FLog, Expected);
    EXPECT_DOUBLE_EQ(Elapsed(), 600);
}

TEST_F(ClockTimer, DisableAndEnableRestartTheCountdown)
{
    TTimer* Timer = MakeTimer("T", 100);
    TClock::Advance(60);
    Timer->SetEnabled(false);
    Timer->SetEnabled(true);
    TClock::Advance(60);
    EXPECT_TRUE(FLog.empty());
    TClock::Advance(40);
    EXPECT_EQ(FLog, std::vector<std::string> { "T@160" });

    // Changing the interval restarts as well; setting the same value does not.
    Timer->SetInterval(100);
    TClock::Advance(50);
    Timer->SetInterval(80);
    TClock::Advance(80);
    EXPECT_EQ(FLog, (std::vector<std::string> { "T@160", "T@290" }));
}

TEST_F(ClockTimer, HandlerMayChangeIntervalOrSwapItself)
{
    TTimer* Timer = MakeTimer("unused", 100);
    Timer->SetOnTimer([&](TObject*) {
        Log("first");
        Timer->SetInterval(30);
        Timer->SetOnTimer([&](TObject*) { Log("second"); });
    });
    TClock::Advance(170);
    EXPECT_EQ(FLog, (std::vector<std::string> { "first@100", "second@130", "second@160" }));
}

TEST_F(ClockTimer, HandlerMayFreeOrDisableItsTimer)
{
    TTimer* Freed = MakeTimer("unused", 100);
    QPointer<TTimer> Guard(Freed);
    Freed->SetOnTimer([&](TObject* Sender) {
        Log("freed");
        Sender->Free();
    });
    TTimer* Disabled = MakeTimer("unused", 150);
    Disabled->SetOnTimer([&](TObject*) {
        Log("disabled");
        Disabled->SetEnabled(false);
    });
    TClock::Advance(1000);
    EXPECT_EQ(FLog, (std::vector<std::string> { "freed@100", "disabled@150" }));
    EXPECT_TRUE(Guard.isNull());
    EXPECT_EQ(FOwner.ComponentCount(), 1);
}

TEST_F(ClockTimer, IdleTimersScheduleNothing)
{
    TTimer* NoHandler = new TTimer(&FOwner);
    MakeTimer("zero", 0);
    TTimer* Disabled = MakeTimer("disabled", 10);
    Disabled->SetEnabled(false);
    EXPECT_EQ(TClock::PendingCount(), FPendingBefore);
    TClock::Advance(5000);
    EXPECT_TRUE(FLog.empty());
    EXPECT_EQ(NoHandler->Interval(), 1000u);
    EXPECT_TRUE(NoHandler->Enabled());
}

TEST_F(ClockTimer, LoadingTimerStartsWhenLoaded)
{
    TTimer* Timer = MakeTimer("T", 100);
    Timer->Loading();
    Timer->SetInterval(50);
    TClock::Advance(500);
    EXPECT_TRUE(FLog.empty());
    Timer->Loaded();
    TClock::Advance(50);
    EXPECT_EQ(FLog, std::vector<std::string> { "T@550" });
}

TEST_F(ClockTimer, FramesRunSixtyTimesASecondInterleavedWithTimers)
{
    int32_t Frames = 0;
    const TClockEntryId Frame = TClock::ScheduleFrame([&] { ++Frames; });
    int32_t FramesAtTimer = -1;
    TTimer* Timer = MakeTimer("T", 25);
    Timer->SetOnTimer([&](TObject*) {
        FramesAtTimer = Frames;
        Timer->SetEnabled(false);
    });
    TClock::Advance(1000);
    EXPECT_EQ(Frames, 60);
    EXPECT_EQ(FramesAtTimer, 1); // the frame at 16.7 ms ran before the timer at 25 ms
    TClock::RemoveFrame(Frame);
    TClock::Advance(100);
    EXPECT_EQ(Frames, 60);
}

TEST_F(ClockTimer, FrameCallbackMayRemoveItselfAndOthers)
{
    std::vector<int> Calls;
    TClockEntryId First = 0, Second = 0;
    First = TClock::ScheduleFrame([&] {
        Calls.push_back(1);
        TClock::RemoveFrame(First);
        TClock::RemoveFrame(Second);
    });
    Second = TClock::ScheduleFrame([&] { Calls.push_back(2); });
    TClock::Advance(100);
    EXPECT_EQ(Calls, std::vector<int> { 1 });
}

// Fault: the frame pulse re-armed from its anchor, so after a 200 ms block twelve frames ran back
// to back.
TEST_F(ClockTimer, AStallIsFollowedByOneFrameAndTheNextAFrameLater)
{
    const TClockEntryId Frame = TClock::ScheduleFrame([&] { Log("F"); });
    TClock::ScheduleAfter(5, [] { TClock::Advance(200); }); // blocks the loop from 5 to 205 ms
    TClock::Advance(250);
    TClock::RemoveFrame(Frame);
    EXPECT_EQ(FLog, (std::vector<std::string> { "F@205", "F@222", "F@238" }));
}

// Fault: frames that took longer than a frame period re-armed the pulse in the past, so frames
// piled up back to back and a timer waited behind all of them.
TEST_F(ClockTimer, SlowFramesLeaveTimersATurnInBetween)
{
    std::vector<double> FrameStarts;
    const TClockEntryId Frame = TClock::ScheduleFrame([&] {
        FrameStarts.push_back(Elapsed());
        Log("F");
        TClock::Advance(30); // a frame that takes 30 ms
    });
    MakeTimer("T", 10);
    TClock::Advance(1000);
    TClock::RemoveFrame(Frame);
    ASSERT_GE(FrameStarts.size(), 10u);
    for (size_t I = 1; I < FrameStarts.size(); ++I)
        EXPECT_GE(FrameStarts[I] - FrameStarts[I - 1], 30 + TClock::FrameInterval - 1e-6) << "frame " << I;
    for (size_t I = 1; I < FLog.size(); ++I)
        EXPECT_FALSE(FLog[I - 1][0] == 'F' && FLog[I][0] == 'F') << "back to back at " << FLog[I];
}

// A callback advancing time stands for a blocking one, but an event loop it opens is not blocked.
TEST_F(ClockTimer, AdvanceFromAnEventLoopACallbackOpenedFiresAsUsual)
{
    MakeTimer("T", 30);
    TClock::ScheduleAfter(10, [&] {
        QEventLoop Loop;
        QTimer::singleShot(0, &Loop, [&] {
            TClock::Advance(50);
            Loop.quit();
        });
        Loop.exec();
        Log("back");
    });
    TClock::Advance(100);
    EXPECT_EQ(FLog, (std::vector<std::string> { "T@30", "T@60", "back@60", "T@90" }));
}

TEST_F(ClockTimer, CallbackSeesItsDueTime)
{
    std::vector<double> Seen;
    TClock::ScheduleAfter(40, [&] { Seen.push_back(Elapsed()); });
    const TClockEntryId Cancelled = TClock::ScheduleAfter(20, [&] { Seen.push_back(-1); });
    TClock::Cancel(Cancelled);
    TClock::Advance(100);
    EXPECT_EQ(Seen, std::vector<double> { 40 });
}

TEST(ClockStopwatch, FollowsManualTime)
{
    TClock::SetManual(true);
    TStopwatch Watch = TStopwatch::StartNew();
    TStopwatch Idle = TStopwatch::Create();
    TClock::Advance(250);
    EXPECT_EQ(Watch.ElapsedMilliseconds(), 250);
    EXPECT_EQ(Watch.ElapsedTicks(), 250 * TStopwatch::Frequency / 1000);
    EXPECT_DOUBLE_EQ(Watch.ElapsedSeconds(), 0.25);
    EXPECT_FALSE(Idle.IsRunning());
    EXPECT_EQ(Idle.ElapsedTicks(), 0);

    Watch.Stop();
    TClock::Advance(100);
    EXPECT_EQ(Watch.ElapsedMilliseconds(), 250);
    Watch.Start();
    TClock::Advance(50);
    EXPECT_EQ(Watch.ElapsedMilliseconds(), 300);

    TStopwatch Copy = Watch; // a value: the copy keeps its own reading
    Watch.Restart();
    TClock::Advance(10);
    EXPECT_EQ(Watch.ElapsedMilliseconds(), 10);
    EXPECT_EQ(Copy.ElapsedMilliseconds(), 310);
    Watch.Reset();
    EXPECT_FALSE(Watch.IsRunning());
    EXPECT_EQ(Watch.ElapsedMilliseconds(), 0);
}

TEST(ClockTicks, ThirtyTwoBitCountWrapsButDifferencesHold)
{
    TClock::SetManual(true);
    // Jump forward to just before the next multiple of 2^32 ms, so time never runs backwards.
    const double Wrap = 4294967296.0;
    TClock::SetManualTime((std::floor(TClock::Now() / Wrap) + 1) * Wrap - 10);
    const uint32_t Start = TThread::GetTickCount();
    const uint64_t Start64 = TThread::GetTickCount64();
    EXPECT_EQ(Start, 0xFFFFFFF6u);
    TClock::Advance(25);
    const uint32_t End = TThread::GetTickCount();
    EXPECT_EQ(End, 15u);
    EXPECT_EQ(TThread::GetTickDiff(Start, End), 25u);
    EXPECT_EQ(uint32_t(End - Start), 25u);
    EXPECT_EQ(TThread::GetTickCount64() - Start64, 25u);
}

TEST(ClockReal, SingleDriverFiresTimersFromTheEventLoop)
{
    TClock::SetManual(false);
    TComponent Owner(nullptr);
    TTimer Timer(&Owner);
    QEventLoop Loop;
    int32_t Fired = 0;
    Timer.SetInterval(5);
    Timer.SetOnTimer([&](TObject*) {
        if (++Fired == 2)
            Loop.quit();
    });
    QTimer::singleShot(5000, &Loop, &QEventLoop::quit); // a bound, not a pace
    Loop.exec();
    Timer.SetEnabled(false);
    TClock::SetManual(true);
    EXPECT_EQ(Fired, 2);
}

// Fault: frames slower than a frame period piled up and ran back to back within one dispatch, so
// the event loop (paint, input, queued calls) hardly got a turn.
TEST(ClockReal, SlowFramesLetTheEventLoopTurnInBetween)
{
    TClock::SetManual(false);
    QEventLoop Loop;
    int32_t Frames = 0, Posted = 0, Starved = 0;
    TClockEntryId Frame = 0;
    Frame = TClock::ScheduleFrame([&] {
        if (Posted < Frames)
            ++Starved; // the call the previous frame posted has not run yet
        ++Frames;
        QMetaObject::invokeMethod(
            &Loop, [&] { ++Posted; }, Qt::QueuedConnection);
        const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
        while (std::chrono::steady_clock::now() < Until) { }
        if (Frames == 8) {
            TClock::RemoveFrame(Frame);
            Loop.quit();
        }
    });
    QTimer::singleShot(5000, &Loop, &QEventLoop::quit); // a bound, not a pace
    Loop.exec();
    TClock::RemoveFrame(Frame);
    TClock::SetManual(true);
    EXPECT_EQ(Frames, 8);
    EXPECT_EQ(Starved, 0);
}
