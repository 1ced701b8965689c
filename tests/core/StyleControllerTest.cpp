// The style groups' "not set" rules and assignment, and the controller's subscriber list,
// notification and link clearing on destruction.

#include "core/Quarvel.StyleController.h"

#include "framework/Exceptions.h"
#include "framework/Reflection.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <cmath>

using namespace Quarvel;

namespace {

/// A themed component as the suite writes them: its StyleController setter unsubscribes from the
/// old controller and subscribes to the new one.
class TStyledThing : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TStyledThing(fw::TComponent* AOwner = nullptr)
        : fw::TComponent(AOwner)
    {
    }
    ~TStyledThing() override { SetStyleController(nullptr); }

    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value)
    {
        if (FStyleController == Value)
            return;
        if (FStyleController)
            FStyleController->Unsubscribe(Handler());
        FStyleController = Value;
        if (FStyleController)
            FStyleController->Subscribe(Handler());
    }
    fw::TNotifyEvent Handler() { return fw::TNotifyEvent(this, &TStyledThing::StyleChanged); }
    void StyleChanged(fw::TObject*) { ++Calls; }

    int Calls = 0;

private:
    TQuarvelStyleController* FStyleController = nullptr;
};

/// Records the order in which named handlers run.
struct TCallLog {
    QStringList Names;
    fw::TNotifyEvent Recorder(fw::TObject* Target, const QString& Name)
    {
        return fw::TNotifyEvent(Target, [this, Name](fw::TObject*) { Names << Name; });
    }
};

} // namespace

TEST(StyleControllerGroupsTest, EveryGroupValueStartsNotSet)
{
    TQuarvelStyleController Controller;
    int Groups = 0;
    for (const fw::TPropInfo* GroupInfo : fw::GetPropList(Controller.metaObject())) {
        if (GroupInfo->Kind != fw::TPropKind::pkClass)
            continue;
        auto* Group = qobject_cast<TQuarvelStyleGroup*>(fw::GetObjectProp(&Controller, GroupInfo->Name));
        if (!Group)
            continue;
        ++Groups;
        EXPECT_EQ(Group->GetOwner(), &Controller);
        for (const fw::TPropInfo* Info : fw::GetPropList(Group->metaObject())) {
            const QString Where = GroupInfo->Name + "." + Info->Name;
            if (Info->Kind == fw::TPropKind::pkFloat)
                EXPECT_EQ(fw::GetFloatProp(Group, Info->Name), -1.0) << Where.toStdString();
            else if (Info->Kind == fw::TPropKind::pkString)
                EXPECT_TRUE(fw::GetStrProp(Group, Info->Name).isEmpty()) << Where.toStdString();
            else
                EXPECT_EQ(fw::GetOrdProp(Group, Info->Name), 0) << Where.toStdString();
        }
    }
    EXPECT_EQ(Groups, 39);
}

TEST(StyleControllerGroupsTest, NumberSettersApplyTheirRules)
{
    const struct {
        const char* Path;
        double Value;
        double Stored;
    } Cases[] = {
        { "BadgeStyles.FontSize", -5.0, -1.0 }, // any negative means not set
        { "BadgeStyles.FontSize", 0.0, 0.0 }, // 0 is a set value
        { "AdvancedButtonStyles.DisabledOpacity", 2.5, 1.0 }, // opacities stop at 1
        { "AdvancedButtonStyles.DisabledOpacity", -0.5, -1.0 }, // ...and still turn negatives to -1
        { "AdvancedRatingStyles.UnselectedOpacity", 0.4, 0.4 }, { "ActionSheetStyles.DimOpacity", 7.0, 1.0 },
        { "ActionSheetStyles.MaxWidth", 7.0, 7.0 }, // an ordinary number has no upper limit
    };
    for (const auto& C : Cases) {
        TQuarvelStyleController Controller;
        fw::SetFloatProp(&Controller, C.Path, C.Value);
        EXPECT_FLOAT_EQ(fw::GetFloatProp(&Controller, C.Path), C.Stored) << C.Path << " " << C.Value;
    }
}

TEST(StyleControllerGroupsTest, FontFamilyIsTrimmed)
{
    TQuarvelStyleController Controller;
    Controller.Font()->SetFamily(QStringLiteral("  Carlito\t "));
    EXPECT_EQ(Controller.Font()->Family(), QStringLiteral("Carlito"));
    Controller.Font()->SetFamily(QStringLiteral("   "));
    EXPECT_TRUE(Controller.Font()->Family().isEmpty());
}

TEST(StyleControllerGroupsTest, OnlyRealChangesNotify)
{
    TQuarvelStyleController Controller;
    int Walks = 0;
    Controller.SetOnStyleChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Walks; }));

    Controller.BadgeStyles()->SetBadgeColor(0xFF112233);
    Controller.BadgeStyles()->SetBadgeColor(0xFF112233);
    Controller.BadgeStyles()->SetFontSize(-3.0f); // already not set: -1 stays -1
    Controller.BadgeStyles()->SetAutoRadius(TQuarvelStyleBoolean::sbTrue);
    Controller.ColorPickerStyles()->SetSwatches(QStringLiteral("#fff"));
    Controller.ColorPickerStyles()->SetSwatches(QStringLiteral("#fff"));
    EXPECT_EQ(Walks, 3);

    Controller.CardStyles()->SetCornerRadius(std::nanf(""));
    EXPECT_EQ(Walks, 4); // not-a-number never equals the held value
}

TEST(StyleControllerGroupsTest, AssignCopiesSameClassOnlyThroughSetters)
{
    TQuarvelStyleController Controller;
    TQuarvelBadgeStyles Other; // no owner: changes notify nobody
    Other.SetTextColor(0xFF445566);
    Other.SetBorderRadius(6.0f);
    int Walks = 0;
    Controller.SetOnStyleChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Walks; }));

    Controller.SetBadgeStyles(&Other);
    EXPECT_EQ(Walks, 2);
    EXPECT_EQ(Controller.BadgeStyles()->TextColor(), 0xFF445566u);
    EXPECT_EQ(Controller.BadgeStyles()->BorderRadius(), 6.0f);

    Controller.SetBadgeStyles(&Other);
    EXPECT_EQ(Walks, 2); // all equal: silent

    TQuarvelCardStyles Card;
    Card.SetTextColor(0xFF000001);
    EXPECT_THROW(Controller.BadgeStyles()->Assign(&Card), fw::EConvertError);
    EXPECT_THROW(Controller.BadgeStyles()->Assign(nullptr), fw::EConvertError);
    EXPECT_EQ(Controller.BadgeStyles()->TextColor(), 0xFF445566u);

    Controller.SetBadgeStyles(nullptr); // the controller's setter ignores nil
    EXPECT_EQ(Walks, 2);
}

TEST(StyleControllerTest, SubscribersRunInOrderThenOnStyleChanged)
{
    // The stand-in subscribers never unsubscribe, so they outlive the controller, whose end reads
    // its subscribers' links.
    fw::TComponent A(nullptr), B(nullptr);
    TQuarvelStyleController Controller;
    TCallLog Log;
    const fw::TNotifyEvent First = Log.Recorder(&A, "A");
    Controller.Subscribe(First);
    Controller.Subscribe(Log.Recorder(&B, "B"));
    Controller.Subscribe(First); // held once
    Controller.Unsubscribe(Log.Recorder(&A, "never subscribed"));
    Controller.SetOnStyleChanged(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, &Controller);
        Log.Names << "OnStyleChanged";
    }));

    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsLight); // the starting value
    EXPECT_TRUE(Log.Names.isEmpty());
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsDark);
    EXPECT_EQ(Log.Names, QStringList({ "A", "B", "OnStyleChanged" }));
}

TEST(StyleControllerTest, MemberHandlersCompareBySubscriber)
{
    TQuarvelStyleController Controller;
    TStyledThing One, Two;
    One.SetStyleController(&Controller);
    Two.SetStyleController(&Controller);
    Controller.Subscribe(One.Handler()); // an equal handler: still one entry
    EXPECT_EQ(Controller.Subscribers().size(), 2);
    Controller.NotifyChanged();
    EXPECT_EQ(One.Calls, 1);
    Two.SetStyleController(nullptr);
    Controller.NotifyChanged();
    EXPECT_EQ(One.Calls, 2);
    EXPECT_EQ(Two.Calls, 1);
}

// Regression: a subscriber that unsubscribed while NotifyChanged ran made the entry after it
// miss that change, because the live list shifted under the walk.
TEST(StyleControllerTest, UnsubscribingDuringNotificationSkipsNobody)
{
    fw::TComponent A(nullptr), B(nullptr), C(nullptr);
    TQuarvelStyleController Controller;
    TCallLog Log;
    fw::TNotifyEvent First;
    First = fw::TNotifyEvent(&A, [&](fw::TObject*) {
        Log.Names << "A";
        Controller.Unsubscribe(First);
    });
    const fw::TNotifyEvent Third = Log.Recorder(&C, "C");
    Controller.Subscribe(First);
    Controller.Subscribe(fw::TNotifyEvent(&B, [&](fw::TObject*) {
        Log.Names << "B";
        Controller.Unsubscribe(Third); // removed before its turn: not called
    }));
    Controller.Subscribe(Third);
    Controller.Subscribe(Log.Recorder(&C, "D"));

    Controller.NotifyChanged();
    EXPECT_EQ(Log.Names, QStringList({ "A", "B", "D" }));
    Log.Names.clear();
    Controller.NotifyChanged();
    EXPECT_EQ(Log.Names, QStringList({ "B", "D" }));
}

TEST(StyleControllerTest, DestructionClearsOnlyLinksToItself)
{
    auto* Controller = new TQuarvelStyleController;
    TQuarvelStyleController Other;
    TStyledThing One, Two, Elsewhere;
    One.SetStyleController(Controller);
    Two.SetStyleController(Controller);
    Elsewhere.SetStyleController(&Other);
    // A subscriber of both controllers that names the other one keeps its link.
    Controller->Subscribe(Elsewhere.Handler());

    Controller->Free();
    EXPECT_EQ(One.StyleController(), nullptr);
    EXPECT_EQ(Two.StyleController(), nullptr);
    EXPECT_EQ(Elsewhere.StyleController(), &Other);
}

TEST(StyleControllerTest, HandlerMayChangeAnotherValue)
{
    fw::TComponent A(nullptr);
    TQuarvelStyleController Controller;
    int Calls = 0;
    Controller.Subscribe(fw::TNotifyEvent(&A, [&](fw::TObject*) {
        if (++Calls == 1)
            Controller.DialogStyles()->SetCornerRadius(3.0f); // starts a nested walk
    }));
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsInfo);
    EXPECT_EQ(Calls, 2);
}

#include "StyleControllerTest.moc"
