#pragma once
// The private window of a form. It paints the form's control tree and turns Qt's input events
// into the form's routing calls; everything the framework decides happens in the form, so tests
// drive forms without this class. Only framework sources include this header.

#include <QWidget>

class QNativeGestureEvent;

namespace fw {

class TCommonCustomForm;

class TFormWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TFormWidget(TCommonCustomForm* Form);
    ~TFormWidget() override;

    TCommonCustomForm* Form() const { return FForm; }
    /// Cuts the link to a form being destroyed, so late Qt events reach nothing.
    void Detach() { FForm = nullptr; }

protected:
    /// Turns a touchpad's native zoom into the form's zoom gesture (see Gesture).
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    /// Tab and Shift+Tab belong to the form's own focus navigation, not to Qt's.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void MousePress(QMouseEvent* Event, bool Double);
    /// Shows the cursor of the control under the pointer (or the captured one).
    void UpdateCursor();
    /// Tells the application when the main form's window leaves or comes back to the screen.
    void ReportOnScreen();

    /// Routes a native zoom gesture event; false for other native gestures.
    bool NativeGesture(QNativeGestureEvent* Event);

    TCommonCustomForm* FForm = nullptr;
    // A touchpad reports how much a pinch grew since its last event, not where the fingers are:
    // the zoom gesture gets fingers that begin 100 pixels apart and spread by the product.
    double FPinchScale = 1;
};

} // namespace fw
