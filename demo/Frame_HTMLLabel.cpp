/*
 * Loads the stored form in its constructor and does nothing more.
 */
#include "demo/Frame_HTMLLabel.h"

#include "framework/FormStreams.h"

TFR_HTMLLabel::TFR_HTMLLabel(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

#include "moc_Frame_HTMLLabel.cpp"
