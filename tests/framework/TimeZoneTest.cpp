/*
 * Converts local times to UTC and back under several zones, each set for one scope by
 * ScopedTimeZone, including the hours that a clock change repeats or skips.
 */
#include "framework/TimeZone.h"

#include "../ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TDateTime At(int Y, int M, int D, int H, int N)
{
    return EncodeDateTime(Y, M, D, H, N, 0, 0);
}

} // namespace

TEST(TimeZoneTest, LocalMomentsGoToUtcByTheZoneOfTZ)
{
    const struct {
        const char* Zone;
        TDateTime Local, Utc;
        bool Repeated = false; // the hour clocks go back over: two UTC moments read as one local
    } Cases[] = {
        { "Europe/Berlin", At(2024, 6, 5, 10, 0), At(2024, 6, 5, 8, 0) }, // summer time
        { "Europe/Berlin", At(2024, 1, 5, 10, 0), At(2024, 1, 5, 9, 0) }, // standard time
        { "Europe/Berlin", At(2024, 10, 27, 2, 30), At(2024, 10, 27, 1, 30), true }, // standard time
        { "America/New_York", At(2024, 11, 3, 1, 30), At(2024, 11, 3, 6, 30), true }, // standard time
        { "America/New_York", At(2024, 7, 4, 12, 0), At(2024, 7, 4, 16, 0) },
        { "Asia/Kolkata", At(2024, 7, 4, 12, 0), At(2024, 7, 4, 6, 30) },
        { "UTC", At(2024, 7, 4, 12, 0), At(2024, 7, 4, 12, 0) },
    };
    for (const auto& C : Cases) {
        ScopedTimeZone Zone(C.Zone);
        EXPECT_TRUE(SameDateTime(TTimeZone::Local().ToUniversalTime(C.Local), C.Utc)) << C.Zone;
        // In Berlin, 02:30 on 27 October 2024 is both 00:30 and 01:30 UTC; the table expects the
        // later, standard-time one.
        if (!C.Repeated) {
            EXPECT_TRUE(SameDateTime(TTimeZone::Local().ToLocalTime(C.Utc), C.Local)) << C.Zone;
        }
    }
}

TEST(TimeZoneTest, SkippedLocalHourHasNoUtcMoment)
{
    {
        ScopedTimeZone Zone("Europe/Berlin");
        EXPECT_THROW(TTimeZone::Local().ToUniversalTime(At(2024, 3, 31, 2, 30)), ELocalTimeInvalid);
        // The first moment after the gap: clocks jump from 02:00 to 03:00, which is summer time,
        // two hours ahead, so 01:00 UTC.
        EXPECT_TRUE(SameDateTime(TTimeZone::Local().ToUniversalTime(At(2024, 3, 31, 3, 0)), At(2024, 3, 31, 1, 0)));
    }
    // Berlin's scope has closed by now, so the two zones never overlap.
    ScopedTimeZone Zone("America/New_York");
    EXPECT_THROW(TTimeZone::Local().ToUniversalTime(At(2024, 3, 10, 2, 15)), ELocalTimeInvalid);
}
