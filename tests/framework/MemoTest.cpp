// The memo: Lines as a view of the text, Enter and the line keys, word wrap, vertical scrolling
// by caret, wheel and scroll bar, streams, and the light and dark looks.

#include "framework/Memo.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ScrollBar.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A 300 x 200 form holding a 200 x 100 memo at (10, 10).
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 200);
        Memo = new TMemo(Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 10, 200, 100);
        Memo->ApplyStyleLookup();
        Memo->SetOnChange([this](TObject*) { ++Changes; });
        Memo->SetOnChangeTracking([this](TObject*) { ++Tracked; });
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
    void Focus()
    {
        Memo->SetFocus();
        Memo->GoToTextEnd();
        Changes = Tracked = 0;
    }
    float LineHeight() const { return Memo->CaretRect(0).Height(); }

    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
    int Changes = 0;
    int Tracked = 0;
};

TEST_F(MemoTest, LinesAreAViewOfTheText)
{
    Memo->Lines()->Add("one");
    Memo->Lines()->Add("two");
    EXPECT_EQ(Memo->Text(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(Changes, 2);

    Changes = Tracked = 0;
    Memo->Lines()->BeginUpdate();
    Memo->Lines()->Clear();
    for (int I = 0; I < 5; ++I)
        Memo->Lines()->Add(QString::number(I));
    EXPECT_EQ(Memo->Text(), QStringLiteral("one\ntwo")); // nothing reaches the memo inside the bracket
    Memo->Lines()->EndUpdate();
    EXPECT_EQ(Memo->Text(), QStringLiteral("0\n1\n2\n3\n4"));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Tracked, 1);

    Memo->SetText("a\r\nb\rc\n");
    EXPECT_EQ(Memo->Lines()->ToStringList(), (QStringList { "a", "b", "c", "" }));
    Memo->Lines()->SetStrings(1, "B");
    Memo->Lines()->Delete(0);
    EXPECT_EQ(Memo->Text(), QStringLiteral("B\nc\n"));
    EXPECT_THROW(Memo->Lines()->Delete(5), EListError);
}

TEST_F(MemoTest, EnterBreaksTheLineAtTheCaretAndLineKeysMoveByLine)
{
    Focus();
    Type("first");
    Press(vkReturn);
    Type("second line");
    EXPECT_EQ(Memo->Lines()->ToStringList(), (QStringList { "first", "second line" }));
    EXPECT_EQ(Changes, 0); // typing completes only on leaving
    EXPECT_EQ(Tracked, 17);

    Press(vkUp);
    EXPECT_EQ(Memo->CaretPosition(), 5); // the end of the shorter line above
    Press(vkHome);
    EXPECT_EQ(Memo->CaretPosition(), 0);
    Press(vkRight);
    Press(vkDown);
    EXPECT_EQ(Memo->CaretPosition(), 7); // below "f|irst": "s|econd"
    Press(vkEnd);
    EXPECT_EQ(Memo->CaretPosition(), 17);
    Press(vkHome);
    Press(vkBack); // joins the lines again
    EXPECT_EQ(Memo->Text(), QStringLiteral("firstsecond line"));
    Press(vkEnd, ssCtrl);
    Press(vkHome, ssCtrl | ssShift);
    EXPECT_EQ(Memo->SelLength(), 16);

    // Inserting in the middle, as a picker does through the selection.
    Memo->SetSelStart(5);
    Memo->SetSelText(" ");
    EXPECT_EQ(Memo->Text(), QStringLiteral("first second line"));
    EXPECT_EQ(Memo->CaretPosition(), 6);

    Memo->SetReadOnly(true);
    Press(vkReturn);
    EXPECT_EQ(Memo->Lines()->Count(), 1);

    // Empty lines take the pointer too: each row is its own line, and past the end is the end.
    Memo->SetText("\n\n");
    for (int32_t Line = 0; Line < 3; ++Line) {
        const TRectF C = Memo->CaretRect(Line);
        EXPECT_EQ(Memo->PositionAtPoint(TPointF(C.Left + 40, (C.Top + C.Bottom) / 2)), Line);
    }
    EXPECT_EQ(Memo->PositionAtPoint(TPointF(5, 500)), 2);
    EXPECT_EQ(Memo->PositionAtPoint(TPointF(5, -50)), 0);
}

TEST_F(MemoTest, WordWrapBreaksLongLinesAtTheWidth)
{
    const QString Long = QStringLiteral("lorem ipsum dolor sit amet ").repeated(4);
    Memo->SetText(Long);
    const float OneLine = Memo->ContentHeight();
    EXPECT_NEAR(OneLine, LineHeight(), 1);
    Memo->SetWordWrap(true);
    EXPECT_GT(Memo->ContentHeight(), 2.5f * OneLine);
    // The last character now sits lower and further left than the first line's end.
    EXPECT_GT(Memo->CaretRect(Long.size()).Top, Memo->CaretRect(0).Top + LineHeight());
    EXPECT_LE(Memo->CaretRect(Long.size()).Left, Memo->TextArea().Right);
}

TEST_F(MemoTest, LongLinesScrollSidewaysOnlyWhileTheCaretIsOnOne)
{
    const QString Long = QStringLiteral("A line far wider than the memo shows at once, and more");
    // A long line added through Lines left the view scrolled sideways, cutting every line's start.
    Memo->Lines()->Add(QStringLiteral("first"));
    Memo->Lines()->Add(Long);
    Memo->Lines()->Add(QStringLiteral("last"));
    EXPECT_EQ(Memo->CaretRect(0).Left, Memo->TextArea().Left);
    auto Same = std::make_unique<TMemo>(nullptr);
    Same->SetParent(Form);
    Same->SetBounds(10, 120, 200, 100);
    Same->ApplyStyleLookup();
    Same->SetText(Memo->Text());
    EXPECT_EQ(Same->CaretRect(0).Left - Same->TextArea().Left, Memo->CaretRect(0).Left - Memo->TextArea().Left);

    // On the long line the caret stays in view, scrolling as far as it needs.
    Memo->SetFocus();
    Memo->SetSelStart(int32_t(QStringLiteral("first\n").size() + Long.size()));
    const TRectF Area = Memo->TextArea();
    const TRectF End = Memo->CaretRect(Memo->SelStart());
    EXPECT_LE(End.Left, Area.Right);
    EXPECT_GE(End.Left, Area.Left);
    EXPECT_LT(Memo->CaretRect(0).Left, Area.Left);
    // Back on a short line, its start shows again.
    Memo->GoToTextEnd();
    EXPECT_EQ(Memo->CaretRect(0).Left, Area.Left);
}

TEST_F(MemoTest, TallTextScrollsWithTheCaretTheWheelAndTheScrollBar)
{
    QStringList L;
    for (int I = 0; I < 30; ++I)
        L.append(QStringLiteral("line %1").arg(I));
    Memo->Lines()->SetText(L.join('\n'));
    TScrollBar* Bar = Memo->VScrollBar();
    ASSERT_NE(Bar, nullptr);
    EXPECT_TRUE(Bar->Visible());
    EXPECT_LT(Memo->TextArea().Right, Bar->Position()->X()); // the text keeps clear of the bar

    // Setting the text put the caret at the end, in view.
    const float Max = Memo->ContentHeight() - Memo->TextArea().Height();
    EXPECT_NEAR(Memo->ViewportPositionY(), Max, 0.5f);
    EXPECT_NEAR(Bar->Value(), Memo->ViewportPositionY(), 0.5f);

    bool Handled = false;
    Form->MouseWheel({}, 120, Handled); // the pointer is over the form's origin, not the memo
    Memo->MouseWheel({}, 120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_NEAR(Memo->ViewportPositionY(), Max - 3 * LineHeight(), 0.5f);

    Bar->SetValue(0);
    EXPECT_EQ(Memo->ViewportPositionY(), 0);
    Handled = false;
    Memo->MouseWheel({}, 120, Handled); // already at the top: left to the parent
    EXPECT_FALSE(Handled);

    Memo->SetFocus();
    Memo->GoToTextBegin();
    EXPECT_EQ(Memo->ViewportPositionY(), 0);
    Memo->Lines()->Clear();
    EXPECT_FALSE(Bar->Visible());
}

TEST_F(MemoTest, StreamsKeepTheLinesAndSettings)
{
    RegisterFrameworkClasses();
    Form->SetName("MemoForm");
    Memo->SetName("Memo1");
    Memo->Lines()->SetText("Great work on the release \nit's done");
    Memo->SetWordWrap(true);
    Memo->SetReadOnly(true);
    const QString Text = WriteComponentText(Form);
    EXPECT_FALSE(Text.contains(QStringLiteral("  Text ="))); // written once, as lines
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* Read = dynamic_cast<TMemo*>(Copy->FindComponent("Memo1"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Text(), Memo->Text());
    EXPECT_TRUE(Read->WordWrap());
    EXPECT_TRUE(Read->ReadOnly());
}

TEST_F(MemoTest, LightAndDarkLooksDrawFieldAndText)
{
    Memo->Lines()->Add("MMMM");
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        const TStylePalette& P = StylePalette(Look);
        EXPECT_EQ(PixelAt(*Shot, 150, 80) & 0xFFFFFF, P.EditFill & 0xFFFFFF);
        bool TextSeen = false;
        for (int32_t Y = 14; Y < 30 && !TextSeen; ++Y)
            for (int32_t X = 15; X < 60 && !TextSeen; ++X)
                TextSeen = (PixelAt(*Shot, X, Y) & 0xFFFFFF) == (P.Text & 0xFFFFFF);
        EXPECT_TRUE(TextSeen) << "no pixel in the look's text colour";
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

} // namespace
