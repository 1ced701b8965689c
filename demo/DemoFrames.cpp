#include "demo/DemoFrames.h"

#include "demo/Frame_ButtonStack.h"
#include "demo/Frame_Containers.h"
#include "framework/FormStreams.h"

// One entry per built topic page: the frame class, found by name when its page is first opened,
// and the stored form it reads. A page whose frame is not listed here shows nothing.
void RegisterDemoFrames()
{
    fw::RegisterClass<TFR_Containers>();
    fw::RegisterFormResource(QStringLiteral("TFR_Containers"), QStringLiteral(":/demo/Frame_Containers.fmx"));
    fw::RegisterClass<TFR_ButtonStack>();
    fw::RegisterFormResource(QStringLiteral("TFR_ButtonStack"), QStringLiteral(":/demo/Frame_ButtonStack.fmx"));
}
