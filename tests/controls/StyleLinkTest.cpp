// The controls that follow a style controller keep a sound link to it.

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedRadioButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Badge.h"
#include "controls/Quarvel.Callout.h"
#include "controls/Quarvel.Card.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

using namespace Quarvel;

TEST(ControlsStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "radio button",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedRadioButton(Owner); } },
        { "switch", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedSwitch(Owner); } },
        { "image", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedImage(Owner); } },
        { "badge", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelBadge(Owner); } },
        { "card", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelCard(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QuarvelTest::ExpectStyleControllerLinkHolds(C.Make);
    }
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(ControlsStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "button", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedButton(Owner); } },
        { "panel", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedPanel(Owner); } },
        { "callout", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelCallout(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TComponent Owner(nullptr);
        QuarvelTest::ExpectPlainDeleteClearsStyleLink(C.Make(&Owner));
    }
}
