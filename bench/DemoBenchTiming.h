#pragma once
// Wall time, process CPU time and a spell of the event loop, for the demo's benchmarks.

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace DemoBenchTiming {

using TWallClock = std::chrono::steady_clock;

inline double MillisecondsSince(TWallClock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(TWallClock::now() - Start).count();
}

inline double ProcessCpuSeconds()
{
    timespec Now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

/// Runs the event loop on the real clock for Ms milliseconds.
inline void RunEventsFor(int Ms)
{
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

} // namespace DemoBenchTiming
