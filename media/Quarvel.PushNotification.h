#pragma once
// Push registration: a non-visual component that opens a connection to the platform's push
// service, reports the device token the service hands back, and turns each incoming notification
// into a TQuarvelPushData for its event. Where the platform has no push service it says so through
// OnRegistrationError and stays inert.

#include "framework/Classes.h"
#include "framework/Event.h"
#include "framework/PushNotifications.h"

#include <QHash>
#include <QString>

#include <memory>

namespace Quarvel {

inline namespace PushNotificationEnums {
Q_NAMESPACE

enum class TQuarvelPushPlatform : uint8_t { ppAutoDetect, ppFirebase, ppAPNS };
Q_ENUM_NS(TQuarvelPushPlatform)

} // namespace PushNotificationEnums

/// One received notification.
class TQuarvelPushData : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_PROPERTY(int BadgeNumber READ BadgeNumber WRITE SetBadgeNumber)
    Q_PROPERTY(QString Sound READ Sound WRITE SetSound)
    Q_PROPERTY(QString RawData READ RawData WRITE SetRawData)
public:
    TQuarvelPushData();
    ~TQuarvelPushData() override;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& Value) { FMessage = Value; }
    int32_t BadgeNumber() const { return FBadgeNumber; }
    void SetBadgeNumber(int32_t Value) { FBadgeNumber = Value; }
    const QString& Sound() const { return FSound; }
    void SetSound(const QString& Value) { FSound = Value; }
    /// The notification's whole data object as JSON text.
    const QString& RawData() const { return FRawData; }
    void SetRawData(const QString& Value) { FRawData = Value; }
    /// Every other field of the data object, by name.
    const QHash<QString, QString>& CustomData() const { return *FCustomData; }

    void Clear();
    /// The value stored under AKey, or an empty string.
    QString GetCustomValue(const QString& AKey) const;
    /// Stores AValue under AKey, replacing an earlier value.
    void AddCustomValue(const QString& AKey, const QString& AValue);

private:
    QString FTitle;
    QString FMessage;
    int32_t FBadgeNumber = 0;
    QString FSound;
    std::unique_ptr<QHash<QString, QString>> FCustomData;
    QString FRawData;
};

using TQuarvelPushNotificationReceivedEvent
    = fw::TEvent<void(fw::TObject* Sender, const TQuarvelPushData* NotificationData)>;
using TQuarvelPushTokenReceivedEvent = fw::TEvent<void(fw::TObject* Sender, const QString& Token)>;
using TQuarvelPushRegistrationErrorEvent = fw::TEvent<void(fw::TObject* Sender, const QString& ErrorMessage)>;

class TQuarvelPushNotification : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "false")
    Q_PROPERTY(Quarvel::PushNotificationEnums::TQuarvelPushPlatform Platform READ Platform WRITE SetPlatform)
    Q_CLASSINFO("default:Platform", "ppAutoDetect")
    Q_PROPERTY(bool AutoRegister READ AutoRegister WRITE SetAutoRegister)
    Q_CLASSINFO("default:AutoRegister", "false")
    Q_PROPERTY(QString GCMAppID READ GCMAppID WRITE SetGCMAppID)
    Q_PROPERTY(QString APNSAppID READ APNSAppID WRITE SetAPNSAppID)
    Q_PROPERTY(Quarvel::TQuarvelPushNotificationReceivedEvent OnNotificationReceived READ OnNotificationReceived WRITE
            SetOnNotificationReceived)
    Q_PROPERTY(Quarvel::TQuarvelPushTokenReceivedEvent OnTokenReceived READ OnTokenReceived WRITE SetOnTokenReceived)
    Q_PROPERTY(Quarvel::TQuarvelPushRegistrationErrorEvent OnRegistrationError READ OnRegistrationError WRITE
            SetOnRegistrationError)
    Q_PROPERTY(fw::TNotifyEvent OnRegistrationSuccess READ OnRegistrationSuccess WRITE SetOnRegistrationSuccess)
public:
    explicit TQuarvelPushNotification(fw::TComponent* AOwner);
    ~TQuarvelPushNotification() override;

    /// Whether the platform offers the push service this component talks to.
    bool IsSupported() const;
    /// Connects to the service. False, with OnRegistrationError, when there is none or connecting
    /// fails; the token arrives later through OnTokenReceived.
    bool Register();
    /// Closes the connection and forgets the token; the device identifier stays.
    void Unregister();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TQuarvelPushPlatform Platform() const { return FPlatform; }
    void SetPlatform(TQuarvelPushPlatform Value) { FPlatform = Value; }
    bool AutoRegister() const { return FAutoRegister; }
    void SetAutoRegister(bool Value) { FAutoRegister = Value; }
    const QString& GCMAppID() const { return FGCMAppID; }
    void SetGCMAppID(const QString& Value) { FGCMAppID = Value; }
    const QString& APNSAppID() const { return FAPNSAppID; }
    void SetAPNSAppID(const QString& Value) { FAPNSAppID = Value; }
    const QString& DeviceToken() const { return FDeviceToken; }
    const QString& DeviceID() const { return FDeviceID; }

    TQuarvelPushNotificationReceivedEvent OnNotificationReceived() const { return FOnNotificationReceived; }
    void SetOnNotificationReceived(const TQuarvelPushNotificationReceivedEvent& Value)
    {
        FOnNotificationReceived = Value;
    }
    TQuarvelPushTokenReceivedEvent OnTokenReceived() const { return FOnTokenReceived; }
    void SetOnTokenReceived(const TQuarvelPushTokenReceivedEvent& Value) { FOnTokenReceived = Value; }
    TQuarvelPushRegistrationErrorEvent OnRegistrationError() const { return FOnRegistrationError; }
    void SetOnRegistrationError(const TQuarvelPushRegistrationErrorEvent& Value) { FOnRegistrationError = Value; }
    fw::TNotifyEvent OnRegistrationSuccess() const { return FOnRegistrationSuccess; }
    void SetOnRegistrationSuccess(const fw::TNotifyEvent& Value) { FOnRegistrationSuccess = Value; }

protected:
    void Loaded() override;

private:
    bool IsDesigning() const;
    void CreateServiceConnection();
    void ReleaseServiceConnection();
    void ServiceChanged(fw::TObject* Sender, fw::TPushServiceChanges AChange);
    void NotificationReceived(fw::TObject* Sender, const fw::TPushServiceNotification* ANotification);
    void ReportError(const QString& AMessage);
    static std::unique_ptr<TQuarvelPushData> ParsePushData(const QString& ADataText);

    fw::TPushService* FPushService = nullptr;
    std::unique_ptr<fw::TPushServiceConnection> FServiceConnection;
    QString FDeviceToken;
    QString FDeviceID;
    bool FEnabled = false;
    TQuarvelPushPlatform FPlatform = TQuarvelPushPlatform::ppAutoDetect;
    bool FAutoRegister = false;
    QString FGCMAppID;
    QString FAPNSAppID;
    TQuarvelPushNotificationReceivedEvent FOnNotificationReceived;
    TQuarvelPushTokenReceivedEvent FOnTokenReceived;
    TQuarvelPushRegistrationErrorEvent FOnRegistrationError;
    fw::TNotifyEvent FOnRegistrationSuccess;
};

/// Makes the component and its event types known to form streams.
void RegisterPushNotificationClasses();

} // namespace Quarvel
