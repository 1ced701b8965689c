#pragma once
// Threads and the main-thread queue. Components live on the main thread; other threads hand work
// back through TThread::Queue and Synchronize. The queue is our own list, drained from a posted
// event on the main thread, so calls can be removed by target before they run.
//
// TLivenessToken guards closures that outlive the component they touch:
//
//     class TMyControl : public TControl {
//         TLivenessToken FAlive; // invalidated when the control is destroyed
//         void Reload()
//         {
//             TTask::Run([this, Alive = FAlive.Ref()] {
//                 auto Data = LoadSlowly();
//                 TThread::Queue(nullptr, [this, Alive, Data] {
//                     if (Alive.IsAlive())
//                         Apply(Data);
//                 });
//             });
//         }
//     };
//
// Check IsAlive on the main thread, where the component is freed; then it stays true for the rest
// of the closure.

#include "framework/Classes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace fw {

class EThread : public Exception {
    using Exception::Exception;
};
class EOperationCancelled : public Exception {
    using Exception::Exception;
};

using TThreadID = std::thread::id;
using TThreadProcedure = std::function<void()>;

/// A flag held by the object it describes; copies of its Ref() tell whether the object still lives.
class TLivenessRef {
public:
    TLivenessRef() = default;
    bool IsAlive() const { return FAlive && FAlive->load(std::memory_order_acquire); }

private:
    friend class TLivenessToken;
    explicit TLivenessRef(std::shared_ptr<const std::atomic<bool>> Alive)
        : FAlive(std::move(Alive))
    {
    }
    std::shared_ptr<const std::atomic<bool>> FAlive;
};

class TLivenessToken {
public:
    TLivenessToken() = default;
    ~TLivenessToken() { Invalidate(); }
    TLivenessToken(const TLivenessToken&) = delete;
    TLivenessToken& operator=(const TLivenessToken&) = delete;

    TLivenessRef Ref() const { return TLivenessRef(FAlive); }
    /// Marks the owner dead early, for example at the start of its destruction.
    void Invalidate() { FAlive->store(false, std::memory_order_release); }

private:
    std::shared_ptr<std::atomic<bool>> FAlive = std::make_shared<std::atomic<bool>>(true);
};

class TThread : public TObject {
    Q_OBJECT
public:
    /// A thread made with CreateSuspended false starts after construction when made through
    /// fw::Create<T>(false) (AfterConstruction starts it); made with new, call Start().
    explicit TThread(bool CreateSuspended = true);
    /// Terminates and waits for a running thread. Free() does so before any destructor runs,
    /// which a descendant's Execute needs; prefer it over delete.
    ~TThread() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    /// Runs Execute on a new thread. Raises EThread when already started.
    void Start();
    /// Asks Execute to finish; it polls Terminated().
    void Terminate();
    bool Terminated() const;
    bool Started() const;
    bool Finished() const;
    /// Blocks until the thread finished and returns ReturnValue. On the main thread it keeps running
    /// queued calls meanwhile, so a thread that synchronizes with the main thread cannot deadlock.
    /// Raises EThread for a thread that frees itself (it may be gone before the wait returns).
    int32_t WaitFor();
    /// False by default (true for anonymous threads): the object frees itself on the main thread
    /// once Execute has returned.
    bool FreeOnTerminate() const;
    void SetFreeOnTerminate(bool Value);
    int32_t ReturnValue() const { return FReturnValue; }
    void SetReturnValue(int32_t Value) { FReturnValue = Value; }
    TThreadID ThreadID() const;
    /// The message of a std::exception that escaped Execute, empty when none did.
    QString FatalExceptionMessage() const;
    /// Runs on the main thread after Execute returned, before WaitFor returns.
    const TNotifyEvent& OnTerminate() const;
    void SetOnTerminate(const TNotifyEvent& Value);

    /// The TThread of the calling thread; threads not started by TThread get a wrapper of their own.
    static TThread* CurrentThread();
    static TThreadID MainThreadID();
    static bool IsMainThread();
    static void Sleep(int32_t Ms);
    /// Milliseconds of the framework clock; the 32-bit count wraps after about 49.7 days.
    static uint32_t GetTickCount();
    static uint64_t GetTickCount64();
    /// Milliseconds from StartValue to EndValue across a wrap of the 32-bit count.
    static uint32_t GetTickDiff(uint32_t StartValue, uint32_t EndValue) { return EndValue - StartValue; }

    /// From a worker: runs Proc on the main thread later and returns at once. On the main thread:
    /// runs Proc now. Target (may be null) is what RemoveQueuedEvents matches.
    static void Queue(TObject* Target, TThreadProcedure Proc);
    /// Runs Proc on the main thread once control returns to the event loop, from any thread,
    /// even the main one; with DelayMs, not before that many clock milliseconds have passed.
    static void ForceQueue(TObject* Target, TThreadProcedure Proc, int32_t DelayMs = 0);
    /// Runs Proc on the main thread and waits for it; inline on the main thread. A std::exception
    /// raised by Proc is raised again in the calling thread.
    static void Synchronize(TObject* Target, TThreadProcedure Proc);
    /// Drops every pending Queue and ForceQueue call made with Target. Synchronize calls stay, as
    /// their threads are waiting for them.
    static void RemoveQueuedEvents(TObject* Target);
    /// Runs the queued calls that are due now (main thread only); what they queue waits for the
    /// next round. The event loop calls this, and so does the application's ProcessMessages.
    static int32_t ProcessQueuedEvents();

    /// An unstarted thread running Proc, freeing itself when done (FreeOnTerminate true).
    static TThread* CreateAnonymousThread(TThreadProcedure Proc);

protected:
    /// The thread's work; poll Terminated() in long loops.
    virtual void Execute() { }
    /// Runs in the thread that called Terminate.
    virtual void TerminatedSet() { }
    virtual void DoTerminate();
    void Queue(TThreadProcedure Proc) { Queue(this, std::move(Proc)); }
    void Synchronize(TThreadProcedure Proc) { Synchronize(this, std::move(Proc)); }

private:
    struct TData;
    struct TExternalTag { };
    explicit TThread(TExternalTag);
    void ThreadProc();
    void StopAndWait();

    std::unique_ptr<TData> FData;
    bool FCreateSuspended = true;
    int32_t FReturnValue = 0;
};

class TAnonymousThread : public TThread {
    Q_OBJECT
public:
    explicit TAnonymousThread(TThreadProcedure Proc);

protected:
    void Execute() override;

private:
    TThreadProcedure FProc;
};

enum class TTaskStatus { Created, WaitingToRun, Running, Completed, WaitingForChildren, Canceled, Exception };

class TTask;
/// Tasks are shared: the pool holds one while the task runs, callers hold theirs.
using ITask = std::shared_ptr<TTask>;

/// Work run on Qt's global thread pool.
class TTask : public std::enable_shared_from_this<TTask> {
    struct TPrivateTag { };

public:
    TTask(TPrivateTag, TThreadProcedure Proc);
    ~TTask();

    /// A task that waits for Start.
    static ITask Create(TThreadProcedure Proc);
    /// Creates and starts a task.
    static ITask Run(TThreadProcedure Proc);
    /// The task running on the calling thread, or null.
    static ITask CurrentTask();

    /// Queues the task on the pool; a task already started is left alone.
    ITask Start();
    /// Waits until the task completed, was canceled or failed; false when TimeoutMs (negative:
    /// no limit) ran out first. It never raises: read Status and ExceptionMessage. On the main
    /// thread it runs queued calls meanwhile, like TThread::WaitFor.
    bool Wait(int64_t TimeoutMs = -1);
    TTaskStatus Status() const;
    /// A task not yet running will not run; a running one ends Canceled when it returns (or when
    /// it calls CheckCanceled, which raises EOperationCancelled).
    void Cancel();
    void CheckCanceled() const;
    /// The message of the std::exception the task raised, when Status is Exception.
    QString ExceptionMessage() const;

private:
    void Execute();
    void Finish(TTaskStatus Final, const QString& Message);

    struct TData;
    std::unique_ptr<TData> FData;
};

/// A recursive lock: the thread that holds it may enter again.
class TCriticalSection {
public:
    TCriticalSection() = default;
    TCriticalSection(const TCriticalSection&) = delete;
    TCriticalSection& operator=(const TCriticalSection&) = delete;

    void Acquire() { FMutex.lock(); }
    void Release() { FMutex.unlock(); }
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

/// Holds a critical section for the rest of the scope.
class TCriticalSectionGuard {
public:
    explicit TCriticalSectionGuard(TCriticalSection& Section)
        : FSection(Section)
    {
        FSection.Enter();
    }
    ~TCriticalSectionGuard() { FSection.Leave(); }
    TCriticalSectionGuard(const TCriticalSectionGuard&) = delete;
    TCriticalSectionGuard& operator=(const TCriticalSectionGuard&) = delete;

private:
    TCriticalSection& FSection;
};

} // namespace fw
