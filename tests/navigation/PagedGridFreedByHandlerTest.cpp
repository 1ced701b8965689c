// Handlers that free the paged grid from within its own events or an item's resize: the pass,
// the resize and the pointer paths that ran them touch nothing of it afterwards.

#include "NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

using namespace Quarvel;
using namespace NavigationTest;

namespace {

/// Nine items on pages of two by two whose row count follows the grid's height (rows of at
/// least 100), so that a taller grid holds more rows and fewer pages.
struct TFreeFixture : TPagedFixture {
    TFreeFixture()
        : TPagedFixture(400, 300)
    {
        Grid->Rows()->SetXS(0);
        Grid->SetMinRowHeight(100);
        Items = AddMany(9);
        Doomed = Grid;
    }
    /// A handler that frees the grid, as a user's handler would.
    fw::TNotifyEvent FreeGrid()
    {
        return fw::TNotifyEvent([this](fw::TObject*) { fw::FreeAndNil(Doomed); });
    }
    QList<TIndexedBox*> Items;
    TQuarvelPagedGrid* Doomed = nullptr;
};

} // namespace

TEST(PagedGridFreedByHandlerTest, AHandlerFreeingTheGridIsTheLastItHears)
{
    // Fault: the pass, the resize, the wheel and the drag's release went on with the grid that
    // their event had freed.
    const struct {
        const char* Case;
        std::function<void(TFreeFixture&)> Act;
    } Cases[] = {
        { "its layout-change event as a resize adds rows",
            [](TFreeFixture& F) {
                F.Grid->SetOnLayoutChange(F.FreeGrid());
                F.Grid->SetHeight(500);
            } },
        { "its page-change event as a resize takes the page away",
            [](TFreeFixture& F) {
                F.Grid->GoToPage(F.Grid->PageCount() - 1, false);
                F.Grid->SetOnPageChange(F.FreeGrid());
                F.Grid->SetHeight(500);
            } },
        { "an item's resize as the pass gives it its width",
            [](TFreeFixture& F) {
                F.Items[0]->SetOnResize(F.FreeGrid());
                F.Grid->SetWidth(300);
            } },
        { "its page-change event from the wheel",
            [](TFreeFixture& F) {
                F.Grid->SetOnPageChange(F.FreeGrid());
                bool Handled = false;
                F.Grid->MouseWheel({}, -120, Handled);
            } },
        { "its page-change event as a drag is released",
            [](TFreeFixture& F) {
                F.Grid->SetOnPageChange(F.FreeGrid());
                F.Grid->MouseDown(fw::mbLeft, {}, 300, 100);
                F.Grid->MouseMove({}, 200, 100);
                F.Grid->MouseUp(fw::mbLeft, {}, 200, 100);
            } },
    };
    for (const auto& C : Cases) {
        TFreeFixture F;
        ASSERT_GT(F.Grid->PageCount(), 1) << C.Case;
        QPointer<TQuarvelPagedGrid> Watch(F.Grid);
        C.Act(F);
        EXPECT_EQ(F.Doomed, nullptr) << C.Case << ": the handler ran";
        EXPECT_TRUE(Watch.isNull()) << C.Case;
    }
}
