#include "framework/Forms.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/FormWidget.h"
#include "framework/Hints.h"
#include "framework/Messages.h"
#include "framework/StyledControl.h"
#include "framework/Styles.h"
#include "framework/Threads.h"
#include "framework/Touch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

namespace fw {

// The application and the screen outlive every form and are never destroyed: a form's window
// must not be deleted after the QApplication, which main() destroys before static destructors run.
TApplication* TApplicationAccessor::Instance()
{
    static TApplication* const Instance = new TApplication(nullptr);
    return Instance;
}

TScreen* TScreenAccessor::Instance()
{
    static TScreen* const Instance = new TScreen(nullptr);
    return Instance;
}

// ---------------------------------------------------------------- TCommonCustomForm: life

TCommonCustomForm::TCommonCustomForm(TComponent* AOwner)
    : TFmxObject(AOwner)
    , FFill(std::make_unique<TBrush>(TBrushKind::None, TAlphaColors::White))
    , FPadding(std::make_unique<TBounds>())
    , FHints(std::make_unique<THintDisplay>(*this))
{
    HearRemovalsOnly();
    FFill->SetOnChanged(TNotifyEvent(this, [this](TObject*) { Invalidate(); }));
    FPadding->SetOnChange(TNotifyEvent(this, [this](TObject*) { Realign(); }));
    Screen->AddForm(this);
    // Streams of other forms reference this one's components as "FormName.Component".
    AddGlobalRoot(this);
}

TCommonCustomForm::~TCommonCustomForm()
{
    Destroying();
    RemoveGlobalRoot(this);
    QuitModalLoop();
    if (FWidget) {
        // The window must not call back into a form that is going away.
        FWidget->Detach();
        FWidget.reset();
    }
    Screen->RemoveForm(this);
    for (TApplication* App : { dynamic_cast<TApplication*>(Owner()), static_cast<TApplication*>(Application) })
        if (App && App->MainForm() == this)
            App->SetMainForm(nullptr);
    // Free the controls while this is still a form, so they can leave focus and hover through it.
    DeleteChildren();
}

void TCommonCustomForm::AfterConstruction()
{
    TFmxObject::AfterConstruction();
    if (FCreated)
        return;
    FCreated = true;
    DoCreate();
}

void TCommonCustomForm::BeforeDestruction()
{
    if (FOnDestroy && !ComponentState().testFlag(csDestroying))
        FOnDestroy(this);
    TFmxObject::BeforeDestruction();
}

void TCommonCustomForm::Loaded()
{
    TFmxObject::Loaded();
    Realign();
}

void TCommonCustomForm::DoCreate()
{
    if (FOnCreate)
        FOnCreate(this);
}

// ---------------------------------------------------------------- TCommonCustomForm: window

void TCommonCustomForm::SetCaption(const QString& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    if (FWidget)
        FWidget->setWindowTitle(FCaption);
}

int32_t TCommonCustomForm::Width() const
{
    return int32_t(std::lround(FClientWidth));
}

int32_t TCommonCustomForm::Height() const
{
    return int32_t(std::lround(FClientHeight));
}

void TCommonCustomForm::SetClientSize(float AWidth, float AHeight)
{
    AWidth = std::max(0.0f, AWidth);
    AHeight = std::max(0.0f, AHeight);
    if (AWidth == FClientWidth && AHeight == FClientHeight)
        return;
    if (FWidget) {
        FApplyingToWidget = true;
        FWidget->resize(int(std::ceil(AWidth)), int(std::ceil(AHeight)));
        FApplyingToWidget = false;
    }
    ApplyClientSize(AWidth, AHeight);
}

void TCommonCustomForm::ApplyClientSize(float AWidth, float AHeight)
{
    if (AWidth == FClientWidth && AHeight == FClientHeight)
        return;
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    QPointer<TCommonCustomForm> Guard(this);
    Realign();
    if (!Guard)
        return;
    Resize();
    if (!Guard)
        return;
    TMessageManager::DefaultManager().SendMessage(this, new TSizeChangedMessage(TSizeF(AWidth, AHeight)));
    if (Guard)
        Invalidate();
}

void TCommonCustomForm::Resize()
{
    if (FOnResize)
        FOnResize(this);
}

void TCommonCustomForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    if (ALeft != FLeft || ATop != FTop) {
        FLeft = ALeft;
        FTop = ATop;
        if (FWidget && FPlaced)
            FWidget->move(FLeft, FTop);
    }
    SetClientSize(float(AWidth), float(AHeight));
}

void TCommonCustomForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value)
        return;
    FWindowState = Value;
    if (FWidget && FVisible)
        ShowWidget();
}

void TCommonCustomForm::WidgetResized(float AWidth, float AHeight)
{
    if (FApplyingToWidget)
        return;
    ApplyClientSize(AWidth, AHeight);
}

void TCommonCustomForm::WidgetMoved(int32_t ALeft, int32_t ATop)
{
    FLeft = ALeft;
    FTop = ATop;
}

void TCommonCustomForm::WidgetStateChanged(TWindowState Value)
{
    FWindowState = Value;
}

void TCommonCustomForm::EnsureWidget()
{
    if (FWidget)
        return;
    // Widgets need a QApplication; without one the form stays windowless and keeps working.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    FWidget = std::make_unique<TFormWidget>(this);
    FWidget->setWindowTitle(FCaption);
    FApplyingToWidget = true;
    FWidget->resize(int(std::ceil(FClientWidth)), int(std::ceil(FClientHeight)));
    FApplyingToWidget = false;
}

void TCommonCustomForm::PlaceWindow()
{
    if (FPlaced)
        return;
    FPlaced = true;
    const TSizeF ScreenSize = Screen->Size();
    const TRectF ScreenRect(0, 0, ScreenSize.Width, ScreenSize.Height);
    // A centred window larger than the screen would open with its edges, title bar included, off
    // it: it shrinks to the screen and stays on it.
    auto CenterOn = [this, &ScreenSize](const TRectF& R) {
        const int32_t ScreenW = int32_t(ScreenSize.Width), ScreenH = int32_t(ScreenSize.Height);
        if (ScreenW > 0 && ScreenH > 0 && (Width() > ScreenW || Height() > ScreenH))
            SetBounds(FLeft, FTop, std::min(Width(), ScreenW), std::min(Height(), ScreenH));
        FLeft = int32_t(std::lround(R.Left + (R.Width() - float(Width())) / 2));
        FTop = int32_t(std::lround(R.Top + (R.Height() - float(Height())) / 2));
        if (ScreenW > 0 && ScreenH > 0) {
            FLeft = std::clamp(FLeft, 0, ScreenW - Width());
            FTop = std::clamp(FTop, 0, ScreenH - Height());
        }
    };
    switch (FPosition) {
    case TFormPosition::Default:
    case TFormPosition::DefaultPosOnly:
        // The window manager places the window; remember only where it ends up.
        return;
    case TFormPosition::Designed:
    case TFormPosition::DefaultSizeOnly:
        break;
    case TFormPosition::ScreenCenter:
    case TFormPosition::DesktopCenter:
        CenterOn(ScreenRect);
        break;
    case TFormPosition::MainFormCenter:
    case TFormPosition::OwnerFormCenter: {
        TCommonCustomForm* Reference = FPosition == TFormPosition::OwnerFormCenter
            ? dynamic_cast<TCommonCustomForm*>(Owner())
            : Application->MainForm();
        if (Reference && Reference != this)
            CenterOn(TRectF(TPointF(float(Reference->Left()), float(Reference->Top())), float(Reference->Width()),
                float(Reference->Height())));
        else
            CenterOn(ScreenRect);
        break;
    }
    }
    if (FWidget)
        FWidget->move(FLeft, FTop);
}

void TCommonCustomForm::ShowWidget()
{
    if (!FWidget)
        return;
    switch (FWindowState) {
    case wsMinimized:
        FWidget->showMinimized();
        break;
    case wsMaximized:
        FWidget->showMaximized();
        break;
    case wsNormal:
        FWidget->showNormal();
        break;
    }
    FWidget->raise();
    FWidget->activateWindow();
}

// ---------------------------------------------------------------- TCommonCustomForm: showing

void TCommonCustomForm::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    QPointer<TCommonCustomForm> Guard(this);
    if (Value) {
        EnsureWidget();
        PlaceWindow();
        DoShow();
        if (Guard && FVisible)
            ShowWidget();
        return;
    }
    if (FWidget)
        FWidget->hide();
    QuitModalLoop();
    if (FActive)
        Deactivate();
    if (Guard)
        DoHide();
}

void TCommonCustomForm::DoShow()
{
    if (FOnShow)
        FOnShow(this);
}

void TCommonCustomForm::DoHide()
{
    if (FOnHide)
        FOnHide(this);
}

bool TCommonCustomForm::CloseQuery()
{
    bool CanClose = true;
    if (FOnCloseQuery)
        FOnCloseQuery(this, CanClose);
    return CanClose;
}

void TCommonCustomForm::DoClose(TCloseAction& Action)
{
    if (FOnClose)
        FOnClose(this, Action);
}

void TCommonCustomForm::Close()
{
    if (IsModal()) {
        SetModalResult(mrCancel);
        return;
    }
    QPointer<TCommonCustomForm> Guard(this);
    if (!CloseQuery() || !Guard)
        return;
    TCloseAction Action = caHide;
    DoClose(Action);
    if (!Guard || Action == caNone)
        return;
    // The form's application: the one that owns it, else the global one.
    TApplication* App = dynamic_cast<TApplication*>(Owner());
    if (!App)
        App = Application;
    if (App->MainForm() == this) {
        Hide();
        App->Terminate();
        return;
    }
    switch (Action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    case caNone:
        break;
    }
}

void TCommonCustomForm::Release()
{
    Hide();
    TMessageManager::DefaultManager().SendMessage(this, new TFormReleasedMessage(this));
    // Freed from the event loop, never inside the handler that asked for it.
    TThread::ForceQueue(nullptr, [Guard = QPointer<TCommonCustomForm>(this)] {
        if (Guard)
            Guard->Free();
    });
}

void TCommonCustomForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    if (Value != mrNone)
        QuitModalLoop();
}

void TCommonCustomForm::QuitModalLoop()
{
    if (FModalLoop)
        FModalLoop->exit(0);
}

TModalResult TCommonCustomForm::ShowModal()
{
    if (FModalLoop)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    QPointer<TCommonCustomForm> Guard(this);
    FModalResult = mrNone;
    Show();
    if (!Guard)
        return mrCancel;
    QEventLoop Loop;
    FModalLoop = &Loop;
    TCloseAction Action = caHide;
    for (;;) {
        if (!FVisible || Application->Terminated())
            break;
        if (FModalResult == mrNone) {
            Loop.exec();
            if (!Guard)
                return mrCancel; // freed while modal: nothing left to ask
            // No result: hidden, terminated, or the whole application is quitting.
            if (FModalResult == mrNone || !FVisible || Application->Terminated())
                break;
        }
        // A result closes the form only when OnCloseQuery and OnClose agree, as in the original.
        FModalLoop = nullptr;
        if (!CloseQuery()) {
            if (!Guard)
                return mrCancel;
            FModalResult = mrNone;
        } else if (Guard) {
            Action = caHide;
            DoClose(Action);
            if (Guard && Action == caNone)
                FModalResult = mrNone;
        }
        if (!Guard)
            return mrCancel;
        FModalLoop = &Loop;
        if (FModalResult != mrNone)
            break;
    }
    FModalLoop = nullptr;
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    const TModalResult Result = FModalResult;
    Hide();
    if (Guard && Action == caFree)
        Release();
    return Result;
}

void TCommonCustomForm::Invalidate()
{
    if (FWidget && FVisible)
        FWidget->update();
}

void TCommonCustomForm::Activate()
{
    if (FActive)
        return;
    TCommonCustomForm* Previous = Screen->ActiveForm();
    if (Previous && Previous != this && Previous->Active())
        Previous->Deactivate();
    Screen->SetActiveForm(this);
    FActive = true;
    QPointer<TCommonCustomForm> Guard(this);
    if (FOnActivate)
        FOnActivate(this);
    if (Guard)
        TMessageManager::DefaultManager().SendMessage(this, new TFormActivateMessage(this));
}

void TCommonCustomForm::Deactivate()
{
    if (!FActive)
        return;
    FActive = false;
    if (FOnDeactivate)
        FOnDeactivate(this);
}

// ---------------------------------------------------------------- TCommonCustomForm: appearance

void TCommonCustomForm::SetFill(TBrush* Value)
{
    FFill->Assign(Value);
}

void TCommonCustomForm::SetPadding(TBounds* Value)
{
    FPadding->Assign(Value);
}

void TCommonCustomForm::SetStyleBook(TStyleBook* Value)
{
    if (FStyleBook == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleBook, Value);
    if (ComponentState() & (TComponentState(csLoading) | csDestroying))
        return; // Controls load their styles lazily, so a stream needs no restyling.
    NotifyStyleChanged(this);
    TMessageManager::DefaultManager().SendMessage(this, new TStyleChangedMessage(Value, this));
    Invalidate();
}

void TCommonCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TFmxObject::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FStyleBook)
        SetStyleBook(nullptr);
}

// ---------------------------------------------------------------- TCommonCustomForm: tree

void TCommonCustomForm::Realign()
{
    if (ComponentState().testFlag(csDestroying) || ComponentState().testFlag(csLoading))
        return;
    TLiveGuard<TCommonCustomForm> Guard(this); // a handler the pass runs may free the form
    AlignObjects(this, FPadding.get(), FClientWidth, FClientHeight, FLastAlignSize, FDisableAlign);
    if (Guard)
        Invalidate();
}

void TCommonCustomForm::DoAddObject(TFmxObject* AObject)
{
    TFmxObject::DoAddObject(AObject);
    Invalidate();
}

void TCommonCustomForm::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TFmxObject::DoInsertObject(AIndex, AObject);
    Invalidate();
}

void TCommonCustomForm::DoRemoveObject(TFmxObject* AObject)
{
    auto* C = dynamic_cast<TControl*>(AObject);
    if (C)
        C->ClearRootReferences();
    TFmxObject::DoRemoveObject(AObject);
    if (!C || ComponentState().testFlag(csDestroying))
        return;
    // The others take the space an aligned control leaves.
    if (C->Align() != TAlignLayout::None)
        Realign();
    else
        Invalidate();
}

bool TCommonCustomForm::Owns(TControl* C) const
{
    return C && C->Root() == static_cast<const IRoot*>(this);
}

// ---------------------------------------------------------------- TCommonCustomForm: IRoot

TControl* TCommonCustomForm::GetFocused()
{
    TControl* C = FFocused.data();
    return Owns(C) ? C : nullptr;
}

void TCommonCustomForm::SetFocused(TControl* Value)
{
    if (Value && !Owns(Value))
        return;
    TControl* Old = GetFocused();
    if (Old == Value)
        return;
    // As in the original, the old control still has focus while its DoExit runs. A handler there
    // that moves focus itself wins; its nested call skips the DoExit already under way.
    if (Old && !FExitingFocus) {
        QPointer<TControl> Target(Value);
        FExitingFocus = true;
        Old->DoExit();
        FExitingFocus = false;
        if (GetFocused() != Old)
            return;
        Value = Target.data();
    }
    FFocused = Value;
    if (Value && !ComponentState().testFlag(csDestroying))
        Value->DoEnter();
}

void TCommonCustomForm::SetActiveControl(TControl* Value)
{
    if (!Value) {
        SetFocused(nullptr);
        return;
    }
    Value->SetFocus();
}

void TCommonCustomForm::SelectNext(bool GoForward)
{
    TControl* Scope = KeyScope();
    const QList<TControl*> List = FocusableControlsInTabOrder(Scope ? static_cast<TFmxObject*>(Scope) : this);
    if (List.isEmpty())
        return;
    const qsizetype Count = List.size();
    const qsizetype Current = List.indexOf(GetFocused());
    qsizetype Next;
    if (Current < 0)
        Next = GoForward ? 0 : Count - 1;
    else
        Next = (Current + (GoForward ? 1 : Count - 1)) % Count;
    List[Next]->SetFocus();
}

bool IsWithin(const TFmxObject* C, const TFmxObject* Ancestor)
{
    for (; C; C = C->Parent())
        if (C == Ancestor)
            return true;
    return false;
}

static bool IsDialogKey(uint16_t Key)
{
    return Key == vkReturn || Key == vkEscape || Key == vkHardwareBack;
}

const TCommonCustomForm::TKeyScope* TCommonCustomForm::TopKeyScope()
{
    for (qsizetype I = FKeyScopes.size() - 1; I >= 0; --I)
        if (Owns(FKeyScopes[I].Scope.data()))
            return &FKeyScopes[I];
    return nullptr;
}

TControl* TCommonCustomForm::KeyScope()
{
    const TKeyScope* Top = TopKeyScope();
    return Top ? Top->Scope.data() : nullptr;
}

void TCommonCustomForm::OpenKeyScope(TControl* AScope)
{
    if (!Owns(AScope))
        return;
    for (const TKeyScope& Open : std::as_const(FKeyScopes))
        if (Open.Scope == AScope)
            return;
    FKeyScopes.append({ AScope, GetFocused(), ++FKeyScopeSerial });
    FocusInto(AScope);
}

void TCommonCustomForm::FocusInto(TControl* AScope)
{
    if (IsWithin(GetFocused(), AScope))
        return;
    if (AScope->CanFocus())
        AScope->SetFocus();
    if (!IsWithin(GetFocused(), AScope)) {
        const QList<TControl*> List = FocusableControlsInTabOrder(AScope);
        if (!List.isEmpty())
            List.first()->SetFocus();
    }
    // A control beneath the scope gets no keys while it is open; it should not look focused.
    if (!IsWithin(GetFocused(), AScope))
        SetFocused(nullptr);
}

void TCommonCustomForm::CloseKeyScope(TControl* AScope)
{
    if (!AScope)
        return;
    bool ClosedTop = false;
    QPointer<TControl> Restore;
    for (qsizetype I = FKeyScopes.size() - 1; I >= 0; --I) {
        TControl* S = FKeyScopes[I].Scope.data();
        if (S && !IsWithin(S, AScope))
            continue;
        const TKeyScope Closed = FKeyScopes.takeAt(I);
        if (I == FKeyScopes.size()) {
            ClosedTop = true;
            Restore = Closed.Opener;
            continue;
        }
        // A scope opened from inside this one hands the focus back where this one would have.
        TKeyScope& Above = FKeyScopes[I];
        if (!Above.Opener || (S && IsWithin(Above.Opener.data(), S)))
            Above.Opener = Closed.Opener;
    }
    if (!ClosedTop)
        return;
    TControl* Target = Restore.data();
    if (Owns(Target) && !IsWithin(Target, AScope)) {
        SetFocused(Target);
        return;
    }
    if (TControl* Below = KeyScope())
        FocusInto(Below);
    else if (IsWithin(GetFocused(), AScope))
        SetFocused(nullptr);
}

TControl* TCommonCustomForm::GetCaptured()
{
    TControl* C = FCaptured.data();
    return Owns(C) ? C : nullptr;
}

void TCommonCustomForm::SetCaptured(TControl* Value)
{
    if (Value && !Owns(Value))
        return;
    FCaptured = Value;
}

TControl* TCommonCustomForm::GetHovered()
{
    TControl* C = FHovered.data();
    return Owns(C) ? C : nullptr;
}

void TCommonCustomForm::SetHovered(TControl* Value)
{
    if (Value && !Owns(Value))
        return;
    TControl* Old = FHovered.data();
    if (Old == Value)
        return;
    FHovered = Value;
    if (Old)
        Old->DoMouseLeave();
    if (Value && FHovered.data() == Value)
        Value->DoMouseEnter();
}

// ---------------------------------------------------------------- TCommonCustomForm: pointer

TControl* TCommonCustomForm::ObjectAtPoint(const TPointF& P)
{
    const QList<TFmxObject*> Kids = Children();
    for (qsizetype I = Kids.size() - 1; I >= 0; --I)
        if (auto* C = dynamic_cast<TControl*>(Kids[I]))
            if (TControl* Hit = C->ObjectAtPoint(P))
                return Hit;
    return nullptr;
}

TPointF TCommonCustomForm::LocalPoint(TControl* C, const TPointF& P)
{
    return C->AbsoluteToLocal(P);
}

TControl* TCommonCustomForm::PointerTarget(const TPointF& P)
{
    if (TControl* C = GetCaptured())
        return C;
    return ObjectAtPoint(P);
}

void TCommonCustomForm::UpdateHover(const TPointF& P)
{
    if (!GetCaptured())
        SetHovered(ObjectAtPoint(P));
}

// A pressed control with AutoCapture captures the pointer (TControl::MouseDown does so), so it
// hears every move and the release, even outside its bounds, until MouseUp. The release makes a
// click only when it happens over the control that took the press, captured or not.

void TCommonCustomForm::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    const TPointF P(X, Y);
    FMousePos = P;
    QPointer<TCommonCustomForm> Guard(this);
    if (FOnMouseDown) {
        FOnMouseDown(this, Button, Shift, X, Y);
        if (!Guard)
            return;
    }
    FHints->Cancel();
    UpdateHover(P);
    TControl* Target = PointerTarget(P);
    FPressedControl = Target;
    FPressPoint = P;
    FPressedLeft = Button == mbLeft;
    if (!Target)
        return;
    const TPointF L = LocalPoint(Target, P);
    Target->MouseDown(Button, Shift, L.X, L.Y);
}

// A press on an item inside a control that drags its content (a pager) goes to the item, which
// knows nothing of dragging. Once the pointer moves, the ancestors may take the press over; a
// control that captured the pointer on its press tracks its own drag and keeps it.
bool TCommonCustomForm::HandOverPress(const TPointF& P)
{
    TControl* Pressed = FPressedControl.data();
    if (!FPressedLeft || !Pressed || GetCaptured() || !Owns(Pressed))
        return false;
    QPointer<TCommonCustomForm> Guard(this);
    for (TControl* A = Pressed->ParentControl(); A; A = A->ParentControl()) {
        QPointer<TControl> Taker(A);
        if (!A->TakePointer(Pressed, FPressPoint, P))
            continue;
        // The taker has started its drag, which may have run handlers that freed anything.
        if (!Guard)
            return true;
        FPressedControl = nullptr;
        if (Owns(Pressed))
            Pressed->SetPressed(false);
        if (Taker && Owns(Taker)) {
            SetCaptured(Taker);
            SetHovered(Taker); // the item hears the pointer leave, which ends its pressed look
        }
        return true;
    }
    return false;
}

void TCommonCustomForm::MouseMove(TShiftState Shift, float X, float Y)
{
    const TPointF P(X, Y);
    FMousePos = P;
    QPointer<TCommonCustomForm> Guard(this);
    if (FOnMouseMove) {
        FOnMouseMove(this, Shift, X, Y);
        if (!Guard)
            return;
    }
    if (HandOverPress(P) || !Guard)
        return;
    if (TControl* C = GetCaptured()) {
        const TPointF L = LocalPoint(C, P);
        C->MouseMove(Shift, L.X, L.Y);
        return;
    }
    QPointer<TControl> Target = ObjectAtPoint(P);
    SetHovered(Target);
    if (!Guard)
        return;
    if (Target && Owns(Target)) {
        const TPointF L = LocalPoint(Target, P);
        Target->MouseMove(Shift, L.X, L.Y);
        if (!Guard)
            return;
    }
    // After the control's own MouseMove, which may have changed its hint for the spot (a menu's
    // row, say).
    FHints->PointerMoved(Target && Owns(Target) ? Target.data() : nullptr, P);
}

void TCommonCustomForm::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    const TPointF P(X, Y);
    FMousePos = P;
    QPointer<TCommonCustomForm> Guard(this);
    if (FOnMouseUp) {
        FOnMouseUp(this, Button, Shift, X, Y);
        if (!Guard)
            return;
    }
    QPointer<TControl> Pressed = FPressedControl;
    FPressedControl = nullptr;
    QPointer<TControl> Target = PointerTarget(P);
    if (Target) {
        const TPointF L = LocalPoint(Target, P);
        Target->MouseUp(Button, Shift, L.X, L.Y);
        if (!Guard)
            return;
        if (Target && Target == Pressed && Owns(Target) && Target->PointInObjectLocal(L.X, L.Y))
            Target->MouseClick(Button, Shift, L.X, L.Y);
        if (!Guard)
            return;
    }
    UpdateHover(P);
}

void TCommonCustomForm::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    QPointer<TControl> C = PointerTarget(FMousePos);
    while (C && !Handled) {
        C->MouseWheel(Shift, WheelDelta, Handled);
        if (!C)
            break;
        C = C->ParentControl();
    }
}

namespace {

TInteractiveGesture InteractiveGestureOf(int32_t GestureID)
{
    switch (GestureID) {
    case igiZoom:
        return TInteractiveGesture::Zoom;
    case igiPan:
        return TInteractiveGesture::Pan;
    case igiRotate:
        return TInteractiveGesture::Rotate;
    case igiTwoFingerTap:
        return TInteractiveGesture::TwoFingerTap;
    case igiPressAndTap:
        return TInteractiveGesture::PressAndTap;
    case igiLongTap:
        return TInteractiveGesture::LongTap;
    default:
        return TInteractiveGesture::DoubleTap;
    }
}

} // namespace

void TCommonCustomForm::Gesture(TGestureEventInfo& EventInfo)
{
    if (EventInfo.Flags.testFlag(gfBegin) || !FGestureTarget) {
        TControl* Under = PointerTarget(EventInfo.Location);
        const TInteractiveGesture Kind = InteractiveGestureOf(EventInfo.GestureID);
        TControl* Taker = Under;
        while (Taker && !InteractiveGestures(Taker).testFlag(Kind))
            Taker = Taker->ParentControl();
        FGestureTarget = Taker ? Taker : Under;
    }
    QPointer<TControl> Target = FGestureTarget;
    if (EventInfo.Flags.testFlag(gfEnd))
        FGestureTarget = nullptr;
    if (Target)
        Target->CMGesture(EventInfo);
}

void TCommonCustomForm::MouseLeave()
{
    FHints->Reset();
    if (!GetCaptured())
        SetHovered(nullptr);
}

// ---------------------------------------------------------------- TCommonCustomForm: keys

void TCommonCustomForm::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    auto Consumed = [&] { return Key == 0 && KeyChar.isNull(); };
    QPointer<TCommonCustomForm> Guard(this);
    const TKeyScope* Top = TopKeyScope();
    QPointer<TControl> Scope = Top ? Top->Scope.data() : nullptr;
    FDownKey = Key;
    FDownKeyScope = Top ? Top->Serial : 0;
    FDownKeyUsed = false;
    if (TControl* F = GetFocused(); F && (!Scope || IsWithin(F, Scope))) {
        F->KeyDown(Key, KeyChar, Shift);
        if (!Guard)
            return;
        if (Consumed()) {
            FDownKeyUsed = true;
            return;
        }
    }
    if (Key != 0) {
        // Dialog keys go to the topmost controls first, each offering them to its children; an
        // open scope stands over everything beneath it.
        QList<QPointer<TControl>> Tops;
        if (Scope)
            Tops.append(Scope);
        else
            for (TFmxObject* O : Children())
                if (auto* C = dynamic_cast<TControl*>(O))
                    Tops.append(C);
        for (qsizetype I = Tops.size() - 1; I >= 0 && Key != 0; --I) {
            TControl* C = Tops[I].data();
            if (C && C->Visible() && C->Enabled())
                C->DialogKey(Key, Shift);
            if (!Guard)
                return;
        }
        // The scope answers these on their key-up; nothing beneath it may act on them meanwhile.
        if (Scope && IsDialogKey(Key)) {
            Key = 0;
            KeyChar = QChar();
        }
        if (Consumed())
            return;
    }
    if (Key == vkTab && !(Shift & (TShiftState(ssCtrl) | ssAlt))) {
        Key = 0;
        KeyChar = QChar();
        SelectNext(!Shift.testFlag(ssShift));
        return;
    }
    if (FOnKeyDown)
        FOnKeyDown(this, Key, KeyChar, Shift);
}

void TCommonCustomForm::KeyUp(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    auto Consumed = [&] { return Key == 0 && KeyChar.isNull(); };
    QPointer<TCommonCustomForm> Guard(this);
    const TKeyScope* Top = TopKeyScope();
    QPointer<TControl> Scope = Top ? Top->Scope.data() : nullptr;
    // A press that opened (or closed) a scope must not also answer the one now on top.
    const bool SamePress = Key != 0 && Key == FDownKey;
    const bool BeganElsewhere = SamePress && FDownKeyScope != (Top ? Top->Serial : 0);
    // Nor does the scope answer again a key its focused control already acted on going down.
    const bool UsedGoingDown = SamePress && FDownKeyUsed;
    FDownKey = 0;
    if (Scope && BeganElsewhere) {
        Key = 0;
        KeyChar = QChar();
        return;
    }
    if (TControl* F = GetFocused(); F && (!Scope || IsWithin(F, Scope))) {
        F->KeyUp(Key, KeyChar, Shift);
        if (!Guard || Consumed())
            return;
        if (F == Scope || UsedGoingDown)
            Scope = nullptr;
    }
    if (Scope) {
        Scope->KeyUp(Key, KeyChar, Shift);
        if (!Guard || Consumed())
            return;
    }
    if (FOnKeyUp)
        FOnKeyUp(this, Key, KeyChar, Shift);
}

// ---------------------------------------------------------------- TCommonCustomForm: painting

void TCommonCustomForm::PaintScene(TCanvas* ACanvas, const TRectF& AUpdateRect)
{
    if (!ACanvas)
        return;
    TCanvas* Previous = FCanvas;
    FCanvas = ACanvas;
    // A paint handler may throw; the canvas must not go on limiting later paints.
    struct TRestoreUpdateRect {
        TCanvas* Canvas;
        TRectF Outer;
        ~TRestoreUpdateRect() { Canvas->SetUpdateRect(Outer); }
    } RestoreUpdateRect { ACanvas, ACanvas->UpdateRect() };
    ACanvas->SetUpdateRect(AUpdateRect);
    {
        TCanvasSaveState Saved(ACanvas);
        // A Fill of Kind None shows the style's background; white when the style has none.
        ACanvas->Clear(TAlphaColors::White);
        if (FFill->Kind() == TBrushKind::None) {
            PaintStyleBackground(ACanvas, ClientRect(), this);
        } else {
            ACanvas->SetFill(FFill.get());
            ACanvas->FillRect(ClientRect(), 1);
        }
    }
    for (TFmxObject* O : Children())
        if (auto* C = dynamic_cast<TControl*>(O); C && C->Visible())
            C->PaintInScene(ACanvas);
    FHints->Paint(ACanvas);
    FCanvas = Previous;
}

TBitmap* TCommonCustomForm::MakeScreenshot()
{
    auto* Result = new TBitmap(int32_t(std::ceil(FClientWidth)), int32_t(std::ceil(FClientHeight)));
    TCanvas* C = Result->Canvas();
    if (C && C->BeginScene()) {
        // Only what lies in the client area can show, as in a window's paint: controls scrolled
        // out of sight are not drawn.
        PaintScene(C, TRectF(0, 0, FClientWidth, FClientHeight));
        C->EndScene();
    }
    return Result;
}

void TCommonCustomForm::AddUpdateRect(const TRectF& R)
{
    if (!FWidget || !FVisible || R.IsEmpty())
        return;
    const int L = int(std::floor(R.Left)) - 1;
    const int T = int(std::floor(R.Top)) - 1;
    const int W = int(std::ceil(R.Right)) + 1 - L;
    const int H = int(std::ceil(R.Bottom)) + 1 - T;
    FWidget->update(L, T, W, H);
}

float TCommonCustomForm::GetSceneScale()
{
    return FWidget ? float(FWidget->devicePixelRatioF()) : 1.0f;
}

// ---------------------------------------------------------------- TFrame

TFrame::TFrame(TComponent* AOwner)
    : TControl(AOwner)
{
    SetSize(GetDefaultSize());
}

// ---------------------------------------------------------------- TApplication

/// Watches the event loop for the application: every event marks it busy, and when the loop is
/// about to wait after a busy stretch the application goes idle, once.
class TIdleWatcher : public QObject {
public:
    explicit TIdleWatcher(TApplication* App)
        : FApp(App)
    {
        QCoreApplication::instance()->installEventFilter(this);
        if (auto* D = QAbstractEventDispatcher::instance())
            connect(D, &QAbstractEventDispatcher::aboutToBlock, this, [this] { FApp->AboutToBlock(); });
    }
    ~TIdleWatcher() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        // Events sent by idle handlers themselves do not count, or idle would feed itself.
        if (!FApp->FInIdle)
            FApp->MarkBusy();
        return false;
    }

private:
    TApplication* FApp;
};

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    if (!QCoreApplication::instance()) {
        // A program that did not make its own QApplication gets one that lives as long as it.
        static int Argc = 1;
        static char Name[] = "quarvel";
        static char* Argv[] = { Name, nullptr };
        new QApplication(Argc, Argv);
    }
    EnsureIdleWatcher();
}

void TApplication::EnsureIdleWatcher()
{
    if (FIdleWatcher || !QCoreApplication::instance())
        return;
    FIdleWatcher = std::make_unique<TIdleWatcher>(this);
}

void TApplication::FormCreated(TCommonCustomForm* Form)
{
    if (!FMainForm)
        FMainForm = Form;
}

void TApplication::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(FTitle);
}

void TApplication::Run()
{
    if (!QCoreApplication::instance())
        Initialize();
    EnsureIdleWatcher();
    if (FMainForm && !FTerminated) {
        try {
            FMainForm->Show();
        } catch (const std::exception& E) {
            HandleException(this, E);
        }
    }
    FRunning = true;
    while (!FTerminated) {
        try {
            // -1 means Qt refused to run a loop (one already runs): waiting again would spin.
            if (QCoreApplication::exec() == -1)
                break;
        } catch (const std::exception& E) {
            // Qt does not expect exceptions through its loop; report it and start the loop again.
            HandleException(this, E);
        }
    }
    FRunning = false;
    // Forms outlive the loop (nothing frees them at program end), so this is where components
    // learn that the program ends: work still running on the thread pool must stop before the
    // pool is torn down, and waiting for it here can still run what it hands to this thread.
    TMessageManager::DefaultManager().SendMessage(this, new TApplicationEventMessage(TApplicationEvent::WillTerminate));
}

void TApplication::MainWindowChanged(bool AOnScreen)
{
    if (AOnScreen) {
        FWasOnScreen = true;
        if (!FInBackground)
            return;
        FInBackground = false;
        TMessageManager::DefaultManager().SendMessage(
            this, new TApplicationEventMessage(TApplicationEvent::BecameActive));
        return;
    }
    // A window that was never shown has not gone anywhere.
    if (!FWasOnScreen || FInBackground)
        return;
    FInBackground = true;
    TMessageManager::DefaultManager().SendMessage(
        this, new TApplicationEventMessage(TApplicationEvent::EnteredBackground));
}

void TApplication::Terminate()
{
    FTerminated = true;
    // Only a loop Run started is ended this way: exit() outside it would make every later
    // nested loop return at once.
    if (FRunning)
        QCoreApplication::exit(0);
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
        Screen->Forms(I)->QuitModalLoop();
}

void TApplication::ProcessMessages()
{
    try {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        TThread::ProcessQueuedEvents();
    } catch (const std::exception& E) {
        HandleException(this, E);
    }
}

void TApplication::HandleMessage()
{
    EnsureIdleWatcher();
    QAbstractEventDispatcher* D = QAbstractEventDispatcher::instance();
    if (!D)
        return;
    try {
        bool Processed = D->processEvents(QEventLoop::AllEvents);
        if (TThread::ProcessQueuedEvents() > 0)
            Processed = true;
        if (Processed)
            return;
        Idle();
        if (!FTerminated)
            D->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } catch (const std::exception& E) {
        HandleException(this, E);
    }
}

void TApplication::AboutToBlock()
{
    if (FBusy)
        Idle();
}

void TApplication::Idle()
{
    if (FInIdle)
        return;
    FInIdle = true;
    FBusy = false;
    bool Done = true;
    try {
        UpdateActionClients();
        if (FOnIdle)
            FOnIdle(this, Done);
        TMessageManager::DefaultManager().SendMessage(this, new TIdleMessage());
    } catch (const std::exception& E) {
        FInIdle = false;
        HandleException(this, E);
        return;
    }
    FInIdle = false;
    if (Done)
        return;
    // Not done: come back for another idle pass as soon as the loop turns.
    FBusy = true;
    if (auto* D = QAbstractEventDispatcher::instance())
        D->wakeUp();
}

void TApplication::RegisterActionClient(IActionClient* Client)
{
    if (!Client || FActionClientSlots.contains(Client))
        return;
    FActionClientSlots.insert(Client, FActionClients.size());
    FActionClients.push_back(Client);
}

void TApplication::UnregisterActionClient(IActionClient* Client)
{
    const auto Slot = FActionClientSlots.constFind(Client);
    if (Slot == FActionClientSlots.constEnd())
        return;
    FActionClients[*Slot] = nullptr;
    FActionClientSlots.erase(Slot);
    ++FActionClientHoles;
    if (!FUpdatingActionClients && FActionClientHoles * 2 > FActionClients.size())
        CompactActionClients();
}

void TApplication::CompactActionClients()
{
    size_t Kept = 0;
    for (IActionClient* Client : FActionClients)
        if (Client) {
            FActionClientSlots[Client] = Kept;
            FActionClients[Kept++] = Client;
        }
    FActionClients.resize(Kept);
    FActionClientHoles = 0;
}

void TApplication::UpdateActionClients()
{
    // An update may free controls or bind new ones: clients that leave meanwhile leave holes,
    // and those that join wait for the next pass, as a walk over a copy would have them.
    const bool Outer = !FUpdatingActionClients;
    FUpdatingActionClients = true;
    const size_t Count = FActionClients.size();
    try {
        for (size_t I = 0; I < Count && I < FActionClients.size(); ++I)
            if (IActionClient* Client = FActionClients[I])
                Client->InitiateAction();
    } catch (...) {
        if (Outer)
            FUpdatingActionClients = false;
        throw;
    }
    if (!Outer)
        return;
    FUpdatingActionClients = false;
    if (FActionClientHoles * 2 > FActionClients.size())
        CompactActionClients();
}

void TApplication::HandleException(TObject* Sender, const std::exception& E)
{
    if (FOnException) {
        FOnException(Sender, E);
        return;
    }
    ShowException(E);
}

void TApplication::ShowException(const std::exception& E)
{
    const auto* Framework = dynamic_cast<const Exception*>(&E);
    ShowMessage(Framework ? Framework->Message() : QString::fromLocal8Bit(E.what()));
}

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner)
{
    // The screen's forms answer for references into them by name, as global roots do. The screen
    // lives as long as the program, so the look-up is never unregistered.
    RegisterFindGlobalComponent([this](const QString& Name) -> TComponent* {
        for (TCommonCustomForm* Form : FForms)
            if (!Form->ComponentState().testFlag(csDestroying) && !Form->Name().isEmpty()
                && Form->Name().compare(Name, Qt::CaseInsensitive) == 0)
                return Form;
        return nullptr;
    });
}

TCommonCustomForm* TScreen::Forms(int32_t Index) const
{
    if (Index < 0 || Index >= FForms.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FForms[Index];
}

void TScreen::AddForm(TCommonCustomForm* Form)
{
    if (!FForms.contains(Form))
        FForms.append(Form);
}

void TScreen::RemoveForm(TCommonCustomForm* Form)
{
    FForms.removeOne(Form);
    if (FActiveForm.data() == Form)
        FActiveForm = nullptr;
}

TPointF TScreen::MousePos() const
{
    return InputStateService().GetMousePos();
}

TSizeF TScreen::Size() const
{
    return ScreenService().GetScreenSize();
}

TRectF TScreen::WorkAreaRect() const
{
    return ScreenService().GetWorkAreaRect();
}

// ---------------------------------------------------------------- keys

uint16_t KeyToVirtualKey(int QtKey, bool Keypad)
{
    if (Keypad && QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
        return uint16_t(vkNumpad0 + (QtKey - Qt::Key_0));
    if ((QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) || (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z))
        return uint16_t(QtKey); // Qt and the virtual keys share ASCII here
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        return uint16_t(vkF1 + (QtKey - Qt::Key_F1));
    if (Keypad) {
        switch (QtKey) {
        case Qt::Key_Asterisk:
            return vkMultiply;
        case Qt::Key_Plus:
            return vkAdd;
        case Qt::Key_Minus:
            return vkSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vkDecimal;
        case Qt::Key_Slash:
            return vkDivide;
        default:
            break;
        }
    }
    switch (QtKey) {
    case Qt::Key_Backspace:
        return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_Shift:
        return vkShift;
    case Qt::Key_Control:
        return vkControl;
    case Qt::Key_Alt:
        return vkMenu;
    case Qt::Key_Pause:
        return vkPause;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_PageUp:
        return vkPrior;
    case Qt::Key_PageDown:
        return vkNext;
    case Qt::Key_End:
        return vkEnd;
    case Qt::Key_Home:
        return vkHome;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return vkInsert;
    case Qt::Key_Delete:
        return vkDelete;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    case Qt::Key_Back:
        return vkHardwareBack;
    case Qt::Key_VolumeMute:
        return 173;
    case Qt::Key_VolumeDown:
        return 174;
    case Qt::Key_VolumeUp:
        return 175;
    case Qt::Key_MediaNext:
        return 176;
    case Qt::Key_MediaPrevious:
        return 177;
    case Qt::Key_MediaStop:
        return 178;
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPlay:
        return 179;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace fw

#include "moc_Forms.cpp"
