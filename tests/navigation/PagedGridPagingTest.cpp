// The paged grid's paging: the eased slide, dragging and flicking, panning, the wheels, and the
// arrows and dots it draws and takes clicks on.

#include "NavigationTestSupport.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/FormWidget.h"
#include "framework/Touch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace Quarvel;
using namespace NavigationTest;

namespace {

/// A grid whose page stride is 400: 392 wide, no padding, 8 gap; 9 items on three pages.
struct TThreePages : TPagedFixture {
    TThreePages()
        : TPagedFixture(392, 300)
    {
        Items = AddMany(9);
    }
    QList<TIndexedBox*> Items;
};

fw::TGestureEventInfo Pan(float X, float Y, fw::TInteractiveGestureFlags Flags = {})
{
    fw::TGestureEventInfo E;
    E.GestureID = fw::igiPan;
    E.Location = { X, Y };
    E.Flags = Flags;
    return E;
}

} // namespace

TEST(PagedGridPagingTest, GoToPageClampsToThePages)
{
    TThreePages F;
    F.Grid->GoToPage(7, false);
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    F.Grid->GoToPage(-1, false);
    EXPECT_EQ(F.Grid->PageIndex(), 0);
    F.Grid->PrevPage(); // no wrap: stays
    EXPECT_EQ(F.Grid->PageIndex(), 0);
    F.Grid->SetWrapAround(true);
    F.Grid->PrevPage();
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    F.Grid->NextPage();
    EXPECT_EQ(F.Grid->PageIndex(), 0);
    F.Grid->ShowItem(F.Items[5]);
    EXPECT_EQ(F.Grid->PageIndex(), 1);

    TPagedFixture Empty;
    Empty.Grid->GoToPage(3, false);
    EXPECT_EQ(Empty.Grid->PageIndex(), 0);
}

TEST(PagedGridPagingTest, PagesSlideWithAnEaseOut)
{
    TThreePages F;
    F.Grid->SetAnimate(true);
    int32_t Changes = 0;
    F.Grid->SetOnPageChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    F.Grid->NextPage();
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(F.Grid->IsAnimating());
    fw::TClock::Advance(140); // the last tick at 135 ms: 1 - (1 - 135 / 280)^3
    const float T = 135.0f / 280;
    EXPECT_NEAR(F.Grid->Offset(), 1 - std::pow(1 - T, 3.0f), 0.02f);
    EXPECT_GT(F.Grid->Offset(), T); // eased: ahead of linear
    // Items follow the offset: item 4 starts page 1, a stride (400) right of the content.
    EXPECT_NEAR(F.Items[4]->Position()->X(), (1 - F.Grid->Offset()) * 400, 0.05f);
    fw::TClock::Advance(200);
    EXPECT_FLOAT_EQ(F.Grid->Offset(), 1); // at rest exactly on the page, not within a hair of it
    EXPECT_FALSE(F.Grid->IsAnimating());
    EXPECT_FLOAT_EQ(F.Items[4]->Position()->X(), 0);
}

TEST(PagedGridPagingTest, DragSnapsBackOrTurnsByDistanceAndSpeed)
{
    const struct {
        const char* Case;
        float StepMs;
        float EndX;
        bool Wrap;
        int32_t StartPage;
        int32_t Expected;
    } Cases[] = {
        { "40 px left, slowly: back", 100, 260, false, 1, 1 },
        { "40 px left, flicked: next", 10, 260, false, 1, 2 },
        { "80 px left, slowly: next", 100, 220, false, 1, 2 },
        { "40 px right, flicked: previous", 10, 340, false, 1, 0 },
        { "right on page 0: snaps back", 100, 420, false, 0, 0 },
        { "right on page 0 with wrap: last", 100, 420, true, 0, 2 },
    };
    for (const auto& C : Cases) {
        TThreePages F;
        F.Grid->SetWrapAround(C.Wrap);
        F.Grid->GoToPage(C.StartPage, false);
        F.Grid->MouseDown(fw::mbLeft, {}, 300, 100);
        fw::TClock::Advance(C.StepMs);
        F.Grid->MouseMove({}, (300 + C.EndX) / 2, 100);
        fw::TClock::Advance(C.StepMs);
        F.Grid->MouseMove({}, C.EndX, 100);
        if (C.StartPage == 0 && C.EndX > 300) { // rubber band: 30 % of the pointer's way
            EXPECT_NEAR(F.Grid->Offset(), -(C.EndX - 300) / 400 * 0.3f, 0.001f) << C.Case;
        }
        F.Grid->MouseUp(fw::mbLeft, {}, C.EndX, 100);
        EXPECT_EQ(F.Grid->PageIndex(), C.Expected) << C.Case;
        EXPECT_FLOAT_EQ(F.Grid->Offset(), float(C.Expected)) << C.Case;
    }
}

// A sideways mouse drag that started on an item never turned the page and opened the item when
// released on it: only the gaps between items started a swipe.
TEST(PagedGridPagingTest, SidewaysDragFromAnItemTurnsThePageAndCancelsItsClick)
{
    const struct {
        const char* Case;
        QList<fw::TPointF> Moves;
        bool ItemCaptures;
        int32_t Expected;
        int32_t Clicks;
    } Cases[] = {
        { "80 px left: next page, no click", { { 20, 62 } }, false, 1, 0 },
        { "past the threshold and back: no click", { { 120, 60 }, { 104, 60 } }, false, 0, 0 },
        { "6 px jiggle: the item's click", { { 94, 60 } }, false, 0, 1 },
        { "steeper than sideways: the item keeps it", { { 90, 80 } }, false, 0, 1 },
        { "an item tracking its own drag keeps it", { { 20, 60 } }, true, 0, 1 },
    };
    for (const auto& C : Cases) {
        TThreePages F;
        TIndexedBox* Item = F.Items[0];
        Item->SetAutoCapture(C.ItemCaptures);
        int32_t Clicks = 0;
        Item->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { ++Clicks; }));
        F.Form->MouseDown(fw::mbLeft, {}, 100, 60);
        for (const fw::TPointF& P : C.Moves)
            F.Form->MouseMove({}, P.X, P.Y);
        if (C.Expected == 1) { // the content follows the pointer
            EXPECT_NEAR(F.Grid->Offset(), 80.0f / 400, 0.001f) << C.Case;
        }
        // Released over the item, which has not moved from under the pointer.
        const fw::TPointF Release = C.Moves.last();
        ASSERT_TRUE(Item->AbsoluteRect().Contains(Release)) << C.Case;
        F.Form->MouseUp(fw::mbLeft, {}, Release.X, Release.Y);
        EXPECT_EQ(F.Grid->PageIndex(), C.Expected) << C.Case;
        EXPECT_EQ(Clicks, C.Clicks) << C.Case;
        EXPECT_FALSE(Item->Pressed()) << C.Case;
        EXPECT_FALSE(F.Grid->IsDragging()) << C.Case;
    }
}

// The vertical wheel was taken even when no page could turn, so a scroll box holding the grid
// never scrolled while the pointer was over it.
TEST(PagedGridPagingTest, VerticalWheelWithNoPageToTurnGoesToTheParent)
{
    TThreePages F;
    auto* Parent = new fw::TControl(F.Form);
    Parent->SetBounds(0, 0, 800, 600);
    Parent->SetParent(F.Form);
    int32_t ParentHeard = 0;
    Parent->SetOnMouseWheel(fw::TMouseWheelEvent([&](fw::TObject*, fw::TShiftState, int32_t, bool& Handled) {
        ++ParentHeard;
        Handled = true;
    }));
    F.Grid->SetParent(Parent);
    F.Form->MouseMove({}, 100, 60);
    auto Wheel = [&](int32_t Delta) {
        fw::TClock::Advance(1000); // past any lock
        bool Handled = false;
        F.Form->MouseWheel({}, Delta, Handled);
        return Handled;
    };
    EXPECT_TRUE(Wheel(120)); // back from page 0: nothing to turn, the parent scrolls
    EXPECT_EQ(ParentHeard, 1);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    EXPECT_EQ(ParentHeard, 1);
    Wheel(-120); // on past the last page
    EXPECT_EQ(ParentHeard, 2);
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    F.Grid->SetWrapAround(true); // now there is always a page to turn to
    Wheel(-120);
    EXPECT_EQ(F.Grid->PageIndex(), 0);
    EXPECT_EQ(ParentHeard, 2);
}

TEST(PagedGridPagingTest, WheelTurnsPagesAndLocksFineFlicks)
{
    TThreePages F;
    bool Handled = false;
    F.Grid->MouseWheel({}, -120, Handled); // one standard notch
    EXPECT_TRUE(Handled);
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    F.Grid->MouseWheel({}, 120, Handled = false);
    EXPECT_EQ(F.Grid->PageIndex(), 0);

    fw::TClock::Advance(1000);
    for (int32_t I = 0; I < 3; ++I) // a fine wheel: three -40s make a notch
        F.Grid->MouseWheel({}, -40, Handled = false);
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    for (int32_t I = 0; I < 6; ++I) { // still arriving within 300 ms: swallowed
        fw::TClock::Advance(100);
        F.Grid->MouseWheel({}, -40, Handled = false);
        EXPECT_TRUE(Handled);
    }
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    F.Grid->MouseWheel({}, 40, Handled = false); // the other way ends the lock
    F.Grid->MouseWheel({}, 40, Handled = false);
    F.Grid->MouseWheel({}, 40, Handled = false);
    EXPECT_EQ(F.Grid->PageIndex(), 0);

    F.Grid->SetWheelPaging(false);
    fw::TClock::Advance(1000);
    F.Grid->MouseWheel({}, -120, Handled = false);
    EXPECT_FALSE(Handled);
    F.Grid->MouseWheel(fw::ssShift, -120, Handled = false); // Shift pages anyway
    EXPECT_EQ(F.Grid->PageIndex(), 1);
}

TEST(PagedGridPagingTest, HorizontalWheelOverAnItemTurnsThePage)
{
    TThreePages F;
    F.Form->Show();
    ASSERT_NE(F.Form->Widget(), nullptr);
    auto Tilt = [&](int32_t DeltaX) {
        const QPointF At(100, 60); // over the first item
        QWheelEvent E(At, At, QPoint(), QPoint(DeltaX, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(F.Form->Widget(), &E);
    };
    Tilt(-120); // to the right
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    fw::TClock::Advance(1000);
    F.Grid->SetSwipe(false);
    Tilt(-120);
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    F.Form->Hide();
}

TEST(PagedGridPagingTest, PanSwipesSidewaysAndHandsVerticalPansOn)
{
    TPagedFixture Outer(600, 600);
    auto* Scroller = new fw::TControl(Outer.Form);
    Scroller->SetBounds(0, 0, 600, 600);
    fw::SetInteractiveGestures(Scroller, fw::TInteractiveGesture::Pan);
    QList<fw::TInteractiveGestureFlags> Heard;
    Scroller->SetOnGesture(fw::TGestureEvent([&](fw::TObject*, const fw::TGestureEventInfo& E, bool& Handled) {
        Heard.append(E.Flags);
        Handled = true;
    }));
    Scroller->SetParent(Outer.Form);
    auto* Grid = new TQuarvelPagedGrid(Outer.Form);
    Grid->SetAnimate(false);
    Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsControl);
    Grid->SetBounds(0, 0, 392, 300);
    Grid->SetParent(Scroller);
    for (int32_t I = 0; I < 9; ++I)
        (new TIndexedBox(Outer.Form))->SetParent(Grid);

    auto Send = [&](fw::TGestureEventInfo E) { Grid->CMGesture(E); };
    Send(Pan(200, 100, fw::gfBegin));
    Send(Pan(203, 105)); // under 8 px either way: undecided
    EXPECT_TRUE(Heard.isEmpty());
    Send(Pan(202, 120)); // vertical: the scroll box gets the begin event, then this one
    Send(Pan(202, 160, fw::gfEnd));
    ASSERT_EQ(Heard.size(), 3);
    EXPECT_TRUE(Heard[0].testFlag(fw::gfBegin));
    EXPECT_TRUE(Heard[2].testFlag(fw::gfEnd));
    EXPECT_EQ(Grid->PageIndex(), 0);

    Send(Pan(200, 100, fw::gfBegin));
    Send(Pan(190, 101)); // sideways, 10 px: the grid drags
    EXPECT_NEAR(Grid->Offset(), 10.0f / 400, 0.001f);
    Send(Pan(100, 102, fw::gfEnd));
    EXPECT_EQ(Grid->PageIndex(), 1);
    EXPECT_EQ(Heard.size(), 3);
}

TEST(PagedGridPagingTest, DotsAndArrowsAreDrawnOverTheItems)
{
    TThreePages F;
    std::unique_ptr<fw::TBitmap> Shot(F.Grid->MakeScreenshot());
    // Dots: a row 3 x 16 + 6 = 54 wide centred in 392, at y 286; the current one 22 wide.
    EXPECT_EQ(PixelAt(*Shot, 180, 286), 0xFF007BFFu);
    const fw::TAlphaColor Other = PixelAt(*Shot, 202, 286);
    EXPECT_NEAR(int(Other >> 24), 0x66, 2);
    EXPECT_EQ(PixelAt(*Shot, 190, 276), 0u); // above the dots
    // The next arrow: a circle of 36 ending 4 px inside the content (x 370), centred on it (y 136).
    EXPECT_EQ(PixelAt(*Shot, 362, 136), 0xB3000000u);
    EXPECT_EQ(PixelAt(*Shot, 373, 136), 0xFFFFFFFFu); // the chevron's tip, white over the circle
    EXPECT_EQ(PixelAt(*Shot, 22, 136), 0u); // no previous arrow on page 0

    F.Grid->SetAccentStyle(TQuarvelButtonStyle::bsCustomColour);
    F.Grid->SetAccentColor(0xFF00FF00);
    F.Grid->SetBackgroundColor(0xFFFFFFFF);
    Shot.reset(F.Grid->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 180, 286), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*Shot, 190, 276), 0xFFFFFFFFu);
}

TEST(PagedGridPagingTest, ArrowsAndDotsTakeClicksOverItems)
{
    TThreePages F;
    // The next arrow lies over the second item: the grid takes the click.
    EXPECT_EQ(F.Form->ObjectAtPoint({ 378, 125 }), F.Grid);
    // No previous arrow on page 0: the item below gets it.
    EXPECT_EQ(F.Form->ObjectAtPoint({ 22, 125 }), F.Items[0]);
    F.Form->MouseDown(fw::mbLeft, {}, 378, 125);
    F.Form->MouseUp(fw::mbLeft, {}, 378, 125);
    EXPECT_EQ(F.Grid->PageIndex(), 1);

    // A press on one dot and a release on another turns nothing; the same dot goes there.
    const fw::TPointF Dot0 = F.Grid->DotRect(0).CenterPoint();
    const fw::TPointF Dot2 = F.Grid->DotRect(2).CenterPoint();
    F.Grid->MouseDown(fw::mbLeft, {}, Dot0.X, Dot0.Y);
    F.Grid->MouseUp(fw::mbLeft, {}, Dot2.X, Dot2.Y);
    EXPECT_EQ(F.Grid->PageIndex(), 1);
    F.Grid->SetAnimate(true);
    F.Grid->MouseDown(fw::mbLeft, {}, Dot2.X, Dot2.Y);
    F.Grid->MouseUp(fw::mbLeft, {}, Dot2.X, Dot2.Y);
    EXPECT_EQ(F.Grid->PageIndex(), 2);
    EXPECT_TRUE(F.Grid->IsAnimating());
}

TEST(PagedGridPagingTest, NarrowGridShowsThePageNumberInsteadOfDots)
{
    TPagedFixture F(150, 300);
    F.Grid->Columns()->SetXS(1);
    F.Grid->Rows()->SetXS(1);
    F.AddMany(9);
    ASSERT_EQ(F.Grid->PageCount(), 9);
    EXPECT_TRUE(F.Grid->IndicatorIsCompact()); // 150 - 24 < 9 x 16 + 6
    int32_t Dot = -1;
    for (float X = 0; X < 150; X += 2)
        EXPECT_EQ(F.Grid->HitTestParts({ X, 286 }, Dot), TQuarvelPagedGrid::TPart::ppNone);
    std::unique_ptr<fw::TBitmap> Shot(F.Grid->MakeScreenshot());
    int32_t Inked = 0;
    for (int32_t X = 40; X < 110; ++X)
        for (int32_t Y = 276; Y < 296; ++Y)
            Inked += PixelAt(*Shot, X, Y) >> 24 ? 1 : 0;
    EXPECT_GT(Inked, 10); // "1 / 9" in the band
}
