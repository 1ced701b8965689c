/*
 * Reads the stored form into the frame when it is constructed.
 */
#include "demo/Frame_Layouts.h"

#include "framework/FormStreams.h"

TFR_Layouts::TFR_Layouts(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

#include "moc_Frame_Layouts.cpp"
