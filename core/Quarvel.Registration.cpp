#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "navigation/Quarvel.PagedGrid.h"
#include "navigation/Quarvel.TileList.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterCSSControlClasses();
    RegisterPagedGridClasses();
    RegisterTileListClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
