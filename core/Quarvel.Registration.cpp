#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "input/Quarvel.AdvancedRating.h"
#include "input/Quarvel.AdvancedSignatureCapture.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.NumericStepper.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterCSSControlClasses();
    RegisterChipsClasses();
    RegisterNumericStepperClasses();
    RegisterAdvancedRatingClasses();
    RegisterSignatureCaptureClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
