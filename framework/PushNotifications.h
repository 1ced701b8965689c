#pragma once
// The run time's push-notification services. A platform that delivers pushes registers a
// TPushService under its name with the manager; a component looks a service up by name, opens a
// TPushServiceConnection to it, and hears token changes and notifications through the
// connection's events. This platform has none: the manager knows no service until a caller (a
// test, say) installs one with SetPushServiceManager.

#include "framework/Classes.h"
#include "framework/Event.h"

#include <QFlags>
#include <QString>

#include <memory>

namespace fw {

class TPushServiceConnection;

/// What a service reports as changed.
enum class TPushServiceChange : uint8_t { DeviceToken = 0x1, Status = 0x2, StartupNotifications = 0x4 };
Q_DECLARE_FLAGS(TPushServiceChanges, TPushServiceChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPushServiceChanges)

/// One incoming notification. Its payload, a JSON object, is kept as the text the service
/// received, so a reader sees the pairs in their order and numbers as written; it comes from the
/// network and may be anything.
class TPushServiceNotification {
public:
    explicit TPushServiceNotification(QString ADataText)
        : FDataText(std::move(ADataText))
    {
    }
    const QString& DataText() const { return FDataText; }

private:
    QString FDataText;
};

/// A platform's push service. Values are read by name ("devicetoken", "deviceid").
class TPushService {
public:
    virtual ~TPushService() = default;
    virtual QString ServiceName() const = 0;
    virtual QString DeviceTokenValue(const QString& AName) const = 0;
    virtual QString DeviceIDValue(const QString& AName) const = 0;
    /// A connection to this service became active or inactive; a service delivers to the active ones.
    virtual void ConnectionActivated(TPushServiceConnection* AConnection) { (void)AConnection; }
    virtual void ConnectionDeactivated(TPushServiceConnection* AConnection) { (void)AConnection; }
};

using TPushServiceChangeEvent = TEvent<void(TObject* Sender, TPushServiceChanges AChange)>;
using TPushServiceNotificationEvent = TEvent<void(TObject* Sender, const TPushServiceNotification* ANotification)>;

/// A client's link to a service; the service is not owned. Freeing an active connection
/// deactivates it first.
class TPushServiceConnection : public TObject {
    Q_OBJECT
public:
    explicit TPushServiceConnection(TPushService* AService);
    ~TPushServiceConnection() override;

    TPushService* Service() const { return FService; }
    bool Active() const { return FActive; }
    void SetActive(bool Value);

    TPushServiceChangeEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TPushServiceChangeEvent& Value) { FOnChange = Value; }
    TPushServiceNotificationEvent OnReceiveNotification() const { return FOnReceiveNotification; }
    void SetOnReceiveNotification(const TPushServiceNotificationEvent& Value) { FOnReceiveNotification = Value; }

    /// Called by the service: a change, or a notification for this client.
    void DoChange(TPushServiceChanges AChange);
    void DoReceiveNotification(const TPushServiceNotification& ANotification);

private:
    TPushService* FService = nullptr;
    bool FActive = false;
    TPushServiceChangeEvent FOnChange;
    TPushServiceNotificationEvent FOnReceiveNotification;
};

/// Finds a platform's push services by name.
class IPushServiceManager {
public:
    virtual ~IPushServiceManager() = default;
    /// The service of that name, or nullptr.
    virtual TPushService* GetServiceByName(const QString& AName) = 0;
};

/// The process's manager; by default one that knows no service.
IPushServiceManager& PushServiceManager();
/// Replaces it; nullptr puts back the default.
void SetPushServiceManager(std::unique_ptr<IPushServiceManager> Manager);

} // namespace fw
