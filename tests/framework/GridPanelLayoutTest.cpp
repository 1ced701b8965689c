// The grid panel layout: column and row sizes by percentage, absolute and auto styles, where a
// child sits inside its cell, children finding free cells, and the collections in form streams.

#include "framework/GridPanelLayout.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class GridPanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Owner = std::make_unique<TComponent>(nullptr);
        Grid = Create<TGridPanelLayout>(Owner.get());
        Grid->SetSize(300, 200);
    }

    void SetCells(TGridCellCollection* Cells, std::initializer_list<std::pair<TGridSizeStyle, double>> Sizes)
    {
        TUpdateScope<TGridCellCollection> Update(Cells);
        Cells->Clear();
        for (const auto& [Style, Value] : Sizes) {
            TGridCellItem* Item = Cells->Add();
            Item->SetSizeStyle(Style);
            Item->SetValue(Value);
        }
    }

    TRectangle* AddBox(float W, float H)
    {
        auto* Box = Create<TRectangle>(Owner.get());
        Box->SetSize(W, H);
        Box->SetParent(Grid);
        return Box;
    }

    std::unique_ptr<TComponent> Owner;
    TGridPanelLayout* Grid = nullptr;
};

TEST_F(GridPanelLayoutTest, ColumnWidthsFollowTheirSizeStyles)
{
    using S = TGridSizeStyle;
    // Padding 10 left and 20 right leaves 270 of the 300.
    Grid->Padding()->SetRect(TRectF(10, 0, 20, 0));
    const struct {
        const char* Name;
        std::initializer_list<std::pair<TGridSizeStyle, double>> Columns;
        std::vector<float> Lefts; // and the right edge of the last column
    } Cases[] = {
        { "thirds that add up to 100", { { S::Percent, 33.33333 }, { S::Percent, 33.33333 }, { S::Percent, 33.33334 } },
            { 10, 100, 190, 280 } },
        { "shares need not add up to 100", { { S::Percent, 1 }, { S::Percent, 2 } }, { 10, 100, 280 } },
        { "absolute first, percentages share the rest", { { S::Absolute, 70 }, { S::Percent, 50 }, { S::Percent, 50 } },
            { 10, 80, 180, 280 } },
        { "auto fits its widest single-span child", { { S::Auto, 0 }, { S::Percent, 100 } }, { 10, 55, 280 } },
        { "absolute wider than the layout leaves percentages nothing", { { S::Absolute, 400 }, { S::Percent, 100 } },
            { 10, 410, 410 } },
        { "a negative size counts as 0", { { S::Absolute, -50 }, { S::Percent, 100 } }, { 10, 10, 280 } },
    };
    SetCells(Grid->RowCollection(), { { S::Percent, 100 } });
    TRectangle* Narrow = AddBox(30, 10);
    TRectangle* Wide = AddBox(40, 10);
    Wide->Margins()->SetRect(TRectF(2, 0, 3, 0));
    for (const auto& C : Cases) {
        SetCells(Grid->ColumnCollection(), C.Columns);
        Grid->ControlCollection()->AddControl(Narrow, 0, 0);
        Grid->ControlCollection()->AddControl(Wide, 0, 0);
        for (size_t I = 0; I + 1 < C.Lefts.size(); ++I) {
            const TRectF Cell = Grid->CellRect(int32_t(I), 0);
            EXPECT_FLOAT_EQ(Cell.Left, C.Lefts[I]) << C.Name << " column " << I;
            EXPECT_FLOAT_EQ(Cell.Right, C.Lefts[I + 1]) << C.Name << " column " << I;
        }
    }
    EXPECT_TRUE(Grid->CellRect(5, 0).IsEmpty());
}

TEST_F(GridPanelLayoutTest, ChildrenSitInTheirCellsByAlignAndAnchors)
{
    // Two columns of 150 and two rows of 100.
    TRectangle* Fill = AddBox(10, 10);
    Fill->SetAlign(TAlignLayout::Client);
    Fill->Margins()->SetRect(TRectF(4, 4, 4, 4));
    TRectangle* Centred = AddBox(20, 20);
    Centred->SetAlign(TAlignLayout::Center);
    TRectangle* TopLeft = AddBox(30, 10);
    TRectangle* Stretched = AddBox(30, 10);
    Stretched->SetAnchors(TAnchors(akLeft) | akRight | akBottom);

    EXPECT_EQ(Fill->BoundsRect(), TRectF(4, 4, 146, 96));
    EXPECT_EQ(Centred->BoundsRect(), TRectF(215, 40, 235, 60));
    EXPECT_EQ(TopLeft->BoundsRect(), TRectF(0, 100, 30, 110));
    EXPECT_EQ(Stretched->BoundsRect(), TRectF(150, 190, 300, 200));

    // The grid follows its own size.
    Grid->SetWidth(400);
    EXPECT_EQ(Fill->BoundsRect(), TRectF(4, 4, 196, 96));
    EXPECT_EQ(Centred->BoundsRect(), TRectF(290, 40, 310, 60));
}

TEST_F(GridPanelLayoutTest, NewChildrenTakeFreeCellsAndSpansCoverSeveral)
{
    TRectangle* A = AddBox(10, 10);
    TRectangle* B = AddBox(10, 10);
    TGridControlCollection* Items = Grid->ControlCollection();
    ASSERT_EQ(Items->Count(), 2);
    EXPECT_EQ(Items->ControlItems(0, 0), A);
    EXPECT_EQ(Items->ControlItems(1, 0), B);

    // A spans the whole first row; a third child takes the next free cell.
    TGridControlItem* Item = Items->Items(Items->IndexOf(A));
    Item->SetColumnSpan(2);
    A->SetAlign(TAlignLayout::Client);
    Items->AddControl(B, 0, 1);
    TRectangle* C = AddBox(10, 10);
    EXPECT_EQ(Items->ControlItems(1, 1), C);
    EXPECT_EQ(A->BoundsRect(), TRectF(0, 0, 300, 100));

    // Every cell is taken: a row like the last one is added for the next child.
    TRectangle* D = AddBox(10, 10);
    EXPECT_EQ(Grid->RowCollection()->Count(), 3);
    EXPECT_EQ(Items->ControlItems(0, 2), D);
    EXPECT_FLOAT_EQ(Grid->CellRect(0, 2).Height(), 200.0f / 3);

    // A child that leaves or is freed leaves the collection too.
    B->SetParent(nullptr);
    C->Free();
    EXPECT_EQ(Items->IndexOf(B), -1);
    EXPECT_EQ(Items->Count(), 2);
    B->Free();
}

TEST_F(GridPanelLayoutTest, CopyingAnotherLayoutsItemsLeavesItsControlsThere)
{
    TRectangle* A = AddBox(10, 10);
    TRectangle* B = AddBox(10, 10);
    auto* Other = Create<TGridPanelLayout>(Owner.get());
    Other->SetControlCollection(Grid->ControlCollection());
    ASSERT_EQ(Other->ControlCollection()->Count(), 2);
    EXPECT_EQ(Other->ControlCollection()->Items(1)->Column(), 1);
    EXPECT_EQ(Other->ControlCollection()->Items(1)->Control(), nullptr);
    EXPECT_EQ(A->Parent(), Grid);
    EXPECT_EQ(Grid->ControlCollection()->ControlItems(1, 0), B);
}

TEST_F(GridPanelLayoutTest, CollectionsRoundTripThroughAFormStream)
{
    using S = TGridSizeStyle;
    Grid->SetName(QStringLiteral("Grid"));
    SetCells(Grid->ColumnCollection(), { { S::Absolute, 80 }, { S::Percent, 100 } });
    SetCells(Grid->RowCollection(), { { S::Auto, 0 }, { S::Percent, 25 } });
    // Owned by the grid, the root of the stream, so that the item can name it.
    auto* Box = Create<TRectangle>(Grid);
    Box->SetName(QStringLiteral("Box"));
    Box->SetSize(20, 30);
    Box->SetParent(Grid);
    Grid->ControlCollection()->AddControl(Box, 1, 1);

    const QString Text = WriteComponentText(Grid);
    EXPECT_TRUE(Text.contains(QStringLiteral("SizeStyle = Absolute"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("Control = Box"))) << Text.toStdString();

    auto ReadOwner = std::make_unique<TComponent>(nullptr);
    auto* Copy = dynamic_cast<TGridPanelLayout*>(ReadComponentText(Text, nullptr, ReadOwner.get()));
    ASSERT_NE(Copy, nullptr);
    ASSERT_EQ(Copy->ColumnCollection()->Count(), 2);
    ASSERT_EQ(Copy->RowCollection()->Count(), 2);
    EXPECT_EQ(Copy->ColumnCollection()->Items(0)->SizeStyle(), S::Absolute);
    EXPECT_EQ(Copy->ColumnCollection()->Items(0)->Value(), 80);
    EXPECT_EQ(Copy->RowCollection()->Items(0)->SizeStyle(), S::Auto);
    // The stream's cell holds; the child read into the grid got no second item.
    ASSERT_EQ(Copy->ControlCollection()->Count(), 1);
    TControl* CopiedBox = Copy->ControlCollection()->ControlItems(1, 1);
    ASSERT_NE(CopiedBox, nullptr);
    EXPECT_EQ(CopiedBox->Name(), QStringLiteral("Box"));
    EXPECT_EQ(CopiedBox->Position()->Point(), TPointF(80, 0));
}

} // namespace
