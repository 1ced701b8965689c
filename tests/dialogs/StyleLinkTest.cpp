// The dialogs and overlays that follow a style controller keep a sound link to it.

#include "dialogs/Quarvel.ActionSheet.h"
#include "dialogs/Quarvel.ColorDialog.h"
#include "dialogs/Quarvel.ColorPicker.h"
#include "dialogs/Quarvel.EmptyState.h"
#include "dialogs/Quarvel.Skeleton.h"
#include "dialogs/Quarvel.Toast.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

using namespace Quarvel;

TEST(DialogsStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    QuarvelTest::ExpectStyleControllerLinksHold({
        { "toast", QuarvelTest::NewStyleSubscriber<TQuarvelToast> },
        { "empty state", QuarvelTest::NewStyleSubscriber<TQuarvelEmptyState> },
        { "skeleton", QuarvelTest::NewStyleSubscriber<TQuarvelSkeleton> },
        { "colour button", QuarvelTest::NewStyleSubscriber<TQuarvelColorButton> },
        { "colour picker", QuarvelTest::NewStyleSubscriber<TQuarvelColorPicker> },
    });
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(DialogsStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    QuarvelTest::ExpectPlainDeletesClearStyleLinks({
        { "action sheet", QuarvelTest::NewStyleSubscriber<TQuarvelActionSheet> },
    });
}
