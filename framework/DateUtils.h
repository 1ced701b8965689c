#pragma once
// TDateTime as the original keeps it: a double counting days since 1899-12-30, the fraction being
// the time of day. For values before the epoch the whole part still counts days (toward the past)
// while the fraction measures the time forward from that day's midnight, so -1.25 is
// 29 Dec 1899 06:00. The routines go through whole milliseconds, as the original's do.

#include "framework/SysUtils.h"

#include <cstdint>
#include <functional>

namespace fw {

using TDateTime = double;

inline constexpr int HoursPerDay = 24;
inline constexpr int MinsPerHour = 60;
inline constexpr int SecsPerMin = 60;
inline constexpr int MSecsPerSec = 1000;
inline constexpr int MinsPerDay = HoursPerDay * MinsPerHour;
inline constexpr int SecsPerHour = MinsPerHour * SecsPerMin;
inline constexpr int SecsPerDay = MinsPerDay * SecsPerMin;
inline constexpr int MSecsPerDay = SecsPerDay * MSecsPerSec;
/// Days from 1 January of year 1 (day 1 in a TTimeStamp) to 30 December 1899 (TDateTime 0).
inline constexpr int DateDelta = 693594;
/// TDateTime of 1 January 1970, the Unix epoch.
inline constexpr double UnixDateDelta = 25569;
inline constexpr double OneHour = 1.0 / HoursPerDay;
inline constexpr double OneMinute = 1.0 / MinsPerDay;
inline constexpr double OneSecond = 1.0 / SecsPerDay;
inline constexpr double OneMillisecond = 1.0 / MSecsPerDay;
/// Passed to a Recode routine for a field that keeps its value.
inline constexpr uint16_t RecodeLeaveFieldAsIs = 0xFFFF;

/// A date as whole days since 1 January of year 1 (which is day 1) and a time as milliseconds
/// since midnight.
struct TTimeStamp {
    int32_t Time = 0;
    int32_t Date = 0;
};

/// Rounds the value to whole milliseconds (halves to even) and splits it.
TTimeStamp DateTimeToTimeStamp(TDateTime DateTime);
TDateTime TimeStampToDateTime(const TTimeStamp& TimeStamp);
/// Milliseconds since the start of year 1; differences of these are exact spans.
int64_t DateTimeToMilliseconds(TDateTime DateTime);

bool IsLeapYear(uint16_t Year);
/// 0 for a month outside 1..12.
uint16_t DaysInAMonth(uint16_t AYear, uint16_t AMonth);
uint16_t DaysInMonth(TDateTime AValue);
uint16_t DaysInAYear(uint16_t AYear);
uint16_t DaysInYear(TDateTime AValue);

/// Year 1..9999, month 1..12, day within the month. EncodeDate raises EConvertError
/// "Invalid argument to date encode".
bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Date);
TDateTime EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day);
/// A value before year 1 or after 9999 decodes as 0/0/0.
void DecodeDate(TDateTime DateTime, uint16_t& Year, uint16_t& Month, uint16_t& Day);
/// Hour 0..23, minute and second 0..59, millisecond 0..999. EncodeTime raises EConvertError
/// "Invalid argument to time encode".
bool TryEncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec, TDateTime& Time);
TDateTime EncodeTime(uint16_t Hour, uint16_t Min, uint16_t Sec, uint16_t MSec);
/// The fraction is rounded to whole milliseconds first, so 23:59:59.9999 reads as midnight.
void DecodeTime(TDateTime DateTime, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec);
/// Before the epoch the time is subtracted, so that it still runs forward from the day's midnight.
bool TryEncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
    uint16_t ASecond, uint16_t AMilliSecond, TDateTime& AValue);
/// Raises EConvertError like EncodeDate or EncodeTime, for whichever half is invalid.
TDateTime EncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
    uint16_t ASecond, uint16_t AMilliSecond);
void DecodeDateTime(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& ADay, uint16_t& AHour,
    uint16_t& AMinute, uint16_t& ASecond, uint16_t& AMilliSecond);

/// Where Now, Date, Time and Today read the wall clock. An empty provider (the default) reads the
/// system's local time; tests install one to pin "now".
using TNowProvider = std::function<TDateTime()>;
void SetNowProvider(TNowProvider Provider);
TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime Today();
TDateTime Yesterday();
TDateTime Tomorrow();

uint16_t YearOf(TDateTime AValue);
uint16_t MonthOf(TDateTime AValue);
uint16_t DayOf(TDateTime AValue);
uint16_t HourOf(TDateTime AValue);
uint16_t MinuteOf(TDateTime AValue);
uint16_t SecondOf(TDateTime AValue);
uint16_t MilliSecondOf(TDateTime AValue);
/// 1 = Sunday ... 7 = Saturday.
uint16_t DayOfWeek(TDateTime DateTime);
/// ISO 8601: 1 = Monday ... 7 = Sunday.
uint16_t DayOfTheWeek(TDateTime AValue);
/// The day at midnight, and the time of day (with the value's sign).
TDateTime DateOf(TDateTime AValue);
TDateTime TimeOf(TDateTime AValue);

/// Moves by whole months keeping the time; a day past the end of the target month becomes its
/// last day (31 January + 1 month = 28 or 29 February).
TDateTime IncMonth(TDateTime DateTime, int NumberOfMonths = 1);
TDateTime IncYear(TDateTime AValue, int ANumberOfYears = 1);
/// These count whole units of time, so they step across the epoch correctly.
TDateTime IncWeek(TDateTime AValue, int ANumberOfWeeks = 1);
TDateTime IncDay(TDateTime AValue, int ANumberOfDays = 1);
TDateTime IncHour(TDateTime AValue, int64_t ANumberOfHours = 1);
TDateTime IncMinute(TDateTime AValue, int64_t ANumberOfMinutes = 1);
TDateTime IncSecond(TDateTime AValue, int64_t ANumberOfSeconds = 1);
TDateTime IncMilliSecond(TDateTime AValue, int64_t ANumberOfMilliSeconds = 1);

/// Starts are at 00:00:00.000, ends at 23:59:59.999; weeks run from Monday to Sunday.
TDateTime StartOfTheDay(TDateTime AValue);
TDateTime EndOfTheDay(TDateTime AValue);
TDateTime StartOfTheWeek(TDateTime AValue);
TDateTime EndOfTheWeek(TDateTime AValue);
TDateTime StartOfTheMonth(TDateTime AValue);
TDateTime EndOfTheMonth(TDateTime AValue);
TDateTime StartOfTheYear(TDateTime AValue);
TDateTime EndOfTheYear(TDateTime AValue);

/// Whole units between two moments in either order, counted on whole milliseconds.
int32_t DaysBetween(TDateTime ANow, TDateTime AThen);
int64_t HoursBetween(TDateTime ANow, TDateTime AThen);
int64_t MinutesBetween(TDateTime ANow, TDateTime AThen);
int64_t SecondsBetween(TDateTime ANow, TDateTime AThen);
int64_t MilliSecondsBetween(TDateTime ANow, TDateTime AThen);

bool SameDate(TDateTime A, TDateTime B);
/// Equal to the millisecond.
bool SameDateTime(TDateTime A, TDateTime B);
bool SameTime(TDateTime A, TDateTime B);
/// -1, 0 or 1, equal meaning the same millisecond.
int CompareDateTime(TDateTime A, TDateTime B);
int CompareDate(TDateTime A, TDateTime B);
int CompareTime(TDateTime A, TDateTime B);

/// Replace the fields not given as RecodeLeaveFieldAsIs; raise EConvertError when the result is
/// not a valid date and time.
TDateTime RecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
    uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond);
TDateTime RecodeDate(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay);
TDateTime RecodeTime(TDateTime AValue, uint16_t AHour, uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond);

/// Seconds since 1970-01-01 00:00, and back.
int64_t DateTimeToUnix(TDateTime AValue);
TDateTime UnixToDateTime(int64_t AValue);

/// The original's date and time patterns, letters in either case:
///   c        ShortDateFormat, then " " and LongTimeFormat unless the time is midnight
///   d dd     day; ddd dddd day name (short, long); ddddd ShortDateFormat; dddddd LongDateFormat
///   m mm     month; mmm mmmm month name; right after an h or hh token, m and mm are minutes
///   yy yyyy  year;  h hh hour (12-hour when an am/pm token follows); n nn minute; s ss second
///   z zzz    millisecond; t ShortTimeFormat; tt LongTimeFormat
///   am/pm a/p  those letters in the pattern's case; ampm  TimeAMString or TimePMString
///   /        DateSeparator;  :  TimeSeparator;  '...' and "..." literal text
/// Any other character is copied. An empty pattern means "c".
QString FormatDateTime(const QString& Format, TDateTime DateTime);
QString FormatDateTime(const QString& Format, TDateTime DateTime, const TFormatSettings& Settings);
/// ShortDateFormat, LongTimeFormat and "c".
QString DateToStr(TDateTime DateTime);
QString DateToStr(TDateTime DateTime, const TFormatSettings& Settings);
QString TimeToStr(TDateTime DateTime);
QString TimeToStr(TDateTime DateTime, const TFormatSettings& Settings);
QString DateTimeToStr(TDateTime DateTime);
QString DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings);

/// "2024-03-05T14:07:09.042Z" for a UTC value; a local value gets the local offset ("+01:00"),
/// or "Z" where that offset is zero.
QString DateToISO8601(TDateTime ADate, bool AInputIsUTC = true);
/// Reads YYYY-MM-DD or YYYYMMDD, optionally followed by "T" (or a blank) and hh[:mm[:ss[.fff]]]
/// (colons optional) and by "Z" or an offset ±hh[[:]mm]. A value without an offset is local
/// time, as ISO 8601 has it. The result is UTC, or local time when AReturnUTC is false.
/// ISO8601ToDate raises EConvertError "'S' is not a valid date and time".
bool TryISO8601ToDate(const QString& AISODate, TDateTime& Value, bool AReturnUTC = true);
TDateTime ISO8601ToDate(const QString& AISODate, bool AReturnUTC = true);

} // namespace fw
