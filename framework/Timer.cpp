#include "framework/Timer.h"

#include <QPointer>

namespace fw {

TTimer::TTimer(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

TTimer::~TTimer()
{
    KillTimer();
}

void TTimer::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t Value)
{
    if (FInterval == Value)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value)
{
    if (FOnTimer == Value)
        return;
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::Loading()
{
    TFmxObject::Loading();
    KillTimer(); // Loaded() starts it once every property has been read.
}

void TTimer::Loaded()
{
    TFmxObject::Loaded();
    UpdateTimer();
}

void TTimer::DoOnTimer()
{
    // A copy, because the handler may assign a new one while it is still running.
    const TNotifyEvent Handler = FOnTimer;
    if (Handler)
        Handler(this);
}

void TTimer::UpdateTimer()
{
    KillTimer();
    if (!FEnabled || FInterval == 0 || !FOnTimer)
        return;
    if (ComponentState().testFlag(csLoading) || ComponentState().testFlag(csDestroying))
        return;
    FEntry = TClock::ScheduleAfter(double(FInterval), [this] { Fire(); });
}

void TTimer::KillTimer()
{
    if (FEntry == 0)
        return;
    TClock::Cancel(FEntry);
    FEntry = 0;
}

void TTimer::Fire()
{
    // The next period starts from this call's due time and is armed before the handler runs, so
    // that a handler changing Interval or Enabled simply re-arms or stops it.
    FEntry = 0;
    UpdateTimer();
    DoOnTimer();
}

} // namespace fw

#include "moc_Timer.cpp"
