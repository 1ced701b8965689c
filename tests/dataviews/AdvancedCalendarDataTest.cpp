#include "CalendarTestSupport.h"

#include "framework/Data.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

using namespace Quarvel;
using CalendarTest::At;
using CalendarTest::CalendarFixture;
using Mode = TQuarvelCalendarViewMode;

namespace {

// A calendar bound to three tables of an SQLite database in memory: events, rules, exclusions.
class CalendarDataFixture : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        Connection = QStringLiteral("calendar-data-%1").arg(++Serial);
        {
            QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
            Db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(Db.open()) << Db.lastError().text().toStdString();
        }
        Sql("CREATE TABLE events (id BIGINT, start_at DATETIME, end_at DATETIME, title TEXT, body TEXT, "
            "rule INTEGER, grp INTEGER, color INTEGER)");
        Sql("CREATE TABLE rules (rule_id INTEGER, kind VARCHAR(10), interval_value INTEGER, dow INTEGER, "
            "dom INTEGER, mode VARCHAR(10), start_date DATE, end_date DATE, time_of_day TIME, duration INTEGER, "
            "active BOOLEAN)");
        Sql("CREATE TABLE exclusions (id INTEGER, event_id BIGINT, exclude_date DATETIME, reason TEXT)");
        for (auto* Set : { &EventSet, &RuleSet, &ExclusionSet })
            *Set = std::make_unique<fw::TSQLDataSet>(nullptr);
        EventSet->SetTableName(QStringLiteral("events"));
        RuleSet->SetTableName(QStringLiteral("rules"));
        ExclusionSet->SetTableName(QStringLiteral("exclusions"));
        for (auto* Set : { EventSet.get(), RuleSet.get(), ExclusionSet.get() })
            Set->SetConnectionName(Connection);
        for (auto* Source : { &EventSource, &RuleSource, &ExclusionSource })
            *Source = std::make_unique<fw::TDataSource>(nullptr);
        EventSource->SetDataSet(EventSet.get());
        RuleSource->SetDataSet(RuleSet.get());
        ExclusionSource->SetDataSet(ExclusionSet.get());

        TQuarvelCalendarFieldMapping* M = Calendar->FieldMapping();
        M->SetEventIDField(QStringLiteral("id"));
        M->SetStartDateTimeField(QStringLiteral("start_at"));
        M->SetEndDateTimeField(QStringLiteral("end_at"));
        M->SetTitleField(QStringLiteral("title"));
        M->SetTextField(QStringLiteral("body"));
        M->SetRecurrenceTypeField(QStringLiteral("rule"));
        M->SetGroupIDField(QStringLiteral("grp"));
        M->SetColorField(QStringLiteral("color"));
        TQuarvelCalendarRecurrenceFieldMapping* R = Calendar->RecurrenceFieldMapping();
        R->SetRecurrenceTypeField(QStringLiteral("rule_id"));
        R->SetRecurrenceKindField(QStringLiteral("kind"));
        R->SetIntervalValueField(QStringLiteral("interval_value"));
        R->SetDayOfWeekField(QStringLiteral("dow"));
        R->SetDayOfMonthField(QStringLiteral("dom"));
        R->SetMonthDayModeField(QStringLiteral("mode"));
        R->SetStartDateField(QStringLiteral("start_date"));
        R->SetEndDateField(QStringLiteral("end_date"));
        R->SetTimeOfDayField(QStringLiteral("time_of_day"));
        R->SetDurationMinutesField(QStringLiteral("duration"));
        R->SetIsActiveField(QStringLiteral("active"));
        TQuarvelCalendarExclusionFieldMapping* X = Calendar->ExclusionFieldMapping();
        X->SetEventIDField(QStringLiteral("event_id"));
        X->SetExcludeDateField(QStringLiteral("exclude_date"));
    }

    void TearDown() override
    {
        Calendar.reset();
        ExclusionSource.reset();
        RuleSource.reset();
        EventSource.reset();
        ExclusionSet.reset();
        RuleSet.reset();
        EventSet.reset();
        QSqlDatabase::removeDatabase(Connection);
        CalendarFixture::TearDown();
    }

    void Sql(const QString& Statement)
    {
        QSqlQuery Query(QSqlDatabase::database(Connection));
        ASSERT_TRUE(Query.exec(Statement)) << Query.lastError().text().toStdString();
    }
    void Sql(const char* Statement) { Sql(QString::fromUtf8(Statement)); }

    // Opens the three datasets and binds them, the way a form would.
    void Bind(Mode AMode, fw::TDateTime ADate)
    {
        Calendar->SetViewMode(AMode);
        Calendar->SetCurrentDate(ADate);
        EventSet->Open();
        RuleSet->Open();
        ExclusionSet->Open();
        Calendar->SetRecurrenceDataSource(RuleSource.get());
        Calendar->SetExclusionDataSource(ExclusionSource.get());
        Calendar->SetDataSource(EventSource.get());
    }

    // The events' starts, ordered, as "yyyy-mm-dd hh:nn".
    std::vector<std::string> Starts() const
    {
        std::vector<std::string> Result;
        for (int32_t I = 0; I < Calendar->Events()->Count(); ++I)
            Result.push_back(
                fw::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), Calendar->Events()->GetItem(I)->DateTime())
                    .toStdString());
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    static inline int Serial = 0;
    QString Connection;
    std::unique_ptr<fw::TSQLDataSet> EventSet;
    std::unique_ptr<fw::TSQLDataSet> RuleSet;
    std::unique_ptr<fw::TSQLDataSet> ExclusionSet;
    std::unique_ptr<fw::TDataSource> EventSource;
    std::unique_ptr<fw::TDataSource> RuleSource;
    std::unique_ptr<fw::TDataSource> ExclusionSource;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(CalendarDataFixture, ExpandsEachRuleKindOverTheView)
{
    const struct {
        const char* Rule;
        Mode View;
        fw::TDateTime Date;
        Strings Expected;
    } Cases[] = {
        // Every second day from Wednesday 5 June: none on the Monday before the start.
        { "'daily', 2, 0, 0, NULL, '2024-06-05'", Mode::cvmWeek, At(2024, 6, 5),
            { "2024-06-05 09:00", "2024-06-07 09:00", "2024-06-09 09:00" } },
        // Weekday 0: the weekday of the start (a Tuesday); the grid runs to Monday 1 July.
        { "'Weekly', 1, 0, 0, NULL, '2024-06-04'", Mode::cvmMonth, At(2024, 6, 5),
            { "2024-06-04 09:00", "2024-06-11 09:00", "2024-06-18 09:00", "2024-06-25 09:00" } },
        // Fridays, every second week counted from the start.
        { "'weekly', 2, 5, 0, NULL, '2024-06-03'", Mode::cvmMonth, At(2024, 6, 5),
            { "2024-06-07 09:00", "2024-06-21 09:00" } },
        // Day 31 falls on the last day of shorter months.
        { "'monthly', 1, 0, 31, NULL, '2024-01-31'", Mode::cvmMonth, At(2024, 4, 10), { "2024-04-30 09:00" } },
        { "'monthly', 1, 0, 31, NULL, '2024-01-31'", Mode::cvmMonth, At(2024, 2, 10),
            { "2024-01-31 09:00", "2024-02-29 09:00" } },
        // The June grid runs from 27 May to the Monday after it, 1 July.
        { "'monthly', 1, 0, 0, 'last_day', '2024-01-10'", Mode::cvmMonth, At(2024, 6, 5),
            { "2024-05-31 09:00", "2024-06-30 09:00" } },
        { "'monthly', 1, 0, 0, 'first_day', '2024-01-10'", Mode::cvmMonth, At(2024, 6, 5),
            { "2024-06-01 09:00", "2024-07-01 09:00" } },
        { "'monthly', 1, 0, 0, 'other', '2024-01-10'", Mode::cvmMonth, At(2024, 6, 5), { "2024-06-10 09:00" } },
        // Regression: months were counted as 30.4375-day spans, so 31 January + 2 months (60
        // days) missed 31 March; calendar months match it.
        { "'monthly', 2, 0, 0, NULL, '2024-01-31'", Mode::cvmMonth, At(2024, 3, 10), { "2024-03-31 09:00" } },
        // Any other kind: the rule start's day alone.
        { "'yearly', 1, 0, 0, NULL, '2024-06-06'", Mode::cvmWeek, At(2024, 6, 5), { "2024-06-06 09:00" } },
    };
    Sql("INSERT INTO events VALUES (1, '2024-01-01 09:00:00', '2024-01-01 10:00:00', 'Standup', '', 1, 3, 0)");
    Bind(Mode::cvmWeek, At(2024, 6, 5));
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Rule);
        Sql("DELETE FROM rules");
        Sql(QStringLiteral("INSERT INTO rules VALUES (1, %1, NULL, NULL, NULL, NULL)").arg(QString::fromUtf8(C.Rule)));
        RuleSet->Refresh();
        Calendar->SetViewMode(C.View);
        Calendar->SetCurrentDate(C.Date);
        Calendar->RefreshFromDataSource();
        EXPECT_EQ(Starts(), C.Expected);
        for (int32_t I = 0; I < Calendar->Events()->Count(); ++I) {
            const TQuarvelCalendarEvent* E = Calendar->Events()->GetItem(I);
            EXPECT_EQ(E->RecurrenceType(), 1);
            EXPECT_EQ(E->GroupID(), 3);
            EXPECT_EQ(E->Title(), QStringLiteral("Standup"));
            EXPECT_NEAR(E->EndDateTime() - E->DateTime(), 1 / 24.0, 1e-9);
        }
    }
}

// Regression: an "every 2 months" rule from mid-January skipped and doubled months (January,
// April, June, August, September, November in 2024) when months were 30.4375-day spans.
TEST(AdvancedCalendarRecurrence, MonthlyRulesCountCalendarMonths)
{
    const TQuarvelRecurrenceRule Rule
        = TQuarvelRecurrenceRule::Make(QStringLiteral("monthly"), 2, 0, 0, QString(), At(2024, 1, 15));
    std::vector<int> Months;
    for (fw::TDateTime Day = At(2024, 1, 1); Day < At(2025, 1, 1); Day += 1)
        if (Rule.Matches(Day)) {
            EXPECT_EQ(fw::DayOf(Day), 15);
            Months.push_back(fw::MonthOf(Day));
        }
    EXPECT_EQ(Months, (std::vector<int> { 1, 3, 5, 7, 9, 11 }));
}

// Daily sets, and weekly sets on the rule start's weekday, against python-dateutil's rrule.
TEST(AdvancedCalendarRecurrence, DailyAndWeeklySetsMatchDateutil)
{
    const struct {
        const char* Kind;
        int Interval;
        int Y, M, D;
    } Cases[] = {
        { "daily", 1, 2024, 2, 27 },
        { "daily", 3, 2023, 12, 30 },
        { "daily", 10, 2024, 6, 5 },
        { "weekly", 1, 2024, 2, 29 },
        { "weekly", 2, 2024, 1, 1 },
        { "weekly", 5, 2023, 11, 26 },
    };
    QStringList Arguments;
    for (const auto& C : Cases)
        Arguments << QStringLiteral("%1,%2,%3-%4-%5")
                         .arg(QLatin1String(C.Kind))
                         .arg(C.Interval)
                         .arg(C.Y)
                         .arg(C.M, 2, 10, QLatin1Char('0'))
                         .arg(C.D, 2, 10, QLatin1Char('0'));
    const QString Script = QStringLiteral(R"(
import sys, datetime
from dateutil.rrule import rrule, DAILY, WEEKLY
until = datetime.datetime(2024, 12, 31)
for arg in sys.argv[1:]:
    kind, interval, start = arg.split(',')
    freq = DAILY if kind == 'daily' else WEEKLY
    days = rrule(freq, interval=int(interval), dtstart=datetime.datetime.fromisoformat(start), until=until)
    print(' '.join(d.strftime('%Y-%m-%d') for d in days))
)");
    QString Output;
    if (!CalendarTest::RunPython(Script, Arguments, Output))
        GTEST_SKIP() << "python3-dateutil is not installed";
    const QStringList Lines = Output.split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), qsizetype(std::size(Cases)));
    for (size_t I = 0; I < std::size(Cases); ++I) {
        const auto& C = Cases[I];
        SCOPED_TRACE(Arguments[qsizetype(I)].toStdString());
        const TQuarvelRecurrenceRule Rule
            = TQuarvelRecurrenceRule::Make(QLatin1String(C.Kind), C.Interval, 0, 0, QString(), At(C.Y, C.M, C.D));
        QStringList Ours;
        for (fw::TDateTime Day = At(C.Y, C.M, C.D) - 40; Day <= At(2024, 12, 31); Day += 1)
            if (Rule.Matches(Day))
                Ours << fw::FormatDateTime(QStringLiteral("yyyy-mm-dd"), Day);
        EXPECT_EQ(Ours.join(QLatin1Char(' ')), Lines[qsizetype(I)]);
    }
}

TEST_F(CalendarDataFixture, ExclusionsRemoveTheOccurrenceOfTheirDayAtMidnight)
{
    // Identities above 32 bits: 4294967303 read as a 32-bit integer is 7, another event's key.
    Sql("INSERT INTO events VALUES (7, '2024-06-01 09:00', NULL, 'Small', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO events VALUES (4294967303, '2024-06-01 11:00', NULL, 'Large', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO rules VALUES (1, 'daily', 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL)");
    Sql("INSERT INTO exclusions VALUES (1, 7, '2024-06-03 00:00:00', 'holiday')");
    Sql("INSERT INTO exclusions VALUES (2, 4294967303, '2024-06-04', 'away')");
    // A stored time of day matches no occurrence's day.
    Sql("INSERT INTO exclusions VALUES (3, 7, '2024-06-05 09:00:00', 'ignored')");
    Bind(Mode::cvmWeek, At(2024, 6, 5));
    Strings Small;
    Strings Large;
    for (int32_t I = 0; I < Calendar->Events()->Count(); ++I) {
        const TQuarvelCalendarEvent* E = Calendar->Events()->GetItem(I);
        const std::string Day = fw::FormatDateTime(QStringLiteral("dd"), E->DateTime()).toStdString();
        (E->EventID() == 7 ? Small : Large).push_back(Day);
        if (E->EventID() != 7)
            EXPECT_EQ(E->EventID(), 4294967303LL);
    }
    EXPECT_EQ(Small, (Strings { "04", "05", "06", "07", "08", "09" }));
    EXPECT_EQ(Large, (Strings { "03", "05", "06", "07", "08", "09" }));
    // The exclusions are walked with their controls back on and their cursor where it was.
    EXPECT_FALSE(ExclusionSet->ControlsDisabled());
    EXPECT_EQ(ExclusionSet->RecNo(), 1);
}

TEST_F(CalendarDataFixture, RowsReadTheirDefaultsAndRulesTheirSwitches)
{
    Sql("INSERT INTO events VALUES (1, NULL, NULL, 'no start', NULL, NULL, NULL, NULL)");
    // No end: 60 minutes. Colour above the signed range, read as unsigned 32 bits.
    Sql("INSERT INTO events VALUES (2, '2024-06-04 08:00', NULL, 'plain', 'a <b>b</b>', NULL, 9, 4279312947)");
    // Rule 5 does not exist: a single event.
    Sql("INSERT INTO events VALUES (3, '2024-06-06 08:00', '2024-06-06 08:30', 'orphan', NULL, 5, NULL, NULL)");
    // An inactive rule removes its row; a null switch counts as active; duration 0 lasts a minute.
    Sql("INSERT INTO events VALUES (4, '2024-06-03 12:00', '2024-06-03 13:00', 'off', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO events VALUES (5, '2024-06-03 12:00', '2024-06-03 13:00', 'short', NULL, 2, NULL, NULL)");
    Sql("INSERT INTO rules VALUES (1, 'daily', 1, 0, 0, NULL, NULL, NULL, NULL, NULL, 0)");
    Sql("INSERT INTO rules VALUES (2, 'weekly', 1, 0, 0, NULL, NULL, NULL, '07:30:00', 0, NULL)");
    Bind(Mode::cvmWeek, At(2024, 6, 5));
    ASSERT_EQ(Calendar->Events()->Count(), 3);
    const TQuarvelCalendarEvent* Plain = Calendar->Events()->GetItem(0);
    EXPECT_EQ(Plain->EventID(), 2);
    EXPECT_EQ(Plain->EndDateTime(), fw::IncMinute(At(2024, 6, 4, 8), 60));
    EXPECT_EQ(Plain->Color(), 0xFF112233u);
    EXPECT_EQ(Plain->GroupID(), 9);
    EXPECT_EQ(Plain->Text(), QStringLiteral("a <b>b</b>"));
    const TQuarvelCalendarEvent* Orphan = Calendar->Events()->GetItem(1);
    EXPECT_EQ(Orphan->Title(), QStringLiteral("orphan"));
    EXPECT_EQ(Orphan->RecurrenceType(), 5);
    const TQuarvelCalendarEvent* Short = Calendar->Events()->GetItem(2);
    EXPECT_EQ(fw::DateTimeToMilliseconds(Short->DateTime()), fw::DateTimeToMilliseconds(At(2024, 6, 3, 7, 30)));
    EXPECT_EQ(fw::DateTimeToMilliseconds(Short->EndDateTime()) - fw::DateTimeToMilliseconds(Short->DateTime()), 60000);
}

// Regression: occurrences were generated from the view's first day only, so an overnight rule
// lost the part after midnight of the occurrence that began the day before.
TEST_F(CalendarDataFixture, OvernightOccurrencesReachIntoTheFirstDay)
{
    Sql("INSERT INTO events VALUES (1, '2024-05-01 23:00', '2024-05-02 02:00', 'Night', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO rules VALUES (1, 'daily', 1, 0, 0, NULL, '2024-05-01', NULL, NULL, NULL, NULL)");
    const struct {
        Mode View;
        const char* FirstOccurrence; // the one that started the day before the first day shown
        size_t Count;
    } Cases[] = {
        { Mode::cvmDay, "2024-06-04 23:00", 2 }, { Mode::cvmWeek, "2024-06-02 23:00", 8 },
        { Mode::cvmMonth, "2024-05-26 23:00", 37 }, // 27 May to the Monday after the grid, 1 July
    };
    Bind(Mode::cvmDay, At(2024, 6, 5));
    for (const auto& C : Cases) {
        Calendar->SetViewMode(C.View);
        const Strings S = Starts();
        ASSERT_EQ(S.size(), C.Count);
        EXPECT_EQ(S.front(), C.FirstOccurrence);
        // And the occurrence is shown on the first day.
        EXPECT_EQ(Calendar->GetEventsOnDay(Calendar->ViewStartDate()).size(), 2);
    }
}

TEST_F(CalendarDataFixture, FollowsTheDatasetsStateAndTheViewsRange)
{
    Sql("INSERT INTO events VALUES (1, '2024-06-04 08:00', NULL, 'a', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO events VALUES (2, '2024-06-12 08:00', NULL, 'b', NULL, NULL, NULL, NULL)");
    Sql("INSERT INTO rules VALUES (1, 'daily', 1, 0, 0, NULL, NULL, '2024-06-05', NULL, NULL, NULL)");
    Bind(Mode::cvmWeek, At(2024, 6, 5));
    EXPECT_EQ(Starts(), (Strings { "2024-06-04 08:00", "2024-06-05 08:00" }));
    Calendar->GoNext();
    EXPECT_EQ(Starts(), (Strings { "2024-06-12 08:00" }));
    // A closed rule dataset turns every row into a plain event.
    Calendar->GoPrevious();
    RuleSet->Close();
    Calendar->RefreshFromDataSource();
    EXPECT_EQ(Starts(), (Strings { "2024-06-04 08:00" }));
    // Closing the events dataset empties the calendar; reopening reloads it.
    EventSet->Close();
    EXPECT_EQ(Calendar->Events()->Count(), 0);
    EXPECT_TRUE(Calendar->VisibleEvents().isEmpty());
    Sql("INSERT INTO events VALUES (3, '2024-06-06 08:00', NULL, 'c', NULL, NULL, NULL, NULL)");
    EventSet->Open();
    EXPECT_EQ(Starts(), (Strings { "2024-06-04 08:00", "2024-06-06 08:00" }));
    // A refreshed row set reaches the calendar through its data link.
    Sql("DELETE FROM events WHERE id = 1");
    EventSet->Refresh();
    EXPECT_EQ(Starts(), (Strings { "2024-06-06 08:00" }));
    // An empty start field name leaves the events as they are.
    Calendar->FieldMapping()->SetStartDateTimeField(QString());
    Calendar->AddEvent(9, At(2024, 6, 7, 9), At(2024, 6, 7, 10), QStringLiteral("code"), QString(), 0);
    Calendar->RefreshFromDataSource();
    EXPECT_EQ(Calendar->Events()->Count(), 2);
    // A source that goes away is taken off the link and empties the calendar.
    EventSource.reset();
    EXPECT_EQ(Calendar->DataSource(), nullptr);
    EXPECT_EQ(Calendar->Events()->Count(), 0);
    RuleSource.reset();
    EXPECT_EQ(Calendar->RecurrenceDataSource(), nullptr);
}

TEST_F(CalendarDataFixture, AFieldThatCannotBeReadStopsTheRefreshCleanly)
{
    Sql("INSERT INTO events VALUES (1, '2024-06-04 08:00', NULL, 'a', NULL, 1, NULL, NULL)");
    Sql("INSERT INTO events VALUES (2, 'not a date', NULL, 'b', NULL, NULL, NULL, NULL)");
    Sql("INSERT INTO rules VALUES (1, 'daily', 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL)");
    Sql("INSERT INTO exclusions VALUES (1, 1, '2024-06-05', NULL)");
    Calendar->SetCurrentDate(At(2024, 6, 5));
    EventSet->Open();
    RuleSet->Open();
    ExclusionSet->Open();
    Calendar->SetRecurrenceDataSource(RuleSource.get());
    Calendar->SetExclusionDataSource(ExclusionSource.get());
    EventSet->Last(); // the cursor a form left on its row
    EXPECT_THROW(Calendar->SetDataSource(EventSource.get()), fw::EConvertError);
    for (const fw::TDataSet* Set : { EventSet.get(), ExclusionSet.get() })
        EXPECT_FALSE(Set->ControlsDisabled());
    EXPECT_EQ(EventSet->RecNo(), 2);
    // The collection's update ended and the guard was reset: a later refresh works.
    Sql("UPDATE events SET start_at = '2024-06-06 10:00' WHERE id = 2");
    EventSet->Refresh();
    EXPECT_EQ(Starts(),
        (Strings { "2024-06-04 08:00", "2024-06-06 08:00", "2024-06-06 10:00", "2024-06-07 08:00", "2024-06-08 08:00",
            "2024-06-09 08:00" }));
    EXPECT_EQ(Calendar->VisibleEvents().size(), 6);
}

TEST_F(CalendarDataFixture, MappingsCopyWithoutARefreshAndRefreshWhenSet)
{
    Sql("INSERT INTO events VALUES (1, '2024-06-04 08:00', NULL, 'a', NULL, NULL, NULL, NULL)");
    Bind(Mode::cvmWeek, At(2024, 6, 5));
    TQuarvelCalendarFieldMapping Copy(nullptr);
    Copy.Assign(Calendar->FieldMapping());
    EXPECT_EQ(Copy.StartDateTimeField(), QStringLiteral("start_at"));
    Copy.SetTitleField(QStringLiteral("body"));
    Calendar->SetFieldMapping(&Copy); // assigned: no refresh yet
    EXPECT_EQ(Calendar->Events()->GetItem(0)->Title(), QStringLiteral("a"));
    Calendar->FieldMapping()->SetGroupIDField(QStringLiteral("nothing"));
    EXPECT_EQ(Calendar->Events()->GetItem(0)->Title(), QString());
    TQuarvelCalendarExclusionFieldMapping Other(nullptr);
    EXPECT_THROW(Copy.Assign(&Other), fw::EConvertError);
}
