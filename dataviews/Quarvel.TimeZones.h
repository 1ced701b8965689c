#pragma once
// Wall-clock time in a named zone: the computer's own (empty text), a fixed UTC offset ("UTC+5:30",
// "GMT-8", "+0530") or a zone name ICU knows (an IANA name or a Windows zone name), tried in that
// order. Offsets never reach ICU, so they work wherever ICU cannot answer.
//
// Main thread only: the module keeps a one-entry zone-id cache, unguarded.

#include "framework/DateUtils.h"

#include <QString>

#include <cstdint>

namespace Quarvel {

/// Whether Text is a fixed offset; Minutes gets its signed offset from UTC (0 when it is none).
/// Blanks anywhere and letter case are ignored; hours 0..14, minutes 0..59.
bool TryParseUTCOffset(const QString& Text, int32_t& Minutes);
/// Round((Value - 25569) x 86,400,000): milliseconds since 1970-01-01 00:00 UTC.
int64_t DateTimeToUnixMilliseconds(fw::TDateTime Value);
/// Whether the calendar functions the zone names need are available; ICU is linked, so always.
bool LoadICU();
/// ICU's id for a zone name or a Windows zone name; empty when it does not resolve. The last
/// request and its result (empty included) are cached.
QString GetCanonicalZoneID(const QString& ZoneName);
/// The zone's total offset (raw plus daylight saving) at the UTC instant, in milliseconds.
bool GetZoneOffsetMilliseconds(const QString& ZoneName, fw::TDateTime Utc, int64_t& Offset);
/// Whether the zone text resolved; Local is always set (the computer's local time when not).
bool ConvertUTCToTimeZone(const QString& Zone, fw::TDateTime Utc, fw::TDateTime& Local);
/// The wall-clock time in the zone now, the local time when the zone does not resolve.
fw::TDateTime NowInTimeZone(const QString& Zone);
bool IsKnownTimeZone(const QString& Zone);

namespace TimeZonesTesting {
/// How many times ICU was asked for a zone id; lets tests see the cache answer.
int64_t ZoneIDLookups();
} // namespace TimeZonesTesting

} // namespace Quarvel
