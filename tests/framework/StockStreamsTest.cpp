// The framework's own classes in form streams: what a stock component writes by default, that
// non-default values survive a write and a read, and that forms bind handlers, reference each
// other and load their stored text.

#include "framework/Actions.h"
#include "framework/Animations.h"
#include "framework/Effects.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/TextSettings.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

using namespace fw;

namespace StockStreams {

// Checks form streams by writing components out as text with WriteComponentText, reading text back
// with ReadComponentText, and comparing properties, object links and the rewritten text.
// TStockForm supplies the handlers that stream text binds by name and records their calls, while
// TLoggingLayout appends to the shared LoadLog when it is loaded. The fixture registers both
// classes before a test reads text that names them, empties LoadLog, and frees the root components
// still alive at the end. The last test takes a different route: the form's own constructor pulls
// in text from a file registered for its class.
QStringList LoadLog;

/// A form with handlers of every shape the stock events need.
class TStockForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;

    // Q_INVOKABLE puts the method into the meta-object, where it can be found by the name written
    // in a stream. The moc records parameter types as they are spelled, so the stored signature
    // says fw::TObject* whatever using directives apply.
    Q_INVOKABLE void ButtonClick(fw::TObject* Sender) { Calls << QStringLiteral("Click ") + SenderName(Sender); }
    Q_INVOKABLE void ButtonMouseDown(
        fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
    {
        (void)Button;
        (void)Shift;
        // The coordinates go through the default number format, so 3 and 4 give "Down Button 3,4"
        // with no decimals. The name is inserted first, and a name containing %2 or %3 would be
        // altered by the later arg calls.
        Calls << QStringLiteral("Down %1 %2,%3").arg(SenderName(Sender)).arg(X).arg(Y);
    }
    Q_INVOKABLE void ButtonKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
    {
        (void)Sender;
        (void)KeyChar;
        (void)Shift;
        // Key is a reference, so the zero lands in the caller's variable.
        // EventsBindByNameAndRoundTrip passes vkReturn and expects 0 back, which fails if the
        // bound handler works on a copy.
        Key = 0;
        Calls << QStringLiteral("Key");
    }
    Q_INVOKABLE void FormCloseQuery(fw::TObject* Sender, bool& CanClose)
    {
        (void)Sender;
        // Writes through the reference. The test starts with true, so reading false afterwards
        // shows that the argument passed through the bound event unchanged in kind.
        CanClose = false;
        Calls << QStringLiteral("CloseQuery");
    }
    Q_INVOKABLE void TimerTick(fw::TObject* Sender) { Calls << QStringLiteral("Tick ") + SenderName(Sender); }
    // The canvas is not touched, which is why the test may call this handler with a null one.
    Q_INVOKABLE void BoxPaint(fw::TObject* Sender, fw::TCanvas* Canvas)
    {
        (void)Canvas;
        Calls << QStringLiteral("Paint ") + SenderName(Sender);
    }
    Q_INVOKABLE void FormCreate(fw::TObject* Sender)
    {
        (void)Sender;
        // The count is taken at the moment of the call. With one streamed button "Create 1" means
        // the children were already there; a call before the read would log "Create 0".
        Calls << QStringLiteral("Create %1").arg(ComponentCount());
    }

    // Entries are added in call order and not cleared between steps, so a test compares the whole
    // list or looks at the last entry.
    QStringList Calls;

private:
    static QString SenderName(fw::TObject* Sender)
    {
        // A null Sender, or one that is not a TComponent, gives an empty name instead of a crash,
        // because dynamic_cast yields null in both cases.
        auto* C = dynamic_cast<TComponent*>(Sender);
        return C ? C->Name() : QString();
    }
};

/// A form whose class loads its stored text in its constructor, as the demo's forms do.
class TResourceForm : public TStockForm {
    Q_OBJECT
public:
    explicit TResourceForm(TComponent* AOwner)
        : TStockForm(AOwner)
    {
        // Runs in the constructor body, when the TStockForm part and its Calls list already exist,
        // so a handler bound by the text has somewhere to log. Virtual calls made from here
        // resolve to TResourceForm's versions, even if a further subclass is being built.
        InitInheritedComponent(this);
    }
};

/// A layout that logs its Loaded call and whether its own loading state was still set then.
class TLoggingLayout : public TLayout {
    Q_OBJECT
public:
    using TLayout::TLayout;
    void Loaded() override
    {
        // The state has to be read before the inherited Loaded, which is where the flag gets
        // cleared. Logged after that call, the line would lack " loading" and the order test would
        // fail.
        LoadLog << Name() + (ComponentState().testFlag(csLoading) ? QStringLiteral(" loading") : QString());
        TLayout::Loaded();
    }
};

} // namespace StockStreams

using namespace StockStreams;

namespace {

// Flattens a stream text into its property lines, in text order and without indentation, dropping
// the lines that open and close objects. Lines of nested objects are mixed in with those of the
// root, so the same property may turn up twice, as Fill.Color does in
// ReadValuesReachTheComponents.
QStringList StockStreamsPropertyLines(const QString& Text)
{
    QStringList Lines;
    for (const QString& L : Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString T = L.trimmed();
        // The prefix includes the blank after "object", so a property whose name merely begins
        // with those letters is kept.
        if (!T.startsWith(QLatin1String("object ")) && T != QLatin1String("end"))
            Lines << T;
    }
    return Lines;
}

// The property lines of the component called Name, which has no children.
QStringList OwnLines(const QString& Text, const QString& Name)
{
    QStringList Lines;
    bool Inside = false;
    for (const QString& L : Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString T = L.trimmed();
        // Stops at the first "end" after the wanted object line. A child object would end the scan
        // early and add its own lines, hence the restriction to components without children.
        if (Inside && T == QLatin1String("end"))
            break;
        if (Inside)
            Lines << T;
        // Set after the line was considered for Lines, so the object line itself is not collected.
        // The colon in the pattern keeps "Rect" from matching an object called "Rect2".
        Inside = Inside || T.startsWith(QStringLiteral("object %1:").arg(Name));
    }
    return Lines;
}

// Owns the root components a test creates, and holds the helpers that make forms and children.
// Tests may free a root themselves at any point, since the list notices it.
class StockStreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reading "object EventForm: TStockForm" has to create the class from its name, so
        // registration must come before the read. It is repeated for each test of the fixture, so
        // registering a class twice must stay harmless.
        RegisterClass<TStockForm>();
        RegisterClass<TLoggingLayout>();
        // LoadLog is a global and would otherwise carry lines over from an earlier test in the
        // same process.
        LoadLog.clear();
    }
    void TearDown() override
    {
        // A QPointer turns null when its object is destroyed, so roots the test has already freed
        // are skipped. This also runs when an ASSERT left the test early.
        for (const QPointer<TComponent>& Root : Roots)
            if (Root)
                Root->Free();
    }
    // Hands back the pointer it was given, so it can wrap an expression. A null Root, as from a
    // failed dynamic_cast, is accepted: TearDown skips it and the caller's ASSERT_TRUE reports it.
    template <class T> T* Keep(T* Root)
    {
        Roots.append(Root);
        return Root;
    }
    TForm* NewForm(const QString& Name)
    {
        auto* F = Keep(Create<TForm>(nullptr));
        F->SetName(Name);
        return F;
    }
    // Creates a component owned by Form and names it, which is what makes it part of the form's
    // stream. The caller must not free it separately from habit: the form does that as its owner.
    template <class T> T* Add(TForm* Form, const QString& Name)
    {
        T* C = Create<T>(Form);
        C->SetName(Name);
        // Ownership and parentage are separate. A class outside TFmxObject has no parent to set
        // and stays merely owned.
        if (auto* F = dynamic_cast<TFmxObject*>(static_cast<TComponent*>(C)))
            F->SetParent(Form);
        return C;
    }

    QList<QPointer<TComponent>> Roots;
};

} // namespace

TEST_F(StockStreamsTest, DefaultStockComponentsWriteOnlyTheirObjectLine)
{
    // The lambdas capture nothing and take the owner as argument, so a fresh instance is made
    // inside the loop. Rows without a third entry fall back to the empty list and so expect no
    // property lines at all.
    const struct {
        const char* Class;
        std::function<TComponent*(TComponent*)> Make;
        QStringList Lines = {}; // what a default instance writes all the same
    } Cases[] = {
        { "TRectangle", [](TComponent* O) { return Create<TRectangle>(O); } },
        { "TEllipse", [](TComponent* O) { return Create<TEllipse>(O); } },
        { "TLine", [](TComponent* O) { return Create<TLine>(O); } },
        { "TPath", [](TComponent* O) { return Create<TPath>(O); } },
        { "TLayout", [](TComponent* O) { return Create<TLayout>(O); } },
        { "TPaintBox", [](TComponent* O) { return Create<TPaintBox>(O); } },
        { "TText", [](TComponent* O) { return Create<TText>(O); } },
        { "TImage", [](TComponent* O) { return Create<TImage>(O); } },
        { "TLabel", [](TComponent* O) { return Create<TLabel>(O); } },
        { "TGlyph", [](TComponent* O) { return Create<TGlyph>(O); } },
        { "TFrame", [](TComponent* O) { return Create<TFrame>(O); } },
        { "TTimer", [](TComponent* O) { return Create<TTimer>(O); } },
        { "TFloatAnimation", [](TComponent* O) { return Create<TFloatAnimation>(O); } },
        // Effect colours have no declared default: they are always written.
        { "TShadowEffect", [](TComponent* O) { return Create<TShadowEffect>(O); }, { "ShadowColor = 4278190080" } },
        { "TGlowEffect", [](TComponent* O) { return Create<TGlowEffect>(O); }, { "GlowColor = 4294956800" } },
        { "TAction", [](TComponent* O) { return Create<TAction>(O); } },
        { "TActionList", [](TComponent* O) { return Create<TActionList>(O); } },
        // Collections are always written, empty ones too.
        { "TImageList", [](TComponent* O) { return Create<TImageList>(O); }, { "Source = <>", "Destination = <>" } },
    };
    for (const auto& C : Cases) {
        // A new owner for each case, destroyed at the end of the round together with the component
        // made in it. The name C1 can therefore be used again.
        std::unique_ptr<TComponent> Root(Create<TComponent>(nullptr));
        TComponent* Comp = C.Make(Root.get());
        Comp->SetName(QStringLiteral("C1"));
        const QString Text = WriteComponentText(Comp);
        // The name appears in the object line and not as a property, so naming the component does
        // not disturb the comparison that follows. For the first row the text begins "object C1:
        // TRectangle".
        EXPECT_TRUE(Text.startsWith(QStringLiteral("object C1: %1\n").arg(QLatin1String(C.Class)))) << C.Class;
        // Colours are written as unsigned decimals: 0xFF000000 becomes 4278190080 for the shadow
        // and 0xFFFFD700 becomes 4294956800 for the glow.
        EXPECT_EQ(StockStreamsPropertyLines(Text), C.Lines) << C.Class << "\n" << Text.toStdString();
        // Every stock class can be created back by name.
        EXPECT_EQ(GetClass(QLatin1String(C.Class)), Comp->metaObject()) << C.Class;
    }

    // A form always writes its client size, and nothing else at its defaults.
    TForm* Form = NewForm(QStringLiteral("Form1"));
    EXPECT_EQ(StockStreamsPropertyLines(WriteComponentText(Form)),
        QStringList({ QStringLiteral("ClientWidth = 640"), QStringLiteral("ClientHeight = 480") }));
}

// Sets up one component per case on a fresh form, compares the lines written for it, then reads
// the form back and requires the second writing to equal the first. The setters start from
// defaults, so a value that matches its default leaves no line.
TEST_F(StockStreamsTest, NonDefaultValuesRoundTrip)
{
    const struct {
        const char* Name;
        std::function<void(TForm*)> Setup;
        QStringList Lines; // written for the component, in declaration order
    } Cases[] = {
        { "Rect",
            [this](TForm* F) {
                auto* R = Add<TRectangle>(F, QStringLiteral("Rect"));
                // The height of 50 is missing from the expected lines because it equals the
                // rectangle's default, while the width of 120 is written. Choosing another height
                // here would need a Height line below.
                R->SetBounds(10, 20.5f, 120, 50);
                R->SetAnchors(TAnchors(akLeft) | akRight);
                R->Margins()->SetLeft(3);
                R->SetVisible(false);
                // The default depends on the class: False has to be written for a rectangle, while
                // the layout in the next case has to write True.
                R->SetHitTest(false);
                R->SetOpacity(0.5f);
                R->SetCursor(crCross);
                R->SetRotationAngle(45);
                // Zero is written here because it differs from the default centre. What counts is
                // the comparison with the default, not whether the value is zero.
                R->RotationCenter()->SetX(0);
                R->Scale()->SetY(2);
                R->SetCanFocus(true);
                R->SetTabStop(false);
                // 0xFFFF0000 appears as 4294901760 in the stream.
                R->Fill()->SetColor(0xFFFF0000);
                R->Stroke()->SetKind(TBrushKind::None);
                R->Stroke()->SetThickness(2);
                R->SetXRadius(4);
                R->SetCorners(TCorners(TCorner::TopLeft));
                R->SetSides(TSides(TSide::Top));
            },
            { "Anchors = [akLeft, akRight]", "Position.X = 10", "Position.Y = 20.5", "Width = 120", "Margins.Left = 3",
                "Visible = False", "HitTest = False", "Opacity = 0.5", QStringLiteral("Cursor = %1").arg(crCross),
                "RotationAngle = 45", "RotationCenter.X = 0", "Scale.Y = 2", "CanFocus = True", "TabStop = False",
                "Fill.Color = 4294901760", "Stroke.Kind = None", "Stroke.Thickness = 2", "XRadius = 4",
                "Corners = [TopLeft]", "Sides = [Top]" } },
        { "Box",
            [this](TForm* F) {
                auto* L = Add<TLayout>(F, QStringLiteral("Box"));
                // Aligning to the top stretches the layout across the form, which is where the
                // expected "Width = 640" comes from, as no width is set here. The position stays
                // at the origin and is not written.
                L->SetAlign(TAlignLayout::Top);
                L->SetHeight(30);
                L->SetHitTest(true);
                L->Padding()->SetTop(5);
                L->SetClipChildren(true);
            },
            { "Align = Top", "Width = 640", "Height = 30", "Padding.Top = 5", "HitTest = True",
                "ClipChildren = True" } },
        { "Caption",
            [this](TForm* F) {
                auto* L = Add<TLabel>(F, QStringLiteral("Caption"));
                // A quote inside a string is doubled in the stream, so It's is written as 'It''s'.
                L->SetText(QStringLiteral("It's"));
                // An empty set differs from the default and is written as []. Were it left out,
                // reading would bring back the default set.
                L->SetStyledSettings({});
                L->TextSettings()->Font()->SetSize(20);
                L->TextSettings()->Font()->SetStyle(TFontStyles(TFontStyle::fsBold));
                L->TextSettings()->SetFontColor(0xFF0000FF);
            },
            { "Text = 'It''s'", "TextSettings.Font.Size = 20", "TextSettings.Font.Style = [fsBold]",
                "TextSettings.FontColor = 4278190335", "StyledSettings = []" } },
        { "Txt",
            [this](TForm* F) {
                auto* T = Add<TText>(F, QStringLiteral("Txt"));
                // A line feed cannot stand inside the quotes, so the text is split around its
                // character code: 'two'#10'lines'.
                T->SetText(QStringLiteral("two\nlines"));
                T->Font()->SetFamily(QStringLiteral("DejaVu Sans"));
                T->SetHorzTextAlign(TTextAlign::Leading);
                T->SetWordWrap(false);
            },
            { "Text = 'two'#10'lines'", "Font.Family = 'DejaVu Sans'", "HorzTextAlign = Leading",
                "WordWrap = False" } },
        { "Timer1",
            [this](TForm* F) {
                auto* T = Add<TTimer>(F, QStringLiteral("Timer1"));
                T->SetEnabled(false);
                T->SetInterval(250);
            },
            { "Enabled = False", "Interval = 250" } },
        { "Fade",
            [this](TForm* F) {
                auto* A = Add<TFloatAnimation>(F, QStringLiteral("Fade"));
                // Set first but expected after Duration and Loop, since the output follows the
                // order of declaration and not the order of the setter calls.
                A->SetPropertyName(QStringLiteral("Opacity"));
                A->SetDuration(1);
                A->SetLoop(true);
                A->SetStopValue(0.25f);
            },
            { "Duration = 1", "Loop = True", "PropertyName = 'Opacity'", "StopValue = 0.25" } },
        { "Shadow",
            [this](TForm* F) {
                auto* E = Add<TShadowEffect>(F, QStringLiteral("Shadow"));
                // ShadowColor is not set in this case but is still expected, because it has no
                // declared default to be compared with.
                E->SetDistance(5);
                E->SetEnabled(false);
            },
            { "Enabled = False", "Distance = 5", "ShadowColor = 4278190080" } },
    };

    for (const auto& C : Cases) {
        // The same form name serves all cases, which works because the previous form and its copy
        // have been freed by the time the next round begins.
        TForm* Form = NewForm(QStringLiteral("RoundForm"));
        C.Setup(Form);
        const QString Text = WriteComponentText(Form);
        EXPECT_EQ(OwnLines(Text, QLatin1String(C.Name)), C.Lines) << C.Name << "\n" << Text.toStdString();
        // Freed before the text is read, so the copy is not created while another live form bears
        // the name RoundForm.
        Form->Free();

        TComponent* Back = Keep(ReadComponentText(Text));
        // Compares the complete text, so the form's own properties and the object lines are
        // covered as well as the lines listed in the case.
        EXPECT_EQ(WriteComponentText(Back), Text) << C.Name;
        Back->Free();
    }
}

// Reads a hand-written text and looks at the resulting objects through their getters, which a pure
// round trip cannot do: a property ignored on reading and on writing alike would go unnoticed
// there.
TEST_F(StockStreamsTest, ReadValuesReachTheComponents)
{
    // The original's spelling of the size (Size.Width) is read, and written back once, as Width.
    const QString Text = QStringLiteral("object ReadForm: TForm\n"
                                        "  Caption = 'Read'\n"
                                        "  ClientWidth = 300\n"
                                        "  ClientHeight = 200\n"
                                        "  Fill.Kind = Solid\n"
                                        "  Fill.Color = 4278255360\n"
                                        "  object Rect: TRectangle\n"
                                        "    Position.X = 12\n"
                                        "    Size.Width = 80\n"
                                        "    Size.Height = 40\n"
                                        "    Size.PlatformDefault = False\n"
                                        "    Fill.Color = 4294901760\n"
                                        "    Stroke.Thickness = 3\n"
                                        "    TabOrder = 0\n"
                                        "  end\n"
                                        "end\n");
    auto* Form = Keep(dynamic_cast<TForm*>(ReadComponentText(Text)));
    ASSERT_TRUE(Form);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Read"));
    EXPECT_EQ(Form->ClientWidth(), 300);
    EXPECT_EQ(Form->Fill()->Kind(), TBrushKind::Solid);
    // 4278255360 in the text is 0xFF00FF00, opaque green.
    EXPECT_EQ(Form->Fill()->Color(), 0xFF00FF00u);
    auto* Rect = dynamic_cast<TRectangle*>(Form->FindComponent(QStringLiteral("Rect")));
    ASSERT_TRUE(Rect);
    EXPECT_EQ(Rect->Parent(), Form);
    // The right edge is 12 + 80 = 92 and the bottom edge is 0 + 40. Position.Y is absent from the
    // text and stays 0.
    EXPECT_EQ(Rect->BoundsRect(), TRectF(12, 0, 92, 40));
    EXPECT_EQ(Rect->Fill()->Color(), 0xFFFF0000u);
    EXPECT_EQ(Rect->Stroke()->Thickness(), 3);

    const QStringList Lines = StockStreamsPropertyLines(WriteComponentText(Form));
    // Size.PlatformDefault is accepted on reading but not written again, and TabOrder moves to its
    // declared place ahead of the rectangle's fill. The first Fill.Color belongs to the form, the
    // second to the rectangle.
    EXPECT_EQ(Lines,
        QStringList({ "Caption = 'Read'", "ClientWidth = 300", "ClientHeight = 200", "Fill.Kind = Solid",
            "Fill.Color = 4278255360", "Position.X = 12", "Width = 80", "Height = 40", "TabOrder = 0",
            "Fill.Color = 4294901760", "Stroke.Thickness = 3" }));
}

// Binds handlers through a stream, checks that their names are written again, and then fires the
// events by hand. Calls on the form shows which method ran and with which sender.
TEST_F(StockStreamsTest, EventsBindByNameAndRoundTrip)
{
    const QString Text = QStringLiteral("object EventForm: TStockForm\n"
                                        "  ClientWidth = 640\n"
                                        "  ClientHeight = 480\n"
                                        "  OnCloseQuery = FormCloseQuery\n"
                                        "  OnKeyDown = ButtonKeyDown\n"
                                        "  object Button: TRectangle\n"
                                        "    OnClick = ButtonClick\n"
                                        "    OnMouseDown = ButtonMouseDown\n"
                                        "    OnKeyDown = ButtonKeyDown\n"
                                        "  end\n"
                                        "  object Box: TPaintBox\n"
                                        "    OnPaint = BoxPaint\n"
                                        "  end\n"
                                        "  object Ticker: TTimer\n"
                                        "    Enabled = False\n"
                                        "    OnTimer = TimerTick\n"
                                        "  end\n"
                                        "end\n");
    auto* Form = Keep(dynamic_cast<TStockForm*>(ReadComponentText(Text)));
    ASSERT_TRUE(Form);
    // The text above lists its properties in declaration order and omits defaults, so it can be
    // compared whole. Added lines have to keep to that.
    EXPECT_EQ(WriteComponentText(Form), Text);

    auto* Button = dynamic_cast<TRectangle*>(Form->FindComponent(QStringLiteral("Button")));
    auto* Box = dynamic_cast<TPaintBox*>(Form->FindComponent(QStringLiteral("Box")));
    auto* Ticker = dynamic_cast<TTimer*>(Form->FindComponent(QStringLiteral("Ticker")));
    ASSERT_TRUE(Button && Box && Ticker);
    // OnClick() returns the bound handler and the second pair of parentheses calls it directly, so
    // no mouse input or window is involved.
    Button->OnClick()(Button);
    Button->OnMouseDown()(Button, mbLeft, {}, 3, 4);
    uint16_t Key = vkReturn;
    QChar KeyChar;
    Button->OnKeyDown()(Button, Key, KeyChar, {});
    EXPECT_EQ(Key, 0);
    bool CanClose = true;
    Form->OnCloseQuery()(Form, CanClose);
    EXPECT_FALSE(CanClose);
    Box->OnPaint()(Box, nullptr);
    Ticker->OnTimer()(Ticker);
    // One entry per call, in the order fired. The names at the end come from the sender that was
    // passed in, not from the property that was bound.
    EXPECT_EQ(Form->Calls,
        QStringList({ "Click Button", "Down Button 3,4", "Key", "CloseQuery", "Paint Box", "Tick Ticker" }));

    // A handler whose method has the wrong shape is an error naming the line.
    const QString Wrong
        = QStringLiteral("object F2: TStockForm\n  object B: TRectangle\n    OnMouseDown = ButtonClick\n  end\nend\n");
    // OnMouseDown passes five arguments while ButtonClick takes the sender alone, so the read must
    // throw. The offending property stands on the third line of the text, which the message has to
    // mention.
    try {
        Keep(ReadComponentText(Wrong));
        // Reached only if the read returned normally. Without it a missing exception would let the
        // test pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("line 3"))) << E.Message().toStdString();
    }
}

TEST_F(StockStreamsTest, ReferencesIntoAnotherFormResolve)
{
    // This form must exist under this name before the text is read, since the reference
    // "ImagesForm.Icons" is looked up first by form and then by component.
    TForm* Images = NewForm(QStringLiteral("ImagesForm"));
    auto* List = Create<TImageList>(Images);
    List->SetName(QStringLiteral("Icons"));

    const QString Text = QStringLiteral("object UsesForm: TForm\n"
                                        "  ClientWidth = 640\n"
                                        "  ClientHeight = 480\n"
                                        "  object Glyph1: TGlyph\n"
                                        "    Images = ImagesForm.Icons\n"
                                        "    ImageIndex = 2\n"
                                        "  end\n"
                                        "end\n");
    TComponent* Uses = Keep(ReadComponentText(Text));
    auto* Glyph = dynamic_cast<TGlyph*>(Uses->FindComponent(QStringLiteral("Glyph1")));
    ASSERT_TRUE(Glyph);
    EXPECT_EQ(Glyph->Images(), List);
    // The list belongs to another form, so the reference is written with that form's name in
    // front, just as it was read.
    EXPECT_EQ(WriteComponentText(Uses), Text);

    // A freed form is no longer found by name, and the reference it held is cleared.
    Images->Free();
    EXPECT_EQ(FindGlobalComponent(QStringLiteral("ImagesForm")), nullptr);
    // The list was owned by ImagesForm and died with it. The glyph lives on in its own form and
    // must not be left with a dangling pointer.
    EXPECT_EQ(Glyph->Images(), nullptr);
    // The same text was read without trouble above. The difference is that ImagesForm no longer
    // exists, and an unresolved reference is an error, not a null property.
    EXPECT_THROW(ReadComponentText(Text), EReadError);
}

TEST_F(StockStreamsTest, NestedControlsLoadInCreationOrder)
{
    const QString Text = QStringLiteral("object Nested: TStockForm\n"
                                        "  ClientWidth = 300\n"
                                        "  ClientHeight = 200\n"
                                        "  object Outer: TLoggingLayout\n"
                                        "    Align = Client\n"
                                        "    Padding.Left = 10\n"
                                        "    object Inner: TLoggingLayout\n"
                                        "      Align = Left\n"
                                        "      Width = 40\n"
                                        "      object Leaf: TLoggingLayout\n"
                                        "        Align = Client\n"
                                        "      end\n"
                                        "    end\n"
                                        "  end\n"
                                        "  object Side: TLoggingLayout\n"
                                        "    Position.X = 5\n"
                                        "  end\n"
                                        "end\n");
    auto* Form = Keep(dynamic_cast<TStockForm*>(ReadComponentText(Text)));
    ASSERT_TRUE(Form);
    // Each component sees its own loading state in Loaded and clears it there.
    EXPECT_EQ(LoadLog, QStringList({ "Outer loading", "Inner loading", "Leaf loading", "Side loading" }));
    // Goes through the components the form owns. Nested controls are among them, because the
    // stream makes the form the owner and the enclosing control only the parent.
    for (int32_t I = 0; I < Form->ComponentCount(); ++I)
        EXPECT_FALSE(Form->Components(I)->ComponentState().testFlag(csLoading));

    auto* Outer = dynamic_cast<TControl*>(Form->FindComponent(QStringLiteral("Outer")));
    auto* Inner = dynamic_cast<TControl*>(Form->FindComponent(QStringLiteral("Inner")));
    auto* Leaf = dynamic_cast<TControl*>(Form->FindComponent(QStringLiteral("Leaf")));
    ASSERT_TRUE(Outer && Inner && Leaf);
    EXPECT_EQ(Leaf->Parent(), Inner);
    EXPECT_EQ(Inner->Parent(), Outer);
    // Alignment ran once everything was loaded.
    EXPECT_EQ(Outer->BoundsRect(), TRectF(0, 0, 300, 200));
    // The left edge is Outer's padding of 10 and the right edge is 10 + 40 = 50. The height is the
    // full 200 of Outer.
    EXPECT_EQ(Inner->BoundsRect(), TRectF(10, 0, 50, 200));
    // Bounds are relative to the parent, so Leaf starts at 0 and takes Inner's width of 40,
    // without the offset of 10.
    EXPECT_EQ(Leaf->BoundsRect(), TRectF(0, 0, 40, 200));
    // An aligned control's size is what alignment gave it: written back as such, and stable.
    const QString Again = WriteComponentText(Form);
    Form->Free();
    TComponent* Back = Keep(ReadComponentText(Again));
    // Alignment runs again on the copy, so equal texts mean that the sizes written for aligned
    // controls do not shift from one load to the next.
    EXPECT_EQ(WriteComponentText(Back), Again);
}

TEST_F(StockStreamsTest, FormClassLoadsItsStoredTextInItsConstructor)
{
    // The directory and the file in it are removed when this goes out of scope, so the form must
    // be created before the test ends.
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("ResourceForm.fmx"));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("object ResourceForm: TResourceForm\n"
               "  Caption = 'Stored'\n"
               "  ClientWidth = 320\n"
               "  ClientHeight = 240\n"
               "  OnCreate = FormCreate\n"
               "  object Button: TRectangle\n"
               "    OnClick = ButtonClick\n"
               "  end\n"
               "end\n");
    // Writing is buffered. Closing flushes it, so the form reads the complete text when it opens
    // the path by itself.
    File.close();
    // Registered under the class name and ahead of the construction below, because the constructor
    // of TResourceForm already asks for the text.
    RegisterFormResource(QStringLiteral("TResourceForm"), Path);

    auto* Form = Keep(Create<TResourceForm>(nullptr));
    // No name is set in code, so it can only come from the object line. That line creates no
    // second form here: the instance under construction is filled in.
    EXPECT_EQ(Form->Name(), QStringLiteral("ResourceForm"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Stored"));
    EXPECT_EQ(Form->ClientWidth(), 320);
    // OnCreate, bound by the stream, runs after the stream was read.
    EXPECT_EQ(Form->Calls, QStringList({ "Create 1" }));
    auto* Button = dynamic_cast<TRectangle*>(Form->FindComponent(QStringLiteral("Button")));
    ASSERT_TRUE(Button);
    Button->OnClick()(Button);
    EXPECT_EQ(Form->Calls.last(), QStringLiteral("Click Button"));
    // The form answers for its components by name from other streams.
    EXPECT_EQ(FindGlobalComponent(QStringLiteral("ResourceForm")), Form);
}

#include "StockStreamsTest.moc"
