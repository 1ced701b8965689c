// Row bands, the clickable tile's colours and hit testing, the highlight, the visibility watch,
// the maximum width, the style controller's colours and the form stream of a grid.

#include "LayoutTestSupport.h"

#include "core/Quarvel.StyleController.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"

#include "../PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

// All four are opaque, with FF in the top byte as alpha, so a painted area can be compared for
// equality, and shifting a pixel right by 24 leaves just its alpha.
constexpr fw::TAlphaColor LayoutPaintRed = 0xFFFF0000;
constexpr fw::TAlphaColor LayoutPaintGreen = 0xFF00FF00;
constexpr fw::TAlphaColor LayoutPaintBlue = 0xFF0000FF;
constexpr fw::TAlphaColor Grey = 0xFF808080;

// Each call takes a new screenshot, so two calls around a change show the state before and after
// it. The bitmap is owned here and freed on return; the colour is handed back by value.
fw::TAlphaColor PixelOf(fw::TControl* C, int X, int Y)
{
    std::unique_ptr<fw::TBitmap> Shot(C->MakeScreenshot());
    return PixelAt(*Shot, X, Y);
}

} // namespace

TEST(LayoutPaintTest, RowBandsAlternate)
{
    TGridFixture F(200, 100);
    F.Grid->Fill()->SetColor(0); // transparent: the bands show through
    F.Grid->Stroke()->SetKind(fw::TBrushKind::None);
    F.Grid->SetEvenRowColour(LayoutPaintRed);
    F.Add(QStringLiteral("col-12"), 20);
    F.Add(QStringLiteral("col-12"), 20);
    F.Grid->RefreshLayout();
    ASSERT_EQ(F.Grid->RowRects().size(), 2);
    // The first child is 20 high and the default row spacing is 8, so the second row starts at 28
    // and the first band ends 2 above it, at 26.
    EXPECT_EQ(F.Grid->RowRects()[0], fw::TRectF(0, 0, 200, 26)); // the row, its spacing less 2
    EXPECT_EQ(F.Grid->RowRects()[1], fw::TRectF(0, 28, 200, 100)); // the last row to the bottom
    // Row index 0 counts as even. The second probe, at y 50, lies in the band from 28 to 100 but
    // below that row's child, which ends at 48.
    EXPECT_EQ(PixelOf(F.Grid, 100, 10), LayoutPaintRed);
    EXPECT_EQ(PixelOf(F.Grid, 100, 50) >> 24, 0u); // odd rows have no colour

    // No layout pass is requested after this: the row rectangles stay as they are and the next
    // screenshot shows the new colour.
    F.Grid->SetOddRowColour(Grey);
    EXPECT_EQ(PixelOf(F.Grid, 100, 50), Grey);
}

TEST(LayoutPaintTest, TileHoverAndPress)
{
    // The child covers only the top 20 of 100, so the probes at y 80 read the tile's own fill.
    TGridFixture F(200, 100);
    auto* Child = F.Add(QStringLiteral("col-12"), 20);
    F.Grid->Stroke()->SetKind(fw::TBrushKind::None);
    F.Grid->Fill()->SetColor(LayoutPaintBlue);
    F.Grid->SetHoverColor(LayoutPaintGreen);
    F.Grid->SetClickedColor(LayoutPaintRed);
    // Has to come before the switch to bhButton, while the child still takes hits: going back to
    // bhLayout at the end must give it that state again.
    F.Grid->HitTestManager()->SaveStates(F.Grid); // loading saved them before the child came
    F.Grid->SetBehaviour(TBehaviour::bhButton);
    EXPECT_FALSE(Child->HitTest()); // the pointer reaches the tile itself

    F.Grid->DoMouseEnter();
    EXPECT_EQ(PixelOf(F.Grid, 100, 80), LayoutPaintGreen);
    F.Grid->DoMouseLeave();
    EXPECT_EQ(PixelOf(F.Grid, 100, 80), LayoutPaintBlue);

    // The pressed colour can be seen only while the click handler runs, since the fill is blue
    // again once MouseDown returns. The handler therefore takes the pixel itself and the checks
    // follow afterwards.
    fw::TAlphaColor DuringClick = 0;
    int Clicks = 0;
    F.Grid->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) {
        ++Clicks;
        DuringClick = PixelOf(F.Grid, 100, 80);
    }));
    F.Grid->MouseDown(fw::TMouseButton::mbLeft, {}, 100, 80);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(DuringClick, LayoutPaintRed);
    EXPECT_EQ(PixelOf(F.Grid, 100, 80), LayoutPaintBlue);

    // A handler that colours the tile keeps its colour, which becomes the standard one.
    F.Grid->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { F.Grid->Fill()->SetColor(Grey); }));
    // Moves the test clock on, so that the second press does not fall at the same moment as the
    // first.
    fw::TClock::Advance(500);
    F.Grid->MouseDown(fw::TMouseButton::mbLeft, {}, 100, 80);
    // After the first click the tile went back to blue; here the fill no longer holds the pressed
    // colour when the handler ends, so nothing is put back over the grey.
    EXPECT_EQ(PixelOf(F.Grid, 100, 80), Grey);
    EXPECT_EQ(F.Grid->StandardColor(), Grey);

    // Red is the clicked colour set above. Were it taken as the standard colour on entering, the
    // grey kept from the last click would be lost.
    F.Grid->Fill()->SetColor(LayoutPaintRed); // hovering a pressed-looking tile keeps the standard colour
    F.Grid->DoMouseEnter();
    EXPECT_EQ(F.Grid->StandardColor(), Grey);

    F.Grid->SetBehaviour(TBehaviour::bhLayout);
    EXPECT_TRUE(Child->HitTest());
}

// Regression: the hit-test records named controls that might have been freed since.
TEST(LayoutPaintTest, HitTestRecordsSurviveAFreedChild)
{
    TGridFixture F(200, 100);
    auto* A = F.Add(QStringLiteral("col-12"), 20);
    auto* B = F.Add(QStringLiteral("col-12"), 20);
    // Set before the states are saved, so that false is B's own value. The return to bhLayout must
    // restore it and not simply turn hit testing on for every child.
    B->SetHitTest(false);
    F.Grid->HitTestManager()->SaveStates(F.Grid);
    F.Grid->SetBehaviour(TBehaviour::bhButton);
    A->Free();
    EXPECT_NO_THROW(F.Grid->SetBehaviour(TBehaviour::bhLayout));
    EXPECT_FALSE(B->HitTest());
    // Two children were recorded; the record of A goes with A and that of B stays after the
    // restore.
    EXPECT_EQ(F.Grid->HitTestManager()->Count(), 1);
}

TEST(LayoutPaintTest, LayoutBehaviourClicksTheChildUnderThePointer)
{
    TGridFixture F(200, 100);
    auto* A = F.Add(QStringLiteral("col-6"), 20);
    auto* B = F.Add(QStringLiteral("col-6"), 20);
    fw::TObject* Clicked = nullptr;
    A->SetOnClick(fw::TNotifyEvent([&](fw::TObject* S) { Clicked = S; }));
    B->SetOnClick(fw::TNotifyEvent([&](fw::TObject* S) { Clicked = S; }));
    // Each col-6 child is 100 wide in the 200-wide grid, so x 150 falls on B. The press is sent to
    // the grid, yet the sender the handler gets is the child.
    F.Grid->MouseDown(fw::TMouseButton::mbLeft, {}, 150, 10);
    EXPECT_EQ(Clicked, B);
}

TEST(LayoutPaintTest, HighlightOutlinesOnlyDirectChildren)
{
    TGridFixture F(200, 100);
    auto* A = F.Add(QStringLiteral("col-6"), 20);
    F.Grid->HighlightControl(A);
    ASSERT_NE(F.Grid->HighlightOverlay(), nullptr);
    // A lies at (0, 0) and is 100 x 20; the outline reaches 2 beyond it on each side, giving -2,
    // -2, 102, 22.
    EXPECT_EQ(F.Grid->HighlightOverlay()->BoundsRect(), fw::TRectF(-2, -2, 102, 22));
    // Has no parent, so it is no child of the grid. Asking to highlight it also removes the
    // outline A had.
    TQuarvelTestBox Stranger(nullptr);
    F.Grid->HighlightControl(&Stranger);
    EXPECT_EQ(F.Grid->HighlightOverlay(), nullptr);
}

TEST(LayoutPaintTest, VisibilityWatchRefreshesOncePerChange)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Add(QStringLiteral("col-6"));
    F.Grid->CheckControlVisibility(); // records
    A->SetVisible(false);
    // Read after the child is hidden, so that a pass caused by SetVisible itself would not be
    // counted as one of the watch.
    uint32_t Passes = F.Grid->GridPasses();
    F.Grid->CheckControlVisibility();
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
    Passes = F.Grid->GridPasses();
    F.Grid->CheckControlVisibility();
    EXPECT_EQ(F.Grid->GridPasses(), Passes);
}

TEST(LayoutPaintTest, MaxWidthCentresTheGrid)
{
    TGridFixture F(1000, 400);
    auto* Inner = fw::Create<TQuarvelLayout>(F.Root);
    F.Grid->SetRestrictToQuarvel(false);
    Inner->SetParent(F.Grid);
    // Both grids are suspended so that no layout pass places or sizes Inner, and the numbers below
    // come from the maximum width alone.
    Inner->SuspendLayout();
    F.Grid->SuspendLayout();
    Inner->SetBounds(0, 0, 900, 100);
    Inner->SetMaxWidth(600);
    EXPECT_FLOAT_EQ(Inner->Width(), 600);
    // (1000 - 600) / 2 = 200.
    EXPECT_FLOAT_EQ(Inner->Position()->X(), 200);
    // Centring again in 1200 would give (1200 - 600) / 2 = 300; Inner is already 600 wide, so X
    // stays at 200.
    F.Grid->SetWidth(1200); // not wider than the limit: nothing moves
    Inner->ApplyMaxWidth();
    EXPECT_FLOAT_EQ(Inner->Position()->X(), 200);
}

TEST(LayoutPaintTest, StyleControllerColours)
{
    TGridFixture F;
    auto* Controller = new TQuarvelStyleController(F.Root);
    int Changed = 0;
    F.Grid->SetOnStyleChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Changed; }));
    F.Grid->SetHoverColor(LayoutPaintGreen);
    F.Grid->Fill()->SetColor(LayoutPaintBlue);
    F.Grid->SetStyleController(Controller);
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(F.Grid->HoverColor(), Controller->GetEffectiveLayoutHoverColor()); // even when 0
    // A standard colour of 0 means the controller has none to give and the grid's fill stays. The
    // hover colour has no such exception and is taken over as it is.
    if (Controller->GetEffectiveLayoutStandardColor() == 0) {
        EXPECT_EQ(F.Grid->Fill()->Color(), LayoutPaintBlue);
    }
    // Assigning the controller replaced the green, so it is set again to show that removing the
    // controller leaves it alone.
    F.Grid->SetHoverColor(LayoutPaintGreen);
    F.Grid->SetStyleController(nullptr); // keeps the colours, still notifies
    EXPECT_EQ(Changed, 2);
    EXPECT_EQ(F.Grid->HoverColor(), LayoutPaintGreen);
}

TEST(LayoutPaintTest, InitialValuesAndPlainSetters)
{
    TGridFixture F;
    TQuarvelLayout* L = F.Grid;
    EXPECT_EQ(L->GridColumns(), 12);
    EXPECT_FLOAT_EQ(L->GutterWidth(), 30);
    EXPECT_FLOAT_EQ(L->SpacingUnit(), 4);
    EXPECT_FLOAT_EQ(L->RowSpacing(), 8);
    EXPECT_TRUE(L->EqualRowHeights());
    EXPECT_FALSE(L->AutoHeight());
    EXPECT_EQ(L->MinimumControlWidth(), 0);
    EXPECT_FLOAT_EQ(L->DefaultControlHeight(), 32);
    EXPECT_TRUE(L->AllowDesignerResize());
    EXPECT_EQ(L->Behaviour(), TBehaviour::bhLayout);
    EXPECT_EQ(L->LayoutIndex(), -1);
    L->SetShowLayoutIndicators(true); // outside design time it cannot be set
    EXPECT_FALSE(L->ShowLayoutIndicators());

    F.Add(QStringLiteral("col-6"));
    // Taken after the child is added, so only passes caused by the setters below count. The first
    // three repeat the current values and must not lead to one.
    const uint32_t Passes = L->GridPasses();
    L->SetGridColumns(12);
    L->SetEqualRowHeights(true);
    L->SetAutoHeight(false);
    EXPECT_EQ(L->GridPasses(), Passes);
    L->SetMinimumControlWidth(0); // a pass even when unchanged
    EXPECT_EQ(L->GridPasses(), Passes + 1);

    L->QuarvelCSS()->SetCSSClasses(QStringLiteral("p-3 col-md-6"));
    // Step 3 times the spacing unit of 4 gives 12 on each side.
    EXPECT_EQ(L->Padding()->Rect(), fw::TRectF(12, 12, 12, 12));
    EXPECT_FLOAT_EQ(L->Width(), 600); // its own column class does nothing to itself
}

// Regression: MinimumControlWidth started at 0 but declared a stream default of 30, so a layout
// set to 30 read back as 0; AllowDesignerResize had the mismatch the other way.
TEST(LayoutPaintTest, StreamRoundTripWithChildren)
{
    // Comes before any reading, because the reader has only the class names in the text to create
    // the grid and its children from.
    RegisterLayoutTestClasses();
    TLayoutTestRoot Root;
    Root.SetName(QStringLiteral("Root"));
    auto* Grid = fw::Create<TQuarvelLayout>(&Root);
    Grid->SetName(QStringLiteral("Grid"));
    Grid->SetBounds(0, 0, 600, 300);
    Grid->SetMinimumControlWidth(30);
    Grid->SetRowSpacing(12);
    Grid->SetEvenRowColour(LayoutPaintRed);
    auto* A = new TQuarvelTestBox(&Root);
    A->SetName(QStringLiteral("A"));
    A->SetParent(Grid);
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 m-1"));
    auto* B = new TQuarvelTestBox(&Root);
    B->SetName(QStringLiteral("B"));
    B->SetParent(Grid);
    B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6"));
    // The indices run against the order of creation, so the position check after loading can tell
    // index order from stream order.
    B->SetLayoutIndex(0);
    A->SetLayoutIndex(1);

    const QString Text = fw::WriteComponentText(&Root);
    EXPECT_TRUE(Text.contains(QStringLiteral("MinimumControlWidth = 30")));
    // True is the default and is left out of the text, so the value read back further down comes
    // from the constructor, not from the stream.
    EXPECT_FALSE(Text.contains(QStringLiteral("AllowDesignerResize")));
    EXPECT_FALSE(Text.contains(QStringLiteral("ShowLayoutIndicators")));
    EXPECT_TRUE(Text.contains(QStringLiteral("HoverColor = 0"))); // always written

    TLayoutTestRoot Copy;
    fw::ReadComponentText(Text, &Copy);
    auto* Read = dynamic_cast<TQuarvelLayout*>(Copy.FindComponent(QStringLiteral("Grid")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->MinimumControlWidth(), 30);
    EXPECT_TRUE(Read->AllowDesignerResize());
    EXPECT_FLOAT_EQ(Read->RowSpacing(), 12);
    EXPECT_EQ(Read->EvenRowColour(), LayoutPaintRed);
    auto* RA = dynamic_cast<TQuarvelTestBox*>(Copy.FindComponent(QStringLiteral("A")));
    auto* RB = dynamic_cast<TQuarvelTestBox*>(Copy.FindComponent(QStringLiteral("B")));
    ASSERT_TRUE(RA && RB);
    // The parent must be the grid created by the reader, not the one in the first tree, which is
    // still alive.
    EXPECT_EQ(RA->Parent(), Read);
    EXPECT_EQ(RA->QuarvelCSS()->CSSClasses(), QStringLiteral("col-6 m-1"));
    EXPECT_EQ(RB->LayoutIndex(), 0);
    EXPECT_EQ(RA->LayoutIndex(), 1);
    EXPECT_LT(RB->Position()->X(), RA->Position()->X()); // laid out in index order once loaded

    // Streams written with the old defaults spelt out still read the same.
    const QString Old = QStringLiteral("object Root: TLayoutTestRoot\n"
                                       "  object Grid: TQuarvelLayout\n"
                                       "    MinimumControlWidth = 0\n"
                                       "    AllowDesignerResize = True\n"
                                       "  end\n"
                                       "end\n");
    // A new root, so that the values checked come from this text and not from the earlier load.
    TLayoutTestRoot Older;
    fw::ReadComponentText(Old, &Older);
    auto* OldGrid = dynamic_cast<TQuarvelLayout*>(Older.FindComponent(QStringLiteral("Grid")));
    ASSERT_NE(OldGrid, nullptr);
    EXPECT_EQ(OldGrid->MinimumControlWidth(), 0);
    EXPECT_TRUE(OldGrid->AllowDesignerResize());
}
