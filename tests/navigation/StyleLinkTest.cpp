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
    QuarvelTest::ExpectStyleControllerLinksHold({
        { "paged grid", QuarvelTest::NewStyleSubscriber<TQuarvelPagedGrid> },
        { "button stack", QuarvelTest::NewStyleSubscriber<TQuarvelButtonStack> },
        { "nav menu", QuarvelTest::NewStyleSubscriber<TQuarvelNavMenu> },
        { "tab bar", QuarvelTest::NewStyleSubscriber<TQuarvelTabBar> },
        { "stepper", QuarvelTest::NewStyleSubscriber<TQuarvelStepper> },
    });
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(NavigationStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    QuarvelTest::ExpectPlainDeletesClearStyleLinks({
        { "tile list", QuarvelTest::NewStyleSubscriber<TQuarvelTileList> },
    });
}
