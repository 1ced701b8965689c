#pragma once
// Work budgets for tests that guard against run-away parsing or rendering. They measure the CPU
// time of the calling thread, not the wall clock, so a machine busy with other builds does not
// fail them.

#include <cstdint>
#include <ctime>

class TCpuStopwatch {
public:
    TCpuStopwatch() { start(); }
    void start() { FStart = Now(); }
    /// Milliseconds of this thread's CPU time since start().
    int64_t elapsed() const { return (Now() - FStart) / 1000000; }

private:
    static int64_t Now()
    {
        timespec T {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
        return int64_t(T.tv_sec) * 1000000000 + T.tv_nsec;
    }
    int64_t FStart = 0;
};
