// The toast keeps a sound link to its style controller.

#include "dialogs/Quarvel.Toast.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

TEST(DialogsStyleLinkTest, TheToastsLinkOutlivesItsControllerAndLetsGoOfIt)
{
    QuarvelTest::ExpectStyleControllerLinkHolds(
        [](fw::TComponent* Owner) -> fw::TComponent* { return new Quarvel::TQuarvelToast(Owner); });
}
