#include "demo/DemoFrames.h"

#include "demo/Frame_ImageDialog.h"
#include "framework/FormStreams.h"

// One entry per built topic page: the frame class, found by name when its page is first opened,
// and the stored form it reads. A page whose frame is not listed here shows nothing.
void RegisterDemoFrames()
{
    fw::RegisterClass<TFR_ImageDialog>();
    fw::RegisterFormResource(QStringLiteral("TFR_ImageDialog"), QStringLiteral(":/demo/Frame_ImageDialog.fmx"));
}
