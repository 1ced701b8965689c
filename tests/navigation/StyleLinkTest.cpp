// The navigation components that follow a style controller keep a sound link to it.

#include "navigation/Quarvel.ButtonStack.h"
#include "navigation/Quarvel.NavMenu.h"
#include "navigation/Quarvel.PagedGrid.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"
#include "navigation/Quarvel.TileList.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

using namespace Quarvel;

TEST(NavigationStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "paged grid", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelPagedGrid(Owner); } },
        { "button stack", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelButtonStack(Owner); } },
        { "nav menu", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelNavMenu(Owner); } },
        { "tab bar", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelTabBar(Owner); } },
        { "stepper", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelStepper(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QuarvelTest::ExpectStyleControllerLinkHolds(C.Make);
    }
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(NavigationStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "tile list", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelTileList(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TComponent Owner(nullptr);
        QuarvelTest::ExpectPlainDeleteClearsStyleLink(C.Make(&Owner));
    }
}
