/*
 * Drives a calendar control from three combo boxes, navigation actions and generated sample
 * events. The constructor finds the parts, and Initialise puts combos and calendar into matching
 * start states, then loads events. The combo handlers translate an item's position into an enum
 * value through constant arrays, so the order of the item texts and of the arrays must agree. The
 * calendar itself holds the current date and view mode: MoveBy reads both to decide how far to
 * step, and LoadSampleEvents places its events around that date, so the date has to be set before
 * events are loaded.
 */
#include "demo/Frame_Calendar.h"

#include "demo/FrameParts.h"

#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Platform.h"
#include "framework/Strings.h"

#include <array>
#include <initializer_list>

using namespace Quarvel;

namespace {

// Titles, texts and colours are drawn independently of each other, so a title can appear with a
// description that does not belong to it.
constexpr std::array<const char*, 15> CalendarSampleTitles { "Project Planning", "Code Review", "Sprint Retrospective",
    "Lunch Meeting", "Design Workshop", "Client Call", "Development Time", "Team Building", "Budget Review",
    "Strategy Session", "Product Demo", "Training Session", "Security Audit", "Performance Review", "Vendor Meeting" };

constexpr std::array<const char*, 10> CalendarSampleTexts { "Discuss project milestones and deliverables",
    "Review latest code changes with the team", "Brainstorm new feature ideas",
    "Follow-up on action items from last meeting", "Prepare presentation materials", "Coordinate with stakeholders",
    "Focus on critical tasks", "Address technical debt", "Update documentation", "Plan next quarter objectives" };

// Alpha comes first in each value, and FF makes the colour opaque.
constexpr std::array<fw::TAlphaColor, 10> CalendarSampleColours { 0xFF3498DB, 0xFF2ECC71, 0xFFE74C3C, 0xFFF39C12,
    0xFF9B59B6, 0xFF1ABC9C, 0xFFE67E22, 0xFF34495E, 0xFFECF0F1, 0xFF95A5A6 };

// Same order as the view texts in Initialise: item 0 is the day view, item 2 the month view.
constexpr std::array<TQuarvelCalendarViewMode, 3> CalendarViewModes { TQuarvelCalendarViewMode::cvmDay,
    TQuarvelCalendarViewMode::cvmWeek, TQuarvelCalendarViewMode::cvmMonth };

constexpr std::array<TQuarvelCalendarGranularity, 3> CalendarGranularities { TQuarvelCalendarGranularity::cg15Minutes,
    TQuarvelCalendarGranularity::cg30Minutes, TQuarvelCalendarGranularity::cg60Minutes };

// Nine entries for nine palette texts in Initialise. An entry inserted in only one of the two
// places would shift the later choices to the wrong palette.
constexpr std::array<TQuarvelCalendarColorPalette, 9> CalendarPalettes { TQuarvelCalendarColorPalette::ccpDefault,
    TQuarvelCalendarColorPalette::ccpPrimary, TQuarvelCalendarColorPalette::ccpSecondary,
    TQuarvelCalendarColorPalette::ccpSuccess, TQuarvelCalendarColorPalette::ccpDanger,
    TQuarvelCalendarColorPalette::ccpWarning, TQuarvelCalendarColorPalette::ccpInfo,
    TQuarvelCalendarColorPalette::ccpLight, TQuarvelCalendarColorPalette::ccpDark };

// Dates count in days, so a number of minutes becomes a fraction of a day when divided by this.
constexpr double CalendarMinutesPerDay = 24.0 * 60.0;

// Clearing first lets Initialise run on every visit without the items piling up. Selected is the
// zero-based position of the start item.
void CalendarFillChoices(TQuarvelComboBox* Combo, std::initializer_list<const char*> Items, int32_t Selected)
{
    Combo->Items()->Clear();
    for (const char* Item : Items)
        Combo->Items()->Add(QLatin1String(Item));
    Combo->SetItemIndex(Selected);
}

// Returns false and leaves Chosen untouched when nothing is selected (a negative index) or the
// combo has more items than the array. Callers must therefore use Chosen only after a true result.
template <class TValue, size_t N>
bool CalendarChoice(const TQuarvelComboBox* Combo, const std::array<TValue, N>& Values, TValue& Chosen)
{
    const int32_t Index = Combo->ItemIndex();
    if (Index < 0 || Index >= int32_t(N))
        return false;
    Chosen = Values[size_t(Index)];
    return true;
}

} // namespace

TFR_Calendar::TFR_Calendar(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    // The parts come from the stored form, so they can be looked up only after
    // InitInheritedComponent has read it. The rest of the class uses these pointers without
    // testing them.
    FCalendar = StoredPart<TQuarvelAdvancedCalendar>(this, "Calendar1");
    FViewMode = StoredPart<TQuarvelComboBox>(this, "ComboViewMode");
    FGranularity = StoredPart<TQuarvelComboBox>(this, "ComboGranularity");
    FPalette = StoredPart<TQuarvelComboBox>(this, "ComboColorPalette");
    FCalendar->SetOnEventClick(TQuarvelCalendarEventClickEvent(this, &TFR_Calendar::Calendar1EventClick));
}

void TFR_Calendar::Initialise()
{
    // The start positions 2, 1 and 1 stand for month view, 30 minutes and the primary palette, the
    // same values the calendar is given below. Change both together.
    CalendarFillChoices(FViewMode, { "Day View", "Week View", "Month View" }, 2);
    CalendarFillChoices(FGranularity, { "15 Minutes", "30 Minutes", "1 Hour" }, 1);
    CalendarFillChoices(
        FPalette, { "Default", "Primary", "Secondary", "Success", "Danger", "Warning", "Info", "Light", "Dark" }, 1);
    // The calendar is set directly, so it matches the combos whether or not setting an item index
    // runs the change handlers.
    FCalendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    FCalendar->SetGranularity(TQuarvelCalendarGranularity::cg30Minutes);
    FCalendar->SetColorPalette(TQuarvelCalendarColorPalette::ccpPrimary);
    // Must come before LoadSampleEvents, which reads this date back from the calendar.
    FCalendar->SetCurrentDate(fw::Now());
    Randomize();
    LoadSampleEvents();
}

void TFR_Calendar::Randomize()
{
    // One value from the process-wide generator seeds the page's own, so the sample events differ
    // from visit to visit.
    FRandom.seed(QRandomGenerator::global()->generate());
}

void TFR_Calendar::LoadSampleEvents()
{
    FCalendar->ClearEvents();
    // This is the date the calendar stands on, not necessarily today: loading samples after moving
    // to another month fills that month's surroundings.
    const fw::TDateTime Current = FCalendar->CurrentDate();
    const fw::TDateTime Monday = fw::StartOfTheWeek(Current);
    // Drops the time of day from Day and adds the given one. For 10:30 that is 630 minutes, and
    // 630 / 1440 adds 0.4375 of a day.
    const auto At = [](fw::TDateTime Day, int32_t Hour, int32_t Minute) {
        return fw::DateOf(Day) + (Hour * 60 + Minute) / CalendarMinutesPerDay;
    };
    FCalendar->AddEvent(1, At(Monday, 9, 0), At(Monday, 10, 30), QStringLiteral("Team Standup"),
        QStringLiteral("Daily team sync meeting"), 0xFF3498DB);
    FCalendar->AddEvent(2, At(Monday, 14, 0), At(Monday, 15, 30), QStringLiteral("Client Review"),
        QStringLiteral("Quarterly review with client"), 0xFFE74C3C);
    // Fourteen random events. Their IDs, 10 to 23, stay clear of the fixed events' 1, 2, 100 and
    // 101.
    for (int32_t ID = 10; ID <= 23; ++ID) {
        // Random(14) gives 0 to 13, so the day lies from seven days before the current date to six
        // days after it.
        const fw::TDateTime Day = Current + (Random(14) - 7);
        // Starts fall on a quarter hour from 8:00 to 17:45. With the longest duration of two hours
        // the latest end is 19:45, well before midnight.
        const int32_t StartHour = 8 + Random(10);
        const int32_t StartMinute = Random(4) * 15;
        // Every sample lasts a quarter of an hour to two hours, so its end follows its start on the
        // same day: an end drawn apart from the start could come first, which is no valid event.
        const int32_t Minutes = (1 + Random(8)) * 15;
        const fw::TDateTime Start = At(Day, StartHour, StartMinute);
        const QString Title = QLatin1String(CalendarSampleTitles[size_t(Random(int32_t(CalendarSampleTitles.size())))]);
        const QString Text = QLatin1String(CalendarSampleTexts[size_t(Random(int32_t(CalendarSampleTexts.size())))]);
        const fw::TAlphaColor Colour = CalendarSampleColours[size_t(Random(int32_t(CalendarSampleColours.size())))];
        FCalendar->AddEvent(ID, Start, fw::IncMinute(Start, Minutes), Title, Text, Colour);
    }
    // Two days after Monday is Wednesday, and the training day below, five days after, is
    // Saturday. Ending at 23:59 rather than at midnight keeps each event within its own day.
    FCalendar->AddEvent(100, At(Monday + 2, 0, 0), At(Monday + 2, 23, 59), QStringLiteral("Company Holiday"),
        QStringLiteral("Office closed"), 0xFF9B59B6);
    FCalendar->AddEvent(101, At(Monday + 5, 0, 0), At(Monday + 5, 23, 59), QStringLiteral("Training Day"),
        QStringLiteral("Staff development day"), 0xFF2ECC71);
}

void TFR_Calendar::ComboViewModeChange(fw::TObject* /*Sender*/)
{
    TQuarvelCalendarViewMode Mode {};
    // The initial value of Mode is never passed on: without a valid selection the calendar keeps
    // its present view.
    if (CalendarChoice(FViewMode, CalendarViewModes, Mode))
        FCalendar->SetViewMode(Mode);
}

void TFR_Calendar::ComboGranularityChange(fw::TObject* /*Sender*/)
{
    TQuarvelCalendarGranularity Granularity {};
    if (CalendarChoice(FGranularity, CalendarGranularities, Granularity))
        FCalendar->SetGranularity(Granularity);
}

void TFR_Calendar::ComboColorPaletteChange(fw::TObject* /*Sender*/)
{
    TQuarvelCalendarColorPalette Palette {};
    if (CalendarChoice(FPalette, CalendarPalettes, Palette))
        FCalendar->SetColorPalette(Palette);
}

// Steps by the unit the calendar currently shows; Direction is -1 or 1 from the two actions. A day
// or week is a fixed number of days, but months differ in length, so the month view needs
// IncMonth. Events are not reloaded, so moving far enough leaves the samples behind.
void TFR_Calendar::MoveBy(int32_t Direction)
{
    const fw::TDateTime Current = FCalendar->CurrentDate();
    switch (FCalendar->ViewMode()) {
    case TQuarvelCalendarViewMode::cvmDay:
        FCalendar->SetCurrentDate(Current + Direction);
        break;
    case TQuarvelCalendarViewMode::cvmWeek:
        FCalendar->SetCurrentDate(Current + 7 * Direction);
        break;
    case TQuarvelCalendarViewMode::cvmMonth:
        FCalendar->SetCurrentDate(fw::IncMonth(Current, Direction));
        break;
    }
}

void TFR_Calendar::actPreviousExecute(fw::TObject* /*Sender*/)
{
    MoveBy(-1);
}

void TFR_Calendar::actNextExecute(fw::TObject* /*Sender*/)
{
    MoveBy(1);
}

void TFR_Calendar::actTodayExecute(fw::TObject* /*Sender*/)
{
    FCalendar->SetCurrentDate(fw::Now());
}

void TFR_Calendar::actLoadSampleDataExecute(fw::TObject* /*Sender*/)
{
    // The generator is not seeded again here; it carries on from where it was, so repeated loads
    // draw new events.
    LoadSampleEvents();
}

void TFR_Calendar::actClearAllExecute(fw::TObject* /*Sender*/)
{
    FCalendar->ClearEvents();
}

void TFR_Calendar::Calendar1EventClick(fw::TObject* /*Sender*/, TQuarvelCalendarEvent* Event)
{
    if (!Event)
        return;
    // In this pattern "nn" is the minutes, since "mm" already means the month.
    const QString Pattern = QStringLiteral("dd/mm/yyyy hh:nn");
    // All four values go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a title containing something like "%2" would be filled in by the next value.
    fw::MessageBoxService().ShowMessage(QStringLiteral("Event: %1\r\nStart: %2\r\nEnd: %3\r\nDescription: %4")
                                            .arg(Event->Title(), fw::FormatDateTime(Pattern, Event->DateTime()),
                                                fw::FormatDateTime(Pattern, Event->EndDateTime()), Event->Text()));
}

#include "moc_Frame_Calendar.cpp"
