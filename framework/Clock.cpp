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
    QPointer<QTimer> Driver;
};

TScheduler& Scheduler()
{
    static TScheduler Instance;
    return Instance;
}

bool OnMainThread()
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
    if (!S.Driver && OnMainThread()) {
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
    if (S.DispatchDepth > 0 || !OnMainThread())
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

struct TDispatchScope {
    TDispatchScope() { ++Scheduler().DispatchDepth; }
    ~TDispatchScope()
    {
        --Scheduler().DispatchDepth;
        RearmDriver();
    }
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

void ArmFramePulse();

void OnFramePulse()
{
    TScheduler& S = Scheduler();
    S.FramePulse = 0;
    if (S.Frames.empty())
        return;
    // Re-armed before the callbacks run, from the anchor rather than by repeated addition, so
    // frame times never drift and a frame callback added now waits for the next pulse.
    ++S.FrameIndex;
    S.FramePulse = TClock::Schedule(S.FrameAnchor + double(S.FrameIndex + 1) * TClock::FrameInterval, &OnFramePulse);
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
}

void ArmFramePulse()
{
    TScheduler& S = Scheduler();
    if (S.FramePulse != 0)
        return;
    S.FrameAnchor = TClock::Now();
    S.FrameIndex = 0;
    S.FramePulse = TClock::Schedule(S.FrameAnchor + TClock::FrameInterval, &OnFramePulse);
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
    Q_ASSERT_X(OnMainThread() || !QCoreApplication::instance(), "TClock::Schedule", "main thread only");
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
