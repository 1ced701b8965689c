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
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "toast", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelToast(Owner); } },
        { "empty state", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelEmptyState(Owner); } },
        { "skeleton", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelSkeleton(Owner); } },
        { "colour button", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelColorButton(Owner); } },
        { "colour picker", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelColorPicker(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QuarvelTest::ExpectStyleControllerLinkHolds(C.Make);
    }
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(DialogsStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "action sheet", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelActionSheet(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TComponent Owner(nullptr);
        QuarvelTest::ExpectPlainDeleteClearsStyleLink(C.Make(&Owner));
    }
}
