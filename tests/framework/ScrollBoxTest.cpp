// Scroll boxes: children gathered in the content, content bounds from their bounds and margins,
// the viewport position kept in range and moved by code, the wheel, a drag and the scroll bars,
// and a box written to and read from a form stream.

#include "framework/ScrollBox.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ScrollBar.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

TRectangle* ScrollBoxAddChild(TFmxObject* Parent, const TRectF& Bounds)
{
    auto* R = new TRectangle(nullptr);
    R->SetParent(Parent);
    R->SetBoundsRect(Bounds);
    return R;
}

TEST(ScrollBoxContent, ChildrenGoIntoTheContentAndMeasureItsBounds)
{
    TForm Form(nullptr);
    auto* Vert = new TVertScrollBox(&Form);
    auto* Horz = new THorzScrollBox(&Form);
    auto* Both = new TScrollBox(&Form);
    for (TCustomScrollBox* Box : { static_cast<TCustomScrollBox*>(Vert), static_cast<TCustomScrollBox*>(Horz),
             static_cast<TCustomScrollBox*>(Both) }) {
        Box->SetParent(&Form);
        Box->SetBounds(0, 0, 200, 100);
        TRectangle* Wide = ScrollBoxAddChild(Box, TRectF(10, 20, 310, 50));
        Wide->Margins()->SetBottom(5);
        Wide->Margins()->SetRight(15);
        EXPECT_EQ(Wide->Parent(), Box->Content());
        EXPECT_EQ(Box->Content()->ChildrenCount(), 1);
    }
    // Right and bottom edges with margins; a box that does not scroll along an axis spans the
    // viewport there.
    EXPECT_EQ(Vert->ContentBounds(), TRectF(0, 0, 200, 55));
    EXPECT_EQ(Horz->ContentBounds(), TRectF(0, 0, 325, 100));
    EXPECT_EQ(Both->ContentBounds(), TRectF(0, 0, 325, 55));

    // Hidden children do not count; moving a child re-measures at once.
    TRectangle* Tall = ScrollBoxAddChild(Vert, TRectF(0, 0, 20, 20));
    Tall->Position()->SetY(280);
    EXPECT_EQ(Vert->ContentBounds().Bottom, 300);
    Tall->SetVisible(false);
    EXPECT_EQ(Vert->ContentBounds().Bottom, 55);
}

TEST(ScrollBoxContent, AlignedChildrenFillTheViewportWidthOfAVerticalBox)
{
    TForm Form(nullptr);
    auto* Box = new TVertScrollBox(&Form);
    Box->SetParent(&Form);
    Box->SetBounds(0, 0, 200, 100);
    TRectangle* A = ScrollBoxAddChild(Box, TRectF(0, 0, 50, 60));
    A->SetAlign(TAlignLayout::Top);
    EXPECT_EQ(A->BoundsRect(), TRectF(0, 0, 200, 60));
    // Content taller than the view brings the bar, which takes its strip from the children: they
    // once ran on under it and were cut there.
    TRectangle* B = ScrollBoxAddChild(Box, TRectF(0, 0, 50, 90));
    B->SetAlign(TAlignLayout::Top);
    ASSERT_TRUE(Box->VScrollBar()->Visible());
    EXPECT_EQ(A->BoundsRect(), TRectF(0, 0, 192, 60));
    EXPECT_EQ(B->BoundsRect(), TRectF(0, 60, 192, 150));
    EXPECT_LE(B->BoundsRect().Right, Box->VScrollBar()->BoundsRect().Left);
    EXPECT_EQ(Box->ContentBounds(), TRectF(0, 0, 200, 150));
    // A narrower box narrows its aligned children with it; once all fits, the strip is theirs again.
    Box->SetWidth(150);
    EXPECT_EQ(B->BoundsRect(), TRectF(0, 60, 142, 150));
    B->SetVisible(false);
    EXPECT_FALSE(Box->VScrollBar()->Visible());
    EXPECT_EQ(A->BoundsRect(), TRectF(0, 0, 150, 60));
}

class ScrollBoxViewportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
        Box = new TVertScrollBox(Form.get());
        Box->SetParent(Form.get());
        Box->SetBounds(0, 0, 200, 100);
        Child = ScrollBoxAddChild(Box, TRectF(0, 0, 100, 300)); // 200 pixels to scroll
        Child->SetHitTest(false);
        Box->SetOnViewportPositionChange(
            [this](TObject*, const TPointF& Old, const TPointF& New, bool ContentSizeChanged) {
                Changes.append(QStringLiteral("%1->%2%3").arg(Old.Y).arg(New.Y).arg(ContentSizeChanged ? "*" : ""));
            });
    }

    QStringList Take()
    {
        QStringList R = Changes;
        Changes.clear();
        return R;
    }

    std::unique_ptr<TForm> Form;
    TVertScrollBox* Box = nullptr;
    TRectangle* Child = nullptr;
    QStringList Changes;
};

TEST_F(ScrollBoxViewportTest, PositionIsClampedToTheContentAndMovesTheContent)
{
    const struct {
        TPointF Set;
        float ExpectedY;
    } Cases[] = {
        { { 0, 50 }, 50 }, // inside
        { { 0, 500 }, 200 }, // past the end: content height less viewport height
        { { 0, -10 }, 0 }, // before the start
        { { 40, 120 }, 120 }, // a vertical box never moves sideways
    };
    for (const auto& C : Cases) {
        Box->SetViewportPosition(C.Set);
        EXPECT_EQ(Box->ViewportPosition(), TPointF(0, C.ExpectedY));
        EXPECT_EQ(Box->Content()->Position()->Point(), TPointF(0, -C.ExpectedY));
    }
    EXPECT_EQ(Take(), (QStringList { "0->50", "50->200", "200->0", "0->120" }));

    // Content that shrinks pulls the viewport back and reports the new size.
    Child->SetHeight(150);
    EXPECT_EQ(Box->ViewportPosition().Y, 50);
    EXPECT_EQ(Take(), (QStringList { "120->50*" }));
}

TEST_F(ScrollBoxViewportTest, WheelScrollsUntilTheEndThenPassesTheWheelOn)
{
    Form->MouseMove({}, 50, 50);
    bool Handled = false;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    const float Step = Box->ViewportPosition().Y;
    EXPECT_GT(Step, 0);
    for (int I = 0; I < 20; ++I) {
        Handled = false;
        Form->MouseWheel({}, -120, Handled);
    }
    EXPECT_EQ(Box->ViewportPosition().Y, 200);
    EXPECT_FALSE(Handled);
    Handled = false;
    Form->MouseWheel({}, 120, Handled);
    EXPECT_EQ(Box->ViewportPosition().Y, 200 - Step);
}

TEST_F(ScrollBoxViewportTest, WheelAtTheEndOfAnInnerBoxScrollsTheOuterOne)
{
    Box->SetBounds(0, 0, 200, 100);
    auto* Inner = new TVertScrollBox(Form.get());
    Inner->SetParent(Box);
    Inner->SetBounds(0, 0, 100, 50);
    ScrollBoxAddChild(Inner, TRectF(0, 0, 50, 60))->SetHitTest(false); // 10 pixels to scroll
    Form->MouseMove({}, 20, 20);
    bool Handled = false;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_EQ(Inner->ViewportPosition().Y, 10);
    EXPECT_EQ(Box->ViewportPosition().Y, 0);
    Handled = false;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_GT(Box->ViewportPosition().Y, 0);
}

TEST_F(ScrollBoxViewportTest, DragPansTheContentWithThePointer)
{
    Form->MouseDown(mbLeft, ssLeft, 100, 80);
    Form->MouseMove(ssLeft, 101, 79); // a jitter below the threshold scrolls nothing
    EXPECT_EQ(Box->ViewportPosition().Y, 0);
    Form->MouseMove(ssLeft, 100, 30);
    EXPECT_EQ(Box->ViewportPosition().Y, 50);
    // The box holds the pointer: dragging beyond the form keeps scrolling, clamped.
    Form->MouseMove(ssLeft, 100, -400);
    EXPECT_EQ(Box->ViewportPosition().Y, 200);
    Form->MouseUp(mbLeft, {}, 100, -400);
    Form->MouseMove({}, 100, 10);
    EXPECT_EQ(Box->ViewportPosition().Y, 200);
}

TEST_F(ScrollBoxViewportTest, PanGestureMovesTheContentWithTheFinger)
{
    Box->SetViewportPosition(TPointF(0, 100));
    TGestureEventInfo Pan;
    Pan.GestureID = igiPan;
    Pan.Flags = gfBegin;
    Pan.Location = TPointF(50, 90);
    Box->CMGesture(Pan);
    Pan.Flags = {};
    Pan.Location = TPointF(50, 60);
    Box->CMGesture(Pan);
    EXPECT_EQ(Box->ViewportPosition().Y, 130);
    Pan.Location = TPointF(50, 120);
    Box->CMGesture(Pan);
    EXPECT_EQ(Box->ViewportPosition().Y, 70);

    // Touch tracking limited to the other axis leaves this one alone.
    Box->AniCalculations()->SetTouchTracking(TTouchTracking(ttHorizontal));
    Pan.Location = TPointF(50, 20);
    Box->CMGesture(Pan);
    EXPECT_EQ(Box->ViewportPosition().Y, 70);
    Box->AniCalculations()->SetTouchTracking(TTouchTracking(ttVertical) | ttHorizontal);

    // With scrolling switched off the gesture goes on unhandled.
    Box->SetEnabledScroll(false);
    Pan.Location = TPointF(50, 0);
    Box->CMGesture(Pan);
    EXPECT_EQ(Box->ViewportPosition().Y, 70);
}

TEST(ScrollBoxWheel, AHorizontalBoxTurnsTheWheelSideways)
{
    TForm Form(nullptr);
    auto* Box = new THorzScrollBox(&Form);
    Box->SetParent(&Form);
    Box->SetBounds(0, 0, 100, 50);
    ScrollBoxAddChild(Box, TRectF(0, 0, 400, 20))->SetHitTest(false);
    Form.MouseMove({}, 10, 10);
    bool Handled = false;
    Form.MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_GT(Box->ViewportPosition().X, 0);
    EXPECT_EQ(Box->ViewportPosition().Y, 0);
    EXPECT_EQ(Box->Content()->Position()->X(), -Box->ViewportPosition().X);
}

TEST_F(ScrollBoxViewportTest, ScrollBarShowsOnlyWhenNeededAndScrollsTheViewport)
{
    TScrollBar* Bar = Box->VScrollBar();
    ASSERT_NE(Bar, nullptr);
    EXPECT_TRUE(Bar->Visible());
    EXPECT_FALSE(Box->HScrollBar()->Visible()); // a vertical box never scrolls sideways
    EXPECT_EQ(Bar->BoundsRect().Right, Box->Width());
    Box->SetViewportPosition(TPointF(0, 60));
    EXPECT_EQ(Bar->Value(), 60);
    Bar->SetValue(150);
    EXPECT_EQ(Box->ViewportPosition().Y, 150);

    Child->SetHeight(80); // fits: nothing to scroll, no bar
    EXPECT_FALSE(Bar->Visible());
    Child->SetHeight(300);
    Box->SetShowScrollBars(false);
    EXPECT_FALSE(Bar->Visible());
}

TEST(ScrollBoxStreams, ChildrenAreWrittenAsTheBoxsOwnAndReadBackIntoTheContent)
{
    RegisterFrameworkClasses();
    auto* Form = new TForm(nullptr);
    Form->SetName(QStringLiteral("BoxForm"));
    auto* Box = new TVertScrollBox(Form);
    Box->SetName(QStringLiteral("Box"));
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 200, 100);
    auto* Child = new TRectangle(Form);
    Child->SetName(QStringLiteral("Child"));
    Child->SetParent(Box);
    Child->SetBounds(0, 10, 80, 400);
    const QString Text = WriteComponentText(Form);
    Form->Free();

    EXPECT_TRUE(Text.contains(QStringLiteral("object Child: TRectangle")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TScrollContent")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TScrollBar")));
    auto* Back = dynamic_cast<TForm*>(ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);
    auto* BackBox = dynamic_cast<TVertScrollBox*>(Back->FindComponent(QStringLiteral("Box")));
    ASSERT_NE(BackBox, nullptr);
    auto* BackChild = dynamic_cast<TRectangle*>(Back->FindComponent(QStringLiteral("Child")));
    ASSERT_NE(BackChild, nullptr);
    EXPECT_EQ(BackChild->Parent(), BackBox->Content());
    EXPECT_EQ(BackBox->ContentBounds(), TRectF(0, 0, 200, 410));
    EXPECT_EQ(WriteComponentText(Back), Text);
    Back->Free();
}

} // namespace
