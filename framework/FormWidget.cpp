/*
 * Translates Qt window events into calls on the form. Input handlers convert an event's modifiers,
 * buttons and position into framework types and then call the form's routing method inside
 * Guarded, so a handler's exception doesn't unwind into Qt. Painting works the same way, with a
 * canvas opened on the widget and handed to the form. After a mouse press, move or release, the
 * cursor is recomputed from the control the form now holds as captured or hovered. FForm becomes
 * null once the form detaches, so it is tested before each use.
 */
#include "framework/FormWidget.h"

#include "framework/Canvas.h"
#include "framework/Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

/// Runs one routing step; a std::exception a handler lets escape is reported and the window
/// carries on, as the original's message loop does.
template <class F> void Guarded(TCommonCustomForm* Form, F&& Step)
{
    try {
        // An exception abandons the rest of this step only; the code after the Guarded call still
        // runs. Anything not derived from std::exception passes through.
        Step();
    } catch (const std::exception& E) {
        Application->HandleException(Form, E);
    }
}

// Key handlers omit Buttons, so their shift state carries modifiers only.
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton)
{
    TShiftState Shift;
    if (Modifiers & Qt::ShiftModifier)
        Shift |= ssShift;
    if (Modifiers & Qt::ControlModifier)
        Shift |= ssCtrl;
    if (Modifiers & Qt::AltModifier)
        Shift |= ssAlt;
    if (Modifiers & Qt::MetaModifier)
        Shift |= ssCommand;
    if (Buttons & Qt::LeftButton)
        Shift |= ssLeft;
    if (Buttons & Qt::RightButton)
        Shift |= ssRight;
    if (Buttons & Qt::MiddleButton)
        Shift |= ssMiddle;
    return Shift;
}

// Result is written only when this returns true. Callers pass an uninitialized variable and must
// leave on false.
bool ButtonOf(Qt::MouseButton Button, TMouseButton& Result)
{
    switch (Button) {
    case Qt::LeftButton:
        Result = mbLeft;
        return true;
    case Qt::RightButton:
        Result = mbRight;
        return true;
    case Qt::MiddleButton:
        Result = mbMiddle;
        return true;
    default:
        return false; // back, forward and the rest have no framework button
    }
}

Qt::CursorShape ShapeOf(TCursor Cursor)
{
    switch (Cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    // crDefault lands here too, which gives the arrow when no control in the parent chain sets a
    // cursor.
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TFormWidget::TFormWidget(TCommonCustomForm* Form)
    : QWidget(nullptr)
    , FForm(Form)
{
    // The form clears the whole area itself, and hover needs moves without a button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TFormWidget::~TFormWidget() = default;

void TFormWidget::paintEvent(QPaintEvent* Event)
{
    if (!FForm)
        return;
    TCanvas Canvas(this);
    // When the scene does not begin, nothing is painted and EndScene must not be called.
    if (!Canvas.BeginScene())
        return;
    // An animation invalidates a few small rectangles; painting the whole tree for them costs far
    // more than the pixels they renew. A region over the whole window (first show, resize) paints
    // everything.
    const QRect Dirty = Event->rect();
    // An empty rectangle stands for the whole window. QRect::right() is left + width - 1, hence
    // the + 1: a dirty area at x = 10 with width 20 has right() = 29 and becomes the edges 10 and
    // 30.
    const TRectF UpdateRect = Dirty.contains(rect())
        ? TRectF()
        : TRectF(float(Dirty.left()), float(Dirty.top()), float(Dirty.right() + 1), float(Dirty.bottom() + 1));
    Guarded(FForm, [&] { FForm->PaintScene(&Canvas, UpdateRect); });
    // Reached even when PaintScene throws, because Guarded catches the exception, so a begun scene
    // is ended.
    Canvas.EndScene();
}

void TFormWidget::resizeEvent(QResizeEvent*)
{
    if (FForm)
        Guarded(FForm, [&] { FForm->WidgetResized(float(width()), float(height())); });
}

void TFormWidget::moveEvent(QMoveEvent*)
{
    // The client area's position: frames are the window manager's business, and the form's
    // Left and Top are where its content starts.
    if (FForm)
        FForm->WidgetMoved(geometry().x(), geometry().y());
}

void TFormWidget::MousePress(QMouseEvent* Event, bool Double)
{
    TMouseButton Button;
    if (!FForm || !ButtonOf(Event->button(), Button))
        return;
    // On a press, Qt's buttons() already includes the button going down, so Shift holds ssLeft
    // during a left press.
    TShiftState Shift = ShiftOf(Event->modifiers(), Event->buttons());
    // Qt delivers the second press of a double click as a double-click event instead of a press,
    // so the form still gets one MouseDown per press, this one marked ssDouble.
    if (Double)
        Shift |= ssDouble;
    const QPointF P = Event->position();
    Guarded(FForm, [&] { FForm->MouseDown(Button, Shift, float(P.x()), float(P.y())); });
    UpdateCursor();
}

void TFormWidget::mousePressEvent(QMouseEvent* Event)
{
    MousePress(Event, false);
}

void TFormWidget::mouseDoubleClickEvent(QMouseEvent* Event)
{
    MousePress(Event, true);
}

void TFormWidget::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FForm)
        return;
    const TShiftState Shift = ShiftOf(Event->modifiers(), Event->buttons());
    const QPointF P = Event->position();
    Guarded(FForm, [&] { FForm->MouseMove(Shift, float(P.x()), float(P.y())); });
    UpdateCursor();
}

void TFormWidget::mouseReleaseEvent(QMouseEvent* Event)
{
    TMouseButton Button;
    if (!FForm || !ButtonOf(Event->button(), Button))
        return;
    // On a release, buttons() no longer includes the released button, so Shift shows only those
    // still held; the released one is passed as Button.
    const TShiftState Shift = ShiftOf(Event->modifiers(), Event->buttons());
    const QPointF P = Event->position();
    Guarded(FForm, [&] { FForm->MouseUp(Button, Shift, float(P.x()), float(P.y())); });
    UpdateCursor();
}

bool TFormWidget::event(QEvent* Event)
{
    // Gestures that NativeGesture declines, and those arriving without a form, continue to Qt's
    // default handling.
    if (Event->type() == QEvent::NativeGesture && NativeGesture(static_cast<QNativeGestureEvent*>(Event)))
        return true;
    return QWidget::event(Event);
}

bool TFormWidget::NativeGesture(QNativeGestureEvent* Event)
{
    constexpr double PinchStartDistance = 100;
    if (!FForm)
        return false;
    TGestureEventInfo Info;
    Info.GestureID = igiZoom;
    const QPointF P = Event->position();
    Info.Location = TPointF(float(P.x()), float(P.y()));
    switch (Event->gestureType()) {
    case Qt::BeginNativeGesture:
        // Each pinch restarts the product at 1. Zoom steps of 0.1 and 0.1 then give 1.1 and 1.21,
        // reported as distances 110 and 121; the end event repeats the last distance with gfEnd.
        FPinchScale = 1;
        Info.Flags = gfBegin;
        break;
    case Qt::ZoomNativeGesture:
        // The floor keeps the scale positive. A step of -1 would otherwise make the product zero,
        // and no later step could bring it back.
        FPinchScale = std::max(0.01, FPinchScale * (1 + Event->value()));
        break;
    case Qt::EndNativeGesture:
        Info.Flags = gfEnd;
        break;
    default:
        return false;
    }
    Info.Distance = int32_t(std::lround(PinchStartDistance * FPinchScale));
    Guarded(FForm, [&] { FForm->Gesture(Info); });
    Event->accept();
    return true;
}

void TFormWidget::wheelEvent(QWheelEvent* Event)
{
    if (!FForm)
        return;
    const TShiftState Shift = ShiftOf(Event->modifiers(), Event->buttons());
    const QPointF P = Event->position();
    const QPoint Delta = Event->angleDelta(); // eighths of a degree: 120 per notch, as the original
    // MouseWheel takes no coordinates, so the form must know the pointer position before the call.
    FForm->SetMousePos(TPointF(float(P.x()), float(P.y())));
    Guarded(FForm, [&] {
        // The vertical call may destroy the form. The QPointer then turns null and the horizontal
        // call is skipped.
        QPointer<TCommonCustomForm> Guard(FForm);
        if (Delta.y() != 0) {
            bool Handled = false;
            FForm->MouseWheel(Shift, Delta.y(), Handled);
        }
        // A diagonal scroll makes two calls, vertical first, each with its own Handled flag. An
        // exception in the first also skips the second, since both share one Guarded step.
        if (Guard && Delta.x() != 0) {
            bool Handled = false;
            FForm->MouseWheel(Shift | ssHorizontal, Delta.x(), Handled);
        }
    });
    Event->accept();
}

// A key arrives as the original's platforms deliver it: first its virtual key with no character,
// then, unless that was consumed, the character it types with Key 0. Keys with Ctrl or Alt type
// nothing, so shortcuts see only the virtual key.
void TFormWidget::keyPressEvent(QKeyEvent* Event)
{
    if (!FForm)
        return;
    const TShiftState Shift = ShiftOf(Event->modifiers());
    uint16_t Key = KeyToVirtualKey(Event->key(), Event->modifiers().testFlag(Qt::KeypadModifier));
    const QString Text = Event->text();
    QChar Char;
    // Enter or Backspace yields a control character, which isPrint rejects, so such keys arrive as
    // a virtual key only.
    if (Text.size() == 1 && Text[0].isPrint() && !(Shift & (TShiftState(ssCtrl) | ssAlt)))
        Char = Text[0];
    Guarded(FForm, [&] {
        QPointer<TCommonCustomForm> Guard(FForm);
        if (Key != 0) {
            QChar NoChar;
            FForm->KeyDown(Key, NoChar, Shift);
            // KeyDown takes Key by reference, and a handler consumes the key by zeroing it.
            // Returning here keeps the character from being typed as well.
            if (Key == 0)
                return;
        }
        // Also reached when the key has no virtual code: typed text then arrives as a character
        // alone, provided the form survived the first call.
        if (Guard && !Char.isNull()) {
            uint16_t NoKey = 0;
            FForm->KeyDown(NoKey, Char, Shift);
        }
    });
    Event->accept();
}

void TFormWidget::keyReleaseEvent(QKeyEvent* Event)
{
    // A held key makes Qt send repeated release and press pairs. Dropping the repeated releases
    // gives the form many KeyDown calls but a single KeyUp.
    if (!FForm || Event->isAutoRepeat())
        return;
    const TShiftState Shift = ShiftOf(Event->modifiers());
    uint16_t Key = KeyToVirtualKey(Event->key(), Event->modifiers().testFlag(Qt::KeypadModifier));
    const QString Text = Event->text();
    QChar Char = Text.size() == 1 && Text[0].isPrint() ? Text[0] : QChar();
    // Unlike a press, a release passes key and character together in one call, and Ctrl or Alt
    // does not suppress the character.
    if (Key != 0 || !Char.isNull())
        Guarded(FForm, [&] { FForm->KeyUp(Key, Char, Shift); });
    Event->accept();
}

void TFormWidget::leaveEvent(QEvent*)
{
    if (FForm)
        Guarded(FForm, [&] { FForm->MouseLeave(); });
}

void TFormWidget::closeEvent(QCloseEvent* Event)
{
    // The form decides: OnCloseQuery and OnClose may keep it open, and it hides itself otherwise.
    Event->ignore();
    if (FForm)
        Guarded(FForm, [&] { FForm->Close(); });
}

void TFormWidget::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (!FForm)
        return;
    if (Event->type() == QEvent::ActivationChange) {
        Guarded(FForm, [&] {
            if (isActiveWindow())
                FForm->Activate();
            else
                FForm->Deactivate();
        });
    } else if (Event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates States = windowState();
        // Minimized is tested first because Qt can set it together with maximized. Any state with
        // neither flag, full screen included, is reported as wsNormal.
        FForm->WidgetStateChanged(States.testFlag(Qt::WindowMinimized) ? wsMinimized
                : States.testFlag(Qt::WindowMaximized)                 ? wsMaximized
                                                                       : wsNormal);
        ReportOnScreen();
    }
}

void TFormWidget::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    ReportOnScreen();
}

void TFormWidget::hideEvent(QHideEvent* Event)
{
    QWidget::hideEvent(Event);
    ReportOnScreen();
}

void TFormWidget::ReportOnScreen()
{
    // Other forms' windows come and go without the application being told.
    if (!FForm || Application->MainForm() != FForm)
        return;
    // Qt still counts a minimized window as visible, so both tests are needed.
    Guarded(FForm, [&] { Application->MainWindowChanged(isVisible() && !isMinimized()); });
}

void TFormWidget::UpdateCursor()
{
    if (!FForm)
        return;
    // Capture wins over hover, so during a drag the cursor stays that of the captured control even
    // while the pointer is over another.
    TControl* C = FForm->GetCaptured();
    if (!C)
        C = FForm->GetHovered();
    // A control with the default cursor shows its parent's.
    while (C && C->Cursor() == crDefault)
        C = C->ParentControl();
    const Qt::CursorShape Shape = ShapeOf(C ? C->Cursor() : crDefault);
    // This runs on every mouse move, so the cursor is set only when its shape changes.
    if (cursor().shape() != Shape)
        setCursor(Shape);
}

} // namespace fw

#include "moc_FormWidget.cpp"
