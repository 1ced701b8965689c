// Push registration: the unsupported platform, registration against a stand-in service, the token
// and success events, unregistering, and how notification payloads are read.

#include "media/Quarvel.PushNotification.h"

#include "framework/FormStreams.h"
#include "framework/PushNotifications.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

using namespace Quarvel;

namespace {

/// A push service the tests drive by hand.
class PushFakeService final : public fw::TPushService {
public:
    QString Token = "tok-1";
    QString ID = "device-9";
    // When set, ConnectionActivated throws before it appends, so a refused connection does not
    // show up in Active.
    bool FailToActivate = false;
    // Holds plain pointers that the service does not own. Its size is how the tests count live
    // registrations.
    QList<fw::TPushServiceConnection*> Active;

    QString ServiceName() const override { return "gcm"; }
    // Matches the exact lower-case name and gives an empty string for anything else, so asking
    // under another spelling looks like having no token.
    QString DeviceTokenValue(const QString& N) const override { return N == "devicetoken" ? Token : QString(); }
    QString DeviceIDValue(const QString& N) const override { return N == "deviceid" ? ID : QString(); }
    void ConnectionActivated(fw::TPushServiceConnection* C) override
    {
        if (FailToActivate)
            throw std::runtime_error("service refused");
        Active.append(C);
    }
    void ConnectionDeactivated(fw::TPushServiceConnection* C) override { Active.removeAll(C); }

    void ReportToken(fw::TPushServiceChanges Change = fw::TPushServiceChange::DeviceToken)
    {
        // Loops over a copy because a handler may free the component during DoChange, and that
        // removes its connection from Active while the loop is still running.
        for (auto* C : QList(Active))
            C->DoChange(Change);
    }
    void Deliver(const QString& Json)
    {
        for (auto* C : QList(Active))
            C->DoReceiveNotification(fw::TPushServiceNotification(Json));
    }
};

class PushFakeManager final : public fw::IPushServiceManager {
public:
    explicit PushFakeManager(PushFakeService* S)
        : FService(S)
    {
    }
    // Logs the name, then charges the lookup against Answers. Starting at 1, the first call finds
    // the service and leaves 0, and the second returns null. A negative start counts further down
    // and does not reach 0.
    fw::TPushService* GetServiceByName(const QString& Name) override
    {
        Asked.append(Name);
        if (Answers == 0)
            return nullptr;
        --Answers;
        return Name == "gcm" ? FService : nullptr;
    }
    QStringList Asked;
    /// How many more lookups find the service; below 0 for all of them.
    int Answers = -1;

private:
    PushFakeService* FService;
};

struct PushTest : ::testing::Test {
    PushFakeService Service; // outlives the component, which lets go of it when freed
    TQuarvelPushNotification Push { nullptr };
    QStringList Log;

    // The handlers write tagged entries into one list, so a single comparison checks which events
    // ran, how often and in what order.
    void SetUp() override
    {
        Push.SetOnRegistrationError([this](fw::TObject*, const QString& M) { Log << "error:" + M; });
        Push.SetOnTokenReceived([this](fw::TObject*, const QString& T) { Log << "token:" + T; });
        Push.SetOnRegistrationSuccess([this](fw::TObject*) { Log << "success"; });
    }
};

struct PushWithServiceTest : PushTest {
    // Does not own the manager: SetUp hands ownership to the framework, so this pointer must not
    // be used once TearDown has replaced the manager.
    PushFakeManager* Manager = nullptr;

    void SetUp() override
    {
        PushTest::SetUp();
        auto M = std::make_unique<PushFakeManager>(&Service);
        // The pointer has to be taken before the move, which leaves M null.
        Manager = M.get();
        fw::SetPushServiceManager(std::move(M));
    }
    // Runs before the fixture's members are destroyed, so the manager goes while the service it
    // points to still exists, and later tests start without one.
    void TearDown() override { fw::SetPushServiceManager(nullptr); }

    /// What the application copies out of the data object it is handed for a payload.
    struct Seen {
        QString Title, Message, Sound, RawData;
        int32_t BadgeNumber = 0;
        QHash<QString, QString> CustomData;
        QString GetCustomValue(const QString& K) const { return CustomData.value(K); }
    };
    // Registers, delivers one payload and returns what the handler saw. It can be called
    // repeatedly in a test, because registering again keeps the one connection.
    Seen Receive(const QString& Json)
    {
        Seen Copy;
        bool Called = false;
        // The handler captures locals of this call, so it is valid only until Receive returns. The
        // next call installs a fresh one before it delivers.
        Push.SetOnNotificationReceived([&](fw::TObject*, const TQuarvelPushData* D) {
            Called = true;
            // The values fill Seen in declaration order. Its first four fields are all strings, so
            // reordering them would still compile but swap the values.
            Copy = { D->Title(), D->Message(), D->Sound(), D->RawData(), D->BadgeNumber(), D->CustomData() };
        });
        EXPECT_TRUE(Push.Register());
        Service.Deliver(Json);
        // Without this check a handler that did not run would pass for a payload with empty
        // fields, since Copy starts out empty with a badge of 0.
        EXPECT_TRUE(Called);
        return Copy;
    }
};

TEST_F(PushTest, WithoutAServiceRegisteringReportsUnsupportedOnce)
{
    EXPECT_FALSE(Push.IsSupported());
    EXPECT_FALSE(Push.Register());
    // Comparing the whole list also shows that the IsSupported call above logged nothing: the one
    // entry comes from Register.
    EXPECT_EQ(Log, QStringList { "error:Push notifications not supported on this platform" });
    EXPECT_TRUE(Push.DeviceToken().isEmpty());
    EXPECT_FALSE(Push.Enabled());
}

TEST_F(PushTest, DesignTimeRegistersNothing)
{
    Push.SetDesigning(true);
    EXPECT_FALSE(Push.Register());
    // No manager is installed here either, yet no error is logged, so design time is checked
    // before support is reported as missing.
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(PushWithServiceTest, RegisterConnectsAndTheTokenArrivesLater)
{
    EXPECT_TRUE(Push.IsSupported());
    Push.SetPlatform(TQuarvelPushPlatform::ppAPNS); // not read: the service name is always "gcm"
    EXPECT_TRUE(Push.Register());
    EXPECT_EQ(Manager->Asked.filter("gcm").size(), Manager->Asked.size());
    EXPECT_EQ(Service.Active.size(), 1);
    // The fake already has a token at this point, but the component takes it up only when the
    // service reports a change.
    EXPECT_TRUE(Push.DeviceToken().isEmpty());
    EXPECT_TRUE(Log.isEmpty());

    Service.ReportToken(fw::TPushServiceChange::Status); // other changes are ignored
    EXPECT_TRUE(Log.isEmpty());
    Service.ReportToken();
    // One report raises both events, the token first.
    EXPECT_EQ(Log, (QStringList { "token:tok-1", "success" }));
    EXPECT_EQ(Push.DeviceID(), "device-9");

    // A second Register keeps the one connection.
    EXPECT_TRUE(Push.Register());
    EXPECT_EQ(Service.Active.size(), 1);

    Push.Unregister();
    EXPECT_TRUE(Service.Active.isEmpty());
    EXPECT_TRUE(Push.DeviceToken().isEmpty());
    // Unregistering clears the token but keeps the device ID.
    EXPECT_EQ(Push.DeviceID(), "device-9");
}

TEST_F(PushWithServiceTest, EnabledRegistersOnlyWithAutoRegister)
{
    Push.SetEnabled(true);
    EXPECT_TRUE(Service.Active.isEmpty());
    // Goes back to false so that the next SetEnabled(true) is a real change, this time with
    // AutoRegister on.
    Push.SetEnabled(false);
    Push.SetAutoRegister(true);
    Push.SetEnabled(true);
    EXPECT_EQ(Service.Active.size(), 1);
    Push.SetEnabled(false);
    EXPECT_TRUE(Service.Active.isEmpty());
}

TEST_F(PushWithServiceTest, ReadFromAStreamItRegistersOnceAfterLoading)
{
    RegisterPushNotificationClasses();
    TQuarvelPushNotification Source(nullptr);
    Source.SetName("Push");
    Source.SetAutoRegister(true);
    Source.SetEnabled(true);
    Source.SetGCMAppID("app-1");
    ASSERT_EQ(Service.Active.size(), 1);
    // The text is taken while AutoRegister and Enabled are both set, so reading it back must lead
    // to a registration.
    const QString Written = fw::WriteComponentText(&Source);
    // Drops the source's own connection, so that the count at the end covers the copy alone.
    Source.Unregister();
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Written));
    auto* Copy = qobject_cast<TQuarvelPushNotification*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->GCMAppID(), "app-1");
    EXPECT_EQ(Service.Active.size(), 1);
}

// Fault: a connection whose activation raised left the service held, so the next Register took
// it as connected and answered True with nothing active.
TEST_F(PushWithServiceTest, AServiceThatThrowsIsReportedAndLeavesNothingHeld)
{
    Service.FailToActivate = true;
    EXPECT_FALSE(Push.Register());
    EXPECT_EQ(Log, QStringList { "error:service refused" });
    Service.FailToActivate = false;
    EXPECT_TRUE(Push.Register()); // the failed attempt left no half-made connection behind
    EXPECT_EQ(Service.Active.size(), 1);
}

TEST_F(PushWithServiceTest, AServiceGoneByConnectionTimeFailsToInitialize)
{
    Manager->Answers = 1; // IsSupported finds it, the connection does not
    EXPECT_FALSE(Push.Register());
    EXPECT_EQ(Log, QStringList { "error:Failed to initialize push service" });
    EXPECT_TRUE(Service.Active.isEmpty());
}

TEST_F(PushWithServiceTest, FreeingTheComponentFromItsTokenEventIsSafe)
{
    // Allocated on the heap because its token handler deletes it. Nothing else here may free it.
    auto* Owned = new TQuarvelPushNotification(nullptr);
    bool SuccessRan = false;
    Owned->SetOnTokenReceived([&](fw::TObject* Sender, const QString&) { delete Sender; });
    Owned->SetOnRegistrationSuccess([&](fw::TObject*) { SuccessRan = true; });
    ASSERT_TRUE(Owned->Register());
    Service.ReportToken();
    // The success event would normally follow the token event, so the component has to notice that
    // it was destroyed in between and stop.
    EXPECT_FALSE(SuccessRan);
    EXPECT_TRUE(Service.Active.isEmpty());
}

TEST_F(PushWithServiceTest, NotificationsWithoutAHandlerAreNotRead)
{
    ASSERT_TRUE(Push.Register());
    Service.Deliver("{\"title\":\"x\"}"); // nothing to call, nothing to fail
    SUCCEED();
}

TEST_F(PushWithServiceTest, PayloadFieldsAndCustomValues)
{
    const Seen D = Receive(R"({"title":"Hi","message":"","alert":"Alert text","body":"b",)"
                           R"("badge":3,"sound":"ding","orderId":"A-17","urgent":true,)"
                           R"("meta":{"k":[1,2.50]},"Title":"Capital","n":1.50,"z":null})");
    EXPECT_EQ(D.Title, "Hi");
    // The message is empty, so the alert text is taken next, and the body is passed over because
    // the alert has text.
    EXPECT_EQ(D.Message, "Alert text");
    EXPECT_EQ(D.BadgeNumber, 3);
    EXPECT_EQ(D.Sound, "ding");
    EXPECT_EQ(D.GetCustomValue("orderId"), "A-17");
    EXPECT_EQ(D.GetCustomValue("urgent"), "True");
    EXPECT_EQ(D.GetCustomValue("meta"), R"({"k":[1,2.50]})");
    // Field names are case-sensitive: "title" fills the title, while "Title" is kept as a custom
    // value.
    EXPECT_EQ(D.GetCustomValue("Title"), "Capital");
    // Numbers keep their text as written, so 1.50 does not become 1.5.
    EXPECT_EQ(D.GetCustomValue("n"), "1.50");
    EXPECT_EQ(D.GetCustomValue("z"), "null");
    const QStringList Keys = [&] {
        QStringList K = D.CustomData.keys();
        K.sort();
        return K;
    }();
    // Keys are sorted first because QHash has no fixed order. The body is absent although its text
    // went unused: recognised fields stay out of the custom values.
    EXPECT_EQ(Keys, (QStringList { "Title", "meta", "n", "orderId", "urgent", "z" }));
    EXPECT_TRUE(D.RawData.startsWith(R"({"title":"Hi","message":"","alert":"Alert text")"));
}

TEST_F(PushWithServiceTest, UnreadableFieldsGiveEmptyValues)
{
    struct Case {
        const char* Json;
        const char* Message;
        int Badge;
    };
    // A badge may be a whole number or a string holding one, so "7" gives 7 and -4 stays -4. A
    // fraction, an array or 99999999999, which is beyond the 32-bit maximum of 2147483647, gives
    // 0. A null message and an object as alert leave the message empty.
    const Case Cases[] = {
        { R"({"body":"from body","badge":"7"})", "from body", 7 },
        { R"({"message":null,"alert":{"a":1},"badge":2.5})", "", 0 },
        { R"({"badge":99999999999})", "", 0 },
        { R"({"badge":[1]})", "", 0 },
        { R"({"message":"m","badge":-4})", "m", -4 },
    };
    for (const Case& C : Cases) {
        const Seen D = Receive(C.Json);
        EXPECT_EQ(D.Message, C.Message) << C.Json;
        EXPECT_EQ(D.BadgeNumber, C.Badge) << C.Json;
        EXPECT_TRUE(D.Title.isEmpty()) << C.Json;
    }
}

TEST_F(PushWithServiceTest, APayloadThatIsNoObjectArrivesAsText)
{
    // An array, a truncated object and plain junk: each is passed on whole, as both raw data and
    // message.
    for (const QString& Json : { QString("[1,2]"), QString("{\"title\":"), QString("\xFF junk") }) {
        const Seen D = Receive(Json);
        EXPECT_EQ(D.RawData, Json);
        EXPECT_EQ(D.Message, Json);
        EXPECT_TRUE(D.CustomData.isEmpty());
    }
}

TEST(PushDataTest, ClearAndCustomValues)
{
    TQuarvelPushData D;
    D.SetTitle("t");
    D.SetBadgeNumber(4);
    D.AddCustomValue("k", "1");
    D.AddCustomValue("k", "2");
    // Adding an existing key replaces its value.
    EXPECT_EQ(D.GetCustomValue("k"), "2");
    EXPECT_EQ(D.GetCustomValue("missing"), "");
    D.Clear();
    EXPECT_TRUE(D.Title().isEmpty());
    EXPECT_EQ(D.BadgeNumber(), 0);
    EXPECT_TRUE(D.CustomData().isEmpty());
}

} // namespace
