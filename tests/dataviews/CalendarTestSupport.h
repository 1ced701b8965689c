#pragma once
// Shared pieces of the calendar tests: a calendar on a pinned "now".

#include "controls/Quarvel.AdvancedButton.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "framework/Clock.h"
#include "framework/DateUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace CalendarTest {

inline fw::TDateTime At(int Y, int M, int D, int H = 0, int N = 0)
{
    return fw::EncodeDateTime(Y, M, D, H, N, 0, 0);
}

/// Now is Wednesday 5 June 2024, 10:00 and moves with the manual clock; the calendar is built
/// after the clock is pinned.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClockBase = fw::TClock::Now();
        fw::SetNowProvider([this] { return NowValue + (fw::TClock::Now() - ClockBase) / 86400000.0; });
        Calendar = std::make_unique<Quarvel::TQuarvelAdvancedCalendar>(nullptr);
    }
    void TearDown() override
    {
        Calendar.reset();
        fw::SetNowProvider(nullptr);
    }

    fw::TDateTime NowValue = At(2024, 6, 5, 10);
    double ClockBase = 0;
    std::unique_ptr<Quarvel::TQuarvelAdvancedCalendar> Calendar;
};

} // namespace CalendarTest
