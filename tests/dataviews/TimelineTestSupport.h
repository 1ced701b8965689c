#pragma once
// Shared pieces of the timeline tests: a free 800 x 200 timeline on a pinned "now".

#include "dataviews/Quarvel.Timeline.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/DateUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace TimelineTest {

/// A time of day.
inline fw::TDateTime Hm(int H, int N = 0, int S = 0)
{
    return (H * 3600 + N * 60 + S) / 86400.0;
}

/// Now is 5 June 2024 at 12:00 and moves with the manual clock.
class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClockBase = fw::TClock::Now();
        fw::SetNowProvider([this] { return NowValue + (fw::TClock::Now() - ClockBase) / 86400000.0; });
        Timeline = std::make_unique<Quarvel::TQuarvelTimeline>(nullptr);
    }
    void TearDown() override
    {
        Timeline.reset();
        fw::SetNowProvider(nullptr);
    }

    std::unique_ptr<fw::TBitmap> Render() { return std::unique_ptr<fw::TBitmap>(Timeline->MakeScreenshot()); }
    Quarvel::TQuarvelTimelineSlot* Add(
        int32_t Series, const QString& Job, fw::TDateTime From, fw::TDateTime To, fw::TAlphaColor Color = 0)
    {
        return Timeline->Series()->GetItem(Series)->Slots()->AddSlot(Job, From, To, Color, QString());
    }

    fw::TDateTime NowValue = fw::EncodeDateTime(2024, 6, 5, 12, 0, 0, 0);
    double ClockBase = 0;
    std::unique_ptr<Quarvel::TQuarvelTimeline> Timeline;
};

} // namespace TimelineTest
