// The advanced rectangle: per-side borders and their diagonal corner split, the plain look
// without sides, collapsing and expanding at once and on the manual clock, the toggle button and
// the palette, and the auto height.

#include "controls/Quarvel.AdvancedRectangle.h"

#include "../PixelProbe.h"
#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Clock.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using RectSide = AdvancedRectangle::TQuarvelBorderSide;
using RectPalette = AdvancedRectangle::TQuarvelColorPalette;

namespace {

// Each test gets a fresh component tree: controls are created with Root as owner and parented to
// Host for layout. The tests delete no control themselves and hold them by raw pointer.
struct TRectangleFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 800, 600);
    }

    TQuarvelAdvancedRectangle* NewRectangle()
    {
        auto* R = new TQuarvelAdvancedRectangle(Root.get());
        R->SetParent(Host);
        return R;
    }

    // Moves the manual clock in 20 ms steps until at least Ms have passed: Run(100) makes five
    // steps, while Run(50) would make three and reach 60 ms. Queued events are handled once, after
    // the last step, so work queued during an animation is finished before the caller checks
    // anything.
    static void Run(double Ms)
    {
        for (double T = 0; T < Ms; T += 20)
            fw::TClock::Advance(20);
        fw::TThread::ProcessQueuedEvents();
    }
};

// Reads the red and green bytes of an ARGB colour and ignores blue and alpha. The margins let a
// blended edge pixel still count as red, while white fails on green (255) and the grey 0x80 fails
// on red (128).
bool IsReddish(fw::TAlphaColor C)
{
    return ((C >> 16) & 0xFF) > 180 && ((C >> 8) & 0xFF) < 90;
}

} // namespace

TEST_F(TRectangleFixture, SidesAreDrawnOneByOne)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    R->Fill()->SetColor(0xFFFFFFFF);
    R->TopBorder()->SetColor(0xFFFF0000);
    R->TopBorder()->SetThickness(4);
    R->LeftBorder()->SetVisible(false);
    std::unique_ptr<fw::TBitmap> Shot(R->MakeScreenshot());
    // Row 1 lies within the 4 pixel top border, and column 100 is the middle of the 200 wide
    // rectangle, far from the side borders.
    EXPECT_TRUE(IsReddish(PixelAt(*Shot, 100, 1)));
    EXPECT_EQ(PixelAt(*Shot, 0, 100), 0xFFFFFFFFu); // hidden left side
    EXPECT_EQ(PixelAt(*Shot, 199, 100), 0xFF000000u); // right side, 1 pixel, black
}

TEST_F(TRectangleFixture, RoundedCornersSplitOnTheDiagonal)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    R->Fill()->SetColor(0xFFFFFFFF);
    R->SetXRadius(40);
    R->SetYRadius(40);
    R->TopBorder()->SetColor(0xFFFF0000);
    R->TopBorder()->SetThickness(4);
    for (RectSide* S : { R->LeftBorder(), R->RightBorder(), R->BottomBorder() })
        S->SetColor(0xFF808080);
    std::unique_ptr<fw::TBitmap> Shot(R->MakeScreenshot());
    // Along the top-left arc: near its top end red, near its left end grey.
    EXPECT_TRUE(IsReddish(PixelAt(*Shot, 30, 3)));
    // This is the other side of the diagonal. The left border is thin here and the pixel may be
    // only partly covered, so the test asks for "not red, not white" instead of the exact grey.
    const fw::TAlphaColor Left = PixelAt(*Shot, 2, 30);
    EXPECT_FALSE(IsReddish(Left));
    EXPECT_NE(Left, 0xFFFFFFFFu);
    EXPECT_TRUE(IsReddish(PixelAt(*Shot, 170, 3))); // the top-right corner likewise
}

TEST_F(TRectangleFixture, WithoutSidesItDrawsAsAPlainRectangle)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    R->Fill()->SetColor(0xFFFFFFFF);
    R->Stroke()->SetColor(0xFF0000FF);
    // The blue stroke shows up only because all four sides are hidden; this is the case in which
    // the rectangle falls back to its ordinary outline.
    for (RectSide* S : { R->TopBorder(), R->LeftBorder(), R->RightBorder(), R->BottomBorder() })
        S->SetVisible(false);
    std::unique_ptr<fw::TBitmap> Shot(R->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 100, 0), 0xFF0000FFu);
}

TEST_F(TRectangleFixture, CollapseAndExpandAtOnceKeepTheHeight)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    // A height set while expanded becomes the expanded height, which is why 260 must survive the
    // collapse below.
    R->SetHeight(260);
    int Expands = 0;
    int Collapses = 0;
    R->SetOnExpand(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++Expands; }));
    R->SetOnCollapse(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++Collapses; }));
    // SetExpanded takes full effect without the clock being moved, so the heights can be checked
    // right away.
    R->SetExpanded(false);
    EXPECT_FLOAT_EQ(R->Height(), 40);
    EXPECT_FLOAT_EQ(R->ExpandedHeight(), 260);
    R->SetExpanded(true);
    EXPECT_FLOAT_EQ(R->Height(), 260);
    EXPECT_EQ(Expands, 1);
    EXPECT_EQ(Collapses, 1);
    R->Expand(false); // already there: no event
    EXPECT_EQ(Expands, 1);
    // The minimum exceeds the default collapsed height of 40, so it raises it: the next collapse
    // stops at 60, and CollapsedHeight reports 60 as well.
    R->SetMinHeight(60);
    R->Collapse(false);
    EXPECT_FLOAT_EQ(R->Height(), 60);
    EXPECT_FLOAT_EQ(R->CollapsedHeight(), 60);
}

TEST_F(TRectangleFixture, ToggleAnimatesOnTheClock)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    R->Toggle();
    // The state flips as soon as Toggle is called; only the height waits for the clock.
    EXPECT_FALSE(R->Expanded());
    Run(400);
    EXPECT_FLOAT_EQ(R->Height(), 40);
    R->Toggle();
    Run(400);
    EXPECT_FLOAT_EQ(R->Height(), 200);
}

// Fault: every animated step was recorded as the expanded height, so a collapse in mid-expand
// made the partial height permanent.
TEST_F(TRectangleFixture, ACollapseInMidExpandKeepsTheTarget)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    // Starts from the collapsed height of 40 without using the clock, so that the Toggle below is
    // an expand.
    R->Collapse(false);
    R->Toggle();
    // These 100 ms must end while the expand is still under way. With a much shorter animation the
    // height would already be 200 and the next checks would fail.
    Run(100);
    EXPECT_GT(R->Height(), 40);
    EXPECT_LT(R->Height(), 200);
    R->Toggle(); // reverses from where it stands
    Run(400);
    EXPECT_FLOAT_EQ(R->Height(), 40);
    // This last expand is the real check: it must return to 200, not to the partial height at
    // which the earlier one was interrupted.
    R->Toggle();
    Run(400);
    EXPECT_FLOAT_EQ(R->Height(), 200);
}

TEST_F(TRectangleFixture, TheToggleButtonFollowsStateAndPalette)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    TQuarvelAdvancedButton* B = R->ToggleButton();
    // The button exists from the start and is merely hidden, so the pointer can be fetched before
    // it is shown.
    EXPECT_FALSE(B->Visible());
    R->SetShowToggleButton(true);
    EXPECT_TRUE(B->Visible());
    // The expanded caption is the minus sign U+2212, not the ASCII hyphen, so comparing it with
    // "-" would fail.
    EXPECT_EQ(B->Text(), QString(QChar(0x2212)));
    EXPECT_FLOAT_EQ(B->Position()->X(), 200 - B->Width() - 5);
    EXPECT_FLOAT_EQ(B->Position()->Y(), 0);
    R->SetColorPalette(RectPalette::cpDanger);
    EXPECT_EQ(R->LeftBorder()->Color(), 0xFFDC3545u);
    EXPECT_EQ(B->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    // Leaving the palette is not symmetrical: the border keeps the colour that cpDanger gave it,
    // while the button goes back to the link style.
    R->SetColorPalette(RectPalette::cpNone);
    EXPECT_EQ(R->LeftBorder()->Color(), 0xFFDC3545u);
    EXPECT_EQ(B->ButtonStyle(), TQuarvelButtonStyle::bsLink);
    B->Click();
    Run(400);
    EXPECT_FALSE(R->Expanded());
    EXPECT_EQ(B->Text(), QStringLiteral("+"));
}

TEST_F(TRectangleFixture, AutoHeightFollowsTheChildren)
{
    TQuarvelAdvancedRectangle* R = NewRectangle();
    R->SetAutoHeight(true);
    EXPECT_FLOAT_EQ(R->Height(), 200); // no children: it does not shrink
    auto* Child = new fw::TLayout(Root.get());
    Child->SetBounds(0, 20, 50, 300);
    Child->SetParent(R);
    // The child ends at 20 + 300 = 320, and the rectangle adds 10 below it. The height is already
    // right after SetParent, with no clock step or queued event needed.
    EXPECT_FLOAT_EQ(R->Height(), 330);
}

TEST(TRectangleBorderSide, AssignTakesOnlyItsOwnKind)
{
    RectSide A;
    RectSide B;
    B.SetThickness(3);
    // Assign copies between two border sides; a source of another class, such as the TBounds
    // below, raises EConvertError.
    A.Assign(&B);
    EXPECT_FLOAT_EQ(A.Thickness(), 3);
    fw::TBounds Other;
    EXPECT_THROW(A.Assign(&Other), fw::EConvertError);
}
