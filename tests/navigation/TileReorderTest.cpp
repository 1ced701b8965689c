// The tile list's reorder window: its list, moving tiles up and down, the highlight frame, and
// the modal round trip closed with Escape.

#include "controls/Quarvel.AdvancedButton.h"
#include "navigation/Quarvel.TileList.h"

#include "framework/Buttons.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// A tile list with three children in a known order: the named buttons A and C with an unnamed
// rectangle between them. Root owns them all, and its deletion frees them. The frame helpers look
// for the highlight among the list's children by its name, since the dialog puts it there.
struct TReorderFixture {
    TReorderFixture()
    {
        Root = new fw::TComponent(nullptr);
        List = new TQuarvelTileList(Root);
        // A move then shows at once in the tiles' positions, which the frame checks read straight
        // after a click.
        List->SetAnimateTiles(false);
        List->SetWidth(800);
        A = new TQuarvelAdvancedButton(Root);
        A->SetName(QStringLiteral("A"));
        A->SetParent(List);
        Box = new fw::TRectangle(Root);
        Box->SetParent(List);
        C = new TQuarvelAdvancedButton(Root);
        C->SetName(QStringLiteral("C"));
        C->SetParent(List);
    }
    ~TReorderFixture() { delete Root; }

    // Counts instead of stopping at the first match, so a frame left behind by an earlier
    // selection would show.
    int32_t Highlights() const
    {
        int32_t N = 0;
        for (fw::TFmxObject* Child : List->Children())
            N += Child->Name() == TQuarvelTileReorderDialog::HighlightName ? 1 : 0;
        return N;
    }
    fw::TControl* Highlight() const
    {
        for (fw::TControl* Child : List->Controls())
            if (Child->Name() == TQuarvelTileReorderDialog::HighlightName)
                return Child;
        return nullptr;
    }

    fw::TComponent* Root = nullptr;
    TQuarvelTileList* List = nullptr;
    TQuarvelAdvancedButton* A = nullptr;
    fw::TRectangle* Box = nullptr;
    TQuarvelAdvancedButton* C = nullptr;
};

} // namespace

TEST(TileReorderTest, ListsEveryChildWithItsPlaceNameAndClass)
{
    TReorderFixture F;
    TQuarvelTileReorderDialog Dialog(F.List);
    EXPECT_EQ(Dialog.Form()->Caption(), QStringLiteral("Reorder Tiles"));
    EXPECT_EQ(Dialog.ListBox()->Name(), QStringLiteral("ReorderListBox"));
    ASSERT_EQ(Dialog.ListBox()->Count(), 3);
    EXPECT_EQ(Dialog.ListBox()->ItemByIndex(0)->Text(), QStringLiteral("0. A (TQuarvelAdvancedButton)"));
    // The rectangle has no name, so its line gives only the place and the class.
    EXPECT_EQ(Dialog.ListBox()->ItemByIndex(1)->Text(), QStringLiteral("1. TRectangle"));
    EXPECT_EQ(Dialog.ListBox()->ItemByIndex(2)->Text(), QStringLiteral("2. C (TQuarvelAdvancedButton)"));
    EXPECT_EQ(Dialog.ListBox()->ItemIndex(), 0);
    // The first tile is framed in orange, 2 px around it; its line is bold.
    ASSERT_EQ(F.Highlights(), 1);
    fw::TControl* Frame = F.Highlight();
    EXPECT_EQ(Frame->BoundsRect(),
        fw::TRectF(F.A->Position()->X() - 2, F.A->Position()->Y() - 2, F.A->Position()->X() + F.A->Width() + 2,
            F.A->Position()->Y() + F.A->Height() + 2));
    // The cast is sound only because the frame, found by its name, is a rectangle.
    EXPECT_EQ(static_cast<fw::TRectangle*>(Frame)->Stroke()->Color(), 0xFFFFA500u);
    // The frame lies around the tile and must not take the mouse from it.
    EXPECT_FALSE(Frame->HitTest());
    EXPECT_TRUE(Dialog.ListBox()->ItemByIndex(0)->Font()->Style().testFlag(fw::TFontStyle::fsBold));
    EXPECT_FALSE(Dialog.ListBox()->ItemByIndex(1)->Font()->Style().testFlag(fw::TFontStyle::fsBold));
}

TEST(TileReorderTest, MovingTheThirdTileUpTwiceMakesItTheFirst)
{
    TReorderFixture F;
    TQuarvelTileReorderDialog Dialog(F.List);
    Dialog.ListBox()->SetItemIndex(2);
    // MoveClick tells the direction by the button passed as its sender.
    Dialog.MoveClick(Dialog.MoveUpButton());
    EXPECT_EQ(F.List->Controls().indexOf(F.C), 1);
    // The selection goes along with the tile, so the next click moves C again and not the tile it
    // changed places with.
    EXPECT_EQ(Dialog.ListBox()->ItemIndex(), 1);
    Dialog.MoveClick(Dialog.MoveUpButton());
    EXPECT_EQ(F.List->Controls().indexOf(F.C), 0);
    EXPECT_EQ(Dialog.ListBox()->ItemIndex(), 0);
    // Re-laid out at once: C now holds the first tile's place, and the frame follows it.
    EXPECT_FLOAT_EQ(F.C->Position()->X(), 0);
    // C stands at 0 and the frame reaches 2 beyond it.
    EXPECT_FLOAT_EQ(F.Highlight()->Position()->X(), -2);
    // The lines keep the places they were given when the window opened.
    EXPECT_EQ(Dialog.ListBox()->ItemByIndex(0)->Text(), QStringLiteral("2. C (TQuarvelAdvancedButton)"));
    EXPECT_EQ(F.Highlights(), 1);

    Dialog.MoveClick(Dialog.MoveDownButton());
    EXPECT_EQ(F.List->Controls().indexOf(F.C), 1);
}

TEST(TileReorderTest, MovesPastTheEndsDoNothing)
{
    TReorderFixture F;
    TQuarvelTileReorderDialog Dialog(F.List);
    Dialog.MoveClick(Dialog.MoveUpButton()); // first item up
    EXPECT_EQ(F.List->Controls().indexOf(F.A), 0);
    Dialog.ListBox()->SetItemIndex(2);
    Dialog.MoveClick(Dialog.MoveDownButton()); // last item down
    EXPECT_EQ(F.List->Controls().indexOf(F.C), 2);
    EXPECT_EQ(F.Highlights(), 1); // still redrawn, on C
    EXPECT_FLOAT_EQ(F.Highlight()->Position()->X(), F.C->Position()->X() - 2);
    Dialog.MoveClick(Dialog.OKButton()); // not a move button
    EXPECT_EQ(F.List->Controls().indexOf(F.C), 2);
}

TEST(TileReorderTest, EmptyListShowsNothingToMove)
{
    // Has no owner, so the test frees it itself.
    auto* List = new TQuarvelTileList(nullptr);
    {
        // The inner scope ends the dialog before the list it works on is deleted.
        TQuarvelTileReorderDialog Dialog(List);
        EXPECT_EQ(Dialog.ListBox()->Count(), 0);
        // No line is selected in an empty list box, so the click must return without moving
        // anything or adding a frame.
        Dialog.MoveClick(Dialog.MoveDownButton());
        EXPECT_EQ(List->ControlsCount(), 0);
    }
    delete List;
}

TEST(TileReorderTest, EscapeClosesTheWindowAndLeavesNoFrame)
{
    TReorderFixture F;
    bool Seen = false;
    // Queued before the window opens, because ShowReorderDialog does not return until it is
    // closed; the function runs while the window is up and closes it from inside.
    fw::TThread::ForceQueue(nullptr, [&] {
        for (int32_t I = 0; I < fw::Screen->FormCount(); ++I) {
            fw::TCommonCustomForm* Form = fw::Screen->Forms(I);
            // Picks out the reorder window among all open forms, and only once it is modal.
            if (Form->Caption() != QStringLiteral("Reorder Tiles") || !Form->IsModal())
                continue;
            // Taken before the key is sent, as closing removes the frame.
            Seen = F.Highlights() == 1;
            uint16_t Key = fw::vkEscape;
            QChar Char;
            Form->KeyDown(Key, Char, {});
        }
    });
    F.List->ShowReorderDialog();
    // Also proves that the queued function found the window; without it Seen would stay false.
    EXPECT_TRUE(Seen);
    EXPECT_EQ(F.Highlights(), 0);
    // Closing without a move leaves the order as it was.
    EXPECT_EQ(F.List->Controls().indexOf(F.A), 0);
}
