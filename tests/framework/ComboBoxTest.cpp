// The combo box: its choice and OnChange from code, from the open list and from keys, the list
// opening and closing, streams, and its look.

#include "framework/ComboBox.h"
#include "framework/DropDown.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 300);
        Combo = new TComboBox(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetBounds(10, 10, 120, 22);
        // The lines go in before the handlers are set, so filling the list leaves nothing in Log.
        for (const char* S : { "Red", "Green", "Blue" })
            Combo->Items()->Add(QString::fromLatin1(S));
        // The index is read while the event runs, so an entry shows what a handler would see at
        // that moment.
        Combo->SetOnChange([this](TObject*) { Log << QStringLiteral("Change %1").arg(Combo->ItemIndex()); });
        Combo->SetOnPopup([this](TObject*) { Log << QStringLiteral("Popup"); });
        Combo->SetOnClosePopup([this](TObject*) { Log << QStringLiteral("Close"); });
    }

    // Goes through the form's own mouse entry points, so X and Y are form coordinates and the form
    // decides which control or popup gets the press. The release carries no ssLeft, as the button
    // is up by then.
    void Click(float X, float Y)
    {
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    void Press(uint16_t Key, TShiftState Shift = {})
    {
        // Char stays a null QChar, so the key arrives as a virtual key with no text.
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
    }

    // Empties the log as it returns it, so each check sees only the events since the last one.
    QStringList Take() { return std::exchange(Log, {}); }

    std::unique_ptr<TForm> Form;
    TComboBox* Combo = nullptr;
    QStringList Log;
};

TEST_F(ComboBoxTest, ItemIndexFromCodeFiresOnChange)
{
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Green"));
    EXPECT_EQ(Combo->Selected(), Combo->ListBox()->ListItems(1));
    Combo->SetItemIndex(1);
    Combo->SetItemIndex(9); // outside: nothing chosen
    Combo->SetItemIndex(-1);
    // Four calls leave two entries: the second 1 changes nothing, 9 falls back to -1, and the
    // final -1 is already the state.
    EXPECT_EQ(Take(), (QStringList { "Change 1", "Change -1" }));
    EXPECT_EQ(Combo->Text(), QString());

    // Refilling the list drops the choice; choosing by IndexOf works on the new lines.
    Combo->SetItemIndex(2);
    Combo->Items()->Clear();
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Combo->Items()->Add(QStringLiteral("Primary"));
    // IndexOf finds "Primary" from "primary", so the lookup ignores case; a miss would give -1 and
    // log no "Change 0".
    Combo->SetItemIndex(Combo->Items()->IndexOf(QStringLiteral("primary")));
    EXPECT_EQ(Take(), (QStringList { "Change 2", "Change -1", "Change 0" }));
}

TEST_F(ComboBoxTest, AClickInTheOpenListChoosesAndCloses)
{
    // The box spans 10 to 130 across and 10 to 32 down, so this lands inside it.
    Click(50, 20);
    ASSERT_TRUE(Combo->DroppedDown());
    const TRectF R = Combo->Popup()->PopupRect();
    EXPECT_EQ(R.Top, 32); // right under the box
    EXPECT_EQ(R.Width(), 120);
    EXPECT_GE(R.Height(), 3 * 19); // room for the three lines
    EXPECT_TRUE(Combo->IsFocused());

    // Skips 2 above the first line and the 19 of that line, then goes 5 into the second: 32 + 26 =
    // 58.
    Click(50, R.Top + 2 + 19 + 5); // the second line
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Popup()->CloseReason(), TDropDownCloseReason::Choice);
    // The change comes before the close, so an OnClosePopup handler already reads the new
    // ItemIndex.
    EXPECT_EQ(Take(), (QStringList { "Popup", "Change 1", "Close" }));
    EXPECT_TRUE(Combo->IsFocused()); // focus never went into the list

    // An outside press only closes.
    Click(50, 20);
    Click(250, 250);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Take(), (QStringList { "Popup", "Close" }));
}

TEST_F(ComboBoxTest, KeysChangeTheChoiceAndOpenTheList)
{
    // The form passes keys to the focused control, so the box needs focus before the first step.
    Combo->SetFocus();
    // The rows are one continuous run: each starts from the choice and list state the row before
    // it left, so moving or removing one changes what the later rows expect.
    const struct {
        uint16_t Key;
        TShiftState Shift;
        int32_t Index;
        bool Open;
    } Steps[] = {
        { vkDown, {}, 0, false }, // closed, arrows still choose
        { vkDown, {}, 1, false },
        { vkF4, {}, 1, true },
        { vkDown, {}, 2, true }, // open: the list follows
        { vkDown, {}, 2, true },
        { vkHome, {}, 0, true },
        { vkReturn, {}, 0, false },
        { vkDown, ssAlt, 0, true },
        { vkEscape, {}, 0, false },
        { vkEnd, {}, 2, false },
        { vkUp, {}, 1, false },
    };
    for (const auto& S : Steps) {
        Press(S.Key, S.Shift);
        EXPECT_EQ(Combo->ItemIndex(), S.Index) << S.Key;
        EXPECT_EQ(Combo->DroppedDown(), S.Open) << S.Key;
    }
    EXPECT_EQ(Take(),
        (QStringList { "Change 0", "Change 1", "Popup", "Change 2", "Change 0", "Close", "Popup", "Close", "Change 2",
            "Change 1" }));
}

TEST_F(ComboBoxTest, TheListShowsAtMostDropDownCountLines)
{
    for (int32_t I = 0; I < 20; ++I)
        Combo->Items()->Add(QStringLiteral("Line %1").arg(I));
    Combo->SetDropDownCount(5);
    Combo->SetItemIndex(18);
    Combo->DropDown();
    const TRectF R = Combo->Popup()->PopupRect();
    // Between 95 and 114: five lines of 19 and some edge, but no room for a sixth.
    EXPECT_LT(R.Height(), 6 * 19);
    EXPECT_GE(R.Height(), 5 * 19);
    // The chosen line is in view when the list opens.
    TCustomListBox* List = Combo->ListBox();
    const float Top = List->Selected()->Position()->Y();
    EXPECT_GE(Top, List->ViewportPosition());
    EXPECT_LE(Top + 19, List->ViewportPosition() + List->ViewportHeight());
    // Zero is raised to 1, so an open list has at least one line to show.
    Combo->SetDropDownCount(0);
    EXPECT_EQ(Combo->DropDownCount(), 1);
}

TEST_F(ComboBoxTest, StreamsKeepTheLinesAndApplyTheChoiceQuietly)
{
    RegisterFrameworkClasses();
    Form->SetName(QStringLiteral("ComboForm"));
    Combo->SetName(QStringLiteral("Combo1"));
    Combo->SetItemIndex(2);
    const QString Text = WriteComponentText(Form.get());
    EXPECT_TRUE(Text.contains(QStringLiteral("ItemIndex = 2"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("TListBox"))) << Text.toStdString();

    Form.reset(); // the read form takes the same name
    std::unique_ptr<TComponent> Back(ReadComponentText(Text));
    auto* Read = dynamic_cast<TComboBox*>(Back->FindComponent(QStringLiteral("Combo1")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Items()->Text(), QStringLiteral("Red\nGreen\nBlue"));
    // An index outside the lines means no choice, so getting 2 back shows that the lines were
    // there by the time the index took effect.
    EXPECT_EQ(Read->ItemIndex(), 2);
    EXPECT_EQ(Read->Text(), QStringLiteral("Blue"));
    EXPECT_EQ(WriteComponentText(Back.get()), Text);
}

TEST_F(ComboBoxTest, DrawsInTheLookOfItsForm)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form.get());
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        const TStylePalette& P = StylePalette(Look);
        EXPECT_EQ(PixelAt(*Shot, 14, 14), P.EditFill); // the face, clear of frame, text and arrow
        Combo->DropDown();
        Combo->SetItemIndex(0);
        // The first shot was taken before the list opened, so it cannot show the lines. reset
        // frees it and takes over the new one.
        Shot.reset(Form->MakeScreenshot());
        // The open list paints over the form in the list's fill, its chosen line in the accent.
        EXPECT_EQ(PixelAt(*Shot, 110, 34 + 19 + 10), P.EditFill);
        // The list starts at 32 and its first line at 34, so 34 + 10 is inside the chosen line and
        // 34 + 19 + 10 inside the one below. This check only asks that the highlight differs from
        // the plain fill, not for an exact colour.
        EXPECT_NE(PixelAt(*Shot, 110, 34 + 10), P.EditFill);
        Combo->CloseDropDown();
        // Detached first and freed after, so the form does not point at a freed book when the next
        // look begins.
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

} // namespace
