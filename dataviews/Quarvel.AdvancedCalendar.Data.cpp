// The calendar's dataset binding: the three field mappings, the data link, the refresh that fills
// the event collection from the events dataset, the recurrence rules and the exclusions.

#include "dataviews/Quarvel.AdvancedCalendar.Data.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "framework/Data.h"
#include "framework/DateUtils.h"

#include <QPointer>

#include <cmath>
#include <cstdlib>

namespace Quarvel {

namespace {

// 24 * 60 * 60 * 1000 milliseconds. Both constants serve the integer distances below, where
// differences are taken in milliseconds so that fractions of a day in floating-point dates cannot
// shift a count.
constexpr int64_t CalendarDataMsPerDay = 86400000;
constexpr int64_t CalendarDataMsPerMinute = 60000;

// Whole days from R to D, as the distance in milliseconds truncated to days.
int64_t CalendarDataWholeDays(fw::TDateTime R, fw::TDateTime D)
{
    // Truncation goes toward zero, so callers pass dates in order: Matches turns away every D
    // before Start first, and both of its dates are cut to midnight. From 1 March to 8 March gives
    // 7.
    return (fw::DateTimeToMilliseconds(D) - fw::DateTimeToMilliseconds(R)) / CalendarDataMsPerDay;
}

// The distance has no sign, so an event whose end lies before its start still gives a positive
// length. Seconds are cut: 90 seconds count as 1 minute.
int64_t CalendarDataWholeMinutes(fw::TDateTime A, fw::TDateTime B)
{
    return std::llabs(fw::DateTimeToMilliseconds(B) - fw::DateTimeToMilliseconds(A)) / CalendarDataMsPerMinute;
}

// A mapping's name setter: compare, store, and refresh the owner's events.
void SetMappedName(TQuarvelAdvancedCalendar* Owner, QString& Field, const QString& Value)
{
    // An unchanged name stops here, because the refresh below reads the whole events dataset
    // again.
    if (Field == Value)
        return;
    Field = Value;
    // A mapping may stand without an owner; then the name is only stored.
    if (Owner)
        Owner->RefreshFromDataSource();
}

// Only an explicit False counts. A column that was not found and a null value both answer no here,
// so a rule without an active flag stays in force.
bool IsFalse(const fw::TField* Field)
{
    return Field && !Field->IsNull() && !Field->AsBoolean();
}

} // namespace

// ---------------------------------------------------------------- mappings

TQuarvelCalendarFieldMapping::TQuarvelCalendarFieldMapping(TQuarvelAdvancedCalendar* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelCalendarFieldMapping::GetOwner() const
{
    return FOwner;
}

// The names go straight into the fields and not through the setters, so copying eight of them does
// not start up to eight refreshes; the events take them up at the next refresh. A source of
// another class is left to the base class.
void TQuarvelCalendarFieldMapping::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelCalendarFieldMapping*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FEventIDField = Other->FEventIDField;
    FStartDateTimeField = Other->FStartDateTimeField;
    FEndDateTimeField = Other->FEndDateTimeField;
    FTitleField = Other->FTitleField;
    FTextField = Other->FTextField;
    FRecurrenceTypeField = Other->FRecurrenceTypeField;
    FGroupIDField = Other->FGroupIDField;
    FColorField = Other->FColorField;
}

// The common path of the setters: Field is a reference to the member being changed, so one routine
// can compare, store and refresh for each of them.
void TQuarvelCalendarFieldMapping::Set(QString& Field, const QString& Value)
{
    SetMappedName(FOwner, Field, Value);
}

void TQuarvelCalendarFieldMapping::SetEventIDField(const QString& Value)
{
    Set(FEventIDField, Value);
}

void TQuarvelCalendarFieldMapping::SetStartDateTimeField(const QString& Value)
{
    Set(FStartDateTimeField, Value);
}

void TQuarvelCalendarFieldMapping::SetEndDateTimeField(const QString& Value)
{
    Set(FEndDateTimeField, Value);
}

void TQuarvelCalendarFieldMapping::SetTitleField(const QString& Value)
{
    Set(FTitleField, Value);
}

void TQuarvelCalendarFieldMapping::SetTextField(const QString& Value)
{
    Set(FTextField, Value);
}

void TQuarvelCalendarFieldMapping::SetRecurrenceTypeField(const QString& Value)
{
    Set(FRecurrenceTypeField, Value);
}

void TQuarvelCalendarFieldMapping::SetGroupIDField(const QString& Value)
{
    Set(FGroupIDField, Value);
}

void TQuarvelCalendarFieldMapping::SetColorField(const QString& Value)
{
    Set(FColorField, Value);
}

TQuarvelCalendarRecurrenceFieldMapping::TQuarvelCalendarRecurrenceFieldMapping(TQuarvelAdvancedCalendar* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelCalendarRecurrenceFieldMapping::GetOwner() const
{
    return FOwner;
}

// Copies as the event mapping does: directly, without a refresh for each name.
void TQuarvelCalendarRecurrenceFieldMapping::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelCalendarRecurrenceFieldMapping*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FRecurrenceTypeField = Other->FRecurrenceTypeField;
    FRecurrenceKindField = Other->FRecurrenceKindField;
    FIntervalValueField = Other->FIntervalValueField;
    FDayOfWeekField = Other->FDayOfWeekField;
    FDayOfMonthField = Other->FDayOfMonthField;
    FMonthDayModeField = Other->FMonthDayModeField;
    FStartDateField = Other->FStartDateField;
    FEndDateField = Other->FEndDateField;
    FTimeOfDayField = Other->FTimeOfDayField;
    FDurationMinutesField = Other->FDurationMinutesField;
    FIsActiveField = Other->FIsActiveField;
}

void TQuarvelCalendarRecurrenceFieldMapping::Set(QString& Field, const QString& Value)
{
    SetMappedName(FOwner, Field, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetRecurrenceTypeField(const QString& Value)
{
    Set(FRecurrenceTypeField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetRecurrenceKindField(const QString& Value)
{
    Set(FRecurrenceKindField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetIntervalValueField(const QString& Value)
{
    Set(FIntervalValueField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetDayOfWeekField(const QString& Value)
{
    Set(FDayOfWeekField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetDayOfMonthField(const QString& Value)
{
    Set(FDayOfMonthField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetMonthDayModeField(const QString& Value)
{
    Set(FMonthDayModeField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetStartDateField(const QString& Value)
{
    Set(FStartDateField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetEndDateField(const QString& Value)
{
    Set(FEndDateField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetTimeOfDayField(const QString& Value)
{
    Set(FTimeOfDayField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetDurationMinutesField(const QString& Value)
{
    Set(FDurationMinutesField, Value);
}

void TQuarvelCalendarRecurrenceFieldMapping::SetIsActiveField(const QString& Value)
{
    Set(FIsActiveField, Value);
}

TQuarvelCalendarExclusionFieldMapping::TQuarvelCalendarExclusionFieldMapping(TQuarvelAdvancedCalendar* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelCalendarExclusionFieldMapping::GetOwner() const
{
    return FOwner;
}

// As with the other two mappings, the names are stored without passing through the setters and
// their refresh.
void TQuarvelCalendarExclusionFieldMapping::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelCalendarExclusionFieldMapping*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FExclusionIDField = Other->FExclusionIDField;
    FEventIDField = Other->FEventIDField;
    FExcludeDateField = Other->FExcludeDateField;
    FReasonField = Other->FReasonField;
}

void TQuarvelCalendarExclusionFieldMapping::Set(QString& Field, const QString& Value)
{
    SetMappedName(FOwner, Field, Value);
}

void TQuarvelCalendarExclusionFieldMapping::SetExclusionIDField(const QString& Value)
{
    Set(FExclusionIDField, Value);
}

void TQuarvelCalendarExclusionFieldMapping::SetEventIDField(const QString& Value)
{
    Set(FEventIDField, Value);
}

void TQuarvelCalendarExclusionFieldMapping::SetExcludeDateField(const QString& Value)
{
    Set(FExcludeDateField, Value);
}

void TQuarvelCalendarExclusionFieldMapping::SetReasonField(const QString& Value)
{
    Set(FReasonField, Value);
}

// ---------------------------------------------------------------- recurrence rules

TQuarvelRecurrenceRule TQuarvelRecurrenceRule::Make(const QString& AKind, int32_t AInterval, int32_t ADayOfWeek,
    int32_t ADayOfMonth, const QString& AMonthDayMode, fw::TDateTime AStart)
{
    TQuarvelRecurrenceRule Rule;
    // The kind is matched without regard to case ("Weekly" and "weekly" are the same), while the
    // month-day mode further down must be written exactly as "first_day" or "last_day". Text that
    // matches nothing leaves the member's initial value.
    if (AKind.compare(QLatin1String("daily"), Qt::CaseInsensitive) == 0)
        Rule.Kind = TKind::Daily;
    else if (AKind.compare(QLatin1String("weekly"), Qt::CaseInsensitive) == 0)
        Rule.Kind = TKind::Weekly;
    else if (AKind.compare(QLatin1String("monthly"), Qt::CaseInsensitive) == 0)
        Rule.Kind = TKind::Monthly;
    // A missing, zero or negative interval means every period; Matches divides by this number.
    Rule.Interval = std::max(1, AInterval);
    Rule.DayOfWeek = ADayOfWeek;
    Rule.DayOfMonth = ADayOfMonth;
    if (AMonthDayMode == QLatin1String("first_day"))
        Rule.MonthDayMode = TMonthDay::FirstDay;
    else if (AMonthDayMode == QLatin1String("last_day"))
        Rule.MonthDayMode = TMonthDay::LastDay;
    // The time is cut off, so that day distances are counted from midnight and the start day
    // itself can match.
    Rule.Start = fw::DateOf(AStart);
    return Rule;
}

// Decides for one day, on its own, whether the rule falls on it; there is no running position, so
// the caller may start anywhere in the calendar. Each kind measures the distance from Start in its
// own unit and asks whether that is a multiple of the interval.
bool TQuarvelRecurrenceRule::Matches(fw::TDateTime Day) const
{
    const fw::TDateTime D = fw::DateOf(Day);
    if (D < Start)
        return false;
    // Repeated here so that the modulo cannot divide by zero even for a rule that Make did not
    // build.
    const int32_t N = std::max(1, Interval);
    switch (Kind) {
    case TKind::Daily:
        // With Start on 1 March and an interval of 3, the distances 0, 3 and 6 match: 1, 4 and 7
        // March.
        return CalendarDataWholeDays(Start, D) % N == 0;
    case TKind::Weekly: {
        // Without a weekday of its own, a weekly rule keeps to the weekday of its start.
        const int32_t Weekday = DayOfWeek > 0 ? DayOfWeek : fw::DayOfTheWeek(Start);
        // Weeks are blocks of seven days counted from Start, not calendar weeks. For a start on
        // Wednesday the 1st, weekday Monday and interval 2, Monday the 6th is 5 days on (week 0,
        // matches), the 13th is 12 days on (week 1, no) and the 20th is 19 days on (week 2,
        // matches).
        return fw::DayOfTheWeek(D) == Weekday && (CalendarDataWholeDays(Start, D) / 7) % N == 0;
    }
    case TKind::Monthly: {
        uint16_t DY, DM, DD, RY, RM, RD;
        fw::DecodeDate(D, DY, DM, DD);
        fw::DecodeDate(Start, RY, RM, RD);
        // Calendar months, not spans of an average month's length: those skip and double months
        // ("every 2 months" from mid-January gave January, April, June, August, September).
        const int32_t Months = 12 * (int32_t(DY) - int32_t(RY)) + (int32_t(DM) - int32_t(RM));
        // From November to January of the next year the count is 12 * 1 + (1 - 11) = 2, so a
        // two-month rule holds across the turn of the year.
        if (Months % N != 0)
            return false;
        const int32_t Length = fw::DaysInAMonth(DY, DM);
        // An explicit day of the month goes before the first-day and last-day modes; with none of
        // them, the day of Start is used.
        int32_t Target = RD;
        if (DayOfMonth > 0)
            Target = DayOfMonth;
        else if (MonthDayMode == TMonthDay::FirstDay)
            Target = 1;
        else if (MonthDayMode == TMonthDay::LastDay)
            Target = Length;
        // A day the month does not have falls on its last day: a target of 31 gives 30 in April,
        // so no month in turn is skipped.
        return DD == std::min(Target, Length);
    }
    case TKind::Single:
        break;
    }
    // A rule that does not repeat falls on its start day alone.
    return D == Start;
}

// ---------------------------------------------------------------- data link

void TQuarvelCalendarDataLink::ActiveChanged()
{
    fw::TDataLink::ActiveChanged();
    FCalendar->DataLinkActiveChanged();
}

void TQuarvelCalendarDataLink::DataSetChanged()
{
    fw::TDataLink::DataSetChanged();
    // Walking the rows moves the same dataset this link watches. A notification that comes back
    // from that walk ends at the FRefreshing test in RefreshFromDataSource.
    FCalendar->RefreshFromDataSource();
}

void TQuarvelCalendarDataLink::RecordChanged(fw::TField* Field)
{
    fw::TDataLink::RecordChanged(Field);
    FCalendar->RefreshFromDataSource();
}

// ---------------------------------------------------------------- calendar

fw::TDataSource* TQuarvelAdvancedCalendar::DataSource() const
{
    return FDataLink->DataSource();
}

void TQuarvelAdvancedCalendar::SetDataSource(fw::TDataSource* Value)
{
    fw::TDataSource* Old = FDataLink->DataSource();
    if (Old == Value)
        return;
    if (Old)
        Old->RemoveFreeNotification(this);
    // Asked for first, so that a refresh that raises from the link's state change still leaves
    // the calendar hearing of the source's end.
    if (Value)
        Value->FreeNotification(this);
    // Attaching the source runs the link's notifications and with them a refresh, in which a
    // handler may free the calendar; no member may be touched after that without this test.
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    FDataLink->SetDataSource(Value);
    if (!Alive || !Value)
        return; // The link's active-state change has emptied the calendar.
    // Asked for here too, so that the new source's events appear without relying on the link to
    // report a change of state.
    RefreshFromDataSource();
}

// The rules have no data link here: the source is only remembered, and its dataset is read while
// the events are refreshed. The refresh at the end does nothing as long as no events source is
// set.
void TQuarvelAdvancedCalendar::SetRecurrenceDataSource(fw::TDataSource* Value)
{
    if (FRecurrenceDataSource == Value)
        return;
    if (FRecurrenceDataSource)
        FRecurrenceDataSource->RemoveFreeNotification(this);
    FRecurrenceDataSource = Value;
    if (Value)
        Value->FreeNotification(this);
    RefreshFromDataSource();
}

// Handled like the recurrence source: a remembered pointer with a free notification, consulted for
// each matching day of a recurring event.
void TQuarvelAdvancedCalendar::SetExclusionDataSource(fw::TDataSource* Value)
{
    if (FExclusionDataSource == Value)
        return;
    if (FExclusionDataSource)
        FExclusionDataSource->RemoveFreeNotification(this);
    FExclusionDataSource = Value;
    if (Value)
        Value->FreeNotification(this);
    RefreshFromDataSource();
}

// The calendar keeps its own mapping object and takes over only the names; Value stays with the
// caller, and nullptr changes nothing.
void TQuarvelAdvancedCalendar::SetFieldMapping(TQuarvelCalendarFieldMapping* Value)
{
    if (Value)
        FFieldMapping->Assign(Value);
}

void TQuarvelAdvancedCalendar::SetRecurrenceFieldMapping(TQuarvelCalendarRecurrenceFieldMapping* Value)
{
    if (Value)
        FRecurrenceFieldMapping->Assign(Value);
}

void TQuarvelAdvancedCalendar::SetExclusionFieldMapping(TQuarvelCalendarExclusionFieldMapping* Value)
{
    if (Value)
        FExclusionFieldMapping->Assign(Value);
}

// Empties the calendar when its dataset is closed. The visible events are dropped before the
// collection behind them and then built anew from the empty collection.
void TQuarvelAdvancedCalendar::ClearBoundEvents()
{
    FVisibleEvents.clear();
    FEvents->Clear();
    RebuildVisibleEvents();
    Repaint();
}

void TQuarvelAdvancedCalendar::DataLinkActiveChanged()
{
    // The link can still report a change while the calendar is being torn down; its collections
    // are left alone then.
    if (IsDestroying())
        return;
    const fw::TDataSet* Set = FDataLink->DataSet();
    if (FDataLink->Active() && Set && Set->Active())
        RefreshFromDataSource();
    else
        ClearBoundEvents();
}

// A column that is not mapped or not found and a null value both read as empty text, so callers
// need no test of their own. Memo columns are read as wide text.
QString TQuarvelAdvancedCalendar::ReadFieldText(const fw::TField* AField)
{
    if (!AField || AField->IsNull())
        return {};
    switch (AField->DataType()) {
    case fw::TFieldType::ftMemo:
    case fw::TFieldType::ftFmtMemo:
    case fw::TFieldType::ftWideMemo:
        return AField->AsWideString();
    default:
        return AField->AsString();
    }
}

// What one refresh works with: the view's bounds, the datasets and their columns, looked up once
// and not for each row. The datasets are weak pointers because handlers may free them during the
// walk. The columns are plain pointers owned by their dataset, so test the dataset before using
// them.
struct TQuarvelAdvancedCalendar::TRefreshContext {
    QPointer<fw::TDataSet> Events;
    QPointer<fw::TDataSet> Rules;
    QPointer<fw::TDataSet> Exclusions;
    fw::TDateTime ViewStart = 0;
    fw::TDateTime ViewEnd = 0;
    fw::TDateTime FirstDay = 0;
    fw::TDateTime LastDay = 0;

    fw::TField* EventID = nullptr;
    fw::TField* Start = nullptr;
    fw::TField* End = nullptr;
    fw::TField* Title = nullptr;
    fw::TField* Text = nullptr;
    fw::TField* RecurrenceType = nullptr;
    fw::TField* GroupID = nullptr;
    fw::TField* Color = nullptr;

    fw::TField* RuleKey = nullptr;
    fw::TField* RuleKind = nullptr;
    fw::TField* RuleInterval = nullptr;
    fw::TField* RuleDayOfWeek = nullptr;
    fw::TField* RuleDayOfMonth = nullptr;
    fw::TField* RuleMonthDayMode = nullptr;
    fw::TField* RuleStart = nullptr;
    fw::TField* RuleEnd = nullptr;
    fw::TField* RuleTimeOfDay = nullptr;
    fw::TField* RuleDuration = nullptr;
    fw::TField* RuleIsActive = nullptr;

    fw::TField* ExclusionEventID = nullptr;
    fw::TField* ExclusionDate = nullptr;
    // The two exclusion column names joined by a semicolon, the form in which Locate takes several
    // keys.
    QString ExclusionKeys;
};

namespace {

// For columns the calendar can do without: an empty name means not mapped and gives nullptr
// without a lookup.
fw::TField* FindOptionalField(const fw::TDataSet* Set, const QString& Name)
{
    return Set && !Name.isEmpty() ? Set->FindField(Name) : nullptr;
}

bool IsOpen(const fw::TDataSet* Set)
{
    return Set && Set->Active();
}

} // namespace

// Looks the event and day up in the exclusions dataset. The day is the one on which the occurrence
// starts, so an occurrence running past midnight is excluded by its first day. Without an open
// dataset and both columns nothing is excluded.
bool TQuarvelAdvancedCalendar::IsExcludedOccurrence(TRefreshContext& Context, qint64 AEventID, fw::TDateTime ADay) const
{
    fw::TDataSet* Set = Context.Exclusions;
    if (!IsOpen(Set) || !Context.ExclusionEventID || !Context.ExclusionDate)
        return false;
    const fw::TBookmark Mark = Set->GetBookmark();
    // The values must keep the order of ExclusionKeys: the event's identity, then the day without
    // its time.
    const bool Found = Set->Locate(Context.ExclusionKeys, QVariantList { AEventID, fw::DateOf(ADay) });
    // Locate has moved the dataset; it goes back so that one lookup leaves no trace for the next.
    if (Set->BookmarkValid(Mark))
        Set->GotoBookmark(Mark);
    return Found;
}

// Replaces the whole collection with what the datasets give for the current view: it fixes the
// bounds, clears the events, lets RefreshRows walk the rows and then rebuilds the visible events.
// Nothing is merged, so events added by other means do not outlive a refresh that gets as far as
// the walk.
void TQuarvelAdvancedCalendar::RefreshFromDataSource()
{
    // FRefreshing keeps notifications caused by the walk from starting a second one inside it.
    // During loading the mappings may be only half read, and without an events source the
    // collection is left as it is.
    if (FRefreshing || ComponentState().testFlag(fw::csLoading) || IsDestroying() || !FDataLink->DataSource())
        return;
    fw::TDataSet* EventSet = FDataLink->DataSet();
    if (!IsOpen(EventSet)) {
        ClearBoundEvents();
        return;
    }
    // Without a start column no row can be placed; the events already there stay.
    if (FFieldMapping->StartDateTimeField().isEmpty())
        return;

    FRefreshing = true;
    TRefreshContext Context;
    Context.Events = EventSet;
    Context.ViewStart = ViewStartDate();
    // The end is exclusive: a view whose last date is 31 March ends at 1 April 00:00, so the
    // events of its last day still count.
    Context.ViewEnd = ViewEndDate() + 1;
    Context.FirstDay = fw::DateOf(Context.ViewStart);
    // One second before the exclusive end lies in the last day shown, here 31 March; occurrences
    // are not tried past it.
    Context.LastDay = fw::DateOf(Context.ViewEnd - fw::OneSecond);
    if (FRecurrenceDataSource && IsOpen(FRecurrenceDataSource->DataSet()))
        Context.Rules = FRecurrenceDataSource->DataSet();
    if (FExclusionDataSource && IsOpen(FExclusionDataSource->DataSet()))
        Context.Exclusions = FExclusionDataSource->DataSet();

    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    FEvents->BeginUpdate();
    try {
        FEvents->Clear();
        RefreshRows(Context);
    } catch (...) {
        // If a handler has freed the calendar, its members are gone and only the exception is
        // passed on. Otherwise the update is closed and the flag released, or later refreshes
        // would end at once.
        if (Alive) {
            FEvents->EndUpdate();
            FRefreshing = false;
        }
        throw;
    }
    if (!Alive)
        return;
    // The collection's update is closed before the visible events are built from it.
    FEvents->EndUpdate();
    RebuildVisibleEvents();
    Repaint();
    FRefreshing = false;
}

// Resolves the columns, then walks the events dataset from its first row to its last, handing each
// row to AddRowEvents. The datasets are the ones the host program may be showing, so their
// positions are saved first and put back afterwards.
void TQuarvelAdvancedCalendar::RefreshRows(TRefreshContext& Context)
{
    const TQuarvelCalendarFieldMapping& Map = *FFieldMapping;
    fw::TDataSet* Set = Context.Events;
    Context.EventID = FindOptionalField(Set, Map.EventIDField());
    Context.Start = Set->FindField(Map.StartDateTimeField());
    Context.End = FindOptionalField(Set, Map.EndDateTimeField());
    Context.Title = FindOptionalField(Set, Map.TitleField());
    Context.Text = FindOptionalField(Set, Map.TextField());
    Context.RecurrenceType = FindOptionalField(Set, Map.RecurrenceTypeField());
    Context.GroupID = FindOptionalField(Set, Map.GroupIDField());
    Context.Color = FindOptionalField(Set, Map.ColorField());
    if (fw::TDataSet* Rules = Context.Rules) {
        const TQuarvelCalendarRecurrenceFieldMapping& R = *FRecurrenceFieldMapping;
        Context.RuleKey = Rules->FindField(R.RecurrenceTypeField());
        Context.RuleKind = Rules->FindField(R.RecurrenceKindField());
        Context.RuleInterval = Rules->FindField(R.IntervalValueField());
        Context.RuleDayOfWeek = Rules->FindField(R.DayOfWeekField());
        Context.RuleDayOfMonth = Rules->FindField(R.DayOfMonthField());
        Context.RuleMonthDayMode = Rules->FindField(R.MonthDayModeField());
        Context.RuleStart = Rules->FindField(R.StartDateField());
        Context.RuleEnd = Rules->FindField(R.EndDateField());
        Context.RuleTimeOfDay = Rules->FindField(R.TimeOfDayField());
        Context.RuleDuration = Rules->FindField(R.DurationMinutesField());
        Context.RuleIsActive = Rules->FindField(R.IsActiveField());
    }
    if (fw::TDataSet* Exclusions = Context.Exclusions) {
        const TQuarvelCalendarExclusionFieldMapping& X = *FExclusionFieldMapping;
        Context.ExclusionEventID = Exclusions->FindField(X.EventIDField());
        Context.ExclusionDate = Exclusions->FindField(X.ExcludeDateField());
        Context.ExclusionKeys = X.EventIDField() + QLatin1Char(';') + X.ExcludeDateField();
    }
    // Left before any controls are disabled, so there is nothing to restore. The collection has
    // been cleared by then, and a start column that does not exist gives an empty calendar.
    if (!Context.Start)
        return;

    // Every dataset goes back to the row it was on and gets its controls back, whatever happens
    // in the walk; a handler that runs on the way may have freed any of them.
    fw::TBookmark EventMark;
    fw::TBookmark RuleMark;
    fw::TBookmark ExclusionMark;
    // Keeps controls bound to the same dataset from following the walk row by row; Restore holds
    // the matching EnableControls.
    Set->DisableControls();
    EventMark = Set->GetBookmark();
    if (Context.Rules)
        RuleMark = Context.Rules->GetBookmark();
    if (Context.Exclusions) {
        Context.Exclusions->DisableControls();
        ExclusionMark = Context.Exclusions->GetBookmark();
    }
    // The rows are restored before the controls are enabled, so that bound controls wake up on the
    // row they showed before. Each bookmark is tested, since its row may have gone in the
    // meantime.
    const auto Restore = [&] {
        if (Context.Events && Context.Events->BookmarkValid(EventMark))
            Context.Events->GotoBookmark(EventMark);
        if (IsOpen(Context.Rules) && Context.Rules->BookmarkValid(RuleMark))
            Context.Rules->GotoBookmark(RuleMark);
        if (IsOpen(Context.Exclusions) && Context.Exclusions->BookmarkValid(ExclusionMark))
            Context.Exclusions->GotoBookmark(ExclusionMark);
        if (Context.Events)
            Context.Events->EnableControls();
        if (Context.Exclusions)
            Context.Exclusions->EnableControls();
    };
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    try {
        Set->First();
        while (Alive && Context.Events && !Context.Events->Eof()) {
            // A row without a start gives no event, but the walk still moves on to the next one.
            if (!Context.Start->IsNull())
                AddRowEvents(Context);
            // Adding events and locating rules can run handlers; the calendar and the dataset are
            // tested again before the cursor is moved.
            if (!Alive || !Context.Events)
                break;
            Context.Events->Next();
        }
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
}

// Turns the current row into events: one for a plain row, or one for each matching day of its
// recurrence rule. All occurrences of a row share its identity, title, text, colour and group and
// differ only in their times.
void TQuarvelAdvancedCalendar::AddRowEvents(TRefreshContext& Context)
{
    const fw::TDateTime Start = Context.Start->AsDateTime();
    // An event without an end lasts one hour.
    const fw::TDateTime End
        = Context.End && !Context.End->IsNull() ? Context.End->AsDateTime() : fw::IncMinute(Start, 60);
    // Identities are 64-bit: read as 32-bit integers, distinct events became one, or another's.
    const qint64 EventID = Context.EventID ? Context.EventID->AsLargeInt() : 0;
    const QString Title = ReadFieldText(Context.Title);
    const QString Text = ReadFieldText(Context.Text);
    const int32_t Group = Context.GroupID && !Context.GroupID->IsNull() ? Context.GroupID->AsInteger() : 0;
    // Colours are unsigned: every opaque ARGB value lies above the signed 32-bit range.
    const fw::TAlphaColor Color
        = Context.Color && !Context.Color->IsNull() ? fw::TAlphaColor(uint32_t(Context.Color->AsLargeInt())) : 0;
    // Stays 0 when the rules dataset is closed or its key column is missing, so that such a row is
    // shown once at its own time.
    int32_t RecurrenceType = 0;
    if (Context.RecurrenceType && !Context.RecurrenceType->IsNull() && IsOpen(Context.Rules) && Context.RuleKey)
        RecurrenceType = Context.RecurrenceType->AsInteger();

    const auto Add = [&](fw::TDateTime AStart, fw::TDateTime AEnd) {
        // Both comparisons are strict: an event that ends exactly when the view starts (22:00 to
        // 00:00 on the evening before) is left out, as is one that starts at the view's exclusive
        // end.
        if (!(AStart < Context.ViewEnd && AEnd > Context.ViewStart))
            return;
        TQuarvelCalendarEvent* Item = FEvents->AddEvent(EventID, AStart, AEnd, Title, Text, Color);
        Item->SetRecurrenceType(RecurrenceType);
        Item->SetGroupID(Group);
    };
    // Locate does two jobs: it tells whether the rule exists and puts the rules dataset on its
    // row, from which the columns below are read. A type without a rule falls back to a single
    // event.
    if (RecurrenceType <= 0
        || !Context.Rules->Locate(FRecurrenceFieldMapping->RecurrenceTypeField(), QVariant(RecurrenceType))) {
        Add(Start, End);
        return;
    }
    const fw::TDataSet* Rules = Context.Rules;
    // An inactive rule hides the row altogether; not even its own date is shown.
    if (!IsOpen(Rules) || IsFalse(Context.RuleIsActive))
        return;
    // Both helpers give the fallback for a column that was not found. Date also gives it for a
    // null value, while Number leaves a null to the field's own integer reading.
    const auto Number = [](const fw::TField* F, int32_t Missing) { return F ? F->AsInteger() : Missing; };
    const auto Date = [](const fw::TField* F, fw::TDateTime Missing) {
        return F && !F->IsNull() ? fw::DateOf(F->AsDateTime()) : Missing;
    };
    // Without a start date of its own, the rule counts from the day of the event.
    const TQuarvelRecurrenceRule Rule
        = TQuarvelRecurrenceRule::Make(Context.RuleKind ? Context.RuleKind->AsString() : QString(),
            Number(Context.RuleInterval, 1), Number(Context.RuleDayOfWeek, 0), Number(Context.RuleDayOfMonth, 0),
            Context.RuleMonthDayMode ? Context.RuleMonthDayMode->AsString() : QString(),
            Date(Context.RuleStart, fw::DateOf(Start)));
    // An open-ended rule runs to the last day shown, and a later end is cut to it, so the loop
    // below stays within the view.
    const fw::TDateTime RuleEnd = std::min(Context.LastDay, Date(Context.RuleEnd, Context.LastDay));
    // The rule's time of day goes before the event's; only the time part of either is used.
    const fw::TDateTime TimeOfDay = fw::TimeOf(
        Context.RuleTimeOfDay && !Context.RuleTimeOfDay->IsNull() ? Context.RuleTimeOfDay->AsDateTime() : Start);
    // At least one minute, so that each occurrence ends after it starts. A duration given by the
    // rule replaces the event's own length.
    int64_t Duration = std::max<int64_t>(1, CalendarDataWholeMinutes(Start, End));
    if (Context.RuleDuration && !Context.RuleDuration->IsNull())
        Duration = std::max<int64_t>(1, Context.RuleDuration->AsInteger());
    // An occurrence of an earlier day can still cover the first day shown (23:00 to 02:00): days
    // are tried from as far back as the occurrence's length reaches, not from the first day.
    const int64_t ReachDays = (Duration + 24 * 60 - 1) / (24 * 60);
    for (fw::TDateTime Day = std::max(Rule.Start, Context.FirstDay - double(ReachDays)); Day <= RuleEnd; Day += 1) {
        // The rule is asked first because it only computes; the exclusion lookup moves a dataset
        // and is made for matching days alone.
        if (!Rule.Matches(Day) || IsExcludedOccurrence(Context, EventID, Day))
            continue;
        const fw::TDateTime OccurrenceStart = Day + TimeOfDay;
        // Add drops what the reach back brought in needlessly. For a view from 1 March and a
        // length of 180 minutes, the occurrence of the day before is kept when it starts at 23:00
        // (ends 02:00) and left out when it starts at 10:00 (ends 13:00).
        Add(OccurrenceStart, fw::IncMinute(OccurrenceStart, Duration));
    }
}

} // namespace Quarvel
