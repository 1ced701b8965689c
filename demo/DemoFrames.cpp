#include "demo/DemoFrames.h"

#include "demo/Frame_Dialogues.h"
#include "framework/FormStreams.h"

// One entry per built topic page: the frame class, found by name when its page is first opened,
// and the stored form it reads. A page whose frame is not listed here shows nothing.
void RegisterDemoFrames()
{
    fw::RegisterClass<TFR_Dialogues>();
    fw::RegisterFormResource(QStringLiteral("TFR_Dialogues"), QStringLiteral(":/demo/Frame_Dialogues.fmx"));
}
