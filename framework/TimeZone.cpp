// The local time zone over ICU's time-zone rules.

#include "framework/TimeZone.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace fw {

namespace {

constexpr double UnixEpoch = 25569.0; // 1970-01-01 as a TDateTime
constexpr double MsPerDay = 86400000.0;

// TDateTime and ICU's dates both count wall time; only the epoch and the unit differ.
UDate ToUDate(TDateTime Value)
{
    return std::round((Value - UnixEpoch) * MsPerDay);
}

TDateTime FromUDate(UDate Value)
{
    return Value / MsPerDay + UnixEpoch;
}

std::unique_ptr<icu::TimeZone> HostZone()
{
    // detectHostTimeZone reads TZ afresh, unlike the default zone ICU keeps once it has been asked.
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

int32_t OffsetAtUtc(const icu::TimeZone& Zone, UDate Utc)
{
    int32_t Raw = 0;
    int32_t Dst = 0;
    UErrorCode Status = U_ZERO_ERROR;
    Zone.getOffset(Utc, false, Raw, Dst, Status);
    return U_SUCCESS(Status) ? Raw + Dst : 0;
}

} // namespace

const TTimeZone& TTimeZone::Local()
{
    static const TTimeZone Zone;
    return Zone;
}

TDateTime TTimeZone::ToUniversalTime(TDateTime ADateTime) const
{
    const std::unique_ptr<icu::TimeZone> Zone = HostZone();
    const UDate Wall = ToUDate(ADateTime);
    int32_t Raw = 0;
    int32_t Dst = 0;
    UErrorCode Status = U_ZERO_ERROR;
    if (const auto* Basic = dynamic_cast<const icu::BasicTimeZone*>(Zone.get()))
        Basic->getOffsetFromLocal(Wall, UCAL_TZ_LOCAL_STANDARD_FORMER, UCAL_TZ_LOCAL_STANDARD_FORMER, Raw, Dst, Status);
    else
        Zone->getOffset(Wall, true, Raw, Dst, Status);
    if (U_FAILURE(Status))
        throw EConvertError(QStringLiteral("Cannot read the local time zone's offset"));
    const UDate Utc = Wall - (Raw + Dst);
    // A skipped local moment does not come back from its UTC moment.
    if (Utc + OffsetAtUtc(*Zone, Utc) != Wall)
        throw ELocalTimeInvalid(
            QStringLiteral("The given \"%1\" local time is invalid (situated within the missing period prior to DST).")
                .arg(DateTimeToStr(ADateTime)));
    return FromUDate(Utc);
}

TDateTime TTimeZone::ToLocalTime(TDateTime ADateTime) const
{
    const UDate Utc = ToUDate(ADateTime);
    return FromUDate(Utc + OffsetAtUtc(*HostZone(), Utc));
}

} // namespace fw
