#pragma once
// The touch gestures a control handles itself (the original's Touch.InteractiveGestures). A
// control that passes a gesture on looks for an ancestor that takes it.

#include "framework/Controls.h"

namespace fw {

/// By default none.
TInteractiveGestures InteractiveGestures(const TControl* Control);
void SetInteractiveGestures(TControl* Control, TInteractiveGestures Value);

} // namespace fw
