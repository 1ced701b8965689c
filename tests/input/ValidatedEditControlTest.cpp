// The validated edit's visible half: height with and without the message line, the border by
// state, theming from the style controller and the platform style, events passed on from the
// inner edit, and the form stream.

#include "input/Quarvel.ValidatedEdit.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Checks what a user sees of the validated edit: its height, border, message line and colours,
// together with the events and settings it passes on. Each test starts with a fresh edit on a form
// and drives it through its properties, through Fail and ResetValidation, or through a style
// controller. It then reads the result from the edit's own parts, Border, MessagePart and the
// inner Edit. The heights rest on one sum: the edit height, plus a gap of 4 and a line of 18
// whenever a message is shown or its space is reserved.
class ValidatedEditControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(400, 300);
        Edit = fw::Create<TQuarvelValidatedEdit>(Form);
        Edit->SetParent(Form);
    }
    void TearDown() override
    {
        Form->Free();
        // The platform style is held statically and outlives the form, so it is cleared here to
        // give the next test a known start.
        fw::TStyleManager::SetStyle(nullptr);
    }
    // Makes the edit invalid by requiring a value and leaving it empty. Validate has to come last,
    // since it judges the settings made before it. An empty Message gives an invalid state with
    // nothing to show, and Required stays on afterwards.
    void Fail(const QString& Message)
    {
        Edit->SetRequired(true);
        Edit->SetRequiredMessage(Message);
        Edit->SetText(QString());
        Edit->Validate();
    }

    fw::TForm* Form = nullptr;
    TQuarvelValidatedEdit* Edit = nullptr;
};

} // namespace

TEST_F(ValidatedEditControlTest, HeightFollowsTheMessageLine)
{
    EXPECT_FLOAT_EQ(Edit->Width(), 260);
    EXPECT_FLOAT_EQ(Edit->Height(), 36);
    EXPECT_FLOAT_EQ(Edit->Edit()->Height(), 36);

    Fail(QStringLiteral("This is required"));
    EXPECT_TRUE(Edit->MessagePart()->Visible());
    EXPECT_FLOAT_EQ(Edit->Height(), 58); // 36 + 4 + ceil(12 * 1.45)
    // The line starts below the edit and its gap, at 36 + 4.
    EXPECT_FLOAT_EQ(Edit->MessagePart()->Position()->Y(), 40);
    EXPECT_EQ(Edit->MessagePart()->FontColor(), Edit->ErrorColor());

    Edit->ResetValidation();
    EXPECT_FLOAT_EQ(Edit->Height(), 36);

    Edit->SetReserveMessageSpace(true);
    EXPECT_FLOAT_EQ(Edit->Height(), 58); // no jump when an error shows later
    Edit->SetReserveMessageSpace(false);

    // With no error to show, the help text takes the message line and needs the same height.
    Edit->SetHelpText(QStringLiteral("We never share it"));
    EXPECT_FLOAT_EQ(Edit->Height(), 58);
    EXPECT_EQ(Edit->MessagePart()->Text(), "We never share it");

    Edit->SetEditHeight(19); // ignored below 20
    Edit->SetBorderRadius(-1);
    EXPECT_FLOAT_EQ(Edit->EditHeight(), 36);
    // A negative radius is ignored too, so the default of 4 remains.
    EXPECT_FLOAT_EQ(Edit->Border()->XRadius(), 4);
    Edit->SetEditHeight(44);
    // The help text is still set, so the line counts as well: 44 + 4 + 18.
    EXPECT_FLOAT_EQ(Edit->Height(), 66);
}

TEST_F(ValidatedEditControlTest, BorderShowsByState)
{
    const struct {
        bool Fails;
        bool ShowValidState;
        bool Border;
    } Cases[] = {
        { false, false, false }, // valid, not asked to show it
        { false, true, true },
        { true, false, true }, // invalid always shows
        { true, true, true },
    };
    for (const auto& C : Cases) {
        Edit->SetShowValidState(C.ShowValidState);
        // The text stays empty throughout, so Required alone decides whether validation fails.
        Edit->SetRequired(C.Fails);
        Edit->Validate();
        EXPECT_EQ(Edit->Border()->Visible(), C.Border);
        // The colour is checked for hidden borders too: it follows the state even while nothing is
        // drawn.
        EXPECT_EQ(Edit->Border()->Stroke()->Color(), C.Fails ? Edit->ErrorColor() : Edit->ValidColor());
    }
    Edit->SetShowValidState(true);
    Edit->ResetValidation();
    EXPECT_FALSE(Edit->Border()->Visible()); // vsNone hides it whatever ShowValidState says

    Fail(QString()); // an invalid state without a message: border, no line
    EXPECT_TRUE(Edit->Border()->Visible());
    EXPECT_FALSE(Edit->MessagePart()->Visible());
    EXPECT_FLOAT_EQ(Edit->Height(), 36);
}

TEST_F(ValidatedEditControlTest, GridParentIsAskedForTheHeight)
{
    auto* Grid = fw::Create<TQuarvelLayout>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 200);
    // The edit changes its parent but not its owner. Inside a layout it must still grow for the
    // message and shrink back when validation is reset.
    Edit->SetParent(Grid);
    Fail(QStringLiteral("Needed"));
    EXPECT_FLOAT_EQ(Edit->Height(), 58);
    Edit->ResetValidation();
    EXPECT_FLOAT_EQ(Edit->Height(), 36);
}

TEST_F(ValidatedEditControlTest, StyleGroupValuesBecomeTheControlsOwn)
{
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    TQuarvelValidatedEditStyles* Group = Controller->ValidatedEditStyles();
    Group->SetErrorColor(0xFF112233);
    Group->SetShowValidState(TQuarvelStyleBoolean::sbTrue);
    Group->SetEditHeight(19); // below 20: not copied
    // Values set in the group before this call are copied when the controller is attached.
    Edit->SetStyleController(Controller);
    EXPECT_EQ(Edit->ErrorColor(), 0xFF112233u);
    // The group left this colour unset, so the edit keeps its default.
    EXPECT_EQ(Edit->ValidColor(), 0xFF198754u);
    EXPECT_TRUE(Edit->ShowValidState());
    EXPECT_FLOAT_EQ(Edit->EditHeight(), 36);
    // An error colour does not end following the platform style. A help text colour does, as the
    // next step shows.
    EXPECT_TRUE(Edit->FollowStyle());

    Group->SetHelpTextColor(0xFF445566); // a later change reaches the subscriber
    Group->SetEditHeight(40);
    EXPECT_EQ(Edit->HelpTextColor(), 0xFF445566u);
    EXPECT_FALSE(Edit->FollowStyle());
    EXPECT_FLOAT_EQ(Edit->EditHeight(), 40);

    Edit->SetStyleController(nullptr);
    // Detaching does not restore the old values: what was copied now belongs to the edit.
    EXPECT_EQ(Edit->ErrorColor(), 0xFF112233u);
    // The edit is attached again so that freeing the controller has a link to clear.
    Edit->SetStyleController(Controller);
    Controller->Free(); // the link is cleared, not left dangling
    EXPECT_EQ(Edit->StyleController(), nullptr);
}

TEST_F(ValidatedEditControlTest, HelpTextFollowsThePlatformStyleUntilAColourIsSet)
{
    auto* Dark = fw::Create<fw::TStyleBook>(Form);
    Dark->SetLook(fw::TStyleLook::Dark);
    Edit->SetHelpText(QStringLiteral("Hint"));
    Form->SetStyleBook(Dark);
    const fw::TAlphaColor DarkText = fw::StylePalette(fw::TStyleLook::Dark).Text;
    // The hint uses the palette's text colour with its alpha replaced by A6, which is 166 of 255
    // or about 65 per cent opaque.
    EXPECT_EQ(Edit->MessagePart()->FontColor(), (DarkText & 0x00FFFFFFu) | 0xA6000000u);

    Edit->SetFollowStyle(false);
    EXPECT_EQ(Edit->MessagePart()->FontColor(), Edit->HelpTextColor());
    // Following is switched on again so that the controller's colour, and not this test, is what
    // ends it below.
    Edit->SetFollowStyle(true);

    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    Controller->ValidatedEditStyles()->SetHelpTextColor(0xFF0000FF);
    Edit->SetStyleController(Controller);
    auto* Light = fw::Create<fw::TStyleBook>(Form);
    Light->SetLook(fw::TStyleLook::Light);
    // A new style book would recolour a hint that still follows the style. The blue from the
    // controller has to survive it.
    Form->SetStyleBook(Light);
    EXPECT_EQ(Edit->MessagePart()->FontColor(), 0xFF0000FFu);
}

TEST_F(ValidatedEditControlTest, InnerEditEventsArriveFromTheValidatedEdit)
{
    QList<fw::TObject*> Senders;
    uint16_t SeenKey = 0;
    // The key arguments are references, so clearing KeyChar here reaches the inner edit before it
    // inserts the character.
    Edit->SetOnKeyDown(fw::TKeyEvent([&](fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState) {
        Senders.append(Sender);
        SeenKey = Key;
        KeyChar = QChar(); // swallowed: the inner edit must not take it
    }));
    Edit->SetOnImageClick(fw::TNotifyEvent([&](fw::TObject* Sender) { Senders.append(Sender); }));
    Edit->SetOnLinkClick(fw::TNotifyEvent([&](fw::TObject* Sender) { Senders.append(Sender); }));

    Edit->Edit()->SetFocus();
    // A key code of 0 with a character stands for plain typing, so the empty text afterwards shows
    // that the handler stopped the x.
    uint16_t Key = 0;
    QChar Char = u'x';
    Edit->Edit()->KeyDown(Key, Char, {});
    EXPECT_TRUE(Edit->Text().isEmpty());
    // The handler is called directly on the next line, so the test must stop here if the inner
    // edit has none.
    ASSERT_TRUE(Edit->Edit()->OnImageClick());
    Edit->Edit()->OnImageClick()(Edit->Edit());
    Edit->OpenLink();
    // The key, the image click and the link each report the validated edit as sender, although the
    // first two began in the inner edit.
    EXPECT_EQ(Senders, (QList<fw::TObject*> { Edit, Edit, Edit }));

    Edit->SetOnImageClick(nullptr);
    // Removing the outer handler must also remove the one placed on the inner edit.
    EXPECT_FALSE(Edit->Edit()->OnImageClick());
}

TEST_F(ValidatedEditControlTest, SettingsSurviveAFormStream)
{
    // The reader creates controls from class names in the text, so the classes have to be
    // registered before the form is read back.
    RegisterQuarvelClasses();
    Form->SetName(QStringLiteral("Root"));
    Edit->SetName(QStringLiteral("Phone"));
    Edit->SetFormat(TQuarvelEditFormat::efInteger);
    Edit->SetEditMask(QStringLiteral("99-99"));
    Edit->SetText(QStringLiteral("1234"));
    Edit->SetMinValue(5);
    Edit->SetHelpText(QStringLiteral("Four digits"));
    Edit->SetTextPrompt(QStringLiteral("12-34"));
    const QString Text = fw::WriteComponentText(Form);
    EXPECT_FALSE(Text.contains(QStringLiteral("MaxValue"))) << "defaults are not written";
    EXPECT_FALSE(Text.contains(QStringLiteral(": TQuarvelEdit"))) << "the parts are not written";

    // The copy lives on the stack and is filled by the reader, so it must not be passed to Free.
    fw::TForm Copy(nullptr);
    ASSERT_NO_THROW(fw::ReadComponentText(Text, &Copy)) << Text.toStdString();
    auto* Read = dynamic_cast<TQuarvelValidatedEdit*>(Copy.FindComponent(QStringLiteral("Phone")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Format(), TQuarvelEditFormat::efInteger);
    // The mask 99-99 has put the hyphen into the four digits that were set.
    EXPECT_EQ(Read->Text(), "12-34");
    EXPECT_EQ(Read->MinValue(), 5);
    EXPECT_EQ(Read->Edit()->FilterChar(), "0123456789-"); // set once loading ends
    EXPECT_EQ(Read->TextPrompt(), "12-34");
    // The help text came back too, so the copy has its message line: 36 + 4 + 18.
    EXPECT_FLOAT_EQ(Read->Height(), 58);
}
