#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.ValidatedEdit.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterCSSControlClasses();
    RegisterValidatedEditClasses();
    RegisterSearchComboBoxClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
