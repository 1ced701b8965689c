// The input controls that follow a style controller keep a sound link to it.

#include "input/Quarvel.AdvancedRating.h"
#include "input/Quarvel.AdvancedSignatureCapture.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.LetterSelector.h"
#include "input/Quarvel.NumericStepper.h"
#include "input/Quarvel.PassLock.h"
#include "input/Quarvel.QuarvelOptionSelector.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.Slider.h"
#include "input/Quarvel.ValidatedEdit.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

using namespace Quarvel;

TEST(InputStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    QuarvelTest::ExpectStyleControllerLinksHold({
        { "chips", QuarvelTest::NewStyleSubscriber<TQuarvelChips> },
        { "slider", QuarvelTest::NewStyleSubscriber<TQuarvelSlider> },
        { "rating", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedRating> },
        { "signature capture", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedSignatureCapture> },
        { "numeric stepper", QuarvelTest::NewStyleSubscriber<TQuarvelNumericStepper> },
        { "pass lock", QuarvelTest::NewStyleSubscriber<TQuarvelPassLock> },
        { "option selector", QuarvelTest::NewStyleSubscriber<TQuarvelOptionSelector> },
        { "search combo box", QuarvelTest::NewStyleSubscriber<TQuarvelSearchComboBox> },
        { "validated edit", QuarvelTest::NewStyleSubscriber<TQuarvelValidatedEdit> },
    });
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(InputStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    QuarvelTest::ExpectPlainDeletesClearStyleLinks({
        { "letter selector", QuarvelTest::NewStyleSubscriber<TQuarvelLetterSelector> },
    });
}
