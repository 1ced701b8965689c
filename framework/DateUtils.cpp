/*
 * Converts TDateTime day counts to calendar fields and back, and builds arithmetic, comparison,
 * pattern formatting and ISO 8601 text on top of that. DateTimeToTimeStamp is the centre: it
 * rounds a value to whole milliseconds and splits it into a day number and a time since midnight,
 * from which DecodeDate and DecodeTime work. Before the epoch the time is stored as a negative
 * fraction yet still runs forward from midnight, so spans and fixed-length shifts use the linear
 * count of DateTimeToMilliseconds, not the raw double. The clock functions share one replaceable
 * provider. TryEncode functions return false on bad fields where their Encode counterparts throw
 * EConvertError.
 */
#include "framework/DateUtils.h"

#include "framework/Exceptions.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

namespace {

// The first index is the result of IsLeapYear (0 or 1), the second the month from 1 to 12. Entry 0
// is only there so that months index the table directly.
constexpr uint16_t MonthDays[2][13]
    = { { 0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 }, { 0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 } };
// Days in one year, four years, a century and four centuries of the Gregorian calendar.
constexpr int D1 = 365;
// 1461 days, then 36524 for a century, one less than 25 leap cycles because its last year is not a
// leap year, then 146097 for 400 years, where the last year is one again.
constexpr int D4 = D1 * 4 + 1;
constexpr int D100 = D4 * 25 - 1;
constexpr int D400 = D100 * 4 + 1;

// A function-local static, built on first use, so it is ready even when another global's
// constructor asks for the time.
TNowProvider& NowProvider()
{
    static TNowProvider Provider;
    return Provider;
}

// Whole milliseconds since the start of year 1 back to a TDateTime, through the time stamp so
// that days before the epoch get the original's sign rule.
TDateTime MillisecondsToDateTime(int64_t Ms)
{
    // Floor division: the time of day is always counted forward from midnight.
    int64_t Days = Ms / MSecsPerDay;
    int64_t Time = Ms % MSecsPerDay;
    // Division in C++ rounds toward zero, so a negative count needs this step back. For Ms = -1
    // the division gives day 0 and time -1, which becomes day -1 and time 86399999, the last
    // millisecond of the day before.
    if (Time < 0) {
        Time += MSecsPerDay;
        --Days;
    }
    TTimeStamp Ts;
    // Clamped because the stamp holds the day in 32 bits; a plain cast of a larger count would
    // wrap to an unrelated date.
    Ts.Date
        = int32_t(std::clamp<int64_t>(Days, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    Ts.Time = int32_t(Time);
    return TimeStampToDateTime(Ts);
}

// The day on the time stamp scale, where 1 is 1 January of year 1. Rounding to milliseconds comes
// first, so a value a hair below midnight counts as the next day.
int64_t DayNumber(TDateTime AValue)
{
    return DateTimeToTimeStamp(AValue).Date;
}

TDateTime DayStart(int64_t DayNumber)
{
    return MillisecondsToDateTime(DayNumber * MSecsPerDay);
}
// The last millisecond of the day, 23:59:59.999, so that start and end of a period both lie inside
// it.
TDateTime DayEnd(int64_t DayNumber)
{
    return MillisecondsToDateTime(DayNumber * MSecsPerDay + MSecsPerDay - 1);
}

int CompareInt(int64_t A, int64_t B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Time stamps

TTimeStamp DateTimeToTimeStamp(TDateTime DateTime)
{
    // Rounded before the split: a double rarely holds a time exactly, and truncating a value just
    // under 06:00 would give 05:59:59.999.
    const double Scaled = std::nearbyint(DateTime * MSecsPerDay);
    // About 2^63 ms is far beyond year 9999; clamping keeps garbage values harmless.
    const double Limit = 9.0e18;
    // A NaN becomes 0, the epoch at midnight. The clamp has to precede the cast, since converting
    // a double outside the range of int64_t is undefined.
    const int64_t Ms = std::isnan(Scaled) ? 0 : int64_t(std::clamp(Scaled, -Limit, Limit));
    // The day truncates toward zero and the time is the absolute remainder: this is what makes
    // -1.25 the 29th of December at 06:00.
    const int64_t Days = Ms / MSecsPerDay;
    TTimeStamp Ts;
    Ts.Date = int32_t(std::clamp<int64_t>(
        DateDelta + Days, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // The absolute remainder drops the sign, so -0.25 and 0.25 give the same stamp: day DateDelta
    // at 06:00.
    Ts.Time = int32_t((Ms < 0 ? -Ms : Ms) % MSecsPerDay);
    return Ts;
}

TDateTime TimeStampToDateTime(const TTimeStamp& TimeStamp)
{
    // The sign of the day decides which way the time is applied. The day before the epoch at 06:00
    // gives -86400000 - 21600000 = -108000000 ms, which is -1.25; adding the time instead would
    // give -0.75, a moment on the epoch day.
    int64_t Ms = (int64_t(TimeStamp.Date) - DateDelta) * MSecsPerDay;
    if (Ms >= 0)
        Ms += TimeStamp.Time;
    else
        Ms -= TimeStamp.Time;
    return double(Ms) / MSecsPerDay;
}

// A count that grows steadily with real time, which the raw double does not before the epoch:
// -1.75 (18:00) is later than -1.25 (06:00) on the same day. Differences, shifts and comparisons
// rely on this.
int64_t DateTimeToMilliseconds(TDateTime DateTime)
{
    const TTimeStamp Ts = DateTimeToTimeStamp(DateTime);
    return int64_t(Ts.Date) * MSecsPerDay + Ts.Time;
}

// ---------------------------------------------------------------------------------------------
// Calendar

bool IsLeapYear(uint16_t Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

uint16_t DaysInAMonth(uint16_t AYear, uint16_t AMonth)
{
    // Returns 0 for a month outside 1 to 12, which also keeps the table index in range.
    if (AMonth < 1 || AMonth > 12)
        return 0;
    return MonthDays[IsLeapYear(AYear)][AMonth];
}

uint16_t DaysInMonth(TDateTime AValue)
{
    return DaysInAMonth(YearOf(AValue), MonthOf(AValue));
}
uint16_t DaysInAYear(uint16_t AYear)
{
    return IsLeapYear(AYear) ? 366 : 365;
}
uint16_t DaysInYear(TDateTime AValue)
{
    return DaysInAYear(YearOf(AValue));
}

// Date is written only on success. The day limit depends on year and month, so 29 February passes
// only in leap years.
bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Date)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
        return false;
    int Days = Day;
    // Adds the full months before this one, giving the day within the year: 1 March 2024 is 1 + 31
    // + 29 = 61.
    for (int M = 1; M < Month; ++M)
        Days += MonthDays[IsLeapYear(Year)][M];
    const int I = Year - 1;
    Date = double(I * 365 + I / 4 - I / 100 + I / 400 + Days - DateDelta);
    return true;
}

TDateTime EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day)
{
    TDateTime Result = 0;
    if (!TryEncodeDate(Year, Month, Day, Result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return Result;
}

void DecodeDate(TDateTime DateTime, uint16_t& Year, uint16_t& Month, uint16_t& Day)
{
    // Peels off 400-year cycles, centuries, leap cycles and years in turn, then walks the months.
    // A day outside years 1 to 9999 sets all three fields to 0 and does not throw; IncMonth,
    // StartOfTheYear and EndOfTheYear test for that zero year.
    int64_t T = DateTimeToTimeStamp(DateTime).Date;
    if (T <= 0 || T > 3652059) { // before 1 January 1 or after 31 December 9999
        Year = Month = Day = 0;
        return;
    }
    // Zero-based from here, so that the divisions below give the number of complete periods before
    // the day.
    --T;
    int Y = 1;
    while (T >= D400) {
        T -= D400;
        Y += 400;
    }
    int64_t I = T / D100;
    int64_t D = T % D100;
    if (I == 4) { // the last day of a 400-year cycle
        --I;
        D += D100;
    }
    Y += int(I * 100);
    // No correction is needed at this step: D is at most 36524, which gives 24 leap cycles.
    I = D / D4;
    D = D % D4;
    Y += int(I * 4);
    I = D / D1;
    D = D % D1;
    // Same correction for the 366th day of a leap year: D = 1460 divides to year 4, day 0, and
    // becomes year 3, day 365.
    if (I == 4) { // the last day of a leap cycle
        --I;
        D += D1;
    }
    Y += int(I);
    int M = 1;
    // D is the zero-based day within the year; what is left after removing whole months is the
    // zero-based day of the month, hence the + 1 below.
    while (D >= MonthDays[IsLeapYear(uint16_t(Y))][M]) {
        D -= MonthDays[IsLeapYear(uint16_t(Y))][M];
        ++M;
    }
    Year = uint16_t(Y);
    Month = uint16_t(M);
    Day = uint16_t(D + 1);
}

bool TryEncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec, TDateTime& Time)
{
    if (Hour >= HoursPerDay || Min >= MinsPerHour || Sec >= SecsPerMin || MSec >= MSecsPerSec)
        return false;
    // The milliseconds since midnight stay in integers up to the single division, so rounding
    // happens once. 06:00 is 21600000 / 86400000 = 0.25.
    Time = double(((Hour * MinsPerHour + Min) * SecsPerMin + Sec) * MSecsPerSec + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec)
{
    TDateTime Result = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, Result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return Result;
}

void DecodeTime(TDateTime DateTime, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec)
{
    // Strips the smallest unit first; each division leaves a count of the next larger unit. The
    // stamp's time has no sign, so values before the epoch need no special case.
    int32_t T = DateTimeToTimeStamp(DateTime).Time;
    MSec = uint16_t(T % MSecsPerSec);
    T /= MSecsPerSec;
    Sec = uint16_t(T % SecsPerMin);
    T /= SecsPerMin;
    Min = uint16_t(T % MinsPerHour);
    Hour = uint16_t(T / MinsPerHour);
}

bool TryEncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
    uint16_t ASecond, uint16_t AMilliSecond, TDateTime& AValue)
{
    TDateTime Day = 0;
    TDateTime Time = 0;
    if (!TryEncodeDate(AYear, AMonth, ADay, Day) || !TryEncodeTime(AHour, AMinute, ASecond, AMilliSecond, Time))
        return false;
    // Before the epoch the time is subtracted, matching TimeStampToDateTime: 29 December 1899 is
    // -1, and with 06:00 it is -1.25. AValue is left alone on failure.
    AValue = Day >= 0 ? Day + Time : Day - Time;
    return true;
}

TDateTime EncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
    uint16_t ASecond, uint16_t AMilliSecond)
{
    // Each part throws EConvertError by itself, so a bad date is reported before a bad time.
    const TDateTime Day = EncodeDate(AYear, AMonth, ADay);
    const TDateTime Time = EncodeTime(AHour, AMinute, ASecond, AMilliSecond);
    return Day >= 0 ? Day + Time : Day - Time;
}

void DecodeDateTime(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& ADay, uint16_t& AHour,
    uint16_t& AMinute, uint16_t& ASecond, uint16_t& AMilliSecond)
{
    DecodeDate(AValue, AYear, AMonth, ADay);
    DecodeTime(AValue, AHour, AMinute, ASecond, AMilliSecond);
}

// ---------------------------------------------------------------------------------------------
// The wall clock

namespace {

TDateTime FromQDateTime(const QDateTime& Moment)
{
    const QDate D = Moment.date();
    const QTime T = Moment.time();
    TDateTime Result = 0;
    // The year is clamped because a negative one would wrap in the cast and could land on a valid
    // year. An invalid QDateTime has month and day 0, fails the encoding and yields 0.
    if (!TryEncodeDateTime(uint16_t(std::clamp(D.year(), 0, 65535)), uint16_t(D.month()), uint16_t(D.day()),
            uint16_t(T.hour()), uint16_t(T.minute()), uint16_t(T.second()), uint16_t(T.msec()), Result))
        return 0;
    return Result;
}

QDateTime ToQDateTime(TDateTime Value, Qt::TimeSpec Zone)
{
    uint16_t Y, M, D, H, N, S, Ms;
    // A value outside years 1 to 9999 decodes to a zero date, which makes the QDateTime invalid;
    // callers that can meet one check isValid.
    DecodeDateTime(Value, Y, M, D, H, N, S, Ms);
    return QDateTime(QDate(Y, M, D), QTime(H, N, S, Ms), Zone);
}

} // namespace

void SetNowProvider(TNowProvider Provider)
{
    // Replaces the clock for Now and everything built on it: Date, Time, Today, Yesterday and
    // Tomorrow. An empty provider brings back the system clock. No lock guards the swap.
    NowProvider() = std::move(Provider);
}

TDateTime Now()
{
    if (const TNowProvider& Provider = NowProvider())
        return Provider();
    // The system clock in local time, to the millisecond.
    return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return DateOf(Now());
}
TDateTime Time()
{
    return TimeOf(Now());
}
TDateTime Today()
{
    return Date();
}
TDateTime Yesterday()
{
    // Plain subtraction works here because Date has no time part; with a time of day it would go
    // wrong across the epoch, where IncDay is needed.
    return Date() - 1;
}
TDateTime Tomorrow()
{
    return Date() + 1;
}

// ---------------------------------------------------------------------------------------------
// Parts

uint16_t YearOf(TDateTime AValue)
{
    uint16_t Y, M, D;
    DecodeDate(AValue, Y, M, D);
    return Y;
}

uint16_t MonthOf(TDateTime AValue)
{
    uint16_t Y, M, D;
    DecodeDate(AValue, Y, M, D);
    return M;
}

uint16_t DayOf(TDateTime AValue)
{
    uint16_t Y, M, D;
    DecodeDate(AValue, Y, M, D);
    return D;
}

uint16_t HourOf(TDateTime AValue)
{
    uint16_t H, N, S, Ms;
    DecodeTime(AValue, H, N, S, Ms);
    return H;
}

uint16_t MinuteOf(TDateTime AValue)
{
    uint16_t H, N, S, Ms;
    DecodeTime(AValue, H, N, S, Ms);
    return N;
}

uint16_t SecondOf(TDateTime AValue)
{
    uint16_t H, N, S, Ms;
    DecodeTime(AValue, H, N, S, Ms);
    return S;
}

uint16_t MilliSecondOf(TDateTime AValue)
{
    uint16_t H, N, S, Ms;
    DecodeTime(AValue, H, N, S, Ms);
    return Ms;
}

// Day 1 of the time stamps, 1 January of year 1, was a Monday.
uint16_t DayOfWeek(TDateTime DateTime)
{
    const int64_t Day = DayNumber(DateTime);
    // 1 is Sunday and 7 is Saturday: day 1, a Monday, gives 1 % 7 + 1 = 2. The second modulo keeps
    // the result in 1 to 7 for negative day numbers too. The formatter indexes its day names with
    // this.
    return uint16_t(((Day % 7) + 7) % 7 + 1);
}

uint16_t DayOfTheWeek(TDateTime AValue)
{
    const int64_t Day = DayNumber(AValue);
    // Same idea with 1 for Monday and 7 for Sunday, the numbering the week functions below need.
    return uint16_t((((Day - 1) % 7) + 7) % 7 + 1);
}

TDateTime DateOf(TDateTime AValue)
{
    // Truncates toward zero, so -1.25 gives -1, the same day. Adding 0.0 turns the -0.0 that
    // std::trunc returns for values between -1 and 0 into a plain 0.
    return std::trunc(AValue) + 0.0;
}
TDateTime TimeOf(TDateTime AValue)
{
    return Frac(AValue);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

TDateTime IncMonth(TDateTime DateTime, int NumberOfMonths)
{
    uint16_t Y, M, D;
    DecodeDate(DateTime, Y, M, D);
    // A date that cannot be decoded is returned unchanged instead of throwing.
    if (Y == 0)
        return DateTime;
    // Months counted from year 0 with January as 0, so that a single division carries into the
    // year. 31 January 2024 plus one month is 2024 * 12 + 0 + 1 = 24289, which splits into 2024
    // and month 2.
    const int64_t Months = int64_t(Y) * 12 + (M - 1) + NumberOfMonths;
    // 12 is January of year 1 and 120000 would be January of year 10000. Checked before the casts
    // to uint16_t, which would hide an out-of-range year.
    if (Months < 12 || Months >= 12 * 10000)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const uint16_t NewYear = uint16_t(Months / 12);
    const uint16_t NewMonth = uint16_t(Months % 12 + 1);
    // The day is cut to the length of the new month: 31 January 2024 plus one month is 29
    // February. Stepping back then gives 29 January, so adding and subtracting months is not
    // always reversible.
    const uint16_t NewDay = std::min(D, DaysInAMonth(NewYear, NewMonth));
    const TDateTime Day = EncodeDate(NewYear, NewMonth, NewDay);
    // The original's ReplaceTime: the time of day keeps running forward from midnight.
    const double Time = std::fabs(Frac(DateTime));
    return Day >= 0 ? Day + Time : Day - Time;
}

TDateTime IncYear(TDateTime AValue, int ANumberOfYears)
{
    // Inherits the day rule of IncMonth: 29 February 2024 plus one year is 28 February 2025.
    return IncMonth(AValue, ANumberOfYears * 12);
}
TDateTime IncWeek(TDateTime AValue, int ANumberOfWeeks)
{
    return IncMilliSecond(AValue, int64_t(ANumberOfWeeks) * 7 * MSecsPerDay);
}
TDateTime IncDay(TDateTime AValue, int ANumberOfDays)
{
    // Widened before multiplying, since 25 days in milliseconds already exceed 32 bits.
    return IncMilliSecond(AValue, int64_t(ANumberOfDays) * MSecsPerDay);
}
TDateTime IncHour(TDateTime AValue, int64_t ANumberOfHours)
{
    return IncMilliSecond(AValue, ANumberOfHours * SecsPerHour * MSecsPerSec);
}
TDateTime IncMinute(TDateTime AValue, int64_t ANumberOfMinutes)
{
    return IncMilliSecond(AValue, ANumberOfMinutes * SecsPerMin * MSecsPerSec);
}
TDateTime IncSecond(TDateTime AValue, int64_t ANumberOfSeconds)
{
    return IncMilliSecond(AValue, ANumberOfSeconds * MSecsPerSec);
}
TDateTime IncMilliSecond(TDateTime AValue, int64_t ANumberOfMilliSeconds)
{
    // The shift is done on the linear count and converted back, so it holds across the epoch.
    // -1.25 (29 December 1899, 06:00) plus 12 hours gives -1.75, 18:00 on that day; adding 0.5 to
    // the double would give -0.75, a day later. The result is rounded to whole milliseconds.
    return MillisecondsToDateTime(DateTimeToMilliseconds(AValue) + ANumberOfMilliSeconds);
}

TDateTime StartOfTheDay(TDateTime AValue)
{
    return DayStart(DayNumber(AValue));
}
TDateTime EndOfTheDay(TDateTime AValue)
{
    return DayEnd(DayNumber(AValue));
}

TDateTime StartOfTheWeek(TDateTime AValue)
{
    // Weeks run from Monday to Sunday here, so a Monday subtracts 0 days and a Sunday 6.
    return DayStart(DayNumber(AValue) - (DayOfTheWeek(AValue) - 1));
}
TDateTime EndOfTheWeek(TDateTime AValue)
{
    return DayEnd(DayNumber(AValue) + (7 - DayOfTheWeek(AValue)));
}

TDateTime StartOfTheMonth(TDateTime AValue)
{
    return DayStart(DayNumber(AValue) - (DayOf(AValue) - 1));
}
TDateTime EndOfTheMonth(TDateTime AValue)
{
    // Moves on by the days left in the month, then takes the last millisecond of that day.
    return DayEnd(DayNumber(AValue) + (DaysInMonth(AValue) - DayOf(AValue)));
}

TDateTime StartOfTheYear(TDateTime AValue)
{
    const uint16_t Y = YearOf(AValue);
    // Year 0 means the date could not be decoded; the value is handed back because EncodeDate
    // would throw on it.
    return Y == 0 ? AValue : EncodeDate(Y, 1, 1);
}

TDateTime EndOfTheYear(TDateTime AValue)
{
    const uint16_t Y = YearOf(AValue);
    return Y == 0 ? AValue : EndOfTheDay(EncodeDate(Y, 12, 31));
}

int64_t MilliSecondsBetween(TDateTime ANow, TDateTime AThen)
{
    // The order of the arguments does not matter. The coarser functions below divide this span and
    // drop the remainder, so they count complete units.
    const int64_t Span = DateTimeToMilliseconds(ANow) - DateTimeToMilliseconds(AThen);
    return Span < 0 ? -Span : Span;
}
int64_t SecondsBetween(TDateTime ANow, TDateTime AThen)
{
    return MilliSecondsBetween(ANow, AThen) / MSecsPerSec;
}
int64_t MinutesBetween(TDateTime ANow, TDateTime AThen)
{
    return MilliSecondsBetween(ANow, AThen) / (int64_t(SecsPerMin) * MSecsPerSec);
}
int64_t HoursBetween(TDateTime ANow, TDateTime AThen)
{
    return MilliSecondsBetween(ANow, AThen) / (int64_t(SecsPerHour) * MSecsPerSec);
}
int32_t DaysBetween(TDateTime ANow, TDateTime AThen)
{
    // Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day is 0 days.
    return int32_t(MilliSecondsBetween(ANow, AThen) / MSecsPerDay);
}

bool SameDate(TDateTime A, TDateTime B)
{
    return DayNumber(A) == DayNumber(B);
}
bool SameDateTime(TDateTime A, TDateTime B)
{
    // Equality at millisecond resolution, so rounding noise in the doubles does not make two equal
    // moments differ.
    return DateTimeToMilliseconds(A) == DateTimeToMilliseconds(B);
}
bool SameTime(TDateTime A, TDateTime B)
{
    // Ignores the day; the stamp's time is unsigned, so values on either side of the epoch can be
    // compared.
    return DateTimeToTimeStamp(A).Time == DateTimeToTimeStamp(B).Time;
}

int CompareDateTime(TDateTime A, TDateTime B)
{
    // Must use the linear count: comparing the doubles would reverse the order of times within a
    // day before the epoch.
    return CompareInt(DateTimeToMilliseconds(A), DateTimeToMilliseconds(B));
}
int CompareDate(TDateTime A, TDateTime B)
{
    return CompareInt(DayNumber(A), DayNumber(B));
}
int CompareTime(TDateTime A, TDateTime B)
{
    return CompareInt(DateTimeToTimeStamp(A).Time, DateTimeToTimeStamp(B).Time);
}

TDateTime RecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
    uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond)
{
    uint16_t Y, M, D, H, N, S, Ms;
    DecodeDateTime(AValue, Y, M, D, H, N, S, Ms);
    // RecodeLeaveFieldAsIs keeps the field decoded from AValue; any other number replaces it and
    // is checked by the encoding.
    auto Pick = [](uint16_t Given, uint16_t Current) { return Given == RecodeLeaveFieldAsIs ? Current : Given; };
    TDateTime Result = 0;
    // The combination is checked as a whole and the day is not cut as in IncMonth: setting the
    // month of 31 January to 2 while leaving the day throws.
    if (!TryEncodeDateTime(Pick(AYear, Y), Pick(AMonth, M), Pick(ADay, D), Pick(AHour, H), Pick(AMinute, N),
            Pick(ASecond, S), Pick(AMilliSecond, Ms), Result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return Result;
}

TDateTime RecodeDate(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay)
{
    return RecodeDateTime(AValue, AYear, AMonth, ADay, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs,
        RecodeLeaveFieldAsIs);
}

TDateTime RecodeTime(TDateTime AValue, uint16_t AHour, uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond)
{
    return RecodeDateTime(AValue, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs, AHour, AMinute,
        ASecond, AMilliSecond);
}

int64_t DateTimeToUnix(TDateTime AValue)
{
    // Whole seconds since UnixDateDelta. The value is taken as it stands, with no time zone
    // conversion, so a caller wanting true Unix time passes UTC.
    return (DateTimeToMilliseconds(AValue) - DateTimeToMilliseconds(UnixDateDelta)) / MSecsPerSec;
}

TDateTime UnixToDateTime(int64_t AValue)
{
    return IncSecond(UnixDateDelta, AValue);
}

// ---------------------------------------------------------------------------------------------
// FormatDateTime

namespace {

bool StartsAtNoCase(const QString& S, qsizetype At, QLatin1String Word)
{
    // QStringView::mid stops at the end of the text, so a remainder shorter than Word simply fails
    // to match and callers need no length check.
    return QStringView(S).mid(At, Word.size()).compare(Word, Qt::CaseInsensitive) == 0;
}

// One formatting run. The value is decoded once; patterns nest through c, t, tt, ddddd and
// dddddd, two levels deep as in the original, so a pattern that names itself cannot loop.
class TDateTimeFormatter {
public:
    // Settings is kept by reference and must outlive the formatter; FormatDateTime uses a
    // temporary that ends with the call.
    TDateTimeFormatter(TDateTime Value, const TFormatSettings& Settings)
        : FValue(Value)
        , FSettings(Settings)
    {
        DecodeDateTime(Value, FYear, FMonth, FDay, FHour, FMinute, FSecond, FMilliSecond);
    }

    QString Run(const QString& Format)
    {
        // An empty pattern means the general form "C": short date, then the time unless it is
        // midnight. Output collects in FOut, which is not cleared, so one object serves one run.
        Append(Format.isEmpty() ? QStringLiteral("C") : Format);
        return FOut;
    }

private:
    // Pads with zeros but never shortens: month 12 with Digits 1 still prints 12.
    void AppendNumber(int Number, int Digits) { FOut += QString::number(Number).rightJustified(Digits, u'0'); }

    void Append(const QString& Format)
    {
        // The pattern given to Run is level 1 and a settings pattern it pulls in is level 2;
        // anything deeper adds nothing. Returning before the increment keeps the counter balanced.
        if (FLevel >= 2)
            return;
        ++FLevel;
        char16_t LastToken = u' ';
        const qsizetype N = Format.size();
        qsizetype I = 0;
        while (I < N) {
            const QChar Starter = Format[I];
            char16_t Token = Starter.unicode();
            if (Token >= u'a' && Token <= u'z')
                Token = char16_t(Token - 32);
            if (Token >= u'A' && Token <= u'Z') {
                // An m after an hour means minutes. LastToken changes on letters only, so the
                // colon in "hh:mm" does not break the link, while in "dd/mm" the last letter is D
                // and mm stays the month.
                if (Token == u'M' && LastToken == u'H')
                    Token = u'N';
                LastToken = Token;
            }
            const qsizetype Start = I++;
            // A token's length counts repeats of exactly the same character, as the original does.
            auto Count = [&]() {
                while (I < N && Format[I] == Starter)
                    ++I;
                return int(I - Start);
            };
            switch (Token) {
            case u'Y':
                if (Count() <= 2)
                    AppendNumber(FYear % 100, 2);
                else
                    AppendNumber(FYear, 4);
                break;
            case u'M': {
                const int C = Count();
                if (C <= 2)
                    AppendNumber(FMonth, C);
                else if (FMonth >= 1 && FMonth <= 12)
                    FOut += C == 3 ? FSettings.ShortMonthNames[FMonth] : FSettings.LongMonthNames[FMonth];
                break;
            }
            case u'D': {
                const int C = Count();
                if (C <= 2)
                    AppendNumber(FDay, C);
                else if (C == 3)
                    FOut += FSettings.ShortDayNames[DayOfWeek(FValue)];
                else if (C == 4)
                    FOut += FSettings.LongDayNames[DayOfWeek(FValue)];
                else if (C == 5)
                    Append(FSettings.ShortDateFormat);
                else
                    Append(FSettings.LongDateFormat);
                break;
            }
            case u'H': {
                const int C = std::min(Count(), 2);
                int Hour = FHour;
                // Count must have run first: the scan starts at I, and if that were still on the
                // hour letters it would stop at once and report a 24-hour clock.
                if (UsesTwelveHourClock(Format, I)) {
                    // Midnight shows as 12 and 13 as 1; 12 itself stays, so noon is 12 too.
                    if (Hour == 0)
                        Hour = 12;
                    else if (Hour > 12)
                        Hour -= 12;
                }
                AppendNumber(Hour, C);
                break;
            }
            case u'N':
                AppendNumber(FMinute, std::min(Count(), 2));
                break;
            case u'S':
                AppendNumber(FSecond, std::min(Count(), 2));
                break;
            case u'T':
                Append(Count() == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
                break;
            case u'Z':
                // The width pads only: 7 ms prints as 7 for "z" and as 007 for "zzz".
                AppendNumber(FMilliSecond, std::min(Count(), 3));
                break;
            case u'A':
                AppendAmPm(Format, Start, I);
                break;
            case u'C':
                // Called only to skip repeats, so "cc" prints the value once.
                Count();
                Append(FSettings.ShortDateFormat);
                if (FHour != 0 || FMinute != 0 || FSecond != 0 || FMilliSecond != 0) {
                    FOut += u' ';
                    Append(FSettings.LongTimeFormat);
                }
                break;
            case u'/':
                // A null separator in the settings prints nothing, so the neighbouring fields join
                // up.
                if (!FSettings.DateSeparator.isNull())
                    FOut += FSettings.DateSeparator;
                break;
            case u':':
                if (!FSettings.TimeSeparator.isNull())
                    FOut += FSettings.TimeSeparator;
                break;
            case u'\'':
            case u'"': {
                // Only the same kind of quote closes the text, so the other kind can appear inside
                // it. Without a closing quote the rest of the pattern is copied literally.
                const qsizetype Close = Format.indexOf(Starter, I);
                const qsizetype End = Close < 0 ? N : Close;
                FOut += QStringView(Format).mid(I, End - I);
                I = Close < 0 ? N : Close + 1;
                break;
            }
            default:
                FOut += Starter;
                break;
            }
        }
        --FLevel;
    }

    // An hour is on the 12-hour clock when the next unquoted 'a' of the pattern, before any
    // further hour, starts am/pm, a/p or ampm.
    static bool UsesTwelveHourClock(const QString& Format, qsizetype From)
    {
        bool Quoted = false;
        for (qsizetype J = From; J < Format.size(); ++J) {
            const char16_t C = Format[J].unicode();
            // The first unquoted a settles the question, whether or not it starts a marker.
            if ((C == u'A' || C == u'a') && !Quoted)
                return StartsAtNoCase(Format, J, QLatin1String("AM/PM"))
                    || StartsAtNoCase(Format, J, QLatin1String("A/P"))
                    || StartsAtNoCase(Format, J, QLatin1String("AMPM"));
            if (C == u'H' || C == u'h')
                return false;
            if (C == u'\'' || C == u'"')
                Quoted = !Quoted;
        }
        return false;
    }

    // am/pm and a/p copy the pattern's own letters, so their case shows through.
    void AppendAmPm(const QString& Format, qsizetype Start, qsizetype& I)
    {
        const bool Afternoon = FHour >= 12;
        if (StartsAtNoCase(Format, Start, QLatin1String("AM/PM"))) {
            // Start + 3 skips "am/" to reach the letters after the slash, so "AM/PM" prints PM and
            // "am/pm" prints pm.
            FOut += Format.mid(Afternoon ? Start + 3 : Start, 2);
            I = Start + 5;
        } else if (StartsAtNoCase(Format, Start, QLatin1String("A/P"))) {
            FOut += Format.mid(Afternoon ? Start + 2 : Start, 1);
            I = Start + 3;
        } else if (StartsAtNoCase(Format, Start, QLatin1String("AMPM"))) {
            FOut += Afternoon ? FSettings.TimePMString : FSettings.TimeAMString;
            I = Start + 4;
        } else if (StartsAtNoCase(Format, Start, QLatin1String("AAAA"))) {
            FOut += FSettings.LongDayNames[DayOfWeek(FValue)];
            I = Start + 4;
        } else if (StartsAtNoCase(Format, Start, QLatin1String("AAA"))) {
            FOut += FSettings.ShortDayNames[DayOfWeek(FValue)];
            I = Start + 3;
        } else {
            FOut += Format[Start];
        }
    }

    TDateTime FValue;
    const TFormatSettings& FSettings;
    uint16_t FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMilliSecond = 0;
    QString FOut;
    int FLevel = 0;
};

} // namespace

QString FormatDateTime(const QString& Format, TDateTime DateTime)
{
    return FormatDateTime(Format, DateTime, FormatSettings());
}

QString FormatDateTime(const QString& Format, TDateTime DateTime, const TFormatSettings& Settings)
{
    return TDateTimeFormatter(DateTime, Settings).Run(Format);
}

QString DateToStr(TDateTime DateTime)
{
    return DateToStr(DateTime, FormatSettings());
}
QString DateToStr(TDateTime DateTime, const TFormatSettings& Settings)
{
    return FormatDateTime(Settings.ShortDateFormat, DateTime, Settings);
}
QString TimeToStr(TDateTime DateTime)
{
    return TimeToStr(DateTime, FormatSettings());
}
QString TimeToStr(TDateTime DateTime, const TFormatSettings& Settings)
{
    return FormatDateTime(Settings.LongTimeFormat, DateTime, Settings);
}
QString DateTimeToStr(TDateTime DateTime)
{
    return DateTimeToStr(DateTime, FormatSettings());
}
QString DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings)
{
    // The null pattern ends up as "C" in Run, so midnight values show the date alone.
    return FormatDateTime(QString(), DateTime, Settings);
}

// ---------------------------------------------------------------------------------------------
// ISO 8601

namespace {

QString TwoDigits(int V)
{
    return QString::number(V).rightJustified(2, u'0');
}

QString IsoStamp(TDateTime Value)
{
    uint16_t Y, M, D, H, N, S, Ms;
    DecodeDateTime(Value, Y, M, D, H, N, S, Ms);
    return QString::number(Y).rightJustified(4, u'0') + u'-' + TwoDigits(M) + u'-' + TwoDigits(D) + u'T' + TwoDigits(H)
        + u':' + TwoDigits(N) + u':' + TwoDigits(S) + u'.' + QString::number(Ms).rightJustified(3, u'0');
}

// Reads exactly Count digits at I.
bool ReadDigits(const QString& S, qsizetype& I, int Count, int& Value)
{
    if (I + Count > S.size())
        return false;
    Value = 0;
    for (int K = 0; K < Count; ++K) {
        const char16_t C = S[I + K].unicode();
        if (C < u'0' || C > u'9')
            return false;
        Value = Value * 10 + (C - u'0');
    }
    I += Count;
    return true;
}

bool At(const QString& S, qsizetype I, char16_t C)
{
    // False past the end of the text, which lets the parser below test for optional parts without
    // checking the length each time.
    return I < S.size() && S[I].unicode() == C;
}

} // namespace

QString DateToISO8601(TDateTime ADate, bool AInputIsUTC)
{
    const QString Stamp = IsoStamp(ADate);
    if (AInputIsUTC)
        return Stamp + u'Z';
    // The offset belongs to the date being written, not to today, so summer and winter dates can
    // differ. It is in minutes from here on.
    const int Offset = ToQDateTime(ADate, Qt::LocalTime).offsetFromUtc() / 60;
    if (Offset == 0)
        return Stamp + u'Z';
    // The sign is written separately and the digits come from the absolute value: -210 minutes
    // gives "-03:30".
    const int Abs = std::abs(Offset);
    return Stamp + (Offset < 0 ? u'-' : u'+') + TwoDigits(Abs / 60) + u':' + TwoDigits(Abs % 60);
}

bool TryISO8601ToDate(const QString& AISODate, TDateTime& Value, bool AReturnUTC)
{
    const QString S = Trim(AISODate);
    qsizetype I = 0;
    int Y = 0, M = 0, D = 0, H = 0, N = 0, Sec = 0, Ms = 0;
    if (!ReadDigits(S, I, 4, Y))
        return false;
    // A dash after the year selects the extended form, which then requires the second dash;
    // without it the compact form such as 20240131 is read.
    const bool Extended = At(S, I, u'-');
    if (Extended)
        ++I;
    if (!ReadDigits(S, I, 2, M))
        return false;
    // The increment runs only in the extended form, thanks to the short circuit, and there it
    // steps over the dash just tested.
    if (Extended && !At(S, I++, u'-'))
        return false;
    if (!ReadDigits(S, I, 2, D))
        return false;

    if (At(S, I, u'T') || At(S, I, u't') || At(S, I, u' ')) {
        ++I;
        if (!ReadDigits(S, I, 2, H))
            return false;
        const bool Colons = At(S, I, u':');
        if (Colons)
            ++I;
        if (I < S.size() && S[I].isDigit()) {
            if (!ReadDigits(S, I, 2, N))
                return false;
            // With colons the seconds need another colon; in the compact form a further digit is
            // enough. Without either they stay 0.
            if (Colons ? At(S, I, u':') : (I < S.size() && S[I].isDigit())) {
                if (Colons)
                    ++I;
                if (!ReadDigits(S, I, 2, Sec))
                    return false;
                if (At(S, I, u'.') || At(S, I, u',')) {
                    ++I;
                    // Milliseconds from the first three digits; further digits are dropped.
                    int Digits = 0;
                    while (I < S.size() && S[I].isDigit()) {
                        if (Digits < 3)
                            Ms = Ms * 10 + (S[I].unicode() - u'0');
                        ++Digits;
                        ++I;
                    }
                    if (Digits == 0)
                        return false;
                    // Scales a short fraction to milliseconds: ".5" reads 5 and becomes 500, while
                    // ".1239" has already been cut to 123.
                    for (int K = Digits; K < 3; ++K)
                        Ms *= 10;
                }
            }
        }
    }

    bool HasOffset = false;
    int OffsetMinutes = 0;
    if (At(S, I, u'Z') || At(S, I, u'z')) {
        HasOffset = true;
        ++I;
    } else if (At(S, I, u'+') || At(S, I, u'-')) {
        const int SignOf = At(S, I, u'-') ? -1 : 1;
        ++I;
        int OffH = 0, OffM = 0;
        if (!ReadDigits(S, I, 2, OffH))
            return false;
        if (At(S, I, u':'))
            ++I;
        // The minutes of the offset may be missing, so "+02", "+0200" and "+02:00" are all read.
        if (I < S.size() && !ReadDigits(S, I, 2, OffM))
            return false;
        if (OffH > 23 || OffM > 59)
            return false;
        HasOffset = true;
        OffsetMinutes = SignOf * (OffH * 60 + OffM);
    }
    // Anything left over makes the whole text invalid.
    if (I != S.size())
        return false;

    TDateTime Stated = 0;
    // The casts lose nothing, as the fields have at most four digits. The ranges are checked here,
    // so hour 24 or second 60 is refused.
    if (!TryEncodeDateTime(
            uint16_t(Y), uint16_t(M), uint16_t(D), uint16_t(H), uint16_t(N), uint16_t(Sec), uint16_t(Ms), Stated))
        return false;
    TDateTime Utc = 0;
    if (HasOffset) {
        // The offset says how far the stated time is ahead of UTC, so it is subtracted:
        // 12:00+02:00 is 10:00 UTC.
        Utc = IncMinute(Stated, -OffsetMinutes);
    } else {
        // Text without an offset is taken as local time on this machine.
        const QDateTime Local = ToQDateTime(Stated, Qt::LocalTime);
        if (!Local.isValid())
            return false;
        Utc = FromQDateTime(Local.toUTC());
    }
    if (AReturnUTC) {
        Value = Utc;
        return true;
    }
    // Local results go through UTC as well, so a time stated with a foreign offset comes out in
    // the local zone.
    const QDateTime Local = ToQDateTime(Utc, Qt::UTC).toLocalTime();
    // An offset can push the moment past the supported years: 9999-12-31T23:00-02:00 is in year
    // 10000 in UTC, decodes to a zero date and is refused here.
    if (!Local.isValid())
        return false;
    Value = FromQDateTime(Local);
    return true;
}

TDateTime ISO8601ToDate(const QString& AISODate, bool AReturnUTC)
{
    TDateTime Value = 0;
    if (!TryISO8601ToDate(AISODate, Value, AReturnUTC))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(AISODate));
    return Value;
}

} // namespace fw
