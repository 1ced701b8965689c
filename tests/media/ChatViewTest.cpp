// The chat view: grouping and date separators, picture and bubble sizes, the typing row, the
// layout of appended messages, stick-to-bottom scrolling with its count of unseen messages and
// the down button, taps and long presses on the manual clock, avatars and corners, colours, and
// the input bar: its growth, Return and Shift+Return, the emoji picker and the camera buttons.

#include "media/Quarvel.ChatView.h"
#include "media/Quarvel.EmojiPicker.h"

#include "../PixelProbe.h"

#include "camera/Quarvel.Camera.h"
#include "core/Quarvel.StyleController.Groups.Media.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/Clock.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Memo.h"
#include "framework/ScrollBar.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"
#include "framework/TextLayout.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

#include <cmath>

using namespace Quarvel;
using TItemKind = TQuarvelChatView::TItemKind;

namespace {

/// Saturday 20 June 2026, 12:00.
const fw::TDateTime ChatNow = fw::EncodeDateTime(2026, 6, 20, 12, 0, 0, 0);

/// The height the view measures a message text at: whole pixels, at the text size, wrapped at W.
float ChatTextHeight(const QString& Text, float Size, float W)
{
    fw::TTextLayout L;
    L.SetText(Text);
    L.Font()->SetSize(Size);
    L.SetWordWrap(true);
    // Only the width is meant to bind. The height is set far beyond any text used here, so the
    // measured height depends on the wrapping alone.
    L.SetMaxSize(fw::TSizeF(W, 100000));
    return std::ceil(L.TextHeight());
}

// Taking the date of ChatNow drops its 12:00, whole days are subtracted and the time of day is
// added. ChatAt(1, 23, 58) is therefore 19 June 23:58, two minutes before today begins, and a
// negative DaysBack gives a day to come: ChatAt(-1, 8, 0) is 21 June 08:00.
fw::TDateTime ChatAt(int DaysBack, int H, int M, int S = 0)
{
    return fw::DateOf(ChatNow) - DaysBack + fw::EncodeTime(uint16_t(H), uint16_t(M), uint16_t(S), 0);
}

/// A view of the given width on a shown form, with "now" pinned.
struct ChatViewTest : ::testing::Test {
    QTemporaryDir Home;
    // Read while the fixture is being constructed, which comes before SetUp puts the temporary
    // directory in its place. TearDown needs this value to restore the variable for later tests in
    // the same process.
    QByteArray OldHome = qgetenv("HOME");
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    // Must stay declared after Form, since members are initialised in order and the form is passed
    // as the owner. Both are built before SetUp runs, so their constructors still see the old HOME
    // and the unpinned time. The QPointers turn null when the objects are destroyed, so neither is
    // left dangling after the form is freed.
    QPointer<TQuarvelChatView> View = new TQuarvelChatView(Form);

    void SetUp() override
    {
        qputenv("HOME", Home.path().toUtf8());
        // Has to precede the first message: one added without a time takes "now", and the captions
        // of the date separators are worked out from it.
        fw::SetNowProvider([] { return ChatNow; });
        Form->SetClientWidth(800);
        Form->SetClientHeight(700);
        Form->Show();
        View->SetParent(Form);
        View->SetBounds(0, 0, 500, 600);
    }
    // The queue is drained twice. The first run lets pending calls reach a form and view that
    // still exist, the second takes up whatever freeing them has queued. The pinned time and HOME
    // are given back only after that, so the late calls still run under the conditions of the
    // test.
    void TearDown() override
    {
        fw::TThread::ProcessQueuedEvents();
        if (Form)
            Form->Free();
        fw::TThread::ProcessQueuedEvents();
        fw::SetNowProvider(nullptr);
        qputenv("HOME", OldHome);
    }

    QList<TQuarvelChatView::TItem> RowsOf(TItemKind Kind) const
    {
        // The rows are copied out, so the result stays usable after the view lays out again. RowOf
        // differs here: it hands out a reference.
        QList<TQuarvelChatView::TItem> Out;
        for (const auto& It : View->Items())
            if (It.Kind == Kind)
                Out.append(It);
        return Out;
    }
    /// The row of a message.
    const TQuarvelChatView::TItem& RowOf(const TQuarvelChatMessage* M) const
    {
        // The reference returned points into the view's own list of rows. Adding a message or
        // changing a setting can rebuild that list, so take the row again afterwards instead of
        // keeping it across such a call.
        for (const auto& It : View->Items())
            if (It.Msg == M)
                return It;
        // A reference needs an object to refer to even when the message has no row. The static
        // empty row lets the test record the failure and go on to its remaining checks instead of
        // crashing.
        static const TQuarvelChatView::TItem None;
        ADD_FAILURE() << "no row";
        return None;
    }
    // The farthest scroll position: content 1000 high in a box of 600 gives 400. Content no higher
    // than the box gives 0, not a negative position.
    float MaxScroll() const { return std::max(0.0f, View->Content()->Height() - View->ScrollBox()->Height()); }
    void ScrollTo(float Y) const { View->ScrollBox()->SetViewportPosition(fw::TPointF(0, Y)); }
    /// Enough incoming messages to scroll well past the viewport.
    void Fill(int N = 40) const
    {
        // One batch, so the whole filling costs a single layout pass. Indices divisible by 3 are
        // outgoing, the others come from Ann Lee. The messages stand 7 minutes apart from 08:00,
        // so the last of 40 is at 08:00 + 273 minutes = 12:33. An N above 138 would run past
        // midnight and bring in a second date separator.
        View->BeginUpdate();
        for (int I = 0; I < N; ++I)
            View->AddMessage(QStringLiteral("Filler line %1").arg(I), I % 3 == 0, QStringLiteral("Ann Lee"),
                fw::IncMinute(ChatAt(0, 8, 0), I * 7));
        View->EndUpdate();
    }
    // The point is in the coordinates of the scrolled content, not of the view, so a row can be
    // pressed without allowing for the scroll position.
    void Press(const fw::TPointF& P) const { View->Content()->MouseDown(fw::mbLeft, {}, P.X, P.Y); }
    void Release(const fw::TPointF& P) const { View->Content()->MouseUp(fw::mbLeft, {}, P.X, P.Y); }
    // Rows count their Y from the top of the conversation, while the content may place that
    // conversation lower down. TopOffset is that shift, and without it a press in a short
    // conversation would land in the empty space above the bubbles.
    static fw::TPointF MidOf(const TQuarvelChatView::TItem& It, float TopOffset)
    {
        return fw::TPointF((It.Bubble.Left + It.Bubble.Right) / 2, (It.Bubble.Top + It.Bubble.Bottom) / 2 + TopOffset);
    }
    void Key(uint16_t K, QChar C = QChar(), fw::TShiftState Shift = {}) const
    {
        View->InputMemo()->KeyDown(K, C, Shift);
    }
    void Type(const QString& S) const
    {
        for (QChar C : S) {
            // Key code 0 marks a plain character. Return and the like need their code and go
            // through Key instead.
            uint16_t K = 0;
            View->InputMemo()->KeyDown(K, C, {});
        }
    }
};

// ---------------------------------------------------------------- the message model

TEST_F(ChatViewTest, SettingsAreClampedAndTimeZeroMeansNow)
{
    View->SetGroupInterval(-3);
    EXPECT_EQ(View->GroupInterval(), 0);
    // The width is a share of the row and not a number of pixels, so 1 would mean the full row.
    // Values are held between 0.4 and 0.95.
    View->SetMaxBubbleWidth(1);
    EXPECT_FLOAT_EQ(View->MaxBubbleWidth(), 0.95f);
    View->SetMaxBubbleWidth(0.1f);
    EXPECT_FLOAT_EQ(View->MaxBubbleWidth(), 0.4f);
    View->SetTextSize(4);
    EXPECT_FLOAT_EQ(View->TextSize(), 8);
    View->SetBubbleRadius(50);
    EXPECT_FLOAT_EQ(View->BubbleRadius(), 30);

    TQuarvelChatMessage* M = View->AddMessage(QStringLiteral("hi"), false);
    EXPECT_DOUBLE_EQ(M->Time(), ChatNow);
    EXPECT_EQ(M->Owner(), View.data());
    EXPECT_EQ(View->IndexOf(M), 0);
    // With one message held, index 0 is the only valid one. Both the first index past the end and
    // a negative one raise instead of returning null.
    EXPECT_THROW(View->GetMessage(1), fw::EArgumentOutOfRangeException);
    EXPECT_THROW(View->GetMessage(-1), fw::EArgumentOutOfRangeException);

    M->SetID(QStringLiteral("a1"));
    EXPECT_EQ(View->FindMessage(QStringLiteral("a1")), M);
    EXPECT_EQ(View->FindMessage(QStringLiteral("A1")), nullptr); // case-sensitive

    // This message lives on the stack and was never given to the view. DeleteMessage has to leave
    // it alone, because freeing it there would destroy it a second time when the test ends.
    TQuarvelChatMessage Stranger;
    View->DeleteMessage(&Stranger); // not held: nothing happens
    EXPECT_EQ(View->Count(), 1);
    View->DeleteMessage(M);
    EXPECT_EQ(View->Count(), 0);
    EXPECT_TRUE(View->Items().isEmpty());
}

TEST(ChatViewStreamTest, OnlyChangedSettingsAreWrittenAndTheOwnControlsNever)
{
    // Reading the text back creates the view from its class name, which works only once the class
    // is registered.
    RegisterChatViewClasses();
    fw::TForm Root(nullptr);
    Root.SetName(QStringLiteral("Root"));
    auto* View = new TQuarvelChatView(&Root);
    View->SetName(QStringLiteral("cv"));
    View->SetParent(&Root);
    // Taken before any setting is changed, so a property name found in it would mean that a
    // default is being written.
    const QString Plain = fw::WriteComponentText(View);
    for (const char* Default : { "MaxBubbleWidth", "TextSize", "BubbleRadius", "TimeFormat", "TodayText",
             "PlaceholderText", "GroupInterval", "OutgoingColor" })
        EXPECT_FALSE(Plain.contains(QLatin1String(Default))) << Default;
    EXPECT_FALSE(Plain.contains(QLatin1String("TMemo"))); // built in code, never stored
    EXPECT_FALSE(Plain.contains(QLatin1String("TVertScrollBox")));

    View->SetMaxBubbleWidth(0.5f);
    View->SetTextSize(18);
    View->SetTodayText(QStringLiteral("Now"));
    View->SetShowAvatars(false);
    const QString Text = fw::WriteComponentText(View);
    fw::TForm Other(nullptr);
    auto* Copy = dynamic_cast<TQuarvelChatView*>(fw::ReadComponentText(Text, nullptr, &Other));
    ASSERT_NE(Copy, nullptr);
    EXPECT_FLOAT_EQ(Copy->MaxBubbleWidth(), 0.5f);
    EXPECT_FLOAT_EQ(Copy->TextSize(), 18);
    EXPECT_EQ(Copy->TodayText(), "Now");
    EXPECT_FALSE(Copy->ShowAvatars());
    // If the inner controls were stored as well, the copy would hold those it builds itself and
    // those it read, and its count would be higher than the original's.
    EXPECT_EQ(Copy->ComponentCount(), View->ComponentCount()); // no second set of own controls
}

TEST_F(ChatViewTest, NeighboursGroupBySenderSideDayAndInterval)
{
    const struct {
        const char* Why;
        bool OutA, OutB;
        const char *NameA, *NameB;
        fw::TDateTime A, B;
        // In minutes, and the gap must be strictly smaller: with 5, a gap of 4:59 joins and one of
        // 5:00 does not. With 0 even two messages of the same moment stay apart, since a gap of 0
        // is not below 0.
        int Interval;
        bool Joined;
    } Cases[] = {
        { "names equal ignoring case, 3 minutes", false, false, "Support", "support", ChatAt(0, 10, 0),
            ChatAt(0, 10, 3), 5, true },
        { "4:59 apart groups", false, false, "Ann", "Ann", ChatAt(0, 10, 0), ChatAt(0, 10, 4, 59), 5, true },
        { "5 minutes apart does not", false, false, "Ann", "Ann", ChatAt(0, 10, 0), ChatAt(0, 10, 5), 5, false },
        { "interval 0 groups nothing", false, false, "Ann", "Ann", ChatAt(0, 10, 0), ChatAt(0, 10, 0), 0, false },
        { "across midnight never", false, false, "Ann", "Ann", ChatAt(1, 23, 58), ChatAt(0, 0, 1), 5, false },
        { "other sender", false, false, "Ann", "Bob", ChatAt(0, 10, 0), ChatAt(0, 10, 1), 5, false },
        { "other side", true, false, "", "", ChatAt(0, 10, 0), ChatAt(0, 10, 1), 5, false },
        { "two outgoing without names", true, true, "", "", ChatAt(0, 10, 0), ChatAt(0, 10, 1), 5, true },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Why);
        // The last message of the previous case would otherwise stand before A and could join it
        // or change the separators.
        View->Clear();
        View->SetGroupInterval(C.Interval);
        TQuarvelChatMessage* A = View->AddMessage(QStringLiteral("first"), C.OutA, QString::fromUtf8(C.NameA), C.A);
        TQuarvelChatMessage* B = View->AddMessage(QStringLiteral("second"), C.OutB, QString::fromUtf8(C.NameB), C.B);
        const auto& RA = RowOf(A);
        const auto& RB = RowOf(B);
        EXPECT_EQ(RA.JoinNext, C.Joined);
        EXPECT_EQ(RB.JoinPrev, C.Joined);
        if (C.Joined) {
            // Inside a group the bubbles sit 2 pixels apart, measured from the bottom of the first
            // row to the top of the second.
            EXPECT_FLOAT_EQ(RB.Y - (RA.Y + RA.H), 2);
            EXPECT_FALSE(RB.ShowName); // the name opens a group
            EXPECT_FALSE(RA.ShowAvatar); // the avatar closes it
        }
    }
    // Between 23:58 and 00:01 stands a separator.
    View->Clear();
    View->AddMessage(QStringLiteral("late"), false, QStringLiteral("Ann"), ChatAt(1, 23, 58));
    View->AddMessage(QStringLiteral("early"), false, QStringLiteral("Ann"), ChatAt(0, 0, 1));
    // The four rows are a separator for 19 June, "late", a separator for 20 June and "early", so
    // the one between the messages is at index 2. The three minutes between them are below the
    // interval, yet the change of day still splits them.
    ASSERT_EQ(View->Items().size(), 4);
    EXPECT_EQ(View->Items()[2].Kind, TItemKind::ikDate);

    View->Clear();
    View->SetShowDateSeparators(false);
    TQuarvelChatMessage* M = View->AddMessage(QStringLiteral("x"), false, QStringLiteral("Ann"), ChatAt(0, 9, 0));
    EXPECT_TRUE(RowsOf(TItemKind::ikDate).isEmpty());
    // With no separator before it, the first message starts at the top margin of 10 pixels.
    EXPECT_FLOAT_EQ(RowOf(M).Y, 10);
}

TEST_F(ChatViewTest, DateCaptionsFollowTheDistanceToToday)
{
    // Today is Saturday 20 June 2026; the locale is pinned to US English.
    const struct {
        // Calendar days count, not spans of 24 hours: yesterday 23:59 is only 12 hours and 1
        // minute before ChatNow but reads "Yesterday". Two to six days back give the weekday
        // alone. At seven days the weekday would be the same as today's, so the date is added. A
        // date in another year shows the year and drops the weekday.
        fw::TDateTime When;
        const char* Caption;
    } Cases[] = {
        { ChatAt(0, 0, 0), "Today" }, { ChatAt(1, 23, 59), "Yesterday" }, { ChatAt(2, 8, 0), "Thursday" },
        { ChatAt(6, 8, 0), "Sunday" }, { ChatAt(7, 8, 0), "Saturday 13 June" }, // a week back: day and month
        { ChatAt(-1, 8, 0), "Sunday 21 June" }, // tomorrow too
        { fw::EncodeDateTime(2025, 12, 31, 8, 0, 0, 0), "31 December 2025" }, // another year
    };
    for (const auto& C : Cases)
        EXPECT_EQ(View->DateCaption(C.When), QString::fromUtf8(C.Caption));
    View->SetTodayText(QStringLiteral("Heute"));
    EXPECT_EQ(View->DateCaption(ChatNow), "Heute");
}

TEST_F(ChatViewTest, PicturesScaleIntoTheBubble)
{
    const struct {
        int W, H;
        // The picture is scaled to fit 260 by 300 and then raised to the least size. 100 x 50
        // grows by 2.6 to 260 x 130. 2000 x 4000 would be 520 high at full width, so the height
        // decides and gives 150 x 300. 1000 x 10 comes to 260 x 2.6 and is raised to 60 high; 10 x
        // 100 comes to 30 x 300 and is raised to 120 wide. The raised sizes no longer keep the
        // picture's proportions.
        float DW, DH;
    } Cases[] = {
        { 100, 50, 260, 130 }, // small pictures are enlarged
        { 2000, 4000, 150, 300 }, // the height limit
        { 1000, 10, 260, 60 }, // at least 60 high
        { 10, 100, 120, 300 }, // at least 120 wide
    };
    for (const auto& C : Cases) {
        // The bitmap goes at the end of each round while its message stays in the view and is laid
        // out again later, so the message must not depend on it.
        fw::TBitmap B(C.W, C.H);
        B.Clear(0xFF336699);
        TQuarvelChatMessage* M = View->AddImage(&B, true);
        const auto& R = RowOf(M);
        SCOPED_TRACE(C.W);
        EXPECT_FLOAT_EQ(R.ImageRect.Width(), C.DW);
        EXPECT_FLOAT_EQ(R.ImageRect.Height(), C.DH);
        EXPECT_FLOAT_EQ(R.Bubble.Width(), C.DW + 6);
        EXPECT_FLOAT_EQ(R.H, C.DH + 6); // no caption, no name
        EXPECT_NE(M->Image(), &B); // a copy
    }
    // Without a picture an image message is a text bubble of its caption.
    TQuarvelChatMessage* Empty = View->AddImage(nullptr, false, QStringLiteral("caption"));
    EXPECT_EQ(Empty->Image(), nullptr);
    EXPECT_TRUE(RowOf(Empty).ImageRect.IsEmpty());
}

TEST_F(ChatViewTest, BubblesAreFourteenTallerThanTheirTextOrTakeALineForTheTime)
{
    // The widest text: the bubble's share of the width less the avatar column, less padding.
    const float T = std::max(80.0f, (View->LayoutWidth() - 20 - 36) * View->MaxBubbleWidth()) - 24;
    TQuarvelChatMessage* Short = View->AddMessage(QStringLiteral("ok"), true);
    const auto& RS = RowOf(Short);
    EXPECT_TRUE(RS.MetaInline);
    // The text counts as at least 14 high, the height of the line with the time, and 14 more go to
    // the padding above and below it.
    EXPECT_FLOAT_EQ(RS.H, std::max(ChatTextHeight(QStringLiteral("ok"), 15, T), 14.0f) + 14);

    // A long word that fills the line leaves no room for the time after it.
    QString Long;
    while (Long.size() < 400)
        Long += QStringLiteral("wide words ");
    TQuarvelChatMessage* L = View->AddMessage(Long.trimmed(), true);
    const auto& RL = RowOf(L);
    // Whether the time fits after the last word depends on the font in use, so the extra 14 pixels
    // for a line of its own are checked only when it did not fit.
    if (!RL.MetaInline)
        EXPECT_FLOAT_EQ(RL.H, ChatTextHeight(L->Text(), 15, T) + 14 + 14);
    EXPECT_GT(RL.H, 3 * 14.0f); // wraps to several lines

    // Names open incoming groups and take 17 pixels.
    View->SetShowTimestamps(false);
    TQuarvelChatMessage* Named = View->AddMessage(QStringLiteral("ok"), false, QStringLiteral("Ann Lee"));
    // The message before it is outgoing, so this one opens a new group and shows its sender.
    EXPECT_TRUE(RowOf(Named).ShowName);
    EXPECT_FLOAT_EQ(RowOf(Named).H, std::max(ChatTextHeight(QStringLiteral("ok"), 15, T), 14.0f) + 17 + 14);
    // The text begins below the upper half of the padding, 7 pixels, and the 17 of the name.
    EXPECT_FLOAT_EQ(RowOf(Named).TextTop, RowOf(Named).Y + 7 + 17);
}

// Adding one message lays out only what it changes; the rows must equal those of a whole pass.
TEST_F(ChatViewTest, AppendedMessagesLayOutAsAWholePassWould)
{
    View->SetHeight(1200); // no scroll bar comes to narrow the rows
    // The typing row is there from the start, so every appended message has to be placed in front
    // of it and push it down, which is the harder case for a partial layout.
    View->ShowTyping(QStringLiteral("Ann Lee"));
    const int PassesBefore = View->LayoutPasses();
    View->AddSystemMessage(QStringLiteral("Ann joined"), ChatAt(1, 18, 0));
    View->AddMessage(QStringLiteral("hello"), false, QStringLiteral("Ann Lee"), ChatAt(1, 18, 1));
    View->AddMessage(QStringLiteral("again"), false, QStringLiteral("ann lee"), ChatAt(1, 18, 2));
    View->AddMessage(QStringLiteral("mine"), true, QString(), ChatAt(1, 18, 3));
    View->AddMessage(QStringLiteral("next day"), true, QString(), ChatAt(0, 8, 0));
    View->AddMessage(QStringLiteral("grouped"), true, QString(), ChatAt(0, 8, 1));
    fw::TBitmap B(40, 30);
    View->AddImage(&B, false, QStringLiteral("look"), QStringLiteral("Ann Lee"), ChatAt(0, 8, 2));
    // Seven messages were appended outside a batch, and each counts as one pass. A layout that ran
    // again to correct itself would show up here.
    EXPECT_EQ(View->LayoutPasses() - PassesBefore, 7);
    // A copy of the list, needed because the next setting makes the view build its rows anew. The
    // total height is kept for the same reason.
    const QList<TQuarvelChatView::TItem> Appended = View->Items();
    const float Total = View->TotalHeight();

    // Setting the format to the value it already has still lays everything out, and changes
    // nothing that could make the rows differ.
    View->SetTimeFormat(View->TimeFormat()); // a whole pass
    const QList<TQuarvelChatView::TItem>& Whole = View->Items();
    ASSERT_EQ(Appended.size(), Whole.size());
    EXPECT_FLOAT_EQ(Total, View->TotalHeight());
    for (qsizetype I = 0; I < Whole.size(); ++I) {
        SCOPED_TRACE(I);
        const auto& A = Appended[I];
        const auto& W = Whole[I];
        EXPECT_EQ(A.Kind, W.Kind);
        EXPECT_EQ(A.Msg, W.Msg);
        EXPECT_EQ(A.Caption, W.Caption);
        EXPECT_EQ(A.Bubble, W.Bubble);
        EXPECT_EQ(A.ImageRect, W.ImageRect);
        EXPECT_FLOAT_EQ(A.Y, W.Y);
        EXPECT_FLOAT_EQ(A.TextTop, W.TextTop);
        EXPECT_EQ(A.ShowName, W.ShowName);
        EXPECT_EQ(A.ShowAvatar, W.ShowAvatar);
        EXPECT_EQ(A.JoinPrev, W.JoinPrev);
        EXPECT_EQ(A.JoinNext, W.JoinNext);
        EXPECT_EQ(A.MetaInline, W.MetaInline);
    }
    EXPECT_EQ(Whole.last().Kind, TItemKind::ikTyping);
}

// Inside a batch the pass waits for EndUpdate; the rows of messages freed meanwhile must not stay
// behind for a paint or a press to reach.
TEST_F(ChatViewTest, ClearingOrDeletingInsideABatchLeavesNoRowsOfFreedMessages)
{
    Fill(10);
    View->BeginUpdate();
    View->DeleteMessage(View->GetMessage(3));
    // The whole list of rows is dropped as soon as a message is deleted inside a batch, not just
    // the row concerned. The nine that remain get their rows back from the pass in EndUpdate.
    EXPECT_TRUE(View->Items().isEmpty());
    View->EndUpdate();
    EXPECT_EQ(View->Count(), 9);
    EXPECT_FALSE(View->Items().isEmpty());

    View->BeginUpdate();
    View->Clear();
    EXPECT_TRUE(View->Items().isEmpty());
    // Painting and pressing are the two ways to reach a row's message. Both run here while the
    // batch is still open, after all messages are gone. The picture itself is not looked at and is
    // freed at once.
    std::unique_ptr<fw::TBitmap>(View->MakeScreenshot());
    Press(fw::TPointF(100, 100));
    Release(fw::TPointF(100, 100));
    View->EndUpdate();
    EXPECT_EQ(View->Count(), 0);
}

TEST_F(ChatViewTest, TypingRowFollowsTheMessagesAndAnimatesOnTheClock)
{
    View->AddMessage(QStringLiteral("hi"), true);
    View->ShowTyping(QStringLiteral("Ann Lee"));
    ASSERT_TRUE(View->IsTyping());
    const auto& T = View->Items().last();
    ASSERT_EQ(T.Kind, TItemKind::ikTyping);
    const auto& Before = View->Items()[View->Items().size() - 2];
    EXPECT_FLOAT_EQ(T.Y, Before.Y + Before.H + 10);
    // The bubble is 64 wide and 36 high and starts 10 pixels in, after the 36 of the avatar
    // column: from 46 to 110.
    EXPECT_EQ(T.Bubble, fw::TRectF(36 + 10, T.Y, 36 + 74, T.Y + 36));
    EXPECT_TRUE(T.ShowAvatar);
    EXPECT_FLOAT_EQ(View->TotalHeight(), T.Y + 36 + 10);

    // T and Before refer into the list of rows and are not used from here on, because the calls
    // below may change that list.
    View->ShowTyping(QStringLiteral("Bob")); // only renames
    EXPECT_EQ(View->TypingName(), "Bob");
    EXPECT_EQ(RowsOf(TItemKind::ikTyping).size(), 1);

    const float Phase = View->TypingPhase();
    fw::TClock::Advance(200);
    // The phase advances by 1 a second, so 200 ms add 0.2. The tolerance allows for rounding when
    // the steps of the timer are summed.
    EXPECT_NEAR(View->TypingPhase() - Phase, 0.2f, 1e-4f);

    View->HideTyping();
    EXPECT_TRUE(RowsOf(TItemKind::ikTyping).isEmpty());
    EXPECT_FALSE(View->TypingTimer()->Enabled());
    const float Stopped = View->TypingPhase();
    fw::TClock::Advance(200);
    EXPECT_FLOAT_EQ(View->TypingPhase(), Stopped);
}

// ---------------------------------------------------------------- scrolling

TEST_F(ChatViewTest, ShortConversationsSitAtTheBottom)
{
    View->AddMessage(QStringLiteral("hi"), true);
    EXPECT_FLOAT_EQ(View->Content()->Height(), View->ScrollBox()->Height());
    // The content is stretched to the height of the box and the free space goes above the rows.
    // Rows taking 100 pixels of a box of 500 would start at 400.
    EXPECT_FLOAT_EQ(View->TopOffset(), View->ScrollBox()->Height() - View->TotalHeight());
}

TEST_F(ChatViewTest, BatchesLayOutOnceAndEndAtTheBottom)
{
    // A batch that overflows the viewport brings the scroll bar, which narrows the rows: still
    // one pass, so that no text is measured twice.
    int Passes = View->LayoutPasses();
    Fill();
    EXPECT_EQ(View->LayoutPasses(), Passes + 1);
    EXPECT_TRUE(View->ScrollBox()->VScrollBar()->Visible());
    ScrollTo(0);
    // The view is scrolled to the top and counted afresh, so the nested batch below starts away
    // from the bottom. Only the outer EndUpdate may lay out; the inner one leaves the count of
    // passes as it was.
    Passes = View->LayoutPasses();
    View->BeginUpdate();
    View->BeginUpdate();
    for (int I = 0; I < 10; ++I)
        View->AddMessage(QStringLiteral("batch %1").arg(I), false, QStringLiteral("Bob"));
    View->EndUpdate();
    EXPECT_EQ(View->LayoutPasses(), Passes);
    View->EndUpdate();
    EXPECT_EQ(View->LayoutPasses(), Passes + 1);
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, MaxScroll());
    // Although the view stood at the top and all ten messages are incoming, a batch ends at the
    // bottom and leaves nothing unseen. A single incoming message added outside a batch would have
    // been counted instead.
    EXPECT_EQ(View->NewMessagesBelow(), 0);
    View->EndUpdate(); // unmatched: nothing
    EXPECT_EQ(View->LayoutPasses(), Passes + 1);
}

TEST_F(ChatViewTest, UnseenIncomingMessagesAreCountedAndShownOnTheDownButton)
{
    Fill();
    // The checks below need the top to be well away from the bottom: more than 160 pixels for the
    // down button to show, more than 40 for the view not to count as being at the end.
    ASSERT_GT(MaxScroll(), 400);
    ScrollTo(0);
    View->AddMessage(QStringLiteral("new"), false, QStringLiteral("Bob"));
    EXPECT_EQ(View->NewMessagesBelow(), 1);
    View->AddSystemMessage(QStringLiteral("note")); // neither scrolls nor counts
    EXPECT_EQ(View->NewMessagesBelow(), 1);
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, 0);
    EXPECT_TRUE(View->DownButton()->Visible());
    EXPECT_EQ(View->DownButton()->Badge(), 1);

    // An own message goes to the bottom wherever the view stands, and arriving there clears the
    // count and hides the button.
    View->AddMessage(QStringLiteral("mine"), true); // always scrolls down
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, MaxScroll());
    EXPECT_EQ(View->NewMessagesBelow(), 0);
    EXPECT_FALSE(View->DownButton()->Visible());

    // At the bottom an incoming message keeps the view there and counts nothing.
    View->AddMessage(QStringLiteral("reply"), false, QStringLiteral("Bob"));
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, MaxScroll());
    EXPECT_EQ(View->NewMessagesBelow(), 0);

    EXPECT_EQ(TQuarvelChatIconButton::BadgeText(99), "99");
    EXPECT_EQ(TQuarvelChatIconButton::BadgeText(100), "99+");
}

TEST_F(ChatViewTest, DownButtonAndBottomThresholds)
{
    Fill();
    const float End = MaxScroll();
    // Above is the distance from the bottom. The button needs more than 160 pixels, while the
    // bottom still reaches up to 40 inclusive. From 41 to 160 neither holds: the view no longer
    // follows new messages by itself, and no button is shown yet.
    const struct {
        float Above;
        bool Button, AtBottom;
    } Cases[] = {
        { 161, true, false },
        { 160, false, false },
        { 41, false, false },
        { 40, false, true }, // within 40 pixels counts as at the bottom
        { 0, false, true },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Above);
        ScrollTo(End - C.Above);
        EXPECT_EQ(View->DownButton()->Visible(), C.Button);
        EXPECT_EQ(View->IsAtBottom(), C.AtBottom);
    }
    ScrollTo(0);
    View->AddMessage(QStringLiteral("new"), false, QStringLiteral("Bob"));
    ASSERT_EQ(View->NewMessagesBelow(), 1);
    // MaxScroll is asked again because the message just added made the content higher, so End is
    // out of date. Stopping 30 pixels short is enough, being within the 40.
    ScrollTo(MaxScroll() - 30); // reaching the bottom by any means clears the count
    EXPECT_EQ(View->NewMessagesBelow(), 0);

    ScrollTo(0);
    View->DownButton()->Click();
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, MaxScroll());
    const fw::TRectF B = View->DownButton()->BoundsRect();
    EXPECT_EQ(B.Width(), 42);
    EXPECT_FLOAT_EQ(B.Right, View->ScrollBox()->BoundsRect().Right - 10);
    EXPECT_FLOAT_EQ(B.Bottom, View->ScrollBox()->BoundsRect().Bottom - 10);
}

TEST_F(ChatViewTest, ScrollToMessageBringsItsRowToAThird)
{
    Fill();
    // A message from the middle of the 40, so that a third of the box fits above it and the wanted
    // position is not cut off at either end of the scroll range.
    TQuarvelChatMessage* Target = View->GetMessage(20);
    View->ScrollToMessage(Target);
    const float S = View->ScrollBox()->Height();
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, RowOf(Target).Y + View->TopOffset() - S / 3);
    const float Kept = View->ScrollBox()->ViewportPosition().Y;
    TQuarvelChatMessage Stranger;
    View->ScrollToMessage(&Stranger);
    EXPECT_FLOAT_EQ(View->ScrollBox()->ViewportPosition().Y, Kept);
}

// ---------------------------------------------------------------- gestures

TEST_F(ChatViewTest, TapsAndLongPressesOnTheManualClock)
{
    TQuarvelChatMessage* M = View->AddMessage(QStringLiteral("tap me"), false, QStringLiteral("Ann"));
    QStringList Log;
    View->SetOnMessageClick([&](fw::TObject*, TQuarvelChatMessage* A) { Log << "click " + A->Text(); });
    View->SetOnMessageLongPress([&](fw::TObject*, TQuarvelChatMessage* A) { Log << "long " + A->Text(); });
    // Holds only while the conversation stays as it is. Another message changes TopOffset and
    // moves the bubble, which is why the system line further down gets a point of its own.
    const fw::TPointF P = MidOf(RowOf(M), View->TopOffset());

    Press(P);
    // 5 pixels both ways are about 7.1 in a straight line, so this stays a tap.
    Release(fw::TPointF(P.X + 5, P.Y + 5)); // within 8 pixels
    EXPECT_EQ(Log, QStringList { "click tap me" });

    Log.clear();
    Press(P);
    // The long press fires at 550 ms exactly: nothing at 549, the call on the next millisecond.
    // The clock moves only when advanced, so the test does not depend on the speed of the machine.
    fw::TClock::Advance(549);
    EXPECT_TRUE(Log.isEmpty());
    fw::TClock::Advance(1);
    EXPECT_EQ(Log, QStringList { "long tap me" });
    Release(P); // no click after a long press
    EXPECT_EQ(Log, QStringList { "long tap me" });

    Log.clear();
    Press(P);
    // The drift is cancelled for good: neither the 600 ms that follow nor the release may report
    // anything, though the button is still held.
    View->Content()->MouseMove({}, P.X + 9, P.Y); // a 9-pixel drift cancels both
    fw::TClock::Advance(600);
    Release(fw::TPointF(P.X + 9, P.Y));
    EXPECT_TRUE(Log.isEmpty());

    // Date separators are not hit.
    const auto Date = RowsOf(TItemKind::ikDate).first();
    const fw::TPointF D(View->LayoutWidth() / 2, Date.Y + Date.H / 2 + View->TopOffset());
    EXPECT_EQ(View->ItemAtPoint(D), -1);
    Press(D);
    fw::TClock::Advance(600);
    Release(D);
    EXPECT_TRUE(Log.isEmpty());

    // System lines are.
    TQuarvelChatMessage* Note = View->AddSystemMessage(QStringLiteral("note"));
    const fw::TPointF N = MidOf(RowOf(Note), View->TopOffset());
    Press(N);
    Release(N);
    EXPECT_EQ(Log, QStringList { "click note" });
}

// A handler may delete the message it was handed; the press state must not outlive it.
TEST_F(ChatViewTest, LongPressHandlerMayDeleteItsMessage)
{
    TQuarvelChatMessage* M = View->AddMessage(QStringLiteral("bye"), false, QStringLiteral("Ann"));
    int Clicks = 0;
    View->SetOnMessageLongPress([&](fw::TObject*, TQuarvelChatMessage* A) { View->DeleteMessage(A); });
    View->SetOnMessageClick([&](fw::TObject*, TQuarvelChatMessage*) { ++Clicks; });
    const fw::TPointF P = MidOf(RowOf(M), View->TopOffset());
    // The press remembers the message, the handler frees it at 550 ms, and the release that
    // follows must not reach for it or report a click.
    Press(P);
    fw::TClock::Advance(550);
    EXPECT_EQ(View->Count(), 0);
    Release(P);
    EXPECT_EQ(Clicks, 0);
}

// ---------------------------------------------------------------- looks

TEST(ChatViewLooksTest, InitialsAndAvatarColours)
{
    const struct {
        const char* Name;
        const char* Initials;
    } Cases[] = {
        { "ann marie lee", "AL" }, // first and last word
        { "  robin  ", "R" },
        { "", "?" },
        { "   ", "?" },
        { "élodie durand", "ÉD" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ChatInitials(QString::fromUtf8(C.Name)), QString::fromUtf8(C.Initials));

    // An empty name hashes to 0 and so takes the first colour of the palette.
    EXPECT_EQ(ChatAvatarColor(QString()), 0xFFE57373u);
    EXPECT_EQ(ChatAvatarColor(QStringLiteral("A")), 0xFFF06292u); // 65 mod 8 = 1
    EXPECT_EQ(ChatAvatarColor(QStringLiteral("Ann Lee")), ChatAvatarColor(QStringLiteral("Ann Lee")));
    // A long name overflows 31-bit arithmetic unless reduced on every step.
    const QString Long(200, QChar(u'z'));
    // The same hash worked out independently. Reduced after every character, H stays below 2^31,
    // so H * 31 plus a character fits easily in 64 bits however long the name is.
    int64_t H = 0;
    for (QChar C : Long)
        H = (H * 31 + C.unicode()) % 2147483647;
    const fw::TAlphaColor Palette[]
        = { 0xFFE57373, 0xFFF06292, 0xFFBA68C8, 0xFF7986CB, 0xFF4FC3F7, 0xFF4DB6AC, 0xFFFFB74D, 0xFFA1887F };
    EXPECT_EQ(ChatAvatarColor(Long), Palette[H % 8]);

    // Half of 255 is 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ(ChatBlendColor(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF808080u);
    // 0.65 * 255 = 165.75 rounds to 166, or 0xA6; the colour itself is untouched. An opacity above
    // 1, as in the next check, counts as 1.
    EXPECT_EQ(ChatColorWithOpacity(0xFF112233, 0.65), 0xA6112233u);
    EXPECT_EQ(ChatColorWithOpacity(0xFF112233, 2), 0xFF112233u);
}

TEST_F(ChatViewTest, JoinedCornersAndTheControllersRadius)
{
    TQuarvelChatMessage* A = View->AddMessage(QStringLiteral("one"), true);
    TQuarvelChatMessage* B = View->AddMessage(QStringLiteral("two"), true);
    using C4 = std::array<float, 4>; // TL, TR, BR, BL
    // Two outgoing messages of the same moment form a group. The corners that face each other on
    // the right side shrink to 5: the lower one of the first bubble and the upper one of the
    // second.
    EXPECT_EQ(View->BubbleCorners(RowOf(A)), (C4 { 16, 16, 5, 16 }));
    EXPECT_EQ(View->BubbleCorners(RowOf(B)), (C4 { 16, 5, 16, 16 }));
    View->SetBubbleRadius(3);
    // A joined corner is never rounder than the others: with a radius of 3 the usual 5 would stick
    // out, so all four are 3.
    EXPECT_EQ(View->BubbleCorners(RowOf(A)), (C4 { 3, 3, 3, 3 }));

    View->SetBubbleRadius(16);
    auto* Controller = new TQuarvelStyleController(Form);
    View->SetStyleController(Controller);
    // 0 is a real value for the controller and overrides the view's 16 with square corners. Only
    // -1 means "not set" and hands the choice back to the view.
    Controller->ChatViewStyles()->SetBubbleRadius(0);
    EXPECT_EQ(View->BubbleCorners(RowOf(A)), (C4 { 0, 0, 0, 0 }));
    Controller->ChatViewStyles()->SetBubbleRadius(-1);
    EXPECT_EQ(View->BubbleCorners(RowOf(B)), (C4 { 16, 5, 16, 16 }));
    Controller->ChatViewStyles()->SetOutgoingColor(0xFF00AA00);
    EXPECT_EQ(View->ResolvedOutgoing(), 0xFF00AA00u);
    Controller->Free();
    // Freeing the controller has to clear the view's reference to it. The colour then comes from
    // the view's own property again, not from the dead controller.
    EXPECT_EQ(View->StyleController(), nullptr);
    EXPECT_EQ(View->ResolvedOutgoing(), View->OutgoingColor());
}

TEST_F(ChatViewTest, DarkPlatformStyleTintsIncomingBubbles)
{
    auto* Dark = fw::Create<fw::TStyleBook>(Form.data());
    Dark->SetLook(fw::TStyleLook::Dark);
    Form->SetStyleBook(Dark);
    const fw::TStylePalette& P = fw::StylePalette(fw::TStyleLook::Dark);
    EXPECT_EQ(View->ResolvedBackground(), P.Background);
    EXPECT_EQ(View->ResolvedIncomingText(), P.Text);
    // The incoming bubble is the background moved 11 percent towards the text colour, so it stands
    // out a little in a dark style without a colour of its own.
    EXPECT_EQ(View->ResolvedIncoming(), ChatBlendColor(P.Background, P.Text, 0.11));
    View->SetFollowStyle(false);
    EXPECT_EQ(View->ResolvedIncoming(), View->IncomingColor());
    EXPECT_EQ(View->ResolvedBackground(), 0xFFFFFFFFu);
    Form->SetStyleBook(nullptr);
}

TEST_F(ChatViewTest, FailedMessagesShowARedMark)
{
    View->SetFollowStyle(false);
    TQuarvelChatMessage* M = View->AddMessage(QStringLiteral("did not go"), true);
    M->SetStatus(TQuarvelChatMessageStatus::chsFailed);
    std::unique_ptr<fw::TBitmap> Shot(View->MakeScreenshot());
    // Taken after the status is set and held as a copy, so shifting it to the coordinates of the
    // screenshot leaves the view's row alone.
    fw::TRectF R = RowOf(M).Bubble;
    R.Offset(0, View->TopOffset());
    // The mark: (x + 3 .. x + 15) of the tick box, which ends 10 inside the bubble.
    const int X = int(R.Right - 10 - 17 + 9);
    const int Y = int(R.Bottom - 12);
    int Red = 0;
    // A square of 7 by 7 pixels around the middle of the mark, 49 in all. More than 10 must be red
    // within a tolerance of 12; asking for all of them would fail on whatever is drawn inside the
    // mark or softened at its edge.
    for (int Dy = -3; Dy <= 3; ++Dy)
        for (int Dx = -3; Dx <= 3; ++Dx)
            if (Near(PixelAt(*Shot, X + Dx, Y + Dy), 0xFFFF453A, 12))
                ++Red;
    EXPECT_GT(Red, 10);
}

// ---------------------------------------------------------------- the input bar

TEST_F(ChatViewTest, InputBarGrowsWithItsTextUpToItsLimit)
{
    fw::TMemo* Memo = View->InputMemo();
    // One line of text and the bar's 34 pixels around it, at least 52: the height of an empty bar.
    const float Empty = std::max(52.0f, ChatTextHeight(QStringLiteral("X"), 15, Memo->Width() - 18) + 34);
    EXPECT_FLOAT_EQ(View->InputBar()->Height(), Empty);
    EXPECT_TRUE(View->Placeholder()->Visible());
    EXPECT_FALSE(View->SendButton()->Enabled());

    // The placeholder gives way to any text, blanks included, since it would otherwise overlap the
    // caret's line. Sending needs something left after trimming.
    View->SetInputText(QStringLiteral("   "));
    EXPECT_FALSE(View->Placeholder()->Visible()); // not trimmed
    EXPECT_FALSE(View->SendButton()->Enabled()); // trimmed

    View->SetInputText(QStringLiteral("line"));
    const float One = View->InputBar()->Height();
    View->SetInputText(QStringLiteral("line\n")); // a final line break counts as a line
    const float Two = View->InputBar()->Height();
    EXPECT_GT(Two, One + 10);
    EXPECT_TRUE(View->SendButton()->Enabled());

    // Thirteen lines, far more than fit, so the bar stops at 150 and the memo starts to scroll.
    // Emptying the text must undo both.
    QString Tall = QStringLiteral("line");
    for (int I = 0; I < 12; ++I)
        Tall += QStringLiteral("\nline");
    View->SetInputText(Tall);
    EXPECT_FLOAT_EQ(View->InputBar()->Height(), 150);
    EXPECT_TRUE(Memo->ShowScrollBars());
    View->SetInputText(QString());
    EXPECT_FLOAT_EQ(View->InputBar()->Height(), Empty);
    EXPECT_FALSE(Memo->ShowScrollBars());
    // The scroll box gives the bar its room.
    EXPECT_FLOAT_EQ(View->ScrollBox()->Height(), View->Height() - Empty);
}

TEST_F(ChatViewTest, ReturnSendsTheTrimmedTextShiftReturnBreaksTheLine)
{
    // The pointers belong to the view and are good only while it holds the messages. Nothing is
    // deleted in this test.
    QList<TQuarvelChatMessage*> Sent;
    int Typing = 0;
    View->SetOnSend([&](fw::TObject*, TQuarvelChatMessage* M) { Sent << M; });
    View->SetOnTyping([&](fw::TObject*) { ++Typing; });
    View->InputMemo()->SetFocus();
    Type(QStringLiteral("  hello  "));
    // One call for each character typed: two blanks, five letters, two blanks.
    EXPECT_EQ(Typing, 9);
    Key(fw::vkReturn, QChar(13), fw::TShiftState(fw::ssShift));
    EXPECT_EQ(View->InputText(), "  hello  \n");
    EXPECT_TRUE(Sent.isEmpty());
    const float Grown = View->InputBar()->Height();
    EXPECT_GT(Grown, 70); // two lines

    // Trimming takes off the blanks on both sides and the line break added before, so "  hello
    // \n" is sent as "hello". The memo is then emptied and the bar shrinks back.
    Key(fw::vkReturn, QChar(13));
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_EQ(Sent[0]->Text(), "hello");
    EXPECT_TRUE(Sent[0]->Outgoing());
    EXPECT_EQ(Sent[0]->Status(), TQuarvelChatMessageStatus::chsSending);
    EXPECT_EQ(View->InputText(), "");
    EXPECT_LT(View->InputBar()->Height(), Grown);

    // A blank memo sends nothing and keeps its blanks.
    Type(QStringLiteral("  "));
    // Return is still taken as the send key here: it sends nothing, but it does not add a line
    // break to the blanks either.
    Key(fw::vkReturn, QChar(13));
    EXPECT_EQ(Sent.size(), 1);
    EXPECT_EQ(View->InputText(), "  ");

    View->SetSendOnEnter(false);
    View->SetInputText(QStringLiteral("x"));
    // Puts the caret behind the "x", so that the break is typed after it and not in front.
    View->InputMemo()->GoToTextEnd();
    Key(fw::vkReturn, QChar(13));
    EXPECT_EQ(View->InputText(), "x\n");
    View->SendButton()->Click();
    ASSERT_EQ(Sent.size(), 2);
    EXPECT_EQ(Sent[1]->Text(), "x");
}

TEST_F(ChatViewTest, EmojiButtonOpensOnePickerThatTypesIntoTheMemo)
{
    // Captured by reference, so changing it later switches the same handler from taking the click
    // over to letting the view act. While it is true the view must not even create its picker.
    bool Handle = true;
    int Asked = 0;
    View->SetOnEmojiClick([&](fw::TObject*, bool& Handled) {
        ++Asked;
        Handled = Handle;
    });
    View->EmojiButton()->Click();
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(View->OwnEmojiPicker(), nullptr);

    Handle = false;
    View->SetInputText(QStringLiteral("ab"));
    // The caret stands between "a" and "b". Each emoji goes in there and moves the caret past
    // itself, so two clicks give "a", the emoji twice, then "b".
    View->InputMemo()->SetSelStart(1);
    View->EmojiButton()->Click();
    TQuarvelEmojiPicker* Own = View->OwnEmojiPicker();
    ASSERT_NE(Own, nullptr);
    EXPECT_TRUE(Own->IsPopupShowing());
    EXPECT_FALSE(Own->CloseOnSelect());
    ASSERT_FALSE(Own->Cells().isEmpty());
    const QString First = Own->Cells().first().Emoji;
    Own->CellClicked(0);
    Own->CellClicked(0); // stays open for more
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(View->InputText(), "a" + First + First + "b");
    EXPECT_TRUE(Own->IsPopupShowing());
    Own->ClosePopup();
    fw::TThread::ProcessQueuedEvents();
    View->EmojiButton()->Click();
    EXPECT_EQ(View->OwnEmojiPicker(), Own); // made once
    Own->ClosePopup();
    fw::TThread::ProcessQueuedEvents();

    // An external picker is used while it lives, and forgotten when it goes.
    auto* External = new TQuarvelEmojiPicker(Form);
    External->SetVisible(false);
    View->SetEmojiPicker(External);
    View->EmojiButton()->Click();
    EXPECT_TRUE(External->IsPopupShowing());
    EXPECT_FALSE(Own->IsPopupShowing());
    External->ClosePopup();
    fw::TThread::ProcessQueuedEvents();
    // The view has to forget an external picker that is destroyed, and the next click falls back
    // to the picker it made earlier.
    External->Free();
    EXPECT_EQ(View->EmojiPicker(), nullptr);
    View->EmojiButton()->Click();
    EXPECT_TRUE(Own->IsPopupShowing());
    Own->ClosePopup();
}

TEST_F(ChatViewTest, InputBarSettingsShowAndHideItsParts)
{
    View->SetShowCameraButton(false);
    EXPECT_FALSE(View->CameraButton()->Visible());
    View->SetShowEmojiButton(false);
    EXPECT_FALSE(View->EmojiButton()->Visible());
    View->SetPlaceholderText(QStringLiteral("Say something"));
    EXPECT_EQ(View->Placeholder()->Text(), "Say something");
    View->SetTextSize(20);
    EXPECT_FLOAT_EQ(View->InputMemo()->Font()->Size(), 20);
    View->SetShowInputBar(false);
    EXPECT_FALSE(View->InputBar()->Visible());
    // A hidden bar gives up its room, and the messages get the whole height of the view.
    EXPECT_FLOAT_EQ(View->ScrollBox()->Height(), View->Height());
}

TEST_F(ChatViewTest, APhotoFromTheFedCameraBecomesAnOutgoingImageMessage)
{
    auto Source = fw::TFedCameraSource::CreateDefault();
    // The source is shared by the whole process and must be in place before the overlay starts the
    // camera. The last line of the test takes it out again for the tests that follow.
    fw::TCaptureDeviceManager::SetSource(Source);
    QList<TQuarvelChatMessage*> Sent;
    View->SetOnSend([&](fw::TObject*, TQuarvelChatMessage* M) { Sent << M; });

    bool Handle = true;
    View->SetOnCameraClick([&](fw::TObject*, bool& Handled) { Handled = Handle; });
    View->CameraButton()->Click();
    EXPECT_EQ(View->CameraOverlay(), nullptr); // handled: no overlay
    Handle = false;
    View->CameraButton()->Click();
    ASSERT_NE(View->CameraOverlay(), nullptr);
    TQuarvelCamera* Camera = View->Camera();
    EXPECT_TRUE(View->CameraOverlay()->Visible());
    EXPECT_EQ(View->CameraOverlay()->BoundsRect(), View->LocalRect()); // the input bar too
    EXPECT_EQ(View->CameraCloseButton()->BoundsRect(), fw::TRectF(8, 8, 52, 52));
    EXPECT_TRUE(Camera->Active());

    // The close button adds nothing.
    View->CameraCloseButton()->Click();
    EXPECT_FALSE(View->CameraOverlay()->Visible());
    EXPECT_FALSE(Camera->Active());
    EXPECT_TRUE(Sent.isEmpty());

    // Opens the overlay directly, without asking the click handler. The same camera object is used
    // again instead of a second one being made.
    View->OpenCamera();
    EXPECT_EQ(View->Camera(), Camera); // kept for the next time
    // Frames arrive only when fed. The queue has to run afterwards for the camera to go live, and
    // Capture comes after that.
    Source->Feed(1);
    fw::TThread::ProcessQueuedEvents();
    ASSERT_EQ(Camera->State(), TQuarvelCameraState::cmsLive);
    ASSERT_TRUE(Camera->Capture());
    ASSERT_EQ(Camera->State(), TQuarvelCameraState::cmsReview); // reviewed before it is sent
    EXPECT_TRUE(Sent.isEmpty());
    // Kept by value before the photo is accepted, because the camera may let go of its photo once
    // the message has been made.
    const fw::TSizeF Size = Camera->Photo()->Size();
    Camera->AcceptPhoto();

    ASSERT_EQ(Sent.size(), 1);
    TQuarvelChatMessage* M = Sent[0];
    EXPECT_EQ(M->Kind(), TQuarvelChatMessageKind::chkImage);
    EXPECT_TRUE(M->Outgoing());
    EXPECT_TRUE(M->Text().isEmpty());
    EXPECT_EQ(M->Status(), TQuarvelChatMessageStatus::chsSending);
    ASSERT_NE(M->Image(), nullptr);
    EXPECT_EQ(M->Image()->Size(), Size);
    EXPECT_FALSE(View->CameraOverlay()->Visible());
    EXPECT_FALSE(Camera->Active());
    // One message in all: closing the overlay earlier left no trace in the conversation.
    EXPECT_EQ(View->Count(), 1);
    fw::TCaptureDeviceManager::SetSource(nullptr);
}

} // namespace
