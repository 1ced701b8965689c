/*
 * Checks how work passes between worker threads and the main thread, and how threads, tasks and
 * the lock behave around it. A worker hands over a closure, which then waits in a queue until the
 * main thread pumps events, calls ProcessQueuedEvents or waits on a thread or task. The queue
 * tests share a fixture that makes the clock manual and empties that queue first. Results cross
 * back through atomics, or through plain variables read only after a join or a wait, so moving
 * such a read earlier would create a data race.
 */
#include "framework/Threads.h"
#include "framework/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace fw;

namespace {

// Runs the event loop until Done holds or a generous bound passes; only worker threads are waited for.
template <class F> bool PumpUntil(F Done, int TimeoutMs = 5000)
{
    // Measures real time, as the manual clock stands still until a test advances it.
    QElapsedTimer Watch;
    Watch.start();
    // The condition is tested before the time limit, so one that already holds succeeds without
    // pumping. Queued calls need the main thread to process events, so merely sleeping here would
    // never let them run.
    while (!Done()) {
        if (Watch.elapsed() > TimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Drains whatever earlier tests left in the queue, so each test sees only its own calls.
class ThreadsQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With manual time the delay test can stop exactly one step short of the due moment.
        TClock::SetManual(true);
        TThread::ProcessQueuedEvents();
    }
};

// Spins until told to stop, and leaves behind what the test inspects. Stopping is cooperative:
// Execute has to poll Terminated itself, or a wait for the thread would never end.
class TCountingThread : public TThread {
    Q_OBJECT
public:
    // Passing true holds the thread back until Start, which leaves time to set OnTerminate first.
    TCountingThread()
        : TThread(true)
    {
    }
    // Atomic because the main thread polls it while Execute is still counting.
    std::atomic<int> Loops { 0 };
    // A plain pointer is enough, as the test reads it only after WaitFor has returned.
    TThread* SeenCurrent = nullptr;

protected:
    void Execute() override
    {
        SeenCurrent = CurrentThread();
        while (!Terminated()) {
            ++Loops;
            std::this_thread::yield();
        }
        // This is the value WaitFor hands back, reached only once the loop has seen the
        // termination request.
        SetReturnValue(7);
    }
};

} // namespace

TEST_F(ThreadsQueue, QueueFromWorkerRunsOnMainAfterPumping)
{
    std::vector<bool> RanOnMain;
    std::thread Worker([&] { TThread::Queue(nullptr, [&] { RanOnMain.push_back(TThread::IsMainThread()); }); });
    Worker.join(); // join does not pump: the call must still be waiting
    EXPECT_TRUE(RanOnMain.empty());
    ASSERT_TRUE(PumpUntil([&] { return !RanOnMain.empty(); }));
    // Exactly one entry, so the call ran once, and it is true, so it ran on the main thread.
    EXPECT_EQ(RanOnMain, std::vector<bool> { true });

    // On the main thread Queue runs at once.
    bool Now = false;
    TThread::Queue(nullptr, [&] { Now = true; });
    EXPECT_TRUE(Now);
}

TEST_F(ThreadsQueue, ForceQueueDefersEvenOnTheMainThread)
{
    std::vector<int> Order;
    TThread::ForceQueue(nullptr, [&] {
        Order.push_back(1);
        // Queued from a queued call: waits for the next round rather than running in this one.
        TThread::ForceQueue(nullptr, [&] { Order.push_back(2); });
    });
    EXPECT_TRUE(Order.empty());
    // The result is the number of calls run. The inner call was added during this round and is not
    // counted; the processEvents below delivers it.
    EXPECT_EQ(TThread::ProcessQueuedEvents(), 1);
    EXPECT_EQ(Order, std::vector<int> { 1 });
    QCoreApplication::processEvents();
    EXPECT_EQ(Order, (std::vector<int> { 1, 2 }));
}

TEST_F(ThreadsQueue, ForceQueueDelayFollowsTheClock)
{
    bool Ran = false;
    TThread::ForceQueue(
        nullptr, [&] { Ran = true; }, 100);
    QCoreApplication::processEvents();
    // One short of the delay of 100, so the call must still wait; the further step of 1 makes it
    // due.
    TClock::Advance(99);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Ran);
    TClock::Advance(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Ran);
}

TEST_F(ThreadsQueue, RemoveQueuedEventsDropsOnlyThatTargetsCalls)
{
    TComponent A(nullptr), B(nullptr);
    std::vector<char> Ran;
    TThread::ForceQueue(&A, [&] {
        Ran.push_back('a');
        TThread::RemoveQueuedEvents(&B); // a running call may drop later ones
    });
    TThread::ForceQueue(&B, [&] { Ran.push_back('b'); });
    // The capital letter marks the second call for the same target. It must survive, since the
    // running call drops only those for B.
    TThread::ForceQueue(&A, [&] { Ran.push_back('A'); });
    TThread::ForceQueue(nullptr, [&] { Ran.push_back('0'); });
    TThread::ProcessQueuedEvents();
    EXPECT_EQ(Ran, (std::vector<char> { 'a', 'A', '0' }));

    Ran.clear();
    TThread::ForceQueue(&A, [&] { Ran.push_back('a'); });
    TThread::ForceQueue(&B, [&] { Ran.push_back('b'); });
    // Here the removal comes before any call has run, so only the one for B is left.
    TThread::RemoveQueuedEvents(&A);
    TThread::ProcessQueuedEvents();
    EXPECT_EQ(Ran, std::vector<char> { 'b' });
}

TEST_F(ThreadsQueue, LivenessTokenStopsClosuresOfFreedObjects)
{
    bool Touched = false;
    {
        TLivenessToken Alive;
        // The reference is captured by value so that it outlives the token. The token is gone at
        // the closing brace, before the queue is processed, and the closure must then find it
        // dead.
        TThread::ForceQueue(nullptr, [&, Ref = Alive.Ref()] {
            if (Ref.IsAlive())
                Touched = true;
        });
    }
    TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Touched);
    EXPECT_FALSE(TLivenessRef().IsAlive());
}

TEST_F(ThreadsQueue, SynchronizeBlocksTheWorkerUntilTheMainThreadRanIt)
{
    int Value = 0;
    std::atomic<int> WorkerSaw { -1 };
    std::atomic<bool> Done { false };
    std::thread Worker([&] {
        // Value needs no lock, because the worker stays blocked while the main thread writes it. A
        // result of -2 would mean the wrong thread ran the call, and -1 that the worker never got
        // past it.
        TThread::Synchronize(nullptr, [&] { Value = TThread::IsMainThread() ? 42 : -2; });
        WorkerSaw = Value;
        Done = true;
    });
    // A nested event loop must serve it too, as a modal dialog would.
    QEventLoop Nested;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, &Nested, [&] {
        if (Done)
            Nested.quit();
    });
    Poll.start(1);
    // Ends the nested loop after five seconds at the latest, even if Done is never set.
    QTimer::singleShot(5000, &Nested, &QEventLoop::quit);
    Nested.exec();
    Worker.join();
    EXPECT_EQ(WorkerSaw, 42);
}

TEST_F(ThreadsQueue, SynchronizeRaisesTheCallsExceptionInTheWorker)
{
    QString Message;
    TThread* Thread = TThread::CreateAnonymousThread([&] {
        try {
            TThread::Synchronize(nullptr, [] { throw EInvalidOperation(QStringLiteral("boom")); });
        } catch (const EInvalidOperation& E) {
            Message = E.Message();
        }
    });
    // A thread that frees itself refuses WaitFor with EThread, and this one is also freed by hand
    // below.
    Thread->SetFreeOnTerminate(false);
    Thread->Start();
    Thread->WaitFor(); // pumps the queue on the main thread, so the call runs
    Thread->Free();
    EXPECT_EQ(Message, QStringLiteral("boom"));
}

TEST_F(ThreadsQueue, SubclassRunsUntilTerminatedAndReportsOnTheMainThread)
{
    auto* Thread = new TCountingThread;
    bool TerminateOnMain = false;
    Thread->SetOnTerminate([&](TObject*) { TerminateOnMain = TThread::IsMainThread(); });
    Thread->Start();
    EXPECT_THROW(Thread->Start(), EThread);
    // Waits until the loop is really turning, so that Terminate stops a running Execute and
    // SeenCurrent has been set.
    ASSERT_TRUE(PumpUntil([&] { return Thread->Loops > 0; }));
    Thread->Terminate();
    EXPECT_EQ(Thread->WaitFor(), 7);
    EXPECT_TRUE(Thread->Finished());
    // No pumping happens between WaitFor and this check, so the OnTerminate handler must have run
    // by the time WaitFor returned.
    EXPECT_TRUE(TerminateOnMain);
    EXPECT_EQ(Thread->SeenCurrent, Thread);
    EXPECT_NE(Thread->ThreadID(), TThread::MainThreadID());
    Thread->Free();

    // Freeing a running thread terminates it and waits first.
    auto* Running = new TCountingThread;
    Running->Start();
    // Execute has no other way out, so a Free that only waited, without asking the thread to
    // terminate, would hang here.
    Running->Free();
}

TEST_F(ThreadsQueue, AnonymousThreadFreesItselfOnTheMainThread)
{
    std::atomic<bool> Ran { false };
    // QPointer turns null when the object is destroyed, which lets the test see the thread free
    // itself without touching freed memory.
    QPointer<TThread> Thread = TThread::CreateAnonymousThread([&] { Ran = true; });
    EXPECT_TRUE(Thread->FreeOnTerminate());
    EXPECT_THROW(Thread->WaitFor(), EThread);
    Thread->Start();
    ASSERT_TRUE(PumpUntil([&] { return Thread.isNull(); }));
    EXPECT_TRUE(Ran);
}

TEST(ThreadsIdentity, MainThreadAndCurrentThread)
{
    EXPECT_TRUE(TThread::IsMainThread());
    // The main thread was not started through TThread, yet it has an object of its own, and
    // repeated calls return the same one.
    EXPECT_EQ(TThread::CurrentThread()->ThreadID(), TThread::MainThreadID());
    EXPECT_EQ(TThread::CurrentThread(), TThread::CurrentThread());
    bool WorkerIsMain = true;
    std::thread Worker([&] { WorkerIsMain = TThread::IsMainThread(); });
    Worker.join();
    EXPECT_FALSE(WorkerIsMain);
}

TEST(ThreadsTask, CompletesOrRecordsTheException)
{
    std::atomic<int> Value { 0 };
    ITask Ok = TTask::Run([&] { Value = 5; });
    ITask Bad = TTask::Run([] { throw std::runtime_error("task failed"); });
    ASSERT_TRUE(Ok->Wait(5000));
    // Wait reports that the task has ended, not that it succeeded. The exception stays in the task
    // as status and message and is not thrown at the waiter.
    ASSERT_TRUE(Bad->Wait(5000));
    EXPECT_EQ(Value, 5);
    EXPECT_EQ(Ok->Status(), TTaskStatus::Completed);
    EXPECT_EQ(Bad->Status(), TTaskStatus::Exception);
    EXPECT_EQ(Bad->ExceptionMessage(), QStringLiteral("task failed"));
}

TEST(ThreadsTask, CancelAndTimeout)
{
    bool Ran = false;
    ITask Pending = TTask::Create([&] { Ran = true; });
    EXPECT_EQ(Pending->Status(), TTaskStatus::Created);
    EXPECT_FALSE(Pending->Wait(0));
    Pending->Cancel();
    // Starting after Cancel must not run the body. The cancelled task counts as ended, so even a
    // wait of 0 now succeeds, where before it failed.
    Pending->Start();
    EXPECT_TRUE(Pending->Wait(0));
    EXPECT_EQ(Pending->Status(), TTaskStatus::Canceled);
    EXPECT_FALSE(Ran);

    // A running task asked to cancel stops at its next CheckCanceled.
    std::atomic<bool> Started { false };
    ITask Loop = TTask::Run([&] {
        Started = true;
        for (;;) {
            TTask::CurrentTask()->CheckCanceled();
            std::this_thread::yield();
        }
    });
    // Without this wait, Cancel could reach the task before its body began, which is the case
    // already tested above.
    ASSERT_TRUE(PumpUntil([&] { return Started.load(); }));
    Loop->Cancel();
    ASSERT_TRUE(Loop->Wait(5000));
    EXPECT_EQ(Loop->Status(), TTaskStatus::Canceled);
}

TEST(ThreadsTask, WaitOnTheMainThreadServesSynchronize)
{
    int Value = 0;
    // The task needs the main thread while the main thread sits in Wait. If Wait did not serve the
    // queue, both would stand still until the five seconds ran out.
    ITask Task = TTask::Run([&] { TThread::Synchronize(nullptr, [&] { Value = 9; }); });
    ASSERT_TRUE(Task->Wait(5000));
    EXPECT_EQ(Value, 9);
}

TEST(ThreadsLock, CriticalSectionIsRecursiveAndExclusive)
{
    TCriticalSection Section;
    TCriticalSectionGuard Outer(Section);
    {
        TCriticalSectionGuard Inner(Section); // the holder may enter again
    }
    bool OtherGotIt = true;
    std::thread Other([&] {
        // Tried from another thread, as the holder itself would be let in again. It also comes
        // after the inner guard has left, which must not release the outer hold.
        OtherGotIt = Section.TryEnter();
        if (OtherGotIt)
            Section.Leave();
    });
    Other.join();
    EXPECT_FALSE(OtherGotIt);
}

// Tasks once ran on Qt's global pool, which Qt's painting also waits on from the main thread: with
// every pool thread held by a task waiting for the main thread, a paint hung.
TEST(ThreadsTask, RunsWhileQtsGlobalPoolIsBusy)
{
    QThreadPool* Global = QThreadPool::globalInstance();
    QSemaphore Release;
    const int32_t Busy = Global->maxThreadCount();
    // One blocked job per thread fills the global pool, so a task sent there could not start
    // before the semaphore is released.
    for (int32_t I = 0; I < Busy; ++I)
        Global->start([&Release] { Release.acquire(); });
    std::atomic<bool> Ran { false };
    fw::ITask Task = fw::TTask::Run([&Ran] { Ran = true; });
    const bool Finished = Task->Wait(5000);
    // Released before anything is asserted, one permit per job. Waiting for the pool then keeps
    // the semaphore alive until the last job has let go of it.
    Release.release(Busy);
    Global->waitForDone();
    EXPECT_TRUE(Finished);
    EXPECT_TRUE(Ran);
}

#include "ThreadsTest.moc"
