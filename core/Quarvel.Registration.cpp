/*
 * Makes the library's components known to the framework in one call, so RegisterQuarvelClasses has
 * to run before a form holding any of them is loaded. Ten groups go through a routine of their
 * own, while the radio button, switch, image and style controller, along with the switch's event
 * type, are registered here directly. A new control must be added here or to one of the group
 * routines, or this call leaves it unregistered.
 */
#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedRadioButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.ValidatedEdit.h"
#include "navigation/Quarvel.PagedGrid.h"
#include "navigation/Quarvel.TileList.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

namespace Quarvel {

void RegisterQuarvelClasses()
{
    RegisterLayoutClasses();
    RegisterAdvancedButtonClasses();
    RegisterAdvancedPanelClasses();
    fw::RegisterEventType<TSwitchEvent>();
    fw::RegisterClass<TQuarvelAdvancedRadioButton>();
    fw::RegisterClass<TQuarvelAdvancedSwitch>();
    fw::RegisterClass<TQuarvelAdvancedImage>();
    RegisterCSSControlClasses();
    RegisterSafeAreaClasses();
    RegisterAdvancedHTMLLabelClasses();
    RegisterValidatedEditClasses();
    RegisterSearchComboBoxClasses();
    RegisterPagedGridClasses();
    RegisterTileListClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
