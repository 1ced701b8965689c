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
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "chips", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelChips(Owner); } },
        { "slider", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelSlider(Owner); } },
        { "rating", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedRating(Owner); } },
        { "signature capture",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedSignatureCapture(Owner); } },
        { "numeric stepper",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelNumericStepper(Owner); } },
        { "pass lock", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelPassLock(Owner); } },
        { "option selector",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelOptionSelector(Owner); } },
        { "search combo box",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelSearchComboBox(Owner); } },
        { "validated edit", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelValidatedEdit(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QuarvelTest::ExpectStyleControllerLinkHolds(C.Make);
    }
}

// These ask their controller for no free notification: its going reaches them only through the
// controller clearing its subscribers' links.
TEST(InputStyleLinkTest, APlainlyDeletedControllerLeavesNoLinkBehind)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "letter selector",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelLetterSelector(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TComponent Owner(nullptr);
        QuarvelTest::ExpectPlainDeleteClearsStyleLink(C.Make(&Owner));
    }
}
