// Zone text to wall-clock time: the offset parser, zone names at instants around the year and on
// both sides of each transition (against Python's zoneinfo and zdump), Windows names, the
// one-entry cache and the fallback to local time.

#include "dataviews/Quarvel.TimeZones.h"

#include "../ScopedTimeZone.h"
#include "CalendarTestSupport.h"

#include "framework/DateUtils.h"
#include "framework/TimeZone.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Feeds UTC instants to the conversion functions and compares offsets and wall-clock times with
// fixed values, with Qt's own tables or with the output of outside programs; where such a program
// is missing, the test skips itself. The instants come from one helper that leaves the
// milliseconds at zero. The look-up counter keeps its value from call to call, so tests that use
// it take a reading first and compare differences.
fw::TDateTime TimeZonesAt(int Y, int M, int D, int H = 0, int N = 0, int S = 0)
{
    return fw::EncodeDateTime(Y, M, D, H, N, S, 0);
}

} // namespace

TEST(TimeZonesTest, OffsetTextsParseAsGiven)
{
    // Hours count 60 minutes each and the sign covers the whole offset: "+0530" gives 5 * 60 + 30
    // = 330 and "GMT-8" gives -480. Refused texts expect 0 minutes.
    const struct {
        const char* Text;
        bool Ok;
        int32_t Minutes;
    } Cases[] = {
        { "+05:30", true, 330 },
        { "UTC+5:30", true, 330 },
        { "GMT-8", true, -480 },
        { "+0530", true, 330 },
        { "-0", true, 0 },
        { "UTC+14", true, 840 },
        { "+5:3", true, 303 }, // the minute part is a number, not two digits
        { "UTC", true, 0 }, // the prefix alone is UTC itself
        { "GMT", true, 0 },
        { "+5", true, 300 },
        { "+5:59", true, 359 },
        { "utc + 5 : 30", true, 330 }, // blanks anywhere, any case
        { "5:30", false, 0 }, // no sign
        { "+123", false, 0 }, // three digits are neither hours nor hhmm
        { "+530", false, 0 },
        { "UTC+15", false, 0 },
        { "+5:60", false, 0 },
        { "UTC+", false, 0 }, // too short
        { "+5:30:00", false, 0 }, // a second colon spoils the minutes
        { "+:30", false, 0 }, // no hours
        { "+5a", false, 0 },
        { "", false, 0 },
        { "Europe/London", false, 0 },
    };
    for (const auto& C : Cases) {
        // 99 is the expected result of no row, so a parser that returned without writing the
        // minutes would be noticed, also for the refused texts.
        int32_t Minutes = 99;
        EXPECT_EQ(TryParseUTCOffset(QString::fromUtf8(C.Text), Minutes), C.Ok) << C.Text;
        EXPECT_EQ(Minutes, C.Minutes) << C.Text;
    }
}

TEST(TimeZonesTest, UnixMillisecondsRound)
{
    // Day 25569 of the TDateTime count is 1 January 1970, the Unix epoch.
    EXPECT_EQ(DateTimeToUnixMilliseconds(25569.0), 0);
    // 1 January 2024 is day 45292, so 19723 days after the epoch, times 86400000.
    EXPECT_EQ(DateTimeToUnixMilliseconds(TimeZonesAt(2024, 1, 1)), 1704067200000LL);
    // A double near 25569 resolves about 0.0003 ms, so the 1.4 ms survive the addition and come to
    // 1.
    EXPECT_EQ(DateTimeToUnixMilliseconds(25569.0 + 1.4 / 86400000.0), 1);
}

TEST(TimeZonesTest, OffsetsNeverReachTheZoneDatabase)
{
    // Both conversions below must leave this count unchanged, which shows that an offset text is
    // settled by the parser alone.
    const int64_t Before = TimeZonesTesting::ZoneIDLookups();
    fw::TDateTime Local = 0;
    EXPECT_TRUE(ConvertUTCToTimeZone(QStringLiteral(" UTC+5:30 "), TimeZonesAt(2024, 6, 1, 12), Local));
    EXPECT_DOUBLE_EQ(Local, TimeZonesAt(2024, 6, 1, 17, 30));
    EXPECT_TRUE(ConvertUTCToTimeZone(QStringLiteral("GMT-8"), TimeZonesAt(2024, 6, 1, 12), Local));
    // Eight hours are a third of a day, which has no exact binary form; 1e-9 of a day is about
    // 0.09 ms.
    EXPECT_NEAR(Local, TimeZonesAt(2024, 6, 1, 4), 1e-9);
    EXPECT_EQ(TimeZonesTesting::ZoneIDLookups(), Before);
}

TEST(TimeZonesTest, EmptyAndUnknownZonesGiveLocalTime)
{
    // Fixes the local zone, so the fallback has a known answer on any machine.
    ScopedTimeZone Zone("Europe/Berlin");
    const fw::TDateTime Utc = TimeZonesAt(2024, 7, 1, 12);
    const fw::TDateTime Expected = fw::TTimeZone::Local().ToLocalTime(Utc);
    // Checks the reference itself: Berlin is two hours ahead in July, so 12:00 becomes 14:00.
    // Without this, a local conversion that did nothing could go unnoticed.
    EXPECT_DOUBLE_EQ(Expected, TimeZonesAt(2024, 7, 1, 14));
    fw::TDateTime Local = 0;
    EXPECT_TRUE(ConvertUTCToTimeZone(QString(), Utc, Local));
    EXPECT_DOUBLE_EQ(Local, Expected);
    // Cleared so that the value of the successful call cannot stand in for the next one.
    Local = 0;
    // An unknown name reports false and still writes local time, so the caller has a usable value
    // either way.
    EXPECT_FALSE(ConvertUTCToTimeZone(QStringLiteral("Mars/Base"), Utc, Local));
    EXPECT_DOUBLE_EQ(Local, Expected);
    EXPECT_FALSE(IsKnownTimeZone(QStringLiteral("Mars/Base")));
    EXPECT_TRUE(IsKnownTimeZone(QStringLiteral("Europe/London")));
    // The empty name counts as known, in line with the true result of its conversion above.
    EXPECT_TRUE(IsKnownTimeZone(QString()));
}

TEST(TimeZonesTest, TheCacheAnswersARepeatedName)
{
    // The counts below hold only if the single cache entry is not Asia/Tokyo already on entry.
    const int64_t Start = TimeZonesTesting::ZoneIDLookups();
    EXPECT_EQ(GetCanonicalZoneID(QStringLiteral("Asia/Tokyo")), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(GetCanonicalZoneID(QStringLiteral("Asia/Tokyo")), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(TimeZonesTesting::ZoneIDLookups(), Start + 1);
    // An unknown name is cached as such too.
    EXPECT_EQ(GetCanonicalZoneID(QStringLiteral("Nowhere/Atall")), QString());
    // The result for an unknown name is an empty string, yet the second call must not look it up
    // again: the entry is matched by the name asked for, not by whether an ID was found.
    EXPECT_EQ(GetCanonicalZoneID(QStringLiteral("Nowhere/Atall")), QString());
    EXPECT_EQ(TimeZonesTesting::ZoneIDLookups(), Start + 2);
    // The comparison is exact: another spelling is another look-up.
    GetCanonicalZoneID(QStringLiteral("asia/tokyo"));
    EXPECT_EQ(TimeZonesTesting::ZoneIDLookups(), Start + 3);
}

TEST(TimeZonesTest, WindowsNamesMapAsQtMapsThem)
{
    for (const char* Name : { "W. Europe Standard Time", "Eastern Standard Time", "Tokyo Standard Time",
             "India Standard Time", "AUS Eastern Standard Time", "GMT Standard Time" }) {
        // The expected ID is read from Qt at run time, so a change in its mapping data does not
        // break the test.
        const QString Expected = QString::fromUtf8(QTimeZone::windowsIdToDefaultIanaId(Name));
        // Two empty strings would compare equal, so a name Qt cannot map has to stop the test
        // here.
        ASSERT_FALSE(Expected.isEmpty()) << Name;
        EXPECT_EQ(GetCanonicalZoneID(QString::fromUtf8(Name)), Expected) << Name;
    }
    int64_t Offset = 0;
    // Japan keeps no summer time, so nine hours hold in any month of 2024.
    EXPECT_TRUE(GetZoneOffsetMilliseconds(QStringLiteral("Tokyo Standard Time"), TimeZonesAt(2024, 1, 1), Offset));
    EXPECT_EQ(Offset, 9 * 3600000LL);
}

TEST(TimeZonesTest, NamedZonesMatchZoneinfoAcrossTheYear)
{
    // Summer and winter instants in both hemispheres and a zone without daylight saving.
    const char* Zones[] = { "Europe/London", "America/New_York", "Australia/Sydney", "Asia/Kolkata",
        "America/Sao_Paulo", "Europe/Berlin" };
    QStringList Arguments;
    QList<fw::TDateTime> Instants;
    // Noon on the 15th stays clear of the clock changes these zones make in 2024; those days are
    // left to the zdump test.
    for (int Month = 1; Month <= 12; Month += 1)
        Instants.append(TimeZonesAt(2024, Month, 15, 12));
    // The script takes whole Unix seconds, hence the division by 1000.
    for (const fw::TDateTime T : Instants)
        Arguments.append(QString::number(DateTimeToUnixMilliseconds(T) / 1000));
    for (const char* Zone : Zones) {
        QString Output;
        // Prints one offset in seconds for each instant, in the order given, so a position in the
        // output is also a position in Instants.
        const QString Script = QStringLiteral(
            "import sys, datetime, zoneinfo\n"
            "z = zoneinfo.ZoneInfo(sys.argv[1])\n"
            "print(' '.join(str(int(datetime.datetime.fromtimestamp(int(a), z).utcoffset().total_seconds()))"
            " for a in sys.argv[2:]))\n");
        if (!CalendarTest::RunPython(Script, QStringList { QString::fromUtf8(Zone) } + Arguments, Output))
            GTEST_SKIP() << "Python with zoneinfo is not available";
        const QStringList Expected = Output.split(QLatin1Char(' '));
        // The loop indexes both lists together, so a short answer must stop the test before that.
        ASSERT_EQ(Expected.size(), Instants.size()) << Zone;
        for (qsizetype I = 0; I < Instants.size(); ++I) {
            int64_t Offset = 0;
            ASSERT_TRUE(GetZoneOffsetMilliseconds(QString::fromUtf8(Zone), Instants[I], Offset)) << Zone;
            EXPECT_EQ(Offset, Expected[I].toLongLong() * 1000) << Zone << " month " << I + 1;
            fw::TDateTime Local = 0;
            EXPECT_TRUE(ConvertUTCToTimeZone(QString::fromUtf8(Zone), Instants[I], Local));
            // Offsets in seconds become fractions of a day: 3600 / 86400 is one hour.
            EXPECT_NEAR(Local, Instants[I] + Expected[I].toDouble() / 86400.0, 1e-9);
        }
    }
    // A zone in its summer time is an hour further ahead than in winter.
    int64_t Winter = 0, Summer = 0;
    GetZoneOffsetMilliseconds(QStringLiteral("Europe/London"), TimeZonesAt(2024, 1, 15), Winter);
    GetZoneOffsetMilliseconds(QStringLiteral("Europe/London"), TimeZonesAt(2024, 7, 15), Summer);
    EXPECT_EQ(Summer - Winter, 3600000);
}

TEST(TimeZonesTest, NamedZonesMatchZdumpOnBothSidesOfEachTransition)
{
    const QString Zdump = QStringLiteral("/usr/bin/zdump");
    if (!QFile::exists(Zdump))
        GTEST_SKIP() << "zdump is not installed";
    // "Europe/London  Sun Mar 31 00:59:59 2024 UT = Sun Mar 31 00:59:59 2024 GMT isdst=0 gmtoff=0"
    static const QRegularExpression Line(
        QStringLiteral(R"(^\S+\s+\w{3} (\w{3})\s+(\d+) (\d\d):(\d\d):(\d\d) (\d{4}) UT = .* gmtoff=(-?\d+)$)"));
    // The position plus 1 is the month number: "Mar" is at 2 and gives 3.
    const QStringList Months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (const char* Zone : { "Europe/London", "America/New_York", "Australia/Sydney", "America/Santiago" }) {
        QProcess Process;
        Process.start(Zdump,
            { QStringLiteral("-v"), QStringLiteral("-c"), QStringLiteral("2023,2026"), QString::fromUtf8(Zone) });
        ASSERT_TRUE(Process.waitForFinished(20000));
        int32_t Checked = 0;
        for (const QString& Text : QString::fromUtf8(Process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch M = Line.match(Text.trimmed());
            // Lines of another shape, such as the blank one after the last line break, are passed
            // over. The count after the loop keeps this from hiding a pattern that matches
            // nothing.
            if (!M.hasMatch())
                continue;
            const fw::TDateTime Utc = TimeZonesAt(M.captured(6).toInt(), int(Months.indexOf(M.captured(1))) + 1,
                M.captured(2).toInt(), M.captured(3).toInt(), M.captured(4).toInt(), M.captured(5).toInt());
            int64_t Offset = 0;
            ASSERT_TRUE(GetZoneOffsetMilliseconds(QString::fromUtf8(Zone), Utc, Offset)) << Zone;
            EXPECT_EQ(Offset, M.captured(7).toLongLong() * 1000) << Zone << ' ' << Text.toStdString();
            ++Checked;
        }
        // The range covers 2023, 2024 and 2025: 3 years * 2 transitions * 2 lines = 12.
        EXPECT_GE(Checked, 12) << Zone; // two lines per transition, two transitions a year
    }
}

TEST(TimeZonesTest, NowInAZoneFollowsTheUtcClock)
{
    const fw::TDateTime Utc = NowInTimeZone(QStringLiteral("UTC"));
    // The two clock readings happen at different moments, so two seconds of drift are allowed.
    EXPECT_NEAR(NowInTimeZone(QStringLiteral("UTC+5:30")) - Utc, 5.5 / 24, 2.0 / 86400);
    EXPECT_NEAR(NowInTimeZone(QStringLiteral("Mars/Base")), fw::TTimeZone::Local().ToLocalTime(Utc), 2.0 / 86400);
}
