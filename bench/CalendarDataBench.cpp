// The calendar's month refresh from SQLite (1,000 event rows, half of them recurring, with 0 or
// 1,000 exclusions), and the recurrence expansion of the same rules side by side with libical's
// recurrence iterator.

#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "framework/Data.h"
#include "framework/DateUtils.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <benchmark/benchmark.h>

#ifdef QUARVEL_HAVE_LIBICAL
#include <libical/ical.h>
#endif

using namespace fw;
using namespace Quarvel;

namespace {

// Events with ids 1 to 500 carry the rule of the same number; the exclusions and both expansion
// benchmarks use this count too.
constexpr int32_t CalendarDataBenchRules = 500;

// Rule I: daily every 1-3 days, weekly every 1-2 weeks on the start's weekday, or monthly every
// 1-2 months on a day 1-28; started 1 March to 29 April 2024.
struct TBenchRule {
    // Points to a string literal, so copies of the struct can share it. DayOfMonth is 0 unless the
    // rule is monthly.
    const char* Kind;
    int32_t Interval;
    int32_t DayOfMonth;
    int32_t Y, M, D;
};

TBenchRule BenchRule(int32_t I)
{
    uint16_t Y, M, D;
    DecodeDate(EncodeDate(2024, 3, 1) + I % 60, Y, M, D);
    switch (I % 3) {
    case 0:
        return { "daily", 1 + I % 3, 0, Y, M, D };
    case 1:
        return { "weekly", 1 + I % 2, 0, Y, M, D };
    default:
        return { "monthly", 1 + I % 2, 1 + I % 28, Y, M, D };
    }
}

// The June 2024 month grid and the Monday after it.
const TDateTime BenchFirstDay = EncodeDate(2024, 5, 27);
// Counted as part of the range: 27 May plus 35 days, which makes 36 days in all.
const TDateTime BenchLastDay = EncodeDate(2024, 7, 1);

// Holds one in-memory database with its open data sets, the sources over them and a calendar fed
// by the sources. The links between these are raw pointers, so the owners here must outlive
// whatever points to them.
struct TCalendarDataBench {
    QString Connection;
    std::unique_ptr<TSQLDataSet> Events, Rules, Exclusions;
    std::unique_ptr<TDataSource> EventSource, RuleSource, ExclusionSource;
    std::unique_ptr<TQuarvelAdvancedCalendar> Calendar;

    explicit TCalendarDataBench(int32_t ExclusionCount)
    {
        // Connection names are global to the process, so the exclusion count in the name keeps the
        // two variants apart.
        Connection = QStringLiteral("calendar-bench-%1").arg(ExclusionCount);
        QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        Db.setDatabaseName(QStringLiteral(":memory:"));
        Db.open();
        QSqlQuery Q(Db);
        Q.exec(QStringLiteral("CREATE TABLE events (id BIGINT, start_at DATETIME, end_at DATETIME, title TEXT, "
                              "rule INTEGER, color INTEGER)"));
        Q.exec(QStringLiteral("CREATE TABLE rules (rule_id INTEGER, kind TEXT, interval_value INTEGER, "
                              "dom INTEGER, start_date DATE, active BOOLEAN)"));
        Q.exec(QStringLiteral("CREATE TABLE exclusions (event_id BIGINT, exclude_date DATETIME)"));
        // One transaction around the inserts spares a commit for each of the rows.
        Db.transaction();
        QSqlQuery Insert(Db);
        Insert.prepare(QStringLiteral("INSERT INTO events VALUES (?, ?, ?, ?, ?, ?)"));
        for (int32_t I = 0; I < 1000; ++I) {
            // Spreads the starts over the 35 days of the grid and the hours 8 to 17. I = 40 gives
            // day 5 and hour 8, so 1 June from 8:00 to 9:00.
            const TDateTime Start = BenchFirstDay + I % 35 + (8 + I % 10) / 24.0;
            Insert.addBindValue(qint64(I + 1));
            Insert.addBindValue(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Start));
            Insert.addBindValue(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Start + 1 / 24.0));
            Insert.addBindValue(QStringLiteral("Event %1").arg(I));
            // The first half get a rule id, and the others NULL, which makes them single events.
            Insert.addBindValue(I < CalendarDataBenchRules ? QVariant(I + 1) : QVariant());
            // The value does not fit a signed 32-bit integer, so it is bound as 64 bits to stay
            // positive.
            Insert.addBindValue(qint64(0xFF336699));
            Insert.exec();
        }
        Insert.prepare(QStringLiteral("INSERT INTO rules VALUES (?, ?, ?, ?, ?, 1)"));
        for (int32_t I = 0; I < CalendarDataBenchRules; ++I) {
            const TBenchRule R = BenchRule(I);
            Insert.addBindValue(I + 1);
            Insert.addBindValue(QString::fromLatin1(R.Kind));
            Insert.addBindValue(R.Interval);
            Insert.addBindValue(R.DayOfMonth);
            // Month and day are padded to two digits, so that the text has the form 2024-03-06.
            Insert.addBindValue(QStringLiteral("%1-%2-%3")
                                    .arg(R.Y)
                                    .arg(R.M, 2, 10, QLatin1Char('0'))
                                    .arg(R.D, 2, 10, QLatin1Char('0')));
            Insert.exec();
        }
        Insert.prepare(QStringLiteral("INSERT INTO exclusions VALUES (?, ?)"));
        // Only ids of recurring events are used. With 1,000 rows each gets two dates: event 1 has
        // I = 0, offset 0, 27 May, and I = 500, offset 3500 % 36 = 8, 4 June.
        for (int32_t I = 0; I < ExclusionCount; ++I) {
            Insert.addBindValue(qint64(1 + I % CalendarDataBenchRules));
            Insert.addBindValue(FormatDateTime(QStringLiteral("yyyy-mm-dd"), BenchFirstDay + (I * 7) % 36));
            Insert.exec();
        }
        Db.commit();

        // Runs after the commit, so the sets open on filled tables.
        const auto MakeSet = [&](const char* Table) {
            auto Set = std::make_unique<TSQLDataSet>(nullptr);
            Set->SetConnectionName(Connection);
            Set->SetTableName(QString::fromLatin1(Table));
            Set->Open();
            return Set;
        };
        Events = MakeSet("events");
        Rules = MakeSet("rules");
        Exclusions = MakeSet("exclusions");
        for (auto* S : { &EventSource, &RuleSource, &ExclusionSource })
            *S = std::make_unique<TDataSource>(nullptr);
        EventSource->SetDataSet(Events.get());
        RuleSource->SetDataSet(Rules.get());
        ExclusionSource->SetDataSet(Exclusions.get());

        Calendar = std::make_unique<TQuarvelAdvancedCalendar>(nullptr);
        Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
        Calendar->SetCurrentDate(EncodeDate(2024, 6, 12));
        TQuarvelCalendarFieldMapping* M = Calendar->FieldMapping();
        M->SetEventIDField(QStringLiteral("id"));
        M->SetStartDateTimeField(QStringLiteral("start_at"));
        M->SetEndDateTimeField(QStringLiteral("end_at"));
        M->SetTitleField(QStringLiteral("title"));
        M->SetRecurrenceTypeField(QStringLiteral("rule"));
        M->SetColorField(QStringLiteral("color"));
        TQuarvelCalendarRecurrenceFieldMapping* R = Calendar->RecurrenceFieldMapping();
        R->SetRecurrenceTypeField(QStringLiteral("rule_id"));
        R->SetRecurrenceKindField(QStringLiteral("kind"));
        R->SetIntervalValueField(QStringLiteral("interval_value"));
        R->SetDayOfMonthField(QStringLiteral("dom"));
        R->SetStartDateField(QStringLiteral("start_date"));
        R->SetIsActiveField(QStringLiteral("active"));
        Calendar->ExclusionFieldMapping()->SetEventIDField(QStringLiteral("event_id"));
        Calendar->ExclusionFieldMapping()->SetExcludeDateField(QStringLiteral("exclude_date"));
        Calendar->SetRecurrenceDataSource(RuleSource.get());
        Calendar->SetExclusionDataSource(ExclusionSource.get());
        // The events are attached last, when the view, the field names, the rules and the
        // exclusions are already in place for whatever the calendar loads from them.
        Calendar->SetDataSource(EventSource.get());
    }

    // Goes from user to used: the calendar, then the sources, then the data sets. The resets are
    // explicit because members would otherwise die after this body, and Qt wants nothing to use a
    // connection when removeDatabase is called.
    ~TCalendarDataBench()
    {
        Calendar.reset();
        EventSource.reset();
        RuleSource.reset();
        ExclusionSource.reset();
        Events.reset();
        Rules.reset();
        Exclusions.reset();
        QSqlDatabase::removeDatabase(Connection);
    }
};

} // namespace

// Each iteration reads the 1,000 event rows from SQLite again; the data link then refreshes the
// calendar, which expands the rules over the month grid.
static void BM_CalendarMonthRefreshFromSQLite(benchmark::State& State)
{
    TCalendarDataBench Bench(int32_t(State.range(0)));
    // Only the event set is read again; the rules and exclusions stay as they were opened.
    for (auto _ : State)
        Bench.Events->Refresh();
    State.counters["events"] = double(Bench.Calendar->Events()->Count());
}
BENCHMARK(BM_CalendarMonthRefreshFromSQLite)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// The refresh's own expansion: every day from the day before the grid (or the rule's start) to
// the Monday after it, tested against the rule.
static void BM_CalendarRecurrenceExpansion(benchmark::State& State)
{
    std::vector<TQuarvelRecurrenceRule> Rules;
    for (int32_t I = 0; I < CalendarDataBenchRules; ++I) {
        const TBenchRule R = BenchRule(I);
        Rules.push_back(TQuarvelRecurrenceRule::Make(
            QString::fromLatin1(R.Kind), R.Interval, 0, R.DayOfMonth, QString(), EncodeDate(R.Y, R.M, R.D)));
    }
    int64_t Count = 0;
    for (auto _ : State) {
        // Reset in each iteration, so that the counter shows the occurrences of one pass and not a
        // running sum.
        Count = 0;
        // The rules start by 29 April, so each is tested on the 37 days from 26 May to 1 July.
        // Matches comes first in the condition, so the day before the grid costs a test but is
        // never counted.
        for (const TQuarvelRecurrenceRule& Rule : Rules)
            for (TDateTime Day = std::max(Rule.Start, BenchFirstDay - 1); Day <= BenchLastDay; Day += 1)
                Count += Rule.Matches(Day) && Day >= BenchFirstDay;
        benchmark::DoNotOptimize(Count);
    }
    State.counters["occurrences"] = double(Count);
}
BENCHMARK(BM_CalendarRecurrenceExpansion)->Unit(benchmark::kMicrosecond);

#ifdef QUARVEL_HAVE_LIBICAL
// The same rules as RRULEs, expanded by libical's iterator from the grid's first day.
static void BM_LibicalRecurrenceExpansion(benchmark::State& State)
{
    struct TIcalRule {
        icalrecurrencetype Recur;
        icaltimetype Start;
    };
    std::vector<TIcalRule> Rules;
    for (int32_t I = 0; I < CalendarDataBenchRules; ++I) {
        const TBenchRule R = BenchRule(I);
        // Builds the rule text, for I = 5 FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=6. A weekly rule
        // names no weekday, so it takes that of its start date.
        QByteArray Text
            = QByteArray("FREQ=") + QByteArray(R.Kind).toUpper() + ";INTERVAL=" + QByteArray::number(R.Interval);
        if (R.DayOfMonth > 0)
            Text += ";BYMONTHDAY=" + QByteArray::number(R.DayOfMonth);
        icaltimetype Start = icaltime_null_time();
        Start.year = R.Y;
        Start.month = R.M;
        Start.day = R.D;
        // Occurrences inherit this hour, which is why Until is set to 23:59: with midnight, those
        // on 1 July would be lost.
        Start.hour = 9;
        Rules.push_back({ icalrecurrencetype_from_string(Text.constData()), Start });
    }
    icaltimetype From = icaltime_null_time();
    From.year = 2024, From.month = 5, From.day = 27;
    icaltimetype Until = icaltime_null_time();
    Until.year = 2024, Until.month = 7, Until.day = 1, Until.hour = 23, Until.minute = 59;
    int64_t Count = 0;
    for (auto _ : State) {
        Count = 0;
        for (const TIcalRule& Rule : Rules) {
            icalrecur_iterator* It = icalrecur_iterator_new(Rule.Recur, Rule.Start);
            // Moves the iterator to the grid's first day, so that it does not return the
            // occurrences since March.
            icalrecur_iterator_set_start(It, From);
            // The rules have no end of their own, so it is the comparison with Until that stops
            // the loop; a null time would mean that the iterator has run out.
            for (icaltimetype T = icalrecur_iterator_next(It);
                 !icaltime_is_null_time(T) && icaltime_compare(T, Until) <= 0; T = icalrecur_iterator_next(It))
                ++Count;
            icalrecur_iterator_free(It);
        }
        benchmark::DoNotOptimize(Count);
    }
    // Covers 27 May to 1 July like the counter of BM_CalendarRecurrenceExpansion, so the two can
    // be compared.
    State.counters["occurrences"] = double(Count);
}
BENCHMARK(BM_LibicalRecurrenceExpansion)->Unit(benchmark::kMicrosecond);
#endif
