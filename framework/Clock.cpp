#include "framework/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

std::function<void(const std::exception&)> ApplicationHandleException;

void HandleLoopException(const std::exception& E)
{
    if (ApplicationHandleException) {
        ApplicationHandleException(E);
        return;
    }
    qWarning("Unhandled exception in an event-loop callback: %s", E.what());
}

namespace {

// Due times computed by adding frame periods are compared with this tolerance, so that sixty
// frames really fit into an advance of one second despite rounding.
constexpr double DueTolerance = 1e-6;

std::atomic<bool> GManual { false };
std::atomic<double> GManualTime { 0 };
// Real time is the steady clock plus this offset, which keeps time continuous after manual mode.
std::atomic<double> GRealOffset { 0 };

double SteadyMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

using TDueKey = std::pair<double, TClockEntryId>; // due time, then scheduling order

struct TScheduler {
    std::map<TDueKey, TClockCallback> Due;
    std::unordered_map<TClockEntryId, double> DueOf;
    std::map<TClockEntryId, TClockCallback> Frames;
    TClockEntryId FramePulse = 0;
    double FrameAnchor = 0;
    int64_t FrameIndex = 0;
    TClockEntryId NextId = 1;
    int32_t DispatchDepth = 0;
    // The event-loop level the innermost dispatch runs at, to tell a callback advancing manual
    // time itself from an event loop it opened doing so.
    int32_t DispatchLoopLevel = -1;
    QPointer<QTimer> Driver;
};

TScheduler& Scheduler()
{
    static TScheduler Instance;
    return Instance;
}

bool ClockOnMainThread()
{
    const QCoreApplication* App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

void RearmDriver();
void FireDue(double Limit, bool Manual);

void OnDriverTimeout()
{
    FireDue(TClock::Now(), false);
}

QTimer* EnsureDriver()
{
    TScheduler& S = Scheduler();
    if (!S.Driver && ClockOnMainThread()) {
        // Parented to the application so it goes away with it; a later application gets a new one.
        S.Driver = new QTimer(QCoreApplication::instance());
        S.Driver->setSingleShot(true);
        S.Driver->setTimerType(Qt::PreciseTimer);
        QObject::connect(S.Driver, &QTimer::timeout, S.Driver, &OnDriverTimeout);
    }
    return S.Driver;
}

void RearmDriver()
{
    TScheduler& S = Scheduler();
    if (S.DispatchDepth > 0 || !ClockOnMainThread())
        return; // The dispatch loop re-arms once it is done.
    if (GManual.load() || S.Due.empty()) {
        if (S.Driver)
            S.Driver->stop();
        return;
    }
    QTimer* Driver = EnsureDriver();
    if (!Driver)
        return;
    const double Wait = S.Due.begin()->first.first - TClock::Now();
    // Rounded up: a driver that wakes a fraction early would find nothing due and spin once more.
    const double Clamped = std::clamp(std::ceil(Wait), 0.0, double(std::numeric_limits<int>::max()));
    Driver->start(int(Clamped));
}

int32_t LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

struct TDispatchScope {
    TDispatchScope()
        : OuterLoopLevel(Scheduler().DispatchLoopLevel)
    {
        TScheduler& S = Scheduler();
        ++S.DispatchDepth;
        S.DispatchLoopLevel = LoopLevel();
    }
    ~TDispatchScope()
    {
        TScheduler& S = Scheduler();
        --S.DispatchDepth;
        S.DispatchLoopLevel = OuterLoopLevel;
        RearmDriver();
    }
    const int32_t OuterLoopLevel;
};

void FireDue(double Limit, bool Manual)
{
    TScheduler& S = Scheduler();
    TDispatchScope Scope;
    while (!S.Due.empty()) {
        auto It = S.Due.begin();
        const double When = It->first.first;
        if (When > Limit + DueTolerance)
            break;
        // Taken out before it runs, so the callback may cancel itself, reschedule or free its owner.
        TClockCallback Callback = std::move(It->second);
        S.DueOf.erase(It->first.second);
        S.Due.erase(It);
        if (Manual && When > GManualTime.load())
            GManualTime = std::min(When, Limit);
        if (Manual) {
            Callback();
            continue;
        }
        try {
            Callback();
        } catch (const std::exception& E) {
            HandleLoopException(E);
        }
    }
    if (Manual && GManualTime.load() < Limit)
        GManualTime = Limit;
}

void OnFramePulse();

// The frame times start afresh one frame from now.
void ReanchorFramePulse(double Now)
{
    TScheduler& S = Scheduler();
    S.FrameAnchor = Now;
    S.FrameIndex = 0;
    S.FramePulse = TClock::Schedule(Now + TClock::FrameInterval, &OnFramePulse);
}

void OnFramePulse()
{
    TScheduler& S = Scheduler();
    S.FramePulse = 0;
    if (S.Frames.empty())
        return;
    // Re-armed before the callbacks run, from the anchor rather than by repeated addition, so
    // frame times never drift and a frame callback added now waits for the next pulse. A pulse
    // that comes so late that the next frame time has passed too (the loop was blocked) does not
    // catch up: frames back to back would only keep paint, input and timers waiting longer.
    const double Now = TClock::Now();
    ++S.FrameIndex;
    const double Next = S.FrameAnchor + double(S.FrameIndex + 1) * TClock::FrameInterval;
    if (Next <= Now + DueTolerance)
        ReanchorFramePulse(Now);
    else
        S.FramePulse = TClock::Schedule(Next, &OnFramePulse);
    std::vector<TClockEntryId> Ids;
    Ids.reserve(S.Frames.size());
    for (const auto& [Id, Callback] : S.Frames)
        Ids.push_back(Id);
    for (const TClockEntryId Id : Ids) {
        auto It = S.Frames.find(Id);
        if (It == S.Frames.end())
            continue; // Removed by an earlier callback of this frame.
        const TClockCallback Callback = It->second; // a copy: the callback may remove itself
        Callback();
    }
    // Frames that took longer than a frame leave the loop a frame's time before the next one, so
    // that what fell due meanwhile runs first.
    const auto Due = S.DueOf.find(S.FramePulse);
    const double End = TClock::Now();
    if (Due != S.DueOf.end() && Due->second <= End + DueTolerance) {
        TClock::Cancel(S.FramePulse);
        ReanchorFramePulse(End);
    }
}

void ArmFramePulse()
{
    if (Scheduler().FramePulse == 0)
        ReanchorFramePulse(TClock::Now());
}

} // namespace

double TClock::Now()
{
    if (GManual.load())
        return GManualTime.load();
    return SteadyMs() + GRealOffset.load();
}

int64_t TClock::NowMs()
{
    return int64_t(std::floor(Now()));
}

bool TClock::IsManual()
{
    return GManual.load();
}

void TClock::SetManual(bool Value)
{
    if (GManual.load() == Value)
        return;
    if (Value) {
        GManualTime = std::floor(Now());
        GManual = true;
    } else {
        GRealOffset = GManualTime.load() - SteadyMs();
        GManual = false;
    }
    RearmDriver();
}

void TClock::Advance(double Ms)
{
    if (!(Ms >= 0))
        Ms = 0; // negative or NaN: nothing moves, but what is due still fires
    if (!GManual.load()) {
        FireDue(Now(), false);
        return;
    }
    const TScheduler& S = Scheduler();
    if (S.DispatchDepth > 0 && S.DispatchLoopLevel == LoopLevel()) {
        // A callback advancing time itself stands for one that blocks the loop that long: nothing
        // runs inside it, and what fell due meanwhile fires late once it has returned.
        GManualTime = GManualTime.load() + Ms;
        return;
    }
    FireDue(GManualTime.load() + Ms, true);
}

void TClock::SetManualTime(double Ms)
{
    if (!GManual.load() || !std::isfinite(Ms))
        return;
    TScheduler& S = Scheduler();
    const double Delta = Ms - GManualTime.load();
    std::map<TDueKey, TClockCallback> Shifted;
    for (auto& [Key, Callback] : S.Due) {
        Shifted.emplace(TDueKey(Key.first + Delta, Key.second), std::move(Callback));
        S.DueOf[Key.second] = Key.first + Delta;
    }
    S.Due = std::move(Shifted);
    S.FrameAnchor += Delta;
    GManualTime = Ms;
}

TClockEntryId TClock::Schedule(double DueMs, TClockCallback Callback)
{
    Q_ASSERT_X(ClockOnMainThread() || !QCoreApplication::instance(), "TClock::Schedule", "main thread only");
    if (!Callback || std::isnan(DueMs))
        return 0;
    TScheduler& S = Scheduler();
    const TClockEntryId Id = S.NextId++;
    S.Due.emplace(TDueKey(DueMs, Id), std::move(Callback));
    S.DueOf.emplace(Id, DueMs);
    RearmDriver();
    return Id;
}

TClockEntryId TClock::ScheduleAfter(double DelayMs, TClockCallback Callback)
{
    return Schedule(Now() + std::max(0.0, DelayMs), std::move(Callback));
}

void TClock::Cancel(TClockEntryId Id)
{
    TScheduler& S = Scheduler();
    auto It = S.DueOf.find(Id);
    if (It == S.DueOf.end())
        return;
    S.Due.erase(TDueKey(It->second, Id));
    S.DueOf.erase(It);
    RearmDriver();
}

bool TClock::IsScheduled(TClockEntryId Id)
{
    return Scheduler().DueOf.contains(Id);
}

TClockEntryId TClock::ScheduleFrame(TClockCallback Callback)
{
    if (!Callback)
        return 0;
    TScheduler& S = Scheduler();
    const TClockEntryId Id = S.NextId++;
    S.Frames.emplace(Id, std::move(Callback));
    ArmFramePulse();
    return Id;
}

void TClock::RemoveFrame(TClockEntryId Id)
{
    TScheduler& S = Scheduler();
    if (S.Frames.erase(Id) == 0 || !S.Frames.empty())
        return;
    Cancel(S.FramePulse);
    S.FramePulse = 0;
}

int32_t TClock::PendingCount()
{
    const TScheduler& S = Scheduler();
    // The frame pulse is bookkeeping, not something a caller scheduled.
    const size_t Pulse = S.FramePulse != 0 ? 1 : 0;
    return int32_t(S.Due.size() - Pulse + S.Frames.size());
}

// ---------------------------------------------------------------- TStopwatch

TStopwatch TStopwatch::StartNew()
{
    TStopwatch Result;
    Result.Start();
    return Result;
}

int64_t TStopwatch::GetTimeStamp()
{
    return std::llround(TClock::Now() * double(Frequency / 1000));
}

void TStopwatch::Start()
{
    if (FRunning)
        return;
    FStartTimeStamp = GetTimeStamp();
    FRunning = true;
}

void TStopwatch::Stop()
{
    if (!FRunning)
        return;
    FElapsed += GetTimeStamp() - FStartTimeStamp;
    FRunning = false;
}

void TStopwatch::Reset()
{
    FElapsed = 0;
    FRunning = false;
}

void TStopwatch::Restart()
{
    FElapsed = 0;
    FStartTimeStamp = GetTimeStamp();
    FRunning = true;
}

int64_t TStopwatch::ElapsedTicks() const
{
    return FRunning ? FElapsed + GetTimeStamp() - FStartTimeStamp : FElapsed;
}

} // namespace fw
