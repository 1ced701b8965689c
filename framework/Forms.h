#pragma once
// Forms, frames, the application and the screen.
//
// A form is the root of a control tree: it keeps focus, capture and hover (IRoot), is the scene
// its controls paint into (IScene), aligns its top-level controls to its client area (IAlignRoot)
// and turns pointer and key input into calls on the right control. Its window, a private QWidget,
// is made only when the form is first shown, so forms can be built, laid out, driven and painted
// in tests with no window at all; the input routing is public for the same reason.

#include "framework/Controls.h"
#include "framework/Platform.h"

#include <QPointer>

#include <exception>
#include <memory>

class QEventLoop;

// The StyleBook property's type must be complete where moc registers it.
Q_MOC_INCLUDE("framework/Styles.h")

namespace fw {

class TBitmap;
class TBrush;
class TStyleBook;
class TCanvas;
class THintDisplay;
class TFormWidget;
class TApplication;

inline namespace FormTypes {
Q_NAMESPACE

enum class TFormPosition {
    Designed,
    Default,
    DefaultPosOnly,
    DefaultSizeOnly,
    ScreenCenter,
    DesktopCenter,
    MainFormCenter,
    OwnerFormCenter
};
Q_ENUM_NS(TFormPosition)

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)
using enum TWindowState;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
Q_ENUM_NS(TCloseAction)
using enum TCloseAction;

} // namespace FormTypes

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;

// ---------------------------------------------------------------- TCommonCustomForm

class TCommonCustomForm : public TFmxObject, public IRoot, public IScene, public IAlignRoot {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    // A form's size is kept as its client size, always written; Width and Height, which add the
    // frame, are read for old streams but not written.
    Q_PROPERTY(float ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_CLASSINFO("default:ClientWidth", "nodefault")
    Q_PROPERTY(float ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_CLASSINFO("default:ClientHeight", "nodefault")
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_CLASSINFO("default:Left", "0")
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_CLASSINFO("default:Top", "0")
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(fw::TFormPosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "DefaultPosOnly")
    Q_PROPERTY(fw::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_CLASSINFO("default:WindowState", "wsNormal")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "false")
    Q_PROPERTY(fw::TBrush* Fill READ Fill WRITE SetFill)
    Q_PROPERTY(fw::TBounds* Padding READ Padding WRITE SetPadding)
    Q_PROPERTY(fw::TStyleBook* StyleBook READ StyleBook WRITE SetStyleBook)
    // A run-time value: a stream never holds it.
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult STORED false)
    Q_PROPERTY(fw::TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(fw::TNotifyEvent OnDestroy READ OnDestroy WRITE SetOnDestroy)
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(fw::TNotifyEvent OnHide READ OnHide WRITE SetOnHide)
    Q_PROPERTY(fw::TCloseEvent OnClose READ OnClose WRITE SetOnClose)
    Q_PROPERTY(fw::TCloseQueryEvent OnCloseQuery READ OnCloseQuery WRITE SetOnCloseQuery)
    Q_PROPERTY(fw::TNotifyEvent OnResize READ OnResize WRITE SetOnResize)
    Q_PROPERTY(fw::TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(fw::TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
    Q_PROPERTY(fw::TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(fw::TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
    Q_PROPERTY(fw::TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(fw::TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(fw::TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
public:
    /// Makes a form with no stored layout (the original's CreateNew): 640 x 480, not visible.
    explicit TCommonCustomForm(TComponent* AOwner);
    ~TCommonCustomForm() override;

    /// Fires OnCreate once construction is complete (fw::Create and CreateForm call it).
    void AfterConstruction() override;
    /// Fires OnDestroy before any destructor runs.
    void BeforeDestruction() override;
    void Loaded() override;

    // ---- window
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    /// The size of the area the controls live in. By default 640 x 480. Every change realigns the
    /// top-level controls, fires OnResize and sends TSizeChangedMessage.
    float ClientWidth() const { return FClientWidth; }
    void SetClientWidth(float Value) { SetClientSize(Value, FClientHeight); }
    float ClientHeight() const { return FClientHeight; }
    void SetClientHeight(float Value) { SetClientSize(FClientWidth, Value); }
    void SetClientSize(float AWidth, float AHeight);
    TRectF ClientRect() const { return { 0, 0, FClientWidth, FClientHeight }; }
    /// The window in whole screen pixels: Left and Top are where the client area starts, and as
    /// decorations are the window manager's, Width and Height are the client size rounded.
    int32_t Left() const { return FLeft; }
    void SetLeft(int32_t Value) { SetBounds(Value, FTop, Width(), Height()); }
    int32_t Top() const { return FTop; }
    void SetTop(int32_t Value) { SetBounds(FLeft, Value, Width(), Height()); }
    /// Between client and screen coordinates, through the client area's screen origin.
    TPointF ClientToScreen(const TPointF& P) const { return { P.X + float(FLeft), P.Y + float(FTop) }; }
    TPointF ScreenToClient(const TPointF& P) const { return { P.X - float(FLeft), P.Y - float(FTop) }; }
    int32_t Width() const;
    void SetWidth(int32_t Value) { SetClientWidth(float(Value)); }
    int32_t Height() const;
    void SetHeight(int32_t Value) { SetClientHeight(float(Value)); }
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    /// Where the form first appears. By default DefaultPosOnly (the window manager decides).
    TFormPosition Position() const { return FPosition; }
    void SetPosition(TFormPosition Value) { FPosition = Value; }
    /// By default wsNormal.
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);

    // ---- showing and closing
    /// By default false. Showing makes the window on first use and fires OnShow; hiding fires
    /// OnHide.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// Asks OnCloseQuery, then runs OnClose with caHide and acts on the answer: caHide hides,
    /// caMinimize minimizes, caFree releases the form, caNone keeps it. Closing the main form terminates the
    /// application. On a modal form, Close sets ModalResult to mrCancel and lets ShowModal finish.
    void Close();
    /// OnCloseQuery's answer; true without a handler.
    virtual bool CloseQuery();
    /// Shows the form and runs a nested event loop until ModalResult turns non-zero (and
    /// OnCloseQuery agrees) or the form is hidden, freed or the application terminates. Returns
    /// ModalResult; the form is hidden afterwards (released when OnClose chose caFree).
    TModalResult ShowModal();
    bool IsModal() const { return FModalLoop != nullptr; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value);
    /// Hides the form and frees it once control is back in the event loop.
    void Release();

    /// Repaints the whole client area (nothing without a window).
    void Invalidate();
    /// True while the form's window is the active one (or after Activate in tests).
    bool Active() const { return FActive; }
    /// Makes the form the active one: Screen's ActiveForm, OnActivate, TFormActivateMessage.
    void Activate();
    void Deactivate();

    // ---- appearance
    /// The background. By default Kind None with colour white: the form then paints its style's
    /// "backgroundstyle" (white when the style has none). Another fill paints itself. Changes
    /// repaint.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* Value);
    /// Space kept inside the client area for aligned controls. By default 0; changes realign.
    TBounds* Padding() const { return FPadding.get(); }
    void SetPadding(TBounds* Value);
    /// The style the form's styled controls show (nullptr by default: the application's style).
    /// Changing it restyles every styled control on the form, then sends one
    /// TStyleChangedMessage with the form as its scene. Cleared when the book is freed.
    TStyleBook* StyleBook() const { return FStyleBook; }
    void SetStyleBook(TStyleBook* Value);

    // ---- focus
    /// The focused control, as IRoot::GetFocused.
    TControl* Focused() { return GetFocused(); }
    /// The control that has focus. Setting it focuses the control when it can take focus.
    TControl* ActiveControl() { return GetFocused(); }
    void SetActiveControl(TControl* Value);
    /// Moves focus to the next (or previous) focusable control in tab order, wrapping around;
    /// within the key scope while one is open.
    void SelectNext(bool GoForward = true);
    /// Opens a key scope on AScope, a control on this form that stands over the rest of it (an
    /// overlay dialog): while it is the topmost open scope, the focused control gets keys only
    /// when it lies inside AScope, dialog keys go to AScope alone, Enter and Escape go no
    /// further than it, Tab stays inside it, and a key-up left over from a press that began
    /// beneath it never reaches it. Remembers the focused control and takes the focus into AScope.
    void OpenKeyScope(TControl* AScope);
    /// Closes the scopes opened on AScope or inside it; when the topmost one closes, the focus
    /// goes back to the control that had it when that scope opened, if it still lives here.
    void CloseKeyScope(TControl* AScope);
    /// The topmost open key scope still on this form, or nullptr.
    TControl* KeyScope();

    // ---- input, in client coordinates; the window calls these, and so can tests
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y);
    void MouseMove(TShiftState Shift, float X, float Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y);
    /// Offers the wheel to the control under the pointer, then to its parents, until one sets
    /// Handled. WheelDelta is in 120ths of a notch; ssHorizontal in Shift marks sideways turns.
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled);
    /// The pointer left the window: the hovered control hears DoMouseLeave.
    void MouseLeave();
    /// Offers a touch gesture (Location in client coordinates) to the control under it that takes
    /// that gesture (Touch.h), else to the control under it, whose CMGesture hands it on to its
    /// parents. A gesture's later events go to the control its beginning reached; a zoom's
    /// Distance is the separation of the fingers in pixels.
    void Gesture(TGestureEventInfo& EventInfo);
    /// The focused control's KeyDown, then DialogKey through the tree, then Tab and Shift+Tab
    /// focus navigation, then OnKeyDown. Any step can consume the key by setting Key (and
    /// KeyChar) to 0, which stops the steps after it. An open key scope narrows the first three
    /// steps to itself.
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift);
    /// The focused control's KeyUp (and the open key scope's when the focused control is another
    /// one), then OnKeyUp.
    void KeyUp(uint16_t& Key, QChar& KeyChar, TShiftState Shift);
    /// The topmost visible, enabled, hit-testable control at the client point, or nullptr.
    TControl* ObjectAtPoint(const TPointF& P);
    /// The last pointer position seen, in client coordinates.
    const TPointF& MousePos() const { return FMousePos; }

    // ---- painting
    /// Paints the background and every visible top-level control on an open canvas. A non-empty
    /// AUpdateRect (client coordinates) is the part the caller's clip lets through: controls that
    /// draw nothing there are not painted, and the pixels inside it come out as a full paint's.
    void PaintScene(TCanvas* ACanvas, const TRectF& AUpdateRect = TRectF());
    /// A new bitmap of the client area showing the form as it would paint, with no window. The
    /// caller owns it.
    TBitmap* MakeScreenshot();

    // ---- IRoot, IScene, IAlignRoot
    TFmxObject* GetObject() override { return this; }
    TControl* GetFocused() override;
    void SetFocused(TControl* Value) override;
    TControl* GetCaptured() override;
    void SetCaptured(TControl* Value) override;
    TControl* GetHovered() override;
    void SetHovered(TControl* Value) override;
    void AddUpdateRect(const TRectF& R) override;
    TCanvas* GetCanvas() override { return FCanvas; }
    float GetSceneScale() override;
    void Realign() override;
    TSizeF AlignSize() const override { return { FClientWidth, FClientHeight }; }

    /// The window, once the form has been shown; nullptr before. Framework code only.
    TFormWidget* Widget() const { return FWidget.get(); }
    /// The hint the form shows for the control under the pointer (framework/Hints.h).
    THintDisplay& HintDisplay() const { return *FHints; }

    // ---- events
    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }
    TNotifyEvent OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(const TNotifyEvent& Value) { FOnDestroy = Value; }
    TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
    TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(const TNotifyEvent& Value) { FOnHide = Value; }
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(const TNotifyEvent& Value) { FOnResize = Value; }
    TCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TCloseEvent& Value) { FOnClose = Value; }
    TCloseQueryEvent OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(const TCloseQueryEvent& Value) { FOnCloseQuery = Value; }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const TKeyEvent& Value) { FOnKeyDown = Value; }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const TKeyEvent& Value) { FOnKeyUp = Value; }
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }
    /// The form hears every press, move and release first, wherever the pointer is.
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& Value) { FOnMouseDown = Value; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& Value) { FOnMouseMove = Value; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& Value) { FOnMouseUp = Value; }

protected:
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    /// Runs after the client size changed and the controls were realigned; fires OnResize.
    virtual void Resize();
    virtual void DoClose(TCloseAction& Action);

    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TFormWidget;
    friend class TApplication;

    // The window reports what the user or the window manager did to it.
    void WidgetResized(float AWidth, float AHeight);
    void WidgetMoved(int32_t ALeft, int32_t ATop);
    void WidgetStateChanged(TWindowState Value);
    void SetMousePos(const TPointF& P) { FMousePos = P; }

    void EnsureWidget();
    void PlaceWindow();
    void ShowWidget();
    void ApplyClientSize(float AWidth, float AHeight);
    void QuitModalLoop();
    /// The control that should receive pointer input at P: the captured one, else the one under P.
    TControl* PointerTarget(const TPointF& P);
    /// Hover follows the pointer while nothing is captured.
    void UpdateHover(const TPointF& P);
    /// Offers a held press to the pressed control's ancestors (TakePointer); true when one took it.
    bool HandOverPress(const TPointF& P);
    /// P in the control's local coordinates.
    static TPointF LocalPoint(TControl* C, const TPointF& P);
    /// False when C has been freed or left this form's tree since it was stored.
    bool Owns(TControl* C) const;
    struct TKeyScope;
    const TKeyScope* TopKeyScope();
    /// Takes the focus into AScope: to it, else to its first focusable control, else nowhere.
    void FocusInto(TControl* AScope);

    QString FCaption;
    float FClientWidth = 640;
    float FClientHeight = 480;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    TFormPosition FPosition = TFormPosition::DefaultPosOnly;
    TWindowState FWindowState = wsNormal;
    bool FVisible = false;
    bool FPlaced = false;
    bool FActive = false;
    bool FCreated = false;
    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;

    std::unique_ptr<TBrush> FFill;
    std::unique_ptr<TBounds> FPadding;
    TStyleBook* FStyleBook = nullptr;

    QPointer<TControl> FFocused;
    QPointer<TControl> FCaptured;
    QPointer<TControl> FHovered;
    QPointer<TControl> FPressedControl;
    QPointer<TControl> FGestureTarget;
    TPointF FPressPoint;
    bool FPressedLeft = false;
    bool FExitingFocus = false;
    TPointF FMousePos;

    struct TKeyScope {
        QPointer<TControl> Scope;
        QPointer<TControl> Opener;
        uint32_t Serial = 0;
    };
    QList<TKeyScope> FKeyScopes;
    uint32_t FKeyScopeSerial = 0;
    // The last key that went down and the scope open then, so that its key-up is kept from a
    // scope opened by the press itself.
    uint16_t FDownKey = 0;
    uint32_t FDownKeyScope = 0;
    bool FDownKeyUsed = false;

    TSizeF FLastAlignSize;
    int32_t FDisableAlign = 0;
    TCanvas* FCanvas = nullptr;
    std::unique_ptr<TFormWidget> FWidget;
    std::unique_ptr<THintDisplay> FHints;
    // Set while the form applies its own size to the window, so the resize echo is ignored.
    bool FApplyingToWidget = false;

    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TNotifyEvent FOnResize;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
};

class TCustomForm : public TCommonCustomForm {
    Q_OBJECT
public:
    using TCommonCustomForm::TCommonCustomForm;
};

class TForm : public TCustomForm {
    Q_OBJECT
public:
    using TCustomForm::TCustomForm;
};

// ---------------------------------------------------------------- TFrame

/// A reusable container of controls: made with an owner, then given a parent and an Align.
class TFrame : public TControl {
    Q_OBJECT
public:
    /// 320 x 240 until sized or aligned.
    explicit TFrame(TComponent* AOwner);

protected:
    TSizeF GetDefaultSize() const override { return { 320, 240 }; }
};

// ---------------------------------------------------------------- TApplication

class TApplication : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    /// Makes sure a QApplication exists and starts idle processing.
    void Initialize();
    /// Creates a form owned by the application and stores it in Reference before its OnCreate
    /// runs. The first form created becomes the main form.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = nullptr;
        T* Form = new T(this);
        Reference = Form;
        FormCreated(Form);
        Form->AfterConstruction();
    }
    /// Shows the main form and runs the event loop until Terminate (closing the main form
    /// terminates), then sends the WillTerminate application event while the loop's queue can
    /// still be drained, so background work can be stopped before the program tears down.
    void Run();
    /// Ends Run and every modal loop.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    /// Runs the events and queued calls pending now, once; it never waits.
    void ProcessMessages();
    /// Runs the pending events; when there were none, goes idle and waits for the next one.
    void HandleMessage();
    /// Fires OnIdle and sends TIdleMessage. The event loop calls it once after each burst of
    /// events, right before it waits; calls made while it runs are ignored.
    void Idle();
    /// Adds a client (a control bound to an action) to those refreshed at idle; the control
    /// registers itself and must unregister before it is freed.
    void RegisterActionClient(IActionClient* Client);
    void UnregisterActionClient(IActionClient* Client);
    /// Calls InitiateAction on every registered client, in registration order. Idle runs it
    /// before OnIdle.
    void UpdateActionClients();

    /// The first form CreateForm made, unless set otherwise. A main form that is freed clears it.
    TCommonCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCommonCustomForm* Value) { FMainForm = Value; }
    /// The main form's window was shown, hidden, minimised or restored. The application enters
    /// the background when that window, once on screen, is hidden or minimised (the
    /// EnteredBackground event) and becomes active again when it is back (BecameActive); losing
    /// the focus to another window is neither.
    void MainWindowChanged(bool AOnScreen);
    /// Whether the main form's window has left the screen since it was last on it.
    bool InBackground() const { return FInBackground; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);

    /// Reports an exception a handler let escape during event dispatch: OnException when
    /// assigned, else a message box through the message-box service. The program carries on.
    void HandleException(TObject* Sender, const std::exception& E);
    void ShowException(const std::exception& E);

    TIdleEvent OnIdle() const { return FOnIdle; }
    void SetOnIdle(const TIdleEvent& Value) { FOnIdle = Value; }
    TExceptionEvent OnException() const { return FOnException; }
    void SetOnException(const TExceptionEvent& Value) { FOnException = Value; }

private:
    friend class TIdleWatcher;
    void FormCreated(TCommonCustomForm* Form);
    void EnsureIdleWatcher();
    void MarkBusy() { FBusy = true; }
    void AboutToBlock();

    // Cleared by the form's destructor, which knows its application.
    TCommonCustomForm* FMainForm = nullptr;
    QString FTitle;
    bool FTerminated = false;
    bool FBusy = true;
    bool FInIdle = false;
    bool FRunning = false;
    bool FWasOnScreen = false;
    bool FInBackground = false;
    std::unique_ptr<QObject> FIdleWatcher;
    TIdleEvent FOnIdle;
    TExceptionEvent FOnException;
    QList<IActionClient*> FActionClients;
};

// ---------------------------------------------------------------- TScreen

class TScreen : public TComponent {
    Q_OBJECT
public:
    explicit TScreen(TComponent* AOwner);

    /// Every live form, in creation order.
    int32_t FormCount() const { return int32_t(FForms.size()); }
    TCommonCustomForm* Forms(int32_t Index) const;
    /// The form activated last, or nullptr.
    TCommonCustomForm* ActiveForm() const { return FActiveForm.data(); }
    void SetActiveForm(TCommonCustomForm* Value) { FActiveForm = Value; }
    /// The pointer in screen coordinates, from the input-state service.
    TPointF MousePos() const;
    /// The primary screen, from the screen service.
    TSizeF Size() const;
    float Width() const { return Size().Width; }
    float Height() const { return Size().Height; }
    TRectF WorkAreaRect() const;
    float WorkAreaWidth() const { return WorkAreaRect().Width(); }
    float WorkAreaHeight() const { return WorkAreaRect().Height(); }

private:
    friend class TCommonCustomForm;
    void AddForm(TCommonCustomForm* Form);
    void RemoveForm(TCommonCustomForm* Form);

    QList<TCommonCustomForm*> FForms;
    QPointer<TCommonCustomForm> FActiveForm;
};

/// The global `Application`: reads like the original's pointer (Application->Run()) and makes the
/// one application object on first use, so no start-up order between source files matters. The
/// object lives as long as the process: its forms' windows must never be deleted after the
/// QApplication, which main() destroys before static destructors run.
struct TApplicationAccessor {
    static TApplication* Instance();
    TApplication* operator->() const { return Instance(); }
    operator TApplication*() const { return Instance(); }
};
inline constexpr TApplicationAccessor Application {};

/// The global `Screen`, made on first use like Application.
struct TScreenAccessor {
    static TScreen* Instance();
    TScreen* operator->() const { return Instance(); }
    operator TScreen*() const { return Instance(); }
};
inline constexpr TScreenAccessor Screen {};

/// Whether C is Ancestor or lies inside it; false for a null C.
bool IsWithin(const TFmxObject* C, const TFmxObject* Ancestor);

/// Maps a Qt key (Qt::Key) and its keypad flag to the framework's virtual-key code; 0 when the
/// key has none.
uint16_t KeyToVirtualKey(int QtKey, bool Keypad = false);

} // namespace fw
