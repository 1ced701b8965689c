// The timeline's content: slot columns, job runs, highlights, captions and the model operations.

#include "TimelineTestSupport.h"

using namespace Quarvel;
using TimelineTest::Hm;
using TimelineTest::TimelineFixture;

TEST_F(TimelineFixture, SlotRangesAtEachGranularity)
{
    using G = TQuarvelTimelineGranularity;
    Timeline->Series()->AddSeries(QStringLiteral("A"), 0);
    // Columns count from 00:00: 08:00 is minute 480, and 480 / 15 = 32. The end column steps back
    // by one on an exact boundary, so 09:00 (540 / 15 = 36) gives 35, while 08:20 (500 / 15 =
    // 33.3) stays in 33.
    const struct {
        fw::TDateTime From, To;
        G Granularity;
        int32_t Start, End;
    } Cases[] = {
        { Hm(8), Hm(9), G::tg15Minutes, 32, 35 }, // an end on a boundary belongs to the column before
        { Hm(8, 10), Hm(8, 20), G::tg15Minutes, 32, 33 },
        { Hm(0), Hm(0), G::tg15Minutes, 0, 0 }, // 00:00 to 00:00: column 0
        { Hm(0), Hm(1), G::tg1Hour, 0, 0 }, { Hm(10), Hm(10), G::tg1Hour, 10, 9 }, // a bar of no width, as given
        { Hm(9, 15), Hm(9, 45), G::tg30Minutes, 18, 19 },
        { Hm(23), Hm(0), G::tg1Hour, 23, 0 }, // GetSlotRange itself stays as given
        { Hm(8, 0, 50), Hm(8, 14, 59), G::tg15Minutes, 32, 32 }, // seconds play no part
    };
    for (const auto& C : Cases) {
        auto* Slot = Add(0, QStringLiteral("J"), C.From, C.To);
        // No case expects -1, so a call that left its outputs untouched would fail.
        int32_t S = -1, E = -1;
        Slot->GetSlotRange(S, E, C.Granularity);
        EXPECT_EQ(S, C.Start) << C.From;
        EXPECT_EQ(E, C.End) << C.To;
    }
    // The granularity passed to GetSlotRange did not change the timeline's own: it still has 24 *
    // 60 / 15 = 96 columns here.
    EXPECT_EQ(Timeline->GetTotalSlots(), 96);
    Timeline->SetGranularity(G::tg30Minutes);
    EXPECT_EQ(Timeline->GetTotalSlots(), 48);
    Timeline->SetGranularity(G::tg1Hour);
    EXPECT_EQ(Timeline->GetTotalSlots(), 24);
}

TEST_F(TimelineFixture, JobRunsJoinAdjacentSlotsOfOneJob)
{
    Timeline->Series()->AddSeries(QStringLiteral("A"), 0);
    Add(0, "A", Hm(8), Hm(9));
    Add(0, "a", Hm(9), Hm(10)); // the job comparison ignores case
    Add(0, "A", Hm(10, 0, 20), Hm(11)); // 20 seconds apart still joins
    Add(0, "A", Hm(11, 0, 40), Hm(12)); // 40 seconds apart does not
    fw::TDateTime From = 0, To = 0;
    // Whichever of the three slots is asked, the answer is the whole run from 08:00 to 11:00, so
    // the search has to extend both backwards and forwards from the given index.
    for (int32_t I = 0; I < 3; ++I) {
        ASSERT_TRUE(Timeline->GetJobTimeRange(0, I, From, To));
        EXPECT_DOUBLE_EQ(From, Hm(8)) << I;
        EXPECT_DOUBLE_EQ(To, Hm(11)) << I;
    }
    // The 40-second gap makes the fourth slot start a run of its own, although its job is the
    // same.
    ASSERT_TRUE(Timeline->GetJobTimeRange(0, 3, From, To));
    EXPECT_DOUBLE_EQ(From, Hm(11, 0, 40));
    // A slot of another job between them splits the run.
    Timeline->Series()->GetItem(0)->Slots()->GetItem(1)->SetJobNumber("B");
    // Slot 2 still has job A, but the run of slot 0 now ends at its own end, 09:00: a run joins
    // neighbours in the list and does not reach across another job.
    ASSERT_TRUE(Timeline->GetJobTimeRange(0, 0, From, To));
    EXPECT_DOUBLE_EQ(To, Hm(9));
    EXPECT_FALSE(Timeline->GetJobTimeRange(0, 4, From, To));
    EXPECT_FALSE(Timeline->GetJobTimeRange(1, 0, From, To));
    // From and To still held 08:00 and 09:00 from the last successful call, so zeros here show
    // that a failed call clears them.
    EXPECT_EQ(From, 0);
    EXPECT_EQ(To, 0);
}

TEST_F(TimelineFixture, HighlightsKeepFractionsAndIgnoreBadInput)
{
    Timeline->Series()->AddSeries(QString(), 0);
    Timeline->AddHighlight(0, 0, 0, 0, "none"); // both times 0: nothing
    Timeline->AddHighlight(1, Hm(1), Hm(2), 0, "x"); // index equal to the count: nothing
    Timeline->AddHighlight(-1, Hm(1), Hm(2), 0, "x");
    EXPECT_EQ(Timeline->HighlightCount(), 0);
    // A start of 0 is valid as long as the end is not 0 too: this covers 00:00 to 06:00. The
    // colour 0 asks for the default, 0x66FFD54F.
    Timeline->AddHighlight(0, 0, 0.25, 0, "morning");
    // Full date-times on two successive days; the date part is dropped and the time of day kept,
    // which leaves an end smaller than the start.
    Timeline->AddHighlight(0, 45000 + Hm(23, 30), 45001 + Hm(0, 30), 0xFF00FF00, "night");
    ASSERT_EQ(Timeline->HighlightCount(), 2);
    EXPECT_DOUBLE_EQ(Timeline->Highlight(0)->EndTime, 0.25);
    EXPECT_EQ(Timeline->Highlight(0)->Color, 0x66FFD54Fu);
    // Taking the time back out of a number near 45000 loses some low bits, hence a tolerance
    // instead of an exact comparison.
    EXPECT_NEAR(Timeline->Highlight(1)->StartTime, Hm(23, 30), 1e-9);
    EXPECT_NEAR(Timeline->Highlight(1)->EndTime, Hm(0, 30), 1e-9);
    EXPECT_EQ(Timeline->Highlight(1)->Caption, QStringLiteral("night"));
    // Hours covered, a highlight over midnight marking both sides of it.
    EXPECT_EQ(Timeline->FindHourHighlight(0), 0x66FFD54Fu); // the first added wins
    // The first highlight ends at 06:00, and that end is exclusive: hour 5 is marked, hour 6 is
    // not.
    EXPECT_EQ(Timeline->FindHourHighlight(5), 0x66FFD54Fu);
    EXPECT_EQ(Timeline->FindHourHighlight(6), 0u);
    // Half an hour is enough to mark the hour, since the night highlight starts at 23:30.
    EXPECT_EQ(Timeline->FindHourHighlight(23), 0xFF00FF00u);
    EXPECT_EQ(Timeline->FindHourHighlight(22), 0u);
    Timeline->ClearHighlights();
    EXPECT_EQ(Timeline->HighlightCount(), 0);
    EXPECT_EQ(Timeline->FindHourHighlight(0), 0u);
}

TEST_F(TimelineFixture, CaptionsAndTitles)
{
    auto* First = Timeline->Series()->Add();
    EXPECT_EQ(First->Title(), QStringLiteral("Series 1"));
    EXPECT_EQ(First->DisplayName(), QStringLiteral("Series 1"));
    // An empty title makes DisplayName fall back to a text built from the index, whereas Add
    // stores a real title numbered from 1.
    First->SetTitle(QString());
    EXPECT_EQ(First->DisplayName(), QStringLiteral("Series 0")); // the index, not index + 1
    EXPECT_EQ(Timeline->Series()->Add()->Title(), QStringLiteral("Series 2"));
    auto* Slot = Add(0, QString(), Hm(8), Hm(9, 30));
    EXPECT_EQ(Slot->DisplayName(), QStringLiteral("Slot 0"));
    Slot->SetJobNumber("J-7");
    EXPECT_EQ(Slot->DisplayName(), QStringLiteral("J-7 (%1 - %2)").arg(fw::TimeToStr(Hm(8)), fw::TimeToStr(Hm(9, 30))));
    EXPECT_EQ(Slot->GetSeries(), First);
    EXPECT_EQ(First->GetTimeline(), Timeline.get());
}

TEST_F(TimelineFixture, ActivitiesAndAssignment)
{
    Timeline->Series()->AddSeries(QStringLiteral("A"), 0xFF112233);
    Timeline->AddActivity(1, "X", Hm(1), Hm(2), QString()); // index equal to the count: nothing
    Timeline->AddActivity(0, "X", Hm(1), Hm(2), QStringLiteral("first"));
    auto* Slots = Timeline->Series()->GetItem(0)->Slots();
    ASSERT_EQ(Slots->Count(), 1);
    // The slot keeps 0 and does not copy the row's colour; painting falls back to the row's colour
    // for such a slot.
    EXPECT_EQ(Slots->GetItem(0)->Color(), 0u);
    EXPECT_EQ(Slots->GetItem(0)->Description(), QStringLiteral("first"));
    // The tag is set after the slot was added, so finding 42 in the copy shows that Assign carries
    // over later changes too.
    Slots->GetItem(0)->SetTag(42);

    TQuarvelTimeline Other(nullptr);
    Other.Series()->Assign(Timeline->Series());
    ASSERT_EQ(Other.Series()->Count(), 1);
    const TQuarvelTimelineSeries* Copy = Other.Series()->GetItem(0);
    EXPECT_EQ(Copy->Title(), QStringLiteral("A"));
    EXPECT_EQ(Copy->Color(), 0xFF112233u);
    ASSERT_EQ(Copy->Slots()->Count(), 1);
    EXPECT_EQ(Copy->Slots()->GetItem(0)->Tag(), 42);
    // The copied slot has to point to the series that holds it, not to the one it was copied from.
    EXPECT_EQ(Copy->Slots()->GetItem(0)->GetSeries(), Copy);

    Timeline->ClearAllActivities();
    // Slots was fetched before the clearing and is still used: the rows stay, and just their slots
    // go.
    EXPECT_EQ(Slots->Count(), 0);
    EXPECT_EQ(Timeline->Series()->Count(), 1);
}
