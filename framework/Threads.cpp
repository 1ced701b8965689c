/*
 * Runs code on worker threads and pool tasks, and carries calls back to the main thread. Workers
 * put calls into one mutex-guarded queue; an event posted to the application, or a main thread
 * that is waiting, drains it through ProcessQueuedEvents. A main thread waiting for a thread or
 * task keeps running queued calls, because the other side may be blocked in Synchronize. Threads
 * and tasks publish their end under their own mutex, notify their own waiters and then wake the
 * main thread, which sleeps on the queue's condition variable instead.
 */
#include "framework/Threads.h"

#include "framework/Clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <deque>

namespace fw {

namespace {

// Static initialisation runs on the thread that runs main, before any other thread exists.
const TThreadID GMainThreadId = std::this_thread::get_id();

// Set by ThreadProc for threads started through TThread; it stays null on other threads.
thread_local TThread* GCurrentThread = nullptr;
// The wrapper CurrentThread() makes for a thread started elsewhere, destroyed when that thread
// ends.
thread_local std::unique_ptr<TThread> GExternalThread;
// Set while a task's procedure runs on this thread and cleared before the pool thread takes other
// work.
thread_local TTask* GCurrentTask = nullptr;

// One call waiting for the main thread. Seq gives its place in the order. Target is just a key
// that RemoveQueuedEvents compares, and NotBefore is a TClock time in milliseconds.
struct TQueuedCall {
    uint64_t Seq = 0;
    TObject* Target = nullptr;
    TThreadProcedure Proc;
    double NotBefore = 0;
    bool Delayed = false;
    // Synchronize calls and self-frees are never dropped: somebody depends on them running.
    bool Removable = true;
};

struct TQueueState {
    std::mutex Mutex;
    // Wakes a main thread that waits for a thread or task while calls arrive for it to run.
    std::condition_variable MainWake;
    std::deque<TQueuedCall> Calls;
    uint64_t NextSeq = 1;
    // True while a drain event is on its way, so a burst of calls posts one event instead of one
    // per call.
    std::atomic<bool> DrainPosted { false };
};

TQueueState& QueueState()
{
    static TQueueState Instance;
    return Instance;
}

bool IsDue(const TQueuedCall& Call, double Now)
{
    return !Call.Delayed || Call.NotBefore <= Now;
}

// The caller must hold the queue's mutex; PumpUntil uses this inside its wait predicate.
bool HasDueCallLocked()
{
    const double Now = TClock::Now();
    for (const TQueuedCall& Call : QueueState().Calls)
        if (IsDue(Call, Now))
            return true;
    return false;
}

void WakeMain()
{
    TQueueState& Q = QueueState();
    // Taking the lock orders this wake after a waiter's predicate check, so none is lost.
    {
        std::lock_guard Lock(Q.Mutex);
    }
    Q.MainWake.notify_all();
}

void PostDrain()
{
    TQueueState& Q = QueueState();
    if (Q.DrainPosted.exchange(true))
        return;
    QCoreApplication* App = QCoreApplication::instance();
    if (!App) {
        Q.DrainPosted = false; // Without an event loop only ProcessQueuedEvents runs the calls.
        return;
    }
    QMetaObject::invokeMethod(
        App, [] { TThread::ProcessQueuedEvents(); }, Qt::QueuedConnection);
}

void RunOnMainLater(std::function<void()> Proc)
{
    if (QCoreApplication* App = QCoreApplication::instance())
        QMetaObject::invokeMethod(App, std::move(Proc), Qt::QueuedConnection);
}

void Enqueue(TQueuedCall Call)
{
    TQueueState& Q = QueueState();
    // Both values are copied first because Call is moved into the queue below.
    const bool Delayed = Call.Delayed;
    const double NotBefore = Call.NotBefore;
    {
        std::lock_guard Lock(Q.Mutex);
        // The number is given under the same lock as the insertion, so the deque stays sorted by
        // Seq; TakeDueCall relies on that to stop early.
        Call.Seq = Q.NextSeq++;
        Q.Calls.push_back(std::move(Call));
    }
    Q.MainWake.notify_all();
    if (!Delayed) {
        PostDrain();
        return;
    }
    // The clock belongs to the main thread, so a worker asks it to set the wake-up there.
    auto ScheduleWake = [NotBefore] { TClock::Schedule(NotBefore, [] { PostDrain(); }); };
    if (TThread::IsMainThread())
        ScheduleWake();
    else
        RunOnMainLater(ScheduleWake);
}

// Takes the oldest due call numbered up to Limit. If 2 is delayed while 1 and 3 are due,
// successive calls return 1 and 3, and 2 stays queued.
bool TakeDueCall(uint64_t Limit, TQueuedCall& Out)
{
    TQueueState& Q = QueueState();
    std::lock_guard Lock(Q.Mutex);
    const double Now = TClock::Now();
    for (auto It = Q.Calls.begin(); It != Q.Calls.end() && It->Seq <= Limit; ++It) {
        if (!IsDue(*It, Now))
            continue;
        Out = std::move(*It);
        Q.Calls.erase(It);
        return true;
    }
    return false;
}

// Waits on the main thread until Done() holds, running queued calls meanwhile: a thread being
// waited for may be blocked in Synchronize until the main thread runs its call.
bool PumpUntil(const std::function<bool()>& Done, int64_t TimeoutMs)
{
    using namespace std::chrono;
    TQueueState& Q = QueueState();
    // A negative timeout means no deadline; clamping it to 0 merely keeps this sum harmless, as
    // Deadline is not read in that case. A timeout of 0 drains the queue and answers without
    // waiting.
    const auto Deadline = steady_clock::now() + milliseconds(std::max<int64_t>(TimeoutMs, 0));
    for (;;) {
        TThread::ProcessQueuedEvents();
        if (Done())
            return true;
        // A delayed call that becomes due notifies nobody, so the wait lasts at most 50 ms before
        // the loop looks again.
        auto Slice = duration_cast<steady_clock::duration>(milliseconds(50));
        if (TimeoutMs >= 0) {
            const auto Remaining = Deadline - steady_clock::now();
            if (Remaining <= steady_clock::duration::zero())
                return Done();
            Slice = std::min(Slice, Remaining);
        }
        std::unique_lock Lock(Q.Mutex);
        // The predicate runs with Q.Mutex held, as HasDueCallLocked requires. WakeMain passes
        // through the same mutex after a thread or task has finished.
        Q.MainWake.wait_for(Lock, Slice, [&] { return Done() || HasDueCallLocked(); });
    }
}

// Shared by the thread blocked in Synchronize and the closure in the queue. Both hold a
// shared_ptr, so the closure can still notify Cv after the waiter has returned.
struct TSyncState {
    std::mutex Mutex;
    std::condition_variable Cv;
    bool Done = false;
    std::exception_ptr Error;
};

} // namespace

// ---------------------------------------------------------------- TThread

struct TThread::TData {
    std::thread Thread;
    // Keeps WaitFor and the destructor from joining at the same time; whoever comes second finds
    // the thread no longer joinable.
    std::mutex JoinMutex;
    // Guards Id and FatalMessage, and orders the change of Finished with the waits on DoneCv.
    std::mutex Mutex;
    std::condition_variable DoneCv;
    std::atomic<bool> Started { false };
    // Set shortly before the thread function returns, so a join is still needed after it.
    std::atomic<bool> Finished { false };
    std::atomic<bool> Terminated { false };
    std::atomic<bool> FreeOnTerminate { false };
    bool External = false;
    TThreadID Id;
    QString FatalMessage;
    TNotifyEvent OnTerminate;
};

TThread::TThread(bool CreateSuspended)
    : FData(std::make_unique<TData>())
    , FCreateSuspended(CreateSuspended)
{
}

TThread::TThread(TExternalTag)
    : FData(std::make_unique<TData>())
{
    FData->External = true;
    // Counting as started makes Start() throw for a wrapper of a foreign thread; StopAndWait and
    // WaitFor test External themselves.
    FData->Started = true;
    FData->Id = std::this_thread::get_id();
}

TThread::~TThread()
{
    StopAndWait();
    // Closures still queued for this object could use it after it is gone.
    RemoveQueuedEvents(this);
    std::lock_guard Lock(FData->JoinMutex);
    if (!FData->Thread.joinable())
        return;
    // When the object is destroyed on its own thread, a join would wait for itself, so the thread
    // is detached.
    if (FData->Thread.get_id() == std::this_thread::get_id())
        FData->Thread.detach();
    else
        FData->Thread.join();
}

void TThread::AfterConstruction()
{
    TObject::AfterConstruction();
    // Started here and not in the constructor, so the derived object is complete before its
    // Execute can run.
    if (!FCreateSuspended)
        Start();
}

void TThread::BeforeDestruction()
{
    TObject::BeforeDestruction();
    // Once ~TThread runs, the derived members that Execute may use are already gone, so the wait
    // has to happen at this earlier point.
    StopAndWait();
}

// Asks the thread to stop and waits until it has. This takes as long as Execute needs to notice
// Terminated(). A call from the thread itself returns at once.
void TThread::StopAndWait()
{
    if (FData->External || !FData->Started || FData->Finished)
        return;
    if (FData->Thread.get_id() == std::this_thread::get_id())
        return;
    Terminate();
    const auto IsFinished = [this] { return FData->Finished.load(); };
    if (IsMainThread()) {
        PumpUntil(IsFinished, -1);
        return;
    }
    std::unique_lock Lock(FData->Mutex);
    FData->DoneCv.wait(Lock, IsFinished);
}

void TThread::Start()
{
    // The exchange lets one caller through, so a thread object runs once; a finished thread cannot
    // be started again.
    if (FData->External || FData->Started.exchange(true))
        throw EThread(QStringLiteral("Cannot call Start on a running or suspended thread"));
    // Held until Id is stored, so a new thread that asks for its ThreadID() at once waits here
    // instead of reading an empty one.
    std::lock_guard Lock(FData->Mutex);
    FData->Thread = std::thread([this] { ThreadProc(); });
    FData->Id = FData->Thread.get_id();
}

void TThread::ThreadProc()
{
    GCurrentThread = this;
    try {
        // A thread terminated before it got going skips Execute, but OnTerminate still fires.
        if (!Terminated())
            Execute();
    } catch (const std::exception& E) {
        std::lock_guard Lock(FData->Mutex);
        FData->FatalMessage = QString::fromUtf8(E.what());
    }
    try {
        // Runs before Finished is set, so the handler still sees Finished() as false and WaitFor
        // returns after the handler is done. An error from the handler is kept if Execute left
        // none.
        DoTerminate();
    } catch (const std::exception& E) {
        std::lock_guard Lock(FData->Mutex);
        if (FData->FatalMessage.isEmpty())
            FData->FatalMessage = QString::fromUtf8(E.what());
    }
    const bool FreeIt = FData->FreeOnTerminate;
    {
        // Under the lock, a waiter cannot miss the notification between testing Finished and going
        // to sleep. Another thread may now destroy the object; the join in its destructor keeps
        // FData alive until this function returns.
        std::lock_guard Lock(FData->Mutex);
        FData->Finished = true;
    }
    FData->DoneCv.notify_all();
    WakeMain();
    if (!FreeIt)
        return;
    // Freed on the main thread, where the object lives; its destructor joins this thread.
    TQueuedCall Call;
    Call.Proc = [this] { Free(); };
    // The call has a null Target, so RemoveQueuedEvents(nullptr) would otherwise drop it and the
    // object would not be freed.
    Call.Removable = false;
    Enqueue(std::move(Call));
}

void TThread::DoTerminate()
{
    const TNotifyEvent Handler = OnTerminate();
    if (Handler)
        Synchronize(this, [this, Handler] { Handler(this); });
}

void TThread::Terminate()
{
    // The flag comes first, so TerminatedSet already sees Terminated() as true. It runs on the
    // caller's thread, not on the one being stopped.
    FData->Terminated = true;
    TerminatedSet();
}

bool TThread::Terminated() const
{
    return FData->Terminated;
}

bool TThread::Started() const
{
    return FData->Started;
}

bool TThread::Finished() const
{
    return FData->Finished;
}

int32_t TThread::WaitFor()
{
    if (FData->External)
        throw EThread(QStringLiteral("Cannot call WaitFor on an external thread"));
    // Such an object may be freed while the caller is still waiting on it.
    if (FData->FreeOnTerminate)
        throw EThread(QStringLiteral("Cannot call WaitFor on a thread that frees itself"));
    // A thread that was not started has nothing to wait for, so the current return value is given
    // back at once.
    if (!FData->Started)
        return FReturnValue;
    if (ThreadID() == std::this_thread::get_id())
        throw EThread(QStringLiteral("A thread cannot wait for itself"));
    const auto IsFinished = [this] { return FData->Finished.load(); };
    if (IsMainThread()) {
        PumpUntil(IsFinished, -1);
    } else {
        std::unique_lock Lock(FData->Mutex);
        FData->DoneCv.wait(Lock, IsFinished);
    }
    // Finished is set a little before the thread really ends; the join closes that gap.
    std::lock_guard Lock(FData->JoinMutex);
    if (FData->Thread.joinable())
        FData->Thread.join();
    return FReturnValue;
}

bool TThread::FreeOnTerminate() const
{
    return FData->FreeOnTerminate;
}

void TThread::SetFreeOnTerminate(bool Value)
{
    FData->FreeOnTerminate = Value;
}

TThreadID TThread::ThreadID() const
{
    std::lock_guard Lock(FData->Mutex);
    return FData->Id;
}

QString TThread::FatalExceptionMessage() const
{
    std::lock_guard Lock(FData->Mutex);
    return FData->FatalMessage;
}

const TNotifyEvent& TThread::OnTerminate() const
{
    return FData->OnTerminate;
}

void TThread::SetOnTerminate(const TNotifyEvent& Value)
{
    FData->OnTerminate = Value;
}

// A thread started elsewhere gets a wrapper on its first call and the same one afterwards. The
// thread owns it, so callers must not free it.
TThread* TThread::CurrentThread()
{
    if (GCurrentThread)
        return GCurrentThread;
    if (!GExternalThread)
        GExternalThread.reset(new TThread(TExternalTag {}));
    return GExternalThread.get();
}

TThreadID TThread::MainThreadID()
{
    return GMainThreadId;
}

bool TThread::IsMainThread()
{
    // With an application the main thread is the one that delivers its events, since posted drains
    // run there. Before one exists, the thread that ran static initialisation counts.
    if (const QCoreApplication* App = QCoreApplication::instance())
        return QThread::currentThread() == App->thread();
    return std::this_thread::get_id() == GMainThreadId;
}

void TThread::Sleep(int32_t Ms)
{
    if (Ms <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

uint32_t TThread::GetTickCount()
{
    // Keeps the low 32 bits, so the value wraps after about 49.7 days. Unsigned differences
    // survive the wrap: from 4294967290 to 4 is 10.
    return uint32_t(uint64_t(TClock::NowMs()));
}

uint64_t TThread::GetTickCount64()
{
    return uint64_t(TClock::NowMs());
}

void TThread::Queue(TObject* Target, TThreadProcedure Proc)
{
    if (!Proc)
        return;
    // On the main thread the call runs at once, ahead of calls already queued. ForceQueue goes
    // through the queue on that thread too.
    if (IsMainThread()) {
        Proc();
        return;
    }
    TQueuedCall Call;
    Call.Target = Target;
    Call.Proc = std::move(Proc);
    Enqueue(std::move(Call));
}

void TThread::ForceQueue(TObject* Target, TThreadProcedure Proc, int32_t DelayMs)
{
    if (!Proc)
        return;
    TQueuedCall Call;
    Call.Target = Target;
    Call.Proc = std::move(Proc);
    if (DelayMs > 0) {
        Call.Delayed = true;
        Call.NotBefore = TClock::Now() + DelayMs;
    }
    Enqueue(std::move(Call));
}

void TThread::Synchronize(TObject* Target, TThreadProcedure Proc)
{
    if (!Proc)
        return;
    if (IsMainThread()) {
        Proc();
        return;
    }
    auto State = std::make_shared<TSyncState>();
    TQueuedCall Call;
    Call.Target = Target;
    Call.Removable = false;
    Call.Proc = [State, Proc = std::move(Proc)] {
        // Errors are caught inside the closure, so they reach the thread that asked for the call
        // and not the main thread's loop.
        try {
            Proc();
        } catch (...) {
            State->Error = std::current_exception(); // raised again in the waiting thread
        }
        {
            std::lock_guard Lock(State->Mutex);
            State->Done = true;
        }
        State->Cv.notify_all();
    };
    Enqueue(std::move(Call));
    // The caller blocks here until the main thread drains the queue, so it must not hold a lock
    // that the main thread may need meanwhile.
    std::unique_lock Lock(State->Mutex);
    State->Cv.wait(Lock, [&] { return State->Done; });
    if (State->Error)
        std::rethrow_exception(State->Error);
}

// Matches by pointer, so nullptr removes the calls queued without a target. A call that
// ProcessQueuedEvents has already taken out still runs.
void TThread::RemoveQueuedEvents(TObject* Target)
{
    TQueueState& Q = QueueState();
    std::deque<TQueuedCall> Removed; // destroyed outside the lock: closures may free things
    {
        std::lock_guard Lock(Q.Mutex);
        for (auto It = Q.Calls.begin(); It != Q.Calls.end();) {
            if (It->Removable && It->Target == Target) {
                Removed.push_back(std::move(*It));
                It = Q.Calls.erase(It);
            } else {
                ++It;
            }
        }
    }
}

int32_t TThread::ProcessQueuedEvents()
{
    if (!IsMainThread())
        return 0;
    TQueueState& Q = QueueState();
    // Cleared before any call is taken, so a call queued during the drain posts a new event
    // instead of relying on this one.
    Q.DrainPosted = false;
    uint64_t Limit = 0;
    {
        std::lock_guard Lock(Q.Mutex);
        // With NextSeq 4 the limit is 3. A call queued by one of these calls gets number 4 or
        // higher and waits for the next drain, so a call that requeues itself cannot keep this
        // loop running.
        Limit = Q.NextSeq - 1;
    }
    // One call at a time, so a call may remove later ones or run a nested event loop.
    int32_t Count = 0;
    TQueuedCall Call;
    while (TakeDueCall(Limit, Call)) {
        ++Count;
        try {
            TThreadProcedure Proc = std::move(Call.Proc);
            // With Proc local to the block, the closure and what it captured are released before
            // the next call is taken.
            Call = {};
            Proc();
        } catch (const std::exception& E) {
            HandleLoopException(E);
        }
    }
    return Count;
}

TThread* TThread::CreateAnonymousThread(TThreadProcedure Proc)
{
    // The thread comes back suspended, so the caller has to call Start(). After that it frees
    // itself when it ends, and the pointer must not be relied on.
    TThread* Thread = Create<TAnonymousThread>(std::move(Proc));
    Thread->SetFreeOnTerminate(true);
    return Thread;
}

TAnonymousThread::TAnonymousThread(TThreadProcedure Proc)
    : TThread(true)
    , FProc(std::move(Proc))
{
}

void TAnonymousThread::Execute()
{
    if (FProc)
        FProc();
}

// ---------------------------------------------------------------- TTask

struct TTask::TData {
    TThreadProcedure Proc;
    // Moves from Created through WaitingToRun and Running to a final state. Start, Execute and
    // Cancel claim it by compare-and-exchange, so just one of them wins a step.
    std::atomic<TTaskStatus> Status { TTaskStatus::Created };
    std::atomic<bool> CancelRequested { false };
    std::mutex Mutex;
    std::condition_variable DoneCv;
    QString Message;
};

namespace {

bool IsFinal(TTaskStatus S)
{
    return S == TTaskStatus::Completed || S == TTaskStatus::Canceled || S == TTaskStatus::Exception;
}

} // namespace

TTask::TTask(TPrivateTag, TThreadProcedure Proc)
    : FData(std::make_unique<TData>())
{
    FData->Proc = std::move(Proc);
}

TTask::~TTask() = default;

ITask TTask::Create(TThreadProcedure Proc)
{
    return std::make_shared<TTask>(TPrivateTag {}, std::move(Proc));
}

ITask TTask::Run(TThreadProcedure Proc)
{
    return Create(std::move(Proc))->Start();
}

ITask TTask::CurrentTask()
{
    return GCurrentTask ? GCurrentTask->shared_from_this() : nullptr;
}

namespace {

// Tasks run on a pool of their own. Qt's raster engine hands parts of large fills to the global
// pool and waits for them on the main thread: with tasks there that wait for the main thread in
// turn (Synchronize), a machine with as many cores as blocked tasks would hang in a paint. Left
// alive at exit, as the global pool is, so that no task is waited for after the application ends.
QThreadPool& TaskPool()
{
    static QThreadPool* Pool = new QThreadPool;
    return *Pool;
}

} // namespace

ITask TTask::Start()
{
    TTaskStatus Expected = TTaskStatus::Created;
    // A second Start, or one after Cancel, changes nothing and returns the same task.
    if (!FData->Status.compare_exchange_strong(Expected, TTaskStatus::WaitingToRun))
        return shared_from_this();
    // The captured pointer keeps the task alive until it has run, even if the caller drops its
    // own.
    TaskPool().start([Self = shared_from_this()] { Self->Execute(); });
    return shared_from_this();
}

void TTask::Execute()
{
    TTaskStatus Expected = TTaskStatus::WaitingToRun;
    if (!FData->Status.compare_exchange_strong(Expected, TTaskStatus::Running))
        return; // canceled while it waited for a pool thread
    GCurrentTask = this;
    TTaskStatus Final = TTaskStatus::Completed;
    QString Message;
    try {
        FData->Proc();
    } catch (const EOperationCancelled&) {
        Final = TTaskStatus::Canceled;
    } catch (const std::exception& E) {
        Final = TTaskStatus::Exception;
        Message = QString::fromUtf8(E.what());
    }
    GCurrentTask = nullptr;
    FData->Proc = nullptr; // releases what the closure captured before anyone hears it finished
    // A procedure that returned normally although Cancel was called counts as canceled; one that
    // failed keeps its Exception status.
    if (Final == TTaskStatus::Completed && FData->CancelRequested)
        Final = TTaskStatus::Canceled;
    Finish(Final, Message);
}

// Message and status change under one lock, with the message first, so whoever sees a final status
// can read the matching message. WakeMain serves a main thread waiting in PumpUntil, which does
// not listen to DoneCv.
void TTask::Finish(TTaskStatus Final, const QString& Message)
{
    {
        std::lock_guard Lock(FData->Mutex);
        FData->Message = Message;
        FData->Status = Final;
    }
    FData->DoneCv.notify_all();
    WakeMain();
}

// Returns false when the time runs out first; a negative timeout waits without limit. On the main
// thread queued calls keep running meanwhile.
bool TTask::Wait(int64_t TimeoutMs)
{
    const auto Done = [this] { return IsFinal(FData->Status.load()); };
    if (TThread::IsMainThread())
        return PumpUntil(Done, TimeoutMs);
    std::unique_lock Lock(FData->Mutex);
    if (TimeoutMs < 0) {
        FData->DoneCv.wait(Lock, Done);
        return true;
    }
    return FData->DoneCv.wait_for(Lock, std::chrono::milliseconds(TimeoutMs), Done);
}

TTaskStatus TTask::Status() const
{
    return FData->Status;
}

void TTask::Cancel()
{
    // Set before the attempts below, so a task that is already running finds it through
    // CheckCanceled.
    FData->CancelRequested = true;
    // Tried in this order because Start may move the task from Created to WaitingToRun between the
    // two attempts.
    for (const TTaskStatus From : { TTaskStatus::Created, TTaskStatus::WaitingToRun }) {
        TTaskStatus Expected = From;
        if (FData->Status.compare_exchange_strong(Expected, TTaskStatus::Running)) {
            // Claimed like a run, so the pool thread leaves it alone; it ends here instead.
            Finish(TTaskStatus::Canceled, {});
            return;
        }
    }
}

void TTask::CheckCanceled() const
{
    // Meant to be called from inside the task's procedure: Execute catches this exception and ends
    // the task as Canceled.
    if (FData->CancelRequested)
        throw EOperationCancelled(QStringLiteral("Operation cancelled"));
}

QString TTask::ExceptionMessage() const
{
    std::lock_guard Lock(FData->Mutex);
    return FData->Message;
}

} // namespace fw

#include "moc_Threads.cpp"
