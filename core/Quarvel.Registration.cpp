#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterCSSControlClasses();
}

} // namespace Quarvel
