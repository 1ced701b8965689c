// The calendar page opened through the main form on a pinned "now": the sample events, every
// random one ending after it starts, the reset on each visit and the moves through the dates.

#include "demo/Frame_Calendar.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"
#include "framework/DateUtils.h"

#include "tests/demo/DemoPageFixture.h"

#include <cmath>

using namespace Quarvel;

namespace {

// Thursday 12 March 2026, 11:20.
const fw::TDateTime CalendarPageNow = fw::EncodeDateTime(2026, 3, 12, 11, 20, 0, 0);

// Every test starts with the page open and the clock pinned, so dates can be compared with
// constants.
class CalendarPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        // Set before the form is made and the page opened, because the page takes its current date
        // and its sample dates from now.
        fw::SetNowProvider([] { return CalendarPageNow; });
        TDemoPageTest::SetUp();
        Page = Open<TFR_Calendar>(&TQuarvelDemoForm::actCalendarExecute, "tiCalendar");
        ASSERT_TRUE(Page);
        Calendar = Part<TQuarvelAdvancedCalendar>("Calendar1");
    }
    void TearDown() override
    {
        TDemoPageTest::TearDown();
        // The form goes first, so that nothing on it sees the time change; the empty provider then
        // ends the pinning for later tests.
        fw::SetNowProvider({});
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    // Returns the first event with this ID, or null if there is none. Loading the samples again
    // replaces the events, so tests look an event up afresh after each load instead of keeping the
    // pointer.
    TQuarvelCalendarEvent* EventOf(qint64 ID) const
    {
        for (int32_t I = 0; I < Calendar->Events()->Count(); ++I)
            if (Calendar->Events()->GetItem(I)->EventID() == ID)
                return Calendar->Events()->GetItem(I);
        return nullptr;
    }
    // Counts whole minutes since midnight and drops the seconds: 17:45 gives 1065.
    static int64_t MinuteOfDay(fw::TDateTime Value) { return fw::HourOf(Value) * 60 + fw::MinuteOf(Value); }

    TFR_Calendar* Page = nullptr;
    TQuarvelAdvancedCalendar* Calendar = nullptr;
};

TEST_F(CalendarPageTest, OpensOnTheMonthOfTodayWithTheFixedSamples)
{
    EXPECT_EQ(Calendar->ViewMode(), TQuarvelCalendarViewMode::cvmMonth);
    EXPECT_EQ(Calendar->Granularity(), TQuarvelCalendarGranularity::cg30Minutes);
    EXPECT_EQ(Calendar->ColorPalette(), TQuarvelCalendarColorPalette::ccpPrimary);
    EXPECT_DOUBLE_EQ(Calendar->CurrentDate(), CalendarPageNow);
    // The view list runs day, week, month, so index 2 agrees with the month view checked above.
    EXPECT_EQ(Part<TQuarvelComboBox>("ComboViewMode")->ItemIndex(), 2);
    // The four fixed samples below plus the fourteen random ones with IDs 10 to 23.
    ASSERT_EQ(Calendar->Events()->Count(), 18);

    struct TCase {
        qint64 ID;
        fw::TDateTime Start, End;
        const char* Title;
    };
    // The Monday of the pinned week. Dates count in days, so adding 10.5 / 24 means 10:30, adding
    // 2 means Wednesday, and 1439 / 1440 of a day is 23:59.
    const fw::TDateTime Monday = fw::EncodeDate(2026, 3, 9);
    for (const TCase& Case : {
             TCase { 1, Monday + 9 / 24.0, Monday + 10.5 / 24.0, "Team Standup" },
             TCase { 2, Monday + 14 / 24.0, Monday + 15.5 / 24.0, "Client Review" },
             TCase { 100, Monday + 2, Monday + 2 + (23 * 60 + 59) / 1440.0, "Company Holiday" },
             TCase { 101, Monday + 5, Monday + 5 + (23 * 60 + 59) / 1440.0, "Training Day" },
         }) {
        TQuarvelCalendarEvent* Event = EventOf(Case.ID);
        ASSERT_TRUE(Event) << Case.ID;
        EXPECT_EQ(Event->Title(), QLatin1String(Case.Title));
        // A millionth of a day is under a tenth of a second, enough for the rounding of the day
        // fractions and far less than a minute.
        EXPECT_NEAR(Event->DateTime(), Case.Start, 1e-6) << Case.ID;
        EXPECT_NEAR(Event->EndDateTime(), Case.End, 1e-6) << Case.ID;
    }
}

// A random sample used to draw its end apart from its start, so it could end hours before it
// began (17:45 to 09:00): wrong data, and an iCalendar export whose end precedes its start.
TEST_F(CalendarPageTest, EveryRandomSampleEndsAQuarterToTwoHoursAfterItStarts)
{
    const fw::TDateTime Today = fw::DateOf(CalendarPageNow);
    // The samples are random, so one load proves little: 40 rounds check 560 of them. Odd rounds
    // load through the button and even ones through Initialise, as both must keep the same rules.
    for (int32_t Round = 0; Round < 40; ++Round) {
        if (Round % 2)
            Click("ButtonLoadSampleData");
        else
            Page->Initialise();
        for (qint64 ID = 10; ID <= 23; ++ID) {
            TQuarvelCalendarEvent* Event = EventOf(ID);
            ASSERT_TRUE(Event) << ID;
            const int64_t Start = MinuteOfDay(Event->DateTime());
            const int64_t Length = fw::MinutesBetween(Event->EndDateTime(), Event->DateTime());
            // Start and end are compared directly, so their order is proved whatever sign the
            // length has.
            EXPECT_GT(Event->EndDateTime(), Event->DateTime()) << ID;
            EXPECT_GE(Length, 15);
            EXPECT_LE(Length, 120);
            EXPECT_EQ(Length % 15, 0);
            EXPECT_GE(Start, 8 * 60);
            // The latest start is 17:45, and with the longest length of 120 minutes the event ends
            // at 19:45, still on the same day as checked below.
            EXPECT_LE(Start, 17 * 60 + 45);
            EXPECT_EQ(Start % 15, 0);
            // Whole days from the pinned date, so the samples lie between 5 and 18 March.
            const double Day = fw::DateOf(Event->DateTime()) - Today;
            EXPECT_GE(Day, -7);
            EXPECT_LE(Day, 6);
            EXPECT_EQ(fw::DateOf(Event->EndDateTime()), fw::DateOf(Event->DateTime()));
        }
    }
}

TEST_F(CalendarPageTest, ARevisitBringsBackTheSamplesViewAndDate)
{
    // Changes the view, palette, date and events away from their opening values, so that each
    // check after the revisit has something to detect.
    Part<TQuarvelComboBox>("ComboViewMode")->SetItemIndex(0);
    Part<TQuarvelComboBox>("ComboColorPalette")->SetItemIndex(8);
    EXPECT_EQ(Calendar->ViewMode(), TQuarvelCalendarViewMode::cvmDay);
    EXPECT_EQ(Calendar->ColorPalette(), TQuarvelCalendarColorPalette::ccpDark);
    Click("ButtonNext");
    Click("ButtonClearAll");
    EXPECT_EQ(Calendar->Events()->Count(), 0);

    // The page is still the open one here, so running its action again must reset it without
    // leaving it first.
    Form->actCalendarExecute(nullptr);
    Settle();
    EXPECT_EQ(Calendar->Events()->Count(), 18);
    EXPECT_EQ(Calendar->ViewMode(), TQuarvelCalendarViewMode::cvmMonth);
    EXPECT_EQ(Calendar->ColorPalette(), TQuarvelCalendarColorPalette::ccpPrimary);
    EXPECT_DOUBLE_EQ(Calendar->CurrentDate(), CalendarPageNow);
    // The choices must be filled afresh and not added to; a second filling on top of the first
    // would give 6.
    EXPECT_EQ(Part<TQuarvelComboBox>("ComboGranularity")->Items()->Count(), 3);
}

TEST_F(CalendarPageTest, PreviousAndNextMoveByTheView)
{
    struct TCase {
        int32_t ViewIndex;
        fw::TDateTime From;
        const char* Button;
        fw::TDateTime To;
    };
    // Half a day. The day cases carry it to show that a move keeps the time of day.
    const fw::TDateTime Noon = 0.5;
    for (const TCase& Case : {
             TCase { 0, fw::EncodeDate(2026, 3, 12) + Noon, "ButtonNext", fw::EncodeDate(2026, 3, 13) + Noon },
             TCase { 0, fw::EncodeDate(2026, 3, 1) + Noon, "ButtonPrevious", fw::EncodeDate(2026, 2, 28) + Noon },
             TCase { 1, fw::EncodeDate(2026, 3, 12), "ButtonPrevious", fw::EncodeDate(2026, 3, 5) },
             TCase { 2, fw::EncodeDate(2026, 1, 31), "ButtonNext", fw::EncodeDate(2026, 2, 28) },
             TCase { 2, fw::EncodeDate(2024, 1, 31), "ButtonNext", fw::EncodeDate(2024, 2, 29) },
         }) {
        // The view is set before the date because it decides the step: a day, seven days or a
        // month. A month step from the 31st stops at the last day of the shorter month, 28
        // February in 2026 and 29 in 2024.
        Part<TQuarvelComboBox>("ComboViewMode")->SetItemIndex(Case.ViewIndex);
        Calendar->SetCurrentDate(Case.From);
        Click(Case.Button);
        EXPECT_NEAR(Calendar->CurrentDate(), Case.To, 1e-6) << Case.ViewIndex << ' ' << Case.Button;
    }
    Click("ButtonToday");
    // The last case left the calendar in February 2024. Today brings back the full pinned moment,
    // 11:20 included.
    EXPECT_DOUBLE_EQ(Calendar->CurrentDate(), CalendarPageNow);
}

TEST_F(CalendarPageTest, ClickingAnEventShowsItsDetails)
{
    // Calls the page's handler directly, so no mouse position or hit test is involved.
    Calendar->OnEventClick()(Calendar, EventOf(2));
    // Comparing the whole list also proves that exactly one message was shown. The dates read day
    // first, and 15.5 hours appears as 15:30.
    EXPECT_EQ(Messages,
        QStringList { QStringLiteral("Event: Client Review\r\nStart: 09/03/2026 14:00\r\nEnd: 09/03/2026 "
                                     "15:30\r\nDescription: Quarterly review with client") });
}

} // namespace
