#include "framework/Touch.h"

#include <QVariant>

namespace fw {

namespace {

// Kept with the control itself, so it goes when the control goes.
constexpr const char* GesturesProperty = "fwInteractiveGestures";

} // namespace

TInteractiveGestures InteractiveGestures(const TControl* Control)
{
    if (!Control)
        return {};
    return TInteractiveGestures::fromInt(Control->property(GesturesProperty).toInt());
}

void SetInteractiveGestures(TControl* Control, TInteractiveGestures Value)
{
    if (Control)
        Control->setProperty(GesturesProperty, int(Value.toInt()));
}

} // namespace fw
