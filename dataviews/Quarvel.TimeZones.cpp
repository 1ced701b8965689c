// Zone text to wall-clock time: fixed offsets parsed here, zone names through ICU's calendar API.

#include "dataviews/Quarvel.TimeZones.h"

#include "framework/TimeZone.h"

#include <QDateTime>

#include <unicode/ucal.h>

#include <cmath>

namespace Quarvel {

namespace {

// Each conversion ends in ConvertUTCToTimeZone, which shifts a UTC TDateTime by an offset
// expressed in days. That offset comes as minutes from TryParseUTCOffset or as milliseconds from
// GetZoneOffsetMilliseconds, which resolves the name to an ICU id and then questions a short-lived
// calendar. NowInTimeZone and IsKnownTimeZone run the same conversion on the current time and keep
// just the time or just the verdict.
constexpr fw::TDateTime TimeZonesUnixEpoch = 25569.0; // 1970-01-01 as a TDateTime
constexpr double TimeZonesMsPerDay = 86400000.0;
constexpr int32_t TimeZonesIDCapacity = 128;

// The one-entry cache of GetCanonicalZoneID: the last name asked for and what it gave.
QString TimeZonesCachedSource;
QString TimeZonesCachedResult;
// Needed because an empty request equals the initial, empty TimeZonesCachedSource and would
// otherwise look like a hit.
bool TimeZonesCacheFilled = false;
int64_t TimeZonesIDLookups = 0;

// The pointer belongs to S, so S must stay alive and unchanged while ICU reads it.
const UChar* TimeZonesUChars(const QString& S)
{
    return reinterpret_cast<const UChar*>(S.utf16());
}

// An empty or non-numeric part counts as -1, which the range check then rejects.
int32_t TimeZonesPart(const QString& S)
{
    bool Ok = false;
    const int32_t V = S.toInt(&Ok);
    return Ok && !S.isEmpty() ? V : -1;
}

QString TimeZonesAccepted(int32_t Length, UErrorCode Status, const UChar* Buffer)
{
    // ICU warnings are negative and errors positive, so warnings pass. A result of exactly 128
    // units brings just a warning about the missing terminator; the length test rejects it.
    if (Status <= U_ZERO_ERROR && Length > 0 && Length < TimeZonesIDCapacity)
        return QString(reinterpret_cast<const QChar*>(Buffer), Length);
    return QString();
}

QString TimeZonesLookUpID(const QString& ZoneName)
{
    // Counts once per name, even when both ICU calls below run.
    ++TimeZonesIDLookups;
    UChar Buffer[TimeZonesIDCapacity] = {};
    UErrorCode Status = U_ZERO_ERROR;
    int32_t Length = ucal_getCanonicalTimeZoneID(
        TimeZonesUChars(ZoneName), int32_t(ZoneName.size()), Buffer, TimeZonesIDCapacity, nullptr, &Status);
    QString Result = TimeZonesAccepted(Length, Status, Buffer);
    if (!Result.isEmpty())
        return Result;
    // ICU functions return at once when handed a failed status, so the second attempt needs a
    // fresh one.
    Status = U_ZERO_ERROR;
    Length = ucal_getTimeZoneIDForWindowsID(
        TimeZonesUChars(ZoneName), int32_t(ZoneName.size()), nullptr, Buffer, TimeZonesIDCapacity, &Status);
    return TimeZonesAccepted(Length, Status, Buffer);
}

// Closes the calendar on every way out, an exception included.
struct TTimeZonesCalendar {
    UCalendar* Handle = nullptr;
    ~TTimeZonesCalendar()
    {
        if (Handle)
            ucal_close(Handle);
    }
};

fw::TDateTime TimeZonesUtcNow()
{
    return TimeZonesUnixEpoch + double(QDateTime::currentMSecsSinceEpoch()) / TimeZonesMsPerDay;
}

} // namespace

bool TryParseUTCOffset(const QString& Text, int32_t& Minutes)
{
    Minutes = 0;
    QString S = Text.toUpper();
    S.remove(QLatin1Char(' '));
    if (S.startsWith(QLatin1String("UTC")) || S.startsWith(QLatin1String("GMT"))) {
        S.remove(0, 3);
        if (S.isEmpty())
            return true;
    }
    // Text without a sign, such as "UTC5" or a zone name, is no offset and is left to the ICU
    // path.
    if (S.size() < 2 || (S[0] != QLatin1Char('+') && S[0] != QLatin1Char('-')))
        return false;
    const int32_t Sign = S[0] == QLatin1Char('-') ? -1 : 1;
    S.remove(0, 1);
    // toInt would take a sign of its own, so "++5" has to be stopped here.
    for (const QChar C : S)
        if (!(C >= QLatin1Char('0') && C <= QLatin1Char('9')) && C != QLatin1Char(':'))
            return false;
    int32_t Hours = -1;
    int32_t Mins = -1;
    const qsizetype Colon = S.indexOf(QLatin1Char(':'));
    if (Colon >= 0) {
        Hours = TimeZonesPart(S.left(Colon));
        Mins = TimeZonesPart(S.mid(Colon + 1)); // a second ":" makes this part unparsable
    } else if (S.size() <= 2) {
        Hours = TimeZonesPart(S);
        Mins = 0;
    } else if (S.size() == 4) {
        Hours = TimeZonesPart(S.left(2));
        Mins = TimeZonesPart(S.mid(2));
    } else {
        return false;
    }
    if (Hours < 0 || Hours > 14 || Mins < 0 || Mins > 59)
        return false;
    // The sign covers the whole sum: "-3:30" gives -(180 + 30) = -210, not -150.
    Minutes = Sign * (Hours * 60 + Mins);
    return true;
}

int64_t DateTimeToUnixMilliseconds(fw::TDateTime Value)
{
    // Rounding absorbs floating-point noise that truncation could turn into a lost millisecond.
    // 25570.5 gives 1.5 days, or 129,600,000.
    return int64_t(std::llround((Value - TimeZonesUnixEpoch) * TimeZonesMsPerDay));
}

bool LoadICU()
{
    return true;
}

QString GetCanonicalZoneID(const QString& ZoneName)
{
    if (TimeZonesCacheFilled && ZoneName == TimeZonesCachedSource)
        return TimeZonesCachedResult;
    QString Result = TimeZonesLookUpID(ZoneName);
    TimeZonesCachedSource = ZoneName;
    TimeZonesCachedResult = Result;
    TimeZonesCacheFilled = true;
    return Result;
}

bool GetZoneOffsetMilliseconds(const QString& ZoneName, fw::TDateTime Utc, int64_t& Offset)
{
    Offset = 0;
    if (!LoadICU())
        return false;
    const QString ID = GetCanonicalZoneID(ZoneName);
    if (ID.isEmpty())
        return false;
    UErrorCode Status = U_ZERO_ERROR;
    TTimeZonesCalendar Calendar;
    // ICU gives an unknown id GMT rules instead of an error, so the empty-id test above is what
    // makes an unresolved name fail.
    Calendar.Handle = ucal_open(TimeZonesUChars(ID), int32_t(ID.size()), nullptr, UCAL_GREGORIAN, &Status);
    if (!Calendar.Handle || Status > U_ZERO_ERROR)
        return false;
    // A failure here stays in Status through both reads, so one test after them is enough.
    ucal_setMillis(Calendar.Handle, double(DateTimeToUnixMilliseconds(Utc)), &Status);
    const int64_t Zone = ucal_get(Calendar.Handle, UCAL_ZONE_OFFSET, &Status);
    const int64_t Daylight = ucal_get(Calendar.Handle, UCAL_DST_OFFSET, &Status);
    if (Status > U_ZERO_ERROR)
        return false;
    // New York in July: -18,000,000 + 3,600,000 = -14,400,000, four hours behind UTC.
    Offset = Zone + Daylight;
    return true;
}

bool ConvertUTCToTimeZone(const QString& Zone, fw::TDateTime Utc, fw::TDateTime& Local)
{
    const QString Name = Zone.trimmed();
    int32_t Minutes = 0;
    int64_t Offset = 0;
    if (Name.isEmpty()) {
        Local = fw::TTimeZone::Local().ToLocalTime(Utc);
        return true;
    }
    if (TryParseUTCOffset(Name, Minutes)) {
        Local = Utc + Minutes * 60.0 / 86400.0;
        return true;
    }
    if (GetZoneOffsetMilliseconds(Name, Utc, Offset)) {
        Local = Utc + double(Offset) / TimeZonesMsPerDay;
        return true;
    }
    Local = fw::TTimeZone::Local().ToLocalTime(Utc);
    return false;
}

fw::TDateTime NowInTimeZone(const QString& Zone)
{
    fw::TDateTime Local = 0;
    // The result can be ignored because Local is set on failure too.
    ConvertUTCToTimeZone(Zone, TimeZonesUtcNow(), Local);
    return Local;
}

bool IsKnownTimeZone(const QString& Zone)
{
    fw::TDateTime Local = 0;
    // Blank text counts as known, since the conversion succeeds with the computer's own zone.
    return ConvertUTCToTimeZone(Zone, TimeZonesUtcNow(), Local);
}

int64_t TimeZonesTesting::ZoneIDLookups()
{
    return TimeZonesIDLookups;
}

} // namespace Quarvel
