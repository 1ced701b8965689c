// The grid panel layout: column and row sizes by percentage, absolute and auto styles, where a
// child sits inside its cell, children finding free cells, and the collections in form streams.

#include "framework/GridPanelLayout.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QStringList>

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

// Fault: the pass walked the items by a live index, so a control that freed itself when placed
// (its item going with it) made the pass skip the control after it.
TEST_F(GridPanelLayoutTest, AControlFreeingItselfWhenPlacedLetsThePassGoOnWithTheNext)
{
    using S = TGridSizeStyle;
    SetCells(Grid->ColumnCollection(), { { S::Percent, 1 }, { S::Percent, 1 }, { S::Percent, 1 } });
    SetCells(Grid->RowCollection(), { { S::Percent, 1 } });
    TRectangle* Boxes[3] = { AddBox(10, 10), AddBox(10, 10), AddBox(10, 10) };
    QStringList Placed;
    for (int I = 0; I < 3; ++I) {
        Boxes[I]->SetAlign(TAlignLayout::Client);
        Boxes[I]->SetOnResize([&Placed, I](TObject*) { Placed << QString::number(I); });
    }
    Boxes[0]->SetOnResize([&Boxes](TObject*) { FreeAndNil(Boxes[0]); });
    Grid->SetWidth(600);
    EXPECT_EQ(Boxes[0], nullptr);
    EXPECT_EQ(Placed, (QStringList { "1", "2" })) << "the rest in item order";
    EXPECT_EQ(Boxes[1]->BoundsRect(), TRectF(200, 0, 400, 200));
    EXPECT_EQ(Boxes[2]->BoundsRect(), TRectF(400, 0, 600, 200));
}

// Fault: a realign asked for by a child during the pass was dropped, so an Auto row kept the
// height its child had before the child grew in its own resize, and the next row overlapped it.
TEST_F(GridPanelLayoutTest, AnAutoRowFollowsAChildThatGrowsInItsOwnResize)
{
    using S = TGridSizeStyle;
    SetCells(Grid->ColumnCollection(), { { S::Percent, 100 } });
    SetCells(Grid->RowCollection(), { { S::Auto, 0 }, { S::Auto, 0 } });
    TRectangle* Bar = AddBox(10, 20);
    TRectangle* Below = AddBox(10, 10);
    Bar->SetAnchors(TAnchors(akLeft) | akTop | akRight);
    // An auto-height bar: its height follows its width.
    Bar->SetOnResize([Bar](TObject*) { Bar->SetHeight(Bar->Width() / 5); });
    Grid->SetWidth(400);
    EXPECT_EQ(Bar->BoundsRect(), TRectF(0, 0, 400, 80));
    EXPECT_EQ(Below->BoundsRect(), TRectF(0, 80, 10, 90));
}

// Fault: Column + ColumnSpan (and Row + RowSpan) overflowed for a span as large as an int holds,
// which a form stream may carry, and the pass read cell edges far outside their array.
TEST_F(GridPanelLayoutTest, ASpanFromAStreamEndsAtTheEdgeOfTheGrid)
{
    Grid->SetName(QStringLiteral("Grid"));
    auto* Box = Create<TRectangle>(Grid);
    Box->SetName(QStringLiteral("Box"));
    Box->SetParent(Grid);
    Box->SetAlign(TAlignLayout::Client);
    TGridControlItem* Item = Grid->ControlCollection()->AddControl(Box, 1, 1);
    Item->SetColumnSpan(2);
    Item->SetRowSpan(3);
    QString Text = WriteComponentText(Grid);
    ASSERT_TRUE(Text.contains(QStringLiteral("ColumnSpan = 2"))) << Text.toStdString();
    ASSERT_TRUE(Text.contains(QStringLiteral("RowSpan = 3"))) << Text.toStdString();
    Text.replace(QStringLiteral("ColumnSpan = 2"), QStringLiteral("ColumnSpan = 2147483647"));
    Text.replace(QStringLiteral("RowSpan = 3"), QStringLiteral("RowSpan = 2147483647"));

    auto ReadOwner = std::make_unique<TComponent>(nullptr);
    auto* Copy = dynamic_cast<TGridPanelLayout*>(ReadComponentText(Text, nullptr, ReadOwner.get()));
    ASSERT_NE(Copy, nullptr);
    TGridControlCollection* Items = Copy->ControlCollection();
    ASSERT_EQ(Items->Count(), 1);
    TControl* CopiedBox = Items->Items(0)->Control();
    ASSERT_NE(CopiedBox, nullptr);
    EXPECT_EQ(Items->ControlItems(1, 1), CopiedBox);
    EXPECT_EQ(Items->ControlItems(0, 1), nullptr);
    EXPECT_EQ(Items->ControlItems(1, 0), nullptr);
    EXPECT_EQ(CopiedBox->BoundsRect(), TRectF(150, 100, 300, 200));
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
