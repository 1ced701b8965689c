// A subscriber's link to its style controller: the subscription follows the link, and a
// controller on its way out is never called.

#include "core/Quarvel.StyleController.Link.h"

#include "core/Quarvel.StyleController.h"

namespace Quarvel {

TQuarvelStyleControllerLink::~TQuarvelStyleControllerLink()
{
    // A controller that goes first clears the link (its BeforeDestruction or the removal notice),
    // so one still held here lives.
    if (FController)
        FController->Unsubscribe(FHandler);
}

bool TQuarvelStyleControllerLink::Set(TQuarvelStyleController* Value)
{
    if (FController == Value)
        return false;
    RelinkStyleController(FSubscriber, FController, Value, FHandler);
    FControllerBase = Value;
    return true;
}

bool TQuarvelStyleControllerLink::Removed(const fw::TComponent* AComponent, fw::TOperation Operation)
{
    if (Operation != fw::TOperation::opRemove || !AComponent || AComponent != FControllerBase)
        return false;
    // A plain delete runs the controller's own destructor before its component base tells its
    // subscribers: by then its subscriber list is gone and nothing of the controller but its
    // component base may be touched. Only one that stays (taken out of its owner) still holds
    // the handler to take back.
    const bool Going = FControllerBase->ComponentState().testFlag(fw::csDestroying);
    FControllerBase = nullptr;
    if (Going)
        FController = nullptr;
    else
        RelinkStyleController(FSubscriber, FController, nullptr, FHandler);
    return true;
}

} // namespace Quarvel
