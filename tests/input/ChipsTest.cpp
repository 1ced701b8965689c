// Chips: adding and removing with their vetoes, the modes, the wrapping layout and auto height,
// the comma text and the deferred removal by the × glyph.

#include "input/Quarvel.Chips.h"

#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/Forms.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Drives a chips control on an unshown form through its own calls, clicks on its parts and keys
// sent to its edit box, then reads back texts, geometry, colours and event counts. SetUp counts
// OnChange in Changes, and a test zeroes that counter after its preparation so that only the step
// under test is measured. A click on a chip's remove glyph hides the chip and queues the removal,
// so the collection shows the outcome only after the application's messages have been processed.
class ChipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Chips = new TQuarvelChips(&Form);
        Chips->SetParent(&Form);
        Chips->SetOnChange(fw::TNotifyEvent([this](fw::TObject*) { ++Changes; }));
    }

    fw::TForm Form { nullptr };
    TQuarvelChips* Chips = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(ChipsTest, AddRefusesBlankDuplicateAndOverLimitWithoutEvents)
{
    // The blanks around the text are trimmed before it is stored, so this chip reads "Red" and
    // later comparisons run against that.
    ASSERT_NE(Chips->Add(QStringLiteral("  Red ")), nullptr);
    EXPECT_EQ(Chips->Items()->GetItem(0)->Text(), QStringLiteral("Red"));
    Changes = 0;
    // One chip is already there, so a limit of 2 leaves room for exactly one more: "Blue" takes it
    // and "Green" finds the control full.
    Chips->SetMaxChips(2);
    EXPECT_EQ(Chips->Add(QStringLiteral("   ")), nullptr);
    EXPECT_EQ(Chips->Add(QStringLiteral("rED")), nullptr); // ASCII case ignored
    ASSERT_NE(Chips->Add(QStringLiteral("Blue")), nullptr);
    EXPECT_EQ(Chips->Add(QStringLiteral("Green")), nullptr); // beyond MaxChips
    // Four calls to Add were made since the counter was zeroed and only "Blue" got in, so a
    // refusal raises no change event.
    EXPECT_EQ(Changes, 1);
    // Zero lifts the limit. Both settings have to change before "red" can go in, since it is a
    // third chip as well as a duplicate of "Red".
    Chips->SetMaxChips(0);
    Chips->SetAllowDuplicates(true);
    EXPECT_NE(Chips->Add(QStringLiteral("red")), nullptr);
    EXPECT_EQ(Chips->IndexOf(QStringLiteral("BLUE")), 1);
    EXPECT_EQ(Chips->IndexOf(QStringLiteral("none")), -1);
}

TEST_F(ChipsTest, AddingHandlerMayRenameOrVeto)
{
    // The handler gets the text and the permission by reference. A changed text is checked again
    // afterwards: "blank" turns into two spaces, and Add returns null although Allow was left
    // alone.
    Chips->SetOnChipAdding(TQuarvelChipAddingEvent([](fw::TObject*, QString& Text, bool& Allow) {
        if (Text == QStringLiteral("blank"))
            Text = QStringLiteral("  ");
        else if (Text == QStringLiteral("no"))
            Allow = false;
        else
            Text = Text.toUpper();
    }));
    EXPECT_EQ(Chips->Add(QStringLiteral("blank")), nullptr);
    EXPECT_EQ(Chips->Add(QStringLiteral("no")), nullptr);
    TQuarvelChipItem* Item = Chips->Add(QStringLiteral("yes"));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Text(), QStringLiteral("YES"));
}

TEST_F(ChipsTest, RemoveHonoursRangeAndVeto)
{
    Chips->SetCommaText(QStringLiteral("a, b"));
    bool Allow = false;
    // The handler reads the local Allow by reference at each call, so one handler first vetoes and
    // later permits, without being set again.
    Chips->SetOnChipRemoving(TQuarvelChipRemovingEvent([&](fw::TObject*, int32_t, bool& A) { A = Allow; }));
    EXPECT_FALSE(Chips->Remove(5));
    EXPECT_FALSE(Chips->Remove(0));
    Allow = true;
    EXPECT_TRUE(Chips->Remove(0));
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("b"));
}

TEST_F(ChipsTest, CommaTextDropsBlankPiecesAndFiresOnce)
{
    Changes = 0;
    // The commas cut this into five pieces. Two are blank and go, the other three are trimmed, and
    // CommaText joins them with a comma and a space.
    Chips->SetCommaText(QStringLiteral(" one,, ,two ,three"));
    // Three chips come from one assignment, yet the change is reported once and not per chip.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("one, two, three"));
}

// CommaText quoted texts holding a comma or a quote (a chip `12" pipe` read back as
// `"12"" pipe"`) and split around quotes, where the texts are joined plainly and split at every comma.
TEST_F(ChipsTest, CommaTextJoinsPlainlyAndSplitsAtEveryComma)
{
    Chips->Add(QStringLiteral("12\" pipe"));
    Chips->Add(QStringLiteral("Smith, John"));
    // Two chips give a text with two commas, so assigning it back would make three chips.
    // CommaText is no lossless way to store texts that hold commas.
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("12\" pipe, Smith, John"));
    Chips->SetCommaText(QStringLiteral("\"a, b\", c"));
    // The assignment replaces the two earlier chips, and the quotes do not protect the comma
    // between them: the pieces are `"a`, `b"` and `c`.
    ASSERT_EQ(Chips->Items()->Count(), 3);
    EXPECT_EQ(Chips->Items()->GetItem(0)->Text(), QStringLiteral("\"a"));
    EXPECT_EQ(Chips->Items()->GetItem(1)->Text(), QStringLiteral("b\""));
    EXPECT_EQ(Chips->Items()->GetItem(2)->Text(), QStringLiteral("c"));
}

TEST_F(ChipsTest, TypingCommitsOnCommaAndEnterAndBackspaceRemovesTheLast)
{
    fw::TEdit* Box = Chips->Edit();
    ASSERT_NE(Box, nullptr);
    // KeyDown takes the key and the character by reference and may clear them. They are copies
    // here, so the pair returned shows what the control left of them.
    auto Press = [&](uint16_t Key, QChar Char) {
        Box->KeyDown(Key, Char, {});
        return std::make_pair(Key, Char);
    };
    Box->SetText(QStringLiteral("a"));
    // A printable key comes as a character with key code 0, whereas Enter and Backspace below come
    // as a key code with a null character.
    const auto Comma = Press(0, QLatin1Char(','));
    EXPECT_EQ(Comma.second, QChar()); // consumed
    Box->SetText(QStringLiteral("b"));
    Press(fw::vkReturn, QChar());
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("a, b"));
    // The commit empties the box, and the Backspace presses that follow rely on it: they reach the
    // chips because there is no text left to edit.
    EXPECT_TRUE(Box->Text().isEmpty());
    Press(fw::vkBack, QChar());
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("a"));
    Press(fw::vkBack, QChar());
    Press(fw::vkBack, QChar()); // with no chips nothing happens
    EXPECT_EQ(Chips->Items()->Count(), 0);
}

TEST_F(ChipsTest, FilterTogglesAndChoiceKeepsOneSelected)
{
    Chips->SetCommaText(QStringLiteral("a, b, c"));
    Chips->SetMode(TQuarvelChipsMode::cmFilter);
    int Clicks = 0;
    Chips->SetOnChipClick(TQuarvelChipEvent([&](fw::TObject*, int32_t) { ++Clicks; }));
    Chips->Items()->GetItem(0)->Part()->Click();
    Chips->Items()->GetItem(2)->Part()->Click();
    // In filter mode each click toggles its own chip only, so the first and the third are selected
    // side by side.
    EXPECT_EQ(Chips->SelectedTexts(), QStringList({ QStringLiteral("a"), QStringLiteral("c") }));

    Chips->SetMode(TQuarvelChipsMode::cmChoice);
    // Two chips were selected in filter mode. A click in choice mode leaves just the clicked one.
    Chips->Items()->GetItem(1)->Part()->Click();
    EXPECT_EQ(Chips->SelectedTexts(), QStringList({ QStringLiteral("b") }));
    Changes = 0;
    Clicks = 0;
    Chips->Items()->GetItem(1)->Part()->Click(); // the chosen chip stays chosen, events still come
    EXPECT_EQ(Chips->SelectedTexts(), QStringList({ QStringLiteral("b") }));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Changes, 1);

    Chips->Items()->GetItem(0)->SetEnabled(false);
    // A disabled chip ignores the click, so Clicks stays at 1 from the step before, and the chip
    // is drawn faded.
    Chips->Items()->GetItem(0)->Part()->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_FLOAT_EQ(Chips->Items()->GetItem(0)->Part()->Opacity(), 0.45f);
}

TEST_F(ChipsTest, ChipsWrapIntoRowsAndTheHeightFollows)
{
    Chips->SetMode(TQuarvelChipsMode::cmDisplay);
    EXPECT_FLOAT_EQ(Chips->Height(), 42); // 6 + 30 + 6 with no chips and no box
    // With a padding of 6 on both sides the chips may use x from 6 to 194, a row of 188.
    Chips->SetWidth(200);
    for (const char* T : { "alpha", "beta", "gamma", "delta", "epsilon" })
        Chips->Add(QString::fromLatin1(T));
    float LastY = 0;
    int Rows = 1;
    for (int32_t I = 0; I < Chips->Items()->Count(); ++I) {
        const fw::TControl* Part = Chips->Items()->GetItem(I)->Part();
        EXPECT_GE(Part->Position()->X(), 6);
        EXPECT_LE(Part->Position()->X() + Part->Width(), 194.01f);
        if (Part->Position()->Y() > LastY + 0.5f && I > 0)
            ++Rows;
        LastY = Part->Position()->Y();
    }
    EXPECT_GT(Rows, 1);
    // After the loop LastY is the top of the last row, so the height is that plus one chip of 30
    // and the lower padding of 6.
    EXPECT_FLOAT_EQ(Chips->Height(), LastY + 30 + 6);

    // A chip wider than the row is cut to it.
    Chips->Add(QString(60, QLatin1Char('W')));
    EXPECT_FLOAT_EQ(Chips->Items()->GetItem(5)->Part()->Width(), 188);
}

TEST_F(ChipsTest, InputBoxTakesANewRowWhenLessThan100Remains)
{
    Chips->SetWidth(220);
    Chips->Add(QStringLiteral("a fairly long chip"));
    fw::TEdit* Box = Chips->Edit();
    const fw::TControl* Part = Chips->Items()->GetItem(0)->Part();
    // 214 is the right inner edge, 220 less 6, and the chip is followed by a gap of 6. The chip's
    // width depends on the font, hence the two branches: a chip of 110 leaves 92 and sends the box
    // down, one of 100 leaves 102 and keeps it in the row.
    const float Room = 214 - (6 + Part->Width() + 6);
    if (Room < 100)
        EXPECT_GT(Box->Position()->Y(), Part->Position()->Y());
    else
        EXPECT_FLOAT_EQ(Box->Position()->Y(), Part->Position()->Y());
    EXPECT_GE(Box->Width(), 40);
}

TEST_F(ChipsTest, VetoedGlyphRemovalBringsTheChipBack)
{
    Chips->SetCommaText(QStringLiteral("a, b"));
    Chips->SetOnChipRemoving(TQuarvelChipRemovingEvent([](fw::TObject*, int32_t, bool& A) { A = false; }));
    Chips->Items()->GetItem(1)->RemoveGlyph()->Click();
    // The chip is hidden at the click, but its item stays in the collection until the queued step
    // has asked the handler.
    EXPECT_FALSE(Chips->Items()->GetItem(1)->Part()->Visible());
    fw::Application->ProcessMessages();
    ASSERT_EQ(Chips->Items()->Count(), 2);
    EXPECT_TRUE(Chips->Items()->GetItem(1)->Part()->Visible());
}

// Regression: the × removal was queued by index, so a chip inserted before it in the meantime
// made the wrong chip go.
TEST_F(ChipsTest, GlyphRemovalTakesTheClickedChipAfterTheCollectionChanged)
{
    Chips->SetCommaText(QStringLiteral("a, b, c"));
    Chips->Items()->GetItem(1)->RemoveGlyph()->Click(); // "b"
    // The insertion moves "b" from index 1 to 2 and puts "a" at 1, so a removal that remembered
    // the index would take "a".
    static_cast<TQuarvelChipItem*>(Chips->Items()->Insert(0))->SetText(QStringLiteral("first"));
    fw::Application->ProcessMessages();
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("first, a, c"));

    // A chip deleted before the step runs leaves nothing to remove.
    Chips->Items()->GetItem(2)->RemoveGlyph()->Click(); // "c"
    Chips->Items()->Delete(2);
    fw::Application->ProcessMessages();
    EXPECT_EQ(Chips->CommaText(), QStringLiteral("first, a"));
}

TEST_F(ChipsTest, PendingGlyphRemovalOfAFreedControlDoesNothing)
{
    Chips->SetCommaText(QStringLiteral("a"));
    // This local hides the fixture's counter, and the new handler replaces the one from SetUp, so
    // only events from here on are counted.
    int32_t Changes = 0;
    Chips->SetOnChange([&Changes](fw::TObject*) { ++Changes; });
    Chips->Items()->GetItem(0)->RemoveGlyph()->Click();
    // Taken after the click, so that a report made by the click itself does not count against the
    // queued step.
    const int32_t BeforeFree = Changes;
    delete Chips;
    fw::Application->ProcessMessages();
    // The queued removal found its control gone and reported nothing.
    EXPECT_EQ(Changes, BeforeFree);
}

TEST_F(ChipsTest, SelectedChipsTakeTheAccentWithContrastingText)
{
    // With FollowStyle off the chips can be checked against the fixed colours below.
    Chips->SetFollowStyle(false);
    Chips->SetMode(TQuarvelChipsMode::cmFilter);
    Chips->Add(QStringLiteral("x"))->SetSelected(true);
    Chips->Add(QStringLiteral("y"));
    const TQuarvelChipItem* On = Chips->Items()->GetItem(0);
    const TQuarvelChipItem* Off = Chips->Items()->GetItem(1);
    EXPECT_EQ(On->Part()->Fill()->Color(), 0xFF007BFFu);
    // The outline is the dark tone at alpha 85, a third of full opacity.
    EXPECT_EQ(Off->Part()->Stroke()->Color(), ColorWithAlpha(0xFF212529, 85));
    // Changing the style recolours the chips that exist already, the selected and the unselected
    // one alike.
    Chips->SetChipStyle(TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(On->Part()->Fill()->Color(), 0xFF0D6EFDu);
    EXPECT_EQ(Off->Part()->Fill()->Color(), 0xFFE9ECEFu);
}

TEST(ChipsAdd, FiveHundredChipsAddedOneByOneAreAllKept)
{
    // It has no owner and lives on the stack, so it must not be given one that would free it too.
    TQuarvelChips Chips(nullptr);
    Chips.SetWidth(600);
    // The number makes each text unique; otherwise the duplicate check would refuse all but the
    // first.
    for (int I = 0; I < 500; ++I)
        Chips.Add(QStringLiteral("chip %1").arg(I));
    EXPECT_EQ(Chips.Items()->Count(), 500);
}

// The input box never showed its prompt: hiding the box's frame hid the prompt drawn inside it.
TEST_F(ChipsTest, InputBoxShowsItsPromptButNoFrame)
{
    // Counts the pixels inside the edit box that differ from the control's background. The box's
    // bounds are used directly as pixel coordinates, which holds at one pixel per unit.
    const auto Marked = [this] {
        std::unique_ptr<fw::TBitmap> Shot(Chips->MakeScreenshot());
        fw::TBitmapData Data;
        // With -1 a failed mapping satisfies neither the "greater than 0" nor the "equal to 0"
        // check, so it cannot pass for an empty box.
        if (!Shot->Map(fw::TMapAccess::Read, Data))
            return -1;
        const fw::TAlphaColor Back = Data.GetPixel(4, int32_t(Chips->Height() / 2)); // the padding
        const fw::TRectF Box = Chips->Edit()->BoundsRect();
        int32_t Count = 0;
        for (int32_t Y = int32_t(Box.Top); Y < int32_t(Box.Bottom); ++Y)
            for (int32_t X = int32_t(Box.Left); X < int32_t(Box.Right); ++X)
                Count += Data.GetPixel(X, Y) != Back;
        Shot->Unmap(Data);
        return Count;
    };
    ASSERT_EQ(Chips->Placeholder(), QStringLiteral("Add..."));
    EXPECT_GT(Marked(), 0);
    Chips->SetPlaceholder(QString());
    // Without the prompt not one pixel may differ, which is what proves that no frame is drawn.
    EXPECT_EQ(Marked(), 0);
}
