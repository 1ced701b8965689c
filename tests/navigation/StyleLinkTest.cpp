// The paged grid keeps a sound link to its style controller.

#include "navigation/Quarvel.PagedGrid.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

TEST(NavigationStyleLinkTest, ThePagedGridsLinkOutlivesItsControllerAndLetsGoOfIt)
{
    QuarvelTest::ExpectStyleControllerLinkHolds(
        [](fw::TComponent* Owner) -> fw::TComponent* { return new Quarvel::TQuarvelPagedGrid(Owner); });
}
