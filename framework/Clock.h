#pragma once
// The framework clock: one monotonic millisecond time that timers, animations, stopwatches and tick
// counts all read. In real mode it follows the system's steady clock and one single-shot QTimer on
// the main thread fires whatever is due. In manual mode time stands still until Advance moves it,
// firing every due timer and animation frame in the order of their due times, so tests replay time
// exactly and never sleep.

#include <cstdint>
#include <exception>
#include <functional>

namespace fw {

using TClockCallback = std::function<void()>;
/// Identifies a scheduled callback or a frame callback; 0 is never used.
using TClockEntryId = uint64_t;

class TClock {
public:
    TClock() = delete;

    /// Milliseconds on the framework's monotonic time line. Safe to call from any thread.
    static double Now();
    /// Now() rounded down to whole milliseconds.
    static int64_t NowMs();

    static bool IsManual();
    /// Switches between real and manual time. Entering manual mode freezes time at the current
    /// whole millisecond; leaving it continues from the manual time, so time never jumps back.
    static void SetManual(bool Value);
    /// Moves manual time by Ms (negative values are ignored), firing every callback due on the way
    /// in order of due time. While a callback runs, Now() reads its due time, so a timer that re-arms
    /// from its handler keeps an exact period and fires again if its next due time is still inside
    /// the advance. A callback that advances manual time itself is taken to have run that long, as
    /// if it blocked the loop: nothing fires inside it, and what fell due meanwhile fires late, once
    /// it has returned (an event loop it opens advances as usual). In real mode it only fires what
    /// is already due. Exceptions from callbacks reach the caller; what is still due stays scheduled.
    static void Advance(double Ms);
    /// Sets manual time without firing anything; scheduled callbacks keep their remaining time.
    /// Meant for tests that need a particular reading, such as a tick count about to wrap.
    static void SetManualTime(double Ms);

    /// Runs Callback once when the clock reaches DueMs. Main thread only, like everything that
    /// the clock calls back.
    static TClockEntryId Schedule(double DueMs, TClockCallback Callback);
    static TClockEntryId ScheduleAfter(double DelayMs, TClockCallback Callback);
    /// Drops a scheduled callback; unknown or already fired ids are ignored.
    static void Cancel(TClockEntryId Id);
    static bool IsScheduled(TClockEntryId Id);

    /// The animation frame period: 60 frames a second in both modes.
    static constexpr double FrameInterval = 1000.0 / 60.0;
    /// Registers a callback run on every animation frame until removed. All frame callbacks share
    /// one frame pulse and run in registration order; the first frame after the pulse starts comes
    /// one FrameInterval later. Frames never run back to back: after a pulse that missed the next
    /// frame time (a blocked loop), or frames that took longer than FrameInterval, the next frame
    /// comes one FrameInterval from now, so that whatever fell due meanwhile runs first. A callback
    /// may remove itself or others while frames run.
    static TClockEntryId ScheduleFrame(TClockCallback Callback);
    static void RemoveFrame(TClockEntryId Id);

    /// Scheduled callbacks plus frame callbacks, so tests can check they left nothing behind.
    static int32_t PendingCount();
};

/// Measures elapsed time on the framework clock, so it follows manual time in tests. A value type:
/// copies measure independently. Elapsed seconds are ElapsedSeconds() (a double).
class TStopwatch {
public:
    /// Ticks per second: one tick is 100 ns.
    static constexpr int64_t Frequency = 10'000'000;
    static constexpr bool IsHighResolution = true;

    /// A stopped stopwatch with nothing elapsed.
    static TStopwatch Create() { return {}; }
    static TStopwatch StartNew();
    /// The clock in ticks.
    static int64_t GetTimeStamp();

    void Start();
    void Stop();
    /// Stops and clears the elapsed time.
    void Reset();
    /// Clears the elapsed time and starts again.
    void Restart();
    bool IsRunning() const { return FRunning; }
    int64_t ElapsedTicks() const;
    int64_t ElapsedMilliseconds() const { return ElapsedTicks() / (Frequency / 1000); }
    double ElapsedSeconds() const { return double(ElapsedTicks()) / double(Frequency); }

private:
    int64_t FElapsed = 0;
    int64_t FStartTimeStamp = 0;
    bool FRunning = false;
};

/// Where callbacks run from the event loop (timers in real mode, queued calls) report exceptions.
/// The application object installs its HandleException here; unset, the message goes to qWarning.
extern std::function<void(const std::exception&)> ApplicationHandleException;
void HandleLoopException(const std::exception& E);

} // namespace fw
