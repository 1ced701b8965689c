// Labels in grid rows, height requests of children, auto height, and the passing of content
// heights up nested grids.

#include "LayoutTestSupport.h"

#include "core/Quarvel.Controls.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

TQuarvelLabel* AddLabel(TGridFixture& F, const QString& Classes, float DefaultHeight)
{
    auto* Label = F.AddOf<TQuarvelLabel>(Classes, 24);
    Label->SetDefaultHeight(DefaultHeight);
    return Label;
}

} // namespace

TEST(LayoutHeightsTest, LabelsTakeTheirOwnHeightInARow)
{
    for (const bool Equal : { true, false }) {
        SCOPED_TRACE(Equal ? "equal row heights" : "own row heights");
        TGridFixture F(600, 400);
        F.Grid->SetEqualRowHeights(Equal);
        auto* Tall = AddLabel(F, QStringLiteral("col-6"), 60);
        auto* Edit = F.Add(QStringLiteral("col-6"), 32);
        auto* Alone = AddLabel(F, QStringLiteral("col-12"), 44);
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(Tall->Height(), 60); // taller than the rest of its row (60 > 32 + 1)
        EXPECT_FLOAT_EQ(Alone->Height(), 44); // alone in its row
        EXPECT_FLOAT_EQ(Edit->Height(), Equal ? 60 : 32);
    }
}

TEST(LayoutHeightsTest, AShortLabelFollowsItsRowUnlessAlignedOrTheRowIsTall)
{
    TGridFixture F(600, 400);
    F.Grid->SetEqualRowHeights(false); // labels are sized all the same
    auto* Stretched = AddLabel(F, QStringLiteral("col-4"), 24);
    auto* Top = AddLabel(F, QStringLiteral("col-4 align-top"), 24);
    F.Add(QStringLiteral("col-4 h-48px"));
    auto* BesideTall = AddLabel(F, QStringLiteral("col-6"), 24);
    F.Add(QStringLiteral("col-6 h-150px"));
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(Stretched->Height(), 48);
    EXPECT_FLOAT_EQ(Top->Height(), 24);
    EXPECT_FLOAT_EQ(BesideTall->Height(), 24); // a row over 100 high is not stretched into
}

TEST(LayoutHeightsTest, AnAutoSizedWrappingLabelKeepsItsTextHeight)
{
    TGridFixture F(600, 400);
    auto* Label = AddLabel(F, QStringLiteral("col-3 text-wrap"), 24);
    Label->SetAutoSize(true);
    Label->SetText(QStringLiteral("A label text long enough to wrap over several lines in a quarter of the grid"));
    auto* Beside = F.Add(QStringLiteral("col-9"), 32);
    F.Grid->RefreshLayout();
    EXPECT_GT(Label->Height(), 48); // several lines, neither its default height nor the row's
    const float Wrapped = Label->Height();
    Label->SetText(QStringLiteral("Short"));
    F.Grid->RefreshLayout();
    EXPECT_LT(Label->Height(), Wrapped); // re-measured in the next pass
    EXPECT_GE(Beside->Position()->Y(), 0);
}

TEST(LayoutHeightsTest, AHeightClassGivenToAPageThatHadNoneIsApplied)
{
    // A page whose children hold no height class is not searched for one again while no class
    // and no child changes: a class given since is found by the next pass on its own.
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Grid->RefreshLayout();
    A->QuarvelCSS()->SetOnChange(nullptr); // so that no refresh applies it first
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 h-80px"));
    ASSERT_FLOAT_EQ(A->Height(), 50);
    F.Grid->PerformGridLayout();
    EXPECT_FLOAT_EQ(A->Height(), 80);
}

TEST(LayoutHeightsTest, AHeightClassGivenByAHandlerMidSweepIsAppliedInThatPass)
{
    // A pass that knows which children hold height classes visits only those; a handler that
    // gives another child one mid-sweep must send the sweep over the rest of the page.
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-12 h-80px"));
    auto* B = F.Add(QStringLiteral("col-12"));
    F.Grid->RefreshLayout();
    F.Grid->RefreshLayout();
    ASSERT_FLOAT_EQ(A->Height(), 80);
    B->QuarvelCSS()->SetOnChange(nullptr); // so that no refresh applies it first
    A->SetOnResize([A, B](fw::TObject*) {
        if (A->Height() == 80)
            B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 h-60px"));
    });
    F.Grid->SuspendLayout(); // so that the grid does not answer the change below on its own
    A->SetHeight(50);
    F.Grid->ResumeLayout();
    const uint32_t Passes = F.Grid->GridPasses();
    F.Grid->PerformGridLayout();
    ASSERT_EQ(F.Grid->GridPasses(), Passes + 1);
    EXPECT_FLOAT_EQ(A->Height(), 80);
    EXPECT_FLOAT_EQ(B->Height(), 60);
}

TEST(LayoutHeightsTest, RequestsAreRecordedAndApplied)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Grid->SetChildControlHeight(A, 0); // ignored
    EXPECT_FLOAT_EQ(A->Height(), 50);
    EXPECT_FLOAT_EQ(F.Grid->GetChildControlHeight(A), 0);

    F.Grid->SetChildControlHeight(A, 70);
    EXPECT_FLOAT_EQ(A->Height(), 70);
    F.Grid->RefreshLayout(); // the request is the child's default height from now on
    EXPECT_FLOAT_EQ(A->Height(), 70);

    F.Grid->SuspendLayout();
    F.Grid->SetChildControlHeight(A, 80);
    EXPECT_FLOAT_EQ(A->Height(), 80);
    F.Grid->ClearChildControlHeight(A); // removes the request, leaves the height
    EXPECT_FLOAT_EQ(F.Grid->GetChildControlHeight(A), 0);
    EXPECT_FLOAT_EQ(A->Height(), 80);
}

TEST(LayoutHeightsTest, RequestForAControlElsewhereOnlyWaits)
{
    TGridFixture F;
    auto* Outsider = new TQuarvelTestBox(F.Root);
    F.Grid->SetChildControlHeight(Outsider, 50);
    EXPECT_FLOAT_EQ(F.Grid->GetChildControlHeight(Outsider), 50);
    EXPECT_FLOAT_EQ(Outsider->Height(), 50);
    Outsider->SetParent(F.Grid);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Outsider), 50);
}

// Regression: the grid kept requests (and other per-control records) for freed controls, whose
// addresses a new control could take over.
TEST(LayoutHeightsTest, AFreedControlIsForgotten)
{
    TGridFixture F;
    auto* Outsider = new TQuarvelTestBox(F.Root);
    auto* Child = F.Add(QStringLiteral("col-6"));
    F.Grid->SetChildControlHeight(Outsider, 50);
    F.Grid->SetChildControlHeight(Child, 60);
    F.Grid->CheckControlVisibility();
    EXPECT_EQ(F.Grid->HeightRequestCount(), 2);
    EXPECT_EQ(F.Grid->WatchedVisibilityCount(), 1);
    Outsider->Free();
    Child->Free();
    EXPECT_EQ(F.Grid->HeightRequestCount(), 0);
    EXPECT_EQ(F.Grid->WatchedVisibilityCount(), 0);
}

// Each grid keeps its own entry for a control: the one it leaves lets go of its request when the
// control goes, and the one it joins forgets everything once the control is freed.
TEST(LayoutHeightsTest, AControlMovedToAnotherGridIsForgottenByBoth)
{
    TGridFixture From;
    TGridFixture To;
    auto* Child = From.Add(QStringLiteral("col-6 pull-right"));
    From.Grid->SetChildControlHeight(Child, 60);
    From.Grid->CheckControlVisibility();
    Child->SetParent(To.Grid);
    To.Grid->SetChildControlHeight(Child, 70);
    To.Grid->CheckControlVisibility();
    From.Grid->CheckControlVisibility();
    EXPECT_EQ(From.Grid->HeightRequestCount(), 0);
    EXPECT_EQ(From.Grid->WatchedVisibilityCount(), 0);
    EXPECT_EQ(To.Grid->HeightRequestCount(), 1);
    EXPECT_EQ(To.Grid->WatchedVisibilityCount(), 1);
    Child->Free();
    EXPECT_EQ(To.Grid->HeightRequestCount(), 0);
    EXPECT_EQ(To.Grid->WatchedVisibilityCount(), 0);
    To.Grid->RefreshLayout(); // no entry of the freed child is read
}

TEST(LayoutHeightsTest, AutoHeightFollowsTheLowestChild)
{
    TGridFixture F(600, 400);
    float Reported = -1;
    F.Grid->SetOnAutoHeight(TAutoHeightEvent([&](fw::TObject*, float H) { Reported = H; }));
    F.Grid->Padding()->SetRect(fw::TRectF(0, 16, 0, 10));
    auto* A = F.Add(QStringLiteral("col-sm-12 h-100px"));
    A->Margins()->SetRect(fw::TRectF(0, 2, 0, 2)); // kept: "col-sm-12" holds "m-"
    F.Grid->SetAutoHeight(true);
    EXPECT_FLOAT_EQ(A->Position()->Y(), 18);
    EXPECT_FLOAT_EQ(F.Grid->Height(), 130); // bottom 118, margin 2, padding 10
    EXPECT_FLOAT_EQ(Reported, 120);
    EXPECT_FALSE(F.Grid->ClipChildren());

    Reported = -1;
    F.Grid->ForceAutoHeightRecalculation(); // already within 1: nothing, no event
    EXPECT_FLOAT_EQ(Reported, -1);

    A->SetVisible(false);
    F.Grid->PerformGridLayout(); // all children hidden: the height stays
    EXPECT_FLOAT_EQ(F.Grid->Height(), 130);
}

TEST(LayoutHeightsTest, HeightClimbsAChainOfNestedGrids)
{
    TGridFixture F(600, 400);
    auto* Middle = fw::Create<TQuarvelLayout>(F.Root);
    Middle->SetParent(F.Grid);
    Middle->SetAutoHeight(true);
    auto* Inner = fw::Create<TQuarvelLayout>(F.Root);
    Inner->SetParent(Middle);
    Inner->SetAutoHeight(true);
    auto* Leaf = new TQuarvelTestBox(F.Root);
    Leaf->SetParent(Inner);
    Leaf->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));

    Inner->SetChildControlHeight(Leaf, 200);
    EXPECT_FLOAT_EQ(Leaf->Height(), 200);
    EXPECT_FLOAT_EQ(Inner->Height(), 200);
    EXPECT_FLOAT_EQ(Middle->Height(), 200);
    EXPECT_FLOAT_EQ(F.Grid->GetChildControlHeight(Middle), 200);
}

TEST(LayoutHeightsTest, NestedGridWithoutAutoHeightStillAsksForRoom)
{
    TGridFixture F(600, 400);
    auto* Nested = fw::Create<TQuarvelLayout>(F.Root);
    Nested->SetParent(F.Grid);
    Nested->Padding()->SetBottom(6);
    auto* Leaf = new TQuarvelTestBox(F.Root);
    Leaf->SetParent(Nested);
    Leaf->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));
    Nested->SetChildControlHeight(Leaf, 200);
    EXPECT_FLOAT_EQ(Nested->Height(), 206);
}

TEST(LayoutHeightsTest, ViewportClassesShareTheHeightLeftToTheirRow)
{
    // A child's viewport class takes its share of the height its row has left in the grid.
    auto HeightWith = [](const QString& Classes) {
        TGridFixture F(600, 400);
        auto* Child = F.Add(Classes, 32);
        F.Grid->RefreshLayout();
        return Child->Height();
    };
    const float Full = HeightWith(QStringLiteral("col-12 vh-100"));
    EXPECT_GT(Full, 100);
    const struct {
        const char* Classes;
        float Share;
    } Cases[] = {
        { "col-12 vh-50", 0.5f },
        { "col-12 vh-25", 0.25f },
    };
    for (const auto& C : Cases)
        EXPECT_NEAR(HeightWith(QString::fromLatin1(C.Classes)), Full * C.Share, 2) << C.Classes;

    // Side by side in one row, with a row after them, both take the same height.
    TGridFixture F(600, 400);
    auto* Left = F.Add(QStringLiteral("col-6 vh-50"), 32);
    auto* Right = F.Add(QStringLiteral("col-6 vh-50"), 32);
    F.Add(QStringLiteral("col-12"), 50);
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(Left->Height(), Right->Height());
    EXPECT_LT(Left->Height(), Full / 2);
}
