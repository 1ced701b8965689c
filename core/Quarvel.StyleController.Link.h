#pragma once
// The link a component keeps to the style controller whose changes it follows.

#include "framework/Event.h"

namespace fw {
class TComponent;
}

namespace Quarvel {

class TQuarvelStyleController;

/// Moves Subscriber from the controller Current holds to Value: the old controller loses Handler
/// and the free notification, Value (when set) gains both, and Current holds Value. What Value's
/// styles change in the subscriber is left to the caller.
void RelinkStyleController(fw::TComponent* Subscriber, TQuarvelStyleController*& Current,
    TQuarvelStyleController* Value, const fw::TNotifyEvent& Handler);

} // namespace Quarvel
