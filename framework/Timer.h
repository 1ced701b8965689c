#pragma once
// TTimer: calls OnTimer every Interval milliseconds of the framework clock, on the main thread.

#include "framework/Clock.h"
#include "framework/FmxObject.h"

namespace fw {

class TTimer : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(uint32_t Interval READ Interval WRITE SetInterval)
    Q_CLASSINFO("default:Interval", "1000")
    Q_PROPERTY(fw::TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    /// True by default. Turning a timer off and on again restarts its countdown.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// Milliseconds between calls, 1000 by default. A change restarts the countdown; 0 stops it.
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);
    /// A timer without a handler does not run. Changing the handler restarts the countdown; the
    /// handler may replace itself, change Interval or Enabled, or free the timer while it runs.
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent& Value);

    void Loading() override;
    void Loaded() override;

protected:
    /// Runs the handler; descendants hook in here.
    virtual void DoOnTimer();

private:
    void UpdateTimer();
    void KillTimer();
    void Fire();

    bool FEnabled = true;
    uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
    TClockEntryId FEntry = 0;
};

} // namespace fw
