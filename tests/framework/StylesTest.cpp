// Style books, the style manager's lookup chain, styled controls loading and dropping their
// style objects, and forms switching books at run time.

#include "framework/Styles.h"
#include "framework/Animations.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Messages.h"
#include "framework/Shapes.h"
#include "framework/StyledControl.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace fw;

namespace StylesTestTypes {

/// A styled control with a class of its own, so that its default style name is its own.
class TGauge : public TStyledControl {
    Q_OBJECT
public:
    using TStyledControl::TStyledControl;
    // Applied and Freed count the calls of the two virtual methods, so tests can tell a reload
    // from a style that was kept. The overrides do not call the inherited versions.
    int32_t Applied = 0;
    int32_t Freed = 0;

protected:
    void ApplyStyle() override { ++Applied; }
    void FreeStyle() override { ++Freed; }
};

/// A styled control whose style only the registry test adds.
class TDial : public TStyledControl {
    Q_OBJECT
public:
    using TStyledControl::TStyledControl;
};

/// A label subclass: no style of its own, so it must find its ancestor's.
class TFancyLabel : public TLabel {
    Q_OBJECT
public:
    using TLabel::TLabel;
};

} // namespace StylesTestTypes

using namespace StylesTestTypes;

namespace {

// Looks up a resource by name and then the "text" part inside it. The result is null if either is
// missing or if the part is not a TText, so callers check one pointer.
TText* TextPart(TFmxObject* Style, const char* Resource)
{
    TFmxObject* R = FindStyleResource(Style, QString::fromLatin1(Resource));
    return R ? dynamic_cast<TText*>(R->FindStyleResource(QStringLiteral("text"))) : nullptr;
}

/// Counts style-changed messages and remembers the scene of the last one.
class StylesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler holds a pointer to the fixture, so the subscription must end before the
        // fixture does. TearDown uses the number kept here for that.
        Subscription = TMessageManager::DefaultManager().SubscribeToMessage<TStyleChangedMessage>(
            [this](TObject*, TStyleChangedMessage* M) {
                ++Messages;
                LastScene = M->Scene();
            });
    }
    void TearDown() override
    {
        // Done before the resets below, which may send messages of their own.
        TMessageManager::DefaultManager().Unsubscribe<TStyleChangedMessage>(Subscription);
        // The application style and the default look are global. Left changed, they would alter
        // the colours that later tests in the same process expect.
        TStyleManager::SetStyle(nullptr);
        TStyleManager::SetDefaultLook(TStyleLook::Light);
    }

    int32_t Subscription = 0;
    int32_t Messages = 0;
    // Null both before a message arrives and after one that concerns the whole application, so
    // tests check Messages along with it.
    IScene* LastScene = nullptr;
};

TEST(StylesLookup, FindsResourcesByNameThroughNesting)
{
    // The root is released through Free by the custom deleter. The parts below are created without
    // an owner and hang in the tree through AddObject.
    std::unique_ptr<TStyleContainer, void (*)(TStyleContainer*)> Root(
        Create<TStyleContainer>(nullptr), [](TStyleContainer* C) { C->Free(); });
    auto* Outer = Create<TLayout>(nullptr);
    Outer->SetStyleName(QStringLiteral("panelstyle"));
    Root->AddObject(Outer);
    // Has no style name of its own. The search must pass through it to reach the text underneath.
    auto* Unnamed = Create<TLayout>(nullptr);
    Outer->AddObject(Unnamed);
    auto* Deep = Create<TText>(nullptr);
    Deep->SetStyleName(QStringLiteral("text"));
    Unnamed->AddObject(Deep);
    auto* Shallow = Create<TText>(nullptr);
    Shallow->SetStyleName(QStringLiteral("text"));
    Root->AddObject(Shallow);

    EXPECT_EQ(FindStyleResource(Root.get(), QStringLiteral("panelstyle")), Outer);
    // Depth first, children in order: the text inside the first resource wins over a later one.
    EXPECT_EQ(FindStyleResource(Root.get(), QStringLiteral("TEXT")), Deep);
    EXPECT_EQ(Outer->FindStyleResource(QStringLiteral("text")), Deep);
    // An object never finds itself, only its descendants.
    EXPECT_EQ(Outer->FindStyleResource(QStringLiteral("panelstyle")), nullptr);
    // An empty name matches nothing, not even the layout that has no style name.
    EXPECT_EQ(FindStyleResource(Root.get(), QString()), nullptr);
    EXPECT_EQ(FindStyleResource(Root.get(), QStringLiteral("nosuchstyle")), nullptr);
    // A null root is allowed and finds nothing, so the result of one lookup can be passed on as
    // the start of another.
    EXPECT_EQ(FindStyleResource(nullptr, QStringLiteral("text")), nullptr);
}

// Checks the built-in styles for the parts that styled controls look up by name, and their colours
// against the palette of the same look. Renaming a part in a style breaks the controls that search
// for it, and this is where it shows.
TEST(StylesBuiltIn, BothLooksHoldTheResourcesTheSuiteLooksUp)
{
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        TFmxObject* Style = TStyleManager::LookStyle(Look);
        const TStylePalette& P = StylePalette(Look);

        TText* Label = TextPart(Style, "labelstyle");
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->FontColor(), P.Text);
        // The top byte of a colour is its alpha, so this asks for full opacity.
        EXPECT_EQ(Label->FontColor() >> 24, 0xFFu);

        auto* Background = dynamic_cast<TShape*>(FindStyleResource(Style, "backgroundstyle"));
        ASSERT_NE(Background, nullptr);
        EXPECT_EQ(Background->Fill()->Kind(), TBrushKind::Solid);
        EXPECT_EQ(Background->Fill()->Color(), P.Background);
        EXPECT_EQ(Background->Fill()->Color() >> 24, 0xFFu);

        EXPECT_NE(TextPart(Style, "headeritemstyle"), nullptr);
        TFmxObject* Button = FindStyleResource(Style, "buttonstyle");
        ASSERT_NE(Button, nullptr);
        EXPECT_NE(Button->FindStyleResource("background"), nullptr);
        EXPECT_NE(Button->FindStyleResource("text"), nullptr);
        TFmxObject* Edit = FindStyleResource(Style, "editstyle");
        ASSERT_NE(Edit, nullptr);
        EXPECT_NE(dynamic_cast<TControl*>(Edit->FindStyleResource("content")), nullptr);
        EXPECT_NE(dynamic_cast<TControl*>(Edit->FindStyleResource("buttons")), nullptr);
        EXPECT_NE(Edit->FindStyleResource("background"), nullptr);
        TFmxObject* Ani = FindStyleResource(Style, "aniindicatorstyle");
        ASSERT_NE(Ani, nullptr);
        EXPECT_NE(dynamic_cast<TFloatAnimation*>(Ani->FindStyleResource("ani")), nullptr);
    }
    // The dark look is dark with light text, the light one the other way round.
    auto Luma = [](TAlphaColor C) { return ((C >> 16) & 0xFF) + ((C >> 8) & 0xFF) + (C & 0xFF); };
    // Luma is the plain sum of the three channels, from 0 to 765, without weights. The bounds are
    // three times a channel value: 3 * 0x40 is 192 and 3 * 0xE0 is 672.
    EXPECT_LT(Luma(StylePalette(TStyleLook::Dark).Background), 3 * 0x40);
    EXPECT_GT(Luma(StylePalette(TStyleLook::Dark).Text), 3 * 0xC0);
    EXPECT_GT(Luma(StylePalette(TStyleLook::Light).Background), 3 * 0xE0);
    EXPECT_LT(Luma(StylePalette(TStyleLook::Light).Text), 3 * 0x40);
}

TEST_F(StylesTest, SceneStyleFollowsTheChainFromFormBookToDefault)
{
    TForm Plain(nullptr);
    TForm Booked(nullptr);
    auto* Light = new TStyleBook(&Booked);
    Light->SetLook(TStyleLook::Light);
    Booked.SetStyleBook(Light);
    TStyleBook Dark(nullptr);
    Dark.SetLook(TStyleLook::Dark);

    // Plain has no book and no application style is set, so the chain ends at the default look,
    // which is light.
    EXPECT_EQ(TStyleManager::ActiveStyleForScene(&Plain), TStyleManager::LookStyle(TStyleLook::Light));
    EXPECT_EQ(TStyleManager::ActiveStyleForScene(nullptr), TStyleManager::ActiveStyle());
    EXPECT_EQ(TStyleManager::ActiveStyleForScene(&Booked), Light->Style());

    // Setting the book above may already have been counted, so counting starts afresh here.
    Messages = 0;
    TStyleManager::SetStyle(&Dark);
    EXPECT_EQ(Messages, 1);
    EXPECT_EQ(LastScene, nullptr);
    EXPECT_EQ(TStyleManager::ActiveStyleForScene(&Plain), Dark.Style());
    // The form's own book comes before the application's style, so the switch does not reach this
    // form.
    EXPECT_EQ(TStyleManager::ActiveStyleForScene(&Booked), Light->Style());

    // A book that lacks a resource leaves it to the application's style.
    auto* Sparse = new TStyleBook(&Booked);
    // The only resource put into this book. The label style is looked up next to show that the
    // fallback works per resource and not per book.
    auto* Own = Create<TRectangle>(nullptr);
    Own->SetStyleName(QStringLiteral("backgroundstyle"));
    Sparse->Style()->AddObject(Own);
    Booked.SetStyleBook(Sparse);
    EXPECT_EQ(TStyleManager::FindStyleResource(&Booked, "backgroundstyle"), Own);
    EXPECT_EQ(TStyleManager::FindStyleResource(&Booked, "labelstyle"), Dark.Style()->FindStyleResource("labelstyle"));

    // Also takes the book out of use before it is destroyed at the end of the test, as it lives on
    // the stack.
    TStyleManager::SetStyle(nullptr);
    EXPECT_EQ(TStyleManager::FindStyleResource(&Booked, "labelstyle"),
        TStyleManager::LookStyle(TStyleLook::Light)->FindStyleResource("labelstyle"));
}

TEST_F(StylesTest, SwitchingTheFormBookRestylesLabelsAndSendsOneMessage)
{
    TForm Form(nullptr);
    auto* Light = new TStyleBook(&Form);
    Light->SetLook(TStyleLook::Light);
    auto* Dark = new TStyleBook(&Form);
    Dark->SetLook(TStyleLook::Dark);
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->SetText(QStringLiteral("Hello"));
    Form.SetStyleBook(Light);
    // Nothing is painted in this test, so the style has to be loaded explicitly before its colours
    // can be read.
    Label->ApplyStyleLookup();
    const TAlphaColor LightText = StylePalette(TStyleLook::Light).Text;
    const TAlphaColor DarkText = StylePalette(TStyleLook::Dark).Text;
    ASSERT_EQ(Label->ResultingTextSettings()->FontColor(), LightText);

    Messages = 0;
    Form.SetStyleBook(Dark);
    EXPECT_EQ(Messages, 1);
    EXPECT_EQ(LastScene, static_cast<IScene*>(&Form));
    EXPECT_EQ(Label->ResultingTextSettings()->FontColor(), DarkText);
    // Fetched after the switch, so it is the part belonging to the new style. The checks below
    // show that it received both the dark colour and the label's existing text.
    auto* Text = dynamic_cast<TText*>(Label->FindStyleResource(QStringLiteral("text")));
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->FontColor(), DarkText);
    EXPECT_EQ(Text->Text(), QStringLiteral("Hello"));

    Form.SetStyleBook(Light);
    EXPECT_EQ(Messages, 2);
    EXPECT_EQ(Label->ResultingTextSettings()->FontColor(), LightText);
    Form.SetStyleBook(Light); // no change, no message
    EXPECT_EQ(Messages, 2);
    // The label's own colour never moved: the style decides it while FontColor is styled.
    EXPECT_EQ(Label->TextSettings()->FontColor(), TAlphaColors::Black);
}

TEST_F(StylesTest, FreeingTheBookReturnsTheFormToTheApplicationStyle)
{
    TForm Form(nullptr);
    // Created without an owner, so it is freed by the test while the form still refers to it. A
    // book owned by the form would go only with the form.
    auto* Dark = new TStyleBook(nullptr);
    Dark->SetLook(TStyleLook::Dark);
    Form.SetStyleBook(Dark);
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->ApplyStyleLookup();
    ASSERT_EQ(Label->ResultingTextSettings()->FontColor(), StylePalette(TStyleLook::Dark).Text);

    Messages = 0;
    Dark->Free();
    EXPECT_EQ(Form.StyleBook(), nullptr);
    // Freeing the book counts as a single style change, and the label follows it without another
    // ApplyStyleLookup.
    EXPECT_EQ(Messages, 1);
    EXPECT_EQ(Label->ResultingTextSettings()->FontColor(), StylePalette(TStyleLook::Light).Text);
}

TEST_F(StylesTest, FormPaintsTheBackgroundOfItsStyleUnlessItHasAFill)
{
    TForm Form(nullptr);
    Form.SetClientSize(40, 30);
    auto* Dark = new TStyleBook(&Form);
    Dark->SetLook(TStyleLook::Dark);
    // Takes a new screenshot at each call and reads one pixel near the top left corner, so the
    // result reflects the form's current book and fill.
    auto Corner = [&Form] {
        std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
        return PixelAt(*Shot, 2, 2);
    };
    EXPECT_EQ(Corner(), StylePalette(TStyleLook::Light).Background);
    Form.SetStyleBook(Dark);
    EXPECT_EQ(Corner(), StylePalette(TStyleLook::Dark).Background);
    TBrush Red(TBrushKind::Solid, 0xFFFF0000);
    Form.SetFill(&Red);
    // The dark book is still set at this point, so a red pixel shows that the form's own fill
    // takes precedence.
    EXPECT_EQ(Corner(), 0xFFFF0000u);
}

TEST_F(StylesTest, DefaultLookSwitchesEveryFormWithoutABook)
{
    TForm Form(nullptr);
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->ApplyStyleLookup();
    Messages = 0;
    // Concerns the whole application, so a single message with a null scene is enough, and the
    // form's label changes without being touched by the test.
    TStyleManager::SetDefaultLook(TStyleLook::Dark);
    EXPECT_EQ(Messages, 1);
    EXPECT_EQ(LastScene, nullptr);
    EXPECT_EQ(Label->ResultingTextSettings()->FontColor(), StylePalette(TStyleLook::Dark).Text);
}

TEST_F(StylesTest, ControlOffAnyFormNoticesAStyleChangeWhenNextLookedUp)
{
    // Has neither parent nor form, so no scene can pass a style change on to it. It has to
    // discover the change itself.
    TGauge Gauge(nullptr);
    Gauge.SetStyleLookup(QStringLiteral("labelstyle"));
    Gauge.ApplyStyleLookup();
    QPointer<TFmxObject> First = Gauge.ResourceLink();
    ASSERT_TRUE(First);
    Gauge.ApplyStyleLookup(); // nothing changed: the loaded style stays
    EXPECT_EQ(Gauge.ResourceLink(), First.data());

    TStyleManager::SetDefaultLook(TStyleLook::Dark);
    Gauge.ApplyStyleLookup();
    // The guarded pointer shows that the old style object was really destroyed. Comparing
    // addresses would not do, since a new object may be placed where the old one was.
    EXPECT_FALSE(First);
    auto* Text = dynamic_cast<TText*>(Gauge.FindStyleResource(QStringLiteral("text")));
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->FontColor(), StylePalette(TStyleLook::Dark).Text);
}

// ---------------------------------------------------------------- styled controls

TEST(StylesControl, LoadsAnIndependentCopyThatFillsTheControlAndIsNotStored)
{
    TGauge Gauge(nullptr);
    Gauge.SetStyleLookup(QStringLiteral("buttonstyle"));
    Gauge.SetSize(80, 24);
    EXPECT_EQ(Gauge.ResourceLink(), nullptr); // loading waits for a paint or an explicit call
    Gauge.ApplyStyleLookup();
    EXPECT_EQ(Gauge.Applied, 1);
    TControl* Resource = Gauge.ResourceControl();
    ASSERT_NE(Resource, nullptr);
    // The style object is the first of the control's children, ahead of any others.
    EXPECT_EQ(Resource->Index(), 0);
    EXPECT_FALSE(Resource->Stored());
    EXPECT_FALSE(Resource->HitTest());
    EXPECT_EQ(Resource->BoundsRect(), TRectF(0, 0, 80, 24));
    EXPECT_NE(Resource, TStyleManager::ActiveStyle()->FindStyleResource("buttonstyle"));
    auto* Background = dynamic_cast<TRectangle*>(Gauge.FindStyleResource(QStringLiteral("background")));
    ASSERT_NE(Background, nullptr);
    EXPECT_EQ(Background->Fill()->Color(), StylePalette(TStyleLook::Light).ControlFill);
    // Changing the copy leaves the style alone.
    Background->Fill()->SetColor(0xFF00FF00);
    auto* Original = dynamic_cast<TRectangle*>(
        TStyleManager::ActiveStyle()->FindStyleResource("buttonstyle")->FindStyleResource("background"));
    EXPECT_EQ(Original->Fill()->Color(), StylePalette(TStyleLook::Light).ControlFill);
    // A click on the control lands on the control, not on its style parts.
    EXPECT_EQ(Gauge.ObjectAtPoint(TPointF(40, 12)), &Gauge);
}

TEST(StylesControl, StyleLookupChangeReloadsAndUnknownNamesFallBack)
{
    TGauge Gauge(nullptr);
    Gauge.SetStyleLookup(QStringLiteral("buttonstyle"));
    Gauge.ApplyStyleLookup();
    // The button style has no such part, so finding "content" later proves that the edit style
    // took its place.
    ASSERT_EQ(Gauge.FindStyleResource(QStringLiteral("content")), nullptr);
    // A style is already loaded, so the change takes effect at once: the old one is freed once and
    // the new one applied, with no explicit call. The first SetStyleLookup above left the loading
    // for later.
    Gauge.SetStyleLookup(QStringLiteral("editstyle"));
    EXPECT_EQ(Gauge.Freed, 1);
    EXPECT_EQ(Gauge.Applied, 2);
    // The copy keeps every part's settings, enumerations included (a copy once lost them).
    auto* Content = dynamic_cast<TControl*>(Gauge.FindStyleResource(QStringLiteral("content")));
    auto* Buttons = dynamic_cast<TControl*>(Gauge.FindStyleResource(QStringLiteral("buttons")));
    ASSERT_NE(Content, nullptr);
    ASSERT_NE(Buttons, nullptr);
    EXPECT_EQ(Content->Align(), TAlignLayout::Client);
    EXPECT_EQ(Content->Margins()->Left(), 3);
    EXPECT_EQ(Buttons->Align(), TAlignLayout::Right);

    // No style has "gaugestyle" or this lookup: nothing is loaded, and nothing breaks.
    Gauge.SetStyleLookup(QStringLiteral("nosuchstyle"));
    EXPECT_EQ(Gauge.ResourceLink(), nullptr);
    // The default name is the class name without its T, in lower case, followed by "style": TGauge
    // gives "gaugestyle".
    EXPECT_EQ(Gauge.DefaultStyleLookupName(), QStringLiteral("gaugestyle"));
}

TEST(StylesControl, SubclassFindsItsAncestorsStyle)
{
    TFancyLabel Label(nullptr);
    EXPECT_EQ(Label.DefaultStyleLookupName(), QStringLiteral("fancylabelstyle"));
    // No resource is called "fancylabelstyle", so the lookup moves up to the name derived from
    // TLabel, "labelstyle".
    Label.ApplyStyleLookup();
    EXPECT_NE(Label.FindStyleResource(QStringLiteral("text")), nullptr);
}

TEST(StylesControl, StyleObjectsGoWithTheirControl)
{
    auto* Label = new TLabel(nullptr);
    Label->ApplyStyleLookup();
    // Guarded pointers to the copy's root and to a part inside it, so the test sees whether the
    // whole tree goes and not just its top.
    QPointer<TFmxObject> Resource = Label->ResourceLink();
    QPointer<TFmxObject> Text = Label->FindStyleResource(QStringLiteral("text"));
    ASSERT_TRUE(Resource);
    ASSERT_TRUE(Text);
    Label->Free();
    EXPECT_FALSE(Resource);
    EXPECT_FALSE(Text);
}

TEST(StylesControl, PaintingLoadsThePendingStyle)
{
    TForm Form(nullptr);
    Form.SetClientSize(60, 30);
    auto* Gauge = new TGauge(&Form);
    Gauge->SetParent(&Form);
    Gauge->SetStyleLookup(QStringLiteral("backgroundstyle"));
    // Taking the screenshot paints the form, and that alone must load the style, as
    // ApplyStyleLookup is not called here.
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    EXPECT_EQ(Gauge->Applied, 1);
    EXPECT_NE(Gauge->ResourceLink(), nullptr);
}

TEST(StylesRegistry, RegisteredResourceReachesBuiltLooksAndBooks)
{
    TStyleBook Book(nullptr);
    // The book's look, and the light look on the next line, are requested before the resource is
    // registered. Registration must therefore add to styles that were set up earlier.
    Book.SetLook(TStyleLook::Dark);
    (void)TStyleManager::LookStyle(TStyleLook::Light);
    // The function is given a palette and returns a new object without an owner. It sets no style
    // name, yet the object is found as "dialstyle", so the name comes from the registration.
    RegisterStyleResource(QStringLiteral("dialstyle"), [](const TStylePalette& P) -> TFmxObject* {
        auto* R = Create<TRectangle>(nullptr);
        R->Fill()->SetColor(P.Accent);
        return R;
    });
    EXPECT_TRUE(RegisteredStyleResources().contains(QStringLiteral("dialstyle")));
    auto* InBook = dynamic_cast<TRectangle*>(Book.Style()->FindStyleResource("dialstyle"));
    ASSERT_NE(InBook, nullptr);
    EXPECT_EQ(InBook->Fill()->Color(), StylePalette(TStyleLook::Dark).Accent);
    EXPECT_NE(TStyleManager::LookStyle(TStyleLook::Light)->FindStyleResource("dialstyle"), nullptr);

    // A dial now finds its own style by its class name.
    TDial Dial(nullptr);
    Dial.ApplyStyleLookup();
    auto* Loaded = dynamic_cast<TRectangle*>(Dial.ResourceLink());
    ASSERT_NE(Loaded, nullptr);
    // The dial has no form and no application style is set, so it gets the version made with the
    // light palette, unlike the one in the dark book.
    EXPECT_EQ(Loaded->Fill()->Color(), StylePalette(TStyleLook::Light).Accent);
}

TEST(StylesRegistry, ResourceInALookIsBuiltInThatLookInEveryBook)
{
    // Takes its colour from the palette it is given, so the fill tells which look the resource was
    // built with.
    RegisterStyleResource(QStringLiteral("needlestyle"), [](const TStylePalette& P) -> TFmxObject* {
        auto* R = Create<TRectangle>(nullptr);
        R->Fill()->SetColor(P.EditFill);
        return R;
    });
    // Publishes an existing resource under a second name, with the palette fixed to one look. The
    // source is found although its name is written in a different case.
    RegisterStyleResourceInLook(QStringLiteral("lightneedlestyle"), QStringLiteral("NeedleStyle"), TStyleLook::Light);
    // The source name is unknown, so nothing is registered under the new name and no error is
    // raised.
    RegisterStyleResourceInLook(QStringLiteral("nosuchstyle"), QStringLiteral("unregisteredstyle"), TStyleLook::Light);
    EXPECT_FALSE(RegisteredStyleResources().contains(QStringLiteral("nosuchstyle")));
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        TStyleBook Book(nullptr);
        Book.SetLook(Look);
        auto* Light = dynamic_cast<TRectangle*>(Book.Style()->FindStyleResource("lightneedlestyle"));
        ASSERT_NE(Light, nullptr) << int(Look);
        // In the dark book the fill must still be the light one. Built with the book's own
        // palette, the resource would fail in the second round.
        EXPECT_EQ(Light->Fill()->Color(), StylePalette(TStyleLook::Light).EditFill) << int(Look);
    }
}

} // namespace

#include "StylesTest.moc"
