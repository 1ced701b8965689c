/*
 * Exercises reading, writing, binding and copying by name on top of Qt's meta-object data. The
 * classes in ReflectMirror publish properties of many kinds, and the tests change them through the
 * free functions and check the outcome with the ordinary getters, or the other way round. Defaults
 * are declared as class info beside the properties, and a derived class can override them. The
 * event type with a float parameter has to be registered before a class using it is described,
 * which a namespace-level constant does at start-up. The classes are declared in a source file, so
 * the moc output is included at the end.
 */
#include "framework/Reflection.h"
#include "framework/Collections.h"

#include <gtest/gtest.h>

#include <QPointF>

using namespace fw;

namespace ReflectMirror {
// Gives the namespace a meta-object of its own. The enum and flag registrations below need it, and
// without them the value names could not be looked up at run time.
Q_NAMESPACE

enum class TMood { mdCalm, mdBusy, mdGone };
Q_ENUM_NS(TMood)

enum class TMirrorSide { sdLeft = 0x1, sdRight = 0x2 };
// The two sides are separate bits, 0x1 and 0x2, so a set converts to a number by adding them: both
// sides make 3.
Q_DECLARE_FLAGS(TMirrorSides, TMirrorSide)
Q_FLAG_NS(TMirrorSides)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMirrorSides)

using TValueEvent = TEvent<void(TObject* Sender, float& Value)>;

// A nested object that is persistent but not a component, which is why the Box property counts as
// pkClass while Buddy counts as pkComponent.
class TReflectBox : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
public:
    float Left() const { return FLeft; }
    void SetLeft(float V) { FLeft = V; }

private:
    float FLeft = 0;
};

// The default of Size is text under the key "default:Size" and is separate from the field's
// initial value. The two must agree, here both 10, or a fresh object would count as changed.
class TReflectBase : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "10")
    Q_PROPERTY(ReflectMirror::TMood Mood READ Mood WRITE SetMood)
public:
    using TComponent::TComponent;
    int Size() const { return FSize; }
    void SetSize(int V)
    {
        // Checked before the assignment, so a refused value leaves the old size in place. 1000
        // itself is accepted.
        if (V > 1000)
            throw EArgumentOutOfRangeException(QStringLiteral("Size too large"));
        FSize = V;
    }
    TMood Mood() const { return FMood; }
    void SetMood(TMood V) { FMood = V; }

private:
    int FSize = 10;
    TMood FMood = TMood::mdCalm;
};

// Only the declared default of Size changes to 20; the inherited field still starts at 10. A fresh
// object of this class therefore does not hold its default, which the defaults test relies on.
class TReflectDerived : public TReflectBase {
    Q_OBJECT
    // A descendant moves the stream default of an inherited property.
    Q_CLASSINFO("default:Size", "20")
    Q_PROPERTY(ReflectMirror::TMirrorSides Sides READ Sides WRITE SetSides)
    Q_PROPERTY(ReflectMirror::TReflectBox* Box READ Box WRITE SetBox)
    Q_PROPERTY(fw::TComponent* Buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(fw::TNotifyEvent OnPoke READ OnPoke WRITE SetOnPoke)
    Q_PROPERTY(ReflectMirror::TValueEvent OnValue READ OnValue WRITE SetOnValue)
    Q_PROPERTY(QPointF Spot READ Spot WRITE SetSpot)
public:
    using TReflectBase::TReflectBase;
    TMirrorSides Sides() const { return FSides; }
    void SetSides(TMirrorSides V) { FSides = V; }
    TReflectBox* Box() const { return FBox.get(); }
    // Copies the value instead of taking the pointer: the caller keeps its box, and this object
    // keeps the one it created. V must not be null.
    void SetBox(TReflectBox* V) { FBox->SetLeft(V->Left()); }
    TComponent* Buddy() const { return FBuddy; }
    // A plain link that owns nothing; null clears it.
    void SetBuddy(TComponent* V) { FBuddy = V; }
    QString Text() const { return FText; }
    void SetText(const QString& V) { FText = V; }
    TNotifyEvent OnPoke() const { return FOnPoke; }
    void SetOnPoke(const TNotifyEvent& V) { FOnPoke = V; }
    TValueEvent OnValue() const { return FOnValue; }
    void SetOnValue(const TValueEvent& V) { FOnValue = V; }
    // Only the kind of this property is tested, so it stores nothing: QPointF stands for a type
    // that is reported as pkUnknown.
    QPointF Spot() const { return {}; }
    void SetSpot(const QPointF&) { }

    // Q_INVOKABLE enters the method in the meta-object; an ordinary public method could not be
    // found by name.
    Q_INVOKABLE void Grow(float Amount) { Grown += Amount; }
    Q_INVOKABLE void Poked(fw::TObject* Sender) { PokedBy = Sender; }
    // The parameters mirror TValueEvent, including the reference, so the handler can change the
    // caller's value.
    Q_INVOKABLE void Doubled(fw::TObject* Sender, float& Value)
    {
        (void)Sender;
        Value *= 2;
    }
    float Grown = 0;
    TObject* PokedBy = nullptr;

private:
    TMirrorSides FSides;
    // Created with the object and not replaced by the setter, so a path such as "Box.Left" has an
    // object to step into.
    std::unique_ptr<TReflectBox> FBox = std::make_unique<TReflectBox>();
    TComponent* FBuddy = nullptr;
    QString FText;
    TNotifyEvent FOnPoke;
    TValueEvent FOnValue;
};

// Announced before any class is described, as a component's own source file does.
const bool ValueEventRegistered = RegisterEventType<TValueEvent>();

} // namespace ReflectMirror

using namespace ReflectMirror;

TEST(Reflection, PropertiesListInDeclarationOrderWithInheritedFirst)
{
    QStringList Names;
    for (const TPropInfo* Info : GetPropList(&TReflectDerived::staticMetaObject))
        Names << Info->Name;
    // Size is listed once, at its place in the base class, although the derived class restates its
    // default. QObject's own objectName is left out.
    EXPECT_EQ(Names,
        (QStringList { "Name", "Tag", "Size", "Mood", "Sides", "Box", "Buddy", "Text", "OnPoke", "OnValue", "Spot" }));
}

TEST(Reflection, KindsAndClassesOfProperties)
{
    TReflectDerived D(nullptr);
    const struct {
        const char* Name;
        TPropKind Kind;
    } Cases[] = {
        { "Size", TPropKind::pkInteger },
        { "size", TPropKind::pkInteger }, // names ignore case
        { "Tag", TPropKind::pkInt64 },
        { "Mood", TPropKind::pkEnumeration },
        { "Sides", TPropKind::pkSet },
        { "Box", TPropKind::pkClass },
        { "Buddy", TPropKind::pkComponent },
        { "Text", TPropKind::pkString },
        { "OnPoke", TPropKind::pkEvent },
        { "OnValue", TPropKind::pkEvent },
        { "Spot", TPropKind::pkUnknown },
        { "objectName", TPropKind::pkUnknown }, // QObject's own is not published
        { "Missing", TPropKind::pkUnknown },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PropType(&D, QString::fromUtf8(C.Name)), C.Kind) << C.Name;
    EXPECT_TRUE(IsPublishedProp(&D, QStringLiteral("BOX")));
    EXPECT_FALSE(IsPublishedProp(&D, QStringLiteral("objectName")));
    EXPECT_EQ(GetObjectPropClass(&D, QStringLiteral("Box")), &TReflectBox::staticMetaObject);
    // Buddy is still null here, so the class comes from the declared type of the property, not
    // from its current value.
    EXPECT_EQ(GetObjectPropClass(&D, QStringLiteral("Buddy")), &TComponent::staticMetaObject);
    EXPECT_EQ(GetObjectPropClass(&D, QStringLiteral("Text")), nullptr);
    EXPECT_TRUE(IsObjectProp(&D, QStringLiteral("Buddy")));
    EXPECT_TRUE(IsObjectProp(&D, QStringLiteral("Box")));
    EXPECT_FALSE(IsObjectProp(&D, QStringLiteral("OnPoke")));
}

TEST(Reflection, ValuesByNameAndDottedPath)
{
    TReflectDerived D(nullptr);
    // The path is followed step by step: Box yields the nested object, then Left is set on it. 3.5
    // is exact in both float and double, so the plain comparisons hold.
    SetFloatProp(&D, QStringLiteral("Box.Left"), 3.5);
    EXPECT_EQ(D.Box()->Left(), 3.5f);
    EXPECT_EQ(GetFloatProp(&D, QStringLiteral("box.left")), 3.5);
    SetEnumProp(&D, QStringLiteral("Mood"), QStringLiteral("mdbusy"));
    EXPECT_EQ(D.Mood(), TMood::mdBusy);
    // Set as "mdbusy" but read back in the declared spelling.
    EXPECT_EQ(GetEnumProp(&D, QStringLiteral("Mood")), QStringLiteral("mdBusy"));
    EXPECT_EQ(GetOrdProp(&D, QStringLiteral("Mood")), 1);
    SetOrdProp(&D, QStringLiteral("Sides"), 3);
    EXPECT_EQ(D.Sides(), TMirrorSide::sdLeft | TMirrorSide::sdRight);
    SetStrProp(&D, QStringLiteral("Text"), QStringLiteral("hi"));
    EXPECT_EQ(GetStrProp(&D, QStringLiteral("Text")), QStringLiteral("hi"));
    TComponent Other(nullptr);
    SetObjectProp(&D, QStringLiteral("Buddy"), &Other);
    EXPECT_EQ(GetObjectProp(&D, QStringLiteral("Buddy")), &Other);
    EXPECT_EQ(GetObjectProp(&D, QStringLiteral("Box")), D.Box());
    SetObjectProp(&D, QStringLiteral("Buddy"), nullptr); // how a link is cleared by name
    EXPECT_EQ(D.Buddy(), nullptr);

    // Wrong names and wrong kinds, and a setter's own exception, reach the caller.
    try {
        // Box exists but Right does not, and the message must name the whole path, not just the
        // part that failed. FAIL is reached only if nothing is thrown.
        SetOrdProp(&D, QStringLiteral("Box.Right"), 1);
        FAIL();
    } catch (const EPropertyError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Property Box.Right does not exist"));
    }
    EXPECT_THROW(GetFloatProp(&D, QStringLiteral("Text")), EPropertyError);
    EXPECT_THROW(SetEnumProp(&D, QStringLiteral("Mood"), QStringLiteral("mdAngry")), EPropertyError);
    EXPECT_THROW(SetObjectProp(&D, QStringLiteral("Box"), &Other), EPropertyError); // not a TReflectBox
    // The setter's own exception type arrives, not wrapped in an EPropertyError.
    EXPECT_THROW(SetOrdProp(&D, QStringLiteral("Size"), 5000), EArgumentOutOfRangeException);
}

TEST(Reflection, DefaultsFollowTheMostDerivedDeclaration)
{
    TReflectBase Base(nullptr);
    TReflectDerived Derived(nullptr);
    // The information is fetched once per class, because the same inherited property has a default
    // of 10 in one and 20 in the other.
    const TPropInfo* InBase = GetPropInfo(&Base, QStringLiteral("Size"));
    const TPropInfo* InDerived = GetPropInfo(&Derived, QStringLiteral("Size"));
    EXPECT_TRUE(IsDefaultPropValue(&Base, *InBase));
    EXPECT_FALSE(IsDefaultPropValue(&Derived, *InDerived)); // 10 is no longer the default
    Derived.SetSize(20);
    EXPECT_TRUE(IsDefaultPropValue(&Derived, *InDerived));
    // The name lives in the object header: never stored as a property.
    EXPECT_FALSE(IsStoredProp(&Derived, *GetPropInfo(&Derived, QStringLiteral("Name"))));
}

TEST(Reflection, PublicMethodsByName)
{
    TReflectDerived D(nullptr);
    EXPECT_TRUE(InvokeFloatMethod(&D, QStringLiteral("Grow"), 1.5f));
    EXPECT_TRUE(InvokeFloatMethod(&D, QStringLiteral("grow"), 2.0f));
    EXPECT_EQ(D.Grown, 3.5f);
    // A method that exists but takes no float is reported by false, just like a missing one, and
    // nothing is thrown. FindPublicMethod below still finds it, as it looks by name alone.
    EXPECT_FALSE(InvokeFloatMethod(&D, QStringLiteral("Poked"), 1.0f)); // wrong parameter
    EXPECT_FALSE(InvokeFloatMethod(&D, QStringLiteral("Shrink"), 1.0f));
    EXPECT_TRUE(FindPublicMethod(&D, QStringLiteral("Poked")).isValid());
    EXPECT_FALSE(FindPublicMethod(&D, QStringLiteral("Nothing")).isValid());
}

TEST(Reflection, EventsBindToMethodsByName)
{
    ASSERT_TRUE(ValueEventRegistered);
    // Created on the heap because the test frees it midway, while Source lives on with handlers
    // still pointing at it.
    auto* Root = new TReflectDerived(nullptr);
    TReflectDerived Source(nullptr);

    BindEventProperty(&Source, QStringLiteral("OnPoke"), Root, QStringLiteral("poked"));
    // The first call fetches the event, the second fires it with Source as the sender.
    Source.OnPoke()(&Source);
    EXPECT_EQ(Root->PokedBy, &Source);
    EXPECT_EQ(Source.OnPoke().TargetObject(), Root);
    // Bound as "poked" but reported as "Poked": the name comes from the method's declaration, not
    // from the text used for binding.
    EXPECT_EQ(EventMethodName(GetPropValue(&Source, QStringLiteral("OnPoke")), Root), QStringLiteral("Poked"));

    // A var parameter reaches the method by reference.
    BindEventProperty(&Source, QStringLiteral("OnValue"), Root, QStringLiteral("Doubled"));
    float Value = 4;
    Source.OnValue()(&Source, Value);
    EXPECT_EQ(Value, 8.0f);

    // The method must fit the event.
    EXPECT_THROW(BindEventProperty(&Source, QStringLiteral("OnPoke"), Root, QStringLiteral("Grow")), EPropertyError);
    // Poked would accept the sender but has no parameter for the float reference.
    EXPECT_THROW(BindEventProperty(&Source, QStringLiteral("OnValue"), Root, QStringLiteral("Poked")), EPropertyError);

    // A handler whose root is gone does nothing instead of calling into freed memory.
    Root->Free();
    // Root is freed memory by now, so this line passes by simply returning.
    Source.OnPoke()(&Source);
    EXPECT_TRUE(EventMethodName(GetPropValue(&Source, QStringLiteral("OnPoke")), nullptr).isEmpty());
}

TEST(Reflection, AssignPublishedPropertiesCopiesStoredValues)
{
    TReflectDerived From(nullptr);
    TReflectDerived To(nullptr);
    From.SetSize(3);
    From.SetMood(TMood::mdGone);
    From.Box()->SetLeft(7);
    From.SetText(QStringLiteral("t"));
    From.SetName(QStringLiteral("Original"));
    AssignPublishedProperties(&To, &From);
    EXPECT_EQ(To.Size(), 3);
    EXPECT_EQ(To.Mood(), TMood::mdGone);
    // Only the value is carried over: To still has its own box, so the two objects share nothing
    // after the copy.
    EXPECT_EQ(To.Box()->Left(), 7.0f);
    EXPECT_EQ(To.Text(), QStringLiteral("t"));
    EXPECT_TRUE(To.Name().isEmpty()); // names are not stored, so not copied
}

#include "ReflectionTest.moc"
