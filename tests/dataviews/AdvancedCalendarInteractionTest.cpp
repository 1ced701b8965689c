/*
 * Presses, drags, wheel turns and event steps are sent to the calendar through its public methods,
 * and the outcome is read from its handlers and getters. Most points come from the calendar's own
 * geometry, so a press lands where the block is laid out. Long presses and flashes run on
 * fw::TClock, which the tests move forward by hand. What a press becomes depends on what happens
 * before the release: a tap, a long press or a drag.
 */
#include "CalendarTestSupport.h"

#include "framework/Bitmap.h"

using namespace Quarvel;
using CalendarTest::At;
using CalendarTest::CalendarFixture;

namespace {

// Keeps the events in the order they are reported, so a test can check both which event came and
// how often. The pointers are only compared, never followed.
struct TClickRecorder {
    QList<TQuarvelCalendarEvent*> Clicks;
    QList<TQuarvelCalendarEvent*> LongPresses;
    fw::TPointF LongPressPoint;
    // Both handlers hold this recorder's address, so it must stay alive and in place while the
    // calendar can still report.
    void Attach(TQuarvelAdvancedCalendar& Calendar)
    {
        Calendar.SetOnEventClick(
            TQuarvelCalendarEventClickEvent([this](fw::TObject*, TQuarvelCalendarEvent* E) { Clicks.append(E); }));
        Calendar.SetOnEventLongPress(
            TQuarvelCalendarEventLongPressEvent([this](fw::TObject*, TQuarvelCalendarEvent* E, float X, float Y) {
                LongPresses.append(E);
                LongPressPoint = { X, Y };
            }));
    }
};

class CalendarInputFixture : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        Calendar->SetShowCurrentTime(false);
        Calendar->SetCurrentDate(At(2024, 6, 4)); // Tuesday, shown from midnight
        Event = Calendar->AddEvent(5, At(2024, 6, 4, 1), At(2024, 6, 4, 3), "E", "", 0);
        // With the grid starting at 46 + 28 = 74 and 60 pixels an hour, the block runs from 134 to
        // 254 and its centre lies at 194. A test that changes the hour height must compute the
        // point again.
        Centre = BlockOf(Event, 1).CenterPoint();
        Recorder.Attach(*Calendar);
    }
    // Column also serves as the day's offset from the Monday shown: column 1 is 3 June + 1,
    // Tuesday 4 June. An event of another day would be laid out against the wrong date.
    fw::TRectF BlockOf(TQuarvelCalendarEvent* E, int Column)
    {
        const fw::TRectF C = Calendar->GetDayColumnRect(Column);
        return Calendar->GetDayEventBlockRect(C, Calendar->ViewStartDate() + Column, E);
    }
    void Press(fw::TPointF P) { Calendar->MouseDown(fw::TMouseButton::mbLeft, {}, P.X, P.Y); }
    void Release(fw::TPointF P) { Calendar->MouseUp(fw::TMouseButton::mbLeft, {}, P.X, P.Y); }

    TQuarvelCalendarEvent* Event = nullptr;
    fw::TPointF Centre;
    TClickRecorder Recorder;
};

} // namespace

TEST_F(CalendarFixture, EventAtAnswersEveryPaintedBlock)
{
    // 24 * 20 = 480 pixels fit into the 600 - 46 - 28 = 526 visible ones.
    Calendar->SetHourHeight(20); // the whole day in sight
    Calendar->SetCurrentDate(At(2024, 6, 4));
    QList<TQuarvelCalendarEvent*> Events;
    // Five events a day, with day and hour readable from the ID: 310 is Thursday at 10:00.
    for (int Day = 0; Day < 7; ++Day)
        for (int Hour = 0; Hour < 24; Hour += 5)
            Events.append(Calendar->AddEvent(
                Day * 100 + Hour, At(2024, 6, 3 + Day, Hour), At(2024, 6, 3 + Day, Hour + 1), "", "", 0));
    for (TQuarvelCalendarEvent* E : Events) {
        const int Column = int(fw::DateOf(E->DateTime()) - Calendar->ViewStartDate());
        const fw::TRectF Block
            = Calendar->GetDayEventBlockRect(Calendar->GetDayColumnRect(Column), fw::DateOf(E->DateTime()), E);
        // The far corner is taken a tenth of a pixel inside, so the check does not depend on who
        // owns the edge itself.
        for (const fw::TPointF P :
            { Block.TopLeft(), Block.CenterPoint(), fw::TPointF { Block.Right - 0.1f, Block.Bottom - 0.1f } })
            EXPECT_EQ(Calendar->EventAt(P.X, P.Y), E) << E->EventID();
        // Blocks begin 2 pixels inside their column, so this point is in the column but in the gap
        // beside the block.
        EXPECT_EQ(Calendar->EventAt(Block.Left - 0.5f, Block.Top + 1), nullptr);
    }
    EXPECT_EQ(Calendar->EventAt(10, 200), nullptr); // the time column
    // Month bars, also for the events beyond the bars drawn ("+n more" answers with the first).
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    const fw::TRectF Cell = Calendar->GetMonthCellRect(1, 0); // Monday 3 June
    const int Bars = TQuarvelAdvancedCalendar::GetMonthCellBarCount(Cell);
    // A cell is 526 / 5 = 105.2 pixels high and holds 4 bars, so index Bars is the fifth and last
    // event of the day. With more bars, Monday[Bars] would run past the list.
    ASSERT_LT(Bars, 5);
    const QList<TQuarvelCalendarEvent*> Monday = Calendar->GetEventsOnDay(At(2024, 6, 3));
    for (int I = 0; I <= Bars; ++I) {
        const fw::TPointF P = TQuarvelAdvancedCalendar::GetMonthBarRect(Cell, I).CenterPoint();
        EXPECT_EQ(Calendar->EventAt(P.X, P.Y), Monday[I]);
    }
}

// Fault caught: the press reported OnEventClick and the release reported it again, and a long
// press reported a click before the long press.
TEST_F(CalendarInputFixture, TapReportsOneClickAndLongPressNone)
{
    Press(Centre);
    EXPECT_TRUE(Recorder.Clicks.isEmpty());
    EXPECT_EQ(Calendar->SelectedEventIndex(), 0); // the press selects
    // One millisecond short of a long press, so the release still counts as a tap.
    fw::TClock::Advance(599);
    Release(Centre);
    EXPECT_EQ(Recorder.Clicks, QList<TQuarvelCalendarEvent*> { Event });

    Recorder.Clicks.clear();
    // Off centre, so a handler given the block's centre instead of the pressed point would fail.
    const fw::TPointF P { Centre.X + 3, Centre.Y + 2 };
    Press(P);
    fw::TClock::Advance(600);
    EXPECT_EQ(Recorder.LongPresses, QList<TQuarvelCalendarEvent*> { Event });
    EXPECT_EQ(Recorder.LongPressPoint.X, P.X);
    EXPECT_EQ(Recorder.LongPressPoint.Y, P.Y);
    EXPECT_TRUE(Calendar->IsFlashVisible(Event));
    Release(P);
    EXPECT_TRUE(Recorder.Clicks.isEmpty());
}

TEST_F(CalendarInputFixture, MovingBeyondTheSlopCancelsTheLongPress)
{
    // Eight pixels are tolerated along either axis and nine are not.
    const struct {
        float DX, DY;
        bool Fires;
    } Cases[] = { { 8, 0, true }, { 9, 0, false }, { 0, -8, true }, { 0, 9, false } };
    Calendar->SetHourHeight(0.5f); // keeps the drag from scrolling: nothing to scroll
    // The block has moved with the hour height, so the point from SetUp no longer lies on it.
    Centre = BlockOf(Event, 1).CenterPoint();
    for (const auto& C : Cases) {
        Recorder.LongPresses.clear();
        Press(Centre);
        Calendar->MouseMove({}, Centre.X + C.DX, Centre.Y + C.DY);
        fw::TClock::Advance(600);
        EXPECT_EQ(Recorder.LongPresses.size(), C.Fires ? 1 : 0) << C.DX << "," << C.DY;
        Release(Centre);
    }
}

TEST_F(CalendarInputFixture, DragAndWheelScrollTheGrid)
{
    std::unique_ptr<fw::TBitmap>(Calendar->MakeScreenshot()); // painting sets the scroll limit
    ASSERT_GT(Calendar->MaxScrollY(), 0);
    bool Handled = false;
    // Half the wheel delta becomes the scroll distance, with the sign turned: -240 scrolls 120
    // down, then 120 scrolls 60 back.
    Calendar->MouseWheel({}, -240, Handled);
    EXPECT_EQ(Calendar->ScrollOffsetY(), 120);
    Calendar->MouseWheel({}, 120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_EQ(Calendar->ScrollOffsetY(), 60);
    const fw::TPointF Empty { 300, 500 };
    Press(Empty);
    Calendar->MouseMove({}, Empty.X, Empty.Y + 50); // dragging down shows earlier hours
    EXPECT_EQ(Calendar->ScrollOffsetY(), 10);
    // 60 - 100 would give -40, so the offset stops at 0.
    Calendar->MouseMove({}, Empty.X, Empty.Y + 100);
    EXPECT_EQ(Calendar->ScrollOffsetY(), 0);
    Calendar->MouseMove({}, Empty.X, -5000);
    EXPECT_EQ(Calendar->ScrollOffsetY(), Calendar->MaxScrollY());
    Release(Empty);
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    // Cleared because the scroll above left it true; a month view must leave the wheel unhandled.
    Handled = false;
    Calendar->MouseWheel({}, 120, Handled);
    EXPECT_FALSE(Handled);
}

TEST_F(CalendarInputFixture, HoverFollowsThePointer)
{
    Calendar->MouseMove({}, Centre.X, Centre.Y);
    EXPECT_EQ(Calendar->HoveredEventIndex(), 0);
    EXPECT_EQ(Calendar->Cursor(), fw::crHandPoint);
    // (500 - 74) / 60 puts this point just after 07:00, below the block that ends at 03:00.
    Calendar->MouseMove({}, 300, 500);
    EXPECT_EQ(Calendar->HoveredEventIndex(), -1);
    EXPECT_EQ(Calendar->Cursor(), fw::crDefault);
}

TEST_F(CalendarFixture, SteppingWalksDaysAndWraps)
{
    Calendar->SetCurrentDate(At(2024, 6, 4));
    // Late is added before Early, so a step that followed the order of adding would stop at the
    // wrong one.
    auto* Late = Calendar->AddEvent(1, At(2024, 6, 20, 15), At(2024, 6, 20, 16), "", "", 0);
    auto* Early = Calendar->AddEvent(2, At(2024, 6, 20, 9), At(2024, 6, 20, 10), "", "", 0);
    auto* First = Calendar->AddEvent(3, At(2024, 6, 1, 9), At(2024, 6, 1, 10), "", "", 0);
    TClickRecorder Recorder;
    Recorder.Attach(*Calendar);
    Calendar->GoNextEvent(); // the earlier start on the later day
    EXPECT_EQ(Recorder.Clicks, QList<TQuarvelCalendarEvent*> { Early });
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 20));
    EXPECT_TRUE(Calendar->IsSelectedEvent(Early));
    EXPECT_TRUE(Calendar->IsFlashVisible(Early));
    Calendar->GoNextEvent(); // skips the other event of that day and wraps
    EXPECT_EQ(Recorder.Clicks.last(), First);
    Calendar->GoPreviousEvent(); // wraps back to the latest
    EXPECT_EQ(Recorder.Clicks.last(), Late);
    // The flash blinks at 120 ms and stops after a second.
    const bool Before = Calendar->IsFlashVisible(Late);
    fw::TClock::Advance(120);
    EXPECT_NE(Calendar->IsFlashVisible(Late), Before);
    fw::TClock::Advance(1000);
    EXPECT_FALSE(Calendar->IsFlashVisible(Late));
    Calendar->ClearEvents();
    Recorder.Clicks.clear();
    Calendar->ToolbarButton(3)->Click(); // nothing to step to
    EXPECT_TRUE(Recorder.Clicks.isEmpty());
}

TEST_F(CalendarFixture, MonthPressOnAnEmptyCellReportsItsDate)
{
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    QList<fw::TDateTime> Dates;
    Calendar->SetOnDateClick(TQuarvelCalendarDateClickEvent([&](fw::TObject*, fw::TDateTime D) { Dates.append(D); }));
    const fw::TRectF Cell = Calendar->GetMonthCellRect(2, 3);
    // Row 2, column 3 is 27 May + 2 * 7 + 3 = 13 June. The press alone reports it; no release is
    // sent.
    Calendar->MouseDown(fw::TMouseButton::mbLeft, {}, Cell.CenterPoint().X, Cell.Bottom - 2);
    // The weekday-name row counts as the first week row.
    Calendar->MouseDown(fw::TMouseButton::mbLeft, {}, Cell.CenterPoint().X, Calendar->GetBodyRect().Top + 5);
    EXPECT_EQ(Dates, (QList<fw::TDateTime> { At(2024, 6, 13), At(2024, 5, 30) }));
}

TEST_F(CalendarInputFixture, ClickHandlerMayFreeTheCalendar)
{
    // The calendar is destroyed while its own MouseUp is still running, so MouseUp must not touch
    // a member once the handler returns.
    Calendar->SetOnEventClick(
        TQuarvelCalendarEventClickEvent([this](fw::TObject*, TQuarvelCalendarEvent*) { Calendar.reset(); }));
    Press(Centre);
    Release(Centre);
    EXPECT_EQ(Calendar, nullptr);
}

TEST_F(CalendarInputFixture, ClearingTheEventsDisarmsTheLongPress)
{
    // The press is armed for an event that ClearEvents then removes, so neither the clock nor the
    // release may report it.
    Press(Centre);
    Calendar->ClearEvents();
    fw::TClock::Advance(600);
    Release(Centre);
    EXPECT_TRUE(Recorder.LongPresses.isEmpty());
    EXPECT_TRUE(Recorder.Clicks.isEmpty());
}
