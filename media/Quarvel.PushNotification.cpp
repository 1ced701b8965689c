#include "media/Quarvel.PushNotification.h"

#include "media/JQZ.SettingsStore.Json.h"

#include "framework/FormStreams.h"
#include "framework/Reflection.h"

#include <QPointer>

#include <exception>

namespace Quarvel {

namespace {

// The only service name this component asks for, whatever Platform says.
const QString PushServiceName = QStringLiteral("gcm");

using TPushJSON = TSettingsJSONValue;

/// A field read as text: strings, numbers and booleans give their text; a missing field, null, an
/// object or an array give an empty string.
QString PushFieldText(const TPushJSON& D, const QString& Name)
{
    const TPushJSON* V = D.Find(Name);
    if (!V)
        return {};
    switch (V->Kind()) {
    case TPushJSON::TKind::jkString:
    case TPushJSON::TKind::jkNumber:
        return V->Text();
    case TPushJSON::TKind::jkTrue:
        return QStringLiteral("true");
    case TPushJSON::TKind::jkFalse:
        return QStringLiteral("false");
    default:
        return {};
    }
}

/// A field read as a 32-bit integer: a whole number in range, as a JSON number or a string of
/// digits; anything else gives 0.
int32_t PushFieldInteger(const TPushJSON& D, const QString& Name)
{
    const TPushJSON* V = D.Find(Name);
    if (!V || (V->Kind() != TPushJSON::TKind::jkNumber && V->Kind() != TPushJSON::TKind::jkString))
        return 0;
    bool Ok = false;
    const qlonglong N = V->Text().trimmed().toLongLong(&Ok);
    if (Ok && N >= INT32_MIN && N <= INT32_MAX)
        return int32_t(N);
    // A number written with a fraction or exponent that is still whole ("3.0", "3e0").
    const double F = V->Text().trimmed().toDouble(&Ok);
    if (Ok && F == double(int64_t(F)) && F >= INT32_MIN && F <= INT32_MAX)
        return int32_t(F);
    return 0;
}

/// A custom field's value as text: a string's text, a number's JSON text, "True" or "False", and
/// the JSON text of objects, arrays and null.
QString PushCustomText(const TPushJSON& V)
{
    switch (V.Kind()) {
    case TPushJSON::TKind::jkString:
    case TPushJSON::TKind::jkNumber:
        return V.Text();
    case TPushJSON::TKind::jkTrue:
        return QStringLiteral("True");
    case TPushJSON::TKind::jkFalse:
        return QStringLiteral("False");
    default:
        return V.ToJSON();
    }
}

bool IsKnownPushField(const QString& Name)
{
    static const QString Known[] = { QStringLiteral("title"), QStringLiteral("message"), QStringLiteral("alert"),
        QStringLiteral("body"), QStringLiteral("badge"), QStringLiteral("sound") };
    for (const QString& K : Known)
        if (Name == K)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- TQuarvelPushData

TQuarvelPushData::TQuarvelPushData()
    : FCustomData(std::make_unique<QHash<QString, QString>>())
{
}

TQuarvelPushData::~TQuarvelPushData() = default;

void TQuarvelPushData::Clear()
{
    FTitle.clear();
    FMessage.clear();
    FSound.clear();
    FRawData.clear();
    FCustomData->clear();
    FBadgeNumber = 0;
}

QString TQuarvelPushData::GetCustomValue(const QString& AKey) const
{
    return FCustomData->value(AKey);
}

void TQuarvelPushData::AddCustomValue(const QString& AKey, const QString& AValue)
{
    FCustomData->insert(AKey, AValue);
}

// ---------------------------------------------------------------- TQuarvelPushNotification

TQuarvelPushNotification::TQuarvelPushNotification(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
{
}

TQuarvelPushNotification::~TQuarvelPushNotification()
{
    ReleaseServiceConnection();
}

bool TQuarvelPushNotification::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelPushNotification::Loaded()
{
    fw::TComponent::Loaded();
    if (!IsDesigning() && FEnabled && FAutoRegister)
        Register();
}

void TQuarvelPushNotification::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (IsDesigning() || ComponentState().testFlag(fw::csLoading))
        return;
    if (!Value)
        Unregister();
    else if (FAutoRegister)
        Register();
}

bool TQuarvelPushNotification::IsSupported() const
{
    return fw::PushServiceManager().GetServiceByName(PushServiceName) != nullptr;
}

void TQuarvelPushNotification::ReportError(const QString& AMessage)
{
    if (FOnRegistrationError)
        FOnRegistrationError(this, AMessage);
}

bool TQuarvelPushNotification::Register()
{
    if (IsDesigning())
        return false;
    if (!IsSupported()) {
        ReportError(QStringLiteral("Push notifications not supported on this platform"));
        return false;
    }
    try {
        CreateServiceConnection();
        if (FPushService)
            return true;
        ReportError(QStringLiteral("Failed to initialize push service"));
    } catch (const std::exception& E) {
        ReportError(QString::fromUtf8(E.what()));
    }
    return false;
}

void TQuarvelPushNotification::Unregister()
{
    if (IsDesigning())
        return;
    ReleaseServiceConnection();
    FDeviceToken.clear();
}

void TQuarvelPushNotification::CreateServiceConnection()
{
    if (FPushService)
        return;
    fw::TPushService* Service = fw::PushServiceManager().GetServiceByName(PushServiceName);
    if (!Service)
        return;
    FPushService = Service;
    auto Connection = std::make_unique<fw::TPushServiceConnection>(Service);
    Connection->SetOnChange(fw::TPushServiceChangeEvent(this, &TQuarvelPushNotification::ServiceChanged));
    Connection->SetOnReceiveNotification(
        fw::TPushServiceNotificationEvent(this, &TQuarvelPushNotification::NotificationReceived));
    FServiceConnection = std::move(Connection);
    try {
        FServiceConnection->SetActive(true);
    } catch (...) {
        // A connection that failed to start is not a registration: nothing may stay half held.
        ReleaseServiceConnection();
        throw;
    }
}

void TQuarvelPushNotification::ReleaseServiceConnection()
{
    if (FServiceConnection) {
        // Cleared before it is freed, so that a callback fired while it stops finds no connection.
        std::unique_ptr<fw::TPushServiceConnection> Connection = std::move(FServiceConnection);
        Connection->SetOnChange(nullptr);
        Connection->SetOnReceiveNotification(nullptr);
        Connection->SetActive(false);
    }
    FPushService = nullptr;
}

void TQuarvelPushNotification::ServiceChanged(fw::TObject*, fw::TPushServiceChanges AChange)
{
    if (!AChange.testFlag(fw::TPushServiceChange::DeviceToken) || !FPushService)
        return;
    FDeviceToken = FPushService->DeviceTokenValue(QStringLiteral("devicetoken"));
    FDeviceID = FPushService->DeviceIDValue(QStringLiteral("deviceid"));
    const QString Token = FDeviceToken;
    QPointer<TQuarvelPushNotification> Alive(this);
    if (FOnTokenReceived)
        FOnTokenReceived(this, Token);
    if (Alive && FOnRegistrationSuccess)
        FOnRegistrationSuccess(this);
}

void TQuarvelPushNotification::NotificationReceived(fw::TObject*, const fw::TPushServiceNotification* ANotification)
{
    if (!FOnNotificationReceived || !ANotification)
        return;
    // The data object lives only for the call (the unique_ptr frees it when the event raises too).
    const std::unique_ptr<TQuarvelPushData> Data = ParsePushData(ANotification->DataText());
    const TQuarvelPushNotificationReceivedEvent Handler = FOnNotificationReceived;
    Handler(this, Data.get());
}

std::unique_ptr<TQuarvelPushData> TQuarvelPushNotification::ParsePushData(const QString& ADataText)
{
    auto Data = std::make_unique<TQuarvelPushData>();
    const std::optional<TPushJSON> Parsed = TPushJSON::Parse(ADataText);
    if (!Parsed || !Parsed->IsObject()) {
        // What cannot be read as an object still reaches the application, as its text.
        Data->SetRawData(ADataText);
        Data->SetMessage(ADataText);
        return Data;
    }
    const TPushJSON& D = *Parsed;
    Data->SetTitle(PushFieldText(D, QStringLiteral("title")));
    QString Message = PushFieldText(D, QStringLiteral("message"));
    if (Message.isEmpty())
        Message = PushFieldText(D, QStringLiteral("alert"));
    if (Message.isEmpty())
        Message = PushFieldText(D, QStringLiteral("body"));
    Data->SetMessage(Message);
    Data->SetBadgeNumber(PushFieldInteger(D, QStringLiteral("badge")));
    Data->SetSound(PushFieldText(D, QStringLiteral("sound")));
    Data->SetRawData(D.ToJSON());
    for (const TSettingsJSONPair& Pair : D.Pairs())
        if (!IsKnownPushField(Pair.Name))
            Data->AddCustomValue(Pair.Name, PushCustomText(Pair.Value));
    return Data;
}

void RegisterPushNotificationClasses()
{
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelPushNotificationReceivedEvent>();
        fw::RegisterEventType<TQuarvelPushTokenReceivedEvent>();
        fw::RegisterEventType<TQuarvelPushRegistrationErrorEvent>();
        fw::RegisterClass<TQuarvelPushNotification>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.PushNotification.cpp"
