// The chat page opened through the main form: the preloaded conversation, the contact's reply
// sequence on the manual clock (it goes on while another page shows), the side panel's buttons
// and switches, taps on messages and the chat view's height following the page.

#include "demo/Frame_Chat.h"
#include "demo/untSupport.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "media/Quarvel.ChatView.h"

#include "framework/Bitmap.h"
#include "framework/DateUtils.h"
#include "framework/ScrollBox.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

#include "tests/PixelProbe.h"
#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// The fixture opens the page through the main form's own action, so every test starts from the
// preloaded conversation. Page and View are found once in SetUp; the panel's buttons and labels
// are looked up by name at each use.
class ChatPageTest : public DemoPage::TDemoPageTest {
protected:
    // The base SetUp runs first because Open works on what it prepares. A failed ASSERT here makes
    // gtest skip the test body, which is why the tests use Page and View without checking them
    // again.
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        Page = Open<TFR_Chat>(&TQuarvelDemoForm::actChatExecute, "tiChat");
        ASSERT_TRUE(Page);
        View = Part<TQuarvelChatView>("cvMain");
        ASSERT_TRUE(View);
    }
    QString Status() const { return Part<TQuarvelLabel>("lblChatStatus")->Text(); }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    // Needs at least one message: on an empty view the index would be -1. The tests that clear the
    // view therefore check Count() instead.
    TQuarvelChatMessage* Last() const { return View->GetMessage(View->Count() - 1); }
    // Types and sends through the view itself, so the message takes the same path as a user's and
    // sets off the contact's reply sequence.
    void Say(const QString& Text)
    {
        View->SetInputText(Text);
        View->Send();
    }

    TFR_Chat* Page = nullptr;
    TQuarvelChatView* View = nullptr;
};

TEST_F(ChatPageTest, OpensOnTheTwoDayConversationAtItsEnd)
{
    // An ASSERT, since the checks below reach for messages 0, 5, 6 and 7 by index.
    ASSERT_EQ(View->Count(), 8);
    EXPECT_EQ(View->GetMessage(0)->Kind(), TQuarvelChatMessageKind::chkSystem);
    EXPECT_EQ(View->GetMessage(0)->Text(), TFR_Chat::ContactName() + " joined the chat");
    // DateOf drops the time of day, so only the day counts: the conversation starts yesterday.
    EXPECT_DOUBLE_EQ(fw::DateOf(View->GetMessage(0)->Time()), fw::Date() - 1);
    TQuarvelChatMessage* Photo = View->GetMessage(5);
    ASSERT_NE(Photo->Image(), nullptr);
    EXPECT_EQ(Photo->Image()->Width(), 640);
    EXPECT_EQ(Photo->Image()->Height(), 420);
    // The two newest messages differ on purpose: number 7 is delivered, number 6 already read.
    EXPECT_EQ(Last()->Status(), TQuarvelChatMessageStatus::chsDelivered);
    EXPECT_EQ(View->GetMessage(6)->Status(), TQuarvelChatMessageStatus::chsRead);
    EXPECT_TRUE(View->IsAtBottom());
    int Separators = 0;
    // Each comparison adds 0 or 1. A conversation spread over yesterday and today has one
    // separator for each day, hence 2.
    for (const auto& It : View->Items())
        Separators += It.Kind == TQuarvelChatView::TItemKind::ikDate;
    EXPECT_EQ(Separators, 2);
    EXPECT_EQ(Status(), "Type a message and press Send: Maya reads it and answers.");
}

// Counted from the second message, the steps checked are sent at 600 ms, delivered at 1300, read
// with typing shown at 2200, and the answer at 4000. Both messages must reach each state that is
// checked for both, and together they get a single answer.
TEST_F(ChatPageTest, SentMessagesTickThroughAndGetOneAnswerEvenWhileThePageIsHidden)
{
    Say(QStringLiteral("first"));
    TQuarvelChatMessage* First = Last();
    // Short enough to leave the first message at chsSending, so the second one joins before the
    // first tick.
    fw::TClock::Advance(300);
    Say(QStringLiteral("second")); // 0.3 s later: both go through the ticks together
    TQuarvelChatMessage* Second = Last();
    EXPECT_EQ(First->Status(), TQuarvelChatMessageStatus::chsSending);

    Form->actLEDMessageExecute(nullptr); // the sequence runs on while another page shows
    fw::TClock::Advance(600);
    EXPECT_EQ(First->Status(), TQuarvelChatMessageStatus::chsSent);
    EXPECT_EQ(Second->Status(), TQuarvelChatMessageStatus::chsSent);
    fw::TClock::Advance(700);
    EXPECT_EQ(Second->Status(), TQuarvelChatMessageStatus::chsDelivered);
    fw::TClock::Advance(900);
    EXPECT_EQ(First->Status(), TQuarvelChatMessageStatus::chsRead);
    EXPECT_EQ(Second->Status(), TQuarvelChatMessageStatus::chsRead);
    EXPECT_TRUE(View->IsTyping());
    // Taken while the typing sign shows, so that Count + 1 below means the answer and nothing
    // else.
    const int32_t Count = View->Count();
    fw::TClock::Advance(1800);
    EXPECT_FALSE(View->IsTyping());
    ASSERT_EQ(View->Count(), Count + 1);
    EXPECT_EQ(Last()->Text(), "Sounds good to me!");
    EXPECT_EQ(Last()->SenderName(), TFR_Chat::ContactName());
    // The timer has to be off once the answer is in. The further 5000 ms then show that no later
    // step adds a second answer for the other message.
    EXPECT_FALSE(Page->ReplyTimer()->Enabled());
    fw::TClock::Advance(5000);
    EXPECT_EQ(View->Count(), Count + 1); // one answer
}

TEST_F(ChatPageTest, ClearDuringTypingStopsTheAnswer)
{
    Say(QStringLiteral("hello"));
    // The three steps up to the read state, 2200 ms in all, after which the contact is typing but
    // has not answered yet.
    fw::TClock::Advance(600 + 700 + 900);
    ASSERT_TRUE(View->IsTyping());
    Click("butClear");
    EXPECT_FALSE(View->IsTyping());
    EXPECT_EQ(View->Count(), 0);
    // Well past the 1800 ms that the answer would still have needed, so an empty view here means
    // that the pending answer was dropped and not just late.
    fw::TClock::Advance(5000);
    EXPECT_EQ(View->Count(), 0);

    // Start again loads the conversation; the answers go on where they were.
    Click("butRestart");
    EXPECT_EQ(View->Count(), 8);
}

TEST_F(ChatPageTest, AnswersAndPhotosComeInTurn)
{
    // Each click moves on by one answer and the list wraps round, so the ninth click gives the
    // first text and the tenth the second.
    for (int I = 0; I < 9; ++I)
        Click("butIncoming");
    EXPECT_EQ(Last()->Text(), "Sounds good to me!"); // the ninth is the first again
    Click("butIncoming");
    EXPECT_EQ(Last()->Text(), "Ha, that's brilliant");

    Click("butIncomingPhoto");
    ASSERT_NE(Last()->Image(), nullptr);
    EXPECT_EQ(Last()->Image()->Size(), fw::TSizeF(640, 480));
    EXPECT_EQ(Last()->Text(), "Here's another one");
    // The middle of the top row is enough to tell which pair of colours painted the picture.
    EXPECT_TRUE(Near(PixelAt(*Last()->Image(), 320, 0), 0xFF1A237E)); // the blue pair's top
    Click("butIncomingPhoto");
    EXPECT_EQ(Last()->Image()->Size(), fw::TSizeF(640, 420));
    EXPECT_TRUE(Near(PixelAt(*Last()->Image(), 320, 0), 0xFFE65100)); // the yellow-orange pair's top

    Click("butSystem");
    EXPECT_EQ(Last()->Kind(), TQuarvelChatMessageKind::chkSystem);
    EXPECT_EQ(Last()->Text(), "Theo was added to the chat");

    // One button works both ways: the first click shows the typing sign under the contact's name,
    // the second takes it away.
    Click("butTyping");
    EXPECT_TRUE(View->IsTyping());
    EXPECT_EQ(View->TypingName(), TFR_Chat::ContactName());
    Click("butTyping");
    EXPECT_FALSE(View->IsTyping());
}

TEST_F(ChatPageTest, SwitchesAndTaps)
{
    // Setting a switch from code has to reach the view just as a click would, with no further call
    // to the page.
    Part<TQuarvelAdvancedSwitch>("swAvatars")->SetIsOn(false);
    EXPECT_FALSE(View->ShowAvatars());
    Part<TQuarvelAdvancedSwitch>("swNames")->SetIsOn(false);
    EXPECT_FALSE(View->ShowSenderNames());
    Part<TQuarvelAdvancedSwitch>("swTimes")->SetIsOn(false);
    EXPECT_FALSE(View->ShowTimestamps());
    Part<TQuarvelAdvancedSwitch>("swDates")->SetIsOn(false);
    EXPECT_FALSE(View->ShowDateSeparators());

    // Finds the laid-out item that belongs to the message and presses and releases at one point
    // inside its bubble. An index whose message has no item does nothing.
    const auto Tap = [&](int Index) {
        for (const auto& It : View->Items())
            if (It.Msg == View->GetMessage(Index)) {
                // Bubble is in the coordinates of the items, so TopOffset is added to reach those
                // of Content. With a Top of 50 and a TopOffset of 30 the press lands at Y 90.
                const fw::TPointF P(It.Bubble.Left + 20, It.Bubble.Top + 10 + View->TopOffset());
                View->Content()->MouseDown(fw::mbLeft, {}, P.X, P.Y);
                View->Content()->MouseUp(fw::mbLeft, {}, P.X, P.Y);
            }
    };
    // Message 5 is the preloaded photo of 640 by 420, so the status names its size and not a text.
    Tap(5);
    EXPECT_EQ(Status(), "Tapped a photo (640 x 420)");
    Tap(1);
    EXPECT_EQ(Status(), "Tapped: Hey! Are we still on for Saturday?");

    // A held press offers what an app could do, in the demo toast at the bottom centre.
    for (const auto& It : View->Items())
        if (It.Msg == View->GetMessage(1)) {
            const fw::TPointF P(It.Bubble.Left + 20, It.Bubble.Top + 10 + View->TopOffset());
            View->Content()->MouseDown(fw::mbLeft, {}, P.X, P.Y);
            // Held at one point for 550 ms, the press becomes a long press. The MouseUp after it
            // must then not count as a tap, which the unchanged status shows at the end.
            fw::TClock::Advance(550);
            View->Content()->MouseUp(fw::mbLeft, {}, P.X, P.Y);
        }
    ASSERT_NE(CurrentDemoToast(), nullptr);
    EXPECT_EQ(CurrentDemoToast()->Message(), "Long press - an app could offer Copy, Reply or Delete here");
    EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpBottomCenter);
    EXPECT_EQ(Status(), "Tapped: Hey! Are we still on for Saturday?"); // no tap after the hold
}

TEST_F(ChatPageTest, TheChatViewFillsThePageWithinItsBounds)
{
    const auto Classes = [&] { return View->QuarvelCSS()->CSSClasses(); };
    auto* Box = Part<fw::TVertScrollBox>("vsbMain");
    // The room from the view's top to the bottom of the scroll box, less 12, cut to a whole
    // number. A box 700 high with the view at 88.5 gives 599.5 and so 599.
    const auto Below = [&] { return int(std::trunc(Box->Height() - View->Position()->Y() - 12)); };
    // One height for each branch of the clamp: below 320, in between, and above 760.
    const struct {
        float FormHeight;
        const char* Why;
    } Cases[] = { { 300, "short: the least" }, { 800, "between" }, { 3000, "tall: the most" } };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Why);
        Form->SetClientHeight(int(C.FormHeight));
        // The layout has to settle before the reads, since Below() and the height class both
        // depend on the new form height.
        Settle();
        EXPECT_EQ(Classes(), QStringLiteral("col-12 col-md-7 m-2 h-%1px").arg(std::clamp(Below(), 320, 760)));
    }
    // The form is still 3000 high from the last case. The bounds are now checked as plain numbers,
    // so that they do not rest on the formula used in the loop.
    EXPECT_EQ(Classes(), "col-12 col-md-7 m-2 h-760px");
    Form->SetClientHeight(300);
    Settle();
    EXPECT_LT(Below(), 332);
    EXPECT_EQ(Classes(), "col-12 col-md-7 m-2 h-320px");
}

} // namespace
