/*
 * Writes component trees as text, reads them back, and checks the text, the restored values, the
 * order of loading and the error messages. The mirror classes publish properties through Qt's
 * meta-object system, with defaults and storage rules given as class info, and the fixture
 * registers the classes that the texts name so the reader can create them. Fixture tests build a
 * form or a text, pass it through WriteComponentText or ReadComponentText, and leave the roots
 * they keep to TearDown. Two globals are shared by the tests: Log, cleared before each fixture
 * test, and LiveThings, which is compared with its value before a read to show that nothing was
 * left behind.
 */
#include "framework/FormStreams.h"
#include "framework/Collections.h"
#include "framework/FmxObject.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

using namespace fw;

namespace StreamMirror {
// Gives the namespace a meta-object, which Q_ENUM_NS and Q_FLAG_NS below need to register their
// names; without it shDark or ptHead could not be looked up by name.
Q_NAMESPACE

enum class TShade { shLight, shDark, shAuto };
// The ordinals run from 0 to 2, so a stream may say "Shade = 2" for shAuto, while 99 and -1 are
// refused.
Q_ENUM_NS(TShade)

enum class TPart { ptHead = 0x1, ptBody = 0x2, ptTail = 0x4 };
// The values are single bits so that they combine: ptHead with ptTail is 5 and is written as
// [ptHead, ptTail].
Q_DECLARE_FLAGS(TParts, TPart)
Q_FLAG_NS(TParts)
Q_DECLARE_OPERATORS_FOR_FLAGS(TParts)

// What the mirrors did, in order, for the tests that check sequencing.
QStringList Log;
// Counts TStreamThing objects, derived classes included: the constructor raises it and the
// destructor lowers it. Forms, items and helpers are not counted, so a test can create a form
// after noting the number and still compare afterwards.
int32_t LiveThings = 0;

// A plain sub-object without a name or an owner. Its properties are written as paths through the
// property that holds it, as in "Margins.Left = 4.5", and being floats without a declared default
// they are left out at 0.
class TStreamBounds : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_PROPERTY(float Top READ Top WRITE SetTop)
public:
    float Left() const { return FLeft; }
    void SetLeft(float V) { FLeft = V; }
    float Top() const { return FTop; }
    void SetTop(float V) { FTop = V; }
    void Assign(TPersistent* Source) override
    {
        // The cast gives null for a null source as well as for one of another class, and both go
        // to the base class instead of being copied.
        auto* S = dynamic_cast<TStreamBounds*>(Source);
        if (!S)
            return TPersistent::Assign(Source);
        FLeft = S->FLeft;
        FTop = S->FTop;
    }

private:
    float FLeft = 0;
    float FTop = 0;
};

// Carries a component reference and an event besides plain values, so that both are also tried
// from inside a collection, where the object holding them is not a component. FWeight starts at
// the declared default of 1, so an untouched item writes no Weight.
class TStreamItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int Weight READ Weight WRITE SetWeight)
    Q_CLASSINFO("default:Weight", "1")
    Q_PROPERTY(fw::TComponent* Link READ Link WRITE SetLink)
    Q_PROPERTY(fw::TNotifyEvent OnPick READ OnPick WRITE SetOnPick)
public:
    QString Title() const { return FTitle; }
    void SetTitle(const QString& V) { FTitle = V; }
    int Weight() const { return FWeight; }
    void SetWeight(int V) { FWeight = V; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* V) { FLink = V; }
    TNotifyEvent OnPick() const { return FOnPick; }
    void SetOnPick(const TNotifyEvent& V) { FOnPick = V; }

private:
    QString FTitle;
    int FWeight = 1;
    // Becomes null by itself when the linked component is destroyed, so the item does not have to
    // be told.
    QPointer<TComponent> FLink;
    TNotifyEvent FOnPick;
};

// Lives inside a TStreamThing as its sub-component. It is written as "Helper.Value = 3" among the
// thing's own properties, not as a nested object.
class TStreamHelper : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
public:
    using TComponent::TComponent;
    int Value() const { return FValue; }
    void SetValue(int V) { FValue = V; }

private:
    int FValue = 0;
};

// One property per storage rule of the writer.
class TStreamThing : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_CLASSINFO("default:Count", "5")
    Q_PROPERTY(int Level READ Level WRITE SetLevel)
    Q_PROPERTY(float Ratio READ Ratio WRITE SetRatio)
    Q_CLASSINFO("default:Ratio", "1.5")
    Q_PROPERTY(double Scale READ Scale WRITE SetScale)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(StreamMirror::TShade Shade READ Shade WRITE SetShade)
    Q_CLASSINFO("default:Shade", "shLight")
    Q_PROPERTY(StreamMirror::TParts Parts READ Parts WRITE SetParts)
    Q_CLASSINFO("default:Parts", "[ptHead]")
    Q_PROPERTY(StreamMirror::TStreamBounds* Margins READ Margins WRITE SetMargins)
    Q_PROPERTY(fw::TCollection* Items READ Items WRITE SetItems)
    Q_PROPERTY(fw::TComponent* Target READ Target WRITE SetTarget)
    Q_PROPERTY(fw::TNotifyEvent OnPing READ OnPing WRITE SetOnPing)
    Q_PROPERTY(int Secret READ Secret WRITE SetSecret STORED false)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "False")
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_CLASSINFO("stored:Width", "IsWidthStored")
    Q_PROPERTY(int MinimumWidth READ MinimumWidth WRITE SetMinimumWidth)
    Q_CLASSINFO("default:MinimumWidth", "30")
    Q_PROPERTY(bool AllowResize READ AllowResize WRITE SetAllowResize)
    Q_CLASSINFO("default:AllowResize", "False")
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(StreamMirror::TStreamHelper* Helper READ Helper WRITE SetHelper)
public:
    // Makes the helper with this thing as its owner and marks it as a sub-component. The mark is
    // what the writer goes by when it writes the helper as a property path. The count is raised
    // after the base constructor has succeeded, so that it pairs with the destructor.
    explicit TStreamThing(TComponent* AOwner)
        : TFmxObject(AOwner)
    {
        ++LiveThings;
        FHelper = new TStreamHelper(this);
        FHelper->SetSubComponent(true);
    }
    ~TStreamThing() override { --LiveThings; }

    int Count() const { return FCount; }
    void SetCount(int V)
    {
        // Refuses before storing, so a bad value leaves the old count in place. The reader wraps
        // this exception and adds the property path and the line.
        if (V < 0)
            throw EArgumentOutOfRangeException(QStringLiteral("Count must not be negative"));
        FCount = V;
        // Taken down here because the loading flags are gone by the time a test gets the form
        // back. Both flags must be up while a property is being read.
        CountSawLoading = ComponentState().testFlag(csLoading) && ComponentState().testFlag(csReading);
        // Tells whether the reference was already set when this setter ran; the loading test puts
        // Target ahead of Count in the text to show that it was not.
        TargetSetWhenCountRead = FTarget != nullptr;
    }
    int Level() const { return FLevel; }
    void SetLevel(int V) { FLevel = V; }
    float Ratio() const { return FRatio; }
    void SetRatio(float V) { FRatio = V; }
    double Scale() const { return FScale; }
    void SetScale(double V) { FScale = V; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& V) { FCaption = V; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade V) { FShade = V; }
    TParts Parts() const { return FParts; }
    void SetParts(TParts V) { FParts = V; }
    TStreamBounds* Margins() const { return FMargins.get(); }
    // Copies the values into the object this thing already has. The pointer handed out by Margins
    // stays the same, and the caller keeps what it passed in.
    void SetMargins(TStreamBounds* V) { FMargins->Assign(V); }
    TCollection* Items() const { return FItems.get(); }
    // Copies the items as well, so the collection made with this thing as owner is not replaced.
    void SetItems(TCollection* V) { FItems->Assign(V); }
    TComponent* Target() const { return FTarget; }
    void SetTarget(TComponent* V) { FTarget = V; }
    TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(const TNotifyEvent& V) { FOnPing = V; }
    int Secret() const { return FSecret; }
    void SetSecret(int V) { FSecret = V; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool V) { FAutoSize = V; }
    float Width() const { return FWidth; }
    void SetWidth(float V) { FWidth = V; }
    // Found by name through the class info "stored:Width", which is why it must be invokable and
    // keep this name. With AutoSize on, a Width of 80 is not written.
    Q_INVOKABLE bool IsWidthStored() const { return !FAutoSize; }
    int MinimumWidth() const { return FMinimumWidth; }
    void SetMinimumWidth(int V) { FMinimumWidth = V; }
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool V) { FAllowResize = V; }
    QStringList Lines() const { return FLines; }
    void SetLines(const QStringList& V) { FLines = V; }
    TStreamHelper* Helper() const { return FHelper; }
    // Takes over the value and not the component, so FHelper stays the one made in the
    // constructor. A null helper resets the value to 0.
    void SetHelper(TStreamHelper* V) { FHelper->SetValue(V ? V->Value() : 0); }

    /// A text kept through the object's own stream definition, as a layout section keeps its
    /// controlled controls.
    QString Legacy;
    bool CountSawLoading = false;
    bool TargetSetWhenCountRead = false;
    bool TargetSetAtLoaded = false;

    // The base class defines its properties first. The two lambdas must stay a pair, the reader
    // taking exactly the string that the writer put out. The last argument says whether there is
    // anything to write, so an empty Legacy leaves no line.
    void DefineProperties(TFiler* Filer) override
    {
        TFmxObject::DefineProperties(Filer);
        Filer->DefineProperty(
            QStringLiteral("Legacy"), [this](TReader* R) { Legacy = R->ReadString(); },
            [this](TWriter* W) { W->WriteString(Legacy); }, !Legacy.isEmpty());
    }
    // Notes whether references are in place at this point, then adds its name to Log, from which
    // the tests read the order in which components finished loading.
    void Loaded() override
    {
        TFmxObject::Loaded();
        TargetSetAtLoaded = FTarget != nullptr;
        Log << QStringLiteral("Loaded:") + Name();
    }

private:
    // Equal to the declared default, and it has to be: a value at the default is left out of the
    // text, so reading it back gives whatever the constructor set. FMinimumWidth and FAllowResize
    // below break this on purpose.
    int FCount = 5;
    int FLevel = 0;
    float FRatio = 1.5f;
    double FScale = 0;
    QString FCaption;
    TShade FShade = TShade::shLight;
    TParts FParts = TPart::ptHead;
    std::unique_ptr<TStreamBounds> FMargins = std::make_unique<TStreamBounds>();
    // Makes TStreamItem objects, which is what allows the tests to cast the result of Add and of
    // Items without a check.
    std::unique_ptr<TCollection> FItems = std::make_unique<TOwnedCollection>(this, TItemClass<TStreamItem>());
    QPointer<TComponent> FTarget;
    TNotifyEvent FOnPing;
    int FSecret = 0;
    bool FAutoSize = false;
    float FWidth = 0;
    // Starts below its declared default, as a grid's minimum control width does.
    int FMinimumWidth = 0;
    // Starts above its declared default, as a grid's designer-resize flag does.
    bool FAllowResize = true;
    QStringList FLines;
    TStreamHelper* FHelper = nullptr;
};

// Reads a legacy number stored under "Padding" (now the padding object) into TextPadding, through
// the reader's error hook, as the badge does.
class TStreamBadge : public TStreamThing {
    Q_OBJECT
    Q_PROPERTY(StreamMirror::TStreamBounds* Padding READ Padding WRITE SetPadding)
    Q_PROPERTY(float TextPadding READ TextPadding WRITE SetTextPadding)
    Q_CLASSINFO("default:TextPadding", "6")
public:
    using TStreamThing::TStreamThing;
    TStreamBounds* Padding() const { return FPadding.get(); }
    void SetPadding(TStreamBounds* V) { FPadding->Assign(V); }
    float TextPadding() const { return FTextPadding; }
    void SetTextPadding(float V) { FTextPadding = V; }
    bool HookRestored = false;

    // Puts its own error hook on the reader for as long as this component is being read, and gives
    // the former one back on both ways out. Errors at other components therefore do not reach
    // ReadLegacyPadding unless they are read within this call.
    void ReadState(TReader* Reader) override
    {
        const TReaderError Saved = Reader->OnError();
        Reader->SetOnError(TReaderError(this, [this, Saved](TReader* R, const QString& Message, bool& Handled) {
            ReadLegacyPadding(R, Message, Handled);
            // Passes on what it could not handle, so a hook set by someone further out still gets
            // its turn. Saved is captured by copy, since the reader no longer holds it while this
            // one is in place.
            if (!Handled && Saved)
                Saved(R, Message, Handled);
        }));
        try {
            TStreamThing::ReadState(Reader);
        } catch (...) {
            // The hook captures this object, which may be freed once the read has failed, so it
            // must come off the reader before the exception goes on.
            Reader->SetOnError(Saved);
            throw;
        }
        Reader->SetOnError(Saved);
        // True when the reader has no hook after the restore, which is the case if there was none
        // before; it is not a comparison with Saved.
        HookRestored = !Reader->OnError();
    }

private:
    // Handles one error: a number where the Padding object is expected. "Padding = 3" then ends as
    // TextPadding 3. The name is compared without regard to case, as the reader accepts property
    // names in any case.
    void ReadLegacyPadding(TReader* R, const QString&, bool& Handled)
    {
        if (R->PropName().compare(QStringLiteral("Padding"), Qt::CaseInsensitive) != 0)
            return;
        // Looks at the kind of the coming value without taking it. A string or other kind stays
        // unread with Handled untouched, so the reader's own error stands; a number is taken by
        // ReadFloat, whole numbers included.
        switch (R->NextValue()) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
        case vaExtended:
        case vaDouble:
            SetTextPadding(float(R->ReadFloat()));
            Handled = true;
            break;
        default:
            break;
        }
    }

    std::unique_ptr<TStreamBounds> FPadding = std::make_unique<TStreamBounds>();
    // Matches the declared default of 6, so a badge that was not changed writes no TextPadding and
    // still reads back the same.
    float FTextPadding = 6;
};

// Fails once the stream is read, as a component whose set-up in Loaded raises.
class TStreamFailing : public TStreamThing {
    Q_OBJECT
public:
    using TStreamThing::TStreamThing;
    // Calls the inherited Loaded first, so the component appears in Log before it raises.
    void Loaded() override
    {
        TStreamThing::Loaded();
        throw EInvalidOperation(QStringLiteral("Not ready"));
    }
};

// The root class of the texts. Event handlers are looked up on it by method name, which is why
// they are invokable, and the Thing1 field is filled with the component of that name; being
// declared not stored, the field itself is not written.
class TStreamForm : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(StreamMirror::TStreamThing* Thing1 MEMBER Thing1 STORED false)
public:
    using TFmxObject::TFmxObject;
    // Expects a component as sender, since the cast is not checked. It records the sender's name,
    // which shows both that the handler ran and for whom.
    Q_INVOKABLE void ThingPing(fw::TObject* Sender) { Pings << static_cast<TComponent*>(Sender)->Name(); }
    Q_INVOKABLE void Picked(fw::TObject* Sender)
    {
        (void)Sender;
        Pings << QStringLiteral("picked");
    }
    // Takes an int instead of a sender, so it does not fit TNotifyEvent. The reader reports it
    // with the same message as a method that does not exist.
    Q_INVOKABLE void WrongShape(int Value) { (void)Value; }
    void Loaded() override
    {
        TFmxObject::Loaded();
        Log << QStringLiteral("Loaded:") + Name();
    }
    // Kept per form and not in a global, so that the round trip can tell a handler bound to the
    // copy from one still bound to the original.
    QStringList Pings;
    TStreamThing* Thing1 = nullptr;
};

} // namespace StreamMirror

using namespace StreamMirror;

namespace {

class FormStreamsTest : public ::testing::Test {
protected:
    // Makes the classes known under the names used in the texts. TStreamItem and TStreamHelper are
    // not registered, as the things create them by themselves. Log is global and has to be
    // emptied, or names from an earlier test would spoil the comparison of order.
    void SetUp() override
    {
        RegisterClass<TStreamThing>();
        RegisterClass<TStreamBadge>();
        RegisterClass<TStreamFailing>();
        RegisterClass<TStreamForm>();
        Log.clear();
    }
    // Roots holds QPointers, so a form that a test has already freed reads as null and is passed
    // over. Freeing a root takes along the components it owns.
    void TearDown() override
    {
        for (TComponent* Root : Roots)
            if (Root)
                Root->Free();
    }
    TStreamForm* Keep(TComponent* Root)
    {
        // Stored before the cast, so that a root of another class is still freed in TearDown
        // although the caller gets null.
        Roots.append(Root);
        return dynamic_cast<TStreamForm*>(Root);
    }
    TStreamForm* NewForm(const QString& Name)
    {
        auto* F = Keep(Create<TStreamForm>(nullptr));
        F->SetName(Name);
        return F;
    }
    // The form is owner and first parent alike. A test that wants the thing deeper in the tree
    // sets another parent afterwards, and the form stays the owner, so FindComponent on it still
    // finds the thing.
    TStreamThing* NewThing(TStreamForm* Form, const QString& Name)
    {
        auto* T = Create<TStreamThing>(Form);
        T->SetName(Name);
        T->SetParent(Form);
        return T;
    }
    // An exception from the reader goes straight to the test; nothing is added to Roots then, as
    // no root came back.
    TStreamForm* Read(const QString& Text) { return Keep(ReadComponentText(Text)); }

    QList<QPointer<TComponent>> Roots;
};

// The lines written for one thing, without the object header and end.
QStringList PropertyLines(const QString& Text)
{
    QStringList Lines;
    for (const QString& L : Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString T = L.trimmed();
        // Indentation is trimmed, so callers compare bare text such as "Count = 7". The lines of
        // the form and of the objects in it come out as one flat list.
        if (!T.startsWith(QLatin1String("object ")) && T != QLatin1String("end"))
            Lines << T;
    }
    return Lines;
}

// Turns the outcome of a read into a string that a table can compare: the exception's message, or
// "(no error)". Without a Root, the form a successful read made is freed at once; a given Root
// stays with the caller.
QString ReadError(const QString& Text, TComponent* Root = nullptr)
{
    try {
        TComponent* R = ReadComponentText(Text, Root);
        if (!Root)
            R->Free();
    } catch (const Exception& E) {
        return E.Message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST_F(FormStreamsTest, StorageRulesDecideWhatIsWritten)
{
    const struct {
        const char* Rule;
        // Receives the form too, for the cases that need something to refer to: Target = Form1, or
        // a handler method on the form.
        std::function<void(TStreamThing*, TStreamForm*)> Change;
        const char* Line; // the line expected, or nullptr when the change must write nothing
        // The start of a line that must not occur. It can stand beside Line: setting Margins.Left
        // must give its line and at the same time none for Margins.Top.
        const char* Absent;
    } Cases[] = {
        { "ordinal at its default", [](TStreamThing*, TStreamForm*) {}, nullptr, "Count =" },
        { "ordinal off its default", [](TStreamThing* T, TStreamForm*) { T->SetCount(7); }, "Count = 7", nullptr },
        { "ordinal without default, even 0", [](TStreamThing*, TStreamForm*) {}, "Level = 0", nullptr },
        { "float at its default", [](TStreamThing*, TStreamForm*) {}, nullptr, "Ratio =" },
        { "float, shortest form", [](TStreamThing* T, TStreamForm*) { T->SetRatio(0.1f); }, "Ratio = 0.1", nullptr },
        { "float with exponent", [](TStreamThing* T, TStreamForm*) { T->SetRatio(1e20f); }, "Ratio = 1E20", nullptr },
        { "float without default at 0", [](TStreamThing*, TStreamForm*) {}, nullptr, "Scale =" },
        { "double without default", [](TStreamThing* T, TStreamForm*) { T->SetScale(-2.5e-7); }, "Scale = -2.5E-7",
            nullptr },
        { "empty string", [](TStreamThing*, TStreamForm*) {}, nullptr, "Caption =" },
        { "quote doubled", [](TStreamThing* T, TStreamForm*) { T->SetCaption(QStringLiteral("It's")); },
            "Caption = 'It''s'", nullptr },
        { "control characters by number",
            [](TStreamThing* T, TStreamForm*) { T->SetCaption(QStringLiteral("a\r\nb\t")); },
            "Caption = 'a'#13#10'b'#9", nullptr },
        { "enumeration by name", [](TStreamThing* T, TStreamForm*) { T->SetShade(TShade::shDark); }, "Shade = shDark",
            nullptr },
        { "set by names", [](TStreamThing* T, TStreamForm*) { T->SetParts(TPart::ptHead | TPart::ptTail); },
            "Parts = [ptHead, ptTail]", nullptr },
        { "empty set", [](TStreamThing* T, TStreamForm*) { T->SetParts({}); }, "Parts = []", nullptr },
        { "sub-object path", [](TStreamThing* T, TStreamForm*) { T->Margins()->SetLeft(4.5f); }, "Margins.Left = 4.5",
            "Margins.Top" },
        { "sub-component path", [](TStreamThing* T, TStreamForm*) { T->Helper()->SetValue(3); }, "Helper.Value = 3",
            nullptr },
        { "empty collection", [](TStreamThing*, TStreamForm*) {}, "Items = <>", nullptr },
        { "reference by name", [](TStreamThing* T, TStreamForm* F) { T->SetTarget(F); }, "Target = Form1", nullptr },
        { "event by method name",
            [](TStreamThing* T, TStreamForm* F) {
                // Binds by method name, which gives the writer something to write; the event set
                // from a lambda in the next case has no such name and is left out.
                BindEventProperty(T, QStringLiteral("OnPing"), F, QStringLiteral("ThingPing"));
            },
            "OnPing = ThingPing", nullptr },
        { "event from a lambda has no name",
            [](TStreamThing* T, TStreamForm*) { T->SetOnPing(TNotifyEvent([](TObject*) {})); }, nullptr, "OnPing" },
        { "stored false", [](TStreamThing* T, TStreamForm*) { T->SetSecret(9); }, nullptr, "Secret" },
        { "stored predicate true", [](TStreamThing* T, TStreamForm*) { T->SetWidth(80); }, "Width = 80", nullptr },
        { "stored predicate false",
            [](TStreamThing* T, TStreamForm*) {
                T->SetWidth(80);
                // Makes IsWidthStored answer false, so the Width of 80 set just before is left out
                // even though it is not 0.
                T->SetAutoSize(true);
            },
            "AutoSize = True", "Width =" },
        { "string list", [](TStreamThing* T, TStreamForm*) { T->SetLines({ QStringLiteral("x") }); }, "'x')", nullptr },
        { "defined property", [](TStreamThing* T, TStreamForm*) { T->Legacy = QStringLiteral("a=1;b=2"); },
            "Legacy = 'a=1;b=2'", nullptr },
        { "defined property without data", [](TStreamThing*, TStreamForm*) {}, nullptr, "Legacy" },
        { "name goes into the header only", [](TStreamThing*, TStreamForm*) {}, nullptr, "Name =" },
        { "tag at its default", [](TStreamThing*, TStreamForm*) {}, nullptr, "Tag =" },
    };
    for (const auto& C : Cases) {
        // A new form for each case, so that no change carries over to the next one.
        TStreamForm* Form = NewForm(QStringLiteral("Form1"));
        TStreamThing* Thing = NewThing(Form, QStringLiteral("Thing1"));
        C.Change(Thing, Form);
        const QStringList Lines = PropertyLines(WriteComponentText(Form));
        if (C.Line) {
            // Compares the whole line, while Absent below compares the start, because the unwanted
            // line may carry any value.
            EXPECT_TRUE(Lines.contains(QString::fromUtf8(C.Line))) << C.Rule << "\n" << Lines.join('\n').toStdString();
        }
        if (C.Absent) {
            for (const QString& L : Lines)
                EXPECT_FALSE(L.startsWith(QString::fromUtf8(C.Absent))) << C.Rule << ": " << L.toStdString();
        }
    }
}

TEST_F(FormStreamsTest, InitialValuesOffTheDeclaredDefaultAreWritten)
{
    TStreamForm* Form = NewForm(QStringLiteral("Form1"));
    TStreamThing* Thing = NewThing(Form, QStringLiteral("Thing1"));
    // Never changed, yet written: the initial values differ from the declared defaults.
    QStringList Lines = PropertyLines(WriteComponentText(Form));
    // No call changed these two: the constructor leaves 0 and True, where 30 and False are
    // declared.
    EXPECT_TRUE(Lines.contains(QStringLiteral("MinimumWidth = 0")));
    EXPECT_TRUE(Lines.contains(QStringLiteral("AllowResize = True")));

    // The declared default is never written, so it reads back as the initial value.
    Thing->SetMinimumWidth(30);
    const QString Text = WriteComponentText(Form);
    EXPECT_FALSE(Text.contains(QStringLiteral("MinimumWidth")));
    TStreamForm* Copy = Read(Text);
    EXPECT_EQ(dynamic_cast<TStreamThing*>(Copy->FindComponent(QStringLiteral("Thing1")))->MinimumWidth(), 0);
}

TEST_F(FormStreamsTest, RoundTripReproducesTheForm)
{
    TStreamForm* Form = NewForm(QStringLiteral("Form1"));
    TStreamThing* A = NewThing(Form, QStringLiteral("Thing1"));
    TStreamThing* B = NewThing(Form, QStringLiteral("Thing2"));
    auto* Nested = Create<TStreamBadge>(Form);
    Nested->SetName(QStringLiteral("Badge1"));
    Nested->SetParent(A);
    auto* Hidden = Create<TStreamThing>(Form);
    Hidden->SetName(QStringLiteral("BuiltInCode"));
    Hidden->SetParent(A);
    // Keeps this thing out of the text although it sits between stored ones, as a part that its
    // parent's code would create again.
    Hidden->SetStored(false);

    // Zero is not the default here, which is 5, so it must appear in the text; leaving it out
    // would bring back 5.
    A->SetCount(0);
    A->SetLevel(-3);
    A->SetRatio(3.14159f);
    // A third has no exact decimal form. The exact comparison further down holds only if the text
    // carries enough digits to give back the same double.
    A->SetScale(1.0 / 3.0);
    // Mixes a line break, quotes, an accented letter and a character outside the 16-bit range,
    // each of which must come back unchanged.
    A->SetCaption(QStringLiteral("Line 1\r\n'Line' 2 \u00e9\U0001F600"));
    A->SetShade(TShade::shAuto);
    A->SetParts(TPart::ptBody | TPart::ptTail);
    A->Margins()->SetLeft(-1.25f);
    A->Margins()->SetTop(8);
    // Points forward: Thing2 comes after Thing1 in the text, so the reader meets the name before
    // the component exists. B's target below is the root itself.
    A->SetTarget(B);
    A->SetLines({ QStringLiteral("one"), QString(), QStringLiteral("th'ree") });
    A->Helper()->SetValue(12);
    A->Legacy = QStringLiteral("Edit1=2:24;Edit2=3:32.5");
    A->SetAutoSize(true);
    BindEventProperty(A, QStringLiteral("OnPing"), Form, QStringLiteral("ThingPing"));
    auto* Item = static_cast<TStreamItem*>(A->Items()->Add());
    Item->SetTitle(QStringLiteral("First"));
    // Reaches from a collection item to a component nested in the same thing, which can be
    // resolved only after the whole text is read.
    Item->SetLink(Nested);
    BindEventProperty(Item, QStringLiteral("OnPick"), Form, QStringLiteral("Picked"));
    static_cast<TStreamItem*>(A->Items()->Add())->SetWeight(4);
    B->SetTarget(Form);
    Nested->SetTextPadding(2.5f);

    const QString Text = WriteComponentText(Form);
    EXPECT_FALSE(Text.contains(QStringLiteral("BuiltInCode")));
    TStreamForm* Copy = Read(Text);
    // Writing the copy again must give the same text, which covers the stored properties in one
    // go. Names alone would not show whether a link points into the copy or back to the original;
    // the checks below do.
    EXPECT_EQ(WriteComponentText(Copy), Text);

    // The values themselves, not only their text: links point into the copy, handlers call it.
    auto* CA = dynamic_cast<TStreamThing*>(Copy->FindComponent(QStringLiteral("Thing1")));
    auto* CB = dynamic_cast<TStreamThing*>(Copy->FindComponent(QStringLiteral("Thing2")));
    auto* CBadge = dynamic_cast<TStreamBadge*>(Copy->FindComponent(QStringLiteral("Badge1")));
    // The casts give null for a missing component or one of another class, and the lines below use
    // all three.
    ASSERT_TRUE(CA && CB && CBadge);
    EXPECT_EQ(CA->Caption(), A->Caption());
    EXPECT_EQ(CA->Ratio(), A->Ratio());
    EXPECT_EQ(CA->Scale(), A->Scale());
    EXPECT_EQ(CA->Target(), CB);
    EXPECT_EQ(CB->Target(), Copy);
    EXPECT_EQ(CBadge->Parent(), CA);
    EXPECT_EQ(CA->Parent(), Copy);
    EXPECT_EQ(Copy->Thing1, CA); // the root's field follows the component of that name
    EXPECT_EQ(static_cast<TStreamItem*>(CA->Items()->Items(0))->Link(), CBadge);
    CA->OnPing()(CA);
    static_cast<TStreamItem*>(CA->Items()->Items(0))->OnPick()(CA);
    EXPECT_EQ(Copy->Pings, (QStringList { QStringLiteral("Thing1"), QStringLiteral("picked") }));
    // If the copy's handlers were still bound to the original form, the names would have landed
    // here.
    EXPECT_TRUE(Form->Pings.isEmpty());
}

TEST_F(FormStreamsTest, LoadingStateAndLoadedOrder)
{
    const QString Text = QStringLiteral("object Form1: TStreamForm\n"
                                        "  object Thing1: TStreamThing\n"
                                        "    Target = Thing3\n"
                                        "    Count = 2\n"
                                        "    object Thing2: TStreamThing\n"
                                        "    end\n"
                                        "  end\n"
                                        "  object Thing3: TStreamThing\n"
                                        "  end\n"
                                        "end\n");
    TStreamForm* Form = Read(Text);
    // The order in which the objects begin in the text, the root first: Thing2 is nested in Thing1
    // and so comes before Thing3.
    EXPECT_EQ(Log,
        (QStringList { QStringLiteral("Loaded:Form1"), QStringLiteral("Loaded:Thing1"), QStringLiteral("Loaded:Thing2"),
            QStringLiteral("Loaded:Thing3") }));
    auto* Thing1 = dynamic_cast<TStreamThing*>(Form->FindComponent(QStringLiteral("Thing1")));
    ASSERT_TRUE(Thing1);
    EXPECT_TRUE(Thing1->CountSawLoading);
    // References wait for the whole stream, and are in place by Loaded.
    EXPECT_FALSE(Thing1->TargetSetWhenCountRead);
    EXPECT_TRUE(Thing1->TargetSetAtLoaded);
    // The flags are set while reading and must be gone from the root and from all the components
    // it owns once the read returns.
    for (int32_t I = 0; I < Form->ComponentCount(); ++I) {
        const TComponentState State = Form->Components(I)->ComponentState();
        EXPECT_FALSE(State.testFlag(csLoading) || State.testFlag(csReading));
    }
    EXPECT_FALSE(Form->ComponentState().testFlag(csLoading));
}

TEST_F(FormStreamsTest, ReferencesReachOtherLoadedForms)
{
    TStreamForm* Main = Read(QStringLiteral("object MainForm: TStreamForm\n"
                                            "  object Thing1: TStreamThing\n"
                                            "  end\n"
                                            "end\n"));
    const QString Page = QStringLiteral("object Page: TStreamForm\n"
                                        "  object Thing1: TStreamThing\n"
                                        "    Target = MainForm.Thing1\n"
                                        "  end\n"
                                        "end\n");
    // Main exists already but has not been announced as a global root, so the name MainForm leads
    // nowhere. The line given is that of the reference, although the failure shows up at the end
    // of the read.
    EXPECT_EQ(ReadError(Page),
        QStringLiteral("Error reading Thing1.Target: Unresolved reference to MainForm.Thing1 on line 3"));

    // From here on the reader can follow a path that starts with the name of this form, and the
    // same text loads.
    AddGlobalRoot(Main);
    TStreamForm* Other = Read(Page);
    auto* Thing = dynamic_cast<TStreamThing*>(Other->FindComponent(QStringLiteral("Thing1")));
    EXPECT_EQ(Thing->Target(), Main->FindComponent(QStringLiteral("Thing1")));
    // Written back by the other form's name.
    EXPECT_TRUE(WriteComponentText(Other).contains(QStringLiteral("Target = MainForm.Thing1")));

    // A second instance of a global form takes a unique name.
    TStreamForm* Again = Read(QStringLiteral("object MainForm: TStreamForm\nend\n"));
    EXPECT_EQ(Again->Name(), QStringLiteral("MainForm_1"));
    // Taken off again so that the list is as it was before, and a later read finds no MainForm
    // from this test.
    RemoveGlobalRoot(Main);
}

TEST_F(FormStreamsTest, ErrorsNameTheLineAndLeaveNothingBehind)
{
    const struct {
        const char* Text;
        const char* Message;
    } Cases[] = {
        { "object Form1: TStreamForm\n  object A: TNoSuchClass\n  end\nend\n",
            "Class TNoSuchClass not found on line 2" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Colour = 3\n  end\nend\n",
            "Error reading A.Colour: Property Colour does not exist on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Shade = shPurple\n  end\nend\n",
            "Error reading A.Shade: Invalid property value on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Count = 'seven'\n  end\nend\n",
            "Error reading A.Count: Invalid property value on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Count = 99999999999\n  end\nend\n",
            "Error reading A.Count: Invalid property value on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Margins.Depth = 3\n  end\nend\n",
            "Error reading A.Margins.Depth: Property Depth does not exist on line 3" },
        // The setter's own exception, with the line added.
        { "object Form1: TStreamForm\n  object A: TStreamThing\n\n    Count = -1\n  end\nend\n",
            "Error reading A.Count: Count must not be negative on line 4" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    OnPing = NoSuchMethod\n  end\nend\n",
            "Error reading A.OnPing: Method NoSuchMethod not found on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    OnPing = WrongShape\n  end\nend\n",
            "Error reading A.OnPing: Method WrongShape not found on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Target = Nobody\n  end\nend\n",
            "Error reading A.Target: Unresolved reference to Nobody on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n  end\n  object A: TStreamThing\n  end\nend\n",
            "Error reading A: A component named A already exists on line 4" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n  end\n", "'end' expected on line 4" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n  end\nend\nend\n", "Unexpected 'end' on line 5" },
        { "object Form1: TStreamForm\n  Caption = 'open\nend\n", "Invalid string constant on line 2" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Count 3\n  end\nend\n", "'=' expected on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Items = <\n      item\n        Weight = 2\n"
          "      end\n      item\n        Title = 5\n      end>\n  end\nend\n",
            "Error reading A.Items[1].Title: Invalid property value on line 8" },
        // What follows a keyword is told from "=" without being read first: a bad token there is
        // still reported, at its own line, when it is read.
        { "object Form1: TStreamForm\n  object A: TStreamThing\n  end\n\x01\nend\n", "Invalid character on line 4" },
        { "object Form1: TStreamForm\n  object\n  99999999999999999999: TStreamThing\n  end\nend\n",
            "Number out of range on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n  end 'open\nend\n",
            "Invalid string constant on line 3" },
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    end = 1\n  end\nend\n",
            "Error reading A.end: Property end does not exist on line 3" },
        // "end" is an identifier where a value stands, as in the original, so the value is wrong.
        { "object Form1: TStreamForm\n  object A: TStreamThing\n    Count = \n  end\nend\n",
            "Error reading A.Count: Invalid property value on line 3" },
    };
    for (const auto& C : Cases) {
        // The root made next is a form and does not change this count, so any difference
        // afterwards is a thing the failed read left alive.
        const int32_t Before = LiveThings;
        TStreamForm* Root = NewForm(QStringLiteral("Existing"));
        // Reads into a root that exists already. It must survive the error and come out as it was:
        // no components, no children, its old name and no loading flag, though the text gives the
        // name Form1.
        EXPECT_EQ(ReadError(QString::fromUtf8(C.Text), Root), QString::fromUtf8(C.Message)) << C.Text;
        EXPECT_EQ(Root->ComponentCount(), 0) << C.Text;
        EXPECT_EQ(Root->ChildrenCount(), 0) << C.Text;
        EXPECT_EQ(LiveThings, Before) << C.Text;
        EXPECT_EQ(Root->Name(), QStringLiteral("Existing"));
        EXPECT_FALSE(Root->ComponentState().testFlag(csLoading));
        // The same text with no root to read into: the root it made goes too.
        EXPECT_EQ(ReadError(QString::fromUtf8(C.Text)), QString::fromUtf8(C.Message)) << C.Text;
        EXPECT_EQ(LiveThings, Before) << C.Text;
    }
}

TEST_F(FormStreamsTest, OutOfRangeValuesAreRefusedWithTheLine)
{
    const struct {
        // The values sit at the edges of their types. $7FFFFFFF is 2147483647 and -$80000000 is
        // -2147483648, the highest and lowest 32-bit integers, and both are accepted; one step
        // beyond the lowest, -2147483649, is refused.
        const char* Line;
        bool Ok;
    } Cases[] = {
        // An enumeration's ordinal outside its values was stored as is.
        { "Shade = 99", false },
        { "Shade = -1", false },
        { "Shade = 2", true }, // its last value
        // The lowest 64-bit magnitude overflowed a signed negation (an abort under the sanitizers).
        { "Shade = -$8000000000000000", false },
        { "Target = -$8000000000000000", false },
        { "OnPing = -$8000000000000000", false },
        // A 64-bit pattern was read into a 32-bit integer as -1.
        { "Count = $FFFFFFFFFFFFFFFF", false },
        { "Level = $FFFFFFFF", false }, // 4294967295 does not fit either
        { "Level = $7FFFFFFF", true },
        { "Level = -$80000000", true },
        { "Level = -2147483649", false },
        // A single too large for its type was read as 0, where a double raises.
        { "Ratio = 1E39", false },
        { "Ratio = -1E39", false },
        { "Ratio = 3.4E38", true },
        { "Ratio = 1E-50", true }, // too small: the nearest single, 0
        { "Scale = 1E39", true }, // a double holds it
        { "Tag = -9223372036854775808", true }, // the lowest 64-bit integer
        { "Tag = 9223372036854775808", false },
        { "Tag = -9223372036854775809", false },
    };
    for (const auto& C : Cases) {
        const QString Line = QString::fromUtf8(C.Line);
        const QString Text
            = QStringLiteral("object Form1: TStreamForm\n  object A: TStreamThing\n    %1\n  end\nend\n").arg(Line);
        const QString Expected = C.Ok ? QStringLiteral("(no error)")
                                      : QStringLiteral("Error reading A.%1: Invalid property value on line 3")
                                            .arg(Line.section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(ReadError(Text), Expected) << C.Line;
    }
}

TEST_F(FormStreamsTest, Int64ExtremesRoundTrip)
{
    // The lowest Int64 was written as a number the reader refused ("Number out of range").
    for (const qint64 Value : { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), qint64(-1) }) {
        TStreamForm* Form = NewForm(QStringLiteral("Form1"));
        // Tag takes all 64 bits, whereas Count and Level stop at 32, so it is the property to
        // carry the extremes.
        NewThing(Form, QStringLiteral("Thing1"))->SetTag(Value);
        TStreamForm* Copy = Read(WriteComponentText(Form));
        ASSERT_TRUE(Copy->Thing1);
        EXPECT_EQ(Copy->Thing1->Tag(), Value);
    }
}

TEST_F(FormStreamsTest, FailedLoadedFreesWhatTheReadMadeAndNamesTheLine)
{
    // A Loaded that raised, with no root given, leaked the new form and its components, and its
    // error named no line.
    const QString Text = QStringLiteral("object Form1: TStreamForm\n"
                                        "  object A: TStreamThing\n"
                                        "  end\n"
                                        "  object Bad: TStreamFailing\n"
                                        "  end\n"
                                        "end\n");
    const int32_t Before = LiveThings;
    EXPECT_EQ(ReadError(Text), QStringLiteral("Error reading Bad: Not ready on line 4"));
    EXPECT_EQ(LiveThings, Before);
    // Every component completed its loading before the failure was reported.
    EXPECT_EQ(Log,
        (QStringList { QStringLiteral("Loaded:Form1"), QStringLiteral("Loaded:A"), QStringLiteral("Loaded:Bad") }));

    // With a root given, what the read added goes and the root stays, under its own name and no
    // longer marked as loading.
    TStreamForm* Root = NewForm(QStringLiteral("Existing"));
    EXPECT_EQ(ReadError(Text, Root), QStringLiteral("Error reading Bad: Not ready on line 4"));
    EXPECT_EQ(Root->ComponentCount(), 0);
    EXPECT_EQ(Root->Name(), QStringLiteral("Existing"));
    EXPECT_FALSE(Root->ComponentState().testFlag(csLoading));
    EXPECT_EQ(LiveThings, Before);
}

TEST_F(FormStreamsTest, WriterAndReaderAgreeOnTheNestingLimit)
{
    // Builds a chain in which each thing is the parent of the next, T1 to the last, while the form
    // owns them all. Gives back the form and the deepest thing. Levels must be at least 1: with 0
    // the last parent would be the form, and the cast to TStreamThing would be wrong.
    const auto NewChain = [this](int32_t Levels) {
        TStreamForm* Form = NewForm(QStringLiteral("Deep"));
        TFmxObject* Parent = Form;
        for (int32_t I = 1; I <= Levels; ++I) {
            TStreamThing* Thing = NewThing(Form, QStringLiteral("T%1").arg(I));
            Thing->SetParent(Parent);
            Parent = Thing;
        }
        return std::pair { Form, static_cast<TStreamThing*>(Parent) };
    };
    // A tree the reader took was written one level deeper (its empty "Items = <>" counted as a
    // level) and refused when read back.
    // Plain copies, not a structured binding: clang 14 cannot capture one in a lambda.
    const auto Chain = NewChain(200);
    TStreamForm* const Form = Chain.first;
    TStreamThing* const Deepest = Chain.second;
    const QString Text = WriteComponentText(Form);
    ASSERT_TRUE(Text.contains(QStringLiteral("Items = <>")));
    // The form owns all 200 things however deep they sit, so one count at the root shows that none
    // was lost.
    EXPECT_EQ(Read(Text)->ComponentCount(), 200);

    // What nests a level below the deepest component is refused by both.
    const QString Opened = QStringLiteral("object T200: TStreamThing\n");
    // The position just after the header of the deepest thing, so that what is inserted there
    // becomes part of T200.
    const qsizetype At = Text.indexOf(Opened) + Opened.size();
    const struct {
        const char* Inserted;
        // Each case does the same thing twice: Inserted puts it into the text for the reader, Make
        // into the tree for the writer. Undo takes it out again, so the next case starts from the
        // chain at its limit.
        std::function<void()> Make;
        std::function<void()> Undo;
    } Cases[] = {
        { "Items = <\nitem\nend>\n", [&] { Deepest->Items()->Add(); }, [&] { Deepest->Items()->Clear(); } },
        { "Lines = (\n'x')\n", [&] { Deepest->SetLines({ QStringLiteral("x") }); }, [&] { Deepest->SetLines({}); } },
        { "object T201: TStreamThing\nend\n", [&] { NewThing(Form, QStringLiteral("T201"))->SetParent(Deepest); },
            [&] { Form->FindComponent(QStringLiteral("T201"))->Free(); } },
    };
    for (const auto& C : Cases) {
        // Inserts into a copy, which leaves Text as it is for the other cases. The start of the
        // message is enough here, as the line number differs from case to case.
        EXPECT_TRUE(ReadError(QString(Text).insert(At, QString::fromUtf8(C.Inserted)))
                        .startsWith(QStringLiteral("Nesting too deep")))
            << C.Inserted;
        C.Make();
        EXPECT_THROW(WriteComponentText(Form), EFilerError) << C.Inserted;
        // The writer raises in the middle of its work, and the flags must be cleared on that way
        // out too, both on the thing that failed and on the root.
        EXPECT_FALSE(Deepest->ComponentState().testFlag(csWriting));
        EXPECT_FALSE(Form->ComponentState().testFlag(csWriting));
        C.Undo();
        // Shows that Undo restored the tree and that the failed write changed nothing in it.
        EXPECT_EQ(WriteComponentText(Form), Text);
    }
    // A tree built deeper in code lost its deepest components when written, silently.
    EXPECT_THROW(WriteComponentText(NewChain(250).first), EFilerError);
}

TEST_F(FormStreamsTest, SetterExceptionKeepsItsOwnClassNested)
{
    try {
        ReadComponentText(
            QStringLiteral("object F: TStreamForm\n  object A: TStreamThing\n    Count = -4\n  end\nend\n"));
        // Leaves the test at once; a read that raised nothing has no exception to look into.
        FAIL() << "no exception";
    } catch (const EReadError& E) {
        try {
            // Does nothing if no exception is nested, in which case the FAIL after it is reached.
            // Otherwise it throws the setter's own exception, caught below by its own class and
            // with its message free of path and line.
            std::rethrow_if_nested(E);
            FAIL() << "nothing nested";
        } catch (const EArgumentOutOfRangeException& Inner) {
            EXPECT_EQ(Inner.Message(), QStringLiteral("Count must not be negative"));
        }
    }
}

TEST_F(FormStreamsTest, LegacyValueGoesThroughTheErrorHook)
{
    // The first Padding line is the old form, a number, and goes through the badge's hook into
    // TextPadding. The second is the present form and sets the object's Left by the normal way, so
    // both may stand in one text.
    TStreamForm* Form = Read(QStringLiteral("object F: TStreamForm\n"
                                            "  object B: TStreamBadge\n"
                                            "    Padding = 3\n"
                                            "    Padding.Left = 2\n"
                                            "  end\n"
                                            "end\n"));
    auto* Badge = dynamic_cast<TStreamBadge*>(Form->FindComponent(QStringLiteral("B")));
    ASSERT_TRUE(Badge);
    EXPECT_EQ(Badge->TextPadding(), 3.0f);
    EXPECT_EQ(Badge->Padding()->Left(), 2.0f);
    // Holds because the reader had no hook before the badge was read.
    EXPECT_TRUE(Badge->HookRestored);
    // A value of another kind is not the legacy form: the error stands.
    EXPECT_EQ(
        ReadError(QStringLiteral("object F: TStreamForm\n  object B: TStreamBadge\n    Padding = 'x'\n  end\nend\n")),
        QStringLiteral("Error reading B.Padding: Invalid property value on line 3"));
    // Other components have no such hook.
    EXPECT_EQ(
        ReadError(QStringLiteral("object F: TStreamForm\n  object T: TStreamThing\n    Margins = 3\n  end\nend\n")),
        QStringLiteral("Error reading T.Margins: Invalid property value on line 3"));
}

TEST_F(FormStreamsTest, ReaderAcceptsTheOriginalsSpellings)
{
    // Gathers spellings that the writer does not produce here: a byte order mark, "inline" and an
    // index in a header, names in other case, nil, and no line break after the last end. In the
    // caption #39 is a quote, #$41 is the letter A and the plus sign joins the next line, giving
    // one 'twoA three. $10 is 16, and -2.5e1 is -25.
    TStreamForm* Form = Read(QStringLiteral("\xFEFFobject F: TStreamForm\r\n"
                                            "  inline A: TStreamThing [0]\r\n"
                                            "    caption = 'one '#39'two'#$41 +\r\n"
                                            "      ' three'\r\n"
                                            "    COUNT = $10\r\n"
                                            "    shade = SHDARK\r\n"
                                            "    Ratio = -2.5e1\r\n"
                                            "    Target = nil\r\n"
                                            "    Lines = ('a'\r\n"
                                            "      'b')\r\n"
                                            "  end\r\n"
                                            "end"));
    auto* A = dynamic_cast<TStreamThing*>(Form->FindComponent(QStringLiteral("A")));
    ASSERT_TRUE(A);
    EXPECT_EQ(A->Caption(), QStringLiteral("one 'twoA three"));
    EXPECT_EQ(A->Count(), 16);
    EXPECT_EQ(A->Shade(), TShade::shDark);
    EXPECT_EQ(A->Ratio(), -25.0f);
    EXPECT_EQ(A->Lines(), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
}

TEST_F(FormStreamsTest, EveryTruncationRaisesCleanly)
{
    TStreamForm* Form = NewForm(QStringLiteral("Form1"));
    TStreamThing* A = NewThing(Form, QStringLiteral("Thing1"));
    // The quote and the line break make the written caption a mix of quoted pieces and character
    // numbers, so some of the cuts fall inside a string constant. The list, the item and the
    // reference below offer further places to be cut.
    A->SetCaption(QStringLiteral("x'y\n"));
    A->SetLines({ QStringLiteral("l") });
    static_cast<TStreamItem*>(A->Items()->Add())->SetTitle(QStringLiteral("t"));
    NewThing(Form, QStringLiteral("Thing2"))->SetTarget(A);
    const QString Text = WriteComponentText(Form);
    // Taken after the form has been built, as its two things are alive throughout and belong to
    // the count.
    const int32_t Before = LiveThings;
    // Every proper prefix is an incomplete stream: one exception each, and nothing left over.
    for (qsizetype N = 0; N + 1 < Text.trimmed().size(); ++N)
        EXPECT_NE(ReadError(Text.left(N)), QStringLiteral("(no error)")) << N;
    EXPECT_EQ(LiveThings, Before);
}

TEST_F(FormStreamsTest, FormsLoadFromRegisteredResources)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("Form.fmx"));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("object DemoForm: TStreamForm\n  object Thing1: TStreamThing\n    Caption = 'from file'\n  end\nend\n");
    // Closed before the read, so that the text has left the buffer and is in the file.
    File.close();

    // Registered under the class name, by which InitInheritedComponent finds the file for the form
    // it is given.
    RegisterFormResource(QStringLiteral("TStreamForm"), Path);
    TStreamForm* Form = Keep(Create<TStreamForm>(nullptr));
    // Reads into the form that exists already, which takes its name from the file and gets its
    // Thing1 field filled.
    EXPECT_TRUE(InitInheritedComponent(Form));
    EXPECT_EQ(Form->Name(), QStringLiteral("DemoForm"));
    ASSERT_TRUE(Form->Thing1);
    EXPECT_EQ(Form->Thing1->Caption(), QStringLiteral("from file"));
    // Takes the place of the path registered before. A registered file that cannot be opened
    // raises an error, while a class with no resource, as the plain component below, just gives
    // false.
    RegisterFormResource(QStringLiteral("TStreamForm"), Dir.filePath(QStringLiteral("missing.fmx")));
    TStreamForm* Other = Keep(Create<TStreamForm>(nullptr));
    EXPECT_THROW(InitInheritedComponent(Other), EFilerError);
    // Kept by a unique_ptr instead of Roots, so it is freed when the test ends.
    std::unique_ptr<TComponent> Plain(Create<TComponent>(nullptr));
    EXPECT_FALSE(InitInheritedComponent(Plain.get()));
}

TEST(FormStreamsFramework, StockEnumerationsAndSetsAreWrittenByName)
{
    // Regression: enumerations declared in an inline namespace were not linked to the properties
    // that name them through the outer namespace, so streams saw plain integers.
    TComponent Root(nullptr);
    Root.SetName(QStringLiteral("Root"));
    // Has Root as owner and no parent, as a plain component cannot be one for it; owning it is
    // enough for the writer to include it.
    auto* Shape = new TRectangle(&Root);
    Shape->SetName(QStringLiteral("Shape1"));
    Shape->SetAlign(TAlignLayout::Client);
    Shape->SetCorners(TCorners(TCorner::TopLeft));
    const QString Text = WriteComponentText(&Root);
    EXPECT_TRUE(Text.contains(QStringLiteral("Align = Client"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("Corners = [TopLeft]"))) << Text.toStdString();
}

#include "FormStreamsTest.moc"
