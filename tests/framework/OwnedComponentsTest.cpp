// Components under one owner: who hears the owner's broadcast, the order of the owned list through
// removals anywhere in it, names, and owners of many thousand components.

#include "framework/Controls.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace fw;

namespace {

// Logs what it hears as "Who insert:Name" / "Who remove:Name".
class THearing : public TComponent {
    Q_OBJECT
public:
    THearing(TComponent* AOwner, QStringList& Log)
        : TComponent(AOwner)
        , FLog(Log)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        FLog << QStringLiteral("%1 %2:%3").arg(Name(), Operation == opInsert ? "insert" : "remove", AComponent->Name());
    }

private:
    QStringList& FLog;
};

// Keeps its ancestor's Notification: it must be told all the same.
class THearingHeir : public THearing {
    Q_OBJECT
public:
    using THearing::THearing;
};

// Declares that its Notification (THearing's, which it keeps) acts on removals only.
class TRemovalsOnly : public THearing {
    Q_OBJECT
public:
    TRemovalsOnly(TComponent* AOwner, QStringList& Log)
        : THearing(AOwner, Log)
    {
        HearRemovalsOnly();
    }
};

// Keeps the removals-only declaration along with its ancestor's Notification.
class TRemovalsOnlyHeir : public TRemovalsOnly {
    Q_OBJECT
public:
    using TRemovalsOnly::TRemovalsOnly;
};

// Overrides the removals-only Notification again, without declaring the same.
class TRemovalsOnlyOverrider : public TRemovalsOnly {
    Q_OBJECT
public:
    using TRemovalsOnly::TRemovalsOnly;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TRemovalsOnly::Notification(AComponent, Operation);
    }
};

// Logs its own destruction.
class TDying : public TComponent {
    Q_OBJECT
public:
    TDying(TComponent* AOwner, QStringList& Log)
        : TComponent(AOwner)
        , FLog(Log)
    {
    }
    ~TDying() override { FLog << Name(); }

private:
    QStringList& FLog;
};

TComponent* Named(TComponent* C, const QString& Name)
{
    C->SetName(Name);
    return C;
}

QStringList OwnedNames(const TComponent& Owner)
{
    QStringList Names;
    for (int32_t I = 0; I < Owner.ComponentCount(); ++I)
        Names << Owner.Components(I)->Name();
    return Names;
}

} // namespace

TEST(OwnedComponents, BroadcastSkipsOnlyComponentsThatCannotHearIt)
{
    QStringList Log;
    TComponent Owner(nullptr);
    Named(new THearing(&Owner, Log), QStringLiteral("A"));
    Named(new TComponent(&Owner), QStringLiteral("Plain1"));
    Named(new THearingHeir(&Owner, Log), QStringLiteral("B"));
    // A plain component that comes to own a listener later passes the broadcast down to it.
    TComponent* Middle = Named(new TLayout(&Owner), QStringLiteral("Middle"));
    Named(new TComponent(&Owner), QStringLiteral("Plain2"));
    Named(new THearing(Middle, Log), QStringLiteral("C"));
    Log.clear();

    auto* Joiner = Named(new TComponent(nullptr), QStringLiteral("Joiner"));
    Owner.InsertComponent(Joiner);
    Joiner->Free();
    // Last first, the owned one's listener within its place.
    EXPECT_EQ(Log,
        QStringList({ "C insert:Joiner", "B insert:Joiner", "A insert:Joiner", "C remove:Joiner", "B remove:Joiner",
            "A remove:Joiner" }));
}

TEST(OwnedComponents, RemovalsOnlyClassesHearNoInsertsUnlessTheyOwnAHearer)
{
    QStringList Log;
    TComponent Owner(nullptr);
    Named(new TRemovalsOnly(&Owner, Log), QStringLiteral("R"));
    Named(new TRemovalsOnlyHeir(&Owner, Log), QStringLiteral("Heir"));
    Named(new TRemovalsOnlyOverrider(&Owner, Log), QStringLiteral("Over"));
    // Owns a hearer from the start, and another removals-only one comes to own one later.
    auto* Forwarder = Named(new TRemovalsOnly(&Owner, Log), QStringLiteral("F"));
    Named(new THearing(Forwarder, Log), QStringLiteral("FA"));
    auto* Late = Named(new TRemovalsOnly(&Owner, Log), QStringLiteral("Late"));
    Named(new TComponent(&Owner), QStringLiteral("Plain"));
    Named(new TRemovalsOnly(Late, Log), QStringLiteral("LateR"));
    const auto Join = [&] {
        Log.clear();
        auto* Joiner = Named(new TComponent(nullptr), QStringLiteral("Joiner"));
        Owner.InsertComponent(Joiner);
        Joiner->Free();
        return Log;
    };
    // The first broadcast also looks at Late's newest component, which was still unknown.
    Join();
    // A removals-only forwarder's own Notification passes the insert down.
    EXPECT_EQ(Join(),
        QStringList({ "FA insert:Joiner", "F insert:Joiner", "Over insert:Joiner", "LateR remove:Joiner",
            "Late remove:Joiner", "FA remove:Joiner", "F remove:Joiner", "Over remove:Joiner", "Heir remove:Joiner",
            "R remove:Joiner" }));

    Named(new THearing(Late, Log), QStringLiteral("LateA"));
    const QStringList Inserts(
        { "LateA insert:Joiner", "Late insert:Joiner", "FA insert:Joiner", "F insert:Joiner", "Over insert:Joiner" });
    EXPECT_EQ(Join().filter(QStringLiteral("insert")), Inserts);
    EXPECT_EQ(Join().filter(QStringLiteral("insert")), Inserts);
    // Once the hearer it passed inserts to is gone, Late hears them no more.
    Late->Components(1)->Free();
    Join();
    EXPECT_EQ(Join().filter(QStringLiteral("insert")),
        QStringList({ "FA insert:Joiner", "F insert:Joiner", "Over insert:Joiner" }));
}

TEST(OwnedComponents, BroadcastStillEndsFreeNotificationOfAPlainComponent)
{
    TComponent Owner(nullptr);
    auto* Plain = new TComponent(&Owner);
    new TComponent(&Owner); // so that Plain has been looked at
    TComponent Outside(nullptr);
    Plain->FreeNotification(&Outside);
    ASSERT_TRUE(Plain->ComponentState().testFlag(csFreeNotification));
    Owner.InsertComponent(&Outside);
    Owner.RemoveComponent(&Outside);
    // The removal broadcast made Plain drop its link to Outside, as the plain Notification does.
    EXPECT_FALSE(Plain->ComponentState().testFlag(csFreeNotification));
}

TEST(OwnedComponents, OwnedListKeepsInsertionOrderThroughRemovals)
{
    TComponent Owner(nullptr);
    QList<TComponent*> Made;
    for (int32_t I = 0; I < 8; ++I)
        Made << Named(new TComponent(&Owner), QStringLiteral("C%1").arg(I));
    Made[3]->Free(); // middle
    Made[0]->Free(); // front
    Made[7]->Free(); // back
    Made[5]->Free(); // middle again, past the first hole
    EXPECT_EQ(OwnedNames(Owner), QStringList({ "C1", "C2", "C4", "C6" }));
    EXPECT_EQ(Made[6]->ComponentIndex(), 3);
    Named(new TComponent(&Owner), QStringLiteral("C8"));
    Made[2]->Free();
    EXPECT_EQ(Made[4]->ComponentIndex(), 1);
    EXPECT_EQ(OwnedNames(Owner), QStringList({ "C1", "C4", "C6", "C8" }));
    EXPECT_THROW(Owner.Components(4), EListError);

    // Names follow removals and renames.
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("c3")), nullptr);
    Made[4]->SetName(QStringLiteral("C3"));
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("c3")), Made[4]);
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("C4")), nullptr);
    Named(new TComponent(&Owner), QStringLiteral("C4"));
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("C4"))->ComponentIndex(), 4);
}

TEST(OwnedComponents, FreeingTheOwnerFreesTheLastMadeFirst)
{
    QStringList Log;
    auto* Owner = new TComponent(nullptr);
    QList<TComponent*> Made;
    for (int32_t I = 0; I < 5; ++I)
        Made << Named(new TDying(Owner, Log), QStringLiteral("D%1").arg(I));
    Made[2]->Free();
    Owner->Free();
    EXPECT_EQ(Log, QStringList({ "D2", "D4", "D3", "D1", "D0" }));
}

// Regression: the insert broadcast visited every owned component and a removal searched and
// shifted the list, so many components under one owner took quadratic time.
TEST(OwnedComponents, ManyComponentsUnderOneOwner)
{
    constexpr int32_t N = 20000;
    auto Form = std::make_unique<TForm>(nullptr);
    QList<TLayout*> Made;
    for (int32_t I = 0; I < N; ++I) {
        Made << new TLayout(Form.get());
        Made.last()->SetParent(Form.get());
    }
    for (int32_t I = 0; I < N; I += 2)
        Made[I]->Free();
    ASSERT_EQ(Form->ComponentCount(), N / 2);
    EXPECT_EQ(Form->Components(0), Made[1]);
    EXPECT_EQ(Form->Components(N / 2 - 1), Made[N - 1]);
    EXPECT_EQ(Made[N - 1]->ComponentIndex(), N / 2 - 1);

    RegisterFrameworkClasses();
    QString Text = QStringLiteral("object Root: TLayout\n");
    for (int32_t I = 0; I < N; ++I)
        Text += QStringLiteral("  object L%1: TLayout\n  end\n").arg(I);
    Text += QStringLiteral("end\n");
    std::unique_ptr<TComponent> Root(ReadComponentText(Text));
    ASSERT_EQ(Root->ComponentCount(), N);
    EXPECT_EQ(Root->FindComponent(QStringLiteral("l19999"))->ComponentIndex(), N - 1);
    EXPECT_EQ(Root->Components(1234)->Name(), QStringLiteral("L1234"));
}

#include "OwnedComponentsTest.moc"
