// The work a grid's requests owe: nested grids that report their heights up, a form read with
// many children in one grid, each grid passing a few times however deep or wide the form is.

#include "LayoutTestSupport.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/FormStreams.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

/// Depth nested auto-height grids "col-12 p-1", the outermost 1000 wide, a 50-high box inside.
QString NestedForm(int Depth)
{
    QString Text = QStringLiteral("object Root: TLayoutTestRoot\n");
    for (int D = 0; D < Depth; ++D)
        Text += QStringLiteral("object L%1: TQuarvelLayout\n%2AutoHeight = True\n"
                               "QuarvelCSS.CSSClasses = 'col-12 p-1'\n")
                    .arg(D)
                    .arg(D == 0 ? QStringLiteral("Width = 1000\n") : QString());
    Text += QStringLiteral("object Leaf: TQuarvelTestBox\nHeight = 50\nQuarvelCSS.CSSClasses = 'col-12'\nend\n");
    for (int D = 0; D <= Depth; ++D)
        Text += QStringLiteral("end\n");
    return Text;
}

TQuarvelLayout* GridAt(fw::TComponent& Root, int Depth)
{
    return static_cast<TQuarvelLayout*>(Root.FindComponent(QStringLiteral("L%1").arg(Depth)));
}

/// Every grid holds the next one 4 in from its left and top, 8 narrower, 8 higher than its child;
/// the outermost is 1000 wide.
void ExpectNestedGeometry(fw::TComponent& Root, int Depth, float LeafHeight)
{
    auto* Leaf = static_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("Leaf")));
    for (int D = 0; D < Depth; ++D) {
        TQuarvelLayout* L = GridAt(Root, D);
        fw::TControl* Inner = D + 1 < Depth ? GridAt(Root, D + 1) : Leaf;
        SCOPED_TRACE(D);
        EXPECT_FLOAT_EQ(Inner->Position()->X(), 4);
        EXPECT_FLOAT_EQ(Inner->Position()->Y(), 4);
        EXPECT_FLOAT_EQ(Inner->Width(), L->Width() - 8);
        EXPECT_FLOAT_EQ(L->Height(), Inner->Height() + 8);
    }
    EXPECT_FLOAT_EQ(GridAt(Root, 0)->Width(), 1000);
    EXPECT_FLOAT_EQ(Leaf->Height(), LeafHeight);
    EXPECT_FLOAT_EQ(GridAt(Root, 0)->Height(), LeafHeight + 8 * Depth);
}

} // namespace

// Reading nested auto-height grids ran every level's pass again for each height its children
// reported: exponential in the depth, and the padding of some levels lost on the way.
TEST(LayoutCascadeTest, ReadingNestedAutoHeightGridsPassesEachGridTwiceAtMost)
{
    RegisterLayoutTestClasses();
    constexpr int Depth = 14;
    TLayoutTestRoot Root;
    fw::ReadComponentText(NestedForm(Depth), &Root);
    for (int D = 0; D < Depth; ++D)
        EXPECT_LE(GridAt(Root, D)->GridPasses(), 2u) << "grid " << D;
    ExpectNestedGeometry(Root, Depth, 50);
}

// A height asked for at the bottom of nested grids climbed by re-running every grid above at each
// level; now each grid passes a few times, and the heights are in place when the call returns.
TEST(LayoutCascadeTest, AHeightRequestAtTheBottomIsLaidOutWhenTheCallReturns)
{
    RegisterLayoutTestClasses();
    constexpr int Depth = 10;
    TLayoutTestRoot Root;
    fw::ReadComponentText(NestedForm(Depth), &Root);
    TQuarvelLayout* Inner = GridAt(Root, Depth - 1);
    auto* Leaf = static_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("Leaf")));
    std::vector<uint32_t> Before;
    for (int D = 0; D < Depth; ++D)
        Before.push_back(GridAt(Root, D)->GridPasses());

    Inner->SetChildControlHeight(Leaf, 120);

    ExpectNestedGeometry(Root, Depth, 120);
    for (int D = 0; D < Depth; ++D)
        EXPECT_LE(GridAt(Root, D)->GridPasses() - Before[size_t(D)], 3u) << "grid " << D;
    EXPECT_EQ(TQuarvelLayout::CascadeDepth(), 0);
}

// Every button's Loaded refreshed its grid while the buttons after it were still loading, and every
// button added while reading ran a pass: quadratic in the buttons.
TEST(LayoutCascadeTest, ReadingManyButtonsInOneGridPassesItOnce)
{
    RegisterLayoutTestClasses();
    RegisterAdvancedButtonClasses();
    constexpr int Count = 200;
    QString Text = QStringLiteral("object Root: TLayoutTestRoot\nobject Grid: TQuarvelLayout\nWidth = 1000\n");
    for (int I = 0; I < Count; ++I)
        Text += QStringLiteral("object B%1: TQuarvelAdvancedButton\nText = 'Button'\n"
                               "QuarvelCSS.CSSClasses = 'col-6 col-md-3 m-1'\nend\n")
                    .arg(I);
    Text += QStringLiteral("end\nend\n");
    TLayoutTestRoot Root;
    fw::ReadComponentText(Text, &Root);
    auto* Grid = static_cast<TQuarvelLayout*>(Root.FindComponent(QStringLiteral("Grid")));
    ASSERT_NE(Grid, nullptr);
    EXPECT_LE(Grid->GridPasses(), 2u);

    // Four to a row at this width, in reading order, as a refresh of the read grid leaves them.
    QList<fw::TRectF> Read;
    for (int I = 0; I < Count; ++I)
        Read.append(static_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("B%1").arg(I)))->BoundsRect());
    for (int I = 1; I < Count; ++I) {
        SCOPED_TRACE(I);
        if (I % 4 == 0) {
            EXPECT_GT(Read[I].Top, Read[I - 1].Top);
            EXPECT_FLOAT_EQ(Read[I].Left, Read[0].Left);
        } else {
            EXPECT_FLOAT_EQ(Read[I].Top, Read[I - 1].Top);
            EXPECT_GT(Read[I].Left, Read[I - 1].Left);
        }
    }
    Grid->ForceRefresh();
    for (int I = 0; I < Count; ++I)
        EXPECT_EQ(static_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("B%1").arg(I)))->BoundsRect(), Read[I])
            << I;
}
