// Handlers that free what the grid is laying out, from within the pass: the grid itself, or the
// child it is sizing. The pass and the entries around it touch nothing of it afterwards.

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

/// A laid-out grid with two half-width children in one row, A 40 high and B 60 high.
struct TFreeFixture : TGridFixture {
    TFreeFixture()
    {
        A = Add(QStringLiteral("col-6"), 40);
        B = Add(QStringLiteral("col-6"), 60);
        Grid->RefreshLayout();
        Doomed = Grid;
    }
    /// Sets A's height without the grid hearing of it, so that the next pass stretches it again.
    void ShrinkAUnheard()
    {
        Grid->SuspendLayout();
        A->SetHeight(40);
    }
    /// A handler that frees the grid, as a user's handler would.
    fw::TNotifyEvent FreeGrid()
    {
        return fw::TNotifyEvent([this](fw::TObject*) { fw::FreeAndNil(Doomed); });
    }
    TQuarvelTestBox* A = nullptr;
    TQuarvelTestBox* B = nullptr;
    TQuarvelLayout* Doomed = nullptr;
};

} // namespace

TEST(LayoutFreedByHandlerTest, AHandlerFreeingTheGridEndsThePass)
{
    // Fault: the pass and the entry that ran it went on with the freed grid and its children.
    const struct {
        const char* Case;
        std::function<void(TFreeFixture&)> Act;
    } Cases[] = {
        { "a child's resize as the pass gives it its width",
            [](TFreeFixture& F) {
                F.A->SetOnResize(F.FreeGrid());
                F.Grid->SetWidth(300);
            } },
        { "a child's resize as its height class sizes it",
            [](TFreeFixture& F) {
                F.A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 h-80px"));
                F.ShrinkAUnheard();
                F.A->SetOnResize(F.FreeGrid());
                F.Grid->ApplyLayoutOnce();
            } },
        { "a row member's resize as the row stretches it",
            [](TFreeFixture& F) {
                F.ShrinkAUnheard();
                F.A->SetOnResize(F.FreeGrid());
                F.Grid->ApplyLayoutOnce();
            } },
        { "its own resize as auto height sizes it",
            [](TFreeFixture& F) {
                F.Grid->SetOnResize(F.FreeGrid());
                F.Grid->SetAutoHeight(true);
            } },
        { "its auto-height event",
            [](TFreeFixture& F) {
                F.Grid->SetOnAutoHeight(TAutoHeightEvent([&F](fw::TObject*, float) { fw::FreeAndNil(F.Doomed); }));
                F.Grid->SetAutoHeight(true);
            } },
        { "its own resize as the maximum width narrows it",
            [](TFreeFixture& F) {
                F.Grid->SetOnResize(F.FreeGrid());
                F.Grid->SetMaxWidth(300);
            } },
    };
    for (const auto& C : Cases) {
        TFreeFixture F;
        QPointer<TQuarvelLayout> Watch(F.Grid);
        C.Act(F);
        EXPECT_EQ(F.Doomed, nullptr) << C.Case << ": the handler ran";
        EXPECT_TRUE(Watch.isNull()) << C.Case;
    }
}

TEST(LayoutFreedByHandlerTest, AParentGridFreeingAChildGridThatReportsItsHeight)
{
    // Fault: the child grid read its own fields after its height report, which the parent's
    // auto-height handler answered by freeing it.
    TGridFixture F(600, 400);
    F.Grid->SetAutoHeight(true);
    auto* Inner = fw::Create<TQuarvelLayout>(F.Root);
    Inner->SetParent(F.Grid);
    Inner->SetAutoHeight(true);
    auto* Leaf = new TQuarvelTestBox(F.Root);
    Leaf->SetParent(Inner);
    Leaf->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));
    QPointer<TQuarvelLayout> Watch(Inner);
    TQuarvelLayout* Doomed = Inner;
    F.Grid->SetOnAutoHeight(TAutoHeightEvent([&Doomed](fw::TObject*, float) { fw::FreeAndNil(Doomed); }));
    Inner->SetChildControlHeight(Leaf, 200);
    EXPECT_TRUE(Watch.isNull());
    EXPECT_EQ(F.Grid->ControlsCount(), 0);
}

TEST(LayoutFreedByHandlerTest, AChildFreeingItselfLeavesTheRestLaidOut)
{
    // Fault: the pass went on sizing, placing and measuring a child its own resize handler freed.
    const struct {
        const char* Case;
        bool Stretch; // freed as the row stretches it, else as the pass gives it its width
    } Cases[] = {
        { "as the pass gives it its width", false },
        { "as the row stretches it", true },
    };
    for (const auto& C : Cases) {
        TFreeFixture F;
        TQuarvelTestBox* Doomed = F.A;
        F.A->SetOnResize(fw::TNotifyEvent([&Doomed](fw::TObject*) { fw::FreeAndNil(Doomed); }));
        if (C.Stretch) {
            F.ShrinkAUnheard();
            F.Grid->ApplyLayoutOnce();
        } else {
            F.Grid->SetWidth(300);
        }
        EXPECT_EQ(Doomed, nullptr) << C.Case;
        ASSERT_EQ(F.Grid->ControlsCount(), 1) << C.Case;
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(F.B->Width(), F.Grid->Width() / 2) << C.Case;
    }
}
