// A component's owned class object: made with the component, copied by the setter, forwarded to
// the grid for its place, and still the same live object while the grid lets go of the component
// during the component's base destructor.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace CssHolderProbe {

/// A control that takes its class object from the shared client, as the suite's components do.
class TCssHolderThing : public fw::TControl, public Quarvel::TQuarvelCSSClient {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
public:
    explicit TCssHolderThing(
        fw::TComponent* AOwner, Quarvel::TQuarvelIndexWrite Write = Quarvel::TQuarvelIndexWrite::iwRecord)
        : fw::TControl(AOwner)
        , Quarvel::TQuarvelCSSClient(this, Write)
    {
    }
};

} // namespace CssHolderProbe

using namespace CssHolderProbe;
using namespace Quarvel;

namespace {

struct TCssHolderFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
};

} // namespace

TEST_F(TCssHolderFixture, TheSetterCopiesAndTheIndexGoesToTheGrid)
{
    auto* Thing = new TCssHolderThing(Root.get());
    TQuarvelCSS* Own = Thing->QuarvelCSS();
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->OwnerControl(), Thing);

    TQuarvelCSS Source(nullptr);
    Source.SetCSSClasses(QStringLiteral("col-6"));
    Thing->SetQuarvelCSS(&Source);
    Thing->SetQuarvelCSS(nullptr); // changes nothing
    EXPECT_EQ(Thing->QuarvelCSS(), Own);
    EXPECT_EQ(Own->CSSClasses(), QStringLiteral("col-6"));
}

TEST_F(TCssHolderFixture, BothIndexWritesKeepThePlaceUnderAGridAndElsewhere)
{
    for (const TQuarvelIndexWrite Write : { TQuarvelIndexWrite::iwRecord, TQuarvelIndexWrite::iwGridRefresh }) {
        SCOPED_TRACE(static_cast<int>(Write));
        auto* Loose = new TCssHolderThing(Root.get(), Write);
        EXPECT_EQ(Loose->LayoutIndex(), -1);
        Loose->SetLayoutIndex(3);
        EXPECT_EQ(Loose->LayoutIndex(), 3);

        auto* Grid = new TQuarvelLayout(Root.get());
        Grid->SetBounds(0, 0, 600, 400);
        auto* Child = new TCssHolderThing(Root.get(), Write);
        Child->SetParent(Grid);
        Child->SetLayoutIndex(5);
        EXPECT_EQ(GetControlLayoutIndex(Child), Child->LayoutIndex());
        EXPECT_GE(Child->LayoutIndex(), 0);
    }
}

TEST_F(TCssHolderFixture, TheClassRoutinesEditTheObjectUnderAGridAndNothingElsewhere)
{
    auto* Loose = new TCssHolderThing(Root.get());
    Loose->AddCSSClass(QStringLiteral("col-6"));
    EXPECT_FALSE(Loose->HasCSSClass(QStringLiteral("col-6")));
    EXPECT_TRUE(Loose->QuarvelCSS()->CSSClasses().isEmpty());

    auto* Grid = new TQuarvelLayout(Root.get());
    Grid->SetBounds(0, 0, 600, 400);
    auto* Child = new TCssHolderThing(Root.get());
    Child->SetParent(Grid);
    const QStringList Given = Child->GetCSSClasses(); // the grid's own classes for a new child
    Child->AddCSSClass(QStringLiteral("col-6"));
    Child->AddCSSClass(QStringLiteral("COL-6")); // held already, letter case aside
    Child->ToggleCSSClass(QStringLiteral("mx-2"));
    EXPECT_TRUE(Child->HasCSSClass(QStringLiteral("MX-2")));
    EXPECT_EQ(Child->QuarvelCSS()->CSSClasses(), (Given + QStringList { "col-6", "mx-2" }).join(u' '));
    Child->ReplaceCSSClass(QStringLiteral("col-6"), QStringLiteral("col-4"));
    Child->ToggleCSSClass(QStringLiteral("mx-2"));
    Child->RemoveCSSClass(QStringLiteral("absent"));
    EXPECT_EQ(Child->GetCSSClasses(), Given + QStringList { QStringLiteral("col-4") });
}

// Fault mended: components freed their class object in their own destructor, so the grid, which
// reads it while the framework base destructor takes the child out, found none and the getter
// made a new one that nothing freed. The grid must find the very object it took over, and let go
// of it, before the object goes.
TEST_F(TCssHolderFixture, TheGridLetsGoOfTheSameObjectWhileTheChildGoes)
{
    auto* Grid = new TQuarvelLayout(Root.get());
    auto* Thing = new TCssHolderThing(Root.get());
    Thing->SetParent(Grid);
    QPointer<TQuarvelCSS> Own = Thing->QuarvelCSS();
    ASSERT_EQ(Grid->GetControlQuarvelCSS(Thing), Own.data());
    ASSERT_TRUE(static_cast<bool>(Own->OnChange()));

    bool AliveAndLetGo = false;
    QObject::connect(
        Thing, &QObject::destroyed, [&] { AliveAndLetGo = !Own.isNull() && !static_cast<bool>(Own->OnChange()); });
    delete Thing;
    EXPECT_TRUE(AliveAndLetGo);
    EXPECT_TRUE(Own.isNull());
}

#include "CssHolderTest.moc"
