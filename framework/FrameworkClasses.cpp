// The framework's own stream registrations: every component class the reader may create by name
// and every event type other than TNotifyEvent that its classes publish. It runs once, on the
// first look-up of a class or an event type, so no static initialiser depends on another.

#include "framework/Actions.h"
#include "framework/Animations.h"
#include "framework/Arc.h"
#include "framework/Buttons.h"
#include "framework/Canvas.h"
#include "framework/Data.h"
#include "framework/Effects.h"
#include "framework/FocusRing.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Indicators.h"
#include "framework/Label.h"
#include "framework/Panels.h"
#include "framework/Platform.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/StockClasses.h"
#include "framework/Styles.h"
#include "framework/Timer.h"
#include "framework/Toggles.h"
#include "framework/TrackBar.h"

namespace fw {

namespace {

void RegisterFrameworkEventTypes()
{
    RegisterEventType<TOnPaintEvent>();
    RegisterEventType<TMouseEvent>();
    RegisterEventType<TMouseMoveEvent>();
    RegisterEventType<TMouseWheelEvent>();
    RegisterEventType<TKeyEvent>();
    RegisterEventType<TTapEvent>();
    RegisterEventType<TGestureEvent>();
    RegisterEventType<TPaintEvent>();
    RegisterEventType<TCloseEvent>();
    RegisterEventType<TCloseQueryEvent>();
    RegisterEventType<TActionEvent>();
}

void RegisterFrameworkComponentClasses()
{
    // Forms and frames.
    RegisterClass<TForm>();
    RegisterClass<TDataSource>();
    RegisterClass<TSQLDataSet>();
    RegisterClass<TFrame>();
    // Primitive controls.
    RegisterClass<TLayout>();
    RegisterClass<TPaintBox>();
    RegisterClass<TRectangle>();
    RegisterClass<TEllipse>();
    RegisterClass<TCircle>();
    RegisterClass<TArc>();
    RegisterClass<TLine>();
    RegisterClass<TPath>();
    RegisterClass<TText>();
    RegisterClass<TImage>();
    RegisterClass<TLabel>();
    RegisterClass<TGlyph>();
    RegisterClass<TFocusRing>();
    // Non-visual components.
    RegisterClass<TTimer>();
    RegisterClass<TFloatAnimation>();
    RegisterClass<TColorAnimation>();
    RegisterClass<TShadowEffect>();
    RegisterClass<TGlowEffect>();
    RegisterClass<TAction>();
    RegisterClass<TActionList>();
    RegisterClass<TImageList>();
    RegisterClass<TStyleBook>();
    RegisterClass<TOpenDialog>();
    // Buttons, toggles, track bar, indicators, panel and tool bar.
    RegisterClass<TButton>();
    RegisterClass<TSpeedButton>();
    RegisterClass<TCheckBox>();
    RegisterClass<TRadioButton>();
    RegisterClass<TSwitch>();
    RegisterClass<TTrackBar>();
    RegisterClass<TProgressBar>();
    RegisterClass<TAniIndicator>();
    RegisterClass<TPanel>();
    RegisterClass<TToolBar>();
}

} // namespace

void RegisterFrameworkClasses()
{
    // Set before the work: registering calls back into the look-ups that brought us here.
    static bool Done = false;
    if (Done)
        return;
    Done = true;
    RegisterFrameworkEventTypes();
    RegisterFrameworkComponentClasses();
    RegisterContainerClasses();
    RegisterEditClasses();
    RegisterListClasses();
}

} // namespace fw
