// The search combo box open: placement under and above the box, the bottom sheet and its
// animation on the manual clock, the virtual keyboard, keys while open, presses on rows and
// outside the panel, and the list painting only the rows in view.

#include "input/Quarvel.SearchComboBox.h"

#include "tests/PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/ScrollBox.h"
#include "framework/Strings.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Opens the search combo box on a 400 by 600 form and checks where the panel lands, how it reacts
// to keys, presses and the virtual keyboard, and which rows it paints. Each test fills the box
// through SetEntries, calls DropDown and then reads the geometry through PanelRect. Input goes
// straight to the list, the search box or the form, and the two event handlers record their calls
// in Log, so the order of events can be compared as well as their number. Sheet tests must also
// advance the manual clock before they read a final position. The expected sizes are written as
// sums: 8 for padding, 44 for the search row or the title, 40 for each list row.
constexpr float FormWidth = 400;
constexpr float FormHeight = 600;

class SearchComboDropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(FormWidth, FormHeight);
        Combo = fw::Create<TQuarvelSearchComboBox>(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(20, 20, 220, 40);
        Combo->SetOnChange(fw::TNotifyEvent([this](fw::TObject*) { Log.append("Change:" + Combo->Text()); }));
        Combo->SetOnCloseUp(fw::TNotifyEvent([this](fw::TObject*) { Log.append(QStringLiteral("CloseUp")); }));
    }
    // Only the form is freed: it was passed as the owner when Combo was created.
    void TearDown() override { Form->Free(); }
    void SetEntries(int Count)
    {
        // The update bracket turns the clear and all the adds into one change, which matters for
        // the test that adds 100000 entries.
        Combo->Items()->BeginUpdate();
        Combo->Items()->Clear();
        for (int I = 0; I < Count; ++I)
            Combo->Items()->Add(QStringLiteral("Entry %1").arg(I));
        Combo->Items()->EndUpdate();
    }
    void SendKeyboard(bool Shown, int Height)
    {
        // The message is a local variable, so the last argument of SendMessage leaves its
        // ownership here. The rectangle starts at 0, 0, so only its height tells the box how much
        // room the keyboard takes.
        fw::TVKStateChangeMessage Message(Shown, fw::TRect { 0, 0, int(FormWidth), Height });
        fw::TMessageManager::DefaultManager().SendMessage(nullptr, &Message, false);
    }
    fw::TRectF PanelRect() const { return Combo->Panel()->BoundsRect(); }
    /// A press and release on the list at a local Y, the release DY further down.
    void TapList(float Y, float DY = 0)
    {
        // Y counts from the top of the whole list and not of the viewport, so row N begins at N *
        // 40 however far the box has scrolled.
        TSearchComboList* List = Combo->List();
        List->MouseDown(fw::TMouseButton::mbLeft, {}, 10, Y);
        List->MouseUp(fw::TMouseButton::mbLeft, {}, 10, Y + DY);
    }

    fw::TForm* Form = nullptr;
    TQuarvelSearchComboBox* Combo = nullptr;
    QStringList Log;
};

} // namespace

TEST_F(SearchComboDropDownTest, ListOpensBelowWithAtMostDropDownCountRows)
{
    SetEntries(20);
    // Without the search row the panel holds just its padding and the list rows.
    Combo->SetSearchBoxMode(TQuarvelSearchBoxMode::sbmNever);
    Combo->DropDown();
    ASSERT_TRUE(Combo->Dropped());
    EXPECT_FALSE(Combo->OpenAbove());
    EXPECT_FALSE(Combo->DimLayer()->Visible());
    // The top is 20 + 40 for the box plus a gap of 4. Of the 20 rows 8 fit, giving a height of 328
    // and a bottom edge at 392.
    EXPECT_EQ(PanelRect(), (fw::TRectF { 20, 64, 240, 64 + 8 + 8 * 40 }));
    EXPECT_FLOAT_EQ(Combo->List()->Height(), 20 * 40); // every passing row, inside the scroll box
    EXPECT_FLOAT_EQ(Combo->Arrow()->RotationAngle(), 180);

    Combo->CloseUp();
    EXPECT_FALSE(Combo->Overlay()->Visible());
    EXPECT_FLOAT_EQ(Combo->Arrow()->RotationAngle(), 0);
    SetEntries(0);
    Combo->DropDown(); // never less than one row
    EXPECT_FLOAT_EQ(PanelRect().Height(), 8 + 40);
    EXPECT_TRUE(Combo->NoMatchesPart()->Visible());
    EXPECT_FALSE(Combo->List()->Visible());
}

TEST_F(SearchComboDropDownTest, ListOpensAboveWhenBelowIsShortAndKeepsTheSide)
{
    SetEntries(20);
    Combo->SetSearchBoxMode(TQuarvelSearchBoxMode::sbmAlways);
    // The box now ends at 460, which leaves far less than the wanted 372 below it.
    Combo->SetBounds(20, 420, 220, 40);
    Combo->DropDown();
    EXPECT_TRUE(Combo->OpenAbove());
    const float Wanted = 8 + 44 + 8 * 40; // 372 fits into the 412 above
    EXPECT_EQ(PanelRect(), (fw::TRectF { 20, 420 - 4 - Wanted, 240, 416 }));
    // Searching down to one row keeps the list above, now short.
    Combo->SearchBox()->SetText(QStringLiteral("Entry 13"));
    // The short panel needs 92 and would now fit below the box, so this proves that the side is
    // chosen at opening and not again while the user types.
    EXPECT_TRUE(Combo->OpenAbove());
    EXPECT_FLOAT_EQ(PanelRect().Bottom, 416);
    EXPECT_FLOAT_EQ(PanelRect().Height(), 8 + 44 + 40);
}

TEST_F(SearchComboDropDownTest, NarrowBoxGetsAMinimumWidthClearOfTheEdges)
{
    SetEntries(3);
    // The box starts at 350, so a panel 160 wide would end at 510. It is moved left to 236, which
    // keeps 4 clear of the form's right edge.
    Combo->SetBounds(FormWidth - 50, 20, 40, 40);
    Combo->DropDown();
    EXPECT_FLOAT_EQ(PanelRect().Width(), 160);
    EXPECT_FLOAT_EQ(PanelRect().Left, FormWidth - 160 - 4);
    Combo->CloseUp();
    Combo->SetBounds(-30, 20, 40, 40);
    Combo->DropDown();
    EXPECT_FLOAT_EQ(PanelRect().Left, 4);
}

TEST_F(SearchComboDropDownTest, SheetSlidesUpOnTheManualClock)
{
    SetEntries(3);
    Combo->SetDropDownMode(TQuarvelDropDownMode::ddmSheet);
    Combo->SetSearchBoxMode(TQuarvelSearchBoxMode::sbmAlways);
    Combo->SetSheetTitle(QStringLiteral("Fruit"));
    Combo->DropDown();
    EXPECT_TRUE(Combo->DimLayer()->Visible());
    EXPECT_TRUE(Combo->SheetTitlePart()->Visible());
    // Padding, title, search row, three rows and 16 more at the bottom make 236, so the sheet
    // comes to rest with its top at 364.
    const float Height = 8 + 44 + 44 + 3 * 40 + 16;
    EXPECT_FLOAT_EQ(PanelRect().Height(), Height);
    EXPECT_FLOAT_EQ(PanelRect().Width(), FormWidth); // narrower than 640
    EXPECT_FLOAT_EQ(PanelRect().Top, FormHeight); // starts below the form
    EXPECT_FLOAT_EQ(Combo->DimLayer()->Opacity(), 0);

    // The first step has to end inside the animation and the second beyond it. Between them only
    // the limits are checked, so the test does not depend on the easing curve.
    fw::TClock::Advance(125);
    EXPECT_GT(PanelRect().Top, FormHeight - Height);
    EXPECT_LT(PanelRect().Top, FormHeight);
    fw::TClock::Advance(200);
    EXPECT_FLOAT_EQ(PanelRect().Top, FormHeight - Height);
    EXPECT_FLOAT_EQ(Combo->DimLayer()->Opacity(), 1);

    // A press on the dimmed area closes without touching the selection.
    Form->MouseDown(fw::TMouseButton::mbLeft, {}, 200, 50);
    Form->MouseUp(fw::TMouseButton::mbLeft, {}, 200, 50);
    EXPECT_FALSE(Combo->Dropped());
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // One entry proves that closing this way raises no change event.
    EXPECT_EQ(Log, QStringList { "CloseUp" });
}

TEST_F(SearchComboDropDownTest, WideFormCentresASheetOfAtMost640)
{
    Form->SetClientSize(1000, 600);
    // 100 rows need 4000, far more than the form has, so the height limit decides and not the
    // content.
    SetEntries(100);
    Combo->SetDropDownMode(TQuarvelDropDownMode::ddmSheet);
    Combo->DropDown();
    fw::TClock::Advance(300);
    // The width stops at 640 and the rest is shared: (1000 - 640) / 2 = 180 on either side.
    EXPECT_EQ(PanelRect(), (fw::TRectF { 180, 600 - 420, 820, 600 })); // 70% of the height
}

TEST_F(SearchComboDropDownTest, VirtualKeyboardLiftsTheSheet)
{
    SetEntries(100);
    Combo->SetDropDownMode(TQuarvelDropDownMode::ddmSheet);
    Combo->DropDown();
    fw::TClock::Advance(300);
    SendKeyboard(true, 300);
    EXPECT_FLOAT_EQ(Combo->KeyboardHeight(), 300);
    // The smaller of 0.7 * 600 = 420 and 600 - 300 - 40 = 260 wins, so the sheet reaches from 40
    // to 300.
    EXPECT_FLOAT_EQ(PanelRect().Height(), FormHeight - 300 - 40);
    EXPECT_FLOAT_EQ(PanelRect().Bottom, FormHeight - 300); // rests on the keyboard
    SendKeyboard(false, 0);
    EXPECT_FLOAT_EQ(PanelRect().Height(), 0.7f * FormHeight);
    EXPECT_FLOAT_EQ(PanelRect().Bottom, FormHeight);
}

TEST_F(SearchComboDropDownTest, KeyboardTallerThanTheFormLeavesASheetOfNoHeight)
{
    // min(0.7 H, H - keyboard - 40) went negative for a keyboard near the form's height.
    SetEntries(10);
    Combo->SetDropDownMode(TQuarvelDropDownMode::ddmSheet);
    Combo->DropDown();
    SendKeyboard(true, int(FormHeight) - 10);
    // Here 600 - 590 - 40 gives -30, which must be held at 0. The clock need not advance, because
    // the slide moves the top and leaves the height alone.
    EXPECT_FLOAT_EQ(PanelRect().Height(), 0);
}

TEST_F(SearchComboDropDownTest, OpeningHighlightsTheSelectionAndTypingTheFirstMatch)
{
    SetEntries(50);
    Combo->SetItemIndex(30);
    // Selecting an item may log a change, so the log is emptied to leave only what happens from
    // the opening on.
    Log.clear();
    Combo->DropDown();
    EXPECT_EQ(Combo->Highlight(), 30);
    const float Viewport = Combo->ScrollBox()->ViewportPosition().Y;
    const float Seen = Combo->ScrollBox()->Height();
    // Row 30 covers 1200 to 1240. The two checks together demand that all of it lies inside the
    // viewport.
    EXPECT_LE(Viewport, 30 * 40);
    EXPECT_GE(Viewport + Seen, 31 * 40); // scrolled into view

    Combo->SearchBox()->SetText(QStringLiteral("Entry 4"));
    // "Entry 4" leaves item 4 and items 40 to 49. Filtered holds item indexes while Highlight
    // counts rows in the filtered list, so item 4 is row 0.
    EXPECT_EQ(Combo->Filtered().first(), 4);
    EXPECT_EQ(Combo->Highlight(), 0);
    EXPECT_FLOAT_EQ(Combo->ScrollBox()->ViewportPosition().Y, 0);

    Combo->SearchBox()->SetText(QStringLiteral("nothing like it"));
    EXPECT_EQ(Combo->Highlight(), -1);
    EXPECT_FALSE(Combo->List()->Visible());
    EXPECT_TRUE(Combo->NoMatchesPart()->Visible());
    EXPECT_EQ(Combo->NoMatchesPart()->Text(), "No matches");
    uint16_t Enter = fw::vkReturn;
    QChar None;
    Combo->SearchBox()->KeyDown(Enter, None, {});
    EXPECT_FALSE(Combo->Dropped()); // Enter only closes
    EXPECT_EQ(Combo->ItemIndex(), 30);
    EXPECT_EQ(Log, QStringList { "CloseUp" });
}

TEST_F(SearchComboDropDownTest, KeysWhileOpen)
{
    SetEntries(30);
    Combo->SetDropDownCount(5);
    Combo->SetFocus();
    Combo->DropDown();
    // KeyDown takes the key by reference and sets it to 0 when it consumes it, so the returned
    // value tells whether the key was used.
    auto Send = [&](uint16_t Key) {
        QChar None;
        Combo->SearchBox()->KeyDown(Key, None, {});
        return Key;
    };
    EXPECT_EQ(Send(fw::vkUp), 0); // nothing highlighted: Up goes to the last row
    EXPECT_EQ(Combo->Highlight(), 29);
    // A page is DropDownCount rows, here 5: 29 goes to 24, the next page returns to 29 and a
    // further one stops there.
    Send(fw::vkPrior);
    EXPECT_EQ(Combo->Highlight(), 24);
    Send(fw::vkNext);
    Send(fw::vkNext);
    EXPECT_EQ(Combo->Highlight(), 29);
    Send(fw::vkDown);
    // Down does not wrap round from the last row.
    EXPECT_EQ(Combo->Highlight(), 29);
    EXPECT_EQ(Send(fw::vkReturn), 0);
    EXPECT_EQ(Log, (QStringList { "Change:Entry 29", "CloseUp" })); // the change comes first

    Combo->DropDown();
    EXPECT_NE(Send(fw::vkTab), 0); // closes, not consumed
    EXPECT_FALSE(Combo->Dropped());
    Combo->DropDown();
    EXPECT_EQ(Send(fw::vkEscape), 0);
    EXPECT_FALSE(Combo->Dropped());
    EXPECT_TRUE(Combo->IsFocused());
}

TEST_F(SearchComboDropDownTest, RowPressesPickOnlyWithoutADrag)
{
    SetEntries(10);
    Combo->DropDown();
    // The press at 85 and the release at 93 are both in row 2, so it is the distance that refuses
    // the pick and not a change of row.
    TapList(2 * 40 + 5, 8); // moved 8: a drag, no pick
    EXPECT_TRUE(Combo->Dropped());
    Combo->List()->MouseMove({}, 10, 4 * 40 + 1);
    EXPECT_EQ(Combo->Highlight(), 4);
    // A move of 7, from 125 to 132, still counts as a press on row 3, so the limit lies between 7
    // and 8.
    TapList(3 * 40 + 5, 7);
    EXPECT_FALSE(Combo->Dropped());
    EXPECT_EQ(Combo->ItemIndex(), 3);
    EXPECT_EQ(Combo->List()->RowAt(-1), -1);
    // Ten rows end at 400, and that edge already belongs to no row.
    EXPECT_EQ(Combo->List()->RowAt(10 * 40), -1);
}

TEST_F(SearchComboDropDownTest, ListPaintsOnlyTheRowsInView)
{
    SetEntries(100000);
    // A selection far down the list makes the box open scrolled, so the first visible row is not
    // simply 0.
    Combo->SetItemIndex(500);
    Combo->DropDown();
    int32_t First = 0;
    int32_t Last = 0;
    Combo->List()->VisibleRows(First, Last);
    const float Seen = Combo->ScrollBox()->Height();
    EXPECT_EQ(First, int32_t(Combo->ScrollBox()->ViewportPosition().Y / 40));
    // Last is inclusive, and the extra 1 allows for rows cut off at both the top and the bottom of
    // the viewport.
    EXPECT_LE(Last - First, int32_t(Seen / 40) + 1);
    EXPECT_LE(First, 500);
    EXPECT_GE(Last, 500);

    // The selected row is drawn with its fill, a row far below the viewport is never visited.
    Combo->SetSelectedStyle(TQuarvelButtonStyle::bsCustomColour);
    Combo->SetSelectedColor(0xFFFF0000);
    std::unique_ptr<fw::TBitmap> Shot(Combo->ScrollBox()->MakeScreenshot());
    // The screenshot shows the scroll box and not the whole list, so the scrolled distance is
    // taken off. Adding 20 aims at the middle of the row.
    const float SelectedY = 500 * 40 - Combo->ScrollBox()->ViewportPosition().Y + 20;
    EXPECT_EQ(PixelAt(*Shot, 6, int32_t(SelectedY)), 0xFFFF0000u);
}
