// The calendar's pointer handling: the hit test over the painted blocks, presses on the header,
// the edge buttons, events and month cells, hovering, drag and wheel scrolling, double clicks,
// long presses, the selection and the stepping from event to event with its flash.

#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/DateUtils.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Milliseconds between flash ticks, about eight of them within the one second that a flash lasts.
constexpr uint32_t FlashInterval = 120;
// A date-time counts in days, so a second is a fraction of one and can be added directly to the
// current time.
constexpr double FlashDays = 1.0 / 86400.0; // one second
// How far the pointer may stray on either axis before a press stops counting as a tap or long
// press. Exactly 8 is still accepted.
constexpr float LongPressSlop = 8;

// Events are ordered by their start date, then by their full start.
bool Earlier(const TQuarvelCalendarEvent* A, const TQuarvelCalendarEvent* B)
{
    const fw::TDateTime DA = fw::DateOf(A->DateTime());
    const fw::TDateTime DB = fw::DateOf(B->DateTime());
    if (DA != DB)
        return DA < DB;
    return A->DateTime() < B->DateTime();
}

} // namespace

// ---------------------------------------------------------------- hit test

bool TQuarvelAdvancedCalendar::MonthCellAt(float X, float Y, int32_t& ARow, int32_t& AColumn) const
{
    // All cells are taken to have the size of the first one, so a division finds the cell. With
    // cells 100 wide, an X of 250 lies in column 2. The size check also prevents a division by
    // zero, and in that case the output arguments stay as they were.
    const fw::TRectF First = GetMonthCellRect(0, 0);
    if (First.Width() <= 0 || First.Height() <= 0)
        return false;
    AColumn = int32_t(std::trunc(X / First.Width()));
    ARow = int32_t(std::trunc((Y - First.Top) / First.Height()));
    return AColumn >= 0 && AColumn < 7 && ARow >= 0 && ARow < GetMonthRowCount();
}

// Finds the event under a point using the rectangles of the current view mode, or returns null.
// The position alone decides, so callers must pass coordinates relative to the calendar.
TQuarvelCalendarEvent* TQuarvelAdvancedCalendar::EventAt(float X, float Y)
{
    const fw::TPointF P { X, Y };
    if (FViewMode == TQuarvelCalendarViewMode::cvmMonth) {
        int32_t Row = 0;
        int32_t Column = 0;
        if (!MonthCellAt(X, Y, Row, Column))
            return nullptr;
        // The cell found by division only narrows the search. The bar rectangles decide whether
        // there is a hit, so a point between bars finds nothing.
        const fw::TRectF Cell = GetMonthCellRect(Row, Column);
        // Every event of the day has a bar position, also those beyond the bars drawn, so the
        // "+n more" line answers with the first event not drawn.
        const QList<TQuarvelCalendarEvent*>& Events = GetEventsOnDay(ViewStartDate() + 7 * Row + Column);
        for (int32_t I = 0; I < Events.size(); ++I)
            if (GetMonthBarRect(Cell, I).Contains(P))
                return Events[I];
        return nullptr;
    }
    // This must come before the division. Truncation rounds toward zero, so a point slightly left
    // of the grid would otherwise land in column 0.
    if (X < FTimeColumnWidth)
        return nullptr;
    const fw::TRectF Area = GetDayAreaRect();
    const int32_t N = GetDayColumnCount();
    // With a time column of 50 and seven columns of 100, an X of 260 gives 210 / 100, which is
    // column 2.
    const int32_t Column = int32_t(std::trunc((X - FTimeColumnWidth) / (Area.Width() / N)));
    if (Column < 0 || Column >= N)
        return nullptr;
    const fw::TRectF ColumnRect = GetDayColumnRect(Column);
    // Painting clips blocks to their column, so the part scrolled under the day headers is no target.
    if (!ColumnRect.Contains(P))
        return nullptr;
    const fw::TDateTime Day = ViewStartDate() + Column;
    // Where blocks overlap, the first match in the day's list is returned.
    for (TQuarvelCalendarEvent* Event : GetEventsOnDay(Day))
        if (GetDayEventBlockRect(ColumnRect, Day, Event).Contains(P))
            return Event;
    return nullptr;
}

// ---------------------------------------------------------------- selection

void TQuarvelAdvancedCalendar::SelectEvent(TQuarvelCalendarEvent* AEvent, bool FireClick, bool Flash, bool Navigate)
{
    // The order of the steps matters: move to the event's date if asked, store the selection,
    // rebuild the visible list, find the event in it, scroll, report the click, and start the
    // flash last. Null is ignored.
    if (!AEvent)
        return;
    // Moving the view can reload the collection and free the event, so only its values are kept.
    const qint64 ID = AEvent->EventID();
    const fw::TDateTime Start = AEvent->DateTime();
    // Changing the date and calling the click handler can both run outside code that destroys the
    // calendar. The guard is tested after each before any member is used again.
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    if (Navigate && fw::DateOf(FCurrentDate) != fw::DateOf(Start)) {
        SetCurrentDate(fw::DateOf(Start));
        if (!Alive)
            return;
    }
    // ID and start are stored before the rebuild, because FSelectedEventIndex is read straight
    // after it.
    FHasSelectedEvent = true;
    FSelectedEventID = ID;
    FSelectedEventDateTime = Start;
    RebuildVisibleEvents();
    int32_t Index = FSelectedEventIndex;
    // If the rebuild gives no index, the first visible event that starts on the same day stands
    // in. If there is none either, the index stays negative and neither scrolling nor a click
    // follows.
    if (Index < 0)
        for (int32_t I = 0; I < FVisibleEvents.size(); ++I)
            if (fw::SameDate(FVisibleEvents[I]->DateTime(), Start)) {
                Index = I;
                break;
            }
    FSelectedEventIndex = Index;
    // Hover follows the selection. SetHovered returns early for an unchanged index, so the cursor
    // has to be set here as well.
    FHoveredEventIndex = Index;
    if (Index < 0) {
        SetCursor(fw::crDefault);
    } else {
        SetCursor(fw::crHandPoint);
        if (Navigate && FViewMode != TQuarvelCalendarViewMode::cvmMonth) {
            const float Visible = std::max(0.0f, GetVisibleGridHeight());
            // The scroll limit is worked out afresh so that the clamp below uses the present hour
            // height and grid height.
            FMaxScrollY = std::max(0.0f, 24 * FHourHeight - Visible);
            const fw::TDateTime EventStart = FVisibleEvents[Index]->DateTime();
            const float Y = (fw::HourOf(EventStart) * 60 + fw::MinuteOf(EventStart)) / 60.0f * FHourHeight;
            // Puts the start of the event 45 percent down the visible grid. With 60 per hour and
            // 600 visible, 14:30 lies at 870, so the offset is 870 - 270 = 600, within the limit
            // of 840. An event at 02:00 would give -150 and is clamped to 0.
            FScrollOffsetY = std::clamp(Y - 0.45f * Visible, 0.0f, FMaxScrollY);
        }
        if (FireClick && FOnEventClick) {
            FOnEventClick(this, FVisibleEvents[Index]);
            if (!Alive)
                return;
        }
    }
    // Uses the saved ID and start rather than the event, which the click handler may have freed by
    // now.
    if (Flash) {
        FFlashEventID = ID;
        FFlashEventDateTime = Start;
        FFlashUntil = fw::Now() + FlashDays;
        FFlashVisible = true;
        FTimer->SetInterval(FlashInterval);
    }
    Repaint();
}

// Scans the whole collection in one pass, so the events need not be sorted. Candidate is the
// nearest event beyond the reference date, Fallback the one to wrap round to. It returns false
// only when the collection is empty.
bool TQuarvelAdvancedCalendar::FindAdjacentEvent(bool Forward, TQuarvelCalendarEvent*& AEvent) const
{
    AEvent = nullptr;
    fw::TDateTime Reference = fw::DateOf(FCurrentDate);
    // A selection takes precedence over the current date as the starting point.
    if (FHasSelectedEvent)
        Reference = fw::DateOf(FSelectedEventDateTime);
    if (FViewMode == TQuarvelCalendarViewMode::cvmDay) {
        const fw::TDateTime Day = fw::DateOf(FCurrentDate);
        const bool DayHasEvents = std::any_of(FVisibleEvents.cbegin(), FVisibleEvents.cend(),
            [Day](const TQuarvelCalendarEvent* E) { return E->DateTime() < Day + 1 && E->EndDateTime() > Day; });
        // When the day shown is empty, the search starts from that day and not from an older
        // selection. With a selection on the 3rd and an empty 20th on view, the next event is
        // looked for after the 20th.
        if (!DayHasEvents)
            Reference = Day;
    }
    TQuarvelCalendarEvent* Candidate = nullptr;
    TQuarvelCalendarEvent* Fallback = nullptr;
    const int32_t Count = FEvents->Count();
    for (int32_t I = 0; I < Count; ++I) {
        TQuarvelCalendarEvent* Event = FEvents->GetItem(I);
        const fw::TDateTime Date = fw::DateOf(Event->DateTime());
        if (Forward) {
            if (!Fallback || Earlier(Event, Fallback))
                Fallback = Event;
            // Whole dates are compared, so events on the reference day are passed over. With
            // events on the 3rd and 7th and the 3rd as reference, this finds the 7th. From the 7th
            // there is no candidate, and the fallback leads back to the earliest event.
            if (Date > Reference && (!Candidate || Earlier(Event, Candidate)))
                Candidate = Event;
        } else {
            if (!Fallback || Earlier(Fallback, Event))
                Fallback = Event;
            // The mirror image: the latest event of the nearest earlier day, or the latest of all
            // when nothing lies before the reference.
            if (Date < Reference && (!Candidate || Earlier(Candidate, Event)))
                Candidate = Event;
        }
    }
    AEvent = Candidate ? Candidate : Fallback;
    return AEvent != nullptr;
}

// Stepping reports a click, flashes the event and moves the view to its date. With a single event
// in the collection, that event is selected again.
void TQuarvelAdvancedCalendar::GoNextEvent()
{
    TQuarvelCalendarEvent* Event = nullptr;
    if (FindAdjacentEvent(true, Event))
        SelectEvent(Event, true, true, true);
}

void TQuarvelAdvancedCalendar::GoPreviousEvent()
{
    TQuarvelCalendarEvent* Event = nullptr;
    if (FindAdjacentEvent(false, Event))
        SelectEvent(Event, true, true, true);
}

void TQuarvelAdvancedCalendar::PreviousButtonClick(fw::TObject*)
{
    GoPreviousEvent();
}

void TQuarvelAdvancedCalendar::NextButtonClick(fw::TObject*)
{
    GoNextEvent();
}

// ---------------------------------------------------------------- pointer

bool TQuarvelAdvancedCalendar::PressHeader(float X, float Y)
{
    // The whole header strip consumes the press, so true is returned even when no button was hit.
    // MouseDown then stops and nothing below the header reacts.
    if (Y >= GetEffectiveHeaderHeight())
        return false;
    const fw::TPointF P { X, Y };
    // ToolbarButton ends the loop by returning null. The loop is left as soon as one button has
    // acted, so the toolbar is not read again after an action that may have changed it.
    for (int32_t I = 0; TQuarvelAdvancedButton* Button = ToolbarButton(I); ++I) {
        const fw::TRectF Rect(
            fw::TPointF { Button->Position()->X(), Button->Position()->Y() }, Button->Width(), Button->Height());
        if (!Rect.Contains(P))
            continue;
        if (Button == FBtnAdd)
            AddButtonClick(Button);
        else if (Button == FBtnToday)
            GoToToday();
        else if (Button == FBtnPrevious)
            GoPreviousEvent();
        else if (Button == FBtnNext)
            GoNextEvent();
        else
            ViewButtonClick(Button);
        break;
    }
    return true;
}

// Offers a left press to the header, the edge buttons, the events and the month cells in that
// order, and stops at the first that takes it.
void TQuarvelAdvancedCalendar::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (!Alive || Button != fw::TMouseButton::mbLeft)
        return;
    if (PressHeader(X, Y))
        return;
    const fw::TPointF P { X, Y };
    // An empty rectangle means that the edge button is not available at the moment.
    if (!FEdgePrevRect.IsEmpty() && FEdgePrevRect.Contains(P)) {
        GoPrevious();
        return;
    }
    if (!FEdgeNextRect.IsEmpty() && FEdgeNextRect.Contains(P)) {
        GoNext();
        return;
    }
    // Drag scrolling is prepared before the event test, so a drag may also begin on an event. The
    // month view does not scroll.
    if (FViewMode != TQuarvelCalendarViewMode::cvmMonth) {
        FIsMouseDown = true;
        FLastMouseX = X;
        FLastMouseY = Y;
    }
    if (TQuarvelCalendarEvent* Event = EventAt(X, Y)) {
        // The press only selects: the release reports the click, so that a tap reports it once
        // and a long press reports no click before it.
        QPointer<TQuarvelCalendarEvent> Pressed(Event);
        SelectEvent(Event, false, false, false);
        // The timer starts even when there is no long press handler, because MouseUp reports a
        // click only while it is running. Both guards are needed, since the selection may have
        // freed the event or the calendar.
        if (Alive && Pressed)
            StartLongPress(Pressed, X, Y);
        return;
    }
    int32_t Row = 0;
    int32_t Column = 0;
    // MonthCellAt is evaluated last and fills Row and Column. Presses on events have returned
    // above, so a date click means that no event was hit. Row 2 and column 3 stand for 17 days
    // after the first day shown.
    if (FViewMode == TQuarvelCalendarViewMode::cvmMonth && FOnDateClick && MonthCellAt(X, Y, Row, Column))
        FOnDateClick(this, ViewStartDate() + 7 * Row + Column);
}

// Acts only on a change of index, so moving the pointer within one event causes no repaint. A
// value of -1 means no event.
void TQuarvelAdvancedCalendar::SetHovered(int32_t AIndex)
{
    if (AIndex == FHoveredEventIndex)
        return;
    FHoveredEventIndex = AIndex;
    SetCursor(AIndex >= 0 ? fw::crHandPoint : fw::crDefault);
    Repaint();
}

void TQuarvelAdvancedCalendar::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    fw::TControl::MouseMove(Shift, X, Y);
    if (!Alive)
        return;
    // Once the pointer has strayed, the release finds nothing armed and reports no click. This is
    // what separates a drag from a tap.
    if (FLongPressTimer && FLongPressTimer->Enabled()
        && (std::abs(X - FLongPressX) > LongPressSlop || std::abs(Y - FLongPressY) > LongPressSlop))
        CancelLongPress();
    if (FIsMouseDown && FViewMode != TQuarvelCalendarViewMode::cvmMonth) {
        // The content follows the pointer: from an offset of 200, moving down by 20 gives 180. The
        // last position is updated each time, so every move adds only its own distance. Hovering
        // is left alone during the drag.
        FScrollOffsetY = std::clamp(FScrollOffsetY - (Y - FLastMouseY), 0.0f, FMaxScrollY);
        FLastMouseX = X;
        FLastMouseY = Y;
        Repaint();
        return;
    }
    TQuarvelCalendarEvent* Event = EventAt(X, Y);
    SetHovered(Event ? int32_t(FVisibleEvents.indexOf(Event)) : -1);
}

void TQuarvelAdvancedCalendar::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Alive)
        return;
    // The release position is kept in every view mode, because DblClick receives no coordinates
    // and tests this point. In the month view the press does not record it.
    FLastMouseX = X;
    FLastMouseY = Y;
    FIsMouseDown = false;
    // An armed timer means that the pointer stayed within the slop and the long press time has not
    // run out, so this is a tap.
    if (IsLongPressArmed() && FOnEventClick) {
        // The event is copied first because CancelLongPress clears the field. The handler is
        // called last, as it may destroy the calendar.
        TQuarvelCalendarEvent* Event = FLongPressEvent;
        CancelLongPress();
        FOnEventClick(this, Event);
        return;
    }
    CancelLongPress();
}

void TQuarvelAdvancedCalendar::MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    fw::TControl::MouseWheel(Shift, WheelDelta, Handled);
    if (!Alive || FViewMode == TQuarvelCalendarViewMode::cvmMonth)
        return;
    // Half of the wheel delta is scrolled, so a delta of 120 moves the offset up by 60, stopping
    // at 0.
    FScrollOffsetY = std::clamp(FScrollOffsetY - 0.5f * WheelDelta, 0.0f, FMaxScrollY);
    Handled = true;
    Repaint();
}

// The event handler runs before the inherited one, which is skipped if the handler destroyed the
// calendar.
void TQuarvelAdvancedCalendar::DblClick()
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    if (TQuarvelCalendarEvent* Event = EventAt(FLastMouseX, FLastMouseY); Event && FOnEventDblClick) {
        FOnEventDblClick(this, Event);
        if (!Alive)
            return;
    }
    fw::TControl::DblClick();
}

void TQuarvelAdvancedCalendar::DoMouseLeave()
{
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    fw::TControl::DoMouseLeave();
    if (!Alive)
        return;
    // Leaving ends hovering, dragging and a pending long press together, so a later release
    // reports no click.
    SetHovered(-1);
    FIsMouseDown = false;
    CancelLongPress();
}

// ---------------------------------------------------------------- long press

bool TQuarvelAdvancedCalendar::IsLongPressArmed() const
{
    // True from the press until the timer fires or is cancelled. MouseUp relies on it to tell a
    // tap from a drag or a finished long press.
    return FLongPressTimer && FLongPressTimer->Enabled() && !FLongPressFired && FLongPressEvent;
}

void TQuarvelAdvancedCalendar::StartLongPress(TQuarvelCalendarEvent* AEvent, float X, float Y)
{
    FLongPressEvent = AEvent;
    FLongPressX = X;
    FLongPressY = Y;
    FLongPressFired = false;
    // The timer is created on the first press and then reused, so its handler is attached only
    // once.
    if (!FLongPressTimer) {
        FLongPressTimer = std::make_unique<fw::TTimer>(nullptr);
        FLongPressTimer->SetEnabled(false);
        FLongPressTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelAdvancedCalendar::LongPressTimerFired));
    }
    // A duration of zero or less becomes 1. Without the limit, a negative value would turn into a
    // huge unsigned interval.
    FLongPressTimer->SetInterval(uint32_t(std::max(1, FLongPressDurationMs)));
    FLongPressTimer->SetEnabled(true);
}

// Returns the press to its idle state and may be called at any time, even before the timer exists.
void TQuarvelAdvancedCalendar::CancelLongPress()
{
    if (FLongPressTimer)
        FLongPressTimer->SetEnabled(false);
    FLongPressEvent = nullptr;
    FLongPressFired = false;
}

void TQuarvelAdvancedCalendar::LongPressTimerFired(fw::TObject*)
{
    // Stopping the timer first makes it fire once per press. It also disarms the press, so the
    // release that follows reports no click.
    FLongPressTimer->SetEnabled(false);
    if (FLongPressFired || !FLongPressEvent)
        return;
    FLongPressFired = true;
    TQuarvelCalendarEvent* Event = FLongPressEvent;
    FLongPressEvent = nullptr;
    QPointer<TQuarvelCalendarEvent> Pressed(Event);
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    // The event is selected and flashed without a click or a change of date. Selecting may run
    // code that frees the event or the calendar, so both guards are checked before the handler is
    // called.
    SelectEvent(Event, false, true, false);
    // The handler receives the position of the original press, not where the pointer has drifted
    // since.
    if (Alive && Pressed && FOnEventLongPress)
        FOnEventLongPress(this, Pressed, FLongPressX, FLongPressY);
}

} // namespace Quarvel
