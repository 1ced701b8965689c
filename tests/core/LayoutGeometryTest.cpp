// The grid pass: spans per breakpoint, row breaks, fill rows, pulls, centring, row margins and
// spacing, vertical placement, the bottom and top alignments and the width floor.

#include "LayoutTestSupport.h"

#include "framework/SysUtils.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace LayoutTest;

TEST(LayoutGeometryTest, ColumnSpanFollowsTheBreakpoint)
{
    TGridFixture F;
    const struct {
        float Width;
        const char* Classes;
        int32_t Span;
    } Cases[] = {
        { 400, "col-12 col-sm-6 col-lg-4", 12 }, // xs: only the plain class applies
        { 600, "col-12 col-sm-6 col-lg-4", 6 }, // sm
        { 800, "col-12 col-sm-6 col-lg-4", 6 }, // md: mobile first, sm still applies
        { 1000, "col-12 col-sm-6 col-lg-4", 4 }, // lg
        { 400, "", 12 }, // nothing applies: 12, whatever GridColumns is
        { 400, "COL-XS-6", 6 }, // spans are read lower-cased
        { 400, "col-auto col-xs-12", 12 }, // the xs class wins at xs...
        { 600, "col-auto col-xs-12", -1 }, // ...and automatic width above it
        { 400, "col-xs-12 col-auto", -1 }, // the last applicable class wins
        { 600, "col-13", 12 }, // out of range for 12 columns: ignored
        { 600, "max-w-200px", -1 }, // a max-w class without col class: automatic width
        { 600, "max-w-200px col-4", 4 }, { 600, "col-zz-4", 12 }, // unknown breakpoint: counts as seen, applies nowhere
    };
    for (const auto& C : Cases) {
        F.Grid->SetWidth(C.Width);
        EXPECT_EQ(F.Grid->GetColumnSpan(QString::fromLatin1(C.Classes)), C.Span) << C.Classes << " @" << C.Width;
    }
}

TEST(LayoutGeometryTest, BreakpointsAndRowBreakSettings)
{
    TGridFixture F;
    const struct {
        float Width;
        const char* Name;
    } Names[] = { { 575.9f, "xs" }, { 576, "sm" }, { 1399.9f, "xl" }, { 1400, "xxl" } };
    for (const auto& N : Names) {
        F.Grid->SetWidth(N.Width);
        EXPECT_EQ(F.Grid->GetCurrentBreakpoint(), QString::fromLatin1(N.Name));
    }
    EXPECT_TRUE(F.Grid->IsBreakpointActive(QStringLiteral("md"), QStringLiteral("md")));
    EXPECT_FALSE(F.Grid->IsBreakpointActive(QStringLiteral("xxl"), QStringLiteral("md")));
    EXPECT_FALSE(F.Grid->IsBreakpointActive(QStringLiteral("huge"), QStringLiteral("md")));

    F.Grid->SetWidth(991.9f);
    EXPECT_TRUE(F.Grid->ShouldBeginNewRow(TQuarvelBreakpoint::bpMD));
    F.Grid->SetWidth(992);
    EXPECT_FALSE(F.Grid->ShouldBeginNewRow(TQuarvelBreakpoint::bpMD));
    EXPECT_TRUE(F.Grid->ShouldBeginNewRow(TQuarvelBreakpoint::bpXXL));
    EXPECT_TRUE(F.Grid->ShouldBeginNewRow(TQuarvelBreakpoint::bpAlways));
    EXPECT_FALSE(F.Grid->ShouldBeginNewRow(TQuarvelBreakpoint::bpNever));

    F.Grid->SetWidth(0);
    EXPECT_EQ(F.Grid->CurrentBreakpointInfo(), QStringLiteral("XS (0px) - Mobile/Tablet"));
    F.Grid->SetWidth(800);
    EXPECT_EQ(F.Grid->CurrentBreakpointInfo(), QStringLiteral("MD (800px) - Tablet/Small Desktop"));
    F.Grid->SetWidth(1450);
    EXPECT_EQ(F.Grid->CurrentBreakpointInfo(), QStringLiteral("XXL (1450px) - Desktop"));
}

TEST(LayoutGeometryTest, RowsOfColumnsAndRowSpacing)
{
    TGridFixture F(600, 400); // sm
    auto* A = F.Add(QStringLiteral("col-6"));
    auto* B = F.Add(QStringLiteral("col-6"));
    auto* C = F.Add(QStringLiteral("col-6"));
    EXPECT_FLOAT_EQ(A->Position()->X(), 0);
    EXPECT_FLOAT_EQ(B->Position()->X(), 300);
    EXPECT_FLOAT_EQ(A->Width(), 300);
    EXPECT_FLOAT_EQ(B->Position()->Y(), 0);
    EXPECT_FLOAT_EQ(C->Position()->X(), 0);
    EXPECT_FLOAT_EQ(C->Position()->Y(), 58); // 50 high, then the row spacing of 8
}

TEST(LayoutGeometryTest, EmptyClassStringTakesTwelveColumnsOfAnyGrid)
{
    const struct {
        int32_t Columns;
        float SecondX, SecondY, Width;
    } Cases[] = {
        { 12, 0, 58, 600 }, // a row each
        { 24, 300, 0, 300 }, // two share a row
        { 6, 0, -1, 600 }, // wider than the grid: the whole width
    };
    for (const auto& Case : Cases) {
        TGridFixture F(600, 400);
        F.Grid->SetGridColumns(Case.Columns);
        auto* A = F.Add(QString());
        auto* B = F.Add(QString());
        A->QuarvelCSS()->SetCSSClasses(QString());
        B->QuarvelCSS()->SetCSSClasses(QString());
        EXPECT_FLOAT_EQ(A->Width(), Case.Width) << Case.Columns;
        EXPECT_FLOAT_EQ(B->Position()->X(), Case.SecondX) << Case.Columns;
        if (Case.SecondY >= 0)
            EXPECT_FLOAT_EQ(B->Position()->Y(), Case.SecondY) << Case.Columns;
        else
            EXPECT_GT(B->Position()->Y(), A->Position()->Y()) << Case.Columns;
    }
}

TEST(LayoutGeometryTest, AutomaticWidthClaimsTruncatedColumns)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-auto min-w-175px"));
    auto* B = F.Add(QStringLiteral("col-9")); // 175 of 600 claims Trunc(3.5) = 3 columns: 3 + 9 fit
    auto* C = F.Add(QStringLiteral("col-1"));
    EXPECT_FLOAT_EQ(A->Width(), 175);
    EXPECT_FLOAT_EQ(B->Position()->X(), 175);
    EXPECT_FLOAT_EQ(B->Position()->Y(), A->Position()->Y());
    EXPECT_GT(C->Position()->Y(), A->Position()->Y());
}

TEST(LayoutGeometryTest, SizeClassesReadTheirNumbersWithTheSeparatorInForce)
{
    // The grid keeps what it read of a class string from pass to pass; a number it read with
    // another decimal separator must be read again.
    const struct TRestore {
        fw::TFormatSettings Saved = fw::FormatSettings();
        ~TRestore() { fw::FormatSettings() = Saved; }
    } Restore;
    fw::FormatSettings().DecimalSeparator = u'.';
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-1 min-w-150.5px"));
    auto* B = F.Add(QStringLiteral("col-12"));
    B->QuarvelCSS()->ParseCSSString(QStringLiteral("col-12 h-40.5px")); // stored as written
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(A->Width(), 150.5f);
    EXPECT_FLOAT_EQ(B->Height(), 40.5f);
    fw::FormatSettings().DecimalSeparator = u',';
    B->SetHeight(30);
    F.Grid->RefreshLayout();
    // "150.5px" and "40.5px" are no numbers now.
    EXPECT_FLOAT_EQ(A->Width(), 50); // one column of 600
    EXPECT_FLOAT_EQ(B->Height(), 30);
}

TEST(LayoutGeometryTest, AutomaticWidthWithMarginsKeepsItsWidthPassAfterPass)
{
    // Fault caught: the cell was the child's width, so every pass took the margins off it again
    // and an automatic-width child with margins shrank to 40 less its margins.
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-auto m-1"));
    A->SetWidth(60);
    for (int Pass = 0; Pass < 3; ++Pass)
        F.Grid->PerformGridLayout();
    EXPECT_FLOAT_EQ(A->Width(), 60);
    EXPECT_FLOAT_EQ(A->Position()->X(), A->Margins()->Left());
}

TEST(LayoutGeometryTest, FillRowMembersShareTheSpareColumns)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-3"));
    auto* Fill = F.Add(QStringLiteral("col-auto col-fill-row"));
    ASSERT_TRUE(Fill->QuarvelCSS()->Values()->Columns()->FillRow());
    EXPECT_FLOAT_EQ(A->Width(), 150);
    EXPECT_FLOAT_EQ(Fill->Position()->X(), 150);
    EXPECT_FLOAT_EQ(Fill->Width(), 450);
}

TEST(LayoutGeometryTest, PullClassesMoveChildrenToTheEdges)
{
    {
        TGridFixture F(600, 400);
        auto* A = F.Add(QStringLiteral("col-3 pull-right"));
        auto* B = F.Add(QStringLiteral("col-3 pull-right"));
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(A->Position()->X(), 450); // the first ends at the right edge
        EXPECT_FLOAT_EQ(B->Position()->X(), 300); // the second directly to its left
    }
    {
        TGridFixture F(600, 400);
        auto* A = F.Add(QStringLiteral("col-3"));
        auto* B = F.Add(QStringLiteral("col-3 pull-left"));
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(B->Position()->X(), 0); // in front of the row's ordinary member
        EXPECT_FLOAT_EQ(A->Position()->X(), 150);
    }
    {
        TGridFixture F(600, 400);
        F.Add(QStringLiteral("col-12"));
        auto* B = F.Add(QStringLiteral("col-5 pull-left"));
        auto* C = F.Add(QStringLiteral("col-5 pull-right"));
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(B->Position()->X(), 0); // first of its row: nothing to move aside
        EXPECT_FLOAT_EQ(C->Position()->X(), 350);
    }
}

TEST(LayoutGeometryTest, CentringOpensTheRowInTheMiddle)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-6 mx-auto"));
    EXPECT_FLOAT_EQ(A->Position()->X(), 150);
    EXPECT_FLOAT_EQ(A->Width(), 300);
}

TEST(LayoutGeometryTest, AnAutoMarginGivenDuringThePassStillMovesItsChild)
{
    // The closing sweep over auto margins runs when the pass saw one, or when a class changed
    // after the pass had read it: here a handler gives one to a child placed before.
    TGridFixture F(600, 400);
    auto* B = F.Add(QStringLiteral("col-2"));
    auto* A = F.Add(QStringLiteral("col-6"));
    A->SetWidth(10); // the pass below resizes it
    A->SetOnResize([B](fw::TObject*) { B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4 mx-auto")); });
    F.Grid->PerformGridLayout();
    ASSERT_EQ(B->QuarvelCSS()->CSSClasses(), QStringLiteral("col-4 mx-auto"));
    EXPECT_FLOAT_EQ(B->Width(), 100); // placed by its old classes
    EXPECT_FLOAT_EQ(B->Position()->X(), 50); // half of what four columns leave beside it
}

TEST(LayoutGeometryTest, RowMarginsDecideTheSpacing)
{
    const struct {
        const char* Next;
        float NextY;
    } Cases[] = {
        { "col-12 mt-2", 70 }, // 12 + 8 reaches 20: no spacing; 50 + 12, then its own 8
        { "col-12 mt-1", 74 }, // 12 + 4 stays below: spacing 8; 50 + 12 + 8, then its own 4
    };
    for (const auto& C : Cases) {
        TGridFixture F(600, 400);
        F.Add(QStringLiteral("col-12 mb-3"));
        auto* B = F.Add(QString::fromLatin1(C.Next));
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(B->Position()->Y(), C.NextY) << C.Next;
    }
}

TEST(LayoutGeometryTest, WideClassesBreakRows)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-3"));
    auto* Wide = F.Add(QStringLiteral("col-3 w-100"));
    auto* After = F.Add(QStringLiteral("col-3"));
    EXPECT_GT(Wide->Position()->Y(), A->Position()->Y()); // closes the row before itself
    EXPECT_GT(After->Position()->Y(), Wide->Position()->Y()); // and the next child starts anew

    TGridFixture G(600, 400);
    auto* First = G.Add(QStringLiteral("col-3 d-block"));
    EXPECT_FLOAT_EQ(First->Position()->Y(), 0); // no empty row before the first child
}

TEST(LayoutGeometryTest, EqualRowHeightsAndTallChildren)
{
    {
        TGridFixture F(600, 400);
        auto* A = F.Add(QStringLiteral("col-6"), 32);
        auto* B = F.Add(QStringLiteral("col-6"), 48);
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(A->Height(), 48);
        EXPECT_FLOAT_EQ(B->Height(), 48);
    }
    {
        TGridFixture F(600, 400);
        auto* Plain = F.Add(QStringLiteral("col-6"), 150);
        auto* Sized = F.Add(QStringLiteral("col-6 h-150px"), 40);
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(Plain->Height(), 32); // taller than 100 without a height class: default
        EXPECT_FLOAT_EQ(Sized->Height(), 150);
    }
    {
        TGridFixture F(600, 400);
        F.Grid->SetEqualRowHeights(false);
        auto* Kept = F.Add(QStringLiteral("col-6"), 80);
        auto* Reset = F.Add(QStringLiteral("col-6"), 120);
        F.Grid->RefreshLayout();
        EXPECT_FLOAT_EQ(Kept->Height(), 80);
        EXPECT_FLOAT_EQ(Reset->Height(), 32);
    }
}

TEST(LayoutGeometryTest, VerticalPlacementInsideARow)
{
    TGridFixture F(600, 400);
    F.Grid->SetEqualRowHeights(false); // keeps the centred child 20 high
    F.Add(QStringLiteral("col-6 h-60px"));
    auto* Centred = F.Add(QStringLiteral("col-6 my-auto"), 20);
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(Centred->Position()->Y(), 20 + Centred->Margins()->Top());

    TGridFixture G(600, 400);
    auto* Share = G.Add(QStringLiteral("col-12 h-50 my-2"));
    G.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(Share->Height(), 184); // max(10, 400 x 50% - 8 - 8)
}

TEST(LayoutGeometryTest, BottomAlignedChildrenStackUpwards)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-4 align-bottom"));
    auto* B = F.Add(QStringLiteral("col-4 align-bottom"));
    auto* C = F.Add(QStringLiteral("col-4 align-bottom"));
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(C->Position()->Y(), 350); // highest index lowest
    EXPECT_FLOAT_EQ(B->Position()->Y(), 292); // 350 - 8 - 50
    EXPECT_FLOAT_EQ(A->Position()->Y(), 234);
}

TEST(LayoutGeometryTest, AChildHiddenAfterCachingKeepsItsColumns)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-4"));
    auto* Hidden = F.Add(QStringLiteral("col-4"));
    auto* C = F.Add(QStringLiteral("col-4"));
    F.Grid->RefreshLayout();
    Hidden->SetVisible(false);
    F.Grid->PerformGridLayout(); // the cached order still holds the hidden child
    EXPECT_FLOAT_EQ(Hidden->Width(), 0);
    EXPECT_FLOAT_EQ(C->Position()->X(), 200);
    EXPECT_FLOAT_EQ(C->Position()->Y(), A->Position()->Y());
}

TEST(LayoutGeometryTest, MinimumControlWidthWidensCells)
{
    TGridFixture F(600, 400);
    QList<TQuarvelTestBox*> Boxes;
    for (int I = 0; I < 12; ++I)
        Boxes.append(F.Add(QStringLiteral("col-1")));
    F.Grid->SetMinimumControlWidth(80);
    EXPECT_FLOAT_EQ(Boxes[0]->Width(), 80);
    EXPECT_FLOAT_EQ(Boxes[11]->Position()->X(), 880); // past the right edge, still one row
    EXPECT_FLOAT_EQ(Boxes[11]->Position()->Y(), Boxes[0]->Position()->Y());
}

// Regression: a grid with no room inside its padding, or without columns, divided by zero or by a
// negative width and gave its children infinite or negative sizes.
TEST(LayoutGeometryTest, NoRoomOrNoColumnsPlacesNothing)
{
    TGridFixture F(600, 400);
    auto* A = F.Add(QStringLiteral("col-6"));
    const float Width = A->Width();
    F.Grid->Padding()->SetRect(fw::TRectF(300, 0, 300, 0));
    F.Grid->PerformGridLayout();
    EXPECT_FLOAT_EQ(A->Width(), Width);
    F.Grid->Padding()->SetRect(fw::TRectF(400, 0, 400, 0));
    F.Grid->PerformGridLayout();
    EXPECT_FLOAT_EQ(A->Width(), Width);
    F.Grid->Padding()->SetRect(fw::TRectF());
    F.Grid->SetGridColumns(0);
    F.Grid->PerformGridLayout();
    EXPECT_TRUE(std::isfinite(A->Width()));
    EXPECT_FLOAT_EQ(A->Width(), Width);
}

TEST(LayoutGeometryTest, SpacingClassesSetTheSidesTheyName)
{
    TGridFixture F;
    auto* Child = F.Add(QStringLiteral("col-12"));
    const struct {
        const char* Class;
        fw::TRectF Margins; // left, top, right, bottom, in units of SpacingUnit (4)
        fw::TRectF Padding;
    } Cases[] = {
        { "m-2", { 8, 8, 8, 8 }, {} }, { "mt-1", { 0, 4, 0, 0 }, {} }, { "mx-3", { 12, 0, 12, 0 }, {} },
        { "my-5", { 0, 20, 0, 20 }, {} }, { "pl-2", {}, { 8, 0, 0, 0 } }, { "py-1", {}, { 0, 4, 0, 4 } },
        { "p-0", {}, {} }, { "mz-2", {}, {} }, // no such side
        { "m-6", {}, {} }, // past the last step
    };
    for (const auto& C : Cases) {
        Child->Margins()->SetRect(fw::TRectF());
        Child->Padding()->SetRect(fw::TRectF());
        F.Grid->ApplySpacingClasses(Child, { QString::fromLatin1(C.Class) });
        EXPECT_EQ(Child->Margins()->Rect(), C.Margins) << C.Class;
        EXPECT_EQ(Child->Padding()->Rect(), C.Padding) << C.Class;
    }
}

TEST(LayoutGeometryTest, ClassFactsFollowTheStringAndTheGridOfTheMoment)
{
    TGridFixture F;
    auto* Child = F.Add(QStringLiteral("col-6"));
    F.Grid->PerformGridLayout();
    ASSERT_FLOAT_EQ(Child->Width(), 300);

    // A string changed while the grid does not hear of it is read again by the next pass.
    F.Grid->SuspendLayout();
    Child->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-3"));
    F.Grid->ResumeLayout();
    F.Grid->PerformGridLayout();
    EXPECT_FLOAT_EQ(Child->Width(), 150);

    // Another grid, at another breakpoint, places the child by its own facts.
    Child->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 col-lg-4"));
    F.Grid->PerformGridLayout();
    ASSERT_FLOAT_EQ(Child->Width(), 600);
    auto* Other = fw::Create<TQuarvelLayout>(F.Root);
    Other->SetBounds(0, 0, 1200, 400);
    Other->Padding()->SetRect(fw::TRectF());
    Other->Loaded();
    Child->SetParent(Other);
    Other->PerformGridLayout();
    EXPECT_FLOAT_EQ(Child->Width(), 400);
}
