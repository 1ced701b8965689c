#include "demo/DemoFrames.h"

#include "demo/Frame_LoadingStates.h"
#include "demo/Frame_PagedGrid.h"
#include "framework/FormStreams.h"

// One entry per built topic page: the frame class, found by name when its page is first opened,
// and the stored form it reads. A page whose frame is not listed here shows nothing.
void RegisterDemoFrames()
{
    fw::RegisterClass<TFR_PagedGrid>();
    fw::RegisterFormResource(QStringLiteral("TFR_PagedGrid"), QStringLiteral(":/demo/Frame_PagedGrid.fmx"));
    fw::RegisterClass<TFR_LoadingStates>();
    fw::RegisterFormResource(QStringLiteral("TFR_LoadingStates"), QStringLiteral(":/demo/Frame_LoadingStates.fmx"));
}
