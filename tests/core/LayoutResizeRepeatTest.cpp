// A grid's resize: the pass after the realign repeats the first only when nothing it reads changed
// in between, and the children end where a fresh grid of that width places them.

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

/// Where a child ended: what a pass writes, but the horizontal padding, which a resize's pass
/// clears and a refresh's class application sets last.
struct TResizeRepeatPlace {
    float X, Y, W, H, ML, MT, MR, MB, PT, PB;
    bool operator==(const TResizeRepeatPlace&) const = default;
};

void PrintTo(const TResizeRepeatPlace& P, std::ostream* Out)
{
    *Out << "(" << P.X << ", " << P.Y << ", " << P.W << " x " << P.H << ", margins " << P.ML << " " << P.MT << " "
         << P.MR << " " << P.MB << ", padding " << P.PT << " " << P.PB << ")";
}

TResizeRepeatPlace PlaceOf(fw::TControl* C)
{
    return { C->Position()->X(), C->Position()->Y(), C->Width(), C->Height(), C->Margins()->Left(), C->Margins()->Top(),
        C->Margins()->Right(), C->Margins()->Bottom(), C->Padding()->Top(), C->Padding()->Bottom() };
}

std::vector<TResizeRepeatPlace> PlacesOf(TQuarvelLayout* Grid)
{
    std::vector<TResizeRepeatPlace> Places;
    for (fw::TControl* C : Grid->Controls())
        Places.push_back(PlaceOf(C));
    return Places;
}

const char* const ResizeRepeatClasses[] = {
    "col-12 col-md-6 col-lg-4 m-1", "col-6 col-md-3 p-2", "col-12 col-sm-6 col-xl-2 mt-2", "col-4 mx-auto",
    "col-3 align-middle h-40px",
    "col-auto", // last: a page may leave it out
};

/// A page of the classes above at width W, "col-auto" among them when WithAuto.
struct TResizeRepeatPage : TGridFixture {
    TResizeRepeatPage(float W, bool WithAuto)
        : TGridFixture(W, 800)
    {
        const qsizetype Kinds = std::ssize(ResizeRepeatClasses) - (WithAuto ? 0 : 1);
        for (int I = 0; I < 18; ++I)
            Add(QString::fromLatin1(ResizeRepeatClasses[I % Kinds]), 30 + float(I % 3) * 10);
    }
};

/// A box that runs Change the first time its padding is set from outside a pass, as applying its
/// classes does between a resize's two passes.
class TResizeRepeatHookBox : public TQuarvelTestBox {
public:
    using TQuarvelTestBox::TQuarvelTestBox;
    std::function<void()> Change;

protected:
    void DoRealign() override
    {
        TQuarvelTestBox::DoRealign();
        if (Change && Padding()->Left() > 0)
            std::exchange(Change, nullptr)();
    }
};

} // namespace

// The resize step ran the pass twice, the second reproducing the first; it now runs once while
// the rows keep their members (within one breakpoint). Every child ends in the column and width a
// fresh grid of the new width gives it (heights are not compared: a row stretches its members,
// which keep the height), and a full refresh of the resized grid finds nothing to change.
TEST(LayoutResizeRepeatTest, AResizeRunsOnePassAndEndsAsAFreshGrid)
{
    TResizeRepeatPage Page(400, false);
    for (float W = 410; W <= 1300; W += 30) {
        const QString Breakpoint = Page.Grid->GetCurrentBreakpoint();
        const uint32_t Passes = Page.Grid->GridPasses();
        Page.Grid->SetWidth(W);
        if (Page.Grid->GetCurrentBreakpoint() == Breakpoint)
            EXPECT_EQ(Page.Grid->GridPasses(), Passes + 1) << W;
        const TResizeRepeatPage Fresh(W, false);
        for (qsizetype I = 0; I < Page.Grid->Controls().size(); ++I) {
            const fw::TControl* C = Page.Grid->Controls()[I];
            const fw::TControl* F = Fresh.Grid->Controls()[I];
            EXPECT_EQ(C->Position()->X(), F->Position()->X()) << W << " #" << I;
            EXPECT_EQ(C->Width(), F->Width()) << W << " #" << I;
        }
        // The pass cleared the horizontal padding its class application set, as the second pass did.
        for (fw::TControl* C : Page.Grid->Controls())
            if (C->Padding()->Top() > 0)
                EXPECT_EQ(C->Padding()->Left() + C->Padding()->Right(), 0) << W;
        const std::vector<TResizeRepeatPlace> After = PlacesOf(Page.Grid);
        Page.Grid->RefreshLayout();
        EXPECT_EQ(PlacesOf(Page.Grid), After) << W;
    }
}

// A "col-auto" child keeps the width it has, so where the children end depends on what came
// before: a full refresh of the resized grid must find every child where the resize left it.
TEST(LayoutResizeRepeatTest, AResizeEndsWhereAFullRefreshLeavesTheGrid)
{
    TResizeRepeatPage Page(400, true);
    for (float W = 410; W <= 1300; W += 30) {
        Page.Grid->SetWidth(W);
        const std::vector<TResizeRepeatPlace> After = PlacesOf(Page.Grid);
        Page.Grid->RefreshLayout();
        EXPECT_EQ(PlacesOf(Page.Grid), After) << W;
    }
}

// A change between a resize's two passes must not let the second pass be skipped: the grid ends as
// a fresh grid of the new width with the change made before its pass.
TEST(LayoutResizeRepeatTest, AChangeBetweenTheTwoPassesIsLaidOut)
{
    struct TCase {
        const char* Name;
        std::function<void(TQuarvelTestBox* Sibling)> Change;
    };
    const TCase Cases[] = {
        { "class", [](TQuarvelTestBox* S) { S->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12")); } },
        { "visibility", [](TQuarvelTestBox* S) { S->SetVisible(false); } },
        { "height", [](TQuarvelTestBox* S) { S->SetHeight(90); } },
        { "margins", [](TQuarvelTestBox* S) { S->Margins()->SetTop(12); } },
        { "new row", [](TQuarvelTestBox* S) { S->QuarvelCSS()->SetBeginNewRow(TQuarvelBreakpoint::bpAlways); } },
        { "alignment", [](TQuarvelTestBox* S) { SetControlExtraStr(S, QStringLiteral("align-bottom")); } },
    };
    const auto Build = [](TGridFixture& F) {
        F.Add(QStringLiteral("col-6"));
        auto* Sibling = F.Add(QStringLiteral("col-6"));
        auto* Hook = F.AddOf<TResizeRepeatHookBox>(QStringLiteral("col-12 p-2"));
        F.Add(QStringLiteral("col-4"));
        return std::pair { Sibling, Hook };
    };
    for (const TCase& C : Cases) {
        TGridFixture F(600, 800);
        const auto [Sibling, Hook] = Build(F);
        F.Grid->RefreshLayout();
        Hook->Change = [&, Sibling = Sibling] { C.Change(Sibling); };
        F.Grid->SetWidth(800);
        EXPECT_FALSE(Hook->Change) << C.Name; // it ran
        TGridFixture Fresh(800, 800);
        C.Change(Build(Fresh).first);
        Fresh.Grid->RefreshLayout();
        EXPECT_EQ(PlacesOf(F.Grid), PlacesOf(Fresh.Grid)) << C.Name;
    }
}
