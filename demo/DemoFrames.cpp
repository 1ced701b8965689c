/*
 * Tells the framework which frame classes exist and where their stored forms lie, as pairs of
 * calls: the first registers a class by its type, the second ties the class's name, as text, to a
 * resource path. Frames such as the About, barcodes and button stack ones load their stored form
 * in their constructor through InitInheritedComponent, so these calls have to run before such a
 * frame is made. No pair passes anything to the next, and nothing is returned or checked here.
 */
#include "demo/DemoFrames.h"

#include "demo/Frame_About.h"
#include "demo/Frame_Barcodes.h"
#include "demo/Frame_ButtonStack.h"
#include "demo/Frame_Buttons.h"
#include "demo/Frame_Calendar.h"
#include "demo/Frame_Camera.h"
#include "demo/Frame_Chat.h"
#include "demo/Frame_ColorPicker.h"
#include "demo/Frame_Containers.h"
#include "demo/Frame_Controls.h"
#include "demo/Frame_Dashboard.h"
#include "demo/Frame_Dialogues.h"
#include "demo/Frame_FormsSettings.h"
#include "demo/Frame_HTMLLabel.h"
#include "demo/Frame_ImageDialog.h"
#include "demo/Frame_LEDMessage.h"
#include "demo/Frame_Layouts.h"
#include "demo/Frame_LoadingStates.h"
#include "demo/Frame_MediaPlayer.h"
#include "demo/Frame_NavInput.h"
#include "demo/Frame_NestedLAyouts.h"
#include "demo/Frame_OrgChart.h"
#include "demo/Frame_PagedGrid.h"
#include "demo/Frame_Panels.h"
#include "demo/Frame_SimpleLayout.h"
#include "demo/Frame_TimeLine.h"
#include "demo/Frame_TreeView.h"
#include "framework/FormStreams.h"

// One entry per built topic page: the frame class, found by name when its page is first opened,
// and the stored form it reads. A page whose frame is not listed here shows nothing.
void RegisterDemoFrames()
{
    fw::RegisterClass<TFR_Containers>();
    // The compiler checks the class in the template argument but not these two strings. The first
    // must stay spelt like the class and the second like the resource, so renaming a frame class
    // means changing the registered name along with the type. The ":/" prefix points into Qt's
    // resource system rather than to a folder on disk.
    fw::RegisterFormResource(QStringLiteral("TFR_Containers"), QStringLiteral(":/demo/Frame_Containers.fmx"));
    fw::RegisterClass<TFR_ButtonStack>();
    // This frame looks up its map, labels, button stacks and zoom actions by name straight after
    // loading. A form at this path that lacks one of them makes the constructor throw.
    fw::RegisterFormResource(QStringLiteral("TFR_ButtonStack"), QStringLiteral(":/demo/Frame_ButtonStack.fmx"));
    fw::RegisterClass<TFR_About>();
    fw::RegisterFormResource(QStringLiteral("TFR_About"), QStringLiteral(":/demo/Frame_About.fmx"));
    fw::RegisterClass<TFR_Panels>();
    fw::RegisterFormResource(QStringLiteral("TFR_Panels"), QStringLiteral(":/demo/Frame_Panels.fmx"));
    fw::RegisterClass<TFR_Layouts>();
    fw::RegisterFormResource(QStringLiteral("TFR_Layouts"), QStringLiteral(":/demo/Frame_Layouts.fmx"));
    fw::RegisterClass<TFR_SimpleLayout>();
    fw::RegisterFormResource(QStringLiteral("TFR_SimpleLayout"), QStringLiteral(":/demo/Frame_SimpleLayout.fmx"));
    fw::RegisterClass<TFR_NestedLayouts>();
    // The capital A in "NestedLAyouts" matches the spelling of the header's file name, while the
    // class name has a small one. Qt resource paths are case-sensitive, so the path has to follow
    // the resource's spelling, not the class's.
    fw::RegisterFormResource(QStringLiteral("TFR_NestedLayouts"), QStringLiteral(":/demo/Frame_NestedLAyouts.fmx"));
    fw::RegisterClass<TFR_HTMLLabel>();
    fw::RegisterFormResource(QStringLiteral("TFR_HTMLLabel"), QStringLiteral(":/demo/Frame_HTMLLabel.fmx"));
    fw::RegisterClass<TFR_PagedGrid>();
    fw::RegisterFormResource(QStringLiteral("TFR_PagedGrid"), QStringLiteral(":/demo/Frame_PagedGrid.fmx"));
    fw::RegisterClass<TFR_LoadingStates>();
    fw::RegisterFormResource(QStringLiteral("TFR_LoadingStates"), QStringLiteral(":/demo/Frame_LoadingStates.fmx"));
    fw::RegisterClass<TFR_ImageDialog>();
    fw::RegisterFormResource(QStringLiteral("TFR_ImageDialog"), QStringLiteral(":/demo/Frame_ImageDialog.fmx"));
    fw::RegisterClass<TFR_Dialogues>();
    fw::RegisterFormResource(QStringLiteral("TFR_Dialogues"), QStringLiteral(":/demo/Frame_Dialogues.fmx"));
    fw::RegisterClass<TFR_LEDMessage>();
    fw::RegisterFormResource(QStringLiteral("TFR_LEDMessage"), QStringLiteral(":/demo/Frame_LEDMessage.fmx"));
    fw::RegisterClass<TFR_Buttons>();
    fw::RegisterFormResource(QStringLiteral("TFR_Buttons"), QStringLiteral(":/demo/Frame_Buttons.fmx"));
    fw::RegisterClass<TFR_Controls>();
    fw::RegisterFormResource(QStringLiteral("TFR_Controls"), QStringLiteral(":/demo/Frame_Controls.fmx"));
    fw::RegisterClass<TFR_ColorPicker>();
    fw::RegisterFormResource(QStringLiteral("TFR_ColorPicker"), QStringLiteral(":/demo/Frame_ColorPicker.fmx"));
    fw::RegisterClass<TFR_Dashboard>();
    fw::RegisterFormResource(QStringLiteral("TFR_Dashboard"), QStringLiteral(":/demo/Frame_Dashboard.fmx"));
    fw::RegisterClass<TFR_Timeline>();
    // Class and file differ in case here too: "Timeline" in the class name, "TimeLine" in the
    // path. The path can't be derived from the class name by rule, which is why both are written
    // out.
    fw::RegisterFormResource(QStringLiteral("TFR_Timeline"), QStringLiteral(":/demo/Frame_TimeLine.fmx"));
    fw::RegisterClass<TFR_OrgChart>();
    fw::RegisterFormResource(QStringLiteral("TFR_OrgChart"), QStringLiteral(":/demo/Frame_OrgChart.fmx"));
    fw::RegisterClass<TFR_TreeView>();
    fw::RegisterFormResource(QStringLiteral("TFR_TreeView"), QStringLiteral(":/demo/Frame_TreeView.fmx"));
    fw::RegisterClass<TFR_Calendar>();
    fw::RegisterFormResource(QStringLiteral("TFR_Calendar"), QStringLiteral(":/demo/Frame_Calendar.fmx"));
    fw::RegisterClass<TFR_FormsSettings>();
    fw::RegisterFormResource(QStringLiteral("TFR_FormsSettings"), QStringLiteral(":/demo/Frame_FormsSettings.fmx"));
    fw::RegisterClass<TFR_NavInput>();
    fw::RegisterFormResource(QStringLiteral("TFR_NavInput"), QStringLiteral(":/demo/Frame_NavInput.fmx"));
    fw::RegisterClass<TFR_Barcodes>();
    // The frame's code finds "bcMain", "scnMain" and five other parts in this form by name, so a
    // part renamed in the form needs the same change in the constructor.
    fw::RegisterFormResource(QStringLiteral("TFR_Barcodes"), QStringLiteral(":/demo/Frame_Barcodes.fmx"));
    fw::RegisterClass<TFR_Camera>();
    fw::RegisterFormResource(QStringLiteral("TFR_Camera"), QStringLiteral(":/demo/Frame_Camera.fmx"));
    fw::RegisterClass<TFR_Chat>();
    fw::RegisterFormResource(QStringLiteral("TFR_Chat"), QStringLiteral(":/demo/Frame_Chat.fmx"));
    fw::RegisterClass<TFR_MediaPlayer>();
    fw::RegisterFormResource(QStringLiteral("TFR_MediaPlayer"), QStringLiteral(":/demo/Frame_MediaPlayer.fmx"));
}
