// The edit: typing and keys, selection by keys and pointer, clipboard, MaxLength, FilterChar and
// ReadOnly, one-step undo, event order, horizontal scrolling, embedded buttons, the "content"
// area, the caret's blinking on the framework clock, streams, and the light and dark looks.

#include "framework/Edit.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Styles.h"
#include "framework/TextLayout.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

using namespace fw;

namespace {

int32_t Luma(TAlphaColor C)
{
    return int32_t((C >> 16) & 0xFF) + int32_t((C >> 8) & 0xFF) + int32_t(C & 0xFF);
}

/// A 300 x 100 form holding a 200 x 30 edit at (10, 10) and a second edit to move focus to.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 100);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 30);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 60, 200, 30);
        Edit->ApplyStyleLookup();
        Edit->SetOnChange([this](TObject*) { Log.append("Change:" + Edit->Text()); });
        Edit->SetOnChangeTracking([this](TObject*) { Log.append("Tracking:" + Edit->Text()); });
        Edit->SetOnTyping([this](TObject*) { Log.append("Typing"); });
        Edit->SetOnExit([this](TObject*) { Log.append("Exit"); });
    }
    void TearDown() override { Form->Free(); }

    void Type(const QString& S)
    {
        for (const QChar C : S) {
            uint16_t Key = 0;
            QChar Char = C;
            Form->KeyDown(Key, Char, {});
        }
    }
    void Press(uint16_t Key, TShiftState Shift = {})
    {
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
    }
    /// A click at a point of the edit, in its local coordinates.
    void Click(float X, float Y, TShiftState Shift = {})
    {
        Form->MouseDown(TMouseButton::mbLeft, Shift, 10 + X, 10 + Y);
        Form->MouseUp(TMouseButton::mbLeft, Shift, 10 + X, 10 + Y);
    }
    /// Focuses the edit with an empty log and the caret at the end.
    void Focus()
    {
        Edit->SetFocus();
        Edit->GoToTextEnd();
        Log.clear();
    }
    QStringList Take()
    {
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    QStringList Log;
};

TEST_F(EditTest, KeysTypeMoveSelectAndDelete)
{
    Focus();
    Type("hello world");
    EXPECT_EQ(Edit->Text(), QStringLiteral("hello world"));
    EXPECT_EQ(Edit->CaretPosition(), 11);

    Press(vkLeft, ssCtrl); // to the start of "world"
    EXPECT_EQ(Edit->CaretPosition(), 6);
    Press(vkRight, ssShift);
    Press(vkRight, ssShift);
    EXPECT_EQ(Edit->SelStart(), 6);
    EXPECT_EQ(Edit->SelLength(), 2);
    EXPECT_EQ(Edit->SelText(), QStringLiteral("wo"));
    Type("W"); // typing replaces the selection
    EXPECT_EQ(Edit->Text(), QStringLiteral("hello Wrld"));

    Press(vkHome);
    Press(vkDelete);
    EXPECT_EQ(Edit->Text(), QStringLiteral("ello Wrld"));
    Press(vkEnd);
    Press(vkBack);
    Press(vkBack, ssCtrl); // the rest of the word
    EXPECT_EQ(Edit->Text(), QStringLiteral("ello "));
    Press(vkHome, ssShift); // a selection towards the start
    EXPECT_EQ(Edit->SelLength(), 5);
    Press(vkLeft); // collapses to its start without moving further
    EXPECT_EQ(Edit->CaretPosition(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    Press(vkA, ssCtrl);
    EXPECT_EQ(Edit->SelLength(), 5);

    // A surrogate pair is one step for the arrows and for Backspace.
    Edit->SetText(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600"));
    Focus();
    Press(vkLeft);
    EXPECT_EQ(Edit->CaretPosition(), 1);
    Press(vkEnd);
    Press(vkBack);
    EXPECT_EQ(Edit->Text(), QStringLiteral("a"));
}

TEST_F(EditTest, TypingTracksEveryKeystrokeAndChangesOnEnterOrExit)
{
    Focus();
    Type("ab");
    EXPECT_EQ(Take(), (QStringList { "Tracking:a", "Typing", "Tracking:ab", "Typing" }));
    Press(vkReturn);
    EXPECT_EQ(Take(), QStringList { "Change:ab" });
    Press(vkReturn); // nothing new to report
    EXPECT_TRUE(Take().isEmpty());

    Type("c");
    Other->SetFocus();
    EXPECT_EQ(Take(), (QStringList { "Tracking:abc", "Typing", "Change:abc", "Exit" }));

    // Text set in code reports itself at once, and the caret goes to its end.
    Edit->SetText("xyz");
    EXPECT_EQ(Take(), (QStringList { "Tracking:xyz", "Change:xyz" }));
    EXPECT_EQ(Edit->CaretPosition(), 3);
    Edit->SetText("xyz");
    EXPECT_TRUE(Take().isEmpty());

    // Leaving without a change fires no OnChange; a handler that consumes Enter stops it too.
    Edit->SetFocus();
    Other->SetFocus();
    EXPECT_EQ(Take(), QStringList { "Exit" });
    Edit->SetOnKeyDown([](TObject*, uint16_t& Key, QChar&, TShiftState) {
        if (Key == vkReturn)
            Key = 0;
    });
    Focus();
    Type("!");
    Press(vkReturn);
    EXPECT_EQ(Take(), (QStringList { "Tracking:xyz!", "Typing" }));
}

TEST_F(EditTest, MaxLengthFilterCharAndReadOnlyLimitWhatTheUserEnters)
{
    Edit->SetMaxLength(4);
    Edit->SetText("abcdef"); // code is cut to the limit too
    EXPECT_EQ(Edit->Text(), QStringLiteral("abcd"));
    Focus();
    Type("e");
    EXPECT_EQ(Edit->Text(), QStringLiteral("abcd"));
    EXPECT_TRUE(Take().isEmpty());
    Press(vkBack);
    QGuiApplication::clipboard()->setText("XYZ");
    Press(vkV, ssCtrl); // pasted text is cut to the room left
    EXPECT_EQ(Edit->Text(), QStringLiteral("abcX"));

    Edit->SetMaxLength(0);
    Edit->SetFilterChar("0123456789.");
    Edit->SetText("");
    Focus();
    Type("1a.2b");
    EXPECT_EQ(Edit->Text(), QStringLiteral("1.2"));
    QGuiApplication::clipboard()->setText("x3y4");
    Press(vkV, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("1.234"));

    Edit->SetReadOnly(true);
    Press(vkA, ssCtrl);
    Type("z");
    Press(vkBack);
    Press(vkX, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("1.234"));
    Press(vkC, ssCtrl); // copying still works
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.234"));
}

TEST_F(EditTest, ClipboardCutCopyPasteAndPasswordProtection)
{
    Edit->SetText("one two");
    Focus();
    Press(vkLeft, ssCtrl | ssShift);
    Press(vkX, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("one "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
    Press(vkHome);
    Press(vkV, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("twoone "));
    EXPECT_EQ(Edit->CaretPosition(), 3);

    // One line only: pasted line breaks become blanks.
    QGuiApplication::clipboard()->setText("a\r\nb\nc");
    Press(vkInsert, ssShift);
    EXPECT_EQ(Edit->Text(), QStringLiteral("twoa b cone "));

    Edit->SetPassword(true);
    QGuiApplication::clipboard()->setText("unchanged");
    Press(vkA, ssCtrl);
    Press(vkC, ssCtrl);
    Press(vkX, ssCtrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("unchanged"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("twoa b cone "));
}

TEST_F(EditTest, UndoTakesBackTheLastEditAndASecondUndoRedoesIt)
{
    Edit->SetText("start");
    Focus();
    EXPECT_FALSE(Edit->CanUndo()); // text set in code cannot be undone
    Type(" more");
    Press(vkZ, ssCtrl); // the whole typed run at once
    EXPECT_EQ(Edit->Text(), QStringLiteral("start"));
    EXPECT_EQ(Take().last(), QStringLiteral("Tracking:start"));
    Press(vkZ, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("start more"));
    Press(vkBack);
    Press(vkZ, ssCtrl);
    EXPECT_EQ(Edit->Text(), QStringLiteral("start more"));
    Log.clear();
    Other->SetFocus(); // an undo is a user change too
    EXPECT_EQ(Take(), (QStringList { "Change:start more", "Exit" }));
}

TEST_F(EditTest, PointerPlacesTheCaretDragsASelectionAndDoubleClickSelectsAWord)
{
    Edit->SetText("alpha beta");
    Click(150, 15); // right of the text
    EXPECT_TRUE(Edit->IsFocused());
    EXPECT_EQ(Edit->CaretPosition(), 10);
    EXPECT_EQ(Edit->SelLength(), 0); // the click undoes the focus's select-all
    Click(1, 15);
    EXPECT_EQ(Edit->CaretPosition(), 0);

    // The caret lands on the character boundary nearest to the pointer.
    const float BetaX = Edit->CaretRect(6).Left;
    Click(BetaX + 1, 15);
    EXPECT_EQ(Edit->CaretPosition(), 6);

    Form->MouseDown(TMouseButton::mbLeft, {}, 10 + 1, 25);
    Form->MouseMove({}, 10 + BetaX - 1, 25);
    Form->MouseUp(TMouseButton::mbLeft, {}, 10 + BetaX - 1, 25);
    EXPECT_EQ(Edit->SelText(), QStringLiteral("alpha "));

    Form->MouseDown(TMouseButton::mbLeft, TShiftState(ssDouble), 10 + BetaX + 3, 25);
    Form->MouseUp(TMouseButton::mbLeft, {}, 10 + BetaX + 3, 25);
    EXPECT_EQ(Edit->SelText(), QStringLiteral("beta"));
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView)
{
    Edit->SetText(QString(80, QLatin1Char('w')));
    Focus();
    EXPECT_GT(Edit->ScrollOffset(), 0);
    auto* Content = dynamic_cast<TControl*>(Edit->FindStyleResource("content"));
    ASSERT_NE(Content, nullptr);
    auto Inside = [&](int32_t Position) {
        const float X = Edit->LocalToAbsolute(Edit->CaretRect(Position).TopLeft()).X;
        const TRectF Area = Content->AbsoluteRect();
        return X >= Area.Left && X <= Area.Right;
    };
    EXPECT_TRUE(Inside(80));
    Press(vkHome);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
    EXPECT_TRUE(Inside(0));
    Edit->SetText("short");
    EXPECT_EQ(Edit->ScrollOffset(), 0);
}

// An edit without the focus once showed the end of a long text and cut its start.
TEST_F(EditTest, AnUnfocusedEditShowsTheStartOfALongText)
{
    Edit->SetText(QString(80, QLatin1Char('w')));
    EXPECT_EQ(Edit->ScrollOffset(), 0);
    Focus();
    EXPECT_GT(Edit->ScrollOffset(), 0);
    Other->SetFocus();
    EXPECT_EQ(Edit->ScrollOffset(), 0);
}

TEST_F(EditTest, ButtonsLiveInTheContainerAndTheClearButtonClearsTheText)
{
    auto* Content = dynamic_cast<TControl*>(Edit->FindStyleResource("content"));
    ASSERT_NE(Content, nullptr);
    const float WidthBefore = Content->Width();
    auto* Clear = new TClearEditButton(Form);
    Clear->SetParent(Edit);
    EXPECT_EQ(Clear->Parent(), Edit->ButtonsContent());
    EXPECT_EQ(Clear->Edit(), Edit);
    EXPECT_FLOAT_EQ(Edit->ButtonsContent()->Width(), Clear->Width());
    EXPECT_FLOAT_EQ(Content->Width(), WidthBefore - Clear->Width());

    Clear->SetWidth(40); // the container follows its buttons
    EXPECT_FLOAT_EQ(Edit->ButtonsContent()->Width(), 40);
    Clear->SetVisible(false);
    EXPECT_FLOAT_EQ(Edit->ButtonsContent()->Width(), 0);
    Clear->SetVisible(true);

    Edit->SetText("abc");
    Log.clear();
    const TRectF R = Clear->AbsoluteRect();
    Form->MouseDown(TMouseButton::mbLeft, {}, R.CenterPoint().X, R.CenterPoint().Y);
    Form->MouseUp(TMouseButton::mbLeft, {}, R.CenterPoint().X, R.CenterPoint().Y);
    EXPECT_EQ(Edit->Text(), QString());
    EXPECT_EQ(Take(), (QStringList { "Tracking:", "Change:" }));
}

TEST_F(EditTest, MovingTheContentMarginsMovesTheText)
{
    auto* Content = dynamic_cast<TControl*>(Edit->FindStyleResource("content"));
    ASSERT_NE(Content, nullptr);
    Edit->SetText("text");
    const float Before = Edit->CaretRect(0).Left;
    Content->Margins()->SetLeft(Content->Margins()->Left() + 30);
    EXPECT_FLOAT_EQ(Edit->CaretRect(0).Left, Before + 30);
}

TEST_F(EditTest, CaretBlinksOnTheFrameworkClockOnlyWhileFocused)
{
    const int32_t Pending = TClock::PendingCount();
    Focus();
    EXPECT_TRUE(Edit->CaretVisible());
    TClock::Advance(500);
    EXPECT_FALSE(Edit->CaretVisible());
    TClock::Advance(500);
    EXPECT_TRUE(Edit->CaretVisible());
    TClock::Advance(300);
    Type("x"); // typing shows the caret again for a full period
    TClock::Advance(400);
    EXPECT_TRUE(Edit->CaretVisible());
    Other->SetFocus();
    Other->ResetFocus();
    EXPECT_FALSE(Edit->CaretVisible());
    EXPECT_EQ(TClock::PendingCount(), Pending);
}

TEST_F(EditTest, FocusByCodeSelectsAllUnlessAutoSelectIsOff)
{
    Edit->SetText("abc");
    Edit->SetFocus();
    EXPECT_EQ(Edit->SelLength(), 3);
    Other->SetFocus();
    Edit->SetAutoSelect(false);
    Edit->GoToTextBegin();
    Edit->SetFocus();
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(EditTest, StreamsKeepTheSettingsAndTheButtons)
{
    RegisterFrameworkClasses();
    Form->SetName("EditForm");
    Edit->SetName("Edit1");
    Other->SetName("Edit2");
    Edit->SetText("it's");
    Edit->SetTextPrompt("Your name");
    Edit->SetMaxLength(10);
    Edit->SetPassword(true);
    Edit->SetKeyboardType(TVirtualKeyboardType::NumberPad);
    Edit->SetFilterChar("0123");
    auto* Clear = new TClearEditButton(Form);
    Clear->SetName("Clear1");
    Clear->SetParent(Edit);
    const QString Text = WriteComponentText(Form);

    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* Read = dynamic_cast<TEdit*>(Copy->FindComponent("Edit1"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Text(), QStringLiteral("it's"));
    EXPECT_EQ(Read->TextPrompt(), QStringLiteral("Your name"));
    EXPECT_EQ(Read->MaxLength(), 10);
    EXPECT_TRUE(Read->Password());
    EXPECT_EQ(Read->KeyboardType(), TVirtualKeyboardType::NumberPad);
    EXPECT_EQ(Read->FilterChar(), QStringLiteral("0123"));
    auto* ReadClear = dynamic_cast<TClearEditButton*>(Copy->FindComponent("Clear1"));
    ASSERT_NE(ReadClear, nullptr);
    EXPECT_EQ(ReadClear->Parent(), Read->ButtonsContent());
    // The button is written once, under its edit, also after a round trip.
    EXPECT_EQ(Text.count(QStringLiteral("object Clear1")), 1);
    EXPECT_EQ(WriteComponentText(Copy.get()).count(QStringLiteral("object Clear1")), 1);
}

TEST_F(EditTest, LightAndDarkLooksDrawFrameTextAndPrompt)
{
    Edit->SetText("MMMM");
    Other->SetTextPrompt("WWWW");
    auto* Clear = new TClearEditButton(Form);
    Clear->SetParent(Edit);
    // A regression: the text once took its colour from the clear button's glyph.
    const TRectF TextArea(16, 14, 50, 36); // where "MMMM" is drawn on the form
    const TRectF PromptArea(16, 64, 50, 86);
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        const TStylePalette& P = StylePalette(Look);
        // The field inside the frame is the look's edit colour.
        EXPECT_EQ(PixelAt(*Shot, 205, 25) & 0xFFFFFF, P.EditFill & 0xFFFFFF);
        // Some pixel of the text and of the prompt stands out from the field, towards the
        // look's text colour.
        auto Extreme = [&](const TRectF& R, bool Darkest) {
            int32_t Best = Darkest ? 3 * 255 : 0;
            for (int32_t Y = int32_t(R.Top); Y < int32_t(R.Bottom); ++Y)
                for (int32_t X = int32_t(R.Left); X < int32_t(R.Right); ++X) {
                    const int32_t L = Luma(PixelAt(*Shot, X, Y));
                    Best = Darkest ? std::min(Best, L) : std::max(Best, L);
                }
            return Best;
        };
        const bool DarkText = Look == TStyleLook::Light;
        const int32_t Field = Luma(P.EditFill);
        EXPECT_GT(std::abs(Extreme(TextArea, DarkText) - Field), 300);
        EXPECT_GT(std::abs(Extreme(PromptArea, DarkText) - Field), 100);
        // Restyling keeps the buttons: the container moved into the new style's part.
        EXPECT_EQ(Clear->Parent(), Edit->ButtonsContent());
        EXPECT_EQ(Edit->ButtonsContent()->Parent(), Edit->FindStyleResource("buttons"));
        EXPECT_FLOAT_EQ(Edit->ButtonsContent()->Width(), Clear->Width());
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

} // namespace
