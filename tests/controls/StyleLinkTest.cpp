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
    QuarvelTest::ExpectStyleControllerLinksHold({
        { "radio button", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedRadioButton> },
        { "switch", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedSwitch> },
        { "image", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedImage> },
        { "badge", QuarvelTest::NewStyleSubscriber<TQuarvelBadge> },
        { "card", QuarvelTest::NewStyleSubscriber<TQuarvelCard> },
    });
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(ControlsStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    QuarvelTest::ExpectPlainDeletesClearStyleLinks({
        { "button", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedButton> },
        { "panel", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedPanel> },
        { "callout", QuarvelTest::NewStyleSubscriber<TQuarvelCallout> },
    });
}
