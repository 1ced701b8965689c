#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "navigation/Quarvel.BreadCrumbList.h"
#include "navigation/Quarvel.ButtonStack.h"
#include "navigation/Quarvel.NavMenu.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterCSSControlClasses();
    RegisterNavMenuClasses();
    RegisterTabBarClasses();
    RegisterStepperClasses();
    RegisterBreadCrumbListClasses();
    RegisterButtonStackClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
