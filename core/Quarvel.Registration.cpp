#include "core/Quarvel.Registration.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedRadioButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.InputDialog.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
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
    RegisterAdvancedHTMLLabelClasses();
    RegisterMessageDialogClasses();
    RegisterInputDialogClasses();
    // Controls link to a style controller by name, so forms must be able to make one.
    fw::RegisterClass<TQuarvelStyleController>();
}

} // namespace Quarvel
