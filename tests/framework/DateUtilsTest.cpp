#include "framework/DateUtils.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace fw;

namespace {

// United States English settings and a restored "now" provider around every test.
class DateUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings();
        SetFormatSettings(TFormatSettings());
    }
    void TearDown() override
    {
        SetFormatSettings(FSaved);
        SetNowProvider(nullptr);
    }

private:
    TFormatSettings FSaved;
};

QString Stamp(TDateTime Value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), Value, TFormatSettings());
}

} // namespace

TEST_F(DateUtilsTest, EncodeDateEpochTable)
{
    const struct {
        uint16_t Y, M, D;
        double Days;
    } Cases[] = {
        { 1899, 12, 30, 0.0 }, // the epoch
        { 1899, 12, 29, -1.0 }, // before it: negative
        { 1900, 1, 1, 2.0 }, //
        { 1900, 3, 1, 61.0 }, // 1900 is no leap year
        { 1970, 1, 1, 25569.0 }, // UnixDateDelta
        { 2000, 2, 29, 36585.0 }, // 2000 is a leap year (divisible by 400)
        { 1, 1, 1, -693593.0 }, // the first encodable day
        { 9999, 12, 31, 2958465.0 }, // the last one
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Days) << C.Y << "-" << C.M << "-" << C.D;
        uint16_t Y, M, D;
        DecodeDate(C.Days, Y, M, D);
        EXPECT_EQ(Y, C.Y);
        EXPECT_EQ(M, C.M);
        EXPECT_EQ(D, C.D);
    }
}

TEST_F(DateUtilsTest, EncodeRejectsInvalidFields)
{
    TDateTime Out = 0;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, Out)); // not a leap year
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, Out));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, Out)); // century, not divisible by 400
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, Out));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, Out));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, Out));
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31, Out));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, Out)); // no 24:00
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, Out));
    try {
        EncodeDate(2024, 0, 1);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Invalid argument to date encode"));
    }
    try {
        EncodeTime(0, 60, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Invalid argument to time encode"));
    }
}

TEST_F(DateUtilsTest, NegativeValuesCountTheTimeForward)
{
    // -1.25: the day is the 29th (toward the past), the time 06:00 (forward from midnight).
    EXPECT_EQ(Stamp(-1.25), QStringLiteral("1899-12-29 06:00:00.000"));
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_EQ(Stamp(-1.75), QStringLiteral("1899-12-29 18:00:00.000"));
    // Between -1 and 0 the whole part is still the epoch day.
    EXPECT_EQ(Stamp(-0.5), QStringLiteral("1899-12-30 12:00:00.000"));
    EXPECT_EQ(DayOfWeek(-6), 1); // 24 December 1899 was a Sunday
    // Stepping by time units crosses the epoch properly.
    EXPECT_EQ(IncHour(0.25, -12), -1.75);
    EXPECT_EQ(IncDay(-1.25, 1), 0.25);
    EXPECT_EQ(MilliSecondsBetween(-1.25, 0.25), int64_t(MSecsPerDay));
}

TEST_F(DateUtilsTest, DecodeTimeRoundsToWholeMilliseconds)
{
    const TDateTime Base = EncodeDateTime(2024, 3, 5, 10, 20, 30, 999);
    EXPECT_EQ(Stamp(Base + 0.6 * OneMillisecond), QStringLiteral("2024-03-05 10:20:31.000")); // rounds up
    EXPECT_EQ(Stamp(Base + 0.4 * OneMillisecond), QStringLiteral("2024-03-05 10:20:30.999")); // rounds down
    // Rounding may carry into the next day, which the date part sees as well.
    const TDateTime AlmostMidnight = EncodeDate(2024, 3, 5) + (MSecsPerDay - 0.4) / MSecsPerDay;
    EXPECT_EQ(Stamp(AlmostMidnight), QStringLiteral("2024-03-06 00:00:00.000"));
    uint16_t H, N, S, Ms;
    DecodeTime(EncodeTime(23, 59, 59, 999), H, N, S, Ms);
    EXPECT_EQ(H, 23);
    EXPECT_EQ(N, 59);
    EXPECT_EQ(S, 59);
    EXPECT_EQ(Ms, 999);
    EXPECT_EQ(MilliSecondOf(EncodeTime(0, 0, 0, 7)), 7);
}

TEST_F(DateUtilsTest, WeekdaysBothWays)
{
    const struct {
        uint16_t Y, M, D;
        uint16_t Original; // 1 = Sunday
        uint16_t Iso; // 1 = Monday
    } Cases[] = {
        { 1899, 12, 30, 7, 6 }, // the epoch was a Saturday
        { 2024, 1, 1, 2, 1 }, // Monday
        { 2024, 1, 7, 1, 7 }, // Sunday
        { 1, 1, 1, 2, 1 }, // day 1 of the calendar was a Monday
    };
    for (const auto& C : Cases) {
        const TDateTime Value = EncodeDate(C.Y, C.M, C.D);
        EXPECT_EQ(DayOfWeek(Value), C.Original) << C.Y;
        EXPECT_EQ(DayOfTheWeek(Value), C.Iso) << C.Y;
    }
}

TEST_F(DateUtilsTest, IncMonthClampsTheDay)
{
    const struct {
        uint16_t Y, M, D;
        int Months;
        uint16_t EY, EM, ED;
    } Cases[] = {
        { 2023, 1, 31, 1, 2023, 2, 28 }, // into a short February
        { 2024, 1, 31, 1, 2024, 2, 29 }, // leap February
        { 2024, 3, 31, -1, 2024, 2, 29 }, // backwards
        { 2024, 3, 31, 1, 2024, 4, 30 }, //
        { 2023, 11, 15, 3, 2024, 2, 15 }, // across a year end
        { 2023, 12, 31, -12, 2022, 12, 31 }, { 2024, 2, 29, 12, 2025, 2, 28 }, // IncYear from a leap day
    };
    for (const auto& C : Cases) {
        const TDateTime From = EncodeDateTime(C.Y, C.M, C.D, 13, 45, 0, 0);
        EXPECT_EQ(IncMonth(From, C.Months), EncodeDateTime(C.EY, C.EM, C.ED, 13, 45, 0, 0))
            << C.Y << "-" << C.M << "-" << C.D << " + " << C.Months; // the time is kept
    }
    EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
    EXPECT_EQ(Stamp(IncMonth(-1.25, 1)), QStringLiteral("1900-01-29 06:00:00.000"));
}

TEST_F(DateUtilsTest, StartsAndEnds)
{
    const TDateTime Wednesday = EncodeDateTime(2024, 1, 10, 14, 0, 0, 0);
    EXPECT_EQ(StartOfTheWeek(Wednesday), EncodeDate(2024, 1, 8)); // Monday 00:00
    EXPECT_EQ(StartOfTheWeek(EncodeDate(2024, 1, 14)), EncodeDate(2024, 1, 8)); // Sunday ends the week
    EXPECT_EQ(StartOfTheWeek(EncodeDate(2024, 1, 8)), EncodeDate(2024, 1, 8)); // Monday starts it
    EXPECT_EQ(Stamp(EndOfTheWeek(Wednesday)), QStringLiteral("2024-01-14 23:59:59.999"));
    EXPECT_EQ(Stamp(StartOfTheMonth(Wednesday)), QStringLiteral("2024-01-01 00:00:00.000"));
    EXPECT_EQ(Stamp(EndOfTheMonth(EncodeDate(2024, 2, 10))), QStringLiteral("2024-02-29 23:59:59.999"));
    EXPECT_EQ(Stamp(StartOfTheDay(Wednesday)), QStringLiteral("2024-01-10 00:00:00.000"));
    EXPECT_EQ(Stamp(EndOfTheDay(Wednesday)), QStringLiteral("2024-01-10 23:59:59.999"));
    EXPECT_EQ(Stamp(EndOfTheYear(Wednesday)), QStringLiteral("2024-12-31 23:59:59.999"));
    EXPECT_EQ(Stamp(EndOfTheDay(-1.25)), QStringLiteral("1899-12-29 23:59:59.999"));
    EXPECT_EQ(DaysInMonth(EncodeDate(2023, 2, 1)), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DateOf(Wednesday), EncodeDate(2024, 1, 10));
    EXPECT_TRUE(SameTime(TimeOf(Wednesday), EncodeTime(14, 0, 0, 0)));
}

TEST_F(DateUtilsTest, SpansCountWholeUnits)
{
    const TDateTime A = EncodeDate(2024, 1, 1);
    const TDateTime B = EncodeDateTime(2024, 1, 3, 23, 59, 59, 999);
    EXPECT_EQ(DaysBetween(A, B), 2); // not yet three
    EXPECT_EQ(DaysBetween(B, A), 2); // either order
    EXPECT_EQ(HoursBetween(A, B), 71);
    EXPECT_EQ(MinutesBetween(A, B), 71 * 60 + 59);
    // One second as a double is not exact; counting milliseconds still finds it.
    EXPECT_EQ(SecondsBetween(EncodeTime(0, 0, 1, 0), 0), 1);
    EXPECT_EQ(SecondsBetween(A + 3 * OneSecond, A), 3);
    EXPECT_TRUE(SameDateTime(A, A + 0.4 * OneMillisecond));
    EXPECT_FALSE(SameDateTime(A, A + OneMillisecond));
    EXPECT_TRUE(SameDate(A, A + 0.99));
    EXPECT_EQ(CompareDateTime(A, B), -1);
    EXPECT_EQ(CompareDateTime(B, A), 1);
    EXPECT_EQ(CompareDateTime(A, A + 0.2 * OneMillisecond), 0);
    EXPECT_EQ(RecodeTime(B, 8, RecodeLeaveFieldAsIs, 0, 0), EncodeDateTime(2024, 1, 3, 8, 59, 0, 0));
    EXPECT_EQ(DateTimeToUnix(UnixDateDelta + 1), 86400);
    EXPECT_EQ(UnixToDateTime(-86400), UnixDateDelta - 1);
}

TEST_F(DateUtilsTest, FormatDateTimePatterns)
{
    const TDateTime Value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 42); // a Tuesday afternoon
    const struct {
        const char* Pattern;
        const char* Expected;
    } Cases[] = {
        { "dddd, d mmmm yyyy", "Tuesday, 5 March 2024" }, { "d mmm", "5 Mar" }, { "hh:nn", "14:07" },
        { "yyyymmddhhnnsszzz", "20240305140709042" },
        { "yyyymmdd\"T\"hhnnss\"Z\"", "20240305T140709Z" }, // quoted literals
        { "dd/mm/yyyy hh:nn", "05/03/2024 14:07" }, { "hh:mm", "14:07" }, // m right after h is minutes
        { "hh'h'mm", "14h07" }, // quoted text keeps it so
        { "mm/dd hh:nn:ss mm", "03/05 14:07:09 03" }, // elsewhere m is the month
        { "h:nn am/pm", "2:07 pm" }, // the pattern's own case
        { "h:nn AM/PM", "2:07 PM" }, //
        { "h a/p", "2 p" }, //
        { "h ampm", "2 PM" }, // TimePMString
        { "hh 'am/pm'", "14 am/pm" }, // quoted: still 24 hours
        { "yy", "24" }, //
        { "m/d/yy", "3/5/24" }, //
        { "ddd", "Tue" }, //
        { "z|zzz", "42|042" }, //
        { "DD-MM-YYYY", "05-03-2024" }, // letters in either case
        { "ddddd", "3/5/2024" }, // ShortDateFormat
        { "dddddd", "Tuesday, March 5, 2024" }, // LongDateFormat
        { "t", "2:07 PM" }, // ShortTimeFormat
        { "tt", "2:07:09 PM" }, // LongTimeFormat
        { "c", "3/5/2024 2:07:09 PM" }, //
        { "", "3/5/2024 2:07:09 PM" }, // empty pattern means c
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatDateTime(QLatin1String(C.Pattern), Value), QLatin1String(C.Expected)) << C.Pattern;

    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), EncodeDate(2024, 3, 5)), QStringLiteral("3/5/2024")); // no midnight
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn ampm"), EncodeTime(0, 30, 0, 0)), QStringLiteral("12:30 AM"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn ampm"), EncodeTime(12, 5, 0, 0)), QStringLiteral("12:05 PM"));

    TFormatSettings Dashes;
    Dashes.DateSeparator = u'-';
    Dashes.TimeSeparator = u'.';
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), Value, Dashes), QStringLiteral("05-03-2024 14.07"));

    // A format that names itself stops after two levels instead of looping.
    TFormatSettings Loop;
    Loop.ShortDateFormat = QStringLiteral("ddddd");
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), Value, Loop), QString());
}

TEST_F(DateUtilsTest, StringConversions)
{
    const TDateTime Value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    EXPECT_EQ(DateToStr(Value), QStringLiteral("3/5/2024"));
    EXPECT_EQ(TimeToStr(Value), QStringLiteral("2:07:09 PM"));
    EXPECT_EQ(DateTimeToStr(Value), QStringLiteral("3/5/2024 2:07:09 PM"));
    TFormatSettings German = TFormatSettings::Create(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d. mmmm"), Value, German), QStringLiteral("Dienstag, 5. M\u00E4rz"));
    EXPECT_EQ(DateToStr(Value, German), QStringLiteral("05.03.24"));
}

TEST_F(DateUtilsTest, Iso8601)
{
    const TDateTime Value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 42);
    EXPECT_EQ(DateToISO8601(Value), QStringLiteral("2024-03-05T14:07:09.042Z"));

    const struct {
        const char* Text;
        TDateTime Utc;
    } Cases[] = {
        { "2024-03-05T14:07:09.042Z", Value }, //
        { "2024-03-05T16:07:09.042+02:00", Value }, // offsets move to UTC
        { "2024-03-05T09:37:09.042-04:30", Value }, //
        { "2024-03-05T14:07:09.0421999Z", Value }, // digits past ms are dropped
        { "20240305T140709Z", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0) }, // basic form
        { "2024-03-05T14:07Z", EncodeDateTime(2024, 3, 5, 14, 7, 0, 0) }, // no seconds
        { "2024-03-06T01:00:00+1100", EncodeDateTime(2024, 3, 5, 14, 0, 0, 0) }, // offset across midnight
        { "1899-12-29T06:00:00Z", -1.25 }, // before the epoch
    };
    for (const auto& C : Cases) {
        TDateTime Out = 0;
        ASSERT_TRUE(TryISO8601ToDate(QLatin1String(C.Text), Out)) << C.Text;
        EXPECT_TRUE(SameDateTime(Out, C.Utc)) << C.Text << " gave " << Stamp(Out).toStdString();
    }

    for (const char* Bad : { "", "garbage", "2024-13-01", "2024-02-30", "2024-03-05T25:00Z", "2024-03-05T14:07:09+2",
             "2024-03-05T14:07:09.Z", "2024-03-05X" }) {
        TDateTime Out = 0;
        EXPECT_FALSE(TryISO8601ToDate(QLatin1String(Bad), Out)) << Bad;
    }
    EXPECT_THROW(ISO8601ToDate(QStringLiteral("nope")), EConvertError);

    // Local time goes out with the local offset and comes back to the same moment.
    const QString LocalText = DateToISO8601(Value, false);
    EXPECT_TRUE(SameDateTime(ISO8601ToDate(LocalText, false), Value)) << LocalText.toStdString();
}

TEST_F(DateUtilsTest, NowProviderPinsTheClock)
{
    SetNowProvider([] { return 45000.75; });
    EXPECT_EQ(Now(), 45000.75);
    EXPECT_EQ(Date(), 45000.0);
    EXPECT_EQ(Today(), 45000.0);
    EXPECT_EQ(Time(), 0.75);
    SetNowProvider(nullptr); // back to the wall clock
    const QDateTime Wall = QDateTime::currentDateTime();
    const TDateTime Expected
        = EncodeDateTime(uint16_t(Wall.date().year()), uint16_t(Wall.date().month()), uint16_t(Wall.date().day()),
            uint16_t(Wall.time().hour()), uint16_t(Wall.time().minute()), uint16_t(Wall.time().second()), 0);
    EXPECT_LE(SecondsBetween(Now(), Expected), 5);
}
