// The tile list: placement per breakpoint, fill of the last line, fitting its container, animated
// placement, theming and its settings' errors.

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Groups.Navigation.h"
#include "core/Quarvel.StyleController.h"
#include "navigation/Quarvel.TileList.h"

#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// A tile list inside a large parent, with as many tiles as asked for. Root owns every component,
// so deleting it frees them all, and the pointers kept here are only for looking at them. Tests
// that add tiles later call Add after changing the settings they are about.
struct TTileFixture {
    explicit TTileFixture(float W = 800, int32_t Tiles = 0)
    {
        Root = new fw::TComponent(nullptr);
        Parent = new fw::TLayout(Root);
        Parent->SetSize(2000, 2000);
        List = new TQuarvelTileList(Root);
        // Tiles then stand at their final places right after a pass, with no need to advance the
        // clock. The sliding tests turn it on again.
        List->SetAnimateTiles(false);
        List->SetWidth(W);
        List->SetParent(Parent);
        for (int32_t I = 0; I < Tiles; ++I)
            Add();
    }
    ~TTileFixture() { delete Root; }
    fw::TControl* Add()
    {
        auto* T = new fw::TControl(Root);
        T->SetParent(List);
        Items.append(T);
        return T;
    }
    fw::TComponent* Root = nullptr;
    fw::TLayout* Parent = nullptr;
    TQuarvelTileList* List = nullptr;
    QList<fw::TControl*> Items;
};

} // namespace

TEST(TileListTest, TilesFillRowsPerBreakpoint)
{
    // The widths are the lowest of each breakpoint, apart from the first two; 575.9 and 576 lie on
    // either side of one limit, so the comparison must not round.
    const struct {
        float Width;
        int32_t Columns;
        float TileHeight;
        const char* Name;
    } Cases[] = {
        { 500, 1, 120, "xs" },
        { 575.9f, 1, 120, "xs" }, // below 576
        { 576, 2, 110, "sm" },
        { 768, 3, 100, "md" },
        { 992, 4, 100, "lg" },
        { 1200, 5, 100, "xl" },
        { 1400, 6, 100, "xxl" },
    };
    for (const auto& C : Cases) {
        TTileFixture F(C.Width, 6);
        EXPECT_EQ(F.List->CurrentBreakpoint(), QString::fromLatin1(C.Name));
        // The gaps of 8 come off before the width is shared. At 992 with four columns: (992 - 24)
        // / 4 = 242.
        const float W = (C.Width - 8 * float(C.Columns - 1)) / float(C.Columns);
        EXPECT_FLOAT_EQ(F.Items[0]->Width(), W) << C.Width;
        EXPECT_FLOAT_EQ(F.Items[0]->Height(), C.TileHeight) << C.Width;
        // The sixth tile shows both directions of the grid. With four columns 5 % 4 = 1 and 5 / 4
        // = 1, so it stands at x = 242 + 8 = 250 and y = 100 + 8 = 108.
        const int32_t Last = 5;
        EXPECT_FLOAT_EQ(F.Items[Last]->Position()->X(), float(Last % C.Columns) * (W + 8)) << C.Width;
        EXPECT_FLOAT_EQ(F.Items[Last]->Position()->Y(), float(Last / C.Columns) * (C.TileHeight + 8)) << C.Width;
    }
}

TEST(TileListTest, SevenTilesAtMediumWidth)
{
    // 800 is md with three columns: (800 - 16) / 3 = 261.33. Seven tiles take three rows, the last
    // at 2 x 108 = 216, so the list is 216 + 100 = 316 high.
    TTileFixture F(800, 7);
    EXPECT_NEAR(F.Items[0]->Width(), 261.33f, 0.01f);
    EXPECT_FLOAT_EQ(F.Items[0]->Height(), 100);
    EXPECT_FLOAT_EQ(F.Items[6]->Position()->Y(), 216);
    EXPECT_FLOAT_EQ(F.List->Height(), 316);
    EXPECT_NEAR(F.Items[6]->Width(), 261.33f, 0.01f);
    F.List->SetFillLastLine(true); // the lone last tile takes the whole width
    EXPECT_FLOAT_EQ(F.Items[6]->Width(), 800);
    EXPECT_FLOAT_EQ(F.Items[6]->Position()->X(), 0);
    // Only the last row is stretched; the rows above keep the column width.
    EXPECT_NEAR(F.Items[5]->Width(), 261.33f, 0.01f);

    TTileFixture Six(800, 6);
    Six.List->SetFillLastLine(true); // a complete last row keeps normal widths
    EXPECT_NEAR(Six.Items[5]->Width(), 261.33f, 0.01f);
}

TEST(TileListTest, PaddingInsetsTheTiles)
{
    TTileFixture F(800);
    F.List->Padding()->SetRect(fw::TRectF(10, 10, 10, 10));
    for (int32_t I = 0; I < 3; ++I)
        F.Add();
    EXPECT_FLOAT_EQ(F.Items[0]->Position()->X(), 10);
    EXPECT_FLOAT_EQ(F.Items[0]->Position()->Y(), 10);
    // The tiles share 800 - 20 = 780, so the third one ends at 10 + 780.
    EXPECT_FLOAT_EQ(F.Items[2]->BoundsRect().Right, 790);
    // One row of 100 plus the padding above and below.
    EXPECT_FLOAT_EQ(F.List->Height(), 120);
}

TEST(TileListTest, FitToContainerSharesTheParentsHeight)
{
    // Seven tiles make three rows with two gaps. In the first case 600 - 100 = 500 is left, so
    // each row gets (500 - 16) / 3 = 161.33. In the second 200 is left, which would give 61.33,
    // less than the least height of 100, so the list becomes 3 x 100 + 16 = 316 high.
    const struct {
        float ParentHeight;
        float ListTop;
        float TileHeight;
        float ListHeight;
    } Cases[] = {
        { 600, 100, (500 - 16) / 3.0f, 500 }, // three rows share what is left below the list
        { 300, 100, 100, 316 }, // too little: the least height, and the list grows
        { 300, 700, 100, 316 }, // below the parent's bottom: nothing left
    };
    for (const auto& C : Cases) {
        TTileFixture F(800);
        F.Parent->SetHeight(C.ParentHeight);
        F.List->Position()->SetY(C.ListTop);
        QList<float> Heights;
        // Records every height on the way, since a bad value could appear in one pass and be gone
        // after the last tile is added.
        F.List->SetOnResize(fw::TNotifyEvent([&](fw::TObject*) { Heights.append(F.List->Height()); }));
        // Set on md because the list is 800 wide; the other breakpoints keep their own setting.
        F.List->Breakpoints()->MD()->SetFitToContainer(true);
        for (int32_t I = 0; I < 7; ++I)
            F.Add();
        EXPECT_NEAR(F.Items[0]->Height(), C.TileHeight, 0.01f) << C.ParentHeight << " " << C.ListTop;
        EXPECT_FLOAT_EQ(F.List->Height(), C.ListHeight) << C.ParentHeight << " " << C.ListTop;
        // Fault: the height left below the list went negative when the list sat below the parent.
        for (float H : Heights)
            EXPECT_GE(H, 0);
    }
}

TEST(TileListTest, OnlyWidthAndBreakpointChangesReLayout)
{
    TTileFixture F(800, 3);
    int32_t Passes = 0;
    F.List->SetOnLayoutChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Passes; }));
    // Half a pixel within the same breakpoint is too little to start a new pass.
    F.List->SetWidth(800.5f);
    EXPECT_EQ(Passes, 0);
    F.List->SetHeight(900);
    EXPECT_EQ(Passes, 0);
    // Crosses from md down to sm, which begins at 576 and ends below 768.
    F.List->SetWidth(767);
    EXPECT_EQ(Passes, 1);
    F.List->SetWidth(768); // the breakpoint changes by one pixel
    EXPECT_EQ(Passes, 2);
    EXPECT_EQ(F.List->CurrentBreakpoint(), QStringLiteral("md"));
}

TEST(TileListTest, InvisibleChildrenAreSkipped)
{
    TTileFixture F(800, 4);
    F.Items[1]->SetVisible(false);
    // The test asks for the pass itself, so it does not depend on whether hiding a tile starts
    // one.
    F.List->RefreshLayout();
    // The third tile moves up into the second column.
    EXPECT_FLOAT_EQ(F.Items[2]->Position()->X(), F.Items[0]->Width() + 8);
    // Three visible tiles fit in one row; counting the hidden one would give two rows and 208.
    EXPECT_FLOAT_EQ(F.List->Height(), 100);
}

TEST(TileListTest, EmptyListKeepsItsSizeAndRaisesNothing)
{
    TTileFixture F(800);
    int32_t Passes = 0;
    F.List->SetOnLayoutChanged(fw::TNotifyEvent([&](fw::TObject*) { ++Passes; }));
    F.List->RefreshLayout();
    EXPECT_EQ(Passes, 0);
    // With no tiles there is nothing to measure, so the height the list started with stays instead
    // of falling to 0.
    EXPECT_FLOAT_EQ(F.List->Height(), 400);
}

TEST(TileListTest, SettingsRefuseBadValues)
{
    TTileFixture F(800);
    TQuarvelTileBreakpointSettings* MD = F.List->Breakpoints()->MD();
    try {
        MD->SetColumns(0);
        // Reached only if the setter accepts the value; FAIL leaves the test at once.
        FAIL() << "no exception";
    } catch (const fw::EArgumentException& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Columns must be greater than zero"));
    }
    // The refusal comes before the value is stored, so md keeps its three columns.
    EXPECT_EQ(MD->Columns(), 3);
    try {
        MD->SetMinimumControlHeight(0);
        FAIL() << "no exception";
    } catch (const fw::EArgumentException& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("MinimumControlHeight must be greater than zero"));
    }
    try {
        F.List->SetItemSpacing(-1);
        FAIL() << "no exception";
    } catch (const fw::EArgumentException& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("ItemSpacing must be non-negative"));
    }
    EXPECT_FLOAT_EQ(F.List->ItemSpacing(), 8);
}

TEST(TileListTest, StyleControllerSetsSpacingAndFill)
{
    TTileFixture F(800, 7);
    // Owned by Root, so it is freed together with the list.
    auto* Controller = new TQuarvelStyleController(F.Root);
    Controller->TileListStyles()->SetItemSpacing(12);
    Controller->TileListStyles()->SetFillLastLine(TQuarvelStyleBoolean::sbTrue);
    // Linking applies the controller's values at once and lays the tiles out again, as the widened
    // seventh tile shows.
    F.List->SetStyleController(Controller);
    EXPECT_FLOAT_EQ(F.List->ItemSpacing(), 12);
    EXPECT_TRUE(F.List->FillLastLine());
    EXPECT_FLOAT_EQ(F.Items[6]->Width(), 800);

    // Changes the list's own value while it is linked, so that there is something for the unset
    // style to leave alone.
    F.List->SetFillLastLine(false);
    Controller->TileListStyles()->SetFillLastLine(TQuarvelStyleBoolean::sbNotSet);
    EXPECT_FALSE(F.List->FillLastLine()); // not set: the list's own value stays
    Controller->TileListStyles()->SetItemSpacing(4);
    EXPECT_FLOAT_EQ(F.List->ItemSpacing(), 4);
    F.List->SetStyleController(nullptr);
    // Letting go of the controller does not bring back the earlier spacing; the last value applied
    // stays.
    EXPECT_FLOAT_EQ(F.List->ItemSpacing(), 4);
}

TEST(TileListTest, LayoutIndexGoesThroughTheSharedRecord)
{
    // Fault: the tile list kept its index in a field of its own, so its grid parent and the
    // published value disagreed.
    auto* Root = new fw::TComponent(nullptr);
    auto* Grid = new TQuarvelLayout(Root);
    fw::LoadComponentTree(Grid);
    auto* List = new TQuarvelTileList(Root);
    List->SetParent(Grid);
    List->SetLayoutIndex(3);
    // Both directions are checked: the list's setter seen through the shared function, then the
    // shared function seen through the list's getter.
    EXPECT_EQ(GetControlLayoutIndex(List), 3);
    SetControlLayoutIndex(List, 5);
    EXPECT_EQ(List->LayoutIndex(), 5);
    delete Root;
}

TEST(TileListTest, TilesSlideToTheirPlaces)
{
    TTileFixture F(800, 4);
    fw::TControl* Fourth = F.Items[3];
    // With three columns at 800 the fourth tile opens the second row, at 100 + 8.
    ASSERT_FLOAT_EQ(Fourth->Position()->Y(), 108);
    F.List->SetAnimateTiles(true);
    F.List->SetWidth(1000); // lg: four columns, the fourth tile moves up to the first row
    // The pass has only started the slide; nothing moves until the clock does.
    EXPECT_FLOAT_EQ(Fourth->Position()->Y(), 108);
    fw::TClock::Advance(100);
    // About halfway from 108 to 0, with some room for the easing.
    EXPECT_NEAR(Fourth->Position()->Y(), 54, 6);
    fw::TClock::Advance(150);
    EXPECT_FLOAT_EQ(Fourth->Position()->Y(), 0);
    // Three tiles of (1000 - 24) / 4 = 244 and three gaps of 8: 732 + 24 = 756.
    EXPECT_FLOAT_EQ(Fourth->Position()->X(), 3 * (1000 - 24) / 4.0f + 24);
}

TEST(TileListTest, ARepeatedPassMovesTilesOnFromWhereTheyStand)
{
    // Fault: every pass started four more animations per tile, so a resize drag stacked them.
    TTileFixture F(800, 4);
    fw::TControl* Fourth = F.Items[3];
    F.List->SetAnimateTiles(true);
    F.List->SetWidth(1000);
    fw::TClock::Advance(100);
    const float Midway = Fourth->Position()->Y();
    // Makes sure the tile is still on its way; otherwise the second pass would have no running
    // slide to take over.
    ASSERT_GT(Midway, 1);
    // At 1100 a tile is 269 wide, so the fourth column moves from 756 to 831.
    F.List->SetWidth(1100); // still lg: the tile's target row stays, its column moves
    // The animations are children of the tile they move, so the running ones can be counted there
    // by the property they drive.
    auto Running = [&](const QString& Property) {
        int32_t N = 0;
        for (fw::TFmxObject* Child : Fourth->Children())
            if (auto* A = dynamic_cast<fw::TFloatAnimation*>(Child); A && A->Running() && A->PropertyName() == Property)
                ++N;
        return N;
    };
    // One per property means the second pass took the place of the first one's animations instead
    // of adding to them.
    EXPECT_EQ(Running(QStringLiteral("Position.Y")), 1);
    EXPECT_EQ(Running(QStringLiteral("Position.X")), 1);
    EXPECT_EQ(Running(QStringLiteral("Width")), 1);
    fw::TClock::Advance(15);
    EXPECT_LE(Fourth->Position()->Y(), Midway); // on from where it stood, not back to the start
    fw::TClock::Advance(300);
    EXPECT_FLOAT_EQ(Fourth->Position()->Y(), 0);
}
