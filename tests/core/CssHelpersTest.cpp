// Class routines for any control and the per-control record they share with the layout index.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Helpers.h"
#include "core/Quarvel.Layout.h"

#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace Quarvel;
using H = TControlCSSHelper;

namespace CssHelpersMirror {

/// Publishes its class object, as suite components do.
class TCssOwner : public fw::TControl, public Quarvel::TQuarvelCSSClient {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
public:
    explicit TCssOwner(fw::TComponent* AOwner)
        : fw::TControl(AOwner)
        , Quarvel::TQuarvelCSSClient(this)
    {
    }
};

/// Publishes something called QuarvelCSS that is not declared as the class object.
class TOddOwner : public fw::TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TPersistent* QuarvelCSS READ QuarvelCSS)
public:
    explicit TOddOwner(fw::TComponent* AOwner)
        : fw::TControl(AOwner)
        , FQuarvelCSS(this)
    {
    }
    fw::TPersistent* QuarvelCSS() const { return FQuarvelCSS.Get(); }

private:
    Quarvel::TQuarvelCSSHolder FQuarvelCSS;
};

/// A container that is not a grid and wants to hear of its children's places.
class TIndexHost : public fw::TControl, public IQuarvelLayoutIndexHost {
    Q_OBJECT
    Q_INTERFACES(Quarvel::IQuarvelLayoutIndexHost)
public:
    using fw::TControl::TControl;
    void LayoutIndexChanged(fw::TControl* Control, int32_t OldIndex, int32_t NewIndex) override
    {
        Calls.append({ Control, OldIndex, NewIndex });
    }
    struct TCall {
        fw::TControl* Control;
        int32_t Old, New;
    };
    QList<TCall> Calls;
};

} // namespace CssHelpersMirror

using namespace CssHelpersMirror;

TEST(CssHelpersTest, PublishedObjectIsFoundAndChanged)
{
    TCssOwner Owner(nullptr);
    EXPECT_EQ(H::GetCSSObject(&Owner), Owner.QuarvelCSS());
    H::SetCSS(&Owner, QStringLiteral(" btn btn-primary col-12 "));
    EXPECT_EQ(Owner.QuarvelCSS()->CSSClasses(), QStringLiteral("btn btn-primary col-12"));
    EXPECT_EQ(Owner.TagObject(), nullptr); // nothing kept beside a published object
}

TEST(CssHelpersTest, ObjectNotDeclaredAsTheClassObjectIsNotUsed)
{
    TOddOwner Owner(nullptr);
    TQuarvelCSS* Found = H::GetCSSObject(&Owner);
    ASSERT_NE(Found, nullptr);
    EXPECT_NE(Found, Owner.QuarvelCSS()); // a fallback object, not the odd property's
}

TEST(CssHelpersTest, AddRemoveHasToggleClear)
{
    const struct {
        const char* Start;
        const char* Action;
        const char* Class;
        const char* Result;
    } Cases[] = {
        { "", "add", "btn", "btn" }, // empty string: the class alone
        { "btn", "add", "BTN", "btn" }, // present in another case: nothing added
        { "btn", "add", "foo", "btn foo" }, // unvalidated
        { "btn  BTN col-6", "remove", "btn", "col-6" }, // every match, blanks collapsed
        { "col-6   m-2", "remove", "absent", "col-6 m-2" }, // rewritten even when nothing went
        { "btn col-6", "toggle", "BTN", "col-6" },
        { "col-6", "toggle", "btn", "col-6 btn" },
        { "btn col-6", "clear", "", "" },
        // Regression: a tab after the name hid the class from the removal, and the new string's
        // trim then turned "c\t" into "c", so HasCSSClass still found it.
        { "a c\t c", "remove", "c", "a" },
        { "c\tb", "remove", "c", "b" },
    };
    for (const auto& C : Cases) {
        TCssOwner Owner(nullptr);
        H::SetCSS(&Owner, QString::fromLatin1(C.Start));
        const QString Class = QString::fromLatin1(C.Class);
        const QByteArray Action(C.Action);
        if (Action == "add")
            H::AddCSSClass(&Owner, Class);
        else if (Action == "remove")
            H::RemoveCSSClass(&Owner, Class);
        else if (Action == "toggle")
            H::ToggleCSSClass(&Owner, Class);
        else
            H::ClearCSSClasses(&Owner);
        EXPECT_EQ(H::GetCSS(&Owner), QString::fromLatin1(C.Result)) << C.Start << " / " << C.Action << " " << C.Class;
    }
    TCssOwner Owner(nullptr);
    H::SetCSS(&Owner, QStringLiteral("btn col-6"));
    EXPECT_TRUE(H::HasCSSClass(&Owner, QStringLiteral("BTN")));
    EXPECT_FALSE(H::HasCSSClass(&Owner, QStringLiteral("col")));
    H::SetCSS(&Owner, QStringLiteral("c\t c"));
    H::RemoveCSSClass(&Owner, QStringLiteral("c"));
    EXPECT_FALSE(H::HasCSSClass(&Owner, QStringLiteral("c")));
    H::SetCSS(&Owner, QStringLiteral("btn col-6"));
    EXPECT_EQ(H::GetComputedCSS(&Owner), QStringLiteral("btn col-6"));
}

TEST(CssHelpersTest, SetColumnReplacesEverythingAndValidates)
{
    TCssOwner Owner(nullptr);
    H::SetCSS(&Owner, QStringLiteral("btn btn-primary col-12"));
    H::SetColumn(&Owner, 6);
    EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-6"));
    H::SetColumn(&Owner, 12, 6, 4, 3, 2);
    EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-12 col-sm-6 col-md-4 col-lg-3 col-xl-2"));
    H::SetColumn(&Owner, 12, 6, 4);
    EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-12 col-sm-6 col-md-4"));

    for (int32_t Bad : { 0, 101 }) {
        try {
            H::SetColumn(&Owner, 12, Bad);
            ADD_FAILURE() << Bad << " was accepted";
        } catch (const fw::Exception& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("Invalid CSS class detected: col-sm-%1").arg(Bad));
        }
        EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-12 col-sm-6 col-md-4")); // kept
    }
}

TEST(CssHelpersTest, StartNewRowAndRowSharing)
{
    TCssOwner Owner(nullptr);
    H::StartNewRow(&Owner, true);
    EXPECT_EQ(Owner.QuarvelCSS()->BeginNewRow(), TQuarvelBreakpoint::bpAlways);
    H::StartNewRow(&Owner, false);
    EXPECT_EQ(Owner.QuarvelCSS()->BeginNewRow(), TQuarvelBreakpoint::bpNever);
    H::StartNewRow(&Owner, TQuarvelBreakpoint::bpMD);
    EXPECT_EQ(Owner.QuarvelCSS()->BeginNewRow(), TQuarvelBreakpoint::bpMD);

    int32_t Changes = 0;
    Owner.QuarvelCSS()->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    H::SetCSS(&Owner, QStringLiteral("col-xs-12 col-sm-12 col-md-4"));
    H::OptimizeForRowSharing(&Owner);
    EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-xs-6 col-sm-6 col-md-4"));
    H::SetCSS(&Owner, QStringLiteral("col-12"));
    Changes = 0;
    H::OptimizeForRowSharing(&Owner); // nothing to replace, still reported
    EXPECT_EQ(H::GetCSS(&Owner), QStringLiteral("col-12"));
    EXPECT_EQ(Changes, 1);
}

TEST(CssHelpersTest, NilAndForeignTagObjectsDoNothing)
{
    EXPECT_EQ(H::GetCSSObject(nullptr), nullptr);
    H::AddCSSClass(nullptr, QStringLiteral("btn"));
    EXPECT_FALSE(H::HasCSSClass(nullptr, QStringLiteral("btn")));

    fw::TControl Plain(nullptr);
    fw::TObject Foreign;
    Plain.SetTagObject(&Foreign);
    H::AddCSSClass(&Plain, QStringLiteral("btn"));
    EXPECT_EQ(H::GetCSSObject(&Plain), nullptr);
    EXPECT_TRUE(H::GetCSS(&Plain).isEmpty());
    EXPECT_EQ(Plain.TagObject(), &Foreign);
}

// Regression: asking a plain control whether it has a class left a class object in its tag
// object behind.
TEST(CssHelpersTest, QueriesOnAPlainControlLeaveNothingBehind)
{
    fw::TControl Plain(nullptr);
    EXPECT_FALSE(H::HasCSSClass(&Plain, QStringLiteral("btn")));
    EXPECT_TRUE(H::GetCSS(&Plain).isEmpty());
    EXPECT_TRUE(H::GetComputedCSS(&Plain).isEmpty());
    EXPECT_EQ(Plain.TagObject(), nullptr);
    EXPECT_EQ(GetControlLayoutIndex(&Plain), -1);
    EXPECT_EQ(Plain.TagObject(), nullptr);
}

// Regression: the class object of a control without a published QuarvelCSS and its layout data
// both lived in the tag object, each evicting the other, losing classes and LayoutIndex and
// leaking the evicted object.
TEST(CssHelpersTest, ClassesAndLayoutIndexShareOneRecord)
{
    fw::TControl Plain(nullptr);
    H::AddCSSClass(&Plain, QStringLiteral("btn"));
    SetControlLayoutIndex(&Plain, 3);
    H::AddCSSClass(&Plain, QStringLiteral("col-6"));
    EXPECT_EQ(H::GetCSS(&Plain), QStringLiteral("btn col-6"));
    EXPECT_EQ(GetControlLayoutIndex(&Plain), 3);

    fw::TControl Other(nullptr);
    SetControlLayoutIndex(&Other, 5); // the layout data first, then classes
    H::SetCSS(&Other, QStringLiteral("m-7"));
    EXPECT_EQ(GetControlLayoutIndex(&Other), 5);
    EXPECT_EQ(H::GetCSS(&Other), QStringLiteral("m-7"));

    auto* Data = dynamic_cast<TQuarvelControlData*>(Plain.TagObject());
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->QuarvelCSS(), H::GetCSSObject(&Plain));
    EXPECT_EQ(Data->QuarvelCSS()->OwnerControl(), &Plain);
}

// Regression (same fault): the kept objects leaked; the record and its class object now go with
// the control.
TEST(CssHelpersTest, RecordIsFreedWithTheControl)
{
    auto* Plain = new fw::TControl(nullptr);
    H::AddCSSClass(Plain, QStringLiteral("btn"));
    QPointer<TQuarvelControlData> Data = GetControlData(Plain);
    QPointer<TQuarvelCSS> CSS = H::GetCSSObject(Plain);
    ASSERT_TRUE(Data && CSS);
    Plain->Free();
    EXPECT_TRUE(Data.isNull());
    EXPECT_TRUE(CSS.isNull());
}

TEST(CssControlDataTest, FreshRecordHoldsNoPlace)
{
    TQuarvelControlData Data;
    EXPECT_TRUE(Data.ExtraStr.isEmpty());
    EXPECT_EQ(Data.LayoutIndex, -1);
    EXPECT_EQ(Data.LastVHPercentage, -1);
    EXPECT_EQ(Data.LastVHPosition, -1.0f);
    EXPECT_EQ(Data.LastVHHeight, -1.0f);
    EXPECT_EQ(Data.QuarvelCSS(), nullptr);
}

TEST(CssControlDataTest, IndexOutsideAGridIsStoredAndReported)
{
    TIndexHost Host(nullptr);
    auto* Child = new fw::TControl(&Host);
    Child->SetParent(&Host);

    SetControlLayoutIndex(Child, 2);
    SetControlLayoutIndex(Child, 2); // unchanged: not reported
    SetControlLayoutIndex(Child, -1); // stored as given outside a grid
    ASSERT_EQ(Host.Calls.size(), 2);
    EXPECT_EQ(Host.Calls[0].Control, Child);
    EXPECT_EQ(Host.Calls[0].Old, -1);
    EXPECT_EQ(Host.Calls[0].New, 2);
    EXPECT_EQ(Host.Calls[1].Old, 2);
    EXPECT_EQ(Host.Calls[1].New, -1);
    EXPECT_EQ(GetControlLayoutIndex(Child), -1);

    SetControlLayoutIndex(Child, -7); // any stored negative value reads as -1
    EXPECT_EQ(GetControlLayoutIndex(Child), -1);
    EXPECT_EQ(GetControlData(Child)->LayoutIndex, -7);
}

TEST(CssControlDataTest, ForeignTagObjectIsReplacedWhenAnIndexIsStored)
{
    fw::TControl Plain(nullptr);
    fw::TObject Foreign;
    Plain.SetTagObject(&Foreign);
    EXPECT_EQ(GetControlLayoutIndex(&Plain), -1);
    SetControlLayoutIndex(&Plain, 4);
    EXPECT_EQ(GetControlLayoutIndex(&Plain), 4);
    EXPECT_NE(Plain.TagObject(), &Foreign);
}

#include "CssHelpersTest.moc"
