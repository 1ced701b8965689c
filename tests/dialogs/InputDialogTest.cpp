// The input dialog: editors per type, validation and results, keys, the card's size and the
// faults around callbacks and open dialogs.

#include "dialogs/Quarvel.InputDialog.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/DateTimeEdit.h"
#include "framework/DateUtils.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Shows the input dialog on an 800 x 600 form and answers it through its buttons and keys, as a
// user would. Show builds a request and returns the open frame; a click or a key then validates
// the editor's value, and an accepted or cancelled dialog hands one result to the callback before
// the click or key call returns. The overlay around the frame is freed later from the thread
// queue, so tests that look at its end run ProcessQueuedEvents first. Open dialogs are tracked in
// static state shared by all tests, which is why each test has to leave none behind.
struct TResults {
    // One entry for each call of the callback, so an empty list means that the dialog was refused,
    // left open or closed silently.
    QList<TInputDialogResult> Got;
    // The function holds a pointer to this object, which therefore has to be alive whenever an
    // answer can arrive.
    TInputDialogResultProc Proc()
    {
        return [this](const TInputDialogResult& Result) { Got.append(Result); };
    }
};

class InputDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size tests calculate with 800 x 600; changing either number changes the expected
        // positions there.
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
        fw::Screen->SetActiveForm(Form);
    }
    void TearDown() override
    {
        // A loop, because a test may leave more than one dialog open and Current moves on as they
        // close.
        while (TQuarvelInputDialogFrame::IsShowing())
            TQuarvelInputDialogFrame::Close();
        // Overlays wait in the queue to be freed, so it is run while the form still exists.
        fw::TThread::ProcessQueuedEvents();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
    }

    // Sets no number range and no button configurations, so tests that use it see the request's
    // defaults for both.
    TQuarvelInputDialogFrame* Show(TInputType Type, TResults& Results, const QString& Default = QString())
    {
        TQuarvelInputDialogRequest Request;
        Request.Title = QStringLiteral("Title");
        Request.Prompt = QStringLiteral("Prompt");
        Request.InputType = Type;
        Request.DefaultValue = Default;
        return TQuarvelInputDialogFrame::ShowInput(Request, Results.Proc());
    }

    // KeyUp takes the key by reference and sets it to 0 when it has used it. The return value is
    // therefore 0 for a consumed key and the key itself for one left alone.
    static uint16_t Press(fw::TControl* Control, uint16_t Key)
    {
        QChar Ch;
        Control->KeyUp(Key, Ch, {});
        return Key;
    }

    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
};

} // namespace

TEST_F(InputDialogTest, NumberValidationAcceptsTheRangeInclusive)
{
    // Show gives no range, so the limits tested are the request's own defaults, 0 and 100. 100
    // passes and 100.5 does not; text that is no number, or none at all, is refused too.
    const struct {
        const char* Text;
        bool Accepted;
    } Cases[] = {
        { "100", true }, // the upper end is included
        { "0", true }, // and the lower
        { "42.5", true },
        { "100.5", false },
        { "-1", false },
        { "abc", false },
        { "", false },
    };
    for (const auto& C : Cases) {
        TResults Results;
        TQuarvelInputDialogFrame* Frame = Show(TInputType::itNumber, Results, QString::fromLatin1(C.Text));
        Frame->OKButton()->Click();
        ASSERT_EQ(Results.Got.size(), C.Accepted ? 1 : 0) << C.Text;
        // A refused value leaves the dialog open without a result, so the user can correct it.
        EXPECT_EQ(Frame->IsOpen(), !C.Accepted) << C.Text;
        if (C.Accepted) {
            EXPECT_TRUE(Results.Got[0].OK);
            EXPECT_EQ(Results.Got[0].NumberValue, QString::fromLatin1(C.Text).toDouble());
            EXPECT_EQ(Results.Got[0].TextValue, QString::fromLatin1(C.Text));
        }
        // Refused cases leave their dialog up; it is closed here so that the next case starts with
        // none.
        TQuarvelInputDialogFrame::Close();
    }
}

TEST_F(InputDialogTest, TextMustHoldMoreThanBlanksAndKeepsThem)
{
    TResults Results;
    TQuarvelInputDialogFrame* Frame = Show(TInputType::itText, Results, QStringLiteral("   "));
    Frame->OKButton()->Click();
    EXPECT_TRUE(Results.Got.isEmpty());
    // The refusal did not end the dialog, so the same frame takes the corrected text.
    Frame->Edit()->SetText(QStringLiteral(" a "));
    Frame->OKButton()->Click();
    ASSERT_EQ(Results.Got.size(), 1);
    // Blanks count only for the check whether there is any text; the value is returned untrimmed.
    EXPECT_EQ(Results.Got[0].TextValue, QStringLiteral(" a "));
    EXPECT_EQ(Results.Got[0].NumberValue, 0);
}

TEST_F(InputDialogTest, DateAndMemoResults)
{
    TResults Results;
    // The default is written with DateToStr, so it parses whatever the date format is. 29 February
    // exists only in a leap year, which would expose a date that was rebuilt wrongly.
    TQuarvelInputDialogFrame* Date = Show(TInputType::itDate, Results, fw::DateToStr(fw::EncodeDate(2024, 2, 29)));
    ASSERT_NE(Date->DateEdit(), nullptr);
    EXPECT_EQ(Date->DateEdit()->Date(), fw::EncodeDate(2024, 2, 29));
    Date->OKButton()->Click();
    ASSERT_EQ(Results.Got.size(), 1);
    EXPECT_EQ(Results.Got[0].DateValue, fw::EncodeDate(2024, 2, 29));
    EXPECT_EQ(Results.Got[0].TextValue, fw::DateToStr(fw::EncodeDate(2024, 2, 29)));

    // A default that is no date falls back to today.
    TQuarvelInputDialogFrame* Bad = Show(TInputType::itDate, Results, QStringLiteral("not a date"));
    // The cast drops the time of day, so just the days are compared.
    EXPECT_EQ(int(Bad->DateEdit()->Date()), int(fw::Now()));
    // Closed without an answer, so the count stays at 1 and the memo's result below is entry 1.
    TQuarvelInputDialogFrame::Close();

    TQuarvelInputDialogFrame* Memo = Show(TInputType::itMemo, Results, QStringLiteral("one\ntwo"));
    ASSERT_NE(Memo->Memo(), nullptr);
    // That is 60 more than the 216 of a dialog with a one-line input.
    EXPECT_EQ(Memo->Height(), 276); // the memo's box is 100 high
    Memo->OKButton()->Click();
    ASSERT_EQ(Results.Got.size(), 2);
    EXPECT_EQ(Results.Got[1].TextValue, QStringLiteral("one\ntwo"));
}

TEST_F(InputDialogTest, EnterConfirmsInTheEditButNotInTheMemoEscapeCancels)
{
    TResults Results;
    TQuarvelInputDialogFrame* Text = Show(TInputType::itText, Results, QStringLiteral("x"));
    // Enter in a one-line edit does the same as OK, and the key is used up.
    EXPECT_EQ(Press(Text->Edit(), fw::vkReturn), 0);
    ASSERT_EQ(Results.Got.size(), 1);
    EXPECT_TRUE(Results.Got[0].OK);

    TQuarvelInputDialogFrame* Memo = Show(TInputType::itMemo, Results, QStringLiteral("x"));
    EXPECT_EQ(Press(Memo->Memo(), fw::vkReturn), fw::vkReturn); // a new line, not a confirmation
    EXPECT_EQ(Results.Got.size(), 1);
    EXPECT_TRUE(Memo->IsOpen());

    // Sent to the frame itself and not to its editor; Escape cancels from there as well.
    EXPECT_EQ(Press(Memo, fw::vkEscape), 0);
    ASSERT_EQ(Results.Got.size(), 2);
    EXPECT_FALSE(Results.Got[1].OK);
    // A cancelled dialog returns no value, although the memo held "x".
    EXPECT_TRUE(Results.Got[1].TextValue.isEmpty());

    TQuarvelInputDialogFrame* Back = Show(TInputType::itNumber, Results, QStringLiteral("5"));
    // The back key goes to the edit and still cancels the dialog. The 5 in the edit is not
    // reported: NumberValue stays 0.
    Press(Back->Edit(), fw::vkHardwareBack);
    ASSERT_EQ(Results.Got.size(), 3);
    EXPECT_FALSE(Results.Got[2].OK);
    EXPECT_EQ(Results.Got[2].NumberValue, 0);
}

TEST_F(InputDialogTest, ConfigurationClickReplacesValidationAndClosing)
{
    TQuarvelDialogButtonConfig OK;
    OK.SetText(QStringLiteral("Go"));
    OK.SetButtonSize(TQuarvelButtonSize::bsLarge);
    int Clicks = 0;
    // A click handler in the configuration takes over the button: the dialog neither validates,
    // reports nor closes by itself.
    OK.SetOnClick([&](fw::TObject*) { ++Clicks; });
    TQuarvelInputDialogRequest Request;
    Request.OKButtonConfig = &OK;
    TResults Results;
    TQuarvelInputDialogFrame* Frame = TQuarvelInputDialogFrame::ShowInput(Request, Results.Proc());
    EXPECT_EQ(Frame->OKButton()->Text(), QStringLiteral("Go"));
    EXPECT_EQ(Frame->OKButton()->ButtonSize(), TQuarvelButtonSize::bsLarge); // applied here
    // No configuration was given for Cancel, so it keeps the built-in caption and style.
    EXPECT_EQ(Frame->CancelButton()->Text(), QStringLiteral("Cancel"));
    EXPECT_EQ(Frame->CancelButton()->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);
    Frame->OKButton()->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Results.Got.isEmpty());
    // Closing is now up to the handler, and this one only counts.
    EXPECT_TRUE(Frame->IsOpen());
}

TEST_F(InputDialogTest, CardSizeAndNarrowForm)
{
    TResults Results;
    TQuarvelInputDialogFrame* Frame = Show(TInputType::itText, Results);
    EXPECT_FLOAT_EQ(Frame->Height(), 216); // a one-line prompt over a text input
    // Centred: a card 400 wide on a form of 800 leaves 200 on each side. Vertically, (600 - 216) /
    // 2 gives 192.
    EXPECT_FLOAT_EQ(Frame->Position()->X(), 200);
    EXPECT_FLOAT_EQ(Frame->Position()->Y(), (600 - 216) / 2.0f);
    TQuarvelInputDialogFrame::Close();

    Form->SetClientWidth(400);
    Frame = Show(TInputType::itText, Results);
    // The form's 400 less 30, which leaves 15 on each side.
    EXPECT_FLOAT_EQ(Frame->Width(), 370);
    // The 50 are two side paddings of 20 and the gap of 10 between the buttons, so each button is
    // (370 - 50) / 2 = 160 wide.
    EXPECT_FLOAT_EQ(Frame->CancelButton()->Width(), (370 - 50) / 2.0f);
    // OK stands to the right of Cancel: 160 for Cancel plus the gap of 10 gives 170, counted from
    // the start of the button row and not from the card's edge.
    EXPECT_FLOAT_EQ(Frame->OKButton()->Position()->X(), (370 - 50) / 2.0f + 10);
}

TEST_F(InputDialogTest, CallbackSeesTheDialogStillShowingAndOverlayGoesAfterwards)
{
    bool ShowingInside = false;
    TQuarvelInputDialogRequest Request;
    Request.DefaultValue = QStringLiteral("v");
    TQuarvelInputDialogFrame* Frame = TQuarvelInputDialogFrame::ShowInput(
        Request, [&](const TInputDialogResult&) { ShowingInside = TQuarvelInputDialogFrame::IsShowing(); });
    // Taken before the click, since the frame is detached afterwards; the QPointer shows when the
    // overlay is really freed.
    QPointer<fw::TControl> Overlay = qobject_cast<fw::TControl*>(Frame->Parent());
    Frame->OKButton()->Click();
    EXPECT_TRUE(ShowingInside);
    EXPECT_FALSE(TQuarvelInputDialogFrame::IsShowing());
    // The overlay has to survive the click, because the button whose handler is running sits
    // inside it. The queue frees it afterwards.
    ASSERT_TRUE(Overlay);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Overlay);
}

// Fault: shown without a callback, the dialog ignored its buttons and keys and blocked the form.
TEST_F(InputDialogTest, WithoutCallbackButtonsAndKeysStillClose)
{
    TQuarvelInputDialogRequest Request;
    TQuarvelInputDialogFrame* Frame = TQuarvelInputDialogFrame::ShowInput(Request, nullptr);
    Press(Frame, fw::vkEscape);
    EXPECT_FALSE(TQuarvelInputDialogFrame::IsShowing());

    // Validation also applies without a callback, so OK needs a value that is not blank to close
    // the dialog.
    Request.DefaultValue = QStringLiteral("x");
    Frame = TQuarvelInputDialogFrame::ShowInput(Request, nullptr);
    Frame->OKButton()->Click();
    EXPECT_FALSE(TQuarvelInputDialogFrame::IsShowing());
}

// Fault: a second dialog took over the first's state, and freeing the first overlay freed the
// configurations the second's buttons pointed to.
TEST_F(InputDialogTest, TwoOpenDialogsKeepTheirOwnStateAndConfigurations)
{
    TResults First, Second;
    TQuarvelInputDialogFrame* A = Show(TInputType::itText, First, QStringLiteral("a"));
    TQuarvelInputDialogFrame* B = Show(TInputType::itText, Second, QStringLiteral("b"));
    // The dialog opened last is the current one, but the first stays open underneath with its own
    // callback.
    EXPECT_EQ(TQuarvelInputDialogFrame::Current(), B);

    // Answers the older dialog while the newer one is on top, the order in which shared state
    // would mix the two up.
    A->OKButton()->Click();
    fw::TThread::ProcessQueuedEvents(); // frees the first overlay with its own configurations
    ASSERT_EQ(First.Got.size(), 1);
    EXPECT_EQ(First.Got[0].TextValue, QStringLiteral("a"));
    EXPECT_TRUE(Second.Got.isEmpty());
    EXPECT_EQ(TQuarvelInputDialogFrame::Current(), B); // answering the first left the second current

    B->CancelButton()->Click(); // reads the second's own configuration
    ASSERT_EQ(Second.Got.size(), 1);
    EXPECT_FALSE(Second.Got[0].OK);
}

// Fault: freeing the component under its open dialog left buttons pointing into freed settings.
TEST_F(InputDialogTest, FreeingTheComponentClosesItsDialogSilently)
{
    auto* Dialog = new TQuarvelInputDialog(Form);
    TResults Results;
    Dialog->ShowAsync(Results.Proc());
    ASSERT_TRUE(Dialog->IsShowing());
    // Frees the component while its dialog is open. The dialog has to close at once, as its
    // buttons use the component's settings.
    Dialog->Free();
    EXPECT_FALSE(TQuarvelInputDialogFrame::IsShowing());
    // Runs the delayed freeing of the overlay with the component already gone, and gives a late
    // result the chance to show up.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(Results.Got.isEmpty());
}

TEST_F(InputDialogTest, ComponentDefaultsAndExecute)
{
    TQuarvelInputDialog Dialog(nullptr);
    EXPECT_EQ(Dialog.Title(), QStringLiteral("Input"));
    EXPECT_EQ(Dialog.Prompt(), QStringLiteral("Please enter a value:"));
    EXPECT_EQ(Dialog.Buttons()->Cancel()->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);
    Dialog.SetTextPrompt(QStringLiteral("type here"));
    // Execute does not wait: it shows the dialog and returns a result with OK false and no text,
    // which here means "not answered yet" and not "cancelled".
    const TInputDialogResult R = Dialog.Execute();
    EXPECT_FALSE(R.OK);
    EXPECT_TRUE(R.TextValue.isEmpty());
    ASSERT_TRUE(Dialog.IsShowing()); // returns at once, dialog still up
    TQuarvelInputDialogFrame* Frame = TQuarvelInputDialogFrame::Current();
    // The component's settings reach the frame, both the edit's placeholder and the default
    // prompt.
    EXPECT_EQ(Frame->Edit()->TextPrompt(), QStringLiteral("type here"));
    EXPECT_EQ(Frame->PromptLabel()->Text(), QStringLiteral("Please enter a value:"));
    // Closed while the component is still alive, since it leaves scope at the end of the test.
    Dialog.Close();
    EXPECT_FALSE(Dialog.IsShowing());
}
