// The paged grid in the form designer: dragging items to other cells and pages, the page preview,
// taking back an item dropped into another item, clicks on its parts and the placeholder.

#include "NavigationTestSupport.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using namespace NavigationTest;

namespace {

/// A designed form with a grid of the given counts and N items numbered by the designer.
struct TDesignFixture : TPagedFixture {
    // The form is put in design mode and given its designer before the boxes are added, because
    // the grid numbers items as they arrive. Designer is a member, so it already exists when this
    // body runs.
    TDesignFixture(int32_t Cols, int32_t Rows, int32_t N)
        : TPagedFixture(400, 300)
    {
        Form->SetDesigning(true);
        fw::SetDesigner(Form, &Designer);
        Grid->Columns()->SetXS(Cols);
        Grid->Rows()->SetXS(Rows);
        Items = AddMany(N);
    }
    // Members are destroyed before the base destructor deletes the form, so the form has to let go
    // of the designer here or it would keep a dangling pointer during its own teardown.
    ~TDesignFixture() { fw::SetDesigner(Form, nullptr); }
    // Gives -1 when the control is not among the grid's items, for example while it sits inside
    // another item.
    int32_t OrderOf(fw::TControl* C) const { return int32_t(QList<fw::TControl*>(OrderList()).indexOf(C)); }
    QList<fw::TControl*> OrderList() const
    {
        QList<fw::TControl*> L;
        for (int32_t I = 0; I < Grid->ItemCount(); ++I)
            L.append(Grid->GetItem(I));
        return L;
    }
    TInputGuard Input;
    TFakeDesigner Designer;
    QList<TIndexedBox*> Items;
};

} // namespace

// AddMany passes no index, so the numbers 0 to 3 can only come from the grid.
TEST(PagedGridDesignTest, DesignerNumbersItemsInOrder)
{
    TDesignFixture F(3, 2, 4);
    for (int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(TQuarvelPagedGrid::ItemLayoutIndex(F.Items[I]), I);
}

// With three columns and two rows, items 0 to 2 fill the top row and 3 to 5 the bottom one.
// Dropping item 4 on item 1 gives the order 0, 4, 1, 2, 3, 5.
TEST(PagedGridDesignTest, DraggedItemTakesTheCellItIsDroppedOn)
{
    TDesignFixture F(3, 2, 6);
    F.Input.Input->Left = true; // still dragging: the grid leaves the item where it is
    F.Items[4]->Position()->SetPoint(F.Items[1]->Position()->Point() + fw::TPointF(5, 5));
    EXPECT_EQ(F.OrderOf(F.Items[4]), 4);
    F.Input.Input->Left = false;
    // Changing the scripted button raises no event, so the clock has to run before the grid can
    // notice the release.
    fw::TClock::Advance(250);
    EXPECT_EQ(F.OrderOf(F.Items[4]), 1); // the former second to fourth move one place on
    EXPECT_EQ(F.OrderOf(F.Items[1]), 2);
    EXPECT_EQ(F.OrderOf(F.Items[3]), 4);
    // One drop is reported once, although several items were renumbered.
    EXPECT_EQ(F.Designer.Count, 1);
    // The second column starts one cell and the 8 px gap to the right; the 5 px by which the drop
    // was off are gone.
    EXPECT_EQ(F.Items[4]->Position()->Point(), fw::TPointF(F.Grid->CellWidth() + 8, 0));

    // No button is held now, so the move takes effect within the call and no clock step is needed.
    // The order goes from 0, 4, 1, 2, 3, 5 to 0, 4, 2, 3, 1, 5.
    F.Items[1]->Position()->SetPoint(F.Items[3]->Position()->Point()); // the second onto the fifth
    EXPECT_EQ(F.OrderOf(F.Items[1]), 4);
    EXPECT_EQ(F.Designer.Count, 2);
}

TEST(PagedGridDesignTest, ItemDroppedOnItsOwnCellChangesNothing)
{
    TDesignFixture F(3, 2, 6);
    F.Items[2]->Position()->SetPoint(F.Items[2]->Position()->Point() + fw::TPointF(3, 3));
    EXPECT_EQ(F.OrderOf(F.Items[2]), 2);
    EXPECT_EQ(F.Designer.Count, 0);
    EXPECT_FLOAT_EQ(F.Items[2]->Position()->Y(), 0); // put back
}

// One cell per page makes an item's place in the order equal to its page, so place 2 is page 2.
TEST(PagedGridDesignTest, DropOnAPageDotMovesTheItemToThatPage)
{
    TDesignFixture F(1, 1, 5);
    ASSERT_EQ(F.Grid->PageCount(), 5);
    const fw::TPointF Dot = F.Grid->DotRect(2).CenterPoint();
    F.Input.Input->Left = true;
    F.Input.Input->MousePos = Dot;
    // The item is put 20 px up and left of the pointer, as if held by a point inside it, while the
    // pointer itself is on the dot.
    F.Items[0]->Position()->SetPoint({ Dot.X - 20, Dot.Y - 20 });
    fw::TClock::Advance(250);
    EXPECT_EQ(F.Grid->DropHint(), 2); // the card previews page 3 of 5
    ASSERT_NE(F.Grid->Peek(), nullptr);
    std::unique_ptr<fw::TBitmap> Shot(F.Grid->MakeScreenshot()); // the card paints
    // The shift leaves the alpha byte: 0xFF means that the pixel 60 px above the dot is fully
    // opaque.
    EXPECT_EQ(PixelAt(*Shot, int32_t(Dot.X), int32_t(Dot.Y) - 60) >> 24, 0xFFu);

    F.Input.Input->Left = false;
    fw::TClock::Advance(50);
    EXPECT_EQ(F.Grid->DropHint(), -1);
    EXPECT_EQ(F.OrderOf(F.Items[0]), 2); // the first of page 3
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    // At least one and not exactly one, because turning a page in the designer counts as a
    // modification too.
    EXPECT_GE(F.Designer.Count, 1);
}

TEST(PagedGridDesignTest, NextArrowOnTheLastPageHintsNothing)
{
    TDesignFixture F(1, 1, 3);
    // Shows the last page, where the dragged item 2 is the only item.
    F.Grid->GoToPage(2, false);
    const fw::TPointF Arrow = F.Grid->NextArrowRect().CenterPoint();
    F.Input.Input->Left = true;
    F.Input.Input->MousePos = Arrow;
    F.Items[2]->Position()->SetPoint({ Arrow.X - 30, Arrow.Y - 30 });
    fw::TClock::Advance(250);
    EXPECT_EQ(F.Grid->DropHint(), -1);
    F.Input.Input->Left = false;
    fw::TClock::Advance(250);
    // With no page hinted, the release must neither reorder the item nor leave it where it was
    // dropped.
    EXPECT_EQ(F.OrderOf(F.Items[2]), 2);
    EXPECT_FLOAT_EQ(F.Items[2]->Position()->X(), 0); // back in its cell
}

TEST(PagedGridDesignTest, ItemDroppedIntoAnotherItemComesBack)
{
    for (const bool Alt : { false, true }) {
        TDesignFixture F(2, 2, 4);
        TIndexedBox* Panel = F.Items[3];
        // The pointer is placed over the panel before the parent changes, so that the grid finds
        // the state a real drop would leave.
        F.Input.Input->MousePos = Panel->BoundsRect().CenterPoint();
        F.Input.Input->Alt = Alt;
        F.Items[0]->SetParent(Panel);
        fw::TClock::Advance(250);
        if (Alt) { // Alt keeps it in the panel
            EXPECT_EQ(F.Items[0]->Parent(), Panel);
            continue;
        }
        EXPECT_EQ(F.Items[0]->Parent(), F.Grid);
        // Taking item 0 out moves the others up, so the order becomes 1, 2, panel, 0: the item
        // gets place 3 and the panel falls back to 2.
        EXPECT_EQ(F.OrderOf(F.Items[0]), 3); // the panel's place
        EXPECT_EQ(F.OrderOf(Panel), 2);
        EXPECT_GE(F.Designer.Count, 1);
    }
}

TEST(PagedGridDesignTest, ClicksOnPartsTurnPagesAtOnce)
{
    TDesignFixture F(1, 1, 3);
    const fw::TPointF Next = F.Grid->NextArrowRect().CenterPoint();
    // The press alone turns the page; no MouseUp is sent. At run time a dot waits for the release
    // on the same dot.
    F.Grid->MouseDown(fw::mbLeft, {}, Next.X, Next.Y);
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    EXPECT_FLOAT_EQ(F.Grid->Offset(), 1); // no slide in the designer
    EXPECT_EQ(F.Designer.Count, 1);
    EXPECT_TRUE(F.Grid->DesignInteractive());
    F.Grid->MouseDown(fw::mbLeft, {}, 200, 100); // not a part
    EXPECT_EQ(F.Designer.Count, 1);
}

// Run is never put in design mode, so its setter has no visible effect; the second fixture makes
// the same call while designing.
TEST(PagedGridDesignTest, IndicatorsAndPlaceholderOnlyWhileDesigning)
{
    TPagedFixture Run(300, 300, 500, 400);
    Run.Grid->SetShowLayoutIndicators(true);
    EXPECT_FALSE(Run.Grid->ShowLayoutIndicators());

    TPagedFixture F(300, 300, 500, 400);
    F.Form->SetDesigning(true);
    F.Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsForm);
    F.Grid->Refresh();
    EXPECT_EQ(F.Grid->BreakpointName(), QStringLiteral("xs")); // "2 x 2 per page at xs"
    EXPECT_EQ(F.Grid->ColumnCount(), 2);
    EXPECT_EQ(F.Grid->RowCount(), 2);
    std::unique_ptr<fw::TBitmap> Shot(F.Grid->MakeScreenshot());
    // Counts the pixels in the leftmost column that are not fully transparent. A solid edge would
    // give about 300 and no edge 0, so a count between the two limits means a broken line.
    int32_t Outline = 0;
    for (int32_t Y = 0; Y < 300; ++Y)
        Outline += PixelAt(*Shot, 0, Y) >> 24 ? 1 : 0;
    EXPECT_GT(Outline, 50); // dashed
    EXPECT_LT(Outline, 290);

    // Added only after the empty grid has been drawn, since the placeholder and the item's badge
    // are checked on separate screenshots.
    auto* Box = F.Add(50);
    F.Grid->SetShowLayoutIndicators(true);
    EXPECT_TRUE(F.Grid->ShowLayoutIndicators());
    Shot.reset(F.Grid->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 3, 8), 0xFFD0D0D0u); // the index badge at the item's corner
    (void)Box;
}

// A designer is attached but the form is not designing, so the same move that reorders items in
// the designer is undone here. Item 4 returns to the second column of the second row, one cell and
// one gap along each axis.
TEST(PagedGridDesignTest, NothingOfItAtRunTime)
{
    TInputGuard Input;
    TPagedFixture F(400, 300);
    TFakeDesigner Designer;
    fw::SetDesigner(F.Form, &Designer);
    F.Grid->Columns()->SetXS(3);
    auto Items = F.AddMany(6);
    Items[4]->Position()->SetPoint(Items[1]->Position()->Point());
    EXPECT_EQ(F.Grid->GetItem(4), Items[4]);
    EXPECT_EQ(Items[4]->Position()->Point(), fw::TPointF(F.Grid->CellWidth() + 8, F.Grid->CellHeight() + 8));
    EXPECT_EQ(Designer.Count, 0);
    // Designer was declared after F and is destroyed first, so it is detached while both still
    // exist.
    fw::SetDesigner(F.Form, nullptr);
}
