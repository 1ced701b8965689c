#pragma once
// The local time zone: conversion of local moments to UTC and back, with the rules of the zone the
// process runs in (the TZ variable included), read through ICU.

#include "framework/DateUtils.h"
#include "framework/Exceptions.h"

namespace fw {

/// A local moment that falls into the hour skipped when clocks go forward has no UTC moment.
class ELocalTimeInvalid : public Exception {
    using Exception::Exception;
};

class TTimeZone {
public:
    /// The process's zone, looked up again on every call so that a changed TZ takes effect.
    static const TTimeZone& Local();

    /// The local moment minus the zone's offset at that moment (daylight saving included). A moment
    /// of the hour repeated when clocks go back takes the standard-time offset; one of a skipped
    /// hour raises ELocalTimeInvalid.
    TDateTime ToUniversalTime(TDateTime ADateTime) const;
    TDateTime ToLocalTime(TDateTime ADateTime) const;
};

} // namespace fw
