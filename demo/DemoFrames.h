#pragma once
// The topic frames the main form can make, registered by class name with their stored forms.

void RegisterDemoFrames();
