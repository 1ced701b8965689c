/*
 * Links clients to push services in both directions: activating a connection tells its service,
 * and the service calls back into the connection, which raises the client's event if a handler is
 * set. The service must outlive its connections, because destroying an active one still calls it.
 * One process-wide slot holds the manager.
 */
#include "framework/PushNotifications.h"

namespace fw {

namespace {

/// No desktop platform delivers pushes.
class TNoPushServiceManager final : public IPushServiceManager {
public:
    TPushService* GetServiceByName(const QString&) override { return nullptr; }
};

std::unique_ptr<IPushServiceManager>& ManagerSlot()
{
    static std::unique_ptr<IPushServiceManager> Slot = std::make_unique<TNoPushServiceManager>();
    return Slot;
}

} // namespace

TPushServiceConnection::TPushServiceConnection(TPushService* AService)
    : FService(AService)
{
}

TPushServiceConnection::~TPushServiceConnection()
{
    SetActive(false);
}

void TPushServiceConnection::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    // Set before the service is told, so it sees the new state and a nested call with the same
    // value returns at once.
    FActive = Value;
    if (!FService)
        return;
    if (Value)
        FService->ConnectionActivated(this);
    else
        FService->ConnectionDeactivated(this);
}

void TPushServiceConnection::DoChange(TPushServiceChanges AChange)
{
    // A copy: the handler may free this connection.
    if (const TPushServiceChangeEvent Handler = FOnChange)
        Handler(this, AChange);
}

void TPushServiceConnection::DoReceiveNotification(const TPushServiceNotification& ANotification)
{
    if (const TPushServiceNotificationEvent Handler = FOnReceiveNotification)
        Handler(this, &ANotification);
}

IPushServiceManager& PushServiceManager()
{
    return *ManagerSlot();
}

void SetPushServiceManager(std::unique_ptr<IPushServiceManager> Manager)
{
    // The slot is never left null, which lets PushServiceManager dereference it unchecked.
    ManagerSlot() = Manager ? std::move(Manager) : std::make_unique<TNoPushServiceManager>();
}

} // namespace fw

#include "moc_PushNotifications.cpp"
